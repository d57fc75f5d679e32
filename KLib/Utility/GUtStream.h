#pragma once
// Typed streams. GUtMemoryStream is the bit stream every network message is written into: bits fill each
// byte from its least significant bit up, values go least significant bit first. In checked mode each item
// is framed as a 3-bit tag, a 6-bit bit count (numbers only), the value and a 3-bit end mark 5; in plain
// mode only the value bits are written.
#include "KLib/Utility/GUtTypes.h"

#include "KLib/Utility/GUtString.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Last network error code of the network stack (0 none, 1 checksum or stream read overflow, 2 decipher,
// 3 bad packet type, 5 and 6 socket errors). Main thread only.
extern int g_iNetErrorCode;

// Bits needed to hold v: 0 for 0, 32 when the top bit is set, else floor(log2 v) + 1.
int GUtBitCount(unsigned int v);

class GUtStream
{
public:
    enum
    {
        kMemoryStream = 1,
        kStringStream = 2,
    };
    enum
    {
        kErrorNone = 0,
        kErrorOverflow = 1,
        kErrorStringLength = 4,
    };

    explicit GUtStream(int iStreamType);
    virtual ~GUtStream();

    virtual void Reset() = 0;
    virtual BOOL WriteString(const GUtString& text, int iIgnored = 0) = 0;
    virtual BOOL WriteInt(int iValue, int iBits) = 0;
    virtual BOOL WriteFloat(float fValue, int iBits) = 0;
    virtual BOOL WriteStringRaw(const GUtString& text, int iIgnored = 0);
    virtual BOOL ReadString(GUtString& text, int iIgnored = 0) = 0;
    virtual BOOL ReadInt(int& iValue, int iBits) = 0;
    virtual BOOL ReadFloat(float& fValue, int iBits) = 0;
    virtual BOOL ReadStringRaw(GUtString& text, int iIgnored = 0);
    virtual BOOL WriteData(const char* pBytes, int iCount);
    virtual BOOL ReadData(char* pBytes, int iCount);

    GUtStream& EnableTypeCheck()
    {
        m_bTypeCheck = TRUE;
        return *this;
    }
    GUtStream& DisableTypeCheck()
    {
        m_bTypeCheck = FALSE;
        return *this;
    }
    BOOL IsTypeCheck() const { return m_bTypeCheck; }
    int StreamType() const { return m_iStreamType; }

    // 0, or the last error; never cleared by the stream.
    int GetErrorCode() const { return m_iErrorCode; }
    BOOL GetWriteError() const { return m_bWriteError; }
    void ClearWriteError() { m_bWriteError = FALSE; }
    void ClearErrorCode() { m_iErrorCode = kErrorNone; }

protected:
    int m_iStreamType;
    BOOL m_bTypeCheck;
    int m_iErrorCode;
    BOOL m_bWriteError;
};

// Items go through one unaligned 64-bit load (and store) of the buffer when the eight bytes from the
// position's byte lie inside the capacity; near the end of the buffer, or on any error, the bit-by-bit
// forms below do the work, so results, positions and error reports are the same on both paths.
class GUtMemoryStream final : public GUtStream
{
public:
    // Item tags in checked mode.
    static const int m_iTypeInt = 0;
    static const int m_iTypeFloat = 2;
    static const int m_iTypeStr = 3;
    static const int m_iTypeBytes = 4;
    static const int m_iEndMark = 5;
    // Longest string on the wire, its NUL included; its length field is 11 bits wide.
    static const int kMaxStringLength = 1024;
    static const int kStringLengthBits = 11;

    GUtMemoryStream(int iSize, BOOL bOwn);
    GUtMemoryStream(char* pBuffer, int iSize);
    ~GUtMemoryStream() override;
    GUtMemoryStream(const GUtMemoryStream&) = delete;
    GUtMemoryStream& operator=(const GUtMemoryStream&) = delete;

    // Size -1 means 64 KiB: every read trusts the capacity, so the buffer must really hold that much.
    void Attach(char* pBuffer, int iSize, char* pHead = nullptr);
    char* Detach();
    void Reset() override
    {
        m_nPos = 0;
        m_nEnd = 0;
    }

    // Frees the buffer when the stream owns it, and leaves the stream empty.
    void ReleaseBuffer();
    // The whole capacity counts as written data (a received payload).
    void MarkFull() { m_nEnd = m_nCapacity; }
    // With it set, a write that does not fit is refused (FALSE, write error set, nothing written) instead
    // of ending the program: for messages whose size comes from their content.
    void SetRefuseOverflow(BOOL bRefuse) { m_bRefuseOverflow = bRefuse; }

    void SetUTF8(BOOL bUTF8) { m_bUTF8 = bUTF8; }
    BOOL GetUTF8() const { return m_bUTF8; }

    // -1 when the position is past the capacity.
    int GetBitPosition() const;
    void SetBitPosition(int iPos, BOOL bSetEnd);
    int GetBitSize() const { return (int)m_nEnd; }
    // end / 8 + 1: one byte more than the data needs when end is a multiple of 8 (the payload length).
    int GetByteSize() const { return (int)(m_nEnd / 8 + 1); }
    int GetBitCapacity() const { return (int)m_nCapacity; }
    // Byte index of the aligned position, or -1 (position unchanged) when it would pass the capacity.
    int AlignToByte();
    BOOL IsAllZero() const;
    char* GetBuffer() const { return m_pcBuf; }

    // Converted to UTF-8 first when the UTF-8 flag is set.
    BOOL WriteString(const GUtString& text, int iIgnored = 0) override;
    BOOL WriteInt(int iValue, int iBits) override
    {
        const uint64_t uValue = (uint32_t)iValue;
        if ((unsigned)iBits <= 32 && (uValue >> iBits) == 0 && _WordsFit(iBits + kFrameBits))
        {
            if (m_bTypeCheck)
                _PutWord(_CheckedItem(m_iTypeInt, iBits, uValue), iBits + kFrameBits);
            else
                _PutWord(uValue, iBits);
            return TRUE;
        }
        return _WriteIntSlow(iValue, iBits);
    }
    BOOL WriteFloat(float fValue, int iBits) override
    {
        uint64_t uField = 0;
        if (iBits >= 10 && iBits <= 32 && _WordsFit(iBits + kFrameBits) && _FloatField(fValue, iBits, uField))
        {
            if (m_bTypeCheck)
                _PutWord(_CheckedItem(m_iTypeFloat, iBits, uField), iBits + kFrameBits);
            else
                _PutWord(uField, iBits);
            return TRUE;
        }
        return _WriteFloatSlow(fValue, iBits);
    }
    // The bytes unconverted, whatever the UTF-8 flag.
    BOOL WriteStringRaw(const GUtString& text, int iIgnored = 0) override;
    BOOL ReadString(GUtString& text, int iIgnored = 0) override;
    // The read forms are always inline: a message's reads then keep the position in a register from item
    // to item instead of storing and loading it around each call.
    __attribute__((always_inline)) BOOL ReadInt(int& iValue, int iBits) override
    {
        if ((unsigned)iBits <= 32 && _WordFits())
        {
            const uint64_t u = _PeekWord();
            if (!m_bTypeCheck)
            {
                iValue = (int)(u & _Mask(iBits));
                m_nPos += (uint32_t)iBits;
                return TRUE;
            }
            if (_IsCheckedItem(u, m_iTypeInt, iBits))
            {
                iValue = (int)((u >> 9) & _Mask(iBits));
                m_nPos += (uint32_t)(iBits + kFrameBits);
                return TRUE;
            }
        }
        return _ReadIntSlow(iValue, iBits);
    }
    __attribute__((always_inline)) BOOL ReadFloat(float& fValue, int iBits) override
    {
        if (iBits >= 10 && iBits <= 32 && _WordFits())
        {
            uint64_t u = _PeekWord();
            if (!m_bTypeCheck || _IsCheckedItem(u, m_iTypeFloat, iBits))
            {
                if (m_bTypeCheck)
                    u >>= 9;
                fValue = _FloatFromField((uint32_t)(u & _Mask(iBits)), iBits);
                m_nPos += (uint32_t)(m_bTypeCheck ? iBits + kFrameBits : iBits);
                return TRUE;
            }
        }
        return _ReadFloatSlow(fValue, iBits);
    }
    BOOL ReadStringRaw(GUtString& text, int iIgnored = 0) override;
    BOOL WriteData(const char* pBytes, int iCount) override;
    BOOL ReadData(char* pBytes, int iCount) override;
    virtual BOOL CopyTo(GUtStream* pStream);
    virtual BOOL CopyFrom(GUtMemoryStream* pSource);

    BOOL _WriteBits(int iValue, int iCount)
    {
        if ((unsigned)iCount <= 32 && _WordsFit(iCount))
        {
            _PutWord((uint32_t)iValue & _Mask(iCount), iCount);
            return TRUE;
        }
        return _WriteBitsSlow(iValue, iCount);
    }
    __attribute__((always_inline)) BOOL _ReadBits(int& iValue, int iCount)
    {
        if ((unsigned)iCount <= 32 && _WordFits())
        {
            iValue = (int)(_PeekWord() & _Mask(iCount));
            m_nPos += (uint32_t)iCount;
            return TRUE;
        }
        return _ReadBitsSlow(iValue, iCount);
    }
    BOOL WriteBit(BOOL b);
    BOOL ReadBit(BOOL& b);

    // The string item on bytes already in wire form (no conversion). A text of 1024 bytes or more is cut;
    // with bCutOnUTF8 the cut keeps whole UTF-8 sequences.
    BOOL _WriteStringBytes(const char* pText, int iLength, BOOL bCutOnUTF8)
    {
        const int iHead = m_bTypeCheck ? 3 + kStringLengthBits : kStringLengthBits;
        const uint32_t L = (uint32_t)iLength + 1;
        // Tag and length in one write when the text needs no cut and the whole item fits.
        if (iLength >= 0 && L <= (uint32_t)kMaxStringLength && (pText || iLength == 0) && _WordsFit(iHead) &&
            (uint64_t)m_nPos + (uint64_t)iHead + (uint64_t)L * 8 < m_nCapacity)
        {
            _PutWord(m_bTypeCheck ? (uint64_t)m_iTypeStr | (uint64_t)L << 3 : (uint64_t)L, iHead);
            const uint32_t b = _NextByte();
            if (iLength > 0)
                std::memcpy(m_pcBuf + b, pText, (size_t)iLength);
            m_pcBuf[b + (uint32_t)iLength] = '\0';
            m_nPos = (b + L) * 8;
            if (m_nPos > m_nEnd)
                m_nEnd = m_nPos;
            if (m_bTypeCheck)
                _WriteBits(m_iEndMark, 3);
            return TRUE;
        }
        return _WriteStringBytesSlow(pText, iLength, bCutOnUTF8);
    }
    // On success pText points into the buffer at iLength bytes followed by their NUL.
    __attribute__((always_inline)) BOOL _ReadStringBytes(const char*& pText, int& iLength)
    {
        if (_WordFits())
        {
            const uint64_t u = _PeekWord();
            const int iHead = m_bTypeCheck ? 3 : 0;
            if (!m_bTypeCheck || (u & 7) == (uint64_t)m_iTypeStr)
            {
                const uint32_t L = (uint32_t)(u >> iHead) & ((1u << kStringLengthBits) - 1u);
                const uint32_t b = (m_nPos + (uint32_t)(iHead + kStringLengthBits) + 7) >> 3;
                const char* p = m_pcBuf + b;
                // The text lies inside the buffer and its NUL is exactly its L-th byte.
                if (L >= 1 && ((uint64_t)b + L) * 8 <= m_nCapacity && _NulIsLast(m_pcBuf, b, L, m_nCapacity >> 3))
                {
                    const uint32_t nAfter = b + L;
                    if (!m_bTypeCheck || (nAfter < (m_nCapacity >> 3) && (m_pcBuf[nAfter] & 7) == m_iEndMark))
                    {
                        m_nPos = nAfter * 8 + (uint32_t)(m_bTypeCheck ? 3 : 0);
                        pText = p;
                        iLength = (int)L - 1;
                        return TRUE;
                    }
                }
            }
        }
        return _ReadStringBytesSlow(pText, iLength);
    }

protected:
    // The one-pass field archives (GUtFieldPass.h) keep the position to themselves between fields.
    friend class GUtFieldPassBase;
    friend class GUtFieldWriter;
    friend class GUtFieldReader;
    friend struct GUtFieldPackAccess;

    // Tag, count and end mark around a checked number's value.
    static const int kFrameBits = 12;

    void _FreeBuffer();
    // Byte index of the next byte boundary at or after the position (may lie past the capacity).
    uint32_t _NextByte() const { return (m_nPos + 7) >> 3; }
    void _SetReadOverflow(const char* pLine);

    BOOL _WriteBitsSlow(int iValue, int iCount);
    BOOL _ReadBitsSlow(int& iValue, int iCount);
    BOOL _WriteIntSlow(int iValue, int iBits);
    BOOL _ReadIntSlow(int& iValue, int iBits);
    BOOL _WriteFloatSlow(float fValue, int iBits);
    BOOL _ReadFloatSlow(float& fValue, int iBits);
    BOOL _WriteStringBytesSlow(const char* pText, int iLength, BOOL bCutOnUTF8);
    BOOL _ReadStringBytesSlow(const char*& pText, int& iLength);

    static uint64_t _Mask(int n) { return (uint64_t(1) << n) - 1u; }
    // Whether the first NUL of the L bytes (L >= 1) at byte b of a buffer of nBytes bytes (b + L <= nBytes)
    // is their last one. Reads stay inside the buffer: texts up to 64 bytes take one to four 16-byte
    // compares and no loop, the short texts messages mostly carry one, read ending at the text's end (or,
    // in a buffer's first 16 bytes, starting at its start).
    __attribute__((always_inline)) static bool _NulIsLast(const char* pBuf, uint32_t b, uint32_t L, uint32_t nBytes)
    {
        const char* p = pBuf + b;
#if defined(__SSE2__)
        if (L <= 16)
        {
            uint32_t z;
            if (b + L >= 16)
                z = _ZeroBytes16(p + L - 16) >> (16 - L);
            else if (b + 16 <= nBytes)
                z = _ZeroBytes16(p);
            else
                return p[L - 1] == '\0' && !_HasNul(p, L - 1);
            return (uint32_t)__builtin_ctz(z | 0x10000u) == L - 1;
        }
        uint64_t z;
        if (L <= 32)
            z = _ZeroBytes16(p) | (uint64_t)_ZeroBytes16(p + L - 16) << (L - 16);
        else if (L <= 64)
            z = (_ZeroBytes16(p) | (uint64_t)_ZeroBytes16(p + 16) << 16) |
                (_ZeroBytes16(p + L - 32) | (uint64_t)_ZeroBytes16(p + L - 16) << 16) << (L - 32);
        else
        {
            uint32_t uBefore = 0;
            for (uint32_t i = 0; i + 16 < L; i += 16)
                uBefore |= _ZeroBytes16(p + i);
            return uBefore == 0 && _ZeroBytes16(p + L - 16) == 0x8000u;
        }
        // Bit i is byte i's; bit L - 1 the lowest set.
        return (z & (0 - z)) == uint64_t(1) << (L - 1);
#else
        (void)nBytes;
        return p[L - 1] == '\0' && !_HasNul(p, L - 1);
#endif
    }
    // Whether _NulIsLast holds for the L bytes at byte b, and if so s takes the L - 1 before the NUL, as
    // Assign takes them. From 8 to 64 bytes the compare's own 16-byte loads (and one 8-byte load) go into
    // a string that already owns the room, with no second read of the text and no test of where it lies
    // (every piece is loaded before any is stored).
    __attribute__((always_inline)) static bool _TakeText(const char* pBuf, uint32_t b, uint32_t L, uint32_t nBytes,
                                                         GUtString& s)
    {
        const char* p = pBuf + b;
#if defined(__SSE2__)
        if (L > 16 && L <= 64)
        {
            const __m128i v0 = _Load16(p);
            const __m128i v1 = _Load16(p + L - 16);
            // Bit i is byte i's; all lie below L.
            if (L <= 32)
            {
                if ((_ZeroBits16(v0) | (uint64_t)_ZeroBits16(v1) << (L - 16)) != uint64_t(1) << (L - 1))
                    return false;
                if (char* const d = s._OwnedRoom((int)L - 1))
                {
                    _Store16(d, v0);
                    _Store16(d + L - 16, v1);
                    s._SetLength((int)L - 1);
                    return true;
                }
            }
            else
            {
                const __m128i v2 = _Load16(p + 16);
                const __m128i v3 = _Load16(p + L - 32);
                if (((_ZeroBits16(v0) | (uint64_t)_ZeroBits16(v2) << 16) |
                     (_ZeroBits16(v3) | (uint64_t)_ZeroBits16(v1) << 16) << (L - 32)) != uint64_t(1) << (L - 1))
                    return false;
                if (char* const d = s._OwnedRoom((int)L - 1))
                {
                    _Store16(d, v0);
                    _Store16(d + 16, v2);
                    _Store16(d + L - 32, v3);
                    _Store16(d + L - 16, v1);
                    s._SetLength((int)L - 1);
                    return true;
                }
            }
            s.Assign(p, (int)L - 1);
            return true;
        }
        if (L <= 16 && b + L >= 16)
        {
            const __m128i v = _Load16(p + L - 16);
            if (_ZeroBits16(v) >> (16 - L) != 1u << (L - 1))
                return false;
            char* const d = s._OwnedRoom((int)L - 1);
            if (d && L >= 8)
            {
                const uint64_t a = _LoadWord(p);
                _StoreWord(d, a);
                // The upper half of v is the last 8 of the L bytes, stored as bytes: the intrinsic's own
                // store of that half goes through a double, which a byte buffer may not be aligned for.
                _StoreWord(d + L - 8, (uint64_t)_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
                s._SetLength((int)L - 1);
                return true;
            }
            s.Assign(p, (int)L - 1);
            return true;
        }
#endif
        if (!_NulIsLast(pBuf, b, L, nBytes))
            return false;
        s.Assign(p, (int)L - 1);
        return true;
    }
#if defined(__SSE2__)
    static __m128i _Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void _Store16(char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static uint32_t _ZeroBits16(__m128i v)
    {
        return (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()));
    }
    // Bit i set when byte i of the 16 at p is 0.
    static uint32_t _ZeroBytes16(const char* p) { return _ZeroBits16(_Load16(p)); }
#endif
    // Whether one of the n bytes at p is 0, in whole pieces (the last one overlapping the one before).
    static bool _HasNul(const char* p, uint32_t n)
    {
        if (n >= 8)
        {
            uint64_t u = 0;
            for (uint32_t i = 0; i + 8 < n; i += 8)
                u |= _ZeroByteIn(_LoadWord(p + i));
            return (u | _ZeroByteIn(_LoadWord(p + n - 8))) != 0;
        }
        return std::memchr(p, '\0', n) != nullptr;
    }
    // Not 0 exactly when one of the eight bytes of u is 0.
    static uint64_t _ZeroByteIn(uint64_t u)
    {
        return (u - 0x0101010101010101u) & ~u & 0x8080808080808080u;
    }
    static uint64_t _LoadWord(const char* p)
    {
        uint64_t u;
        std::memcpy(&u, p, sizeof u);
        return std::endian::native == std::endian::little ? u : __builtin_bswap64(u);
    }
    static void _StoreWord(char* p, uint64_t u)
    {
        if (std::endian::native != std::endian::little)
            u = __builtin_bswap64(u);
        std::memcpy(p, &u, sizeof u);
    }
    // A read: any field of up to 57 bits at the position lies inside the eight bytes from its byte.
    // (The position's byte + 8 <= the capacity's bytes, the capacity being whole bytes.)
    bool _WordFits() const { return (uint64_t)m_nPos + 56u < m_nCapacity; }
    // A write of n bits: the 8-byte words it touches, counted from the buffer's start, lie inside it.
    // (The word holding the bit after the field ends at or before the capacity.)
    bool _WordsFit(int n) const { return (uint64_t)m_nPos + (uint64_t)n < (m_nCapacity & ~63u); }
    // Puts u (below 2^n, n <= 57) at the position, keeping every bit around it. Writes go through whole
    // words at multiples of 8 bytes from the buffer's start, so each word is read back from the store of the
    // item before it instead of waiting for that store to reach the cache.
    void _PutWord(uint64_t u, int n)
    {
        // The members are read before the buffer is written and stored after it: a store through char may
        // change anything, so this keeps the compiler from loading them again in between.
        const uint32_t nPos = m_nPos;
        const uint32_t nEnd = m_nEnd;
        char* p = m_pcBuf + ((nPos >> 6) << 3);
        const int iShift = (int)(nPos & 63);
        const uint64_t uMask = _Mask(n);
        _StoreWord(p, (_LoadWord(p) & ~(uMask << iShift)) | (u << iShift));
        if (iShift + n > 64)
        {
            const int iDone = 64 - iShift;
            _StoreWord(p + 8, (_LoadWord(p + 8) & ~(uMask >> iDone)) | (u >> iDone));
        }
        m_nPos = nPos + (uint32_t)n;
        m_nEnd = std::max(nEnd, nPos + (uint32_t)n);
    }
    // The buffer's bits from the position on, at least 57 of them.
    uint64_t _PeekWord() const { return _LoadWord(m_pcBuf + (m_nPos >> 3)) >> (m_nPos & 7); }
    static uint64_t _CheckedItem(int iTag, int iBits, uint64_t uValue)
    {
        return (uint64_t)iTag | (uint64_t)iBits << 3 | uValue << 9 | (uint64_t)m_iEndMark << (9 + iBits);
    }
    static bool _IsCheckedItem(uint64_t u, int iTag, int iBits)
    {
        const uint64_t uMask = 0x1FF | uint64_t(7) << (9 + iBits);
        return (u & uMask) == ((uint64_t)iTag | (uint64_t)iBits << 3 | (uint64_t)m_iEndMark << (9 + iBits));
    }
    // The value bits of a float item (10..32 bits): FALSE for what only the bit-by-bit form handles
    // (subnormals, infinities, NaN, magnitudes of 2^127 and more), where the write is flagged or clamped.
    static bool _FloatField(float fValue, int iBits, uint64_t& uField)
    {
        const uint32_t u = std::bit_cast<uint32_t>(fValue);
        if (iBits == 32)
        {
            uField = u;
            return true;
        }
        const uint32_t uExponent = (u >> 23) & 0xFF;
        if ((u & 0x7FFFFFFFu) == 0)
        {
            uField = 128u << 1;
            return true;
        }
        if (uExponent == 0 || uExponent >= 254)
            return false;
        // Sign, the exponent of frexp + 128, then the top iBits - 9 bits of the significand.
        const uint32_t uMantissa = (0x800000u | (u & 0x7FFFFFu)) >> (33 - iBits);
        uField = (u >> 31) | (uint64_t)(uExponent + 2) << 1 | (uint64_t)uMantissa << 9;
        return true;
    }
    static float _FloatFromField(uint32_t uField, int iBits)
    {
        if (iBits == 32)
            return std::bit_cast<float>(uField);
        const int iMantissaBits = iBits - 9;
        // mantissa * 2^(exponent - 128 - mantissa bits) is exact in a double: no rounding before the float.
        const int iScale = (int)((uField >> 1) & 0xFF) - 128 - iMantissaBits;
        const double dScale = std::bit_cast<double>((uint64_t)(iScale + 1023) << 52);
        const float fMagnitude = (float)((double)(uField >> 9) * dScale);
        return (uField & 1) ? -fMagnitude : fMagnitude;
    }

    uint32_t m_nPos;
    uint32_t m_nEnd;
    uint32_t m_nCapacity;
    BOOL m_bOwnBuffer;
    BOOL m_bUTF8;
    BOOL m_bRefuseOverflow;
    char* m_pcBuf;
    char* m_pcBufHead;
};

// A stream of texts: every item is kept as its text form. Nothing in the program creates one.
class GUtStringStream : public GUtStream
{
public:
    GUtStringStream();
    ~GUtStringStream() override;

    // Back to the first item.
    void Reset() override;
    // The text inside a pair of double quotes.
    BOOL WriteString(const GUtString& text, int iIgnored = 0) override;
    // The number's text; the bit count is not used.
    BOOL WriteInt(int iValue, int iBits) override;
    BOOL WriteFloat(float fValue, int iBits) override;
    // The next item as stored (quotes included); FALSE when all items are read.
    BOOL ReadString(GUtString& text, int iIgnored = 0) override;
    BOOL ReadInt(int& iValue, int iBits) override;
    BOOL ReadFloat(float& fValue, int iBits) override;
    virtual BOOL IsEnd() const;
    // The items joined by ",", every one but the last with its backslashes doubled.
    virtual void ToString(GUtString& out) const;

    int GetItemCount() const { return (int)m_Items.size(); }

private:
    std::deque<GUtString> m_Items;
    int m_iReadIndex;
};

// Single-bit values with a running index; nothing in the program creates one.
class GUtBitArray
{
public:
    explicit GUtBitArray(int n);
    ~GUtBitArray();
    GUtBitArray(const GUtBitArray&) = delete;
    GUtBitArray& operator=(const GUtBitArray&) = delete;

    void WriteBit(int iValue);
    void ReadBit(int& iValue);
    void Clear();
    // TRUE when no value is 1.
    BOOL IsAllZero() const;
    int GetIndex() const { return m_iIndex; }
    int GetSize() const { return m_iSize; }

private:
    int m_iIndex;
    int m_iSize;
    int* m_piValues;
};

// Growable byte buffer with one position for reading and writing, offered to scripts.
class GUtBuffer
{
public:
    GUtBuffer();
    ~GUtBuffer();
    GUtBuffer(const GUtBuffer&) = delete;
    GUtBuffer& operator=(const GUtBuffer&) = delete;

    // Copies at most n bytes from the position and returns how many.
    virtual DWORD Read(char* pOut, DWORD n);
    // Grows by doubling; a write the buffer cannot grow for is dropped.
    virtual void Write(const char* pIn, DWORD n);

    BOOL Seek(DWORD uPos);
    int Size() const { return m_iSize; }
    int Position() const { return m_iPosition; }
    BOOL IsEnd() const { return m_iPosition >= m_iSize; }
    DWORD Capacity() const { return m_uCapacity; }
    const char* Data() const { return m_pcData; }

    GUtBuffer& operator<<(char v) { return _Put(&v, 1); }
    GUtBuffer& operator<<(unsigned char v) { return _Put(&v, 1); }
    GUtBuffer& operator<<(int v) { return _Put(&v, 4); }
    GUtBuffer& operator<<(unsigned int v) { return _Put(&v, 4); }
    // long is 4 bytes in the buffer's format, whatever its width here.
    GUtBuffer& operator<<(long v) { return *this << (int32_t)v; }
    GUtBuffer& operator<<(unsigned long v) { return *this << (uint32_t)v; }
    GUtBuffer& operator<<(float v) { return _Put(&v, 4); }
    GUtBuffer& operator<<(double v) { return _Put(&v, 8); }
    // A text's bytes without terminator.
    GUtBuffer& operator<<(const char* pText);
    GUtBuffer& operator<<(const GUtString& text);

    GUtBuffer& operator>>(char& v) { return _Get(&v, 1); }
    GUtBuffer& operator>>(unsigned char& v) { return _Get(&v, 1); }
    GUtBuffer& operator>>(int& v) { return _Get(&v, 4); }
    GUtBuffer& operator>>(unsigned int& v) { return _Get(&v, 4); }
    GUtBuffer& operator>>(long& v);
    GUtBuffer& operator>>(unsigned long& v);
    GUtBuffer& operator>>(float& v) { return _Get(&v, 4); }
    GUtBuffer& operator>>(double& v) { return _Get(&v, 8); }

private:
    GUtBuffer& _Put(const void* p, DWORD n)
    {
        Write(static_cast<const char*>(p), n);
        return *this;
    }
    GUtBuffer& _Get(void* p, DWORD n)
    {
        Read(static_cast<char*>(p), n);
        return *this;
    }

    char* m_pcData;
    DWORD m_uCapacity;
    int m_iSize;
    int m_iPosition;
};
