/*
 * Checks the image header probes, the pixel decoders, the alpha map readers and the bitmap loader.
 * A probe reports kind, size, depth and colour count, and these go straight into the matching
 * decoder; small helpers run that pair once over memory and once over a stream. Expected pixels
 * are in top-first row order whatever the file's own order. The loader tests need a device, as the
 * result there is an image surface whose bytes are read back.
 */
#include "engine/device/KxImageFile.h"

#include "Platform/PfRecordingDevice.h"
#include "support/DeviceFixture.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace
{
using Bytes = std::vector<uint8_t>;

// The numbers start at -1 so that a test can tell an output the probe never filled from a real 0.
struct Probe
{
    KxImageKind kind = 0;
    int w = -1, h = -1, bits = -1, colours = -1, offset = -1;
};

// Besides the values, the memory probe reports the offset at which the data after the header
// starts; DecodeMemory relies on it.
Probe ProbeMemory(const std::string& s)
{
    Probe p;
    p.kind = KxParseImageHeader(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()),
                                &p.w, &p.h, &p.bits, &p.colours, &p.offset);
    return p;
}

// A stream over the bytes, positioned at the image's first byte; uLead and sTrail are other bytes
// before and after it, as in a list file.
struct Stream
{
    explicit Stream(const std::string& s, size_t uLead = 0, const std::string& sTrail = "")
    {
        pFile = std::tmpfile();
        std::string sLead(uLead, 'x');
        std::fwrite(sLead.data(), 1, sLead.size(), pFile);
        std::fwrite(s.data(), 1, s.size(), pFile);
        std::fwrite(sTrail.data(), 1, sTrail.size(), pFile);
        std::fseek(pFile, static_cast<long>(uLead), SEEK_SET);
    }
    // Closing a tmpfile stream also removes the file, so no cleanup is needed elsewhere.
    ~Stream() { std::fclose(pFile); }
    FILE* pFile;
};

// There is no offset here: the stream's own position takes its place, and the decoder has to be
// called on the same stream without a seek in between. The size is that of the image alone, even
// if the stream holds more.
Probe ProbeFile(const std::string& s, FILE* pFile)
{
    Probe p;
    p.kind = KxParseImageFileHeader(pFile, static_cast<int>(s.size()), &p.w, &p.h, &p.bits, &p.colours);
    return p;
}

// The decoders hand out arrays the caller must free, which the array form of unique_ptr does with
// delete[]. It also makes this type movable but not copyable.
struct Decoded
{
    int iResult = 0;
    std::unique_ptr<unsigned char[]> palette, pixels;
};

Decoded DecodeMemory(const std::string& s)
{
    Probe p = ProbeMemory(s);
    Decoded d;
    unsigned char* pPalette = nullptr;
    unsigned char* pPixels = nullptr;
    // For an image passed on whole the probe fills nothing, so the data starts at 0 and the colour
    // argument carries the byte count instead.
    int iOffset = p.kind == kKxImageWhole ? 0 : p.offset;
    int iColours = p.kind == kKxImageWhole ? static_cast<int>(s.size()) : p.colours;
    d.iResult = KxDecodeImageData(reinterpret_cast<const unsigned char*>(s.data()) + iOffset,
                                  static_cast<int>(s.size()) - iOffset, p.kind, p.w, p.h, p.bits, iColours,
                                  &pPalette, &pPixels);
    // Ownership is taken right after the call, so a failed check in a test can't leak the arrays.
    d.palette.reset(pPalette);
    d.pixels.reset(pPixels);
    return d;
}

// Probe and decoder share one stream, and the decoder goes on from where the probe stopped.
Decoded DecodeFile(const std::string& s)
{
    Stream stream(s);
    Probe p = ProbeFile(s, stream.pFile);
    Decoded d;
    unsigned char* pPalette = nullptr;
    unsigned char* pPixels = nullptr;
    d.iResult = KxDecodeImageFile(stream.pFile, p.kind, p.w, p.h, p.bits, p.colours, &pPalette, &pPixels);
    d.palette.reset(pPalette);
    d.pixels.reset(pPixels);
    return d;
}

// Without pixels the result is empty, so a comparison fails instead of reading through null. n
// must not exceed the decoded size.
Bytes First(const Decoded& d, size_t n)
{
    return d.pixels ? Bytes(d.pixels.get(), d.pixels.get() + n) : Bytes();
}

struct HeaderCase
{
    const char* pName;
    std::string file;
    KxImageKind kind;
    int w, h, bits, colours;
};

TEST(ImageFile, MemoryAndFileProbesAgree)
{
    // The colour count follows from the palette: 6 bytes of TGA map are 2 entries of 3 bytes. An
    // 8-bit BMP that states 0 colours counts as 256, as does the 8-bit LB file, and 24- and 32-bit
    // pictures report 0.
    const HeaderCase aCases[] = {
        {"tga2_24_bottom", qmtest::TgaFile(2, 2, 1, 24, 0, {}, Bytes(6, 1)), 0x4904, 2, 1, 24, 0},
        {"tga2_32_top", qmtest::TgaFile(2, 1, 1, 32, 0x20, {}, Bytes(4, 1), "id"), 0x4508, 1, 1, 32, 0},
        {"tga1", qmtest::TgaFile(1, 1, 1, 8, 0, Bytes(6, 7), Bytes(1, 1)), 0x4901, 1, 1, 8, 2},
        {"tga9", qmtest::TgaFile(9, 1, 1, 8, 0x20, Bytes(3, 7), Bytes{0x80, 0}), 0x4601, 1, 1, 8, 1},
        {"tga10_24", qmtest::TgaFile(10, 1, 1, 24, 0, {}, Bytes{0x80, 1, 2, 3}), 0x4A04, 1, 1, 24, 0},
        {"bmp8", qmtest::BmpFile(4, 1, 8, Bytes(6, 0), Bytes(4, 0), 2, true), 0x1000, 4, 1, 8, 2},
        {"bmp8_all", qmtest::BmpFile(4, 1, 8, Bytes(768, 0), Bytes(4, 0), 0, true), 0x1000, 4, 1, 8, 256},
        {"bmp24", qmtest::BmpFile(1, 1, 24, {}, Bytes(3, 0), 0, true), 0x1000, 1, 1, 24, 0},
        {"lb8", qmtest::LbFile("LBI\0", 2, 2, 8, {}, Bytes(4, 0)), 0x8000, 2, 2, 8, 256},
        {"lb24", qmtest::LbFile("LBI\0", 1, 1, 24, {}, Bytes(3, 0)), 0x8000, 1, 1, 24, 0},
    };
    for (const HeaderCase& c : aCases)
    {
        Probe m = ProbeMemory(c.file);
        EXPECT_EQ(c.kind, m.kind) << c.pName;
        EXPECT_EQ(c.w, m.w) << c.pName;
        EXPECT_EQ(c.h, m.h) << c.pName;
        EXPECT_EQ(c.bits, m.bits) << c.pName;
        EXPECT_EQ(c.colours, m.colours) << c.pName;
        Stream s(c.file);
        // From the stream only kind, width and colour count are compared; height and depth are
        // checked for the memory probe alone.
        Probe f = ProbeFile(c.file, s.pFile);
        EXPECT_EQ(c.kind, f.kind) << c.pName;
        EXPECT_EQ(c.w, f.w) << c.pName;
        EXPECT_EQ(c.colours, f.colours) << c.pName;
    }
    // A TGA header has 18 bytes, followed here by the two-byte image ID "id".
    EXPECT_EQ(18 + 2, ProbeMemory(aCases[1].file).offset);
    // 14 bytes of file header and 40 of info header. The offset therefore points at the palette
    // and not at the pixels.
    EXPECT_EQ(54, ProbeMemory(aCases[5].file).offset);
    EXPECT_EQ(16, ProbeMemory(aCases[8].file).offset);
}

TEST(ImageFile, JpegAndDdsArePassedOnWhole)
{
    for (const std::string& s : {std::string("\xFF\xD8rest of a jpeg"), std::string("DDS and the rest")})
    {
        Probe m = ProbeMemory(s);
        EXPECT_EQ(kKxImageWhole, m.kind);
        EXPECT_EQ(-1, m.w); // nothing filled
        Decoded d = DecodeMemory(s);
        ASSERT_EQ(1, d.iResult);
        // The output is the file itself, byte for byte, including its first bytes.
        EXPECT_EQ(Bytes(s.begin(), s.end()), First(d, s.size()));
    }
}

TEST(ImageFile, AnEntryInsideAListFileIsReadAsTheEntry)
{
    const std::string jpeg(reinterpret_cast<const char*>(qmtest::SmallJpeg().data()),
                           qmtest::SmallJpeg().size());
    // The 100 bytes in front and the text behind show that the reader starts at the current
    // position and stops after the entry's own length.
    Stream s(jpeg, 100, "the next entry");
    Probe p = ProbeFile(jpeg, s.pFile);
    ASSERT_EQ(kKxImageWhole, p.kind);
    // For a whole image the colour argument is the byte count, and the palette pointer may be null
    // as no palette is produced.
    unsigned char* pPixels = nullptr;
    ASSERT_EQ(1,
              KxDecodeImageFile(s.pFile, p.kind, 0, 0, 0, static_cast<int>(jpeg.size()), nullptr, &pPixels));
    std::unique_ptr<unsigned char[]> owned(pPixels);
    EXPECT_EQ(qmtest::SmallJpeg(), Bytes(pPixels, pPixels + jpeg.size()));
}

TEST(ImageFile, BottomFirstTgaRowsComeOutTopFirst)
{
    // Stored rows: bottom (1,1,1 2,2,2) then top (3,3,3 4,4,4).
    const std::string s = qmtest::TgaFile(2, 2, 2, 24, 0, {}, Bytes{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4});
    const Bytes expected{3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2};
    // Decoded can't be copied, so the loop has to take the list's elements by reference.
    for (const Decoded& d : {DecodeMemory(s), DecodeFile(s)})
    {
        ASSERT_EQ(1, d.iResult);
        EXPECT_EQ(expected, First(d, 12));
        EXPECT_EQ(nullptr, d.palette);
    }
}

TEST(ImageFile, RunCrossingARowEndContinuesOnTheRowAbove)
{
    // 3 x 2 colour-mapped, bottom first: a run of four of index 5, then two raw indices 6 and 7.
    const std::string s = qmtest::TgaFile(9, 3, 2, 8, 0, Bytes(24, 9), Bytes{0x83, 5, 0x01, 6, 7});
    // 0x83 is a run of 3 + 1 = 4 pixels and 0x01 announces two raw ones. The stored rows are 5 5 5
    // and 5 6 7, so the fourth pixel of the run already belongs to the second stored row, which is
    // the top one.
    for (const Decoded& d : {DecodeMemory(s), DecodeFile(s)})
    {
        ASSERT_EQ(1, d.iResult);
        EXPECT_EQ((Bytes{5, 6, 7, 5, 5, 5}), First(d, 6)); // top row last stored
        ASSERT_NE(nullptr, d.palette);
        EXPECT_EQ(9, d.palette[23]);
    }
    // With the top-first bit 0x20 set, the same packets come out in stored order.
    const std::string top = qmtest::TgaFile(9, 3, 2, 8, 0x20, Bytes(3, 9), Bytes{0x83, 5, 0x01, 6, 7});
    EXPECT_EQ((Bytes{5, 5, 5, 5, 6, 7}), First(DecodeMemory(top), 6));
}

struct HostileCase
{
    const char* pName;
    std::string file;
    const char* pLog; // null: refused without a line (not an image we read)
};

TEST(ImageFile, HostileImagesAreRefused)
{
    // One byte less than the 16 that 4 x 4 pixels of 8 bits need.
    std::string shortBmp = qmtest::BmpFile(4, 4, 8, Bytes(6, 0), Bytes(16, 0), 2, true);
    shortBmp.resize(shortBmp.size() - 1);
    // Bytes 22 and 23 are the low half of the BMP height, low byte first: 0x4E20 is 20000.
    std::string tallBmp = qmtest::BmpFile(1, 1, 24, {}, Bytes(3, 0), 0, true);
    tallBmp[22] = '\x20';
    tallBmp[23] = '\x4E'; // height 20000
    // In the overrun case 0x84 is a run of five for a picture of four pixels. A packet covers at
    // most 128 pixels, so 4000 x 4000 needs at least 125000 of them and a single one can be
    // refused by length. 771 palette bytes are 257 entries of 3, one more than an 8-bit index can
    // reach.
    const HostileCase aCases[] = {
        {"rle overrun", qmtest::TgaFile(10, 2, 2, 24, 0, {}, Bytes{0x84, 1, 2, 3}),
         "runs past the last pixel"},
        {"rle short", qmtest::TgaFile(10, 4, 4, 24, 0, {}, Bytes{0x81, 1, 2, 3}, "", false),
         "end before the image"},
        {"rle far too short", qmtest::TgaFile(10, 4000, 4000, 32, 0, {}, Bytes{0xFF, 1, 2, 3, 4}, "", false),
         "packets shorter"},
        {"colour map 257", qmtest::TgaFile(1, 1, 1, 8, 0, Bytes(771, 0), Bytes(1, 0)), "colour map length"},
        {"bmp colours 257", qmtest::BmpFile(4, 1, 8, Bytes(771, 0), Bytes(4, 0), 257, true),
         "palette entries"},
        {"bmp short pixels", shortBmp, "shorter than the size"},
        {"bmp height 20000", tallBmp, "picture size"},
        {"tga truecolour depth 8", qmtest::TgaFile(2, 1, 1, 8, 0, {}, Bytes(1, 0)), "depth 8"},
        {"tga short rows", qmtest::TgaFile(2, 4, 4, 32, 0, {}, Bytes(60, 0), "", false),
         "shorter than the size"},
        {"tga zero width", qmtest::TgaFile(2, 0, 4, 32, 0, {}, Bytes(16, 0)), "picture size"},
        {"tga greyscale", qmtest::TgaFile(3, 1, 1, 8, 0, {}, Bytes(1, 0)), nullptr},
        {"tga depth 16", qmtest::TgaFile(2, 1, 1, 16, 0, {}, Bytes(2, 0)), nullptr},
        {"tga map entry 16", qmtest::TgaFile(1, 1, 1, 8, 0, Bytes(3, 0), Bytes(1, 0), "", true, 1, 16),
         nullptr},
        {"lb short", qmtest::LbFile("LBI\0", 8, 8, 8, {}, Bytes(10, 0)), "shorter than the size"},
        {"short header", std::string("BM\x10\x00", 4), nullptr},
    };
    for (const HostileCase& c : aCases)
    {
        LogCapture log;
        Decoded m = DecodeMemory(c.file);
        EXPECT_EQ(0, m.iResult) << c.pName;
        EXPECT_EQ(nullptr, m.pixels) << c.pName;
        // For cases without a log text only the refusal is checked, not that the log stayed
        // silent.
        if (c.pLog)
        {
            EXPECT_TRUE(log.Saw(c.pLog)) << c.pName;
        }
        log.Clear();
        Decoded f = DecodeFile(c.file);
        EXPECT_EQ(0, f.iResult) << c.pName;
        EXPECT_EQ(nullptr, f.pixels) << c.pName;
    }
}

TEST(ImageFile, MemoryProbeReportsA16BitBmpTheFileProbeRefuses)
{
    const std::string s = qmtest::BmpFile(1, 1, 16, {}, Bytes(2, 0), 0, true);
    Probe m = ProbeMemory(s);
    EXPECT_EQ(kKxImageBmp, m.kind);
    // The memory probe passes the depth on as it stands, so the kind alone doesn't tell its caller
    // that the stream probe would take the file.
    EXPECT_EQ(16, m.bits);
    Stream stream(s);
    EXPECT_EQ(0u, ProbeFile(s, stream.pFile).kind);
}

TEST(ImageFile, AlphaMapsTakeTheBlueOfEachPixel)
{
    // 8-bit: palette entries' blue 10, 20; indices 1, 0, 2 (2 has no entry).
    const Bytes paletted{10, 0, 0, 0, 20, 0, 0, 0, 1, 0, 2};
    // The palette has two entries of four bytes with blue first, then one index per pixel. Index 1
    // gives 20, index 0 gives 10, and index 2 lies past the palette and gives 0 instead of reading
    // on.
    uint8_t aAlpha[3] = {9, 9, 9};
    ASSERT_EQ(1, KxExtractAlphaMap(paletted.data(), static_cast<int>(paletted.size()), 3, 1, 2, aAlpha));
    EXPECT_EQ((Bytes{20, 10, 0}), Bytes(aAlpha, aAlpha + 3));
    // With 0 palette entries the data is three bytes per pixel, so blue is at bytes 0, 3 and 6.
    const Bytes direct{1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(1, KxExtractAlphaMap(direct.data(), 9, 3, 1, 0, aAlpha));
    EXPECT_EQ((Bytes{1, 4, 7}), Bytes(aAlpha, aAlpha + 3));
    LogCapture log;
    // Three pixels need 9 bytes; 8 are refused with a log line.
    EXPECT_EQ(0, KxExtractAlphaMap(direct.data(), 8, 3, 1, 0, aAlpha));
    EXPECT_TRUE(log.Saw("alpha map shorter than the size"));
    // A negative entry count and a missing output array are refused as well.
    EXPECT_EQ(0, KxExtractAlphaMap(direct.data(), 9, 3, 1, -1, aAlpha));
    EXPECT_EQ(0, KxExtractAlphaMap(direct.data(), 9, 3, 1, 0, nullptr));
    const std::string file(direct.begin(), direct.end());
    Stream s(file);
    ASSERT_EQ(1, KxReadAlphaMapFile(s.pFile, 3, 1, 0, aAlpha));
    EXPECT_EQ((Bytes{1, 4, 7}), Bytes(aAlpha, aAlpha + 3));
}

class BitmapFileTest : public DeviceFixture
{
  protected:
    // The image's pixels as its system surface holds them: blue, green, red, 255 per pixel.
    Bytes Pixels(uint32_t uImage)
    {
        Kx2KImageSurface* p = Kx2KFindImageSurface(uImage);
        Bytes out;
        const Bytes all = Pf::RecordingBytesOf(p->pSystem);
        // The surface may have longer rows than the picture, so the row length comes from the
        // whole buffer and only width x 4 bytes of each row are copied.
        const size_t uPitch = all.size() / static_cast<size_t>(p->iHeight);
        for (int y = 0; y < p->iHeight; ++y)
            out.insert(out.end(), all.begin() + static_cast<long>(y * uPitch),
                       all.begin() + static_cast<long>(y * uPitch + static_cast<size_t>(p->iWidth) * 4));
        return out;
    }
    TempFolder m_Dir;
};

TEST_F(BitmapFileTest, TwentyFourBitRowsSkipTheirPaddingAndComeOutTopFirst)
{
    ASSERT_NE(0u, CreateDevice(0));
    // 2 x 2: bottom row (1,2,3) (4,5,6), top row (7,8,9) (10,11,12), blue first in the file.
    const std::string path = m_Dir.Write(
        "pic.bmp", qmtest::BmpFile(2, 2, 24, {}, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, true));
    // A row of two pixels has 6 bytes and is filled up to 8 in the file. Reading on without
    // skipping the two would shift the colours of the second row.
    int w = 0, h = 0;
    const uint32_t uImage = KxLoadBitmapFile(Record(), path.c_str(), &w, &h, 0, 1);
    ASSERT_NE(0u, uImage);
    EXPECT_EQ(2, w);
    EXPECT_EQ(2, h);
    EXPECT_EQ((Bytes{7, 8, 9, 255, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 255}), Pixels(uImage));
}

TEST_F(BitmapFileTest, EightBitRowsOfFivePixelsSkipThreeBytes)
{
    ASSERT_NE(0u, CreateDevice(0));
    // The palette is given here as three bytes per entry, blue first.
    const Bytes palette{0, 0, 0, 10, 20, 30}; // entry 1: blue 10, green 20, red 30
    const std::string path = m_Dir.Write(
        "pic.bmp", qmtest::BmpFile(5, 2, 8, palette, Bytes{1, 0, 0, 0, 1, 0, 1, 1, 1, 0}, 2, true));
    // Width and height are optional outputs, so null is passed for both.
    const uint32_t uImage = KxLoadBitmapFile(Record(), path.c_str(), nullptr, nullptr, 0, 1);
    ASSERT_NE(0u, uImage);
    const Bytes px = Pixels(uImage);
    ASSERT_EQ(40u, px.size());
    // The second row of the data is the top one: its first two indices, 0 and 1, give black and
    // the second palette entry.
    EXPECT_EQ((Bytes{0, 0, 0, 255, 10, 20, 30, 255}),
              Bytes(px.begin(), px.begin() + 8));                                 // top row: 0, 1, 1, 1, 0
    // Five pixels of four bytes put the start of the second row at byte 20.
    EXPECT_EQ((Bytes{10, 20, 30, 255}), Bytes(px.begin() + 20, px.begin() + 24)); // bottom row starts 1
}

TEST_F(BitmapFileTest, LbMagicIsComparedWithoutCaseAndCompressedBmpsAreRefused)
{
    ASSERT_NE(0u, CreateDevice(0));
    // LB rows of 4 bytes need no padding.
    const std::string lower = m_Dir.Write("a.kxi", qmtest::LbFile("lbi\0", 4, 1, 8, {1, 2, 3}, Bytes(4, 0)));
    const std::string wrong = m_Dir.Write("b.kxi", qmtest::LbFile("LBX\0", 4, 1, 8, {1, 2, 3}, Bytes(4, 0)));
    const uint32_t uImage = KxLoadBitmapFile(Record(), lower.c_str(), nullptr, nullptr, 0, 4);
    ASSERT_NE(0u, uImage);
    const Bytes px = Pixels(uImage);
    // All indices are 0, so the first pixel shows palette entry 0 with 255 added as the fourth
    // byte.
    EXPECT_EQ((Bytes{1, 2, 3, 255}), Bytes(px.begin(), px.begin() + 4));
    EXPECT_EQ(0u, KxLoadBitmapFile(Record(), wrong.c_str(), nullptr, nullptr, 0, 4));
    // The last argument sets the compression field to 1; everything else about the file is valid,
    // so that field alone causes the refusal.
    const std::string rle =
        m_Dir.Write("c.bmp", qmtest::BmpFile(4, 1, 8, Bytes(3, 0), Bytes(4, 0), 1, true, 1));
    EXPECT_EQ(0u, KxLoadBitmapFile(Record(), rle.c_str(), nullptr, nullptr, 0, 1));
    EXPECT_EQ(0u, KxLoadBitmapFile(Record(), (m_Dir / "missing.bmp").c_str(), nullptr, nullptr, 0, 1));
    // The picture needs 4 x 4 x 3 = 48 bytes and is cut short by one pixel.
    std::string shortFile = qmtest::BmpFile(4, 4, 24, {}, Bytes(48, 0), 0, true);
    shortFile.resize(shortFile.size() - 3);
    // Created only now, so the line looked for can't come from one of the refusals above.
    LogCapture log;
    EXPECT_EQ(0u,
              KxLoadBitmapFile(Record(), m_Dir.Write("d.bmp", shortFile).c_str(), nullptr, nullptr, 0, 1));
    EXPECT_TRUE(log.Saw("shorter than the size"));
}
} // namespace
