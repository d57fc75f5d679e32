/*
 * Fills region and pop area entries from table rows and answers lookups on them. Each table's
 * CreateEntry supplies a blank entry, whose _UpdateByString then copies cells into fields by fixed
 * position. The region getters check the area index before touching an array, so a bad index
 * yields a neutral answer instead of a read outside it. The pop area entry also derives a capped
 * cell count from its floats.
 */
#include "Brookfen/Data/TSnSceneFNTable.h"

#include <new>

#include "Brookfen/Data/TCtTableCell.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
// Area indexes may come from the network: one outside 0 to 3 reads as the missing value.
bool IsArea(int iIndex)
{
    return iIndex >= 0 && iIndex < TSnSceneFNTableEntry::AREA_COUNT;
}

// |f| truncated toward zero, plus 1; as a 32-bit number (a huge float wraps like the original cast).
uint32_t CellSpan(float f)
{
    // Both -12.7 and 12.7 give 12 + 1 = 13. The comparison below keeps the cast within 32 bits, as
    // converting a larger double would be undefined; such a value takes 0xFFFFFFFF, and adding 1
    // wraps it to 0.
    const float fAbs = GMhMax(f, -f);
    const double d = static_cast<double>(fAbs);
    const uint32_t u = d < 4294967296.0 ? static_cast<uint32_t>(d) : 0xFFFFFFFFu;
    return u + 1u;
}
} // namespace

// The positions are the file's column layout and together run up to cell 83, matching the 84 cells
// set in the table's constructor. Moving a column means shifting every later position.
void TSnSceneFNTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sText1 = TCtCellText(ppCells, 1);
    for (int k = 0; k < AREA_COUNT; ++k)
        m_saSceneName[k] = TCtCellText(ppCells, 2 + k);
    for (int k = 0; k < AREA_COUNT; ++k)
        m_iaRobotArea[k] = TCtCellInt(ppCells, 6 + k);
    m_iValue1 = TCtCellInt(ppCells, 10);
    m_iValue2 = TCtCellInt(ppCells, 11);
    m_iValue3 = TCtCellInt(ppCells, 12);
    m_iValue4 = TCtCellInt(ppCells, 13);
    m_sText2 = TCtCellText(ppCells, 14);
    m_iValue5 = TCtCellInt(ppCells, 15);
    m_iValue6 = TCtCellInt(ppCells, 16);
    for (int k = 0; k < AREA_COUNT; ++k)
    {
        // Each area owns six consecutive cells: area 0 has 17 to 22 and area 3 has 35 to 40, just
        // before cell 41.
        const int c = 17 + 6 * k;
        m_faAreaA[k] = TCtCellFloat(ppCells, c);
        m_faAreaB[k] = TCtCellFloat(ppCells, c + 1);
        m_faAreaC[k] = TCtCellFloat(ppCells, c + 2);
        m_faAreaD[k] = TCtCellFloat(ppCells, c + 3);
        m_iaAreaE[k] = TCtCellInt(ppCells, c + 4);
        m_iaAreaF[k] = TCtCellInt(ppCells, c + 5);
    }
    m_iValue7 = TCtCellInt(ppCells, 41);
    for (int i = 0; i < VALUE_COUNT; ++i)
        m_iaValue[i] = TCtCellInt(ppCells, 42 + i);
    for (int k = 0; k < AREA_COUNT; ++k)
        m_iaFightRule[k] = TCtCellInt(ppCells, 58 + k);
    // The reset to -1 must precede the next loop, which puts the one value from the file into slot
    // 0 of each list.
    for (int k = 0; k < AREA_COUNT; ++k)
        for (int j = 0; j < AREA_LIST_SIZE; ++j)
            m_iaAreaList[k][j] = -1;
    for (int k = 0; k < AREA_COUNT; ++k)
        m_iaAreaList[k][0] = TCtCellInt(ppCells, 62 + k);
    for (int i = 0; i < VALUE2_COUNT; ++i)
        m_iaValue2[i] = TCtCellInt(ppCells, 66 + i);
    m_sText3 = TCtCellText(ppCells, 70);
    for (int k = 0; k < AREA_COUNT; ++k)
    {
        // These two interleave: area 0 uses cells 71 and 72, area 1 uses 73 and 74.
        m_iaAreaG[k] = TCtCellInt(ppCells, 71 + 2 * k);
        m_iaAreaH[k] = TCtCellInt(ppCells, 72 + 2 * k);
    }
    for (int i = 0; i < VALUE3_COUNT; ++i)
        m_iaValue3[i] = TCtCellInt(ppCells, 79 + i);
}

GUtString& TSnSceneFNTableEntry::GetSceneName(GUtString& sOut, int iIndex) const
{
    sOut = IsArea(iIndex) ? m_saSceneName[iIndex] : GUtString();
    return sOut;
}

int TSnSceneFNTableEntry::IsRobotArea(int iIndex) const
{
    return (IsArea(iIndex) && m_iaRobotArea[iIndex] != 0) ? 1 : 0;
}

int TSnSceneFNTableEntry::GetAreaFightRule(int iIndex) const
{
    return IsArea(iIndex) ? m_iaFightRule[iIndex] : 0;
}

int TSnSceneFNTableEntry::GetMapCellX(int iQuarter) const
{
    if (!IsArea(iQuarter))
    {
        debug_out.DisplayMsg(1, "TSnSceneFNTableEntry::GetMapCellX()", "quarter %d of region %d is not 0 to 3",
                             iQuarter, m_iEntryID);
        return -1;
    }
    return m_iaAreaG[iQuarter];
}

int TSnSceneFNTableEntry::GetMapCellY(int iQuarter) const
{
    if (!IsArea(iQuarter))
    {
        debug_out.DisplayMsg(1, "TSnSceneFNTableEntry::GetMapCellY()", "quarter %d of region %d is not 0 to 3",
                             iQuarter, m_iEntryID);
        return -1;
    }
    return m_iaAreaH[iQuarter];
}

int TSnSceneFNTableEntry::IsInAreaList(int iArea, int iValue) const
{
    if (!IsArea(iArea))
        return 0;
    for (int j = 0; j < AREA_LIST_SIZE; ++j)
        if (m_iaAreaList[iArea][j] == iValue)
            return 1;
    return 0;
}

GUtTableEntry* TSnSceneFNTable::CreateEntry()
{
    // With nothrow, a failed allocation returns null to the loader instead of throwing.
    return new (std::nothrow) TSnSceneFNTableEntry;
}

void TPopAreaTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iValue = TCtCellInt(ppCells, 1);
    for (int i = 0; i < AREA_VALUE_COUNT; ++i)
        m_faArea[i] = TCtCellFloat(ppCells, 2 + i);
    const uint32_t w = CellSpan(m_faArea[2]);
    const uint32_t h = CellSpan(m_faArea[3]);
    // Spans of 700 by 700 give 490000, which is stored as 420000; 100 by 50 stays 5000.
    const uint32_t iProduct = w * h;
    m_iCellCount =
        iProduct < static_cast<uint32_t>(MAX_CELL_COUNT) ? iProduct : static_cast<uint32_t>(MAX_CELL_COUNT);
}

GUtTableEntry* TPopAreaTable::CreateEntry()
{
    return new (std::nothrow) TPopAreaTableEntry;
}
