/*
 * Checks an interval timer and a set of calendar-text functions against a clock the test controls.
 * The timer tests install a FakeClock, build the timer under it, move time on by hand and then ask
 * whether the interval has passed. The calendar tests pin the time zone with a TimeZoneGuard,
 * since the expected texts and seconds hold only in that zone. Where the current time matters they
 * also set the fake calendar time to one known second, so text, parsed fields and seconds can be
 * compared with each other.
 */
#include "KLib/Utility/GUtTimer.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// 2024-01-05 03:04:05 UTC, a Friday.
const int64_t kFriday = 1704423845;
} // namespace

// An interval of 0 is up at once and a negative one is not up even after 1000 seconds. For a
// positive interval the end point counts: 0.999 of 1.0 is too early, exactly 1.0 is enough.
TEST(GUtTimerTest, IntervalDecidesWhenTimeIsUp)
{
    struct Case
    {
        float fInterval;
        double dAdvance;
        BOOL bUp;
    } aCases[] = {
        {0.0f, 0.0, TRUE},   {0.0f, 5.0, TRUE},  {-1.0f, 0.0, FALSE}, {-1.0f, 1000.0, FALSE},
        {1.0f, 0.999, FALSE}, {1.0f, 1.0, TRUE}, {0.5f, 0.7, TRUE},
    };
    for (const Case& c : aCases)
    {
        // The clock has to exist before the timer, because the timer takes its start time from it
        // at construction.
        FakeClock clock;
        GUtTimer timer(c.fInterval);
        clock.Advance(c.dAdvance);
        EXPECT_EQ(c.bUp, timer.IsTimeUp()) << "interval " << c.fInterval << " after " << c.dAdvance;
    }
}

TEST(GUtTimerTest, DisabledTimerIsNeverUp)
{
    FakeClock clock;
    GUtTimer timer(0.0f);
    timer.Enable(FALSE);
    clock.Advance(3.0);
    EXPECT_FALSE(timer.IsTimeUp());
    timer.Enable(TRUE);
    EXPECT_TRUE(timer.IsTimeUp());
}

TEST(GUtTimerTest, ElapsedTimeCountsFromLastReset)
{
    FakeClock clock;
    GUtTimer timer(1.0f);
    clock.Advance(2.5);
    EXPECT_FLOAT_EQ(2.5f, timer.GetElapsedTime());
    // FALSE drops the 2.5 seconds already run and starts again from the present moment.
    timer.Reset(FALSE);
    EXPECT_FLOAT_EQ(0.0f, timer.GetElapsedTime());
    clock.Advance(0.25);
    EXPECT_FLOAT_EQ(0.25f, timer.GetElapsedTime());
}

TEST(GUtTimerTest, ResetKeepingPhaseCatchesUpAfterStall)
{
    FakeClock clock;
    GUtTimer timer(1.0f);
    clock.Advance(3.5);
    ASSERT_TRUE(timer.IsTimeUp());
    // TRUE moves the start on by one interval instead of to the present. With 3.5 seconds elapsed
    // the three resets leave 2.5, 1.5 and 0.5, so a stalled caller gets its missed ticks one by
    // one and keeps the half-second remainder.
    timer.Reset(TRUE);
    EXPECT_TRUE(timer.IsTimeUp());
    timer.Reset(TRUE);
    EXPECT_TRUE(timer.IsTimeUp());
    timer.Reset(TRUE);
    EXPECT_FALSE(timer.IsTimeUp());
    EXPECT_FLOAT_EQ(0.5f, timer.GetElapsedTime());
}

TEST(GUtTimerTest, CopyRestartsFromNowButAssignmentKeepsStart)
{
    FakeClock clock;
    GUtTimer timer(2.0f);
    timer.Enable(FALSE);
    clock.Advance(1.5);
    GUtTimer copy(timer);
    EXPECT_FLOAT_EQ(0.0f, copy.GetElapsedTime());
    EXPECT_FLOAT_EQ(2.0f, copy.GetInterval());
    // The copy has now run 3.0 seconds against an interval of 2.0, so only its disabled state can
    // keep it from being up.
    clock.Advance(3.0);
    EXPECT_FALSE(copy.IsTimeUp()) << "the enabled flag is copied too";
    GUtTimer assigned(0.0f);
    assigned = timer;
    // Assignment takes over the start time of the source: 1.5 + 3.0 seconds, although the assigned
    // timer was built just now.
    EXPECT_FLOAT_EQ(4.5f, assigned.GetElapsedTime());
    EXPECT_FLOAT_EQ(2.0f, assigned.GetInterval());
}

TEST(GUtTimerDeathTest, MissingCounterEndsTheProgram)
{
    // The block runs in a child process, so the broken counter does not reach later tests. The
    // counter fails only after construction, which makes Reset the call that ends the program.
    EXPECT_DEATH(
        {
            FakeClock clock;
            GUtTimer timer(1.0f);
            clock.SetCounterFails(true);
            timer.Reset(FALSE);
        },
        "exp: \"bOK\" in GUtTimer at line 795");
    // Here the constructor itself must fail; the different number in the message tells the two
    // checks apart.
    EXPECT_DEATH(
        {
            FakeClock clock(0);
            GUtTimer timer(1.0f);
        },
        "exp: \"bOK\" in GUtTimer at line 699");
}

TEST(GUtTimeTextTest, DateTextsOfAKnownTime)
{
    TimeZoneGuard zone("UTC");
    FakeClock clock;
    clock.SetCalendarTime(kFriday);
    // The old content shows the flag at work: TRUE appends to it, FALSE replaces it.
    GUtString s("old ");
    GUtGetDateTime(s, TRUE);
    EXPECT_STREQ("old 2024-1-5 3:4:5", s.c_str());
    GUtGetDateTime(s, FALSE);
    EXPECT_STREQ("2024-1-5 3:4:5", s.c_str());
    // 5 January plus 300 days is day 305 of a leap year, 31 October, which also shows a two-digit
    // month and day in the unpadded form.
    GUtTimeToText(s, kFriday + 86400 * 300, FALSE);
    EXPECT_STREQ("2024-10-31 3:4:5", s.c_str());
    GUtTimeToPaddedText(s, kFriday, FALSE);
    EXPECT_STREQ("2024-01-05 03:04:05", s.c_str());
    GUtTimeToPaddedText(s, kFriday, TRUE);
    EXPECT_STREQ("2024-01-05 03:04:052024-01-05 03:04:05", s.c_str());
    EXPECT_EQ(kFriday, GUtGetTime());
    EXPECT_EQ(5, GUtGetWeekDay());
    std::tm* pLocal = GUtGetLocalTime();
    // The fields of std::tm count years from 1900 and months from 0.
    EXPECT_EQ(124, pLocal->tm_year);
    EXPECT_EQ(0, pLocal->tm_mon);
    EXPECT_EQ(5, pLocal->tm_mday);
    // Both calls hand out the same object, so a caller should not treat the result as its own
    // copy.
    EXPECT_EQ(pLocal, GUtGetLocalTime());
}

TEST(GUtTimeTextTest, StampHasTheSelectedParts)
{
    TimeZoneGuard zone("UTC");
    FakeClock clock;
    clock.SetCalendarTime(kFriday);
    struct Case
    {
        BOOL y, mo, d, dash, h, mi, s;
        const char* pExpected;
    } aCases[] = {
        {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, "20240105-030405"},
        {TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, "20240105"},
        {FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, "-"},
        {FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, TRUE, "010305"},
        {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, ""},
    };
    for (const Case& c : aCases)
    {
        GUtString s("x");
        // The "x" must vanish even when no part is selected, as in the last case.
        GUtGetDateTimeStamp(s, FALSE, c.y, c.mo, c.d, c.dash, c.h, c.mi, c.s);
        EXPECT_STREQ(c.pExpected, s.c_str());
    }
    GUtString s("crash_");
    // Without the part flags the stamp holds the full date, dash and time.
    GUtGetDateTimeStamp(s, TRUE);
    EXPECT_STREQ("crash_20240105-030405", s.c_str());
}

TEST(GUtTimeTextTest, DateTextReadsBack)
{
    TimeZoneGuard zone("UTC");
    FakeClock clock;
    clock.SetCalendarTime(kFriday);
    GUtString s;
    GUtGetDateTime(s);
    int y, mo, d, h, mi, sec;
    GUtParseDateTime(s, y, mo, d, h, mi, sec);
    EXPECT_EQ(2024, y);
    EXPECT_EQ(1, mo);
    EXPECT_EQ(5, d);
    EXPECT_EQ(3, h);
    EXPECT_EQ(4, mi);
    EXPECT_EQ(5, sec);
    EXPECT_EQ(kFriday, GUtMakeTime(y, mo, d, h, mi, sec));
    // GUtParseTime wants colons between the date parts, unlike the dashes that GUtGetDateTime
    // writes.
    EXPECT_EQ(kFriday, GUtParseTime("2024:1:5 3:4:5"));
    // The variables still hold the values of the first parse, so the zeros below prove that
    // missing fields are cleared.
    GUtParseDateTime("2024-7", y, mo, d, h, mi, sec);
    EXPECT_EQ(2024, y);
    EXPECT_EQ(7, mo);
    EXPECT_EQ(0, d);
    EXPECT_EQ(0, sec);
}

TEST(GUtTimeTextTest, ParseTimeRefusesIncompleteText)
{
    TimeZoneGuard zone("UTC");
    // Complete, but written with dashes, and so refused just like the empty text.
    EXPECT_EQ(-1, GUtParseTime("2024-1-5 3:4:5"));
    EXPECT_EQ(-1, GUtParseTime(""));
}

TEST(GUtTimeTextTest, MakeTimeFollowsTheZone)
{
    {
        // POSIX zone texts give the offset west of UTC, so JST-9 is nine hours ahead and 12:04:05
        // there is 03:04:05 UTC.
        TimeZoneGuard zone("JST-9");
        EXPECT_EQ(kFriday, GUtMakeTime(2024, 1, 5, 12, 4, 5));
    }
    {
        TimeZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
        // In July the zone is two hours ahead, so noon is 10:00 UTC; in January it is one hour
        // ahead.
        EXPECT_EQ(1719828000, GUtMakeTime(2024, 7, 1, 12, 0, 0));
        EXPECT_EQ(1704423845, GUtMakeTime(2024, 1, 5, 4, 4, 5));
    }
}

TEST(GUtTimeTextTest, LocalToTimeCarriesAndRefuses)
{
    TimeZoneGuard zone("UTC");
    // Years count from 1900 and months from 0. Overflowing fields carry into the next larger one,
    // while a negative month, or a result that is not above 0 or does not fit 32 bits, gives -1.
    struct Case
    {
        int y, mo, d, h, mi, s, dst;
        int32_t iExpected;
    } aCases[] = {
        {124, 0, 5, 3, 4, 5, 0, 1704423845},
        {124, 0, 5, 3, 4, 65, 0, 1704423845 + 60},      // seconds into minutes
        {124, 0, 5, 3, 64, 5, 0, 1704423845 + 3600},    // minutes into hours
        {124, 0, 5, 27, 4, 5, 0, 1704423845 + 86400},   // hours into days
        {124, 12, 5, 3, 4, 5, 0, 1736046245},           // month 12 is January of the next year
        {124, 1, 30, 0, 0, 0, 0, 1709251200},           // 2024 has a 29th of February
        {123, 1, 30, 0, 0, 0, 0, 1677715200},           // 2023 has not: 30th is 2nd of March
        {124, 0, 5, 3, 4, 5, 1, 1704423845 - 3600},     // summer time takes an hour off
        {138, 0, 19, 3, 14, 7, 0, 2147483647},
        {138, 0, 19, 3, 14, 8, 0, -1},                  // past the 32-bit time
        {69, 11, 31, 0, 0, 0, 0, -1},
        {139, 0, 1, 0, 0, 0, 0, -1},
        {70, 0, 1, 0, 0, 0, 0, -1},                      // 0 is not above 0
        {70, 0, 1, 0, 0, 1, 0, 1},
        {124, -1, 1, 0, 0, 0, 0, -1},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.iExpected, GUtLocalToTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.dst))
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
}

TEST(GUtTimeTextTest, LocalToTimeAddsZoneBiasAndAsksTheSummerRule)
{
    {
        TimeZoneGuard zone("JST-9");
        EXPECT_EQ(1704423845, GUtLocalToTime(124, 0, 5, 12, 4, 5, 0));
    }
    TimeZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // A summer flag of -1 lets the zone's rule decide, giving 10:00 UTC for noon in July. A flag
    // of 0 forces winter time, 11:00 UTC, hence the 3600 seconds more.
    EXPECT_EQ(1719828000, GUtLocalToTime(124, 6, 1, 12, 0, 0, -1));
    EXPECT_EQ(1719828000 + 3600, GUtLocalToTime(124, 6, 1, 12, 0, 0, 0));
    EXPECT_EQ(1704423845, GUtLocalToTime(124, 0, 5, 4, 4, 5, -1));
}
