/*
 * Follows a pool as it adds, caches and gives back pages. Blocks of 4096 bytes keep the pages
 * small in count, 14 blocks each, so FillPages and ReleasePage can fill or empty a chosen page.
 * Where a paging record is passed to Init, the tests also check that address lookup agrees with
 * the pool after pages are added or moved.
 */
#include "KLib/Memory/CPool.h"

#include "KLib/Memory/CPagingRecord.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KLib::Memory;

namespace
{
// 4096-byte blocks: 14 to a page.
const int kPerPage = 14;

// Works on a fresh pool only: the blocks come out page by page, so v[iPage * kPerPage + i] lies on
// the page that was created as number iPage.
std::vector<void*> FillPages(CPool& pool, int iPages)
{
    std::vector<void*> v;
    for (int i = 0; i < iPages * kPerPage; ++i)
        v.push_back(pool.Allocate());
    return v;
}

// The page number is read from the trailer for each block, never taken from iPage, because a swap
// may have renumbered the page since it was filled. The pool must have been set up with index 2.
void ReleasePage(CPool& pool, std::vector<void*>& v, int iPage)
{
    for (int i = 0; i < kPerPage; ++i)
    {
        void* p = v[iPage * kPerPage + i];
        int iPoolIdx = -1;
        int iPageIdx = -1;
        const WORD* pTrailer = reinterpret_cast<const WORD*>(static_cast<BYTE*>(p) + GetBlockHeader(p));
        iPoolIdx = pTrailer[0];
        iPageIdx = pTrailer[1];
        EXPECT_EQ(iPoolIdx, 2);
        pool.Deallocate(p, iPageIdx);
        v[iPage * kPerPage + i] = nullptr;
    }
}
} // namespace

TEST(CPoolTest, SmallConfiguredSizesGrowByTheHeader)
{
    struct Case
    {
        int iConfigured;
        int iBlock;
    };
    // A configured 1 or 2 would leave no room beside the 2-byte header, so they become 3 and 4; 4
    // and 16 already include it.
    const Case kCases[] = {{1, 3}, {2, 4}, {4, 4}, {16, 16}};
    for (const Case& c : kCases)
    {
        CPool pool;
        pool.Init(0, nullptr, c.iConfigured);
        EXPECT_EQ(pool.GetBlockSize(), c.iBlock) << c.iConfigured;
    }
}

TEST(CPoolTest, NewPagesAreAddedWhenEveryPageIsFullAndLearnedByTheIndex)
{
    CPagingRecord record;
    CPool pool;
    pool.Init(2, &record, 4096);
    std::vector<void*> v = FillPages(pool, 3);
    EXPECT_EQ(pool.GetNumPages(), 3);
    EXPECT_EQ(record.GetNumPages(), 3u);
    int iPoolIdx = -1;
    int iPageIdx = -1;
    // Entry 14 + 3 = 17 is the fourth block of the second page, so the lookup must answer page 1.
    ASSERT_TRUE(record.FindPage(v[kPerPage + 3], iPoolIdx, iPageIdx));
    EXPECT_EQ(iPoolIdx, 2);
    EXPECT_EQ(iPageIdx, 1);
    for (int i = 0; i < 3; ++i)
        ReleasePage(pool, v, i);
}

TEST(CPoolTest, FifthEmptiedPageIsSwappedWithTheLastAndGivenBack)
{
    // The pool keeps using the record through the pointer given to Init; declared first, the
    // record is destroyed last.
    CPagingRecord record;
    CPool pool;
    pool.Init(2, &record, 4096);
    std::vector<void*> v = FillPages(pool, 7);
    EXPECT_EQ(pool.GetAllocatingPageIdx(), 6);
    // Pages 0..3 go to the cache.
    for (int i = 0; i < 4; ++i)
        ReleasePage(pool, v, i);
    EXPECT_EQ(pool.GetNumCachedPages(), 4);
    EXPECT_EQ(pool.GetNumPages(), 7);
    // Page 4 is the fifth: it swaps with page 6 (the allocating page), which becomes page 4.
    ReleasePage(pool, v, 4);
    EXPECT_EQ(pool.GetNumPages(), 6);
    EXPECT_EQ(pool.GetAllocatingPageIdx(), 4);
    EXPECT_EQ(record.GetNumPages(), 6u);
    for (int i = 0; i < pool.GetNumCachedPages(); ++i)
    {
        // Cached entries are page indices, so the swap must leave none of them beyond the new page
        // count or on a page in use.
        int iIdx = pool.GetCachedPage(i);
        ASSERT_LT(iIdx, pool.GetNumPages());
        EXPECT_TRUE(pool.GetPage(iIdx).IsEmpty());
    }
    // The moved page's blocks now name page 4 in their trailer and in the index.
    void* pMoved = v[6 * kPerPage];
    const WORD* pTrailer = reinterpret_cast<const WORD*>(static_cast<BYTE*>(pMoved) + GetBlockHeader(pMoved));
    EXPECT_EQ(pTrailer[1], 4);
    int iPoolIdx = -1;
    int iPageIdx = -1;
    ASSERT_TRUE(record.FindPage(pMoved, iPoolIdx, iPageIdx));
    EXPECT_EQ(iPageIdx, 4);
    ReleasePage(pool, v, 5);
    ReleasePage(pool, v, 6);
}

TEST(CPoolTest, CachedPagesServeBeforeNewOnes)
{
    CPool pool;
    pool.Init(2, nullptr, 4096);
    std::vector<void*> v = FillPages(pool, 3);
    ReleasePage(pool, v, 0);
    EXPECT_EQ(pool.GetNumCachedPages(), 1);
    // The fourteen new blocks refill page 0 and take over its slots in v, which lets the final
    // loop release all three pages alike.
    for (int i = 0; i < kPerPage; ++i)
        v[i] = pool.Allocate();
    EXPECT_EQ(pool.GetNumPages(), 3);
    EXPECT_EQ(pool.GetNumCachedPages(), 0);
    for (int i = 0; i < 3; ++i)
        ReleasePage(pool, v, i);
}
