/*
 * Pins down the rules of a single sprite: which flags its setters raise, how clip, page and crop
 * values are limited, how the screen rectangle is worked out and who owns the image pages. Sprites
 * are made and deleted through the fixture's scene, which also registers them and files them as
 * visible or hidden. Where a test checks a dirty flag, it clears the flag first, so finding it set
 * proves that the call raised it.
 */
#include "engine/objects/iL2DSprite.h"

#include "support/SpriteFixtures.h"

#include <gtest/gtest.h>

namespace
{
class iL2DSpriteTest : public SpriteFixture
{
};

TEST_F(iL2DSpriteTest, NewSpriteIsVisibleEmptyAndRegistered)
{
    const int iBefore = KxGetSpriteNumber();
    iL2DSprite* p = NewSprite();
    EXPECT_EQ(KxGetSpriteNumber(), iBefore + 1);
    EXPECT_NE(p->GetVisible(), 0);
    EXPECT_EQ(p->m_uFlags, 0x0A10u);
    EXPECT_EQ(p->m_uID >> 24, 0x0Au);
    EXPECT_EQ(KxGetSpriteID(p), p->m_uID);
    EXPECT_EQ(p->m_pImages, nullptr);
    // One extra bit in the middle of the id, or another type in its top byte, must find nothing,
    // so a lookup cannot go by the low bits alone.
    EXPECT_EQ(KxFindSprite(p->m_uID | 0x00100000u), nullptr);
    EXPECT_EQ(KxFindSprite(0x0B000000u), nullptr);
    m_pScene->DeleteSprite(p->m_uID);
    EXPECT_EQ(KxGetSpriteNumber(), iBefore);
}

TEST_F(iL2DSpriteTest, ClipTakesOnlyValuesInsideTheCounts)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 3, 4, 4, 0);
    p->m_iColumns = p->m_iRows = 2;
    p->m_uFlags &= ~kL2DContentDirty;
    // Each value is judged on its own. Page 5 is outside 0 to 2 and leaves the page at 0, while
    // column 1 and row 1 fit the 2 by 2 grid. The source cell then starts at 1 * 4 = 4 on both
    // axes.
    p->SetClip(5, 1, 1);
    int iPage = -1, iColumn = -1, iRow = -1;
    p->GetClip(&iPage, &iColumn, &iRow);
    EXPECT_EQ(iPage, 0);
    EXPECT_EQ(iColumn, 1);
    EXPECT_EQ(iRow, 1);
    EXPECT_TRUE(p->m_uFlags & kL2DContentDirty);
    EXPECT_EQ(p->m_rcSource.left, 4);
    EXPECT_EQ(p->m_rcSource.top, 4);
}

TEST_F(iL2DSpriteTest, PageStepsStopOrWrap)
{
    struct Case
    {
        // With three pages, 1 + 2 = 3 runs past the end: without wrapping the page stops at 2 and
        // the result is 0, with wrapping it becomes 0 and the result is 1. Going back, 1 - 5 = -4
        // stops at page 0 and still gives 1.
        int iStart, iStep, bWrap, iResult, iPage;
    } cases[] = {{1, 2, 0, 0, 2}, {1, 2, 1, 1, 0}, {0, 1, 0, 1, 1}, {1, -5, 0, 1, 0}};
    for (const Case& c : cases)
    {
        iL2DSprite* p = NewSprite();
        p->Load(nullptr, 3, 4, 4, 0);
        p->m_iPage = c.iStart;
        p->m_uFlags &= ~kL2DContentDirty;
        EXPECT_EQ(p->NextPage(c.iStep, c.bWrap), c.iResult);
        EXPECT_EQ(p->m_iPage, c.iPage);
        // The content flag follows the result and not the page number: the first case goes from
        // page 1 to 2, returns 0 and leaves the flag clear.
        EXPECT_EQ((p->m_uFlags & kL2DContentDirty) != 0, c.iResult == 1);
    }
}

TEST_F(iL2DSpriteTest, CropIsCutToTheCell)
{
    iL2DSprite* p = NewSprite();
    p->SetSize(64, 64);
    p->m_uFlags &= ~kL2DRebuildTiles;
    // From x = 10 a 64 wide cell has 54 left, so the width 100 is cut to 54 and the height 50
    // fits. A start at 70 lies beyond the cell and gives width 0, not a negative one.
    p->SetCrop(10, 0, 100, 50);
    EXPECT_EQ(p->m_iCropWidth, 54);
    EXPECT_EQ(p->m_iCropHeight, 50);
    EXPECT_TRUE(p->m_uFlags & kL2DRebuildTiles);
    p->SetCrop(70, 0, 10, 10);
    EXPECT_EQ(p->m_iCropWidth, 0);
}

TEST_F(iL2DSpriteTest, ScreenRectangleFollowsParentsButNotTheirScale)
{
    iL2DSprite* parent = NewSprite();
    parent->SetPosition(100, 50);
    parent->SetScale(2.0f, 2.0f);
    iL2DSprite* child = NewSprite(parent->m_uID);
    child->SetPosition(10, 5);
    child->SetSize(30, 20);
    child->SetScale(1.5f, 0.5f);
    // Positions add up: 100 + 10 = 110 and 50 + 5 = 55. Only the child's own scale sizes it: 30 *
    // 1.5 = 45 gives right 155, and 20 * 0.5 = 10 gives bottom 65.
    EXPECT_EQ(child->m_rcScreen.left, 110);
    EXPECT_EQ(child->m_rcScreen.top, 55);
    EXPECT_EQ(child->m_rcScreen.right, 155);
    EXPECT_EQ(child->m_rcScreen.bottom, 65);
    parent->SetParent(child->m_uID);
    EXPECT_EQ(parent->GetParent(), 0u) << "a cycle is refused";
    EXPECT_TRUE(m_pScene->IsLayoutDirty());
}

TEST_F(iL2DSpriteTest, CloneSharesPagesAndCopyOwnsThem)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 3, 4, 4, 0);
    p->m_iPage = 2;
    p->SetName("hero");
    iL2DSprite* clone = KxFindSprite(p->Clone());
    iL2DSprite* copy = KxFindSprite(p->Copy());
    ASSERT_TRUE(clone && copy);
    EXPECT_EQ(clone->m_pImages[1], p->m_pImages[1]);
    EXPECT_NE(copy->m_pImages[1], p->m_pImages[1]);
    EXPECT_EQ(copy->m_iPage, 0) << "the clip is set before the counts";
    EXPECT_STREQ(copy->GetName(), "hero");
    // The clone holds the same image slots, so a shared page counts two owners; the copy's pages
    // are counted apart. Deleting the original leaves one owner and the surface stays, and
    // deleting the clone drops the last one and frees it.
    const int iShared = p->m_pImages[0];
    EXPECT_EQ(Kx2KGetImageRefCount(iShared), 2);
    m_pScene->DeleteSprite(p->m_uID);
    EXPECT_NE(Kx2KGetImageSurface(iShared), nullptr);
    EXPECT_EQ(Kx2KGetImageRefCount(iShared), 1);
    m_pScene->DeleteSprite(clone->m_uID);
    EXPECT_EQ(Kx2KGetImageSurface(iShared), nullptr);
}

TEST_F(iL2DSpriteTest, CopyOfHiddenSpriteIsFiledHidden)
{
    iL2DSprite* p = NewSprite();
    p->SetVisible(0);
    iL2DSprite* copy = KxFindSprite(p->Copy());
    EXPECT_EQ(copy->GetVisible(), 0);
    EXPECT_NE(m_pScene->GetHiddenList().Find(copy), nullptr);
    EXPECT_EQ(m_pScene->GetVisibleList().Find(copy), nullptr);
}

TEST_F(iL2DSpriteTest, NameKeeps31Characters)
{
    iL2DSprite* p = NewSprite();
    p->SetName(std::string(40, 'n').c_str());
    EXPECT_EQ(std::string(p->GetName()), std::string(31, 'n'));
}

TEST_F(iL2DSpriteTest, RenderTargetSpriteHasOnePage)
{
    iL2DSprite* p = NewSprite();
    const int iSlot = p->CreateAsRenderTarget(16, 8);
    ASSERT_GE(iSlot, 0);
    EXPECT_EQ(p->m_iPages, 1);
    EXPECT_EQ(p->m_pImages[0], iSlot);
    EXPECT_EQ(Kx2KGetRenderTargetRecordCount(), 1);
    // Makes the next device creation fail, which the call has to report as -1 in place of a slot
    // number.
    Device()->FailNthCreate(1);
    EXPECT_EQ(p->CreateAsRenderTarget(16, 8), -1);
}
} // namespace
