/*
 * Drives the AI talk board through a whole UI system, with talk messages handed straight to the
 * talk system and its replies captured rather than sent over a connection. A question flows from
 * the talk system to the board as text lines, and a click flows back through the board to the talk
 * system as a recorded message. The fixture replaces the global common data and the 3D control, so
 * the tests can choose NPC rows and watch whether picking is enabled. The tests cover layout, text
 * splitting, replies, the exclusive state while open, the picture or model portrait, and the ways
 * to cancel.
 */
#include "Brookfen/Ui/Social/TCtUiAiTalkBoard.h"

#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/CharacterFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/MonsterRows.h"
#include "support/RowWriter.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"
#include "support/TalkFixtures.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Row ids in the global NPC table that SetUp loads. Row 40 fills the "talk" column and row 41
// leaves it unset, which is what sends SetCharacter down the picture path for one and the model
// path for the other.
enum
{
    kPictureNPC = 40,
    kModelNPC = 41,
};

// The board over a 3D control of the test's own in place of the game stage's.
class Board : public TCtUiAiTalkBoard
{
  public:
    // While the base constructor runs, a virtual call still resolves to the base version, so the
    // test's control is returned only once construction has moved past the base.
    Board(GUiView* pParent, TCt3DControl* pControl) : TCtUiAiTalkBoard(pParent), m_pControl(pControl) {}

  protected:
    TCt3DControl* _Get3DControl() override { return m_pControl; }

  private:
    TCt3DControl* m_pControl;
};

// Builds the normal screens but puts the test's Board in the talk board's slot, so the board is
// reached through the UI system just like any other screen.
class TestUi : public TCtGameUiSystem
{
  public:
    TestUi(int w, int h, TCt3DControl* pControl) : TCtGameUiSystem(nullptr, w, h), m_pControl(pControl) {}

  protected:
    // Takes effect only for screens created after the constructor has finished, because a virtual
    // call made inside the base constructor would not get here. The fixture therefore calls
    // CreateAllUI on the completed object.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        if (iId == TCTGAMEUISYSTEM_AITALKBOARD)
            return new Board(this, m_pControl);
        return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }

  private:
    TCt3DControl* m_pControl;
};

// Holds one board, one talk system and one 3D control per test. Member order matters: m_Control is
// declared before m_pUi, whose screens keep a raw pointer to it, and m_App before m_Talk, which is
// constructed with its address.
class TCtUiAiTalkBoardTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pSaved = g_pCommonData;
        // The global is swapped before the UI is built, so screens that read common data while
        // being created or used see m_Data.
        g_pCommonData = &m_Data;
        m_pUi = std::make_unique<TestUi>(m_iWidth, m_iHeight, &m_Control);
        m_pUi->CreateAllUI(0);
        m_pUi->CreateAllUI(1);
        m_pBoard = dynamic_cast<TCtUiAiTalkBoard*>(m_pUi->Get(TCTGAMEUISYSTEM_AITALKBOARD));
        ASSERT_NE(nullptr, m_pBoard);
        // Joins the two halves by hand: without this pointer a question given to m_Talk would have
        // no board of this fixture to appear on.
        m_Talk.m_pBoard = m_pBoard;
        qmtest::RowWriter picture(qmtest::GlobalNPCSchema());
        picture.Id(kPictureNPC).Set("name", "A").Set("model", "npc01").Set("talk", "npcA");
        qmtest::RowWriter model(qmtest::GlobalNPCSchema());
        model.Id(kModelNPC).Set("name", "B").Set("model", "npc02");
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {picture, model}));
        m_Data.m_GlobalNPCTable.LoadTable(pRows.get());
    }
    void TearDown() override
    {
        // The screens are destroyed while g_pCommonData still points at m_Data and before the base
        // fixture shuts down, so their destructors run in the same surroundings they were built
        // in.
        m_pUi.reset();
        g_pCommonData = m_pSaved;
        UiFixture::TearDown();
    }
    TCt3DControl* Control() { return &m_Control; }
    // The talk system's question as the server sends it.
    void Ask(const std::vector<std::string>& texts, int iPose = 3)
    {
        TAtsMsgEnterTalk enter;
        enter.m_iNpcID = 0x1800005;
        // The enter message goes in only when no talk is running. A second Ask within one talk is
        // then a follow-up question, while an Ask after a cancel starts a new talk.
        if (!m_Talk.IsInTalk())
            m_Talk._OnReceiveEnterTalkMsg(&enter, GUtMsgSource());
        TAtsMsgAsk msg;
        msg.m_iPose = iPose;
        for (const std::string& s : texts)
            msg.m_Texts.push_back(GUtString(s.c_str()));
        m_Talk._OnReceiveAskMsg(&msg, GUtMsgSource());
    }
    // Finds the line by its group id, which is the zero-based answer number, and not by its
    // position, so an answer spread over several lines would still be found. The walk ends at the
    // first null line, and an answer that isn't there fails the test instead of passing silently.
    void Click(int iAnswer)
    {
        GUiMessageBoardEx* pBoard = m_pBoard->GetAnswerBoard();
        pBoard->OnTick(1);
        for (int k = 0; GUiTextEx* pLine = pBoard->LineView(k); ++k)
            if (pLine->GetGroupID() == iAnswer)
            {
                // The mouse event goes to the line itself and the click is then passed to the
                // board by hand; a return of 1 means the board handled it.
                pLine->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
                EXPECT_EQ(1, m_pBoard->OnLClick(pLine));
                return;
            }
        ADD_FAILURE() << "no answer " << iAnswer;
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSaved = nullptr;
    TCt3DControl m_Control{800, 600};
    std::unique_ptr<TestUi> m_pUi;
    TCtUiAiTalkBoard* m_pBoard = nullptr;
    GDsApp m_App{FALSE, 30};
    qmtest::SentTalkSystem m_Talk{&m_App};
};

TEST_F(TCtUiAiTalkBoardTest, TheBoardIsCentredWithItsTextAndAnswerBoardsAndANamePlaceholder)
{
    // The position follows from the screen size and the 384 x 382 board: at 800 x 600 it is (208,
    // 109).
    EXPECT_EQ(GUiPoint((m_iWidth - 384) / 2, (m_iHeight - 382) / 2), m_pBoard->Rect().TopLeft());
    EXPECT_EQ(384, m_pBoard->Width());
    EXPECT_EQ(382, m_pBoard->Height());
    EXPECT_FALSE(m_pBoard->IsVisible());
    EXPECT_FALSE(m_pBoard->IsOpened());
    EXPECT_EQ(GUiPoint(156, 28), m_pBoard->GetTextBoard()->Rect().TopLeft());
    EXPECT_EQ(GUiPoint(156, 275), m_pBoard->GetAnswerBoard()->Rect().TopLeft());
    EXPECT_EQ(GUiPoint(24, 340), m_pBoard->GetNameBoard()->Rect().TopLeft());
    EXPECT_EQ(GUiPoint(350, 2), m_pBoard->GetCloseBox()->Rect().TopLeft());
    EXPECT_FALSE(m_pBoard->GetNpcName().IsEmpty()) << "a placeholder until a talk names its NPC";
    EXPECT_TRUE(m_pBoard->GetCharacterImage()->Is3DCreated());
    EXPECT_FALSE(m_pBoard->GetCharacterImage()->IsVisible());
    EXPECT_FALSE(m_pBoard->CanBeCloseByESC());
}

TEST_F(TCtUiAiTalkBoardTest, TheFirstTextIsTheNpcsAndEachFurtherOneAnAnswerWithItsGroup)
{
    struct Case
    {
        std::vector<std::string> texts;
        std::string sQuestion;
        size_t uAnswers;
    };
    const Case cases[] = {
        {{}, "", 0},
        {{"Hello"}, "Hello", 0},
        {{"Pick", "a", "b", "c", "d", "e", "f"}, "Pick", 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.texts.size());
        // Old text and an old answer are put in first, so the empty case proves that SetTalk
        // clears what was there and doesn't merely add nothing.
        m_pBoard->SetTalk({GUtString("old"), GUtString("x")});
        std::vector<GUtString> texts;
        for (const std::string& s : c.texts)
            texts.push_back(GUtString(s.c_str()));
        m_pBoard->SetTalk(texts);
        EXPECT_STREQ(c.sQuestion.c_str(), m_pBoard->GetQuestion().c_str());
        const std::vector<GUtString> answers = m_pBoard->GetAnswers();
        ASSERT_EQ(c.uAnswers, answers.size());
        // Answer i comes from text i + 1, since text 0 is the question: seven texts give "Pick"
        // and six answers, with "a" as group 0 and "f" as group 5.
        for (size_t i = 0; i < answers.size(); ++i)
            EXPECT_STREQ(c.texts[i + 1].c_str(), answers[i].c_str()) << "group " << i;
    }
}

TEST_F(TCtUiAiTalkBoardTest, ClickingTheThirdAnswerRepliesTwoAndABlankClickSendsNothing)
{
    Ask({"Pick", "a", "b", "c", "d", "e", "f"});
    ASSERT_TRUE(m_pBoard->IsOpened());
    EXPECT_EQ(&m_Talk, m_pBoard->GetTalkSystem());
    EXPECT_EQ(1, m_pBoard->OnLClick(m_pBoard->GetAnswerBoard())) << "beside the lines: group -1";
    EXPECT_TRUE(m_Talk.m_Sent.empty());
    // Groups count from 0, so 2 is the third answer, "c", and the reply carries that 2.
    Click(2);
    ASSERT_EQ(1u, m_Talk.m_Sent.size());
    EXPECT_EQ(BitPacker().PutTypeID(12423).Put(2, 3).LinkPayload(), m_Talk.m_Sent[0]);
    EXPECT_TRUE(m_pBoard->IsOpened()) << "open until the next question or the end";
}

TEST_F(TCtUiAiTalkBoardTest, OpenMakesTheBoardExclusiveInLockModeWithoutPickingAndCloseOrResetUndoIt)
{
    ASSERT_NE(nullptr, Control());
    ASSERT_TRUE(Control()->IsPickEnabled());
    // Opening twice checks that a repeated Open is harmless. With the Open in the first case
    // below, a single Close has to undo three of them, so the lock and the pick switch must not be
    // counted.
    for (int iTimes = 0; iTimes < 2; ++iTimes)
    {
        m_pBoard->Open();
        EXPECT_TRUE(m_pBoard->IsOpened());
        EXPECT_TRUE(m_pBoard->IsVisible());
        EXPECT_EQ(static_cast<GUiView*>(m_pBoard), GUiSystem::Modal());
        EXPECT_TRUE(m_pUi->IsLockMode());
        EXPECT_FALSE(Control()->IsPickEnabled());
    }
    struct Case
    {
        const char* pWhat;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*End)(TCtUiAiTalkBoard&);
    };
    const Case cases[] = {
        {"Close", [](TCtUiAiTalkBoard& b) { b.Close(); }},
        {"ResetUI", [](TCtUiAiTalkBoard& b) { b.ResetUI(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        m_pBoard->Open();
        c.End(*m_pBoard);
        EXPECT_FALSE(m_pBoard->IsOpened());
        EXPECT_FALSE(m_pBoard->IsVisible());
        EXPECT_FALSE(m_pUi->IsLockMode());
        EXPECT_EQ(nullptr, GUiSystem::Modal());
        EXPECT_TRUE(Control()->IsPickEnabled());
        c.End(*m_pBoard);
        EXPECT_TRUE(Control()->IsPickEnabled()) << "twice changes nothing";
    }
}

TEST_F(TCtUiAiTalkBoardTest, AnNpcWithATalkPictureShowsItAndNoModelUntilTheBoardCloses)
{
    TCtNPC npc(0x1800001, kPictureNPC, TRUE);
    m_pBoard->SetCharacter(&npc, kPictureNPC);
    // The picture name is the row's "talk" value with "_000" added: "npcA" becomes "npcA_000".
    // GetCharacter stays null because the picture takes the place of a model.
    EXPECT_STREQ("npcA_000", m_pBoard->GetPictureName().c_str());
    EXPECT_EQ(nullptr, m_pBoard->GetCharacter());
    EXPECT_STREQ("npcA_000", m_pBoard->GetPictureView()->GetImageName().c_str());
    m_pBoard->PlayMotion(4);
    EXPECT_FALSE(m_pBoard->IsMotionPlaying()) << "no model to play on";
    m_pBoard->Open();
    EXPECT_TRUE(m_pBoard->GetPictureView()->IsVisible());
    m_pBoard->Close();
    EXPECT_TRUE(m_pBoard->GetPictureView()->GetImageName().IsEmpty());
    EXPECT_FALSE(m_pBoard->GetPictureView()->IsVisible());
}

TEST_F(TCtUiAiTalkBoardTest, AModelNpcGetsAPortraitThatPlaysAMotionOnceThenItsIdlePose)
{
    // The capture has to exist before the call whose log line it is to see.
    LogCapture log;
    m_pBoard->SetCharacter(nullptr, kModelNPC);
    EXPECT_TRUE(log.Saw("TCtUiAiTalkBoard::SetCharacter creature1 is NULL"));
    EXPECT_EQ(nullptr, m_pBoard->GetCharacter());

    TCtNPC npc(0x1800002, kModelNPC, TRUE);
    m_pBoard->SetCharacter(&npc, kModelNPC);
    EXPECT_TRUE(m_pBoard->GetPictureName().IsEmpty());
    G3DMSCreature* pPortrait = m_pBoard->GetCharacter();
    ASSERT_NE(nullptr, pPortrait);
    EXPECT_EQ(npc.GetPoseID(0, -1), m_pBoard->GetIdlePose());
    m_pBoard->SetCharacter(nullptr);
    EXPECT_EQ(pPortrait, m_pBoard->GetCharacter()) << "a null creature keeps the old portrait";

    m_pBoard->PlayMotion(-1);
    EXPECT_FALSE(m_pBoard->IsMotionPlaying());
    // The motion counts as playing as soon as it is asked for, even on a portrait that has none
    // loaded; only the next OnControl notices that it is over.
    m_pBoard->PlayMotion(200);
    EXPECT_TRUE(m_pBoard->IsMotionPlaying());
    // The portrait has no motion loaded: the motion is over at the first update and the idle pose
    // follows.
    m_pBoard->OnControl(2);
    EXPECT_FALSE(m_pBoard->IsMotionPlaying());
    m_pBoard->OnControl(2);
    EXPECT_FALSE(m_pBoard->IsMotionPlaying()) << "the idle pose loops";
}

TEST_F(TCtUiAiTalkBoardTest, EscAndTheCloseBoxCancelThePendingQuestionAndClose)
{
    struct Case
    {
        const char* pWhat;
        int (*Act)(TCtUiAiTalkBoard&);
    };
    const Case cases[] = {
        {"ESC", [](TCtUiAiTalkBoard& b) { return b.OnKeyDown(27); }},
        {"close box", [](TCtUiAiTalkBoard& b) { return b.OnLClick(b.GetCloseBox()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        // Emptied for each case, so the count of one below belongs to this cancel alone.
        m_Talk.m_Sent.clear();
        Ask({"Stay?", "Yes", "No"});
        ASSERT_TRUE(m_pBoard->IsOpened());
        // Enter is not taken by the board (0), and the single message counted below shows that it
        // sent nothing either.
        EXPECT_EQ(0, m_pBoard->OnKeyDown(13));
        EXPECT_EQ(1, c.Act(*m_pBoard));
        ASSERT_EQ(1u, m_Talk.m_Sent.size());
        // The cancel message is its type id with no fields after it, unlike the answer message,
        // which carries the chosen number.
        EXPECT_EQ(BitPacker().PutTypeID(12426).LinkPayload(), m_Talk.m_Sent[0]);
        EXPECT_FALSE(m_pBoard->IsOpened());
        EXPECT_FALSE(m_Talk.IsInTalk());
        EXPECT_TRUE(Control()->IsPickEnabled());
    }
    // Without a pending question the close box only closes.
    m_Talk.m_Sent.clear();
    // Opened directly and not through Ask, so the talk system has no question to cancel.
    m_pBoard->Open();
    m_pBoard->OnLClick(m_pBoard->GetCloseBox());
    EXPECT_TRUE(m_Talk.m_Sent.empty());
    EXPECT_FALSE(m_pBoard->IsOpened());
}
} // namespace

namespace
{
TEST_F(TCtUiAiTalkBoardTest, TheMotionPlaysOnceOnTheCopiedModelAndTheIdlePoseLoopsAfterIt)
{
    // Pose state r plays pose 200 + r with any weapon.
    std::vector<std::string> vCells;
    // Cells run row by row, 62 states of 17 weapons each, and a row repeats one value: state 0 is
    // 200 in all its columns, state 3 is 203. The idle lookup, state 0 with weapon -1, therefore
    // has to give 200.
    for (int r = 0; r < 62; ++r)
        for (int w = 0; w < 17; ++w)
            vCells.push_back(std::to_string(200 + r));
    std::unique_ptr<GUtTableListData> pPoses(qmtest::MakeTable(0, {62, 17}, vCells));
    m_Data.m_PoseStateInfo.m_NPCPoseTable.AutoAssignID(TRUE);
    m_Data.m_PoseStateInfo.m_NPCPoseTable.LoadTable(pPoses.get());
    TCtNPC npc(0x1800002, kModelNPC, TRUE);
    const int iIdle = npc.GetPoseID(0, -1);
    ASSERT_EQ(200, iIdle);
    // Lies outside the table's range of 200 to 261, so a reading of 7 can only come from
    // PlayMotion and not from a pose state.
    const int iMotion = 7;
    // The idle pose over frames 0..9, the motion over 10..19.
    TempFolder folder;
    folder.Write("hero.lsk", "Segment hip\nParent NULL\nUseMotion walk\n");
    folder.Write("walk.lmt", qmtest::BuildLmt({"Frames 20",
                                               "DefinePose " + std::to_string(iIdle) + " 0 9 0 9 0 0 1.000000 0",
                                               "DefinePose " + std::to_string(iMotion) +
                                                   " 10 19 10 19 0 0 1.000000 0"}));
    folder.Write("body.kx3", qmtest::QuadModel(1.0f));
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    // The folders are set before the model data is filled in, as the files are named there without
    // a path or extension.
    world.SetCharacterPath(folder.Path().c_str());
    world.SetModelPath(folder.Path().c_str());
    G3DMSData data(TRUE);
    data.SkeletonFile("hero");
    data.MotionFile("walk");
    data.AddSkinFile("body");
    npc.Object(new G3DMSCreature(&data, FALSE, 0, 0, TRUE, FALSE), true, false);

    // Comes after the NPC has been given its model, because the portrait is made from the model
    // the NPC has at this moment.
    m_pBoard->SetCharacter(&npc, kModelNPC);
    G3DMSCreature* pPortrait = m_pBoard->GetCharacter();
    ASSERT_NE(nullptr, pPortrait);
    EXPECT_STREQ("HERO", pPortrait->IMSData().SkeletonFile().c_str()) << "the NPC's model, copied";
    // Gives -1 when the portrait reports no current pose, which matches neither the idle pose nor
    // the motion and so fails the checks below.
    auto Pose = [&]
    {
        int iPose = -1;
        float fFrame = -1.0f;
        return pPortrait->ICurrentPoseInfo(&iPose, &fFrame, nullptr, nullptr, nullptr, nullptr) ? iPose : -1;
    };
    ASSERT_EQ(iIdle, Pose());
    m_pBoard->PlayMotion(iMotion);
    EXPECT_EQ(iMotion, Pose());
    int iSteps = 0;
    // The limit of 100 keeps a motion that never ends from hanging the test; the check after the
    // loop then reports it as still playing. Needing more than one step sets this apart from a
    // portrait without motions, which is done at its first update.
    while (m_pBoard->IsMotionPlaying() && iSteps < 100)
    {
        m_pBoard->OnControl(2);
        ++iSteps;
    }
    EXPECT_GT(iSteps, 1) << "the motion takes its frames";
    EXPECT_FALSE(m_pBoard->IsMotionPlaying());
    EXPECT_EQ(iIdle, Pose());
    for (int i = 0; i < 40; ++i)
        m_pBoard->OnControl(2);
    EXPECT_EQ(iIdle, Pose()) << "the idle pose loops";
    // A motion the model does not have leaves the idle pose.
    m_pBoard->PlayMotion(200);
    EXPECT_EQ(iIdle, Pose());
}
} // namespace
