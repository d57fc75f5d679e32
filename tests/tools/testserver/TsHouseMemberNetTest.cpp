// The house member manager over a real game stage against the test server: opened from the control bar
// inside house 3, its friend pages built from the region's friend list, the removals and the addition
// asked by field, and both boards following the region's notices.
#include "Brookfen/Ui/House/TCtUiHouseManagerMember.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HouseEditScreenFixtures.h"
#include "support/QuestUiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::ReplyLine;
using Texts = std::vector<std::string>;

const int kUnlock = THsMsgAskBuyHouseUnlock::GetStaticTypeID();
const std::vector<int> kNormal = {0, 1, 1, 2};
const std::vector<int> kHeldDown = {2, 2, 2, 2};
const char kOwnerHint[] = "right click player in the house to add vice owner";
const char kViceHint[] = "only house owner can add vice owner";

class HouseMemberNetTest : public qmtest::HouseEditScreensTest
{
  protected:
    // Inside house 3 as its vice owner, with its six friends (the third one's name carries colour tags).
    void StartMembers(const std::string& sLines)
    {
        THsMsgSendFriendList friends;
        friends.m_iHouseIndex = 3;
        friends.m_mapFriends = {{41, "Ann"}, {42, "Ben"}, {43, "<tag color=red>Cat</color>"},
                                {44, "Dan"}, {45, "Eli"}, {46, "Fay"}};
        ASSERT_NO_FATAL_FAILURE(Start(EnterAsViceOwnerOn(kUnlock) + ReplyLine(kUnlock, friends) + sLines));
        m_pMember = Screen<TCtUiHouseManagerMember>(TCTGAMEUISYSTEM_HOUSE_MEMBERMANAGER);
        ASSERT_NE(nullptr, m_pMember);
        m_pHouses->AskBuyHouseUnlock();
        ASSERT_TRUE(
            Run([&] { return m_pHouses->GetPlayerHouseID() == 3 && House(3)->GetFriends().size() == 6; }))
            << ::testing::PrintToString(m_Seen);
    }
    void Click(GUiObject* p) { EXPECT_EQ(1, m_pMember->OnLClick(p)); }
    Texts Vices() { return BoardTexts(*m_pMember->GetViceOwnerBoard()); }
    Texts Friends() { return BoardTexts(*m_pMember->GetFriendBoard()); }
    std::string PageText() const { return Str(m_pMember->GetPageText()->Text()); }
    bool ChooseFriend(int iOID) { return ClickGroup(*m_pMember, *m_pMember->GetFriendBoard(), iOID); }
    int FriendFont(int iOID) { return GroupLine(*m_pMember->GetFriendBoard(), iOID).iFont; }

    TCtUiHouseManagerMember* m_pMember = nullptr;
};

THsMsgNotifyAddFriend Added(int iOID, const char* pName)
{
    THsMsgNotifyAddFriend m;
    m.m_iHouseIndex = 3;
    m.m_iPlayerID = iOID;
    m.m_sName = pName;
    return m;
}
} // namespace

TEST_F(HouseMemberNetTest, TheFriendPagesFollowTheListAndTheRequestsGoByField)
{
    THsMsgNotifyDelFriend removed;
    removed.m_iHouseIndex = 3;
    removed.m_iPlayerID = 42;
    THsMsgNotifyAddFriend bob = Added(7, "Bob");
    ASSERT_NO_FATAL_FAILURE(StartMembers(ReplyLine(THsMsgAskDelFriend::GetStaticTypeID(), removed) +
                                         ReplyLine(THsMsgAskAddFriend::GetStaticTypeID(), bob)));
    EXPECT_FALSE(m_pMember->IsVisible());
    EXPECT_EQ(GUiPoint(400, 300), m_pMember->Rect().TopLeft());

    // The bar's button opens it on the vice-owner tab and stays held down while it is open.
    Click(nullptr);
    m_pBar->OnLClick(m_pBar->GetMemberEditButton());
    ASSERT_TRUE(m_pMember->IsOpened());
    EXPECT_TRUE(m_pMember->IsVisible());
    EXPECT_EQ(0, m_pMember->GetCurrentTab());
    EXPECT_EQ(kHeldDown, Look(m_pBar->GetMemberEditButton()));
    EXPECT_EQ(Texts{"Hero"}, Vices());
    EXPECT_EQ("ViceOwner List", Str(m_pMember->GetTitle()->Text()));
    EXPECT_EQ(kViceHint, Str(m_pMember->GetHint()->Text()));
    EXPECT_FALSE(m_pMember->GetFriendBoard()->IsVisible());
    EXPECT_FALSE(m_pMember->GetAddButton()->IsVisible());
    EXPECT_FALSE(m_pMember->GetNameEdit()->IsEnable());
    EXPECT_EQ(GUiPoint(20, 94), m_pMember->GetFriendBoard()->Rect().TopLeft());
    EXPECT_EQ(GUiPoint(15, 170), m_pMember->GetPageText()->Rect().TopLeft());

    // Six friends: five on the first page, in id order and without their colour tags; one on the second.
    Click(m_pMember->GetFriendTabButton());
    EXPECT_EQ(1, m_pMember->GetCurrentTab());
    EXPECT_EQ((Texts{"Ann", "Ben", "Cat", "Dan", "Eli"}), Friends());
    EXPECT_EQ("1/2", PageText());
    EXPECT_EQ("new friend", Str(m_pMember->GetNewCaption()->Text()));
    EXPECT_TRUE(m_pMember->GetAddButton()->IsVisible());
    EXPECT_TRUE(m_pMember->GetNameEdit()->IsEnable());
    EXPECT_FALSE(m_pMember->GetViceOwnerBoard()->IsVisible());
    EXPECT_EQ(kHeldDown, Look(m_pMember->GetFriendTabButton()));
    EXPECT_EQ(kNormal, Look(m_pMember->GetViceOwnerTabButton()));
    Click(m_pMember->GetPageDownButton());
    EXPECT_EQ(Texts{"Fay"}, Friends());
    EXPECT_EQ("2/2", PageText());
    Click(m_pMember->GetPageDownButton());
    EXPECT_EQ(Texts{"Fay"}, Friends());
    EXPECT_EQ(1, m_pMember->GetFriendPage());
    Click(m_pMember->GetPageUpButton());
    EXPECT_EQ("1/2", PageText());
    Click(m_pMember->GetPageUpButton());
    EXPECT_EQ(0, m_pMember->GetFriendPage());

    // The chosen line is yellow; after a rebuild it can be chosen again, and Delete has nothing to remove.
    ASSERT_TRUE(ChooseFriend(43));
    EXPECT_EQ(1, FriendFont(43));
    ASSERT_TRUE(ChooseFriend(41));
    EXPECT_EQ(0, FriendFont(43));
    EXPECT_EQ(1, FriendFont(41));
    Click(m_pMember->GetPageDownButton());
    Click(m_pMember->GetPageUpButton());
    EXPECT_EQ(0, FriendFont(41));
    EXPECT_EQ(-1, m_pMember->GetSelectedLine(1));
    Click(m_pMember->GetDeleteButton());
    ASSERT_TRUE(ChooseFriend(41));
    EXPECT_EQ(1, FriendFont(41));

    // Ben removed by field; the region's notice takes his line away at once.
    ASSERT_TRUE(ChooseFriend(42));
    Click(m_pMember->GetDeleteButton());
    ASSERT_TRUE(Run([&] { return Friends().size() == 5 && Friends().at(1) == "Cat"; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 11572 house=3 player=42"));
    EXPECT_EQ(0, Count("region recv 11572 house=3 player=41"));
    EXPECT_EQ("1/1", PageText());
    Click(m_pMember->GetDeleteButton());

    // Bob added by name; his notice rebuilds the page shown.
    m_pMember->GetNameEdit()->Text(GUtString("Bob"));
    Click(m_pMember->GetAddButton());
    EXPECT_EQ("", Str(m_pMember->GetNameEdit()->Text()));
    Click(m_pMember->GetAddButton());
    ASSERT_TRUE(Run([&] { return !Friends().empty() && Friends().front() == "Bob"; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ("1/2", PageText());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(1, Count("region recv 11570 house=3 name=426f62"));
    EXPECT_EQ(0, Count("region recv 11570 house=3 name="));
    EXPECT_EQ(1, Count("region recv 11572 house=3 player=42")) << "Delete after the rebuild asks nothing";

    // Closed on the friends tab: the bar's button lets go; reopened, the vice-owner tab and the first page.
    Click(m_pMember->GetPageDownButton());
    Click(m_pMember->GetCloseButton());
    EXPECT_FALSE(m_pMember->IsOpened());
    EXPECT_FALSE(m_pMember->IsVisible());
    EXPECT_EQ(kNormal, Look(m_pBar->GetMemberEditButton()));
    m_pBar->OnLClick(m_pBar->GetMemberEditButton());
    EXPECT_EQ(0, m_pMember->GetCurrentTab());
    EXPECT_EQ(0, m_pMember->GetFriendPage());
    EXPECT_EQ("ViceOwner List", Str(m_pMember->GetTitle()->Text()));
    EXPECT_TRUE(m_pMember->GetHint()->IsVisible());
    EXPECT_FALSE(m_pMember->GetNameEdit()->IsEnable());
    EXPECT_TRUE(m_pMember->CanBeCloseByESC());
    m_pMember->ResetUI();
    EXPECT_FALSE(m_pMember->IsOpened());
    EXPECT_EQ(kNormal, Look(m_pBar->GetMemberEditButton()));
}

TEST_F(HouseMemberNetTest, TheViceOwnerTabFollowsTheNoticesAndTheOwnership)
{
    // Asking the lock brings a vice owner whose name carries colour tags; giving up the vice ownership
    // makes the own player the owner; removing a vice owner brings a friend.
    THsMsgNotifyInsertViceOwner eve;
    eve.m_Entry = {9001, 4000004, "<tag color=green>Eve</color>"};
    THsMsgNotifyHouseOwnerChange owner;
    owner.m_iHouseIndex = 3;
    owner.m_iOwnerID = kOwnID;
    owner.m_iOwnerAccount = kAccount;
    owner.m_sOwnerName = "Hero";
    THsMsgNotifyAddFriend bob = Added(7, "Bob");
    ASSERT_NO_FATAL_FAILURE(StartMembers(ReplyLine(THsMsgLockGet::GetStaticTypeID(), eve) +
                                         ReplyLine(THsMsgAskGiveupViceOwner::GetStaticTypeID(), owner) +
                                         ReplyLine(THsMsgAskDelViceOwner::GetStaticTypeID(), bob)));
    m_pHouses->OpenMemberWindow();
    ASSERT_TRUE(m_pMember->IsOpened());
    m_pHouses->AskLockGet(3);
    ASSERT_TRUE(Run([&] { return Vices().size() == 2; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ((Texts{"Hero", "Eve"}), Vices());

    // A vice owner removes only himself.
    ASSERT_TRUE(ClickGroup(*m_pMember, *m_pMember->GetViceOwnerBoard(), 9001));
    EXPECT_EQ(1, GroupLine(*m_pMember->GetViceOwnerBoard(), 9001).iFont);
    Click(m_pMember->GetDeleteButton());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Count("region recv 11568 house=3 player=9001"));

    // The new owner's line goes; the owner's hint comes with the tab.
    m_pHouses->AskGiveupViceOwner(3);
    ASSERT_TRUE(Run([&] { return House(3)->GetOwnerOID() == kOwnID; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(Texts{"Eve"}, Vices());
    Click(m_pMember->GetViceOwnerTabButton());
    EXPECT_EQ(kOwnerHint, Str(m_pMember->GetHint()->Text()));

    // The owner removes anyone.
    ASSERT_TRUE(ClickGroup(*m_pMember, *m_pMember->GetViceOwnerBoard(), 9001));
    Click(m_pMember->GetDeleteButton());
    ASSERT_TRUE(Run([&] { return Count("region recv 11568 house=3 player=9001") == 1; }))
        << ::testing::PrintToString(m_Seen);

    // Bob's notice behind the vice-owner tab waits for the friends tab; opening again changes no tab.
    Click(m_pMember->GetFriendTabButton());
    Click(m_pMember->GetViceOwnerTabButton());
    ASSERT_TRUE(Run([&] { return House(3)->GetFriends().count(7) == 1; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ("Ann", Friends().at(0));
    Click(m_pMember->GetFriendTabButton());
    EXPECT_EQ("Bob", Friends().at(0));
    m_pHouses->OpenMemberWindow();
    EXPECT_EQ(1, m_pMember->GetCurrentTab());

    // The end of the edit mode closes it, and the bar's button lets go.
    EXPECT_EQ(kHeldDown, Look(m_pBar->GetMemberEditButton()));
    THsMsgNotifyLeaveHouseEditMode leave;
    m_pHouses->HandleMsg(&leave, nullptr);
    EXPECT_FALSE(m_pMember->IsOpened());
    EXPECT_FALSE(m_pMember->IsVisible());
    EXPECT_EQ(kNormal, Look(m_pBar->GetMemberEditButton()));
}
