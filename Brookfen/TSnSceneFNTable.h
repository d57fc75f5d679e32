#pragma once
// The scene-file-name table: one row per region, keyed by region id. The scene table code gives the
// rows their columns.
#include "KLib/Utility/GUtTableLoader.h"

class TSnSceneFNTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** /*ppCells*/) override {}
};

class TSnSceneFNTable : public GUtTableLoader
{
  public:
    TSnSceneFNTable() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override { return new TSnSceneFNTableEntry; }
};
