// The sample data has a picture for every image the screens of a sample session load once built: the HUD,
// the status window, the item document, the system menu, the backpack and the skill window.
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "support/CharacterScreenFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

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
} // namespace
