/*
 * Checks the image store, a table in which integer slots name device surfaces: its growth, slot
 * reuse, failed creation, fills, colour keys and render target records. Tests that need bare slots
 * call the store directly, while page tests go through a sprite whose m_pImages holds its slots. A
 * slot of -1 means that creation failed, and a null surface means that the slot is empty. Several
 * tests expect numbering from 0, so the store must hold no images when they start.
 */
#include "engine/device/Kx2KImageStore.h"

#include "support/SpriteFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class Kx2KImageStoreTest : public SpriteFixture
{
};

TEST_F(Kx2KImageStoreTest, StoreGrowsBy128AndKeepsSlotsHandedOut)
{
    EXPECT_EQ(Kx2KGetImageStoreCapacity(), 128);
    std::vector<int> slots;
    // One image more than the first capacity of 128, so the last creation forces the growth to
    // 256.
    for (int i = 0; i < 129; ++i)
        slots.push_back(Kx2KCreateImage(m_uDevice, 2, 2));
    for (int i = 0; i < 129; ++i)
        EXPECT_EQ(slots[i], i);
    EXPECT_EQ(Kx2KGetImageStoreCapacity(), 256);
    EXPECT_EQ(Kx2KGetImageStoreUsedCount(), 129);
    EXPECT_NE(Kx2KGetImageSurface(5), nullptr);
    Kx2KReleaseImage(5);
    EXPECT_EQ(Kx2KCreateImage(m_uDevice, 2, 2), 5) << "a released slot is the next one handed out";
    // Slot 5 is in the list once, which frees the image that took it over after its first release.
    for (int s : slots)
        Kx2KReleaseImage(s);
}

TEST_F(Kx2KImageStoreTest, FailedSurfaceLeavesTheSlotFree)
{
    // Only the next surface creation fails. The second attempt gets slot 0, which shows that the
    // failed one did not use it up.
    Device()->FailNthCreate(1);
    EXPECT_EQ(Kx2KCreateImage(m_uDevice, 4, 4), -1);
    EXPECT_EQ(Kx2KGetImageSurface(0), nullptr);
    EXPECT_EQ(Kx2KCreateImage(m_uDevice, 4, 4), 0);
    EXPECT_EQ(Kx2KCreateImage(0x01000099u, 4, 4), -1) << "no such device";
    Kx2KReleaseImage(0);
}

TEST_F(Kx2KImageStoreTest, FillWritesOpaqueColourIntoEveryPixel)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 1, 3, 2, 0);
    Kx2KFillImage(p->m_pImages[0], 255, 0, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Pixel(p, 0, x, y), 0xFFFF0000u);
    // Slots outside the table must be ignored; the calls only have to return.
    Kx2KFillImage(-1, 1, 2, 3);
    Kx2KFillImage(100000, 1, 2, 3);
}

TEST_F(Kx2KImageStoreTest, BlankPagesAreOpaqueBlackAndKeyedBlackTurnsThemTransparent)
{
    iL2DSprite* p = NewSprite();
    EXPECT_EQ(p->Load("", 3, 4, 4, 0), -1);
    int iPages = 0, iColumns = 0, iRows = 0;
    p->GetClipAmount(&iPages, &iColumns, &iRows);
    EXPECT_EQ(iPages, 3);
    EXPECT_EQ(iColumns, 1);
    EXPECT_EQ(iRows, 1);
    EXPECT_EQ(Pixel(p, 2, 3, 3), 0xFF000000u);
    EXPECT_EQ(Kx2KGetImageFormat(), Pf::kFmtA8R8G8B8);
    // Every pixel is 0xFF000000, so a black key matches the whole page and clears its alpha.
    // Switching the key off does not bring the alpha back.
    p->SetColorKey(0, 0, 0, 1);
    EXPECT_EQ(Pixel(p, 0, 0, 0), 0x00000000u);
    p->SetColorKey(0, 0, 0, 0);
    EXPECT_EQ(Pixel(p, 1, 1, 1), 0x00000000u) << "the key is burnt into the pages";
}

TEST_F(Kx2KImageStoreTest, ColourKeyKeepsThePageWhenTheCopyCannotBeMade)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 1, 2, 2, 0);
    Pf::RenderSurface* pOld = Kx2KGetImageSurface(p->m_pImages[0]);
    // Keying needs a new surface. When that cannot be made, the slot must keep its old surface and
    // pixels.
    Device()->FailNthCreate(1);
    p->SetColorKey(0, 0, 0, 1);
    EXPECT_EQ(Kx2KGetImageSurface(p->m_pImages[0]), pOld);
    EXPECT_EQ(Pixel(p, 0, 0, 0), 0xFF000000u);
}

TEST_F(Kx2KImageStoreTest, ZeroSizeBlankPagesLeaveNoPages)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 2, 4, 4, 0);
    Kx2KCreateBlankPages(m_uDevice, p, 2, 0, 4);
    EXPECT_EQ(p->m_iPages, 0);
    EXPECT_EQ(Kx2KGetImageSurface(0), nullptr) << "the old pages were released";
}

TEST_F(Kx2KImageStoreTest, SeventeenthRenderTargetIsMadeButNotRestored)
{
    std::vector<int> slots;
    for (int i = 0; i < 17; ++i)
        slots.push_back(Kx2KCreateRenderTargetImage(m_uDevice, 8, 8));
    EXPECT_EQ(slots[16], 16);
    // Slot 16 has a surface but no record, because records stop at 16. Releasing and restoring
    // therefore touch slots 0 to 15 only.
    EXPECT_EQ(Kx2KGetImageRefCount(16), 1);
    EXPECT_EQ(Kx2KGetRenderTargetRecordCount(), 16);
    EXPECT_EQ(Kx2KReleaseRenderTargets(), 16);
    EXPECT_EQ(Kx2KGetImageSurface(0), nullptr);
    EXPECT_NE(Kx2KGetImageSurface(16), nullptr);
    Kx2KRestoreRenderTargets();
    EXPECT_NE(Kx2KGetImageSurface(15), nullptr);
    for (int s : slots)
        Kx2KReleaseImage(s);
}

TEST_F(Kx2KImageStoreTest, ReleasedRenderTargetSlotIsNotRemadeAfterReset)
{
    int iTarget = Kx2KCreateRenderTargetImage(m_uDevice, 8, 8);
    Kx2KReleaseImage(iTarget);
    // The record must go with the image; otherwise the restore below would replace the plain image
    // that now holds the same slot.
    EXPECT_EQ(Kx2KGetRenderTargetRecordCount(), 0);
    int iImage = Kx2KCreateImage(m_uDevice, 2, 2);
    ASSERT_EQ(iImage, iTarget);
    Pf::RenderSurface* pImage = Kx2KGetImageSurface(iImage);
    Kx2KReleaseRenderTargets();
    Kx2KRestoreRenderTargets();
    EXPECT_EQ(Kx2KGetImageSurface(iImage), pImage);
    Kx2KReleaseImage(iImage);
}

TEST_F(Kx2KImageStoreTest, CopyPagesMakesOwnSlotsAndCellCountsFollowTheFirstPage)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 2, 10, 6, 0);
    p->Clear(1, 1, 2, 3);
    SPRITEid uCopy = p->Copy();
    iL2DSprite* q = KxFindSprite(uCopy);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q->m_pImages[0], p->m_pImages[0]);
    EXPECT_EQ(Pixel(q, 1, 9, 5), 0xFF010203u);
    EXPECT_EQ(Kx2KGetImageRefCount(q->m_pImages[1]), 1);
    // Pages are 10 by 6, so cells of 5 by 3 give 10/5 = 2 columns and 6/3 = 2 rows.
    p->SetSize(5, 3);
    EXPECT_EQ(p->m_iColumns, 2);
    EXPECT_EQ(p->m_iRows, 2);
    p->SetSize(0, 3);
    EXPECT_EQ(p->m_iColumns, 2) << "a zero cell size keeps the counts";
}

TEST_F(Kx2KImageStoreTest, EndOfTheLastWorldFreesTheStore)
{
    // Adds a second user of the store. The first end leaves a count of 1 and the image alive; the
    // second frees the table.
    Kx2KInitImageStore();
    Kx2KCreateImage(m_uDevice, 2, 2);
    Kx2KEndImageStore(m_uDevice);
    EXPECT_EQ(Kx2KGetImageStoreWorldCount(), 1);
    EXPECT_NE(Kx2KGetImageSurface(0), nullptr);
    m_pScene.reset();
    Kx2KEndImageStore(m_uDevice);
    EXPECT_EQ(Kx2KGetImageStoreCapacity(), 0);
    Kx2KInitImageStore(); // for the fixture's own end
}
} // namespace
