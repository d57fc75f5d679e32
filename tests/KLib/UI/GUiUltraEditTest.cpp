/*
 * Checks a multi-line edit made of a stack of one-line edits, and the painter that draws into a
 * view's image. The edit tests use a 60-pixel height and 15-pixel rows, so four rows fit. Focus,
 * characters and keys go in through GUiSystem, and the results are read back from the row objects
 * and the scroll bar. The painter test reads single pixels of a small canvas instead.
 */
#include "KLib/UI/GUiUltraEdit.h"

#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSlider.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class GUiUltraEditTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GUiIMEEdit::ResetClassState();
    }
    void TearDown() override
    {
        // The focus goes first, so the base teardown and the class reset run with no edit focused.
        GUiSystem::Focus(nullptr);
        UiFixture::TearDown();
        GUiIMEEdit::ResetClassState();
    }
    // Returns the colour without its top byte. A failed lock or a point outside the image yields
    // 0xDEADBEEF, which has a top byte and so can equal no real pixel.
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

TEST_F(GUiUltraEditTest, RowsThatFitAreShownUpToTheLineCount)
{
    struct Case
    {
        int iLines, iVisible;
    } const aCases[] = {{4, 4}, {10, 4}, {3, 3}};
    // The visible count is the smaller of the line count and 60 / 15 = 4.
    for (const Case& c : aCases)
    {
        GUiUltraEdit edit(0, 0, 140, 60, 15, GUiUltraEdit::MSG_SCROLL_UP, c.iLines);
        EXPECT_EQ(edit.VisibleLines(), c.iVisible) << c.iLines;
        EXPECT_EQ(edit.MaxBytesPerLine(), 20);
        EXPECT_EQ(edit.Line(1)->LY(), 15);
        EXPECT_EQ(edit.Line(0)->MaxStringByte(), 20);
    }
}

TEST_F(GUiUltraEditTest, EnterInTheLastRowScrollsByOneLineAndTheLastLineKeepsTheFocus)
{
    GUiUltraEdit edit(0, 0, 140, 60, 15, GUiUltraEdit::MSG_SCROLL_UP, 10, nullptr, nullptr, TRUE);
    ASSERT_TRUE(edit.Create());
    edit.CreateScrollBar(140, 0, 16, 60, TRUE, nullptr);
    EXPECT_EQ(edit.ScrollBar()->MaxValue(), 6);
    GUiSystem::Focus(edit.Line(0));
    for (int i = 0; i < 3; ++i)
        GUiSystem::OnChar(13);
    EXPECT_EQ(edit.CurrentLine(), 3);
    EXPECT_EQ(edit.TopLine(), 0);
    // The focus is already in the last row, so the row index stays 3 and the top moves to 1: the
    // focused line is 1 + 3 = 4.
    GUiSystem::OnChar(13);
    EXPECT_EQ(edit.TopLine(), 1);
    EXPECT_EQ(edit.CurrentLine(), 3);
    EXPECT_EQ(GUiSystem::Focus(), edit.Line(4));
    EXPECT_EQ(edit.ScrollBar()->CurValue(), 1);
    EXPECT_FALSE(edit.Line(0)->IsVisible());
    EXPECT_TRUE(edit.Line(4)->IsVisible());
    EXPECT_EQ(edit.Line(4)->LY(), 45);
    EXPECT_FALSE(edit.Line(5)->IsVisible());
    for (int i = 0; i < 10; ++i)
        GUiSystem::OnChar(13);
    EXPECT_EQ(edit.TopLine(), 6);
    EXPECT_EQ(GUiSystem::Focus(), edit.Line(9));
    // Up moves in the rows first, then scrolls back.
    GUiSystem::OnKey(0x26, TRUE);
    EXPECT_EQ(GUiSystem::Focus(), edit.Line(8));
}

TEST_F(GUiUltraEditTest, LineTextOutsideTheLinesIsEmptyAndScrollDownPutsLineZeroAtTheBottom)
{
    GUiUltraEdit edit(0, 0, 140, 60, 15, GUiUltraEdit::MSG_SCROLL_DOWN, 4);
    edit.Line(2)->Text("abc");
    EXPECT_STREQ(edit.GetLineText(2).c_str(), "abc");
    EXPECT_STREQ(edit.GetLineText(-1).c_str(), "");
    EXPECT_STREQ(edit.GetLineText(4).c_str(), "");
    EXPECT_EQ(edit.Line(0)->LY(), 45);
    EXPECT_EQ(edit.Line(0)->MaxStringByte(), 256);
    EXPECT_EQ(edit.Line(0)->IndicatorColor(), GUiColor(255, 255, 255));
    edit.ClearText();
    EXPECT_STREQ(edit.GetLineText(2).c_str(), "");
}

TEST_F(GUiUltraEditTest, ThePainterFillsThroughTheLargerEndAndStopsAtTheImageEdge)
{
    GUiText canvas(0, 0, 10, 10);
    ASSERT_TRUE(canvas.Create());
    GUiImagePainter painter(canvas.GetObjectID());
    ASSERT_EQ(painter.m_iHeight, 10);
    const GUiColor red(255, 0, 0);
    // The fill includes the row after the larger end: 2 to 5 paints rows 2 to 6.
    EXPECT_TRUE(painter.DrawVLine(2, 5, 3, red));
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(Pixel(canvas, 3, y) == 0xFF0000u, y >= 2 && y <= 6) << y;
    // The ends may come in either order, and 20 is cut to the last row, 9.
    EXPECT_TRUE(painter.DrawVLine(20, 7, 4, red));
    EXPECT_EQ(Pixel(canvas, 4, 9), 0xFF0000u);
    EXPECT_NE(Pixel(canvas, 4, 6), 0xFF0000u);
    EXPECT_FALSE(painter.DrawVLine(0, 3, 10, red));
    EXPECT_FALSE(painter.DrawHLine(10, 12, 1, red));
    EXPECT_TRUE(painter.DrawRect(0, 0, 8, 8, red));
    EXPECT_EQ(Pixel(canvas, 8, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(canvas, 0, 8), 0xFF0000u);

    GUiImagePainter none(0);
    EXPECT_FALSE(none.DrawVLine(0, 1, 0, red));
}
