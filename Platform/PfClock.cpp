/*
 * Serves the program's time from one replaceable clock and converts between calendar and local
 * time. GetClock returns the clock stored by SetClock, or the built-in system clock while the
 * stored pointer is null. The two share the atomic pointer, and a generation counter beside it
 * rises with each SetClock. The local-time functions bypass the clock object and go straight to
 * the C runtime, whose zone rules follow the TZ variable.
 */
#include "Platform/PfClock.h"

#include "Platform/PfThread.h"

#include <atomic>
#include <cstdlib>
#include <time.h>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace Pf
{
namespace
{
int64_t ReadNanoseconds(clockid_t id)
{
    struct timespec ts;
    if (::clock_gettime(id, &ts) != 0)
        return 0;
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

class SystemClock final : public Clock
{
public:
    // The performance counter counts nanoseconds of the monotonic clock.
    bool QueryCounter(int64_t& iCount) override
    {
        struct timespec ts;
        if (::clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
            return false;
        iCount = static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        return true;
    }
    bool QueryCounterFrequency(int64_t& iCountsPerSecond) override
    {
        iCountsPerSecond = 1000000000;
        return true;
    }
    uint64_t ReadFastCounter() override
    {
#if defined(__x86_64__) || defined(__i386__)
        return __rdtsc();
#else
        return static_cast<uint64_t>(ReadNanoseconds(CLOCK_MONOTONIC_RAW));
#endif
    }
    int64_t GetCalendarTime() override { return static_cast<int64_t>(::time(nullptr)); }
    uint32_t GetTickCount() override { return static_cast<uint32_t>(ReadNanoseconds(CLOCK_MONOTONIC) / 1000000); }
    void Sleep(uint32_t uMilliseconds) override { SleepMilliseconds(uMilliseconds); }
};

// Ready before any static object of the program reads a clock.
constinit SystemClock s_SystemClock;
std::atomic<Clock*> s_pClock{nullptr};
std::atomic<uint32_t> s_uGeneration{0};
} // namespace

Clock& GetClock()
{
    Clock* p = s_pClock.load(std::memory_order_acquire);
    return p ? *p : s_SystemClock;
}

void SetClock(Clock* pClock)
{
    // The pointer is stored before the counter rises, so a thread that sees the new generation
    // through GetClockGeneration also gets the new clock from GetClock.
    s_pClock.store(pClock, std::memory_order_release);
    s_uGeneration.fetch_add(1, std::memory_order_acq_rel);
}

uint32_t GetClockGeneration()
{
    return s_uGeneration.load(std::memory_order_acquire);
}

Clock& GetSystemClock()
{
    return s_SystemClock;
}

bool ToLocalTime(int64_t iTime, std::tm& out)
{
    time_t t = static_cast<time_t>(iTime);
    return ::localtime_r(&t, &out) != nullptr;
}

int64_t FromLocalTime(std::tm& local)
{
    return static_cast<int64_t>(::mktime(&local));
}

bool IsSummerTime(const std::tm& local)
{
    std::tm probe = local;
    probe.tm_isdst = -1;
    // A result of -1 alone is also the valid second before 1970 began in UTC. Only when tm_isdst
    // is still -1 as well did mktime fail, and that counts as no summer time.
    if (::mktime(&probe) == static_cast<time_t>(-1) && probe.tm_isdst < 0)
        return false;
    return probe.tm_isdst > 0;
}

int32_t GetTimeZoneBias()
{
    ::tzset();
    return static_cast<int32_t>(::timezone);
}

const char* GetTimeZone()
{
    return std::getenv("TZ");
}

void SetTimeZone(const char* pZone)
{
    if (pZone)
        ::setenv("TZ", pZone, 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}
} // namespace Pf
