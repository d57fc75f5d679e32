/*
 * Keeps a first-in, first-out queue of objects and takes them apart in time-limited steps. Add
 * queues an object; Collect works from the front until the budget is spent or an object reports
 * that it is unfinished, and that object stays in front for the next call. m_iCount mirrors the
 * list's size, so a change to one needs the same change to the other.
 */
#include "Brookfen/Client/TGarbageCollector.h"

#include "KLib/Utility/GUtLog.h"

#include <memory>

namespace
{
// 1/60 second.
const float kBudgetSeconds = 0.016666668f;
} // namespace

TGarbageCollectorObj::~TGarbageCollectorObj() = default;

TGarbageCollector* TGarbageCollector::Instance()
{
    static std::unique_ptr<TGarbageCollector> s_pHolder(new TGarbageCollector);
    return s_pHolder.get();
}

TGarbageCollector::TGarbageCollector() : m_iCount(0), m_bPaused(FALSE), m_bEnabled(TRUE) {}

TGarbageCollector::~TGarbageCollector()
{
    for (TGarbageCollectorObj* p : m_Objects)
        delete p;
}

void TGarbageCollector::Add(TGarbageCollectorObj* pObj)
{
    // An empty queue starts a new run of the clock, whose time Collect logs once the queue is
    // empty again.
    if (m_iCount == 0)
        m_Clock.Reset();
    if (m_bEnabled)
    {
        ++m_iCount;
        m_Objects.push_back(pObj);
    }
    else
        delete pObj;
}

void TGarbageCollector::Collect()
{
    if (m_iCount == 0 || m_bPaused)
        return;
    GUtTimer budget(kBudgetSeconds);
    while (!budget.IsTimeUp())
    {
        TGarbageCollectorObj* pObj = m_Objects.front();
        if (!pObj->Collect(&budget))
            return;
        delete pObj;
        m_Objects.pop_front();
        --m_iCount;
        // Returning here also keeps the loop from calling front() on an empty list.
        if (m_iCount == 0)
        {
            debug_out.DisplayMsg(0, "", "TGarbageCollector elapse time %.2f", m_Clock.GetElapsedTime());
            return;
        }
    }
}

void TGarbageCollector::Pause(BOOL bPause)
{
    m_bPaused = bPause;
    if (bPause == 1)
        debug_out.DisplayMsg(0, "TGarbageCollector", "Pause");
    else
    {
        m_Clock.Reset();
        debug_out.DisplayMsg(0, "TGarbageCollector", "Resume");
    }
}

void TGarbageCollector::Enable(BOOL bEnable)
{
    if (!bEnable)
    {
        // Waiting objects are deleted whole, without further Collect steps.
        for (TGarbageCollectorObj* p : m_Objects)
            delete p;
        m_Objects.clear();
        m_iCount = 0;
    }
    m_bEnabled = bEnable;
}
