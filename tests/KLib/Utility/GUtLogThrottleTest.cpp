/*
 * Checks that a throttle lets one line through per period and counts the calls it holds back. The
 * caller writes its own line when Pass() returns true; the throttle writes the count, to debug_out
 * or to the log it was given. FakeClock supplies the time.
 */
#include "KLib/Utility/GUtLogThrottle.h"

#include "KLib/Utility/GUtLog.h"
#include "support/DebugLogFile.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(GUtLogThrottleTest, OneLineThenACountWrittenBeforeTheNextLineAfterThePeriod)
{
    FakeClock clock;
    DebugLogFile log;
    GUtLogThrottle throttle("stray datagram", nullptr, 10.0f);
    int iWritten = 0;
    auto event = [&]
    {
        if (throttle.Pass())
        {
            debug_out << "stray datagram from 1.2.3.4\n";
            ++iWritten;
        }
    };
    for (int i = 0; i < 100; ++i)
        event();
    EXPECT_EQ(iWritten, 1);
    EXPECT_EQ(throttle.HeldBack(), 99);
    // The event at 9.5 seconds is held back as number 100. At 10.5 seconds the period is over, and
    // Pass() writes the count before it returns true, so the count stands above the new line.
    clock.Advance(9.5);
    event();
    EXPECT_EQ(iWritten, 1);
    clock.Advance(1.0);
    event();
    EXPECT_EQ(iWritten, 2);
    EXPECT_EQ(throttle.HeldBack(), 0);
    EXPECT_EQ(log.Text(), "stray datagram from 1.2.3.4\n"
                          "stray datagram: 100 more times\n"
                          "stray datagram from 1.2.3.4\n");
    // A quiet period lets the next line through at once, with nothing to count.
    clock.Advance(30);
    event();
    EXPECT_EQ(iWritten, 3);
    EXPECT_EQ(log.Text().find(": 0 more times"), std::string::npos);
}

TEST(GUtLogThrottleTest, CountStillHeldIsWrittenWhenTheThrottleGoesAndToItsOwnLog)
{
    FakeClock clock;
    DebugLogFile log;
    GUtLog other;
    {
        // The inner scope destroys the throttle, and its destructor writes the count, before the
        // text is read.
        GUtLogThrottle throttle("checksum error");
        EXPECT_TRUE(throttle.Pass());
        EXPECT_FALSE(throttle.Pass());
        EXPECT_FALSE(throttle.Pass());
        clock.Advance(float(GUtLogThrottle::DEFAULT_PERIOD) - 1.0f);
        EXPECT_FALSE(throttle.Pass());
    }
    EXPECT_EQ(log.Text(), "checksum error: 3 more times\n");
    {
        // Nothing held back, nothing written.
        GUtLogThrottle quiet("quiet");
        EXPECT_TRUE(quiet.Pass());
        GUtLogThrottle elsewhere("elsewhere", &other);
        elsewhere.Pass();
        elsewhere.Pass();
    }
    EXPECT_EQ(log.Text(), "checksum error: 3 more times\n");
}
