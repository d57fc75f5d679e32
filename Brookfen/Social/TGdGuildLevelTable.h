#pragma once
// The guild level table "guildlevel": one row per guild level with the experience that fills the level,
// eight rates in percent (100 = unchanged) with their factors, and the level-up announcement.
#include "KLib/Utility/GUtTableLoader.h"

class TGdGuildLevelTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        kRates = 8,
        // Rates the client uses.
        kExpRate = 0,
        kAttackRate = 2,
        kMagicAttackRate = 3,
        kHitRate = 4,
        kEvasionRate = 5,
    };

    // Columns 1 to 10: need, the eight rates, the announcement.
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iNeedExp = 0;
    int m_aRate[kRates] = {};
    // Each rate taken unsigned, divided by 100.
    float m_aFactor[kRates] = {};
    GUtString m_sLevelUpText;
};

class TGdGuildLevelTable : public GUtTableLoader
{
  public:
    TGdGuildLevelTable() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override { return new TGdGuildLevelTableEntry; }
};

// The experience as a percentage of the level's need: 0 without a row or need, never above 99.99.
float TGdGuildExpPercent(const TGdGuildLevelTableEntry* pRow, int iExp);
