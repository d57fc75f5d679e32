#include "KLib/Utility/GUtWString.h"

#include "KLib/Utility/GUtNumber.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>

namespace
{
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
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
        else
            out += u'?';
    }
}

int FormatWide(std::u16string& out, const wchar_t* pFormat, va_list args)
{
    wchar_t szBuffer[kPrintfBufferSize + 1];
    szBuffer[0] = L'\0';
    int iCount = std::vswprintf(szBuffer, kPrintfBufferSize + 1, pFormat ? pFormat : L"", args);
    // The formatter reports -1 when it had to stop; what it wrote is kept, cut to the buffer.
    szBuffer[kPrintfBufferSize] = L'\0';
    AppendWide(out, szBuffer, std::wcslen(szBuffer));
    return iCount;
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
            c = 0x10000 + ((c - 0xD800) << 10) + ((*this)[i + 1] - 0xDC00);
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = '?';
        s += static_cast<wchar_t>(c);
    }
    return s;
}
