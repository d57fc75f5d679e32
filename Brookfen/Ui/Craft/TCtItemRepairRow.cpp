/*
 * Turns an item's part and level into a repair-table row id by plain arithmetic, with 0 standing
 * for no row.
 */
#include "Brookfen/Ui/Craft/TCtItemRepairRow.h"

#include "Brookfen/Item/TIsItemTable.h"

namespace
{
// Levels 5 and 6 have a row of their own for some part codes: 0, 2-5, 52-66 and 71.
uint32_t ByPart(int iPart, uint32_t uFirst, uint32_t uRange, uint32_t uLast)
{
    if (iPart == 0)
        return uFirst;
    if (iPart >= 2 && iPart <= 5)
        return uFirst + 1 + (iPart - 2);
    // Level 5 passes 3108 here, so part 52 gives 3108 and part 66 gives 3122, just below the 3123
    // of part 71.
    if (iPart >= 52 && iPart <= 66)
        return uRange + (iPart - 52);
    if (iPart == 71)
        return uLast;
    return 0;
}
} // namespace

void GetItemRepairRowId(const TIsItemTableEntry* pRow, uint32_t* pOutId)
{
    if (!pOutId)
        return;
    *pOutId = 0;
    if (!pRow)
        return;
    const int iCategory = GetPartCategory(pRow->m_iPart);
    if (iCategory != 1 && iCategory != 2 && iCategory != 5)
        return;
    const int iLevel = pRow->m_iItemLV;
    // These levels share one row for all accepted parts: level 1 gives 3094, level 4 gives 3097.
    if (iLevel >= 1 && iLevel <= 4)
        *pOutId = 3093 + iLevel;
    else if (iLevel == 5)
        *pOutId = ByPart(pRow->m_iPart, 3098, 3108, 3123);
    else if (iLevel == 6)
        *pOutId = ByPart(pRow->m_iPart, 3103, 3124, 3139);
}
