/*
 * Gives a view its rectangle, its sprite and its time-driven behaviour. Setters called before
 * Create() only record values, and _BuildSprite() turns them into a sprite; after that the setters
 * act on the sprite too, and a new image deletes it and builds another, to which the child sprites
 * are attached. Rectangles are relative to the parent, so screen positions are summed up the
 * parent chain. OnTick() advances the frame animation, a DoMove() trace and a fade, and needs the
 * view registered for ticks. Help views and popup menus are borrowed pointers, cleared by the
 * destructor of the view they point to.
 */
#include "KLib/UI/GUiView.h"

#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

namespace
{
const char kOtherScene[] = "Child GUiViews can't parent to another Scene2D's GUiView !!";
// Converts the seconds given to FadeIn() and FadeOut() into the ticks that OnTick() counts down.
const float kTicksPerSecond = 30.0f;

// dynamic_cast's answer kept per dynamic type: the layer walk asks it for every view of the screen at
// each window made, and each cast searches the class tree.
GUiView* AsView(GUiObject* p)
{
    // One slot of a direct-mapped cache: the type last seen there and whether it is a GUiView.
    struct Known
    {
        const std::type_info* pType = nullptr;
        bool bView = false;
    };
    thread_local Known t_Known[64];
    const std::type_info* pType = &typeid(*p);
    // Type addresses are spread over 64 slots: an address ending in 0x1230 gives 0x123 after the
    // shift and slot 35 after the mask. Two types sharing a slot only overwrite each other,
    // because the full pointer is compared before the answer is used. The table is thread_local,
    // so it needs no lock.
    Known& known = t_Known[(reinterpret_cast<uintptr_t>(pType) >> 4) & 63];
    if (known.pType != pType)
    {
        known.pType = pType;
        known.bView = dynamic_cast<GUiView*>(p) != nullptr;
    }
    // The static_cast is valid because the cached answer belongs to exactly this dynamic type.
    return known.bView ? static_cast<GUiView*>(p) : nullptr;
}
} // namespace

GUiView::GUiView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent) : GUiObject(pParent)
{
    _InitFields(iX, iY, iWidth, iHeight);
}

GUiView::GUiView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sImage,
                 int iParameter, const GUiColor& colorKey)
    : GUiObject(pParent)
{
    _InitFields(iX, iY, iWidth, iHeight);
    m_Font = GUiFont("", 16, 16, 16, 16);
    m_bColorKey = TRUE;
    // The view is not created yet, so this only records the name and parameter; the image is
    // loaded when Create() builds the sprite.
    SetImage(sImage, iParameter, FALSE);
    SetImageColorKey(colorKey, TRUE);
}

void GUiView::_InitFields(int iX, int iY, int iWidth, int iHeight)
{
    // The right and bottom edges are inclusive: x 10 with width 5 gives a right edge of 14.
    m_Rect = GUiRect(iX, iY, iX + iWidth - 1, iY + iHeight - 1);
    m_pEventHandler = &GUiViewEventHandler::Shared();
    if (m_pParent && m_pParent->GetMediator())
        m_pMediator = m_pParent->GetMediator();
    // A child made under a scaled parent takes that scale at once, which also keeps its original
    // rectangle in m_UnscaledRect.
    if (m_pParent)
        Scale(m_pParent->ScaleX(), m_pParent->ScaleY());
}

// Copies the look and the settings but not the sprite, help view, popup menu, running trace or
// fade. The copy needs its own Create() before it can be drawn.
GUiView::GUiView(const GUiView& o) : GUiObject(o, nullptr), LFnSprite()
{
    m_Rect = o.m_Rect;
    m_iBorderWidth = o.m_iBorderWidth;
    m_iBorderHeight = o.m_iBorderHeight;
    m_BackgroundColor = o.m_BackgroundColor;
    m_ColorKey = o.m_ColorKey;
    m_BGFocusColor = o.m_BGFocusColor;
    m_bColorKey = o.m_bColorKey;
    m_fImageOpaque = o.m_fImageOpaque;
    m_fMaxImageOpaque = o.m_fMaxImageOpaque;
    m_iViewLayer = o.m_iViewLayer;
    m_Font = o.m_Font;
    m_fScaleX = o.m_fScaleX;
    m_fScaleY = o.m_fScaleY;
    m_bLoopFlag = o.m_bLoopFlag;
    m_bOnTop = o.m_bOnTop;
    for (int i = 0; i < ST_TOTAL; ++i)
        m_aSequence[i] = o.m_aSequence[i];
    SetImage(o.m_sImageName, o.m_iImageParameter, FALSE);
    if (m_pParent && m_pParent->GetMediator())
        m_pMediator = m_pParent->GetMediator();
    if (m_pParent)
        Scale(m_pParent->ScaleX(), m_pParent->ScaleY());
}

GUiView::~GUiView()
{
    // Ticks stop and the system is told first, while the view is still whole; the sprite goes
    // last.
    UnRegisterTickEvent();
    GUiSystem::DeclareDead(this);
    // A help view or popup menu that goes first leaves its holders without one.
    if (m_bHeldByOthers)
        for (GUiObject* pObject : LiveObjects())
            if (GUiView* pHolder = dynamic_cast<GUiView*>(pObject))
            {
                if (pHolder->m_pHelpView == this)
                    pHolder->m_pHelpView = nullptr;
                if (pHolder->m_pPopupMenu == this)
                    pHolder->m_pPopupMenu = nullptr;
            }
    // The id is zero when no sprite was built, for instance when the view was never created.
    if (m_uObjectID)
        GUiSystem::DeleteSprite(m_uObjectID, m_iRenderLayer);
    m_uObjectID = 0;
    m_uResID = 0;
}

GUiPoint GUiView::ScreenPosition() const
{
    GUiPoint p = m_Rect.TopLeft();
    // Adds up the rectangles of all ancestors: a child at (10,5) in a parent at (100,50) is at
    // (110,55).
    for (GUiView* a = m_pParent; a; a = a->m_pParent)
        p = p + a->m_Rect.TopLeft();
    return p;
}

GUiPoint GUiView::GPosition()
{
    // Without a sprite there is nothing to ask, so the position comes from the rectangles instead.
    if (!m_uObjectID)
        return ScreenPosition();
    int iX = 0, iY = 0;
    GetScreenPosition(&iX, &iY);
    return GUiPoint(iX, iY);
}

BOOL GUiView::IsContain(const GUiPoint& p) const
{
    if (!IsCreated())
        return FALSE;
    GUiPoint s = ScreenPosition();
    // The right and bottom bounds reach one pixel past the inclusive rect.
    return (s.X() <= p.X() && p.X() <= s.X() + Width() && s.Y() <= p.Y() && p.Y() <= s.Y() + Height())
               ? TRUE
               : FALSE;
}

BOOL GUiView::IsMouseIn() const
{
    return IsCreated() ? IsContain(GUiSystem::LastMousePosition()) : FALSE;
}

BOOL GUiView::IsOnFocus() const
{
    return GUiSystem::Focus() == this ? TRUE : FALSE;
}

// Brings this view's sprite into the scene that hosts the parent sprite, since the two must share
// a scene before they are linked. Returns TRUE if they already do or the move was made. It refuses
// when either host is null, or when this view has children, whose sprites would stay behind in the
// old scene.
BOOL GUiView::_Reattach(SPRITEid uParentSprite, const char* pWarnTitle)
{
    LFnSprite parent;
    parent.SetObjectID(uParentSprite);
    SCENE2Did uParentHost = parent.GetHost();
    SCENE2Did uOwnHost = GetHost();
    if (uParentHost == uOwnHost)
        return TRUE;
    if (uParentHost == 0 || uOwnHost == 0)
    {
        debug_out.DisplayMsg(1, 2, pWarnTitle, "%s", "Scene2D host is null");
        return FALSE;
    }
    if (NumChildren() > 0)
    {
        debug_out.DisplayMsg(1, 2, pWarnTitle, "%s", kOtherScene);
        return FALSE;
    }
    ChangeScene(uParentHost);
    if (m_pParent)
        SetRenderLayer(m_pParent->GetRenderLayer());
    return TRUE;
}

// Makes the sprite in one of three ways: a clone of a loaded sprite with the same name, an image
// from raw pixels, or a new sprite that loads the named file if there is one. A failed load is
// logged and the sprite stays, so the view still has an object id afterwards.
void GUiView::_BuildSprite(const char* pWarnTitle, BOOL bFromSetImage, const uint8_t* pPixels, size_t uBytes)
{
    SPRITEid uParentSprite = m_pParent ? m_pParent->ResID() : 0;
    // On a rebuild m_Rect already holds the scaled size, so the sprite is made at the unscaled
    // size and scaled afterwards. A view 100 wide at scale 1.5 has a rect of 150; building at 150
    // and then scaling would give 225.
    BOOL bScaled = bFromSetImage && (m_fScaleX != 1.0f || m_fScaleY != 1.0f);
    int iW = bScaled ? m_UnscaledRect.Width() : Width();
    int iH = bScaled ? m_UnscaledRect.Height() : Height();
    // Raw pixels have no name to look up, so they are never matched with an existing sprite.
    SPRITEid uClone = (pPixels || m_sImageName.IsEmpty())
                          ? 0
                          : GUiSystem::FindSprite(m_sImageName.c_str(), m_iRenderLayer);
    if (uClone)
    {
        LFnSprite source;
        source.SetObjectID(uClone);
        m_uObjectID = source.Clone();
        if (uParentSprite && _Reattach(uParentSprite, pWarnTitle))
            SetParent(uParentSprite);
    }
    else
    {
        m_uObjectID = GUiSystem::CreateSprite(uParentSprite, m_iRenderLayer);
        if (pPixels)
        {
            // The block must hold the whole image; a short one is never read.
            const bool bFits = iW > 0 && iH > 0 &&
                               uBytes / 3 / static_cast<size_t>(iW) >= static_cast<size_t>(iH);
            // Three bytes are needed per pixel, and dividing avoids an overflow in the product.
            // For 10 by 10, 300 bytes give 300/3/10 = 10 rows and pass, while 299 give 9 and fail.
            // The short-circuit then keeps LoadFromMemory() from running.
            if (!bFits || LoadFromMemory(pPixels, 1, iW, iH, m_bImageInVideo) < 1)
                debug_out.DisplayMsg(0, "Load Sprite error !!", "Load Sprite - error!!");
        }
        else if (!m_sImageName.IsEmpty())
        {
            if (Load(m_sImageName.c_str(), m_iImageParameter, iW, iH, m_bImageInVideo) < 1)
                debug_out.DisplayMsg(0, "Load Sprite error !!", "Load Sprite - %s error!!",
                                     m_sImageName.c_str());
        }
        LFnSprite::SetSize(iW, iH);
        SetClip(0, 0, 0);
    }
    m_uResID = m_uObjectID;
    if (bScaled)
    {
        LFnSprite::SetScale(m_fScaleX, m_fScaleY);
        // The unscaled position is multiplied by the parent's scale and truncated: 15 at 1.5
        // becomes 22.
        int iX = m_UnscaledRect.X(), iY = m_UnscaledRect.Y();
        if (m_pParent)
        {
            iX = static_cast<int>(m_pParent->ScaleX() * static_cast<float>(iX));
            iY = static_cast<int>(m_pParent->ScaleY() * static_cast<float>(iY));
        }
        SetPosition(iX, iY);
    }
    else
        SetPosition(LX(), LY());
    SetHotSpot(0, 0, m_iViewLayer);
    SetVisible(IsVisible());
    // Color key and opacity are applied only to a sprite that was given an image.
    if (!m_sImageName.IsEmpty() || uClone || pPixels)
    {
        SetColorKey(static_cast<uint8_t>(m_ColorKey.R()), static_cast<uint8_t>(m_ColorKey.G()),
                    static_cast<uint8_t>(m_ColorKey.B()), m_bColorKey);
        LFnSprite::SetOpaque(m_fImageOpaque);
    }
}

void GUiView::SetSize(int iWidth, int iHeight)
{
    m_Rect.Width(iWidth);
    m_Rect.Height(iHeight);
    if (m_uObjectID)
        LFnSprite::SetSize(iWidth, iHeight);
}

// Builds the sprite once, then the 3D layer if one was requested earlier, then runs the base
// class's Create(). The timer and state image come last because UpdateStateImage() sets the clip
// on the finished sprite.
BOOL GUiView::Create()
{
    if (!IsCreated())
    {
        _BuildSprite("GUiView::SetImage() warning !!", FALSE);
        if (m_fScaleX > 1.0f)
        {
            // The rect was scaled already; the new sprite takes the scale and the scaled position.
            m_bCreated = TRUE;
            LFnSprite::SetScale(m_fScaleX, m_fScaleY);
            // MoveTo() changes only the rectangle while the view is not created, so the flag is
            // raised around this call to let it reach the sprite, and lowered again before the
            // base class's Create() runs.
            MoveTo(static_cast<int>(static_cast<float>(LX()) * m_fScaleX),
                   static_cast<int>(static_cast<float>(LY()) * m_fScaleY));
            m_bCreated = FALSE;
        }
    }
    // Create3DLayer() was called before there was a sprite; now GPosition() can give the real
    // screen position. The request is dropped even if the layer is not found, so it is not tried
    // again on a later Create().
    if (m_b3DLayerPending)
    {
        GUiRenderLayer* pLayer = GUiSystem::FindRenderLayer(m_iRenderLayer);
        if (!pLayer)
            debug_out.DisplayMsg(1, "GUiView::Create() error !!", "pLayer");
        else
        {
            GUiPoint p = GPosition();
            pLayer->Create3DLayer(p.X(), p.Y(), Width(), Height());
        }
        m_b3DLayerPending = FALSE;
    }
    BOOL bResult = GUiObject::Create();
    m_AnimationTimer.Reset();
    UpdateStateImage();
    return bResult;
}

void GUiView::Parent(GUiObject* pParent)
{
    if (GUiView* pView = dynamic_cast<GUiView*>(pParent))
    {
        // Sprites can be linked only when both views have one; otherwise just the scale and the
        // object tree change here.
        if (IsCreated() && pView->IsCreated() && m_uObjectID && pView->ResID())
        {
            _Reattach(pView->ResID(), "GUiView::Parent() warning !!");
            SetParent(pView->ResID());
        }
        Scale(pView->ScaleX(), pView->ScaleY());
    }
    GUiObject::Parent(pParent);
}

void GUiView::SetRenderLayer(int /*iLayer*/)
{
    // Every view draws in render layer 0.
    if (IsCreated() && m_iRenderLayer != 0)
        debug_out.DisplayMsg(1, "GUiView::SetRenderLayer() error !",
                             "SetRenderLayer() must be called before Create() !!");
    if (m_iRenderLayer != 0)
    {
        GUiRenderLayer* pOld = GUiSystem::FindRenderLayer(m_iRenderLayer);
        if (pOld && pOld->Parent() == this)
            GUiSystem::EraseRenderLayer(pOld);
    }
    // The first view to get here while layer 0 is missing becomes that layer's parent, and from
    // then on its Visible() and MoveTo() also drive the layer.
    if (!GUiSystem::FindRenderLayer(0) && GUiSystem::IsInit())
        GUiSystem::CreateLayer(0, this);
    GUiObject::SetRenderLayer(0);
}

// Shows or hides the view, its sprite and, if this view is the parent of the render layer, that
// layer as well. Hiding also hides the help view; an open popup menu closes in both directions.
void GUiView::Visible(BOOL bVisible, BOOL bRecursive)
{
    _BaseVisible(bVisible, bRecursive);
    GUiRenderLayer* pLayer = GUiSystem::FindRenderLayer(m_iRenderLayer);
    if (pLayer && pLayer->Parent() == this)
    {
        pLayer->Visible(bVisible, bVisible);
        if (bVisible)
            pLayer->Move3DLayerTo(pLayer->Get3DLayerX(), pLayer->Get3DLayerY(), FALSE);
    }
    if (IsCreated())
    {
        // The sprite follows IsVisible(), the state after the base class has handled the request,
        // not the argument.
        SetVisible(IsVisible());
        const GUiPoint& m = GUiSystem::LastMousePosition();
        // A view that appears under a resting pointer gets no mouse move, so the mouse-in event is
        // sent from here.
        if (IsVisible() && IsEnable() && IsContain(m))
            OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN, m.X(), m.Y()));
    }
    if (!bVisible && m_pHelpView)
        m_pHelpView->Visible(FALSE, TRUE);
    if (m_pPopupMenu && m_pPopupMenu->IsVisible())
        m_pPopupMenu->Visible(FALSE, TRUE);
}

void GUiView::Layer(int iDelta)
{
    // Only accumulated here; the offset reaches the sprite at the next SetViewLayer().
    m_iLayerOffset += iDelta;
    for (GUiObject* pChild : Children())
        pChild->Layer(iDelta);
    LayerSort();
}

int GUiView::LayerSort()
{
    _SortChildren();
    return NumChildren();
}

void GUiView::SetViewLayer(int iLayer)
{
    if (m_bOnTop && (ClassID() == 0x2000004 || ClassID() == 0x2000020))
        return;
    // Without a sprite the view's own layer is left alone, but the children are still visited.
    if (m_uObjectID)
    {
        SetHotSpot(0, 0, iLayer + m_iLayerOffset);
        m_iViewLayer = iLayer + m_iLayerOffset;
    }
    // A child's walk sorts only its own children, so this list stays as it is while it is walked.
    for (GUiObject* pChild : m_Children)
        if (GUiView* pView = AsView(pChild))
            pView->SetViewLayer(iLayer);
    // Its own children only: a window's LayerSort re-sorts the top window, which sets view layers again.
    GUiView::LayerSort();
}

void GUiView::_SendMouseInOut(BOOL bWasIn, BOOL bNowIn)
{
    const GUiPoint& m = GUiSystem::LastMousePosition();
    if (!bWasIn && bNowIn)
        OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN, m.X(), m.Y()));
    else if (bWasIn && !bNowIn)
        OnMouseOut(GUiEvent(GUIEVENT_MOUSE_OUT, m.X(), m.Y()));
}

void GUiView::MoveTo(const GUiPoint& p)
{
    // Taken before the rectangle changes, so that a view moved under or away from a resting
    // pointer can be told by comparing before and after.
    BOOL bWasIn = IsContain(GUiSystem::LastMousePosition());
    m_Rect.MoveTo(p);
    if (!IsCreated())
        return;
    SetPosition(LX(), LY());
    GUiRenderLayer* pLayer = GUiSystem::FindRenderLayer(m_iRenderLayer);
    if (pLayer && pLayer->Parent() == this)
    {
        GUiPoint g = GPosition();
        pLayer->Move3DLayerTo(g.X(), g.Y(), TRUE);
    }
    _SendMouseInOut(bWasIn, IsContain(GUiSystem::LastMousePosition()));
}

// Sets the scale of this view and all views below it; zero or negative factors are ignored. The
// rectangle is saved in m_UnscaledRect whenever the current scale is 1, so going back to 1
// restores the exact size: 101 at 1.5 is truncated to 151, and returns as 101.
void GUiView::Scale(float fX, float fY)
{
    if (fX <= 0.0f || fY <= 0.0f)
        return;
    BOOL bUnit = (m_fScaleX == 1.0f && m_fScaleY == 1.0f);
    if (bUnit)
        m_UnscaledRect = m_Rect;
    if (IsCreated() && m_uObjectID)
    {
        // The sprite goes back to scale 1 and its unscaled position first, so that the position
        // below is computed from unscaled coordinates.
        if (!bUnit)
        {
            LFnSprite::SetScale(1.0f, 1.0f);
            if (m_pParent)
                MoveTo(m_UnscaledRect.X(), m_UnscaledRect.Y());
        }
        LFnSprite::SetScale(fX, fY);
        if (m_pParent)
            MoveTo(static_cast<int>(m_pParent->ScaleX() * static_cast<float>(LX())),
                   static_cast<int>(m_pParent->ScaleY() * static_cast<float>(LY())));
    }
    Width(fX != 1.0f ? static_cast<int>(fX * static_cast<float>(Width())) : m_UnscaledRect.Width());
    Height(fY != 1.0f ? static_cast<int>(fY * static_cast<float>(Height())) : m_UnscaledRect.Height());
    // Stored before the children are visited, because each created child multiplies its position
    // by its parent's scale.
    m_fScaleX = fX;
    m_fScaleY = fY;
    for (GUiObject* pChild : Children())
        if (GUiView* pView = dynamic_cast<GUiView*>(pChild))
            pView->Scale(fX, fY);
}

// Before creation this only records what to load; afterwards the sprite is rebuilt at once. A
// negative parameter leaves the current image alone. The system's force-to-VRAM setting overrides
// bInVideo.
void GUiView::SetImage(const GUtString& sName, int iParameter, BOOL bInVideo)
{
    if (iParameter < 0)
        return;
    m_bImageInVideo = (bInVideo || GUiSystem::IsForceAllImagesToVRAM()) ? TRUE : FALSE;
    m_sImageName = sName;
    m_iImageParameter = iParameter;
    if (!IsCreated())
        return;
    _RebuildSprite(nullptr, 0);
}

void GUiView::SetImage(const uint8_t* pPixels, size_t uBytes)
{
    if (!IsCreated())
    {
        // The pixels are used only during the call and not kept, so before creation just the name
        // and parameter are reset.
        SetImage(GUtString(), 1, FALSE);
        return;
    }
    m_sImageName = GUtString();
    m_iImageParameter = 1;
    m_bImageInVideo = GUiSystem::IsForceAllImagesToVRAM();
    // No pixels at all build the empty sprite of a failed load.
    static const uint8_t s_uNone = 0;
    // The non-null pointer selects the pixel branch of _BuildSprite(), where a count of zero fails
    // the size check before the byte could be read.
    _RebuildSprite(pPixels ? pPixels : &s_uNone, pPixels ? uBytes : 0);
}

void GUiView::_RebuildSprite(const uint8_t* pPixels, size_t uBytes)
{
    if (m_uObjectID)
        GUiSystem::DeleteSprite(m_uObjectID, m_iRenderLayer);
    m_uObjectID = 0;
    _BuildSprite("GUiView::SetImage() warning !!", TRUE, pPixels, uBytes);
    // The children's sprites were attached to the sprite just deleted, so each is brought into the
    // new sprite's scene and linked to it.
    for (GUiObject* pChild : Children())
        if (GUiView* pView = dynamic_cast<GUiView*>(pChild))
            if (pView->ResID())
            {
                pView->_Reattach(m_uObjectID, "GUiView::SetImage() warning !!");
                pView->SetParent(m_uObjectID);
            }
}

void GUiView::SetImageColorKey(const GUiColor& color, BOOL bOn)
{
    m_ColorKey = color;
    m_bColorKey = bOn;
    if (IsCreated() && m_uObjectID)
        SetColorKey(static_cast<uint8_t>(color.R()), static_cast<uint8_t>(color.G()),
                    static_cast<uint8_t>(color.B()), bOn);
}

void GUiView::SetImageOpaque(float fOpacity)
{
    // Capped at the view's maximum, so a fade in to 1.0 stops at m_fMaxImageOpaque.
    m_fImageOpaque = std::min(fOpacity, m_fMaxImageOpaque);
    if (m_uObjectID)
        LFnSprite::SetOpaque(m_fImageOpaque);
}

void GUiView::Font(const GUiFont& font)
{
    m_Font = font;
    // The text space is the size inside the borders at this moment; SetSize() does not update it,
    // so set the font again after a resize.
    m_Font.MaxSpaceW(Width() - m_iBorderWidth);
    m_Font.MaxSpaceH(Height() - m_iBorderHeight);
}

void GUiView::SetImageSequence(int iState, int iPage, int iRow, float fFPS)
{
    if (iState < 0 || iState > 7)
        return;
    m_aSequence[iState] = GUiSequence(iPage, iRow, fFPS);
    m_aSequence[iState].Enable(TRUE);
}

void GUiView::UpdateStateImage()
{
    m_iState = m_bIn ? GUiObject_ST_MOUSE_IN : GUiObject_ST_IDLE;
    const GUiSequence& s = m_aSequence[m_iState];
    // A state without an enabled sequence leaves the current clip and animation as they are.
    if (!s.IsEnable())
        return;
    ImageLoopType(1, s.FPS(), FALSE);
    if (m_uObjectID)
        SetClip(s.Page(), 0, s.Row());
}

void GUiView::ImageLoopType(int iType, float fFPS, BOOL bFlag)
{
    m_iLoopType = iType;
    m_fLoopFPS = fFPS;
    m_bLoopFlag = bFlag;
    // Frames per second become seconds per frame: 10 gives 0.1. Zero is mapped to -1 to avoid
    // dividing by it.
    m_AnimationTimer.SetInterval(fFPS == 0.0f ? -1.0f : 1.0f / fFPS);
    m_AnimationTimer.Reset();
}

int GUiView::ImageClip(int iPage, int iColumn, int iRow)
{
    if (!IsCreated() || !m_uObjectID)
        return 0;
    SetClip(iPage, iColumn, iRow);
    return 1;
}

// Runs three independent jobs in turn: due animation frames, the DoMove() trace and the fade.
// Several frames can be stepped in one call when the timer has fallen behind.
int GUiView::OnTick(int iTicks)
{
    // Bounded so that a stalled clock cannot keep the loop going for ever.
    for (int iSteps = 0; iSteps < 1000 && m_AnimationTimer.IsTimeUp(); ++iSteps)
    {
        if (m_uObjectID)
        {
            switch (m_iLoopType)
            {
            case 1:
                NextColumn(1, m_bLoopFlag);
                break;
            case 2:
                NextRow(1, m_bLoopFlag);
                break;
            case 3:
                NextPage(1, m_bLoopFlag);
                break;
            case 4:
                // Columns carry into rows, rows into pages.
                if (!NextColumn(1, FALSE))
                {
                    SetClip(0, 0, 0);
                    if (!NextRow(1, FALSE) && !NextPage(1, m_bLoopFlag) && m_bLoopFlag)
                        SetClip(0, 0, 0);
                }
                break;
            default:
                break;
            }
        }
        m_AnimationTimer.Reset(TRUE);
    }
    if (m_pTrace)
    {
        float fDuration = m_pTraceTimer->GetInterval();
        float fT = fDuration > 0.0f ? m_pTraceTimer->GetElapsedTime() / fDuration : 0.0f;
        // Progress is held at 1, so the view lands exactly on the end of the trace: 2.1 seconds
        // into a 2 second move is 1.05, drawn as 1.0. The trace is released only after that last
        // MoveTo().
        m_pTrace->Update(std::min(fT, 1.0f));
        MoveTo(static_cast<int>(m_pTrace->X()), static_cast<int>(m_pTrace->Y()));
        if (fT > 1.0f)
        {
            m_pTrace.reset();
            m_pTraceTimer.reset();
        }
    }
    if (m_iFadeDelay <= 0 && m_iFadeFrames <= 0)
        return 0;
    // The delay runs out before any frame is counted. With FadeIn(1, 2) and one tick per call,
    // delay and frames are both 30: the first step falls on tick 30 and the last on tick 59.
    m_iFadeDelay -= iTicks;
    if (m_iFadeDelay >= 1)
        return 0;
    if (m_iFadeFrames > 0)
    {
        m_iFadeFrames -= iTicks;
        _FadeStep();
        if (m_iFadeFrames < 0)
            m_iFadeFrames = 0;
    }
    m_iFadeDelay = 0;
    return 0;
}

// Changes the opacity by one step, in mode 1 downwards and in mode 2 upwards. When no frames
// remain it sets the final state directly, so rounding in the steps does not matter.
void GUiView::_FadeStep()
{
    if (m_iFadeMode == 1)
        SetImageOpaque(m_fImageOpaque - m_fFadeStep);
    else if (m_iFadeMode == 2)
        SetImageOpaque(m_fImageOpaque + m_fFadeStep);
    if (m_iFadeFrames > 0)
        return;
    if (m_iFadeMode == 1)
    {
        // Hidden before the opacity is restored, so the view does not flash up, and the next plain
        // Visible(TRUE) shows it at full strength.
        Visible(FALSE, TRUE);
        SetImageOpaque(1.0f);
        // Cleared before the callback, so a fade started inside OnFadeOutFinished() keeps its own
        // mode.
        m_iFadeMode = 0;
        OnFadeOutFinished();
    }
    else if (m_iFadeMode == 2)
    {
        SetImageOpaque(1.0f);
        Visible(TRUE, TRUE);
        m_iFadeMode = 0;
        OnFadeInFinished();
    }
}

// Starts a fade in that begins after fStart seconds and ends at fEnd, both counted from now.
// FadeIn(0, 0.5) gives a delay of 1, 15 frames and a step of 1/15. Equal times start no fade.
void GUiView::FadeIn(float fStart, float fEnd, BOOL bRecursive)
{
    int d = static_cast<int>(fStart * kTicksPerSecond), e = static_cast<int>(fEnd * kTicksPerSecond);
    m_iFadeDelay = d == 0 ? 1 : d;
    m_iFadeFrames = e - d;
    if (d == e)
        return;
    m_iFadeMode = 2;
    // Opacity drops to zero before the view is shown, so it is not seen at full strength, and
    // before the step is computed from it.
    SetImageOpaque(0.0f);
    if (!IsVisible())
        Visible(TRUE, TRUE);
    m_fFadeStep = (1.0f - m_fImageOpaque) / static_cast<float>(e - d);
    RegisterTickEvent();
    if (bRecursive)
        for (GUiObject* pChild : Children())
            if (GUiView* pView = dynamic_cast<GUiView*>(pChild))
                if (pView->ClassID() != 0x2000021)
                    pView->FadeIn(fStart, fEnd, bRecursive);
}

void GUiView::FadeOut(float fStart, float fEnd, BOOL bRecursive)
{
    int d = static_cast<int>(fStart * kTicksPerSecond), e = static_cast<int>(fEnd * kTicksPerSecond);
    m_iFadeDelay = d == 0 ? 1 : d;
    m_iFadeFrames = e - d;
    if (d == e)
        return;
    m_iFadeMode = 1;
    // Starts from the maximum opacity, whatever the current one is: with a maximum of 0.8 and
    // FadeOut(0, 1) the step is 0.8/30, about 0.027. A hidden view is shown first.
    SetImageOpaque(m_fMaxImageOpaque);
    if (!IsVisible())
        Visible(TRUE, TRUE);
    m_fFadeStep = m_fImageOpaque / static_cast<float>(e - d);
    RegisterTickEvent();
    if (bRecursive)
        for (GUiObject* pChild : Children())
            if (GUiView* pView = dynamic_cast<GUiView*>(pChild))
                if (pView->ClassID() != 0x2000021)
                    pView->FadeOut(fStart, fEnd, bRecursive);
}

void GUiView::RegisterTickEvent()
{
    // The flag keeps the view registered at most once and tells the destructor whether there is
    // anything to undo.
    if (m_bTickRegistered)
        return;
    GUiSystem::RegisterTickEvent(this);
    m_bTickRegistered = TRUE;
}

void GUiView::UnRegisterTickEvent()
{
    if (!m_bTickRegistered)
        return;
    GUiSystem::UnRegisterTickEvent(this);
    m_bTickRegistered = FALSE;
}

// Puts the view at the start of the trace at once and leaves the rest to OnTick(). It does not
// register for ticks itself, so the view must be registered for the move to go on. A second call
// replaces a running move.
void GUiView::DoMove(const GUiTrace& trace, float fSeconds)
{
    // The view keeps its own clone, so the caller's trace need not outlive the call.
    m_pTrace.reset(trace.Clone());
    m_pTraceTimer = std::make_unique<GUtTimer>(fSeconds);
    m_pTraceTimer->Reset();
    m_pTrace->Update(0.0f);
    MoveTo(static_cast<int>(m_pTrace->X()), static_cast<int>(m_pTrace->Y()));
}

// Attaches a view to be shown near the pointer, or detaches it when null. The view is not owned;
// it starts hidden and disabled and is raised to the help layer.
void GUiView::HelpView(GUiView* pView, int iDX, int iDY)
{
    m_pHelpView = pView;
    m_HelpOffset = GUiPoint(iDX, iDY);
    if (!pView)
        return;
    // Makes the help view's destructor look for its holders; without the flag this pointer would
    // be left dangling.
    pView->m_bHeldByOthers = TRUE;
    pView->Visible(FALSE, TRUE);
    pView->Enable(FALSE, FALSE);
    pView->Movable(FALSE);
    pView->SetLayer(LAYER_HELP);
    if (pView->ResID())
        pView->SetHotSpot(0, 0, LAYER_HELP);
}

void GUiView::_ShowHelp()
{
    if (!m_pHelpView || !IsVisible())
        return;
    GUiPoint p = GUiSystem::LastMousePosition() + m_HelpOffset;
    // Kept inside the desktop, whatever its size.
    int iMaxX = 640, iMaxY = 480;
    if (GUiView* pDesk = GUiSystem::DesktopView())
    {
        iMaxX = pDesk->Width();
        iMaxY = pDesk->Height();
    }
    // On a 640 wide desktop a help view 200 wide wanted at x 500 is pulled back to 440.
    p.SetX(std::min(p.X(), iMaxX - m_pHelpView->Width()));
    p.SetY(std::min(p.Y(), iMaxY - m_pHelpView->Height()));
    m_pHelpView->MoveTo(p);
    m_pHelpView->Visible(TRUE, TRUE);
}

void GUiView::_HideHelp()
{
    if (m_pHelpView)
        m_pHelpView->Visible(FALSE, TRUE);
}

void GUiView::PopupMenu(GUiView* pMenu)
{
    m_pPopupMenu = pMenu;
    if (!pMenu)
        return;
    pMenu->m_bHeldByOthers = TRUE;
    pMenu->Visible(FALSE, TRUE);
    pMenu->Enable(FALSE, FALSE);
    pMenu->SetLayer(LAYER_POPMENU);
    if (pMenu->ResID())
        pMenu->SetHotSpot(0, 0, LAYER_POPMENU);
}

int GUiView::OnMouseIn(const GUiEvent& e)
{
    // No help pops up while a mouse button is held, as when something is dragged across the view.
    if (GUiSystem::IsLMouseDown() || GUiSystem::IsRMouseDown() || GUiSystem::IsMMouseDown())
        _HideHelp();
    else
        _ShowHelp();
    return GUiObject::OnMouseIn(e);
}

int GUiView::OnMouseOut(const GUiEvent& e)
{
    _HideHelp();
    return GUiObject::OnMouseOut(e);
}

int GUiView::OnMouseMove(const GUiEvent& e)
{
    // Runs on every move, so the help view follows the pointer.
    _ShowHelp();
    return NotifyChanged(e);
}

int GUiView::OnLMouseDown(const GUiEvent& e)
{
    _HideHelp();
    return NotifyChanged(e);
}

int GUiView::OnLMouseUp(const GUiEvent& e)
{
    _ShowHelp();
    return NotifyChanged(e);
}

int GUiView::OnRMouseDown(const GUiEvent& e)
{
    _HideHelp();
    return NotifyChanged(e);
}

int GUiView::OnRMouseClick(const GUiEvent& e)
{
    if (m_pPopupMenu)
    {
        GUiPoint target = GUiSystem::LastMousePosition() + GUiPoint(1, -4);
        // MoveTo() takes coordinates relative to the parent, so its screen position is subtracted.
        // A click at (300,200) gives (301,196), and (201,146) for a menu whose parent is at
        // (100,50).
        if (GUiView* pMenuParent = m_pPopupMenu->ParentView())
            target = target - pMenuParent->ScreenPosition();
        else
            target = target - m_Rect.TopLeft();
        m_pPopupMenu->MoveTo(target);
        m_pPopupMenu->Visible(TRUE, TRUE);
        // PopupMenu() left the menu disabled, so it has to be enabled each time it opens.
        m_pPopupMenu->Enable(TRUE, FALSE);
        GUiSystem::PopupMenu(m_pPopupMenu);
    }
    return NotifyChanged(e);
}

// Crops or hides the sprites of this view and its descendants to the visible area of a scroller.
// The area must be in the coordinates of the scroller's parent, since positions are summed up to
// and including the scroller. Children are handled first, so the early returns below do not skip
// them.
BOOL GUiView::OnVisibleAreaChanged(GUiRect area, GUiView* pScroller)
{
    for (GUiObject* pChild : Children())
        if (GUiView* pView = dynamic_cast<GUiView*>(pChild))
            pView->OnVisibleAreaChanged(area, pScroller);
    GUiPoint tl = m_Rect.TopLeft();
    GUiView* a = m_pParent;
    for (; a; a = a->m_pParent)
    {
        tl = tl + a->m_Rect.TopLeft();
        if (a == pScroller)
            break;
    }
    // The scroller is not an ancestor, so this view's sprite is left untouched.
    if (!a)
        return FALSE;
    int iLeft = tl.X(), iTop = tl.Y(), iRight = iLeft + Width(), iBottom = iTop + Height();
    int L = area.X(), T = area.Y(), R = area.BottomRight().X(), B = area.BottomRight().Y();
    if (!m_uObjectID)
        return TRUE;
    if (L <= iLeft && iRight <= R && T <= iTop && iBottom <= B)
    {
        SetCrop(0, 0, Width(), Height());
        SetVisible(TRUE);
        return TRUE;
    }
    if (!(L < iRight && T < iBottom && iLeft < R && iTop < B))
    {
        // The crop is reset even though the sprite is hidden, so no old partial crop remains.
        SetCrop(0, 0, Width(), Height());
        SetVisible(FALSE);
        return TRUE;
    }
    // Works out offset and length of the visible part along one axis, where hi is one past the
    // view's end but Z is the last visible position. A view from 0 to 200 in an area of 50 to 99
    // gives offset 50 and length 99 - 50 + 1 = 50. One from 30 to 80 gives offset 20 and length
    // 30.
    auto Axis = [](int lo, int hi, int A, int Z, int whole, int& off, int& ext)
    {
        if (lo < A && hi > Z)
        {
            off = A - lo;
            ext = Z - A + 1;
        }
        else if (lo < A)
        {
            off = A - lo;
            ext = hi - A;
        }
        else if (hi > Z)
        {
            off = 0;
            ext = Z - lo;
        }
        else
        {
            off = 0;
            ext = whole;
        }
    };
    int x, w, y, h;
    Axis(iLeft, iRight, L, R, Width(), x, w);
    Axis(iTop, iBottom, T, B, Height(), y, h);
    SetCrop(x, y, w, h);
    SetVisible(TRUE);
    return TRUE;
}

// Maps a position laid out for 800 by 600 to the current screen; 800 by 600 and 1024 by 768 keep
// it unchanged.
void GUiView::CalculateViewPositionByResolution(const GUiRect& in, GUiRect& out) const
{
    out = in;
    int W = GUiSystem::ScreenWidth(), H = GUiSystem::ScreenHeight();
    if ((W == 800 && H == 600) || (W == 1024 && H == 768))
        return;
    int w = in.Width(), h = in.Height();
    // The centre is scaled, not the corner, and the size stays the same: on a 1600 wide screen, x
    // 100 with width 50 has its centre moved from 125 to 250, so x becomes 225. A coordinate of 0
    // stays at the screen edge.
    int x = in.X() == 0 ? 0 : static_cast<int>((in.X() + w / 2) / 800.0 * W) - w / 2;
    int y = in.Y() == 0 ? 0 : static_cast<int>((in.Y() + h / 2) / 600.0 * H) - h / 2;
    out.MoveTo(x, y);
}

void GUiView::AdjustViewPosition()
{
    GUiRect out;
    // Starts from the current position, so a second call can shift the view again.
    CalculateViewPositionByResolution(m_Rect, out);
    MoveTo(out.TopLeft());
}

// Places the view by an anchor, with 1 to 9 running left to right and top to bottom over the
// screen, and iX, iY as an offset from it. Anchor 0 instead scales iX, iY from 800 by 600. Other
// values act like 1, the top left.
void GUiView::MoveToCorrectPos(int iX, int iY, int iAnchor)
{
    int W = GUiSystem::ScreenWidth(), H = GUiSystem::ScreenHeight();
    int w = Width(), h = Height();
    int x = 0, y = 0;
    switch (iAnchor)
    {
    case 0:
        x = static_cast<int>(iX / 800.0 * W);
        y = static_cast<int>(iY / 600.0 * H);
        break;
    case 2:
        x = (W - w) / 2;
        break;
    case 3:
        x = W - w;
        break;
    case 4:
        y = (H - h) / 2;
        break;
    case 5:
        x = (W - w) / 2;
        y = (H - h) / 2;
        break;
    case 6:
        x = W - w;
        y = (H - h) / 2;
        break;
    case 7:
        y = H - h;
        break;
    case 8:
        x = (W - w) / 2;
        y = H - h;
        break;
    case 9:
        x = W - w;
        y = H - h;
        break;
    default:
        break;
    }
    if (iAnchor != 0)
    {
        x += iX;
        y += iY;
    }
    // Keeps the view on the screen: 200 wide on a 1280 screen, anchor 3 with iX 20 gives 1100 and
    // is held at 1080. The maximum with 0 is applied last, so a view larger than the screen starts
    // at 0.
    x = std::max(0, std::min(x, W - w));
    y = std::max(0, std::min(y, H - h));
    MoveTo(x, y);
}

BOOL GUiView::Create3DLayer()
{
    GUiRenderLayer* pLayer = GUiSystem::FindRenderLayer(m_iRenderLayer);
    if (!pLayer)
    {
        debug_out.DisplayMsg(1, "GUiView::Create3DLayer() error !!", "pLayer");
        return FALSE;
    }
    // The layer already has its 3D scene, so a repeated call changes nothing.
    if (pLayer->Scene3D().GetObjectID())
        return TRUE;
    if (IsCreated())
    {
        GUiPoint p = GPosition();
        return pLayer->Create3DLayer(p.X(), p.Y(), Width(), Height());
    }
    // TRUE here means only that the request is noted; Create() makes the layer once the sprite
    // exists.
    m_b3DLayerPending = TRUE;
    return TRUE;
}

GUiRenderLayer* GUiView::Get3DLayerData() const
{
    return GUiSystem::FindRenderLayer(m_iRenderLayer);
}

GUiControl::GUiControl(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    Enable(TRUE, FALSE);
}
