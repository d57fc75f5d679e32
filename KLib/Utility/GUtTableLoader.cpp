#include "KLib/Utility/GUtTableLoader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

namespace
{
const GUtString g_sEmptyCell;

GUtTableListData* FindTable(GUtTable& table, int iTableID)
{
    for (GUtTableListData* p = table.GetFirstTable(); p; p = table.GetNextTable())
        if (p->GetTableID() == iTableID)
            return p;
    return nullptr;
}

// A table whose cells do not cover rows x columns (a zero third dimension) gives empty cells past its end.
const GUtString* CellOrEmpty(const GUtTableListData* pTable, int k)
{
    const GUtString* p = pTable->GetCell(k);
    return p ? p : &g_sEmptyCell;
}

// Rows the file's data never reached (it ended early) get no row object.
int RowsWithCells(const GUtTableListData* pTable, int iRows, int iColumns)
{
    const int iFilled = pTable->GetFilledCellCount();
    if (iFilled >= pTable->GetCellCount())
        return iRows;
    const int64_t llRows = (static_cast<int64_t>(iFilled) + iColumns - 1) / iColumns;
    return llRows < iRows ? static_cast<int>(llRows) : iRows;
}
} // namespace

GUtTableLoader::GUtTableLoader(BOOL bAutoAssignID)
    : m_itCursor(m_mapEntries.end()), m_bAutoDelete(TRUE), m_bAutoAssignID(bAutoAssignID),
      m_iCellCount(0)
{
}

GUtTableLoader::~GUtTableLoader()
{
    if (m_bAutoDelete)
        CleanUp();
}

void GUtTableLoader::CleanUp()
{
    for (auto& entry : m_mapEntries)
        delete entry.second;
    m_mapEntries.clear();
    m_itCursor = m_mapEntries.end();
}

void GUtTableLoader::_Insert(GUtTableEntry* pEntry, const char* pWarningTail)
{
    if (!m_mapEntries.emplace(pEntry->m_iEntryID, pEntry).second)
    {
        debug_out << "Warning: GUtTableLoader::LoadTable(). duplicated entry " << pEntry->m_iEntryID << pWarningTail;
        delete pEntry;
    }
}

BOOL GUtTableLoader::LoadTable(GUtTableListData* pTableData)
{
    const GUtTableListData* pTable = pTableData;
    const int iRows = pTable->GetDimension(0);
    const int iColumns = pTable->GetDimension(1);
    if (iRows == 0 || iColumns == 0)
        return FALSE;
    // Row parsers read fixed positions: a short table gives them empty cells rather than a read past the row.
    if (m_iCellCount > iColumns)
        debug_out << "Warning: GUtTableLoader::LoadTable(). table " << pTable->GetTableID() << " has " << iColumns
                  << " columns, rows read " << m_iCellCount << ", missing cells read empty\n";
    const int iPositions = std::max({iColumns, m_iCellCount, static_cast<int>(MIN_CELL_POSITIONS)});
    std::vector<const GUtString*> vCells(iPositions, &g_sEmptyCell);
    const int iRowsWithCells = RowsWithCells(pTable, iRows, iColumns);
    for (int r = 0; r < iRowsWithCells; ++r)
    {
        GUtTableEntry* pEntry = CreateEntry();
        // A row that cannot be made ends the load with the rows read so far.
        if (!pEntry)
        {
            debug_out << "Error! GUtTableLoader::LoadTable(), no memory for row " << r << "\n";
            return FALSE;
        }
        const int iFirst = r * iColumns;
        if (m_bAutoAssignID)
        {
            pEntry->m_iEntryID = r;
            for (int c = 0; c < iColumns; ++c)
                vCells[c] = CellOrEmpty(pTable, iFirst + c);
        }
        else
        {
            int iID = CellOrEmpty(pTable, iFirst)->ToInteger();
            if (m_mapEntries.count(iID))
            {
                debug_out << "Warning: GUtTableLoader::LoadTable(). duplicated entry " << iID
                          << " found, ignore entry\n";
                delete pEntry;
                continue;
            }
            pEntry->m_iEntryID = iID;
            vCells[0] = nullptr;
            for (int c = 1; c < iColumns; ++c)
                vCells[c] = CellOrEmpty(pTable, iFirst + c);
        }
        pEntry->_UpdateByString(vCells.data());
        _Insert(pEntry, " found, ignore entry\n");
    }
    return TRUE;
}

BOOL GUtTableLoader::LoadTable(GUtTable& table, int iTableID)
{
    CleanUp();
    GUtTableListData* pTable = FindTable(table, iTableID);
    if (!pTable)
    {
        debug_out << "GUtTableLoader::LoadTable(), cannot load table with id " << iTableID << "\n";
        return FALSE;
    }
    LoadTable(pTable);
    return TRUE;
}

BOOL GUtTableLoader::LoadTable(const char* pPath, int iTableID)
{
    CleanUp();
    GUtTable table;
    if (!table.Load(pPath))
        return FALSE;
    GUtTableListData* pTable = FindTable(table, iTableID);
    if (!pTable)
    {
        debug_out << "GUtTableLoader::LoadTable(), cannot load table with id " << iTableID << "\n";
        return FALSE;
    }
    LoadTable(pTable);
    debug_out.DisplayMsg(0, "LoadTable", "%s %d ok.", pPath, iTableID);
    return TRUE;
}

BOOL GUtTableLoader::BatchLoadTable(const GUtString& sPath, GUtTblLoadDirective* pDirectives)
{
    for (GUtTblLoadDirective* p = pDirectives; p->m_iTblID != -1; ++p)
        p->m_bLoaded = FALSE;
    GUtTable table;
    if (!table.Load(sPath.c_str()))
        return FALSE;
    for (GUtTableListData* pTable = table.GetFirstTable(); pTable; pTable = table.GetNextTable())
    {
        for (GUtTblLoadDirective* p = pDirectives; p->m_iTblID != -1; ++p)
            if (p->m_iTblID == pTable->GetTableID())
            {
                p->m_bLoaded = p->m_pDestTbl->LoadTable(pTable);
                break;
            }
    }
    BOOL bResult = TRUE;
    for (GUtTblLoadDirective* p = pDirectives; p->m_iTblID != -1; ++p)
        if (p->m_bLoaded != TRUE)
        {
            debug_out << "Error! GUtTableLoader::BatchLoadTable(), table index " << p->m_iTblID << " not loaded\n";
            bResult = FALSE;
        }
    return bResult;
}

GUtTableEntry* GUtTableLoader::FindEntry(int iID) const
{
    auto it = m_mapEntries.find(iID);
    return it == m_mapEntries.end() ? nullptr : it->second;
}

BOOL GUtTableLoader::DeleteEntry(int iID)
{
    auto it = m_mapEntries.find(iID);
    if (it == m_mapEntries.end())
        return FALSE;
    // A cursor on the deleted row moves on to the next one.
    if (m_itCursor == it)
        ++m_itCursor;
    delete it->second;
    m_mapEntries.erase(it);
    return TRUE;
}

GUtTableEntry* GUtTableLoader::GetFirstEntry()
{
    m_itCursor = m_mapEntries.begin();
    return GetNextEntry();
}

GUtTableEntry* GUtTableLoader::GetNextEntry()
{
    if (m_itCursor == m_mapEntries.end())
        return nullptr;
    return (m_itCursor++)->second;
}

int GUtTableLoader::GetCurEntryID() const
{
    return m_itCursor == m_mapEntries.end() ? -1 : m_itCursor->first;
}

// ---------------------------------------------------------------------------------------------------------

void GUtStringTableEntry::_UpdateByString(const GUtString** ppCells)
{
    for (int c = 0; c < m_iColumnCount; ++c)
        m_qString.push_back(*ppCells[c]);
}

BOOL GUtStringTableLoader::LoadTable(GUtTableListData* pTableData)
{
    const GUtTableListData* pTable = pTableData;
    const int iRows = pTable->GetDimension(0);
    const int iColumns = pTable->GetDimension(1);
    if (iRows == 0 || iColumns == 0)
        return FALSE;
    // Columns the table does not have read as empty cells.
    std::vector<const GUtString*> vCells(std::max(iColumns, m_iColumnCount), &g_sEmptyCell);
    const int iRowsWithCells = RowsWithCells(pTable, iRows, iColumns);
    for (int r = 0; r < iRowsWithCells; ++r)
    {
        GUtTableEntry* pEntry = CreateEntry();
        pEntry->m_iEntryID = r;
        for (int c = 0; c < iColumns; ++c)
            vCells[c] = pTable->GetCell(r * iColumns + c);
        pEntry->_UpdateByString(vCells.data());
        _Insert(pEntry, "found, ignore entry\n");
    }
    return TRUE;
}

const GUtString* GUtStringTableLoader::GetString(int iID, int iIndex) const
{
    if (iIndex < 0 || iIndex >= m_iColumnCount)
        return nullptr;
    const GUtStringTableEntry* pEntry = static_cast<const GUtStringTableEntry*>(FindEntry(iID));
    if (!pEntry || iIndex >= static_cast<int>(pEntry->m_qString.size()))
        return nullptr;
    return &pEntry->m_qString[iIndex];
}
