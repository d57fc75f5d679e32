#pragma once
// A game stage with nothing in it but a UI system: the factory builds no member, and the UI system is the
// one a test parks in the common data, which the stage takes as kept from an earlier stage. The stage
// fails its loading (no scene) and is there for GameStage() and GetUISystem() only.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"

#include <memory>

namespace qmtest
{
class NullStageFactory : public TCtGameStageFactory
{
  public:
#define QM_NULL_MEMBER(Type, Name)                                                                           \
    Type* Create##Name(TCtClient*) override { return nullptr; }
    QM_NULL_MEMBER(TScSyncObjUpdater, SyncUpdater)
    QM_NULL_MEMBER(TCtItemSystem, ItemSystem)
    QM_NULL_MEMBER(TCtFightingSystem, FightingSystem)
    QM_NULL_MEMBER(TCtPlayerSystem, PlayerSystem)
    QM_NULL_MEMBER(TCtMonsterSystem, MonsterSystem)
    QM_NULL_MEMBER(TCtNPCSystem, NPCSystem)
    QM_NULL_MEMBER(TCtPetSystem, PetSystem)
    QM_NULL_MEMBER(TCtIMSystem, IMSystem)
    QM_NULL_MEMBER(TCtAiTalkSystem, AiTalkSystem)
    QM_NULL_MEMBER(TCtGuildSystem, GuildSystem)
    QM_NULL_MEMBER(TCtNGuildSystem, NGuildSystem)
    QM_NULL_MEMBER(TCtFactionSystem, FactionSystem)
    QM_NULL_MEMBER(TCtSkillSystem, SkillSystem)
    QM_NULL_MEMBER(TCtTradeSystem, TradeSystem)
    QM_NULL_MEMBER(TCtGroupSystem, GroupSystem)
    QM_NULL_MEMBER(TCtPKSystem, PKSystem)
    QM_NULL_MEMBER(TCtMarketSystem, MarketSystem)
    QM_NULL_MEMBER(Quest::TCtQuestSystem, QuestSystem)
    QM_NULL_MEMBER(TCtEventSystem, EventSystem)
    QM_NULL_MEMBER(TCtNewPlayerTipSystem, NewPlayerTipSystem)
    QM_NULL_MEMBER(Qm::CGroupSystemCT, RecruitGroupSystem)
    QM_NULL_MEMBER(TCtPayBankSystem, PayBankSystem)
    QM_NULL_MEMBER(TCtFortuneSystem, FortuneSystem)
    QM_NULL_MEMBER(TCtHouseSystem, HouseSystem)
#undef QM_NULL_MEMBER
    TCtGameUiSystem* CreateUiSystem(TCtGameStage*, int, int) override { return nullptr; }
    TCtChatSystem* CreateChatSystem(TCtClient*, TCtChatHost*) override { return nullptr; }
    TCtGmCommandSystem* CreateGmCommandSystem(TCtClient*, TCtGmHost*) override { return nullptr; }
    TCtGMToolSystem* CreateGMToolSystem(TCtClient*, TCtGMToolHost*) override { return nullptr; }
    TPathFindDataManager* CreatePathFindDataManager() override { return nullptr; }
    TCt3DControl* Create3DControl(int, int) override { return nullptr; }
    TCtAutoTip* CreateAutoTip(TCtPlayerSystem*, TCtClientStageHooks*) override { return nullptr; }
    TCtGameScene* CreateScene() override { return nullptr; }
};

// Builds a stage over the UI system for the scope's lifetime; the UI system stays the caller's, and so
// does a factory given in place of the null one.
class StageOverUi
{
  public:
    explicit StageOverUi(TCtGameUiSystem& ui, TCtGameStageFactory* pFactory = nullptr) : m_pSaved(g_pCommonData)
    {
        g_pCommonData = &m_Data;
        m_Data.m_pGameUiSystem = &ui;
        SetGameStageFactory(pFactory ? pFactory : &m_Factory);
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
    }
    ~StageOverUi()
    {
        m_pStage.reset();
        SetGameStageFactory(nullptr);
        m_Data.m_pGameUiSystem = nullptr;
        g_pCommonData = m_pSaved;
        // A kept UI leaves input off until the next ready stage.
        GUiSystem::EnableAll(TRUE);
        EnableIONotify(false);
    }
    StageOverUi(const StageOverUi&) = delete;
    StageOverUi& operator=(const StageOverUi&) = delete;
    TCtGameStage& Stage() { return *m_pStage; }
    TCtCommonData& Data() { return m_Data; }

  private:
    TCtCommonData* m_pSaved;
    TCtCommonData m_Data;
    NullStageFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
};
} // namespace qmtest
