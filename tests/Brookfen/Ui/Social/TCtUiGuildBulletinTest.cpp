// The two guild kinds' bulletins inside the real game UI system, over both real guild systems: the
// leader's lines joined and measured as they go out, the member's read-only view, the looks at opening.
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"

#include "Brookfen/Social/TNGdGuildMsg.h"
#include "Brookfen/Ui/Social/TCtUiNGuild.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiUltraEdit.h"
#include "support/GuildScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace qmtest;
using Lines = std::vector<std::string>;

// Holds both bulletin screens over their guild systems. Guild data enters through FirstData and
// SecondData, the look and the texts are read back through LookOf, EditorLines and BoardLines, and
// what Send puts out is read with SentBulletins. The editors take the guild's text at an opening,
// so a test that wants new data shown closes the screen, feeds the data and opens it again.
class GuildBulletinTest : public GuildScreenTest
{
  protected:
    // gtest constructs the fixture before it calls SetUp, so the flag already stands when the
    // set-up code runs. NGuilds() dereferences the factory's second guild system and depends on
    // it.
    GuildBulletinTest() { m_Factory.m_bSecondKind = true; }

    TCtUiGuildBulletin& First() { return *Screen<TCtUiGuildBulletin>(17); }
    TCtUiNGuildBulletin& Second() { return *Screen<TCtUiNGuildBulletin>(20); }
    TCtNGuildSystem& NGuilds() { return *m_Factory.m_pNGuilds; }

    // Position 0 gives the leader's look and position 2 the member's. The bulletin is one string
    // with line feeds between its lines. Calling this while the screen is open is allowed and is
    // what the test with the typing leader does.
    void FirstData(int iPosition, const char* pTopic, const char* pBulletin)
    {
        TGdMsgGuildInfoData info;
        info.m_iPosition = iPosition;
        info.m_iMemberCount = 2;
        info.m_sTopic = pTopic;
        info.m_sBulletin = pBulletin;
        Handle(info);
    }
    // The same data for the second kind, handed straight to its guild system. The ASSERT leaves
    // only this helper when it fails, so the calling test still runs on.
    void SecondData(int iPosition, const char* pTopic, const char* pBulletin)
    {
        TNGdMsgGuildInfoData info;
        info.m_iPosition = iPosition;
        info.m_iMemberCount = 2;
        info.m_sTopic = pTopic;
        info.m_sBulletin = pBulletin;
        ASSERT_EQ(1, NGuilds().HandleMsg(&info, nullptr));
    }
    // Writes the lines directly instead of typing them, so a line may be longer than the 59 bytes
    // that typing allows. Clearing first makes every line not given empty; an empty list leaves an
    // empty editor.
    static void SetLines(const TCtGuildBulletinViews& v, const Lines& lines)
    {
        v.m_pEditor->ClearText();
        for (size_t i = 0; i < lines.size(); ++i)
            v.m_pEditor->SetLineText((int)i, GUtString(lines[i].c_str()));
    }
    // Returns one entry for each editor line, empty ones included, so an expected list has to be
    // filled up with empty strings to ten.
    static Lines EditorLines(const TCtGuildBulletinViews& v)
    {
        Lines lines;
        for (int i = 0; i < TCtGuildBulletinViews::BULLETIN_EDIT_LINE; ++i)
            lines.push_back(v.m_pEditor->GetLineText(i).c_str());
        return lines;
    }
    // Returns only the messages the board holds, so twelve pieces give twelve entries and nothing
    // is filled up.
    static Lines BoardLines(const TCtGuildBulletinViews& v)
    {
        Lines lines;
        for (int i = 0; i < v.m_pBoard->CurMessageSize(); ++i)
            lines.push_back(v.m_pBoard->GetMessageString(i)->c_str());
        return lines;
    }
    // Which of the two looks the views show: editors, Send and Clear for the leader, views for a member.
    static std::string LookOf(const TCtGuildBulletinViews& v)
    {
        const bool bLeader = v.m_pTopicEdit->IsVisible() && v.m_pEditor->IsVisible() && v.m_pSend->IsVisible() &&
                             v.m_pClear->IsVisible();
        const bool bMember = v.m_pTopicView->IsVisible() && v.m_pBoard->IsVisible();
        // Not the plain opposite of bLeader: all four views must be hidden. With Send alone left
        // visible both bLeader and bNoLeader are false, and the result is "mixed" even when the
        // member's views show.
        const bool bNoLeader = !v.m_pTopicEdit->IsVisible() && !v.m_pEditor->IsVisible() &&
                               !v.m_pSend->IsVisible() && !v.m_pClear->IsVisible();
        const bool bNoMember = !v.m_pTopicView->IsVisible() && !v.m_pBoard->IsVisible();
        if (bLeader && bNoMember)
            return "leader";
        if (bMember && bNoLeader)
            return "member";
        return "mixed";
    }
    // Sends the text as key characters to the focused view, so the byte limit and the replacing of
    // characters take part, which SetLines goes around. Without the focus call the characters
    // would go to whichever view had the focus before.
    void Type(GUiView* pLine, const std::string& s)
    {
        GUiSystem::Focus(pLine);
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        for (char c : s)
            m_Driver.FireChar(static_cast<unsigned char>(c));
    }
    // Gives "topic|bulletin" for each message of the type, in sending order, and passes over other
    // messages. The type must be kFirstSend or kSecondSend, since whatever is not the first is
    // read as the second kind's message.
    std::vector<std::string> SentBulletins(int iType)
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < SentTypes().size(); ++i)
        {
            if (SentTypes()[i] != iType)
                continue;
            if (iType == TGdMsgUpdateTopicAndBulletin::GetStaticTypeID())
            {
                auto m = Sent<TGdMsgUpdateTopicAndBulletin>(i);
                out.push_back(std::string(m.m_sTopic.c_str()) + "|" + m.m_sBulletin.c_str());
            }
            else
            {
                auto m = Sent<TNGdMsgUpdateTopicAndBulletin>(i);
                out.push_back(std::string(m.m_sTopic.c_str()) + "|" + m.m_sBulletin.c_str());
            }
        }
        return out;
    }
    static std::string Repeat(const std::string& s, int n)
    {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += s;
        return r;
    }
    const int kFirstSend = TGdMsgUpdateTopicAndBulletin::GetStaticTypeID();
    const int kSecondSend = TNGdMsgUpdateTopicAndBulletin::GetStaticTypeID();
};

// The two screens share the size and the inner views and differ in the ESC key, the tips and the
// button places. In both, Clear begins where Send ends: 324 + 44 = 368 for the first kind and 368
// + 22 = 390 for the second.
TEST_F(GuildBulletinTest, BothAreBuiltHiddenWithTheirOwnButtonsAndLimits)
{
    struct Case
    {
        TCtUiBase* pScreen;
        const TCtGuildBulletinViews* pViews;
        bool bEsc;
        int iSendX, iClearX, iButtonW;
        bool bTips;
    } cases[] = {{&First(), &First().Views(), true, 324, 368, 44, true},
                 {&Second(), &Second().Views(), false, 368, 390, 22, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iSendX);
        const TCtGuildBulletinViews& v = *c.pViews;
        EXPECT_FALSE(c.pScreen->IsVisible());
        EXPECT_EQ(448, c.pScreen->Width());
        EXPECT_EQ(284, c.pScreen->Height());
        EXPECT_EQ(c.bEsc, c.pScreen->CanBeCloseByESC());
        EXPECT_EQ(c.iSendX, v.m_pSend->LX());
        EXPECT_EQ(268, v.m_pSend->LY());
        EXPECT_EQ(c.iButtonW, v.m_pSend->Width());
        EXPECT_EQ(c.iClearX, v.m_pClear->LX());
        EXPECT_EQ(410, v.m_pClose->LX());
        EXPECT_EQ(c.bTips, c.pScreen->GetTip(v.m_Tabs.Tab(0)) != nullptr);
        EXPECT_EQ(15, v.m_pBoard->LX());
        EXPECT_EQ(105, v.m_pBoard->LY());
        EXPECT_EQ(300, v.m_pBoard->MaxMessageSize());
        EXPECT_EQ(104, v.m_pEditor->LY());
        EXPECT_EQ(10, v.m_pEditor->LineCount());
        EXPECT_EQ(59, v.m_pEditor->MaxBytesPerLine());
        // The topic's limit in bytes; the apostrophe test types past it and keeps 32.
        EXPECT_EQ(32, v.m_pTopicEdit->MaxStringByte());
    }
}

// Empty lines between texts are kept and those after the last text are dropped: "a", "", "b" and
// seven empty lines go out as "a\n\nb". A wholly empty editor still sends, with an empty bulletin,
// because the topic is filled.
TEST_F(GuildBulletinTest, TheLeadersLinesGoOutJoinedUpToTheLastLineWithText)
{
    AddMe(kGuild);
    FirstData(0, "old", "");
    First().ShowUi();
    ASSERT_EQ("leader", LookOf(First().Views()));
    struct Case
    {
        Lines lines;
        const char* pSent;
    } cases[] = {
        {{"a", "", "b"}, "a\n\nb"},
        {{"", "", "x", "", "", "y"}, "\n\nx\n\n\ny"},
        {{"", "", "", "", "", "", "", "", "", "z"}, "\n\n\n\n\n\n\n\n\nz"},
        {{}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pSent);
        // Each round compares the whole list of sent bulletins with one entry, so the message of
        // the round before has to go first.
        ClearSent();
        SetLines(First().Views(), c.lines);
        First().Views().m_pTopicEdit->Text(GUtString("T"));
        Click(First(), First().Views().m_pSend);
        EXPECT_EQ((std::vector<std::string>{std::string("T|") + c.pSent}), SentBulletins(kFirstSend));
    }
}

// The first kind measures the text as UTF-8, while the editor holds it in the system code page.
// The wide character takes 2 bytes there and 3 in UTF-8, so the two ways of counting part clearly.
TEST_F(GuildBulletinTest, TheLimitCountsUtf8BytesAndAnEmptyTopicSendsNothing)
{
    const std::string sWide = SystemText("あ").c_str();
    ASSERT_EQ(2u, sWide.size()) << "the system code page is 932";
    AddMe(kGuild);
    FirstData(0, "", "");
    First().ShowUi();
    First().Views().m_pTopicEdit->Text(GUtString("T"));

    // 101 characters are 202 bytes in the editor but 303 in UTF-8, past the limit of 300. Counted
    // in the code page they would pass.
    SetLines(First().Views(), {Repeat(sWide, 101)});
    Click(First(), First().Views().m_pSend);
    EXPECT_TRUE(SentBulletins(kFirstSend).empty());
    EXPECT_EQ((std::vector<std::string>{"0 Bulletin content is over limit chars"}), m_pUi->m_Messages);
    EXPECT_EQ(Repeat(sWide, 101), EditorLines(First().Views())[0]) << "the editor keeps the text";

    // Ten full typed lines are 590 bytes and 9 line feeds: refused, not cut.
    m_pUi->m_Messages.clear();
    First().Views().m_pEditor->ClearText();
    for (int i = 0; i < 10; ++i)
        Type(First().Views().m_pEditor->Line(i), Repeat("x", 70));
    // Each line was typed with 70 characters and keeps 59, the editor's limit for one line.
    EXPECT_EQ(Repeat("x", 59), EditorLines(First().Views())[9]);
    Click(First(), First().Views().m_pSend);
    EXPECT_TRUE(SentBulletins(kFirstSend).empty());
    EXPECT_EQ(1u, m_pUi->m_Messages.size());

    // 100 wide characters are exactly 300 bytes in UTF-8, so the length allows sending and only
    // the empty topic can hold it back.
    SetLines(First().Views(), {Repeat(sWide, 100)});
    First().Views().m_pTopicEdit->Text(GUtString());
    Click(First(), First().Views().m_pSend);
    EXPECT_TRUE(SentBulletins(kFirstSend).empty()) << "no topic";
    // The messages were not cleared since the last refusal, so a count still at 1 means the empty
    // topic is refused without a message.
    EXPECT_EQ(1u, m_pUi->m_Messages.size());

    First().Views().m_pTopicEdit->Text(GUtString("T"));
    // The editor still holds the 300 bytes from before; with a topic the same text now goes out,
    // so the limit itself is allowed.
    Click(First(), First().Views().m_pSend);
    EXPECT_EQ((std::vector<std::string>{"T|" + Repeat(sWide, 100)}), SentBulletins(kFirstSend));
}

// The text has twelve pieces. The member's board shows all of them, also "rest", which no line
// feed ends, while the leader's ten editor lines stop at "p9".
TEST_F(GuildBulletinTest, AMemberReadsEveryPieceWhileTheLeaderGetsTenLines)
{
    AddMe(kGuild);
    const char* pBulletin = "p0\np1\n\np3\np4\np5\np6\np7\np8\np9\np10\nrest";
    FirstData(2, "Hello", pBulletin);
    First().ShowUi();
    EXPECT_EQ("member", LookOf(First().Views()));
    EXPECT_STREQ("Hello", First().Views().m_pTopicView->Text().c_str());
    EXPECT_EQ((Lines{"p0", "p1", "", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "rest"}),
              BoardLines(First().Views()));
    ClearSent();
    // Both buttons are hidden in the member's look, and a click aimed at them must still send
    // nothing.
    Click(First(), First().Views().m_pSend);
    Click(First(), First().Views().m_pClear);
    EXPECT_TRUE(SentTypes().empty());

    First().CloseUi();
    FirstData(0, "Hello", pBulletin);
    First().ShowUi();
    EXPECT_EQ("leader", LookOf(First().Views()));
    EXPECT_STREQ("Hello", First().Views().m_pTopicEdit->Text().c_str());
    EXPECT_EQ((Lines{"p0", "p1", "", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}), EditorLines(First().Views()));
}

// Guild data that comes in while the leader's look is open must not overwrite a half-written text.
// It is kept by the guild system and reaches the editors at the next opening.
TEST_F(GuildBulletinTest, DataArrivingWhileTheLeaderTypesLeaveTheEditors)
{
    AddMe(kGuild);
    FirstData(0, "Topic", "one\ntwo");
    First().ShowUi();
    ASSERT_EQ((Lines{"one", "two", "", "", "", "", "", "", "", ""}), EditorLines(First().Views()));
    Type(First().Views().m_pEditor->Line(2), "mine");
    // Brings another topic and another bulletin; neither may replace what the editors show, typed
    // or not.
    FirstData(0, "Other", "three");
    EXPECT_EQ((Lines{"one", "two", "mine", "", "", "", "", "", "", ""}), EditorLines(First().Views()));
    EXPECT_STREQ("Topic", First().Views().m_pTopicEdit->Text().c_str());
    // A new opening starts from the guild's text again.
    First().CloseUi();
    // The opening fills the editors from the data that came last, so "three" stands where "one"
    // was.
    First().ShowUi();
    EXPECT_EQ("three", EditorLines(First().Views())[0]);
}

TEST_F(GuildBulletinTest, TheApostropheIsReplacedOnlyInTheBulletinLines)
{
    AddMe(kGuild);
    FirstData(0, "", "");
    First().ShowUi();
    Type(First().Views().m_pEditor->Line(0), "it's");
    EXPECT_EQ("it`s", EditorLines(First().Views())[0]);
    // 44 bytes are typed and 32 stay: the 4 of "it's", with its apostrophe, and 28 of the 40
    // letters.
    Type(First().Views().m_pTopicEdit, "it's" + Repeat("y", 40));
    EXPECT_EQ("it's" + Repeat("y", 28), std::string(First().Views().m_pTopicEdit->Text().c_str()));
}

// Every opening shows one look, also before the first guild data.
TEST_F(GuildBulletinTest, EveryOpeningShowsTheLookOfTheOwnPosition)
{
    // No guild data are fed here, so the position is still unset; the opening must settle on the
    // member's look and not leave a mixture.
    AddMe(kGuild);
    First().ShowUi();
    EXPECT_FALSE(First().IsRefreshPending());
    EXPECT_EQ("member", LookOf(First().Views()));
}

// The tab click does three things: it asks for the member list's page, puts the member list where
// the bulletin stood, and stores tab 1 in the information screen, which remembers the tab for all
// of them.
TEST_F(GuildBulletinTest, TheMemberTabAsksForTheShownPageAndHandsOver)
{
    AddMe(kGuild);
    FirstData(0, "", "");
    First().ShowUi();
    First().MoveTo(40, 50);
    ClearSent();
    Click(First(), First().Views().m_Tabs.Tab(1));
    std::vector<int> pages;
    for (size_t i = 0; i < SentTypes().size(); ++i)
        if (SentTypes()[i] == TGdMsgAskMemberData::GetStaticTypeID())
            pages.push_back(Sent<TGdMsgAskMemberData>(i).m_iPage);
    // The member list is on its first page, index 0, and the request counts from 1. Comparing the
    // whole list also catches a second request.
    EXPECT_EQ((std::vector<int>{1}), pages);
    EXPECT_FALSE(First().IsVisible());
    EXPECT_TRUE(Member().IsVisible());
    EXPECT_EQ(40, Member().LX());
    EXPECT_EQ(1, Info().GetCurrentTab());
}

// The second kind ends each of the ten lines with a line feed and drops none, so an empty editor
// sends ten line feeds where the first kind sends an empty text.
TEST_F(GuildBulletinTest, TheSecondKindSendsTenLineFeedsAndCountsLocalBytes)
{
    // No guild of the first kind and number 5 for the second.
    AddMe(0, 5);
    SecondData(0, "", "");
    Second().ShowUi();
    ASSERT_EQ("leader", LookOf(Second().Views()));
    Second().Views().m_pTopicEdit->Text(GUtString("T"));
    ClearSent();
    Click(Second(), Second().Views().m_pSend);
    EXPECT_EQ((std::vector<std::string>{"T|" + Repeat("\n", 10)}), SentBulletins(kSecondSend));
    // Sending also puts the topic into the read-only view, without waiting for new guild data.
    EXPECT_STREQ("T", Second().Views().m_pTopicView->Text().c_str());

    // 290 bytes of text and ten line feeds are the limit.
    const Lines full = {Repeat("a", 59), Repeat("b", 59), Repeat("c", 59), Repeat("d", 59), Repeat("e", 54)};
    SetLines(Second().Views(), full);
    ClearSent();
    Click(Second(), Second().Views().m_pSend);
    ASSERT_EQ(1u, SentBulletins(kSecondSend).size());
    EXPECT_EQ(302u, SentBulletins(kSecondSend)[0].size()) << "T, the bar and 300 bytes";

    Lines over = full;
    // One byte more makes 301, which is refused.
    over[4] += "!";
    SetLines(Second().Views(), over);
    ClearSent();
    Click(Second(), Second().Views().m_pSend);
    EXPECT_TRUE(SentBulletins(kSecondSend).empty());
    EXPECT_EQ((std::vector<std::string>{"0 Bulletin content is over limit chars300"}), m_pUi->m_Messages);
}

// "last" has no line feed behind it and is left out, in the member's board as well as in the
// leader's editors. The first kind shows such a tail.
TEST_F(GuildBulletinTest, TheSecondKindShowsOnlyPiecesEndedByALineFeed)
{
    AddMe(0, 5);
    SecondData(2, "Hi", "a\n\nb\nlast");
    Second().ShowUi();
    EXPECT_EQ("member", LookOf(Second().Views()));
    EXPECT_EQ((Lines{"a", "", "b"}), BoardLines(Second().Views()));
    EXPECT_STREQ("Hi", Second().Views().m_pTopicView->Text().c_str());

    // A member who becomes leader gets the editors at the next opening, and loses them again.
    Second().CloseUi();
    SecondData(0, "Hi", "a\n\nb\nlast");
    Second().ShowUi();
    EXPECT_EQ("leader", LookOf(Second().Views()));
    EXPECT_EQ((Lines{"a", "", "b", "", "", "", "", "", "", ""}), EditorLines(Second().Views()));
    Second().CloseUi();
    SecondData(2, "Hi", "");
    Second().ShowUi();
    EXPECT_EQ("member", LookOf(Second().Views()));
}

// Unlike the first kind, the change to the member list sends nothing. The tab is stored in the
// second kind's own information screen, number 18.
TEST_F(GuildBulletinTest, TheSecondKindsMemberTabSendsNoPageRequest)
{
    AddMe(0, 5);
    SecondData(2, "", "");
    Second().ShowUi();
    ClearSent();
    Click(Second(), Second().Views().m_Tabs.Tab(1));
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_FALSE(Second().IsVisible());
    EXPECT_TRUE(Screen<TCtUiNGuildMember>(19)->IsVisible());
    EXPECT_EQ(1, Screen<TCtUiNGuildInfo>(18)->GetCurrentTab());
}
} // namespace
