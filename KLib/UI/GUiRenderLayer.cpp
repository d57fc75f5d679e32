/*
 * Builds, moves and tears down the 3D parts of the UI, either as a layer placed on the screen or
 * as a view that renders into its own sprite. Both kinds first look for free slots in the universe
 * entry of their game world, then make a scene, viewport and camera and enter them in those slots.
 * The slot indices are kept so that later moves and the destructors can reach the same entries.
 * For the sprite kind, Create3D must succeed before PreRender or MoveTo has any effect.
 */
#include "KLib/UI/GUiRenderLayer.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnCamera.h"
#include "engine/world/iLSyViewport.h"

namespace
{
// Every UI camera gets the same lens; only the aspect follows its viewport.
void SetUpLens(NODEid uCamera, int iWidth, int iHeight)
{
    LFnCamera camera;
    camera.SetObjectID(uCamera);
    // An empty viewport keeps the camera's own aspect rather than an infinite one.
    if (iHeight > 0)
        camera.SetAspect(static_cast<float>(iWidth) / static_cast<float>(iHeight));
    camera.SetLof(50.0f);
    camera.SetAperture(0.86f);
    camera.SetNear(5.0f);
    camera.SetFar(5000.0f);
}
} // namespace

GUiRenderLayer::GUiRenderLayer(int iLayer, uint32_t uWorld, VIEWPORTid uViewport2D, SCENE2Did uScene2D,
                               GUiView* pParent)
    : m_iRenderLayer(iLayer), m_pParent(pParent)
{
    // The world handle must be bound first, because a new 2D scene may be made through it just
    // below.
    m_GameWorld.SetObjectID(uWorld);
    if (uViewport2D == 0)
        debug_out.DisplayMsg(1, "GUiRenderLayer::GUiRenderLayer() error !!", "idGivenViewport2D != 0");
    m_fc2DViewport.SetObjectID(uViewport2D);
    m_fcScene2D.SetObjectID(uScene2D ? uScene2D : m_GameWorld.CreateScene2D());
}

GUiRenderLayer::~GUiRenderLayer()
{
    // The slots are released before the engine objects are deleted, so no slot is left naming a
    // deleted scene or viewport.
    if (G3DGameWorld* pWorld = G3DUniverse::FindSlot(m_iGWIdx))
    {
        if (G3DScene* p = pWorld->FindScene(m_iSNIdx))
            p->Reset();
        if (G3DViewport* p = pWorld->FindViewport(m_iVPIdx))
            p->Reset();
    }
    // The camera is deleted through the scene handle, so it has to go before the scene.
    if (m_uCamera)
        m_fcScene.DeleteCamera(m_uCamera);
    if (m_fcScene.GetObjectID())
        m_GameWorld.DeleteScene(m_fcScene.GetObjectID());
    // The default viewport and the default 2D scene belong to the world and may serve others, so
    // they are kept.
    if (m_fc2DViewport.GetObjectID() && m_fc2DViewport.GetObjectID() != m_GameWorld.GetDefaultViewport())
        m_GameWorld.DeleteViewport(m_fc2DViewport.GetObjectID());
    if (m_fc3DViewport.GetObjectID())
        m_GameWorld.DeleteViewport(m_fc3DViewport.GetObjectID());
    if (m_fcScene2D.GetObjectID() && m_fcScene2D.GetObjectID() != m_GameWorld.GetDefaultScene2D())
        m_GameWorld.DeleteScene2D(m_fcScene2D.GetObjectID());
}

BOOL GUiRenderLayer::_ParentVisible() const
{
    // A layer without a parent counts as having a visible one.
    return m_pParent ? m_pParent->IsVisible() : TRUE;
}

// Makes the 3D part once; a later call returns TRUE and ignores its new rectangle. Only the
// top-left corner is brought into the desktop, while the size is used as given.
BOOL GUiRenderLayer::Create3DLayer(int iX, int iY, int iWidth, int iHeight)
{
    static const char kTitle[] = "GUiRenderLayer::Create3DLayer() error !!";
    if (m_fcScene.GetObjectID())
        return TRUE;
    GUiView* pDesk = GUiSystem::DesktopView();
    if (!pDesk)
    {
        debug_out.DisplayMsg(1, kTitle, "pDeskTop");
        return FALSE;
    }
    // The limits are inclusive: a desktop at 0 with width 800 allows 0 to 799, so an X of 900
    // becomes 799.
    int iMinX = pDesk->LX(), iMaxX = pDesk->LX() + pDesk->Width() - 1;
    int iMinY = pDesk->LY(), iMaxY = pDesk->LY() + pDesk->Height() - 1;
    if (iX < iMinX)
    {
        debug_out.DisplayMsg(1, kTitle, "viewport range error !! (X<%d)", iMinX);
        iX = iMinX;
    }
    if (iX > iMaxX)
    {
        debug_out.DisplayMsg(1, kTitle, "viewport range error !! (X>%d)", iMaxX);
        iX = iMaxX;
    }
    if (iY < iMinY)
    {
        debug_out.DisplayMsg(1, kTitle, "viewport range error !! (Y<%d)", iMinY);
        iY = iMinY;
    }
    if (iY > iMaxY)
    {
        debug_out.DisplayMsg(1, kTitle, "viewport range error !! (Y>%d)", iMaxY);
        iY = iMaxY;
    }
    // Slots first, so that a refusal leaves no engine objects behind.
    int iGW = G3DUniverse::FindUniverse(m_GameWorld.GetObjectID());
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(iGW);
    // A viewport slot is needed only when this call is going to make the viewport itself.
    if (!pWorld || pWorld->FindFreeScene() < 0 ||
        (!m_fc3DViewport.GetObjectID() && pWorld->FindFreeViewport() < 0))
    {
        debug_out.DisplayMsg(1, kTitle, "j < 16");
        return FALSE;
    }
    // Taken after clamping, as the distance from the parent's global position. With the parent at
    // (100, 50) and the corner at (120, 80) it is (20, 30), and a relative move to (200, 50) then
    // puts the viewport at (220, 80).
    if (m_pParent)
        m_ViewportOffset = GUiPoint(iX, iY) - m_pParent->GPosition();
    GUtString sName = GUtString("RenderLayer") + GUtString(m_iRenderLayer);
    m_fcScene.SetObjectID(m_GameWorld.CreateScene());
    m_iGWIdx = iGW;
    m_iSNIdx = pWorld->FindFreeScene();
    pWorld->FindScene(m_iSNIdx)->Set(m_fcScene.GetObjectID(), sName, 1);
    if (!m_fc3DViewport.GetObjectID())
    {
        // Kept because Move3DLayerTo needs the size to test whether the viewport still fits on the
        // desktop.
        m_i3DX = iX;
        m_i3DY = iY;
        m_i3DWidth = iWidth;
        m_i3DHeight = iHeight;
        m_fc3DViewport.SetObjectID(m_GameWorld.CreateViewport(iX, iY, iWidth, iHeight));
        m_iVPIdx = pWorld->FindFreeViewport();
        pWorld->FindViewport(m_iVPIdx)->Set(m_fc3DViewport.GetObjectID(), sName, iX, iY, iWidth, iHeight);
    }
    m_uCamera = m_fcScene.CreateCamera(0);
    SetUpLens(m_uCamera, iWidth, iHeight);
    m_bVisible3D = _ParentVisible();
    return TRUE;
}

// Moves the viewport, or hides the 3D part if any of it would leave the desktop; nothing is cut to
// fit. With bRelative the position is the parent's, and the stored offset is added.
void GUiRenderLayer::Move3DLayerTo(int iX, int iY, BOOL bRelative)
{
    if (bRelative)
    {
        iX += m_ViewportOffset.X();
        iY += m_ViewportOffset.Y();
    }
    m_i3DX = iX;
    m_i3DY = iY;
    if (GUiView* pDesk = GUiSystem::DesktopView())
    {
        GUiPoint d = pDesk->GPosition();
        int iRight = d.X() + pDesk->Width(), iBottom = d.Y() + pDesk->Height();
        // On a desktop 800 wide at 0, a viewport 300 wide is shown at X 500, where it ends exactly
        // at 800, and hidden at 501.
        if (iX < d.X() || iY < d.Y() || iX + m_i3DWidth > iRight || iY + m_i3DHeight > iBottom)
            m_bVisible3D = FALSE;
        else
            m_bVisible2D = m_bVisible3D = _ParentVisible();
    }
    // While hidden, the engine viewport and its slot stay at their last place; only m_i3DX and
    // m_i3DY follow the request.
    if (!m_bVisible3D)
        return;
    m_fc3DViewport.SetPosition(iX, iY);
    if (G3DGameWorld* pWorld = G3DUniverse::FindSlot(m_iGWIdx))
        if (G3DViewport* p = pWorld->FindViewport(m_iVPIdx))
            p->SetPosition(iX, iY);
}

void GUiRenderLayer::Visible(BOOL b2D, BOOL b3D)
{
    // Only the flags change here; the viewports themselves are not touched.
    m_bVisible2D = b2D;
    m_bVisible3D = b3D;
}

GUi3DView::GUi3DView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent), m_Origin(iX, iY), m_pHost(pParent)
{
    // Needed before Create3D, which finds its universe slot by this world id.
    m_GameWorld.SetObjectID(GUiSystem::GetGameWorldID());
    // Disabled from the start, so that the picture does not take input meant for its window.
    Enable(FALSE, FALSE);
}

GUi3DView::~GUi3DView()
{
    if (G3DGameWorld* pWorld = G3DUniverse::FindSlot(m_iGWIdx))
    {
        if (G3DScene* p = pWorld->FindScene(m_iSNIdx))
            p->Reset();
        if (G3DViewport* p = pWorld->FindViewport(m_iVPIdx))
            p->Reset();
    }
    if (m_uCamera)
        m_fcScene.DeleteCamera(m_uCamera);
    if (m_fcScene.GetObjectID())
        m_GameWorld.DeleteScene(m_fcScene.GetObjectID());
    if (m_fcViewport.GetObjectID())
        m_GameWorld.DeleteViewport(m_fcViewport.GetObjectID());
    if (m_uObjectID)
        GUiSystem::DeleteSprite(m_uObjectID, 0);
    // The base destructor runs after this one and must not find the id of the deleted sprite.
    m_uObjectID = 0;
    m_uResID = 0;
    GUiSystem::UnRegister3DView(this);
}

// Builds the scene, viewport, camera and sprite once; a repeated call returns TRUE and leaves them
// as they are.
BOOL GUi3DView::Create3D(int iX, int iY, int iWidth, int iHeight)
{
    if (m_fcScene.GetObjectID())
        return TRUE;
    int iGW = G3DUniverse::FindUniverse(m_GameWorld.GetObjectID());
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(iGW);
    if (!pWorld || pWorld->FindFreeScene() < 0 || pWorld->FindFreeViewport() < 0)
    {
        debug_out.DisplayMsg(1, "GUi3DView::Create3D() error !!", "j < 16");
        return FALSE;
    }
    GUtString sName = GUtString("3DView") + GUtString(Layer());
    m_fcScene.SetObjectID(m_GameWorld.CreateScene());
    m_iGWIdx = iGW;
    m_iSNIdx = pWorld->FindFreeScene();
    pWorld->FindScene(m_iSNIdx)->Set(m_fcScene.GetObjectID(), sName, 1);
    m_iVX = iX;
    m_iVY = iY;
    m_iVWidth = iWidth;
    m_iVHeight = iHeight;
    m_fcViewport.SetObjectID(m_GameWorld.CreateViewport(iX, iY, iWidth, iHeight));
    m_iVPIdx = pWorld->FindFreeViewport();
    pWorld->FindViewport(m_iVPIdx)->Set(m_fcViewport.GetObjectID(), sName, iX, iY, iWidth, iHeight);
    m_uCamera = m_fcScene.CreateCamera(0);
    SetUpLens(m_uCamera, iWidth, iHeight);
    // A colour set earlier was only stored, because there was no viewport to give it to, so it is
    // applied now.
    if (m_bFillBackground)
        BackgroundColor(m_BackgroundColor);
    // Any sprite the view already had is replaced by the one that will receive the picture.
    if (m_uObjectID)
        GUiSystem::DeleteSprite(m_uObjectID, 0);
    // A child of its host's sprite, as every view is, so that the picture is drawn where the view stands
    // in its window and above the window's own face.
    m_uObjectID = GUiSystem::CreateSprite(m_pHost && m_pHost->IsCreated() ? m_pHost->ResID() : 0, m_iRenderLayer);
    m_uResID = m_uObjectID;
    CreateAsRenderTarget(iWidth, iHeight);
    SetHotSpot(0, 0, m_iViewLayer);
    // Registered only after the scene, camera and sprite are all in place.
    GUiSystem::Register3DView(this);
    // Placed and shown once the new picture exists.
    Visible(m_pHost ? m_pHost->IsVisible() : TRUE, FALSE);
    return TRUE;
}

// Draws the scene into the sprite, through the user camera if one is set and otherwise through the
// view's own. A hidden view costs no rendering.
void GUi3DView::PreRender()
{
    if (!m_fcScene.GetObjectID() || !IsVisible())
        return;
    SetContentDirty(true);
    // Until the viewport handle draws into sprites, through the world's viewport object.
    if (iLSyViewport* p = KxFindViewport(m_fcViewport.GetObjectID()))
        p->RenderToSurface(m_uObjectID, m_uUserCamera ? m_uUserCamera : m_uCamera, m_bFillBackground ? 1 : 0, 1);
}

void GUi3DView::BackgroundColor(const GUiColor& c)
{
    GUiView::BackgroundColor(c);
    // Tells PreRender to fill the picture; nothing in this class switches it off again.
    m_bFillBackground = true;
    if (m_fcViewport.GetObjectID())
        m_fcViewport.SetBackground(c.R() / 255.0f, c.G() / 255.0f, c.B() / 255.0f);
}

void GUi3DView::Visible(BOOL bVisible, BOOL bRecursive)
{
    // Moved before it is shown, so that it doesn't appear at a place its host has already left.
    if (bVisible && m_pHost)
        MoveTo(m_pHost->LX(), m_pHost->LY());
    GUiView::Visible(bVisible, bRecursive);
}

BOOL GUi3DView::IsContain(const GUiPoint& p) const
{
    if (!IsCreated())
        return FALSE;
    // Both edges count as inside: with LX at 10 and a width of 100, X from 10 to 110 matches.
    return (LX() <= p.X() && p.X() <= LX() + Width() && LY() <= p.Y() && p.Y() <= LY() + Height()) ? TRUE
                                                                                                   : FALSE;
}

void GUi3DView::MoveTo(const GUiPoint& p)
{
    if (!m_fcScene.GetObjectID())
        return;
    // The argument is the host's position. With the host at (200, 100) and an origin of (10, 20)
    // the viewport goes to (210, 120), while a view with a parent stays at (10, 20) within it.
    GUiPoint v = p + m_Origin;
    m_iVX = v.X();
    m_iVY = v.Y();
    if (G3DGameWorld* pWorld = G3DUniverse::FindSlot(m_iGWIdx))
        if (G3DViewport* pSlot = pWorld->FindViewport(m_iVPIdx))
            pSlot->SetPosition(v.X(), v.Y());
    // The viewport is placed on the screen; as a child the view itself keeps its place in its host.
    GUiView::MoveTo(Parent() ? m_Origin : v);
}
