// Client house items on the real interpreter: the script module comes from the house-script folder only,
// its "Init" registers the states, entering a state runs its function (the light it sets goes when the
// state is left), effects reuse their id; and the state machine of an item without states.
#include "Brookfen/TCtHouseItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Brookfen/THsHouseLinkPy.h"
#include "VLib/Python/PySystem.h"
#include "WLib/MSnLight.h"
#include "support/HouseWorld.h"
#include "support/ScriptHostFixtures.h"

namespace
{
using namespace qmtest::house;
using qmtest::RunInOwnInterpreter;

const float kPos[3] = {0.0f, 0.0f, 0.0f};
const float kDir[3] = {0.0f, 1.0f, 0.0f};

const char kLampScript[] = "import HouseSysPy\n"
                           "def Init():\n"
                           "    HouseSysPy.NewState('Open', 3)\n"
                           "    HouseSysPy.NewState('NoSuchFunction', 4)\n"
                           "def Open():\n"
                           "    HouseSysPy.SetPLight(1.0, 0.0, 0.0, 80.0)\n";
} // namespace

TEST(TCtHouseItemTest, ScriptsComeFromTheirFolderAndDriveTheItem)
{
    RunInOwnInterpreter(
        []
        {
            HouseWorld world;
            const std::string sFolder = world.m_Folder.Path() + "/house";
            std::filesystem::create_directories(sFolder);
            std::ofstream(sFolder + "/lampmod.py") << kLampScript;
            // The same name on the general path is never taken.
            std::ofstream(world.m_Folder.Path() + "/stray.py") << "raise SystemExit(3)\n";
            TCtHouseItem::SetScriptFolder(sFolder.c_str());
            SPySystem python;
            ASSERT_EQ(0, python.Init());
            ASSERT_EQ(0, THsHouseLinkPy::InitModule(&python));
            THsHouseItem::SetScriptHost(&python);

            TestHouse house;
            ASSERT_EQ(0, house.Init(kPos, kDir, 1));
            auto* pLamp = static_cast<TestItem*>(house.AddItem(ItemRecord(kLamp, 1, 0, 0), 0));
            ASSERT_NE(nullptr, pLamp);
            EXPECT_TRUE(pLamp->IsScripted());
            ASSERT_EQ(1, pLamp->GetStateNum());
            EXPECT_EQ(3, pLamp->GetCurStateValue());
            EXPECT_TRUE(world.m_Log.Saw("NewState(NoSuchFunction) Error"));
            // Entering state 0 ran Open: the item is lit.
            ASSERT_NE(nullptr, pLamp->GetPLight());
            EXPECT_FLOAT_EQ(1.0f, pLamp->GetPLight()->Colour()[0]);
            EXPECT_FLOAT_EQ(0.0f, pLamp->GetPLight()->Colour()[1]);
            EXPECT_FLOAT_EQ(80.0f, pLamp->GetPLight()->Range());
            // One state: the next one is the current one, nothing left or entered.
            EXPECT_EQ(1, pLamp->NextState());
            EXPECT_NE(nullptr, pLamp->GetPLight());
            pLamp->OnLeaveState(0);
            EXPECT_EQ(nullptr, pLamp->GetPLight());
            EXPECT_EQ(nullptr, THsHouseLinkPy::GetCurrentHouseItem());

            // An effect started twice keeps its first id; a path is no effect name.
            {
                THsCurrentHouseItemScope scope(pLamp);
                ASSERT_EQ(0, python.RunStr("import HouseSysPy\nHouseSysPy.SetSFX('fire', 1)\n"
                                           "HouseSysPy.SetSFX('fire', 1)\nHouseSysPy.SetSFX('../fire', 1)"));
            }
            EXPECT_EQ((std::vector<int>{-1, 41}), pLamp->m_vEffectIDs);
            EXPECT_EQ(41, pLamp->GetSFXID());
            EXPECT_TRUE(world.m_Log.Saw("effect name (../fire) refused"));

            // Names that are no plain module, or a module not of the folder, stay unscripted.
            for (const char* pName : {"os", "../x", "a.b", "stray", ""})
                EXPECT_EQ(-1, TCtHouseItem::LoadHouseScript(&python, pName)) << pName;
            // A module the interpreter holds already is not a house script either.
            ASSERT_EQ(0, python.RunStr("import json"));
            EXPECT_EQ(-1, TCtHouseItem::LoadHouseScript(&python, "json"));
            EXPECT_TRUE(world.m_Log.Saw("script module (json) is no house script"));
            EXPECT_TRUE(world.m_Log.Saw("script module name (a.b) refused"));
            EXPECT_EQ(0, TCtHouseItem::LoadHouseScript(&python, "lampmod"));

            house.DelItem(1, 0);
            THsHouseItem::SetScriptHost(nullptr);
        });
}

TEST(TCtHouseItemTest, AnItemWithoutStatesRefusesEveryState)
{
    HouseWorld world;
    TCtHouseItem chair(kChair, 0, 1, 2, 0, 3);
    EXPECT_EQ(1, chair.GetX());
    EXPECT_EQ(3, chair.GetDir());
    EXPECT_FALSE(chair.IsScripted());
    EXPECT_EQ(2, chair.NextState());
    EXPECT_EQ(-1, chair.SetCurState(-1, 0));
    EXPECT_EQ(-1, chair.SetCurState(0, 0));
    EXPECT_EQ(-1, chair.GetCurStateValue());
    // Without a model the script's calls do nothing.
    chair.SetPLightColor(1.0f, 1.0f, 1.0f);
    chair.SetSFX("fire", 0);
    EXPECT_EQ(nullptr, chair.GetPLight());
    EXPECT_EQ(-1, chair.GetSFXID());
    float fZ = 0.0f;
    EXPECT_EQ(-1, chair.GetGroundHeight(0.0f, 0.0f, fZ));

    const std::string sLongest(64, 'a'), sLong(65, 'a');
    for (const char* pName : {"a", "_x9", "Abc_12", sLongest.c_str()})
        EXPECT_TRUE(TCtHouseItem::IsPlainModuleName(pName)) << pName;
    for (const char* pName : {"", "9a", "a-b", "a.b", "../x", sLong.c_str()})
        EXPECT_FALSE(TCtHouseItem::IsPlainModuleName(pName)) << pName;
}
