/*
 * Keeps the quest entries in a map ordered by quest id; adding or removing an entry marks the log
 * dirty, while looking one up does not.
 */
#include "Brookfen/TCtUiQuestLog.h"

TCtQuestLogEntry* TCtUiQuestLog::FindQuestEntry(int iQuestID)
{
    auto it = m_mapEntries.find(iQuestID);
    return it == m_mapEntries.end() ? nullptr : it->second.get();
}

TCtQuestLogEntry* TCtUiQuestLog::AddQuestEntry(int iQuestID)
{
    // Indexing the map inserts a null pointer for a new id, so null here means the quest had no
    // entry.
    std::unique_ptr<TCtQuestLogEntry>& p = m_mapEntries[iQuestID];
    if (!p)
    {
        p = std::make_unique<TCtQuestLogEntry>();
        m_bDirty = true;
    }
    return p.get();
}

bool TCtUiQuestLog::RemoveQuestEntry(int iQuestID)
{
    if (!m_mapEntries.erase(iQuestID))
        return false;
    m_bDirty = true;
    return true;
}
