#pragma once
// Region tables: the scene-file-name table (one row per region id, four areas per region) and the
// monster pop area table.
#include <cstdint>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"

class TSnSceneFNTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        AREA_COUNT = 4,
        AREA_LIST_SIZE = 5,
        VALUE_COUNT = 16,
        VALUE2_COUNT = 4,
        VALUE3_COUNT = 5,
    };

    void _UpdateByString(const GUtString** ppCells) override;

    GUtString& GetSceneName(GUtString& sOut, int iIndex) const;
    int IsRobotArea(int iIndex) const;
    int GetAreaFightRule(int iIndex) const;
    int IsInAreaList(int iArea, int iValue) const;

    // The mini-map image's base name and its size in pixels.
    GUtString GetGPSMapName() const { return m_sText2; }
    int GetGPSMapWidth() const { return m_iValue5; }
    int GetGPSMapHeight() const { return m_iValue6; }
    // Quarter q's world rectangle is entries 4q to 4q + 3: left, top, width, height.
    const int* GetQuadrantRects() const { return m_iaValue; }
    // The big-map cell of quarter 0 to 3; -1 when the quarter is not on the big map, and -1 with a log
    // line for another quarter.
    int GetMapCellX(int iQuarter) const;
    int GetMapCellY(int iQuarter) const;
    // Marks in such a region stand at a fixed offset inside their cell (in cell pixels).
    int HasFixedMapMark() const { return m_iaValue3[0] > 0 ? 1 : 0; }
    int GetFixedMapMarkX() const { return m_iaValue3[1]; }
    int GetFixedMapMarkY() const { return m_iaValue3[2]; }
    // Column 82: party members with a known avatar count as near wherever they stand.
    int GetPartyViewFlag() const { return m_iaValue3[3]; }
    // Column 41: the city region whose house offers (update rows) apply here.
    int GetCityRegionID() const { return m_iValue7; }

    GUtString m_sText1;
    GUtString m_saSceneName[AREA_COUNT]; // [0] names the region
    int m_iaRobotArea[AREA_COUNT] = {};
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    int m_iValue4 = 0;
    GUtString m_sText2;
    int m_iValue5 = 0;
    int m_iValue6 = 0;
    float m_faAreaA[AREA_COUNT] = {};
    float m_faAreaB[AREA_COUNT] = {};
    float m_faAreaC[AREA_COUNT] = {};
    float m_faAreaD[AREA_COUNT] = {};
    int m_iaAreaE[AREA_COUNT] = {};
    int m_iaAreaF[AREA_COUNT] = {};
    int m_iValue7 = 0;
    int m_iaValue[VALUE_COUNT] = {};
    int m_iaFightRule[AREA_COUNT] = {}; // 0: players may not fight each other
    // Only [k][0] comes from the file; the rest stay -1.
    int m_iaAreaList[AREA_COUNT][AREA_LIST_SIZE] = {};
    int m_iaValue2[VALUE2_COUNT] = {};
    GUtString m_sText3;
    int m_iaAreaG[AREA_COUNT] = {};
    int m_iaAreaH[AREA_COUNT] = {};
    int m_iaValue3[VALUE3_COUNT] = {};
};

class TSnSceneFNTable : public GUtTableLoader
{
  public:
    TSnSceneFNTable() : GUtTableLoader(FALSE) { SetCellCount(84); }
    GUtTableEntry* CreateEntry() override;
};

class TPopAreaTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        AREA_VALUE_COUNT = 4,
        MAX_CELL_COUNT = 420000,
    };

    void _UpdateByString(const GUtString** ppCells) override;

    int m_iValue = 0;
    float m_faArea[AREA_VALUE_COUNT] = {};
    uint32_t m_iCellCount = 0;
};

class TPopAreaTable : public GUtTableLoader
{
  public:
    TPopAreaTable() : GUtTableLoader(FALSE) { SetCellCount(6); }
    GUtTableEntry* CreateEntry() override;
};
