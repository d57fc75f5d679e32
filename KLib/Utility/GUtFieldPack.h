#pragma once
// A list entry of numbers written or read as one piece. The entry's fields are laid out from bit 0 of a
// pair of 64-bit words (so with constant widths every offset and frame is a constant), then the writer puts
// the whole value at its position in one go; the reader takes every field at its constant offset from the
// entry's first bit, with the room for the whole entry checked once.
// Any field the piece cannot take (a value out of its width, a float of a special kind, a text, a count, a
// byte block, the stream itself, a width out of range, more bits than the piece holds, a frame that does
// not match) and any entry near the buffer's end or on a pass that does not take fields itself makes the
// entry go again through the archive, field by field, from the entry's start: the writer only reads the
// entry and the reader's piece moved nothing, so every bit, position, failure and log line is the
// archive's. The piece's fields mirror the archive's own conditions for taking a field whole.
//
// An entry callable takes part when it is generic (`[](auto& a, X& e)`): it then is run with the piece
// first. Its read must set the entry's fields, not add to them (the entry may be read twice).
#include "KLib/Utility/GUtFieldPass.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <type_traits>

// What the pieces need of the stream and the archives.
struct GUtFieldPackAccess
{
    static const int kFrameBits = 12;

    static uint64_t Load(const char* p) { return GUtMemoryStream::_LoadWord(p); }
    static void Store(char* p, uint64_t u) { GUtMemoryStream::_StoreWord(p, u); }
    static uint64_t CheckedItem(int iTag, int iBits, uint64_t u) { return GUtMemoryStream::_CheckedItem(iTag, iBits, u); }
    // Not 0 when u does not start with the frame of a checked item of the tag and width.
    static uint64_t Mismatch(uint64_t u, int iTag, int iBits)
    {
        const uint64_t uMask = 0x1FF | uint64_t(7) << (9 + iBits);
        return (u & uMask) ^ ((uint64_t)iTag | (uint64_t)iBits << 3 | (uint64_t)GUtMemoryStream::m_iEndMark << (9 + iBits));
    }
    static bool FloatField(float f, int iBits, uint64_t& uField) { return GUtMemoryStream::_FloatField(f, iBits, uField); }
    static float FloatFromField(uint32_t u, int iBits) { return GUtMemoryStream::_FloatFromField(u, iBits); }

    static bool Checked(const GUtFieldWriter& w) { return w.m_bChecked; }
    static bool Checked(const GUtFieldReader& r) { return r.m_bChecked; }
    template <bool kChecked, class P, class E, class X>
    static GUT_FIELD_INLINE size_t WriteRun(GUtFieldWriter& w, E& entry, X* pEntries, size_t n);
    template <bool kChecked, class U, class E, class X>
    static GUT_FIELD_INLINE size_t ReadRun(GUtFieldReader& r, E& entry, X* pEntries, size_t n);
};

// Handed to an entry that asks a piece for the stream: writes nothing, reads nothing.
class GUtFieldPackNoStream final : public GUtStream
{
  public:
    GUtFieldPackNoStream() : GUtStream(kStringStream + 3) {}
    void Reset() override {}
    BOOL WriteString(const GUtString&, int = 0) override { return FALSE; }
    BOOL WriteInt(int, int) override { return FALSE; }
    BOOL WriteFloat(float, int) override { return FALSE; }
    BOOL ReadString(GUtString&, int = 0) override { return FALSE; }
    BOOL ReadInt(int&, int) override { return FALSE; }
    BOOL ReadFloat(float&, int) override { return FALSE; }
    BOOL WriteData(const char*, int) override { return FALSE; }
    BOOL ReadData(char*, int) override { return FALSE; }
    static GUtStream* Instance()
    {
        static GUtFieldPackNoStream s;
        return &s;
    }
};

// The writer's piece: the entry's fields from bit 0 on, checked or plain as the archive frames them.
template <bool kChecked> class GUtFieldPacker
{
  public:
    static constexpr bool kReading = false;

    GUT_FIELD_INLINE void Int(int iValue, int iBits)
    {
        const uint32_t n = (uint32_t)iBits + (kChecked ? GUtFieldPackAccess::kFrameBits : 0);
        if (m_bStop || (unsigned)iBits > 32 || m_nBits + n > kMaxBits)
        {
            m_bStop = true;
            return;
        }
        const uint64_t u = (uint32_t)iValue;
        m_uMisfit |= u >> iBits;
        _Add(kChecked ? GUtFieldPackAccess::CheckedItem(GUtMemoryStream::m_iTypeInt, iBits, u) : u, n);
    }
    GUT_FIELD_INLINE void Flag(BOOL b) { Int(b ? 1 : 0, 1); }
    GUT_FIELD_INLINE void UInt(unsigned int uValue, int iBits) { Int((int)uValue, iBits); }
    template <class T> GUT_FIELD_INLINE void IntAs(const T& value, int iBits) { Int((int)value, iBits); }
    GUT_FIELD_INLINE void Float(float f, int iBits = 32)
    {
        const uint32_t n = (uint32_t)iBits + (kChecked ? GUtFieldPackAccess::kFrameBits : 0);
        if (m_bStop || iBits < 10 || iBits > 32 || m_nBits + n > kMaxBits)
        {
            m_bStop = true;
            return;
        }
        uint64_t uField = 0;
        m_uMisfit |= GUtFieldPackAccess::FloatField(f, iBits, uField) ? 0 : 1;
        _Add(kChecked ? GUtFieldPackAccess::CheckedItem(GUtMemoryStream::m_iTypeFloat, iBits, uField) : uField, n);
    }
    GUT_FIELD_INLINE void Str(const GUtString&) { m_bStop = true; }
    GUT_FIELD_INLINE bool Count(int, int, int, int, const char*)
    {
        m_bStop = true;
        return false;
    }
    GUT_FIELD_INLINE void Bytes(const char*, int) { m_bStop = true; }
    GUT_FIELD_INLINE GUtStream* Stream()
    {
        m_bStop = true;
        return GUtFieldPackNoStream::Instance();
    }
    GUT_FIELD_INLINE void Fail() {}
    bool Good() const { return true; }
    BOOL Ok() const { return TRUE; }

  private:
    friend struct GUtFieldPackAccess;
    // Below 128, so that every shift into the value is defined.
    static constexpr uint32_t kMaxBits = 127;

    // u (below 2^n, n <= 44) at bit m_nBits: with a constant offset, one or two shifts.
    GUT_FIELD_INLINE void _Add(uint64_t u, uint32_t n)
    {
        const uint32_t nAt = m_nBits;
        if (nAt >= 64)
            m_uHigh |= u << (nAt - 64);
        else
        {
            m_uLow |= u << nAt;
            if (nAt + n > 64)
                m_uHigh |= u >> (64 - nAt);
        }
        m_nBits = nAt + n;
    }
    bool _Taken() const { return !m_bStop && m_uMisfit == 0; }

    uint64_t m_uLow = 0;
    uint64_t m_uHigh = 0;
    uint32_t m_nBits = 0;
    uint64_t m_uMisfit = 0;
    bool m_bStop = false;
};

// The reader's piece: the entry's fields taken out of the bits from the entry's first one on. A frame
// that does not match is only noted (the archive's read of the entry then fails on it, and a failed entry
// is dropped); anything else it cannot take stops it, so later fields stay as they were.
template <bool kChecked> class GUtFieldUnpacker
{
  public:
    static constexpr bool kReading = true;

    // The entry's first bit is bit iShift (0..7) of pFirst's byte.
    GUT_FIELD_INLINE GUtFieldUnpacker(const char* pFirst, uint32_t iShift) : m_pFirst(pFirst), m_iShift(iShift) {}

    GUT_FIELD_INLINE void Int(int& iValue, int iBits)
    {
        const uint32_t n = (uint32_t)iBits + (kChecked ? GUtFieldPackAccess::kFrameBits : 0);
        if (m_bStop || (unsigned)iBits > 32 || m_nBits + n > kWindowBits)
        {
            m_bStop = true;
            return;
        }
        uint64_t u = _At(m_nBits);
        if constexpr (kChecked)
        {
            m_uMismatch |= GUtFieldPackAccess::Mismatch(u, GUtMemoryStream::m_iTypeInt, iBits);
            u >>= 9;
        }
        iValue = (int)(u & ((uint64_t(1) << iBits) - 1u));
        m_nBits += n;
    }
    GUT_FIELD_INLINE void Flag(BOOL& b)
    {
        int v = 0;
        Int(v, 1);
        if (!m_bStop)
            b = v > 0 ? TRUE : FALSE;
    }
    GUT_FIELD_INLINE void UInt(unsigned int& uValue, int iBits)
    {
        int i = 0;
        Int(i, iBits);
        if (!m_bStop)
            uValue = (unsigned int)i;
    }
    template <class T> GUT_FIELD_INLINE void IntAs(T& value, int iBits)
    {
        int i = 0;
        Int(i, iBits);
        if (!m_bStop)
            value = (T)i;
    }
    GUT_FIELD_INLINE void Float(float& f, int iBits = 32)
    {
        const uint32_t n = (uint32_t)iBits + (kChecked ? GUtFieldPackAccess::kFrameBits : 0);
        if (m_bStop || iBits < 10 || iBits > 32 || m_nBits + n > kWindowBits)
        {
            m_bStop = true;
            return;
        }
        uint64_t u = _At(m_nBits);
        if constexpr (kChecked)
        {
            m_uMismatch |= GUtFieldPackAccess::Mismatch(u, GUtMemoryStream::m_iTypeFloat, iBits);
            u >>= 9;
        }
        f = GUtFieldPackAccess::FloatFromField((uint32_t)(u & ((uint64_t(1) << iBits) - 1u)), iBits);
        m_nBits += n;
    }
    GUT_FIELD_INLINE void Str(GUtString&) { m_bStop = true; }
    GUT_FIELD_INLINE bool Count(int&, int, int, int, const char*)
    {
        m_bStop = true;
        return false;
    }
    GUT_FIELD_INLINE void Bytes(char*, int) { m_bStop = true; }
    GUT_FIELD_INLINE GUtStream* Stream()
    {
        m_bStop = true;
        return GUtFieldPackNoStream::Instance();
    }
    GUT_FIELD_INLINE int BitsLeft()
    {
        m_bStop = true;
        return 0;
    }
    GUT_FIELD_INLINE void Fail() { m_bStop = true; }
    bool Good() const { return _Taken(); }
    BOOL Ok() const { return _Taken() ? TRUE : FALSE; }

  private:
    friend struct GUtFieldPackAccess;
    // Every field ends within the entry's first 16 bytes; its word is loaded from its own first byte, so
    // the 8 bytes from there hold at least 50 of its bits (a checked field has at most 44).
    static constexpr uint32_t kWindowBits = 127;
    static constexpr uint32_t kWindowBytes = 16 + 8;

    // The entry's bits from bit nBit on.
    GUT_FIELD_INLINE uint64_t _At(uint32_t nBit) const
    {
        return GUtFieldPackAccess::Load(m_pFirst + (nBit >> 3)) >> (m_iShift + (nBit & 7));
    }
    bool _Taken() const { return !m_bStop && m_uMismatch == 0; }

    const char* const m_pFirst;
    const uint32_t m_iShift;
    uint32_t m_nBits = 0;
    uint64_t m_uMismatch = 0;
    bool m_bStop = false;
};

// The second word of the 128-bit value uHigh:uLow shifted left by iShift % 64: one double shift.
GUT_FIELD_INLINE inline uint64_t GUtFieldShiftedHigh(uint64_t uHigh, uint64_t uLow, uint32_t iShift)
{
#if defined(__x86_64__)
    __asm__("shldq %%cl, %1, %0" : "+r"(uHigh) : "r"(uLow), "c"(iShift) : "cc");
    return uHigh;
#else
    iShift &= 63;
    return uHigh << iShift | (uLow >> 1) >> (63 - iShift);
#endif
}

// Puts the piece's n bits (below 2^n, n <= 127) at nPos after the bits of uWord, the word being filled: a
// word whose last bit is written is stored whole.
GUT_FIELD_INLINE inline void GUtFieldPut(char* pcBuf, uint32_t& nPos, uint64_t& uWord, uint64_t uLow, uint64_t uHigh,
                                         uint32_t n)
{
    const uint32_t iShift = nPos & 63;
    char* pWord = pcBuf + (size_t)(nPos >> 6) * 8;
    uint64_t u = uWord | uLow << iShift;
    // As iShift + n >= 64, with the constant on one side.
    if ((int)iShift >= 64 - (int)n)
    {
        GUtFieldPackAccess::Store(pWord, u);
        u = GUtFieldShiftedHigh(uHigh, uLow, nPos);
        if ((int)iShift >= 128 - (int)n)
        {
            // iShift > 0 here, as n < 128.
            GUtFieldPackAccess::Store(pWord + 8, u);
            u = uHigh >> (64 - iShift);
        }
    }
    uWord = u;
    nPos += n;
}

// The entries from the first on, as pieces while each one is taken: their count. The position, the word
// and the limit stay in registers for the run. The room is tested for the most bits a piece may have,
// against bounds set once, two entries a round while two surely fit; an entry closer than that to the end
// is the caller's.
template <bool kChecked, class P, class E, class X>
GUT_FIELD_INLINE inline size_t GUtFieldPackAccess::WriteRun(GUtFieldWriter& w, E& entry, X* pEntries, size_t n)
{
    char* const pcBuf = w.m_pcBuf;
    // As the archive's own put: every word a piece touches and the one after lie inside the buffer.
    const uint32_t nLimit = w.m_nLimit;
    const uint32_t nLastStart = nLimit > P::kMaxBits ? nLimit - P::kMaxBits : 0;
    uint32_t nPos = w.m_nPos;
    uint64_t uWord = w.m_uWord;
    X* pEntry = pEntries;
    X* const pEnd = pEntries + n;
    const uint32_t nLastPairStart = nLimit > 2 * P::kMaxBits ? nLimit - 2 * P::kMaxBits : 0;
    for (; pEnd - pEntry >= 2 && nPos < nLastPairStart; pEntry += 2)
    {
        P p;
        entry(p, pEntry[0]);
        if (!p._Taken())
            goto Done;
        GUtFieldPut(pcBuf, nPos, uWord, p.m_uLow, p.m_uHigh, p.m_nBits);
        P q;
        entry(q, pEntry[1]);
        if (!q._Taken())
        {
            ++pEntry;
            goto Done;
        }
        GUtFieldPut(pcBuf, nPos, uWord, q.m_uLow, q.m_uHigh, q.m_nBits);
    }
    for (; pEntry < pEnd && nPos < nLastStart; ++pEntry)
    {
        P p;
        entry(p, *pEntry);
        if (!p._Taken())
            break;
        GUtFieldPut(pcBuf, nPos, uWord, p.m_uLow, p.m_uHigh, p.m_nBits);
    }
Done:
    w.m_nPos = nPos;
    w.m_uWord = uWord;
    w._CountFree();
    return (size_t)(pEntry - pEntries);
}

template <bool kChecked, class U, class E, class X>
GUT_FIELD_INLINE inline size_t GUtFieldPackAccess::ReadRun(GUtFieldReader& r, E& entry, X* pEntries, size_t n)
{
    const char* const pcBuf = r.m_pcBuf;
    // A piece's window lies inside the buffer up to the capacity (the limit is the capacity less the
    // reader's peek, or 0 when the archive takes no field itself). A second entry of a round starts at
    // most kWindowBits after the first.
    const uint32_t nLast = r.m_nLimit + GUtFieldReader::kPeekBits;
    const uint32_t nWindow = U::kWindowBytes * 8;
    const uint32_t nLastStart = nLast >= nWindow ? nLast - nWindow + 1 : 0;
    const uint32_t nLastPairStart = nLast >= nWindow + U::kWindowBits ? nLast - nWindow - U::kWindowBits + 1 : 0;
    uint32_t nPos = r.m_nPos;
    auto take = [&](X& e) GUT_FIELD_INLINE
    {
        U u(pcBuf + (nPos >> 3), nPos & 7);
        entry(u, e);
        if (!u._Taken())
            return false;
        nPos += u.m_nBits;
        return true;
    };
    X* pEntry = pEntries;
    X* const pEnd = pEntries + n;
    for (; pEnd - pEntry >= 2 && nPos < nLastPairStart; pEntry += 2)
    {
        if (!take(pEntry[0]))
            goto Done;
        if (!take(pEntry[1]))
        {
            ++pEntry;
            goto Done;
        }
    }
    for (; pEntry < pEnd && nPos < nLastStart; ++pEntry)
        if (!take(*pEntry))
            break;
Done:
    r.m_nPos = nPos;
    return (size_t)(pEntry - pEntries);
}

// The first entries of an array of n as pieces, as many in a row as the pieces take: their count (0 when
// a is not a pass archive or the callable is not generic). The rest are the caller's, entry by entry.
template <class A, class E, class X> GUT_FIELD_INLINE inline size_t GUtFieldEntryRun(A& a, E& entry, X* pEntries, size_t n)
{
    if constexpr (std::is_base_of_v<GUtFieldWriter, A> && std::is_invocable_v<E&, GUtFieldPacker<false>&, X&> &&
                  std::is_invocable_v<E&, GUtFieldPacker<true>&, X&>)
    {
        GUtFieldWriter& w = a;
        return GUtFieldPackAccess::Checked(w)
                   ? GUtFieldPackAccess::WriteRun<true, GUtFieldPacker<true>>(w, entry, pEntries, n)
                   : GUtFieldPackAccess::WriteRun<false, GUtFieldPacker<false>>(w, entry, pEntries, n);
    }
    else if constexpr (std::is_base_of_v<GUtFieldReader, A> &&
                       std::is_invocable_v<E&, GUtFieldUnpacker<false>&, X&> &&
                       std::is_invocable_v<E&, GUtFieldUnpacker<true>&, X&>)
    {
        GUtFieldReader& r = a;
        return GUtFieldPackAccess::Checked(r)
                   ? GUtFieldPackAccess::ReadRun<true, GUtFieldUnpacker<true>>(r, entry, pEntries, n)
                   : GUtFieldPackAccess::ReadRun<false, GUtFieldUnpacker<false>>(r, entry, pEntries, n);
    }
    else
        return 0;
}

// One list entry through the archive a: as one piece when a is a pass archive, the entry callable is
// generic and the piece takes the entry, else field by field.
template <class A, class E, class X> GUT_FIELD_INLINE inline void GUtFieldEntry(A& a, E& entry, X& e)
{
    if (GUtFieldEntryRun(a, entry, &e, 1) == 0)
        entry(a, e);
}
