/*
 * Drives sprite and image handles and compares what they report with the fields and flags of the
 * engine object behind the same id. Sprites are made in the default 2D scene of the fixture's
 * world, and most paging and pixel tests start from one sheet sprite with three blank pages. Where
 * a test is about a dirty or rebuild flag, it clears the flag on the object first, so that the
 * call under test is what sets it or leaves it clear. Pixel checks lock a page, read it and unlock
 * it again.
 */
#include "engine/world/LFnSprite.h"

#include "engine/objects/iL2DImage.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL2DSprite.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"
#include "support/HandleFixtures.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class SpriteHandleTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        // The world handle is needed only to ask for the id of the default 2D scene. m_Scene2D
        // keeps that id, so the world handle can end with this function.
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        m_Scene2D.SetObjectID(world.GetDefaultScene2D());
    }
    // Makes a sprite in the fixture's scene and returns a handle bound to it. With the default
    // parent 0 the sprite hangs directly in the scene.
    LFnSprite NewSprite(SPRITEid uParent = 0)
    {
        LFnSprite sprite;
        sprite.SetObjectID(m_Scene2D.CreateSprite(uParent));
        return sprite;
    }
    // A sprite of three blank 16 x 16 pages cut into cells of 8 x 4: 2 columns, 4 rows.
    LFnSprite SheetSprite()
    {
        LFnSprite sprite = NewSprite();
        // EXPECT is used because a fatal ASSERT can only stand in a function that returns void,
        // and this one returns the sprite.
        EXPECT_EQ(-1, sprite.Load("", 3, 16, 16, 0));
        sprite.SetSize(8, 4);
        return sprite;
    }
    // Gives the clip as page, column and row in that order, which the paging test relies on when
    // it indexes the result. The start value -1 is one that SetClip refuses, so an output that was
    // not written stands out.
    static std::vector<int> Clip(LFnSprite& s)
    {
        int p = -1, c = -1, r = -1;
        s.GetClip(&p, &c, &r);
        return {p, c, r};
    }
    // Looks up the object behind the handle, for fields and flags that are checked directly.
    static iL2DSprite* Object(LFnSprite& s) { return KxFindSprite(s.GetObjectID()); }

    LFnScene2D m_Scene2D;
};
} // namespace

TEST_F(SpriteHandleTest, PagingStopsOrWrapsAtTheCount)
{
    LFnSprite sprite = SheetSprite();
    int iPages = 0, iColumns = 0, iRows = 0;
    sprite.GetClipAmount(&iPages, &iColumns, &iRows);
    ASSERT_EQ((std::vector<int>{3, 2, 4}), (std::vector<int>{iPages, iColumns, iRows}));

    // One step of paging: where to start, how far to go and whether to wrap, then the expected
    // return value and the position shown afterwards.
    struct Case
    {
        int (LFnSprite::*next)(int, int);
        int iStart; // page, column or row set first
        int iStep;
        int bWrap;
        int iResult;
        int iShown;
    };
    // A step that stays in range returns 1, and so does one that wraps. Without wrap, a step too
    // far stops at the last position and returns 0: page 0 plus 5 shows page 2 of 0 to 2. Row 0
    // plus 3 is still in range, because the last of four rows is 3.
    const Case cases[] = {
        {&LFnSprite::NextPage, 1, 1, 0, 1, 2}, // to the last page
        {&LFnSprite::NextPage, 2, 1, 0, 0, 2}, // past it: stays, 0
        {&LFnSprite::NextPage, 2, 1, 1, 1, 0}, // with wrap: page 0, 1
        {&LFnSprite::NextPage, 0, 5, 0, 0, 2},   {&LFnSprite::NextColumn, 1, 1, 0, 0, 1},
        {&LFnSprite::NextColumn, 1, 1, 1, 1, 0}, {&LFnSprite::NextRow, 0, 3, 0, 1, 3},
        {&LFnSprite::NextRow, 3, 1, 1, 1, 0},
    };
    int i = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(i++);
        // Turns the member pointer into the index of its value in Clip(): 0 for page, 1 for
        // column, 2 for row.
        const int iWhich = c.next == &LFnSprite::NextPage ? 0 : c.next == &LFnSprite::NextColumn ? 1 : 2;
        // The two values not under test go back to 0 on each round, so a case does not depend on
        // where the one before it ended.
        sprite.SetClip(iWhich == 0 ? c.iStart : 0, iWhich == 1 ? c.iStart : 0, iWhich == 2 ? c.iStart : 0);
        ASSERT_EQ(c.iStart, Clip(sprite)[iWhich]);
        EXPECT_EQ(c.iResult, (sprite.*c.next)(c.iStep, c.bWrap));
        EXPECT_EQ(c.iShown, Clip(sprite)[iWhich]);
    }
}

TEST_F(SpriteHandleTest, SetClipTakesOnlyValuesInRange)
{
    LFnSprite sprite = SheetSprite();
    sprite.SetClip(1, 1, 2);
    // SheetSprite and the first SetClip may have left the flag set. It is cleared so that the
    // check below proves that a partly accepted clip marks the content dirty.
    Object(sprite)->m_uFlags &= ~kL2DContentDirty;
    // The page equals the count: it stays, the valid column and row are taken.
    sprite.SetClip(3, 0, 3);
    EXPECT_EQ((std::vector<int>{1, 0, 3}), Clip(sprite));
    EXPECT_NE(0u, Object(sprite)->m_uFlags & kL2DContentDirty);
    // Each value is just outside its range: -1 is below the first page, and 2 columns and 4 rows
    // equal the counts. Each is judged on its own and all three stay as they were.
    sprite.SetClip(-1, 2, 4);
    EXPECT_EQ((std::vector<int>{1, 0, 3}), Clip(sprite));
    sprite.GetClip(nullptr, nullptr, nullptr);
}

TEST_F(SpriteHandleTest, ClearFillsOnlyPagesOfTheSprite)
{
    LFnSprite sprite = SheetSprite();
    // Reads the top left pixel of a page. If the lock gives no memory, it returns a marker value
    // in place of reading through null.
    auto pixel = [&](int iPage)
    {
        int iPitch = 0;
        auto* p = static_cast<uint32_t*>(sprite.LockImage(iPage, nullptr, nullptr, &iPitch, nullptr));
        const uint32_t u = p ? p[0] : 0xDEADBEEFu;
        sprite.UnlockImage(iPage);
        return u;
    };
    const uint32_t uBlank = pixel(2);
    // The flag is cleared after the read above, so only the two refused Clear calls lie between
    // here and the check that it is still clear.
    Object(sprite)->m_uFlags &= ~kL2DContentDirty;
    // Page 3 equals the page count and -1 is below the first page, so neither call may change a
    // pixel or mark the sprite dirty.
    sprite.Clear(3, 255, 0, 0);
    sprite.Clear(-1, 255, 0, 0);
    EXPECT_EQ(0u, Object(sprite)->m_uFlags & kL2DContentDirty);
    EXPECT_EQ(uBlank, pixel(2));
    sprite.Clear(2, 255, 0, 0);
    // Red 255 with green and blue 0 is stored with full alpha on top: FF alpha, FF red, 00 green,
    // 00 blue.
    EXPECT_EQ(0xFFFF0000u, pixel(2));
    EXPECT_NE(0u, Object(sprite)->m_uFlags & kL2DContentDirty);
    EXPECT_EQ(nullptr, sprite.LockImage(3, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(SpriteHandleTest, CropIsCutToTheSpriteAndSizeResetsIt)
{
    LFnSprite sprite = NewSprite();
    sprite.SetSize(40, 30);
    iL2DSprite* p = Object(sprite);
    auto crop = [&] { return std::vector<int>{p->m_iCropX, p->m_iCropY, p->m_iCropWidth, p->m_iCropHeight}; };
    EXPECT_EQ((std::vector<int>{0, 0, 40, 30}), crop());
    p->m_uFlags &= ~kL2DRebuildTiles;
    // The far edges are cut to the 40 x 30 sprite: from x = 10 a width of 30 is left, and from y =
    // 5 a height of 25. The position itself is kept.
    sprite.SetCrop(10, 5, 100, 100);
    EXPECT_EQ((std::vector<int>{10, 5, 30, 25}), crop());
    EXPECT_NE(0u, p->m_uFlags & kL2DRebuildTiles);
    // The same crop again changes nothing, even a flag cleared since.
    p->m_uFlags &= ~kL2DRebuildTiles;
    sprite.SetCrop(10, 5, 30, 25);
    EXPECT_EQ(0u, p->m_uFlags & kL2DRebuildTiles);
    // The crop starts at x = 50, to the right of the 40 wide sprite. The width becomes 0 and not
    // negative, while x stays 50 and the height of 10 fits.
    sprite.SetCrop(50, 0, 10, 10);
    EXPECT_EQ((std::vector<int>{50, 0, 0, 10}), crop());
    // A new size discards the crop and sets it to the whole sprite, so a crop has to be set again
    // after each resize.
    sprite.SetSize(20, 10);
    EXPECT_EQ((std::vector<int>{0, 0, 20, 10}), crop());
    int w = 0, h = 0;
    sprite.GetSize(&w, &h);
    EXPECT_EQ(20, w);
    EXPECT_EQ(10, h);
}

TEST_F(SpriteHandleTest, PositionsAddUpTheParentChain)
{
    LFnSprite parent = NewSprite();
    LFnSprite child = NewSprite(parent.GetObjectID());
    parent.SetPosition(100, 20);
    child.SetPosition(5, 5);
    int x = 0, y = 0;
    // The parent's position is added to the child's: 100 + 5 across and 20 + 5 down.
    child.GetScreenPosition(&x, &y);
    EXPECT_EQ(105, x);
    EXPECT_EQ(25, y);
    // Only with both outputs.
    x = -1;
    child.GetScreenPosition(&x, nullptr);
    EXPECT_EQ(-1, x);
    child.GetPosition(&x, nullptr);
    EXPECT_EQ(5, x);
    child.SetHotSpot(2, 3, 9);
    int z = 0;
    // The hot spot is read back in screen terms: the offset (2, 3) is added to the screen position
    // (105, 25), giving (107, 28). The third value, 9, comes back as it was set.
    child.GetHotSpot(&x, &y, &z);
    EXPECT_EQ((std::vector<int>{107, 28, 9}), (std::vector<int>{x, y, z}));
    // An id that names no sprite does not keep the old parent; the child ends up with none.
    child.SetParent(0x0a00ffffu);
    EXPECT_EQ(0u, child.GetParent());
}

TEST_F(SpriteHandleTest, FlagsSetByTheHandle)
{
    LFnSprite sprite = NewSprite();
    iL2DSprite* p = Object(sprite);
    // A visible sprite reports 16 and not 1, even after SetVisible(1), so a caller has to test for
    // non-zero.
    EXPECT_EQ(16, sprite.GetVisible());
    sprite.SetVisible(0);
    EXPECT_EQ(0, sprite.GetVisible());
    // Hiding also puts the sprite on its scene's hidden list, so the flag and the list change
    // together.
    EXPECT_NE(nullptr, KxFindScene2D(m_Scene2D.GetObjectID())->GetHiddenList().Find(p));
    sprite.SetVisible(1);
    EXPECT_EQ(16, sprite.GetVisible());

    // The setters differ in their parameters, so each is wrapped in a lambda without captures,
    // which converts to this plain function pointer.
    struct Case
    {
        void (*set)(LFnSprite&, int);
        uint32_t uFlag;
    };
    const Case cases[] = {
        {[](LFnSprite& s, int b) { s.SetMirrorLR(b); }, kL2DMirrorLR},
        {[](LFnSprite& s, int b) { s.SetMirrorUD(b); }, kL2DMirrorUD},
        {[](LFnSprite& s, int b) { s.SetContentDirty(b != 0); }, kL2DContentDirty},
        {[](LFnSprite& s, int b) { s.SetColorKey(1, 2, 3, b); }, kL2DColorKey},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.uFlag);
        c.set(sprite, 1);
        EXPECT_NE(0u, p->m_uFlags & c.uFlag);
        c.set(sprite, 0);
        EXPECT_EQ(0u, p->m_uFlags & c.uFlag);
    }
    sprite.SetColorKey(1, 2, 3, 1);
    // The key is packed with full alpha above red, green and blue: 1, 2, 3 gives FF 01 02 03.
    EXPECT_EQ(0xFF010203u, p->m_uColorKey);

    p->m_uFlags &= ~kL2DRebuildTiles;
    sprite.SetScale(2.0f, 0.5f);
    EXPECT_NE(0u, p->m_uFlags & kL2DRebuildTiles);
    float sx = 0, sy = 0;
    sprite.GetScale(&sx, &sy);
    EXPECT_EQ(2.0f, sx);
    EXPECT_EQ(0.5f, sy);
    sprite.SetOpaque(0.25f);
    EXPECT_EQ(0.25f, p->m_fOpaque);
    sprite.SetRotate(1, 2, 3);
    float a = 0, b = 0, c = 0;
    sprite.GetRotate(&a, &b, &c);
    EXPECT_EQ((std::vector<float>{1, 2, 3}), (std::vector<float>{a, b, c}));
    // Names are cut to 31 characters: of the 40 passed in, the last nine are lost.
    sprite.SetName(std::string(40, 'n').c_str());
    EXPECT_EQ(std::string(31, 'n'), sprite.GetName());
}

TEST_F(SpriteHandleTest, CopiesAndScenesOfTheSameWorld)
{
    LFnSprite sprite = SheetSprite();
    sprite.SetName("one");
    LFnSprite copy, clone;
    copy.SetObjectID(sprite.Copy());
    clone.SetObjectID(sprite.Clone());
    EXPECT_STREQ("one", copy.GetName());
    int iPages = 0;
    clone.GetClipAmount(&iPages, nullptr, nullptr);
    EXPECT_EQ(3, iPages);
    // Page slots: a copy has its own, a clone shares them.
    EXPECT_NE(Object(sprite)->m_pImages[0], Object(copy)->m_pImages[0]);
    EXPECT_EQ(Object(sprite)->m_pImages[0], Object(clone)->m_pImages[0]);

    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    const SCENE2Did uOther = world.CreateScene2D();
    // No scene has this id, so the sprite stays where it is.
    sprite.ChangeScene(0x04001234u);
    EXPECT_EQ(m_Scene2D.GetObjectID(), sprite.GetHost());
    sprite.ChangeScene(uOther);
    EXPECT_EQ(uOther, sprite.GetHost());
    LFnGameWorld second;
    second.SetObjectID(NewWorld());
    // This scene exists but belongs to another world. The move is refused and the sprite stays in
    // uOther, since sprites change scenes only within their world.
    sprite.ChangeScene(second.GetDefaultScene2D());
    EXPECT_EQ(uOther, sprite.GetHost());
}

TEST_F(SpriteHandleTest, ImageSizeIsReadThroughItsHandle)
{
    iL2DImage image;
    image.m_iWidth = 64;
    image.m_iHeight = 32;
    LFnImage handle;
    handle.SetObjectID(KxRegisterImage(&image));
    int w = 0, h = 0;
    handle.QuerySize(&w, nullptr);
    handle.QuerySize(nullptr, &h);
    EXPECT_EQ(64, w);
    EXPECT_EQ(32, h);
    // The image lives on the stack of this test, so it has to leave the table before the function
    // ends, or the table would keep a pointer to a dead object.
    KxUnregisterImage(&image);
    w = -1;
    // The handle still holds the id, but it no longer leads to an image, so w keeps its -1.
    handle.QuerySize(&w, &h);
    EXPECT_EQ(-1, w);
}

TEST_F(SpriteHandleTest, DrawImageTakesTheRectangleAndSkipsTheUnusedArguments)
{
    TempFolder dir;
    std::vector<uint8_t> px;
    // The third byte counts the pixels from 0 to 15 in stored order, so a copied pixel tells which
    // source position it came from.
    for (int i = 0; i < 16; ++i)
        px.insert(px.end(), {9, 0, static_cast<uint8_t>(i)});
    const std::string path = dir.Write("src.bmp", qmtest::BmpFile(4, 4, 24, {}, px, 0, true));
    LFnSprite sprite = SheetSprite();
    auto pixel = [&](int x, int y)
    {
        int iPitch = 0;
        auto* p = static_cast<uint8_t*>(sprite.LockImage(0, nullptr, nullptr, &iPitch, nullptr));
        // The pitch is in bytes, so the row offset is added to a byte pointer first; only then is
        // the row read as 32-bit pixels and indexed by x.
        const uint32_t u = p ? reinterpret_cast<uint32_t*>(p + y * iPitch)[x] : 0xDEADBEEFu;
        sprite.UnlockImage(0);
        return u;
    };
    // The page starts out blue, so a pixel that the copy did not touch, such as (1, 3) just left
    // of the target, can be told from a copied one.
    sprite.Clear(0, 0, 0, 255);
    // The fourth and fifth arguments change nothing; the source rectangle (1, 1, 2, 2) lands at (2, 3).
    sprite.DrawImage(0, 2, 3, 99, -99, path.c_str(), 1, 1, 2, 2);
    EXPECT_EQ(0xFF090009u, pixel(2, 3)); // source (1, 1) top-down is stored row 2, column 1: pixel 9
    EXPECT_EQ(0xFF0000FFu, pixel(1, 3));
    sprite.DrawImage(3, 0, 0, 0, 0, path.c_str(), 0, 0, 2, 2);
    // Text with every argument, the last four taken and not used.
    sprite.DrawText(0, 0, 0, "a", 255, 255, 255, "Arial", 8, 0, 1, 1, 2, 3);
    EXPECT_EQ(0xFFFFFFFFu, pixel(0, 0));
}

TEST_F(SpriteHandleTest, LoadFromMemoryMakesOnePageFromThePixels)
{
    // 2 x 2 pixels, blue, green, red each, top row first.
    const std::vector<uint8_t> px = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    LFnSprite sprite = NewSprite();
    // Three pages are asked for, but pixels in memory make just one. The page count is used in the
    // call without pixels further down, where 2 gives two pages.
    ASSERT_EQ(1, sprite.LoadFromMemory(px.data(), 3, 2, 2, 0));
    int iPages = 0, iColumns = 0, iRows = 0;
    sprite.GetClipAmount(&iPages, &iColumns, &iRows);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), (std::vector<int>{iPages, iColumns, iRows}));
    int w = 0, h = 0, iPitch = 0;
    uint32_t uFormat = 0;
    auto* p = static_cast<uint8_t*>(sprite.LockImage(0, &w, &h, &iPitch, &uFormat));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(2, w);
    EXPECT_EQ(2, h);
    EXPECT_EQ(21u, uFormat); // A8R8G8B8
    EXPECT_EQ(0xFF030201u, reinterpret_cast<uint32_t*>(p)[0]);
    // The second row is reached through the pitch, not the width. Its second pixel holds the bytes
    // 10, 11, 12, and with blue lowest they read 0C 0B 0A below the alpha.
    EXPECT_EQ(0xFF0C0B0Au, reinterpret_cast<uint32_t*>(p + iPitch)[1]);
    sprite.UnlockImage(0);

    // No pixels: blank pages of the size and -1; a zero size: no pages and 0.
    EXPECT_EQ(-1, sprite.LoadFromMemory(nullptr, 2, 4, 4, 0));
    sprite.GetClipAmount(&iPages, nullptr, nullptr);
    EXPECT_EQ(2, iPages);
    // The zero width also drops the two blank pages made just before, so the lock that follows
    // finds no page 0.
    EXPECT_EQ(0, sprite.LoadFromMemory(px.data(), 1, 0, 2, 0));
    EXPECT_EQ(nullptr, sprite.LockImage(0, nullptr, nullptr, nullptr, nullptr));
}
