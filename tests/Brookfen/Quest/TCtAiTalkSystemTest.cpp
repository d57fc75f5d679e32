/*
 * Puts the NPC talk system through whole conversations by passing messages straight to its receive
 * handlers. The fixture joins the system to a counting board and a stage control. An enter message
 * starts the talk and takes a lock, an ask message fills the board, and a click runs through the
 * board back to the system, which sends the reply. Sent payloads are compared byte for byte with
 * ones built by BitPacker. The last test reads the incoming messages on their own, without a
 * system.
 */
#include "Brookfen/Quest/TCtAiTalkSystem.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Social/TCtUiAiTalkBoard.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"
#include "support/TalkFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Counts opens and closes but still runs the real ones, so a test can tell a question that reuses
// the open board from one that opens it again.
class RecordingBoard : public TCtUiAiTalkBoard
{
  public:
    RecordingBoard() : TCtUiAiTalkBoard(nullptr) {}
    void Open() override
    {
        ++m_iOpens;
        TCtUiAiTalkBoard::Open();
    }
    void Close() override
    {
        ++m_iCloses;
        TCtUiAiTalkBoard::Close();
    }
    int m_iOpens = 0;
    int m_iCloses = 0;
};

using TestTalkSystem = qmtest::SentTalkSystem;

class AiTalkSystemTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_System.m_pBoard = &m_Board;
        m_System.m_pControl = &m_Control;
    }
    void Enter(int iNpc = 0x1800005)
    {
        TAtsMsgEnterTalk msg;
        msg.m_iNpcID = iNpc;
        m_System._OnReceiveEnterTalkMsg(&msg, GUtMsgSource());
    }
    // The first text is the question and the rest are its answers, numbered from 0: three texts
    // make answers 0 and 1.
    void Ask(const std::vector<const char*>& texts, int iPose = 3)
    {
        TAtsMsgAsk msg;
        msg.m_iPose = iPose;
        for (const char* p : texts)
            msg.m_Texts.push_back(GUtString(p));
        m_System._OnReceiveAskMsg(&msg, GUtMsgSource());
    }
    void Finish()
    {
        TAtsMsgFinishTalk msg;
        m_System._OnReceiveFinishTalkMsg(&msg, GUtMsgSource());
    }
    int Command(const char* pCommand, std::vector<GUtString> args)
    {
        GUtString out;
        return m_System.OnParseCommand(0, GUtString(pCommand).ToUpper(), static_cast<int>(args.size()),
                                       args.empty() ? nullptr : args.data(), out);
    }
    // The answer number travels in 3 bits, so the message can carry 0 to 7.
    static std::vector<unsigned char> Reply(int i)
    {
        return BitPacker().PutTypeID(12423).Put(i, 3).LinkPayload();
    }
    bool Locked() const { return m_Control.GetLockReasons().count("TCtAiTalkSystem") == 1; }
    // A click on answer i: its line takes the button's release, then the board hears the click.
    void Click(int i)
    {
        GUiMessageBoardEx* pBoard = m_Board.GetAnswerBoard();
        pBoard->OnTick(1);
        // An answer's line is found by its group id, which equals the answer number. The walk
        // stops at the first null line, so a missing answer fails the test instead of looping on.
        for (int k = 0; GUiTextEx* pLine = pBoard->LineView(k); ++k)
            if (pLine->GetGroupID() == i)
            {
                pLine->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
                m_Board.OnLClick(pLine);
                return;
            }
        ADD_FAILURE() << "no answer " << i;
    }
    void CloseBox() { m_Board.OnLClick(m_Board.GetCloseBox()); }

    GDsApp m_App{FALSE, 30};
    TCt3DControl m_Control{800, 600};
    RecordingBoard m_Board;
    // Declared last and so destroyed first: the app, control and board it points to outlive it.
    TestTalkSystem m_System{&m_App};
};

} // namespace

TEST_F(AiTalkSystemTest, OwnsItsIdBlockAndRegistersTheThreeInboundMessages)
{
    EXPECT_EQ(m_System.GetFirstID(), 12419);
    EXPECT_EQ(m_System.GetLastID(), 12547);
    EXPECT_EQ(m_System.GetMsgFactory().GetEntryCount(), 3);
    m_System.OnInitialize();
    EXPECT_TRUE(m_System.IsEnabled());
}

TEST_F(AiTalkSystemTest, AskTalkSendsTheNpcIdIn25Bits)
{
    m_System.AskTalk(0x1800005);
    ASSERT_EQ(m_System.m_Sent.size(), 1u);
    // 0x1800005 has bit 24 set, so it needs the full 25 bits; a narrower field would lose the top
    // of the id.
    EXPECT_EQ(m_System.m_Sent[0], BitPacker().PutTypeID(12420).Put(0x1800005, 25).LinkPayload());
    // Asking for a talk does not start one. The talk begins when the enter message comes in.
    EXPECT_FALSE(m_System.IsInTalk());
}

TEST_F(AiTalkSystemTest, AWholeTalkLocksShowsAnswersAndUnlocks)
{
    Enter();
    EXPECT_TRUE(m_System.IsInTalk());
    EXPECT_EQ(m_System.GetNpcID(), 0x1800005);
    EXPECT_TRUE(Locked());

    Ask({"Where to?", "North", "South"});
    EXPECT_EQ(m_Board.m_iOpens, 1);
    EXPECT_TRUE(m_Board.IsOpened());
    EXPECT_STREQ(m_Board.GetQuestion().c_str(), "Where to?");
    ASSERT_EQ(m_Board.GetAnswers().size(), 2u);
    EXPECT_STREQ(m_Board.GetAnswers()[1].c_str(), "South");
    EXPECT_EQ(m_Board.GetTalkSystem(), &m_System);
    // The NPC system does not know the NPC: no name, no picture, no model.
    EXPECT_TRUE(m_Board.GetNpcName().IsEmpty());
    EXPECT_TRUE(m_Board.GetPictureName().IsEmpty());
    EXPECT_EQ(m_Board.GetCharacter(), nullptr);

    Click(1);
    ASSERT_EQ(m_System.m_Sent.size(), 1u);
    EXPECT_EQ(m_System.m_Sent[0], Reply(1));
    EXPECT_FALSE(m_System.IsQuestionPending());
    // The first click used up the question, so a second click before the next question must not
    // send another reply.
    Click(0);
    EXPECT_EQ(m_System.m_Sent.size(), 1u);

    Ask({"Sure?", "Yes"});
    // The second question replaces the texts on the board that is already open, so the open count
    // stays at 1.
    EXPECT_EQ(m_Board.m_iOpens, 1);
    EXPECT_STREQ(m_Board.GetQuestion().c_str(), "Sure?");
    EXPECT_EQ(m_Board.GetAnswers().size(), 1u);
    EXPECT_TRUE(m_System.IsQuestionPending());

    Finish();
    EXPECT_FALSE(m_Board.IsOpened());
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(m_System.IsInTalk());
    EXPECT_EQ(m_System.GetNpcID(), 0);
    EXPECT_FALSE(m_System.IsQuestionPending());
}

TEST_F(AiTalkSystemTest, WithoutEnterTalkAQuestionShowsButNothingIsSent)
{
    Ask({"Hello", "Hi"});
    EXPECT_TRUE(m_Board.IsOpened());
    // Neither the answer nor the cancel may go out without a talk, yet the close box must still
    // close the board.
    Click(0);
    CloseBox();
    EXPECT_TRUE(m_System.m_Sent.empty());
    EXPECT_FALSE(m_Board.IsOpened());
}

TEST_F(AiTalkSystemTest, CancelSendsAndEndsTheTalkAtOnce)
{
    Enter();
    Ask({"Stay?", "Yes", "No"});
    CloseBox();
    ASSERT_EQ(m_System.m_Sent.size(), 1u);
    EXPECT_EQ(m_System.m_Sent[0], BitPacker().PutTypeID(12426).LinkPayload());
    // The client ends the talk, its lock and the board when it sends the cancel; no finish message
    // is needed.
    EXPECT_FALSE(m_System.IsInTalk());
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(m_Board.IsOpened());
}

TEST_F(AiTalkSystemTest, ReplyCommandAnswersAndOutOfRangeAnswersAreRefused)
{
    struct Case
    {
        std::vector<GUtString> args;
        int iTexts;
        // The text count includes the question: 4 texts leave answers 0 to 2, so 9 is refused, and
        // 3 texts leave 0 and 1, so 3 is refused. A missing or non-numeric argument counts as 0.
        // With the question alone, 0 is still sent but 1 is not.
        int iWant; // -1: nothing sent
    } cases[] = {
        {{GUtString("2")}, 4, 2},
        {{}, 4, 0},
        {{GUtString("abc")}, 4, 0},
        {{GUtString("9")}, 4, -1},
        {{GUtString("3")}, 3, -1},
        {{GUtString("-1")}, 3, -1},
        {{}, 1, 0},
        {{GUtString("1")}, 1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iTexts);
        m_System.m_Sent.clear();
        Enter();
        std::vector<const char*> texts = {"Q", "a", "b", "c"};
        texts.resize(c.iTexts);
        Ask(texts);
        LogCapture log;
        // The command returns 1 even when the answer is refused, because the word was recognised.
        // An unknown word returns 0.
        EXPECT_EQ(Command("reply", c.args), 1);
        if (c.iWant < 0)
        {
            EXPECT_TRUE(m_System.m_Sent.empty());
            // A refused answer leaves the question open, so the player can still give a valid one;
            // the refusal writes one log line.
            EXPECT_TRUE(m_System.IsQuestionPending());
            EXPECT_EQ(log.Messages().size(), 1u);
        }
        else
        {
            ASSERT_EQ(m_System.m_Sent.size(), 1u);
            EXPECT_EQ(m_System.m_Sent[0], Reply(c.iWant));
        }
        Finish();
    }
    EXPECT_EQ(Command("other", {}), 0);
    std::deque<GUtString> help;
    m_System.OnHelpCommand(help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_STREQ(help[0].c_str(), "<REPLY> [number(0-n)] reply npc's question");
}

TEST_F(AiTalkSystemTest, ADroppedLinkEndsTheTalkAndItsLock)
{
    Enter();
    Ask({"Q", "a"});
    m_System.OnStubDisconnected(nullptr);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(m_System.IsInTalk());
    EXPECT_FALSE(m_Board.IsOpened());
}

TEST_F(AiTalkSystemTest, FinishWhileClosedOnlyUnlocks)
{
    Enter();
    Finish();
    // No question came, so the board was never opened, and the finish must not close it.
    EXPECT_EQ(m_Board.m_iCloses, 0);
    EXPECT_FALSE(Locked());
}

TEST(AiTalkMessagesTest, AskReadsPoseCountAndTexts)
{
    BitPacker p;
    p.PutTypeID(12422).Put(4, 8).Put(3, 3).PutString("q").PutString("x").PutString("y");
    TAtsMsgAsk msg;
    // Reading must replace the old texts: were this one kept, the size below would be 4 instead of
    // 3.
    msg.m_Texts.push_back(GUtString("stale"));
    ASSERT_TRUE(ReadLinkPayload(msg, p.LinkPayload()));
    EXPECT_EQ(msg.m_iPose, 4);
    ASSERT_EQ(msg.m_Texts.size(), 3u);
    EXPECT_STREQ(msg.m_Texts[2].c_str(), "y");

    BitPacker e;
    e.PutTypeID(12421).Put(0x19FFFFF, 25);
    TAtsMsgEnterTalk enter;
    ASSERT_TRUE(ReadLinkPayload(enter, e.LinkPayload()));
    EXPECT_EQ(enter.m_iNpcID, 0x19FFFFF);

    BitPacker shortAsk;
    // The count promises two texts but only one follows, so the read must fail and not deliver a
    // shorter question.
    shortAsk.PutTypeID(12422).Put(0, 8).Put(2, 3).PutString("only");
    EXPECT_FALSE(ReadLinkPayload(msg, shortAsk.LinkPayload()));
}
