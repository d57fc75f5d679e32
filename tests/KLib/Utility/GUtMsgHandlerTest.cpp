/*
 * Drives message dispatch through per-class maps of type id and member function. HandleMsg scans
 * the handler's own map from the top, calls the function of the first entry with the message's id
 * and returns 1. Without a match the message goes to the next handler given at construction, and
 * if that answers 0, to OnUnhandledMsg, whose result becomes the return value. The local handlers
 * note their calls in vectors and counters, which the tests then compare.
 */
#include "KLib/Utility/GUtMsgHandler.h"

#include "support/DebugLogFile.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Counts how often its type id is asked.
template <int ID> class CountingMsg : public TestEmptyMsg<ID>
{
public:
    int GetTypeID() const override
    {
        ++m_iAsked;
        return ID;
    }
    // Mutable because GetTypeID() is const and still has to count.
    mutable int m_iAsked = 0;
};

class RecordingHandler : public GUtMsgHandler
{
public:
    explicit RecordingHandler(GUtMsgHandler* pNext = nullptr) : GUtMsgHandler(pNext) {}
    std::vector<std::string> m_Calls;
    GUtMsg* m_pLastMsg = nullptr;
    GUtMsgSource m_pLastSource = nullptr;
    int m_iUnhandled = 0;
    int m_iUnhandledResult = 0;

    // Keeps the raw pointers for comparison only; the messages stay owned by the test that sent
    // them.
    void Record(const char* pName, GUtMsg* pMsg, GUtMsgSource pSource)
    {
        m_Calls.push_back(pName);
        m_pLastMsg = pMsg;
        m_pLastSource = pSource;
    }
    // Reached after both the own map and the next handler have declined. The default result 0
    // leaves the message unhandled.
    int OnUnhandledMsg(GUtMsg*, GUtMsgSource) override
    {
        ++m_iUnhandled;
        return m_iUnhandledResult;
    }
};

class MappedHandler : public RecordingHandler
{
    GUT_DECLARE_MSG_MAP(MappedHandler)
public:
    using RecordingHandler::RecordingHandler;
    void OnSeven(GUtMsg* p, GUtMsgSource s) { Record("seven", p, s); }
    void OnNine(GUtMsg* p, GUtMsgSource s) { Record("nine", p, s); }
    void OnNineAgain(GUtMsg* p, GUtMsgSource s) { Record("nine again", p, s); }
};

// Ids need not be unique in a map: the order of entries decides, so for id 9 OnNine is called and
// OnNineAgain is not.
GUT_BEGIN_MSG_MAP(MappedHandler)
GUT_MSG_MAP_ENTRY(TestEmptyMsg<7>, &MappedHandler::OnSeven)
GUT_MSG_MAP_ENTRY_ID(9, &MappedHandler::OnNine)
GUT_MSG_MAP_ENTRY_ID(9, &MappedHandler::OnNineAgain)
GUT_END_MSG_MAP()

class ChainedHandler : public RecordingHandler
{
    GUT_DECLARE_MSG_MAP(ChainedHandler)
public:
    using RecordingHandler::RecordingHandler;
    void OnTwelve(GUtMsg* p, GUtMsgSource s) { Record("twelve", p, s); }
};

GUT_BEGIN_MSG_MAP(ChainedHandler)
GUT_MSG_MAP_ENTRY_ID(12, &ChainedHandler::OnTwelve)
GUT_END_MSG_MAP()

// A map whose first entry is the end mark.
class EndFirstHandler : public RecordingHandler
{
    GUT_DECLARE_MSG_MAP(EndFirstHandler)
public:
    void OnSeven(GUtMsg* p, GUtMsgSource s) { Record("seven", p, s); }
};

// An entry with id 0 ends the scan, so the entry for 7 behind it is not reached although its
// function is valid.
GUT_BEGIN_MSG_MAP(EndFirstHandler)
GUT_MSG_MAP_ENTRY_ID(0, &EndFirstHandler::OnSeven)
GUT_MSG_MAP_ENTRY_ID(7, &EndFirstHandler::OnSeven)
GUT_END_MSG_MAP()

class NullEntryHandler : public RecordingHandler
{
    GUT_DECLARE_MSG_MAP(NullEntryHandler)
};

// A matching entry without a function is fatal; it is not skipped in favour of the next handler.
GUT_BEGIN_MSG_MAP(NullEntryHandler)
GUT_MSG_MAP_ENTRY_ID(7, nullptr)
GUT_END_MSG_MAP()

// The handler base is not the first base: the member call must adjust the object pointer.
struct OtherBase
{
    // The virtual destructor and the five ints place the GUtMsgHandler part at a non-zero offset,
    // so its address differs from that of the whole object.
    virtual ~OtherBase() = default;
    int m_aiPadding[5] = {1, 2, 3, 4, 5};
};

class SecondBaseHandler : public OtherBase, public GUtMsgHandler
{
    GUT_DECLARE_MSG_MAP(SecondBaseHandler)
public:
    void OnSeven(GUtMsg*, GUtMsgSource) { m_pSeenThis = this; }
    SecondBaseHandler* m_pSeenThis = nullptr;
};

GUT_BEGIN_MSG_MAP(SecondBaseHandler)
GUT_MSG_MAP_ENTRY_ID(7, &SecondBaseHandler::OnSeven)
GUT_END_MSG_MAP()
} // namespace

TEST(GUtMsgHandlerTest, BaseHandlerHandlesNothing)
{
    GUtMsgHandler h;
    TestEmptyMsg<7> m;
    EXPECT_EQ(0, h.HandleMsg(&m, nullptr));
    EXPECT_EQ(0, h._M__HandleMsg(&GUtMsgHandler::ms_pMsgMap, &m, nullptr));
    EXPECT_EQ(0, h.HandleRouterMsg(&m, nullptr));
}

TEST(GUtMsgHandlerTest, MatchingEntryGetsMessageAndSource)
{
    MappedHandler h;
    TestEmptyMsg<7> m;
    int iSource = 0;
    EXPECT_EQ(1, h.HandleMsg(&m, &iSource));
    EXPECT_EQ((std::vector<std::string>{"seven"}), h.m_Calls);
    EXPECT_EQ(&m, h.m_pLastMsg);
    EXPECT_EQ(&iSource, h.m_pLastSource);
    EXPECT_EQ(0, h.m_iUnhandled);
}

TEST(GUtMsgHandlerTest, OnlyTheFirstOfTwoEntriesWithOneIdIsCalled)
{
    MappedHandler h;
    TestEmptyMsg<9> m;
    EXPECT_EQ(1, h.HandleMsg(&m, nullptr));
    // The second send shows that a scan starts at the top again and does not move on to
    // OnNineAgain.
    EXPECT_EQ(1, h.HandleMsg(&m, nullptr));
    EXPECT_EQ((std::vector<std::string>{"nine", "nine"}), h.m_Calls);
}

TEST(GUtMsgHandlerTest, TypeIdIsAskedOncePerComparedEntry)
{
    MappedHandler h;
    CountingMsg<9> m;
    h.HandleMsg(&m, nullptr);
    // The id is compared with 7 and then with 9, which matches: two entries, two questions. The
    // second entry for 9 is not looked at.
    EXPECT_EQ(2, m.m_iAsked);
}

TEST(GUtMsgHandlerTest, MapStartingWithTheEndMarkHandlesNothing)
{
    EndFirstHandler h;
    TestEmptyMsg<7> m;
    EXPECT_EQ(0, h.HandleMsg(&m, nullptr));
    EXPECT_TRUE(h.m_Calls.empty());
    EXPECT_EQ(1, h.m_iUnhandled);
}

TEST(GUtMsgHandlerTest, UnlistedMessageGoesToNextHandlerThenUnhandledHook)
{
    ChainedHandler next;
    MappedHandler h(&next);
    TestEmptyMsg<12> m12;
    EXPECT_EQ(1, h.HandleMsg(&m12, nullptr));
    EXPECT_EQ((std::vector<std::string>{"twelve"}), next.m_Calls);
    EXPECT_EQ(0, h.m_iUnhandled);

    TestEmptyMsg<13> m13;
    EXPECT_EQ(0, h.HandleMsg(&m13, nullptr));
    // The next handler's own hook runs through its map handler, then ours.
    EXPECT_EQ(1, next.m_iUnhandled);
    EXPECT_EQ(1, h.m_iUnhandled);

    // The hook's result is passed on as the result of HandleMsg, so an override can claim a
    // message that no map lists.
    h.m_iUnhandledResult = 1;
    EXPECT_EQ(1, h.HandleMsg(&m13, nullptr));
}

TEST(GUtMsgHandlerTest, HandlerOfASecondBaseGetsItsOwnObject)
{
    SecondBaseHandler h;
    TestEmptyMsg<7> m;
    GUtMsgHandler* pBase = &h;
    EXPECT_EQ(1, pBase->HandleMsg(&m, nullptr));
    EXPECT_EQ(&h, h.m_pSeenThis);
}

TEST(GUtMsgHandlerDeathTest, NullHandlerIsLoggedAndEndsTheProgram)
{
    // EXPECT_DEATH runs its statement in a child process, whose memory is lost when it dies. The
    // log file is what carries the text back to the parent.
    DebugLogFile logFile;
    EXPECT_DEATH(
        {
            NullEntryHandler h;
            TestEmptyMsg<7> m;
            h.HandleMsg(&m, nullptr);
        },
        "Assertion failed, exp: \"0\" in .*GUtMsgHandlerTest.cpp");
    EXPECT_EQ("##theClass::_M__HandleMsg(), Handler function is null for msg id 7\n", logFile.Text());
}

TEST(GUtMsgHandlerDeathTest, NullMapOrMessageEndsTheProgram)
{
    EXPECT_DEATH(
        {
            MappedHandler h;
            h.HandleMsg(nullptr, nullptr);
        },
        "pMsg != 0");
    // The map is the caller's argument only in the three-argument form, so that is the form a null
    // map is passed to.
    EXPECT_DEATH(
        {
            MappedHandler h;
            TestEmptyMsg<7> m;
            h._M__HandleMsg(nullptr, &m, nullptr);
        },
        "pMsgMap != 0");
}

TEST(GUtMsgHandlerTest, VirtualMapScanThroughTheBaseReachesTheClassMapAndItsFallbacks)
{
    ChainedHandler next;
    MappedHandler h(&next);
    GUtMsgHandler* pBase = &h;
    TestEmptyMsg<7> m7;
    TestEmptyMsg<12> m12;
    TestEmptyMsg<13> m13;
    // The form without a map argument is virtual: called on a GUtMsgHandler pointer it still scans
    // MappedHandler's map, then falls back to the next handler and the hook just as HandleMsg
    // does.
    EXPECT_EQ(1, pBase->_M__HandleMsg(&m7, nullptr));
    EXPECT_EQ(1, pBase->_M__HandleMsg(&m12, nullptr));
    EXPECT_EQ(0, pBase->_M__HandleMsg(&m13, nullptr));
    EXPECT_EQ((std::vector<std::string>{"seven"}), h.m_Calls);
    EXPECT_EQ((std::vector<std::string>{"twelve"}), next.m_Calls);
    EXPECT_EQ(1, h.m_iUnhandled);
}
