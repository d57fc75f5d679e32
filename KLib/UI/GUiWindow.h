#pragma once
// Windows: nine-grid views that mediate their widgets and are their own event handlers. They raise
// themselves when pressed, are dragged by their drag area, run drag and drop of views between windows,
// and keep the stage's windows in layer bands of 256 view layers.
#include "KLib/UI/GUiNineGridView.h"

class GUiWindow;

class GUiDragInfo
{
  public:
    GUiDragInfo() = default;
    GUiDragInfo(GUiWindow* pWindow, GUiView* pView, int iUser0 = 0, int iUser1 = 0, int iUser2 = 0,
                int iUser3 = 0);

    // Moves the dragged view or window to the mouse plus the grab offset.
    void Follow();
    // The drag is refused: the view goes back, the window is raised again; then Reset.
    void Cancel();
    void Reset();

    GUiPoint m_Origin;
    GUiPoint m_GrabOffset;
    int m_iSavedLayer = 0;
    GUiWindow* m_pWindow = nullptr;
    GUiView* m_pView = nullptr;
    int m_aiUser[4] = {0, 0, 0, 0};
};

class GUiWindow : public GUiMediator, public GUiNineGridView, public GUiEventHandler
{
  public:
    GUiWindow(int iX, int iY, int iW, int iH, GUiView* pParent = nullptr);
    GUiWindow(int iX, int iY, int iW, int iH, GUiView* pParent, int iTLX, int iTLY, int iBRX, int iBRY,
              const char* pCenter, const char* pCornerTL, const char* pCornerTR, const char* pCornerBL,
              const char* pCornerBR, const char* pBorderT, const char* pBorderR, const char* pBorderB,
              const char* pBorderL);
    GUiWindow(int iX, int iY, int iW, int iH, GUiView* pParent, int iTLX, int iTLY, int iBRX, int iBRY,
              const char* pBaseName);
    ~GUiWindow() override;

    // Mediator part.
    int WidgetChanged(GUiWidget* pWidget) override;
    void CreateWidgets() override {}
    virtual void Changed(GUiWindow* pWindow) { WidgetChanged(pWindow); }
    virtual int WidgetChanged(GUiWindow* pWindow);
    virtual int OnLClick(GUiObject* /*pWidget*/) { return 0; }
    virtual int OnRClick(GUiObject* /*pWidget*/) { return 0; }
    virtual int OnDragBegin(GUiView* /*pView*/, GUiDragInfo& /*info*/) { return 0; }
    virtual int OnDragReceive(GUiView* /*pView*/, GUiDragInfo& /*info*/) { return 0; }
    virtual void OnDragAccept(GUiDragInfo& /*info*/) {}
    virtual void OnDragReject(GUiDragInfo& /*info*/) {}
    virtual void LayerTop();

    // View part.
    void Mediator(GUiMediator* pMediator) override;
    uint32_t ClassID() const override { return 0x2000016; }
    GUiObject* Clone() const override { return nullptr; }
    void Visible(BOOL bShow, BOOL bFlag) override;
    int Layer() const override { return m_iWindowLayer; }
    void Layer(int iLayer) override { m_iWindowLayer = iLayer; }
    int LayerSort() override;
    BOOL IsNeedBypassMouseMove() const override { return FALSE; }

    void WindowMovable(BOOL b);
    BOOL IsWindowMovable() const { return m_bWindowMovable; }
    void SetDragArea(const GUiRect& r) { m_DragArea = r; }
    const GUiRect& GetDragArea() const { return m_DragArea; }
    BOOL InDragArea(const GUiPoint& p) const;
    void SetTopWindowLayer(int i) { m_iTopWindowLayer = i; }
    int GetTopWindowLayer() const { return m_iTopWindowLayer; }

    static void TopWindow(GUiWindow* pWindow);
    static GUiWindow* GetTopWindow();
    static GUiWindow* ActiveWindow();
    static void HandleTickEvent(const GUiEvent&) {}
    static int WindowCount();

  protected:
    void _InitWindow(int iW, int iH);
    void _FinishDrag(const GUiEvent& e);

    BOOL m_bWindowMovable = FALSE;
    int m_iWindowLayer = 0;
    GUiRect m_DragArea;
    int m_iTopWindowLayer = 0;
};
