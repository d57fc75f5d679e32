#pragma once
// A view whose children lie over a content area that may be taller (or wider) than the view: a scroll
// bar beside it chooses the part seen. Each tick turns the bar's value into a pixel offset, moves the
// children by the change of that offset and tells each child the visible area, so that it crops or
// hides its own sprite. The view neither draws nor clips the content itself.
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiView.h"

class GUiScrollViewEventHandler : public GUiEventHandler
{
  public:
    // The base dispatch, only while the view is visible.
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiScrollViewEventHandler& Shared();
};

class GUiScrollView : public GUiView
{
  public:
    // Never scrolls and takes no ticks; the content is the view's rect one pixel wider and taller.
    GUiScrollView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    // The scroll bar, when there is one, is made and created at once in the view's parent, just outside
    // the view's rect: a 20-pixel column at the right or a 20-pixel row below.
    GUiScrollView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, BOOL bHasScrollBar,
                  BOOL bVertical, const GUiRect& content);
    GUiScrollView(const GUiScrollView&) = delete;
    GUiScrollView& operator=(const GUiScrollView&) = delete;
    ~GUiScrollView() override;

    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void Layer(int iDelta) override;
    using GUiView::Layer;
    int OnTick(int iTicks) override;
    // A scroll view does not fade.
    void FadeIn(float /*fStart*/, float /*fEnd*/, BOOL /*bRecursive*/) override {}
    void FadeOut(float /*fStart*/, float /*fEnd*/, BOOL /*bRecursive*/) override {}

    GUiScrollBar* ScrollBar() const { return m_pScrollBar; }
    // Taken at the next recomputation (a new bar value or ResetScroll).
    void ContentRect(const GUiRect& r) { m_ContentRect = r; }
    const GUiRect& ContentRect() const { return m_ContentRect; }
    void SetLayoutDirty(BOOL bDirty) { m_bDirty = bDirty ? TRUE : FALSE; }
    BOOL IsLayoutDirty() const { return m_bDirty; }
    // Back to the start of the content; every child is told the visible area again.
    void ResetScroll();
    // Moves the children by the pending offset and tells them the visible area, when dirty.
    void LayoutContent();
    int AppliedOffset() const { return m_iAppliedOffset; }

  protected:
    GUiRect m_ContentRect;
    GUiScrollBar* m_pScrollBar = nullptr;
    BOOL m_bHasScrollBar = FALSE;
    BOOL m_bVertical = TRUE;
    int m_iOffset = 0;
    int m_iAppliedOffset = 0;
    int m_iValue = 0;
    int m_iLastValue = 0;
    BOOL m_bDirty = FALSE;
};
