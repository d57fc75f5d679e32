// The help request screen: petitions through the real GM tool system (sends kept as link payloads, the
// server's answer handed to the system's handler), and the FAQ list and topic pages.
#include "Brookfen/Ui/Character/TCtUiAutoGM.h"

#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/SystemScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fixture for the help screen with the real GM tool system behind it. A question goes out through
// Ask, is read back from Sent as a payload, and is answered through Answer, so a test decides when
// and how the server replies.
class AutoGMTest : public qmtest::SystemScreenTest
{
  protected:
    void SetUp() override
    {
        SystemScreenTest::SetUp();
        m_pHelp = Screen<TCtUiAutoGM>(TCTGAMEUISYSTEM_AUTOGM);
        ASSERT_NE(nullptr, m_pHelp);
        ASSERT_NE(nullptr, m_System.m_pGMTool);
        // A petition is refused while no game master is online, so the tests start with one and
        // switch it off where the refusal is wanted.
        Players()->SetGMOnline(1);
    }
    std::vector<std::string> Lines(GUiMessageBoardEx* p) const
    {
        std::vector<std::string> v;
        for (int i = 0; i < p->CurMessageSize(); ++i)
            v.push_back(p->GetMessageString(i)->c_str());
        return v;
    }
    // Calls the handler directly with a result and the petition's number. In these tests 6 accepts
    // the petition and 7 refuses it because one is already being processed.
    void Answer(int iResult, int iID)
    {
        TGmMsgAddPetitionResult msg;
        msg.m_iResult = iResult;
        msg.m_iPetitionID = iID;
        m_System.m_pGMTool->OnAddPetitionResult(&msg, nullptr);
    }
    // Replaces the whole text of the question box and then reports a click on the send button to
    // the screen, without going through mouse coordinates.
    void Ask(const char* pText)
    {
        m_pHelp->GetEdit()->Text(GUtString(pText));
        m_pHelp->OnLClick(m_pHelp->GetSend());
    }
    // A left click on the board's line of the group, as the line view reports it.
    static void ClickGroup(GUiMessageBoardEx* p, int iGroup)
    {
        // The board gets a tick before its line views are read. The mouse release below tells the
        // board which line was hit, but the screen acts on it when the caller then passes the
        // board to OnLClick, so the two calls belong together. A group on none of the visible
        // lines is reported as a failure, and the test goes on.
        p->OnTick(1);
        for (int i = 0; i < p->VisibleLines(); ++i)
            if (p->LineView(i) && p->LineView(i)->GetGroupID() == iGroup)
            {
                p->LineView(i)->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
                return;
            }
        ADD_FAILURE() << "no line of group " << iGroup;
    }
    // The payloads pile up over a test until it clears them, so an index or a size counts from the
    // last clear.
    qmtest::Payloads& Sent() { return m_System.m_Tool.m_Sent; }

    TCtUiAutoGM* m_pHelp = nullptr;
};

// The whole message a petition should produce, written by the same payload writer the tests use
// for the cancel message, so sender and text are both compared.
std::vector<unsigned char> AddPetitionBytes(const char* pText)
{
    TGmMsgAddPetition msg;
    msg.m_iOID = 5002;
    msg.m_sText = pText;
    return WriteLinkPayload(msg);
}
} // namespace

TEST_F(AutoGMTest, TheWindowStartsHiddenAndOpensOnTheQuestionBox)
{
    EXPECT_EQ(0, m_pHelp->LX());
    EXPECT_EQ(450, m_pHelp->Width());
    EXPECT_EQ(350, m_pHelp->Height());
    EXPECT_FALSE(m_pHelp->IsVisible());
    EXPECT_TRUE(m_pHelp->CanBeCloseByESC());
    EXPECT_STREQ("UiAutoGM", m_pHelp->UiName().c_str());
    m_pHelp->ShowUi();
    EXPECT_TRUE(m_pHelp->IsVisible());
    EXPECT_TRUE(m_pHelp->GetEdit()->IsVisible());
    EXPECT_FALSE(m_pHelp->GetListBoard()->IsVisible());
    // The question box has the input from the start, which Enter needs in order to send.
    EXPECT_TRUE(m_pHelp->IsInputFocused());
    EXPECT_EQ(2, m_pHelp->GetBugReport()->GetImageSequence(GUiObject_ST_IDLE).Row());
}

TEST_F(AutoGMTest, AnAcceptedPetitionStaysOnTheListAndARefusedOneIsForgotten)
{
    m_pHelp->ShowUi();
    Ask("my horse is stuck");
    ASSERT_EQ(1u, Sent().size());
    EXPECT_EQ(AddPetitionBytes("my horse is stuck"), Sent()[0]);
    // Sending leaves the text in the box. It moves to the list when the answer accepts it.
    EXPECT_STREQ("my horse is stuck", m_pHelp->GetEdit()->Text().c_str());

    Answer(6, 41);
    EXPECT_EQ(std::vector<std::string>{"my horse is stuck"}, Lines(m_pHelp->GetListBoard()));
    EXPECT_TRUE(m_pHelp->GetListBoard()->IsVisible());
    EXPECT_TRUE(m_pHelp->GetEdit()->Text().IsEmpty());
    EXPECT_STREQ("my horse is stuck", m_pHelp->GetPetition().c_str());
    EXPECT_TRUE(Said("0 Add Petition succeed!!"));

    // The FAQ tab and back: the kept question is shown again.
    m_pHelp->OnLClick(m_pHelp->GetFAQ());
    m_pHelp->OnLClick(m_pHelp->GetBugReport());
    EXPECT_EQ(std::vector<std::string>{"my horse is stuck"}, Lines(m_pHelp->GetListBoard()));

    // A second question can be sent while the first is open. The refusal empties the box and also
    // forgets the first question, which was the one kept until then.
    Ask("second");
    Answer(7, 41);
    EXPECT_TRUE(m_pHelp->GetEdit()->Text().IsEmpty());
    EXPECT_TRUE(m_pHelp->GetPetition().IsEmpty());
    EXPECT_TRUE(Said("0 Already have one petition on processing!!"));
}

TEST_F(AutoGMTest, CancelWithdrawsTheLastPetitionAndTheNextSendEmptiesBothBoards)
{
    m_pHelp->ShowUi();
    Ask("lost");
    Answer(6, 77);
    // Drops the petition's own payload, so that the first entry below is the cancel message.
    Sent().clear();
    m_pHelp->OnLClick(m_pHelp->GetCancel());
    EXPECT_TRUE(Said("0 Clear Message"));
    TGmMsgCancelPetition cancel;
    cancel.m_iOID = 5002;
    // The number the server gave in its answer; the screen has no other way to name the petition
    // it withdraws.
    cancel.m_iPetitionID = 77;
    ASSERT_EQ(1u, Sent().size());
    EXPECT_EQ(WriteLinkPayload(cancel), Sent()[0]);
    EXPECT_TRUE(m_pHelp->IsResetBoard());
    EXPECT_TRUE(m_pHelp->GetPetition().IsEmpty());
    EXPECT_EQ(0, m_pHelp->GetListBoard()->CurMessageSize());

    // Cancel has already emptied the list board, so the page board gets a line of its own to show
    // that the next send clears that one too and resets the flag.
    m_pHelp->GetDocBoard()->AddMessage("left over");
    Ask("again");
    EXPECT_FALSE(m_pHelp->IsResetBoard());
    EXPECT_EQ(0, m_pHelp->GetDocBoard()->CurMessageSize());
    EXPECT_FALSE(m_pHelp->GetDocBoard()->IsVisible());
    EXPECT_TRUE(m_pHelp->GetListBoard()->IsVisible());
    // The cancel message and the new petition.
    EXPECT_EQ(2u, Sent().size());
}

TEST_F(AutoGMTest, NothingIsSentWithoutAGameMasterOrWithoutAQuestion)
{
    m_pHelp->ShowUi();
    Players()->SetGMOnline(0);
    Ask("anyone?");
    EXPECT_TRUE(Said("0 GM is not Online"));
    Players()->SetGMOnline(1);
    // A game master is online again, so the empty question alone stops this send. The check below
    // covers both attempts.
    Ask("");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AutoGMTest, EnterSendsOnlyFromTheQuestionBox)
{
    m_pHelp->ShowUi();
    m_pHelp->GetEdit()->Text(GUtString("help"));
    // Moves the input to another screen while the help window stays open with a text ready to
    // send, so the focus is the one thing that holds Enter back.
    GUiSystem::Focus(m_pUi->Get(TCTGAMEUISYSTEM_TALKBOARD));
    EXPECT_FALSE(m_pHelp->IsInputFocused());
    EXPECT_EQ(0, m_pHelp->OnKeyDown(13));
    EXPECT_TRUE(Sent().empty());
    GUiSystem::Focus(m_pHelp->GetEdit());
    // 27 is Escape and 13 is Enter. Escape is reported as not handled here, even with the focus in
    // the box.
    EXPECT_EQ(0, m_pHelp->OnKeyDown(27));
    EXPECT_EQ(1, m_pHelp->OnKeyDown(13));
    EXPECT_EQ(1u, Sent().size());
}

TEST_F(AutoGMTest, TheFAQNumbersItsTopicsAndATopicShowsItsPageWithABackLine)
{
    // The numbers shown are the topic's key plus one, so key 1 becomes "2. beta %s". The %s has to
    // come through as it stands, which shows that a topic's text is not used as a format.
    Fill(m_pStage->Data().m_FAQTopicTable, {{0, "alpha"}, {1, "beta %s"}, {2, "gamma"}});
    // A # separates the lines of a page, so "a#b" gives two lines, followed by an empty line and
    // the back line.
    Fill(m_pStage->Data().m_FAQDocTable, {{1, "a#b"}});
    m_pHelp->ShowUi();
    m_pHelp->OnLClick(m_pHelp->GetFAQ());
    EXPECT_FALSE(m_pHelp->GetSend()->IsVisible());
    EXPECT_FALSE(m_pHelp->GetEdit()->IsVisible());
    EXPECT_STREQ("uigmbg01", m_pHelp->GetBackground()->GetImageName().c_str());
    GUiMessageBoardEx* pList = m_pHelp->GetListBoard();
    GUiMessageBoardEx* pDoc = m_pHelp->GetDocBoard();
    EXPECT_EQ((std::vector<std::string>{"1. alpha", "2. beta %s", "3. gamma"}), Lines(pList));

    // The list's groups are the topic keys counted from 0, so group 1 is the line numbered 2.
    ClickGroup(pList, 1);
    m_pHelp->OnLClick(pList);
    EXPECT_FALSE(pList->IsVisible());
    EXPECT_TRUE(pDoc->IsVisible());
    EXPECT_EQ((std::vector<std::string>{"a", "b", "", "<PrePage>"}), Lines(pDoc));

    // Only the back line returns.
    ClickGroup(pDoc, 0);
    m_pHelp->OnLClick(pDoc);
    EXPECT_TRUE(pDoc->IsVisible());
    // On a page, the text lines belong to group 0 and the back line to group 1.
    ClickGroup(pDoc, 1);
    m_pHelp->OnLClick(pDoc);
    EXPECT_FALSE(pDoc->IsVisible());
    EXPECT_TRUE(pList->IsVisible());

    // A topic without a page hides the list.
    ClickGroup(pList, 2);
    m_pHelp->OnLClick(pList);
    EXPECT_FALSE(pList->IsVisible());
    EXPECT_FALSE(pDoc->IsVisible());
}

TEST_F(AutoGMTest, ThePetitionResultReachesTheScreenThroughTheStage)
{
    m_pHelp->ShowUi();
    // The text is put in the box without being sent. The answer still moves it to the list, so the
    // screen takes the question from the box when the result arrives.
    m_pHelp->GetEdit()->Text(GUtString("stuck"));
    Answer(6, 3);
    EXPECT_EQ(std::vector<std::string>{"stuck"}, Lines(m_pHelp->GetListBoard()));
    m_pHelp->OnLClick(m_pHelp->GetClose());
    EXPECT_FALSE(m_pHelp->IsVisible());
    // Closing empties the list board but keeps the question itself.
    EXPECT_EQ(0, m_pHelp->GetListBoard()->CurMessageSize());
    EXPECT_STREQ("stuck", m_pHelp->GetPetition().c_str());
}
