// The robot function bar and the combat HUD against the test server: the region's login-bonus answer
// (11464) shows the bar's new mark, its fighting rules (11440) reach the scene row and the timed bar, the
// switch key sends the robot switch request (11475), and a target in a guild asks for its icon (12716)
// once however often the frame is refreshed.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Hud/TCtUiRobotFunctionBar.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "support/HexText.h"
#include "support/ItemRows.h"
#include "support/PlayerRequestFixtures.h"
#include "support/StageServerFixture.h"
#include "support/TableFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
const int kRival = 21;
// Used in the scenario's guildicon line and in the rival's guild attribute; the two must agree for
// the icon request to name a guild the server knows.
const int kGuild = 900;

// The payload is written from the message class and turned into hex text, so that a scenario
// "send" line can carry it.
std::string LoginBonusHex(int iValue)
{
    TPrMsgRefleshLoginBonusResult m;
    m.m_iValue = iValue;
    return HexText(WriteLinkPayload(m));
}

std::string FightingParamsHex()
{
    TPrMsgSetFightingParams m;
    // Four different modes, with mode and index unequal in the first two areas, so that a shifted
    // or swapped area shows in the rules read back later.
    const int kModes[4] = {1, 0, 2, 3};
    std::copy(kModes, kModes + 4, m.m_aiPKMode);
    m.m_fBarValue1 = 10.0f; // total
    m.m_fBarValue2 = 4.0f;  // remaining
    m.m_iBarFlag = 1;
    // Each cell spells out its own indices: [3][4] holds 10 * 3 + 4 = 34. As k stays below 10, no
    // two cells are equal and a transposed copy cannot pass.
    for (int a = 0; a < 4; ++a)
        for (int k = 0; k < 5; ++k)
            m.m_aaiFightParam[a][k] = 10 * a + k;
    return HexText(WriteLinkPayload(m));
}

// Brings up a whole game stage connected to the test server. The scenario holds the login bonus
// and the fighting rules as messages the server sends unasked, and the tests wait for their effect
// on the bar and the HUD. The order in SetUp() matters: server first, then the scene data and
// resolution, the stage, the own player, and last the two waits for the connection.
class HudServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) + "guildicon " +
                                      std::to_string(kGuild) + " 1 7\nsend 100 " + LoginBonusHex(1) +
                                      "\nsend 100 " + FightingParamsHex() + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
        // The own player may switch where it stands (area 0).
        m_Data.GetSceneFNEntry(17)->m_iaRobotArea[0] = 1;
        // Set before the stage is built and equal to the size passed to it; TearDown() puts the
        // former values back for the tests that follow.
        g_iResolutionX = 1024;
        g_iResolutionY = 768;
        m_pStage = std::make_unique<TCtGameStage>(1024, 768);
        ASSERT_FALSE(m_pStage->IsFailed());
        auto* pMe = new TCtMe;
        // The same OID as in m_Data, and the one the server records in the client's requests
        // (oid=5002).
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
        qmtest::ReadyForRobotSwitch(pMe->GetPersonalAttrObj());
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        // A window of another type would give null here, which the assertions below turn into a
        // stop before a test uses it.
        m_pBar = dynamic_cast<TCtUiRobotFunctionBar*>(
            m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_ROBOTFUNCTIONBAR));
        m_pHud = dynamic_cast<TCtUiFighting*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_FIGHTING));
        ASSERT_NE(nullptr, m_pBar);
        ASSERT_NE(nullptr, m_pHud);
        // Two waits in order: the region connection, with no stage passed, and then the client's
        // ready state, with the stage running. A test body starts only after both.
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }));
    }
    void TearDown() override
    {
        // The stage goes before the base class takes down what it was started with.
        m_pStage.reset();
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        qmtest::StageServerTest::TearDown();
    }
    int Count(const std::string& sPrefix) const
    {
        // Matches by prefix and counts repeats, so fields logged after the prefix do not matter. A
        // prefix ending in a number also matches longer ones: guild=900 would count guild=9001.
        return static_cast<int>(std::count_if(m_Seen.begin(), m_Seen.end(),
                                              [&](const std::string& s)
                                              { return s.compare(0, sPrefix.size(), sPrefix) == 0; }));
    }
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override
        {
            return new qmtest::PlayersWithoutData(p);
        }
    } m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    TCtUiRobotFunctionBar* m_pBar = nullptr;
    TCtUiFighting* m_pHud = nullptr;
    // Initialised when the fixture is constructed, which is before SetUp() overwrites the two
    // globals.
    int m_iSavedX = g_iResolutionX;
    int m_iSavedY = g_iResolutionY;
};
} // namespace

TEST_F(HudServerTest, TheLoginBonusMarkTheFightingRulesAndTheRobotSwitchTravel)
{
    // The mark and the timed bar come from two separate messages, so both are awaited. The scene
    // row is then read without a further wait, since its rules travel in the same message as the
    // bar's values.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&]
                         { return m_pBar->GetNewMark()->IsVisible() && m_pHud->TimedBar(1)->IsVisible(); }))
        << ::testing::PrintToString(m_Seen);
    GUiBar* pTimed = m_pHud->TimedBar(1);
    // Matches the values sent: 4 remaining less a total of 10 is -6.
    EXPECT_EQ(-6, pTimed->MinValue());
    EXPECT_EQ(100, pTimed->MaxValue());
    const TSnSceneFNTableEntry* pRow = m_Data.GetSceneFNEntry(17);
    EXPECT_EQ(1, pRow->GetAreaFightRule(0));
    EXPECT_EQ(0, pRow->GetAreaFightRule(1));
    EXPECT_EQ(3, pRow->GetAreaFightRule(3));
    EXPECT_EQ(34, pRow->m_iaAreaList[3][4]);

    // The request depends on what SetUp() prepared: area 0 of scene row 17 allows the switch and
    // the player's attributes are made ready for it.
    m_pBar->OnLClick(m_pBar->GetKey(6));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen("region recv 11475"); }))
        << ::testing::PrintToString(m_Seen);
}

TEST_F(HudServerTest, ATargetInAGuildAsksForItsIconOnce)
{
    auto* pRival = new TCtPlayer();
    pRival->GetAppearanceAttrObj()->m_iPlayerOID = kRival;
    pRival->GetAppearanceAttrObj()->m_sCharName = GUtString("Rival");
    pRival->GetPersonalAttrObj()->m_iPCOnlyAttr[TCtGuildSystem::kGuildIDAttr] = kGuild;
    ASSERT_TRUE(m_pStage->GetPlayerSystem()->AddPlayer(pRival));
    // Set twice in a row, before an answer can have come: the second call must find the request
    // already pending.
    m_pHud->SetTarget(1, kRival);
    m_pHud->SetTarget(1, kRival);
    const std::string sAsk = "region recv 12716 oid=5002 guild=" + std::to_string(kGuild);
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Count(sAsk) > 0; }))
        << ::testing::PrintToString(m_Seen);
    // The frame refreshes at every update while the answer comes and after it.
    int iUpdates = 0;
    // The condition does the counting and turns true on its 61st evaluation. Without these extra
    // rounds a repeated request could arrive after the count was read.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return ++iUpdates > 60; }));
    EXPECT_EQ(1, Count(sAsk)) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(kRival, m_pHud->GetTargetOID());
}

TEST_F(HudServerTest, AGroundItemsLabelIsSevenPixelsABytesWideAndStaysOnTheScreen)
{
    std::unique_ptr<GUtTableListData> pItems(
        qmtest::MakeRowTable(0, {qmtest::ValidItem(501).Set("m_sName", "ABCDEFGHIJKLMNOPQRST")}));
    ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pItems.get()));
    TCt3DControl* pControl = m_pStage->Get3DControl();
    ASSERT_NE(nullptr, pControl);
    TIsItemRecord record;
    record.m_iItemNo = 501;
    // The label is 20 letters * 7 = 140 wide and is centred on the point, then held inside the
    // 1024 pixels. 1000 - 70 = 930 would end at 1070, so it moves to 1024 - 140 = 884; 500 - 70 =
    // 430 fits; 30 - 70 = -40 becomes 0.
    const struct
    {
        int iProjectedX, iLeft;
    } cases[] = {{1000, 884}, {500, 430}, {30, 0}};
    for (const auto& c : cases)
    {
        // The floor point under the screen point, and where the camera puts it back.
        float afWorld[3] = {};
        pControl->GetPickPosition(c.iProjectedX, 400, 0.0f, afWorld);
        int x = 0, y = 0;
        pControl->WorldToScreen(x, y, afWorld);
        ASSERT_NEAR(c.iProjectedX, x, 1);
        GUiText* pLabel = m_pHud->CreateItemLabel(record, afWorld, nullptr, FALSE);
        ASSERT_NE(nullptr, pLabel);
        EXPECT_EQ(140, pLabel->Width());
        // The projection may be one pixel off, which moves only the centred label. The two held at
        // an edge give the same result for 999 or 1001 and for 29 or 31, so they are compared
        // exactly.
        EXPECT_NEAR(c.iLeft, pLabel->LX(), c.iLeft == 430 ? 1 : 0) << c.iProjectedX;
        // Compared with the y projected back and not with 400, which leaves the rounding of the
        // camera out of the check.
        EXPECT_EQ(y, pLabel->LY());
        // The label belongs to the caller. The checks after the null test are non-fatal, so this
        // line is reached even when one fails.
        delete pLabel;
    }
}
