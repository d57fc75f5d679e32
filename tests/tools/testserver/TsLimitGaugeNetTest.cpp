// The limit gauge against the test server: the region's limit-over notice resets and shows the gauge,
// and the skill choice confirmed in the common dialog reaches the region field by field.
#include "TsOwnPlayer.h"
#include "TsScenario.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Runs a real stage against the server with a skill table of one row, so the only skill the gauge
// can find there is 40.
class LimitGaugeServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + "limitover 100\n";
        StartStage(sScenario.c_str(), &m_Factory);
        // The same id is given to the player object in the test and expected in the server's
        // record; the three must agree.
        m_Data.m_iOID = 5002;
        // The skill table pointer is static and outlives a single test, so whatever it holds is
        // released before a new table is assigned to it.
        TSsSkillSystem::ReleaseTables();
        // The 40 is the skill id that the test puts in m_iExtraSkill and expects back from slot 0.
        qmtest::RowWriter row = qmtest::SkillListRow(40, 1, 0, 2, 0);
        row.Set(3, "2").Set(133, "30");
        std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(0, {row}));
        TSsSkillSystem::ms_pSkillTable = new TSsSkillTable;
        ASSERT_TRUE(TSsSkillSystem::ms_pSkillTable->LoadTable(pData.get()));
    }
    // The table is released here because the static pointer would otherwise carry this test's row
    // into the next one.
    void TearDown() override
    {
        TSsSkillSystem::ReleaseTables();
        qmtest::StageServerTest::TearDown();
    }
    // Gives the stage a player system that needs no data files. The fixture holds the factory as a
    // member, so the address passed to StartStage stays valid for the whole test.
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
};
} // namespace

TEST(TsOwnPlayerRecords, TheLimitOverSkillChoiceIsRecordedByField)
{
    TPrMsgAskSetLimitOverSkill ask;
    ask.m_iOID = 5002;
    ask.m_iChoice = 40;
    std::string sLine;
    ASSERT_TRUE(TsOwnPlayerDescribe(TsWriteMsg(ask), sLine));
    EXPECT_EQ("region recv 11451 oid=5002 skill=40", sLine);
    // Only the first 4 bytes are passed on. A message cut short must be refused as a whole, not
    // recorded with some of its fields.
    const TsPayload whole = TsWriteMsg(ask);
    EXPECT_FALSE(TsOwnPlayerDescribe(TsPayload(whole.begin(), whole.begin() + 4), sLine));
}

TEST_F(LimitGaugeServerTest, TheRegionResetsTheGaugeAndHearsTheConfirmedSkillChoice)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    // SetMe gets the raw pointer and the test does not delete it afterwards.
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
    pMe->GetAppearanceAttrObj()->m_iLimitOver = 0;
    pMe->GetAppearanceAttrObj()->m_iExtraSkill = 40;
    // Starts away from zero, so that the later 0 on the bar can only come from a reset.
    pMe->GetAppearanceAttrObj()->m_iLimitOverValue = 4000;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[11] = 2;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = 30;
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(pMe));
    auto* pGauge = dynamic_cast<TCtUiLimitGauge*>(pStage->GetUISystem()->Get(TCtUiLimitGauge::kScreenID));
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(pStage->GetUISystem()->Get(4));
    ASSERT_NE(nullptr, pGauge);
    ASSERT_NE(nullptr, pDialog);
    // Proves that the bar really stood at 4000, then closes the gauge. Both are needed for the
    // check after the notice: a gauge that was still open would satisfy the wait for visibility at
    // once.
    pGauge->UpdateGauge();
    ASSERT_EQ(4000, pGauge->GetBar()->CurValue());
    pGauge->CloseUi();

    // The region link comes up first, without a stage to run; only then is the stage run until it
    // reports ready.
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pGauge->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region sent 12834"));
    EXPECT_EQ(0, pGauge->GetBar()->CurValue());
    EXPECT_EQ(GUtString("0%"), pGauge->GetPercentText()->Text());

    // Expanding the gauge brings up the slots and the set button. The click on that button only
    // opens the common dialog; it is the dialog's OK that leads to the request the server records.
    pGauge->ToggleExpanded();
    ASSERT_EQ(40, pGauge->GetSlot(0)->GetSkillId());
    ASSERT_TRUE(pGauge->GetSetButton()->IsVisible());
    pGauge->OnLClick(pGauge->GetSetButton());
    ASSERT_TRUE(pDialog->IsVisible());
    pDialog->OnLClick(pDialog->GetOK());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 11451 oid=5002 skill=40"); }))
        << ::testing::PrintToString(m_Seen);
}
