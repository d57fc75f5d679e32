// The NPC talk and the event list inside a real game stage against the test server in its own process: a
// talk is entered, asked, answered and finished over the region link, and the event list fills the calendar
// window whose confirm dialog sends the sign-up.
#include "Brookfen/Event/TEventContentTable.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Social/TCtUiAiTalkBoard.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "Brookfen/Event/TCtUiEvent.h"
#include "Brookfen/Event/TCtUiEventDialog.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The sign-up's answers also finish the talk, so the finish comes when the test has looked at the second
// question.
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 99\n"
                        "eventreply 12420 12421 25165829\n"
                        "eventreply 12420 12422 3 3 s:Where? s:North s:South\n"
                        "eventreply 12423 12422 4 2 s:Sure? s:Yes\n"
                        "eventreply 14376 14374 2 1 2 1 0 0 0 0 8 0 0 0 0 0 0 9 0 0 0 0\n"
                        "eventreply 14376 14374 4 1 1 0 2026 5 0 3 23 0 0 2026 5 0 7 18 30 0 1 0\n"
                        "eventreply 14376 14377 0\n"
                        "eventreply 14355 14356 0 0\n"
                        "eventreply 14355 12425\n";

class EventFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
};

class NetContentTable : public TEventContentTable
{
  public:
    void Add(int iID, const char* pName, const char* pConfirm)
    {
        auto* p = new TEventContentTableEntry;
        p->m_iEntryID = iID;
        p->m_saText[1] = pName;
        p->m_saText[2] = "about";
        p->m_saText[6] = pConfirm;
        p->m_saText[7] = "Leave^";
        _Insert(p, "");
    }
};

class EventServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        m_Table.Add(1, "Hunt", "Join?^now");
        m_Table.Add(2, "Race", "Race?");
        m_Data.m_pEventContentTable = &m_Table;
        StartStage(kScenario, &m_Factory);
    }
    void TearDown() override
    {
        m_Data.m_pEventContentTable = nullptr;
        StageServerTest::TearDown();
    }
    int Count(const std::string& s) const { return (int)std::count(m_Seen.begin(), m_Seen.end(), s); }

    EventFactory m_Factory;
    NetContentTable m_Table;
};

bool HasLock(TCt3DControl* p)
{
    return p->GetLockReasons().count("TCtAiTalkSystem") != 0;
}
} // namespace

TEST_F(EventServerTest, ATalkIsAskedAnsweredAndFinishedAndTheListTakesASignUp)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(new TCtMe));
    TCtAiTalkSystem* pTalk = pStage->GetAiTalkSystem();
    TCtEventSystem* pEvents = pStage->GetEventSystem();
    TCt3DControl* pControl = pStage->Get3DControl();
    TCtGameUiSystem* pUI = pStage->GetUISystem();
    ASSERT_TRUE(pTalk && pEvents && pControl && pUI);
    auto* pBoard = dynamic_cast<TCtUiAiTalkBoard*>(pUI->Get(TCTGAMEUISYSTEM_AITALKBOARD));
    auto* pWindow = dynamic_cast<TCtUiEvent*>(pUI->Get(TCTGAMEUISYSTEM_EVENT));
    auto* pConfirm = dynamic_cast<TCtUiEventConfirmDialog*>(pUI->Get(TCTGAMEUISYSTEM_EVENT_CONFIRM_DIALOG));
    ASSERT_TRUE(pBoard && pWindow && pConfirm);
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));

    // The list asked for at start-up: the long-term event first, then the daily one.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pEvents->GetEventList().size() == 2; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 14376 value=0"));
    auto it = pEvents->GetEventList().begin();
    EXPECT_EQ(4, it->second->iID);
    EXPECT_EQ(2, (++it)->second->iID);

    // Without a talk an answer goes nowhere.
    pTalk->ReplyAnswer(1);
    pTalk->AskTalk(25165829);
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pTalk->IsQuestionPending(); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 12420 npc=25165829"));
    EXPECT_EQ(25165829, pTalk->GetNpcID());
    EXPECT_TRUE(HasLock(pControl));
    ASSERT_TRUE(pBoard->IsOpened());
    EXPECT_STREQ("Where?", pBoard->GetQuestion().c_str());
    ASSERT_EQ(2u, pBoard->GetAnswers().size());
    EXPECT_STREQ("South", pBoard->GetAnswers()[1].c_str());
    EXPECT_TRUE(pUI->IsLockMode());
    EXPECT_FALSE(pControl->IsPickEnabled());
    // An NPC outside the player's surroundings: no name, no model to play the pose on.
    EXPECT_STREQ("", pBoard->GetNpcName().c_str());
    EXPECT_TRUE(pBoard->GetPictureName().IsEmpty());
    EXPECT_EQ(nullptr, pBoard->GetCharacter());

    GUtString sOut;
    const GUtString nine("9");
    EXPECT_EQ(1, pTalk->OnParseCommand(0, "REPLY", 1, &nine, sOut));
    // A click on the second answer: its line takes the button's release, then the board hears the click.
    GUiMessageBoardEx* pAnswers = pBoard->GetAnswerBoard();
    pAnswers->OnTick(1);
    GUiTextEx* pSecond = nullptr;
    for (int k = 0; GUiTextEx* pLine = pAnswers->LineView(k); ++k)
        if (pLine->GetGroupID() == 1 && !pSecond)
            pSecond = pLine;
    ASSERT_NE(nullptr, pSecond);
    pSecond->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
    EXPECT_EQ(1, pBoard->OnLClick(pSecond));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pBoard->GetQuestion() == GUtString("Sure?"); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 12423 answer=1"));
    EXPECT_TRUE(pBoard->IsOpened());
    ASSERT_EQ(1u, pBoard->GetAnswers().size());
    EXPECT_STREQ("Yes", pBoard->GetAnswers()[0].c_str());

    // The calendar's first row, then its confirm dialog's OK.
    pWindow->Open();
    ASSERT_GE(pWindow->GetCalender()->GetItemCount(), 2);
    pWindow->OnLClick(pWindow->GetCalender()->GetItem(0)->m_pBackground);
    pConfirm->Open("Join?^now", pWindow, 1, 0);
    EXPECT_EQ(1, pConfirm->OnLClick(pConfirm->OKButton()));
    EXPECT_TRUE(pWindow->IsJoined(0));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return !pTalk->IsInTalk(); })) << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(Seen("region recv 14355 content=1 reserved=0"));
    EXPECT_FALSE(pBoard->IsOpened());
    EXPECT_FALSE(HasLock(pControl));
    EXPECT_FALSE(pUI->IsLockMode());
    EXPECT_TRUE(pControl->IsPickEnabled());
    EXPECT_TRUE(pControl->IsPickEnabled());
    // "REPLY 9" and the answer before the talk sent nothing.
    int iAnswers = 0;
    for (const std::string& s : m_Seen)
        iAnswers += s.rfind("region recv 12423", 0) == 0;
    EXPECT_EQ(1, iAnswers);
}
