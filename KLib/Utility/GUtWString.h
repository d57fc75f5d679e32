#pragma once
// Wide string. Stored as UTF-16 (char16_t), the width files and peers see; wchar_t is 4 bytes here, so
// wchar_t texts and formats are accepted and converted on the way in.
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <string>

class GUtWString : public std::u16string
{
public:
    GUtWString() {}
    GUtWString(const char16_t* pText);
    GUtWString(const wchar_t* pText);
    GUtWString(const std::u16string& text) : std::u16string(text) {}
    GUtWString(const GUtWString& other) = default;
    // Decimal text, zero-padded to iWidth when iWidth > 0.
    GUtWString(int iValue, int iWidth);
    GUtWString(long lValue, int iWidth);
    GUtWString(long long llValue, int iWidth);
    // pFormat null: "%f".
    GUtWString(float fValue, const wchar_t* pFormat);

    // At most 1023 characters; longer output is cut. Returns the formatter's count (-1 when it cut). A
    // narrow "%s" or "%c" takes text in the system code page; each bad sequence in it gives "?".
    int Printf(const wchar_t* pFormat, ...);
    int PrintfAppend(const wchar_t* pFormat, ...);

    void Inverse();
    // n <= 0: nothing; n >= length: empty.
    void RemoveLeftString(int n);
    // A position outside the text is clamped to 0 .. length.
    void Insert(int iPos, const char16_t* pText);
    void Insert(int iPos, const wchar_t* pText);

    GUtWString& operator=(const GUtWString& other) = default;
    GUtWString& operator=(const char16_t* pText);
    GUtWString& operator=(const wchar_t* pText);
    GUtWString& operator+=(char16_t c);
    GUtWString& operator+=(const GUtWString& other);
    GUtWString operator+(char16_t c) const;
    GUtWString operator+(const GUtWString& other) const;

    // TRUE when the string is not empty and starts with c.
    bool operator==(char16_t c) const;
    bool operator==(const char16_t* pText) const;
    bool operator==(const wchar_t* pText) const;
    bool operator==(const GUtWString& other) const;
    bool operator<(const GUtWString& other) const;

    char16_t& operator[](int iPos) { return std::u16string::operator[](static_cast<size_t>(iPos)); }
    const char16_t& operator[](int iPos) const
    {
        return std::u16string::operator[](static_cast<size_t>(iPos));
    }

    int Length() const { return static_cast<int>(size()); }
    // The text as 4-byte wchar_t, for the C library's wide functions.
    std::wstring ToWide() const;
};
