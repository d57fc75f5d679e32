#pragma once
// A message's fields written and read in one pass over a bit stream. A message lists its fields once, in a
// member template `template <class A> void Fields(A& a)` that both archives walk; `A::kReading` tells the
// few fields whose two directions differ. The archives keep the position (and the writer the word being
// filled) to themselves and bring the stream up to date when they end or when a field asks for the stream
// itself (`Stream()`); every bit, position, length and failure is the one the stream's own single-field
// calls give, as those calls do every field the pass does not take whole (near the buffer's end, a value
// out of range, a float of a special kind, a text to convert, a byte block, any stream but a memory one).
// The reader stops at the first field that fails, so a cut or lying payload leaves the later fields as
// they were and the whole message is reported unreadable; list counts are checked against the bits left
// before any loop.
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

// The pass's own calls are always inlined: its position and word then stay in registers from field to
// field, and only the stream's calls (for the fields the pass hands over) leave the message's code.
#define GUT_FIELD_INLINE __attribute__((always_inline))

// Set while a test compares the pass with the stream's own single-field calls: then the pass hands every
// field to the stream's call for it, as each field was written and read before the pass.
struct GUtFieldPassMode
{
    static inline bool s_bFieldByField = false;
};

// The memory stream behind pStream, or null.
inline GUtMemoryStream* GUtAsMemoryStream(GUtStream* pStream)
{
    return pStream->StreamType() == GUtStream::kMemoryStream ? static_cast<GUtMemoryStream*>(pStream) : nullptr;
}

// What both archives keep of the stream. The framing and the UTF-8 flag are taken once, when the archive
// begins, so that a message's fields test neither when they are known there (plain framing); should a
// lent stream's user change either, the stream's own calls do every later field.
class GUtFieldPassBase
{
  protected:
    // Plain framing switches the stream's kind tags off first.
    GUT_FIELD_INLINE GUtFieldPassBase(GUtStream* pStream, BOOL bPlain)
        : m_pStream(pStream), m_pMemory(GUtAsMemoryStream(pStream))
    {
        if (bPlain)
            pStream->DisableTypeCheck();
        m_bChecked = pStream->IsTypeCheck() != FALSE;
        m_bUTF8 = m_pMemory && m_pMemory->m_bUTF8;
        _Refresh();
    }
    // After the stream did a field (or a lent stream's user did): the buffer may be another.
    GUT_FIELD_INLINE void _Refresh()
    {
        m_pcBuf = m_pMemory ? m_pMemory->m_pcBuf : nullptr;
        m_nCapacity = m_pMemory ? m_pMemory->m_nCapacity : 0;
    }
    // Whether the pass may take fields over m: a buffer, and the framing and conversion it began with.
    static bool _Passable(const GUtMemoryStream* m, bool bChecked, bool bUTF8)
    {
        return m->m_pcBuf && !GUtFieldPassMode::s_bFieldByField && (m->m_bTypeCheck != FALSE) == bChecked &&
               (m->m_bUTF8 != FALSE) == bUTF8;
    }

    GUtStream* const m_pStream;
    GUtMemoryStream* const m_pMemory;
    char* m_pcBuf = nullptr;
    uint32_t m_nCapacity = 0;
    bool m_bChecked = true;
    bool m_bUTF8 = false;
    // The stream is up to date and the archive holds nothing of it: after Stream(), and while one of the
    // stream's calls does a field (so that a throw from it leaves the stream as the call left it).
    bool m_bLent = false;
};

class GUtFieldWriter : private GUtFieldPassBase
{
  public:
    static constexpr bool kReading = false;

    GUT_FIELD_INLINE GUtFieldWriter(GUtStream* pStream, BOOL bPlain) : GUtFieldPassBase(pStream, bPlain)
    {
        _Resume(_Load(pStream, m_bChecked, m_bUTF8));
    }
    GUT_FIELD_INLINE ~GUtFieldWriter() { _Sync(m_pMemory, _Held()); }
    GUtFieldWriter(const GUtFieldWriter&) = delete;
    GUtFieldWriter& operator=(const GUtFieldWriter&) = delete;

    GUT_FIELD_INLINE void Int(int iValue, int iBits)
    {
        const uint64_t uValue = (uint32_t)iValue;
        const int n = m_bChecked ? iBits + kFrameBits : iBits;
        if ((unsigned)iBits <= 32 && (uValue >> iBits) == 0 &&
            _TryPut(m_bChecked ? GUtMemoryStream::_CheckedItem(GUtMemoryStream::m_iTypeInt, iBits, uValue) : uValue,
                    n))
            return;
        _ByStream([&](const Held& h) { return _WriteIntSlow(m_pStream, h, iValue, iBits); });
    }
    GUT_FIELD_INLINE void Flag(BOOL b) { Int(b ? 1 : 0, 1); }
    GUT_FIELD_INLINE void Float(float f, int iBits = 32)
    {
        const int n = m_bChecked ? iBits + kFrameBits : iBits;
        uint64_t uField = 0;
        if (iBits >= 10 && iBits <= 32 && GUtMemoryStream::_FloatField(f, iBits, uField) &&
            _TryPut(m_bChecked ? GUtMemoryStream::_CheckedItem(GUtMemoryStream::m_iTypeFloat, iBits, uField) : uField,
                    n))
            return;
        _ByStream([&](const Held& h) { return _WriteFloatSlow(m_pStream, h, f, iBits); });
    }
    GUT_FIELD_INLINE void Str(const GUtString& s)
    {
        if (!m_bUTF8 && _Text(s.c_str(), s.Length()))
            return;
        _ByStream([&](const Held& h) { return _WriteStringSlow(m_pStream, h, s); });
    }
    // The writer's side of a list count: written as it stands; the list's own size is the caller's to
    // put there first.
    GUT_FIELD_INLINE bool Count(int iCount, int iBits, int /*iMinEntryBits*/, int /*iMax*/, const char* /*pName*/)
    {
        Int(iCount, iBits);
        return true;
    }
    GUT_FIELD_INLINE void Fail() {}
    bool Good() const { return true; }
    BOOL Ok() const { return TRUE; }
    // The stream, up to date, for a field the archive does not write; the pass takes it back at its next
    // field.
    GUT_FIELD_INLINE GUtStream* Stream()
    {
        _Sync(m_pMemory, _Held());
        m_bLent = true;
        m_nLimit = 0;
        m_nFree = 0;
        return m_pStream;
    }
    // An unsigned value travels as the same bits.
    GUT_FIELD_INLINE void UInt(unsigned int uValue, int iBits) { Int((int)uValue, iBits); }
    // A byte block from the next byte boundary, no length.
    GUT_FIELD_INLINE void Bytes(const char* pBytes, int iCount)
    {
        _ByStream([&](const Held& h) { return _WriteBytesSlow(m_pStream, h, pBytes, iCount); });
    }

    // An integer member of another type (a byte, a short): its int value.
    template <class T> GUT_FIELD_INLINE void IntAs(const T& value, int iBits) { Int((int)value, iBits); }

  private:
    // A list entry of numbers is put as one piece (GUtFieldPack.h).
    friend struct GUtFieldPackAccess;
    static const int kFrameBits = 12;
    static const uint32_t kNoWord = 0xFFFFFFFFu;

    // What the stream lacks while the pass holds it: uWord is the 8-byte word of the buffer that holds the
    // position, its bits below the position filled and the rest 0; while nPos < nLimit it lies inside the
    // buffer. uOld is what the buffer holds in word nOldWord above the position, read before a text's bytes
    // were copied there. Nothing is held for a lent stream. The archive's framing and conversion go along.
    struct Held
    {
        uint64_t uWord;
        uint64_t uOld;
        uint32_t nPos;
        uint32_t nLimit;
        uint32_t nOldWord;
        bool bLent;
        bool bChecked;
        bool bUTF8;
    };
    // Where the pass goes on after the stream did a field: passed in registers, so the pass's own state
    // never leaves them for a call.
    struct Resume
    {
        uint64_t uWord;
        uint32_t nPos;
        uint32_t nLimit;
    };

    static uint64_t _Mask(uint32_t n) { return (uint64_t(1) << n) - 1u; }
    GUT_FIELD_INLINE Held _Held() const
    {
        return {m_uWord, m_uOld, m_nPos, m_nLimit, m_nOldWord, m_bLent, m_bChecked, m_bUTF8};
    }
    // One of the stream's calls does a field: the stream is brought up to date first and taken back after,
    // so nothing the pass holds lives across the call.
    template <class F> GUT_FIELD_INLINE void _ByStream(F call)
    {
        const Held h = _Held();
        m_bLent = true;
        _Resume(call(h));
    }
    GUT_FIELD_INLINE void _Resume(const Resume& r)
    {
        m_uWord = r.uWord;
        m_nPos = r.nPos;
        m_nLimit = r.nLimit;
        m_nOldWord = kNoWord;
        m_bLent = false;
        _Refresh();
        _CountFree();
    }
    // The bits left in the word being filled while the pass takes fields there, else 0: a field that
    // ends inside that word needs no test of the limit (the word lies inside the buffer), only a field
    // that fills it does.
    GUT_FIELD_INLINE void _CountFree() { m_nFree = m_nPos < m_nLimit ? 64 - (m_nPos & 63) : 0; }

    // Puts u (below 2^n, n <= 44) at the position when the field ends below the limit; false (nothing
    // written) otherwise.
    GUT_FIELD_INLINE bool _TryPut(uint64_t u, int n)
    {
        if (__builtin_expect((uint32_t)n < m_nFree, 1))
        {
            m_uWord |= u << (m_nPos & 63);
            m_nPos += (uint32_t)n;
            m_nFree -= (uint32_t)n;
            return true;
        }
        if ((uint64_t)m_nPos + (unsigned)n >= m_nLimit)
            return false;
        const uint32_t iShift = m_nPos & 63;
        // The field fills the word (so iShift > 0, as n < 64): it goes to the buffer whole.
        GUtMemoryStream::_StoreWord(m_pcBuf + ((m_nPos >> 6) << 3), m_uWord | u << iShift);
        m_uWord = u >> (64 - iShift);
        m_nPos += (uint32_t)n;
        m_nFree = 64 - (m_nPos & 63);
        return true;
    }
    // Raw bits, as GUtMemoryStream::_WriteBits puts them.
    GUT_FIELD_INLINE void _Bits(uint32_t uValue, int n)
    {
        if (!_TryPut(uValue, n))
            _ByStream([&](const Held& h) { return _WriteBitsSlow(m_pStream, h, (int)uValue, n); });
    }
    // The text item on wire-form bytes, as GUtMemoryStream::_WriteStringBytes writes it, when it needs no
    // cut and the item ends below the limit; false (nothing written) otherwise.
    GUT_FIELD_INLINE bool _Text(const char* pText, int iLength)
    {
        const uint32_t iHead = m_bChecked ? 3 + GUtMemoryStream::kStringLengthBits : GUtMemoryStream::kStringLengthBits;
        const uint32_t n = (uint32_t)iLength;
        // A negative length tests as a long one.
        if (n >= (uint32_t)GUtMemoryStream::kMaxStringLength ||
            (uint64_t)m_nPos + iHead + (uint64_t)n * 8 + 15 >= m_nLimit)
            return false;
        const uint32_t L = n + 1;
        const uint64_t uHead = m_bChecked ? (uint64_t)GUtMemoryStream::m_iTypeStr | (uint64_t)L << 3 : (uint64_t)L;
        char* const pBuf = m_pcBuf;
        const uint32_t iShift = m_nPos & 63;
        uint32_t nWord = m_nPos >> 6;
        uint64_t uWord = m_uWord | uHead << iShift;
        if (iShift >= 64 - iHead)
        {
            GUtMemoryStream::_StoreWord(pBuf + (nWord << 3), uWord);
            uWord = uHead >> (64 - iShift);
            ++nWord;
        }
        // The word that holds the head's end goes to the buffer, its bits above the head as they were (the
        // padding before the text, and what a short text leaves of the word); a head that ends the word
        // leaves uWord 0, and the next word is stored as it was.
        const uint32_t nHeadEnd = m_nPos + iHead;
        char* const pWord = pBuf + (nWord << 3);
        const uint64_t uOld = nWord == m_nOldWord ? m_uOld : GUtMemoryStream::_LoadWord(pWord);
        GUtMemoryStream::_StoreWord(pWord, uWord | (uOld & (~uint64_t(0) << (nHeadEnd & 63))));
        const uint32_t b = (nHeadEnd + 7) >> 3;
        const uint32_t e = b + L;
        const uint32_t m = e & 7;
        // The word that holds the text's end, as it was above the end, read before the copy reaches it. Its
        // m bytes up to the end are the text's last m - 1 bytes and its NUL: taken from the text itself
        // where it can, so the next field does not wait for the copy to reach the buffer (the two shifts
        // make 0 of m 0 and 1; 63 - 8 m is the low bits of the new position's complement).
        const uint32_t nEnd = e * 8;
        const uint64_t uEndOld = GUtMemoryStream::_LoadWord(pBuf + (e & ~7u));
        uint64_t uTail = 0;
        if (n >= 8)
            uTail = (GUtMemoryStream::_LoadWord(pText + n - 8) >> 9) >> (~nEnd & 63);
        GUtCopyShortBytes(pBuf + b, pText, (size_t)n);
        pBuf[e - 1] = '\0';
        if (n < 8)
            uTail = GUtMemoryStream::_LoadWord(pBuf + (e & ~7u)) & _Mask(8 * m);
        m_uWord = uTail;
        m_uOld = uEndOld;
        m_nOldWord = e >> 3;
        m_nPos = nEnd;
        _CountFree();
        if (m_bChecked)
            _Bits(GUtMemoryStream::m_iEndMark, 3);
        return true;
    }

    static Resume _Load(GUtStream* pStream, bool bChecked, bool bUTF8)
    {
        const GUtMemoryStream* m = GUtAsMemoryStream(pStream);
        if (!m)
            return {0, 0, 0};
        Resume r{0, m->m_nPos, _Passable(m, bChecked, bUTF8) ? m->m_nCapacity & ~63u : 0};
        if (r.nPos < r.nLimit)
            r.uWord = GUtMemoryStream::_LoadWord(m->m_pcBuf + ((r.nPos >> 6) << 3)) & _Mask(r.nPos & 63);
        return r;
    }
    // The pending word into the buffer and the position and end into the stream (unless it is lent).
    static void _Sync(GUtMemoryStream* m, const Held& h)
    {
        if (h.bLent || !m)
            return;
        if (h.nPos < h.nLimit && (h.nPos & 63) != 0)
        {
            char* p = m->m_pcBuf + ((h.nPos >> 6) << 3);
            const uint64_t uOld = (h.nPos >> 6) == h.nOldWord ? h.uOld : GUtMemoryStream::_LoadWord(p);
            const uint64_t uMask = _Mask(h.nPos & 63);
            GUtMemoryStream::_StoreWord(p, (h.uWord & uMask) | (uOld & ~uMask));
        }
        m->m_nPos = h.nPos;
        if (h.nPos > m->m_nEnd)
            m->m_nEnd = h.nPos;
    }
    [[gnu::noinline, gnu::cold]] static Resume _WriteIntSlow(GUtStream* pStream, Held h, int iValue, int iBits)
    {
        _Sync(GUtAsMemoryStream(pStream), h);
        pStream->WriteInt(iValue, iBits);
        return _Load(pStream, h.bChecked, h.bUTF8);
    }
    [[gnu::noinline, gnu::cold]] static Resume _WriteBitsSlow(GUtStream* pStream, Held h, int iValue, int n)
    {
        GUtMemoryStream* m = GUtAsMemoryStream(pStream);
        _Sync(m, h);
        m->_WriteBits(iValue, n);
        return _Load(pStream, h.bChecked, h.bUTF8);
    }
    [[gnu::noinline, gnu::cold]] static Resume _WriteFloatSlow(GUtStream* pStream, Held h, float f, int iBits)
    {
        _Sync(GUtAsMemoryStream(pStream), h);
        pStream->WriteFloat(f, iBits);
        return _Load(pStream, h.bChecked, h.bUTF8);
    }
    [[gnu::noinline]] static Resume _WriteStringSlow(GUtStream* pStream, Held h, const GUtString& s)
    {
        _Sync(GUtAsMemoryStream(pStream), h);
        pStream->WriteString(s, 32);
        return _Load(pStream, h.bChecked, h.bUTF8);
    }
    [[gnu::noinline]] static Resume _WriteBytesSlow(GUtStream* pStream, Held h, const char* pBytes, int iCount)
    {
        _Sync(GUtAsMemoryStream(pStream), h);
        pStream->WriteData(pBytes, iCount);
        return _Load(pStream, h.bChecked, h.bUTF8);
    }

    uint64_t m_uWord = 0;
    uint64_t m_uOld = 0;
    uint32_t m_nPos = 0;
    uint32_t m_nLimit = 0;
    uint32_t m_nFree = 0;
    uint32_t m_nOldWord = kNoWord;
};

class GUtFieldReader : private GUtFieldPassBase
{
  public:
    static constexpr bool kReading = true;

    GUT_FIELD_INLINE GUtFieldReader(GUtStream* pStream, BOOL bPlain) : GUtFieldPassBase(pStream, bPlain)
    {
        _Resume(_Load(pStream, true, m_bChecked, m_bUTF8));
    }
    GUT_FIELD_INLINE ~GUtFieldReader() { _Sync(m_pMemory, m_nPos, m_bLent); }
    GUtFieldReader(const GUtFieldReader&) = delete;
    GUtFieldReader& operator=(const GUtFieldReader&) = delete;

    GUT_FIELD_INLINE void Int(int& iValue, int iBits)
    {
        if ((unsigned)iBits <= 32 && m_nPos < m_nLimit)
        {
            const uint64_t u = _Peek();
            if (!m_bChecked)
            {
                iValue = (int)(u & _Mask((uint32_t)iBits));
                m_nPos += (uint32_t)iBits;
                return;
            }
            if (GUtMemoryStream::_IsCheckedItem(u, GUtMemoryStream::m_iTypeInt, iBits))
            {
                iValue = (int)((u >> 9) & _Mask((uint32_t)iBits));
                m_nPos += (uint32_t)(iBits + kFrameBits);
                return;
            }
        }
        if (m_bOk)
            _ByStream([&](const Held& h) { return _ReadIntSlow(m_pStream, h, iValue, iBits); });
    }
    GUT_FIELD_INLINE void Flag(BOOL& b)
    {
        int v = 0;
        Int(v, 1);
        if (m_bOk)
            b = v > 0 ? TRUE : FALSE;
    }
    GUT_FIELD_INLINE void Float(float& f, int iBits = 32)
    {
        if (iBits >= 10 && iBits <= 32 && m_nPos < m_nLimit)
        {
            uint64_t u = _Peek();
            if (!m_bChecked || GUtMemoryStream::_IsCheckedItem(u, GUtMemoryStream::m_iTypeFloat, iBits))
            {
                if (m_bChecked)
                    u >>= 9;
                f = GUtMemoryStream::_FloatFromField((uint32_t)(u & _Mask((uint32_t)iBits)), iBits);
                m_nPos += (uint32_t)(m_bChecked ? iBits + kFrameBits : iBits);
                return;
            }
        }
        if (m_bOk)
            _ByStream([&](const Held& h) { return _ReadFloatSlow(m_pStream, h, f, iBits); });
    }
    GUT_FIELD_INLINE void Str(GUtString& s)
    {
        if (!m_bUTF8 && _Text(s))
            return;
        if (m_bOk)
            _ByStream([&](const Held& h) { return _ReadStringSlow(m_pStream, h, s); });
    }
    // A list count: refused (with a log line) when negative, above iMax, or more entries than the bits
    // left could hold at iMinEntryBits each.
    GUT_FIELD_INLINE bool Count(int& iCount, int iBits, int iMinEntryBits, int iMax, const char* pName)
    {
        Int(iCount, iBits);
        if (!m_bOk)
            return false;
        const int iLeft = BitsLeft();
        if (iCount < 0 || iCount > iMax || (iLeft >= 0 && (int64_t)iCount * iMinEntryBits > iLeft))
        {
            debug_out << "Error, " << pName << " list count " << iCount << " exceeds its data\n";
            Fail();
        }
        return m_bOk;
    }
    // -1 for a stream that is not a memory stream.
    GUT_FIELD_INLINE int BitsLeft() const
    {
        if (!m_pMemory)
            return -1;
        const uint32_t nPos = m_bLent ? m_pMemory->m_nPos : m_nPos;
        const uint32_t nCapacity = m_pMemory->m_nCapacity;
        return nPos > nCapacity ? 0 : (int)(nCapacity - nPos);
    }
    // A field that was read but cannot be taken makes the whole message unreadable.
    GUT_FIELD_INLINE void Fail()
    {
        m_bOk = false;
        m_nLimit = 0;
    }
    bool Good() const { return m_bOk; }
    BOOL Ok() const { return m_bOk ? TRUE : FALSE; }
    // The stream, up to date, for a field the archive does not read; the pass takes it back at its next
    // field.
    GUT_FIELD_INLINE GUtStream* Stream()
    {
        _Sync(m_pMemory, m_nPos, m_bLent);
        m_bLent = true;
        m_nLimit = 0;
        return m_pStream;
    }
    GUT_FIELD_INLINE void UInt(unsigned int& uValue, int iBits)
    {
        int i = 0;
        Int(i, iBits);
        if (m_bOk)
            uValue = (unsigned int)i;
    }
    GUT_FIELD_INLINE void Bytes(char* pBytes, int iCount)
    {
        if (m_bOk)
            _ByStream([&](const Held& h) { return _ReadBytesSlow(m_pStream, h, pBytes, iCount); });
    }

    // An integer member of another type (a byte, a short): read as an int, taken only when read.
    template <class T> GUT_FIELD_INLINE void IntAs(T& value, int iBits)
    {
        int i = 0;
        Int(i, iBits);
        if (m_bOk)
            value = (T)i;
    }

  private:
    // A list entry of numbers is taken as one piece (GUtFieldPack.h).
    friend struct GUtFieldPackAccess;
    static const int kFrameBits = 12;
    // Bits of the buffer past the limit: an 8-byte load at the position's byte stays inside it.
    static constexpr uint32_t kPeekBits = 56;

    // What the stream lacks while the pass holds it (its position, unless it is lent), and the archive's
    // framing and conversion.
    struct Held
    {
        uint32_t nPos;
        bool bLent;
        bool bChecked;
        bool bUTF8;
    };
    // Where the pass goes on after the stream did a field: while nPos < nLimit the eight bytes from the
    // position's byte lie inside the buffer; nLimit is 0 after a failure.
    struct Resume
    {
        uint32_t nPos;
        uint32_t nLimit;
        bool bOk;
    };

    static uint64_t _Mask(uint32_t n) { return (uint64_t(1) << n) - 1u; }
    GUT_FIELD_INLINE uint64_t _Peek() const { return GUtMemoryStream::_LoadWord(m_pcBuf + (m_nPos >> 3)) >> (m_nPos & 7); }
    // As the writer's: nothing the pass holds lives across the stream's call.
    template <class F> GUT_FIELD_INLINE void _ByStream(F call)
    {
        const Held h{m_nPos, m_bLent, m_bChecked, m_bUTF8};
        m_bLent = true;
        _Resume(call(h));
    }
    GUT_FIELD_INLINE void _Resume(const Resume& r)
    {
        m_nPos = r.nPos;
        m_nLimit = r.nLimit;
        m_bOk = r.bOk;
        m_bLent = false;
        _Refresh();
    }
    // The text item as GUtMemoryStream::_ReadStringBytes reads it, taken into s, when the fast form of that
    // read takes it; false (nothing read, s as it was) otherwise.
    GUT_FIELD_INLINE bool _Text(GUtString& s)
    {
        if (m_nPos >= m_nLimit)
            return false;
        const uint64_t u = _Peek();
        const int iHead = m_bChecked ? 3 : 0;
        if (m_bChecked && (u & 7) != (uint64_t)GUtMemoryStream::m_iTypeStr)
            return false;
        const uint32_t L = (uint32_t)(u >> iHead) & ((1u << GUtMemoryStream::kStringLengthBits) - 1u);
        const uint32_t b = (m_nPos + (uint32_t)(iHead + GUtMemoryStream::kStringLengthBits) + 7) >> 3;
        const uint32_t nBytes = m_nCapacity >> 3;
        const uint32_t nAfter = b + L;
        // The text lies inside the buffer, in checked mode its end mark after it, and its NUL is exactly its
        // L-th byte; every test is made before s takes the bytes.
        if (L < 1 || nAfter > nBytes)
            return false;
        if (m_bChecked && (nAfter >= nBytes || (m_pcBuf[nAfter] & 7) != GUtMemoryStream::m_iEndMark))
            return false;
        if (!GUtMemoryStream::_TakeText(m_pcBuf, b, L, nBytes, s))
            return false;
        m_nPos = nAfter * 8 + (uint32_t)iHead;
        return true;
    }

    static Resume _Load(GUtStream* pStream, bool bOk, bool bChecked, bool bUTF8)
    {
        const GUtMemoryStream* m = GUtAsMemoryStream(pStream);
        if (!m)
            return {0, 0, bOk};
        const bool bFast = bOk && m->m_nCapacity > kPeekBits && _Passable(m, bChecked, bUTF8);
        return {m->m_nPos, bFast ? m->m_nCapacity - kPeekBits : 0, bOk};
    }
    static void _Sync(GUtMemoryStream* m, uint32_t nPos, bool bLent)
    {
        if (!bLent && m)
            m->m_nPos = nPos;
    }
    [[gnu::noinline, gnu::cold]] static Resume _ReadIntSlow(GUtStream* pStream, Held h, int& iValue, int iBits)
    {
        _Sync(GUtAsMemoryStream(pStream), h.nPos, h.bLent);
        return _Load(pStream, pStream->ReadInt(iValue, iBits), h.bChecked, h.bUTF8);
    }
    [[gnu::noinline, gnu::cold]] static Resume _ReadFloatSlow(GUtStream* pStream, Held h, float& f, int iBits)
    {
        _Sync(GUtAsMemoryStream(pStream), h.nPos, h.bLent);
        return _Load(pStream, pStream->ReadFloat(f, iBits), h.bChecked, h.bUTF8);
    }
    [[gnu::noinline]] static Resume _ReadStringSlow(GUtStream* pStream, Held h, GUtString& s)
    {
        _Sync(GUtAsMemoryStream(pStream), h.nPos, h.bLent);
        return _Load(pStream, pStream->ReadString(s, 32), h.bChecked, h.bUTF8);
    }
    [[gnu::noinline]] static Resume _ReadBytesSlow(GUtStream* pStream, Held h, char* pBytes, int iCount)
    {
        _Sync(GUtAsMemoryStream(pStream), h.nPos, h.bLent);
        return _Load(pStream, pStream->ReadData(pBytes, iCount), h.bChecked, h.bUTF8);
    }

    uint32_t m_nPos = 0;
    uint32_t m_nLimit = 0;
    bool m_bOk = true;
};

// The two directions of a message whose `Fields` lists its body: SerializeTo and SerializeFrom are one
// call each. W and R name the archives the message's `Fields` is made for. The list is flattened into
// the call, whatever its size: only then do the archive's position and word live in registers.
template <class W = GUtFieldWriter, class M>
[[gnu::flatten]] void GUtWriteFields(M& msg, GUtStream* pStream, BOOL bPlain)
{
    W a(pStream, bPlain);
    msg.Fields(a);
}

template <class R = GUtFieldReader, class M>
[[gnu::flatten]] BOOL GUtReadFields(M& msg, GUtStream* pStream, BOOL bPlain)
{
    R a(pStream, bPlain);
    msg.Fields(a);
    return a.Ok();
}

// In a message class: SerializeTo and SerializeFrom walk the class's `Fields`, which follows the macro as
// its body; bPlain switches the stream's kind tags off first.
#define GUT_MSG_FIELDS(bPlain)                                                                               \
    void SerializeTo(GUtStream* pStream) override { GUtWriteFields(*this, pStream, bPlain); }                \
    BOOL SerializeFrom(GUtStream* pStream) override { return GUtReadFields(*this, pStream, bPlain); }        \
    template <class A> void Fields(A& a)
