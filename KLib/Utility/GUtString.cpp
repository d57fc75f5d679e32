/*
 * Holds a counted byte string in one buffer and provides copying, appending, formatting, file
 * transfer, searching, editing, number parsing and XOR scrambling on it. The buffer is the shared
 * empty one (capacity 0), one the string owns (positive capacity) or bytes lent by another owner
 * (top bit of the capacity set). Code that adds text typically asks _AllocMemory for room, copies
 * the bytes, then writes the NUL and the length. IsShared is tested before writing to a possibly
 * empty string and OwnsBuffer before freeing, because the shared bytes must stay zero and lent
 * bytes belong to their lender.
 */
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtStringNumber.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtNumber.h"
#include "Platform/PfCodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

// Each string without a buffer points here, so c_str() has a NUL to return without an allocation.
// One stray write would change the text of all such strings at once.
char GUtString::_m_cNullPtr[4] = {0, 0, 0, 0};
// The constexpr constructor makes this constant-initialised, so static initialisers in other
// source files can already use it.
const GUtString GUtString::BLANK;

namespace
{
const int kPrintfBufferSize = 1023;
const char* const kPrintfTitle = "GUtString::Printf() error !";
// Bytes asked of the stream at a time, so that a length read from a file never sizes an allocation.
const size_t kReadChunk = 65536;

// Allocates without throwing, which the noexcept move constructor relies on; a failure is reported
// to stderr and through GUtAssertFailed.
char* NewBuffer(int iCapacity)
{
    char* p = new (std::nothrow) char[iCapacity];
    if (!p)
    {
        std::fputs("GUtString::_AllocMemory() error ! can't allocate memory any more !\n", stderr);
        GUtAssertFailed("0", __FILE__, __LINE__);
    }
    return p;
}

// The cast matters where char is signed: there a byte such as 0xA4 is negative and would compare
// below 0x80.
bool IsLead(char c)
{
    return static_cast<unsigned char>(c) >= 0x80;
}
} // namespace

// Delegating to the default constructor first gives _AllocMemory valid members to read. A null or
// empty text returns early and stays on the shared buffer.
GUtString::GUtString(const char* pText) : GUtString()
{
    if (!pText || !*pText)
        return;
    int n = static_cast<int>(std::strlen(pText));
    _AllocMemory(n, FALSE);
    std::memcpy(m_pcData, pText, n + 1);
    m_iLength = n;
}

// Reserves room for the longer of the text and iReserve: "abc" with a reserve of 10 gets capacity
// 11 and length 3. A null text with a positive reserve gives an empty string that owns a buffer.
GUtString::GUtString(const char* pText, int iReserve) : GUtString()
{
    int iTextLength = pText ? static_cast<int>(std::strlen(pText)) : 0;
    int n = iReserve > iTextLength ? iReserve : iTextLength;
    if (n < 1)
        return;
    _AllocMemory(n, FALSE);
    if (iTextLength > 0)
        std::memcpy(m_pcData, pText, iTextLength);
    m_pcData[iTextLength] = '\0';
    m_iLength = iTextLength;
}

// The copy is sized by the text and not by the other's capacity, so spare room is not inherited.
// Copying by length keeps embedded NULs.
GUtString::GUtString(const GUtString& other) : GUtString()
{
    if (other.m_iLength < 1)
        return;
    _AllocMemory(other.m_iLength, FALSE);
    std::memcpy(m_pcData, other.m_pcData, other.m_iLength);
    m_pcData[other.m_iLength] = '\0';
    m_iLength = other.m_iLength;
}

GUtString::GUtString(GUtString&& other) noexcept
    : m_iCapacity(other.m_iCapacity), m_iLength(other.m_iLength), m_pcData(other.m_pcData)
{
    if (other.IsBorrowed())
    {
        // The lender may go before this string: the same capacity, in a buffer of its own.
        m_iCapacity = other._Capacity();
        m_pcData = NewBuffer(m_iCapacity);
        std::memcpy(m_pcData, other.m_pcData, static_cast<size_t>(m_iLength) + 1);
    }
    // Back to the default-constructed state, so the other's destructor frees nothing and the
    // buffer has one owner.
    other.m_iCapacity = 0;
    other.m_iLength = 0;
    other.m_pcData = _m_cNullPtr;
}

// A NUL character still makes a string of length 1, since the length is set and not measured.
GUtString::GUtString(char c) : GUtString()
{
    _AllocMemory(1, FALSE);
    m_pcData[0] = c;
    m_pcData[1] = '\0';
    m_iLength = 1;
}

GUtString::GUtString(int iValue) : GUtString()
{
    GUtInteger(iValue).ToString(*this);
}

GUtString::GUtString(float fValue, const char* pFormat) : GUtString()
{
    GUtFloat value(fValue);
    if (pFormat)
        value.ToString(*this, pFormat);
    else
        value.ToString(*this);
}

// Ensures room for n bytes and their NUL, and may replace the buffer, so pointers into the old one
// must not be used afterwards. With bKeep the text survives a reallocation; without it the string
// is left empty for the caller to fill. Does nothing when the room is already there.
void GUtString::_AllocMemory(int n, BOOL bKeep)
{
    const int iCapacity = _Capacity();
    if (n <= 0 || n < iCapacity)
        return;
    // A text near 2 GiB cannot be measured in the 32-bit length any more.
    GUT_ASSERT(n < 0x7FFFFFF0);
    // A first buffer for 5 bytes gets 6. Later ones go to the next multiple of 16 above n: 20
    // gives 32, and 16 also gives 32, which leaves space for the NUL.
    int iNewCapacity = iCapacity == 0 ? n + 1 : (n / 16 + 1) * 16;
    char* pNew = NewBuffer(iNewCapacity);
    pNew[0] = '\0';
    // A shared string has no text to carry over and nothing to free, and its length is already 0.
    if (!IsShared())
    {
        if (bKeep && m_iLength < n)
            std::memcpy(pNew, m_pcData, m_iLength + 1);
        else
            m_iLength = 0;
        // Freed only after the text was copied out. A lent buffer is just let go; the positive
        // capacity set below makes the string an owner from here on.
        if (OwnsBuffer())
            delete[] m_pcData;
    }
    m_pcData = pNew;
    m_iCapacity = iNewCapacity;
}

// Reuses the present buffer when the text fits, and keeps it even when the other string is empty.
GUtString& GUtString::operator=(const GUtString& other)
{
    if (&other == this)
        return *this;
    if (other.m_iLength < 1)
    {
        if (!IsShared())
            m_pcData[0] = '\0';
        m_iLength = 0;
        return *this;
    }
    if (other.m_iLength >= _Capacity())
        _AllocMemory(other.m_iLength, FALSE);
    std::memcpy(m_pcData, other.m_pcData, other.m_iLength);
    m_pcData[other.m_iLength] = '\0';
    m_iLength = other.m_iLength;
    return *this;
}

GUtString& GUtString::operator=(GUtString&& other) noexcept
{
    if (&other == this)
        return *this;
    const int n = other.m_iLength;
    // The capacity a copy would leave: this buffer when the text fits, else the growth rule's size.
    const int iCapacity = _Capacity();
    const bool bFits = n < 1 || n < iCapacity;
    // Must match the growth rule in _AllocMemory, since a take-over is allowed only if it leaves
    // the capacity a copy would.
    const int iCopyCapacity = iCapacity == 0 ? n + 1 : (n / 16 + 1) * 16;
    // The cast selects the copy overload; without it this would call itself again. On this path
    // the other string keeps its text. For example, capacity 16 here and 20 bytes there in a
    // buffer of 32 is taken over, but the same 20 bytes in a first buffer of 21 are copied.
    if (bFits || other.IsShared() || other._Capacity() != iCopyCapacity)
        return *this = static_cast<const GUtString&>(other);
    if (other.IsBorrowed())
    {
        // Copied, and the other left empty as a take-over leaves it.
        *this = static_cast<const GUtString&>(other);
        other.m_pcData = _m_cNullPtr;
        other.m_iCapacity = 0;
        other.m_iLength = 0;
        return *this;
    }
    if (OwnsBuffer())
        delete[] m_pcData;
    m_pcData = other.m_pcData;
    m_iCapacity = other.m_iCapacity;
    m_iLength = n;
    other.m_pcData = _m_cNullPtr;
    other.m_iCapacity = 0;
    other.m_iLength = 0;
    return *this;
}

// Reached from Assign when the bytes do not fit, and also for a lent buffer, whose negative
// m_iCapacity fails the quick test there even if there is room.
GUtString& GUtString::_AssignSlow(const char* pBytes, int n)
{
    if (!pBytes || n < 1)
    {
        if (!IsShared())
            m_pcData[0] = '\0';
        m_iLength = 0;
        return *this;
    }
    // The bytes may lie in this string's own buffer.
    uintptr_t uBytes = reinterpret_cast<uintptr_t>(pBytes);
    // Addresses are compared as integers because ordering pointers into unrelated arrays is
    // unspecified in C++.
    uintptr_t uBuffer = reinterpret_cast<uintptr_t>(m_pcData);
    if (!IsShared() && uBytes >= uBuffer && uBytes < uBuffer + static_cast<uintptr_t>(_Capacity()))
    {
        // Moved in place: _AllocMemory without bKeep could free the source before it was read, and
        // the two ranges may overlap.
        std::memmove(m_pcData, pBytes, n);
        m_pcData[n] = '\0';
        m_iLength = n;
        return *this;
    }
    if (n >= _Capacity())
        _AllocMemory(n, FALSE);
    std::memcpy(m_pcData, pBytes, n);
    m_pcData[n] = '\0';
    m_iLength = n;
    return *this;
}

// The common path for appending, by length, so embedded NULs are kept. The source may be this
// string itself, as in s += s.
void GUtString::AppendBytes(const char* pBytes, int n)
{
    if (n <= 0)
        return;
    // The bytes may lie in this string's own buffer, which the growth below frees.
    std::string sCopy;
    uintptr_t uBytes = reinterpret_cast<uintptr_t>(pBytes);
    uintptr_t uBuffer = reinterpret_cast<uintptr_t>(m_pcData);
    if (uBytes >= uBuffer && uBytes < uBuffer + static_cast<uintptr_t>(_Capacity()))
    {
        sCopy.assign(pBytes, n);
        pBytes = sCopy.data();
    }
    // Written as a subtraction so that the check itself cannot overflow, as m_iLength + n could.
    GUT_ASSERT(n < 0x7FFFFFF0 - m_iLength);
    // Equality also grows, as the NUL needs a byte of its own: 10 bytes in a capacity of 11 plus 1
    // more makes 11, so a new buffer of 16 is taken.
    if (m_iLength + n >= _Capacity())
        _AllocMemory(m_iLength + n, TRUE);
    std::memcpy(m_pcData + m_iLength, pBytes, n);
    m_iLength += n;
    m_pcData[m_iLength] = '\0';
}

GUtString& GUtString::operator+=(char c)
{
    if (m_iLength + 1 >= _Capacity())
        _AllocMemory(m_iLength + 1, TRUE);
    m_pcData[m_iLength++] = c;
    m_pcData[m_iLength] = '\0';
    return *this;
}

GUtString& GUtString::operator+=(const char* pText)
{
    if (pText)
        AppendBytes(pText, static_cast<int>(std::strlen(pText)));
    return *this;
}

GUtString& GUtString::operator+=(const GUtString& other)
{
    AppendBytes(other.m_pcData, other.m_iLength);
    return *this;
}

// Builds the sum in a fresh string, whose first buffer is exactly the new length plus the NUL.
GUtString GUtString::operator+(char c) const
{
    GUtString result;
    result._AllocMemory(m_iLength + 1, FALSE);
    std::memcpy(result.m_pcData, m_pcData, m_iLength);
    result.m_pcData[m_iLength] = c;
    result.m_pcData[m_iLength + 1] = '\0';
    result.m_iLength = m_iLength + 1;
    return result;
}

GUtString GUtString::operator+(const GUtString& other) const
{
    GUtString result;
    int n = m_iLength + other.m_iLength;
    if (n < 1)
        return result;
    result._AllocMemory(n, FALSE);
    std::memcpy(result.m_pcData, m_pcData, m_iLength);
    std::memcpy(result.m_pcData + m_iLength, other.m_pcData, other.m_iLength);
    result.m_pcData[n] = '\0';
    result.m_iLength = n;
    return result;
}

bool GUtString::operator==(const GUtString& other) const
{
    // Comparing a string with itself is answered without reading its bytes.
    if (&other == this)
        return true;
    return m_iLength == other.m_iLength && std::strcmp(m_pcData, other.m_pcData) == 0;
}

bool GUtString::operator==(const char* pText) const
{
    if (!pText)
        return false;
    return std::strlen(pText) == static_cast<size_t>(m_iLength) && std::strcmp(m_pcData, pText) == 0;
}

// Orders by unsigned byte value, not by language rules. When one text begins with the other, the
// shorter comes first: "ab" < "abc".
bool GUtString::operator<(const GUtString& other) const
{
    if (&other == this)
        return false;
    int n = m_iLength < other.m_iLength ? m_iLength : other.m_iLength;
    int c = n > 0 ? std::memcmp(m_pcData, other.m_pcData, n) : 0;
    if (c != 0)
        return c < 0;
    return m_iLength < other.m_iLength;
}

char GUtString::GetAt(int iPos) const
{
    if (iPos < 0 || iPos >= m_iLength)
        return 0;
    return m_pcData[iPos];
}

void GUtString::Empty()
{
    // The shared buffer must not be written, and a string using it is already empty.
    if (_Capacity() > 0 && !IsShared())
    {
        m_pcData[0] = '\0';
        m_iLength = 0;
    }
}

void GUtString::Dump(char* pOut) const
{
    if (pOut)
        std::memcpy(pOut, m_pcData, m_iLength + 1);
}

// Cuts by bytes: "abcdef" with iSize 4 gives "abc" and the NUL.
void GUtString::Dump(char* pOut, int iSize) const
{
    if (!pOut || iSize < 1)
        return;
    int n = m_iLength < iSize - 1 ? m_iLength : iSize - 1;
    std::memcpy(pOut, m_pcData, n);
    pOut[n] = '\0';
}

// Formats into a local buffer before touching the string, so an argument may point into this
// string's own text. Returns the bytes this call added or set, not the total length when
// appending.
int GUtString::AppendFormatted(BOOL bAppend, const char* pFormat, va_list args)
{
    // One byte past the kept text, so that a character cut by the limit can be seen.
    char szBuffer[kPrintfBufferSize + 1];
    // vsnprintf returns the length the full text would have had, which is how a cut is noticed: a
    // 1500-byte result returns 1500 while the buffer holds 1023 bytes and a NUL.
    int iSize = std::vsnprintf(szBuffer, sizeof(szBuffer), pFormat ? pFormat : "", args);
    if (iSize < 0)
    {
        debug_out.DisplayMsg(0, 2, kPrintfTitle, "text could not be formatted");
        iSize = 0;
        szBuffer[0] = '\0';
    }
    else if (iSize >= kPrintfBufferSize)
    {
        // Texts from tables and servers reach here: an over-long result is cut at a whole character.
        int iCut = static_cast<int>(Pf::WholeCharacterLength(std::string_view(szBuffer, kPrintfBufferSize),
                                                             kPrintfBufferSize - 1, Pf::CODEPAGE_SYSTEM));
        debug_out.DisplayMsg(0, 2, kPrintfTitle, "text of %d bytes cut to %d", iSize, iCut);
        iSize = iCut;
        szBuffer[iSize] = '\0';
    }
    if (bAppend)
    {
        AppendBytes(szBuffer, iSize);
        return iSize;
    }
    if (iSize < 1)
    {
        // An empty result keeps the buffer for later use.
        Empty();
        return 0;
    }
    _AllocMemory(iSize, FALSE);
    std::memcpy(m_pcData, szBuffer, iSize + 1);
    m_iLength = iSize;
    return iSize;
}

int GUtString::Printf(const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    int iSize = AppendFormatted(FALSE, pFormat, args);
    va_end(args);
    return iSize;
}

int GUtString::PrintfAppend(const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    int iSize = AppendFormatted(TRUE, pFormat, args);
    va_end(args);
    return iSize;
}

// Returns the text bytes written, without the 4 of the length. An empty string therefore returns 0
// even when its length was written.
int GUtString::Write(FILE* pFile, BOOL bWriteLength) const
{
    if (!pFile)
        return 0;
    if (bWriteLength)
    {
        uint32_t u = static_cast<uint32_t>(m_iLength);
        // Shifting fixes the byte order whatever the machine's own: length 300 is written as 2C 01
        // 00 00.
        unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        if (std::fwrite(b, 4, 1, pFile) != 1)
            return 0;
    }
    if (m_iLength <= 0)
        return 0;
    GUT_ASSERT(m_pcData != _m_cNullPtr);
    return static_cast<int>(std::fwrite(m_pcData, 1, m_iLength, pFile));
}

// Reads the form Write makes with bWriteLength. If the length cannot be read or is below 1, the
// string keeps its old text and 0 is returned.
int GUtString::Read(FILE* pFile, BOOL bAppend)
{
    if (!pFile)
        return 0;
    unsigned char b[4];
    if (std::fread(b, 4, 1, pFile) != 1)
        return 0;
    int32_t n = static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
    if (n < 1)
        return 0;
    // A length from a file only ever costs the bytes the file really holds.
    std::string sText;
    size_t uWanted = static_cast<size_t>(n);
    while (sText.size() < uWanted)
    {
        size_t uAsk = uWanted - sText.size();
        // A length of 100000 is read as 65536 and then 34464 bytes.
        if (uAsk > kReadChunk)
            uAsk = kReadChunk;
        size_t uOld = sText.size();
        sText.resize(uOld + uAsk);
        size_t uGot = std::fread(&sText[uOld], 1, uAsk, pFile);
        // Drops the bytes that were asked for but not delivered, so sText holds just what was
        // read.
        sText.resize(uOld + uGot);
        // A short read means end of file or an error; the text so far is still used.
        if (uGot < uAsk)
            break;
    }
    // Like the text-pointer forms, the text ends at its first NUL.
    if (bAppend)
        *this += sText.c_str();
    else
        *this = GUtString(sText.c_str());
    // Counts the bytes taken from the file, which can exceed the text stored if a NUL lies among
    // them.
    return static_cast<int>(sText.size());
}

// ---- Search ----

int GUtString::Find(char c, int iStart, BOOL bReverse) const
{
    if (IsShared())
        return -1;
    // A start outside the text ends the loop at once and gives -1. A reverse search runs from
    // iStart down to 0, so it needs a start such as Length() - 1; the default of 0 looks at the
    // first byte only.
    for (int i = iStart; i >= 0 && i < m_iLength; i += bReverse ? -1 : 1)
    {
        if (m_pcData[i] == c)
            return i;
    }
    return -1;
}

int GUtString::FindSubString(const GUtString& sub, BOOL bCaseSensitive, int iStart, BOOL bMultiByte) const
{
    if (IsShared() || sub.IsShared())
        return -1;
    // Both sides are upper-cased into copies of the same length, so the position found there holds
    // for this text too.
    if (!bCaseSensitive)
        return ToUpper().FindSubString(sub.ToUpper(), TRUE, iStart, bMultiByte);
    int iPos = iStart < 0 ? 0 : iStart;
    // Negative when sub is the longer one, so the loop does not run and memcmp never reads past
    // the text.
    int iLast = m_iLength - sub.m_iLength;
    while (iPos <= iLast)
    {
        if (std::memcmp(m_pcData + iPos, sub.m_pcData, sub.m_iLength) == 0)
            return iPos;
        // Stepping over a whole pair stops a match from starting on the second byte of a
        // character.
        iPos += (bMultiByte && IsLead(m_pcData[iPos])) ? 2 : 1;
    }
    return -1;
}

// ---- Cutting and editing ----

GUtString GUtString::SubString(int iStart, int iCount, BOOL bMultiByte) const
{
    // A range that is not wholly inside the text gives the empty string; it is not shortened to
    // fit.
    if (iStart < 0 || iStart >= m_iLength || iCount <= 0 || iStart + iCount > m_iLength)
        return BLANK;
    if (bMultiByte)
    {
        int i = 0;
        // Characters can only be told apart from the start of the text, since a second byte may
        // look like a plain one. If i passes iStart, the start lies inside a pair. With the bytes
        // 'a', lead, second, 'b', SubString(2, 2, TRUE) moves the start to 3, shortens the count
        // to 1 and gives "b".
        while (i < iStart)
            i += IsLead(m_pcData[i]) ? 2 : 1;
        if (i > iStart)
        {
            ++iStart;
            if (iStart >= m_iLength)
                return BLANK;
            // Moving the start past a second byte never reads beyond the text.
            if (iStart + iCount > m_iLength)
                iCount = m_iLength - iStart;
        }
        // Here i equals iStart in either case, so the walk goes on from a character boundary.
        int iEnd = iStart + iCount;
        while (i < iEnd)
            i += IsLead(m_pcData[i]) ? 2 : 1;
        if (i > iEnd)
        {
            // The range would end on a lead byte, which is left out: SubString(0, 2, TRUE) of the
            // same four bytes gives "a".
            --iCount;
            if (iCount <= 0)
                return BLANK;
        }
    }
    GUtString result;
    result._AllocMemory(iCount, FALSE);
    std::memcpy(result.m_pcData, m_pcData + iStart, iCount);
    result.m_pcData[iCount] = '\0';
    result.m_iLength = iCount;
    return result;
}

void GUtString::RemoveLeftString(int n, BOOL bMultiByte)
{
    if (n < 1)
        return;
    if (n >= m_iLength)
    {
        Empty();
        return;
    }
    if (bMultiByte)
    {
        int i = 0;
        while (i < n)
            i += IsLead(m_pcData[i]) ? 2 : 1;
        if (i > n)
        {
            // A cut inside a pair removes the second byte as well, so one byte more than asked
            // goes.
            ++n;
            if (n >= m_iLength)
            {
                Empty();
                return;
            }
        }
    }
    std::memmove(m_pcData, m_pcData + n, m_iLength - n);
    m_iLength -= n;
    m_pcData[m_iLength] = '\0';
}

void GUtString::RemoveRightString(int n, BOOL bMultiByte)
{
    if (n <= 0)
        return;
    if (n >= m_iLength)
    {
        Empty();
        return;
    }
    // In multi-byte mode a cut between the two bytes of a character also drops its lead byte, so
    // the text never ends in half a pair.
    int iNewLength = m_iLength - n;
    if (bMultiByte)
    {
        int i = 0;
        while (i < iNewLength)
            i += IsLead(m_pcData[i]) ? 2 : 1;
        if (i > iNewLength && iNewLength > 0)
            --iNewLength;
    }
    m_iLength = iNewLength;
    m_pcData[m_iLength] = '\0';
}

int GUtString::ReplaceSubString(const GUtString& find, const GUtString& replacement, BOOL bCaseSensitive)
{
    // An empty find text can match without moving iPos on, and the loop below would not end.
    if (find.IsEmpty())
        return 0;
    // Copies, so that find or replacement may be this string itself.
    GUtString sFind(find);
    GUtString sReplacement(replacement);
    GUtString result;
    int iPos = 0;
    int iCount = 0;
    for (;;)
    {
        // Searches this string, which stays unchanged until the end, so replacements are not
        // searched again: "a" to "aa" in "aa" makes two replacements and "aaaa". Ignoring case
        // upper-cases the whole text anew at each call.
        int c = FindSubString(sFind, bCaseSensitive, iPos, FALSE);
        if (c == -1)
            break;
        result.AppendBytes(m_pcData + iPos, c - iPos);
        result += sReplacement;
        ++iCount;
        // Continues after the match, so matches do not overlap: "aa" is found once in "aaa".
        iPos = c + sFind.m_iLength;
    }
    result.AppendBytes(m_pcData + iPos, m_iLength - iPos);
    *this = result;
    return iCount;
}

int GUtString::ReplaceChar(char cFrom, char cTo)
{
    int iCount = 0;
    for (int i = 0; i < m_iLength; ++i)
    {
        if (m_pcData[i] == cFrom)
        {
            m_pcData[i] = cTo;
            ++iCount;
        }
    }
    return iCount;
}

void GUtString::Insert(int iPos, const GUtString& text)
{
    if (text.m_iLength < 1)
        return;
    // Positions outside the text are clamped: below 0 inserts at the front, beyond the end
    // appends.
    if (iPos < 0)
        iPos = 0;
    if (iPos > m_iLength)
        iPos = m_iLength;
    // A copy, because text may be this string, whose buffer is about to be replaced or shifted.
    GUtString sText(text);
    int iNewLength = m_iLength + sText.m_iLength;
    if (iNewLength >= _Capacity())
        _AllocMemory(iNewLength, TRUE);
    // The tail moves up first, or the inserted bytes would overwrite it. The ranges can overlap,
    // hence memmove.
    std::memmove(m_pcData + iPos + sText.m_iLength, m_pcData + iPos, m_iLength - iPos);
    std::memcpy(m_pcData + iPos, sText.m_pcData, sText.m_iLength);
    m_iLength = iNewLength;
    m_pcData[m_iLength] = '\0';
}

// Removes the first exact occurrence only; without one the text stays as it is.
GUtString& GUtString::operator-=(const GUtString& sub)
{
    int iPos = FindSubString(sub, TRUE, 0, FALSE);
    if (iPos == -1)
        return *this;
    int n = sub.m_iLength;
    std::memmove(m_pcData + iPos, m_pcData + iPos + n, m_iLength - iPos - n);
    m_iLength -= n;
    m_pcData[m_iLength] = '\0';
    return *this;
}

void GUtString::Inverse()
{
    // Swaps the ends inwards, so the middle byte of an odd length stays: "abcde" needs two swaps.
    for (int i = 0; i < m_iLength / 2; ++i)
    {
        char c = m_pcData[i];
        m_pcData[i] = m_pcData[m_iLength - 1 - i];
        m_pcData[m_iLength - 1 - i] = c;
    }
}

// ---- Case ----

int GUtString::Upper()
{
    int iCount = 0;
    for (int i = 0; i < m_iLength; ++i)
    {
        char c = m_pcData[i];
        // Together with the loop's own step this skips the byte after a lead byte. In code pages
        // such as Big5 that byte can equal an ASCII letter, and changing it would give another
        // character.
        if (IsLead(c) || c == '\0')
            ++i;
        else if (c >= 'a' && c <= 'z')
        {
            m_pcData[i] = static_cast<char>(c - 'a' + 'A');
            ++iCount;
        }
    }
    return iCount;
}

int GUtString::Lower()
{
    int iCount = 0;
    for (int i = 0; i < m_iLength; ++i)
    {
        char c = m_pcData[i];
        if (IsLead(c) || c == '\0')
            ++i;
        else if (c >= 'A' && c <= 'Z')
        {
            m_pcData[i] = static_cast<char>(c - 'A' + 'a');
            ++iCount;
        }
    }
    return iCount;
}

GUtString GUtString::ToUpper() const
{
    GUtString result(*this);
    result.Upper();
    return result;
}

GUtString GUtString::ToLower() const
{
    GUtString result(*this);
    result.Lower();
    return result;
}

// ---- Numbers ----

namespace
{
// Digits past a magnitude above uCap are no longer taken in (the magnitude stays above it).
template <typename U> U ParseInteger(const char* p, int iLength, U uCap = ~U(0))
{
    // Empty text counts as 0, as does text without a leading number.
    if (iLength <= 0)
        return 0;
    int i = 0;
    while (i < iLength && p[i] == ' ')
        ++i;
    bool bNegative = false;
    bool bHex = false;
    if (i < iLength)
    {
        if (p[i] == '+')
            ++i;
        else if (p[i] == '-')
        {
            bNegative = true;
            ++i;
        }
        else if (p[i] == '0' && i + 1 < iLength && (p[i + 1] == 'x' || p[i + 1] == 'X'))
        {
            // The prefix is looked for only where no sign was found, so "-0x10" is read as
            // decimal, stops at the 'x' and gives 0.
            bHex = true;
            i += 2;
        }
    }
    // Unsigned arithmetic gives the wrap-around without overflow.
    U value = 0;
    if (bHex)
    {
        for (; i < iLength; ++i)
        {
            char c = p[i];
            U digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<U>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<U>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<U>(c - 'A' + 10);
            // With the default cap this always holds and the value wraps: as 32 bits, "4294967297"
            // gives 1. In the hex form a character that is no hex digit counts as digit 0 and does
            // not end the number.
            if (value <= uCap)
                value = value * 16 + digit;
        }
    }
    else
    {
        for (; i < iLength && p[i] >= '0' && p[i] <= '9'; ++i)
            if (value <= uCap)
                value = value * 10 + static_cast<U>(p[i] - '0');
    }
    // Negating the unsigned value gives the two's complement pattern, which the callers' casts
    // turn back into a negative number.
    return bNegative ? static_cast<U>(0 - value) : value;
}
} // namespace

int GUtString::ToInteger() const
{
    return static_cast<int>(ParseInteger<uint32_t>(m_pcData, m_iLength));
}

LONG GUtString::ToLong() const
{
    return static_cast<LONG>(ParseInteger<uint32_t>(m_pcData, m_iLength));
}

// Stores the nearest 32-bit value and returns whether the number was in range: "3000000000" stores
// 2147483647 and returns FALSE. lOut is set in both cases.
BOOL GUtToLongClamped(const GUtString& s, LONG& lOut)
{
    // Past 2^32 the magnitude stops growing: nothing wraps, and so large a number is out of range anyway.
    const int64_t v = static_cast<int64_t>(ParseInteger<uint64_t>(s.c_str(), s.Length(), uint64_t(1) << 32));
    lOut = static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    return v >= INT32_MIN && v <= INT32_MAX;
}

int64_t GUtString::ToLongLong() const
{
    return static_cast<int64_t>(ParseInteger<uint64_t>(m_pcData, m_iLength));
}

// Reads sign, digits and an optional fraction, independent of the C locale. There is no exponent
// form: "1e5" gives 1.
float GUtString::ToFloat() const
{
    if (m_iLength <= 0)
        return 0.0f;
    const char* p = m_pcData;
    int i = 0;
    while (i < m_iLength && p[i] == ' ')
        ++i;
    float fSign = 1.0f;
    if (i < m_iLength && (p[i] == '+' || p[i] == '-'))
    {
        if (p[i] == '-')
            fSign = -1.0f;
        ++i;
    }
    // Each step is rounded to single precision, as float arithmetic does here.
    float fInt = 0.0f;
    for (; i < m_iLength && GUtChar::IsDigit(p[i]); ++i)
        fInt = fInt * 10.0f + static_cast<float>(p[i] - '0');
    float fFrac = 0.0f;
    if (i < m_iLength && p[i] == '.')
    {
        int n = 0;
        for (++i; i < m_iLength && GUtChar::IsDigit(p[i]); ++i, ++n)
            fFrac = fFrac * 10.0f + static_cast<float>(p[i] - '0');
        // Scales the fraction down by one decimal place per digit: "2.25" collects 25 with n = 2,
        // and two divisions give 0.25.
        for (; n > 0; --n)
            fFrac = fFrac / 10.0f;
    }
    return (fInt + fFrac) * fSign;
}

// Stricter at the front than the parsers and looser behind: ".5" and "0x1F" are refused, while
// "5." and "1 2" pass, though ToInteger reads just the 1 of the latter.
BOOL GUtString::IsNumeral() const
{
    if (m_iLength <= 0)
        return FALSE;
    const char* p = m_pcData;
    int i = 0;
    while (i < m_iLength && p[i] == ' ')
        ++i;
    if (i < m_iLength && (p[i] == '+' || p[i] == '-'))
        ++i;
    if (i >= m_iLength || !GUtChar::IsDigit(p[i]))
        return FALSE;
    bool bDot = false;
    for (++i; i < m_iLength; ++i)
    {
        char c = p[i];
        if (GUtChar::IsDigit(c) || c == ' ')
            continue;
        if (c == '.' && !bDot)
        {
            bDot = true;
            continue;
        }
        return FALSE;
    }
    return TRUE;
}

// ---- Conversions and scrambling ----

GUtString GUtString::ToBig5() const
{
    GUtString result;
    for (int i = 0; i < m_iLength; ++i)
    {
        unsigned char c = static_cast<unsigned char>(m_pcData[i]);
        int iCode = -1;
        if (c >= 0x80)
        {
            // Text that is already double-byte is copied pair by pair, so its second byte is not
            // converted as a letter. A lead byte at the very end is copied alone.
            result += static_cast<char>(c);
            if (i + 1 < m_iLength)
                result += m_pcData[++i];
            continue;
        }
        // The offsets place each range in one run: '0' (0x30) gives A2AF, 'A' gives A2CF, 'a'
        // gives A2E9 and 'v' gives A2FE, the last code before the jump to A340.
        if (c >= '0' && c <= '9')
            iCode = 0xA200 + c + 0x7F;
        else if (c >= 'A' && c <= 'Z')
            iCode = 0xA28E + c;
        else if (c >= 'a' && c <= 'v')
            iCode = 0xA288 + c;
        else if (c >= 'w' && c <= 'z')
            iCode =
                0xA340 + (c - 'w'); // full-width w..z continue on the next lead byte, never A2 FF or A3 00
        else if (c == ' ')
            iCode = 0xA140; // Big5's own full-width blank, minus and plus
        else if (c == '-')
            iCode = 0xA1D0;
        else if (c == '+')
            iCode = 0xA1CF;
        // Characters without a mapping here, such as '.', stay single bytes.
        if (iCode < 0)
        {
            result += static_cast<char>(c);
            continue;
        }
        result += static_cast<char>(iCode >> 8);
        result += static_cast<char>(iCode & 0xFF);
    }
    return result;
}

int GUtString::AddSlashes()
{
    int iCount = 0;
    for (int i = 0; i < m_iLength; ++i)
    {
        char c = m_pcData[i];
        if (c == '\0' || c == '"' || c == '\'' || c == '\\')
            ++iCount;
    }
    // Nothing to escape, so the buffer is left as it is.
    if (iCount == 0)
        return m_iLength;
    int iNewLength = m_iLength + iCount;
    // The first pass counted the additions, so the buffer fits exactly: a text of 4 bytes with one
    // quote becomes 5 bytes in a capacity of 6.
    char* pNew = NewBuffer(iNewLength + 1);
    int j = 0;
    for (int i = 0; i < m_iLength; ++i)
    {
        char c = m_pcData[i];
        if (c == '\0' || c == '"' || c == '\'' || c == '\\')
            pNew[j++] = '\\';
        pNew[j++] = c;
    }
    pNew[j] = '\0';
    if (OwnsBuffer())
        delete[] m_pcData;
    m_pcData = pNew;
    m_iCapacity = iNewLength + 1;
    m_iLength = iNewLength;
    return iNewLength;
}

// Works in place and keeps the length. The result can contain NUL bytes, so it must be handled by
// Length() and not as a C string.
void GUtString::EncryptWith(const GUtString& key)
{
    if (IsShared())
        return;
    int k = key.Length();
    // With a key of 3 bytes the key positions run 1, 2, 0, 1 and so on. Decryption must start at
    // the same place.
    int j = k / 2;
    for (int i = 0; i < m_iLength; ++i)
    {
        m_pcData[i] = static_cast<char>(m_pcData[i] ^ key.GetAt(j));
        j = (j + 1 >= k) ? 0 : j + 1;
    }
}

void GUtString::DecryptWith(const GUtString& key)
{
    // XOR with the same key sequence undoes itself, so a change to EncryptWith changes both
    // directions and makes text scrambled earlier unreadable.
    EncryptWith(key);
}
