#pragma once
// Creature sound tables: per creature id, ten sound ids by sound index. Ids come from the first column.
#include <cstdint>

#include "KLib/Utility/GUtTableLoader.h"

class TCtCreatureSoundTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        SOUND_NUM = 10,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    // m_iaSound [iIdx]; 0 (no sound) for an index outside 0 to 9.
    int GetSound(int iIdx) const;

    int32_t m_iaSound[SOUND_NUM] = {};
};

class TCtCreatureSoundTable : public GUtTableLoader
{
  public:
    TCtCreatureSoundTable();
    GUtTableEntry* CreateEntry() override;
};
