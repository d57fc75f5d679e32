/*
 * Fills an entry's texts from cells 1 onward, past the id column.
 */
#include "Brookfen/Event/TEventContentTable.h"

#include "Brookfen/Data/TCtTableCell.h"

void TEventContentTableEntry::_UpdateByString(const GUtString** ppCells)
{
    for (int i = 0; i < TEXT_COUNT; ++i)
        m_saText[i] = TCtCellText(ppCells, i + 1);
}
