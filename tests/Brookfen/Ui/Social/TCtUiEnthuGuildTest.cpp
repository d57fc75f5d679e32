// The mentor-brigade screens inside the real game UI system, over the real guild system and chat board:
// the list's rows and selection, the application, the leader's settings and answer.
#include "Brookfen/Ui/Social/TCtUiEnthuGuild.h"

#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/GuildScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace qmtest;

// The screens are fetched from the UI system by their number at each call. Answers go in through
// Handle, as from the network, and what the screens send is read back with SentTypes and Sent.
class EnthuGuildTest : public GuildScreenTest
{
  protected:
    TCtUiEnthuGuild& List() { return *Screen<TCtUiEnthuGuild>(107); }
    TCtUiEnthuGuildRequest& Request() { return *Screen<TCtUiEnthuGuildRequest>(108); }
    TCtUiEnthuGuildSetting& Setting() { return *Screen<TCtUiEnthuGuildSetting>(109); }
    TCtUiEnthuGuildReply& Reply() { return *Screen<TCtUiEnthuGuildReply>(110); }
    TCtUiMsgBoard& Board() { return *Screen<TCtUiMsgBoard>(5); }

    // Brigades 900, 901 ... led by 700, 701 ..., named g0, l0, c0 ...
    static std::vector<TGdEnthuGuildEntry> Entries(int n)
    {
        std::vector<TGdEnthuGuildEntry> v;
        for (int i = 0; i < n; ++i)
        {
            TGdEnthuGuildEntry e;
            // Guild and leader ids come from different ranges, so a mix-up of the two shows in a
            // test: row 1 is brigade 901 with leader 701.
            e.m_iGuildID = 900 + i;
            e.m_iLeaderID = 700 + i;
            e.m_sText[TCtUiEnthuGuild::kLeaderName] = ("l" + std::to_string(i)).c_str();
            e.m_sText[TCtUiEnthuGuild::kGuildName] = ("g" + std::to_string(i)).c_str();
            e.m_sText[TCtUiEnthuGuild::kComment] = ("c" + std::to_string(i)).c_str();
            v.push_back(e);
        }
        return v;
    }
    // The answer to a list request as the guild system gets it.
    void ListAnswer(int n)
    {
        TGdMsgEnthuListGetRC answer;
        answer.m_Entries = Entries(n);
        // The list is not filled directly; the guild system handles the answer and opens the list,
        // even for zero entries.
        Handle(answer);
    }
    // A row counts as selected when its name, leader and comment cells have the selected colour
    // together.
    bool Selected(int iRow)
    {
        const GUiColor c = List().SelectedFont().Color();
        return List().NameCell(iRow)->Font().Color() == c && List().LeaderCell(iRow)->Font().Color() == c &&
               List().CommentCell(iRow)->Font().Color() == c;
    }
    // Counts by the name cells alone. Used beside Selected, it shows that no second row kept the
    // colour.
    int SelectedRows()
    {
        int n = 0;
        for (int i = 0; i < TCtUiEnthuGuild::kRows; ++i)
            n += List().NameCell(i)->Font().Color() == List().SelectedFont().Color();
        return n;
    }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }
};

TEST_F(EnthuGuildTest, TheFourAreCentredHiddenAndNamed)
{
    struct Case
    {
        TCtUiBase* pScreen;
        int w, h;
        const char* pName;
    } cases[] = {{&List(), 440, 194, "UiEnthuGuild"},
                 {&Request(), 270, 112, "TCtUiEnthuGuildRequest"},
                 {&Setting(), 270, 112, "TCtUiEnthuGuildSetting"},
                 {&Reply(), 310, 112, "TCtUiEnthuGuildReply"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        EXPECT_FALSE(c.pScreen->IsVisible());
        // For the list, 440 by 194, this is (292, 287) on the 1024 by 768 screen.
        EXPECT_EQ((1024 - c.w) / 2, c.pScreen->LX());
        EXPECT_EQ((768 - c.h) / 2, c.pScreen->LY());
        EXPECT_EQ(c.w, c.pScreen->Width());
        EXPECT_TRUE(c.pScreen->CanBeCloseByESC());
        EXPECT_STREQ(c.pName, c.pScreen->UiName().c_str());
    }
    EXPECT_EQ(404, List().CloseButton()->LX());
    for (int i = 0; i < TCtUiEnthuGuild::kRows; ++i)
    {
        // Rows are 16 apart from 42 down, so row 7 is at 42 + 112 = 154.
        EXPECT_EQ(42 + 16 * i, List().NameCell(i)->LY());
        EXPECT_EQ(115, List().LeaderCell(i)->LX());
        EXPECT_EQ(200, List().CommentCell(i)->LX());
    }
    // The limits count bytes, not characters: 40 bytes hold twenty characters of two bytes.
    EXPECT_EQ(40, Request().MessageEdit()->MaxStringByte());
    EXPECT_EQ(36, Setting().CommentEdit()->MaxStringByte());
}

TEST_F(EnthuGuildTest, NineBrigadesFillEightRowsAndEveryFillSelectsRowZero)
{
    ListAnswer(9);
    ASSERT_TRUE(List().IsVisible());
    // The ninth brigade stays in the list's data although the eight rows end at g7.
    EXPECT_EQ(9u, List().GetEnthuList().size());
    EXPECT_EQ("g7", Text(List().NameCell(7)));
    EXPECT_EQ("l7", Text(List().LeaderCell(7)));
    EXPECT_EQ("c7", Text(List().CommentCell(7)));
    EXPECT_EQ(0, List().GetSelectIndex());
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(1, SelectedRows());

    // Name and comment cells select a row; a leader cell does not, so the click on row 5 below
    // leaves row 3 selected.
    Click(List(), List().CommentCell(3));
    EXPECT_EQ(3, List().GetSelectIndex());
    Click(List(), List().LeaderCell(5));
    EXPECT_EQ(3, List().GetSelectIndex()) << "leader cells do not select";
    EXPECT_TRUE(Selected(3));
    EXPECT_EQ(1, SelectedRows());

    // A shorter list must reset the selection and blank the rows the longer one had filled.
    ListAnswer(2);
    EXPECT_EQ(0, List().GetSelectIndex());
    EXPECT_EQ("", Text(List().NameCell(2)));
    Click(List(), List().NameCell(6));
    EXPECT_EQ(6, List().GetSelectIndex()) << "an empty row is selectable";
}

TEST_F(EnthuGuildTest, JoinFillsTheApplicationAndApplySendsTheEditsText)
{
    ListAnswer(3);
    // Row 1 rather than 0, so the ids prove that the selection is used and not the first entry.
    Click(List(), List().NameCell(1));
    Click(List(), List().JoinButton());
    EXPECT_FALSE(List().IsVisible());
    ASSERT_TRUE(Request().IsVisible());
    EXPECT_EQ(std::string(SystemText("師団「g1」の　l1　さんに").c_str()), Text(Request().AddresseeLine()));
    EXPECT_STREQ(SystemText("師団に入れてください。").c_str(), Request().MessageEdit()->Text().c_str());
    EXPECT_EQ(901u, Request().GetGuildID());
    EXPECT_EQ(701, Request().GetLeaderID());

    // Overwrites the default message just checked, to show that an empty text is not replaced when
    // it is sent.
    Request().MessageEdit()->Text(GUtString(""));
    // Forgets what was sent so far, so that message 0 is the application.
    ClearSent();
    Click(Request(), Request().ApplyButton());
    ASSERT_EQ((std::vector<int>{12722}), SentTypes());
    auto m = Sent<TGdMsgEnthuJoinRequestCR>(0);
    EXPECT_EQ(901, m.m_iGuildID);
    EXPECT_EQ(701, m.m_iLeaderID);
    EXPECT_STREQ("", m.m_sText.c_str()) << "sent unchanged, empty too";
    EXPECT_FALSE(Request().IsVisible());
}

TEST_F(EnthuGuildTest, AnEmptyListOrRowNamesNoBrigadeToJoinOrTalkTo)
{
    // A name that no entry has, so a change of the chat target by the talk button would show.
    Board().SetTargetName(GUtString("Zed"));
    ListAnswer(0);
    ASSERT_TRUE(List().IsVisible());
    // The index is 0 even with no entries, so the buttons must compare it with the size of the
    // list before they use it.
    EXPECT_EQ(0, List().GetSelectIndex());
    Click(List(), List().JoinButton());
    Click(List(), List().TalkButton());
    EXPECT_TRUE(List().IsVisible());
    EXPECT_FALSE(Request().IsVisible());
    EXPECT_STREQ("Zed", Board().GetTargetName().c_str());

    ListAnswer(2);
    // Row 4 can be selected although the list ends at row 1; joining from there must open nothing.
    Click(List(), List().NameCell(4));
    Click(List(), List().JoinButton());
    EXPECT_FALSE(Request().IsVisible());
    Click(List(), List().NameCell(1));
    Click(List(), List().TalkButton());
    EXPECT_STREQ("l1", Board().GetTargetName().c_str());
    // Talking leaves the list open, while joining closes it.
    EXPECT_TRUE(List().IsVisible());
}

TEST_F(EnthuGuildTest, OpeningTheListClosesEveryDialog)
{
    // Each of these setters also opens its dialog, so three are open before the list is shown.
    Request().SetTarget(GUtString("g"), GUtString("l"), 1, 2);
    Setting().SetSetting(0, GUtString("x"));
    Reply().SetRequest(GUtString("Bob"), 300, GUtString("hi"));
    ASSERT_TRUE(Request().IsVisible() && Setting().IsVisible() && Reply().IsVisible());
    ClearSent();
    List().ShowUi();
    EXPECT_TRUE(List().IsVisible());
    EXPECT_FALSE(Request().IsVisible());
    EXPECT_FALSE(Setting().IsVisible());
    EXPECT_FALSE(Reply().IsVisible());
    // The reply's close box sends a refusal, so the list has to hide that dialog by another way,
    // or the applicant would be turned down unasked.
    EXPECT_TRUE(SentTypes().empty()) << "closing the reply dialog answers nothing";
}

TEST_F(EnthuGuildTest, TheSettingsSendWhatTheMarksShow)
{
    TGdMsgEnthuSettingGetRC got;
    got.m_iFlag = 1;
    got.m_sText = "come";
    // The answer with the current settings both fills the dialog and opens it.
    Handle(got);
    ASSERT_TRUE(Setting().IsVisible());
    EXPECT_EQ(1, Setting().GetEnthuOn());
    ClearSent();
    // OK with nothing touched must send back the flag and text just received.
    Click(Setting(), Setting().OkButton());
    ASSERT_EQ((std::vector<int>{12730}), SentTypes());
    EXPECT_EQ(1, Sent<TGdMsgEnthuSettingCR>(0).m_iFlag);
    EXPECT_STREQ("come", Sent<TGdMsgEnthuSettingCR>(0).m_sText.c_str());
    EXPECT_FALSE(Setting().IsVisible());

    Setting().SetSetting(1, GUtString("c"));
    // The mark changes the dialog's own state at once, but cancel drops it without a message.
    Click(Setting(), Setting().OffMark());
    EXPECT_EQ(0, Setting().GetEnthuOn());
    ClearSent();
    Click(Setting(), Setting().CancelButton());
    EXPECT_TRUE(SentTypes().empty());
    // Starts from off, so the 1 sent below can come just from the click on the mark.
    Setting().SetSetting(0, GUtString("c"));
    Click(Setting(), Setting().OnMark());
    Click(Setting(), Setting().OkButton());
    ASSERT_EQ(1u, SentTypes().size());
    EXPECT_EQ(1, Sent<TGdMsgEnthuSettingCR>(0).m_iFlag);
}

TEST_F(EnthuGuildTest, TheReplysCloseBoxRefusesAndPMStaysOpen)
{
    struct Case
    {
        const char* pButton;
        int iAccept;
    } cases[] = {{"ok", 1}, {"cancel", 0}, {"close", 0}};
    // Each pass opens the dialog anew, because an answer closes it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pButton);
        Reply().SetRequest(GUtString("Bob"), 300, GUtString("hi"));
        EXPECT_EQ(std::string(SystemText("「Bob」さんから師団申請が届きました。").c_str()), Text(Reply().ApplicationLine()));
        EXPECT_EQ("Msg:hi", Text(Reply().MessageLine()));
        // The private message sets the chat target and leaves the application unanswered, so the
        // dialog must stay for the button that follows.
        Click(Reply(), Reply().PMButton());
        EXPECT_TRUE(Reply().IsVisible());
        EXPECT_STREQ("Bob", Board().GetTargetName().c_str());
        // Cleared after the PM click, so the check below sees the answer alone.
        ClearSent();
        GUiTouch* p = std::string(c.pButton) == "ok"       ? Reply().OkButton()
                      : std::string(c.pButton) == "cancel" ? Reply().CancelButton()
                                                           : Reply().CloseButton();
        Click(Reply(), p);
        // One message for each button, the close box included: the applicant gets an answer either
        // way.
        ASSERT_EQ((std::vector<int>{12726}), SentTypes());
        EXPECT_EQ(c.iAccept, Sent<TGdMsgEnthuJoinReplyCR>(0).m_iAccept);
        EXPECT_EQ(300, Sent<TGdMsgEnthuJoinReplyCR>(0).m_iApplicantID);
        EXPECT_FALSE(Reply().IsVisible());
    }
}

// Names and texts from the network and format texts from the table cannot overrun or misread a line.
TEST_F(EnthuGuildTest, FormattedLinesAreCheckedAndCutAtAWholeCharacter)
{
    // One wide character, two bytes in the system's encoding, so the long name comes to 2000
    // bytes.
    const std::string sWide = SystemText("あ").c_str();
    std::string sLong;
    for (int i = 0; i < 1000; ++i)
        sLong += sWide;
    Reply().SetRequest(GUtString(sLong.c_str()), 1, GUtString(sLong.c_str()));
    const std::string sLine = Text(Reply().ApplicationLine());
    EXPECT_LT(sLine.size(), 300u);
    // The whole line is made of two-byte characters, so an odd length would mean that the cut fell
    // inside one.
    EXPECT_EQ(0u, sLine.size() % 2) << "no half character";
    // The long text is cut at its end; the prefix in front of it must survive.
    EXPECT_EQ(0u, Text(Reply().MessageLine()).rfind("Msg:", 0));

    // The list pairs a text number with its text. 1962 is the addressee line and asks for a number
    // first, where the screen passes two names; 1968 is the message line and takes one text, as it
    // should.
    Strings({"1962", "%d to %s", "1968", "M=%s"});
    Request().SetTarget(GUtString("g"), GUtString("l"), 1, 2);
    EXPECT_EQ(std::string(SystemText("師団「g」の　l　さんに").c_str()), Text(Request().AddresseeLine()))
        << "a table text that takes other arguments gives way to the default";
    Reply().SetRequest(GUtString("Bob"), 1, GUtString("hi"));
    // A table text with the right arguments is used, so the fallback above comes from the mismatch
    // and not from the table being ignored.
    EXPECT_EQ("M=hi", Text(Reply().MessageLine()));
}
} // namespace
