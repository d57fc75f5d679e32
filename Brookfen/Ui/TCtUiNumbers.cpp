/*
 * Range checks come before each cast, because casting an out-of-range double to int is undefined.
 */
#include "Brookfen/Ui/TCtUiNumbers.h"

#include "KLib/Utility/GUtString.h"

#include <climits>
#include <cmath>

namespace TCtUiNumbers
{
bool TruncToInt(double d, int iMin, int iMax, int& iOut)
{
    iOut = 0;
    if (!std::isfinite(d))
        return false;
    const double t = std::trunc(d);
    // Tests the truncated value, so 10.9 passes a maximum of 10.
    if (t < static_cast<double>(iMin) || t > static_cast<double>(iMax))
        return false;
    iOut = static_cast<int>(t);
    return true;
}

int TruncClamped(double d)
{
    // NaN fails both comparisons below and would reach the cast.
    if (std::isnan(d))
        return 0;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(d);
}

int Percent(float fRate)
{
    // In float, 0.29f times 100 would round up to 29.
    return TruncClamped(static_cast<double>(fRate) * 100.0);
}

bool ParseDecimal(const GUtString& sText, int iMaxDigits, bool bEmptyIsZero, uint64_t& ruValue)
{
    ruValue = 0;
    const int n = sText.Length();
    if (n == 0)
        return bEmptyIsZero;
    // Nineteen nines still fit in 64 unsigned bits, so the loop cannot overflow.
    if (n > iMaxDigits || n > 19)
        return false;
    const char* p = sText.c_str();
    for (int i = 0; i < n; ++i)
    {
        // "12x" returns false with 12 left in ruValue.
        if (p[i] < '0' || p[i] > '9')
            return false;
        ruValue = ruValue * 10 + static_cast<uint64_t>(p[i] - '0');
    }
    return true;
}

bool ParseSignedDecimal(const GUtString& sText, int iMaxDigits, int64_t& rValue)
{
    rValue = 0;
    const bool bNegative = sText.Length() > 0 && sText.c_str()[0] == '-';
    uint64_t u = 0;
    // Eighteen digits fit int64_t with either sign. A lone "-" leaves an empty text, which is
    // refused.
    if (!ParseDecimal(bNegative ? GUtString(sText.c_str() + 1) : sText, iMaxDigits > 18 ? 18 : iMaxDigits, false, u))
        return false;
    rValue = bNegative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
    return true;
}
} // namespace TCtUiNumbers
