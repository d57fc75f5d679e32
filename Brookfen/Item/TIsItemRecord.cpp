#include "Brookfen/Item/TIsItemRecord.h"

#include "Brookfen/Client/TCtMsgFields.h"

void TIsRandValue::Write(TCtFieldWriter& w) const
{
    w.Int(iPrefixNo != 0 ? 1 : 0, 1);
    if (iPrefixNo != 0)
    {
        w.Int(iPrefixNo, 8);
        w.Int(iPrefixGrade, 4);
    }
    w.Int(iPostfixNo != 0 ? 1 : 0, 1);
    if (iPostfixNo != 0)
    {
        w.Int(iPostfixNo, 8);
        w.Int(iPostfixGrade, 4);
    }
}

void TIsRandValue::Read(TCtFieldReader& r)
{
    *this = TIsRandValue();
    int iPresent = 0;
    r.Int(iPresent, 1);
    if (r.Good() && iPresent)
    {
        r.Int(iPrefixNo, 8);
        r.Int(iPrefixGrade, 4);
    }
    iPresent = 0;
    r.Int(iPresent, 1);
    if (r.Good() && iPresent)
    {
        r.Int(iPostfixNo, 8);
        r.Int(iPostfixGrade, 4);
    }
}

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

void TIsItemOptionList::Write(TCtFieldWriter& w) const
{
    // More than three entries do not fit the count; the stream reports it.
    w.Int((int)m_Options.size(), 2);
    for (const TIsItemOption& o : m_Options)
    {
        w.Int(o.iID, 32);
        w.Int(o.iItemNo, 16);
        w.Int(o.btLevel, 4);
        w.Int(o.iParam, 32);
        w.Int(o.btValue1, 4);
        w.Int(o.btValue2, 4);
        w.Int(o.iExpire, 32);
    }
}

void TIsItemOptionList::Read(TCtFieldReader& r)
{
    m_Options.clear();
    int iCount = 0;
    if (!r.Count(iCount, 2, kEntryBits, kMaxWireEntries, "TIsItemOptionList"))
        return;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TIsItemOption o;
        int iLevel = 0, iBreaks = 0, iLife = 0;
        r.Int(o.iID, 32);
        r.Int(o.iItemNo, 16);
        r.Int(iLevel, 4);
        r.Int(o.iParam, 32);
        r.Int(iBreaks, 4);
        r.Int(iLife, 4);
        r.Int(o.iExpire, 32);
        if (!r.Good())
            break;
        o.btLevel = (BYTE)iLevel;
        o.btValue1 = (BYTE)iBreaks;
        o.btValue2 = (BYTE)iLife;
        m_Options.push_back(o);
    }
}

TIsItemRecord::TIsItemRecord()
    : m_iOwnerOID(0), m_iUniqueID(0), m_iItemNo(0), m_iLocation(0), m_iEnduring(0), m_iCount(0),
      m_iUsableCount(0), m_iRefine(0), m_iColumn(0), m_iRow(0), m_iPage(0), m_llExpireTime(0),
      m_iOptionCount(0), m_iOptionLv(0), m_iOptionExp(0), m_iLimitBreakCount(0)
{
}

void TIsItemRecord::Write(TCtFieldWriter& w, BOOL bOwnerHead) const
{
    if (bOwnerHead)
    {
        w.Int(m_iOwnerOID, 25);
        w.Int(m_iLocation, 4);
    }
    w.Int(m_iUniqueID, 32);
    w.Int(m_iItemNo, 16);
    w.Int(m_iEnduring, 16);
    w.Int(m_iUsableCount, 8);
    w.Int(m_iCount, 11);
    w.Str(m_sName);
    w.Int(m_iRefine, 4);
    w.Int(m_iColumn, 4);
    w.Int(m_iRow, 4);
    w.Int(m_iPage, 4);
    w.Int((int)(uint32_t)m_llExpireTime, 32);
    m_RandValue.Write(w);
    w.Int(m_iOptionCount, 2);
    w.Int(m_iOptionLv, 4);
    w.Int(m_iOptionExp, 32);
    w.Int(m_iLimitBreakCount, 4);
    m_OptionList.Write(w);
}

void TIsItemRecord::Read(TCtFieldReader& r, BOOL bOwnerHead)
{
    if (bOwnerHead)
    {
        r.Int(m_iOwnerOID, 25);
        r.Int(m_iLocation, 4);
    }
    r.Int(m_iUniqueID, 32);
    r.Int(m_iItemNo, 16);
    r.Int(m_iEnduring, 16);
    r.Int(m_iUsableCount, 8);
    r.Int(m_iCount, 11);
    r.Str(m_sName);
    r.Int(m_iRefine, 4);
    r.Int(m_iColumn, 4);
    r.Int(m_iRow, 4);
    r.Int(m_iPage, 4);
    int iExpire = 0;
    r.Int(iExpire, 32);
    if (r.Good())
        m_llExpireTime = (int64_t)(uint32_t)iExpire;
    m_RandValue.Read(r);
    r.Int(m_iOptionCount, 2);
    r.Int(m_iOptionLv, 4);
    r.Int(m_iOptionExp, 32);
    r.Int(m_iLimitBreakCount, 4);
    if (r.Good())
        m_OptionList.Read(r);
}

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
