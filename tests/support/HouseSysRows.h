#pragma once
// A small "housesys" of our own: row writers for the nine house tables, and the file the style tests
// load (two sizes and styles with inside and outside rows, blocks of kinds 0 and 1, update, growth and
// colour rows, and bad rows: unknown styles, values out of range, repeated keys).
#include <string>

#include "RowWriter.h"

namespace qmtest::housesys
{
const RowSchema& SysRow();
const RowSchema& GeneralRow();
const RowSchema& OutsideRow();
const RowSchema& BlockRow();
const RowSchema& InsideRow();
const RowSchema& UpdateRow();
const RowSchema& GrowthRow();
const RowSchema& ColorRow();
RowWriter Sys(int iSize, const char* p1, const char* p2);
RowWriter General(int iID, int iAP);
RowWriter Inside(int iID, int iX, int iY, const char* pScene);
RowWriter Outside(int iID, int iX, int iY);
RowWriter Block(int iScene, int iX, int iKind);
RowWriter Update(int iType, int iRegion, int iBase);
RowWriter Growth(int iType, int iLv, int iAP);
RowWriter Color(int iID, int iColor, int iCost);
std::string HouseSys(bool bWithUpdateTable = true);
} // namespace qmtest::housesys
