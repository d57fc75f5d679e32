#pragma once
// A clock that only moves when told to, installed while it lives. The performance counter counts at
// uFrequency; the fast counter at one rate while the thread is busy and another while it sleeps, so the
// fast timer's measurement can be made to trust or distrust it. Each counter read can move time on by a
// fixed step, which lets busy-waiting code finish. Set that step before anything measures the fast
// counter (MeasureFastCounter below does), or the measurement waits for ever.
#include "KLib/Utility/GUtFastTimer.h"
#include "Platform/PfClock.h"

#include <cmath>
#include <cstdint>
#include <string>

class FakeClock final : public Pf::Clock
{
public:
    explicit FakeClock(int64_t llFrequency = 10000000) : m_llFrequency(llFrequency) { Pf::SetClock(this); }
    ~FakeClock() { Pf::SetClock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Moves time on as if the thread were busy.
    void Advance(double dSeconds)
    {
        m_llCounter += static_cast<int64_t>(std::llround(dSeconds * static_cast<double>(m_llFrequency)));
        m_dFast += dSeconds * m_dBusyRate;
        m_dMilliseconds += dSeconds * 1000.0;
    }
    // Moves only the fast counter (by ticks).
    void AdvanceFast(uint64_t uTicks) { m_dFast += static_cast<double>(uTicks); }
    void SetFastRates(double dBusyTicksPerSecond, double dIdleTicksPerSecond)
    {
        m_dBusyRate = dBusyTicksPerSecond;
        m_dIdleRate = dIdleTicksPerSecond;
    }
    // Seconds every performance-counter read moves on.
    void SetStepPerRead(double dSeconds) { m_dStepPerRead = dSeconds; }
    void SetCounterFails(bool bFails) { m_bCounterFails = bFails; }
    void SetCalendarTime(int64_t llTime) { m_llCalendar = llTime; }
    uint32_t GetSleptMilliseconds() const { return m_uSlept; }

    bool QueryCounter(int64_t& iCount) override
    {
        if (m_bCounterFails)
            return false;
        if (m_dStepPerRead > 0.0)
            Advance(m_dStepPerRead);
        iCount = m_llCounter;
        return true;
    }
    bool QueryCounterFrequency(int64_t& iCountsPerSecond) override
    {
        iCountsPerSecond = m_llFrequency;
        return m_llFrequency > 0;
    }
    uint64_t ReadFastCounter() override { return static_cast<uint64_t>(m_dFast); }
    int64_t GetCalendarTime() override { return m_llCalendar; }
    uint32_t GetTickCount() override { return static_cast<uint32_t>(m_dMilliseconds); }
    void Sleep(uint32_t uMilliseconds) override
    {
        m_uSlept += uMilliseconds;
        double dSeconds = uMilliseconds / 1000.0;
        m_llCounter += static_cast<int64_t>(std::llround(dSeconds * static_cast<double>(m_llFrequency)));
        m_dFast += dSeconds * m_dIdleRate;
        m_dMilliseconds += uMilliseconds;
    }

private:
    int64_t m_llFrequency;
    int64_t m_llCounter = 1000000;
    double m_dFast = 5000000.0;
    double m_dBusyRate = 3000000000.0;
    double m_dIdleRate = 3000000000.0;
    double m_dStepPerRead = 0.0;
    double m_dMilliseconds = 0.0;
    bool m_bCounterFails = false;
    int64_t m_llCalendar = 1700000000;
    uint32_t m_uSlept = 0;
};

// Sets the time zone for a test and puts the one before back.
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const char* pZone)
    {
        const char* pOld = Pf::GetTimeZone();
        m_bHadZone = pOld != nullptr;
        if (pOld)
            m_sOld = pOld;
        Pf::SetTimeZone(pZone);
    }
    ~TimeZoneGuard() { Pf::SetTimeZone(m_bHadZone ? m_sOld.c_str() : nullptr); }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    bool m_bHadZone = false;
    std::string m_sOld;
};

// Measures the fast counter on the fake clock, silently and afresh: the busy half takes exactly 500 reads of
// 1 ms, so the measured rate is dBusyRate exactly when dBusyRate / 1000 is a whole number.
inline void MeasureFastCounter(FakeClock& clock, double dBusyRate, double dIdleRate)
{
    clock.SetFastRates(dBusyRate, dIdleRate);
    clock.SetStepPerRead(0.001);
    GUtFastTimer::Detect(1.0f, true, false);
    clock.SetStepPerRead(0.0);
}
