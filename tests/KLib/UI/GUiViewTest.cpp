/*
 * Checks the base view: hit testing, fades, placement, layers, child lists, images, attached help
 * and menu views, and motion on ticks. A view has no sprite until Create, so tests compare
 * behaviour before and after that call, and compare the view's rectangle with what its sprite
 * reports. Fades are counted in calls to Tick, while moves and image animation also need m_Clock
 * advanced before the tick. Mouse tests set GUiSystem's last mouse position first, because a view
 * that moves or changes state is judged against it. Views given a null parent hang under the
 * desktop view, and a parent is declared before its children so that it outlives them unless a
 * test deletes it on purpose.
 */
#include "KLib/UI/GUiView.h"

#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Counts the notifications a view receives. The mouse handlers pass the event on to GUiView, so
// the view's own handling still runs while being counted.
class CountingView : public GUiView
{
  public:
    using GUiView::GUiView;
    int OnMouseIn(const GUiEvent& e) override
    {
        ++m_iIn;
        return GUiView::OnMouseIn(e);
    }
    int OnMouseOut(const GUiEvent& e) override
    {
        ++m_iOut;
        return GUiView::OnMouseOut(e);
    }
    void OnFadeOutFinished() override { ++m_iFadeOutDone; }
    int m_iIn = 0;
    int m_iOut = 0;
    int m_iFadeOutDone = 0;
};

using GUiViewTest = UiFixture;
} // namespace

TEST_F(GUiViewTest, ContainsUpToOnePixelPastTheRectInScreenCoordinates)
{
    GUiView parent(100, 50, 200, 200, nullptr);
    GUiView child(10, 10, 20, 20, &parent);
    // This is the child's own corner, yet it is refused while no sprite exists. Creating the
    // parent is enough to change that; the child is not created separately.
    EXPECT_FALSE(child.IsContain(GUiPoint(110, 60)));
    parent.Create();
    struct Case
    {
        int x, y;
        // The child starts at (100 + 10, 50 + 10) and is 20 wide, so its last pixel column is 129.
        // Column 130 still counts as inside and 131 does not; the rows follow the same rule at 80
        // and 81.
        BOOL bIn;
    } cases[] = {{110, 60, TRUE}, {130, 80, TRUE}, {131, 80, FALSE}, {109, 60, FALSE}, {130, 81, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bIn, child.IsContain(GUiPoint(c.x, c.y))) << c.x << "," << c.y;
    int iX = 0, iY = 0;
    child.GetScreenPosition(&iX, &iY);
    EXPECT_EQ(110, iX);
    EXPECT_EQ(60, iY);
}

TEST_F(GUiViewTest, FadeOutHidesAfterThirtyTicksAtFullOpacity)
{
    CountingView v(0, 0, 20, 20, nullptr);
    v.Create();
    // One second of fading takes 30 ticks, so after 29 the view is still visible but nearly
    // transparent.
    v.FadeOut(0, 1, FALSE);
    EXPECT_TRUE(v.IsTickRegistered());
    for (int i = 0; i < 29; ++i)
    {
        Tick();
        EXPECT_TRUE(v.IsVisible()) << i;
    }
    EXPECT_LT(v.GetImageOpaque(), 0.1f);
    // The last tick hides the view, puts the opacity back to 1 so that a later show is not
    // transparent, and reports the end.
    Tick();
    EXPECT_FALSE(v.IsVisible());
    EXPECT_FLOAT_EQ(1.0f, v.GetImageOpaque());
    EXPECT_EQ(1, v.m_iFadeOutDone);
    // A further tick must not report the end a second time.
    Tick();
    EXPECT_EQ(1, v.m_iFadeOutDone);
    EXPECT_EQ(0, v.GetVisible());
}

TEST_F(GUiViewTest, FadeInWithEqualTimesChangesNothing)
{
    GUiView v(0, 0, 20, 20, nullptr);
    v.Create();
    // Equal start and end times leave nothing to fade, so no tick is registered and the opacity
    // stays at 1.
    v.FadeIn(1, 1, FALSE);
    EXPECT_FALSE(v.IsTickRegistered());
    EXPECT_FLOAT_EQ(1.0f, v.GetImageOpaque());
    v.UnRegisterTickEvent();
    // The view turns transparent at once, before the first tick.
    v.FadeIn(0, 0.5f, FALSE);
    EXPECT_TRUE(v.IsTickRegistered());
    EXPECT_FLOAT_EQ(0.0f, v.GetImageOpaque());
    // Half a second is 15 ticks at the rate the fade-out test shows; the five extra ones check
    // that the opacity stays at 1.
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_TRUE(v.IsVisible());
    EXPECT_FLOAT_EQ(1.0f, v.GetImageOpaque());
}

TEST_F(GUiViewTest, MoveToCorrectPosClampsIntoTheScreen)
{
    GUiSystem::SetScreenSize(1280, 1024);
    GUiView v(0, 0, 200, 100, nullptr);
    struct Case
    {
        // The offset is added to the anchored position, then the result is kept on the screen.
        // Anchor 5 centres: (1280 - 200) / 2 - 50 = 490 and (1024 - 100) / 2 + 5 = 467. Anchor 9
        // starts from the bottom right corner, where +10 would leave the screen, so it stays at
        // (1080, 924). Anchor 3 gives 1080 - 5 = 1075 and a top of -5 that becomes 0. With anchor
        // 0 the top left corner lands on the screen centre.
        int x, y, anchor, ex, ey;
    } cases[] = {{10, 10, 9, 1080, 924},
                 {-50, 5, 5, 490, 467},
                 {400, 300, 0, 640, 512},
                 {5000, 5000, 1, 1080, 924},
                 {-5, -5, 3, 1075, 0}};
    for (const Case& c : cases)
    {
        v.MoveToCorrectPos(c.x, c.y, c.anchor);
        EXPECT_EQ(GUiPoint(c.ex, c.ey), v.Rect().TopLeft()) << c.anchor;
    }
}

TEST_F(GUiViewTest, ResolutionPlacementScalesTheCentreExceptZeroCoordinates)
{
    GUiSystem::SetScreenSize(1600, 1200);
    GUiView v(0, 0, 100, 50, nullptr);
    GUiRect out;
    // The rectangle spans 350 to 449, so its centre is 400. At 1600 wide the centre goes to 800,
    // and half the width of 100 is taken off: 750. The zero top is kept as it is instead of being
    // scaled.
    v.CalculateViewPositionByResolution(GUiRect(350, 0, 449, 49), out);
    EXPECT_EQ(GUiPoint(750, 0), out.TopLeft());
    GUiSystem::SetScreenSize(1024, 768);
    // At 1024 x 768 the position comes back unchanged.
    v.CalculateViewPositionByResolution(GUiRect(350, 10, 449, 59), out);
    EXPECT_EQ(GUiPoint(350, 10), out.TopLeft());
}

TEST_F(GUiViewTest, ViewLayerAndDepth)
{
    GUiView v(0, 0, 10, 10, nullptr);
    // Before Create neither the render layer nor the view layer takes the new value.
    v.SetRenderLayer(3);
    EXPECT_EQ(0, v.GetRenderLayer());
    v.SetViewLayer(20);
    EXPECT_EQ(LAYER_BASE, v.GetLayer());
    v.Create();
    EXPECT_EQ(LAYER_BASE, SpriteDepth(v));
    // The offset is added when the view layer is next set, so 20 becomes 24 both in the view and
    // in its sprite's depth.
    v.SetLayerOffset(4);
    v.SetViewLayer(20);
    EXPECT_EQ(24, v.GetLayer());
    EXPECT_EQ(24, SpriteDepth(v));
}

TEST_F(GUiViewTest, ChildrenAreNewestFirstUntilSorted)
{
    GUiView parent(0, 0, 100, 100, nullptr);
    GUiView a(0, 0, 1, 1, &parent), b(0, 0, 1, 1, &parent), c(0, 0, 1, 1, &parent);
    // FirstChild restarts the walk and NextChild continues it. NextChild takes no argument, so the
    // position is kept in the parent and a second walk over the same parent would disturb the
    // first.
    EXPECT_EQ(&c, parent.FirstChild());
    EXPECT_EQ(&b, parent.NextChild());
    EXPECT_EQ(&a, parent.NextChild());
    EXPECT_EQ(nullptr, parent.NextChild());
    // The oldest child, last in the walk so far, comes to the front once its layer is set and the
    // list is sorted.
    a.Layer(5);
    parent.LayerSort();
    EXPECT_EQ(&a, parent.FirstChild());
    EXPECT_EQ(&a, parent.LastChild() == &a ? nullptr : parent.FirstChild());
}

TEST_F(GUiViewTest, ParentScaleDoublesTheSizeAtConstruction)
{
    GUiView parent(0, 0, 100, 100, nullptr);
    parent.Scale(2.0f, 2.0f);
    EXPECT_EQ(200, parent.Width());
    // The child takes over the parent's scale while it is constructed, so 10 x 20 becomes 20 x 40.
    GUiView child(5, 5, 10, 20, &parent);
    EXPECT_EQ(20, child.Width());
    EXPECT_EQ(40, child.Height());
    // A zero factor is refused and the earlier scale stays.
    parent.Scale(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(2.0f, parent.ScaleX());
}

TEST_F(GUiViewTest, MovingUnderTheRestingMouseSendsOneInAndOneOut)
{
    // The mouse never moves in this test; only the view does. At (200, 200) it comes to cover the
    // point, at (190, 190) it covers it still, so no second mouse-in is sent, and at (0, 0) it has
    // left it.
    GUiSystem::LastMousePosition(GUiPoint(205, 205));
    CountingView v(0, 0, 20, 20, nullptr);
    v.Create();
    v.MoveTo(200, 200);
    EXPECT_EQ(1, v.m_iIn);
    v.MoveTo(190, 190);
    EXPECT_EQ(1, v.m_iIn);
    v.MoveTo(0, 0);
    EXPECT_EQ(1, v.m_iOut);
    EXPECT_FALSE(v.bIn());
    int iX = 0, iY = 0;
    v.GetPosition(&iX, &iY);
    EXPECT_EQ(0, iX);
}

TEST_F(GUiViewTest, DisablingUnderTheMouseSendsOneOutAndEnablingOneIn)
{
    GUiSystem::LastMousePosition(GUiPoint(5, 5));
    CountingView v(0, 0, 20, 20, nullptr);
    v.Create();
    // The count of mouse-ins is still 1 at the end, so Create sent none although the mouse was
    // already inside. Disabling sends the mouse-out all the same.
    v.Enable(FALSE, FALSE);
    EXPECT_EQ(1, v.m_iOut);
    EXPECT_FALSE(v.bIn());
    v.Enable(TRUE, FALSE);
    EXPECT_EQ(1, v.m_iIn);
}

TEST_F(GUiViewTest, HiddenNotRecursiveClearsOnlyOwnMouseIn)
{
    GUiView parent(0, 0, 100, 100, nullptr);
    GUiView child(0, 0, 10, 10, &parent);
    parent.SetbIn();
    child.SetbIn();
    // The second FALSE limits the change to the parent itself, so the child keeps the flag set by
    // hand above.
    parent.Visible(FALSE, FALSE);
    EXPECT_FALSE(parent.bIn());
    EXPECT_TRUE(child.bIn());
}

TEST_F(GUiViewTest, CreateWarnsForAChildCreatedBeforeItsParent)
{
    LogCapture log;
    GUiView parent(0, 0, 100, 100, nullptr);
    GUiView child(0, 0, 10, 10, &parent);
    child.Create();
    parent.Create();
    // The text has to match the logged line letter for letter, spelling included.
    EXPECT_TRUE(log.Saw("Child Obj. can't Create sprite beofre than parent Obj."));
    EXPECT_TRUE(parent.IsCreated());
}

TEST_F(GUiViewTest, DeletedParentLeavesChildrenWithNoParent)
{
    // The parent lives on the heap so that it can go before its child, which is destroyed only at
    // the end of the test.
    auto* pParent = new GUiView(0, 0, 100, 100, nullptr);
    GUiView child(0, 0, 10, 10, pParent);
    delete pParent;
    EXPECT_EQ(nullptr, child.Parent());
    GUiView* pDesk = GUiSystem::DesktopView();
    int iBefore = pDesk->NumChildren();
    // A null parent in the constructor means the desktop, so its child count grows by one.
    GUiView other(0, 0, 1, 1, nullptr);
    EXPECT_EQ(iBefore + 1, pDesk->NumChildren());
    // The cast picks the overload. The view leaves the desktop's child list, yet Parent still
    // answers with the desktop, so the count and the pointer have to be checked separately.
    other.Parent(static_cast<GUiObject*>(nullptr));
    EXPECT_EQ(pDesk, other.Parent());
    EXPECT_EQ(iBefore, pDesk->NumChildren());
}

TEST_F(GUiViewTest, MissingImageIsLoggedAndTheViewKeepsAnEmptySprite)
{
    LogCapture log;
    GUiView v(3, 4, 30, 40, nullptr, "no_such_image", 1, GUiColor(255, 0, 255));
    v.Create();
    EXPECT_TRUE(log.Saw("Load Sprite - no_such_image error!!"));
    // A failed load still gives a sprite, sized from the view (30 x 40) because there is no image
    // to take a size from.
    ASSERT_NE(0u, v.ResID());
    int iW = 0, iH = 0;
    v.GetSize(&iW, &iH);
    EXPECT_EQ(30, iW);
    EXPECT_EQ(40, iH);
}

TEST_F(GUiViewTest, AnImageFromAFileIsLoadedAndASecondViewClonesIt)
{
    TempFolder folder;
    std::vector<uint8_t> pixels(4 * 4 * 3, 0x80);
    std::string sBmp = qmtest::BmpFile(4, 4, 24, {}, pixels, 0, true);
    folder.Write("tile.bmp", sBmp);
    // Image names are looked up in the world's image path, so the path is set before a view with
    // an image is created. The name is given without the file's extension.
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SetImagePath(folder.Path().c_str());
    const char* sPath = "tile";
    LogCapture log;
    GUiView a(0, 0, 4, 4, nullptr, sPath, 1, GUiColor(255, 0, 255));
    a.Create();
    // Each logged message becomes a failure that carries its text, so a failed load shows its
    // reason.
    for (const auto& m : log.Messages())
        ADD_FAILURE() << m.sTitle << ": " << m.sText;
    GUiView b(10, 0, 4, 4, nullptr, sPath, 1, GUiColor(255, 0, 255));
    b.Create();
    // The same image name must not share one sprite: the second view has its own id and its own
    // position.
    EXPECT_NE(a.ResID(), b.ResID());
    int iX = 0, iY = 0;
    b.GetPosition(&iX, &iY);
    EXPECT_EQ(10, iX);
}

TEST_F(GUiViewTest, AnImageFromMemoryReplacesTheSpriteAndShortBlocksAreRefused)
{
    // 2 x 2 pixels, blue, green, red, top row first.
    const std::vector<uint8_t> px = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    GUiView parent(0, 0, 100, 100, nullptr);
    GUiView v(5, 6, 2, 2, &parent);
    GUiView child(0, 0, 1, 1, &v);
    v.SetImageOpaque(0.5f);
    // Before Create only the name and parameter change.
    v.SetImage(px.data(), px.size());
    EXPECT_EQ(0u, v.ResID());
    parent.Create();
    LogCapture log;
    v.SetImage(px.data(), px.size());
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_NE(0u, v.ResID());
    // An image from memory has no name, so the name is cleared rather than left over.
    EXPECT_TRUE(v.GetImageName().IsEmpty());
    int iPages = 0, iX = 0, iY = 0, iW = 0, iH = 0;
    v.GetClipAmount(&iPages, nullptr, nullptr);
    EXPECT_EQ(1, iPages);
    v.GetPosition(&iX, &iY);
    v.GetSize(&iW, &iH);
    EXPECT_EQ((std::vector<int>{5, 6, 2, 2}), (std::vector<int>{iX, iY, iW, iH}));
    // The child hangs under the new sprite.
    LFnSprite childSprite;
    // Replacing the sprite gives the view a new one, and a child still attached to the old sprite
    // would be lost; the child's sprite is asked for its parent to prove the link.
    childSprite.SetObjectID(child.ResID());
    EXPECT_EQ(v.ResID(), childSprite.GetParent());
    uint32_t uFormat = 0;
    int iPitch = 0;
    auto* p = static_cast<uint8_t*>(v.LockImage(0, nullptr, nullptr, &iPitch, &uFormat));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(21u, uFormat); // A8R8G8B8
    // This is the second pixel of the second row, bytes 10, 11 and 12 as blue, green and red,
    // which read as 0x0C0B0A. Rows are iPitch bytes apart, so the offset is added before the cast.
    EXPECT_EQ(0x0C0B0Au, reinterpret_cast<uint32_t*>(p + iPitch)[1] & 0xFFFFFFu);
    v.UnlockImage(0);

    // A block one byte short, or none, is never read: an empty sprite of the view's size and the line.
    for (size_t uBytes : {px.size() - 1, size_t{0}})
    {
        // A new capture for each round keeps the first round's line from satisfying the second.
        LogCapture refused;
        v.SetImage(uBytes ? px.data() : nullptr, uBytes);
        EXPECT_TRUE(refused.Saw("Load Sprite - error!!")) << uBytes;
        ASSERT_NE(0u, v.ResID());
        v.GetSize(&iW, &iH);
        EXPECT_EQ(2, iW);
        EXPECT_EQ(2, iH);
    }
}

TEST_F(GUiViewTest, HelpViewIsClampedToTheDesktop)
{
    GUiView target(0, 0, 800, 600, nullptr);
    GUiView help(0, 0, 100, 50, nullptr);
    target.Create();
    help.Create();
    // Attaching the help view hides it at once and lifts it to the help layer.
    target.HelpView(&help, 10, 10);
    EXPECT_FALSE(help.IsVisible());
    EXPECT_EQ(LAYER_HELP, SpriteDepth(help));
    GUiSystem::LastMousePosition(GUiPoint(750, 580));
    target.OnMouseMove(GUiEvent(GUIEVENT_MOUSE_MOVE, 750, 580));
    EXPECT_TRUE(help.IsVisible());
    // Next to the mouse the 100 x 50 view would cross the edges, so it is pulled back to 800 - 100
    // = 700 and 600 - 50 = 550.
    EXPECT_EQ(GUiPoint(700, 550), help.Rect().TopLeft());
    target.OnMouseOut(GUiEvent(GUIEVENT_MOUSE_OUT));
    EXPECT_FALSE(help.IsVisible());
}

TEST_F(GUiViewTest, AHelpViewOrPopupMenuDeletedFirstLeavesItsHolderWithout)
{
    GUiView target(0, 0, 200, 200, nullptr);
    GUiView other(0, 0, 10, 10, nullptr);
    auto* pHelp = new GUiView(0, 0, 50, 20, nullptr);
    auto* pMenu = new GUiView(0, 0, 50, 80, nullptr);
    target.Create();
    pHelp->Create();
    pMenu->Create();
    target.HelpView(pHelp);
    target.PopupMenu(pMenu);
    // The menu is also the help view of a second holder, so deleting it has to clear two holders
    // in two different roles.
    other.HelpView(pMenu);
    delete pHelp;
    delete pMenu;
    EXPECT_EQ(nullptr, target.HelpView());
    EXPECT_EQ(nullptr, target.PopupMenu());
    EXPECT_EQ(nullptr, other.HelpView());
    // The mouse over the holder and a right click reach no deleted view.
    GUiSystem::LastMousePosition(GUiPoint(20, 20));
    target.OnMouseMove(GUiEvent(GUIEVENT_MOUSE_MOVE, 20, 20));
    target.OnRMouseClick(GUiEvent(GUIEVENT_R_MOUSE_CLICK, 20, 20));
    EXPECT_EQ(nullptr, GUiSystem::PopupMenu());
}

TEST_F(GUiViewTest, RightClickOpensThePopupMenu)
{
    GUiView target(100, 100, 200, 200, nullptr);
    GUiView menu(0, 0, 50, 80, nullptr);
    target.Create();
    menu.Create();
    target.PopupMenu(&menu);
    EXPECT_FALSE(menu.IsVisible());
    GUiSystem::LastMousePosition(GUiPoint(150, 160));
    // The menu opens one pixel right of the click and four above it: (150 + 1, 160 - 4).
    target.OnRMouseClick(GUiEvent(GUIEVENT_R_MOUSE_CLICK, 150, 160));
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_TRUE(menu.IsEnable());
    EXPECT_EQ(&menu, GUiSystem::PopupMenu());
    // The menu's parent is the desktop at (0, 0).
    EXPECT_EQ(GUiPoint(151, 156), menu.Rect().TopLeft());
    // Hiding the view closes the menu it opened.
    target.Visible(FALSE, TRUE);
    EXPECT_FALSE(menu.IsVisible());
}

TEST_F(GUiViewTest, StateSequenceSelectsTheClipOnMouseIn)
{
    GUiView v(0, 0, 10, 10, nullptr);
    // An index of 8 must be ignored and not end up in entry 0.
    v.SetImageSequence(8, 1, 1, 1.0f);
    EXPECT_FALSE(v.GetImageSequence(0).IsEnable());
    // The sequence is stored before Create and takes effect only when the mouse enters and the
    // state changes.
    v.SetImageSequence(GUiObject_ST_MOUSE_IN, 2, 3, 5.0f);
    v.Create();
    v.OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN));
    EXPECT_EQ(GUiObject_ST_MOUSE_IN, v.State());
    EXPECT_EQ(1, v.GetImageLoopType());
}

TEST_F(GUiViewTest, DoMoveFollowsTheTraceOnTicksToItsEnd)
{
    GUiView v(0, 0, 10, 10, nullptr);
    v.Create();
    v.RegisterTickEvent();
    // The view jumps to the start of the trace at once. Halfway through the second it is at (20 +
    // 50, 10 + 25) = (70, 35).
    v.DoMove(GUiLineTrace(20, 10, 0, 120, 60, 0), 1.0f);
    EXPECT_EQ(GUiPoint(20, 10), v.Rect().TopLeft());
    m_Clock.Advance(0.5);
    Tick();
    EXPECT_EQ(GUiPoint(70, 35), v.Rect().TopLeft());
    EXPECT_TRUE(v.IsMoving());
    // The total is now 1.1 seconds, past the end: the view stops exactly on the end point and does
    // not overshoot.
    m_Clock.Advance(0.6);
    Tick();
    EXPECT_EQ(GUiPoint(120, 60), v.Rect().TopLeft());
    EXPECT_FALSE(v.IsMoving());
    int iX = 0, iY = 0;
    v.GetPosition(&iX, &iY);
    EXPECT_EQ(120, iX);
}

TEST_F(GUiViewTest, ImageAnimationStepsOncePerIntervalAndWraps)
{
    TempFolder folder;
    folder.Write("strip.bmp",
                 qmtest::BmpFile(40, 10, 24, {}, std::vector<uint8_t>(40 * 10 * 3, 0x30), 0, true));
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SetImagePath(folder.Path().c_str());
    GUiView v(0, 0, 10, 10, nullptr, "strip", 1, GUiColor(255, 0, 255));
    v.Create();
    int iPages = 0, iColumns = 0, iRows = 0;
    v.GetClipAmount(&iPages, &iColumns, &iRows);
    ASSERT_EQ(4, iColumns);
    v.RegisterTickEvent();
    v.ImageLoopType(1, 10.0f, TRUE);
    // Starting at -1 shows that GetClip wrote the values, since column 0 is a valid answer.
    int iPage = -1, iColumn = -1, iRow = -1;
    // Ten steps a second make an interval of 0.1, so a single tick after 0.35 seconds has to make
    // three steps.
    m_Clock.Advance(0.35);
    Tick();
    v.GetClip(&iPage, &iColumn, &iRow);
    EXPECT_EQ(3, iColumn);
    // The timer kept its phase: 0.05 s more makes the fourth step, which wraps.
    m_Clock.Advance(0.06);
    Tick();
    v.GetClip(&iPage, &iColumn, &iRow);
    EXPECT_EQ(0, iColumn);
}
