// The party window and the party panel over a stage with the real party and player systems: the three
// looks of the window and its requests, the panel's bars by where the members stand, its self-refresh
// and its combo gauge.
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Social/TGpGroupMsg.h"
#include "Brookfen/Ui/Social/TCtUiGroup.h"
#include "Brookfen/Ui/Social/TCtUiGroupInfo.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/SocialScreenFixtures.h"
#include "KLib/Utility/GUtTable.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int kOwn = 5002;
// Used twice: as the region the stage says the player is in, and as the key of the scene row that
// SceneRow loads. The two must agree for the party view flag to be found.
const int kRegion = 17;

// Runs the window and the panel against real party and player systems. A test changes the party by
// handing the party system a server message and then looks at what the screens made of it. The
// fixture borrows both screens and does not delete them.
class PartyScreenTest : public qmtest::SocialScreenTest
{
  protected:
    void SetUp() override
    {
        // Has to come first, because the stage and the screens used below are set up by the base
        // class.
        qmtest::SocialScreenTest::SetUp();
        m_pStage->Data().m_iRegionID = kRegion;
        m_pWindow = Screen<TCtUiGroup>(TCTGAMEUISYSTEM_GROUP);
        m_pPanel = Screen<TCtUiGroupInfo>(TCTGAMEUISYSTEM_GROUPINFO);
        ASSERT_NE(nullptr, m_pWindow);
        ASSERT_NE(nullptr, m_pPanel);
    }
    // Delivers a party update as if it came from the server. The order of vMembers is the order of
    // the slots, with the leader first. An ID of 0 leaves its slot empty and without a name, and
    // anything beyond six is dropped.
    void Party(int iGroup, const std::vector<unsigned int>& vMembers, int iMode = 1)
    {
        TGpMsgG2CUpdate msg;
        msg.m_Info.m_iGroupID = iGroup;
        msg.m_Info.m_sName = "Wolves";
        msg.m_Info.m_iExpMode = iMode;
        for (size_t i = 0; i < vMembers.size() && i < 6; ++i)
        {
            msg.m_Info.m_auMemberID[i] = vMembers[i];
            if (vMembers[i])
                msg.m_Info.m_asMemberName[i] = ("m" + std::to_string(vMembers[i])).c_str();
        }
        m_Factory.m_pGroups->HandleMsg(&msg, nullptr);
    }
    // Loads a scene table with one row of 84 columns, where column 0 is the region and column 82
    // the party view flag. A failed assertion leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void SceneRow(int iPartyView)
    {
        std::vector<std::string> vCells(84, "0");
        vCells[0] = std::to_string(kRegion);
        vCells[82] = std::to_string(iPartyView);
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_pStage->Data().m_SceneFNTable.LoadTable(pTable.get()));
    }
    void Place(TPrPlayer* p, float fX, float fY)
    {
        // Writes the position straight into the attributes, so the player stands there at once,
        // without any walking.
        p->GetAppearanceAttrObj()->m_fPos[0] = fX;
        p->GetAppearanceAttrObj()->m_fPos[1] = fY;
    }
    // Which of disband, kick, leave and create are shown, as "DKLC" with '-' for hidden.
    std::string Buttons() const
    {
        std::string s;
        s += m_pWindow->GetDismissButton()->IsVisible() ? 'D' : '-';
        s += m_pWindow->GetKickButton()->IsVisible() ? 'K' : '-';
        s += m_pWindow->GetQuitButton()->IsVisible() ? 'L' : '-';
        s += m_pWindow->GetCreateButton()->IsVisible() ? 'C' : '-';
        return s;
    }

    TCtUiGroup* m_pWindow = nullptr;
    TCtUiGroupInfo* m_pPanel = nullptr;
};

// ---- the party window

TEST_F(PartyScreenTest, TheWindowShowsTheLeadersTheMembersAndTheNoPartyLook)
{
    AddMe(kOwn, "Hero");
    EXPECT_EQ(GUiPoint(0, 0), m_pWindow->Rect().TopLeft());
    EXPECT_EQ(194, m_pWindow->Rect().Width());
    EXPECT_EQ(186, m_pWindow->Rect().Height());
    EXPECT_EQ(std::string("uipibg90"), m_pWindow->GetImageName().c_str());
    for (int i = 0; i < TCtUiGroup::kMembers; ++i)
        EXPECT_EQ(GUiPoint(15, 43 + 15 * i), m_pWindow->GetMemberLine(i)->Rect().TopLeft()) << i;
    EXPECT_EQ(GUiPoint(48, 168), m_pWindow->GetDismissButton()->Rect().TopLeft());
    EXPECT_EQ(GUiPoint(92, 168), m_pWindow->GetKickButton()->Rect().TopLeft());
    EXPECT_EQ(GUiPoint(136, 168), m_pWindow->GetQuitButton()->Rect().TopLeft());

    // The order matters: the last case dismisses the party that the cases before it set up, and so
    // shows what the window keeps and what it resets.
    const struct
    {
        std::vector<unsigned int> members;
        const char* pButtons;
        BOOL bLeader;
    } kCases[] = {
        {{kOwn, 7001}, "DKL-", TRUE},
        {{7001, kOwn}, "--L-", FALSE},
        {{}, "---C", FALSE},
    };
    m_pWindow->ShowUi();
    for (const auto& c : kCases)
    {
        if (c.members.empty())
        {
            TGpMsgG2CDismiss bye;
            bye.m_iGroupID = 4;
            m_Factory.m_pGroups->HandleMsg(&bye, nullptr);
        }
        else
            Party(4, c.members, 0);
        EXPECT_EQ(c.pButtons, Buttons());
        EXPECT_EQ(c.bLeader, m_pWindow->IsLeader());
        const BOOL bNoParty = c.members.empty();
        // The name and the mode can be changed only while there is no party, when they are the
        // input for creating one.
        EXPECT_EQ(bNoParty, m_pWindow->GetNameEdit()->IsEnable());
        EXPECT_EQ(bNoParty, m_pWindow->GetModeMark(0)->IsEnable());
        EXPECT_EQ(bNoParty, m_pWindow->GetModeMark(1)->IsEnable());
        // The updates carry mode 0, so the 1 after the dismissal shows that the mode goes back to
        // its default, whereas the name stays.
        EXPECT_EQ(bNoParty ? 1 : 0, m_pWindow->GetExpMode());
        EXPECT_EQ(std::string("Wolves"), m_pWindow->GetNameEdit()->Text().c_str()) << "kept after leaving";
    }
    EXPECT_EQ(std::string(), m_pWindow->GetMemberLine(0)->Text().c_str());
}

TEST_F(PartyScreenTest, CreateSendsTheNameWithTheChosenModeAndAHiddenWindowIgnoresRefreshes)
{
    AddMe(kOwn, "Hero");
    m_pWindow->ShowUi();
    m_pWindow->GetNameEdit()->Text("Owls");
    // Picks the mode that is not the default, so the 0 in the message below proves that the click
    // counted.
    EXPECT_EQ(1, m_pWindow->OnLClick(m_pWindow->GetModeMark(0)));
    TakeSentIDs();
    EXPECT_EQ(1, m_pWindow->OnLClick(m_pWindow->GetCreateButton()));
    const auto* pSent = LastSent(15227);
    ASSERT_NE(nullptr, pSent);
    TGpMsgC2GCreate create;
    ASSERT_TRUE(ReadLinkPayload(create, *pSent));
    EXPECT_EQ(std::string("Owls"), create.m_sName.c_str());
    EXPECT_EQ(0, create.m_iExpMode);
    EXPECT_EQ(16, m_pWindow->GetNameEdit()->MaxStringByte());

    m_pWindow->CloseUi();
    EXPECT_EQ(1, m_pUi->GetCursorType());
    // Arrives while the window is closed, so the window does not take it in and its buttons keep
    // the look without a party.
    Party(4, {kOwn, 7001});
    GUtString sOut;
    // The server's command only makes the window visible, unlike ShowUi further down, which
    // refreshes it as well.
    m_Factory.m_pGroups->OnParseCommand(kOwn, "OPENGROUP", 0, nullptr, sOut);
    EXPECT_TRUE(m_pWindow->IsVisible());
    EXPECT_EQ("---C", Buttons()) << "OPENGROUP shows the last refresh";
    m_pWindow->CloseUi();
    m_pWindow->ShowUi();
    EXPECT_EQ("DKL-", Buttons()) << "opening refreshes";
}

TEST_F(PartyScreenTest, TheLeaderSelectsAMemberLineAndKicksThatMember)
{
    AddMe(kOwn, "Hero");
    m_pWindow->ShowUi();
    Party(4, {kOwn, 7001, 7002});
    GUiText* pLine = m_pWindow->GetMemberLine(2);
    const GUiPoint at = pLine->GPosition() + GUiPoint(3, 3);
    // The click handler gets the object but no coordinates, so the mouse is first put 3 pixels
    // inside the line, in screen coordinates.
    GUiSystem::LastMousePosition(at);
    EXPECT_EQ(1, m_pWindow->OnLClick(pLine));
    EXPECT_EQ(2, m_pWindow->GetSelected());
    TakeSentIDs();
    m_pWindow->OnLClick(m_pWindow->GetKickButton());
    const auto* pSent = LastSent(15229);
    ASSERT_NE(nullptr, pSent);
    TGpMsgC2GKick kick;
    ASSERT_TRUE(ReadLinkPayload(kick, *pSent));
    EXPECT_EQ(7002, kick.m_iMemberID);

    // A member's click selects nothing; every refresh clears the selection.
    Party(4, {kOwn, 7001, 7002});
    // The same members arrived again, and still the selection is gone: it is a line number, and
    // after an update that line could hold somebody else.
    EXPECT_EQ(-1, m_pWindow->GetSelected());
    Party(4, {7001, kOwn, 7002});
    m_pWindow->OnLClick(pLine);
    EXPECT_EQ(-1, m_pWindow->GetSelected());
    TakeSentIDs();
    m_pWindow->OnLClick(m_pWindow->GetKickButton());
    // With no line selected and without being the leader, a press on the kick button sends
    // nothing.
    EXPECT_TRUE(TakeSentIDs().empty());
}

// ---- the party panel

TEST_F(PartyScreenTest, ThePanelShowsLiveBarsForNearMembersAndGreyFullBarsForFarOnes)
{
    ASSERT_NO_FATAL_FAILURE(SceneRow(0));
    TCtMe* pMe = AddMe(kOwn, "Hero");
    pMe->MoveTo(GMhVector(10.0f, 10.0f, 0.0f));
    // The panel sits in the lower right corner of a 1024 x 768 screen, at 889, 606.
    EXPECT_EQ(GUiPoint(1024 - 135, 768 - 162), m_pPanel->Rect().TopLeft());
    // The own player is at 10, 10. The friend is 5, 10 and 15 away in x and 7 in y each time,
    // which is about 8.6, 12.2 and 16.6 in a straight line; the last one counts as far.
    const struct
    {
        float fX, fY;
        bool bNear;
    } kCases[] = {{5.0f, 3.0f, true}, {0.0f, 3.0f, true}, {-5.0f, 3.0f, false}};
    for (const auto& c : kCases)
    {
        TCtPlayer* pFriend = AddPlayer(7001, "Ann", 4);
        Place(pFriend, c.fX, c.fY);
        // Both values differ from 31, the full value of a grey bar, so a live bar cannot be
        // mistaken for a grey one.
        pFriend->GetAppearanceAttrObj()->m_iHPPercent = 20;
        pFriend->GetAppearanceAttrObj()->m_iMPPercent = 9;
        Party(4, {kOwn, 7001});
        ASSERT_TRUE(m_pPanel->IsVisible()) << c.fX;
        GUiBar* pHP = m_pPanel->GetMemberHP(1);
        GUiBar* pMP = m_pPanel->GetMemberMP(1);
        EXPECT_EQ(c.bNear, m_pPanel->GetMemberName(1)->IsEnable() == TRUE) << c.fX;
        EXPECT_EQ(std::string(c.bNear ? "uim03100" : "uim03300"), pHP->Foreground()->GetImageName().c_str());
        EXPECT_EQ(std::string(c.bNear ? "uim03200" : "uim03201"), pMP->Foreground()->GetImageName().c_str());
        EXPECT_EQ(c.bNear ? 20 : 31, pHP->CurValue()) << c.fX;
        EXPECT_EQ(c.bNear ? 9 : 31, pMP->CurValue()) << c.fX;
        // The next case adds a player with the same ID, so this one has to go first.
        m_Factory.m_pPlayers->RemovePlayer(7001);
    }

    // A member the client does not know is grey.
    Party(4, {kOwn, 7009});
    // Nobody was added as 7009, so there is no position and no health to show, and the bar gets
    // the grey picture of a far member.
    EXPECT_EQ(std::string("uim03300"), m_pPanel->GetMemberHP(1)->Foreground()->GetImageName().c_str());
}

TEST_F(PartyScreenTest, InARegionWithThePartyViewFlagEveryKnownMemberShowsLiveBars)
{
    ASSERT_NO_FATAL_FAILURE(SceneRow(1));
    EXPECT_EQ(1, m_pStage->Data().GetSceneFNEntry(kRegion)->GetPartyViewFlag()) << "column 82";
    TCtMe* pMe = AddMe(kOwn, "Hero");
    pMe->MoveTo(GMhVector(10.0f, 10.0f, 0.0f));
    Party(4, {kOwn, 7009});
    // The flag lifts the limit on distance but does not help with a member the client has no
    // player for.
    EXPECT_EQ(std::string("uim03300"), m_pPanel->GetMemberHP(1)->Foreground()->GetImageName().c_str());
    TCtPlayer* pFar = AddPlayer(7009, "Far", 4);
    // More than 500 away on both axes, far beyond the distance that made the bars grey in the test
    // above.
    Place(pFar, -500.0f, -500.0f);
    pFar->GetAppearanceAttrObj()->m_iHPPercent = 12;
    Party(4, {kOwn, 7009});
    EXPECT_EQ(std::string("uim03100"), m_pPanel->GetMemberHP(1)->Foreground()->GetImageName().c_str());
    EXPECT_EQ(12, m_pPanel->GetMemberHP(1)->CurValue());
}

TEST_F(PartyScreenTest, ThePanelHidesEmptySlotsRefreshesEveryThirtyStepsAndRefusesToBeShown)
{
    TCtMe* pMe = AddMe(kOwn, "Hero");
    m_pPanel->Visible(TRUE, TRUE);
    EXPECT_FALSE(m_pPanel->IsVisible()) << "no party";
    // The 0 makes a gap in the middle, between two filled slots.
    Party(4, {kOwn, 0, 7002});
    ASSERT_TRUE(m_pPanel->IsVisible());
    EXPECT_EQ(std::string("Wolves"), m_pPanel->GetPartyName()->Text().c_str());
    EXPECT_TRUE(m_pPanel->GetMemberHP(0)->IsVisible());
    EXPECT_FALSE(m_pPanel->GetMemberHP(1)->IsVisible());
    EXPECT_FALSE(m_pPanel->GetMemberMP(1)->IsVisible());
    EXPECT_FALSE(m_pPanel->GetMemberName(1)->IsVisible());
    EXPECT_TRUE(m_pPanel->GetMemberHP(2)->IsVisible());
    // Slot 2 keeps its own place at y 24 + 38 = 62; members do not move up to close the gap.
    EXPECT_EQ(GUiPoint(16, 24 + 19 * 2), m_pPanel->GetMemberHP(2)->Rect().TopLeft());

    m_pPanel->Visible(TRUE, TRUE);
    EXPECT_FALSE(m_pPanel->IsVisible()) << "showing it hides it";
    // 40 steps would be more than one refresh period, so a panel that counted while hidden would
    // come back here.
    m_pPanel->OnControl(40);
    EXPECT_FALSE(m_pPanel->IsVisible()) << "no steps count while hidden";

    // A refresh brings the panel back while the party exists, where a call of Visible did not.
    m_pPanel->RefreshGroupInfo();
    ASSERT_TRUE(m_pPanel->IsVisible());
    pMe->PrGroup(0);
    // The party goes without a message: the panel notices at its next periodic refresh.
    TGpMsgG2CQuit quit;
    quit.m_iGroupID = 4;
    quit.m_iMemberID = kOwn;
    m_Factory.m_pGroups->HandleMsg(&quit, nullptr);
    EXPECT_FALSE(m_pPanel->IsVisible());
}

// The own player as the fighting system would hear him: attack requests recorded.
class AttackingMe : public TCtMe
{
  public:
    int AskAttack(int iTarget, int iSkill, int iFlag) override
    {
        // Written as "target skill flag", so a test can compare the whole list of requests at
        // once. The base class is not called, so no real attack starts.
        m_vAsked.push_back(std::to_string(iTarget) + " " + std::to_string(iSkill) + " " + std::to_string(iFlag));
        return 1;
    }
    std::vector<std::string> m_vAsked;
};

TEST_F(PartyScreenTest, PointingAtANameHighlightsItsRowAndPressingItAsksToActOnTheMember)
{
    // Made by hand because the recording subclass is needed; the player's own ID and the stage's
    // ID therefore have to be set here as well.
    auto* pMe = new AttackingMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwn;
    m_Factory.m_pPlayers->SetMe(pMe);
    m_pStage->Data().m_iOID = kOwn;
    // Only 7001 becomes a known player. 7002 is in the party but has no player object, which the
    // right press below relies on.
    AddPlayer(7001, "Ann", 4);
    Party(4, {kOwn, 7001, 7002});
    ASSERT_TRUE(m_pPanel->IsVisible());
    GUiView* pHighlight = m_pPanel->GetHighlight();
    GUiText* pName = m_pPanel->GetMemberName(1);

    // Any press or hover is sent straight to the name. With cursor type 1 the row must stay plain;
    // with type 0 the same event highlights it.
    m_pUi->SetCursorType(1);
    pName->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_IN));
    EXPECT_FALSE(pHighlight->IsVisible()) << "not while the cursor type is not 0";
    m_pUi->SetCursorType(0);
    EXPECT_EQ(1, pName->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_IN)));
    EXPECT_TRUE(pHighlight->IsVisible());
    // Row 1 is 19 pixels below row 0, at y 42. The highlight starts one pixel left of and above
    // that row's health bar at 16, 43.
    EXPECT_EQ(GUiPoint(15, 23 + 19), pHighlight->Rect().TopLeft());
    EXPECT_EQ(1, pName->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_OUT)));
    EXPECT_FALSE(pHighlight->IsVisible());

    EXPECT_EQ(1, pName->NotifyChanged(GUiEvent(GUIEVENT_L_MOUSE_DOWN)));
    EXPECT_EQ(1, m_pPanel->GetMemberName(2)->NotifyChanged(GUiEvent(GUIEVENT_R_MOUSE_DOWN)))
        << "a member the client does not know";
    // A single entry: both presses were reported as handled, but the one on the unknown 7002 asked
    // for nothing.
    EXPECT_EQ(std::vector<std::string>{"7001 0 1"}, pMe->m_vAsked);
}

TEST_F(PartyScreenTest, ThePeriodicRefreshRunsEveryThirtyStepsWhileThePanelIsShown)
{
    AddMe(kOwn, "Hero");
    Party(4, {kOwn, 7001});
    ASSERT_TRUE(m_pPanel->IsVisible());
    // The counter is static and may hold steps from earlier tests, so it is first run up to the
    // next refresh. From 12, for instance, 18 more steps bring it to 30 and back to 0.
    m_pPanel->OnControl(30 - TCtUiGroupInfo::GetStepCount());
    ASSERT_EQ(0, TCtUiGroupInfo::GetStepCount());
    // The member's name changes in the record without a message: the next periodic refresh shows it.
    TGpGroupInfo& record = const_cast<std::map<int, TGpGroupInfo>&>(m_Factory.m_pGroups->GetGroupMap()).at(4);
    // Changes the held record directly, so no message can trigger a refresh and the step counter
    // alone can bring the new name to the panel.
    record.m_asMemberName[1] = "Renamed";
    // One step short of the period, so the old name must still be there; the single step after it
    // completes the 30.
    m_pPanel->OnControl(29);
    EXPECT_EQ(std::string("m7001"), m_pPanel->GetMemberName(1)->Text().c_str());
    m_pPanel->OnControl(1);
    EXPECT_EQ(std::string("Renamed"), m_pPanel->GetMemberName(1)->Text().c_str());
    EXPECT_EQ(0, TCtUiGroupInfo::GetStepCount());
}

TEST_F(PartyScreenTest, TheComboGaugeIsClampedToFive)
{
    // Covers both ends and the middle. Each case expects a value other than the one before it, so
    // a call that left the gauge alone would be noticed.
    for (const auto& c : std::vector<std::pair<int, int>>{{9, 5}, {0, 0}, {3, 3}, {-2, 0}})
    {
        m_pPanel->SetComboGauge(c.first);
        EXPECT_EQ(c.second, m_pPanel->GetComboGauge()->CurValue()) << c.first;
    }
}
} // namespace
