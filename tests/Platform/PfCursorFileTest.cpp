// Our ".cur" reader on files the tests make, good and damaged.
#include "Platform/PfCursorFile.h"

#include "support/CursorFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using CursorFixtures::MakeCursorFile;

// Rows are stored from the top without padding, so pixel (5, 7) of a 32-wide image is at 7 * 32 +
// 5 = 229. Both coordinates must lie inside the image.
uint32_t At(const Pf::CursorImage& i, int x, int y) { return i.aPixels[static_cast<size_t>(y) * i.iWidth + x]; }

TEST(PfCursorFile, ReadsOneAnd32BitImagesRowsDownwards)
{
    for (int iBits : {1, 32})
    {
        // The function returns true where the cursor is transparent: the right half and the bottom
        // row. The bottom row makes an image read upside down fail.
        const auto v = MakeCursorFile(32, 32, iBits, 8, 3, 0xFF3366CCu, [](int x, int y) { return x >= 16 || y == 31; });
        Pf::CursorImage i;
        std::string sWhy;
        ASSERT_TRUE(Pf::ReadCursorFile(v.data(), v.size(), i, &sWhy)) << iBits << ": " << sWhy;
        EXPECT_EQ(i.iWidth, 32);
        EXPECT_EQ(i.iHeight, 32);
        EXPECT_EQ(i.iHotX, 8);
        EXPECT_EQ(i.iHotY, 3);
        ASSERT_EQ(i.aPixels.size(), 32u * 32u);
        // Only the 32-bit image is expected to have a red corner; a one-bit image has a single
        // colour for its opaque pixels.
        EXPECT_EQ(At(i, 0, 0), iBits == 32 ? 0xFFFF0000u : 0xFF3366CCu);
        EXPECT_EQ(At(i, 5, 7), 0xFF3366CCu);
        // Pixels are 0xAARRGGBB, so the shift leaves just the alpha, and the colour under a
        // transparent pixel does not matter.
        EXPECT_EQ(At(i, 20, 7) >> 24, 0u);
        EXPECT_EQ(At(i, 5, 31) >> 24, 0u);
    }
    // A 2 x 2 cursor: rows padded to four bytes.
    const auto v = MakeCursorFile(2, 2, 1, 1, 1, 0xFFFFFFFFu, [](int x, int y) { return x == 1 && y == 0; });
    Pf::CursorImage i;
    ASSERT_TRUE(Pf::ReadCursorFile(v.data(), v.size(), i));
    EXPECT_EQ(At(i, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(i, 1, 0) >> 24, 0u);
    EXPECT_EQ(At(i, 1, 1), 0xFFFFFFFFu);
}

TEST(PfCursorFile, RefusesWhatTheFileDoesNotHold)
{
    const auto good = MakeCursorFile(32, 32, 32, 4, 4, 0xFF000000u, [](int, int) { return false; });
    struct Case
    {
        const char* pName;
        // Changes one thing in a good file. The file has a 6-byte header (type at 2, image count
        // at 4) and a 16-byte directory entry (width at 6, hot spot at 10, size at 14, offset at
        // 18), so the bitmap header starts at 22. Its height covers colour and mask rows together,
        // 64 for a 32-row cursor, so the odd 63 cannot be halved. Setting byte 22 + 7, the top
        // byte of the width, makes the width negative.
        std::function<void(std::vector<uint8_t>&)> damage;
    } const aCases[] = {
        {"empty", [](std::vector<uint8_t>& v) { v.clear(); }},
        {"an icon, not a cursor", [](std::vector<uint8_t>& v) { v[2] = 1; }},
        {"no images", [](std::vector<uint8_t>& v) { v[4] = 0; }},
        {"directory past the end", [](std::vector<uint8_t>& v) { v[4] = 0xFF; v[5] = 0xFF; }},
        {"offset past the end", [](std::vector<uint8_t>& v) { v[18] = 0xFF; v[19] = 0xFF; }},
        {"image bytes past the end", [](std::vector<uint8_t>& v) { v[16] = 0xFF; v[17] = 0xFF; }},
        {"truncated pixels", [](std::vector<uint8_t>& v) { v.resize(v.size() - 1); }},
        {"entry size differs", [](std::vector<uint8_t>& v) { v[6] = 16; }},
        {"odd bitmap height", [](std::vector<uint8_t>& v) { v[22 + 8] = 63; }},
        {"zero width", [](std::vector<uint8_t>& v) { v[22 + 4] = 0; }},
        {"negative width", [](std::vector<uint8_t>& v) { v[22 + 7] = 0xFF; }},
        {"16 bits a pixel", [](std::vector<uint8_t>& v) { v[22 + 14] = 16; }},
        {"compressed", [](std::vector<uint8_t>& v) { v[22 + 16] = 1; }},
        {"header larger than the image", [](std::vector<uint8_t>& v) { v[22] = 0xFF; v[23] = 0xFF; }},
        {"hot spot outside", [](std::vector<uint8_t>& v) { v[10] = 32; }},
        {"PNG image", [](std::vector<uint8_t>& v) { v[22] = 0x89; v[23] = 'P'; v[24] = 'N'; v[25] = 'G'; }},
    };
    for (const Case& c : aCases)
    {
        // A fresh copy each time, so that one case's damage does not cause the refusal in the
        // next.
        auto v = good;
        c.damage(v);
        Pf::CursorImage i;
        std::string sWhy;
        EXPECT_FALSE(Pf::ReadCursorFile(v.data(), v.size(), i, &sWhy)) << c.pName;
        EXPECT_FALSE(sWhy.empty()) << c.pName;
        // A refused file must leave no pixels, even if the fault is found late.
        EXPECT_TRUE(i.aPixels.empty()) << c.pName;
    }
    Pf::CursorImage i;
    // A null pointer is refused even with a nonzero size, and the reason argument may be left out.
    EXPECT_FALSE(Pf::ReadCursorFile(nullptr, 100, i));
}

TEST(PfCursorFile, SizeByteZeroMeans256)
{
    // The directory keeps the width and height in one byte each, which cannot hold 256, so 0
    // stands for it. Hot spot row 255 is the last one inside the image.
    const auto v = MakeCursorFile(256, 256, 1, 0, 255, 0xFFFFFFFFu, [](int, int) { return false; });
    Pf::CursorImage i;
    ASSERT_TRUE(Pf::ReadCursorFile(v.data(), v.size(), i));
    EXPECT_EQ(i.iWidth, 256);
    EXPECT_EQ(i.iHotY, 255);
}
} // namespace
