/*
 * Drives the event system with hand-built messages and checks the requests it sends, the event
 * list it keeps, the quest periods it works out and the marquee text it passes to the ticker. A
 * test subclass replaces the clock, the link, the screens, the message lines and the quest system,
 * so each effect can be read back from plain members. Event updates gather in a pending list and
 * become visible when the finished message arrives. Marquee data likewise waits for the next frame
 * step before it reaches the ticker. The last tests cover message layouts, text helpers and a full
 * exchange between a client and a server marquee.
 */
#include "Brookfen/Event/TCtEventSystem.h"

#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Event/TCtUiEvent.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "support/FakeClock.h"
#include "support/TickerFixtures.h"
#include "support/LogCapture.h"
#include "support/QuestFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Overrides the protected hooks through which the event system reaches the outside, recording what
// goes out and serving what the test has prepared.
class TestEventSystem : public TCtEventSystem
{
  public:
    explicit TestEventSystem(GDsApp* pApp) : TCtEventSystem(pApp) {}

    // All zero until a test sets it. As a std::tm it counts years from 1900 and months from 0.
    std::tm m_Now{};
    // When false, _Send fails and records nothing, which imitates a lost link.
    bool m_bConnected = true;
    std::vector<std::vector<unsigned char>> m_Sent;
    // Borrowed pointers: a screen must outlive the calls that may look it up. An id without an
    // entry gives null, as if that screen did not exist.
    std::map<int, TCtUiBase*> m_Screens;
    std::vector<std::pair<int, std::string>> m_Lines;
    Quest::TCtQuestSystem* m_pQuests = nullptr;

  protected:
    std::tm _Now() override { return m_Now; }
    BOOL _Send(GUtMsg* pMsg) override
    {
        if (!m_bConnected)
            return FALSE;
        // The message is turned into bytes at once, so a test can compare the payload after the
        // message itself is gone.
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }
    TCtUiBase* _GetScreen(int iID) override
    {
        auto it = m_Screens.find(iID);
        return it == m_Screens.end() ? nullptr : it->second;
    }
    void _AddMessage(const GUtString& s, int iKind) override { m_Lines.emplace_back(iKind, s.c_str()); }
    Quest::TCtQuestSystem* _GetQuestSystem() override { return m_pQuests; }
};

// The month counts from 1. Tests pass 0 for the parts of a date that a period type does not use.
TEventTime Time(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond = 0)
{
    TEventTime t;
    t.iYear = iYear;
    t.iMonth = iMonth;
    t.iDay = iDay;
    t.iHour = iHour;
    t.iMinute = iMinute;
    t.iSecond = iSecond;
    return t;
}

class EventSystemTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_System = std::make_unique<TestEventSystem>(&m_App);
        m_System->m_pQuests = &m_Quests;
        m_System->m_Screens[TCTGAMEUISYSTEM_RUN_HORSE] = &m_Ticker;
    }

    // Feeds one event straight to the handler, without going through message dispatch. Content is
    // the id plus 100 so that the two cannot be confused, and the flag is 7 so that a test can see
    // it reduced to 1.
    void Update(int iID, int iType, int iPeriod, int iStartHour)
    {
        CEventMsgUpdateEvent msg;
        msg.m_iID = iID;
        msg.m_iType = iType;
        msg.m_iContent = iID + 100;
        msg.m_iPeriodType = iPeriod;
        msg.m_Start = Time(2026, 5, 3, iStartHour, 0);
        msg.m_End = Time(2026, 5, 3, iStartHour + 1, 0);
        msg.m_iPeriodFlag = 7;
        m_System->_OnReceiveUpdateEventMsg(&msg, GUtMsgSource());
    }
    // Closes the batch: the events gathered since the last finish replace the visible list, even
    // when there were none.
    void Finish()
    {
        CEventMsgUpdateEventFinished msg;
        m_System->_OnReceiveUpdateEventFinishedMsg(&msg, GUtMsgSource());
    }
    // Now is 14:30:00 on the given date.
    void SetNow(int iYear, int iMonth, int iDay, int iHour = 14, int iMinute = 30)
    {
        m_System->m_Now = std::tm{};
        // For June 2026 this stores year 126 and month 5.
        m_System->m_Now.tm_year = iYear - 1900;
        m_System->m_Now.tm_mon = iMonth - 1;
        m_System->m_Now.tm_mday = iDay;
        m_System->m_Now.tm_hour = iHour;
        m_System->m_Now.tm_min = iMinute;
    }

    // Member order matters. The time zone is fixed before anything else is built, and the system
    // comes last, so it is destroyed first, while the app, the quests and the ticker it points to
    // still exist.
    TimeZoneGuard m_Zone{"UTC"};
    GDsApp m_App{FALSE, 30};
    TestSyncUpdater m_Updater;
    TestQuestSystem m_Quests;
    TCtUiRunHorse m_Ticker{nullptr, 400, 30, GUiColor(255, 255, 0)};
    std::unique_ptr<TestEventSystem> m_System;
};

} // namespace

TEST_F(EventSystemTest, OwnsItsIdBlockAndAsksForTheListOnInitialize)
{
    EXPECT_EQ(m_System->GetFirstID(), 14354);
    EXPECT_EQ(m_System->GetLastID(), 14482);
    EXPECT_EQ(m_System->GetMsgFactory().GetEntryCount(), 7);
    EXPECT_EQ(m_System->GetMarquee().GetID(), 0x80010E1u);
    // The request for the list goes out here and not in the constructor, since exactly one payload
    // has been recorded afterwards.
    m_System->OnInitialize();
    EXPECT_TRUE(m_System->IsEnabled());
    ASSERT_EQ(m_System->m_Sent.size(), 1u);
    EXPECT_EQ(m_System->m_Sent[0], BitPacker().PutTypeID(14376).Put(0, 32).LinkPayload());
}

TEST_F(EventSystemTest, AcceptSendsContentIdAndReservedZeroAndRefusesWideIds)
{
    EXPECT_TRUE(m_System->AcceptEvent(0x2A));
    ASSERT_EQ(m_System->m_Sent.size(), 1u);
    // The content id travels in 8 bits, followed by 16 zero bits. That is why 256 and -1 are
    // refused below: neither fits into 0 to 255.
    EXPECT_EQ(m_System->m_Sent[0], BitPacker().PutTypeID(14355).Put(0x2A, 8).Put(0, 16).LinkPayload());
    LogCapture log;
    EXPECT_FALSE(m_System->AcceptEvent(256));
    EXPECT_FALSE(m_System->AcceptEvent(-1));
    // Still one payload, so the refused ids were stopped before reaching _Send. Each of them
    // leaves one log line instead.
    EXPECT_EQ(m_System->m_Sent.size(), 1u);
    EXPECT_EQ(log.Messages().size(), 2u);
    // With the link down even a valid id returns false, because the result follows that of the
    // send.
    m_System->m_bConnected = false;
    EXPECT_FALSE(m_System->AcceptEvent(1));
}

TEST_F(EventSystemTest, FinishWithoutUpdatesEmptiesTheListAndFlagsTheWindow)
{
    TCtUiEvent window(0, 0, TRUE, nullptr);
    window.SetEventListChanged(false);
    m_System->m_Screens[TCTGAMEUISYSTEM_EVENT] = &window;
    Update(1, 0, 1, 8);
    Finish();
    EXPECT_EQ(m_System->GetEventList().size(), 1u);
    // Cleared again after the first batch, so a set flag at the end can only come from the second
    // finish.
    window.SetEventListChanged(false);
    Finish();
    EXPECT_TRUE(m_System->GetEventList().empty());
    EXPECT_TRUE(window.IsEventListChanged());
}

TEST_F(EventSystemTest, PendingEventsStayInvisibleAndEqualIdsAreBothKept)
{
    Update(4, 0, 1, 8);
    // Same id, different type and start hour. A container keyed by id would lose one of the two.
    Update(4, 1, 1, 9);
    EXPECT_TRUE(m_System->GetEventList().empty());
    EXPECT_EQ(m_System->GetPendingEventList().size(), 2u);
    Finish();
    ASSERT_EQ(m_System->GetEventList().size(), 2u);
    // The event starting at 8 comes before the one starting at 9, so the first entry has type 0.
    EXPECT_EQ(m_System->GetEventList().begin()->second->iType, 0);
    EXPECT_EQ(m_System->GetEventList().begin()->second->bPeriodFlag, 1);
    EXPECT_TRUE(m_System->GetPendingEventList().empty());
}

TEST_F(EventSystemTest, LongTermEventsComeFirstThenByStartHourKeepingIdOrder)
{
    Update(1, 0, TEventData::PERIOD_DAY, 20);
    Update(2, 0, TEventData::PERIOD_WEEK, 8);
    Update(3, 0, TEventData::PERIOD_HOUR, 8);
    Update(4, 0, TEventData::PERIOD_LONG_TERM, 23);
    Finish();
    std::vector<int> keys, ids;
    for (const auto& kv : m_System->GetEventList())
    {
        keys.push_back(kv.first);
        ids.push_back(kv.second->iID);
    }
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3}));
    // Event 4 leads because it is long term, although it starts latest, at 23. Events 2 and 3 both
    // start at 8 and keep their id order, and event 1 at 20 comes last. The keys are just the
    // resulting positions, 0 to 3.
    EXPECT_EQ(ids, (std::vector<int>{4, 2, 3, 1}));
}

TEST_F(EventSystemTest, EventStartedWorksOutThePeriodInLocalTime)
{
    struct Case
    {
        const char* pName;
        int iPeriod;
        TEventTime s, e;
        // expected: month 1-12, day, hour, minute of start and end
        int aStart[4], aEnd[4];
        int iStartYear, iEndYear;
    } cases[] = {
        {"long term as sent",
         0,
         Time(2026, 5, 3, 10, 0),
         Time(2026, 5, 7, 18, 30),
         {5, 3, 10, 0},
         {5, 7, 18, 30},
         2026,
         2026},
        {"daily today, end before start",
         1,
         Time(0, 0, 0, 22, 0),
         Time(0, 0, 0, 2, 0),
         {6, 30, 22, 0},
         {6, 30, 2, 0},
         2026,
         2026},
        {"monthly day 31 of a 30-day month",
         3,
         Time(0, 0, 10, 8, 0),
         Time(0, 0, 31, 9, 0),
         {6, 10, 8, 0},
         {7, 1, 9, 0},
         2026,
         2026},
        {"yearly across the year end",
         4,
         Time(0, 12, 20, 0, 0),
         Time(0, 1, 5, 0, 0),
         {12, 20, 0, 0},
         {1, 5, 0, 0},
         2026,
         2026},
        {"hourly 10-50 at 14:30",
         5,
         Time(0, 0, 0, 0, 10),
         Time(0, 0, 0, 0, 50),
         {6, 30, 14, 10},
         {6, 30, 14, 50},
         2026,
         2026},
    };
    // Parts missing from the message come from the clock, set to 30 June 2026, 14:30. The hourly
    // case sends only minutes 10 and 50 and gets hour 14 with today's date. In the monthly case
    // day 31 does not exist in June and rolls over to 1 July. Daily and yearly ends that lie
    // before their start are not moved on: the yearly end stays at 5 January 2026.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        Quest::CCtQuestDefinition& quest = m_Quests.AddQuest(77);
        SetNow(2026, 6, 30);
        CEventMsgEventStarted msg;
        // Quest 999 is never added, so an id the quest system does not know must not keep 77 from
        // getting its period.
        msg.m_QuestIDs = {77, 999};
        msg.m_iPeriodType = c.iPeriod;
        msg.m_iPeriodFlag = 3;
        msg.m_Start = c.s;
        msg.m_End = c.e;
        m_System->_OnReceiveEventStartedMsg(&msg, GUtMsgSource());
        EXPECT_TRUE(quest.m_bPeriodFlag);
        const Quest::SQuestTime& s = quest.m_PeriodStart;
        const Quest::SQuestTime& e = quest.m_PeriodEnd;
        // The quest's times count years from 1900 and months from 0, unlike the message, hence the
        // additions here and below.
        EXPECT_EQ(s.iYear + 1900, c.iStartYear);
        EXPECT_EQ((std::vector<int>{s.iMonth + 1, s.iDay, s.iHour, s.iMinute}),
                  (std::vector<int>(c.aStart, c.aStart + 4)));
        EXPECT_EQ(e.iYear + 1900, c.iEndYear);
        EXPECT_EQ((std::vector<int>{e.iMonth + 1, e.iDay, e.iHour, e.iMinute}),
                  (std::vector<int>(c.aEnd, c.aEnd + 4)));
    }
}

TEST_F(EventSystemTest, PeriodFlagStopsTheQuestBeingTaken)
{
    Quest::CCtQuestDefinition& quest = m_Quests.AddQuest(12);
    SetNow(2026, 6, 30);
    CEventMsgEventStarted msg;
    msg.m_QuestIDs = {12};
    msg.m_iPeriodType = 1;
    msg.m_iPeriodFlag = 1;
    // The period runs from 0:00 to 23:59 and so contains the current 14:30. The refusal below is
    // therefore not caused by being outside the period.
    msg.m_Start = Time(0, 0, 0, 0, 0);
    msg.m_End = Time(0, 0, 0, 23, 59);
    m_System->_OnReceiveEventStartedMsg(&msg, GUtMsgSource());
    EXPECT_TRUE(quest.m_bPeriodFlag);
    EXPECT_FALSE(m_Quests.CanTakeQuest(12));
}

TEST_F(EventSystemTest, UnknownPeriodTypeIsLoggedAndPassesNothing)
{
    Quest::CCtQuestDefinition& quest = m_Quests.AddQuest(5);
    LogCapture log;
    CEventMsgEventStarted msg;
    msg.m_QuestIDs = {5};
    msg.m_iPeriodType = 9;
    // The flag is set in the message, so a quest flag that stays false shows that the whole
    // message was dropped, not just its times.
    msg.m_iPeriodFlag = 1;
    m_System->_OnReceiveEventStartedMsg(&msg, GUtMsgSource());
    EXPECT_FALSE(quest.m_bPeriodFlag);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].sText, "Wrong event period type 9 received");
}

TEST_F(EventSystemTest, MarqueeReachesTheTickerOnceOnTheNextStep)
{
    struct Case
    {
        const char* pText;
        int iCount;
        std::vector<std::string> tasks;
    } cases[] = {
        {"hello", 3, {"old|1|30", "hello|3|1200"}},
        {"", 3, {"old|1|30"}},
        {"bye", 0, {}}, // the ticker is cleared
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pText);
        m_Ticker.ClearAllTask();
        // Starting with one known task makes the three outcomes distinct: "hello" is added behind
        // it, empty text leaves it alone, and a play count of 0 removes it.
        m_Ticker.AddTask("old", 1, 1);
        const std::vector<std::string> before = TickerTasks(m_Ticker);
        TCtMarqueeObj& marquee = m_System->GetMarquee();
        marquee.Text() = GUtString(c.pText);
        marquee.PlayCount() = c.iCount;
        // The ticker shows the interval multiplied by 30, so 40 appears as 1200.
        marquee.Interval() = 40;
        // Called by hand in place of the sync layer. It only marks the marquee as waiting; the
        // ticker is touched in OnFrameUpdate.
        marquee.OnFirstTimeReceiveCompleteData();
        // A frame with zero steps must not pass the text on.
        m_System->OnFrameUpdate(0);
        EXPECT_EQ(TickerTasks(m_Ticker), before);
        m_System->OnFrameUpdate(1);
        EXPECT_EQ(TickerTasks(m_Ticker), c.tasks);
        // The second step shows that the waiting mark was used up; otherwise "hello" would be
        // queued twice.
        m_System->OnFrameUpdate(1);
        EXPECT_EQ(TickerTasks(m_Ticker), c.tasks);
    }
}

TEST_F(EventSystemTest, MarqueeElementsKeepTheirOrderAndLimits)
{
    TCtMarqueeObj& marquee = m_System->GetMarquee();
    ASSERT_EQ(marquee.GetElementCount(), 3);
    // Comparing addresses pins each element to its index, so registering two of them in another
    // order fails here even if their values agree.
    EXPECT_EQ(marquee.GetElement(0), &marquee.Text());
    EXPECT_EQ(marquee.GetElement(1), &marquee.PlayCount());
    EXPECT_EQ(marquee.GetElement(2), &marquee.Interval());
    EXPECT_EQ(marquee.Text().GetMaxLength(), 96);
    EXPECT_EQ(marquee.PlayCount().MaxValue(), 255);
    EXPECT_EQ(marquee.Interval().MaxValue(), 65535);
}

TEST_F(EventSystemTest, ShowMarqueeAddsATaskAndAKindSixLine)
{
    CEventMsgShowMarquee msg;
    msg.m_sText = "news";
    msg.m_iPlayCount = 2;
    msg.m_iInterval = 9;
    m_System->_OnReceiveShowMarqueeMsg(&msg, GUtMsgSource());
    EXPECT_EQ(TickerTasks(m_Ticker), (std::vector<std::string>{"news|2|270"}));
    // Without a ticker screen the second message can only produce its text line, so two lines but
    // no further task are expected.
    m_System->m_Screens.clear();
    m_System->_OnReceiveShowMarqueeMsg(&msg, GUtMsgSource());
    EXPECT_EQ(m_System->m_Lines, (std::vector<std::pair<int, std::string>>{{6, "news"}, {6, "news"}}));
}

TEST(EventMessagesTest, InboundMessagesReadTheirFieldsInOrder)
{
    // 14374: id 3, type 2, content 9, period 5, start 2026-5-(wd 0)-3 10:20:30, end the same +1 h, flag 1,
    // ids {7, 8}.
    BitPacker p;
    p.PutTypeID(14374).Put(3, 16).Put(2, 16).Put(9, 16).Put(5, 16);
    // Seven numbers per time: year, month, weekday, day, hour, minute, second. Leaving out the
    // weekday would shift every field after it.
    for (int v : {2026, 5, 0, 3, 10, 20, 30, 2026, 5, 0, 3, 11, 20, 30})
        p.Put(v, 16);
    p.Put(1, 16).Put(2, 8).Put(7, 32).Put(8, 32);
    CEventMsgUpdateEvent msg;
    ASSERT_TRUE(ReadLinkPayload(msg, p.LinkPayload()));
    EXPECT_EQ(msg.m_iID, 3);
    EXPECT_EQ(msg.m_iContent, 9);
    EXPECT_EQ(msg.m_iPeriodType, 5);
    EXPECT_EQ(msg.m_Start.iSecond, 30);
    EXPECT_EQ(msg.m_End.iHour, 11);
    EXPECT_EQ(msg.m_iPeriodFlag, 1);
    EXPECT_EQ(msg.m_IDs, (std::set<int>{7, 8}));

    BitPacker q;
    // This message puts the ids first, as an 8-bit count followed by 32-bit ids, whereas 14374
    // carries them at its end.
    q.PutTypeID(14379).Put(1, 8).Put(42, 32).Put(3, 16).Put(0, 16);
    // The two times are filled with 1 to 14, so a start year of 1 and an end second of 14 show
    // that the first and last numbers landed in the right fields.
    for (int i = 0; i < 14; ++i)
        q.Put(i + 1, 16);
    CEventMsgEventStarted started;
    ASSERT_TRUE(ReadLinkPayload(started, q.LinkPayload()));
    EXPECT_EQ(started.m_QuestIDs, (std::set<int>{42}));
    EXPECT_EQ(started.m_iPeriodType, 3);
    EXPECT_EQ(started.m_Start.iYear, 1);
    EXPECT_EQ(started.m_End.iSecond, 14);

    BitPacker m;
    m.PutTypeID(14361).Put(2, 32).Put(5, 32).PutString("hi");
    CEventMsgShowMarquee marquee;
    ASSERT_TRUE(ReadLinkPayload(marquee, m.LinkPayload()));
    EXPECT_EQ(marquee.m_iPlayCount, 2);
    EXPECT_EQ(marquee.m_iInterval, 5);
    EXPECT_STREQ(marquee.m_sText.c_str(), "hi");

    // A set count past what the message holds is refused.
    BitPacker bad;
    // The count announces three ids, but only one follows.
    bad.PutTypeID(14379).Put(3, 8).Put(1, 32);
    CEventMsgEventStarted short_;
    EXPECT_FALSE(ReadLinkPayload(short_, bad.LinkPayload()));
}

TEST(EventTextTest, FindStringNoCase)
{
    struct Case
    {
        const char* pText;
        const char* pPattern;
        int iStart;
        int iWant;
    } cases[] = {
        {"hello world", "WORLD", 0, 6},
        {"\x88\x9f"
         "a",
         "A", 0, 2},
        {"abc", "c", 3, -1},
        {"", "a", 0, -1},
        {"abc", "", 0, -1},
        {"a^b", "^", 0, 1},
    };
    // Results are byte offsets: the two-byte character before "a" puts the match at 2. An empty
    // text, an empty pattern or a start at the end of the text gives -1, and "^" is matched as an
    // ordinary character.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pText);
        EXPECT_EQ(FindStringNoCase(c.pText, c.pPattern, c.iStart), c.iWant);
    }
}

TEST(EventTextTest, ScriptFoldersAndDefaultStrings)
{
    EXPECT_STREQ(GetEventScriptPath().c_str(), "./data/script/client/event/");
    EXPECT_STREQ(GetEventScriptsPath().c_str(), "./data/script/client/event/eventscripts/");
    // The default passed in comes back as the text.
    EXPECT_STREQ(GetEventGameString(28, "noEvent").c_str(), "noEvent");
}

TEST(EventMarqueeSyncTest, TheFirstDeliveredStateReachesTheTickerAndLaterChangesDoNot)
{
    typedef std::vector<uint8_t> Bytes;
    // One updater per program at a time: the client asks, the server answers, then the client receives.
    Bytes connect;
    {
        // The first block plays the client just long enough to capture its connect request,
        // message 202. The bytes outlive the block, while the updater is gone before the next one
        // is created.
        TestSyncUpdater updater;
        TestSyncStub stub(8, 0);
        updater.AddConnectStub(&stub);
        GDsApp app(FALSE, 30);
        TestEventSystem system(&app);
        TCtMarqueeObj& marquee = system.GetMarquee();
        marquee.SetSyncFlags(GSC_SYNC_DEST);
        marquee.ConnectStubID(stub.ID());
        marquee.BeginSync(FALSE);
        updater.UpdateChanged(1);
        connect = updater.Take(202).at(0).body;
    }
    Bytes accept, first, change;
    {
        TestSyncUpdater updater(FALSE);
        updater.SetModes(FALSE, TRUE);
        TestSyncStub stub(8, 3);
        updater.AddAcceptedStub(&stub);
        TCtMarqueeObj source;
        // The server's marquee needs the sync id that the client's one carries, or the connect
        // request would find no partner.
        source.SetID(TCtMarqueeObj::kSyncID);
        source.SetSyncFlags(GSC_SYNC_SRC);
        source.Text() = GUtString("hello");
        source.PlayCount() = 3;
        source.Interval() = 40;
        // The request has to be delivered before the update, which then produces the acceptance,
        // 203, and the full first state, 205.
        updater.Deliver(202, connect, &stub);
        updater.UpdateChanged(1);
        accept = updater.Take(203).at(0).body;
        first = updater.Take(205).at(0).body;
        source.Text() = GUtString("later");
        // A count of 0 is a telling choice: if this change reached the ticker, it would clear it.
        source.PlayCount() = 0;
        updater.UpdateChanged(1);
        updater.UpdateChanged(1);
        change = updater.Take(204).at(0).body;
    }
    // A fresh client goes through the same connect steps as in the first block, so the stored
    // server replies fit its state.
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    GDsApp app(FALSE, 30);
    TestEventSystem system(&app);
    TCtUiRunHorse ticker(nullptr, 400, 30, GUiColor(255, 255, 0));
    system.m_Screens[TCTGAMEUISYSTEM_RUN_HORSE] = &ticker;
    TCtMarqueeObj& marquee = system.GetMarquee();
    marquee.SetSyncFlags(GSC_SYNC_DEST);
    marquee.ConnectStubID(stub.ID());
    marquee.BeginSync(FALSE);
    updater.UpdateChanged(1);
    updater.Deliver(203, accept, &stub);
    // Being accepted brings no text yet, so nothing may be waiting until the full state arrives.
    EXPECT_FALSE(system.IsMarqueePending());
    updater.Deliver(205, first, &stub);
    EXPECT_STREQ("hello", marquee.GetText().c_str());
    EXPECT_TRUE(system.IsMarqueePending());
    system.OnFrameUpdate(1);
    EXPECT_EQ((std::vector<std::string>{"hello|3|1200"}), TickerTasks(ticker));

    updater.Deliver(204, change, &stub);
    EXPECT_STREQ("later", marquee.GetText().c_str());
    EXPECT_EQ(0, marquee.GetPlayCount());
    system.OnFrameUpdate(1);
    // The marquee now holds "later" with count 0, yet the ticker keeps its task. Only the first
    // complete state is passed on; later changes update the values alone.
    EXPECT_EQ((std::vector<std::string>{"hello|3|1200"}), TickerTasks(ticker));
    EXPECT_FALSE(system.IsMarqueePending());
}
