// The second guild kind's information screen and member list inside the real game UI system, over the
// real second-kind guild system and the real common dialog.
#include "Brookfen/Ui/Social/TCtUiNGuild.h"

#include "Brookfen/Social/TNGdGuildMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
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

// Puts the information and member screens in front of the second-kind guild system and feeds them
// server messages. The factory flag is set in the constructor because GoogleTest runs that before
// SetUp.
class NGuildScreensTest : public GuildScreenTest
{
  protected:
    NGuildScreensTest() { m_Factory.m_bSecondKind = true; }

    TCtNGuildSystem& NGuilds() { return *m_Factory.m_pNGuilds; }
    TCtUiNGuildInfo& NInfo() { return *Screen<TCtUiNGuildInfo>(18); }
    TCtUiNGuildMember& NMember() { return *Screen<TCtUiNGuildMember>(19); }
    // A failed ASSERT leaves only this helper, not the test that called it; the test runs on with
    // the message unhandled.
    void HandleN(GUtMsg& msg) { ASSERT_EQ(1, NGuilds().HandleMsg(&msg, nullptr)); }
    // iPosition is the own player's rank: 0 leader, 1 cadre, 2 common member. The other values are
    // distinct, so a mixed-up row shows in the comparison.
    void Data(int iPosition, int iMembers)
    {
        TNGdMsgGuildInfoData info;
        info.m_sInfoText0 = "Elms";
        info.m_sLeaderName = "Bea";
        info.m_sRedoubt = "Vale";
        info.m_iInfoValue2 = 4;
        info.m_iMemberCount = iMembers;
        info.m_iInfoValue4 = 9;
        info.m_iPosition = iPosition;
        HandleN(info);
    }
    // Members 600, 601 ... with the positions given; the own player (kMe) where asked.
    void Page(const std::vector<int>& positions, int iOwnSlot = -1)
    {
        // Slot i gets the name "n" plus i and level 7 + i, so slot 1 is member 601, "n1", level 8.
        // Only slot 0 is online.
        TNGdMsgGuildMemberData page;
        page.m_iCount = (int)positions.size();
        for (size_t i = 0; i < positions.size(); ++i)
        {
            // The default iOwnSlot of -1 matches no slot, which leaves the own player off the
            // page.
            page.m_aiID[i] = (int)i == iOwnSlot ? kMe : 600 + (int)i;
            page.m_asName[i] = ("n" + std::to_string(i)).c_str();
            page.m_aiPosition[i] = positions[i];
            page.m_aiLevel[i] = 7 + (int)i;
            page.m_aiOnline[i] = i == 0 ? 1 : 0;
        }
        HandleN(page);
    }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }
};

TEST_F(NGuildScreensTest, TheInfoRowsAndTheFirstKindButtonFollowTheData)
{
    EXPECT_EQ(200, NInfo().LX());
    EXPECT_EQ(162, NInfo().Height());
    EXPECT_FALSE(NInfo().CanBeCloseByESC());
    struct Case
    {
        int iFirstKind;
        bool bButton;
    } cases[] = {{0, false}, {77, true}};
    TCtMe* pMe = AddMe(0, 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iFirstKind);
        // Written before ShowUi, since the button's visibility is checked right after opening. The
        // screen is closed at the end of each case so that the next one opens afresh.
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kGuildAttr] = c.iFirstKind;
        Data(1, 3);
        NInfo().ShowUi();
        ASSERT_TRUE(NInfo().IsVisible());
        EXPECT_EQ(c.bButton, (bool)NInfo().FirstKindButton()->IsVisible());
        std::vector<std::string> values;
        for (int i = 0; i < TCtUiNGuildInfo::kRows; ++i)
            values.push_back(Text(NInfo().Value(i)));
        EXPECT_EQ((std::vector<std::string>{"Elms", "Bea", "4", "3", "9", "Vale"}), values);
        EXPECT_FALSE(NInfo().RedoubtEdit()->IsVisible());
        NInfo().CloseUi();
    }
    // Without the second kind's guild nothing opens.
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[kSecondGuildAttr] = 0;
    // Both ways of opening, the direct call and the toggle, must refuse when the second guild
    // attribute is 0.
    NInfo().ShowUi();
    EXPECT_FALSE(NInfo().IsVisible());
    NInfo().UIOnOffSwitch();
    EXPECT_FALSE(NInfo().IsVisible());
}

TEST_F(NGuildScreensTest, TheLeadersRedoubtEditStartsEmptyAndAnAbandonedEditIsUndone)
{
    AddMe(0, 5);
    Data(0, 3);
    NInfo().ShowUi();
    // The click swaps the text of row 5 for the edit, so exactly one of the two is visible.
    Click(NInfo(), NInfo().RedoubtButton());
    ASSERT_TRUE(NInfo().RedoubtEdit()->IsVisible());
    EXPECT_STREQ("", NInfo().RedoubtEdit()->Text().c_str());
    EXPECT_FALSE(NInfo().Value(5)->IsVisible());

    // Left without Enter: closing and opening give the row its text back.
    NInfo().CloseUi();
    NInfo().ShowUi();
    EXPECT_FALSE(NInfo().RedoubtEdit()->IsVisible());
    EXPECT_TRUE(NInfo().Value(5)->IsVisible());
    EXPECT_EQ("Vale", Text(NInfo().Value(5)));
    // Also when the edit was left through a tab and the screen shown again.
    Click(NInfo(), NInfo().RedoubtButton());
    // Tab 1 leads to the member list and its tab 0 leads back, which leaves the edit without
    // CloseUi being called by the test.
    Click(NInfo(), NInfo().Tab(1));
    Click(NMember(), NMember().Tab(0));
    ASSERT_TRUE(NInfo().IsVisible());
    EXPECT_FALSE(NInfo().RedoubtEdit()->IsVisible());
    EXPECT_EQ("Vale", Text(NInfo().Value(5)));

    Click(NInfo(), NInfo().RedoubtButton());
    ClearSent();
    // Key 13 is Enter. It sends the edit's content, hides the edit and shows the row again.
    EXPECT_EQ(1, NInfo().OnKeyDown(13));
    ASSERT_EQ((std::vector<int>{13723}), SentTypes());
    EXPECT_STREQ("", Sent<TNGdMsgUpdateRedoubt>(0).m_sRedoubt.c_str());
    EXPECT_TRUE(NInfo().Value(5)->IsVisible());
    EXPECT_FALSE(NInfo().RedoubtEdit()->IsVisible());

    // A member's click does nothing.
    Data(2, 3);
    // The rank is now 2, so the same click that opened the edit for the leader leaves it hidden.
    Click(NInfo(), NInfo().RedoubtButton());
    EXPECT_FALSE(NInfo().RedoubtEdit()->IsVisible());
}

TEST_F(NGuildScreensTest, TheToggleOpensTheRememberedTabAndTheHiddenInfoRefreshesOnOpening)
{
    AddMe(0, 5);
    ClearSent();
    // The first opening sends one request and shows the screen at once, without waiting for the
    // answer.
    NInfo().UIOnOffSwitch();
    EXPECT_EQ((std::vector<int>{13732}), SentTypes()) << "all data asked once";
    ASSERT_TRUE(NInfo().IsVisible());
    NInfo().UIOnOffSwitch();
    EXPECT_FALSE(NInfo().IsVisible());
    // Data that arrives while the screen is hidden only marks a refresh as pending. The rows are
    // filled at the next opening, which is why row 0 changes only after the toggle below.
    Data(1, 3);
    EXPECT_TRUE(NInfo().IsRefreshPending());
    EXPECT_EQ("", Text(NInfo().Value(0)));
    NInfo().UIOnOffSwitch();
    EXPECT_EQ("Elms", Text(NInfo().Value(0)));
    Click(NInfo(), NInfo().Tab(2));
    EXPECT_TRUE(Screen<TCtUiNGuildBulletin>(20)->IsVisible());
    // The toggle is called on the information screen but acts on the tab last used: it closes the
    // bulletin, then opens it again instead of the information.
    NInfo().UIOnOffSwitch();
    EXPECT_FALSE(Screen<TCtUiNGuildBulletin>(20)->IsVisible());
    NInfo().UIOnOffSwitch();
    EXPECT_TRUE(Screen<TCtUiNGuildBulletin>(20)->IsVisible());
    EXPECT_FALSE(NInfo().IsVisible());
}

TEST_F(NGuildScreensTest, PageButtonsSitBesideEachOtherAndPagingClearsTheSelection)
{
    const int kX[] = {15, 37, 130, 152};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(kX[k], NMember().PageButton(k)->LX());
        EXPECT_EQ(198, NMember().PageButton(k)->LY());
    }
    EXPECT_FALSE(NMember().CanBeCloseByESC());
    AddMe(0, 5);
    // 20 members give pages 0 to 2, the range that the steps below run through.
    Data(0, 20);
    Page({0, 2, 2}, 0);
    NMember().ShowUi();
    Click(NMember(), NMember().Cell(1, TCtUiNGuildMember::kName));
    EXPECT_EQ(1, NMember().GetSelected());
    // The buttons are 0 first, 1 previous, 2 next and 3 last. From page 0 the steps go to 1, 2, 2,
    // 1, 2, 0, 0; the third and the last press against an end and must not leave the range.
    struct Step
    {
        int iButton;
        int iPage;
    } steps[] = {{2, 1}, {2, 2}, {2, 2}, {1, 1}, {3, 2}, {0, 0}, {1, 0}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.iButton);
        ClearSent();
        // Row 1 is clicked again before each paging button, so the -1 below tests that press and
        // not an earlier one. It also holds where the page number stays the same.
        Click(NMember(), NMember().Cell(1, TCtUiNGuildMember::kName));
        Click(NMember(), NMember().PageButton(s.iButton));
        EXPECT_EQ(s.iPage, NMember().GetPage());
        EXPECT_EQ(-1, NMember().GetSelected()) << "no row stays chosen on another page";
    }
    // A kick after paging asks for a member first instead of hitting an unseen one.
    ClearSent();
    Click(NMember(), NMember().Action(TCtUiNGuildMember::kKick));
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_FALSE(NMember().IsWaiting());
}

TEST_F(NGuildScreensTest, TheLeaderTogglesACadreAndTheChangeSendsOnlyADifference)
{
    // The strings are pairs of text id and text. Position 1 takes its caption from 57 and position
    // 2 from 58.
    Strings({"57", "cadre", "58", "common"});
    AddMe(0, 5);
    Data(0, 3);
    Page({0, 1, 2}, 0);
    NMember().ShowUi();
    GUiTouch* pPosition = NMember().PositionButton(1);
    EXPECT_STREQ("cadre", pPosition->Caption().c_str());
    EXPECT_EQ("8", Text(NMember().Cell(1, TCtUiNGuildMember::kLevel))) << "no leading blank";
    ClearSent();
    // The change button compares the position shown with the one recorded from the page. Both are
    // 1 here, so nothing is sent.
    Click(NMember(), NMember().ChangeButton(1));
    EXPECT_TRUE(SentTypes().empty()) << "the shown position is the recorded one";
    // Toggling alters only the row on this screen; the server hears of it through the change
    // button.
    Click(NMember(), pPosition);
    EXPECT_STREQ("common", pPosition->Caption().c_str());
    EXPECT_TRUE(SentTypes().empty());
    Click(NMember(), pPosition);
    EXPECT_STREQ("cadre", pPosition->Caption().c_str());
    // The third click takes the row through 1, 2, 1 to 2, which now differs from the recorded 1,
    // so the change button sends member 601 with position 2.
    Click(NMember(), pPosition);
    Click(NMember(), NMember().ChangeButton(1));
    ASSERT_EQ((std::vector<int>{13726}), SentTypes());
    EXPECT_EQ(601, Sent<TNGdMsgChangePosition>(0).m_iMemberID);
    EXPECT_EQ(2, Sent<TNGdMsgChangePosition>(0).m_iPosition);
    // The leader's own row stays the leader.
    Click(NMember(), NMember().PositionButton(0));
    EXPECT_EQ(0, NMember().GetRowPosition(0));
    // A member toggles nothing.
    Data(2, 3);
    // With the own rank set to 2, the click must leave row 2 as it was.
    Click(NMember(), NMember().PositionButton(2));
    EXPECT_EQ(2, NMember().GetRowPosition(2));
}

TEST_F(NGuildScreensTest, TheActionButtonsFollowPositionAndCountAndKeepTheSelection)
{
    AddMe(0, 5);
    // A leader alone can only leave. With a second member the leader may hand over or kick but not
    // leave, and a cadre may kick and leave but not hand over.
    struct Case
    {
        int iPosition;
        int iMembers;
        bool bLeader, bKick, bExit;
    } cases[] = {{0, 1, false, false, true}, {0, 2, true, true, false}, {1, 2, false, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iPosition * 10 + c.iMembers);
        // The data comes before ShowUi because the buttons are checked as soon as the list opens.
        Data(c.iPosition, c.iMembers);
        NMember().ShowUi();
        EXPECT_EQ(c.bLeader, (bool)NMember().Action(TCtUiNGuildMember::kChangeLeader)->IsVisible());
        EXPECT_EQ(c.bKick, (bool)NMember().Action(TCtUiNGuildMember::kKick)->IsVisible());
        EXPECT_EQ(c.bExit, (bool)NMember().Action(TCtUiNGuildMember::kExit)->IsVisible());
        NMember().CloseUi();
    }
    // The kick opens the common dialog's question; the list waits and the selection stays.
    Data(0, 2);
    Page({0, 2}, 0);
    NMember().ShowUi();
    Click(NMember(), NMember().Cell(1, TCtUiNGuildMember::kName));
    Click(NMember(), NMember().Action(TCtUiNGuildMember::kKick));
    EXPECT_TRUE(NMember().IsWaiting());
    EXPECT_EQ(1, NMember().GetSelected());
    auto* pDialog = Screen<TCtUiCommonDialog>(4);
    ASSERT_NE(nullptr, pDialog);
    EXPECT_TRUE(pDialog->IsVisible());
    // While the question is open a click on another row must be ignored; otherwise the answer
    // could apply to a member other than the one asked about.
    Click(NMember(), NMember().Cell(0, TCtUiNGuildMember::kName));
    EXPECT_EQ(1, NMember().GetSelected()) << "clicks wait for the answer";
    ClearSent();
    // Calls the guild system's OK handler directly in place of a click in the dialog. Only now is
    // the kick sent, exactly once, and the list stops waiting.
    NGuilds().OnOK();
    EXPECT_FALSE(NMember().IsWaiting());
    EXPECT_EQ((std::vector<int>{13721}), SentTypes());
}
} // namespace
