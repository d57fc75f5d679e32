/*
 * Tests GUiMessageBoardEx, which cuts messages into lines, stores each line with a font and a
 * group id, and shows a window of that list through a fixed set of line views. A test adds
 * messages, moves the window by paging, scroll bar or deletion, and compares the stored lines with
 * what the views hold. Tests that set the scroll bar by hand call OnTick before they look at the
 * views. The fixed character width makes the expected cuts plain divisions.
 */
#include "KLib/UI/GUiMsgBoardEx.h"

#include "KLib/UI/GUiSlider.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Under the fixed-width rule a single-byte character of a 16-high font is 9 pixels wide with the
// spacing, so a 90-pixel board holds 10 of them.
namespace
{
class GUiMsgBoardExTest : public UiFixture
{
  protected:
    // Reads the stored texts from the oldest line on. The board itself holds the position of the
    // walk, since GetNextMessageString takes no argument, so two of these walks over one board
    // must not be mixed.
    static std::vector<std::string> Lines(GUiMessageBoardEx& board)
    {
        std::vector<std::string> v;
        for (GUtString* p = board.GetFirstMessageString(); p; p = board.GetNextMessageString())
            v.emplace_back(p->c_str());
        return v;
    }
    static std::vector<int> Groups(GUiMessageBoardEx& board)
    {
        std::vector<int> v;
        for (auto* p = board.GetFirstMessageListData(); p; p = board.GetNextMessageListData())
            v.push_back(p->m_iGroupID);
        return v;
    }
    // Goes by view index, not by place on the screen: with mode 1 view 0 is the bottom slot. A
    // view without a line gives an empty string.
    static std::vector<std::string> Shown(GUiMessageBoardEx& board)
    {
        std::vector<std::string> v;
        for (int i = 0; i < board.VisibleLines(); ++i)
            v.emplace_back(board.LineView(i)->Text().c_str());
        return v;
    }
    static std::string Chars(char c, int n) { return std::string(static_cast<size_t>(n), c); }
    // Returns the colour of one pixel without its top byte. The start value is larger than a
    // 24-bit colour can be, so a failed lock or a point outside the image does not pass for a real
    // colour. iPitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
    static uint32_t Pixel(GUiView& v, int x, int y)
    {
        int iW = 0, iH = 0, iPitch = 0;
        auto* p = static_cast<uint8_t*>(v.LockImage(0, &iW, &iH, &iPitch, nullptr));
        uint32_t u = 0xDEADBEEFu;
        if (p && x >= 0 && y >= 0 && x < iW && y < iH)
            u = reinterpret_cast<uint32_t*>(p + y * iPitch)[x] & 0xFFFFFFu;
        v.UnlockImage(0);
        return u;
    }
};
} // namespace

TEST_F(GUiMsgBoardExTest, ViewsFollowTheHeightAndTheModeSetsTheirOrderAndInput)
{
    struct Case
    {
        // A line is 14 high. 70 is five lines exactly, 76 leaves 6 pixels over and stays at five
        // views, 80 leaves 10 over and gets a sixth.
        int iHeight, iViews;
    } const aCases[] = {{70, 5}, {76, 5}, {80, 6}};
    for (const Case& c : aCases)
    {
        GUiMessageBoardEx board(0, 0, 90, c.iHeight, 14, 0);
        EXPECT_EQ(board.VisibleLines(), c.iViews) << c.iHeight;
        EXPECT_EQ(board.CurMessageSize(), 0) << "no empty first line";
        EXPECT_EQ(board.TopLine(), -c.iViews);
    }
    GUiMessageBoardEx top(0, 0, 90, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP);
    EXPECT_EQ(top.LineView(0)->LY(), 0);
    EXPECT_TRUE(top.LineView(0)->IsEnable());
    GUiMessageBoardEx bottom(0, 0, 90, 70, 14, 1);
    EXPECT_EQ(bottom.LineView(0)->LY(), 56);
    EXPECT_FALSE(bottom.LineView(0)->IsEnable());
}

TEST_F(GUiMsgBoardExTest, HoveringAnyLineOfAGroupHighlightsTheWholeGroup)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 0);
    ASSERT_TRUE(board.Create());
    EXPECT_EQ(board.AddMessage(GUtString(Chars('a', 30).c_str()), -1, 7), 3);
    EXPECT_EQ(board.AddMessage(GUtString("x"), -1, 8), 1);
    EXPECT_TRUE(board.IsNeedRefresh());
    // The tick fills the views and clears the refresh flag. With four lines in five views the top
    // is -1, so view 0 stays blank and group 7 covers views 1 to 3.
    board.OnTick(1);
    EXPECT_FALSE(board.IsNeedRefresh());
    ASSERT_EQ(Shown(board),
              (std::vector<std::string>{"", Chars('a', 10), Chars('a', 10), Chars('a', 10), "x"}));

    for (int iHovered = 1; iHovered <= 3; ++iHovered)
    {
        board.LineView(iHovered)->OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN));
        EXPECT_EQ(board.GetHoverGroupID(), 7);
        EXPECT_EQ(board.GetHoverObject(), board.LineView(iHovered));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(board.LineView(i)->HighLight() != 0, i >= 1 && i <= 3) << iHovered << " " << i;
        board.LineView(iHovered)->OnMouseOut(GUiEvent(GUIEVENT_MOUSE_OUT));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(board.LineView(i)->HighLight(), 0) << iHovered << " " << i;
    }
    // A blank view names no group.
    board.LineView(0)->OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN));
    EXPECT_EQ(board.GetHoverGroupID(), -1);
}

TEST_F(GUiMsgBoardExTest, AClickSetsTheCurrentGroupAndARightClickOnlyWhenEnabled)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 0);
    ASSERT_TRUE(board.Create());
    board.AddMessage(GUtString("seven"), -1, 7);
    board.AddMessage(GUtString("eight"), -1, 8);
    board.OnTick(1);
    GUiTextEx* pSeven = board.LineView(3);
    GUiTextEx* pEight = board.LineView(4);
    ASSERT_EQ(pSeven->GetGroupID(), 7);
    ASSERT_EQ(pEight->GetGroupID(), 8);
    EXPECT_EQ(board.GetCurrentGroupID(), -1);
    pSeven->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
    EXPECT_EQ(board.GetCurrentGroupID(), 7);
    pEight->OnRMouseUp(GUiEvent(GUIEVENT_R_MOUSE_UP));
    EXPECT_EQ(board.GetCurrentGroupID(), 7);
    board.EnableGroupIDInRMouseUp(true);
    EXPECT_TRUE(board.IsEnableGroupIDInRMouseUp());
    pEight->OnRMouseUp(GUiEvent(GUIEVENT_R_MOUSE_UP));
    EXPECT_EQ(board.GetCurrentGroupID(), 8);
}

TEST_F(GUiMsgBoardExTest, UpdatingAGroupReplacesItsLinesInPlaceAndKeepsTheTop)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 0);
    for (int g = 0; g < 10; ++g)
        board.AddMessage(GUtString(("g" + std::to_string(g)).c_str()), -1, g);
    board.NextPage();
    const int iTop = board.TopLine();
    board.UpdateMessageByGroupID(GUtString(Chars('u', 15).c_str()), -1, 3);
    EXPECT_EQ(board.TopLine(), iTop);
    EXPECT_EQ(Groups(board), (std::vector<int>{0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Lines(board)[3], Chars('u', 10));
    EXPECT_EQ(Lines(board)[4], Chars('u', 5));
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"g4", "g5", "g6", "g7", "g8"}));

    // A group id that names no line changes nothing.
    board.UpdateMessageByGroupID(GUtString("none"), -1, 99);
    board.DeleteGroup(99);
    board.ChangeGroupFont(99, 2);
    EXPECT_EQ(board.CurMessageSize(), 11);
    EXPECT_EQ(board.TopLine(), iTop);
    EXPECT_EQ(board.GetGroupFontID(99), 0);
    board.ChangeGroupFont(3, 2);
    EXPECT_EQ(board.GetGroupFontID(3), 2);
    EXPECT_EQ(board.GetMessageListData(4)->m_iFontID, 2);
}

TEST_F(GUiMsgBoardExTest, DeletingAGroupAboveTheViewsMovesTheTopUpByItsLines)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 0);
    ASSERT_TRUE(board.Create());
    board.AddMessage(GUtString(Chars('z', 30).c_str()), -1, 20);
    for (int g = 0; g < 10; ++g)
        board.AddMessage(GUtString(("g" + std::to_string(g)).c_str()), -1, g);
    board.NextPage();
    board.NextPage();
    ASSERT_EQ(board.TopLine(), 8);
    const std::vector<std::string> shown = Shown(board);
    ASSERT_EQ(shown, (std::vector<std::string>{"g5", "g6", "g7", "g8", "g9"}));
    board.DeleteGroup(20);
    EXPECT_EQ(board.TopLine(), 5);
    EXPECT_EQ(Shown(board), shown);
    EXPECT_EQ(board.GetCurIndex(), 10);

    // Deleting the group shown at the top keeps the top and shows the lines after it.
    board.DeleteGroup(5);
    EXPECT_EQ(board.TopLine(), 5);
    EXPECT_EQ(Shown(board)[0], "g6");
}

TEST_F(GUiMsgBoardExTest, DeletingTheGroupUnderTheTopPutsTheTopOnItsPlace)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 0);
    ASSERT_TRUE(board.Create());
    for (int g = 0; g < 4; ++g)
        board.AddMessage(GUtString(("g" + std::to_string(g)).c_str()), -1, g);
    board.AddMessage(GUtString(Chars('z', 30).c_str()), -1, 9);
    for (int g = 10; g < 15; ++g)
        board.AddMessage(GUtString(("g" + std::to_string(g)).c_str()), -1, g);
    board.NextPage();
    ASSERT_EQ(board.TopLine(), 6);
    board.DeleteGroup(9);
    EXPECT_EQ(board.TopLine(), 4);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"g10", "g11", "g12", "g13", "g14"}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board.LineView(i)->GetGroupID(), 10 + i);
}

TEST_F(GUiMsgBoardExTest, TheBoardFollowsItsScrollBarPastTheDroppedLines)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 0);
    ASSERT_TRUE(board.Create());
    board.ScrollBar(90, 0, 12, 70, TRUE);
    board.LockBoardAtEnd(TRUE);
    board.MaxMessageSize(6);
    // The board keeps six lines, so m1 and m2 are dropped. The bar counts kept lines only and ends
    // at 6 - 5 = 1, while TopLine counts from the first line ever added: 2 dropped + 1 = 3, which
    // is m4.
    for (int i = 1; i <= 8; ++i)
        board.AddMessage(GUtString(("m" + std::to_string(i)).c_str()));
    EXPECT_EQ(board.DroppedCount(), 2);
    EXPECT_EQ(board.ScrollBar()->CurValue(), 1);
    board.OnTick(1);
    EXPECT_EQ(board.TopLine(), 3);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"m4", "m5", "m6", "m7", "m8"}));
    board.ScrollBar()->CurValue(0);
    board.OnTick(1);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"m3", "m4", "m5", "m6", "m7"}));
    // Texts in the right order are not enough: view i must also still stand at 14 * i, or the
    // lines would be mixed up on the screen.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board.LineView(i)->LY(), 14 * i);
    board.PrePage();
    EXPECT_EQ(board.TopLine(), 2) << "not above the oldest kept line";
    board.NextPage();
    EXPECT_EQ(board.TopLine(), 3);
    EXPECT_EQ(board.ScrollBar()->CurValue(), 1);
}

TEST_F(GUiMsgBoardExTest, SeparatedAndNumberedMessagesAreCutAtTheSeparator)
{
    struct Case
    {
        const char* pText;
        int iWidth;
        // The number shown is the group id plus one, so group 1 prints "2. ". Later lines are
        // indented by three spaces, as wide as that prefix, which leaves 7 of 10 characters for
        // text: cdefghijklm becomes cdefghi and jklm.
        int iGroup;
        BOOL bNumbered;
        std::vector<std::string> lines;
    } const aCases[] = {
        {"first#second", 90, 4, FALSE, {"first", "second"}},
        {"first#second", 90, 0, TRUE, {"1. first", "   second"}},
        {"ab#cdefghijklm", 90, 1, TRUE, {"2. ab", "   cdefghi", "   jklm"}},
        {"plain", 90, 2, TRUE, {"3. plain"}},
        {"abcdefghijklmnop", 90, 0, TRUE, {"1. abcdefg", "   hijklmn", "   op"}},
        // Not even the indent and one character fit: every line still takes one.
        {"ab#cd", 5, 0, TRUE, {"1", ".", "    ", "   a", "   b", "   c", "   d"}},
        {"abc", 5, 0, TRUE, {"1", "   .", "    ", "   a", "   b", "   c"}},
    };
    for (const Case& c : aCases)
    {
        GUiMessageBoardEx board(0, 0, c.iWidth, 70, 14, 0);
        board.NewAddMessage(GUtString(c.pText), -1, c.iGroup, '#', c.bNumbered);
        EXPECT_EQ(Lines(board), c.lines) << c.pText << " " << c.iWidth;
        for (int g : Groups(board))
            EXPECT_EQ(g, c.iGroup) << c.pText;
    }
}

TEST_F(GUiMsgBoardExTest, AGlyphWiderThanTheBoardIsStoredOneCharacterALine)
{
    struct Case
    {
        // A single-byte character needs 9 pixels, so none fits a width of 5 or -3. A line still
        // takes one, or the cutting would not get to the end of the text, and a two-byte character
        // is kept whole.
        const char* pText;
        int iWidth;
        std::vector<std::string> lines;
    } const aCases[] = {
        {"abc", 5, {"a", "b", "c"}},
        {"\xD6\xD0\xD6\xD0", 10, {"\xD6\xD0", "\xD6\xD0"}},
        {"ab", -3, {"a", "b"}},
    };
    for (const Case& c : aCases)
    {
        GUiMessageBoardEx board(0, 0, c.iWidth, 70, 14, 0);
        EXPECT_EQ(board.AddMessage(GUtString(c.pText)), static_cast<int>(c.lines.size()));
        EXPECT_EQ(Lines(board), c.lines) << c.iWidth;
        GUiMessageBoardEx split(0, 0, c.iWidth, 70, 14, 0);
        split.NewAddMessage(GUtString(c.pText), -1);
        EXPECT_EQ(Lines(split), c.lines) << c.iWidth;
    }
}

TEST_F(GUiMsgBoardExTest, TheScrollBarShowsOnceTheLinesOutnumberTheViewsAndResetHidesIt)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 1);
    ASSERT_TRUE(board.Create());
    board.ScrollBar(90, 0, 12, 70, TRUE);
    GUiScrollBar* pBar = board.ScrollBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsReversed());
    pBar->Visible(FALSE, TRUE);
    for (int i = 0; i < 5; ++i)
        board.AddMessage(GUtString("m"));
    EXPECT_FALSE(board.IsScrollActive());
    EXPECT_FALSE(pBar->IsVisible());
    // The sixth line is the first that five views cannot hold, and the range of the bar becomes 6
    // - 5 = 1.
    board.AddMessage(GUtString("m"));
    EXPECT_TRUE(board.IsScrollActive());
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_EQ(pBar->MaxValue(), 1);
    EXPECT_EQ(pBar->CurValue(), 1) << "locked at the end";

    board.Reset();
    EXPECT_FALSE(board.IsScrollActive());
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_EQ(board.CurMessageSize(), 0);
    EXPECT_EQ(board.TopLine(), -5);
    board.AddMessage(GUtString("again"));
    EXPECT_EQ(board.TopLine(), -4);
}

TEST_F(GUiMsgBoardExTest, TheHundredAndFirstLineDropsTheOldest)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 1);
    board.ScrollBar(90, 0, 12, 70, TRUE);
    // Goes one line over the default maximum of 100. Kept lines are indexed from 0 again after a
    // drop, so index 0 passes from m0 to m1, and the bar ends at 100 - 5 = 95.
    for (int i = 0; i < 101; ++i)
        board.AddMessage(GUtString(("m" + std::to_string(i)).c_str()));
    EXPECT_EQ(board.CurMessageSize(), 100);
    EXPECT_EQ(board.DroppedCount(), 1);
    EXPECT_STREQ(board.GetMessageString(0)->c_str(), "m1");
    EXPECT_EQ(board.ScrollBar()->MaxValue(), 95);
}

TEST_F(GUiMsgBoardExTest, BeginAtTopFillsFromTheTopUntilItScrolls)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP);
    ASSERT_TRUE(board.Create());
    board.AddMessage(GUtString("one"), -1, 1);
    board.AddMessage(GUtString("two"), -1, 2);
    board.OnTick(1);
    // In this mode view i shows line i while the lines fit, and a view without a line answers with
    // group -1.
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"one", "two", "", "", ""}));
    EXPECT_EQ(board.LineView(1)->GetGroupID(), 2);
    EXPECT_EQ(board.LineView(2)->GetGroupID(), -1);
    board.ForceRefreshAll();
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"one", "two", "", "", ""}));
}

TEST_F(GUiMsgBoardExTest, DrawBoundFramesTheViewOnePixelIn)
{
    GUiTextEx text(0, 0, 10, 6);
    ASSERT_TRUE(text.Create());
    EXPECT_EQ(text.GetGroupID(), -1);
    EXPECT_EQ(text.GetFontID(), -1);
    EXPECT_EQ(text.ClassID(), 0x2000012u);
    const GUiColor red(255, 0, 0);
    text.DrawBound(red);
    // In a 10 by 6 view the frame has its corners at column 1 or 9 and row 1 or 5, so its right
    // and bottom sides lie on the last column and row.
    EXPECT_EQ(Pixel(text, 1, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(text, 9, 1), 0xFF0000u);
    EXPECT_EQ(Pixel(text, 1, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(text, 5, 3), Pixel(text, 0, 0)) << "the inside is left alone";
    EXPECT_NE(Pixel(text, 0, 0), 0xFF0000u);
}

TEST_F(GUiMsgBoardExTest, TheMouseReachesTheLineViewsThroughTheUiSystem)
{
    auto moveTo = [&](int x, int y)
    {
        m_Driver.m_iCursorX = x;
        m_Driver.m_iCursorY = y;
        GUiSystem::OnTick(1);
    };
    // Parks the cursor outside the 90 by 70 board before it exists, so the next move is a real
    // entry into a view.
    moveTo(300, 300);
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 0);
    ASSERT_TRUE(board.Create());
    board.AddMessage(GUtString(Chars('a', 20).c_str()), -1, 7);
    board.AddMessage(GUtString("x"), -1, 8);
    board.OnTick(1);
    // Three lines in five views start at view 2. Row 14 * 2 + 3 = 31 lies in that view, which
    // spans 28 to 41, and group 7 covers views 2 and 3.
    moveTo(5, 14 * 2 + 3);
    EXPECT_EQ(board.GetHoverGroupID(), 7);
    EXPECT_TRUE(board.LineView(2)->HighLight());
    EXPECT_TRUE(board.LineView(3)->HighLight());
    EXPECT_FALSE(board.LineView(4)->HighLight());
    Press(6, 14 * 2 + 3);
    Release(6, 14 * 2 + 3);
    EXPECT_EQ(board.GetCurrentGroupID(), 7);
    moveTo(300, 300);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(board.LineView(i)->HighLight()) << i;
}

TEST_F(GUiMsgBoardExTest, TheOneArgumentAddGivesFontAndGroupMinusOne)
{
    GUiMessageBoardEx board(0, 0, 90, 70, 14, 0);
    ASSERT_TRUE(board.Create());
    board.AddMessage(GUtString("first"), 2, 9);
    // The short call must not take over font 2 and group 9 from the message before it.
    board.AddMessage(GUtString("plain"));
    GUiMessageListDataEx* p = board.GetMessageListData(1);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(board.GetMessageString(1)->c_str(), "plain");
    EXPECT_EQ(p->m_iFontID, -1);
    EXPECT_EQ(p->m_iGroupID, -1);
    EXPECT_EQ(board.GetMessageListData(0)->m_iGroupID, 9);
}
