/*
 * Shows the player's mall storage as pages of item icons in one mode and a dressed 3D figure of
 * the player in the other, and m_bBoxMode picks which set of controls is visible. The item system
 * holds the items; _BuildPage copies one page of its map into icon cells and an occupancy grid of
 * unique IDs. Clicks and drops become requests to the item system, and the icons follow when the
 * page is next built. A whole-item drop on the grid sets m_bBusy, which blocks clicks, tips and
 * drags until _BuildPage clears it. Counts and destroy questions go through shared dialogs, whose
 * answers come back to OnNumOK and OnOK.
 */
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/Item/TCtUiItemDropRules.h"
#include "Brookfen/Ui/TCtUiDressPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <algorithm>

namespace
{
using TCtUiTrade::Picture;

GUiFont TitleFont()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
}
GUiFont ModeFont()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
}
GUiFont ClothFont()
{
    return GUiFont(g_sStandardFont1, 11, 11, 1, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
}

// A captioned touch whose idle, mouse-in and checked-mouse-in states show frames 0, 1 and 2.
GUiTouch* ModeTouch(GUiView* pParent, int x, int y, int w, int h, const char* pImage, const GUtString& sCaption,
                    const GUiFont& font, int iBorderW, int iBorderH, int iLayer)
{
    // The state frames are not set here, so Pressed has to run on each new touch, as the
    // constructor does. The touch is not created here either; that is left to the window's own
    // Create.
    auto* p = new GUiTouch(x, y, w, h, pParent, sCaption, GUiText::ALIGN_RIGHT);
    p->SetImage(GUtString(pImage));
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->BackgroundColor(GUiColor_Purple);
    p->Font(font);
    p->BorderWidth(iBorderW);
    p->BorderHeight(iBorderH);
    p->SetLayerOffset(iLayer);
    return p;
}

// A mode touch looks pressed (frame 2 in every state) or plain.
void Pressed(GUiTouch* p, bool bPressed)
{
    // The frames are set before the state. A pressed touch holds frame 2 in the idle and mouse-in
    // states too, so moving the mouse over it changes nothing; a plain one goes from 0 to 1.
    p->SetImageSequence(GUiObject_ST_IDLE, 0, bPressed ? 2 : 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, bPressed ? 2 : 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    p->SetState(bPressed ? GUiObject_ST_MOUSE_IN_CHECK : GUiObject_ST_IDLE);
}
} // namespace

// The left edge is worked out for an area 780 wide, not for this window's own width, so the window
// stands at the left side of that centred area: a screen 1024 wide gives (1024 - 780) / 2 = 122.
// The height is centred by the window's real height.
TCtUiTreasureBox::TCtUiTreasureBox(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey,
                                   BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - 780) / 2, (iScreenHeight - UI_TREASUREBOX_HEIGHT) / 2, UI_TREASUREBOX_WIDTH,
                UI_TREASUREBOX_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible, pParent, FALSE)
{
    // Layers count from the window's own offset: the two mode backgrounds share L + 1, the common
    // frame and the keys take L + 2, the 3D view and the item icons L + 3, and counts and market
    // borders L + 4.
    const int L = GetLayerOffset();
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, Width(), 20));
    CanBeCloseByESC(true);

    m_pLayer1 = Picture(this, 0, 0, Width(), Height(), GUtString("uitrlayer01222x528"), L + 1);
    m_pLayer1->SetOpaque(0.8f);
    m_pLayer3 = Picture(this, 0, 0, Width(), Height(), GUtString("uitrlayer03222x528"), L + 1);
    m_pLayer3->BackgroundColor(GUiColor_Purple);
    m_pLayer3->SetOpaque(0.8f);
    m_pLayer2 = Picture(this, 0, 0, Width(), Height(), GUtString("uitrlayer02222x528"), L + 2);
    m_pLayer2->BackgroundColor(GUiColor_Purple);

    m_pClose = TCtUiTrade::Key(this, UI_TREASUREBOX_WIDTH - 25, 2, 16, 16, "uicmcl00", L + 2);
    TCtUiTrade::PressRows(m_pClose, 0, 1, 2, 2);
    m_pTitle = TCtUiTrade::Label(this, 12, 4, 140, 16, GameString(1103, "UiTreasureBox"), GUiText::ALIGN_LEFT,
                                 TitleFont(), L + 2);

    m_pProductViewer = new GUi3DView(10, 50, 200, 350, this);
    m_pProductViewer->BackgroundColor(GUiColor(0, 0, 255));
    m_pProductViewer->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pProductViewer->SetLayerOffset(L + 3);

    for (int i = 0; i < kPages; ++i)
    {
        // The image name takes its digit from the tab index: tab 0 gives "uibpt100" and tab 1
        // "uibpt200". One character holds the digit, so the scheme works for nine pages at most.
        const char sImage[] = {'u', 'i', 'b', 'p', 't', static_cast<char>('1' + i), '0', '0', '\0'};
        // Tabs are 26 wide at a step of 27, which leaves one pixel between them: x is 30, 57, 84
        // and so on.
        auto* p = new GUiButton(30 + 27 * i, 18, 26, 20, this, GUtString(""), GUiText::ALIGN_CENTER);
        p->SetImage(GUtString(sImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(L + 2);
        TCtUiTrade::Rows(p, 0, 1, 2, 2);
        m_apTab[i] = p;
    }
    m_pBoxMode = ModeTouch(this, 25, 497, 80, 18, "uitrbunor00", GameString(1081, "TreasureBox"), ModeFont(), 12,
                           4, L + 2);
    m_pPreviewMode = ModeTouch(this, 115, 497, 80, 18, "uitrbusuit00", GameString(1085, "Preview"), ModeFont(),
                               12, 4, L + 2);
    m_pClothOff = ModeTouch(this, 26, 448, 70, 21, "uioffbu70x21", GameString(1097, "ClothOff"), ClothFont(), 2, 5,
                            L + 2);
    m_pResetCloth = ModeTouch(this, 125, 448, 70, 21, "uiturnbu70x21", GameString(1098, "ResetCloth"), ClothFont(),
                              2, 5, L + 2);
    for (GUiTouch* p : {m_pBoxMode, m_pPreviewMode, m_pClothOff, m_pResetCloth})
        Pressed(p, false);

    m_apTab[0]->Check(TRUE);
    m_apTab[0]->SetState(GUiObject_ST_IDLE_CHECK);
    Create();
    m_pProductViewer->Create();
    // The preview is built on the 3D view, so the view has to exist and be created first. The
    // rectangle passed to Create below is the view's own; change both together.
    m_pPreview = std::make_unique<TCtUiDressPreview>(
        *m_pProductViewer, TCtUiDressPreview::Setup{eUiUniverseIndex_TreasureBox, 26.0f, 50.0f, 10, TRUE});
    m_pPreview->Create(10, 50, 200, 350);
    // The window starts hidden whatever bVisible said; OnUiOpen shows it.
    Visible(FALSE, TRUE);
}

TCtUiTreasureBox::~TCtUiTreasureBox()
{
    // Cells go first because their icons are children of this window and hold children of their
    // own.
    _DeleteCells();
    for (GUiButton*& p : m_apTab)
    {
        delete p;
        p = nullptr;
    }
    delete m_pResetCloth;
    delete m_pClothOff;
    delete m_pPreviewMode;
    delete m_pBoxMode;
    // The figure and its universe go before the view whose scene they stand in.
    m_pPreview.reset();
    delete m_pProductViewer;
    delete m_pTitle;
    delete m_pClose;
    delete m_pLayer2;
    delete m_pLayer3;
    delete m_pLayer1;
}

// Null while no game stage exists, so each caller tests the result before use.
TCtItemSystem* TCtUiTreasureBox::_Items()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetItemSystem() : nullptr;
}

// Null without a UI system. Callers pass the result through dynamic_cast, which keeps null as
// null, so their single test covers both an absent screen and one of another type.
TCtUiBase* TCtUiTreasureBox::_Screen(int iID)
{
    TCtUiSystem* pUI = TCtUiStage::UiSystem(GetUISystem());
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtUiTreasureBox::_Message(int iID, const char* pDefault, int iKind)
{
    TCtUiStage::Message(GameString(iID, pDefault), iKind);
}

void TCtUiTreasureBox::_CloseItemDoc()
{
    if (TCtUiBase* pDoc = _Screen(kItemDocScreen))
        pDoc->CloseUi();
}

// ---------------------------------------------------------------------------------------------------------
// Opening, modes and pages.

void TCtUiTreasureBox::OnUiOpen()
{
    // Showing the window with all its children also shows those of the other mode, so _ShowBox or
    // _ShowPreview must follow to hide them again. It must also come before them because cells are
    // shown only while IsVisible() holds.
    Visible(TRUE, TRUE);
    if (TCtItemSystem* pItems = _Items())
        pItems->QueryMallStorage();
    if (m_bBoxMode)
        _ShowBox();
    else
        _ShowPreview();
}

void TCtUiTreasureBox::OnUiClose()
{
    Visible(FALSE, TRUE);
}

int TCtUiTreasureBox::OnLMouseDown(const GUiEvent& e)
{
    // A press closes the item tip before the base class handles it, and OnMouseIn opens no tip
    // while a button is down, so none is in the way during a drag.
    _CloseItemDoc();
    return TCtUiBase::OnLMouseDown(e);
}

int TCtUiTreasureBox::OnRMouseDown(const GUiEvent& e)
{
    _CloseItemDoc();
    return TCtUiBase::OnRMouseDown(e);
}

void TCtUiTreasureBox::RefreshItems()
{
    // The page is rebuilt in preview mode too, which keeps the cells and the grid current for the
    // switch back to the box; they just stay hidden.
    _BuildPage(m_iPage);
    if (!m_bBoxMode)
        _ShowCells(FALSE);
}

void TCtUiTreasureBox::_ShowTabs(int n)
{
    // Shows the first n tabs and hides the rest; 0 hides the whole row, as the preview does.
    for (int i = 0; i < kPages; ++i)
        m_apTab[i]->Visible(i < n ? TRUE : FALSE, TRUE);
}

void TCtUiTreasureBox::_ShowCells(BOOL bShow)
{
    for (TCtUiItemSlot& cell : m_vCells)
        cell.pView->Visible(bShow && IsVisible() ? TRUE : FALSE, TRUE);
}

void TCtUiTreasureBox::_ShowBox()
{
    // The mode is set before the page is built, since _AddItemCell reads it to decide whether a
    // new icon is visible.
    m_bBoxMode = true;
    if (m_bPageDirty)
        _BuildPage(m_iPage);
    _ShowCells(TRUE);
    _ShowTabs(kPages);
    m_pTitle->Text(GameString(1103, "UiTreasureBox Box"));
    m_pLayer1->Visible(TRUE, TRUE);
    Pressed(m_pBoxMode, true);
    m_pLayer3->Visible(FALSE, TRUE);
    Pressed(m_pPreviewMode, false);
    m_pClothOff->Visible(FALSE, TRUE);
    m_pResetCloth->Visible(FALSE, TRUE);
    m_pProductViewer->Visible(FALSE, TRUE);
    _ShowAvatar(FALSE);
}

void TCtUiTreasureBox::_ShowPreview()
{
    // The mode must change before _ResetCloth runs: that method reads it to decide whether the
    // figure holds its items. A figure marked dirty while the box was showing is dressed here,
    // once, however often the appearance changed meanwhile.
    m_bBoxMode = false;
    if (m_bPreviewDirty)
    {
        _ResetCloth();
        m_bPreviewDirty = 0;
    }
    _ShowAvatar(TRUE);
    m_pProductViewer->Visible(TRUE, TRUE);
    m_pTitle->Text(GameString(1085, "UiTreasureBox Preview"));
    m_pLayer3->Visible(TRUE, TRUE);
    Pressed(m_pPreviewMode, true);
    m_pClothOff->Visible(TRUE, TRUE);
    m_pResetCloth->Visible(TRUE, TRUE);
    m_pLayer1->Visible(FALSE, TRUE);
    Pressed(m_pBoxMode, false);
    _ShowTabs(0);
    _ShowCells(FALSE);
}

void TCtUiTreasureBox::_ShowAvatar(BOOL bShow)
{
    // The figure may be absent, in which case the rest of the mode switch still goes through.
    TCtPlayer* pAvatar = m_pPreview->Avatar();
    if (!pAvatar)
        return;
    pAvatar->Show(bShow, -1, 2);
    if (bShow)
        pAvatar->ShowItemModels(TRUE);
}

// The held items show only in preview mode.
void TCtUiTreasureBox::_ResetCloth()
{
    m_pPreview->DressAsMe(m_bBoxMode ? FALSE : TRUE);
}

void TCtUiTreasureBox::OnPlayerAppearanceChanged()
{
    // In box mode the figure is out of sight, so dressing it is put off until _ShowPreview; in
    // preview mode it changes at once.
    if (m_bBoxMode)
        m_bPreviewDirty = 1;
    else
    {
        _ResetCloth();
        m_bPreviewDirty = 0;
    }
    RefreshItems();
}

void TCtUiTreasureBox::OnControl(int iSteps)
{
    if (IsVisible() && m_pPreview->Avatar())
        m_pPreview->Swing(iSteps);
    TCtUiBase::OnControl(iSteps);
}

void TCtUiTreasureBox::MoveTo(const GUiPoint& p)
{
    if (m_pProductViewer)
        m_pProductViewer->MoveTo(p);
    TCtUiBase::MoveTo(p);
}

void TCtUiTreasureBox::_DeleteCells()
{
    // TCtUiTrade::DeleteCells knows only the count, mask and icon, so the market border is deleted
    // here. It is a child of the icon and therefore has to go before it.
    for (TCtUiItemSlot& cell : m_vCells)
    {
        delete cell.pCashBorder;
        cell.pCashBorder = nullptr;
    }
    TCtUiTrade::DeleteCells(m_vCells);
}

// Writes a unique ID, not an item number, into each cell of the rectangle and skips cells outside
// the grid. The grid must already have its full size: _BuildPage assigns it before adding cells,
// and OnDragReject tests for an empty one.
void TCtUiTreasureBox::_SetCells(int iColumn, int iRow, int iWidth, int iHeight, int iItemID)
{
    for (int y = iRow; y < iRow + iHeight; ++y)
        for (int x = iColumn; x < iColumn + iWidth; ++x)
            if (x >= 0 && x < kColumns && y >= 0 && y < kRows)
                m_piGrid[y * kColumns + x] = iItemID;
}

// The answer -1 stands for a free cell, a position outside the grid and a grid not built yet
// alike. Cells are stored row by row, so row 2, column 1 is at index 2 * kColumns + 1.
int TCtUiTreasureBox::GetGridCell(int iColumn, int iRow) const
{
    if (m_piGrid.empty() || iColumn < 0 || iColumn >= kColumns || iRow < 0 || iRow >= kRows)
        return -1;
    return m_piGrid[iRow * kColumns + iColumn];
}

void TCtUiTreasureBox::_BuildPage(int iPage)
{
    // The grid is emptied before the items are added, because _AddItemCell marks their cells in
    // it. Old icons are deleted here, so iterators into m_vCells and icon pointers taken earlier
    // are no longer valid after this call.
    m_piGrid.assign(kRows * kColumns, -1);
    _DeleteCells();
    if (TCtItemSystem* pItems = _Items())
        for (const auto& entry : pItems->GetItemMap())
            if (entry.second.m_iPage == iPage)
                _AddItemCell(entry.second);
    // The new icons joined the window after its last sorting, so the layers are sorted once when
    // all are in place.
    LayerSort();
    m_bPageDirty = 0;
    // This ends the lock that a whole-item drop set in OnDragReceive. A drop that leads to no
    // rebuild would leave the window locked.
    m_bBusy = false;
}

void TCtUiTreasureBox::_AddItemCell(const TIsItemRecord& record)
{
    // An item without a table row, or one reaching over the edge, gets no icon and marks no cells.
    // A 2-wide item in the last column fails, since x + 2 - 1 equals kColumns.
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(record.m_iItemNo);
    if (!pRow || !TCtUiTrade::FitsGrid(record.m_iColumn, record.m_iRow, pRow->m_iWidth, pRow->m_iHeight, kColumns,
                                       kRows))
        return;
    const int iIcon = GetLayerOffset() + 3;
    TCtUiItemSlot cell =
        TCtUiTrade::MakeCell(this, UI_TREASUREBOX_GRID_X, UI_TREASUREBOX_GRID_Y, record.m_iColumn, record.m_iRow,
                             pRow->m_iWidth, pRow->m_iHeight, record.m_iCount, pRow->m_sIconName, iIcon, iIcon + 1);
    cell.pView->Movable(TRUE);
    if (pRow->IsMarketItem())
    {
        // The border covers one grid cell in the icon's upper left corner, whatever the item's
        // size. It is made before the icon's visibility is set below, so that call covers it too.
        auto* pBorder = new GUiView(0, 0, TCTUIITEM_GRID_SIZE, TCTUIITEM_GRID_SIZE, cell.pView);
        pBorder->SetImage(GUtString("uiitemcashborder"));
        pBorder->SetImageColorKey(GUiColor_Purple, TRUE);
        pBorder->Movable(TRUE);
        pBorder->Enable(FALSE, FALSE);
        pBorder->SetLayerOffset(iIcon + 1);
        pBorder->Create();
        cell.pCashBorder = pBorder;
    }
    cell.SetBroken(record.m_iEnduring == 0 ? 1 : 0);
    // MakeCell leaves this field to its caller. Here it holds the unique ID, which _CellRecord
    // uses to find the item again.
    cell.iItemID = record.m_iUniqueID;
    cell.pView->Visible(m_bBoxMode && IsVisible() ? TRUE : FALSE, TRUE);
    m_vCells.push_back(cell);
    _SetCells(record.m_iColumn, record.m_iRow, pRow->m_iWidth, pRow->m_iHeight, record.m_iUniqueID);
}

void TCtUiTreasureBox::_SelectTab(int iTab)
{
    // m_iPage changes together with the cells, because drops and rejected drags take it as the
    // page on show. Only the chosen tab gets the checked idle state, though the check flag itself
    // is cleared on all of them.
    m_iPage = iTab;
    _BuildPage(iTab);
    for (int i = 0; i < kPages; ++i)
    {
        m_apTab[i]->Check(FALSE);
        m_apTab[i]->SetState(i == iTab ? GUiObject_ST_IDLE_CHECK : GUiObject_ST_IDLE);
    }
}

TCtUiItemSlotList::iterator TCtUiTreasureBox::_CellOfView(const GUiObject* pView)
{
    return FindItemSlot(m_vCells, pView);
}

// Finds the icon's cell and then the item's current record. The end iterator covers a view that is
// no cell, an absent item system and an item that has left the map; rRecord may be used only when
// the result is not the end.
TCtUiItemSlotList::iterator TCtUiTreasureBox::_CellRecord(const GUiObject* pView, TIsItemRecord& rRecord)
{
    auto it = _CellOfView(pView);
    TCtItemSystem* pItems = _Items();
    if (it == m_vCells.end() || !pItems || pItems->GetItemMap().FindItem(it->iItemID, rRecord) != 0)
        return m_vCells.end();
    return it;
}

int TCtUiTreasureBox::OnLClick(GUiObject* pView)
{
    // While a drop is pending every click is ignored, the close key and the mode keys included.
    if (m_bBusy)
        return 0;
    if (pView == m_pClose)
        CloseUi();
    else if (pView == m_pBoxMode)
    {
        if (!m_bBoxMode)
            _ShowBox();
    }
    else if (pView == m_pPreviewMode)
    {
        if (m_bBoxMode)
            _ShowPreview();
    }
    else if (pView == m_pResetCloth)
        _ResetCloth();
    else if (pView == m_pClothOff)
        m_pPreview->ClothOff();
    else
        for (int i = 0; i < kPages; ++i)
            if (pView == m_apTab[i])
            {
                if (i == m_iPage)
                    m_apTab[i]->Check(FALSE);
                else
                    _SelectTab(i);
            }
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Item tips and drags.

int TCtUiTreasureBox::OnMouseIn(const GUiObject* pView)
{
    if (m_bBusy || GUiSystem::IsLMouseDown() || GUiSystem::IsRMouseDown())
        return 0;
    TIsItemRecord record;
    auto it = _CellRecord(pView, record);
    if (it == m_vCells.end())
        return 0;
    auto* pDoc = dynamic_cast<TCtUiItemDoc*>(_Screen(kItemDocScreen));
    // The window's whole rectangle goes along with the icon, besides the record and this screen's
    // ID.
    if (pDoc && record.m_iUniqueID != 0 && record.m_iItemNo != 0)
        pDoc->ShowItemDoc(record, record.m_iItemNo, record.m_iUniqueID, it->pView, TCtUiTrade::ScreenRect(this),
                          kScreenID, 0, 0);
    return 0;
}

int TCtUiTreasureBox::OnMouseOut(const GUiObject* pView)
{
    if (m_bBusy)
        return 0;
    TIsItemRecord record;
    auto it = _CellRecord(pView, record);
    if (it == m_vCells.end())
        return 0;
    auto* pDoc = dynamic_cast<TCtUiItemDoc*>(_Screen(kItemDocScreen));
    // The tip screen is shared, so it is closed only if it still shows this very item.
    if (pDoc && pDoc->IsShowing(record.m_iUniqueID, record.m_iItemNo))
        pDoc->CloseUi();
    return 0;
}

int TCtUiTreasureBox::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    if (m_bBusy)
        return 0;
    TIsItemRecord record;
    auto it = _CellRecord(pView, record);
    if (it == m_vCells.end())
        return 0;
    // The receiving window reads these slots: unique ID, item number, count and location.
    // OnDragReceive here uses the first two and looks up the rest itself.
    info.m_aiUser[0] = record.m_iUniqueID;
    info.m_aiUser[1] = record.m_iItemNo;
    info.m_aiUser[2] = record.m_iCount;
    info.m_aiUser[3] = record.m_iLocation;
    // The item may be dropped onto the cells it covers itself.
    std::replace(m_piGrid.begin(), m_piGrid.end(), record.m_iUniqueID, -1);
    return 1;
}

void TCtUiTreasureBox::OnDragAccept(GUiDragInfo& info)
{
    // The icon is only hidden, not deleted; the next _BuildPage removes it.
    if (!m_bBusy && info.m_pView)
        info.m_pView->Visible(FALSE, TRUE);
}

void TCtUiTreasureBox::OnDragReject(GUiDragInfo& info)
{
    TCtItemSystem* pItems = _Items();
    TIsItemRecord record;
    // Undoes what OnDragBegin cleared. The record is looked up again, and its cells are marked
    // only if its page is the one on show, as the grid describes that page alone.
    if (m_bBusy || !pItems || m_piGrid.empty() || pItems->GetItemMap().FindItem(info.m_aiUser[0], record) != 0)
        return;
    if (const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(record.m_iItemNo))
        if (record.m_iPage == m_iPage)
            _SetCells(record.m_iColumn, record.m_iRow, pRow->m_iWidth, pRow->m_iHeight, record.m_iUniqueID);
}

GUiPoint TCtUiTreasureBox::_PointToCell(const GUiPoint& p)
{
    // Turns a screen point into a cell and pulls points outside the grid to the nearest edge cell.
    // With 28-pixel cells, a point 30 right of the grid's origin gives column 30 / 28 = 1, and one
    // 60 left of it gives -2, clamped to 0.
    const GUiPoint at = GPosition();
    const int x = (p.X() - at.X() - UI_TREASUREBOX_GRID_X) / TCTUIITEM_GRID_SIZE;
    const int y = (p.Y() - at.Y() - UI_TREASUREBOX_GRID_Y) / TCTUIITEM_GRID_SIZE;
    return GUiPoint(std::clamp(x, 0, kColumns - 1), std::clamp(y, 0, kRows - 1));
}

int TCtUiTreasureBox::_TestPlace(int iColumn, int iRow, int iPage, const TIsItemTableEntry* pRow,
                                 TIsItemRecord& rTarget, int iItemID)
{
    TCtItemSystem* pItems = _Items();
    if (!pItems)
        return TCtUiItemDrop::kBlocked;
    return TCtUiItemDrop::TestPlace(pItems->GetItemMap(), kMallStorage, kColumns, kRows, iColumn, iRow, iPage, pRow,
                                    rTarget, iItemID);
}

// The record carries the source's unique ID and owner but the column, row and page of the target,
// as OnDragReceive prepares it.
void TCtUiTreasureBox::_SplitTo(const TIsItemRecord& record, int iCount)
{
    if (record.m_iUniqueID == 0 || iCount == 0)
        return;
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(record.m_iItemNo);
    TIsItemRecord target;
    // The place is tested again here, since the storage can change while the number dialog is
    // open. SplitCount then turns the wanted count and the test's result into the count to send; 0
    // or less sends nothing.
    const int h = _TestPlace(record.m_iColumn, record.m_iRow, record.m_iPage, pRow, target, record.m_iUniqueID);
    TCtItemSystem* pItems = _Items();
    if (!pRow || !pItems)
        return;
    const int n = TCtUiItemDrop::SplitCount(record, iCount, *pRow, h, target);
    if (n > 0)
        pItems->SplitItem(record.m_iUniqueID, record.m_iOwnerOID, kMallStorage, n, record.m_iColumn, record.m_iRow,
                          record.m_iPage);
}

void TCtUiTreasureBox::_AskNumber(int iPurpose, int iCount, const GUiDragInfo* pInfo)
{
    auto* pNumber = dynamic_cast<TCtUiNumberDialog*>(_Screen(kNumberScreen));
    if (!pNumber)
        return;
    // The dialog's answer comes back later through OnNumOK with just a number, so the purpose is
    // kept to tell a split from a destroy.
    m_iNumberPurpose = iPurpose;
    pNumber->ShowDialog(iCount, TRUE, this, pInfo);
    pNumber->SetRange(0, iCount);
}

int TCtUiTreasureBox::OnDragReceive(GUiView* pView, GUiDragInfo& info)
{
    TPrPlayer* pMe = TCtUiStage::Me();
    TCtItemSystem* pItems = _Items();
    if (m_bBusy || !pMe || !pItems)
        return 0;
    if (pMe->IsDead())
    {
        _Message(390, "Can't drop or take item when dead.", 0);
        return 0;
    }
    const int iItemID = info.m_aiUser[0];
    // Only the window's own items can be dropped on a tab to change page. An item from elsewhere
    // dropped there goes on to the grid code below and is aimed at the page on show.
    const bool bOwn = info.m_pWindow == this;
    for (int iTab = 0; iTab < kPages; ++iTab)
        if (bOwn && pView == m_apTab[iTab])
        {
            TIsItemRecord record;
            if (pItems->GetItemMap().FindItem(iItemID, record) != 0)
                return 0;
            // Takes the first place that fits, going down each column before moving to the next
            // one on the right. With no room on that page the drop is refused.
            for (int x = 0; x < kColumns; ++x)
                for (int y = 0; y < kRows; ++y)
                    if (pItems->CanPlaceInMallStorage(record.m_iItemNo, x, y, iTab))
                    {
                        pItems->MoveItem(record.m_iOwnerOID, iItemID, kMallStorage, x, y, iTab);
                        return 1;
                    }
            return 0;
        }
    // Without a row nothing can be placed; the source keeps its icon.
    const TIsItemTableEntry* pDragged = TCtUiStage::ItemRow(info.m_aiUser[1]);
    if (!pDragged)
        return 0;
    if (!bOwn && !pDragged->IsMarketItem())
    {
        _Message(1193, "非商城物品不能移動至寶物庫", 3);
        return 0;
    }
    TIsItemRecord v;
    // The drag info only says which item is meant; its record is read afresh from the storage or,
    // for a drop from a backpack page, from the inventory. An item that is no longer there refuses
    // the drop.
    if (bOwn)
    {
        if (pItems->GetItemMap().FindItem(iItemID, v) != 0)
            return 0;
    }
    else
    {
        auto* pBackpack = dynamic_cast<TCtUiItem*>(_Screen(kBackpackScreen));
        auto* pSource = dynamic_cast<TCtUiBase*>(info.m_pWindow);
        if (!pBackpack || !pSource || !pBackpack->IsBackpackPage(pSource))
            return 0;
        if (pItems->GetInventory().FindItem(iItemID, v) != 0)
            return 0;
    }
    // Half a 28-pixel cell is added so that the icon snaps to the nearest cell: an icon 20 pixels
    // right of the origin gives (20 + 14) / 28 = 1, where 20 / 28 would give 0.
    const GUiPoint cell = _PointToCell(info.m_pView ? info.m_pView->GPosition() + GUiPoint(14, 14) : GPosition());
    const int x = cell.X(), y = cell.Y();
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(v.m_iItemNo);
    if (!pRow)
        return 0;
    TIsItemRecord target;
    const int h = _TestPlace(x, y, m_iPage, pRow, target, v.m_iUniqueID);
    const TCtUiItemDrop::Step step = TCtUiItemDrop::Decide(v, *pRow, h, target);
    // The copy takes the target's place for _SplitTo, while v keeps the place the item comes from.
    TIsItemRecord aimed = v;
    aimed.m_iColumn = x;
    aimed.m_iRow = y;
    aimed.m_iPage = m_iPage;
    switch (step.eKind)
    {
    case TCtUiItemDrop::Step::kNothing:
        return 0;
    case TCtUiItemDrop::Step::kSplit:
        // Kept in a member because the number dialog answers after this call has returned. With
        // Shift down the player picks the count; otherwise the full step count is split at once.
        m_DropRecord = aimed;
        if (GUiSystem::IsKeyDown(kShiftKey))
            _AskNumber(kNumberSplit, step.iCount, &info);
        else
            _SplitTo(m_DropRecord, step.iCount);
        // The source keeps its icon until the new list arrives.
        return 0;
    case TCtUiItemDrop::Step::kSplitOne:
        _SplitTo(aimed, 1);
        return 1;
    case TCtUiItemDrop::Step::kWhole:
        break;
    }
    // An item already in the storage is moved; one from the backpack changes owner instead, and
    // the backpack is told about it.
    if (v.m_iLocation == kMallStorage)
        pItems->MoveItem(v.m_iOwnerOID, v.m_iUniqueID, kMallStorage, x, y, m_iPage);
    else
    {
        pItems->ChangeOwner(v.m_iUniqueID, v.m_iOwnerOID, kMallStorage, x, y, m_iPage);
        if (auto* pBackpack = dynamic_cast<TCtUiItem*>(_Screen(kBackpackScreen)))
            pBackpack->NotifyBackpackChanged(1);
    }
    // Set only once the request has been sent; the splits above return without it, so they do not
    // lock the window.
    m_bBusy = true;
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Dialog answers and destroying.

void TCtUiTreasureBox::OnNumOK(int iValue, GUiDragInfo*)
{
    // An answer of 0, which the dialog's range allows, does nothing. Otherwise the purpose is
    // cleared before acting, so one question is answered once.
    if (iValue < 1)
        return;
    if (m_iNumberPurpose == kNumberSplit)
    {
        m_iNumberPurpose = kNumberNone;
        _SplitTo(m_DropRecord, iValue);
    }
    else if (m_iNumberPurpose == kNumberDestroy)
    {
        m_iNumberPurpose = kNumberNone;
        _ConfirmDestroy(iValue);
    }
}

void TCtUiTreasureBox::AskDestroyItem(int iItemId, int iCount)
{
    // A single item goes straight to the confirmation with count 1; a stack of 5 first asks for a
    // number from 0 to 5. Nothing is destroyed until OnOK.
    m_iDestroyItemId = iItemId;
    if (iCount < 2)
        _ConfirmDestroy(1);
    else
        _AskNumber(kNumberDestroy, iCount, nullptr);
}

void TCtUiTreasureBox::_ConfirmDestroy(int iCount)
{
    // The count waits here beside m_iDestroyItemId until the player answers; OnOK sends both.
    m_iDestroyCount = iCount;
    if (auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(_Screen(kCommonDialogScreen)))
        pDialog->ShowDialog(GameString(1126, "Are you sure to destroy it? It will disappear immediately!"), this,
                            TRUE, TRUE, GUiColor(255, 255, 255));
}

void TCtUiTreasureBox::OnOK()
{
    // OK has one meaning in this window: destroy the stored item and count. A second yes-or-no
    // question would need a purpose of its own, as the number dialog has.
    if (TCtItemSystem* pItems = _Items())
        pItems->DestroyMallItem(m_iDestroyItemId, m_iDestroyCount);
}
