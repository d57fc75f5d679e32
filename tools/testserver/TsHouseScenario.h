#pragma once
// The scenario's house lines: the houses of the region's house list, with their yard items.
#include <string>
#include <vector>

struct TsHouseItemLine
{
    int iHouse = 0;
    int iItemNo = 0;
    int iIndex = 0;
    int iX = 0;
    int iY = 0;
    int iZ = 0;
    int iDir = 0;
};

struct TsHouseLine
{
    int iIndex = 0;
    int iStyle = 0;
    int iOwner = 0;
    int iAccount = 0;
    int iOutSpace = 0;
};

struct TsHouseScenario
{
    enum
    {
        kMaxLines = 256,
    };
    std::vector<TsHouseLine> vHouses;
    std::vector<TsHouseItemLine> vItems;
};

// Handles the "house" and "houseitem" keywords: false for any other; sWhy is set for a bad line.
bool TsParseHouseLine(const std::vector<std::string>& v, TsHouseScenario& out, std::string& sWhy);
