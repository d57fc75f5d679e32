/*
 * Decodes single pixels from raw bytes and checks the colour channels, the row stride, the
 * refusals and the handover of owned data. The format test runs a table of one-pixel cases, each
 * placed behind a zero pixel. The other tests build small handlers over literal byte arrays, where
 * the byte values show which offset was read.
 */
#include "KLib/2D/G2DPixelFormatHandler.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct PixelCase
{
    uint32_t uFormat;
    std::vector<BYTE> bytes; // one pixel in memory order
    BYTE r, g, b, a;
};

// Multi-byte values are stored low byte first, so blue comes before red. Five-bit channels are
// shifted up, not stretched: 31 becomes 31 * 8 = 248. In format 26 the bytes 0x21, 0x43 form
// 0x4321, whose digits times 16 give alpha 0x40, red 0x30, green 0x20 and blue 0x10.
const PixelCase kPixels[] = {
    {20, {0x11, 0x22, 0x33}, 0x33, 0x22, 0x11, 0},
    {21, {0x11, 0x22, 0x33, 0x44}, 0x33, 0x22, 0x11, 0x44},
    {22, {0x11, 0x22, 0x33, 0x44}, 0x33, 0x22, 0x11, 0},
    // 0xFFFF: every channel scaled to 0..255 like the other 16-bit formats.
    {23, {0xFF, 0xFF}, 248, 252, 248, 0},
    // 0xF81F: red 31, green 0, blue 31.
    {23, {0x1F, 0xF8}, 248, 0, 248, 0},
    // 0x07E0: green 63 alone.
    {23, {0xE0, 0x07}, 0, 252, 0, 0},
    {24, {0xFF, 0xFF}, 248, 248, 248, 0},
    {25, {0xFF, 0xFF}, 248, 248, 248, 128},
    {25, {0x00, 0x7C}, 248, 0, 0, 0},
    {26, {0x21, 0x43}, 0x30, 0x20, 0x10, 0x40},
};
} // namespace

TEST(G2DPixelFormatHandlerTest, DecodesEachFormat)
{
    for (const PixelCase& c : kPixels)
    {
        const int n = G2DPixelFormatHandler::BytesPerPixel(c.uFormat);
        ASSERT_EQ(static_cast<int>(c.bytes.size()), n) << c.uFormat;
        // Two pixels in a row: the case's pixel is the second one, at column 1.
        std::vector<BYTE> data(static_cast<size_t>(n), 0);
        data.insert(data.end(), c.bytes.begin(), c.bytes.end());
        G2DPixelFormatHandler h(2, 1, data.data(), c.uFormat);
        G2DColor colour;
        ASSERT_TRUE(h.GetPixel(colour, 0, 1)) << c.uFormat;
        EXPECT_EQ(c.r, colour.m_btRed) << c.uFormat;
        EXPECT_EQ(c.g, colour.m_btGreen) << c.uFormat;
        EXPECT_EQ(c.b, colour.m_btBlue) << c.uFormat;
        EXPECT_EQ(c.a, colour.m_btAlpha) << c.uFormat;
    }
}

TEST(G2DPixelFormatHandlerTest, RowsFollowTheWidth)
{
    // 2 x 2 R8G8B8: pixel (row 1, column 0) starts at byte 6.
    const BYTE data[12] = {0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4};
    G2DPixelFormatHandler h(2, 2, data, 20);
    G2DColor colour;
    ASSERT_TRUE(h.GetPixel(colour, 1, 0));
    EXPECT_EQ(3, colour.m_btRed);
    ASSERT_TRUE(h.GetPixel(colour, 1, 1));
    EXPECT_EQ(4, colour.m_btRed);
}

TEST(G2DPixelFormatHandlerTest, RefusesUnknownFormatsAndPositionsOutside)
{
    const BYTE data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    LogCapture log;
    for (uint32_t uFormat : {0u, 19u, 27u, 0x31545844u})
    {
        EXPECT_EQ(0, G2DPixelFormatHandler::BytesPerPixel(uFormat));
        G2DPixelFormatHandler h(1, 1, data, uFormat);
        // The nines show that a refused read leaves the caller's colour untouched.
        G2DColor colour(9, 9, 9, 9);
        EXPECT_FALSE(h.GetPixel(colour, 0, 0));
        EXPECT_EQ(9, colour.m_btRed);
    }
    // One message for each of the four formats: GetPixel logs, while BytesPerPixel and the
    // constructor stay silent.
    EXPECT_EQ(4u, log.Messages().size());
    EXPECT_TRUE(log.Saw("Unknown Pixel format !!"));
    EXPECT_EQ("G2DPixelFormatHandler::GetPixel()", log.Messages()[0].sTitle);

    // Two pixels of four bytes use up the eight bytes, so column 2 and row 1 are each one past the
    // end.
    G2DPixelFormatHandler h(2, 1, data, 21);
    G2DColor colour;
    EXPECT_FALSE(h.GetPixel(colour, 0, 2));
    EXPECT_FALSE(h.GetPixel(colour, 1, 0));
    EXPECT_FALSE(h.GetPixel(colour, -1, 0));
}

TEST(G2DPixelFormatHandlerTest, OwnedDataIsFreedWithTheHandler)
{
    // Leak-checked runs catch a handler that forgets its data.
    BYTE* p = new BYTE[4]{1, 2, 3, 4};
    // TRUE hands the array to the handler, so the test must not delete it itself.
    G2DPixelFormatHandler h(1, 1, p, 21, TRUE);
    G2DColor colour;
    EXPECT_TRUE(h.GetPixel(colour, 0, 0));
    EXPECT_EQ(3, colour.m_btRed);
}
