/*
 * Keeps the quest containers and answers lookups on them by quest id. Reads treat a missing entry
 * as zero, null or false and never create one, while the writers report whether they changed
 * anything. Counters sit two levels deep, a set per quest and a counter per check in it, and
 * writes leave change marks on the way.
 */
#include "Brookfen/Quest/CBookkeeper.h"

#include <cstdio>

namespace Quest
{

// Overwrites the value and marks both the counter and its set, even when the value is the same as
// before.
void SQuestCounterSet::Set(int iCounterID, int iValue)
{
    SQuestCounter& counter = Counters[iCounterID];
    counter.Value = iValue;
    counter.Changed = true;
    Changed = 1;
}

// A refused insert leaves value and change marks alone: with counter 2 at 5, Insert(2, 9) answers
// false and the 5 stays.
bool SQuestCounterSet::Insert(int iCounterID, int iValue)
{
    if (Counters.count(iCounterID))
        return false;
    Counters[iCounterID] = SQuestCounter{iValue, true};
    Changed = 1;
    return true;
}

void CBookkeeper::Dump()
{
    std::fputs("CBookkeeper::Dump\n", stdout);
    std::fflush(stdout);
}

// A quest without an entry counts 0, so a required count of 0 is reached without one.
unsigned CBookkeeper::GetAchievement(int iQuestID) const
{
    auto it = m_Achievements.find(iQuestID);
    return it == m_Achievements.end() ? 0u : it->second.Count;
}

int CBookkeeper::GetQuestCounter(int iQuestID, int iCounterID) const
{
    const SQuestCounterSet* pSet = GetQuestCounterSet(iQuestID);
    if (!pSet)
        return 0;
    auto it = pSet->Counters.find(iCounterID);
    return it == pSet->Counters.end() ? 0 : it->second.Value;
}

// The pointer leads into the map: it survives changes to other quests but dangles once this
// quest's counters are removed.
const SQuestCounterSet* CBookkeeper::GetQuestCounterSet(int iQuestID) const
{
    auto it = m_Counters.find(iQuestID);
    return it == m_Counters.end() ? nullptr : &it->second;
}

bool CBookkeeper::GetQuestRecord(int iQuestID, SQuestRecord& record) const
{
    auto it = m_Records.find(iQuestID);
    if (it == m_Records.end())
        return false;
    record = it->second;
    return true;
}

bool CBookkeeper::GetQuestRecordTime(int iQuestID, SQuestTime& time) const
{
    auto it = m_Records.find(iQuestID);
    if (it == m_Records.end())
        return false;
    time = it->second.Time;
    return true;
}

bool CBookkeeper::AddAchievement(int iQuestID, const SQuestAchievement& achievement)
{
    if (!m_Achievements.emplace(iQuestID, achievement).second)
        return false;
    m_bAchievementsChanged = true;
    return true;
}

// Only changes an existing entry; a count for an unknown quest is dropped and answers false.
bool CBookkeeper::UpdateAchievement(int iQuestID, unsigned uCount)
{
    auto it = m_Achievements.find(iQuestID);
    if (it == m_Achievements.end())
        return false;
    it->second.Count = uCount;
    it->second.Changed = true;
    m_bAchievementsChanged = true;
    return true;
}

bool CBookkeeper::RemoveAchievement(int iQuestID)
{
    if (!m_Achievements.erase(iQuestID))
        return false;
    m_bAchievementsChanged = true;
    return true;
}

// The first counter of a quest creates its set and always succeeds; later ones go through Insert,
// which refuses an id already there.
bool CBookkeeper::AddQuestCounter(int iQuestID, int iCounterID, int iValue)
{
    auto it = m_Counters.find(iQuestID);
    if (it != m_Counters.end())
        return it->second.Insert(iCounterID, iValue);
    m_Counters[iQuestID].Set(iCounterID, iValue);
    return true;
}

bool CBookkeeper::RemoveQuestCounters(int iQuestID)
{
    return m_Counters.erase(iQuestID) != 0;
}

} // namespace Quest
