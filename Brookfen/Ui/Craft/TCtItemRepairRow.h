#pragma once
// The NPC repair screen's row lookup: which row of its repair table an item of the item table uses.
#include <cstdint>

class TIsItemTableEntry;

// Writes the row id for the item-table row (0 for none, a null row included). Only parts of categories
// 1, 2 and 5 have rows; the item's level (1-6) chooses among them.
void GetItemRepairRowId(const TIsItemTableEntry* pRow, uint32_t* pOutId);
