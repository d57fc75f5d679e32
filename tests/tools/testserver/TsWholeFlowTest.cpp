// The whole run against the test server in its own process: login, server choice, gateway check-in and
// character choice, then the game stage on the one region port that carries both the region's messages and
// the own player's sync objects. The stage becomes ready only with the own avatar made from server data and
// placed in a space.
#include "TsServer.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtEnterGWStage.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/LogCapture.h"
#include "support/LoginFixtures.h"
#include "support/QmChildProcess.h"
#include "support/SceneFileFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
const int kOID = 5002;
// Values here return in the test: alice and pw log in, SelectPlayer(1) picks Hero with object
// 5002, and the client ends in region 17. The syncplayer line repeats 5002, which has to equal
// kOID.
const char* const kScenario = "duration 60\n"
                              "account alice pw 1000001 305419896\n"
                              "server 10 4 1 0 One\n"
                              "player 1 5002 7 Hero\n"
                              "region 17 99\n"
                              "syncplayer 5002\n";

// Runs the real client against a qm_testserver child process. One stage is alive at a time; Tick
// drives it together with client and sockets and gathers the server's output lines in m_Seen,
// which the test then counts and orders.
class WholeFlowTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        // SetUp runs for each test, but the static's initialiser runs once per process, so the
        // dominator is initialised a single time.
        static const bool s_bDominator = []
        {
            MSnDominator::Initialize();
            return true;
        }();
        (void)s_bDominator;
        UiFixture::SetUp();
        std::filesystem::create_directories("config");
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        g_iResolutionType = 1;
        CParameter::GetParameter().Clear();
        g_bCanConnect = TRUE;
        g_bExpectDisconnect = FALSE;
        g_bKeepSiteLogin = FALSE;
        m_pClient = std::make_unique<TCtClient>();
        m_pClient->SetStageHooks(&m_Strings);
        TCtLoginStage::SetSceneMaker(&qmtest::MakeRecordingLoginScene);

        const std::string sPath = m_Folder / "scenario.txt";
        // The unnamed stream closes at the end of this statement, so the whole text is written out
        // before the server starts reading it.
        std::ofstream(sPath) << kScenario;
        ASSERT_TRUE(m_Server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sPath}));
        std::string sLine;
        // The server's first line tells its login port; the prefix is 13 characters long, so
        // "listen login 4000" yields "4000".
        ASSERT_TRUE(m_Server.ReadLine(sLine));
        ASSERT_EQ(0, sLine.compare(0, 13, "listen login ")) << sLine;
        m_Data.m_sLoginAddress = "127.0.0.1";
        m_Data.m_sLoginPort = sLine.substr(13).c_str();

        // Region 17: a one-room scene "rgn1701" in the test's folder.
        qmtest::SceneFiles scene = qmtest::TownScene();
        scene.sName = scene.sFileStem = "rgn1701";
        qmtest::WriteSceneFiles(scene, m_Folder.Path());
        // One row of 84 columns: column 0 holds the region, column 2 the scene path without
        // extension, and the rest stay "0".
        std::vector<std::string> vCells(84, "0");
        vCells[0] = "17";
        vCells[2] = m_Folder.Path() + "/rgn1701";
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_Data.m_SceneFNTable.LoadTable(pTable.get()));
    }
    void TearDown() override
    {
        // The stages go before the client and the server process, and the shared data's UI system
        // and universe after them. g_pCommonData is put back after these deletions, so destructors
        // that read it still find m_Data.
        m_pGame.reset();
        m_pGateway.reset();
        m_pLogin.reset();
        m_pClient.reset();
        m_Server.Kill();
        m_Server.Wait();
        TCtLoginStage::SetSceneMaker(nullptr);
        CParameter::GetParameter().Clear();
        TCtWipeLoginValues();
        delete m_Data.m_pGameUiSystem;
        m_Data.m_pGameUiSystem = nullptr;
        delete m_Data.TakeUniverse();
        g_pCommonData = m_pOldData;
        UiFixture::TearDown();
    }

    // The later stage wins. With no stage alive the result is null, so Tick needs one to exist.
    TCtStage* Current() const
    {
        if (m_pGame)
            return m_pGame.get();
        return m_pGateway ? static_cast<TCtStage*>(m_pGateway.get()) : static_cast<TCtStage*>(m_pLogin.get());
    }
    void Tick()
    {
        m_Clock.Advance(1.0 / 30.0);
        // Several rounds per frame let a message and its follow-up pass within one tick; the stage
        // updates after them and sees what has arrived.
        for (int i = 0; i < 4; ++i)
        {
            m_pClient->Run(1);
            GNwTCPSocket::Run(TRUE, TRUE);
        }
        TCtStage* pStage = Current();
        pStage->Update(1);
        pStage->LateUpdate(1);
        std::string sLine;
        // A timeout of 0 takes the lines already there and does not hold up the frame.
        while (m_Server.ReadLine(sLine, 0))
            m_Seen.push_back(sLine);
    }
    // Ticks until done says so, at most 20 seconds; each tick waits 2 ms so the server keeps up.
    bool TickUntil(const std::function<bool()>& done)
    {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The limit is real time, as the server is a process of its own, while m_Clock moves 1/30
        // second per tick. A condition that already holds returns without a tick.
        while (!done())
        {
            if (std::chrono::steady_clock::now() > tEnd)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Tick();
        }
        return true;
    }
    std::string Joined() const
    {
        std::string s;
        for (const std::string& l : m_Seen)
            s += l + "\n";
        return s;
    }
    long Count(const std::string& s) const { return std::count(m_Seen.begin(), m_Seen.end(), s); }
    // A missing line yields m_Seen.size(), so an order check would also pass with the second line
    // absent; the Count checks made before it rule that out.
    size_t At(const std::string& s) const { return std::find(m_Seen.begin(), m_Seen.end(), s) - m_Seen.begin(); }

    TempFolder m_Folder{true};
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    qmtest::NumberedStrings m_Strings;
    std::unique_ptr<TCtClient> m_pClient;
    std::unique_ptr<TCtLoginStage> m_pLogin;
    std::unique_ptr<TCtEnterGWStage> m_pGateway;
    std::unique_ptr<TCtGameStage> m_pGame;
    QmChildProcess m_Server;
    std::vector<std::string> m_Seen;
};
} // namespace

TEST_F(WholeFlowTest, LoginGatewayAndRegionEndWithTheOwnAvatarInASpace)
{
    m_pLogin = std::make_unique<TCtLoginStage>(800, 600);
    m_pLogin->Login("alice", "pw");
    ASSERT_TRUE(TickUntil([&] { return m_pLogin->GetState() == TCtLoginStage::kStateListShown; }));
    m_pLogin->SelectServer(0);
    ASSERT_TRUE(TickUntil([&] { return (bool)m_pLogin->IsDone(); }));
    // The ticket is taken while the login stage still lives; that stage then goes before the
    // gateway stage is made.
    std::unique_ptr<TCtNextStageTicket> pNext(m_pLogin->GetNextStageTicket());
    m_pLogin.reset();
    m_pGateway.reset(dynamic_cast<TCtEnterGWStage*>(pNext->CreateStage()));
    ASSERT_NE(nullptr, m_pGateway);
    ASSERT_TRUE(TickUntil([&] { return m_pGateway->GetState() == TCtEnterGWStage::kStateIdle; }));
    m_pGateway->SelectPlayer(1);
    ASSERT_TRUE(TickUntil([&] { return (bool)m_pGateway->IsDone(); }));
    EXPECT_EQ(kOID, m_Data.m_iOID);
    EXPECT_EQ(17, m_Data.m_iRegionID);
    pNext.reset(m_pGateway->GetNextStageTicket());
    ASSERT_NE(nullptr, dynamic_cast<TCtGameStageTicket*>(pNext.get()));
    m_pGateway.reset();

    LogCapture log; // the stage's loading notices stay out of the test's output
    // Made directly; the ticket above served to prove which stage comes next.
    m_pGame = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(m_pGame->IsFailed());
    TCtPlayerSystem* pPlayers = m_pGame->GetPlayerSystem();
    ASSERT_NE(nullptr, pPlayers);
    // Needs both the client's ready state and an enabled player system. The text after it is built
    // on failure alone; there a missing own player shows as -1 for the connection modes.
    ASSERT_TRUE(TickUntil([&] { return (bool)m_pGame->IsClientReady() && pPlayers->IsEnabled(); }))
        << "ready=" << m_pGame->IsClientReady() << " enabled=" << pPlayers->IsEnabled()
        << " me=" << (pPlayers->GetMe() != nullptr) << " app="
        << (pPlayers->GetMe() ? pPlayers->GetMe()->GetAppearanceAttrObj()->GetConnectionMode() : -1) << " per="
        << (pPlayers->GetMe() ? pPlayers->GetMe()->GetPersonalAttrObj()->GetConnectionMode() : -1)
        << " space=" << (pPlayers->GetMe() && pPlayers->GetMe()->QueryAncestorSpace()) << "\n"
        << Joined();
    TCtMe* pMe = pPlayers->GetMe();
    ASSERT_NE(nullptr, pMe);
    EXPECT_EQ(kOID, pMe->GetOID());
    EXPECT_NE(nullptr, pMe->QueryAncestorSpace());
    EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, pMe->GetAppearanceAttrObj()->GetConnectionMode());
    EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, pMe->GetPersonalAttrObj()->GetConnectionMode());
    // The ticker and the visibility list connect once the system is on.
    ASSERT_TRUE(TickUntil([&] { return Count("sync first 134218962") && Count("sync first 150996178"); }));
    // Server output reaches m_Seen through later ticks, so this line is waited for before the
    // counts below are taken.
    ASSERT_TRUE(TickUntil([&] { return Count("region recv 2007 ready") == 1; }));

    // Exactly one of each: a repeated connect or request fails here just as a missing one does.
    EXPECT_EQ(1, Count("region connected"));
    EXPECT_EQ(1, Count("region recv 11400 extra=0 oid=5002"));
    EXPECT_EQ(1, Count("region sent 11401 result=0"));
    EXPECT_EQ(1, Count("region sent 11389 oid=5002"));
    EXPECT_EQ(1, Count("region recv 14226 oid=5002"));
    EXPECT_EQ(1, Count("region recv 11463 oid=5002"));
    // 5002 lies below 0x1000000, so the XOR just adds the high part: 16782218 and 33559434.
    for (unsigned int uID : {kOID ^ 0x1000000u, kOID ^ 0x2000000u})
        EXPECT_EQ(1, Count("sync first " + std::to_string(uID))) << uID;
    EXPECT_LT(At("region connected"), At("region recv 11400 extra=0 oid=5002"));
    EXPECT_LT(At("region sent 11389 oid=5002"), At("region recv 14226 oid=5002"));
}
