/*
 * Carries UI events down a tree of views and ends in a call of one operation on the view that
 * takes the event. _OnEvent offers the event to the children before the view itself, tests it
 * against the mouse position and adds the hover and click events that raw input lacks; OnEvent
 * then picks the operation for the id. Clicks and touches go out through GUiSystem::PostEvent
 * instead of a direct call. A handler got from Shared() is one static object, so the pressed or
 * touched view it remembers is common to the views that use it.
 */
#include "KLib/UI/GUiEvent.h"

#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "KLib/Utility/GUtLog.h"

#include <cinttypes>
#include <cstdio>

void GUiEvent::Dump() const
{
    char acName[32];
    // Other ids are printed as a signed decimal in brackets: GUIEVENT_KEY_DOWN (0x800) gives
    // (2048), and GUIEVENT_MENU_PAGED, which has the top bit set, comes out negative.
    if (m_uEventID == GUIEVENT_L_MOUSE_CLICK)
        std::snprintf(acName, sizeof acName, "L_MOUSE_CLICK");
    else if (m_uEventID == GUIEVENT_TOUCH_DOWN)
        std::snprintf(acName, sizeof acName, "TOUCH_DOWN");
    else if (m_uEventID == GUIEVENT_TOUCH_UP)
        std::snprintf(acName, sizeof acName, "TOUCH_UP");
    else
        std::snprintf(acName, sizeof acName, "(%d)", static_cast<int>(m_uEventID));
    char acLine[160];
    std::snprintf(acLine, sizeof acLine, "Event:%s:%" PRIdPTR "->%" PRIdPTR ":%d\n", acName,
                  reinterpret_cast<intptr_t>(m_pSender), reinterpret_cast<intptr_t>(m_pReceiver),
                  m_aiArgu[2]);
    debug_out << acLine;
}

namespace
{
// Sender, receiver and arguments are kept, so a synthesised event still carries the data of the
// one that caused it.
GUiEvent WithID(const GUiEvent& e, uint32_t uID)
{
    GUiEvent c = e;
    c.EventID(uID);
    return c;
}

BOOL Offerable(GUiObject* p, GUiObject* pSkip, BOOL bTestVisible)
{
    return p != pSkip && p->IsCreated() && p->EventHandler() && p->IsEnable() &&
           (!bTestVisible || p->IsVisible());
}
} // namespace

int GUiEventHandler::_OnEvent(GUiObject* pView, const GUiEvent& e)
{
    if (!pView)
        return 0;
    BOOL bInside = pView->IsContain(GUiSystem::LastMousePosition());
    // Outside the focus pass the focus view has been offered the event already.
    GUiObject* pSkip = GUiSystem::DispatchPhase() == 1 ? nullptr : GUiSystem::Focus();
    // The loop runs over a copy, so a handler that adds or removes children does not shift the
    // indices; the liveness test below covers entries that have died since.
    std::vector<GUiObject*> children = pView->Children();
    for (size_t i = 0; i < children.size(); ++i)
    {
        GUiObject* pChild = children[i];
        // A child destroyed by an earlier handler in this loop is not touched.
        if (!GUiObject::IsLiveObject(pChild) || !Offerable(pChild, pSkip, TRUE))
            continue;
        if (!pChild->EventHandler()->_OnEvent(pChild, e))
            continue;
        if (e.EventID() != GUIEVENT_MOUSE_MOVE)
            return 1;
        // Only the top-most view under the cursor keeps its hover.
        for (size_t j = i + 1; j < children.size(); ++j)
        {
            GUiObject* pLater = children[j];
            if (GUiObject::IsLiveObject(pLater) && Offerable(pLater, pSkip, FALSE) && pLater->bIn())
                pLater->EventHandler()->_OnEvent(pLater, WithID(e, GUIEVENT_MOUSE_OUT));
        }
        return 1;
    }
    // Tested only after the loop, so a hidden or disabled view passed in directly still has its
    // children offered the event.
    if (!pView->IsVisible() || !pView->IsEnable())
        return 0;
    switch (e.EventID())
    {
    case GUIEVENT_MOUSE_MOVE:
        if (bInside)
        {
            // The first move over a view that is not yet hovered is turned into a mouse-in.
            // Without the bypass flag the move counts as consumed whatever the handler returned,
            // which keeps it from the views behind.
            int r = OnEvent(pView, WithID(e, pView->bIn() ? GUIEVENT_MOUSE_MOVE : GUIEVENT_MOUSE_IN));
            if (pView->IsNeedBypassMouseMove() == TRUE)
                return pView->ClassID() == 0x2000016 ? 0 : r;
            return 1;
        }
        return pView->bIn() ? OnEvent(pView, WithID(e, GUIEVENT_MOUSE_OUT)) : 0;
    case GUIEVENT_L_MOUSE_DOWN:
    case GUIEVENT_R_MOUSE_DOWN:
        if (!bInside)
            return 0;
        // Stored before the view's own handler runs; the release compares with it to decide
        // whether a press and release make a click.
        m_pLastPressedView = pView;
        return OnEvent(pView, e);
    case GUIEVENT_L_MOUSE_DRAG:
    case GUIEVENT_R_MOUSE_DRAG:
        if (bInside)
        {
            if (!pView->bIn())
            {
                pView->SetbIn();
                OnEvent(pView, WithID(e, GUIEVENT_MOUSE_IN));
            }
            return OnEvent(pView, e);
        }
        if (pView->bIn())
        {
            pView->SetbOut();
            OnEvent(pView, WithID(e, GUIEVENT_MOUSE_OUT));
        }
        return 0;
    case GUIEVENT_L_MOUSE_UP:
    case GUIEVENT_R_MOUSE_UP:
        if (!bInside)
            return 0;
        // A press on one view released over another yields no click. The click is posted before
        // the release itself is handled below.
        if (m_pLastPressedView == pView)
        {
            GUiEvent click = WithID(e, e.EventID() == GUIEVENT_L_MOUSE_UP ? GUIEVENT_L_MOUSE_CLICK
                                                                          : GUIEVENT_R_MOUSE_CLICK);
            click.Receiver(pView);
            GUiSystem::PostEvent(click);
        }
        return OnEvent(pView, e);
    case GUIEVENT_L_MOUSE_CLICK:
    case GUIEVENT_R_MOUSE_CLICK:
    case GUIEVENT_TOUCH_DOWN:
    case GUIEVENT_TOUCH_UP:
    case GUIEVENT_R_TOUCH_DOWN:
    case GUIEVENT_R_TOUCH_UP:
    case GUIEVENT_BUTTON_CHECKED:
    case GUIEVENT_BUTTON_UNCHECKED:
    case GUIEVENT_L_MOUSE_DBCLICK:
    case GUIEVENT_R_MOUSE_DBCLICK:
    case GUIEVENT_MOUSE_WHEEL:
        return bInside ? OnEvent(pView, e) : 0;
    // Keys, characters, ticks and the other remaining ids do not depend on where the mouse is.
    default:
        return OnEvent(pView, e);
    }
}

int GUiEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    if (!pView || !pView->IsVisible() || !pView->IsEnable())
        return 0;
    switch (e.EventID())
    {
    case GUIEVENT_MOUSE_MOVE:
        return pView->OnMouseMove(e);
    case GUIEVENT_MOUSE_IN:
        // The hover flag guards both operations: a view already hovered gets no second OnMouseIn,
        // and one that is not hovered gets no OnMouseOut.
        return pView->bIn() ? 0 : pView->OnMouseIn(e);
    case GUIEVENT_MOUSE_OUT:
        return pView->bIn() == 1 ? pView->OnMouseOut(e) : 0;
    case GUIEVENT_L_MOUSE_DOWN:
        return pView->OnLMouseDown(e);
    case GUIEVENT_L_MOUSE_DRAG:
        return pView->OnLMouseDrag(e);
    case GUIEVENT_L_MOUSE_UP:
        return pView->OnLMouseUp(e);
    case GUIEVENT_L_MOUSE_CLICK:
        return pView->OnLMouseClick(e);
    case GUIEVENT_R_MOUSE_DOWN:
        return pView->OnRMouseDown(e);
    case GUIEVENT_R_MOUSE_DRAG:
        return pView->OnRMouseDrag(e);
    case GUIEVENT_R_MOUSE_UP:
        return pView->OnRMouseUp(e);
    case GUIEVENT_R_MOUSE_CLICK:
        return pView->OnRMouseClick(e);
    case GUIEVENT_KEY_DOWN:
        return pView->OnKeyDown(e);
    case GUIEVENT_KEY_UP:
        return pView->OnKeyUp(e);
    default:
        return 0;
    }
}

int GUiViewEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    if (!pView)
        return 0;
    return GUiEventHandler::OnEvent(pView, e);
}

GUiViewEventHandler& GUiViewEventHandler::Shared()
{
    static GUiViewEventHandler s_Handler;
    return s_Handler;
}

int GUiTouchEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    int r = GUiViewEventHandler::OnEvent(pView, e);
    // The view's own operation comes first; a touch is made only from an event that it left
    // unconsumed.
    if (r || !pView)
        return r;
    auto Post = [&](uint32_t uID)
    {
        GUiEvent c = WithID(e, uID);
        c.Sender(pView);
        // The touch is addressed to the parent, with the view as sender, so the parent can tell
        // which child was touched.
        c.Receiver(pView->Parent());
        GUiSystem::PostEvent(c);
    };
    GUiView* pAsView = dynamic_cast<GUiView*>(pView);
    // Argument 2 equal to 13 is the Enter key: on the focused view its down and up act like the
    // left button.
    BOOL bEnterOnFocus = pAsView && pAsView->IsOnFocus() && e.Argu2() == 13;
    uint32_t uID = e.EventID();
    if (uID == GUIEVENT_L_MOUSE_DOWN || (uID == GUIEVENT_KEY_DOWN && bEnterOnFocus))
    {
        Post(GUIEVENT_TOUCH_DOWN);
        m_pTouched = pView;
        return 1;
    }
    if (uID == GUIEVENT_L_MOUSE_UP || (uID == GUIEVENT_KEY_UP && bEnterOnFocus))
    {
        // A release without a matching press on this view is consumed, but the parent hears
        // nothing.
        if (m_pTouched != pView)
            return 1;
        Post(GUIEVENT_TOUCH_UP);
        return 1;
    }
    if (uID == GUIEVENT_R_MOUSE_DOWN)
    {
        Post(GUIEVENT_R_TOUCH_DOWN);
        m_pTouched = pView;
        return 1;
    }
    if (uID == GUIEVENT_R_MOUSE_UP)
    {
        Post(GUIEVENT_R_TOUCH_UP);
        return 1;
    }
    return r;
}

GUiTouchEventHandler& GUiTouchEventHandler::Shared()
{
    static GUiTouchEventHandler s_Handler;
    return s_Handler;
}

int GPSNoteEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    // The parent's handler is called with the note as its view, so the hover state it reads and
    // the operation it calls are the note's, not the parent's.
    if (pView && e.EventID() == GUIEVENT_MOUSE_MOVE && pView->Parent() && pView->Parent()->EventHandler())
        return pView->Parent()->EventHandler()->OnEvent(pView, e);
    return GUiViewEventHandler::OnEvent(pView, e);
}

GPSNoteEventHandler& GPSNoteEventHandler::Shared()
{
    static GPSNoteEventHandler s_Handler;
    return s_Handler;
}
