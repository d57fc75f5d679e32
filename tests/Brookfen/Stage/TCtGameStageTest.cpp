// The game stage against a recording factory: what it builds, in which order, and every call it makes on
// its members while it loads, runs and is taken down.
#include "Brookfen/Stage/TCtGameStage.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtCityViewer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Fight/TCtPKSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Character/TCtUiEnterPKScene.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Craft/TCtUiMake.h"
#include "Brookfen/Ui/Craft/TCtUiRepair.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "Brookfen/Client/TGarbageCollector.h"
#include "Brookfen/Stage/TPathFindDataManager.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfWindow.h"
#include "WLib/MSnDominator.h"
#include "support/IMFixtures.h"
#include "support/DebugLogFile.h"
#include "support/SkillFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// Compares whole strings, so "UI StepLoading 3" is not counted for "UI StepLoading 30", nor "UI
// SetGameStage" for "UI SetGameStage null".
int Count(const Calls& v, const std::string& s)
{
    return (int)std::count(v.begin(), v.end(), s);
}

// Position of the first call, -1 when it never came.
int Index(const Calls& v, const std::string& s)
{
    auto it = std::find(v.begin(), v.end(), s);
    return it == v.end() ? -1 : (int)(it - v.begin());
}

// A scene that draws nothing. Its overrides write into the call list owned by the factory, so
// scene calls and UI calls can be compared by position in one sequence. The list is held by
// reference and must outlive the scene.
class RecordingScene : public TCtGameScene
{
  public:
    explicit RecordingScene(Calls& calls) : m_Calls(calls) {}
    void GetMaxTextureSize(int& w, int& h) override
    {
        // The two limits differ so that the clamp shows on each side: the stage is expected to
        // call CreateUniverse with 512x256, the width cut down from 2048 and the height kept at
        // 256.
        w = 2048;
        h = 256;
        m_Calls.push_back("GetMaxTextureSize");
    }
    void SetParticleFactor(float) override { m_Calls.push_back("SetParticleFactor"); }
    void CreateUniverse(int w, int h) override
    {
        m_Calls.push_back("CreateUniverse " + std::to_string(w) + "x" + std::to_string(h));
    }
    BOOL LoadSPS(const GUtString& s, int, const GUtString&) override
    {
        m_Calls.push_back(std::string("LoadSPS ") + s.c_str());
        // The answer decides whether the stage counts the scene as loaded; with FALSE the stage
        // marks itself failed and goes back.
        return m_bLoads;
    }
    void ApplySceneSettings(int, int) override { m_Calls.push_back("ApplySceneSettings"); }
    int AddShadowImage(float, float, float, float, const GUtString& sName, int, int) override
    {
        m_Calls.push_back(std::string("AddShadowImage ") + sName.c_str());
        return 0;
    }
    void AttachSoundListener() override { m_Calls.push_back("AttachSoundListener"); }
    void GetSPSBound(float* p) override
    {
        // The order is low and high of the first axis, then low and high of the second. The map
        // size follows from the differences: 30 - (-10) = 40 and 25 - 5 = 20, which is the "UI
        // SetMapSize 40x20" the build test looks for.
        p[0] = -10.0f;
        p[1] = 30.0f;
        p[2] = 5.0f;
        p[3] = 25.0f;
    }
    void InitialSwitch(const GMhVector&, float) override { m_Calls.push_back("InitialSwitch"); }
    void BSPSwitch(const GMhVector&, const GMhVector* p) override
    {
        // The second vector is optional, and the recorded text tells the two forms apart. The
        // frame test expects the plain form, without a facing.
        m_Calls.push_back(p ? "BSPSwitch facing" : "BSPSwitch");
    }
    void ControlProcess(int) override { m_Calls.push_back("ControlProcess"); }
    void RenderPreProcess() override { m_Calls.push_back("RenderPreProcess"); }
    void AnimationProcess(int) override { m_Calls.push_back("AnimationProcess"); }
    void Set3DMasterVolume(float f) override
    {
        // The cast drops the fraction, so a volume of 1.0 is recorded as "Set3DMasterVolume 1".
        m_Calls.push_back("Set3DMasterVolume " + std::to_string((int)f));
    }
    void Render3DGameWorld() override { m_Calls.push_back("Render3DGameWorld"); }
    void SetMP3(int i) override { m_Calls.push_back("SetMP3 " + std::to_string(i)); }
    void ApplySoundSwitches() override { m_Calls.push_back("ApplySoundSwitches"); }
    void ClearSounds() override { m_Calls.push_back("ClearSounds"); }
    void Render2DGameWorld(BOOL b) override { m_Calls.push_back(b ? "Render2D clear" : "Render2D"); }
    void SwapBuffers() override { m_Calls.push_back("SwapBuffers"); }
    void DeleteUniverse() override { m_Calls.push_back("DeleteUniverse"); }

    // Set by the factory between creating the scene and handing it over, because the stage loads
    // the scene while it is still being constructed.
    BOOL m_bLoads = TRUE;

  private:
    Calls& m_Calls;
};

// The UI system with its screen building and drawing work replaced by records. What it inherits,
// such as AddUI, Get and the drag routing, stays real, so tests can add the few screens they need
// and send events through them.
class RecordingUi : public TCtGameUiSystem
{
  public:
    RecordingUi(TCtGameStage* p, Calls& calls) : TCtGameUiSystem(p, 800, 600), m_Calls(calls) {}
    // Shows when a stage deletes its UI and when it leaves it alive. It writes to the factory's
    // list, so a kept UI has to be deleted before the fixture's factory goes away.
    ~RecordingUi() override { m_Calls.push_back("~UI"); }
    void SetGameStage(TCtGameStage* p) override
    {
        // The base call keeps the real stage pointer up to date. The desk view and drag tests rely
        // on it when they pass null and expect the hooks to fall silent.
        TCtGameUiSystem::SetGameStage(p);
        m_Calls.push_back(p ? "UI SetGameStage" : "UI SetGameStage null");
    }
    // No base call, so no screens are made here. The progress test names
    // TCtGameUiSystem::CreateAllUI explicitly to run the real pass.
    void CreateAllUI(int i) override { m_Calls.push_back("UI CreateAllUI " + std::to_string(i)); }
    // Answering TRUE makes the stage go through the show, step and close calls of the loading
    // screen, which are recorded below.
    BOOL HasLoadingUi() override { return TRUE; }
    void ShowLoadingUi() override { m_Calls.push_back("UI ShowLoading"); }
    void CloseLoadingUi() override { m_Calls.push_back("UI CloseLoading"); }
    void StepLoadingUi(int i) override { m_Calls.push_back("UI StepLoading " + std::to_string(i)); }
    void OnControl(int) override { m_Calls.push_back("UI OnControl"); }
    void UpdateBubbles(int) override { m_Calls.push_back("UI UpdateBubbles"); }
    void UpdateTickers(int) override { m_Calls.push_back("UI UpdateTickers"); }
    void OnStageReady() override { m_Calls.push_back("UI OnStageReady"); }
    void BindHouseScreens(TCtHouseSystem*) override { m_Calls.push_back("UI BindHouseScreens"); }
    void SetMapSize(float w, float d) override
    {
        m_Calls.push_back("UI SetMapSize " + std::to_string((int)w) + "x" + std::to_string((int)d));
    }
    int AddMessage(const GUtString& s, int i) override
    {
        // Text and number are joined by a space, so AddMessage("T:text", 3) is recorded as "UI
        // AddMessage T:text 3".
        m_Calls.push_back(std::string("UI AddMessage ") + s.c_str() + " " + std::to_string(i));
        return 1;
    }
    void ClearMessages() override { m_Calls.push_back("UI ClearMessages"); }
    void ResetUI() override { m_Calls.push_back("UI ResetUI"); }
    void LoadDefaultUiPos() override { m_Calls.push_back("UI LoadDefaultUiPos"); }
    // With TRUE the stage loads the player's own positions after the default ones, and the build
    // test checks that order.
    BOOL UsePlayerUiPos() override { return TRUE; }
    void LoadPlayerUiPos() override { m_Calls.push_back("UI LoadPlayerUiPos"); }
    void SavePlayerUiPos() override { m_Calls.push_back("UI SavePlayerUiPos"); }
    // No screens are built here; the chat system still needs a board before the stage is ready.
    TCtUiMsgBoard* GetMessageBoard() override { return &m_Board; }

  private:
    Calls& m_Calls;
    TCtUiMsgBoard m_Board;
};

class RecordingItems : public TCtItemSystem
{
  public:
    RecordingItems(GDsApp* p, Calls& calls) : TCtItemSystem(p), m_Calls(calls) {}
    void OnInitialize() override
    {
        m_Calls.push_back("item OnInitialize");
        // Enabling at once ends this system's set-up within the update that started it, so loading
        // can go on with the next member.
        Enable();
    }

  private:
    Calls& m_Calls;
};

// Set-up ends at once, as with the items. The tick, channel and animation calls are recorded
// without running the base versions; SetMe stays real, so tests can place an own player.
class RecordingPlayers : public TCtPlayerSystem
{
  public:
    RecordingPlayers(GDsApp* p, Calls& calls) : TCtPlayerSystem(p), m_Calls(calls) {}
    void OnInitialize() override
    {
        m_Calls.push_back("player OnInitialize");
        Enable();
    }
    // Sent by the stage's periodic tick while it is still loading, which makes it the counter in
    // the half-second tick test.
    void OnPreReadyTick() override { m_Calls.push_back("player OnPreReadyTick"); }
    void SendChannelSetting() override { m_Calls.push_back("player SendChannelSetting"); }
    void Animate(int) override { m_Calls.push_back("player Animate"); }

  private:
    Calls& m_Calls;
};

// A system whose set-up never ends.
class StuckPK : public TCtPKSystem
{
  public:
    explicit StuckPK(GDsApp* p) : TCtPKSystem(p) {}
    // Enable() is not called here, and that is what holds the loading at this member however many
    // updates follow.
    void OnInitialize() override {}
};

// Records the frame and drag calls. The first user value of the drag info goes into the text, so a
// test can tell that its own info arrived and not a fresh one.
class Recording3DControl : public TCt3DControl
{
  public:
    explicit Recording3DControl(Calls& calls) : TCt3DControl(800, 600), m_Calls(calls) {}
    void Initialize() override
    {
        m_Calls.push_back("3D Initialize");
        // The real set-up still has to run, since the control takes part in the loading and its
        // readiness depends on the own player.
        TCt3DControl::Initialize();
    }
    void OnFrame(int) override { m_Calls.push_back("3D OnFrame"); }
    int OnDragBegin(GUiView*, GUiDragInfo& info) override
    {
        m_Calls.push_back("3D OnDragBegin " + std::to_string(info.m_aiUser[0]));
        return 0;
    }
    int DropItemToWorld(GUiView*, GUiDragInfo& info) override
    {
        m_Calls.push_back("3D DropItemToWorld " + std::to_string(info.m_aiUser[0]));
        return m_iDropAnswer;
    }
    void OnDragAccept(GUiDragInfo& info) override
    {
        m_Calls.push_back("3D OnDragAccept " + std::to_string(info.m_aiUser[0]));
    }
    void OnDragReject(GUiDragInfo& info) override
    {
        m_Calls.push_back("3D OnDragReject " + std::to_string(info.m_aiUser[0]));
    }

    // What a drop answers. The drag test sets 7 and expects the same 7 from the UI system's
    // OnDragReceive, which shows that the answer travels back through the desk view.
    int m_iDropAnswer = 0;

  private:
    Calls& m_Calls;
};

// Installed by the fixture so that each member a stage asks for is logged as "new ..." before it
// is made. The record comes ahead of the null check, so the sequence can be read in null mode too.
// Members with recording versions get those; the rest come from the real factory.
class RecordingFactory : public TCtGameStageFactory
{
  public:
// Makes one override per member: the name is pasted into the method name and also turned into the
// recorded text. The base method is called with its class name, as a plain call would come back to
// this override and never end.
#define QM_RECORD(Type, Name)                                                                                \
    Type* Create##Name(TCtClient* p) override                                                                \
    {                                                                                                        \
        m_Calls.push_back("new " #Name);                                                                     \
        return m_bNulls ? nullptr : TCtGameStageFactory::Create##Name(p);                                    \
    }
    QM_RECORD(TScSyncObjUpdater, SyncUpdater)
    QM_RECORD(TCtFightingSystem, FightingSystem)
    QM_RECORD(TCtMonsterSystem, MonsterSystem)
    QM_RECORD(TCtNPCSystem, NPCSystem)
    QM_RECORD(TCtPetSystem, PetSystem)
    // The friends system finds its screens in the host, as the recording UI builds none.
    TCtIMSystem* CreateIMSystem(TCtClient* p) override
    {
        m_Calls.push_back("new IMSystem");
        // The system keeps working against a host owned by this factory, so the stage that holds
        // the system has to be destroyed before the factory.
        return m_bNulls ? nullptr : new TCtIMSystem(p, &m_IMHost);
    }
    RecordingIMHost m_IMHost;
    QM_RECORD(TCtAiTalkSystem, AiTalkSystem)
    QM_RECORD(TCtGuildSystem, GuildSystem)
    QM_RECORD(TCtNGuildSystem, NGuildSystem)
    QM_RECORD(TCtFactionSystem, FactionSystem)
    QM_RECORD(TCtSkillSystem, SkillSystem)
    QM_RECORD(TCtTradeSystem, TradeSystem)
    QM_RECORD(TCtGroupSystem, GroupSystem)
    QM_RECORD(TCtMarketSystem, MarketSystem)
    QM_RECORD(Quest::TCtQuestSystem, QuestSystem)
    QM_RECORD(TCtEventSystem, EventSystem)
    QM_RECORD(TCtNewPlayerTipSystem, NewPlayerTipSystem)
    QM_RECORD(Qm::CGroupSystemCT, RecruitGroupSystem)
    QM_RECORD(TCtPayBankSystem, PayBankSystem)
    QM_RECORD(TCtFortuneSystem, FortuneSystem)
    QM_RECORD(TCtHouseSystem, HouseSystem)
#undef QM_RECORD

    TCtGameUiSystem* CreateUiSystem(TCtGameStage* p, int, int) override
    {
        m_Calls.push_back("new UiSystem");
        // The requested size is ignored; RecordingUi is fixed at 800 by 600, the size the tests
        // give their stages.
        return m_bNulls ? nullptr : new RecordingUi(p, m_Calls);
    }
    TCtItemSystem* CreateItemSystem(TCtClient* p) override
    {
        m_Calls.push_back("new ItemSystem");
        return m_bNulls ? nullptr : new RecordingItems(p, m_Calls);
    }
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override
    {
        m_Calls.push_back("new PlayerSystem");
        if (m_bNulls)
            return nullptr;
        // Kept so tests can reach the player system of the newest stage. The pointer does not own:
        // a second stage overwrites it, and after its stage is gone it must not be used.
        m_pPlayers = new RecordingPlayers(p, m_Calls);
        return m_pPlayers;
    }
    TCtChatSystem* CreateChatSystem(TCtClient* p, TCtChatHost* h) override
    {
        m_Calls.push_back("new ChatSystem");
        return m_bNulls ? nullptr : TCtGameStageFactory::CreateChatSystem(p, h);
    }
    TCtGmCommandSystem* CreateGmCommandSystem(TCtClient* p, TCtGmHost* h) override
    {
        m_Calls.push_back("new GmCommandSystem");
        return m_bNulls ? nullptr : TCtGameStageFactory::CreateGmCommandSystem(p, h);
    }
    TCtGMToolSystem* CreateGMToolSystem(TCtClient* p, TCtGMToolHost* h) override
    {
        m_Calls.push_back("new GMToolSystem");
        return m_bNulls ? nullptr : TCtGameStageFactory::CreateGMToolSystem(p, h);
    }
    TCtPKSystem* CreatePKSystem(TCtClient* p) override
    {
        m_Calls.push_back("new PKSystem");
        if (m_bNulls)
            return nullptr;
        // The choice falls when the stage is constructed, so a test has to set m_bStuck before it
        // creates the stage.
        return m_bStuck ? new StuckPK(p) : TCtGameStageFactory::CreatePKSystem(p);
    }
    TPathFindDataManager* CreatePathFindDataManager() override
    {
        m_Calls.push_back("new PathFindDataManager");
        return m_bNulls ? nullptr : TCtGameStageFactory::CreatePathFindDataManager();
    }
    TCt3DControl* Create3DControl(int, int) override
    {
        m_Calls.push_back("new 3DControl");
        return m_bNulls ? nullptr : new Recording3DControl(m_Calls);
    }
    TCtAutoTip* CreateAutoTip(TCtPlayerSystem*, TCtClientStageHooks*) override
    {
        m_Calls.push_back("new AutoTip");
        // No tip object is made in these tests. The loading and frame tests therefore also show
        // that a stage becomes ready and runs without one.
        return nullptr;
    }
    TCtGameScene* CreateScene() override
    {
        m_Calls.push_back("new Scene");
        if (m_bNulls)
            return nullptr;
        m_pScene = new RecordingScene(m_Calls);
        // Has to happen before the return: the stage calls LoadSPS from its constructor, and a
        // test gets no chance to change the scene in between.
        m_pScene->m_bLoads = m_bSceneLoads;
        return m_pScene;
    }

    // One list for the factory, the scene, the UI, the recorded systems and the 3D control.
    // Sharing it is what makes order checks between different members possible. Tests clear it to
    // look at a single step.
    Calls m_Calls;
    // This flag and the two after it are read when a member is created, so they take effect for
    // the next stage and not for one that already exists.
    bool m_bNulls = false;
    bool m_bStuck = false;
    bool m_bSceneLoads = true;
    RecordingScene* m_pScene = nullptr;
    RecordingPlayers* m_pPlayers = nullptr;
};

// A stage that records what the desk view hands it; keys in m_Taken are answered 1.
class RecordingStage : public TCtGameStage
{
  public:
    explicit RecordingStage(Calls& calls) : TCtGameStage(800, 600), m_Calls(calls) {}
    int OnKeyDown(int iKey) override { return _Key("OnKeyDown", iKey); }
    int OnKeyUp(int iKey) override { return _Key("OnKeyUp", iKey); }
// Each mouse hook writes its name and the first two event arguments, the position, and returns 0.
// With 0 the hook does not claim the event, so the desk view goes on with its own handling.
#define QM_MOUSE(Name)                                                                                       \
    int Name(const GUiEvent& e) override                                                                     \
    {                                                                                                        \
        m_Calls.push_back("Stage " #Name " " + std::to_string(e.Argu0()) + "," + std::to_string(e.Argu1()));   \
        return 0;                                                                                            \
    }
    QM_MOUSE(OnLDown)
    QM_MOUSE(OnLUp)
    QM_MOUSE(OnRDown)
    QM_MOUSE(OnRUp)
    QM_MOUSE(OnMDown)
    QM_MOUSE(OnMUp)
    QM_MOUSE(OnLDBClick)
    QM_MOUSE(OnRDBClick)
    QM_MOUSE(OnMDBClick)
    QM_MOUSE(OnMouseMove)
    QM_MOUSE(OnMouseWheel)
#undef QM_MOUSE

    std::vector<int> m_Taken;

  private:
    int _Key(const char* pName, int iKey)
    {
        m_Calls.push_back(std::string("Stage ") + pName + " " + std::to_string(iKey));
        // Only keys listed in m_Taken are claimed. With 'I' in the list, 'I' answers 1 and 'W'
        // answers 0, and both are recorded as their character codes, 73 and 87.
        return std::count(m_Taken.begin(), m_Taken.end(), iKey) ? 1 : 0;
    }
    Calls& m_Calls;
};

// A screen in the combat HUD's place that takes every double click (the real HUD takes none).
class ClaimingScreen : public TCtUiBase
{
  public:
    explicit ClaimingScreen(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, pParent)
    {
    }
    // A non-zero answer claims the click, and the desk view then has to keep it from the stage.
    int OnLDBClick(const GUiObject*) override { return 1; }
};

// Gives each test its own client, factory, common data and window system, and puts the
// process-wide pointers back afterwards. Stages find these through the globals and not through
// constructor arguments, so SetUp has to finish before a test creates one.
class GameStageTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Remembered so that TearDown can hand the global back to whatever used it before this
        // test.
        m_pOld = g_pCommonData;
        m_pData = std::make_unique<TCtCommonData>();
        g_pCommonData = m_pData.get();
        // Region 7: scene "rgn0701" with music 42.
        std::vector<std::string> vCells(84, "0");
        // One row of 84 cells in which only cells 0, 2 and 10 differ from "0": the region number
        // that is searched for, the scene name and the music number. They come back in the build
        // test as "LoadSPS rgn0701" and "SetMP3 42".
        vCells[0] = "7";
        vCells[2] = "rgn0701";
        vCells[10] = "42";
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_pData->m_SceneFNTable.LoadTable(pTable.get()));
        // Matches cell 0 of the row above, so a stage finds its scene by default. The failure test
        // changes it to 99, for which there is no row.
        m_pData->m_iRegionID = 7;
        m_pData->m_sRegionAddress = "127.0.0.1";
        m_pData->m_iRegionPort = 1;
        // Must be in place before the first stage, since the stage asks the factory for its
        // members in its constructor.
        SetGameStageFactory(&m_Factory);
        auto pWindows = std::make_unique<Pf::RecordingWindowSystem>();
        // The raw pointer is taken before ownership moves to Pf, so that tests can still read the
        // message boxes that were recorded.
        m_pWindows = pWindows.get();
        Pf::SetWindowSystem(std::move(pWindows));
    }
    void TearDown() override
    {
        SetGameStageFactory(nullptr);
        Pf::SetWindowSystem(nullptr);
        // A stage that did not go back leaves its UI system in the common data. It is deleted here
        // while the factory's call list still exists, because ~RecordingUi writes to it. After a
        // stage that did go back the pointer is null and the delete does nothing.
        delete m_pData->m_pGameUiSystem;
        m_pData->m_pGameUiSystem = nullptr;
        // Restored after the UI system is gone, so the UI's destructor still runs with this test's
        // common data as the global.
        g_pCommonData = m_pOld;
        // The collector is a singleton and carries its state from test to test. A stage taken down
        // by Done leaves it paused, so it is left enabled and running here.
        TGarbageCollector::Instance()->Enable(FALSE);
        TGarbageCollector::Instance()->Enable(TRUE);
        TGarbageCollector::Instance()->Pause(FALSE);
        // A kept UI leaves input off until the next ready stage: put it back for the tests after.
        GUiSystem::EnableAll(TRUE);
        // Several tests switch the notify on. It is process-wide, and left on it would let later
        // tests step the loading screen and present frames.
        EnableIONotify(false);
    }

    // Updates until ready, at most n times; the number of updates it took.
    int RunUntilReady(TCtGameStage& stage, int n = 40)
    {
        for (int i = 1; i <= n; ++i)
        {
            // One unit per update keeps the loading at one step per call, so the returned number
            // is also the number of steps. The update that makes the stage ready is included, and
            // 0 is never returned, which is why callers test for more than 0.
            stage.Update(1);
            if (stage.IsClientReady())
                return i;
        }
        return -1;
    }

    // No stage is given this object, yet the stage's systems attach to it. Its system list and
    // region factory are where the tests see what was attached and what was taken off again.
    TCtClient m_Client;
    RecordingFactory m_Factory;
    Pf::RecordingWindowSystem* m_pWindows = nullptr;
    TCtCommonData* m_pOld = nullptr;
    std::unique_ptr<TCtCommonData> m_pData;
};
} // namespace

// Constructs one stage and reads the shared call list, the client's system list and the debug log.
// These three views together pin the build order, then destruction is checked against the counts
// taken at the start.
TEST_F(GameStageTest, BuildsItsMembersInTheFixedOrderAndLogsEachTime)
{
    DebugLogFile log;
    // The region factory may already hold entries before a stage exists, so later checks compare
    // with this number and not with zero.
    const int iBefore = m_Client.GetRegionFactory().GetEntryCount();
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    EXPECT_EQ(TCtGameStage::GameStage(), pStage.get());
    EXPECT_EQ(pStage->GetStageKind(), 4);

    // Thirty members. Without the UI system, the path-find data and the 3D control, which are not
    // attached to the client, 27 systems are left, the number asserted further down. The order
    // also fixes the places in the client's list: sync updater at 0, house system at 26.
    const Calls order = {
        "new UiSystem",           "new SyncUpdater",   "new ItemSystem",    "new FightingSystem",
        "new PlayerSystem",       "new MonsterSystem", "new NPCSystem",     "new PetSystem",
        "new ChatSystem",         "new IMSystem",      "new AiTalkSystem",  "new GmCommandSystem",
        "new GuildSystem",        "new NGuildSystem",  "new FactionSystem", "new SkillSystem",
        "new TradeSystem",        "new GroupSystem",   "new GMToolSystem",  "new PKSystem",
        "new MarketSystem",       "new QuestSystem",   "new EventSystem",   "new NewPlayerTipSystem",
        "new RecruitGroupSystem", "new PayBankSystem", "new FortuneSystem", "new PathFindDataManager",
        "new 3DControl",          "new HouseSystem"};
    // Keeps the creation records and drops the calls that members make in between. The scene is
    // left out, as its place is checked through its own calls.
    Calls made;
    for (const std::string& s : m_Factory.m_Calls)
        if (s.rfind("new ", 0) == 0 && s != "new Scene")
            made.push_back(s);
    EXPECT_EQ(made, order);

    const Calls& c = m_Factory.m_Calls;
    // The new UI system: both passes, loading screen shown, then the scene with its clamped shadow size.
    EXPECT_LT(Index(c, "UI CreateAllUI 0"), Index(c, "UI ShowLoading"));
    // The first pass has to come before the loading screen, and the long second pass after it, so
    // that the second can report its progress there.
    EXPECT_LT(Index(c, "UI ShowLoading"), Index(c, "UI CreateAllUI 1"));
    EXPECT_EQ(Count(c, "CreateUniverse 512x256"), 1);
    EXPECT_LT(Index(c, "CreateUniverse 512x256"), Index(c, "LoadSPS rgn0701"));
    EXPECT_LT(Index(c, "LoadSPS rgn0701"), Index(c, "AddShadowImage sdwn07_00"));
    EXPECT_EQ(Count(c, "AddShadowImage sdwn07_03"), 1);
    EXPECT_EQ(Count(c, "SetMP3 42"), 1);
    EXPECT_LT(Index(c, "new HouseSystem"), Index(c, "UI BindHouseScreens"));
    EXPECT_EQ(Count(c, "UI SetMapSize 40x20"), 1);
    EXPECT_LT(Index(c, "UI LoadDefaultUiPos"), Index(c, "UI LoadPlayerUiPos"));
    float a[4];
    pStage->GetSPSBound(a[0], a[1], a[2], a[3]);
    EXPECT_EQ(a[0], -10.0f);
    EXPECT_EQ(a[3], 25.0f);

    // Every system attached in its order, and each one's messages merged into the region factory.
    const std::vector<GDsSystem*>& v = m_Client.GetSystems();
    ASSERT_EQ(v.size(), 27u);
    EXPECT_EQ(v[0], (GDsSystem*)pStage->GetSyncUpdater());
    EXPECT_EQ(v[1], (GDsSystem*)pStage->GetItemSystem());
    EXPECT_EQ(v[26], (GDsSystem*)pStage->GetHouseSystem());
    int iOwn = 0;
    for (GDsSystem* p : v)
        iOwn += p->GetMsgFactory().GetEntryCount();
    // Guards the next check: if no system had any message entries, the sum would be 0 and the
    // comparison would hold without anything having been merged.
    EXPECT_GE(iOwn, 18);
    EXPECT_EQ(m_Client.GetRegionFactory().GetEntryCount(), iBefore + iOwn);
    EXPECT_TRUE(m_Client.IsServerSwitching());
    EXPECT_EQ(m_pData->m_pGameUiSystem, pStage->GetUISystem());

    const std::string sLog = log.Text();
    const char* apLines[] = {
        "TCtGameUiSystem used time",   "TScSyncObjUpdater used time", "TCtItemSystem used time",
        "TCtIMSystem used time",       "TCtGuildSystem used time",    "TCtQuestSystem used time",
        "Qm_CGroupSystemCT used time", "TCtFortuneSystem used time",  "LoadSPS used time",
        "InsertShadowMap used time",   "TCtHouseSystem used time",    "TCtGameStage used time"};
    // Each search starts where the previous line was found, which checks the order as well as the
    // presence. A line that is not found leaves the position alone, so the remaining lines are
    // still checked from the last good place.
    size_t uAt = 0;
    for (const char* p : apLines)
    {
        const size_t u = sLog.find(p, uAt);
        EXPECT_NE(u, std::string::npos) << p;
        if (u != std::string::npos)
            uAt = u;
    }
    // These two systems are built like the others but are expected to leave no timing line.
    EXPECT_EQ(sLog.find("TCtAiTalkSystem used time"), std::string::npos);
    EXPECT_EQ(sLog.find("TCtGmCommandSystem used time"), std::string::npos);

    // Destroying the stage must detach its systems and take their entries out of the region
    // factory again, down to the starting count. The client lives on and would otherwise point to
    // destroyed systems.
    pStage.reset();
    EXPECT_EQ(TCtGameStage::GameStage(), nullptr);
    EXPECT_TRUE(m_Client.GetSystems().empty());
    EXPECT_EQ(m_Client.GetRegionFactory().GetEntryCount(), iBefore);
}

// Walks one stage through its whole life, clearing the list before each step so that a comparison
// covers just that step. Comparing complete lists also catches calls that should not have been
// made.
TEST_F(GameStageTest, LoadsOneStepPerUpdateUntilReadyThenRunsTheFrameOrder)
{
    DebugLogFile log;
    TCtGameStage stage(800, 600);
    Calls& c = m_Factory.m_Calls;
    // The own player stands in the world.
    auto* pMe = new TCtMe();
    // A non-zero id makes the player a real one in the world. The player system takes the object
    // over; the test does not delete it.
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
    ASSERT_TRUE(m_Factory.m_pPlayers->SetMe(pMe));

    c.clear();
    stage.Update(1);
    // The first update starts the item system and stops there. The log is checked along with it,
    // because the first partition switch belongs to the following step.
    EXPECT_EQ(c, Calls({"item OnInitialize"}));
    EXPECT_EQ(log.Text().find("InitialSwitch used time"), std::string::npos);
    c.clear();
    stage.Update(1);
    // The player system has to be up before the first partition switch, which starts from a player
    // position, and before the tip object, which is created with the player system.
    EXPECT_EQ(c, Calls({"player OnInitialize", "InitialSwitch", "new AutoTip"}));
    EXPECT_NE(log.Text().find("InitialSwitch used time"), std::string::npos);
    c.clear();
    stage.Update(1);
    EXPECT_EQ(c[0], "3D Initialize");
    EXPECT_FALSE(stage.IsClientReady());
    // Before ready nothing animates or draws: not even a present.
    stage.LateUpdate(1);
    stage.Render(1);
    EXPECT_EQ(Count(c, "SwapBuffers"), 0);
    EXPECT_EQ(Count(c, "AnimationProcess"), 0);

    c.clear();
    const int iMore = RunUntilReady(stage);
    // The fourth update in all is the one that makes the stage ready: three were run by hand
    // above, and one more is enough here.
    ASSERT_EQ(iMore, 1);
    const Calls ready = {"player SendChannelSetting", "ApplySoundSwitches", "RenderPreProcess",
                         "Set3DMasterVolume 1",       "UI OnStageReady",    "UI CloseLoading"};
    // That update makes other calls as well. Filtering by the expected names leaves their order,
    // and a name that came twice would still make the comparison fail.
    Calls tail;
    for (const std::string& s : c)
        if (std::find(ready.begin(), ready.end(), s) != ready.end())
            tail.push_back(s);
    EXPECT_EQ(tail, ready);
    // Input is on and the collector runs again only from this point; both are held back while a
    // stage loads after a Done.
    EXPECT_TRUE(GUiSystem::IsEnableAll());
    EXPECT_FALSE(TGarbageCollector::Instance()->IsPaused());

    // Ready: the frame order, and the own player's position switches the scene's partitions.
    c.clear();
    stage.Update(1);
    const Calls frame = {"3D OnFrame",     "UI OnControl", "UI UpdateBubbles", "UI UpdateTickers",
                         "ControlProcess", "BSPSwitch",    "RenderPreProcess"};
    EXPECT_EQ(c, frame);

    c.clear();
    stage.LateUpdate(1);
    // Animation belongs to LateUpdate, after the movement done in Update, and the scene goes
    // before the players.
    EXPECT_EQ(c, Calls({"AnimationProcess", "player Animate"}));

    // State bit 4 clear hides the world: only the UI is drawn; set, the world and the UI.
    const struct
    {
        int iFlags;
        Calls calls;
    } renders[] = {{0, {"Render2D clear", "SwapBuffers"}},
                   {0x10, {"Render3DGameWorld", "Render2D", "SwapBuffers"}}};
    for (const auto& r : renders)
    {
        // The flags are read again on each Render, so one stage serves both rows. 0x10 is 1 << 4,
        // the bit that lets the world be drawn. Without it the 2D pass is asked to clear, as no 3D
        // pass has filled the frame.
        pMe->GetPersonalAttrObj()->m_iStateFlags = r.iFlags;
        c.clear();
        stage.Render(1);
        EXPECT_EQ(c, r.calls) << r.iFlags;
    }
}

TEST_F(GameStageTest, TheHalfSecondTickFiresOncePerCallAndKeepsTheRest)
{
    // Kept loading, so that every tick is the pre-ready one.
    m_Factory.m_bStuck = true;
    // Created after m_bStuck is set, because the constructor picks the PK system. The period is 15
    // units, and the stage keeps what is left over between calls.
    TCtGameStage stage(800, 600);
    Calls& c = m_Factory.m_Calls;
    // 14 periods: no tick yet.
    stage.Update(14);
    EXPECT_EQ(Count(c, "player OnPreReadyTick"), 0);
    // 3 more: one tick, 2 left, so 12 more make 14 and 13 make 15.
    stage.Update(3);
    EXPECT_EQ(Count(c, "player OnPreReadyTick"), 1);
    stage.Update(12);
    EXPECT_EQ(Count(c, "player OnPreReadyTick"), 1);
    stage.Update(1);
    EXPECT_EQ(Count(c, "player OnPreReadyTick"), 2);
    // One subtraction per call: 40 periods fire once, and the rest fires on the next call.
    stage.Update(40);
    // The rest was 0 before this call, so one subtraction leaves 40 - 15 = 25.
    EXPECT_EQ(Count(c, "player OnPreReadyTick"), 3);
    // Adds nothing, but the 25 left over still reach the period: the tick fires once more and 10
    // remain.
    stage.Update(0);
    EXPECT_EQ(Count(c, "player OnPreReadyTick"), 4);
}

TEST_F(GameStageTest, WithTheCityViewerShownOnlyItsTickRunsAfterTheScreens)
{
    class ShownViewer : public TCtCityViewer
    {
      public:
        explicit ShownViewer(Calls& calls) : m_Calls(calls) {}
        // Always shown, so the stage takes its city branch without a real city, space or camera
        // being set up.
        BOOL IsShown() override { return TRUE; }
        void OnTick(int) override { m_Calls.push_back("city OnTick"); }
        Calls& m_Calls;
    };
    TCtGameStage stage(800, 600);
    // The 3D control is ready only once the own player is there.
    ASSERT_TRUE(m_Factory.m_pPlayers->SetMe(new TCtMe()));
    ASSERT_GT(RunUntilReady(stage), 0);
    // Set only after the stage is ready, so the loading itself runs as usual. The stage takes the
    // viewer over; the test does not delete it.
    stage.SetCityViewer(new ShownViewer(m_Factory.m_Calls));
    Calls& c = m_Factory.m_Calls;
    c.clear();
    stage.Update(1);
    // Compared with a normal frame, the bubbles, the tickers and the scene calls from
    // ControlProcess to RenderPreProcess are gone, and the viewer's tick stands in their place.
    EXPECT_EQ(c, Calls({"3D OnFrame", "UI OnControl", "city OnTick"}));
}

// OnIONotify is a free function that reaches the current stage. It lets the loading screen move
// and the picture be presented while long loading work blocks the normal frame loop.
TEST_F(GameStageTest, IONotifyPresentsOneFramePerThirtyUnits)
{
    TCtGameStage stage(800, 600);
    Calls& c = m_Factory.m_Calls;
    const struct
    {
        bool bOn;
        std::vector<int> amounts;
        std::vector<int> presentsAfterEach;
    } cases[] = {
        {true, {30}, {1}},
        {true, {15, 15}, {0, 1}},
        // 70 presents once and keeps 40: 20 more make a second frame.
        {true, {70, 20}, {1, 2}},
        {false, {30, 70}, {0, 0}},
    };
    for (const auto& k : cases)
    {
        // One stage serves all rows, so a remainder could carry over. The first two rows use up
        // their amounts exactly, 30 and 15 + 15, and the row with 70 therefore starts from
        // nothing.
        EnableIONotify(k.bOn);
        c.clear();
        for (size_t i = 0; i < k.amounts.size(); ++i)
        {
            OnIONotify(k.amounts[i]);
            EXPECT_EQ(Count(c, "SwapBuffers"), k.presentsAfterEach[i]) << k.bOn << " call " << i;
        }
        // The loading screen steps only while notify is on.
        EXPECT_EQ(Count(c, "UI StepLoading " + std::to_string(k.amounts[0])) > 0, k.bOn);
    }
}

TEST_F(GameStageTest, AMemberThatNeverEnablesKeepsTheStageLoading)
{
    m_Factory.m_bStuck = true;
    TCtGameStage stage(800, 600);
    // Sixty updates against the four that a complete loading takes in the step test, so it is the
    // stuck member that stops the stage and not a lack of updates.
    EXPECT_EQ(RunUntilReady(stage, 60), -1);
    EXPECT_FALSE(stage.IsClientReady());
    EXPECT_EQ(Count(m_Factory.m_Calls, "UI OnStageReady"), 0);
    // Still nothing drawn.
    stage.Render(1);
    EXPECT_EQ(Count(m_Factory.m_Calls, "Render3DGameWorld"), 0);
}

// Follows one UI system through two stages. Done hands it on through the common data, Back
// destroys it, and the destructor of the stage decides by which of the two was set. The ticket
// carries on to the next stage after the old one is gone.
TEST_F(GameStageTest, DoneKeepsTheUiForTheNextStageBackDeletesIt)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    TCtGameUiSystem* pUi = pStage->GetUISystem();
    ASSERT_NE(pUi, nullptr);
    pStage->SetDone();
    // Tickets are fetched while the stage still exists, and the caller owns them.
    std::unique_ptr<TCtNextStageTicket> pTicket(pStage->GetNextStageTicket());
    ASSERT_NE(dynamic_cast<TCtGameStageTicket*>(pTicket.get()), nullptr);
    pStage.reset();
    Calls& c = m_Factory.m_Calls;
    EXPECT_EQ(Count(c, "~UI"), 0);
    EXPECT_EQ(Count(c, "UI ResetUI"), 1);
    EXPECT_EQ(Count(c, "UI SetGameStage null"), 1);
    // Input stays off while no ready stage stands behind the kept screens.
    EXPECT_FALSE(GUiSystem::IsEnableAll());
    EXPECT_EQ(m_pData->m_pGameUiSystem, pUi);
    // The collector got the path-find data and waits for the next ready stage.
    EXPECT_TRUE(TGarbageCollector::Instance()->IsPaused());
    EXPECT_EQ(TGarbageCollector::Instance()->GetCount(), 1);

    // The next stage takes the kept UI and builds no screens.
    c.clear();
    std::unique_ptr<TCtStage> pNext(pTicket->CreateStage());
    auto* pGame = dynamic_cast<TCtGameStage*>(pNext.get());
    ASSERT_NE(pGame, nullptr);
    EXPECT_EQ(pGame->GetUISystem(), pUi);
    EXPECT_EQ(Count(c, "new UiSystem"), 0);
    // The second pass, the one that builds the screens, must not run again on a UI that already
    // has them. The default positions are skipped for the same reason, as loading them would move
    // the player's windows.
    EXPECT_EQ(Count(c, "UI CreateAllUI 1"), 0);
    EXPECT_EQ(Count(c, "UI LoadDefaultUiPos"), 0);
    EXPECT_EQ(Count(c, "UI SetGameStage"), 1);
    // m_pPlayers now points to the second stage's player system, since the factory overwrote it
    // when that stage was created.
    ASSERT_TRUE(m_Factory.m_pPlayers->SetMe(new TCtMe()));
    ASSERT_GT(RunUntilReady(*pGame), 0);
    EXPECT_FALSE(TGarbageCollector::Instance()->IsPaused());

    // Back: a login ticket, and the UI goes with the stage.
    m_pData->m_bReturnToSelect = 1;
    pGame->SetBack();
    std::unique_ptr<TCtNextStageTicket> pBack(pGame->GetBackStageTicket());
    ASSERT_NE(dynamic_cast<TCtLoginStageTicket*>(pBack.get()), nullptr);
    // The request flag set above is carried over to the flag that the login stage finds, so the
    // return to the selection survives the end of this stage.
    EXPECT_EQ(m_pData->m_bReturningToSelect, 1);
    c.clear();
    // After Back the UI goes with the stage, and the common data must be cleared as well, or the
    // next stage would take over a deleted UI system.
    pNext.reset();
    EXPECT_EQ(Count(c, "~UI"), 1);
    EXPECT_EQ(m_pData->m_pGameUiSystem, nullptr);
    std::unique_ptr<TCtStage> pLogin(pBack->CreateStage());
    EXPECT_EQ(pLogin->GetStageKind(), TCtStage::kStageLogin);
}

TEST_F(GameStageTest, OkOnTheLogoutQuestionEmptiesTheBoardAndGoesBack)
{
    TCtGameStage stage(800, 600);
    // The question box knows the stage only through this interface, so the calls are made the same
    // way here.
    TCtUiCBInterFace& dialogs = stage;
    // Cancel comes first because going back is not undone within the test; the other way round its
    // check would show nothing.
    dialogs.OnCancel();
    EXPECT_FALSE(stage.IsBack());
    dialogs.OnOK();
    EXPECT_TRUE(stage.IsBack());
    EXPECT_EQ(Count(m_Factory.m_Calls, "UI ClearMessages"), 1);
    EXPECT_EQ(dialogs.GetTradeMoney(3), -1);
}

// Two ways for the scene to fail: region 99 has no row in the table, and region 7 has one but its
// scene refuses to load. Both must leave a stage that can be updated, drawn and destroyed, and
// that offers the login stage as the way out.
TEST_F(GameStageTest, ARegionWithoutARowOrAFailedSceneGoesBackInsteadOfEnding)
{
    const struct
    {
        int iRegion;
        bool bLoads;
        const char* pLine;
    } cases[] = {
        {99, true, "can't find Region's FileName from SceneFNTable RegionId = 99"},
        {7, false, "Load Scene Error! (rgn0701)"},
    };
    for (const auto& k : cases)
    {
        DebugLogFile log;
        m_pData->m_iRegionID = k.iRegion;
        m_Factory.m_bSceneLoads = k.bLoads;
        {
            // Lives in an inner block so that the checks after it see the client and the common
            // data as its destructor left them.
            TCtGameStage stage(800, 600);
            EXPECT_NE(log.Text().find(k.pLine), std::string::npos) << k.pLine;
            EXPECT_TRUE(stage.IsBack());
            EXPECT_TRUE(stage.IsFailed());
            // Twenty updates of 3 units make 60, enough for the 15-unit tick to come due four
            // times on the failed stage.
            for (int i = 0; i < 20; ++i)
                stage.Update(3);
            stage.LateUpdate(1);
            stage.Render(1);
            EXPECT_FALSE(stage.IsClientReady());
            std::unique_ptr<TCtNextStageTicket> pBack(stage.GetBackStageTicket());
            EXPECT_NE(dynamic_cast<TCtLoginStageTicket*>(pBack.get()), nullptr);
        }
        EXPECT_TRUE(m_Client.GetSystems().empty());
        // A failed stage counts as going back, so its UI is destroyed and not kept. The second row
        // therefore starts with a new one.
        EXPECT_EQ(m_pData->m_pGameUiSystem, nullptr);
    }
}

// With no members at all, each public step has to test its pointers. The calls below reach the
// loading, the tick, the drawing, the notify and the dialog answer.
TEST_F(GameStageTest, NullMembersAreSkippedByEveryStep)
{
    m_Factory.m_bNulls = true;
    {
        TCtGameStage stage(800, 600);
        EXPECT_EQ(stage.GetUISystem(), nullptr);
        EXPECT_EQ(stage.GetScene(), nullptr);
        EXPECT_TRUE(stage.IsFailed());
        // 15 units at a time, so each update also reaches the periodic tick, which would call the
        // player system.
        for (int i = 0; i < 5; ++i)
            stage.Update(15);
        stage.LateUpdate(1);
        stage.Render(1);
        EnableIONotify(true);
        // 60 is above the 30 units of one frame, so the path that presents through the scene is
        // entered although there is no scene.
        OnIONotify(60);
        stage.OnOK();
        EXPECT_EQ(stage.GetCreature(5), nullptr);
        EXPECT_FALSE(stage.IsInMyVisibleRange(0, 0, 0));
    }
    EXPECT_TRUE(m_Client.GetSystems().empty());
}

namespace
{
// The skill window, keeping the page redraws asked of it.
class PageRecordingSkill : public TCtUiSkill
{
  public:
    explicit PageRecordingSkill(GUiView* pParent) : TCtUiSkill(0, 0, FALSE, pParent) {}
    void RefreshSkillPage(BOOL bReset) override
    {
        m_vPageRefreshes.push_back(bReset);
        // The base still redraws the page; the override only adds the note of how it was asked.
        TCtUiSkill::RefreshSkillPage(bReset);
    }
    std::vector<BOOL> m_vPageRefreshes;
};
} // namespace

// Sends messages to the real skill and PK systems and checks the result on real screens. Nothing
// is called on the screens directly, so each check passes through the links the stage sets up
// between its systems, UI, tables and player.
TEST_F(GameStageTest, TheSkillAndPKSystemsReachTheStageScreensTablesAndOwnPlayer)
{
    TCtGameStage stage(800, 600);
    TCtGameUiSystem* pUi = stage.GetUISystem();
    ASSERT_NE(pUi, nullptr);
    // The recording UI builds no screens: slots up to the gauge, with the ones under test where they live.
    auto* pMake = new TCtUiMake(0, 0, FALSE, pUi);
    auto* pRepair = new TCtUiRepair(0, 0, FALSE, pUi);
    auto* pSkill = new PageRecordingSkill(pUi);
    auto* pEnter = new TCtUiEnterPKScene(300, 300, FALSE, pUi);
    auto* pGauge =
        new TCtUiLimitGauge(307, 3, 236, 32, GUtString(""), GUiColor(255, 0, 255), TRUE, FALSE, pUi);
    // AddUI gives out slots in the order of the calls, and the systems look screens up by slot
    // number. The gaps below each wanted kScreenID are filled with plain screens, and the loop
    // ends at the gauge.
    for (int i = 0; i <= TCtUiLimitGauge::kScreenID; ++i)
    {
        // The casts give the branches a common type; the conditional operator does not find the
        // shared base of two different screen classes by itself.
        TCtUiBase* p = i == TCtUiMake::kScreenID         ? pMake
                       : i == TCtUiRepair::kScreenID       ? static_cast<TCtUiBase*>(pRepair)
                       : i == TCtUiSkill::kScreenID        ? static_cast<TCtUiBase*>(pSkill)
                       : i == TCtUiEnterPKScene::kScreenID ? static_cast<TCtUiBase*>(pEnter)
                       : i == TCtUiLimitGauge::kScreenID   ? static_cast<TCtUiBase*>(pGauge)
                                                           : new TCtUiBase(0, 0, 0, 0, GUtString(),
                                                                           GUiColor(255, 0, 255), TRUE, FALSE, pUi);
        pUi->AddUI(p);
    }
    ASSERT_EQ(pUi->Get(TCtUiEnterPKScene::kScreenID), pEnter);

    // Arena counts only for a region with a scene row (7 has one).
    TPkMsgRegionConcurrentResultMsg concurrent;
    concurrent.m_iRegionID = 8;
    concurrent.m_iArea = 0;
    concurrent.m_iPlayers = 3;
    stage.GetPKSystem()->HandleMsg(&concurrent, nullptr);
    // Region 8 has no row in the scene table, so its count is dropped. The same message with
    // region 7 is kept as the first entry.
    EXPECT_EQ(pEnter->GetRegionCount(), 0);
    concurrent.m_iRegionID = 7;
    stage.GetPKSystem()->HandleMsg(&concurrent, nullptr);
    ASSERT_EQ(pEnter->GetRegionCount(), 1);
    EXPECT_EQ(pEnter->GetRegionID(0), 7);

    // The limit-over notice reaches the gauge; a refused table reload reaches the chat.
    TSsMsgOpenLimitOverUI limit;
    stage.GetSkillSystem()->HandleMsg(&limit, nullptr);
    EXPECT_TRUE(pGauge->IsShown());
    EXPECT_TRUE(pGauge->IsVisible());
    EXPECT_EQ(0, pGauge->GetGaugeValue());
    TSsMsgGMLoadTable load;
    load.m_sFileName = "../elsewhere";
    stage.GetSkillSystem()->HandleMsg(&load, nullptr);
    // The refused name gives one chat line that ends in 0, the message type passed to AddMessage.
    EXPECT_EQ(Count(m_Factory.m_Calls, "UI AddMessage Client failed to load ss table! 0"), 1);

    // The skill system takes the own player when it starts.
    auto* pMe = new TCtMe();
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
    ASSERT_TRUE(m_Factory.m_pPlayers->SetMe(pMe));
    stage.GetSkillSystem()->OnInitialize();
    // Before the start the system has no player. The order matters here: SetMe first, then
    // OnInitialize, which picks up the player that is there at that moment.
    EXPECT_EQ(stage.GetSkillSystem()->GetPlayer(), static_cast<TPrPlayer*>(pMe));

    // A making skill (2, recipe 44) and a repair skill (3, recipe 3001) open their screens.
    TempFolder folder(true);
    std::filesystem::create_directories(folder.Path() + "/data/table");
    qmtest::RowWriter make = qmtest::SkillListRow(2, 2, 3, 0, 2);
    // Cell 53 carries the recipe number; 44 here and 3001 below come back from the screens through
    // GetRecipeID.
    make.Set(53, "44");
    qmtest::RowWriter repair = qmtest::SkillListRow(3, 2, 5, 0, 2);
    repair.Set(53, "3001");
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before ReloadSkillTable reads it.
    std::ofstream(folder.Path() + "/data/table/jobskill.tab", std::ios::binary)
        << qmtest::JobSkillFile({make, repair});
    ASSERT_TRUE(stage.GetSkillSystem()->ReloadSkillTable("jobskill", FALSE));
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
    // The first number is the player's skill slot and the second the skill: slot 1 holds skill 2
    // and slot 2 holds skill 3, both at level 1. UseSkill below is given the skill and the level,
    // not the slot.
    pMe->PrSkill(1, 2);
    pMe->PrSkillLv(1, 1);
    pMe->PrSkill(2, 3);
    pMe->PrSkillLv(2, 1);
    stage.GetSkillSystem()->UseSkill(2, 1);
    stage.GetSkillSystem()->UseSkill(3, 1);
    EXPECT_TRUE(pMake->IsVisible());
    EXPECT_EQ(pMake->GetRecipeID(), 44);
    EXPECT_EQ(pMake->GetSkillID(), 2);
    EXPECT_TRUE(pRepair->IsVisible());
    EXPECT_EQ(pRepair->GetRecipeID(), 3001);
    EXPECT_EQ(pRepair->GetSkillLevel(), 1);

    // A learn result ends the skill screen's wait and shows its page again.
    pSkill->SetBusy(TRUE);
    TSsMsgLearnResult learned;
    stage.GetSkillSystem()->HandleMsg(&learned, nullptr);
    EXPECT_FALSE(pSkill->IsBusy());
    // Exactly one redraw, and without a reset, so the player stays on the page that was open.
    EXPECT_EQ(pSkill->m_vPageRefreshes, std::vector<BOOL>{FALSE});
    // The tables are static and outlive the stage, so the two rows loaded here would otherwise be
    // seen by later tests.
    TSsSkillSystem::ReleaseTables();
}

TEST_F(GameStageTest, LogLinesReachTheChatOnlyForAGameMasterAndErrorsAreABox)
{
    TCtGameStage stage(800, 600);
    auto* pMe = new TCtMe();
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
    ASSERT_TRUE(m_Factory.m_pPlayers->SetMe(pMe));
    Calls& c = m_Factory.m_Calls;
    // Level 0 sees nothing. Type 1 lines show from level 1 on. Type 0 lines stay hidden even at
    // level 3, because the information filter is on by default.
    const struct
    {
        int iLevel;
        int iType;
        int iLines;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {3, 0, 0}, {3, 1, 1}};
    for (const auto& k : cases)
    {
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[0] = k.iLevel;
        c.clear();
        TCtGameStage::DisplayLog(k.iType, "T", "text");
        EXPECT_EQ(Count(c, "UI AddMessage T:text 3"), k.iLines) << k.iLevel << " " << k.iType;
    }
    // The information filter off, a game master sees information lines too.
    TCtGameStage::SetInfoLogFilter(FALSE);
    c.clear();
    TCtGameStage::DisplayLog(0, "I", "info");
    // The filter is static, so it is put back before the check and stays right for later tests.
    TCtGameStage::SetInfoLogFilter(TRUE);
    EXPECT_EQ(Count(c, "UI AddMessage I:info 3"), 1);

    m_pWindows->aBoxes.clear();
    TCtGameStage::DisplayLog(2, "Caption", "Something broke");
    ASSERT_EQ(m_pWindows->aBoxes.size(), 1u);
    EXPECT_EQ(m_pWindows->aBoxes[0].sText, "Something broke");
    EXPECT_EQ(m_pWindows->aBoxes[0].sCaption, "Caption");
    // An error goes to a box and not to the chat, even though the player is still at level 3,
    // where other lines would show.
    EXPECT_EQ(Count(c, "UI AddMessage Caption:Something broke 3"), 0);
}

TEST_F(GameStageTest, CreaturesAreFoundByTheirIdRange)
{
    TCtGameStage stage(800, 600);
    auto* pMe = new TCtMe();
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
    ASSERT_TRUE(m_Factory.m_pPlayers->SetMe(pMe));
    EXPECT_EQ(stage.GetCreature(0), nullptr);
    EXPECT_EQ(stage.GetCreature(5), static_cast<TCtCreature*>(pMe));
    EXPECT_EQ(stage.GetCreature(0x1A00000), nullptr);
    // This id ends in 5 like the own player's but lies in another range. The range is decided
    // first, so the lower digits alone find nobody.
    EXPECT_EQ(stage.GetCreature(0x1000005), nullptr);
    // Strict: 750 away on foot is out of range.
    EXPECT_FALSE(stage.IsInMyVisibleRange(700.0f, 50.0f, 0.0f));
    // The distance is the sum of the offsets along the axes: 700 + 49 = 749 is below 750, while
    // 700 + 50 just reaches it and fails. A straight line would give about 702 for both.
    EXPECT_TRUE(stage.IsInMyVisibleRange(700.0f, 49.0f, 0.0f));
    EXPECT_TRUE(stage.IsInMyVisibleRange(10.0f, 0.0f, 11.0f));
    // A creature asks the stage with its own position.
    TCtCreature far;
    far.MoveTo(700.0f, 50.0f, 0.0f);
    EXPECT_FALSE(far.IsInVisibleRange());
    // The caller's own limit replaces the default, and the same 750 is below 800.
    EXPECT_TRUE(far.IsInVisibleRange(800.0f));
    stage.SaveChangeRgnInfo(3, "gate", 9);
    EXPECT_EQ(stage.GetChangeRgnNumber(), 3);
    EXPECT_STREQ(stage.GetChangeRgnText().c_str(), "gate");
    EXPECT_EQ(stage.GetChangeRgnValue(), 9);
}

// Runs each event kind through a real desk view and checks that exactly one stage hook is called,
// with the right name and position. The returned number is compared only where the stage claims
// the key or where a bare screen gives the value to expect.
TEST_F(GameStageTest, TheDeskViewHandsKeysAndMouseToTheStageHooks)
{
    RecordingStage stage(m_Factory.m_Calls);
    stage.m_Taken = {'I'};
    TCtGameUiSystem* pUi = stage.GetUISystem();
    ASSERT_NE(pUi, nullptr);
    auto* pDesk = new TCtUiDeskView(0, 0, 800, 600, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, pUi);
    // Added first, so it gets the desk view's slot; the next check confirms it.
    ASSERT_EQ(pUi->AddUI(pDesk), 1);
    ASSERT_EQ(pUi->Get(TCTGAMEUISYSTEM_DESKVIEW), pDesk);
    const struct
    {
        GUiEvent e;
        const char* pCall;
        int iResult; // -1: whatever the screen base answers
    } cases[] = {
        {GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, 'W'), "Stage OnKeyDown 87", -1},
        {GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, 'I'), "Stage OnKeyDown 73", 1},
        {GUiEvent(GUIEVENT_KEY_UP, 0, 0, 'I'), "Stage OnKeyUp 73", 1},
        {GUiEvent(GUIEVENT_L_MOUSE_DOWN, 10, 20), "Stage OnLDown 10,20", -1},
        {GUiEvent(GUIEVENT_L_MOUSE_UP, 11, 21), "Stage OnLUp 11,21", -1},
        {GUiEvent(GUIEVENT_R_MOUSE_DOWN, 1, 2), "Stage OnRDown 1,2", -1},
        {GUiEvent(GUIEVENT_R_MOUSE_UP, 3, 4), "Stage OnRUp 3,4", -1},
        {GUiEvent(GUIEVENT_M_MOUSE_DOWN, 5, 6), "Stage OnMDown 5,6", -1},
        {GUiEvent(GUIEVENT_M_MOUSE_UP, 7, 8), "Stage OnMUp 7,8", -1},
        {GUiEvent(GUIEVENT_MOUSE_WHEEL, 9, 10, 0, 120), "Stage OnMouseWheel 9,10", -1},
        {GUiEvent(GUIEVENT_MOUSE_MOVE, 11, 12), "Stage OnMouseMove 11,12", -1},
        {GUiEvent(GUIEVENT_L_MOUSE_DBCLICK, 13, 14), "Stage OnLDBClick 13,14", -1},
        {GUiEvent(GUIEVENT_R_MOUSE_DBCLICK, 15, 16), "Stage OnRDBClick 15,16", -1},
        {GUiEvent(GUIEVENT_M_MOUSE_DBCLICK, 17, 18), "Stage OnMDBClick 17,18", -1},
    };
    for (const auto& k : cases)
    {
        Calls& c = m_Factory.m_Calls;
        c.clear();
        const int iResult = pDesk->OnEvent(pDesk, k.e);
        // One call per event: neither a second hook nor another member may be reached. It also
        // protects the c[0] below from an empty list.
        ASSERT_EQ(c.size(), 1u) << k.pCall;
        EXPECT_EQ(c[0], k.pCall);
        if (k.iResult >= 0)
        {
            EXPECT_EQ(iResult, k.iResult) << k.pCall;
        }
        // The base handling behind a key the stage left: what a bare screen answers.
        if (k.iResult < 0 && (k.e.EventID() == GUIEVENT_KEY_DOWN))
        {
            TCtUiBase bare(0, 0, 10, 10, GUtString(), GUiColor(255, 0, 255), TRUE, TRUE, nullptr);
            EXPECT_EQ(iResult, bare.OnEvent(&bare, k.e));
        }
    }
    // The press made the desk exclusive until the release.
    m_Factory.m_Calls.clear();
    pDesk->OnEvent(pDesk, GUiEvent(GUIEVENT_L_MOUSE_DOWN, 1, 1));
    // The lock holds the mouse on the desk during a press, so a release over another window still
    // ends it.
    EXPECT_TRUE(pUi->IsLockMode());
    EXPECT_EQ(GUiSystem::Modal(), pDesk);
    pDesk->OnEvent(pDesk, GUiEvent(GUIEVENT_L_MOUSE_UP, 1, 1));
    EXPECT_FALSE(pUi->IsLockMode());
    EXPECT_EQ(GUiSystem::Modal(), nullptr);
    // Without a stage the desk view still locks and unlocks but calls no hook.
    pUi->SetGameStage(nullptr);
    m_Factory.m_Calls.clear();
    pDesk->OnEvent(pDesk, GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, 'I'));
    pDesk->OnEvent(pDesk, GUiEvent(GUIEVENT_L_MOUSE_DBCLICK, 1, 1));
    EXPECT_TRUE(m_Factory.m_Calls.empty());
}

// The desk view asks the screen in the combat HUD's slot before it calls the stage. The two rows
// put a real HUD and a claiming screen in that slot and leave the rest the same.
TEST_F(GameStageTest, ADoubleClickOnTheWorldGoesToTheCombatHudFirst)
{
    const struct
    {
        bool bRealHud;
        Calls expected;
        int iResult;
    } cases[] = {
        // The real HUD leaves a double click to the stage.
        {true, {"Stage OnLDBClick 30,40"}, -1},
        // A screen in its place that takes the click keeps it from the stage.
        {false, {}, 1},
    };
    for (const auto& k : cases)
    {
        // Each case on a new UI system: a stage's UI system outlives it in the common data.
        delete m_pData->m_pGameUiSystem;
        m_pData->m_pGameUiSystem = nullptr;
        RecordingStage stage(m_Factory.m_Calls);
        TCtGameUiSystem* pUi = stage.GetUISystem();
        ASSERT_NE(pUi, nullptr);
        auto* pDesk = new TCtUiDeskView(0, 0, 800, 600, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, pUi);
        ASSERT_EQ(pUi->AddUI(pDesk), 1);
        // Slots follow the order of the AddUI calls, so plain screens fill the places between the
        // desk view at 0 and the HUD.
        for (int i = 1; i < TCTGAMEUISYSTEM_FIGHTING; ++i)
            ASSERT_EQ(pUi->AddUI(new TCtUiBase(0, 0, 1, 1, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pUi)), 1);
        TCtUiBase* pHud = k.bRealHud ? static_cast<TCtUiBase*>(new TCtUiFighting(
                                           0, 0, 0, 0, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, pUi))
                                     : new ClaimingScreen(pUi);
        ASSERT_EQ(pUi->AddUI(pHud), 1);
        ASSERT_EQ(pUi->Get(TCTGAMEUISYSTEM_FIGHTING), pHud);
        // Creating the stage and its UI has filled the list, and the expected lists hold only what
        // the double click causes.
        m_Factory.m_Calls.clear();
        const int iResult = pDesk->OnEvent(pDesk, GUiEvent(GUIEVENT_L_MOUSE_DBCLICK, 30, 40));
        EXPECT_EQ(m_Factory.m_Calls, k.expected) << k.bRealHud;
        if (k.iResult >= 0)
        {
            EXPECT_EQ(iResult, k.iResult);
        }
    }
}

// A drag goes from the UI system to the desk view, then through the stage to its 3D control. The
// value 42 marks the drag on the way there and the 7 marks the answer on the way back.
TEST_F(GameStageTest, DragsOverTheWorldGoToTheThreeDControl)
{
    TCtGameStage stage(800, 600);
    auto* pControl = dynamic_cast<Recording3DControl*>(stage.Get3DControl());
    ASSERT_NE(pControl, nullptr);
    pControl->m_iDropAnswer = 7;
    TCtGameUiSystem* pUi = stage.GetUISystem();
    ASSERT_NE(pUi, nullptr);
    auto* pDesk = new TCtUiDeskView(0, 0, 800, 600, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, pUi);
    ASSERT_EQ(pUi->AddUI(pDesk), 1);
    ASSERT_EQ(pUi->Get(TCTGAMEUISYSTEM_DESKVIEW), pDesk);
    GUiDragInfo info;
    info.m_aiUser[0] = 42;
    Calls& c = m_Factory.m_Calls;
    c.clear();
    EXPECT_EQ(pDesk->OnDragBegin(pDesk, info), 0);
    // What lands on the UI system lands on the desk and from there on the control.
    EXPECT_EQ(pUi->OnDragReceive(pDesk, info), 7);
    pUi->OnDragAccept(info);
    pUi->OnDragReject(info);
    EXPECT_EQ(c, (Calls{"3D OnDragBegin 42", "3D DropItemToWorld 42", "3D OnDragAccept 42",
                        "3D OnDragReject 42"}));
    // Without a stage nothing lands.
    pUi->SetGameStage(nullptr);
    // Cleared after SetGameStage, since the switch to null is itself recorded and the list has to
    // be empty at the end.
    c.clear();
    EXPECT_EQ(pUi->OnDragReceive(pDesk, info), 0);
    pUi->OnDragAccept(info);
    EXPECT_TRUE(c.empty());
}

TEST_F(GameStageTest, AddingScreensReportsProgressToTheStageBeingBuilt)
{
    TCtGameStage stage(800, 600);
    TCtGameUiSystem* pUi = stage.GetUISystem();
    ASSERT_NE(pUi, nullptr);
    // Needed for the progress to be seen: the loading screen steps only while the notify is on.
    EnableIONotify(true);
    Calls& c = m_Factory.m_Calls;
    c.clear();
    pUi->AddUI(new TCtUiBase(0, 0, 1, 1, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pUi));
    EXPECT_EQ(c, (Calls{"UI StepLoading 1"}));
    // The real second pass: one unit per screen 2 to 114 and 30 after screens 12, 27 and 62.
    c.clear();
    // The class name in the call goes around the recording override and builds the real screens.
    pUi->TCtGameUiSystem::CreateAllUI(1);
    // Slots 0 and 1 are not part of this pass, hence the 2; screens 2 to 114 give 113 single
    // steps.
    EXPECT_EQ(Count(c, "UI StepLoading 1"), TCTGAMEUISYSTEM_UI_NUM - 2);
    EXPECT_EQ(Count(c, "UI StepLoading 30"), 3);
    const int iStatus = Index(c, "UI StepLoading 1");
    int iSeen = 0;
    int iAfter12 = -1;
    // Counts the single steps and notes how many had come when the first step of 30 appears. The
    // sign test on iAfter12 keeps the first place and ignores the later two.
    for (size_t i = 0; i < c.size(); ++i)
    {
        if (c[i] == "UI StepLoading 1")
            ++iSeen;
        else if (c[i] == "UI StepLoading 30" && iAfter12 < 0)
            iAfter12 = iSeen;
    }
    EXPECT_GE(iStatus, 0);
    // Screens 2 to 12 are eleven screens.
    EXPECT_EQ(iAfter12, 11);
    // Without a stage nothing is reported.
    pUi->SetGameStage(nullptr);
    c.clear();
    pUi->AddUI(new TCtUiBase(0, 0, 1, 1, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pUi));
    EXPECT_EQ(Count(c, "UI StepLoading 1"), 0);
}

// Shows the city twice and hides it once. The viewer and the lock on the 3D control belong to the
// shown state and not to the number of calls, so a single hide has to release the lock.
TEST_F(GameStageTest, TheCityViewKeepsOneViewerAndOneLockUntilItIsHidden)
{
    // The viewer's own space and camera live in universe 0.
    MSnDominator::Initialize();
    TCtGameStage stage(800, 600);
    ASSERT_TRUE(m_Factory.m_pPlayers->SetMe(new TCtMe()));
    ASSERT_GT(RunUntilReady(stage), 0);
    TCt3DControl* pControl = stage.Get3DControl();
    ASSERT_NE(nullptr, pControl);

    ASSERT_EQ(1, stage.ShowCityView("Harbour", "nowhere", 7, 8));
    // The viewer is created by the first show, so its address can be fetched only now; later
    // checks compare with it.
    TCtCityViewer* pViewer = stage.GetCityViewer();
    ASSERT_NE(nullptr, pViewer);
    EXPECT_TRUE(pViewer->IsShown());
    EXPECT_EQ(1u, pControl->GetLockReasons().count("GAMESTAGE_CITYVIEW"));
    // A second show reuses the viewer, its city and regions, and adds no second lock.
    ASSERT_EQ(1, stage.ShowCityView("Other", "elsewhere", 1, 2));
    EXPECT_EQ(pViewer, stage.GetCityViewer());
    EXPECT_EQ("Harbour", std::string(pViewer->GetCityName().c_str()));
    EXPECT_EQ(1u, pControl->GetLockReasons().count("GAMESTAGE_CITYVIEW"));

    EXPECT_EQ(1, stage.HideCityView());
    EXPECT_FALSE(pViewer->IsShown());
    EXPECT_EQ(0u, pControl->GetLockReasons().count("GAMESTAGE_CITYVIEW"));
    // Hiding keeps the viewer alive for the next show, so the pointer taken above is still valid
    // here.
    EXPECT_EQ(pViewer, stage.GetCityViewer());
}
