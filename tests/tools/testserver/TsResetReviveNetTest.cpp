// The attribute reset screen and the death dialog against the test server: the region's open message
// shows the reset screen (twice, one widget set), and what OK and the revive button send reaches the
// region field by field.
#include "TsOwnPlayer.h"
#include "TsScenario.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Character/TCtUiAttrReset.h"
#include "Brookfen/Ui/Character/TCtUiRevive.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HexText.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks that what the player chooses on the reset, revive and status screens reaches the region
// with the right fields. A plain test first runs packed messages through TsOwnPlayerDescribe,
// which yields the record lines. The stage tests then click on real screens and wait for those
// same lines from the server process. The fixture's scenario sends the message that opens the
// reset screen twice, so that a reopening can be tested too.
std::string OpenResetHex()
{
    return HexText(BitPacker().PutTypeID(11433).LinkPayload());
}

// The fixture holds no stage: each test keeps its own in a local pointer, which is destroyed when
// the test body ends and so before the base TearDown.
class ResetReviveServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        // The opens lie at 100 and 400, which leaves time to change a value between them.
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + "send 100 " + OpenResetHex() +
                                      "\nsend 400 " + OpenResetHex() + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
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

TEST(TsOwnPlayerRecords, ResetValuesAndTheReviveChoiceAreRecordedByField)
{
    TPrMsgResetAttrValue reset;
    // Seven different values, 10 to 16, so that a swapped or skipped field would show in the text.
    for (int i = 0; i < 7; ++i)
        reset.m_aiValue[i] = 10 + i;
    TPrMsgChoiceRevive revive;
    revive.m_iOID = 5002;
    std::string sLine;
    ASSERT_TRUE(TsOwnPlayerDescribe(TsWriteMsg(reset), sLine));
    EXPECT_EQ("region recv 11432 values=10,11,12,13,14,15,16", sLine);
    ASSERT_TRUE(TsOwnPlayerDescribe(TsWriteMsg(revive), sLine));
    EXPECT_EQ("region recv 11393 oid=5002", sLine);
    TPrMsgAskAddPoint point;
    point.m_iAttrIndex = 6;
    ASSERT_TRUE(TsOwnPlayerDescribe(TsWriteMsg(point), sLine));
    EXPECT_EQ("region recv 11409 attr=6", sLine);
    const TsPayload whole = TsWriteMsg(reset);
    // Four bytes are too few to hold the seven values, and a message cut short must be refused,
    // not described with made-up ones.
    EXPECT_FALSE(TsOwnPlayerDescribe(TsPayload(whole.begin(), whole.begin() + 4), sLine));
}

TEST_F(ResetReviveServerTest, TheRegionOpensTheResetScreenAndHearsOKAndTheReviveChoice)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
    // The attributes count from 1 and the screen's rows from 0, so row 0 shows attribute 1 with 10
    // and row 5 shows attribute 6 with 60.
    for (int i = 1; i <= 6; ++i)
        pMe->GetPersonalAttrObj()->m_iBasicAttr[i] = 10 * i;
    pMe->GetPersonalAttrObj()->m_iPerValue2 = 2;
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(pMe));
    auto* pReset = dynamic_cast<TCtUiAttrReset*>(pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_ATTR_RESET));
    auto* pRevive = dynamic_cast<TCtUiRevive*>(pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_REVIVE));
    ASSERT_NE(nullptr, pReset);
    ASSERT_NE(nullptr, pRevive);

    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pReset->IsVisible(); }))
        << ::testing::PrintToString(m_Seen);
    // Taken after the first open, to be compared after the second; a rebuild that kept the old
    // widgets would raise it.
    const size_t uWidgets = pReset->Children().size();
    pReset->OnLClick(pReset->GetDecrease(0));
    ASSERT_EQ(GUtString("9"), pReset->GetAttrValue(0)->Text());
    // The second open rebuilds: one widget set, the take undone.
    ASSERT_TRUE(
        RunUntil(pStage.get(), [&]
                 { return pReset->GetAttrValue(0) && pReset->GetAttrValue(0)->Text() == GUtString("10"); }));
    EXPECT_EQ(uWidgets, pReset->Children().size());
    // One point moves from attribute 2 to attribute 6: 20 becomes 19 and 60 becomes 61, and the
    // sum stays 210. The earlier take from attribute 1 must not show in the message, so that value
    // is 10 again.
    pReset->OnLClick(pReset->GetDecrease(1));
    pReset->OnLClick(pReset->GetIncrease(5));
    pReset->OnLClick(pReset->GetOK());
    // The screen closes on the click itself, before the stage runs again.
    EXPECT_FALSE(pReset->IsVisible());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 11432 values=10,19,30,40,50,61,0"); }))
        << ::testing::PrintToString(m_Seen);

    // Opened directly, so the player need not die first; the id in the record is that of the own
    // player.
    pRevive->ShowUi();
    pRevive->OnLClick(pRevive->GetReviveButton());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 11393 oid=5002"); }))
        << ::testing::PrintToString(m_Seen);
}

TEST_F(ResetReviveServerTest, AnAddPointClickReachesTheRegionWithItsAttribute)
{
    // A single row with key 21, the next value of attribute 2, which stands at 20. Its 2 is
    // matched by the 2 put into m_iPCOnlyAttr[3] below.
    std::unique_ptr<GUtTableListData> pCosts(qmtest::MakeTable(0, {1, 3}, {"21", "2", "0"}));
    ASSERT_TRUE(m_Data.m_LevelPointTable1.LoadTable(pCosts.get()));
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
    for (int i = 1; i <= 6; ++i)
        pMe->GetPersonalAttrObj()->m_iBasicAttr[i] = 10 * i;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[3] = 2;
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(pMe));
    auto* pStatus = dynamic_cast<TCtUiStatus*>(pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_STATUSWINDOW));
    ASSERT_NE(nullptr, pStatus);
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    // It takes two switches to reach the large form, which is asserted before the clicks.
    pStatus->UIOnOffSwitch();
    pStatus->UIOnOffSwitch();
    ASSERT_FALSE(pStatus->IsSmallMode());
    // Attribute 1 is at 10, whose next value has no row: nothing goes out for it.
    pStatus->OnLClick(pStatus->GetAddPoint(0));
    // Button 1 belongs to attribute 2, and the step from 20 to 21 finds its row.
    pStatus->OnLClick(pStatus->GetAddPoint(1));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 11409 attr=2"); }))
        << ::testing::PrintToString(m_Seen);
    // Asked only after attr=2 has arrived. The click for attribute 1 came first, so a message from
    // it would have been recorded by now.
    EXPECT_FALSE(Seen("region recv 11409 attr=1"));
}
