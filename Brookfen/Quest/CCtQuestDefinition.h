#pragma once
// One quest as loaded from its quest script: its identity, the NPCs that give and take it and its four
// phases. The common data owns every definition for the whole run.
#include "Brookfen/Quest/CQuestTime.h"
#include "KLib/Utility/GUtString.h"
#include "VLib/Python/PyCallable.h"
#include "VLib/Python/PyObject.h"

#include <map>
#include <memory>
#include <vector>

namespace Quest
{
class CBookkeeper;
class TCtQuestSystem;
class CCtReward;
class CCtCheck;

class CCtPhase
{
  public:
    explicit CCtPhase(int iQuestID) : m_iQuestID(iQuestID) {}
    virtual ~CCtPhase() = default;
    CCtPhase(const CCtPhase&) = delete;
    CCtPhase& operator=(const CCtPhase&) = delete;
    // 0 preface, 1 normal, 2 successful, 3 failed.
    virtual int GetPhaseType() const = 0;
    virtual bool Load(const SPyObject& /*phase*/) { return false; }

    int m_iDescription = 0;
    int m_iTarget = 0;
    int m_iQuestID;
};

// What the preface, normal and failed phases share: their checks and the function combining them.
class CCtCheckPhase : public CCtPhase
{
  public:
    CCtCheckPhase(int iQuestID, int iPhaseValue) : CCtPhase(iQuestID), m_iPhaseValue(iPhaseValue) {}
    ~CCtCheckPhase() override;
    using CCtPhase::Load;
    // Checks get indexes from the counter, which runs on across the quest's phases.
    virtual bool Load(const SPyObject& phase, int& iCheckIndex, bool& bHasCountDown);
    void LoadCheckSet(PyObject* pCheckSet, int& iCheckIndex, bool& bHasCountDown);
    // No checks qualifies; otherwise the Qualify function judges the checks' results.
    bool Qualifies(CBookkeeper& bookkeeper) const;
    // Every check writes its target line (also after one answered false); true when all did.
    bool DescribeChecks(TCtQuestSystem* pSystem, int iScreenID, bool bFlag) const;
    // The same over the count-down checks only.
    bool DescribeCountDowns(TCtQuestSystem* pSystem, int iScreenID) const;
    // Parameter 0 of the first check of that kind; -1 without one.
    int FirstParamOfKind(int iKind) const;

    std::vector<CCtCheck*> m_vChecks;
    std::unique_ptr<SPyCallable> m_pQualify;
    int m_iPhaseValue;
};

class CCtPrefacePhase : public CCtCheckPhase
{
  public:
    explicit CCtPrefacePhase(int iQuestID) : CCtCheckPhase(iQuestID, 2) {}
    int GetPhaseType() const override { return 0; }
};

class CCtNormalPhase : public CCtCheckPhase
{
  public:
    explicit CCtNormalPhase(int iQuestID) : CCtCheckPhase(iQuestID, 0) {}
    int GetPhaseType() const override { return 1; }
};

class CCtFailedPhase : public CCtCheckPhase
{
  public:
    explicit CCtFailedPhase(int iQuestID) : CCtCheckPhase(iQuestID, 0) {}
    int GetPhaseType() const override { return 3; }
};

class CCtSuccessfulPhase : public CCtPhase
{
  public:
    using CCtPhase::CCtPhase;
    ~CCtSuccessfulPhase() override;
    int GetPhaseType() const override { return 2; }
    bool Load(const SPyObject& phase) override;
    void LoadRewardSet(PyObject* pRewardSet);
    // Whether the selectable group (1) has a reward.
    bool HasRewardGroup() const { return m_mapRewards.count(1) != 0; }
    // Group 0 before group 1, each in load order; true when every reward wrote its line.
    bool DescribeRewards(TCtQuestSystem* pSystem, int iScreenID) const;

    // Reward group (0 always given, 1 selectable) -> its owned rewards in load order.
    std::map<int, std::vector<CCtReward*>> m_mapRewards;
};

class CCtQuestDefinition
{
  public:
    CCtQuestDefinition() = default;
    // Virtual so that a definition held by its base pointer is deleted whole.
    virtual ~CCtQuestDefinition();
    CCtQuestDefinition(const CCtQuestDefinition&) = delete;
    CCtQuestDefinition& operator=(const CCtQuestDefinition&) = delete;

    // Fills the definition from its quest dictionary; a value that is no dictionary leaves it unloaded.
    bool LoadQuestDefinition(const SPyObject& quest);

    // Whether the player may take the quest now: refused when closed, in an event period, already held,
    // taken as often as allowed (not for loop quests) or excluded by a held or achieved quest.
    bool CanTake(const CBookkeeper& bookkeeper) const;
    // Writes the quest's texts into screen 77, 80 or 81; false for any other screen.
    bool FillScreen(TCtQuestSystem* pSystem, int iScreenID, int iState, int iFlag) const;
    // Rewrites the count-down lines of the quest on screen 77 or 81.
    bool RefreshCountDowns(TCtQuestSystem* pSystem, int iScreenID) const;
    void SetEventPeriod(const SQuestTime& start, const SQuestTime& end, bool bPeriodFlag);
    bool HasSelectableRewards() const;
    int GetSelectableRewardCount() const;
    // What the preface phase's checks ask of the player, for the requirement lines; -1 when absent.
    int GetRequiredLevel() const;
    int GetRequiredForm() const;
    int GetRequiredCountry() const;
    int GetRequiredSex() const;
    int GetRequiredFame() const;

    int GetID() const { return m_iID; }
    int GetTitle() const { return m_iTitle; }
    int GetLevel() const { return m_iLevel; }
    int GetProviderData() const { return m_iProviderData; }
    int GetTakerData() const { return m_iTakerData; }
    bool IsTakeCountUnlimited() const { return m_iTakeCountCap == 0; }
    bool IsLoopQuest() const { return m_iType == 6; }

    int m_iID = 0;
    GUtString m_sID;
    int m_iType = 0;
    int m_iProviderType = 0;
    int m_iProviderData = 0; // region * 100000 + NPC number
    int m_iTakerType = 0;
    int m_iTakerData = 0;
    int m_iLevel = 0;
    int m_iTitle = 0; // sentence id
    int m_iInitialRegion = 0;
    int m_iTakeCountCap = 1; // 0: no limit
    float m_vProviderPos[3] = {0.0f, 0.0f, 0.0f};
    float m_vTakerPos[3] = {0.0f, 0.0f, 0.0f};
    std::vector<int> m_vExclusiveSet;
    CCtPrefacePhase* m_pPrefacePhase = nullptr;
    CCtNormalPhase* m_pNormalPhase = nullptr;
    CCtFailedPhase* m_pFailedPhase = nullptr;
    CCtSuccessfulPhase* m_pSuccessfulPhase = nullptr;
    bool m_bPeriodFlag = false;
    bool m_bHasCountDown = false;
    SQuestTime m_PeriodStart;
    SQuestTime m_PeriodEnd;
};

// The NPC or monster number of region * 100000 + number, the value taken unsigned.
inline int GetNpcPart(int iData)
{
    return static_cast<int>(static_cast<unsigned>(iData) % 100000u);
}
inline int GetRegionPart(int iData)
{
    return iData / 100000;
}

} // namespace Quest
