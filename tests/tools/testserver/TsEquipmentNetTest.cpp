// The equipment and restyle screens inside a real game stage against the test server in its own process:
// a double click takes an item off, a right double click makes a slot active, a backpack item dropped on the
// screen is worn, and a confirmed restyle reaches the server with its fields; the restyle screen turns the
// world's picking off while it is open.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Character/TCtUiEquipment.h"
#include "Brookfen/Ui/Character/TCtUiFormatting.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/UI/GUiTouch.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
const int kOwnID = 5002;
const int kArmour = 65001;
const int kDye = 65002;

class EquipmentNetTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(kArmour).Set("m_iWidth", 2).Set("m_iHeight", 3).Set("m_iPart", 2).Set("m_baUseLimit[0]", 1),
                qmtest::ValidItem(kDye).Set("m_sName", "Dye")}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        m_Data.m_pFormattingTable = new TIsFormattingTable;
        std::unique_ptr<GUtTableListData> pCosts(qmtest::MakeTable(0, {1, 3}, {"1", std::to_string(kDye), "1"}));
        ASSERT_TRUE(m_Data.m_pFormattingTable->LoadTable(pCosts.get()));
        StartStage(qmtest::kHeroScenarioHead, &m_Factory);
        m_Data.m_iOID = kOwnID;
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        m_pMe = new TCtMe;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(m_pMe));
        TCtGameUiSystem* pUI = m_pStage->GetUISystem();
        ASSERT_NE(nullptr, pUI);
        m_pFashion = dynamic_cast<TCtUiFashion*>(pUI->Get(TCTGAMEUISYSTEM_FASHION));
        m_pFormatting = dynamic_cast<TCtUiFormatting*>(pUI->Get(TCtUiFormatting::kScreenID));
        m_pInventory = dynamic_cast<TCtUiItem*>(pUI->Get(TCTGAMEUISYSTEM_ITEM));
        ASSERT_TRUE(m_pFashion && m_pFormatting && m_pInventory);
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        // The own data first comes from the region; what the test wears is set over it.
        auto reported = [&] {
            return std::any_of(m_Seen.begin(), m_Seen.end(),
                               [](const std::string& s) { return s.rfind("region recv 11474", 0) == 0; });
        };
        ASSERT_TRUE(Run(reported)) << ::testing::PrintToString(m_Seen);
        // The region's own player takes the place of the one made before it.
        m_pMe = m_pStage->GetPlayerSystem()->GetMe();
        ASSERT_NE(nullptr, m_pMe);
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[1] = kArmour;
        m_pMe->GetPersonalAttrObj()->m_iEquipID[1] = 7001;
        m_pMe->GetPersonalAttrObj()->m_iEquipEnduring[1] = 20;
    }
    void TearDown() override
    {
        m_pStage.reset();
        StageServerTest::TearDown();
    }
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }

    TCtGameStageFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    TCtMe* m_pMe = nullptr;
    TCtUiFashion* m_pFashion = nullptr;
    TCtUiFormatting* m_pFormatting = nullptr;
    TCtUiItem* m_pInventory = nullptr;
};
} // namespace

TEST_F(EquipmentNetTest, DoubleClicksAndADropReachTheServerAsTheirRequests)
{
    m_pFashion->ShowUi();
    ASSERT_EQ(1, m_pFashion->OnLDBClick(m_pFashion->GetEquipment(1)));
    ASSERT_TRUE(Run([&] { return Seen("region recv 11406"); })) << ::testing::PrintToString(m_Seen);
    ASSERT_EQ(1, m_pFashion->OnRDBClick(m_pFashion->GetEquipment(5)));
    ASSERT_TRUE(Run([&] { return Seen("region recv 11408"); })) << ::testing::PrintToString(m_Seen);

    m_pInventory->BackpackOnOffSwitch();
    GUiWindow* pBackpack = m_pInventory->FindPage(kOwnID, TCtUiItem::kBackpack);
    ASSERT_NE(nullptr, pBackpack);
    m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[1] = 0;
    m_pMe->GetPersonalAttrObj()->m_iEquipID[1] = 0;
    GUiDragInfo info(pBackpack, nullptr, 9001, kArmour, 1, 0);
    ASSERT_EQ(1, m_pFashion->OnDragReceive(m_pFashion->GetBackView(), info));
    EXPECT_EQ(1, m_pFashion->IsWaitReply());
    ASSERT_TRUE(Run([&] { return Seen("region recv 11476"); })) << ::testing::PrintToString(m_Seen);
}

TEST_F(EquipmentNetTest, AConfirmedRestyleSendsItsFieldsAndGivesThePickingBack)
{
    TCt3DControl* pControl = m_pStage->Get3DControl();
    ASSERT_NE(nullptr, pControl);
    TIsItemRecord dye;
    dye.m_iUniqueID = 9100;
    dye.m_iItemNo = kDye;
    dye.m_iCount = 1;
    m_pStage->GetItemSystem()->GetInventory().push_back(dye);
    m_pMe->GetAppearanceAttrObj()->m_iHair = 8 * 3 + 6;

    // This stage draws no UI world, so the screen has no preview: the values still come from the player.
    m_pFormatting->Open(1);
    EXPECT_EQ(0, pControl->IsPickEnabled());
    m_pFormatting->OnLClick(m_pFormatting->GetNextTouch());
    m_pFormatting->OnLClick(m_pFormatting->GetOKTouch());
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_COMMONDIALOG));
    ASSERT_NE(nullptr, pDialog);
    ASSERT_TRUE(pDialog->IsVisible());
    pDialog->_OnConfirm();
    EXPECT_FALSE(m_pFormatting->IsVisible());
    EXPECT_EQ(1, pControl->IsPickEnabled());
    ASSERT_TRUE(Run([&] { return Seen("region recv 11456 oid=5002 type=1 value=38"); }))
        << ::testing::PrintToString(m_Seen);
}
