/*
 * Loads twelve item option and equipment tables from one itemext path and answers questions about
 * levels, chances, costs, materials, names and bonuses from their rows. Option queries start from
 * the item's growth row, whose base level, rank, experience id, material id and text id lead on to
 * rows of the other tables. Levels up to the base level and the limit break stages above it are
 * kept in separate arrays, so much of the code turns a level into the right index. Prefixes and
 * postfixes work apart from that: a weighted roll picks a row and a second draw picks its grade.
 * Loading must come first, but a query on a table that is not there falls back to a neutral value.
 */
#include "Brookfen/Item/TIsItemExtInfo.h"

#include "Brookfen/Item/TIsItemExtTable.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtString.h"

#include <climits>
#include <cstdint>

namespace
{
// The loading messages number the tables 0 to 10 in file order, then 12 for the last.
int MessageNumber(int iTableID)
{
    // No table has id 9, so 10 and 11 move down by one while 12 keeps its number.
    return iTableID == 10 ? 9 : iTableID == 11 ? 10 : iTableID;
}

// Creates the table only when the pointer is still null, so a repeated load reuses the object.
// After a failed load the object stays in the member and the destructor frees it.
template <typename T> bool Load(T*& pTable, const GUtString& sPath, int iTableID)
{
    if (!pTable)
        pTable = new T;
    if (pTable->LoadTable(sPath.c_str(), iTableID))
        return true;
    debug_out.DisplayMsg(1, "ERROR", "LoadItemExtTable can't load itemext table %d", MessageNumber(iTableID));
    return false;
}

// A null table and an unknown id both come back as null, so callers need one check. The cast is
// unchecked: Entry has to be the row type of that very table.
template <typename Entry, typename Table> const Entry* Row(Table* pTable, int iID)
{
    return pTable ? static_cast<const Entry*>(pTable->FindEntry(iID)) : nullptr;
}

// Sums in 64 bits and clamps to the int range, so large weights cannot wrap the total. The table
// must exist, as there is no null check here.
template <typename Entry, typename Table> int WeightTotal(Table* pTable)
{
    int64_t llTotal = 0;
    for (GUtTableEntry* p = pTable->GetFirstEntry(); p; p = pTable->GetNextEntry())
        llTotal += static_cast<Entry*>(p)->m_iWeight;
    return llTotal > INT_MAX ? INT_MAX : llTotal < INT_MIN ? INT_MIN : (int)llTotal;
}

// The row the roll falls in: rows in the loader's order, each taking its weight off the roll.
template <typename Entry, typename Table> const Entry* RollRow(Table* pTable, unsigned int uRoll)
{
    if (!pTable)
        return nullptr;
    // Widening from unsigned keeps rolls above INT_MAX positive in the signed comparisons below.
    int64_t llRoll = uRoll;
    for (GUtTableEntry* p = pTable->GetFirstEntry(); p; p = pTable->GetNextEntry())
    {
        const int iWeight = static_cast<Entry*>(p)->m_iWeight;
        if (iWeight <= 0)
            continue;
        // With weights 10, 0 and 30, a roll of 15 passes the first row and leaves 5, skips the
        // second and lands in the third. A roll of 40 or more runs off the end and gives null.
        if (llRoll < iWeight)
            return static_cast<Entry*>(p);
        llRoll -= iWeight;
    }
    return nullptr;
}
} // namespace

// The tables belong to this object. Deleting a null pointer does nothing, so a partly loaded set
// is freed as well.
TIsItemExtInfo::~TIsItemExtInfo()
{
    delete m_pOptionGrowthTable;
    delete m_pOptionRemovalProbTable;
    delete m_pOptionLimitBreakTable;
    delete m_pOptionExpTable;
    delete m_pOptionCostTable;
    delete m_pOptionMaterialTable;
    delete m_pEquipPrefixTable;
    delete m_pEquipPostfixTable;
    delete m_pEquipProbabilityTable;
    delete m_pOptionEffectTable;
    delete m_pOptionJobLimitTable;
    delete m_pOptionExpRateTable;
}

BOOL TIsItemExtInfo::LoadItemExtTable(const char* pFolder)
{
    const GUtString sPath = GUtString(pFolder) + "itemext";
    // The first table that does not load ends the loading.
    const bool bLoaded = Load(m_pOptionGrowthTable, sPath, 0) && Load(m_pOptionRemovalProbTable, sPath, 1) &&
                         Load(m_pOptionLimitBreakTable, sPath, 2) && Load(m_pOptionExpTable, sPath, 3) &&
                         Load(m_pOptionCostTable, sPath, 4) && Load(m_pOptionMaterialTable, sPath, 5) &&
                         Load(m_pEquipPrefixTable, sPath, 6) && Load(m_pEquipPostfixTable, sPath, 7) &&
                         Load(m_pEquipProbabilityTable, sPath, 8) && Load(m_pOptionEffectTable, sPath, 10) &&
                         Load(m_pOptionJobLimitTable, sPath, 11) && Load(m_pOptionExpRateTable, sPath, 12);
    if (!bLoaded)
        return FALSE;
    // The totals are taken only after the whole chain has loaded, because WeightTotal dereferences
    // its table.
    m_iPrefixWeightTotal = WeightTotal<TEquipPrefixTableEntry>(m_pEquipPrefixTable);
    m_iPostfixWeightTotal = WeightTotal<TEquipPostfixTableEntry>(m_pEquipPostfixTable);
    return TRUE;
}

// The common gate to an option's growth row. Item 0 means no option, and the base level check lets
// callers index the five-level arrays with level - 1 for levels from 1 up to the base level.
const TOptionGrowthTableEntry* TIsItemExtInfo::_Growth(int iItemNo) const
{
    if (iItemNo == 0)
        return nullptr;
    const TOptionGrowthTableEntry* p = Row<TOptionGrowthTableEntry>(m_pOptionGrowthTable, iItemNo);
    // Its rows hold five levels; a higher max level would read past them.
    return p && p->m_iBaseLevel <= TOptionGrowthTableEntry::LEVEL_NUM ? p : nullptr;
}

// Scales a value by the level's growth percent: 200 at 150 percent gives 300. Item 0 or level 0
// gives 0, while a missing growth row or a negative level leaves the value unscaled.
float TIsItemExtInfo::GetGrowthValue(int iItemNo, int iLevel, int iValue) const
{
    if (iItemNo == 0 || iLevel == 0)
        return 0.0f;
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (!p || iLevel < 1)
        return (float)iValue;
    const float fShare = (float)(p->GetGrowthPercent(iLevel) / 100.0);
    return (float)iValue * fShare;
}

float TIsItemExtInfo::GetGrowthRate(int iItemNo, int iLevel, float fRate) const
{
    if (iItemNo == 0 || iLevel == 0)
        return 0.0f;
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (!p || iLevel < 1)
        return fRate;
    const float fShare = (float)(p->GetGrowthPercent(iLevel) / 100.0);
    // Growth applies to the distance from 1, not to the rate itself: at 150 percent, 0.9 becomes
    // 0.85 and 1.2 becomes 1.3.
    return 1.0f - (1.0f - fRate) * fShare;
}

int TIsItemExtInfo::GetGrowthPercent(int iItemNo, int iLevel) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    return p ? p->GetGrowthPercent(iLevel) : 0;
}

int TIsItemExtInfo::GetRemovalProb(int iItemNo, int iLevel) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (!p || iLevel < 1)
        return 0;
    const TOptionRemovalProbTableEntry* pRow =
        Row<TOptionRemovalProbTableEntry>(m_pOptionRemovalProbTable, p->m_iRank);
    if (!pRow)
        return 0;
    // With a base level of 5, level 5 reads entry 4 of the level array, level 7 is stage 2 and
    // reads entry 1 of the other array, and level 11 is past the five stages and gives 0.
    if (iLevel <= p->m_iBaseLevel)
        return pRow->m_iaLevelProb[iLevel - 1];
    const int64_t llStage = (int64_t)iLevel - p->m_iBaseLevel;
    return llStage <= 5 ? pRow->m_iaOverProb[llStage - 1] : 0;
}

int TIsItemExtInfo::GetLimitBreakProb(int iItemNo, int iLevel) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (!p)
        return 0;
    const TOptionLimitBreakProbTableEntry* pRow =
        Row<TOptionLimitBreakProbTableEntry>(m_pOptionLimitBreakTable, p->m_iRank);
    // Counts from the base level itself, so an option standing at its base level reads entry 0.
    // The 64-bit difference cannot overflow for extreme levels.
    const int64_t d = (int64_t)iLevel - p->m_iBaseLevel;
    return pRow && d >= 0 && d <= 4 ? pRow->m_iaProb[d] : 0;
}

int TIsItemExtInfo::GetMaxOptionLevel(int iItemNo, int iLevel, int iBreaks) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (!p)
        return 0;
    // Breaks count only once the base level is reached. With base level 5 and three breaks, level
    // 4 gives 5 and level 5 gives 8.
    if (iLevel < p->m_iBaseLevel)
        return p->m_iBaseLevel;
    return p->m_iBaseLevel + (iBreaks < 0 ? 0 : iBreaks > 5 ? 5 : iBreaks);
}

int TIsItemExtInfo::GetNeedExp(int iItemNo, int iLevel, int iBreaks) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (iLevel < 1 || !p)
        return 0;
    const TOptionExpTableEntry* pRow = Row<TOptionExpTableEntry>(m_pOptionExpTable, p->m_iExpID);
    // An option at its current maximum needs no more experience. This depends on the breaks: at
    // base level 5, level 5 stops here with no break but goes on with one.
    if (!pRow || iLevel == GetMaxOptionLevel(iItemNo, iLevel, iBreaks))
        return 0;
    if (iLevel < p->m_iBaseLevel)
        return pRow->m_iaLevelExp[iLevel - 1];
    // From the base level up, the number of breaks selects the entry, not the level.
    return iBreaks >= 1 && iBreaks <= 5 ? pRow->m_iaExtExp[iBreaks - 1] : 0;
}

// A need of 0 shows as 100, which covers both an option at its maximum and an unknown one.
// Otherwise 30 of 120 gives 25; the result is not capped, so 150 of 120 gives 125.
int TIsItemExtInfo::GetExpPercent(int iItemNo, int iLevel, int iExp, int iBreaks) const
{
    const int iNeed = GetNeedExp(iItemNo, iLevel, iBreaks);
    // 32-bit arithmetic as the screens show it; the product wraps instead of overflowing.
    return iNeed > 0 ? (int32_t)((uint32_t)iExp * 100u) / iNeed : 100;
}

// Kinds 0 and 1 have one array up to the base level and another for the five levels above it. Kind
// 2 has entries only from the base level to four above, so lower levels cost 0.
int TIsItemExtInfo::GetCost(int iItemNo, int iLevel, int iKind) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (iLevel < 1 || !p)
        return 0;
    const TOptionCostTableEntry* pRow = Row<TOptionCostTableEntry>(m_pOptionCostTable, p->m_iRank);
    if (!pRow)
        return 0;
    const int m = p->m_iBaseLevel;
    const int64_t d = (int64_t)iLevel - m;
    switch (iKind)
    {
    case 0:
        if (iLevel <= m)
            return pRow->m_iaCost0[iLevel - 1];
        return d <= 5 ? pRow->m_iaOverCost0[d - 1] : 0;
    case 1:
        if (iLevel <= m)
            return pRow->m_iaCost1[iLevel - 1];
        return d <= 5 ? pRow->m_iaOverCost1[d - 1] : 0;
    case 2:
        return d >= 0 && d <= 4 ? pRow->m_iaCost2[d] : 0;
    default:
        return 0;
    }
}

int TIsItemExtInfo::GetNameRank(int iItemNo) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    return p ? p->m_iRank : 0;
}

// Differs from GetNameRank only in the fallback: an item without a growth row has rank 1 here and
// 0 there.
int TIsItemExtInfo::GetOptionRank(int iItemNo) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    return p ? p->m_iRank : 1;
}

// An unknown item gives -1, which also keeps it out of the range IsRobotOption tests.
int TIsItemExtInfo::GetOptionKind(int iItemNo) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    return p ? p->m_iKind : -1;
}

int TIsItemExtInfo::GetBaseMaxLevel(int iItemNo) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    return p ? p->m_iBaseLevel : -1;
}

int TIsItemExtInfo::GetOptionFlag(int iItemNo) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    return p && p->m_bFlag ? 1 : 0;
}

// A break is possible from the base level up to four above it, and only where that stage's rate is
// positive.
bool TIsItemExtInfo::CanLimitBreak(int iItemNo, int iLevel) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (!p)
        return false;
    const int64_t d = (int64_t)iLevel - p->m_iBaseLevel;
    return d >= 0 && d <= 4 && p->m_iaOverRate[d] > 0;
}

// Counts the positive rates wherever they stand; a zero between them does not end the count.
int TIsItemExtInfo::GetLimitBreakStageCount(int iItemNo) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    int iCount = 0;
    if (p)
        for (int32_t iRate : p->m_iaOverRate)
            iCount += iRate > 0 ? 1 : 0;
    return iCount;
}

// Fills both arrays only when it returns true; on false the caller's values are untouched.
bool TIsItemExtInfo::GetLimitBreakMaterials(int iItemNo, int iLevel, int iBreaks, int aiItemNo[3],
                                            int aiCount[3]) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (!p || p->m_iMaterialID == 0)
        return false;
    const TOptionMaterialTableEntry* pRow =
        Row<TOptionMaterialTableEntry>(m_pOptionMaterialTable, p->m_iMaterialID);
    if (!pRow)
        return false;
    const int iHighest = GetMaxOptionLevel(iItemNo, iLevel, iBreaks);
    const int iStep = iHighest - p->m_iBaseLevel;
    // Materials exist only for an option standing exactly at its current maximum, with at most
    // four breaks made.
    if (iHighest != iLevel || iStep < 0 || iStep > 4)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        // The row holds groups of three, one per step. Base level 5, level 6 and one break give
        // step 1, which reads entries 3 to 5.
        aiItemNo[i] = pRow->m_iaMaterial[3 * iStep + i];
        aiCount[i] = pRow->m_iaCount[3 * iStep + i];
    }
    return true;
}

bool TIsItemExtInfo::IsRobotOption(int iItemNo) const
{
    const int iKind = GetOptionKind(iItemNo);
    return iKind >= 100 && iKind <= 199;
}

// An item without a growth row is not usable, but one without a limit row is open to all. Robot
// options are checked by form type, others by job, and an index outside the limit array is
// refused.
bool TIsItemExtInfo::IsOptionUsable(int iItemNo, int iJob, int iFormType) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    if (!p)
        return false;
    const TOptionJobLimitTableEntry* pRow =
        Row<TOptionJobLimitTableEntry>(m_pOptionJobLimitTable, p->m_iTextID);
    if (!pRow)
        return true;
    const int iIndex = IsRobotOption(iItemNo) ? iFormType : iJob;
    if (iIndex < 0 || iIndex >= TOptionJobLimitTableEntry::USE_LIMIT_NUM)
        return false;
    return pRow->m_iaUseLimit[iIndex] != 0;
}

GUtString TIsItemExtInfo::GetOptionText(int iItemNo) const
{
    const TOptionGrowthTableEntry* p = _Growth(iItemNo);
    const TOptionJobLimitTableEntry* pRow =
        p ? Row<TOptionJobLimitTableEntry>(m_pOptionJobLimitTable, p->m_iTextID) : nullptr;
    return pRow ? pRow->m_sText : GUtString();
}

// Kinds 20 and 21 grow as rates around 1, kind 22 as a plain value. An unknown kind or a missing
// effect row gives 1.
float TIsItemExtInfo::GetOptionRate(int iItemNo, int iLevel, int iKind) const
{
    const TOptionEffectTableEntry* pRow = Row<TOptionEffectTableEntry>(m_pOptionEffectTable, iItemNo);
    if (!pRow)
        return 1.0f;
    switch (iKind)
    {
    case 20:
        return GetGrowthRate(iItemNo, iLevel, pRow->m_fRate1);
    case 21:
        return GetGrowthRate(iItemNo, iLevel, pRow->m_fRate2);
    case 22:
        return GetGrowthValue(iItemNo, iLevel, pRow->m_iValue);
    default:
        return 1.0f;
    }
}

// Only the first row of the table counts; without one the rate is 1.
float TIsItemExtInfo::GetExpRate() const
{
    GUtTableEntry* p = m_pOptionExpRateTable ? m_pOptionExpRateTable->GetFirstEntry() : nullptr;
    return p ? static_cast<TOptionExpRateTableEntry*>(p)->m_fExpRate : 1.0f;
}

GUtString TIsItemExtInfo::GetPrefixText(int iPrefixNo) const
{
    const TEquipPrefixTableEntry* p =
        iPrefixNo == 0 ? nullptr : Row<TEquipPrefixTableEntry>(m_pEquipPrefixTable, iPrefixNo);
    return p ? p->m_sName : GUtString();
}

GUtString TIsItemExtInfo::GetPostfixText(int iPostfixNo) const
{
    const TEquipPostfixTableEntry* p =
        iPostfixNo == 0 ? nullptr : Row<TEquipPostfixTableEntry>(m_pEquipPostfixTable, iPostfixNo);
    return p ? p->m_sName : GUtString();
}

float TIsItemExtInfo::GetPrefixBonus(int iPrefixNo, int iGrade, int iAttr) const
{
    if (iAttr < 0 || iAttr > 5 || iPrefixNo == 0)
        return 0.0f;
    const TEquipPrefixTableEntry* p = Row<TEquipPrefixTableEntry>(m_pEquipPrefixTable, iPrefixNo);
    // The product is formed in 64 bits so that a large value times the grade cannot overflow
    // before the conversion.
    return p ? (float)((int64_t)p->m_iaValue[iAttr] * iGrade) : 0.0f;
}

float TIsItemExtInfo::GetPostfixBonus(int iPostfixNo, int iGrade, int iAttr) const
{
    if (iAttr < 0 || iAttr > 12 || iPostfixNo == 0)
        return 0.0f;
    const TEquipPostfixTableEntry* p = Row<TEquipPostfixTableEntry>(m_pEquipPostfixTable, iPostfixNo);
    // A postfix row carries a single attribute kind, so asking for another one gives 0, unlike a
    // prefix row with six values.
    return p && p->m_iAttrKind == iAttr ? (float)iGrade * p->m_fRate : 0.0f;
}

int TIsItemExtInfo::_RollGrade(int iGrades) const
{
    GUtTableEntry* pFirst = m_pEquipProbabilityTable ? m_pEquipProbabilityTable->GetFirstEntry() : nullptr;
    if (!pFirst)
        return 1;
    const TEquipProbabilityTableEntry* p = static_cast<TEquipProbabilityTableEntry*>(pFirst);
    // The number is drawn before the grade count is checked, so a count out of range still makes
    // the draw.
    int64_t c = GMhRand(0, p->m_iEntryID, -1, 60, 5);
    if (iGrades < 1 || iGrades > 8)
        return 1;
    // Each grade takes its share off the number. With shares 50, 30 and 20 and two grades allowed,
    // 60 leaves 10 and gives grade 2, while 90 passes both and falls back to grade 1.
    for (int i = 1; i <= iGrades; ++i)
    {
        if (c < p->m_iaProb[i - 1])
            return i;
        c -= p->m_iaProb[i - 1];
    }
    return 1;
}

// The caller's roll picks the row and the grade is drawn separately. A pair of zeros means no
// prefix, matching number 0 in GetPrefixText; a row that was hit has at least grade 1.
std::pair<int, int> TIsItemExtInfo::RollPrefix(unsigned int uRoll, int iGrades) const
{
    const TEquipPrefixTableEntry* p = RollRow<TEquipPrefixTableEntry>(m_pEquipPrefixTable, uRoll);
    return p ? std::make_pair(p->m_iEntryID, _RollGrade(iGrades)) : std::make_pair(0, 0);
}

// Works as RollPrefix does on the postfix table, with a grade draw of its own.
std::pair<int, int> TIsItemExtInfo::RollPostfix(unsigned int uRoll, int iGrades) const
{
    const TEquipPostfixTableEntry* p = RollRow<TEquipPostfixTableEntry>(m_pEquipPostfixTable, uRoll);
    return p ? std::make_pair(p->m_iEntryID, _RollGrade(iGrades)) : std::make_pair(0, 0);
}
