/*
 * Checks how a sync object sizes, writes and reads blocks of element values, which callbacks a
 * block triggers, and how its connection mode moves. Incoming blocks are packed by hand with
 * BitPacker and read through Reader; a block is an entry count followed by position and value
 * pairs, and the position after the last element carries the active flag. Obj8 records its
 * callbacks in one list, so their order can be compared. Tests that give an object an id create
 * the TestSyncUpdater first, so it also outlives the object.
 */
#include "KLib/Sync/GScSyncObj.h"

#include "KLib/Sync/GScSyncStub.h"
#include "KLib/Utility/GUtStream.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
typedef std::vector<std::string> Events;

// Eight 0..255 integers (positions take 4 bits); 0, 1 and 3 are in group 7.
class Obj8 : public GScSyncObj
{
  public:
    Obj8()
    {
        for (int i = 0; i < 8; ++i)
        {
            e[i].SetRange(0, 255, FALSE);
            AddElement(&e[i]);
        }
        e[0].SetGroup(7);
        e[1].SetGroup(7);
        e[3].SetGroup(7);
    }
    // The three callbacks share one list, which shows the order between single, group and active
    // notifications as well as their number.
    void OnGroupChanged(int iGroup) override { events.push_back("group " + std::to_string(iGroup)); }
    void OnChanged(int iPos, GScElement*) override { events.push_back("changed " + std::to_string(iPos)); }
    void OnActiveUpdate(BOOL bActive) override { events.push_back("active " + std::to_string(bActive)); }
    GScInteger e[8];
    Events events;
};

struct Reader
{
    explicit Reader(const BitPacker& p) : bytes(p.Bytes()), stream(0, FALSE)
    {
        // Growing the vector may move its storage, so this has to come before Attach takes the
        // pointer. The length given to Attach leaves out the 8 spare zero bytes.
        bytes.resize(bytes.size() + 8, 0);
        stream.Attach(reinterpret_cast<char*>(bytes.data()), (p.Bits() + 7) / 8);
        stream.DisableTypeCheck();
    }
    std::vector<uint8_t> bytes;
    GUtMemoryStream stream;
};
} // namespace

// The width must hold the entry count as well as a position. Three elements plus the active entry
// make a count of 4, which needs 3 bits although positions 0..3 would fit in 2. An object without
// elements takes 0 bits.
TEST(GScSyncObjTest, ElementIndexBitsCountElementsPlusTheActiveEntry)
{
    struct Case
    {
        int iElements, iBits;
    } cases[] = {{0, 0}, {1, 2}, {3, 3}, {7, 4}};
    for (const Case& c : cases)
    {
        GScSyncObj obj;
        // Held by pointer so that the integers keep their addresses while the vector grows, since
        // the object was given those addresses.
        std::vector<std::unique_ptr<GScInteger>> elements;
        for (int i = 0; i < c.iElements; ++i)
        {
            elements.emplace_back(new GScInteger);
            obj.AddElement(elements.back().get());
        }
        EXPECT_EQ(c.iBits, obj.ElementIndexBits()) << c.iElements;
    }
}

TEST(GScSyncObjTest, SizeEstimateSumsElementsIndexesAndEntryOverhead)
{
    Obj3 obj;
    // The values take 32 + 8 + 1 = 41 bits. Four entries, the active one included, add 3 index
    // bits and 20 bits of overhead each, 133 in total.
    EXPECT_EQ(41 + 4 * 3 + 4 * 20, obj.AllElementsMaxBits());
}

TEST(GScSyncObjDeathTest, SizeEstimatePastTheUpdateMarginEndsTheProgram)
{
    LogCapture log;
    // 1819 elements of 32 bits: 32 n + (n + 1)(11 + 20) bits stay within 14336 bytes; 1820 do not.
    std::vector<GScInteger> elements(1820);
    GScSyncObj obj;
    for (int i = 0; i < 1819; ++i)
        obj.AddElement(&elements[i]);
    EXPECT_EQ(11, obj.ElementIndexBits());
    // The limit is 14336 * 8 = 114688 bits. 1819 elements come to 58208 + 1820 * 31 = 114628 and
    // fit; one more gives 58240 + 1821 * 31 = 114691.
    EXPECT_DEATH(obj.AddElement(&elements[1819]), "\"0\"");
}

// The object keeps one serial across its elements: the change to e1 takes it to 0 and the change
// to e0 to 1, while the reset serial stays put.
TEST(GScSyncObjTest, ChangeSerialStartsAtFFFFAndCountsEveryElementChange)
{
    Obj3 obj;
    EXPECT_EQ(0xFFFF, obj.GetChangeSerial());
    obj.e1 = 4;
    EXPECT_EQ(0, obj.GetChangeSerial());
    obj.e0 = 9;
    EXPECT_EQ(1, obj.GetChangeSerial());
    EXPECT_EQ(0xFFFF, obj.GetResetSerial());
}

// A source is complete at once, whereas a destination stays at none until BeginSync. No connect
// stub is registered here, and the send pass still moves the object on to waiting.
TEST(GScSyncObjTest, SyncFlagsSetTheConnectionMode)
{
    TestSyncUpdater updater;
    Obj3 src;
    src.SetID(1);
    src.SetSyncFlags(GSC_SYNC_SRC);
    EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, src.GetConnectionMode());
    Obj3 dest;
    dest.SetID(2);
    dest.SetSyncFlags(GSC_SYNC_DEST);
    EXPECT_EQ(GSC_CONNECTION_MODE_NONE, dest.GetConnectionMode());
    dest.BeginSync(FALSE);
    EXPECT_EQ(GSC_CONNECTION_MODE_CONNECT, dest.GetConnectionMode());
    updater.UpdateChanged(1);
    EXPECT_EQ(GSC_CONNECTION_MODE_WAIT_ACCEPT, dest.GetConnectionMode());
    // Not -1: nothing happens.
    dest.BeginSync(FALSE);
    EXPECT_EQ(GSC_CONNECTION_MODE_WAIT_ACCEPT, dest.GetConnectionMode());
}

// Each request sets the mode to 150 and later passes take off 15, so the next request comes 11
// passes on. The eleventh falls on pass 1 + 10 * 11 = 111, which also ends in failure without a
// further countdown.
TEST(GScSyncObjTest, UnansweredConnectIsRequestedElevenTimesThenFails)
{
    TestSyncUpdater updater;
    TestSyncStub stub(8, 0);
    updater.AddConnectStub(&stub);
    Obj3 dest;
    dest.SetID(100);
    dest.SetSyncFlags(GSC_SYNC_DEST);
    dest.ConnectStubID(stub.ID());
    dest.BeginSync(FALSE);
    std::vector<int> modes;
    int iPasses = 0;
    // The bound of 200 ends the loop even if the mode never returns to none.
    while (dest.GetConnectionMode() != GSC_CONNECTION_MODE_NONE && iPasses < 200)
    {
        updater.UpdateChanged(1);
        ++iPasses;
        if (iPasses <= 12)
            modes.push_back(dest.GetConnectionMode());
    }
    EXPECT_EQ((std::vector<int>{150, 135, 120, 105, 90, 75, 60, 45, 30, 15, 0, 150}), modes);
    EXPECT_EQ(11, dest.GetConnectAttempts());
    EXPECT_EQ(1 + 10 * 11, iPasses);
    EXPECT_EQ((Events{"connect fail"}), dest.events);
    // Every request went out as a 202 (the record's connect is marked pending again each time).
    EXPECT_EQ(11u, updater.Take(202).size());
}

TEST(GScSyncObjTest, ReceivedBlockNotifiesUngroupedInPositionOrderThenGroups)
{
    TestSyncUpdater updater;
    Obj8 obj;
    obj.SetID(5);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    // Five entries arrive in the order 5, 0, 2, 1, 3. Positions 2 and 5 are reported singly in
    // ascending order, then the three members of group 7 share one call.
    BitPacker p;
    p.Put(5, 4)
        .Put(5, 4)
        .Put(11, 8)
        .Put(0, 4)
        .Put(12, 8)
        .Put(2, 4)
        .Put(13, 8)
        .Put(1, 4)
        .Put(14, 8)
        .Put(3, 4)
        .Put(15, 8);
    Reader r(p);
    EXPECT_EQ(5, obj.ReadContentFromStream(&r.stream, FALSE));
    EXPECT_EQ((Events{"changed 2", "changed 5", "group 7"}), obj.events);
    EXPECT_EQ(11, obj.e[5].GetValue());
    EXPECT_EQ(15, obj.e[3].GetValue());
    // 4 count bits and five entries of 4 + 8 bits make 64, and the read must stop exactly there.
    EXPECT_EQ(p.Bits(), r.stream.GetBitPosition());
}

TEST(GScSyncObjTest, FirstTimeBlockAppliesValuesWithoutNotifications)
{
    TestSyncUpdater updater;
    Obj8 obj;
    obj.SetID(5);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    BitPacker p;
    p.Put(1, 4).Put(6, 4).Put(99, 8);
    Reader r(p);
    // TRUE marks the first block: the value is stored, but no change callback may run.
    EXPECT_EQ(1, obj.ReadContentFromStream(&r.stream, TRUE));
    EXPECT_EQ(99, obj.e[6].GetValue());
    EXPECT_TRUE(obj.events.empty());
}

TEST(GScSyncObjTest, ActiveEntryIsReportedOnlyWhenItChanges)
{
    TestSyncUpdater updater;
    Obj8 obj;
    obj.SetID(5);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    BitPacker p;
    // Position 8 follows the last element, so it is the active entry and carries a single flag
    // bit.
    p.Put(1, 4).Put(8, 4).Put(0, 1);
    Reader r1(p);
    EXPECT_EQ(1, obj.ReadContentFromStream(&r1.stream, FALSE));
    EXPECT_EQ((Events{"active 0"}), obj.events);
    // The second read still counts its entry and returns 1, but the flag is already 0 and no event
    // is added.
    Reader r2(p);
    EXPECT_EQ(1, obj.ReadContentFromStream(&r2.stream, FALSE));
    EXPECT_EQ((Events{"active 0"}), obj.events);
}

TEST(GScSyncObjTest, UnknownPositionStopsTheBlockAfterNotifyingWhatWasApplied)
{
    LogCapture log;
    TestSyncUpdater updater;
    Obj8 obj;
    obj.SetID(5);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    BitPacker p;
    // Position 12 belongs to no element, so the width of its value is unknown and the entry for
    // position 6 cannot be located. The 44 applied before it stays and is still reported.
    p.Put(3, 4).Put(4, 4).Put(44, 8).Put(12, 4).Put(1, 8).Put(6, 4).Put(66, 8);
    Reader r(p);
    EXPECT_EQ(-1, obj.ReadContentFromStream(&r.stream, FALSE));
    EXPECT_EQ(44, obj.e[4].GetValue());
    EXPECT_EQ(0, obj.e[6].GetValue());
    EXPECT_EQ((Events{"changed 4"}), obj.events);
    EXPECT_TRUE(log.Saw("can't find syncElement idx: 12"));
}

// A source keeps its own values, but the block's 16 bits must be consumed so that the stream stays
// in step for what follows.
TEST(GScSyncObjTest, BlockForASourceIsReadAndDiscarded)
{
    LogCapture log;
    TestSyncUpdater updater;
    Obj8 obj;
    obj.SetID(5);
    obj.SetSyncFlags(GSC_SYNC_SRC);
    BitPacker p;
    p.Put(1, 4).Put(2, 4).Put(77, 8);
    Reader r(p);
    EXPECT_EQ(1, obj.ReadContentFromStream(&r.stream, FALSE));
    EXPECT_EQ(0, obj.e[2].GetValue());
    EXPECT_EQ(p.Bits(), r.stream.GetBitPosition());
    EXPECT_TRUE(log.Saw("is not a dest mode obj"));
}

TEST(GScSyncObjTest, CopyFromNeedsTheSameElementCount)
{
    Obj3 a;
    Obj8 b;
    EXPECT_FALSE(a.CopyFrom(&b));
    Obj3 c;
    c.e1 = 12;
    EXPECT_TRUE(a.CopyFrom(&c));
    EXPECT_EQ(12, a.e1.GetValue());
    // Only e1 differs between the two objects, so the copy counts as a single change, from 0xFFFF
    // to 0.
    EXPECT_EQ(0, a.GetChangeSerial());
}

TEST(GScSyncObjTest, ContentWriterSendsOnlyElementsChangedSinceTheRecord)
{
    TestSyncUpdater updater;
    Obj3 obj;
    obj.SetID(100);
    obj.SetSyncFlags(GSC_SYNC_SRC);
    obj.e1 = 200;
    // Created after e1 was set, yet the first write still sends e1: a new record has nothing
    // marked as sent. Writing updates the record, so the second write has no entries.
    GScConnectedSyncObj record(&obj, FALSE);
    GUtMemoryStream s(64, TRUE);
    s.DisableTypeCheck();
    EXPECT_EQ(1, obj.WriteContentToStream(&s, &record, TRUE));
    // count 1 (3 bits), position 1 (3 bits), 200 (8 bits).
    EXPECT_EQ(14, s.GetBitSize());
    const uint8_t* pb = reinterpret_cast<const uint8_t*>(s.GetBuffer());
    // Bits fill from the low end: count 1 plus position 1 shifted by 3 gives 0x09. The two low
    // bits of 200 are zero, and the other six form 0x32.
    EXPECT_EQ(0x09, pb[0]);
    EXPECT_EQ(0x32, pb[1]);
    s.Reset();
    EXPECT_EQ(0, obj.WriteContentToStream(&s, &record, TRUE));
    record.UpdateActive(FALSE);
    s.Reset();
    // Inactive: only the active entry, position 3 with the flag 0.
    EXPECT_EQ(1, obj.WriteContentToStream(&s, &record, TRUE));
    EXPECT_EQ(7, s.GetBitSize());
}

TEST(GScSyncObjTest, DeletedObjectLeavesTheRegistry)
{
    // The updater outlives the inner scope, so the second lookup runs after the object's
    // destructor and must not return a stale pointer.
    TestSyncUpdater updater;
    {
        Obj3 obj;
        obj.SetID(42);
        EXPECT_EQ(&obj, updater.FindSyncObj(42));
    }
    EXPECT_EQ(nullptr, updater.FindSyncObj(42));
}
