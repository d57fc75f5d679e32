/*
 * Checks the texel, surface and texture helpers against a recording render device, comparing exact
 * bytes or ARGB values. The texel tests need no device; they fix how each format stores its
 * channels, and the row and copy tests then use the single-texel functions as their measure. The
 * fixture makes a system and a device for each test, and its Surface and Read helpers carry ARGB
 * texels into a surface and back out. Later tests cover scaling, mip levels, image files in memory
 * and on disk, and BMP output.
 */
#include "Platform/PfRenderUtil.h"

#include "Platform/PfRecordingDevice.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
// One write and one read, kept apart because narrow formats lose bits: the value read back is what
// the stored bytes give, not always what was written.
struct TexelCase
{
    Pf::RenderFormat format;
    uint32_t uArgb;             // written
    std::vector<uint8_t> bytes; // as stored
    uint32_t uReadBack;         // read from those bytes
};

TEST(RenderUtilTexel, FormatsStoreAndReadTheirChannels)
{
    // Bytes are in memory order, low byte first. For A4R4G4B4, 0x8F1F2F3F keeps the top four bits
    // of each channel, giving 0x8123, stored as 23 81; reading repeats each digit, giving
    // 0x88112233. One-bit alpha is set from 0x80 up, so 0x7F is lost. Formats without alpha read
    // as opaque.
    const TexelCase aCases[] = {
        {Pf::kFmtA8R8G8B8, 0x80112233, {0x33, 0x22, 0x11, 0x80}, 0x80112233},
        {Pf::kFmtX8R8G8B8, 0x80112233, {0x33, 0x22, 0x11, 0xFF}, 0xFF112233},
        {Pf::kFmtR8G8B8, 0x00112233, {0x33, 0x22, 0x11}, 0xFF112233},
        {Pf::kFmtA8B8G8R8, 0x80112233, {0x11, 0x22, 0x33, 0x80}, 0x80112233},
        // r 31, g 32, b 1; read back by repeating the top bits
        {Pf::kFmtR5G6B5, 0xFFFF8008, {0x01, 0xFC}, 0xFFFF8208},
        {Pf::kFmtA1R5G5B5, 0x80FF0000, {0x00, 0xFC}, 0xFFFF0000},
        {Pf::kFmtA1R5G5B5, 0x7FFF0000, {0x00, 0x7C}, 0x00FF0000},
        {Pf::kFmtA4R4G4B4, 0x8F1F2F3F, {0x23, 0x81}, 0x88112233},
        {Pf::kFmtX1R5G5B5, 0x00000000, {0x00, 0x00}, 0xFF000000},
    };
    for (const TexelCase& c : aCases)
    {
        // Four bytes hold the widest format in the table; only as many as the case lists are
        // compared.
        uint8_t aOut[4] = {};
        ASSERT_TRUE(Pf::WriteTexel(c.format, aOut, c.uArgb)) << c.format;
        EXPECT_EQ(c.bytes, std::vector<uint8_t>(aOut, aOut + c.bytes.size())) << c.format;
        uint32_t u = 0;
        ASSERT_TRUE(Pf::ReadTexel(c.format, c.bytes.data(), u));
        EXPECT_EQ(c.uReadBack, u) << c.format;
    }
    uint8_t aOut[4];
    // A depth format has no colour channels to write, so it is refused.
    EXPECT_FALSE(Pf::WriteTexel(Pf::kFmtD16, aOut, 0));
}

// A row converts exactly as its texels one by one do, in every format, the whole-word ones included.
TEST(RenderUtilTexel, RowsConvertAsTheirTexelsDo)
{
    // The alphas lie on both sides of the one-bit limit, 0x7F and 0x80, and seven texels make an
    // odd row length, which a loop working on pairs would have to finish separately.
    const uint32_t aArgb[] = {0x80112233, 0x00000000, 0xFFFFFFFF, 0x7FFF0000,
                              0x8F1F2F3F, 0x01FE807F, 0xC0A0B0D0};
    const uint32_t n = sizeof(aArgb) / sizeof(aArgb[0]);
    for (Pf::RenderFormat f : {Pf::kFmtA8R8G8B8, Pf::kFmtX8R8G8B8, Pf::kFmtA8B8G8R8, Pf::kFmtX8B8G8R8,
                               Pf::kFmtR8G8B8, Pf::kFmtR5G6B5, Pf::kFmtX1R5G5B5, Pf::kFmtA1R5G5B5,
                               Pf::kFmtA4R4G4B4, Pf::kFmtX4R4G4B4, Pf::kFmtA8R3G3B2})
    {
        const int iBytes = Pf::FormatBytes(f);
        // The row starts as 0xAA while the single texels start as zero, so a byte that the row
        // conversion leaves unwritten shows up as a difference.
        std::vector<uint8_t> one(n * iBytes), row(n * iBytes, 0xAA);
        for (uint32_t i = 0; i < n; ++i)
            ASSERT_TRUE(Pf::WriteTexel(f, &one[i * iBytes], aArgb[i])) << f;
        ASSERT_TRUE(Pf::WriteTexelRow(f, row.data(), aArgb, n)) << f;
        EXPECT_EQ(one, row) << f;
        std::vector<uint32_t> readOne(n), readRow(n, 0x12345678);
        for (uint32_t i = 0; i < n; ++i)
            ASSERT_TRUE(Pf::ReadTexel(f, &one[i * iBytes], readOne[i]));
        ASSERT_TRUE(Pf::ReadTexelRow(f, one.data(), readRow.data(), n)) << f;
        EXPECT_EQ(readOne, readRow) << f;
    }
    uint32_t u = 0x12345678;
    uint8_t aOut[4] = {};
    EXPECT_FALSE(Pf::WriteTexelRow(Pf::kFmtD16, aOut, &u, 1));
    EXPECT_FALSE(Pf::ReadTexelRow(Pf::kFmtD16, aOut, &u, 1));
    // A refused read must leave the caller's texel as it was.
    EXPECT_EQ(0x12345678u, u);
}

// Gives each test its own system and device, so the live object counts of one test do not include
// objects from another. Tests release the surfaces and textures they make before TearDown releases
// the device and then the system.
class RenderUtilTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_pSystem = Pf::CreateRecordingSystem(Pf::DefaultRecordingMachine());
        Pf::PresentParameters pp;
        pp.uBackBufferWidth = 8;
        pp.uBackBufferHeight = 4;
        pp.uFlags = Pf::kPresentFlagLockableBackBuffer;
        ASSERT_EQ(Pf::kRenderOk, m_pSystem->CreateDevice(0, Pf::kDevTypeHal, nullptr,
                                                         Pf::kCreateMixedVertexProcessing, pp, &m_pDevice));
    }
    void TearDown() override
    {
        m_pDevice->Release();
        m_pSystem->Release();
    }
    // Returns a surface that the caller must release. An empty argb leaves it as created;
    // otherwise argb must hold w * h texels in rows without padding, which are converted to the
    // surface's format.
    Pf::RenderSurface* Surface(uint32_t w, uint32_t h, Pf::RenderFormat f, const std::vector<uint32_t>& argb)
    {
        Pf::RenderSurface* p = nullptr;
        EXPECT_EQ(Pf::kRenderOk, m_pDevice->CreateOffscreenPlainSurface(w, h, f, Pf::kPoolScratch, &p));
        if (!argb.empty())
        {
            EXPECT_EQ(Pf::kRenderOk,
                      Pf::LoadSurfaceFromArgb(p, nullptr, argb.data(), w, h, w * 4, Pf::kFilterNone, 0));
        }
        return p;
    }
    // Returns the texels as ARGB whatever the surface's format, by copying them into an A8R8G8B8
    // surface of the same size first. Bits lost in the source format stay lost, so tests see what
    // was really stored.
    std::vector<uint32_t> Read(Pf::RenderSurface* p)
    {
        Pf::SurfaceDesc d;
        p->GetDesc(d);
        Pf::RenderSurface* pCopy = Surface(d.uWidth, d.uHeight, Pf::kFmtA8R8G8B8, {});
        EXPECT_EQ(Pf::kRenderOk, Pf::LoadSurfaceFromSurface(pCopy, nullptr, p, nullptr, Pf::kFilterNone, 0));
        Pf::LockedRect locked;
        pCopy->LockRect(locked, nullptr, 0);
        std::vector<uint32_t> out(static_cast<size_t>(d.uWidth) * d.uHeight);
        // Rows are copied one at a time because the locked pitch may be larger than the width
        // times four.
        for (uint32_t y = 0; y < d.uHeight; ++y)
            std::memcpy(&out[y * d.uWidth], static_cast<uint8_t*>(locked.pBits) + y * locked.iPitch,
                        d.uWidth * 4);
        pCopy->UnlockRect();
        pCopy->Release();
        return out;
    }

    Pf::RecordingSystem* m_pSystem = nullptr;
    Pf::RenderDevice* m_pDevice = nullptr;
};

TEST_F(RenderUtilTest, ColourKeyTurnsExactMatchesIntoTransparentBlack)
{
    // The two texels differ by one step of red, 0xFF against 0xFE, so only an exact comparison
    // tells them apart. An X8R8G8B8 source reads as opaque, which is why the key needs 0xFF as its
    // alpha.
    Pf::RenderSurface* pSrc = Surface(2, 1, Pf::kFmtX8R8G8B8, {0xFFFF00FF, 0xFFFE00FF});
    Pf::RenderSurface* pDst = Surface(2, 1, Pf::kFmtA8R8G8B8, {});
    ASSERT_EQ(Pf::kRenderOk,
              Pf::LoadSurfaceFromSurface(pDst, nullptr, pSrc, nullptr, Pf::kFilterNone, 0xFFFF00FF));
    EXPECT_EQ((std::vector<uint32_t>{0x00000000, 0xFFFE00FF}), Read(pDst));
    pSrc->Release();
    pDst->Release();
}

// Unscaled copies go straight to the destination's rows: from memory (rows of any pitch) and from a
// surface they store each texel, keyed or not, as the format stores it alone, and nothing outside the
// rectangle.
TEST_F(RenderUtilTest, UnscaledCopiesStoreEachTexelAsItsFormatDoes)
{
    const uint32_t aTexels[] = {0x80112233, 0x00000000, 0xFFFFFFFF, 0x7FFF0000, 0x8F1F2F3F, 0x80112233};
    const uint32_t w = 3, h = 2, dw = 5, dh = 4;
    // Right and bottom are exclusive: the rectangle spans 1 to 4 across and 1 to 3 down in a 5 x 4
    // surface, leaving a border of one texel on every side to catch stray writes.
    const Pf::RenderRect rect{1, 1, 1 + w, 1 + h};
    for (Pf::RenderFormat f : {Pf::kFmtA8R8G8B8, Pf::kFmtX8R8G8B8, Pf::kFmtA8B8G8R8, Pf::kFmtX8B8G8R8,
                               Pf::kFmtR8G8B8, Pf::kFmtR5G6B5, Pf::kFmtX1R5G5B5, Pf::kFmtA1R5G5B5,
                               Pf::kFmtA4R4G4B4, Pf::kFmtX4R4G4B4, Pf::kFmtA8R3G3B2})
        for (uint32_t uKey : {0u, 0x80112233u, 0x12345678u})
            for (uint32_t uPitch : {w * 4, w * 4 + 2})
            {
                const int iBytes = Pf::FormatBytes(f);
                // The size is rounded up to whole words: a pitch of 14 needs 28 bytes or 7 words,
                // a pitch of 12 needs 24 bytes or 6. The odd pitch also puts the second row off a
                // four-byte boundary.
                std::vector<uint32_t> memory((uPitch * h + 3) / 4);
                for (uint32_t y = 0; y < h; ++y)
                    std::memcpy(reinterpret_cast<uint8_t*>(memory.data()) + y * uPitch, &aTexels[y * w],
                                w * 4);
                Pf::RenderSurface* pSource =
                    Surface(w, h, Pf::kFmtA8R8G8B8, {std::begin(aTexels), std::end(aTexels)});
                Pf::RenderSurface* pFromMemory = Surface(dw, dh, f, {});
                Pf::RenderSurface* pFromSurface = Surface(dw, dh, f, {});
                // Linear filtering is asked for although source and rectangle have the same size;
                // the result must still be exact, with no blending between neighbours.
                ASSERT_EQ(Pf::kRenderOk, Pf::LoadSurfaceFromArgb(pFromMemory, &rect, memory.data(), w, h,
                                                                 uPitch, Pf::kFilterLinear, uKey));
                ASSERT_EQ(Pf::kRenderOk, Pf::LoadSurfaceFromSurface(pFromSurface, &rect, pSource, nullptr,
                                                                    Pf::kFilterLinear, uKey));
                const std::vector<uint8_t> fromMemory = Pf::RecordingBytesOf(pFromMemory);
                // Zeros stand for the untouched border, as a new surface here holds only zero
                // bytes. Comparing whole surfaces therefore checks the outside of the rectangle as
                // well.
                std::vector<uint8_t> expected(fromMemory.size(), 0);
                // The pitch is worked out from the total size, so any padding at the row ends is
                // included.
                const size_t uPitchOut = expected.size() / dh;
                for (uint32_t y = 0; y < h; ++y)
                    for (uint32_t x = 0; x < w; ++x)
                    {
                        uint32_t c = aTexels[y * w + x];
                        // A key of 0 means no keying. A match becomes 0 before the format
                        // conversion, not after it, so in a format without alpha it is stored as
                        // that format stores black. The key 0x80112233 matches the first and last
                        // texels, and 0x12345678 matches none.
                        Pf::WriteTexel(f, &expected[(y + 1) * uPitchOut + (x + 1) * iBytes],
                                       uKey && c == uKey ? 0 : c);
                    }
                EXPECT_EQ(expected, fromMemory) << f << " key " << uKey << " pitch " << uPitch;
                EXPECT_EQ(expected, Pf::RecordingBytesOf(pFromSurface)) << f << " key " << uKey;
                pSource->Release();
                pFromMemory->Release();
                pFromSurface->Release();
            }
}

TEST_F(RenderUtilTest, CopiesConvertFormatsAndScaleByTheFilter)
{
    Pf::RenderSurface* pSrc = Surface(2, 1, Pf::kFmtA8R8G8B8, {0xFF000000, 0xFFFFFFFF});
    // Black and white are the ends of every channel, so they pass through 5-6-5 without loss and
    // the comparison can be exact.
    Pf::RenderSurface* p565 = Surface(2, 1, Pf::kFmtR5G6B5, {});
    ASSERT_EQ(Pf::kRenderOk, Pf::LoadSurfaceFromSurface(p565, nullptr, pSrc, nullptr, Pf::kFilterLinear, 0));
    EXPECT_EQ((std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF}), Read(p565));
    Pf::RenderSurface* pWide = Surface(4, 1, Pf::kFmtA8R8G8B8, {});
    // Each source texel covers two destination texels, and point sampling repeats it.
    ASSERT_EQ(Pf::kRenderOk, Pf::LoadSurfaceFromSurface(pWide, nullptr, pSrc, nullptr, Pf::kFilterPoint, 0));
    EXPECT_EQ((std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}), Read(pWide));
    // Samples are taken at texel centres: destination 1 lies at (1 + 0.5) * 2 / 4 - 0.5 = 0.25 in
    // the source, and 255 * 0.25 rounds to 64, or 0x40. Destinations 0 and 3 fall outside the
    // source centres and take the end texels.
    ASSERT_EQ(Pf::kRenderOk, Pf::LoadSurfaceFromSurface(pWide, nullptr, pSrc, nullptr, Pf::kFilterLinear, 0));
    std::vector<uint32_t> linear = Read(pWide);
    EXPECT_EQ(0xFF000000u, linear[0]);
    EXPECT_EQ(0xFF404040u, linear[1]); // a quarter of the way
    EXPECT_EQ(0xFFBFBFBFu, linear[2]);
    EXPECT_EQ(0xFFFFFFFFu, linear[3]);
    // The right edge, 5, is past the width of 4. The copy is refused, not clipped.
    Pf::RenderRect outside{1, 0, 5, 1};
    EXPECT_NE(Pf::kRenderOk, Pf::LoadSurfaceFromSurface(pWide, &outside, pSrc, nullptr, Pf::kFilterNone, 0));
    pSrc->Release();
    p565->Release();
    pWide->Release();
}

TEST_F(RenderUtilTest, FilterTextureAveragesTwoByTwoBlocks)
{
    Pf::RenderTexture* p = nullptr;
    // A level count of 0 asks for the full chain, here 2 x 2 and 1 x 1, so level 1 exists for the
    // filter to fill.
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(2, 2, 0, 0, Pf::kFmtA8R8G8B8, Pf::kPoolSystemMem, &p));
    Pf::RenderSurface* pTop = nullptr;
    p->GetSurfaceLevel(0, &pTop);
    // Two texels are fully transparent but still coloured. Their colour counts in full, since each
    // channel is averaged by itself and not weighted by alpha.
    const uint32_t aTexels[4] = {0xFF000000, 0xFF0000FF, 0x000000FF, 0x00FF00FF};
    Pf::LoadSurfaceFromArgb(pTop, nullptr, aTexels, 2, 2, 8, Pf::kFilterNone, 0);
    // The surface from GetSurfaceLevel is a reference of its own and is released apart from the
    // texture.
    pTop->Release();
    ASSERT_EQ(Pf::kRenderOk, Pf::FilterTexture(p, Pf::kRenderDefault, Pf::kFilterBox));
    Pf::LockedRect locked;
    ASSERT_EQ(Pf::kRenderOk, p->LockRect(1, locked, nullptr, 0));
    uint32_t u;
    std::memcpy(&u, locked.pBits, 4);
    p->UnlockRect(1);
    // a (255+255+0+0+2)/4, r (0+0+0+255+2)/4, b (0+255+255+255+2)/4
    EXPECT_EQ(0x804000BFu, u);
    p->Release();
}

TEST_F(RenderUtilTest, TexturesComeFromJpegAndDdsFilesInMemory)
{
    const std::vector<uint8_t>& jpeg = qmtest::SmallJpeg();
    Pf::ImageInfo info;
    Pf::RenderTexture* p = nullptr;
    ASSERT_EQ(Pf::kRenderOk, Pf::CreateTextureFromFileInMemoryEx(
                                 m_pDevice, jpeg.data(), static_cast<uint32_t>(jpeg.size()),
                                 Pf::kRenderDefault, Pf::kRenderDefault, 0, 0, Pf::kFmtR5G6B5,
                                 Pf::kPoolSystemMem, Pf::kRenderDefault, Pf::kRenderDefault, 0, &info, &p));
    EXPECT_EQ(16u, info.uWidth);
    EXPECT_EQ(8u, info.uHeight);
    // The full chain of a 16 x 8 image: 16, 8, 4, 2 and 1 texels wide.
    EXPECT_EQ(5u, p->GetLevelCount());
    Pf::RenderSurface* pTop = nullptr;
    p->GetSurfaceLevel(0, &pTop);
    std::vector<uint32_t> texels = Read(pTop);
    pTop->Release();
    // Left red, right blue, within the loss of the encoder and of 5-6-5.
    auto near = [](uint32_t c, int r, int b)
    {
        return std::abs(static_cast<int>((c >> 16) & 0xFF) - r) < 24 && ((c >> 8) & 0xFF) < 24 &&
               std::abs(static_cast<int>(c & 0xFF) - b) < 24;
    };
    // Rows are 16 texels wide, so these are x 1, y 2 and x 14, y 5, well away from the edge
    // between the two colours, where JPEG blurs.
    EXPECT_TRUE(near(texels[2 * 16 + 1], 255, 0)) << std::hex << texels[2 * 16 + 1];
    EXPECT_TRUE(near(texels[5 * 16 + 14], 0, 255)) << std::hex << texels[5 * 16 + 14];
    p->Release();

    // Stored as blue, green, red, alpha, so the first four bytes read as 0x40302010.
    std::vector<uint8_t> pixels = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
    std::string dds = qmtest::DdsFile(2, 1, nullptr, pixels);
    // A width and height of 0 take the file's size, and the level count of 1 makes no smaller
    // levels.
    ASSERT_EQ(Pf::kRenderOk,
              Pf::CreateTextureFromFileInMemoryEx(m_pDevice, dds.data(), static_cast<uint32_t>(dds.size()), 0,
                                                  0, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolSystemMem,
                                                  Pf::kFilterNone, Pf::kFilterNone, 0, &info, &p));
    EXPECT_EQ(Pf::kFmtA8R8G8B8, info.format);
    p->GetSurfaceLevel(0, &pTop);
    EXPECT_EQ((std::vector<uint32_t>{0x40302010, 0x80706050}), Read(pTop));
    pTop->Release();
    p->Release();
}

TEST_F(RenderUtilTest, BrokenFilesGiveNoTexture)
{
    // Taken by value, so that cutting it in half leaves the shared fixture whole.
    std::vector<uint8_t> jpeg = qmtest::SmallJpeg();
    jpeg.resize(jpeg.size() / 2);
    // Starts as a non-null value that is never followed, so the null check below proves that a
    // failed load clears the pointer.
    Pf::RenderTexture* p = reinterpret_cast<Pf::RenderTexture*>(1);
    EXPECT_NE(Pf::kRenderOk,
              Pf::CreateTextureFromFileInMemoryEx(m_pDevice, jpeg.data(), static_cast<uint32_t>(jpeg.size()),
                                                  0, 0, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolSystemMem,
                                                  Pf::kFilterNone, Pf::kFilterNone, 0, nullptr, &p));
    EXPECT_EQ(nullptr, p);
    // A 4 x 4 DXT1 image is one block of 8 bytes; 7 is one short.
    std::string dds = qmtest::DdsFile(4, 4, "DXT1", std::vector<uint8_t>(7, 0));
    EXPECT_NE(Pf::kRenderOk,
              Pf::CreateTextureFromFileInMemoryEx(m_pDevice, dds.data(), static_cast<uint32_t>(dds.size()), 0,
                                                  0, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolSystemMem,
                                                  Pf::kFilterNone, Pf::kFilterNone, 0, nullptr, &p));
    // Neither failed load may leave a texture behind in the pool it was to be made in.
    EXPECT_EQ(0, m_pSystem->LastDevice()->LiveObjects(Pf::kPoolSystemMem));
}

TEST_F(RenderUtilTest, SurfacesLoadFromFilesScaledAndKeyed)
{
    TempFolder dir;
    // 2 x 1: opaque red, then opaque blue.
    const std::string dds = qmtest::DdsFile(2, 1, nullptr, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF});
    Pf::RenderSurface* p = Surface(4, 1, Pf::kFmtA8R8G8B8, {});
    Pf::ImageInfo info;
    // The key is opaque blue. Doubling the width by point sampling gives two red and two blue
    // texels, and the blue pair turns into zeros.
    ASSERT_EQ(Pf::kRenderOk, Pf::LoadSurfaceFromFile(p, nullptr, dir.Write("a.dds", dds), Pf::kFilterPoint,
                                                     0xFF0000FF, &info));
    // The info describes the file, not the surface it was scaled to.
    EXPECT_EQ(2u, info.uWidth);
    EXPECT_EQ((std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0, 0}), Read(p));
    EXPECT_NE(Pf::kRenderOk,
              Pf::LoadSurfaceFromFile(p, nullptr, dir / "missing.dds", Pf::kFilterPoint, 0, nullptr));
    // A DDS file has 128 bytes before its pixels, so 100 bytes end inside the header.
    EXPECT_NE(Pf::kRenderOk,
              Pf::LoadSurfaceFromFileInMemory(p, nullptr, dds.data(), 100, Pf::kFilterPoint, 0, nullptr));
    p->Release();
}

TEST_F(RenderUtilTest, SavesSurfacesAsBottomUpPaddedBmp)
{
    TempFolder dir;
    Pf::RenderSurface* p = Surface(1, 2, Pf::kFmtX8R8G8B8, {0xFF112233, 0xFF445566});
    ASSERT_EQ(Pf::kRenderOk, Pf::SaveSurfaceToBmpFile(dir / "shot.bmp", p, nullptr));
    p->Release();
    const std::string s = dir.Read("shot.bmp");
    // The headers take 14 + 40 = 54 bytes; each of the two rows takes 3 bytes of colour and 1 of
    // padding.
    ASSERT_EQ(54u + 8u, s.size());
    EXPECT_EQ("BM", s.substr(0, 2));
    // Low bytes of header fields: the file size, 54 + 8 = 62, then the offset of the pixels, then
    // the bits per pixel.
    EXPECT_EQ(62, static_cast<uint8_t>(s[2]));
    EXPECT_EQ(54, static_cast<uint8_t>(s[10]));
    EXPECT_EQ(24, static_cast<uint8_t>(s[28]));
    // Bottom row first, each row padded to 4 bytes.
    EXPECT_EQ(std::string("\x66\x55\x44\x00\x33\x22\x11\x00", 8), s.substr(54));
}
} // namespace
