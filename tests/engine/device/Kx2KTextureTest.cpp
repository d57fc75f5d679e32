/*
 * Runs the texture and image-surface code against a recording render device and compares texels,
 * formats, handles and released objects with worked-out values. A texture has a system-memory
 * copy, filled at creation, and a video copy that Kx2KRecoverTexture makes from it and that
 * eviction or script drawing drops again. The age counter ties these together: recovery sets it to
 * 0, ageing raises it, and freeing video memory looks at it to choose what goes. Desktop format
 * and texture memory belong to the simulated machine and are set before CreateDevice.
 */
#include "engine/device/Kx2KTexture.h"

#include "Platform/PfRenderUtil.h"
#include "engine/device/Kx2KViewport.h"
#include "engine/device/KxImageFile.h"
#include "support/DeviceFixture.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
class TextureTest : public DeviceFixture
{
  protected:
    // Level 0 texels of the system copy: 4-byte values, or 2-byte ones for 16-bit formats.
    std::vector<uint32_t> Texels(uint32_t uTexture, uint32_t uLevel = 0)
    {
        Kx2KTextureData* d = Kx2KFindTexture(uTexture)->pData;
        Pf::SurfaceDesc desc;
        d->pSystem->GetLevelDesc(uLevel, desc);
        const int iBytes = Pf::FormatBytes(desc.format);
        Pf::LockedRect locked;
        EXPECT_EQ(Pf::kRenderOk, d->pSystem->LockRect(uLevel, locked, nullptr, Pf::kLockReadOnly));
        std::vector<uint32_t> out;
        for (uint32_t y = 0; y < desc.uHeight; ++y)
            for (uint32_t x = 0; x < desc.uWidth; ++x)
            {
                // Cleared first, so that a 2-byte texel leaves the upper half 0 and can be
                // compared as a plain number.
                uint32_t v = 0;
                // Rows lie iPitch bytes apart, which can be more than the width times the texel
                // size, so the offset must not be worked out from the width.
                std::memcpy(&v, static_cast<uint8_t*>(locked.pBits) + y * locked.iPitch + x * iBytes,
                            static_cast<size_t>(iBytes));
                out.push_back(v);
            }
        d->pSystem->UnlockRect(uLevel);
        return out;
    }
    // Makes a 24-bit texture without key or alpha whose bytes are all 0x40. Such textures look
    // alike, so the eviction tests tell them apart by handle and by the serial of their video
    // copy.
    uint32_t PlainTexture(int w, int h, int iLevels = 1)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3, 0x40);
        return Kx2KCreateTexture(m_uDevice, nullptr, pixels.data(), nullptr, w, h, 24, 0, 0x1000, 0, 0, 0, 0,
                                 iLevels);
    }
    Kx2KTextureData* Data(uint32_t uTexture) { return Kx2KFindTexture(uTexture)->pData; }
};

// A 4 x 2 8-bit BMP (rows need no padding): index 0 magenta (the key), index 1 green; rows bottom first.
std::string KeyedBmp()
{
    return qmtest::BmpFile(4, 2, 8, {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, {0, 1, 1, 0, 1, 0, 0, 1}, 2, true);
}

struct KeyCase
{
    const char* pName;
    Pf::RenderFormat desktop;
    uint32_t uKeyTexel;   // magenta with its alpha cleared
    uint32_t uOtherTexel; // green, opaque
};

// Names the case in the test list (its bytes hold addresses, which change from run to run).
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.pName; }

class KeyedTextureTest : public TextureTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyedTextureTest, ColourKeyedPalettedBmpGivesKeyTexelsAlphaZero)
{
    const KeyCase& c = GetParam();
    // The desktop format decides the texel format, so it has to be in place before the device is
    // created: X8R8G8B8 leads to A8R8G8B8 for a keyed texture, R5G6B5 to A4R4G4B4.
    Machine().adapters[0].desktop.format = c.desktop;
    ASSERT_NE(0u, CreateDevice(0));
    const std::string file = KeyedBmp();
    const auto* pFile = reinterpret_cast<const unsigned char*>(file.data());
    int w = 0, h = 0, iBits = 0, iColours = 0, iOffset = 0;
    const KxImageKind kind =
        KxParseImageHeader(pFile, static_cast<int>(file.size()), &w, &h, &iBits, &iColours, &iOffset);
    ASSERT_EQ(kKxImageBmp, kind);
    unsigned char* pPalette = nullptr;
    unsigned char* pPixels = nullptr;
    // The palette and the pixels come back as arrays that the caller owns. They are deleted right
    // after the texture is created and before its texels are read, so the texture has to hold its
    // own copy.
    ASSERT_EQ(1, KxDecodeImageData(pFile + iOffset, static_cast<int>(file.size()) - iOffset, kind, w, h,
                                   iBits, iColours, &pPalette, &pPixels));
    const uint32_t uTexture = Kx2KCreateTexture(m_uDevice, pPalette, pPixels, nullptr, w, h, iBits, iColours,
                                                static_cast<int>(kind), 1, 255, 0, 255, 1);
    delete[] pPalette;
    delete[] pPixels;
    ASSERT_NE(0u, uTexture);
    EXPECT_EQ(0x06000000u, uTexture);
    EXPECT_EQ(1, Data(uTexture)->bColorKeyed);
    // The file defines two colours, but an 8-bit image counts as having the full 256 entries.
    EXPECT_EQ(256, Data(uTexture)->iPaletteEntries);
    // The first row in the file, 0 1 1 0, is the bottom row of the picture and lands in texel row
    // 0: the texture keeps its rows bottom first.
    const uint32_t k = c.uKeyTexel, o = c.uOtherTexel;
    EXPECT_EQ((std::vector<uint32_t>{k, o, o, k, o, k, k, o}), Texels(uTexture)) << c.pName;
    int bFlag = 0;
    uint8_t r = 0, g = 9, b = 0;
    // The green variable starts at 9 so that the 0 expected below can only come from the call.
    Kx2KGetTextureColorKey(uTexture, &bFlag, &r, &g, &b);
    EXPECT_EQ(1, bFlag);
    // A4R4G4B4 keeps four bits of red: 255 is stored as 15 and reads back as 15 x 16 = 240.
    EXPECT_EQ(c.desktop == Pf::kFmtR5G6B5 ? 240 : 255, r);
    EXPECT_EQ(0, g);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyedTextureTest,
                         ::testing::Values(KeyCase{"A8R8G8B8", Pf::kFmtX8R8G8B8, 0x00FF00FF, 0xFF00FF00},
                                           KeyCase{"A4R4G4B4", Pf::kFmtR5G6B5, 0x0F0F, 0xF0F0}),
                         [](const ::testing::TestParamInfo<KeyCase>& info)
                         { return std::string(info.param.pName); });

TEST_F(TextureTest, AlphaPlaneAndTrueColourAlphaReachTheTexels)
{
    ASSERT_NE(0u, CreateDevice(0));
    // The same bytes serve three textures. As 32-bit pixels, 1 2 3 4 read as a little-endian value
    // give 0x04030201, with 4 as the alpha.
    const uint8_t aPixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint32_t uTga =
        Kx2KCreateTexture(m_uDevice, nullptr, aPixels, nullptr, 2, 1, 32, 0, 0x4108, 0, 0, 0, 0, 1);
    EXPECT_EQ((std::vector<uint32_t>{0x04030201, 0x08070605}), Texels(uTga));
    EXPECT_EQ(1, Data(uTga)->bHasAlpha);
    // A separate alpha plane supplies the top byte, one per pixel: 0x11 above the colour bytes 1 2
    // 3 gives 0x11030201.
    const uint8_t aAlpha[2] = {0x11, 0x22};
    const uint32_t uPlane =
        Kx2KCreateTexture(m_uDevice, nullptr, aPixels, aAlpha, 2, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1);
    EXPECT_EQ((std::vector<uint32_t>{0x11030201, 0x22060504}), Texels(uPlane));
    // Without key or alpha the three bytes go into a texel whose fourth byte is left alone.
    const uint32_t uPlain =
        Kx2KCreateTexture(m_uDevice, nullptr, aPixels, nullptr, 2, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1);
    EXPECT_EQ((std::vector<uint32_t>{0x00030201, 0x00060504}), Texels(uPlain));
    Pf::SurfaceDesc desc;
    Data(uPlain)->pSystem->GetLevelDesc(0, desc);
    EXPECT_EQ(Pf::kFmtX8R8G8B8, desc.format);
    EXPECT_EQ(Pf::kPoolSystemMem, desc.pool);
}

TEST_F(TextureTest, LevelsAreClampedAndOneLevelIsNotFiltered)
{
    ASSERT_NE(0u, CreateDevice(0));
    const uint32_t uOne = PlainTexture(1024, 1024, 1);
    EXPECT_EQ(1u, Data(uOne)->pSystem->GetLevelCount());
    // With a single level there is nothing to filter, so no surface of the texture may have been
    // asked for.
    EXPECT_EQ(0u, System()->CountCalls("GetSurfaceLevel", Pf::RecordingSerialOf(Data(uOne)->pSystem)));
    // A 1024 x 1024 texture has 11 levels down to 1 x 1. A request for 9 is cut to 8, while 0 asks
    // for the whole chain and is not cut.
    const uint32_t uMany = PlainTexture(1024, 1024, 9);
    EXPECT_EQ(8u, Data(uMany)->pSystem->GetLevelCount());
    // The top byte is masked out because an X8R8G8B8 texel gives it no meaning.
    EXPECT_EQ(0x40404040u & 0x00FFFFFF, Texels(uMany, 7)[0] & 0x00FFFFFF); // filled by the mip filter
    const uint32_t uAll = PlainTexture(1024, 1024, 0);
    EXPECT_EQ(11u, Data(uAll)->pSystem->GetLevelCount());
}

TEST_F(TextureTest, EvictionUnderTheBudgetReleasesTheOldestVideoCopiesFirst)
{
    Machine().uTextureMemory = 1572864; // 1.5 MiB
    ASSERT_NE(0u, CreateDevice(0));
    Kx2KGraphicDDK* pDDK = Record();
    std::vector<uint32_t> ids;
    for (int i = 0; i < 28; ++i)
    {
        ids.push_back(PlainTexture(64, 64));
        ASSERT_EQ(1, Kx2KRecoverTexture(pDDK, Data(ids.back()))) << i;
    }
    // Recovery left the ages at 0. The first 14 are put back to 0 after 1001 steps and reach 31
    // with the next 31 steps; the others would stand at 1032 but stop at 1024.
    for (int i = 0; i < 1001; ++i)
        Kx2KAgeTextures(pDDK);
    for (int i = 0; i < 14; ++i)
        Data(ids[static_cast<size_t>(i)])->iAge = 0; // bound in the last frames
    for (int i = 0; i < 31; ++i)
        Kx2KAgeTextures(pDDK);
    EXPECT_EQ(31, Data(ids[0])->iAge);
    EXPECT_EQ(1024, Data(ids[14])->iAge);

    // The serials are noted now because an evicted texture loses its pVideo, and with it the way
    // to ask for the number.
    std::vector<uint32_t> videoSerials;
    for (uint32_t u : ids)
        videoSerials.push_back(Pf::RecordingSerialOf(Data(u)->pVideo));
    ids.push_back(PlainTexture(64, 64));
    ASSERT_EQ(1, Kx2KRecoverTexture(pDDK, Data(ids.back()))); // still room: 64 KiB above the reserve
    EXPECT_TRUE(System()->FinalReleases().empty());
    // This texture no longer fits. Three evictions count 3 x 21845 = 65535 bytes, one short of the
    // 65536 needed, so a fourth is made.
    ids.push_back(PlainTexture(64, 64));
    ASSERT_EQ(1, Kx2KRecoverTexture(pDDK, Data(ids.back())));
    // 2 x 32 KiB was needed; each eviction counts 64 x 64 x 32 / 6 = 21845 bytes, so four go.
    EXPECT_EQ((std::vector<uint32_t>{videoSerials[14], videoSerials[15], videoSerials[16], videoSerials[17]}),
              System()->FinalReleases());
    EXPECT_EQ(nullptr, Data(ids[14])->pVideo);
    EXPECT_EQ(1024, Data(ids[14])->iAge);
    // As old as the evicted ones, but kept: eviction stops as soon as enough has been counted.
    EXPECT_NE(nullptr, Data(ids[18])->pVideo);
    EXPECT_NE(nullptr, Data(ids[0])->pVideo);
}

TEST_F(TextureTest, RecentlyBoundCopiesGoOnlyInTheLaterPasses)
{
    Machine().uTextureMemory = 1572864;
    ASSERT_NE(0u, CreateDevice(0));
    Kx2KGraphicDDK* pDDK = Record();
    // Static because the hook is a plain function pointer: the lambda cannot capture a local
    // variable. It is cleared in case the test runs more than once in a process.
    static std::vector<std::string> s_Diagnostics;
    s_Diagnostics.clear();
    Kx2KSetDiagnosticHook([](const char* p) { s_Diagnostics.push_back(p); });
    const uint32_t uA = PlainTexture(64, 64), uB = PlainTexture(64, 64);
    ASSERT_EQ(1, Kx2KRecoverTexture(pDDK, Data(uA)));
    ASSERT_EQ(1, Kx2KRecoverTexture(pDDK, Data(uB)));
    Data(uA)->iAge = 31;
    Data(uB)->iAge = 5;
    // One 64 x 64 texture counts 21845 bytes, which covers the 20000 asked for, so B stays and no
    // diagnostic is sent.
    EXPECT_EQ(1, Kx2KFreeVideoMemory(pDDK, 20000)); // the third pass takes A
    EXPECT_EQ(nullptr, Data(uA)->pVideo);
    EXPECT_NE(nullptr, Data(uB)->pVideo);
    EXPECT_TRUE(s_Diagnostics.empty());
    // B is the last video copy and brings only 21845 of the 50000 bytes. The call returns 0, yet B
    // is gone all the same.
    EXPECT_EQ(0, Kx2KFreeVideoMemory(pDDK, 50000)); // the last pass takes B and still falls short
    EXPECT_EQ(nullptr, Data(uB)->pVideo);
    EXPECT_EQ((std::vector<std::string>{"Video memory is almost fully using now ! ",
                                        "ALL texture and image are deleted from video memory"}),
              s_Diagnostics);
    // The hook is global and would otherwise stay in place for later tests.
    Kx2KSetDiagnosticHook(nullptr);
}

TEST_F(TextureTest, ScriptDrawingDropsTheVideoCopyAndTheNextRecoveryRebuildsIt)
{
    ASSERT_NE(0u, CreateDevice(0));
    const uint32_t uTexture = PlainTexture(2, 2);
    Kx2KTextureData* d = Data(uTexture);
    ASSERT_EQ(1, Kx2KRecoverTexture(Record(), d));
    const uint32_t uOldVideo = Pf::RecordingSerialOf(d->pVideo);
    ASSERT_EQ(1, Kx2KLockFirstTexture(uTexture));
    EXPECT_EQ(0, Kx2KLockFirstTexture(uTexture)); // one at a time
    // Only x 0 and 1 exist in a texture 2 wide, so the pixel at x 2 is refused while this one is
    // drawn.
    EXPECT_EQ(1, Kx2KDrawPixelOnFirstTexture(uTexture, 1, 0, 0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(0, Kx2KDrawPixelOnFirstTexture(uTexture, 2, 0, 0, 0, 0, 0));
    ASSERT_EQ(1, Kx2KUnlockFirstTexture(uTexture));
    // Unlocking drops the video copy because it no longer matches the system copy that was drawn
    // on. The next recovery makes a new one with exactly one more UpdateTexture.
    EXPECT_EQ(nullptr, d->pVideo);
    EXPECT_EQ(std::vector<uint32_t>{uOldVideo}, System()->FinalReleases());
    const size_t uUpdates = System()->CountCalls("UpdateTexture");
    ASSERT_EQ(1, Kx2KRecoverTexture(Record(), d));
    EXPECT_EQ(uUpdates + 1, System()->CountCalls("UpdateTexture"));
    EXPECT_EQ(0, d->iAge);
    Pf::RenderSurface* pLevel = nullptr;
    d->pVideo->GetSurfaceLevel(0, &pLevel);
    const std::vector<uint8_t> bytes = Pf::RecordingBytesOf(pLevel);
    // GetSurfaceLevel hands out a reference of its own, which has to be given back.
    pLevel->Release();
    // Bytes 4 to 6 are the second texel in the order blue, green, red; the fourth byte is not
    // compared.
    EXPECT_EQ((std::vector<uint8_t>{0x33, 0x22, 0x11}),
              std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 7));
}

TEST_F(TextureTest, ScriptDrawingChecksTheBufferAgainstTheTexture)
{
    ASSERT_NE(0u, CreateDevice(0));
    const uint32_t uTexture = PlainTexture(2, 1);
    ASSERT_EQ(1, Kx2KLockFirstTexture(uTexture));
    LogCapture log;
    const uint8_t aRgba[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The buffer must hold four bytes a pixel: 2 x 1 x 4 = 8, so 7 are refused before anything is
    // drawn.
    EXPECT_EQ(0, Kx2KDrawOnFirstTexture(aRgba, 7, uTexture));
    EXPECT_TRUE(log.Saw("7 bytes for a 2 x 1 texture refused"));
    Kx2KDrawOnFirstTexture(aRgba, 8, uTexture);
    // The texture is unlocked before Texels locks the same level to read it.
    Kx2KUnlockFirstTexture(uTexture);
    EXPECT_EQ((std::vector<uint32_t>{0x00010203, 0x00050607}), Texels(uTexture)); // X8R8G8B8 keeps no alpha
}

TEST_F(TextureTest, ReplaceColourFollowsEachFormatsByteOrder)
{
    ASSERT_NE(0u, CreateDevice(0));
    // Stored as X8R8G8B8 this pixel is 0x00010203, so the opaque texture is searched for red,
    // green, blue 1, 2, 3.
    const uint8_t aPixel[3] = {3, 2, 1}; // blue, green, red in the source
    const uint32_t uOpaque =
        Kx2KCreateTexture(m_uDevice, nullptr, aPixel, nullptr, 1, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1);
    const uint8_t aOld[3] = {1, 2, 3}, aNew[3] = {7, 8, 9};
    Kx2KReplaceTextureColor(uOpaque, aOld, aNew);
    EXPECT_EQ(0x00070809u, Texels(uOpaque)[0]); // X8R8G8B8 compares the bytes reversed
    // The key 9, 9, 9 does not match the pixel, so it stays opaque. Having a key still makes the
    // format A8R8G8B8, where the new bytes 7, 8, 9 go into memory in that order and read as
    // 0xFF090807.
    const uint32_t uKeyed =
        Kx2KCreateTexture(m_uDevice, nullptr, aPixel, nullptr, 1, 1, 24, 0, 0x1000, 1, 9, 9, 9, 1);
    const uint8_t aOldMemory[3] = {3, 2, 1};
    Kx2KReplaceTextureColor(uKeyed, aOldMemory, aNew);
    EXPECT_EQ(0xFF090807u, Texels(uKeyed)[0]); // A8R8G8B8 compares in memory order
}

TEST_F(TextureTest, SixteenBitPackingUsesTheLosses)
{
    // No device is created here: the format is set directly, and the packing calls after it depend
    // on it.
    Kx2KSetTexturePixelFormat(Pf::kFmtR5G6B5);
    EXPECT_EQ(0xFFFFu, Kx2KPackTexel(16, 255, 255, 255));
    // Red and blue lose 3 bits and green 2, so 8, 4, 8 each become 1: 0x0800 + 0x0020 + 0x0001 =
    // 0x0821.
    EXPECT_EQ(0x0821u, Kx2KPackTexel(16, 8, 4, 8));
    Kx2KSetTexturePixelFormat(Pf::kFmtA4R4G4B4);
    // Each channel loses 4 bits: alpha 128 becomes 8 and red 255 becomes 15, giving 0x8F00.
    EXPECT_EQ(0x8F00u, Kx2KPackTexelAlpha(16, 255, 0, 0, 128));
    Kx2KSetTexturePixelFormat(Pf::kFmtA8R3G3B2); // no texture row: packs as A8R8G8B8
    EXPECT_EQ(0x80102030u, Kx2KPackTexelAlpha(32, 0x10, 0x20, 0x30, 0x80));
}

TEST_F(TextureTest, RenderTargetTextureNeedsItsVideoCopy)
{
    Machine().uTextureMemory = 1200000;
    ASSERT_NE(0u, CreateDevice(0));
    const uint32_t uSmall = Kx2KCreateRenderTargetTexture(m_uDevice, 16, 16);
    ASSERT_NE(0u, uSmall);
    EXPECT_EQ(1, Data(uSmall)->iKind);
    Pf::SurfaceDesc desc;
    Data(uSmall)->pVideo->GetLevelDesc(0, desc);
    EXPECT_EQ(Pf::kUsageRenderTarget, desc.uUsage);
    EXPECT_EQ(Pf::kFmtX8R8G8B8, desc.format);
    EXPECT_EQ(1024, Data(uSmall)->iAge); // never bound: the first eviction pass takes it
    // Creating the device may already have released objects, so only the difference is compared.
    const size_t uBefore = System()->FinalReleases().size();
    // The target would take 256 x 256 x 4 = 262144 bytes of video memory. When that cannot be had,
    // creation returns 0 and does not leave a texture with only a system copy.
    EXPECT_EQ(0u, Kx2KCreateRenderTargetTexture(m_uDevice, 256, 256));
    // The small target was evicted trying, and the big one's system copy released.
    EXPECT_EQ(uBefore + 2, System()->FinalReleases().size());
}

TEST_F(TextureTest, FilesInMemoryAreReadWholeAndTurnedUpsideDown)
{
    ASSERT_NE(0u, CreateDevice(0));
    // 1 x 2 DDS: top row red, bottom row blue.
    const std::string dds = qmtest::DdsFile(1, 2, nullptr, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF});
    // Width, height and depth are passed as 0 because they come from the file itself; the argument
    // that otherwise holds the colour count carries the file's size in bytes.
    const uint32_t uTexture =
        Kx2KCreateTexture(m_uDevice, nullptr, reinterpret_cast<const uint8_t*>(dds.data()), nullptr, 0, 0, 0,
                          static_cast<int>(dds.size()), 0x2000, 0, 0, 0, 0, 1);
    ASSERT_NE(0u, uTexture);
    EXPECT_EQ(1, Data(uTexture)->iWidth);
    EXPECT_EQ(2, Data(uTexture)->iHeight);
    // The blue bottom row comes first, so the texture is bottom first even though the DDS stores
    // its top row first.
    EXPECT_EQ((std::vector<uint32_t>{0xFF0000FF, 0xFFFF0000}), Texels(uTexture));

    LogCapture log;
    std::vector<uint8_t> jpeg = qmtest::SmallJpeg();
    // The picture is brought to 300 bytes and passed with that count; decoding must fail, return 0
    // and log the size.
    jpeg.resize(300);
    EXPECT_EQ(
        0u, Kx2KCreateTexture(m_uDevice, nullptr, jpeg.data(), nullptr, 0, 0, 0, 300, 0x2000, 0, 0, 0, 0, 1));
    EXPECT_TRUE(log.Saw("image file of 300 bytes refused"));
}

TEST_F(TextureTest, ImageSurfacesDrawTheirVisiblePartIntoTheBackBuffer)
{
    ASSERT_NE(0u, CreateDevice(0, 4, 4));
    const uint8_t aRgb[18] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}; // 3 x 2
    const uint32_t uImage = Kx2KCreateImageSurface(Record(), aRgb, 3, 2, 0);
    ASSERT_EQ(0x03000000u, uImage);
    Kx2KImageSurface* p = Kx2KFindImageSurface(uImage);
    EXPECT_EQ(1024, p->iAge);
    // At x -1 the first source column falls off the left edge, and at y 3 only the first source
    // row still fits into the 4 x 4 buffer.
    Kx2KDrawImageSurface(Record()->pWindowViewport, p, -1, 3, 0);
    const std::vector<uint8_t> back = Pf::RecordingBytesOf(Record()->pBackBuffer);
    // Destination (0, 3) takes source (1, 0), destination (1, 3) source (2, 0); row 1 is cut off.
    EXPECT_EQ((std::vector<uint8_t>{6, 5, 4, 255, 9, 8, 7, 255, 0, 0, 0, 0}),
              std::vector<uint8_t>(back.begin() + 3 * 16, back.begin() + 3 * 16 + 12));
    EXPECT_EQ(0, back[2 * 16]);
    // Drawing did not reset the age: one step takes it from 1024 to 1025, where it stays.
    Kx2KAgeImageSurfaces(Record());
    EXPECT_EQ(1025, p->iAge);
    Kx2KAgeImageSurfaces(Record());
    EXPECT_EQ(1025, p->iAge);
}

TEST_F(TextureTest, KeepVideoPalettedImagesLetTheDeviceReset)
{
    ASSERT_NE(0u, CreateDevice(0, 4, 4));
    const uint8_t aPalette[6] = {10, 20, 30, 40, 50, 60}; // red, green, blue
    const uint8_t aIndices[4] = {0, 1, 1, 200};           // 200 has no entry: black
    // The last argument, 1, asks to keep the video surface, so pVideo is set once the image has
    // been drawn.
    const uint32_t uImage = Kx2KCreatePalettedImageSurface(Record(), aPalette, 2, aIndices, 2, 2, 1);
    Kx2KImageSurface* p = Kx2KFindImageSurface(uImage);
    Kx2KDrawImageSurface(Record()->pWindowViewport, p, 0, 0, 0);
    ASSERT_NE(nullptr, p->pVideo);
    const std::vector<uint8_t> back = Pf::RecordingBytesOf(Record()->pBackBuffer);
    EXPECT_EQ((std::vector<uint8_t>{30, 20, 10, 255, 60, 50, 40, 255}),
              std::vector<uint8_t>(back.begin(), back.begin() + 8));
    EXPECT_EQ((std::vector<uint8_t>{60, 50, 40, 255, 0, 0, 0, 255}),
              std::vector<uint8_t>(back.begin() + 16, back.begin() + 24));
    // What a device restore does with image surfaces: drop the video surface, then reset.
    Device()->LoseDevice({});
    p->pVideo->Release();
    p->pVideo = nullptr;
    // The back buffer and the depth surface have to go before Reset as well, and each pointer is
    // cleared so that nothing releases the object again.
    Record()->pBackBuffer->Release();
    Record()->pBackBuffer = nullptr;
    Record()->pDepthSurface->Release();
    Record()->pDepthSurface = nullptr;
    Pf::PresentParameters pp = Record()->presentParameters;
    EXPECT_EQ(Pf::kRenderOk, Device()->Reset(pp));
    EXPECT_TRUE(System()->Errors().empty());
}

TEST_F(TextureTest, InvalidArgumentsCreateNothing)
{
    ASSERT_NE(0u, CreateDevice(0));
    const uint8_t aPixel[3] = {0, 0, 0};
    LogCapture log;
    EXPECT_EQ(0u,
              Kx2KCreateTexture(0x01000007, nullptr, aPixel, nullptr, 1, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1));
    EXPECT_EQ(0u, Kx2KCreateTexture(m_uDevice, nullptr, aPixel, nullptr, 0, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1));
    EXPECT_EQ(0u,
              Kx2KCreateTexture(m_uDevice, nullptr, aPixel, nullptr, 20000, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1));
    EXPECT_EQ(0u, Kx2KCreateImageSurface(nullptr, aPixel, 1, 1, 0));
    // The failures are set one after the other, each for the next call: first making the texture
    // fails, then locking one that was already made.
    Device()->FailNthCreate(1);
    EXPECT_EQ(0u, Kx2KCreateTexture(m_uDevice, nullptr, aPixel, nullptr, 1, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1));
    Device()->FailNthLock(1);
    EXPECT_EQ(0u, Kx2KCreateTexture(m_uDevice, nullptr, aPixel, nullptr, 1, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1));
    // A failed creation must give everything back: no slot stays in use and no system-memory
    // object stays alive, even where the failure came after the texture was made.
    EXPECT_EQ(0, Kx2KTextures().UsedSlots());
    EXPECT_EQ(0, Device()->LiveObjects(Pf::kPoolSystemMem));
    // No texture has this handle; deleting it only has to return.
    Kx2KDeleteTexture(m_uDevice, 0x06000003);
}
} // namespace
