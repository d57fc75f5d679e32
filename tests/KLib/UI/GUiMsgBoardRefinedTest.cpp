/*
 * Tests GUiMessageBoardRefined, which cuts a message at its colour tags and gives each piece a
 * view of its own, so that pieces in different fonts stand side by side on one row. The tests add
 * tagged text and compare the text, font and view position of the pieces. Further cases are odd
 * tags, more pieces than views, and text wider than the board, where pieces stop sharing rows.
 */
#include "KLib/UI/GUiMsgBoardRefined.h"

#include "support/LogCapture.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Under the fixed-width rule a single-byte character of a 16-high font is 9 pixels wide with the
// spacing, so a 90-pixel board holds 10 of them.
namespace
{
// One stored line with the position of the view that shows it. gtest compares these through
// operator== and prints a mismatch through PrintTo, which has to stay in the namespace of Piece to
// be found.
struct Piece
{
    std::string sText;
    int iFontID;
    int iX, iY;
    bool operator==(const Piece& o) const
    {
        return sText == o.sText && iFontID == o.iFontID && iX == o.iX && iY == o.iY;
    }
};

void PrintTo(const Piece& p, std::ostream* pOut)
{
    *pOut << "{\"" << p.sText << "\", " << p.iFontID << ", " << p.iX << ", " << p.iY << "}";
}

class GUiMsgBoardRefinedTest : public UiFixture
{
  protected:
    // Fonts registered white, green, red, yellow, as the owners do.
    static void AddFonts(GUiMessageBoardRefined& board)
    {
        // Font ids follow the order of these calls, which ties a colour word to its font: white 0,
        // green 1, red 2, yellow 3.
        for (int i = 0; i < 4; ++i)
            board.AddFont(GUiFont("", 16, 16));
    }
    static std::vector<Piece> Pieces(GUiMessageBoardRefined& board)
    {
        std::vector<Piece> v;
        for (int i = 0; i < board.CurMessageSize(); ++i)
        {
            GUiMessageListDataEx* p = board.GetMessageListData(i);
            Piece piece{p->m_pMessage->c_str(), p->m_iFontID, 0, 0};
            // Piece i is shown by view i, so one index serves both. This relies on the board
            // storing no more pieces than it has views.
            SpritePosition(*board.LineView(i), &piece.iX, &piece.iY);
            v.push_back(piece);
        }
        return v;
    }
    static int W(const char* p) { return 9 * static_cast<int>(std::string(p).size()); }
};
} // namespace

TEST_F(GUiMsgBoardRefinedTest, AColourTagMakesPiecesSideBySideOnOneRow)
{
    // The last argument asks for 10 views where 70 / 14 would give 5: pieces share rows, so the
    // height does not tell how many views are needed.
    GUiMessageBoardRefined board(0, 0, 200, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, 10);
    ASSERT_TRUE(board.Create());
    AddFonts(board);
    EXPECT_EQ(board.VisibleLines(), 10);
    ASSERT_EQ(GUiSystem::StringWidth("ATK: "), W("ATK: "));
    EXPECT_EQ(board.AddMessage(GUtString("ATK: <tag color=yellow>12</color>"), 0, 5), 3);
    EXPECT_EQ(board.RowCounter(), 1);
    EXPECT_EQ(board.AddMessage(GUtString("DEF"), 0, 5), 1);
    // Text behind a closing tag is a piece even when empty, and it keeps the font of the tag: a
    // and b get font 1, c and the empty rest get 2. The empty text before the first tag makes no
    // piece, so the count is 4.
    EXPECT_EQ(board.AddMessage(GUtString("<tag color=green>a</color>b<tag color=red>c</color>"), 0, 5), 4);
    EXPECT_EQ(board.RowCounter(), 3);
    const std::vector<Piece> expected{
        {"ATK: ", 0, 0, 0}, {"12", 3, W("ATK: "), 0}, {"", 3, W("ATK: 12"), 0}, {"DEF", 0, 0, 14},
        {"a", 1, 0, 28},    {"b", 1, W("a"), 28},     {"c", 2, W("ab"), 28},    {"", 2, W("abc"), 28},
    };
    EXPECT_EQ(Pieces(board), expected);
    // The refill sets texts and fonts but leaves the pieces where they were placed.
    board.OnTick(1);
    EXPECT_EQ(Pieces(board), expected);
    EXPECT_STREQ(board.LineView(1)->Text().c_str(), "12");
    EXPECT_EQ(board.LineView(2)->GetGroupID(), 5);

    // Position 0 starts a new document at row 0.
    board.Reset();
    board.InsertMessage(0, GUtString("new"), 0, 1);
    EXPECT_EQ(board.RowCounter(), 1);
    EXPECT_EQ(Pieces(board), (std::vector<Piece>{{"new", 0, 0, 0}}));
}

TEST_F(GUiMsgBoardRefinedTest, OddTagsAreShownAsText)
{
    struct Case
    {
        const char* pText;
        // Pairs of text and font id. For blue, the marker up to the equals sign and one more
        // character are taken off, which leaves "lue>x" in the font passed with the call.
        std::vector<std::pair<std::string, int>> pieces;
    } const aCases[] = {
        // An unclosed tag colours the rest of the text.
        {"HP <tag color=red>99", {{"HP ", 0}, {"99", 2}, {"", 2}}},
        {"<tag color=blue>x</color>y", {{"lue>x", 0}, {"y", 0}}},
        {"<tag color=", {{"", 0}, {"", 0}}},
        {"plain", {{"plain", 0}}},
        {"<tag color=white>w</color></color>", {{"w", 0}, {"</color>", 0}}},
    };
    for (const Case& c : aCases)
    {
        GUiMessageBoardRefined board(0, 0, 200, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, 10);
        ASSERT_TRUE(board.Create());
        AddFonts(board);
        EXPECT_EQ(board.AddMessage(GUtString(c.pText), 0, -1), static_cast<int>(c.pieces.size())) << c.pText;
        std::vector<std::pair<std::string, int>> got;
        for (const Piece& p : Pieces(board))
            got.emplace_back(p.sText, p.iFontID);
        EXPECT_EQ(got, c.pieces) << c.pText;
        EXPECT_EQ(board.RowCounter(), 1) << c.pText;
    }
}

TEST_F(GUiMsgBoardRefinedTest, PiecesBeyondTheViewsAreDroppedWithOneLogLine)
{
    GUiMessageBoardRefined board(0, 0, 200, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, 10);
    ASSERT_TRUE(board.Create());
    AddFonts(board);
    LogCapture log;
    int iStored = 0;
    // Ten views hold the first ten messages. The row counter still counts all 40, and the thirty
    // lost ones share a single log line.
    for (int i = 0; i < 40; ++i)
        iStored += board.AddMessage(GUtString(("line " + std::to_string(i)).c_str()), 0, i);
    EXPECT_EQ(iStored, 10);
    EXPECT_EQ(board.CurMessageSize(), 10);
    EXPECT_EQ(board.RowCounter(), 40);
    int iLines = 0;
    for (const LogCapture::Message& m : log.Messages())
        iLines += m.sTitle.find("GUiMessageBoardRefined") != std::string::npos;
    EXPECT_EQ(iLines, 1);
    board.OnTick(1);
    EXPECT_STREQ(board.LineView(9)->Text().c_str(), "line 9");

    // One message with more tags than views.
    GUiMessageBoardRefined tagged(0, 0, 2000, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, 4);
    ASSERT_TRUE(tagged.Create());
    AddFonts(tagged);
    std::string s;
    for (int i = 0; i < 10; ++i)
        s += "a<tag color=red>b</color>";
    EXPECT_EQ(tagged.AddMessage(GUtString(s.c_str()), 0, 1), 4);
    EXPECT_EQ(tagged.CurMessageSize(), 4);
}

TEST_F(GUiMsgBoardRefinedTest, ATooWideDocumentEndsEveryPartItsRow)
{
    GUiMessageBoardRefined board(0, 0, 90, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, 10);
    ASSERT_TRUE(board.Create());
    AddFonts(board);
    const std::string sText = "<tag color=green>ab</color>" + std::string(25, 'c');
    // The visible text is 27 characters or 243 pixels, more than the 90 of the board, so ab ends
    // row 0 although eight more characters would fit there. The 25 characters behind it follow as
    // 10, 10 and 5.
    EXPECT_EQ(board.AddMessage(GUtString(sText.c_str()), 0, 2), 4);
    EXPECT_EQ(Pieces(board), (std::vector<Piece>{{"ab", 1, 0, 0},
                                                 {std::string(10, 'c'), 1, 0, 14},
                                                 {std::string(10, 'c'), 1, 0, 28},
                                                 {std::string(5, 'c'), 1, 0, 42}}));
    EXPECT_EQ(board.RowCounter(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(board.GetMessageListData(i)->m_iGroupID, 2);

    // A glyph wider than the board: one character a piece, one row each.
    GUiMessageBoardRefined narrow(0, 0, 5, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, 10);
    ASSERT_TRUE(narrow.Create());
    EXPECT_EQ(narrow.AddMessage(GUtString("abc"), 0, 0), 3);
    EXPECT_EQ(narrow.RowCounter(), 3);
    EXPECT_STREQ(narrow.GetMessageString(2)->c_str(), "c");
}

TEST_F(GUiMsgBoardRefinedTest, RemoveColorTagsTakesEveryTagWord)
{
    GUiMessageBoardRefined board(0, 0, 90, 70, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, 10);
    struct Case
    {
        // Markers are removed one by one and with case respected: "blue>" is no known word and
        // stays, while of the upper-case tag only "red>" goes.
        const char* pIn;
        const char* pOut;
    } const aCases[] = {
        {"ATK: <tag color=yellow>12</color>", "ATK: 12"},
        {"<tag color=black>a</color><tag color=white>b</color>", "ab"},
        {"<tag color=blue>x</color>", "blue>x"},
        {"<TAG color=red>x", "<TAG color=x"},
    };
    for (const Case& c : aCases)
        EXPECT_STREQ(board.RemoveColorTags(GUtString(c.pIn)).c_str(), c.pOut) << c.pIn;
}
