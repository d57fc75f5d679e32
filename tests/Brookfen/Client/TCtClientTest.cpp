/*
 * Drives a TCtClient by hand: a test picks the current stage in a fake set of stage hooks, passes
 * a message to HandleMsg, then reads what the hooks recorded and what the client's getters return.
 * The hooks stand in for the real stages, so their stage kind and game stage flag decide what a
 * message may reach. A fake clock fixes local time and makes server time predictable. Most tests
 * use a shared fixture, while the message table near the end builds a new clock, client and hooks
 * for each row and stage. Tests that replace g_pCommonData put the old pointer back.
 */
#include "Brookfen/Client/TCtClient.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtStage.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <string>
#include <vector>

namespace
{
// Fake stages for the fixture. A test sets some members to steer the client and reads the others
// to see which operations it called. Calls are kept per kind, so the order between two different
// kinds of call can't be checked here.
class RecordingHooks : public TCtClientStageHooks
{
  public:
    int GetCurrentStageKind() override { return iKind; }
    // True in the game stage itself and also when the flag alone is set. That lets a test tell
    // handlers that need the game stage to be current from those that need it merely to exist.
    BOOL HasGameStage() override { return bGameStageExists || iKind == TCtStage::kStageGame; }
    BOOL IsClientReady() override { return bReady; }
    void OnMLSDisconnected(GDsStub*) override { ++iMLSDisconnected; }
    void OnSyncStubDisconnected(GUtMsg*, GDsStub* pStub) override { vSyncLost.push_back(pStub->StubType()); }
    void RefreshItemRemainingTime() override { ++iRefreshes; }
    void AddMessage(const GUtString& sText, int iDisplay) override
    {
        // Text and display number are joined into one string, so a single comparison checks both:
        // text "hi" with display 0 becomes "hi|0".
        vLines.push_back(std::string(sText.c_str()) + "|" + std::to_string(iDisplay));
    }
    void OnReconnectToGW() override { ++iReconnects; }
    void OnMLSConnected(GDsStub*) override { ++iMLSConnected; }
    void OnLoginResult(TMlSendLoginResult* p) override { iLoginResult = p->m_iResult; }
    GUtString GetGameString(int iNo, const char* pDefault) override
    {
        // String 700 is the one number with a text. For other numbers the caller's default comes
        // back, which shows what the client passes when a string is missing.
        return iNo == 700 ? GUtString("Found") : GUtString(pDefault);
    }
    GUtString GetScriptPath() override { return "script"; }
    int RunPyFile(const GUtString& sPath) override
    {
        sRunPath = sPath.c_str();
        return 0;
    }

    int iKind = 0;
    // The game stage being built or taken down while another stage is current.
    BOOL bGameStageExists = FALSE;
    BOOL bReady = FALSE;
    int iMLSDisconnected = 0;
    std::vector<int> vSyncLost;
    int iRefreshes = 0;
    std::vector<std::string> vLines;
    int iReconnects = 0;
    int iMLSConnected = 0;
    // Starts at a value that no test sends as a result, so an untouched member can be told from a
    // delivered login result.
    int iLoginResult = -2;
    std::string sRunPath;
};

class CountingSystem : public TNwSubSystem
{
  public:
    // Takes 128 ids from iFirst up. Two systems attached to one client need ranges that don't
    // meet, hence 11000 here and 12000 for the plain one.
    explicit CountingSystem(GDsApp* pApp, int iFirst = 11000) : TNwSubSystem(pApp, iFirst, iFirst + 128) {}
    void OnInitialize() override {}
    void OnStubConnected(GDsStub*) override { ++iConnected; }
    void OnStubDisconnected(GDsStub*) override { ++iDisconnected; }
    int iConnected = 0;
    int iDisconnected = 0;
};

// A system of the plain kind that would count connection notices if it were wrongly given them.
class PlainKindSystem : public CountingSystem
{
  public:
    explicit PlainKindSystem(GDsApp* pApp) : CountingSystem(pApp, 12000) {}
    // The type is the sole difference in behaviour from CountingSystem, so a notice counted here
    // would mean that the client ignored the type.
    int GetSystemType() const override { return 0; }
};

// The clock is declared before the client, so it is in place while the client is built and
// outlives it. The client gets its hooks in SetUp, once all members exist.
class TCtClientTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_Clock.SetCalendarTime(1800000000);
        m_Client.SetStageHooks(&m_Hooks);
    }

    FakeClock m_Clock;
    TCtClient m_Client;
    RecordingHooks m_Hooks;
};
} // namespace

TEST_F(TCtClientTest, BuiltNotRunningWithTheLoginServerCurrent)
{
    EXPECT_EQ(&m_Client, GetClient());
    EXPECT_FALSE(m_Client.IsRunning());
    // Run returns 2 while the client isn't running, that is, before a connect has been accepted.
    EXPECT_EQ(2, m_Client.Run(1));
    EXPECT_EQ(12, m_Client.GetMultConnectorManager()->GetCurrentStub()->StubType());
    EXPECT_EQ(11, m_Client.GetGWConnector()->GetStub()->StubType());
    EXPECT_EQ(8, m_Client.GetRegionConnector()->GetStub()->StubType());
    // No clock message has arrived yet, so server time equals local time.
    EXPECT_EQ(1800000000, m_Client.GetServerTime());
}

// Uses no fixture, because the fixture's own client would still be alive after the inner block and
// GetClient could not be checked for null.
TEST(TCtClientLifeTest, DestructionClearsTheClient)
{
    {
        TCtClient client;
        EXPECT_EQ(&client, GetClient());
    }
    EXPECT_EQ(nullptr, GetClient());
}

// The login server is already current at the start, so the first connect leaves stub type 12 in
// place and the gateway connect moves it to 11. The two links also differ in reconnecting: the
// login connector retries by itself, the gateway connector doesn't.
TEST_F(TCtClientTest, ConnectsSwitchTheCurrentConnector)
{
    ASSERT_TRUE(m_Client.ConnectToLoginServer("127.0.0.1", 4000));
    EXPECT_TRUE(m_Client.IsRunning());
    EXPECT_TRUE(m_Client.GetMLSConnector()->IsAutoReconnect());
    EXPECT_EQ(12, m_Client.GetMultConnectorManager()->GetCurrentStub()->StubType());
    ASSERT_TRUE(m_Client.ConnectToGateway("127.0.0.1", 4001));
    EXPECT_EQ(11, m_Client.GetMultConnectorManager()->GetCurrentStub()->StubType());
    EXPECT_FALSE(m_Client.GetGWConnector()->IsAutoReconnect());
    EXPECT_STREQ("127.0.0.1", m_Client.GetGWConnector()->GetTargetAddress().m_sHost.c_str());
    EXPECT_EQ(4001, m_Client.GetGWConnector()->GetTargetAddress().m_iPort);
}

// A refused address must leave the client as it was. Both connect calls check host and port before
// they switch the current connector or start the client running.
TEST_F(TCtClientTest, UnusableAddressesAreRefusedBeforeUse)
{
    // One character more than the longest host accepted, which the last line of this test tries
    // with 253.
    const std::string sLong(254, 'a');
    struct Case
    {
        std::string sHost;
        int iPort;
    };
    const Case kCases[] = {
        {"", 4000}, {sLong, 4000}, {"127.0.0.1", 0}, {"127.0.0.1", 65536}, {"127.0.0.1", -1}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.sHost.size());
        EXPECT_FALSE(m_Client.ConnectToGateway(c.sHost.c_str(), c.iPort));
        EXPECT_FALSE(m_Client.ConnectToLoginServer(c.sHost.c_str(), c.iPort));
    }
    // Had a refused gateway call switched connectors first, this would read 11.
    EXPECT_EQ(12, m_Client.GetMultConnectorManager()->GetCurrentStub()->StubType());
    EXPECT_FALSE(m_Client.IsRunning());
    // Both upper limits at once, 253 characters and port 65535. It comes last because an accepted
    // connect changes the state checked just above.
    EXPECT_TRUE(m_Client.ConnectToGateway(std::string(253, 'a').c_str(), 65535));
}

// The hand-over message has two effects with different conditions: address, port, account and
// login code are stored whatever the stage, while the reconnect is started by the login stage
// alone.
TEST_F(TCtClientTest, HandOverIsStoredOutsideTheLoginStage)
{
    TCtCommonData data;
    // The global is pointed at a local object and must be put back before that object goes. The
    // checks below are EXPECTs, which don't leave the test early, so the last line is reached even
    // when one fails.
    TCtCommonData* pOld = g_pCommonData;
    g_pCommonData = &data;
    SendReconnectToClient m;
    m.m_sAddress = "10.0.0.5";
    m.m_iPort = 7777;
    m.m_iAccountNo = 1000001;
    m.m_iLoginCode = 0x12345678;
    m_Hooks.iKind = TCtStage::kStageGame;
    EXPECT_EQ(1, m_Client.HandleMsg(&m, nullptr));
    EXPECT_STREQ("10.0.0.5", m_Client.GetGWAddress().c_str());
    EXPECT_EQ(7777, m_Client.GetGWPort());
    EXPECT_EQ(1000001, data.m_iAccountID);
    EXPECT_EQ(0x12345678, data.m_iSessionKey);
    EXPECT_EQ(0, m_Hooks.iReconnects);
    m_Hooks.iKind = TCtStage::kStageLogin;
    m_Client.HandleMsg(&m, nullptr);
    EXPECT_EQ(1, m_Hooks.iReconnects);
    g_pCommonData = pOld;
}

TEST_F(TCtClientTest, LoginStageHandlersActOnlyInTheLoginStage)
{
    TMlSendLoginResult m;
    m.m_iResult = 4;
    m_Hooks.iKind = TCtStage::kStageEnterGW;
    m_Client.HandleMsg(&m, nullptr);
    EXPECT_EQ(-2, m_Hooks.iLoginResult);
    m_Hooks.iKind = TCtStage::kStageLogin;
    m_Client.HandleMsg(&m, nullptr);
    EXPECT_EQ(4, m_Hooks.iLoginResult);
}

// The client keeps a difference, not a time. The message says 1800000100 while local time is
// 1800000000, a lead of 100 seconds; local time then moves to 1800000500 and server time reads
// 1800000600.
TEST_F(TCtClientTest, ServerTimeFollowsTheLastClockMessage)
{
    MsgRGNCurrentTimeToClient m;
    m.m_i64Time = 1800000100;
    m_Client.HandleMsg(&m, nullptr);
    m_Clock.SetCalendarTime(1800000500);
    EXPECT_EQ(1800000600, m_Client.GetServerTime());
}

TEST_F(TCtClientTest, ServerTimeGoesOnPast2038)
{
    // 2040: the 32-bit field has wrapped to a negative value.
    const int64_t kLocal = int64_t(2208988800);
    m_Clock.SetCalendarTime(kLocal);
    MsgRGNCurrentTimeToClient m;
    // Cuts the time to 32 bits and widens it again with its sign: 2208988830 becomes -2085978466.
    // The client has to add 2^32 back, or server time would land before 1970.
    m.m_i64Time = (int64_t)(int32_t)(uint32_t)(kLocal + 30);
    ASSERT_LT(m.m_i64Time, 0);
    m_Client.HandleMsg(&m, nullptr);
    EXPECT_EQ(kLocal + 30, m_Client.GetServerTime());
}

TEST_F(TCtClientTest, NetErrorsShowOnlyInTheGameStage)
{
    struct Case
    {
        int iKind;
        int iCode;
        std::vector<std::string> vLines;
    };
    // The number shown is the code less one, so 1 gives error(0) and 4 gives error(3). Codes 0 and
    // 5 lie just outside that range and still add a message, but with empty text. Outside the game
    // stage nothing is added.
    const Case kCases[] = {
        {TCtStage::kStageGame, 1, {"Network Info. error(0)|0"}},
        {TCtStage::kStageGame, 4, {"Network Info. error(3)|0"}},
        {TCtStage::kStageGame, 0, {"|0"}},
        {TCtStage::kStageGame, 5, {"|0"}},
        {TCtStage::kStageLogin, 1, {}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iCode);
        m_Hooks.vLines.clear();
        m_Hooks.iKind = c.iKind;
        GDsMNetErrorMsg m(c.iCode);
        m_Client.HandleMsg(&m, nullptr);
        EXPECT_EQ(c.vLines, m_Hooks.vLines);
    }
}

TEST_F(TCtClientTest, GameStringsWaitForTheClientReady)
{
    struct Case
    {
        BOOL bReady;
        int iNo, iCount;
        std::vector<std::string> vLines;
    };
    // A count of 0 adds no suffix, and a count of 3 adds "(3)". String 1 isn't known to the hooks,
    // so the empty default is used and just "(2)" remains. When the client isn't ready the message
    // is dropped, not kept for later.
    const Case kCases[] = {
        {TRUE, 700, 0, {"Found|3"}},
        {TRUE, 700, 3, {"Found(3)|3"}},
        {TRUE, 1, 2, {"(2)|3"}},
        {FALSE, 700, 0, {}},
    };
    m_Hooks.iKind = TCtStage::kStageGame;
    for (const Case& c : kCases)
    {
        m_Hooks.vLines.clear();
        m_Hooks.bReady = c.bReady;
        MsgSendGameString m;
        m.m_iStringNo = c.iNo;
        m.m_iCount = c.iCount;
        m_Client.HandleMsg(&m, nullptr);
        EXPECT_EQ(c.vLines, m_Hooks.vLines);
    }
}

TEST_F(TCtClientTest, RegionNoticesNeedTheGameStage)
{
    MsgRGNAddPointNotifyToClient points;
    points.m_iPoints = 42;
    MsgRgnSendTalkToCli talk;
    talk.m_sText = "hi";
    MsgRGNTskStrToClient task;
    task.m_sText = "task";
    // The hooks still have stage kind 0 here, which isn't the game stage, so neither text may
    // show.
    m_Client.HandleMsg(&points, nullptr);
    m_Client.HandleMsg(&talk, nullptr);
    EXPECT_TRUE(m_Hooks.vLines.empty());
    m_Hooks.iKind = TCtStage::kStageGame;
    m_Client.HandleMsg(&points, nullptr);
    m_Client.HandleMsg(&talk, nullptr);
    m_Client.HandleMsg(&task, nullptr);
    EXPECT_EQ((std::vector<std::string>{"You now have not more than 42Points!|0", "hi|0", "task|0"}),
              m_Hooks.vLines);
    // A game stage that exists while another stage is current shows nothing.
    m_Hooks.vLines.clear();
    // HasGameStage is now true but the current stage is another one. These handlers must therefore
    // go by the current stage kind; going by HasGameStage would show all three texts.
    m_Hooks.iKind = TCtStage::kStageEnterGW;
    m_Hooks.bGameStageExists = TRUE;
    m_Client.HandleMsg(&points, nullptr);
    m_Client.HandleMsg(&talk, nullptr);
    m_Client.HandleMsg(&task, nullptr);
    EXPECT_TRUE(m_Hooks.vLines.empty());
}

// Stubs are passed as the sender of the notice, and the sender decides the rest: the login
// server's stub reaches the login stage, the region's stub sets the region mark, and an attached
// game system counts notices from all of them.
TEST_F(TCtClientTest, ConnectNoticesReachGameSystemsAndMarkTheRegion)
{
    CountingSystem system(&m_Client);
    PlainKindSystem plain(&m_Client);
    m_Client._AttachSystem(&plain);
    m_Client._AttachSystem(&system);
    TSvGWStub gw;
    TSvRegionStub region;
    TSvMLSStub mls;
    GDsMStubConnected connected;
    GDsMStubDisconnected disconnected;
    m_Hooks.iKind = TCtStage::kStageLogin;
    m_Client.HandleMsg(&connected, &gw);
    EXPECT_EQ(1, system.iConnected);
    EXPECT_FALSE(m_Client.IsRegionConnected());
    EXPECT_EQ(0, m_Hooks.iMLSConnected);
    m_Client.HandleMsg(&connected, &mls);
    EXPECT_EQ(1, m_Hooks.iMLSConnected);
    m_Client.HandleMsg(&connected, &region);
    EXPECT_TRUE(m_Client.IsRegionConnected());
    m_Client.HandleMsg(&disconnected, &region);
    EXPECT_EQ(1, system.iDisconnected);
    // Not cleared by a lost region link.
    EXPECT_TRUE(m_Client.IsRegionConnected());
    // The counters only go up, so a sum of 0 proves that both are 0.
    EXPECT_EQ(0, plain.iConnected + plain.iDisconnected);
    // Both systems are locals that are destroyed before the fixture's client, so they must be
    // detached first or the client would keep dangling pointers.
    m_Client._DetachSystem(&system);
    m_Client._DetachSystem(&plain);
}

TEST_F(TCtClientTest, LostLinksReachTheLoginStageAndTheGameStagesUpdater)
{
    CountingSystem system(&m_Client);
    m_Client._AttachSystem(&system);
    TSvMLSStub mls;
    TSvGWStub gw;
    GDsMStubDisconnected lost;
    // The login stage hears of the login server only, and only while it is current.
    m_Hooks.iKind = TCtStage::kStageEnterGW;
    m_Client.HandleMsg(&lost, &mls);
    EXPECT_EQ(0, m_Hooks.iMLSDisconnected);
    m_Hooks.iKind = TCtStage::kStageLogin;
    m_Client.HandleMsg(&lost, &mls);
    m_Client.HandleMsg(&lost, &gw);
    EXPECT_EQ(1, m_Hooks.iMLSDisconnected);
    // The gateway and login links were lost while no game stage existed, so its updater heard
    // nothing.
    EXPECT_TRUE(m_Hooks.vSyncLost.empty());
    // The game stage's updater hears of every lost stub while the game stage exists.
    m_Hooks.bGameStageExists = TRUE;
    m_Client.HandleMsg(&lost, &gw);
    m_Client.HandleMsg(&lost, &mls);
    EXPECT_EQ((std::vector<int>{11, 12}), m_Hooks.vSyncLost);
    // Five losses were sent, three before the flag was set and two after. The attached system
    // counts them all, whatever the stage.
    EXPECT_EQ(5, system.iDisconnected);
    m_Client._DetachSystem(&system);
}

TEST_F(TCtClientTest, EachTickRefreshesItemTimesOnlyWithAGameStage)
{
    m_Client.OnRun(3);
    EXPECT_EQ(0, m_Hooks.iRefreshes);
    m_Hooks.bGameStageExists = TRUE;
    m_Client.OnRun(3);
    // Without hooks a tick must still run and simply skip the refresh, which is why the count
    // stays at 1 after three ticks.
    m_Client.SetStageHooks(nullptr);
    m_Client.OnRun(3);
    EXPECT_EQ(1, m_Hooks.iRefreshes);
}

// A result of 0 means that the client has no handler for the message, in contrast to the 1
// returned for handled ones.
TEST_F(TCtClientTest, RegisteredIdsWithoutAnEntryAreNotHandled)
{
    MsgClientReady ready;
    ClientChoseGW choose;
    EXPECT_EQ(0, m_Client.HandleMsg(&ready, nullptr));
    EXPECT_EQ(0, m_Client.HandleMsg(&choose, nullptr));
}

// The path is the hooks' script folder with a fixed tail, joined by backslashes. With no hooks
// there is neither a folder nor a way to run the file, and the result is -1.
TEST_F(TCtClientTest, ClientMainRunsFromTheScriptFolder)
{
    EXPECT_EQ(0, m_Client.RunClientMain());
    EXPECT_EQ("script\\client\\clientmain.py", m_Hooks.sRunPath);
    m_Client.SetStageHooks(nullptr);
    EXPECT_EQ(-1, m_Client.RunClientMain());
}

namespace
{
// Records every stage operation the client calls, by name.
class TracingHooks : public TCtClientStageHooks
{
  public:
    int GetCurrentStageKind() override { return iKind; }
    void OnMLSConnected(GDsStub*) override { vCalls.push_back("MLSConnected"); }
    void OnMLSDisconnected(GDsStub*) override { vCalls.push_back("MLSDisconnected"); }
    void OnLoginResult(TMlSendLoginResult*) override { vCalls.push_back("LoginResult"); }
    void OnServerData(SendServerDataToClient*) override { vCalls.push_back("ServerData"); }
    void OnRequestChangePassword() override { vCalls.push_back("RequestChangePassword"); }
    void OnChoseGWResult(ChoseGWResult*) override { vCalls.push_back("ChoseGWResult"); }
    void OnBillingRecord(SendBillingRecordMsg*) override { vCalls.push_back("BillingRecord"); }
    void OnReconnectToGW() override { vCalls.push_back("ReconnectToGW"); }
    void OnAllPlayerName(SendAllPlayerNameToClientMsg*) override { vCalls.push_back("AllPlayerName"); }
    BOOL HasGameStage() override { return iKind == TCtStage::kStageGame; }
    // Fixed at TRUE so that the stage kind alone decides whether a game string is shown.
    BOOL IsClientReady() override { return TRUE; }
    void AddMessage(const GUtString& sText, int iDisplay) override
    {
        vCalls.push_back("AddMessage " + std::string(sText.c_str()) + "|" + std::to_string(iDisplay));
    }
    void OnSyncStubDisconnected(GUtMsg*, GDsStub*) override { vCalls.push_back("SyncStubDisconnected"); }

    int iKind = 0;
    std::vector<std::string> vCalls;
};

// Returns a factory instead of a message, because each table row runs once per stage and needs a
// fresh message each time. T must derive from GUtMsg for the result to convert. With no fill
// function the message keeps its default values.
template <class T> std::function<std::unique_ptr<GUtMsg>()> Make(std::function<void(T&)> fill = nullptr)
{
    return [fill]
    {
        auto p = std::make_unique<T>();
        if (fill)
            fill(*p);
        return p;
    };
}
} // namespace

// Every message the client's map takes, received in the login stage and in the game stage: whether it is
// handled, the stage operations it reaches and what it leaves in the client object.
TEST(TCtClientMsgTableTest, EveryMappedMessageActsInItsStageOnly)
{
    typedef std::vector<std::string> Calls;
    struct Case
    {
        // More than a label for traces: the checks in the loop compare it with "7006" and "2013"
        // to find the two rows that change the client, so renaming those rows breaks them.
        const char* pName;
        std::function<std::unique_ptr<GUtMsg>()> make;
        // One value serves both stages. A mapped message counts as handled even when its handler
        // does nothing in the current stage.
        int iHandled;
        Calls vLogin;
        Calls vGame;
    };
    // A row gives the calls expected in the login stage, then those in the game stage. For
    // example, net error 2 is handled in both, makes no call in the first and adds "error(1)" in
    // the second. Rows with two empty lists and a 1 are taken without reaching the hooks.
    const Case kCases[] = {
        {"7002", Make<TMlSendLoginResult>(), 1, {"LoginResult"}, {}},
        {"7003", Make<SendServerDataToClient>(), 1, {"ServerData"}, {}},
        {"7005", Make<ChoseGWResult>(), 1, {"ChoseGWResult"}, {}},
        {"7006", Make<SendReconnectToClient>([](SendReconnectToClient& m) { m.m_sAddress = "10.1.1.1"; }), 1,
         {"ReconnectToGW"}, {}},
        {"7008", Make<RequestChangePassword>(), 1, {"RequestChangePassword"}, {}},
        {"7011", Make<SendBillingRecordMsg>(), 1, {"BillingRecord"}, {}},
        {"7021", Make<SendAllPlayerNameToClientMsg>(), 1, {"AllPlayerName"}, {}},
        {"2004", Make<MsgRgnSendTalkToCli>([](MsgRgnSendTalkToCli& m) { m.m_sText = "talk"; }), 1, {},
         {"AddMessage talk|0"}},
        {"2006", Make<MsgRegionID_StandAlone>(), 1, {}, {}},
        {"2008", Make<MsgSendSAOid>(), 1, {}, {}},
        {"2010", Make<MsgSendGameString>([](MsgSendGameString& m) { m.m_iCount = 2; }), 1, {},
         {"AddMessage (2)|3"}},
        {"2011", Make<MsgRGNAddPointNotifyToClient>([](MsgRGNAddPointNotifyToClient& m) { m.m_iPoints = 9; }), 1,
         {}, {"AddMessage You now have not more than 9Points!|0"}},
        {"2012", Make<MsgRGNTskStrToClient>([](MsgRGNTskStrToClient& m) { m.m_sText = "task"; }), 1, {},
         {"AddMessage task|0"}},
        {"2013", Make<MsgRGNCurrentTimeToClient>([](MsgRGNCurrentTimeToClient& m) { m.m_i64Time = 1800000060; }),
         1, {}, {}},
        {"3009", Make<GWPointNotEnoughToClientMsg>(), 1, {}, {}},
        {"3010", Make<GWAccountHasExpireToClientMsg>(), 1, {}, {}},
        {"net error 2", [] { return std::make_unique<GDsMNetErrorMsg>(2); }, 1, {}, {"AddMessage Network Info. error(1)|0"}},
        // Registered by the region factory, not in the map.
        {"2007", Make<MsgClientReady>(), 0, {}, {}},
        {"3003", Make<SendAccountToGW>(), 0, {}, {}},
    };
    for (int iKind : {(int)TCtStage::kStageLogin, (int)TCtStage::kStageGame})
        for (const Case& c : kCases)
        {
            SCOPED_TRACE(std::string(c.pName) + (iKind == TCtStage::kStageLogin ? " in the login stage" : " in the game stage"));
            // Everything is built anew for each run, so an address or clock difference left by one
            // row can't hide a fault in the next.
            FakeClock clock;
            clock.SetCalendarTime(1800000000);
            TCtCommonData data;
            TCtCommonData* pOld = g_pCommonData;
            // The hand-over row writes the account and login code through this pointer, so it
            // needs a real object behind it.
            g_pCommonData = &data;
            TCtClient client;
            TracingHooks hooks;
            hooks.iKind = iKind;
            client.SetStageHooks(&hooks);
            std::unique_ptr<GUtMsg> pMsg = c.make();
            EXPECT_EQ(c.iHandled, client.HandleMsg(pMsg.get(), nullptr));
            EXPECT_EQ(iKind == TCtStage::kStageLogin ? c.vLogin : c.vGame, hooks.vCalls);
            // Only the hand-over and the clock change the client object, in any stage.
            EXPECT_STREQ(std::string(c.pName) == "7006" ? "10.1.1.1" : "", client.GetGWAddress().c_str());
            EXPECT_EQ(std::string(c.pName) == "2013" ? 1800000060 : 1800000000, client.GetServerTime());
            EXPECT_FALSE(client.IsRegionConnected());
            g_pCommonData = pOld;
        }
}
