#pragma once
// Data table files: any number of n-dimensional tables of text cells, in the text form ".tab" or the
// compressed binary form ".btb".
#include <cstdint>
#include <cstdio>
#include <set>
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class GUtTokenizer;

// One table. Cells are numbered in row-major order and kept in blocks of 64.
class GUtTableListData : public GUtListData
{
public:
    enum
    {
        BLOCK_SHIFT = 6,
        BLOCK_CELLS = 1 << BLOCK_SHIFT,
        // Tables with more cells than this (4 Mi) are refused.
        MAX_CELLS = 1 << 22,
        // Cells all tables of one load may declare together (16 Mi).
        MAX_LOAD_CELLS = 1 << 24,
        MAX_DIMENSIONS = 32,
    };

    GUtTableListData();
    ~GUtTableListData() override;
    GUtTableListData(const GUtTableListData&) = delete;
    GUtTableListData& operator=(const GUtTableListData&) = delete;

    int GetTableID() const { return m_iTableID; }
    // Number of dimensions, 0 before they are read.
    int GetDimensionCount() const { return m_piDimensions ? m_piDimensions[0] : 0; }
    // Size of dimension i (from 0); 0 outside the dimensions.
    int GetDimension(int i) const;
    int GetCellCount() const;
    // Cells the file reached: the cell count, or fewer when a text file's data ended early. Rows that
    // start at or past it have no cells.
    int GetFilledCellCount() const { return m_iFilledCells; }
    void _SetFilledCellCount(int iCount);
    // Cell k, or null outside 0 .. GetCellCount() - 1.
    GUtString* GetCell(int k);
    const GUtString* GetCell(int k) const;

    // Cell k (inside the cells) becomes the n bytes at pBytes. A cell not set before keeps its bytes in the
    // table's own store instead of a buffer of its own; it is the string Assign would give all the same.
    void _SetCell(int k, const char* pBytes, int n);

    // Sets id and dimensions and allocates empty cells. FALSE, leaving the table without dimensions,
    // when a size is negative or the cell count passes MAX_CELLS.
    BOOL _Create(int iTableID, int iDimensionCount, const int* piSizes);

private:
    void _Free();
    // A fresh chunk with room for iNeeded bytes after its link.
    void _NewChunk(int iNeeded);

    int m_iTableID;
    int* m_piDimensions; // [0] = n, [1..n] = sizes
    int m_iRowDataSize;
    int m_iFilledCells;
    int m_iBlockCount;
    GUtString** m_ppBlocks;
    // The cells' bytes, in chunks that never move (each starts with the link to the one before).
    char* m_pChunk;
    int m_iChunkUsed;
    int m_iChunkSize;
};

class GUtTable
{
public:
    GUtTable();
    virtual ~GUtTable();
    GUtTable(const GUtTable&) = delete;
    GUtTable& operator=(const GUtTable&) = delete;

    void Clear();
    BOOL Load(const char* pPath);
    BOOL Save(const char* pPath, BOOL bBinary);

    GUtTableListData* GetFirstTable();
    GUtTableListData* GetNextTable();
    int GetTableCount() const { return m_Tables.GetCount(); }
    const GUtString& GetFileName() const { return m_sFileName; }

    // Readers over a stream that the caller opened and closes.
    BOOL _ReadText(FILE* pFile);
    BOOL _ReadBinary(FILE* pFile);
    BOOL _WriteText(FILE* pFile);
    BOOL _WriteBinary(FILE* pFile);

private:
    enum KeywordSearch
    {
        KEYWORD_FOUND,
        KEYWORD_OTHER,
        KEYWORD_END,
    };

    int _ReadCell(GUtString& sCell);
    KeywordSearch _SearchKeyword(int iKeyword);
    int _KeywordIndex(const GUtString& sCell) const;
    BOOL _ReadTable();
    BOOL _ReadDimensions(GUtTableListData* pTable, int iTableID);
    BOOL _ReadRawData(GUtTableListData* pTable);
    int _Line() const;
    // FALSE, with a log line, when the declared cells cannot be in the rest of the file or pass the
    // load's total.
    BOOL _AcceptDeclaredCells(int iTableID, int64_t llCells, int64_t llBytesLeft, int64_t llBytesPerCell);

    GUtString m_sFileName;
    GUtLList m_Tables; // of GUtTableListData, in file order
    GUtTokenizer* m_pTokenizer;
    int m_iSearchedKeyword;
    int m_iLastTableID;
    std::set<int> m_setTableIDs;
    int m_iMessageType;
    int64_t m_llLoadCells; // cells declared so far in the current load
    GUtString m_sPart;     // the text reader's buffer for the rest of a quoted cell
};
