#include "KLib/Utility/GUtNumber.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtWString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

namespace
{
const int kFloatBufferSize = 260;
const int kWideFloatBufferSize = 256;

// Digits from the lowest, each remainder's absolute value, so the most negative value needs no special
// case; at most 20 digits and a sign.
template <typename T> int DecimalDigits(T value, char* pOut)
{
    if (value == 0)
    {
        pOut[0] = '0';
        pOut[1] = '\0';
        return 1;
    }
    int n = 0;
    T v = value;
    while (v != 0)
    {
        int r = static_cast<int>(v % 10);
        pOut[n++] = static_cast<char>('0' + (r < 0 ? -r : r));
        v /= 10;
    }
    if (value < 0)
        pOut[n++] = '-';
    for (int i = 0; i < n / 2; ++i)
    {
        char c = pOut[i];
        pOut[i] = pOut[n - 1 - i];
        pOut[n - 1 - i] = c;
    }
    pOut[n] = '\0';
    return n;
}

template <typename T> GUtString& NarrowDecimal(GUtString& out, T value, int iWidth)
{
    char szDigits[32];
    int n = DecimalDigits(value, szDigits);
    out.Empty();
    for (int i = n; i < iWidth; ++i)
        out += '0';
    out += szDigits;
    return out;
}

template <typename T> GUtWString& WideDecimal(GUtWString& out, T value, int iWidth)
{
    char szDigits[32];
    int n = DecimalDigits(value, szDigits);
    out.clear();
    if (iWidth > n)
        out.append(static_cast<size_t>(iWidth - n), u'0');
    for (int i = 0; i < n; ++i)
        out += static_cast<char16_t>(szDigits[i]);
    return out;
}

GUtString& RadixText(GUtString& out, int32_t iValue, int iRadix)
{
    out.Empty();
    if (iRadix < 2 || iRadix > 36)
        return out;
    if (iRadix == 10)
        return NarrowDecimal(out, iValue, 0);
    char szDigits[40];
    int n = 0;
    uint32_t u = static_cast<uint32_t>(iValue);
    do
    {
        uint32_t d = u % static_cast<uint32_t>(iRadix);
        szDigits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        u /= static_cast<uint32_t>(iRadix);
    } while (u != 0);
    while (n > 0)
        out += szDigits[--n];
    return out;
}

const char* const kFormatTitle = "GUtNumber::ToString() error !";

template <typename C> bool IsFormatFlag(C c)
{
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

template <typename C> bool IsFloatConversion(C c)
{
    return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' || c == 'A';
}

// Formats reach here from scripts and tables: exactly one conversion, a floating one with optional flags,
// width and precision in digits and an optional 'l', so the formatter never reads an argument it lacks.
template <typename C> bool IsOneFloatFormat(const C* p)
{
    int iCount = 0;
    for (; *p; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (IsFormatFlag(*p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.')
        {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (*p == 'l')
            ++p;
        if (!IsFloatConversion(*p))
            return false;
        ++iCount;
    }
    return iCount == 1;
}

std::string FormatForLog(const wchar_t* pFormat)
{
    std::string s;
    for (; *pFormat && s.size() < 64; ++pFormat)
        s += (*pFormat >= 0x20 && *pFormat < 0x7F) ? static_cast<char>(*pFormat) : '?';
    return s;
}

std::string FormatForLog(const char* pFormat)
{
    std::string s(pFormat);
    return s.size() > 64 ? s.substr(0, 64) : s;
}

template <typename C> bool CheckFloatFormat(const C* pFormat)
{
    if (IsOneFloatFormat(pFormat))
        return true;
    debug_out.DisplayMsg(0, 2, kFormatTitle, "format \"%s\" refused: one floating conversion expected",
                         FormatForLog(pFormat).c_str());
    return false;
}

GUtString& NarrowFloat(GUtString& out, double dValue, const char* pFormat)
{
    if (!CheckFloatFormat(pFormat))
    {
        out.Empty();
        return out;
    }
    char szBuffer[kFloatBufferSize];
    szBuffer[0] = '\0';
    std::snprintf(szBuffer, sizeof(szBuffer), pFormat, dValue);
    out = szBuffer;
    return out;
}

GUtWString& WideFloat(GUtWString& out, double dValue, const wchar_t* pFormat)
{
    if (!CheckFloatFormat(pFormat))
    {
        out.clear();
        return out;
    }
    wchar_t szBuffer[kWideFloatBufferSize];
    szBuffer[0] = L'\0';
    std::swprintf(szBuffer, kWideFloatBufferSize, pFormat, dValue);
    // Output cut by the formatter is kept as far as it got.
    szBuffer[kWideFloatBufferSize - 1] = L'\0';
    out = szBuffer;
    return out;
}
} // namespace

GUtString& GUtInteger::ToString(GUtString& out) const
{
    return NarrowDecimal(out, m_iValue, 0);
}

GUtString& GUtInteger::ToString(GUtString& out, int iWidth) const
{
    return NarrowDecimal(out, m_iValue, iWidth);
}

GUtWString& GUtInteger::ToString(GUtWString& out) const
{
    return WideDecimal(out, m_iValue, 0);
}

GUtWString& GUtInteger::ToString(GUtWString& out, int iWidth) const
{
    return WideDecimal(out, m_iValue, iWidth);
}

GUtString& GUtInteger::ToStringRadix(GUtString& out, int iRadix) const
{
    return RadixText(out, m_iValue, iRadix);
}

GUtString& GUtLong::ToString(GUtString& out) const
{
    return NarrowDecimal(out, m_lValue, 0);
}

GUtString& GUtLong::ToString(GUtString& out, int iWidth) const
{
    return NarrowDecimal(out, m_lValue, iWidth);
}

GUtString& GUtLong::ToStringRadix(GUtString& out, int iRadix) const
{
    return RadixText(out, m_lValue, iRadix);
}

GUtString& GUtLongLong::ToString(GUtString& out) const
{
    return NarrowDecimal(out, m_llValue, 0);
}

GUtString& GUtLongLong::ToString(GUtString& out, int iWidth) const
{
    return NarrowDecimal(out, m_llValue, iWidth);
}

GUtWString& GUtLongLong::ToString(GUtWString& out) const
{
    return WideDecimal(out, m_llValue, 0);
}

GUtWString& GUtLongLong::ToString(GUtWString& out, int iWidth) const
{
    return WideDecimal(out, m_llValue, iWidth);
}

GUtString& GUtULongLong::ToString(GUtString& out) const
{
    return NarrowDecimal(out, m_ullValue, 0);
}

GUtString& GUtULongLong::ToString(GUtString& out, int iWidth) const
{
    return NarrowDecimal(out, m_ullValue, iWidth);
}

GUtWString& GUtULongLong::ToString(GUtWString& out) const
{
    return WideDecimal(out, m_ullValue, 0);
}

GUtWString& GUtULongLong::ToString(GUtWString& out, int iWidth) const
{
    return WideDecimal(out, m_ullValue, iWidth);
}

GUtFloat::GUtFloat(const GUtString& text) : m_fValue(0.0f)
{
    if (!text.IsEmpty())
        m_fValue = static_cast<float>(std::atof(text.c_str()));
}

GUtString& GUtFloat::ToString(GUtString& out) const
{
    return NarrowFloat(out, m_fValue, "%f");
}

GUtString& GUtFloat::ToString(GUtString& out, const char* pFormat) const
{
    return NarrowFloat(out, m_fValue, pFormat ? pFormat : "%f");
}

GUtWString& GUtFloat::ToString(GUtWString& out) const
{
    return WideFloat(out, m_fValue, L"%f");
}

GUtWString& GUtFloat::ToString(GUtWString& out, const wchar_t* pFormat) const
{
    return WideFloat(out, m_fValue, pFormat ? pFormat : L"%f");
}

GUtString& GUtDouble::ToString(GUtString& out) const
{
    return NarrowFloat(out, m_dValue, "%e");
}

GUtWString& GUtDouble::ToString(GUtWString& out) const
{
    return WideFloat(out, m_dValue, L"%e");
}

GUtWString& GUtDouble::ToString(GUtWString& out, const wchar_t* pFormat) const
{
    return WideFloat(out, m_dValue, pFormat ? pFormat : L"%e");
}

GUtFlag::GUtFlag(int iCount) : m_iCount(0), m_pWords(nullptr)
{
    if (iCount <= 0)
        return;
    // (count + 3) / 4 words: each word carries four flags in its low bits.
    size_t uWords = (static_cast<size_t>(iCount) + 3) / 4;
    m_pWords = new (std::nothrow) uint32_t[uWords];
    if (!m_pWords)
        return;
    std::memset(m_pWords, 0, uWords * sizeof(uint32_t));
    m_iCount = iCount;
}

GUtFlag::~GUtFlag()
{
    delete[] m_pWords;
}

void GUtFlag::Set(int iIndex, BOOL bOn)
{
    if (!m_pWords || iIndex < 0 || iIndex >= m_iCount)
        return;
    uint32_t uBit = 1u << (iIndex % 4);
    if (bOn)
        m_pWords[iIndex / 4] |= uBit;
    else
        m_pWords[iIndex / 4] &= ~uBit;
}

BOOL GUtFlag::Get(int iIndex) const
{
    if (!m_pWords || iIndex < 0 || iIndex >= m_iCount)
        return FALSE;
    return (m_pWords[iIndex / 4] >> (iIndex % 4)) & 1u ? TRUE : FALSE;
}

GUtString& GUtFlag::ToString(GUtString& out) const
{
    out.Empty();
    for (int i = m_iCount - 1; i >= 0; --i)
        out += Get(i) ? '1' : '0';
    return out;
}

GUtWString& GUtFlag::ToString(GUtWString& out) const
{
    out.clear();
    for (int i = m_iCount - 1; i >= 0; --i)
        out += Get(i) ? u'1' : u'0';
    return out;
}
