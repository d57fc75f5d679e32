#include "KLib/Sync/GScMsg.h"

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

// Message bodies for object 100 built from Obj3 (positions 3 bits, inner ids 12 bits), laid out by hand
// from the record tables: 5-bit count, then per record its length in bits (14 for 1024-byte messages,
// 18 for 16384-byte ones) counted from the length field itself.
//
// 202: count 1 | length 48 | id 100 (32) | inner-id flag 1 | switch flag 0            -> 53 bits
const Bytes k202 = {0x01, 0x06, 0x20, 0x03, 0x00, 0x00, 0x08};
// 203: count 1 | length 74 | id 100 | inner id 2 (12) | key 7 (16)                    -> 79 bits
const Bytes k203Key7 = {0x41, 0x09, 0x20, 0x03, 0x00, 0x00, 0x10, 0x80, 0x03, 0x00};
// The same with key 0, the first key of a fresh sync stub.
const Bytes k203Key0 = {0x41, 0x09, 0x20, 0x03, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};
// 205: count 1 | length 80 (18 bits) | inner id 2 | entries 2 (3) | position 0, 0x11223344 (32) |
//      position 1, 200 (8) | switch-done 0                                            -> 85 bits
const Bytes k205 = {0x01, 0x0A, 0x00, 0x01, 0x10, 0x88, 0x66, 0x44, 0x22, 0x82, 0x0C};
// 204: count 1 | length 37 (18 bits) | inner id 2 | entries 1 | position 2, value 1 (1) -> 42 bits
const Bytes k204 = {0xA1, 0x04, 0x00, 0x01, 0x88, 0x02};
// 206: count 1 | length 62 | id 100 | key 7 (16)                                      -> 67 bits
const Bytes k206Key7 = {0xC1, 0x07, 0x20, 0x03, 0x00, 0x00, 0x38, 0x00, 0x00};
const Bytes k206Key0 = {0xC1, 0x07, 0x20, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

// A destination program: the client's updater and object 100 waiting to connect through region stub 8.
struct Destination
{
    Destination() : stub(8, 0)
    {
        updater.AddConnectStub(&stub);
        obj.reset(new Obj3);
        obj->SetID(100);
        obj->SetSyncFlags(GSC_SYNC_DEST);
        obj->ConnectStubID(stub.ID());
        obj->BeginSync(FALSE);
    }
    ~Destination() { obj.reset(); }
    TestSyncUpdater updater;
    TestSyncStub stub;
    std::unique_ptr<Obj3> obj;
};

// A source program holding object 100 with two fields changed since construction; destinations reach
// it through accepted stub 8 / 3.
struct Source
{
    Source() : updater(FALSE), stub(8, 3)
    {
        updater.SetModes(FALSE, TRUE);
        updater.AddAcceptedStub(&stub);
        obj.reset(new Obj3);
        obj->SetID(100);
        obj->SetSyncFlags(GSC_SYNC_SRC);
        obj->e0 = 0x11223344;
        obj->e1 = 200;
    }
    ~Source() { obj.reset(); }
    TestSyncUpdater updater;
    TestSyncStub stub;
    std::unique_ptr<Obj3> obj;
};
} // namespace

TEST(GScMsgTest, RecordLengthFieldsAre14And18Bits)
{
    GScMsgConnect connect;
    GScMsgUpdateChanged update;
    EXPECT_EQ(14, connect.MsgBufLen());
    EXPECT_EQ(18, update.MsgBufLen());
    EXPECT_EQ(2, connect.GetMsgFlags());
    EXPECT_STREQ("<no-name>", connect.GetName());
}

TEST(GScMsgTest, DestinationConnectsThenReceivesAcceptFullUpdateChangesAndDisconnect)
{
    Destination d;
    d.updater.UpdateChanged(1);
    std::vector<SentSyncMsg> sent = d.updater.Take(202);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(53, sent[0].iBits);
    EXPECT_EQ(k202, sent[0].body);
    EXPECT_TRUE(sent[0].bGuaranteed);
    EXPECT_EQ(GSC_CONNECTION_MODE_WAIT_ACCEPT, d.obj->GetConnectionMode());

    d.updater.Deliver(203, k203Key7, &d.stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_CONNECTED, d.obj->GetConnectionMode());
    EXPECT_EQ(2, d.obj->InnerSyncID());
    EXPECT_EQ(d.obj.get(), d.updater.GetSyncObjByInnerID(2));

    d.updater.Deliver(205, k205, &d.stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, d.obj->GetConnectionMode());
    EXPECT_EQ(0x11223344, d.obj->e0.GetValue());
    EXPECT_EQ(200, d.obj->e1.GetValue());
    EXPECT_EQ((Events{"first"}), d.obj->events);

    d.updater.Deliver(204, k204, &d.stub);
    EXPECT_EQ(1, d.obj->e2.GetValue());
    EXPECT_EQ((Events{"first", "changed 2"}), d.obj->events);

    d.updater.Deliver(206, k206Key7, &d.stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_NONE, d.obj->GetConnectionMode());
    EXPECT_EQ((Events{"first", "changed 2", "disconnected 100"}), d.obj->events);
    // The record goes at the end of the next send turn, without a message.
    d.updater.UpdateChanged(1);
    d.updater.UpdateChanged(1);
    EXPECT_TRUE(d.updater.m_Sent.empty());
    EXPECT_EQ(nullptr, d.updater.GetConnectedSyncObj(d.obj.get(), FALSE, d.stub.ID()));
}

TEST(GScMsgTest, SourceAnswersConnectWithAcceptAndFullUpdateThenSendsChangesAndDisconnect)
{
    Source s;
    s.updater.Deliver(202, k202, &s.stub);
    EXPECT_EQ(2, s.obj->InnerSyncID());
    s.updater.UpdateChanged(1);
    std::vector<SentSyncMsg> accept = s.updater.Take(203);
    std::vector<SentSyncMsg> first = s.updater.Take(205);
    ASSERT_EQ(1u, accept.size());
    ASSERT_EQ(1u, first.size());
    EXPECT_EQ(k203Key0, accept[0].body);
    EXPECT_EQ(79, accept[0].iBits);
    EXPECT_EQ(k205, first[0].body);
    EXPECT_EQ(85, first[0].iBits);
    EXPECT_TRUE(s.updater.m_Sent.empty()) << "nothing changed since the full update";

    s.obj->e2 = 1;
    s.updater.UpdateChanged(1); // the other slot's pass
    EXPECT_TRUE(s.updater.m_Sent.empty());
    s.updater.UpdateChanged(1);
    std::vector<SentSyncMsg> update = s.updater.Take(204);
    ASSERT_EQ(1u, update.size());
    EXPECT_EQ(k204, update[0].body);
    EXPECT_TRUE(update[0].bGuaranteed);

    s.obj.reset();
    s.updater.UpdateChanged(1);
    s.updater.UpdateChanged(1);
    std::vector<SentSyncMsg> disconnect = s.updater.Take(206);
    ASSERT_EQ(1u, disconnect.size());
    EXPECT_EQ(k206Key0, disconnect[0].body);
}

TEST(GScMsgTest, BothSidesInTurnMirrorTheObject)
{
    // One updater per program: the destination's request, the source's answer and the destination's
    // receipt run one after the other, each side passing the other the bytes it sent.
    Bytes connect;
    {
        Destination d;
        d.updater.UpdateChanged(1);
        connect = d.updater.Take(202).at(0).body;
    }
    Bytes accept, first, update;
    {
        Source s;
        s.updater.Deliver(202, connect, &s.stub);
        s.updater.UpdateChanged(1);
        accept = s.updater.Take(203).at(0).body;
        first = s.updater.Take(205).at(0).body;
        s.obj->e1 = 17;
        s.updater.UpdateChanged(1);
        s.updater.UpdateChanged(1);
        update = s.updater.Take(204).at(0).body;
    }
    Destination d;
    d.updater.UpdateChanged(1);
    d.updater.Deliver(203, accept, &d.stub);
    d.updater.Deliver(205, first, &d.stub);
    d.updater.Deliver(204, update, &d.stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, d.obj->GetConnectionMode());
    EXPECT_EQ(0x11223344, d.obj->e0.GetValue());
    EXPECT_EQ(17, d.obj->e1.GetValue());
    EXPECT_EQ(0, d.obj->e2.GetValue());
}

TEST(GScMsgTest, ThirtyOneConnectsGoOutAsThirtyRecordsThenOne)
{
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    std::vector<std::unique_ptr<Obj3>> objs;
    for (int i = 0; i < 31; ++i)
    {
        objs.emplace_back(new Obj3);
        objs.back()->SetID(1000 + i);
        objs.back()->SetSyncFlags(GSC_SYNC_DEST);
        objs.back()->ConnectStubID(stub.ID());
        objs.back()->BeginSync(FALSE);
    }
    updater.UpdateChanged(1);
    std::vector<SentSyncMsg> sent = updater.Take(202);
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(30, sent[0].body[0] & 0x1F);
    EXPECT_EQ(1, sent[1].body[0] & 0x1F);
    EXPECT_EQ(5 + 30 * 48, sent[0].iBits);
}

TEST(GScMsgTest, UpdateForAnUnknownObjectIsSkippedAndTheNextRecordApplied)
{
    Destination d;
    d.updater.UpdateChanged(1);
    d.updater.Deliver(203, k203Key7, &d.stub);
    d.updater.Deliver(205, k205, &d.stub);
    // Two records: inner id 9 (nobody), then inner id 2 with position 1 = 55.
    BitPacker p;
    p.Put(2, 5);
    p.Put(18 + 12 + 3 + 3 + 8, 18).Put(9, 12).Put(1, 3).Put(1, 3).Put(77, 8);
    p.Put(18 + 12 + 3 + 3 + 8, 18).Put(2, 12).Put(1, 3).Put(1, 3).Put(55, 8);
    d.updater.Deliver(204, p.Bytes(), &d.stub);
    EXPECT_EQ(55, d.obj->e1.GetValue());
}

TEST(GScMsgTest, UpdateBeforeTheFullUpdateIsSkipped)
{
    Destination d;
    d.updater.UpdateChanged(1);
    d.updater.Deliver(203, k203Key7, &d.stub);
    d.updater.Deliver(204, k204, &d.stub);
    EXPECT_EQ(0, d.obj->e2.GetValue());
    EXPECT_EQ(GSC_CONNECTION_MODE_CONNECTED, d.obj->GetConnectionMode());
}

TEST(GScMsgTest, BadRecordLengthDropsTheRestOfTheMessage)
{
    LogCapture log;
    Destination d;
    d.updater.UpdateChanged(1);
    d.updater.Deliver(203, k203Key7, &d.stub);
    d.updater.Deliver(205, k205, &d.stub);
    struct Case
    {
        const char* pName;
        uint32_t uLength;
    } cases[] = {{"shorter than its own field", 10}, {"past the end of the data", 5000}};
    for (const Case& c : cases)
    {
        BitPacker p;
        p.Put(2, 5);
        p.Put(c.uLength, 18).Put(2, 12).Put(1, 3).Put(1, 3).Put(99, 8);
        p.Put(18 + 12 + 3 + 3 + 8, 18).Put(2, 12).Put(1, 3).Put(1, 3).Put(98, 8);
        log.Clear();
        d.updater.Deliver(204, p.Bytes(), &d.stub);
        EXPECT_EQ(200, d.obj->e1.GetValue()) << c.pName;
        EXPECT_TRUE(log.Saw("bad record length")) << c.pName;
    }
}

TEST(GScMsgTest, InnerIdOutOfRangeDropsTheRestOfTheMessage)
{
    LogCapture log;
    // An updater of 100 inner ids still reads 7-bit inner ids, which can name 101..127.
    TestSyncUpdater updater(TRUE, 15, 2, 100);
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    Obj3 obj;
    obj.SetID(100);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    obj.ConnectStubID(stub.ID());
    obj.BeginSync(FALSE);
    updater.UpdateChanged(1);
    BitPacker accept;
    accept.Put(1, 5).Put(14 + 32 + 7 + 16, 14).Put(100, 32).Put(120, 7).Put(7, 16);
    updater.Deliver(203, accept.Bytes(), &stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_WAIT_ACCEPT, obj.GetConnectionMode());
    EXPECT_EQ(0, obj.InnerSyncID());
    EXPECT_TRUE(log.Saw("rest of message dropped"));
}

TEST(GScMsgTest, AcceptWhoseInnerIdIsTakenIsIgnored)
{
    LogCapture log;
    Destination d;
    Obj3 other;
    other.SetID(200);
    d.updater._RegistryInnerSyncID(&other, 2);
    d.updater.UpdateChanged(1);
    d.updater.Deliver(203, k203Key7, &d.stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_WAIT_ACCEPT, d.obj->GetConnectionMode());
    EXPECT_EQ(&other, d.updater.GetSyncObjByInnerID(2));
    EXPECT_TRUE(log.Saw("conflicts with the registrations"));
}

TEST(GScMsgTest, TruncatedMessagesAreDroppedWithoutHarm)
{
    LogCapture log;
    Destination d;
    d.updater.UpdateChanged(1);
    for (size_t n = 0; n < k203Key7.size(); ++n)
        d.updater.Deliver(203, Bytes(k203Key7.begin(), k203Key7.begin() + (long)n), &d.stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_WAIT_ACCEPT, d.obj->GetConnectionMode());
    d.updater.Deliver(203, k203Key7, &d.stub);
    for (size_t n = 0; n < k205.size(); ++n)
        d.updater.Deliver(205, Bytes(k205.begin(), k205.begin() + (long)n), &d.stub);
    EXPECT_EQ(GSC_CONNECTION_MODE_CONNECTED, d.obj->GetConnectionMode());
}

TEST(GScMsgTest, ClientRefusesToHandOverTheSourceRole)
{
    LogCapture log;
    Source s;
    BitPacker p;
    p.Put(1, 5).Put(48, 14).Put(100, 32).Put(1, 1).Put(1, 1);
    s.updater.Deliver(202, p.Bytes(), &s.stub);
    EXPECT_EQ(0, s.obj->GetSwitchingState());
    EXPECT_EQ(nullptr, s.updater.GetSyncStub(TRUE, s.stub.ID()));
    EXPECT_TRUE(log.Saw("take over the source role refused"));
}

TEST(GScMsgTest, InactiveRecordSendsTheActiveFlagOnceThenNothing)
{
    Source s;
    s.updater.Deliver(202, k202, &s.stub);
    s.updater.UpdateChanged(1);
    s.updater.m_Sent.clear();
    s.obj->iCanUpdate = 0;
    s.obj->e2 = 1;
    s.updater.UpdateChanged(1);
    s.updater.UpdateChanged(1);
    std::vector<SentSyncMsg> update = s.updater.Take(204);
    ASSERT_EQ(1u, update.size());
    // count 1 | length 37 | inner id 2 | entries 1 | position 3 (the active entry), flag 0.
    EXPECT_EQ((Bytes{0xA1, 0x04, 0x00, 0x01, 0xC8, 0x00}), update[0].body);
    s.obj->e1 = 3;
    s.updater.UpdateChanged(1);
    s.updater.UpdateChanged(1);
    EXPECT_TRUE(s.updater.Take(204).empty());
    s.obj->iCanUpdate = 1;
    s.updater.UpdateChanged(1);
    s.updater.UpdateChanged(1);
    update = s.updater.Take(204);
    ASSERT_EQ(1u, update.size());
    // entries 3: position 1 = 3, position 2 = 1, the active entry with 1.
    BitPacker p;
    p.Put(1, 5)
        .Put(18 + 12 + 3 + 3 + 8 + 3 + 1 + 3 + 1, 18)
        .Put(2, 12)
        .Put(3, 3)
        .Put(1, 3)
        .Put(3, 8)
        .Put(2, 3)
        .Put(1, 1);
    p.Put(3, 3).Put(1, 1);
    EXPECT_EQ(p.Bytes(), update[0].body);
}

TEST(GScMsgTest, RecordThatOverflowsTheMessageIsRefusedNotFatal)
{
    // Twenty texts of at most 16 bytes, each assigned 1000 bytes (stored whole): the estimate fits, the
    // record does not.
    class Texts : public GScSyncObj
    {
      public:
        Texts()
        {
            for (GScString& s : texts)
                AddElement(&s);
        }
        GScString texts[20] = {{"", 16}, {"", 16}, {"", 16}, {"", 16}, {"", 16}, {"", 16}, {"", 16},
                               {"", 16}, {"", 16}, {"", 16}, {"", 16}, {"", 16}, {"", 16}, {"", 16},
                               {"", 16}, {"", 16}, {"", 16}, {"", 16}, {"", 16}, {"", 16}};
    };
    LogCapture log;
    TestSyncUpdater updater(FALSE);
    TestSyncStub stub(8, 3);
    updater.AddAcceptedStub(&stub);
    Texts obj;
    obj.SetID(100);
    obj.SetSyncFlags(GSC_SYNC_SRC);
    for (GScString& s : obj.texts)
        s = GUtString(std::string(1000, 'x').c_str());
    updater.Deliver(202, k202, &stub);
    updater.UpdateChanged(1);
    EXPECT_EQ(1u, updater.Take(203).size());
    EXPECT_TRUE(updater.Take(205).empty());
    EXPECT_TRUE(log.Saw("_SerializeTo() fail ! back to last serialize point !"));
}

TEST(GScMsgTest, FullUpdateThatDoesNotFitWaitsForTheNextSendTurn)
{
    // 1800 full-range integers: an estimate of 113431 bits just passes the margin of an empty message;
    // after one record of about 77400 bits the second object's estimate no longer fits.
    class Wide : public GScSyncObj
    {
      public:
        Wide()
        {
            for (GScInteger& e : ints)
                AddElement(&e);
        }
        GScInteger ints[1800];
    };
    TestSyncUpdater updater(FALSE);
    updater.SetModes(FALSE, TRUE);
    TestSyncStub stub(8, 3);
    updater.AddAcceptedStub(&stub);
    std::unique_ptr<Wide> objs[2] = {std::make_unique<Wide>(), std::make_unique<Wide>()};
    for (int i = 0; i < 2; ++i)
    {
        objs[i]->SetID(100 + i);
        objs[i]->SetSyncFlags(GSC_SYNC_SRC);
        for (GScInteger& e : objs[i]->ints)
            e = 7;
    }
    ASSERT_EQ(113431, objs[0]->AllElementsMaxBits());
    // Two connect records: id, inner-id flag 1, switch flag 0.
    BitPacker connects;
    connects.Put(2, 5).Put(48, 14).Put(100, 32).Put(1, 1).Put(0, 1);
    connects.Put(48, 14).Put(101, 32).Put(1, 1).Put(0, 1);
    updater.Deliver(202, connects.Bytes(), &stub);

    updater.UpdateChanged(1);
    std::vector<SentSyncMsg> accepts = updater.Take(203);
    ASSERT_EQ(1u, accepts.size());
    EXPECT_EQ(2, accepts[0].body[0] & 0x1F);
    // The first object alone in this turn, although a second message would have had room.
    std::vector<SentSyncMsg> full = updater.Take(205);
    ASSERT_EQ(1u, full.size());
    EXPECT_EQ(1, full[0].body[0] & 0x1F);

    updater.UpdateChanged(1);
    updater.UpdateChanged(1);
    full = updater.Take(205);
    ASSERT_EQ(1u, full.size());
    EXPECT_EQ(1, full[0].body[0] & 0x1F);
    EXPECT_TRUE(updater.Take(205).empty());
}
