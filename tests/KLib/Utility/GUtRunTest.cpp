/*
 * Tests a message loop with eight timer slots against a fake clock. A slot calls back with the
 * number of periods that have fallen due since its last call, limited to its maximum, and drops
 * the rest. Run empties the message queue, steps the slots and waits until the next one is due,
 * until a quit message ends it. Callbacks and the message dispatcher write to the same global
 * list, so the tests can check the order between them; a test that sets a dispatcher has to remove
 * it again.
 */
#include "KLib/Utility/GUtRun.h"

#include "Platform/PfMessageQueue.h"
#include "Platform/PfWindow.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// What the callbacks and the dispatcher saw, in order: "slot:steps" or "msg:number".
std::vector<std::string> s_Events;

// A callback receives only the step count, so the slot number is built into the function.
template <int I> void Record(int iSteps)
{
    s_Events.push_back(std::to_string(I) + ":" + std::to_string(iSteps));
}

// The quit is only queued here, so the loop takes it on a later pass rather than stopping inside
// the callback.
void PostQuitOnCall(int iSteps)
{
    Record<0>(iSteps);
    Pf::GetThreadMessageQueue().PostQuit(0);
}

void RecordMessage(const Pf::Message& msg, void*)
{
    s_Events.push_back("msg:" + std::to_string(msg.uMessage));
}

const double kRate = 3000000000.0;

// A fake clock whose fast counter is measured and runs in step with the performance counter, so a slot's
// now is its performance-counter time.
class RunTest : public testing::Test
{
protected:
    RunTest()
    {
        MeasureFastCounter(m_Clock, kRate, kRate);
        s_Events.clear();
    }
    ~RunTest() override { s_Events.clear(); }

    // Clears the list first, so the result holds just what this one Step produced.
    std::vector<std::string> StepAfter(_GUtRunTimer& slot, double dSeconds)
    {
        s_Events.clear();
        m_Clock.Advance(dSeconds);
        slot.Step();
        return s_Events;
    }

    FakeClock m_Clock;
};

typedef std::vector<std::string> Events;
} // namespace

TEST_F(RunTest, NewSlotIsIdle)
{
    GUtRun run;
    for (int i = 0; i < GUtRun::TIMER_COUNT; ++i)
    {
        const _GUtRunTimer* pSlot = run.GetTimer(i);
        EXPECT_EQ(3, pSlot->GetMaxSteps());
        EXPECT_EQ(30, pSlot->GetRebaseSteps());
        EXPECT_EQ(0.0f, pSlot->GetRate());
        EXPECT_EQ(0.0f, pSlot->GetDueTime());
        EXPECT_FALSE(pSlot->IsActive());
        EXPECT_FALSE(pSlot->IsAlwaysActive());
        EXPECT_EQ(nullptr, pSlot->GetCallback());
        EXPECT_EQ(-1.0f, pSlot->GetClock().GetInterval());
        EXPECT_EQ(-1.0f, pSlot->GetFastClock().GetInterval());
    }
    EXPECT_EQ(nullptr, run.GetTimer(8));
}

// 30 per second gives a period of 1/30 s, and the first due time is one period on. Indices 8 and
// -1 lie outside the array and leave the slots as they were.
TEST_F(RunTest, SetTimerConfiguresOneSlotAndIgnoresBadIndices)
{
    GUtRun run;
    run.SetTimer(2, 30.0f, &Record<2>, 4);
    const _GUtRunTimer* pSlot = run.GetTimer(2);
    EXPECT_FLOAT_EQ(30.0f, pSlot->GetRate());
    EXPECT_FLOAT_EQ(1.0f / 30.0f, pSlot->GetPeriod());
    EXPECT_FLOAT_EQ(1.0f / 30.0f, pSlot->GetDueTime());
    EXPECT_EQ(4, pSlot->GetMaxSteps());
    EXPECT_EQ(120, pSlot->GetRebaseSteps());
    EXPECT_TRUE(pSlot->IsActive());
    run.SetTimer(8, 30.0f, &Record<0>, 3);
    run.SetTimer(-1, 30.0f, &Record<0>, 3);
    for (int i = 0; i < GUtRun::TIMER_COUNT; ++i)
        EXPECT_EQ(i == 2, run.GetTimer(i)->IsActive() != 0) << i;
}

// The period is about 0.0333 s: 0.03 is too early, 0.034 is one period. A second step at the same
// moment gives nothing because the due time has moved on.
TEST_F(RunTest, SlotIsNotDueBeforeItsFirstPeriod)
{
    GUtRun run;
    run.SetTimer(0, 30.0f, &Record<0>, 3);
    EXPECT_EQ(Events{}, StepAfter(*run.GetTimer(0), 0.03));
    EXPECT_EQ(Events{"0:1"}, StepAfter(*run.GetTimer(0), 0.004));
    EXPECT_EQ(Events{}, StepAfter(*run.GetTimer(0), 0.0));
}

// 5 s hold 150 periods, of which three are reported. The slot's clock then starts again at 0 with
// the due time at most one period away, so the following call reports a single step.
TEST_F(RunTest, LongStartUpGivesTheMaximumAndRebases)
{
    GUtRun run;
    run.SetTimer(0, 30.0f, &Record<0>, 3);
    _GUtRunTimer& slot = *run.GetTimer(0);
    EXPECT_EQ(Events{"0:3"}, StepAfter(slot, 5.0));
    EXPECT_FLOAT_EQ(0.0f, slot.GetClock().GetElapsedTime());
    EXPECT_GT(slot.GetDueTime(), 0.0f);
    EXPECT_LE(slot.GetDueTime(), slot.GetPeriod() + 1e-5f);
    EXPECT_EQ(Events{"0:1"}, StepAfter(slot, slot.GetPeriod() * 1.01));
}

// Counted in periods, the stall runs from 1.01 to 16.01: fifteen fall due, one call reports three,
// and the due time goes to 17. The next step at 17.02 gives one, and the one at 19.02 gives two.
TEST_F(RunTest, HalfSecondStallGivesOneCallOfTheMaximumAndDropsTheRest)
{
    GUtRun run;
    run.SetTimer(1, 30.0f, &Record<1>, 3);
    _GUtRunTimer& slot = *run.GetTimer(1);
    double dPeriod = 1.0 / 30.0;
    EXPECT_EQ(Events{"1:1"}, StepAfter(slot, dPeriod * 1.01));
    EXPECT_EQ(Events{"1:3"}, StepAfter(slot, 0.5));
    EXPECT_EQ(Events{}, StepAfter(slot, 0.0));
    EXPECT_EQ(Events{"1:1"}, StepAfter(slot, dPeriod * 1.01)) << "dropped periods are not made up";
    EXPECT_EQ(Events{"1:2"}, StepAfter(slot, dPeriod * 2.0));
}

TEST_F(RunTest, SlotRebasesPastTwoSecondsAndKeepsItsRhythm)
{
    GUtRun run;
    // 32 per second: the period and every clock reading are exact in float.
    run.SetTimer(3, 32.0f, &Record<3>, 3);
    _GUtRunTimer& slot = *run.GetTimer(3);
    int iCalls = 0;
    int iRebases = 0;
    float fLastClock = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        Events events = StepAfter(slot, 0.03125);
        ASSERT_EQ(Events{"3:1"}, events) << "pass " << i;
        ++iCalls;
        float fClock = slot.GetClock().GetElapsedTime();
        // The clock going back marks a rebase. 64 passes reach exactly 2.0, which is not yet past
        // the limit, so pass 65 rebases, then 130 and 195: three in 200.
        if (fClock < fLastClock)
        {
            ++iRebases;
            EXPECT_FLOAT_EQ(0.03125f, slot.GetDueTime());
            EXPECT_GT(fLastClock + 0.03125f, 2.0f);
        }
        EXPECT_LE(fClock, 2.0f + 0.03125f);
        fLastClock = fClock;
    }
    EXPECT_EQ(200, iCalls);
    EXPECT_EQ(3, iRebases);
}

TEST_F(RunTest, DisablingAllSparesAlwaysActiveSlots)
{
    GUtRun run;
    run.SetTimer(0, 30.0f, &Record<0>, 3);
    run.SetTimer(1, 30.0f, &Record<1>, 3);
    run.SetTimer(2, 60.0f, &Record<2>, 3);
    run.SetTimerAlwaysActive(TRUE, 0);
    // -1 addresses all slots, but slot 0 is marked always active and stays on. In 0.12 s it passes
    // 3.6 periods and so reports 3.
    run.EnableTimer(FALSE, -1);
    EXPECT_TRUE(run.GetTimer(0)->IsActive());
    EXPECT_FALSE(run.GetTimer(1)->IsActive());
    s_Events.clear();
    m_Clock.Advance(0.12);
    for (int i = 0; i < GUtRun::TIMER_COUNT; ++i)
        run.GetTimer(i)->Step();
    EXPECT_EQ(Events{"0:3"}, s_Events);

    run.EnableTimer(TRUE, -1);
    // This includes slots that were never set; they have no callback and add no events below.
    for (int i = 0; i < GUtRun::TIMER_COUNT; ++i)
        EXPECT_TRUE(run.GetTimer(i)->IsActive()) << i;
    s_Events.clear();
    m_Clock.Advance(0.12);
    for (int i = 0; i < GUtRun::TIMER_COUNT; ++i)
        run.GetTimer(i)->Step();
    // Stopped slots kept their due time: their first step counts the pause.
    EXPECT_EQ((Events{"0:3", "1:3", "2:3"}), s_Events);

    run.SetTimerAlwaysActive(FALSE, 0);
    run.EnableTimer(FALSE, 0);
    EXPECT_FALSE(run.GetTimer(0)->IsActive());
    // Setting the mark also switches a slot on, even slot 0, which was just disabled.
    run.SetTimerAlwaysActive(TRUE, -1);
    for (int i = 0; i < GUtRun::TIMER_COUNT; ++i)
        EXPECT_TRUE(run.GetTimer(i)->IsAlwaysActive() && run.GetTimer(i)->IsActive()) << i;
}

// -1 is accepted as all slots, so -2 is the first negative index to fail.
TEST(GUtRunDeathTest, EnablingASlotOutsideTheArrayEndsTheProgram)
{
    GUtRun run;
    EXPECT_DEATH(run.EnableTimer(TRUE, 8), "exp: \"iIdx >=0 && iIdx < 8\" in GUtRun at line 228");
    EXPECT_DEATH(run.SetTimerAlwaysActive(TRUE, 8), "exp: \"iIdx >=0 && iIdx < 8\" in GUtRun at line 247");
    EXPECT_DEATH(run.EnableTimer(TRUE, -2), "line 228");
}

TEST_F(RunTest, AfterFastClockRestartSlotsWaitForTheirDueTime)
{
    GUtRun run;
    run.SetTimer(0, 30.0f, &Record<0>, 3);
    _GUtRunTimer& slot = *run.GetTimer(0);
    EXPECT_EQ(Events{"0:3"}, StepAfter(slot, 1.01));
    float fDue = slot.GetDueTime();
    // Restarts the fast clocks but not the due times, so the slot's time begins near 0 again. Two
    // waits of 0.5 s stay below fDue; the last step brings the total to fDue + 0.005 s and gives
    // one call.
    run.ResetFastTimers();
    EXPECT_NEAR(0.0f, slot.GetFastClock().GetElapsedTime(), 1e-6f);
    EXPECT_FLOAT_EQ(fDue, slot.GetDueTime());
    EXPECT_EQ(Events{}, StepAfter(slot, 0.5));
    EXPECT_EQ(Events{}, StepAfter(slot, 0.5));
    EXPECT_EQ(Events{"0:1"}, StepAfter(slot, fDue - 1.0 + 0.005));
}

TEST(GUtRunTest, BeforeMeasurementOnlyThePerformanceCounterCounts)
{
    // Needs a process in which nothing has measured the fast counter.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The 0.12 s must come from the performance counter alone, giving 3 steps at 30 per second.
    // The exit code carries the answer to the parent.
    EXPECT_EXIT(
        {
            FakeClock clock;
            clock.SetFastRates(0.0, 0.0); // a fast counter that stands still
            GUtRun run;
            run.SetTimer(0, 30.0f, &Record<0>, 3);
            clock.Advance(0.12);
            run.GetTimer(0)->Step();
            bool bOk = !GUtFastTimer::IsDetected() && s_Events == Events{"0:3"};
            std::_Exit(bOk ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(RunTest, RunEmptiesTheQueueThenStepsEverySlotUntilQuit)
{
    Pf::MessageQueue& queue = Pf::GetThreadMessageQueue();
    queue.SetDispatcher(&RecordMessage, nullptr);
    GUtRun run;
    run.SetTimer(0, 30.0f, &Record<0>, 3);
    run.SetTimer(5, 30.0f, &Record<5>, 2);
    queue.Post(nullptr, Pf::WM_USER);
    // The quit does not cut the pass short: the message posted after it is still dispatched, and
    // the slots are stepped once before Run returns. Slot 5 allows only two of its three due
    // periods.
    queue.PostQuit(0);
    queue.Post(nullptr, Pf::WM_USER + 1);
    m_Clock.Advance(0.12);
    run.Run();
    queue.SetDispatcher(nullptr, nullptr);
    EXPECT_EQ((Events{"msg:1024", "msg:18", "msg:1025", "0:3", "5:2"}), s_Events);
    EXPECT_EQ(0u, queue.GetCount());
}

TEST_F(RunTest, RunKeepsPassingUntilTheQuitMessageComes)
{
    Pf::MessageQueue& queue = Pf::GetThreadMessageQueue();
    queue.SetDispatcher(&RecordMessage, nullptr);
    GUtRun run;
    run.SetTimer(0, 30.0f, &PostQuitOnCall, 3);
    // Every clock reading moves time on, so the slot becomes due after some passes.
    m_Clock.SetStepPerRead(0.001);
    run.Run();
    m_Clock.SetStepPerRead(0.0);
    queue.SetDispatcher(nullptr, nullptr);
    EXPECT_EQ((Events{"0:1", "msg:18"}), s_Events);
}

// Waits by moving the test's clock on by the time asked for, as a real wait that nothing ends early would.
class WaitingWindowSystem : public Pf::RecordingWindowSystem
{
  public:
    explicit WaitingWindowSystem(FakeClock& clock) : m_Clock(clock) {}
    void WaitEvents(float fSeconds) override
    {
        aWaits.push_back(fSeconds);
        m_Clock.Advance(fSeconds);
        if ((int)aWaits.size() == iQuitOnWait)
            Pf::GetThreadMessageQueue().PostQuit(0);
    }
    std::vector<float> aWaits;
    // A quit comes in during this wait (1 the first); 0 never.
    int iQuitOnWait = 0;

  private:
    // Held by reference, so the window system has to go before the fixture's clock does; the tests
    // remove it with SetWindowSystem(nullptr).
    FakeClock& m_Clock;
};

TEST_F(RunTest, AnIdleRunWaitsUntilTheNextSlotIsDueAndNotWhileMessagesWait)
{
    auto p = std::make_unique<WaitingWindowSystem>(m_Clock);
    WaitingWindowSystem* pWindows = p.get();
    Pf::SetWindowSystem(std::move(p));
    Pf::MessageQueue& queue = Pf::GetThreadMessageQueue();
    queue.SetDispatcher(&RecordMessage, nullptr);
    GUtRun run;
    run.SetTimer(0, 30.0f, &PostQuitOnCall, 3);
    run.SetTimer(3, 20.0f, &Record<3>, 3);
    m_Clock.Advance(0.01);
    // A pass of the loop takes time, as a real one does.
    m_Clock.SetStepPerRead(0.000001);
    run.Run();
    m_Clock.SetStepPerRead(0.0);
    queue.SetDispatcher(nullptr, nullptr);
    // Copied before the next line takes the window system away, since pWindows does not own it.
    const std::vector<float> waits = pWindows->aWaits;
    Pf::SetWindowSystem(nullptr);
    // The sooner slot decides the wait; it then runs on time with one step and posts the quit, which is
    // taken without a wait in between.
    ASSERT_EQ(1u, waits.size());
    // Slot 0 is due at 0.0333 s, slot 3 at 0.05 s. With 0.01 s already gone the wait is about
    // 0.0233 s; the tolerance leaves room for the microsecond added by each clock reading.
    EXPECT_NEAR(1.0f / 30 - 0.01f, waits[0], 1e-4f);
    EXPECT_EQ((Events{"0:1", "msg:18"}), s_Events);
}

TEST_F(RunTest, WithNoSlotRunningTheLoopWaitsATenthOfASecondAtATime)
{
    auto p = std::make_unique<WaitingWindowSystem>(m_Clock);
    WaitingWindowSystem* pWindows = p.get();
    pWindows->iQuitOnWait = 2;
    Pf::SetWindowSystem(std::move(p));
    GUtRun run;
    run.SetTimer(0, 30.0f, &PostQuitOnCall, 3);
    // Slot 0 is set but switched off, so it gives no due time to wait for. The quit comes in
    // during the second wait, hence two waits and no callback.
    run.EnableTimer(FALSE, 0);
    run.Run();
    const std::vector<float> waits = pWindows->aWaits;
    Pf::SetWindowSystem(nullptr);
    EXPECT_EQ((std::vector<float>{0.1f, 0.1f}), waits);
    EXPECT_TRUE(s_Events.empty());
}

TEST_F(RunTest, RunPumpsTheWindowsEventsIntoTheQueueFirst)
{
    auto p = std::make_unique<Pf::RecordingWindowSystem>();
    Pf::RecordingWindowSystem* pWindows = p.get();
    Pf::SetWindowSystem(std::move(p));
    pWindows->CreateMainWindow("t", 10, 10, nullptr);
    // The key message waits in the window system, while the quit goes straight to the queue. Run
    // brings the key in behind the quit before it has emptied the queue, so 18 comes before 256
    // and both are dispatched.
    pWindows->QueueMessage(Pf::WM_KEYDOWN, 0x41, 1);
    Pf::MessageQueue& queue = Pf::GetThreadMessageQueue();
    queue.SetDispatcher(&RecordMessage, nullptr);
    queue.PostQuit(0);
    GUtRun run;
    run.Run();
    queue.SetDispatcher(nullptr, nullptr);
    Pf::SetWindowSystem(nullptr);
    EXPECT_EQ((Events{"msg:18", "msg:256"}), s_Events);
}
