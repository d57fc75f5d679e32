/*
 * Runs the player shop window and the small dialog that supplies its entries. OpenShop stores the
 * mode and limits, then showing the window leads through _InitShop, which fills m_ItemList and
 * m_ShopItems, to _RefreshList, which writes one page of rows. Clicks open the dialog, whose
 * answer returns through the TCtUiIAddItem callbacks and changes the lists; confirming the set-up
 * hands m_ShopItems to the skill system. A visitor to a buy shop sells by dragging an item in.
 * m_bWaitReply blocks clicks and drops while an answer is pending, and OpenShop must come first,
 * since mode -1 refuses to show.
 */
#include "Brookfen/Ui/Trade/TCtUiShop.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
// The stall lock: visiting a buy shop keeps the player standing.
const char* const kStallLock = "露店";
const int kEnter = 13;

// Takes a long long so that ints and list sizes cast from size_t both fit without narrowing.
GUtString Num(long long i)
{
    return GUtString(std::to_string(i).c_str());
}

// Gives null while there is no game stage, so each caller tests the result before using it.
TCtItemSystem* Items()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetItemSystem() : nullptr;
}

// Three frames: idle, under the mouse, checked.
void Frames(GUiTouch* p)
{
    TCtUiTrade::Rows(p, 0, 1, 2, 2);
}

GUiTouch* ShopButton(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer, BOOL bVisible)
{
    GUiTouch* p = TCtUiTrade::Button(pParent, x, y, w, h, pImage, iLayer);
    Frames(p);
    p->Visible(bVisible, TRUE);
    return p;
}

GUiView* ShopPicture(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer, BOOL bVisible)
{
    GUiView* p = TCtUiTrade::Picture(pParent, x, y, w, h, pImage, iLayer);
    p->Visible(bVisible, TRUE);
    return p;
}

// Each widget pointer converts to GUiView*, so widgets of different types fit in one list and are
// destroyed through the base class. A null pointer in the list does no harm, as deleting null does
// nothing.
void Delete(std::initializer_list<GUiView*> views)
{
    for (GUiView* p : views)
        delete p;
}

// Refine 3 on a row named Sword gives "Sword+3", and refine 0 gives plain "Sword". This is the
// same form that _ParseBuyItemName reads back, so the two must change together.
GUtString NameWithRefine(const TIsItemTableEntry& row, int iRefine)
{
    return iRefine != 0 ? row.m_sName + "+" + Num(iRefine) : row.m_sName;
}

// Used for rows that stand for a real item record, in the set-up and owner views of a sell shop.
// The rows of buy shops describe a wish instead of an owned item and take their text from
// NameWithRefine.
GUtString DisplayName(const TIsItemRecord& record)
{
    TIsItemRecordEx ex(record);
    GUtString s;
    return ex.GetDisplayName(s);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The shop screen.

TCtUiShop::TCtUiShop(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uispbg90"), GUiColor_Purple, TRUE, bVisible, pParent, TRUE)
{
    CanBeCloseByESC(true);
    // The three fonts belong to this window and are freed in the destructor. The select font marks
    // rows already put in the shop; _RefreshList swaps it with the normal one.
    m_pNormalFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    m_pBlackFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);
    m_pSelectFont =
        new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(250, 100, 0), GUiColor(250, 100, 0), FALSE, TRUE);
    const int iBase = GetLayerOffset();
    // Layers are given relative to the window's own offset: the background sits at -1, headings at
    // 0, row texts and buttons at 1. Keeping this order stops the background from covering the
    // rows.
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iAlign, int iLayer)
    { return TCtUiTrade::Text(this, x, y, w, h, s, font, iAlign, iBase + iLayer, bVisible); };

    m_pBackground = ShopPicture(this, 0, 0, kWidth, kHeight, "uispbg00", iBase - 1, bVisible);
    m_pBackground->SetOpaque(0.8f);
    m_pTitle = text(20, 4, 120, 14, GameString(1307, "販賣用商店"), *m_pBlackFont, GUiText::ALIGN_LEFT, 0);
    m_pSignPrompt =
        text(15, 21, 278, 12, GameString(1006, "請輸入招牌內容(20字)"), *m_pNormalFont, GUiText::ALIGN_LEFT, 0);
    m_pHeads[0] = text(34, 59, 114, 12, GameString(1007, "背包物品"), *m_pNormalFont, GUiText::ALIGN_CENTER, 0);
    m_pHeads[1] = text(220, 59, 44, 12, GameString(1008, "數量"), *m_pNormalFont, GUiText::ALIGN_CENTER, 0);
    m_pHeads[2] = text(270, 59, 50, 12, GameString(1009, "單價"), *m_pNormalFont, GUiText::ALIGN_CENTER, 0);
    m_pHeads[3] = text(350, 59, 70, 12, GameString(-1, "スロット数"), *m_pNormalFont, GUiText::ALIGN_CENTER, 0);
    m_pCountText = text(261, 230, 100, 12, GameString(1010, "販賣數"), *m_pNormalFont, GUiText::ALIGN_CENTER, 0);
    // Rows are 12 high at a step of 14, starting at 78, so row 3 lies at y = 120. The gap of 2
    // between rows belongs to no row when OnLClick tests the mouse position.
    for (int r = 0; r < kRows; ++r)
    {
        const int y = 78 + 14 * r;
        m_pMarker[r] = ShopPicture(this, 16, y, 12, 12, "uipigp00", iBase + 1, bVisible);
        m_pName[r] = text(34, y, 249, 12, GUtString(""), *m_pNormalFont, GUiText::ALIGN_LEFT, 1);
        // The name is the one view of a row that the tip and click code look at: _RowOf compares
        // against it and OnLClick uses its rectangle. It is therefore enabled explicitly.
        m_pName[r]->Enable(TRUE, TRUE);
        m_pCount[r] = text(200, y, 45, 12, GUtString(""), *m_pNormalFont, GUiText::ALIGN_RIGHT, 1);
        m_pPrice[r] = text(230, y, 90, 12, GUtString(""), *m_pNormalFont, GUiText::ALIGN_RIGHT, 1);
        m_pSlots[r] = text(330, y, 50, 12, GUtString(""), *m_pNormalFont, GUiText::ALIGN_RIGHT, 1);
        m_pSuffix[r] = text(380, y, 50, 12, GUtString(""), *m_pNormalFont, GUiText::ALIGN_LEFT, 1);
    }
    m_pCloseTouch = ShopButton(this, 421, 2, 16, 16, "uicmcl00", iBase + 1, bVisible);
    m_pPrevTouch = ShopButton(this, 14, 231, 16, 12, "uifls03", iBase + 1, bVisible);
    m_pNextTouch = ShopButton(this, 108, 231, 16, 12, "uifls04", iBase + 1, bVisible);
    m_pAddTouch = ShopButton(this, 301, 246, 44, 14, "uirgbu00b", iBase + 1, bVisible);
    AddTip(m_pAddTouch, GameString(1299, "new"));
    m_pOKTouch = ShopButton(this, 345, 246, 44, 14, "uicmbu02b", iBase + 1, bVisible);
    AddTip(m_pOKTouch, GameString(239, "OK"));
    m_pCancelTouch = ShopButton(this, 389, 246, 44, 14, "uicmbu03b", iBase + 1, bVisible);
    AddTip(m_pCancelTouch, GameString(240, "Cancel"));
    m_pPageText = text(34, 230, 72, 12, GUtString(""), *m_pNormalFont, GUiText::ALIGN_CENTER, 1);
    m_pSignEdit = new GUiIMEEdit(15, 39, 417, 15, this, GUtString(""), GUiText::ALIGN_CENTER, *m_pNormalFont, FALSE);
    m_pSignEdit->MaxStringByte(20);
    m_pSignEdit->IndicatorColor(GUiColor_White);
    m_pSignEdit->BGFocusColor(GUiColor_Purple);
    m_pSignEdit->BackgroundColor(GUiColor_Purple);
    m_pSignEdit->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pSignEdit->SetLayerOffset(iBase + 1);
    m_pSignEdit->Visible(bVisible, TRUE);
    m_pSignEdit->Create();
    WindowMovable(TRUE);
}

TCtUiShop::~TCtUiShop()
{
    // Tips were registered under the button pointers, so they are removed while those buttons
    // still exist.
    for (GUiView* p : {static_cast<GUiView*>(m_pAddTouch), static_cast<GUiView*>(m_pOKTouch),
                       static_cast<GUiView*>(m_pCancelTouch)})
        RemoveTip(p);
    for (int r = 0; r < kRows; ++r)
        Delete({m_pMarker[r], m_pName[r], m_pCount[r], m_pPrice[r], m_pSlots[r], m_pSuffix[r]});
    Delete({m_pBackground, m_pTitle, m_pSignPrompt, m_pHeads[0], m_pHeads[1], m_pHeads[2], m_pHeads[3], m_pCountText,
            m_pCloseTouch, m_pPrevTouch, m_pNextTouch, m_pAddTouch, m_pOKTouch, m_pCancelTouch, m_pPageText,
            m_pSignEdit});
    // The fonts go after the views that were built with them, so no view outlives a font it was
    // given.
    delete m_pNormalFont;
    delete m_pBlackFont;
    delete m_pSelectFont;
}

TCtSkillSystem* TCtUiShop::_Skills() const
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetSkillSystem() : nullptr;
}

// Mode, limit and skill values are stored before anything is shown, because Visible calls
// _InitShop, which reads the mode and the limit. A mode outside the range returns 0 and leaves the
// present state alone. If the window is already open, _InitShop runs directly and both lists start
// afresh, so entries made so far are dropped.
int TCtUiShop::OpenShop(int iSkillID, int iSkillLevel, int iMode, int iMaxItemCount)
{
    if (iMode < kSetUpSell || iMode > kOwnBuy)
        return 0;
    m_iMode = iMode;
    m_iMaxItemCount = iMaxItemCount;
    m_iSkillID = iSkillID;
    m_iSkillLevel = iSkillLevel;
    if (IsVisible())
    {
        _InitShop();
        return 1;
    }
    Visible(TRUE, TRUE);
    if (iMode == kOwnSell || iMode == kOwnBuy)
        TCtUiStage::Message(GameString(1252, "Shop setup done"), 0);
    return 1;
}

void TCtUiShop::SetWaitReply(int bWaiting)
{
    m_bWaitReply = bWaiting;
    // The sign can be typed only in the two set-up modes and only while no reply is awaited. In
    // the other modes it shows the name of an existing shop, so ending the wait must not unlock
    // it.
    m_pSignEdit->Enable((m_iMode == kSetUpSell || m_iMode == kSetUpBuy) && bWaiting == 0 ? TRUE : FALSE, TRUE);
}

void TCtUiShop::Visible(BOOL bShow, BOOL bAll)
{
    // Mode -1 means no shop has been chosen, so there is nothing to fill the rows with; a request
    // to show is turned into a hide.
    if (bShow && m_iMode == -1)
    {
        TCtUiBase::Visible(FALSE, TRUE);
        return;
    }
    // Read before the base call changes it. The lock is released below only if the window really
    // was showing, so hiding an already hidden window does not release it again.
    const BOOL bWasVisible = IsVisible();
    TCtUiBase::Visible(bShow, bAll);
    // The sign edit is created near the end of the constructor, and _InitShop writes to it, so
    // nothing further can be done until it exists.
    if (!m_pSignEdit)
        return;
    TCt3DControl* pControl = _3DControl();
    if (bShow)
    {
        _InitShop();
        if (m_iMode == kVisitBuy && pControl)
            pControl->LockControl(0, GUtString(kStallLock), 1);
    }
    else if (m_iMode == kVisitBuy && pControl && bWasVisible)
        pControl->LockControl(1, GUtString(kStallLock), 1);
}

TCt3DControl* TCtUiShop::_3DControl()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

void TCtUiShop::OnUiClose()
{
    // For the owner, closing the window also asks the skill system to close the shop. In the
    // set-up and visiting modes the window just disappears.
    if (m_iMode == kOwnSell || m_iMode == kOwnBuy)
        if (TCtSkillSystem* pSkills = _Skills())
            pSkills->AskCloseShop();
    Visible(FALSE, TRUE);
}

void TCtUiShop::Enable(BOOL bEnable, BOOL bAll)
{
    // The base call may change the sign edit along with the other children. Its state is saved and
    // put back, so enabling the whole window cannot make the sign of a running shop editable.
    const BOOL bSign = m_pSignEdit ? m_pSignEdit->IsEnable() : FALSE;
    TCtUiBase::Enable(bEnable, bAll);
    if (m_pSignEdit)
        m_pSignEdit->Enable(bSign, TRUE);
}

void TCtUiShop::OnFocus(BOOL bFocus)
{
    if (bFocus)
        LayerTop();
}

int TCtUiShop::OnKeyDown(BYTE uKey)
{
    // Enter ends typing in the sign edit by taking the focus away, and 1 reports the key as
    // handled. With the focus elsewhere the result is 0.
    if (uKey != kEnter || GUiSystem::Focus() != m_pSignEdit)
        return 0;
    GUiSystem::Focus(nullptr);
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// The lists.

void TCtUiShop::_InitShop()
{
    // Both lists and the page are reset first, as their meaning depends on the mode: m_ItemList
    // holds the sellable inventory when setting up a sell shop and the wished items when setting
    // up a buy shop. In the remaining modes it stays empty and m_ShopItems alone is shown.
    m_ItemList.clear();
    m_ShopItems.clear();
    m_iCurPage = 0;
    TCtItemSystem* pItems = Items();
    TCtSkillSystem* pSkills = _Skills();
    // Gives the index of the last page, counted from 0. Exactly kRows items give (kRows - 1) /
    // kRows = 0, one page, and one item more gives 1. Zero items need their own case, because n -
    // 1 on an unsigned size would wrap to a huge number.
    auto lastPage = [](size_t n) { return n == 0 ? 0 : static_cast<int>((n - 1) / kRows); };
    switch (m_iMode)
    {
    case kSetUpSell:
        m_pTitle->Text(GameString(1307, "販賣用商店"));
        m_pTitle->Visible(TRUE, TRUE);
        m_pAddTouch->Visible(FALSE, TRUE);
        m_pOKTouch->Visible(TRUE, TRUE);
        // Only what may be sold reaches the list: quest items, bound items, market items that fail
        // the renewal check and items whose option check gives 3 are left out. _AddSellEntry looks
        // items up in this list and does not repeat these tests, so the filter here is what keeps
        // such items out of the shop.
        if (pItems)
            for (const TIsItemRecord& r : pItems->GetInventory())
            {
                const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(r.m_iItemNo);
                if (!pRow || pRow->IsQuestItem() || pRow->m_iBinding != 0)
                    continue;
                if (pRow->IsMarketItem() && pItems->CheckItemRenewal(r) == 0)
                    continue;
                if (pItems->CheckItemOptions(&r) == 3)
                    continue;
                m_ItemList.push_back(r);
            }
        m_iLastPage = lastPage(m_ItemList.size());
        m_pSignEdit->Text(GUtString(""));
        m_pSignEdit->Enable(TRUE, TRUE);
        m_pSignPrompt->Visible(TRUE, TRUE);
        break;
    case kSetUpBuy:
        m_pTitle->Text(GameString(1303, "購買用商店"));
        m_pTitle->Visible(TRUE, TRUE);
        m_pOKTouch->Visible(TRUE, TRUE);
        // The pages follow the limit and not the entries, since the list starts empty and grows as
        // items are added. With a limit of kRows + 1 there are two pages from the start, both
        // blank at first.
        m_iLastPage = m_iMaxItemCount < 1 ? 0 : (m_iMaxItemCount - 1) / kRows;
        m_pAddTouch->Visible(m_iMaxItemCount < 1 ? FALSE : TRUE, TRUE);
        m_pSignEdit->Text(GUtString(""));
        m_pSignEdit->Enable(TRUE, TRUE);
        m_pSignPrompt->Visible(TRUE, TRUE);
        break;
    default:
        if (m_iMode == kVisitBuy)
            m_pTitle->Visible(FALSE, TRUE);
        m_pAddTouch->Visible(FALSE, TRUE);
        m_pOKTouch->Visible(FALSE, TRUE);
        // A copy is taken here, and OnDragReceive and OnNumOK test offers against it. Later
        // changes in the skill system appear only after _InitShop runs again, for example through
        // another OpenShop.
        if (pSkills)
            m_ShopItems = pSkills->GetShopItems();
        m_iLastPage = lastPage(m_ShopItems.size());
        m_pSignEdit->Text(pSkills ? pSkills->GetShopName() : GUtString(""));
        m_pSignEdit->Enable(FALSE, TRUE);
        m_pSignPrompt->Visible(FALSE, TRUE);
        break;
    }
    _RefreshList();
}

void TCtUiShop::_SetRowFont(int iRow, const GUiFont& font)
{
    for (GUiText* p : {m_pName[iRow], m_pCount[iRow], m_pPrice[iRow], m_pSlots[iRow], m_pSuffix[iRow]})
        p->Font(font);
}

void TCtUiShop::_ClearRow(int iRow)
{
    for (GUiText* p : {m_pName[iRow], m_pCount[iRow], m_pPrice[iRow], m_pSlots[iRow], m_pSuffix[iRow]})
        p->Text(GUtString(""));
}

// Finds an entry by the unique ID of its item and gives end() if there is none. It is of use for
// sell shops only: entries made by _AddBuyEntry all carry ID 0. The iterator must not be used
// after an erase from the list.
TSsShopItemList::iterator TCtUiShop::_FindEntry(int iItemID)
{
    return std::find_if(m_ShopItems.begin(), m_ShopItems.end(),
                        [&](const TSsShopItem& e) { return e.m_Item.m_iUniqueID == iItemID; });
}

void TCtUiShop::_RefreshList()
{
    // Setting up counts rows by m_ItemList, the other modes by m_ShopItems. Any change to the
    // lists or the page must be followed by this method, as the row texts are not updated
    // otherwise.
    const bool bItemList = m_iMode == kSetUpSell || m_iMode == kSetUpBuy;
    const size_t uSize = bItemList ? m_ItemList.size() : m_ShopItems.size();
    for (int r = 0; r < kRows; ++r)
    {
        // Turns a row on the page into a list index: row 2 of page 1 is kRows + 2. The last page
        // may be partly filled, so rows past the end are cleared, or they would keep texts from
        // the page shown before.
        const size_t i = static_cast<size_t>(m_iCurPage) * kRows + r;
        // In mode 1 the item records and the entries go together.
        if (i >= uSize || (m_iMode == kSetUpBuy && i >= m_ShopItems.size()))
        {
            m_pMarker[r]->Visible(FALSE, TRUE);
            _ClearRow(r);
            continue;
        }
        if (m_iMode == kSetUpSell)
        {
            const TIsItemRecord& item = m_ItemList[i];
            auto it = _FindEntry(item.m_iUniqueID);
            const bool bInShop = it != m_ShopItems.end();
            // The marker follows the visibility of the window itself, so refreshing a hidden
            // window does not bring up a lone marker.
            m_pMarker[r]->Visible(bInShop ? IsVisible() : FALSE, TRUE);
            _SetRowFont(r, bInShop ? *m_pSelectFont : *m_pNormalFont);
            if (!TCtUiStage::ItemRow(item.m_iItemNo))
            {
                _ClearRow(r);
                continue;
            }
            m_pName[r]->Text(DisplayName(item));
            // An item not yet offered shows "-" for count and price. Once offered, the row shows
            // the numbers from its entry, which can be less than the number owned.
            m_pCount[r]->Text(bInShop ? Num(it->m_iCount) : GUtString("-"));
            m_pPrice[r]->Text(bInShop ? Num(it->m_iPrice) : GUtString("-"));
            m_pSlots[r]->Text(Num(item.m_iOptionCount));
            m_pSuffix[r]->Text(GUtString(""));
            continue;
        }
        m_pMarker[r]->Visible(FALSE, TRUE);
        if (m_iMode == kSetUpBuy)
        {
            const TIsItemRecord& item = m_ItemList[i];
            const TSsShopItem& e = m_ShopItems[i];
            if (const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(item.m_iItemNo))
                m_pName[r]->Text(NameWithRefine(*pRow, item.m_iRefine));
            m_pCount[r]->Text(Num(e.m_iCount));
            m_pPrice[r]->Text(Num(e.m_iPrice));
            m_pSlots[r]->Text(Num(e.m_iExtra));
            m_pSuffix[r]->Text(GameString(1939, "more"));
            continue;
        }
        _SetRowFont(r, *m_pNormalFont);
        const TSsShopItem& e = m_ShopItems[i];
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(e.m_Item.m_iItemNo);
        if (!pRow)
            continue;
        if (m_iMode == kOwnSell)
        {
            m_pName[r]->Text(DisplayName(e.m_Item));
            m_pCount[r]->Text(Num(e.m_iCount));
            m_pPrice[r]->Text(Num(e.m_iPrice));
            m_pSlots[r]->Text(Num(e.m_Item.m_iOptionCount));
            m_pSuffix[r]->Text(GUtString(""));
        }
        else
        {
            m_pName[r]->Text(NameWithRefine(*pRow, e.m_Item.m_iRefine));
            m_pCount[r]->Text(Num(e.m_iCount));
            m_pPrice[r]->Text(Num(e.m_iPrice));
            m_pSlots[r]->Text(Num(e.m_iExtra));
            m_pSuffix[r]->Text(GameString(1939, "more"));
        }
    }
    // Pages count from 0 inside and from 1 on screen: m_iCurPage 0 with m_iLastPage 2 reads "Page
    // 1/3".
    m_pPageText->Text(GUtString("Page ") + Num(m_iCurPage + 1) + "/" + Num(m_iLastPage + 1));
    if (m_iMode == kSetUpSell)
        m_pCountText->Text(GameString(1011, "販賣數 ") + Num(static_cast<long long>(m_ShopItems.size())) + "/" +
                           Num(m_iMaxItemCount));
    else if (m_iMode == kSetUpBuy)
        m_pCountText->Text(GameString(1012, "收購數 ") + Num(static_cast<long long>(m_ShopItems.size())) + "/" +
                           Num(m_iMaxItemCount));
    else
        m_pCountText->Text(GUtString(""));
}

// ---------------------------------------------------------------------------------------------------------
// Clicks and the entries.

int TCtUiShop::_RowOf(const GUiObject* pView) const
{
    // Only the name text identifies a row; any other view, or null, gives -1, which _TipRecord
    // turns into "no record".
    for (int r = 0; r < kRows; ++r)
        if (pView && static_cast<const GUiObject*>(m_pName[r]) == pView)
            return r;
    return -1;
}

int TCtUiShop::OnLClick(GUiObject* pChild)
{
    auto* pDialog = dynamic_cast<TCtUiAddShopItem*>(m_pUISystem ? m_pUISystem->Get(kAddItemScreen) : nullptr);
    // While an answer is pending every click is swallowed, so the lists cannot change under the
    // open dialog. The click also closes that dialog, and its OnUiClose reports the unanswered
    // request as failed.
    if (m_bWaitReply)
    {
        if (pDialog)
            pDialog->CloseUi();
        return 1;
    }
    if (pChild == m_pCloseTouch || pChild == m_pCancelTouch)
    {
        CloseUi();
        return 1;
    }
    if (pChild == m_pPrevTouch || pChild == m_pNextTouch)
    {
        if (pChild == m_pPrevTouch && m_iCurPage > 0)
            --m_iCurPage;
        else if (pChild == m_pNextTouch && m_iCurPage < m_iLastPage)
            ++m_iCurPage;
        _RefreshList();
        return 1;
    }
    if (pChild == m_pOKTouch)
    {
        if (m_iMode != kSetUpSell && m_iMode != kSetUpBuy)
            return 1;
        const bool bSell = m_iMode == kSetUpSell;
        // The entries are checked before the sign, so a player who has set neither is told about
        // the entries first. After either message the window stays open with everything typed so
        // far.
        if (m_ShopItems.empty())
            TCtUiStage::Message(bSell ? GameString(977, "欲販賣的物品沒有設定") : GameString(979, "欲收購的物品沒有設定"), 3);
        else if (m_pSignEdit->Text().IsEmpty())
            TCtUiStage::Message(bSell ? GameString(976, "店名沒有設定") : GameString(978, "店名沒有設定"), 3);
        else if (TCtSkillSystem* pSkills = _Skills())
        {
            if (bSell)
                pSkills->AskOpenSellShop(m_iSkillID, m_iSkillLevel, m_pSignEdit->Text(), m_ShopItems);
            else
                pSkills->AskOpenBuyShop(m_iSkillID, m_iSkillLevel, m_pSignEdit->Text(), m_ShopItems);
            // OnUiClose asks for a shop to be closed in the two owner modes only, so closing the
            // set-up window here does not withdraw the request just sent.
            CloseUi();
        }
        return 1;
    }
    if (pChild == m_pAddTouch)
    {
        if (static_cast<int>(m_ShopItems.size()) < m_iMaxItemCount && pDialog)
        {
            // The empty name and the slot number -1 make both fields editable in the dialog, as a
            // wish has no record to take them from. The count starts at 1.
            pDialog->Open(this, GameString(1040, "新增收購物品"), GUtString(""), 0, 1, -1);
            m_bWaitReply = 1;
        }
        return 1;
    }
    // Rows are found by the mouse position and not by pChild. The name is 249 wide from x = 34, so
    // it reaches under the count column and a click on the count picks the row too. The right and
    // bottom edges are excluded.
    const GUiPoint& mouse = GUiSystem::LastMousePosition();
    for (int r = 0; r < kRows; ++r)
    {
        const GUiRect rect = TCtUiTrade::ScreenRect(m_pName[r]);
        GUiText* p = m_pName[r];
        const bool bInside = mouse.X() >= rect.X() && mouse.X() < rect.X() + p->Width() && mouse.Y() >= rect.Y() &&
                             mouse.Y() < rect.Y() + p->Height();
        if (!bInside)
            continue;
        const size_t i = static_cast<size_t>(m_iCurPage) * kRows + r;
        if (p->Text().IsEmpty() || m_iMode != kSetUpSell || i >= m_ItemList.size())
            break;
        const TIsItemRecord& item = m_ItemList[i];
        const bool bInShop = _FindEntry(item.m_iUniqueID) != m_ShopItems.end();
        // A full shop takes no new item, but an item already in it can still be opened to change
        // its price or count, or to take it out. With a limit of 5 and 5 entries, only those 5
        // items open the dialog.
        if ((static_cast<int>(m_ShopItems.size()) < m_iMaxItemCount || bInShop) &&
            TCtUiStage::ItemRow(item.m_iItemNo) && pDialog)
        {
            GUiSystem::Focus(nullptr);
            pDialog->Open(this, GameString(1039, "販賣物品價格制定"), DisplayName(item), item.m_iUniqueID, item.m_iCount,
                          item.m_iOptionCount);
            // Raised after Open, because opening the dialog can report a failure for an earlier
            // request that was never answered, and that report must not be taken as the end of
            // this one.
            m_bWaitReply = 1;
        }
        break;
    }
    return 1;
}

// The dialog answers in the same form for both shops: selling identifies the item by its ID,
// buying by the typed name. The dialog closes after this call even if the entry is refused, so a
// refusal shows a message and the player must open it again.
void TCtUiShop::OnAddItemOK(const GUtString& sName, int iItemID, unsigned int uCount, int iPrice, int iSlotNum)
{
    m_bWaitReply = 0;
    if (m_iMode == kSetUpSell)
        _AddSellEntry(iItemID, uCount, iPrice);
    else if (m_iMode == kSetUpBuy)
        _AddBuyEntry(sName, uCount, iPrice, iSlotNum);
}

void TCtUiShop::_AddSellEntry(int iItemID, unsigned int uCount, int iPrice)
{
    auto it = _FindEntry(iItemID);
    // Tested before the price, so an entry can be taken out whatever stands in the price field.
    if (uCount == 0)
    {
        // Count 0 takes an entry out; for an item not in the shop it does nothing.
        if (it != m_ShopItems.end())
        {
            m_ShopItems.erase(it);
            _RefreshList();
        }
        return;
    }
    if (iPrice <= 0)
    {
        TCtUiStage::Message(GameString(1101, "販售金額必須大於0"), 3);
        return;
    }
    // Multiplied in 64 bits: the dialog allows 8 digits for the price and 4 for the count, and
    // 99,999,999 times 9,999 is about a million million, far beyond an int.
    if (static_cast<long long>(iPrice) * uCount > kMaxTotalPrice)
    {
        TCtUiStage::Message(GameString(1340, "Over Price Setting !!"), 3);
        return;
    }
    // Changing an entry means removing the old one and appending the new one, so an item never has
    // two entries and a changed one moves to the end of the list.
    if (it != m_ShopItems.end())
        m_ShopItems.erase(it);
    auto item = m_ItemList.Find(iItemID);
    if (item == m_ItemList.end())
        return;
    // The count becomes the smallest of the number asked for, the number owned and kMaxBuyCount:
    // asking for 50 with 30 owned offers 30, if kMaxBuyCount is no lower. A negative owned count
    // is raised to 0 before the unsigned cast, as it would otherwise turn into a huge number and
    // lose its effect as a limit.
    TSsShopItem entry;
    entry.m_Item = *item;
    // The count travels in 11 bits.
    entry.m_iCount = static_cast<int>(std::min<unsigned>({uCount, static_cast<unsigned>(std::max(0, item->m_iCount)),
                                                          static_cast<unsigned>(kMaxBuyCount)}));
    entry.m_iPrice = iPrice;
    entry.m_iExtra = 0;
    m_ShopItems.push_back(entry);
    _RefreshList();
}

// Splits the text at the first plus sign and reads the refine up to the second one or the end.
// "Sword+5+2" gives the name "Sword" and refine 5, and "Sword" alone gives refine 0. The refine is
// capped at kMaxRefine. riRefine is written even when no item is found, riItemNo only on success.
BOOL TCtUiShop::_ParseBuyItemName(const GUtString& sText, int& riItemNo, int& riRefine)
{
    const std::string s(sText.c_str());
    const size_t uPlus = s.find('+');
    const std::string sName = s.substr(0, uPlus);
    riRefine = 0;
    if (uPlus != std::string::npos)
    {
        const size_t uEnd = s.find('+', uPlus + 1);
        riRefine = std::min(GUtString(s.substr(uPlus + 1, uEnd == std::string::npos ? std::string::npos
                                                                                      : uEnd - uPlus - 1)
                                          .c_str())
                                .ToInteger(),
                            static_cast<int>(kMaxRefine));
    }
    TIsItemTable* pTable = GetItemTable();
    if (!pTable)
        return FALSE;
    // The name must match exactly, including case and spaces, and the first matching row wins.
    // GetNextEntry takes no position, so nothing inside this loop may start another walk over the
    // table.
    for (GUtTableEntry* p = pTable->GetFirstEntry(); p; p = pTable->GetNextEntry())
        if (std::string(static_cast<TIsItemTableEntry*>(p)->m_sName.c_str()) == sName)
        {
            riItemNo = p->m_iEntryID;
            return TRUE;
        }
    return FALSE;
}

void TCtUiShop::_AddBuyEntry(const GUtString& sName, unsigned int uCount, int iPrice, int iSlotNum)
{
    if (static_cast<int>(m_ShopItems.size()) >= m_iMaxItemCount)
        return;
    // Capped before the tests, so a count that is too high is lowered silently while 0 is refused
    // with a message. The sum below uses the capped count.
    uCount = std::min(uCount, static_cast<unsigned>(kMaxBuyCount));
    if (uCount == 0)
        return TCtUiStage::Message(GameString(980, "收購數量必須大於0"), 3);
    if (iPrice <= 0)
        return TCtUiStage::Message(GameString(981, "收購金額必須大於0"), 3);
    int iItemNo = 0, iRefine = 0;
    if (!_ParseBuyItemName(sName, iItemNo, iRefine))
        return TCtUiStage::Message(GameString(983, "沒有此項物品"), 3);
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo);
    if (!pRow)
        return TCtUiStage::Message(GameString(983, "沒有此項物品"), 3);
    if (pRow->IsQuestItem())
        return TCtUiStage::Message(GameString(557, "任務物品無法收購"), 3);
    if (pRow->m_iBinding != 0)
        return TCtUiStage::Message(GameString(1205, "綁定物品無法收購"), 3);
    TIsItemRecord record;
    record.m_iItemNo = iItemNo;
    TCtItemSystem* pItems = Items();
    // Without an item system the renewal check cannot be made, and a market item is then refused.
    if (pRow->IsMarketItem() && (!pItems || pItems->CheckItemRenewal(record) == 0))
        return TCtUiStage::Message(GameString(1206, "商城物品無法收購"), 3);
    const int iOptions = pItems ? pItems->CheckItemOptions(&record) : 0;
    if (iOptions == 3)
        return TCtUiStage::Message(GameString(1869, "Untradeable"), 3);
    // Results 1 and 2 show the message but do not stop the entry; only 3 does.
    if (iOptions == 1 || iOptions == 2)
        TCtUiStage::Message(GameString(1870, "Untradeable"), 3);
    // Number and refine together make a duplicate, so the same item may be wanted at +3 and at +5
    // as two entries.
    for (const TIsItemRecord& r : m_ItemList)
        if (r.m_iItemNo == iItemNo && r.m_iRefine == iRefine)
            return TCtUiStage::Message(GameString(982, "不能輸入兩種相同的收購物品"), 3);
    // The player must be able to pay for every entry at once, not just the new one. With 10 pieces
    // at 50 already listed, adding 20 at 100 needs 500 + 2000 = 2500. The sum is kept in 64 bits
    // so that large prices cannot wrap it.
    unsigned long long ullTotal = static_cast<unsigned long long>(static_cast<unsigned>(iPrice)) * uCount;
    for (const TSsShopItem& e : m_ShopItems)
        ullTotal += static_cast<unsigned long long>(static_cast<uint32_t>(e.m_iPrice)) * static_cast<uint32_t>(e.m_iCount);
    TCtMe* pMe = TCtUiStage::Me();
    if (!pMe)
        return;
    // A negative attribute is raised to 0 first; cast directly to unsigned it would pass for an
    // enormous sum. A total equal to the attribute is accepted.
    if (ullTotal > static_cast<unsigned long long>(std::max(0, pMe->GetAttr(7))))
        return TCtUiStage::Message(GameString(1341, "Money on hand shortage"), 3);
    TSsShopItem entry;
    entry.m_Item.m_iItemNo = iItemNo;
    entry.m_Item.m_iRefine = iRefine;
    entry.m_Item.m_iUniqueID = 0;
    entry.m_iCount = static_cast<int>(uCount);
    entry.m_iPrice = iPrice;
    entry.m_iExtra = std::clamp(iSlotNum, 0, 3);
    // Both lists must grow together: _RefreshList takes the name from m_ItemList[i] and the
    // numbers from m_ShopItems[i], so adding to only one would pair names with the wrong prices.
    m_ShopItems.push_back(entry);
    record.m_iRefine = iRefine;
    m_ItemList.push_back(record);
    _RefreshList();
}

// ---------------------------------------------------------------------------------------------------------
// Selling to a visited buy shop.

void TCtUiShop::_Sell(int iItemID, int iCount)
{
    // The wait is set before the request goes out, so further clicks and drops are refused from
    // this moment until SetWaitReply(0) is called.
    SetWaitReply(1);
    if (auto* pScreen = dynamic_cast<TCtUiItem*>(m_pUISystem ? m_pUISystem->Get(kItemScreen) : nullptr))
        pScreen->NotifyBackpackChanged(1);
    if (TCtSkillSystem* pSkills = _Skills())
        pSkills->AskSell(iItemID, std::min(iCount, static_cast<int>(kMaxBuyCount)));
}

int TCtUiShop::OnDragReceive(GUiView*, GUiDragInfo& info)
{
    // Only a visitor sells, and only to the shop the skill system is showing.
    TCtSkillSystem* pSkills = _Skills();
    // A drop is refused while an earlier sale awaits its reply, so sales started by dropping go
    // out one at a time.
    if (m_bWaitReply || m_iMode != kVisitBuy || !IsVisible() || !pSkills || pSkills->GetShopOwnerID() == 0)
        return 0;
    auto* pScreen = dynamic_cast<TCtUiItem*>(m_pUISystem ? m_pUISystem->Get(kItemScreen) : nullptr);
    auto* pSource = dynamic_cast<TCtUiBase*>(info.m_pWindow);
    if (!pScreen || !pScreen->ContainsItem(info.m_pWindow) || !pScreen->IsBackpackPage(pSource))
        return 0;
    TCtItemSystem* pItems = Items();
    if (!pItems)
        return 0;
    auto it = pItems->GetInventory().Find(info.m_aiUser[0]);
    if (it == pItems->GetInventory().end())
        return 0;
    // The source must be a backpack page of the item screen, and the record is looked up in the
    // inventory by the dragged ID instead of being taken from the drag data. It is copied because
    // a sale of several pieces goes on later, in OnNumOK.
    const TIsItemRecord record = *it;
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(record.m_iItemNo);
    if (!pRow)
        return 0;
    // Asks here for a single piece, just to learn whether the item is wanted at all. The chosen
    // number is tested again in OnNumOK.
    if (!TSsSkillSystem::IsWantedByBuyShop(m_ShopItems, record.m_iItemNo, 1))
    {
        TCtUiStage::Message(GameString(984, "不是要收購的物品"), 3);
        return 0;
    }
    if (pRow->IsMarketItem() && pItems->CheckItemRenewal(record) == 0)
    {
        TCtUiStage::Message(GameString(1873, "Cant Trade MarketItem"), 3);
        return 0;
    }
    const int iOptions = pItems->CheckItemOptions(&record);
    if (iOptions == 3)
    {
        TCtUiStage::Message(GameString(1869, "Untradeable"), 3);
        return 0;
    }
    if (iOptions == 1 || iOptions == 2)
        TCtUiStage::Message(GameString(1870, "Untradeable"), 3);
    // A single piece is sold at once and 1 is returned. For a stack the number dialog is shown and
    // the result is 0, since nothing has been sold yet; m_SellItem keeps the item until OnNumOK.
    if (record.m_iCount < 2)
    {
        _Sell(record.m_iUniqueID, 1);
        return 1;
    }
    m_SellItem = record;
    if (auto* pDialog =
            dynamic_cast<TCtUiNumberDialog*>(m_pUISystem ? m_pUISystem->Get(kNumberDialogScreen) : nullptr))
    {
        pDialog->ShowDialog(record.m_iCount, TRUE, this, nullptr);
        pDialog->SetRange(0, record.m_iCount);
    }
    return 0;
}

void TCtUiShop::OnNumOK(int iValue, GUiDragInfo*)
{
    // ID 0 means no item was kept for sale, and the dialog's range starts at 0, so choosing 0 ends
    // here without a request.
    if (m_SellItem.m_iUniqueID == 0 || iValue < 1)
        return;
    if (TSsSkillSystem::IsWantedByBuyShop(m_ShopItems, m_SellItem.m_iItemNo, iValue))
        _Sell(m_SellItem.m_iUniqueID, iValue);
    else
        TCtUiStage::Message(GameString(985, "超過要收購的數量"), 3);
}

// ---------------------------------------------------------------------------------------------------------
// Item tips, modes 0 and 3.

const TIsItemRecord* TCtUiShop::_TipRecord(int iRow) const
{
    // The pointer leads into one of the lists, so it must be used at once and not kept across a
    // change to them. Buy shop rows give null, as their entries describe wishes and not actual
    // items.
    if (iRow < 0)
        return nullptr;
    const size_t i = static_cast<size_t>(m_iCurPage) * kRows + iRow;
    if (m_iMode == kSetUpSell)
        return i < m_ItemList.size() ? &m_ItemList[i] : nullptr;
    if (m_iMode == kOwnSell)
        return i < m_ShopItems.size() ? &m_ShopItems[i].m_Item : nullptr;
    return nullptr;
}

int TCtUiShop::OnMouseIn(const GUiObject* pChild)
{
    const TIsItemRecord* p = _TipRecord(_RowOf(pChild));
    auto* pDoc = dynamic_cast<TCtUiItemDoc*>(m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr);
    if (!p || !pDoc || (p->m_iUniqueID == 0 && p->m_iItemNo == 0))
        return 1;
    const GUiPoint at = m_pBackground->GPosition();
    pDoc->ShowItemDoc(*p, p->m_iItemNo, p->m_iUniqueID, const_cast<GUiView*>(static_cast<const GUiView*>(pChild)),
                      GUiRect(at.X(), at.Y(), at.X() + m_pBackground->Width(), at.Y()), kScreenID, 1, 1);
    return 1;
}

int TCtUiShop::OnMouseOut(const GUiObject* pChild)
{
    const TIsItemRecord* p = _TipRecord(_RowOf(pChild));
    auto* pDoc = dynamic_cast<TCtUiItemDoc*>(m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr);
    // The tip is closed only if it still shows this row's item, so leaving a row does not close a
    // tip that something else has opened meanwhile.
    if (p && pDoc && (p->m_iUniqueID != 0 || p->m_iItemNo != 0) && pDoc->IsShowing(p->m_iUniqueID, p->m_iItemNo) == 1)
        pDoc->CloseUi();
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// The entry dialog.

TCtUiAddShopItem::TCtUiAddShopItem(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uisabg90"), GUiColor_Purple, TRUE, bVisible, pParent, TRUE)
{
    CanBeCloseByESC(true);
    m_pNormalFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    const GUiFont captionFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
    const int iBase = GetLayerOffset();
    auto text = [&](int x, int y, int w, const GUtString& s, const GUiFont& font, int iAlign)
    { return TCtUiTrade::Text(this, x, y, w, 13, s, font, iAlign, iBase, bVisible); };
    m_pBackground = ShopPicture(this, 0, 0, kWidth, kHeight, "uisabg00", iBase - 1, bVisible);
    m_pBackground->SetOpaque(0.8f);
    m_pCaption = text(20, 4, 124, GUtString(""), captionFont, GUiText::ALIGN_LEFT);
    m_pLabels[0] = text(13, 24, 32, GameString(1013, "名稱"), *m_pNormalFont, GUiText::ALIGN_CENTER);
    m_pLabels[1] = text(13, 44, 32, GameString(1014, "數量"), *m_pNormalFont, GUiText::ALIGN_CENTER);
    m_pLabels[2] = text(13, 64, 32, GameString(1015, "價格"), *m_pNormalFont, GUiText::ALIGN_CENTER);
    m_pLabels[3] = text(12, 84, 56, GameString(1935, "slot num"), *m_pNormalFont, GUiText::ALIGN_CENTER);
    m_pLabels[4] = text(274, 44, 32, GameString(1936, "num"), *m_pNormalFont, GUiText::ALIGN_CENTER);
    m_pLabels[5] = text(274, 64, 32, GameString(1937, "gen"), *m_pNormalFont, GUiText::ALIGN_CENTER);
    m_pSlotUnit = text(274, 84, 32, GUtString(""), *m_pNormalFont, GUiText::ALIGN_CENTER);
    // Applies the settings shared by the four input fields. It returns the base type GUiEdit, so
    // the name field is cast back below, which holds because the object passed in was created as a
    // GUiIMEEdit.
    auto field = [&](GUiEdit* p, int iBytes, BOOL bDigits)
    {
        p->MaxStringByte(iBytes);
        p->TypeNumberOnly(bDigits);
        p->IndicatorColor(GUiColor_White);
        p->BGFocusColor(GUiColor_Purple);
        p->BackgroundColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iBase + 1);
        p->Visible(bVisible, TRUE);
        p->Create();
        return p;
    };
    m_pNameEdit = static_cast<GUiIMEEdit*>(
        field(new GUiIMEEdit(70, 24, 250, 15, this, GUtString(""), GUiText::ALIGN_LEFT, *m_pNormalFont, FALSE), 40,
              FALSE));
    // Four digits limit the count to 9999 and eight limit the price to 99,999,999. _AddSellEntry
    // and _AddBuyEntry apply their own limits on top.
    m_pCountEdit = field(new GUiEdit(70, 44, 250, 15, this, GUtString(""), GUiText::ALIGN_LEFT, *m_pNormalFont, FALSE),
                         4, TRUE);
    m_pPriceEdit = field(new GUiEdit(70, 64, 250, 15, this, GUtString(""), GUiText::ALIGN_LEFT, *m_pNormalFont, FALSE),
                         8, TRUE);
    m_pSlotEdit = field(new GUiEdit(70, 84, 250, 15, this, GUtString(""), GUiText::ALIGN_LEFT, *m_pNormalFont, FALSE),
                        1, TRUE);
    m_pCloseTouch = ShopButton(this, 285, 2, 16, 16, "uicmcl00", iBase + 1, bVisible);
    m_pOKTouch = ShopButton(this, 218, 102, 44, 14, "uicmbu02b", iBase + 1, bVisible);
    AddTip(m_pOKTouch, GameString(239, "OK"));
    m_pCancelTouch = ShopButton(this, 262, 102, 44, 14, "uicmbu03b", iBase + 1, bVisible);
    AddTip(m_pCancelTouch, GameString(240, "Cancel"));
    WindowMovable(TRUE);
}

TCtUiAddShopItem::~TCtUiAddShopItem()
{
    RemoveTip(m_pOKTouch);
    RemoveTip(m_pCancelTouch);
    for (GUiText* p : m_pLabels)
        delete p;
    Delete({m_pBackground, m_pCaption, m_pSlotUnit, m_pNameEdit, m_pCountEdit, m_pPriceEdit, m_pSlotEdit,
            m_pCloseTouch, m_pOKTouch, m_pCancelTouch});
    delete m_pNormalFont;
}

// What the caller passes decides which fields can be typed in: an empty name unlocks the name, and
// a negative slot number unlocks the slots and starts them at 0. A sale passes both from the
// record, so only count and price remain open.
void TCtUiAddShopItem::Open(TCtUiIAddItem* pTarget, const GUtString& sTitle, const GUtString& sName, int iItemID,
                            int iCount, int iSlotNum)
{
    if (!pTarget)
        return;
    m_pCaption->Text(sTitle);
    m_pNameEdit->Text(sName);
    m_pNameEdit->Enable(sName.IsEmpty() ? TRUE : FALSE, TRUE);
    m_iItemID = iItemID;
    m_iMaxCount = iCount;
    m_pCountEdit->Text(Num(iCount));
    m_pPriceEdit->Text(GUtString("1"));
    if (iSlotNum < 0)
    {
        m_pSlotEdit->Text(GUtString("0"));
        m_pSlotEdit->Enable(TRUE, TRUE);
        m_pSlotUnit->Text(GameString(1939, "more"));
    }
    else
    {
        m_pSlotEdit->Text(Num(iSlotNum));
        m_pSlotEdit->Enable(FALSE, TRUE);
        m_pSlotUnit->Text(GameString(1938, "num"));
    }
    ShowUi();
    // Stored only after ShowUi, because OnUiOpen treats a target it finds here as an earlier
    // request without an answer and reports it failed. Set sooner, the new request could be
    // cancelled by its own opening.
    m_pAddItem = pTarget;
}

void TCtUiAddShopItem::OnUiOpen()
{
    Visible(TRUE, TRUE);
    // Centres the dialog in the UI system's area, or in the global resolution if there is none. A
    // dialog 300 wide on a width of 800 would start at x = 250.
    const int iW = m_pUISystem ? m_pUISystem->Width() : g_iResolutionX;
    const int iH = m_pUISystem ? m_pUISystem->Height() : g_iResolutionY;
    MoveTo(GUiPoint((iW - Width()) / 2, (iH - Height()) / 2));
    if (TCtUiIAddItem* p = m_pAddItem)
    {
        // Cleared before the call, so a callback that opens or closes this dialog does not find
        // the old target again.
        m_pAddItem = nullptr;
        p->OnAddItemFail();
    }
}

void TCtUiAddShopItem::OnUiClose()
{
    // A target still present means OK was not pressed, so closing by the cross, by Cancel or from
    // the shop window counts as a failure.
    if (m_pAddItem)
        m_pAddItem->OnAddItemFail();
    Visible(FALSE, TRUE);
}

int TCtUiAddShopItem::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pCloseTouch || pChild == m_pCancelTouch)
    {
        CloseUi();
        return 1;
    }
    if (pChild != m_pOKTouch || !m_pAddItem)
        return 0;
    // The single digit allows up to 9, so a higher value is lowered to kMaxSlot in the field
    // itself and then read back from there for the answer.
    if (m_pSlotEdit->Text().ToInteger() > kMaxSlot)
        m_pSlotEdit->Text(Num(kMaxSlot));
    TCtUiIAddItem* pTarget = m_pAddItem;
    // Cleared first: the close that follows is no failure.
    m_pAddItem = nullptr;
    pTarget->OnAddItemOK(m_pNameEdit->Text(), m_iItemID, static_cast<unsigned>(m_pCountEdit->Text().ToInteger()),
                         m_pPriceEdit->Text().ToInteger(), m_pSlotEdit->Text().ToInteger());
    CloseUi();
    return 1;
}

int TCtUiAddShopItem::OnKeyDown(BYTE uKey)
{
    GUiView* pFocus = GUiSystem::Focus();
    if (uKey != kEnter || (pFocus != m_pNameEdit && pFocus != m_pCountEdit && pFocus != m_pPriceEdit))
        return 0;
    // When selling, Enter in the count field lowers the number to the stack size: 50 typed for a
    // stack of 30 becomes 30. Pressing OK does not pass through here, and _AddSellEntry applies
    // the limit again for that case.
    if (pFocus == m_pCountEdit &&
        static_cast<unsigned>(m_pCountEdit->Text().ToInteger()) > static_cast<unsigned>(m_iMaxCount))
        m_pCountEdit->Text(Num(m_iMaxCount));
    GUiSystem::Focus(nullptr);
    return 1;
}

void TCtUiAddShopItem::Enable(BOOL bEnable, BOOL bAll)
{
    // Keeps the name field as Open left it, so enabling the dialog does not make the name of an
    // item being sold editable. The test for null covers calls before the field is created.
    const BOOL bName = m_pNameEdit ? m_pNameEdit->IsEnable() : FALSE;
    TCtUiBase::Enable(bEnable, bAll);
    if (m_pNameEdit)
        m_pNameEdit->Enable(bName, TRUE);
}
