/*
 * Reads monster and NPC rows from text cells into typed fields, and picks the loot a monster
 * drops. A monster row's trailing cells are triples of group, item and chance, which are sorted
 * into drop groups while the row is parsed. Later rolls use only those groups: each one first
 * decides whether it drops at all, then which of its entries it gives. The rolls depend on a
 * group's total rate staying equal to the sum of its entries' rates.
 */
#include "Brookfen/Creature/TRgGlobalMonsterTable.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtRand.h"

#include <cstdio>

namespace
{
int Int(const GUtString** ppCells, int i)
{
    return ppCells[i] ? ppCells[i]->ToInteger() : 0;
}
float Float(const GUtString** ppCells, int i)
{
    return ppCells[i] ? ppCells[i]->ToFloat() : 0.0f;
}
GUtString Text(const GUtString** ppCells, int i)
{
    return ppCells[i] ? *ppCells[i] : GUtString();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// TRgDropGroup

BOOL TRgDropGroup::Add(const TRgDropItem& iItem)
{
    // The sum is taken in 64 bits because a huge rate could wrap a 32-bit sum to a small total and
    // pass the limit.
    if (iItem.mItemNo == 0 || iItem.mRate == 0 || (uint64_t)mRate + iItem.mRate > kRateUnit)
        return FALSE;
    mRate += iItem.mRate;
    mItems.push_back(iItem);
    return TRUE;
}

// One draw serves two decisions: its remainder by 10000 decides whether the group drops, its
// remainder by the group total picks the entry. With rates 1000 and 2000, factor 1 and a draw of
// 12500, 2500 is below 3000, so the group drops; 12500 % 3000 is 500, which falls to the first
// entry. An empty group returns before drawing and uses up no random number.
uint32_t TRgDropGroup::Roll(float fFactor) const
{
    if (mItems.empty() || mRate == 0)
        return 0;
    const uint32_t r = (uint32_t)GUtRand();
    // The factor scales only the chance that the group drops, not the shares inside it: a total of
    // 3000 at factor 1.5 gives 4500, and a limit of 10000 or more lets every draw through.
    const uint32_t uLimit = (uint32_t)(int64_t)((double)mRate * (double)fFactor);
    if (r % kRateUnit >= uLimit)
        return 0;
    const uint32_t c = r % mRate;
    uint32_t uBase = 0;
    for (const TRgDropItem& item : mItems)
    {
        if (c >= uBase && c < uBase + item.mRate)
            return item.mItemNo;
        uBase += item.mRate;
    }
    return 0;
}

int TRgDropGroup::List(std::vector<TRgDropItem>& rList) const
{
    rList.insert(rList.end(), mItems.begin(), mItems.end());
    return (int)mItems.size();
}

// Total and entries are reset together, otherwise Add would count rates that no entry holds.
void TRgDropGroup::Clear()
{
    mRate = 0;
    mItems.clear();
}

// ---------------------------------------------------------------------------------------------------------
// TRgGlobalMonsterTableEntry

void TRgGlobalMonsterTableEntry::_UpdateByString(const GUtString** ppCells)
{
    _ClearChecks();
    m_sName = Text(ppCells, 1);
    m_iValue2 = Int(ppCells, 2);
    m_iFlag = Int(ppCells, 3);
    m_sEfficacyTexture = Text(ppCells, 4);
    m_sModelName = Text(ppCells, 5);
    m_sDefaultSFX = Text(ppCells, 6);
    m_iEfficacyValue = Int(ppCells, 7);
    m_iValue8 = Int(ppCells, 8);
    m_iMonsterValue9 = Int(ppCells, 9);
    m_iRobot = Int(ppCells, 10);
    for (int i = 0; i < APPEARANCE_VALUE_NUM; ++i)
        m_iaAppearanceValue[i] = Int(ppCells, 11 + i);
    m_iValue20 = Int(ppCells, 20);
    m_iMaxHP = Int(ppCells, 21);
    for (int i = 0; i < 3; ++i)
        m_iaValue22[i] = Int(ppCells, 22 + i);
    m_iLevel = Int(ppCells, 25);
    m_iValue26 = Int(ppCells, 26);
    m_iKind = Int(ppCells, 27);
    for (int i = 0; i < 3; ++i)
        m_iaValue28[i] = Int(ppCells, 28 + i);
    m_iExp = Int(ppCells, 31);
    m_iValue32 = Int(ppCells, 32);
    for (int i = 0; i < 9; ++i)
        m_iaValue33[i] = Int(ppCells, 33 + i);
    m_iAttackElement = Int(ppCells, 42);
    m_iDefenceElement = Int(ppCells, 43);
    m_iDefenceClass = Int(ppCells, 44);
    for (int i = 0; i < 3; ++i)
        m_iaValue45[i] = Int(ppCells, 45 + i);
    for (int i = 0; i < 4; ++i)
        m_faRealBound[i] = Float(ppCells, 48 + i);
    m_fScale = Float(ppCells, 52);
    m_iaValue53[0] = Int(ppCells, 53);
    m_iaValue53[1] = Int(ppCells, 54);
    m_fValue55 = Float(ppCells, 55);
    _ReadDrops(ppCells);
}

void TRgGlobalMonsterTableEntry::_ReadDrops(const GUtString** ppCells)
{
    m_bHasDrops = 0;
    m_bGroup31 = 0;
    BOOL abRefused[DROP_GROUP_NUM] = {};
    for (int t = 0; t < DROP_TRIPLE_NUM; ++t)
    {
        const int iCell = FIRST_DROP_CELL + 3 * t;
        const uint32_t uGroup = (uint32_t)Int(ppCells, iCell);
        const int iItem = Int(ppCells, iCell + 1);
        const float p = Float(ppCells, iCell + 2);
        // The id indexes abRefused and m_aDropGroup below, so it must stay under 32; a negative
        // cell turns into a huge unsigned value and does not meet the condition either.
        TCT_ROW_CHECK(uGroup < DROP_GROUP_NUM, "drop group id below 32");
        if (uGroup == 0)
            continue;
        TRgDropItem item;
        item.mItemNo = (uint32_t)iItem;
        // The cell holds a fraction of 1: 0.25 becomes 2500. A positive chance too small for one
        // unit, such as 0.00001, is raised to 1 so that Add does not refuse it as a zero rate.
        item.mRate = (uint32_t)(int64_t)((double)p * 10000.0);
        if (item.mRate == 0 && p > 0.0f)
            item.mRate = 1;
        // Clear leaves a refused group empty, so without this flag a later triple of the same
        // group would start filling it again.
        if (abRefused[uGroup])
            continue;
        // A group whose entry fails is refused whole; the row and its other groups stay.
        if (!m_aDropGroup[uGroup].Add(item))
        {
            debug_out.DisplayMsg(
                1, "ERROR", "globalmonster row %d drop group %u refused: item %u rate %u (group total %u)",
                m_iEntryID, uGroup, item.mItemNo, item.mRate, m_aDropGroup[uGroup].mRate);
            abRefused[uGroup] = TRUE;
            m_aDropGroup[uGroup].Clear();
        }
    }
    for (int g = 1; g < DROP_GROUP_NUM; ++g)
        if (!m_aDropGroup[g].IsEmpty())
            m_bHasDrops = 1;
    // Needs the final m_bHasDrops from the loop above. A row with entries only in group 5 gives 0
    // here, while a row with no entries at all gives 1.
    m_bGroup31 = (!m_aDropGroup[31].IsEmpty() || !m_bHasDrops) ? 1 : 0;
}

// Group 31 is left out and has its own roll, RollGroup31. With bAll the factor is ignored and
// entries keep their rates; a rolled entry carries only the item number, its rate stays 0.
void TRgGlobalMonsterTableEntry::RollDrops(std::vector<TRgDropItem>& rList, float fFactor, BOOL bAll) const
{
    rList.clear();
    for (int g = 1; g <= 30; ++g)
    {
        if (bAll)
            m_aDropGroup[g].List(rList);
        else if (const uint32_t uItem = m_aDropGroup[g].Roll(fFactor))
        {
            TRgDropItem item;
            item.mItemNo = uItem;
            rList.push_back(item);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// TRgGlobalNPCTableEntry

void TRgGlobalNPCTableEntry::_UpdateByString(const GUtString** ppCells)
{
    _ClearChecks();
    m_sName = Text(ppCells, 1);
    m_sModelName = Text(ppCells, 2);
    m_iBodyType = Int(ppCells, 3);
    for (int i = 0; i < APPEARANCE_VALUE_NUM; ++i)
        m_iaAppearanceValue[i] = Int(ppCells, 4 + i);
    m_iValue13 = Int(ppCells, 13);
    for (int i = 0; i < 4; ++i)
        m_faRealBound[i] = Float(ppCells, 14 + i);
    m_sTalkName = Text(ppCells, 18);
    m_fQuestMarkHeight = Float(ppCells, 19);
}

BOOL TRgGlobalNPCTableEntry::GetTalkName(GUtString& rOut, unsigned int n) const
{
    if (!HasTalkName())
        return FALSE;
    char aNumber[16];
    // Pads to at least three digits: 7 gives "_007", 1234 gives "_1234". The largest 32-bit number
    // needs 12 bytes with underscore and terminator, so 16 are enough.
    std::snprintf(aNumber, sizeof(aNumber), "_%03u", n);
    rOut = m_sTalkName + aNumber;
    return TRUE;
}
