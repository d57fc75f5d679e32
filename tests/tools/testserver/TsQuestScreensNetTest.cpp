// The quest screens inside a real game stage against the test server in its own process: an NPC's quest
// list opens the quest dialog, whose Accept and Finish go out and whose answers fill the quest log and
// turn the NPC's mark.
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Quest/TCtUiQuestDialogList.h"
#include "Brookfen/Quest/TCtUiQuestLog.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/QuestFixtures.h"
#include "support/StageServerFixture.h"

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
// The accept is answered with the response and a record with 1. The record with 2, which turns the
// button to Finish, is a timed line due at 4000 ms and not tied to the accept, so the accept has
// to go out before then or the two records arrive in the wrong order.
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 99\n"
                        "quest 0 14120 126 11 27 10 0 0\n"
                        "questreply 14097 14098 1001 0\n"
                        "questreply 14097 14110 1001 1 1 0 126 11 27 10 0 5\n"
                        "quest 4000 14110 1001 2 1 0 126 11 27 10 0 9\n"
                        "questreply 14101 14102 1001 0\n";

// The stage's quest system knows quest 1001, given and taken back by NPC 15 of region 17, and sends
// through the stage's client.
class ScreenStageQuests : public TestQuestSystem
{
  public:
    explicit ScreenStageQuests(GDsApp* p) : TestQuestSystem(p)
    {
        m_bUseGameStage = true;
        // The number joins region and NPC: 17 * 100000 + 15 = 1700015. The same value comes back
        // as provider and taker in the server's lines.
        Quest::CCtQuestDefinition& q = AddQuest(1001, 1700015, 1700015);
        q.m_iProviderType = q.m_iTakerType = 1;
        q.m_iInitialRegion = 17;
        // The set holds the address of the definition that AddQuest returned, not a copy, so the
        // definition must stay where it is while the set is in use.
        m_Region.insert(&q);
    }
    QuestSet m_Region;

  protected:
    // Region 17 yields the one-quest set and any other region null. The pointer leads to a member,
    // so it is good for as long as this object lives.
    const QuestSet* _GetRegionQuests(int iRegion) override { return iRegion == 17 ? &m_Region : nullptr; }
};

class ScreensFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    // The pointer is kept with its own type for the test, while the stage gets it as the base
    // class.
    Quest::TCtQuestSystem* CreateQuestSystem(TCtClient* p) override { return m_pQuests = new ScreenStageQuests(p); }
    ScreenStageQuests* m_pQuests = nullptr;
};

class QuestScreensServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override { StartStage(kScenario, &m_Factory); }

    ScreensFactory m_Factory;
};
} // namespace

TEST_F(QuestScreensServerTest, AnNpcsListOpensTheDialogWhoseAcceptAndFinishGoOut)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(new TCtMe));
    ScreenStageQuests* pQuests = m_Factory.m_pQuests;
    ASSERT_NE(nullptr, pQuests);
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    TCtGameUiSystem* pUI = pStage->GetUISystem();
    ASSERT_NE(nullptr, pUI);
    auto* pList = dynamic_cast<TCtUiQuestDialogList*>(pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG_LIST));
    auto* pDialog = dynamic_cast<TCtUiQuestDialog*>(pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG));
    auto* pLog = dynamic_cast<TCtUiQuestLog*>(pUI->Get(TCTGAMEUISYSTEM_QUESTLOG));
    // A dynamic_cast gives null both for a missing screen and for one of another type, so this one
    // check covers both cases for the three screens.
    ASSERT_TRUE(pList && pDialog && pLog);
    EXPECT_EQ(pQuests, pList->GetQuestSystem());

    // The click on the NPC, as the 3D control makes it.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pQuests->HasQuestBusiness(15); }));
    // The list can be opened once NPC 15 has quest business, which the wait above lets the running
    // stage work out first.
    ASSERT_TRUE(pQuests->OpenNpcQuestList(15, 0x1800001, false));
    ASSERT_TRUE(pList->IsVisible());
    // The region's set holds quest 1001 alone, so one entry is expected.
    ASSERT_EQ(1u, pList->GetEntries().size());
    EXPECT_EQ(1001, pList->GetEntries()[0].m_iQuestID);
    GUiMessageBoardEx* pBoard = pList->GetQuestBoard();
    // The stage does not run between opening the list and reading its lines, so the board is
    // ticked by hand.
    pBoard->OnTick(1);
    GUiTextEx* pLine = nullptr;
    // Lines carry the quest id as their group id. The search stops at the first match, and pLine
    // stays null if no visible line belongs to quest 1001.
    for (int i = 0; i < pBoard->VisibleLines() && !pLine; ++i)
        if (pBoard->LineView(i)->GetGroupID() == 1001)
            pLine = pBoard->LineView(i);
    ASSERT_NE(nullptr, pLine);
    // The list's click handler is given the board and not the line, so the mouse-up on the line
    // has to come first.
    pLine->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
    pList->OnLClick(pBoard);
    EXPECT_FALSE(pList->IsVisible());
    ASSERT_TRUE(pDialog->IsVisible());
    EXPECT_STREQ("Accept", pDialog->GetActionButton()->Caption().c_str());

    pDialog->OnLClick(pDialog->GetActionButton());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 14097 quest=1001 provider=1700015"); }))
        << ::testing::PrintToString(m_Seen);
    // The entry is missing until the record has been handled, hence the null test before the title
    // is read.
    ASSERT_TRUE(RunUntil(pStage.get(),
                         [&]
                         {
                             const TCtQuestLogEntry* p = pLog->FindQuestEntry(1001);
                             return p && std::string(p->m_sTitle.c_str()) == "Quest1001";
                         }));
    // The scenario sends the response before the record, so once the log has its entry the
    // response has been handled too, and neither check needs a wait.
    EXPECT_FALSE(pDialog->IsVisible());
    EXPECT_TRUE(pQuests->GetPendingAccepts().empty());

    // The mark becomes 2 with the timed record. NPC 15 may have no mark at all in the meantime, so
    // the iterator is checked before use.
    ASSERT_TRUE(RunUntil(pStage.get(),
                         [&]
                         {
                             auto it = pQuests->GetNpcMarks().find(15);
                             return it != pQuests->GetNpcMarks().end() && it->second.uMark == 2;
                         }));
    // The same dialog is filled anew for the quest that is now ready, and its action button reads
    // Finish where it read Accept before.
    ASSERT_TRUE(pQuests->FillQuestScreen(1001, TCTGAMEUISYSTEM_QUEST_DIALOG));
    pDialog->ShowUi();
    EXPECT_STREQ("Finish", pDialog->GetActionButton()->Caption().c_str());
    pDialog->OnLClick(pDialog->GetActionButton());
    // No reward was picked in the dialog, and the line shows choice=0; the first reward would show
    // as 1, as in the drama test.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 14101 quest=1001 choice=0 taker=1700015"); }))
        << ::testing::PrintToString(m_Seen);
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return !pLog->FindQuestEntry(1001); }));
    EXPECT_FALSE(pDialog->IsVisible());
}
