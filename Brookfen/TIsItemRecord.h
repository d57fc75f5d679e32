#pragma once
// An item instance as the item screens see it: who holds it, which item it is, its state and its options.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <map>

struct TIsItemOption
{
    int iItemNo = 0;
    BYTE btLevel = 0;
    int iParam = 0;
    BYTE btValue1 = 0;
    BYTE btValue2 = 0;
    int iExpire = 0;
};

class TIsItemOptionList
{
  public:
    // Updates the option with that key (its expiry only when the new one is non-zero) or adds one; a key of
    // 0 adds nothing.
    void Set(int iKey, int iItemNo, BYTE btLevel, int iParam, BYTE btValue1, BYTE btValue2, int iExpire);
    const TIsItemOption* Find(int iKey) const;
    int Size() const { return (int)m_Options.size(); }
    void Clear() { m_Options.clear(); }

  private:
    std::map<int, TIsItemOption> m_Options;
};

class TIsItemRecord
{
  public:
    enum
    {
        kRandCount = 4,
        kLocationEquipped = 3,
    };

    TIsItemRecord();

    int m_iOwnerOID;
    int m_iUniqueID;
    int m_iItemNo;
    int m_iLocation;
    int m_iEnduring;
    int m_iCount;
    int m_iRefine;
    GUtString m_sName;
    // {first high part, first low part, second high part, second low part} of the two packed values.
    int m_aiRandValue[kRandCount];
    TIsItemOptionList m_OptionList;
    int m_iOptionCount;
};
