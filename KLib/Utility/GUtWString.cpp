/*
 * Holds text as UTF-16 units and converts it at the edges: 4-byte wchar_t input is split into
 * units on the way in, and ToWide joins them again. Printf and PrintfAppend share one formatter,
 * which cuts the format into single conversions, runs each through swprintf and gathers the pieces
 * as wchar_t before they become UTF-16. Positions, lengths and comparisons work on 16-bit units,
 * so a character above 0xFFFF counts as two.
 */
#include "KLib/Utility/GUtWString.h"

#include "KLib/Utility/GUtNumber.h"
#include "Platform/PfCodePage.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <string_view>

namespace
{
// Counts wchar_t characters without the terminator, so the piece buffer is one larger.
const int kPrintfBufferSize = 1023;

// UTF-32 to UTF-16; a value that is no character (a surrogate, above 0x10FFFF) becomes '?'.
void AppendWide(std::u16string& out, const wchar_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        uint32_t c = static_cast<uint32_t>(p[i]);
        if (c < 0x10000 && (c < 0xD800 || c > 0xDFFF))
            out += static_cast<char16_t>(c);
        else if (c >= 0x10000 && c <= 0x10FFFF)
        {
            // Example: 0x1F600 less 0x10000 leaves 0xF600; its upper bits give 0xD800 + 0x3D =
            // 0xD83D, its low ten bits 0xDC00 + 0x200 = 0xDE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
        else
            out += u'?';
    }
}

// One conversion through the C library, with the values its '*' width and precision took.
template <typename T>
int FormatOne(wchar_t* pOut, size_t uSize, const std::wstring& sSpec, const int* piStars, int iStars, T value)
{
    // The stars go ahead of the value in the order the format names them: "%*.*f" with 8 and 2
    // passes 8, 2, value.
    if (iStars == 0)
        return std::swprintf(pOut, uSize, sSpec.c_str(), value);
    if (iStars == 1)
        return std::swprintf(pOut, uSize, sSpec.c_str(), piStars[0], value);
    return std::swprintf(pOut, uSize, sSpec.c_str(), piStars[0], piStars[1], value);
}

// Narrow text is in the system code page, which the C library cannot read; each bad sequence gives "?".
std::wstring WideFromSystemPage(std::string_view text)
{
    std::u16string sUnits;
    Pf::ConvertToUTF16(sUnits, text, Pf::CODEPAGE_SYSTEM);
    return GUtWString(sUnits).ToWide();
}

bool IsOneOf(wchar_t c, const wchar_t* pSet)
{
    // wcschr also finds the terminator of the set, so without the first test the scanning loops
    // would step past the end of the format.
    return c != L'\0' && std::wcschr(pSet, c) != nullptr;
}

// Formats conversion by conversion, so that a narrow "%s" or "%c" is converted from the system code page
// instead of failing the whole text. Returns the characters formatted, or -1 when the text was cut or a
// conversion could not be formatted (what was formatted until then is kept).
int FormatWide(std::u16string& out, const wchar_t* pFormat, va_list args)
{
    std::wstring sText;
    bool bFailed = false;
    wchar_t szPiece[kPrintfBufferSize + 1];
    const wchar_t* p = pFormat ? pFormat : L"";
    // Exactly 1023 characters do not end the loop, since only one more shows that something is
    // cut: 1023 plain characters return 1023, while 1024 lose the last one and return -1.
    while (*p && !bFailed && sText.size() <= static_cast<size_t>(kPrintfBufferSize))
    {
        if (*p != L'%')
        {
            sText += *p++;
            continue;
        }
        const wchar_t* pStart = p++;
        while (IsOneOf(*p, L"-+ #0'"))
            ++p;
        int aiStars[2] = {0, 0};
        int iStars = 0;
        // A star takes its int from the arguments ahead of the value, so width, precision and
        // value must be read in this order or all later arguments shift.
        if (*p == L'*')
        {
            aiStars[iStars++] = va_arg(args, int);
            ++p;
        }
        while (*p >= L'0' && *p <= L'9')
            ++p;
        if (*p == L'.')
        {
            ++p;
            if (*p == L'*')
            {
                aiStars[iStars++] = va_arg(args, int);
                ++p;
            }
            while (*p >= L'0' && *p <= L'9')
                ++p;
        }
        const wchar_t* pLength = p;
        while (IsOneOf(*p, L"hlLqjzt"))
            ++p;
        const std::wstring sLength(pLength, p);
        const wchar_t cConversion = *p;
        // The format ends inside a conversion, as in "50%": the text "50" is kept and the result
        // is -1.
        if (cConversion == L'\0')
        {
            bFailed = true;
            break;
        }
        ++p;
        const std::wstring sSpec(pStart, p);
        // Flags, width and precision without the length letters, so that the narrow cases can add
        // their own: "%-5hs" becomes "%-5ls".
        const std::wstring sSpecNoLength = std::wstring(pStart, pLength);
        const bool bLong = sLength == L"l";
        const bool bLongLong = sLength == L"ll" || sLength == L"q" || sLength == L"j";
        const bool bSize = sLength == L"z" || sLength == L"t";
        const size_t uSize = kPrintfBufferSize + 1;
        szPiece[0] = L'\0';
        int n = 0;
        switch (cConversion)
        {
        case L'%':
            n = std::swprintf(szPiece, uSize, L"%%");
            break;
        // va_arg must name the type that was passed. The h and hh lengths use the int branch
        // because short and char arguments arrive promoted to int; swprintf narrows the value
        // itself.
        case L'd':
        case L'i':
            if (bLongLong)
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, long long));
            else if (bLong || bSize)
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, long));
            else
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, int));
            break;
        case L'o':
        case L'u':
        case L'x':
        case L'X':
            if (bLongLong)
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, unsigned long long));
            else if (bLong || bSize)
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, unsigned long));
            else
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, unsigned int));
            break;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            if (sLength == L"L")
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, long double));
            else
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, double));
            break;
        case L'c':
            if (bLong)
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, wint_t));
            else
            {
                const char cByte = static_cast<char>(va_arg(args, int));
                const std::wstring sChar = WideFromSystemPage(std::string_view(&cByte, 1));
                const wint_t c = sChar.empty() ? L'?' : static_cast<wint_t>(sChar[0]);
                n = FormatOne(szPiece, uSize, sSpecNoLength + L"lc", aiStars, iStars, c);
            }
            break;
        case L's':
            if (bLong)
                n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, const wchar_t*));
            else
            {
                const char* pNarrow = va_arg(args, const char*);
                // The named string keeps the converted text alive until swprintf has read it. Null
                // prints as "(null)", still under the precision: "%.3s" gives "(nu".
                const std::wstring sWide = pNarrow ? WideFromSystemPage(pNarrow) : std::wstring(L"(null)");
                n = FormatOne(szPiece, uSize, sSpecNoLength + L"ls", aiStars, iStars, sWide.c_str());
            }
            break;
        case L'p':
            n = FormatOne(szPiece, uSize, sSpec, aiStars, iStars, va_arg(args, void*));
            break;
        default:
            // "%n" and unknown conversions: nothing is written through an argument.
            bFailed = true;
            break;
        }
        // swprintf returns a negative count when a piece does not fit; the forced terminator then
        // keeps the append inside the buffer.
        szPiece[kPrintfBufferSize] = L'\0';
        sText += szPiece;
        if (n < 0)
            bFailed = true;
    }
    // Counts wchar_t characters, not the units appended to out: a single 0x1F600 returns 1 and
    // appends two units.
    int iCount = static_cast<int>(sText.size());
    if (sText.size() > static_cast<size_t>(kPrintfBufferSize))
    {
        sText.resize(kPrintfBufferSize);
        bFailed = true;
    }
    AppendWide(out, sText.data(), sText.size());
    return bFailed ? -1 : iCount;
}
} // namespace

GUtWString::GUtWString(const char16_t* pText)
{
    if (pText)
        assign(pText);
}

GUtWString::GUtWString(const wchar_t* pText)
{
    if (pText)
        AppendWide(*this, pText, std::wcslen(pText));
}

GUtWString::GUtWString(int iValue, int iWidth)
{
    if (iWidth > 0)
        GUtInteger(iValue).ToString(*this, iWidth);
    else
        GUtInteger(iValue).ToString(*this);
}

GUtWString::GUtWString(long lValue, int iWidth)
{
    if (iWidth > 0)
        GUtLongLong(lValue).ToString(*this, iWidth);
    else
        GUtLongLong(lValue).ToString(*this);
}

GUtWString::GUtWString(long long llValue, int iWidth)
{
    if (iWidth > 0)
        GUtLongLong(llValue).ToString(*this, iWidth);
    else
        GUtLongLong(llValue).ToString(*this);
}

GUtWString::GUtWString(float fValue, const wchar_t* pFormat)
{
    GUtFloat(fValue).ToString(*this, pFormat);
}

int GUtWString::Printf(const wchar_t* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    std::u16string sText;
    int iCount = FormatWide(sText, pFormat, args);
    va_end(args);
    // The old text is replaced even when the result is -1; it then holds what was formatted up to
    // the failure or the cut.
    assign(sText);
    return iCount;
}

int GUtWString::PrintfAppend(const wchar_t* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    std::u16string sText;
    int iCount = FormatWide(sText, pFormat, args);
    va_end(args);
    // The 1023 limit applies to the added text alone, not to the total length.
    append(sText);
    return iCount;
}

void GUtWString::Inverse()
{
    std::reverse(begin(), end());
}

void GUtWString::RemoveLeftString(int n)
{
    if (n <= 0)
        return;
    if (static_cast<size_t>(n) >= size())
        clear();
    else
        erase(0, static_cast<size_t>(n));
}

void GUtWString::Insert(int iPos, const char16_t* pText)
{
    if (!pText)
        return;
    // Clamping comes before the library call, which throws for a position past the end. In "abc",
    // 7 becomes 3 and appends, and -2 becomes 0 and puts the text in front.
    size_t uPos = iPos < 0 ? 0 : static_cast<size_t>(iPos);
    if (uPos > size())
        uPos = size();
    insert(uPos, pText);
}

void GUtWString::Insert(int iPos, const wchar_t* pText)
{
    GUtWString sText(pText);
    Insert(iPos, sText.c_str());
}

GUtWString& GUtWString::operator=(const char16_t* pText)
{
    if (pText)
        assign(pText);
    else
        clear();
    return *this;
}

GUtWString& GUtWString::operator=(const wchar_t* pText)
{
    // The new text is complete before the swap, so the old one stays if the conversion throws.
    // Null gives an empty text.
    GUtWString sText(pText);
    swap(sText);
    return *this;
}

GUtWString& GUtWString::operator+=(char16_t c)
{
    push_back(c);
    return *this;
}

GUtWString& GUtWString::operator+=(const GUtWString& other)
{
    append(other);
    return *this;
}

GUtWString GUtWString::operator+(char16_t c) const
{
    GUtWString result(*this);
    result.push_back(c);
    return result;
}

GUtWString GUtWString::operator+(const GUtWString& other) const
{
    GUtWString result(*this);
    result.append(other);
    return result;
}

bool GUtWString::operator==(char16_t c) const
{
    return !empty() && front() == c;
}

bool GUtWString::operator==(const char16_t* pText) const
{
    // Null equals nothing, not even an empty text, although the constructors turn null into one.
    return pText && compare(pText) == 0;
}

bool GUtWString::operator==(const wchar_t* pText) const
{
    return pText && *this == GUtWString(pText);
}

bool GUtWString::operator==(const GUtWString& other) const
{
    return compare(other) == 0;
}

bool GUtWString::operator<(const GUtWString& other) const
{
    // Orders by 16-bit unit value, not by language or code point: 0x1F600, stored from 0xD83D on,
    // sorts before 0xFF01.
    return compare(other) < 0;
}

std::wstring GUtWString::ToWide() const
{
    std::wstring s;
    s.reserve(size());
    for (size_t i = 0; i < size(); ++i)
    {
        uint32_t c = (*this)[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < size() && (*this)[i + 1] >= 0xDC00 &&
            (*this)[i + 1] <= 0xDFFF)
        {
            // The reverse of AppendWide: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra step of i passes over the second half; a half without its partner becomes
            // '?'.
            c = 0x10000 + ((c - 0xD800) << 10) + ((*this)[i + 1] - 0xDC00);
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = '?';
        s += static_cast<wchar_t>(c);
    }
    return s;
}
