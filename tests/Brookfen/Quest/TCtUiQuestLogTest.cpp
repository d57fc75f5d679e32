/*
 * Drives the quest log screen with server messages and clicks, then compares what its list, detail
 * board and captions show. Quest data arrives through HandleMsg or is written straight into a log
 * entry; a rebuild turns the entries into board lines with group numbers, and a click on a group
 * selects the quest for the detail board. Entries written directly need a later ShowUi or another
 * rebuild before they are listed. The count-down test also has to step the system after each
 * advance of the fake clock.
 */
#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/FakeClock.h"
#include "support/QuestUiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quest;

namespace
{
class TCtUiQuestLogTest : public QuestScreenFixture
{
  protected:
    void SetUp() override
    {
        QuestScreenFixture::SetUp();
        m_System.OnInitialize();
        // The helpers dereference Log() unchecked; a fatal failure here makes gtest skip the test
        // body instead of crashing in it.
        ASSERT_NE(nullptr, Log());
    }
    // Plays the server's answer to an accept request: result 0 adds the quest, while the 4 used
    // below adds nothing.
    void Accept(int iQuestID, int iResult = 0)
    {
        CQsMsgAcceptQuestResponse m;
        m.m_iQuestID = iQuestID;
        m.m_iResult = iResult;
        m_System.HandleMsg(&m, nullptr);
    }
    // Writes the title and lines directly into the entry the log has created, so the caller must
    // cause a rebuild to see them. Lines get the keys 0 to iLines - 1.
    TCtQuestLogEntry& Entry(int iQuestID, const char* pTitle, int iLines)
    {
        TCtQuestLogEntry* p = Log()->AddQuestEntry(iQuestID);
        p->m_sTitle = GUtString(pTitle);
        for (int i = 0; i < iLines; ++i)
            p->m_mapLines[i].m_sText = GUtString(("line" + std::to_string(i)).c_str());
        return *p;
    }
    GUiMessageBoardEx& List() { return *Log()->GetQuestList(); }
    GUiMessageBoardEx& Detail() { return *Log()->GetDetailBoard(); }
};
} // namespace

TEST_F(TCtUiQuestLogTest, AnAcceptResponseAloneAddsAnEntryListedFromTheNextRebuild)
{
    Log()->ShowUi();
    Accept(1001, 4);
    EXPECT_EQ(nullptr, Log()->FindQuestEntry(1001));
    Accept(1001);
    ASSERT_NE(nullptr, Log()->FindQuestEntry(1001));
    // Adding an entry does not mark the log dirty, so the list stays empty although the entry can
    // already be found.
    EXPECT_FALSE(Log()->IsDirty());
    EXPECT_TRUE(BoardLines(List()).empty());
    Log()->UpdateQuestCount();
    EXPECT_STREQ("QuestCount:1/20", Log()->GetCountText()->Text().c_str());
    // A removal sets the rebuild off: the empty entry is listed with an empty title.
    Entry(1002, "B", 0);
    ASSERT_TRUE(Log()->RemoveQuestEntry(1002));
    EXPECT_EQ((std::vector<BoardLine>{{"", 0, 0}}), BoardLines(List()));
}

TEST_F(TCtUiQuestLogTest, EntriesTakeOneGroupForTheTitleAndOneForEachLine)
{
    Entry(1, "A", 0);
    Entry(2, "B", 2);
    Entry(3, "C", 1);
    Log()->GetEntries().at(2)->m_mapLines[1].m_bDone = true;
    Log()->ShowUi();
    EXPECT_EQ((std::vector<BoardLine>{{"A", 0, 0},
                                      {"B", 0, 1},
                                      {"  line0", 1, 2},
                                      {"  line1", 2, 3},
                                      {"C", 0, 4},
                                      {"  line0", 1, 5}}),
              BoardLines(List()));
    EXPECT_STREQ("QuestCount:3/20", Log()->GetCountText()->Text().c_str());
    ASSERT_TRUE(ClickGroup(*Log(), List(), 4));
    EXPECT_EQ(3, Log()->GetShownQuest());
    EXPECT_EQ("C", BoardTexts(Detail()).at(0));
    // Group 3 is B's second line: clicking a line selects the quest it belongs to, just as
    // clicking the title does.
    ASSERT_TRUE(ClickGroup(*Log(), List(), 3));
    EXPECT_EQ(2, Log()->GetShownQuest());
    // Another line of the shown quest changes nothing.
    Detail().AddMessage(GUtString("marker"), 1, 99);
    ASSERT_TRUE(ClickGroup(*Log(), List(), 2));
    // Building the detail again would lose the marker, so finding it last proves that group 2,
    // also part of quest 2, left the board alone.
    EXPECT_EQ("marker", BoardTexts(Detail()).back());
}

TEST_F(TCtUiQuestLogTest, RemovingTheShownQuestEmptiesTheDetail)
{
    TCtQuestLogEntry& e = Entry(1, "A", 1);
    e.m_sProvider = GUtString("here");
    e.m_sReceiver = GUtString("there");
    e.m_vRewards.push_back({GUtString("Gold"), 0});
    Log()->ShowUi();
    ASSERT_TRUE(ClickGroup(*Log(), List(), 0));
    EXPECT_STREQ("here", Log()->GetProvider()->Caption().c_str());
    EXPECT_EQ((std::vector<std::string>{"A", "", "", "Target", "", "", "Reward", "Gold"}), BoardTexts(Detail()));
    CQsMsgAbandonQuestResponse m;
    m.m_iQuestID = 1;
    m.m_iResult = 0;
    m_System.HandleMsg(&m, nullptr);
    EXPECT_EQ(0, Log()->GetShownQuest());
    EXPECT_TRUE(BoardLines(Detail()).empty());
    EXPECT_STREQ("", Log()->GetProvider()->Caption().c_str());
    EXPECT_STREQ("", Log()->GetReceiver()->Caption().c_str());
    EXPECT_TRUE(BoardLines(List()).empty());
}

// The text of closed pages is joined without a separator and attributes of the opening tag are
// dropped. An unclosed page yields nothing, while text without a Page tag comes back unchanged,
// even with a number in angle brackets.
TEST(TCtUiQuestLogPagesTest, PageMarkupBecomesOnePlainText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Page>A</Page><Page>B</Page>", "AB"},
        {"<Page Image=4>First</Page><Page>Second</Page>", "FirstSecond"},
        {"<Page>A", ""},
        {"<Page>A</Page>", "A"},
        {"take <5> ears", "take <5> ears"},
        {"no markup", "no markup"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, TCtUiQuestLog::MakePageText(GUtString(c.first)).c_str()) << c.first;
}

TEST_F(TCtUiQuestLogTest, ACountDownLineChangesEverySecondInTheLogAndTheDialogWithoutARebuild)
{
    // The start is given as calendar time; a fixed zone keeps the seconds left independent of the
    // machine's own zone.
    TimeZoneGuard zone("UTC0");
    const int kQuest = 1001;
    CCtQuestDefinition& q = m_System.AddQuest(kQuest);
    q.m_bHasCountDown = true;
    q.m_pNormalPhase = new CCtNormalPhase(kQuest);
    auto* pImpl = new CCountDownCheck;
    pImpl->Init(kQuest, 1, 0, 0, {0, 1, 0, 0}, nullptr); // one hour
    auto* pCheck = new CCtCountDownCheck;
    pCheck->Init(pImpl, 0, 9, 0);
    q.m_pNormalPhase->m_vChecks.push_back(pCheck);
    m_System.m_Patterns[9] = "Left: <COUNTDOWN>";
    SQuestTime start;
    start.iYear = 126;
    start.iMonth = 5;
    start.iDay = 1;
    start.iHour = 10;
    CQsMsgUpdateClientTimer timer;
    timer.m_Time = start;
    m_System.HandleMsg(&timer, nullptr);
    // The timer message sets the time to 10 o'clock and the record below starts at that same
    // moment, so one second on the clock leaves 59 Min 59 Sec of the hour.
    m_Clock.Advance(1.0);
    m_System.OnFrameUpdate(1);
    CQsBkMsgSetQuestRecord records;
    SQsRecordEntry r;
    r.m_iQuestID = kQuest;
    r.m_iCheck = 1;
    r.m_Time = SQsMsgTime::FromQuestTime(start);
    records.m_vRecords.push_back(r);
    m_System.HandleMsg(&records, nullptr);
    ASSERT_NE(nullptr, Log()->FindQuestEntry(kQuest));
    Log()->ShowUi();
    ASSERT_TRUE(m_System.FillQuestScreen(kQuest, 81));
    Dialog()->ShowUi();
    EXPECT_EQ("  Left: 59 Min 59 Sec", GroupLine(List(), 1).sText);
    GUiMessageBoardEx& dialogBoard = *Dialog()->GetContentBoard();
    EXPECT_EQ("  Left: 59 Min 59 Sec", GroupLine(dialogBoard, 4).sText);
    GUiMessageListDataEx* pListTitle = List().GetFirstMessageListData();
    GUiMessageListDataEx* pDialogTitle = dialogBoard.GetFirstMessageListData();
    for (const char* pText : {"  Left: 59 Min 58 Sec", "  Left: 59 Min 57 Sec"})
    {
        m_Clock.Advance(1.0);
        m_System.OnFrameUpdate(1);
        EXPECT_EQ(pText, GroupLine(List(), 1).sText);
        EXPECT_EQ(pText, GroupLine(dialogBoard, 4).sText);
        // Rewritten in place: the titles are the same messages.
        EXPECT_EQ(pListTitle, List().GetFirstMessageListData());
        EXPECT_EQ(pDialogTitle, dialogBoard.GetFirstMessageListData());
    }
}

TEST_F(TCtUiQuestLogTest, TheAbandonButtonAbandonsTheShownQuest)
{
    CQsBkMsgUpdateQuestRecord rec;
    rec.m_iQuestID = 7;
    rec.m_iCheck = 1;
    m_System.HandleMsg(&rec, nullptr);
    Entry(7, "Seven", 0);
    Log()->ShowUi();
    ASSERT_TRUE(ClickGroup(*Log(), List(), 0));
    // Drops whatever the setup sent, so that the count of 1 covers the button alone.
    m_System.m_Sent.clear();
    Log()->OnLClick(Log()->GetAbandonButton());
    EXPECT_EQ(1u, m_System.m_Sent.size());
    EXPECT_EQ(1u, m_System.GetPendingAbandons().count(7));
}
