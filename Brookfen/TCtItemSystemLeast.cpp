/*
 * Reads an item row's level here so the counting template needs no row definition.
 */
#include "Brookfen/TCtItemSystemLeast.h"

#include "Brookfen/TIsItemTable.h"

int TCtItemLevelOf(const TIsItemTableEntry& row)
{
    return row.m_iItemLV;
}
