/*
 * Checks how 3D parts of the UI claim scene and viewport slots in the universe, place themselves
 * on the 800 by 600 desktop, follow visibility and give the slots back on destruction. Two kinds
 * are covered: GUiRenderLayer, built directly or through a view, and GUi3DView, which lives inside
 * a host view. A constructed object has no 3D part until its create call succeeds. After that the
 * tests compare its handles with the slot tables, and read the recorded platform calls to see
 * whether a scene was drawn.
 */
#include "KLib/UI/GUiRenderLayer.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnCamera.h"
#include "support/LogCapture.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class GUiRenderLayerTest : public UiFixture
{
  protected:
    std::unique_ptr<GUiRenderLayer> NewLayer(int n, GUiView* pParent = nullptr)
    {
        return std::make_unique<GUiRenderLayer>(n, m_uWorld, GUiSystem::GetViewportID(), 0, pParent);
    }
    static void ViewportRect(LFnViewport& v, int* pX, int* pY)
    {
        int w = 0, h = 0;
        v.GetPositionSize(pX, pY, &w, &h);
    }
};
} // namespace

TEST_F(GUiRenderLayerTest, OutOfRangeRectangleIsClampedIntoTheDesktopAndLogged)
{
    LogCapture log;
    auto layer = NewLayer(3);
    ASSERT_TRUE(layer->Create3DLayer(-10, 20, 100, 100));
    EXPECT_TRUE(log.Saw("viewport range error !! (X<0)"));
    int x = -1, y = -1;
    ViewportRect(layer->Viewport3D(), &x, &y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(20, y);
    EXPECT_EQ(0, layer->GWIdx());
    // Scene and viewport slots are handed out from index 1, so the first layer gets 1 in both
    // tables.
    EXPECT_EQ(1, layer->SNIdx());
    EXPECT_EQ(1, layer->VPIdx());
    EXPECT_STREQ("RenderLayer3", G3DUniverse::FindSlot(0)->FindScene(1)->GetName().c_str());
    EXPECT_EQ(layer->Viewport3D().GetObjectID(),
              G3DUniverse::FindSlot(0)->FindViewport(1)->GetViewportID());
    EXPECT_NE(0u, layer->Camera());
    EXPECT_TRUE(layer->IsVisible3D());
    log.Clear();
    // A layer that already has its 3D part returns TRUE without using the new rectangle: (900,
    // 900) would otherwise be clamped and logged.
    EXPECT_TRUE(layer->Create3DLayer(900, 900, 10, 10));
    EXPECT_FALSE(log.Saw("viewport range error"));
    // Destruction clears the scene ID and puts the viewport slot's width back to 640 in place of
    // the layer's 100.
    layer.reset();
    EXPECT_EQ(0u, G3DUniverse::FindSlot(0)->FindScene(1)->GetSceneID());
    int vx = 0, vy = 0, w = 0, h = 0;
    G3DUniverse::FindSlot(0)->FindViewport(1)->GetRect(&vx, &vy, &w, &h);
    EXPECT_EQ(640, w);
}

TEST_F(GUiRenderLayerTest, EveryBoundIsClampedWithItsOwnLine)
{
    struct Case
    {
        int x, y;
        const char* pLine;
    } cases[] = {{900, 10, "(X>799)"}, {10, -5, "(Y<0)"}, {10, 700, "(Y>599)"}};
    for (const Case& c : cases)
    {
        LogCapture log;
        // The layer dies at the end of the pass, so its slot is free again for the next case.
        auto layer = NewLayer(4);
        layer->Create3DLayer(c.x, c.y, 10, 10);
        EXPECT_TRUE(log.Saw(c.pLine)) << c.pLine;
    }
}

TEST_F(GUiRenderLayerTest, NoFreeUniverseSlotIsRefusedWithoutAnAssertion)
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    // A nonzero scene ID marks a slot as taken; filling the slots from 1 upwards is enough to make
    // the search fail.
    for (int j = 1; j < G3DGameWorld::kScenes; ++j)
        pWorld->FindScene(j)->Set(0x7000000u + static_cast<uint32_t>(j), "taken", 1);
    LogCapture log;
    auto layer = NewLayer(6);
    EXPECT_FALSE(layer->Create3DLayer(0, 0, 10, 10));
    EXPECT_TRUE(log.Saw("j < 16"));
    EXPECT_EQ(0u, layer->Scene3D().GetObjectID());
    // A world in no universe slot is refused the same way.
    auto other = std::make_unique<GUiRenderLayer>(7, NewWorld(), GUiSystem::GetViewportID(), 0, nullptr);
    EXPECT_FALSE(other->Create3DLayer(0, 0, 10, 10));
}

TEST_F(GUiRenderLayerTest, MovingPastTheDesktopHidesOnlyThe3DPart)
{
    GUiView owner(0, 0, 100, 100, nullptr);
    auto layer = NewLayer(8, &owner);
    layer->Create3DLayer(10, 10, 100, 100);
    // 750 + 100 = 850 passes the 800-pixel desktop width, so the 3D part is hidden; moving back
    // inside shows it again.
    layer->Move3DLayerTo(750, 10);
    EXPECT_FALSE(layer->IsVisible3D());
    EXPECT_TRUE(layer->IsVisible2D());
    layer->Move3DLayerTo(10, 10);
    EXPECT_TRUE(layer->IsVisible3D());
    int x = 0, y = 0;
    ViewportRect(layer->Viewport3D(), &x, &y);
    EXPECT_EQ(10, x);
    owner.Visible(FALSE, FALSE);
    // (20, 20) lies inside the desktop, but a move must not reveal the 3D part while the owner is
    // hidden.
    layer->Move3DLayerTo(20, 20);
    EXPECT_FALSE(layer->IsVisible3D());
}

TEST_F(GUiRenderLayerTest, TheWorldsDefaultsOutliveALayerBuiltOverThem)
{
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    {
        // The inner scope destroys the layer before the checks. It borrowed the world's default
        // viewport and scene, so its destructor must leave both alive.
        GUiRenderLayer layer(11, m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(), nullptr);
        EXPECT_EQ(world.GetDefaultScene2D(), layer.Scene2D().GetObjectID());
    }
    // Handles are reopened by ID: a host of m_uWorld and a sprite that can be created show that
    // the objects still exist.
    LFnViewport v;
    v.SetObjectID(world.GetDefaultViewport());
    EXPECT_EQ(m_uWorld, v.GetHost());
    LFnScene2D s;
    s.SetObjectID(world.GetDefaultScene2D());
    EXPECT_NE(0u, s.CreateSprite(0));
}

TEST_F(GUiRenderLayerTest, AViewAsksFor3DAtCreateWhenNotYetCreated)
{
    GUiView v(30, 40, 100, 80, nullptr);
    // Before Create() the request only makes the layer object; its scene ID stays 0 until
    // v.Create() builds the 3D part at the view's own (30, 40).
    EXPECT_TRUE(v.Create3DLayer());
    GUiRenderLayer* pLayer = v.Get3DLayerData();
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(0u, pLayer->Scene3D().GetObjectID());
    v.Create();
    EXPECT_NE(0u, pLayer->Scene3D().GetObjectID());
    EXPECT_EQ(30, pLayer->Get3DLayerX());
    EXPECT_EQ(40, pLayer->Get3DLayerY());
}

TEST_F(GUiRenderLayerTest, DrawingRendersTheFirstLayerAndTheCursorScene)
{
    GUiView v(0, 0, 10, 10, nullptr);
    v.Create();
    auto Scenes = [&]
    {
        int n = 0;
        for (const Pf::RecordedCall& c : System()->Calls())
            n += c.sName == "BeginScene";
        return n;
    };
    ASSERT_NE(nullptr, System());
    System()->ClearLog();
    GUiSystem::Render2DGameWorld(TRUE);
    int iBoth = Scenes();
    EXPECT_GE(iBoth, 2);
    // Hiding layer 0 takes away one scene; the cursor scene goes on being drawn.
    GUiSystem::FindRenderLayer(0)->Visible(FALSE);
    System()->ClearLog();
    GUiSystem::Render2DGameWorld(TRUE);
    EXPECT_EQ(iBoth - 1, Scenes());
}

TEST_F(GUiRenderLayerTest, A3DViewTakesSlotsRendersWhenVisibleAndFreesThem)
{
    GUiView host(100, 50, 300, 200, nullptr);
    host.Create();
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    {
        GUi3DView view(10, 20, 64, 48, &host);
        EXPECT_FALSE(view.IsEnable());
        EXPECT_FALSE(view.Is3DCreated());
        view.MoveTo(5, 5);
        EXPECT_EQ(GUiPoint(10, 20), view.Rect().TopLeft());
        // Create3D takes screen coordinates: host (100, 50) plus origin (10, 20) gives (110, 70).
        ASSERT_TRUE(view.Create3D(110, 70, 64, 48));
        EXPECT_TRUE(view.Is3DCreated());
        EXPECT_STREQ("3DView0", pWorld->FindScene(view.SNIdx())->GetName().c_str());
        EXPECT_EQ(view.Viewport().GetObjectID(), pWorld->FindViewport(view.VPIdx())->GetViewportID());
        ASSERT_NE(0u, view.ResID());
        // Shown through the host: on the screen the origin is added to the host's position; inside the host
        // the view keeps its origin.
        EXPECT_EQ(GUiPoint(110, 70), view.ScreenPosition());
        EXPECT_EQ(GUiPoint(10, 20), view.Rect().TopLeft());
        int x = 0, y = 0, w = 0, h = 0;
        pWorld->FindViewport(view.VPIdx())->GetRect(&x, &y, &w, &h);
        EXPECT_EQ(110, x);
        System()->ClearLog();
        GUiSystem::PreRender3DView();
        bool bDrawn = false;
        for (const Pf::RecordedCall& c : System()->Calls())
            bDrawn |= c.sName == "BeginScene";
        EXPECT_TRUE(bDrawn);
        // A hidden view must cost no platform call at all, not merely skip BeginScene.
        view.Visible(FALSE, FALSE);
        System()->ClearLog();
        GUiSystem::PreRender3DView();
        EXPECT_TRUE(System()->Calls().empty());
    }
    for (int j = 1; j < G3DGameWorld::kScenes; ++j)
    {
        EXPECT_EQ(0u, pWorld->FindScene(j)->GetSceneID());
        EXPECT_EQ(0u, pWorld->FindViewport(j)->GetViewportID());
    }
    // Runs once more with the view destroyed: the pass must no longer reach it.
    GUiSystem::PreRender3DView();
}

// Both kinds of 3D part give their camera the same lens, with the aspect of their own viewport.
TEST_F(GUiRenderLayerTest, CamerasGetTheLensWithTheirViewportsAspect)
{
    // The camera is reopened through its ID, so the values come from the engine and not from the
    // UI object that set them.
    auto ExpectLens = [](NODEid uCamera, float fAspect, const char* pWhat) {
        LFnCamera camera;
        camera.SetObjectID(uCamera);
        EXPECT_FLOAT_EQ(fAspect, camera.GetAspect()) << pWhat;
        EXPECT_FLOAT_EQ(50.0f, camera.GetLof()) << pWhat;
        EXPECT_FLOAT_EQ(0.86f, camera.GetAperture()) << pWhat;
        EXPECT_FLOAT_EQ(5.0f, camera.GetNear()) << pWhat;
        EXPECT_FLOAT_EQ(5000.0f, camera.GetFar()) << pWhat;
    };
    auto layer = NewLayer(3);
    ASSERT_TRUE(layer->Create3DLayer(10, 20, 100, 40));
    ExpectLens(layer->Camera(), 2.5f, "layer");

    GUiView host(100, 50, 300, 200, nullptr);
    host.Create();
    GUi3DView view(10, 20, 64, 48, &host);
    ASSERT_TRUE(view.Create3D(110, 70, 64, 48));
    ExpectLens(view.Camera(), 64.0f / 48.0f, "3D view");
}
