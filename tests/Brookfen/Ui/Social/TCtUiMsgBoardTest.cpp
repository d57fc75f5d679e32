/*
 * Tests the chat board end to end: keys and clicks go in, and the cases check the lines shown, the
 * packets recorded by the chat and friends hosts, and the histories kept in the common data. An
 * entered line is either a command, a whisper to the named target or a message to the chosen
 * channel, and player state and channel switches can turn it into a refusal. The driven board is a
 * second one next to the UI's own, with player and command parser replaced. Link the board to both
 * systems before typing, and keep the common data alive as long as the board.
 */
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/Social/TCtUiChannelSwitch.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/ChatFixtures.h"
#include "support/IMFixtures.h"
#include "support/SyncFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;
const int kOwn = 77;

// The board with the own player and the command parser of the stage given by the test.
class StageBoard : public TCtUiMsgBoard
{
  public:
    explicit StageBoard(GUiView* pParent) : TCtUiMsgBoard(pParent) {}
    // The test may set this to null to act as a stage without an own player.
    TCtMe* m_pMe = nullptr;
    std::vector<std::string> m_Commands;

  protected:
    TCtMe* _GetMe() override { return m_pMe; }
    // Only records the line, so a test can see that it reached the parser and that nothing was
    // carried out.
    void _ParseCommand(const GUtString& sLine) override { m_Commands.push_back(sLine.c_str()); }
};

// Builds a complete chat setup for each test. SetUp and TearDown are public and leave nothing
// behind, because one test calls them again for every row of its table.
class TCtUiMsgBoardTest : public UiFixture
{
  public:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pSavedData = g_pCommonData;
        m_pData = std::make_unique<TCtCommonData>();
        m_pData->m_iOID = kOwn;
        m_pData->m_sName = "Me";
        // The UI and the boards are created after this, so their lookups of the common data, such
        // as the two histories, end in this object.
        g_pCommonData = m_pData.get();
        m_pUi = new TCtGameUiSystem(nullptr, m_iWidth, m_iHeight);
        // These two calls also create the UI's own talk board and the channel switch panel. Tests
        // reach those through m_pUi->Get, while m_pBoard below is a separate board.
        m_pUi->CreateAllUI(0);
        m_pUi->CreateAllUI(1);
        m_pBoard = new StageBoard(m_pUi);
        m_pBoard->SetUISystem(m_pUi);
        m_pMe = std::make_unique<TCtMe>();
        m_pChatHost = std::make_unique<RecordingChatHost>();
        m_pChat = std::make_unique<TCtChatSystem>(&m_App, m_pChatHost.get());
        m_pIMHost = std::make_unique<RecordingIMHost>();
        // The player belongs to the fixture; the board only borrows it, so the board is deleted
        // first in TearDown.
        m_pBoard->m_pMe = m_pMe.get();
        m_pChat->BindMessageBoard();
        m_pBoard->SetChatSystem(m_pChat.get());
        m_pIM = new TCtIMSystem(&m_App, m_pIMHost.get());
        m_pBoard->SetIMSystem(m_pIM);
    }
    void TearDown() override
    {
        // Each system goes before the host it holds a pointer to, and the board before the player
        // and the UI it uses.
        delete m_pIM;
        delete m_pBoard;
        m_pIMHost.reset();
        m_pChat.reset();
        m_pChatHost.reset();
        m_pMe.reset();
        delete m_pUi;
        TCtUiMsgBubble::ClearAllBubbles();
        // The global is put back before m_pData is freed, so it never points at deleted data.
        g_pCommonData = m_pSavedData;
        m_pData.reset();
        UiFixture::TearDown();
    }
    struct Line
    {
        std::string sText;
        // Compared with the line's font id, which matches the message kind for the kinds used
        // here; kinds outside the known range show up as 0.
        int iKind;
        bool operator==(const Line& o) const { return sText == o.sText && iKind == o.iKind; }
    };
    // Reads the message list through its own built-in position and returns the lines as stored,
    // wrapped pieces counting as separate lines.
    std::vector<Line> Lines() const
    {
        std::vector<Line> v;
        GUiMessageBoardEx* p = m_pBoard->GetMessageList();
        for (GUiMessageListDataEx* d = p->GetFirstMessageListData(); d; d = p->GetNextMessageListData())
            v.push_back(Line{d->m_pMessage->c_str(), d->m_iFontID});
        return v;
    }
    // Enter is acted on only when the input line has the focus, so that is set before the text.
    // Afterwards the focus stays wherever the board leaves it.
    void Type(const char* pLine)
    {
        GUiSystem::Focus(m_pBoard->GetInputLine());
        m_pBoard->GetInputLine()->Text(pLine);
        m_pBoard->OnKeyDown(13);
    }
    // Builds the expected packet 555. The number in it is not the button index: General is button
    // 0 but sends 1, Group is 1 but sends 3, and Guild is 2 and sends 2.
    static Bytes Channel(int iChannel, const char* pText)
    {
        return BitPacker().PutTypeID(555).Put(iChannel, 16).PutString(pText).Put(0, 32).Put(kOwn, 32).LinkPayload();
    }
    // Looked up anew on every call, so it follows the UI when a test rebuilds the fixture.
    TCtUiChannelSwitch* Switch() const
    {
        return dynamic_cast<TCtUiChannelSwitch*>(m_pUi->Get(TCTGAMEUISYSTEM_CHANNELSWITCH));
    }

    std::unique_ptr<TCtCommonData> m_pData;
    TCtCommonData* m_pSavedData = nullptr;
    TCtGameUiSystem* m_pUi = nullptr;
    StageBoard* m_pBoard = nullptr;
    LoggingApp m_App;
    std::unique_ptr<TCtMe> m_pMe;
    std::unique_ptr<RecordingChatHost> m_pChatHost;
    std::unique_ptr<TCtChatSystem> m_pChat;
    std::unique_ptr<RecordingIMHost> m_pIMHost;
    TCtIMSystem* m_pIM = nullptr;
};

TEST_F(TCtUiMsgBoardTest, ScreenFiveIsTheBoardAtTheLowerLeftWithItsWidgets)
{
    auto* pBoard = dynamic_cast<TCtUiMsgBoard*>(m_pUi->Get(TCTGAMEUISYSTEM_TALKBOARD));
    ASSERT_NE(nullptr, pBoard);
    EXPECT_EQ(pBoard, m_pUi->GetMessageBoard());
    EXPECT_STREQ("UiMsgboard", pBoard->UiName().c_str());
    EXPECT_EQ(1, pBoard->LX());
    // The board is placed from the lower edge of the screen, so its top moves with the resolution
    // while the left edge stays at 1.
    EXPECT_EQ(g_iResolutionY - 230, pBoard->LY());
    EXPECT_EQ(404, pBoard->Width());
    EXPECT_EQ(106, pBoard->Height());
    EXPECT_EQ(2, pBoard->GetStyle());
    EXPECT_EQ(0, pBoard->GetChannel());
    ASSERT_NE(nullptr, pBoard->GetInputLine());
    EXPECT_EQ(141, pBoard->GetInputLine()->LX());
    EXPECT_EQ(80, pBoard->GetInputLine()->MaxStringByte());
    EXPECT_EQ(20, pBoard->GetTargetEdit()->MaxStringByte());
    // Height 84 belongs to the starting style 2. The background ends where the input row begins,
    // at 86, which gives a top of 86 - 84 = 2.
    EXPECT_EQ(84, pBoard->GetHistoryBg()->Height());
    EXPECT_EQ(2, pBoard->GetHistoryBg()->LY());
    EXPECT_EQ(360, pBoard->GetMessageList()->Width());
    EXPECT_EQ(4, pBoard->GetMessageList()->LY());
    ASSERT_NE(nullptr, pBoard->GetTip(pBoard->GetChannelButton(0)));
    EXPECT_STREQ("General Channel", pBoard->GetTip(pBoard->GetChannelButton(0))->c_str());
    EXPECT_STREQ("Setup Channel", pBoard->GetTip(pBoard->GetSetupChannelButton())->c_str());

    EXPECT_EQ(1, m_pUi->AddMessage("hello", 2));
    m_pUi->ClearMessages();
    EXPECT_EQ(0, pBoard->GetMessageList()->CurMessageSize());
    // The UI answers this from its talk board: typing one letter into that board's input turns the
    // answer around.
    EXPECT_FALSE(m_pUi->IsEditHaveWord());
    pBoard->GetInputLine()->Text("a");
    EXPECT_TRUE(m_pUi->IsEditHaveWord());
    EXPECT_TRUE(pBoard->IsInputView(pBoard->GetInputLine()));
    EXPECT_TRUE(pBoard->IsInputView(pBoard->GetTargetEdit()));
    EXPECT_FALSE(pBoard->IsInputView(pBoard));
    pBoard->FocusInput();
    EXPECT_EQ(static_cast<GUiView*>(pBoard->GetInputLine()), GUiSystem::Focus());
}

TEST_F(TCtUiMsgBoardTest, TheBoardTakesItsWidgetsWithIt)
{
    // The count is taken before the board exists, and the inner block ends the board's life, so
    // any widget it failed to delete would show as a difference.
    const size_t uBefore = GUiObject::LiveObjects().size();
    {
        TCtUiMsgBoard board(nullptr);
        // More than fifteen objects must appear, which proves that the widgets are counted and the
        // equality below is not met by an empty board.
        EXPECT_GT(GUiObject::LiveObjects().size(), uBefore + 15);
    }
    EXPECT_EQ(uBefore, GUiObject::LiveObjects().size());
}

// Runs one typed line through each way a send can end. Every row names the shown lines, the 555
// packets, the number of 693 packets and the commands, so an unexpected side effect fails the row
// too.
TEST_F(TCtUiMsgBoardTest, EnterRunsTheSendPaths)
{
    struct Case
    {
        const char* pWhat;
        // Runs after SetUp and before the typing; null when the fresh state is already right for
        // the row.
        std::function<void(TCtUiMsgBoardTest&)> prepare;
        const char* pTyped;
        std::vector<Line> lines;
        std::vector<Bytes> sent555;
        size_t uSent693;
        std::vector<std::string> commands;
    };
    // Written as byte escapes, so the comparison does not depend on the encoding of this source
    // file.
    const std::string kMuted = "?\x81\x48\x82\xc5\x8b\xd6\x8c\xbe\x8a\xfa\x8a\xd4\x81\x49\x81\x49\x81\x49";
    const Case cases[] = {
        {"a command goes to the parser only", nullptr, "/who", {}, {}, 0, {"/who"}},
        {"a muted player is told so and nothing is sent",
         [](TCtUiMsgBoardTest& t) { t.m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[10] = 3; }, "hi", {{kMuted, 3}},
         {}, 0, {}},
        {"General sends channel 1 and echoes the line", nullptr, "hi", {{"Me:hi", 4}}, {Channel(1, "hi")}, 0, {}},
        {"Group sends channel 3 without an echo",
         [](TCtUiMsgBoardTest& t)
         {
             // The membership has to be set before the channel is chosen, since ChooseChannel
             // refuses a group the player is not in.
             t.m_pMe->GetAppearanceAttrObj()->m_iGroup = 5;
             t.m_pBoard->ChooseChannel(1);
         },
         "hi", {{"Chose Group Channel!", 3}}, {Channel(3, "hi")}, 0, {}},
        {"Guild sends channel 2 without an echo",
         [](TCtUiMsgBoardTest& t)
         {
             // A value other than 0 in this slot makes the player a guild member, which the choice
             // of channel 2 requires.
             t.m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[6] = 4;
             t.m_pBoard->ChooseChannel(2);
         },
         "hi", {{"Chose Guild Channel!", 3}}, {Channel(2, "hi")}, 0, {}},
        {"a personal message keeps General quiet",
         [](TCtUiMsgBoardTest& t) { t.m_pMe->GetAppearanceAttrObj()->m_sMessage = GUtString("selling"); }, "hi",
         {{"Can't talk Now", 3}}, {}, 0, {}},
        {"a closed General channel refuses",
         [](TCtUiMsgBoardTest& t) { t.Switch()->OnLClick(t.Switch()->GetSwitch(0)); }, "hi",
         {{"Can't talk in closed channel", 3}}, {}, 0, {}},
        {"a closed whisper channel refuses a whisper",
         [](TCtUiMsgBoardTest& t)
         {
             // The switch starts open, so one click closes it.
             t.Switch()->OnLClick(t.Switch()->GetSwitch(3));
             t.m_pBoard->SetTargetName("Cy");
         },
         "psst", {{"Can't talk in closed channel", 3}}, {}, 0, {}},
        {"a game master's name sends nothing",
         [](TCtUiMsgBoardTest& t)
         {
             const Bytes gm = BitPacker()
                                  .PutTypeID(691)
                                  .Put(33544500u, 32)
                                  .Put(0, 32)
                                  .Put(9, 32)
                                  .PutString("Kim")
                                  .PutString("hello")
                                  .LinkPayload();
             t.m_pIM->BindScreens();
             // A failing ASSERT in here leaves only this lambda; the row itself would go on.
             ASSERT_EQ(1, DeliverLinkPayload(*t.m_pIM, gm));
             // The name is taken from the friends system after the delivery, so the board sees
             // exactly the form it has to recognise.
             t.m_pBoard->SetTargetName(t.m_pIM->GetGMDisplayName());
         },
         "hi",
         // Wider than the board: wrapped into two lines.
         {{"Please open icq window from your frined list to tal", 3}, {"k to GM! thanks!", 3}}, {}, 0, {}},
        {"a whisper goes by name and is echoed",
         [](TCtUiMsgBoardTest& t) { t.m_pBoard->SetTargetName("Cy"); }, "psst", {{"You tell Cy:psst", 5}}, {}, 1,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        // Each row starts on fresh objects. The first pass discards what the framework's own SetUp
        // made, and the last row is cleaned up by the framework's TearDown.
        TearDown();
        SetUp();
        if (c.prepare)
            c.prepare(*this);
        // Removes the "Chose ..." line that choosing a channel in prepare has already added.
        m_pBoard->ClearMessages();
        std::vector<Line> before = Lines();
        Type(c.pTyped);
        std::vector<Line> expected = c.lines;
        // The table still lists that confirmation, so it is taken out of the expected lines here;
        // rfind with position 0 tests only the start of the text.
        if (!c.lines.empty() && c.lines[0].iKind == 3 && c.lines[0].sText.rfind("Chose", 0) == 0)
            expected.erase(expected.begin());
        EXPECT_EQ(expected, Lines()) << (Lines().empty() ? std::string() : Lines()[0].sText);
        EXPECT_EQ(c.sent555, m_pChatHost->SentOf(555));
        EXPECT_EQ(c.uSent693, m_pIMHost->SentOf(693).size());
        EXPECT_EQ(c.commands, m_pBoard->m_Commands);
        EXPECT_FALSE(m_pBoard->IsEditHaveWord()) << "the input is cleared on every path";
        // The typed line is remembered on every path, refused ones and commands included.
        ASSERT_FALSE(m_pBoard->GetTextHistory()->empty());
        EXPECT_STREQ(c.pTyped, m_pBoard->GetTextHistory()->front().c_str());
    }
}

TEST_F(TCtUiMsgBoardTest, EnterFromTheKeyboardReachesTheBoard)
{
    GUiSystem::Focus(nullptr);
    // Goes through the UI system instead of calling the board, to show that with no focus set the
    // press and release find their way to this board.
    GUiSystem::OnKey(13, TRUE);
    GUiSystem::OnKey(13, FALSE);
    EXPECT_EQ(static_cast<GUiView*>(m_pBoard->GetInputLine()), GUiSystem::Focus());
}

TEST_F(TCtUiMsgBoardTest, EnterFocusesTheInputAndAnEmptyInputDropsTheFocus)
{
    GUiSystem::Focus(nullptr);
    EXPECT_EQ(1, m_pBoard->OnKeyDown(13));
    EXPECT_EQ(static_cast<GUiView*>(m_pBoard->GetInputLine()), GUiSystem::Focus());
    // The second Enter meets a focused but empty input, which gives the focus up and sends
    // nothing.
    EXPECT_EQ(1, m_pBoard->OnKeyDown(13));
    EXPECT_EQ(nullptr, GUiSystem::Focus());
    GUiSystem::Focus(m_pBoard->GetTargetEdit());
    EXPECT_EQ(0, m_pBoard->OnKeyDown(13)) << "another view's Enter is its own";
    EXPECT_TRUE(m_pChatHost->m_Sent.empty());
}

TEST_F(TCtUiMsgBoardTest, AWhisperNamesThePartnerFirstInItsHistory)
{
    m_pBoard->SetTargetName("Cy");
    Type("psst");
    ASSERT_EQ(1u, m_pIMHost->SentOf(693).size());
    // The packet carries the partner's name, not an id, since only a name was set on the board.
    EXPECT_EQ(BitPacker().PutTypeID(693).Put(kOwn, 32).Put(0, 32).PutString("Cy").PutString("psst").LinkPayload(),
              m_pIMHost->SentOf(693)[0]);
    ASSERT_EQ(1u, m_pBoard->GetTargetHistory()->size());
    EXPECT_STREQ("Cy", m_pBoard->GetTargetHistory()->front().c_str());
}

TEST_F(TCtUiMsgBoardTest, HistoriesKeepFiveDistinctEntriesNewestFirst)
{
    // Six entries for five places: "a", the oldest, falls out.
    for (const char* p : {"a", "b", "c", "d", "e", "f"})
        m_pBoard->AddTextHistory(p);
    std::vector<std::string> v(m_pBoard->GetTextHistory()->begin(), m_pBoard->GetTextHistory()->end());
    EXPECT_EQ((std::vector<std::string>{"f", "e", "d", "c", "b"}), v);
    m_pBoard->AddTargetHistory("Ann");
    m_pBoard->AddTargetHistory("Bob");
    m_pBoard->AddTargetHistory("Ann");
    std::vector<std::string> w(m_pBoard->GetTargetHistory()->begin(), m_pBoard->GetTargetHistory()->end());
    EXPECT_EQ((std::vector<std::string>{"Ann", "Bob"}), w) << "a repeat is kept once, moved to the front";
    // The board works directly on the lists in the common data, so a later board finds the same
    // entries.
    EXPECT_EQ(&m_pData->m_ChatHistory1, m_pBoard->GetTextHistory()) << "the histories outlive the board";
    EXPECT_EQ(&m_pData->m_ChatHistory2, m_pBoard->GetTargetHistory());
}

TEST_F(TCtUiMsgBoardTest, UpAndDownWalkTheLineHistory)
{
    // Typed in this order the history reads A, B. Typing also leaves the focus on the input, which
    // the arrows need.
    Type("B");
    Type("A");
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(1, m_pBoard->OnKeyDown(40));
        shown.push_back(m_pBoard->GetInputLine()->Text().c_str());
    }
    // The third step runs past the older entry and wraps round to the newest.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}), shown);
    // A is already at the front, so the order stays. The first Up shows A again although A was
    // shown last, so the walk starts afresh after an add.
    m_pBoard->AddTextHistory("A");
    shown.clear();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(1, m_pBoard->OnKeyDown(38));
        shown.push_back(m_pBoard->GetInputLine()->Text().c_str());
    }
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}), shown);
    GUiSystem::Focus(nullptr);
    EXPECT_EQ(0, m_pBoard->OnKeyDown(38)) << "without a focus the arrows are not the board's";
}

TEST_F(TCtUiMsgBoardTest, CtrlQWithoutPartnersStillLeavesForWhisperModeThenSendsGeneral)
{
    // Key 17 is Ctrl, held down through the driver's key table; 81 is Q and, in the next test, 90
    // is Z.
    m_Driver.m_abKeys[17] = true;
    EXPECT_EQ(1, m_pBoard->OnKeyDown(81));
    // Channel -1 is whisper mode. With no target name in it, the next line falls back to General
    // instead of being lost.
    EXPECT_EQ(-1, m_pBoard->GetChannel());
    EXPECT_TRUE(m_pBoard->GetTargetName().IsEmpty());
    Type("hi");
    EXPECT_EQ((std::vector<Bytes>{Channel(1, "hi")}), m_pChatHost->SentOf(555));
    m_pBoard->AddTargetHistory("Bob");
    m_pBoard->AddTargetHistory("Ann");
    // Dropping the focus shows that Ctrl+Q itself brings it to the input line.
    GUiSystem::Focus(nullptr);
    m_pBoard->OnKeyDown(81);
    EXPECT_STREQ("Ann", m_pBoard->GetTargetName().c_str());
    EXPECT_EQ(static_cast<GUiView*>(m_pBoard->GetInputLine()), GUiSystem::Focus());
    // Each further Ctrl+Q moves on to the next older partner, from Ann to Bob.
    m_pBoard->OnKeyDown(81);
    EXPECT_STREQ("Bob", m_pBoard->GetTargetName().c_str());
    m_Driver.m_abKeys[17] = false;
    EXPECT_EQ(0, m_pBoard->OnKeyDown(81)) << "Q alone is typed";
}

TEST_F(TCtUiMsgBoardTest, CtrlZStepsOnlyToChannelsThePlayerBelongsTo)
{
    m_Driver.m_abKeys[17] = true;
    m_pBoard->SetTargetName("Cy");
    EXPECT_EQ(1, m_pBoard->OnKeyDown(90));
    // The step skips channels 1 and 2 because the player is in neither, and so comes round to 0
    // again.
    EXPECT_EQ(0, m_pBoard->GetChannel()) << "neither party nor guild";
    EXPECT_TRUE(m_pBoard->GetTargetName().IsEmpty()) << "whisper mode is left";
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[6] = 4;
    m_pBoard->OnKeyDown(90);
    // Channel 1 is still skipped for want of a party, so the step goes from 0 straight to 2.
    EXPECT_EQ(2, m_pBoard->GetChannel()) << "with a guild only";
    m_pBoard->OnKeyDown(90);
    EXPECT_EQ(0, m_pBoard->GetChannel());
}

TEST_F(TCtUiMsgBoardTest, ChannelButtonsNeedTheirMembershipAndTheChoiceIsChecked)
{
    m_pBoard->SetTargetName("Cy");
    // The click is answered with 1 although the choice is refused; the channel, the target name
    // and the lines stay as they were.
    EXPECT_EQ(1, m_pBoard->OnLClick(m_pBoard->GetChannelButton(1)));
    EXPECT_EQ(0, m_pBoard->GetChannel());
    EXPECT_STREQ("Cy", m_pBoard->GetTargetName().c_str()) << "without a party nothing changes";
    EXPECT_TRUE(Lines().empty());
    m_pMe->GetAppearanceAttrObj()->m_iGroup = 5;
    m_pBoard->OnLClick(m_pBoard->GetChannelButton(1));
    EXPECT_EQ(1, m_pBoard->GetChannel());
    EXPECT_TRUE(m_pBoard->GetTargetName().IsEmpty());
    EXPECT_EQ((std::vector<Line>{{"Chose Group Channel!", 3}}), Lines());
    EXPECT_EQ(0, m_pBoard->OnLClick(m_pBoard->GetChannelButton(0)));
    EXPECT_EQ(0, m_pBoard->GetChannel());
    // The values -2 and 3 lie directly outside the range -1 to 2 that the board's channel takes,
    // and 99 lies far outside. A refused value must leave the channel alone.
    for (int iBad : {-2, 3, 99})
    {
        EXPECT_FALSE(m_pBoard->ChooseChannel(iBad));
        EXPECT_EQ(0, m_pBoard->GetChannel());
    }
    m_pBoard->m_pMe = nullptr;
    EXPECT_FALSE(m_pBoard->ChooseChannel(1)) << "no own player";
}

TEST_F(TCtUiMsgBoardTest, StylesCycleFromTwoAndKeepEveryLine)
{
    m_pBoard->AddMessage("one", 1);
    m_pBoard->SetGroupMessage(100, "debug");
    const int aiStyle[] = {3, 4, 0, 1, 2};
    // Height of the history for the style at the same position above; style 0 has none and hides
    // the list and the input.
    const int aiHeight[] = {140, 210, 0, 42, 84};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(aiStyle[i]);
        m_pBoard->NextStyle();
        EXPECT_EQ(aiStyle[i], m_pBoard->GetStyle());
        EXPECT_EQ(aiHeight[i], TCtUiMsgBoard::StyleHeight(m_pBoard->GetStyle()));
        if (aiHeight[i] > 0)
        {
            EXPECT_EQ(aiHeight[i], m_pBoard->GetMessageList()->Height());
            // The lower edge stays at 86 for every height, so the taller styles reach above the
            // window: 86 - 140 = -54 and 86 - 210 = -124.
            EXPECT_EQ(86 - aiHeight[i], m_pBoard->GetHistoryBg()->LY());
            EXPECT_TRUE(m_pBoard->GetMessageList()->IsVisible());
        }
        else
        {
            EXPECT_FALSE(m_pBoard->GetMessageList()->IsVisible());
            EXPECT_FALSE(m_pBoard->GetInputLine()->IsVisible());
            EXPECT_TRUE(m_pBoard->GetChannelButton(0)->IsVisible()) << "the left strip stays";
        }
        // Checked after every step, including the hidden style 0, because changing the style must
        // not lose or reorder lines or their fonts.
        EXPECT_EQ((std::vector<Line>{{"one", 1}, {"debug", 0}}), Lines());
    }
    // The line is replaced in place rather than added, so the board still knows which line belongs
    // to group 100 after five changes.
    m_pBoard->SetGroupMessage(100, "again");
    EXPECT_EQ((std::vector<Line>{{"one", 1}, {"again", 0}}), Lines()) << "the group survives the rebuilds";
    EXPECT_EQ(1, m_pBoard->OnLClick(m_pBoard->GetSwitchStyleButton()));
    EXPECT_EQ(3, m_pBoard->GetStyle());
}

TEST_F(TCtUiMsgBoardTest, LinesUseTheirKindsFontAndTheHundredFirstDropsTheOldest)
{
    m_pBoard->AddMessage("far", 12);
    m_pBoard->AddMessage("below", -1);
    EXPECT_EQ((std::vector<Line>{{"far", 0}, {"below", 0}}), Lines()) << "unknown kinds draw in font 0";
    // With the two lines above this makes 101, one over the limit of 100, so "far" is dropped and
    // "below" becomes the oldest.
    for (int i = 0; i < 99; ++i)
        m_pBoard->AddMessage(GUtString(("line " + std::to_string(i)).c_str()), 3);
    std::vector<Line> v = Lines();
    ASSERT_EQ(100u, v.size());
    EXPECT_EQ("below", v.front().sText);
    EXPECT_EQ("line 98", v.back().sText);
}

TEST_F(TCtUiMsgBoardTest, ANewLineScrollsBackToTheEnd)
{
    GUiMessageBoardEx* p = m_pBoard->GetMessageList();
    for (int i = 0; i < 30; ++i)
        m_pBoard->AddMessage(GUtString(("line " + std::to_string(i)).c_str()), 0);
    ASSERT_NE(nullptr, p->ScrollBar());
    m_pBoard->PrePage();
    m_pBoard->PrePage();
    // Makes sure the two pages really moved away from the end; otherwise the last check would hold
    // without any scrolling back.
    ASSERT_LT(p->ScrollBar()->CurValue(), p->ScrollBar()->MaxValue());
    m_pBoard->AddMessage("new", 0);
    EXPECT_EQ(p->ScrollBar()->MaxValue(), p->ScrollBar()->CurValue());
}

TEST_F(TCtUiMsgBoardTest, GroupLinesArePerBoard)
{
    m_pBoard->SetGroupMessage(100, "one");
    // The same group number again overwrites the first text instead of adding a line.
    m_pBoard->SetGroupMessage(100, "two");
    EXPECT_EQ((std::vector<Line>{{"two", 0}}), Lines());
    TCtUiMsgBoard other(m_pUi);
    other.SetGroupMessage(100, "first");
    EXPECT_EQ(1, other.GetMessageList()->CurMessageSize()) << "a new board adds its own line";
}

TEST_F(TCtUiMsgBoardTest, AResetKeepsTheSystemBindings)
{
    // Both are reset, the UI and this extra board, and the typed line afterwards proves that the
    // kept links still work.
    m_pUi->ResetUI();
    m_pBoard->ResetUI();
    EXPECT_EQ(m_pChat.get(), m_pBoard->GetChatSystem());
    EXPECT_EQ(m_pIM, m_pBoard->GetIMSystem());
    Type("hi");
    EXPECT_EQ(1u, m_pChatHost->SentOf(555).size());
}

TEST_F(TCtUiMsgBoardTest, ClosingTheWhisperSwitchSavesAllFourAndRefusesWhispers)
{
    TCtUiChannelSwitch* pSwitch = Switch();
    ASSERT_NE(nullptr, pSwitch);
    EXPECT_FALSE(pSwitch->IsVisible());
    // A click on the panel itself is no switch and is answered with 0.
    EXPECT_EQ(0, pSwitch->OnLClick(pSwitch));
    EXPECT_EQ(1, pSwitch->OnLClick(pSwitch->GetSwitch(3)));
    EXPECT_FALSE(pSwitch->IsChannelOpen(3));
    EXPECT_EQ(0, m_pData->GetChatChannelSwitch(3));
    // One click writes all four settings to the user configuration, "0" for the closed channel and
    // "1" for the others, not just the one that changed.
    for (int i = 0; i < 4; ++i)
    {
        const GUtString* p = m_pData->m_UserConfig.GetParameter(GUtString("CHANNEL") + GUtString(i));
        ASSERT_NE(nullptr, p) << i;
        EXPECT_STREQ(i == 3 ? "0" : "1", p->c_str());
    }
    m_pBoard->SetTargetName("Cy");
    Type("psst");
    EXPECT_EQ(0u, m_pIMHost->SentOf(693).size());
    // The same switch toggles back to open, and the whisper then goes out.
    pSwitch->OnLClick(pSwitch->GetSwitch(3));
    m_pBoard->SetTargetName("Cy");
    Type("psst");
    EXPECT_EQ(1u, m_pIMHost->SentOf(693).size()) << "open again";
}

TEST_F(TCtUiMsgBoardTest, TheSetupButtonOpensThePanelAtTheBoardsLowerRightCornerAndClosesIt)
{
    TCtUiChannelSwitch* pSwitch = Switch();
    ASSERT_NE(nullptr, pSwitch);
    EXPECT_EQ(0, m_pBoard->OnLClick(m_pBoard->GetSetupChannelButton()));
    ASSERT_TRUE(pSwitch->IsVisible());
    const GUiPoint at = m_pBoard->GPosition();
    // 404 and 106 are the board's width and height: the panel starts at the right edge, 72 above
    // the lower one.
    EXPECT_EQ(at.X() + 404, pSwitch->LX());
    EXPECT_EQ(at.Y() + 106 - 72, pSwitch->LY());
    m_pBoard->OnLClick(m_pBoard->GetSetupChannelButton());
    EXPECT_FALSE(pSwitch->IsVisible());
    // Shown again by hand, so that the hiding can only come from the reset.
    pSwitch->Visible(TRUE, TRUE);
    pSwitch->ResetUI();
    EXPECT_FALSE(pSwitch->IsVisible());
}

TEST_F(TCtUiMsgBoardTest, ABareBoardAnswersNeutrally)
{
    // Built without a parent argument, this board has no widgets, so each call below must cope
    // with missing ones.
    TCtUiMsgBoard board;
    EXPECT_EQ(nullptr, board.GetMessageList());
    EXPECT_EQ(nullptr, board.GetInputLine());
    board.AddMessage("x", 0);
    board.SetGroupMessage(3, "y");
    board.ClearMessages();
    EXPECT_TRUE(board.PrePage());
    EXPECT_TRUE(board.NextPage());
    board.NextStyle();
    board.FocusInput();
    board.AddTargetHistory("Ann");
    // The history still works, as it lives in the common data and not in a widget.
    EXPECT_EQ(1u, board.GetTargetHistory()->size());
    // A complete board would take this Enter to focus its input; without an input the key is left
    // to others.
    EXPECT_EQ(0, board.OnKeyDown(13));
    EXPECT_FALSE(board.IsEditHaveWord());
    EXPECT_FALSE(board.IsVisible());
}
} // namespace
