/*
 * Scrolls child views inside a fixed window and checks their positions, crops and visibility. The
 * scroll bar holds a value up to 100; a tick turns it into a negative pixel offset over the
 * content that does not fit, and shifts the children by the difference from the offset already
 * applied. The tests therefore set the bar and then call Tick() or OnTick() before looking at
 * positions, whereas ResetScroll() lays out at once. A layout also tells the children the visible
 * area, against which they are cropped or hidden.
 */
#include "KLib/UI/GUiScrollView.h"

#include "engine/objects/iL2DSprite.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Counts the visible-area calls and keeps the last area.
class CountingView : public GUiView
{
  public:
    using GUiView::GUiView;
    BOOL OnVisibleAreaChanged(GUiRect area, GUiView* pScroller) override
    {
        ++m_iCalls;
        m_Area = area;
        // Forwarded so that counting does not replace the view's normal reaction.
        return GUiView::OnVisibleAreaChanged(area, pScroller);
    }
    int m_iCalls = 0;
    GUiRect m_Area;
};

struct Crop
{
    int x, y, w, h;
    bool operator==(const Crop& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

class GUiScrollViewTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pParent = std::make_unique<GUiView>(0, 0, 800, 600);
        ASSERT_TRUE(m_pParent->Create());
    }
    void TearDown() override
    {
        m_pParent.reset();
        UiFixture::TearDown();
    }
    static Crop CropOf(GUiView& v)
    {
        iL2DSprite* p = KxFindSprite(v.ResID());
        return p ? Crop{p->m_iCropX, p->m_iCropY, p->m_iCropWidth, p->m_iCropHeight} : Crop{-1, -1, -1, -1};
    }
    static bool ContentDirty(GUiView& v)
    {
        iL2DSprite* p = KxFindSprite(v.ResID());
        return p && (p->m_uFlags & kL2DContentDirty);
    }
    // Clears the mark left by earlier work, so that one seen later must come from the next tick.
    static void CleanContent(GUiView& v)
    {
        if (iL2DSprite* p = KxFindSprite(v.ResID()))
            p->m_uFlags &= ~kL2DContentDirty;
    }

    std::unique_ptr<GUiView> m_pParent;
};
} // namespace

TEST_F(GUiScrollViewTest, TheBarBesideTheViewMovesTheChildrenByTheChangeOfTheOffset)
{
    // The content is 1140 - 26 + 1 = 1115 high and 331 of it fits, so 784 pixels are left to
    // scroll; value 50 means 392 of them.
    GUiScrollView view(10, 20, 246, 331, m_pParent.get(), TRUE, TRUE, GUiRect(0, 26, 246, 1140));
    CountingView a(0, 30, 200, 40, &view);
    CountingView b(0, 500, 200, 40, &view);
    ASSERT_TRUE(view.Create());

    GUiScrollBar* pBar = view.ScrollBar();
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(m_pParent.get(), pBar->Parent()) << "the bar is a sibling of the view";
    EXPECT_EQ(GUiPoint(256, 20), pBar->Rect().TopLeft());
    EXPECT_EQ(20, pBar->Width());
    EXPECT_EQ(331, pBar->Height());
    EXPECT_EQ(100, pBar->MaxValue());
    EXPECT_EQ(10, pBar->StepValue());
    EXPECT_TRUE(view.IsTickRegistered());

    Tick();
    EXPECT_EQ(30, a.LY()) << "the first tick lays out at offset 0";
    EXPECT_EQ(1, a.m_iCalls);
    EXPECT_EQ(GUiRect(10, 46, 255, 350), a.m_Area) << "the view's rect less the content's top 26 pixels";

    pBar->CurValue(50);
    Tick();
    EXPECT_EQ(30 - 392, a.LY());
    EXPECT_EQ(500 - 392, b.LY());
    EXPECT_EQ(0, a.LX());

    pBar->CurValue(100);
    Tick();
    EXPECT_EQ(30 - 784, a.LY()) << "a further 392, not 784";
    EXPECT_EQ(500 - 784, b.LY());
    EXPECT_EQ(-784, view.AppliedOffset());

    const int iCallsA = a.m_iCalls, iCallsB = b.m_iCalls;
    // Needs no tick: the reset moves the children back, returns the bar to 0 and reports the area
    // once to both children.
    view.ResetScroll();
    EXPECT_EQ(30, a.LY());
    EXPECT_EQ(500, b.LY());
    EXPECT_EQ(0, pBar->CurValue());
    EXPECT_EQ(iCallsA + 1, a.m_iCalls);
    EXPECT_EQ(iCallsB + 1, b.m_iCalls);

    CleanContent(view);
    Tick();
    EXPECT_EQ(30, a.LY()) << "an unchanged, clean tick moves nothing";
    EXPECT_EQ(iCallsA + 1, a.m_iCalls) << "and calls no child";
    EXPECT_TRUE(ContentDirty(view)) << "but still marks the view for redraw";
}

TEST_F(GUiScrollViewTest, ChildrenAreCroppedOrHiddenAgainstTheVisibleArea)
{
    // Area (10, 46)-(255, 350) in the parent's coordinates; at value 50 the children stand 392 higher.
    GUiScrollView view(10, 20, 246, 331, m_pParent.get(), TRUE, TRUE, GUiRect(0, 26, 246, 1140));
    // A child's top in the parent's coordinates is 20 + iY - 392. For 400 that is 28, so 46 - 28 =
    // 18 rows are cut and 22 remain; for 700 it is 328, leaving 350 - 328 = 22. The hidden
    // children keep their full crop.
    struct Case
    {
        const char* pName;
        int iY;
        int iVisible;
        Crop crop;
    } cases[] = {
        {"above the area", 30, 0, {0, 0, 200, 40}},
        {"inside", 500, 0x10, {0, 0, 200, 40}},
        {"across the area's top", 400, 0x10, {0, 18, 200, 22}},
        {"across the area's bottom", 700, 0x10, {0, 0, 200, 22}},
        {"below the area", 900, 0, {0, 0, 200, 40}},
    };
    std::vector<std::unique_ptr<GUiView>> children;
    for (const Case& c : cases)
        children.push_back(std::make_unique<GUiView>(0, c.iY, 200, 40, &view));
    ASSERT_TRUE(view.Create());
    view.ScrollBar()->CurValue(50);
    Tick();
    for (size_t i = 0; i < children.size(); ++i)
    {
        EXPECT_EQ(cases[i].iVisible, children[i]->GetVisible()) << cases[i].pName;
        EXPECT_EQ(cases[i].crop, CropOf(*children[i])) << cases[i].pName;
    }
}

TEST_F(GUiScrollViewTest, ContentThatFitsAndTheBarlessFormNeverMove)
{
    // 151 rows of content in a 200-pixel view leave nothing to scroll, so even value 100 gives
    // offset 0.
    GUiScrollView fits(0, 0, 100, 200, m_pParent.get(), TRUE, TRUE, GUiRect(0, 0, 99, 150));
    GUiView a(0, 10, 50, 20, &fits);
    GUiScrollView plain(300, 0, 100, 100, m_pParent.get());
    GUiView b(0, 10, 50, 20, &plain);
    ASSERT_TRUE(fits.Create());
    ASSERT_TRUE(plain.Create());
    EXPECT_EQ(nullptr, plain.ScrollBar());
    EXPECT_FALSE(plain.IsTickRegistered());
    EXPECT_EQ(GUiRect(300, 0, 400, 100), plain.ContentRect()) << "one pixel wider and taller than the view";
    fits.ScrollBar()->CurValue(100);
    // Asks for a layout in the barless view. It is not registered for ticks, which is why OnTick
    // is called by hand below.
    plain.SetLayoutDirty(TRUE);
    Tick();
    plain.OnTick(1);
    EXPECT_EQ(10, a.LY());
    EXPECT_EQ(10, b.LY());
}

TEST_F(GUiScrollViewTest, HidingHidesTheBarAndShowingLaysOutAPendingChange)
{
    // The second flag, FALSE here, makes the view horizontal. Content 300 wide in a 100-pixel view
    // leaves 200 to scroll, and value 50 moves half of it, 100.
    GUiScrollView view(0, 0, 100, 100, m_pParent.get(), TRUE, FALSE, GUiRect(0, 0, 299, 99));
    GUiView a(40, 10, 50, 20, &view);
    ASSERT_TRUE(view.Create());
    EXPECT_EQ(GUiPoint(0, 100), view.ScrollBar()->Rect().TopLeft()) << "a row below a horizontal view";
    EXPECT_EQ(100, view.ScrollBar()->Width());
    EXPECT_EQ(20, view.ScrollBar()->Height());
    view.Visible(FALSE, TRUE);
    EXPECT_FALSE(view.ScrollBar()->IsVisible());
    view.ScrollBar()->CurValue(50);
    // Called directly on the hidden view: a layout still runs, and ResetScroll() below works while
    // hidden too.
    view.OnTick(1);
    EXPECT_EQ(40 - 100, a.LX()) << "floor(200 x 0.5 x -1) along the width";
    view.ResetScroll();
    EXPECT_EQ(40, a.LX());
    view.Visible(TRUE, TRUE);
    EXPECT_TRUE(view.ScrollBar()->IsVisible());
    view.FadeOut(0.0f, 1.0f, FALSE);
    EXPECT_EQ(0, view.FadeMode()) << "a scroll view does not fade";
}
