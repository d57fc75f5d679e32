/*
 * Evaluates quest checks in a common pattern: take a number from the bookkeeper, take the required
 * one from the script's parameters, and pass both to the script's compare function. Init has to
 * run before Evaluate, since it supplies the quest id, the phase, the parameters and that
 * function. Most kinds are a single line of the macro below; the offline, exclusive item,
 * count-down and timer checks have rules of their own. The phase kind matters only to the last
 * two, which answer differently when they judge a failure.
 */
#include "Brookfen/Quest/CCheckImpl.h"

#include "Brookfen/Quest/CBookkeeper.h"
#include "VLib/Python/PyCallable.h"

namespace Quest
{
namespace
{
const int kFailedPhase = 3;

int64_t Seconds(const SQuestTime& time)
{
    return QuestMakeTime(time);
}
} // namespace

CCheckImpl::~CCheckImpl()
{
    delete m_pCompare;
}

// May be called again: the previous compare function is freed first, unless the same pointer is
// handed in, which must stay alive.
void CCheckImpl::Init(int iQuestID, int iPhaseKind, int iPhaseValue, int iCheckIndex,
                      const std::vector<int>& vParams, SPyCallable* pCompare)
{
    m_iQuestID = iQuestID;
    m_iPhaseKind = iPhaseKind;
    m_iPhaseValue = iPhaseValue;
    m_iCheckIndex = iCheckIndex;
    m_vParams = vParams;
    if (pCompare != m_pCompare)
        delete m_pCompare;
    m_pCompare = pCompare;
}

int CCheckImpl::GetParam(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetParamCount() ? m_vParams[iIndex] : 0;
}

void CCheckImpl::SetParam(int iIndex, int iValue)
{
    if (iIndex >= 0 && iIndex < GetParamCount())
        m_vParams[iIndex] = iValue;
}

// Parameters 1, 2, 3, 4 give 86400 + 7200 + 180 + 4 = 93784 seconds. The products are widened to
// 64 bits first, so a large number of days does not overflow.
int64_t CCheckImpl::GetCountDownSeconds() const
{
    if (GetParamCount() < 4)
        return 0;
    return static_cast<int64_t>(m_vParams[0]) * 86400 + static_cast<int64_t>(m_vParams[1]) * 3600 +
           static_cast<int64_t>(m_vParams[2]) * 60 + static_cast<int64_t>(m_vParams[3]);
}

// Years are stored from 1900 and months from 0, so 2024 and 3 become 124 and 2. Parameter 0 is not
// part of the date; HasOwnDate reads it.
void CCheckImpl::GetTimerDate(SQuestTime& date) const
{
    date = SQuestTime();
    date.iYear = GetParam(1) - 1900;
    date.iMonth = GetParam(2) - 1;
    date.iDay = GetParam(3);
    date.iHour = GetParam(4);
    date.iMinute = GetParam(5);
    date.iSecond = GetParam(6);
}

// A check without a compare function measures as not holding, here and in the two variants below.
bool CCheckImpl::_Compare(int iMeasured, int iRequired) const
{
    return m_pCompare && m_pCompare->CallWithInts(iMeasured, iRequired);
}

bool CCheckImpl::_Compare64(uint64_t ullMeasured, uint64_t ullRequired) const
{
    return m_pCompare && m_pCompare->CallWithUInt64s(ullMeasured, ullRequired);
}

bool CCheckImpl::_CompareFlag(bool bValue) const
{
    return m_pCompare && m_pCompare->CallWithBool(bValue);
}

int CCheckImpl::_CompareWith(int iMeasured, int iParam, int iNeeded) const
{
    if (GetParamCount() < iNeeded)
        return 0;
    return _Compare(iMeasured, m_vParams[iParam]) ? 1 : 0;
}

// The measured value is only asked for when the check has its parameters.
#define QUEST_SIMPLE_EVALUATE(Name, Needed, Param, Measure)                                                  \
    int Name::Evaluate(CBookkeeper& bookkeeper)                                                              \
    {                                                                                                        \
        if (GetParamCount() < (Needed))                                                                      \
            return 0;                                                                                        \
        return _CompareWith((Measure), (Param), (Needed));                                                   \
    }

// The two numbers are the parameters a check needs and the index of the required value.
// CMonsterKillCheck needs two and compares with p1: a counter of 7 and a p1 of 10 call f(7, 10).
// With too few parameters the answer is 0 and the script is not called.
QUEST_SIMPLE_EVALUATE(CPlayerLevelCheck, 1, 0, bookkeeper.GetPlayerLevel())
QUEST_SIMPLE_EVALUATE(CRobotLevelCheck, 1, 0, bookkeeper.GetRobotLevel())
QUEST_SIMPLE_EVALUATE(CGuildLevelCheck, 1, 0, bookkeeper.GetGuildLevel())
QUEST_SIMPLE_EVALUATE(CPlayerJobCheck, 1, 0, bookkeeper.GetPlayerJob())
QUEST_SIMPLE_EVALUATE(CQuestAchievementCheck, 2, 1, static_cast<int>(bookkeeper.GetAchievement(GetParam(0))))
QUEST_SIMPLE_EVALUATE(CMonsterKillCheck, 2, 1, bookkeeper.GetQuestCounter(m_iQuestID, m_iCheckIndex))
QUEST_SIMPLE_EVALUATE(CItemCountCheck, 2, 1, bookkeeper.GetItemCount(GetParam(0)))
QUEST_SIMPLE_EVALUATE(CPlayerTalkToNPCCheck, 3, 2, bookkeeper.GetQuestCounter(m_iQuestID, m_iCheckIndex))
QUEST_SIMPLE_EVALUATE(CPlayerHPCheck, 1, 0, bookkeeper.GetPlayerHP())
QUEST_SIMPLE_EVALUATE(CFormCheck, 1, 0, bookkeeper.GetPlayerForm())
QUEST_SIMPLE_EVALUATE(CAttrCheck, 2, 1, bookkeeper.GetPlayerAttr(GetParam(0)))
QUEST_SIMPLE_EVALUATE(CSexCheck, 1, 0, bookkeeper.GetPlayerSex())
QUEST_SIMPLE_EVALUATE(CCountryCheck, 1, 0, bookkeeper.GetPlayerCountry())
QUEST_SIMPLE_EVALUATE(CFameCheck, 1, 0, bookkeeper.GetPlayerFame())

#undef QUEST_SIMPLE_EVALUATE

int CPlayerActiveTriggerCheck::Evaluate(CBookkeeper&)
{
    // Triggers are judged by the server alone.
    return 0;
}

// The counter is reduced to a flag and the function gets that alone, so no parameters are needed.
int CPlayerOfflineCheck::Evaluate(CBookkeeper& bookkeeper)
{
    return _CompareFlag(bookkeeper.GetQuestCounter(m_iQuestID, m_iCheckIndex) != 0) ? 1 : 0;
}

// The answer is inverted: the check passes while the comparison does not hold. With f as "at
// least" and p1 of 5, holding 3 items passes and holding 5 does not. Missing parameters or a
// missing function therefore pass too.
int CExclusiveItemCountCheck::Evaluate(CBookkeeper& bookkeeper)
{
    if (GetParamCount() < 2)
        return 1;
    return _Compare(bookkeeper.GetItemCount(m_vParams[0]), m_vParams[1]) ? 0 : 1;
}

int CCountDownCheck::Evaluate(CBookkeeper& bookkeeper)
{
    // A countdown without its four parts has no limit to measure against.
    if (GetParamCount() < 4)
        return 0;
    SQuestTime start;
    // Without a record there is no start to measure from: a failure check must not fire, while
    // checks of other phases pass.
    if (!bookkeeper.GetQuestRecordTime(m_iQuestID, start))
        return m_iPhaseKind == kFailedPhase ? 0 : 1;
    const int64_t llElapsed = Seconds(*bookkeeper.GetCurrentTime()) - Seconds(start);
    return _Compare64(static_cast<uint64_t>(llElapsed), static_cast<uint64_t>(GetCountDownSeconds())) ? 1 : 0;
}

// Outside the failed phase only the current time is compared with the date. In the failed phase
// the check also fires when the quest's recorded time already satisfies the comparison.
int CTimerCheck::Evaluate(CBookkeeper& bookkeeper)
{
    if (GetParamCount() < 7)
        return 0;
    SQuestTime date;
    GetTimerDate(date);
    const uint64_t ullDate = static_cast<uint64_t>(Seconds(date));
    const uint64_t ullNow = static_cast<uint64_t>(Seconds(*bookkeeper.GetCurrentTime()));
    if (m_iPhaseKind != kFailedPhase)
        return _Compare64(ullNow, ullDate) ? 1 : 0;
    SQuestTime start;
    const bool bPassed = (bookkeeper.GetQuestRecordTime(m_iQuestID, start) &&
                          _Compare64(static_cast<uint64_t>(Seconds(start)), ullDate)) ||
                         _Compare64(ullNow, ullDate);
    if (!bPassed)
        return 0;
    // Both answers mean passed; 2 tells the caller that parameter 0 is not zero.
    return HasOwnDate() ? 1 : 2;
}

} // namespace Quest
