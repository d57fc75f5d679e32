// The sample data has a picture for every image the screens of a sample session load once built: the HUD,
// the status window, the item document, the system menu, the backpack and the skill window.
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "support/CharacterScreenFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace
{
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void CollectImages(GUiObject* pObject, std::set<std::string>& names)
{
    if (auto* pView = dynamic_cast<GUiView*>(pObject); pView && !pView->GetImageName().IsEmpty())
        names.insert(pView->GetImageName().c_str());
    for (GUiObject* pChild : pObject->Children())
        CollectImages(pChild, names);
}

// Each image name with the largest cell a view loads it at.
void CollectCells(GUiObject* pObject, std::map<std::string, std::pair<int, int>>& cells)
{
    if (auto* pView = dynamic_cast<GUiView*>(pObject); pView && !pView->GetImageName().IsEmpty())
    {
        auto& cell = cells[Lower(pView->GetImageName().c_str())];
        cell.first = std::max(cell.first, pView->Width());
        cell.second = std::max(cell.second, pView->Height());
    }
    for (GUiObject* pChild : pObject->Children())
        CollectCells(pChild, cells);
}

// The shipped pictures by lower-case name, with the width and height their TGA header gives.
std::map<std::string, std::pair<int, int>> ShippedSizes()
{
    std::map<std::string, std::pair<int, int>> sizes;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QM_SOURCE_DIR) / "data" /
                                                                 "sample" / "data" / "image"))
    {
        if (Lower(entry.path().extension().string()) != ".tga")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        unsigned char header[18] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        sizes[Lower(entry.path().stem().string())] = {header[12] | header[13] << 8, header[14] | header[15] << 8};
    }
    return sizes;
}

// The whole screen table built over a stage.
class SampleScreenArtTest : public qmtest::ScreenStageTest<qmtest::ScreenStageFactory>
{
};

TEST_F(SampleScreenArtTest, EveryImageTheSessionsScreensLoadIsInTheSampleData)
{
    TCtGameUiSystem& ui = *m_pUi;
    // The limit gauge's slot has no name in the id list.
    const int kLimitGauge = 99;
    ASSERT_STREQ("UI_LIMITOVER_GAUGE", TCtGameUiSystem::ScreenTable()[kLimitGauge].pLabel);
    std::set<std::string> names;
    for (int iId : std::initializer_list<int>{
             TCTGAMEUISYSTEM_DESKVIEW, TCTGAMEUISYSTEM_STATUSWINDOW, TCTGAMEUISYSTEM_TALKBOARD,
             TCTGAMEUISYSTEM_FUNCTIONBAR, TCTGAMEUISYSTEM_SHORTCUT, TCTGAMEUISYSTEM_GPSCAPTION,
             TCTGAMEUISYSTEM_GPSMAP, TCTGAMEUISYSTEM_ITEMDOCUMENT, TCTGAMEUISYSTEM_ROBOTFUNCTIONBAR,
             TCTGAMEUISYSTEM_GAMESYSTEM, TCTGAMEUISYSTEM_FIGHTING, TCTGAMEUISYSTEM_ITEM,
             TCTGAMEUISYSTEM_SKILL, TCTGAMEUISYSTEM_POPUP_MENU, kLimitGauge})
    {
        ASSERT_NE(nullptr, ui.Get(iId)) << iId;
        CollectImages(ui.Get(iId), names);
    }
    // The screens built here load these at least (a walk that found none would prove nothing).
    for (const char* pName :
         {"UIM05000", "UIM06000", "uim13000", "uimbbg02", "gauge01", "uisybg00", "uiskbg00"})
        EXPECT_EQ(1u, names.count(pName)) << pName;

    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QM_SOURCE_DIR) /
                                                                 "data" / "sample" / "data" / "image"))
        if (Lower(entry.path().extension().string()) == ".tga")
            shipped.insert(Lower(entry.path().stem().string()));
    std::set<std::string> missing;
    for (const std::string& s : names)
        if (!shipped.count(Lower(s)))
            missing.insert(s);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}
// A picture smaller than the cell a view loads it at does not load (the view stays empty and the log says
// "Load Sprite error"), so every image of every screen the table builds ships at least that large.
TEST_F(SampleScreenArtTest, EveryScreenOfTheTableFindsItsImagesAtTheirCellSize)
{
    std::map<std::string, std::pair<int, int>> cells;
    int iScreens = 0;
    for (int iId = 0; iId < TCTGAMEUISYSTEM_UI_NUM; ++iId)
        if (GUiObject* pScreen = m_pUi->Get(iId))
        {
            ++iScreens;
            CollectCells(pScreen, cells);
        }
    // A table of a few screens, or one without the big map, would prove little.
    EXPECT_GT(iScreens, 100);
    EXPECT_EQ(1u, cells.count("bigmap_layer02"));

    const std::map<std::string, std::pair<int, int>> shipped = ShippedSizes();
    std::set<std::string> missing, small;
    for (const auto& [sName, cell] : cells)
    {
        auto it = shipped.find(sName);
        if (it == shipped.end())
            missing.insert(sName + " " + std::to_string(cell.first) + "x" + std::to_string(cell.second));
        else if (it->second.first < cell.first || it->second.second < cell.second)
            small.insert(sName + " " + std::to_string(it->second.first) + "x" + std::to_string(it->second.second) +
                         " < " + std::to_string(cell.first) + "x" + std::to_string(cell.second));
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
}
} // namespace
