#pragma once
// Writing and reading of message bodies through their field lists. A message lists its fields once, in a
// member template `template <class A> void Fields(A& a)` that both archives walk; `A::kReading` tells the
// few fields whose two directions differ. A plain body switches the stream's kind tags off first. The
// reader stops at the first field that fails, so a cut or lying payload leaves the later fields as they
// were and the whole message is reported unreadable; list counts are checked against the bits left before
// any loop.
#include "KLib/Utility/GUtFieldPack.h"
#include "KLib/Utility/GUtFieldPass.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

// The message archives are the bit stream's one-pass field writer and reader (GUtFieldPass.h): each
// keeps the position to itself for the whole list and brings the stream up to date when it ends or when
// a field asks for `Stream()`. Classes of their own, so that headers can declare them ahead.
class TCtFieldWriter : public GUtFieldWriter
{
  public:
    using GUtFieldWriter::GUtFieldWriter;
};

class TCtFieldReader : public GUtFieldReader
{
  public:
    using GUtFieldReader::GUtFieldReader;
};

// A field that travels shifted by a bias: the sum wraps, since a stream may hand over any int (a wrapped
// value does not fit its field's width, and the stream reports that).
inline int TCtShifted(int iValue, int iBy)
{
    return static_cast<int>(static_cast<uint32_t>(iValue) + static_cast<uint32_t>(iBy));
}

// The two directions of a message whose `Fields` lists its body: SerializeTo and SerializeFrom are one
// call each.
template <class M>
void TCtWriteFields(M& msg, GUtStream* pStream, BOOL bPlain)
{
    GUtWriteFields<TCtFieldWriter>(msg, pStream, bPlain);
}

template <class M>
BOOL TCtReadFields(M& msg, GUtStream* pStream, BOOL bPlain)
{
    return GUtReadFields<TCtFieldReader>(msg, pStream, bPlain);
}

// In a message class whose `Fields` is defined out of line, beside TCT_MSG_FIELDS_SERIALIZE.
#define TCT_MSG_FIELDS_DECLARED                                                                              \
    void SerializeTo(GUtStream* pStream) override;                                                           \
    BOOL SerializeFrom(GUtStream* pStream) override;                                                         \
    template <class A>                                                                                       \
    void Fields(A& a)

// After Class's out-of-line `Fields`: its SerializeTo and SerializeFrom walk it.
#define TCT_MSG_FIELDS_SERIALIZE(Class, bPlain)                                                              \
    void Class::SerializeTo(GUtStream* pStream) { TCtWriteFields(*this, pStream, bPlain); }                  \
    BOOL Class::SerializeFrom(GUtStream* pStream) { return TCtReadFields(*this, pStream, bPlain); }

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

// What a read list entry is built in: a map's key is read like its value, so not const.
template <class L, class = void> struct TCtListEntryOf
{
    using type = typename L::value_type;
};
template <class L> struct TCtListEntryOf<L, std::void_t<typename L::mapped_type>>
{
    using type = std::pair<typename L::key_type, typename L::mapped_type>;
};

// Entries of a read vector made before the first is read: a count the bits left allowed, but not so many
// that a lying count of small entries makes a large vector.
const int kTCtEntriesMadeAtOnce = 256;

// The entries of a list (a sequence, a set or a map) whose count is already through: the writer walks
// the first iCount entries, the reader reads iCount entries into fresh values and adds each at the end
// only when it was read whole (a set or map keeps the first of equal keys). An entry callable that is
// generic (`[](auto& a, X& e)`) has its entries of numbers written and read as one piece each
// (GUtFieldPack.h).
template <class A, class L, class E> void TCtEntries(A& a, L& list, int iCount, E entry)
{
    if constexpr (A::kReading)
    {
        if constexpr (requires { list.resize(list.size()); list.data(); })
        {
            // A vector's entries (up to a few hundred) are made at once and read in their places, so the
            // loop makes no call; those from the first one not read whole on are dropped.
            if (a.Good() && iCount > 0 && iCount <= kTCtEntriesMadeAtOnce)
            {
                const size_t nBase = list.size();
                list.resize(nBase + (size_t)iCount);
                auto* pEntry = list.data() + nBase;
                for (int i = (int)GUtFieldEntryRun(a, entry, pEntry, (size_t)iCount); i < iCount && a.Good(); ++i)
                {
                    GUtFieldEntry(a, entry, pEntry[i]);
                    if (!a.Good())
                        list.resize(nBase + (size_t)i);
                }
                return;
            }
        }
        for (int i = 0; i < iCount && a.Good(); ++i)
        {
            if constexpr (requires { list.emplace_back(); })
            {
                // A sequence's entry is read in its place (no copy of a freshly stored entry to wait for)
                // and taken back when it was not read whole.
                auto& e = list.emplace_back();
                GUtFieldEntry(a, entry, e);
                if (!a.Good())
                    list.pop_back();
            }
            else
            {
                typename TCtListEntryOf<L>::type e{};
                GUtFieldEntry(a, entry, e);
                if (a.Good())
                    list.insert(list.end(), std::move(e));
            }
        }
    }
    else
    {
        if constexpr (requires { list.data(); })
        {
            // One end test an entry.
            auto* pEntry = list.data();
            const size_t n = iCount <= 0 ? 0 : std::min((size_t)iCount, list.size());
            for (size_t i = GUtFieldEntryRun(a, entry, pEntry, n); i < n; ++i)
                GUtFieldEntry(a, entry, pEntry[i]);
        }
        else
            for (auto& e : list)
            {
                if (iCount-- <= 0)
                    break;
                GUtFieldEntry(a, entry, e);
            }
    }
}

// Reading into a vector of plain entries (copied and dropped as bytes): the entries it holds are room
// for the iCount new ones, each set to a fresh value just before it is read (so the fresh value's stores
// give way to the read's where it sets every field), and those from the first one not read whole on are
// dropped, as when the list is emptied and the entries appended.
template <class A, class L, class E> void TCtReadEntriesInPlace(A& a, L& list, int iCount, E& entry)
{
    using X = typename L::value_type;
    if (iCount <= 0 || iCount > kTCtEntriesMadeAtOnce)
    {
        list.clear();
        TCtEntries(a, list, iCount, entry);
        return;
    }
    const size_t n = (size_t)iCount;
    if (list.size() < n)
        list.resize(n);
    auto fresh = [&entry](auto& b, X& e) GUT_FIELD_INLINE -> decltype(entry(b, e), void())
    {
        e = X{};
        entry(b, e);
    };
    X* pEntry = list.data();
    size_t i = GUtFieldEntryRun(a, fresh, pEntry, n);
    for (; i < n && a.Good(); ++i)
    {
        GUtFieldEntry(a, fresh, pEntry[i]);
        if (!a.Good())
            break;
    }
    list.resize(i);
}

template <class L>
inline constexpr bool kTCtReadsInPlace = requires(L& list) {
    list.resize(list.size());
    list.data();
    typename L::value_type;
} && std::is_trivially_copyable_v<typename L::value_type> && std::is_trivially_destructible_v<typename L::value_type>;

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
        if constexpr (kTCtReadsInPlace<L>)
        {
            int iCount = 0;
            if (a.Count(iCount, iCountBits, iMinEntryBits, iMax, pName))
                TCtReadEntriesInPlace(a, list, iCount, entry);
            else
                list.clear();
            return;
        }
        list.clear();
    }
    int iCount = (int)list.size();
    if (a.Count(iCount, iCountBits, iMinEntryBits, iMax, pName))
        TCtEntries(a, list, iCount, entry);
}
