#pragma once
// Item counts the life-skill code needs of the own player's items.
#include "Brookfen/TIsItemRecord.h"

class TIsItemTableEntry;

// The item level of a row.
int TCtItemLevelOf(const TIsItemTableEntry& row);

// The sum of the stack counts of the records with that item number (as TCtItemSystem::GetItemCount), only of records whose item-table row (through the lookup) has at least the level. Records carry
// no lock state yet, so every record counts as usable.
template <class RowLookup>
int TCtCountUsableItems(const TIsItemList& list, int iItemNo, int iMinLevel, RowLookup row)
{
    int iCount = 0;
    for (const TIsItemRecord& record : list)
    {
        if (record.m_iItemNo != iItemNo)
            continue;
        const TIsItemTableEntry* pRow = row(iItemNo);
        if (pRow && TCtItemLevelOf(*pRow) >= iMinLevel)
            iCount += record.m_iCount;
    }
    return iCount;
}
