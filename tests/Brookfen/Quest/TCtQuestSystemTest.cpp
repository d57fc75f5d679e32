/*
 * Drives the quest system from outside through server messages, chat commands, events and frame
 * updates, and checks what comes out: sent payloads, chat lines and observer notifications. The
 * test system keeps sent payloads and lines in vectors and takes its game strings from the tests,
 * so one case can be compared in full before the vectors are cleared for the next. Accept and
 * abandon requests stay pending until a response or a change to the quest's record ends them. Time
 * comes from a fake clock under a fixed time zone, so clock values and date texts do not depend on
 * the machine.
 */
#include "Brookfen/Quest/TCtQuestSystem.h"

#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/CCtQuestHandler.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Quest/TCtQsDebuger.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfCodePage.h"
#include "support/FakeClock.h"
#include "support/ItemRows.h"
#include "support/QuestFixtures.h"
#include "support/RowWriter.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quest;

namespace
{
typedef std::vector<unsigned char> Bytes;
typedef std::vector<std::pair<int, std::string>> Lines;

// Lines of the system in the system code page, given in UTF-8.
std::string Sys(const char* pUtf8)
{
    std::string s;
    // If the conversion fails, the UTF-8 text is used as it is, so there is still a string to
    // compare.
    if (!Pf::ConvertCodePage(s, pUtf8, Pf::CODEPAGE_SYSTEM, Pf::CODEPAGE_UTF8))
        s = pUtf8;
    return s;
}

// Records every notification by name, and can run an action inside one.
class RecordingObserver : public CCtQuestHandler
{
  public:
    // The log is held by reference, so it has to be declared before the observer and outlive it. A
    // null system is allowed; the teardown test relies on that.
    explicit RecordingObserver(TCtQuestSystem* p, std::vector<std::string>& log, std::string sName)
        : CCtQuestHandler(p), m_Log(log), m_sName(std::move(sName))
    {
    }
    void OnAcceptQuestResponse(CQsMsgAcceptQuestResponse* p) override
    {
        Note("accept " + std::to_string(p->m_iResult));
    }
    void OnAbandonQuestRequest(CQsMsgAbandonQuestRequest*) override { Note("abandon request"); }
    void OnNDramaPeriodUpdated(CQsMsgUpdateNDramaPeriod*) override { Note("period"); }
    void OnQuestProgressUpdated(CQsBkMsgUpdateQuestRecord*) override { Note("progress"); }
    void OnPlayerLevelChanged(GUtEvent*) override { Note("level"); }
    void OnBackpackItemChanged(GUtEvent*) override { Note("backpack"); }

    // Runs inside a notification, after that notification has been logged.
    std::function<void()> m_Inside;

  private:
    void Note(const std::string& s)
    {
        m_Log.push_back(m_sName + " " + s);
        if (m_Inside)
        {
            // Moved to a local before the call, so the running action stays alive whatever it does
            // to the observers or to this member.
            auto f = std::move(m_Inside);
            f();
        }
    }
    std::vector<std::string>& m_Log;
    std::string m_sName;
};

class TCtQuestSystemTest : public ::testing::Test
{
  public:
    TCtQuestSystemTest() : m_Zone("UTC0")
    {
        m_pSystem = std::make_unique<TestQuestSystem>();
        m_pSystem->OnInitialize();
    }
    TestQuestSystem& S() { return *m_pSystem; }
    void Receive(GUtMsg& msg) { S().HandleMsg(&msg, nullptr); }
    void Record(int iQuest, int iCheck)
    {
        CQsBkMsgUpdateQuestRecord m;
        m.m_iQuestID = iQuest;
        m.m_iCheck = iCheck;
        Receive(m);
    }
    int Command(const char* pWord, std::vector<std::string> args)
    {
        std::vector<GUtString> v;
        for (const std::string& a : args)
            v.emplace_back(a.c_str());
        GUtString sOut;
        return S().OnParseCommand(0, pWord, (int)v.size(), v.data(), sOut);
    }
    // Builds the expected finish request: the quest in 32 bits, the reward choice in 4 and the
    // taker in 32.
    static Bytes Finish(int iQuest, uint32_t uChoice, int iTaker)
    {
        return BitPacker()
            .PutTypeID(14101)
            .PutTypedInt(iQuest, 32)
            .PutTypedInt(uChoice, 4)
            .PutTypedInt(iTaker, 32)
            .LinkPayload();
    }

    // The order of these members matters. The zone and the clock are in place before the system is
    // created, and the system is destroyed before either of them is restored.
    TimeZoneGuard m_Zone;
    FakeClock m_Clock;
    std::unique_ptr<TestQuestSystem> m_pSystem;
};
} // namespace

TEST_F(TCtQuestSystemTest, TheClockStepsWholeSecondsAndCarriesTheRest)
{
    SQuestTime t;
    // Years count from 1900 and months from 0, so 126, 11 and 27 mean 27 December 2026.
    t.iYear = 126;
    t.iMonth = 11;
    t.iDay = 27;
    t.iHour = 10;
    // Before the server's first timer the clock stands at 0.
    S().OnFrameUpdate(1);
    EXPECT_EQ(0, S().GetClientClock());
    CQsMsgUpdateClientTimer timer;
    timer.m_Time = t;
    Receive(timer);
    const int64_t llStart = S().GetClientClock();
    // 10:00 UTC on 27 December 2026 in seconds since 1970; the result holds only because the
    // fixture fixes the zone to UTC.
    EXPECT_EQ(1798365600, llStart);
    EXPECT_EQ(0, S().GetClientTime()->iYear); // follows at the next step

    m_Clock.Advance(3.7);
    S().OnFrameUpdate(1);
    // Of the 3.7 s that passed, three whole seconds are stepped and 0.7 is carried over.
    EXPECT_EQ(llStart + 3, S().GetClientClock());
    EXPECT_EQ(3, S().GetClientTime()->iSecond);
    EXPECT_EQ(126, S().GetClientTime()->iYear);
    EXPECT_EQ(11, S().GetClientTime()->iMonth);
    EXPECT_EQ(0, S().GetClientTime()->iWeekDay); // a Sunday
    // 0.3 s more is not a step; the next full second completes the fourth with the carried 0.7.
    m_Clock.Advance(0.3);
    S().OnFrameUpdate(1);
    EXPECT_EQ(llStart + 3, S().GetClientClock());
    m_Clock.Advance(0.7);
    S().OnFrameUpdate(1);
    // The last step was 1.3 s ago, yet the clock moves on by one second only; it stands at 4 after
    // 5.0 s in all.
    EXPECT_EQ(llStart + 4, S().GetClientClock());

    Command("QSTIMER", {});
    ASSERT_EQ(1u, S().m_Lines.size());
    EXPECT_EQ(3, S().m_Lines[0].first);
    // The printed month is one more than the stored one, while the weekday and the day of the year
    // keep counting from 0: 27 December is day 360.
    EXPECT_EQ(Sys("Timer:2026/12/27 10:0:4, 星期0, 第360天"), S().m_Lines[0].second);
}

TEST(TCtQuestSystemClockTest, AMessageTimeInSummerIsTakenAsSummerTime)
{
    // A zone one hour ahead of UTC with summer time from the last Sunday of March to the last
    // Sunday of October. The fixture is not used here, because it fixes UTC.
    TimeZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    FakeClock clock;
    TestQuestSystem system;
    system.OnInitialize();
    CQsMsgUpdateClientTimer timer;
    timer.m_Time.iYear = 126;
    timer.m_Time.iMonth = 6;
    timer.m_Time.iDay = 1;
    timer.m_Time.iHour = 12;
    system.HandleMsg(&timer, nullptr);
    clock.Advance(1.0);
    system.OnFrameUpdate(1);
    // 1 July lies in summer time, and the message does not say so. Had its 12:00 been taken as
    // standard time, it would read back as 13.
    EXPECT_EQ(12, system.GetClientTime()->iHour);
    EXPECT_EQ(1, system.GetClientTime()->iSecond);
    EXPECT_EQ(1, system.GetClientTime()->iDaylight);
}

TEST_F(TCtQuestSystemTest, AcceptResponsesWriteTheirLinesAndEndPendingAccepts)
{
    std::vector<std::string> log;
    RecordingObserver observer(&S(), log, "o");
    S().AddQuest(1001, 1200042);
    S().AddQuest(1002);
    ASSERT_TRUE(S().AcceptQuest(1001));
    ASSERT_TRUE(S().AcceptQuest(1002));
    ASSERT_EQ(2u, S().m_Sent.size());
    // The accept request carries the quest and its provider, 1200042, which comes from the
    // definition.
    EXPECT_EQ(BitPacker().PutTypeID(14097).PutTypedInt(1001, 32).PutTypedInt(1200042, 32).LinkPayload(),
              S().m_Sent[0]);

    struct Case
    {
        int iQuest;
        int iResult;
        const char* pLine; // null: no line
        // An accept stays pending after success, because the record is still to come, and after
        // the unknown result 7. A real failure such as 6 ends it at once. Quest 9999 has no
        // definition, so it writes no line.
        bool bStillPending;
    } aCases[] = {
        {1001, 7, nullptr, true},
        {1001, 0, "AcceptQuest[Quest1001]", true},
        {1002, 6, "AcceptQuest[Quest1002]", false},
        {9999, 3, nullptr, false},
    };
    // String 1152 takes the quest title and a result text. For result 0 the result text is string
    // 1155, which gives "Accept[Quest1001] ok" below.
    S().m_GameStrings[1152] = "Accept[%s]%s";
    S().m_GameStrings[1155] = " ok";
    S().m_GameStrings[1256] = " busy";
    for (const Case& c : aCases)
    {
        S().m_Lines.clear();
        log.clear();
        CQsMsgAcceptQuestResponse response;
        response.m_iQuestID = c.iQuest;
        response.m_iResult = c.iResult;
        Receive(response);
        if (c.pLine)
        {
            ASSERT_EQ(1u, S().m_Lines.size()) << c.iResult;
            EXPECT_EQ(8, S().m_Lines[0].first);
        }
        else
            EXPECT_TRUE(S().m_Lines.empty()) << c.iResult;
        // The observers hear of each response, even one with an unknown result or for an unknown
        // quest.
        EXPECT_EQ(std::vector<std::string>({"o accept " + std::to_string(c.iResult)}), log);
        EXPECT_EQ(c.bStillPending, S().GetPendingAccepts().count(c.iQuest) == 1) << c.iResult;
    }
    S().m_Lines.clear();
    CQsMsgAcceptQuestResponse ok;
    ok.m_iQuestID = 1001;
    ok.m_iResult = 0;
    Receive(ok);
    EXPECT_EQ(std::vector<std::string>({"Accept[Quest1001] ok"}), S().Texts());
    // The record that creates the quest's entry ends the wait.
    Record(1001, 1);
    EXPECT_TRUE(S().GetPendingAccepts().empty());
    // A quest already held cannot be accepted again.
    EXPECT_FALSE(S().AcceptQuest(1001));
}

TEST_F(TCtQuestSystemTest, RequestsThatCannotLeaveSendNothingAndKeepNothingPending)
{
    S().AddQuest(1001);
    S().m_bSendFails = true;
    EXPECT_FALSE(S().AcceptQuest(1001));
    // A request that was not sent gets no answer, so nothing would ever end its wait if it were
    // kept as pending.
    EXPECT_TRUE(S().GetPendingAccepts().empty());
    Record(1001, 1);
    EXPECT_FALSE(S().AbandonQuest(1001, 0));
    EXPECT_TRUE(S().GetPendingAbandons().empty());
    S().m_bSendFails = false;
    // Without the NPC quest list no request goes.
    S().m_Screens.clear();
    EXPECT_FALSE(S().AbandonQuest(1001, 0));
    S().AddQuest(1002);
    EXPECT_FALSE(S().AcceptQuest(1002));
    // Quest 4242 has no definition, so there is nothing to accept.
    EXPECT_FALSE(S().AcceptQuest(4242));
    EXPECT_TRUE(S().m_Sent.empty());
}

TEST_F(TCtQuestSystemTest, AbandonRequestsAndResponses)
{
    S().AddQuest(1001);
    Record(1001, 1);
    EXPECT_EQ(1, Command("ABNQS", {"1001"}));
    ASSERT_EQ(1u, S().m_Sent.size());
    // A player's own abandon carries the value 0.
    EXPECT_EQ(BitPacker().PutTypeID(14099).PutTypedInt(1001, 32).PutTypedInt(0, 32).LinkPayload(),
              S().m_Sent[0]);
    EXPECT_EQ(std::set<int>({1001}), S().GetPendingAbandons());

    // The server asks: the answer carries its value.
    std::vector<std::string> log;
    RecordingObserver observer(&S(), log, "o");
    CQsMsgAbandonQuestRequest ask;
    ask.m_iQuestID = 1001;
    ask.m_iAbandonValue = 3;
    Receive(ask);
    // The system answers the server's question by itself, with no command from the player, and
    // sends back the value 3 it was given.
    ASSERT_EQ(2u, S().m_Sent.size());
    EXPECT_EQ(BitPacker().PutTypeID(14099).PutTypedInt(1001, 32).PutTypedInt(3, 32).LinkPayload(),
              S().m_Sent[1]);
    EXPECT_EQ(std::vector<std::string>({"o abandon request"}), log);

    struct Case
    {
        int iResult;
        int iReason;
        // With result 0 the reason picks the text: 1 is a time-out, 2 a disabled event, and other
        // reasons give the plain line. A result other than 0, here 4, writes nothing.
        const char* pLine;
    } aCases[] = {
        {0, 1, "Event Time Out AbandonQuest[Quest1001]"},
        {0, 2, "Event Disable AbandonQuest[Quest1001]"},
        {0, 5, "AbandonQuest[Quest1001]"},
        {4, 1, nullptr},
    };
    for (const Case& c : aCases)
    {
        S().m_Lines.clear();
        CQsMsgAbandonQuestResponse response;
        response.m_iQuestID = 1001;
        response.m_iResult = c.iResult;
        response.m_iReason = c.iReason;
        Receive(response);
        if (c.pLine)
            EXPECT_EQ(Lines({{8, c.pLine}}), S().m_Lines) << c.iReason;
        else
            EXPECT_TRUE(S().m_Lines.empty());
    }
    CQsBkMsgRemoveQuestRecord removed;
    removed.m_iQuestID = 1001;
    Receive(removed);
    // Once the quest's record is gone there is nothing left to abandon, so the wait ends with it.
    EXPECT_TRUE(S().GetPendingAbandons().empty());
}

TEST_F(TCtQuestSystemTest, FinishRequestsCarryTheRewardChoice)
{
    S().AddQuest(1001, 0, 1200043);
    // Fifteen choices fill the 4-bit field; quest 1003 lists two.
    Quest::CCtQuestDefinition& q1002 = S().AddQuest(1002, 0, 7);
    for (int i = 0; i < 15; ++i)
        TestQuestSystem::AddSelectableRewards(q1002);
    Quest::CCtQuestDefinition& q1003 = S().AddQuest(1003, 0, 7);
    for (int i = 0; i < 2; ++i)
        TestQuestSystem::AddSelectableRewards(q1003);
    Record(1001, 1);
    // The command returns 1 because it was recognised, although no request goes out.
    EXPECT_EQ(1, Command("CMPQS", {"1001"}));
    EXPECT_TRUE(S().m_Sent.empty()); // Check 1 cannot finish
    Record(1001, 3);
    // A failed quest, check 3, cannot be finished either; only check 2 allows it.
    EXPECT_FALSE(S().FinishQuest(1001, 0));
    Record(1001, 2);
    EXPECT_EQ(1, Command("CMPQS", {"1001"}));
    EXPECT_EQ(1, Command("CMPQS", {"1001", "4"})); // no choice to make: 0 whatever was passed
    ASSERT_EQ(2u, S().m_Sent.size());
    EXPECT_EQ(Finish(1001, 0, 1200043), S().m_Sent[0]);
    EXPECT_EQ(Finish(1001, 0, 1200043), S().m_Sent[1]);

    Record(1002, 2);
    S().m_Sent.clear();
    struct Case
    {
        int iChoice;
        // A choice is sent as its index plus 1, which leaves 0 for no choice. Index 14 becomes 15,
        // the most 4 bits can hold, and 15 would need 16. -1 and 200 lie outside the fifteen
        // rewards and are refused with a line.
        int iWire; // -1: refused with the select line
    } aCases[] = {{-1, -1}, {0, 1}, {14, 15}, {15, -1}, {200, -1}};
    for (const Case& c : aCases)
    {
        S().m_Sent.clear();
        S().m_Lines.clear();
        EXPECT_EQ(c.iWire >= 0, S().FinishQuest(1002, c.iChoice)) << c.iChoice;
        if (c.iWire >= 0)
        {
            ASSERT_EQ(1u, S().m_Sent.size());
            EXPECT_EQ(Finish(1002, (uint32_t)c.iWire, 7), S().m_Sent[0]) << c.iChoice;
            EXPECT_TRUE(S().m_Lines.empty());
        }
        else
        {
            EXPECT_TRUE(S().m_Sent.empty());
            EXPECT_EQ(Lines({{3, "[Quest1002]:Please Select a reward"}}), S().m_Lines) << c.iChoice;
        }
    }
    Record(1003, 2);
    S().m_Sent.clear();
    S().m_Lines.clear();
    EXPECT_TRUE(S().FinishQuest(1003, 1));
    ASSERT_EQ(1u, S().m_Sent.size());
    EXPECT_EQ(Finish(1003, 2u, 7), S().m_Sent[0]);
    // The limit is the quest's own number of rewards, not the width of the field: with two
    // rewards, indexes 0 and 1 are valid and 2 is refused.
    EXPECT_FALSE(S().FinishQuest(1003, 2));
    EXPECT_EQ(1u, S().m_Sent.size());
    EXPECT_EQ(Lines({{3, "[Quest1003]:Please Select a reward"}}), S().m_Lines);
}

TEST_F(TCtQuestSystemTest, FinishResponsesTellTheFailuresApart)
{
    S().AddQuest(1001);
    struct Case
    {
        int iQuest;
        int iResult;
        int iKind; // 0: no line
        // Success for a quest without a definition writes nothing, but a failure is still
        // reported, with an empty title. Result 16 gives the same line as a choice refused before
        // sending.
        const char* pLine;
    } aCases[] = {
        {1001, 0, 8, "FinishQuest[Quest1001]Successful"},
        {4242, 0, 0, nullptr},
        {1001, 16, 3, "[Quest1001]:Please Select a reward"},
        {1001, 19, 3, "Not enough space, [Quest1001] finish failed!"},
        {1001, 20, 3, "Please update game data"},
        {4242, 5, 3, "FinishQuest[]Failed"},
    };
    for (const Case& c : aCases)
    {
        S().m_Lines.clear();
        CQsMsgFinishQuestResponse response;
        response.m_iQuestID = c.iQuest;
        response.m_iResult = c.iResult;
        Receive(response);
        if (c.iKind)
            EXPECT_EQ(Lines({{c.iKind, c.pLine}}), S().m_Lines) << c.iResult;
        else
            EXPECT_TRUE(S().m_Lines.empty());
    }
}

TEST_F(TCtQuestSystemTest, TableTextsAreFormatsOnlyWithTheirArgumentsAndLongTitlesAreCut)
{
    S().AddQuest(1001);
    Record(1001, 1);
    struct Case
    {
        const char* pTable;
        // A table text is used as a format only if its placeholders match the arguments passed.
        // %d, a second %s or %n would make the formatter misread its arguments, so these fall back
        // to the built-in text. A text without placeholders is shown as it stands.
        const char* pLine;
    } aCases[] = {
        {"Gave up %s", "Gave up Quest1001"},
        {"Gave up %d", "AbandonQuest[Quest1001]"},
        {"Gave up %s%s", "AbandonQuest[Quest1001]"},
        {"%n", "AbandonQuest[Quest1001]"},
        {"Gave up", "Gave up"},
    };
    for (const Case& c : aCases)
    {
        S().m_Lines.clear();
        S().m_GameStrings[1153] = c.pTable;
        CQsMsgAbandonQuestResponse response;
        response.m_iQuestID = 1001;
        response.m_iResult = 0;
        Receive(response);
        EXPECT_EQ(std::vector<std::string>({c.pLine}), S().Texts()) << c.pTable;
    }
    // A title of 2000 double-byte characters' bytes ends on a whole character under 1023 bytes.
    std::string sTitle;
    for (int i = 0; i < 1000; ++i)
        sTitle += "\x82\xA0";
    S().m_Sentences[1101] = sTitle;
    S().m_GameStrings[1153] = "Gave up %s";
    S().m_Lines.clear();
    CQsMsgAbandonQuestResponse response;
    response.m_iQuestID = 1001;
    response.m_iResult = 0;
    Receive(response);
    ASSERT_EQ(1u, S().m_Lines.size());
    const std::string& sLine = S().m_Lines[0].second;
    EXPECT_LE(sLine.size(), 1023u);
    EXPECT_GT(sLine.size(), 1000u);
    // After the 8 bytes of "Gave up " the rest consists of two-byte characters. An odd remainder
    // would mean that the last one was cut in half.
    EXPECT_EQ(0u, (sLine.size() - std::string("Gave up ").size()) % 2);
}

TEST_F(TCtQuestSystemTest, PeriodsReachTheDefinitionsAndEachPeriodTheObservers)
{
    std::vector<std::string> log;
    RecordingObserver observer(&S(), log, "o");
    CCtQuestDefinition& q = S().AddQuest(2000);
    CQsMsgUpdateNDramaPeriod periods;
    for (int i = 0; i < 3; ++i)
    {
        SQsDramaPeriod p;
        p.m_iQuestID = 2000 + i;
        p.m_bPeriodFlag = 1;
        p.m_StartTime.iYear = 126;
        p.m_StartTime.iDay = 1 + i;
        periods.m_vPeriods.push_back(p);
    }
    Receive(periods);
    // One notification per period in the message, although only quest 2000 has a definition.
    EXPECT_EQ(std::vector<std::string>(3, "o period"), log);
    EXPECT_TRUE(q.m_bPeriodFlag);
    EXPECT_EQ(1, q.m_PeriodStart.iDay);
    EXPECT_FALSE(S().CanTakeQuest(2000));
    // The period flag is stored in the bookkeeper as well as in the definition.
    EXPECT_TRUE(S().GetBookkeeper()->GetQuestPeriodFlag(2000));

    log.clear();
    periods.m_vPeriods.clear();
    Receive(periods);
    // An empty list of periods notifies nobody.
    EXPECT_TRUE(log.empty());

    // This message updates the period of a single quest, here switching the flag off and moving
    // the end.
    CQsMsgUpdateEventDramaTimer timer;
    timer.m_iQuestID = 2000;
    timer.m_bPeriodFlag = 0;
    timer.m_EndTime.iDay = 9;
    Receive(timer);
    EXPECT_FALSE(q.m_bPeriodFlag);
    EXPECT_EQ(9, q.m_PeriodEnd.iDay);
}

TEST_F(TCtQuestSystemTest, ObserversLeavingDuringANotificationLeaveASlotTheNextOneTakes)
{
    std::vector<CCtQuestHandler*>& all = CCtQuestHandler::Observers();
    std::vector<std::string> log;
    auto pFirst = std::make_unique<RecordingObserver>(&S(), log, "first");
    auto pSecond = std::make_unique<RecordingObserver>(&S(), log, "second");
    auto pThird = std::make_unique<RecordingObserver>(&S(), log, "third");
    const int iSecond = pSecond->GetObserverIndex();
    const size_t uSize = all.size();
    // The first observer destroys the second while the system is still walking the observers.
    pFirst->m_Inside = [&] { pSecond.reset(); };
    Record(5, 1);
    EXPECT_EQ(std::vector<std::string>({"first progress", "third progress"}), log);
    // The slot is emptied, not erased. Erasing it would shift the third observer forward under the
    // running walk, which could then skip it.
    EXPECT_EQ(nullptr, all[iSecond]);
    RecordingObserver fourth(&S(), log, "fourth");
    // A new observer takes the free slot, so it is notified in the second one's place, ahead of
    // the third, and the list does not grow.
    EXPECT_EQ(iSecond, fourth.GetObserverIndex());
    EXPECT_EQ(uSize, all.size());
    log.clear();
    Record(5, 2);
    EXPECT_EQ(std::vector<std::string>({"first progress", "fourth progress", "third progress"}), log);
}

TEST_F(TCtQuestSystemTest, EventsForThisSystemReachTheObservers)
{
    std::vector<std::string> log;
    RecordingObserver observer(&S(), log, "o");
    struct Case
    {
        int iEvent;
        DWORD uReceiver; // 0: this system's id
        // 0 means the event was addressed to this system or broadcast, even if it has no use for
        // it, as with 10025. 2 means it was meant for another receiver.
        int iAnswer;
        const char* pNote;
    } aCases[] = {
        {10012, 0, 0, "o level"},
        {10009, GUtEvent::ID_BROADCAST, 0, "o backpack"},
        {10025, 0, 0, nullptr},
        {10012, 0x7777, 2, nullptr},
    };
    for (const Case& c : aCases)
    {
        log.clear();
        GUtEvent e(c.iEvent, c.uReceiver ? c.uReceiver : S().EventHandlerID());
        EXPECT_EQ(c.iAnswer, S().HandleEvent(&e)) << c.iEvent;
        EXPECT_EQ(c.pNote ? std::vector<std::string>({c.pNote}) : std::vector<std::string>(), log)
            << c.iEvent;
    }
    TestQuestSystem idle;
    GUtEvent e(10012, idle.EventHandlerID());
    // A system that has not been initialised answers 2 even to an event sent to its own id, and a
    // null event gets the same answer.
    EXPECT_EQ(2, idle.HandleEvent(&e));
    EXPECT_EQ(2, S().HandleEvent(nullptr));
}

TEST_F(TCtQuestSystemTest, DebugCommandsAndTheDebugLogger)
{
    // Without an argument the command changes nothing, so the logger stays off. The next call
    // shows that the case of the word does not matter.
    EXPECT_EQ(0, Command("QSDEBUG", {}));
    EXPECT_FALSE(S().GetDebuger()->IsEnabled());
    EXPECT_EQ(0, Command("qsdebug", {"1"}));
    EXPECT_TRUE(S().GetDebuger()->IsEnabled());
    EXPECT_EQ(0, Command("QSSIGN", {"0"}));
    EXPECT_FALSE(S().IsShowingNpcMarks());
    EXPECT_EQ(0, Command("ACPQS", {}));
    EXPECT_EQ(0, Command("NOPE", {"1"}));

    S().AddQuest(2000);
    S().AddQuest(2001);
    S().m_Lines.clear();
    CQsBkMsgAddQuestAchievement unknown;
    unknown.m_iQuestID = 4242;
    Receive(unknown);
    // An achievement for a quest without a definition writes no debug line, even though the logger
    // is on.
    EXPECT_TRUE(S().m_Lines.empty());
    CQsBkMsgAddQuestAchievement known;
    known.m_iQuestID = 2000;
    known.m_uCount = 2;
    Receive(known);
    CQsBkMsgSetQuestAchievement list;
    Receive(list);
    EXPECT_EQ(std::vector<std::string>({Sys("新增[Quest2000]成就2次"), Sys("更新成就列表")}), S().Texts());

    // Two known periods: each of the two notifications writes both.
    S().m_Lines.clear();
    CQsMsgUpdateNDramaPeriod periods;
    for (int i = 0; i < 2; ++i)
    {
        SQsDramaPeriod p;
        p.m_iQuestID = 2000 + i;
        p.m_StartTime.iYear = 126;
        p.m_StartTime.iDay = 2;
        p.m_EndTime = p.m_StartTime;
        p.m_EndTime.iHour = 20;
        periods.m_vPeriods.push_back(p);
    }
    Receive(periods);
    // Each notification writes all the periods known so far, not just its own: 2 notifications
    // times 2 periods make 4 lines.
    ASSERT_EQ(4u, S().m_Lines.size());
    // The line breaks belong to the date texts, which end in a newline as asctime writes them.
    EXPECT_EQ(Sys("更新Quest2000時間Start:Fri Jan 02 00:00:00 2026\n, End:Fri Jan 02 20:00:00 2026\n"),
              S().m_Lines[0].second);
    EXPECT_EQ(3, S().m_Lines[0].first);

    S().m_Lines.clear();
    GUtEvent e(10009, S().EventHandlerID());
    e.argu0 = 77;
    e.argu1 = 4000;
    S().HandleEvent(&e);
    // The event's first argument is shown as the player and the second as the item.
    EXPECT_EQ(std::vector<std::string>({Sys("更新玩家:77背包的物品:4000")}), S().Texts());

    S().m_Lines.clear();
    EXPECT_EQ(0, Command("CBTQ", {}));
    // Quest 2000 was achieved as often as it may be.
    EXPECT_EQ(std::vector<std::string>({Sys("--可接任務清單--"), "Quest2001"}), S().Texts());
    Command("QSDEBUG", {"0"});
    S().m_Lines.clear();
    Receive(list);
    // With the logger switched off, the same message that wrote a line before now writes nothing.
    EXPECT_TRUE(S().m_Lines.empty());
}

TEST(TCtQuestSystemLifeTest, ParseDecimalWrapsAndTheFolders)
{
    EXPECT_EQ(0, TCtQuestSystem::ParseDecimal(nullptr));
    EXPECT_EQ(0, TCtQuestSystem::ParseDecimal(""));
    EXPECT_EQ(1001, TCtQuestSystem::ParseDecimal("1001"));
    // Digits beyond 32 bits wrap around: 12345678901 less twice 4294967296 is 3755744309, which
    // reads as -539222987 when taken as an int.
    EXPECT_EQ((int)(uint32_t)12345678901ULL, TCtQuestSystem::ParseDecimal("12345678901"));
    EXPECT_STREQ("./data/script/client/quest/drama/", TCtQuestSystem::QuestDramaFolder());
    EXPECT_STREQ("./data/script/client/quest/eventdrama/", TCtQuestSystem::EventDramaFolder());
}

TEST(TCtQuestSystemLifeTest, TeardownDetachesTheObservers)
{
    std::vector<std::string> log;
    auto pSystem = std::make_unique<TestQuestSystem>();
    RecordingObserver before(nullptr, log, "before");
    pSystem->OnInitialize();
    // The observer was created without a system and receives this one when the system is
    // initialised.
    EXPECT_EQ(pSystem.get(), before.GetQuestSystem());
    EXPECT_EQ(pSystem.get(), pSystem->GetDebuger()->GetQuestSystem());
    pSystem.reset();
    // The observer outlives the system, so teardown must clear its pointer or it would refer to a
    // destroyed object.
    EXPECT_EQ(nullptr, before.GetQuestSystem());
    EXPECT_EQ(0, CCtBookkeeper::GetInstanceCount());
}

TEST(TCtQuestSystemTextTest, PlaceAndItemTextsFromTheCommonData)
{
    TCtCommonData data;
    TCtCommonData* pOld = g_pCommonData;
    // The lookups read their tables through this global, so it points at local data for the test
    // and is set back at the end.
    g_pCommonData = &data;
    std::vector<std::string> vCells(84, "0");
    // One scene row: cell 0 is the region's number, and cells 2 to 5 name its north-east,
    // north-west, south-west and south-east parts.
    vCells[0] = "17";
    vCells[2] = "North East";
    vCells[3] = "North West";
    vCells[4] = "South West";
    vCells[5] = "South East";
    std::unique_ptr<GUtTableListData> pScenes(qmtest::MakeTable(0, {1, 84}, vCells));
    ASSERT_TRUE(data.m_SceneFNTable.LoadTable(pScenes.get()));
    std::vector<qmtest::RowWriter> rows = {qmtest::ValidItem(4000).Set("m_sName", "Iron Key")};
    std::unique_ptr<GUtTableListData> pItems(qmtest::MakeRowTable(0, rows));
    ASSERT_TRUE(data.m_ItemTable.LoadTable(pItems.get()));

    TCtQuestSystem system(nullptr);
    struct Case
    {
        int iRegion;
        float fX, fY;
        const char* pText;
    } aCases[] = {
        {17, 5.0f, 5.0f, "North East"},  {17, -5.0f, 5.0f, "North West"}, {17, -5.0f, -5.0f, "South West"},
        {17, 5.0f, -5.0f, "South East"}, {17, 0.0f, 5.0f, "North East"},  {17, 0.0f, 0.0f, "???"},
        {18, 5.0f, 5.0f, "???"},
    };
    for (const Case& c : aCases)
    {
        GUtString s;
        system.GetPlaceText(c.iRegion, c.fX, c.fY, s);
        EXPECT_STREQ(c.pText, s.c_str()) << c.iRegion << " " << c.fX << "," << c.fY;
    }
    GUtString sItem;
    system.GetItemName(4000, sItem);
    EXPECT_STREQ("Iron Key", sItem.c_str());
    system.GetItemName(4001, sItem);
    // The string still held Iron Key, so an unknown item has to empty it and not leave the old
    // name standing.
    EXPECT_STREQ("", sItem.c_str());
    g_pCommonData = pOld;
}

TEST(TCtQuestSystemMarksTest, TheRegionIsScannedEveryUpdateAndMarksWaitForFifteenSteps)
{
    // Replaces both recomputations with counters, so the test sees only when they are called, not
    // what they work out.
    struct Counting : TestQuestSystem
    {
        void _ScanRegionQuests() override { ++iScans; }
        void _ComputeNpcMarks() override { ++iComputes; }
        int iScans = 0;
        int iComputes = 0;
    } system;
    system.OnFrameUpdate(7);
    system.OnFrameUpdate(7);
    EXPECT_EQ(0, system.iComputes);
    system.OnFrameUpdate(1);
    // The wait counts steps, not updates: 7 + 7 = 14 is not enough, and one more step makes 15.
    // The scan has run on each of the three updates.
    EXPECT_EQ(1, system.iComputes);
    EXPECT_EQ(3, system.iScans);
    // "QSSIGN 0" stops the marks, not the scan.
    GUtString sOut;
    const GUtString arg("0");
    system.OnParseCommand(0, "QSSIGN", 1, &arg, sOut);
    const int iBefore = system.iComputes;
    system.OnFrameUpdate(20);
    // 20 steps would be enough for the marks, so it is the command that holds them back here.
    EXPECT_EQ(iBefore, system.iComputes);
    EXPECT_EQ(4, system.iScans);
}

TEST_F(TCtQuestSystemTest, TheDebugLoggerWritesOneLineAMessage)
{
    S().AddQuest(2000);
    // The logger must be switched on first, or these messages would write no debug lines.
    Command("QSDEBUG", {"1"});
    CQsBkMsgUpdateQuestCounter counter;
    counter.m_iQuestID = 2000;
    counter.m_iCounterID = 3;
    counter.m_iValue = 9;
    CQsBkMsgUpdateQuestRecord progress;
    progress.m_iQuestID = 2000;
    progress.m_iCheck = 2;
    progress.m_iAction = 4;
    CQsBkMsgRemoveQuestClose reopen;
    reopen.m_iQuestID = 2000;
    CQsBkMsgRemoveQuestCounter removeCounters;
    removeCounters.m_iQuestID = 2000;
    CQsMsgUpdateClientTimer timer;
    timer.m_Time.iYear = 126;
    timer.m_Time.iMonth = 11;
    timer.m_Time.iDay = 27;
    timer.m_Time.iHour = 9;
    timer.m_Time.iMinute = 5;
    struct Case
    {
        // The messages are passed as their base type, so the system has to tell them apart by
        // their type id.
        GUtMsg* pMsg;
        const char* pLine;
    } aCases[] = {
        {&counter, "更新[Quest2000]第3計數器9次"},
        {&progress, "更新[Quest2000]進度Check:2, Action:4"},
        {&reopen, "任務開?:Quest2000"},
        {&removeCounters, "移除[Quest2000]所有計數器"},
        {&timer, "更新玩家時間:Sun Dec 27 09:05:00 2026\n"},
    };
    for (const Case& c : aCases)
    {
        S().m_Lines.clear();
        Receive(*c.pMsg);
        // The whole list is compared, so a second line from the logger, or another kind than 3,
        // would fail the case.
        EXPECT_EQ(Lines({{3, Sys(c.pLine)}}), S().m_Lines) << c.pMsg->GetTypeID();
    }
}
