#include "KLib/Utility/GUtTable.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTokenizer.h"
#include "Platform/PfFile.h"

namespace
{
FILE* OpenStream(const GUtString& sPath, const char* pMode)
{
    return Pf::OpenStream(std::string(sPath.c_str(), sPath.Length()), pMode);
}

enum
{
    KEY_TABLE,
    KEY_COLON,
    KEY_COMMENT,
    KEY_DIMENSION,
    KEY_RAWDATA,
    KEY_COUNT,
};

const GUtString g_saKeywords[KEY_COUNT] = {GUtString("TABLE:"), GUtString(":"), GUtString("#"),
                                           GUtString("DIMENSION:"), GUtString("RAWDATA:")};

// Sizes of the cell store's chunks, a little under what the memory system's pools and pages round to.
const int kFirstChunkBytes = 2048 - 16;
const int kLastChunkBytes = 65536 - 64;

const char* const TABLE_DELIMITERS = ",#\t\r\"";
const char* const LOAD_ERROR = "GUtTable: Load Table error !";
const char* const LOAD_WARNING = "GUtTable: Load Table warning !";
const char* const CELL_ERROR = "GUtTable load error!";

// Cell reader results.
enum
{
    CELL_OK = 0,
    CELL_OPEN_QUOTE = -1,
    CELL_QUOTED_COMMA = -2,
    CELL_COLON = -3,
    CELL_END = -4,
};

// From a character boundary iFrom, walks whole characters (two bytes for a byte of 0x80 or more, one for any
// other) to n or one past it; runs of plain bytes are crossed eight at a time.
int WalkWholeChars(const unsigned char* p, int iFrom, int n)
{
    int i = iFrom;
    while (i < n)
    {
        while (i + 8 <= n)
        {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        i += (p[i] >= 0x80) ? 2 : 1;
    }
    return i;
}

// TRUE when the text ends in the first byte of a two-byte character.
bool EndsInLeadByte(const GUtString& s)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str());
    int i = 0;
    while (i < s.Length())
        i += (p[i] >= 0x80) ? 2 : 1;
    return i > s.Length();
}

// A double quote that is not the second byte of a two-byte character.
bool HasPlainQuote(const GUtString& s)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str());
    for (int i = 0; i < s.Length(); ++i)
    {
        if (p[i] >= 0x80)
            ++i;
        else if (p[i] == '"')
            return true;
    }
    return false;
}

// The keyword the cell is in any letter case, or -1; compared in place (the keywords are plain ASCII, so a
// cell with a two-byte character is none of them).
int KeywordIndexOf(const char* p, int n)
{
    // Every keyword ends in a colon but "#".
    if ((n != 1 && n != 6 && n != 8 && n != 10) || (p[n - 1] != ':' && (n > 1 || p[0] != '#')))
        return -1;
    for (int i = 0; i < KEY_COUNT; ++i)
    {
        const GUtString& sKey = g_saKeywords[i];
        if (sKey.Length() != n)
            continue;
        const char* k = sKey.c_str();
        int j = 0;
        while (j < n)
        {
            char c = p[j];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            if (c != k[j])
                break;
            ++j;
        }
        if (j == n)
            return i;
    }
    return -1;
}

int KeywordIndexOf(const GUtString& sCell)
{
    return KeywordIndexOf(sCell.c_str(), sCell.Length());
}

// What KeywordIndexOf looks at first, inline: only such a cell can be a keyword.
inline bool MayBeKeyword(const char* p, int n)
{
    return (n == 1 || n == 6 || n == 8 || n == 10) && (p[n - 1] == ':' || (n == 1 && p[0] == '#'));
}

// memcpy without its call for the few bytes most cells have (the copy of a message's texts).
inline void CopyCellBytes(char* pTo, const char* pFrom, int n)
{
    if (n > 64)
        std::memcpy(pTo, pFrom, static_cast<size_t>(n));
    else
        GUtCopyShortBytes(pTo, pFrom, static_cast<size_t>(n));
}

// A colon anywhere but as the last byte: such a token is refused by the cell reader.
inline bool HasColonBeforeLast(const char* p, int n)
{
    for (int i = 0; i < n - 1; ++i)
        if (p[i] == ':')
            return true;
    return false;
}

// A block of empty cells, and its release: a cell still on borrowed bytes owns nothing, so it needs no
// destructor call (most loaded cells are such).
[[gnu::noinline]] GUtString* NewCellBlock()
{
    GUtString* p = static_cast<GUtString*>(::operator new(sizeof(GUtString) * GUtTableListData::BLOCK_CELLS));
    for (int i = 0; i < GUtTableListData::BLOCK_CELLS; ++i)
        new (p + i) GUtString();
    return p;
}

void FreeCellBlock(GUtString* p)
{
    if (!p)
        return;
    for (int i = 0; i < GUtTableListData::BLOCK_CELLS; ++i)
        if (!p[i]._IsBorrowed())
            p[i].~GUtString();
    ::operator delete(p);
}

// Bytes that Windows text reading changes: 0x1A ends the file there, CR LF becomes LF.
bool HasTextModeBytes(const GUtString& s)
{
    const char* p = s.c_str();
    const int n = s.Length();
    if (std::memchr(p, 0x1A, n))
        return true;
    for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '\r', n - (q - p)))) != nullptr; ++q)
        if (q + 1 < p + n && q[1] == '\n')
            return true;
    return false;
}

// A cell that the text reader would not give back as it is (a lead byte at the end would take the
// closing quote as its second byte).
bool CannotWriteAsText(const GUtString& s)
{
    return HasPlainQuote(s) || EndsInLeadByte(s) || s == "," || KeywordIndexOf(s) >= 0 || HasTextModeBytes(s);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

GUtTableListData::GUtTableListData()
    : m_iTableID(-1), m_piDimensions(nullptr), m_iRowDataSize(0), m_iFilledCells(0), m_iBlockCount(0),
      m_ppBlocks(nullptr), m_pChunk(nullptr), m_iChunkUsed(0), m_iChunkSize(0)
{
}

GUtTableListData::~GUtTableListData()
{
    _Free();
}

void GUtTableListData::_Free()
{
    delete[] m_piDimensions;
    m_piDimensions = nullptr;
    if (m_ppBlocks)
    {
        GUT_ASSERT(m_iRowDataSize > 0);
        for (int i = 0; i < m_iBlockCount; ++i)
            FreeCellBlock(m_ppBlocks[i]);
        delete[] m_ppBlocks;
        m_ppBlocks = nullptr;
    }
    // After the cells: none of them frees its borrowed bytes.
    while (m_pChunk)
    {
        char* pPrevious;
        std::memcpy(&pPrevious, m_pChunk, sizeof pPrevious);
        delete[] m_pChunk;
        m_pChunk = pPrevious;
    }
    m_iChunkUsed = 0;
    m_iChunkSize = 0;
    m_iBlockCount = 0;
    m_iRowDataSize = 0;
    m_iFilledCells = 0;
}

void GUtTableListData::_SetFilledCellCount(int iCount)
{
    m_iFilledCells = iCount < 0 ? 0 : (iCount < m_iRowDataSize ? iCount : m_iRowDataSize);
}

int GUtTableListData::GetDimension(int i) const
{
    if (!m_piDimensions || i < 0 || i >= m_piDimensions[0])
        return 0;
    return m_piDimensions[i + 1];
}

int GUtTableListData::GetCellCount() const
{
    return m_iRowDataSize;
}

GUtString* GUtTableListData::GetCell(int k)
{
    if (k < 0 || k >= m_iRowDataSize)
        return nullptr;
    GUtString*& pBlock = m_ppBlocks[k >> BLOCK_SHIFT];
    if (!pBlock)
        pBlock = NewCellBlock();
    return &pBlock[k & (BLOCK_CELLS - 1)];
}

const GUtString* GUtTableListData::GetCell(int k) const
{
    static const GUtString s_sEmpty;
    if (k < 0 || k >= m_iRowDataSize)
        return nullptr;
    const GUtString* pBlock = m_ppBlocks[k >> BLOCK_SHIFT];
    return pBlock ? &pBlock[k & (BLOCK_CELLS - 1)] : &s_sEmpty;
}

void GUtTableListData::_NewChunk(int iNeeded)
{
    // Chunks from 2 KiB, doubling to 64 KiB, so that a small table stays small (a longer cell gets one of
    // its own size): one allocation for hundreds of cells instead of one per cell, one release each when
    // the table goes.
    const int iHead = static_cast<int>(sizeof(char*));
    int iSize = m_pChunk ? 2 * m_iChunkSize : kFirstChunkBytes;
    if (iSize > kLastChunkBytes)
        iSize = kLastChunkBytes;
    if (iSize < iHead + iNeeded)
        iSize = iHead + iNeeded;
    char* pChunk = new char[iSize];
    std::memcpy(pChunk, &m_pChunk, sizeof m_pChunk);
    m_pChunk = pChunk;
    m_iChunkSize = iSize;
    m_iChunkUsed = iHead;
}

// Inline: the text reader sets every cell through here.
[[gnu::always_inline]] inline void GUtTableListData::_SetCell(int k, const char* pBytes, int n)
{
    if (k < 0 || k >= m_iRowDataSize)
        return;
    GUtString*& pBlock = m_ppBlocks[k >> BLOCK_SHIFT];
    if (!pBlock)
        pBlock = NewCellBlock();
    GUtString* pCell = &pBlock[k & (BLOCK_CELLS - 1)];
    if (n < 1 || pCell->GetCapacity() != 0)
    {
        pCell->Assign(pBytes, n);
        return;
    }
    const int iNeeded = n + 1;
    if (!m_pChunk || m_iChunkSize - m_iChunkUsed < iNeeded)
        _NewChunk(iNeeded);
    char* p = m_pChunk + m_iChunkUsed;
    CopyCellBytes(p, pBytes, n);
    p[n] = '\0';
    m_iChunkUsed += iNeeded;
    pCell->_UseBorrowed(p, n);
}

BOOL GUtTableListData::_Create(int iTableID, int iDimensionCount, const int* piSizes)
{
    _Free();
    m_iTableID = iTableID;
    if (iDimensionCount < 1 || iDimensionCount > MAX_DIMENSIONS)
        return FALSE;
    int64_t llCells = 1;
    for (int i = 0; i < iDimensionCount; ++i)
    {
        if (piSizes[i] < 0)
            return FALSE;
        llCells *= piSizes[i];
        if (llCells > MAX_CELLS)
            return FALSE;
    }
    m_piDimensions = new int[iDimensionCount + 1];
    m_piDimensions[0] = iDimensionCount;
    std::memcpy(m_piDimensions + 1, piSizes, sizeof(int) * iDimensionCount);
    m_iRowDataSize = static_cast<int>(llCells);
    m_iFilledCells = m_iRowDataSize;
    m_iBlockCount = (m_iRowDataSize + BLOCK_CELLS - 1) / BLOCK_CELLS;
    // A block is made when one of its cells is first asked for, so cells a file declares but never
    // fills cost no strings.
    if (m_iBlockCount > 0)
        m_ppBlocks = new GUtString*[m_iBlockCount]();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------

GUtTable::GUtTable()
    : m_Tables(FALSE, TRUE), m_pTokenizer(nullptr), m_iSearchedKeyword(-1), m_iLastTableID(-1), m_iMessageType(1),
      m_llLoadCells(0)
{
}

GUtTable::~GUtTable()
{
    Clear();
}

void GUtTable::Clear()
{
    m_sFileName.Empty();
    m_Tables.Clear();
    m_setTableIDs.clear();
    delete m_pTokenizer;
    m_pTokenizer = nullptr;
}

GUtTableListData* GUtTable::GetFirstTable()
{
    return static_cast<GUtTableListData*>(m_Tables.GetFirst());
}

GUtTableListData* GUtTable::GetNextTable()
{
    return static_cast<GUtTableListData*>(m_Tables.GetNext());
}

BOOL GUtTable::Load(const char* pPath)
{
    GUtString sPath(pPath);
    GUtFilePath path(sPath.ToUpper());
    const GUtString& sExt = path.GetExtension();
    GUtString sOpened;
    FILE* pFile = nullptr;
    BOOL bBinary = FALSE;
    if (sExt == "TAB")
    {
        sOpened = sPath;
        pFile = OpenStream(sOpened, "r");
    }
    else if (sExt == "BTB")
    {
        sOpened = sPath;
        pFile = OpenStream(sOpened, "rb");
        bBinary = TRUE;
    }
    else if (!sExt.IsEmpty())
    {
        debug_out.DisplayMsg(m_iMessageType, "GUtTable: file format error !", "Table file - %s load error !\n",
                             sPath.c_str());
        return FALSE;
    }
    else
    {
        sOpened = sPath + GUtString(".btb");
        pFile = OpenStream(sOpened, "rb");
        bBinary = TRUE;
        if (!pFile)
        {
            sOpened = sPath + GUtString(".tab");
            pFile = OpenStream(sOpened, "r");
            bBinary = FALSE;
        }
    }
    if (!pFile)
    {
        debug_out.DisplayMsg(m_iMessageType, "GUtTable: file not found!", "Table file - %s load error !\n",
                             sPath.c_str());
        return FALSE;
    }
    m_sFileName = sOpened;
    BOOL bResult = bBinary ? _ReadBinary(pFile) : _ReadText(pFile);
    std::fclose(pFile);
    return bResult;
}

BOOL GUtTable::Save(const char* pPath, BOOL bBinary)
{
    if (!bBinary)
    {
        // A cell the text reader would read differently (a plain double quote, a cut two-byte character,
        // a lone comma, a keyword, 0x1A or CR LF) is refused, so that a saved text file reads back to the
        // same cells.
        for (int t = 0; t < m_Tables.GetCount(); ++t)
        {
            const GUtTableListData* pTable = static_cast<const GUtTableListData*>(m_Tables.GetAt(t));
            for (int k = 0; k < pTable->GetCellCount(); ++k)
                if (CannotWriteAsText(*pTable->GetCell(k)))
                {
                    debug_out.DisplayMsg(m_iMessageType, "GUtTable: can't save cell !",
                                         "Table %d cell %d can't be written as text - %s\n", pTable->GetTableID(),
                                         k, pTable->GetCell(k)->c_str());
                    return FALSE;
                }
        }
    }
    GUtFilePath path((GUtString(pPath)));
    GUtString sName = path.GetPathWithoutExt() + GUtString(bBinary ? ".btb" : ".tab");
    FILE* pFile = OpenStream(sName, bBinary ? "wb" : "w");
    if (!pFile)
    {
        debug_out.DisplayMsg(m_iMessageType, "GUtTable: can't open file !", "Table file - %s save error !\n",
                             sName.c_str());
        return FALSE;
    }
    BOOL bResult = bBinary ? _WriteBinary(pFile) : _WriteText(pFile);
    if (std::fclose(pFile) != 0)
        bResult = FALSE;
    return bResult;
}

// ---------------------------------------------------------------------------------------------------------
// Text form

int GUtTable::_Line() const
{
    return m_pTokenizer->GetLineCount() + 1;
}

BOOL GUtTable::_AcceptDeclaredCells(int iTableID, int64_t llCells, int64_t llBytesLeft, int64_t llBytesPerCell)
{
    // A text cell after the first takes at least its comma, a binary cell its 4-byte length.
    const int64_t llNeeded = llBytesPerCell == 1 ? llCells - 1 : llCells * llBytesPerCell;
    if (llNeeded > llBytesLeft)
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR,
                             "Table %d declares %lld cells, more than the rest of the file holds ! (file: %s)\n",
                             iTableID, static_cast<long long>(llCells), m_sFileName.c_str());
        return FALSE;
    }
    if (m_llLoadCells + llCells > GUtTableListData::MAX_LOAD_CELLS)
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR,
                             "Table %d: more than %d cells in one file ! (file: %s)\n", iTableID,
                             static_cast<int>(GUtTableListData::MAX_LOAD_CELLS), m_sFileName.c_str());
        return FALSE;
    }
    m_llLoadCells += llCells;
    return TRUE;
}

int GUtTable::_KeywordIndex(const GUtString& sCell) const
{
    return KeywordIndexOf(sCell);
}

int GUtTable::_ReadCell(GUtString& sCell)
{
    // The caller's buffer takes each token in place: it is reused from cell to cell.
    for (;;)
    {
        if (!m_pTokenizer->GetToken(sCell))
            return CELL_END;
        if (sCell == ',')
            return CELL_OK;
        if (sCell == '\t' || sCell == '\r')
            continue;
        if (sCell == '#')
        {
            char c = 0;
            while (m_pTokenizer->GetChar(&c) && c != '\n')
            {
            }
            continue;
        }
        break;
    }

    if (sCell == '"')
    {
        if (!m_pTokenizer->ReadUntil(sCell, '"'))
        {
            debug_out.DisplayMsg(m_iMessageType, CELL_ERROR,
                                 "can't find the corresponding(2nd) reserved char - ' \" '. (Line:%d)\n", _Line());
            return CELL_OPEN_QUOTE;
        }
        char cQuote = 0;
        m_pTokenizer->GetChar(&cQuote);
        // A quote right after a lead byte is that character's second byte. The walk over whole characters
        // goes on from where it stopped, so a long cell is walked once.
        int iWalk = WalkWholeChars(reinterpret_cast<const unsigned char*>(sCell.c_str()), 0, sCell.Length());
        if (iWalk > sCell.Length())
        {
            std::string sText(sCell.c_str(), sCell.Length());
            while (iWalk > static_cast<int>(sText.size()))
            {
                sText += '"';
                if (!m_pTokenizer->ReadUntil(m_sPart, '"'))
                {
                    debug_out.DisplayMsg(m_iMessageType, CELL_ERROR,
                                         "can't find the corresponding(2nd) reserved char - ' \" '. (Line:%d) \n",
                                         _Line());
                    return CELL_OPEN_QUOTE;
                }
                m_pTokenizer->GetChar(&cQuote);
                sText.append(m_sPart.c_str(), m_sPart.Length());
                iWalk = WalkWholeChars(reinterpret_cast<const unsigned char*>(sText.data()), iWalk,
                                       static_cast<int>(sText.size()));
            }
            sCell.Assign(sText.data(), static_cast<int>(sText.size()));
        }
        if (sCell == ',')
        {
            debug_out.DisplayMsg(m_iMessageType, CELL_ERROR, "sorry, reserved char - ' \" '. (Line:%d) \n",
                                 _Line());
            return CELL_QUOTED_COMMA;
        }
        return CELL_OK;
    }

    // A colon anywhere but as the last byte.
    const char* p = sCell.c_str();
    const int iLast = sCell.Length() - 1;
    int iColon = 0;
    while (iColon < iLast && p[iColon] != ':')
        ++iColon;
    if (iColon < iLast)
    {
        debug_out.DisplayMsg(m_iMessageType, CELL_ERROR,
                             "you must separate this token as two part - '%s'(location:see the next error message!) "
                             "(Line:%d)\n",
                             sCell.c_str(), _Line());
        return CELL_COLON;
    }
    return CELL_OK;
}

GUtTable::KeywordSearch GUtTable::_SearchKeyword(int iKeyword)
{
    m_iSearchedKeyword = iKeyword;
    GUtString sCell;
    for (;;)
    {
        if (_ReadCell(sCell) != CELL_OK)
            return KEYWORD_END;
        int iIndex = _KeywordIndex(sCell);
        if (iIndex == iKeyword)
            return KEYWORD_FOUND;
        if (iIndex >= 0)
        {
            debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR,
                                 "Unexpected token - %s when searching %s after tableID:%d, (file: %s, Line:%d)\n",
                                 sCell.c_str(), g_saKeywords[iKeyword].c_str(), m_iLastTableID, m_sFileName.c_str(),
                                 _Line());
            return KEYWORD_OTHER;
        }
    }
}

BOOL GUtTable::_ReadText(FILE* pFile)
{
    delete m_pTokenizer;
    m_pTokenizer = new GUtTokenizer(pFile, TABLE_DELIMITERS);
    m_llLoadCells = 0;
    // A file without any table reads as a failure.
    BOOL bResult = FALSE;
    for (;;)
    {
        KeywordSearch eFound = _SearchKeyword(KEY_TABLE);
        if (eFound == KEYWORD_END)
            break;
        if (eFound == KEYWORD_OTHER || !_ReadTable())
        {
            bResult = FALSE;
            break;
        }
        bResult = TRUE;
    }
    delete m_pTokenizer;
    m_pTokenizer = nullptr;
    return bResult;
}

BOOL GUtTable::_ReadTable()
{
    GUtString sCell;
    if (_ReadCell(sCell) != CELL_OK)
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR, "Table without tableID! after table %d, (file: %s, Line:%d)\n",
                             m_iLastTableID, m_sFileName.c_str(), _Line());
        return FALSE;
    }
    int iTableID = sCell.ToInteger();
    if (m_setTableIDs.count(iTableID))
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR,
                             "TableID duplicated(tID=%d) after table %d, (file: %s, Line:%d)\n", iTableID,
                             m_iLastTableID, m_sFileName.c_str(), _Line());
        return FALSE;
    }
    m_setTableIDs.insert(iTableID);

    if (_SearchKeyword(KEY_DIMENSION) != KEYWORD_FOUND)
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR, "No token 'Dimension:'!! after table %d, (file: %s, Line:%d)\n",
                             m_iLastTableID, m_sFileName.c_str(), _Line());
        return FALSE;
    }
    GUtTableListData* pTable = new GUtTableListData;
    if (!_ReadDimensions(pTable, iTableID))
    {
        delete pTable;
        return FALSE;
    }
    if (_SearchKeyword(KEY_RAWDATA) != KEYWORD_FOUND)
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR, "No token 'RawData:'!! after table %d (file: %s, Line:%d)\n",
                             m_iLastTableID, m_sFileName.c_str(), _Line());
        delete pTable;
        return FALSE;
    }
    if (pTable->GetCellCount() > 0 && !_ReadRawData(pTable))
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR, "TableID: %d RawData load error !! (file: %s, Line:%d)\n",
                             iTableID, m_sFileName.c_str(), _Line());
        delete pTable;
        return FALSE;
    }
    m_Tables.Add(pTable);
    m_iLastTableID = iTableID;
    return TRUE;
}

BOOL GUtTable::_ReadDimensions(GUtTableListData* pTable, int iTableID)
{
    GUtString sCell;
    if (_ReadCell(sCell) != CELL_OK)
    {
        debug_out.DisplayMsg(m_iMessageType, "GUtTable: Diamension without number !", "Diamension without number !\n");
        return FALSE;
    }
    int iCount = sCell.ToInteger();
    // More dimensions than a table can hold cells for is as invalid as none.
    if (iCount < 1 || iCount > GUtTableListData::MAX_DIMENSIONS)
    {
        debug_out.DisplayMsg(m_iMessageType, "GUtTable: Diamension with a invalid number !",
                             "Diamension with a invalid number !\n");
        return FALSE;
    }
    int iaSizes[GUtTableListData::MAX_DIMENSIONS];
    for (int i = 0; i < iCount; ++i)
    {
        if (_ReadCell(sCell) != CELL_OK || !(sCell == ','))
        {
            debug_out.DisplayMsg(m_iMessageType, "GUtTable: Diamension format error !", "Diamension format error !\n");
            return FALSE;
        }
        if (_ReadCell(sCell) != CELL_OK)
        {
            debug_out.DisplayMsg(m_iMessageType, "GUtTable: Diamension format error !", "Diamension format error !\n");
            return FALSE;
        }
        iaSizes[i] = sCell.ToInteger();
    }
    // Negative sizes and tables past the cell limit are refused.
    if (!pTable->_Create(iTableID, iCount, iaSizes))
    {
        debug_out.DisplayMsg(m_iMessageType, "GUtTable: Diamension with a invalid number !",
                             "Diamension with a invalid number !\n");
        return FALSE;
    }
    // A table may declare no more cells than the rest of the file could hold, so that a short file never
    // stands for millions of rows.
    if (!_AcceptDeclaredCells(iTableID, pTable->GetCellCount(), m_pTokenizer->GetBytesLeft(), 1))
        return FALSE;
    return TRUE;
}

BOOL GUtTable::_ReadRawData(GUtTableListData* pTable)
{
    const int iID = pTable->GetTableID();
    const int iCells = pTable->GetCellCount();
    GUtString sCell;
    if (_ReadCell(sCell) != CELL_OK)
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR, "RawData without data ! (file: %s, Line:%d)\n",
                             m_sFileName.c_str(), _Line());
        return FALSE;
    }
    if (sCell == ',')
        m_pTokenizer->PushToken(sCell);
    else
        pTable->_SetCell(0, sCell.c_str(), sCell.Length());

    // Runs of common cells are taken in one sweep; the first other one goes the way below, and the sweep
    // goes on after it.
    auto takeCell = [pTable](int k, const char* pText, int iLength, bool bQuoted) __attribute__((always_inline))
    {
        if (bQuoted ? (iLength == 1 && pText[0] == ',') : HasColonBeforeLast(pText, iLength))
            return false;
        if (MayBeKeyword(pText, iLength) && KeywordIndexOf(pText, iLength) >= 0)
            return false;
        pTable->_SetCell(k, pText, iLength);
        return true;
    };
    for (int i = 1; i < iCells; ++i)
    {
        i = m_pTokenizer->TakeSeparatedCells(i, iCells, ',', '"', takeCell);
        if (i >= iCells)
            break;
        // The usual separator is taken straight from the source; anything else goes the cell reader's way.
        if (!m_pTokenizer->TakeDelimiter(','))
        {
            if (_ReadCell(sCell) != CELL_OK)
            {
                debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR,
                                     "Raw data size mismatch with dimension!(tID=%d,i=%d). (file: %s, Line:%d)\n", iID,
                                     i, m_sFileName.c_str(), _Line());
                return FALSE;
            }
            if (!(sCell == ','))
            {
                if (_KeywordIndex(sCell) >= 0)
                    debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR,
                                         "Raw data size mismatch with dimension!(tID=%d,i=%d). (file: %s, Line:%d)\n",
                                         iID, i, m_sFileName.c_str(), _Line());
                else
                    debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR,
                                         "Rawdata format error!(tID=%d,i=%d). (file: %s, Line:%d)\n", iID, i,
                                         m_sFileName.c_str(), _Line());
                return FALSE;
            }
        }
        // A comma right after the separator leaves the cell empty and stays for the next cell.
        if (m_pTokenizer->IsNextDelimiter(','))
            continue;
        // Most cells are taken where they lie in the source: a plain token without a colon before its
        // last byte, or a quoted text that is not a lone comma, neither of them a keyword. Anything else
        // goes the cell reader's way, which reports it.
        const char* pText = nullptr;
        int iLength = 0;
        size_t uTaken = 0;
        int iLines = 0;
        BOOL bQuoted = FALSE;
        if (m_pTokenizer->PeekText('"', pText, iLength, uTaken, iLines, bQuoted) &&
            (bQuoted ? !(iLength == 1 && pText[0] == ',') : !HasColonBeforeLast(pText, iLength)) &&
            KeywordIndexOf(pText, iLength) < 0)
        {
            pTable->_SetCell(i, pText, iLength);
            m_pTokenizer->Skip(uTaken, iLines);
            continue;
        }
        switch (_ReadCell(sCell))
        {
        case CELL_OK:
            break;
        case CELL_OPEN_QUOTE:
            debug_out.DisplayMsg(m_iMessageType, LOAD_WARNING,
                                 "Can't find second quote token!(tID=%d,i=%d). (file: %s, Line:%d)\n", iID, i,
                                 m_sFileName.c_str(), _Line());
            return FALSE;
        case CELL_QUOTED_COMMA:
            debug_out.DisplayMsg(m_iMessageType, LOAD_WARNING,
                                 "Find comma token in quoted token!(tID=%d,i=%d). (file: %s, Line:%d)\n", iID, i,
                                 m_sFileName.c_str(), _Line());
            return FALSE;
        case CELL_COLON:
            debug_out.DisplayMsg(m_iMessageType, LOAD_WARNING,
                                 "Find colon at the tail of token!(tID=%d,i=%d). (file: %s, Line:%d)\n", iID, i,
                                 m_sFileName.c_str(), _Line());
            return FALSE;
        default:
            pTable->_SetFilledCellCount(i);
            return TRUE; // the data ends early: the remaining cells stay empty
        }
        if (_KeywordIndex(sCell) >= 0)
        {
            pTable->_SetFilledCellCount(i);
            m_pTokenizer->PushToken(sCell);
            return TRUE;
        }
        if (sCell == ',')
            m_pTokenizer->PushToken(sCell);
        else
            pTable->_SetCell(i, sCell.c_str(), sCell.Length());
    }

    int iResult = _ReadCell(sCell);
    if (iResult == CELL_OK)
    {
        if (_KeywordIndex(sCell) >= 0)
        {
            m_pTokenizer->PushToken(sCell);
            return TRUE;
        }
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR,
                             "Raw data size mismatch with dimension!(tID=%d,i=%d). (file: %s, Line:%d)\n", iID, iCells,
                             m_sFileName.c_str(), _Line());
        return FALSE;
    }
    GUtString sToken;
    if (m_pTokenizer->GetToken(sToken))
    {
        debug_out.DisplayMsg(m_iMessageType, CELL_ERROR, "error location after tID=%d,i=%d. (file: %s, Line:%d)\n",
                             iID, iCells, m_sFileName.c_str(), _Line());
        return FALSE;
    }
    return TRUE;
}

BOOL GUtTable::_WriteText(FILE* pFile)
{
    GUtString sLine;
    for (int t = 0; t < m_Tables.GetCount(); ++t)
    {
        const GUtTableListData* pTable = static_cast<const GUtTableListData*>(m_Tables.GetAt(t));
        const int n = pTable->GetDimensionCount();
        sLine.Printf("Table: %d\n", pTable->GetTableID());
        std::fputs(sLine.c_str(), pFile);
        sLine.Printf("   Dimension: %d", n);
        std::fputs(sLine.c_str(), pFile);
        for (int d = 0; d < n; ++d)
        {
            sLine.Printf(",%d", pTable->GetDimension(d));
            std::fputs(sLine.c_str(), pFile);
        }
        std::fputs("\n", pFile);
        const int iCells = pTable->GetCellCount();
        if (n > 0 && iCells == 0)
            std::fputs("   RawData: ", pFile); // no cell exists to write
        else if (n > 0)
        {
            const int iLast = pTable->GetDimension(n - 1);
            for (int k = 0; k < iCells; ++k)
            {
                std::fputs(k == 0 ? "   RawData: \"" : ",\"", pFile);
                const GUtString* pCell = pTable->GetCell(k);
                std::fwrite(pCell->c_str(), 1, pCell->Length(), pFile);
                std::fputc('"', pFile);
                const int j = k + 1;
                if (j < 2)
                    continue;
                int64_t llProduct = iLast;
                for (int d = n - 1; d >= 0 && j % llProduct == 0; --d)
                {
                    std::fputs("\n           ", pFile);
                    if (d > 0)
                        llProduct *= pTable->GetDimension(d - 1);
                }
            }
        }
        std::fputs("\n\n", pFile);
    }
    return std::ferror(pFile) ? FALSE : TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Binary form

BOOL GUtTable::_WriteBinary(FILE* pFile)
{
    GUtFile file(pFile, GUtFile::MODE_BINARY | GUtFile::MODE_WRITE | GUtFile::MODE_COMPRESS, FALSE, -1);
    int iCount = m_Tables.GetCount();
    file << iCount;
    for (int t = 0; t < iCount; ++t)
    {
        const GUtTableListData* pTable = static_cast<const GUtTableListData*>(m_Tables.GetAt(t));
        const int n = pTable->GetDimensionCount();
        std::vector<int> vDims(n + 1);
        vDims[0] = n;
        for (int d = 0; d < n; ++d)
            vDims[d + 1] = pTable->GetDimension(d);
        file << pTable->GetTableID();
        file.Write(vDims.data(), static_cast<unsigned>(sizeof(int) * vDims.size()));
        for (int k = 0; k < pTable->GetCellCount(); ++k)
            file << *pTable->GetCell(k);
    }
    return file.Flush();
}

namespace
{
// The compressed binary reader parses the inflated content in place, under the file's lock for the whole
// load, and asks how much is left, to refuse counts and lengths the content cannot hold before anything
// is allocated. A read past the end goes to GUtFile::Read, which refuses it with its log line.
class GUtTableFile : public GUtFile
{
public:
    explicit GUtTableFile(FILE* pFile) : GUtFile(pFile, MODE_BINARY | MODE_READ | MODE_COMPRESS, FALSE, -1) {}
    GUtMutexBase* GetMutex() { return m_pMutex; }
    int64_t BytesLeft() { return _BytesLeft(); }
    BOOL ReadInts(int* piValues, int iCount)
    {
        const uint32_t uBytes = static_cast<uint32_t>(sizeof(int)) * static_cast<uint32_t>(iCount);
        if (!_Has(uBytes))
            return Read(piValues, uBytes) == static_cast<int>(uBytes);
        for (int i = 0; i < iCount; ++i)
            piValues[i] = static_cast<int>(GUtGetLE32(m_pBuf + m_ulBufIdx + 4 * i));
        m_ulBufIdx += uBytes;
        return TRUE;
    }
    BOOL ReadInt(int& iValue) { return ReadInts(&iValue, 1); }
    // The next uLength bytes where they lie, or null when the content is shorter.
    const char* Take(uint32_t uLength)
    {
        if (!_Has(uLength))
        {
            // A compressed read past the content is refused before anything is copied: only its log line
            // is wanted here.
            char c = 0;
            if (m_iMode & MODE_COMPRESS)
                Read(&c, uLength);
            return nullptr;
        }
        const char* p = reinterpret_cast<const char*>(m_pBuf) + m_ulBufIdx;
        m_ulBufIdx += uLength;
        return p;
    }

private:
    bool _Has(uint32_t uBytes) const
    {
        return (m_iMode & MODE_COMPRESS) && m_pBuf && m_ulBufIdx <= m_ulBufSize && uBytes <= m_ulBufSize - m_ulBufIdx;
    }
};
} // namespace

BOOL GUtTable::_ReadBinary(FILE* pFile)
{
    GUtTableFile file(pFile);
    _SetMutex lock(file.GetMutex());
    m_llLoadCells = 0;
    int iCount = 0;
    if (!file.ReadInt(iCount) || iCount < 0)
    {
        debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR, "Table file - %s has a bad table count !\n",
                             m_sFileName.c_str());
        return FALSE;
    }
    for (int t = 0; t < iCount; ++t)
    {
        // Damaged data refuses the file: the table being read is dropped, those before it stay.
        int iTableID = 0, iDimensions = 0;
        int iaSizes[GUtTableListData::MAX_DIMENSIONS];
        GUtTableListData* pTable = new GUtTableListData;
        bool bOk = file.ReadInt(iTableID) && file.ReadInt(iDimensions) && iDimensions >= 1 &&
                   iDimensions <= GUtTableListData::MAX_DIMENSIONS && file.ReadInts(iaSizes, iDimensions) &&
                   pTable->_Create(iTableID, iDimensions, iaSizes) &&
                   _AcceptDeclaredCells(iTableID, pTable->GetCellCount(), file.BytesLeft(), 4);
        for (int k = 0; bOk && k < pTable->GetCellCount(); ++k)
        {
            int iLength = 0;
            bOk = file.ReadInt(iLength) && static_cast<int64_t>(static_cast<uint32_t>(iLength)) <= file.BytesLeft();
            if (bOk && iLength != 0)
            {
                const char* pBytes = file.Take(static_cast<uint32_t>(iLength));
                bOk = pBytes != nullptr;
                // Every byte of the cell is kept, NULs included.
                if (bOk)
                    pTable->_SetCell(k, pBytes, iLength);
            }
        }
        if (!bOk)
        {
            debug_out.DisplayMsg(m_iMessageType, LOAD_ERROR, "Table file - %s: table %d of %d is damaged !\n",
                                 m_sFileName.c_str(), t, iCount);
            delete pTable;
            return FALSE;
        }
        m_Tables.Add(pTable);
    }
    return TRUE;
}
