#pragma once
// Singly linked list threaded through a link word inside each item (no separate nodes). Items keep their
// insertion order; an optional index array gives constant-time access by position; one built-in cursor
// serves GetFirst/GetNext walks. The list owns its items by default. Not thread-safe: even a read-only walk
// moves the cursor.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdio>

// Base of everything a GUtLList holds.
class GUtListData
{
  public:
    GUtListData();
    // When m_bDeleteNext is set, also destroys the detached chain linked after this item.
    virtual ~GUtListData();

    // First pass of a list file: what the reading side's factory needs to create the right item.
    virtual void WriteHead(FILE* pFile);
    // Second pass: the item's body.
    virtual void Write(FILE* pFile);
    virtual void Read(FILE* pFile);
    // Buffer forms; with a null buffer nothing is written and the size that would be written is returned.
    virtual int WriteHeadToBuffer(BYTE* pBuffer);
    virtual int WriteToBuffer(BYTE* pBuffer);
    // iSize is the number of bytes readable at pBuffer; an item never reads beyond them. Returns the
    // bytes consumed, or -1 when the item does not fit.
    virtual int ReadFromBuffer(const BYTE* pBuffer, int iSize);

    void SetName(void* pName) { m_pName = pName; }

    // Key word handed to compare functions; the list never looks into it.
    void* m_pName;
    BOOL m_bDeleteNext;
    GUtListData* m_pNext;
};

// Stock item holding one string; its key word is the address of that string.
class GUtStringListData : public GUtListData
{
  public:
    GUtStringListData();
    explicit GUtStringListData(const GUtString& sText);

    GUtString m_String;
};

// Compare (item key word, key) or (key word a, key word b): 1 when the first sorts after the second,
// 0 when equal, -1 when before.
typedef int (*GUtListCompareFunc)(const void* pFirst, const void* pSecond);
// Clone for AppendCopy: stores a new item made from pSource in rpNew (null adds nothing).
typedef void (*GUtListCloneFunc)(GUtListData*& rpNew, GUtListData* pSource);
// Factory for Read: creates the item whose head is next in the file (null adds nothing).
typedef GUtListData* (*GUtListFileFactory)(FILE* pFile);
// Factory for ReadFromBuffer: creates the item whose head starts at pBuffer (iSize bytes readable) and
// stores the bytes it consumed in riUsed.
typedef GUtListData* (*GUtListBufferFactory)(const BYTE* pBuffer, int iSize, int& riUsed);

// Compare functions for keys that point to numbers.
int GUtCompareInt(const void* pFirst, const void* pSecond);
int GUtCompareFloat(const void* pFirst, const void* pSecond);
int GUtCompareDouble(const void* pFirst, const void* pSecond);

class GUtLList
{
  public:
    // The usual form is (FALSE, TRUE): no index yet, built on the first positional access.
    GUtLList(BOOL bBuildIndex = FALSE, BOOL bAutoIndex = TRUE);
    virtual ~GUtLList();
    // A view of the same items for reading: it never owns or unlinks them, so only the source deletes
    // them; its index, when one is built, is its own.
    GUtLList(const GUtLList& o);
    GUtLList& operator=(const GUtLList&) = delete;

    // Unlinks every item and deletes it when the list owns its items.
    virtual void Clear(BOOL bRebuildIndex = FALSE);
    // Position <= 0 puts the item first; position >= count appends.
    virtual void Insert(int iPos, GUtListData* pItem);
    // Unlinked item handed back to the caller, or null.
    virtual GUtListData* Remove(GUtListData* pItem);
    virtual GUtListData* Remove(int iPos);
    // Deletes iCount items from iIdx on; FALSE (with a warning) on bad arguments.
    virtual BOOL DeleteList(int iIdx, int iCount);
    // Delete always destroys the item, whatever m_bOwnItems says.
    virtual BOOL Delete(GUtListData* pItem);
    virtual BOOL Delete(int iPos);

    void Add(GUtListData* pItem);
    // Links a ready chain (through the items' own links) after the last item.
    void AppendChain(GUtListData* pFirst);
    void AppendCopy(GUtLList* pSource, GUtListCloneFunc pClone);

    void BuildIndex();
    void DropIndex();
    BOOL HasIndex() const { return m_ppIndex != nullptr; }
    int GetIndexCapacity() const { return m_iIndexCapacity; }
    // Stable sort by key words; pCompare(a, b) == 1 means a sorts after b.
    void Sort(GUtListCompareFunc pCompare);

    int GetCount() const { return m_iCount; }
    GUtListData* GetAt(int iPos);
    GUtListData* GetLast();

    GUtListData* SetCurrent(int iPos);
    void SetCurrent(GUtListData* pItem);
    GUtListData* SetCurrentLast();
    GUtListData* GetFirst();
    GUtListData* GetNext();
    int GetCurrentIndex() const { return m_iCurIndex; }
    GUtListData* Find(const void* pKey, GUtListCompareFunc pCompare);
    GUtListData* FindNext(const void* pKey, GUtListCompareFunc pCompare);

    // List file: 4-byte little-endian count, every item's head, then every item's body.
    void Write(FILE* pFile);
    // Appends the items of a list file. FALSE, with a log line, for a bad count or a file that ends
    // early; the items read so far stay in the list.
    BOOL Read(GUtListFileFactory pFactory, FILE* pFile);
    // Total size; with a null buffer nothing is stored and the size to allocate is returned.
    int WriteToBuffer(BYTE* pBuffer);
    // Appends the items stored in the iSize bytes at pBuffer; returns the bytes consumed, or -1 (with a
    // log line) for a buffer that is null, short or inconsistent.
    int ReadFromBuffer(GUtListBufferFactory pFactory, const BYTE* pBuffer, int iSize);

  protected:
    GUtListData* m_pStartList;
    GUtListData* m_pEndList;
    GUtListData** m_ppIndex;
    int m_iCount;
    int m_iIndexCapacity;
    BYTE m_bOwnItems;
    BYTE m_bAutoIndex;
    BYTE m_bBorrowed = 0;
    int m_iCurIndex;
    GUtListData* m_pCurList;

  private:
    void _Release();
    // Grows the index array when iNeeded entries are not below its capacity.
    void _GrowIndex(int iNeeded);
    int _ReadItemsFromBuffer(GUtListBufferFactory pFactory, const BYTE* pBuffer, int iSize, int iCount);
    GUtListData* _ItemAt(int iPos);
    // Leaves no current item; gives null.
    GUtListData* _ClearCursor();
    void _Unlink(GUtListData* pItem, GUtListData* pPrev, int iPos);
};
