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

// Puts the piece's n bits (below 2^n) at nPos after the bits of uWord, the word being filled: a word whose
// last bit is written is stored whole.
GUT_FIELD_INLINE inline void GUtFieldPut(char* pcBuf, uint32_t& nPos, uint64_t& uWord, uint64_t uLow, uint64_t uHigh,
                                         uint32_t n)
{
    const uint32_t iShift = nPos & 63;
    char* pWord = pcBuf + ((nPos >> 6) << 3);
    uint64_t u = uWord | uLow << iShift;
    if (iShift + n >= 64)
    {
        // The value's bits past the first word, value >> (64 - iShift), in 64-bit shifts (iShift may be 0).
        GUtFieldPackAccess::Store(pWord, u);
        u = ((uLow >> 1) >> (63 - iShift)) | uHigh << iShift;
        if (iShift + n >= 128)
        {
            GUtFieldPackAccess::Store(pWord + 8, u);
            u = (uHigh >> 1) >> (63 - iShift);
        }
    }
    uWord = u;
    nPos += n;
}

// The entries from the first on, as pieces while each one is taken: their count. The position, the word
// and the limit stay in registers for the run.
template <bool kChecked, class P, class E, class X>
GUT_FIELD_INLINE inline size_t GUtFieldPackAccess::WriteRun(GUtFieldWriter& w, E& entry, X* pEntries, size_t n)
{
    char* const pcBuf = w.m_pcBuf;
    const uint64_t nLimit = w.m_nLimit;
    uint32_t nPos = w.m_nPos;
    uint64_t uWord = w.m_uWord;
    size_t i = 0;
    for (; i < n; ++i)
    {
        P p;
        entry(p, pEntries[i]);
        // As the archive's own put: every word the piece touches and the one after lie inside the buffer.
        if (!p._Taken() || (uint64_t)nPos + p.m_nBits >= nLimit)
            break;
        GUtFieldPut(pcBuf, nPos, uWord, p.m_uLow, p.m_uHigh, p.m_nBits);
    }
    w.m_nPos = nPos;
    w.m_uWord = uWord;
    w._CountFree();
    return i;
}

template <bool kChecked, class U, class E, class X>
GUT_FIELD_INLINE inline size_t GUtFieldPackAccess::ReadRun(GUtFieldReader& r, E& entry, X* pEntries, size_t n)
{
    const char* const pcBuf = r.m_pcBuf;
    // A piece's window lies inside the buffer up to the capacity (the limit is the capacity less the
    // reader's peek, or 0 when the archive takes no field itself).
    const uint64_t nLast = (uint64_t)r.m_nLimit + GUtFieldReader::kPeekBits;
    uint32_t nPos = r.m_nPos;
    size_t i = 0;
    for (; i < n && (uint64_t)nPos + U::kWindowBytes * 8 <= nLast; ++i)
    {
        U u(pcBuf + (nPos >> 3), nPos & 7);
        entry(u, pEntries[i]);
        if (!u._Taken())
            break;
        nPos += u.m_nBits;
    }
    r.m_nPos = nPos;
    return i;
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
