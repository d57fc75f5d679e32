#pragma once
// The rules an item page and the treasure box share when an icon is dropped on their grid: where it may go,
// what the drop does, and how many of a stack split off. The screens only say which list and which system.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"

#include <algorithm>

namespace TCtUiItemDrop
{
// Answers of the place test.
enum Place
{
    kBlocked = -1,
    kFree = 0,
    kOntoStack = 1,
    kOwnPlace = 2,
};

inline const TIsItemRecord* FindRecord(const TIsItemList& list, int iUniqueID)
{
    auto it = list.Find(iUniqueID);
    return it == list.end() ? nullptr : &*it;
}
inline const TIsItemRecord* FindRecord(const TIsItemMap& map, int iUniqueID)
{
    auto it = map.Find(iUniqueID);
    return it == map.end() ? nullptr : &it->second;
}

// Where an item of the row, dragged as item iItemID (0 for none), may go at a cell of a page of the kind's
// grid: onto its own place, free, onto a stack of the same stackable item (copied to rFound), or blocked. A
// page whose items lack rows or overlap takes nothing until the server's list is sound again.
template <class Items>
int TestPlace(const Items& items, int iKind, int iColumns, int iRows, int iColumn, int iRow, int iPage,
              const TIsItemTableEntry* pRow, TIsItemRecord& rFound, int iItemID)
{
    if (!pRow)
        return kBlocked;
    const TIsItemRecord* pSelf = iItemID != 0 ? FindRecord(items, iItemID) : nullptr;
    if (pSelf && pSelf->m_iColumn == iColumn && pSelf->m_iRow == iRow && pSelf->m_iPage == iPage)
        return kOwnPlace;
    TIsGridArray grid(iColumns, iRows);
    if (grid.SetItemBlocks(items, iKind, iPage, iItemID) != 0)
        return kBlocked;
    if (!grid.IsBlocked(iColumn, iRow, pRow->m_iWidth, pRow->m_iHeight))
        return kFree;
    TIsItemRecord there;
    if (items.FindItemAt(iColumn, iRow, iPage, there) == 0 && there.m_iItemNo == pRow->m_iEntryID &&
        pRow->m_iMaxStacks != 1)
    {
        rFound = there;
        return kOntoStack;
    }
    return kBlocked;
}

// What dropping the record at a place does, given the place test's answer and the stack found there.
struct Step
{
    enum Kind
    {
        kNothing,
        kSplit,    // a stack of two or more: iCount of it split off (the shift key asks how many, up to it)
        kSplitOne, // one stackable item: split off onto the place
        kWhole,    // the item moves or changes owner whole
    } eKind;
    int iCount;
};

inline Step Decide(const TIsItemRecord& dropped, const TIsItemTableEntry& row, int iPlace,
                   const TIsItemRecord& found)
{
    if (iPlace == kOwnPlace || iPlace == kBlocked)
        return {Step::kNothing, 0};
    if (dropped.m_iCount >= 2)
    {
        int n = dropped.m_iCount;
        if (iPlace == kOntoStack && dropped.m_iCount + found.m_iCount > row.m_iMaxStacks)
            n = row.m_iMaxStacks - found.m_iCount;
        return n < 1 ? Step{Step::kNothing, 0} : Step{Step::kSplit, n};
    }
    if (row.m_iMaxStacks > 1)
    {
        if (iPlace == kOntoStack && found.m_iCount == row.m_iMaxStacks)
            return {Step::kNothing, 0};
        return {Step::kSplitOne, 1};
    }
    return {Step::kWhole, 1};
}

// How many of iWanted split off the record onto its aimed place: no more than it holds, no more than the
// stack met there has room for; 0 or less when nothing may go.
inline int SplitCount(const TIsItemRecord& record, int iWanted, const TIsItemTableEntry& row, int iPlace,
                      const TIsItemRecord& found)
{
    if (iPlace == kBlocked)
        return 0;
    const int iExisting = iPlace == kOntoStack ? found.m_iCount : 0;
    int n = std::min(iWanted, record.m_iCount);
    if (n + iExisting > row.m_iMaxStacks)
        n = row.m_iMaxStacks - iExisting;
    return n;
}
} // namespace TCtUiItemDrop
