#pragma once
// The evaluators of the quest checks: each measures one value of the player's quest state through the
// bookkeeper and lets the quest script's compare function judge it against what the check requires.
#include "Brookfen/Quest/CQuestTime.h"

#include <cstdint>
#include <vector>

class SPyCallable;

namespace Quest
{
class CBookkeeper;

class CCheckImpl
{
  public:
    explicit CCheckImpl(int iKind) : m_iKind(iKind) {}
    virtual ~CCheckImpl();
    CCheckImpl(const CCheckImpl&) = delete;
    CCheckImpl& operator=(const CCheckImpl&) = delete;

    // Takes ownership of the compare function; the parameters are copied.
    virtual void Init(int iQuestID, int iPhaseKind, int iPhaseValue, int iCheckIndex,
                      const std::vector<int>& vParams, SPyCallable* pCompare);
    // 0 not passed; any other value passed (the timer answers 2 for a failure dated by the quest's period).
    virtual int Evaluate(CBookkeeper& bookkeeper) = 0;

    int GetQuestId() const { return m_iQuestID; }
    int GetPhaseKind() const { return m_iPhaseKind; }
    int GetPhaseValue() const { return m_iPhaseValue; }
    int GetKind() const { return m_iKind; }
    int GetCheckIndex() const { return m_iCheckIndex; }
    SPyCallable* GetCompareFunction() const { return m_pCompare; }

    // Parameters come from the script tuple: reads past the end answer 0, writes past it are dropped.
    int GetParam(int iIndex) const;
    void SetParam(int iIndex, int iValue);
    int GetParamCount() const { return static_cast<int>(m_vParams.size()); }
    // p0 days, p1 hours, p2 minutes, p3 seconds; 0 with fewer than four parameters.
    int64_t GetCountDownSeconds() const;
    // p1 year, p2 month 1-12, p3 day, p4 hour, p5 minute, p6 second; the other fields 0.
    void GetTimerDate(SQuestTime& date) const;
    bool HasOwnDate() const { return GetParam(0) == 0; }

  protected:
    // f(a, b) of the script; false without a function.
    bool _Compare(int iMeasured, int iRequired) const;
    bool _Compare64(uint64_t ullMeasured, uint64_t ullRequired) const;
    bool _CompareFlag(bool bValue) const;
    // f(measured, p[iParam]) when the check has at least iNeeded parameters.
    int _CompareWith(int iMeasured, int iParam, int iNeeded) const;

    int m_iQuestID = 0;
    int m_iPhaseKind = 0;
    int m_iPhaseValue = 0;
    int m_iKind;
    int m_iCheckIndex = 0;
    std::vector<int> m_vParams;
    SPyCallable* m_pCompare = nullptr;
};

#define QUEST_DECLARE_CHECK_IMPL(Name, Key)                                                                  \
    class Name : public CCheckImpl                                                                           \
    {                                                                                                        \
      public:                                                                                                \
        Name() : CCheckImpl(Key) {}                                                                          \
        int Evaluate(CBookkeeper& bookkeeper) override;                                                      \
    };

QUEST_DECLARE_CHECK_IMPL(CPlayerLevelCheck, 0)
QUEST_DECLARE_CHECK_IMPL(CRobotLevelCheck, 1)
QUEST_DECLARE_CHECK_IMPL(CGuildLevelCheck, 2)
QUEST_DECLARE_CHECK_IMPL(CPlayerJobCheck, 3)
QUEST_DECLARE_CHECK_IMPL(CQuestAchievementCheck, 4)
QUEST_DECLARE_CHECK_IMPL(CMonsterKillCheck, 5)
QUEST_DECLARE_CHECK_IMPL(CItemCountCheck, 6)
QUEST_DECLARE_CHECK_IMPL(CPlayerActiveTriggerCheck, 7)
QUEST_DECLARE_CHECK_IMPL(CPlayerTalkToNPCCheck, 8)
QUEST_DECLARE_CHECK_IMPL(CCountDownCheck, 9)
QUEST_DECLARE_CHECK_IMPL(CPlayerHPCheck, 10)
QUEST_DECLARE_CHECK_IMPL(CPlayerOfflineCheck, 11)
QUEST_DECLARE_CHECK_IMPL(CTimerCheck, 12)
QUEST_DECLARE_CHECK_IMPL(CFormCheck, 13)
QUEST_DECLARE_CHECK_IMPL(CAttrCheck, 14)
QUEST_DECLARE_CHECK_IMPL(CSexCheck, 15)
QUEST_DECLARE_CHECK_IMPL(CCountryCheck, 16)
QUEST_DECLARE_CHECK_IMPL(CFameCheck, 17)
QUEST_DECLARE_CHECK_IMPL(CExclusiveItemCountCheck, 18)

#undef QUEST_DECLARE_CHECK_IMPL

} // namespace Quest
