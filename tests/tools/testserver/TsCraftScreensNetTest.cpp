// The making and repair-shop screens against the test server: a make request reaches the region field by
// field and the region's make reply ends the screen's wait; using the repair-shop skill opens the set-up,
// whose request is recorded by field and whose answer opens the shop; the region's price list opens the
// visit window, whose repair request is answered and removes the row.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Craft/TCtUiGoRepairShop.h"
#include "Brookfen/Ui/Craft/TCtUiMake.h"
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CraftScreenFixtures.h"
#include "support/HexText.h"
#include "support/PlayersWithoutData.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Drives three UI screens through one stage and one server connection. The fixture first writes
// the server's script and fills the skill, recipe and item tables, then the test builds the
// player, the shop owner and the inventory on top of them. From there each step clicks a button
// and pumps the stage until a screen changes state or the server logs the request. The steps share
// that state, so their order matters: the make request stays unanswered while the shop and the
// visit run their course.
enum
{
    // The scenario and the expected log lines repeat some of these ids as plain text, such as
    // skill=40, skill=60, owner=5003 and itemid=901, so a changed value has to be changed there
    // too.
    kMakeSkill = 40,
    kRepairSkill = 50,
    kShopSkill = 60,
    kOwner = 5003,
    kBrokenHelm = 901,
};

// Turns a packed message into the hex text that a scenario line carries as its payload.
std::string Hex(const BitPacker& p)
{
    return HexText(p.LinkPayload());
}

class CraftScreensServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        // A reply line answers the request whose number it names, while the send line goes out
        // unasked. The make reply repeats skill 40, level 1 and item 201 from the request the test
        // provokes. The last field of message 12828, 15, is the price the visit window later
        // shows, and kBrokenHelm in message 12830 names the row to remove.
        const std::string sScenario =
            std::string(qmtest::kHeroScenarioHead) + "makereply 800 40 1 201 1 1\n" + "reply 12825 " +
            Hex(BitPacker().PutTypeID(12826).PutTypedInt(0, 3)) + "\n" + "send 300 " +
            Hex(BitPacker()
                    .PutTypeID(12828)
                    .PutTypedInt(kOwner, 25)
                    .PutTypedInt(1, 7)
                    .PutTypedInt(3, 3)
                    .PutTypedInt(0, 9)
                    .PutTypedInt(15, 32)) +
            "\n" + "reply 12829 " +
            Hex(BitPacker().PutTypeID(12830).PutTypedInt(kBrokenHelm, 32).PutTypedInt(0, 4)) + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
        qmtest::RowWriter make = qmtest::SkillListRow(kMakeSkill, 1, 3, 0, 2);
        // Column 53 ties a skill to its recipe: 3001 here and 3101 for the repair skill are the
        // ids of the two recipe rows loaded below.
        make.Set(53, "3001");
        qmtest::RowWriter repair = qmtest::SkillListRow(kRepairSkill, 1, 5, 0, 2);
        repair.Set(53, "3101");
        qmtest::RowWriter shop = qmtest::SkillListRow(kShopSkill, 1, 11, 0, 2);
        shop.Set(53, "2");
        qmtest::LoadRows(TSsSkillSystem::ms_pSkillTable, {make, repair, shop});
        qmtest::RowWriter recipe = qmtest::RecipeRow(3001);
        // One make gives one item 201 and uses two of item 101, so the four ore in the inventory
        // are enough for 4 / 2 = 2 makes.
        qmtest::Output(recipe, 0, 201, 1);
        qmtest::Input(recipe, 0, 101, 2);
        qmtest::LoadRows(TSsSkillSystem::ms_pSkillTable6,
                         {recipe, qmtest::RecipeRow(3101, "Fix3").Set(3, "0").Set(4, "3")});
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(101).Set("m_sName", "Ore").Set("m_iPart", 255),
                qmtest::ValidItem(201).Set("m_sName", "Blade"),
                qmtest::ValidItem(301).Set("m_sName", "Helm").Set("m_iItemLV", 3).Set("m_iMaxEnduring", 100)}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
    }
    void TearDown() override
    {
        // The skill tables are static and would otherwise carry over into the next test. The stage
        // is local to the test body, so it is already gone here.
        TSsSkillSystem::ReleaseTables();
        StageServerTest::TearDown();
    }
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
};
} // namespace

TEST_F(CraftScreensServerTest, MakingAndBothRepairShopScreensTalkToTheRegion)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[7] = 100;
    // Skill and level are paired by slot, and level 1 matches both the table rows and the UseSkill
    // calls below.
    pMe->PrSkill(0, kMakeSkill);
    pMe->PrSkillLv(0, 1);
    pMe->PrSkill(1, kRepairSkill);
    pMe->PrSkillLv(1, 1);
    pMe->PrSkill(2, kShopSkill);
    pMe->PrSkillLv(2, 1);
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(pMe));
    auto* pOwner = new TCtPlayer();
    // The scripted price list names this id as the shop's owner.
    pOwner->GetAppearanceAttrObj()->m_iPlayerOID = kOwner;
    pOwner->GetAppearanceAttrObj()->m_iShop = 3;
    ASSERT_TRUE(pStage->GetPlayerSystem()->AddPlayer(pOwner));
    TCtSkillSystem* pSkills = pStage->GetSkillSystem();
    pSkills->SetPlayer(pMe);
    auto* pMake = dynamic_cast<TCtUiMake*>(pStage->GetUISystem()->Get(TCtUiMake::kScreenID));
    auto* pShop = dynamic_cast<TCtUiOpenRepairShop*>(pStage->GetUISystem()->Get(TCtUiOpenRepairShop::kScreenID));
    auto* pVisit = dynamic_cast<TCtUiGoRepairShop*>(pStage->GetUISystem()->Get(TCtUiGoRepairShop::kScreenID));
    ASSERT_NE(nullptr, pMake);
    ASSERT_NE(nullptr, pShop);
    ASSERT_NE(nullptr, pVisit);

    // The connection comes up without a stage; only then is the stage pumped until it is ready and
    // the backpack has arrived.
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pStage->IsClientReady() && BackpackIn(*pStage); }));
    TIsItemRecord ore;
    ore.m_iUniqueID = 900;
    ore.m_iItemNo = 101;
    ore.m_iCount = 4;
    TIsItemRecord helm;
    helm.m_iUniqueID = kBrokenHelm;
    helm.m_iItemNo = 301;
    helm.m_iCount = 1;
    helm.m_iEnduring = 30;
    // Replaces the whole inventory, which has to wait for the server's backpack so that its
    // arrival cannot overwrite these items. The helm stands at 30 of 100, which gives the visit
    // something to repair.
    pStage->GetItemSystem()->GetInventory() = {ore, helm};

    // Making: two blades' worth of ore, one a request.
    pSkills->UseSkill(kMakeSkill, 1);
    ASSERT_TRUE(pMake->IsVisible());
    EXPECT_EQ(2, pMake->GetMaxMakeCount());
    pMake->OnLClick(pMake->GetMakeButton());
    // Checked before the stage is pumped again, so no reply can have been handled yet.
    EXPECT_TRUE(pMake->IsWaitReply());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 12811 skill=40 level=1 item=201 count=1 itemid=0 room=1"); }))
        << ::testing::PrintToString(m_Seen);

    // The set-up: the repair-shop skill opens it, OK sends, the region's answer opens the shop.
    pSkills->UseSkill(kShopSkill, 1);
    ASSERT_TRUE(pShop->IsOpen());
    ASSERT_NE(nullptr, pStage->Get3DControl());
    // Lock reasons are kept by screen name, so the set-up and the visit can each hold the 3D
    // control without releasing the other's lock.
    EXPECT_EQ(1u, pStage->Get3DControl()->GetLockReasons().count(GUtString("TCtUiOpenRepairShop")));
    pShop->GetSignField()->Text("Fix");
    pShop->GetPriceField(0)->Text("20");
    pShop->OnLClick(pShop->GetOKButton());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pShop->IsShopOpened(); }))
        << ::testing::PrintToString(m_Seen);
    // The sign is logged as the bytes of its text: F, i and x are 46, 69 and 78. The one price
    // entered, 20, ends the single entry.
    EXPECT_TRUE(Seen("region recv 12825 skill=60 level=1 sign=466978 entries=1 1:1x20"))
        << ::testing::PrintToString(m_Seen);

    // The visit: the price list opens it, the repair button sends and the answer removes the row.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pVisit->IsOpen(); })) << ::testing::PrintToString(m_Seen);
    ASSERT_EQ(1u, pVisit->GetRepairData().size());
    EXPECT_EQ("15", std::string(pVisit->GetPrice()->Text().c_str()));
    EXPECT_EQ(1u, pStage->Get3DControl()->GetLockReasons().count(GUtString("TCtUiGoRepairShop")));
    pVisit->OnLClick(pVisit->GetRepairButton());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pVisit->GetRepairData().empty(); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 12829 owner=5003 itemid=901"));
    EXPECT_FALSE(pVisit->IsWaitReply());

    // The make reply, due later, ends the wait.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return !pMake->IsWaitReply(); })) << ::testing::PrintToString(m_Seen);

    // Closing the set-up with its shop open closes the shop too.
    pShop->OnLClick(pShop->GetCancelButton());
    // The log line proves that the cancel reached the region as a request and did not merely hide
    // the window.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 12818"); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(0u, pStage->Get3DControl()->GetLockReasons().count(GUtString("TCtUiOpenRepairShop")));
    pVisit->OnLClick(pVisit->GetCloseButton());
    // With the set-up's reason already gone, closing the visit must leave the set empty.
    EXPECT_TRUE(pStage->Get3DControl()->GetLockReasons().empty());
}
