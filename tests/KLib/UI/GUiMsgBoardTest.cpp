/*
 * Tests GUiMessageBoard, which cuts messages into lines that fit its width, keeps them up to a
 * maximum and shows part of them through a fixed set of line views. A board starts with one empty
 * line, so until lines are dropped the list is one longer than the lines added. With a scroll bar,
 * the top line follows the value of the bar at OnTick; without one, paging moves it. The last
 * tests cover the sprite a line can carry and how long a line record lives.
 */
#include "KLib/UI/GUiMsgBoard.h"

#include "KLib/UI/GUiSlider.h"
#include "engine/objects/iL2DSprite.h"
#include "support/LogCapture.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Under the fixed-width rule a single-byte character of a 16-high font is 9 pixels wide with the
// spacing, so a 90-pixel board holds 10 of them.
namespace
{
class GUiMsgBoardTest : public UiFixture
{
  protected:
    // Includes the opening empty line until it is dropped, so line n holds message mn in the tests
    // that count from m1.
    static std::vector<std::string> Lines(GUiMessageBoard& board)
    {
        std::vector<std::string> v;
        for (GUtString* p = board.GetFirstMessageString(); p; p = board.GetNextMessageString())
            v.emplace_back(p->c_str());
        return v;
    }
    static std::vector<std::string> Shown(GUiMessageBoard& board)
    {
        std::vector<std::string> v;
        for (int i = 0; i < board.VisibleLines(); ++i)
            v.emplace_back(board.LineView(i)->Text().c_str());
        return v;
    }
};
} // namespace

TEST_F(GUiMsgBoardTest, LineViewsFollowTheHeightAndItsRemainder)
{
    struct Case
    {
        // At 14 a line, a remainder of 10 earns one more view and 9 does not: 80 gives 5 + 1, a
        // board 10 high has one view, and one 9 high has none.
        int iHeight, iViews;
    } const aCases[] = {{70, 5}, {76, 5}, {80, 6}, {10, 1}, {9, 0}};
    for (const Case& c : aCases)
    {
        GUiMessageBoard board(0, 0, 90, c.iHeight, 14, FALSE);
        EXPECT_EQ(board.VisibleLines(), c.iViews) << c.iHeight;
        EXPECT_EQ(board.CurMessageSize(), 1) << "every board starts with one empty line";
        if (c.iViews > 1)
        {
            EXPECT_EQ(board.LineView(1)->LY(), 14);
        }
    }
    // Newest on top: view 0 is the bottom slot.
    GUiMessageBoard upside(0, 0, 90, 70, 14, TRUE);
    EXPECT_EQ(upside.LineView(0)->LY(), 56);
    EXPECT_EQ(upside.LineView(4)->LY(), 0);
    // A line height no script should pass still divides.
    LogCapture log;
    // The height of 0 is taken as 1, so 3 / 1 gives 3 views. The log capture has to exist before
    // the board, because the constructor writes the message.
    GUiMessageBoard flat(0, 0, 90, 3, 0, FALSE);
    EXPECT_EQ(flat.VisibleLines(), 3);
    EXPECT_TRUE(log.Saw("line height 0 is below 1"));
}

TEST_F(GUiMsgBoardTest, AMessageThreeWidthsWideBecomesThreeLinesAndMovesTheLockedScrollBar)
{
    GUiMessageBoard board(0, 0, 90, 70, 14, FALSE);
    ASSERT_TRUE(board.Create());
    board.ScrollBar(90, 0, 12, 70, TRUE);
    ASSERT_NE(board.ScrollBar(), nullptr);
    EXPECT_EQ(board.ScrollBar()->MaxValue(), 1);
    EXPECT_EQ(board.ScrollBar()->CurValue(), 1);
    board.AddFont(GUiFont("", 16, 16));
    board.AddFont(GUiFont("", 16, 16));
    board.AddFont(GUiFont("", 16, 16));
    GUtString s((std::string(10, 'a') + std::string(10, 'b') + std::string(10, 'c')).c_str());
    // AddMessage changes the text it is given: the string ends up holding the last line cut from
    // it. A caller that needs the whole text afterwards has to keep a copy.
    board.AddMessage(s, 2);
    EXPECT_STREQ(s.c_str(), "cccccccccc") << "the text keeps the last line";
    EXPECT_EQ(Lines(board), (std::vector<std::string>{"", "aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc"}));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(board.GetMessageListData(i)->m_iFontID, 2);
    // The maximum of the bar is the number of lines, here 1 + 3 = 4, and a locked board moves the
    // bar to it.
    EXPECT_EQ(board.ScrollBar()->MaxValue(), 4);
    EXPECT_EQ(board.ScrollBar()->CurValue(), 4);
    // Lines enter at the bottom while the board fills.
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"", "", "aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc"}));

    // Without the lock the position stays.
    board.LockBoardAtEnd(FALSE);
    GUtString t("x");
    board.AddMessage(t);
    EXPECT_EQ(board.ScrollBar()->MaxValue(), 5);
    EXPECT_EQ(board.ScrollBar()->CurValue(), 4);
}

TEST_F(GUiMsgBoardTest, TheBoardFollowsItsScrollBarByRotatingItsViews)
{
    GUiMessageBoard board(0, 0, 90, 70, 14, FALSE);
    ASSERT_TRUE(board.Create());
    board.ScrollBar(90, 0, 12, 70, TRUE);
    for (int i = 1; i <= 10; ++i)
    {
        GUtString s(("m" + std::to_string(i)).c_str());
        board.AddMessage(s);
    }
    EXPECT_TRUE(board.IsScrollActive());
    EXPECT_EQ(board.ScrollBar()->CurValue(), 11);
    board.OnTick(1);
    // The bar value is the line just past the last one shown, so the top is the value less five
    // views: 11 - 5 = 6. In the steps below, value 8 gives top 3 and value 5 gives top 0.
    EXPECT_EQ(board.TopLine(), 6);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"m6", "m7", "m8", "m9", "m10"}));

    struct Step
    {
        int iValue;
        std::vector<std::string> shown;
    } const aSteps[] = {
        {8, {"m3", "m4", "m5", "m6", "m7"}},  // three older: rotated down
        {10, {"m5", "m6", "m7", "m8", "m9"}}, // two newer: rotated up
        {5, {"", "m1", "m2", "m3", "m4"}},    // a whole page: filled again
        {11, {"m6", "m7", "m8", "m9", "m10"}},
    };
    for (const Step& step : aSteps)
    {
        board.ScrollBar()->CurValue(step.iValue);
        board.OnTick(1);
        EXPECT_EQ(Shown(board), step.shown) << step.iValue;
        // After a rotation the view at index i must also be the one standing at 14 * i, or the
        // order on the screen would be wrong.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(board.LineView(i)->LY(), 14 * i) << step.iValue;
    }
}

TEST_F(GUiMsgBoardTest, TheLineThatPassesTheMaximumDropsTheOldest)
{
    GUiMessageBoard board(0, 0, 90, 70, 14, FALSE);
    board.ScrollBar(90, 0, 12, 70, TRUE);
    for (int i = 1; i <= 99; ++i)
    {
        GUtString s(("m" + std::to_string(i)).c_str());
        board.AddMessage(s);
    }
    EXPECT_EQ(board.CurMessageSize(), 100);
    EXPECT_EQ(board.DroppedCount(), 0);
    // The 99 messages and the empty line make 100. One more drops the empty line, so m1 becomes
    // index 0, and the minimum of the bar moves up with the drop count to 1.
    GUtString s("m100");
    board.AddMessage(s);
    EXPECT_EQ(board.CurMessageSize(), 100);
    EXPECT_EQ(board.DroppedCount(), 1);
    EXPECT_EQ(board.ScrollBar()->MinValue(), 1);
    EXPECT_STREQ(board.GetMessageString(0)->c_str(), "m1");
    EXPECT_STREQ(board.GetMessageString(99)->c_str(), "m100");
    EXPECT_EQ(board.GetMessageString(100), nullptr);
    EXPECT_EQ(board.GetMessageString(-1), nullptr);
}

TEST_F(GUiMsgBoardTest, PagingWaitsUntilTheBoardHasBeenFull)
{
    GUiMessageBoard board(0, 0, 90, 70, 14, FALSE);
    ASSERT_TRUE(board.Create());
    for (int i = 1; i <= 3; ++i)
    {
        GUtString s(("m" + std::to_string(i)).c_str());
        board.AddMessage(s);
    }
    const int iTop = board.TopLine();
    const std::vector<std::string> before = Shown(board);
    // Four lines in five views leave the top at -1. Until the views have been full, both calls
    // must leave the position and the texts as they are.
    board.PrePage();
    board.NextPage();
    EXPECT_EQ(board.TopLine(), iTop);
    EXPECT_EQ(Shown(board), before);

    for (int i = 4; i <= 12; ++i)
    {
        GUtString s(("m" + std::to_string(i)).c_str());
        board.AddMessage(s);
    }
    // Without a scroll bar the board stopped where it became full.
    const int iFull = board.TopLine();
    board.NextPage();
    // There are 13 lines, so 13 - 5 = 8 is the last top that still fills all views. Two pages back
    // from there would give -2, and the top stops at 0.
    EXPECT_EQ(board.TopLine(), std::min(iFull + 5, 13 - 5));
    board.PrePage();
    board.PrePage();
    EXPECT_EQ(board.TopLine(), 0);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"", "m1", "m2", "m3", "m4"}));
}

TEST_F(GUiMsgBoardTest, AFontIdWithoutAFontMeasuresWithTheBoardsOwnFont)
{
    const GUiFont small("", 8, 8); // 5 pixels a character
    struct Case
    {
        int iFontID;
        int iLines;
        // In 50 pixels the small font fits 10 characters and the 16-high one fits 5, at 9 pixels
        // each. Twenty characters make 2 lines when the id has no font and 4 with font 0, and the
        // view must show the font that was measured.
        int iShownHeight;
    } const aCases[] = {{7, 2, 8}, {-1, 2, 8}, {0, 4, 16}};
    for (const Case& c : aCases)
    {
        GUiMessageBoard board(0, 0, 50, 70, 14, FALSE, nullptr, &small);
        ASSERT_TRUE(board.Create());
        board.AddFont(GUiFont("", 16, 16));
        GUtString s(std::string(20, 'a').c_str());
        board.AddMessage(s, c.iFontID);
        EXPECT_EQ(board.CurMessageSize(), 1 + c.iLines) << c.iFontID;
        EXPECT_EQ(board.LineView(4)->Font().H(), c.iShownHeight) << c.iFontID;
    }
}

TEST_F(GUiMsgBoardTest, AGlyphWiderThanTheBoardIsStoredOneCharacterALine)
{
    struct Case
    {
        // At width 10 the letter a takes 9 pixels, so the two-byte character behind it goes whole
        // to the next line. At widths 5 and 0 nothing fits, and each line takes one character
        // anyway.
        const char* pText;
        int iWidth;
        std::vector<std::string> lines;
    } const aCases[] = {
        {"abc", 5, {"a", "b", "c"}},
        {"\xD6\xD0\xD6\xD0", 10, {"\xD6\xD0", "\xD6\xD0"}},
        {"a\xD6\xD0", 10, {"a", "\xD6\xD0"}},
        {"ab", 0, {"a", "b"}},
    };
    for (const Case& c : aCases)
    {
        GUiMessageBoard board(0, 0, c.iWidth, 70, 14, FALSE);
        GUtString s(c.pText);
        board.AddMessage(s);
        std::vector<std::string> expected{""};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(Lines(board), expected) << c.iWidth;
    }
}

TEST_F(GUiMsgBoardTest, InsertingWithoutAFontIdAppendsAndCleaningLeavesOneEmptyLine)
{
    GUiMessageBoard board(0, 0, 90, 70, 14, FALSE);
    GUtString a("a"), b("b"), c("c");
    board.AddMessage(a);
    board.InsertMessage(0, b, -1);
    // Without a font id the position 0 is ignored and the line goes to the end, while the call
    // above with -1 puts its line first.
    board.InsertMessage(0, c);
    EXPECT_EQ(Lines(board), (std::vector<std::string>{"b", "", "a", "c"}));
    board.CleanMessage();
    EXPECT_EQ(Lines(board), (std::vector<std::string>{""}));
}

TEST_F(GUiMsgBoardTest, ALineThatCarriesASpriteLeavesItsViewAloneAndTakesTheSpriteWithIt)
{
    GUiMessageBoard board(0, 0, 90, 70, 14, FALSE);
    ASSERT_TRUE(board.Create());
    board.ScrollBar(90, 0, 12, 70, TRUE);
    const SPRITEid uSprite = GUiSystem::CreateSprite(0, 0);
    ASSERT_NE(uSprite, 0u);
    ASSERT_NE(KxFindSprite(uSprite), nullptr);
    for (int i = 1; i <= 10; ++i)
    {
        GUtString s(("m" + std::to_string(i)).c_str());
        board.AddMessage(s);
    }
    board.OnTick(1);
    ASSERT_EQ(Shown(board), (std::vector<std::string>{"m6", "m7", "m8", "m9", "m10"}));
    board.GetMessageListData(1)->m_idText = uSprite;
    board.GetMessageListData(1)->m_pMessage->Assign("ignored", 7);
    // A whole page back: every view is set again except the one under the sprite line.
    board.ScrollBar()->CurValue(6);
    board.OnTick(1);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"m6", "m2", "m3", "m4", "m5"}));
    board.CleanMessage();
    EXPECT_EQ(KxFindSprite(uSprite), nullptr);
}

TEST_F(GUiMsgBoardTest, ALineIsLiveUntilTheBoardDropsOrDeletesIt)
{
    auto* pBoard = new GUiMessageBoard(0, 0, 90, 70, 14, FALSE);
    pBoard->MaxMessageSize(3);
    GUtString a("a"), b("b");
    pBoard->AddMessage(a);
    const GUiMessageListData* pFirst = pBoard->GetMessageListData(0);
    const GUiMessageListData* pLast = pBoard->GetMessageListData(1);
    // Adding b brings the board to its maximum of 3, and c then drops the empty line. IsLiveRecord
    // is asked about deleted records below, so its answer has to come from the pointer value and
    // not from the contents.
    EXPECT_TRUE(GUiMessageListData::IsLiveRecord(pFirst));
    EXPECT_TRUE(GUiMessageListData::IsLiveRecord(pLast));
    EXPECT_FALSE(GUiMessageListData::IsLiveRecord(nullptr));
    // The third line passes the maximum of 3 with the opening empty line: the oldest goes.
    pBoard->AddMessage(b);
    GUtString c("c");
    pBoard->AddMessage(c);
    EXPECT_FALSE(GUiMessageListData::IsLiveRecord(pFirst));
    EXPECT_TRUE(GUiMessageListData::IsLiveRecord(pLast));
    delete pBoard;
    EXPECT_FALSE(GUiMessageListData::IsLiveRecord(pLast));
    // A record outside a board counts as live too, from its construction to its deletion.
    auto* pOwn = new GUiMessageListData;
    EXPECT_TRUE(GUiMessageListData::IsLiveRecord(pOwn));
    delete pOwn;
    EXPECT_FALSE(GUiMessageListData::IsLiveRecord(pOwn));
}
