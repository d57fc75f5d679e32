/*
 * Checks how sprites are cut into texture tiles and drawn through a batch, against a recording
 * device that logs each call as a name and an argument string. A test loads a blank page, sets
 * position, crop, scale or flags, clears the log and draws. It then compares the tile list of page
 * 0, the texels of the tile textures and the transforms parsed back out of the log. Later tests
 * cover whole scenes, composition targets, rescale requests, colour-key hits and the cursor. The
 * log is shared by all calls on the device, so ClearLog has to come right before the step whose
 * calls are counted.
 */
#include "engine/device/Kx2KSpriteDraw.h"

#include "engine/device/Kx2KViewport.h"
#include "support/SpriteFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace
{
// One SpriteDraw call together with the transform in force when it was made. m[0] and m[3] hold
// the scale, m[4] and m[5] the position.
struct BatchDraw
{
    float m[6]; // m11 m12 m21 m22 m41 m42
    int aRect[4];
    uint32_t uColor;
};

class Kx2KSpriteDrawTest : public SpriteFixture
{
  protected:
    // The transform set before each draw, with the draw's rectangle and colour.
    std::vector<BatchDraw> Draws() const
    {
        std::vector<BatchDraw> out;
        // Lives across loop turns on purpose: SpriteSetTransform fills the matrix, and the
        // SpriteDraw after it adds rectangle and colour and pushes a copy. A draw with no
        // transform of its own would repeat the previous one.
        BatchDraw pending{};
        for (const Pf::RecordedCall& c : System()->Calls())
        {
            unsigned uSerial = 0, uTexture = 0;
            if (c.sName == "SpriteSetTransform")
                std::sscanf(c.sArgs.c_str(), "#%u %f %f %f %f %f %f", &uSerial, &pending.m[0], &pending.m[1],
                            &pending.m[2], &pending.m[3], &pending.m[4], &pending.m[5]);
            else if (c.sName == "SpriteDraw")
            {
                // The two dashes are literal text in the log. If an argument there were logged as
                // anything else, sscanf would stop before the colour and uColor would keep its
                // earlier value.
                std::sscanf(c.sArgs.c_str(), "#%u #%u (%d,%d,%d,%d) - - 0x%X", &uSerial, &uTexture, &pending.aRect[0],
                            &pending.aRect[1], &pending.aRect[2], &pending.aRect[3], &pending.uColor);
                out.push_back(pending);
            }
        }
        return out;
    }
    static std::vector<Kx2KImageTile*> Tiles(iL2DSprite* p)
    {
        // Walks the linked list of page 0 in list order. The pointers belong to the sprite, so a
        // list taken before the tiles are freed or rebuilt must be fetched again.
        std::vector<Kx2KImageTile*> out;
        for (Kx2KImageTile* t = Kx2KImageTiles(p->m_pImages[0]); t; t = t->pNext)
            out.push_back(t);
        return out;
    }
    static Pf::SurfaceDesc TextureSize(Kx2KImageTile* t)
    {
        Pf::SurfaceDesc d;
        t->pTexture->GetLevelDesc(0, d);
        return d;
    }
    static uint32_t Texel(Kx2KImageTile* t, int x, int y)
    {
        Pf::RenderSurface* s = nullptr;
        t->pTexture->GetSurfaceLevel(0, &s);
        Pf::SurfaceDesc d;
        s->GetDesc(d);
        // The bytes are copied out before Release gives back the reference taken by
        // GetSurfaceLevel. The index below takes rows as uWidth texels of four bytes with no gap
        // between them.
        std::vector<uint8_t> bytes = Pf::RecordingBytesOf(s);
        s->Release();
        return reinterpret_cast<const uint32_t*>(bytes.data())[y * static_cast<int>(d.uWidth) + x];
    }
    // A 300 x 100 page whose pixels tell their place, cropped to (20, 10, 280, 80), at (5, 7).
    iL2DSprite* CroppedSprite(float fScale)
    {
        iL2DSprite* p = NewSprite();
        p->Load(nullptr, 1, 300, 100, 0);
        // x takes the low 12 bits and y the bits above, so the two can't mix while x stays below
        // 4096. Page pixel (20, 10) reads 0xFF00A014.
        FillPixels(p, 0, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(y << 12 | x); });
        p->SetPosition(5, 7);
        // The last two numbers are a width and a height, not a right and bottom edge: the crop
        // shows columns 20 to 299 and rows 10 to 89.
        p->SetCrop(20, 10, 280, 80);
        p->SetScale(fScale, fScale);
        p->EnableScale();
        return p;
    }
};

TEST_F(Kx2KSpriteDrawTest, TallRectangleSplitsIntoTilesOf256)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 1, 300, 100, 0);
    Kx2KBuildTiles(m_uDevice, p);
    std::vector<Kx2KImageTile*> t = Tiles(p);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->iColumn, 0);
    EXPECT_EQ(t[1]->iColumn, 1);
    EXPECT_EQ(t[0]->rcDraw.right, 256);
    EXPECT_EQ(t[0]->rcDraw.bottom, 100);
    EXPECT_EQ(t[1]->rcDraw.right, 44);
    EXPECT_EQ(t[1]->rcTile.left, 256);
    EXPECT_EQ(t[1]->rcTile.right, 300);

    p->Load(nullptr, 1, 600, 513, 0);
    // The tiles of the 300 x 100 page are dropped before the new build, so that the list read next
    // holds those of the 600 x 513 page alone.
    Kx2KFreeTiles(m_uDevice, p);
    Kx2KBuildTiles(m_uDevice, p);
    t = Tiles(p);
    ASSERT_EQ(t.size(), 9u) << "3 columns of 3 rows";
    // The list runs down a column before it moves to the next, so entry 1 is column 0, row 1.
    // Entry 8 is the last corner: 600 - 2 * 256 = 88 wide and 513 - 2 * 256 = 1 high.
    EXPECT_EQ(t[1]->iColumn, 0);
    EXPECT_EQ(t[1]->iRow, 1);
    EXPECT_EQ(t[8]->rcTile.right - t[8]->rcTile.left, 88);
    EXPECT_EQ(t[8]->rcTile.bottom - t[8]->rcTile.top, 1);
}

// One scale with the texture sizes, second tile position and transform scale expected for it.
struct ScaleCase
{
    float fScale;
    int iTextureW0, iTextureH, iTextureW1;
    float fX1;     // left of the second tile
    float fScaling;
};

class Kx2KSpriteDrawScaleTest : public Kx2KSpriteDrawTest, public ::testing::WithParamInterface<ScaleCase>
{
};

TEST_P(Kx2KSpriteDrawScaleTest, CroppedSpriteIsDrawnTileByTile)
{
    const ScaleCase& c = GetParam();
    iL2DSprite* p = CroppedSprite(c.fScale);
    System()->ClearLog();
    p->Draw();
    std::vector<Kx2KImageTile*> t = Tiles(p);
    ASSERT_EQ(t.size(), 2u);
    // Textures are one texel larger than the image they hold. At scale 1 the 280 x 80 crop splits
    // into widths 256 and 24, giving 257, 25 and a height of 81.
    EXPECT_EQ(TextureSize(t[0]).uWidth, static_cast<uint32_t>(c.iTextureW0));
    EXPECT_EQ(TextureSize(t[0]).uHeight, static_cast<uint32_t>(c.iTextureH));
    EXPECT_EQ(TextureSize(t[1]).uWidth, static_cast<uint32_t>(c.iTextureW1));
    EXPECT_EQ(TextureSize(t[0]).pool, Pf::kPoolManaged);
    // The shown rectangle starts at page pixel (20, 10); the second tile at (276, 10).
    if (c.fScale >= 1.0f)
    {
        // Left out for the reduced case, whose texels no longer match page pixels one to one.
        EXPECT_EQ(Texel(t[0], 0, 0), 0xFF000000u | (10 << 12 | 20));
    }
    if (c.fScale == 1.0f)
    {
        EXPECT_EQ(Texel(t[1], 3, 2), 0xFF000000u | (12 << 12 | 279));
    }

    std::vector<BatchDraw> d = Draws();
    ASSERT_EQ(d.size(), 2u);
    // The left edge is position plus crop offset, 5 + 20 = 25, and the top 7 + 10 = 17. The crop
    // offset is not scaled.
    const float aX[2] = {25.0f, c.fX1};
    const int aW[2] = {256, 24};
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FLOAT_EQ(d[i].m[0], c.fScaling) << i;
        EXPECT_FLOAT_EQ(d[i].m[3], c.fScaling) << i;
        EXPECT_FLOAT_EQ(d[i].m[4], aX[i]) << i;
        EXPECT_FLOAT_EQ(d[i].m[5], 17.0f) << i;
        EXPECT_EQ(d[i].aRect[2], aW[i]) << i;
        EXPECT_EQ(d[i].aRect[3], 80) << i;
        EXPECT_EQ(d[i].uColor, 0xFFFFFFFFu);
    }
    EXPECT_EQ(System()->CountCalls("SpriteBegin"), 1u) << "a draw outside a scene brackets itself";
    EXPECT_TRUE(System()->Errors().empty());
    EXPECT_FALSE(p->m_uFlags & kL2DRebuildTiles);
}

// The second tile starts at 25 + 256 * scale: 281, 153 and 537. At 0.5 the textures shrink to 128
// + 1, 40 + 1 and 12 + 1 while the transform stays at 1. At 2 the textures keep full size and the
// transform carries 2.001, which EXPECT_FLOAT_EQ tells apart from 2.
INSTANTIATE_TEST_SUITE_P(Scales, Kx2KSpriteDrawScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 257, 81, 25, 281.0f, 1.0f},
                                           ScaleCase{0.5f, 129, 41, 13, 153.0f, 1.0f},
                                           ScaleCase{2.0f, 257, 81, 25, 537.0f, 2.001f}));

TEST_F(Kx2KSpriteDrawTest, ReducedSpriteKeepsItsReductionOnRefresh)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 1, 256, 256, 0);
    p->SetScale(0.5f, 0.5f);
    p->Draw();
    std::vector<Kx2KImageTile*> t = Tiles(p);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(TextureSize(t[0]).uWidth, 129u);
    p->Clear(0, 0, 0, 255);
    p->Draw();
    // t was fetched before Clear, so this relies on the second Draw refilling the existing tile.
    // The 256 page halves to 128 texels, with 127 as the last filled index.
    EXPECT_EQ(Texel(t[0], 127, 127), 0xFF0000FFu);
    EXPECT_EQ(Texel(t[0], 128, 128), 0u) << "the texel past the reduced image stays empty";
}

TEST_F(Kx2KSpriteDrawTest, MirroredTileIsFlippedInTheTransform)
{
    iL2DSprite* p = NewSprite();
    p->SetPosition(100, 50);
    p->Load(nullptr, 1, 40, 20, 0);
    p->m_uFlags |= kL2DMirrorLR;
    System()->ClearLog();
    p->Draw();
    std::vector<BatchDraw> d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FLOAT_EQ(d[0].m[0], -1.0f);
    EXPECT_FLOAT_EQ(d[0].m[3], 1.0f);
    // With a scale of -1, x maps to 140 - x: the left edge 0 lands on 140 and the right edge 40 on
    // 100, so the sprite still covers 100 to 140.
    EXPECT_FLOAT_EQ(d[0].m[4], 140.0f) << "its right edge where its left was";
}

TEST_F(Kx2KSpriteDrawTest, SceneIsDrawnInOneBatchAndComposedSpritesAreSkipped)
{
    iL2DSprite* a = NewSprite();
    a->Load(nullptr, 1, 8, 8, 0);
    iL2DSprite* b = NewSprite();
    b->Load(nullptr, 1, 8, 8, 0);
    iL2DSprite* c = NewSprite();
    c->Load(nullptr, 1, 4, 4, 0);
    c->Compose(a->m_uID);
    EXPECT_TRUE(a->m_bRenderTargetReady);
    Kx2KViewport viewport;
    viewport.viewport = Pf::RenderViewport{0, 0, 100, 50, 0.0f, 1.0f};
    const float aGrey[3] = {0.5f, 0.5f, 0.5f};
    System()->ClearLog();
    Kx2KRenderScene2D(m_uDevice, &viewport, m_pScene.get(), 1, aGrey);
    ASSERT_EQ(CallArgs("Clear").size(), 1u);
    // 0.5 * 255 is 127.5, cut down to 127, or 0x7F, in each channel.
    EXPECT_NE(CallArgs("Clear")[0].find("0xFF7F7F7F"), std::string::npos) << CallArgs("Clear")[0];
    EXPECT_EQ(System()->CountCalls("BeginScene"), 1u);
    EXPECT_EQ(System()->CountCalls("SpriteBegin"), 1u);
    // a and b are 8 x 8, one tile each, which makes two draws; c was composed onto a.
    EXPECT_EQ(System()->CountCalls("SpriteDraw"), 2u) << "the composed sprite is not drawn by its scene";
    EXPECT_EQ(System()->CountCalls("SpriteEnd"), 1u);
    EXPECT_EQ(System()->CountCalls("EndScene"), 1u);
    EXPECT_TRUE(System()->Errors().empty());
    EXPECT_FALSE(m_pScene->IsLayoutDirty());
    EXPECT_FALSE(m_pScene->IsRenderOrderDirty());
}

TEST_F(Kx2KSpriteDrawTest, CompositionTargetIsReleasedAroundAReset)
{
    iL2DSprite* a = NewSprite();
    a->Load(nullptr, 1, 8, 8, 0);
    iL2DSprite* c = NewSprite();
    c->Load(nullptr, 1, 4, 4, 0);
    const int iBefore = Device()->LiveObjects(Pf::kPoolDefault); // the record's back buffer and depth
    c->Compose(a->m_uID);
    EXPECT_EQ(Device()->LiveObjects(Pf::kPoolDefault), iBefore + 1);
    // Returns how many targets were released. As in Direct3D 9, a default-pool object still alive
    // would make a device reset fail.
    EXPECT_EQ(Kx2KReleaseRenderTargets(), 1);
    EXPECT_EQ(Device()->LiveObjects(Pf::kPoolDefault), iBefore) << "the target does not keep Reset from succeeding";
    Kx2KRestoreRenderTargets();
    EXPECT_NE(Kx2KGetImageSurface(a->m_pImages[0]), nullptr);
}

TEST_F(Kx2KSpriteDrawTest, RescaleRequestRebuildsEveryVisibleSprite)
{
    iL2DSprite* a = NewSprite();
    a->Load(nullptr, 1, 8, 8, 0);
    Kx2KViewport viewport;
    Kx2KRenderScene2D(m_uDevice, &viewport, m_pScene.get(), 0);
    // The first render has built the tile and cleared the flag, so the texture created after
    // ClearLog can be put down to the rescale request.
    EXPECT_FALSE(a->m_uFlags & kL2DRebuildTiles);
    Kx2KRequestRescale();
    System()->ClearLog();
    Kx2KRenderScene2D(m_uDevice, &viewport, m_pScene.get(), 0);
    EXPECT_EQ(System()->CountCalls("CreateTexture"), 1u);
}

TEST_F(Kx2KSpriteDrawTest, KeyPixelIsTheKeyColourWithZeroAlpha)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 1, 4, 4, 0);
    p->SetColorKey(0x10, 0x20, 0x30, 1);
    // The key colour with a zero alpha byte.
    FillPixels(p, 0, [](int x, int) { return x == 1 ? 0x00102030u : 0xFF102030u; });
    // Both columns share the key's red, green and blue; the alpha byte alone decides between 1 and
    // 0.
    EXPECT_EQ(Kx2KIsKeyPixel(m_uDevice, p, 1, 0), 1);
    EXPECT_EQ(Kx2KIsKeyPixel(m_uDevice, p, 0, 0), 0);
    EXPECT_EQ(Kx2KIsKeyPixel(m_uDevice, p, 4, 0), 0) << "outside the page";
    EXPECT_EQ(Kx2KIsKeyPixel(m_uDevice, p, -1, 0), 0);
}

TEST_F(Kx2KSpriteDrawTest, CursorIsMadeFromTheFirstTile)
{
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 1, 16, 16, 0);
    EXPECT_EQ(Kx2KSetCursor(m_uDevice, 3, 4, p), 1);
    ASSERT_EQ(CallArgs("SetCursorProperties").size(), 1u);
    // The texture is 32 wide for a 16-wide sprite, not the 17 that the one-texel margin of the
    // draw tests would give.
    EXPECT_EQ(TextureSize(Tiles(p)[0]).uWidth, 32u);
    EXPECT_EQ(Kx2KSetCursor(m_uDevice, 0, 0, nullptr), 0);
    EXPECT_EQ(Kx2KSetCursorPosition(m_uDevice, 5, 6), 1);
    EXPECT_EQ(Kx2KSetCursorPosition(0, 5, 6), 0);
}
} // namespace
