/*
 * Checks the system clock, its replacement by a fake one, and local time under different zone
 * settings. The installed clock and the zone belong to the whole process, so the tests change them
 * through scoped objects that undo the change when their block ends.
 */
#include "Platform/PfClock.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <string>

TEST(PfClockTest, SystemCounterRunsForwardInNanoseconds)
{
    Pf::Clock& clock = Pf::GetSystemClock();
    int64_t llFrequency = 0, llFirst = 0, llSecond = 0;
    ASSERT_TRUE(clock.QueryCounterFrequency(llFrequency));
    EXPECT_EQ(1000000000, llFrequency);
    ASSERT_TRUE(clock.QueryCounter(llFirst));
    uint64_t uFast = clock.ReadFastCounter();
    ASSERT_TRUE(clock.QueryCounter(llSecond));
    // Two readings may fall on the same tick, so equal values are allowed.
    EXPECT_LE(llFirst, llSecond);
    EXPECT_LE(uFast, clock.ReadFastCounter());
    EXPECT_GT(clock.GetCalendarTime(), 1600000000);
}

TEST(PfClockTest, InstalledClockReplacesTheSystemsUntilRemoved)
{
    EXPECT_EQ(&Pf::GetSystemClock(), &Pf::GetClock());
    {
        FakeClock fake;
        EXPECT_EQ(static_cast<Pf::Clock*>(&fake), &Pf::GetClock());
        fake.SetCalendarTime(42);
        EXPECT_EQ(42, Pf::GetClock().GetCalendarTime());
    }
    EXPECT_EQ(&Pf::GetSystemClock(), &Pf::GetClock());
}

TEST(PfClockTest, LocalTimeFollowsTheZoneSetting)
{
    TimeZoneGuard zone("JST-9");
    ASSERT_STREQ("JST-9", Pf::GetTimeZone());
    // The bias is what must be added to local time to get UTC, in seconds: nine hours east gives
    // -9 * 3600 = -32400.
    EXPECT_EQ(-32400, Pf::GetTimeZoneBias());
    std::tm t{};
    ASSERT_TRUE(Pf::ToLocalTime(0, t));
    EXPECT_EQ(70, t.tm_year);
    EXPECT_EQ(9, t.tm_hour);
    // A negative flag leaves it to the zone rules whether summer time applies.
    t.tm_isdst = -1;
    EXPECT_EQ(0, Pf::FromLocalTime(t));
    EXPECT_FALSE(Pf::IsSummerTime(t));
}

TEST(PfClockTest, SummerTimeComesFromTheZoneRules)
{
    TimeZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // The bias stays that of standard time, -3600, though the zone also has summer rules from late
    // March to late October.
    EXPECT_EQ(-3600, Pf::GetTimeZoneBias());
    std::tm july{};
    july.tm_year = 124;
    july.tm_mon = 6;
    july.tm_mday = 1;
    july.tm_hour = 12;
    std::tm january = july;
    january.tm_mon = 0;
    EXPECT_TRUE(Pf::IsSummerTime(july));
    EXPECT_FALSE(Pf::IsSummerTime(january));
}

TEST(PfClockTest, TimeZoneCanBeUnsetAndRestored)
{
    const char* pBefore = Pf::GetTimeZone();
    // Copied because changing the zone may make the old pointer invalid.
    std::string sBefore = pBefore ? pBefore : "";
    {
        TimeZoneGuard zone(nullptr);
        EXPECT_EQ(nullptr, Pf::GetTimeZone());
    }
    const char* pAfter = Pf::GetTimeZone();
    // An unset zone and an empty one both read as "" below, so whether it was set is compared
    // separately.
    EXPECT_EQ(pBefore != nullptr, pAfter != nullptr);
    EXPECT_EQ(sBefore, pAfter ? pAfter : "");
}
