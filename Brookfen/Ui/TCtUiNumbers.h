#pragma once
// Checked conversions for the screens: received floats to int, and decimal texts of edits, tables and
// messages to integers, each refusing what does not fit instead of being undefined or throwing.
#include <cstdint>

class GUtString;

namespace TCtUiNumbers
{
// iOut := d truncated toward zero when d is finite and the result lies in [iMin, iMax]; false (iOut 0)
// otherwise.
bool TruncToInt(double d, int iMin, int iMax, int& iOut);
// d truncated toward zero; NaN gives 0 and values past the int range the nearest int limit.
int TruncClamped(double d);
// A rate (1.0 is all) as a whole percent, multiplied in double and truncated: 0.29f gives 28.
int Percent(float fRate);
// A decimal text of 1 to iMaxDigits digits and nothing else; an empty text only when bEmptyIsZero.
bool ParseDecimal(const GUtString& sText, int iMaxDigits, bool bEmptyIsZero, uint64_t& ruValue);
// As ParseDecimal (empty refused) after one optional '-'; iMaxDigits counts the digits only (at most 18).
bool ParseSignedDecimal(const GUtString& sText, int iMaxDigits, int64_t& rValue);
} // namespace TCtUiNumbers
