#pragma once
// An item instance as the item screens and the item messages see it: who holds it, which item it is,
// where it lies, its state, its random prefix and postfix and its options; plus the two collections the
// item code keeps records in. The wire form is one field list (`Fields`) that the message field writer
// and reader both walk; the reader stops at the first field that fails.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class TCtFieldWriter;
class TCtFieldReader;

// The random prefix and postfix of an item; number 0 means none.
struct TIsRandValue
{
    enum
    {
        kMinBits = 2, // two presence bits
    };
    int iPrefixNo = 0;
    int iPrefixGrade = 0;
    int iPostfixNo = 0;
    int iPostfixGrade = 0;

    // Each pair behind a presence bit (set when its number is not 0). Reading clears all four first; a
    // pair is filled only when its bit is set.
    template <class A> void Fields(A& a);
};

// One mounted option.
struct TIsItemOption
{
    int iID = 0;     // item id of the option item that was mounted
    int iItemNo = 0; // 0 = empty slot
    BYTE btLevel = 0;
    int iParam = 0;    // option experience
    BYTE btValue1 = 0; // limit-break count
    BYTE btValue2 = 0; // remaining life
    int iExpire = 0;   // seconds; 0 = none
};

// The options of an item in slot order; at most three travel.
class TIsItemOptionList
{
  public:
    enum
    {
        kMaxWireEntries = 3,
        kEntryBits = 108,
        kMinBits = 2, // the entry count
    };

    // Updates the option with that key (its expiry only when the new one is non-zero) or appends one; a
    // key of 0 adds nothing.
    void Set(int iKey, int iItemNo, BYTE btLevel, int iParam, BYTE btValue1, BYTE btValue2, int iExpire);
    const TIsItemOption* Find(int iKey) const;
    void Append(const TIsItemOption& option) { m_Options.push_back(option); }
    int Size() const { return (int)m_Options.size(); }
    void Clear() { m_Options.clear(); }
    // Null for a negative slot or one past the last entry.
    const TIsItemOption* At(int iSlot) const;

    // Slot accessors; 0 for a slot that is not there.
    int GetOptionID(int iSlot) const;
    int GetOptionItemNo(int iSlot) const;
    int GetOptionLevel(int iSlot) const;
    int GetOptionExp(int iSlot) const;
    int GetOptionValue(int iSlot) const;  // limit-break count
    int GetOptionValue2(int iSlot) const; // remaining life
    int GetOptionExpireTime(int iSlot) const;

    // The count, then the entries; more than three do not fit the count and the stream reports it.
    // Reading empties the list first, then appends the entries in wire order.
    template <class A> void Fields(A& a);

  private:
    std::vector<TIsItemOption> m_Options;
};

class TIsItemRecord
{
  public:
    enum
    {
        kLocationEquipped = 3,
        // The fewest bits a record without its owner head takes (an empty maker name counted by its
        // length field only); with the head 29 more.
        kMinBits = 188,
        kOwnerHeadBits = 29,
    };

    TIsItemRecord();

    // The wire form; with bOwnerHead the owner id and the container kind come first. Reading
    // overwrites every field the form carries; the owner id and kind only with bOwnerHead.
    template <class A> void Fields(A& a, BOOL bOwnerHead);
    // The same list by direction, for the shop offers and background items that hold a record.
    void Write(TCtFieldWriter& w, BOOL bOwnerHead) const;
    void Read(TCtFieldReader& r, BOOL bOwnerHead);

    int m_iOwnerOID;
    int m_iUniqueID;
    int m_iItemNo;
    int m_iLocation; // container kind: 0 backpack, 1 container, 2 bank, 7 mall storage, 10 account bank
    int m_iEnduring;
    int m_iCount;
    int m_iUsableCount; // remaining uses
    int m_iRefine;
    int m_iColumn;
    int m_iRow;
    int m_iPage;
    // Seconds compared with the server clock; 0 = none. The wire carries the low 32 bits, read back as
    // unsigned seconds.
    int64_t m_llExpireTime;
    TIsRandValue m_RandValue;
    int m_iOptionCount; // SlotNum: option slots the item has (0-3)
    int m_iOptionLv;
    int m_iOptionExp;
    int m_iLimitBreakCount;
    TIsItemOptionList m_OptionList;
    GUtString m_sName; // maker name; empty without a maker
};

// Records in insertion order.
class TIsItemList : public std::vector<TIsItemRecord>
{
  public:
    using std::vector<TIsItemRecord>::vector;
    // 0 and the record copied out when a record has that item id, else -1.
    int FindItem(int iUniqueID, TIsItemRecord& out) const;
    const_iterator Find(int iUniqueID) const;
    iterator Find(int iUniqueID);
    // 0 for the first record at that cell, whatever its container kind; else -1.
    int FindItemAt(int iColumn, int iRow, int iPage, TIsItemRecord& out) const;
};

// Records by item number; equal numbers keep their insertion order.
class TIsItemMap : public std::multimap<int, TIsItemRecord>
{
  public:
    void Add(const TIsItemRecord& record) { insert(std::make_pair(record.m_iItemNo, record)); }
    int FindItem(int iUniqueID, TIsItemRecord& out) const;
    const_iterator Find(int iUniqueID) const;
    int FindItemAt(int iColumn, int iRow, int iPage, TIsItemRecord& out) const;
};
