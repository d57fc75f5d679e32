#include "KLib/Utility/GUtFastTimer.h"

#include "KLib/Utility/GUtTimer.h"
#include "support/DebugLogFile.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

TEST(GUtFastTimerTest, MeasureTrustsOnlyACounterThatKeepsItsRateAsleep)
{
    struct Case
    {
        double dIdleRate;
        bool bTrusted;
    } aCases[] = {
        {3000000000.0, true}, {2900000000.0, true}, {3140000000.0, true},
        {2800000000.0, false}, {3200000000.0, false}, {0.0, false},
    };
    for (const Case& c : aCases)
    {
        FakeClock clock;
        clock.SetFastRates(3000000000.0, c.dIdleRate);
        clock.SetStepPerRead(0.001);
        int64_t llRate = 0;
        EXPECT_EQ(c.bTrusted, GUtFastTimer::Measure(llRate, 1.0f)) << "idle rate " << c.dIdleRate;
        EXPECT_EQ(3000000000, llRate);
        EXPECT_EQ(500u, clock.GetSleptMilliseconds());
    }
}

TEST(GUtFastTimerDeathTest, MeasureNeedsATime)
{
    int64_t llRate = 0;
    EXPECT_DEATH(GUtFastTimer::Measure(llRate, 0.0f), "exp: \"fMeasureTime > 0.0f\"");
}

TEST(GUtFastTimerTest, DetectLogsTheVerdictAndKeepsTheRateEitherWay)
{
    DebugLogFile log;
    FakeClock clock;
    clock.SetFastRates(2000000000.0, 1000000000.0);
    clock.SetStepPerRead(0.001);
    GUtFastTimer::Detect(1.0f, true, true);
    EXPECT_TRUE(GUtFastTimer::IsDetected());
    EXPECT_FALSE(GUtFastTimer::IsEnabled(false));
    EXPECT_EQ(2000000000, GUtFastTimer::GetTicksPerSecond());
    EXPECT_NE(std::string::npos, log.Text().find("Disable FastTimer.., Check FastTimer Initial in Main Thread.."));

    clock.SetFastRates(2000000000.0, 2000000000.0);
    EXPECT_TRUE(GUtFastTimer::IsEnabled(true));
    EXPECT_NE(std::string::npos, log.Text().find("Enabled FastTimer.."));
}

TEST(GUtFastTimerTest, DetectAgainWithoutForceDoesNotMeasure)
{
    FakeClock clock;
    MeasureFastCounter(clock, 1000000000.0, 1000000000.0);
    uint32_t uSlept = clock.GetSleptMilliseconds();
    GUtFastTimer::Detect();
    EXPECT_TRUE(GUtFastTimer::IsEnabled(false));
    EXPECT_EQ(uSlept, clock.GetSleptMilliseconds());
    clock.SetStepPerRead(0.001);
    GUtFastTimer::Detect(0.2f, true, false);
    EXPECT_EQ(uSlept + 100, clock.GetSleptMilliseconds());
}

TEST(GUtFastTimerTest, IntervalDecidesWhenTimeIsUp)
{
    FakeClock clock;
    MeasureFastCounter(clock, 1000000000.0, 1000000000.0);
    GUtFastTimer timer(0.5f);
    GUtFastTimer never(-1.0f);
    GUtFastTimer always(0.0f);
    clock.Advance(0.25);
    EXPECT_FALSE(timer.IsTimeUp());
    EXPECT_FLOAT_EQ(0.5f, timer.GetProgress());
    EXPECT_TRUE(always.IsTimeUp());
    EXPECT_FLOAT_EQ(0.0f, always.GetProgress());
    clock.Advance(0.25);
    EXPECT_TRUE(timer.IsTimeUp());
    EXPECT_FLOAT_EQ(0.5f, timer.GetElapsedTime());
    clock.Advance(1000.0);
    EXPECT_FALSE(never.IsTimeUp());
    timer.Enable(false);
    EXPECT_FALSE(timer.IsTimeUp());
}

TEST(GUtFastTimerTest, ResetKeepingPhaseLeavesSeveralPeriodsDue)
{
    FakeClock clock;
    MeasureFastCounter(clock, 1000000000.0, 1000000000.0);
    GUtFastTimer timer(1.0f);
    clock.Advance(3.5);
    timer.Reset(true);
    EXPECT_FLOAT_EQ(2.5f, timer.GetElapsedTime());
    timer.Reset(true);
    EXPECT_TRUE(timer.IsTimeUp());
    timer.Reset(false);
    EXPECT_FLOAT_EQ(0.0f, timer.GetElapsedTime());
}

TEST(GUtFastTimerTest, CopyRestartsFromNowButAssignmentKeepsStart)
{
    FakeClock clock;
    MeasureFastCounter(clock, 1000000000.0, 1000000000.0);
    GUtFastTimer timer(2.0f);
    clock.Advance(1.5);
    GUtFastTimer copy(timer);
    EXPECT_FLOAT_EQ(0.0f, copy.GetElapsedTime());
    EXPECT_FLOAT_EQ(2.0f, copy.GetInterval());
    GUtFastTimer assigned(0.0f);
    assigned = timer;
    EXPECT_FLOAT_EQ(1.5f, assigned.GetElapsedTime());
}

TEST(GUtFastTimerTest, MakingAndRestartingATimerDoNotMeasure)
{
    // In a fresh process nothing has measured yet; a timer must not measure on its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FakeClock clock;
            GUtFastTimer timer(-1.0f);
            timer.Reset(false);
            std::_Exit(!GUtFastTimer::IsDetected() && clock.GetSleptMilliseconds() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

namespace
{
// Calibration keeps its state for the whole process, so it runs in a fresh one.
void CalibrateFromTheStart()
{
    DebugLogFile log;
    FakeClock clock;
    MeasureFastCounter(clock, 1000000000.0, 1000000000.0);
    GUtFastTimer::Calibrate(1.0f); // remembers the counter
    auto pass = [&](double dTicks, float fSeconds) {
        clock.AdvanceFast(static_cast<uint64_t>(dTicks));
        GUtFastTimer::Calibrate(fSeconds);
    };
    pass(1050000000.0, 1.0f);
    EXPECT_EQ(1050000000, GUtFastTimer::GetTicksPerSecond()) << "within 10 %: accepted";
    pass(950000000.0, 1.0f);
    EXPECT_EQ(1000000000, GUtFastTimer::GetTicksPerSecond());

    for (int i = 0; i < 3; ++i)
        pass(1500000000.0, 1.0f);
    EXPECT_EQ(1000000000, GUtFastTimer::GetTicksPerSecond()) << "three outliers change nothing";
    pass(500000000.0, 1.0f); // a slow one breaks the fast run
    for (int i = 0; i < 3; ++i)
        pass(1500000000.0, 1.0f);
    EXPECT_EQ(1000000000, GUtFastTimer::GetTicksPerSecond());
    pass(1500000000.0, 1.0f);
    EXPECT_EQ(1500000000, GUtFastTimer::GetTicksPerSecond()) << "the fourth replaces the accepted rate";
    EXPECT_NE(std::string::npos, log.Text().find("FA-timer Ticks per sec.:1430.51 MHz, std dif.:476.84 MHz"));

    // Past 36 accepted seconds the rate stays put until another run of four outliers.
    for (int i = 0; i < 33; ++i)
        pass(1500000000.0, 1.0f);
    pass(1600000000.0, 1.0f);
    EXPECT_EQ(1500000000, GUtFastTimer::GetTicksPerSecond());
    for (int i = 0; i < 4; ++i)
        pass(400000000.0, 0.5f);
    EXPECT_EQ(800000000, GUtFastTimer::GetTicksPerSecond());
}
} // namespace

TEST(GUtFastTimerTest, CalibrateFollowsRunsOfFourOutliers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CalibrateFromTheStart();
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(GUtFastTimerDeathTest, CalibrateNeedsTimeToHavePassed)
{
    EXPECT_DEATH(
        {
            FakeClock clock;
            MeasureFastCounter(clock, 1000000000.0, 1000000000.0);
            GUtFastTimer::Calibrate(1.0f);
            GUtFastTimer::Calibrate(1.0f);
            GUtFastTimer::Calibrate(0.0f);
        },
        "exp: \"fTimePass > 0.0f\"");
}

TEST(GUtTimerHolderTest, ModePicksTheClock)
{
    FakeClock clock;
    MeasureFastCounter(clock, 1000000000.0, 1000000000.0);
    struct Case
    {
        int iMode;
        bool bTimer, bFast;
    } aCases[] = {{0, false, true}, {1, false, true}, {2, true, false}, {3, false, false}, {-1, false, false}};
    for (const Case& c : aCases)
    {
        GUtTimerHolder holder(c.iMode, 0.5f);
        EXPECT_EQ(c.bTimer, holder.GetTimer() != nullptr) << c.iMode;
        EXPECT_EQ(c.bFast, holder.GetFastTimer() != nullptr) << c.iMode;
        EXPECT_FLOAT_EQ(c.bTimer || c.bFast ? 0.5f : -1.0f, holder.GetInterval()) << c.iMode;
    }
    MeasureFastCounter(clock, 1000000000.0, 500000000.0);
    GUtTimerHolder untrusted(0, 0.5f);
    EXPECT_NE(nullptr, untrusted.GetTimer());
    untrusted.SetMode(1);
    EXPECT_NE(nullptr, untrusted.GetFastTimer());
    EXPECT_EQ(nullptr, untrusted.GetTimer());
    EXPECT_FLOAT_EQ(0.5f, untrusted.GetInterval()) << "the interval survives the change";
}

TEST(GUtTimerHolderTest, AssignmentTakesTheOthersKindAndLeavesBorrowedTimersAlone)
{
    FakeClock clock;
    MeasureFastCounter(clock, 1000000000.0, 1000000000.0);
    GUtTimer borrowed(3.0f);
    GUtTimerHolder holder(&borrowed, FALSE);
    GUtTimerHolder fast(1, 0.25f);
    holder = fast;
    EXPECT_EQ(nullptr, holder.GetTimer());
    ASSERT_NE(nullptr, holder.GetFastTimer());
    EXPECT_NE(fast.GetFastTimer(), holder.GetFastTimer());
    EXPECT_FLOAT_EQ(0.25f, holder.GetInterval());
    EXPECT_FLOAT_EQ(3.0f, borrowed.GetInterval()) << "the borrowed timer is not deleted";

    GUtTimerHolder other(2, 1.0f);
    clock.Advance(0.5);
    GUtTimerHolder copy(other);
    EXPECT_FLOAT_EQ(0.0f, copy.GetTimer()->GetElapsedTime());
    copy.SetInterval(2.0f);
    EXPECT_FLOAT_EQ(1.0f, other.GetInterval());
    copy.Reset(false);
}
