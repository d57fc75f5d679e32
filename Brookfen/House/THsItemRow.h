#pragma once
// The item-table columns a house item reads, named once here: its house kind (0 to 3), house points,
// placement limit, bound flag and script module.
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/Utility/GUtString.h"

enum
{
    kHsItemKinds = 4,
    kHsSpecialFurniturePart = 250,
};

inline int HsRowKind(const TIsItemTableEntry& row)
{
    return row.m_iHsSpFunction;
}
inline int HsRowPoints(const TIsItemTableEntry& row)
{
    return row.m_iHsLockNum;
}
inline int HsRowPlaceLimit(const TIsItemTableEntry& row)
{
    return row.m_iHsLocation;
}
// 1: the model gets a box bound of the item's cells.
inline int HsRowBoundFlag(const TIsItemTableEntry& row)
{
    return row.m_baHsFlag[1];
}
inline GUtString HsRowScript(const TIsItemTableEntry& row)
{
    return row.m_sText5;
}
inline int HsRowSkill(const TIsItemTableEntry& row)
{
    return row.m_iUseAttackSkill;
}
inline bool HsRowIsSpecialFurniture(const TIsItemTableEntry& row)
{
    return row.m_iPart == kHsSpecialFurniturePart && row.m_iUseAttackSkill != 0;
}
class MSnNodeEx;
class TCtItem;
// The model's own node or one of its parts.
bool HsModelHasNode(const TCtItem* pModel, int iNodeID);
// Into its space's object list when it stands in a space (a node without one stays out).
void HsPutToSpace(MSnNodeEx* pNode);
// The row of an item number, or null.
const TIsItemTableEntry* HsFindItemRow(int iItemNo);
