#pragma once
// An interval timer on the processor's cheap high-rate counter. The counter's rate is measured once per
// process, and the counter is trusted only when it keeps its rate while the thread sleeps.
//
// The measurement blocks for its whole time (one second), so nothing measures until a rate is needed:
// reading a timer's elapsed time, keeping its phase, asking for the rate or the verdict. Constructing and
// restarting a timer only read the counter. The game measures at start-up; the run slots use the counter
// only once it has been measured.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class GUtTimer;

class GUtFastTimer
{
public:
    static void Detect(float fMeasureTime = 1.0f, bool bForce = false, bool bLog = true);
    // Busy for half the time, asleep for the other half; true when the counter ran at the same rate,
    // within 5 %, in both halves. The rate is that of the busy half.
    static bool Measure(int64_t& llTicksPerSecond, float fMeasureTime);
    static bool IsEnabled(bool bRedetect = false);
    static int64_t GetTicksPerSecond();
    static bool IsDetected();
    static uint64_t ReadCounter();
    // Refines the rate from the real time that passed since the previous call.
    static void Calibrate(float fTimePass);

    explicit GUtFastTimer(float fInterval = 0.0f);
    GUtFastTimer(const GUtFastTimer& other);
    GUtFastTimer& operator=(const GUtFastTimer& other);
    ~GUtFastTimer();

    float GetElapsedTime() const;
    // With bKeepPhase the next interval starts where the last one ended, not now.
    void Reset(bool bKeepPhase = false);
    bool IsTimeUp() const;
    // Elapsed share of the interval; 0 for an interval not above 0.
    float GetProgress() const;
    float GetInterval() const { return m_fInterval; }
    void SetInterval(float fSeconds) { m_fInterval = fSeconds; }
    void Enable(bool bOn) { m_bEnabled = bOn ? 1 : 0; }

private:
    uint64_t m_ullStart;
    float m_fInterval;
    BYTE m_bEnabled;
    // The verdict as it stood when the timer was made.
    BYTE m_bFastCounter;
};

// A timer whose clock is chosen at run time: mode 0 the fast timer when its counter is trusted, else the
// performance-counter timer; mode 1 the fast timer; mode 2 the performance-counter timer; others none.
class GUtTimerHolder
{
public:
    GUtTimerHolder(int iMode, float fInterval);
    GUtTimerHolder(GUtTimer* pTimer, BOOL bOwns);
    GUtTimerHolder(GUtFastTimer* pTimer, BOOL bOwns);
    GUtTimerHolder(const GUtTimerHolder& other);
    GUtTimerHolder& operator=(const GUtTimerHolder& other);
    ~GUtTimerHolder();

    void SetMode(int iMode);
    void SetInterval(float fSeconds);
    // -1 without a timer.
    float GetInterval() const;
    void Reset(bool bKeepPhase = false);
    GUtTimer* GetTimer() const { return m_pTimer; }
    GUtFastTimer* GetFastTimer() const { return m_pFastTimer; }

private:
    void _Clear();

    GUtTimer* m_pTimer;
    GUtFastTimer* m_pFastTimer;
    BYTE m_bOwns;
};
