// The game stage against a recording factory: what it builds, in which order, and every call it makes on
// its members while it loads, runs and is taken down.
#include "Brookfen/TCtGameStage.h"

#include "Brookfen/TCt3DControl.h"
#include "Brookfen/TCtCommonData.h"
#include "Brookfen/TCtGameStageFactory.h"
#include "Brookfen/TCtGameUiSystem.h"
#include "Brookfen/TCtItemSystem.h"
#include "Brookfen/TCtLoginStage.h"
#include "Brookfen/TCtPKSystem.h"
#include "Brookfen/TCtPlayer.h"
#include "Brookfen/TCtPlayerSystem.h"
#include "Brookfen/TCtSkillSystem.h"
#include "Brookfen/TGarbageCollector.h"
#include "Brookfen/TPathFindDataManager.h"
#include "KLib/UI/GUiSystem.h"
#include "Platform/PfWindow.h"
#include "support/DebugLogFile.h"
#include "KLib/Utility/GUtTable.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// Counts exact matches of the whole text, so "BSPSwitch" does not count an entry "BSPSwitch
// facing".
int Count(const Calls& v, const std::string& s)
{
    return (int)std::count(v.begin(), v.end(), s);
}

// Position of the first call, -1 when it never came.
int Index(const Calls& v, const std::string& s)
{
    // Only the first match matters; a repeated call later in the list does not move the position.
    // EXPECT_LT(Index(a), Index(b)) fails when b never came, since nothing is smaller than -1.
    auto it = std::find(v.begin(), v.end(), s);
    return it == v.end() ? -1 : (int)(it - v.begin());
}

// Scene double that draws nothing. It writes into the same list as the factory, the UI and the
// recording systems, so the order of calls between different objects can be read from one
// sequence.
class RecordingScene : public TCtGameScene
{
  public:
    explicit RecordingScene(Calls& calls) : m_Calls(calls) {}
    void GetMaxTextureSize(int& w, int& h) override
    {
        // The width lies above the 512 the stage goes up to and the height lies below it, so one
        // size covers both outcomes of the clamp.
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
        // The result comes from the factory's m_bSceneLoads, so a test can choose a scene that
        // fails to load before the stage asks for one.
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
        // Lower and upper bound of one axis, then of the other. The spans differ, 40 and 20, so
        // swapped axes would show in the map size.
        p[0] = -10.0f;
        p[1] = 30.0f;
        p[2] = 5.0f;
        p[3] = 25.0f;
    }
    void InitialSwitch(const GMhVector&, float) override { m_Calls.push_back("InitialSwitch"); }
    void BSPSwitch(const GMhVector&, const GMhVector* p) override
    {
        // Only the presence of the second vector is recorded, not its value.
        m_Calls.push_back(p ? "BSPSwitch facing" : "BSPSwitch");
    }
    void ControlProcess(int) override { m_Calls.push_back("ControlProcess"); }
    void RenderPreProcess() override { m_Calls.push_back("RenderPreProcess"); }
    void AnimationProcess(int) override { m_Calls.push_back("AnimationProcess"); }
    // The cast drops the fraction, so a volume of 0.5 is recorded as 0.
    void Set3DMasterVolume(float f) override { m_Calls.push_back("Set3DMasterVolume " + std::to_string((int)f)); }
    void Render3DGameWorld() override { m_Calls.push_back("Render3DGameWorld"); }
    void SetMP3(int i) override { m_Calls.push_back("SetMP3 " + std::to_string(i)); }
    void ApplySoundSwitches() override { m_Calls.push_back("ApplySoundSwitches"); }
    void ClearSounds() override { m_Calls.push_back("ClearSounds"); }
    void Render2DGameWorld(BOOL b) override { m_Calls.push_back(b ? "Render2D clear" : "Render2D"); }
    void SwapBuffers() override { m_Calls.push_back("SwapBuffers"); }
    void DeleteUniverse() override { m_Calls.push_back("DeleteUniverse"); }

    // Loading succeeds by default; RecordingFactory::CreateScene overwrites this before the stage
    // gets the scene.
    BOOL m_bLoads = TRUE;

  private:
    // Refers to the factory's list, so the factory has to outlive the scene.
    Calls& m_Calls;
};

// A real UI system of 800x600 whose screen operations are replaced by entries in the call list.
// What is not overridden still runs the base class code.
class RecordingUi : public TCtGameUiSystem
{
  public:
    RecordingUi(TCtGameStage* p, Calls& calls) : TCtGameUiSystem(p, 800, 600), m_Calls(calls) {}
    // Writes to the list while being destroyed, so the factory that owns the list must still exist
    // when the UI system is deleted.
    ~RecordingUi() override { m_Calls.push_back("~UI"); }
    void SetGameStage(TCtGameStage* p) override
    {
        // The base class must still store the stage; the entry then tells attaching from detaching
        // by the null pointer.
        TCtGameUiSystem::SetGameStage(p);
        m_Calls.push_back(p ? "UI SetGameStage" : "UI SetGameStage null");
    }
    void CreateAllUI(int i) override { m_Calls.push_back("UI CreateAllUI " + std::to_string(i)); }
    // Reports a loading screen, so the stage goes through showing it and the order of that call
    // can be checked.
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
        m_Calls.push_back(std::string("UI AddMessage ") + s.c_str() + " " + std::to_string(i));
        return 1;
    }
    void ClearMessages() override { m_Calls.push_back("UI ClearMessages"); }
    void ResetUI() override { m_Calls.push_back("UI ResetUI"); }
    void LoadDefaultUiPos() override { m_Calls.push_back("UI LoadDefaultUiPos"); }
    // Reports that the player has a layout of his own, which makes the stage load it as well as
    // the default one.
    BOOL UsePlayerUiPos() override { return TRUE; }
    void LoadPlayerUiPos() override { m_Calls.push_back("UI LoadPlayerUiPos"); }
    void SavePlayerUiPos() override { m_Calls.push_back("UI SavePlayerUiPos"); }

  private:
    Calls& m_Calls;
};

// Item system whose set-up finishes at once: OnInitialize records itself and enables the system
// without running the base class set-up.
class RecordingItems : public TCtItemSystem
{
  public:
    RecordingItems(GDsApp* p, Calls& calls) : TCtItemSystem(p), m_Calls(calls) {}
    void OnInitialize() override
    {
        m_Calls.push_back("item OnInitialize");
        // Enabling is what ends the set-up; without it the system would stay unfinished, as
        // StuckPK does on purpose.
        Enable();
    }

  private:
    Calls& m_Calls;
};

// Player system with the same immediate set-up as RecordingItems. The tick, channel and animation
// calls are only recorded, so their base class work does not run.
class RecordingPlayers : public TCtPlayerSystem
{
  public:
    RecordingPlayers(GDsApp* p, Calls& calls) : TCtPlayerSystem(p), m_Calls(calls) {}
    void OnInitialize() override
    {
        m_Calls.push_back("player OnInitialize");
        Enable();
    }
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
    void OnInitialize() override {}
};

// Control that records its set-up and its frames. Initialize still runs the real code, while
// OnFrame stops at the record.
class Recording3DControl : public TCt3DControl
{
  public:
    explicit Recording3DControl(Calls& calls) : TCt3DControl(800, 600), m_Calls(calls) {}
    void Initialize() override
    {
        m_Calls.push_back("3D Initialize");
        TCt3DControl::Initialize();
    }
    void OnFrame(int) override { m_Calls.push_back("3D OnFrame"); }

  private:
    Calls& m_Calls;
};

// Factory that notes each request before it answers it. By default it hands out real systems, with
// recording subclasses where a test needs to see the calls made on the object. The flags make it
// return null, a PK system that never finishes, or a scene that does not load.
class RecordingFactory : public TCtGameStageFactory
{
  public:
// Covers the systems that need nothing beyond the client. The entry is written before the null
// check, so the order of requests is visible even when nothing is built. #Name turns the argument
// into text: QM_RECORD(TCtPetSystem, PetSystem) defines CreatePetSystem, which records "new
// PetSystem".
#define QM_RECORD(Type, Name)                                                                                         \
    Type* Create##Name(TCtClient* p) override                                                                        \
    {                                                                                                                \
        m_Calls.push_back("new " #Name);                                                                             \
        return m_bNulls ? nullptr : TCtGameStageFactory::Create##Name(p);                                            \
    }
    QM_RECORD(TScSyncObjUpdater, SyncUpdater)
    QM_RECORD(TCtFightingSystem, FightingSystem)
    QM_RECORD(TCtMonsterSystem, MonsterSystem)
    QM_RECORD(TCtNPCSystem, NPCSystem)
    QM_RECORD(TCtPetSystem, PetSystem)
    QM_RECORD(TCtIMSystem, IMSystem)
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
        // The requested size is not used; RecordingUi always takes 800x600, the size the stage is
        // built with here.
        m_Calls.push_back("new UiSystem");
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
        // Kept as well as returned, so a test can reach the player system the stage works with.
        m_pPlayers = new RecordingPlayers(p, m_Calls);
        return m_pPlayers;
    }
    TCtChatSystem* CreateChatSystem(TCtClient* p, TCtChatHost* h) override
    {
        m_Calls.push_back("new ChatSystem");
        // Real chat system, given the host the stage passed in; only the request itself is
        // recorded.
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
        // m_bNulls is tested first, so it wins when both flags are set.
        return m_bStuck ? new StuckPK(p) : TCtGameStageFactory::CreatePKSystem(p);
    }
    TPathFindDataManager* CreatePathFindDataManager() override
    {
        m_Calls.push_back("new PathFindDataManager");
        return m_bNulls ? nullptr : TCtGameStageFactory::CreatePathFindDataManager();
    }
    TCt3DControl* Create3DControl(int, int) override
    {
        // As with the UI system the size is ignored, and the recording control uses its own
        // 800x600.
        m_Calls.push_back("new 3DControl");
        return m_bNulls ? nullptr : new Recording3DControl(m_Calls);
    }
    TCtAutoTip* CreateAutoTip(TCtPlayerSystem*, TCtClientStageHooks*) override
    {
        m_Calls.push_back("new AutoTip");
        // Null whatever the flags say, so the stage runs without a tip object in these tests.
        return nullptr;
    }
    TCtGameScene* CreateScene() override
    {
        m_Calls.push_back("new Scene");
        if (m_bNulls)
            return nullptr;
        m_pScene = new RecordingScene(m_Calls);
        // Set before the scene is returned, because the stage can call LoadSPS as soon as it has
        // the pointer.
        m_pScene->m_bLoads = m_bSceneLoads;
        return m_pScene;
    }

    // The one list behind the recording objects. They hold references to it, so it must not be
    // replaced by another object while they live.
    Calls m_Calls;
    // The flags are read at the moment of each request, so they have to be set before the stage is
    // constructed.
    bool m_bNulls = false;
    bool m_bStuck = false;
    bool m_bSceneLoads = true;
    // These two pointers only observe: this class never deletes the objects. They stay null until
    // the stage has asked for a scene or a player system.
    RecordingScene* m_pScene = nullptr;
    RecordingPlayers* m_pPlayers = nullptr;
};

// Gives each test its own common data, factory and window system in place of the global ones, and
// takes them out again afterwards. The stage is constructed from a size alone, so it has to find
// everything else through these globals.
class GameStageTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Remembered so that TearDown can put back whatever was installed before the test.
        m_pOld = g_pCommonData;
        m_pData = std::make_unique<TCtCommonData>();
        g_pCommonData = m_pData.get();
        // Region 7: scene "rgn0701" with music 42.
        std::vector<std::string> vCells(84, "0");
        // The table has one row of 84 columns, so the cell index is the column: 0 holds the
        // region, 2 the scene name and 10 the music number. The other cells stay "0".
        vCells[0] = "7";
        vCells[2] = "rgn0701";
        vCells[10] = "42";
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
        // If the table does not load, the assertion leaves SetUp and the test body is skipped;
        // TearDown still runs, so it must cope with a half-finished set-up.
        ASSERT_TRUE(m_pData->m_SceneFNTable.LoadTable(pTable.get()));
        // Has to match column 0 of the row above, since this number selects the scene and music.
        m_pData->m_iRegionID = 7;
        m_pData->m_sRegionAddress = "127.0.0.1";
        m_pData->m_iRegionPort = 1;
        SetGameStageFactory(&m_Factory);
        auto pWindows = std::make_unique<Pf::RecordingWindowSystem>();
        // Taken before the move, which leaves pWindows empty.
        m_pWindows = pWindows.get();
        Pf::SetWindowSystem(std::move(pWindows));
    }
    void TearDown() override
    {
        // The factory is a member of the fixture and dies with it, so the global pointer to it
        // must be cleared first.
        SetGameStageFactory(nullptr);
        Pf::SetWindowSystem(nullptr);
        // The UI system is reached through the common data and is deleted here, while
        // g_pCommonData still points to this test's data and the factory's list can still take the
        // "~UI" entry. Deleting null does nothing.
        delete m_pData->m_pGameUiSystem;
        m_pData->m_pGameUiSystem = nullptr;
        g_pCommonData = m_pOld;
        // The collector is one instance shared by the whole process, so it is handed to the next
        // test enabled and not paused.
        TGarbageCollector::Instance()->Enable(FALSE);
        TGarbageCollector::Instance()->Enable(TRUE);
        TGarbageCollector::Instance()->Pause(FALSE);
    }

    // Updates until ready, at most n times; the number of updates it took.
    int RunUntilReady(TCtGameStage& stage, int n = 40)
    {
        // Counts from 1, so the returned number is the updates made, including the one that made
        // the stage ready.
        for (int i = 1; i <= n; ++i)
        {
            stage.Update(1);
            if (stage.IsClientReady())
                return i;
        }
        // Cannot be taken for a count, as the smallest count is 1.
        return -1;
    }

    // The stage attaches its systems to this client without being given it, so GetSystems() here
    // lists what the stage built.
    TCtClient m_Client;
    // Holds the call list, so a stage made in a test must be destroyed before the fixture is; a
    // local stage in the test body is.
    RecordingFactory m_Factory;
    Pf::RecordingWindowSystem* m_pWindows = nullptr;
    TCtCommonData* m_pOld = nullptr;
    std::unique_ptr<TCtCommonData> m_pData;
};
} // namespace

// Follows one stage from construction to destruction: the requests to the factory, the calls
// between UI, scene and systems, the timing lines in the log, and finally what is undone on the
// client.
TEST_F(GameStageTest, BuildsItsMembersInTheFixedOrderAndLogsEachTime)
{
    // Created before the stage, because the timing lines are written while the stage is being
    // constructed.
    DebugLogFile log;
    // The region factory may already hold entries, so later checks compare against this number and
    // not against zero.
    const int iBefore = m_Client.GetRegionFactory().GetEntryCount();
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    EXPECT_EQ(TCtGameStage::GameStage(), pStage.get());
    EXPECT_EQ(pStage->GetStageKind(), 4);

    // The full sequence of requests made by the constructor. "new AutoTip" is not in it, so a tip
    // requested during construction would fail the comparison.
    const Calls order = {"new UiSystem", "new SyncUpdater", "new ItemSystem", "new FightingSystem",
                         "new PlayerSystem", "new MonsterSystem", "new NPCSystem", "new PetSystem",
                         "new ChatSystem", "new IMSystem", "new AiTalkSystem", "new GmCommandSystem",
                         "new GuildSystem", "new NGuildSystem", "new FactionSystem", "new SkillSystem",
                         "new TradeSystem", "new GroupSystem", "new GMToolSystem", "new PKSystem",
                         "new MarketSystem", "new QuestSystem", "new EventSystem", "new NewPlayerTipSystem",
                         "new RecruitGroupSystem", "new PayBankSystem", "new FortuneSystem",
                         "new PathFindDataManager", "new 3DControl", "new HouseSystem"};
    Calls made;
    // rfind with position 0 matches only at the start, which keeps the requests and drops the
    // calls on the objects. The scene is left out here and checked below through its own calls.
    for (const std::string& s : m_Factory.m_Calls)
        if (s.rfind("new ", 0) == 0 && s != "new Scene")
            made.push_back(s);
    // Compares the whole lists, so a missing, additional or swapped request fails.
    EXPECT_EQ(made, order);

    const Calls& c = m_Factory.m_Calls;
    // The new UI system: both passes, loading screen shown, then the scene with its clamped shadow size.
    EXPECT_LT(Index(c, "UI CreateAllUI 0"), Index(c, "UI ShowLoading"));
    // The first pass comes before the loading screen and the second after it, so the two must not
    // be merged into one.
    EXPECT_LT(Index(c, "UI ShowLoading"), Index(c, "UI CreateAllUI 1"));
    // The scene reports 2048x256: the width is cut to 512 and the height of 256 is kept.
    EXPECT_EQ(Count(c, "CreateUniverse 512x256"), 1);
    EXPECT_LT(Index(c, "CreateUniverse 512x256"), Index(c, "LoadSPS rgn0701"));
    // The shadow images are added to a scene that is already loaded.
    EXPECT_LT(Index(c, "LoadSPS rgn0701"), Index(c, "AddShadowImage sdwn07_00"));
    EXPECT_EQ(Count(c, "AddShadowImage sdwn07_03"), 1);
    // 42 is column 10 of the row for region 7, so this also shows that the right row was found.
    EXPECT_EQ(Count(c, "SetMP3 42"), 1);
    // The screens are bound to the house system, which therefore has to exist first.
    EXPECT_LT(Index(c, "new HouseSystem"), Index(c, "UI BindHouseScreens"));
    // Derived from the scene bounds: 30 - (-10) = 40 wide and 25 - 5 = 20 deep.
    EXPECT_EQ(Count(c, "UI SetMapSize 40x20"), 1);
    // The player's layout comes last, so the default one cannot replace it.
    EXPECT_LT(Index(c, "UI LoadDefaultUiPos"), Index(c, "UI LoadPlayerUiPos"));
    float a[4];
    pStage->GetSPSBound(a[0], a[1], a[2], a[3]);
    EXPECT_EQ(a[0], -10.0f);
    EXPECT_EQ(a[3], 25.0f);

    // Every system attached in its order, and each one's messages merged into the region factory.
    const std::vector<GDsSystem*>& v = m_Client.GetSystems();
    // Of the 30 requests above, the UI system, the path data manager and the 3D control are not
    // attached, which leaves 27. A fatal check, because v[26] is read below.
    ASSERT_EQ(v.size(), 27u);
    EXPECT_EQ(v[0], (GDsSystem*)pStage->GetSyncUpdater());
    EXPECT_EQ(v[1], (GDsSystem*)pStage->GetItemSystem());
    EXPECT_EQ(v[26], (GDsSystem*)pStage->GetHouseSystem());
    int iOwn = 0;
    for (GDsSystem* p : v)
        iOwn += p->GetMsgFactory().GetEntryCount();
    // Keeps the next check from passing with nothing to merge.
    EXPECT_GE(iOwn, 18);
    // An exact sum: a system whose messages were not merged would leave the count too low.
    EXPECT_EQ(m_Client.GetRegionFactory().GetEntryCount(), iBefore + iOwn);
    EXPECT_TRUE(m_Client.IsServerSwitching());
    // The stage and the common data share one UI object, the one TearDown deletes.
    EXPECT_EQ(m_pData->m_pGameUiSystem, pStage->GetUISystem());

    const std::string sLog = log.Text();
    // A selection of the timing lines in the order they must appear. Scene loading and shadow maps
    // come after the fortune system and before the house system; the line for the whole stage
    // closes the list.
    const char* apLines[] = {"TCtGameUiSystem used time", "TScSyncObjUpdater used time", "TCtItemSystem used time",
                             "TCtIMSystem used time",     "TCtGuildSystem used time",    "TCtQuestSystem used time",
                             "Qm_CGroupSystemCT used time", "TCtFortuneSystem used time", "LoadSPS used time",
                             "InsertShadowMap used time", "TCtHouseSystem used time",    "TCtGameStage used time"};
    size_t uAt = 0;
    for (const char* p : apLines)
    {
        // Searches from the previous hit, so the order is checked while other lines may stand
        // between.
        const size_t u = sLog.find(p, uAt);
        EXPECT_NE(u, std::string::npos) << p;
        // After a miss the old position is kept, so the remaining lines are still searched for and
        // reported one by one.
        if (u != std::string::npos)
            uAt = u;
    }
    // These two systems are built as well, but no timing line is written for them.
    EXPECT_EQ(sLog.find("TCtAiTalkSystem used time"), std::string::npos);
    EXPECT_EQ(sLog.find("TCtGmCommandSystem used time"), std::string::npos);

    // Destroyed by hand so that the effects on the client, which lives on in the fixture, can be
    // checked.
    pStage.reset();
    EXPECT_EQ(TCtGameStage::GameStage(), nullptr);
    EXPECT_TRUE(m_Client.GetSystems().empty());
    // The merged messages are taken out again, so the count returns to its starting value.
    EXPECT_EQ(m_Client.GetRegionFactory().GetEntryCount(), iBefore);
}
