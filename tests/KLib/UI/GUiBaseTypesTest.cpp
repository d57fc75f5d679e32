#include "KLib/UI/GUiBaseTypes.h"

#include <gtest/gtest.h>

TEST(GUiRectTest, SinglePixelRectHasSizeOneAndAreaZero)
{
    GUiRect r(10, 10, 10, 10);
    EXPECT_EQ(1, r.Width());
    EXPECT_EQ(1, r.Height());
    EXPECT_EQ(1, r.Size());
    EXPECT_EQ(0, r.Area());
}

TEST(GUiRectTest, ContainsWithCornersInEitherOrder)
{
    struct Case
    {
        GUiRect r;
        int x, y;
        BOOL bIn;
    } cases[] = {
        {GUiRect(20, 20, 10, 10), 15, 15, TRUE}, {GUiRect(20, 20, 10, 10), 10, 10, TRUE},
        {GUiRect(20, 20, 10, 10), 20, 20, TRUE}, {GUiRect(20, 20, 10, 10), 21, 15, FALSE},
        {GUiRect(0, 0, 9, 9), 9, 9, TRUE},       {GUiRect(0, 0, 9, 9), 10, 0, FALSE},
        {GUiRect(0, 0, 9, 9), -1, 0, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bIn, c.r.IsContain(c.x, c.y)) << c.x << "," << c.y;
}

TEST(GUiRectTest, MoveToKeepsSizeAndWidthSetterMovesRightEdge)
{
    GUiRect r(5, 6, 24, 15);
    r.MoveTo(GUiPoint(100, 200));
    EXPECT_EQ(GUiRect(100, 200, 119, 209), r);
    r.Width(3);
    EXPECT_EQ(102, r.BottomRight().X());
    EXPECT_EQ(GUiPoint(102, 200), r.TopRight());
    EXPECT_EQ(GUiPoint(100, 209), r.BottomLeft());
}

TEST(GUiColorTest, StoresBlueGreenRedZero)
{
    GUiColor c(1, 2, 3);
    EXPECT_EQ(3, c.Bytes()[0]);
    EXPECT_EQ(2, c.Bytes()[1]);
    EXPECT_EQ(1, c.Bytes()[2]);
    EXPECT_EQ(0, c.Bytes()[3]);
    EXPECT_EQ(1, c.R());
    GUiColor low(0x1FF, 0, 0);
    EXPECT_EQ(0xFF, low.R());
    EXPECT_EQ(GUiColor(15, 15, 15), GUiColor_Black);
    EXPECT_FALSE(GUiColor_Black == GUiColor_WholeBlack);
}

TEST(GUiFontTest, MultipleScalesOnlyFontsBuiltAfterIt)
{
    GUiFont before("TestFace", 12, 13);
    GUiFont::SetFontMultiple("TestFace", 1.5f);
    GUiFont scaled("TestFace", 12, 13, 2, 3);
    GUiFont other("OtherFace", 12, 13);
    EXPECT_EQ(18, scaled.W());
    EXPECT_EQ(19, scaled.H());
    EXPECT_EQ(2, scaled.SpaceW());
    EXPECT_EQ(12, other.W());
    EXPECT_EQ(12, before.W());
    scaled.W(12);
    EXPECT_EQ(12, scaled.W());
    GUiFont::DelFontMultiple("TestFace");
    EXPECT_FLOAT_EQ(1.0f, GUiFont::GetFontMultiple("TestFace"));
}

TEST(GUiFontTest, AssignmentKeepsTargetArea)
{
    GUiFont a("A", 10, 10);
    GUiFont b("B", 20, 20);
    b.MaxSpaceW(800);
    b = a;
    EXPECT_EQ(800, b.MaxSpaceW());
    EXPECT_EQ(10, b.W());
    EXPECT_TRUE(b == a);
    b.SpaceW(9);
    EXPECT_TRUE(b == a);
}

TEST(GUiFontTest, GeometryOfTheDefaultArea)
{
    GUiFont f("", 16, 16, 0, 0);
    EXPECT_EQ(1200, f.MaxChars());
    EXPECT_EQ(GUiPoint(0, 0), f.CharPosition(-1));
    GUiFont g("", 16, 16, 16, 16);
    // 2 x (640 / 32) = 40 half-width columns, 480 / 32 = 15 rows.
    EXPECT_EQ(GUiPoint(8, 15), g.CharPosition(1));
    EXPECT_EQ(GUiPoint(0, 31), g.CharPosition(40));
    EXPECT_EQ(GUiPoint(0, 15), g.CharPosition(40 * 15));
}

TEST(GUiFontTest, ZeroSizesMeasureNothingInsteadOfFaulting)
{
    GUiFont f("", 0, 0, 0, 0);
    EXPECT_EQ(0, f.MaxChars());
    EXPECT_EQ(GUiPoint(0, -1), f.CharPosition(3));
}

TEST(GUiSequenceTest, Defaults)
{
    GUiSequence s;
    EXPECT_EQ(0, s.Page());
    EXPECT_FLOAT_EQ(1.0f, s.FPS());
    EXPECT_FALSE(s.IsEnable());
}
