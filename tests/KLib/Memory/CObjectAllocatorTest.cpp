/*
 * Exercises the object allocator on its own, apart from the global memory system: how a request
 * becomes a block size, when a new pool is opened, when the system allocator serves instead, and
 * which misuse ends the process. The fixture remembers the blocks obtained through Take; TearDown
 * gives them back and then expects the byte counter at zero. The death tests build their own
 * allocator inside the child process.
 */
#include "KLib/Memory/CObjectAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace KLib::Memory;

namespace
{
class CObjectAllocatorTest : public testing::Test
{
protected:
    void SetUp() override { m_Allocator.Init("test", 16, 1); }
    // Tests must draw from m_Allocator through this method: a block taken directly and not given
    // back would leave the counter above zero in TearDown.
    void* Take(int iSize, int& iBlockSize)
    {
        void* p = m_Allocator.Allocate(iSize, iBlockSize);
        m_vBlocks.push_back(p);
        return p;
    }
    void TearDown() override
    {
        for (void* p : m_vBlocks)
            m_Allocator.Deallocate(p, 0);
        EXPECT_EQ(m_Allocator.GetCounter().GetCurrentBytes(), 0);
    }
    CObjectAllocator m_Allocator;
    std::vector<void*> m_vBlocks;
};
} // namespace

TEST_F(CObjectAllocatorTest, PoolsAreMadeForRequestsTheExistingOnesWouldWaste)
{
    int iBlockSize = 0;
    Take(100, iBlockSize);
    EXPECT_EQ(iBlockSize, 112);
    // 112 is above 2 x 42 + 16: a pool of its own.
    Take(40, iBlockSize);
    EXPECT_EQ(iBlockSize, 48);
    // 112 is not above 2 x 52 + 16.
    Take(50, iBlockSize);
    EXPECT_EQ(iBlockSize, 112);
    ASSERT_EQ(m_Allocator.GetNumPools(), 2);
    // Pools are ordered by size, not by age: 112 was made first, yet it stands at index 1.
    EXPECT_EQ(m_Allocator.GetPoolSize(0), 48);
    EXPECT_EQ(m_Allocator.GetPoolSize(1), 112);
}

TEST_F(CObjectAllocatorTest, BlockSizeRoundsUpPastTheNextGranule)
{
    struct Case
    {
        int iRequest;
        int iBlockSize;
    };
    // 11 bytes still get a block of 16, but 12 already get 32, although 12 plus the 2-byte header
    // is only 14.
    const Case kCases[] = {{16, 32}, {12, 32}, {1, 16}, {11, 16}};
    for (const Case& c : kCases)
    {
        // Each case needs a fresh allocator. If the 32 pool of the first case were still there, 12
        // would share it whatever the rounding, since 32 is not above 2 x 14 + 16 = 44.
        CObjectAllocator allocator;
        allocator.Init("x", 16, 0);
        int iBlockSize = 0;
        void* p = allocator.Allocate(c.iRequest, iBlockSize);
        EXPECT_EQ(iBlockSize, c.iBlockSize) << c.iRequest;
        EXPECT_EQ(allocator.GetDataSize(p), c.iBlockSize - 2);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        EXPECT_EQ(allocator.Deallocate(p, 0), c.iBlockSize);
    }
}

TEST_F(CObjectAllocatorTest, RequestTooLargeForAPageGoesToTheSystemAllocator)
{
    int iBlockSize = 0;
    void* p = Take(10000, iBlockSize);
    EXPECT_EQ(iBlockSize, 10002);
    EXPECT_EQ(GetBlockHeader(p), MEMORY_BLOCK_SYS_ALLOCATOR);
    EXPECT_EQ(m_Allocator.GetDataSize(p), 10000);
    EXPECT_EQ(m_Allocator.GetNumPools(), 0);
}

TEST(CObjectAllocatorDeathTest, ThirtyThirdPoolIsRefused)
{
    // Request 1 makes a pool of 16, 17 one of 32, 33 one of 48, and so on; the 33rd request, 513
    // bytes, finds 32 pools in place and trips the assertion.
    EXPECT_DEATH(
        {
            CObjectAllocator allocator;
            allocator.Init("many", 16, 0);
            int iBlockSize = 0;
            // Each request is larger than every pool so far.
            for (int i = 0; i < 33; ++i)
                allocator.Allocate(1 + 16 * i, iBlockSize);
        },
        "m_iNumPools < MAX_NUM_POOLS");
}

TEST(CObjectAllocatorDeathTest, NameIsRequired)
{
    EXPECT_DEATH(
        {
            CObjectAllocator allocator;
            allocator.Init(nullptr, 16, 0);
        },
        "pName");
}

TEST(CObjectAllocatorDeathTest, HeaderOverwrittenByAWritePastTheBlockBelowIsCaughtInCheckMode)
{
    EXPECT_DEATH(
        {
            CObjectAllocator allocator;
            allocator.Init("check", 16, 1);
            int iBlockSize = 0;
            BYTE* a = static_cast<BYTE*>(allocator.Allocate(30, iBlockSize));
            BYTE* b = static_cast<BYTE*>(allocator.Allocate(30, iBlockSize));
            ASSERT_EQ(b, a + iBlockSize);
            // The whole block instead of its usable part: the last two bytes land on b's header, and
            // the odd header value sends the trailer read to an unaligned address.
            std::memset(a, 0x11, iBlockSize);
            allocator.Deallocate(b, 0);
        },
        "Memory access over boundary\\(CObjectAllocator\\) !!|"
        "Unknown memory corruption\\(CObjectAllocator\\)!");
}
