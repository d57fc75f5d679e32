#include "KLib/Utility/GUtRun.h"

#include "KLib/Utility/GUtAssert.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfWindow.h"

#include <climits>

GUtRun g_GUtRun;

namespace
{
// With no slot running the loop still looks at the window this often.
const float kMaxIdleWait = 0.1f;
// Shorter waits are passed over: no system wait is that exact, so the loop passes again instead.
const float kMinIdleWait = 0.001f;
} // namespace

_GUtRunTimer::_GUtRunTimer()
    : m_Timer(-1.0f), m_FastTimer(-1.0f), m_iMaxSteps(3), m_iRebaseSteps(30), m_fRate(0.0f), m_fPeriod(0.0f),
      m_fDueTime(0.0f), m_pCallback(nullptr), m_bActive(0), m_bAlwaysActive(0)
{
}

_GUtRunTimer::~_GUtRunTimer()
{
}

void _GUtRunTimer::Step()
{
    if (!m_bActive || !m_pCallback)
        return;
    float t = m_Timer.GetElapsedTime();
    float now = t;
    if (GUtFastTimer::IsDetected())
    {
        float fFast = m_FastTimer.GetElapsedTime();
        if (fFast < now)
            now = fFast;
    }
    if (t - m_fDueTime < 0.0f || now - m_fDueTime < 0.0f)
        return;
    float fPeriods = (now - m_fDueTime) / m_fPeriod;
    // A period too short to count in an int still gives a step count, never an overflow.
    int n = fPeriods < static_cast<float>(INT_MAX - 1) ? static_cast<int>(fPeriods) + 1 : INT_MAX;
    m_fDueTime += static_cast<float>(n) * m_fPeriod;
    if (n > m_iRebaseSteps || now > 2.0f)
    {
        m_fDueTime -= now;
        m_Timer.Reset(FALSE);
        m_FastTimer.Reset(false);
    }
    if (n > m_iMaxSteps)
        n = m_iMaxSteps;
    m_pCallback(n);
}

float _GUtRunTimer::GetSecondsToDue() const
{
    if (!m_bActive || !m_pCallback)
        return 3600.0f;
    // The slot runs once both clocks have passed the due time, so the slower one decides.
    float now = m_Timer.GetElapsedTime();
    if (GUtFastTimer::IsDetected())
    {
        float fFast = m_FastTimer.GetElapsedTime();
        if (fFast < now)
            now = fFast;
    }
    return m_fDueTime - now;
}

GUtRun::GUtRun()
{
}

GUtRun::~GUtRun()
{
}

void GUtRun::SetTimer(int iIdx, float fRate, GUtRunCallback pCallback, int iMaxSteps)
{
    if (iIdx < 0 || iIdx >= TIMER_COUNT)
        return;
    _GUtRunTimer& slot = m_aTimer[iIdx];
    slot.m_fRate = fRate;
    slot.m_fPeriod = 1.0f / fRate;
    slot.m_fDueTime = slot.m_fPeriod;
    slot.m_iMaxSteps = iMaxSteps;
    slot.m_iRebaseSteps = 30 * iMaxSteps;
    slot.m_pCallback = pCallback;
    slot.m_bActive = 1;
}

void GUtRun::EnableTimer(BOOL bOn, int iIdx)
{
    if (iIdx != -1 && !(iIdx >= 0 && iIdx < TIMER_COUNT))
        GUtAssertFailed("iIdx >=0 && iIdx < 8", "GUtRun", 228);
    for (int i = 0; i < TIMER_COUNT; ++i)
    {
        if (iIdx != -1 && i != iIdx)
            continue;
        _GUtRunTimer& slot = m_aTimer[i];
        slot.m_bActive = slot.m_bAlwaysActive ? 1 : (bOn ? 1 : 0);
    }
}

void GUtRun::SetTimerAlwaysActive(BOOL bOn, int iIdx)
{
    if (iIdx != -1 && !(iIdx >= 0 && iIdx < TIMER_COUNT))
        GUtAssertFailed("iIdx >=0 && iIdx < 8", "GUtRun", 247);
    for (int i = 0; i < TIMER_COUNT; ++i)
    {
        if (iIdx != -1 && i != iIdx)
            continue;
        _GUtRunTimer& slot = m_aTimer[i];
        slot.m_bAlwaysActive = bOn ? 1 : 0;
        if (bOn)
            slot.m_bActive = 1;
    }
}

void GUtRun::ResetFastTimers()
{
    for (_GUtRunTimer& slot : m_aTimer)
        slot.m_FastTimer.Reset(false);
}

void GUtRun::Run()
{
    Pf::MessageQueue& queue = Pf::GetThreadMessageQueue();
    bool bQuit = false;
    while (!bQuit)
    {
        // The window's events join the queue first, so one pass sees them with everything posted.
        Pf::GetWindowSystem().PumpEvents();
        Pf::Message msg;
        while (queue.Peek(msg, true))
        {
            if (msg.uMessage == Pf::WM_QUIT)
                bQuit = true;
            // Character messages come from the window layer ready made; there is nothing to translate.
            queue.Dispatch(msg);
        }
        for (_GUtRunTimer& slot : m_aTimer)
            slot.Step();
        if (bQuit || queue.GetCount() > 0)
            continue;
        float fWait = kMaxIdleWait;
        for (const _GUtRunTimer& slot : m_aTimer)
        {
            const float f = slot.GetSecondsToDue();
            if (f < fWait)
                fWait = f;
        }
        if (fWait >= kMinIdleWait)
            Pf::GetWindowSystem().WaitEvents(fWait);
    }
}
