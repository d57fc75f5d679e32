#include "KLib/Utility/GUtCheckedFormat.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfCodePage.h"

#include <cstdio>
#include <cstring>
#include <vector>

bool GUtFormatSignature(const char* pFormat, std::string& sOut)
{
    sOut.clear();
    if (!pFormat)
        return false;
    for (const char* p = pFormat; *p; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0'", *p))
            ++p;
        if (*p == '*')
        {
            sOut += '*';
            ++p;
        }
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.')
        {
            ++p;
            if (*p == '*')
            {
                sOut += '*';
                ++p;
            }
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        // h and hh read an int like no modifier; l, j, z, t and q widen, ll and L widen twice.
        int iLong = 0;
        while (*p && std::strchr("hlLqjzt", *p))
        {
            if (*p == 'L')
                iLong = 2;
            else if (*p != 'h')
                ++iLong;
            ++p;
        }
        switch (*p)
        {
        case 'd':
        case 'i':
        case 'c':
            sOut += iLong == 0 ? 'i' : (iLong == 1 ? 'l' : 'L');
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            sOut += iLong == 0 ? 'u' : (iLong == 1 ? 'm' : 'M');
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            sOut += iLong >= 2 ? 'D' : 'd';
            break;
        case 's':
            sOut += iLong ? 'w' : 's';
            break;
        case 'p':
            sOut += 'p';
            break;
        default: // %n, or a conversion cut off or unknown
            return false;
        }
    }
    return true;
}

GUtString GUtCheckedFormatV(const char* pTable, const char* pDefault, size_t uMaxBytes, va_list args)
{
    std::string sDefault;
    std::string sTable;
    const char* pFormat = pDefault ? pDefault : "";
    if (!GUtFormatSignature(pFormat, sDefault))
        return GUtString();
    if (pTable && GUtFormatSignature(pTable, sTable) && sTable == sDefault)
        pFormat = pTable;
    else if (pTable && std::strcmp(pTable, pFormat) != 0)
        debug_out << "GUtCheckedFormat(), the table format \"" << pTable
                  << "\" does not take the arguments of \"" << pFormat << "\", the default used\n";

    va_list copy;
    va_copy(copy, args);
    const int iNeed = std::vsnprintf(nullptr, 0, pFormat, copy);
    va_end(copy);
    if (iNeed <= 0)
        return GUtString();
    std::vector<char> buffer((size_t)iNeed + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pFormat, args);
    size_t uLength = (size_t)iNeed;
    if (uLength > uMaxBytes)
        uLength = Pf::WholeCharacterLength(std::string_view(buffer.data(), (size_t)iNeed), uMaxBytes,
                                           Pf::CODEPAGE_SYSTEM);
    return GUtString(std::string(buffer.data(), uLength).c_str());
}

GUtString GUtCheckedFormat(const char* pTable, const char* pDefault, size_t uMaxBytes, ...)
{
    va_list args;
    va_start(args, uMaxBytes);
    GUtString s = GUtCheckedFormatV(pTable, pDefault, uMaxBytes, args);
    va_end(args);
    return s;
}
