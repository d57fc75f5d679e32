// The help request screen against the test server: Send reaches the region as a petition with its text,
// the region's answer shows the question on the list board, and Cancel withdraws the answered petition.
#include "TsGMTool.h"
#include "TsScenario.h"

#include "Brookfen/Client/TCtGMToolSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Character/TCtUiAutoGM.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "support/HexText.h"
#include "support/StageServerFixture.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds the region's answer as the hex text of a whole payload, ready to be placed after the
// message number in a scenario's reply line.
std::string ResultHex(int iResult, int iPetitionID)
{
    TGmMsgAddPetitionResult msg;
    msg.m_iResult = iResult;
    msg.m_iPetitionID = iPetitionID;
    return HexText(WriteLinkPayload(msg));
}

// Serves a stage from a scenario with one scripted answer. The stage itself is created inside the
// test, so it is gone again before the base class's TearDown runs.
class HelpRequestNetTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        // Each received 13071 is answered with result 6 and petition id 31; the 31 comes back
        // later in the client's state and in its cancel request.
        const std::string sScenario =
            std::string(qmtest::kHeroScenarioHead) + "reply 13071 " + ResultHex(6, 31) + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
    }
    // The board keeps the position of the walk itself, so a walk must be finished before another
    // one starts on the same board. A null board gives an empty list.
    std::vector<std::string> Lines(GUiMessageBoardEx* p)
    {
        std::vector<std::string> v;
        for (GUtString* s = p ? p->GetFirstMessageString() : nullptr; s; s = p->GetNextMessageString())
            v.push_back(s->c_str());
        return v;
    }
    // A missing board or list counts as not having the text, so this can be polled from RunUntil
    // at any moment.
    bool BoardHas(TCtGameStage& stage, const std::string& s)
    {
        TCtUiMsgBoard* pBoard = stage.GetUISystem()->GetMessageBoard();
        const std::vector<std::string> v = Lines(pBoard ? pBoard->GetMessageList() : nullptr);
        return std::find(v.begin(), v.end(), s) != v.end();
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

TEST(TsGMToolRecords, PetitionsAreRecordedByField)
{
    TGmMsgAddPetition add;
    add.m_iOID = 5002;
    add.m_sText = "hi";
    TGmMsgCancelPetition cancel;
    cancel.m_iOID = 5002;
    cancel.m_iPetitionID = 31;
    std::string sLine;
    // The text is recorded as hex, "hi" giving 6869, and the ids as decimal numbers.
    ASSERT_TRUE(TsGMToolDescribe(TsWriteMsg(add), sLine));
    EXPECT_EQ("region recv 13071 oid=5002 text=6869", sLine);
    ASSERT_TRUE(TsGMToolDescribe(TsWriteMsg(cancel), sLine));
    EXPECT_EQ("region recv 13073 oid=5002 petition=31", sLine);
    const TsPayload whole = TsWriteMsg(add);
    // A payload cut to its first four bytes is refused instead of being described in part.
    EXPECT_FALSE(TsGMToolDescribe(TsPayload(whole.begin(), whole.begin() + 4), sLine));
}

TEST_F(HelpRequestNetTest, SendReachesTheRegionAndTheAnswerShowsTheQuestion)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    auto* pHelp = dynamic_cast<TCtUiAutoGM*>(pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_AUTOGM));
    ASSERT_NE(nullptr, pHelp);
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));

    // With no game master online nothing leaves.
    pHelp->ShowUi();
    pHelp->GetEdit()->Text(GUtString("stuck"));
    pHelp->OnLClick(pHelp->GetSend());
    // Checked without waiting, because the refusal is made on the client and needs no answer.
    EXPECT_TRUE(BoardHas(*pStage, "GM is not Online"));

    pStage->GetPlayerSystem()->SetGMOnline(1);
    // The text isn't typed again: the refused click has left "stuck" in the edit field, and the
    // line expected below proves it.
    pHelp->OnLClick(pHelp->GetSend());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return BoardHas(*pStage, "Add Petition succeed!!"); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 13071 oid=5002 text=" + HexText(std::string("stuck"))));
    // Matches by the start of the line, whatever the text. Exactly one petition in total means
    // that the first click, with no game master online, really sent nothing.
    EXPECT_EQ(1, static_cast<int>(std::count_if(m_Seen.begin(), m_Seen.end(),
                                                [](const std::string& s)
                                                { return s.rfind("region recv 13071", 0) == 0; })));
    EXPECT_EQ(std::vector<std::string>{"stuck"}, Lines(pHelp->GetListBoard()));
    // This id comes only from the region's answer, and the cancel below sends it back; cancelling
    // before the answer would have no 31 to name.
    EXPECT_EQ(31, pStage->GetGMToolSystem()->GetCurrentPetitionID());

    pHelp->OnLClick(pHelp->GetCancel());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 13073 oid=5002 petition=31"); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(BoardHas(*pStage, "Clear Message"));
}
