#include "Brookfen/House/THsHouseTable.h"

#include "Brookfen/Data/TCtTableCell.h"

namespace
{
void ReadInts(const GUtString** ppCells, int iFirst, int32_t* piOut, int iCount)
{
    for (int i = 0; i < iCount; ++i)
        piOut[i] = TCtCellInt(ppCells, iFirst + i);
}

void ReadFloats(const GUtString** ppCells, int iFirst, float* pfOut, int iCount)
{
    for (int i = 0; i < iCount; ++i)
        pfOut[i] = TCtCellFloat(ppCells, iFirst + i);
}
} // namespace

void THsHouseSysTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iValue = TCtCellInt(ppCells, 0);
    m_sText1 = TCtCellText(ppCells, 1);
    m_sText2 = TCtCellText(ppCells, 2);
    m_sText3 = TCtCellText(ppCells, 3);
}

THsHouseSysTable::THsHouseSysTable() : GUtTableLoader(FALSE)
{
    SetCellCount(4);
}

GUtTableEntry* THsHouseSysTable::CreateEntry()
{
    return new THsHouseSysTableEntry;
}

void THsHouseGeneralTableEntry::_UpdateByString(const GUtString** ppCells)
{
    ReadInts(ppCells, 0, m_iaValue, 5);
}

THsHouseGeneralTable::THsHouseGeneralTable() : GUtTableLoader(FALSE)
{
    SetCellCount(5);
}

GUtTableEntry* THsHouseGeneralTable::CreateEntry()
{
    return new THsHouseGeneralTableEntry;
}

void THsHouseOutsideTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iValue = TCtCellInt(ppCells, 0);
    ReadFloats(ppCells, 1, m_faValue, 3);
    ReadInts(ppCells, 4, m_iaValue, 3);
    m_sText1 = TCtCellText(ppCells, 7);
    m_sText2 = TCtCellText(ppCells, 8);
    ReadFloats(ppCells, 9, m_faValue2, 3);
    m_sText3 = TCtCellText(ppCells, 12);
}

THsHouseOutsideTable::THsHouseOutsideTable() : GUtTableLoader(FALSE)
{
    SetCellCount(13);
}

GUtTableEntry* THsHouseOutsideTable::CreateEntry()
{
    return new THsHouseOutsideTableEntry;
}

void THsHouseBlockTableEntry::_UpdateByString(const GUtString** ppCells)
{
    ReadInts(ppCells, 0, m_iaValue, 8);
}

THsHouseBlockTable::THsHouseBlockTable() : GUtTableLoader(FALSE)
{
    SetCellCount(8);
}

GUtTableEntry* THsHouseBlockTable::CreateEntry()
{
    return new THsHouseBlockTableEntry;
}

void THsHouseInsideTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iValue = TCtCellInt(ppCells, 0);
    ReadFloats(ppCells, 1, m_faValue, 3);
    ReadInts(ppCells, 4, m_iaValue, 3);
    m_sText1 = TCtCellText(ppCells, 7);
}

THsHouseInsideTable::THsHouseInsideTable() : GUtTableLoader(FALSE)
{
    SetCellCount(8);
}

GUtTableEntry* THsHouseInsideTable::CreateEntry()
{
    return new THsHouseInsideTableEntry;
}

void THsHouseUpdateInfoTableEntry::_UpdateByString(const GUtString** ppCells)
{
    mHouseType = TCtCellInt(ppCells, 0);
    mCityRegionID = TCtCellInt(ppCells, 1);
    ReadInts(ppCells, 2, m_iaValue, 9);
}

THsHouseUpdateInfoTable::THsHouseUpdateInfoTable() : GUtTableLoader(FALSE)
{
    SetCellCount(11);
}

GUtTableEntry* THsHouseUpdateInfoTable::CreateEntry()
{
    return new THsHouseUpdateInfoTableEntry;
}

void THsHouseGrowthInfoTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_nHouseType = TCtCellInt(ppCells, 0);
    m_nHouseLv = TCtCellInt(ppCells, 1);
    ReadInts(ppCells, 2, m_iaValue, 3);
    m_bFlag1 = static_cast<BYTE>(TCtCellFlag(ppCells, 5));
    m_bFlag2 = static_cast<BYTE>(TCtCellFlag(ppCells, 6));
    ReadInts(ppCells, 7, m_iaValue2, 2);
}

THsHouseGrowthInfoTable::THsHouseGrowthInfoTable() : GUtTableLoader(FALSE)
{
    SetCellCount(9);
}

GUtTableEntry* THsHouseGrowthInfoTable::CreateEntry()
{
    return new THsHouseGrowthInfoTableEntry;
}

void THsHouseColorTypeTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iValue = TCtCellInt(ppCells, 0);
    m_nColorType = TCtCellInt(ppCells, 1);
    ReadInts(ppCells, 2, m_iaValue, 3);
    m_sText1 = TCtCellText(ppCells, 5);
}

THsHouseColorTypeTable::THsHouseColorTypeTable() : GUtTableLoader(FALSE)
{
    SetCellCount(6);
}

GUtTableEntry* THsHouseColorTypeTable::CreateEntry()
{
    return new THsHouseColorTypeTableEntry;
}
