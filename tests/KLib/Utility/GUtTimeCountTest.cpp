/*
 * Checks a profiler that keeps a name, total time, longest run and run count under each index.
 * Count with TRUE opens a run and with FALSE closes it, and the time between them is added up. A
 * fake clock moves the time, so the expected sums are known in advance.
 */
#include "KLib/Utility/GUtTimeCount.h"

#include "support/FakeClock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Members are built in order, so the fake clock is in place before the profiler is created and is
// removed after it.
class GUtTimeCountTest : public testing::Test
{
  protected:
    FakeClock m_Clock;
    std::unique_ptr<GUtTimeCount> m_pCount = std::make_unique<GUtTimeCount>();
};
} // namespace

// The runs last 0.2 and 0.5, so the total is 0.7, the longest 0.5 and the count 2. A second start
// inside a run neither restarts it nor adds a run, and the 1.0 after the end is not counted.
TEST_F(GUtTimeCountTest, RunsAddUpAndKeepTheLongest)
{
    GUtTimeCount& tc = *m_pCount;
    tc.Count(406, TRUE);
    m_Clock.Advance(0.2);
    tc.Count(406, FALSE);
    tc.Count(406, TRUE);
    m_Clock.Advance(0.5);
    tc.Count(406, TRUE); // already running: the run goes on
    tc.Count(406, FALSE);
    m_Clock.Advance(1.0);
    tc.Count(406, FALSE); // not running: nothing
    EXPECT_NEAR(0.7f, tc.GetTotalTime(406), 1e-5f);
    EXPECT_NEAR(0.5f, tc.GetLongestTime(406), 1e-5f);
    EXPECT_EQ(2, tc.GetRunCount(406));
    EXPECT_FALSE(tc.IsRunning(406));
}

TEST_F(GUtTimeCountTest, EndingAnEntryNeverStartedChangesNothing)
{
    GUtTimeCount& tc = *m_pCount;
    tc.Count(5, FALSE);
    EXPECT_EQ(0.0f, tc.GetTotalTime(5));
    EXPECT_EQ(0, tc.GetRunCount(5));
    EXPECT_FALSE(tc.IsRunning(5));
}

// The first name given to an index wins. Indices -1 and 1000 lie just outside the range, and
// reading them gives an empty name and zero.
TEST_F(GUtTimeCountTest, FirstNameStaysAndOutOfRangeIndicesAreIgnored)
{
    GUtTimeCount& tc = *m_pCount;
    tc.SetName(407, "GDsAPP_Run_StubMgr");
    tc.SetName(407, "other");
    EXPECT_STREQ("GDsAPP_Run_StubMgr", tc.GetName(407));
    for (int i : {-1, 1000})
    {
        tc.SetName(i, "x");
        tc.Count(i, TRUE);
        m_Clock.Advance(1.0);
        tc.Count(i, FALSE);
        EXPECT_STREQ("", tc.GetName(i));
        EXPECT_EQ(0, tc.GetRunCount(i));
    }
}

// Entry 408 is named first but reported second, since the order follows the index. It never ran
// and is still listed, with zero time: the name decides what is reported, not the use.
TEST_F(GUtTimeCountTest, ReportLogsNamedEntriesInIndexOrder)
{
    GUtTimeCount& tc = *m_pCount;
    tc.SetName(408, "GDsAPP_Run_System");
    tc.SetName(406, "GDsAPP_Run_Trans");
    tc.Count(406, TRUE);
    m_Clock.Advance(0.25);
    tc.Count(406, FALSE);
    tc.Count(500, TRUE); // counted but never named: not reported
    m_Clock.Advance(1.0);
    tc.Count(500, FALSE);

    LogCapture capture;
    tc.Report();
    ASSERT_EQ(2u, capture.Messages().size());
    EXPECT_EQ(0, capture.Messages()[0].iType);
    EXPECT_EQ("GDsAPP_Run_Trans", capture.Messages()[0].sTitle);
    EXPECT_EQ("time used 0.25000 seconds", capture.Messages()[0].sText);
    EXPECT_EQ("GDsAPP_Run_System", capture.Messages()[1].sTitle);
    EXPECT_EQ("time used 0.00000 seconds", capture.Messages()[1].sText);
}

TEST(GUtTimeCountInstanceTest, InstanceIsOneProfiler)
{
    EXPECT_NE(nullptr, GUtTimeCount::Instance());
    EXPECT_EQ(GUtTimeCount::Instance(), GUtTimeCount::Instance());
}
