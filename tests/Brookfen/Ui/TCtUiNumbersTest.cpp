// The screens' checked conversions: floats to int only when finite and in range, rates to whole percents
// in double, and decimal texts of bounded length.
#include "Brookfen/Ui/TCtUiNumbers.h"

#include "KLib/Utility/GUtString.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

TEST(TCtUiNumbersTest, FloatsConvertOnlyWhenFiniteAndInRange)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    struct Case
    {
        // iOut is what TruncToInt writes for the range iMin to iMax; iClamped is what TruncClamped
        // returns, which knows no range but that of int.
        double d;
        int iMin, iMax;
        bool bOk;
        int iOut, iClamped;
    };
    // The fraction is cut off before the range is checked, so 10.5 fits into 0 to 10 as 10, and
    // 2147483647.5 still fits as INT_MAX. 11.0 is refused there, yet the clamped form returns it
    // as 11. NaN becomes 0 in both.
    const Case cases[] = {
        {2.9, 0, 10, true, 2, 2},          {-2.9, -10, 10, true, -2, -2},     {10.5, 0, 10, true, 10, 10},
        {11.0, 0, 10, false, 0, 11},       {dNaN, INT_MIN, INT_MAX, false, 0, 0},
        {dInf, INT_MIN, INT_MAX, false, 0, INT_MAX},                          {-dInf, INT_MIN, INT_MAX, false, 0, INT_MIN},
        {3e9, INT_MIN, INT_MAX, false, 0, INT_MAX},                           {-3e9, INT_MIN, INT_MAX, false, 0, INT_MIN},
        {2147483647.5, INT_MIN, INT_MAX, true, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.d));
        // A start value no row expects, which proves that the output is set to 0 on failure
        // instead of being left alone.
        int i = -7;
        EXPECT_EQ(c.bOk, TCtUiNumbers::TruncToInt(c.d, c.iMin, c.iMax, i));
        EXPECT_EQ(c.iOut, i);
        EXPECT_EQ(c.iClamped, TCtUiNumbers::TruncClamped(c.d));
    }
}

TEST(TCtUiNumbersTest, PercentsOfSinglePrecisionRatesTruncateTheirDoubleValue)
{
    // 0.29f is 0.28999999..., so it is 28; 50 of the rates 0.01 to 0.99 lie just below their hundredth.
    EXPECT_EQ(28, TCtUiNumbers::Percent(0.29f));
    // 0.25 and 1.0 are exact in binary, so nothing is lost by truncating.
    EXPECT_EQ(25, TCtUiNumbers::Percent(0.25f));
    EXPECT_EQ(100, TCtUiNumbers::Percent(1.0f));
    int iBelow = 0;
    for (int i = 1; i <= 99; ++i)
        iBelow += TCtUiNumbers::Percent(static_cast<float>(i) / 100.0f) != i ? 1 : 0;
    EXPECT_EQ(50, iBelow);
}

TEST(TCtUiNumbersTest, DecimalTextsParseWithinTheirDigitsAndNothingElse)
{
    struct Case
    {
        const char* pText;
        int iMaxDigits;
        bool bOk;
        long long llValue;
    };
    // The limit counts digits, not the sign. Even with 30 allowed, the text of 20 digits is
    // refused while the one of 18 passes.
    const Case cases[] = {
        {"0", 9, true, 0},       {"999999999", 9, true, 999999999}, {"1000000000", 9, false, 0},
        {"-5", 9, true, -5},     {"--5", 9, false, 0},               {"-", 9, false, 0},
        {"", 9, false, 0},       {"+5", 9, false, 0},                {"5a", 9, false, 0},
        {" 5", 9, false, 0},     {"12345678901234567890", 30, false, 0},
        {"123456789012345678", 30, true, 123456789012345678LL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pText);
        int64_t ll = 7;
        EXPECT_EQ(c.bOk, TCtUiNumbers::ParseSignedDecimal(GUtString(c.pText), c.iMaxDigits, ll));
        EXPECT_EQ(c.llValue, ll);
    }
    uint64_t u = 7;
    // The third argument decides whether an empty text counts as 0 or as an error.
    EXPECT_TRUE(TCtUiNumbers::ParseDecimal(GUtString(""), 9, true, u));
    EXPECT_EQ(0u, u);
    EXPECT_FALSE(TCtUiNumbers::ParseDecimal(GUtString(""), 9, false, u));
    // The unsigned form takes no minus sign, even where an empty text is allowed.
    EXPECT_FALSE(TCtUiNumbers::ParseDecimal(GUtString("-5"), 9, true, u));
    // Past 19 digits a value could wrap, whatever the caller allows.
    EXPECT_FALSE(TCtUiNumbers::ParseDecimal(GUtString("18446744073709551615"), 20, false, u));
}
