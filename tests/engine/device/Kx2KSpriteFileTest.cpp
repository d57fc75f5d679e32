/*
 * Checks the path from image files to sprite pages and surfaces for BMP, TGA, JPEG, LB and list
 * files. Small images are built in memory, then written to a temporary folder that SetUp makes the
 * image folder, or placed in the entry map of a packed file. Tests go through the sprite's Load,
 * which looks files up by bare name, or call the readers directly with a full path. Results are
 * judged by return code, page and cell counts, and single pixels written as 0xAARRGGBB. Surfaces
 * obtained from a reader belong to the test and are released there.
 */
#include "engine/device/Kx2KSpriteFile.h"

#include "support/ImageFixtures.h"
#include "support/SpriteFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes the low byte first, so the result is little-endian whatever the host is.
std::string U32(uint32_t u)
{
    return std::string{static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                       static_cast<char>(u >> 24)};
}

// An image list: unread word, count, offsets, then the images at their offsets.
std::string ListFile(const std::vector<std::string>& images, const std::vector<bool>& present)
{
    std::string s = U32(0) + U32(static_cast<uint32_t>(images.size()));
    // The images begin after the two header words and one offset per image. With two images that
    // is 8 + 4 * 2 = 16.
    size_t uOffset = 8 + 4 * images.size();
    std::string body;
    for (size_t i = 0; i < images.size(); ++i)
    {
        // Offset 0 marks an absent entry. Its bytes, if it has some, would still be appended, so
        // absent images are passed as empty strings; present needs one flag for each image.
        s += U32(present[i] ? static_cast<uint32_t>(uOffset + body.size()) : 0);
        body += images[i];
    }
    return s + body;
}

// A 24-bit LB image of one colour: rows of red, green, blue with the padding of the format.
std::string LbRgb(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    // Rounds the width up to a multiple of 4 pixels, and the padding is counted in whole pixels:
    // width 3 gives 4 and adds 3 bytes, width 100 adds none.
    const int w4 = (w + 3) / 4 * 4;
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {r, g, b});
        px.insert(px.end(), static_cast<size_t>((w4 - w) * 3), 0);
    }
    return qmtest::LbFile("LBI\0", w, h, 24, {}, px);
}

// Pixels go in as blue, green, red without row padding. With a single colour the bottom-up row
// order makes no difference.
std::string Bmp24(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        px.insert(px.end(), {b, g, r});
    return qmtest::BmpFile(w, h, 24, {}, px, 0, true);
}

class Kx2KSpriteFileTest : public SpriteFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the image path is then set on the world it
        // provides.
        SpriteFixture::SetUp();
        m_World.m_sImage = m_Dir.Path();
    }
    int Load(iL2DSprite* p, const char* pName, int iCount, int w, int h) { return p->Load(pName, iCount, w, h, 0); }
    TempFolder m_Dir;
};

TEST_F(Kx2KSpriteFileTest, CellCountsComeFromTheImageSize)
{
    m_Dir.Write("icon.lbi", LbRgb(100, 40, 1, 2, 3));
    iL2DSprite* p = NewSprite();
    EXPECT_EQ(Load(p, "icon", 1, 32, 32), 1);
    EXPECT_EQ(p->m_iPages, 1);
    // Whole cells that fit: 100 / 32 = 3 across and 40 / 32 = 1 down. The remainder is not cut
    // away, as pixel (99, 39) below can still be read.
    EXPECT_EQ(p->m_iColumns, 3);
    EXPECT_EQ(p->m_iRows, 1);
    EXPECT_EQ(Pixel(p, 0, 99, 39), 0xFF010203u);
    EXPECT_TRUE(p->m_uFlags & kL2DRebuildTiles);
    // A cell of 128 is wider than the 100-pixel image, so no column fits and the load returns 0
    // with no pages left.
    EXPECT_EQ(Load(p, "icon", 1, 128, 32), 0);
    EXPECT_EQ(p->m_iPages, 0);
    EXPECT_EQ(Kx2KGetImageSurface(0), nullptr) << "the image smaller than a cell is released";
    // A zero cell size has to be refused before it is used as a divisor.
    EXPECT_EQ(Load(p, "icon", 1, 0, 32), 0);
}

TEST_F(Kx2KSpriteFileTest, NumberedSeriesLoadsEachFrame)
{
    for (int i = 0; i < 3; ++i)
        m_Dir.Write("walk0" + std::to_string(i) + ".bmp", Bmp24(4, 4, static_cast<uint8_t>(10 * i), 0, 0));
    iL2DSprite* p = NewSprite();
    EXPECT_EQ(Load(p, "walk", 3, 4, 4), 1);
    EXPECT_EQ(p->m_iPages, 3);
    EXPECT_EQ(Pixel(p, 2, 0, 0), 0xFF140000u);
    EXPECT_EQ(Pixel(p, 1, 3, 3), 0xFF0A0000u);
}

TEST_F(Kx2KSpriteFileTest, MissingFrameGivesBlankPagesAndReleasesTheLoadedOnes)
{
    m_Dir.Write("walk00.bmp", Bmp24(4, 4, 9, 9, 9));
    m_Dir.Write("walk01.bmp", Bmp24(4, 4, 9, 9, 9));
    iL2DSprite* p = NewSprite();
    // walk02 does not exist. The cell height of 3 differs from the files' height of 4, so the
    // sizes checked below can only be those of the blank pages.
    EXPECT_EQ(Load(p, "walk", 3, 4, 3), -1);
    EXPECT_EQ(p->m_iPages, 3);
    for (int i = 0; i < 3; ++i)
    {
        int w = 0, h = 0;
        p->LockImage(i, &w, &h, nullptr, nullptr);
        p->UnlockImage(i);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 3);
        EXPECT_EQ(Pixel(p, i, 3, 2), 0xFF000000u);
    }
    int iLive = 0;
    // Counts the occupied slots of the whole image store. Three are the blank pages; frames 00 and
    // 01 left behind would make it five.
    for (int s = 0; s < Kx2KGetImageStoreCapacity(); ++s)
        iLive += Kx2KGetImageSurface(s) != nullptr;
    EXPECT_EQ(iLive, 3) << "walk00 and walk01 were released";
}

TEST_F(Kx2KSpriteFileTest, PackedFileWinsOverFolders)
{
    // The two images differ in format and colour, so the pixel shows which source was used: blue
    // 200 is 0xC8, while 50 in each channel is 0x323232.
    m_World.m_Omni5.m_Entries["icon.bmp"] = Bmp24(2, 2, 0, 0, 200);
    m_Dir.Write("icon.tga", qmtest::TgaFile(2, 2, 2, 24, 0x20, {}, std::vector<uint8_t>(12, 50)));
    iL2DSprite* p = NewSprite();
    EXPECT_EQ(Load(p, "icon", 1, 2, 2), 1);
    EXPECT_EQ(Pixel(p, 0, 1, 1), 0xFF0000C8u);
    // Emptying the packed file lets the same name fall through to the folder on the next load.
    m_World.m_Omni5.m_Entries.clear();
    EXPECT_EQ(Load(p, "icon", 1, 2, 2), 1);
    EXPECT_EQ(Pixel(p, 0, 1, 1), 0xFF323232u) << "the TGA of the image folder";
}

TEST_F(Kx2KSpriteFileTest, PackedEntriesOfEveryReader)
{
    m_World.m_Omni3.m_Entries["a.lbi"] = LbRgb(3, 2, 7, 8, 9);
    // A palette image whose pixels are all index 1. That entry is stored blue 1, green 2, red 3
    // and so reads 0xFF030201.
    m_World.m_Omni3.m_Entries["b.tga"] = qmtest::TgaFile(1, 2, 2, 8, 0x20, {0, 0, 0, 1, 2, 3}, {1, 1, 1, 1});
    m_World.m_Omni3.m_Entries["tree.lsi"] = ListFile({"", LbRgb(4, 1, 5, 6, 7)}, {false, true});
    m_World.m_Omni3.m_Entries["c.jpg"] =
        std::string(qmtest::SmallJpeg().begin(), qmtest::SmallJpeg().end());
    struct Case
    {
        const char* pName;
        int iWidth;
        // Zero means the pixel is not compared. tree01 is one row high and has no pixel (1, 1).
        uint32_t uPixel;
    } cases[] = {{"a", 3, 0xFF070809u}, {"b", 2, 0xFF030201u}, {"c", 16, 0}, {"tree01", 4, 0}};
    // The two digits at the end of the name pick the entry, so tree00 and tree01 both open
    // tree.lsi.
    EXPECT_EQ(Load(NewSprite(), "tree00", 1, 1, 1), -1) << "a packed list entry of offset 0";
    for (const Case& c : cases)
    {
        iL2DSprite* p = NewSprite();
        EXPECT_EQ(Load(p, c.pName, 1, 1, 1), 1) << c.pName;
        // Cells are 1 x 1, so the column count equals the image width.
        EXPECT_EQ(p->m_iColumns, c.iWidth) << c.pName;
        if (c.uPixel)
        {
            EXPECT_EQ(Pixel(p, 0, 1, 1), c.uPixel) << c.pName;
        }
    }
}

TEST_F(Kx2KSpriteFileTest, BmpRowsArePaddedAndPalettesGuarded)
{
    // 24 bits, width 5: 15 bytes of pixels and one padding byte per row; the bottom row comes first.
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7});
    const std::string path = m_Dir.Write("a.bmp", qmtest::BmpFile(5, 2, 24, {}, px, 0, true));
    int w = 0, h = 0;
    Pf::RenderSurface* s = Kx2KReadBmpFile(m_uDevice, path.c_str(), &w, &h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 2);
    std::vector<uint8_t> bytes = Pf::RecordingBytesOf(s);
    // Stored row 1 starts at byte 16, and its column 4 at 16 + 12 = 28. A reader that took rows as
    // 15 bytes would land on byte 27, the red 7 of column 3.
    EXPECT_EQ(bytes[4 * 4], 4);     // top row is stored row 1: blue of column 4 is x
    EXPECT_EQ(bytes[4 * 4 + 1], 1); // green is the stored row
    s->Release();

    // 8 bits with 2 colours used: an index past them reads opaque black.
    const std::string pal = m_Dir.Write("p.bmp", qmtest::BmpFile(4, 1, 8, {0, 0, 255, 0, 255, 0}, {0, 1, 5, 1}, 2, true));
    s = Kx2KReadBmpFile(m_uDevice, pal.c_str(), &w, &h);
    ASSERT_NE(s, nullptr);
    bytes = Pf::RecordingBytesOf(s);
    const uint32_t* q = reinterpret_cast<const uint32_t*>(bytes.data());
    EXPECT_EQ(q[0], 0xFFFF0000u);
    EXPECT_EQ(q[1], 0xFF00FF00u);
    EXPECT_EQ(q[2], 0xFF000000u);
    s->Release();
}

TEST_F(Kx2KSpriteFileTest, BadFilesAreRefused)
{
    struct Case
    {
        const char* pName;
        std::string sBytes;
    } cases[] = {
        {"rle.bmp", qmtest::BmpFile(2, 2, 8, {1, 2, 3}, {0, 0, 0, 0}, 1, true, 1)},
        {"b16.bmp", qmtest::BmpFile(2, 2, 16, {}, std::vector<uint8_t>(8, 0), 0, true)},
        {"short.bmp", Bmp24(8, 8, 1, 1, 1).substr(0, 100)},
        {"many.bmp", qmtest::BmpFile(2, 2, 8, {1, 2, 3}, {0, 0, 0, 0}, 300, true)},
        {"huge.lbi", qmtest::LbFile("LBI\0", 100000, 1, 24, {}, {1, 2, 3})},
        {"depth.lbi", qmtest::LbFile("LBI\0", 1, 1, 16, {}, {1, 2, 3, 4})},
        {"short.lbi", LbRgb(8, 8, 1, 1, 1).substr(0, 40)},
        {"x.tga", "not an image"},
    };
    for (const Case& c : cases)
    {
        const std::string path = m_Dir.Write(c.pName, c.sBytes);
        // A marker value: a refused file must leave the caller's width as it was.
        int w = -7;
        EXPECT_EQ(Kx2KReadImageFile(m_uDevice, path.c_str(), &w, nullptr), nullptr) << c.pName;
        EXPECT_EQ(w, -7) << c.pName;
    }
}

TEST_F(Kx2KSpriteFileTest, ListEntriesAreCheckedAgainstCountAndOffset)
{
    // Three entries, the middle one absent. Number 03 equals the count and is already out of
    // range, as is 07; t.lsi is too short to carry a number.
    m_Dir.Write("tree.lsi", ListFile({LbRgb(2, 2, 5, 5, 5), "", LbRgb(3, 1, 6, 6, 6)}, {true, false, true}));
    struct Case
    {
        const char* pName;
        bool bLoads;
        int iWidth;
    } cases[] = {{"tree00.lsi", true, 2}, {"tree01.lsi", false, 0}, {"tree02.lsi", true, 3},
                 {"tree03.lsi", false, 0}, {"tree07.lsi", false, 0}, {"t.lsi", false, 0}};
    for (const Case& c : cases)
    {
        int w = 0;
        // The height pointer may be null, also when the image loads.
        Pf::RenderSurface* s = Kx2KReadImageFile(m_uDevice, (m_Dir / c.pName).c_str(), &w, nullptr);
        EXPECT_EQ(s != nullptr, c.bLoads) << c.pName;
        EXPECT_EQ(w, c.iWidth) << c.pName;
        if (s)
            s->Release();
    }
    iL2DSprite* p = NewSprite();
    EXPECT_EQ(Load(p, "tree02", 1, 3, 1), 1);
    EXPECT_EQ(Pixel(p, 0, 2, 0), 0xFF060606u);
}

TEST_F(Kx2KSpriteFileTest, EightBitLbUsesItsPalette)
{
    const std::string path =
        m_Dir.Write("e.lbi", qmtest::LbFile("LBI\0", 2, 2, 8, {10, 20, 30, 40, 50, 60}, {1, 0, 0, 0, 0, 1, 0, 0}));
    int w = 0, h = 0;
    Pf::RenderSurface* s = Kx2KReadImageFile(m_uDevice, path.c_str(), &w, &h);
    ASSERT_NE(s, nullptr);
    std::vector<uint8_t> bytes = Pf::RecordingBytesOf(s);
    const uint32_t* q = reinterpret_cast<const uint32_t*>(bytes.data());
    // Top row is the second stored row: indices 0, 1. Entries are blue, green, red.
    EXPECT_EQ(q[0], 0xFF1E140Au);
    // Entry 1 is blue 40, green 50, red 60, which gives 0x3C, 0x32, 0x28 from red down to blue.
    EXPECT_EQ(q[1], 0xFF3C3228u);
    s->Release();
}

TEST_F(Kx2KSpriteFileTest, MemoryPixelsMakeOnePage)
{
    std::vector<uint8_t> px = {1, 2, 3, 4, 5, 6};
    iL2DSprite* p = NewSprite();
    EXPECT_EQ(p->LoadFromMemory(px.data(), 2, 2, 1, 1), 1);
    EXPECT_EQ(p->m_iPages, 1);
    EXPECT_TRUE(p->m_uFlags & kL2DLoadFlag);
    // The second pixel is the bytes 4, 5, 6 taken as blue, green, red.
    EXPECT_EQ(Pixel(p, 0, 1, 0), 0xFF060504u);
    // The refused call also drops the page made by the first one.
    EXPECT_EQ(p->LoadFromMemory(px.data(), 1, 0, 1, 0), 0);
    EXPECT_EQ(p->m_iPages, 0);
}

TEST_F(Kx2KSpriteFileTest, DrawImageCopiesARectangleWithTheKey)
{
    std::vector<uint8_t> px;
    // Red holds the stored pixel number, so a copied pixel tells where it came from.
    for (int i = 0; i < 16; ++i)
        px.insert(px.end(), {static_cast<uint8_t>(i == 5 ? 0 : 9), 0, static_cast<uint8_t>(i)});
    const std::string path = m_Dir.Write("src.bmp", qmtest::BmpFile(4, 4, 24, {}, px, 0, true));
    iL2DSprite* p = NewSprite();
    p->Load(nullptr, 1, 8, 8, 0);
    p->SetColorKey(5, 0, 0, 1); // the stored pixel 5 is red 5, blue 0
    p->DrawImage(0, 2, 3, path.c_str(), 1, 1, 2, 2);
    // Source (1,1) top-down is stored row 2, column 1: pixel 9.
    EXPECT_EQ(Pixel(p, 0, 2, 3), 0xFF090009u);
    // One row further down, source (1, 2) is stored row 1, column 1: pixel 5, which matches the
    // key.
    EXPECT_EQ(Pixel(p, 0, 2, 4), 0x00000000u) << "the key colour of the file turns transparent";
    EXPECT_EQ(Pixel(p, 0, 1, 3), 0xFF000000u) << "outside the rectangle";
    // 7 + 2 passes the page size of 8, and the next call names page 3 of a one-page sprite.
    // Nothing is compared afterwards; the calls just have to return.
    p->DrawImage(0, 7, 7, path.c_str(), 0, 0, 2, 2); // past the page: refused
    p->DrawImage(3, 0, 0, path.c_str(), 0, 0, 2, 2);
}
} // namespace
