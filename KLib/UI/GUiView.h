#pragma once
// The visible UI object: a rectangle in its parent's coordinates shown by one engine sprite, with state
// images, layers and depth, fades, scaling, a help view, a popup menu and placement for other screen
// sizes. The view is itself the handle of its sprite.
#include "KLib/UI/GUiObject.h"
#include "KLib/UI/GUiTrace.h"
#include "KLib/Utility/GUtTimer.h"
#include "engine/world/LFnSprite.h"

#include <memory>

class GUiRenderLayer;

class GUiView : public GUiObject, public LFnSprite
{
  public:
    // Script names of the image loop types.
    enum
    {
        LT_NONE = 0,
        LT_ROW = 1,
        LT_COLUMN = 2,
        LT_PAGE = 3,
        LT_ALL = 4,
    };

    GUiView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    GUiView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sImage,
            int iParameter, const GUiColor& colorKey);
    GUiView(const GUiView& o);
    ~GUiView() override;

    // The object's name, not the sprite's.
    using GUiObject::GetName;
    using GUiObject::SetName;

    // GUiObject operations.
    void UpdateStateImage() override;
    uint32_t ClassID() const override { return 0x2000004; }
    GUiObject* Clone() const override { return new GUiView(*this); }
    int Dimension() const override { return 2; }
    void Parent(GUiObject* pParent) override;
    using GUiObject::Parent;
    BOOL Create() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int Layer() const override { return m_iLayerOffset; }
    void Layer(int iDelta) override;
    int LayerSort() override;
    int GetLayer() const override { return m_iViewLayer; }
    void SetRenderLayer(int iLayer) override;
    BOOL IsContain(const GUiPoint& p) const override;
    BOOL IsMouseIn() const override;
    int OnTick(int iTicks) override;
    int OnMouseIn(const GUiEvent& e) override;
    int OnMouseOut(const GUiEvent& e) override;
    int OnMouseMove(const GUiEvent& e) override;
    int OnLMouseDown(const GUiEvent& e) override;
    int OnLMouseUp(const GUiEvent& e) override;
    int OnRMouseDown(const GUiEvent& e) override;
    int OnRMouseClick(const GUiEvent& e) override;

    // Own virtual operations.
    virtual void SetImage(const GUtString& sName, int iParameter = 0, BOOL bInVideo = FALSE);
    // The image from a pixel block of the view's size, 3 bytes a pixel (blue, green, red), top row first;
    // a block shorter than that is refused like a failed load.
    void SetImage(const uint8_t* pPixels, size_t uBytes);
    virtual void SetImageColorKey(const GUiColor& color, BOOL bOn);
    virtual void SetImageOpaque(float fOpacity);
    virtual void Redraw() {}
    virtual void BorderWidth(int i) { m_iBorderWidth = i; }
    virtual void BorderHeight(int i) { m_iBorderHeight = i; }
    virtual void BackgroundColor(const GUiColor& c) { m_BackgroundColor = c; }
    virtual void Font(const GUiFont& font);
    virtual void FadeIn(float fStart, float fEnd, BOOL bRecursive);
    virtual void FadeOut(float fStart, float fEnd, BOOL bRecursive);
    virtual void Scale(float fX, float fY);
    virtual void MoveTo(int iX, int iY) { MoveTo(GUiPoint(iX, iY)); }
    virtual void MoveTo(const GUiPoint& p);
    virtual void OnFadeOutFinished() {}
    virtual void OnFadeInFinished() {}
    virtual void OnRollingMsgEnd() {}
    virtual BOOL OnVisibleAreaChanged(GUiRect area, GUiView* pScroller);

    // Geometry.
    int LX() const { return m_Rect.X(); }
    int LY() const { return m_Rect.Y(); }
    const GUiRect& Rect() const { return m_Rect; }
    int Width() const { return m_Rect.Width(); }
    int Height() const { return m_Rect.Height(); }
    void Width(int i) { m_Rect.Width(i); }
    void Height(int i) { m_Rect.Height(i); }
    void SetSize(int iWidth, int iHeight);
    // The sprite's screen position; the rect's screen position when there is no sprite.
    GUiPoint GPosition();
    // The rect's top-left plus the top-lefts of every ancestor.
    GUiPoint ScreenPosition() const;
    float ScaleX() const { return m_fScaleX; }
    float ScaleY() const { return m_fScaleY; }

    // Image.
    const GUtString& GetImageName() const { return m_sImageName; }
    void SetImageInVideo(BOOL b) { m_bImageInVideo = b; }
    void SetImageSequence(int iState, int iPage, int iRow, float fFPS);
    const GUiSequence& GetImageSequence(int iState) const { return m_aSequence[iState & 7]; }
    void ImageLoopType(int iType, float fFPS, BOOL bFlag = FALSE);
    int GetImageLoopType() const { return m_iLoopType; }
    int ImageClip(int iPage, int iColumn, int iRow);
    void SetOpaque(float f) { SetImageOpaque(f); }
    float GetOpaque() const { return m_fImageOpaque; }
    float GetImageOpaque() const { return m_fImageOpaque; }
    void SetMaxImageOpaque(float f) { m_fMaxImageOpaque = f; }
    float GetMaxImageOpaque() const { return m_fMaxImageOpaque; }

    // Layers and depth.
    void SetLayer(int i) { m_iViewLayer = i; }
    void SetViewLayer(int iLayer);
    int GetLayerOffset() const { return m_iLayerOffset; }
    void SetLayerOffset(int i) { m_iLayerOffset = i; }
    BOOL IsOnTop() const { return m_bOnTop; }
    void SetOnTop(BOOL b) { m_bOnTop = b; }

    // Help view and popup menu (not owned).
    GUiView* HelpView() const { return m_pHelpView; }
    void HelpView(GUiView* pView, int iDX = 0, int iDY = 0);
    GUiView* PopupMenu() const { return m_pPopupMenu; }
    void PopupMenu(GUiView* pMenu);

    int BorderWidth() const { return m_iBorderWidth; }
    int BorderHeight() const { return m_iBorderHeight; }
    const GUiColor& BackgroundColor() const { return m_BackgroundColor; }
    const GUiColor& BGFocusColor() const { return m_BGFocusColor; }
    void BGFocusColor(const GUiColor& c) { m_BGFocusColor = c; }
    const GUiFont& Font() const { return m_Font; }
    BOOL IsOnFocus() const;

    BOOL Create3DLayer();
    GUiRenderLayer* Get3DLayerData() const;
    void RegisterTickEvent();
    void UnRegisterTickEvent();
    BOOL IsTickRegistered() const { return m_bTickRegistered; }
    int FadeMode() const { return m_iFadeMode; }

    // Moves along a copy of the trace over the given seconds (run by OnTick).
    void DoMove(const GUiTrace& trace, float fSeconds);
    BOOL IsMoving() const { return m_pTrace != nullptr; }

    void CalculateViewPositionByResolution(const GUiRect& in, GUiRect& out) const;
    void AdjustViewPosition();
    void MoveToCorrectPos(int iX, int iY, int iAnchor);

  protected:
    void _InitFields(int iX, int iY, int iWidth, int iHeight);
    // Builds the sprite from the image name (a clone of a named sprite of the scene, a loaded one, or an
    // empty one). bScaledLoad loads at the unscaled size for SetImage on a scaled view.
    // With pixels, the sprite is loaded from them instead of the image name.
    void _BuildSprite(const char* pWarnTitle, BOOL bFromSetImage, const uint8_t* pPixels = nullptr,
                      size_t uBytes = 0);
    void _RebuildSprite(const uint8_t* pPixels, size_t uBytes);
    // Moves the sprite into the parent sprite's scene when they differ; FALSE when it must stay.
    BOOL _Reattach(SPRITEid uParentSprite, const char* pWarnTitle);
    void _FadeStep();
    void _ShowHelp();
    void _HideHelp();
    void _SendMouseInOut(BOOL bWasIn, BOOL bNowIn);
    GUiView* ParentView() const { return m_pParent; }

    std::unique_ptr<GUiTrace> m_pTrace;
    std::unique_ptr<GUtTimer> m_pTraceTimer;
    GUiPoint m_HelpOffset;
    GUiView* m_pHelpView = nullptr;
    GUiView* m_pPopupMenu = nullptr;
    GUiRect m_Rect;
    GUiRect m_UnscaledRect;
    int m_iBorderWidth = 0;
    int m_iBorderHeight = 0;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    GUiFont m_Font;
    GUtString m_sImageName;
    int m_iImageParameter = 0;
    GUiColor m_BackgroundColor;
    GUiColor m_ColorKey;
    float m_fImageOpaque = 1.0f;
    float m_fMaxImageOpaque = 1.0f;
    BOOL m_bColorKey = FALSE;
    BOOL m_bImageInVideo = FALSE;
    BOOL m_b3DLayerPending = FALSE;
    GUiColor m_BGFocusColor{0, 0, 255};
    int m_iViewLayer = LAYER_BASE;
    int m_iLayerOffset = 0;
    GUiSequence m_aSequence[ST_TOTAL];
    int m_iLoopType = 0;
    BOOL m_bLoopFlag = FALSE;
    float m_fLoopFPS = 0.0f;
    int m_iFadeDelay = 0;
    int m_iFadeFrames = 0;
    int m_iFadeMode = 0;
    float m_fFadeStep = 0.0f;
    GUtTimer m_AnimationTimer{-1.0f};
    BOOL m_bTickRegistered = FALSE;
    BOOL m_bOnTop = FALSE;
    // Set once another view takes this one as its help view or popup menu.
    BOOL m_bHeldByOthers = FALSE;
};

class GUiControl : public GUiView
{
  public:
    GUiControl(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    GUiControl(const GUiControl& o) = default;
    uint32_t ClassID() const override { return 0x2000017; }
    GUiObject* Clone() const override { return new GUiControl(*this); }
};
