// Client house items on the real interpreter: the script module comes from the house-script folder only,
// its "Init" registers the states, entering a state runs its function (the light it sets goes when the
// state is left), effects reuse their id; the state machine of an item without states; the item's own
// record and its tip on the desk view.
#include "Brookfen/House/TCtHouseItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/House/THsHouseLinkPy.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtTable.h"
#include "VLib/Python/PySystem.h"
#include "WLib/MSnLight.h"
#include "support/HouseWorld.h"
#include "support/ScriptHostFixtures.h"
#include "support/TableFixtures.h"

namespace
{
using namespace qmtest::house;
using qmtest::RunInOwnInterpreter;

const float kPos[3] = {0.0f, 0.0f, 0.0f};

TCtUiDeskView* NewDeskView()
{
    return new TCtUiDeskView(0, 0, 800, 600, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, nullptr);
}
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

            // The tip names the current state by its text.
            std::unique_ptr<GUtTableListData> pTexts(qmtest::MakeTable(0, {1, 2}, {"3", "lit"}));
            ASSERT_TRUE(GetItemStateStrTable()->LoadTable(pTexts.get()));
            world.m_Data.m_pItemExtInfo = new TIsItemExtInfo;
            std::unique_ptr<TCtUiDeskView> pDesk(NewDeskView());
            pLamp->m_pDeskView = pDesk.get();
            pLamp->ShowInfoTip(1, 0, 0);
            ASSERT_NE(nullptr, pDesk->GetHouseItemTip());
            EXPECT_STREQ("[lit]", pDesk->GetHouseItemTip()->sState.c_str());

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

TEST(TCtHouseItemTest, TheRecordCarriesTheItemsOwnValues)
{
    HouseWorld world;
    TCtHouseItem lamp(kLamp, 3, 0, 0, 0, 0);
    lamp.SetItemText("Ann");
    lamp.SetDurability(40);
    lamp.SetOptionValues(2, 4, 150, 1);
    TIsRandValue rand;
    rand.iPrefixNo = 7;
    lamp.SetRandValue(rand);
    TIsItemOptionList options;
    TIsItemOption option;
    option.iItemNo = 9001;
    options.Append(option);
    lamp.SetOptionList(options);
    lamp.SetPrice(500);

    const TIsItemRecord r = lamp.GetItemRecord();
    EXPECT_EQ(kLamp, r.m_iItemNo);
    EXPECT_EQ(3, r.m_iRefine);
    EXPECT_STREQ("Ann", r.m_sName.c_str());
    EXPECT_EQ(40, r.m_iEnduring);
    EXPECT_EQ(2, r.m_iOptionCount);
    EXPECT_EQ(4, r.m_iOptionLv);
    EXPECT_EQ(150, r.m_iOptionExp);
    EXPECT_EQ(1, r.m_iLimitBreakCount);
    EXPECT_EQ(7, r.m_RandValue.iPrefixNo);
    ASSERT_EQ(1, r.m_OptionList.Size());
    EXPECT_EQ(9001, r.m_OptionList.GetOptionItemNo(0));
    // Nothing else of the house item goes into the record.
    EXPECT_EQ(0, r.m_iCount);
    EXPECT_EQ(0, r.m_iUniqueID);
    EXPECT_EQ(0, r.m_iOwnerOID);
}

TEST(TCtHouseItemTest, TheTipGoesToTheDeskViewWithTheNameAndTheOwnRight)
{
    HouseWorld world;
    world.m_Data.m_pItemExtInfo = new TIsItemExtInfo;
    std::unique_ptr<TCtUiDeskView> pDesk(NewDeskView());
    TestHouse house;
    house.SetOwner(5, 900, "owner");
    TPrPlayer me;
    me.GetAppearanceAttrObj()->m_iPlayerOID = 8;
    house.m_pMe = &me;
    house.m_vAccounts = {{&me, 1}};
    TestItem chair(kChair, 2, 0, 0, 0, 0);
    chair.SetHouse(&house);
    chair.SetSaleFlag(1);
    chair.SetPrice(300);
    chair.SetFriendUse(1);

    // Without the desk view there is nowhere to show it.
    chair.ShowInfoTip(1, 10, 20);
    chair.m_pDeskView = pDesk.get();
    EXPECT_EQ(nullptr, pDesk->GetHouseItemTip());

    // The right is the own player's for the item's use-right level: 5 for the one who placed it, 1 for a
    // visitor.
    struct Case
    {
        int iPlacer;
        int iUseLevel;
        int iRight;
    };
    const Case cases[] = {{8, 5, 1}, {8, 6, 0}, {77, 1, 1}, {77, 2, 0}};
    for (const Case& c : cases)
    {
        chair.SetPlacer(c.iPlacer, 2);
        chair.SetUseRightLevel(c.iUseLevel);
        chair.ShowInfoTip(1, 10, 20);
        const TCtUiDeskView::HouseItemTip* pTip = pDesk->GetHouseItemTip();
        ASSERT_NE(nullptr, pTip);
        EXPECT_EQ(c.iRight, pTip->iRight) << c.iPlacer << " " << c.iUseLevel;
        EXPECT_EQ(10, pTip->iX);
        EXPECT_EQ(20, pTip->iY);
        // The row's name with the refine; no state, so no state text.
        EXPECT_STREQ("Sword+2", pTip->sName.c_str());
        EXPECT_EQ(0, pTip->iNameRank);
        EXPECT_STREQ("", pTip->sState.c_str());
        EXPECT_EQ(1, pTip->iSale);
        EXPECT_EQ(300, pTip->iPrice);
        EXPECT_EQ(1, pTip->iFriendUse);
    }
    // A random prefix ranks the name.
    TIsRandValue rand;
    rand.iPrefixNo = 7;
    chair.SetRandValue(rand);
    chair.ShowInfoTip(1, 10, 20);
    EXPECT_EQ(1, pDesk->GetHouseItemTip()->iNameRank);

    // Any flag but 1 deletes the tip.
    for (int iShow : {0, 2})
    {
        chair.ShowInfoTip(1, 10, 20);
        chair.ShowInfoTip(iShow, 10, 20);
        EXPECT_EQ(nullptr, pDesk->GetHouseItemTip()) << iShow;
    }
}
