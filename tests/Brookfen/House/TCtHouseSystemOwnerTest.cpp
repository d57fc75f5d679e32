// The house system's owner side: buying a plot, giving houses up, vice owners and friends, and the
// owner services (name, information and keep fee, time limit, door lock, takings).
#include "Brookfen/House/TCtHouseSystem.h"

#include <gtest/gtest.h>

#include <limits>

#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/House/THsBuildAreaSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "KLib/Utility/GUtTable.h"
#include "support/HouseSystemRig.h"
#include "support/TableFixtures.h"

namespace
{
using namespace qmtest::house;
using Lines = std::vector<std::string>;

// These tests drive the house system through its ask calls and through incoming messages, then
// compare what it sent, which texts it showed and which window events it raised. The Take calls
// return the recorded lines and empty the record, so a step that isn't read back shows up in the
// next expectation. At the start house 3 belongs to the own player, who is player 5 with account
// 900, and house 9 doesn't exist. Tests that need another role change the owner or the vice owners
// of house 3 first.
class TCtHouseSystemOwnerTest : public ::testing::Test, public HouseSystemRig
{
  protected:
    // GoogleTest builds a new fixture object for each test, so owners, strings and screens changed
    // in one test don't reach the next through the rig's members.
    TCtHouseSystemOwnerTest() { Start(); }
    // Only the result is filled in. The reply names no plot, so the system has to use the one
    // remembered from the last lock request.
    void BuyReply(int iResult)
    {
        THsMsgAskBuyHouseLockRes reply;
        reply.m_iResult = iResult;
        m_pSystem->HandleMsg(&reply, nullptr);
    }
    // Sets the value on the own player that decides how an unconfirmed plot ask goes: 0 sends at
    // once, 1 is refused with a text, 2 leads to the question.
    void SetHouseState(int i) { m_pSystem->m_pMe->GetAppearanceAttrObj()->m_iHouseManager = i; }
};
} // namespace

TEST_F(TCtHouseSystemOwnerTest, APlotLockIsAskedOnlyForAnEmptyPlot)
{
    RigSystem& s = *m_pSystem;
    // Plot 3 is taken and plot 8 is unknown. Both are turned away before the account state
    // matters, with a log line and no request.
    s.AskBuyHouseLock(3, 0);
    EXPECT_TRUE(m_World.m_Log.Saw("buildarea 3 is not empty state"));
    s.AskBuyHouseLock(8, 0);
    EXPECT_TRUE(m_World.m_Log.Saw("buildarea 8 is invalid"));
    EXPECT_TRUE(s.TakeSent().empty());

    // An account with a house is told so from the menu; the confirmed lock goes whatever the state.
    SetHouseState(1);
    // The second argument is the confirmed flag. With 0, state 1 stops the ask with a text; with 1
    // the same plot and state go out, and the flag travels as f1.
    s.AskBuyHouseLock(5, 0);
    EXPECT_EQ(Lines{"can't buy house, bcz ur account already have house/3"}, s.TakeTexts());
    EXPECT_TRUE(s.TakeSent().empty());
    s.AskBuyHouseLock(5, 1);
    EXPECT_EQ(Lines{"11547 a5 f1"}, s.TakeSent());
    // The plot is remembered when the request is sent, because the later reply is matched to it.
    EXPECT_EQ(5, s.GetPurchaseBuildArea());
    // Any other state goes to the question, when it exists and is closed.
    SetHouseState(2);
    s.AskBuyHouseLock(5, 0);
    EXPECT_TRUE(s.TakeEvents().empty());
    // An entry of 0 means the screen exists but is closed. Before this line there was no entry, so
    // the ask above raised no question.
    s.m_mapScreens[TCtHouseSystem::kBuyQuestionScreen] = 0;
    s.AskBuyHouseLock(5, 0);
    EXPECT_EQ(Lines{"question 5"}, s.TakeEvents());
    // With the style selection marked open, the same ask raises no question.
    s.m_mapScreens[TCtHouseSystem::kScreenStyleSelect] = 1;
    s.AskBuyHouseLock(5, 0);
    EXPECT_TRUE(s.TakeEvents().empty());
    EXPECT_TRUE(s.TakeSent().empty());
    // State 0 needs no question: the request goes at once as f0, although the style selection is
    // still marked open.
    SetHouseState(0);
    s.AskBuyHouseLock(5, 0);
    EXPECT_EQ(Lines{"11547 a5 f0"}, s.TakeSent());
}

TEST_F(TCtHouseSystemOwnerTest, TheLockReplyByResult)
{
    RigSystem& s = *m_pSystem;
    // Registered as closed so that result 1 has a question screen to open.
    s.m_mapScreens[TCtHouseSystem::kBuyQuestionScreen] = 0;
    // This ask stores plot 5 for the replies below. Its request is then drained, or the loop's
    // check for an empty send record would fail on the first case.
    s.AskBuyHouseLock(5, 0);
    s.TakeSent();
    THsBuildArea* pArea = s.GetBuildAreaSystem()->GetBuildArea(5);
    // The house type is read from the plot instead of being written out, so the expected line
    // follows the rig's table.
    const std::string sStyle = "style " + std::to_string(pArea->GetHouseType()) + " 0 5 0";
    struct Case
    {
        int iResult;
        Lines events;
        Lines texts;
    };
    // Result 0 goes on to the style selection and 1 back to the question. Results 2 to 4 show one
    // text each, and 5, which has no text, does nothing.
    const Case cases[] = {
        {0, {sStyle}, {}},
        {1, {"question 5"}, {}},
        {2,
         {},
         {"\xE8\xA9\xB2\xE7\xA9\xBA\xE5\x9C\xB0\xE5\xB7\xB2\xE8\xA2\xAB\xE5\x88\xA5\xE4\xBA\xBA\xE8\xB3\xBC"
          "\xE8\xB2\xB7"
          "\xE4\xB8\xAD,?\xE7\x84\xA1\xE6\xB3\x95\xE9\x80\xB2\xE8\xA1\x8C\xE8\xB3\xBC\xE8\xB2\xB7/3"}},
        {3, {}, {"can't build house this area. not right/3"}},
        {4, {}, {"can't buy house, bcz ur account already have house/3"}},
        {5, {}, {}},
    };
    for (const Case& c : cases)
    {
        BuyReply(c.iResult);
        EXPECT_EQ(c.events, s.TakeEvents()) << c.iResult;
        EXPECT_EQ(c.texts, s.TakeTexts()) << c.iResult;
        EXPECT_TRUE(s.TakeSent().empty());
        // A refusal doesn't forget the plot, so the cases don't depend on their order and the
        // player can be asked again about plot 5.
        EXPECT_EQ(5, s.GetPurchaseBuildArea());
    }
}

TEST_F(TCtHouseSystemOwnerTest, GivingUpAsksOnlyTheOwnerAndTheViceOwnerSends)
{
    RigSystem& s = *m_pSystem;
    s.m_mapStrings[470] = "give up?";
    // Giving up only opens a confirmation: the kind and the house are stored for the later answer,
    // and nothing is sent yet.
    s.AskGiveupHouse(3);
    EXPECT_EQ(Lines{"ask give up?"}, s.TakeEvents());
    EXPECT_EQ(TCtHouseSystem::kConfirmGiveupHouse, s.GetConfirmKind());
    EXPECT_EQ(3, s.GetGiveupHouse());
    EXPECT_TRUE(s.TakeSent().empty());
    // Ends the pending confirmation. Without it the check for kConfirmNone below would still find
    // the give-up question.
    s.OnCancel();

    // Now another player on another account owns the house, so the ask is dropped. House 9 is
    // dropped too, and neither leaves a confirmation behind.
    s.GetHouse(3)->SetOwner(6, 901, "other");
    s.AskGiveupHouse(3);
    s.AskGiveupHouse(9);
    EXPECT_TRUE(s.TakeEvents().empty());
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());

    // The own player isn't a vice owner yet, so nothing goes. Once he is on the list, the request
    // is sent at once, with no confirmation in between.
    s.AskGiveupViceOwner(3);
    EXPECT_TRUE(s.TakeSent().empty());
    s.GetHouse(3)->AddViceOwner(5, 900, "me");
    s.AskGiveupViceOwner(3);
    EXPECT_EQ(Lines{"11561 h3"}, s.TakeSent());

    // A vice owner may ask for this as well. The house is kept apart from the give-up house, under
    // its own confirmation kind.
    s.AskSetRebornPoint(3);
    EXPECT_EQ(Lines{"ask Set Reborn Point OK ?"}, s.TakeEvents());
    EXPECT_EQ(TCtHouseSystem::kConfirmRebornPoint, s.GetConfirmKind());
    EXPECT_EQ(3, s.GetRebornHouse());
}

namespace
{
// Adds the setup for member tests, where the own player can be owner, vice owner or plain visitor
// of house 3. The member asks take no house index, so they work on the house the player is inside;
// without Inside() they send nothing.
class TCtHouseSystemMemberTest : public TCtHouseSystemOwnerTest
{
  protected:
    // The own player inside house 3.
    void Inside() { m_pSystem->SetPlayerHouseID(3); }
    // House 3 belongs to player 6; the own player is one of its vice owners.
    void MakeMeViceOwner()
    {
        // Player 5 with account 900 is the own player, so this takes the ownership from him and
        // leaves him the lesser role.
        TCtHouse* pHouse = m_pSystem->GetHouse(3);
        pHouse->SetOwner(6, 901, "owner");
        pHouse->AddViceOwner(5, 900, "me");
    }
    // Takes a reference to a message on the test's stack, which therefore has to stay alive only
    // for the duration of the call.
    template <class M> void Send(M& msg) { m_pSystem->HandleMsg(&msg, nullptr); }
};

// The account is derived from the player id, so Vice(8, ...) has account 80. Two entries built
// with the same arguments are equal, which the duplicate test relies on.
THsViceOwnerEntry Vice(int iOID, const char* pName)
{
    THsViceOwnerEntry e;
    e.m_iPlayerID = iOID;
    e.m_iAccount = iOID * 10;
    e.m_sName = pName;
    return e;
}
} // namespace

TEST_F(TCtHouseSystemMemberTest, RequestsNeedTheRightRole)
{
    RigSystem& s = *m_pSystem;
    // Outside any house nothing goes.
    s.AskDelViceOwner(5);
    s.AskAddFriend("pal");
    s.OpenMemberWindow();
    EXPECT_TRUE(s.TakeSent().empty());
    EXPECT_TRUE(s.TakeEvents().empty());

    Inside();
    MakeMeViceOwner();
    s.GetHouse(3)->AddViceOwner(8, 80, "eight");
    // A vice owner can't remove another vice owner, and the ask is dropped without a word.
    // Removing himself, and adding or removing friends, is allowed.
    s.AskDelViceOwner(8);
    EXPECT_TRUE(s.TakeSent().empty());
    s.AskDelViceOwner(5);
    s.AskAddFriend("pal");
    s.AskDelFriend(12);
    EXPECT_EQ((Lines{"11568 h3 p5", "11570 h3 pal", "11572 h3 p12"}), s.TakeSent());
    s.OpenMemberWindow();
    // Filling clears the list before adding rows, so a second fill can't double them. The rows
    // follow the house's own order: 5 was added before 8.
    s.FillViceOwnerList();
    EXPECT_EQ((Lines{"member open", "member clear vice", "member add vice me 5", "member add vice eight 8"}),
              s.TakeEvents());

    // The owner removes anyone; a visitor nothing.
    s.GetHouse(3)->SetOwner(5, 900, "me");
    // With the list empty, the owner's removal of player 8 is still sent: the client checks the
    // role of the asker, not whether the target is on its list.
    s.GetHouse(3)->ClearViceOwners();
    s.AskDelViceOwner(8);
    EXPECT_EQ(Lines{"11568 h3 p8"}, s.TakeSent());
    // The own player is now neither owner nor vice owner, though still inside the house, so being
    // inside alone isn't enough.
    s.GetHouse(3)->SetOwner(6, 901, "owner");
    s.AskDelViceOwner(8);
    s.AskAddFriend("pal");
    EXPECT_TRUE(s.TakeSent().empty());
}

TEST_F(TCtHouseSystemMemberTest, ViceOwnerNotices)
{
    RigSystem& s = *m_pSystem;
    // The notice texts are the member's name followed by the table string, hence the leading
    // blanks: "eight" and " vice" give "eight vice".
    s.m_mapStrings[516] = " vice";
    s.m_mapStrings[204] = " gone";
    // Page 0 is the vice-owner tab, so the window follows each notice with a row event.
    s.m_iMemberPage = 0;
    THsMsgNotifyInsertViceOwner insert;
    insert.m_Entry = Vice(8, "eight");
    Send(insert);
    EXPECT_EQ(Lines{"eight vice/3"}, s.TakeTexts());
    EXPECT_EQ(Lines{"member add vice eight 8"}, s.TakeEvents());

    // This notice carries only ids. The name in the text and in the row event has to come from the
    // stored entry, so it must be read before the entry is erased.
    THsMsgNotifyDelViceOwner del;
    del.m_iHouseIndex = 3;
    del.m_iPlayerID = 8;
    Send(del);
    EXPECT_EQ(Lines{"eight gone/3"}, s.TakeTexts());
    EXPECT_EQ(Lines{"member del vice eight 8"}, s.TakeEvents());
    EXPECT_TRUE(s.GetHouse(3)->GetViceOwners().empty());
    del.m_iHouseIndex = 9;
    Send(del);
    EXPECT_TRUE(m_World.m_Log.Saw("can't find house 9"));

    // At a vice owner's client: the window gets the row, no text.
    MakeMeViceOwner();
    insert.m_Entry = Vice(8, "eight");
    Send(insert);
    EXPECT_TRUE(s.TakeTexts().empty());
    EXPECT_EQ(Lines{"member add vice eight 8"}, s.TakeEvents());
    // His own removal: edit state reset, main screen hidden, the whole list gone, no text.
    del.m_iHouseIndex = 3;
    // The house lists players 5 and 8 at this point. Removing the own player drops 8 as well,
    // since he no longer has a role that lets him see the list.
    del.m_iPlayerID = 5;
    Send(del);
    EXPECT_TRUE(s.TakeTexts().empty());
    EXPECT_EQ((Lines{"member closed", "main hidden"}), s.TakeEvents());
    EXPECT_TRUE(s.GetHouse(3)->GetViceOwners().empty());
}

TEST_F(TCtHouseSystemMemberTest, AListSentTwiceHoldsEachViceOwnerOnce)
{
    RigSystem& s = *m_pSystem;
    Inside();
    THsMsgSendViceOwnerList list;
    list.m_iHouseIndex = 3;
    // Player 8 appears twice within one list, and the list is then sent twice. Five extra or
    // repeated entries must still end as two, with the first one received in front.
    list.m_vViceOwners = {Vice(8, "eight"), Vice(9, "nine"), Vice(8, "eight")};
    Send(list);
    EXPECT_EQ(Lines{"main shown"}, s.TakeEvents());
    // The same list again raises no second event for the main screen.
    Send(list);
    EXPECT_TRUE(s.TakeEvents().empty());
    ASSERT_EQ(2u, s.GetHouse(3)->GetViceOwners().size());
    EXPECT_EQ(8, s.GetHouse(3)->GetViceOwners().front().m_iOID);
    // An unknown house must be survived; the step passes when the call returns.
    list.m_iHouseIndex = 9;
    Send(list);
}

TEST_F(TCtHouseSystemMemberTest, FriendNotices)
{
    RigSystem& s = *m_pSystem;
    // The own player made a friend of house 7 (not his): it joins his friend houses, and house 3 stays as it
    // was.
    THsMsgNotifyAddFriend add;
    // House 7 isn't loaded at this client. The notice still counts because player 5 is the own
    // player: his friend houses are kept by index, apart from the house objects.
    add.m_iHouseIndex = 7;
    add.m_iPlayerID = 5;
    add.m_sName = "me";
    Send(add);
    EXPECT_TRUE(s.IsFriendHouse(7));
    EXPECT_TRUE(s.GetHouse(3)->GetFriends().empty());
    THsMsgNotifyDelFriend del;
    del.m_iHouseIndex = 7;
    del.m_iPlayerID = 5;
    Send(del);
    EXPECT_FALSE(s.IsFriendHouse(7));
    EXPECT_TRUE(m_World.m_Log.Saw("can't find house 7"));

    // The page is -1 with no member window, 0 on the vice-owner tab and 1 on the friends tab. On
    // the friends tab an addition refreshes the whole page, while a removal takes out the single
    // row.
    struct Case
    {
        int iPage;
        Lines addEvents;
        Lines delEvents;
    };
    // Shown on the friends tab the page follows at once; behind the vice-owner tab it is only marked.
    const Case cases[] = {{-1, {}, {}},
                          {0, {"member mark"}, {"member mark"}},
                          {1, {"member refresh"}, {"member del friend 12"}}};
    for (const Case& c : cases)
    {
        s.m_iMemberPage = c.iPage;
        add.m_iHouseIndex = 3;
        add.m_iPlayerID = 12;
        add.m_sName = "pal";
        Send(add);
        EXPECT_EQ(1u, s.GetHouse(3)->GetFriends().count(12));
        EXPECT_EQ(c.addEvents, s.TakeEvents()) << c.iPage;
        // Removing the friend again brings the house back to an empty friend list, so each case
        // starts from the same state.
        del.m_iHouseIndex = 3;
        del.m_iPlayerID = 12;
        Send(del);
        EXPECT_TRUE(s.GetHouse(3)->GetFriends().empty());
        EXPECT_EQ(c.delEvents, s.TakeEvents()) << c.iPage;
    }

    THsMsgSendFriendList list;
    list.m_iHouseIndex = 3;
    list.m_mapFriends = {{14, "b"}, {13, "a"}};
    Send(list);
    EXPECT_EQ(2u, s.GetHouse(3)->GetFriends().size());
}

TEST_F(TCtHouseSystemOwnerTest, RenamingSendsOnlyAChangedName)
{
    RigSystem& s = *m_pSystem;
    // No name edit has been opened yet, so an OK has no house to apply to and is ignored.
    s.OnTextOK("other");
    EXPECT_TRUE(s.TakeSent().empty());
    s.AskEditHouseName(9, 0, 0);
    EXPECT_TRUE(m_World.m_Log.Saw("can't find house 9"));
    s.AskEditHouseName(3, 0, 0);
    EXPECT_EQ(Lines{"text HouseName home 15"}, s.TakeEvents());
    // The text equals the current name, so nothing is sent. The edit stays pending, which is why
    // the next OK works without opening it again.
    s.OnTextOK("home");
    EXPECT_TRUE(s.TakeSent().empty());
    s.OnTextOK("cottage");
    EXPECT_EQ(Lines{"11581 cottage"}, s.TakeSent());

    // The new name is taken into the house from this notice, and the getters below read it from
    // there.
    THsMsgNotifyChangeHouseName notice;
    notice.m_iHouseIndex = 3;
    notice.m_sHouseName = "cottage";
    m_pSystem->HandleMsg(&notice, nullptr);
    // The getters write into the caller's string only on success. For house 9 the result is -1 and
    // the string still holds "me" from the call before.
    GUtString sName = "untouched";
    EXPECT_EQ(0, s.GetHouseName(3, sName));
    EXPECT_EQ(GUtString("cottage"), sName);
    EXPECT_EQ(0, s.GetHouseOwnerName(3, sName));
    EXPECT_EQ(GUtString("me"), sName);
    EXPECT_EQ(-1, s.GetHouseName(9, sName));
    EXPECT_EQ(GUtString("me"), sName);

    // The house went before the OK: nothing goes.
    THsMsgDeleteHouse del;
    // The edit remembers a house index, not the house itself, so the OK has to look the house up
    // again and finds it gone.
    del.m_iHouseIndex = 3;
    m_pSystem->HandleMsg(&del, nullptr);
    s.OnTextOK("villa");
    EXPECT_TRUE(s.TakeSent().empty());
}

TEST_F(TCtHouseSystemOwnerTest, TheInformationPanelUsesTheChargeTimeForHalfAnHour)
{
    RigSystem& s = *m_pSystem;
    THsBuildArea* pArea = s.GetBuildAreaSystem()->GetBuildArea(3);
    // The fee is the plot's parameter times the housing-wide rate: 100000 * 0.07 gives 7000. A
    // plot that doesn't exist gives 0 and a log line.
    pArea->SetParam(100000);
    THsBuildAreaSystem::SetHouseRate(0.07f);
    EXPECT_EQ(7000, s.GetHouseKeepFee(3));
    EXPECT_EQ(0, s.GetHouseKeepFee(9));
    EXPECT_TRUE(m_World.m_Log.Saw("no buildarea 9, fee 0"));

    // Never asked: asks, even at local time 0.
    s.ShowHouseInfo(3, 40, 50);
    EXPECT_EQ(Lines{"11588 h3"}, s.TakeSent());
    EXPECT_EQ(Lines{"info 3 fee 7000 remain -1 at 40,50"}, s.TakeEvents());

    // The answer (with 64-bit local seconds past 2038) while the panel shows.
    const int64_t llAnswer = 5000000000LL;
    s.m_llLocalTime = llAnswer;
    // The answer updates the panel only while it is shown; the remaining time is also kept for the
    // next opening.
    s.m_bInfoShown = TRUE;
    THsMsgQueryRemainChargeTimeRes res;
    res.m_iHouseIndex = 3;
    res.m_iRemainTime = 654;
    m_pSystem->HandleMsg(&res, nullptr);
    EXPECT_EQ(Lines{"info state 1 remain 654"}, s.TakeEvents());

    struct Case
    {
        int iAge;
        Lines sent;
        int iRemain;
    };
    // The answer is used for less than 1800 seconds, which is 30 minutes. At 1799 the stored 654
    // is shown with no request; at 1800 the system asks again and shows -1 until the new answer
    // comes.
    const Case cases[] = {{0, {}, 654}, {1799, {}, 654}, {1800, {"11588 h3"}, -1}};
    for (const Case& c : cases)
    {
        s.m_llLocalTime = llAnswer + c.iAge;
        s.ShowHouseInfo(3, 1, 2);
        EXPECT_EQ(c.sent, s.TakeSent()) << c.iAge;
        EXPECT_EQ(Lines{"info 3 fee 7000 remain " + std::to_string(c.iRemain) + " at 1,2"}, s.TakeEvents());
    }
    s.ShowHouseInfo(9, 1, 2);
    EXPECT_TRUE(m_World.m_Log.Saw("can't find house 9"));

    // The keep fee is paid only in state 2.
    s.AskPayforHouseKeep(3);
    EXPECT_TRUE(s.TakeSent().empty());
    s.GetHouse(3)->SetHouseState(2);
    EXPECT_EQ(1, s.IsHouseKeepFeeDue(3));
    s.AskPayforHouseKeep(3);
    EXPECT_EQ(Lines{"11583 h3"}, s.TakeSent());
}

TEST_F(TCtHouseSystemOwnerTest, AKeepFeeRateGivingNoIntFeeShowsNothingOwed)
{
    RigSystem& s = *m_pSystem;
    s.GetBuildAreaSystem()->GetBuildArea(3)->SetParam(100000);
    struct Case
    {
        float fRate;
        int iFee;
        bool bRefused;
    };
    // With a parameter of 100000, a rate of 1.0e30 gives a fee near 1.0e35, far beyond an int.
    // Converting such a value, an infinity or a NaN to int is undefined in C++, so the fee has to
    // be refused before the conversion.
    const Case cases[] = {{0.07f, 7000, false},
                          {1.0e30f, 0, true},
                          {-1.0e30f, 0, true},
                          {std::numeric_limits<float>::infinity(), 0, true},
                          {std::numeric_limits<float>::quiet_NaN(), 0, true}};
    for (const Case& c : cases)
    {
        THsMsgSystemInfo info;
        info.m_fKeepFeeRate = c.fRate;
        m_pSystem->HandleMsg(&info, nullptr);
        // Cleared after the message and before the query, so that the log line checked below can
        // only come from this case's fee calculation.
        m_World.m_Log.Clear();
        EXPECT_EQ(c.iFee, s.GetHouseKeepFee(3)) << c.fRate;
        EXPECT_EQ(c.bRefused, m_World.m_Log.Saw("of buildarea 3 refused, fee 0")) << c.fRate;
    }
    // The rate is set through a static call and isn't part of the rig object, so a usable value is
    // put back after the NaN case.
    THsBuildAreaSystem::SetHouseRate(0.07f);
}

TEST_F(TCtHouseSystemOwnerTest, TheTimeLimitNoticeCountsWholeDays)
{
    RigSystem& s = *m_pSystem;
    s.m_mapStrings[1380] = "limit %u days";
    // 4000000000 doesn't fit a signed 32-bit int, so limits near it must be compared as unsigned.
    s.m_llServerTime = 4000000000LL;
    const uint32_t uNow = 4000000000u;
    struct Case
    {
        uint32_t uLimit;
        int iShown;
        Lines texts;
    };
    // A limit of 0 or one equal to the server time shows nothing. Otherwise the difference is
    // divided by 86400 and rounded down: 86399 seconds give 0 days and the "today" text, 3 * 86400
    // + 5 give 3.
    const Case cases[] = {{0, 0, {}},
                          {uNow, 0, {}},
                          {uNow + 86399u, 1, {"house limit is today./3"}},
                          {uNow + 86400u, 1, {"limit 1 days/3"}},
                          {uNow + 3u * 86400u + 5u, 1, {"limit 3 days/3"}}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.iShown, s.ShowHouseLimitTime(c.uLimit)) << c.uLimit;
        EXPECT_EQ(c.texts, s.TakeTexts()) << c.uLimit;
    }
    // A table text with another conversion gives the default.
    s.m_mapStrings[1380] = "limit %s";
    s.ShowHouseLimitTime(uNow + 86400u);
    EXPECT_EQ(Lines{"house limit is 1 days./3"}, s.TakeTexts());

    // The message shows it once while the common data's flag stays set.
    m_World.m_Data.m_bHouseLimitShown = 0;
    THsMsgHouseLimitTimeNotice notice;
    // The field is a signed int, so this limit is stored as a negative number and must be read
    // back as unsigned to give the "today" text.
    notice.LimitTime = static_cast<int>(uNow + 86399u);
    m_pSystem->HandleMsg(&notice, nullptr);
    m_pSystem->HandleMsg(&notice, nullptr);
    EXPECT_EQ(Lines{"house limit is today./3"}, s.TakeTexts());
    EXPECT_EQ(1, m_World.m_Data.m_bHouseLimitShown);
}

TEST_F(TCtHouseSystemOwnerTest, ASuccessfulUpgradeShowsTheNewTimeLimit)
{
    RigSystem& s = *m_pSystem;
    s.m_llServerTime = 1000000;
    THsMsgAskUpdateHouseResult r;
    r.m_iHouseIndex = 3;
    r.m_iResult = 0;
    // Three days and five seconds ahead of the server time, so three whole days are shown. Table
    // string 1380 isn't set here, and the default wording appears.
    r.LimitTime = 1000000 + 3 * 86400 + 5;
    m_pSystem->HandleMsg(&r, nullptr);
    EXPECT_EQ((Lines{"house update success./3", "house limit is 3 days./3"}), s.TakeTexts());
}

TEST_F(TCtHouseSystemOwnerTest, TheTipCarriesTheLocationText)
{
    RigSystem& s = *m_pSystem;
    std::vector<std::string> vCells(84, "0");
    // The row's first cell is the region and its third the prefix for locations there. The
    // remaining cells are filled with "0" to give the table its full width.
    vCells[0] = "17";
    vCells[2] = "R";
    std::unique_ptr<GUtTableListData> pScenes(qmtest::MakeTable(0, {1, 84}, vCells));
    ASSERT_TRUE(m_World.m_Data.m_SceneFNTable.LoadTable(pScenes.get()));
    m_World.m_Data.m_iRegionID = 17;
    GUtString sText;
    EXPECT_EQ(GUtString("R12NO."), GetHouseLocationText(sText, 17, 12));
    // Region 18 has no row, so the text falls back to the number without a prefix.
    EXPECT_EQ(GUtString("12NO."), GetHouseLocationText(sText, 18, 12));

    s.ShowHouseTip(TRUE, 7, 8, 3);
    s.ShowHouseTip(FALSE, 7, 8, 3);
    // House 9 is unknown. The tip is deleted although the flag asks to show it, so no tip of an
    // earlier house stays up.
    s.ShowHouseTip(TRUE, 7, 8, 9);
    EXPECT_EQ((Lines{"tip home me 1 R3NO. at 7,8", "tip deleted", "tip deleted"}), s.TakeEvents());
}

TEST_F(TCtHouseSystemOwnerTest, TheTipReachesTheDeskViewAndIsDeletedThere)
{
    RigSystem& s = *m_pSystem;
    // Uses a real desk view instead of recorded events. Until it is entered in the view map, the
    // system can't find it and the calls have no effect on it.
    TCtUiDeskView desk(0, 0, 800, 600, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, nullptr);
    // Without a desk view nothing is shown and nothing breaks.
    s.ShowHouseTip(TRUE, 7, 8, 3);
    s.ShowHouseTip(FALSE, 7, 8, 3);
    EXPECT_EQ(nullptr, desk.GetHouseTip());

    s.m_mapViews = {{TCtHouseSystem::kScreenDeskView, &desk}};
    s.GetHouse(3)->SetHouseName("Hill Cottage");
    s.ShowHouseTip(TRUE, 7, 8, 3);
    const TCtUiDeskView::HouseTip* pTip = desk.GetHouseTip();
    // The lines below read through this pointer, so the test has to stop here if no tip was made.
    ASSERT_NE(nullptr, pTip);
    EXPECT_EQ(7, pTip->iX);
    EXPECT_EQ(8, pTip->iY);
    EXPECT_STREQ("Hill Cottage", pTip->sHouseName.c_str());
    EXPECT_STREQ("me", pTip->sOwnerName.c_str());
    EXPECT_EQ(1, pTip->iState);
    EXPECT_STREQ("3NO.", pTip->sLocation.c_str());

    // A later tip replaces the earlier; any flag but 1, or an unknown house, deletes it and leaves the
    // item tip alone.
    struct Case
    {
        BOOL bShow;
        int iHouse;
    };
    // BOOL is an integer type, so 2 is non-zero but still not TRUE and counts as a request to
    // delete.
    const Case cases[] = {{FALSE, 3}, {2, 3}, {TRUE, 9}};
    for (const Case& c : cases)
    {
        s.ShowHouseTip(TRUE, 1, 2, 3);
        // A separate tip is put up beside the house tip, to show that deleting one doesn't take
        // the other with it.
        desk.ShowHouseItemTip(1, 2, GUtString("chair"), 0, GUtString(""), 0, 0, 0, 0);
        ASSERT_NE(nullptr, desk.GetHouseTip());
        EXPECT_EQ(1, desk.GetHouseTip()->iX);
        s.ShowHouseTip(c.bShow, 7, 8, c.iHouse);
        EXPECT_EQ(nullptr, desk.GetHouseTip()) << c.bShow << " " << c.iHouse;
        EXPECT_NE(nullptr, desk.GetHouseItemTip()) << c.bShow << " " << c.iHouse;
    }

    // Resetting the view drops both tips.
    s.ShowHouseTip(TRUE, 7, 8, 3);
    desk.ResetUI();
    EXPECT_EQ(nullptr, desk.GetHouseTip());
    EXPECT_EQ(nullptr, desk.GetHouseItemTip());
}

TEST_F(TCtHouseSystemOwnerTest, TheDoorLockLevel)
{
    RigSystem& s = *m_pSystem;
    // No window: every query asks.
    s.AskLockGet(3);
    EXPECT_EQ(Lines{"11625 h3"}, s.TakeSent());
    s.OpenHouseLockUi(3);
    EXPECT_TRUE(s.TakeEvents().empty());
    // A window whose level is unknown asks; one that knows does not.
    s.m_iLockLevel = -1;
    s.AskLockGet(3);
    EXPECT_EQ(Lines{"11625 h3"}, s.TakeSent());
    EXPECT_EQ(3, s.m_iLockHouse);
    struct Case
    {
        int iResult;
        int iLevel;
        int iShown;
    };
    // A good answer is limited to the range 0 to 3, so 7 becomes 3 and -2 becomes 0. A failed
    // answer gives 0 whatever level it carries. The last case leaves level 2, a known value, so
    // the next query sends nothing.
    const Case cases[] = {{0, 7, 3}, {0, -2, 0}, {1, 2, 0}, {0, 2, 2}};
    for (const Case& c : cases)
    {
        THsMsgLockGetResult res;
        res.m_iResult = c.iResult;
        res.m_iLockValue = c.iLevel;
        m_pSystem->HandleMsg(&res, nullptr);
        EXPECT_EQ(c.iShown, s.m_iLockLevel) << c.iLevel;
    }
    s.AskLockGet(3);
    EXPECT_TRUE(s.TakeSent().empty());
    s.OpenHouseLockUi(3);
    EXPECT_EQ(Lines{"lock window"}, s.TakeEvents());
    s.AskLockSet(3, 1);
    EXPECT_EQ(Lines{"11627 h3 l1"}, s.TakeSent());
    THsMsgLockSetResult set;
    // A failed change shows no text. On success the level comes from the answer, not from the
    // value that was asked for.
    set.m_iResult = 2;
    m_pSystem->HandleMsg(&set, nullptr);
    EXPECT_TRUE(s.TakeTexts().empty());
    set.m_iResult = 0;
    set.m_iLockValue = 1;
    m_pSystem->HandleMsg(&set, nullptr);
    EXPECT_EQ(1, s.m_iLockLevel);
    EXPECT_EQ(Lines{"lock setting ok!/3"}, s.TakeTexts());
}

TEST_F(TCtHouseSystemOwnerTest, SalesLogAndTakings)
{
    RigSystem& s = *m_pSystem;
    s.OpenItemLog(9);
    s.OpenItemLog(3);
    EXPECT_EQ(Lines{"item log 3"}, s.TakeEvents());
    s.AskItemLog(3, 1);
    s.AskGetMoney(3);
    EXPECT_EQ((Lines{"11596 h3 k1", "11598 h3"}), s.TakeSent());
    THsMsgItemLogRes log;
    log.m_iHouseIndex = 3;
    log.m_iHouseMoney = 500;
    log.m_iPage = 1;
    log.m_vEntries.resize(2);
    // With no log window open, the answer raises no event; the same message is shown once the
    // window exists.
    m_pSystem->HandleMsg(&log, nullptr);
    EXPECT_TRUE(s.TakeEvents().empty());
    s.m_bItemLog = TRUE;
    m_pSystem->HandleMsg(&log, nullptr);
    EXPECT_EQ(Lines{"log 3 kind 1 money 500 lines 2"}, s.TakeEvents());

    struct Case
    {
        int iResult;
        int iAmount;
        Lines texts;
    };
    // Result 0 names the amount even when it is 0. With -1016 the amount is named only if
    // something was paid out, followed by text 1365; with nothing paid, text 1366 stands alone.
    // Result 3 has no text.
    const Case cases[] = {{0, 0, {"0#1362/3"}},
                          {-1016, 0, {"#1366/3"}},
                          {-1016, 40, {"40#1362/3", "#1365/3"}},
                          {0, 25, {"25#1362/3"}},
                          {3, 0, {}}};
    for (const Case& c : cases)
    {
        THsMsgGetMoneyNotify money;
        money.m_iResult = c.iResult;
        money.m_iAmount = c.iAmount;
        money.m_iHouseMoney = 60;
        m_pSystem->HandleMsg(&money, nullptr);
        EXPECT_EQ(c.texts, s.TakeTexts()) << c.iResult << " " << c.iAmount;
        // The money left in the house is updated in the window for each of these results,
        // including the one without a text.
        EXPECT_EQ(Lines{"log money 60"}, s.TakeEvents());
    }
}
