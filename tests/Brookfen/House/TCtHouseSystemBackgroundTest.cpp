// The items a house keeps unplaced: the lists by house, and taking one out in the edit mode through
// the server's lock.
#include <gtest/gtest.h>

#include "Brookfen/House/CHouseBackgroundItem.h"
#include "support/HouseSystemStub.h"

namespace
{
using namespace qmtest::house;
using Strings = std::vector<std::string>;

CHouseBackgroundItem Item(int iID, int iItemNo, int iCount = 1)
{
    CHouseBackgroundItem item;
    item.GetRecord().m_iUniqueID = iID;
    item.GetRecord().m_iItemNo = iItemNo;
    item.GetRecord().m_iCount = iCount;
    return item;
}

class TCtHouseSystemBackgroundTest : public HouseSystemFixture
{
  protected:
    TCtHouseSystemBackgroundTest()
    {
        AddPlot(m_World.m_Region, 4, 9000.0f);
        Start();
        THsMsgNewHouse other;
        other.m_iHouseIndex = 4;
        other.StyleType = kStyle;
        other.m_iOwnerID = 8;
        m_pSystem->HandleMsg(&other, nullptr);
        m_pSystem->EnterEditMode(3);
        THsMsgInitializeBackgroundItems init;
        init.m_iHouseIndex = 3;
        // Id 11 comes twice. The first entry wins when a list is built, so the list holds 2 items
        // and 11 stays a chair.
        init.mBackgroundItems = {Item(11, kChair), Item(12, kLamp), Item(11, kLamp)};
        m_pSystem->HandleMsg(&init, nullptr);
        // Drops what the set-up recorded, so the tests compare just their own requests and events.
        Clear();
    }
    CHouseBackgroundItemList& List(int iHouse) { return m_pSystem->GetHouse(iHouse)->GetBackgroundItems(); }
};
} // namespace

TEST_F(TCtHouseSystemBackgroundTest, ASecondPickReleasesTheFirstAndALateGrantIsIgnored)
{
    HouseSystemStub& s = *m_pSystem;
    ASSERT_EQ(2, List(3).GetCount());
    s.AskLockBackgroundItem(11, 0);
    // One request is kept at a time: asking for 12 first sends 11615 to release 11, then 11613 to
    // lock 12.
    s.AskLockBackgroundItem(12, 0);
    EXPECT_EQ((Strings{"11613 3 11 0", "11615 3 11 0", "11613 3 12 0"}), s.m_vRequests);
    THsMsgLockBackgroundItem granted;
    granted.m_iHouseIndex = 3;
    // This grant for 11 comes after the request moved to 12. The keys differ, so no placement
    // starts and 12 stays requested.
    granted.m_Key.m_llKey = 11;
    s.HandleMsg(&granted, nullptr);
    EXPECT_TRUE(s.m_vEvents.empty());
    EXPECT_EQ(12, s.GetBackgroundLockRequest());
    // Refused, or for another house: nothing, the request kept.
    granted.m_Key.m_llKey = 12;
    // Result 0 is a grant and 3 a refusal. The key now matches the request, so first the result
    // and then the house holds the placement back.
    granted.m_iResult = 3;
    s.HandleMsg(&granted, nullptr);
    granted.m_iResult = 0;
    granted.m_iHouseIndex = 4;
    s.HandleMsg(&granted, nullptr);
    EXPECT_TRUE(s.m_vEvents.empty());
    EXPECT_EQ(12, s.GetBackgroundLockRequest());
    // A placement that cannot start keeps the request; one that starts clears it.
    granted.m_iHouseIndex = 3;
    // The failed try is recorded like the good one, hence two "place 12" events below.
    s.m_iPlaceResult = -1;
    s.HandleMsg(&granted, nullptr);
    EXPECT_EQ(12, s.GetBackgroundLockRequest());
    s.m_iPlaceResult = 0;
    s.HandleMsg(&granted, nullptr);
    EXPECT_EQ((Strings{"place 12", "place 12"}), s.m_vEvents);
    EXPECT_EQ(0, s.GetBackgroundLockRequest());

    Clear();
    s.AskAddBackgroundItem(12, 0, 1, 2, 3, 4);
    EXPECT_EQ(Strings{"11617 12 0 1 2 3 4"}, s.m_vRequests);
    THsMsgUnlockBackgroundItem unlocked;
    unlocked.m_iHouseIndex = 3;
    // A result other than 0 leaves the placement alone; the 0 that follows cancels it, so two
    // messages give one event.
    unlocked.m_iResult = 1;
    s.HandleMsg(&unlocked, nullptr);
    unlocked.m_iResult = 0;
    s.HandleMsg(&unlocked, nullptr);
    EXPECT_EQ(Strings{"cancel placement"}, s.m_vEvents);
}

TEST_F(TCtHouseSystemBackgroundTest, UnknownHousesAndKeysAreLogged)
{
    HouseSystemStub& s = *m_pSystem;
    // Item 11 is listed with 0 as the second part of its key, so 11 with 1 is not found: both
    // parts must match.
    s.AskLockBackgroundItem(11, 1);
    EXPECT_TRUE(m_World.m_Log.Saw("TCtHouseSystem::AskLockBackgroundItem can't get item 11 1"));
    THsMsgLockBackgroundItem granted;
    granted.m_iHouseIndex = 3;
    // No request is pending for 99, yet the failed lookup is logged: the item is searched before
    // the key is held against the request.
    granted.m_Key.m_llKey = 99;
    s.HandleMsg(&granted, nullptr);
    EXPECT_TRUE(m_World.m_Log.Saw("TCtHouseSystem::OnLockBackgroundItem_ can't get item 99 0"));
    s.LeaveEditMode();
    s.AskLockBackgroundItem(11, 0);
    EXPECT_TRUE(m_World.m_Log.Saw("TCtHouseSystem::AskLockBackgroundItem can't get house -1"));
    EXPECT_TRUE(s.m_vRequests.empty());
    EXPECT_EQ(0, s.GetBackgroundLockRequest());
}

TEST_F(TCtHouseSystemBackgroundTest, ListsAreRebuiltForAnyHouseButChangedOnlyForTheEditHouse)
{
    HouseSystemStub& s = *m_pSystem;
    EXPECT_EQ(kChair, List(3).Find(11)->GetRecord().m_iItemNo);
    THsMsgInitializeBackgroundItems init;
    init.m_iHouseIndex = 4;
    init.mBackgroundItems = {Item(21, kChair)};
    s.HandleMsg(&init, nullptr);
    // A second initialise replaces the list instead of adding to it: 21 goes, 22 and 23 remain.
    init.mBackgroundItems = {Item(22, kChair), Item(23, kChair)};
    s.HandleMsg(&init, nullptr);
    EXPECT_EQ(2, List(4).GetCount());
    EXPECT_EQ(nullptr, List(4).Find(21));

    THsMsgAddBackgroundItem add;
    add.m_iHouseIndex = 4;
    add.mBackgroundItems = {Item(24, kChair)};
    s.HandleMsg(&add, nullptr);
    THsMsgRemoveBackgroundItem remove;
    remove.m_iHouseIndex = 4;
    // Had both messages been applied, the count would still be 2 (24 in, 22 out), so the lookup of
    // 22 is what shows that the removal was dropped.
    remove.mBackgroundItems = {Item(22, kChair)};
    s.HandleMsg(&remove, nullptr);
    EXPECT_EQ(2, List(4).GetCount());
    EXPECT_NE(nullptr, List(4).Find(22));
    EXPECT_TRUE(s.m_vEvents.empty());

    // The edit house: a listed id takes the new values, a new one is added, a removed one goes.
    add.m_iHouseIndex = 3;
    // Here the later values win, unlike the repeated id in a full list: 11 turns from chair to
    // lamp, and 13 brings the count to 3.
    add.mBackgroundItems = {Item(11, kLamp, 5), Item(13, kChair)};
    s.HandleMsg(&add, nullptr);
    EXPECT_EQ(3, List(3).GetCount());
    EXPECT_EQ(kLamp, List(3).Find(11)->GetRecord().m_iItemNo);
    EXPECT_EQ(5, List(3).Find(11)->GetRecord().m_iCount);
    remove.m_iHouseIndex = 3;
    // The item number 0 does not match the stored lamp; the id picks the entry to remove.
    remove.mBackgroundItems = {Item(12, 0)};
    s.HandleMsg(&remove, nullptr);
    EXPECT_EQ(2, List(3).GetCount());
    EXPECT_EQ(nullptr, List(3).Find(12));
    // One refresh per message, not per item: the add carried two items and gave one event.
    EXPECT_EQ((Strings{"list refreshed", "list refreshed"}), s.m_vEvents);
}
