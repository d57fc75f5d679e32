#pragma once
// The twelve tables of the item-extension file: option items (growth by level, removal, limit break,
// experience, cost, materials, effects, job limits, experience rate) and the random prefixes, postfixes
// and probabilities of equipment names. Every table takes its ids from the first column.
#include <cstdint>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTypes.h"

// Table 0; id = item number of the option item.
class TOptionGrowthTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        LEVEL_NUM = 5, // levels and limit-break stages a row holds
    };
    void _UpdateByString(const GUtString** ppCells) override;
    // Percent at a level: levels 1 to the max level from m_iaLevelRate, levels above it from m_iaOverRate
    // (stages past the fifth keep the fifth's); 0 below level 1. A max level past LEVEL_NUM (logged when
    // the row is read) gives its higher levels level LEVEL_NUM's percent.
    int32_t GetGrowthPercent(int iLevel) const;

    int32_t m_iRank; // also the id of the option's rows in tables 1, 2 and 4
    // Levels up to it use m_iaLevelRate, levels above it m_iaOverRate; also the base slot count.
    int32_t m_iBaseLevel;
    BYTE m_bFlag;
    int32_t m_iKind;
    int32_t m_iExpID;         // row in table 3
    int32_t m_iMaterialID;    // row in table 5
    int32_t m_iTextID;        // row in table 11
    int32_t m_iaLevelRate[5]; // percentage by level
    int32_t m_iaOverRate[5];  // percentage for the first to fifth level above the base level
};

class TOptionGrowthTable : public GUtTableLoader
{
  public:
    TOptionGrowthTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 1; id = rank.
class TOptionRemovalProbTableEntry : public GUtTableEntry
{
  public:
    TOptionRemovalProbTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaLevelProb[5]; // by level 1 to 5
    int32_t m_iaOverProb[5];  // by level above the base level
};

class TOptionRemovalProbTable : public GUtTableLoader
{
  public:
    TOptionRemovalProbTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 2; id = rank.
class TOptionLimitBreakProbTableEntry : public GUtTableEntry
{
  public:
    TOptionLimitBreakProbTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaProb[5]; // by the level's distance above the base level
};

class TOptionLimitBreakProbTable : public GUtTableLoader
{
  public:
    TOptionLimitBreakProbTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 3.
class TOptionExpTableEntry : public GUtTableEntry
{
  public:
    TOptionExpTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaLevelExp[4]; // by level 1 to 4
    int32_t m_iaExtExp[5];   // by extension count 1 to 5
};

class TOptionExpTable : public GUtTableLoader
{
  public:
    TOptionExpTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 4; id = rank.
class TOptionCostTableEntry : public GUtTableEntry
{
  public:
    TOptionCostTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaCost0[5];     // kind 0 by level
    int32_t m_iaCost1[5];     // kind 1 by level
    int32_t m_iaCost2[5];     // kind 2 by distance above the base level
    int32_t m_iaOverCost0[5]; // kind 0, first to fifth level above the base level
    int32_t m_iaOverCost1[5]; // kind 1, first to fifth level above the base level
};

class TOptionCostTable : public GUtTableLoader
{
  public:
    TOptionCostTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 5. Pairs 3g to 3g+2 are the materials needed at distance g above the base level.
class TOptionMaterialTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        PAIR_NUM = 15,
    };
    TOptionMaterialTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaMaterial[PAIR_NUM];
    int32_t m_iaCount[PAIR_NUM];
};

class TOptionMaterialTable : public GUtTableLoader
{
  public:
    TOptionMaterialTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 6.
class TEquipPrefixTableEntry : public GUtTableEntry
{
  public:
    TEquipPrefixTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sName;    // put before the item name
    int32_t m_iaValue[6]; // by attribute index
    int32_t m_iWeight;    // among all prefixes
};

class TEquipPrefixTable : public GUtTableLoader
{
  public:
    TEquipPrefixTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 7.
class TEquipPostfixTableEntry : public GUtTableEntry
{
  public:
    TEquipPostfixTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sName;   // put after the item name
    int32_t m_iAttrKind; // 0 to 12
    float m_fRate;       // multiplier applied to that attribute
    int32_t m_iWeight;   // among all postfixes
};

class TEquipPostfixTable : public GUtTableLoader
{
  public:
    TEquipPostfixTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 8.
class TEquipProbabilityTableEntry : public GUtTableEntry
{
  public:
    TEquipProbabilityTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaProb[8];
};

class TEquipProbabilityTable : public GUtTableLoader
{
  public:
    TEquipProbabilityTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 10; id = item number of the option item.
class TOptionEffectTableEntry : public GUtTableEntry
{
  public:
    TOptionEffectTableEntry();
    void _UpdateByString(const GUtString** ppCells) override;

    float m_fRate1;   // rate kind 20
    float m_fRate2;   // rate kind 21
    int32_t m_iValue; // scaled by the growth percentage for rate kind 22
};

class TOptionEffectTable : public GUtTableLoader
{
  public:
    TOptionEffectTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 11.
class TOptionJobLimitTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        USE_LIMIT_NUM = 37,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sText;                   // shown as the option's name
    int32_t m_iaUseLimit[USE_LIMIT_NUM]; // non-zero allows the option for that job or robot-form index
};

class TOptionJobLimitTable : public GUtTableLoader
{
  public:
    TOptionJobLimitTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 12.
class TOptionExpRateTableEntry : public GUtTableEntry
{
  public:
    TOptionExpRateTableEntry() : m_fExpRate(1.0f) {}
    void _UpdateByString(const GUtString** ppCells) override;

    float m_fExpRate;
};

class TOptionExpRateTable : public GUtTableLoader
{
  public:
    TOptionExpRateTable();
    GUtTableEntry* CreateEntry() override;
};
