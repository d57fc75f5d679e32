// What a quest definition writes into the quest screens, the phases' check and reward lines, and the
// requirements its preface phase expresses.
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CCtReward.h"
#include "Brookfen/Quest/CQuestScreens.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Quest/TCtUiQuestDialogList.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace Quest
{
namespace
{
constexpr size_t kMaxLine = 1023;

// Check kinds as the quest scripts number them. They must stay in step with the loader, which
// creates checks by these numbers and itself tests for 9 to flag a count-down.
enum
{
    kCheckLevel = 0,
    kCheckCountDown = 9,
    kCheckForm = 13,
    kCheckSex = 15,
    kCheckCountry = 16,
    kCheckFame = 17,
};

GUtString Sentence(TCtQuestSystem* pSystem, int iID)
{
    GUtString s;
    pSystem->GetSentenceText(iID, s);
    return s;
}

GUtString GameText(TCtQuestSystem* pSystem, int iID, const char* pDefault)
{
    GUtString s;
    pSystem->GetGameString(iID, pDefault, s);
    return s;
}

// Without a bookkeeper the token is replaced by an empty name, so a raw <Player> does not reach
// the screen.
void ReplacePlayer(TCtQuestSystem* pSystem, GUtString& sText)
{
    CCtBookkeeper* pBookkeeper = pSystem->GetBookkeeper();
    const GUtString sName = pBookkeeper ? pBookkeeper->GetPlayerName() : GUtString("");
    sText.ReplaceSubString(GUtString("<Player>"), sName);
}

// Splits the packed number into its two parts: 1200345 gives region 12 and NPC 345. Only x and y
// of the position take part in the place text.
GUtString Place(TCtQuestSystem* pSystem, int iData, const float* pPos)
{
    GUtString sPlace, sName;
    pSystem->GetPlaceText(GetRegionPart(iData), pPos[0], pPos[1], sPlace);
    pSystem->GetNpcName(GetNpcPart(iData), sName);
    return sPlace + GUtString(" ") + sName;
}
} // namespace

// An empty check list passes before the Qualify function is even looked at. With checks present, a
// missing or uncallable function refuses the phase.
bool CCtCheckPhase::Qualifies(CBookkeeper& bookkeeper) const
{
    if (m_vChecks.empty())
        return true;
    std::vector<bool> vResults;
    // Every check is evaluated, with no stop at the first failure, because the script function
    // receives one result per check in load order. A null check still adds a false, which keeps
    // the later positions right.
    for (const CCtCheck* pCheck : m_vChecks)
        vResults.push_back(pCheck && pCheck->IsPassed(bookkeeper));
    if (!m_pQualify || !m_pQualify->IsFunction())
        return false;
    return m_pQualify->CallWithFlags(vResults);
}

bool CCtCheckPhase::DescribeChecks(TCtQuestSystem* pSystem, int iScreenID, bool bFlag) const
{
    bool bAll = true;
    // A null check is skipped and does not turn the result false, unlike in Qualifies, where it
    // counts as failed.
    for (CCtCheck* pCheck : m_vChecks)
        if (pCheck && !pCheck->MakeTargetText(pSystem, iScreenID, bFlag))
            bAll = false;
    return bAll;
}

bool CCtCheckPhase::DescribeCountDowns(TCtQuestSystem* pSystem, int iScreenID) const
{
    bool bAll = true;
    // The kind is tested before the call, so the lines of other checks are neither rewritten nor
    // able to make the result false.
    for (CCtCheck* pCheck : m_vChecks)
        if (pCheck && pCheck->GetKind() == kCheckCountDown && !pCheck->MakeTargetText(pSystem, iScreenID, false))
            bAll = false;
    return bAll;
}

int CCtCheckPhase::FirstParamOfKind(int iKind) const
{
    for (const CCtCheck* pCheck : m_vChecks)
        if (pCheck && pCheck->GetKind() == iKind)
            return pCheck->GetParam(0);
    return -1;
}

bool CCtSuccessfulPhase::DescribeRewards(TCtQuestSystem* pSystem, int iScreenID) const
{
    bool bAll = true;
    // The map iterates by ascending key, which puts the given rewards before the selectable ones.
    // The last argument is true for group 1 alone.
    for (const auto& group : m_mapRewards)
        for (CCtReward* pReward : group.second)
            if (pReward && !pReward->Describe(pSystem, iScreenID, group.first == 1))
                bAll = false;
    return bAll;
}

// Takes the first level check whose value lies in 1 to 254. With level checks of 0 and then 30 the
// answer is 30; if none is in range, the last value read is returned as it stands. Without a
// preface phase or a level check the answer is 1.
int CCtQuestDefinition::GetRequiredLevel() const
{
    int iLevel = 1;
    if (!m_pPrefacePhase)
        return iLevel;
    for (const CCtCheck* pCheck : m_pPrefacePhase->m_vChecks)
        if (pCheck && pCheck->GetKind() == kCheckLevel)
        {
            iLevel = pCheck->GetParam(0);
            if (iLevel >= 1 && iLevel <= 254)
                break;
        }
    return iLevel;
}

int CCtQuestDefinition::GetRequiredForm() const
{
    return m_pPrefacePhase ? m_pPrefacePhase->FirstParamOfKind(kCheckForm) : -1;
}

int CCtQuestDefinition::GetRequiredCountry() const
{
    return m_pPrefacePhase ? m_pPrefacePhase->FirstParamOfKind(kCheckCountry) : -1;
}

int CCtQuestDefinition::GetRequiredSex() const
{
    return m_pPrefacePhase ? m_pPrefacePhase->FirstParamOfKind(kCheckSex) : -1;
}

int CCtQuestDefinition::GetRequiredFame() const
{
    return m_pPrefacePhase ? m_pPrefacePhase->FirstParamOfKind(kCheckFame) : -1;
}

// Each screen has its own path: the log updates an entry that must already exist, the dialog list
// gains a new entry, and the dialog has its content rebuilt. The last parameter is not used.
bool CCtQuestDefinition::FillScreen(TCtQuestSystem* pSystem, int iScreenID, int iState, int) const
{
    if (!pSystem)
        return false;
    switch (iScreenID)
    {
    case TCtQuestSystem::kQuestLogScreen:
    {
        TCtUiQuestLog* pLog = FindQuestLog(pSystem);
        TCtQuestLogEntry* pEntry = pLog ? pLog->FindQuestEntry(m_iID) : nullptr;
        if (!pEntry)
            return false;
        // The plain title is kept apart because the completion message needs it without a suffix.
        // Assigning it afresh on each call also keeps suffixes from piling up when the same entry
        // is filled again.
        const GUtString sTitle = Sentence(pSystem, m_iTitle);
        pEntry->m_sTitle = sTitle;
        if (m_pNormalPhase)
        {
            pEntry->m_sDescription = Sentence(pSystem, m_pNormalPhase->m_iDescription);
            ReplacePlayer(pSystem, pEntry->m_sDescription);
            pEntry->m_sTarget = Sentence(pSystem, m_pNormalPhase->m_iTarget);
        }
        pEntry->m_sProvider = Place(pSystem, m_iProviderData, m_vProviderPos);
        pEntry->m_sReceiver = Place(pSystem, m_iTakerData, m_vTakerPos);
        // The results of these calls are ignored on purpose of the fill: silent checks answer
        // false by design, and that must not make the screen fail. The flag tells the two phases
        // apart, false for failed and true for normal.
        if (m_pFailedPhase)
            m_pFailedPhase->DescribeChecks(pSystem, iScreenID, false);
        if (m_pNormalPhase)
            m_pNormalPhase->DescribeChecks(pSystem, iScreenID, true);
        if (m_pSuccessfulPhase)
            m_pSuccessfulPhase->DescribeRewards(pSystem, iScreenID);
        pLog->SetDirty();
        // The texts are already written at this point, so a state other than 1, 2 or 3 returns
        // false but still leaves the entry updated, without a suffix.
        switch (iState)
        {
        case 1:
            return true;
        case 3:
            pEntry->m_sTitle += GameText(pSystem, 1151, "(Failed)");
            return true;
        case 2:
            // The entry remembers that the message was shown, so filling the log again in state 2
            // repeats the title suffix but not the message.
            if (!pEntry->m_bCompleteShown)
            {
                const GUtString sFormat = GameText(pSystem, 1847, "%s complete.");
                pSystem->AddMessage(GUtCheckedFormat(sFormat.c_str(), "%s complete.", kMaxLine, sTitle.c_str()),
                                    TCtQuestSystem::kLineSuccess);
                pEntry->m_bCompleteShown = true;
            }
            pEntry->m_sTitle += GameText(pSystem, 1140, "(Complete)");
            return true;
        default:
            return false;
        }
    }
    case TCtQuestSystem::kQuestDialogListScreen:
    {
        TCtUiQuestDialogList* pList = FindQuestDialogList(pSystem);
        if (!pList)
            return false;
        TCtQuestListEntry entry;
        entry.m_iQuestID = m_iID;
        entry.m_iState = iState;
        entry.m_iLevel = m_iLevel;
        const GUtString sTitle = Sentence(pSystem, m_iTitle);
        // Type 1 quests are marked in the list: with the default format, a title of Harvest
        // becomes Event:Harvest.
        if (m_iType == 1)
        {
            const GUtString sFormat = GameText(pSystem, 1210, "Event:%s");
            entry.m_sTitle = GUtCheckedFormat(sFormat.c_str(), "Event:%s", kMaxLine, sTitle.c_str());
        }
        else
            entry.m_sTitle = sTitle;
        pList->AddEntry(entry);
        return true;
    }
    case TCtQuestSystem::kQuestDialogScreen:
    {
        TCtUiQuestDialog* pDialog = FindQuestDialog(pSystem);
        if (!pDialog)
            return false;
        pDialog->ClearContent();
        TCtQuestDialogContent& content = pDialog->GetContent();
        content.m_iQuestID = m_iID;
        content.m_iStage = iState;
        content.m_sTitle = Sentence(pSystem, m_iTitle);
        // The state selects the phase by the same numbers GetPhaseType returns. The casts give the
        // branches one common pointer type, which the conditional operator needs. Any other state
        // gives null, and then description and target are not written.
        const CCtPhase* pPhase = iState == 0   ? static_cast<const CCtPhase*>(m_pPrefacePhase)
                                 : iState == 1 ? static_cast<const CCtPhase*>(m_pNormalPhase)
                                 : iState == 2 ? static_cast<const CCtPhase*>(m_pSuccessfulPhase)
                                 : iState == 3 ? static_cast<const CCtPhase*>(m_pFailedPhase)
                                               : nullptr;
        if (pPhase)
        {
            content.m_sDescription = Sentence(pSystem, pPhase->m_iDescription);
            content.m_sTarget = Sentence(pSystem, pPhase->m_iTarget);
        }
        // Check lines belong to a quest in progress or failed. In states 0 and 2 the dialog gets
        // none, while the rewards below are described in every state.
        if (iState == 1 || iState == 3)
        {
            if (m_pFailedPhase)
                m_pFailedPhase->DescribeChecks(pSystem, iScreenID, false);
            if (m_pNormalPhase)
                m_pNormalPhase->DescribeChecks(pSystem, iScreenID, true);
        }
        // Has to follow the phase block, which is what puts the description with its token in
        // place.
        ReplacePlayer(pSystem, content.m_sDescription);
        if (m_pSuccessfulPhase)
            m_pSuccessfulPhase->DescribeRewards(pSystem, iScreenID);
        pDialog->SetContentDirty();
        return true;
    }
    default:
        return false;
    }
}

// The log must already hold an entry for this quest, otherwise nothing is rewritten. No such test
// is made here for the dialog screen.
bool CCtQuestDefinition::RefreshCountDowns(TCtQuestSystem* pSystem, int iScreenID) const
{
    if (iScreenID == TCtQuestSystem::kQuestLogScreen)
    {
        TCtUiQuestLog* pLog = FindQuestLog(pSystem);
        if (!pLog || !pLog->FindQuestEntry(m_iID))
            return false;
    }
    else if (iScreenID != TCtQuestSystem::kQuestDialogScreen)
        return false;
    // Only the normal phase decides the result; what the failed phase answers is dropped. Without
    // a normal phase the refresh counts as done.
    if (m_pFailedPhase)
        m_pFailedPhase->DescribeCountDowns(pSystem, iScreenID);
    return !m_pNormalPhase || m_pNormalPhase->DescribeCountDowns(pSystem, iScreenID);
}

} // namespace Quest
