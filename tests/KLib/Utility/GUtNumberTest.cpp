/*
 * Checks how integers, floating-point values and flag sets become text, mostly with tables of
 * cases run through both the narrow GUtString and the 16-bit GUtWString. Many targets start out as
 * "old", so a conversion that appends or leaves its target alone is noticed. Floating-point
 * formats are examined before use: one that is not exactly one fitting conversion yields an empty
 * string and a log line.
 */
#include "KLib/Utility/GUtNumber.h"

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtWString.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace
{
// Keeps the low byte of each unit, which is enough for the ASCII text of numbers; other characters
// would be mangled.
std::string Narrow(const GUtWString& w)
{
    std::string s;
    for (char16_t c : w)
        s += static_cast<char>(c);
    return s;
}

// The text from the form without a width when iWidth is 0, else from the form with it.
template <class Number, class Text> void ToText(const Number& n, Text& out, int iWidth)
{
    // Zero selects the form without a width, so a case cannot ask for an explicit width of 0.
    if (iWidth != 0)
        n.ToString(out, iWidth);
    else
        n.ToString(out);
}
} // namespace

TEST(GUtNumberTest, IntegerTextNarrowAndWide)
{
    struct Case
    {
        int iValue;
        // The minimum length, filled with zeros on the left, even in front of a sign: "-5" at
        // width 3 is one short and becomes "0-5". Longer text is not cut, as 12345 at width 3
        // shows, and a negative width adds nothing.
        int iWidth;
        const char* pText;
    } cases[] = {
        {0, 0, "0"},    {-1234, 0, "-1234"}, {INT_MIN, 0, "-2147483648"}, {INT_MAX, 0, "2147483647"},
        {7, 3, "007"},  {-5, 3, "0-5"},      {12345, 3, "12345"},         {0, 4, "0000"},
        {-1, -2, "-1"},
    };
    for (const Case& c : cases)
    {
        GUtString s("old");
        GUtWString w(u"old");
        GUtInteger n(c.iValue);
        ToText(n, s, c.iWidth);
        ToText(n, w, c.iWidth);
        EXPECT_STREQ(s.c_str(), c.pText) << c.iValue << "/" << c.iWidth;
        EXPECT_EQ(Narrow(w), c.pText) << c.iValue << "/" << c.iWidth;
        GUtString l;
        ToText(GUtLong(c.iValue), l, c.iWidth);
        EXPECT_STREQ(l.c_str(), c.pText);
    }
}

TEST(GUtNumberTest, LongLongTextNarrowAndWide)
{
    struct Case
    {
        // INT64_MIN has no positive counterpart in 64 bits, so a conversion that simply negated
        // the value first would overflow.
        int64_t llValue;
        int iWidth;
        const char* pText;
    } cases[] = {
        {9000000000LL, 0, "9000000000"},
        {INT64_MIN, 0, "-9223372036854775808"},
        {INT64_MAX, 0, "9223372036854775807"},
        {42, 5, "00042"},
        {-42, 5, "00-42"},
    };
    for (const Case& c : cases)
    {
        GUtString s;
        GUtWString w;
        GUtLongLong n(c.llValue);
        ToText(n, s, c.iWidth);
        ToText(n, w, c.iWidth);
        EXPECT_STREQ(s.c_str(), c.pText);
        EXPECT_EQ(Narrow(w), c.pText);
    }
    GUtString u;
    // Has all 64 bits set; treated as signed it would print as -1.
    GUtULongLong(UINT64_MAX).ToString(u);
    EXPECT_STREQ(u.c_str(), "18446744073709551615");
}

TEST(GUtNumberTest, RadixTextTreatsNonDecimalAsUnsigned)
{
    struct Case
    {
        int iValue;
        // Radix 10 keeps the sign, while the others print the 32-bit pattern, so -1 in radix 16 is
        // "ffffffff". The limits are 2 and 36: radix 1 and 37 replace the old text with an empty
        // string.
        int iRadix;
        const char* pText;
    } cases[] = {
        {255, 16, "ff"}, {5, 2, "101"}, {-1, 16, "ffffffff"}, {-10, 10, "-10"},
        {35, 36, "z"},   {0, 8, "0"},   {10, 1, ""},          {10, 37, ""},
    };
    for (const Case& c : cases)
    {
        GUtString s("old");
        GUtInteger(c.iValue).ToStringRadix(s, c.iRadix);
        EXPECT_STREQ(s.c_str(), c.pText) << c.iValue << " radix " << c.iRadix;
    }
}

TEST(GUtNumberTest, FloatTextWithDefaultAndGivenFormat)
{
    GUtString s;
    GUtFloat(1.5f).ToString(s);
    EXPECT_STREQ(s.c_str(), "1.500000");
    GUtFloat(1.5f).ToString(s, "%.1f");
    EXPECT_STREQ(s.c_str(), "1.5");
    // A null format selects the default one.
    GUtFloat(2.0f).ToString(s, nullptr);
    EXPECT_STREQ(s.c_str(), "2.000000");
    GUtFloat(3e38f).ToString(s, "%300f"); // more than the 260-byte buffer: cut, never overrun
    // 260 bytes less the terminator leave 259 characters of the 300 asked for.
    EXPECT_EQ(s.Length(), 259);

    GUtWString w;
    GUtFloat(1.5f).ToString(w);
    EXPECT_EQ(Narrow(w), "1.500000");
    GUtFloat(-0.25f).ToString(w, L"%.2f");
    EXPECT_EQ(Narrow(w), "-0.25");
    GUtFloat(1.0f).ToString(w, L"%300f");
    // The wide form cuts sooner, at 255 units.
    EXPECT_EQ(w.size(), 255u);

    // The default for GUtDouble is exponent form, while GUtFloat defaults to fixed form for the
    // same value.
    GUtDouble(1.5).ToString(s);
    EXPECT_STREQ(s.c_str(), "1.500000e+00");
    GUtDouble(1.5).ToString(w, L"%.1f");
    EXPECT_EQ(Narrow(w), "1.5");
}

TEST(GUtNumberTest, FloatFormatsTakeExactlyOneFloatingConversion)
{
    struct Case
    {
        // Flags, width, precision and an l are accepted, and %% is plain text that does not count
        // as a conversion. A star would read an int argument that is not passed, and %Lf expects a
        // long double; a mismatch between format and arguments is undefined behaviour, so such
        // formats must not reach the formatter.
        const char* pFormat;
        const wchar_t* pWideFormat;
        const char* pText; // nullptr: refused, the result is empty and a line is logged
    } cases[] = {
        {"%.1f", L"%.1f", "1.5"},
        {"%-+9.2e", L"%-+9.2e", "+1.50e+00"},
        {"%08.3f", L"%08.3f", "0001.500"},
        {"%lf", L"%lf", "1.500000"},
        {"%g", L"%g", "1.5"},
        {"%%%.1f%%", L"%%%.1f%%", "%1.5%"},
        {"x %E", L"x %E", "x 1.500000E+00"},
        {"%s", L"%s", nullptr},
        {"%d", L"%d", nullptr},
        {"%n", L"%n", nullptr},
        {"%f %f", L"%f %f", nullptr},
        {"%*f", L"%*f", nullptr},
        {"%.*f", L"%.*f", nullptr},
        {"%Lf", L"%Lf", nullptr},
        {"%1$f", L"%1$f", nullptr},
        {"%", L"%", nullptr},
        {"%.1", L"%.1", nullptr},
        {"no conversion", L"no conversion", nullptr},
        {"", L"", nullptr},
    };
    for (const Case& c : cases)
    {
        // Created inside the loop so that a refusal logged for one format is not credited to the
        // next.
        LogCapture capture;
        GUtString s("old");
        GUtFloat(1.5f).ToString(s, c.pFormat);
        GUtWString w(u"old");
        GUtFloat(1.5f).ToString(w, c.pWideFormat);
        GUtWString d(u"old");
        GUtDouble(1.5).ToString(d, c.pWideFormat);
        const std::string sExpected = c.pText ? c.pText : "";
        EXPECT_EQ(std::string(s.c_str()), sExpected) << c.pFormat;
        EXPECT_EQ(std::string(GUtString(1.5f, c.pFormat).c_str()), sExpected) << c.pFormat;
        EXPECT_EQ(Narrow(w), sExpected) << c.pFormat;
        EXPECT_EQ(Narrow(GUtWString(1.5f, c.pWideFormat)), sExpected) << c.pFormat;
        EXPECT_EQ(Narrow(d), sExpected) << c.pFormat;
        // Works in both directions: a refused format must log, and an accepted one must not.
        EXPECT_EQ(capture.Saw("refused"), c.pText == nullptr) << c.pFormat;
    }
}

TEST(GUtNumberTest, FloatFromStringUsesLeadingNumber)
{
    EXPECT_EQ(GUtFloat(GUtString()).GetValue(), 0.0f);
    // Parsing stops at the first character that cannot continue the number, so "2.5abc" gives 2.5.
    EXPECT_EQ(GUtFloat(GUtString("2.5abc")).GetValue(), 2.5f);
    EXPECT_EQ(GUtFloat(GUtString("1e2")).GetValue(), 100.0f);
}

TEST(GUtNumberTest, FlagSetGetAndText)
{
    GUtFlag f(6);
    EXPECT_EQ(f.GetCount(), 6);
    // Text runs from the highest index down to 0. Flags 0 and 5 give the symmetric "100001";
    // clearing 5 leaves "000001", which settles the direction.
    f.Set(0, TRUE);
    f.Set(5, TRUE);
    GUtString s;
    EXPECT_STREQ(f.ToString(s).c_str(), "100001");
    f.Set(5, FALSE);
    EXPECT_STREQ(f.ToString(s).c_str(), "000001");
    EXPECT_FALSE(f.Get(6));
    EXPECT_FALSE(f.Get(-1));
    // Writes outside 0 to 5 are ignored, and the text below still shows flag 0 alone.
    f.Set(6, TRUE);
    f.Set(-1, TRUE);
    EXPECT_TRUE(f.Get(0));
    GUtWString w;
    EXPECT_EQ(Narrow(f.ToString(w)), "000001");
    GUtNumber& base = f;
    EXPECT_STREQ(base.ToString(s).c_str(), "000001");
}

TEST(GUtNumberTest, FlagsFourPerWordStayIndependent)
{
    GUtFlag f(9);
    // Set flags alternate with clear ones, so a write that disturbed a neighbour would show in the
    // text or in Get().
    for (int i = 0; i < 9; i += 2)
        f.Set(i, TRUE);
    GUtString s;
    EXPECT_STREQ(f.ToString(s).c_str(), "101010101");
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.Get(i), i % 2 == 0) << i;
}

TEST(GUtNumberTest, EmptyFlagSetDoesNothing)
{
    // A negative count is treated as an empty set.
    for (int n : {0, -3})
    {
        GUtFlag f(n);
        EXPECT_EQ(f.GetCount(), 0);
        f.Set(0, TRUE);
        EXPECT_FALSE(f.Get(0));
        GUtString s("old");
        EXPECT_TRUE(f.ToString(s).IsEmpty());
    }
}
