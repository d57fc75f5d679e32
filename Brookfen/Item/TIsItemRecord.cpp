/*
 * Moves item records to and from a bit-packed field stream and looks them up in lists and maps.
 * One Fields template per type serves both directions: with a TCtFieldWriter it sends the members,
 * with a TCtFieldReader it fills them, so the order and bit widths of its calls are the format and
 * both ends must agree on them. A record's Fields calls those of its random values and its option
 * list in turn. The option list is changed by key through Set and read by slot through At and its
 * getters.
 */
#include "Brookfen/Item/TIsItemRecord.h"

#include "Brookfen/Client/TCtMsgFields.h"

namespace
{
// A number and its grade behind a presence bit.
template <class A> void RandPair(A& a, int& iNo, int& iGrade)
{
    // When writing, this decides the bit; when reading, the next call overwrites it. Number 0
    // costs one bit and drops its grade, any other number costs 1 + 8 + 4 = 13 bits.
    int iPresent = iNo != 0 ? 1 : 0;
    a.Int(iPresent, 1);
    if (a.Good() && iPresent)
    {
        a.Int(iNo, 8);
        a.Int(iGrade, 4);
    }
}
} // namespace

template <class A> void TIsRandValue::Fields(A& a)
{
    // RandPair leaves a pair untouched when its presence bit is 0, so without this reset a reused
    // record would keep its old prefix or postfix.
    if constexpr (A::kReading)
        *this = TIsRandValue();
    RandPair(a, iPrefixNo, iPrefixGrade);
    RandPair(a, iPostfixNo, iPostfixGrade);
}

// Updates the option with this key in place, so it keeps its slot, or appends a new one in the
// last slot. Key 0 is ignored.
void TIsItemOptionList::Set(int iKey, int iItemNo, BYTE btLevel, int iParam, BYTE btValue1, BYTE btValue2,
                            int iExpire)
{
    if (iKey == 0)
        return;
    TIsItemOption* p = nullptr;
    for (TIsItemOption& o : m_Options)
        if (o.iID == iKey)
        {
            p = &o;
            break;
        }
    if (!p)
    {
        m_Options.emplace_back();
        p = &m_Options.back();
        p->iID = iKey;
    }
    p->iItemNo = iItemNo;
    p->btLevel = btLevel;
    p->iParam = iParam;
    p->btValue1 = btValue1;
    p->btValue2 = btValue2;
    // Zero means no time was given: an existing option keeps the time it has, so this method
    // cannot clear one.
    if (iExpire != 0)
        p->iExpire = iExpire;
}

const TIsItemOption* TIsItemOptionList::Find(int iKey) const
{
    for (const TIsItemOption& o : m_Options)
        if (o.iID == iKey)
            return &o;
    return nullptr;
}

// Slots are positions counted from 0. This range check serves all the GetOption getters, which
// turn its nullptr into 0.
const TIsItemOption* TIsItemOptionList::At(int iSlot) const
{
    return iSlot < 0 || iSlot >= (int)m_Options.size() ? nullptr : &m_Options[iSlot];
}

int TIsItemOptionList::GetOptionID(int iSlot) const
{
    const TIsItemOption* p = At(iSlot);
    return p ? p->iID : 0;
}

int TIsItemOptionList::GetOptionItemNo(int iSlot) const
{
    const TIsItemOption* p = At(iSlot);
    return p ? p->iItemNo : 0;
}

// Level 0 is returned both for a slot out of range and for an option stored at level 0; At tells
// the two apart.
int TIsItemOptionList::GetOptionLevel(int iSlot) const
{
    const TIsItemOption* p = At(iSlot);
    return p ? p->btLevel : 0;
}

int TIsItemOptionList::GetOptionExp(int iSlot) const
{
    const TIsItemOption* p = At(iSlot);
    return p ? p->iParam : 0;
}

int TIsItemOptionList::GetOptionValue(int iSlot) const
{
    const TIsItemOption* p = At(iSlot);
    return p ? p->btValue1 : 0;
}

int TIsItemOptionList::GetOptionValue2(int iSlot) const
{
    const TIsItemOption* p = At(iSlot);
    return p ? p->btValue2 : 0;
}

int TIsItemOptionList::GetOptionExpireTime(int iSlot) const
{
    const TIsItemOption* p = At(iSlot);
    return p ? p->iExpire : 0;
}

template <class A> void TIsItemOptionList::Fields(A& a)
{
    TCtList(a, m_Options, 2, kEntryBits, kMaxWireEntries, "TIsItemOptionList",
            [](A& a, TIsItemOption& o)
            {
                a.Int(o.iID, 32);
                a.Int(o.iItemNo, 16);
                // The BYTE members travel in four bits, which have room for 0 to 15 only.
                a.IntAs(o.btLevel, 4);
                a.Int(o.iParam, 32);
                a.IntAs(o.btValue1, 4);
                a.IntAs(o.btValue2, 4);
                a.Int(o.iExpire, 32);
            });
}

TIsItemRecord::TIsItemRecord()
    : m_iOwnerOID(0), m_iUniqueID(0), m_iItemNo(0), m_iLocation(0), m_iEnduring(0), m_iCount(0),
      m_iUsableCount(0), m_iRefine(0), m_iColumn(0), m_iRow(0), m_iPage(0), m_llExpireTime(0),
      m_iOptionCount(0), m_iOptionLv(0), m_iOptionExp(0), m_iLimitBreakCount(0)
{
}

template <class A> void TIsItemRecord::Fields(A& a, BOOL bOwnerHead)
{
    // Both ends must pass the same bOwnerHead. If only the writer sent this head, the reader would
    // take each later field from 25 + 4 = 29 bits too early.
    if (bOwnerHead)
    {
        a.Int(m_iOwnerOID, 25);
        a.Int(m_iLocation, 4);
    }
    a.Int(m_iUniqueID, 32);
    a.Int(m_iItemNo, 16);
    a.Int(m_iEnduring, 16);
    a.Int(m_iUsableCount, 8);
    a.Int(m_iCount, 11);
    a.Str(m_sName);
    a.Int(m_iRefine, 4);
    a.Int(m_iColumn, 4);
    a.Int(m_iRow, 4);
    a.Int(m_iPage, 4);
    // Only the low 32 bits travel. The casts through uint32_t keep late times positive: 3000000000
    // becomes -1294967296 in iExpire and is widened back to 3000000000 on reading.
    int iExpire = (int)(uint32_t)m_llExpireTime;
    a.Int(iExpire, 32);
    // Only a reader that is still good stores the time, so a failed read keeps the old one and
    // writing leaves the member alone, as Write's const_cast requires.
    if constexpr (A::kReading)
        if (a.Good())
            m_llExpireTime = (int64_t)(uint32_t)iExpire;
    m_RandValue.Fields(a);
    a.Int(m_iOptionCount, 2);
    a.Int(m_iOptionLv, 4);
    a.Int(m_iOptionExp, 32);
    a.Int(m_iLimitBreakCount, 4);
    m_OptionList.Fields(a);
}

// Writing changes nothing, so a const record is written through the same list.
void TIsItemRecord::Write(TCtFieldWriter& w, BOOL bOwnerHead) const
{
    const_cast<TIsItemRecord*>(this)->Fields(w, bOwnerHead);
}

void TIsItemRecord::Read(TCtFieldReader& r, BOOL bOwnerHead)
{
    Fields(r, bOwnerHead);
}

// The template bodies are visible only in this source file, so other sources link against these
// instantiations. A further reader or writer type needs its own lines here, after the definitions.
template void TIsRandValue::Fields(TCtFieldWriter&);
template void TIsRandValue::Fields(TCtFieldReader&);
template void TIsItemOptionList::Fields(TCtFieldWriter&);
template void TIsItemOptionList::Fields(TCtFieldReader&);
template void TIsItemRecord::Fields(TCtFieldWriter&, BOOL);
template void TIsItemRecord::Fields(TCtFieldReader&, BOOL);

// Returns 0 with a full copy in out, or -1 with out untouched. Changes to the copy do not reach
// the list; the non-const Find gives access to the stored record.
int TIsItemList::FindItem(int iUniqueID, TIsItemRecord& out) const
{
    const_iterator it = Find(iUniqueID);
    if (it == end())
        return -1;
    out = *it;
    return 0;
}

TIsItemList::const_iterator TIsItemList::Find(int iUniqueID) const
{
    for (const_iterator it = begin(); it != end(); ++it)
        if (it->m_iUniqueID == iUniqueID)
            return it;
    return end();
}

TIsItemList::iterator TIsItemList::Find(int iUniqueID)
{
    for (iterator it = begin(); it != end(); ++it)
        if (it->m_iUniqueID == iUniqueID)
            return it;
    return end();
}

int TIsItemList::FindItemAt(int iColumn, int iRow, int iPage, TIsItemRecord& out) const
{
    for (const TIsItemRecord& r : *this)
        if (r.m_iColumn == iColumn && r.m_iRow == iRow && r.m_iPage == iPage)
        {
            out = r;
            return 0;
        }
    return -1;
}

int TIsItemMap::FindItem(int iUniqueID, TIsItemRecord& out) const
{
    const_iterator it = Find(iUniqueID);
    if (it == end())
        return -1;
    out = it->second;
    return 0;
}

// Compares the id inside each record and never consults the map's own key, so the search is linear
// and the first match in map order wins.
TIsItemMap::const_iterator TIsItemMap::Find(int iUniqueID) const
{
    for (const_iterator it = begin(); it != end(); ++it)
        if (it->second.m_iUniqueID == iUniqueID)
            return it;
    return end();
}

int TIsItemMap::FindItemAt(int iColumn, int iRow, int iPage, TIsItemRecord& out) const
{
    for (const auto& kv : *this)
        if (kv.second.m_iColumn == iColumn && kv.second.m_iRow == iRow && kv.second.m_iPage == iPage)
        {
            out = kv.second;
            return 0;
        }
    return -1;
}
