#pragma once
// The clocks the game measures time with: a performance counter (counts and counts per second), a cheap
// high-rate counter for the fast timer, the calendar time and a millisecond tick count. All of them come
// from one installable clock, so a test can put in its own and drive time by hand. Also local time: the
// broken-down form of a calendar time, the way back, and the time-zone rules of the runtime.
#include <cstdint>
#include <ctime>

namespace Pf
{
class Clock
{
public:
    // Performance counter; false when the system has none.
    virtual bool QueryCounter(int64_t& iCount) = 0;
    virtual bool QueryCounterFrequency(int64_t& iCountsPerSecond) = 0;
    // The high-rate counter; its rate is not given, the fast timer measures it.
    virtual uint64_t ReadFastCounter() = 0;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t GetCalendarTime() = 0;
    // Milliseconds since some fixed point; wraps at 2^32.
    virtual uint32_t GetTickCount() = 0;
    // Lets the calling thread sleep; a clock of a test moves its own time instead.
    virtual void Sleep(uint32_t uMilliseconds) = 0;

protected:
    ~Clock() = default;
};

// The clock every timer reads. The system's clocks until a clock is installed.
Clock& GetClock();
// Installs a clock (not owned); null puts the system's clocks back.
void SetClock(Clock* pClock);
// Grows with every SetClock, so what was read from one clock is known to be stale.
uint32_t GetClockGeneration();
// The system's clocks, whatever is installed.
Clock& GetSystemClock();

// Broken-down local time (std::tm, tm_year since 1900, tm_mon 0-11) of a calendar time; false when it
// cannot be represented.
bool ToLocalTime(int64_t iTime, std::tm& out);
// Calendar time of a local date and time given as std::tm; tm_isdst -1 lets the zone's rules decide.
// The fields are normalised in place. -1 when the time cannot be represented.
int64_t FromLocalTime(std::tm& local);
// Whether the zone's daylight-saving rules put the given local date and time in summer time.
bool IsSummerTime(const std::tm& local);
// Seconds to add to local time to get UTC (positive west of Greenwich), outside summer time.
int32_t GetTimeZoneBias();

// The time-zone setting (TZ); null when it is not set. Setting it (null unsets) applies it at once.
const char* GetTimeZone();
void SetTimeZone(const char* pZone);
} // namespace Pf
