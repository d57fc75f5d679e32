// Arbitrary bytes as a received string: converted between UTF-8 and the system code page, walked by the
// UTF-8 helpers and the multibyte string operations. Nothing may read outside the text, and what the
// converter gives as UTF-8 must be valid UTF-8.
#include "KLib/Utility/GUtCodePage.h"
#include "KLib/Utility/GUtString.h"
#include "Platform/PfSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize < 1)
        return 0;
    static const char* const s_apPages[] = {"932", "950", "936"};
    Pf::SetSetting("CODEPAGE", s_apPages[pData[0] % 3]);
    std::string sIn(reinterpret_cast<const char*>(pData + 1), uSize - 1);

    std::string sAnsi, sUTF8;
    GUtConvertCodePage(sAnsi, sIn, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    GUtConvertCodePage(sUTF8, sIn, GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    if (!GUtUTF8IsValid(sUTF8.c_str()))
        __builtin_trap();
    std::string sBack;
    GUtConvertCodePage(sBack, sAnsi, GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    if (!GUtUTF8IsValid(sBack.c_str()))
        __builtin_trap();

    GUtUTF8IsValid(sIn.c_str());
    GUtUTF8Count(sIn.c_str());
    if (!sIn.empty())
        GUtUTF8Decode(sIn.c_str());

    GUtString s(sIn.c_str());
    int iLength = s.Length();
    int iStart = uSize > 1 ? pData[1] % (iLength + 2) - 1 : 0;
    GUtString sub = s.SubString(iStart, iLength, TRUE);
    if (sub.Length() > iLength)
        __builtin_trap();
    s.FindSubString(GUtString("\x5C"), TRUE, 0, TRUE);
    s.ToInteger();
    s.ToLongLong();
    s.ToFloat();
    s.IsNumeral();
    GUtString big5 = s.ToBig5();
    GUtString upper = s.ToUpper();
    upper.RemoveLeftString(iStart, TRUE);
    upper.RemoveRightString(iStart, TRUE);
    GUtString copy(s);
    copy.AddSlashes();
    return 0;
}
