#pragma once
// The item-extension data: the twelve option and equipment tables of the "itemext" file. The common data
// creates it while loading and deletes it with itself; the item code asks its queries.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <utility>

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
class TOptionGrowthTableEntry;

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

    // Queries by option item number and level. A growth row whose max level passes the five levels its
    // rows hold (logged when it was read) answers as a missing row.
    float GetGrowthValue(int iItemNo, int iLevel, int iValue) const;
    float GetGrowthRate(int iItemNo, int iLevel, float fRate) const;
    int GetGrowthPercent(int iItemNo, int iLevel) const;
    int GetRemovalProb(int iItemNo, int iLevel) const;
    int GetLimitBreakProb(int iItemNo, int iLevel) const;
    int GetNeedExp(int iItemNo, int iLevel, int iBreaks) const;
    int GetExpPercent(int iItemNo, int iLevel, int iExp, int iBreaks) const;
    // Kind 0 mounting, 1 removal, 2 limit break.
    int GetCost(int iItemNo, int iLevel, int iKind) const;
    int GetNameRank(int iItemNo) const;
    int GetOptionRank(int iItemNo) const;
    int GetOptionKind(int iItemNo) const;
    int GetBaseMaxLevel(int iItemNo) const;
    int GetMaxOptionLevel(int iItemNo, int iLevel, int iBreaks) const;
    int GetOptionFlag(int iItemNo) const;
    bool CanLimitBreak(int iItemNo, int iLevel) const;
    int GetLimitBreakStageCount(int iItemNo) const;
    // The three material item numbers and counts of the next limit break.
    bool GetLimitBreakMaterials(int iItemNo, int iLevel, int iBreaks, int aiItemNo[3], int aiCount[3]) const;
    bool IsRobotOption(int iItemNo) const;
    bool IsOptionUsable(int iItemNo, int iJob, int iFormType) const;
    GUtString GetOptionText(int iItemNo) const;
    // Kinds 20 and 21 are rates, 22 a value.
    float GetOptionRate(int iItemNo, int iLevel, int iKind) const;
    float GetExpRate() const;
    GUtString GetPrefixText(int iPrefixNo) const;
    GUtString GetPostfixText(int iPostfixNo) const;
    float GetPrefixBonus(int iPrefixNo, int iGrade, int iAttr) const;
    float GetPostfixBonus(int iPostfixNo, int iGrade, int iAttr) const;
    int GetPrefixWeightTotal() const { return m_iPrefixWeightTotal; }
    int GetPostfixWeightTotal() const { return m_iPostfixWeightTotal; }
    // (number, grade) of the row the roll falls in, (0, 0) past the last; the grade is drawn from the
    // probability row over the first iGrades weights.
    std::pair<int, int> RollPrefix(unsigned int uRoll, int iGrades) const;
    std::pair<int, int> RollPostfix(unsigned int uRoll, int iGrades) const;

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

  private:
    const TOptionGrowthTableEntry* _Growth(int iItemNo) const;
    int _RollGrade(int iGrades) const;

    // Sums of the weights of the loaded prefix and postfix rows.
    int m_iPrefixWeightTotal = 0;
    int m_iPostfixWeightTotal = 0;
};
