#pragma once
// The item-extension data: the twelve option and equipment tables of the "itemext" file. The common data
// creates it while loading and deletes it with itself; the item code asks its queries.
#include "KLib/Utility/GUtTypes.h"

class TOptionGrowthTable;
class TOptionRemovalProbTable;
class TOptionLimitBreakProbTable;
class TOptionExpTable;
class TOptionCostTable;
class TOptionMaterialTable;
class TEquipPrefixTable;
class TEquipPostfixTable;
class TEquipProbabilityTable;
class TOptionEffectTable;
class TOptionJobLimitTable;
class TOptionExpRateTable;

class TIsItemExtInfo
{
  public:
    TIsItemExtInfo() {}
    virtual ~TIsItemExtInfo();
    TIsItemExtInfo(const TIsItemExtInfo&) = delete;
    TIsItemExtInfo& operator=(const TIsItemExtInfo&) = delete;

    // Tables 0 to 8 and 10 to 12 of the folder's "itemext" file. A table that cannot be loaded is logged
    // and ends the loading with FALSE.
    BOOL LoadItemExtTable(const char* pFolder);

    TOptionGrowthTable* m_pOptionGrowthTable = nullptr;             // table 0
    TOptionRemovalProbTable* m_pOptionRemovalProbTable = nullptr;   // table 1
    TOptionLimitBreakProbTable* m_pOptionLimitBreakTable = nullptr; // table 2
    TOptionExpTable* m_pOptionExpTable = nullptr;                   // table 3
    TOptionCostTable* m_pOptionCostTable = nullptr;                 // table 4
    TOptionMaterialTable* m_pOptionMaterialTable = nullptr;         // table 5
    TEquipPrefixTable* m_pEquipPrefixTable = nullptr;               // table 6
    TEquipPostfixTable* m_pEquipPostfixTable = nullptr;             // table 7
    TEquipProbabilityTable* m_pEquipProbabilityTable = nullptr;     // table 8
    TOptionEffectTable* m_pOptionEffectTable = nullptr;             // table 10
    TOptionJobLimitTable* m_pOptionJobLimitTable = nullptr;         // table 11
    TOptionExpRateTable* m_pOptionExpRateTable = nullptr;           // table 12
};
