#pragma once
// The eight table kinds of the house system file (tables 0 to 8; the two block tables share a class).
// Ids are row indexes, so every row starts at column 0. Rows take any value: the housing system tests
// ranges and uniqueness after loading.
#include <cstdint>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTypes.h"

// Table 0.
class THsHouseSysTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iValue = 0;
    GUtString m_sText1;
    GUtString m_sText2;
    GUtString m_sText3;
};

class THsHouseSysTable : public GUtTableLoader
{
  public:
    THsHouseSysTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 1.
class THsHouseGeneralTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaValue[5] = {};
};

class THsHouseGeneralTable : public GUtTableLoader
{
  public:
    THsHouseGeneralTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 2.
class THsHouseOutsideTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iValue = 0;
    float m_faValue[3] = {};
    int32_t m_iaValue[3] = {};
    GUtString m_sText1;
    GUtString m_sText2;
    float m_faValue2[3] = {};
    GUtString m_sText3;
};

class THsHouseOutsideTable : public GUtTableLoader
{
  public:
    THsHouseOutsideTable();
    GUtTableEntry* CreateEntry() override;
};

// Tables 3 (outside blocks) and 5 (inside blocks); one of the values is the block's m_iBelongSceneId.
class THsHouseBlockTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iaValue[8] = {};
};

class THsHouseBlockTable : public GUtTableLoader
{
  public:
    THsHouseBlockTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 4.
class THsHouseInsideTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iValue = 0;
    float m_faValue[3] = {};
    int32_t m_iaValue[3] = {};
    GUtString m_sText1;
};

class THsHouseInsideTable : public GUtTableLoader
{
  public:
    THsHouseInsideTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 6.
class THsHouseUpdateInfoTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t mHouseType = 0;    // 0 to 3
    int32_t mCityRegionID = 0; // unique per house type
    int32_t m_iaValue[9] = {};
};

class THsHouseUpdateInfoTable : public GUtTableLoader
{
  public:
    THsHouseUpdateInfoTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 7.
class THsHouseGrowthInfoTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_nHouseType = 0; // 0 to 3
    int32_t m_nHouseLv = 0;   // unique per house type
    int32_t m_iaValue[3] = {};
    BYTE m_bFlag1 = 0;
    BYTE m_bFlag2 = 0;
    int32_t m_iaValue2[2] = {};
};

class THsHouseGrowthInfoTable : public GUtTableLoader
{
  public:
    THsHouseGrowthInfoTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 8.
class THsHouseColorTypeTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iValue = 0;
    int32_t m_nColorType = 0; // unique in the table
    int32_t m_iaValue[3] = {};
    GUtString m_sText1;
};

class THsHouseColorTypeTable : public GUtTableLoader
{
  public:
    THsHouseColorTypeTable();
    GUtTableEntry* CreateEntry() override;
};
