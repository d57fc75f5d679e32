/*
 * Checks that file reads are queued first and carried out only when polled. An accepted request
 * waits in the service until PollAsyncReads runs its completion with an error and a byte count,
 * and the poll returns how many it completed. The buffers and the Done records are held by
 * address, so they must live until that poll. The service is shared by the whole process, so a
 * test that installs its own has to take it out again.
 */
#include "Platform/PfAsyncRead.h"

#include "Platform/PfFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Done
{
    // Starts at -1 so that a completion that never ran cannot pass for success, which is 0.
    int iError = -1;
    uint32_t uBytes = 0;
    int iCalls = 0;
};

Pf::AsyncReadCompletion Note(Done& done)
{
    return [&done](int iError, uint32_t uBytes)
    {
        done.iError = iError;
        done.uBytes = uBytes;
        ++done.iCalls;
    };
}
} // namespace

TEST(PfAsyncReadTest, ReadsRunOnlyInsideThePollInQueueOrder)
{
    TempFolder temp;
    const int iFd = Pf::OpenDescriptor(temp.Write("data.bin", "0123456789"), Pf::kO_RDONLY, 0);
    ASSERT_GE(iFd, 0);
    char a[4] = {}, b[16] = {};
    Done first, second;
    std::vector<int> order;
    ASSERT_TRUE(Pf::QueueAsyncRead(iFd, 2, a, 4, [&](int e, uint32_t n) { Note(first)(e, n), order.push_back(1); }));
    // Asks for 16 bytes from offset 6 of a ten-byte file, so only 4 can arrive.
    ASSERT_TRUE(Pf::QueueAsyncRead(iFd, 6, b, 16, [&](int e, uint32_t n) { Note(second)(e, n), order.push_back(2); }));
    EXPECT_EQ(2, Pf::GetAsyncReadService().Pending());
    EXPECT_EQ(0, first.iCalls);
    EXPECT_EQ(2, Pf::PollAsyncReads());
    EXPECT_EQ((std::vector<int>{1, 2}), order);
    EXPECT_EQ(0, first.iError);
    EXPECT_EQ(4u, first.uBytes);
    EXPECT_EQ("2345", std::string(a, 4));
    EXPECT_EQ(4u, second.uBytes); // the end of the file gives fewer bytes
    EXPECT_EQ("6789", std::string(b, 4));
    // The queue is empty now, so no completion runs twice.
    EXPECT_EQ(0, Pf::PollAsyncReads());
    Pf::CloseDescriptor(iFd);
}

TEST(PfAsyncReadTest, AFailedReadStillCompletesAndBadRequestsAreRefused)
{
    TempFolder temp;
    const int iFd = Pf::OpenDescriptor(temp.Write("data.bin", "abc"), Pf::kO_RDONLY, 0);
    ASSERT_GE(iFd, 0);
    char buf[4];
    Done done;
    ASSERT_TRUE(Pf::QueueAsyncRead(iFd, 0, buf, 4, Note(done)));
    Pf::CloseDescriptor(iFd); // the descriptor goes before the read is done
    EXPECT_EQ(1, Pf::PollAsyncReads());
    EXPECT_EQ(1, done.iCalls);
    // The failure reaches the completion as a nonzero error, and the poll still counts the
    // request.
    EXPECT_NE(0, done.iError);
    EXPECT_EQ(0u, done.uBytes);

    Done never;
    // A negative descriptor, a negative offset and a null buffer are turned down when queued, and
    // a refused request never gets its completion called.
    EXPECT_FALSE(Pf::QueueAsyncRead(-1, 0, buf, 4, Note(never)));
    EXPECT_FALSE(Pf::QueueAsyncRead(3, -5, buf, 4, Note(never)));
    EXPECT_FALSE(Pf::QueueAsyncRead(3, 0, nullptr, 4, Note(never)));
    EXPECT_EQ(0, Pf::PollAsyncReads());
    EXPECT_EQ(0, never.iCalls);
}

TEST(PfAsyncReadTest, AnInstalledServiceTakesTheReads)
{
    struct Refusing : Pf::AsyncReadService
    {
        // The comma counts the request before returning false, which QueueAsyncRead must hand back
        // to its caller.
        bool Queue(int, int64_t, void*, uint32_t, Pf::AsyncReadCompletion) override { return ++iAsked, false; }
        int Poll() override { return 0; }
        int Pending() const override { return 0; }
        int iAsked = 0;
    } refusing;
    Pf::SetAsyncReadService(&refusing);
    char c;
    Done done;
    EXPECT_FALSE(Pf::QueueAsyncRead(0, 0, &c, 1, Note(done)));
    EXPECT_EQ(1, refusing.iAsked);
    // The installed service is a local object, so it must be removed before this scope ends.
    Pf::SetAsyncReadService(nullptr);
    EXPECT_EQ(0, Pf::GetAsyncReadService().Pending());
}
