// The chat board inside a real game stage against the test server in its own process: a General line
// goes out and comes back as a chat line, a whisper goes by name, and a channel switch reaches the server
// with its four switches.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Social/TCtUiChannelSwitch.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Must equal the id in kWorld's player line, because the expected server lines name 5002 as sender
// and owner.
const int kOwnID = 5002;
const char* kWorld = "duration 30\n"
                     "account alice secret 1000001 305419896\n"
                     "server 4 1 2 0 Birch\n"
                     "character 4 Hero\n"
                     "player 1 5002 30 Hero\n"
                     "region 17 99\n";

// Makes the stage build its player system from the test support class, while the rest of the
// factory stays as inherited.
class BoardFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
};

class ChatBoardNetTest : public qmtest::StageServerTest
{
  protected:
    // A failed ASSERT here only leaves Start, so the tests call it inside ASSERT_NO_FATAL_FAILURE
    // to stop as well. The player's id and name go into the common data before the stage is
    // constructed.
    void Start()
    {
        StartStage(kWorld, &m_Factory);
        m_Data.m_iOID = kOwnID;
        m_Data.m_sName = "Hero";
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(new TCtMe));
        // The region link is awaited first with no stage passed to RunUntil; only then is the
        // stage run until the client, chat and friends systems all report ready.
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(RunUntil(m_pStage.get(),
                             [&]
                             {
                                 return m_pStage->IsClientReady() && m_pStage->GetChatSystem()->IsReady() &&
                                        m_pStage->GetIMSystem()->IsReady();
                             }))
            << ::testing::PrintToString(m_Seen);
        m_pBoard = m_pStage->GetUISystem()->GetMessageBoard();
        ASSERT_NE(nullptr, m_pBoard);
        ASSERT_EQ(m_pStage->GetChatSystem(), m_pBoard->GetChatSystem());
        ASSERT_EQ(m_pStage->GetIMSystem(), m_pBoard->GetIMSystem());
    }
    void TearDown() override
    {
        // The stage goes before the base class takes down the server and client it was running on.
        // m_pBoard is not cleared and must not be used after this.
        m_pStage.reset();
        StageServerTest::TearDown();
    }
    // Plays a typed line: focus the input, set its text, then send key 13, which is Enter.
    void Type(const char* p)
    {
        GUiSystem::Focus(m_pBoard->GetInputLine());
        m_pBoard->GetInputLine()->Text(p);
        m_pBoard->OnKeyDown(13);
    }
    // Needs the exact text and the kind, which the list keeps as the font id. The list holds the
    // walk's position itself, so a second walk must not start inside this one.
    bool HasLine(const std::string& sText, int iKind) const
    {
        GUiMessageBoardEx* p = m_pBoard->GetMessageList();
        for (GUiMessageListDataEx* d = p->GetFirstMessageListData(); d; d = p->GetNextMessageListData())
            if (d->m_pMessage && sText == d->m_pMessage->c_str() && d->m_iFontID == iKind)
                return true;
        return false;
    }

    BoardFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    TCtUiMsgBoard* m_pBoard = nullptr;
};
} // namespace

TEST_F(ChatBoardNetTest, AGeneralLineGoesOutAndComesBackAsAChatLine)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Type("hi");
    // Checked without running the client in between, so this line comes from the client itself and
    // not from the server.
    EXPECT_TRUE(HasLine("Hero:hi", 4)) << "the own echo";
    // The server logs text as hex bytes: 68 69 is "hi".
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen("region recv 555 kind=1 sender=5002 text=6869"); }))
        << ::testing::PrintToString(m_Seen);
    ASSERT_TRUE(RunUntil(m_pStage.get(),
                         [&]
                         {
                             // The echo holds "hi" too, but in kind 4; asking for kind 0 singles
                             // out the line that came back.
                             GUiMessageBoardEx* p = m_pBoard->GetMessageList();
                             for (GUiMessageListDataEx* d = p->GetFirstMessageListData(); d;
                                  d = p->GetNextMessageListData())
                                 if (d->m_iFontID == 0 && std::string(d->m_pMessage->c_str()).find("hi") !=
                                                              std::string::npos)
                                     return true;
                             return false;
                         }))
        << "the server's 556 lands on the board in kind 0 " << ::testing::PrintToString(m_Seen);
}

TEST_F(ChatBoardNetTest, AWhisperGoesByNameAndTheWhisperSwitchReachesTheServer)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_pBoard->SetTargetName("Cy");
    Type("psst");
    EXPECT_TRUE(HasLine("You tell Cy:psst", 5));
    // The target is logged in hex like the text, so 4379 is the name "Cy" and not an id; 70737374
    // is "psst".
    ASSERT_TRUE(RunUntil(m_pStage.get(),
                         [&] { return Seen("region recv 693 owner=5002 value=0 target=4379 text=70737374"); }))
        << ::testing::PrintToString(m_Seen);

    auto* pSwitch =
        dynamic_cast<TCtUiChannelSwitch*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_CHANNELSWITCH));
    ASSERT_NE(nullptr, pSwitch);
    // Switches count from 0, so clicking number 3 clears the fourth flag and the server receives
    // 1,1,1,0.
    EXPECT_EQ(1, pSwitch->OnLClick(pSwitch->GetSwitch(3)));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen("region recv 11431 oid=5002 switches=1,1,1,0"); }))
        << ::testing::PrintToString(m_Seen);
    m_pBoard->SetTargetName("Cy");
    Type("again");
    // With the switch off, the second whisper leaves a notice in kind 3 on the board at once, with
    // no wait for the server.
    EXPECT_TRUE(HasLine("Can't talk in closed channel", 3));
}
