/*
 * Checks conversion between double-byte code pages, UTF-8 and UTF-16, and the cutting of text at
 * whole characters. Expected bytes are written out by hand, so the converter is not measured
 * against itself. CODEPAGE_SYSTEM is resolved through the CODEPAGE setting, which is shared by the
 * process, so tests that need a certain system page hold a guard while they convert. The last test
 * runs a conversion in a child process that is already exiting.
 */
#include "Platform/PfCodePage.h"

#include "Platform/PfSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Sets the system page for one scope. The destructor does not bring back the earlier value but
// always sets an empty one, so guards should not be nested.
class SystemPageGuard
{
public:
    explicit SystemPageGuard(const char* pPage) { Pf::SetSetting("CODEPAGE", pPage); }
    ~SystemPageGuard() { Pf::SetSetting("CODEPAGE", ""); }
};

std::string Convert(const std::string& in, int iTo, int iFrom)
{
    // The old content shows that a conversion replaces the output instead of appending to it.
    std::string out = "stale";
    EXPECT_TRUE(Pf::ConvertCodePage(out, in, iTo, iFrom));
    return out;
}

// One text in both encodings, used in both directions. A trail byte of 5C equals an ASCII
// backslash, so code that looks at single bytes would take half a character for one.
struct PagePair
{
    int iPage;
    const char* pName;
    std::string sPage; // bytes in the page, written by hand
    std::string sUTF8;
};

// Characters whose second byte is 0x5C, and half-width katakana, are the classic traps.
const PagePair kPairs[] = {
    {932, "hiragana a", "\x82\xA0", "\xE3\x81\x82"},
    {932, "nihon", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
    {932, "hyou, trail 5C", "\x95\x5C", "\xE8\xA1\xA8"},
    {932, "half-width ka-ta-ka-na a", "\xB1", "\xEF\xBD\xB1"},
    {932, "full-width space", "\x81\x40", "\xE3\x80\x80"},
    {950, "zhongwen", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},
    {950, "xu, trail 5C", "\xB3\x5C", "\xE8\xA8\xB1"},
    {950, "full-width A", "\xA2\xCF", "\xEF\xBC\xA1"},
    {950, "full-width space", "\xA1\x40", "\xE3\x80\x80"},
    {936, "zhongwen", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
    {936, "ascii mixed",
     "a\xD6\xD0"
     "b",
     "a\xE4\xB8\xAD"
     "b"},
};
} // namespace

TEST(PfCodePageTest, DoubleBytePagesRoundTripThroughUTF8)
{
    for (const PagePair& p : kPairs)
    {
        // The target page comes before the source page in the arguments.
        EXPECT_EQ(Convert(p.sPage, Pf::CODEPAGE_UTF8, p.iPage), p.sUTF8) << p.iPage << " " << p.pName;
        EXPECT_EQ(Convert(p.sUTF8, p.iPage, Pf::CODEPAGE_UTF8), p.sPage) << p.iPage << " " << p.pName;
    }
}

TEST(PfCodePageTest, SystemPageComesFromTheSetting)
{
    for (const PagePair& p : kPairs)
    {
        SystemPageGuard guard(std::to_string(p.iPage).c_str());
        EXPECT_EQ(Pf::GetSystemCodePage(), p.iPage);
        EXPECT_EQ(Convert(p.sPage, Pf::CODEPAGE_UTF8, Pf::CODEPAGE_SYSTEM), p.sUTF8) << p.pName;
        EXPECT_EQ(Convert(p.sUTF8, Pf::CODEPAGE_SYSTEM, Pf::CODEPAGE_UTF8), p.sPage) << p.pName;
    }
}

TEST(PfCodePageTest, SystemPageDefaultsTo932AndRefusesNonsense)
{
    // No guard is alive here, so this is the default page.
    EXPECT_EQ(Pf::GetSystemCodePage(), 932);
    // A value is refused as a whole: "950x" does not count as 950 but falls back to 932.
    for (const char* pBad : {"abc", "99999", "-5", "950x", "1200"})
    {
        SystemPageGuard guard(pBad);
        EXPECT_EQ(Pf::GetSystemCodePage(), 932) << pBad;
    }
}

TEST(PfCodePageTest, BadSequencesBecomeOneQuestionMarkEach)
{
    // Each bad sequence gives one question mark, and the good byte that stopped it is kept: 82 20
    // gives "? " with its space, and E4 B8 before an A gives "?A". FF and FE cannot begin a
    // sequence, so they count separately. A valid character the target page lacks also gives one
    // mark, however many bytes it had. Some literals are split because a following b would be read
    // as part of the hex escape.
    struct Case
    {
        int iFrom;
        int iTo;
        std::string sIn;
        std::string sOut;
        const char* pWhat;
    } cases[] = {
        {932, Pf::CODEPAGE_UTF8, "A\x82", "A?", "cut lead byte at the end"},
        {950, Pf::CODEPAGE_UTF8, "\xA4", "?", "lone lead byte"},
        {936, Pf::CODEPAGE_UTF8, "x\xD6", "x?", "cut lead byte"},
        {932, Pf::CODEPAGE_UTF8,
         "\x82\x20"
         "b",
         "? b", "lead with a byte that is no trail"},
        {950, Pf::CODEPAGE_UTF8,
         "\x81\x40"
         "a",
         "?a", "user-defined area"},
        {Pf::CODEPAGE_UTF8, 932, "a\xC3", "a?", "cut sequence"},
        {Pf::CODEPAGE_UTF8, 932,
         "a\x80"
         "b",
         "a?b", "stray continuation byte"},
        {Pf::CODEPAGE_UTF8, 932, "\xFF\xFE", "??", "bytes that never occur"},
        {Pf::CODEPAGE_UTF8, 932,
         "\xE4\xB8"
         "A",
         "?A", "three-byte sequence cut short"},
        {Pf::CODEPAGE_UTF8, 932, "\xC0\x80", "?", "overlong NUL"},
        {Pf::CODEPAGE_UTF8, 932,
         "\xED\xA0\x80"
         "z",
         "?z", "surrogate half"},
        {Pf::CODEPAGE_UTF8, 932,
         "\xF0\x9F\x98\x80"
         "z",
         "?z", "character the page lacks"},
        {Pf::CODEPAGE_UTF8, 936, "\xEA\xB0\x80", "?", "hangul is not in GBK"},
        {Pf::CODEPAGE_UTF8, 950,
         "a\xE3\x81\x82"
         "b",
         "a?b", "hiragana is not in Big5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.sIn, c.iTo, c.iFrom), c.sOut) << c.pWhat;
}

TEST(PfCodePageTest, EmbeddedNulsAndEmptyTextConvert)
{
    // The length is given explicitly because a plain literal would end at the zero byte.
    EXPECT_EQ(Convert(std::string("a\0b", 3), Pf::CODEPAGE_UTF8, 932), std::string("a\0b", 3));
    EXPECT_EQ(Convert("", Pf::CODEPAGE_UTF8, 932), "");
}

TEST(PfCodePageTest, LongTextConvertsWhole)
{
    std::string sIn;
    std::string sExpected;
    // Each round adds three bytes of input and four of output, so the result, 20001 bytes from
    // 15001, outgrows its source and cannot fit a buffer sized by the input.
    for (int i = 0; i < 5000; ++i)
    {
        sIn += "\x82\xA0"
               "x";
        sExpected += "\xE3\x81\x82"
                     "x";
    }
    sIn += "\x82"; // a cut character at the very end of a long text
    sExpected += "?";
    EXPECT_EQ(Convert(sIn, Pf::CODEPAGE_UTF8, 932), sExpected);
}

TEST(PfCodePageTest, UnknownPageGivesFalseAndEmptyText)
{
    std::string out = "stale";
    // The output is emptied on failure, so no stale text is left for a caller that ignores the
    // result. The unknown page is the target here and the source in the next call.
    EXPECT_FALSE(Pf::ConvertCodePage(out, "abc", 12345, Pf::CODEPAGE_UTF8));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(Pf::ConvertCodePage(out, "abc", Pf::CODEPAGE_UTF8, 12345));
    EXPECT_FALSE(Pf::IsCodePageKnown(12345));
    EXPECT_TRUE(Pf::IsCodePageKnown(950));
    EXPECT_TRUE(Pf::IsCodePageKnown(Pf::CODEPAGE_SYSTEM));
}

TEST(PfCodePageTest, UTF16UnitsForBasicAndSupplementaryCharacters)
{
    std::u16string out;
    EXPECT_TRUE(Pf::ConvertToUTF16(out, "A\x82\xA0", 932));
    EXPECT_EQ(out, u"A\u3042");
    EXPECT_TRUE(Pf::ConvertToUTF16(out, "\xF0\x9F\x98\x80", Pf::CODEPAGE_UTF8));
    // A character above 0xFFFF becomes a high and a low surrogate, here two units from four UTF-8
    // bytes.
    EXPECT_EQ(out, (std::u16string{0xD83D, 0xDE00}));

    std::string sBytes;
    EXPECT_TRUE(Pf::ConvertFromUTF16(sBytes, u"\u4E2D\u6587", 950));
    EXPECT_EQ(sBytes, "\xA4\xA4\xA4\xE5");
    // A high surrogate without its low half becomes a question mark, and the unit after it is not
    // swallowed.
    EXPECT_TRUE(Pf::ConvertFromUTF16(sBytes, std::u16string{0xD800, u'a'}, Pf::CODEPAGE_UTF8));
    EXPECT_EQ(sBytes, "?a");
}

TEST(PfCodePageTest, WholeCharacterLengthNeverCutsACharacter)
{
    struct Case
    {
        int iPage;
        std::string sText;
        // Limit and result are both in bytes; the result is the longest run of whole characters
        // within the limit. In page 932 the byte 82 can be a lead or a trail, so the text has to
        // be read from its start: in "a" 82 82 82 with limit 2 the pair would end at byte 3, so
        // only 1 fits. A UTF-16 pair takes four bytes, so after a two-byte "a" it needs a limit of
        // 6.
        size_t uMax;
        size_t uLength;
        const char* pName;
    } cases[] = {
        {932, "ab\x82\xA0", 3, 2, "two-byte character across the limit"},
        {932, "ab\x82\xA0", 4, 4, "two-byte character inside"},
        {932, "\xB1\xB2\xB3", 2, 2, "half-width katakana are one byte"},
        {932, "a\x82\x82\x82", 2, 1, "second byte looks like a lead"},
        {950, "\xB1\x40\xB1\x40", 3, 2, "Big5 lead byte"},
        {936, "x\xD6\xD0", 2, 1, "GBK lead byte"},
        {1252, "\xE9\xE9\xE9", 2, 2, "single-byte page"},
        {Pf::CODEPAGE_UTF8, "a\xE3\x81\x82", 3, 1, "UTF-8 sequence across the limit"},
        {Pf::CODEPAGE_UTF8, "a\xE3\x81\x82", 4, 4, "UTF-8 sequence inside"},
        {Pf::CODEPAGE_UTF16, std::string("a\0\x3D\xD8\x00\xDE", 6), 5, 2, "surrogate pair across the limit"},
        {932, "abc", 9, 3, "limit past the end"},
        {932, "", 0, 0, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pf::WholeCharacterLength(c.sText, c.uMax, c.iPage), c.uLength) << c.pName;
    SystemPageGuard page("950");
    // Under 950 the byte B1 leads a pair, so nothing fits in one byte. Under the default 932 it
    // would be a whole katakana and give 1, so the result proves that the setting was used.
    EXPECT_EQ(Pf::WholeCharacterLength("\xB1\x40", 1, Pf::CODEPAGE_SYSTEM), 0u);
}

namespace
{
// An exit handler converts after the thread's own converters are gone (the log's last line at exit).
void ConvertAtExit()
{
    std::string out;
    const bool bDone = Pf::ConvertCodePage(out, "\x82\xa0", Pf::CODEPAGE_UTF8, 932);
    // The parent process can only see the exit code and stderr, so the outcome is printed for the
    // death test to match.
    std::fprintf(stderr, "at exit: %s %s\n", bDone ? "converted" : "refused", out == "\xe3\x81\x82" ? "ok" : "bad");
    std::fflush(stderr);
}
} // namespace

TEST(PfCodePageDeathTest, ConvertsInAnExitHandlerAfterTheThreadsConvertersAreGone)
{
    // This style starts the test program anew for the child instead of going on from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first conversion makes this thread's converters exist. std::exit destroys the thread's
    // own objects before it runs the atexit handlers, so ConvertAtExit has to manage without them.
    // Code 7 shows that the child left through this exit and did not crash in the handler.
    EXPECT_EXIT(
        {
            std::string out;
            Pf::ConvertCodePage(out, "a", Pf::CODEPAGE_UTF8, 932);
            std::atexit(ConvertAtExit);
            std::exit(7);
        },
        testing::ExitedWithCode(7), "at exit: converted ok");
}
