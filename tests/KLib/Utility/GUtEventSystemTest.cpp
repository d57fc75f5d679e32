#include "KLib/Utility/GUtEventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Journal of deliveries: "<handler id>:<event id>" for HandleEvent, with a "d" suffix for
// HandleDefaultEvent.
std::vector<std::string> g_Journal;

class Recorder : public GUtEventHandler
{
  public:
    explicit Recorder(int iResult = 2, BOOL bRegister = TRUE) : GUtEventHandler(bRegister), m_iResult(iResult)
    {
    }

    int HandleEvent(GUtEvent* pEvent) override
    {
        g_Journal.push_back(std::to_string(EventHandlerID()) + ":" + std::to_string(pEvent->EventID));
        if (m_OnEvent)
            m_OnEvent(pEvent);
        return m_iResult;
    }
    int HandleDefaultEvent(GUtEvent* pEvent) override
    {
        g_Journal.push_back(std::to_string(EventHandlerID()) + ":" + std::to_string(pEvent->EventID) + "d");
        return 7; // marks that the default handler answered
    }

    int m_iResult;
    std::function<void(GUtEvent*)> m_OnEvent;
};

class GUtEventSystemTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        GUtEventSystem::Destroy();
        g_Journal.clear();
    }
    void TearDown() override { GUtEventSystem::Destroy(); }
    GUtEventSystem* System() { return GUtEventSystem::Inst(); }
};

TEST_F(GUtEventSystemTest, HandlersGetIdsFrom1001)
{
    Recorder a, b;
    EXPECT_EQ(a.EventHandlerID(), 1001u);
    EXPECT_EQ(b.EventHandlerID(), 1002u);
    Recorder unregistered(2, FALSE);
    EXPECT_EQ(unregistered.EventHandlerID(), 1u);
}

TEST_F(GUtEventSystemTest, EventConstructorsFillSenderAndReceiver)
{
    const struct
    {
        GUtEvent e;
        DWORD sender, receiver;
    } cases[] = {
        {GUtEvent(), 1, 1},
        {GUtEvent(5), 1, 1},
        {GUtEvent(5, 1001), 1, 1001},
        {GUtEvent(5, 1002, 2), 1002, 2},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.e.SenderID, c.sender);
        EXPECT_EQ(c.e.ReceiverID, c.receiver);
        EXPECT_EQ(c.e.SendTime, 0.0f);
        EXPECT_EQ(c.e.argu0 | c.e.argu1 | c.e.argu2 | c.e.argu3, 0u);
    }
}

struct RouteCase
{
    const char* pName;
    DWORD receiver;
    int iMode;
    int iResult;
    std::vector<std::string> journal;
};

TEST_F(GUtEventSystemTest, SystemRoutesByReceiverId)
{
    const RouteCase cases[] = {
        {"unknown receiver", 1, 0, -50, {}},
        {"handled directly", 1001, 0, 0, {"1001:9"}},
        {"left to the default", 1002, 0, 7, {"1002:9", "1002:9d"}},
        {"broadcast", 2, 0, 3, {"1001:9", "1002:9", "1002:9d"}},
        {"queued", 1001, 1, 0, {}},
        {"other mode delivers now", 1001, 5, 0, {"1001:9"}},
    };
    Recorder done(0), left(2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        g_Journal.clear();
        GUtEvent e(9, c.receiver);
        EXPECT_EQ(System()->SendEvent(&e, c.iMode), c.iResult);
        EXPECT_EQ(g_Journal, c.journal);
        System()->Update();
    }
}

TEST_F(GUtEventSystemTest, BaseHandlerLeavesEveryEvent)
{
    GUtEventHandler h;
    GUtEvent e(3, h.EventHandlerID());
    EXPECT_EQ(h.RouteEvent(&e), 2);
    EXPECT_EQ(System()->SendEvent(&e), 2);
}

TEST_F(GUtEventSystemTest, BroadcastReachesEveryHandlerAlsoTheSender)
{
    Recorder a(0), b(0), c(2);
    GUtEvent e(4, a.EventHandlerID(), GUtEvent::ID_BROADCAST);
    EXPECT_EQ(System()->SendEvent(&e), 3);
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"1001:4", "1002:4", "1003:4", "1003:4d"}));
}

TEST_F(GUtEventSystemTest, QueuedEventsWaitForUpdate)
{
    Recorder a(0);
    GUtEvent e(8, a.EventHandlerID());
    e.argu2 = 77;
    EXPECT_EQ(System()->SendEvent(&e, 1), 0);
    EXPECT_EQ(System()->GetQueuedCount(), 1);
    e.argu2 = 0; // the queue holds a copy
    EXPECT_TRUE(g_Journal.empty());
    DWORD seenArgument = 0;
    a.m_OnEvent = [&](GUtEvent* p) { seenArgument = p->argu2; };
    System()->Update();
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"1001:8"}));
    EXPECT_EQ(seenArgument, 77u);
    EXPECT_EQ(System()->GetQueuedCount(), 0);
    System()->Update();
    EXPECT_EQ(g_Journal.size(), 1u);
}

TEST_F(GUtEventSystemTest, HandlerSendModes)
{
    const struct
    {
        int iMode;
        int iResult;
        size_t nNow;
        size_t nAfterUpdate;
    } cases[] = {{0, 0, 1, 1}, {1, 1, 0, 1}, {3, 2, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iMode);
        g_Journal.clear();
        Recorder a(0);
        GUtEvent e(6);
        EXPECT_EQ(a.SendEvent(&e, c.iMode), c.iResult);
        EXPECT_EQ(g_Journal.size(), c.nNow);
        System()->Update();
        EXPECT_EQ(g_Journal.size(), c.nAfterUpdate);
    }
}

TEST_F(GUtEventSystemTest, UnregisteredHandlerReceivesOnlyDirectSends)
{
    Recorder a(0, FALSE);
    GUtEvent e(1, GUtEvent::ID_BROADCAST);
    System()->SendEvent(&e);
    EXPECT_TRUE(g_Journal.empty());
    a.SendEvent(&e, 1);
    System()->Update(); // not in the map, so its queue waits for its own ProcessEventQueue
    EXPECT_TRUE(g_Journal.empty());
    a.ProcessEventQueue();
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"1:1"}));
    a.SendEvent(&e, 1);
    a.ClearEventQueue();
    a.ProcessEventQueue();
    EXPECT_EQ(g_Journal.size(), 1u);
}

TEST_F(GUtEventSystemTest, UpdateDeliversTheSystemQueueBeforeHandlerQueues)
{
    Recorder a(0), b(0);
    GUtEvent toA(1, a.EventHandlerID()), toB(2, b.EventHandlerID());
    a.SendEvent(&toA, 1);
    System()->SendEvent(&toB, 1);
    System()->SendEvent(&toA, 1);
    System()->Update();
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"1002:2", "1001:1", "1001:1"}));
}

TEST_F(GUtEventSystemTest, EventsQueuedDuringUpdateWaitForTheNextOne)
{
    const struct
    {
        const char* pName;
        bool bHandlerQueue; // where the first event and its follow-up are queued
    } cases[] = {{"system queue", false}, {"handler queue", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        Recorder a(0);
        int iCalls = 0;
        a.m_OnEvent = [&](GUtEvent* p)
        {
            if (++iCalls > 1)
                return;
            GUtEvent again(*p);
            if (c.bHandlerQueue)
                a.SendEvent(&again, 1);
            else
                System()->SendEvent(&again, 1);
        };
        GUtEvent e(5, a.EventHandlerID());
        if (c.bHandlerQueue)
            a.SendEvent(&e, 1);
        else
            System()->SendEvent(&e, 1);
        System()->Update();
        EXPECT_EQ(iCalls, 1);
        System()->Update();
        EXPECT_EQ(iCalls, 2);
    }
}

TEST_F(GUtEventSystemTest, BroadcastSkipsHandlersRemovedOrAddedDuringIt)
{
    auto pFirst = std::make_unique<Recorder>(0);
    auto pVictim = std::make_unique<Recorder>(0);
    std::unique_ptr<Recorder> pLate;
    pFirst->m_OnEvent = [&](GUtEvent*)
    {
        pVictim.reset();
        pLate = std::make_unique<Recorder>(0);
    };
    GUtEvent e(1, GUtEvent::ID_BROADCAST);
    EXPECT_EQ(System()->SendEvent(&e), 3);
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"1001:1"}));
    EXPECT_EQ(pLate->EventHandlerID(), 1003u);
}

TEST_F(GUtEventSystemTest, DestroyStartsAFreshSystem)
{
    auto pOld = std::make_unique<Recorder>(0);
    EXPECT_EQ(pOld->EventHandlerID(), 1001u);
    GUtEventSystem::Destroy();
    Recorder fresh(0);
    EXPECT_EQ(fresh.EventHandlerID(), 1001u);
    pOld.reset(); // same id in the new system, but not its entry: the new handler stays
    GUtEvent e(3, 1001);
    EXPECT_EQ(System()->SendEvent(&e), 0);
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"1001:3"}));
}
} // namespace
