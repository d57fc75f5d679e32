/*
 * Checks how an application hands messages to its attached systems and drives them on a run, and
 * also covers id ranges, the blocking loop, the framework's messages and the default address. The
 * test handlers append a text to the shared g_Calls, and the dispatch tests compare the complete
 * list, so wrong order, repeats and unwanted calls all show. The fixture empties that list before
 * a test and deletes the transport layer after it. Systems are locals declared after the
 * application they attach to, so they are destroyed before it.
 */
#include "KLib/GDS/GDsApp.h"

#include "KLib/GDS/GDsStub.h"
#include "KLib/GDS/GDsTransportLayer.h"
#include "support/DebugLogFile.h"
#include "support/FakeClock.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shared by the handlers below and cleared in the fixture's SetUp. A test outside that fixture
// would see leftovers of earlier tests.
std::vector<std::string> g_Calls;

class TestSystem : public GDsSystem
{
    GUT_DECLARE_MSG_MAP(TestSystem)
  public:
    // The block runs from iFirst to iLast with both ends included. Leaving iType at 0 keeps a
    // system out of the same-type warning as long as no other system of type 0 is attached.
    TestSystem(GDsApp* pApp, const char* pName, int iFirst, int iLast, int iType = 0)
        : GDsSystem(pApp, iFirst, iLast), m_sName(pName), m_iType(iType)
    {
    }
    int GetSystemType() const override { return m_iType; }
    void OnRun(int iSteps) override { g_Calls.push_back(m_sName + " run " + std::to_string(iSteps)); }
    void OnValue(GUtMsg* pMsg, GUtMsgSource)
    {
        g_Calls.push_back(m_sName + " " + std::to_string(pMsg->GetTypeID()));
    }

    std::string m_sName;
    int m_iType;
};

// Two ids are mapped, so any other id inside the block counts as not handled and the message moves
// on.
GUT_BEGIN_MSG_MAP(TestSystem)
GUT_MSG_MAP_ENTRY_ID(160, &TestSystem::OnValue)
GUT_MSG_MAP_ENTRY_ID(170, &TestSystem::OnValue)
GUT_END_MSG_MAP()

// Takes 170 only.
class OtherSystem : public GDsSystem
{
    GUT_DECLARE_MSG_MAP(OtherSystem)
  public:
    using GDsSystem::GDsSystem;
    void OnValue(GUtMsg* pMsg, GUtMsgSource)
    {
        g_Calls.push_back("other " + std::to_string(pMsg->GetTypeID()));
    }
};

GUT_BEGIN_MSG_MAP(OtherSystem)
GUT_MSG_MAP_ENTRY_ID(170, &OtherSystem::OnValue)
GUT_END_MSG_MAP()

// Takes every routed message whose id is in its list.
class RoutingSystem : public GDsSystem
{
  public:
    // The block is fixed at 100 to 200, yet the routing test also sends 900 and expects both
    // systems to see it: a block does not limit routed messages.
    RoutingSystem(GDsApp* pApp, const char* pName, int iTakes)
        : GDsSystem(pApp, 100, 200), m_sName(pName), m_iTakes(iTakes)
    {
    }
    int HandleRouterMsg(GUtMsg* pMsg, GUtMsgSource) override
    {
        // Recorded before the answer is known, so refused offers appear in the list too.
        g_Calls.push_back(m_sName + " routed " + std::to_string(pMsg->GetTypeID()));
        // The comparison gives 1 for a taken message, which ends the offering, and 0 to let the
        // next system have it.
        return pMsg->GetTypeID() == m_iTakes;
    }

    std::string m_sName;
    int m_iTakes;
};

class TestApp : public GDsApp
{
    GUT_DECLARE_MSG_MAP(TestApp)
  public:
    TestApp() : GDsApp(FALSE, 60) {}
    void OnOwn(GUtMsg* pMsg, GUtMsgSource) { g_Calls.push_back("app " + std::to_string(pMsg->GetTypeID())); }
    void OnRun(int) override { g_Calls.push_back("app run"); }
};

// The ids 160 and 170 are mapped here as well as in the systems. An "app 160" in the list
// therefore shows that no attached system took the message first.
GUT_BEGIN_MSG_MAP(TestApp)
GUT_MSG_MAP_ENTRY_ID(9, &TestApp::OnOwn)
GUT_MSG_MAP_ENTRY_ID(160, &TestApp::OnOwn)
GUT_MSG_MAP_ENTRY_ID(170, &TestApp::OnOwn)
GUT_MSG_MAP_ENTRY_ID(900, &TestApp::OnOwn)
GUT_END_MSG_MAP()

class CountingManager : public GDsStubManager
{
  public:
    CountingManager() : GDsStubManager(nullptr, nullptr, GDSLINKPROTOCOL_TCP) {}
    // Only records the call, so a run can be tested without opening a connection. The 0 returned
    // here does not stop the application's run, which goes on to its systems.
    int Run(int) override
    {
        g_Calls.push_back("manager run");
        return 0;
    }
    int StubType() override { return 0; }
};

class SwallowFilter : public GDsMsgFilter
{
  public:
    // A result of 1 swallows the message and 0 lets it pass.
    int Filter(int iTypeID, GUtMsgSource) override { return iTypeID == 160; }
};

class GDsAppTest : public ::testing::Test
{
  protected:
    void SetUp() override { g_Calls.clear(); }
    // Runs after the test body has returned, so the application, systems and managers declared
    // there are already destroyed when the instance goes.
    void TearDown() override { GDsTransportLayer::DeleteInstance(); }
};

std::vector<int> StreamBytes(GUtMemoryStream& s)
{
    std::vector<int> v;
    // The cast to unsigned char keeps bytes from 0x80 upwards positive, so they compare equal to
    // the hexadecimal values in an expected list.
    for (int i = 0; i < s.GetByteSize(); ++i)
        v.push_back((unsigned char)s.GetBuffer()[i]);
    return v;
}
} // namespace

TEST_F(GDsAppTest, OverlappingBlocksGiveTheMessageToTheSystemAttachedFirst)
{
    TestApp app;
    TestSystem a(&app, "a", 100, 200);
    TestSystem b(&app, "b", 150, 250);
    app._AttachSystem(&a);
    app._AttachSystem(&b);
    TestEmptyMsg<160> msg;
    // Both blocks contain 160 (100 to 200 and 150 to 250), so the order of attachment alone
    // decides. The single entry in the list shows that b was not offered the message afterwards.
    EXPECT_EQ(1, app.HandleMsg(&msg, nullptr));
    EXPECT_EQ((std::vector<std::string>{"a 160"}), g_Calls);
}

TEST_F(GDsAppTest, MessageInNoBlockGoesToTheApplicationsOwnMap)
{
    TestApp app;
    // The block ends at 150, far below the 900 that is sent.
    TestSystem a(&app, "a", 100, 150);
    app._AttachSystem(&a);
    TestEmptyMsg<900> msg;
    EXPECT_EQ(1, app.HandleMsg(&msg, nullptr));
    EXPECT_EQ((std::vector<std::string>{"app 900"}), g_Calls);
}

TEST_F(GDsAppTest, UnmappedMessageInABlockFallsThroughToLaterSystemsThenTheOwnMap)
{
    TestApp app;
    // Both blocks cover both ids, but this system maps 170 alone. So 160 passes it and reaches the
    // second system, while 170 stops here although the second system maps it too.
    OtherSystem first(&app, 100, 200);
    TestSystem second(&app, "second", 100, 200);
    app._AttachSystem(&first);
    app._AttachSystem(&second);
    TestEmptyMsg<160> m160;
    EXPECT_EQ(1, app.HandleMsg(&m160, nullptr));
    TestEmptyMsg<170> m170;
    EXPECT_EQ(1, app.HandleMsg(&m170, nullptr));
    // With the second system gone, 160 finds no system with an entry and ends in the application's
    // own map.
    app._DetachSystem(&second);
    EXPECT_EQ(1, app.HandleMsg(&m160, nullptr));
    EXPECT_EQ((std::vector<std::string>{"second 160", "other 170", "app 160"}), g_Calls);
}

TEST_F(GDsAppTest, MessageNobodyTakesIsLoggedWithItsDump)
{
    TestApp app;
    DebugLogFile log;
    // 901 is in no block and in no map, so the answer is 0 and the message is dumped to the log.
    TestEmptyMsg<901> msg;
    EXPECT_EQ(0, app.HandleMsg(&msg, nullptr));
    EXPECT_EQ(
        "GDsApp::HandleMsg(), message not handled : { Obj: <no-name>(#901),[ <no-desc> ], cmdline: NULL}\n",
        log.Text());
}

TEST_F(GDsAppTest, FilterSwallowsBeforeAnySystem)
{
    TestApp app;
    TestSystem a(&app, "a", 100, 200);
    app._AttachSystem(&a);
    SwallowFilter filter;
    app.SetMsgFilter(&filter);
    DebugLogFile log;
    TestEmptyMsg<160> msg;
    // A swallowed message still answers 1, so the caller cannot tell it from a handled one. The
    // log line is the visible difference.
    EXPECT_EQ(1, app.HandleMsg(&msg, nullptr));
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ("GDsApp::HandleMsg(), filtered a message 160\n", log.Text());
}

TEST_F(GDsAppTest, RpsCheckReachesTheOwnMapAsMessageNine)
{
    TestApp app;
    // The call is turned into a message and sent through normal dispatch. The value 58 is not
    // checked, only that id 9 arrives in the map.
    app.OnRPSCheck(58);
    EXPECT_EQ((std::vector<std::string>{"app 9"}), g_Calls);
}

TEST_F(GDsAppTest, RunDrivesManagersThenSystemsThenOnRun)
{
    TestApp app;
    CountingManager manager;
    app.AddStubManager(&manager);
    TestSystem a(&app, "a", 100, 200);
    TestSystem b(&app, "b", 300, 400);
    app._AttachSystem(&a);
    app._AttachSystem(&b);
    // The step count is passed on as a number: a system gets one call with 3, not three calls with
    // 1. Systems run in the order in which they were attached.
    EXPECT_EQ(1, app.Run(3));
    EXPECT_EQ((std::vector<std::string>{"manager run", "a run 3", "b run 3", "app run"}), g_Calls);
}

TEST_F(GDsAppTest, RunWithTheRunFlagClearDoesNothing)
{
    TestApp app;
    CountingManager manager;
    app.AddStubManager(&manager);
    TestSystem a(&app, "a", 100, 200);
    app._AttachSystem(&a);
    app.SetRunning(FALSE);
    // 2 tells a stopped application from a running one, which answers 1. The empty list shows that
    // the stub managers are skipped as well as the systems.
    EXPECT_EQ(2, app.Run(1));
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(GDsAppTest, AttachingGameSystemsOfOneTypeWarnsOncePerEarlierOne)
{
    TestApp app;
    // The three blocks hold 129 ids each and join without overlap (11000 to 11128, 11129 to 11257,
    // 11258 to 11386), so the warnings come from the equal type and not from the ranges.
    TestSystem a(&app, "a", 11000, 11128, 1);
    TestSystem b(&app, "b", 11129, 11257, 1);
    TestSystem c(&app, "c", 11258, 11386, 1);
    TestSystem plain(&app, "plain", 551, 650, 0);
    DebugLogFile log;
    app._AttachSystem(&plain);
    app._AttachSystem(&a);
    app._AttachSystem(&b);
    app._AttachSystem(&c);
    std::string sLine = "GDsApp::_AttachSystem(), warning, adding a system with same type\n";
    // a finds no earlier system of type 1, b finds one and c finds two, which makes 0 + 1 + 2 = 3
    // lines.
    EXPECT_EQ(sLine + sLine + sLine, log.Text());
}

TEST(GDsAppDeathTest, AttachingNullOrTwiceEndsTheProgram)
{
    // The statement runs in a child process, and the text is a regular expression matched against
    // its error output. That is why the square brackets in the second pattern are escaped.
    EXPECT_DEATH(
        {
            TestApp app;
            app._AttachSystem(nullptr);
        },
        "pSystem != 0");
    EXPECT_DEATH(
        {
            TestApp app;
            TestSystem a(&app, "a", 1, 2);
            app._AttachSystem(&a);
            app._AttachSystem(&a);
        },
        "m_vectorSystems\\[i\\] != pSystem");
}

TEST(GDsSystemTest, RangeTestAndOwnFactory)
{
    // No application is needed for the range tests, for the system's own factory or for a message
    // outside the block.
    TestSystem a(nullptr, "a", 100, 200);
    EXPECT_TRUE(a.IsInRange(100));
    EXPECT_TRUE(a.IsInRange(200));
    EXPECT_FALSE(a.IsInRange(99));
    EXPECT_FALSE(a.IsInRange(201));
    TestSystem b(nullptr, "b", 150, 250);
    // The ranges share 150 to 200. A conflict is only reported here; attaching overlapping systems
    // is allowed, as the dispatch tests show.
    EXPECT_TRUE(a.IsRangeConflict(&b));
    a.RegisterMsg(new GUtSerialFactEntryT<TestEmptyMsg<160>>);
    EXPECT_EQ(1, a.GetMsgFactory().GetEntryCount());
    // Outside its block a system answers 0 without looking at its map.
    TestEmptyMsg<170> outside;
    // TestSystem does map 170, so the 0 can come only from the block ending at 160.
    TestSystem narrow(nullptr, "n", 100, 160);
    EXPECT_EQ(0, narrow.HandleMsg(&outside, nullptr));
}

namespace
{
// Stops after the second run; the first run puts the clock 0.255 s behind the loop's schedule.
class LateRunnable : public GDsRunnable
{
  public:
    explicit LateRunnable(FakeClock& clock) : GDsRunnable(60), m_Clock(clock) {}
    void OnRPSCheck(int) override {}
    // A nonzero result keeps the loop going and 0 ends it. The step count is stored first, so
    // m_Steps has size 1 during the first call.
    int Run(int iSteps) override
    {
        m_Steps.push_back(iSteps);
        // One interval of 1/60 s brings the clock to the next due time, and the remaining 0.255 s
        // is the delay. At 60 per second that is 15.3 steps, of which 15 whole ones are caught up.
        if (m_Steps.size() == 1)
            m_Clock.Advance(1.0 / 60.0 + 0.255);
        return m_Steps.size() < 2 ? 1 : 0;
    }
    FakeClock& m_Clock;
    std::vector<int> m_Steps;
};
} // namespace

TEST(GDsRunnableTest, LateBlockingLoopCatchesUpInOneCall)
{
    FakeClock clock;
    LateRunnable r(clock);
    EXPECT_EQ(0, r.RunLoop());
    // The first step sleeps to its due time; then 0.255 s late at 60 per second: 15 + 1 steps.
    EXPECT_EQ((std::vector<int>{1, 16}), r.m_Steps);
    // The wait for the first due time goes through the fake clock, which adds up the requested
    // sleep, so the test itself does not wait.
    EXPECT_GT(clock.GetSleptMilliseconds(), 0u);
}

TEST(GDsSystemMsgFactoryTest, HoldsTheNineFrameworkMessagesInIdOrder)
{
    GDsSystemMsgFactory factory;
    const char* apNames[] = {"<GDsMReconnectToIP>", "<GDsMRequestConnection>", "<GDsMAcceptConnection>",
                             "<GDsMStubConnected>", "<GDsMStubDisconnected>",  "<GDsMConnectionTimeout>",
                             "<GDsMPingMsg>",       "<GDsMNetErrorMsg>",       "<GDsMRPSCheckMsg>"};
    // A wrong count ends the test here, before the loop uses the entries it looks up.
    ASSERT_EQ(9, factory.GetEntryCount());
    for (int i = 1; i <= 9; ++i)
    {
        GUtMsg* pMsg = static_cast<GUtMsg*>(factory.FindEntry(i)->GetPrototype());
        EXPECT_EQ(i, pMsg->GetTypeID());
        EXPECT_STREQ(apNames[i - 1], pMsg->GetName());
        EXPECT_EQ(128, pMsg->GetMaxSize());
    }
}

TEST(GDsFrameworkMsgTest, FieldsKeepTheTypedFraming)
{
    // Error code 3 as a typed 32-bit item: tag 0, count 32, the value, end mark 5 (44 bits, 6 bytes).
    GUtMemoryStream s(64, TRUE);
    GDsMNetErrorMsg error(3);
    error.SerializeTo(&s);
    // The value takes 32 of the 44 bits and the framing the other 12. Rounded up to whole bytes
    // that gives 6, with the last one half used.
    EXPECT_EQ((std::vector<int>{0x00, 0x07, 0x00, 0x00, 0x00, 0x0A}), StreamBytes(s));
}

TEST(GDsFrameworkMsgTest, ReconnectAndAcceptReadBackWhatTheyWrite)
{
    GUtMemoryStream s(128, TRUE);
    GDsMReconnectToIP out(11, GDsAddress("10.0.0.7", 7000));
    out.SerializeTo(&s);
    GDsMAcceptConnection acceptFail;
    acceptFail.m_iResult = 2;
    // Set although the result is a failure, to show that writing leaves it out.
    acceptFail.m_iValue = 99;
    acceptFail.SerializeTo(&s);
    int iAfterAccept = s.GetBitPosition();
    // Both messages lie one after the other in the same stream, so they must be read in the order
    // in which they were written.
    s.SetBitPosition(0, FALSE);
    GDsMReconnectToIP in;
    ASSERT_TRUE(in.SerializeFrom(&s));
    EXPECT_EQ(11, in.m_iStubType);
    EXPECT_STREQ("10.0.0.7", in.m_Address.m_sHost.c_str());
    EXPECT_EQ(7000, in.m_Address.m_iPort);
    GDsMAcceptConnection acceptIn;
    ASSERT_TRUE(acceptIn.SerializeFrom(&s));
    EXPECT_EQ(2, acceptIn.m_iResult);
    // No value follows a failure result.
    EXPECT_EQ(iAfterAccept, s.GetBitPosition());
}

TEST(GDsAddressTest, DefaultsToTheAnyAddressAndPort65535)
{
    GDsAddress a;
    EXPECT_STREQ("0.0.0.0", a.m_sHost.c_str());
    EXPECT_EQ(65535, a.m_iPort);
}

TEST_F(GDsAppTest, RoutedMessageIsOfferedOnlyToTheSystemsRouterHandlersInAttachmentOrder)
{
    TestApp app;
    RoutingSystem first(&app, "first", 170);
    RoutingSystem second(&app, "second", 160);
    app._AttachSystem(&first);
    app._AttachSystem(&second);
    DebugLogFile log;
    GUtRouterMsg taken;
    // The carrier class has no fixed id, so each test message is given one by hand.
    taken.SetTypeID(160);
    EXPECT_EQ(1, app.HandleMsg(&taken, nullptr));
    GUtRouterMsg untaken;
    untaken.SetTypeID(900);
    // The application's own map has an entry for 900, yet the answer is 0: a routed message that
    // all systems refuse does not fall back to that map.
    EXPECT_EQ(0, app.HandleMsg(&untaken, nullptr));
    // Neither the maps nor the not-handled report see a routed message.
    EXPECT_EQ((std::vector<std::string>{"first routed 160", "second routed 160", "first routed 900",
                                        "second routed 900"}),
              g_Calls);
    EXPECT_EQ("", log.Text());
}
