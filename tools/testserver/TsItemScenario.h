#pragma once
// The scenario's item lines: items the region holds in each place.
#include <string>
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

// A ground item dropped at the client's ready notice, or when the client first sends the request named
// (a monster's drop after the attack on it); a grab of it is answered with the pick-up text, the ground
// delete and the item's insertion into the backpack.
struct TsGroundDropLine
{
    int iID = 0;
    int iAfterRequest = 0; // 0: at the ready notice
    int iItemNo = 0;
    int iCount = 1;
    std::string sName;
    float afPos[3] = {0, 0, 0};
};

struct TsItemScenario
{
    std::vector<TsItemLine> vItems;
    std::vector<TsGroundDropLine> vDrops;
};
