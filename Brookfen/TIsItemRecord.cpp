/*
 * Stores an item's options by key, and starts an item record with its numbers at zero.
 */
#include "Brookfen/TIsItemRecord.h"

void TIsItemOptionList::Set(int iKey, int iItemNo, BYTE btLevel, int iParam, BYTE btValue1, BYTE btValue2,
                            int iExpire)
{
    if (iKey == 0)
        return;
    TIsItemOption& o = m_Options[iKey];
    o.iItemNo = iItemNo;
    o.btLevel = btLevel;
    o.iParam = iParam;
    o.btValue1 = btValue1;
    o.btValue2 = btValue2;
    // Setting a key with expiry 30 and then again with 0 keeps the 30.
    if (iExpire != 0)
        o.iExpire = iExpire;
}

// The pointer leads into the map: it survives adding other keys, but not Clear.
const TIsItemOption* TIsItemOptionList::Find(int iKey) const
{
    auto it = m_Options.find(iKey);
    return it == m_Options.end() ? nullptr : &it->second;
}

TIsItemRecord::TIsItemRecord()
    : m_iOwnerOID(0), m_iUniqueID(0), m_iItemNo(0), m_iLocation(0), m_iEnduring(0), m_iCount(0),
      m_iRefine(0), m_aiRandValue{}, m_iOptionCount(0)
{
}
