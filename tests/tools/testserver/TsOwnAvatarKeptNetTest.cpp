// The own avatar in a real stage against the test server, kept while a region change's answer names
// another own id and a deletion names the old one: the gauge and the 3D control keep reading it, and
// when an avatar really goes they, the skill system and the quest dialog let go of what they held.
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "support/PlayersWithoutData.h"
#include "support/ServerLines.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const int kOwn = 5002;
const int kNewOwn = 6006;

class OwnAvatarKeptTest : public qmtest::StageServerTest
{
  protected:
    // The stage with its own avatar, once the 3D control holds it; the lines go out after the ready notice.
    void Start(const std::string& sLines)
    {
        ASSERT_NO_FATAL_FAILURE(StartStage((std::string(qmtest::kHeroScenarioHead) + sLines).c_str(), &m_Factory));
        m_Data.m_iOID = kOwn;
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        m_pMe = new TCtMe;
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwn;
        m_pMe->GetAppearanceAttrObj()->m_iLimitOver = 1;
        m_pMe->GetAppearanceAttrObj()->m_iExtraSkill = 40;
        ASSERT_TRUE(Players().SetMe(m_pMe));
        m_pGauge = dynamic_cast<TCtUiLimitGauge*>(m_pStage->GetUISystem()->Get(TCtUiLimitGauge::kScreenID));
        ASSERT_NE(nullptr, m_pGauge);
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(Run([&] { return (bool)m_pStage->IsClientReady(); })) << ::testing::PrintToString(m_Seen);
        ASSERT_TRUE(Run([&] { return Control().GetPlayer() == m_pMe; }));
    }
    void TearDown() override
    {
        m_pStage.reset();
        StageServerTest::TearDown();
    }
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    // Until the server sent the message, then two seconds of steps: the removal queue is served meanwhile.
    void RunPast(int iTypeID)
    {
        const std::string sSent = "region sent " + std::to_string(iTypeID);
        ASSERT_TRUE(Run([&] {
            for (const std::string& s : m_Seen)
                if (s.compare(0, sSent.size(), sSent) == 0)
                    return true;
            return false;
        })) << ::testing::PrintToString(m_Seen);
        int iSteps = 0;
        ASSERT_TRUE(Run([&] { return ++iSteps > 60; }));
    }
    TCtPlayerSystem& Players() { return *m_pStage->GetPlayerSystem(); }
    TCt3DControl& Control() { return *m_pStage->Get3DControl(); }
    // The three messages: the limit-over result or the robot room, the change's answer naming another own id,
    // and the deletion of the old one.
    static std::string Sequence(GUtMsg& first, int iFirstMs, int iLastMs)
    {
        TPrMsgChangeRgnRsltStep2 step2;
        step2.m_iOID = kNewOwn;
        step2.m_iLoginCode = 17;
        step2.m_iRegionID = 17;
        step2.m_iPort = 4000;
        step2.m_sAddress = "127.0.0.1";
        TPrMsgDeletePlayer gone;
        gone.m_iOID = kOwn;
        return qmtest::SendLine(iFirstMs, first) + qmtest::SendLine(200, step2) + qmtest::SendLine(iLastMs, gone);
    }

    qmtest::PlayersWithoutDataFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    TCtMe* m_pMe = nullptr;
    TCtUiLimitGauge* m_pGauge = nullptr;
};
} // namespace

TEST_F(OwnAvatarKeptTest, TheGaugeKeepsReadingTheAvatarThroughAnotherOwnIdAndTheOldIdsDeletion)
{
    TPrMsgResultSetLimitOverSkill result;
    result.m_iResult = 1;
    ASSERT_NO_FATAL_FAILURE(Start(Sequence(result, 100, 300)));
    ASSERT_NO_FATAL_FAILURE(RunPast(11392));
    EXPECT_EQ(m_pMe, Players().GetMe());
    EXPECT_EQ(m_pMe, Players().GetPlayer(kOwn));
    EXPECT_EQ(static_cast<TPrPlayer*>(m_pMe), m_pGauge->GetPlayer());
    EXPECT_EQ(m_pMe, Control().GetPlayer());
    // The new region's id is the next stage's.
    EXPECT_EQ(kNewOwn, m_Data.m_iOID);
}

TEST_F(OwnAvatarKeptTest, ASynchronisedOwnIdAndAnotherCommonIdDoNotLetTheOldIdsDeletionFreeTheAvatar)
{
    ASSERT_NO_FATAL_FAILURE(Start(""));
    // A synchronised appearance record names another player id; the next region's answer another own id.
    m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = 7007;
    m_Data.m_iOID = kNewOwn;
    Players().DeletePlayer(kOwn, 1);
    int iSteps = 0;
    ASSERT_TRUE(Run([&] { return ++iSteps > 60; }));
    EXPECT_EQ(m_pMe, Players().GetMe());
    EXPECT_EQ(m_pMe, Players().GetPlayer(kOwn));
    EXPECT_EQ(static_cast<TPrPlayer*>(m_pMe), m_pStage->GetSkillSystem()->GetPlayer());
    // A removal under the registered id lets every holder go, whatever id the avatar carries.
    ASSERT_TRUE(Players().RemovePlayer(kOwn));
    EXPECT_EQ(nullptr, Players().GetMe());
    EXPECT_EQ(nullptr, Control().GetPlayer());
    EXPECT_EQ(nullptr, m_pStage->GetSkillSystem()->GetPlayer());
}

TEST_F(OwnAvatarKeptTest, TheRobotRoomOpenedAfterTheOldIdsDeletionLocksTheControlOverTheKeptAvatar)
{
    TPrMsgOpenRobotRoomUi room;
    ASSERT_NO_FATAL_FAILURE(Start(Sequence(room, 500, 300)));
    ASSERT_NO_FATAL_FAILURE(RunPast(11411));
    EXPECT_EQ(m_pMe, Players().GetMe());
    EXPECT_EQ(m_pMe, Control().GetPlayer());
}

TEST_F(OwnAvatarKeptTest, AnAvatarThatReallyGoesIsLetGoByTheGaugeAndTheControl)
{
    ASSERT_NO_FATAL_FAILURE(Start(""));
    m_pGauge->UpdateGauge();
    ASSERT_EQ(static_cast<TPrPlayer*>(m_pMe), m_pGauge->GetPlayer());
    TCtSkillSystem* pSkills = m_pStage->GetSkillSystem();
    ASSERT_EQ(static_cast<TPrPlayer*>(m_pMe), pSkills->GetPlayer());
    ASSERT_TRUE(Players().RemovePlayer(kOwn));
    EXPECT_EQ(nullptr, m_pGauge->GetPlayer());
    EXPECT_EQ(nullptr, Control().GetPlayer());
    // The skill window opened now lists no skill of the avatar that went.
    EXPECT_EQ(nullptr, pSkills->GetPlayer());
    EXPECT_TRUE(pSkills->GetSkillList(0).empty());
    // Frames, and the screens that lock the control as they open, read nothing of it.
    TPrMsgOpenRobotRoomUi room;
    EXPECT_EQ(1, Players().HandleMsg(&room, nullptr));
    int iSteps = 0;
    ASSERT_TRUE(Run([&] { return ++iSteps > 30; }));
}

TEST_F(OwnAvatarKeptTest, TheQuestDialogLetsGoOfALeavingNpcAndOfAllAtTheStagesEnd)
{
    ASSERT_NO_FATAL_FAILURE(Start(""));
    TCtNPCSystem* pNPCs = m_pStage->GetNPCSystem();
    auto* pDialog = dynamic_cast<TCtUiQuestDialog*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_QUEST_DIALOG));
    ASSERT_TRUE(pNPCs && pDialog);
    for (int iOID : {0x1800001, 0x1800002})
    {
        auto* pNPC = new TCtNPC(0);
        pNPC->SetOID(iOID);
        ASSERT_TRUE(pNPCs->AddNPC(pNPC));
    }
    pDialog->SetTalkingNPC(pNPCs->GetNPC(0x1800001));
    pNPCs->AddToDeleteList(0x1800001);
    pNPCs->Update(1);
    ASSERT_EQ(nullptr, pNPCs->GetNPC(0x1800001));
    EXPECT_EQ(nullptr, pDialog->GetTalkingNPC());

    pDialog->SetTalkingNPC(pNPCs->GetNPC(0x1800002));
    ASSERT_NE(nullptr, pDialog->GetTalkingNPC());
    m_pStage.reset();
    EXPECT_EQ(nullptr, pDialog->GetTalkingNPC());
}
