// The guild information screen, the member list and the aid-rate dialog inside the real game UI system,
// over the real guild system and the common data's guild level table.
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"

#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"
#include "Brookfen/Ui/Social/TCtUiNGuild.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/GuildScreenFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using namespace qmtest;

// One list for all recording screens, whichever base they have. It outlives a single test, so
// BeforeScreens empties it.
std::vector<std::string>& ScreenCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// A neighbouring screen that records being shown and closed.
template <class Base> class RecNeighbour : public Base
{
  public:
    // The base is built as usual, so the neighbour is a whole screen with its views; only opening
    // and closing are replaced.
    RecNeighbour(GUiView* pParent, const char* pName) : Base(pParent), m_sName(pName) {}
    // Does not call the base, so the neighbour's own opening work adds no messages to those a test
    // compares. "this->" is needed because the base depends on the template parameter.
    void OnUiOpen() override
    {
        ScreenCalls().push_back(m_sName + " open");
        this->Visible(TRUE, TRUE);
    }
    void OnUiClose() override
    {
        ScreenCalls().push_back(m_sName + " close");
        this->Visible(FALSE, TRUE);
    }
    std::string m_sName;
};

// The information screen, the member list and the aid-rate dialog are real; the bulletin and the
// second kind's information screen are recorders. A test sets the own player with AddMe, feeds
// data with GuildData and Page, clicks, and then compares the sent messages and ScreenCalls.
class GuildScreensTest : public GuildScreenTest
{
  protected:
    void BeforeScreens() override
    {
        // Also runs when a test calls SetUp again between its cases, so each case starts with an
        // empty list.
        ScreenCalls().clear();
        m_pUi->m_Makers[17] = [](TCtGameUiSystem* p) {
            return new RecNeighbour<TCtUiGuildBulletin>(p, "bulletin");
        };
        m_pUi->m_Makers[18] = [](TCtGameUiSystem* p) { return new RecNeighbour<TCtUiNGuildInfo>(p, "second"); };
    }
    // Members with the levels, second levels and aid rates given; the first is online.
    void Page(const std::vector<std::vector<int>>& members)
    {
        TGdMsgGuildMemberData page;
        page.m_iCount = (int)members.size();
        // Each entry must have three values. The members get the numbers 500, 501 and so on and
        // the names "m0", "m1", by which the tests know the rows.
        for (size_t i = 0; i < members.size(); ++i)
        {
            TGdGuildMemberData& m = page.m_Members[i];
            m.m_iID = 500 + (int)i;
            m.m_sName = ("m" + std::to_string(i)).c_str();
            m.m_iLevel = members[i][0];
            m.m_iSubLevel = members[i][1];
            m.m_iAidRate = members[i][2];
            m.m_iPosition = 2;
            m.m_iOnline = i == 0 ? 1 : 0;
        }
        Handle(page);
    }
    // Gives the pages as they stand in the messages, counted from 1, while GetPage() counts from
    // 0.
    std::vector<int> AskedPages()
    {
        std::vector<int> pages;
        for (size_t i = 0; i < SentTypes().size(); ++i)
            if (SentTypes()[i] == TGdMsgAskMemberData::GetStaticTypeID())
                pages.push_back(Sent<TGdMsgAskMemberData>(i).m_iPage);
        return pages;
    }
    static std::string Text(GUiText* p) { return p->Text().c_str(); }
};

TEST_F(GuildScreensTest, TheTableMakesTheFourGuildScreensHidden)
{
    for (int iID : {15, 16, 90, 91})
    {
        SCOPED_TRACE(iID);
        ASSERT_NE(nullptr, m_pUi->Get(iID));
        EXPECT_FALSE(m_pUi->Get(iID)->IsVisible());
    }
    EXPECT_EQ(200, Info().LX());
    EXPECT_EQ(100, Info().LY());
    EXPECT_EQ(448, Info().Width());
    EXPECT_EQ(196, Info().Height());
    EXPECT_TRUE(Info().CanBeCloseByESC());
    EXPECT_TRUE(Member().CanBeCloseByESC());
    EXPECT_FALSE(AidRate().CanBeCloseByESC());
    // The tabs stand at 13, 39 and 65 on both screens, so a change of screen leaves them at the
    // same place in the window.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(13 + 26 * i, Info().Tab(i)->LX());
        EXPECT_EQ(18, Info().Tab(i)->LY());
        EXPECT_EQ(13 + 26 * i, Member().Tab(i)->LX());
        EXPECT_STREQ(("UiGuBu0" + std::to_string(i)).c_str(), Info().Tab(i)->GetImageName().c_str());
        ASSERT_NE(nullptr, Info().GetTip(Info().Tab(i)));
        EXPECT_STREQ("NO Guild Tip", Info().GetTip(Info().Tab(i))->c_str());
    }
}

// A bonus is the row's value less 100: 95 shows "-5" and 110 shows "10". The experience is shown
// as a part of the row's need but held below 100%, so 100 of 100 and 250 of 100 both give "99.99%"
// and a bar of 99. A need of 0 gives 0% instead of a division, and a level without a row shows
// zeros.
TEST_F(GuildScreensTest, ProgressAndBonusesFollowTheLevelRow)
{
    Levels({{1, 100, 100, 100, 100, 95, 100, 110}, {2, 0, 120, 0, 0, 0, 0, 0}});
    AddMe(kGuild);
    struct Case
    {
        int iLevel;
        int iExp;
        const char* pPercent;
        int iBar;
        std::vector<std::string> bonuses;
    } cases[] = {
        {1, 0, " 0.00%", 0, {"0", "0", "-5", "0", "10"}},
        {1, 100, "99.99%", 99, {"0", "0", "-5", "0", "10"}},
        {1, 250, "99.99%", 99, {"0", "0", "-5", "0", "10"}},
        {1, 49, "49.00%", 49, {"0", "0", "-5", "0", "10"}},
        // Experience past 2^31 is still more than the need.
        {1, -1, "99.99%", 99, {"0", "0", "-5", "0", "10"}},
        // A row without need, and no row at all.
        {2, 40, " 0.00%", 0, {"20", "-100", "-100", "-100", "-100"}},
        {9, 40, " 0.00%", 0, {"0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iLevel * 1000 + c.iExp);
        // The arguments are the position, the member count, the level and the experience.
        GuildData(0, 3, c.iLevel, c.iExp);
        Info().RefreshGuildInfo();
        EXPECT_EQ(c.pPercent, Text(Info().ExpValue()));
        EXPECT_EQ(c.iBar, Info().ExpBar()->CurValue());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c.bonuses[i], Text(Info().BonusValue(i))) << i;
        EXPECT_EQ(std::to_string(c.iLevel), Text(Info().LevelValue()));
    }
    EXPECT_EQ("Oaks", Text(Info().NameValue()));
    EXPECT_EQ("Ada", Text(Info().LeaderValue()));
    EXPECT_EQ("Hill", Text(Info().RedoubtValue()));
    EXPECT_EQ("3", Text(Info().CountA()));
}

// Both conditions have to hold: position 0, and level 2 or more. A leader at level 1 and other
// members at level 3 see no button.
TEST_F(GuildScreensTest, TheIconButtonShowsOnlyForALeaderAtLevelTwoOrMore)
{
    AddMe(kGuild);
    struct Case
    {
        int iPosition;
        int iLevel;
        bool bShown;
    } cases[] = {{0, 2, true}, {0, 5, true}, {0, 1, false}, {1, 3, false}, {2, 3, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iPosition * 10 + c.iLevel);
        // Closed first so that ShowUi is a real opening in each round, which decides about the
        // button anew.
        Info().CloseUi();
        GuildData(c.iPosition, 4, c.iLevel, 0);
        Info().ShowUi();
        ASSERT_TRUE(Info().IsVisible());
        EXPECT_EQ(c.bShown, Info().IconSetButton()->IsVisible() == TRUE);
        // Without icon data the icon stays hidden, and the refresh asked for it.
        EXPECT_FALSE(Info().Icon()->IsVisible());
    }
}

// A member's click is answered on the spot with a message and sends nothing; only the leader's
// goes out as a request.
TEST_F(GuildScreensTest, TheMentorButtonAsksTheSettingsForALeaderAndTellsOthersNo)
{
    AddMe(kGuild);
    GuildData(2, 4, 2, 0);
    ClearSent();
    Click(Info(), Info().MentorButton());
    EXPECT_TRUE(SentTypes().empty());
    ASSERT_EQ(1u, m_pUi->m_Messages.size());
    // The recorded message is the number given with it, a blank and the text. The text is
    // converted to the system code page, in which the screen holds it.
    EXPECT_EQ(std::string("3 ") + SystemText("師団長のみが設定できます。").c_str(), m_pUi->m_Messages[0]);
    GuildData(0, 4, 2, 0);
    Click(Info(), Info().MentorButton());
    EXPECT_EQ(std::vector<int>{TGdMsgEnthuSettingGetCR::GetStaticTypeID()}, SentTypes());
}

// The key asks for the guild's data in each case and then chooses by the guild numbers: with
// neither kind it asks for the mentor brigades and opens nothing, with only the second kind it
// opens that screen, and with a first-kind guild the remembered tab decides.
TEST_F(GuildScreensTest, TheGuildKeyFollowsTheGuildKindsAndTheTabUsedLast)
{
    struct Case
    {
        const char* pName;
        int iGuild;
        int iSecond;
        int iTab;
        std::vector<int> sent;
        std::vector<std::string> calls;
        bool bInfoShown;
    } cases[] = {
        {"neither kind asks for the mentor brigades", 0, 0, 0,
         {TGdMsgAskGuildAllData::GetStaticTypeID(), TGdMsgEnthuListGetCR::GetStaticTypeID()}, {}, false},
        {"a second-kind guild only toggles its screen", 0, 9, 0, {TGdMsgAskGuildAllData::GetStaticTypeID()}, {"second open"},
         false},
        {"tab 2 remembered toggles the bulletin", kGuild, 0, 2, {TGdMsgAskGuildAllData::GetStaticTypeID()}, {"bulletin open"},
         false},
        {"tab 0 shows the information", kGuild, 0, 0, {TGdMsgAskGuildAllData::GetStaticTypeID()}, {}, true},
    };
    bool bFirst = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        if (!bFirst)
        {
            // The first case uses the set-up gtest has done; each later one takes it down and
            // builds it again, so no open screen or guild number is carried over. gtest takes down
            // the last one.
            TearDown();
            SetUp();
        }
        bFirst = false;
        AddMe(c.iGuild, c.iSecond);
        Info().SetCurrentTab(c.iTab);
        ClearSent();
        Info().UIOnOffSwitch();
        EXPECT_EQ(c.sent, SentTypes());
        EXPECT_EQ(c.calls, ScreenCalls());
        EXPECT_EQ(c.bInfoShown, Info().IsVisible() == TRUE);
        EXPECT_EQ(0, Guilds().GetAskAllData());
    }
}

// No AddMe here, so there is no own player whose guild could be looked up; the key must come back
// without sending or opening.
TEST_F(GuildScreensTest, TheKeyWithoutAnOwnPlayerDoesNothing)
{
    ClearSent();
    Info().UIOnOffSwitch();
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_FALSE(Info().IsVisible());
}

TEST_F(GuildScreensTest, SwitchingToTheMemberTabAsksTheMemberScreensPageAgain)
{
    AddMe(kGuild);
    // 40 members fill five pages, so the third page clicked to below exists.
    GuildData(2, 40, 2, 0);
    Info().ShowUi();
    Info().MoveTo(150, 120);
    // The member list on its third page.
    Click(Member(), Member().PageButton(2));
    Click(Member(), Member().PageButton(2));
    ASSERT_EQ(2, Member().GetPage());
    ClearSent();
    // The tab asks for the page the member list stands on, not for the first. Page index 2 goes
    // out as 3, because the message counts from 1.
    Click(Info(), Info().Tab(1));
    ASSERT_EQ(1u, SentTypes().size());
    EXPECT_EQ(3, Sent<TGdMsgAskMemberData>(0).m_iPage);
    EXPECT_EQ(1, Guilds().GetMemberPage() > 0);
    EXPECT_EQ(1, Info().GetCurrentTab());
    EXPECT_FALSE(Info().IsVisible());
    EXPECT_TRUE(Member().IsVisible());
    EXPECT_EQ(150, Member().LX());
    EXPECT_EQ(120, Member().LY());
    // The Info tab of the member list goes back and remembers it.
    Click(Member(), Member().Tab(0));
    EXPECT_EQ(0, Info().GetCurrentTab());
    EXPECT_TRUE(Info().IsVisible());
    EXPECT_FALSE(Member().IsVisible());
    // The Info tab on the Info screen changes nothing.
    ClearSent();
    Click(Info(), Info().Tab(0));
    // A click on the tab already shown must neither hide the window nor ask for data again.
    EXPECT_TRUE(Info().IsVisible());
    EXPECT_TRUE(SentTypes().empty());
}

// The redoubt is a text with an edit that takes its place. Only the leader can open the edit,
// Enter sends it, and closing the screen drops what was not sent and brings the text back.
TEST_F(GuildScreensTest, TheLeaderEditsTheRedoubtAndAnAbandonedEditGivesTheTextBack)
{
    AddMe(kGuild);
    GuildData(2, 4, 2, 0);
    Info().ShowUi();
    Info().RefreshGuildInfo();
    Click(Info(), Info().RedoubtButton());
    EXPECT_FALSE(Info().RedoubtEdit()->IsVisible());
    EXPECT_EQ("Hill", Text(Info().RedoubtValue()));

    GuildData(0, 4, 2, 0);
    Click(Info(), Info().RedoubtButton());
    EXPECT_TRUE(Info().RedoubtEdit()->IsVisible());
    EXPECT_FALSE(Info().RedoubtValue()->IsVisible());
    EXPECT_STREQ("Hill", Info().RedoubtEdit()->Text().c_str());
    EXPECT_TRUE(Info().IsInputView(Info().RedoubtEdit()));
    EXPECT_TRUE(Info().IsRedoubtEditFocused());
    // Closed without Enter: the value comes back.
    Info().CloseUi();
    EXPECT_EQ("Hill", Text(Info().RedoubtValue()));
    Info().ShowUi();
    EXPECT_TRUE(Info().RedoubtValue()->IsVisible());
    EXPECT_FALSE(Info().RedoubtEdit()->IsVisible());

    Click(Info(), Info().RedoubtButton());
    Info().RedoubtEdit()->Text(GUtString("Vale"));
    ClearSent();
    // Other keys return 0, not handled; Enter returns 1.
    EXPECT_EQ(0, Info().OnKeyDown('A'));
    EXPECT_EQ(1, Info().OnKeyDown(13));
    ASSERT_EQ(std::vector<int>{TGdMsgUpdateRedoubt::GetStaticTypeID()}, SentTypes());
    EXPECT_STREQ("Vale", Sent<TGdMsgUpdateRedoubt>(0).m_sRedoubt.c_str());
    // The new text shows at once, before any answer has come from the server.
    EXPECT_EQ("Vale", Text(Info().RedoubtValue()));
    EXPECT_TRUE(Info().RedoubtValue()->IsVisible());
    EXPECT_FALSE(Info().RedoubtEdit()->IsVisible());
    // Enter without the edit's focus sends nothing.
    GUiSystem::Focus(nullptr);
    ClearSent();
    EXPECT_EQ(1, Info().OnKeyDown(13));
    EXPECT_TRUE(SentTypes().empty());
}

// A page has eight rows and counting starts at 0, so 8 members end on page 0, 9 on page 1 and 17
// on page 2. By that rule 255 would end on 31, which is 32 in the message, so the last page is
// held at 30 and the request at 31.
TEST_F(GuildScreensTest, TheLastPageNeverPassesThePageField)
{
    const int kCounts[] = {0, 8, 9, 16, 17, 255};
    const int kLast[] = {0, 0, 1, 1, 2, 30};
    AddMe(kGuild);
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(kCounts[i]);
        EXPECT_EQ(kLast[i], TCtUiGuildMember::LastPage(kCounts[i]));
        GuildData(2, kCounts[i], 2, 0);
        ClearSent();
        // Button 3 jumps to the last page and 2 goes one further. The order pushes against both
        // ends, and the closing 3, 2 tries to step past the last page.
        for (int k : {3, 2, 2, 0, 1, 1, 3, 2})
            Click(Member(), Member().PageButton(k));
        EXPECT_EQ(kLast[i], Member().GetPage());
        for (int iPage : AskedPages())
        {
            EXPECT_GE(iPage, 1);
            EXPECT_LE(iPage, 31);
        }
    }
}

// Levels are filled with blanks to two places and rates to three, so 5 and 12 give " 5/12" and 7
// gives "  7%"; the columns stay in line.
TEST_F(GuildScreensTest, RowsShowLevelsAndAidRatesInTheirWidths)
{
    AddMe(kGuild);
    GuildData(2, 4, 2, 0);
    Page({{5, 12, 7}, {34, 7, 100}, {9, 10, 0}});
    Member().ShowUi();
    Member().RefreshMembers(true);
    const char* kLevels[] = {" 5/12", "34/ 7", " 9/10"};
    const char* kRates[] = {"  7%", "100%", "  0%"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(kLevels[i], Text(Member().Cell(i, 4)));
        EXPECT_EQ(kRates[i], Text(Member().Cell(i, 2)));
        EXPECT_EQ("m" + std::to_string(i), Text(Member().Cell(i, 0)));
    }
    // The page has three members, so the fourth row must be blank in all its cells, although the
    // guild data count four.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ("", Text(Member().Cell(3, c)));
    // The first member is online and drawn white, the second is not and drawn gray.
    EXPECT_EQ(GUiColor_White.R(), Member().Cell(0, 0)->Font().Color().R());
    EXPECT_EQ(GUiColor_Gray.R(), Member().Cell(1, 0)->Font().Color().R());
}

// The aid rate is open to positions 0 to 2 and kicking to 0 and 1. A leader can exit only when
// alone; with a second member the exit goes and the buttons that need someone else appear.
// Position 3 gets none.
TEST_F(GuildScreensTest, ActionButtonsFollowThePositionAndTheMemberCount)
{
    AddMe(kGuild);
    struct Case
    {
        int iPosition;
        int iMembers;
        std::vector<bool> shown; // aid rate, change leader, kick, common, cadre, exit
    } cases[] = {
        {0, 1, {true, false, false, false, false, true}},
        {0, 2, {true, true, true, true, true, false}},
        {1, 5, {true, false, true, false, false, true}},
        {2, 5, {true, false, false, false, false, true}},
        {3, 5, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iPosition * 100 + c.iMembers);
        GuildData(c.iPosition, c.iMembers, 2, 0);
        Member().UpdateButtons();
        for (int a = 0; a < 6; ++a)
            EXPECT_EQ(c.shown[a], Member().Action(a)->IsVisible() == TRUE) << a;
    }
}

TEST_F(GuildScreensTest, ASelectedRowGoesToThePositionChangeAndExitKeepsIt)
{
    AddMe(kGuild);
    GuildData(0, 3, 2, 0);
    Page({{5, 1, 0}, {6, 1, 0}, {7, 1, 0}});
    Member().ShowUi();
    ClearSent();
    // A click on one cell chooses the whole row, so the colour is read from another column of it.
    Click(Member(), Member().Cell(2, 3));
    EXPECT_EQ(2, Member().GetSelected());
    EXPECT_EQ(GUiColor_Yellow.G(), Member().Cell(2, 5)->Font().Color().G());
    Click(Member(), Member().Action(TCtUiGuildMember::kCadre));
    ASSERT_EQ(std::vector<int>{TGdMsgChangePosition::GetStaticTypeID()}, SentTypes());
    // The position change is sent at once and lets the row go; the exit further down waits for an
    // answer and keeps it.
    EXPECT_EQ(-1, Member().GetSelected());
    // Yellow and white differ in their blue part, so this shows that the mark is gone.
    EXPECT_EQ(GUiColor_White.B(), Member().Cell(2, 5)->Font().Color().B());

    // A common member may leave; the question opens and the row stays selected.
    GuildData(2, 3, 2, 0);
    Click(Member(), Member().Cell(2, 0));
    Click(Member(), Member().Action(TCtUiGuildMember::kExit));
    EXPECT_EQ(2, Member().GetSelected());
    EXPECT_TRUE(Member().IsWaiting());
}

// While a question of the guild system is open, the list takes each click and does nothing with
// it, so the member the question is about cannot change underneath it.
TEST_F(GuildScreensTest, ClicksWhileWaitingDoNothing)
{
    AddMe(kGuild);
    GuildData(0, 3, 2, 0);
    Page({{5, 1, 0}, {6, 1, 0}, {7, 1, 0}});
    Member().ShowUi();
    Click(Member(), Member().Cell(1, 0));
    Click(Member(), Member().Action(TCtUiGuildMember::kKick));
    ASSERT_TRUE(Member().IsWaiting());
    ClearSent();
    // The casts give the three different controls one type, which the braced list needs.
    for (GUiObject* p : {static_cast<GUiObject*>(Member().PageButton(3)), static_cast<GUiObject*>(Member().Cell(0, 0)),
                         static_cast<GUiObject*>(Member().CloseButton())})
        EXPECT_EQ(1, Click(Member(), p));
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_TRUE(Member().IsVisible());
    // The kick already let the row go, and the click on a cell must not choose a new one.
    EXPECT_EQ(-1, Member().GetSelected());
    // The guild system frees the list when the question is answered.
    Guilds().OnCancel();
    EXPECT_FALSE(Member().IsWaiting());
}

// 50 is the highest rate sent, and sending closes the dialog. 51 and 99 bring the message and
// leave it open; an empty text leaves it open without a message.
TEST_F(GuildScreensTest, AidRatesUpToFiftyAreSentAndHigherOnesStay)
{
    TCtMe* pMe = AddMe(kGuild);
    // The own player's present rate, which the edit must show at each opening.
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kAidRateAttr] = 12;
    GuildData(2, 3, 2, 0);
    struct Case
    {
        const char* pTyped;
        bool bSent;
        bool bOpen;
        bool bMessage;
    } cases[] = {{"50", true, false, false}, {"0", true, false, false}, {"51", false, true, true},
                 {"99", false, true, true},  {"", false, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pTyped);
        m_pUi->m_Messages.clear();
        ClearSent();
        Click(Member(), Member().Action(TCtUiGuildMember::kAidRate));
        ASSERT_TRUE(AidRate().IsOpen());
        EXPECT_STREQ("12", AidRate().RateEdit()->Text().c_str());
        AidRate().RateEdit()->Text(GUtString(c.pTyped));
        EXPECT_EQ(1, Click(AidRate(), AidRate().OkButton()));
        EXPECT_EQ(c.bOpen, AidRate().IsOpen() == TRUE);
        if (c.bSent)
        {
            ASSERT_EQ(std::vector<int>{TGdMsgUpdateAidRate::GetStaticTypeID()}, SentTypes());
            EXPECT_EQ(std::stoi(c.pTyped), Sent<TGdMsgUpdateAidRate>(0).m_iAidRate);
            EXPECT_EQ(kMe, Sent<TGdMsgUpdateAidRate>(0).m_iPlayerID);
        }
        else
            EXPECT_TRUE(SentTypes().empty());
        if (c.bMessage)
        {
            ASSERT_EQ(1u, m_pUi->m_Messages.size());
            EXPECT_EQ("0 plese set aid rate <= 50%", m_pUi->m_Messages[0]);
        }
        // The refused rounds leave the dialog open; closing it lets the next round begin from the
        // player's rate again.
        AidRate().Close();
    }
}

// The name line comes from string 1424, which is used as a pattern only when it has a single %s.
// "%s%n" is turned down, since %n makes printf write to memory, and the built-in wording appears
// instead.
TEST_F(GuildScreensTest, TheAidRateNameLineTakesOnlyATextWithOneName)
{
    AddMe(kGuild);
    Strings({"1424", "%s%n"});
    AidRate().Open(kMe);
    ASSERT_TRUE(AidRate().IsOpen());
    EXPECT_STREQ("Hero's aid rate", AidRate().NameLine()->Text().c_str());
    AidRate().Close();
    // The entry is removed first so that the second text can take the same number.
    g_GameStringTable.DeleteEntry(1424);
    Strings({"1424", "Rate of %s"});
    AidRate().Open(kMe);
    EXPECT_STREQ("Rate of Hero", AidRate().NameLine()->Text().c_str());
}

TEST_F(GuildScreensTest, OpeningTheAidRateAgainRebuildsItAndTheMemberListClosesIt)
{
    TCtMe* pMe = AddMe(kGuild);
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kAidRateAttr] = 12;
    Member().ShowUi();
    Click(Member(), Member().Action(TCtUiGuildMember::kAidRate));
    AidRate().RateEdit()->Text(GUtString("33"));
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kAidRateAttr] = 20;
    // A second click builds the dialog anew: the typed 33 is lost and the edit shows 20, the rate
    // the player has now.
    Click(Member(), Member().Action(TCtUiGuildMember::kAidRate));
    EXPECT_STREQ("20", AidRate().RateEdit()->Text().c_str());
    EXPECT_EQ(kMe, AidRate().GetTarget());
    // The dialog goes with the member list. Its controls and its target are cleared, so RateEdit()
    // gives null from here on.
    Member().CloseUi();
    EXPECT_FALSE(AidRate().IsOpen());
    EXPECT_EQ(nullptr, AidRate().RateEdit());
    EXPECT_EQ(0, AidRate().GetTarget());
    // A player without a guild, or one the player system does not know, gets no dialog.
    AidRate().Open(4242);
    EXPECT_FALSE(AidRate().IsOpen());
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kGuildAttr] = 0;
    AidRate().Open(kMe);
    EXPECT_FALSE(AidRate().IsOpen());
}
} // namespace

namespace
{
// The first refresh finds no pixels and keeps the icon hidden. The arriving message makes it
// visible without another call, and a new opening shows it from the data already held.
TEST_F(GuildScreensTest, TheGuildsIconShowsOnceItsPixelsArrive)
{
    AddMe(kGuild);
    GuildData(2, 4, 2, 0);
    Info().ShowUi();
    ClearSent();
    Info().RefreshGuildInfo();
    EXPECT_FALSE(Info().Icon()->IsVisible());
    TGdMsgGuildIconData icon;
    // Must be the own player's guild, or the picture would not belong to the screen's guild.
    icon.m_iGuildID = kGuild;
    icon.m_iHasIcon = 1;
    for (size_t i = 0; i < sizeof icon.m_acPixels; ++i)
        icon.m_acPixels[i] = (char)(i % 3 == 0 ? 255 : 0);
    Handle(icon);
    // Visible, so the guild system refreshed it at once.
    EXPECT_TRUE(Info().Icon()->IsVisible());
    Info().CloseUi();
    Info().ShowUi();
    EXPECT_TRUE(Info().Icon()->IsVisible());
}
} // namespace

namespace
{
// The button is decided at the opening, so the screen is closed before the second guild number is
// set and then opened again.
TEST_F(GuildScreensTest, TheSecondKindButtonShowsOnlyWithASecondKindGuildAndHandsTheWindowOver)
{
    TCtMe* pMe = AddMe(kGuild);
    Info().ShowUi();
    EXPECT_FALSE(Info().SecondKindButton()->IsVisible());
    Info().CloseUi();
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kSecondGuildAttr] = 9;
    Info().ShowUi();
    ASSERT_TRUE(Info().SecondKindButton()->IsVisible());
    Info().MoveTo(120, 80);
    // The second kind's screen takes over the window's place, 120 and 80, and the remembered tab
    // stays at 0.
    Click(Info(), Info().SecondKindButton());
    EXPECT_FALSE(Info().IsVisible());
    EXPECT_EQ(std::vector<std::string>{"second open"}, ScreenCalls());
    EXPECT_EQ(120, m_pUi->Get(18)->LX());
    EXPECT_EQ(80, m_pUi->Get(18)->LY());
    EXPECT_EQ(0, Info().GetCurrentTab());
}
} // namespace
