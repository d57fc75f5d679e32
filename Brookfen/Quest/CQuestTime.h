#pragma once
// A quest time: a broken-down local calendar time of nine fields (month 0-11, years since 1900). The
// messages carry the first six; the clock fills all nine.
#include <cstdint>
#include <ctime>

namespace Quest
{
struct SQuestTime
{
    int iSecond = 0;
    int iMinute = 0;
    int iHour = 0;
    int iDay = 0;
    int iMonth = 0;
    int iYear = 0; // years since 1900
    int iWeekDay = 0;
    int iYearDay = 0;
    int iDaylight = 0;

    bool operator==(const SQuestTime&) const = default;
};

// Local time of the six calendar fields, daylight saving as the zone's rules say for that date (a time
// from a message carries no flag of its own); -1 when the date cannot be represented.
int64_t QuestMakeTime(const SQuestTime& time);
// The local calendar time of a point in time; all 0 when it cannot be broken down.
SQuestTime QuestLocalTime(int64_t llTime);
// "Www Mmm dd hh:mm:ss yyyy\n", the day always two digits.
void QuestTimeText(int64_t llTime, char (&acOut)[32]);
} // namespace Quest
