#include "KLib/UI/GUiTextMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ConverterFixtures.h"
#include "support/ReportCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// Half-width cells: a single byte is 8 pixels, a two-byte character 16.
int CellWidth(const GUtString& s)
{
    int w = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str());
    for (int i = 0; i < s.Length(); ++i)
    {
        if ((p[i] & 0x80) && i + 1 < s.Length())
        {
            w += 16;
            ++i;
        }
        else
            w += 8;
    }
    return w;
}

GUtString Bytes(const std::string& s)
{
    GUtString g;
    g.Assign(s.data(), static_cast<int>(s.size()));
    return g;
}

// Longest whole-character prefix (bRight: suffix) whose width is at most px, by trying every cut.
int Expected(const std::string& s, int px, bool bRight, int& iWidth)
{
    std::vector<int> vCuts;
    for (size_t i = 0; i < s.size();)
    {
        vCuts.push_back(static_cast<int>(i));
        i += (static_cast<unsigned char>(s[i]) & 0x80) && i + 1 < s.size() ? 2 : 1;
    }
    vCuts.push_back(static_cast<int>(s.size()));
    int iBest = 0;
    iWidth = 0;
    for (int c : vCuts)
    {
        const std::string piece = bRight ? s.substr(c) : s.substr(0, c);
        const int w = CellWidth(Bytes(piece));
        if (w <= px && static_cast<int>(piece.size()) > iBest)
        {
            iBest = static_cast<int>(piece.size());
            iWidth = w;
        }
    }
    return iBest;
}

TEST(GUiTextMetrics, FitsAreTheLongestWholeCharacterPieces)
{
    const std::string aTexts[] = {
        "abcdefghij",
        "ab\xA4\xA4",
        "\xA4\xA4" "ab",
        "\xA4\xA4\xA4\xE5\xA4\xA4",
        "x\xA4\xB0" "c\xA4\x40" "de\xA4\xA4",
        "\xA4\xB0" "c",
        "abc\xA4", // a lone lead byte at the end
        "",
    };
    int iCases = 0;
    for (const std::string& s : aTexts)
        for (int px = 1; px <= CellWidth(Bytes(s)) + 8; ++px)
            for (bool bRight : {false, true})
            {
                int iWidthWanted = 0;
                const int iWanted = Expected(s, px, bRight, iWidthWanted);
                int iWidth = -1;
                const GUtString g = Bytes(s);
                const int n = bRight ? GUiTextMetrics::CountRightCharWithinPixel(g, px, CellWidth, &iWidth)
                                     : GUiTextMetrics::CountCharWithinPixel(g, px, CellWidth, &iWidth);
                EXPECT_EQ(n, iWanted) << (bRight ? "right " : "left ") << px << " px of \"" << s << "\"";
                if (iWanted < static_cast<int>(s.size()))
                    EXPECT_EQ(iWidth, iWidthWanted) << px << " px of \"" << s << "\"";
                else
                    EXPECT_EQ(iWidth, -1) << "a whole fit leaves the width alone";
                ++iCases;
            }
    EXPECT_GT(iCases, 300);
    int iWidth = 7;
    EXPECT_EQ(GUiTextMetrics::CountCharWithinPixel(Bytes("abc"), 0, CellWidth, &iWidth), 0);
    EXPECT_EQ(GUiTextMetrics::CountRightCharWithinPixel(Bytes("abc"), -3, CellWidth, &iWidth), 0);
    EXPECT_EQ(iWidth, 7);
}

TEST(GUiTextMetrics, FitsEndWhenWidthsDoNotGrowWithTheText)
{
    // A width that says every piece but the whole text is narrow: the search still stops.
    const GUtString s = Bytes("ab\xA4\xA4" "cd");
    auto odd = [&](const GUtString& t) { return t.Length() == s.Length() ? 1000 : 1; };
    EXPECT_EQ(GUiTextMetrics::CountCharWithinPixel(s, 10, odd), 5);
    EXPECT_EQ(GUiTextMetrics::CountRightCharWithinPixel(s, 10, odd), 5);
}

TEST(GUiTextMetrics, ChineseBytesAndCharacterCounts)
{
    struct Case
    {
        std::string s;
        std::vector<int> aSecondBytes;
        int iWords;
    } const aCases[] = {
        {"\xA4\xA4", {1}, 1},
        {"a\xA4\xA4" "b", {2}, 3},
        {"\xA4\x40\xA4\xE5", {1, 3}, 2},
        {"ab", {}, 2},
        {"a\xA4", {}, 2},
        {"", {}, 0},
    };
    for (const Case& c : aCases)
    {
        const GUtString g = Bytes(c.s);
        for (int i = -1; i <= static_cast<int>(c.s.size()) + 1; ++i)
        {
            const bool bWanted = std::find(c.aSecondBytes.begin(), c.aSecondBytes.end(), i) != c.aSecondBytes.end();
            EXPECT_EQ(GUiTextMetrics::IsChinese(g, i), bWanted ? TRUE : FALSE) << i << " of \"" << c.s << "\"";
        }
        EXPECT_EQ(GUiTextMetrics::CountWords(g), c.iWords) << c.s;
    }
}

using qmtest::ConverterFiles;

TEST(GUiTextConverter, ConvertsToTheShownPageAndBack)
{
    ConverterFiles files;
    GUiTextConverter c;
    GUtString out;
    c.ConvertTo(Bytes("a\xA4\xA4"), out);
    EXPECT_EQ(std::string(out.c_str()), "a\xA4\xA4") << "no converter copies";
    c.ConvertBackTo(Bytes("b\xD6\xD0"), out);
    EXPECT_EQ(std::string(out.c_str()), "b\xD6\xD0");

    ASSERT_TRUE(c.ActiveConverter(CONVERT_BIG52GB, files.Path("cbig52gb"), files.Path("cgb2big5")));
    EXPECT_EQ(c.ConverterType(), CONVERT_BIG52GB);
    const GUtString stored = Bytes("x\xA4\xA4\xA4\xE5y");
    c.ConvertTo(stored, out);
    EXPECT_EQ(std::string(out.c_str()), "x\xD6\xD0\xCE\xC4y");
    GUtString back;
    c.ConvertBackTo(out, back);
    EXPECT_EQ(std::string(back.c_str()), std::string(stored.c_str()));

    // The other way round with the same tables.
    ASSERT_TRUE(c.ActiveConverter(CONVERT_GB2BIG5, files.Path("cgb2big5"), files.Path("cbig52gb")));
    c.ConvertTo(Bytes("\xD6\xD0"), out);
    EXPECT_EQ(std::string(out.c_str()), "\xA4\xA4");
    c.ConvertBackTo(out, back);
    EXPECT_EQ(std::string(back.c_str()), "\xD6\xD0");

    c.DeactiveConverter();
    EXPECT_EQ(c.ConverterType(), CONVERT_NONE);
    c.ConvertTo(Bytes("\xD6\xD0"), out);
    EXPECT_EQ(std::string(out.c_str()), "\xD6\xD0");
}

TEST(GUiTextConverter, MissingTablesAreRefused)
{
    ConverterFiles files;
    {
        GUiTextConverter c;
        EXPECT_FALSE(c.ActiveConverter(CONVERT_BIG52GB, files.Path("missing"), files.Path("cgb2big5")));
        EXPECT_EQ(c.ConverterType(), CONVERT_BIG52GB);
    }
    {
        qmtest::ReportCapture report;
        GUiTextConverter c;
        EXPECT_FALSE(c.ActiveConverter(CONVERT_BIG52GB, files.Path("cbig52gb"), files.Path("gone")));
        EXPECT_TRUE(report.Contains("Load Table - "));
        EXPECT_TRUE(report.Contains("gone Fail !"));
        EXPECT_EQ(c.ConverterType(), CONVERT_NONE);
        GUtString out;
        c.ConvertTo(Bytes("\xA4\xA4"), out);
        EXPECT_EQ(std::string(out.c_str()), "\xA4\xA4");
    }
    {
        GUiTextConverter c;
        EXPECT_FALSE(c.ActiveConverter(7, files.Path("cbig52gb"), files.Path("cgb2big5")));
        EXPECT_EQ(c.ConverterType(), CONVERT_NONE);
    }
}
} // namespace
