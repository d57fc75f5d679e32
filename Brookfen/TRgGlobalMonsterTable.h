#pragma once
// The global monster and global NPC tables, ids from the first column. The creature code gives the rows
// their columns.
#include "KLib/Utility/GUtTableLoader.h"

class TRgGlobalMonsterTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** /*ppCells*/) override {}
};

class TRgGlobalMonsterTable : public GUtTableLoader
{
  public:
    TRgGlobalMonsterTable() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override { return new TRgGlobalMonsterTableEntry; }
};

class TRgGlobalNPCTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** /*ppCells*/) override {}
};

class TRgGlobalNPCTable : public GUtTableLoader
{
  public:
    TRgGlobalNPCTable() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override { return new TRgGlobalNPCTableEntry; }
};
