// The game stage against the test server in its own process: it connects to the region server named in
// the common data, tells it once that the client is ready, and closes the link when it is deleted; a region
// without a scene row goes back without a crash.
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/PlayersWithoutData.h"
#include "support/QmChildProcess.h"
#include "support/TableFixtures.h"
#include "support/SceneFileFixtures.h"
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
                        "region 17 99\n";

class PlayersWithoutDataFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
};

class GameStageServerTest : public testing::Test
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
        // The stage's 3D control and the creatures are scene nodes.
        MSnDominator::Initialize();
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
        // Region 17: a one-room scene "rgn1701", written into the test's folder.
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
        SetGameStageFactory(&m_Factory);
        // The client has run since the login.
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

    // Runs the client (and the stage, when given) until done says so, at most ten seconds; the clock moves
    // only while the link is being made.
    bool RunUntil(TCtGameStage* pStage, const std::function<bool()>& done)
    {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > tEnd)
                return false;
            GDsStub* pStub = m_Client.GetMultConnectorManager()->GetCurrentStub();
            if (!pStub || pStub->GetState() != GDsBase::GDS_SERVICE_CONNECTED)
                m_Clock.Advance(0.05);
            m_Client.Run(1);
            if (pStage)
                pStage->Update(1);
        }
        return true;
    }

    // The server's lines until the wanted one (or ten seconds), with the client running meanwhile.
    void ReadUntil(const std::string& sWanted)
    {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string sLine;
        while (std::find(m_Seen.begin(), m_Seen.end(), sWanted) == m_Seen.end() &&
               std::chrono::steady_clock::now() < tEnd)
        {
            m_Client.Run(1);
            if (m_Server.ReadLine(sLine, 20))
                m_Seen.push_back(sLine);
        }
    }

    PlayersWithoutDataFactory m_Factory;
    TempFolder m_Tmp;
    QmChildProcess m_Server;
    int m_iRegionPort = -1;
    FakeClock m_Clock;
    TCtCommonData m_Data;
    TCtCommonData* m_pOld = nullptr;
    TCtClient m_Client;
    std::vector<std::string> m_Seen;
};
} // namespace

TEST_F(GameStageServerTest, ConnectsSaysReadyOnceAndClosesAtDeletion)
{
    m_Data.m_iRegionID = 17;
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    // The own player the region's player data brings; the 3D control waits for it.
    ASSERT_NE(pStage->GetPlayerSystem(), nullptr);
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(new TCtMe));
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    // Ready stays ready: more frames say nothing more.
    for (int i = 0; i < 20; ++i)
    {
        pStage->Update(1);
        pStage->LateUpdate(1);
        pStage->Render(1);
    }
    ReadUntil("region recv 2007 ready");
    pStage.reset();
    ReadUntil("region closed");
    EXPECT_EQ(1, std::count(m_Seen.begin(), m_Seen.end(), "region connected"));
    EXPECT_EQ(1, std::count(m_Seen.begin(), m_Seen.end(), "region recv 2007 ready"));
    EXPECT_EQ(1, std::count(m_Seen.begin(), m_Seen.end(), "region closed"));
    auto at = [&](const char* p) { return std::find(m_Seen.begin(), m_Seen.end(), p) - m_Seen.begin(); };
    EXPECT_LT(at("region connected"), at("region recv 2007 ready"));
    EXPECT_LT(at("region recv 2007 ready"), at("region closed"));
}

TEST_F(GameStageServerTest, ARegionWithoutARowGoesBackWithoutACrash)
{
    m_Data.m_iRegionID = 18;
    LogCapture log;
    {
        TCtGameStage stage(800, 600);
        EXPECT_TRUE(stage.IsBack());
        EXPECT_TRUE(stage.IsFailed());
        EXPECT_TRUE(RunUntil(&stage, [&] { return (bool)m_Client.IsRegionConnected(); }));
        for (int i = 0; i < 20; ++i)
            stage.Update(1);
        EXPECT_FALSE(stage.IsClientReady());
        std::unique_ptr<TCtNextStageTicket> pBack(stage.GetBackStageTicket());
        EXPECT_NE(nullptr, dynamic_cast<TCtLoginStageTicket*>(pBack.get()));
    }
    ReadUntil("region closed");
    EXPECT_EQ(0, std::count(m_Seen.begin(), m_Seen.end(), "region recv 2007 ready"));
    EXPECT_EQ(1, std::count(m_Seen.begin(), m_Seen.end(), "region closed"));
}
