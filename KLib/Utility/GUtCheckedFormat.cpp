/*
 * Formats a text with printf rules after checking that its conversions fit the arguments passed.
 * GUtFormatSignature reduces a format to one letter per argument it consumes, and GUtFormatTakes
 * compares these letters with the kinds of the call. Format tries the table text first, then the
 * default, and formats the first that fits; if neither does, the default is copied without
 * formatting, so the arguments are never read with the wrong type.
 */
#include "KLib/Utility/GUtCheckedFormat.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfCodePage.h"

#include <cstdarg>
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
        // The test of *p is needed because strchr also finds the terminating zero; without it the
        // walk would run past the end of a format such as "abc%".
        while (*p && std::strchr("-+ #0'", *p))
            ++p;
        if (*p == '*')
        {
            // The width argument is consumed before the value, so "%*d" gives "*i" and "%.*f"
            // gives "*d".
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
            // A single l changes nothing for a floating conversion: "%lf" takes a double just as
            // "%f" does.
            sOut += iLong >= 2 ? 'D' : 'd';
            break;
        case 's':
            sOut += iLong ? 'w' : 's';
            break;
        case 'p':
            sOut += 'p';
            break;
        default: // %n, or a conversion cut off or unknown
            // sOut may already hold the letters of earlier conversions, so it has no use after a
            // false.
            return false;
        }
    }
    return true;
}

namespace
{
// Same width, either sign: printf reads them alike.
char Width(char c)
{
    switch (c)
    {
    case 'u':
        return 'i';
    case 'm':
        return 'l';
    case 'M':
        return 'L';
    default:
        return c;
    }
}

bool Takes(char cConversion, char cKind)
{
    if (cConversion == '*')
        return Width(cKind) == 'i';
    // Any pointer can be printed as an address, but a plain pointer is not accepted for %s.
    if (cConversion == 'p')
        return cKind == 'p' || cKind == 's' || cKind == 'w';
    return Width(cConversion) == Width(cKind);
}
} // namespace

bool GUtFormatTakes(const char* pFormat, const char* pKinds)
{
    std::string sSignature;
    if (!pFormat || !GUtFormatSignature(pFormat, sSignature))
        return false;
    const size_t uKinds = pKinds ? std::strlen(pKinds) : 0;
    // printf ignores surplus arguments, so fewer conversions will do. "%s %d" gives "si", which
    // the kinds "sul" satisfy and the kinds "s" do not.
    if (sSignature.size() > uKinds)
        return false;
    for (size_t i = 0; i < sSignature.size(); ++i)
        if (!Takes(sSignature[i], pKinds[i]))
            return false;
    return true;
}

GUtString GUtFormatDetail::Format(const char* pTable, const char* pDefault, size_t uMaxBytes, const char* pKinds,
                                  ...)
{
    const char* pFormat = pDefault ? pDefault : "";
    bool bFormat = true;
    if (pTable && GUtFormatTakes(pTable, pKinds))
        pFormat = pTable;
    else
    {
        if (pTable && std::strcmp(pTable, pFormat) != 0)
            debug_out << "GUtCheckedFormat(), the table format \"" << pTable
                      << "\" does not take the call's arguments, the default used\n";
        if (!GUtFormatTakes(pFormat, pKinds))
        {
            debug_out << "GUtCheckedFormat(), the format \"" << pFormat
                      << "\" does not take the call's arguments, shown as it stands\n";
            bFormat = false;
        }
    }
    std::string sOut;
    if (bFormat)
    {
        va_list args;
        va_start(args, pKinds);
        // The measuring call uses up its argument list, so it gets a copy and args stays fresh for
        // the real one.
        va_list copy;
        va_copy(copy, args);
        const int iNeed = std::vsnprintf(nullptr, 0, pFormat, copy);
        va_end(copy);
        if (iNeed > 0)
        {
            // The measured length leaves out the terminator, hence the extra byte. A length of 0
            // or an error leaves sOut empty.
            std::vector<char> buffer((size_t)iNeed + 1);
            std::vsnprintf(buffer.data(), buffer.size(), pFormat, args);
            sOut.assign(buffer.data(), (size_t)iNeed);
        }
        va_end(args);
    }
    else
        sOut = pFormat;
    if (sOut.size() > uMaxBytes)
        sOut.resize(Pf::WholeCharacterLength(sOut, uMaxBytes, Pf::CODEPAGE_SYSTEM));
    return GUtString(sOut.c_str());
}
