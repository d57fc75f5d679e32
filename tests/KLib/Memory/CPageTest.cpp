/*
 * Checks a single page: one buffer cut into equal blocks, followed by one 2-byte link per block
 * and a trailer with the pool and page index. The tests cover the layout, the alignment, the
 * last-in-first-out reuse of freed blocks, the way a block's index is recovered on release, and
 * the three broken releases that end the program. Most of them go through PageHolder, which ties
 * Init and Release to a scope.
 */
#include "KLib/Memory/CPage.h"

#include "KLib/Memory/CCommon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace KLib::Memory;

namespace
{
// Release runs at the end of the scope even if blocks are still handed out, so a test need not
// return them. The default indices 3 and 5 matter only to tests that read the trailer.
class PageHolder
{
public:
    explicit PageHolder(int iBlockSize, int iPoolIdx = 3, int iPageIdx = 5)
    {
        // A constructor cannot use ASSERT_TRUE, which returns from the function; a failed Init is
        // therefore recorded and the test body still runs.
        EXPECT_TRUE(m_Page.Init(iPoolIdx, iPageIdx, iBlockSize));
    }
    ~PageHolder() { m_Page.Release(); }
    CPage* operator->() { return &m_Page; }
    CPage& operator*() { return m_Page; }

private:
    CPage m_Page;
};
} // namespace

TEST(CPageTest, UsableBlocksAreTheBlockCountLessOne)
{
    struct Case
    {
        int iBlockSize;
        int iUsable;
    };
    // Each block costs its size plus a 2-byte link. At 4096 bytes, 15 blocks take 15 x 4098 =
    // 61470 bytes and a 16th would need 65568, so there are 15 blocks and 14 usable ones.
    const Case kCases[] = {{4, 10918}, {8, 6550}, {16, 3638}, {4096, 14}};
    for (const Case& c : kCases)
    {
        PageHolder page(c.iBlockSize);
        EXPECT_EQ(page->NumBlocks(), c.iUsable) << c.iBlockSize;
        EXPECT_TRUE(page->IsEmpty());
        EXPECT_FALSE(page->IsFull());
    }
}

TEST(CPageTest, FirstBlockIsBlockOneWithItsHeaderPointingAtTheTrailer)
{
    PageHolder page(64, 7, 9);
    BYTE* p = static_cast<BYTE*>(page->Allocate());
    // Block 0 is the one never handed out: a header sits in the two bytes below its block, so
    // block 1 keeps its header at the end of block 0.
    EXPECT_EQ(p, page->GetData() + 64);
    WORD wHeader = GetBlockHeader(p);
    EXPECT_EQ(p + wHeader, reinterpret_cast<BYTE*>(page->GetTrailer()));
    EXPECT_EQ(page->GetTrailer()[0], 7);
    EXPECT_EQ(page->GetTrailer()[1], 9);
    // The links follow the blocks, the trailer follows the links.
    int iCount = CPage::PAGE_BLOCK_BYTES / 66;
    EXPECT_EQ(reinterpret_cast<BYTE*>(page->GetDataInfo()), page->GetData() + 64 * iCount);
    EXPECT_EQ(page->GetTrailer(), page->GetDataInfo() + iCount);
    page->Deallocate(p);
}

TEST(CPageTest, BuffersAndBlocksOfSixteenAndMoreAreSixteenAligned)
{
    PageHolder page(48);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(page->GetData()) % 16, 0u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(page->Allocate()) % 16, 0u);
}

TEST(CPageTest, FreedBlocksAreReusedLastInFirstOut)
{
    PageHolder page(32);
    void* a = page->Allocate();
    void* b = page->Allocate();
    void* c = page->Allocate();
    page->Deallocate(a);
    // Block b stays out, so the free list holds c on top of a.
    page->Deallocate(c);
    EXPECT_EQ(page->Allocate(), c);
    EXPECT_EQ(page->Allocate(), a);
    page->Deallocate(a);
    page->Deallocate(b);
    page->Deallocate(c);
    EXPECT_TRUE(page->IsEmpty());
}

TEST(CPageTest, PageFillsUpAndEmptiesAgain)
{
    PageHolder page(4096);
    void* blocks[14];
    for (void*& p : blocks)
        p = page->Allocate();
    EXPECT_TRUE(page->IsFull());
    for (void* p : blocks)
        page->Deallocate(p);
    EXPECT_TRUE(page->IsEmpty());
}

TEST(CPageTest, EveryBlockOfEveryBlockSizeGoesBackToItsPlace)
{
    // The sizes include ones that are not multiples of 16, such as 30 and 999, and end with 32000,
    // where two blocks fit and just one is usable.
    const int kBlockSizes[] = {4,   8,   16,  30,  48,   80,   112,  144,  160,  320,  640,  896,
                               999, 1280, 1536, 1792, 2304, 2816, 3072, 3328, 3840, 4096, 9000, 32000};
    for (int iBlockSize : kBlockSizes)
    {
        PageHolder page(iBlockSize);
        std::vector<void*> v;
        while (!page->IsFull())
            v.push_back(page->Allocate());
        // Out of order, so that each release has to find its own index.
        for (size_t i = 0; i < v.size(); i += 2)
            page->Deallocate(v[i]);
        for (size_t i = 1; i < v.size(); i += 2)
            page->Deallocate(v[i]);
        EXPECT_TRUE(page->IsEmpty()) << iBlockSize;
        // Last in, first out: the last released comes back first.
        EXPECT_EQ(page->Allocate(), v.size() > 1 ? v[v.size() - 1 - (v.size() % 2)] : v[0]) << iBlockSize;
    }
}

TEST(CPageTest, ReleaseClearsThePage)
{
    CPage page;
    ASSERT_TRUE(page.Init(0, 0, 16));
    page.Release();
    EXPECT_EQ(page.GetData(), nullptr);
    EXPECT_EQ(page.NumBlocks(), 0);
    // A second Release on a cleared page has to be harmless.
    page.Release();
}

TEST(CPageDeathTest, BrokenReleasesEndTheProgram)
{
    EXPECT_DEATH(
        {
            PageHolder page(32);
            void* p = page->Allocate();
            page->Deallocate(p);
            page->Deallocate(p);
        },
        "Delete a pointer twice !!");
    EXPECT_DEATH(
        {
            PageHolder page(32);
            BYTE* p = static_cast<BYTE*>(page->Allocate());
            page->Deallocate(p + 4);
        },
        "pData is not aligned to the page's block size !!");
    // The links begin right behind the last block, a whole multiple of 32 from the start, so the
    // alignment check would pass and the bounds check alone can stop this address.
    EXPECT_DEATH(
        {
            PageHolder page(32);
            page->Deallocate(page->GetDataInfo());
        },
        "pData out of page's bound !!");
}
