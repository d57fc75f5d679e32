/*
 * Measures and draws short texts into zero-filled pixel buffers, so a nonzero value marks ink. The
 * fixed width font has computed advances and exact expected numbers; the tests on installed fonts
 * skip when the first font cannot be created. Which installed font is used depends on the FONT_MAP
 * setting, which outlasts a test and is therefore emptied before a skip or at the normal end. The
 * last test also relies on the order in which fonts are destroyed, because a kept face is free
 * only once its font is gone.
 */
#include "Platform/PfFont.h"

#include "Platform/PfSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
TEST(PfFontTest, FixedWidthRule)
{
    std::unique_ptr<Pf::TextFont> p(Pf::CreateFixedWidthFont("Any", 10, 0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->MeasureText(U"ab", 0), 10);
    // A Latin letter advances half of the height 10 and the Han character the full 10; the second
    // argument adds one pixel after each character, the last included.
    EXPECT_EQ(p->MeasureText(U"a\u4E2D", 1), 5 + 1 + 10 + 1);
    std::vector<uint32_t> px(20 * 12, 0);
    // From x = -2 the box of 'a' covers columns -2 to 1, the blank takes 3 to 7 and 'b' covers 8
    // to 11. Rows start at 3, so row 11 is the buffer's last.
    p->DrawText(px.data(), 20, 12, -2, 3, U"a b", 0x123456, 0);
    EXPECT_EQ(px[3 * 20 + 0], 0x123456u) << "clipped at the left edge";
    EXPECT_EQ(px[3 * 20 + 2], 0u) << "the box is advance - 1 wide";
    EXPECT_EQ(px[3 * 20 + 5], 0u) << "a blank covers nothing";
    EXPECT_EQ(px[11 * 20 + 8], 0x123456u);
    EXPECT_EQ(Pf::CreateFixedWidthFont("Any", 0, 0), nullptr);
}

TEST(PfFontTest, CharacterSetsNameTheirCodePages)
{
    EXPECT_EQ(Pf::CodePageOfCharSet(Pf::kCharSetBig5), 950);
    EXPECT_EQ(Pf::CodePageOfCharSet(Pf::kCharSetGb2312), 936);
    EXPECT_EQ(Pf::CodePageOfCharSet(Pf::kCharSetShiftJis), 932);
    EXPECT_EQ(Pf::CodePageOfCharSet(Pf::kCharSetAnsi), 1252);
}

TEST(PfFontTest, InstalledFontMeasuresAndDraws)
{
    Pf::SetTextFontFactory(nullptr);
    Pf::SetSetting("FONT_MAP", "Arial=DejaVu Sans");
    std::unique_ptr<Pf::TextFont> p(Pf::CreateTextFont("Arial", 16, 0));
    Pf::SetSetting("FONT_MAP", "");
    if (!p)
        GTEST_SKIP() << "no font installed";
    const int w = p->MeasureText(U"abc", 0);
    EXPECT_GT(w, 10);
    EXPECT_EQ(p->MeasureText(U"abc", 2), w + 6);
    std::vector<uint32_t> px(64 * 20, 0);
    p->DrawText(px.data(), 64, 20, 0, 0, U"HH", 0xFF0000, 0);
    int iFull = 0, iOther = 0;
    for (uint32_t v : px)
    {
        iFull += v == 0xFF0000u;
        // The text colour is pure red, so a blended edge pixel may hold less red but must leave
        // the low 16 bits zero.
        iOther += v != 0 && (v & 0x00FFFFu) != 0;
    }
    EXPECT_GT(iFull, 10) << "fully covered pixels take the colour";
    EXPECT_EQ(iOther, 0) << "partly covered ones take a share of it";
    EXPECT_EQ(Pf::CreateTextFont("Arial", 0, 0), nullptr);
}
} // namespace

namespace
{
std::vector<uint32_t> Drawn(Pf::TextFont& font)
{
    std::vector<uint32_t> px(64 * 24, 0);
    font.DrawText(px.data(), 64, 24, 1, 1, U"Hg", 0x00FF00, 0);
    return px;
}

// Texts make a font per measure and draw: the match and the opened face are kept, and a kept face serves
// one font at a time, so fonts alive together keep their own sizes.
TEST(PfFontTest, InstalledFontsAreMatchedOnceAndTheirFacesReused)
{
    Pf::SetTextFontFactory(nullptr);
    Pf::SetSetting("FONT_MAP", "KeptFace=DejaVu Sans");
    std::unique_ptr<Pf::TextFont> pFirst(Pf::CreateTextFont("KeptFace", 16, 0));
    if (!pFirst)
    {
        Pf::SetSetting("FONT_MAP", "");
        GTEST_SKIP() << "no font installed";
    }
    const int w16 = pFirst->MeasureText(U"abc", 0);
    const std::vector<uint32_t> drawn16 = Drawn(*pFirst);
    // Frees the face before the counts are read, so the loop's first font can take it instead of
    // opening another.
    pFirst.reset();
    const Pf::SystemFontCounts before = Pf::GetSystemFontCounts();
    for (int i = 0; i < 50; ++i)
    {
        std::unique_ptr<Pf::TextFont> p(Pf::CreateTextFont("KeptFace", 16, 0));
        ASSERT_TRUE(p);
        ASSERT_EQ(p->MeasureText(U"abc", 0), w16) << i;
    }
    const Pf::SystemFontCounts after = Pf::GetSystemFontCounts();
    EXPECT_EQ(after.iMatches, before.iMatches) << "matched once, at the first font";
    EXPECT_EQ(after.iOpened, before.iOpened) << "the first font's face serves each later one";

    std::unique_ptr<Pf::TextFont> pSmall(Pf::CreateTextFont("KeptFace", 16, 0));
    std::unique_ptr<Pf::TextFont> pLarge(Pf::CreateTextFont("KeptFace", 32, 0));
    ASSERT_TRUE(pSmall && pLarge);
    const int w32 = pLarge->MeasureText(U"abc", 0);
    EXPECT_GT(w32, w16);
    EXPECT_EQ(pSmall->MeasureText(U"abc", 0), w16) << "the larger font did not resize the smaller one's face";
    EXPECT_EQ(Drawn(*pSmall), drawn16);
    // Frees a face last used at 16 while pLarge still holds its own, so the next font has to
    // change the size of a kept face.
    pSmall.reset();
    std::unique_ptr<Pf::TextFont> pResized(Pf::CreateTextFont("KeptFace", 32, 0));
    ASSERT_TRUE(pResized);
    EXPECT_EQ(pResized->MeasureText(U"abc", 0), w32) << "a kept face takes the new font's size";
    EXPECT_EQ(Drawn(*pResized), Drawn(*pLarge));

    // The map is read at each font: a face mapped elsewhere is not answered from the kept match.
    Pf::SetSetting("FONT_MAP", "KeptFace=/nonexistent/KeptFace.ttf");
    EXPECT_EQ(Pf::CreateTextFont("KeptFace", 16, 0), nullptr);
    Pf::SetSetting("FONT_MAP", "");
}
} // namespace
