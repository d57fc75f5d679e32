// The skill window and the form change screen against the test server: what Learn/Lv UP and a
// confirmed Forget send reaches the region, the region's form records open the form change screen, and
// the confirmed change reaches the region field by field.
#include "TsOwnPlayer.h"
#include "TsScenario.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Character/TCtUiFormChange.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "support/HexText.h"
#include "support/PlayersWithoutData.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The payload goes into a send line of the scenario, so it is written as hex text. After type
// 11447 come a count of 2 and two records of number, number and float: 1, 5, 0.0 and 2, 12, 40.0.
std::string OpenFormsHex()
{
    return HexText(BitPacker()
                       .PutTypeID(11447)
                       .PutTypedInt(2, 32)
                       .PutTypedInt(1, 32)
                       .PutTypedInt(5, 32)
                       .PutTypedFloat(0.0f)
                       .PutTypedInt(2, 32)
                       .PutTypedInt(12, 32)
                       .PutTypedFloat(40.0f)
                       .LinkPayload());
}

// Swaps in a fresh table built from rows. The pointer is taken by reference because the callers
// pass static members of TSsSkillSystem, which must end up at the new table. The row data dies
// with this call, so the table can't go on pointing into it.
template <class Table> void Load(Table*& pTable, const std::vector<qmtest::RowWriter>& rows)
{
    delete pTable;
    pTable = new Table;
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(0, rows));
    pTable->LoadTable(pData.get());
}

class SkillFormServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        m_Data.m_pRobotFormTable = new TRobotFormTable;
        std::unique_ptr<GUtTableListData> pForms(qmtest::MakeTable(
            0, {2, 14},
            {"1", "Alpha", "", "0", "0", "0", "0", "1", "1", "1", "1", "1", "1", "1",
             "2", "Gamma", "", "0", "0", "0", "0", "1", "1", "1", "1", "1", "1", "1"}));
        ASSERT_TRUE(m_Data.m_pRobotFormTable->LoadTable(pForms.get()));
        // The scenario text is handed over when the server starts, so the form records must be in
        // it before StartStage.
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + "send 100 " + OpenFormsHex() + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
        Load(TSsSkillSystem::ms_pSkillTable, {qmtest::SkillListRow(100, 3, 0, 0, 2)});
        qmtest::RowWriter max(qmtest::Keyed(TSsSkillTableMaxSkillEntry::CELL_COUNT));
        max.Id(2).Set(1, "1");
        Load(TSsSkillSystem::ms_pSkillTableMaxSkill, {max});
    }
    void TearDown() override
    {
        // The skill tables are static and would outlive the fixture into the next test.
        TSsSkillSystem::ReleaseTables();
        StageServerTest::TearDown();
    }
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override
        {
            return new qmtest::PlayersWithoutData(p);
        }
    } m_Factory;
};
} // namespace

// Writes a request and has it described as a record line; a payload cut to its first four bytes
// must be refused instead of giving a half-filled line.
TEST(TsOwnPlayerRecords, TheFormChangeRequestIsRecordedByField)
{
    TPrMsgAskChangeForm ask;
    ask.m_iOID = 5002;
    ask.m_iFormType = 3;
    std::string sLine;
    ASSERT_TRUE(TsOwnPlayerDescribe(TsWriteMsg(ask), sLine));
    EXPECT_EQ("region recv 11448 oid=5002 form=3", sLine);
    const TsPayload whole = TsWriteMsg(ask);
    EXPECT_FALSE(TsOwnPlayerDescribe(TsPayload(whole.begin(), whole.begin() + 4), sLine));
}

// Plays three requests through the screens: a form change, a level-up and a forget. RunUntil
// drives client and stage until the server's output shows the matching record, so a passed wait
// proves the message crossed the connection.
TEST_F(SkillFormServerTest, LearnForgetAndTheFormChangeReachTheRegion)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
    pMe->GetAppearanceAttrObj()->m_iRobotFormType = 2;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = 100;
    // Skill 100 is already in slot 0 at level 1, which makes the later Learn click a level-up.
    pMe->PrSkill(0, 100);
    pMe->PrSkillLv(0, 1);
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(pMe));
    pStage->GetSkillSystem()->SetPlayer(pMe);
    auto* pSkill = dynamic_cast<TCtUiSkill*>(pStage->GetUISystem()->Get(TCtUiSkill::kScreenID));
    auto* pForms = dynamic_cast<TCtUiFormChange*>(pStage->GetUISystem()->Get(TCtUiFormChange::kScreenID));
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(pStage->GetUISystem()->Get(TCtUiSkill::kCommonDialogScreen));
    ASSERT_NE(nullptr, pSkill);
    ASSERT_NE(nullptr, pForms);
    ASSERT_NE(nullptr, pDialog);

    // The stage is left out until the region connection stands. After that it runs too, first
    // until the client is ready, then until the server's form records open the screen, which
    // nothing in the test does itself.
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pForms->IsVisible(); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(2, pForms->GetSelectedForm());
    EXPECT_EQ(2u, pForms->GetFormRecords().size());
    pForms->OnLClick(pForms->GetChangeButton());
    ASSERT_TRUE(pDialog->IsVisible());
    // The worn form changed while the question was open.
    pMe->GetAppearanceAttrObj()->m_iRobotFormType = 1;
    // The request must carry form 2, as chosen when the question opened, although the worn form is
    // now 1.
    pDialog->OnLClick(pDialog->GetOK());
    EXPECT_FALSE(pForms->IsVisible());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 11448 oid=5002 form=2"); }))
        << ::testing::PrintToString(m_Seen);

    // Every slot is used: a level-up still goes out.
    pSkill->ShowUi();
    ASSERT_TRUE(pSkill->IsVisible());
    ASSERT_EQ(GUtString("Skill100"), pSkill->GetLearnableName(0)->Text());
    // The name has to be clicked first, since the button acts on the selected skill.
    pSkill->OnLClick(pSkill->GetLearnableName(0));
    pSkill->OnLClick(pSkill->GetLearnButton());
    EXPECT_TRUE(pSkill->IsBusy());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 12809 skill=100"); }))
        << ::testing::PrintToString(m_Seen);
    // The screen stays busy after a request until the page is refreshed; the test refreshes it
    // itself so that the forget can follow.
    pSkill->RefreshSkillPage(FALSE);
    EXPECT_FALSE(pSkill->IsBusy());

    pSkill->OnLClick(pSkill->GetSkillIcon(0));
    pSkill->OnLClick(pSkill->GetForgetButton());
    // Forget asks through the same common dialog as the form change, and the request goes out
    // after OK.
    ASSERT_TRUE(pDialog->IsVisible());
    pDialog->OnLClick(pDialog->GetOK());
    EXPECT_TRUE(pSkill->IsBusy());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 12810 skill=100"); }))
        << ::testing::PrintToString(m_Seen);
}
