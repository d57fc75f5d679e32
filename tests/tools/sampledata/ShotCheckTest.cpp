/*
 * Feeds hand-built X window dumps through qmshot and checks what comes out. Xwd encodes a pixel
 * list as a dump, ReadXwd decodes it into a Shot, and the tests compare that shot with the list it
 * came from or pass it on to PngBytes, RunCheck and FindColour. The tests that need a picture
 * share the one from Pixels, so moving a pixel there changes expected results in several of them.
 * Only the PNG test touches the disk.
 */
#include "tools/sampledata/ShotCheck.h"

#include "support/PngReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Appends v with its high byte first, shifting by 24, 16, 8 and 0: 0x01020304 becomes 01 02 03 04.
// The header is written this way even when the pixels are little-endian.
void Be32(std::string& s, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An X window dump as xwd writes it: the 25-word header and the window's name, no colour entries,
// then rows of iBits pixels (masks red 0xFF0000, green 0xFF00, blue 0xFF) in the byte order given,
// each row padded to iPad bytes.
std::string Xwd(int w, int h, const std::vector<uint32_t>& rgb, int iBits, bool bMsbFirst, int iPad = 4)
{
    const std::string sName = "win";
    // Rounds the row up to a multiple of iPad. Six 24-bit pixels take 18 bytes and become 20; six
    // 32-bit pixels take 24 and stay 24.
    const int iLine = (w * iBits / 8 + iPad - 1) / iPad * iPad;
    std::string s;
    // Word order matters beyond the reader: a later test patches word 2 (the format) and word 11
    // (bits a pixel) by byte offset. The first word is the offset of what follows the name, here
    // 100 + 3 + 1 = 104.
    const uint32_t header[25] = {static_cast<uint32_t>(100 + sName.size() + 1),
                                 7,
                                 2,
                                 24,
                                 static_cast<uint32_t>(w),
                                 static_cast<uint32_t>(h),
                                 0,
                                 bMsbFirst ? 1u : 0u,
                                 32,
                                 bMsbFirst ? 1u : 0u,
                                 32,
                                 static_cast<uint32_t>(iBits),
                                 static_cast<uint32_t>(iLine),
                                 4,
                                 0xFF0000,
                                 0xFF00,
                                 0xFF,
                                 8,
                                 256,
                                 0,
                                 static_cast<uint32_t>(w),
                                 static_cast<uint32_t>(h),
                                 0,
                                 0,
                                 0};
    for (uint32_t v : header)
        Be32(s, v);
    // The terminating zero is counted in the header's first word, so dropping it would shift the
    // pixels by one byte.
    s += sName + '\0';
    for (int y = 0; y < h; ++y)
    {
        std::string row;
        for (int x = 0; x < w; ++x)
        {
            // Pixels are stored row after row, so rgb must hold at least w * h entries.
            const uint32_t v = rgb[static_cast<size_t>(y) * w + x];
            // The cast keeps the low byte of each shift. Red 0xFF0000 at 24 bits gives FF 00 00
            // with the high byte first and 00 00 FF otherwise; at 32 bits the zero top byte is
            // written as well.
            for (int i = 0; i < iBits / 8; ++i)
                row += static_cast<char>(bMsbFirst ? v >> (8 * (iBits / 8 - 1 - i)) : v >> (8 * i));
        }
        row.resize(static_cast<size_t>(iLine), '\0');
        s += row;
    }
    return s;
}

// A 6 x 4 shot: dark grey, a red pixel at (1, 1), a blue one in the last column and row, and a run of
// three green pixels on row 2 from x = 2.
std::vector<uint32_t> Pixels()
{
    // An index is y * 6 + x, so red lands at 7, blue at 23 and the green run at 14 to 16.
    std::vector<uint32_t> p(24, 0x202020);
    p[1 * 6 + 1] = 0xFF0000;
    p[3 * 6 + 5] = 0x0000FF;
    for (int x = 2; x < 5; ++x)
        p[2 * 6 + x] = 0x00C000;
    return p;
}

TEST(ShotCheckTest, ReadsThirtyTwoAndTwentyFourBitDumpsInEitherByteOrder)
{
    // The 24-bit rounds also cover row padding: each row carries two filler bytes, and a reader
    // that took rows as 18 bytes long would go wrong from the second row on.
    for (int iBits : {32, 24})
        for (bool bMsb : {false, true})
        {
            const qmshot::Shot shot = qmshot::ReadXwd(Xwd(6, 4, Pixels(), iBits, bMsb));
            ASSERT_EQ("", shot.sError) << iBits << " " << bMsb;
            EXPECT_EQ(6, shot.iWidth);
            EXPECT_EQ(4, shot.iHeight);
            EXPECT_EQ(Pixels(), shot.pixels) << iBits << " " << bMsb;
        }
}

TEST(ShotCheckTest, RefusesWhatIsNoPixmapDumpItCanRead)
{
    const std::string sGood = Xwd(6, 4, Pixels(), 32, false);
    std::string sBitmap = sGood;
    // Byte 11 is the low byte of header word 2, which fills bytes 8 to 11 high byte first.
    sBitmap[11] = 1; // XYPixmap
    std::string sSixteen = sGood;
    // Byte 47 is the low byte of word 11, the bits a pixel.
    sSixteen[47] = 16;
    // The whole dump is 104 + 4 * 24 = 200 bytes. Cutting it to 60 ends inside the 100-byte
    // header, and dropping one byte leaves the header intact but the last row short.
    for (const auto& [sBytes, sWhy] : std::vector<std::pair<std::string, std::string>>{
             {sGood.substr(0, 60), "shorter than an X window dump header"},
             {sBitmap, "not a version 7 ZPixmap dump"},
             {sSixteen, "not 24 or 32 bits a pixel"},
             {sGood.substr(0, sGood.size() - 1), "shorter than its pixels"}})
        EXPECT_EQ(sWhy, qmshot::ReadXwd(sBytes).sError);
}

TEST(ShotCheckTest, ThePngHoldsTheShotsPixels)
{
    const qmshot::Shot shot = qmshot::ReadXwd(Xwd(6, 4, Pixels(), 32, false));
    TempFolder dir;
    const std::string sPath = dir.Path() + "/shot.png";
    const std::string sPng = qmshot::PngBytes(shot);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ReadPng opens it.
    std::ofstream(sPath, std::ios::binary).write(sPng.data(), static_cast<std::streamsize>(sPng.size()));
    const qmtest::PngImage png = qmtest::ReadPng(sPath);
    ASSERT_EQ("", png.sError);
    EXPECT_EQ(6, png.iWidth);
    EXPECT_EQ(4, png.iHeight);
    EXPECT_EQ(Pixels(), png.pixels);
}

TEST(ShotCheckTest, PixelAreaAndRunChecksHoldOrNameWhatTheyFound)
{
    const qmshot::Shot shot = qmshot::ReadXwd(Xwd(6, 4, Pixels(), 32, false));
    std::string sError;
    // The remark and the blank line yield no check, which leaves ten. Coordinate -1 means the last
    // column or row, and ! asks for anything but the colour. Tolerance counts per channel: fa0505
    // is 5 away from ff0000 in each. An area needs more than two matching pixels: 0:5 holds the
    // three green ones and passes, 0:3 holds two and fails.
    const std::vector<qmshot::Check> checks = qmshot::ReadChecks("# shot x y colour tolerance label\n"
                                                                 "\n"
                                                                 "hud 1 1 fa0505 5 red mark\n"
                                                                 "hud -1 -1 0000ff 0 blue corner\n"
                                                                 "hud 0 0 ff0000 8 no red here\n"
                                                                 "hud 0:5 2 !202020 4 green run\n"
                                                                 "hud 0:3 2 !202020 4 cut run\n"
                                                                 "hud 0:-1 0:1 !202020 4 lone pixel\n"
                                                                 "hud 0:-1 0:-1 00c000 0 green somewhere\n"
                                                                 "hud 0:-1 0:-1 ff0000 0 one red is too few\n"
                                                                 "hud 9 0 202020 4 past the edge\n"
                                                                 "hud 2:1 0 !202020 4 turned range\n",
                                                                 sError);
    ASSERT_EQ("", sError);
    ASSERT_EQ(10u, checks.size());
    std::vector<std::string> failed;
    for (const qmshot::Check& c : checks)
        for (const std::string& s : qmshot::RunCheck(c, shot))
            failed.push_back(s);
    // Passing checks add nothing, so the four that hold are absent and the six failures keep the
    // table's order. Ranges are quoted as typed, with -1 left unresolved.
    EXPECT_EQ((std::vector<std::string>{"hud (0, 0) no red here: 202020, want ff0000 +-8",
                                        "hud (0:3, 2) cut run: nothing but 202020 +-4",
                                        "hud (0:-1, 0:1) lone pixel: nothing but 202020 +-4",
                                        "hud (0:-1, 0:-1) one red is too few: no ff0000 +-0",
                                        "hud (9, 0) past the edge: outside the 6x4 shot",
                                        "hud (2:1, 0) turned range: outside the 6x4 shot"}),
              failed);
}

TEST(ShotCheckTest, AMalformedTableLineIsNamed)
{
    for (const char* pLine : {"hud 1 1 ff00 5 short colour", "hud 1 y ff0000 5 no row", "hud 1 1 ff0000 5",
                              "hud 4 1 !202020 5 run at one pixel", "hud 1:x 1 !202020 5 bad end"})
    {
        std::string sError;
        EXPECT_TRUE(
            qmshot::ReadChecks(std::string("hud 0 0 000000 0 fine\n") + pLine + "\n", sError).empty());
        EXPECT_EQ(std::string("line 2: ") + pLine, sError);
    }
}
} // namespace

TEST(ShotCheckTest, AColourIsFoundInTheMiddleOfItsPixelsOrNotAtAll)
{
    const qmshot::Shot shot = qmshot::ReadXwd(Xwd(6, 4, Pixels(), 32, false));
    int x = -1, y = -1;
    // The green run (2..4, 2).
    ASSERT_TRUE(qmshot::FindColour(shot, 0x00C000, 0, 0, 0, 5, 3, x, y));
    // The middle of x = 2, 3 and 4 is 3, and all three pixels lie on row 2.
    EXPECT_EQ(3, x);
    EXPECT_EQ(2, y);
    // An area cut past the shot's edges still finds it; one that holds two of the three does not.
    EXPECT_TRUE(qmshot::FindColour(shot, 0x00C000, 0, -5, -5, 50, 50, x, y));
    // Starting at x = 3 leaves only the green pixels at 3 and 4.
    EXPECT_FALSE(qmshot::FindColour(shot, 0x00C000, 0, 3, 0, 5, 3, x, y));
    // A lone red pixel is too few.
    EXPECT_FALSE(qmshot::FindColour(shot, 0xFF0000, 8, 0, 0, 5, 3, x, y));
}
