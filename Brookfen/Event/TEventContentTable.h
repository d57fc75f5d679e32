#pragma once
// The event table: eight texts per event, ids from the first column.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"

class TEventContentTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        TEXT_COUNT = 8,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_saText[TEXT_COUNT];
};

class TEventContentTable : public GUtTableLoader
{
  public:
    TEventContentTable() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override { return new TEventContentTableEntry; }
};
