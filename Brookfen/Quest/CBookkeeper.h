#pragma once
// The player's quest state as the region server reports it: a record per quest taken, numbered counters
// per quest, an achievement count per quest and the closed quests. CBookkeeper holds the containers and
// reaches the game only through its pure queries; the client's CCtBookkeeper answers them and applies the
// bookkeeping messages.
#include "Brookfen/Quest/CQuestTime.h"

#include <map>
#include <set>

namespace Quest
{

struct SQuestRecord
{
    int Check = 1;  // 1 running, 2 ready to finish, 3 failed
    int Action = 1; // stored, not interpreted
    int Reserved1 = 0;
    int Data = 0;
    int Reserved2 = 0;
    bool Changed = false;
    SQuestTime Time; // the moment the count-down and timer checks measure from
};

struct SQuestAchievement
{
    unsigned Count = 0;
    bool Changed = false;
    SQuestTime Time;
};

struct SQuestCounter
{
    int Value = 0;
    bool Changed = false;
};

struct SQuestCounterSet
{
    std::map<int, SQuestCounter> Counters; // counter id (a check index) -> counter
    int Changed = 0;                       // 1 once any counter was written

    // Writes the counter, inserting it when absent.
    void Set(int iCounterID, int iValue);
    // Inserts the counter when absent; an existing one keeps its value. Whether it inserted.
    bool Insert(int iCounterID, int iValue);
};

class CBookkeeper
{
  public:
    CBookkeeper() = default;
    virtual ~CBookkeeper() = default;
    CBookkeeper(const CBookkeeper&) = delete;
    CBookkeeper& operator=(const CBookkeeper&) = delete;

    // The player's own state, for the quest checks.
    virtual int GetItemCount(int iItemNo) = 0;
    virtual int GetPlayerLevel() = 0;
    virtual int GetPlayerHP() = 0;
    virtual int GetGuildLevel() = 0;
    virtual int GetPlayerJob() = 0;
    virtual int GetRobotLevel() = 0;
    virtual int GetPlayerForm() = 0;
    virtual int GetPlayerAttr(int iIndex) = 0;
    virtual int GetPlayerSex() = 0;
    virtual int GetPlayerCountry() = 0;
    virtual int GetPlayerFame() = 0;
    virtual const SQuestTime* GetCurrentTime() = 0; // never null
    virtual int GetQuestType(int iQuestID) = 0;
    virtual bool GetQuestPeriodFlag(int iQuestID) = 0;
    virtual void Dump();

    unsigned GetAchievement(int iQuestID) const;
    bool IsAchievementReached(int iQuestID, unsigned n) const { return GetAchievement(iQuestID) >= n; }
    int GetQuestCounter(int iQuestID, int iCounterID) const;
    const SQuestCounterSet* GetQuestCounterSet(int iQuestID) const;
    bool HasQuestRecord(int iQuestID) const { return m_Records.count(iQuestID) != 0; }
    // Copies the record; false and the caller's record untouched without one.
    bool GetQuestRecord(int iQuestID, SQuestRecord& record) const;
    bool GetQuestRecordTime(int iQuestID, SQuestTime& time) const;
    const std::map<int, SQuestRecord>& GetRecords() const { return m_Records; }
    const std::set<int>& GetClosedQuests() const { return m_ClosedQuests; }

    bool AddAchievement(int iQuestID, const SQuestAchievement& achievement);
    bool UpdateAchievement(int iQuestID, unsigned uCount);
    bool RemoveAchievement(int iQuestID);
    bool AddQuestCounter(int iQuestID, int iCounterID, int iValue);
    bool RemoveQuestCounters(int iQuestID);

  protected:
    std::map<int, SQuestAchievement> m_Achievements;
    bool m_bAchievementsChanged = false;
    std::map<int, SQuestRecord> m_Records;
    std::map<int, SQuestCounterSet> m_Counters;
    std::set<int> m_ClosedQuests;
};

} // namespace Quest
