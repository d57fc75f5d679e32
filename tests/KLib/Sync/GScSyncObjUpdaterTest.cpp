#include "KLib/Sync/GScSyncObjUpdater.h"

#include "KLib/Sync/GScSyncStub.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
typedef std::vector<uint8_t> Bytes;
typedef std::vector<std::string> Events;

// 203 for object 100: inner id 2, key 7.
const Bytes k203Key7 = {0x41, 0x09, 0x20, 0x03, 0x00, 0x00, 0x10, 0x80, 0x03, 0x00};

std::unique_ptr<Obj3> MakeDest(unsigned int iID, const TestSyncStub& stub, BOOL bAskToSwitch = FALSE)
{
    std::unique_ptr<Obj3> obj(new Obj3);
    obj->SetID(iID);
    obj->SetSyncFlags(GSC_SYNC_DEST);
    obj->ConnectStubID(stub.ID());
    obj->BeginSync(bAskToSwitch);
    return obj;
}
} // namespace

TEST(GScSyncObjUpdaterTest, InnerIdsStartAtTwoAndComeBackToOneAfterTheMaximum)
{
    TestSyncUpdater updater;
    EXPECT_EQ(12, updater.InnerSyncIDBits());
    std::vector<Obj3> objs(4095);
    for (int i = 0; i < 4094; ++i)
    {
        updater._RegistryInnerSyncID(&objs[i], 0);
        ASSERT_EQ(i + 2, objs[i].InnerSyncID());
    }
    updater._RegistryInnerSyncID(&objs[4094], 0);
    EXPECT_EQ(1, objs[4094].InnerSyncID());
    EXPECT_EQ(&objs[10], updater.GetSyncObjByInnerID(12));
    EXPECT_EQ(nullptr, updater.GetSyncObjByInnerID(4096));
    EXPECT_EQ(nullptr, updater.GetSyncObjByInnerID(0));
    updater._UnregistryInnerSyncID(&objs[10]);
    EXPECT_EQ(0, objs[10].InnerSyncID());
    EXPECT_EQ(nullptr, updater.GetSyncObjByInnerID(12));
}

TEST(GScSyncObjUpdaterDeathTest, NoFreeInnerIdIsFatal)
{
    LogCapture log;
    TestSyncUpdater updater(TRUE, 15, 2, 3);
    Obj3 a, b, c, d;
    updater._RegistryInnerSyncID(&a, 0);
    updater._RegistryInnerSyncID(&b, 0);
    updater._RegistryInnerSyncID(&c, 0);
    EXPECT_DEATH(updater._RegistryInnerSyncID(&d, 0), "No Inner SyncID available");
}

TEST(GScSyncObjUpdaterDeathTest, OnlyOneUpdaterMayExist)
{
    TestSyncUpdater updater;
    EXPECT_DEATH(TestSyncUpdater second, "GScSyncObjUpdater::_m_iUpdaterCount == 0");
}

TEST(GScSyncObjUpdaterTest, SyncStubsTakeTheLeastLoadedSlot)
{
    TestSyncUpdater updater;
    Obj3 obj;
    obj.SetID(1);
    for (int i = 0; i < 3; ++i)
        updater.AddConnectedSyncObj(&obj, FALSE, GScSyncStubID(8, i), FALSE);
    EXPECT_EQ(0, updater.GetSyncStub(FALSE, GScSyncStubID(8, 0))->GetUpdateSlot());
    EXPECT_EQ(1, updater.GetSyncStub(FALSE, GScSyncStubID(8, 1))->GetUpdateSlot());
    EXPECT_EQ(0, updater.GetSyncStub(FALSE, GScSyncStubID(8, 2))->GetUpdateSlot());
    updater.SyncStubs(FALSE).Erase(GScSyncStubID(8, 0));
    EXPECT_EQ(1, updater.GetSlotLoad(0));
    updater.AddConnectedSyncObj(&obj, FALSE, GScSyncStubID(8, 3), FALSE);
    EXPECT_EQ(0, updater.GetSyncStub(FALSE, GScSyncStubID(8, 3))->GetUpdateSlot());
}

TEST(GScSyncObjUpdaterTest, SyncStubWithoutRecordsIsDeletedAtItsTurn)
{
    TestSyncUpdater updater;
    Obj3 obj;
    obj.SetID(1);
    updater.AddConnectedSyncObj(&obj, TRUE, GScSyncStubID(8, 0), FALSE);
    updater.GetSyncStub(TRUE, GScSyncStubID(8, 0))->RemoveConnectedSyncObj(1);
    updater.UpdateChanged(1);
    EXPECT_EQ(nullptr, updater.GetSyncStub(TRUE, GScSyncStubID(8, 0)));
    EXPECT_EQ(0, updater.GetSlotLoad(0));
}

TEST(GScSyncObjUpdaterTest, ConnectInTheStubsOwnSlotGoesOutInTheSamePass)
{
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    // A first stub takes slot 0, so the object's stub lands in slot 1 and waits one pass.
    Obj3 other;
    other.SetID(7);
    updater.AddConnectedSyncObj(&other, FALSE, GScSyncStubID(11, 9), FALSE);
    std::unique_ptr<Obj3> obj = MakeDest(100, stub);
    updater.UpdateChanged(1);
    EXPECT_TRUE(updater.Take(202).empty());
    updater.UpdateChanged(1);
    EXPECT_EQ(1u, updater.Take(202).size());
}

TEST(GScSyncObjUpdaterTest, DisconnectWithAnotherKeyIsLoggedAndIgnored)
{
    LogCapture log;
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    std::unique_ptr<Obj3> obj = MakeDest(100, stub);
    updater.UpdateChanged(1);
    updater.Deliver(203, k203Key7, &stub);
    // 206 for object 100 with key 5.
    BitPacker p;
    p.Put(1, 5).Put(62, 14).Put(100, 32).Put(5, 16);
    updater.Deliver(206, p.Bytes(), &stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_CONNECTED, obj->GetConnectionMode());
    EXPECT_TRUE(obj->events.empty());
    EXPECT_TRUE(log.Saw("disconnect key not match !!"));
    EXPECT_TRUE(log.Saw("(selfkey:7, disconkey:5)"));
}

TEST(GScSyncObjUpdaterTest, LostStubDropsItsSyncStubsAndTellsTheObjects)
{
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    TestSyncStub otherStub(11, 0);
    updater.AddConnectStub(&stub);
    std::unique_ptr<Obj3> dest = MakeDest(100, stub);
    std::unique_ptr<Obj3> elsewhere = MakeDest(101, otherStub);
    Obj3 src;
    src.SetID(200);
    src.SetSyncFlags(GSC_SYNC_SRC);
    updater.UpdateChanged(1);
    ASSERT_NE(nullptr, updater.GetSyncStub(FALSE, stub.ID()));
    updater.OnStubDisconnected(nullptr, &stub);
    EXPECT_EQ(nullptr, updater.GetSyncStub(FALSE, stub.ID()));
    EXPECT_EQ(GSC_CONNECTION_MODE_NONE, dest->GetConnectionMode());
    EXPECT_EQ((Events{"disconnected 100"}), dest->events);
    EXPECT_TRUE(elsewhere->events.empty());
    EXPECT_EQ((Events{"disconnected 200"}), src.events);
}

TEST(GScSyncObjUpdaterTest, ConnectForASwitchingObjectGetsNoAnswer)
{
    TestSyncUpdater updater;
    TestSyncStub stub(8, 3);
    updater.AddAcceptedStub(&stub);
    Obj3 src;
    src.SetID(100);
    src.SetSyncFlags(GSC_SYNC_SRC);
    ASSERT_TRUE(src._RequestSwitchSyncMode(GScSyncStubID(8, 1), GSC_SWITCH_SRC_REQUESTED));
    updater.Deliver(202, {0x01, 0x06, 0x20, 0x03, 0x00, 0x00, 0x08}, &stub);
    EXPECT_EQ(nullptr, updater.GetSyncStub(TRUE, stub.ID()));
}

TEST(GScSyncObjUpdaterTest, SwitchWithoutFullUpdateEndsAfter21SwitchingPasses)
{
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    std::unique_ptr<Obj3> obj = MakeDest(100, stub, TRUE);
    EXPECT_EQ(GSC_SWITCH_DEST_REQUESTING, obj->GetSwitchingState());
    updater.UpdateChanged(1);
    std::vector<SentSyncMsg> sent = updater.Take(202);
    ASSERT_EQ(1u, sent.size());
    // The switch flag is the record's last bit (bit 52).
    EXPECT_EQ(0x18, sent[0].body[6]);
    for (int i = 2; i <= 40; ++i)
        updater.UpdateChanged(1);
    ASSERT_NE(nullptr, updater.GetChangingSyncModeInfo(100));
    EXPECT_NE(GSC_CONNECTION_MODE_NONE, obj->GetConnectionMode());
    updater.UpdateChanged(1);
    updater.UpdateChanged(1);
    EXPECT_EQ(nullptr, updater.GetChangingSyncModeInfo(100));
    EXPECT_EQ(GSC_CONNECTION_MODE_NONE, obj->GetConnectionMode());
    EXPECT_EQ(GSC_SWITCH_DEST_REQUESTING, obj->GetSwitchingState());
    obj->BeginSync(FALSE);
    EXPECT_EQ(GSC_SWITCH_NONE, obj->GetSwitchingState());
}

TEST(GScSyncObjUpdaterTest, AllowedHandOverMakesTheSourceADestinationAfterItsFullUpdate)
{
    TestSyncUpdater updater;
    updater.SetAllowSwitchRequests(TRUE);
    TestSyncStub stub(8, 3);
    updater.AddAcceptedStub(&stub);
    updater.AddConnectStub(&stub);
    Obj3 src;
    src.SetID(100);
    src.SetSyncFlags(GSC_SYNC_SRC);
    BitPacker p;
    p.Put(1, 5).Put(48, 14).Put(100, 32).Put(1, 1).Put(1, 1);
    updater.Deliver(202, p.Bytes(), &stub);
    EXPECT_EQ(GSC_SWITCH_SRC_REQUESTED, src.GetSwitchingState());
    updater.UpdateChanged(1);
    std::vector<SentSyncMsg> first = updater.Take(205);
    ASSERT_EQ(1u, first.size());
    // count 1 | length 34 (18) | inner id 2 (12) | no entries (3) | switch-done 1.
    BitPacker expected;
    expected.Put(1, 5).Put(34, 18).Put(2, 12).Put(0, 3).Put(1, 1);
    EXPECT_EQ(expected.Bytes(), first[0].body);
    EXPECT_EQ(GSC_SWITCH_SRC_HANDED_OVER, src.GetSwitchingState());
    updater.UpdateChanged(1);
    EXPECT_TRUE(src.IsDest());
    EXPECT_FALSE(src.IsSrc());
    EXPECT_EQ(GSC_SWITCH_FORMER_SRC_CONNECTING, src.GetSwitchingState());
    EXPECT_EQ(GSC_CONNECTION_MODE_CONNECT, src.GetConnectionMode());
}

TEST(GScSyncObjUpdaterTest, RequesterBecomesTheSourceAfterItsFullUpdate)
{
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    std::unique_ptr<Obj3> obj = MakeDest(100, stub, TRUE);
    updater.UpdateChanged(1);
    updater.Deliver(203, k203Key7, &stub);
    BitPacker p;
    p.Put(1, 5).Put(34, 18).Put(2, 12).Put(0, 3).Put(1, 1);
    updater.Deliver(205, p.Bytes(), &stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, obj->GetConnectionMode());
    EXPECT_EQ(GSC_SWITCH_DEST_RECEIVED, obj->GetSwitchingState());
    updater.UpdateChanged(1);
    EXPECT_TRUE(obj->IsSrc());
    EXPECT_EQ(GSC_SWITCH_NONE, obj->GetSwitchingState());
    EXPECT_EQ((Events{"first", "switch done"}), obj->events);
}

TEST(GScSyncObjUpdaterTest, ConnectNeedingAnInnerIdWhenNoneIsFreeIsIgnored)
{
    LogCapture log;
    TestSyncUpdater updater(TRUE, 15, 2, 1);
    TestSyncStub stub(8, 3);
    updater.AddAcceptedStub(&stub);
    Obj3 holder;
    updater._RegistryInnerSyncID(&holder, 0);
    Obj3 src;
    src.SetID(100);
    src.SetSyncFlags(GSC_SYNC_SRC);
    updater.Deliver(202, {0x01, 0x06, 0x20, 0x03, 0x00, 0x00, 0x08}, &stub);
    EXPECT_EQ(0, src.InnerSyncID());
    EXPECT_EQ(nullptr, updater.GetSyncStub(TRUE, stub.ID()));
    EXPECT_TRUE(log.Saw("connect ignored"));
}
