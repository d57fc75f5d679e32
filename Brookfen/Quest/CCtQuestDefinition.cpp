/*
 * Decides whether a player may take a quest, applies an event period to it, counts its selectable
 * rewards and frees what the definition owns. Each definition owns its four phases, and the
 * successful phase owns its rewards. SetEventPeriod stores a flag that CanTake reads and copies
 * the dates into timer checks of the preface and failed phases. CanTake asks the bookkeeper first
 * and leaves the preface checks to the end.
 */
#include "Brookfen/Quest/CCtQuestDefinition.h"

#include "Brookfen/Quest/CBookkeeper.h"
#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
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
    // A cap of 0 skips this test, and a loop quest (type 6) passes it whatever its count.
    if (m_iTakeCountCap != 0 && bookkeeper.IsAchievementReached(m_iID, (unsigned)m_iTakeCountCap) &&
        !IsLoopQuest())
        return false;
    for (int iExclusive : m_vExclusiveSet)
        if (bookkeeper.HasQuestRecord(iExclusive) || bookkeeper.GetAchievement(iExclusive) >= 1)
            return false;
    // No preface phase asks nothing.
    return !m_pPrefacePhase || m_pPrefacePhase->Qualifies(const_cast<CBookkeeper&>(bookkeeper));
}

void CCtQuestDefinition::SetEventPeriod(const SQuestTime& start, const SQuestTime& end, bool bPeriodFlag)
{
    m_PeriodStart = start;
    m_PeriodEnd = end;
    m_bPeriodFlag = bPeriodFlag;
    for (CCtCheckPhase* pPhase :
         {static_cast<CCtCheckPhase*>(m_pPrefacePhase), static_cast<CCtCheckPhase*>(m_pFailedPhase)})
    {
        if (!pPhase)
            continue;
        for (CCtCheck* pCheck : pPhase->m_vChecks)
        {
            // A timer check too short for a date is left alone rather than grown.
            if (pCheck->GetKind() != 12 || !pCheck->GetImpl() || pCheck->GetImpl()->GetParamCount() < 7)
                continue;
            // Parameter 0 picks the date, 1 for the start and 2 for the end; parameters 1 to 6
            // receive it, hence the minimum of seven. The time counts years from 1900 and months
            // from 0, so year 124, month 0 is written as 2024, 1.
            const int iWhich = pCheck->GetParam(0);
            if (iWhich != 1 && iWhich != 2)
                continue;
            const SQuestTime& t = iWhich == 1 ? start : end;
            const int aDate[6] = {t.iYear + 1900, t.iMonth + 1, t.iDay, t.iHour, t.iMinute, t.iSecond};
            for (int i = 0; i < 6; ++i)
                pCheck->SetParam(1 + i, aDate[i]);
        }
    }
}

bool CCtQuestDefinition::HasSelectableRewards() const
{
    return m_pSuccessfulPhase && m_pSuccessfulPhase->HasRewardGroup();
}

int CCtQuestDefinition::GetSelectableRewardCount() const
{
    if (!HasSelectableRewards())
        return 0;
    // The test above must come first: at(1) throws when the group is absent.
    return static_cast<int>(m_pSuccessfulPhase->m_mapRewards.at(1).size());
}

} // namespace Quest
