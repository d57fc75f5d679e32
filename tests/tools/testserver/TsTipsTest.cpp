// The new-player tips against the test server: the scenario's tip lines are checked, the role records the
// client's tip updates by field and answers the own player's data request; inside a real game stage the
// region's tip state shows the tip button, whose click shows the tip and sends the new state.
#include "TsRaw.h"
#include "TsTips.h"
#include "TsScenario.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Event/TCtNewPlayerTipMsg.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Event/TCtUiNewPlayerTip.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/HexText.h"
#include "support/TableFixtures.h"
#include "support/StageServerFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::string Hex(const TsPayload& p)
{
    return HexText(p);
}

std::string SetDataHex(const char* pState, int iLevel, const char* pMode)
{
    TMegSetData m;
    m.m_sState = pState;
    m.m_iLevel = iLevel;
    m.m_bEnabled = TRUE;
    m.m_sMode = pMode;
    return Hex(TsWriteMsg(m));
}
} // namespace

TEST(TsTipsTest, LinesAreCheckedAndRequestsRecordedAndAnswered)
{
    TMegSendMessageFromRegion trigger;
    trigger.m_iValue = 5;
    const std::string sText = "tipreply 14226 " + SetDataHex("01", 3, "Past") + "\ntipsend 50 " +
                              Hex(TsWriteMsg(trigger)) + "\ntipreply 14227 " + Hex(TsWriteMsg(trigger)) +
                              "\n";
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario(sText, s, sError)) << sError;
    ASSERT_EQ(3u, s.tips.vLines.size());
    // The tip lines are send and reply lines: the raw role plays them.
    ASSERT_EQ(3u, s.raw.vLines.size());
    std::vector<std::string> lines;
    TsRegionTips role(s, [&](const std::string& l) { lines.push_back(l); });
    TsRegionRaw raw(s, [&](const std::string& l) { lines.push_back(l); });
    // As the server serves a payload: the roles, then the raw lines.
    auto serve = [&](const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
    {
        const bool bTaken = role.OnPayload(in, out, iNowMs);
        raw.OnPayload(in, out, iNowMs);
        return bTaken;
    };

    // The data request is answered and left to the players' role for its record.
    TMegGetData ask;
    ask.m_iOID = 5002;
    std::vector<TsPayload> out;
    EXPECT_FALSE(serve(TsWriteMsg(ask), out, 0));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(14225, TsReadTypeID(out[0]));

    TMegUpdateData update;
    update.m_iPlayerID = 5002;
    update.m_sState = "0121";
    TMegUpdateEnable enable;
    enable.m_bEnabled = FALSE;
    enable.m_iPlayerID = 5002;
    out.clear();
    EXPECT_TRUE(serve(TsWriteMsg(update), out, 0));
    EXPECT_TRUE(serve(TsWriteMsg(enable), out, 0));
    const TsPayload whole = TsWriteMsg(update);
    EXPECT_TRUE(serve(TsPayload(whole.begin(), whole.begin() + 5), out, 0));
    EXPECT_EQ(2u, out.size());
    EXPECT_EQ((std::vector<std::string>{
                  "region sent 14225 bytes=" + std::to_string(s.tips.vLines[0].payload.size()),
                  "region recv 14227 oid=5002 state=0121",
                  "region sent 14229 bytes=" + std::to_string(s.tips.vLines[1].payload.size()),
                  "region recv 14228 enabled=0 oid=5002", "region recv 14227",
                  "region sent 14229 bytes=" + std::to_string(s.tips.vLines[1].payload.size())}),
              lines);

    // Timed lines count from the ready notice.
    out.clear();
    raw.Tick(1000, out);
    EXPECT_TRUE(out.empty());
    MsgClientReady ready;
    EXPECT_FALSE(serve(TsWriteMsg(ready), out, 1000));
    raw.Tick(1049, out);
    EXPECT_TRUE(out.empty());
    raw.Tick(1050, out);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(14229, TsReadTypeID(out[0]));
}

TEST(TsTipsTest, BadTipLinesStopTheServer)
{
    TMegUpdateData update;
    const std::string sState = SetDataHex("0", 1, "Past");
    for (const std::string& s : std::vector<std::string>{
             "tipsend 10001 " + sState, "tipsend -1 " + sState, "tipreply 14225 " + sState,
             "tipreply 11400 " + sState, "tipsend 0 " + Hex(TsWriteMsg(update)), "tipsend 0 abc",
             "tipsend 0 zz", "tipsend 0", "tipreply 14226"})
    {
        TsScenario scenario;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(s + "\n", scenario, sError)) << s;
    }
}

namespace
{
class TipsServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        // Tip 0 is due on any first matching; the state, sent in answer to the own player's data request, has
        // it not yet due.
        const std::string sScenario =
            std::string(qmtest::kHeroScenarioHead) + "tipreply 14226 " + SetDataHex("00", 3, "Past") + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        std::unique_ptr<GUtTableListData> pTips(qmtest::MakeTable(
            0, {2, 14}, {"0", "", "LEVEL", "EQUAL", "0", "TEXT", "Welcome", "", "", "", "", "", "", "",
                         "1", "", "LEVEL", "EQUAL", "9", "TEXT", "Later",   "", "", "", "", "", "", ""}));
        ASSERT_TRUE(m_Data.m_NewPlayerTipTable.LoadTable(pTips.get()));
        m_Data.m_iOID = 5002;
    }

    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
};
} // namespace

TEST_F(TipsServerTest, TheRegionsStateShowsTheButtonAndItsClickSendsTheNewState)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(new TCtMe));
    TCtNewPlayerTipSystem* pTips = pStage->GetNewPlayTipSystem();
    ASSERT_NE(nullptr, pTips);

    auto* pButton = dynamic_cast<TCtUiNewPlayerTipButton*>(
        pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BUTTON));
    auto* pText = dynamic_cast<TCtUiNewPlayerTipByText*>(
        pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_NEW_PLAYER_TIP_BY_TEXT));
    ASSERT_NE(nullptr, pButton);
    ASSERT_NE(nullptr, pText);
    EXPECT_FALSE(pButton->IsVisible());
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pButton->IsVisible(); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(pTips->IsActive());
    // The own player's creation asked for the tip state and gave the tips its id.
    EXPECT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 14226 oid=5002"); }));
    EXPECT_EQ(5002, pTips->GetPlayerID());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 14227 oid=5002 state=20"); }))
        << ::testing::PrintToString(m_Seen);

    pButton->OnLClick(pButton->ClickArea());
    EXPECT_FALSE(pButton->IsVisible());
    EXPECT_TRUE(pText->IsVisible());
    EXPECT_STREQ("Welcome", pText->GetLineText(0).c_str());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 14227 oid=5002 state=10"); }))
        << ::testing::PrintToString(m_Seen);
}
