#pragma once
// The program's one string class: a byte string in the system code page. A byte of 0x80 or above
// starts a two-byte character; only operations with a bMultiByte flag step over such pairs.
#include "KLib/Utility/GUtTypes.h"
#include "KLib/Utility/GUtAssert.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Copies n bytes in pieces of 16 (then 8, 4, 2) bytes, the last piece of each size overlapping the one
// before, so a length takes no loop up to 64 bytes: the texts of messages are mostly short, and the
// compiler's own inline copy of a length it does not know starts slowly. Reads and writes stay within
// the n bytes; each piece is loaded before any store reaches it, so pSrc may lie inside the n bytes at
// pDst (a move down, as memmove), though not before them.
__attribute__((always_inline)) inline void GUtCopyShortBytes(char* pDst, const char* pSrc, size_t n)
{
    typedef char Bytes16 __attribute__((vector_size(16)));
    if (n >= 16)
    {
        Bytes16 a, b, c, d;
        if (n <= 32)
        {
            std::memcpy(&a, pSrc, 16);
            std::memcpy(&b, pSrc + n - 16, 16);
            std::memcpy(pDst, &a, 16);
            std::memcpy(pDst + n - 16, &b, 16);
            return;
        }
        if (n <= 64)
        {
            std::memcpy(&a, pSrc, 16);
            std::memcpy(&b, pSrc + 16, 16);
            std::memcpy(&c, pSrc + n - 32, 16);
            std::memcpy(&d, pSrc + n - 16, 16);
            std::memcpy(pDst, &a, 16);
            std::memcpy(pDst + 16, &b, 16);
            std::memcpy(pDst + n - 32, &c, 16);
            std::memcpy(pDst + n - 16, &d, 16);
            return;
        }
        // Longer: 16-byte pieces, the last one ending at n.
        std::memcpy(&d, pSrc + n - 16, 16);
        for (size_t i = 0; i + 16 < n; i += 16)
        {
            std::memcpy(&a, pSrc + i, 16);
            std::memcpy(pDst + i, &a, 16);
        }
        std::memcpy(pDst + n - 16, &d, 16);
    }
    else if (n >= 8)
    {
        uint64_t a, b;
        std::memcpy(&a, pSrc, 8);
        std::memcpy(&b, pSrc + n - 8, 8);
        std::memcpy(pDst, &a, 8);
        std::memcpy(pDst + n - 8, &b, 8);
    }
    else if (n >= 4)
    {
        uint32_t a, b;
        std::memcpy(&a, pSrc, 4);
        std::memcpy(&b, pSrc + n - 4, 4);
        std::memcpy(pDst, &a, 4);
        std::memcpy(pDst + n - 4, &b, 4);
    }
    else if (n >= 2)
    {
        uint16_t a, b;
        std::memcpy(&a, pSrc, 2);
        std::memcpy(&b, pSrc + n - 2, 2);
        std::memcpy(pDst, &a, 2);
        std::memcpy(pDst + n - 2, &b, 2);
    }
    else if (n == 1)
        pDst[0] = pSrc[0];
}

class GUtString
{
public:
    constexpr GUtString() : m_iCapacity(0), m_iLength(0), m_pcData(_m_cNullPtr) {}
    GUtString(const char* pText);
    GUtString(const char* pText, int iReserve);
    GUtString(const GUtString& other);
    // Takes the other's buffer; the other is left empty.
    GUtString(GUtString&& other) noexcept;
    GUtString(char c);
    GUtString(int iValue);
    // pFormat as GUtFloat::ToString takes it: one floating conversion, else the empty text.
    GUtString(float fValue, const char* pFormat = nullptr);
    ~GUtString()
    {
        if (OwnsBuffer())
            delete[] m_pcData;
    }

    GUtString& operator=(const GUtString& other);
    // Same text and capacity as the copy would give; the buffer is taken over where that costs nothing.
    GUtString& operator=(GUtString&& other) noexcept;
    // The n bytes at pBytes, NULs included; keeps the buffer when they fit, as assignment does.
    GUtString& Assign(const char* pBytes, int n)
    {
        // Bytes that fit the buffer this string owns are copied here, without a call; bytes from that buffer
        // itself start at or after its start, which the copy allows.
        if (pBytes && n > 0 && n < m_iCapacity)
        {
            GUtCopyShortBytes(m_pcData, pBytes, (size_t)n);
            m_pcData[n] = '\0';
            m_iLength = n;
            return *this;
        }
        // No bytes: the buffer is kept, emptied (the shared empty one is never written).
        if (n <= 0 || !pBytes)
        {
            if (!IsShared())
                m_pcData[0] = '\0';
            m_iLength = 0;
            return *this;
        }
        return _AssignSlow(pBytes, n);
    }
    GUtString& operator+=(char c);
    GUtString& operator+=(const char* pText);
    GUtString& operator+=(const GUtString& other);
    GUtString operator+(char c) const;
    GUtString operator+(const GUtString& other) const;

    bool operator==(const GUtString& other) const;
    bool operator==(const char* pText) const;
    bool operator==(char c) const { return m_iLength == 1 && m_pcData[0] == c; }
    bool operator!=(const GUtString& other) const { return !(*this == other); }
    bool operator!=(const char* pText) const { return !(*this == pText); }
    bool operator<(const GUtString& other) const;
    bool operator>(const GUtString& other) const { return other < *this; }

    int Length() const { return m_iLength; }
    // Bytes allocated; 0 while the string shares the empty buffer.
    int GetCapacity() const { return _Capacity(); }
    BOOL IsEmpty() const { return m_iLength == 0; }
    // Never null: an empty string gives the shared empty buffer.
    const char* c_str() const { return m_pcData; }
    const char* GetBuffer() const { return m_pcData; }
    operator const char*() const { return m_pcData; }
    // 0 outside 0 .. Length() - 1.
    char GetAt(int iPos) const;
    // Keeps the buffer for reuse.
    void Empty();
    // pOut must hold Length() + 1 bytes.
    void Dump(char* pOut) const;
    // Copies at most iSize - 1 bytes and a NUL; nothing when pOut is null or iSize < 1.
    void Dump(char* pOut, int iSize) const;

    // At most 1022 bytes of formatted text; a longer result is cut at a whole character of the system
    // code page, with a log line. Returns the bytes kept.
    int Printf(const char* pFormat, ...) __attribute__((format(printf, 2, 3)));
    int PrintfAppend(const char* pFormat, ...) __attribute__((format(printf, 2, 3)));

    // Binary form: 4-byte little-endian length, then the bytes without a terminator.
    int Write(FILE* pFile, BOOL bWriteLength = TRUE) const;
    int Read(FILE* pFile, BOOL bAppend);

    // Search.
    int Find(char c, int iStart = 0, BOOL bReverse = FALSE) const;
    int FindSubString(const GUtString& sub, BOOL bCaseSensitive = TRUE, int iStart = 0,
                      BOOL bMultiByte = FALSE) const;

    // Cutting and editing.
    GUtString SubString(int iStart, int iCount, BOOL bMultiByte = FALSE) const;
    void RemoveLeftString(int n, BOOL bMultiByte = FALSE);
    void RemoveRightString(int n, BOOL bMultiByte = FALSE);
    int ReplaceSubString(const GUtString& find, const GUtString& replacement, BOOL bCaseSensitive = TRUE);
    int ReplaceChar(char cFrom, char cTo);
    void Insert(int iPos, const GUtString& text);
    GUtString& operator-=(const GUtString& sub);
    void Inverse();

    // Case, ASCII letters only; the byte after a lead byte is left alone.
    int Upper();
    int Lower();
    GUtString ToUpper() const;
    GUtString ToLower() const;

    // Numbers: optional blanks, then '+', '-' or "0x"; 32-bit (64-bit for ToLongLong) wrap-around.
    int ToInteger() const;
    LONG ToLong() const;
    int64_t ToLongLong() const;
    float ToFloat() const;
    void ToNumber(int& iOut) const { iOut = ToInteger(); }
    void ToNumber(long& lOut) const { lOut = ToLong(); }
    void ToNumber(float& fOut) const { fOut = ToFloat(); }
    BOOL IsNumeral() const;

    // Full-width double-byte form of ASCII letters, digits, blank, '+' and '-'.
    GUtString ToBig5() const;
    // Puts a backslash before each NUL, quote, double quote and backslash; returns the new length.
    int AddSlashes();
    // Repeating-key XOR starting in the middle of the key; the two are the same involution.
    void EncryptWith(const GUtString& key);
    void DecryptWith(const GUtString& key);

    // Makes room for n bytes of text; a first buffer fits exactly, later ones round up to 16.
    void _AllocMemory(int n, BOOL bKeep);

    // Makes this empty string (capacity 0) the n bytes at pBytes, which must be followed by their NUL and
    // stay valid while the string uses them: its owner (a table's cell store) frees them, the string never
    // does. Capacity and growth are those of Assign; a move out of the string copies.
    void _UseBorrowed(char* pBytes, int n)
    {
        GUT_ASSERT(m_iCapacity == 0 && n > 0 && n < 0x7FFFFFF0 && pBytes[n] == '\0');
        m_pcData = pBytes;
        m_iLength = n;
        m_iCapacity = (n + 1) | kBorrowedBit;
    }
    // The buffer this string owns when it has room for n bytes and their NUL, else null: a reader that
    // checked the bytes copies them there (the NUL too) and sets the length with _SetLength.
    char* _OwnedRoom(int n) const { return n < m_iCapacity ? m_pcData : nullptr; }
    void _SetLength(int n) { m_iLength = n; }
    // TRUE while the string uses borrowed bytes: then it owns nothing, and its owner may end it without
    // its destructor.
    bool _IsBorrowed() const { return m_iCapacity < 0; }

    // The shared empty string.
    static const GUtString BLANK;

private:
    bool IsShared() const { return m_pcData == _m_cNullPtr; }
    // The top bit of m_iCapacity marks a borrowed buffer.
    static constexpr int32_t kBorrowedBit = INT32_MIN;
    bool IsBorrowed() const { return m_iCapacity < 0; }
    bool OwnsBuffer() const { return m_iCapacity > 0 && !IsShared(); }
    int _Capacity() const { return m_iCapacity & INT32_MAX; }
    void AppendBytes(const char* pBytes, int n);
    GUtString& _AssignSlow(const char* pBytes, int n);
    int AppendFormatted(BOOL bAppend, const char* pFormat, va_list args);

    int32_t m_iCapacity;
    int32_t m_iLength;
    char* m_pcData;

    static char _m_cNullPtr[4];
};

class GUtChar
{
public:
    static BOOL IsDigit(char c) { return c >= '0' && c <= '9'; }
    static BOOL IsAlphabet(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
};
