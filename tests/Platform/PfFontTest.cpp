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
    EXPECT_EQ(p->MeasureText(U"a\u4E2D", 1), 5 + 1 + 10 + 1);
    std::vector<uint32_t> px(20 * 12, 0);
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
        iOther += v != 0 && (v & 0x00FFFFu) != 0;
    }
    EXPECT_GT(iFull, 10) << "fully covered pixels take the colour";
    EXPECT_EQ(iOther, 0) << "partly covered ones take a share of it";
    EXPECT_EQ(Pf::CreateTextFont("Arial", 0, 0), nullptr);
}
} // namespace
