#pragma once
// The guild level table: rows keyed by guild level. The guild system gives the rows their columns.
#include "KLib/Utility/GUtTableLoader.h"

class TGdGuildLevelTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** /*ppCells*/) override {}
};

class TGdGuildLevelTable : public GUtTableLoader
{
  public:
    TGdGuildLevelTable() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override { return new TGdGuildLevelTableEntry; }
};
