// The recruitment board and the applicant dialog inside a real game stage against the test server in its
// own process: the board shows the server's entries, the applicant's question opens, and OK reaches the
// server as an acceptance.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/Social/TCtUiRecruitDialog.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Runs a game stage against a server process whose whole world comes from the scenario text. The
// own player is set up to match that text, then the test waits for the region link and for the
// ready stage before it touches a screen. The board fills from the server's recruit lines, the
// applicant's question opens the dialog, and the answer is read back from the lines the server
// records.
const int kOwnID = 5002;
// The ids tie the lines together: 5002 is the own player, a member of party 12 and the leader of
// its entry, and the 600 of the applicant line comes back in the last record.
const char* kWorld = "duration 30\n"
                     "account alice secret 1000001 305419896\n"
                     "server 4 1 2 0 Birch\n"
                     "character 4 Hero\n"
                     "player 1 5002 30 Hero\n"
                     "region 17 99\n"
                     "party 12 1 Wolves 5002:Hero 7001:Ann\n"
                     "recruit 12 1 3 5002 Wolves Hero come and join\n"
                     "recruit 40 1 2 7100 Owls Bea hello\n"
                     "applicant 300 600 Cid\n";

class RecruitFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
};

class RecruitNetTest : public qmtest::StageServerTest
{
  protected:
    void TearDown() override
    {
        // The stage goes before the base class takes down the client and server it was running
        // against.
        m_pStage.reset();
        StageServerTest::TearDown();
    }
    RecruitFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
};
} // namespace

TEST_F(RecruitNetTest, TheBoardShowsTheEntriesAndOKOnTheApplicantsQuestionAccepts)
{
    StartStage(kWorld, &m_Factory);
    m_Data.m_iOID = kOwnID;
    m_Data.m_sName = "Hero";
    m_pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(m_pStage->IsFailed());
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
    pMe->GetAppearanceAttrObj()->m_sCharName = GUtString("Hero");
    // The same group number as the scenario's party line, so client and server agree on the
    // membership.
    pMe->PrGroup(12);
    ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
    // No stage is passed while the link comes up; from the next wait on the stage is stepped as
    // well.
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return m_pStage->IsClientReady(); }))
        << ::testing::PrintToString(m_Seen);

    // The cast gives null for a missing screen and for one of another type, so the assertions
    // below cover both.
    auto* pBoard = dynamic_cast<TCtUiGroupRecruit*>(m_pStage->GetUISystem()->Get(93));
    auto* pDialog = dynamic_cast<TCtUiRecruitDialog*>(m_pStage->GetUISystem()->Get(96));
    ASSERT_NE(nullptr, pBoard);
    ASSERT_NE(nullptr, pDialog);
    pBoard->ShowUi();
    // One cell from each of the two rows is awaited, so the whole list is in before the page text
    // is checked.
    ASSERT_TRUE(RunUntil(m_pStage.get(),
                         [&]
                         {
                             return std::string(pBoard->GetCell(0, 1)->Text().c_str()) == "Wolves" &&
                                    std::string(pBoard->GetCell(1, 2)->Text().c_str()) == "Bea";
                         }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ("1/1", std::string(pBoard->GetPageText()->Text().c_str()));

    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)pDialog->IsVisible(); }))
        << ::testing::PrintToString(m_Seen);
    // A result of 0 means the line begins with the name; a name further on or absent fails.
    EXPECT_EQ(0, std::string(pDialog->GetLine(0)->Text().c_str()).find("Cid"));
    // 13 is the Enter key, which here takes the place of a click on OK.
    EXPECT_EQ(1, pDialog->OnKeyDown(13));
    EXPECT_FALSE(pDialog->IsVisible());
    // The server's record proves that the answer travelled; the closed dialog alone would not.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen("region recv 14499 leader=5002 applicant=600 opinion=0"); }))
        << ::testing::PrintToString(m_Seen);
}
