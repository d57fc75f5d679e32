/*
 * Runs a deletion queue that works within a time budget, using fake objects whose steps move a
 * fake clock, so budget and logged times are exact. An object passed to Add belongs to the
 * collector, and its destructor writes its id to the fixture's list. The tests read from that list
 * what was deleted and in which order, and from the captured log what was reported.
 */
#include "Brookfen/Client/TGarbageCollector.h"

#include "support/FakeClock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Takes a given time per step and is done after a given number of steps (0: never).
class SlowObj : public TGarbageCollectorObj
{
  public:
    SlowObj(FakeClock& clock, std::vector<int>& deleted, int iID, double dStepSeconds, int iSteps)
        : m_Clock(clock), m_Deleted(deleted), m_iID(iID), m_dStep(dStepSeconds), m_iSteps(iSteps)
    {
    }
    // Recording here and not in Collect shows real deletion: an object that finished but was not
    // freed would be missing from the list.
    ~SlowObj() override { m_Deleted.push_back(m_iID); }
    int Collect(GUtTimer*) override
    {
        m_Clock.Advance(m_dStep);
        ++m_iTaken;
        return m_iSteps > 0 && m_iTaken >= m_iSteps;
    }

    FakeClock& m_Clock;
    std::vector<int>& m_Deleted;
    int m_iID;
    double m_dStep;
    int m_iSteps;
    int m_iTaken = 0;
};

class TGarbageCollectorTest : public testing::Test
{
  protected:
    SlowObj* Make(int iID, double dStep, int iSteps)
    {
        return new SlowObj(m_Clock, m_Deleted, iID, dStep, iSteps);
    }

    // Clock and list live in the fixture because they must outlast the collector, whose destructor
    // can still delete objects that write to the list.
    FakeClock m_Clock;
    std::vector<int> m_Deleted;
};
} // namespace

TEST_F(TGarbageCollectorTest, EmptyOrPausedCollectDoesNothing)
{
    TGarbageCollector gc;
    LogCapture log;
    gc.Collect();
    EXPECT_TRUE(log.Messages().empty());

    gc.Add(Make(1, 0.001, 1));
    gc.Pause(TRUE);
    // Pause writes a log line of its own, which would hide whether Collect stayed silent.
    log.Clear();
    gc.Collect();
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(1, gc.GetCount());
    EXPECT_TRUE(m_Deleted.empty());
}

TEST_F(TGarbageCollectorTest, CollectStopsAtTheBudget)
{
    TGarbageCollector gc;
    for (int i = 1; i <= 4; ++i)
        gc.Add(Make(i, 0.01, 1));
    gc.Collect();
    // 0.01 s each: the second ends at 0.02 s, past the 1/60 s budget.
    EXPECT_EQ((std::vector<int>{1, 2}), m_Deleted);
    EXPECT_EQ(2, gc.GetCount());
    LogCapture log;
    gc.Collect();
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), m_Deleted);
    EXPECT_EQ(0, gc.GetCount());
    // The time spans both calls: two steps of 0.01 s in each give 0.04.
    EXPECT_TRUE(log.Saw("TGarbageCollector elapse time 0.04"));
}

TEST_F(TGarbageCollectorTest, UnfinishedObjectHoldsTheQueue)
{
    TGarbageCollector gc;
    // Even three steps take 0.015 s, under the 1/60 s budget, so time is not what ends a call.
    SlowObj* pStuck = Make(1, 0.005, 0);
    gc.Add(pStuck);
    gc.Add(Make(2, 0.001, 1));
    for (int i = 0; i < 3; ++i)
        gc.Collect();
    // One step per call: a step that gives up ends the call.
    EXPECT_EQ(3, pStuck->m_iTaken);
    EXPECT_TRUE(m_Deleted.empty());
    EXPECT_EQ(2, gc.GetCount());
}

TEST_F(TGarbageCollectorTest, DisableDeletesEverythingAndLaterAddsAtOnce)
{
    TGarbageCollector gc;
    // With 0 steps neither object ever finishes, so the deletions below can come from Enable
    // alone.
    gc.Add(Make(1, 0.0, 0));
    gc.Add(Make(2, 0.0, 0));
    gc.Enable(FALSE);
    EXPECT_EQ((std::vector<int>{1, 2}), m_Deleted);
    EXPECT_EQ(0, gc.GetCount());
    gc.Add(Make(3, 0.0, 0));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), m_Deleted);
    EXPECT_EQ(0, gc.GetCount());
}

TEST_F(TGarbageCollectorTest, PauseAndResumeAreLogged)
{
    TGarbageCollector gc;
    LogCapture log;
    gc.Pause(TRUE);
    gc.Pause(FALSE);
    ASSERT_EQ(2u, log.Messages().size());
    EXPECT_EQ("TGarbageCollector", log.Messages()[0].sTitle);
    EXPECT_EQ("Pause", log.Messages()[0].sText);
    EXPECT_EQ("Resume", log.Messages()[1].sText);
    EXPECT_FALSE(gc.IsPaused());
}

TEST_F(TGarbageCollectorTest, DestructorDeletesWhatIsLeft)
{
    {
        TGarbageCollector gc;
        gc.Add(Make(1, 0.0, 0));
    }
    EXPECT_EQ((std::vector<int>{1}), m_Deleted);
}

TEST_F(TGarbageCollectorTest, ElapsedTimeCountsFromTheFirstObjectOrTheResume)
{
    // The clock restarts when the first object arrives, not for later ones...
    TGarbageCollector gc;
    m_Clock.Advance(5.0);
    // The 5 s before this Add are dropped and the 2 s after it count, hence 2.00.
    gc.Add(Make(1, 0.0, 1));
    m_Clock.Advance(2.0);
    gc.Add(Make(2, 0.0, 1));
    LogCapture log;
    gc.Collect();
    EXPECT_TRUE(log.Saw("TGarbageCollector elapse time 2.00"));

    // ...and again on a resume.
    gc.Add(Make(3, 0.0, 1));
    gc.Pause(TRUE);
    m_Clock.Advance(30.0);
    // The 30 s spent paused are dropped, and the 0.5 s after this call count.
    gc.Pause(FALSE);
    m_Clock.Advance(0.5);
    log.Clear();
    gc.Collect();
    EXPECT_TRUE(log.Saw("TGarbageCollector elapse time 0.50"));
}
