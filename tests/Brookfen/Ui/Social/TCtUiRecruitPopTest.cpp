// The recruitment pop-up over the real recruitment system: where it stands beside the board or the
// anchor, and what it shows of an entry, its comment split at line feeds into at most three lines.
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "support/RecruitScreenFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Each test starts from a full page of three entries followed by a delivery of entry 100, so
// indexes 0 to 2 exist and 3 is the first one past the end.
class RecruitPopTest : public qmtest::RecruitScreenTest
{
  protected:
    void SetUp() override
    {
        qmtest::RecruitScreenTest::SetUp();
        FullPage(3, 0);
        Deliver(Entry(100, "Wolves", "Hero"));
    }
    std::string Value(int i) const { return Str(m_pPop->GetValue(i)->Text()); }
    std::string Comment(int i) const { return Str(m_pPop->GetComment(i)->Text()); }
};

// The expected x values come from the rectangles. Board 100 + 448 gives 548. On the left side 600
// - 262 gives 338. Beside the anchor a gap of 6 is added: 300 + 100 + 6 is 406, and 800 - 268 is
// 532, because 906 would run past the 1024 edge.
TEST_F(RecruitPopTest, ThePopupStandsBesideTheBoardOrBesideTheAnchorWhenTheBoardLeavesNoRoom)
{
    // The expected places hold for this width alone, so another screen size must stop the test
    // here.
    ASSERT_EQ(1024, GUiSystem::ScreenWidth());
    // The mouse's x of 5 differs from the expected 0 in the last case, which shows that y alone is
    // taken from it.
    GUiSystem::LastMousePosition(GUiPoint(5, 77));
    const struct
    {
        int iLeft, iWidth, iAnchorX, iAnchorW;
        int iX, iY;
        const char* pWhy;
    } kCases[] = {
        {100, 448, 120, 64, 548, 300, "right of the board"},
        {600, 400, 620, 64, 338, 300, "anchor left of the board's centre: left of the board"},
        {100, 900, 300, 100, 406, 300, "no room either side: right of the anchor"},
        {100, 900, 800, 100, 532, 300, "and when that crosses the edge, 268 left of the anchor"},
        {0, 0, 0, 0, 0, 77, "an all-zero rectangle: no anchor rule, the mouse's y"},
    };
    for (const auto& c : kCases)
    {
        GUiView anchor(c.iAnchorX, 300, c.iAnchorW, 13, nullptr);
        const bool bZero = c.iLeft == 0 && c.iWidth == 0;
        m_pPop->ShowAt(1, &anchor, c.iLeft, bZero ? 0 : 280, c.iWidth, bZero ? 0 : 262);
        EXPECT_EQ(GUiPoint(c.iX, c.iY), m_pPop->Rect().TopLeft()) << c.pWhy;
        EXPECT_EQ(1, m_pPop->GetIndex());
    }
}

// Entry 101 is delivered again with a new comment for each case, and the pop-up is shown anew at
// index 1 to pick it up.
TEST_F(RecruitPopTest, TheEntryFillsTheValuesAndTheCommentTakesAtMostThreeLines)
{
    Qm::SGroupRecruit e = Entry(101, "Owls", "Ann");
    e.m_iWantedCount = 4;
    // The first two line feeds split the text and the third line takes the rest with its feeds. Of
    // six parts "a" to "f" the last four stay together, and of five bare feeds three are left
    // over.
    const struct
    {
        const char* pComment;
        const char *a, *b, *c;
    } kCases[] = {
        {"", "", "", ""},
        {"one", "one", "", ""},
        {"one\ntwo", "one", "two", ""},
        {"a\nb\nc\nd\ne\nf", "a", "b", "c\nd\ne\nf"},
        {"\n\n\n\n\n", "", "", "\n\n\n"},
    };
    for (const auto& c : kCases)
    {
        e.m_sComment = c.pComment;
        Deliver(e);
        GUiView anchor(10, 10, 64, 13, nullptr);
        m_pPop->ShowAt(1, &anchor, 0, 0, 0, 0);
        ASSERT_TRUE(m_pPop->IsVisible());
        EXPECT_EQ(c.a, Comment(0)) << c.pComment;
        EXPECT_EQ(c.b, Comment(1)) << c.pComment;
        EXPECT_EQ(c.c, Comment(2)) << c.pComment;
    }
    EXPECT_EQ("Owls", Value(0));
    EXPECT_EQ("Ann", Value(1));
    EXPECT_EQ("12/3", Value(2));
    EXPECT_EQ(Str(TCtGetJobName(1)), Value(3));
    EXPECT_EQ("Area2", Value(4));
    EXPECT_EQ("4", Value(5));

    e.m_iRegion = kNoRowRegion;
    Deliver(e);
    // Refresh fills the values again for the remembered index, without a new ShowAt.
    m_pPop->Refresh();
    EXPECT_EQ("", Value(4)) << "a region without a scene row";

    // The remembered index past the list's end: the pop-up hides itself.
    m_pPop->ShowEntry(3);
    EXPECT_FALSE(m_pPop->IsVisible());
}

TEST_F(RecruitPopTest, TheBoardOpensThePopupOverALiveRowAndClosesItWhenThePointerLeaves)
{
    m_pBoard->ShowUi();
    FullPage(3, 0);
    EXPECT_EQ(1, m_pBoard->OnMouseIn(m_pBoard->GetCell(0, 2)));
    EXPECT_TRUE(m_pPop->IsVisible());
    EXPECT_EQ("Wolves", Value(0));
    m_pBoard->OnMouseOut(m_pBoard->GetCell(0, 2));
    EXPECT_FALSE(m_pPop->IsVisible());
    // The pop-up is already closed at this point, so a row without an entry must not open it
    // again.
    m_pBoard->OnMouseIn(m_pBoard->GetCell(4, 0));
    EXPECT_FALSE(m_pPop->IsVisible()) << "row 4 is not live with three entries";
}
} // namespace
