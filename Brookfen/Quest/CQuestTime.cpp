/*
 * Converts between a 64-bit time and local calendar fields, and writes a time as text. Both
 * directions go through the platform's local time calls, so results depend on the machine's time
 * zone.
 */
#include "Brookfen/Quest/CQuestTime.h"

#include "Platform/PfClock.h"

#include <cstdio>

namespace Quest
{
int64_t QuestMakeTime(const SQuestTime& time)
{
    // Weekday and day of year stay 0 here, so whatever the caller holds in them has no effect.
    std::tm local{};
    local.tm_sec = time.iSecond;
    local.tm_min = time.iMinute;
    local.tm_hour = time.iHour;
    local.tm_mday = time.iDay;
    local.tm_mon = time.iMonth;
    local.tm_year = time.iYear;
    // A zero flag would put every summer date an hour off the clock, which comes from localtime.
    local.tm_isdst = -1;
    return Pf::FromLocalTime(local);
}

SQuestTime QuestLocalTime(int64_t llTime)
{
    SQuestTime out;
    std::tm local{};
    if (!Pf::ToLocalTime(llTime, local))
        return out;
    out.iSecond = local.tm_sec;
    out.iMinute = local.tm_min;
    out.iHour = local.tm_hour;
    out.iDay = local.tm_mday;
    out.iMonth = local.tm_mon;
    out.iYear = local.tm_year;
    out.iWeekDay = local.tm_wday;
    out.iYearDay = local.tm_yday;
    out.iDaylight = local.tm_isdst;
    return out;
}

void QuestTimeText(int64_t llTime, char (&acOut)[32])
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    // The weekday and month index the name tables below, so both are checked before use.
    if (!Pf::ToLocalTime(llTime, local) || local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 ||
        local.tm_mon > 11)
    {
        std::snprintf(acOut, sizeof(acOut), "(null)\n");
        return;
    }
    // The names come from fixed tables, so the locale cannot change them. A year field of 100
    // prints as 2000, and a four-digit year makes 25 characters, which fits the buffer.
    std::snprintf(acOut, sizeof(acOut), "%s %s %02d %02d:%02d:%02d %d\n", kDays[local.tm_wday],
                  kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
}
} // namespace Quest
