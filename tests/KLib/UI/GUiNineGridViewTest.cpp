/*
 * Builds nine-grid views of known size and checks how a frame's parts are placed, named, stretched
 * and switched along with the view that owns them. The inner rectangle given to the constructor
 * splits the area, and the part constants select the resulting child views through Part().
 * Geometry can be read straight after construction, while the tests that resize or hide a framed
 * view call Create() first. A view built without an inner rectangle has no parts, yet accepts the
 * same calls.
 */
#include "KLib/UI/GUiNineGridView.h"

#include "support/UiFixtures.h"

#include <gtest/gtest.h>

namespace
{
class GUiNineGridViewTest : public UiFixture
{
  protected:
    static float ScaleX(GUiView* p)
    {
        float x = 0, y = 0;
        p->GetScale(&x, &y);
        return x;
    }
    static float ScaleY(GUiView* p)
    {
        float x = 0, y = 0;
        p->GetScale(&x, &y);
        return y;
    }
};
} // namespace

TEST_F(GUiNineGridViewTest, PartsTakeTheirGeometryAndSuffixedImages)
{
    // The inner rectangle runs from (8, 8) to (192, 92) with the far edges exclusive: the middle
    // is 192 - 8 = 184 wide and 92 - 8 = 84 high, and 200 - 192 = 8 remains for the right side.
    GUiNineGridView v(0, 0, 200, 100, nullptr, 8, 8, 192, 92, "frame");
    struct Case
    {
        int iPart, x, y, w, h;
        const char* pImage;
    } cases[] = {
        {GUiNineGridView::PART_CORNER_TL, 0, 0, 8, 8, "frame_cornerTL"},
        {GUiNineGridView::PART_CORNER_TR, 192, 0, 8, 8, "frame_cornerTR"},
        {GUiNineGridView::PART_CORNER_BL, 0, 92, 8, 8, "frame_cornerBL"},
        {GUiNineGridView::PART_CORNER_BR, 192, 92, 8, 8, "frame_cornerBR"},
        {GUiNineGridView::PART_BORDER_T, 8, 0, 184, 8, "frame_borderT"},
        {GUiNineGridView::PART_BORDER_R, 192, 8, 8, 84, "frame_borderR"},
        {GUiNineGridView::PART_BORDER_B, 8, 92, 184, 8, "frame_borderB"},
        {GUiNineGridView::PART_BORDER_L, 0, 8, 8, 84, "frame_borderL"},
        {GUiNineGridView::PART_CENTER, 8, 8, 184, 84, "frame_center"},
    };
    for (const Case& c : cases)
    {
        GUiView* p = v.Part(c.iPart);
        ASSERT_NE(nullptr, p);
        // GUiRect edges are inclusive, hence the - 1: the top left corner covers 0 to 7 on both
        // axes.
        EXPECT_EQ(GUiRect(c.x, c.y, c.x + c.w - 1, c.y + c.h - 1), p->Rect()) << c.iPart;
        EXPECT_STREQ(c.pImage, p->GetImageName().c_str());
        EXPECT_EQ(&v, p->Parent());
    }
}

TEST_F(GUiNineGridViewTest, ResizeIsRelativeToTheBuiltSize)
{
    GUiNineGridView v(0, 0, 200, 100, nullptr, 8, 8, 192, 92, "frame");
    v.Create();
    v.ResizeX(1.5f);
    EXPECT_EQ(300, v.Width());
    // Right-hand parts keep their 8-pixel width and move to 300 - 8 = 292.
    for (int i :
         {GUiNineGridView::PART_CORNER_TR, GUiNineGridView::PART_CORNER_BR, GUiNineGridView::PART_BORDER_R})
        EXPECT_EQ(292, v.Part(i)->LX()) << i;
    // The middle column has to fill 300 - 16 = 284 pixels from a built width of 184, so its scale
    // is 284 / 184 = 1.5435, not the 1.5 passed in.
    for (int i :
         {GUiNineGridView::PART_BORDER_T, GUiNineGridView::PART_BORDER_B, GUiNineGridView::PART_CENTER})
        EXPECT_NEAR(1.5435f, ScaleX(v.Part(i)), 1e-4f) << i;
    v.ResizeY(2.0f);
    EXPECT_EQ(200, v.Height());
    for (int i :
         {GUiNineGridView::PART_CORNER_BL, GUiNineGridView::PART_CORNER_BR, GUiNineGridView::PART_BORDER_B})
        EXPECT_EQ(191, v.Part(i)->LY()) << i;
    // The earlier horizontal scale survives a vertical resize; the vertical one is (200 - 16) / 84
    // = 2.1905.
    EXPECT_NEAR(1.5435f, ScaleX(v.Part(GUiNineGridView::PART_CENTER)), 1e-4f);
    EXPECT_NEAR(2.1905f, ScaleY(v.Part(GUiNineGridView::PART_CENTER)), 1e-4f);
    int iX = 0, iY = 0;
    v.Part(GUiNineGridView::PART_CORNER_TR)->GetPosition(&iX, &iY);
    EXPECT_EQ(292, iX);
    // Factors apply to the built 200 pixels and not to the current 300, so 1.0 undoes the stretch.
    v.ResizeX(1.0f);
    EXPECT_EQ(200, v.Width());
    EXPECT_EQ(192, v.Part(GUiNineGridView::PART_CORNER_TR)->LX());
    EXPECT_FLOAT_EQ(1.0f, ScaleX(v.Part(GUiNineGridView::PART_BORDER_T)));
}

TEST_F(GUiNineGridViewTest, APlainViewHasNoPartsAndResizesOnlyItself)
{
    GUiNineGridView v(0, 0, 200, 100, nullptr);
    EXPECT_EQ(nullptr, v.Part(0));
    EXPECT_EQ(0, v.NumChildren());
    v.Resize(0.5f, 0.5f);
    EXPECT_EQ(100, v.Width());
    EXPECT_EQ(50, v.Height());
    v.Visible(FALSE, FALSE);
    v.SetAllLayerOffset(3);
    v.SetImageOpaque(0.5f);
    EXPECT_EQ(3, v.GetLayerOffset());
}

TEST_F(GUiNineGridViewTest, VisibilityOpacityAndOffsetsReachTheParts)
{
    GUiNineGridView v(0, 0, 40, 40, nullptr, 4, 4, 36, 36, "f");
    v.Create();
    v.Visible(FALSE, FALSE);
    for (int i = 0; i < GUiNineGridView::PART_COUNT; ++i)
        EXPECT_FALSE(v.Part(i)->IsVisible()) << i;
    v.SetImageOpaque(0.25f);
    v.SetAllLayerOffset(7);
    for (int i = 0; i < GUiNineGridView::PART_COUNT; ++i)
    {
        EXPECT_FLOAT_EQ(0.25f, v.Part(i)->GetImageOpaque());
        EXPECT_EQ(7, v.Part(i)->GetLayerOffset());
    }
}
