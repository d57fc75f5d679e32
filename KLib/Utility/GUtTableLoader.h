#pragma once
// Table loaders: one table of a data table file turned into row objects keyed by id.
#include <deque>
#include <map>
#include <new>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GUtTable;
class GUtTableListData;

class GUtTableEntry
{
public:
    GUtTableEntry() : m_iEntryID(-1) {}
    virtual ~GUtTableEntry() {}
    // ppCells has one entry per column of the table; entry 0 is null when the first column was the id.
    virtual void _UpdateByString(const GUtString** ppCells) = 0;

    int m_iEntryID;
};

class GUtTableLoader;

// One element of a batch-load list; an m_iTblID of -1 ends the list.
struct GUtTblLoadDirective
{
    int m_iTblID;
    GUtTableLoader* m_pDestTbl;
    BOOL m_bLoaded;
};

class GUtTableLoader
{
public:
    explicit GUtTableLoader(BOOL bAutoAssignID);
    virtual ~GUtTableLoader();
    GUtTableLoader(const GUtTableLoader&) = delete;
    GUtTableLoader& operator=(const GUtTableLoader&) = delete;

    virtual BOOL LoadTable(GUtTableListData* pTable);
    virtual GUtTableEntry* CreateEntry() = 0;

    BOOL LoadTable(GUtTable& table, int iTableID);
    BOOL LoadTable(const char* pPath, int iTableID);
    static BOOL BatchLoadTable(const GUtString& sPath, GUtTblLoadDirective* pDirectives);

    void AutoDelete(BOOL bOn) { m_bAutoDelete = bOn; }
    void AutoAssignID(BOOL bOn) { m_bAutoAssignID = bOn; }
    // Cell positions the rows read. Rows always get at least this many (and never fewer than
    // MIN_CELL_POSITIONS); positions past the table's columns hold empty cells, with one warning per
    // load when a declared count is not met.
    void SetCellCount(int iCount) { m_iCellCount = iCount; }
    int GetCellCount() const { return m_iCellCount; }

    enum
    {
        MIN_CELL_POSITIONS = 256,
    };

    void CleanUp();
    GUtTableEntry* FindEntry(int iID) const;
    BOOL DeleteEntry(int iID);
    int Size() const { return static_cast<int>(m_mapEntries.size()); }
    GUtTableEntry* GetFirstEntry();
    GUtTableEntry* GetNextEntry();
    int GetCurEntryID() const;

protected:
    // Inserts the row under its id, or deletes it with the duplicate warning when the id is taken.
    void _Insert(GUtTableEntry* pEntry, const char* pWarningTail);

    std::map<int, GUtTableEntry*> m_mapEntries;
    std::map<int, GUtTableEntry*>::iterator m_itCursor;
    BOOL m_bAutoDelete;
    BOOL m_bAutoAssignID;
    int m_iCellCount;
};

class GUtStringTableEntry : public GUtTableEntry
{
public:
    explicit GUtStringTableEntry(int iColumnCount) : m_iColumnCount(iColumnCount) {}
    void _UpdateByString(const GUtString** ppCells) override;

    std::deque<GUtString> m_qString;
    int m_iColumnCount;
};

class GUtStringTableLoader : public GUtTableLoader
{
public:
    explicit GUtStringTableLoader(int iColumnCount) : GUtTableLoader(FALSE), m_iColumnCount(iColumnCount) {}
    using GUtTableLoader::LoadTable;
    BOOL LoadTable(GUtTableListData* pTable) override;
    GUtTableEntry* CreateEntry() override { return new (std::nothrow) GUtStringTableEntry(m_iColumnCount); }

    const GUtString* GetString(int iID, int iIndex = 0) const;

private:
    int m_iColumnCount;
};
