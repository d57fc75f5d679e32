/*
 * Builds a paged item list window and, on top of it, the screen where an NPC repairs damaged gear
 * for money. The base class creates the parts, turns clicks into row, page and key steps, and
 * leaves list building and OK to the derived class. A row click or page change sets m_iSelect or
 * m_iCurPage and then calls _Refresh, which rebuilds m_ItemList from the inventory and redraws the
 * window from those fields. OK sends the repair ID left by the last refresh with the selected
 * entry's unique ID, then hides the screen.
 */
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Craft/TCtItemRepairRow.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtNumber.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);

void Keyed(GUiView* p)
{
    p->BackgroundColor(kColorKey);
    p->SetImageColorKey(kColorKey, TRUE);
}
} // namespace

TCtUiItemListScreen::TCtUiItemListScreen(int iX, int iY, int iW, int iH, const char* pFrameImage, BOOL bVisible,
                                         GUiView* pParent)
    : TCtUiBase(iX, iY, iW, iH, GUtString(pFrameImage), kColorKey, TRUE, bVisible, pParent, TRUE),
      m_pNormalFont(std::make_unique<GUiFont>(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE,
                                              FALSE)),
      m_pSelectFont(std::make_unique<GUiFont>(g_sStandardFont1, 12, 12, 0, 0, GUiColor(250, 100, 0),
                                              GUiColor(250, 100, 0), FALSE, TRUE))
{
    WindowMovable(TRUE);
}

TCtUiItemListScreen::~TCtUiItemListScreen()
{
    // Deletes the parts newest first, while the fonts and the screen they were built with still
    // exist. The part pointers and m_Rows only borrow from m_Owned and dangle from here on.
    while (!m_Owned.empty())
        m_Owned.pop_back();
}

// Every part starts with the screen's visibility: a part left visible under the hidden screen would still
// be drawn.
GUiView* TCtUiItemListScreen::_Own(GUiView* p)
{
    p->Visible(IsVisible(), TRUE);
    m_Owned.emplace_back(p);
    return p;
}

void TCtUiItemListScreen::_BuildBackground(const char* pImage)
{
    auto* p = new GUiView(0, 0, Width(), Height(), this);
    p->SetImage(GUtString(pImage));
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetOpaque(0.8f);
    p->SetLayerOffset(GetLayerOffset() - 1);
    p->Create();
    m_pBackView = _Own(p);
}

GUiText* TCtUiItemListScreen::_Text(int iX, int iY, int iW, int iH, const GUtString& sText, int iLayer, int iAlign)
{
    auto* p = new GUiText(iX, iY, iW, iH, this, sText, iAlign, *m_pNormalFont, FALSE);
    Keyed(p);
    p->SetLayerOffset(GetLayerOffset() + iLayer);
    p->Create();
    _Own(p);
    return p;
}

GUiTouch* TCtUiItemListScreen::_Touch(int iX, int iY, int iW, int iH, const char* pImage, int iLayer,
                                      const Frames& frames)
{
    auto* p = new GUiTouch(iX, iY, iW, iH, this, GUtString(""), GUiText::ALIGN_CENTER);
    p->SetImage(GUtString(pImage));
    Keyed(p);
    for (int iState = GUiObject_ST_IDLE; iState <= GUiObject_ST_R_MOUSE_DRAG; ++iState)
        p->SetImageSequence(iState, 0, frames.a[iState < 4 ? iState : 0], 0.0f);
    p->SetLayerOffset(GetLayerOffset() + iLayer);
    p->Create();
    _Own(p);
    return p;
}

void TCtUiItemListScreen::_BuildRows(int iCount, int iX, int iY, int iStep, int iW, int iH, int iLayer)
{
    for (int i = 0; i < iCount; ++i)
    {
        GUiText* p = _Text(iX, iY + iStep * i, iW, iH, GUtString(""), iLayer);
        p->Enable(TRUE, TRUE);
        // The position in m_Rows is the row number _HitOf reports, and the size of m_Rows is the
        // page size _Entry multiplies by, so only list rows may be added, from top to bottom.
        m_Rows.push_back(p);
    }
}

void TCtUiItemListScreen::_BuildKeys(int iOKY, int iLayer, const Frames& close, const Frames& ok,
                                     const Frames& page)
{
    m_pCloseTouch = _Touch(280, 2, 16, 16, "uicmcl00", iLayer, close);
    m_pOKTouch = _Touch(212, iOKY, 44, 14, "uicmbu02b", iLayer, ok);
    m_pCancelTouch = _Touch(256, iOKY, 44, 14, "uicmbu03b", iLayer, ok);
    m_pPrevTouch = _Touch(30, 191, 16, 12, "uifls03", iLayer, page);
    m_pNextTouch = _Touch(119, 191, 16, 12, "uifls04", iLayer, page);
}

void TCtUiItemListScreen::_BuildDurability(int iLayer)
{
    _Text(15, 21, 134, 13, GameString(1001, "欲修理的物品"), iLayer);
    _Text(156, 21, 142, 13, GameString(1002, "修理前的耐久度"), iLayer);
    _Text(156, 58, 142, 13, GameString(1003, "修理後的耐久度"), iLayer);
    m_pBeforeText = _Text(156, 38, 142, 13, GUtString(""), iLayer);
    m_pAfterText = _Text(156, 75, 142, 13, GUtString(""), iLayer);
}

void TCtUiItemListScreen::_ShowDurability(const TIsItemRecord* pRecord)
{
    if (!m_pBeforeText || !m_pAfterText)
        return;
    if (!pRecord)
    {
        m_pBeforeText->Text(GUtString(""));
        m_pAfterText->Text(GUtString(""));
        return;
    }
    TIsItemRecordEx ex(*pRecord);
    const TIsItemTableEntry* pRow = ex.GetItemData();
    m_pBeforeText->Text(_Decimal(pRecord->m_iEnduring));
    m_pAfterText->Text(_Decimal(pRow ? pRow->m_iMaxEnduring : 0));
}

TCtUiItemListScreen::Hit TCtUiItemListScreen::_HitOf(const GUiObject* pChild, int* piRow) const
{
    // Null has to be sorted out first: key pointers that were never built are null as well, and a
    // null child would match one of them.
    if (!pChild)
        return kHitNone;
    if (pChild == m_pCloseTouch)
        return kHitClose;
    if (pChild == m_pOKTouch)
        return kHitOK;
    if (pChild == m_pCancelTouch)
        return kHitCancel;
    if (pChild == m_pPrevTouch)
        return kHitPrev;
    if (pChild == m_pNextTouch)
        return kHitNext;
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (pChild == m_Rows[i])
        {
            if (piRow)
                *piRow = (int)i;
            return kHitRow;
        }
    return kHitNone;
}

void TCtUiItemListScreen::_ClearRows()
{
    for (GUiText* p : m_Rows)
        p->Text(GUtString(""));
}

int TCtUiItemListScreen::_FillRows(unsigned uFirst, const std::function<BOOL(const TIsItemRecord&)>& onSelected)
{
    int iRow = 0;
    // Stops at the end of the list or of the page, whichever comes first. Rows after the last
    // entry are not touched, so the caller blanks them beforehand with _ClearRows.
    for (size_t i = uFirst; i < m_ItemList.size() && iRow < (int)m_Rows.size(); ++i, ++iRow)
    {
        GUiText* pRow = m_Rows[iRow];
        if (iRow == m_iSelect)
        {
            pRow->Font(*m_pSelectFont);
            if (onSelected && !onSelected(m_ItemList[i]))
                return iRow;
        }
        else
            pRow->Font(*m_pNormalFont);
        TIsItemRecordEx ex(m_ItemList[i]);
        GUtString sName;
        pRow->Text(ex.GetDisplayName(sName));
    }
    return iRow;
}

const TIsItemRecord* TCtUiItemListScreen::_Entry(int iRow) const
{
    // A negative row means no selection and would turn into a huge index in the cast below. Row 3
    // on page 2 with eight rows is entry 2 * 8 + 3 = 19; an index past the list gives null.
    if (iRow < 0)
        return nullptr;
    const size_t uIndex = (size_t)m_iCurPage * m_Rows.size() + (size_t)iRow;
    return uIndex < m_ItemList.size() ? &m_ItemList[uIndex] : nullptr;
}

int TCtUiItemListScreen::OnLClick(GUiObject* pChild)
{
    int iRow = -1;
    switch (_HitOf(pChild, &iRow))
    {
    case kHitClose:
    case kHitCancel:
        Visible(FALSE, TRUE);
        break;
    case kHitOK:
        _OnOK();
        break;
    case kHitPrev:
        // The page is unsigned, so 0 is tested before subtracting. If the list has shrunk and the
        // previous page is gone too, the first page is shown: from page 3 with two pages left, 2
        // >= 2 gives 0.
        if (m_iCurPage > 0)
            _ShowPage(m_iCurPage - 1 >= _PageCount() ? 0 : m_iCurPage - 1);
        break;
    case kHitNext:
        if (_NextPage() != m_iCurPage)
            _ShowPage(_NextPage());
        break;
    case kHitRow:
        _OnRow(iRow);
        break;
    default:
        break;
    }
    return 1;
}

void TCtUiItemListScreen::_OnRow(int iRow)
{
    // The index counts from the top of the page, not of the list; _Entry adds the page offset.
    m_iSelect = iRow;
    _Refresh();
}

void TCtUiItemListScreen::_ShowPage(unsigned uPage)
{
    m_iCurPage = uPage;
    // The selection is cleared before the refresh, which would otherwise pick the same row on the
    // new page.
    _ClearSelection();
    _Refresh();
}

TCtItemSystem* TCtUiItemListScreen::_Items()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetItemSystem() : nullptr;
}

TCtSkillSystem* TCtUiItemListScreen::_Skills()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetSkillSystem() : nullptr;
}

TIsItemList* TCtUiItemListScreen::_Inventory()
{
    TCtItemSystem* pItems = _Items();
    return pItems ? &pItems->GetInventory() : nullptr;
}

TPrPlayer* TCtUiItemListScreen::_Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

GUtString TCtUiItemListScreen::_Decimal(int i)
{
    GUtString s;
    GUtInteger(i).ToString(s);
    return s;
}

// Creates the parts only. The list, money and page number are filled by the first Visible(TRUE) or
// ResetList, even if bVisible is TRUE here.
TCtUiNpcRepair::TCtUiNpcRepair(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiItemListScreen(iX, iY, 314, 222, "uirpbg90", bVisible, pParent)
{
    _BuildBackground("ui_repairnpc");
    _BuildDurability(1);
    _Text(144, 176, 96, 13, GameString(321, "所持金"), 1);
    _Text(124, 96, 142, 13, GameString(538, "所需金額"), 1);
    // Eight rows 18 pixels apart, at y = 40 to 166. The number built must stay kRows, because
    // _Refresh pages by kRows and _Entry by the size of m_Rows.
    _BuildRows(kRows, 15, 40, 18, 135, 13, 1);
    m_pCostText = _Text(186, 96, 142, 13, GameString(538, "所需金額"), 2);
    m_pMoneyText = _Text(230, 176, 72, 13, GUtString(""), 7, GUiText::ALIGN_RIGHT);
    m_pPageText = _Text(48, 192, 64, 12, GUtString(""), 2);
    const Frames three = {{0, 1, 1, 2}};
    const Frames one = {{0, 0, 0, 0}};
    _BuildKeys(206, 2, three, one, three);
    LayerSort();
}

void TCtUiNpcRepair::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtUiItemListScreen::Visible(bVisible, bRecursive);
    // The base call can show the OK key along with the other parts, so the reset has to follow it:
    // it clears the selection and hides OK again.
    if (bVisible)
        ResetList();
}

void TCtUiNpcRepair::ResetList()
{
    _ShowPage(0);
}

void TCtUiNpcRepair::_BuildRepairList()
{
    // Rebuilt from the current inventory, so pointers from _Entry do not outlive this call.
    // Without an inventory the list stays empty.
    m_ItemList.clear();
    TIsItemList* pInventory = _Inventory();
    if (!pInventory)
        return;
    for (const TIsItemRecord& r : *pInventory)
    {
        TIsItemRecordEx ex(r);
        const TIsItemTableEntry* pRow = ex.GetItemData();
        if (!pRow)
            continue;
        const int iCategory = GetPartCategory(pRow->m_iPart);
        if (iCategory != 1 && iCategory != 2 && iCategory != 5)
            continue;
        if (pRow->HasEnduring() && r.m_iEnduring < pRow->m_iMaxEnduring)
            m_ItemList.push_back(r);
    }
}

void TCtUiNpcRepair::_Refresh()
{
    // Everything that depends on the selection is reset first, so that a refresh with no
    // selection, an empty row or the early return leaves no old cost and no OK key.
    _ShowDurability(nullptr);
    m_pCostText->Text(GUtString(""));
    m_pOKTouch->Visible(FALSE, TRUE);
    _ClearRows();
    BOOL bCanPay = FALSE;
    GUtString sCost;
    _BuildRepairList();
    TPrPlayer* pMe = _Me();
    if (!m_ItemList.empty())
    {
        // Without a local player the refresh ends at the selected row.
        bool bStopped = false;
        // The callback runs at most once, for the selected row, and stores the repair ID that
        // _OnOK sends. OK needs both a cost row and enough of attribute 7, the amount also shown
        // as money: 500 against a cost of 500 is enough, 499 is not.
        _FillRows(m_iCurPage * kRows,
                  [&](const TIsItemRecord& r)
                  {
                      TIsItemRecordEx ex(r);
                      const TIsItemTableEntry* pRow = ex.GetItemData();
                      _ShowDurability(&r);
                      uint32_t uID = 0;
                      GetItemRepairRowId(pRow, &uID);
                      m_iRepairID = (int)uID;
                      TSsRepairTable* pTable = GetRepairTable();
                      const TSsRepairTableEntry* pCost = pTable && uID != 0 ? pTable->Find((int)uID) : nullptr;
                      if (pCost)
                      {
                          sCost = sCost + _Decimal(pCost->GetCost());
                          if (pMe)
                              bCanPay = pMe->GetAttr(7) >= pCost->GetCost();
                      }
                      bStopped = !pMe;
                      return bStopped ? FALSE : TRUE;
                  });
        if (bStopped)
            return;
        m_pCostText->Text(sCost);
    }
    // Rounds up: 8 entries give (8 + 7) / 8 = 1 page, 9 give 2, none give 0. It has to follow
    // _BuildRepairList, and the page keys read the result.
    m_iPageCount = (unsigned)(m_ItemList.size() + kRows - 1) / kRows;
    if (pMe)
        m_pMoneyText->Text(_Decimal(pMe->GetAttr(7)));
    GUtString sPage;
    sPage.Printf("%d/%d", m_iPageCount == 0 ? 0 : (int)m_iCurPage + 1, (int)m_iPageCount);
    m_pPageText->Text(sPage);
    m_pPageText->Visible(TRUE, TRUE);
    if (bCanPay && m_iSelect >= 0)
        m_pOKTouch->Visible(TRUE, TRUE);
}

void TCtUiNpcRepair::_OnOK()
{
    // The entry is fetched before hiding, and m_iRepairID belongs to it because both come from the
    // last refresh. If the entry or the skill system is missing, nothing is sent and the screen
    // just hides.
    const TIsItemRecord* pEntry = !m_ItemList.empty() && m_iSelect >= 0 ? _Entry(m_iSelect) : nullptr;
    TCtSkillSystem* pSkills = _Skills();
    if (pEntry && pSkills)
        pSkills->AskNpcRepairItem(m_iRepairID, pEntry->m_iUniqueID);
    Visible(FALSE, TRUE);
}
