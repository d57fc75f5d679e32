#include "KLib/Utility/GUtFastTimer.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"
#include "Platform/PfClock.h"

#include <cmath>
#include <cstdlib>

namespace
{
BYTE s_bDetected = 0;
BYTE s_bEnabled = 0;
int64_t s_llTicksPerSecond = 0;

BYTE s_bCalibrationStarted = 0;
uint64_t s_ullLastCounter = 0;
int64_t s_llAcceptedTicks = 0;
float s_fAcceptedSeconds = 0.0f;
int64_t s_llCandidateTicks = 0;
float s_fCandidateSeconds = 0.0f;
// Above 0 a run of fast deltas, below 0 a run of slow ones.
int s_iRunCount = 0;
BYTE s_bCalibrationFinished = 0;

void DetectOnFirstUse()
{
    if (!s_bDetected)
        GUtFastTimer::Detect(1.0f, false, true);
}
} // namespace

void GUtFastTimer::Detect(float fMeasureTime, bool bForce, bool bLog)
{
    if (s_bDetected && !bForce)
        return;
    int64_t llRate = 0;
    if (Measure(llRate, fMeasureTime) && llRate > 0)
    {
        if (bLog)
            debug_out.DisplayMsg(0, "GUtFastTimer::Detect", "Enabled FastTimer..");
        s_bEnabled = 1;
    }
    else
    {
        if (bLog)
            debug_out.DisplayMsg(0, "GUtFastTimer::Detect",
                                 "Disable FastTimer.., Check FastTimer Initial in Main Thread..");
        s_bEnabled = 0;
    }
    s_llTicksPerSecond = llRate;
    s_bDetected = 1;
}

bool GUtFastTimer::Measure(int64_t& llTicksPerSecond, float fMeasureTime)
{
    GUT_ASSERT(fMeasureTime > 0.0f);
    float fHalf = fMeasureTime / 2.0f;
    GUtTimer timer(fHalf);
    timer.Reset(FALSE);
    uint64_t c0 = ReadCounter();
    while (!timer.IsTimeUp())
    {
    }
    uint64_t c1 = ReadCounter();
    timer.Reset(FALSE);
    uint64_t c2 = ReadCounter();
    Pf::GetClock().Sleep(static_cast<uint32_t>(fHalf * 1000.0f));
    uint64_t c3 = ReadCounter();
    int64_t llBusy = static_cast<int64_t>(c1 - c0);
    int64_t llIdle = static_cast<int64_t>(c3 - c2);
    llTicksPerSecond = static_cast<int64_t>(static_cast<double>(llBusy) / fHalf);
    return std::llabs(llBusy - llIdle) <= llBusy / 20;
}

bool GUtFastTimer::IsEnabled(bool bRedetect)
{
    if (!s_bDetected || bRedetect)
        Detect(1.0f, bRedetect, true);
    return s_bEnabled != 0;
}

int64_t GUtFastTimer::GetTicksPerSecond()
{
    DetectOnFirstUse();
    return s_llTicksPerSecond;
}

bool GUtFastTimer::IsDetected()
{
    return s_bDetected != 0;
}

uint64_t GUtFastTimer::ReadCounter()
{
    return Pf::GetClock().ReadFastCounter();
}

void GUtFastTimer::Calibrate(float fTimePass)
{
    if (!s_bCalibrationStarted)
    {
        DetectOnFirstUse();
        s_ullLastCounter = ReadCounter();
        s_bCalibrationStarted = 1;
        return;
    }
    GUT_ASSERT(fTimePass > 0.0f);
    uint64_t ullNow = ReadCounter();
    int64_t llDelta = static_cast<int64_t>(ullNow - s_ullLastCounter);
    s_ullLastCounter = ullNow;
    if (llDelta < 0)
        return;
    int64_t llRate = static_cast<int64_t>(static_cast<double>(llDelta) / fTimePass);
    if (std::llabs(llRate - s_llTicksPerSecond) <= s_llTicksPerSecond / 10)
    {
        s_iRunCount = 0;
        s_llAcceptedTicks += llDelta;
        s_fAcceptedSeconds += fTimePass;
    }
    else
    {
        bool bFast = llDelta > s_llTicksPerSecond;
        if ((bFast && s_iRunCount > 0) || (!bFast && s_iRunCount < 0))
        {
            s_llCandidateTicks += llDelta;
            s_fCandidateSeconds += fTimePass;
            s_iRunCount += bFast ? 1 : -1;
        }
        else
        {
            s_llCandidateTicks = llDelta;
            s_fCandidateSeconds = fTimePass;
            s_iRunCount = bFast ? 1 : -1;
        }
        if (s_iRunCount != 4 && s_iRunCount != -4)
            return;
        s_llAcceptedTicks = s_llCandidateTicks;
        s_fAcceptedSeconds = s_fCandidateSeconds;
        s_iRunCount = 0;
        s_bCalibrationFinished = 0;
    }
    if (s_bCalibrationFinished)
        return;
    int64_t llOld = s_llTicksPerSecond;
    s_llTicksPerSecond = static_cast<int64_t>(static_cast<double>(s_llAcceptedTicks) / s_fAcceptedSeconds);
    float fDifference = static_cast<float>(s_llTicksPerSecond - llOld) / 1048576.0f;
    if (std::fabs(fDifference) > 3.0f)
        debug_out.DisplayMsg(0, "", "FA-timer Ticks per sec.:%.2f MHz, std dif.:%.2f MHz",
                             static_cast<double>(s_llTicksPerSecond) / 1048576.0, static_cast<double>(fDifference));
    if (s_fAcceptedSeconds > 36.0f)
        s_bCalibrationFinished = 1;
}

GUtFastTimer::GUtFastTimer(float fInterval) : m_ullStart(0), m_fInterval(fInterval), m_bEnabled(1), m_bFastCounter(0)
{
    // Making a timer does not measure; the verdict is read as it stands.
    m_bFastCounter = s_bEnabled;
    Reset(false);
}

GUtFastTimer::GUtFastTimer(const GUtFastTimer& other)
    : m_ullStart(other.m_ullStart), m_fInterval(other.m_fInterval), m_bEnabled(other.m_bEnabled),
      m_bFastCounter(other.m_bFastCounter)
{
    Reset(false);
}

GUtFastTimer& GUtFastTimer::operator=(const GUtFastTimer& other)
{
    m_ullStart = other.m_ullStart;
    m_fInterval = other.m_fInterval;
    m_bEnabled = other.m_bEnabled;
    m_bFastCounter = other.m_bFastCounter;
    return *this;
}

GUtFastTimer::~GUtFastTimer()
{
}

float GUtFastTimer::GetElapsedTime() const
{
    DetectOnFirstUse();
    // A counter measured at no rate tells no time.
    if (s_llTicksPerSecond <= 0)
        return 0.0f;
    int64_t llTicks = static_cast<int64_t>(ReadCounter() - m_ullStart);
    return static_cast<float>(static_cast<double>(llTicks) / static_cast<double>(s_llTicksPerSecond));
}

void GUtFastTimer::Reset(bool bKeepPhase)
{
    if (bKeepPhase)
    {
        DetectOnFirstUse();
        m_ullStart += static_cast<uint64_t>(static_cast<int64_t>(m_fInterval * static_cast<double>(s_llTicksPerSecond)));
        return;
    }
    m_ullStart = ReadCounter();
}

bool GUtFastTimer::IsTimeUp() const
{
    if (!m_bEnabled || m_fInterval < 0.0f)
        return false;
    return GetElapsedTime() >= m_fInterval;
}

float GUtFastTimer::GetProgress() const
{
    if (m_fInterval > 0.0f)
        return GetElapsedTime() / m_fInterval;
    return 0.0f;
}

GUtTimerHolder::GUtTimerHolder(int iMode, float fInterval) : m_pTimer(nullptr), m_pFastTimer(nullptr), m_bOwns(1)
{
    SetMode(iMode);
    SetInterval(fInterval);
}

GUtTimerHolder::GUtTimerHolder(GUtTimer* pTimer, BOOL bOwns)
    : m_pTimer(pTimer), m_pFastTimer(nullptr), m_bOwns(bOwns ? 1 : 0)
{
}

GUtTimerHolder::GUtTimerHolder(GUtFastTimer* pTimer, BOOL bOwns)
    : m_pTimer(nullptr), m_pFastTimer(pTimer), m_bOwns(bOwns ? 1 : 0)
{
}

GUtTimerHolder::GUtTimerHolder(const GUtTimerHolder& other) : m_pTimer(nullptr), m_pFastTimer(nullptr), m_bOwns(1)
{
    *this = other;
    Reset(false);
}

GUtTimerHolder& GUtTimerHolder::operator=(const GUtTimerHolder& other)
{
    if (this == &other)
        return *this;
    // The kind the other holder lacks goes first, so a timer made below never shares the owns flag with
    // a timer this holder only borrowed.
    if (!other.m_pTimer)
    {
        if (m_bOwns)
            delete m_pTimer;
        m_pTimer = nullptr;
    }
    if (!other.m_pFastTimer)
    {
        if (m_bOwns)
            delete m_pFastTimer;
        m_pFastTimer = nullptr;
    }
    if (other.m_pTimer)
    {
        if (m_pTimer)
            *m_pTimer = *other.m_pTimer;
        else
        {
            m_pTimer = new GUtTimer(*other.m_pTimer);
            m_bOwns = 1;
        }
    }
    if (other.m_pFastTimer)
    {
        if (m_pFastTimer)
            *m_pFastTimer = *other.m_pFastTimer;
        else
        {
            m_pFastTimer = new GUtFastTimer(*other.m_pFastTimer);
            m_bOwns = 1;
        }
    }
    return *this;
}

GUtTimerHolder::~GUtTimerHolder()
{
    _Clear();
}

void GUtTimerHolder::_Clear()
{
    if (m_bOwns)
    {
        delete m_pTimer;
        delete m_pFastTimer;
    }
    m_pTimer = nullptr;
    m_pFastTimer = nullptr;
}

void GUtTimerHolder::SetMode(int iMode)
{
    float fInterval = GetInterval();
    _Clear();
    // What the holder makes, it owns; borrowed timers were only dropped above.
    m_bOwns = 1;
    bool bFast = iMode == 1 || (iMode == 0 && GUtFastTimer::IsEnabled(false));
    if (iMode == 0 || iMode == 1 || iMode == 2)
    {
        if (bFast)
            m_pFastTimer = new GUtFastTimer(fInterval);
        else
            m_pTimer = new GUtTimer(fInterval);
    }
}

void GUtTimerHolder::SetInterval(float fSeconds)
{
    if (m_pTimer)
        m_pTimer->SetInterval(fSeconds);
    else if (m_pFastTimer)
        m_pFastTimer->SetInterval(fSeconds);
}

float GUtTimerHolder::GetInterval() const
{
    if (m_pTimer)
        return m_pTimer->GetInterval();
    if (m_pFastTimer)
        return m_pFastTimer->GetInterval();
    return -1.0f;
}

void GUtTimerHolder::Reset(bool bKeepPhase)
{
    if (m_pTimer)
        m_pTimer->Reset(bKeepPhase ? TRUE : FALSE);
    else if (m_pFastTimer)
        m_pFastTimer->Reset(bKeepPhase);
}
