// The gateway stage against the test server on 127.0.0.1, reached the way a player reaches it: login,
// server choice, hand-over. Then the check-in with its forced login, the character list, the choice with
// the region hand-over and the user configuration, the choice errors, creation, deletion and the time-outs
// of a silent gateway. The ticks come from the test.
#include "TsServer.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtEnterGWStage.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Login/TCtUiEnterGWStage.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtTasker.h"
#include "Platform/PfFile.h"
#include "WLib/MSnDominator.h"
#include "support/LoginFixtures.h"
#include "support/LoginflyScene.h"
#include "support/QmChildProcess.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The common start of each scenario: how long the server runs, one account with id and login code,
// and one server. The tests append their player, region and forced-result lines to it.
const char* const kAccount = "duration 60\naccount alice pw 1000001 305419896\nserver 10 4 1 0 One\n";

// Drives the real client and its stages by hand against a server process. StartServer writes the
// scenario and learns the ports, ReachGateway or ReachList brings the client to the wanted stage,
// and Tick moves everything one step. At most one of the two stages is current at a time.
class GatewayServerTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        // The initialiser of a static local runs once, so the scene code is set up by the first
        // test of the process and not again by later ones.
        static const bool s_bDominator = []
        {
            MSnDominator::Initialize();
            return true;
        }();
        (void)s_bDominator;
        UiFixture::SetUp();
        std::filesystem::create_directories("config");
        // The showcase's scene: the login scene hands over an empty universe, and the stage loads it.
        qmtest::WriteLoginflyScene(m_Folder.Path());
        // The global pointer is kept so that TearDown can put it back; the client and stages
        // created later work on this test's own data.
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
        // Replaces the login scene by one that notes its calls, which the test of the way back to
        // the login reads.
        TCtLoginStage::SetSceneMaker(&qmtest::MakeRecordingLoginScene);
    }
    void TearDown() override
    {
        // The stages go before the client they run on, and all of them before the common data
        // pointer is restored. After that no code of this test may use m_Data through the global.
        m_pGateway.reset();
        m_pLogin.reset();
        m_pClient.reset();
        // Skips the kill when no server was started or when a test has already stopped its own.
        if (m_bServer)
        {
            m_Server.Kill();
            m_Server.Wait();
        }
        TCtLoginStage::SetSceneMaker(nullptr);
        CParameter::GetParameter().Clear();
        TCtWipeLoginValues();
        // Takes the universe out of the common data and deletes it here, so it does not outlive
        // the test.
        delete m_Data.TakeUniverse();
        g_pCommonData = m_pOldData;
        UiFixture::TearDown();
    }

    void StartServer(const std::string& sScenario)
    {
        const std::string sPath = m_Folder / "scenario.txt";
        std::ofstream(sPath) << sScenario;
        ASSERT_TRUE(m_Server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sPath}));
        // Set before the port lines are read, so that TearDown stops the process even when one of
        // the checks below ends this function early.
        m_bServer = true;
        std::string sLine;
        int aiPorts[3] = {};
        int i = 0;
        // The server prints one line per role in this order. From a line such as "listen login
        // 40001" the prefix is cut off and 40001 is left.
        for (const char* pRole : {"login", "gateway", "region"})
        {
            ASSERT_TRUE(m_Server.ReadLine(sLine)) << pRole;
            const std::string sPrefix = std::string("listen ") + pRole + " ";
            ASSERT_EQ(0, sLine.compare(0, sPrefix.size(), sPrefix)) << sLine;
            aiPorts[i++] = std::stoi(sLine.substr(sPrefix.size()));
        }
        m_iRegionPort = aiPorts[2];
        // The client is told the login port alone; it has to learn the gateway's from the
        // hand-over. The region's port is kept to compare with what the gateway sends.
        m_Data.m_sLoginAddress = "127.0.0.1";
        m_Data.m_sLoginPort = std::to_string(aiPorts[0]).c_str();
    }

    // Moves network data without advancing the clock or updating a stage, so no countdown runs
    // here. Several rounds give an answer the chance to pass through the socket and the client in
    // one call.
    void Pump()
    {
        for (int i = 0; i < 4; ++i)
        {
            m_pClient->Run(1);
            GNwTCPSocket::Run(TRUE, TRUE);
        }
    }
    // One frame of a thirtieth of a second. The network comes before the update, so an answer that
    // arrives in this tick can already have its countdown lowered by the same tick; some tests
    // allow for that one.
    void Tick()
    {
        m_Clock.Advance(1.0 / 30.0);
        Pump();
        TCtStage* pStage = Current();
        pStage->Update(1);
        pStage->LateUpdate(1);
        ++m_iTicks;
    }
    // The gateway stage wins when both pointers are set. One stage must exist, because Tick uses
    // the result without a check.
    TCtStage* Current() const
    {
        return m_pGateway ? static_cast<TCtStage*>(m_pGateway.get()) : static_cast<TCtStage*>(m_pLogin.get());
    }
    // Ticks until done says so; a tick waits for real time to pass (at most 2 ms) so the network keeps up.
    bool TickUntil(const std::function<bool()>& done, int iMaxTicks = 4000)
    {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto tNext = std::chrono::steady_clock::now();
        for (int i = 0; i < iMaxTicks && !done(); ++i)
        {
            while (std::chrono::steady_clock::now() < tNext)
            {
                Pump();
                if (done())
                    return true;
            }
            tNext = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            if (std::chrono::steady_clock::now() > tEnd)
                return false;
            Tick();
        }
        return done();
    }
    // Exactly n ticks, each after the network had its chance.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // The network only, for up to a second or until done.
    bool PumpUntil(const std::function<bool()>& done)
    {
        // The limit is five seconds of real time. No tick is made, so whatever comes true here was
        // caused by network messages alone.
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < tEnd)
            Pump();
        return done();
    }
    bool WaitForRecord(const std::string& sWanted)
    {
        // Lines read earlier are searched first, so tests may ask for records in another order
        // than the server wrote them. It also means that a line seen once satisfies each later
        // wait for the same text; repeats have to be counted in m_Seen.
        for (const std::string& s : m_Seen)
            if (s == sWanted)
                return true;
        std::string sLine;
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < tEnd)
        {
            Pump();
            if (m_Server.ReadLine(sLine, 20))
            {
                m_Seen.push_back(sLine);
                if (sLine == sWanted)
                    return true;
            }
        }
        return false;
    }

    // Every record line written so far.
    void Drain()
    {
        std::string sLine;
        while (m_Server.ReadLine(sLine, 100))
            m_Seen.push_back(sLine);
    }

    // Login, server choice and hand-over: the gateway stage, built by the login stage's ticket.
    TCtEnterGWStage& ReachGateway()
    {
        // The list has to be shown before server 0, the first entry, can be selected; the login
        // stage is done once the hand-over has worked.
        m_pLogin = std::make_unique<TCtLoginStage>(800, 600);
        m_pLogin->Login("alice", "pw");
        EXPECT_TRUE(TickUntil([&] { return m_pLogin->GetState() == TCtLoginStage::kStateListShown; }));
        m_pLogin->SelectServer(0);
        EXPECT_TRUE(TickUntil([&] { return m_pLogin->IsDone(); }, 400));
        // The ticket is taken while the login stage still exists, and the new stage is created
        // after the old one is gone, as in a real change of stage.
        std::unique_ptr<TCtNextStageTicket> pNext(m_pLogin->GetNextStageTicket());
        m_pLogin.reset();
        m_pGateway.reset(dynamic_cast<TCtEnterGWStage*>(pNext->CreateStage()));
        EXPECT_NE(nullptr, m_pGateway);
        return *m_pGateway;
    }
    // The idle state follows the character list, so from here on a test can select, create or
    // delete.
    TCtEnterGWStage& ReachList()
    {
        TCtEnterGWStage& stage = ReachGateway();
        EXPECT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateIdle; }));
        return stage;
    }
    // The text now shown to the player. It needs a gateway stage; the number in brackets is the
    // string's id, put there by the test's string source.
    std::string Notice() { return m_pGateway->GetUiSystem()->GetNoticeText()->Text().c_str(); }

    TempFolder m_Folder{true};
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    qmtest::NumberedStrings m_Strings;
    std::unique_ptr<TCtClient> m_pClient;
    std::unique_ptr<TCtLoginStage> m_pLogin;
    std::unique_ptr<TCtEnterGWStage> m_pGateway;
    QmChildProcess m_Server;
    bool m_bServer = false;
    int m_iRegionPort = 0;
    int m_iTicks = 0;
    std::vector<std::string> m_Seen;
};
} // namespace

TEST_F(GatewayServerTest, TheWholeFlowEndsWithTheRegionInTheCommonData)
{
    // Slot 4 is filled so that there is a second page and another character to list; the region
    // line has its own code -99, different from the account's.
    StartServer(std::string(kAccount) + "player 1 4242 7 Hero\nplayer 4 99 3 Other\nregion 17 -99\n");
    TCtEnterGWStage& stage = ReachGateway();
    EXPECT_EQ(TCtStage::kStageEnterGW, stage.GetStageKind());
    EXPECT_STREQ("One", m_Data.m_sGatewayName.c_str());
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateIdle; }));
    EXPECT_TRUE(WaitForRecord("gateway recv 11646 constants=2,4,0 account=1000001 code=ok"));
    EXPECT_TRUE(WaitForRecord("gateway sent 11648 characters=2"));
    EXPECT_EQ(4242, stage.GetPlayerData().m_aiList[TEgMsgPlayerData::kFieldID][1]);
    EXPECT_STREQ("Hero", stage.GetPlayerData().m_asName[1].c_str());
    // No remembered slot: slot 0 is focused; slot 4 holds a character, so there is a second page.
    EXPECT_EQ(0, stage.GetFocusIndex());
    EXPECT_EQ(1, stage.GetLastPage());

    stage.SelectPlayer(1);
    EXPECT_EQ(TCtEnterGWStage::kStateSelecting, stage.GetState());
    EXPECT_EQ("[907]Checking, Please wait...", Notice());
    // These values are set by the selection itself, before an answer has come. The other
    // characters are packed from index 0 without gaps: slot 4 lands at 0, and index 1 stays 0.
    EXPECT_STREQ("Hero", m_Data.m_sName.c_str());
    EXPECT_EQ(99, m_Data.m_iaOtherCharOID[0]);
    EXPECT_STREQ("Other", m_Data.m_saOtherCharName[0].c_str());
    EXPECT_EQ(0, m_Data.m_iaOtherCharOID[1]);
    EXPECT_EQ(1, m_Data.GetSelectCharIndex());
    ASSERT_TRUE(TickUntil([&] { return stage.GetDoneCountdown() > 0; }, 600));
    EXPECT_TRUE(WaitForRecord("gateway recv 11649 slot=1"));
    EXPECT_EQ("[634]Changing region, please wait...", Notice());
    // The id, key, region and address come from the gateway's answer; the key is the region line's
    // -99.
    EXPECT_EQ(4242, m_Data.m_iOID);
    EXPECT_EQ(-99, m_Data.m_iSessionKey);
    EXPECT_EQ(17, m_Data.m_iRegionID);
    EXPECT_STREQ("127.0.0.1", m_Data.m_sRegionAddress.c_str());
    EXPECT_EQ(m_iRegionPort, m_Data.m_iRegionPort);
    EXPECT_TRUE(stage.IsLinkClosed());
    // The user configuration of this server and character, created with its plain extension.
    const std::string sConfig = "config/One_" + std::to_string(11111110 - 4242) + ".cfg";
    EXPECT_TRUE(std::filesystem::exists(Pf::ResolvePath(sConfig))) << sConfig;
    // Done four ticks after the hand-over (the tick it arrived in may have counted one).
    const int iLeft = stage.GetDoneCountdown();
    EXPECT_GE(iLeft, 3);
    EXPECT_LE(iLeft, 4);
    // With 4 left, three ticks bring it to 1 and the stage is not done yet; the next tick ends it.
    // With 3 left, two ticks do the same.
    Ticks(iLeft - 1);
    EXPECT_FALSE(stage.IsDone());
    Tick();
    EXPECT_TRUE(stage.IsDone());
    EXPECT_FALSE(stage.IsBack());
    std::unique_ptr<TCtNextStageTicket> pNext(stage.GetNextStageTicket());
    EXPECT_NE(nullptr, dynamic_cast<TCtGameStageTicket*>(pNext.get()));
}

TEST_F(GatewayServerTest, AnAccountInUseCountsDownAndChecksInAgain)
{
    // Three results of 6 in a row: the first two each start a countdown and a new check-in, the
    // third must not.
    StartServer(std::string(kAccount) + "checkresult 6 6 6\nplayer 0 5 1 A\n");
    TCtEnterGWStage& stage = ReachGateway();
    ASSERT_TRUE(TickUntil([&] { return stage.GetForceLoginCountdown() > 0; }));
    EXPECT_EQ("[632]The Account is in used, force login after 10 seconds...", Notice());
    EXPECT_EQ(1, stage.GetForceLoginState());
    // The text appears when 272 ticks are left.
    while (stage.GetForceLoginCountdown() > 273)
        Tick();
    EXPECT_EQ("[632]The Account is in used, force login after 10 seconds...", Notice());
    Tick();
    EXPECT_EQ(272, stage.GetForceLoginCountdown());
    EXPECT_EQ("[645]Countdown 9 seconds for force login...", Notice());
    // Stops with one tick left; the next one reaches zero and sends the check-in again.
    while (stage.GetForceLoginCountdown() > 1)
        Tick();
    Tick();
    EXPECT_EQ("[607]Trying Force login...", Notice());
    // The same check-in again; its second 6 waits 150 ticks.
    ASSERT_TRUE(TickUntil([&] { return stage.GetForceLoginState() == 2; }, 200));
    // The wait may have used up some of the 150 ticks before the test looks, so a lower bound is
    // checked.
    EXPECT_GT(stage.GetForceLoginCountdown(), 140);
    ASSERT_TRUE(TickUntil([&] { return stage.GetForceLoginCountdown() == 0; }, 200));
    // The third 6 shows nothing more and arms nothing.
    EXPECT_TRUE(WaitForRecord("gateway sent 11647 result=6"));
    // Leaves time for a fourth check-in to show itself if the stage wrongly sent one; the drain
    // then collects the records to count.
    Ticks(30);
    Drain();
    EXPECT_EQ(2, stage.GetForceLoginState());
    EXPECT_EQ(0, stage.GetForceLoginCountdown());
    EXPECT_EQ(TCtEnterGWStage::kStateWaitList, stage.GetState());
    int iChecks = 0;
    for (const std::string& s : m_Seen)
        if (s == "gateway recv 11646 constants=2,4,0 account=1000001 code=ok")
            ++iChecks;
    // The first check-in and one after each of the two countdowns.
    EXPECT_EQ(3, iChecks);
}

TEST_F(GatewayServerTest, CheckInRefusalsGoBackAfterTwoSeconds)
{
    struct Case
    {
        int iResult;
        const char* pText;
    };
    const Case kCases[] = {
        {1, "[629]Version error, please update your client version..."},
        {3, "Login Code error..."},
        {7, "[633]DB access fail !"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iResult);
        // The scenario is read when the server starts, so each result needs a server of its own.
        StartServer(std::string(kAccount) + "checkresult " + std::to_string(c.iResult) + "\n");
        TCtEnterGWStage& stage = ReachGateway();
        ASSERT_TRUE(TickUntil([&] { return stage.GetBackCountdown() > 0; }));
        EXPECT_EQ(c.pText, Notice());
        EXPECT_TRUE(stage.IsLinkClosed());
        // Two seconds are 60 ticks of a thirtieth each, counted from the moment the countdown is
        // first seen.
        const int iFrom = m_iTicks;
        ASSERT_TRUE(TickUntil([&] { return stage.IsBack(); }, 100));
        // The tick in which the answer arrived may already have counted one of the 60.
        EXPECT_NEAR(60, m_iTicks - iFrom, 1);
        std::unique_ptr<TCtNextStageTicket> pBack(stage.GetBackStageTicket());
        EXPECT_NE(nullptr, dynamic_cast<TCtLoginStageTicket*>(pBack.get()));
        // The stage goes before its server is stopped. Clearing m_bServer keeps TearDown from
        // stopping it again, and m_Seen is emptied so that old records cannot satisfy the next
        // case.
        m_pGateway.reset();
        m_Server.Kill();
        m_Server.Wait();
        m_bServer = false;
        m_Seen.clear();
    }
}

TEST_F(GatewayServerTest, ChoiceErrorsAreShownAndTheListStays)
{
    // Slot 0 is always answered with error 3 and slot 2 with error 7; slot 1 stays empty for the
    // last check.
    StartServer(std::string(kAccount) + "player 0 5 1 A\nplayer 2 6 1 B\nselecterror 0 3\nselecterror 2 7\n");
    TCtEnterGWStage& stage = ReachList();
    const char* const kOnline[] = {"[59]Character is currently online, press again to logout !",
                                   "[102]Prior character had logout, press again to login !",
                                   "[635]Can't force login this character..."};
    // The gateway gives the same error 3 each time; the stage itself counts the answers for the
    // slot and changes the text.
    for (const char* pText : kOnline)
    {
        stage.SelectPlayer(0);
        // Selecting leaves the idle state at once, so idle here means that the answer has been
        // handled.
        ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateIdle; }, 600));
        EXPECT_EQ(pText, Notice());
        EXPECT_EQ(0, stage.GetRequestTimeout());
    }
    stage.SelectPlayer(2);
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateIdle; }, 600));
    EXPECT_EQ("Illegal IP section for this character !!", Notice());
    // Another slot in between: the online answers count from the first again.
    stage.SelectPlayer(0);
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateIdle; }, 600));
    EXPECT_EQ(kOnline[0], Notice());
    // An empty slot: the gateway's own error 2.
    stage.SelectPlayer(1);
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateIdle; }, 600));
    EXPECT_EQ("[34]No character data, please create a new character !", Notice());
    EXPECT_FALSE(stage.IsDone());
}

TEST_F(GatewayServerTest, ACreatedCharacterJoinsTheList)
{
    // Result 0 grants the creation, and 321 is the id the new character gets.
    StartServer(std::string(kAccount) + "player 0 5 1 A\ncreateresult 0 321\n");
    TCtEnterGWStage& stage = ReachList();
    stage.AskCreatePlayer(2);
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateCreating; }, 600));
    EXPECT_TRUE(WaitForRecord("gateway sent 11658 slot=2 granted=1"));
    EXPECT_EQ(2, stage.GetCreatePlayerIndex());
    // The new character walks up to the camera; the creation screen comes when it stands there.
    ASSERT_NE(nullptr, stage.GetCreatePlayer());
    ASSERT_TRUE(TickUntil([&] { return stage.GetUiSystem()->GetCreatePlayerUi()->IsVisible(); }, 100));
    const float kSpot[3] = {266.0f, 390.0f, 23.0f};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(kSpot[i], stage.GetCreatePlayer()->Position()[i], 0.01f) << i;
    // Both refusals are made by the stage itself: first the name is missing, then the points are
    // not spent. Nothing is sent, and the state stays at creating.
    stage.CreatePlayer();
    EXPECT_EQ("[388]Please key in your name!!!", Notice());
    stage.GetUiSystem()->GetCreatePlayerUi()->GetNameEdit()->Text("Neo");
    stage.CreatePlayer();
    EXPECT_EQ("[389]Please use Left point ", Notice());
    EXPECT_EQ(TCtEnterGWStage::kStateCreating, stage.GetState());
    // Six points: 3 +2, 4 +1, 6 +3; a seventh is refused.
    for (int a : {3, 3, 4, 6, 6, 6})
        stage.AddBasicAttr(a, 1);
    EXPECT_EQ(0, stage.GetFreePoints());
    // With no points left the attribute keeps its starting value 1 and the free points do not go
    // below 0.
    stage.AddBasicAttr(1, 1);
    EXPECT_EQ(1, stage.GetCreateBasicAttr(1));
    EXPECT_EQ(0, stage.GetFreePoints());
    stage.SetCreateSex(1);
    // A new character starts with face 11 and hair style 15.
    EXPECT_EQ(11, stage.GetCreateFace());
    EXPECT_EQ(15, stage.GetCreateHair());
    // Eight steps lead from face 11 to 19, the last one, and the next wraps round to 0. Hair wraps
    // in both directions between 15 and 0.
    for (int i = 0; i < 8; ++i)
        stage.NextCreateFace();
    EXPECT_EQ(19, stage.GetCreateFace());
    stage.NextCreateFace();
    EXPECT_EQ(0, stage.GetCreateFace());
    stage.NextCreateHair();
    EXPECT_EQ(0, stage.GetCreateHair());
    stage.PrevCreateHair();
    EXPECT_EQ(15, stage.GetCreateHair());
    stage.NextCreateHairSub();
    stage.CreatePlayer();
    EXPECT_EQ(TCtEnterGWStage::kStateCreateSent, stage.GetState());
    // The request may wait 600 ticks, twenty seconds, before the stage gives up.
    EXPECT_EQ(600, stage.GetRequestTimeout());
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateIdle; }, 600));
    // The name is recorded in hex: 4e 65 6f is "Neo". Attributes start at 1, so the added 2, 1 and
    // 3 points give 3, 2 and 4, and the untouched ones stay 1. The face is 0 after its wrap, and
    // the hair number holds both the style and its variant.
    EXPECT_TRUE(
        WaitForRecord("gateway recv 11653 name=4e656f slot=2 sex=1 hair=121 face=0 attrs=3,2,4,1,1,1"));
    EXPECT_EQ(321, stage.GetPlayerData().m_aiList[TEgMsgPlayerData::kFieldID][2]);
    EXPECT_STREQ("Neo", stage.GetPlayerData().m_asName[2].c_str());
    // It walks to its place in the list, which keeps it.
    TCtPlayer* pNew = stage.GetCreatePlayer();
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(pNew, stage.GetPlayer(2));
    EXPECT_EQ(321, pNew->GetOID());
    ASSERT_TRUE(TickUntil([&] { return stage.GetCreatePlayerIndex() == -1; }, 400));
    EXPECT_EQ(nullptr, stage.GetCreatePlayer());
    EXPECT_EQ(pNew, stage.GetPlayer(2));
    const float* pfPlace = TCtEnterGWStage::kPlace[2];
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pfPlace[i], pNew->Position()[i], 0.01f) << i;
    EXPECT_EQ(0, stage.GetRequestTimeout());
}

TEST_F(GatewayServerTest, CreationRefusalsKeepTheCreationScreen)
{
    struct Case
    {
        int iResult;
        const char* pText;
    };
    const Case kCases[] = {
        {2, "[637]the Name has already in used, please try another name !"},
        {6, "[38]Unknown error !"},
        {7, "[38]Unknown error !"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iResult);
        StartServer(std::string(kAccount) + "createresult " + std::to_string(c.iResult) + "\n");
        TCtEnterGWStage& stage = ReachList();
        stage.AskCreatePlayer(0);
        ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateCreating; }, 600));
        stage.GetUiSystem()->GetCreatePlayerUi()->GetNameEdit()->Text("Neo");
        // All six points must be spent, or the stage would refuse by itself and the server's
        // result would not be tested.
        for (int i = 0; i < 6; ++i)
            stage.AddBasicAttr(1, 1);
        stage.CreatePlayer();
        // Sending moves the stage out of the creating state, so its return there shows that the
        // refusal has arrived. The player can then try again on the same screen.
        ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateCreating; }, 600));
        EXPECT_EQ(c.pText, Notice());
        EXPECT_EQ(0, stage.GetRequestTimeout());
        // The slot must still be empty: a refused creation leaves id 0.
        EXPECT_EQ(0, stage.GetPlayerData().m_aiList[TEgMsgPlayerData::kFieldID][0]);
        m_pGateway.reset();
        m_Server.Kill();
        m_Server.Wait();
        m_bServer = false;
        m_Seen.clear();
    }
}

TEST_F(GatewayServerTest, ARefusedCreationQuestionShowsTheLimit)
{
    StartServer(std::string(kAccount) + "askcreate 0\n");
    TCtEnterGWStage& stage = ReachList();
    stage.AskCreatePlayer(5);
    ASSERT_TRUE(WaitForRecord("gateway sent 11658 slot=5 granted=0"));
    // No tick is made here, so the notice has to come from the message itself. The start of the
    // text, its string id, is enough for the check.
    ASSERT_TRUE(PumpUntil([&] { return Notice().find("[628]") == 0; }));
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
}

TEST_F(GatewayServerTest, DeletionEmptiesTheSlotOrShowsWhyNot)
{
    StartServer(std::string(kAccount) + "player 0 5 1 A\nplayer 3 6 1 B\n");
    TCtEnterGWStage& stage = ReachList();
    // A page has three slots, so slot 3 is the first of page 1; without it the last page falls
    // back to 0.
    EXPECT_EQ(1, stage.GetLastPage());
    stage.DeletePlayer(3);
    EXPECT_EQ(TCtEnterGWStage::kStateDeleting, stage.GetState());
    // A deletion may wait 300 ticks, ten seconds, half as long as a creation.
    EXPECT_EQ(300, stage.GetRequestTimeout());
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtEnterGWStage::kStateIdle; }, 300));
    EXPECT_TRUE(WaitForRecord("gateway recv 11655 slot=3"));
    EXPECT_EQ("[641]Character deleted !", Notice());
    EXPECT_FALSE(stage.GetPlayerData().HasCharacter(3));
    EXPECT_STREQ("", stage.GetPlayerData().m_asName[3].c_str());
    EXPECT_EQ(-1, stage.GetDeleteIndex());
    // Only slot 0 is left: one page.
    EXPECT_EQ(0, stage.GetLastPage());
}

TEST_F(GatewayServerTest, ASilentGatewayTimesOutAndTheStageCarriesOn)
{
    // The gwsilent lines name the messages the gateway records but leaves unanswered: the deletion
    // and the selection.
    StartServer(std::string(kAccount) + "player 0 5 1 A\ngwsilent 11655\ngwsilent 11649\n");
    TCtEnterGWStage& stage = ReachList();
    stage.DeletePlayer(0);
    // After 299 of the 300 ticks the request is still open; the next one ends it.
    Ticks(299);
    EXPECT_EQ(TCtEnterGWStage::kStateDeleting, stage.GetState());
    Tick();
    EXPECT_EQ("[103]Connection state error, please re-login !", Notice());
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    // Without an answer the character stays in the list, and the stage accepts the selection that
    // follows.
    EXPECT_TRUE(stage.GetPlayerData().HasCharacter(0));
    stage.SelectPlayer(0);
    Ticks(600);
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_EQ("[103]Connection state error, please re-login !", Notice());
    EXPECT_TRUE(WaitForRecord("gateway recv 11655 unanswered"));
    EXPECT_TRUE(WaitForRecord("gateway recv 11649 unanswered"));
}

TEST_F(GatewayServerTest, PagesTurnForFortyFiveTicks)
{
    StartServer(std::string(kAccount) + "player 0 5 1 A\nplayer 3 6 1 B\nplayer 4 7 1 C\n");
    TCtEnterGWStage& stage = ReachList();
    // The page-turning task must be free before a turn is asked for, otherwise the ticks counted
    // below would not start from a known point.
    ASSERT_TRUE(
        TickUntil([&] { return stage.GetTasker()->GetTask(TCtEnterGWStage::kTaskTurnPage)->IsFree(); }));
    EXPECT_EQ(0, stage.GetPage());
    stage.NextPage(FALSE);
    EXPECT_EQ(TCtEnterGWStage::kStateTurningPage, stage.GetState());
    EXPECT_EQ(1, stage.GetPage());
    // The second page comes in from (653, 267, 23) at 4 units a tick.
    Tick();
    const float* pfEntry = TCtEnterGWStage::kPageEntry;
    for (int s : {3, 4})
    {
        ASSERT_NE(nullptr, stage.GetPlayer(s)) << s;
        const float* p = stage.GetPlayer(s)->Position();
        // One tick moves a character 4 units from the entry point, whichever place it is heading
        // for; the height does not change.
        EXPECT_NEAR(4.0f, std::hypot(p[0] - pfEntry[0], p[1] - pfEntry[1]), 0.01f) << s;
        EXPECT_NEAR(23.0f, p[2], 0.01f) << s;
    }
    // With the tick above this makes 45, and the stage is still turning; the tick after them
    // returns it to idle with both characters exactly on their places.
    Ticks(44);
    EXPECT_EQ(TCtEnterGWStage::kStateTurningPage, stage.GetState());
    Tick();
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    for (int s : {3, 4})
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(TCtEnterGWStage::kPlace[s - 3][i], stage.GetPlayer(s)->Position()[i], 0.01f) << s;
    EXPECT_FALSE(stage.GetPlayer(0)->IsShow());
    EXPECT_TRUE(stage.GetPlayer(3)->IsShow());
    // On the last page without force nothing turns.
    stage.NextPage(FALSE);
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_EQ(1, stage.GetPage());
}

TEST_F(GatewayServerTest, BackToLoginLogsInAgain)
{
    StartServer(std::string(kAccount) + "player 0 5 1 A\n");
    TCtEnterGWStage& stage = ReachList();
    // Nobody calls Login on the new login stage; it takes the name and password from the common
    // data, so they must be there before it is built.
    m_Data.m_sAccount = "alice";
    m_Data.m_sPassword = "pw";
    stage.BackToLogin();
    EXPECT_EQ(TCtEnterGWStage::kStateLeaving, stage.GetState());
    EXPECT_TRUE(stage.IsLinkClosed());
    EXPECT_EQ(1, m_Data.m_bReturningToSelect);
    ASSERT_TRUE(TickUntil([&] { return stage.IsBack(); }, 100));
    std::unique_ptr<TCtNextStageTicket> pBack(stage.GetBackStageTicket());
    // With the gateway stage gone, Current and so the ticks below turn to the login stage.
    m_pGateway.reset();
    m_pLogin.reset(dynamic_cast<TCtLoginStage*>(pBack->CreateStage()));
    ASSERT_NE(nullptr, m_pLogin);
    EXPECT_TRUE(m_pLogin->IsReLogin());
    // Building the login stage uses up the mark, so a later login stage would start in the normal
    // way.
    EXPECT_EQ(0, m_Data.m_bReturningToSelect);
    // Nothing of the login stage is drawn until the server list arrives; then its camera fades in.
    qmtest::LoginSceneCalls().clear();
    ASSERT_TRUE(TickUntil(
        [&]
        {
            // The condition also draws a frame each time it is asked before the list is there.
            // Those frames must leave no call behind, which the exact list below proves.
            if (m_pLogin->GetState() >= TCtLoginStage::kStateListShown)
                return true;
            m_pLogin->Render(1);
            return false;
        }));
    EXPECT_EQ((std::vector<std::string>{"hide camera", "fade in 0,30"}), qmtest::LoginSceneCalls());
    EXPECT_FALSE(m_pLogin->IsReLogin());
    qmtest::LoginSceneCalls().clear();
    // Once the list is shown, a frame is drawn in full and in this order.
    m_pLogin->Render(1);
    EXPECT_EQ((std::vector<std::string>{"render 3d", "render 2d", "swap"}), qmtest::LoginSceneCalls());
}
