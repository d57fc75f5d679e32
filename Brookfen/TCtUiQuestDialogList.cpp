/*
 * Admits entries to the quest list in call order, checking state before quest id.
 */
#include "Brookfen/TCtUiQuestDialogList.h"

#include "KLib/Utility/GUtLog.h"

bool TCtUiQuestDialogList::AddEntry(const TCtQuestListEntry& entry)
{
    if (entry.m_iState < 0 || entry.m_iState > 3)
    {
        debug_out.DisplayMsg(0, "TCtUiQuestDialogList::AddEntry", "quest %d: state %d is no list state",
                             entry.m_iQuestID, entry.m_iState);
        return false;
    }
    // The first entry wins: the same quest with a new state is refused until ClearEntries runs.
    for (const TCtQuestListEntry& e : m_vEntries)
        if (e.m_iQuestID == entry.m_iQuestID)
            return false;
    m_vEntries.push_back(entry);
    return true;
}
