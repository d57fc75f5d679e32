/*
 * Drives stubs and their managers, partly over real sockets on the loopback address and partly
 * without a network. The loopback fixture holds client and server in one thread: a tick runs the
 * application with its connectors, then the acceptor, and tests tick until a condition holds. Time
 * comes from a fake clock that the tests move forward, so pings, timeouts and retries need no
 * waiting. The results are read from recorded notices, from g_Calls and from the log; in the
 * counts, id 4 is connected, 5 disconnected, 7 a ping and 8 a network error. Transport objects
 * must be gone before the transport layer is deleted.
 */
#include "KLib/GDS/GDsStub.h"

#include "KLib/GDS/GDsTransportLayer.h"
#include "KLib/GDS/GDsTransportLayerLinkImpl.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "support/DebugLogFile.h"
#include "support/LinkFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The type is a template parameter because the connector managers are given a stub class and
// create the stub themselves, which leaves no place to pass a value.
template <int TYPE> class TypedStub : public GDsStub
{
  public:
    explicit TypedStub(GDsTransportLayerLink* pLink = nullptr) : GDsStub(pLink) { m_iStubType = TYPE; }
};
// 12, 11 and 8 form the connection flow in this order. The redirect tests rely on an instruction
// leading from one to the next and not back.
typedef TypedStub<12> LoginStub;
typedef TypedStub<11> GatewayStub;
typedef TypedStub<8> RegionStub;

// A server-side stub that is running as soon as it is accepted.
class ServerStub : public GDsStub
{
  public:
    explicit ServerStub(GDsTransportLayerLink* pLink) : GDsStub(pLink)
    {
        m_iStubType = 12;
        // Counting up before use makes the first id 1. Having an id from the start is what lets
        // the acceptor treat the stub as running without a hand-shake.
        m_iStubID = ++s_iNextID;
    }
    // Not reset between tests, so ids differ from test to test. It holds the id of the newest
    // stub, which ServerSide uses for its lookup.
    static inline int s_iNextID = 0;
};

// Separate from the list of the same name in the application tests, because both are in unnamed
// namespaces.
std::vector<std::string> g_Calls;

class RecordingHandler : public GUtMsgHandler
{
  public:
    // Takes every message, so nothing on this side is reported as unhandled.
    int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override
    {
        m_Ids.push_back(pMsg->GetTypeID());
        m_Sources.push_back(pSource);
        return 1;
    }
    // m_Ids and m_Sources grow together, so the entry at one index in each belongs to the same
    // message.
    int Count(int iID) const { return (int)std::count(m_Ids.begin(), m_Ids.end(), iID); }
    std::vector<int> m_Ids;
    std::vector<GUtMsgSource> m_Sources;
};

class BlockSystem : public GDsSystem
{
    GUT_DECLARE_MSG_MAP(BlockSystem)
  public:
    BlockSystem(GDsApp* pApp, const char* pName, int iFirst, int iLast)
        : GDsSystem(pApp, iFirst, iLast), m_sName(pName)
    {
    }
    void OnValue(GUtMsg* pMsg, GUtMsgSource)
    {
        g_Calls.push_back(m_sName + " " + std::to_string(pMsg->GetTypeID()));
    }
    std::string m_sName;
};

// 600 is not mapped and lies outside both blocks, which makes it the message nobody takes.
GUT_BEGIN_MSG_MAP(BlockSystem)
GUT_MSG_MAP_ENTRY_ID(160, &BlockSystem::OnValue)
GUT_END_MSG_MAP()

// Records the framework's notices in its own map.
class ClientApp : public GDsApp
{
    GUT_DECLARE_MSG_MAP(ClientApp)
  public:
    ClientApp() : GDsApp(FALSE, 60) {}
    void OnNotice(GUtMsg* pMsg, GUtMsgSource pSource)
    {
        m_Ids.push_back(pMsg->GetTypeID());
        m_Sources.push_back(pSource);
        // The cast relies on id 8 being used by GDsMNetErrorMsg alone. The code is copied here
        // because the message itself is not kept.
        if (pMsg->GetTypeID() == 8)
            m_iLastError = static_cast<GDsMNetErrorMsg*>(pMsg)->m_iErrorCode;
    }
    int Count(int iID) const { return (int)std::count(m_Ids.begin(), m_Ids.end(), iID); }
    std::vector<int> m_Ids;
    std::vector<GUtMsgSource> m_Sources;
    int m_iLastError = 0;
};

// The ping has an entry so that a dispatched one would be counted. Without it, a count of 0 would
// prove nothing.
GUT_BEGIN_MSG_MAP(ClientApp)
GUT_MSG_MAP_ENTRY(GDsMStubConnected, &ClientApp::OnNotice)
GUT_MSG_MAP_ENTRY(GDsMStubDisconnected, &ClientApp::OnNotice)
GUT_MSG_MAP_ENTRY(GDsMPingMsg, &ClientApp::OnNotice)
GUT_MSG_MAP_ENTRY(GDsMNetErrorMsg, &ClientApp::OnNotice)
GUT_END_MSG_MAP()

// The client's arrangement: a multi-connector with login-server and gateway connectors, against one
// acceptor in the same process.
class GDsStubLoopbackTest : public ::testing::Test
{
  protected:
    // The multi-connector gets no factory because it asserts that none is passed; it uses the one
    // of its current connector. The handler given to the two connectors is replaced by the
    // multi-connector when they are added.
    GDsStubLoopbackTest()
        : m_Acceptor(&m_ServerFactory, &m_ServerHandler, GDSLINKPROTOCOL_TCP, 12),
          m_Login(&m_LoginFactory, &m_App, GDSLINKPROTOCOL_TCP),
          m_Gateway(&m_GatewayFactory, &m_App, GDSLINKPROTOCOL_TCP),
          m_Multi(nullptr, nullptr, GDSLINKPROTOCOL_TCP), m_A(&m_App, "a", 100, 200),
          m_B(&m_App, "b", 150, 250)
    {
    }
    void SetUp() override
    {
        g_Calls.clear();
        // Registered in the factory of the receiving side, where an arriving id is turned into a
        // message. The sending side uses a message object the test built itself.
        m_LoginFactory.Register(new GUtSerialFactEntryT<TestEmptyMsg<160>>);
        m_LoginFactory.Register(new GUtSerialFactEntryT<TestEmptyMsg<600>>);
        // The order is part of the tests: a is attached before b and so wins the shared ids from
        // 150 to 200.
        m_App._AttachSystem(&m_A);
        m_App._AttachSystem(&m_B);
        // The first connector added becomes the current one, so a test starts at type 12.
        m_Multi.AddConnector(&m_Login);
        m_Multi.AddConnector(&m_Gateway);
        m_App.AddStubManager(&m_Multi);
        // Port 0 lets the system pick a free port, so the test does not collide with another
        // program. The port actually used is read back on the next line.
        ASSERT_TRUE(m_Acceptor.Listen(GDsAddress("127.0.0.1", 0)));
        m_Address = m_Acceptor.GetListenAddress();
        m_Address.m_sHost = "127.0.0.1";
    }
    void Tick()
    {
        // The client goes first, so what it sends can be picked up by the server in the same tick,
        // while an answer reaches the client in a later one.
        m_App.Run(1);
        m_Acceptor.Run(1);
    }
    // The condition is tested before each tick, so one that already holds costs none. The limit of
    // 100000 ticks turns a hang into a failed test. Conditions that need time to pass advance the
    // clock themselves.
    bool TickUntil(const std::function<bool()>& bDone)
    {
        for (int i = 0; i < 100000; ++i)
        {
            if (bDone())
                return true;
            Tick();
        }
        return bDone();
    }
    bool Connect(int iStubType)
    {
        // The counts are taken first, so that this waits for a new notice on both sides even when
        // there was an earlier connection.
        int iConnected = m_App.Count(4);
        int iServerConnected = m_ServerHandler.Count(4);
        m_Multi.ReconnectToStubType(iStubType, &m_Address);
        // Starts the attempt before the clock moves, so that the 1.5 s count towards its pacing.
        Tick();
        // The connection's first attempt waits for its retry pacing of one second.
        m_Clock.Advance(1.5);
        return TickUntil(
            [&] { return m_App.Count(4) > iConnected && m_ServerHandler.Count(4) > iServerConnected; });
    }
    // Finds the newest server stub through the last id given out. It relies on the acceptor having
    // put that stub among the running ones, which Connect waits for.
    GDsStub* ServerSide() { return m_Acceptor.FindRunningStub(GDsBase::GDS_NULL, ServerStub::s_iNextID); }

    // Members are destroyed in reverse order, so the order below matters: the clock outlives
    // everything that asks for the time, and the factories and handlers outlive the managers that
    // point to them.
    FakeClock m_Clock;
    ClientApp m_App; // destroyed after every stub, since it deletes the transport layer
    RecordingHandler m_ServerHandler;
    GUtSerializableFactory m_ServerFactory;
    GUtSerializableFactory m_LoginFactory;
    GUtSerializableFactory m_GatewayFactory;
    GDsAcceptorStubManagerT<ServerStub> m_Acceptor;
    GDsConnectorStubManagerT<LoginStub> m_Login;
    GDsConnectorStubManagerT<GatewayStub> m_Gateway;
    GDsMultConnectorManager m_Multi;
    BlockSystem m_A;
    BlockSystem m_B;
    GDsAddress m_Address;
};
} // namespace

TEST_F(GDsStubLoopbackTest, ConnectingGivesOneConnectedNoticeOnEachSide)
{
    ASSERT_TRUE(Connect(12));
    // The extra ticks give a repeated notice the chance to appear before the counts are checked.
    for (int i = 0; i < 100; ++i)
        Tick();
    EXPECT_EQ(1, m_App.Count(4));
    // The source of a notice is the stub that connected, not the manager that passed it on.
    EXPECT_EQ(m_Login.GetStub(), m_App.m_Sources[0]);
    EXPECT_EQ(1, m_ServerHandler.Count(4));
    EXPECT_EQ(GDsBase::GDS_SERVICE_CONNECTED, m_Login.GetStub()->GetState());
    EXPECT_EQ(GDsBase::GDS_SERVICE_RUNNING, ServerSide()->GetState());
}

TEST_F(GDsStubLoopbackTest, MessageInTwoOverlappingBlocksGoesToTheSystemAttachedFirst)
{
    ASSERT_TRUE(Connect(12));
    TestEmptyMsg<160> msg;
    ASSERT_TRUE(ServerSide()->SendMsg(&msg, TRUE));
    ASSERT_TRUE(TickUntil([] { return !g_Calls.empty(); }));
    // One more tick, in case b would be offered the message after a.
    Tick();
    EXPECT_EQ((std::vector<std::string>{"a 160"}), g_Calls);
    // The prototype is unlocked once its handler has returned.
    EXPECT_FALSE(m_LoginFactory.FindEntry(160)->GetPrototype()->IsLocked());
    EXPECT_EQ(1, GDsStub::SendStatistics()[160].iCount);
}

TEST_F(GDsStubLoopbackTest, PingsRestartTheSilenceTimerButAreNeverDispatched)
{
    ASSERT_TRUE(Connect(12));
    // Long enough for both sides to send a ping, but short of the 301 s of silence that end the
    // connection in the next test.
    m_Clock.Advance(181.0);
    // Both sides ping; each side's receipt restarts its connection timer.
    ASSERT_TRUE(TickUntil(
        [&]
        {
            return m_Login.GetStub()->ConnectionTimer().GetElapsedTime() < 1.0f &&
                   ServerSide()->ConnectionTimer().GetElapsedTime() < 1.0f;
        }));
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(0, m_App.Count(7));
    EXPECT_EQ(0, m_ServerHandler.Count(7));
    EXPECT_EQ(0, m_App.Count(5));
    // One ping received on each side makes at least 2. The counter is static and so also includes
    // pings from earlier tests.
    EXPECT_GE(GDsMPingMsg::GetRecvCount(), 2);
}

TEST_F(GDsStubLoopbackTest, SilenceGivesOneDisconnectedNotice)
{
    ASSERT_TRUE(Connect(12));
    DebugLogFile log;
    // The server side is no longer run: nothing reaches the client for 301 s.
    m_Clock.Advance(301.0);
    // Only the client is run from here on. A tick would also run the acceptor, whose ping could
    // restart the timer.
    m_App.Run(1);
    for (int i = 0; i < 100; ++i)
        m_App.Run(1);
    EXPECT_EQ(1, m_App.Count(5));
    EXPECT_EQ(GDsBase::GDS_SERVICE_DISCONNECTED, m_Login.GetStub()->GetState());
    // The expected text stops before the port, which the system chose and which differs between
    // runs.
    EXPECT_NE(std::string::npos,
              log.Text().find("Connection Timer On Time, Set Disconnected...Stub 0127.0.0.1:"));
}

TEST_F(GDsStubLoopbackTest, NetworkErrorCodeIsReportedOnceAndCleared)
{
    ASSERT_TRUE(Connect(12));
    // Set by hand in place of a real socket error. The first run reports the code and puts it back
    // to 0, so the second run has nothing to report.
    g_iNetErrorCode = 2;
    m_App.Run(1);
    m_App.Run(1);
    EXPECT_EQ(1, m_App.Count(8));
    EXPECT_EQ(2, m_App.m_iLastError);
    EXPECT_EQ(0, g_iNetErrorCode);
}

TEST_F(GDsStubLoopbackTest, MessageNobodyTakesIsLoggedByTheApplicationAndTheConnector)
{
    ASSERT_TRUE(Connect(12));
    DebugLogFile log;
    TestEmptyMsg<600> msg;
    ASSERT_TRUE(ServerSide()->SendMsg(&msg, TRUE));
    // The application is asked first and logs first. Once the connector's line is there, the
    // application's line is there too.
    ASSERT_TRUE(TickUntil([&] { return log.Text().find("_HandleStubMsg") != std::string::npos; }));
    std::string sText = log.Text();
    EXPECT_NE(std::string::npos,
              sText.find("GDsApp::HandleMsg(), message not handled : { Obj: <no-name>(#600)"));
    EXPECT_NE(std::string::npos,
              sText.find("Warning: GUtMsgHandler::_HandleStubMsg(), msg not handled, cannot find "
                         "proper msg handler :\n{ Obj: <no-name>(#600)"));
}

TEST_F(GDsStubLoopbackTest, MessagesNobodyTakesGiveOneLineEachThenACount)
{
    ASSERT_TRUE(Connect(12));
    DebugLogFile log;
    TestEmptyMsg<600> msg;
    // The first of the five is written out in full, and the other four are only counted.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(ServerSide()->SendMsg(&msg, TRUE));
    GDsStub* pClient = m_Multi.GetCurrentStub();
    ASSERT_TRUE(TickUntil([&] { return log.Text().find("_HandleStubMsg") != std::string::npos; }));
    // The queue must be empty before the lines are counted, or a second line could still be on its
    // way.
    ASSERT_TRUE(TickUntil([&] { return pClient->GetRecvQueueSize() == 0; }));
    const std::string kApp = "GDsApp::HandleMsg(), message not handled : ";
    const std::string kConnector = "Warning: GUtMsgHandler::_HandleStubMsg(), msg not handled";
    for (const std::string& sLine : {kApp, kConnector})
    {
        std::string sText = log.Text();
        EXPECT_NE(sText.find(sLine), std::string::npos) << sLine;
        // The search for a second occurrence begins one character after the first and must find
        // nothing.
        EXPECT_EQ(sText.find(sLine, sText.find(sLine) + 1), std::string::npos) << sLine << "\n" << sText;
    }
    // After the quiet time the next message first brings the count of those held back, 5 - 1 = 4,
    // and then a full line of its own.
    m_Clock.Advance(61);
    ASSERT_TRUE(ServerSide()->SendMsg(&msg, TRUE));
    ASSERT_TRUE(
        TickUntil([&] { return log.Text().find("msg not handled: 4 more times") != std::string::npos; }));
    EXPECT_NE(log.Text().find("GDsApp::HandleMsg(), message not handled: 4 more times\n" + kApp),
              std::string::npos)
        << log.Text();
}

TEST_F(GDsStubLoopbackTest, ReconnectInstructionSwitchesOnToTheGateway)
{
    ASSERT_TRUE(Connect(12));
    DebugLogFile log;
    // Type 11 is the next step after 12. The address is that of the same acceptor, which plays the
    // gateway as well.
    GDsMReconnectToIP redirect(11, m_Address);
    ASSERT_TRUE(ServerSide()->SendMsg(&redirect, TRUE));
    // The current type changes as soon as the instruction is handled, before the gateway is
    // connected.
    ASSERT_TRUE(TickUntil([&] { return m_Multi.StubType() == 11; }));
    EXPECT_NE(std::string::npos,
              log.Text().find("reconnect from stub type 12 to stub type 11 at 127.0.0.1:"));
    // The login link is closed: the server side loses its stub, the gateway connects.
    Tick();
    m_Clock.Advance(1.5);
    ASSERT_TRUE(TickUntil([&] { return m_App.Count(4) == 2 && m_ServerHandler.Count(5) == 1; }));
    EXPECT_EQ(m_Gateway.GetStub(), m_App.m_Sources.back());
    EXPECT_FALSE(m_Login.GetStub()->GetLink()->IsConnected());
    // The number is taken after the switch has finished. Ticking on without a new notice shows
    // that neither the old nor the new link reports again.
    int iNotices = (int)m_App.m_Ids.size();
    for (int i = 0; i < 100; ++i)
        Tick();
    EXPECT_EQ(iNotices, (int)m_App.m_Ids.size());
}

TEST_F(GDsStubLoopbackTest, LostConnectionGivesOneNoticeAndAutoReconnectConnectsAgain)
{
    ASSERT_TRUE(Connect(12));
    m_Login.SetAutoReconnect(TRUE);
    ServerSide()->Disconnect();
    ASSERT_TRUE(TickUntil([&] { return m_App.Count(5) == 1; }));
    // The reset link is given up by the first attempt; the next one comes 61 steps later and then waits
    // for the connection's retry pacing of one second.
    ASSERT_TRUE(TickUntil(
        [&]
        {
            // Each check moves the clock by 0.05 s, so the one-second pacing passes in 20 checks
            // and the connection stays far from its silence limit.
            m_Clock.Advance(0.05);
            return m_App.Count(4) == 2;
        }));
    for (int i = 0; i < 100; ++i)
        Tick();
    EXPECT_EQ(1, m_App.Count(5));
    EXPECT_EQ(2, m_App.Count(4));
    EXPECT_EQ(GDsBase::GDS_SERVICE_CONNECTED, m_Login.GetStub()->GetState());
}

TEST_F(GDsStubLoopbackTest, WithoutAutoReconnectALostConnectorStaysDisconnected)
{
    ASSERT_TRUE(Connect(12));
    ServerSide()->Disconnect();
    ASSERT_TRUE(TickUntil([&] { return m_App.Count(5) == 1; }));
    // The 1.5 s cover the retry pacing, and 200 ticks are more than three attempt intervals of 62
    // runs. A missing second notice therefore means that no attempt was made.
    m_Clock.Advance(1.5);
    for (int i = 0; i < 200; ++i)
        Tick();
    EXPECT_EQ(1, m_App.Count(4));
    EXPECT_EQ(1, m_App.Count(5));
    EXPECT_EQ(GDsBase::GDS_SERVICE_DISCONNECTED, m_Login.GetStub()->GetState());
}

TEST_F(GDsStubLoopbackTest, SwitchingToTheCurrentTypeReconnectsIt)
{
    ASSERT_TRUE(Connect(12));
    // A direct call may name the current type and then renews the connection. An instruction from
    // the server that does so is refused, as the redirect table shows.
    m_Multi.ReconnectToStubType(12, &m_Address);
    ASSERT_TRUE(TickUntil(
        [&]
        {
            m_Clock.Advance(0.05);
            return m_App.Count(4) == 2;
        }));
    EXPECT_EQ(1, m_App.Count(5));
    // The notices come as 4, 5, 4: the old connection is reported lost before the new one is
    // reported connected.
    EXPECT_EQ(5, m_App.m_Ids[1]);
    EXPECT_EQ(GDsBase::GDS_SERVICE_CONNECTED, m_Login.GetStub()->GetState());
}

TEST_F(GDsStubLoopbackTest, SimulatedLatencyHoldsTheNextReceiptBackUntilItsDelayHasPassed)
{
    ASSERT_TRUE(Connect(12));
    m_Login.GetStub()->SetLatency(0.5f, 0.6f);
    TestEmptyMsg<160> msg;
    ASSERT_TRUE(ServerSide()->SendMsg(&msg, TRUE));
    ASSERT_TRUE(ServerSide()->SendMsg(&msg, TRUE));
    // The receipt that starts a delay goes through; the one after it waits for the delay.
    ASSERT_TRUE(TickUntil([&] { return g_Calls.size() == 1 && m_Login.GetStub()->GetRecvQueueSize() == 1; }));
    // These ticks do not advance the clock, so the second message must stay in the queue however
    // often the stub is run.
    for (int i = 0; i < 50; ++i)
        Tick();
    EXPECT_EQ(1u, g_Calls.size());
    // 0.7 s is more than both values passed to SetLatency, so the delay has passed whichever of
    // them applies.
    m_Clock.Advance(0.7);
    Tick();
    EXPECT_EQ((std::vector<std::string>{"a 160", "a 160"}), g_Calls);
}

namespace
{
// A server-side stub that starts its hand-shake without an id.
class HandshakeStub : public GDsStub
{
  public:
    explicit HandshakeStub(GDsTransportLayerLink* pLink) : GDsStub(pLink) {}
    // Sets the id and the running state, which the acceptor looks at on its next run. Until then
    // the stub stays in the list of connected stubs.
    void CompleteHandshake(int iID)
    {
        m_iStubID = iID;
        m_iState = GDsBase::GDS_SERVICE_RUNNING;
    }
};
} // namespace

TEST(GDsAcceptorTest, StubInItsHandshakeBecomesRunningOnceItHasAnId)
{
    FakeClock clock;
    {
        RecordingHandler serverHandler, clientHandler;
        GUtSerializableFactory serverFactory, clientFactory;
        GDsAcceptorStubManagerT<HandshakeStub> acceptor(&serverFactory, &serverHandler, GDSLINKPROTOCOL_TCP,
                                                        5);
        GDsConnectorStubManagerT<LoginStub> connector(&clientFactory, &clientHandler, GDSLINKPROTOCOL_TCP);
        ASSERT_TRUE(acceptor.Listen(GDsAddress("127.0.0.1", 0)));
        GDsAddress address = acceptor.GetListenAddress();
        address.m_sHost = "127.0.0.1";
        connector.ConnectTo(address, 0);
        // The first run starts the attempt, and the clock then jumps over its one-second pacing.
        connector.Run(1);
        clock.Advance(1.5);
        ASSERT_TRUE(
            RunNetworkUntil([&] { return !acceptor.GetConnectedStubs().empty() && clientHandler.Count(4); },
                            [&]
                            {
                                connector.Run(1);
                                acceptor.Run(1);
                            }));
        // The map for type 5, the one given to the acceptor, exists before any stub is in it.
        // Asking for type 6 gives a null pointer, as checked further down.
        EXPECT_EQ(nullptr, acceptor.GetRunningStubMap(5)->Find(7));
        DebugLogFile log;
        // The cast holds because this acceptor creates its stubs as HandshakeStub.
        static_cast<HandshakeStub*>(acceptor.GetConnectedStubs().front())->CompleteHandshake(7);
        acceptor.Run(1);
        EXPECT_TRUE(acceptor.GetConnectedStubs().empty());
        EXPECT_NE(nullptr, acceptor.GetRunningStubMap(5)->Find(7));
        EXPECT_EQ(nullptr, acceptor.GetRunningStubMap(6));
        EXPECT_NE(
            std::string::npos,
            log.Text().find("GDsStubManager::_RunConnectedtubs(), an connected stub (id:7) has completed "
                            "hand-shaking\n"));
        // The notice was sent when the connection was accepted. Finishing the hand-shake does not
        // send another.
        EXPECT_EQ(1, serverHandler.Count(4));
    }
    // Placed after the inner block, so the acceptor and the connector with their links are
    // destroyed first.
    GDsTransportLayer::DeleteInstance();
}

// ---- Without a network

namespace
{
class GDsMultConnectorTest : public ::testing::Test
{
  protected:
    GDsMultConnectorTest()
        : m_Login(&m_F1, &m_Handler, GDSLINKPROTOCOL_TCP), m_Gateway(&m_F2, &m_Handler, GDSLINKPROTOCOL_TCP),
          m_Region(&m_F3, &m_Handler, GDSLINKPROTOCOL_TCP), m_Multi(nullptr, nullptr, GDSLINKPROTOCOL_TCP)
    {
        // Added in the order of the flow, 12, 11, 8, which leaves 12 as the current type.
        m_Multi.AddConnector(&m_Login);
        m_Multi.AddConnector(&m_Gateway);
        m_Multi.AddConnector(&m_Region);
    }
    // Passes an instruction through the multi-connector as if the stub had received it.
    void Redirect(int iType, const char* pHost, GDsStub* pFrom)
    {
        GDsMReconnectToIP msg(iType, GDsAddress(pHost, 7000));
        // The stub passed here is what decides whether the instruction comes from the current
        // connection.
        m_Multi.HandleMsg(&msg, pFrom);
    }

    // Takes nothing, so instructions reach the multi-connector's own map.
    class NobodyHandler : public GUtMsgHandler
    {
    };
    NobodyHandler m_Handler;
    GUtSerializableFactory m_F1, m_F2, m_F3;
    GDsConnectorStubManagerT<LoginStub> m_Login;
    GDsConnectorStubManagerT<GatewayStub> m_Gateway;
    GDsConnectorStubManagerT<RegionStub> m_Region;
    GDsMultConnectorManager m_Multi;
};
} // namespace

TEST_F(GDsMultConnectorTest, FirstConnectorAddedIsCurrentAndEveryConnectorReportsToIt)
{
    EXPECT_EQ(12, m_Multi.StubType());
    EXPECT_EQ(m_Login.GetStub(), m_Multi.GetCurrentStub());
    // The multi-connector has no factory of its own and gives out that of the current connector.
    EXPECT_EQ(&m_F1, m_Multi.GetMsgFactory());
    EXPECT_EQ(&m_Multi, m_Login.GetHandler());
    EXPECT_EQ(&m_Multi, m_Region.GetHandler());
    // The framework's messages were merged into each connector's factory.
    EXPECT_EQ(9, m_F1.GetEntryCount());
}

TEST_F(GDsMultConnectorTest, ReconnectInstructionIsHonouredOnlyFromTheCurrentStubAndOnwardsAlongTheFlow)
{
    // The rows build on one another: each starts from the current type the row before left behind.
    // The first is refused because 12 to 8 skips 11, the third moves to 11, and from there 8 is
    // allowed in the eighth. Moving a row changes what the later ones test.
    const struct
    {
        int iType;
        const char* pHost;
        int iFromType;
        int iExpectedCurrent;
        const char* pLog;
    } cases[] = {
        {8, "10.0.0.1", 12, 12, "refused: stub type out of the connection flow"},
        {11, "10.0.0.2", 11, 12, "refused: not from the current connection"},
        {11, "10.0.0.3", 12, 11, "reconnect from stub type 12 to stub type 11 at 10.0.0.3:7000"},
        {12, "10.0.0.4", 11, 11, "refused: stub type out of the connection flow"},
        {11, "10.0.0.5", 11, 11, "refused: stub type out of the connection flow"},
        {8, "10.0.0.6", 12, 11, "refused: not from the current connection"},
        {8, nullptr, 11, 11, "refused: host name longer than 253 characters"},
        {8, "10.0.0.8", 11, 8, "reconnect from stub type 11 to stub type 8 at 10.0.0.8:7000"},
        {11, "10.0.0.9", 8, 8, "refused: stub type out of the connection flow"},
    };
    // One character more than the 253 allowed. The table marks this row with a null host, which is
    // filled in inside the loop.
    const std::string sLongHost(254, 'h');
    // Each row is copied, because the table is constant and the host may have to be replaced.
    for (auto c : cases)
    {
        if (c.pHost == nullptr)
            c.pHost = sLongHost.c_str();
        DebugLogFile log;
        GDsStub* pFrom = c.iFromType == 12   ? m_Login.GetStub()
                         : c.iFromType == 11 ? m_Gateway.GetStub()
                                             : m_Region.GetStub();
        Redirect(c.iType, c.pHost, pFrom);
        EXPECT_EQ(c.iExpectedCurrent, m_Multi.StubType()) << c.pLog;
        EXPECT_NE(std::string::npos, log.Text().find(c.pLog)) << log.Text();
    }
    EXPECT_STREQ("10.0.0.3", m_Gateway.GetTargetAddress().m_sHost.c_str());
    EXPECT_STREQ("10.0.0.8", m_Region.GetTargetAddress().m_sHost.c_str());
}

TEST_F(GDsMultConnectorTest, UnknownStubTypeChangesNothing)
{
    DebugLogFile log;
    // No connector of type 3 was added. The null address does no harm here, since the lookup fails
    // first.
    m_Multi.ReconnectToStubType(3, nullptr);
    EXPECT_EQ(12, m_Multi.StubType());
    EXPECT_EQ(
        "Error, GDsMultConnectorManager::ReconnectToStubType(), cannot reconnect to stub type 3, cannot "
        "find connector\n",
        log.Text());
}

TEST_F(GDsMultConnectorTest, SwitchingWithoutAnAddressOnlyChangesTheCurrentConnector)
{
    // Goes from 12 straight to 8: a direct call is not held to the flow that binds instructions
    // from the server.
    m_Multi.ReconnectToStubType(8, nullptr);
    EXPECT_EQ(8, m_Multi.StubType());
    EXPECT_EQ(m_Region.GetStub(), m_Multi.GetCurrentStub());
    // With no address given, the connector keeps its default target.
    EXPECT_STREQ("0.0.0.0", m_Region.GetTargetAddress().m_sHost.c_str());
}

TEST(GDsMultConnectorDeathTest, BrokenInvariantsEndTheProgram)
{
    // No connector was added, so there is no current one to take the stub from.
    EXPECT_DEATH(
        {
            GDsMultConnectorManager m(nullptr, nullptr, GDSLINKPROTOCOL_TCP);
            m.GetCurrentStub();
        },
        "m_pCurrentDesc != 0");
    EXPECT_DEATH(
        {
            GUtSerializableFactory f;
            GDsMultConnectorManager m(&f, nullptr, GDSLINKPROTOCOL_TCP);
        },
        "p1 == 0");
    // Both connectors have type 12, and a type may be added once. The pattern stops before the
    // opening bracket, which has a special meaning in a regular expression.
    EXPECT_DEATH(
        {
            GUtSerializableFactory f;
            GDsConnectorStubManagerT<LoginStub> a(&f, nullptr, GDSLINKPROTOCOL_TCP);
            GDsConnectorStubManagerT<LoginStub> b(&f, nullptr, GDSLINKPROTOCOL_TCP);
            GDsMultConnectorManager m(nullptr, nullptr, GDSLINKPROTOCOL_TCP);
            m.AddConnector(&a);
            m.AddConnector(&b);
        },
        "m_ConnectorStubMap.find");
}

TEST(GDsStubTest, StubWithoutLinkDropsSendsAndIsDisconnected)
{
    GDsStub stub;
    // The state set here does not last: without a link the stub reports itself disconnected.
    stub.SetState(GDsBase::GDS_SERVICE_CONNECTED);
    TestEmptyMsg<160> msg;
    DebugLogFile log;
    EXPECT_EQ(FALSE, stub.SendMsg(&msg, TRUE));
    EXPECT_EQ(GDsBase::GDS_SERVICE_DISCONNECTED, stub.GetState());
    EXPECT_EQ(nullptr, stub.RecvMsg());
    // -1 means that there is no link, as opposed to 0 for an empty queue.
    EXPECT_EQ(-1, stub.GetSendQueueSize());
    EXPECT_EQ(GDsBase::GDS_SERVICE_DISCONNECTED, stub.Run(1));
    stub.SetMsgFactory(nullptr);
    stub.AssignLink(nullptr);
    EXPECT_EQ("GDsStub::SetMsgFactory(), link is null, abort\n"
              "Fatal, GDsStub::AssignLink(), m_pLink should not be NULL\n",
              log.Text());
}

TEST(GDsStubTest, ConnectorWithoutRequestStaysDisconnectedAndDisabledOneDoesNotRun)
{
    GUtSerializableFactory f;
    GDsConnectorStubManagerT<LoginStub> connector(&f, nullptr, GDSLINKPROTOCOL_TCP);
    EXPECT_EQ(12, connector.StubType());
    // A disabled connector answers with a state of its own, so callers can tell it from one that
    // is merely disconnected.
    connector.SetEnabled(FALSE);
    EXPECT_EQ(GDsBase::GDS_SERVICE_NOT_RUNNING, connector.Run(1));
    GDsTransportLayer::DeleteInstance();
}

TEST(GDsStubTest, ConnectorStartsAnAttemptOnItsFirstRunAndThenEvery62ndRunOfOneStep)
{
    {
        GUtSerializableFactory f;
        GDsConnectorStubManagerT<LoginStub> connector(&f, nullptr, GDSLINKPROTOCOL_TCP);
        connector.ConnectTo(GDsAddress("127.0.0.1", 1), 0);
        // An attempt on a failed connection gives it up, so the attempts show as the connection vanishing.
        auto socket = [&] {
            return static_cast<GDsTransportLayerLinkTCPImpl*>(connector.GetConnectingLink()->GetImpl())
                ->GetSocket();
        };
        std::vector<int> attempts;
        // With attempts 62 runs apart, 130 runs cover 1, 63 and 125; the next would come at 187.
        for (int iRun = 1; iRun <= 130; ++iRun)
        {
            GNwTCPSocket* pBefore = connector.GetConnectingLink() ? socket() : nullptr;
            connector.Run(1);
            ASSERT_NE(connector.GetConnectingLink(), nullptr);
            // Any change of the pointer during a run counts as an attempt, whether a connection
            // was created or given up.
            if (socket() != pBefore)
                attempts.push_back(iRun);
            // Marked as failed by hand after each run, so the result does not depend on how the
            // system answers a connection to port 1.
            if (socket())
                socket()->SetState(_GNwSocketBase::STATE_FAILED);
        }
        EXPECT_EQ(attempts, (std::vector<int>{1, 63, 125}));
    }
    GDsTransportLayer::DeleteInstance();
}
