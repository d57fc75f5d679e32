#pragma once
// The house style window's world: size 2 has styles 0, 1 and 2 (and 5, the test server's houses'; the
// count of four leaves style 3 without a row). Style 0 is a model file with three colour types, style 1
// a creature with a "cam" part, style 2 a creature without one that needs three pieces of wood. City
// region 11 (named by region 17's scene row) offers size 2 for level 4, 40 AP and no material, and size
// 3, which has no style.
#include "support/CharacterFixtures.h"
#include "support/HouseSysRows.h"
#include "support/RowWriter.h"
#include "support/TempFolder.h"

#include "Brookfen/House/THsHouseInfo.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace qmtest::housestyle
{
enum
{
    kCityRegion = 11,
    kWood = 1500,
    kStyleAP = 30,   // the AP each style asks for in mode 1
    kBuildAP = 40,   // the region's AP for a plot bought (mode 0)
    kNeedLevel = 4,  // the player's level the region's offer asks for
    kWoodCount = 3,  // what style 2 asks for
    kColorGrowth = 2 // the growth level colour type 2 asks for
};
// A place for style 1's "cam" part (also its pivot).
constexpr float kCam[3] = {12.0f, -40.0f, 25.0f};

// A square of the half size in the z = 0 plane that shows only its own colour (0..1 channels).
inline std::string ColourSquare(float fHalf, float r, float g, float b)
{
    const std::string h = std::to_string(fHalf), m = std::to_string(-fHalf);
    return "Material 0 NULL AMBIENT 0 0 0 DIFFUSE 0 0 0 SPECULAR 0 0 0 EMISSIVE " + std::to_string(r) + " " +
           std::to_string(g) + " " + std::to_string(b) + "\nv " + m + " " + m + " 0\nv " + h + " " + m +
           " 0\nv " + h + " " + h + " 0\nv " + m + " " + h + " 0\nf 4 0 0 1 2 3\n";
}

// A one-part creature (skeleton and motion of the name) whose only segment has that name.
inline void WriteCreature(const TempFolder& folder, const std::string& sName, const std::string& sSegment,
                          const float* pPivot)
{
    const std::vector<uint8_t> b =
        BuildLssChunks({{"SEG ", LssSegmentRecord(sSegment, "NULL", pPivot[0], pPivot[1], pPivot[2])}});
    folder.Write(sName + ".lss", std::string(b.begin(), b.end()));
    folder.Write(sName + ".lmt", BuildLmt({"Frames 5"}));
}

// The preview files in the folder: style 0's square and its three colour squares, the two creatures.
inline void WritePreviews(const TempFolder& folder, float fHalf = 50.0f)
{
    folder.Write("hsA.kx3", ColourSquare(fHalf, 0.1f, 0.8f, 0.3f));
    for (int i = 1; i <= 3; ++i)
        folder.Write("hsA" + std::to_string(i) + ".kx3", ColourSquare(fHalf, 0.2f * i, 0.1f, 0.6f));
    WriteCreature(folder, "hsCam", "cam", kCam);
    const float afRoot[3] = {0.0f, 0.0f, 0.0f};
    WriteCreature(folder, "hsNoCam", "root", afRoot);
}

// The style tables written at the path and installed, with the growth rows given.
inline void InstallStyles(const std::string& sPath, const std::vector<RowWriter>& vGrowth)
{
    using namespace housesys;
    auto general = [](int iStyle, int iItem, int iCount)
    {
        // "cost" is the growth level a style asks for.
        return General(2000 + iStyle, kStyleAP).Set("cost", 0).Set("item", iItem).Set("count", iCount);
    };
    auto outside = [](int iStyle, const char* pModel, const char* pCreature)
    { return Outside(2000 + iStyle, 8, 6).Set("name1", pModel).Set("name2", pCreature); };
    auto colour = [](int iColor, int iGrowth)
    { return Color(2000, iColor, iGrowth).Set("item", 0).Set("count", 0).Set("text", "hsA" + std::to_string(iColor)); };
    std::string s;
    s += TabRows(0, {Sys(2, "land2a", "land2b")});
    s += TabRows(1, {general(0, 0, 0), general(1, 0, 0), general(2, kWood, kWoodCount), general(5, 0, 0)});
    s += TabRows(2, {outside(0, "hsA", ""), outside(1, "", "hsCam"), outside(2, "", "hsNoCam"),
                     outside(5, "out1", "out2")});
    s += TabRows(3, {Block(2005, 4, 0)});
    s += TabRows(4, {Inside(2005, 12, 10, "hin2005")});
    s += TabRows(5, {Block(2005, 1, 0)});
    s += TabRows(6, {Update(2, kCityRegion, 0)
                         .Set("v", 0, kNeedLevel)
                         .Set("v", 1, kBuildAP)
                         .Set("v", 2, 0)
                         .Set("v", 3, 0),
                     Update(3, kCityRegion, 0)});
    s += TabRows(7, vGrowth);
    s += TabRows(8, {colour(1, 0), colour(2, kColorGrowth), colour(3, 0)});
    std::ofstream(sPath + ".tab", std::ios::binary) << s;
    THsHouseStyleInfoSys::Install(std::make_unique<THsHouseStyleInfoSys>(sPath.c_str()));
}
} // namespace qmtest::housestyle
