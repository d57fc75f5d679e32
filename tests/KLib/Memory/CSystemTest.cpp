/*
 * Tests the process-wide memory system: the global new and delete operators, the direct calls,
 * object allocators, usage counters, leak records, shutdown and fork. State is shared by the whole
 * process, so most tests note the counters first and compare the difference at the end, and tests
 * that change a mode or shut the system down do so in a child process. Expected sizes depend on
 * the mode: pool mode counts the whole pool block, otherwise request plus 2-byte header. Tests
 * that rely on the global operators first ask GlobalOperatorsReplaced whether those are in effect.
 */
#include "KLib/Memory/CSystem.h"

#include "KLib/Memory/CCommon.h"
#include "KLib/Memory/CMemoryRecord.h"
#include "KLib/Memory/CObjectAllocator.h"
#include "KLib/Utility/GUtString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

using namespace KLib::Memory;

namespace
{
bool PoolMode()
{
    return CSystem::GetMode() == CSystem::MODE_POOL;
}

// Keeps the compiler from leaving out a new and delete pair whose block nobody reads.
template <class T>
T* Keep(T* p)
{
    // The empty assembly claims to read and change p and to touch memory, so the optimizer must
    // assume the block is used and keep both the allocation and the release.
    __asm__ volatile("" : "+r"(p) : : "memory");
    return p;
}

// False in the off mode, and where a checker (Valgrind) puts its own operators in place of ours.
bool GlobalOperatorsReplaced()
{
    if (CSystem::GetMode() == CSystem::MODE_OFF)
        return false;
    // One probe allocation has to raise the live count by exactly one. Another thread allocating
    // at the same moment would spoil the answer, so call this while no other thread is at work.
    int iLive = CSystem::GetNumLiveBlocks();
    char* p = Keep(new char[1]);
    bool bOurs = CSystem::GetNumLiveBlocks() == iLive + 1;
    delete[] p;
    return bOurs;
}

// A block still held at exit, reachable (so that a leak checker does not count it).
char* g_pHeldAtExit = nullptr;

} // namespace

TEST(CSystemTest, IsRunningOnceAnythingWasAllocated)
{
    if (!GlobalOperatorsReplaced())
        GTEST_SKIP() << "global operators left to the runtime";
    EXPECT_EQ(CSystem::GetState(), CSystem::STATE_RUNNING);
    EXPECT_GT(CSystem::GetCreationTime(), 0);
}

TEST(CSystemTest, NewOfZeroBytesGivesAUsableBlockOfTheSmallestPool)
{
    bool bOurs = GlobalOperatorsReplaced();
    void* p = Keep(::operator new(0));
    ASSERT_NE(p, nullptr);
    if (PoolMode() && bOurs)
    {
        // The smallest pool has blocks of 4 bytes, of which 2 are the header.
        EXPECT_EQ(CSystem::GetDataSize(p), 2);
    }
    // A request of 0 bytes is taken as 1.
    if (bOurs)
        static_cast<char*>(p)[0] = 'x';
    ::operator delete(p);
}

TEST(CSystemTest, LargestPooledRequestAndTheFirstOneBeyondIt)
{
    // 4094 + 2 fills the largest pool block of 4096 exactly; 4095 + 2 = 4097 fits none and goes to
    // the system allocator.
    void* a = CSystem::Allocate(4094, nullptr, -1);
    void* b = CSystem::Allocate(4095, nullptr, -1);
    if (PoolMode())
    {
        // In the other modes the system allocator may serve this block too, so its header is
        // checked in pool mode only.
        EXPECT_NE(GetBlockHeader(a), MEMORY_BLOCK_SYS_ALLOCATOR);
    }
    EXPECT_EQ(CSystem::GetDataSize(a), 4094);
    EXPECT_EQ(GetBlockHeader(b), MEMORY_BLOCK_SYS_ALLOCATOR);
    EXPECT_EQ(CSystem::GetDataSize(b), 4095);
    CSystem::Deallocate(a);
    CSystem::Deallocate(b);
}

TEST(CSystemTest, UsageCounterSeesEveryBlockOfNewAndDelete)
{
    if (!GlobalOperatorsReplaced())
        GTEST_SKIP() << "global operators left to the runtime";
    // All readings are stored before the first assertion, so nothing gtest allocates while
    // reporting can shift them.
    int64_t iBefore = CSystem::GetCurrentBytes();
    int iLive = CSystem::GetNumLiveBlocks();
    char* p = Keep(new char[100]);
    char* q = Keep(new char[10000]);
    int64_t iHeld = CSystem::GetCurrentBytes();
    int iHeldBlocks = CSystem::GetNumLiveBlocks();
    delete[] p;
    delete[] q;
    int64_t iAfter = CSystem::GetCurrentBytes();
    int iAfterBlocks = CSystem::GetNumLiveBlocks();
    // 100 + 2 = 102 is served from the 112 pool in pool mode and counted as 102 otherwise; 10000 +
    // 2 is beyond the pools in either case.
    EXPECT_EQ(iHeld - iBefore, (PoolMode() ? 112 : 102) + 10002);
    EXPECT_EQ(iHeldBlocks, iLive + 2);
    EXPECT_EQ(iAfter, iBefore);
    EXPECT_EQ(iAfterBlocks, iLive);
}

TEST(CSystemTest, BlocksOfSixteenBytesAndMoreAreSixteenAligned)
{
    std::vector<void*> v;
    // 14 is the smallest request whose block reaches 16 bytes with the header. The steps of 11 run
    // on past 4094, so pools and system allocator are both covered.
    for (size_t n = 14; n < 6000; n += 11)
    {
        void* p = ::operator new(n);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << n;
        v.push_back(p);
    }
    for (void* p : v)
        ::operator delete(p);
}

TEST(CSystemTest, EveryFormOfTheGlobalOperatorsPairs)
{
    int64_t iBefore = CSystem::GetCurrentBytes();
    struct Item
    {
        int64_t a;
        int64_t b;
    };
    Item* p1 = Keep(new Item{1, 2});
    delete p1;
    Item* p2 = Keep(new Item[5]);
    delete[] p2;
    Item* p3 = new (std::nothrow) Item{3, 4};
    ASSERT_NE(p3, nullptr);
    ::operator delete(p3, sizeof(Item));
    void* p4 = ::operator new[](40, std::nothrow);
    ::operator delete[](p4, std::nothrow);
    void* p5 = ::operator new(24, std::nothrow);
    ::operator delete(p5, std::nothrow);
    void* p6 = ::operator new[](64);
    ::operator delete[](p6, 64);
    // The file and line forms are released by a direct call, since a delete expression would pick
    // the ordinary operator delete and leave the matching form untested.
    void* p7 = operator new(30, "file.cpp", 12);
    operator delete(p7, "file.cpp", 12);
    void* p8 = operator new[](300, "file.cpp", 13);
    operator delete[](p8, "file.cpp", 13);
    // The aligned forms stay with the runtime and pair with its own release.
    struct alignas(64) Wide
    {
        char c[64];
    };
    // An alignment of 64 exceeds what plain operator new promises, so from C++17 on the compiler
    // picks the overloads that take an alignment.
    Wide* p9 = new Wide;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p9) % 64, 0u);
    delete p9;
    // One form released through the wrong counterpart, or counted on one side only, would show up
    // as a difference here.
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
}

TEST(CSystemTest, ReleaseOfNullDoesNothing)
{
    int64_t iBefore = CSystem::GetCurrentBytes();
    ::operator delete(nullptr);
    CSystem::Deallocate(nullptr);
    // The forms that return the released size answer 0 for null.
    EXPECT_EQ(CSystem::_Deallocate(nullptr), 0);
    EXPECT_EQ(CSystem::SysDeallocate(nullptr, 0), 0);
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
}

TEST(CSystemTest, ReallocateKeepsABlockThatIsLargeEnoughAndCopiesIntoALargerOne)
{
    char* p = static_cast<char*>(CSystem::Reallocate(nullptr, 20, nullptr, -1));
    std::strcpy(p, "abcdefghij");
    // The block already holds 10 bytes, so the address must not change.
    EXPECT_EQ(CSystem::Reallocate(p, 10, nullptr, -1), p);
    // Unlike CountedRealloc below, a new size of 0 does not release the block; it is kept and
    // stays valid for the next call.
    EXPECT_EQ(CSystem::Reallocate(p, 0, nullptr, -1), p);
    // 5000 bytes exceed every pool, so the block has to move; the string shows that the old
    // contents came along.
    char* q = static_cast<char*>(CSystem::Reallocate(p, 5000, nullptr, -1));
    EXPECT_NE(q, p);
    EXPECT_STREQ(q, "abcdefghij");
    EXPECT_GE(CSystem::GetDataSize(q), 5000);
    CSystem::Deallocate(q);
}

TEST(CSystemTest, SystemBlocksSkipTheUsageCounter)
{
    int64_t iBefore = CSystem::GetCurrentBytes();
    void* p = CSystem::SysAllocate(0);
    // A request of 0 is raised to 1 here as well, and the release reports 1 + 2 = 3 bytes.
    EXPECT_EQ(CSystem::GetDataSize(p), 1);
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
    EXPECT_EQ(CSystem::SysDeallocate(p, 1), 3);
}

TEST(CSystemTest, LeakReportFileKeepsItsFirst63Characters)
{
    std::string sName(100, 'n');
    // A different first letter tells the head of the name from its tail: the last 63 characters
    // would be all n.
    sName[0] = 'a';
    // The name is kept for the whole process, so the test's long one must not stay behind for
    // later tests.
    CSystem::SetLeakReportFile(sName.c_str());
    EXPECT_EQ(std::string(CSystem::GetLeakReportFile()), sName.substr(0, 63));
    CSystem::SetLeakReportFile("");
}

TEST(CSystemTest, ReleasesWaitWhileDeferredAndHappenInOrderAfterwards)
{
    CObjectAllocator* pAllocator = CSystem::GetObjectAllocator("deferred test");
    void* p = CSystem::Allocate(50, nullptr, -1);
    void* o = CSystem::AllocateObject(pAllocator, 70, nullptr, -1);
    // Read after both allocations, so the only changes left to see are the two releases.
    int iLive = CSystem::GetNumLiveBlocks();
    CSystem::BeginDeferredFree();
    ASSERT_TRUE(CSystem::IsDeferredFree());
    CSystem::Deallocate(p);
    CSystem::DeallocateObject(pAllocator, o, 0);
    // Both releases were accepted, yet the blocks still count as live; the count drops by two only
    // once EndDeferredFree has run.
    EXPECT_EQ(CSystem::GetNumLiveBlocks(), iLive);
    CSystem::EndDeferredFree();
    EXPECT_FALSE(CSystem::IsDeferredFree());
    EXPECT_EQ(CSystem::GetNumLiveBlocks(), iLive - 2);
}

TEST(CSystemTest, ObjectAllocatorsAreFoundByNameAndCounted)
{
    CObjectAllocator* a = CSystem::GetObjectAllocator("name test");
    EXPECT_EQ(CSystem::GetObjectAllocator("name test"), a);
    EXPECT_NE(CSystem::GetObjectAllocator("other name test"), a);
    EXPECT_STREQ(a->GetName(), "name test");
    int64_t iBefore = CSystem::GetCurrentBytes();
    void* p = CSystem::AllocateObject(a, 100, "f.cpp", 3);
    void* q = CSystem::AllocateDefaultObject(10);
    if (PoolMode())
    {
        // In pool mode 100 bytes take a block of 112 and 10 bytes one of 16. Both object
        // allocators feed the same usage counter as the general one.
        EXPECT_EQ(CSystem::GetCurrentBytes() - iBefore, 112 + 16);
    }
    // The return value is the size taken off the counter: the whole block in pool mode, 100 + 2
    // otherwise.
    EXPECT_EQ(CSystem::_DeallocateObject(a, p, 0), PoolMode() ? 112 : 102);
    CSystem::DeallocateDefaultObject(q);
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
}

TEST(CSystemTest, CountedReallocCountsWhatTheLibraryHolds)
{
    size_t uBefore = CSystem::GetCountedReallocBytes();
    // The caller states the old size on each call and the counter moves by new minus old: +100,
    // then +200, then -300. A wrong old size would leave the counter off for good. No header is
    // counted.
    char* p = static_cast<char*>(CSystem::CountedRealloc(nullptr, nullptr, 0, 100));
    std::memset(p, 7, 100);
    EXPECT_EQ(CSystem::GetCountedReallocBytes(), uBefore + 100);
    p = static_cast<char*>(CSystem::CountedRealloc(nullptr, p, 100, 300));
    // Byte 99 is the last one of the old block, so the whole content was carried over.
    EXPECT_EQ(p[99], 7);
    EXPECT_EQ(CSystem::GetCountedReallocBytes(), uBefore + 300);
    // A new size of 0 is the release and answers null.
    EXPECT_EQ(CSystem::CountedRealloc(nullptr, p, 300, 0), nullptr);
    EXPECT_EQ(CSystem::GetCountedReallocBytes(), uBefore);
}

TEST(CSystemTest, UsageTextsNameTheSystemAllocatorAndTheDirectHeap)
{
    CSystem::SysDeallocate(CSystem::SysAllocate(1), 1);
    GUtString sText;
    CSystem::GetMemoryUsageText(sText, TRUE);
    std::string s = sText.c_str();
    // rfind with position 0 looks at the start of the text only, so this tests for a prefix.
    EXPECT_EQ(s.rfind("MemoryUsage(c/p/s): ", 0), 0u) << s;
    EXPECT_NE(s.find("MB, MemSystem(c/p): "), std::string::npos) << s;
    EXPECT_EQ(s.substr(s.size() - 2), "MB");
    GUtString sPool;
    CSystem::GetPoolUsageText(sPool, FALSE);
    EXPECT_NE(std::string(sPool.c_str()).find("MB/"), std::string::npos);
}

TEST(CSystemTest, AllocationCountsSinceTheMark)
{
    // TRUE returns the count and sets a new mark; FALSE reads the count since the mark and leaves
    // it in place.
    CSystem::GetSysAllocCount(TRUE);
    CSystem::GetPoolAllocCount(TRUE);
    void* a = CSystem::Allocate(5000, nullptr, -1);
    void* b = CSystem::Allocate(6000, nullptr, -1);
    void* c = CSystem::Allocate(20, nullptr, -1);
    // At least, not exactly, two: other allocations in the process count as well.
    EXPECT_GE(CSystem::GetSysAllocCount(FALSE), 2);
    if (PoolMode())
    {
        // This read also moves the mark, so the next one must find 0. An allocation from a pool
        // between the two would break that.
        EXPECT_GE(CSystem::GetPoolAllocCount(TRUE), 1);
    }
    EXPECT_EQ(CSystem::GetPoolAllocCount(FALSE), 0);
    CSystem::Deallocate(a);
    CSystem::Deallocate(b);
    CSystem::Deallocate(c);
}

TEST(CSystemTest, ManyThreadsAllocateAndReleaseAtOnce)
{
    const int kThreads = 8;
    const int kRounds = 20000;
    int64_t iBefore = CSystem::GetCurrentBytes();
    // Counts damaged blocks over all threads; assertions stay on the main thread, after the joins.
    std::atomic<int> iBad{0};
    {
    // The inner scope destroys the thread vector before the final reading. Its storage comes from
    // operator new, so while it lived the byte count would stay above iBefore.
    std::vector<std::thread> vThreads;
    for (int t = 0; t < kThreads; ++t)
    {
        vThreads.emplace_back([t, &iBad] {
            const int kSlots = 64;
            unsigned char* apSlots[kSlots] = {};
            size_t aSizes[kSlots] = {};
            // Each thread gets its own seed and so its own sequence, which is the same from run to
            // run. Unsigned arithmetic wraps, so the overflow in the generator is well defined.
            uint32_t uSeed = 12345u + static_cast<uint32_t>(t) * 7919u;
            for (int i = 0; i < kRounds; ++i)
            {
                uSeed = uSeed * 1103515245u + 12345u;
                // The low bits of such a generator repeat after a short period, hence the shifts
                // before each remainder.
                int k = static_cast<int>((uSeed >> 16) % kSlots);
                if (apSlots[k])
                {
                    // The slot was filled with k + t, at most 63 + 7 = 70. Any other byte means
                    // that a neighbour or another thread wrote into the block; the break counts a
                    // damaged block once.
                    for (size_t b = 0; b < aSizes[k]; ++b)
                        if (apSlots[k][b] != static_cast<unsigned char>(k + t))
                        {
                            ++iBad;
                            break;
                        }
                    delete[] apSlots[k];
                    apSlots[k] = nullptr;
                }
                else
                {
                    // Mostly small, now and then beyond the pools.
                    size_t n = (uSeed >> 8) % 17 == 0 ? 5000 + (uSeed >> 4) % 3000 : 1 + (uSeed >> 4) % 300;
                    apSlots[k] = new unsigned char[n];
                    std::memset(apSlots[k], k + t, n);
                    aSizes[k] = n;
                }
            }
            // Slots left empty hold null, which delete[] accepts.
            for (unsigned char* p : apSlots)
                delete[] p;
        });
    }
    for (std::thread& thread : vThreads)
        thread.join();
    }
    EXPECT_EQ(iBad.load(), 0);
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
}

TEST(CSystemTest, EveryRequestSizeGetsTheFirstPoolThatHoldsIt)
{
    if (!PoolMode())
        GTEST_SKIP() << "no pools in this mode";
    const int* piSizes = CSystem::GetPoolSizes();
    std::vector<void*> v;
    // Room for all 4095 blocks, sizes 0 to 4094, is taken before the first reading. Otherwise the
    // growth of the vector would be counted along with the blocks.
    v.reserve(4095);
    int64_t iBefore = CSystem::GetCurrentBytes();
    int iPool = 0;
    for (int n = 0; n <= 4094; ++n)
    {
        // Requests only grow, so the index never has to go back; this relies on the sizes being in
        // ascending order. The largest request needs 4094 + 2 = 4096, so the table must reach that
        // far for the loop to stop.
        while (piSizes[iPool] < (n == 0 ? 1 : n) + 2)
            ++iPool;
        void* p = CSystem::Allocate(static_cast<size_t>(n), nullptr, -1);
        ASSERT_EQ(CSystem::GetDataSize(p), piSizes[iPool] - 2) << n;
        v.push_back(p);
    }
    for (void* p : v)
        CSystem::Deallocate(p);
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
}

TEST(CSystemTest, NothrowFormsGiveNullForWhatTheSystemCannotServe)
{
    if (!GlobalOperatorsReplaced())
        GTEST_SKIP() << "global operators left to the runtime";
    int64_t iBefore = CSystem::GetCurrentBytes();
    int iLive = CSystem::GetNumLiveBlocks();
    // Starts at the limit itself, which is already refused. Cut down to a 32-bit int, 0xFFFFFFFF
    // would become -1 and 3 GiB a negative number, so the limit has to be tested on the full size;
    // the last value lies just below the largest size_t.
    const size_t kSizes[] = {CSystem::MAX_ALLOCATE_SIZE, 0xFFFFFFFFu, size_t{3} << 30, ~size_t{0} - 64};
    for (size_t n : kSizes)
    {
        EXPECT_EQ(::operator new(n, std::nothrow), nullptr) << n;
        EXPECT_EQ(::operator new[](n, std::nothrow), nullptr) << n;
    }
    EXPECT_EQ(CSystem::AllocateNoThrow(CSystem::MAX_ALLOCATE_SIZE, nullptr), nullptr);
    // Whether this succeeds depends on the machine, so the result is not checked. Null may be
    // released too, and either way the counters have to be back where they were.
    void* p = ::operator new(CSystem::MAX_ALLOCATE_SIZE - 1000000000, std::nothrow);
    ::operator delete(p, std::nothrow);
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
    EXPECT_EQ(CSystem::GetNumLiveBlocks(), iLive);
}

// Eight threads, each handing every block it takes to the next one, which checks and releases it:
// blocks of every pool and beyond, released on a thread other than the one that took them.
TEST(CSystemTest, BlocksReleasedByAnotherThreadLeaveTheCountersWhereTheyStarted)
{
    const int kThreads = 8;
    const int kBlocksPerThread = 30000;
    struct SMailbox
    {
        std::mutex lock;
        std::vector<std::pair<unsigned char*, size_t>> vBlocks;
    };
    int64_t iBefore = CSystem::GetCurrentBytes();
    int iLiveBefore = CSystem::GetNumLiveBlocks();
    int iCountedBefore = CSystem::GetPoolAllocCount(FALSE);
    std::atomic<int> iBad{0};
    std::atomic<int> iProducing{kThreads};
    {
        // The mailboxes are declared before the threads that refer to them and are never resized,
        // since a mutex cannot be moved.
        std::vector<SMailbox> vMailboxes(kThreads);
        std::vector<std::thread> vThreads;
        for (int t = 0; t < kThreads; ++t)
        {
            vThreads.emplace_back([t, &vMailboxes, &iBad, &iProducing] {
                SMailbox& next = vMailboxes[(t + 1) % kThreads];
                SMailbox& own = vMailboxes[t];
                std::vector<std::pair<unsigned char*, size_t>> vTaken;
                auto drain = [&own, &vTaken, &iBad] {
                    {
                        std::lock_guard<std::mutex> guard(own.lock);
                        // The swap empties the mailbox in one step, so checking and releasing
                        // happen outside the lock and do not hold up the sender. vTaken must be
                        // empty at this point, which the clear at the end ensures.
                        vTaken.swap(own.vBlocks);
                    }
                    for (auto& [p, n] : vTaken)
                    {
                        // The fill byte follows from the size alone, so the receiver can check a
                        // block without further data: for n = 10 it is 317 - 256 = 61.
                        unsigned char c = static_cast<unsigned char>(n * 31 + 7);
                        for (size_t b = 0; b < n; ++b)
                            if (p[b] != c)
                            {
                                ++iBad;
                                break;
                            }
                        delete[] p;
                    }
                    vTaken.clear();
                };
                uint32_t uSeed = 977u + static_cast<uint32_t>(t) * 104729u;
                for (int i = 0; i < kBlocksPerThread; ++i)
                {
                    uSeed = uSeed * 1103515245u + 12345u;
                    // About one request in 23 has 4095 to 9094 bytes and misses the pools; the
                    // others have 0 to 4094, so zero-length arrays occur too.
                    size_t n = (uSeed >> 8) % 23 == 0 ? 4095 + (uSeed >> 4) % 5000 : (uSeed >> 12) % 4095;
                    unsigned char* p = new unsigned char[n];
                    std::memset(p, static_cast<unsigned char>(n * 31 + 7), n);
                    {
                        std::lock_guard<std::mutex> guard(next.lock);
                        next.vBlocks.emplace_back(p, n);
                    }
                    // Draining along the way mixes releases of foreign blocks with new allocations
                    // and keeps the mailboxes from growing to the full 30000.
                    if (i % 64 == 0)
                        drain();
                }
                // Lowered only after the thread's last block has been posted, so once the counter
                // reads 0 no mailbox can receive anything more.
                --iProducing;
                while (iProducing.load() > 0)
                {
                    drain();
                    std::this_thread::yield();
                }
                // A block may arrive between the last drain in the loop and the moment the counter
                // reaches 0; this final pass picks it up.
                drain();
            });
        }
        for (std::thread& thread : vThreads)
            thread.join();
    }
    EXPECT_EQ(iBad.load(), 0);
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
    EXPECT_EQ(CSystem::GetNumLiveBlocks(), iLiveBefore);
    if (PoolMode() && GlobalOperatorsReplaced())
    {
        // About 22 of 23 requests, some 229000 of 240000, should come from the pools. The bound of
        // 216000 leaves room for chance but fails if many pooled allocations go uncounted. The
        // earlier count was read with FALSE, so the mark has not moved.
        EXPECT_GE(CSystem::GetPoolAllocCount(FALSE) - iCountedBefore, kThreads * kBlocksPerThread * 9 / 10);
    }
}

TEST(CSystemTest, CountersAreExactWhileAnotherThreadHoldsItsBlocks)
{
    // 1 take, 2 taken, 3 release, 4 released, 5 end.
    std::atomic<int> iPhase{0};
    // Waits for the exact value, so the two threads must step through the phases in turn; a
    // skipped number would leave one of them waiting forever.
    auto waitFor = [&iPhase](int i) {
        while (iPhase.load() != i)
            std::this_thread::yield();
    };
    std::thread worker([&iPhase, &waitFor] {
        waitFor(1);
        void* a = CSystem::Allocate(100, nullptr, -1);
        void* b = CSystem::Allocate(100, nullptr, -1);
        void* c = CSystem::Allocate(5000, nullptr, -1);
        iPhase.store(2);
        waitFor(3);
        CSystem::Deallocate(a);
        CSystem::Deallocate(b);
        CSystem::Deallocate(c);
        iPhase.store(4);
        // Keeps the thread alive until the last readings are done, so nothing that its end would
        // release can change them.
        waitFor(5);
    });
    // Read after the thread was created, so whatever its start allocated on this side is already
    // included.
    int64_t iBefore = CSystem::GetCurrentBytes();
    int iLive = CSystem::GetNumLiveBlocks();
    iPhase.store(1);
    waitFor(2);
    // The blocks belong to a thread that is still running: 2 x 112 + 5002 = 5226 bytes in pool
    // mode must be visible from here without waiting for it to end.
    EXPECT_EQ(CSystem::GetCurrentBytes() - iBefore, 2 * (PoolMode() ? 112 : 102) + 5002);
    EXPECT_EQ(CSystem::GetNumLiveBlocks(), iLive + 3);
    iPhase.store(3);
    waitFor(4);
    EXPECT_EQ(CSystem::GetCurrentBytes(), iBefore);
    EXPECT_EQ(CSystem::GetNumLiveBlocks(), iLive);
    iPhase.store(5);
    worker.join();
}

TEST(CSystemTest, AThreadsCachedBlocksGoBackToTheirPagesWhenItEnds)
{
    if (!PoolMode())
        GTEST_SKIP() << "no pools in this mode";
    int iBefore = CSystem::GetNumCachedBlocks();
    int iWhileRunning = 0;
    std::thread worker([&iWhileRunning] {
        std::vector<void*> v;
        // 37 and 2000 have no common factor, so the first 2000 rounds hit each size from 1 to 2000
        // once and spread the blocks over many pools.
        for (int i = 0; i < 3000; ++i)
            v.push_back(CSystem::Allocate(static_cast<size_t>(1 + (i * 37) % 2000), nullptr, -1));
        for (void* p : v)
            CSystem::Deallocate(p);
        // Must be read inside the worker, as its cache is emptied when it ends. The join makes the
        // plain int safe to read afterwards.
        iWhileRunning = CSystem::GetNumCachedBlocks();
    });
    worker.join();
    EXPECT_GT(iWhileRunning, iBefore + 100);
    EXPECT_LE(CSystem::GetNumCachedBlocks(), iBefore);
}

TEST(CSystemDeathTest, OversizedRequestsEndTheProgram)
{
    // The same limit that makes the nothrow forms answer null ends the program here.
    EXPECT_DEATH((void)CSystem::Allocate(2000000000, nullptr, -1), "iSizeInBytes < MAX_ALLOCATE_SIZE");
    if (!GlobalOperatorsReplaced())
        return;
    // The element count of an array that overflowed 32 bits.
    EXPECT_DEATH(::operator delete[](::operator new[](0xFFFFFFFFu)), "iSizeInBytes < MAX_ALLOCATE_SIZE");
}

TEST(CSystemDeathTest, CallStackLayersAreOneToEight)
{
    // 0 and 9 are the nearest values outside the allowed range.
    EXPECT_DEATH(CSystem::SetNumCallStackLayers(0), "iLayer > 0 && iLayer <= MAX_CALLSTACKS");
    EXPECT_DEATH(CSystem::SetNumCallStackLayers(9), "iLayer > 0 && iLayer <= MAX_CALLSTACKS");
}

TEST(CSystemDeathTest, PooledBlockReleasedTwiceEndsTheProgram)
{
    if (!PoolMode())
        GTEST_SKIP() << "no pools in this mode";
    // After the first release the block may still sit in the thread's cache and not be back in its
    // page, so the double release has to be noticed there as well.
    EXPECT_DEATH(
        {
            void* p = CSystem::Allocate(40, nullptr, -1);
            CSystem::Deallocate(p);
            CSystem::Deallocate(p);
        },
        "Delete a pointer twice !!");
}

TEST(CSystemDeathTest, AfterShutdownBlocksComeFromTheRuntimeHeapAndOldOnesStillGoBack)
{
    if (!GlobalOperatorsReplaced())
        GTEST_SKIP() << "global operators left to the runtime";
    // Runs in a child process because _Destroy cannot be undone for later tests. A failed
    // expectation in the child would not reach the parent, so the findings are gathered in bOK and
    // reported as the exit code.
    EXPECT_EXIT(
        {
            char* pPooled = Keep(new char[20]);
            char* pLarge = Keep(new char[9000]);
            int64_t iCounted = CSystem::GetCurrentBytes();
            CSystem::_Destroy();
            bool bOK = CSystem::GetState() == CSystem::STATE_SHUT_DOWN;
            char* pLate = Keep(new char[30]);
            bOK = bOK && GetBlockHeader(pLate) == MEMORY_BLOCK_DIRECT_HEAP;
            std::memset(pLate, 1, 30);
            delete[] pLate;
            // Released by static objects after the exit handler: back to their pages, uncounted.
            delete[] pPooled;
            delete[] pLarge;
            bOK = bOK && CSystem::GetCurrentBytes() == iCounted;
            // The runtime heap is intact.
            void* pAfter = std::malloc(64);
            std::free(pAfter);
            std::string sGrows(1000, 'x');
            std::exit(bOK && sGrows.size() == 1000 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CSystemDeathTest, ExitReportNamesLeakedBytesWhenLeaksAreRecorded)
{
    if (!GlobalOperatorsReplaced())
        GTEST_SKIP() << "global operators left to the runtime";
    // The report is written while the process exits, so the child must end through std::exit, and
    // gtest matches the pattern against its error output. The byte count is left open, as other
    // blocks may still be held at that point.
    EXPECT_EXIT(
        {
            CSystem::EnableLeakRecord(TRUE);
            g_pHeldAtExit = Keep(new char[10]);
            std::exit(CSystem::IsRecording() && CSystem::IsReleaseRecording() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "KLib memory system:.*There are [0-9]+ bytes of memory leaks!");
}

TEST(CSystemDeathTest, RecordingCapturesFromBeyondTheMemorySystem)
{
    if (!GlobalOperatorsReplaced())
        GTEST_SKIP() << "global operators left to the runtime";
    // The skip count has to lie within the 4 layers set here. On failure the exit code is 10 plus
    // the value found, which makes it readable in the test output.
    EXPECT_EXIT(
        {
            CSystem::SetNumCallStackLayers(4);
            CSystem::EnableLeakRecord(TRUE);
            int* p = Keep(new int(5));
            // With symbols, the memory system's own frames and operator new are dropped.
            int iSkip = CSystem::GetSkipCount();
            delete Keep(p);
            std::exit(iSkip >= 1 && iSkip <= 4 ? 0 : 10 + iSkip);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CSystemDeathTest, MemoryCheckForgetsNamedAllocatorsAndHandsTheFlagOn)
{
    // Init is run a second time with the memory check on. A lookup by the old name then yields a
    // new allocator, while the earlier pointer stays usable and carries the check flag too. The
    // child process keeps this change of mode away from other tests.
    EXPECT_EXIT(
        {
            CObjectAllocator* a = CSystem::GetObjectAllocator("check test");
            CSystem::Init(FALSE, TRUE, FALSE);
            CObjectAllocator* b = CSystem::GetObjectAllocator("check test");
            bool bOK = a != b && a->GetCheck() == 1 && b->GetCheck() == 1 && CSystem::IsMemoryCheck() &&
                       CSystem::IsInitialized() && !CSystem::IsRecording();
            void* p = CSystem::Allocate(64, nullptr, -1);
            CSystem::Deallocate(p);
            std::exit(bOK ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CSystemDeathTest, ForkWhileAnotherThreadAllocatesLeavesTheChildFreeToAllocate)
{
    // A forked child has only the thread that called fork. A lock that the busy thread held at
    // that moment would stay locked in the child, and its first allocation would hang.
    std::atomic<bool> bStop{false};
    std::thread busy([&bStop] {
        while (!bStop.load())
            delete[] Keep(new char[64]);
    });
    // Whether the fork meets the other thread inside the allocator is a matter of chance, so it is
    // tried 20 times. The child leaves through std::_Exit, which skips exit handlers and static
    // destructors.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EXIT(
            {
                for (int k = 0; k < 100; ++k)
                    delete[] Keep(new char[32 + k]);
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
    bStop.store(true);
    busy.join();
}

TEST(CSystemDeathTest, ChildForkedWhileAnotherThreadHoldsBlocksMayReleaseThem)
{
    std::atomic<int> iPhase{0};
    // Written by the worker before it stores phase 1 and read only after that value was seen, so
    // the array itself needs no lock.
    void* apHeld[3] = {};
    std::thread worker([&iPhase, &apHeld] {
        apHeld[0] = CSystem::Allocate(40, nullptr, -1);
        apHeld[1] = CSystem::Allocate(40, nullptr, -1);
        apHeld[2] = CSystem::Allocate(700, nullptr, -1);
        iPhase.store(1);
        while (iPhase.load() != 2)
            std::this_thread::yield();
        for (void* p : apHeld)
            CSystem::Deallocate(p);
    });
    while (iPhase.load() != 1)
        std::this_thread::yield();
    // Parent and child each have their own copy of the blocks. The child releases its copies here,
    // and the worker in the parent releases the originals once phase 2 is set.
    EXPECT_EXIT(
        {
            // The worker is gone in the child, but its blocks and their counts are there.
            int64_t iStart = CSystem::GetCurrentBytes();
            int iLive = CSystem::GetNumLiveBlocks();
            for (void* p : apHeld)
                CSystem::Deallocate(p);
            int64_t iReleased = PoolMode() ? 48 + 48 + 768 : 42 + 42 + 702;
            bool bOK = CSystem::GetCurrentBytes() == iStart - iReleased && CSystem::GetNumLiveBlocks() == iLive - 3;
            for (int k = 0; k < 200; ++k)
                delete[] Keep(new char[16 + k * 13]);
            bOK = bOK && CSystem::GetCurrentBytes() == iStart - iReleased;
            std::_Exit(bOK ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // Set in the parent only, after the child has finished.
    iPhase.store(2);
    worker.join();
}

TEST(CSystemDeathTest, CategoryRecordingTalliesFileAndLineAllocationsByTheirSource)
{
    if (CSystem::GetMode() == CSystem::MODE_OFF)
        GTEST_SKIP() << "nothing is recorded in the off mode";
    // The subcategory looks for "render", while the path has it in capitals, so the match must
    // ignore case. The second file matches nothing and must not be tallied, which leaves one live
    // block, then none after p is released. If there is no current category, bOK is already false
    // and the later check does not touch the pointer.
    EXPECT_EXIT(
        {
            CSubCategoryInfo render("Render");
            render.AddSubString("render");
            CCategoryInfo category("By system");
            category.AddSubCategory(render);
            CSystem::Init(FALSE, FALSE, TRUE, std::vector<CCategoryInfo>{category});
            void* p = CSystem::Allocate(40, "src/RENDER/GRdMesh.cpp", 12);
            void* q = CSystem::Allocate(40, "src/ui/GUiBox.cpp", 7);
            CCategoryInfo* pCurrent = CSystem::GetRecord()->GetCurrentCategory();
            bool bOK = CSystem::IsRecording() && pCurrent && pCurrent->GetNumSubCategories() == 1 &&
                       pCurrent->GetSubCategory(0).GetNumLiveBlocks() == 1;
            CSystem::Deallocate(p);
            bOK = bOK && pCurrent->GetSubCategory(0).GetNumLiveBlocks() == 0;
            CSystem::Deallocate(q);
            std::exit(bOK ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
