// The item grid page: its controls, slots, occupancy grid, tabs, hover tip and cool-down bars.
#include "Brookfen/Ui/Item/TCtUiItem.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"

#include <algorithm>
#include <cmath>

namespace
{
const GUiColor kColorKey(255, 0, 255);

// The third argument picks the image row: row 0 for state 0, row 1 for states 1 and 2, row 2 for
// state 3.
void NormalLook(GUiTouch* p)
{
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(1, 0, 1, 0);
    p->SetImageSequence(3, 0, 2, 0);
}

// All four states show row 2, so the chosen tab looks the same whatever state the mouse puts it
// in. It stays so until NormalLook gives the rows back.
void HeldLook(GUiTouch* p)
{
    for (int iState = 0; iState < 4; ++iState)
        p->SetImageSequence(iState, 0, 2, 0);
}

GUtString CaptionOf(int iLocus)
{
    switch (iLocus)
    {
    case TCtUiItem::kBackpack:
        return GameString(113, "Backpack");
    case TCtUiItem::kContainer:
        return GameString(114, "Container");
    case TCtUiItem::kBank:
        return GameString(115, "Bank");
    case TCtUiItem::kAccountBank:
        return GameString(1850, "account bank");
    default:
        return GameString(113 + iLocus, "");
    }
}
} // namespace

// Builds the fixed views and an empty grid; slots come later through RefreshTab or AddSlot. The
// item list is only pointed to, not owned, and may be null.
TCtUiPage::TCtUiPage(int iX, int iY, int row, int column, int iOwnerID, int iLocus, BOOL bMovable,
                     TIsItemList* pItemlist, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString(""), kColorKey, FALSE, FALSE, pParent, TRUE),
      m_pItemList(pItemlist), m_iOwnerID(iOwnerID), m_iLocus(iLocus), m_iRows(row), m_iColumns(column)
{
    GUT_ASSERT(row < 15 && column < 15);
    WindowMovable(bMovable);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, kWidth, UIPAGE_CAPTION_HEIGHT));
    // Allocated here, so that no slot operation meets a page without its grid.
    m_Grid.assign(static_cast<size_t>(std::max(0, row) * std::max(0, column)), -1);

    m_pCaptionFont =
        new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    m_pCountFont = new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, TRUE, FALSE);
    m_sUiName = CaptionOf(iLocus);

    const int iBase = GetLayerOffset();
    m_pBackground = new GUiView(7, 18, 180, 326, this);
    m_pBackground->SetImage("UiBpBg00");
    m_pBackground->SetImageColorKey(kColorKey, TRUE);
    m_pBackground->SetOpaque(0.8f);
    m_pBackground->SetLayerOffset(iBase + 1);
    m_pBackground->Create();

    m_pFrame = new GUiView(7, 18, 180, 326, this);
    m_pFrame->SetImage("uiBpbg90");
    m_pFrame->SetImageColorKey(kColorKey, TRUE);
    m_pFrame->SetLayerOffset(iBase + 2);
    m_pFrame->Create();

    m_pCaptionBar = new GUiView(0, 0, kWidth, UIPAGE_CAPTION_HEIGHT, this);
    m_pCaptionBar->SetImage("UiTp0200");
    m_pCaptionBar->SetImageColorKey(kColorKey, TRUE);
    m_pCaptionBar->SetLayerOffset(iBase + 2);
    m_pCaptionBar->Create();

    m_pCaption = new GUiText(20, 5, 100, 14, this, m_sUiName, GUiText::ALIGN_LEFT, *m_pCaptionFont, FALSE);
    m_pCaption->BackgroundColor(GUiColor(206, 239, 239));
    m_pCaption->SetImageColorKey(GUiColor(206, 239, 239), TRUE);
    m_pCaption->SetLayerOffset(iBase + 2);
    m_pCaption->Create();

    m_pClose = new GUiTouch(159, 2, 16, 16, this);
    m_pClose->SetImage("uicmcl00");
    m_pClose->SetImageColorKey(kColorKey, TRUE);
    NormalLook(m_pClose);
    m_pClose->SetLayerOffset(iBase + 3);
    m_pClose->Create();

    for (int i = 0; i < kTabs; ++i)
    {
        // Tab buttons stand one grid cell apart. The image name takes 100 * i + 100, so tab 0
        // loads uibpt100 and tab 2 loads uibpt300.
        GUiTouch* p = new GUiTouch(14 + TCTUIITEM_GRID_SIZE * i, 18, 26, 20, this);
        p->SetImage(GUtString("uibpt") + GUtString(100 * i + 100));
        p->SetImageColorKey(kColorKey, TRUE);
        NormalLook(p);
        p->SetLayerOffset(iBase + 3);
        p->Create();
        m_apTab[i] = p;
    }
    Create();
}

// The slots go first, while the page and the count font they were built with still exist. Then the
// page deletes the views and fonts it made itself.
TCtUiPage::~TCtUiPage()
{
    _DeleteAllSlots();
    for (GUiTouch*& p : m_apTab)
    {
        delete p;
        p = nullptr;
    }
    delete m_pClose;
    delete m_pCaptionBar;
    delete m_pCaption;
    delete m_pBackground;
    delete m_pFrame;
    delete m_pCaptionFont;
    delete m_pCountFont;
    // Only a container page takes its owner's items out of the item system when it goes; for the
    // other loci the items are left alone.
    if (m_iLocus == TCtUiItem::kContainer)
        if (TCtUiItem* pController = _Controller())
            if (TCtItemSystem* pItems = pController->_ItemSystem())
                pItems->RemoveContainerItems(m_iOwnerID);
}

// The dynamic_cast turns a missing or differently typed screen into null, so callers test the
// result before use.
TCtUiItem* TCtUiPage::_Controller() const
{
    return m_pUISystem ? dynamic_cast<TCtUiItem*>(m_pUISystem->Get(TCTGAMEUISYSTEM_ITEM)) : nullptr;
}

const TIsItemTableEntry* TCtUiPage::_Row(int iItemNo) const
{
    TIsItemTable* pTable = GetItemTable();
    return pTable ? static_cast<const TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}

TPrPlayer* TCtUiPage::_Me() const
{
    TCtUiItem* pController = _Controller();
    TCtPlayerSystem* pPlayers = pController ? pController->_PlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

void TCtUiPage::_Message(int iID, const char* pDefault, int iColour)
{
    if (TCtUiItem* pController = _Controller())
        pController->_AddMessage(pController->_GameString(iID, pDefault), iColour);
}

// ---------------------------------------------------------------------------------------------------------
// The occupancy grid.

int TCtUiPage::GetCell(int iX, int iY) const
{
    // Outside the grid the answer is -1, the same as for a free cell. A caller that must tell them
    // apart checks the bounds itself, as IsAreaFree does.
    if (iX < 0 || iY < 0 || iX >= m_iColumns || iY >= m_iRows)
        return -1;
    // Cells lie row by row: with 6 columns, cell (2, 3) is at 2 + 3 * 6 = 20.
    return m_Grid[static_cast<size_t>(iX + iY * m_iColumns)];
}

void TCtUiPage::_SetCell(int iX, int iY, int iItemID)
{
    if (iX < 0 || iY < 0 || iX >= m_iColumns || iY >= m_iRows)
        return;
    m_Grid[static_cast<size_t>(iX + iY * m_iColumns)] = iItemID;
}

void TCtUiPage::_SetCells(int iX, int iY, int iWidth, int iHeight, int iItemID)
{
    for (int y = iY; y < iY + iHeight; ++y)
        for (int x = iX; x < iX + iWidth; ++x)
            _SetCell(x, y, iItemID);
}

bool TCtUiPage::IsAreaFree(int iX, int iY, int iWidth, int iHeight) const
{
    // The last cell covered must lie inside: an item 2 wide at column 5 of 6 reaches 5 + 2 - 1 = 6
    // and is refused. The loop alone would miss this, because GetCell gives -1 out there.
    if (iX < 0 || iY < 0 || iX + iWidth - 1 >= m_iColumns || iY + iHeight - 1 >= m_iRows)
        return false;
    for (int y = iY; y < iY + iHeight; ++y)
        for (int x = iX; x < iX + iWidth; ++x)
            if (GetCell(x, y) != -1)
                return false;
    return true;
}

// Takes off the page's position and the grid's margin, then divides by the cell size. The clamp
// sends a point beside the grid to the nearest edge cell, so the result does not tell whether the
// point was inside.
GUiPoint TCtUiPage::PointToCell(const GUiPoint& p) const
{
    const int iX = (p.X() - LX() - TCTUIPAGE_GRID_X) / TCTUIITEM_GRID_SIZE;
    const int iY = (p.Y() - LY() - TCTUIPAGE_GRID_Y) / TCTUIITEM_GRID_SIZE;
    return GUiPoint(std::clamp(iX, 0, std::max(0, m_iColumns - 1)), std::clamp(iY, 0, std::max(0, m_iRows - 1)));
}

// ---------------------------------------------------------------------------------------------------------
// Slots.

void TCtUiPage::_BuildSlotViews(TCtUiItemSlot& slot, const TIsItemRecord& record, const TIsItemTableEntry& row)
{
    // Makes the icon first and hangs mask, border and count on it, so these use positions relative
    // to the icon and MoveSlot has to move the icon only.
    const int iBase = GetLayerOffset();
    const int iW = TCTUIITEM_GRID_SIZE * row.m_iWidth, iH = TCTUIITEM_GRID_SIZE * row.m_iHeight;
    GUiView* pIcon = new GUiView(TCTUIPAGE_GRID_X + TCTUIITEM_GRID_SIZE * slot.btGridX,
                                 TCTUIPAGE_GRID_Y + TCTUIITEM_GRID_SIZE * slot.btGridY, iW, iH, this);
    pIcon->SetImage(row.m_sIconName);
    pIcon->SetImageColorKey(kColorKey, TRUE);
    pIcon->Movable(TRUE);
    pIcon->SetLayerOffset(iBase + 5);
    pIcon->Create();
    slot.pView = pIcon;

    GUiView* pMask = new GUiView(0, 0, iW, iH, pIcon);
    pMask->SetImage("uiitemmaskbk");
    pMask->SetSize(iW, iH);
    pMask->SetOpaque(0.5f);
    pMask->Enable(FALSE, FALSE);
    pMask->SetLayerOffset(iBase + 1);
    pMask->Create();
    pMask->Visible(TRUE, FALSE);
    slot.pMask = pMask;
    // UpdateSlot passes a slot that still holds the flag of its former views, so the flag starts
    // from 0 again before SetBroken sets it for the new mask. An m_iEnduring of 0 counts as
    // broken.
    slot.btBroken = 0;
    slot.SetBroken(record.m_iEnduring == 0 ? 1 : 0);

    slot.pCashBorder = nullptr;
    if (row.IsMarketItem())
    {
        GUiView* pBorder = new GUiView(0, 0, TCTUIITEM_GRID_SIZE, TCTUIITEM_GRID_SIZE, pIcon);
        pBorder->SetImage("uiitemcashborder");
        pBorder->SetImageColorKey(kColorKey, TRUE);
        pBorder->Movable(TRUE);
        pBorder->Enable(FALSE, FALSE);
        pBorder->SetLayerOffset(iBase + 6);
        pBorder->Create();
        pBorder->Visible(TRUE, FALSE);
        slot.pCashBorder = pBorder;
    }

    slot.pCount = nullptr;
    // A single item shows no number. From 2 on the text is placed by its own width, so it ends at
    // the icon's right edge: 10 wide on an icon of 50, it starts at 40.
    if (record.m_iCount >= 2)
    {
        const GUtString sCount(record.m_iCount);
        const int w = GUiSystem::StringWidth(sCount);
        GUiText* pCount = new GUiText(iW - w, iH - 12, w, 14, pIcon, sCount, GUiText::ALIGN_CENTER, *m_pCountFont,
                                      FALSE);
        pCount->BackgroundColor(kColorKey);
        pCount->SetImageColorKey(kColorKey, TRUE);
        pCount->SetLayerOffset(iBase + 6);
        pCount->Create();
        slot.pCount = pCount;
    }
}

// Deletes the children before the icon they hang on. Null pointers afterwards let UpdateSlot build
// new views in the same slot. A cool-down bar is also the icon's child but is kept in
// m_CoolDownBars, so callers remove it beforehand.
void TCtUiPage::_DeleteSlotViews(TCtUiItemSlot& slot)
{
    delete slot.pCount;
    delete slot.pCashBorder;
    delete slot.pMask;
    delete slot.pView;
    slot.pCount = nullptr;
    slot.pCashBorder = nullptr;
    slot.pMask = nullptr;
    slot.pView = nullptr;
}

void TCtUiPage::_DeleteAllSlots()
{
    // The bars are the icons' children: they go first.
    ClearCoolDownBars();
    for (TCtUiItemSlot& slot : m_Slots)
        _DeleteSlotViews(slot);
    m_Slots.clear();
}

// Returns 0 on success, -1 for an unknown or sizeless item, -2 when it does not fit the columns
// and -3 when it does not fit the rows. Nothing is created or marked before these checks are
// passed. Occupied cells are not among them; IsAreaFree answers that.
int TCtUiPage::AddSlot(const TIsItemRecord& record)
{
    const TIsItemTableEntry* pRow = _Row(record.m_iItemNo);
    // A row whose size is no cell count gets no slot either.
    if (!pRow || pRow->m_iWidth < 1 || pRow->m_iHeight < 1)
        return -1;
    if (record.m_iColumn < 0 || record.m_iColumn + pRow->m_iWidth - 1 >= m_iColumns)
        return -2;
    if (record.m_iRow < 0 || record.m_iRow + pRow->m_iHeight - 1 >= m_iRows)
        return -3;
    TCtUiItemSlot slot;
    slot.iItemID = record.m_iUniqueID;
    slot.btGridX = static_cast<uint8_t>(record.m_iColumn);
    slot.btGridY = static_cast<uint8_t>(record.m_iRow);
    _BuildSlotViews(slot, record, *pRow);
    _SetCells(record.m_iColumn, record.m_iRow, pRow->m_iWidth, pRow->m_iHeight, record.m_iUniqueID);
    m_Slots.push_back(slot);
    return 0;
}

// The given cell has to be the item's top left one, as the freed rectangle starts there. All bars
// are dropped, not just this item's; the next SetCoolDown makes those of its group again.
int TCtUiPage::RemoveSlot(int iX, int iY)
{
    auto it = FindItemSlot(m_Slots, iX, iY);
    if (it == m_Slots.end())
        return -1;
    ClearCoolDownBars();
    const int iW = it->GetGridWidth(), iH = it->GetGridHeight();
    _DeleteSlotViews(*it);
    m_Slots.erase(it);
    _SetCells(iX, iY, iW, iH, -1);
    return 0;
}

// Rebuilds the views for a changed record of an item that stays in place. Item ID, position and
// grid cells are kept, so a record with another ID or size needs RemoveSlot and AddSlot instead.
int TCtUiPage::UpdateSlot(const TIsItemRecord& record)
{
    auto it = FindItemSlot(m_Slots, record.m_iColumn, record.m_iRow);
    if (it == m_Slots.end())
        return -1;
    const TIsItemTableEntry* pRow = _Row(record.m_iItemNo);
    if (!pRow || pRow->m_iWidth < 1 || pRow->m_iHeight < 1)
        return -2;
    // The bar hangs on the icon about to be deleted, so it goes first and leaves the map;
    // UpdateCoolDownBar makes a new one when next called.
    auto bar = m_CoolDownBars.find(it->iItemID);
    if (bar != m_CoolDownBars.end())
    {
        delete bar->second;
        m_CoolDownBars.erase(bar);
    }
    _DeleteSlotViews(*it);
    _BuildSlotViews(*it, record, *pRow);
    return 0;
}

int TCtUiPage::MoveSlot(int iFromX, int iFromY, int iToX, int iToY, BOOL bShow)
{
    auto it = FindItemSlot(m_Slots, iFromX, iFromY);
    if (it == m_Slots.end())
        return -1;
    const int iW = it->GetGridWidth(), iH = it->GetGridHeight();
    // A place the item cannot lie at (the server's cells reach 15): the tab is built again from the list.
    if (iToX < 0 || iToY < 0 || iToX + iW - 1 >= m_iColumns || iToY + iH - 1 >= m_iRows)
    {
        debug_out.DisplayMsg(1, 1, "TCtUiPage", "MoveSlot: cell (%d, %d) cannot hold the item", iToX, iToY);
        // RefreshTab empties m_Slots, so the iterator must not be used after this call.
        RefreshTab(-1);
        return -2;
    }
    it->pView->MoveTo(TCTUIPAGE_GRID_X + TCTUIITEM_GRID_SIZE * iToX, TCTUIPAGE_GRID_Y + TCTUIITEM_GRID_SIZE * iToY);
    it->btGridX = static_cast<uint8_t>(iToX);
    it->btGridY = static_cast<uint8_t>(iToY);
    // Free first, then claim, because the two areas may overlap. An item 2 wide going from column
    // 3 to 4 frees 3 and 4 and takes 4 and 5; the other way round, column 4 would end up free.
    _SetCells(iFromX, iFromY, iW, iH, -1);
    _SetCells(iToX, iToY, iW, iH, it->iItemID);
    if (bShow && !it->pView->IsVisible())
        it->pView->Visible(TRUE, TRUE);
    return 0;
}

int TCtUiPage::ShowSlot(int iX, int iY)
{
    auto it = FindItemSlot(m_Slots, iX, iY);
    if (it == m_Slots.end())
        return -1;
    it->pView->Visible(TRUE, TRUE);
    return 0;
}

TCtUiItemSlotList::iterator TCtUiPage::_SlotOfView(const GUiObject* pView)
{
    return FindItemSlot(m_Slots, pView);
}

// ---------------------------------------------------------------------------------------------------------
// Tabs.

int TCtUiPage::GetTabCount()
{
    int n = 0;
    switch (m_iLocus)
    {
    case TCtUiItem::kBackpack:
        if (TPrPlayer* pMe = _Me())
            n = pMe->GetBackpackPageNum();
        break;
    case TCtUiItem::kContainer:
    case TCtUiItem::kBank:
    case TCtUiItem::kAccountBank:
        n = 2;
        break;
    default:
        break;
    }
    // The page count is a server value; there are six buttons.
    return std::clamp(n, 0, static_cast<int>(kTabs));
}

int TCtUiPage::GetTabIndex(const GUiObject* pView) const
{
    for (int i = 0; i < kTabs; ++i)
        if (pView && m_apTab[i] == pView)
            return i;
    return -1;
}

// Sets the fixed children again from the page's present layer, with the same steps as the
// constructor, so a change to one needs the other. Slot views are not touched here; RefreshTab
// builds them anew on the same base.
void TCtUiPage::_ApplyLayers()
{
    const int iBase = GetLayerOffset();
    m_pFrame->SetLayerOffset(iBase + 2);
    m_pCaptionBar->SetLayerOffset(iBase + 2);
    m_pCaption->SetLayerOffset(iBase + 2);
    m_pClose->SetLayerOffset(iBase + 3);
    for (GUiTouch* p : m_apTab)
        p->SetLayerOffset(iBase + 3);
    m_pBackground->SetLayerOffset(iBase + 1);
}

// Rebuilds the page's content from the item list; a negative tab means the current one. Old slots,
// bars and cells all go, so slot iterators and icon pointers taken before the call are void
// afterwards.
void TCtUiPage::RefreshTab(int iTab)
{
    _ApplyLayers();
    const int n = GetTabCount();
    if (iTab < 0)
        iTab = m_iCurrentTab;
    for (int i = 0; i < kTabs; ++i)
        m_apTab[i]->Visible(i < n ? TRUE : FALSE, TRUE);
    if (iTab >= 0 && iTab < kTabs)
    {
        HeldLook(m_apTab[iTab]);
        m_apTab[iTab]->SetState(3);
    }
    // The cells must be free before AddSlot marks them, or items that left the list would go on
    // blocking theirs.
    std::fill(m_Grid.begin(), m_Grid.end(), -1);
    _DeleteAllSlots();
    TCtUiItem* pController = _Controller();
    TCtTradeSystem* pTrade = pController ? pController->_TradeSystem() : nullptr;
    if (m_pItemList)
        for (const TIsItemRecord& r : *m_pItemList)
        {
            if (r.m_iPage != iTab || r.m_iLocation != m_iLocus)
                continue;
            // A backpack item in the player's own trade offer is left out, so its cells read as
            // free meanwhile.
            if (m_iLocus == TCtUiItem::kBackpack && pTrade && pTrade->IsItemInOwnOffer(r.m_iUniqueID))
                continue;
            AddSlot(r);
        }
    m_iCurrentTab = iTab;
    m_PendingRecord = TIsItemRecord();
    LayerSort();
    OnItemsChanged(1);
}

// Expects 0 to kTabs - 1, since the index goes into m_apTab unchecked; OnLClick and
// RefreshCurrentTab test it first.
void TCtUiPage::_SelectTab(int iTab)
{
    m_iCurrentTab = iTab;
    HeldLook(m_apTab[iTab]);
    RefreshTab(iTab);
    LayerTop();
    // RefreshTab marks the new tab but does not release the former one, so the others get their
    // normal look and state 0 back here.
    for (int i = 0; i < kTabs; ++i)
    {
        if (i == iTab)
            continue;
        NormalLook(m_apTab[i]);
        m_apTab[i]->ImageClip(0, 0, 0);
        m_apTab[i]->SetState(0);
    }
}

void TCtUiPage::RefreshCurrentTab()
{
    if (m_iCurrentTab >= 0 && m_iCurrentTab < kTabs)
        _SelectTab(m_iCurrentTab);
    else
        RefreshTab(m_iCurrentTab);
}

int TCtUiPage::OnLClick(GUiObject* pWidget)
{
    if (pWidget && pWidget == m_pClose)
        CloseUi();
    else if (const int iTab = GetTabIndex(pWidget); iTab >= 0)
        _SelectTab(iTab);
    return 1;
}

// Operation is barred only while the player has a shop name set and the shop screen is visible. No
// player or an empty name allows it.
bool TCtUiPage::CanOperate()
{
    TPrPlayer* pMe = _Me();
    if (!pMe || pMe->GetAppearanceAttrObj()->m_sShopName.GetValue().IsEmpty())
        return true;
    TCtUiItem* pController = _Controller();
    TCtUiBase* pShop = pController ? pController->_Screen(TCtUiItem::kShopScreen) : nullptr;
    return !(pShop && pShop->IsVisible());
}

// ---------------------------------------------------------------------------------------------------------
// Showing, hiding, closing.

void TCtUiPage::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtUiItem* pController = _Controller();
    if (bVisible)
    {
        // A page shown again before the next frame is kept.
        if (pController)
            pController->UnqueuePageClose(this);
        GUiWindow::Visible(bVisible, bRecursive);
        // A recursive show brings up the tab buttons too, so those past the count are hidden
        // again: with 2 tabs, buttons 2 to 5.
        const int n = GetTabCount();
        for (int i = n; i < kTabs; ++i)
            m_apTab[i]->Visible(FALSE, TRUE);
        return;
    }
    if (pController)
        pController->QueuePageClose(this);
    GUiWindow::Visible(bVisible, bRecursive);
    CloseAttachedTips();
}

void TCtUiPage::OnUiClose()
{
    TCtUiItem* pController = _Controller();
    if (!pController)
    {
        Visible(FALSE, TRUE);
        return;
    }
    switch (m_iLocus)
    {
    case TCtUiItem::kContainer:
        pController->OpenContainer(0, m_iOwnerID);
        break;
    case TCtUiItem::kBackpack:
        pController->BackpackOnOffSwitch();
        break;
    case TCtUiItem::kBank:
        pController->OpenBank(0);
        break;
    case TCtUiItem::kAccountBank:
        pController->OpenAccountBank(0);
        break;
    default:
        Visible(FALSE, TRUE);
        break;
    }
}

namespace
{
void CloseItemDoc(TCtUiItem* pController)
{
    if (TCtUiBase* pDoc = pController ? pController->_Screen(TCtUiItem::kItemDocScreen) : nullptr)
        pDoc->CloseUi();
}
} // namespace

int TCtUiPage::OnLMouseDown(const GUiEvent& e)
{
    CloseItemDoc(_Controller());
    return TCtUiBase::OnLMouseDown(e);
}

int TCtUiPage::OnRMouseDown(const GUiEvent& e)
{
    CloseItemDoc(_Controller());
    return TCtUiBase::OnRMouseDown(e);
}

// ---------------------------------------------------------------------------------------------------------
// The item document tip.

int TCtUiPage::_TipTarget(const GUiObject* pView, TCtUiItemSlotList::iterator& rSlot, TIsItemRecord& rRecord,
                          TCtUiItemDoc*& rpDoc)
{
    // Returns -1 when the view is no slot's icon or there is no list, 0 when the slot's item is
    // not in the list, and 1 when slot and record are set. Even with 1 the document pointer may be
    // null.
    rSlot = _SlotOfView(pView);
    if (rSlot == m_Slots.end() || !m_pItemList)
        return -1;
    if (m_pItemList->FindItem(rSlot->iItemID, rRecord) != 0)
        return 0;
    TCtUiItem* pController = _Controller();
    rpDoc = pController ? dynamic_cast<TCtUiItemDoc*>(pController->_Screen(TCtUiItem::kItemDocScreen)) : nullptr;
    return 1;
}

int TCtUiPage::OnMouseIn(const GUiObject* pChild)
{
    TCtUiItemSlotList::iterator it;
    TIsItemRecord record;
    TCtUiItemDoc* pDoc = nullptr;
    const int iFound = _TipTarget(pChild, it, record, pDoc);
    if (iFound <= 0)
        return iFound < 0 ? 1 : 0;
    GUtTimer timer(-1.0f);
    if (record.m_iUniqueID != 0 && record.m_iItemNo != 0 && pDoc)
    {
        const GUiPoint p = GPosition();
        pDoc->ShowItemDoc(record, record.m_iItemNo, record.m_iUniqueID, it->pView,
                          GUiRect(p.X(), p.Y(), p.X() + Width(), p.Y() + Height()), m_iLocus - 10, 0, 0);
    }
    debug_out.DisplayMsg(0, 1, "TCtUiPage", "SHOWITEMTIP used time: %.5f seconds",
                         static_cast<double>(timer.GetElapsedTime()));
    return 1;
}

int TCtUiPage::OnMouseOut(const GUiObject* pChild)
{
    TCtUiItemSlotList::iterator it;
    TIsItemRecord record;
    TCtUiItemDoc* pDoc = nullptr;
    const int iFound = _TipTarget(pChild, it, record, pDoc);
    if (iFound <= 0)
        return iFound < 0 ? 1 : 0;
    // Closes the document only if it still shows this very item, so leaving one icon does not
    // close the tip of another entered meanwhile.
    if (record.m_iUniqueID != 0 && record.m_iItemNo != 0 && pDoc &&
        pDoc->IsShowing(record.m_iUniqueID, record.m_iItemNo))
        pDoc->CloseUi();
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Cool-down bars.

GUiView* TCtUiPage::GetCoolDownBar(int iItemID) const
{
    auto it = m_CoolDownBars.find(iItemID);
    return it == m_CoolDownBars.end() ? nullptr : it->second;
}

void TCtUiPage::ClearCoolDownBars()
{
    for (auto& kv : m_CoolDownBars)
        delete kv.second;
    m_CoolDownBars.clear();
}

// Feeds one skill group's progress to the icons of the current tab. An item takes part if it is in
// the list, has part 255 and its attack skill belongs to the group.
void TCtUiPage::SetCoolDown(float fGroup, float fElapsed, float fTotal)
{
    if (!m_pItemList)
        return;
    TFsSkillTable1* pSkills = GetSkillTable1();
    for (TCtUiItemSlot& slot : m_Slots)
    {
        TIsItemRecord record;
        if (m_pItemList->FindItem(slot.iItemID, record) != 0 || record.m_iItemNo == 0)
            continue;
        const TIsItemTableEntry* pRow = _Row(record.m_iItemNo);
        if (!pRow || pRow->m_iPart != 255 || !pSkills)
            continue;
        const auto* pSkill = static_cast<const TFsSkillTable1Entry*>(pSkills->FindEntry(pRow->m_iUseAttackSkill));
        // The group number is compared as a float without tolerance, so fGroup has to be a whole
        // number: group 12 matches 12.0 only.
        if (!pSkill || static_cast<float>(pSkill->m_iCoolDownGroup) != fGroup)
            continue;
        UpdateCoolDownBar(slot.iItemID, slot.pView, fElapsed, fTotal);
    }
}

void TCtUiPage::UpdateCoolDownBar(int iItemID, GUiView* pIcon, float fElapsed, float fTotal)
{
    if (!pIcon || fTotal == 0.0f)
        return;
    // The share still to wait: 3 of 12 elapsed gives 1 - 0.25 = 0.75.
    const float r = 1.0f - fElapsed / fTotal;
    // A share that is not finite is refused like a finished one: the bar stays as it was.
    if (!std::isfinite(r) || r <= 0.0f)
        return;
    GUiView* pBar = GetCoolDownBar(iItemID);
    // The bar is made on first use as the icon's child, in the icon's size, and stays hidden until
    // its height is worked out below. The map owns it from then on.
    if (!pBar)
    {
        int w = 0, h = 0;
        pIcon->GetSize(&w, &h);
        pBar = new GUiView(0, 0, w, h, pIcon);
        pBar->SetImage("itemrecastbar");
        pBar->SetImageColorKey(kColorKey, TRUE);
        pBar->SetLayerOffset(pIcon->GetLayerOffset() + 2);
        pBar->SetOpaque(0.8f);
        pBar->Create();
        pBar->Visible(FALSE, FALSE);
        pBar->Enable(FALSE, FALSE);
        m_CoolDownBars[iItemID] = pBar;
        LayerSort();
    }
    int w = 0, h = 0;
    pBar->GetSize(&w, &h);
    // The height left is the bar's height times r: 40 high at 0.75 shows the top 30 rows. When
    // less than one row is left, the bar is hidden.
    const int b = TCtUiNumbers::TruncClamped(static_cast<float>(h) * r);
    if (b > 0)
    {
        pBar->SetCrop(0, 0, w, b);
        pBar->Visible(TRUE, FALSE);
    }
    else
        pBar->Visible(FALSE, FALSE);
}
