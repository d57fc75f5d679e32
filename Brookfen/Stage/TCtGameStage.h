#pragma once
// The stage that runs while the player is in the world. It builds, in a fixed order, every game system,
// reconnects to the region server, loads the region's scene, and owns and deletes all of it; the in-game
// UI system outlives it in the common data until a stage goes back to the login stage. Loading runs
// frame by frame until every part is ready; only then does the stage animate and draw.
//
// Every member comes from the game-stage factory; a null member is skipped by every step.
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Stage/TCtCityViewer.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Client/TCtGmCommandSystem.h"
#include "Brookfen/Fight/TCtPKSystem.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Client/TCtStage.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"

#include <set>
#include <string>
#include <utility>

class TCtGameStageFactory;
class TCtGameScene;
class MSnUniverse;
class TCtGameUiSystem;
class TScSyncObjUpdater;
class TCtItemSystem;
class TCtFightingSystem;
class TCtPlayerSystem;
class TCtMonsterSystem;
class TCtNPCSystem;
class TCtPetSystem;
class TCtIMSystem;
class TCtAiTalkSystem;
class TCtGuildSystem;
class TCtNGuildSystem;
class TCtFactionSystem;
class TCtSkillSystem;
class TCtTradeSystem;
class TCtGroupSystem;
class TCtPKSystem;
class TCtMarketSystem;
class TCtEventSystem;
class TCtNewPlayerTipSystem;
class TCtPayBankSystem;
class TCtFortuneSystem;
class TCtHouseSystem;
class TCtAutoTip;
class TCt3DControl;
class GUiEvent;
class GUiView;

class TCtCreature;
class TPathFindDataManager;
class TSnSceneFNTableEntry;
class TFsUnit;
class GDsSystem;
class SPathFindBaseVisualData;
namespace Quest
{
class TCtQuestSystem;
}
namespace Qm
{
class CGroupSystemCT;
}

// The statistics switch (DEBUGINFO) and the simulated moves' smoothing mode (SIMSMOOTH).
extern int g_iShowStatistics;
// The start-up's free video memory and memory sum, which the statistics overlay compares against.
void TCtRecordStartMemoryFigures();
extern int g_iSimMoveSmoothMode;

// IO notify: while on, every 30 units of reported progress draw one UI-only frame.
void EnableIONotify(bool bOn);
void OnIONotify(int iAmount);

// The game stage's ticket (a region change) and the login stage's (going back).
class TCtGameStageTicket : public TCtNextStageTicket
{
  public:
    TCtStage* CreateStage() override;
};

class TCtLoginStageTicket : public TCtNextStageTicket
{
  public:
    TCtStage* CreateStage() override;
};

class TCtGameStage : public TCtStage, public TCtUiCBInterFace
{
  public:
    TCtGameStage(int iWidth, int iHeight);
    ~TCtGameStage() override;

    static TCtGameStage* GameStage() { return ms_pGameStage; }

    int GetStageKind() const override { return kStageGame; }
    TCtNextStageTicket* GetNextStageTicket() override;
    TCtNextStageTicket* GetBackStageTicket() override;
    void Update(int iSteps) override;
    void LateUpdate(int iSteps) override;
    void Render(int iSteps) override;

    // The common dialog's answers (the logout question).
    void OnOK() override;
    // Declining the question keeps the player in the game.
    void OnCancel() override {}

    // What reaches the bare world through the desk view. A key hook answers 1 when it took the key; the
    // mouse hooks answer 0 and the desk view lets its own handling run after them.
    virtual int OnKeyDown(int iKey);
    virtual int OnKeyUp(int iKey);
    virtual int OnLDown(const GUiEvent& e);
    virtual int OnLUp(const GUiEvent& e);
    virtual int OnRDown(const GUiEvent& e);
    virtual int OnRUp(const GUiEvent& e);
    virtual int OnMDown(const GUiEvent& e);
    virtual int OnMUp(const GUiEvent& e);
    virtual int OnLDBClick(const GUiEvent& e);
    virtual int OnRDBClick(const GUiEvent& e);
    virtual int OnMDBClick(const GUiEvent& e);
    virtual int OnMouseMove(const GUiEvent& e);
    virtual int OnMouseWheel(const GUiEvent& e);
    // The media notification: the media-player screen handles its pending events.
    void OnMediaEvent();

    // The stage's console commands: 1 when taken, with the reply (if any) in sReply.
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sReply);
    void OnHelpCommand(std::deque<GUtString>& help);
    // The path-find debug view that PATHDATA built; null when there is none.
    SPathFindBaseVisualData* GetPathFindVisual() const { return m_pPathFindVisual; }
    BOOL IsAnimateEnabled() const { return m_bAnimateEnabled; }

    // The loading screen takes the amount as its frame step and comes to the top.
    void OnIONotify(int iAmount);
    void SetClientReady(BOOL bReady) { m_bClientReady = bReady; }
    BOOL IsClientReady() const { return m_bClientReady; }
    // Whether the loading gave up on this region (no scene row, or the scene did not load): the stage is
    // marked back and does nothing until it is deleted.
    BOOL IsFailed() const { return m_bFailed; }

    void InsertShadowMap(int iRgnID, const TSnSceneFNTableEntry* pSceneFNTableEntry);
    // Takes the viewer; the stage deletes it.
    void SetCityViewer(TCtCityViewer* pViewer)
    {
        delete m_pCityViewer;
        m_pCityViewer = pViewer;
    }
    TCtCityViewer* GetCityViewer() const { return m_pCityViewer; }
    // The city model in place of the world and the HUD; 1 when shown, 0 without a viewer or an own
    // player. Hide answers 1 (0 without an own player).
    int ShowCityView(const GUtString& sCityName, const GUtString& sSceneFile, int iHouseRgnID,
                     int iNonHouseRgnID);
    int HideCityView();
    // The statistics overlay of one drawn frame (while the statistics switch is on).
    void ShowStatistics();
    const char* GetStatisticsLine(int i) const
    {
        return i == 0 ? m_szStatisticsLine1 : i == 1 ? m_szStatisticsLine2 : m_szStatisticsLine3;
    }

    TCtGameUiSystem* GetUISystem() const { return m_pUISystem; }
    TCtFightingSystem* GetFightingSystem() const { return m_pFightingSystem; }
    TCtPlayerSystem* GetPlayerSystem() const { return m_pPlayerSystem; }
    TCtHouseSystem* GetHouseSystem() const { return m_pHouseSystem; }
    TCtMonsterSystem* GetMonsterSystem() const { return m_pMonsterSystem; }
    TCtNPCSystem* GetNPCSystem() const { return m_pNPCSystem; }
    TCtPetSystem* GetPetSystem() const { return m_pPetSystem; }
    TCtItemSystem* GetItemSystem() const { return m_pItemSystem; }
    TCtChatSystem* GetChatSystem() const { return m_pChatSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }
    TCtAiTalkSystem* GetAiTalkSystem() const { return m_pAiTalkSystem; }
    TCtGmCommandSystem* GetGmCommandSystem() const { return m_pGmCommandSystem; }
    TCtGuildSystem* GetGuildSystem() const { return m_pGuildSystem; }
    TCtSkillSystem* GetSkillSystem() const { return m_pSkillSystem; }
    TCtTradeSystem* GetTradeSystem() const { return m_pTradeSystem; }
    TCtGroupSystem* GetGroupSystem() const { return m_pGroupSystem; }
    TCtGMToolSystem* GetGMToolSystem() const { return m_pGMToolSystem; }
    TCtPKSystem* GetPKSystem() const { return m_pPKSystem; }
    TCtNGuildSystem* GetNGuildSystem() const { return m_pNGuildSystem; }
    TCtFactionSystem* GetFactionSystem() const { return m_pFactionSystem; }
    TCtMarketSystem* GetMarketSystem() const { return m_pMarketSystem; }
    Quest::TCtQuestSystem* GetQuestSystem() const { return m_pQuestSystem; }
    TCtEventSystem* GetEventSystem() const { return m_pEventSystem; }
    TCtNewPlayerTipSystem* GetNewPlayTipSystem() const { return m_pNewPlayerTipSystem; }
    Qm::CGroupSystemCT* GetRecruitGroupSystem() const { return m_pRecruitGroupSystem; }
    TCtPayBankSystem* GetPayBankSystem() const { return m_pPayBankSystem; }
    TCtFortuneSystem* GetFortuneSystem() const { return m_pFortuneSystem; }
    TPathFindDataManager* GetPathFindDataManager() const { return m_pPathFindDataManager; }
    TCt3DControl* Get3DControl() const { return m_p3DControl; }
    TCtAutoTip* GetAutoTip() const { return m_pAutoTip; }
    TScSyncObjUpdater* GetSyncUpdater() const { return m_pSyncUpdater; }
    TScSyncObjUpdater* SyncUpdater() const { return m_pSyncUpdater; }
    TCtGameScene* GetScene() const { return m_pScene; }
    // The universe the live game scene created (the process-wide one), or null.
    static MSnUniverse* Universe();
    void GetSPSBound(float& fMinX, float& fMaxX, float& fMinY, float& fMaxY) const;
    // The four bounds in place: minimum x, maximum x, minimum y, maximum y.
    const float* GetSPSBound() const { return m_faSceneBound; }

    // Null for 0, an id of no creature kind, or a player marked for removal.
    TCtCreature* GetCreature(int iOID);
    // The fighting unit of an object id (deleted by the caller); null for none. Brookfen/Stage/TCtGameStageFight.cpp.
    TFsUnit* CreateObject(int iOID);
    int AddMessage(const GUtString& sText, int iType);
    bool bIsEditHaveWord();
    // Strict: a point exactly at the range is outside.
    bool IsInMyVisibleRange(float fX, float fY, float fRange);
    void SaveChangeRgnInfo(int iNumber, const GUtString& sText, int iValue);
    int GetChangeRgnNumber() const { return m_iChangeRgnNumber; }
    const GUtString& GetChangeRgnText() const { return m_sChangeRgnText; }
    int GetChangeRgnValue() const { return m_iChangeRgnValue; }

    // The game stage's answer to a logged message (the log's display callback while a stage lives).
    static void DisplayLog(int iType, const char* pTitle, const char* pText);
    // 1 from the start; cleared only while a console script runs.
    static void SetInfoLogFilter(BOOL bOn) { ms_bInfoLogFilter = bOn; }

  private:
    // What the client, the chat, GM command and GM tool systems ask of the stage while it lives.
    class Hooks : public TCtClientStageHooks
    {
      public:
        Hooks(TCtGameStage& stage, TCtClientStageHooks* pPrevious) : m_Stage(stage), m_pPrevious(pPrevious) {}
        TCtClientStageHooks* GetPrevious() const { return m_pPrevious; }
        int GetCurrentStageKind() override;
        void OnMLSConnected(GDsStub* p) override;
        void OnMLSDisconnected(GDsStub* p) override;
        BOOL HasGameStage() override { return TRUE; }
        BOOL IsClientReady() override { return m_Stage.IsClientReady(); }
        void AddMessage(const GUtString& sText, int iType) override { m_Stage.AddMessage(sText, iType); }
        // The objects synchronised over a lost link leave it with the link.
        void OnSyncStubDisconnected(GUtMsg* pMsg, GDsStub* pStub) override;
        // The item description's countdown, every tick.
        void RefreshItemRemainingTime() override;
        BOOL HasOwnPlayer() override;
        int GetOwnPlayerAttr(int i) override;
        GUtString GetGameString(int iID, const char* pDefault) override;
        GUtString GetScriptPath() override;
        int RunPyFile(const GUtString& sPath) override;
        int RunStr(const GUtString& sText) override;
        int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                           GUtString& sReply) override
        {
            return m_Stage.OnParseCommand(iPlayerID, sCommand, iArgc, pArgs, sReply);
        }
        void OnHelpCommand(std::deque<GUtString>& help) override { m_Stage.OnHelpCommand(help); }

      private:
        TCtGameStage& m_Stage;
        TCtClientStageHooks* m_pPrevious;
    };

    class ChatHost : public TCtChatHost
    {
      public:
        explicit ChatHost(TCtGameStage& stage) : m_Stage(stage) {}
        TCtUiMsgBoard* FindMessageBoard() override;
        GUtString GameString(int iID, const char* pDefault) override;
        // By kind through the player, monster and NPC systems; an unknown id is logged once.
        BOOL GetCreatureName(int iKind, int iOID, GUtString& sName) override;
        void ShowMsgBubble(int iKind, int iOID, const GUtString& sText) override;
        void ShowEmotion(int iKind, int iOID, int iMotion, int iEmotion, const GUtString& sPhrase) override;
        void OnPetChat(const GUtString& sText) override;
        BOOL SendToServer(GUtMsg* pMsg) override;

      private:
        TCtCreature* _Find(int iKind, int iOID);
        TCtGameStage& m_Stage;
        std::set<std::pair<int, int>> m_Unknown;
    };

    // What the avatars reach: the defaults, with the stage's texts and its audio centre. Installed while
    // the stage lives.
    class PlayerHost : public TCtPlayerHost
    {
      public:
        explicit PlayerHost(TCtGameStage& stage) : m_Stage(stage) {}
        GUtString GameString(int iID, const char* pDefault) override;
        void PlaySoundAt(int iSound, const float* pfPos) override;

      private:
        TCtGameStage& m_Stage;
    };

    class GmHost : public TCtGmHost
    {
      public:
        explicit GmHost(TCtGameStage& stage) : m_Stage(stage) {}
        BOOL GetMe(Player& me) override;
        GUtString GameString(int iID, const char* pDefault) override;
        void AddMessage(const GUtString& text, int iDisplay) override { m_Stage.AddMessage(text, iDisplay); }
        GUtString GetJobName(int iJob) override;
        // The console's instant message goes through the friends system.
        void SendInstantMessage(int iTargetOID, const GUtString& text, int iKind, int iFromOID,
                                const GUtString& sFromName) override;

      private:
        TCtGameStage& m_Stage;
    };

    class ToolHost : public TCtGMToolClientHost
    {
      public:
        explicit ToolHost(TCtGameStage& stage) : m_Stage(stage) {}
        // The help request screen (28) shows the outcome; FALSE without it.
        BOOL TellHelpScreen(int iAccepted) override;
        GUtString GameString(int iID, const char* pDefault) override;
        void AddMessage(const GUtString& text, int iDisplay) override { m_Stage.AddMessage(text, iDisplay); }

      private:
        TCtGameStage& m_Stage;
    };

    // What the life-skill and PK systems need of the stage: screens, the own player, tables and the
    // current stub. Brookfen/Stage/TCtGameStageServices.cpp.
    class SkillHost : public TCtSkillHost
    {
      public:
        explicit SkillHost(TCtGameStage& stage) : m_Stage(stage) {}
        GUtString GameString(int iID, const char* pDefault) override;
        void AddMessage(const GUtString& text, int iColour) override { m_Stage.AddMessage(text, iColour); }
        BOOL SendToServer(GUtMsg* pMsg, BOOL bGuaranteed) override;
        void RefreshSkillScreen() override;
        void AskAttack(int iFightSkillID) override;
        void AimSkill(int iFightSkillID) override;
        void OpenMakeScreen(int iParam, int iSkillID, int iLevel) override;
        void OpenRepairScreen(int iParam, int iSkillID, int iLevel) override;
        BOOL IsShopScreenVisible() override;
        void OpenShopScreen(int iSkillID, int iLevel, int iMode, int iParam) override;
        void ShowLimitOver() override;
        TIsItemList* GetInventory() override;
        const TIsItemTableEntry* GetItemRow(int iItemNo) override;
        void PlayOwnEffect(const char* pFile) override;
        int GetOwnObjectID() override;
        TPrPlayer* GetOwnPlayer() override;
        void LoadShortcuts() override;
        TPrPlayer* FindScenePlayer(int iOID) override;
        void RefreshBackpack() override;
        TCtUiMake* GetMakeScreen() override;
        TCtUiRefine* GetRefineScreen() override;
        TCtUiNpcRepair* GetNpcRepairScreen() override;
        TCtUiOpenRepairShop* GetOpenRepairShopScreen() override;
        TCtUiGoRepairShop* GetGoRepairShopScreen() override;
        TCtUiShop* GetShopScreen() override;
        TCtUiTradeNPC* GetTradeScreen() override;

      private:
        template <class T> T* _Screen(int iID);
        TCtGameStage& m_Stage;
    };

    class PKHost : public TCtPKHost
    {
      public:
        explicit PKHost(TCtGameStage& stage) : m_Stage(stage) {}
        TCtUiEnterPKScene* GetEnterScreen() override;
        TCtUiPKRanking* GetRankingScreen() override;
        BOOL HasSceneRow(int iRegionID) override;
        int GetOwnObjectID() override;

      private:
        TCtGameStage& m_Stage;
    };

    void _Build(int iWidth, int iHeight);
    BOOL _LoadScene(int iRgnID);
    // Gives up on the region: logged by the caller, the stage goes back.
    void _Fail();
    void _Attach(GDsSystem* pSystem);
    void _Detach(GDsSystem* pSystem);
    void _LoadingStep();
    // What the loading steps wait for, in their order: a label, or the first game system not yet enabled;
    // neither once everything is ready.
    struct LoadingWait
    {
        const char* pLabel = nullptr;
        TNwSubSystem* pSystem = nullptr;
    };
    LoadingWait _LoadingWait();
    void _TraceLoadingWait(const LoadingWait& wait);
    void _HalfSecondTick(int iSteps);
    BOOL _GetOwnPosition(GMhVector& position, float& fFacing);
    // Input and commands.
    int _OnCtrlKey(int iKey);
    int _OnDigitKey(int iKey);
    int _OnPoseKey(int iKey, int iFirst, int iFrom, int iSecond);
    void _OnEscape();
    void _OnStatusKey(int iPage);
    int _OnLimitGaugeKey(int iKey);
    void _TakeScreenshot();
    void _FlipOwnBars();
    BOOL _IsInputOfTextScreen(GUiView* pFocus);
    // The own player's space: its scene name and the transform of the space (12 floats); FALSE, logged,
    // when the player has none.
    BOOL _GetOwnSpace(int iPlayerID, GUtString& sSceneName, float* pfMatrix12, float* pfLocal);
    void _OnPathData(int iPlayerID, int iArgc, const GUtString* pArgs, GUtString& sReply);
    void _OnSectorID(int iPlayerID, GUtString& sReply);

    static TCtGameStage* ms_pGameStage;
    static BOOL ms_bInfoLogFilter;

    TCtGameStageFactory* m_pFactory;
    Hooks m_Hooks;
    ChatHost m_ChatHost;
    PlayerHost m_PlayerHost;
    TCtPlayerHost* m_pPreviousPlayerHost = nullptr;
    GmHost m_GmHost;
    ToolHost m_ToolHost;
    SkillHost m_SkillHost;
    PKHost m_PKHost;

    int m_iChangeRgnNumber = 0;
    GUtString m_sChangeRgnText;
    int m_iChangeRgnValue = 0;
    int m_iHalfSecondCounter = 0;
    int m_iTenthSecondCounter = 0;
    TScSyncObjUpdater* m_pSyncUpdater = nullptr;
    TCtGameUiSystem* m_pUISystem = nullptr;
    TCtFightingSystem* m_pFightingSystem = nullptr;
    TCtPlayerSystem* m_pPlayerSystem = nullptr;
    TCtHouseSystem* m_pHouseSystem = nullptr;
    TCtMonsterSystem* m_pMonsterSystem = nullptr;
    TCtItemSystem* m_pItemSystem = nullptr;
    TCtNPCSystem* m_pNPCSystem = nullptr;
    TCtPetSystem* m_pPetSystem = nullptr;
    TCtChatSystem* m_pChatSystem = nullptr;
    TCtIMSystem* m_pIMSystem = nullptr;
    TCtAiTalkSystem* m_pAiTalkSystem = nullptr;
    TCtGmCommandSystem* m_pGmCommandSystem = nullptr;
    TCtGuildSystem* m_pGuildSystem = nullptr;
    TCtSkillSystem* m_pSkillSystem = nullptr;
    TCtTradeSystem* m_pTradeSystem = nullptr;
    TCtGroupSystem* m_pGroupSystem = nullptr;
    TCtGMToolSystem* m_pGMToolSystem = nullptr;
    TCtAutoTip* m_pAutoTip = nullptr;
    TCtPKSystem* m_pPKSystem = nullptr;
    TCtMarketSystem* m_pMarketSystem = nullptr;
    Quest::TCtQuestSystem* m_pQuestSystem = nullptr;
    TCtEventSystem* m_pEventSystem = nullptr;
    TCtNewPlayerTipSystem* m_pNewPlayerTipSystem = nullptr;
    Qm::CGroupSystemCT* m_pRecruitGroupSystem = nullptr;
    TCtPayBankSystem* m_pPayBankSystem = nullptr;
    TCtFortuneSystem* m_pFortuneSystem = nullptr;
    TCtNGuildSystem* m_pNGuildSystem = nullptr;
    TCtFactionSystem* m_pFactionSystem = nullptr;
    BOOL m_bClientReady = FALSE;
    // The step trace's last "loading waits for" line.
    std::string m_sTracedLoadingWait;
    float m_faSceneBound[4] = {};
    TCtCityViewer* m_pCityViewer = nullptr;
    TCt3DControl* m_p3DControl = nullptr;
    TPathFindDataManager* m_pPathFindDataManager = nullptr;
    TCtGameScene* m_pScene = nullptr;
    SPathFindBaseVisualData* m_pPathFindVisual = nullptr;
    GUtTimer m_StatisticsTimer;
    int m_iStatisticsFrames = 0;
    int64_t m_llStatisticsFreeVideoMemory = 0;
    int64_t m_llStatisticsUsedMemory = 0;
    char m_szStatisticsLine1[256] = {};
    char m_szStatisticsLine2[256] = {};
    char m_szStatisticsLine3[512] = {};
    BOOL m_bAnimateEnabled = TRUE;
    BOOL m_bPlayerVisible = TRUE;
    BOOL m_bReleaseUIOnExit = FALSE;
    BOOL m_bFailed = FALSE;
    BOOL m_bNewUISystem = FALSE;
};
