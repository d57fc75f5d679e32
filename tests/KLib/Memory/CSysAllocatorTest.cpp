/*
 * Covers the allocator behind requests that no pool serves. A block of n bytes is counted as n +
 * 2, because its 2-byte header holds a marker in place of a trailer offset, and the counter must
 * return to zero on release. That marker is also what tells its blocks from pooled ones when they
 * come back.
 */
#include "KLib/Memory/CSysAllocator.h"

#include "KLib/Memory/CAllocator.h"
#include "KLib/Memory/CSystem.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace KLib::Memory;

TEST(CSysAllocatorTest, BlockOfNBytesCountsNPlusTwoAndHoldsN)
{
    const size_t kSizes[] = {1, 13, 4095, 100000};
    for (size_t n : kSizes)
    {
        CSysAllocator sys;
        int iBlockSize = 0;
        void* p = sys.Allocate(n, iBlockSize);
        EXPECT_EQ(iBlockSize, static_cast<int>(n + 2));
        EXPECT_EQ(sys.GetDataSize(p), static_cast<int>(n));
        EXPECT_EQ(GetBlockHeader(p), MEMORY_BLOCK_SYS_ALLOCATOR);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        EXPECT_EQ(sys.GetCounter().GetCurrentBytes(), static_cast<int64_t>(n + 2));
        EXPECT_EQ(sys.Deallocate(p), static_cast<int>(n + 2));
        EXPECT_EQ(sys.GetCounter().GetCurrentBytes(), 0);
    }
}

TEST(CSysAllocatorDeathTest, PooledBlockIsRefused)
{
    // A 20-byte request fits a pool, so its header holds the offset to the page's trailer and not
    // the marker; the check on release refuses it.
    EXPECT_DEATH(
        {
            CAllocator allocator;
            allocator.Init(CSystem::GetPoolSizes(), CSystem::NUM_POOL_SIZES, 0);
            int iBlockSize = 0;
            void* p = allocator.Allocate(20, iBlockSize);
            CSysAllocator sys;
            sys.Deallocate(p);
        },
        "\\*pPointerInfo == MEMORY_BLOCK_SYS_ALLOCATOR");
}
