#pragma once
// The client's main loop: each pass empties the thread's message queue, then gives each of eight timed
// run slots the chance to call its callback with the number of fixed-length periods that have passed.
// When no message is left the loop waits in the window system until the next slot is due or input comes,
// so an idle screen does not keep a processor busy; the wait ends before the due time, never after it.
#include "KLib/Utility/GUtFastTimer.h"
#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTypes.h"

// Gets the number of periods to run, 1 .. the slot's maximum.
typedef void (*GUtRunCallback)(int iSteps);

class _GUtRunTimer
{
public:
    _GUtRunTimer();
    virtual ~_GUtRunTimer();
    _GUtRunTimer(const _GUtRunTimer&) = delete;
    _GUtRunTimer& operator=(const _GUtRunTimer&) = delete;

    // Calls the callback when the slot is due; only the run loop steps its slots.
    void Step();
    // Seconds until Step would call the callback (0 or less: due now); an hour for a slot that never calls.
    float GetSecondsToDue() const;

    int GetMaxSteps() const { return m_iMaxSteps; }
    int GetRebaseSteps() const { return m_iRebaseSteps; }
    float GetRate() const { return m_fRate; }
    float GetPeriod() const { return m_fPeriod; }
    // Seconds on the slot's clocks.
    float GetDueTime() const { return m_fDueTime; }
    GUtRunCallback GetCallback() const { return m_pCallback; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsAlwaysActive() const { return m_bAlwaysActive; }
    const GUtTimer& GetClock() const { return m_Timer; }
    const GUtFastTimer& GetFastClock() const { return m_FastTimer; }

private:
    friend class GUtRun;

    // Both clocks have interval -1: never due, they serve as stopwatches.
    GUtTimer m_Timer;
    GUtFastTimer m_FastTimer;
    int m_iMaxSteps;
    // Always 30 x the maximum once configured; more periods than this at once re-base the slot.
    int m_iRebaseSteps;
    float m_fRate;
    float m_fPeriod;
    float m_fDueTime;
    GUtRunCallback m_pCallback;
    int m_bActive;
    int m_bAlwaysActive;
};

class GUtRun
{
public:
    enum
    {
        TIMER_COUNT = 8
    };

    GUtRun();
    virtual ~GUtRun();
    GUtRun(const GUtRun&) = delete;
    GUtRun& operator=(const GUtRun&) = delete;

    // An index outside 0..7 is ignored. The slot's clocks keep running.
    void SetTimer(int iIdx, float fRate, GUtRunCallback pCallback, int iMaxSteps);
    // iIdx -1: all slots. Always-active slots stay on.
    void EnableTimer(BOOL bOn, int iIdx);
    void SetTimerAlwaysActive(BOOL bOn, int iIdx);
    // Restarts every slot's fast clock from now, after the system resumes from suspend.
    void ResetFastTimers();
    // Returns after the pass in which the quit message was taken.
    void Run();

    // Null outside 0..7.
    _GUtRunTimer* GetTimer(int iIdx) { return iIdx >= 0 && iIdx < TIMER_COUNT ? &m_aTimer[iIdx] : nullptr; }

private:
    _GUtRunTimer m_aTimer[TIMER_COUNT];
};

// The one run loop of the program.
extern GUtRun g_GUtRun;
