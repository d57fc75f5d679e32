/*
 * Checks the pool allocator: which block size a request gets, how blocks are aligned and counted,
 * and how damage or blocks from elsewhere are handled. Each block begins with a 2-byte header in
 * front of the returned pointer, so a pool must hold the request plus 2 bytes. Allocate reports
 * the block size through its second argument, and Deallocate returns the same size, which keeps
 * the usage counter in balance. Init must come before the first request.
 */
#include "KLib/Memory/CAllocator.h"

#include "KLib/Memory/CSystem.h"
#include "KLib/Memory/CSysAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace KLib::Memory;

namespace
{
// A new fixture object is built for each test, so pools and counters start afresh.
class CAllocatorTest : public testing::Test
{
protected:
    // The last argument switches check mode; it is off here and on only in the header death test.
    void SetUp() override { m_Allocator.Init(CSystem::GetPoolSizes(), CSystem::NUM_POOL_SIZES, 0); }
    CAllocator m_Allocator;
};
} // namespace

TEST_F(CAllocatorTest, RequestsGoToTheFirstPoolThatHoldsThemWithTheirHeader)
{
    struct Case
    {
        int iRequest;
        int iBlockSize;
    };
    // The pool is the first with a size of at least the request plus 2: 14 needs 16 and fits
    // exactly, 15 needs 17 and moves on to 32. A request of 0 still gets a block.
    const Case kCases[] = {{0, 4},     {1, 4},     {2, 4},     {3, 8},     {6, 8},     {7, 16},
                           {14, 16},   {15, 32},   {30, 32},   {31, 48},   {158, 160}, {159, 192},
                           {1022, 1024}, {1023, 1280}, {4094, 4096}};
    for (const Case& c : kCases)
    {
        int iBlockSize = 0;
        void* p = m_Allocator.Allocate(c.iRequest, iBlockSize);
        ASSERT_NE(p, nullptr) << c.iRequest;
        EXPECT_EQ(iBlockSize, c.iBlockSize) << c.iRequest;
        // The data size is what the block can hold, not what was asked for: a request of 7 reports
        // 14.
        EXPECT_EQ(m_Allocator.GetDataSize(p), c.iBlockSize - 2) << c.iRequest;
        EXPECT_EQ(m_Allocator.Deallocate(p), c.iBlockSize) << c.iRequest;
    }
}

TEST_F(CAllocatorTest, RequestBeyondTheLargestBlockIsRefused)
{
    int iBlockSize = -7;
    // 4095 + 2 = 4097 is one byte over the largest block. A refusal leaves the output argument and
    // the counter as they were.
    EXPECT_EQ(m_Allocator.Allocate(4095, iBlockSize), nullptr);
    EXPECT_EQ(iBlockSize, -7);
    EXPECT_EQ(m_Allocator.GetCounter().GetNumCounted(), 0);
}

TEST_F(CAllocatorTest, EveryBlockIsAlignedForWhatItCanHold)
{
    // Steps of 7 reach each branch: 1 checks the 4-byte rule, 8 the 8-byte rule, and 15 onwards
    // the 16-byte rule.
    for (int iSize = 1; iSize <= 4094; iSize += 7)
    {
        int iBlockSize = 0;
        void* p = m_Allocator.Allocate(iSize, iBlockSize);
        uintptr_t u = reinterpret_cast<uintptr_t>(p);
        if (iSize >= 14)
            EXPECT_EQ(u % 16, 0u) << iSize;
        else if (iSize >= 3)
            EXPECT_EQ(u % 8, 0u) << iSize;
        else
            EXPECT_EQ(u % 4, 0u) << iSize;
        m_Allocator.Deallocate(p);
    }
}

TEST_F(CAllocatorTest, CounterFollowsBlockSizes)
{
    int iBlockSize = 0;
    void* a = m_Allocator.Allocate(100, iBlockSize);
    void* b = m_Allocator.Allocate(10, iBlockSize);
    // 100 + 2 goes into a 112-byte block and 10 + 2 into a 16-byte one.
    EXPECT_EQ(m_Allocator.GetCounter().GetCurrentBytes(), 112 + 16);
    m_Allocator.Deallocate(a);
    m_Allocator.Deallocate(b);
    EXPECT_EQ(m_Allocator.GetCounter().GetCurrentBytes(), 0);
    // The number counted is a running total, so releasing blocks does not lower it.
    EXPECT_EQ(m_Allocator.GetCounter().GetNumCounted(), 2);
}

TEST_F(CAllocatorTest, SystemAllocatorBlocksAreLeftAlone)
{
    CSysAllocator sys;
    int iBlockSize = 0;
    void* p = sys.Allocate(40, iBlockSize);
    // A return of 0 tells the caller that the block was not released here, so sys still has to
    // free it.
    EXPECT_EQ(m_Allocator.Deallocate(p), 0);
    EXPECT_EQ(m_Allocator.GetDataSize(p), 0);
    sys.Deallocate(p);
}

TEST_F(CAllocatorTest, ManyBlocksKeepTheirContents)
{
    std::vector<std::pair<BYTE*, int>> v;
    for (int i = 0; i < 3000; ++i)
    {
        // 37 and 600 share no factor, so every size from 1 to 600 comes up five times.
        int iSize = 1 + (i * 37) % 600;
        int iBlockSize = 0;
        BYTE* p = static_cast<BYTE*>(m_Allocator.Allocate(iSize, iBlockSize));
        // Blocks allocated one after another get different fill bytes, so an overlap would show.
        std::memset(p, i & 0xFF, iSize);
        v.emplace_back(p, iSize);
    }
    for (size_t i = 0; i < v.size(); ++i)
    {
        for (int k = 0; k < v[i].second; ++k)
            ASSERT_EQ(v[i].first[k], static_cast<BYTE>(i & 0xFF));
        m_Allocator.Deallocate(v[i].first);
    }
    EXPECT_EQ(m_Allocator.GetCounter().GetCurrentBytes(), 0);
}

TEST(CAllocatorDeathTest, HeaderOverwrittenByAWritePastTheBlockBelowIsCaughtInCheckMode)
{
    // A request of 30 plus the header fills a 32-byte block exactly, so b's header lies at a + 30
    // and a + 31, right behind a's data. The damage is noticed only when b is released, and either
    // message is accepted.
    EXPECT_DEATH(
        {
            CAllocator allocator;
            allocator.Init(CSystem::GetPoolSizes(), CSystem::NUM_POOL_SIZES, 1);
            int iBlockSize = 0;
            BYTE* a = static_cast<BYTE*>(allocator.Allocate(30, iBlockSize));
            BYTE* b = static_cast<BYTE*>(allocator.Allocate(30, iBlockSize));
            ASSERT_EQ(b, a + 32);
            // 32 bytes into a 30-byte block: the last two land on b's header.
            std::memset(a, 0x11, 32);
            allocator.Deallocate(b);
        },
        "Memory access over boundary\\(CAllocator\\) !!|Unknown memory corruption\\(CAllocator\\)!");
}

TEST(CAllocatorDeathTest, DecreasingSizesAreRefused)
{
    // The order breaks at i = 1, where 8 follows 16.
    const int kSizes[] = {16, 8, 1024};
    EXPECT_DEATH(
        {
            CAllocator allocator;
            allocator.Init(kSizes, 3, 0);
        },
        "iaPoolSizeArray\\[i\\] >= m_iaPoolSize\\[ ?i - 1 ?\\]");
}
