/*
 * Checks the quest list window from entry to screen and back: entries are added by hand, ShowUi
 * draws them on a message board, and the tests read back each line's text, font and group, the
 * group being the quest ID a click selects. Messages enter through the quest system's HandleMsg,
 * which passes their effect on to the list. An entry is enough to draw a line, but the level
 * prefix and the opening of the dialog also need a definition in the quest system.
 */
#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "Platform/PfCodePage.h"
#include "support/QuestUiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quest;

namespace
{
// Expected text with non-ASCII characters must be in the system code page to match the board; if
// the conversion fails, the UTF-8 bytes are returned unchanged.
std::string Sys(const char* pUtf8)
{
    std::string s;
    if (!Pf::ConvertCodePage(s, pUtf8, Pf::CODEPAGE_SYSTEM, Pf::CODEPAGE_UTF8))
        s = pUtf8;
    return s;
}

class TCtUiQuestDialogListTest : public QuestScreenFixture
{
  protected:
    void SetUp() override
    {
        QuestScreenFixture::SetUp();
        m_System.OnInitialize();
        ASSERT_NE(nullptr, List());
    }
    // A quest whose preface asks for the level given (none for 0).
    void Quest(int iQuestID, int iRequiredLevel)
    {
        CCtQuestDefinition& q = m_System.AddQuest(iQuestID);
        q.m_pPrefacePhase = new CCtPrefacePhase(iQuestID);
        if (iRequiredLevel != 0)
        {
            auto* pImpl = new CPlayerLevelCheck;
            pImpl->Init(iQuestID, 0, 0, 0, {iRequiredLevel}, nullptr);
            auto* pCheck = new CCtPlayerLevelCheck;
            pCheck->Init(pImpl, 0, 0, 0);
            q.m_pPrefacePhase->m_vChecks.push_back(pCheck);
        }
    }
    // iLevel feeds the sort order, while the prefix comes from the preface check: entry level 1
    // with required level 42 shows 42.
    void Add(int iQuestID, int iState, int iLevel, const char* pTitle)
    {
        TCtQuestListEntry e;
        e.m_iQuestID = iQuestID;
        e.m_iState = iState;
        e.m_iLevel = iLevel;
        e.m_sTitle = GUtString(pTitle);
        List()->AddEntry(e);
    }
    GUiMessageBoardEx& Board() { return *List()->GetQuestBoard(); }
};
} // namespace

// States rank 2, 1, 0, 3, and within state 1 level 10 precedes 30 although it was added later. The
// group stays with the quest, so the first line drawn has group 3.
TEST_F(TCtUiQuestDialogListTest, LinesSortByStateRankThenLevelWithTheStateAsFont)
{
    Add(1, 0, 1, "offered");
    Add(2, 1, 30, "running30");
    Add(3, 2, 1, "complete");
    Add(4, 3, 1, "failed");
    Add(5, 1, 10, "running10");
    List()->ShowUi();
    EXPECT_EQ((std::vector<BoardLine>{{"complete", 2, 3},
                                      {"running10", 1, 5},
                                      {"running30", 1, 2},
                                      {"offered", 0, 1},
                                      {"failed", 3, 4}}),
              BoardLines(Board()));
    EXPECT_TRUE(List()->IsVisible());
    EXPECT_TRUE(List()->OnKeyDown(27));
    EXPECT_FALSE(List()->IsVisible());
}

TEST_F(TCtUiQuestDialogListTest, TheRequiredLevelPrefixesAKnownQuest)
{
    struct Case
    {
        int iLevel;
        const char* pPrefix;
    };
    // Required levels 0, 255 and -3 all read as 1, while 42 stands. For 0 no check is added at
    // all, so that row covers a preface without a level condition.
    const Case cases[] = {{0, "[1段] "}, {255, "[1段] "}, {-3, "[1段] "}, {42, "[42段] "}};
    int iQuest = 1001;
    for (const Case& c : cases)
    {
        Quest(iQuest, c.iLevel);
        List()->ClearEntries();
        Add(iQuest, 0, 1, "T");
        List()->ShowUi();
        EXPECT_EQ(Sys(c.pPrefix) + "T", BoardTexts(Board()).at(0)) << c.iLevel;
        ++iQuest;
    }
    // Unknown to the quest system: no prefix.
    List()->ClearEntries();
    Add(9999, 0, 1, "T");
    List()->ShowUi();
    EXPECT_EQ("T", BoardTexts(Board()).at(0));
}

TEST_F(TCtUiQuestDialogListTest, AnAbandonSuccessRemovesTheListedLineAtOnce)
{
    Add(1, 1, 1, "one");
    Add(2, 1, 2, "two");
    List()->ShowUi();
    CQsMsgAbandonQuestResponse m;
    m.m_iQuestID = 1;
    // Result 3 leaves both lines, result 0 drops quest 1. No ShowUi follows, so handling the
    // message has to redraw the board.
    m.m_iResult = 3;
    m_System.HandleMsg(&m, nullptr);
    EXPECT_EQ(2u, BoardLines(Board()).size());
    m.m_iResult = 0;
    m_System.HandleMsg(&m, nullptr);
    EXPECT_EQ((std::vector<std::string>{"two"}), BoardTexts(Board()));
    EXPECT_TRUE(List()->IsVisible());
    m.m_iQuestID = 77;
    m_System.HandleMsg(&m, nullptr);
    EXPECT_EQ((std::vector<std::string>{"two"}), BoardTexts(Board()));
}

TEST_F(TCtUiQuestDialogListTest, SelectingALineOpensTheQuestDialogAndClosesTheList)
{
    Quest(1001, 0);
    Add(1001, 0, 1, "Quest1001");
    Add(1002, 0, 1, "Unknown");
    List()->ShowUi();
    // No definition: the list stays open.
    ASSERT_TRUE(ClickGroup(*List(), Board(), 1002));
    EXPECT_TRUE(List()->IsVisible());
    EXPECT_FALSE(Dialog()->IsVisible());
    ASSERT_TRUE(ClickGroup(*List(), Board(), 1001));
    EXPECT_FALSE(List()->IsVisible());
    EXPECT_TRUE(Dialog()->IsVisible());
    EXPECT_EQ(1001, Dialog()->GetContent().m_iQuestID);
}

TEST_F(TCtUiQuestDialogListTest, AStageChangeOfAListedQuestRebuildsTheListFromTheQuestSystem)
{
    CCtQuestDefinition& q = m_System.AddQuest(1001, 300015, 300015);
    q.m_iProviderType = q.m_iTakerType = 1;
    ASSERT_TRUE(m_System.OpenNpcQuestList(15, 44, true));
    EXPECT_TRUE(List()->GetEntries().empty());
    // This entry has state 0, so a single entry with state 1 afterwards shows that the list was
    // refilled from the quest record. NPC 44 and the talk flag must survive the refill.
    Add(1001, 0, 1, "offered");
    CQsBkMsgUpdateQuestRecord m;
    m.m_iQuestID = 1001;
    m.m_iCheck = 1;
    m_System.HandleMsg(&m, nullptr);
    ASSERT_EQ(1u, List()->GetEntries().size());
    EXPECT_EQ(1, List()->GetEntries()[0].m_iState);
    EXPECT_EQ(44, List()->GetTalkNPC());
    EXPECT_TRUE(List()->CanTalk());
}
