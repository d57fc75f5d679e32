/*
 * Links UI objects into a tree and records each one for as long as it lives. Constructors register
 * the object and then attach it to its parent; the destructor undoes both and leaves the children
 * alive without a parent. Creation, enabling, showing and render layer travel down through copies
 * of the child list, while mouse and key events travel to the mediator. FirstChild, NextChild,
 * LastChild and PrevChild share one cursor per object, which sorting, or removing the current
 * child, sends to the end.
 */
#include "KLib/UI/GUiObject.h"

#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

int GUiWidget::NotifyChanged(const GUiEvent& e)
{
    if (!m_pMediator)
        return 0;
    m_pChangedEvent = &e;
    return m_pMediator->WidgetChanged(this);
}

namespace
{
// Non-owning; ordered by address so that walks are repeatable within a run.
std::map<const GUiObject*, GUiObject*>& Registry()
{
    // Built on first use, so objects constructed during static initialisation can register as
    // well.
    static std::map<const GUiObject*, GUiObject*> s_Map;
    return s_Map;
}

void Register(GUiObject* p)
{
    auto& r = Registry();
    if (r.count(p))
        debug_out << "Warning: GUtSafePtrMap<Index,Type>::Insert() inserting an obj with duplicated key, the "
                     "old one has been deleted\n";
    r[p] = p;
}

const char kCreateOrder[] = "Child Obj. can't Create sprite beofre than parent Obj.";
} // namespace

GUiObject::GUiObject(GUiView* pParent) : GUiWidget(nullptr)
{
    m_itChild = m_Children.end();
    Register(this);
    _AttachTo(pParent);
}

// Takes over only the render layer and the event handler, not the children, name or flags. The
// copied layer survives only without a parent or desktop, because _AttachTo replaces it with the
// parent's layer.
GUiObject::GUiObject(const GUiObject& o, GUiView* pParent) : GUiWidget(nullptr)
{
    m_itChild = m_Children.end();
    Register(this);
    m_iRenderLayer = o.m_iRenderLayer;
    m_pEventHandler = o.m_pEventHandler;
    _AttachTo(pParent);
}

void GUiObject::_AttachTo(GUiView* pParent)
{
    m_pParent = pParent ? pParent : GUiSystem::DesktopView();
    if (m_pParent)
    {
        m_pParent->AddChild(this);
        GUiObject::SetRenderLayer(m_pParent->GetRenderLayer());
    }
}

GUiObject::~GUiObject()
{
    if (m_pParent)
        m_pParent->RemoveChild(this);
    // Clearing the back pointer keeps a child's own destructor from calling RemoveChild on this
    // object after it is gone.
    for (GUiObject* pChild : m_Children)
        pChild->m_pParent = nullptr;
    m_Children.clear();
    Registry().erase(this);
}

BOOL GUiObject::IsLiveObject(const GUiObject* p)
{
    // Only the address is compared, so a stale pointer can be asked about without being read; a
    // newer object at a reused address also answers TRUE.
    return Registry().count(p) ? TRUE : FALSE;
}

std::vector<GUiObject*> GUiObject::LiveObjects()
{
    std::vector<GUiObject*> v;
    for (auto& kv : Registry())
        v.push_back(kv.second);
    return v;
}

void GUiObject::AddChild(GUiObject* pObject)
{
    // New children go to the front: adding A, B, C gives C, B, A until a sort.
    m_Children.push_front(pObject);
}

void GUiObject::RemoveChild(GUiObject* pObject)
{
    auto it = std::find(m_Children.begin(), m_Children.end(), pObject);
    if (it == m_Children.end())
        return;
    // Erasing invalidates an iterator to this node, so a walk standing on it ends here instead of
    // going on.
    if (it == m_itChild)
        m_itChild = m_Children.end();
    m_Children.erase(it);
}

GUiObject* GUiObject::FirstChild()
{
    m_itChild = m_Children.begin();
    return m_itChild == m_Children.end() ? nullptr : *m_itChild;
}

GUiObject* GUiObject::NextChild()
{
    if (m_itChild == m_Children.end())
        return nullptr;
    ++m_itChild;
    return m_itChild == m_Children.end() ? nullptr : *m_itChild;
}

GUiObject* GUiObject::LastChild()
{
    if (m_Children.empty())
    {
        m_itChild = m_Children.end();
        return nullptr;
    }
    m_itChild = std::prev(m_Children.end());
    return *m_itChild;
}

GUiObject* GUiObject::PrevChild()
{
    // Stepping back from the first child parks the cursor at the end, so further NextChild or
    // PrevChild calls give null until a walk is started anew.
    if (m_itChild == m_Children.begin() || m_itChild == m_Children.end())
    {
        m_itChild = m_Children.end();
        return nullptr;
    }
    --m_itChild;
    return *m_itChild;
}

BOOL GUiObject::Create()
{
    BOOL bResult = TRUE;
    for (GUiObject* pChild : Children())
    {
        if (pChild->IsCreated() && !IsCreated())
            debug_out.DisplayMsg(1, 2, "GUiObject::Create() warning !!", "%s", kCreateOrder);
        // The short circuit means that after one child fails, its later siblings are not created.
        bResult = bResult && pChild->Create();
    }
    m_bCreated = TRUE;
    return bResult;
}

void GUiObject::Parent(GUiObject* pParent)
{
    if (m_pParent)
        m_pParent->RemoveChild(this);
    GUiView* pView = dynamic_cast<GUiView*>(pParent);
    if (!pView)
    {
        // Hangs under the desktop without being listed there.
        m_pParent = GUiSystem::DesktopView();
        return;
    }
    m_pParent = pView;
    pView->AddChild(this);
    if (!pView->IsCreated() && IsCreated())
        debug_out.DisplayMsg(1, 2, "GUiObject::Parent() warning !!", "%s", kCreateOrder);
    if (!IsCreated())
        SetRenderLayer(pView->GetRenderLayer());
}

void GUiObject::Enable(BOOL bEnable, BOOL bRecursive)
{
    if (bRecursive)
        for (GUiObject* pChild : Children())
            pChild->Enable(bEnable, bRecursive);
    // The flag still holds its old value here, so only a real change under the mouse produces an
    // enter or leave event; repeating the same state sends none.
    if (IsCreated() && IsMouseIn())
    {
        const GUiPoint& p = GUiSystem::LastMousePosition();
        if (!m_bEnable && bEnable)
            OnMouseIn(GUiEvent(GUIEVENT_MOUSE_IN, p.X(), p.Y()));
        else if (m_bEnable && !bEnable)
            OnMouseOut(GUiEvent(GUIEVENT_MOUSE_OUT, p.X(), p.Y()));
    }
    m_bIn = (m_bIn && bEnable) ? TRUE : FALSE;
    m_bEnable = bEnable ? TRUE : FALSE;
}

void GUiObject::_BaseVisible(BOOL bVisible, BOOL bRecursive)
{
    if (bRecursive)
        for (GUiObject* pChild : Children())
            pChild->Visible(bVisible, TRUE);
    m_bVisible = bVisible ? TRUE : FALSE;
    // Hiding drops the mouse-in state without sending a mouse-out event.
    if (!bVisible)
        m_bIn = FALSE;
}

void GUiObject::SetRenderLayer(int iLayer)
{
    m_iRenderLayer = iLayer;
    for (GUiObject* pChild : Children())
        pChild->SetRenderLayer(iLayer);
}

int GUiObject::OnMouseIn(const GUiEvent& e)
{
    m_bIn = TRUE;
    UpdateStateImage();
    return NotifyChanged(e);
}

int GUiObject::OnMouseOut(const GUiEvent& e)
{
    m_bIn = FALSE;
    UpdateStateImage();
    return NotifyChanged(e);
}

int GUiObject::OnKeyDown(const GUiEvent& e)
{
    // The mediator's answer is dropped for keys, whereas the mouse handlers return it.
    NotifyChanged(e);
    return 0;
}

int GUiObject::OnKeyUp(const GUiEvent& e)
{
    NotifyChanged(e);
    return 0;
}

void GUiObject::_SortChildren()
{
    // Exchange sort by Layer(), highest first (not stable). Windows sort the whole screen at each
    // window made, so each layer is read once, and children already in order (the sort would swap none)
    // stay as they are.
    // The list of layers is kept between calls: a view's layer walk sorts every view's children.
    thread_local std::vector<std::pair<int, GUiObject*>> t_Sorted;
    std::vector<std::pair<int, GUiObject*>>& v = t_Sorted;
    v.clear();
    bool bOrdered = true;
    for (GUiObject* pChild : m_Children)
    {
        // Layer() must not lead to another sort on this thread, since that would clear the shared
        // list in mid-loop.
        const int iLayer = pChild->Layer();
        if (!v.empty() && iLayer > v.back().first)
            bOrdered = false;
        v.emplace_back(iLayer, pChild);
    }
    if (!bOrdered)
    {
        // Layers 1a, 1b, 2 become 2, 1b, 1a: swapping the first and last entries reverses the two
        // equal ones.
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j)
                if (v[j].first > v[i].first)
                    std::swap(v[i], v[j]);
        auto it = m_Children.begin();
        for (const auto& entry : v)
            *it++ = entry.second;
    }
    // The nodes may now hold other children, so an old cursor would point at the wrong one.
    m_itChild = m_Children.end();
}
