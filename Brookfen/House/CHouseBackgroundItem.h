#pragma once
// The items a house keeps without placing them on its grid: full item records, identified by the
// record's 32-bit item id, in the order they were added. The house messages carry them in the record's
// short form (no owner head).
#include <cstdint>
#include <vector>

#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/Utility/GUtTypes.h"

class GUtStream;

class CHouseBackgroundItem
{
  public:
    CHouseBackgroundItem() = default;
    CHouseBackgroundItem(const CHouseBackgroundItem& other) : m_Record(other.m_Record) {}
    CHouseBackgroundItem& operator=(const CHouseBackgroundItem& other)
    {
        m_Record = other.m_Record;
        return *this;
    }
    virtual ~CHouseBackgroundItem() = default;

    TIsItemRecord& GetRecord() { return m_Record; }
    const TIsItemRecord& GetRecord() const { return m_Record; }
    // The record's id as the list compares it.
    uint32_t GetID() const { return static_cast<uint32_t>(m_Record.m_iUniqueID); }

    // The short form in the stream's current framing.
    void WriteTo(GUtStream* pStream) const;
    // FALSE when a field could not be read; the fields after it keep what they had.
    BOOL ReadFrom(GUtStream* pStream);

    TIsItemRecord m_Record;
};

class CHouseBackgroundItemList
{
  public:
    CHouseBackgroundItemList() = default;
    virtual ~CHouseBackgroundItemList() { Clear(); }
    CHouseBackgroundItemList(const CHouseBackgroundItemList&) = delete;
    CHouseBackgroundItemList& operator=(const CHouseBackgroundItemList&) = delete;

    // 0 when absent; else the entry is deleted and 1.
    virtual int RemoveItem(uint64_t uID);

    int GetCount() const { return static_cast<int>(m_vItem.size()); }
    // The first entry with that id, or the count; ids above 32 bits match nothing.
    int FindIndex(uint64_t uID) const;
    CHouseBackgroundItem* GetAt(int iIndex) const;
    CHouseBackgroundItem* Find(uint64_t uID) const { return GetAt(FindIndex(uID)); }
    // Takes the entry and 1; 0 when its id is there already (the caller keeps it).
    int AddItem(CHouseBackgroundItem* pItem);
    void Clear();

  private:
    std::vector<CHouseBackgroundItem*> m_vItem;
};
