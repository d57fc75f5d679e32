/*
 * Runs the synthesis window, where the player picks an item to raise by one refine step and a
 * material to use up, and then confirms the request. RefreshList is the centre: it rebuilds both
 * lists from the inventory, works out the result name and the cost, and clears m_bBusy, so most
 * actions end in it. Selections are kept as unique ids, not list positions, because the lists are
 * rebuilt so often. The OK button leads through _CanSynthesize to a common dialog, whose answer
 * arrives in OnOK or OnCancel; after OnOK, clicks other than closing are ignored until a refresh.
 */
#include "Brookfen/Ui/Craft/TCtUiSynthesis.h"

#include "Brookfen/Ui/Craft/TCtCraftWidgets.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TSynthesisTable.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <string>

namespace
{
GUtString Decimal(int i)
{
    return GUtString(std::to_string(i).c_str());
}

// Pages of a list, 0 for an empty one.
int PageCount(int iCount, int iRows)
{
    // Adding iRows - 1 rounds the division up: 11 entries in rows of 5 give 15 / 5 = 3 pages, 10
    // give 14 / 5 = 2, and none give 4 / 5 = 0. iRows must not be 0.
    return (iCount + iRows - 1) / iRows;
}

// Returns the index of the last page, counted from 0, and also 0 for an empty list, so the result
// can be stored as a page without a further test.
int LastPage(int iCount, int iRows)
{
    const int n = PageCount(iCount, iRows);
    return n > 0 ? n - 1 : 0;
}

// Returns null when there is no game stage; callers give up quietly in that case.
TCtItemSystem* Items()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetItemSystem() : nullptr;
}
} // namespace

// Centres the window on the screen and builds its widgets. Entries and buttons start hidden and
// are shown by Visible, and the text they carry comes from RefreshList.
TCtUiSynthesis::TCtUiSynthesis(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                               BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - UI_SYNTHESIS_WIDTH) / 2, (iScreenHeight - UI_SYNTHESIS_HEIGHT) / 2,
                UI_SYNTHESIS_WIDTH, UI_SYNTHESIS_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible, pParent,
                TRUE),
      m_NormalFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE),
      m_SelectFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(250, 100, 0), GUiColor(250, 100, 0), FALSE, TRUE)
{
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    const GUiFont labelFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
    const int iLayer = Layer();
    auto image = [&](const char* pImage) { return TCtCraftWidgets::Background(this, pImage); };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iAlign)
    { return TCtUiTrade::Text(this, x, y, w, h, s, font, iAlign, iLayer + 2, FALSE); };
    // Entries draw without a background and take clicks.
    auto entry = [&](int x, int y, int w, int iLayerOffset)
    {
        auto* p = new GUiText(x, y, w, 14, this, GUtString(""), GUiText::ALIGN_LEFT, m_NormalFont, TRUE);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayerOffset);
        p->Enable(TRUE, TRUE);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };
    auto touch = [&](int x, int y, int w, int h, const char* pImage)
    {
        auto* p = new GUiTouch(x, y, w, h, this, GUtString(""), GUiText::ALIGN_CENTER);
        p->SetImage(GUtString(pImage));
        // Frame 0 is the idle picture and frame 1 the one under the mouse.
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer + 2);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };

    m_pBackground = image("ui_eqsync_bg00");
    m_pBackground->SetOpaque(0.8f);
    m_pFrame = image("ui_eqsync_bg90");
    m_pTitle = text(20, 3, 120, 14, GameString(2125, "合成窯"), titleFont, GUiText::ALIGN_LEFT);
    m_pListHeader = text(38, 20, 100, 14, GameString(2126, "合成可能な物品"), labelFont, GUiText::ALIGN_CENTER);
    m_pResultHeader = text(180, 20, 100, 14, GameString(2127, "合成後"), labelFont, GUiText::ALIGN_CENTER);
    m_pMaterialHeader =
        text(140, 60, 180, 14, GameString(2128, "合成に必要な素材"), labelFont, GUiText::ALIGN_CENTER);
    m_pCost = text(30, 220, 220, 14, SystemText("費用"), labelFont, GUiText::ALIGN_LEFT);
    m_pMoney = text(30, 240, 220, 14, SystemText("所持"), labelFont, GUiText::ALIGN_LEFT);
    m_pResultName = entry(128, 40, 200, iLayer + 2);
    m_pResultName->Align(GUiText::ALIGN_CENTER);
    m_pClose = touch(UI_SYNTHESIS_WIDTH - 36, 1, 16, 16, "UiCtrl00");
    TCtUiTrade::Rows(m_pClose, 0, 1, 1, 2);
    // These two calls replace the layer settings that touch gave the button, so they have to come
    // after it.
    m_pClose->SetLayerOffset(0);
    m_pClose->SetLayer(1);
    m_pCancel = touch(262, 257, 44, 14, "uicmbu03b");
    AddTip(m_pCancel, GameString(326, "Cancel"));
    m_pOK = touch(212, 257, 44, 14, "uicmbu02b");
    AddTip(m_pOK, GameString(324, "OK"));
    // Row i is at the same place in the array and on the screen, 18 pixels below the row before
    // it. Clicks and tips rely on this when they turn a widget into a list index.
    for (int i = 0; i < kProductRows; ++i)
        m_pProduct[i] = entry(22, 42 + 18 * i, 180, iLayer);
    for (int j = 0; j < kMaterialRows; ++j)
        m_pMaterial[j] = entry(164, 86 + 18 * j, 180, iLayer);
    m_pProductBack = touch(40, 192, 16, 12, "uifls03");
    m_pProductCounter = text(70, 192, 80, 12, GUtString("1/1"), labelFont, GUiText::ALIGN_LEFT);
    m_pProductForward = touch(100, 192, 16, 12, "uifls04");
    m_pMaterialBack = touch(186, 156, 16, 12, "uifls03");
    m_pMaterialCounter = text(216, 156, 80, 14, GUtString("1/1"), labelFont, GUiText::ALIGN_LEFT);
    m_pMaterialForward = touch(246, 156, 16, 12, "uifls04");

    WindowMovable(1);
    // Only the top 20 pixels, across the full width, can be used to drag the window, which keeps
    // drags apart from clicks on the entries.
    SetDragArea(GUiRect(0, 0, Width(), 20));
    LayerSort();
}

TCtUiSynthesis::~TCtUiSynthesis()
{
    // The tips refer to the two buttons, so they are removed while the buttons still exist.
    RemoveTip(m_pCancel);
    RemoveTip(m_pOK);
    // The casts give the braced list a single element type, which a range-based for needs to
    // deduce it. The same holds for the list in Visible.
    for (GUiView* p : {m_pBackground, m_pFrame, static_cast<GUiView*>(m_pTitle), static_cast<GUiView*>(m_pListHeader),
                       static_cast<GUiView*>(m_pResultHeader), static_cast<GUiView*>(m_pMaterialHeader),
                       static_cast<GUiView*>(m_pCost), static_cast<GUiView*>(m_pMoney),
                       static_cast<GUiView*>(m_pResultName), static_cast<GUiView*>(m_pClose),
                       static_cast<GUiView*>(m_pCancel), static_cast<GUiView*>(m_pOK),
                       static_cast<GUiView*>(m_pProductBack), static_cast<GUiView*>(m_pProductCounter),
                       static_cast<GUiView*>(m_pProductForward), static_cast<GUiView*>(m_pMaterialBack),
                       static_cast<GUiView*>(m_pMaterialCounter), static_cast<GUiView*>(m_pMaterialForward)})
        delete p;
    for (GUiText* p : m_pProduct)
        delete p;
    for (GUiText* p : m_pMaterial)
        delete p;
}

// ---------------------------------------------------------------------------------------------------------
// Opening, closing and showing.

void TCtUiSynthesis::Open()
{
    // Each opening starts from the first pages with nothing selected. RefreshList has to come
    // after the window is shown, because Visible empties both lists.
    m_iProductPage = 0;
    m_iMaterialPage = 0;
    m_iSelectedProductId = 0;
    m_iSelectedMaterialId = 0;
    ShowUi();
    RefreshList();
}

void TCtUiSynthesis::OnUiOpen()
{
    Visible(TRUE, TRUE);
    if (m_pUISystem)
    {
        // The screen takes the input for itself while it is open. During the confirmation it is
        // handed to the dialog, and OnOK and OnCancel take it back through _Exclusive.
        m_pUISystem->SetExclusiveUI(kScreenID);
        m_pUISystem->SetLockMode(1);
    }
}

// Leaving the lock mode also gives up the exclusive input.
void TCtUiSynthesis::OnUiClose()
{
    Visible(FALSE, TRUE);
    if (m_pUISystem)
        m_pUISystem->SetLockMode(0);
}

// Passes the state on to each widget, including the page buttons, so after showing the window
// _UpdatePager has to hide those that are not needed. Null pointers are skipped.
void TCtUiSynthesis::Visible(BOOL bShow, BOOL bSecond)
{
    GUiWindow::Visible(bShow, bSecond);
    for (GUiView* p : {m_pBackground, m_pFrame, static_cast<GUiView*>(m_pTitle), static_cast<GUiView*>(m_pClose),
                       static_cast<GUiView*>(m_pOK), static_cast<GUiView*>(m_pCancel),
                       static_cast<GUiView*>(m_pProductBack), static_cast<GUiView*>(m_pProductForward),
                       static_cast<GUiView*>(m_pMaterialBack), static_cast<GUiView*>(m_pMaterialForward),
                       static_cast<GUiView*>(m_pProductCounter), static_cast<GUiView*>(m_pMaterialCounter),
                       static_cast<GUiView*>(m_pListHeader), static_cast<GUiView*>(m_pResultHeader),
                       static_cast<GUiView*>(m_pMaterialHeader), static_cast<GUiView*>(m_pCost),
                       static_cast<GUiView*>(m_pMoney), static_cast<GUiView*>(m_pResultName)})
        if (p)
            p->Visible(bShow, TRUE);
    for (GUiText* p : m_pProduct)
        if (p)
            p->Visible(bShow, TRUE);
    for (GUiText* p : m_pMaterial)
        if (p)
            p->Visible(bShow, TRUE);
    // The lists are emptied on showing as well as on hiding, so no copies of old inventory records
    // survive. Until RefreshList has run, the rows have no records behind them and clicks on them
    // select nothing.
    m_vProducts.clear();
    m_vMaterials.clear();
}

// A late answer must not hand the input to a hidden screen.
void TCtUiSynthesis::_Exclusive(int iScreen)
{
    if (m_pUISystem && IsVisible())
        m_pUISystem->SetExclusiveUI(iScreen);
}

// ---------------------------------------------------------------------------------------------------------
// The lists.

void TCtUiSynthesis::_FillEntries(GUiText* const* ppEntries, int iRows, const TIsItemList& list, int& riPage,
                                  int iChosen, bool bSetFonts)
{
    const int n = static_cast<int>(list.size());
    if (riPage * iRows > n)
        riPage = LastPage(n, iRows);
    for (int i = 0; i < iRows; ++i)
    {
        // Row i of a page maps to one list index: with 5 rows, row 2 on page 1 is entry 1 * 5 + 2
        // = 7. Rows past the end of the list are blanked so that they do not keep the name of an
        // earlier entry.
        const int k = riPage * iRows + i;
        if (k >= n)
        {
            ppEntries[i]->Text(GUtString(""));
            continue;
        }
        TIsItemRecordEx record(list[k]);
        if (!record.GetItemData())
            continue;
        GUtString sName;
        ppEntries[i]->Text(record.GetDisplayName(sName));
        if (bSetFonts)
            ppEntries[i]->Font(list[k].m_iUniqueID == iChosen ? m_SelectFont : m_NormalFont);
    }
}

// Rebuilds everything the window shows from the current inventory and selection. It is called
// after each click that changes a page or a selection, and after an answer.
void TCtUiSynthesis::RefreshList()
{
    // The flag is cleared before the early return below, so the screen accepts clicks again even
    // when the item system or the synthesis table is not available.
    m_bBusy = 0;
    m_vProducts.clear();
    m_vMaterials.clear();
    TCtItemSystem* pItems = Items();
    TSynthesisInfo* pInfo = GetSynthesisInfo();
    if (!pItems || !pInfo)
        return;
    const TIsItemList& inventory = pItems->GetInventory();
    const TCtMe* pMe = TCtUiStage::Me();
    m_pMoney->Text(GameString(321, "所持金額") + ": " + Decimal(pMe ? pMe->GetAttr(7) : 0));

    for (const TIsItemRecord& r : inventory)
    {
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(r.m_iItemNo);
        // An item is offered when it is an avatar item and the table has a step for its part at
        // its current refine. An item with no further step is therefore left out of the list.
        if (pRow && pRow->IsAvatarItem() && pInfo->HasStep(pRow->m_iPart, r.m_iRefine))
            m_vProducts.push_back(r);
    }
    int iCost = 0;
    // An id of 0 means no selection and is not looked up. A selected item that has left the
    // inventory, or has no step any more, is not found either, and its selection is then dropped.
    auto chosen = m_iSelectedProductId != 0 ? m_vProducts.Find(m_iSelectedProductId) : m_vProducts.end();
    if (chosen != m_vProducts.end())
    {
        const TIsItemRecord product = *chosen;
        // The row can be used without a test because only items with a table row were put into
        // m_vProducts.
        const int iPart = TCtUiStage::ItemRow(product.m_iItemNo)->m_iPart;
        // The raise is made on a copy, only to obtain the name of the result. The table is asked
        // with the present refine: an item at 2 shows the name for 3 and takes the cost and
        // material stored for 2.
        TIsItemRecordEx raised(product);
        raised.m_iRefine += 1;
        GUtString sName;
        m_pResultName->Text(raised.GetDisplayName(sName));
        iCost = pInfo->GetStepValue(iPart, product.m_iRefine);
        const int iMaterialNo = pInfo->GetStepMaterialNo(iPart, product.m_iRefine);
        // Two kinds of record qualify: another copy of the same item, or the material named by the
        // step. The product itself is excluded by its unique id: with copies 11 and 12 of one item
        // and 11 chosen, only 12 is listed.
        for (const TIsItemRecord& r : inventory)
            if (r.m_iUniqueID != product.m_iUniqueID &&
                (r.m_iItemNo == product.m_iItemNo || r.m_iItemNo == iMaterialNo))
                m_vMaterials.push_back(r);
    }
    else
        m_iSelectedProductId = 0;

    _FillEntries(m_pProduct, kProductRows, m_vProducts, m_iProductPage, m_iSelectedProductId,
                 m_iSelectedProductId != 0);
    if (m_iSelectedProductId != 0)
        _FillEntries(m_pMaterial, kMaterialRows, m_vMaterials, m_iMaterialPage, m_iSelectedMaterialId, true);
    m_pCost->Text(GameString(2076, "取引金額") + ": " + Decimal(iCost));
    _UpdatePager();
}

// The page buttons appear only when there is more than one page. The counter starts at 1 although
// pages are stored from 0: page 1 of 12 entries in rows of 5 reads "2/3".
void TCtUiSynthesis::_UpdatePager()
{
    auto pager = [](GUiTouch* pBack, GUiTouch* pForward, GUiText* pCounter, int iPage, int iCount, int iRows)
    {
        const int iPages = PageCount(iCount, iRows);
        pBack->Visible(iPages > 1, TRUE);
        pForward->Visible(iPages > 1, TRUE);
        pCounter->Text(Decimal(iPage + 1) + "/" + Decimal(iPages));
    };
    pager(m_pProductBack, m_pProductForward, m_pProductCounter, m_iProductPage, (int)m_vProducts.size(),
          kProductRows);
    pager(m_pMaterialBack, m_pMaterialForward, m_pMaterialCounter, m_iMaterialPage, (int)m_vMaterials.size(),
          kMaterialRows);
}

// Takes the row on the current page and stores the unique id of the record behind it. The
// selection is cleared first, so a click on an empty row ends with nothing selected. RefreshList
// then works out the result, the cost and the materials for the new choice.
void TCtUiSynthesis::_SelectProduct(int i)
{
    m_iSelectedProductId = 0;
    const int n = static_cast<int>(m_vProducts.size());
    if (m_iProductPage * kProductRows > n)
    {
        m_iProductPage = LastPage(n, kProductRows);
        RefreshList();
        return;
    }
    if (m_iProductPage * kProductRows + i < n)
        m_iSelectedProductId = m_vProducts[m_iProductPage * kProductRows + i].m_iUniqueID;
    RefreshList();
}

// Works like _SelectProduct but on the material list, and leaves the chosen product as it is.
void TCtUiSynthesis::_SelectMaterial(int i)
{
    m_iSelectedMaterialId = 0;
    const int n = static_cast<int>(m_vMaterials.size());
    if (m_iMaterialPage * kMaterialRows > n)
    {
        m_iMaterialPage = LastPage(n, kMaterialRows);
        RefreshList();
        return;
    }
    if (m_iMaterialPage * kMaterialRows + i < n)
        m_iSelectedMaterialId = m_vMaterials[m_iMaterialPage * kMaterialRows + i].m_iUniqueID;
    RefreshList();
}

// ---------------------------------------------------------------------------------------------------------
// Clicks, the check and the request.

int TCtUiSynthesis::OnLClick(GUiObject* pChild)
{
    // Closing stays possible while a request is pending, so an answer that never comes cannot trap the
    // player in a modal window.
    if (pChild && (pChild == m_pClose || pChild == m_pCancel))
    {
        CloseUi();
        return 1;
    }
    // A request is still waiting for its answer. Page changes are blocked as well, because they
    // end in RefreshList, which would clear the flag too early.
    if (m_bBusy)
        return 0;
    // Steps wrap round at both ends: of 3 pages, back from page 0 leads to page 2 and forward from
    // page 2 leads to page 0. The empty case comes first because the remainder by 0 pages is
    // undefined.
    auto step = [](int& riPage, int iCount, int iRows, int iDelta)
    {
        const int iPages = PageCount(iCount, iRows);
        if (iPages <= 0)
            riPage = 0;
        else if (iDelta < 0)
            riPage = riPage - 1 < 0 ? iPages - 1 : riPage - 1;
        else
            riPage = (riPage + 1) % iPages;
    };
    if (pChild == m_pOK)
        _ConfirmSynthesis();
    else if (pChild == m_pProductBack || pChild == m_pProductForward)
    {
        step(m_iProductPage, (int)m_vProducts.size(), kProductRows, pChild == m_pProductBack ? -1 : 1);
        RefreshList();
    }
    else if (pChild == m_pMaterialBack || pChild == m_pMaterialForward)
    {
        step(m_iMaterialPage, (int)m_vMaterials.size(), kMaterialRows, pChild == m_pMaterialBack ? -1 : 1);
        RefreshList();
    }
    else
    {
        // The row widgets are compared by pointer, so at most one of them matches. A click
        // elsewhere in the window runs through both loops without effect and still returns 1.
        for (int i = 0; i < kProductRows; ++i)
            if (pChild && pChild == m_pProduct[i])
                _SelectProduct(i);
        for (int j = 0; j < kMaterialRows; ++j)
            if (pChild && pChild == m_pMaterial[j])
                _SelectMaterial(j);
    }
    return 1;
}

// Checks the product, its step, the money and the material, in that order, and reports the first
// problem found. It looks the records up in the live inventory by unique id, since the lists are
// copies from the last refresh and may be behind.
bool TCtUiSynthesis::_CanSynthesize()
{
    TCtItemSystem* pItems = Items();
    if (!pItems)
        return false;
    // Problems the player can solve get a message, and the exclusive input is set to this screen
    // again. When a system or a table entry is not there, the check fails without a message.
    auto refuse = [&](int iID, const char* pDefault)
    {
        TCtUiStage::Message(GameString(iID, pDefault), 3);
        _Exclusive(kScreenID);
        return false;
    };
    const TIsItemList& inventory = pItems->GetInventory();
    TIsItemRecord product;
    // FindItem returns 0 when it has found the record and filled it in, so any other value counts
    // as no selection.
    if (m_iSelectedProductId == 0 || inventory.FindItem(m_iSelectedProductId, product) != 0)
        return refuse(2132, "合成するアイテムを選択してください");
    TSynthesisInfo* pInfo = GetSynthesisInfo();
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(product.m_iItemNo);
    if (!pInfo || !pRow || !pInfo->HasStep(pRow->m_iPart, product.m_iRefine))
        return false;
    const TCtMe* pMe = TCtUiStage::Me();
    if (!pMe)
        return false;
    const int iCost = pInfo->GetStepValue(pRow->m_iPart, product.m_iRefine);
    // The subtraction is done in 64 bits so that it cannot overflow. Money equal to the cost is
    // enough: 500 - 500 is 0 and passes.
    if (static_cast<long long>(pMe->GetAttr(7)) - iCost < 0)
        return refuse(1341, "所持金不足");
    TIsItemRecord material;
    if (m_iSelectedMaterialId == 0 || inventory.FindItem(m_iSelectedMaterialId, material) != 0)
        return refuse(2133, "素材を選択してください");
    // A second copy of the product itself needs no count, only to lie in the backpack.
    if (material.m_iItemNo == product.m_iItemNo)
        return material.m_iLocation == 0;
    // The count is taken over the whole inventory by item number, so the material need not all
    // come from the selected record.
    if (TCtItemSystem::GetItemCount(inventory, material.m_iItemNo) <
        pInfo->GetStepMaterialCount(pRow->m_iPart, product.m_iRefine))
        return refuse(2134, "合成素材が不足しています");
    return true;
}

// Opens the dialog with this window as the receiver of the answer, and sends nothing yet. Without
// the dialog no request can be made.
void TCtUiSynthesis::_ConfirmSynthesis()
{
    if (!_CanSynthesize())
        return;
    auto* pDialog = m_pUISystem ? dynamic_cast<TCtUiCommonDialog*>(m_pUISystem->Get(kCommonDialogScreen)) : nullptr;
    if (!pDialog)
        return;
    pDialog->ShowDialog(GameString(2129, "素材を消費して合成を行います。よろしいですか？"), this, TRUE, FALSE,
                        GUiColor(255, 255, 255));
    // The input moves to the dialog, so the selection cannot be changed behind it before the
    // player has answered.
    m_pUISystem->SetExclusiveUI(kCommonDialogScreen);
}

void TCtUiSynthesis::OnOK()
{
    TCtPlayerSystem* pPlayers = TCtUiStage::Players();
    if (!pPlayers)
        return;
    // From here OnLClick ignores everything but closing, so the same request cannot be sent twice.
    m_bBusy = 1;
    // The ids are copied first because the selection is cleared before the request goes out; an
    // item that may be used up does not stay selected.
    const int iProduct = m_iSelectedProductId;
    const int iMaterial = m_iSelectedMaterialId;
    m_iSelectedProductId = 0;
    m_iSelectedMaterialId = 0;
    pPlayers->AskSynthesis(iProduct, iMaterial);
    _Exclusive(kScreenID);
}

// Drops both selections, so the player has to choose again after declining. RefreshList then takes
// the highlight and the cost back to match.
void TCtUiSynthesis::OnCancel()
{
    m_iSelectedProductId = 0;
    m_iSelectedMaterialId = 0;
    _Exclusive(kScreenID);
    RefreshList();
}

// The refresh after either answer lets the screen take clicks at once, also when the item updates of a
// success never come.
void TCtUiSynthesis::OnSynthesisResult(int bSuccess)
{
    // On success the flag is cleared by the refresh below. If the window has been closed in the
    // meantime it stays set, and the next Open clears it through RefreshList.
    if (bSuccess)
        TCtUiStage::Message(GameString(2131, "合成に成功しました"), 3);
    else
    {
        m_bBusy = 0;
        TCtUiStage::Message(GameString(2130, "合成に失敗しました"), 3);
    }
    _Exclusive(kScreenID);
    // A hidden window is not refreshed, because Open builds the lists anew anyway.
    if (IsVisible())
        RefreshList();
}

// ---------------------------------------------------------------------------------------------------------
// Item tips.

void TCtUiSynthesis::_ShowItemTip(const TIsItemRecord& record, const GUiObject* pChild)
{
    // ShowItemDoc is given a view it may change, while the mouse handlers receive a const object,
    // hence the cast. The rectangle spans the hovered widget, so the document is placed by the
    // entry and not by the whole window.
    auto* pDoc = m_pUISystem ? dynamic_cast<TCtUiItemDoc*>(m_pUISystem->Get(kItemDocScreen)) : nullptr;
    auto* pView = const_cast<GUiView*>(dynamic_cast<const GUiView*>(pChild));
    if (!pDoc || !pView || record.m_iItemNo == 0 || record.m_iUniqueID == 0)
        return;
    pDoc->ShowItemDoc(record, record.m_iItemNo, record.m_iUniqueID, pView,
                      GUiRect(pView->LX(), pView->LY(), pView->LX() + pView->Width(), pView->LY() + pView->Height()),
                      kTipOwner, 0, 0);
}

int TCtUiSynthesis::OnMouseIn(const GUiObject* pChild)
{
    if (!pChild)
        return 1;
    if (pChild == m_pResultName)
    {
        // The result is not an item in the inventory, so its tip is made from the chosen product
        // with the refine raised by one, as RefreshList does for the name. Without a chosen
        // product there is no tip and the method returns 0.
        auto it = m_iSelectedProductId != 0 ? m_vProducts.Find(m_iSelectedProductId) : m_vProducts.end();
        if (it == m_vProducts.end())
            return 0;
        TIsItemRecord raised = *it;
        raised.m_iRefine += 1;
        _ShowItemTip(raised, pChild);
        return 1;
    }
    for (int i = 0; i < kProductRows; ++i)
    {
        // The index is worked out as in _FillEntries, so the tip belongs to the name on the row. A
        // blank row gives an index past the end and shows nothing.
        const size_t k = static_cast<size_t>(m_iProductPage * kProductRows + i);
        if (pChild == m_pProduct[i] && k < m_vProducts.size())
            _ShowItemTip(m_vProducts[k], pChild);
    }
    for (int j = 0; j < kMaterialRows; ++j)
    {
        const size_t k = static_cast<size_t>(m_iMaterialPage * kMaterialRows + j);
        if (pChild == m_pMaterial[j] && k < m_vMaterials.size())
            _ShowItemTip(m_vMaterials[k], pChild);
    }
    return 1;
}

// Gathers whether the mouse has left the result name or one of the rows, which are the widgets
// OnMouseIn opens a tip for.
int TCtUiSynthesis::OnMouseOut(const GUiObject* pChild)
{
    bool bEntry = pChild && pChild == m_pResultName;
    for (GUiText* p : m_pProduct)
        bEntry = bEntry || (pChild && pChild == p);
    for (GUiText* p : m_pMaterial)
        bEntry = bEntry || (pChild && pChild == p);
    auto* pDoc = m_pUISystem ? dynamic_cast<TCtUiItemDoc*>(m_pUISystem->Get(kItemDocScreen)) : nullptr;
    // Leaving a button or a label does not close the document, since none was opened for it.
    if (bEntry && pDoc)
        pDoc->CloseUi();
    return 1;
}
