/*
 * Turns the text cells of one table row into the typed fields of that table's entry. Each table
 * pairs a constructor that fixes how many cells a row has with a CreateEntry that supplies the
 * entry object, and the entry's _UpdateByString picks its fields by column index. Column 0 holds
 * the id, so the reads start at column 1 and the cell count is one more than the highest column
 * read. A new column therefore needs the count and the reads changed together. Growth rows also
 * turn a level into a percentage.
 */
#include "Brookfen/Item/TIsItemExtTable.h"

#include "Brookfen/Data/TCtTableCell.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
// Cells iFirst .. iFirst + iCount - 1 as ints.
void ReadInts(const GUtString** ppCells, int iFirst, int32_t* piOut, int iCount)
{
    // The caller must pass a count that fits piOut and keep the last column below the table's cell
    // count: first column 13 with count 5 reads columns 13 to 17 of an 18-cell growth row.
    for (int i = 0; i < iCount; ++i)
        piOut[i] = TCtCellInt(ppCells, iFirst + i);
}

// Takes the array by reference so that its length N is deduced; a plain pointer would not compile,
// and a resized field needs no change here.
template <int N> void Zero(int32_t (&ai)[N])
{
    for (int32_t& i : ai)
        i = 0;
}
} // namespace

void TOptionGrowthTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iRank = TCtCellInt(ppCells, 1);
    m_iBaseLevel = TCtCellInt(ppCells, 2);
    m_bFlag = static_cast<BYTE>(TCtCellFlag(ppCells, 3));
    m_iKind = TCtCellInt(ppCells, 4);
    m_iExpID = TCtCellInt(ppCells, 5);
    m_iMaterialID = TCtCellInt(ppCells, 6);
    m_iTextID = TCtCellInt(ppCells, 7);
    ReadInts(ppCells, 8, m_iaLevelRate, 5);
    ReadInts(ppCells, 13, m_iaOverRate, 5);
    // An oversized max level is only reported. The row keeps the value, because GetGrowthPercent
    // still uses it to decide where the over-level rates begin.
    if (m_iBaseLevel > LEVEL_NUM)
        debug_out.DisplayMsg(1, "ERROR",
                             "TOptionGrowthTableEntry option %d: max level %d past the %d levels of its row, "
                             "higher levels read level %d",
                             m_iEntryID, m_iBaseLevel, static_cast<int>(LEVEL_NUM), static_cast<int>(LEVEL_NUM));
}

int32_t TOptionGrowthTableEntry::GetGrowthPercent(int iLevel) const
{
    if (iLevel < 1)
        return 0;
    if (iLevel > m_iBaseLevel)
    {
        // The first level above the max is stage 0. With max level 3, level 5 gives 5 - 3 - 1 = 1
        // and reads m_iaOverRate[1], while level 9 gives 5 and is held at index 4. The test above
        // keeps the stage from being negative, and the 64-bit subtraction cannot overflow when the
        // table holds a negative max level.
        const int64_t llStage = static_cast<int64_t>(iLevel) - m_iBaseLevel - 1;
        return m_iaOverRate[llStage < LEVEL_NUM - 1 ? llStage : LEVEL_NUM - 1];
    }
    // Levels count from 1, the array from 0. With a max level of 7, level 3 reads index 2, and
    // levels 5, 6 and 7 all read index 4.
    return m_iaLevelRate[(iLevel < LEVEL_NUM ? iLevel : LEVEL_NUM) - 1];
}

TOptionGrowthTable::TOptionGrowthTable() : GUtTableLoader(FALSE)
{
    SetCellCount(18);
}

// Makes a new heap object on each call and returns it as the base type; the virtual
// _UpdateByString lets code that knows just GUtTableEntry fill the right fields.
GUtTableEntry* TOptionGrowthTable::CreateEntry()
{
    return new TOptionGrowthTableEntry;
}

TOptionRemovalProbTableEntry::TOptionRemovalProbTableEntry()
{
    Zero(m_iaLevelProb);
    Zero(m_iaOverProb);
}

void TOptionRemovalProbTableEntry::_UpdateByString(const GUtString** ppCells)
{
    ReadInts(ppCells, 1, m_iaLevelProb, 5);
    ReadInts(ppCells, 6, m_iaOverProb, 5);
}

TOptionRemovalProbTable::TOptionRemovalProbTable() : GUtTableLoader(FALSE)
{
    SetCellCount(11);
}

GUtTableEntry* TOptionRemovalProbTable::CreateEntry()
{
    return new TOptionRemovalProbTableEntry;
}

TOptionLimitBreakProbTableEntry::TOptionLimitBreakProbTableEntry()
{
    Zero(m_iaProb);
}

void TOptionLimitBreakProbTableEntry::_UpdateByString(const GUtString** ppCells)
{
    ReadInts(ppCells, 1, m_iaProb, 5);
}

TOptionLimitBreakProbTable::TOptionLimitBreakProbTable() : GUtTableLoader(FALSE)
{
    SetCellCount(6);
}

GUtTableEntry* TOptionLimitBreakProbTable::CreateEntry()
{
    return new TOptionLimitBreakProbTableEntry;
}

TOptionExpTableEntry::TOptionExpTableEntry()
{
    Zero(m_iaLevelExp);
    Zero(m_iaExtExp);
}

// The level part has four values, not five as in the neighbouring tables, so the extension part
// already starts at column 5.
void TOptionExpTableEntry::_UpdateByString(const GUtString** ppCells)
{
    ReadInts(ppCells, 1, m_iaLevelExp, 4);
    ReadInts(ppCells, 5, m_iaExtExp, 5);
}

TOptionExpTable::TOptionExpTable() : GUtTableLoader(FALSE)
{
    SetCellCount(10);
}

GUtTableEntry* TOptionExpTable::CreateEntry()
{
    return new TOptionExpTableEntry;
}

TOptionCostTableEntry::TOptionCostTableEntry()
{
    Zero(m_iaCost0);
    Zero(m_iaCost1);
    Zero(m_iaCost2);
    Zero(m_iaOverCost0);
    Zero(m_iaOverCost1);
}

// Kind 2 has no second block because its one array already counts from the base level. For kind 0,
// the third level above the base is m_iaOverCost0[2], read from column 16 + 2 = 18.
void TOptionCostTableEntry::_UpdateByString(const GUtString** ppCells)
{
    ReadInts(ppCells, 1, m_iaCost0, 5);
    ReadInts(ppCells, 6, m_iaCost1, 5);
    ReadInts(ppCells, 11, m_iaCost2, 5);
    ReadInts(ppCells, 16, m_iaOverCost0, 5);
    ReadInts(ppCells, 21, m_iaOverCost1, 5);
}

TOptionCostTable::TOptionCostTable() : GUtTableLoader(FALSE)
{
    SetCellCount(26);
}

GUtTableEntry* TOptionCostTable::CreateEntry()
{
    return new TOptionCostTableEntry;
}

TOptionMaterialTableEntry::TOptionMaterialTableEntry()
{
    Zero(m_iaMaterial);
    Zero(m_iaCount);
}

void TOptionMaterialTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Columns alternate material and count.
    for (int k = 0; k < PAIR_NUM; ++k)
    {
        // Pair 4, the second material at distance 1, comes from columns 9 and 10; the last pair,
        // 14, comes from 29 and 30.
        m_iaMaterial[k] = TCtCellInt(ppCells, 2 * k + 1);
        m_iaCount[k] = TCtCellInt(ppCells, 2 * k + 2);
    }
}

TOptionMaterialTable::TOptionMaterialTable() : GUtTableLoader(FALSE)
{
    SetCellCount(2 * TOptionMaterialTableEntry::PAIR_NUM + 1);
}

GUtTableEntry* TOptionMaterialTable::CreateEntry()
{
    return new TOptionMaterialTableEntry;
}

TEquipPrefixTableEntry::TEquipPrefixTableEntry() : m_iaValue{}, m_iWeight(0) {}

void TEquipPrefixTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sName = TCtCellText(ppCells, 1);
    ReadInts(ppCells, 2, m_iaValue, 6);
    m_iWeight = TCtCellInt(ppCells, 8);
}

TEquipPrefixTable::TEquipPrefixTable() : GUtTableLoader(FALSE)
{
    SetCellCount(9);
}

GUtTableEntry* TEquipPrefixTable::CreateEntry()
{
    return new TEquipPrefixTableEntry;
}

TEquipPostfixTableEntry::TEquipPostfixTableEntry() : m_iAttrKind(0), m_fRate(0.0f), m_iWeight(0) {}

void TEquipPostfixTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sName = TCtCellText(ppCells, 1);
    m_iAttrKind = TCtCellInt(ppCells, 2);
    m_fRate = TCtCellFloat(ppCells, 3);
    m_iWeight = TCtCellInt(ppCells, 4);
}

TEquipPostfixTable::TEquipPostfixTable() : GUtTableLoader(FALSE)
{
    SetCellCount(5);
}

GUtTableEntry* TEquipPostfixTable::CreateEntry()
{
    return new TEquipPostfixTableEntry;
}

TEquipProbabilityTableEntry::TEquipProbabilityTableEntry()
{
    Zero(m_iaProb);
}

void TEquipProbabilityTableEntry::_UpdateByString(const GUtString** ppCells)
{
    ReadInts(ppCells, 1, m_iaProb, 8);
}

TEquipProbabilityTable::TEquipProbabilityTable() : GUtTableLoader(FALSE)
{
    SetCellCount(9);
}

GUtTableEntry* TEquipProbabilityTable::CreateEntry()
{
    return new TEquipProbabilityTableEntry;
}

TOptionEffectTableEntry::TOptionEffectTableEntry() : m_fRate1(0.0f), m_fRate2(0.0f), m_iValue(0) {}

void TOptionEffectTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_fRate1 = TCtCellFloat(ppCells, 1);
    m_fRate2 = TCtCellFloat(ppCells, 2);
    m_iValue = TCtCellInt(ppCells, 3);
}

TOptionEffectTable::TOptionEffectTable() : GUtTableLoader(FALSE)
{
    SetCellCount(4);
}

GUtTableEntry* TOptionEffectTable::CreateEntry()
{
    return new TOptionEffectTableEntry;
}

// The limit for index j sits in column 2 + j, so the last one, 36, is in column 38 of the 39
// cells. Raising USE_LIMIT_NUM moves the array, this read and the cell count together.
void TOptionJobLimitTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sText = TCtCellText(ppCells, 1);
    ReadInts(ppCells, 2, m_iaUseLimit, USE_LIMIT_NUM);
}

TOptionJobLimitTable::TOptionJobLimitTable() : GUtTableLoader(FALSE)
{
    SetCellCount(2 + TOptionJobLimitTableEntry::USE_LIMIT_NUM);
}

GUtTableEntry* TOptionJobLimitTable::CreateEntry()
{
    return new TOptionJobLimitTableEntry;
}

void TOptionExpRateTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_fExpRate = TCtCellFloat(ppCells, 1);
}

TOptionExpRateTable::TOptionExpRateTable() : GUtTableLoader(FALSE)
{
    SetCellCount(2);
}

GUtTableEntry* TOptionExpRateTable::CreateEntry()
{
    return new TOptionExpRateTableEntry;
}
