#include "Brookfen/Quest/CCtQuestDefinition.h"

#include "Brookfen/Quest/CBookkeeper.h"
#include "Brookfen/Quest/CCtReward.h"

namespace Quest
{

CCtSuccessfulPhase::~CCtSuccessfulPhase()
{
    for (auto& group : m_mapRewards)
        for (CCtReward* pReward : group.second)
            delete pReward;
}

CCtQuestDefinition::~CCtQuestDefinition()
{
    delete m_pPrefacePhase;
    delete m_pNormalPhase;
    delete m_pFailedPhase;
    delete m_pSuccessfulPhase;
}

bool CCtQuestDefinition::CanTake(const CBookkeeper& bookkeeper) const
{
    if (bookkeeper.GetClosedQuests().count(m_iID))
        return false;
    if (m_bPeriodFlag)
        return false;
    if (bookkeeper.HasQuestRecord(m_iID))
        return false;
    if (m_iTakeCountCap != 0 && bookkeeper.IsAchievementReached(m_iID, (unsigned)m_iTakeCountCap) &&
        !IsLoopQuest())
        return false;
    for (int iExclusive : m_vExclusiveSet)
        if (bookkeeper.HasQuestRecord(iExclusive) || bookkeeper.GetAchievement(iExclusive) >= 1)
            return false;
    // A preface phase without checks qualifies.
    return true;
}

bool CCtQuestDefinition::FillScreen(TCtQuestSystem*, int, int, int) const
{
    return false;
}

bool CCtQuestDefinition::RefreshCountDowns(TCtQuestSystem*, int) const
{
    return false;
}

void CCtQuestDefinition::SetEventPeriod(const SQuestTime& start, const SQuestTime& end, bool bPeriodFlag)
{
    m_PeriodStart = start;
    m_PeriodEnd = end;
    m_bPeriodFlag = bPeriodFlag;
}

bool CCtQuestDefinition::HasSelectableRewards() const
{
    return m_pSuccessfulPhase && m_pSuccessfulPhase->HasRewardGroup();
}

} // namespace Quest
