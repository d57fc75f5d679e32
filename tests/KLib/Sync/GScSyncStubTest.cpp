#include "KLib/Sync/GScSyncStub.h"

#include "KLib/Sync/GScSyncObjUpdater.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
typedef std::vector<uint8_t> Bytes;

// 202 for object 100 with the inner-id flag (count 1 | length 48 | id 100 | 1 | 0).
const Bytes k202 = {0x01, 0x06, 0x20, 0x03, 0x00, 0x00, 0x08};

// A source holding object 100, connected from accepted stub 8 / 3 (accept and full update pending).
struct ConnectedSource
{
    ConnectedSource() : stub(8, 3)
    {
        updater.AddAcceptedStub(&stub);
        obj.reset(new Obj3);
        obj->SetID(100);
        obj->SetSyncFlags(GSC_SYNC_SRC);
        obj->e1 = 5;
        updater.Deliver(202, k202, &stub);
    }
    ~ConnectedSource() { obj.reset(); }
    GScConnectedSyncObj* Record() { return updater.GetConnectedSyncObj(obj.get(), TRUE, stub.ID()); }
    // One send turn of the stub's slot (two passes with two slots).
    void Turn()
    {
        updater.UpdateChanged(1);
        updater.UpdateChanged(1);
    }
    TestSyncUpdater updater;
    TestSyncStub stub;
    std::unique_ptr<Obj3> obj;
};
} // namespace

TEST(GScSyncStubTest, KeysCountFromZeroAndWrapAfterFFFA)
{
    TestSyncUpdater updater;
    Obj3 a, b, c;
    a.SetID(1);
    b.SetID(2);
    c.SetID(3);
    GScSyncStub stub(GScSyncStubID(8, 0), TRUE);
    EXPECT_EQ(0, stub.AddConnectedSyncObj(&a, FALSE)->m_wKey);
    EXPECT_EQ(1, stub.AddConnectedSyncObj(&b, FALSE)->m_wKey);
    EXPECT_EQ(2, stub.AddConnectedSyncObj(&c, FALSE)->m_wKey);
    // A reset record takes a new key.
    EXPECT_EQ(3, stub.AddConnectedSyncObj(&a, FALSE)->m_wKey);
    EXPECT_EQ(3, stub.GetConnectedSyncObjCount());
    while (stub.GetKeyCounter() != 0xFFFA)
        stub.AddConnectedSyncObj(&a, FALSE);
    EXPECT_EQ(0xFFFA, stub.AddConnectedSyncObj(&a, FALSE)->m_wKey);
    EXPECT_EQ(0, stub.AddConnectedSyncObj(&a, FALSE)->m_wKey);
}

TEST(GScSyncStubTest, FailedAcceptIsSentAgainNextTurnAndTheFullUpdateWaits)
{
    LogCapture log;
    ConnectedSource s;
    s.updater.m_iFailSends = 1;
    s.updater.UpdateChanged(1);
    EXPECT_TRUE(s.updater.m_Sent.empty());
    EXPECT_EQ(1, s.updater.m_iSendCalls);
    EXPECT_TRUE(s.Record()->IsPending(GSC_MSG_ACCEPT_CONNECT));
    EXPECT_FALSE(s.Record()->m_bAcceptSent);
    EXPECT_TRUE(s.Record()->IsPending(GSC_MSG_FIRST_TIME_UPDATE_ALL));
    EXPECT_TRUE(log.Saw(" SendMsg fail, undo this message !!"));
    s.Turn();
    ASSERT_EQ(2u, s.updater.m_Sent.size());
    EXPECT_EQ(203, s.updater.m_Sent[0].iTypeID);
    EXPECT_EQ(205, s.updater.m_Sent[1].iTypeID);
}

TEST(GScSyncStubTest, FailedFullUpdateIsWrittenAgainNextTurn)
{
    LogCapture log;
    ConnectedSource s;
    s.updater.m_iSendsBeforeFailure = 1;
    s.updater.m_iFailSends = 1;
    s.updater.UpdateChanged(1);
    EXPECT_EQ(1u, s.updater.Take(203).size());
    EXPECT_TRUE(s.updater.m_Sent.empty());
    EXPECT_TRUE(s.Record()->IsPending(GSC_MSG_FIRST_TIME_UPDATE_ALL));
    EXPECT_FALSE(s.Record()->m_bFirstUpdateSent);
    EXPECT_TRUE(log.Saw(" SendMsg fail, undo this message!!"));
    s.Turn();
    EXPECT_TRUE(s.updater.Take(203).empty());
    EXPECT_EQ(1u, s.updater.Take(205).size());
}

TEST(GScSyncStubTest, CongestionHoldsUpdatesBack17TurnsThenSendsWithAWarning)
{
    LogCapture log;
    ConnectedSource s;
    s.updater.m_bCongested = TRUE;
    // Set-up traffic goes whatever the congestion.
    s.updater.UpdateChanged(1);
    EXPECT_EQ(1u, s.updater.Take(203).size());
    EXPECT_EQ(1u, s.updater.Take(205).size());
    std::vector<int> sentTurns;
    for (int iTurn = 1; iTurn <= 20; ++iTurn)
    {
        s.obj->e1 = 10 + iTurn;
        s.Turn();
        if (!s.updater.Take(204).empty())
            sentTurns.push_back(iTurn);
    }
    // The set-up turn already skipped once: its 18th congested turn is the loop's 17th.
    EXPECT_EQ((std::vector<int>{17}), sentTurns);
    EXPECT_TRUE(log.Saw("Send buffer full more than 17 times when update changed !(stubID:3)"));
}

TEST(GScSyncStubTest, DisconnectRemovesItsRecordAtTheEndOfTheSameTurnUnlessItsSendFails)
{
    LogCapture log;
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    Obj3 obj;
    obj.SetID(100);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    obj.ConnectStubID(stub.ID());
    obj.BeginSync(FALSE);
    updater.UpdateChanged(1);
    updater.m_Sent.clear();
    obj.LeaveSync(TRUE, TRUE, FALSE);
    ASSERT_NE(nullptr, updater.GetConnectedSyncObj(&obj, FALSE, stub.ID()));
    updater.m_iFailSends = 1;
    updater.UpdateChanged(1);
    updater.UpdateChanged(1);
    EXPECT_TRUE(updater.m_Sent.empty());
    GScConnectedSyncObj* pRecord = updater.GetConnectedSyncObj(&obj, FALSE, stub.ID());
    ASSERT_NE(nullptr, pRecord);
    EXPECT_TRUE(pRecord->IsPending(GSC_MSG_DISCONNECT));
    EXPECT_FALSE(pRecord->m_bRemove);
    updater.UpdateChanged(1);
    updater.UpdateChanged(1);
    EXPECT_EQ(1u, updater.Take(206).size());
    EXPECT_EQ(nullptr, updater.GetConnectedSyncObj(&obj, FALSE, stub.ID()));
}

TEST(GScSyncStubTest, RewindStepsElementSerialsBackSoTheyAreSentAgain)
{
    TestSyncUpdater updater;
    Obj3 obj;
    GScConnectedSyncObj record(&obj, FALSE);
    record.GetElementRecord(0)->m_wGuaranteedSerial = 0;
    record.GetElementRecord(1)->m_wGuaranteedSerial = 9;
    record.Rewind();
    EXPECT_EQ(0xFFF9, record.GetElementRecord(0)->m_wGuaranteedSerial);
    EXPECT_EQ(0xFFF9, record.GetElementRecord(0)->m_wAnySerial);
    EXPECT_EQ(8, record.GetElementRecord(1)->m_wAnySerial);
}

TEST(GScSyncStubTest, PeriodicElementTravelsNotGuaranteedBetweenItsGuaranteedRounds)
{
    ConnectedSource s;
    s.updater.SetModes(TRUE, FALSE);
    s.obj.reset();
    // An element with update period 4 travels guaranteed once in four turns, not guaranteed in between.
    Obj3* pObj = new Obj3;
    pObj->e1.SetUpdatePeriod(4);
    s.obj.reset(pObj);
    s.obj->SetID(100);
    s.obj->SetSyncFlags(GSC_SYNC_SRC);
    s.updater.Deliver(202, k202, &s.stub);
    s.Turn();
    s.updater.m_Sent.clear();
    std::vector<std::string> kinds;
    for (int iTurn = 0; iTurn < 4; ++iTurn)
    {
        s.obj->e1 = 20 + iTurn;
        s.Turn();
        for (const SentSyncMsg& m : s.updater.m_Sent)
            kinds.push_back(m.bGuaranteed ? "G" : "NG");
        s.updater.m_Sent.clear();
    }
    // Period counter 1, 2, 3 travel not guaranteed; back at 0 the guaranteed update of the same turn
    // carries the element too.
    EXPECT_EQ((std::vector<std::string>{"NG", "NG", "NG", "G", "NG"}), kinds);
}
