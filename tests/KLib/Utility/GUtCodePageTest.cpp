/*
 * Checks conversion between the system code page and UTF-8, and the low-level UTF-8 helpers below
 * it. The conversion tests choose the system page through a setting held by a guard object, then
 * convert there and back and compare exact bytes. The helper tests run tables over single bytes,
 * whole texts and code points, with null, cut-off and malformed input among them.
 */
#include "KLib/Utility/GUtCodePage.h"

#include "KLib/Utility/GUtString.h"
#include "Platform/PfSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Holds the CODEPAGE setting for one scope. The setting outlives the test unless it is reset, so
// the destructor clears it even when an assertion leaves early. It does not bring back an earlier
// value, so guards should not be nested.
class SystemPageGuard
{
public:
    explicit SystemPageGuard(const char* pPage) { Pf::SetSetting("CODEPAGE", pPage); }
    ~SystemPageGuard() { Pf::SetSetting("CODEPAGE", ""); }
};
} // namespace

TEST(GUtCodePageTest, AsciiConvertsUnchangedAndEqualKindsCopy)
{
    std::string out;
    GUtConvertCodePage(out, "abc", GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    EXPECT_EQ(out, "abc");
    // Kinds 0 and 2 are both the system page: the bytes are copied, even invalid ones.
    for (int iTo : {0, 2})
    {
        GUtConvertCodePage(out, "\x82", iTo, 0);
        EXPECT_EQ(out, "\x82");
    }
    // A lead byte without its continuation is not valid UTF-8, yet between equal kinds it passes
    // unchanged instead of becoming a question mark.
    GUtConvertCodePage(out, "\xC3", 1, 1);
    EXPECT_EQ(out, "\xC3");
}

TEST(GUtCodePageTest, SystemTextRoundTripsThroughUTF8)
{
    struct Case
    {
        const char* pPage;
        std::string sAnsi;
        std::string sUTF8;
    } cases[] = {
        {"932", "\x93\xFA\x96\x7B\x95\x5C", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xA1\xA8"},
        {"950", "A\xA4\xA4\xB3\x5C", "A\xE4\xB8\xAD\xE8\xA8\xB1"},
        {"936", "\xD6\xD0\xCE\xC4!", "\xE4\xB8\xAD\xE6\x96\x87!"},
    };
    for (const Case& c : cases)
    {
        SystemPageGuard guard(c.pPage);
        std::string sUTF8, sBack;
        // The target kind comes before the source kind in the call, as the output comes before the
        // input.
        GUtConvertCodePage(sUTF8, c.sAnsi, GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
        EXPECT_EQ(sUTF8, c.sUTF8) << c.pPage;
        GUtConvertCodePage(sBack, sUTF8, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
        EXPECT_EQ(sBack, c.sAnsi) << c.pPage;
    }
}

TEST(GUtCodePageTest, InvalidUTF8KeepsTheRestOfTheText)
{
    SystemPageGuard guard("932");
    std::string out;
    // The broken 0xC3 costs one question mark and the space after it survives; 0xFF costs another,
    // and the valid three-byte character behind it still converts.
    GUtConvertCodePage(out, "ok\xC3 and \xFF\xE3\x81\x82", GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    EXPECT_EQ(out, "ok? and ?\x82\xA0");
}

TEST(GUtCodePageTest, TextEndsAtItsFirstNul)
{
    std::string out;
    // The explicit length of 5 keeps the embedded NUL and "cd" in the input, so the short result
    // comes from the conversion itself.
    GUtConvertCodePage(out, std::string("ab\0cd", 5), GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    EXPECT_EQ(out, "ab");
}

TEST(GUtCodePageTest, StringFormMayConvertInPlace)
{
    SystemPageGuard guard("950");
    GUtString s("x\xA4\xA4");
    // Input and output are the same object, and the text grows from 3 to 4 bytes on the way.
    GUtConvertCodePage(s, s, GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    EXPECT_STREQ(s.c_str(), "x\xE4\xB8\xAD");
    GUtString back;
    GUtConvertCodePage(back, s, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    EXPECT_STREQ(back.c_str(), "x\xA4\xA4");
    GUtString empty;
    // The output still holds the earlier text here, so an empty input has to clear it.
    GUtConvertCodePage(back, empty, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    EXPECT_TRUE(back.IsEmpty());
}

TEST(GUtUTF8Test, CharLengthCountsLeadingOnes)
{
    struct Case
    {
        unsigned char b;
        int iLength;
        BOOL bLead;
    } cases[] = {
        {0x41, 1, TRUE}, {0x00, 1, TRUE},  {0x80, 0, FALSE}, {0xBF, 0, FALSE},
        {0xC3, 2, TRUE}, {0xE4, 3, TRUE},  {0xF0, 4, TRUE},  {0xF8, 5, TRUE},
        {0xFC, 6, TRUE}, {0xFE, 7, FALSE}, {0xFF, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        char b = static_cast<char>(c.b);
        EXPECT_EQ(GUtUTF8CharLength(b), c.iLength) << int(c.b);
        EXPECT_EQ(GUtUTF8IsLead(b), c.bLead) << int(c.b);
        EXPECT_EQ(GUtUTF8IsTrail(b), c.b >= 0x80 && c.b <= 0xBF) << int(c.b);
        EXPECT_EQ(GUtUTF8IsShortLength(b), c.iLength < 7) << int(c.b);
    }
}

TEST(GUtUTF8Test, ValidityAndCount)
{
    struct Case
    {
        const char* pText;
        BOOL bValid;
        int iCount;
    } cases[] = {
        {"", TRUE, 0},
        {"a\xC3\xA9", TRUE, 2},
        {"a\xC3", FALSE, 0},
        {"\xE4\xB8\xAD\xE6\x96\x87", TRUE, 2},
        {"\xC3\x41", FALSE, 1}, // counting does not look at continuation bytes
        {"\x80", FALSE, 0},
        {"ab\xFF", FALSE, 0},
        {"\xF0\x9F\x98\x80", TRUE, 1},
        {"\xE4\xB8", FALSE, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GUtUTF8IsValid(c.pText), c.bValid) << c.pText;
        EXPECT_EQ(GUtUTF8Count(c.pText), c.iCount) << c.pText;
    }
    EXPECT_FALSE(GUtUTF8IsValid(nullptr));
    EXPECT_EQ(GUtUTF8Count(nullptr), 0);
}

TEST(GUtUTF8Test, DecodeAndEncodeAgreeOnTheBytePatterns)
{
    struct Case
    {
        int iCodePoint;
        std::string sBytes;
    } cases[] = {
        {0x41, "\x41"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
    };
    for (const Case& c : cases)
    {
        char out[8] = {};
        // The return value is the number of bytes written, 6 at most here, and it alone marks the
        // end of the text in the buffer.
        int n = GUtUTF8Encode(out, c.iCodePoint);
        EXPECT_EQ(std::string(out, n), c.sBytes) << std::hex << c.iCodePoint;
        EXPECT_EQ(GUtUTF8Decode(c.sBytes.c_str()), c.iCodePoint) << std::hex << c.iCodePoint;
    }
    char out[8];
    EXPECT_EQ(GUtUTF8Encode(out, -1), 0);
    EXPECT_EQ(GUtUTF8Encode(nullptr, 0x41), 0);
}

TEST(GUtUTF8Test, DecodeRefusesBrokenSequences)
{
    // In "\xE4\xB8" the terminator stands where the third byte should be; it is not a continuation
    // byte, so decoding stops there and does not read on.
    for (const char* p : {"\xC3\x41", "\x80", "\xFF", "\xE4\xB8", "\xFE\x80\x80\x80\x80\x80\x80"})
        EXPECT_EQ(GUtUTF8Decode(p), GUT_UTF8_INVALID) << p;
    EXPECT_EQ(GUtUTF8Decode(nullptr), GUT_UTF8_INVALID);
    // Code points end at 0x7FFFFFFF, so this value cannot be mistaken for a decoded one.
    EXPECT_EQ(static_cast<unsigned>(GUT_UTF8_INVALID), 0x80000000u);
}

TEST(GUtUTF8Test, StripBOMRemovesOnlyALeadingMark)
{
    // The literal is split because a, b and c are hex digits and would otherwise be taken into the
    // \xBF escape.
    char sz[] = "\xEF\xBB\xBF"
                "abc";
    GUtUTF8StripBOM(sz);
    EXPECT_STREQ(sz, "abc");
    char szNone[] = "a\xEF\xBB\xBF";
    GUtUTF8StripBOM(szNone);
    EXPECT_STREQ(szNone, "a\xEF\xBB\xBF");
    char szShort[] = "\xEF\xBB";
    GUtUTF8StripBOM(szShort);
    EXPECT_STREQ(szShort, "\xEF\xBB");
    // Null is accepted and nothing is done.
    GUtUTF8StripBOM(static_cast<char*>(nullptr));

    std::string s = "\xEF\xBB\xBFxy";
    GUtUTF8StripBOM(s);
    EXPECT_EQ(s, "xy");
    std::string t = "\xEF\xBB";
    GUtUTF8StripBOM(t);
    EXPECT_EQ(t, "\xEF\xBB");
}
