/*
 * Turns the rows of the region's monster and NPC tables into typed fields and loads whole sets of
 * these tables from their files. TRgMonsterTable and TRgNPCTable pass each file through LoadOne,
 * which logs the outcome, while the _UpdateByString methods split a row's cells over the members
 * of an entry. Cells are read through three small helpers that turn a null cell into 0, 0.0 or an
 * empty text, so a gap in a row is no error. Instance gives the one shared object of each set, and
 * Initialize is what fills it.
 */
#include "Brookfen/Creature/TRgRegionTables.h"

#include "KLib/Utility/GUtLog.h"

namespace
{
int Int(const GUtString** ppCells, int i)
{
    return ppCells[i] ? ppCells[i]->ToInteger() : 0;
}
float Float(const GUtString** ppCells, int i)
{
    return ppCells[i] ? ppCells[i]->ToFloat() : 0.0f;
}
GUtString Text(const GUtString** ppCells, int i)
{
    return ppCells[i] ? *ppCells[i] : GUtString();
}

BOOL LoadOne(GUtTableLoader& table, const char* pLead, const char* pFile, int iTableID, const char* pWarning)
{
    // A null pLead leaves out the opening log line, as the pop area table does; the outcome is
    // still logged.
    if (pLead)
        debug_out << pLead << (pFile ? pFile : "") << "]...";
    // A null file name counts as a failed load and never reaches LoadTable. The && also makes the
    // result exactly 0 or 1, which the callers' &= relies on.
    const BOOL bLoaded = pFile && table.LoadTable(pFile, iTableID);
    if (bLoaded)
        debug_out << " ok!\n";
    else
        debug_out.DisplayMsg(0, "WARNING", "%s", pWarning);
    return bLoaded;
}
} // namespace

void TRgLocalMonsterTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iTypeID = Int(ppCells, 1);
    m_iValue2 = Int(ppCells, 2);
    for (int i = 0; i < 3; ++i)
        m_faPos[i] = Float(ppCells, 3 + i);
    // Three groups of eight columns are filled side by side: 6 to 13, 15 to 22 and 24 to 31.
    // Columns 14 and 23 between them are single texts, read after the loop.
    for (int i = 0; i < 8; ++i)
    {
        m_iaValue6[i] = Int(ppCells, 6 + i);
        m_saText15[i] = Text(ppCells, 15 + i);
        m_saText24[i] = Text(ppCells, 24 + i);
    }
    m_sText14 = Text(ppCells, 14);
    m_sText23 = Text(ppCells, 23);
    // Column 11 is also kept as m_iaValue6[5]. With 5 there, a 3 in column 32 becomes 20, while a
    // 5 or more stays as it is.
    const int iColumn11 = Int(ppCells, 11);
    m_iValue32 = Int(ppCells, 32);
    if (m_iValue32 < 1 || m_iValue32 < iColumn11)
        m_iValue32 = 4 * iColumn11;
    m_fValue33 = Float(ppCells, 33);
}

void TRgLocalNPCTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iGlobalNPCID = Int(ppCells, 1);
    for (int i = 0; i < 3; ++i)
    {
        m_faPos[i] = Float(ppCells, 2 + i);
        m_iaValue5[i] = Int(ppCells, 5 + i);
    }
    m_sText8 = Text(ppCells, 8);
    m_sText17 = Text(ppCells, 17);
    for (int i = 0; i < 8; ++i)
    {
        m_saText9[i] = Text(ppCells, 9 + i);
        m_saText18[i] = Text(ppCells, 18 + i);
    }
}

BOOL TRgMonsterTable::Initialize(const char* pGlobalFile, const char* pLocalFile, const char* pLocalTaskFile,
                                 const char* pPopAreaFile, int iPopAreaTableID)
{
    BOOL bAll = LoadOne(m_GlobalTable, "TRgMonsterTable::Initialize : Loading global monster Table [",
                        pGlobalFile, 0, "***WARNING*** cannot load global region table, abort\n");
    // &= evaluates its right side whatever bAll holds, so a failed table does not keep the next
    // from loading; && would skip it.
    bAll &= LoadOne(m_LocalTable, "TRgMonsterTable::Initialize : Loading local monster Table [", pLocalFile,
                    0, "***WARNING*** cannot load local region table, abort\n");
    bAll &= LoadOne(m_LocalTaskTable, "TRgMonsterTable::Initialize : Loading local task monster Table [",
                    pLocalTaskFile, 0, "***WARNING*** cannot load local task region table, abort\n");
    bAll &= LoadOne(m_PopAreaTable, nullptr, pPopAreaFile, iPopAreaTableID,
                    "***WARNING*** cannot load pop area table, abort\n");
    return bAll;
}

TRgMonsterTable& TRgMonsterTable::Instance()
{
    // Built on the first call and kept until the program ends.
    static TRgMonsterTable s_Table;
    return s_Table;
}

BOOL TRgNPCTable::Initialize(const char* pGlobalFile, const char* pLocalFile, const char* pLocalTaskFile)
{
    BOOL bAll = LoadOne(m_GlobalTable, "TRgNPCTable::Initialize : Loading global NPC Table [", pGlobalFile, 0,
                        "***WARNING*** cannot load global region table, abort\n");
    bAll &= LoadOne(m_LocalTable, "TRgNPCTable::Initialize : Loading local NPC Table [", pLocalFile, 0,
                    "***WARNING*** cannot load local region table, abort\n");
    bAll &= LoadOne(m_LocalTaskTable, "TRgNPCTable::Initialize : Loading local task NPC Table [",
                    pLocalTaskFile, 0, "***WARNING*** cannot load local task region table, abort\n");
    return bAll;
}

TRgNPCTable& TRgNPCTable::Instance()
{
    static TRgNPCTable s_Table;
    return s_Table;
}
