/*
 * Builds creature sound rows from table cells and looks sounds up by index, with the table
 * supplying the blank entries.
 */
#include "Brookfen/Creature/TCtCreatureSoundTable.h"

#include "Brookfen/Data/TCtTableCell.h"
#include "KLib/Utility/GUtLog.h"

void TCtCreatureSoundTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Cell 0 is the id, so sound 0 comes from cell 1 and sound 9 from cell 10.
    for (int i = 0; i < SOUND_NUM; ++i)
        m_iaSound[i] = TCtCellInt(ppCells, 1 + i);
}

int TCtCreatureSoundTableEntry::GetSound(int iIdx) const
{
    // A bad index is logged and plays nothing rather than stopping the client.
    if (iIdx < 0 || iIdx >= SOUND_NUM)
    {
        debug_out.DisplayMsg(
            1, "ERROR",
            "TCtCreatureSoundTableEntry::GetSound() creature %d index %d refused, check failed: "
            "iIdx >= 0 && iIdx < 10",
            m_iEntryID, iIdx);
        return 0;
    }
    return m_iaSound[iIdx];
}

TCtCreatureSoundTable::TCtCreatureSoundTable() : GUtTableLoader(FALSE)
{
    // One id and ten sounds make 11 cells, as many as _UpdateByString needs.
    SetCellCount(1 + TCtCreatureSoundTableEntry::SOUND_NUM);
}

GUtTableEntry* TCtCreatureSoundTable::CreateEntry()
{
    return new TCtCreatureSoundTableEntry;
}
