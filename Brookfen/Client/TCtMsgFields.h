#pragma once
// Field-by-field writing and reading of message bodies. A message lists its fields once, in a member
// template `template <class A> void Fields(A& a)` that both archives walk; `A::kReading` tells the few
// fields whose two directions differ. A plain body switches the stream's kind tags off first. The reader stops at the first field that fails, so a cut or lying payload leaves the later
// fields as they were and the whole message is reported unreadable; list counts are checked against the
// bits left before any loop.
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <utility>

// Writes fields in order; plain framing switches the stream's kind tags off first.
class TCtFieldWriter
{
  public:
    static constexpr bool kReading = false;

    TCtFieldWriter(GUtStream* pStream, BOOL bPlain) : m_pStream(pStream)
    {
        if (bPlain)
            m_pStream->DisableTypeCheck();
    }
    void Int(int iValue, int iBits) { m_pStream->WriteInt(iValue, iBits); }
    void Flag(BOOL b) { m_pStream->WriteInt(b ? 1 : 0, 1); }
    void Float(float f) { m_pStream->WriteFloat(f, 32); }
    void Str(const GUtString& s) { m_pStream->WriteString(s, 32); }
    // The writer's side of a list count: written as it stands; the list's own size is the caller's to
    // put there first.
    bool Count(int iCount, int iBits, int /*iMinEntryBits*/, int /*iMax*/, const char* /*pName*/)
    {
        Int(iCount, iBits);
        return true;
    }
    void Fail() {}
    bool Good() const { return true; }
    BOOL Ok() const { return TRUE; }
    GUtStream* Stream() const { return m_pStream; }
    // An unsigned value travels as the same bits.
    void UInt(unsigned int uValue, int iBits) { Int((int)uValue, iBits); }
    // A byte block from the next byte boundary, no length.
    void Bytes(const char* pBytes, int iCount) { m_pStream->WriteData(pBytes, iCount); }

    // An integer member of another type (a byte, a short): its int value.
    template <class T> void IntAs(const T& value, int iBits) { Int((int)value, iBits); }

  private:
    GUtStream* m_pStream;
};

// Reads fields in order and stops at the first that fails: the later fields keep what they had and
// the message is reported unreadable.
class TCtFieldReader
{
  public:
    static constexpr bool kReading = true;

    TCtFieldReader(GUtStream* pStream, BOOL bPlain) : m_pStream(pStream)
    {
        if (bPlain)
            m_pStream->DisableTypeCheck();
    }
    void Int(int& iValue, int iBits)
    {
        if (m_bOk)
            m_bOk = m_pStream->ReadInt(iValue, iBits);
    }
    void Flag(BOOL& b)
    {
        int v = 0;
        Int(v, 1);
        if (m_bOk)
            b = v > 0 ? TRUE : FALSE;
    }
    void Float(float& f)
    {
        if (m_bOk)
            m_bOk = m_pStream->ReadFloat(f, 32);
    }
    void Str(GUtString& s)
    {
        if (m_bOk)
            m_bOk = m_pStream->ReadString(s, 32);
    }
    // A list count: refused (with a log line) when negative, above iMax, or more entries than the bits
    // left could hold at iMinEntryBits each.
    bool Count(int& iCount, int iBits, int iMinEntryBits, int iMax, const char* pName)
    {
        Int(iCount, iBits);
        if (!m_bOk)
            return false;
        const int iLeft = BitsLeft();
        if (iCount < 0 || iCount > iMax || (iLeft >= 0 && (int64_t)iCount * iMinEntryBits > iLeft))
        {
            debug_out << "Error, " << pName << " list count " << iCount << " exceeds its data\n";
            m_bOk = false;
        }
        return m_bOk;
    }
    int BitsLeft() const
    {
        if (m_pStream->StreamType() != GUtStream::kMemoryStream)
            return -1;
        const GUtMemoryStream* pMemory = static_cast<const GUtMemoryStream*>(m_pStream);
        const int iPos = pMemory->GetBitPosition();
        return iPos < 0 ? 0 : pMemory->GetBitCapacity() - iPos;
    }
    // A field that was read but cannot be taken makes the whole message unreadable.
    void Fail() { m_bOk = false; }
    bool Good() const { return m_bOk; }
    BOOL Ok() const { return m_bOk ? TRUE : FALSE; }
    GUtStream* Stream() const { return m_pStream; }
    void UInt(unsigned int& uValue, int iBits)
    {
        int i = 0;
        Int(i, iBits);
        if (m_bOk)
            uValue = (unsigned int)i;
    }
    void Bytes(char* pBytes, int iCount)
    {
        if (m_bOk)
            m_bOk = m_pStream->ReadData(pBytes, iCount);
    }

    // An integer member of another type (a byte, a short): read as an int, taken only when read.
    template <class T> void IntAs(T& value, int iBits)
    {
        int i = 0;
        Int(i, iBits);
        if (m_bOk)
            value = (T)i;
    }

  private:
    GUtStream* m_pStream;
    bool m_bOk = true;
};

// The two directions of a message whose `Fields` lists its body: SerializeTo and SerializeFrom are one
// call each.
template <class M>
void TCtWriteFields(M& msg, GUtStream* pStream, BOOL bPlain)
{
    TCtFieldWriter a(pStream, bPlain);
    msg.Fields(a);
}

template <class M>
BOOL TCtReadFields(M& msg, GUtStream* pStream, BOOL bPlain)
{
    TCtFieldReader a(pStream, bPlain);
    msg.Fields(a);
    return a.Ok();
}

// In a message class: SerializeTo and SerializeFrom walk the class's `Fields`, which follows the macro as
// its body; bPlain switches the stream's kind tags off first.
#define TCT_MSG_FIELDS(bPlain)                                                                               \
    void SerializeTo(GUtStream* pStream) override { TCtWriteFields(*this, pStream, bPlain); }                \
    BOOL SerializeFrom(GUtStream* pStream) override { return TCtReadFields(*this, pStream, bPlain); }        \
    template <class A> void Fields(A& a)

// Reads into a fresh copy of the fields and hands it over only when every field was read, so a cut or
// lying body leaves the receiver as it was.
template <class F>
BOOL TCtReadFieldsFresh(F& fields, GUtStream* pStream, BOOL bPlain)
{
    F fresh;
    if (!TCtReadFields(fresh, pStream, bPlain))
        return FALSE;
    fields = std::move(fresh);
    return TRUE;
}

// The entries of a list whose count is already through: the writer walks the list, the reader reads
// iCount entries into fresh values and keeps each only when it was read whole.
template <class A, class L, class E> void TCtEntries(A& a, L& list, int iCount, E entry)
{
    if constexpr (A::kReading)
    {
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            typename L::value_type e{};
            entry(a, e);
            if (a.Good())
                list.push_back(std::move(e));
        }
    }
    else
    {
        for (auto& e : list)
            entry(a, e);
    }
}

// A list both archives walk: its count, then every entry through entry(a, e). Reading does nothing
// after an earlier failure; else it empties the list and refuses a count past iMax or past the bits
// left at iMinEntryBits an entry before any entry is read.
template <class A, class L, class E>
void TCtList(A& a, L& list, int iCountBits, int iMinEntryBits, int iMax, const char* pName, E entry)
{
    if constexpr (A::kReading)
    {
        if (!a.Good())
            return;
        list.clear();
    }
    int iCount = (int)list.size();
    if (a.Count(iCount, iCountBits, iMinEntryBits, iMax, pName))
        TCtEntries(a, list, iCount, entry);
}
