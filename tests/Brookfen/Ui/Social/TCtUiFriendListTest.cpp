// The friend list window and the short message window over the real friends system: lines, fonts and chat
// icons, scrolling, the unread blink, add and remove by name, the advisor switch and the reset link; what a
// short message sends and how long its result stays; the advisor search's cool-down, request and lists.
#include "Brookfen/Ui/Social/TCtUiFriendList.h"

#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/Social/TCtUiOldPlayerList.h"
#include "Brookfen/Ui/Social/TCtUiSMS.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiUltraEdit.h"
#include "KLib/Utility/GUtTable.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSlider.h"
#include "engine/world/LFnGameWorld.h"
#include "Brookfen/Client/TCtMain.h"
#include "support/CharacterScreenFixtures.h"
#include "support/ChatFixtures.h"
#include "support/IMFixtures.h"
#include "support/ImageFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the friend list, the short message window and the advisor search screens by direct clicks
// and steps, then checks what they show and the exact bytes they send. FriendListTest builds the
// UI system with a real friends system; the other two fixtures derive from it and run its SetUp
// first. Messages of the friends system are recorded in m_Host, the other packets in
// m_Factory.m_Sent. Answers come in as payloads or by a direct handler call, and time passes
// through OnTick and OnControl, so the step counts in the tests are exact.
typedef std::vector<unsigned char> Bytes;
// The player's own id. SetUp stores it in the stage data, and the expected add, remove and search
// messages carry it.
const int kOwn = 5002;

// The friends system finds the real friend list, common dialog and short message window of the UI system.
class ScreenIMHost : public RecordingIMHost
{
  public:
    TCtUiBase* FindScreen(int iID) override
    {
        // Until BeforeScreens has set m_pUi, these three ids also fall through to the recording
        // base.
        if ((iID == 52 || iID == 4 || iID == 74) && m_pUi)
            return m_pUi->Get(iID);
        return RecordingIMHost::FindScreen(iID);
    }
    TCtGameUiSystem* m_pUi = nullptr;
};

class FriendListTest : public qmtest::CharacterScreenTest
{
  protected:
    void BeforeScreens() override
    {
        // Three picture rows for the icon and the switch, so their clips can move.
        m_Folder.Write("uipigp00.bmp", qmtest::SolidBmp(12, 36, 0x00FF00));
        // The 42 rows make three clip rows of 14, as the 36 rows of the icon make three of 12.
        m_Folder.Write("uigubu10.bmp", qmtest::SolidBmp(20, 42, 0x0000FF));
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        world.SetImagePath(m_Folder.Path().c_str());
        // Dialog() asks for screen 4 as a RecordingCommonDialog, so this maker has to be in place
        // before that screen is made.
        m_pUi->m_Makers[4] = [](TCtGameUiSystem*) -> TCtUiBase* { return new RecordingCommonDialog(); };
        m_Host.m_pUi = m_pUi.get();
    }
    void SetUp() override
    {
        // Set before the base SetUp so that the friends system made there is ours. The pointer
        // kept in m_pIM is only an alias to the object handed back to the caller.
        m_Factory.m_MakeIM = [this](TCtClient*) { return m_pIM = new TCtIMSystem(&m_App, &m_Host); };
        CharacterScreenTest::SetUp();
        m_pStage->Data().m_iOID = kOwn;
        m_pList = Screen<TCtUiFriendList>(TCTGAMEUISYSTEM_FRIENDLIST);
        ASSERT_NE(nullptr, m_pList);
        ASSERT_NE(nullptr, m_pIM);
        // Binding looks the screens up through m_Host, which needs its m_pUi by now; IsReady
        // confirms that they were found.
        m_pIM->BindScreens();
        ASSERT_TRUE(m_pIM->IsReady());
    }
    void WithFriends(const std::vector<imfix::Friend>& friends)
    {
        // Delivers one group with id 1, as the server would. A failed ASSERT leaves only this
        // helper, so the window stays unopened while the calling test goes on.
        ASSERT_EQ(1, DeliverLinkPayload(*m_pIM, imfix::FriendList(kOwn, {imfix::Group{1, friends}})));
        m_pList->ShowUi();
    }
    int ShownIcons() const
    {
        int n = 0;
        for (int i = 0; i < TCtUiFriendList::kIconCount; ++i)
            n += m_pList->GetIcon(i)->IsVisible() ? 1 : 0;
        return n;
    }
    // The clip row tells an icon's state: 0 is the plain icon or the switch when off, 2 the switch
    // when on, and an unread icon changes between 2 and 1. It stays -1 if GetClip writes nothing.
    static int ClipRow(GUiView* p)
    {
        int iPage = -1, iColumn = -1, iRow = -1;
        p->GetClip(&iPage, &iColumn, &iRow);
        return iRow;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> v;
        for (const TFriendListEntry& e : m_pList->GetEntries())
            v.push_back(e.m_sFriendName.c_str());
        return v;
    }
    // A click on the board line that shows the text, as its line view reports it.
    void PickLine(const char* pText)
    {
        GUiMessageBoardEx* pBoard = m_pList->GetBoard();
        // The tick brings the line views up to date with the entries before their texts are
        // compared.
        pBoard->OnTick(1);
        for (int i = 0; i < pBoard->VisibleLines(); ++i)
            if (GUiTextEx* p = pBoard->LineView(i); p && p->Text() == pText)
            {
                // The event goes straight to the line view, so no screen position is needed. Only
                // the first line with the text is clicked.
                p->OnLMouseUp(GUiEvent(GUIEVENT_L_MOUSE_UP));
                return;
            }
        ADD_FAILURE() << "no line " << pText;
    }
    RecordingCommonDialog* Dialog() { return Screen<RecordingCommonDialog>(4); }
    // Replaces the text of the name edit and clicks the button, giving back the click's result. An
    // empty name clears whatever an earlier step left there.
    int Type(const char* pName, GUiObject* pButton)
    {
        m_pList->GetNameEdit()->Text(pName);
        return m_pList->OnLClick(pButton);
    }

    TempFolder m_Folder;
    LoggingApp m_App;
    ScreenIMHost m_Host;
    TCtIMSystem* m_pIM = nullptr;
    TCtUiFriendList* m_pList = nullptr;
};

TEST_F(FriendListTest, ScreenFiftyTwoIsTheHiddenWindowAtItsPlace)
{
    EXPECT_EQ(650, m_pList->LX());
    EXPECT_EQ(400, m_pList->LY());
    EXPECT_EQ(170, m_pList->Width());
    EXPECT_EQ(214, m_pList->Height());
    EXPECT_FALSE(m_pList->IsVisible());
    EXPECT_STREQ("UiFriendList", m_pList->UiName().c_str());
    EXPECT_EQ(m_pIM, m_pList->GetIMSystem());
    // No list has been shown yet, so the index still has its starting value.
    EXPECT_EQ(-1, m_pList->GetCurIndex());
}

TEST_F(FriendListTest, OnlineFriendsComeFirstInTheirFontAndEachLineInViewHasAnIcon)
{
    WithFriends({{10, "B", 1}, {11, "A", 1}, {12, "C", 0}});
    EXPECT_TRUE(m_pList->IsVisible());
    // B was delivered before A, yet A leads. The order is not alphabetic: the remove test delivers
    // Bo and then a name of x's, and the later one comes first there too. Offline friends follow
    // the online ones.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Names());
    GUiMessageBoardEx* pBoard = m_pList->GetBoard();
    std::vector<int> fonts, groups;
    // The board also holds entries without text, which are skipped. The comma keeps both
    // push_backs under the one if, so the two vectors stay in step.
    for (GUiMessageListDataEx* p = pBoard->GetFirstMessageListData(); p; p = pBoard->GetNextMessageListData())
        if (p->m_pMessage && !p->m_pMessage->IsEmpty())
            fonts.push_back(p->m_iFontID), groups.push_back(p->m_iGroupID);
    // Font 0 marks an online friend and font 1 an offline one; the group id is the friend's index
    // in the entries.
    EXPECT_EQ((std::vector<int>{0, 0, 1}), fonts);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), groups);
    EXPECT_EQ(3, ShownIcons());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_pList->GetIcon(i)->IsVisible()) << i;
    EXPECT_FALSE(m_pList->GetSMSButton()->IsVisible()) << "the short message button never shows";
    // C is offline, but his icon still opens a window; it takes slot 0 with his id 12.
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetIcon(2)));
    EXPECT_EQ(12, m_pIM->GetWindowPartner(0));
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetIcon(3)));
    EXPECT_EQ(0, m_pIM->GetWindowPartner(1)) << "an icon past the last line opens nothing";
}

TEST_F(FriendListTest, TwelveFriendsShowTenIconsThatFollowTheScrolledBoard)
{
    std::vector<imfix::Friend> friends;
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back("F" + std::to_string(i));
    // A loop of its own, because friends keeps bare c_str pointers into names. If names still grew
    // here, its strings could move and leave the earlier pointers dangling.
    for (int i = 0; i < 12; ++i)
        friends.push_back({100 + i, names[i].c_str(), 0});
    WithFriends(friends);
    GUiMessageBoardEx* pBoard = m_pList->GetBoard();
    ASSERT_NE(nullptr, pBoard->ScrollBar());
    // The order matters: the bar gets its new value, the board's tick takes it over, and OnControl
    // then lets the icons follow the board.
    auto scrollTo = [&](int iTop) {
        pBoard->ScrollBar()->CurValue(iTop);
        pBoard->OnTick(1);
        m_pList->OnControl(1);
    };
    scrollTo(0);
    EXPECT_EQ(10, ShownIcons());
    // The index is one past the last friend in view: 0 + 10 = 10 here, and 2 + 10 = 12 after the
    // scroll.
    EXPECT_EQ(10, m_pList->GetCurIndex());
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetIcon(0)));
    EXPECT_EQ(100, m_pIM->GetWindowPartner(0));
    scrollTo(2);
    EXPECT_EQ(12, m_pList->GetCurIndex());
    EXPECT_EQ(10, ShownIcons());
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetIcon(0)));
    EXPECT_EQ(102, m_pIM->GetWindowPartner(1)) << "after two lines icon 0 stands for the third friend";
    // An icon stands for the top line plus its own number: with top 2, icon 9 is friend 11, whose
    // id is 100 + 11 = 111.
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetIcon(9)));
    EXPECT_EQ(111, m_pIM->GetWindowPartner(2));
}

TEST_F(FriendListTest, AFriendWithAnUnreadMessageBlinksEveryThirtySteps)
{
    // The last argument marks an unread message, so only b may blink.
    FriendInfo a(1, 1, "A", 0), b(2, 1, "B", 1), c(3, 0, "C", 0);
    m_pList->Visible(TRUE, TRUE);
    m_pList->RefreshFriendList({&a, &b, &c});
    m_pList->OnControl(1);
    EXPECT_EQ(0, ClipRow(m_pList->GetIcon(0)));
    EXPECT_EQ(2, ClipRow(m_pList->GetIcon(1)));
    EXPECT_EQ(0, ClipRow(m_pList->GetIcon(2)));
    // Counting down from 30, these 30 steps end at 0, which does not flip the icon yet. The next
    // single step goes to -1 and does, so after the restart 31 steps in one call flip it again.
    m_pList->OnControl(30);
    EXPECT_EQ(2, ClipRow(m_pList->GetIcon(1))) << "the timer is not below 0 yet";
    m_pList->OnControl(1);
    EXPECT_EQ(1, ClipRow(m_pList->GetIcon(1)));
    m_pList->OnControl(31);
    EXPECT_EQ(2, ClipRow(m_pList->GetIcon(1)));
    EXPECT_EQ(0, ClipRow(m_pList->GetIcon(0)));
    // Hidden, the window does not blink.
    m_pList->Visible(FALSE, TRUE);
    // 100 steps would be enough for a flip if the hidden window were still counting.
    m_pList->OnControl(100);
    EXPECT_EQ(2, ClipRow(m_pList->GetIcon(1)));
}

TEST_F(FriendListTest, AddSendsOnlyForANewNameAndPostsTheInvitation)
{
    WithFriends({{10, "Ann", 1}});
    // An empty name counts as a handled click, so the result is 1, but nothing goes out.
    EXPECT_EQ(1, Type("", m_pList->GetAddButton()));
    EXPECT_TRUE(m_Host.SentOf(651).empty());
    // A name already in the list is answered by the dialog instead of a message, and the edit is
    // cleared.
    EXPECT_EQ(1, Type("Ann", m_pList->GetAddButton()));
    EXPECT_TRUE(m_Host.SentOf(651).empty());
    ASSERT_EQ(1u, Dialog()->m_Texts.size());
    EXPECT_EQ("the person is already in the list !", Dialog()->m_Texts[0]);
    EXPECT_EQ(nullptr, Dialog()->m_pHeld);
    EXPECT_TRUE(m_pList->GetNameEdit()->Text().IsEmpty());

    // Drops the lines posted so far, so that the count below covers the invitation alone.
    m_pUi->m_Messages.clear();
    EXPECT_EQ(1, Type("Bo", m_pList->GetAddButton()));
    ASSERT_EQ(1u, m_Host.SentOf(651).size());
    EXPECT_EQ(BitPacker()
                  .PutTypeID(651)
                  .Put(kOwn, 32)
                  .Put(1, 32)
                  .Put(1, 1)
                  .PutString("Bo")
                  .PutString("")
                  .LinkPayload(),
              m_Host.SentOf(651)[0]);
    ASSERT_EQ(1u, m_pUi->m_Messages.size());
    // The recorder puts a number and a space before each text: 0 for this line, 3 for the
    // cool-down notice of the advisor search.
    EXPECT_EQ("0 " + std::string(SystemText("邀請 ").c_str()) + "Bo" +
                  SystemText(" 成為?的好友中，請等候對方的回應。").c_str(),
              m_pUi->m_Messages[0]);
    EXPECT_TRUE(m_pList->GetNameEdit()->Text().IsEmpty());
}

TEST_F(FriendListTest, RemoveTakesThePickedFriendsOwnNameEvenAfterAWrappedLine)
{
    // Thirty characters are meant to wrap on the board, so Bo's board line no longer has the same
    // number as his entry. Counting lines instead of entries would remove the wrong friend.
    const std::string sLong(30, 'x');
    WithFriends({{10, "Bo", 1}, {11, sLong.c_str(), 1}});
    ASSERT_EQ((std::vector<std::string>{sLong, "Bo"}), Names());
    m_pUi->m_Messages.clear();
    // With nothing typed and nothing picked, the click is handled but no message is sent.
    EXPECT_EQ(1, Type("", m_pList->GetRemoveButton()));
    EXPECT_TRUE(m_Host.SentOf(657).empty());
    PickLine("Bo");
    // The edit was left empty above, so the name in this message can only come from the picked
    // line.
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetRemoveButton()));
    ASSERT_EQ(1u, m_Host.SentOf(657).size());
    EXPECT_EQ(BitPacker().PutTypeID(657).Put(kOwn, 32).Put(1, 32).Put(1, 1).PutString("Bo").LinkPayload(),
              m_Host.SentOf(657)[0]);
    EXPECT_EQ((std::vector<std::string>{"0 Remove friend :Bo"}), m_pUi->m_Messages);
    EXPECT_STREQ("Bo", m_pUi->GetMessageBoard()->GetTargetName().c_str()) << "the pick also sets the whisper";
    EXPECT_TRUE(m_pList->GetNameEdit()->Text().IsEmpty());
}

TEST_F(FriendListTest, EachAdvisorClickFlipsTheSwitchAndSendsTheNewBitOnce)
{
    m_pList->Visible(TRUE, TRUE);
    // The switch starts off, so three clicks give on, off, on.
    for (int iExpected : {1, 0, 1})
    {
        SCOPED_TRACE(iExpected);
        m_Factory.m_Sent.clear();
        EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetCommendSwitch()));
        EXPECT_EQ(iExpected, m_pList->GetCommend());
        EXPECT_EQ(iExpected ? 2 : 0, ClipRow(m_pList->GetCommendSwitch()));
        TPrMsgSetCommend expected;
        expected.m_iCommend = iExpected;
        // Comparing the whole list, cleared at the start of each round, also proves that one click
        // sends one packet and no more.
        EXPECT_EQ((qmtest::Payloads{WriteLinkPayload(expected)}), m_Factory.m_Sent);
    }
    // The pointer entering the switch shows the on frame, whatever the state.
    m_pList->SetCommend(0);
    EXPECT_EQ(1, m_pList->OnEvent(m_pList->GetCommendSwitch(), GUiEvent(GUIEVENT_MOUSE_IN)));
    EXPECT_EQ(2, ClipRow(m_pList->GetCommendSwitch()));
}

TEST_F(FriendListTest, AfterAResetAddRemoveAndIconsDoNothingUntilTheNextOpen)
{
    WithFriends({{10, "Ann", 1}});
    // The reset takes the friends system away from the window, so the three clicks below run with
    // a null pointer and must have no effect.
    m_pList->ResetUI();
    EXPECT_EQ(nullptr, m_pList->GetIMSystem());
    Type("Bo", m_pList->GetAddButton());
    Type("Ann", m_pList->GetRemoveButton());
    m_pList->OnLClick(m_pList->GetIcon(0));
    EXPECT_TRUE(m_Host.SentOf(651).empty());
    EXPECT_TRUE(m_Host.SentOf(657).empty());
    EXPECT_EQ(0, m_pIM->GetWindowPartner(0));
    // ShowUi fetches the friends system again. The single message at the end shows that the add
    // clicked during the reset was dropped and not saved up.
    m_pList->CloseUi();
    m_pList->ShowUi();
    EXPECT_EQ(m_pIM, m_pList->GetIMSystem());
    Type("Bo", m_pList->GetAddButton());
    EXPECT_EQ(1u, m_Host.SentOf(651).size());
}

TEST_F(FriendListTest, SearchTogglesTheSearchScreen)
{
    m_pList->Visible(TRUE, TRUE);
    TCtUiBase* pSearch = m_pUi->Get(31);
    ASSERT_NE(nullptr, pSearch);
    // Each click on the search button turns the other screen's visibility round; the friend list
    // itself stays open until its own close button is clicked.
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetSearchButton()));
    EXPECT_TRUE(pSearch->IsVisible());
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetSearchButton()));
    EXPECT_FALSE(pSearch->IsVisible());
    EXPECT_EQ(1, m_pList->OnLClick(m_pList->GetCloseButton()));
    EXPECT_FALSE(m_pList->IsVisible());
}

class SMSTest : public FriendListTest
{
  protected:
    void SetUp() override
    {
        FriendListTest::SetUp();
        m_pSMS = Screen<TCtUiSMS>(TCTGAMEUISYSTEM_SMS);
        ASSERT_NE(nullptr, m_pSMS);
        // Shown from the start, because a hidden window neither takes results nor counts down.
        m_pSMS->Visible(TRUE, TRUE);
    }
    int Send(const char* pNumber, const std::vector<std::string>& lines)
    {
        m_pSMS->GetNumberEdit()->Text(pNumber);
        // Goes over all the lines and blanks those not given, so no text of an earlier case is
        // left in the edit.
        for (int i = 0; i < TCtUiSMS::kMessageLines; ++i)
            m_pSMS->GetMessageEdit()->Line(i)->Text(i < (int)lines.size() ? lines[i].c_str() : "");
        return m_pSMS->OnLClick(m_pSMS->GetConfirmButton());
    }
    // The expected message: type 698, two 32-bit zeros, then the number and the joined text.
    static Bytes Sms(const char* pNumber, const std::string& sText)
    {
        return BitPacker().PutTypeID(698).Put(0, 32).Put(0, 32).PutString(pNumber).PutString(sText.c_str()).LinkPayload();
    }
    // Delivers the server's answer 699 with a zero field and the code. The 1 it gives back says
    // that the message was handled, not that the window changed.
    int Result(int iCode)
    {
        return DeliverLinkPayload(*m_pIM, BitPacker().PutTypeID(699).Put(0, 32).Put((uint32_t)iCode, 32).LinkPayload());
    }
    std::string Status() const { return m_pSMS->GetStatus()->Text().c_str(); }

    TCtUiSMS* m_pSMS = nullptr;
};

TEST_F(SMSTest, ScreenSeventyFourIsTheWindowWithItsHiddenScrollBar)
{
    EXPECT_EQ(440, m_pSMS->LX());
    EXPECT_EQ(420, m_pSMS->LY());
    EXPECT_EQ(314, m_pSMS->Width());
    EXPECT_EQ(136, m_pSMS->Height());
    EXPECT_STREQ("UiSMS", m_pSMS->UiName().c_str());
    EXPECT_EQ(m_pIM, m_pSMS->GetIMSystem());
    EXPECT_EQ("Need game points", Status());
    EXPECT_EQ(17, m_pSMS->GetStatus()->LX());
    EXPECT_EQ(104, m_pSMS->GetStatus()->LY());
    ASSERT_NE(nullptr, m_pSMS->GetMessageEdit()->ScrollBar());
    // The bar exists but is hidden, so both have to be checked.
    EXPECT_FALSE(m_pSMS->GetMessageEdit()->ScrollBar()->IsVisible());
    EXPECT_TRUE(m_pSMS->GetNumberEdit()->IsTypeNumberOnly());
    EXPECT_EQ(22, m_pSMS->GetNumberEdit()->MaxStringByte());
    EXPECT_EQ(1, m_pSMS->OnLClick(m_pSMS->GetCancelButton()));
    EXPECT_FALSE(m_pSMS->IsVisible());
}

TEST_F(SMSTest, TheMessageIsTheFourLinesJoinedAndNeedsANumberAndText)
{
    // Lines of exactly this length fill the edit completely, which shows that neither a separator
    // nor a cut comes in at the joins.
    const int n = m_pSMS->GetMessageEdit()->MaxBytesPerLine();
    ASSERT_GT(n, 0);
    const std::string a(n, 'a'), b(n, 'b'), c(n, 'c'), d(n, 'd');
    // Two cases lack the number or the text and send nothing. Empty lines before the text add
    // nothing to it, and four full lines give a text of 4 * n bytes.
    struct Case
    {
        const char* pNumber;
        std::vector<std::string> lines;
        bool bSent;
        std::string sSent;
    } cases[] = {
        {"", {"abc"}, false, ""},
        {"0912", {}, false, ""},
        {"0912", {"", "", "", "abc"}, true, "abc"},
        {"0912", {a, b, c, d}, true, a + b + c + d},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.sSent);
        // Cleared for each case, so a message of the case before cannot satisfy this one.
        m_Host.m_Sent.clear();
        EXPECT_EQ(1, Send(k.pNumber, k.lines));
        if (k.bSent)
            EXPECT_EQ((std::vector<Bytes>{Sms(k.pNumber, k.sSent)}), m_Host.SentOf(698));
        else
            EXPECT_TRUE(m_Host.SentOf(698).empty());
    }
    EXPECT_STREQ("0912", m_pSMS->GetNumberEdit()->Text().c_str()) << "the edits are kept after sending";
    // Without a friends system even a complete message goes nowhere.
    m_pSMS->SetIMSystem(nullptr);
    m_Host.m_Sent.clear();
    Send("0912", {"abc"});
    EXPECT_TRUE(m_Host.m_Sent.empty());
}

TEST_F(SMSTest, AResultStaysFor149VisibleUpdatesAndUnknownCodesChangeNothing)
{
    ASSERT_EQ(1, Result(2));
    EXPECT_EQ("Need points", Status());
    // Each call counts as one update whatever its argument, so 100 calls with 7 take 150 down to
    // 50, not below 0.
    for (int i = 0; i < 100; ++i)
        m_pSMS->OnControl(7);
    m_pSMS->Visible(FALSE, TRUE);
    for (int i = 0; i < 500; ++i)
        m_pSMS->OnControl(1);
    EXPECT_EQ(50, m_pSMS->GetResultTimer()) << "hidden, the countdown waits";
    m_pSMS->Visible(TRUE, TRUE);
    // These 48 updates take 50 down to 2 and the text still stands. The next one is update 149: it
    // brings the default text back and leaves the timer at 0.
    for (int i = 0; i < 48; ++i)
        m_pSMS->OnControl(1);
    EXPECT_EQ("Need points", Status());
    m_pSMS->OnControl(1);
    EXPECT_EQ("Need game points", Status());
    EXPECT_EQ(0, m_pSMS->GetResultTimer());

    // Code 4 has no text, so the line keeps its default and no countdown starts.
    ASSERT_EQ(1, Result(4));
    EXPECT_EQ("Need game points", Status());
    EXPECT_EQ(0, m_pSMS->GetResultTimer());
    ASSERT_EQ(1, Result(0));
    EXPECT_EQ("Success", Status());
    m_pSMS->Visible(FALSE, TRUE);
    ASSERT_EQ(1, Result(3));
    EXPECT_EQ("Success", Status()) << "a hidden window hears no result";
}

class OldPlayerSearchTest : public FriendListTest
{
  protected:
    void SetUp() override
    {
        FriendListTest::SetUp();
        m_pSearch = Screen<TCtUiSearchOldPlayer>(TCTGAMEUISYSTEM_SEARCH_OLDPLAYER);
        m_pResult = Screen<TCtUiOldPlayerList>(TCTGAMEUISYSTEM_OLDPLAYERLIST);
        m_pFail = Screen<TCtUiSearchOldPlayerFail>(TCTGAMEUISYSTEM_SEARCH_OLDPLAYER_FAIL);
        ASSERT_NE(nullptr, m_pSearch);
        ASSERT_NE(nullptr, m_pResult);
        ASSERT_NE(nullptr, m_pFail);
    }
    // The string table is global, so the rows added here are removed again; otherwise later tests
    // would read them.
    void TearDown() override
    {
        for (int i : m_Strings)
            g_GameStringTable.DeleteEntry(i);
        FriendListTest::TearDown();
    }
    // The table's rows for these ids; rows loaded before under the same ids go first.
    void Strings(const std::vector<std::string>& cells)
    {
        // The cells come in pairs of id and text, hence the step of 2. Ids without a row are
        // passed to DeleteEntry as well.
        for (size_t i = 0; i < cells.size(); i += 2)
            g_GameStringTable.DeleteEntry(std::stoi(cells[i]));
        // Half as many rows as cells, with two columns each. The table data belongs to this helper
        // and is freed when it returns.
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeTable(0, {static_cast<int>(cells.size()) / 2, 2}, cells));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        for (size_t i = 0; i < cells.size(); i += 2)
            m_Strings.push_back(std::stoi(cells[i]));
    }
    // The expected search packet, written by the same writer as the real one, so a difference in
    // any of the five fields shows up.
    static Bytes Find(int iKind, int iOption, int iFrom, int iTo)
    {
        TPrMsgFindOldPlayerCondition m;
        m.m_iOID = kOwn;
        m.m_iSearchKind = iKind;
        m.m_iSearchOption = iOption;
        m.m_iMinLevel = iFrom;
        m.m_iMaxLevel = iTo;
        return WriteLinkPayload(m);
    }
    // Ten players whatever the count says, each array exactly ten long.
    struct Answer
    {
        std::vector<int> ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        std::vector<GUtString> names{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"};
        std::vector<int> levels{50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
        std::vector<int> jobs{0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    };
    // Passes iCount on unchecked, even 15 or -4, while the arrays hold ten. The list itself has to
    // keep to its rows, or it would read past their end.
    void Show(int iCount)
    {
        const Answer a;
        m_pResult->ShowOldPlayers(iCount, a.ids.data(), a.names.data(), a.levels.data(), a.jobs.data());
    }
    // A row counts only if both its name and its pick button show, so a half-hidden row is missed
    // by the count.
    int ShownRows() const
    {
        int n = 0;
        for (int i = 0; i < TCtUiOldPlayerList::kRows; ++i)
            n += m_pResult->GetName(i)->IsVisible() && m_pResult->GetPick(i)->IsVisible() ? 1 : 0;
        return n;
    }

    TCtUiSearchOldPlayer* m_pSearch = nullptr;
    TCtUiOldPlayerList* m_pResult = nullptr;
    TCtUiSearchOldPlayerFail* m_pFail = nullptr;
    std::vector<int> m_Strings;
};

TEST_F(OldPlayerSearchTest, TheThreeScreensAreCentredAndHidden)
{
    struct Case
    {
        TCtUiBase* p;
        const char* pName;
    } cases[] = {{m_pResult, "UI_OLDPLAYERLIST"},
                 {m_pSearch, "UI_FINDOLDERPLAYERCONDITION"},
                 {m_pFail, "UI_FINDOLDERPLAYER_FAIL"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // Centred on a screen of 1024 x 768: (1024 - 284) / 2 = 370 and (768 - 194) / 2 = 287.
        EXPECT_EQ((1024 - 284) / 2, c.p->LX());
        EXPECT_EQ((768 - 194) / 2, c.p->LY());
        EXPECT_EQ(284, c.p->Width());
        EXPECT_EQ(194, c.p->Height());
        EXPECT_FALSE(c.p->IsVisible());
        EXPECT_STREQ(c.pName, c.p->UiName().c_str());
    }
    EXPECT_EQ(3600, m_pSearch->GetCoolDownSteps());
    EXPECT_EQ(1, m_pSearch->GetFirstChoice());
    EXPECT_EQ(0, m_pSearch->GetSecondChoice());
}

TEST_F(OldPlayerSearchTest, TwoQuickSearchesPassAndTheThirdWaitsUntilTheCoolDownHasRun)
{
    // The round without a table row comes first, since the second one loads row 579. Both must
    // give the same default text.
    for (const bool bTable : {false, true})
    {
        SCOPED_TRACE(bTable);
        // A window of its own in each round, so that no cool-down or count is carried over from
        // the last.
        TCtUiSearchOldPlayer search(m_pUi.get());
        if (bTable)
            Strings({"579", "%s seconds"}); // a conversion the call does not take: the default stands
        m_Factory.m_Sent.clear();
        m_pUi->m_Messages.clear();
        search.Visible(TRUE, TRUE);
        search.Search(1);
        EXPECT_FALSE(search.IsVisible());
        search.Search(1);
        EXPECT_EQ(2u, m_Factory.m_Sent.size());
        // Counted although the window is hidden after its search: 3600 - 30 = 3570 steps are left,
        // which at 30 steps a second is the 119 seconds of the notice.
        search.OnControl(30);
        search.Visible(TRUE, TRUE);
        search.Search(1);
        EXPECT_EQ(2u, m_Factory.m_Sent.size());
        EXPECT_TRUE(search.IsVisible()) << "a refused search leaves the window as it is";
        EXPECT_EQ((std::vector<std::string>{"3 Please search 119 seconds later."}), m_pUi->m_Messages);
        // One step is left after this, so the next search is still refused; the single step below
        // it ends the wait.
        search.OnControl(3569);
        search.Search(0);
        EXPECT_EQ(2u, m_Factory.m_Sent.size());
        search.OnControl(1);
        search.Search(1);
        EXPECT_EQ((qmtest::Payloads{Find(1, 0, 50, 100), Find(1, 0, 50, 100), Find(1, 0, 50, 100)}),
                  m_Factory.m_Sent);
        EXPECT_EQ(1, search.GetSearchCount()) << "after the cool-down the count starts again";
    }
    // This row takes the number as the call passes it, so it replaces the default text. No step
    // has passed since the searches, hence 3600 / 30 = 120.
    Strings({"579", "Wait %d s"});
    TCtUiSearchOldPlayer search(m_pUi.get());
    search.Search(1);
    search.Search(1);
    m_pUi->m_Messages.clear();
    search.Search(1);
    EXPECT_EQ((std::vector<std::string>{"3 Wait 120 s"}), m_pUi->m_Messages);
}

TEST_F(OldPlayerSearchTest, TheConditionsGoOutWithTheLevelsInOrder)
{
    m_pSearch->Visible(TRUE, TRUE);
    EXPECT_EQ(1, m_pSearch->OnLClick(m_pSearch->GetFirstRadio(0)));
    EXPECT_EQ(1, m_pSearch->OnLClick(m_pSearch->GetSecondRadio(3)));
    EXPECT_EQ(0, m_pSearch->GetFirstChoice());
    EXPECT_EQ(3, m_pSearch->GetSecondChoice());
    EXPECT_EQ(2, ClipRow(m_pSearch->GetSecondRadio(3)));
    EXPECT_EQ(0, ClipRow(m_pSearch->GetSecondRadio(0)));
    // Entered the wrong way round on purpose: the packet has to carry 50 as the lower and 99 as
    // the upper level.
    m_pSearch->GetLevelEdit(0)->Text("99");
    m_pSearch->GetLevelEdit(1)->Text("50");
    EXPECT_EQ(1, m_pSearch->OnLClick(m_pSearch->GetSearchButton(0)));
    // Runs the whole cool-down out, so the second search does not depend on how many are allowed
    // in a row.
    m_pSearch->OnControl(3600);
    m_pSearch->GetLevelEdit(0)->Text("");
    // The empty first edit is read as level 0, which gives the range 0 to 7.
    m_pSearch->GetLevelEdit(1)->Text("7");
    EXPECT_EQ(1, m_pSearch->OnLClick(m_pSearch->GetSearchButton(0)));
    EXPECT_EQ((qmtest::Payloads{Find(0, 3, 50, 99), Find(0, 3, 0, 7)}), m_Factory.m_Sent);
    EXPECT_EQ(0, m_pSearch->OnLClick(m_pSearch->GetHint()));
}

TEST_F(OldPlayerSearchTest, TheHintShowsOnlyOverTheSearchButtons)
{
    Strings({"576", "With conditions", "577", "Default"});
    m_pSearch->Visible(TRUE, TRUE);
    // Button 1 takes its hint from row 577. A control without a hint, such as the close button
    // below, gives back 0.
    EXPECT_EQ(1, m_pSearch->OnMouseIn(m_pSearch->GetSearchButton(1)));
    EXPECT_STREQ("Default", m_pSearch->GetHint()->Text().c_str());
    EXPECT_TRUE(m_pSearch->GetHint()->IsVisible());
    EXPECT_EQ(1, m_pSearch->OnMouseOut(m_pSearch->GetSearchButton(1)));
    EXPECT_FALSE(m_pSearch->GetHint()->IsVisible());
    EXPECT_EQ(0, m_pSearch->OnMouseIn(m_pSearch->GetCloseButton()));
}

TEST_F(OldPlayerSearchTest, AListShowsAtMostTenRowsAndHidesTheRest)
{
    Strings({"755", "Novice", "756", "Fighter"});
    // A count above the row limit is cut to ten, so row 9 is the last and holds P10 with id 10.
    Show(15);
    EXPECT_TRUE(m_pResult->IsVisible());
    EXPECT_EQ(10, ShownRows());
    EXPECT_STREQ("P10", m_pResult->GetName(9)->Text().c_str());
    EXPECT_EQ(10, m_pResult->GetRowOID(9));
    // Shown over the longer list on purpose: rows 3 to 9 were filled a moment ago and must be
    // hidden again.
    Show(3);
    EXPECT_EQ(3, ShownRows());
    EXPECT_STREQ("P3", m_pResult->GetName(2)->Text().c_str());
    EXPECT_STREQ("52", m_pResult->GetLevel(2)->Text().c_str());
    // Job 0 is named by row 755 and job 1 by row 756; the jobs alternate, so row 2 has job 0 and
    // row 1 has job 1.
    EXPECT_STREQ("Novice", m_pResult->GetJob(2)->Text().c_str());
    EXPECT_STREQ("Fighter", m_pResult->GetJob(1)->Text().c_str());
    for (int i = 3; i < 10; ++i)
        EXPECT_FALSE(m_pResult->GetLevel(i)->IsVisible()) << i;
    EXPECT_FALSE(m_pResult->GetResultName()->IsVisible());
    EXPECT_FALSE(m_pResult->GetChatButton()->IsVisible());
    // A negative count is taken as an empty list.
    Show(-4);
    EXPECT_EQ(0, ShownRows());
}

TEST_F(OldPlayerSearchTest, PickingAPlayerAsksHimAndHidingTheListClearsIt)
{
    Show(3);
    // The pick sends the same invitation as the friend list's add button. The window then swaps
    // its rows and headers for the picked name and the chat button.
    EXPECT_EQ(1, m_pResult->OnLClick(m_pResult->GetPick(0)));
    ASSERT_EQ(1u, m_Host.SentOf(651).size());
    EXPECT_EQ(BitPacker().PutTypeID(651).Put(kOwn, 32).Put(1, 32).Put(1, 1).PutString("P1").PutString("").LinkPayload(),
              m_Host.SentOf(651)[0]);
    EXPECT_EQ(1, m_pResult->GetPickedOID());
    EXPECT_STREQ("P1", m_pResult->GetResultName()->Text().c_str());
    EXPECT_TRUE(m_pResult->GetResultName()->IsVisible());
    EXPECT_TRUE(m_pResult->GetChatButton()->IsVisible());
    EXPECT_EQ(0, ShownRows());
    EXPECT_FALSE(m_pResult->GetHeader(0)->IsVisible());

    EXPECT_EQ(1, m_pResult->OnLClick(m_pResult->GetFriendListButton()));
    EXPECT_TRUE(m_pList->IsVisible());
    // Closing also clears the ids and texts, so the next list cannot show or pick a player of this
    // one.
    EXPECT_EQ(1, m_pResult->OnLClick(m_pResult->GetCloseButton()));
    EXPECT_FALSE(m_pResult->IsVisible());
    EXPECT_EQ(0, m_pResult->GetPickedOID());
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(0, m_pResult->GetRowOID(i));
        EXPECT_TRUE(m_pResult->GetName(i)->Text().IsEmpty());
        EXPECT_TRUE(m_pResult->GetLevel(i)->Text().IsEmpty());
        EXPECT_TRUE(m_pResult->GetJob(i)->Text().IsEmpty());
    }
    EXPECT_TRUE(m_pResult->GetResultName()->Text().IsEmpty());
}

TEST_F(OldPlayerSearchTest, TheAnswerFillsTheListOrShowsTheNotice)
{
    TPrMsgOldPlayerDataList answer;
    answer.m_iCount = 2;
    answer.m_aiOID[0] = 7, answer.m_aiOID[1] = 8;
    answer.m_asName[0] = "Ann", answer.m_asName[1] = "Bo";
    // Calls the handler directly, as if the packet had just arrived; only the first two places of
    // its arrays are filled.
    m_Factory.m_pPlayers->OnOldPlayerDataList(&answer, GUtMsgSource());
    EXPECT_TRUE(m_pResult->IsVisible());
    EXPECT_EQ(2, ShownRows());
    EXPECT_EQ(8, m_pResult->GetRowOID(1));

    // Left as constructed, without any player, which brings up the notice instead of the list.
    TPrMsgOldPlayerDataList none;
    m_Factory.m_pPlayers->OnOldPlayerDataList(&none, GUtMsgSource());
    EXPECT_TRUE(m_pFail->IsVisible());
    // The notice's default search goes through the same cool-down.
    m_pSearch->Search(1);
    m_pSearch->Search(1);
    m_Factory.m_Sent.clear();
    // The two searches above used up what is allowed before the wait, so this one is refused. The
    // notice closes all the same.
    EXPECT_EQ(1, m_pFail->OnLClick(m_pFail->GetDefaultButton()));
    EXPECT_FALSE(m_pFail->IsVisible());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    m_pFail->Visible(TRUE, TRUE);
    // The change button leads from the notice back to the search window, which its own last search
    // had hidden.
    EXPECT_EQ(1, m_pFail->OnLClick(m_pFail->GetChangeButton()));
    EXPECT_FALSE(m_pFail->IsVisible());
    EXPECT_TRUE(m_pSearch->IsVisible());
}
} // namespace
