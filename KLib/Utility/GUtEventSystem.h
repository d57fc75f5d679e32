#pragma once
// Events between game objects and scripts that do not know each other's classes. Handlers register with
// the one GUtEventSystem and get a handler id; an event goes to the system, which routes it by receiver
// id (or to every handler for the broadcast id), or straight to one handler, either at once or queued
// until the per-frame Update. Main thread only.
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtTypes.h"

#include <vector>

struct GUtEvent
{
    enum
    {
        ID_NONE = 1,      // sender or receiver not given
        ID_BROADCAST = 2, // receiver: every registered handler
    };

    explicit GUtEvent(DWORD eventID = 0) : GUtEvent(eventID, ID_NONE, ID_NONE) {}
    GUtEvent(DWORD eventID, DWORD receiverID) : GUtEvent(eventID, ID_NONE, receiverID) {}
    GUtEvent(DWORD eventID, DWORD senderID, DWORD receiverID)
        : EventID(eventID), SenderID(senderID), ReceiverID(receiverID), SendTime(0.0f), argu0(0), argu1(0),
          argu2(0), argu3(0)
    {
    }

    DWORD EventID;
    DWORD SenderID;
    DWORD ReceiverID;
    float SendTime;
    DWORD argu0;
    DWORD argu1;
    DWORD argu2;
    DWORD argu3;
};

// Results of sending and handling.
enum
{
    GUT_EVENT_DONE = 0,          // dealt with, or queued in the system
    GUT_EVENT_QUEUED = 1,        // queued in a handler
    GUT_EVENT_NOT_HANDLED = 2,   // left by the handler
    GUT_EVENT_BROADCAST = 3,     // broadcast done
    GUT_EVENT_NO_RECEIVER = -50, // no handler has the receiver id
    GUT_EVENT_NO_ID = -1,        // registration: no handler id free

    // The same results under the names scripts use.
    EVENT_NORECEIVER = GUT_EVENT_NO_RECEIVER,
    EVENT_HANDLE_OK = GUT_EVENT_DONE,
    EVENT_ROUTE_OK = GUT_EVENT_QUEUED,
    EVENT_NOHANDLE = GUT_EVENT_NOT_HANDLED,
    EVENT_BROADCAST = GUT_EVENT_BROADCAST,
};

// Event and handler ids: failed, unknown (no sender or receiver), everyone, and the range handed out.
extern const DWORD EV_FAILID;
extern const DWORD EV_UNKNOWID;
extern const DWORD EV_ALLID;
extern const DWORD EV_IDMIN;
extern const DWORD EV_IDMAX;
// Send modes: route at once, or queue.
extern const int EVENT_BLOCK;
extern const int EVENT_NOBLOCK;

class GUtEventHandler
{
  public:
    // With bRegister the handler registers with GUtEventSystem::Inst and gets its id; a failed
    // registration leaves the id at 1, so the handler receives only direct sends.
    explicit GUtEventHandler(BOOL bRegister = TRUE);

    virtual int HandleDefaultEvent(GUtEvent* pEvent);
    // Derived handlers return 0 for an event they have dealt with, 2 for one they leave.
    virtual int HandleEvent(GUtEvent* pEvent);
    virtual ~GUtEventHandler();

    GUtEventHandler(const GUtEventHandler&) = delete;
    GUtEventHandler& operator=(const GUtEventHandler&) = delete;

    DWORD EventHandlerID() const { return m_HandlerID; }
    // HandleEvent, and HandleDefaultEvent only when HandleEvent did not deal with the event.
    int RouteEvent(GUtEvent* pEvent);
    // Mode 0: route now; mode 1: queue a copy in this handler (1); other modes: nothing (2).
    int SendEvent(GUtEvent* pEvent, int iMode = 0);
    // Routes every queued event in order; events queued meanwhile wait for the next call.
    void ProcessEventQueue();
    void ClearEventQueue() { m_EventQueue.clear(); }

  private:
    friend class GUtEventSystem;

    DWORD m_HandlerID;
    int m_bRegistered;
    std::vector<GUtEvent> m_EventQueue;
};

class GUtEventSystem
{
  public:
    static const DWORD kFirstID = 1000;
    static const DWORD kLastID = 1000000;
    static const DWORD kInvalidID = 0;

    // Created on first use.
    static GUtEventSystem* Inst();
    // Deletes the system (not its handlers); the next Inst creates a new one.
    static void Destroy();

    // Mode 1: queue a copy until Update (0); any other mode: deliver now.
    int SendEvent(GUtEvent* pEvent, int iMode = 0);
    // Delivers the system's queue, then lets every handler deliver its own, in ascending id order.
    void Update();

    // 0, or -1 when no id is free.
    int RegisterHandler(GUtEventHandler* pHandler);
    // 0, or -1 when the handler's id is not registered.
    int UnregisterHandler(GUtEventHandler* pHandler);
    int GetQueuedCount() const { return m_iQueuedCount; }

    GUtEventSystem(const GUtEventSystem&) = delete;
    GUtEventSystem& operator=(const GUtEventSystem&) = delete;

  private:
    GUtEventSystem();
    ~GUtEventSystem();
    friend struct GUtEventSystemOwner;

    int _Deliver(GUtEvent* pEvent);

    GUtSafePtrMap<DWORD, GUtEventHandler> m_HandlerMap;
    GUtSafeMapIDAllocator<DWORD, GUtEventHandler> m_IDAllocator;
    std::vector<GUtEvent> m_EventQueue;
    int m_iQueuedCount;
};
