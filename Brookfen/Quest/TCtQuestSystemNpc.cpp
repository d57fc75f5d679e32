// The NPC side of the quest system: which NPC of the current region offers which takeable quest, the
// quest marks over the NPCs, whether a click on an NPC concerns quests, and the NPC quest list.
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQuestScreens.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Quest/TCtUiQuestDialogList.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>

namespace Quest
{
namespace
{
// Quests of this id block (id / 1000000, read unsigned) give the special mark.
constexpr unsigned kSpecialQuestBlock = 18;

bool IsSpecialQuest(const CCtQuestDefinition* pQuest)
{
    // The unsigned reading keeps negative ids out of the block: 18000123 gives 18 and counts,
    // while -1 becomes 4294967295, gives 4294 and does not.
    return static_cast<unsigned>(pQuest->m_iID) / 1000000u == kSpecialQuestBlock;
}

// Accepts null, so the result of FindQuest can go straight in and a true answer also proves that
// the quest exists. The provider data is read as an NPC only for provider type 1.
bool IsProvider(const CCtQuestDefinition* pQuest, int iNpc)
{
    return pQuest && pQuest->m_iProviderType == 1 && GetNpcPart(pQuest->m_iProviderData) == iNpc;
}

bool IsTaker(const CCtQuestDefinition* pQuest, int iNpc)
{
    return pQuest && pQuest->m_iTakerType == 1 && GetNpcPart(pQuest->m_iTakerData) == iNpc;
}
} // namespace

int TCtQuestSystem::_CurrentRegion()
{
    return g_pCommonData ? g_pCommonData->m_iRegionID : 0;
}

// The returned pointer refers into the common data's map and is not owned; _ScanRegionQuests
// compares it with m_pScanSet to notice that the region has another set.
const TCtQuestSystem::QuestSet* TCtQuestSystem::_GetRegionQuests(int iRegion)
{
    if (!g_pCommonData)
        return nullptr;
    auto it = g_pCommonData->m_RegionDramaMap.find(iRegion);
    return it == g_pCommonData->m_RegionDramaMap.end() ? nullptr : &it->second;
}

TCtNPCSystem* TCtQuestSystem::_GetNPCSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetNPCSystem() : nullptr;
}

void TCtQuestSystem::OnStubConnected(GDsStub*)
{
    m_iRegion = _CurrentRegion();
    if (const QuestSet* pSet = _GetRegionQuests(m_iRegion))
    {
        m_pScanSet = pSet;
        // With the full size as the step count, one call of _ScanRegionQuests visits each quest
        // once as long as the set keeps its size.
        m_iRegionScanCount = (int)pSet->size();
        m_itRegionScan = pSet->begin();
    }
}

void TCtQuestSystem::OnStubDisconnected(GDsStub*)
{
    m_mapNpcQuests.clear();
    m_mapNpcMarks.clear();
    // A count of 0 stops _ScanRegionQuests, so the cleared maps are not filled again until the
    // count is set anew, as OnStubConnected does.
    m_iRegionScanCount = 0;
    // Answers of the old link never come: pending requests would keep the NPC quest list shut for good.
    m_setPendingAccept.clear();
    m_setPendingAbandon.clear();
}

void TCtQuestSystem::_ScanRegionQuests()
{
    if (m_iRegion != _CurrentRegion() || !m_pBookkeeper)
        return;
    const QuestSet* pSet = _GetRegionQuests(m_iRegion);
    // The cursor belongs to the set it was taken from; another set starts it anew.
    if (!pSet || pSet->empty() || m_iRegionScanCount <= 0)
        return;
    if (pSet != m_pScanSet)
    {
        m_pScanSet = pSet;
        m_itRegionScan = pSet->begin();
    }
    for (int i = 0; i < m_iRegionScanCount; ++i)
    {
        // The step before may have left the cursor at the end, so it wraps before it is read. A
        // count of 5 over a set of 3 visits two quests twice, which insert and erase tolerate.
        if (m_itRegionScan == pSet->end())
            m_itRegionScan = pSet->begin();
        CCtQuestDefinition* pQuest = *m_itRegionScan;
        if (pQuest && pQuest->m_iProviderType == 1)
        {
            const int n = GetNpcPart(pQuest->m_iProviderData);
            if (pQuest->CanTake(*m_pBookkeeper))
                m_mapNpcQuests[n].insert(pQuest);
            else
            {
                auto it = m_mapNpcQuests.find(n);
                if (it != m_mapNpcQuests.end())
                {
                    it->second.erase(pQuest);
                    // An NPC without takeable quests must lose its entry: _ComputeNpcMarks gives a
                    // mark to every key of this map, even one with an empty set.
                    if (it->second.empty())
                        m_mapNpcQuests.erase(it);
                }
            }
        }
        ++m_itRegionScan;
    }
}

// Builds the marks from scratch in two passes: first the running and finished quests at their
// takers, then the takeable quests on top. A finished quest (2) beats a takeable one (0), and a
// takeable one beats a running one (1). An NPC with records at 1 and 2 thus gets 2; one with a
// running and a takeable quest gets 0.
void TCtQuestSystem::_ComputeNpcMarks()
{
    m_mapNpcMarks.clear();
    if (m_pBookkeeper)
        for (const auto& kv : m_pBookkeeper->GetRecords())
        {
            const int iCheck = kv.second.Check;
            // Records at 0 and failed ones (3) give no mark; a 3 would otherwise win the maximum
            // below over a finished quest.
            if (iCheck == 0 || iCheck == 3)
                continue;
            const CCtQuestDefinition* pQuest = FindQuest(kv.first);
            if (!pQuest || pQuest->m_iTakerType != 1)
                continue;
            const int n = GetNpcPart(pQuest->m_iTakerData);
            auto it = m_mapNpcMarks.find(n);
            if (it != m_mapNpcMarks.end())
                it->second.uMark = std::max(it->second.uMark, static_cast<unsigned>(iCheck));
            else
                m_mapNpcMarks[n].uMark = static_cast<unsigned>(iCheck);
        }
    for (const auto& kv : m_mapNpcQuests)
    {
        SNpcMark& mark = m_mapNpcMarks[kv.first];
        if (mark.uMark == 1)
            mark.uMark = 0;
        if (mark.uMark != 0)
            continue;
        for (const CCtQuestDefinition* pQuest : kv.second)
            if (IsSpecialQuest(pQuest))
            {
                mark.iSpecial = 1;
                break;
            }
    }
}

void TCtQuestSystem::_ApplyNpcMarks()
{
    TCtNPCSystem* pNPCs = _GetNPCSystem();
    if (!pNPCs)
        return;
    int iSlot = 0;
    for (TCtNPC* p = pNPCs->GetFirstNPC(iSlot); p; p = pNPCs->GetNextNPC(iSlot))
    {
        // NPCs without an entry are reset explicitly, since a mark set by an earlier pass would
        // stay on them.
        auto it = m_mapNpcMarks.find(p->GetGlobalNPCID());
        if (it != m_mapNpcMarks.end())
            p->SetQuestMark(TRUE, (int)it->second.uMark, it->second.iSpecial ? TRUE : FALSE);
        else
            p->SetQuestMark(FALSE, 0, FALSE);
    }
    pNPCs->EndNPCIteration(iSlot);
}

// Looks first at the takeable quests, then at the records. Running (1) and failed (3) quests count
// at their provider, finished ones (2) at their taker, which is the grouping OpenNpcQuestList uses
// for its lines.
bool TCtQuestSystem::HasQuestBusiness(int iNpcNumber)
{
    auto it = m_mapNpcQuests.find(iNpcNumber);
    if (it != m_mapNpcQuests.end() && !it->second.empty())
        return true;
    if (!m_pBookkeeper)
        return false;
    for (const auto& kv : m_pBookkeeper->GetRecords())
    {
        const int iCheck = kv.second.Check;
        if (iCheck == 0)
            continue;
        const CCtQuestDefinition* pQuest = FindQuest(kv.first);
        if ((iCheck == 1 || iCheck == 3) ? IsProvider(pQuest, iNpcNumber) : IsTaker(pQuest, iNpcNumber))
            return true;
    }
    return false;
}

bool TCtQuestSystem::OpenNpcQuestList(int iNpcNumber, int iNpcOID, bool bCanTalk)
{
    TCtUiQuestDialogList* pList = FindQuestDialogList(this);
    if (!pList)
        return false;
    // While an accept or abandon is unanswered the list could show an outdated state, so nothing
    // is opened; true still tells the caller that the NPC has a list.
    if (!m_setPendingAbandon.empty() || !m_setPendingAccept.empty())
        return true;
    pList->ClearEntries();
    pList->SetNPC(iNpcNumber);
    pList->SetTalkTarget(iNpcOID, bCanTalk);

    std::set<int> listed;
    if (m_pBookkeeper)
        for (const auto& kv : m_pBookkeeper->GetRecords())
        {
            const int iCheck = kv.second.Check;
            if (iCheck == 0)
                continue;
            // Noted before the filters, so a quest with a record does not turn up again among the
            // takeable quests below, even if its own line is left out here.
            listed.insert(kv.first);
            const CCtQuestDefinition* pQuest = FindQuest(kv.first);
            GUtString sState;
            bool bListed = false;
            if (iCheck == 1)
            {
                bListed = IsProvider(pQuest, iNpcNumber);
                GetGameString(1175, "Doing", sState);
            }
            else if (iCheck == 2)
            {
                bListed = IsTaker(pQuest, iNpcNumber);
                GetGameString(1140, "Finish", sState);
            }
            else
            {
                bListed = IsProvider(pQuest, iNpcNumber);
                GetGameString(1151, "Failed", sState);
            }
            // Past this point pQuest cannot be null, because IsProvider and IsTaker answer false
            // for null.
            if (!bListed)
                continue;
            // The state is the line's font index on the list: only the quest stages give lines.
            if (iCheck > 3)
            {
                debug_out.DisplayMsg(0, "TCtQuestSystem::OpenNpcQuestList", "quest %d: record check %d not listed",
                                     kv.first, iCheck);
                continue;
            }
            GUtString sTitle;
            GetSentenceText(pQuest->m_iTitle, sTitle);
            TCtQuestListEntry entry;
            entry.m_iQuestID = kv.first;
            entry.m_iState = iCheck;
            entry.m_iLevel = pQuest->m_iLevel;
            if (pQuest->m_iType == 1)
            {
                entry.m_sTitle = _FormatLine(1211, "Event:%s%s", "ss", sTitle.c_str(), sState.c_str());
            }
            else
                entry.m_sTitle = sTitle + sState;
            pList->AddEntry(entry);
        }

    // Quests without a record come last; their definitions fill the list screen themselves instead
    // of going through an entry built here.
    auto it = m_mapNpcQuests.find(iNpcNumber);
    if (it != m_mapNpcQuests.end())
        for (const CCtQuestDefinition* pQuest : it->second)
            if (!listed.count(pQuest->m_iID))
                pQuest->FillScreen(this, kQuestDialogListScreen, 0, 0);

    GUtString sName;
    GetNpcName(iNpcNumber, sName);
    pList->SetTitle(sName);
    pList->ShowUi();
    return true;
}

} // namespace Quest
