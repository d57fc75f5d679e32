// The login stage against a login server on 127.0.0.1: the request's bytes, the results, the forced login,
// the password change, the address fallback, a silent server, the server list with its names and the
// hand-over, and a site login. The ticks come from the test; the clock moves one tick a step.
#include "TsServer.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Login/TCtLoginUISystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "KLib/Network/GNwPacket.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "WLib/MSnDominator.h"
#include "support/LoginFixtures.h"
#include "support/QmChildProcess.h"
#include "support/SyncFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A password distinctive enough to search for: ExpectNoSecrets looks for this text in all the
// server's record lines, so no scenario or account name may contain it.
const char* const kSentinel = "Sentinel7Pw";

// Plays the program around a login stage: it sets the globals the stage reads, starts the server
// process, drives network and stage tick by tick, and collects the server's record lines. A test
// calls StartServer, then Build, then acts on the stage.
class LoginServerTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        // A static local is initialised once per process, so Initialize runs in the first test's
        // SetUp and is skipped in the later ones.
        static const bool s_bDominator = []
        {
            MSnDominator::Initialize();
            return true;
        }();
        (void)s_bDominator;
        UiFixture::SetUp();
        std::filesystem::create_directories("config");
        // The global is pointed at this fixture's own data, and the old pointer is kept so that
        // TearDown can put it back.
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        g_iResolutionType = 1;
        // The parameters and the flags below are global and keep their values between tests. The
        // site login test stores parameters and ends up with the keep flag set, so each test
        // starts by setting them anew.
        CParameter::GetParameter().Clear();
        g_bCanConnect = TRUE;
        g_bExpectDisconnect = FALSE;
        g_bKeepSiteLogin = FALSE;
        m_pClient = std::make_unique<TCtClient>();
        m_pClient->SetStageHooks(&m_Strings);
        // Must be set before Build, since the stage is constructed there. The setting is static,
        // so TearDown clears it again.
        TCtLoginStage::SetSceneMaker(&qmtest::MakeRecordingLoginScene);
    }
    void TearDown() override
    {
        // The stage goes before the client it works with, and both go while g_pCommonData still
        // points at m_Data.
        m_pStage.reset();
        m_pClient.reset();
        // A test's own sockets keep the class-wide count up, so the client's closed socket waits for a run.
        GNwTCPSocket::Run(FALSE, FALSE);
        // Not every test starts the server process; the one that listens on its own socket has
        // nothing to stop here. Wait follows Kill so that the process has ended before the fixture
        // goes.
        if (m_bServer)
        {
            m_Server.Kill();
            m_Server.Wait();
        }
        TCtLoginStage::SetSceneMaker(nullptr);
        CParameter::GetParameter().Clear();
        TCtWipeLoginValues();
        // A login that got as far as the hand-over leaves a universe in m_Data, which is taken out
        // and freed here. In the other tests there is none, and deleting null does nothing.
        delete m_Data.TakeUniverse();
        g_pCommonData = m_pOldData;
        UiFixture::TearDown();
    }

    // Starts the server and points the login address at its login port.
    void StartServer(const std::string& sScenario)
    {
        const std::string sPath = m_Folder / "scenario.txt";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the server is started with its path.
        std::ofstream(sPath) << sScenario;
        ASSERT_TRUE(m_Server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sPath}));
        m_bServer = true;
        std::string sLine;
        // The server announces its roles one line each, in this order, and the lines must be read
        // in the same order. From a line such as "listen login 5000" the text after the prefix,
        // 5000, becomes the login port; the other two ports are not kept. Reading all three also
        // means that every role is listening before the test goes on.
        for (const char* pRole : {"login", "gateway", "region"})
        {
            ASSERT_TRUE(m_Server.ReadLine(sLine)) << pRole;
            const std::string sPrefix = std::string("listen ") + pRole + " ";
            ASSERT_EQ(0, sLine.compare(0, sPrefix.size(), sPrefix)) << sLine;
            if (std::string(pRole) == "login")
                m_iLoginPort = std::stoi(sLine.substr(sPrefix.size()));
        }
        // Overwrites the address in m_Data, so a test that wants another one has to set it after
        // this call.
        m_Data.m_sLoginAddress = "127.0.0.1";
        m_Data.m_sLoginPort = std::to_string(m_iLoginPort).c_str();
    }
    // The login address has to be in m_Data before this is called. The helpers below use m_pStage
    // without checking it, so they need this call first.
    TCtLoginStage& Build()
    {
        m_pStage = std::make_unique<TCtLoginStage>(800, 600);
        return *m_pStage;
    }
    TCtUIAccount* Account() { return m_pStage->GetUiSystem()->GetAccount(); }
    std::string AccountMessage() { return Account()->GetMessageText()->Text().c_str(); }

    // One tick: the network runs until it has nothing more for now, then the stage takes the tick.
    void Tick()
    {
        // One tick is a thirtieth of a second on the fixture's clock, whatever real time has
        // passed: 180 ticks are 6 seconds.
        m_Clock.Advance(1.0 / 30.0);
        // Several passes let a message that one pass brings in be answered within the same tick.
        // The network runs ahead of the stage, so Update already sees what has arrived.
        for (int i = 0; i < 4; ++i)
        {
            m_pClient->Run(1);
            GNwTCPSocket::Run(TRUE, TRUE);
        }
        m_pStage->Update(1);
        m_pStage->LateUpdate(1);
        ++m_iTicks;
    }
    // Ticks until done says so; a tick waits for real time to pass (at most 2 ms) so the network keeps up.
    bool TickUntil(const std::function<bool()>& done, int iMaxTicks = 4000)
    {
        // Two limits apply: the number of ticks and 20 seconds of real time. At 2 ms a tick the
        // default 4000 ticks need at least 8 seconds, which leaves room before the time limit.
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto tNext = std::chrono::steady_clock::now();
        for (int i = 0; i < iMaxTicks && !done(); ++i)
        {
            // Waits by running the network only; the stage takes no tick and m_iTicks stays put.
            // If the condition comes true here, the tick count is that of the last full tick.
            while (std::chrono::steady_clock::now() < tNext)
            {
                m_pClient->Run(1);
                GNwTCPSocket::Run(TRUE, TRUE);
                if (done())
                    return true;
            }
            tNext = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            if (std::chrono::steady_clock::now() > tEnd)
                return false;
            Tick();
        }
        // When the tick limit ends the loop, the condition has not been asked since the last tick,
        // so it is asked once more.
        return done();
    }
    // The server's record lines until the one wanted (or ten seconds).
    bool WaitForRecord(const std::string& sWanted)
    {
        std::string sLine;
        // Lines read while waiting for another record are kept in m_Seen, so records can be asked
        // for in any order. A match is not removed: asking twice for the same line succeeds with a
        // single occurrence, and a row of calls does not prove the order of the records.
        for (const std::string& s : m_Seen)
            if (s == sWanted)
                return true;
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < tEnd)
        {
            // Keeps the client's link going while the server is being listened to. The stage is
            // not updated, so its counters stand still.
            m_pClient->Run(1);
            if (m_Server.ReadLine(sLine, 20))
            {
                m_Seen.push_back(sLine);
                if (sLine == sWanted)
                    return true;
            }
        }
        return false;
    }
    void ExpectNoSecrets()
    {
        std::string sLine;
        // Reads on until no line has come for 50 ms, then searches these lines together with those
        // seen earlier. That makes it a check for the end of a test.
        while (m_Server.ReadLine(sLine, 50))
            m_Seen.push_back(sLine);
        for (const std::string& s : m_Seen)
            EXPECT_EQ(std::string::npos, s.find(kSentinel)) << s;
    }

    TempFolder m_Folder{true};
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    // Gives texts with their number in front, as in "[610]Account or Passwd error !", so a test
    // sees which string was chosen as well as its wording.
    qmtest::NumberedStrings m_Strings;
    std::unique_ptr<TCtClient> m_pClient;
    std::unique_ptr<TCtLoginStage> m_pStage;
    QmChildProcess m_Server;
    bool m_bServer = false;
    int m_iLoginPort = 0;
    // Full ticks since the fixture was built. Tests store a value and subtract it later to measure
    // how long the stage waited.
    int m_iTicks = 0;
    std::vector<std::string> m_Seen;
};
} // namespace

TEST_F(LoginServerTest, TheLoginRequestIsTheHandPackedBytes)
{
    // The test itself is the server here, so that it gets the raw bytes. Port 0 lets the system
    // pick a free port, which is read back for the login address below.
    GNwTCPSocket listener(TRUE, FALSE, 0, 0, 0, 0, 500000, 0);
    ASSERT_TRUE(listener.Bind("127.0.0.1", 0));
    ASSERT_EQ(0, listener.Listen());
    m_Data.m_sLoginAddress = "127.0.0.1";
    m_Data.m_sLoginPort = std::to_string(listener.LocalAddr().Port()).c_str();
    TCtLoginStage& stage = Build();
    stage.Login("alice", kSentinel);
    std::unique_ptr<GNwTCPSocket> pServer;
    std::vector<unsigned char> payload;
    ASSERT_TRUE(TickUntil(
        [&]
        {
            // Accept is asked again on each call until it yields a connection; once there is one,
            // it is kept.
            if (!pServer)
                pServer.reset(listener.Accept());
            while (pServer && payload.empty())
            {
                GNwPacket* p = pServer->GetPacket(FALSE);
                if (!p)
                    break;
                // The packet belongs to the caller, so its bytes are copied before it is deleted.
                std::vector<unsigned char> v(p->Payload(), p->Payload() + p->PayloadLength());
                delete p;
                // Payloads of 4 bytes or fewer are passed over, and the first longer one is taken
                // as the login request.
                if (v.size() > 4)
                    payload = v;
            }
            return !payload.empty();
        },
        600));
    // Built field by field with the test's own packer, so that an error in the client's message
    // class cannot cancel itself out. The order matters: type, version, the two 32-bit numbers,
    // account, password.
    BitPacker expected;
    expected.PutTypeID(7001).PutString("2.1.3.6").Put(0, 32).Put(2, 32).PutString("alice").PutString(kSentinel);
    // The link's payload runs one byte past the last bit, so a byte-aligned end adds one zero byte.
    std::vector<unsigned char> wanted = expected.LinkPayload();
    if (expected.Bits() % 8 == 0)
        wanted.push_back(0);
    EXPECT_EQ(wanted, payload);
    EXPECT_EQ(TCtLoginStage::kStateLoginSent, stage.GetState());
}

TEST_F(LoginServerTest, ResultPerAccountReturnsToTheAccountWindow)
{
    // The result line makes the server answer bob with 7 although his password is right, and 7
    // shows as string 613. Alice has no such line, so her wrong password gives the ordinary
    // refusal, string 610.
    StartServer("duration 60\naccount alice pw 1 2\naccount bob pw 3 4\nresult bob 7\n");
    TCtLoginStage& stage = Build();
    stage.Login("bob", "pw");
    ASSERT_TRUE(TickUntil([&] { return AccountMessage() == "[613]This Account had been banded !"; }));
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());
    EXPECT_TRUE(Account()->GetAccountEdit()->IsEnable());
    // The same stage takes a second login without being rebuilt, because the refusal brought it
    // back to idle.
    stage.Login("alice", "wrong");
    ASSERT_TRUE(TickUntil([&] { return AccountMessage() == "[610]Account or Passwd error !"; }));
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());
}

TEST_F(LoginServerTest, AnAccountInUseIsForcedAndLoggedInAgain)
{
    StartServer("duration 60\naccount alice pw 1 2\ninuse alice\nserver 1 1 1 0 A\n");
    TCtLoginStage& stage = Build();
    stage.Login("alice", "pw");
    // The first attempt only learns that the account is in use: the stage is idle again and the
    // force counter stands at 0. The same login given a second time is what starts the forced
    // login.
    ASSERT_TRUE(TickUntil([&] { return stage.GetForceLoginTick() == 0; }));
    EXPECT_EQ(TCtLoginStage::kStateIdle, stage.GetState());
    stage.Login("alice", "pw");
    ASSERT_TRUE(TickUntil([&] { return stage.GetForceLoginTick() > 0; }));
    const int iForced = m_iTicks;
    EXPECT_EQ("[607]Trying force login...", AccountMessage());
    // No third Login call is made; the stage logs in again by itself once the wait after the force
    // request is over.
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() >= TCtLoginStage::kStateListShown; }));
    // The tick in which the force request left may already have counted one of the 120.
    EXPECT_GE(m_iTicks - iForced, 119);
    EXPECT_TRUE(WaitForRecord("login recv 7019"));
    EXPECT_TRUE(WaitForRecord("login closing"));
    EXPECT_TRUE(WaitForRecord("login account=alice known=1 password=ok"));
    EXPECT_TRUE(WaitForRecord("login sent 7002 result=0"));
}

TEST_F(LoginServerTest, APasswordChangeIsAskedForAndSent)
{
    StartServer("duration 60\naccount alice pw 1 2\nchangepassword alice\nserver 1 1 1 0 A\n");
    TCtLoginStage& stage = Build();
    stage.Login("alice", "pw");
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateNewPassword; }));
    auto* pWindow = dynamic_cast<TCtUIChangePasswd*>(stage.GetUiSystem()->GetUI(2));
    ASSERT_NE(nullptr, pWindow);
    EXPECT_TRUE(pWindow->IsVisible());
    // The two new passwords differ, and the message is there without a tick in between, so the
    // stage refuses them itself. It stays ready for the second, matching attempt.
    stage.ChangePassword("pw", "new1", "new2");
    EXPECT_STREQ("[623]New Password inconsistent !", pWindow->GetMessageText()->Text().c_str());
    stage.ChangePassword("pw", "new1", "new1");
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateListShown; }));
    EXPECT_TRUE(WaitForRecord("login recv 7009 account=alice password=ok"));
}

TEST_F(LoginServerTest, ARefusedAddressGivesWayToTheSecondAfter180Ticks)
{
    StartServer("duration 60\naccount alice pw 1 2\nserver 1 1 1 0 A\n");
    // Only the address is replaced; the port from StartServer serves both. It has to follow
    // StartServer, which sets the first address to 127.0.0.1.
    m_Data.m_sLoginAddress = "127.0.0.2";
    m_Data.m_sSecondLoginAddress = "127.0.0.1";
    TCtLoginStage& stage = Build();
    stage.Login("alice", "pw");
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateListShown; }));
    // The count starts at 0 with the fixture, so it includes the 180 ticks spent before the second
    // address was tried.
    EXPECT_GT(m_iTicks, 180);
}

TEST_F(LoginServerTest, ASilentServerTimesOutWhileTheLoginIsSent)
{
    // The server accepts the connection but does not answer the login. Its duration is twice that
    // of the other tests, so that it is still running when the stage gives up.
    StartServer("duration 120\naccount alice pw 1 2\nsilent\n");
    TCtLoginStage& stage = Build();
    stage.Login("alice", "pw");
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateLoginSent; }));
    const int iSent = m_iTicks;
    // The wait is 1801 ticks, a minute on the fixture's clock but only about 3.6 seconds of real
    // time at 2 ms a tick. The limit of 2000 has to stay above it.
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateIdle; }, 2000));
    EXPECT_NEAR(1801, m_iTicks - iSent, 1);
    EXPECT_EQ("[627]Server no Response...", AccountMessage());
}

TEST_F(LoginServerTest, TheListWaitsForItsNamesAndTheChoiceHandsOverToTheGateway)
{
    // The third number of a server line decides its place in the list: One has 1, Three has 3, and
    // the two with 5 come last, FiveA before FiveB. The holdnames line delays the names of server
    // 8, which is Three.
    StartServer("duration 60\naccount alice pw 1000001 305419896\n"
                "server 7 1 5 0 FiveA\nserver 8 2 3 0 Three\nserver 9 3 5 1 FiveB\nserver 10 4 1 0 One\n"
                "character 10 Hero\nholdnames 8 300\npoints 1500\n"
                "billing M 0 0 0 86400\nbilling P 30 70 100 200\n");
    TCtLoginStage& stage = Build();
    stage.Login("alice", kSentinel);
    // The password is wrong: the server answers 1 and the stage waits at the account window.
    ASSERT_TRUE(TickUntil([&] { return AccountMessage() == "[610]Account or Passwd error !"; }));
    stage.Login("alice", "pw");
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateListShown; }));
    // A reference into the stage, so the name flags read further down change as the server's
    // messages come in.
    const auto& list = stage.GetServerList();
    ASSERT_EQ(4u, list.size());
    const char* const kOrder[] = {"One", "Three", "FiveA", "FiveB"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(kOrder[i], list[(size_t)i].m_sName.c_str()) << i;
    TCtUiSelectServer* pList = stage.GetUiSystem()->GetServerList();
    // The point records asked from the list: window 4 shows them. The account number comes only with the
    // reconnect order, so a first login asks with 0.
    stage.GetPointFlow().ShowRecords();
    EXPECT_TRUE(WaitForRecord("login recv 7010 account=0 count=8"));
    TCtUIStorePoint* pStore = stage.GetUiSystem()->GetStorePoint();
    ASSERT_TRUE(TickUntil([&] { return pStore->GetRecordLine(1)->Text().Length() > 0; }));
    // The 30 is the first number of the "billing P" line.
    EXPECT_EQ(0, std::string(pStore->GetRecordLine(1)->Text().c_str()).find("[618][Pnt] [619]New add points: 30"));
    pStore->OnLClick(pStore->GetButton(2));
    ASSERT_TRUE(stage.GetUiSystem()->GetUI(3)->IsVisible());
    // Sets the list's counter back to 0, so that it is still below 45 when OK is tried too early.
    // Row 0 is One, whose own names are not held.
    pList->SetTick(0);
    pList->SelectRow(0);
    // Three's names are held: OK does nothing yet.
    ASSERT_TRUE(TickUntil([&] { return list[0].m_bNamesReceived; }));
    pList->OnLClick(pList->GetOK());
    EXPECT_EQ(TCtLoginStage::kStateListShown, stage.GetState());
    ASSERT_LT(pList->GetTick(), 45);
    // Only the client runs here, not the stage, so the list's counter cannot get to 45 by
    // counting. When Three's names arrive and it reads 45, the arrival itself has moved it there,
    // and the same click on OK now goes through.
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!list[1].m_bNamesReceived && std::chrono::steady_clock::now() < tEnd)
        m_pClient->Run(1);
    ASSERT_TRUE(list[1].m_bNamesReceived);
    EXPECT_EQ(45, pList->GetTick());
    pList->OnLClick(pList->GetOK());
    EXPECT_EQ(TCtLoginStage::kStateChoiceSent, stage.GetState());
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateReconnectAwaited; }));
    EXPECT_STREQ("OK!   1500 Points!", pList->GetMessageText()->Text().c_str());
    const int iChosen = m_iTicks;
    // Counting starts once the stage awaits the reconnect order, and the limit of 200 leaves ample
    // room for the 35 ticks.
    ASSERT_TRUE(TickUntil([&] { return stage.IsDone(); }, 200));
    // 35 ticks after the reconnect order, which carried the gateway's login code.
    EXPECT_GE(m_iTicks - iChosen, 35);
    // The last number of the account line, carried to the client by the server.
    EXPECT_EQ(305419896, m_Data.m_iSessionKey);
    // The ticket is handed over to the caller, hence the owning pointer.
    std::unique_ptr<TCtNextStageTicket> pNext(stage.GetNextStageTicket());
    EXPECT_NE(nullptr, dynamic_cast<TCtEnterGWStageTicket*>(pNext.get()));
    EXPECT_NE(nullptr, m_Data.m_pUniverse);
    EXPECT_STREQ("One", m_Data.m_sGatewayName.c_str());
    EXPECT_EQ(0, std::string(stage.GetBillingLine(1).c_str()).find("[618][Pnt] [619]New add points: 30"));
    // One was the first row chosen: its server line starts with 10 and 4, and both come back in
    // this record.
    EXPECT_TRUE(WaitForRecord("login recv 7004 first=4 server=10"));
    ExpectNoSecrets();
}

TEST_F(LoginServerTest, ChoiceRefusalsKeepTheListInCharge)
{
    // The gwresult line makes the server refuse server 1 with 4, which the list shows as string
    // 616.
    StartServer("duration 60\naccount alice pw 1 2\nserver 1 1 1 0 A\ngwresult 1 4\n");
    TCtLoginStage& stage = Build();
    stage.Login("alice", "pw");
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateListShown; }));
    TCtUiSelectServer* pList = stage.GetUiSystem()->GetServerList();
    // Puts the counter at 45 directly, since the list ignores OK below that. 0x0D is the Enter
    // key, which does the same as a click on OK.
    pList->SetTick(45);
    pList->OnKeyDown(0x0D);
    EXPECT_EQ(TCtLoginStage::kStateChoiceSent, stage.GetState());
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateListShown; }));
    EXPECT_STREQ("[616]Member expired !", pList->GetMessageText()->Text().c_str());
    // After a refusal the button has to work again, or no other server could be chosen.
    EXPECT_TRUE(pList->GetOK()->IsEnable());
}

TEST_F(LoginServerTest, ASiteLoginStartsByItselfAndKeepsItsCredentials)
{
    StartServer("duration 60\nsite 1 TOKEN42 siteuser\nserver 1 1 1 0 A\n");
    // The temporary vector lives until the end of this statement, so its data is valid only during
    // the call.
    ASSERT_TRUE(StoreParameters(2, std::vector<GUtString>{"1", "siteuser"}.data()));
    TCtLoginStage& stage = Build();
    // There is no Login call in this test: with site parameters stored, the end of the account
    // window's fade-in starts the login.
    Account()->OnFadeInFinished();
    ASSERT_TRUE(TickUntil([&] { return stage.GetState() == TCtLoginStage::kStateListShown; }));
    // A site login sends one string, where the ordinary request carries two, account and password.
    EXPECT_TRUE(WaitForRecord("login recv 7001 version=2.1.3.6 site=1 strings=1"));
    EXPECT_TRUE(WaitForRecord("login site=ok"));
    EXPECT_TRUE(g_bKeepSiteLogin);
    EXPECT_STREQ("siteuser", g_sSiteAccount.c_str());
    // The test gave the client only "1" and the account, so this value can only have come from the
    // server.
    EXPECT_STREQ("TOKEN42", g_sSitePassword.c_str());
    // The program end wipes them.
    TCtWipeLoginValues();
    EXPECT_FALSE(g_bKeepSiteLogin);
    EXPECT_STREQ("", g_sSitePassword.c_str());
}
