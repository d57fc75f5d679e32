/*
 * Runs real threads through Pf::Thread: start, wait, restart, priority and cancel, and checks the
 * ids Pf gives them. Wait must return before a test reads the results or lets its Seen object go,
 * as the thread writes into it.
 */
#include "Platform/PfThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace
{
// Written by the started thread and read by the test, hence the atomics.
struct Seen
{
    std::atomic<uint32_t> uId{0};
    std::atomic<int> iRuns{0};
};

void RecordId(void* p)
{
    Seen* pSeen = static_cast<Seen*>(p);
    pSeen->uId = Pf::GetCurrentThreadId();
    ++pSeen->iRuns;
}

// Has no way out of its own, so only Cancel can end it.
void SleepForever(void*)
{
    for (;;)
        Pf::SleepMilliseconds(1000);
}
} // namespace

TEST(PfThreadTest, ThreadRunsItsEntryUnderItsOwnId)
{
    Seen seen;
    Pf::Thread thread;
    ASSERT_TRUE(thread.Start(&RecordId, &seen));
    // Taken before Wait, after which the thread no longer counts as started.
    uint32_t uId = thread.GetId();
    thread.Wait();
    EXPECT_EQ(1, seen.iRuns);
    EXPECT_EQ(uId, seen.uId);
    EXPECT_NE(Pf::GetCurrentThreadId(), uId);
    EXPECT_NE(0u, uId);
    EXPECT_FALSE(thread.IsStarted());
}

TEST(PfThreadTest, StartingAgainWaitsForTheEarlierThread)
{
    Seen seen;
    Pf::Thread thread;
    ASSERT_TRUE(thread.Start(&RecordId, &seen));
    // Waits for the first run to end, so neither is lost and the count is 2.
    ASSERT_TRUE(thread.Start(&RecordId, &seen));
    thread.Wait();
    EXPECT_EQ(2, seen.iRuns);
}

TEST(PfThreadTest, CancelEndsASleepingThread)
{
    Pf::Thread thread;
    ASSERT_TRUE(thread.Start(&SleepForever, nullptr));
    // Lowering a priority needs no rights.
    EXPECT_TRUE(thread.SetPriority(Pf::THREAD_PRIORITY_LOWEST));
    EXPECT_TRUE(thread.SetPriority(Pf::THREAD_PRIORITY_IDLE));
    thread.Cancel();
    EXPECT_FALSE(thread.IsStarted());
}

TEST(PfThreadTest, ForkedChildHasItsOwnThreadId)
{
    // The id is kept per thread; a forked child's only thread is the process itself.
    const uint32_t uParent = Pf::GetCurrentThreadId();
    // Asked for twice in the parent, so an id kept by the thread is already in place when the
    // child is forked and would be inherited.
    EXPECT_EQ(Pf::GetCurrentThreadId(), uParent);
    // The child exits with 0 only if its id differs from the parent's and equals its process id.
    EXPECT_EXIT(
        {
            const uint32_t uChild = Pf::GetCurrentThreadId();
            std::_Exit(uChild != uParent && uChild == static_cast<uint32_t>(::getpid()) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
