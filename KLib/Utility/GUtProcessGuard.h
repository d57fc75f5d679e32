#pragma once
// The named locks and events through which the client, the launcher, the patcher and a multi-booter
// find each other at start-up, and the windows each of them can be brought to the front by.
#include "KLib/Utility/GUtTypes.h"
#include "Platform/PfNamedLock.h"

class GUtProcessGuard
{
  public:
    enum
    {
        MUTEX_LAUNCHER = 0,
        MUTEX_PATCHER = 1,
        MUTEX_CLIENT = 2,
        MUTEX_MULTIBOOTER = 3,
        MUTEX_COUNT = 4,
    };
    enum
    {
        EVENT_WAIT_LAUNCHER = 0,
        EVENT_WAIT_PATCHER = 1,
        EVENT_COUNT = 2,
    };
    enum
    {
        WINDOW_COUNT = 3,
    };

    GUtProcessGuard();
    ~GUtProcessGuard();
    GUtProcessGuard(const GUtProcessGuard&) = delete;
    GUtProcessGuard& operator=(const GUtProcessGuard&) = delete;

    // Opens every mutex and event and takes each mutex that no other process holds. FALSE, with
    // everything closed again, when one cannot be had.
    BOOL Open();
    void Close();

    // iTimeout in milliseconds, negative = no limit. Returns whether this process holds the mutex.
    BOOL Acquire(int iIndex, int iTimeout);
    // TRUE when the mutex is no longer held.
    BOOL Release(int iIndex);
    // Whether this process holds the mutex (Open took it, or Acquire did).
    BOOL IsHeld(int iIndex) const { return iIndex >= 0 && iIndex < MUTEX_COUNT && m_aiHeld[iIndex]; }
    BOOL WaitEvent(int iIndex, int iTimeout);
    BOOL SignalEvent(int iIndex);

    // Table entries; nullptr where the row has none.
    static const char* GetWindowClass(int iIndex);
    static const char* GetWindowTitle(int iIndex);
    // The running window of that row (the name its channel listens under), or nullptr.
    const char* FindAppWindow(int iIndex);
    // Asks the window of that row to restore itself and come to the front; TRUE when there is one.
    BOOL BringToFront(int iIndex);
    // Rows 0, 1, 2 in this order, up to the first window found.
    BOOL BringAnyToFront();

  private:
    Pf::NamedLock m_aMutex[MUTEX_COUNT];
    int m_aiHeld[MUTEX_COUNT];
    Pf::NamedEvent m_aEvent[EVENT_COUNT];
};
