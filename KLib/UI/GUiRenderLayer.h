#pragma once
// A UI render layer: one 2D scene drawn by a 2D viewport, and optionally a 3D part (scene, viewport
// and camera) placed on the screen in step with the view that owns the layer. The 3D scene and
// viewport are registered in free universe slots of the layer's game world.
#include "KLib/UI/GUiBaseTypes.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"

class GUiView;

class GUiRenderLayer
{
  public:
    // A zero 2D scene makes a new one; the 2D viewport must be given (a zero one leaves the layer unusable
    // and logs). The layer owns its 3D part, and its 2D viewport and scene unless they are the world's
    // defaults.
    GUiRenderLayer(int iLayer, uint32_t uWorld, VIEWPORTid uViewport2D, SCENE2Did uScene2D, GUiView* pParent);
    ~GUiRenderLayer();
    GUiRenderLayer(const GUiRenderLayer&) = delete;
    GUiRenderLayer& operator=(const GUiRenderLayer&) = delete;

    // FALSE when refused (no desktop, no free universe slot).
    BOOL Create3DLayer(int iX, int iY, int iWidth, int iHeight);
    void Move3DLayerTo(int iX, int iY, BOOL bRelative = FALSE);
    void Visible(BOOL b2D, BOOL b3D);
    void Visible(BOOL b) { Visible(b, b); }
    BOOL IsVisible2D() const { return m_bVisible2D; }
    BOOL IsVisible3D() const { return m_bVisible3D; }
    void Set3DTop(BOOL b) { m_b3DTop = b; }
    BOOL Is3DTop() const { return m_b3DTop; }
    NODEid UserCamera() const { return m_uUserCamera; }
    void UserCamera(NODEid u) { m_uUserCamera = u; }

    LFnScene2D& Scene2D() { return m_fcScene2D; }
    LFnScene& Scene3D() { return m_fcScene; }
    LFnViewport& Viewport2D() { return m_fc2DViewport; }
    LFnViewport& Viewport3D() { return m_fc3DViewport; }
    // The 3D part's camera node (made through the scene).
    NODEid Camera() const { return m_uCamera; }
    GUiView* Parent() const { return m_pParent; }
    const GUiPoint& ViewportOffset() const { return m_ViewportOffset; }
    int GWIdx() const { return m_iGWIdx; }
    int SNIdx() const { return m_iSNIdx; }
    int VPIdx() const { return m_iVPIdx; }
    int Get3DLayerX() const { return m_i3DX; }
    int Get3DLayerY() const { return m_i3DY; }
    int Get3DLayerWidth() const { return m_i3DWidth; }
    int Get3DLayerHeight() const { return m_i3DHeight; }
    int RenderLayer() const { return m_iRenderLayer; }

  private:
    BOOL _ParentVisible() const;

    int m_iRenderLayer;
    LFnGameWorld m_GameWorld;
    LFnScene m_fcScene;
    LFnViewport m_fc2DViewport;
    LFnViewport m_fc3DViewport;
    NODEid m_uCamera = 0;
    NODEid m_uUserCamera = 0;
    GUiPoint m_ViewportOffset;
    GUiView* m_pParent;
    int m_i3DX = 0;
    int m_i3DY = 0;
    int m_i3DWidth = 0;
    int m_i3DHeight = 0;
    int m_iGWIdx = -1;
    int m_iSNIdx = -1;
    int m_iVPIdx = -1;
    BOOL m_bVisible2D = TRUE;
    BOOL m_bVisible3D = FALSE;
    BOOL m_b3DTop = TRUE;
    LFnScene2D m_fcScene2D;
};

#include "KLib/UI/GUiView.h"

// A view that renders its own 3D scene into its sprite (previews inside windows). It takes no input.
class GUi3DView : public GUiView
{
  public:
    GUi3DView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    ~GUi3DView() override;
    GUi3DView(const GUi3DView&) = delete;
    GUiObject* Clone() const override { return nullptr; }

    // FALSE when refused (no free universe slot).
    BOOL Create3D(int iX, int iY, int iWidth, int iHeight);
    BOOL Is3DCreated() const { return m_fcScene.GetObjectID() != 0; }
    void PreRender();
    NODEid Camera() const { return m_uCamera; }
    void SetUserCamera(NODEid u) { m_uUserCamera = u; }
    LFnScene& Scene() { return m_fcScene; }
    LFnViewport& Viewport() { return m_fcViewport; }
    int GWIdx() const { return m_iGWIdx; }
    int SNIdx() const { return m_iSNIdx; }
    int VPIdx() const { return m_iVPIdx; }
    // The viewport's size in pixels, 0 before Create3D.
    int GetViewportWidth() const { return m_iVWidth; }
    int GetViewportHeight() const { return m_iVHeight; }

    void Visible(BOOL bVisible, BOOL bRecursive) override;
    BOOL IsContain(const GUiPoint& p) const override;
    void MoveTo(const GUiPoint& p) override;
    using GUiView::MoveTo;
    // A background colour given to the view fills its picture before the scene is drawn; without one the
    // picture stays clear around the scene.
    void BackgroundColor(const GUiColor& c) override;
    using GUiView::BackgroundColor;
    void FadeIn(float, float, BOOL) override {}
    void FadeOut(float, float, BOOL) override {}

  private:
    LFnGameWorld m_GameWorld;
    LFnScene m_fcScene;
    LFnViewport m_fcViewport;
    NODEid m_uCamera = 0;
    NODEid m_uUserCamera = 0;
    GUiPoint m_Origin;
    GUiView* m_pHost;
    bool m_bFillBackground = false;
    int m_iVX = 0;
    int m_iVY = 0;
    int m_iVWidth = 0;
    int m_iVHeight = 0;
    int m_iGWIdx = -1;
    int m_iSNIdx = -1;
    int m_iVPIdx = -1;
};
