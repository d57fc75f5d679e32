/*
 * Strict conversions from scenario words to numbers, and helpers that join words or expose a
 * text's bytes.
 */
#include "TsParse.h"

#include "TsChat.h"

#include <cerrno>
#include <cstdlib>

bool TsToInt(const std::string& s, long lMin, long lMax, int& iOut)
{
    if (s.empty())
        return false;
    // strtol sets errno on overflow but doesn't clear it, so an old error would otherwise refuse a
    // good number.
    char* pEnd = nullptr;
    errno = 0;
    const long l = std::strtol(s.c_str(), &pEnd, 10);
    // The limits must themselves fit an int, as the cast below relies on them.
    if (errno || *pEnd != '\0' || l < lMin || l > lMax)
        return false;
    iOut = static_cast<int>(l);
    return true;
}

bool TsToFloat(const std::string& s, float fMin, float fMax, float& fOut)
{
    if (s.empty())
        return false;
    char* pEnd = nullptr;
    const float f = std::strtof(s.c_str(), &pEnd);
    if (*pEnd != '\0' || !(f >= fMin && f <= fMax))
        return false;
    fOut = f;
    return true;
}

std::string TsRest(const std::vector<std::string>& v, size_t iFirst)
{
    std::string s;
    for (size_t i = iFirst; i < v.size(); ++i)
        s += (i > iFirst ? " " : "") + v[i];
    return s;
}

std::string TsBytes(const GUtString& s)
{
    // Passing the length keeps zero bytes inside the text.
    return std::string(s.c_str(), (size_t)s.Length());
}

std::string TsHexOf(const GUtString& s)
{
    return TsHex(TsBytes(s));
}

bool TsToPosition(const std::vector<std::string>& v, size_t i, float* pf)
{
    // The caller must make sure that v[i + 2] exists. A bad later word leaves the earlier
    // coordinates written.
    return TsToFloat(v[i], -9000.0f, 9000.0f, pf[0]) && TsToFloat(v[i + 1], -9000.0f, 9000.0f, pf[1]) &&
           TsToFloat(v[i + 2], -2500.0f, 2500.0f, pf[2]);
}
