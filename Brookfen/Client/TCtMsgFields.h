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
#include <type_traits>
#include <utility>

// What a read list entry is built in: a map's key is read like its value, so not const.
template <class L, class = void> struct TCtListEntryOf
{
    using type = typename L::value_type;
};
template <class L> struct TCtListEntryOf<L, std::void_t<typename L::mapped_type>>
{
    using type = std::pair<typename L::key_type, typename L::mapped_type>;
};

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
    // A counted list (vector, set or map): its size, cut to iMax, then that many entries, each through
    // entry(e).
    template <class L, class E>
    void List(L& list, int iBits, int iMinEntryBits, int iMax, const char* pName, E&& entry)
    {
        int iCount = list.size() > (size_t)iMax ? iMax : (int)list.size();
        Count(iCount, iBits, iMinEntryBits, iMax, pName);
        for (auto& e : list)
        {
            if (iCount-- <= 0)
                break;
            entry(e);
        }
    }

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
    // A counted list: cleared (unless an earlier field failed), its count checked as Count does, then
    // each entry read into a fresh value through entry(e) and kept only when it was read whole.
    template <class L, class E>
    void List(L& list, int iBits, int iMinEntryBits, int iMax, const char* pName, E&& entry)
    {
        if (!m_bOk)
            return;
        list.clear();
        int iCount = 0;
        if (!Count(iCount, iBits, iMinEntryBits, iMax, pName))
            return;
        for (int i = 0; i < iCount && m_bOk; ++i)
        {
            typename TCtListEntryOf<L>::type e{};
            entry(e);
            if (m_bOk)
                list.insert(list.end(), std::move(e));
        }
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

