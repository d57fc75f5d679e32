#pragma once
// Spreads the destruction of large objects over several frames so that a stage change does not stall the
// program: each Collect spends at most 1/60 second on the objects handed over, oldest first.
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTypes.h"

#include <list>

class TGarbageCollectorObj
{
  public:
    virtual ~TGarbageCollectorObj();
    // One step of taking itself apart within the budget; non-zero when the object may be deleted.
    virtual int Collect(GUtTimer* pBudget) = 0;
};

class TGarbageCollector
{
  public:
    static TGarbageCollector* Instance();

    TGarbageCollector();
    // Deletes what is still waiting.
    ~TGarbageCollector();
    TGarbageCollector(const TGarbageCollector&) = delete;
    TGarbageCollector& operator=(const TGarbageCollector&) = delete;

    // Takes ownership; deleted at once while the spreading is off.
    void Add(TGarbageCollectorObj* pObj);
    void Collect();
    void Pause(BOOL bPause);
    // Off (0) deletes every waiting object at once.
    void Enable(BOOL bEnable);

    int GetCount() const { return m_iCount; }
    BOOL IsPaused() const { return m_bPaused; }
    BOOL IsEnabled() const { return m_bEnabled; }

  private:
    std::list<TGarbageCollectorObj*> m_Objects;
    int m_iCount;
    GUtTimer m_Clock;
    BOOL m_bPaused;
    BOOL m_bEnabled;
};
