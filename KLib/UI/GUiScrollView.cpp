/*
 * Polls the scroll bar instead of waiting for its events: OnTick compares the bar with the last
 * value seen, works out a pending offset and marks the layout dirty, and LayoutContent then moves
 * the children and clears the mark. m_iOffset holds the pending offset and m_iAppliedOffset the
 * one already contained in the children's coordinates. No unscrolled position is stored, so the
 * applied offset has to stay in step with the children.
 */
#include "KLib/UI/GUiScrollView.h"

#include <cmath>

int GUiScrollViewEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    if (!pView || !pView->IsVisible())
        return 0;
    return GUiEventHandler::OnEvent(pView, e);
}

GUiScrollViewEventHandler& GUiScrollViewEventHandler::Shared()
{
    static GUiScrollViewEventHandler s_Handler;
    return s_Handler;
}

GUiScrollView::GUiScrollView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent), m_ContentRect(iX, iY, iX + iWidth, iY + iHeight)
{
    m_pEventHandler = &GUiScrollViewEventHandler::Shared();
}

GUiScrollView::GUiScrollView(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, BOOL bHasScrollBar,
                             BOOL bVertical, const GUiRect& content)
    : GUiView(iX, iY, iWidth, iHeight, pParent), m_ContentRect(content), m_bHasScrollBar(bHasScrollBar),
      m_bVertical(bVertical), m_iLastValue(-1)
{
    if (m_bHasScrollBar)
    {
        // A sibling of the view, not its child.
        if (m_bVertical)
            m_pScrollBar = new GUiScrollBar(iX + iWidth, iY, 20, iHeight, TRUE, FALSE, pParent, 0, 1);
        else
            m_pScrollBar = new GUiScrollBar(iX, iY + iHeight, iWidth, 20, FALSE, FALSE, pParent, 0, 1);
        m_pScrollBar->StepValue(10, 10);
        m_pScrollBar->MinValue(0);
        m_pScrollBar->MaxValue(100);
        m_pScrollBar->CurValue(0);
        m_pScrollBar->Layer(Layer());
        // The icon has to be set before the buttons, because setting the buttons takes the icon's
        // size off its travel range. Create comes last and places the icon.
        m_pScrollBar->BarImage(12, 20, "uiitsc01", 1, FALSE, GUiColor_Purple);
        m_pScrollBar->ButtonImage(12, 16, "uifls01", 1, FALSE, 12, 16, "uifls02", 1, FALSE, GUiColor_Purple);
        m_pScrollBar->Create();
        m_iOffset = m_iAppliedOffset = m_pScrollBar->CurValue();
    }
    RegisterTickEvent();
    m_pEventHandler = &GUiScrollViewEventHandler::Shared();
}

GUiScrollView::~GUiScrollView()
{
    // The bar hangs in the parent, so the view that made it deletes it here.
    delete m_pScrollBar;
    m_pScrollBar = nullptr;
}

void GUiScrollView::Layer(int iDelta)
{
    if (m_pScrollBar)
        m_pScrollBar->Layer(iDelta);
    GUiView::Layer(iDelta);
}

void GUiScrollView::Visible(BOOL bVisible, BOOL bRecursive)
{
    if (m_pScrollBar)
        m_pScrollBar->Visible(bVisible, bRecursive);
    GUiView::Visible(bVisible, bRecursive);
    if (bVisible)
        LayoutContent();
}

void GUiScrollView::ResetScroll()
{
    // The mark forces a new pass even when the bar already stands at 0, and OnTick(0) runs it at
    // once.
    m_bDirty = TRUE;
    if (m_pScrollBar)
        m_pScrollBar->CurValue(0);
    OnTick(0);
}

int GUiScrollView::OnTick(int iTicks)
{
    GUiView::OnTick(iTicks);
    if (!m_bHasScrollBar || !m_pScrollBar)
        return 1;
    m_iValue = m_pScrollBar->CurValue();
    // With a bar m_iLastValue starts at -1, so the first tick lays out the content even at value
    // 0.
    if (m_iValue != m_iLastValue || m_bDirty)
    {
        // The bar's maximum is never 0.
        const float fRatio = static_cast<float>(m_iValue) / static_cast<float>(m_pScrollBar->MaxValue());
        const int iContent = m_bVertical ? m_ContentRect.Height() : m_ContentRect.Width();
        const int iView = m_bVertical ? Height() : Width();
        // Content shorter than the view stays at 0. Otherwise the hidden length is scaled by the
        // ratio: content 500, view 200 and value 50 of 100 give 300 * 0.5 * -1 = -150.
        m_iOffset = 0;
        if (iContent >= iView)
            m_iOffset = static_cast<int>(std::floor(static_cast<float>(iContent - iView) * fRatio * -1.0));
        m_iLastValue = m_iValue;
        m_bDirty = TRUE;
    }
    LayoutContent();
    return 1;
}

void GUiScrollView::LayoutContent()
{
    if (m_bDirty)
    {
        GUiRect area = m_Rect;
        if (m_bVertical)
            area = GUiRect(m_Rect.X(), m_Rect.Y() + m_ContentRect.Y(), m_Rect.BottomRight().X(),
                           m_Rect.BottomRight().Y());
        else
            area = GUiRect(m_Rect.X() + m_ContentRect.X(), m_Rect.Y(), m_Rect.BottomRight().X(),
                           m_Rect.BottomRight().Y());
        for (GUiObject* pObject : Children())
        {
            GUiView* pChild = dynamic_cast<GUiView*>(pObject);
            if (!pChild)
                continue;
            const int iX = pChild->LX(), iY = pChild->LY();
            if (m_bVertical)
            {
                // The old offset is taken off before the new one is added. A child at 40 goes to
                // -110 for offset -150; for -300 it returns to 40 and ends at -260. A child added
                // while scrolled must already include the applied offset.
                pChild->MoveTo(iX, iY - m_iAppliedOffset);
                pChild->MoveTo(iX, pChild->LY() + m_iOffset);
            }
            else
            {
                pChild->MoveTo(iX - m_iAppliedOffset, iY);
                pChild->MoveTo(pChild->LX() + m_iOffset, iY);
            }
            pChild->OnVisibleAreaChanged(area, this);
        }
        m_bDirty = FALSE;
        m_iAppliedOffset = m_iOffset;
        m_iOffset = 0;
    }
    if (m_uObjectID)
        SetContentDirty(true);
}
