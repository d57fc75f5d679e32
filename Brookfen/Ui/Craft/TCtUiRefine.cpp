/*
 * Lists the inventory items that can still be refined and shows the materials, money and success
 * rate for the picked one. A row click stores the selection together with its refine row; _Refresh
 * then rebuilds the list from the inventory, fills the labels, checks the support slots and
 * decides whether the OK key appears. Accepted drops and slot removals also end in _Refresh, so
 * the rate follows the slots. _OnOK sends the request through the skill system and drops the
 * selection, while the slots keep their items as long as the inventory still covers them.
 */
#include "Brookfen/Ui/Craft/TCtUiRefine.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Ui/Craft/TCtUiRefineSlot.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <algorithm>

namespace
{
// Item number 0 means no item and skips the lookup, so callers test only for a null row.
const TIsItemTableEntry* ItemRow(int iItemNo)
{
    TIsItemTable* pTable = iItemNo != 0 ? GetItemTable() : nullptr;
    return pTable ? pTable->Find(iItemNo) : nullptr;
}
} // namespace

TCtUiRefine::TCtUiRefine(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiItemListScreen(iX, iY, 314, 272, "uirbbg90", bVisible, pParent)
{
    SetDragArea(GUiRect(0, 0, Width(), 20));
    _BuildBackground("uirbbg00");
    _Text(15, 21, 134, 13, GameString(996, "請放入欲精練的物品"), 0);
    _Text(156, 21, 142, 13, GameString(997, "精練後的物品"), 0);
    _Text(156, 58, 142, 13, GameString(998, "精練所需材料"), 0);
    _Text(156, 160, 142, 13, GameString(1656, "精錬補助物品"), 0);
    // Lines are 15 apart, so the fifth starts at 75 + 60 = 135 and ends at 148, above the support
    // heading at 160.
    for (int i = 0; i < kMaterials; ++i)
    {
        m_pMaterialName[i] = _Text(156, 75 + 15 * i, 111, 13, GUtString(""), 0);
        m_pMaterialCount[i] = _Text(273, 75 + 15 * i, 25, 13, GUtString(""), 0);
    }
    _BuildRows(kRows, 15, 38, 15, 135, 16, 0);
    m_pRateText = _Text(156, 227, 142, 13, GUtString(""), 0);
    m_pRefinedText = _Text(156, 38, 142, 13, GUtString(""), 1);
    m_pCostText = _Text(15, 217, 142, 13, GUtString(""), 1);
    m_pMoneyText = _Text(15, 236, 142, 13, GUtString(""), 1);
    const Frames close = {{0, 2, 1, 2}};
    const Frames three = {{0, 1, 1, 2}};
    _BuildKeys(Height() - 16, 1, close, three, three);
    // The slots stand at x 193 and 237. Each puts its views directly on this window, so they must
    // exist before LayerSort.
    for (int i = 0; i < kSlots; ++i)
        m_pSupport[i] = std::make_unique<TCtUiRefineSlot>(193 + 44 * i, 176, GetLayerOffset() + 3, this, *m_pNormalFont);
    LayerSort();
}

TCtUiRefine::~TCtUiRefine()
{
    // This body runs before the base destructors, so the views go while their parent window is
    // still whole. The unique_ptrs later call Release again, which finds null pointers.
    for (auto& p : m_pSupport)
        p->Release();
}

void TCtUiRefine::Visible(BOOL bVisible, BOOL bRecursive)
{
    TCtUiItemListScreen::Visible(bVisible, bRecursive);
    if (bVisible)
        ResetList();
}

void TCtUiRefine::ResetList()
{
    _ShowPage(0);
}

// The selection and its refine row are dropped together: _Refresh reads both, and a leftover row
// would still list materials with nothing selected.
void TCtUiRefine::_ClearSelection()
{
    m_iSelect = -1;
    m_pRefineRow = nullptr;
}

BOOL TCtUiRefine::_BuildRefineList()
{
    TIsItemList* pInventory = _Inventory();
    if (!pInventory)
        return FALSE;
    m_ItemList.clear();
    for (const TIsItemRecord& r : *pInventory)
    {
        TIsItemRecordEx ex(r);
        const TIsItemTableEntry* pRow = ex.GetItemData();
        // The limit depends on the category of the item's part. With a limit of 10, an item at
        // level 9 is listed and one at 10 is not.
        if (pRow && !pRow->IsAvatarItem() && r.m_iRefine < GetRefineMaxLevel(GetPartCategory(pRow->m_iPart)))
            m_ItemList.push_back(r);
    }
    return m_ItemList.empty() ? FALSE : TRUE;
}

const TSsSkillTable7Entry* TCtUiRefine::_MatchRefineRow(const TIsItemRecord& record) const
{
    // A refine level from the server outside the row's rates counts as having no refine row.
    if (record.m_iRefine < 0 || record.m_iRefine >= kRates)
        return nullptr;
    // Mode 0 and the other modes search with different functions, so the mode must be set before a
    // row is picked; changing it later leaves m_pRefineRow from the earlier search.
    if (m_iRefineMode == 0)
        return TSsSkillSystem::FindRefineRow(record);
    return TSsSkillSystem::FindRefineRow2(record);
}

void TCtUiRefine::_EmptyFlagged(int iFlag)
{
    for (auto& p : m_pSupport)
        if ((iFlag == 1 ? p->GetSupportFlag1() : p->GetSupportFlag2()) != 0)
            p->Clear();
}

// Empties slots the inventory can no longer back, then rewrites the counts. Each slot needs one
// piece of its item, so n counts the slots from j on with the same number. If two slots shared an
// item held once, n would be 2 and the later slot would be emptied.
void TCtUiRefine::_CheckSupportItems()
{
    static const TIsItemList kNoItems;
    const TIsItemList* pInventory = _Inventory();
    const TIsItemList& items = pInventory ? *pInventory : kNoItems;
    for (int j = 0; j < kSlots; ++j)
    {
        const int iItemNo = m_pSupport[j]->GetItemNo();
        if (iItemNo == 0)
        {
            m_pSupport[j]->Clear();
            continue;
        }
        int n = 1, iLast = j;
        for (int k = j + 1; k < kSlots; ++k)
            if (m_pSupport[k]->GetItemNo() == iItemNo)
            {
                ++n;
                iLast = k;
            }
        if (TCtItemSystem::GetItemCount(items, iItemNo) < n)
            m_pSupport[iLast]->Clear();
    }
    for (auto& p : m_pSupport)
        p->UpdateCount(items);
}

unsigned TCtUiRefine::_PageCount() const
{
    // Rounds up: 10 items give 19 / 10 = 1 page, 11 give 2, and an empty list gives 0.
    return (unsigned)(m_ItemList.size() + kRows - 1) / kRows;
}

void TCtUiRefine::_Refresh()
{
    for (int i = 0; i < kMaterials; ++i)
    {
        m_pMaterialName[i]->Text(GUtString(""));
        m_pMaterialCount[i]->Text(GUtString(""));
    }
    _ClearRows();
    m_pRateText->Text(GUtString(""));
    m_pCostText->Text(GUtString(""));
    m_pRefinedText->Text(GUtString(""));
    // The labels are blanked and OK is hidden before the first early return, so no exit leaves an
    // earlier item's materials or an active OK key behind.
    m_pOKTouch->Visible(FALSE, TRUE);
    if (!_BuildRefineList())
        return;
    static const TIsItemList kNoItems;
    const TIsItemList* pInventory = _Inventory();
    const TIsItemList& items = pInventory ? *pInventory : kNoItems;
    BOOL bCanRefine = FALSE;
    if (m_pRefineRow)
    {
        bCanRefine = TRUE;
        int iLine = 0;
        for (int i = 0; i < TSsSkillTable7Entry::INPUTS; ++i)
        {
            const int iItemNo = m_pRefineRow->m_iInputItemNo[i];
            const int iAmount = m_pRefineRow->m_iInputItemAmount[i];
            const TIsItemTableEntry* pRow = iAmount != 0 ? ItemRow(iItemNo) : nullptr;
            if (!pRow)
                continue;
            const bool bShort = TCtItemSystem::GetItemCount(items, iItemNo) < iAmount;
            if (bShort)
                bCanRefine = FALSE;
            m_pMaterialName[iLine]->Font(bShort ? *m_pSelectFont : *m_pNormalFont);
            m_pMaterialName[iLine]->Text(pRow->m_sName);
            m_pMaterialCount[iLine]->Text(_Decimal(iAmount));
            ++iLine;
        }
    }
    TPrPlayer* pMe = _Me();
    if (!pMe)
        return;
    // Must come before the rate is summed, or an item that has left the inventory would still add
    // its bonus.
    _CheckSupportItems();
    const int iMoney = pMe->GetAttr(7);
    m_pMoneyText->Text(GameString(321, "所持金：") + " " + _Decimal(iMoney));
    _FillRows(m_iCurPage * kRows,
              [&](const TIsItemRecord& r)
              {
                  TIsItemRecordEx ex(r);
                  const TIsItemTableEntry* pRow = ex.GetItemData();
                  // Names the result one level up: an item at level 3 is shown with "+4".
                  if (pRow)
                      m_pRefinedText->Text(pRow->m_sName + "+" + _Decimal(r.m_iRefine + 1));
                  if (!m_pRefineRow || r.m_iRefine < 0 || r.m_iRefine >= kRates)
                      return TRUE;
                  float fRate = TSsSkillSystem::AdjustRateByJob(pMe, m_pRefineRow->m_fProbability[r.m_iRefine]);
                  // Support items of flag 1 and 2 count only from refine level 4 on, and not at a full rate.
                  if (r.m_iRefine < 4)
                  {
                      // Emptying flagged slots before the loop keeps their bonus out of the sum; a
                      // slot with neither flag stays and still counts.
                      _EmptyFlagged(1);
                      _EmptyFlagged(2);
                  }
                  for (auto& p : m_pSupport)
                  {
                      if (fRate == 1.0f)
                      {
                          _EmptyFlagged(1);
                          _EmptyFlagged(2);
                          p->Clear();
                      }
                      // The sum is capped at 1. A rate of 0.35 with bonuses 0.10 and 0.70 goes to
                      // 0.45 and then to 1.0, not 1.15. A slot just cleared adds 0.
                      fRate = std::min(fRate + p->GetRateBonus(), 1.0f);
                  }
                  m_pRateText->Text(GameString(999, "成功率") + _Decimal(TCtUiNumbers::Percent(fRate)));
                  // Too little money changes only the font of the cost; bCanRefine depends on the
                  // refine row and the materials.
                  m_pCostText->Font(iMoney < m_pRefineRow->m_iInputMoney ? *m_pSelectFont : *m_pNormalFont);
                  m_pCostText->Text(GameString(1000, "所需金錢: ") + _Decimal(m_pRefineRow->m_iInputMoney));
                  return TRUE;
              });
    if (bCanRefine && m_iSelect >= 0)
        m_pOKTouch->Visible(TRUE, TRUE);
}

void TCtUiRefine::_OnOK()
{
    const TIsItemRecord* pEntry = m_iSelect >= 0 && !m_ItemList.empty() ? _Entry(m_iSelect) : nullptr;
    if (!pEntry)
        return;
    // An empty slot sends item number 0.
    if (TCtSkillSystem* pSkills = _Skills())
        pSkills->AskRefineItem(pEntry->m_iUniqueID, m_iRefineMode, m_pSupport[0]->GetItemNo(),
                               m_pSupport[1]->GetItemNo(), 0);
    // With no selection _Refresh leaves OK hidden, so another request needs a new row click.
    _ClearSelection();
    _Refresh();
}

void TCtUiRefine::_OnRow(int iRow)
{
    if (const TIsItemRecord* pEntry = _Entry(iRow))
    {
        m_iSelect = iRow;
        // Set before _Refresh, which takes the materials and rate from it. An item without a
        // refine row can still be selected, but OK stays hidden.
        m_pRefineRow = _MatchRefineRow(*pEntry);
        _Refresh();
    }
}

int TCtUiRefine::_SlotOfIcon(const GUiView* pView) const
{
    // The null test matters because a released slot has a null icon view, which a null pView would
    // otherwise match.
    for (int i = 0; i < kSlots; ++i)
        if (pView && pView == m_pSupport[i]->GetIconView())
            return i;
    return -1;
}

int TCtUiRefine::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    const int i = _SlotOfIcon(pView);
    if (i < 0)
        return 0;
    // The order is first value, item number, count; OnDragReceive reads the same three places.
    m_pSupport[i]->GetItem(&info.m_aiUser[0], &info.m_aiUser[1], &info.m_aiUser[2]);
    return 1;
}

int TCtUiRefine::OnDragReceive(GUiView* pView, GUiDragInfo& info)
{
    // The item always goes back to its place; a slot only refers to it.
    if (info.m_pWindow == this)
        return 0;
    // Only a drag from a backpack page of the item screen may fill a slot.
    auto* pItems = m_pUISystem ? dynamic_cast<TCtUiItem*>(m_pUISystem->Get(kItemScreen)) : nullptr;
    if (!pItems || !pItems->IsBackpackPage(dynamic_cast<const TCtUiBase*>(info.m_pWindow)))
        return 0;
    const int iItemNo = info.m_aiUser[1];
    const TIsItemTableEntry* pRow = ItemRow(iItemNo);
    if (!pRow)
        return 0;
    // The scan includes the target slot, so an item with flag 1 cannot replace another with flag 1
    // by being dropped on it; the old one has to be removed first. The same holds for flag 2 and
    // for an equal item number.
    bool bHeldFlag1 = false, bHeldFlag2 = false, bHeldSame = false;
    for (auto& p : m_pSupport)
    {
        bHeldFlag1 = bHeldFlag1 || p->GetSupportFlag1() != 0;
        bHeldFlag2 = bHeldFlag2 || p->GetSupportFlag2() != 0;
        bHeldSame = bHeldSame || (p->GetItemNo() != 0 && p->GetItemNo() == iItemNo);
    }
    if ((pRow->m_bRefineFlag1 && bHeldFlag1) || (pRow->m_bRefineFlag2 && bHeldFlag2) || bHeldSame)
        return 0;
    // An item with neither flag and no rate value has no effect on refining and is refused.
    if (!pRow->m_bRefineFlag1 && !pRow->m_bRefineFlag2 && pRow->m_fRefineValue == 0.0f)
        return 0;
    const int i = _SlotOfIcon(pView);
    if (i < 0)
        return 0;
    m_pSupport[i]->SetItem(info.m_aiUser[0], iItemNo, info.m_aiUser[2]);
    _Refresh();
    return 0;
}

// Dragging a slot's icon to a place that rejects it is how the player empties that slot.
void TCtUiRefine::OnDragReject(GUiDragInfo& info)
{
    const int i = _SlotOfIcon(info.m_pView);
    if (i < 0)
        return;
    m_pSupport[i]->Clear();
    _Refresh();
}
