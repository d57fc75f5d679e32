/*
 * Checks a byte string class whose observable rules include its buffer sizes, so many tests
 * compare GetCapacity as well as the text. A first buffer is exactly text plus NUL, later growth
 * goes to a multiple of 16, and empty strings that never held text share one buffer of capacity 0.
 * Further tests cover formatting, length-prefixed file records, double-byte text, number parsing
 * and conversions. Most run a table of cases through one call. The helpers pass text by length, so
 * NUL bytes inside it count too.
 */
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtStringNumber.h"

#include "Platform/PfCodePage.h"
#include "Platform/PfSettings.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::string Bytes(const GUtString& s)
{
    // The length is passed explicitly; building from the pointer alone would stop at the first NUL
    // and hide the bytes after it.
    return std::string(s.c_str(), s.Length());
}

GUtString FromBytes(const std::string& b)
{
    GUtString s;
    // Appending one char at a time keeps NUL bytes, which a constructor taking a C string can't
    // see past.
    for (char c : b)
        s += c;
    return s;
}

std::vector<unsigned char> FileBytes(FILE* f)
{
    std::vector<unsigned char> v;
    // Going back to the start also makes it legal to read from a stream that was just written; C
    // requires a flush or a reposition between the two.
    std::rewind(f);
    // An int, so that the byte 0xFF stays different from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        v.push_back(static_cast<unsigned char>(c));
    return v;
}
} // namespace

// ---- Storage and growth ----

TEST(GUtStringTest, EmptyStringsShareOneBufferAndOwnNothing)
{
    // Four ways to become empty: default, empty text, null and a copy of an empty string. Each
    // must point at the buffer that BLANK uses, hence the comparison of pointers and not just of
    // texts.
    GUtString a;
    GUtString b("");
    GUtString c(nullptr);
    GUtString d(b);
    for (const GUtString* s : std::initializer_list<const GUtString*>{&a, &b, &c, &d, &GUtString::BLANK})
    {
        EXPECT_EQ(s->GetCapacity(), 0);
        EXPECT_EQ(s->Length(), 0);
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_EQ(s->c_str(), a.c_str());
        EXPECT_STREQ(s->c_str(), "");
    }
}

TEST(GUtStringTest, FirstBufferFitsThenGrowthRoundsUpTo16)
{
    GUtString s("abc");
    EXPECT_EQ(s.GetCapacity(), 4);
    // Four characters and the NUL need 5 bytes, one more than the exact first buffer has, so the
    // capacity goes to 16 and not to 5.
    s += "d";
    EXPECT_EQ(s.GetCapacity(), 16);
    s += "efghijklmno"; // length 15, still fits with its NUL
    EXPECT_EQ(s.GetCapacity(), 16);
    s += 'p'; // length 16
    EXPECT_EQ(s.GetCapacity(), 32);
    EXPECT_STREQ(s.c_str(), "abcdefghijklmnop");
}

TEST(GUtStringTest, AllocMemoryKeepsOrDropsTheText)
{
    // The requested size n is a text length without its NUL: 4 doesn't fit in a capacity of 4 and
    // gives 16, and 16 gives 32. An empty string gets an exact first buffer, 5 giving 6. With
    // bKeep FALSE the text is lost only if a new buffer is needed, so a request for 3 leaves "abc"
    // in place.
    struct Case
    {
        const char* pText;
        int n;
        BOOL bKeep;
        int iCapacity;
        const char* pResult;
    } cases[] = {
        {"abc", 20, TRUE, 32, "abc"}, {"abc", 20, FALSE, 32, ""},  {"abc", 3, FALSE, 4, "abc"},
        {"abc", 4, TRUE, 16, "abc"},  {"abc", 0, FALSE, 4, "abc"}, {"", 5, TRUE, 6, ""},
        {"abc", 16, TRUE, 32, "abc"},
    };
    for (const Case& c : cases)
    {
        GUtString s(c.pText);
        s._AllocMemory(c.n, c.bKeep);
        EXPECT_EQ(s.GetCapacity(), c.iCapacity) << c.n;
        EXPECT_STREQ(s.c_str(), c.pResult) << c.n;
        EXPECT_EQ(s.Length(), static_cast<int>(std::string(c.pResult).size()));
    }
}

TEST(GUtStringTest, ReserveConstructorSizesForTheLargerOfReserveAndText)
{
    // The capacity is the larger of reserve and text length, plus one: 10 against 3 gives 11, and
    // 2 against 6 gives 7. If both come to nothing, as with null and -3, no buffer is made and the
    // capacity stays 0.
    struct Case
    {
        const char* pText;
        int iReserve;
        int iCapacity;
        int iLength;
    } cases[] = {
        {"abc", 10, 11, 3}, {"abcdef", 2, 7, 6}, {nullptr, 5, 6, 0}, {"", 0, 0, 0}, {nullptr, -3, 0, 0},
    };
    for (const Case& c : cases)
    {
        GUtString s(c.pText, c.iReserve);
        EXPECT_EQ(s.GetCapacity(), c.iCapacity) << c.iReserve;
        EXPECT_EQ(s.Length(), c.iLength) << c.iReserve;
        EXPECT_EQ(std::string(s.c_str()), c.pText ? c.pText : "");
    }
}

TEST(GUtStringTest, CopyGetsExactBufferOfItsOwn)
{
    GUtString a("hello");
    a += " world and more";
    GUtString b(a);
    // The text is 20 bytes long, so the copy has 21, while the grown original has 32. Spare room
    // isn't copied.
    EXPECT_EQ(b.GetCapacity(), a.Length() + 1);
    EXPECT_NE(b.c_str(), a.c_str());
    EXPECT_EQ(b, a);
}

TEST(GUtStringTest, CharConstructorKeepsANulByte)
{
    // A char always counts as one byte of text, even NUL, so this string isn't empty although its
    // C string is.
    GUtString s('\0');
    EXPECT_EQ(s.Length(), 1);
    EXPECT_EQ(s.GetCapacity(), 2);
    GUtString x('x');
    EXPECT_STREQ(x.c_str(), "x");
}

TEST(GUtStringTest, NumberConstructorsGiveDecimalAndFormattedText)
{
    EXPECT_STREQ(GUtString(0).c_str(), "0");
    EXPECT_STREQ(GUtString(-25).c_str(), "-25");
    EXPECT_STREQ(GUtString(2147483647).c_str(), "2147483647");
    EXPECT_STREQ(GUtString(1.5f).c_str(), "1.500000");
    EXPECT_STREQ(GUtString(1.25f, "%.1f").c_str(), "1.2");
}

TEST(GUtStringTest, AssigningEmptyKeepsTheBuffer)
{
    GUtString s("abc");
    // Assigning an empty string cuts the text but doesn't go back to the shared buffer, so the
    // capacity of 4 is there for the next assignment.
    s = GUtString();
    EXPECT_EQ(s.GetCapacity(), 4);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_STREQ(s.c_str(), "");
    s = "xy";
    EXPECT_EQ(s.GetCapacity(), 4);
    // Eleven characters need 12 bytes; a string that already owns a buffer grows by the rounding
    // rule, which gives 16.
    s = "longer text";
    EXPECT_EQ(s.GetCapacity(), 16);
    EXPECT_STREQ(s.c_str(), "longer text");
    s = s;
    EXPECT_STREQ(s.c_str(), "longer text");
}

TEST(GUtStringTest, EmptyKeepsBufferAndLeavesSharedStringAlone)
{
    GUtString never;
    // A string without a buffer of its own must not write its terminator into the shared one,
    // which all other such strings read.
    never.Empty();
    EXPECT_EQ(never.GetCapacity(), 0);
    EXPECT_EQ(never.c_str(), GUtString::BLANK.c_str());
    GUtString s("abc");
    s.Empty();
    EXPECT_EQ(s.GetCapacity(), 4);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(GUtStringTest, AppendingToItselfAppendsItsTextOnce)
{
    GUtString s("abc");
    // Six characters need 7 bytes and the buffer has 4, so it is replaced during the append while
    // the source text still lies in the old one. Freeing the old buffer before copying would break
    // this.
    s += s;
    EXPECT_STREQ(s.c_str(), "abcabc");
    s += s.c_str() + 4; // a text inside its own buffer survives the growth
    EXPECT_STREQ(s.c_str(), "abcabcbc");
    s += static_cast<const char*>(nullptr);
    EXPECT_STREQ(s.c_str(), "abcabcbc");
}

TEST(GUtStringTest, PlusBuildsANewStringWithFirstBuffer)
{
    GUtString a("ab");
    GUtString b = a + 'c';
    EXPECT_STREQ(b.c_str(), "abc");
    // The sum is sized as a first buffer, length plus one, and not rounded up as += on the left
    // operand would be.
    EXPECT_EQ(b.GetCapacity(), 4);
    GUtString c = a + GUtString("cde");
    EXPECT_STREQ(c.c_str(), "abcde");
    EXPECT_EQ(c.GetCapacity(), 6);
    EXPECT_STREQ(a.c_str(), "ab");
    EXPECT_TRUE((GUtString() + GUtString()).IsEmpty());
}

// ---- Comparison ----

TEST(GUtStringTest, ComparisonIsBytewiseUnsigned)
{
    // The 0xB0 cases fail if bytes are compared as signed char, where 0xB0 is negative and would
    // sort before 'z'. A text that is a prefix of another sorts first.
    struct Case
    {
        const char* a;
        const char* b;
        bool bLess;
        bool bEqual;
    } cases[] = {
        {"ab", "abc", true, false}, {"abc", "ab", false, false}, {"a", "a", false, true},
        {"z", "\xB0", true, false}, {"\xB0", "z", false, false}, {"", "a", true, false},
        {"", "", false, true},
    };
    for (const Case& c : cases)
    {
        GUtString a(c.a), b(c.b);
        EXPECT_EQ(a < b, c.bLess) << c.a << " < " << c.b;
        EXPECT_EQ(b > a, c.bLess) << c.b << " > " << c.a;
        EXPECT_EQ(a == b, c.bEqual) << c.a << " == " << c.b;
        EXPECT_EQ(a != b, !c.bEqual);
    }
    GUtString s("abc");
    EXPECT_FALSE(s < s);
    EXPECT_TRUE(s == s);
}

TEST(GUtStringTest, CompareWithTextAndChar)
{
    GUtString s("abc");
    EXPECT_TRUE(s == "abc");
    EXPECT_FALSE(s == "abcd");
    // Null equals no text here, and the next line checks that != agrees with ==.
    EXPECT_FALSE(s == static_cast<const char*>(nullptr));
    EXPECT_TRUE(s != static_cast<const char*>(nullptr));
    EXPECT_TRUE(GUtString("a") == 'a');
    EXPECT_FALSE(s == 'a');
    EXPECT_TRUE(GUtString() == "");
}

// ---- Accessors ----

TEST(GUtStringTest, GetAtOutsideTheTextGivesZero)
{
    GUtString s("abc");
    EXPECT_EQ(s.GetAt(-1), 0);
    // Index 3 is where the terminator sits, so the result 0 is the same whether a caller reads one
    // past the end or far outside.
    EXPECT_EQ(s.GetAt(3), 0);
    EXPECT_EQ(s.GetAt(0), 'a');
    EXPECT_EQ(s.GetAt(2), 'c');
    EXPECT_EQ(GUtString().GetAt(0), 0);
}

TEST(GUtStringTest, DumpCopiesTextAndBoundedDumpCuts)
{
    GUtString s("abcdef");
    char szOut[16];
    s.Dump(szOut);
    EXPECT_STREQ(szOut, "abcdef");
    char szSmall[4] = {'x', 'x', 'x', 'x'};
    // The bound is the size of the target including its NUL: 4 leaves room for three characters,
    // and the array filled with 'x' shows that the terminator is written.
    s.Dump(szSmall, 4);
    EXPECT_STREQ(szSmall, "abc");
    // A null target is accepted by both forms and does nothing that can be seen here.
    s.Dump(nullptr);
    s.Dump(nullptr, 4);
}

// ---- Formatted text ----

TEST(GUtStringTest, PrintfReplacesAndPrintfAppendAppends)
{
    GUtString s("old text");
    EXPECT_EQ(s.Printf("%d-%s", 42, "x"), 4);
    EXPECT_STREQ(s.c_str(), "42-x");
    EXPECT_EQ(s.PrintfAppend("%03d", 7), 3);
    EXPECT_STREQ(s.c_str(), "42-x007");
    // An empty result still replaces the old text, so 0 here means an empty string and not an
    // untouched one.
    EXPECT_EQ(s.Printf("%s", ""), 0);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(GUtStringTest, PrintfTakesTextsUpTo1022Bytes)
{
    std::string sLong(1022, 'q');
    GUtString s;
    EXPECT_EQ(s.Printf("%s", sLong.c_str()), 1022);
    EXPECT_EQ(Bytes(s), sLong);
    GUtString t("ab");
    // The limit of 1022 holds for the piece being formatted, not for the whole string, so 2 bytes
    // already there bring the length to 1024.
    EXPECT_EQ(t.PrintfAppend("%s", sLong.c_str()), 1022);
    EXPECT_EQ(t.Length(), 1024);
}

TEST(GUtStringTest, PrintfCutsALongResultAtAWholeCharacterWithALogLine)
{
    // The kept length depends on the code page. On page 932 a two-byte character starting at 1021
    // would be split by the limit of 1022, so the cut moves back to 1021; starting at 1020 it just
    // fits. The byte 0xB1 is a whole character on 932 but a lead byte on 950, so the same position
    // keeps 1022 or 1021. A three-byte UTF-8 character starting at 1020 would end at 1023 and is
    // dropped whole.
    struct Case
    {
        const char* pPage;
        std::string sText;
        int iKept;
    } cases[] = {
        {"932", std::string(1023, 'q'), 1022},
        {"932", std::string(1021, 'q') + "\x82\xA0" + "tail", 1021},
        {"932", std::string(1020, 'q') + "\x82\xA0" + "tail", 1022},
        {"932", std::string(1021, 'q') + "\xB1\xB1" + "tail", 1022}, // half-width katakana: one byte each
        {"950", std::string(1021, 'q') + "\xB1\x40" + "tail", 1021},
        {"65001", std::string(1020, 'q') + "\xE3\x81\x82" + "tail", 1020},
        {"932", std::string(5000, 'q'), 1022},
    };
    for (const Case& c : cases)
    {
        Pf::SetSetting("CODEPAGE", c.pPage);
        LogCapture capture;
        GUtString s("old");
        EXPECT_EQ(s.Printf("%s", c.sText.c_str()), c.iKept) << c.pPage << " " << c.iKept;
        EXPECT_EQ(Bytes(s), c.sText.substr(0, c.iKept));
        EXPECT_TRUE(capture.Saw("cut to")) << c.pPage;
        GUtString t("ab");
        // Appending cuts the new piece by the same rule, whatever the string already holds: the
        // two bytes "ab" don't reduce the room.
        EXPECT_EQ(t.PrintfAppend("%s", c.sText.c_str()), c.iKept);
        EXPECT_EQ(Bytes(t), "ab" + c.sText.substr(0, c.iKept));
        // The setting outlives this case, so it is cleared before other tests can pick up the
        // page.
        Pf::SetSetting("CODEPAGE", "");
    }
}

TEST(GUtStringTest, PrintfOfAnUnformattableTextGivesTheEmptyTextWithALogLine)
{
    LogCapture capture;
    GUtString s("old");
    // U+D800 alone is half of a surrogate pair and no character, so the conversion of the wide
    // text fails. The old text must not survive such a failure.
    EXPECT_EQ(s.Printf("%ls", L"\U0010FFFF\xD800"), 0);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(capture.Saw("could not be formatted"));
}

// ---- File input and output ----

class GUtStringFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own temporary file, which the C library removes when it is closed.
        m_pFile = std::tmpfile();
        ASSERT_NE(m_pFile, nullptr);
    }
    void TearDown() override { std::fclose(m_pFile); }
    void Put(const std::vector<unsigned char>& bytes)
    {
        std::fwrite(bytes.data(), 1, bytes.size(), m_pFile);
        // Back to the start, so that the next Read begins at the first byte put in.
        std::rewind(m_pFile);
    }
    FILE* m_pFile = nullptr;
};

TEST_F(GUtStringFileTest, WriteStoresLengthThenBytes)
{
    // The result counts text bytes only: 3, although 7 bytes go to the file. The length prefix is
    // four bytes, low byte first.
    EXPECT_EQ(GUtString("abc").Write(m_pFile, TRUE), 3);
    EXPECT_EQ(FileBytes(m_pFile), (std::vector<unsigned char>{0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}));
}

TEST_F(GUtStringFileTest, WriteOfEmptyStringStoresZeroLength)
{
    // Zero is the normal result for an empty string, so a caller can't tell from it alone whether
    // the prefix was written.
    EXPECT_EQ(GUtString().Write(m_pFile, TRUE), 0);
    EXPECT_EQ(FileBytes(m_pFile), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST_F(GUtStringFileTest, WriteWithoutLengthStoresBytesOnly)
{
    EXPECT_EQ(GUtString("ab").Write(m_pFile, FALSE), 2);
    EXPECT_EQ(FileBytes(m_pFile), (std::vector<unsigned char>{0x61, 0x62}));
}

TEST_F(GUtStringFileTest, ReadAssignsOrAppends)
{
    Put({0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x02, 0x00, 0x00, 0x00, 0x64, 0x65});
    GUtString s("old");
    // Each Read takes one record and leaves the file at the next, so the second call finds the
    // length 2 without any seek. FALSE replaces "old", TRUE adds to "abc".
    EXPECT_EQ(s.Read(m_pFile, FALSE), 3);
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_EQ(s.Read(m_pFile, TRUE), 2);
    EXPECT_STREQ(s.c_str(), "abcde");
}

TEST_F(GUtStringFileTest, ReadOfBadLengthLeavesStringAsItWas)
{
    // A record of length zero counts as nothing to read, just as a cut or negative length does.
    // Even with bAppend FALSE the old text stays, so reading back an empty string doesn't empty
    // the target.
    struct Case
    {
        std::vector<unsigned char> bytes;
    } cases[] = {
        {{}},                             // no length at all
        {{0x01, 0x00}},                   // cut length
        {{0x00, 0x00, 0x00, 0x00, 0x61}}, // zero
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x61}}, // negative
    };
    for (const Case& c : cases)
    {
        // Every case opens a file of its own, since leftover bytes of an earlier case in the
        // fixture's file would complete the cut lengths.
        std::FILE* f = std::tmpfile();
        if (!c.bytes.empty()) // an empty vector's data() may be null
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::rewind(f);
        GUtString s("keep");
        EXPECT_EQ(s.Read(f, FALSE), 0);
        EXPECT_STREQ(s.c_str(), "keep");
        std::fclose(f);
    }
}

TEST_F(GUtStringFileTest, ReadOfHugeLengthTakesOnlyWhatTheFileHolds)
{
    // The length reads as 2147483647 with two bytes behind it. The result is what was really read,
    // so the length field can't be relied on as the size of the text.
    Put({0xFF, 0xFF, 0xFF, 0x7F, 0x61, 0x62});
    GUtString s;
    EXPECT_EQ(s.Read(m_pFile, FALSE), 2);
    EXPECT_STREQ(s.c_str(), "ab");
}

TEST_F(GUtStringFileTest, WriteThenReadRoundTripsDoubleByteText)
{
    // The last character's second byte is 0x5C, a backslash in ASCII. All five bytes must pass
    // through unchanged.
    GUtString sOut = FromBytes("\x82\xA0\x41\x95\x5C");
    sOut.Write(m_pFile, TRUE);
    std::rewind(m_pFile);
    GUtString sIn;
    EXPECT_EQ(sIn.Read(m_pFile, FALSE), 5);
    EXPECT_EQ(sIn, sOut);
}

// ---- Search ----

TEST(GUtStringSearchTest, FindWalksForwardOrBack)
{
    GUtString s("banana");
    // The start position itself is searched in both directions: 'a' from 5 backwards is found at
    // 5. A start of 6, the length, or of -1 finds nothing and isn't moved into range.
    struct Case
    {
        char c;
        int iStart;
        BOOL bReverse;
        int iResult;
    } cases[] = {
        {'a', 0, FALSE, 1}, {'a', 5, TRUE, 5},   {'a', 6, FALSE, -1},  {'b', 4, TRUE, 0},
        {'n', 3, FALSE, 4}, {'x', 0, FALSE, -1}, {'a', -1, FALSE, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.Find(c.c, c.iStart, c.bReverse), c.iResult) << c.c << c.iStart;
    // The terminator isn't part of the text, so even a search for NUL fails in an empty string.
    EXPECT_EQ(GUtString().Find('\0'), -1);
}

TEST(GUtStringSearchTest, FindSubStringCaseAndMultiByte)
{
    GUtString s("banana");
    EXPECT_EQ(s.FindSubString("NA", FALSE), 2);
    EXPECT_EQ(s.FindSubString("NA", TRUE), -1);
    EXPECT_EQ(s.FindSubString("na", TRUE, 3), 4);
    // Unlike Find, this search treats a negative start as 0.
    EXPECT_EQ(s.FindSubString("na", TRUE, -5), 2);
    EXPECT_EQ(s.FindSubString(""), -1);
    EXPECT_EQ(GUtString().FindSubString("a"), -1);
    EXPECT_EQ(s.FindSubString("bananas"), -1);
    // 0xB0 is a lead byte that takes the first 0x41 as its second half. With the multi-byte flag
    // the search steps over that pair and finds the real 'A' at 2; without it, it stops at byte 1.
    GUtString dbcs = FromBytes("\xB0\x41\x41");
    EXPECT_EQ(dbcs.FindSubString("A", TRUE, 0, TRUE), 2);
    EXPECT_EQ(dbcs.FindSubString("A", TRUE, 0, FALSE), 1);
}

// ---- Cutting and editing ----

TEST(GUtStringEditTest, SubStringGivesEmptyForAnyOutOfRangeRequest)
{
    GUtString s("abcdef");
    // A count that runs past the end gives nothing, not a shorter piece: 4 and 3 reach 7 in a text
    // of 6, so the result is empty and not "ef".
    struct Case
    {
        int iStart;
        int iCount;
        const char* pResult;
    } cases[] = {
        {1, 3, "bcd"}, {0, 6, "abcdef"}, {4, 3, ""}, {-1, 2, ""}, {6, 1, ""}, {2, 0, ""}, {2, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(s.SubString(c.iStart, c.iCount)), c.pResult) << c.iStart << "," << c.iCount;
    EXPECT_EQ(s.SubString(1, 3).GetCapacity(), 4);
}

TEST(GUtStringEditTest, MultiByteSubStringNeverCutsACharacter)
{
    // A start on a second byte moves forward to the next character, and a character only half
    // covered by the count is left out. For start 1 and count 3 in a text of 4, the start becomes
    // 2 and the count must shrink to 2, or the copy would run one byte past the end.
    struct Case
    {
        const char* pBytes;
        int iStart;
        int iCount;
        std::string sResult;
    } cases[] = {
        {"\xB0\xA1\x41\x42", 1, 2, "\x41\x42"},
        {"\xB0\xA1\x41", 0, 1, ""},
        {"\xB0\xA1\x41", 0, 2, "\xB0\xA1"},
        {"\x41\xB0\xA1", 1, 2, "\xB0\xA1"},
        {"\xB0\xA1\x41\x42", 1, 3, "\x41\x42"}, // start moved past the second byte stays inside the text
        {"\xB0\xA1", 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(FromBytes(c.pBytes).SubString(c.iStart, c.iCount, TRUE)), c.sResult)
            << c.iStart << "," << c.iCount;
}

TEST(GUtStringEditTest, RemoveLeftAndRightString)
{
    // With the multi-byte flag, removing one byte of a pair takes the whole pair, so 1 and 2 from
    // the left of B0 A1 41 both leave "A". Without it the pair is split. A count past the length
    // empties the text, and a negative one changes nothing.
    struct Case
    {
        const char* pBytes;
        bool bLeft;
        int n;
        BOOL bMultiByte;
        std::string sResult;
    } cases[] = {
        {"abcdef", true, 2, FALSE, "cdef"},
        {"abcdef", true, 0, FALSE, "abcdef"},
        {"abcdef", true, 6, FALSE, ""},
        {"\xB0\xA1\x41", true, 1, TRUE, "A"},
        {"\xB0\xA1\x41", true, 1, FALSE, "\xA1\x41"},
        {"\xB0\xA1\x41", true, 2, TRUE, "A"},
        {"\xB0\xA1\xB1", true, 1, TRUE, "\xB1"},
        {"abcdef", false, 2, FALSE, "abcd"},
        {"abcdef", false, -1, FALSE, "abcdef"},
        {"abcdef", false, 9, FALSE, ""},
        {"\x41\xB0\xA1", false, 1, TRUE, "A"},
        {"\x41\xB0\xA1", false, 1, FALSE, "\x41\xB0"},
    };
    for (const Case& c : cases)
    {
        GUtString s = FromBytes(c.pBytes);
        if (c.bLeft)
            s.RemoveLeftString(c.n, c.bMultiByte);
        else
            s.RemoveRightString(c.n, c.bMultiByte);
        EXPECT_EQ(Bytes(s), c.sResult) << c.pBytes << (c.bLeft ? " left " : " right ") << c.n;
        // Bytes goes by the length and wouldn't notice a missing terminator, so it is checked
        // separately.
        EXPECT_EQ(s.c_str()[s.Length()], '\0');
    }
}

TEST(GUtStringEditTest, ReplaceSubStringReplacesEveryOccurrenceOnce)
{
    // The search goes on behind the inserted text: in "aba", replacing "a" by "aa" gives "aabaa"
    // with a count of 2. Searching the replacement again would never end. An empty search text
    // matches nowhere.
    struct Case
    {
        const char* pText;
        const char* pFind;
        const char* pReplacement;
        BOOL bCaseSensitive;
        const char* pResult;
        int iCount;
    } cases[] = {
        {"aba", "a", "aa", TRUE, "aabaa", 2},
        {"aba", "", "x", TRUE, "aba", 0},
        {"aXbxc", "x", "-", FALSE, "a-b-c", 2},
        {"aXbxc", "x", "-", TRUE, "aXb-c", 1},
        {"abc", "abc", "", TRUE, "", 1},
        {"abc", "z", "y", TRUE, "abc", 0},
        {"", "a", "b", TRUE, "", 0},
    };
    for (const Case& c : cases)
    {
        GUtString s(c.pText);
        EXPECT_EQ(s.ReplaceSubString(c.pFind, c.pReplacement, c.bCaseSensitive), c.iCount) << c.pText;
        EXPECT_STREQ(s.c_str(), c.pResult);
    }
}

TEST(GUtStringEditTest, ReplaceCharChangesSecondBytesToo)
{
    GUtString s = FromBytes("a\x95\x5C\\b");
    // This works on plain bytes: 0x5C is replaced both as the second half of 95 5C and as a real
    // backslash, which makes 2. Upper and Lower, by contrast, leave second bytes alone.
    EXPECT_EQ(s.ReplaceChar('\\', '/'), 2);
    // The literal is split because 'b' is a hex digit and would be read as part of the escape
    // before it.
    EXPECT_EQ(Bytes(s), "a\x95/\x2F"
                        "b");
}

TEST(GUtStringEditTest, InsertClampsThePosition)
{
    struct Case
    {
        int iPos;
        const char* pResult;
    } cases[] = {{0, "XYabc"}, {1, "aXYbc"}, {3, "abcXY"}, {-4, "XYabc"}, {99, "abcXY"}};
    for (const Case& c : cases)
    {
        GUtString s("abc");
        s.Insert(c.iPos, "XY");
        EXPECT_STREQ(s.c_str(), c.pResult) << c.iPos;
    }
    GUtString s("ab");
    // The inserted text is the string itself, so it must be taken as it was before the bytes after
    // position 1 are moved: a, then ab, then b.
    s.Insert(1, s);
    EXPECT_STREQ(s.c_str(), "aabb");
    GUtString e;
    e.Insert(0, "");
    // Inserting nothing into a string without a buffer doesn't create one.
    EXPECT_EQ(e.GetCapacity(), 0);
}

TEST(GUtStringEditTest, MinusEqualsRemovesTheFirstOccurrence)
{
    GUtString s("abcabc");
    s -= "bc";
    EXPECT_STREQ(s.c_str(), "aabc");
    s -= "zz";
    EXPECT_STREQ(s.c_str(), "aabc");
}

TEST(GUtStringEditTest, InverseReversesBytes)
{
    GUtString s("abcd");
    s.Inverse();
    EXPECT_STREQ(s.c_str(), "dcba");
    // An odd length has a middle byte that stays where it is, so both parities are tried.
    GUtString t("abc");
    t.Inverse();
    EXPECT_STREQ(t.c_str(), "cba");
    GUtString d = FromBytes("\xB0\xA1");
    // Double-byte characters aren't kept together; their two bytes change places.
    d.Inverse();
    EXPECT_EQ(Bytes(d), "\xA1\xB0");
}

// ---- Case ----

TEST(GUtStringCaseTest, UpperAndLowerSkipTheSecondByte)
{
    // The second 0x61 belongs to the lead byte 0xB0 and stays, so only the first and last bytes
    // change and the count is 2. The count is of letters changed, not of letters seen.
    GUtString s = FromBytes("\x61\xB0\x61\x62");
    EXPECT_EQ(s.Upper(), 2);
    EXPECT_EQ(Bytes(s), "\x41\xB0\x61\x42");
    GUtString t("MiXeD 12");
    EXPECT_EQ(t.Lower(), 3);
    EXPECT_STREQ(t.c_str(), "mixed 12");
    GUtString u("abc");
    EXPECT_STREQ(u.ToUpper().c_str(), "ABC");
    EXPECT_STREQ(u.c_str(), "abc");
    EXPECT_STREQ(GUtString("ABC").ToLower().c_str(), "abc");
}

// ---- Numbers ----

TEST(GUtStringNumberTest, ToIntegerReadsSignOrHexPrefix)
{
    // A few results differ from what strtol would give. Blanks are skipped but a tab isn't, and a
    // sign rules out the hex prefix, so "+0x1F" stops at the x with 0. After 0x, a character that
    // is no hex digit counts as a zero digit: "0x1z" is 0x10, or 16, and "0x12 " is 0x120, or 288.
    // Too large values wrap to 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    struct Case
    {
        const char* pText;
        int iValue;
    } cases[] = {
        {"  42", 42},  {"-17abc", -17},    {"+0x1F", 0},      {"0X1f", 31},
        {"0x", 0},     {"abc", 0},         {"0", 0},          {"", 0},
        {"-0x10", 0},  {"0x1z", 16},       {"0x12 ", 288},    {"\t5", 0},
        {"+12", 12},   {"0xFFFFFFFF", -1}, {"4294967297", 1}, {"-2147483648", -2147483647 - 1},
        {"12 34", 12}, {"- 5", 0},
    };
    for (const Case& c : cases)
    {
        GUtString s(c.pText);
        EXPECT_EQ(s.ToInteger(), c.iValue) << '"' << c.pText << '"';
        EXPECT_EQ(s.ToLong(), c.iValue) << '"' << c.pText << '"';
        // A start value that no case expects shows that ToNumber writes its result even when that
        // is 0.
        int i = -99;
        s.ToNumber(i);
        EXPECT_EQ(i, c.iValue);
    }
}

TEST(GUtStringTest, TheClampedReadingKeepsTheParseButNotTheWrap)
{
    // Two of the texts stand for 2^64 + 1, one in decimal and one in hex. They would wrap to 1
    // even in a 64-bit sum, so the overflow has to be noticed while digits are being read. Hex is
    // taken as positive: 0xFFFFFFFF is clamped to the maximum, where ToInteger gives -1. The
    // limits themselves still count as in range.
    struct Case
    {
        const char* pText;
        LONG lValue;
        BOOL bInRange;
    } cases[] = {
        {"  42", 42, TRUE},
        {"-17abc", -17, TRUE},
        {"0X1f", 31, TRUE},
        {"", 0, TRUE},
        {"2147483647", 2147483647, TRUE},
        {"-2147483648", -2147483647 - 1, TRUE},
        {"2147483648", 2147483647, FALSE},
        {"4294967297", 2147483647, FALSE},
        {"18446744073709551617", 2147483647, FALSE},
        {"-2147483649", -2147483647 - 1, FALSE},
        {"0xFFFFFFFF", 2147483647, FALSE},
        {"0x10000000000000001", 2147483647, FALSE},
    };
    for (const Case& c : cases)
    {
        LONG l = -99;
        // The value is written in both outcomes; the result only tells whether it had to be
        // clamped.
        EXPECT_EQ(c.bInRange, GUtToLongClamped(GUtString(c.pText), l)) << '"' << c.pText << '"';
        EXPECT_EQ(c.lValue, l) << '"' << c.pText << '"';
    }
}

TEST(GUtStringNumberTest, ToLongLongUsesSixtyFourBits)
{
    // Each of the first three values lies outside 32 bits, so a sum kept in an int at any point
    // would show. The last checks that blanks, sign and trailing text are treated as in ToInteger.
    struct Case
    {
        const char* pText;
        int64_t llValue;
    } cases[] = {
        {"9000000000", 9000000000LL},
        {"-9223372036854775808", INT64_MIN},
        {"0x100000000", 0x100000000LL},
        {"  -42x", -42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUtString(c.pText).ToLongLong(), c.llValue) << c.pText;
}

TEST(GUtStringNumberTest, ToFloatReadsNoExponent)
{
    // The reading ends at the first character that doesn't fit, so "1e5" is 1 and not 100000.
    // Digits may be absent on either side of the dot.
    struct Case
    {
        const char* pText;
        float fValue;
    } cases[] = {
        {"-2.5", -2.5f}, {"3.", 3.0f},        {".5", 0.5f},  {"1e5", 1.0f},
        {"", 0.0f},      {"  +7.25x", 7.25f}, {"abc", 0.0f}, {"0.1", 0.1f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GUtString(c.pText).ToFloat(), c.fValue) << c.pText;
        float f = -1.0f;
        GUtString(c.pText).ToNumber(f);
        EXPECT_EQ(f, c.fValue);
    }
}

TEST(GUtStringNumberTest, IsNumeralAcceptsDigitsBlanksAndOneDot)
{
    // This test is stricter than ToFloat in one way and looser in another: ".5" is refused because
    // a digit must come before the dot, while "1 2" passes because blanks may stand between
    // digits. A sign must be followed directly by a digit.
    struct Case
    {
        const char* pText;
        BOOL bNumeral;
    } cases[] = {
        {"12.5", TRUE}, {" -3", TRUE}, {"1.2.3", FALSE}, {"1a", FALSE}, {"", FALSE},
        {"1 2", TRUE},  {".5", FALSE}, {"+", FALSE},     {"5.", TRUE},  {"- 5", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUtString(c.pText).IsNumeral(), c.bNumeral) << '"' << c.pText << '"';
}

// ---- Conversions and scrambling ----

TEST(GUtStringConvertTest, ToBig5GivesFullWidthCodes)
{
    // Digits and letters map to consecutive codes: 'A' is A2 CF, and 'Z', 25 further on, is A2 E8.
    // The small letters reach A2 FE at 'v', the last second byte in Big5, so 'w' has to go on at
    // A3 40. Characters without a mapping, such as '#', pass as they are. A lead byte and its
    // follower are copied as a pair, so the 0x41 after 0xB0 isn't widened, and a lead byte at the
    // very end is copied alone.
    struct Case
    {
        std::string sIn;
        std::string sOut;
    } cases[] = {
        {"A1 b", "\xA2\xCF\xA2\xB0\xA1\x40\xA2\xEA"},
        {"0", "\xA2\xAF"},
        {"9", "\xA2\xB8"},
        {"Z", "\xA2\xE8"},
        {"a", "\xA2\xE9"},
        {"u", "\xA2\xFD"},
        {"v", "\xA2\xFE"},
        {"w", "\xA3\x40"},
        {"z", "\xA3\x43"},
        {"-+", "\xA1\xD0\xA1\xCF"},
        {"#", "#"},
        {"\xB0\x41"
         "a",
         "\xB0\x41\xA2\xE9"},
        {"\xB0", "\xB0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(FromBytes(c.sIn).ToBig5()), c.sOut) << c.sIn;
}

TEST(GUtStringConvertTest, ToBig5BlankMinusAndPlusReadAsFullWidthInBig5)
{
    std::string sUTF8;
    // Converting from page 950 to UTF-8 checks the three codes against an independent table, so a
    // wrong constant can't be confirmed by the same wrong constant in a test.
    ASSERT_TRUE(Pf::ConvertCodePage(sUTF8, Bytes(GUtString(" -+").ToBig5()), Pf::CODEPAGE_UTF8, 950));
    EXPECT_EQ(sUTF8, "\u3000\uFF0D\uFF0B");
}

TEST(GUtStringConvertTest, AddSlashesEscapesQuotesBackslashesAndNuls)
{
    GUtString s("it's");
    EXPECT_EQ(s.AddSlashes(), 5);
    EXPECT_STREQ(s.c_str(), "it\\'s");
    // The result is in a buffer of exactly length plus one, not one grown to 16.
    EXPECT_EQ(s.GetCapacity(), 6);
    GUtString n = FromBytes(std::string("a\0\"\\", 4));
    EXPECT_EQ(n.AddSlashes(), 7);
    // A NUL gets a backslash in front but remains a NUL byte; it doesn't become the digit 0. Four
    // bytes with three to escape make 7.
    EXPECT_EQ(Bytes(n), std::string("a\\\0\\\"\\\\", 7));
    GUtString plain("plain");
    EXPECT_EQ(plain.AddSlashes(), 5);
    EXPECT_EQ(plain.GetCapacity(), 6);
    EXPECT_EQ(GUtString().AddSlashes(), 0);
}

TEST(GUtStringConvertTest, EncryptWithStartsInTheMiddleOfTheKey)
{
    GUtString s = FromBytes("\x01\x02\x03\x04\x05");
    // The start index is half the key's length, and each byte is combined by XOR: 01 with 'c' (63)
    // gives 62, 02 with 'd' (64) gives 66, and then the key starts over at 'a'. The same operation
    // therefore restores the text.
    s.EncryptWith("abcd"); // key bytes from index 2: c d a b c
    EXPECT_EQ(Bytes(s), std::string("\x62\x66\x62\x66\x66"));
    s.DecryptWith("abcd");
    EXPECT_EQ(Bytes(s), "\x01\x02\x03\x04\x05");
    GUtString t("text");
    // An empty key has no byte to combine with, so the text is left as it is.
    t.EncryptWith(GUtString());
    EXPECT_STREQ(t.c_str(), "text");
    GUtString e;
    e.EncryptWith("k");
    EXPECT_EQ(e.GetCapacity(), 0);
}

TEST(GUtStringConvertTest, EncryptedByteEqualToKeyBecomesNulInsideTheText)
{
    GUtString s("ab");
    s.EncryptWith("a"); // k = 1, j = 0
    // 'a' XOR 'a' is 0, so the result starts with a NUL. Code that handles such text must go by
    // Length, as c_str would appear empty.
    EXPECT_EQ(s.Length(), 2);
    EXPECT_EQ(Bytes(s), std::string("\0\x03", 2));
}

TEST(GUtCharTest, DigitAndAlphabetTests)
{
    // All 256 values are tried, since those above 127 are negative where char is signed and must
    // not be taken for letters or digits.
    for (int c = 0; c < 256; ++c)
    {
        char ch = static_cast<char>(c);
        EXPECT_EQ(GUtChar::IsDigit(ch), c >= '0' && c <= '9') << c;
        EXPECT_EQ(GUtChar::IsAlphabet(ch), (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << c;
    }
}

TEST(GUtStringTest, AssignTakesEveryByteAndKeepsAFittingBuffer)
{
    GUtString s;
    s.Assign("a\0b", 3);
    EXPECT_EQ(Bytes(s), std::string("a\0b", 3));
    EXPECT_EQ(s.GetCapacity(), 4);
    s.Assign("xy", 2);
    EXPECT_EQ(Bytes(s), "xy");
    EXPECT_EQ(s.GetCapacity(), 4);
    s.Assign("longer text", 11);
    EXPECT_EQ(s.GetCapacity(), 16);
    // Source and target overlap in one buffer here: offset 7 of "longer text" is "text", which has
    // to end up at the front.
    s.Assign(s.c_str() + 7, 4); // bytes from its own buffer
    EXPECT_EQ(Bytes(s), "text");
    // With a null source the count is ignored and the text is emptied, but the buffer of 16 stays.
    s.Assign(nullptr, 5);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetCapacity(), 16);
}

TEST(GUtStringTest, MoveLeavesTheSourceEmptyAndTheCapacityACopyWouldGive)
{
    GUtString a("hello");
    a += " world and more";
    const char* pBuffer = a.c_str();
    GUtString b(std::move(a));
    // The same pointer shows that construction takes over the buffer instead of copying it. It
    // therefore keeps the grown capacity, and the source goes back to the shared empty buffer.
    EXPECT_EQ(b.c_str(), pBuffer);
    EXPECT_STREQ(b.c_str(), "hello world and more");
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetCapacity(), 0);
    // Move assignment must leave the capacity that copying leaves, so it can't just take the
    // source's buffer. "abcdef" has 7 bytes and keeps them when given "xy", whose own buffer has
    // 3; "ab" given "longer text" grows to 16, while the source has 12.
    struct
    {
        const char* pTarget;
        const char* pSource;
    } aCases[] = {{"", "abc"}, {"abcdef", "xy"}, {"ab", "longer text"}, {"abc", ""}, {"", ""}};
    for (const auto& c : aCases)
    {
        GUtString copied(c.pTarget), moved(c.pTarget);
        GUtString source(c.pSource);
        copied = source;
        moved = std::move(source);
        EXPECT_STREQ(moved.c_str(), c.pSource);
        EXPECT_EQ(moved.GetCapacity(), copied.GetCapacity()) << c.pTarget << " <- " << c.pSource;
    }
}

// Every length up to past the longest unlooped copy, at every alignment of source and target: the bytes
// memcpy gives, and nothing written before or after them. The source ends its own allocation, so a read
// past it shows in the sanitizer build.
TEST(GUtStringTest, ShortByteCopyGivesMemcpysBytesAndWritesNothingAroundThem)
{
    for (size_t n = 0; n <= 130; ++n)
        for (size_t iFrom = 0; iFrom < 16; iFrom += 5)
            for (size_t iTo = 0; iTo < 16; iTo += 3)
            {
                std::vector<char> source(iFrom + n);
                for (size_t i = 0; i < source.size(); ++i)
                    source[i] = (char)(i * 37 + n + 1);
                // The copy goes 20 bytes behind the offset iTo, which leaves at least 20 '#' on
                // both sides to reveal a stray write.
                std::vector<char> target(iTo + n + 40, '#'), expected(target);
                if (n > 0) // an empty source's data() may be null, which memcpy must not get
                    std::memcpy(expected.data() + iTo + 20, source.data() + iFrom, n);
                GUtCopyShortBytes(target.data() + iTo + 20, source.data() + iFrom, n);
                ASSERT_EQ(target, expected) << n << " bytes, from +" << iFrom << " to +" << iTo;
            }
}

// The copy from a place inside the target's own bytes, every length up to past the longest unlooped copy
// and several distances: the bytes memmove gives, and nothing written around them.
TEST(GUtStringTest, ShortByteCopyMovesBytesDownOverThemselvesAsMemmove)
{
    for (size_t n = 1; n <= 130; ++n)
        for (size_t iBy : {1, 3, 8, 15, 16, 17, 40, 70})
        {
            // 20 bytes stay free before the target and 20 behind the source's end. The whole
            // vector is compared, so writes into either margin show as well.
            std::vector<char> bytes(n + iBy + 40);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = (char)(i * 29 + n + 3);
            std::vector<char> expected(bytes);
            std::memmove(expected.data() + 20, expected.data() + 20 + iBy, n);
            GUtCopyShortBytes(bytes.data() + 20, bytes.data() + 20 + iBy, n);
            ASSERT_EQ(bytes, expected) << n << " bytes, " << iBy << " down";
        }
}

// Bytes from the string's own buffer: its bytes from there, in the same buffer.
TEST(GUtStringTest, AssignFromItsOwnBufferTakesThoseBytesInPlace)
{
    for (int n = 1; n <= 100; ++n)
        for (int iFrom : {0, 1, 9, 33})
        {
            std::string text;
            // The text goes on 5 bytes past the range taken, so old bytes remain behind the new
            // end. The pattern repeats every 53 characters, and no offset used is a multiple of
            // that but 0, so a wrong start is noticed.
            for (int i = 0; i < n + iFrom + 5; ++i)
                text += (char)('A' + i % 53);
            GUtString s;
            s.Assign(text.data(), (int)text.size());
            const char* pBuffer = s.c_str();
            const int iCapacity = s.GetCapacity();
            s.Assign(s.c_str() + iFrom, n);
            ASSERT_EQ(Bytes(s), text.substr((size_t)iFrom, (size_t)n)) << n << " bytes from " << iFrom;
            EXPECT_EQ(s.c_str(), pBuffer);
            EXPECT_EQ(s.GetCapacity(), iCapacity);
            // Old text still lies behind the new end, so the terminator has to be written at n.
            EXPECT_EQ(s.c_str()[n], '\0');
        }
}

// A text read into a string: empty bytes empty the string and keep its buffer, as any other assignment.
TEST(GUtStringTest, AssigningNoBytesKeepsTheBufferAndLeavesTheSharedOneAlone)
{
    GUtString s("abc"), empty;
    s.Assign("xyz", 0);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.GetCapacity(), 4);
    EXPECT_STREQ(s.c_str(), "");
    empty.Assign(nullptr, 0);
    // A negative count is treated like 0, even with a valid source.
    empty.Assign("q", -1);
    EXPECT_EQ(empty.GetCapacity(), 0);
    EXPECT_STREQ(empty.c_str(), "");
    // Strings without a buffer all read the one BLANK uses, so a stray write through the empty
    // string above would show up here.
    EXPECT_STREQ(GUtString::BLANK.c_str(), "");
}
