#pragma once
// What the scenario parsers and record lines of the test server share: checked whole and decimal numbers,
// the rest of a line's words, and the hexadecimal form of a text's bytes.
#include "KLib/Utility/GUtString.h"

#include <string>
#include <vector>

// A whole decimal number in [lMin, lMax], the whole word; false (and iOut untouched) otherwise.
bool TsToInt(const std::string& s, long lMin, long lMax, int& iOut);
// A decimal number in [fMin, fMax], the whole word; false (and fOut untouched) otherwise, NaN included.
bool TsToFloat(const std::string& s, float fMin, float fMax, float& fOut);
// The words from iFirst on, joined by one space.
std::string TsRest(const std::vector<std::string>& v, size_t iFirst);
// The text's bytes as they stand.
std::string TsBytes(const GUtString& s);
// TsHex of the text's bytes as they stand.
std::string TsHexOf(const GUtString& s);
// Three words from i on as a scenario position: x and y within +-9000, z within +-2500.
bool TsToPosition(const std::vector<std::string>& v, size_t i, float* pf);
