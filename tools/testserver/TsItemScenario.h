#pragma once
// The scenario's item lines: items the region holds in each place.
#include <vector>

struct TsItemLine
{
    int iKind = 0;
    int iContainer = 0;
    int iID = 0;
    int iItemNo = 0;
    int iCount = 1;
    int iColumn = 0;
    int iRow = 0;
    int iPage = 0;
};

struct TsItemScenario
{
    std::vector<TsItemLine> vItems;
};

