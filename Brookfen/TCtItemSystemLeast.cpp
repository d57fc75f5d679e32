#include "Brookfen/TCtItemSystemLeast.h"

#include "Brookfen/TIsItemTable.h"

int TCtGetItemCount(const TIsItemList& list, int iItemNo)
{
    int iCount = 0;
    for (const TIsItemRecord& record : list)
        if (record.m_iItemNo == iItemNo)
            iCount += record.m_iCount;
    return iCount;
}

int TCtItemLevelOf(const TIsItemTableEntry& row)
{
    return row.m_iItemLV;
}
