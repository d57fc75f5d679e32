// The PK region chooser and ranking as the PK system fills them: the line format, which results add a
// line, choosing a line with the mouse, the enter request, and the ranking's hundred rows.
#include "Brookfen/Ui/Character/TCtUiEnterPKScene.h"
#include "Brookfen/Ui/Character/TCtUiPKRanking.h"

#include "Brookfen/Client/TCtMain.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "support/CharacterScreenFixtures.h"
#include "support/PKFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Feeds result messages to the stage's PK system and reads the two windows it fills. Region sends
// one area's player count, which may open the chooser and add a line; Lines reads the list back as
// text. ClickLine chooses a line as the mouse would, and what Confirm then sends is found in the
// factory's list of sent messages. The ranking is filled by its own message in the last test.
class PKScreensTest : public qmtest::CharacterScreenTest
{
  protected:
    void SetUp() override
    {
        CharacterScreenTest::SetUp();
        // Region 5: the arena (fight rule 0), two human areas and a robot area.
        ASSERT_TRUE(qmtest::LoadPKScenes(
            m_pStage->Data(), {{5, {"Arena", "North", "South", "East"}, {0, 0, 0, 1}, {0, 1, 1, 2}}}));
        m_pChooser = Screen<TCtUiEnterPKScene>(TCtUiEnterPKScene::kScreenID);
        m_pRanking = Screen<TCtUiPKRanking>(TCtUiPKRanking::kScreenID);
        ASSERT_NE(nullptr, m_pChooser);
        ASSERT_NE(nullptr, m_pRanking);
    }
    // Goes through the message handler instead of calling AddRegion, so that the opening of the
    // window and the start of a new list are covered too.
    void Region(int iRegion, int iArea, int iPlayers)
    {
        TPkMsgRegionConcurrentResultMsg m;
        m.m_iRegionID = iRegion;
        m.m_iArea = iArea;
        m.m_iPlayers = iPlayers;
        m_pStage->Stage().GetPKSystem()->HandleMsg(&m, nullptr);
    }
    std::vector<std::string> Lines() { return qmtest::BoardLines(*m_pChooser->GetRegionBoard()); }
    // A click on line i of the chooser's list: the line's view takes the button's release, then the
    // window hears the click.
    void ClickLine(int i)
    {
        GUiMessageBoardEx* pBoard = m_pChooser->GetRegionBoard();
        pBoard->OnTick(1);
        // The views are searched by group id, not by index: line i of the list carries group i,
        // however many views its text takes. A null view ends the search.
        for (int k = 0; GUiTextEx* pLine = pBoard->LineView(k); ++k)
            if (pLine->GetGroupID() == i)
            {
                pLine->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
                Click(*m_pChooser, pLine);
                return;
            }
        // Reached when no view carries the id. The failure is not fatal, so the test goes on to
        // its own checks.
        ADD_FAILURE() << "no line " << i;
    }
    // Fills up with blanks on the right to n characters. The max keeps resize from cutting a text
    // that is already longer.
    static std::string Padded(std::string s, size_t n)
    {
        s.resize(std::max(s.size(), n), ' ');
        return s;
    }

    TCtUiEnterPKScene* m_pChooser = nullptr;
    TCtUiPKRanking* m_pRanking = nullptr;
};
} // namespace

TEST_F(PKScreensTest, TheFirstResultOnAHiddenChooserShowsOneLineOfTheArea)
{
    EXPECT_FALSE(m_pChooser->IsVisible());
    EXPECT_EQ(300, m_pChooser->LX());
    EXPECT_EQ(276, m_pChooser->Width());
    EXPECT_EQ("UiEnterPKScene", std::string(m_pChooser->UiName().c_str()));
    EXPECT_FALSE(m_pChooser->CanBeCloseByESC());
    // This line sits in the hidden chooser with 3 players; the result below must drop it, leaving
    // the one line with 12.
    m_pChooser->AddRegion(5, 1, 3); // left from an earlier showing
    Region(5, 1, 12);
    EXPECT_TRUE(m_pChooser->IsVisible());
    const std::string sHuman = GameString(723, "Human fight").c_str();
    // A line is the running number, the name with its kind in brackets filled to 24 characters,
    // and the players out of 100 filled to 8.
    EXPECT_EQ(std::vector<std::string>{"  1    " + Padded("North (" + sHuman + ")", 24) + "12/100  "},
              Lines());
    // The chooser is visible now, so results add to the list. Numbers follow arrival, not area:
    // area 0 comes second and gets number 2.
    Region(5, 0, 7);
    Region(5, 3, 100);
    ASSERT_EQ(3u, Lines().size());
    EXPECT_EQ("  2    Arena ()                7/100   ", Lines()[1]);
    EXPECT_EQ("  3    " + Padded(std::string("East (") + SystemText("神甲兵用").c_str() + ")", 24) +
                  "100/100 ",
              Lines()[2]);
}

TEST_F(PKScreensTest, AnAreaOutsideTheRowsFourAddsNothingAndOpensNothing)
{
    // A scene row has areas 0 to 3, so 4 is the first one past the end and -1 the last one before
    // the start.
    for (int iArea : {4, -1, 1000})
    {
        SCOPED_TRACE(iArea);
        Region(5, iArea, 3);
        EXPECT_FALSE(m_pChooser->IsVisible());
        EXPECT_EQ(0, m_pChooser->GetRegionCount());
    }
    // Called directly, AddRegion has to refuse by itself, both the fifth area and a region without
    // a row.
    m_pChooser->AddRegion(5, 4, 3);
    m_pChooser->AddRegion(6, 0, 3); // no scene row
    EXPECT_EQ(0, m_pChooser->GetRegionCount());
}

TEST_F(PKScreensTest, ALongSceneNameWidensTheLineInsteadOfOverrunningIt)
{
    const std::string sLong(200, 'n');
    ASSERT_TRUE(qmtest::LoadPKScenes(m_pStage->Data(),
                                     {{8, {sLong.c_str(), "", "", ""}, {0, 0, 0, 0}, {0, 0, 0, 0}}}));
    Region(8, 0, 1);
    ASSERT_EQ(1, m_pChooser->GetRegionCount());
    // The board breaks the long text over several lines, so they are joined before the search.
    // With the name past 24 characters there is no filling, and the count follows the bracket
    // directly.
    std::string sAll;
    for (const std::string& s : Lines())
        sAll += s;
    EXPECT_NE(std::string::npos, sAll.find(sLong + " ()1/100"));
}

TEST_F(PKScreensTest, ChoosingALineMarksItAndConfirmSendsItsRegionAndArea)
{
    // The request at the end carries the own player's id, so a player with a known id has to exist
    // first.
    AddMe(4242, {5, 5, 5, 5, 5, 5}, 0);
    Region(5, 0, 1);
    Region(5, 1, 2);
    Region(5, 2, 3);
    GUiMessageBoardEx* pBoard = m_pChooser->GetRegionBoard();
    ClickLine(0);
    EXPECT_EQ(0, m_pChooser->GetSelectedLine());
    EXPECT_EQ(1, pBoard->GetGroupFontID(0));
    ClickLine(2);
    EXPECT_EQ(2, m_pChooser->GetSelectedLine());
    EXPECT_EQ(0, pBoard->GetGroupFontID(0));
    EXPECT_EQ(1, pBoard->GetGroupFontID(2));

    EXPECT_EQ(1, Click(*m_pChooser, m_pChooser->GetConfirm()));
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(BitPacker().PutTypeID(13326).Put(4242, 32).Put(5, 32).Put(2, 32).LinkPayload(),
              m_Factory.m_Sent[0]);
    EXPECT_FALSE(m_pChooser->IsVisible());
    // Confirm hides the window but keeps its three lines; emptying waits for the next result,
    // which leaves 1 below and not 4.
    EXPECT_EQ(3, m_pChooser->GetRegionCount());
    // Hidden, the next result starts a new list.
    Region(5, 3, 9);
    EXPECT_EQ(1, m_pChooser->GetRegionCount());
}

TEST_F(PKScreensTest, ConfirmWithoutALineDoesNothingAndCancelHidesWithoutEmptying)
{
    Region(5, 0, 1);
    // The click counts as handled and returns 1 even though no line is chosen and nothing is sent.
    EXPECT_EQ(1, Click(*m_pChooser, m_pChooser->GetConfirm()));
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_TRUE(m_pChooser->IsVisible());
    EXPECT_EQ(1, Click(*m_pChooser, m_pChooser->GetCancel()));
    EXPECT_FALSE(m_pChooser->IsVisible());
    EXPECT_EQ(1, m_pChooser->GetRegionCount());
}

TEST_F(PKScreensTest, ARankingShowsAtMostAHundredRowsAndAnEmptyOneStillOpens)
{
    EXPECT_EQ("UiPKRanking", std::string(m_pRanking->UiName().c_str()));
    struct Case
    {
        int iCount;
        int iRows;
    } cases[] = {{150, 100}, {0, 0}, {2, 2}};
    // The large count runs first, so the later ones must also clear old rows: 100, then 0, then 2.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iCount);
        // Closed before each message, so that being visible afterwards means this message opened
        // it, even with no rows.
        m_pRanking->CloseUi();
        TPkMsgRankingResultMsg m;
        m.m_iCount = c.iCount;
        // The rows are filled in for all three counts; those past the count, such as row 2 with a
        // count of 2, must not show.
        m.m_Rows[0].sName = "Ann";
        m.m_Rows[2].sName = std::string(40, 'x').c_str();
        m.m_Rows[1].sName = "Bob";
        m.m_Rows[1].iFame = 900;
        m_pStage->Stage().GetPKSystem()->HandleMsg(&m, nullptr);
        EXPECT_TRUE(m_pRanking->IsVisible());
        EXPECT_EQ(c.iRows, m_pRanking->GetRankCount());
        // A 40-byte name wraps in its column; the fame column keeps one line per row.
        EXPECT_EQ(c.iRows, m_pRanking->GetColumn(2)->CurMessageSize());
    }
    // The window still holds the last case, two rows. Index 1 is therefore Bob with rank 2.
    EXPECT_EQ(" 2   Bob               ", qmtest::BoardLines(*m_pRanking->GetColumn(0))[1]);
    EXPECT_EQ("900     ", qmtest::BoardLines(*m_pRanking->GetColumn(2))[1]);
    EXPECT_EQ(1, Click(*m_pRanking, m_pRanking->GetClose()));
    EXPECT_FALSE(m_pRanking->IsVisible());
    // Closing hides the ranking but keeps its rows.
    EXPECT_EQ(2, m_pRanking->GetRankCount());
}
