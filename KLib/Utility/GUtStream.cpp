/*
 * Packs typed values into a bit buffer and reads them back, beside three simpler stores: a list of
 * text items, an array with one int per bit and a growing byte buffer. With type checking on, an
 * item in the bit stream is a 3-bit tag, its data and a 3-bit end mark, and numbers also carry
 * their width in 6 bits, so writer and reader must agree on order, widths and that setting. One
 * cursor, m_nPos, serves reading and writing and counts bits, while m_nCapacity is the bound
 * tested before the buffer is touched. Failed reads return FALSE, and overflows also set
 * m_iErrorCode.
 */
#include "KLib/Utility/GUtStream.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtCodePage.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

// Set to 1 when a read overflows, so the failure can be seen without the stream at hand.
int g_iNetErrorCode = 0;

namespace
{
void ReadError(const char* pText)
{
    debug_out.DisplayMsg(0, 1, "Read Error!", "%s", pText);
}
} // namespace

// Gives the position of the highest set bit, not the number of set bits: 5 (binary 101) gives 3, 8
// gives 4 and 0 gives 0. The result is the smallest width that holds v.
int GUtBitCount(unsigned int v)
{
    int n = 0;
    while (v)
    {
        ++n;
        v >>= 1;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------------------

GUtStream::GUtStream(int iStreamType)
    : m_iStreamType(iStreamType), m_bTypeCheck(TRUE), m_iErrorCode(kErrorNone), m_bWriteError(FALSE)
{
}

GUtStream::~GUtStream() = default;

// The base class has no code page handling, so raw text is the same as ordinary text here.
// GUtMemoryStream overrides the pair to bypass its UTF-8 conversion.
BOOL GUtStream::WriteStringRaw(const GUtString& text, int iIgnored)
{
    return WriteString(text, iIgnored);
}

BOOL GUtStream::ReadStringRaw(GUtString& text, int iIgnored)
{
    return ReadString(text, iIgnored);
}

// A stream type that does not override the byte block calls ends up here, which counts as a broken
// invariant.
BOOL GUtStream::WriteData(const char*, int)
{
    GUT_ASSERT(0);
    return FALSE;
}

BOOL GUtStream::ReadData(char*, int)
{
    GUT_ASSERT(0);
    return FALSE;
}

// ---------------------------------------------------------------------------------------------------------

GUtMemoryStream::GUtMemoryStream(int iSize, BOOL bOwn)
    : GUtStream(kMemoryStream), m_nPos(0), m_nEnd(0), m_nCapacity(0), m_bOwnBuffer(bOwn), m_bUTF8(FALSE),
      m_bRefuseOverflow(FALSE), m_pcBuf(nullptr), m_pcBufHead(nullptr)
{
    if (iSize < 0)
    {
        GUtLogPrintf("GUtMemoryStream: creating a bitstream with size < 0\n");
        return;
    }
    // The capacity in bits must fit 32 bits.
    GUT_ASSERT(iSize <= 0x1FFFFFFF);
    // The largest size let through, 536870911 bytes, gives 4294967288 bits, just below 2^32. The
    // cast comes before the multiplication because the product would overflow a signed int.
    m_nCapacity = (uint32_t)iSize * 8;
    if (iSize > 0)
        m_pcBuf = new char[iSize]();
}

GUtMemoryStream::GUtMemoryStream(char* pBuffer, int iSize)
    : GUtStream(kMemoryStream), m_nPos(0), m_nEnd(0), m_nCapacity(0), m_bOwnBuffer(FALSE), m_bUTF8(FALSE),
      m_bRefuseOverflow(FALSE), m_pcBuf(nullptr), m_pcBufHead(nullptr)
{
    if (!pBuffer)
        GUtAssertFailed("\"GUtMemoryStream: Attaching a bitstream with buffer NULL\\n\" == 0", __FILE__, __LINE__);
    Attach(pBuffer, iSize, nullptr);
}

GUtMemoryStream::~GUtMemoryStream()
{
    if (m_bOwnBuffer)
        _FreeBuffer();
}

// When m_pcBufHead is set, the allocation starts there and m_pcBuf points further into the same
// block, so the head is the pointer to delete. Without a head m_pcBuf is the allocation itself.
// Both end up null, so a second call does nothing.
void GUtMemoryStream::_FreeBuffer()
{
    if (m_pcBufHead)
    {
        GUT_ASSERT(m_pcBufHead < m_pcBuf);
        delete[] m_pcBufHead;
        m_pcBufHead = nullptr;
    }
    else if (m_pcBuf)
    {
        delete[] m_pcBuf;
    }
    m_pcBuf = nullptr;
}

// The current buffer is not freed, only reported, so release or detach it first. m_bOwnBuffer
// keeps the value set at construction, and that flag alone decides whether the new buffer is
// deleted with the stream.
void GUtMemoryStream::Attach(char* pBuffer, int iSize, char* pHead)
{
    if (m_pcBuf)
        GUtLogPrintf("GUtMemoryStream: warning, attach buffer with current buffer non-null\n");
    // A size of -1 means the caller gives no length: the capacity becomes 0x80000 bits, which is
    // 65536 bytes, and the buffer must really be that large.
    if (iSize == -1)
        m_nCapacity = 0x80000;
    else
    {
        GUT_ASSERT(iSize <= 0x1FFFFFFF);
        // Any other negative size gives an empty stream: nothing can be read from it.
        m_nCapacity = iSize < 0 ? 0 : (uint32_t)iSize * 8;
    }
    m_nPos = 0;
    // Data already in the buffer is not counted in m_nEnd. Reads are bounded by the capacity and
    // not by m_nEnd, so a received buffer can be read straight after attaching.
    m_nEnd = 0;
    m_pcBuf = pBuffer;
    m_pcBufHead = pHead;
}

// Hands the buffer to the caller without freeing it. The zero capacity left behind makes later bit
// reads fail as overflows instead of following the null pointer. Type checking is switched back on
// for the next use.
char* GUtMemoryStream::Detach()
{
    char* pBuffer = m_pcBuf;
    m_pcBuf = nullptr;
    m_pcBufHead = nullptr;
    m_nPos = 0;
    m_nEnd = 0;
    m_nCapacity = 0;
    EnableTypeCheck();
    return pBuffer;
}

// Unlike Detach, this frees an owned buffer. One that is not owned is merely forgotten and stays
// with whoever supplied it.
void GUtMemoryStream::ReleaseBuffer()
{
    if (m_bOwnBuffer)
        _FreeBuffer();
    m_pcBuf = nullptr;
    m_pcBufHead = nullptr;
    m_nPos = 0;
    m_nEnd = 0;
    m_nCapacity = 0;
}

int GUtMemoryStream::GetBitPosition() const
{
    return m_nPos > m_nCapacity ? -1 : (int)m_nPos;
}

// The position is not checked here. One beyond the capacity makes GetBitPosition return -1, and
// the next bit read or write reports the overflow.
void GUtMemoryStream::SetBitPosition(int iPos, BOOL bSetEnd)
{
    m_nPos = (uint32_t)iPos;
    if (bSetEnd)
        m_nEnd = (uint32_t)iPos;
}

// Returns the index of the byte the cursor moves to, or -1 with the cursor unchanged when that
// byte would start past the capacity.
int GUtMemoryStream::AlignToByte()
{
    uint32_t b = _NextByte();
    if ((uint64_t)b * 8 > m_nCapacity)
        return -1;
    m_nPos = b * 8;
    return (int)b;
}

BOOL GUtMemoryStream::IsAllZero() const
{
    // SetBitPosition can put m_nEnd past the capacity, so the smaller of the two keeps the loop
    // inside the buffer.
    uint32_t n = std::min(m_nEnd, m_nCapacity) / 8;
    for (uint32_t i = 0; i < n; ++i)
        if (m_pcBuf[i])
            return FALSE;
    return TRUE;
}

void GUtMemoryStream::_SetReadOverflow(const char* pLine)
{
    GUtLogPrintf("%s", pLine);
    m_iErrorCode = kErrorOverflow;
    g_iNetErrorCode = 1;
}

// ---------------------------------------------------------------------------------------------------------
// Raw bits, a byte at a time: the forms for the buffer's last bytes and for every error.

BOOL GUtMemoryStream::_WriteBitsSlow(int iValue, int iCount)
{
    GUT_ASSERT(iCount >= 0 && iCount <= 32);
    // The sum is made in 64 bits because a position near the top of the 32-bit range would wrap
    // and pass the test. With m_bRefuseOverflow set the write is flagged and refused; otherwise an
    // overflow is a broken invariant.
    if ((uint64_t)m_nPos + (uint64_t)iCount > m_nCapacity)
    {
        GUtLogPrintf("Error, GUtMemoryStream WriteInt overflow\n");
        m_iErrorCode = kErrorOverflow;
        if (m_bRefuseOverflow)
        {
            m_bWriteError = TRUE;
            return FALSE;
        }
        GUT_ASSERT(0);
    }
    uint32_t v = (uint32_t)iValue;
    uint32_t nPos = m_nPos;
    int iLeft = iCount;
    while (iLeft > 0)
    {
        unsigned char* p = reinterpret_cast<unsigned char*>(m_pcBuf) + (nPos >> 3);
        int iOffset = (int)(nPos & 7);
        int n = std::min(8 - iOffset, iLeft);
        // The mask covers just the bits being written, so neighbours in the same byte keep their
        // values. At offset 5 with n = 3 it is 0xE0.
        unsigned int uMask = ((1u << n) - 1u) << iOffset;
        *p = (unsigned char)((*p & ~uMask) | ((v << iOffset) & uMask));
        v >>= n;
        nPos += (uint32_t)n;
        iLeft -= n;
    }
    m_nPos = nPos;
    m_nEnd = std::max(m_nEnd, m_nPos);
    return TRUE;
}

BOOL GUtMemoryStream::_ReadBitsSlow(int& iValue, int iCount)
{
    // A count outside 0..32 can only come from a bad caller; it reads nothing.
    if (iCount < 0 || iCount > 32 || (uint64_t)m_nPos + (uint64_t)iCount > m_nCapacity)
    {
        _SetReadOverflow("Error, GUtMemoryStream ReadInt overflow\n");
        return FALSE;
    }
    // Mirrors the writer: each byte yields up to 8 bits, which are placed above those already
    // gathered. For the 6-bit value 45 at position 5 the pieces are 5 and 5, and 5 | (5 << 3)
    // gives 45 again.
    uint32_t v = 0;
    uint32_t nPos = m_nPos;
    int iDone = 0;
    while (iDone < iCount)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(m_pcBuf) + (nPos >> 3);
        int iOffset = (int)(nPos & 7);
        int n = std::min(8 - iOffset, iCount - iDone);
        uint32_t uBits = ((uint32_t)*p >> iOffset) & ((1u << n) - 1u);
        v |= uBits << iDone;
        nPos += (uint32_t)n;
        iDone += n;
    }
    // The cursor moves after the whole value is gathered, and iValue is left alone when the read
    // fails.
    m_nPos = nPos;
    iValue = (int)v;
    return TRUE;
}

BOOL GUtMemoryStream::WriteBit(BOOL b)
{
    if (m_nPos >= m_nCapacity)
    {
        GUtLogPrintf("Error, GUtMemoryStream WriteBit overflow\n");
        m_iErrorCode = kErrorOverflow;
        if (m_bRefuseOverflow)
        {
            m_bWriteError = TRUE;
            return FALSE;
        }
        GUT_ASSERT(0);
    }
    // Position 10 is byte 1, bit 2, so the mask is 4. A zero bit has to be cleared explicitly,
    // since the buffer may hold older data.
    unsigned char uBit = (unsigned char)(1u << (m_nPos & 7));
    unsigned char& c = reinterpret_cast<unsigned char*>(m_pcBuf)[m_nPos >> 3];
    c = b ? (unsigned char)(c | uBit) : (unsigned char)(c & ~uBit);
    ++m_nPos;
    m_nEnd = std::max(m_nEnd, m_nPos);
    return TRUE;
}

BOOL GUtMemoryStream::ReadBit(BOOL& b)
{
    if (m_nPos >= m_nCapacity)
    {
        _SetReadOverflow("Error, GUtMemoryStream ReadBit overflow\n");
        return FALSE;
    }
    b = (reinterpret_cast<const unsigned char*>(m_pcBuf)[m_nPos >> 3] >> (m_nPos & 7)) & 1u;
    ++m_nPos;
    m_nEnd = std::max(m_nEnd, m_nPos);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Integers and floats

BOOL GUtMemoryStream::_WriteIntSlow(int iValue, int iBits)
{
    int nTotalBitCnt = iBits;
    GUT_ASSERT(nTotalBitCnt >= 0);
    // The comparison is unsigned, so a negative value is too wide for anything below 32 bits. The
    // item is still written with its low bits, keeping the layout intact: 300 in 8 bits goes out
    // as 44, with m_bWriteError set. Testing the width first avoids a shift by 32, which is
    // undefined.
    if (nTotalBitCnt < 32 && (uint32_t)iValue > (1u << nTotalBitCnt) - 1u)
    {
        debug_out.DisplayMsg(1, 1, "Integer writing error", TRUE, "%d bits is insufficient for writing %d \n",
                             nTotalBitCnt, iValue);
        m_bWriteError = TRUE;
    }
    if (m_bTypeCheck)
        _WriteBits(m_iTypeInt, 3);
    GUT_ASSERT(nTotalBitCnt <= 32);
    if (m_bTypeCheck)
        _WriteBits(nTotalBitCnt, 6);
    BOOL bResult = _WriteBits(iValue, nTotalBitCnt);
    if (m_bTypeCheck)
        _WriteBits(m_iEndMark, 3);
    return bResult;
}

// Each part is verified before the next is read, and iValue receives the number once the end mark
// has matched. A failure does not move the cursor back, so the stream is no longer at an item
// boundary and the rest of the message should be given up.
BOOL GUtMemoryStream::_ReadIntSlow(int& iValue, int iBits)
{
    int nTotalBitCnt = iBits;
    int iTag = 0;
    int iBitCnt = 0;
    int iEndMark = 0;
    // A failed read leaves 0, never an uninitialised value.
    iValue = 0;
    if (m_bTypeCheck)
    {
        if (!_ReadBits(iTag, 3))
            return FALSE;
        if (iTag != m_iTypeInt)
        {
            GUtLogPrintf("Unmatched data type! Received data format is not of integer.");
            ReadError("Unmatched data type! Received data format is not of integer.");
            return FALSE;
        }
    }
    // The width comes from the caller and is checked before it is compared with the one on the
    // wire. Six bits can hold up to 63, so a wire width alone would not prove that the value fits
    // an int.
    if (nTotalBitCnt > 32 || nTotalBitCnt < 0)
    {
        ReadError("The Total bitcnt is large then 32");
        return FALSE;
    }
    if (m_bTypeCheck)
    {
        if (!_ReadBits(iBitCnt, 6))
            return FALSE;
        if (iBitCnt != nTotalBitCnt)
        {
            ReadError("The iBitCnt is not equal to nTotalBitCnt");
            return FALSE;
        }
    }
    int iRead = 0;
    if (!_ReadBits(iRead, nTotalBitCnt))
        return FALSE;
    if (m_bTypeCheck)
    {
        if (!_ReadBits(iEndMark, 3))
            return FALSE;
        if (iEndMark != m_iEndMark)
        {
            ReadError("The iEndMark is not equal to m_iEndMark");
            return FALSE;
        }
    }
    iValue = iRead;
    return TRUE;
}

// A full 32 bits carries the float's own bit pattern unchanged. Shorter widths are split into 1
// sign bit, 8 exponent bits and the rest as mantissa, so 10 is the smallest width that leaves a
// mantissa bit. In 16 bits the mantissa has 7.
BOOL GUtMemoryStream::_WriteFloatSlow(float fValue, int iBits)
{
    int nTotalBitCnt = iBits;
    if (nTotalBitCnt < 10 || nTotalBitCnt > 32)
    {
        debug_out.DisplayMsg(0, 1, "Float writing error!", TRUE,
                             "Incorrect number of bits for storing Float! Value: %f Bits: %d.", (double)fValue,
                             nTotalBitCnt);
        // The reader clamps a bad width in the same way, so both sides still agree on the item's
        // size.
        nTotalBitCnt = nTotalBitCnt < 10 ? 10 : 32;
        m_bWriteError = TRUE;
    }

    if (nTotalBitCnt == 32)
    {
        if (m_bTypeCheck)
            _WriteBits(m_iTypeFloat, 3);
        GUT_ASSERT(nTotalBitCnt == 32);
        if (m_bTypeCheck)
            _WriteBits(nTotalBitCnt, 6);
        // Copying the bytes keeps the exact pattern, including NaN and infinity, without breaking
        // the aliasing rules.
        uint32_t uPattern;
        std::memcpy(&uPattern, &fValue, sizeof uPattern);
        BOOL bResult = _WriteBits((int)uPattern, 32);
        if (m_bTypeCheck)
            _WriteBits(m_iEndMark, 3);
        return bResult;
    }

    const int iMantissaBits = nTotalBitCnt - 9;
    int iSign = 0;
    float fAbs = fValue;
    if (fValue < 0.0f)
    {
        iSign = 1;
        fAbs = -fValue;
    }
    int iExponent = 0;
    // frexp yields a fraction from 0.5 up to but not including 1, and a power of two. With 7
    // mantissa bits 1.5 becomes 0.75 * 2^1, so the mantissa is 0.75 * 128 = 96 and the exponent is
    // sent as 1 + 128 = 129. Digits that do not fit are cut off, not rounded.
    float fMantissa = std::frexp(fAbs, &iExponent);
    // frexp gives back NaN and infinities as they are: no int holds them.
    int iMantissa = std::isfinite(fAbs) ? (int)(fMantissa * (float)(1 << iMantissaBits)) : 0;
    // The 8-bit exponent holds -128..127: NaN is sent as 0 and a value too large as the largest the form
    // holds (both flagged as write errors); a value too small to hold becomes 0.
    if (std::isnan(fValue))
    {
        iSign = 0;
        iExponent = 0;
        iMantissa = 0;
        m_bWriteError = TRUE;
    }
    else if (std::isinf(fAbs) || iExponent > 127)
    {
        iExponent = 127;
        iMantissa = (1 << iMantissaBits) - 1;
        m_bWriteError = TRUE;
    }
    else if (iExponent < -128)
    {
        iExponent = 0;
        iMantissa = 0;
    }

    if (m_bTypeCheck)
    {
        _WriteBits(m_iTypeFloat, 3);
        GUT_ASSERT(nTotalBitCnt <= 32);
        _WriteBits(nTotalBitCnt, 6);
    }
    // Adding 128 shifts the exponent from -128..127 to 0..255, which fits 8 unsigned bits.
    if (!_WriteBits(iSign, 1) || !_WriteBits(iExponent + 128, 8) || !_WriteBits(iMantissa, iMantissaBits))
        return FALSE;
    if (m_bTypeCheck)
        _WriteBits(m_iEndMark, 3);
    return TRUE;
}

BOOL GUtMemoryStream::_ReadFloatSlow(float& fValue, int iBits)
{
    int nTotalBitCnt = iBits;
    if (nTotalBitCnt < 10 || nTotalBitCnt > 32)
    {
        debug_out.DisplayMsg(1, 1, "Float reading error!",
                             "Incorrect number of bits for reading Float! Value: %f Bits: %d.", (double)fValue,
                             nTotalBitCnt);
        nTotalBitCnt = nTotalBitCnt < 10 ? 10 : 32;
    }
    int iTag = 0;
    int iBitCnt = 0;
    int iEndMark = 0;

    if (nTotalBitCnt == 32)
    {
        if (m_bTypeCheck)
        {
            if (!_ReadBits(iTag, 3))
                return FALSE;
            if (iTag != m_iTypeFloat)
            {
                debug_out.DisplayMsg(1, 1, "Float reading error!", "%s",
                                     "Unmatched data type! Received data format is not of float.");
                return FALSE;
            }
            if (!_ReadBits(iBitCnt, 6))
                return FALSE;
            if (iBitCnt != nTotalBitCnt)
            {
                debug_out.DisplayMsg(1, 1, "Float reading error!", "%s", "iBitCnt != nTotalBitCnt");
                return FALSE;
            }
        }
        int iPattern = 0;
        if (!_ReadBits(iPattern, 32))
            return FALSE;
        std::memcpy(&fValue, &iPattern, sizeof fValue);
        if (m_bTypeCheck)
        {
            if (!_ReadBits(iEndMark, 3))
                return FALSE;
            if (iEndMark != m_iEndMark)
            {
                debug_out.DisplayMsg(1, 1, "Float reading error!", "%s", "iEndMark != m_iEndMark");
                return FALSE;
            }
        }
        return TRUE;
    }

    if (m_bTypeCheck)
    {
        if (!_ReadBits(iTag, 3))
            return FALSE;
        if (iTag != m_iTypeFloat)
        {
            GUtLogPrintf("Unmatched data type! Received data format is not of Float.");
            return FALSE;
        }
        if (!_ReadBits(iBitCnt, 6) || iBitCnt != nTotalBitCnt)
            return FALSE;
    }
    const int iMantissaBits = nTotalBitCnt - 9;
    int iSign = 0;
    int iExponent = 0;
    int iMantissa = 0;
    if (!_ReadBits(iSign, 1) || !_ReadBits(iExponent, 8))
        return FALSE;
    // A short read fails the item instead of returning a half-read value as success.
    if (!_ReadBits(iMantissa, iMantissaBits))
    {
        debug_out.DisplayMsg(1, 1, "Floating reading error!", TRUE, "%s", "Error occurs when reading data bits");
        return FALSE;
    }
    // Undoes the bias and the mantissa scale together. For the 16-bit form of 1.5, mantissa 96 and
    // stored exponent 129 give 96 * 2^(129 - 128 - 7) = 96 / 64 = 1.5.
    float fRead = (float)std::ldexp((double)iMantissa, iExponent - 128 - iMantissaBits);
    if (iSign)
        fRead = -fRead;
    if (m_bTypeCheck)
    {
        if (!_ReadBits(iEndMark, 3) || iEndMark != m_iEndMark)
            return FALSE;
    }
    // In the short form the caller's variable changes only after the end mark has matched.
    fValue = fRead;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Strings and byte blocks

BOOL GUtMemoryStream::_WriteStringBytesSlow(const char* pText, int iLength, BOOL bCutOnUTF8)
{
    GUT_ASSERT(iLength >= 0 && (pText || iLength == 0));
    if (m_bTypeCheck)
        _WriteBits(m_iTypeStr, 3);
    int L = iLength + 1;
    if (L > kMaxStringLength)
    {
        GUtLogPrintf("Error, GUtMemoryStream, String too long\n");
        GUtLogPrintf("cut the String to %d\n", kMaxStringLength);
        iLength = kMaxStringLength - 1;
        // A cut inside a UTF-8 sequence would make the whole text invalid for the receiver: keep whole ones.
        if (bCutOnUTF8)
            while (iLength > 0 && (static_cast<unsigned char>(pText[iLength]) & 0xC0) == 0x80)
                --iLength;
        L = iLength + 1;
    }
    if ((uint64_t)m_nPos + (uint64_t)L * 8 + kStringLengthBits >= m_nCapacity)
    {
        GUtLogPrintf("Error, GUtMemoryStream WriteString overflow\n");
        m_iErrorCode = kErrorOverflow;
        if (m_bRefuseOverflow)
        {
            m_bWriteError = TRUE;
            return FALSE;
        }
        GUT_ASSERT(0);
    }
    _WriteBits(L, kStringLengthBits);
    uint32_t b = _NextByte();
    GUtCopyShortBytes(m_pcBuf + b, pText, (size_t)iLength);
    m_pcBuf[b + (uint32_t)iLength] = '\0';
    m_nPos = (b + (uint32_t)L) * 8;
    m_nEnd = std::max(m_nEnd, m_nPos);
    if (m_bTypeCheck)
        _WriteBits(m_iEndMark, 3);
    return TRUE;
}

// Hands back a pointer into the buffer instead of a copy, so the text is valid only while the
// buffer exists and is not overwritten. The length returned excludes the NUL.
BOOL GUtMemoryStream::_ReadStringBytesSlow(const char*& pText, int& iLength)
{
    int iTag = 0;
    if (m_bTypeCheck)
    {
        if (!_ReadBits(iTag, 3))
            return FALSE;
        if (iTag != m_iTypeStr)
        {
            GUtLogPrintf("Unmatched data type! Received data format is not of string.");
            return FALSE;
        }
    }
    int L = 0;
    if (!_ReadBits(L, kStringLengthBits))
        return FALSE;
    // The text must lie inside the buffer and its NUL must be exactly its L-th byte.
    uint32_t b = _NextByte();
    const char* pStart = m_pcBuf + b;
    // The order of the tests matters: the range test must pass before memchr scans L bytes. Since
    // memchr finds the first NUL, a text with an earlier NUL is refused as well as one without
    // any.
    if (L < 1 || ((uint64_t)b + (uint64_t)L) * 8 > m_nCapacity ||
        std::memchr(pStart, '\0', (size_t)L) != pStart + L - 1)
    {
        GUtLogPrintf("Error, string length mismatch\n");
        m_iErrorCode = kErrorStringLength;
        return FALSE;
    }
    m_nPos = (b + (uint32_t)L) * 8;
    int iEndMark = 0;
    if (m_bTypeCheck)
    {
        if (!_ReadBits(iEndMark, 3) || iEndMark != m_iEndMark)
            return FALSE;
    }
    pText = pStart;
    iLength = L - 1;
    return TRUE;
}

// Text is held in the ANSI code page and converted when m_bUTF8 is set. The stream does not record
// which form was used, so the reader needs the same setting.
BOOL GUtMemoryStream::WriteString(const GUtString& text, int)
{
    if (!m_bUTF8)
        return _WriteStringBytes(text.c_str(), text.Length(), FALSE);
    GUtString utf8;
    GUtConvertCodePage(utf8, text, GUT_CODEPAGE_UTF8, GUT_CODEPAGE_ANSI);
    return _WriteStringBytes(utf8.c_str(), utf8.Length(), TRUE);
}

BOOL GUtMemoryStream::ReadString(GUtString& text, int)
{
    const char* pText = nullptr;
    int iLength = 0;
    if (!_ReadStringBytes(pText, iLength))
        return FALSE;
    // The bytes end in their NUL inside the buffer.
    GUtString bytes(pText);
    if (m_bUTF8)
        GUtConvertCodePage(text, bytes, GUT_CODEPAGE_ANSI, GUT_CODEPAGE_UTF8);
    else
        text = bytes;
    return TRUE;
}

// WriteString is steered by the m_bUTF8 member, so the flag is switched off for this one call and
// restored whether or not the write succeeded.
BOOL GUtMemoryStream::WriteStringRaw(const GUtString& text, int iIgnored)
{
    BOOL bUTF8 = m_bUTF8;
    m_bUTF8 = FALSE;
    BOOL bResult = WriteString(text, iIgnored);
    m_bUTF8 = bUTF8;
    return bResult;
}

BOOL GUtMemoryStream::ReadStringRaw(GUtString& text, int iIgnored)
{
    BOOL bUTF8 = m_bUTF8;
    m_bUTF8 = FALSE;
    BOOL bResult = ReadString(text, iIgnored);
    m_bUTF8 = bUTF8;
    return bResult;
}

// The byte count is not written, so the reader must learn it elsewhere, for example from an
// earlier field. The bytes start on a byte boundary so that they can be copied as a block.
BOOL GUtMemoryStream::WriteData(const char* pBytes, int iCount)
{
    GUT_ASSERT(iCount >= 0 && (pBytes || iCount == 0));
    if (m_bTypeCheck)
        _WriteBits(m_iTypeBytes, 3);
    uint32_t b = _NextByte();
    if (((uint64_t)b + (uint64_t)iCount) * 8 > m_nCapacity)
    {
        GUtLogPrintf("Error, GUtMemoryStream WriteData overflow\n");
        m_iErrorCode = kErrorOverflow;
        if (m_bRefuseOverflow)
        {
            m_bWriteError = TRUE;
            return FALSE;
        }
        GUT_ASSERT(0);
    }
    if (iCount > 0)
        std::memcpy(m_pcBuf + b, pBytes, (size_t)iCount);
    m_nPos = (b + (uint32_t)iCount) * 8;
    m_nEnd = std::max(m_nEnd, m_nPos);
    if (m_bTypeCheck)
        _WriteBits(m_iEndMark, 3);
    return TRUE;
}

BOOL GUtMemoryStream::ReadData(char* pBytes, int iCount)
{
    int iTag = 0;
    if (m_bTypeCheck)
    {
        if (!_ReadBits(iTag, 3))
            return FALSE;
        if (iTag != m_iTypeBytes)
        {
            GUtLogPrintf("Unmatched data type! Received data format is not of bytes.");
            return FALSE;
        }
    }
    // Counts come from message fields: a negative one reads nothing.
    if (iCount < 0)
    {
        _SetReadOverflow("Error, GUtMemoryStream ReadData overflow\n");
        return FALSE;
    }
    uint32_t b = _NextByte();
    if (((uint64_t)b + (uint64_t)iCount) * 8 > m_nCapacity)
    {
        _SetReadOverflow("Error, GUtMemoryStream ReadData overflow\n");
        return FALSE;
    }
    // The pointer is checked after the count has been found to fit, so a bad count from a message
    // is reported as a read error first.
    GUT_ASSERT(pBytes || iCount == 0);
    if (iCount > 0)
        std::memcpy(pBytes, m_pcBuf + b, (size_t)iCount);
    m_nPos = (b + (uint32_t)iCount) * 8;
    int iEndMark = 0;
    if (m_bTypeCheck)
    {
        if (!_ReadBits(iEndMark, 3) || iEndMark != m_iEndMark)
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Copies

BOOL GUtMemoryStream::CopyTo(GUtStream* pStream)
{
    GUT_ASSERT(pStream->StreamType() == StreamType());
    GUtMemoryStream* pMStream = static_cast<GUtMemoryStream*>(pStream);
    GUT_ASSERT((pMStream->m_nPos % 8) == 0);
    uint32_t nBytes = (uint32_t)GetByteSize();
    uint32_t nTargetByte = pMStream->m_nPos / 8;
    if ((uint64_t)nTargetByte + nBytes > pMStream->m_nCapacity / 8)
    {
        GUtLogPrintf("GUtMemoryStream::CopyTo(), memory overflow\n");
        m_iErrorCode = kErrorOverflow;
        if (m_bRefuseOverflow)
        {
            m_bWriteError = TRUE;
            return FALSE;
        }
        GUT_ASSERT(0);
    }
    // The extra byte of GetByteSize may lie past this buffer: copy only what the buffer holds.
    uint32_t nCopy = std::min(nBytes, m_nCapacity / 8);
    if (nCopy > 0)
        std::memcpy(pMStream->m_pcBuf + nTargetByte, m_pcBuf, nCopy);
    // The cursor advances by bits, not by the bytes copied: 12 bits appended at bit 16 leave it at
    // 28, and the next write continues right after the data.
    pMStream->m_nPos += m_nEnd;
    pMStream->m_nEnd = pMStream->m_nPos;
    return TRUE;
}

// Copies to the start of this buffer, replacing what is there, whereas CopyTo appends at the
// target's cursor.
BOOL GUtMemoryStream::CopyFrom(GUtMemoryStream* pSource)
{
    GUT_ASSERT(pSource != nullptr);
    uint32_t nCopy = std::min((uint32_t)pSource->GetByteSize(), pSource->m_nCapacity / 8);
    // Like every other write, a copy that does not fit this buffer is a broken invariant.
    if (nCopy > m_nCapacity / 8)
    {
        GUtLogPrintf("GUtMemoryStream::CopyFrom(), memory overflow\n");
        m_iErrorCode = kErrorOverflow;
        if (m_bRefuseOverflow)
        {
            m_bWriteError = TRUE;
            return FALSE;
        }
        GUT_ASSERT(0);
    }
    if (nCopy > 0)
        std::memcpy(m_pcBuf, pSource->m_pcBuf, nCopy);
    m_nPos += pSource->m_nEnd;
    m_nEnd = pSource->m_nEnd;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------

GUtStringStream::GUtStringStream() : GUtStream(kStringStream), m_iReadIndex(0)
{
}

GUtStringStream::~GUtStringStream() = default;

// Rewinds to the first item; the items themselves are kept.
void GUtStringStream::Reset()
{
    m_iReadIndex = 0;
}

// Each item is stored as text, and the quotes mark this one as a string. The width argument has no
// meaning for text items.
BOOL GUtStringStream::WriteString(const GUtString& text, int)
{
    GUtString item("\"");
    item += text;
    item += '"';
    m_Items.push_back(item);
    return TRUE;
}

BOOL GUtStringStream::WriteInt(int iValue, int)
{
    GUtString item;
    GUtInteger(iValue).ToString(item);
    m_Items.push_back(item);
    return TRUE;
}

BOOL GUtStringStream::WriteFloat(float fValue, int)
{
    GUtString item;
    GUtFloat(fValue).ToString(item);
    m_Items.push_back(item);
    return TRUE;
}

// A read takes the next item whatever kind it was written as, so the calls must follow the order
// of the writes. At the end it returns FALSE and leaves the output unchanged.
BOOL GUtStringStream::ReadString(GUtString& text, int)
{
    if (IsEnd())
        return FALSE;
    text = m_Items[(size_t)m_iReadIndex++];
    return TRUE;
}

BOOL GUtStringStream::ReadInt(int& iValue, int)
{
    if (IsEnd())
        return FALSE;
    iValue = m_Items[(size_t)m_iReadIndex++].ToInteger();
    return TRUE;
}

BOOL GUtStringStream::ReadFloat(float& fValue, int)
{
    if (IsEnd())
        return FALSE;
    fValue = m_Items[(size_t)m_iReadIndex++].ToFloat();
    return TRUE;
}

BOOL GUtStringStream::IsEnd() const
{
    return m_iReadIndex >= (int)m_Items.size();
}

// Appends to out without clearing it. Commas go between items and not after the last, so the
// number 7 followed by the text ab gives 7,"ab".
void GUtStringStream::ToString(GUtString& out) const
{
    int iSize = (int)m_Items.size();
    GUT_ASSERT(iSize >= 0);
    for (int i = 0; i < iSize; ++i)
    {
        if (i + 1 < iSize)
        {
            GUtString item = m_Items[(size_t)i];
            item.ReplaceSubString("\\", "\\\\");
            out += item;
            out += ',';
        }
        else
            out += m_Items[(size_t)i];
    }
}

// ---------------------------------------------------------------------------------------------------------

GUtBitArray::GUtBitArray(int n) : m_iIndex(0), m_iSize(n), m_piValues(nullptr)
{
    GUT_ASSERT(n >= 0);
    m_piValues = new int[(size_t)n]();
}

GUtBitArray::~GUtBitArray()
{
    delete[] m_piValues;
}

void GUtBitArray::WriteBit(int iValue)
{
    if (m_iIndex >= m_iSize)
    {
        GUtLogPrintf("GUtBitArray::WriteBit(), index overflow\n");
        GUT_ASSERT(0);
    }
    m_piValues[m_iIndex++] = iValue;
}

void GUtBitArray::ReadBit(int& iValue)
{
    if (m_iIndex >= m_iSize)
    {
        GUtLogPrintf("GUtBitArray::ReadBit(), index overflow\n");
        GUT_ASSERT(0);
    }
    iValue = m_piValues[m_iIndex++];
}

// Zeroes the values but leaves m_iIndex where it is.
void GUtBitArray::Clear()
{
    for (int i = 0; i < m_iSize; ++i)
        m_piValues[i] = 0;
}

BOOL GUtBitArray::IsAllZero() const
{
    for (int i = 0; i < m_iSize; ++i)
        if (m_piValues[i] == 1)
            return FALSE;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------

GUtBuffer::GUtBuffer() : m_pcData(new char[1024]()), m_uCapacity(1024), m_iSize(0), m_iPosition(0)
{
}

GUtBuffer::~GUtBuffer()
{
    delete[] m_pcData;
}

// Returns how many bytes were copied, which is less than n near the end and 0 once everything has
// been read.
DWORD GUtBuffer::Read(char* pOut, DWORD n)
{
    DWORD uLeft = m_iSize > m_iPosition ? (DWORD)(m_iSize - m_iPosition) : 0;
    DWORD uCopy = std::min(n, uLeft);
    if (uCopy > 0)
        std::memcpy(pOut, m_pcData + m_iPosition, uCopy);
    m_iPosition += (int)uCopy;
    return uCopy;
}

// Overwrites from the current position and extends the size when it runs past the end. If the
// buffer cannot grow, nothing is written and the position stays put, which the caller can tell
// only from the position or size.
void GUtBuffer::Write(const char* pIn, DWORD n)
{
    uint64_t uNeeded = (uint64_t)(DWORD)m_iPosition + n;
    // Positions and sizes are ints: never grow past what they can index.
    if (uNeeded > 0x7FFFFFFF)
        return;
    if (uNeeded > m_uCapacity)
    {
        uint64_t uNew = m_uCapacity;
        // Doubling keeps repeated small writes cheap: needing 3000 bytes with 1024 available goes
        // through 2048 to 4096.
        while (uNew < uNeeded)
            uNew *= 2;
        if (uNew > 0xFFFFFFFFu)
            return;
        // The old block is released only after the new one exists, so a failed allocation leaves
        // the contents intact.
        char* pNew = new (std::nothrow) char[(size_t)uNew];
        if (!pNew)
            return;
        std::memcpy(pNew, m_pcData, (size_t)m_iSize);
        delete[] m_pcData;
        m_pcData = pNew;
        m_uCapacity = (DWORD)uNew;
    }
    if (n > 0)
        std::memcpy(m_pcData + m_iPosition, pIn, n);
    m_iPosition += (int)n;
    m_iSize = std::max(m_iSize, m_iPosition);
}

BOOL GUtBuffer::Seek(DWORD uPos)
{
    // The position must lie on an existing byte: with 10 bytes 9 is accepted and 10 is refused,
    // and an empty buffer refuses 0. Comparing in 64 bits keeps a large DWORD from turning
    // negative.
    if ((int64_t)uPos >= (int64_t)m_iSize)
        return FALSE;
    m_iPosition = (int)uPos;
    return TRUE;
}

// The closing NUL is not written, so nothing in the buffer marks where the text ends. A null
// pointer writes nothing.
GUtBuffer& GUtBuffer::operator<<(const char* pText)
{
    if (pText)
        Write(pText, (DWORD)std::strlen(pText));
    return *this;
}

GUtBuffer& GUtBuffer::operator<<(const GUtString& text)
{
    Write(text.c_str(), (DWORD)text.Length());
    return *this;
}

// A long is 4 or 8 bytes depending on the platform, but 4 are read here. Going through int32_t
// keeps the sign, so four 0xFF bytes give -1.
GUtBuffer& GUtBuffer::operator>>(long& v)
{
    int32_t i = 0;
    _Get(&i, 4);
    v = i;
    return *this;
}

// The unsigned form extends with zeros, so the same four 0xFF bytes give 4294967295.
GUtBuffer& GUtBuffer::operator>>(unsigned long& v)
{
    uint32_t u = 0;
    _Get(&u, 4);
    v = u;
    return *this;
}
