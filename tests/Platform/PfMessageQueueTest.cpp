/*
 * Exercises the message queue from one thread and from two: posting, peeking, blocking and timed
 * waits, the wake-up callback and the dispatcher. Messages leave in the order they were posted,
 * and the quit message travels through the same queue but makes Get return false. The threaded
 * tests hold whether the post comes before or after the wait begins.
 */
#include "Platform/PfMessageQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Dispatcher callback; pUser has to be the vector of message numbers that was given to
// SetDispatcher.
void Collect(const Pf::Message& msg, void* pUser)
{
    static_cast<std::vector<uint32_t>*>(pUser)->push_back(msg.uMessage);
}
} // namespace

TEST(PfMessageQueueTest, MessagesComeOutInPostOrder)
{
    Pf::MessageQueue queue;
    // Only its address matters, as a window handle to compare.
    int iWindow = 0;
    queue.Post(&iWindow, 0x0100, 65, -3);
    queue.Post(nullptr, Pf::WM_USER);
    Pf::Message msg;
    ASSERT_TRUE(queue.Peek(msg, false));
    EXPECT_EQ(0x0100u, msg.uMessage);
    EXPECT_EQ(2u, queue.GetCount()) << "peeking without removal keeps the message";
    ASSERT_TRUE(queue.Peek(msg, true));
    EXPECT_EQ(&iWindow, msg.hWnd);
    EXPECT_EQ(65u, msg.wParam);
    EXPECT_EQ(-3, msg.lParam);
    ASSERT_TRUE(queue.Peek(msg, true));
    EXPECT_EQ(static_cast<uint32_t>(Pf::WM_USER), msg.uMessage);
    EXPECT_FALSE(queue.Peek(msg, true));
}

TEST(PfMessageQueueTest, GetReportsTheQuitMessage)
{
    Pf::MessageQueue queue;
    queue.Post(nullptr, Pf::WM_USER);
    queue.PostQuit(7);
    Pf::Message msg;
    EXPECT_TRUE(queue.Get(msg));
    // False means quit, not an empty queue: the message is still filled in, with the value from
    // PostQuit in wParam.
    EXPECT_FALSE(queue.Get(msg));
    EXPECT_EQ(0x0012u, msg.uMessage);
    EXPECT_EQ(7u, msg.wParam);
}

TEST(PfMessageQueueTest, GetWaitsForAMessageFromAnotherThread)
{
    Pf::MessageQueue queue;
    std::thread poster([&] { queue.Post(nullptr, Pf::WM_USER + 5); });
    Pf::Message msg;
    EXPECT_TRUE(queue.Get(msg));
    EXPECT_EQ(static_cast<uint32_t>(Pf::WM_USER + 5), msg.uMessage);
    poster.join();
}

TEST(PfMessageQueueTest, WaitForEndsWhenAnotherThreadPostsAndLeavesTheMessage)
{
    Pf::MessageQueue queue;
    std::thread poster([&] { queue.Post(nullptr, Pf::WM_USER + 6); });
    // Far longer than the post takes: a wait that missed it would fail the time check below.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(queue.WaitFor(60.0f));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    poster.join();
    // WaitFor only reports that a message is there; taking it out is left to Peek or Get.
    EXPECT_EQ(1u, queue.GetCount());
}

TEST(PfMessageQueueTest, WaitForWithNothingPostedEndsAfterItsTime)
{
    Pf::MessageQueue queue;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue.WaitFor(0.02f));
    // 19 and not 20, because 0.02f is slightly less than 20 milliseconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19));
    // Zero and negative times must return at once and not wait forever.
    EXPECT_FALSE(queue.WaitFor(0.0f));
    EXPECT_FALSE(queue.WaitFor(-1.0f));
}

TEST(PfMessageQueueTest, EveryPostCallsTheWakeUpAfterTheMessageIsIn)
{
    Pf::MessageQueue queue;
    std::vector<size_t> counts;
    struct Seen
    {
        Pf::MessageQueue* pQueue;
        std::vector<size_t>* pCounts;
    } seen{&queue, &counts};
    queue.SetWakeUp([](void* p)
                    {
                        Seen* s = static_cast<Seen*>(p);
                        // This calls back into the queue, so a wake-up made under a plain lock
                        // that GetCount also takes would hang.
                        s->pCounts->push_back(s->pQueue->GetCount());
                    },
                    &seen);
    queue.Post(nullptr, Pf::WM_USER);
    queue.PostQuit(0);
    queue.SetWakeUp(nullptr, nullptr);
    queue.Post(nullptr, Pf::WM_USER);
    // The first call already sees one message and PostQuit makes it two; the third post adds
    // nothing because the wake-up was removed.
    EXPECT_EQ((std::vector<size_t>{1, 2}), counts);
}

TEST(PfMessageQueueTest, DispatchHandsMessagesToTheDispatcher)
{
    Pf::MessageQueue queue;
    std::vector<uint32_t> seen;
    Pf::Message msg;
    msg.uMessage = 0x0201;
    // With no dispatcher set the message is dropped, so only the second Dispatch shows up in the
    // list.
    queue.Dispatch(msg);
    queue.SetDispatcher(&Collect, &seen);
    queue.Dispatch(msg);
    EXPECT_EQ(std::vector<uint32_t>{0x0201}, seen);
}

TEST(PfMessageQueueTest, EachThreadHasItsOwnQueue)
{
    Pf::MessageQueue* pOther = nullptr;
    // The pointer is only compared, as the queue may end with its thread.
    std::thread([&] { pOther = &Pf::GetThreadMessageQueue(); }).join();
    EXPECT_NE(pOther, &Pf::GetThreadMessageQueue());
    EXPECT_EQ(&Pf::GetThreadMessageQueue(), &Pf::GetThreadMessageQueue());
}
