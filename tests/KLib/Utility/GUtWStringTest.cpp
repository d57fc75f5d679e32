/*
 * Checks a string of 16-bit units: how it is built from wide text, UTF-16 text and numbers, how it
 * is formatted, edited and compared. The tests build their own strings and share none. The one
 * test that formats narrow text depends on the process-wide CODEPAGE setting, which it sets before
 * the first conversion and sets again at its end.
 */
#include "KLib/Utility/GUtWString.h"

#include "Platform/PfSettings.h"

#include <gtest/gtest.h>
#include <cstddef>

#include <string>

TEST(GUtWStringTest, StorageIsSixteenBitUnits)
{
    static_assert(sizeof(GUtWString::value_type) == 2);
    GUtWString w(L"a\U0001F600");
    // U+1F600 lies above 0xFFFF, so it takes two units: 0x1F600 - 0x10000 = 0xF600, whose upper
    // ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(w, (std::u16string{u'a', 0xD83D, 0xDE00}));
    EXPECT_EQ(w.ToWide(), L"a\U0001F600");
    // The cast chooses the overload, and a null pointer of either type gives an empty string.
    EXPECT_EQ(GUtWString(static_cast<const wchar_t*>(nullptr)).size(), 0u);
    EXPECT_EQ(GUtWString(static_cast<const char16_t*>(nullptr)).size(), 0u);
}

TEST(GUtWStringTest, NumberConstructorsPadWhenWidthIsPositive)
{
    // The second argument is a least width filled with zeros, so 7 at width 3 gives 007, and width
    // 0 adds nothing.
    EXPECT_EQ(GUtWString(7, 3), u"007");
    EXPECT_EQ(GUtWString(-7, 0), u"-7");
    EXPECT_EQ(GUtWString(9000000000L, 0), u"9000000000");
    EXPECT_EQ(GUtWString(12LL, 4), u"0012");
    // A null format falls back to six decimals, as plain %f gives.
    EXPECT_EQ(GUtWString(2.5f, nullptr), u"2.500000");
    EXPECT_EQ(GUtWString(2.5f, L"%.1f"), u"2.5");
}

TEST(GUtWStringTest, PrintfReplacesAppendsAndCutsAt1023)
{
    GUtWString w(u"old");
    EXPECT_EQ(w.Printf(L"%d-%ls", 5, L"x"), 3);
    EXPECT_EQ(w, u"5-x");
    // The count covers the units this call added, 2 for "03", not the new length of 5.
    EXPECT_EQ(w.PrintfAppend(L"%02d", 3), 2);
    EXPECT_EQ(w, u"5-x03");
    std::wstring sLong(2000, L'q');
    w.Printf(L"%ls", sLong.c_str());
    EXPECT_EQ(w.size(), 1023u);
    // The limit of 1023 units holds for each call, not for the string, so a second cut text brings
    // the length to 1023 + 1023 = 2046.
    w.PrintfAppend(L"%ls", sLong.c_str());
    EXPECT_EQ(w.size(), 2046u);
}

TEST(GUtWStringTest, PrintfConvertsNarrowTextFromTheSystemPage)
{
    Pf::SetSetting("CODEPAGE", "932");
    // Width and precision count converted characters, not bytes: the two bytes 82 A0 become one
    // unit, so %3s adds two spaces and %.1s keeps the whole character. A lead byte without its
    // second byte becomes a question mark.
    struct Case
    {
        const wchar_t* pFormat;
        const char* pText;
        const char16_t* pResult;
    } cases[] = {
        {L"%s", "\x82\xA0", u"\u3042"},
        {L"[%3s]", "\x82\xA0", u"[  \u3042]"},
        {L"[%-3s]", "\x82\xA0", u"[\u3042  ]"},
        {L"%.1s", "\x82\xA0\x82\xA2", u"\u3042"},
        {L"%s", "a\x82", u"a?"},
        {L"%s", "\xB1", u"\uFF71"},
        {L"%s!", "plain", u"plain!"},
        {L"%s", "", u""},
    };
    for (const Case& c : cases)
    {
        // The old text must be gone even when the new text is empty.
        GUtWString w(u"old");
        int iCount = w.Printf(c.pFormat, c.pText);
        EXPECT_EQ(w, c.pResult) << c.pText;
        EXPECT_EQ(iCount, static_cast<int>(w.size())) << c.pText;
    }
    GUtWString w;
    // %c also goes through the code page, so 0xB1 becomes U+FF71, and %*d takes its width 3 from
    // the arguments before the value 4.
    EXPECT_EQ(w.Printf(L"%d|%ls|%s|%5.2f|%x|%lld|%c|%c|%%|%zu|%*d", -3, L"\u00E9", "\x82\xA0", 1.5, 255u,
                       9000000000LL, 'x', 0xB1, static_cast<size_t>(7), 3, 4),
              38);
    EXPECT_EQ(w, u"-3|\u00E9|\u3042| 1.50|ff|9000000000|x|\uFF71|%|7|  4");
    w.PrintfAppend(L"%s", static_cast<const char*>(nullptr));
    EXPECT_EQ(w, u"-3|\u00E9|\u3042| 1.50|ff|9000000000|x|\uFF71|%|7|  4(null)");
    Pf::SetSetting("CODEPAGE", "");
}

TEST(GUtWStringTest, RemoveLeftStringAndInsert)
{
    struct Case
    {
        int n;
        // A count of zero or less removes nothing, and one past the length empties the string.
        const char16_t* pResult;
    } cases[] = {{2, u"cd"}, {0, u"abcd"}, {-1, u"abcd"}, {4, u""}, {9, u""}};
    for (const Case& c : cases)
    {
        GUtWString w(u"abcd");
        w.RemoveLeftString(c.n);
        EXPECT_EQ(w, c.pResult) << c.n;
    }
    struct InsertCase
    {
        // Positions are clamped to the string, so -3 inserts at the front and 7 at the end.
        int iPos;
        const char16_t* pResult;
    } inserts[] = {{1, u"aXb"}, {0, u"Xab"}, {-3, u"Xab"}, {2, u"abX"}, {7, u"abX"}};
    for (const InsertCase& c : inserts)
    {
        GUtWString w(u"ab");
        w.Insert(c.iPos, u"X");
        EXPECT_EQ(w, c.pResult) << c.iPos;
    }
    GUtWString w(u"ab");
    w.Insert(1, L"YZ");
    EXPECT_EQ(w, u"aYZb");
    w.Insert(1, static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(w, u"aYZb");
}

TEST(GUtWStringTest, OperatorsAppendCompareAndIndex)
{
    GUtWString w(u"abc");
    EXPECT_TRUE(w == u'a');
    EXPECT_FALSE(w == u'b');
    // Comparing with one unit looks at the first unit only, and an empty string has none, so it
    // does not even equal a zero unit.
    EXPECT_FALSE(GUtWString() == u'\0');
    EXPECT_TRUE(w == u"abc");
    EXPECT_TRUE(w == L"abc");
    EXPECT_FALSE(w == L"ab");
    EXPECT_FALSE(w == static_cast<const wchar_t*>(nullptr));
    EXPECT_FALSE(w == static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(GUtWString(u"ab") < w);
    EXPECT_FALSE(w < w);
    EXPECT_EQ(w + u'd', u"abcd");
    EXPECT_EQ(w + GUtWString(u"de"), u"abcde");
    // The + checks above left w as "abc", while += changes it in place.
    w += u'!';
    w += GUtWString(u"?");
    EXPECT_EQ(w, u"abc!?");
    EXPECT_EQ(w[1], u'b');
    w[1] = u'B';
    EXPECT_EQ(w, u"aBc!?");
    w.Inverse();
    EXPECT_EQ(w, u"?!cBa");
    w = L"wide";
    EXPECT_EQ(w, u"wide");
    w = static_cast<const char16_t*>(nullptr);
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(w.Length(), 0);
}
