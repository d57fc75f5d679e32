#pragma once
// The region-level table sets of monsters and NPCs: the global tables with the local tables that place
// monsters and NPCs in a region, and for monsters a pop area table.
#include "Brookfen/Creature/TRgGlobalMonsterTable.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/Utility/GUtTableLoader.h"

class TRgLocalMonsterTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 34,
    };

    void _UpdateByString(const GUtString** ppCells) override;

    int m_iTypeID = 0;       // 1
    int m_iValue2 = 0;       // 2
    float m_faPos[3] = {};   // 3..5
    int m_iaValue6[8] = {};  // 6..13
    GUtString m_sText14;     // 14
    GUtString m_saText15[8]; // 15..22
    GUtString m_sText23;     // 23
    GUtString m_saText24[8]; // 24..31
    int m_iValue32 = 0;      // 32: at least 1 and column 11, else four times column 11
    float m_fValue33 = 0.0f; // 33
};

class TRgLocalMonsterTable : public GUtTableLoader
{
  public:
    TRgLocalMonsterTable() : GUtTableLoader(FALSE) { SetCellCount(TRgLocalMonsterTableEntry::CELL_COUNT); }
    GUtTableEntry* CreateEntry() override { return new TRgLocalMonsterTableEntry; }
};

class TRgLocalNPCTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 26,
    };

    void _UpdateByString(const GUtString** ppCells) override;

    int m_iGlobalNPCID = 0;  // 1
    float m_faPos[3] = {};   // 2..4
    int m_iaValue5[3] = {};  // 5..7
    GUtString m_sText8;      // 8
    GUtString m_saText9[8];  // 9..16
    GUtString m_sText17;     // 17
    GUtString m_saText18[8]; // 18..25
};

class TRgLocalNPCTable : public GUtTableLoader
{
  public:
    TRgLocalNPCTable() : GUtTableLoader(FALSE) { SetCellCount(TRgLocalNPCTableEntry::CELL_COUNT); }
    GUtTableEntry* CreateEntry() override { return new TRgLocalNPCTableEntry; }
};

class TRgMonsterTable
{
  public:
    // Loads global, local, local task and pop area tables in that order; a failed one is logged and the
    // next still loads. TRUE when all four loaded.
    BOOL Initialize(const char* pGlobalFile, const char* pLocalFile, const char* pLocalTaskFile,
                    const char* pPopAreaFile, int iPopAreaTableID);

    static TRgMonsterTable& Instance();

    TRgGlobalMonsterTable m_GlobalTable;
    TRgLocalMonsterTable m_LocalTable;
    TRgLocalMonsterTable m_LocalTaskTable;
    TPopAreaTable m_PopAreaTable;
};

class TRgNPCTable
{
  public:
    BOOL Initialize(const char* pGlobalFile, const char* pLocalFile, const char* pLocalTaskFile);

    static TRgNPCTable& Instance();

    TRgGlobalNPCTable m_GlobalTable;
    TRgLocalNPCTable m_LocalTable;
    TRgLocalNPCTable m_LocalTaskTable;
};
