#include "KLib/Utility/GUtEventSystem.h"

#include "KLib/Utility/GUtAssert.h"

const DWORD EV_FAILID = GUtEventSystem::kInvalidID;
const DWORD EV_UNKNOWID = GUtEvent::ID_NONE;
const DWORD EV_ALLID = GUtEvent::ID_BROADCAST;
const DWORD EV_IDMIN = GUtEventSystem::kFirstID;
const DWORD EV_IDMAX = GUtEventSystem::kLastID;
const int EVENT_BLOCK = 0;
const int EVENT_NOBLOCK = 1;

struct GUtEventSystemOwner
{
    ~GUtEventSystemOwner()
    {
        delete m_pSystem;
        m_pSystem = nullptr;
    }
    GUtEventSystem* m_pSystem = nullptr;
};

namespace
{
GUtEventSystemOwner s_Owner;
}

GUtEventHandler::GUtEventHandler(BOOL bRegister) : m_HandlerID(GUtEvent::ID_NONE), m_bRegistered(bRegister)
{
    if (m_bRegistered == 1)
        GUtEventSystem::Inst()->RegisterHandler(this);
}

GUtEventHandler::~GUtEventHandler()
{
    if (m_bRegistered == 1)
        GUtEventSystem::Inst()->UnregisterHandler(this);
}

int GUtEventHandler::HandleDefaultEvent(GUtEvent*)
{
    return GUT_EVENT_NOT_HANDLED;
}

int GUtEventHandler::HandleEvent(GUtEvent*)
{
    return GUT_EVENT_NOT_HANDLED;
}

int GUtEventHandler::RouteEvent(GUtEvent* pEvent)
{
    if (HandleEvent(pEvent) == GUT_EVENT_DONE)
        return GUT_EVENT_DONE;
    return HandleDefaultEvent(pEvent);
}

int GUtEventHandler::SendEvent(GUtEvent* pEvent, int iMode)
{
    if (iMode == 0)
        return RouteEvent(pEvent);
    if (iMode == 1)
    {
        m_EventQueue.push_back(*pEvent);
        return GUT_EVENT_QUEUED;
    }
    return GUT_EVENT_NOT_HANDLED;
}

void GUtEventHandler::ProcessEventQueue()
{
    std::vector<GUtEvent> queue;
    queue.swap(m_EventQueue);
    for (GUtEvent& event : queue)
        RouteEvent(&event);
}

// ---------------------------------------------------------------------------------------------------------

GUtEventSystem::GUtEventSystem()
    : m_HandlerMap(FALSE), m_IDAllocator(&m_HandlerMap, kFirstID, kLastID, kInvalidID), m_iQueuedCount(0)
{
}

GUtEventSystem::~GUtEventSystem() {}

GUtEventSystem* GUtEventSystem::Inst()
{
    if (!s_Owner.m_pSystem)
        s_Owner.m_pSystem = new GUtEventSystem;
    return s_Owner.m_pSystem;
}

void GUtEventSystem::Destroy()
{
    delete s_Owner.m_pSystem;
    s_Owner.m_pSystem = nullptr;
}

int GUtEventSystem::RegisterHandler(GUtEventHandler* pHandler)
{
    DWORD id = m_IDAllocator.AllocID();
    if (id == kInvalidID)
        return GUT_EVENT_NO_ID;
    BOOL res = m_HandlerMap.Insert(id, pHandler);
    if (res != 1)
        GUtAssertFailed("res==1", __FILE__, __LINE__);
    pHandler->m_HandlerID = id;
    return 0;
}

int GUtEventSystem::UnregisterHandler(GUtEventHandler* pHandler)
{
    // Only the handler's own entry goes; an id taken over by another handler stays.
    if (m_HandlerMap.Find(pHandler->m_HandlerID) != pHandler)
        return -1;
    m_HandlerMap.Erase(pHandler->m_HandlerID);
    return 0;
}

int GUtEventSystem::_Deliver(GUtEvent* pEvent)
{
    if (pEvent->ReceiverID == GUtEvent::ID_BROADCAST)
    {
        GUtSafeMapIter<DWORD, GUtEventHandler> it(&m_HandlerMap);
        for (GUtEventHandler* p = it.First(); p; p = it.Next())
            p->RouteEvent(pEvent);
        return GUT_EVENT_BROADCAST;
    }
    GUtEventHandler* p = m_HandlerMap.Find(pEvent->ReceiverID);
    if (!p)
        return GUT_EVENT_NO_RECEIVER;
    return p->RouteEvent(pEvent);
}

int GUtEventSystem::SendEvent(GUtEvent* pEvent, int iMode)
{
    if (iMode == 1)
    {
        m_EventQueue.push_back(*pEvent);
        ++m_iQueuedCount;
        return GUT_EVENT_DONE;
    }
    return _Deliver(pEvent);
}

void GUtEventSystem::Update()
{
    // Events queued while these are delivered wait for the next Update.
    std::vector<GUtEvent> queue;
    queue.swap(m_EventQueue);
    m_iQueuedCount = 0;
    for (GUtEvent& event : queue)
        _Deliver(&event);

    GUtSafeMapIter<DWORD, GUtEventHandler> it(&m_HandlerMap);
    for (GUtEventHandler* p = it.First(); p; p = it.Next())
        p->ProcessEventQueue();
}
