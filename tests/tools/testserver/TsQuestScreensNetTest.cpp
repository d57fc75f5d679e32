// The quest screens inside a real game stage against the test server in its own process: an NPC's quest
// list opens the quest dialog, whose Accept and Finish go out and whose answers fill the quest log and
// turn the NPC's mark.
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/TCtClient.h"
#include "Brookfen/TCtCommonData.h"
#include "Brookfen/TCtGameStage.h"
#include "Brookfen/TCtGameStageFactory.h"
#include "Brookfen/TCtGameUiSystem.h"
#include "Brookfen/TCtPlayer.h"
#include "Brookfen/TCtPlayerSystem.h"
#include "Brookfen/TCtUiQuestDialog.h"
#include "Brookfen/TCtUiQuestDialogList.h"
#include "Brookfen/TCtUiQuestLog.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/FakeClock.h"
#include "support/QmChildProcess.h"
#include "support/QuestFixtures.h"
#include "support/SceneFileFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 -99\n"
                        "quest 0 14120 126 11 27 10 0 0\n"
                        "questreply 14097 14098 1001 0\n"
                        "questreply 14097 14110 1001 1 1 0 126 11 27 10 0 5\n"
                        "quest 4000 14110 1001 2 1 0 126 11 27 10 0 9\n"
                        "questreply 14101 14102 1001 0\n";

class ScreensPlayersWithoutData : public TCtPlayerSystem
{
  public:
    using TCtPlayerSystem::TCtPlayerSystem;
    void OnInitialize() override { Enable(); }
};

// The stage's quest system knows quest 1001, given and taken back by NPC 15 of region 17, and sends
// through the stage's client.
class ScreenStageQuests : public TestQuestSystem
{
  public:
    explicit ScreenStageQuests(GDsApp* p) : TestQuestSystem(p)
    {
        m_bUseGameStage = true;
        Quest::CCtQuestDefinition& q = AddQuest(1001, 1700015, 1700015);
        q.m_iProviderType = q.m_iTakerType = 1;
        q.m_iInitialRegion = 17;
        m_Region.insert(&q);
    }
    QuestSet m_Region;

  protected:
    const QuestSet* _GetRegionQuests(int iRegion) override { return iRegion == 17 ? &m_Region : nullptr; }
};

class ScreensFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new ScreensPlayersWithoutData(p); }
    Quest::TCtQuestSystem* CreateQuestSystem(TCtClient* p) override { return m_pQuests = new ScreenStageQuests(p); }
    ScreenStageQuests* m_pQuests = nullptr;
};

class QuestScreensServerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string sScenario = m_Tmp.Path() + "/scenario.txt";
        std::ofstream(sScenario) << kScenario;
        ASSERT_TRUE(m_Server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
        std::string sLine;
        for (const char* pRole : {"login", "gateway", "region"})
        {
            ASSERT_TRUE(m_Server.ReadLine(sLine)) << pRole;
            const std::string sPrefix = std::string("listen ") + pRole + " ";
            ASSERT_EQ(0, sLine.compare(0, sPrefix.size(), sPrefix)) << sLine;
            m_iRegionPort = std::stoi(sLine.substr(sPrefix.size()));
        }
        MSnDominator::Initialize();
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
        qmtest::SceneFiles scene = qmtest::TownScene();
        scene.sName = scene.sFileStem = "rgn1701";
        qmtest::WriteSceneFiles(scene, m_Tmp.Path());
        std::vector<std::string> vCells(84, "0");
        vCells[0] = "17";
        vCells[2] = m_Tmp.Path() + "/rgn1701";
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_Data.m_SceneFNTable.LoadTable(pTable.get()));
        m_Data.m_sRegionAddress = "127.0.0.1";
        m_Data.m_iRegionPort = m_iRegionPort;
        m_Data.m_iRegionID = 17;
        SetGameStageFactory(&m_Factory);
        m_Client.SetRunning(TRUE);
    }
    void TearDown() override
    {
        m_Server.Kill();
        m_Server.Wait();
        SetGameStageFactory(nullptr);
        delete m_Data.m_pGameUiSystem;
        m_Data.m_pGameUiSystem = nullptr;
        g_pCommonData = m_pOld;
    }

    // Runs the client and the stage until done says so, at most ten seconds, reading the server's lines.
    bool RunUntil(TCtGameStage* pStage, const std::function<bool()>& done)
    {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string sLine;
        while (!done())
        {
            if (std::chrono::steady_clock::now() > tEnd)
                return false;
            GDsStub* pStub = m_Client.GetMultConnectorManager()->GetCurrentStub();
            if (!pStub || pStub->GetState() != GDsBase::GDS_SERVICE_CONNECTED)
            {
                m_Clock.Advance(0.05);
                m_dAdvanced += 0.05;
            }
            m_Client.Run(1);
            if (pStage)
            {
                pStage->Update(1);
                pStage->LateUpdate(1);
                pStage->Render(1);
            }
            if (m_Server.ReadLine(sLine, 1))
                m_Seen.push_back(sLine);
        }
        return true;
    }
    bool Seen(const std::string& s) const
    {
        return std::find(m_Seen.begin(), m_Seen.end(), s) != m_Seen.end();
    }

    ScreensFactory m_Factory;
    TempFolder m_Tmp;
    QmChildProcess m_Server;
    int m_iRegionPort = -1;
    TimeZoneGuard m_Zone{"UTC0"};
    FakeClock m_Clock;
    TCtCommonData m_Data;
    TCtCommonData* m_pOld = nullptr;
    TCtClient m_Client;
    std::vector<std::string> m_Seen;
    // Seconds the fake clock was moved on while the link was not up.
    double m_dAdvanced = 0.0;
};
} // namespace

TEST_F(QuestScreensServerTest, AnNpcsListOpensTheDialogWhoseAcceptAndFinishGoOut)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(new TCtMe));
    ScreenStageQuests* pQuests = m_Factory.m_pQuests;
    ASSERT_NE(nullptr, pQuests);
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    TCtGameUiSystem* pUI = pStage->GetUISystem();
    ASSERT_NE(nullptr, pUI);
    auto* pList = dynamic_cast<TCtUiQuestDialogList*>(pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG_LIST));
    auto* pDialog = dynamic_cast<TCtUiQuestDialog*>(pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG));
    auto* pLog = dynamic_cast<TCtUiQuestLog*>(pUI->Get(TCTGAMEUISYSTEM_QUESTLOG));
    ASSERT_TRUE(pList && pDialog && pLog);
    EXPECT_EQ(pQuests, pList->GetQuestSystem());

    // The click on the NPC, as the 3D control makes it.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pQuests->HasQuestBusiness(15); }));
    ASSERT_TRUE(pQuests->OpenNpcQuestList(15, 0x1800001, false));
    ASSERT_TRUE(pList->IsVisible());
    ASSERT_EQ(1u, pList->GetEntries().size());
    EXPECT_EQ(1001, pList->GetEntries()[0].m_iQuestID);
    GUiMessageBoardEx* pBoard = pList->GetQuestBoard();
    pBoard->OnTick(1);
    GUiTextEx* pLine = nullptr;
    for (int i = 0; i < pBoard->VisibleLines() && !pLine; ++i)
        if (pBoard->LineView(i)->GetGroupID() == 1001)
            pLine = pBoard->LineView(i);
    ASSERT_NE(nullptr, pLine);
    pLine->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
    pList->OnLClick(pBoard);
    EXPECT_FALSE(pList->IsVisible());
    ASSERT_TRUE(pDialog->IsVisible());
    EXPECT_STREQ("Accept", pDialog->GetActionButton()->Caption().c_str());

    pDialog->OnLClick(pDialog->GetActionButton());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 14097 quest=1001 provider=1700015"); }))
        << ::testing::PrintToString(m_Seen);
    ASSERT_TRUE(RunUntil(pStage.get(),
                         [&]
                         {
                             const TCtQuestLogEntry* p = pLog->FindQuestEntry(1001);
                             return p && std::string(p->m_sTitle.c_str()) == "Quest1001";
                         }));
    EXPECT_FALSE(pDialog->IsVisible());
    EXPECT_TRUE(pQuests->GetPendingAccepts().empty());

    ASSERT_TRUE(RunUntil(pStage.get(),
                         [&]
                         {
                             auto it = pQuests->GetNpcMarks().find(15);
                             return it != pQuests->GetNpcMarks().end() && it->second.uMark == 2;
                         }));
    ASSERT_TRUE(pQuests->FillQuestScreen(1001, TCTGAMEUISYSTEM_QUEST_DIALOG));
    pDialog->ShowUi();
    EXPECT_STREQ("Finish", pDialog->GetActionButton()->Caption().c_str());
    pDialog->OnLClick(pDialog->GetActionButton());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 14101 quest=1001 choice=0 taker=1700015"); }))
        << ::testing::PrintToString(m_Seen);
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return !pLog->FindQuestEntry(1001); }));
    EXPECT_FALSE(pDialog->IsVisible());
}
