// What an item page does when an icon is dragged out of it, dropped on it or double-clicked in it. The page
// changes no list itself: it asks the item or player system, and the server's answer refreshes the windows.
#include "Brookfen/Ui/Item/TCtUiItem.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Character/TCtUiEquipment.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDropRules.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>

namespace
{
enum
{
    // An item with this part is used on a double-click, if its row gives it a use. OnLDBClick
    // tests for it before the wearable parts, which end at 199.
    kUsablePart = 255,
};

// Equipment of these categories can be neither worn nor taken off while IsLimitOver() is 1.
// OnLDBClick and _DropFromEquipment both ask here, so the two directions stay in step.
bool IsLimitedCategory(int iPart)
{
    const int c = GetPartCategory(iPart);
    return c == 3 || c == 4 || c == 6;
}
} // namespace

// Finds the item system's own list for a locus. The owner id matters for containers alone, since
// the other lists are not looked up by owner. The result is null without an item system or for a
// locus not handled here, so callers must test it.
TIsItemList* TCtUiPage::_ListOf(int iLocus, int iOwnerID) const
{
    TCtUiItem* pController = _Controller();
    TCtItemSystem* pItems = pController ? pController->_ItemSystem() : nullptr;
    if (!pItems)
        return nullptr;
    switch (iLocus)
    {
    case TCtUiItem::kBackpack:
        return &pItems->GetInventory();
    case TCtUiItem::kContainer:
        return &pItems->GetContainerItems(iOwnerID);
    case TCtUiItem::kBank:
        return &pItems->GetBank();
    case TCtUiItem::kAccountBank:
        return &pItems->GetAccountBank();
    default:
        return nullptr;
    }
}

void TCtUiPage::_NotifyLocus(int iLocus, int iOwnerID)
{
    TCtUiItem* pController = _Controller();
    if (!pController)
        return;
    if (iLocus == TCtUiItem::kMallStorage)
    {
        // Mall items are shown by the treasure box and not by an inventory page, so that screen is
        // set busy in place of the controller's notice.
        if (auto* pBox = dynamic_cast<TCtUiTreasureBox*>(pController->_Screen(TCtUiItem::kTreasureBoxScreen)))
            pBox->SetBusy(1);
        return;
    }
    pController->NotifyChanged(iLocus, iOwnerID, 1);
}

// Puts the question to the item system and not to m_Grid, because a drop on a tab asks about pages
// other than the one on display.
bool TCtUiPage::CanPlaceInLocus(int iItemNo, int iX, int iY, int iPage)
{
    TCtUiItem* pController = _Controller();
    TCtItemSystem* pItems = pController ? pController->_ItemSystem() : nullptr;
    if (!pItems)
        return false;
    switch (m_iLocus)
    {
    case TCtUiItem::kBackpack:
        return pItems->CanPlaceItem(iItemNo, iX, iY, iPage) != 0;
    case TCtUiItem::kContainer:
        return pItems->CanPlaceContainerItem(m_iOwnerID, iItemNo, iX, iY, iPage) != 0;
    case TCtUiItem::kBank:
        return pItems->CanPlaceBankItem(iItemNo, iX, iY, iPage) != 0;
    case TCtUiItem::kAccountBank:
        return pItems->CanPlaceAccountBankItem(iItemNo, iX, iY, iPage) != 0;
    default:
        return false;
    }
}

int TCtUiPage::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    if (!CanOperate() || !m_pItemList)
        return 0;
    auto it = _SlotOfView(pView);
    if (it == m_Slots.end())
        return 0;
    TIsItemRecord record;
    if (m_pItemList->FindItem(it->iItemID, record) != 0)
        return 0;
    // An inventory drag carries unique id, item number, count and location, in this order. Drags
    // from the equipment window use the third value differently, see _DropFromEquipment.
    info.m_aiUser[0] = record.m_iUniqueID;
    info.m_aiUser[1] = record.m_iItemNo;
    info.m_aiUser[2] = record.m_iCount;
    info.m_aiUser[3] = record.m_iLocation;
    // The item may be dropped onto the cells it covers itself.
    for (int& cell : m_Grid)
        if (cell == record.m_iUniqueID)
            cell = -1;
    return 1;
}

void TCtUiPage::OnDragAccept(GUiDragInfo& info)
{
    if (info.m_pView)
        info.m_pView->Visible(FALSE, TRUE);
}

// Undoes the cell clearing of OnDragBegin. The record is looked up again by its id, so the cells
// are marked where the item lies now; if it has left the list, nothing is marked.
void TCtUiPage::OnDragReject(GUiDragInfo& info)
{
    if (!m_pItemList)
        return;
    TIsItemRecord record;
    if (m_pItemList->FindItem(info.m_aiUser[0], record) != 0)
        return;
    const TIsItemTableEntry* pRow = _Row(record.m_iItemNo);
    if (!pRow)
        return;
    // The record may have changed since the drag began: cells off the grid are skipped.
    _SetCells(record.m_iColumn, record.m_iRow, pRow->m_iWidth, pRow->m_iHeight, record.m_iUniqueID);
}

// Runs the shared place test on this page's list. rFound is filled only when the answer is
// kOntoStack, so read it only then.
int TCtUiPage::CheckDropPlace(int iX, int iY, int iPage, const TIsItemTableEntry* pRow, TIsItemRecord& rFound,
                              int iItemID)
{
    if (!m_pItemList)
        return TCtUiItemDrop::kBlocked;
    return TCtUiItemDrop::TestPlace(*m_pItemList, m_iLocus, TIsItemSystem::kPageColumns, TIsItemSystem::kPageRows, iX,
                                    iY, iPage, pRow, rFound, iItemID);
}

// The record mixes two places: column, row and page are the target on this page, while location
// and owner still name the source. The request takes its target locus and owner from the page's
// members, and the source is notified from the record.
void TCtUiPage::SplitItem(const TIsItemRecord& record, int iCount)
{
    if (record.m_iUniqueID == 0 || iCount == 0)
        return;
    const TIsItemTableEntry* pRow = _Row(record.m_iItemNo);
    TIsItemRecord found;
    // The place is tested again because the number dialog may answer well after the drop, when the
    // list can have changed.
    const int h = CheckDropPlace(record.m_iColumn, record.m_iRow, record.m_iPage, pRow, found, record.m_iUniqueID);
    // Caps the amount at what fits. With a limit of 20, a stack of 15 at the target and 10 wanted,
    // 10 + 15 exceeds 20, so 5 split off. A full stack gives 0 and ends the call.
    const int n = pRow ? TCtUiItemDrop::SplitCount(record, iCount, *pRow, h, found) : 0;
    if (n <= 0)
        return;
    TCtUiItem* pController = _Controller();
    TCtItemSystem* pItems = pController ? pController->_ItemSystem() : nullptr;
    if (!pItems)
        return;
    pItems->SplitItem(record.m_iUniqueID, m_iOwnerID, m_iLocus, n, record.m_iColumn, record.m_iRow, record.m_iPage);
    OnItemsChanged(1);
    pController->NotifyChanged(record.m_iLocation, record.m_iOwnerOID, 1);
}

// Answer of the number dialog opened by OnDragReceive, which stored m_PendingRecord beforehand. A
// count of 0 sends nothing.
void TCtUiPage::OnNumOK(int iCount, GUiDragInfo*)
{
    if (iCount > 0)
        SplitItem(m_PendingRecord, iCount);
}

// Handles a drop from the equipment window, which the backpack alone accepts. Each path returns 0,
// even after the request has been sent, so the caller is not told that the item was taken.
int TCtUiPage::_DropFromEquipment(const GUiDragInfo& info)
{
    const TIsItemTableEntry* pRow = _Row(info.m_aiUser[1]);
    if (!pRow || m_iLocus != TCtUiItem::kBackpack)
        return 0;
    // Aims from a point 14 in from the icon's position on both axes, so an icon let go slightly
    // above or left of a cell still selects that cell.
    const GUiPoint cell =
        PointToCell(info.m_pView ? info.m_pView->GPosition() + GUiPoint(14, 14) : GUiPoint(0, 0));
    if (!IsAreaFree(cell.X(), cell.Y(), pRow->m_iWidth, pRow->m_iHeight))
    {
        _Message(382, "Backpack have not enough space", 0);
        return 0;
    }
    TCtUiItem* pController = _Controller();
    TPrPlayer* pMe = _Me();
    if (IsLimitedCategory(pRow->m_iPart) && pMe && pMe->IsLimitOver() == 1)
    {
        _Message(1668, "Can't take off equipment when you limitover", 3);
        // No take-off request goes out on this path, so the wait flag of the equipment window is
        // cleared here.
        if (auto* pFashion = pController ? dynamic_cast<TCtUiFashion*>(pController->_Screen(TCtUiItem::kFashionScreen))
                                         : nullptr)
            pFashion->SetWaitReply(0);
        return 0;
    }
    // For equipment drags the third value is the worn part, not a count; robots must keep parts 0
    // and 1.
    if (pMe && pMe->IsRobot() && (info.m_aiUser[2] == 0 || info.m_aiUser[2] == 1))
    {
        _Message(1327, "Robot cannot take off head or body part", 0);
        return 0;
    }
    if (TCtPlayerSystem* pPlayers = pController ? pController->_PlayerSystem() : nullptr)
        pPlayers->TakeOffEquipment(info.m_aiUser[0], cell.Y(), cell.X(), m_iCurrentTab);
    return 0;
}

// Sorts a drop by its source: an own item on a tab, the equipment window, the treasure box or an
// inventory page. The last two read the record afresh, test the aimed cell and let Decide choose
// between nothing, a split and a whole move.
int TCtUiPage::OnDragReceive(GUiView* pView, GUiDragInfo& info)
{
    TCtUiItem* pController = _Controller();
    TCtPlayerSystem* pPlayers = pController ? pController->_PlayerSystem() : nullptr;
    TCtItemSystem* pItems = pController ? pController->_ItemSystem() : nullptr;
    TPrPlayer* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pMe || !pItems || !m_pItemList)
        return 0;
    if (pMe->IsDead())
    {
        _Message(390, "Can't drop or take item when dead.", 0);
        return 0;
    }
    if (!CanOperate())
        return 0;
    const int iItemID = info.m_aiUser[0];
    const int iTab = GetTabIndex(pView);
    // An own item dropped on a tab goes to the first place that fits on that page. The search runs
    // down each column before the next: (0,0), (0,1) and so on, then (1,0).
    if (info.m_pWindow == this && iTab != -1)
    {
        TIsItemRecord record;
        if (m_pItemList->FindItem(iItemID, record) != 0)
            return 0;
        for (int x = 0; x < TIsItemSystem::kPageColumns; ++x)
            for (int y = 0; y < TIsItemSystem::kPageRows; ++y)
                if (CanPlaceInLocus(record.m_iItemNo, x, y, iTab))
                {
                    pItems->MoveItem(record.m_iOwnerOID, iItemID, m_iLocus, x, y, iTab);
                    return 1;
                }
        return 0;
    }
    const TIsItemTableEntry* pDragged = _Row(info.m_aiUser[1]);
    if (!pDragged)
        return 1;
    if (pDragged->IsQuestItem() && m_iLocus != TCtUiItem::kBackpack)
    {
        _Message(545, "任務物品不能離開背包", 3);
        return 0;
    }
    TCtUiBase* pTreasure = pController->_Screen(TCtUiItem::kTreasureBoxScreen);
    const bool bFromTreasure = pTreasure && info.m_pWindow == pTreasure;
    if (!bFromTreasure && !pController->ContainsItem(info.m_pWindow))
    {
        TCtUiBase* pFashion = pController->_Screen(TCtUiItem::kFashionScreen);
        if (pFashion && info.m_pWindow == pFashion)
            return _DropFromEquipment(info);
        return 0;
    }
    TIsItemRecord v;
    if (bFromTreasure)
    {
        // Mall items go neither into containers nor into the bank.
        if (m_iLocus == TCtUiItem::kContainer || m_iLocus == TCtUiItem::kBank)
            return 0;
        if (pItems->GetItemMap().FindItem(iItemID, v) != 0)
            return 0;
    }
    else
    {
        // Finds which page the icon came from, since its locus and owner select the list that
        // holds the record.
        const TCtUiItem::PageEntry* pSource = nullptr;
        for (const TCtUiItem::PageEntry& e : pController->GetPages())
            if (static_cast<GUiWindow*>(e.pPage) == info.m_pWindow)
                pSource = &e;
        TIsItemList* pList = pSource ? _ListOf(pSource->iLocus, pSource->iOwnerID) : nullptr;
        if (!pList)
        {
            if (pSource)
                debug_out.DisplayMsg(1, 1, "TCtUiPage", "OnDragReceive: no list for locus %d", pSource->iLocus);
            return 0;
        }
        if (pList->FindItem(iItemID, v) != 0)
            return 0;
    }
    const GUiPoint cell = PointToCell(info.m_pView ? info.m_pView->GPosition() + GUiPoint(14, 14) : GUiPoint(0, 0));
    const int x = cell.X(), y = cell.Y();
    const TIsItemTableEntry* pRow = _Row(v.m_iItemNo);
    if (!pRow)
        return 0;
    TIsItemRecord found;
    // The dragged id lets the test recognise the item's own place, where a drop changes nothing.
    const int h = CheckDropPlace(x, y, m_iCurrentTab, pRow, found, v.m_iUniqueID);
    // With a limit of 20, dragging 10 onto a stack of 15 gives kSplit with 5, and a single item
    // onto free cells gives kSplitOne. An item with a limit of 1 gives kWhole.
    const TCtUiItemDrop::Step step = TCtUiItemDrop::Decide(v, *pRow, h, found);
    // Only the position is changed in the copy. Location and owner stay those of the source, as
    // SplitItem needs them to notify it.
    TIsItemRecord target = v;
    target.m_iColumn = x;
    target.m_iRow = y;
    target.m_iPage = m_iCurrentTab;
    switch (step.eKind)
    {
    case TCtUiItemDrop::Step::kNothing:
        return 0;
    case TCtUiItemDrop::Step::kSplit:
        // Must be stored before the dialog opens, because OnNumOK has no other record to split.
        m_PendingRecord = target;
        if (GUiSystem::IsKeyDown(kShiftKey))
        {
            if (auto* pNumber = dynamic_cast<TCtUiNumberDialog*>(pController->_Screen(TCtUiItem::kNumberScreen)))
            {
                pNumber->ShowDialog(step.iCount, TRUE, this, &info);
                pNumber->SetRange(0, step.iCount);
            }
        }
        else
            SplitItem(m_PendingRecord, step.iCount);
        // The source keeps its cells; the server's answer updates the windows.
        return 0;
    case TCtUiItemDrop::Step::kSplitOne:
        SplitItem(target, 1);
        return 1;
    case TCtUiItemDrop::Step::kWhole:
        break;
    }
    // v still holds the source location, so this tells a move within one locus from a change to
    // another, which needs ChangeOwner.
    if (v.m_iLocation == m_iLocus)
        pItems->MoveItem(m_iOwnerID, v.m_iUniqueID, m_iLocus, x, y, m_iCurrentTab);
    else
        pItems->ChangeOwner(v.m_iUniqueID, m_iOwnerID, m_iLocus, x, y, m_iCurrentTab);
    OnItemsChanged(1);
    // Goes through _NotifyLocus because the source may be mall storage, which the treasure box
    // shows.
    _NotifyLocus(v.m_iLocation, v.m_iOwnerOID);
    return 1;
}

// Uses or wears a backpack item. It returns 1 once the record is found, even when the action is
// refused with a message.
int TCtUiPage::OnLDBClick(const GUiObject* pChild)
{
    if (m_iLocus != TCtUiItem::kBackpack || !CanOperate() || !m_pItemList)
        return 0;
    auto it = _SlotOfView(pChild);
    if (it == m_Slots.end())
        return 0;
    TIsItemRecord record;
    if (m_pItemList->FindItem(it->iItemID, record) != 0)
        return 0;
    TCtUiItem* pController = _Controller();
    TCtItemSystem* pItems = pController ? pController->_ItemSystem() : nullptr;
    const TIsItemTableEntry* pRow = _Row(record.m_iItemNo);
    if (pRow && pRow->m_iPart == kUsablePart &&
        (pRow->m_iUseAttackSkill > 0 || pRow->m_iUseType == 2 || pRow->GetUseEffectKind() > 0))
    {
        if (pItems)
            pItems->UseItem(record.m_iUniqueID);
        return 1;
    }
    if (pRow && pRow->m_iPart <= 199)
    {
        TPrPlayer* pMe = _Me();
        if (IsLimitedCategory(pRow->m_iPart) && pMe && pMe->IsLimitOver() == 1)
            _Message(1668, "Can't wear equipment when you limitover", 3);
        else if (pController && pController->_Screen(TCtUiItem::kFashionScreen))
            if (TCtPlayerSystem* pPlayers = pController->_PlayerSystem())
                if (pPlayers->WearEquipment(record.m_iUniqueID, record.m_iItemNo, pRow))
                    OnItemsChanged(1);
        return 1;
    }
    // Reached when the row is missing, for parts 200 to 254, and for part 255 without an attack
    // skill, use type 2 or a use effect.
    _Message(802, "The item can't used.", 3);
    return 1;
}
