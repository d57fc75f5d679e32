/*
 * Runs small runnables on real threads to check the mutex and the life of a thread object: start,
 * wait, restart and kill. The runnables report back through atomics or through a counter guarded
 * by the mutex, and the tests wait for the thread before they read a final result. A runnable is
 * held by pointer or reference, so it has to outlive the thread that uses it. Killing is checked
 * both on a thread that can be cancelled and on one that cannot.
 */
#include "KLib/Utility/GUtThread.h"

#include "support/FakeClock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
// RecordValue gets just an int, so its result comes back through this global. The test sets it to
// 0 first because it adds up across calls.
std::atomic<int> s_iSeen{0};

int RecordValue(int iUser)
{
    s_iSeen += iUser;
    return 0;
}

class CountingRunnable final : public GUtRunnable
{
public:
    void Run() override { ++m_iRuns; }
    std::atomic<int> m_iRuns{0};
};

// Sleeps until it is killed.
class SleepingRunnable final : public GUtRunnable
{
public:
    void Run() override
    {
        m_bEntered = true;
        // The loop has no exit of its own, so Run ends only when the thread is killed.
        for (;;)
            Pf::SleepMilliseconds(1000);
    }
    std::atomic<bool> m_bEntered{false};
};

// Spins, never reaching a cancellation point, until it is released.
class SpinningRunnable final : public GUtRunnable
{
public:
    // The flags form a handshake: the test waits for m_bEntered, sets m_bRelease, then waits for
    // m_bDone.
    void Run() override
    {
        m_bEntered = true;
        while (!m_bRelease.load())
        {
        }
        m_bDone = true;
    }
    std::atomic<bool> m_bEntered{false};
    std::atomic<bool> m_bRelease{false};
    std::atomic<bool> m_bDone{false};
};

// The counter is a plain int, and adding to it is a read followed by a write. Without the lock two
// threads could read the same value and lose a count.
class LockingRunnable final : public GUtRunnable
{
public:
    explicit LockingRunnable(GUtMutexBase& mutex, int& iCounter) : m_Mutex(mutex), m_iCounter(iCounter) {}
    void Run() override
    {
        for (int i = 0; i < 20000; ++i)
        {
            m_Mutex.Lock();
            ++m_iCounter;
            m_Mutex.Unlock();
        }
    }

private:
    GUtMutexBase& m_Mutex;
    int& m_iCounter;
};
} // namespace

// Two locks need two unlocks, and the section is held until the second. The question is about the
// calling thread, so the other thread gets FALSE while the mutex is still locked.
TEST(GUtMutexTest, HolderMayLockAgainAndStaysKnownUntilLastUnlock)
{
    std::unique_ptr<GUtMutexBase> pMutex(GUtCreateMutex());
    EXPECT_FALSE(pMutex->IsLockedByCurrentThread());
    pMutex->Lock();
    pMutex->Lock();
    EXPECT_TRUE(pMutex->IsLockedByCurrentThread());
    pMutex->Unlock();
    EXPECT_TRUE(pMutex->IsLockedByCurrentThread()) << "the outer lock still holds the section";
    // Starts as TRUE so that the check passes only if the other thread has written its answer.
    BOOL bOtherSees = TRUE;
    std::thread([&] { bOtherSees = pMutex->IsLockedByCurrentThread(); }).join();
    EXPECT_FALSE(bOtherSees);
    pMutex->Unlock();
    EXPECT_FALSE(pMutex->IsLockedByCurrentThread());
}

TEST(GUtMutexTest, LockKeepsThreadsApart)
{
    std::unique_ptr<GUtMutexBase> pMutex(GUtCreateMutex());
    int iCounter = 0;
    LockingRunnable a(*pMutex, iCounter), b(*pMutex, iCounter);
    // The threads are declared after the runnables and so are destroyed before them.
    std::unique_ptr<GUtThreadBase> pA(GUtCreateThread(&a)), pB(GUtCreateThread(&b));
    pA->Start();
    pB->Start();
    // Both waits must come before the check: afterwards 2 x 20000 = 40000 is final and can be read
    // without the lock.
    pA->Wait();
    pB->Wait();
    EXPECT_EQ(40000, iCounter);
}

TEST(GUtThreadTest, RunsTheRunnableAndEnds)
{
    CountingRunnable runnable;
    std::unique_ptr<GUtThreadBase> pThread(GUtCreateThread(&runnable));
    EXPECT_FALSE(pThread->IsStarted());
    pThread->Start();
    EXPECT_TRUE(pThread->IsStarted());
    pThread->Wait();
    EXPECT_EQ(1, runnable.m_iRuns);
    EXPECT_TRUE(pThread->IsFinished());
    EXPECT_FALSE(pThread->IsRunning());
    // A finished thread object starts a new system thread.
    pThread->Start();
    pThread->Wait();
    EXPECT_EQ(2, runnable.m_iRuns);
}

TEST(GUtThreadTest, FunctionThreadGetsItsValue)
{
    s_iSeen = 0;
    std::unique_ptr<GUtThreadBase> pThread(GUtCreateFuncThread(&RecordValue, 17));
    pThread->Start();
    pThread->SetPriority(Pf::THREAD_PRIORITY_IDLE);
    pThread->Wait();
    EXPECT_EQ(17, s_iSeen);
}

// With no system thread behind the object these calls return at once, and they do not make it look
// started or finished.
TEST(GUtThreadTest, NeverStartedThreadIgnoresWaitKillAndPriority)
{
    CountingRunnable runnable;
    GUtThread_Win32 thread(&runnable);
    thread.Wait();
    thread.Kill();
    thread.SetPriority(Pf::THREAD_PRIORITY_HIGHEST);
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_FALSE(thread.IsFinished());
    EXPECT_EQ(0, runnable.m_iRuns);
}

TEST(GUtThreadTest, KillEndsASleepingThread)
{
    SleepingRunnable runnable;
    GUtThread_Win32 thread(&runnable);
    thread.Start();
    EXPECT_NE(0u, thread.GetThreadId());
    thread.Kill();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(thread.IsFinished());
}

// Kill waits for a limited time, then gives the thread up, logs that it was left running and
// reports the object as finished. The second pass skips Kill to show that the destructor does the
// same by itself.
TEST(GUtThreadTest, KillLeavesAThreadThatNeverReachesACancellationPoint)
{
    for (bool bExplicitKill : {true, false})
    {
        SCOPED_TRACE(bExplicitKill ? "Kill" : "destructor");
        // Outlives the thread that is left running with it.
        static SpinningRunnable s_aRunnables[2];
        SpinningRunnable& runnable = s_aRunnables[bExplicitKill ? 0 : 1];
        // The runnables are static and keep their flags if the test is repeated in one process, so
        // they are cleared before each start.
        runnable.m_bEntered = false;
        runnable.m_bRelease = false;
        runnable.m_bDone = false;
        {
            FakeClock clock;
            LogCapture capture;
            auto pThread = std::make_unique<GUtThread_Win32>(&runnable);
            pThread->Start();
            // Makes sure the thread is already spinning, so that the kill does not meet it before
            // it has entered Run.
            while (!runnable.m_bEntered.load())
            {
            }
            if (bExplicitKill)
            {
                pThread->Kill();
                EXPECT_FALSE(pThread->IsRunning());
                EXPECT_TRUE(pThread->IsFinished());
            }
            pThread.reset();
            EXPECT_GE(clock.GetSleptMilliseconds(), GUtThread_Win32::KILL_WAIT_MILLISECONDS - 1);
            EXPECT_TRUE(capture.Saw("left running"));
            // Still unset, which shows that the thread was abandoned and did not finish its work.
            EXPECT_FALSE(runnable.m_bDone.load());
        }
        runnable.m_bRelease = true;
        // Lets the abandoned thread make its last write before the test moves on.
        while (!runnable.m_bDone.load())
        {
        }
    }
}
