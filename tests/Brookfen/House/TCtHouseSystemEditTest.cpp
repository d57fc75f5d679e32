// The house system's item editing: locks granted and refused, confirmations by what changed, turning,
// lowering, the GM switch, drops refused and confirmed, placement checks and the server's item updates.
#include "Brookfen/House/TCtHouseSystem.h"

#include <gtest/gtest.h>

#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "support/HouseSystemRig.h"

namespace
{
using namespace qmtest::house;
using Lines = std::vector<std::string>;

// Drives the house system from both ends: the tests call it as the screens would and hand it the
// server's replies through HandleMsg(). The Take functions return what was recorded and empty it,
// so each comparison covers the steps since the last take; m_vSounds has to be cleared by hand.
class TCtHouseSystemEditTest : public ::testing::Test, public HouseSystemRig
{
  protected:
    TCtHouseSystemEditTest() { Start(); }
    void LockReply(int iResult)
    {
        // The reply names no item. It answers whichever lock is pending, so an ask has to come
        // first.
        THsMsgReplyLockItem reply;
        reply.m_iResult = iResult;
        m_pSystem->HandleMsg(&reply, nullptr);
    }
    // The chair locked for the edit screen and under control.
    void EditChair()
    {
        m_pSystem->AskLockItem(3, 0, 4);
        LockReply(0);
        // A failed ASSERT in a helper leaves the helper only; the calling test goes on, so its
        // later failures may stem from here.
        ASSERT_EQ(Item(4), m_pSystem->GetControlItem());
        m_pSystem->TakeSent();
        m_pSystem->TakeEvents();
    }
    // The chair picked and dragged.
    void DragChair()
    {
        // Selecting asks for the same lock as AskLockItem(), but with the move kind of control, so
        // the grant starts a drag.
        m_pSystem->AskSelectHouseItem(3, FALSE, 4);
        LockReply(0);
        ASSERT_EQ(Item(4), m_pSystem->GetControlItem());
        m_pSystem->TakeSent();
        m_pSystem->TakeEvents();
        // The grant of a drag plays sound 1. It is dropped here so that a test hears just the
        // drop.
        m_pSystem->m_vSounds.clear();
    }
};
} // namespace

TEST_F(TCtHouseSystemEditTest, ASelectWhileALockIsPendingDoesNothingAndRefusalsShowTheirTexts)
{
    RigSystem& s = *m_pSystem;
    s.AskSelectHouseItem(3, FALSE, 4);
    EXPECT_EQ(Lines{"11532 h3 in0 i4"}, s.TakeSent());
    // The control kind is set when the lock is asked for, before the server has answered.
    EXPECT_EQ(TCtHouseSystem::kControlMove, s.GetControlKind());
    s.AskSelectHouseItem(3, FALSE, 6);
    s.AskLockItem(3, 0, 6);
    EXPECT_TRUE(s.TakeSent().empty());

    struct Case
    {
        int iResult;
        Lines texts;
    };
    const Case cases[] = {
        {-1013, {"The item is being used or edited/3"}}, {-1002, {"privilege is not enough/3"}}, {-1, {}}};
    for (const Case& c : cases)
    {
        // In the first round the lock asked for at the top of the test is still pending, so this
        // call does nothing and the reply settles that older request. The refusal sets the kind
        // back to none, which lets the later rounds ask anew.
        s.AskSelectHouseItem(3, FALSE, 4);
        LockReply(c.iResult);
        EXPECT_EQ(c.texts, s.TakeTexts()) << c.iResult;
        EXPECT_EQ(TCtHouseSystem::kControlNone, s.GetControlKind());
        EXPECT_EQ(nullptr, s.GetControlItem());
    }
    // Not in normal state, or another placer's item of a house not his own: refused here.
    s.GetHouse(3)->SetHouseState(2);
    // Drops the lock requests of the loop, so the empty check below speaks for the refused select
    // alone.
    s.TakeSent();
    s.AskSelectHouseItem(3, FALSE, 4);
    EXPECT_EQ(Lines{"House State is not normal state/3"}, s.TakeTexts());
    EXPECT_TRUE(s.TakeSent().empty());
}

TEST_F(TCtHouseSystemEditTest, ConfirmationsSendWhatChangedInOrder)
{
    RigSystem& s = *m_pSystem;
    // Only the price: the use state alone, released at once.
    EditChair();
    // Entry 2 of the choices is the price, 1 the use state and 3 the usage rights; -1 means
    // unchanged.
    s.m_aiChoice[2] = 35;
    s.EditControlItem(3);
    EXPECT_EQ(Lines{"11537 s0 p35 u0"}, s.TakeSent());
    EXPECT_EQ(nullptr, s.GetControlItem());
    EXPECT_EQ(TCtHouseSystem::kControlNone, s.GetControlKind());

    // A turn and a use state: the direction-height message not last, then the use state; held until 11536.
    s.m_aiChoice[2] = -1;
    s.m_aiChoice[1] = 1;
    EditChair();
    // Operation 0 turns the item by one step at once on the client, from 0 to 1, before the server
    // hears of it.
    s.EditControlItem(0);
    EXPECT_EQ(1, Item(4)->GetDir());
    EXPECT_EQ(std::vector<int>{2}, s.m_vSounds);
    s.EditControlItem(3);
    // The price is 20 again, not the 35 sent before: a confirmed price is not written to the item
    // until the server's update comes. The l0 marks that another message follows.
    EXPECT_EQ((Lines{"11535 h0 d1 r1 l0", "11537 s1 p20 u0"}), s.TakeSent());
    EXPECT_EQ(Item(4), s.GetControlItem());
    THsMsgReplyConfirmItemDirHeight refused;
    // Flag 0 is a refusal. The control ends and the direction goes back from 1 to the 0 it had
    // when the item was locked.
    refused.m_iFlag = 0;
    s.HandleMsg(&refused, nullptr);
    EXPECT_EQ(nullptr, s.GetControlItem());
    EXPECT_EQ(0, Item(4)->GetDir());

    // Usage rights only, then nothing at all: the unlock.
    s.m_aiChoice[1] = -1;
    s.m_aiChoice[3] = 1;
    EditChair();
    s.EditControlItem(3);
    EXPECT_EQ(Lines{"11633 u1"}, s.TakeSent());
    // With nothing changed there is nothing to confirm, but the server still holds the lock, so it
    // has to be released by 11534.
    s.m_aiChoice[3] = -1;
    EditChair();
    s.EditControlItem(3);
    EXPECT_EQ(Lines{"11534"}, s.TakeSent());
    EXPECT_EQ(nullptr, s.GetControlItem());
}

TEST_F(TCtHouseSystemEditTest, EditOperationsByNumber)
{
    RigSystem& s = *m_pSystem;
    // Lowering at the lowest height plays nothing.
    EditChair();
    s.m_vSounds.clear();
    // Operation 2 lowers and 1 raises. At height 0 lowering is ignored, so no sound is heard until
    // the item has been raised (3) and lowered again (103).
    s.EditControlItem(2);
    EXPECT_TRUE(s.m_vSounds.empty());
    EXPECT_EQ(0, Item(4)->GetZ());
    s.EditControlItem(1);
    EXPECT_EQ(std::vector<int>{3}, s.m_vSounds);
    EXPECT_GT(Item(4)->GetZ(), 0);
    s.EditControlItem(2);
    EXPECT_EQ((std::vector<int>{3, 103}), s.m_vSounds);
    // The two calls together send a single unlock, and the item is out of control afterwards.
    s.EditControlItem(9);
    s.EditControlItem(4);
    EXPECT_EQ(Lines{"11534"}, s.TakeSent());
    EXPECT_EQ(nullptr, s.GetControlItem());

    struct Case
    {
        int iOp;
        Lines sent;
    };
    // Operations 6 and 7 send their own message first and then the unlock, since the item leaves
    // control on the client at once.
    const Case cases[] = {{6, {"11557", "11534"}}, {7, {"11559", "11534"}}};
    for (const Case& c : cases)
    {
        EditChair();
        s.EditControlItem(c.iOp);
        EXPECT_EQ(c.sent, s.TakeSent()) << c.iOp;
        EXPECT_EQ(nullptr, s.GetControlItem());
        EXPECT_EQ(TCtHouseSystem::kControlNone, s.GetControlKind());
    }

    // After the GM switch the item is out of control, so a new lock takes it again.
    EditChair();
    // The switch sends 11611 with no unlock after it, yet the local control is cleared as well.
    s.EditControlItem(8);
    EXPECT_EQ(Lines{"11611"}, s.TakeSent());
    EXPECT_EQ(nullptr, s.GetControlItem());
    EditChair();
    // The log line would show that the switch had left the old item behind and that the new lock
    // ran into it.
    EXPECT_FALSE(m_World.m_Log.Saw("an item is under control already"));
}

TEST_F(TCtHouseSystemEditTest, DropsAreRefusedLocallyOrConfirmedByTheServer)
{
    RigSystem& s = *m_pSystem;
    s.AskSelectHouseItem(3, FALSE, 4);
    LockReply(0);
    EXPECT_EQ(std::vector<int>{1}, s.m_vSounds);
    EXPECT_EQ(Lines{"drag"}, s.TakeEvents());
    s.TakeSent();

    // Onto the house's block at x 4: unlocked and put back.
    DragTo(Item(4), 4, 2);
    s.DropControlItem();
    EXPECT_EQ(Lines{"11534"}, s.TakeSent());
    EXPECT_EQ(nullptr, s.GetControlItem());
    EXPECT_EQ(0, Item(4)->GetX());
    EXPECT_EQ(TCtHouseSystem::kControlNone, s.GetControlKind());

    DragChair();
    // This spot is free, so the position goes to the server, and the item keeps it once the reply
    // has flag 1.
    DragTo(Item(4), 1, 3);
    s.DropControlItem();
    EXPECT_EQ(Lines{"11538 x1 y3 z0 d0"}, s.TakeSent());
    THsMsgReplyConfirmItemPos reply;
    reply.m_iFlag = 1;
    s.HandleMsg(&reply, nullptr);
    EXPECT_EQ(1, Item(4)->GetX());
    EXPECT_EQ(3, Item(4)->GetY());
    // DragChair() emptied the list, so this 1 belongs to the drop and not to the pick.
    EXPECT_EQ(std::vector<int>{1}, s.m_vSounds);
    EXPECT_EQ(nullptr, s.GetControlItem());
    EXPECT_TRUE(m_World.m_Log.Saw("change item(4) outside the HOUSE(3) res=(1)"));
}

TEST_F(TCtHouseSystemEditTest, PlacementChecksInOrder)
{
    RigSystem& s = *m_pSystem;
    TCtHouse* pHouse = s.GetHouse(3);
    auto* pOdd = static_cast<TIsItemTableEntry*>(m_World.m_Data.m_ItemTable.FindEntry(kOddKind));
    // The text comes from the string table with a place for the quota: "%d" and a quota of 2 give
    // "safebox quota 2".
    s.m_mapStrings[377] = "safebox quota %d";
    // Two safeboxes stand in the yard: the quota of 2 is full.
    pOdd->m_iHsSpFunction = 1;
    pHouse->AddItem(ItemRecord(kOddKind, 20, 7, 0), 0);
    pHouse->AddItem(ItemRecord(kOddKind, 21, 7, 1), 0);
    EXPECT_EQ(-1012, s.CheckCanPutItem(pHouse, 0, kOddKind));
    EXPECT_EQ(Lines{"safebox quota 2/3"}, s.TakeTexts());
    // A table text with another conversion gives the default.
    s.m_mapStrings[377] = "quota %s";
    EXPECT_EQ(-1012, s.CheckCanPutItem(pHouse, 0, kOddKind));
    EXPECT_EQ(Lines{"out of safebox quota 2/3"}, s.TakeTexts());
    // The quota is still full, yet the result is -3: growth is checked before the safebox quota.
    s.m_bGrowth = FALSE;
    EXPECT_EQ(-3, s.CheckCanPutItem(pHouse, 0, kOddKind));
    s.m_bGrowth = TRUE;
    s.TakeTexts();

    // Function 3 has its own quota of 1. The two items in the yard were added under function 1 and
    // do not count towards it, so the first check passes; item 22, added under function 3, fills
    // it.
    pOdd->m_iHsSpFunction = 3;
    EXPECT_EQ(0, s.CheckCanPutItem(pHouse, 0, kOddKind));
    pHouse->AddItem(ItemRecord(kOddKind, 22, 7, 2), 0);
    EXPECT_EQ(-1012, s.CheckCanPutItem(pHouse, 0, kOddKind));
    EXPECT_EQ(Lines{"out of this safebox quota 1/3"}, s.TakeTexts());
    // A kind with no row in the item table gives -2.
    EXPECT_EQ(-2, s.CheckCanPutItem(pHouse, 0, 4242));
    EXPECT_EQ(0, s.CheckCanPutItem(pHouse, 0, kChair));
    // The lower outside limit ends in the same -3 and the same text as a failed growth lookup.
    s.m_Growth.m_iOutsideItemNo = 6;
    EXPECT_EQ(-3, s.CheckCanPutItem(pHouse, 0, kChair));
    EXPECT_EQ(Lines{"out of lock num/3"}, s.TakeTexts());
    // The low limit still stands and would give -3, so -1 shows that the house state is tested
    // first.
    pHouse->SetHouseState(2);
    EXPECT_EQ(-1, s.CheckCanPutItem(pHouse, 0, kChair));
}

TEST_F(TCtHouseSystemEditTest, ServerUpdatesMoveAddAndDeleteItems)
{
    RigSystem& s = *m_pSystem;
    THsMsgItemPosUpdate pos;
    // The key is house, inside flag and item index. These updates need no lock or control on the
    // client.
    pos.m_Key = {3, 0, 4};
    pos.m_iPosX = 2;
    pos.m_iPosY = 3;
    s.HandleMsg(&pos, nullptr);
    EXPECT_EQ(2, Item(4)->GetX());
    // An update for an item the house does not have is logged and changes nothing.
    pos.m_Key.m_iItemIndex = 99;
    s.HandleMsg(&pos, nullptr);
    EXPECT_TRUE(m_World.m_Log.Saw("baindex 3 bInside 0 itemindex 99"));

    THsMsgItemDirHeightUpdate dh;
    dh.m_Key = {3, 0, 6};
    dh.m_iDirection = 2;
    dh.m_iHeight = 1;
    dh.m_iUseRightLevel = 3;
    s.HandleMsg(&dh, nullptr);
    EXPECT_EQ(2, Item(6)->GetDir());
    EXPECT_EQ(3, Item(6)->GetUseRightLevel());

    s.AskEnterItemEditMode(3);
    // The first ask is still unanswered, so the second one sends nothing.
    s.AskEnterItemEditMode(3);
    EXPECT_EQ(Lines{"11529 h3"}, s.TakeSent());
    THsMsgReplyEnterItemEditMode enter;
    enter.m_iFlag = 1;
    s.HandleMsg(&enter, nullptr);
    EXPECT_TRUE(s.IsInEditMode());
    s.TakeEvents();
    THsMsgAddItem add;
    add.m_iHouseIndex = 3;
    add.m_Record = ItemRecord(kLamp, 8, 6, 0);
    s.HandleMsg(&add, nullptr);
    EXPECT_NE(nullptr, Item(8));
    EXPECT_EQ(Lines{"points 13/100"}, s.TakeEvents());
    // The item under control is deleted: the control ends with it.
    EditChair();
    THsMsgDelItem del;
    // The chair accounts for 7 points: 13 with the new lamp, 6 once it is gone. The edit screen
    // and the drag are closed before the points are counted anew.
    del.m_Key = {3, 0, 4};
    s.HandleMsg(&del, nullptr);
    EXPECT_EQ(nullptr, Item(4));
    EXPECT_EQ(nullptr, s.GetControlItem());
    EXPECT_EQ((Lines{"item edit closed", "drag end", "points 6/100"}), s.TakeEvents());

    THsMsgNotifyLeaveHouseEditMode leave;
    s.m_iMemberPage = 0;
    // The server can end the edit mode by itself; the client leaves without having asked.
    s.HandleMsg(&leave, nullptr);
    EXPECT_FALSE(s.IsInEditMode());
    EXPECT_EQ(Lines{"member closed"}, s.TakeEvents());
}

TEST_F(TCtHouseSystemEditTest, ABackpackItemIsPlacedByDragAndDrop)
{
    RigSystem& s = *m_pSystem;
    TIsItemRecord stack;
    stack.m_iUniqueID = 77;
    stack.m_iItemNo = kLamp;
    stack.m_iCount = 5;
    s.m_vBackpack = {stack};
    s.EnterEditMode(3);
    s.TakeEvents();
    // The stack holds 5, so a count must lie between 1 and 5. 6, 0 and -1 start no placement and
    // leave no control behind.
    for (int iCount : {6, 0, -1})
    {
        s.AskPutItemToHouseFromBackpack(77, 10.0f, 20.0f, iCount);
        EXPECT_EQ(TCtHouseSystem::kControlNone, s.GetControlKind()) << iCount;
        EXPECT_EQ(nullptr, s.GetControlItem());
    }
    s.AskPutItemToHouseFromBackpack(78, 10.0f, 20.0f, 1);
    EXPECT_TRUE(m_World.m_Log.Saw("can't get item(78) from backpack"));

    s.AskPutItemToHouseFromBackpack(77, 10.0f, 20.0f, 3);
    EXPECT_EQ(TCtHouseSystem::kControlNew, s.GetControlKind());
    TCtHouseItem* pNew = s.GetControlItem();
    ASSERT_NE(nullptr, pNew);
    // Until it is dropped, the new item stands in the house under the index -2, which no server
    // item uses in these tests.
    EXPECT_EQ(pNew, Item(-2));
    EXPECT_EQ(Lines{"drag"}, s.TakeEvents());
    DragTo(pNew, 1, 3);
    s.DropControlItem();
    // The drop sends the backpack id and the chosen 3 of 5. The temporary item goes at once,
    // without waiting for a reply.
    EXPECT_EQ(Lines{"11554 id77 x1 y3 z0 d0 c3"}, s.TakeSent());
    EXPECT_EQ(nullptr, s.GetControlItem());
    EXPECT_EQ(nullptr, Item(-2));
    EXPECT_EQ(TCtHouseSystem::kControlNone, s.GetControlKind());

    // Cancelled instead: the temporary item goes and nothing is sent.
    s.AskPutItemToHouseFromBackpack(77, 10.0f, 20.0f, 1);
    s.CancelControlItem();
    EXPECT_EQ(nullptr, Item(-2));
    EXPECT_EQ(nullptr, s.GetControlItem());
    EXPECT_TRUE(s.TakeSent().empty());
}

TEST_F(TCtHouseSystemEditTest, ARightClickInTheEditModeLocksTheItemOfTheAskedHouse)
{
    RigSystem& s = *m_pSystem;
    s.AskEnterItemEditMode(3);
    // Still asked: no lock.
    s.ShowHouseItemMenu(3, FALSE, 4, 10, 20);
    EXPECT_EQ(Lines{"11529 h3"}, s.TakeSent());
    THsMsgReplyEnterItemEditMode granted;
    granted.m_iFlag = 1;
    s.HandleMsg(&granted, nullptr);
    ASSERT_EQ(1, s.IsInEditMode());
    // The edit mode belongs to house 3, so a click on an item of house 5 sends no lock.
    s.ShowHouseItemMenu(5, FALSE, 4, 10, 20);
    EXPECT_TRUE(s.TakeSent().empty());
    s.ShowHouseItemMenu(3, FALSE, 4, 10, 20);
    EXPECT_EQ(Lines{"11532 h3 in0 i4"}, s.TakeSent());
    EXPECT_EQ(TCtHouseSystem::kControlEdit, s.GetControlKind());
    // Ends the pending lock. Left in place, it would block the next click by itself and hide the
    // reason tested below.
    s.CancelControlItem();
    // A new edit-mode request pending: no lock either.
    s.AskEnterItemEditMode(3);
    s.TakeSent();
    s.ShowHouseItemMenu(3, FALSE, 4, 10, 20);
    EXPECT_TRUE(s.TakeSent().empty());
}

TEST_F(TCtHouseSystemEditTest, AGrantedBackgroundItemIsPlacedLikeABackpackItem)
{
    RigSystem& s = *m_pSystem;
    s.EnterEditMode(3);
    CHouseBackgroundItem stored;
    stored.m_Record.m_iUniqueID = 11;
    stored.m_Record.m_iItemNo = kLamp;
    stored.m_Record.m_iCount = 1;
    THsMsgInitializeBackgroundItems init;
    init.m_iHouseIndex = 3;
    init.mBackgroundItems = {stored};
    s.HandleMsg(&init, nullptr);
    THsMsgLockBackgroundItem lock;
    lock.m_iHouseIndex = 3;
    lock.m_Key.m_llKey = 11;
    s.TakeEvents();

    // No room for its points: nothing starts and the request stays.
    s.m_bGrowth = FALSE;
    s.AskLockBackgroundItem(11, 0);
    EXPECT_EQ(Lines{"11613 h3 k11"}, s.TakeSent());
    s.HandleMsg(&lock, nullptr);
    EXPECT_EQ(Lines{"out of lock num/3"}, s.TakeTexts());
    EXPECT_EQ(nullptr, Item(-2));
    EXPECT_EQ(11, s.GetBackgroundLockRequest());

    s.m_bGrowth = TRUE;
    s.HandleMsg(&lock, nullptr);
    EXPECT_EQ(0, s.GetBackgroundLockRequest());
    EXPECT_EQ(TCtHouseSystem::kControlNew, s.GetControlKind());
    TCtHouseItem* pNew = s.GetControlItem();
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(pNew, Item(-2));
    EXPECT_EQ(Lines{"drag"}, s.TakeEvents());
    DragTo(pNew, 1, 3);
    s.DropControlItem();
    // The message names the background key and carries no count, unlike 11554 for a backpack item.
    EXPECT_EQ(Lines{"11617 k11 x1 y3 z0 d0"}, s.TakeSent());
    EXPECT_EQ(nullptr, Item(-2));
    EXPECT_EQ(TCtHouseSystem::kControlNone, s.GetControlKind());

    // Released by the server while it is placed: the placement is cancelled; a backpack item after it
    // is added as a backpack item again.
    s.AskLockBackgroundItem(11, 0);
    s.HandleMsg(&lock, nullptr);
    ASSERT_NE(nullptr, Item(-2));
    THsMsgUnlockBackgroundItem unlock;
    unlock.m_iHouseIndex = 3;
    unlock.m_Key.m_llKey = 11;
    s.HandleMsg(&unlock, nullptr);
    EXPECT_EQ(nullptr, Item(-2));
    EXPECT_EQ(TCtHouseSystem::kControlNone, s.GetControlKind());
    // A repeated unlock finds no placement left to cancel.
    s.HandleMsg(&unlock, nullptr);
    s.TakeSent();
    THsMsgRemoveBackgroundItem taken;
    taken.m_iHouseIndex = 3;
    taken.mBackgroundItems = {stored};
    s.HandleMsg(&taken, nullptr);
    TIsItemRecord stack;
    stack.m_iUniqueID = 77;
    stack.m_iItemNo = kLamp;
    stack.m_iCount = 5;
    s.m_vBackpack = {stack};
    // The id and the count of 2 in the message show that no trace of the background key is left in
    // the new placement.
    s.AskPutItemToHouseFromBackpack(77, 10.0f, 20.0f, 2);
    ASSERT_NE(nullptr, s.GetControlItem());
    DragTo(s.GetControlItem(), 1, 3);
    s.DropControlItem();
    EXPECT_EQ(Lines{"11554 id77 x1 y3 z0 d0 c2"}, s.TakeSent());
}
