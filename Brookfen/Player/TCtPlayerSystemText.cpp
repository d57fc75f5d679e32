/*
 * Supplies the player system's built-in texts, each converted on its first request and then kept
 * in a static, along with two independent helpers for positions and file names.
 */
#include "Brookfen/Player/TCtPlayerSystemText.h"

#include "Platform/PfCodePage.h"

#include <cstring>
#include <string>

namespace
{
// Written here in UTF-8, converted once to the system code page.
GUtString Converted(const char* pUTF8)
{
    std::string s;
    // A failed conversion leaves an empty text rather than a partly converted one.
    if (!Pf::ConvertCodePage(s, pUTF8, Pf::CODEPAGE_SYSTEM, Pf::CODEPAGE_UTF8))
        s.clear();
    return GUtString(s.c_str());
}
} // namespace

namespace TCtPlayerText
{
GUtString Learned()
{
    static const GUtString s = Converted("\xE7\xBF\x92\xE5\xBE\x97\xE6\x88\x90\xE5\x8A\x9F");
    return s;
}

GUtString NotLearned()
{
    static const GUtString s = Converted("\xE7\xBF\x92\xE5\xBE\x97\xE5\xA4\xB1\xE6\x95\x97");
    return s;
}

GUtString DepositFailed()
{
    static const GUtString s = Converted("預入に失敗しました。");
    return s;
}

GUtString WithdrawFailed()
{
    static const GUtString s = Converted("引き落としに失敗しました。");
    return s;
}

// (-5, 3) gives 1, (-5, -3) gives 2 and (5, -3) gives 3. Two positive coordinates fall through to
// 0, the value that points on an axis share.
int Area(float x, float y)
{
    if (x < 0 && y > 0)
        return 1;
    if (x < 0 && y < 0)
        return 2;
    if (x > 0 && y < 0)
        return 3;
    return 0;
}

bool IsPlainFileName(const GUtString& sName)
{
    const char* p = sName.c_str();
    if (!p || !*p)
        return false;
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    return !std::strchr(p, '/') && !std::strchr(p, '\\') && !std::strchr(p, ':') && !std::strstr(p, "..");
}
} // namespace TCtPlayerText
