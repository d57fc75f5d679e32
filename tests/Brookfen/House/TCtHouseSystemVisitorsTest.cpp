// The people around a house: the kick-out mode and kicks, vice-owner invitations and the answers to the
// house questions, avatars created inside, owner changes and loss, friend houses and the small notices.
#include <gtest/gtest.h>

#include "Brookfen/Player/TCtPlayerSystem.h"
#include "support/HouseSystemStub.h"

namespace
{
using namespace qmtest::house;
using Strings = std::vector<std::string>;

// Checks how the house system treats the people around a house, always starting with the own
// player, OID 5, inside house 3. The constructor runs the fixture's Start() and Enter(), and each
// test then adds the players it needs and sends messages or calls the system directly. Requests,
// events and texts are recorded as strings by the stub, and Clear() between steps keeps the
// comparisons apart. Players are owned by the test class while the stub's map holds plain pointers
// to them. m_pHouse is taken once, so it does not follow a house 3 that is deleted and added
// again.
class TCtHouseSystemVisitorsTest : public HouseSystemFixture
{
  protected:
    TCtHouseSystemVisitorsTest()
    {
        // The house must exist before it can be entered, hence this order. Some tests compare the
        // recorded lists without clearing them, so nothing may be left in them after this.
        Start();
        Enter();
        m_pHouse = m_pSystem->GetHouse(3);
    }
    // A player near the own one; house state 0: owns no house.
    TPrPlayer* AddPlayer(int iOID, int iHouseState = 0, int iCurrentHouse = -1)
    {
        // Held through unique_ptr so that the plain pointers in the map and in the tests stay
        // valid when the vector grows.
        m_vPlayers.push_back(std::make_unique<TPrPlayer>());
        TPrPlayer* p = m_vPlayers.back().get();
        p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        p->GetAppearanceAttrObj()->m_iHouseManager = iHouseState;
        p->GetAppearanceAttrObj()->m_iCurrentBuildAreaId = iCurrentHouse;
        // Makes the player findable by id. Ids that are never added, such as 22 in the kick test
        // or 99, stand for players who are not around.
        m_pSystem->m_mapPlayers[iOID] = p;
        return p;
    }
    TCtHouse* m_pHouse = nullptr;
    std::vector<std::unique_ptr<TPrPlayer>> m_vPlayers;
};
} // namespace

TEST_F(TCtHouseSystemVisitorsTest, TheKickOutModeSwitchesPickingAndTheCursor)
{
    HouseSystemStub& s = *m_pSystem;
    s.SetKickOutMode(TRUE);
    EXPECT_EQ((Strings{"button 1", "pick 0", "cursor 7"}), s.m_vEvents);
    Clear();
    // Setting the mode it already has does nothing, so no event is repeated.
    s.SetKickOutMode(TRUE);
    EXPECT_TRUE(s.m_vEvents.empty());
    // Something else has changed the cursor meanwhile. Leaving the mode resets the cursor only
    // while it is still 7, so 3 is left alone and no "cursor 1" appears.
    s.m_iCursor = 3;
    s.SetKickOutMode(FALSE);
    EXPECT_EQ((Strings{"button 0", "pick 1"}), s.m_vEvents);
    EXPECT_FALSE(s.IsKickOutMode());
    s.SetKickOutMode(TRUE);
    s.m_iCursor = 7;
    // Drops the events of switching on; only those of switching off are compared.
    Clear();
    s.SetKickOutMode(FALSE);
    EXPECT_EQ((Strings{"button 0", "pick 1", "cursor 1"}), s.m_vEvents);
}

TEST_F(TCtHouseSystemVisitorsTest, OnlyVisitorsAreKicked)
{
    HouseSystemStub& s = *m_pSystem;
    AddPlayer(20);
    AddPlayer(21);
    m_pHouse->AddViceOwner(21, 0, "vice");
    // Three outcomes in turn: visitor 20 is kicked, vice owner 21 is refused with a text, and 22
    // is unknown and passed over silently.
    s.AskKickPlayer(20);
    s.AskKickPlayer(21);
    s.AskKickPlayer(22);
    EXPECT_EQ(Strings{"11584 20"}, s.m_vRequests);
    EXPECT_EQ(Strings{"can't kick out owner and vice owner/3"}, s.m_vTexts);
    // A visitor kicks nobody.
    Clear();
    // With player 8 as the owner the own player is a mere visitor, and the same kick of 20 now
    // sends nothing.
    m_pHouse->SetOwner(8, 901, "other");
    s.AskKickPlayer(20);
    EXPECT_TRUE(s.m_vRequests.empty());
}

TEST_F(TCtHouseSystemVisitorsTest, TheOwnerInvitesUpToTenViceOwners)
{
    HouseSystemStub& s = *m_pSystem;
    TPrPlayer* pFree = AddPlayer(20);
    // House state 1 marks a player who has a house already, and such a player cannot become a vice
    // owner.
    TPrPlayer* pOwner = AddPlayer(30, 1);
    EXPECT_EQ(1, s.CanInviteViceOwner(pFree));
    EXPECT_EQ(0, s.CanInviteViceOwner(pOwner));
    // Ids 100 to 108 fill nine of the ten places, so one more invitation may still go out.
    for (int i = 0; i < 9; ++i)
        m_pHouse->AddViceOwner(100 + i, 0, "vice");
    // Only 20 gets a request: 30 has a house and 31 is unknown. Asking does not add a vice owner,
    // so the count is still nine afterwards.
    s.InviteViceOwner(20);
    s.InviteViceOwner(30);
    s.InviteViceOwner(31);
    EXPECT_EQ(Strings{"11600 3 20"}, s.m_vRequests);
    // The tenth place is filled by hand; from here on an invitation gives the quota text instead
    // of a request.
    m_pHouse->AddViceOwner(109, 0, "vice");
    Clear();
    s.m_mapStrings[398] = "quota %s"; // not the default's conversion: the default is used
    s.InviteViceOwner(20);
    EXPECT_EQ(Strings{"vice owner 10 quota is full/3"}, s.m_vTexts);
    EXPECT_TRUE(s.m_vRequests.empty());
    // The own player is no longer the owner, so even a player without a house cannot be invited.
    m_pHouse->SetOwner(8, 900, "other");
    EXPECT_EQ(0, s.CanInviteViceOwner(pFree));
}

TEST_F(TCtHouseSystemVisitorsTest, TheQuestionsAnswersByKind)
{
    HouseSystemStub& s = *m_pSystem;
    THsMsgNotifyInviteViceOwner invite;
    // House 9 is unknown, so the invitation is declined at once with answer 0 and no question is
    // opened.
    invite.m_iHouseIndex = 9;
    s.HandleMsg(&invite, nullptr);
    EXPECT_EQ(Strings{"11602 0"}, s.m_vRequests);
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());
    Clear();
    invite.m_iHouseIndex = 3;
    s.HandleMsg(&invite, nullptr);
    EXPECT_EQ(Strings{"ask HouseOwner invite u to be viceowner"}, s.m_vEvents);
    EXPECT_EQ(TCtHouseSystem::kConfirmInvite, s.GetConfirmKind());
    // OK answers 1 and closes the question, so the same invitation can open it again; Cancel then
    // answers 0.
    s.OnOK();
    s.HandleMsg(&invite, nullptr);
    s.OnCancel();
    EXPECT_EQ((Strings{"11602 1", "11602 0"}), s.m_vRequests);
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());
    // No question open: nothing either way.
    Clear();
    s.OnOK();
    s.OnCancel();
    EXPECT_TRUE(s.m_vRequests.empty());
}

// The house is looked up when the answer is given, not when the question is asked, so it can
// vanish in between.
TEST_F(TCtHouseSystemVisitorsTest, GiveUpAndRebornPointAnswersSendTheirHouseWhileItIsKnown)
{
    HouseSystemStub& s = *m_pSystem;
    s.AskGiveupHouse(3);
    s.OnOK();
    s.AskSetRebornPoint(3);
    s.OnOK();
    EXPECT_EQ((Strings{"11560 3", "11610 3"}), s.m_vRequests);
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());

    // The house gone before the answer: nothing sent and the question stays until it is back.
    Clear();
    THsMsgDeleteHouse gone;
    gone.m_iHouseIndex = 3;
    // A new house under the same index is enough for the open question to work again.
    THsMsgNewHouse back;
    back.m_iHouseIndex = 3;
    back.StyleType = kStyle;
    back.m_iOwnerID = 5;
    s.AskGiveupHouse(3);
    s.HandleMsg(&gone, nullptr);
    s.OnOK();
    EXPECT_TRUE(s.m_vRequests.empty());
    EXPECT_EQ(TCtHouseSystem::kConfirmGiveupHouse, s.GetConfirmKind());
    s.HandleMsg(&back, nullptr);
    s.OnOK();
    EXPECT_EQ(Strings{"11560 3"}, s.m_vRequests);
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());

    Clear();
    s.AskSetRebornPoint(3);
    s.HandleMsg(&gone, nullptr);
    s.OnOK();
    EXPECT_TRUE(s.m_vRequests.empty());
    EXPECT_EQ(TCtHouseSystem::kConfirmRebornPoint, s.GetConfirmKind());
    // Cancel closes the question even with the house gone and sends nothing, unlike a declined
    // invitation, which answers the server.
    s.OnCancel();
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());
    EXPECT_TRUE(s.m_vRequests.empty());
}

TEST_F(TCtHouseSystemVisitorsTest, AvatarsCreatedInTheOwnHouseMoveIn)
{
    HouseSystemStub& s = *m_pSystem;
    // Only player 20 is in the own player's house 3; 21 is in none and 22 is in house 4.
    AddPlayer(20, 0, 3);
    AddPlayer(21, 0, -1);
    AddPlayer(22, 0, 4);
    GUtEvent created(TCtPlayerSystem::kEventPlayerCreated);
    created.argu0 = 20;
    EXPECT_EQ(GUT_EVENT_DONE, s.OnPlayerCreateEvent(&created));
    EXPECT_EQ(Strings{"other in"}, s.m_vEvents);
    // An unknown player moves nobody, yet the event still counts as handled.
    created.argu0 = 99;
    EXPECT_EQ(GUT_EVENT_DONE, s.OnPlayerCreateEvent(&created));
    // The id names player 20, who could move in, so it is the event type alone that makes the
    // system pass it on.
    GUtEvent other(10003);
    other.argu0 = 20;
    EXPECT_EQ(GUT_EVENT_NOT_HANDLED, s.OnPlayerCreateEvent(&other));
    // -1 means that the avatar is not in the own player's house.
    EXPECT_EQ(-1, s.OnPlayerCreate_(s.m_mapPlayers[21]));
    EXPECT_EQ(-1, s.OnPlayerCreate_(s.m_mapPlayers[22]));
    EXPECT_EQ(Strings{"other in"}, s.m_vEvents);
    // The own player's house index names no house: logged, the avatar stays.
    s.SetPlayerHouseID(4);
    // Index 4 now matches that of player 22, so the first check passes, but no house 4 exists and
    // the result is -2. The log text is matched as the system writes it.
    EXPECT_EQ(-2, s.OnPlayerCreate_(s.m_mapPlayers[22]));
    EXPECT_TRUE(m_World.m_Log.Saw("delete plater 22 self 5 baindex 4 can't find house"));
    EXPECT_EQ(Strings{"other in"}, s.m_vEvents);
}

TEST_F(TCtHouseSystemVisitorsTest, OwnersChangeAndTheOwnHouseIsLost)
{
    HouseSystemStub& s = *m_pSystem;
    m_pHouse->AddViceOwner(21, 0, "vice");
    m_pHouse->AddViceOwner(22, 0, "vice2");
    m_pHouse->AddFriend(23, "friend");
    THsMsgNotifyHouseOwnerChange change;
    change.m_iHouseIndex = 3;
    // The new owner was a vice owner until now. He has to lose that entry, which leaves only 22 in
    // the list.
    change.m_iOwnerID = 21;
    change.m_iOwnerAccount = 900;
    change.m_sOwnerName = "vice";
    s.HandleMsg(&change, nullptr);
    EXPECT_EQ(21, m_pHouse->GetOwnerOID());
    EXPECT_EQ(GUtString("vice"), m_pHouse->GetOwnerName());
    EXPECT_EQ(0, m_pHouse->IsViceOwner(21));
    EXPECT_EQ(1u, m_pHouse->GetViceOwners().size());
    EXPECT_EQ(Strings{"member owner 21"}, s.m_vEvents);
    change.m_iHouseIndex = 9;
    // House 9 is unknown; the step passes if the call simply returns.
    s.HandleMsg(&change, nullptr);

    Clear();
    THsMsgNotifyOwnerLoseHouse lost;
    // The message names no house here; house 3 loses its vice owners and friends all the same.
    s.HandleMsg(&lost, nullptr);
    EXPECT_EQ(Strings{"main hidden"}, s.m_vEvents);
    EXPECT_TRUE(m_pHouse->GetViceOwners().empty());
    EXPECT_TRUE(m_pHouse->GetFriends().empty());
}

TEST_F(TCtHouseSystemVisitorsTest, FriendHousesMusicAndTheRegionList)
{
    HouseSystemStub& s = *m_pSystem;
    THsMsgSelfFriendInfo friends;
    friends.m_lHouses = {3, 4};
    s.HandleMsg(&friends, nullptr);
    // A later list adds to the set and does not replace it: {3, 4} and then {5} give {3, 4, 5}.
    friends.m_lHouses = {5};
    s.HandleMsg(&friends, nullptr);
    EXPECT_EQ((std::set<int>{3, 4, 5}), s.GetFriendHouses());
    EXPECT_EQ(1, s.IsFriendHouse(4));
    EXPECT_EQ(0, s.IsFriendHouse(6));

    THsMsgBackGroundMusicChange music;
    music.m_iMusic = 9;
    s.HandleMsg(&music, nullptr);
    THsMsgOpenHouseRgnListUi regions;
    // The count limits what is read and zeros are skipped: of 4, 0, 7, 8 with a count of 3 only 4
    // and 7 remain.
    regions.m_iCount = 3;
    regions.m_aRegion[0] = 4;
    regions.m_aRegion[1] = 0;
    regions.m_aRegion[2] = 7;
    regions.m_aRegion[3] = 8;
    s.HandleMsg(&regions, nullptr);
    // A list of fifteen regions without zeros comes through whole and in order.
    regions.m_iCount = 15;
    for (int i = 0; i < 15; ++i)
        regions.m_aRegion[i] = i + 1;
    s.HandleMsg(&regions, nullptr);
    EXPECT_EQ((Strings{"play 9 2", "regions 4 7", "regions 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"}), s.m_vEvents);
}
