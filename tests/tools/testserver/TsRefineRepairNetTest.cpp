// The refining and NPC repair screens against the test server: the region's 12814 opens the refining screen
// in its mode, a refine reaches the region with that mode, and its reply and the item update that follows
// refresh the list; the region's 12832 opens the NPC repair screen, whose OK reaches the region and is
// answered.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HexText.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/SkillWindowFixtures.h"
#include "support/StageServerFixture.h"
#include "support/SystemPageText.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Plays a refine and then an NPC repair through real screens and a server process. Scenario lines
// put a sword and ore into the bag, open each screen and supply the answers, while the fixture
// loads the item, refine and repair rows the screens read. The test clicks as a player would, then
// checks both the server's records and the texts on the screens. The order matters: the repair
// part expects the name that the refine part left behind.
const int kSword = 7001; // part 52, level 1: refine row 6101 of table 6, repair row 3094
const int kOre = 7101;
const int kSwordID = 900;

template <class M> std::string Hex(M& m)
{
    return HexText(WriteLinkPayload(m));
}

TIsItemRecord Record(int iItemID, int iItemNo, int iCount, int iEnduring)
{
    TIsItemRecord r;
    r.m_iUniqueID = iItemID;
    r.m_iItemNo = iItemNo;
    r.m_iCount = iCount;
    r.m_iEnduring = iEnduring;
    return r;
}

// The items go out at 50 and the open message at 100, so the sword is in the bag when the refining
// screen opens. The update at 3100 likewise comes before the repair screen's opening at 3200.
std::string Scenario()
{
    TIsMsgInsertItem insert;
    insert.m_vItems = {Record(kSwordID, kSword, 1, 40), Record(901, kOre, 3, 0)};
    TSsMsgOpenRefineItemUI refine;
    // This value is the mode: it comes back as m_iRefineMode and as value=2 in the server's
    // record.
    refine.m_iValue = 2;
    TIsMsgUpdateItem update;
    TIsItemUpdateEntry e;
    e.iItemID = kSwordID;
    // Endurance and count repeat the inserted record, so the refine level is the one change and
    // the name turns from Sword to Sword+1.
    e.iEnduring = 40;
    e.iCount = 1;
    e.iRefine = 1;
    update.m_vEntries.push_back(e);
    TSsMsgOpenRepairItemUI repair;
    return std::string(qmtest::kHeroScenarioHead) + "send 50 " + Hex(insert) + "\nsend 100 " + Hex(refine) +
           "\nrefinereply 3000 " + std::to_string(kSwordID) + "\nsend 3100 " + Hex(update) + "\nsend 3200 " +
           Hex(repair) + "\nnpcrepairreply 3300 3094 " + std::to_string(kSwordID) + "\n";
}

class RefineRepairServerTest : public qmtest::StageServerTest
{
  protected:
    // A fatal failure in here keeps the test body from running, so the body can use m_pStage
    // without a check.
    void SetUp() override
    {
        StartStage(Scenario().c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
        // Only the cells that matter are set over a valid row. The sword's maximum of 100 against
        // its 40 leaves something to repair.
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(kSword).Set("m_sName", "Sword").Set("m_iMaxEnduring", 100),
                qmtest::ValidItem(kOre).Set("m_sName", "Ore").Set("m_iPart", 160)}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        m_Data.m_RefineTable[0].SetMaxLevel(10);
        qmtest::RowWriter row(qmtest::Keyed(TSsSkillTable7Entry::CELL_COUNT));
        row.Id(6101).Set(1, "1").Set(2, "1").Set(23, std::to_string(kOre)).Set(24, "2").Set(33, "10");
        // The chance cells are filled alike, so the rate shown is 50 whichever of them the screen
        // picks.
        for (int i = 0; i < TSsSkillTable7Entry::CHANCES; ++i)
            row.Set(3 + i, "0.5");
        // The skill and repair tables are static members shared by the whole process, which is why
        // TearDown releases them.
        qmtest::LoadRows(TSsSkillSystem::ms_pSkillTable10, {row});
        qmtest::RowWriter cost(qmtest::Keyed(TSsRepairTableEntry::CELL_COUNT));
        cost.Id(3094).Set(1, "40");
        qmtest::LoadRows(TSsSkillSystem::ms_pRepairTable, {cost});
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        auto* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[7] = 500;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }));
    }
    void TearDown() override
    {
        // The stage is dropped while the tables and the link still exist, so nothing in it
        // outlives what it uses.
        m_pStage.reset();
        TSsSkillSystem::ReleaseTables();
        qmtest::StageServerTest::TearDown();
    }
    // Declared before m_pStage, and so destroyed after it.
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
};
} // namespace

TEST_F(RefineRepairServerTest, ARefineAndAnNpcRepairTravelAndTheirAnswersRefreshTheScreens)
{
    auto* pRefine = dynamic_cast<TCtUiRefine*>(m_pStage->GetUISystem()->Get(TCtUiRefine::kScreenID));
    auto* pRepair = dynamic_cast<TCtUiNpcRepair*>(m_pStage->GetUISystem()->Get(TCtUiNpcRepair::kScreenID));
    ASSERT_NE(nullptr, pRefine);
    ASSERT_NE(nullptr, pRepair);
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)pRefine->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(2, pRefine->m_iRefineMode);
    ASSERT_EQ("Sword", std::string(pRefine->GetRow(0)->Text().c_str()));
    pRefine->OnLClick(pRefine->GetRow(0));
    // The 0.5 of the refine row is shown as a percentage.
    EXPECT_EQ(qmtest::Sys("成功率50"), std::string(pRefine->GetRateText()->Text().c_str()));
    ASSERT_TRUE(pRefine->GetOKTouch()->IsVisible());
    pRefine->OnLClick(pRefine->GetOKTouch());
    // No support item was chosen, hence the three zeros; 900 is the sword's unique id, not its
    // item number 7001.
    ASSERT_TRUE(RunUntil(m_pStage.get(),
                         [&] { return Seen("region recv 12813 itemid=900 value=2 support=0,0,0"); }))
        << ::testing::PrintToString(m_Seen);
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return pRefine->GetRow(0)->Text() == GUtString("Sword+1"); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(pRefine->IsVisible());
    // The refresh drops the selection, so another refine needs a new click on a row.
    EXPECT_EQ(-1, pRefine->GetSelect());

    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)pRepair->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    ASSERT_EQ("Sword+1", std::string(pRepair->GetRow(0)->Text().c_str()));
    pRepair->OnLClick(pRepair->GetRow(0));
    ASSERT_TRUE(pRepair->GetOKTouch()->IsVisible());
    pRepair->OnLClick(pRepair->GetOKTouch());
    // Checked before the stage runs again: the screen closes on the click and does not wait for
    // the answer.
    EXPECT_FALSE(pRepair->IsVisible());
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen("region recv 12833 class=3094 itemid=900"); }))
        << ::testing::PrintToString(m_Seen);
    // Differs from the wait above in one word: that one proves the request arrived, this one that
    // the server answered it.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen("region sent 12833 class=3094 itemid=900"); }))
        << ::testing::PrintToString(m_Seen);
}
