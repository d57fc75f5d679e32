// Turning a quest script's dictionary into a definition, its phases, checks and rewards.
#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CCtReward.h"
#include "Brookfen/Quest/CQuestFactories.h"
#include "Brookfen/Quest/CQuestTextTable.h"
#include "KLib/Utility/GUtLog.h"

namespace Quest
{
namespace
{
// Exclusive upper bounds for script values: check kinds run from 0 to 18, reward kinds from 0 to
// 7, groups are 0 or 1, and display modes 0 to 2.
constexpr int kCheckKinds = 19;
constexpr int kRewardKinds = 8;
constexpr int kRewardGroups = 2;
constexpr int kDisplayModes = 3;

// Item 0 of the list, when it is a tuple of three or more, as x, y, z.
void ReadPosition(const SPyObject& quest, const char* pKey, float vPos[3])
{
    // When the key is absent or the shape is wrong, vPos is left untouched, so a fresh definition
    // keeps its zero position.
    SPyObject list(quest.GetDictItem(pKey));
    if (!list.IsList())
        return;
    SPyObject tuple(list.GetListItem(0));
    if (!tuple.IsTuple() || tuple.GetTupleSize() < 3)
        return;
    for (int i = 0; i < 3; ++i)
        vPos[i] = tuple.GetTupleFloat(i, 0.0f);
}

// Collects the values after the fixed fields, from index 5 for checks and index 2 for rewards. A
// check tuple of eight items gives three parameters; one of exactly five gives an empty list.
std::vector<int> TupleInts(const SPyObject& tuple, int iFirst)
{
    std::vector<int> vInts;
    for (int i = iFirst; i < tuple.GetTupleSize(); ++i)
        vInts.push_back(tuple.GetTupleInt(i, 0));
    return vInts;
}

// Only the log sees a dropped entry; the quest loads without it.
void Dropped(int iQuestID, const char* pList, int iEntry)
{
    debug_out.DisplayMsg(0, "Quest::CCtQuestDefinition", "Quest %d: %s entry %d dropped", iQuestID, pList,
                         iEntry);
}
} // namespace

CCtCheckPhase::~CCtCheckPhase()
{
    for (CCtCheck* pCheck : m_vChecks)
        delete pCheck;
}

// A value that is no dictionary leaves the phase without checks, and such a phase qualifies.
bool CCtCheckPhase::Load(const SPyObject& phase, int& iCheckIndex, bool& bHasCountDown)
{
    if (!phase.IsDict())
        return false;
    LoadCheckSet(phase.GetDictItem("CheckSet"), iCheckIndex, bHasCountDown);
    m_pQualify = std::make_unique<SPyCallable>(phase.GetDictItem("Qualify"));
    m_iDescription = phase.GetDictInt("Description", 0);
    m_iTarget = phase.GetDictInt("Target", 0);
    return true;
}

// A check entry is a tuple of kind, display mode, pattern id, guide id and compare function,
// followed by its parameters. A bad entry is logged and skipped, and loading goes on with the
// next.
void CCtCheckPhase::LoadCheckSet(PyObject* pCheckSet, int& iCheckIndex, bool& bHasCountDown)
{
    SPyObject list(pCheckSet);
    if (!list.IsList())
        return;
    for (int i = 0; i < list.GetListSize(); ++i)
    {
        SPyObject entry(list.GetListItem(i));
        if (!entry.IsTuple() || entry.GetTupleSize() < 5)
        {
            Dropped(m_iQuestID, "CheckSet", i);
            continue;
        }
        const int iKind = entry.GetTupleInt(0, 0);
        // Flagged even when the entry is dropped below.
        if (iKind == 9)
            bHasCountDown = true;
        const int iDisplayMode = entry.GetTupleInt(1, 0);
        const int iPatternID = entry.GetTupleInt(2, 0);
        const int iGuideID = entry.GetTupleInt(3, 0);
        // Held by a unique_ptr so that each continue below frees it; only an accepted entry hands
        // it on.
        auto pCompare = std::make_unique<SPyCallable>(entry.GetTupleItem(4));
        if (iKind < 0 || iKind >= kCheckKinds || !pCompare->IsFunction() || iDisplayMode < 0 ||
            iDisplayMode >= kDisplayModes)
        {
            Dropped(m_iQuestID, "CheckSet", i);
            continue;
        }
        std::unique_ptr<CCheckImpl> pImpl(CCheckImplFactory::Instance().Create(iKind));
        std::unique_ptr<CCtCheck> pCheck(CCtCheckFactory::Instance().Create(iKind));
        if (!pImpl || !pCheck)
        {
            Dropped(m_iQuestID, "CheckSet", i);
            continue;
        }
        // The index is taken only once the entry is accepted, so dropped entries leave no gap: of
        // three entries with the middle one dropped, the others get 0 and 1.
        const int iIndex = iCheckIndex++;
        pImpl->Init(m_iQuestID, GetPhaseType(), m_iPhaseValue, iIndex, TupleInts(entry, 5),
                    pCompare.release());
        // The evaluator is initialised first, then passes to the check, which owns it from here
        // on. The phase in turn owns the check and deletes it in its destructor.
        pCheck->Init(pImpl.release(), iDisplayMode, iPatternID, iGuideID);
        m_vChecks.push_back(pCheck.release());
    }
}

bool CCtSuccessfulPhase::Load(const SPyObject& phase)
{
    if (!phase.IsDict())
        return false;
    LoadRewardSet(phase.GetDictItem("RewardSet"));
    m_iDescription = phase.GetDictInt("Description", 0);
    m_iTarget = phase.GetDictInt("Target", 0);
    return true;
}

void CCtSuccessfulPhase::LoadRewardSet(PyObject* pRewardSet)
{
    SPyObject list(pRewardSet);
    if (!list.IsList())
        return;
    for (int i = 0; i < list.GetListSize(); ++i)
    {
        SPyObject entry(list.GetListItem(i));
        if (!entry.IsTuple() || entry.GetTupleSize() < 2)
        {
            Dropped(m_iQuestID, "RewardSet", i);
            continue;
        }
        const int iKind = entry.GetTupleInt(0, 0);
        const int iGroup = entry.GetTupleInt(1, 0);
        std::unique_ptr<CCtReward> pReward;
        // Values out of range never reach the factory. They leave pReward null, so the test below
        // handles them together with an unknown kind and a failed Init.
        if (iGroup >= 0 && iGroup < kRewardGroups && iKind >= 0 && iKind < kRewardKinds)
            pReward.reset(CCtRewardFactory::Instance().Create(iKind));
        if (!pReward || !pReward->Init(TupleInts(entry, 2)))
        {
            Dropped(m_iQuestID, "RewardSet", i);
            continue;
        }
        pReward->SetQuestID(m_iQuestID);
        // This is the only place where the loader creates a group, and it adds a reward at once.
        // HasRewardGroup relies on that when it takes the key's presence as proof of a reward.
        m_mapRewards[iGroup].push_back(pReward.release());
    }
}

// The result is true for a value that is no dictionary as well, so it does not tell whether
// anything was loaded; a fresh definition then still has id 0 and no phases.
bool CCtQuestDefinition::LoadQuestDefinition(const SPyObject& quest)
{
    if (!quest.IsDict())
        return true;
    m_sID = GUtString(quest.GetDictString("ID", std::string()).c_str());
    // The number must be set before the phases are built, since each takes it in its constructor.
    // The exclusive quests below go through the same conversion, which makes their ids comparable
    // with this one.
    m_iID = QuestIDFromText(m_sID.c_str());
    m_iTitle = quest.GetDictInt("Title", 0);
    m_iType = quest.GetDictInt("Type", 0);
    m_iInitialRegion = quest.GetDictInt("InitialRegion", 0);
    m_iProviderType = quest.GetDictInt("ProviderType", 0);
    m_iProviderData = quest.GetDictInt("ProviderData", 0);
    ReadPosition(quest, "ProviderNPCPosition", m_vProviderPos);
    m_iTakerType = quest.GetDictInt("TakerType", 0);
    m_iTakerData = quest.GetDictInt("TakerData", 0);
    ReadPosition(quest, "TakerNPCPosition", m_vTakerPos);
    m_iLevel = quest.GetDictInt("Level", 0);
    // A script without this key gets a cap of 1; it must state 0 to lift the limit.
    m_iTakeCountCap = quest.GetDictInt("TakeCountCap", 1);
    SPyObject exclusive(quest.GetDictItem("ExclusiveSet"));
    if (exclusive.IsList())
        for (int i = 0; i < exclusive.GetListSize(); ++i)
            m_vExclusiveSet.push_back(QuestIDFromText(exclusive.GetListString(i, std::string()).c_str()));

    // One counter runs through the preface, normal and failed phases in this order. With two
    // preface and three normal checks, the failed phase starts at index 5. Reordering the loads
    // would renumber the checks.
    int iCheckIndex = 0;
    delete m_pPrefacePhase;
    m_pPrefacePhase = new CCtPrefacePhase(m_iID);
    // The result is not looked at: a missing phase dictionary still leaves an empty phase object,
    // so all four pointers are set after a dictionary was loaded.
    m_pPrefacePhase->Load(SPyObject(quest.GetDictItem("PrefacePhase")), iCheckIndex, m_bHasCountDown);
    delete m_pNormalPhase;
    m_pNormalPhase = new CCtNormalPhase(m_iID);
    m_pNormalPhase->Load(SPyObject(quest.GetDictItem("NormalPhase")), iCheckIndex, m_bHasCountDown);
    delete m_pFailedPhase;
    m_pFailedPhase = new CCtFailedPhase(m_iID);
    m_pFailedPhase->Load(SPyObject(quest.GetDictItem("FailedPhase")), iCheckIndex, m_bHasCountDown);
    delete m_pSuccessfulPhase;
    m_pSuccessfulPhase = new CCtSuccessfulPhase(m_iID);
    m_pSuccessfulPhase->Load(SPyObject(quest.GetDictItem("SuccessfulPhase")));
    return true;
}
} // namespace Quest
