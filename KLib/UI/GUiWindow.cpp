#include "KLib/UI/GUiWindow.h"

#include "KLib/UI/GUiSystem.h"

#include <algorithm>

namespace
{
int s_iWindowCount = 5;
GUiWindow* s_pTopWindow = nullptr;
GUiWindow* s_pActiveWindow = nullptr;
GUiWidget* s_pPressedWidget = nullptr;

GUiWindow* AsWindow(GUiObject* p)
{
    return dynamic_cast<GUiWindow*>(p);
}
} // namespace

GUiDragInfo::GUiDragInfo(GUiWindow* pWindow, GUiView* pView, int iUser0, int iUser1, int iUser2, int iUser3)
{
    if (!pWindow && !pView)
        return;
    m_pWindow = pWindow;
    m_pView = pView;
    GUiPoint mouse = GUiSystem::LastMousePosition();
    if (pView)
    {
        m_Origin = pView->Rect().TopLeft();
        m_iSavedLayer = pView->GetLayer();
        pView->SetViewLayer(0xFFFE);
        pView->SetOnTop(TRUE);
    }
    else
    {
        m_Origin = pWindow->Rect().TopLeft();
        m_iSavedLayer = pWindow->Layer();
        pWindow->SetOnTop(TRUE);
        pWindow->LayerTop();
    }
    m_GrabOffset = m_Origin - mouse;
    m_aiUser[0] = iUser0;
    m_aiUser[1] = iUser1;
    m_aiUser[2] = iUser2;
    m_aiUser[3] = iUser3;
}

void GUiDragInfo::Follow()
{
    GUiPoint target = GUiSystem::LastMousePosition() + m_GrabOffset;
    if (m_pView)
    {
        m_pView->MoveTo(target);
        return;
    }
    if (!m_pWindow)
        return;
    GUiView* pDesk = GUiSystem::DesktopView();
    if (!pDesk)
    {
        m_pWindow->MoveTo(target);
        return;
    }
    const GUiRect& area = m_pWindow->GetDragArea();
    int w = area.Width(), h = area.Height();
    int m = -w / 2, n = -h / 2;
    GUiPoint d = pDesk->GPosition();
    int iRight = d.X() + pDesk->Width(), iBottom = d.Y() + pDesk->Height();
    int x = target.X(), y = target.Y();
    if (!(m <= x && x <= iRight - w - m && n <= y && y <= iBottom - h))
    {
        x = std::max(std::min(x, iRight - w - m), m);
        y = std::max(std::min(y, iBottom - h), n);
    }
    m_pWindow->MoveTo(x, y);
}

void GUiDragInfo::Cancel()
{
    if (m_pView)
    {
        m_pView->SetOnTop(FALSE);
        m_pView->SetViewLayer(m_iSavedLayer - m_pView->GetLayerOffset());
        m_pView->MoveTo(m_Origin);
    }
    else if (m_pWindow)
    {
        m_pWindow->SetOnTop(FALSE);
        m_pWindow->LayerTop();
    }
    Reset();
}

void GUiDragInfo::Reset()
{
    if (m_pView && GUiObject::IsLiveObject(m_pView))
        m_pView->SetOnTop(FALSE);
    if (m_pWindow && GUiObject::IsLiveObject(m_pWindow))
        m_pWindow->SetOnTop(FALSE);
    *this = GUiDragInfo();
}

GUiWindow::GUiWindow(int iX, int iY, int iW, int iH, GUiView* pParent)
    : GUiNineGridView(iX, iY, iW, iH, pParent)
{
    _InitWindow(iW, iH);
}

GUiWindow::GUiWindow(int iX, int iY, int iW, int iH, GUiView* pParent, int iTLX, int iTLY, int iBRX, int iBRY,
                     const char* pCenter, const char* pCornerTL, const char* pCornerTR, const char* pCornerBL,
                     const char* pCornerBR, const char* pBorderT, const char* pBorderR, const char* pBorderB,
                     const char* pBorderL)
    : GUiNineGridView(iX, iY, iW, iH, pParent, iTLX, iTLY, iBRX, iBRY, pCenter, pCornerTL, pCornerTR,
                      pCornerBL, pCornerBR, pBorderT, pBorderR, pBorderB, pBorderL)
{
    _InitWindow(iW, iH);
}

GUiWindow::GUiWindow(int iX, int iY, int iW, int iH, GUiView* pParent, int iTLX, int iTLY, int iBRX, int iBRY,
                     const char* pBaseName)
    : GUiNineGridView(iX, iY, iW, iH, pParent, iTLX, iTLY, iBRX, iBRY, pBaseName)
{
    _InitWindow(iW, iH);
}

void GUiWindow::_InitWindow(int iW, int iH)
{
    // The window handles its own events and mediates its widgets.
    m_pEventHandler = this;
    for (GUiView* p : m_apParts)
        if (p)
            p->Mediator(this);
    m_pMediator = this;
    m_iWindowLayer = s_iWindowCount++;
    m_DragArea = GUiRect(0, 0, iW, iH);
    LayerSort();
}

GUiWindow::~GUiWindow()
{
    if (s_pTopWindow == this)
        s_pTopWindow = nullptr;
    if (s_pActiveWindow == this)
        s_pActiveWindow = nullptr;
    if (s_pPressedWidget == static_cast<GUiWidget*>(static_cast<GUiNineGridView*>(this)))
        s_pPressedWidget = nullptr;
    GUiDragInfo& drag = GUiSystem::GetDragInfo();
    if (drag.m_pWindow == this || drag.m_pView == this)
        GUiSystem::ResetDragInfo();
    --s_iWindowCount;
    LayerSort();
    // Objects that had this window as their mediator or event handler lose it with the window.
    const GUiMediator* pAsMediator = this;
    const GUiEventHandler* pAsHandler = this;
    for (GUiObject* pObject : GUiObject::LiveObjects())
    {
        if (pObject->GetMediator() == pAsMediator)
            pObject->GUiWidget::Mediator(nullptr);
        if (pObject->EventHandler() == pAsHandler)
            pObject->EventHandler(nullptr);
    }
}

void GUiWindow::TopWindow(GUiWindow* pWindow)
{
    s_pTopWindow = pWindow;
}
GUiWindow* GUiWindow::GetTopWindow()
{
    return s_pTopWindow;
}
GUiWindow* GUiWindow::ActiveWindow()
{
    return s_pActiveWindow;
}
int GUiWindow::WindowCount()
{
    return s_iWindowCount;
}

void GUiWindow::Mediator(GUiMediator* pMediator)
{
    for (GUiObject* pChild : Children())
        pChild->Mediator(this);
    GUiView::Mediator(pMediator);
}

void GUiWindow::WindowMovable(BOOL b)
{
    m_bWindowMovable = b;
    Movable(b);
}

BOOL GUiWindow::InDragArea(const GUiPoint& p) const
{
    return m_DragArea.IsContain(p - Rect().TopLeft());
}

void GUiWindow::LayerTop()
{
    if (!s_pTopWindow || s_pTopWindow->NumChildren() < 2)
        return;
    int iMax = 0;
    BOOL bAny = FALSE;
    for (GUiObject* pChild : s_pTopWindow->Children())
        if (pChild->ClassID() == 0x2000016 && AsWindow(pChild))
        {
            iMax = bAny ? std::max(iMax, pChild->Layer()) : pChild->Layer();
            bAny = TRUE;
        }
    m_iWindowLayer = iMax + 1;
    if (Parent() == s_pTopWindow)
        LayerSort();
    else
    {
        m_iWindowLayer = s_iWindowCount + 1;
        SetViewLayer(m_iWindowLayer * LAYER_WINDOW_RANGE);
    }
    s_pActiveWindow = this;
}

int GUiWindow::LayerSort()
{
    static bool s_bSorting = false;
    if (!s_pTopWindow || s_pTopWindow->NumChildren() < 2 || s_bSorting)
        return 0;
    s_bSorting = true;
    GUiWindow* pTop = s_pTopWindow;
    pTop->_SortChildren();
    std::vector<GUiObject*> v = pTop->Children();
    int n = static_cast<int>(v.size());
    int iTopBand = 0, iBottomBand = 0, iRemember = 0;
    for (int i = 0; i < n; ++i)
    {
        GUiWindow* w = AsWindow(v[i]);
        if (!w)
            continue;
        uint32_t uClass = w->ClassID();
        if (uClass == 0x2000022 || w->IsOnTop())
        {
            // A sixth window of the top band keeps its layers.
            if (iTopBand < 5)
            {
                ++iTopBand;
                int iNumber = w->GetTopWindowLayer() + n + 15;
                w->SetViewLayer(iNumber * LAYER_WINDOW_RANGE + 0xFFFF);
                w->m_iWindowLayer = iNumber;
            }
        }
        else if (uClass == 0x2000016)
        {
            int iNumber = n - i + 5;
            w->SetViewLayer(iNumber * LAYER_WINDOW_RANGE);
            w->m_iWindowLayer = iNumber;
            iRemember = std::max(iRemember, (iNumber + 1) * LAYER_WINDOW_RANGE);
        }
        else if (uClass == 0x2000023)
        {
            ++iBottomBand;
            w->SetViewLayer(iBottomBand * LAYER_WINDOW_RANGE);
            w->m_iWindowLayer = iBottomBand;
        }
    }
    GUiSystem::SetCurrentWindowTopLayer(iRemember);
    s_bSorting = false;
    return n;
}

void GUiWindow::Visible(BOOL bShow, BOOL bFlag)
{
    BOOL bWasVisible = IsVisible();
    GUiNineGridView::Visible(bShow, bFlag);
    if (bShow && IsMovable() && !bWasVisible)
        LayerTop();
    if (!bShow && GUiSystem::IsDraggingWindow() && GUiSystem::GetDragInfo().m_pWindow == this)
        GUiSystem::ResetDragInfo();
}

int GUiWindow::WidgetChanged(GUiWindow* /*pWindow*/)
{
    GUiDragInfo& drag = GUiSystem::GetDragInfo();
    if (!(GUiSystem::IsDraggingWindow() && drag.m_pWindow == this && IsWindowMovable()))
        drag.Cancel();
    return 0;
}

int GUiWindow::WidgetChanged(GUiWidget* pWidget)
{
    if (!pWidget || !pWidget->ChangedEvent())
        return 0;
    const GUiEvent e = *pWidget->ChangedEvent();
    uint32_t uID = e.EventID();
    GUiWidget* pSelf = static_cast<GUiNineGridView*>(this);
    if (uID == GUIEVENT_MOUSE_MOVE && GUiSystem::IsDraggingWindow())
    {
        Changed(this);
        GUiSystem::ResetDragInfo();
        return 1;
    }
    if ((uID == GUIEVENT_L_MOUSE_DOWN || uID == GUIEVENT_R_MOUSE_DOWN) && IsMovable())
    {
        if (s_pActiveWindow != this)
            LayerTop();
        GUiSystem::Focus(nullptr);
    }
    if (pWidget == pSelf)
    {
        switch (uID)
        {
        case GUIEVENT_L_MOUSE_DRAG:
            if (GUiSystem::EnableDrag() && IsMovable() && !GUiSystem::IsDragging())
            {
                if (!InDragArea(GUiSystem::LastMousePosition()))
                    return 1;
                GUiDragInfo info(this, nullptr);
                GUiSystem::SetDragInfo(info);
            }
            return 0;
        case GUIEVENT_MOUSE_MOVE:
            return 0;
        case GUIEVENT_L_MOUSE_UP:
            s_pPressedWidget = nullptr;
            return 1;
        case GUIEVENT_L_MOUSE_DOWN:
        case GUIEVENT_R_MOUSE_DRAG:
        case GUIEVENT_R_MOUSE_UP:
        case GUIEVENT_R_MOUSE_DOWN:
        case GUIEVENT_L_MOUSE_CLICK:
        case GUIEVENT_R_MOUSE_CLICK:
        case GUIEVENT_TOUCH_UP:
        case GUIEVENT_TOUCH_DOWN:
        case GUIEVENT_MOUSE_IN:
        case GUIEVENT_MOUSE_OUT:
            return 1;
        default:
            return 0;
        }
    }
    GUiObject* pObject = dynamic_cast<GUiObject*>(pWidget);
    if (!pObject)
        return 0;
    switch (uID)
    {
    case GUIEVENT_L_MOUSE_DRAG:
    {
        if (GUiSystem::IsDragging())
            return 0;
        GUiView* pView = dynamic_cast<GUiView*>(pObject);
        if (!pView)
            return 0;
        GUiDragInfo info(this, pView);
        if (OnDragBegin(pView, info))
        {
            GUiSystem::SetDragInfo(info);
            return 1;
        }
        info.Cancel();
        return 0;
    }
    case GUIEVENT_L_MOUSE_DOWN:
        if (!s_pPressedWidget)
            s_pPressedWidget = pWidget;
        return 0;
    case GUIEVENT_L_MOUSE_UP:
        if (GUiSystem::IsDragging())
            _FinishDrag(e);
        if (IsContain(GUiSystem::LastMousePosition()) && s_pPressedWidget == pWidget)
        {
            s_pPressedWidget = nullptr;
            return pObject->IsMovable() ? 1 : OnLClick(pObject);
        }
        s_pPressedWidget = nullptr;
        return 1;
    case GUIEVENT_R_MOUSE_UP:
        return IsContain(GUiSystem::LastMousePosition()) ? OnRClick(pObject) : 0;
    default:
        return 0;
    }
}

void GUiWindow::_FinishDrag(const GUiEvent& e)
{
    GUiDragInfo& drag = GUiSystem::GetDragInfo();
    if (GUiSystem::IsDraggingWindow())
        Changed(this);
    else if (GUiSystem::IsDraggingView())
    {
        GUiPoint p(e.Argu0(), e.Argu1());
        GUiWindow* pDrop = nullptr;
        for (GUiObject* pObject : GUiObject::LiveObjects())
        {
            GUiWindow* w = AsWindow(pObject);
            if (!w || w->ClassID() != 0x2000016 || !w->IsVisible() || !w->IsEnable() || !w->IsContain(p))
                continue;
            if (!pDrop || w->Layer() > pDrop->Layer())
                pDrop = w;
        }
        if (pDrop)
        {
            GUiView* pDropView = nullptr;
            for (GUiObject* pChild : pDrop->Children())
            {
                GUiView* v = dynamic_cast<GUiView*>(pChild);
                if (!v || (v->ClassID() & GUI_CLASS_FAMILY_MASK) != GUI_CLASS_VIEW_FAMILY ||
                    !v->IsVisible() || !v->IsEnable() || !v->IsContain(p) || v == drag.m_pView)
                    continue;
                if (!pDropView || v->Layer() > pDropView->Layer())
                    pDropView = v;
            }
            if (!pDropView)
                pDropView = pDrop;
            if (pDrop->OnDragReceive(pDropView, drag))
            {
                if (drag.m_pWindow)
                    drag.m_pWindow->OnDragAccept(drag);
            }
            else if (drag.m_pWindow)
                drag.m_pWindow->OnDragReject(drag);
            drag.Cancel();
        }
    }
    if (GUiSystem::IsDraggingView())
        GUiSystem::GetDragInfo().Cancel();
    LayerSort();
    GUiSystem::ResetDragInfo();
}
