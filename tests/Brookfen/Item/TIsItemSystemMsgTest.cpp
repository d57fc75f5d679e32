/*
 * Checks the bytes of item records and item messages against a layout packed by hand, bit by bit,
 * and then checks what happens to damaged input. One sample record with distinct values runs
 * through most tests: it is written, compared, read back and placed inside messages. A table of
 * cases covers the message classes with a write, read and write again cycle and with every shorter
 * cut. The factory tests rely on there being one prototype per class, which keeps the last
 * accepted message when a later one is refused.
 */
#include "Brookfen/Item/TIsItemSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/DebugLogFile.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

// Copies the bit pattern instead of converting the number; it relies on a float of four bytes.
uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Takes plain integers so that the cases stay short; level, breaks and life are narrowed to one
// byte. The experience is stored in iParam.
TIsItemOption Option(int iID, int iItemNo, int iLevel, int iExp, int iBreaks, int iLife, int iExpire)
{
    TIsItemOption o;
    o.iID = iID;
    o.iItemNo = iItemNo;
    o.btLevel = (BYTE)iLevel;
    o.iParam = iExp;
    o.btValue1 = (BYTE)iBreaks;
    o.btValue2 = (BYTE)iLife;
    o.iExpire = iExpire;
    return o;
}

// A record with every field at a distinct value; the prefix number is 0 with a grade left in memory.
TIsItemRecord Sample(int iItemNo = 4000, int iUniqueID = (int)0x89ABCDEF)
{
    // Several values sit at the edge of their width: 65535 fills 16 bits, 2047 fills 11, and 15
    // fills 4. The default unique id has its top bit set, so it is negative as an int and shows
    // whether all 32 bits survive.
    TIsItemRecord r;
    r.m_iOwnerOID = 0x1234567;
    r.m_iLocation = 2;
    r.m_iUniqueID = iUniqueID;
    r.m_iItemNo = iItemNo;
    r.m_iEnduring = 65535;
    r.m_iUsableCount = 200;
    r.m_iCount = 2047;
    r.m_sName = "Smith";
    r.m_iRefine = 15;
    r.m_iColumn = 4;
    r.m_iRow = 9;
    r.m_iPage = 2;
    // One past the largest signed 32-bit number. It fits the 32-bit field only as an unsigned
    // value, so a signed read would come back negative.
    r.m_llExpireTime = 0x80000000LL;
    r.m_RandValue.iPrefixNo = 0;
    r.m_RandValue.iPrefixGrade = 9;
    r.m_RandValue.iPostfixNo = 5;
    r.m_RandValue.iPostfixGrade = 3;
    r.m_iOptionCount = 3;
    r.m_iOptionLv = 15;
    r.m_iOptionExp = 123456;
    r.m_iLimitBreakCount = 4;
    r.m_OptionList.Append(Option(11, 500, 3, 77, 2, 9, 1000));
    r.m_OptionList.Append(Option(12, 0, 0, 0, 0, 0, 0));
    return r;
}

// The same record laid out by hand from the field table.
BitPacker& PackSample(BitPacker& p, int iItemNo = 4000, uint32_t uUniqueID = 0x89ABCDEF)
{
    // Appends to p instead of starting it, so a caller can put an owner head or a message header
    // first. Order and widths have to follow the record's own fields exactly, since the bytes
    // carry no names and one wrong width shifts everything behind it.
    p.Put(uUniqueID, 32).Put((uint32_t)iItemNo, 16).Put(65535, 16).Put(200, 8).Put(2047, 11).PutString("Smith");
    p.Put(15, 4).Put(4, 4).Put(9, 4).Put(2, 4).Put(0x80000000u, 32);
    // A single 0 bit stands for the missing prefix, and its leftover grade of 9 is not sent. The
    // postfix has a 1 bit, then its number in 8 bits and its grade in 4.
    p.Put(0, 1).Put(1, 1).Put(5, 8).Put(3, 4);
    p.Put(3, 2).Put(15, 4).Put(123456, 32).Put(4, 4);
    // The number of list entries, which is separate from the option count of 3 packed in the line
    // before.
    p.Put(2, 2);
    p.Put(11, 32).Put(500, 16).Put(3, 4).Put(77, 32).Put(2, 4).Put(9, 4).Put(1000, 32);
    // An empty option takes as much room as a filled one, 124 bits; nothing is left out for zeros.
    p.Put(12, 32).Put(0, 16).Put(0, 4).Put(0, 32).Put(0, 4).Put(0, 4).Put(0, 32);
    return p;
}

Bytes WriteRecord(const TIsItemRecord& r, BOOL bHead)
{
    GUtMemoryStream s(4096, TRUE);
    {
        // The writer brings the stream up to date when it ends.
        TCtFieldWriter w(&s, TRUE);
        r.Write(w, bHead);
    }
    // Read only after the writer's scope has closed. The size is in bits and is rounded up to
    // whole bytes: 9 bits give (9 + 7) / 8 = 2 bytes.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.GetBuffer());
    return Bytes(p, p + (s.GetBitSize() + 7) / 8);
}

bool ReadRecord(const Bytes& bytes, TIsItemRecord& r, BOOL bHead)
{
    // The copy is eight zero bytes longer than the data, but the stream is told the real size. A
    // read that strays slightly past the end stays inside the vector, yet still counts as out of
    // data.
    std::vector<char> keep(bytes.begin(), bytes.end());
    keep.resize(keep.size() + 8, 0);
    GUtMemoryStream s(keep.data(), (int)bytes.size());
    TCtFieldReader reader(&s, TRUE);
    r.Read(reader, bHead);
    return reader.Good();
}

// Owner and location are not compared here, because they depend on whether the head was written.
// Callers check them.
void ExpectSampleReadBack(const TIsItemRecord& r)
{
    EXPECT_EQ((int)0x89ABCDEF, r.m_iUniqueID);
    EXPECT_EQ(4000, r.m_iItemNo);
    EXPECT_EQ(65535, r.m_iEnduring);
    EXPECT_EQ(200, r.m_iUsableCount);
    EXPECT_EQ(2047, r.m_iCount);
    EXPECT_STREQ("Smith", r.m_sName.c_str());
    EXPECT_EQ(15, r.m_iRefine);
    EXPECT_EQ(4, r.m_iColumn);
    EXPECT_EQ(9, r.m_iRow);
    EXPECT_EQ(2, r.m_iPage);
    // The field is wider than 32 bits, so the value has to come back positive.
    EXPECT_EQ(2147483648LL, r.m_llExpireTime);
    EXPECT_EQ(0, r.m_RandValue.iPrefixNo);
    // The sample left 9 here; with prefix number 0 the grade is not sent and reads as 0.
    EXPECT_EQ(0, r.m_RandValue.iPrefixGrade);
    EXPECT_EQ(5, r.m_RandValue.iPostfixNo);
    EXPECT_EQ(3, r.m_RandValue.iPostfixGrade);
    EXPECT_EQ(3, r.m_iOptionCount);
    EXPECT_EQ(15, r.m_iOptionLv);
    EXPECT_EQ(123456, r.m_iOptionExp);
    EXPECT_EQ(4, r.m_iLimitBreakCount);
    // The entries below are read by index, so a wrong size has to stop this helper first. It ends
    // only the helper, not the test that called it.
    ASSERT_EQ(2, r.m_OptionList.Size());
    EXPECT_EQ(11, r.m_OptionList.GetOptionID(0));
    EXPECT_EQ(500, r.m_OptionList.GetOptionItemNo(0));
    EXPECT_EQ(3, r.m_OptionList.GetOptionLevel(0));
    EXPECT_EQ(77, r.m_OptionList.GetOptionExp(0));
    EXPECT_EQ(2, r.m_OptionList.GetOptionValue(0));
    EXPECT_EQ(9, r.m_OptionList.GetOptionValue2(0));
    EXPECT_EQ(1000, r.m_OptionList.GetOptionExpireTime(0));
    EXPECT_EQ(12, r.m_OptionList.GetOptionID(1));
}

// One class filled with distinct values: writes, reads back into a fresh object and writes the same
// bytes again; every shorter cut fails to read.
struct RoundTripCase
{
    std::string sName;
    int iMaxSize;
    std::function<Bytes()> write;
    std::function<bool(const Bytes&, Bytes&)> readAndWrite;
};

// M cannot be deduced from a lambda, so each call names it. The maximum size is taken from a
// default object. Both closures outlive this call, which is why fill is captured by value.
template <class M> void Case(std::vector<RoundTripCase>& cases, const char* pName, std::function<void(M&)> fill)
{
    cases.push_back({pName, M().GetMaxSize(),
                     [fill]
                     {
                         M m;
                         fill(m);
                         return WriteLinkPayload(m);
                     },
                     [](const Bytes& in, Bytes& out)
                     {
                         M back;
                         // A refused message returns before out is touched, so the caller has to
                         // check the result before comparing bytes.
                         if (!ReadLinkPayload(back, in))
                             return false;
                         out = WriteLinkPayload(back);
                         return true;
                     }});
}

// The names are the message numbers, which the size lookup uses as keys. Adding a message class
// means adding a case here and raising the expected number of cases. The values lean towards
// limits, negative numbers and repeated entries.
std::vector<RoundTripCase> AllCases()
{
    std::vector<RoundTripCase> c;
    Case<TIsMsgTest>(c, "12162", [](TIsMsgTest&) {});
    Case<TIsMsgQueryItems>(c, "12163", [](TIsMsgQueryItems& m) {
        m.m_iContainerID = 77;
        m.m_iContainerKind = 1;
    });
    Case<TIsMsgQueryItemsResult>(c, "12164", [](TIsMsgQueryItemsResult& m) {
        m.m_iResult = 0;
        m.m_iContainerID = 0x1234567;
        m.m_iContainerKind = 2;
        TIsItemRecord r = Sample();
        r.m_RandValue.iPrefixGrade = 0;
        m.m_Items.Add(r);
        // Added after item 4000 although its number is smaller. The container keeps item-number
        // order, so the bytes can only match if that order holds on both writes.
        m.m_Items.Add(Sample(10, 5));
    });
    Case<TIsMsgMoveItem>(c, "12165", [](TIsMsgMoveItem& m) {
        m.m_iItemID = -2;
        // Kind 10 is the one accepted value outside 0 to 7.
        m.m_iContainerKind = 10;
        m.m_iColumn = 5;
        m.m_iRow = 9;
        m.m_iPage = 15;
    });
    Case<TIsMsgUpdateItem>(c, "12166", [](TIsMsgUpdateItem& m) {
        TIsItemUpdateEntry e;
        e.iItemID = 9;
        e.iEnduring = 100;
        e.iUsableCount = 3;
        e.iCount = 12;
        e.iRefine = 7;
        e.iSlotNum = 2;
        e.iOptionLv = 5;
        e.iOptionExp = 999;
        e.iLimitBreakCount = 1;
        e.OptionList.Append(Option(1, 2, 3, 4, 5, 6, 7));
        // The largest number and grade that fit the 8-bit and 4-bit fields.
        e.RandValue.iPrefixNo = 255;
        e.RandValue.iPrefixGrade = 15;
        // The second entry keeps its defaults, so one message holds a full and an empty entry and
        // shows that the first ends exactly where the second begins.
        m.m_vEntries = {e, TIsItemUpdateEntry()};
    });
    // A repeated id and a negative one both have to survive, since the list is sent as it stands.
    Case<TIsMsgDeleteItem>(c, "12167", [](TIsMsgDeleteItem& m) { m.m_vItemIDs = {3, -1, 3}; });
    Case<TIsMsgChangeOwner>(c, "12168", [](TIsMsgChangeOwner& m) {
        m.m_iItemID = 8;
        m.m_iNewOwnerID = 99;
        m.m_iContainerKind = 1;
        m.m_iColumn = 1;
        m.m_iRow = 2;
        m.m_iPage = 3;
    });
    Case<TIsMsgInsertItem>(c, "12169", [](TIsMsgInsertItem& m) { m.m_vItems = {Sample(), Sample(1, 2)}; });
    Case<TIsMsgDropItem>(c, "12170", [](TIsMsgDropItem& m) {
        m.m_iGroundItemID = 4;
        m.m_iItemNo = 600;
        m.m_iRefine = 2;
        m.m_RandValue.iPostfixNo = 1;
        m.m_OptionList.Append(Option(1, 1, 1, 1, 1, 1, 1));
        m.m_sName = "Maker";
        // The largest space number the 10-bit field can hold.
        m.m_iSpaceID = 1023;
        m.m_vSource[1] = 2.5f;
        m.m_vPos[2] = -7;
        m.m_vReservedOwners = {1, 2, 3};
        m.m_bParty = TRUE;
        m.m_fReserveTime = 30;
    });
    Case<TIsMsgGrabItem>(c, "12171", [](TIsMsgGrabItem& m) { m.m_iGroundItemID = 123; });
    Case<TIsMsgGrabItemResult>(c, "12172", [](TIsMsgGrabItemResult& m) {
        m.m_sItemName = "Potion";
        m.m_iCount = 5;
    });
    Case<TIsMsgSplitItem>(c, "12173", [](TIsMsgSplitItem& m) {
        m.m_iItemID = 1;
        m.m_iTargetOwnerID = 2;
        m.m_iContainerKind = 7;
        m.m_iCount = 1000;
        m.m_iColumn = 5;
        m.m_iRow = 14;
        m.m_iPage = 5;
    });
    Case<TIsMsgOpenBank>(c, "12174", [](TIsMsgOpenBank&) {});
    Case<TIsMsgUseItem>(c, "12175", [](TIsMsgUseItem& m) { m.m_iItemID = 31; });
    Case<TIsMsgUseItemResult>(c, "12176", [](TIsMsgUseItemResult& m) {
        m.m_iResult = 255;
        m.m_iUseKind = 3;
    });
    Case<TIsMsgCloseContainer>(c, "12178", [](TIsMsgCloseContainer& m) { m.m_iContainerID = 55; });
    Case<TIsMsgMonsterDropItem>(c, "12180", [](TIsMsgMonsterDropItem& m) {
        // All 25 bits of the owner field set.
        m.m_iMonsterOID = 0x1FFFFFF;
        m.m_vReservedOwners = {7};
        m.m_bParty = FALSE;
        TIsMonsterDropEntry d;
        d.iGroundItemID = 70;
        d.iItemNo = 71;
        d.RandValue.iPrefixNo = 3;
        d.RandValue.iPrefixGrade = 2;
        d.iSpaceID = 12;
        d.vPos[0] = 1.5f;
        m.m_vDrops = {d, TIsMonsterDropEntry()};
    });
    Case<TIsMsgAskDropItem>(c, "12181", [](TIsMsgAskDropItem& m) {
        m.m_iItemID = 41;
        m.m_iCount = 3;
    });
    Case<TIsMsgDeleteGroundItem>(c, "12182", [](TIsMsgDeleteGroundItem& m) { m.m_iGroundItemID = 42; });
    Case<TIsMsgManipulateItemFail>(c, "12184", [](TIsMsgManipulateItemFail& m) {
        m.m_iItemID = 1;
        m.m_iOwnerID = 2;
        m.m_iContainerKind = 3;
        m.m_iOtherOwnerID = 4;
        m.m_iOtherContainerKind = 5;
    });
    Case<TIsMsgDestroyItem>(c, "12185", [](TIsMsgDestroyItem& m) {
        m.m_iItemID = 43;
        m.m_iCount = 2047;
    });
    Case<TIsMsgItemCodeResult>(c, "12186", [](TIsMsgItemCodeResult& m) {
        m.m_sItemName = "Box";
        m.m_iCount = -1;
    });
    Case<TIsMsgAskMountingOption>(c, "12187", [](TIsMsgAskMountingOption& m) {
        m.m_iOID = 5;
        m.m_iTargetItemID = 6;
        m.m_OptionList.Append(Option(7, 8, 9, 10, 11, 12, 0));
    });
    Case<TIsMsgAskRemovalOption>(c, "12188", [](TIsMsgAskRemovalOption& m) {
        m.m_iOID = 5;
        m.m_iItemID = 6;
        m.m_iOptionID = 7;
    });
    Case<TIsMsgAskLimitBreakOption>(c, "12189", [](TIsMsgAskLimitBreakOption& m) {
        m.m_iOID = 5;
        m.m_iItemID = 6;
    });
    Case<TIsMsgAskAddRemainderOptionLife>(c, "12190", [](TIsMsgAskAddRemainderOptionLife& m) {
        m.m_iOID = 5;
        m.m_iOptionID = 6;
        m.m_iItemID = 7;
        m.m_iItemNo = 65535;
    });
    Case<TIsMsgResultOption>(c, "12191", [](TIsMsgResultOption& m) { m.m_iResult = 4; });
    Case<TIsMsgOpenAccountBankResult>(c, "12192", [](TIsMsgOpenAccountBankResult&) {});
    return c;
}

// Builds from the factory as the link does: the prototype, or null when the message was dropped.
GUtSerializable* Receive(GUtSerializableFactory& factory, const Bytes& payload)
{
    // The same padding as in ReadRecord. The returned object is the prototype held by the factory,
    // so a second message of that class overwrites what the first returned.
    std::vector<char> keep(payload.begin(), payload.end());
    keep.resize(keep.size() + 8, 0);
    GUtMemoryStream s(keep.data(), (int)payload.size());
    return factory.Construct(&s, FALSE);
}

template <class M> void Register(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<M>);
}
} // namespace

TEST(TIsItemSystemMsgTest, RecordBytesMatchTheFieldTable)
{
    const TIsItemRecord r = Sample();
    BitPacker plain;
    EXPECT_EQ(PackSample(plain).Bytes(), WriteRecord(r, FALSE));
    // The owner head puts the 25-bit owner and the 4-bit kind first.
    BitPacker head;
    head.Put(0x1234567, 25).Put(2, 4);
    EXPECT_EQ(PackSample(head).Bytes(), WriteRecord(r, TRUE));

    for (BOOL bHead : {FALSE, TRUE})
    {
        // Filled with other values first. Without a head these have to stay as they are, and with
        // one they have to be replaced by the sample's.
        TIsItemRecord back;
        back.m_iOwnerOID = 5;
        back.m_iLocation = 1;
        ASSERT_TRUE(ReadRecord(WriteRecord(r, bHead), back, bHead));
        ExpectSampleReadBack(back);
        EXPECT_EQ(bHead ? 0x1234567 : 5, back.m_iOwnerOID);
        EXPECT_EQ(bHead ? 2 : 1, back.m_iLocation);
    }

    // An empty option list is the two bits 00; a fourth entry does not fit the count.
    TIsItemOptionList options;
    GUtMemoryStream s(64, TRUE);
    {
        TCtFieldWriter w(&s, TRUE);
        options.Fields(w);
    }
    EXPECT_EQ(2, s.GetBitSize());
    // The count has two bits, so three entries are the most it can announce. Four would need a
    // third bit, and the stream has to report a write error instead of sending a shortened count.
    for (int i = 0; i < 4; ++i)
        options.Append(Option(i + 1, 1, 1, 1, 1, 1, 1));
    GUtMemoryStream s4(1024, TRUE);
    {
        DebugLogFile log;
        TCtFieldWriter w(&s4, TRUE);
        options.Fields(w);
    }
    EXPECT_TRUE(s4.GetWriteError());
}

TEST(TIsItemSystemMsgTest, MessageBytesMatchTheFieldTables)
{
    TIsMsgQueryItems query;
    // -1 goes out as 32 set bits. Unlike the record bytes above, the fields of this message are
    // packed with type marks, which is what the PutTyped calls add.
    query.m_iContainerID = -1;
    query.m_iContainerKind = 7;
    EXPECT_EQ(BitPacker().PutTypeID(12163).PutTypedInt(0xFFFFFFFFu, 32).PutTypedInt(7, 4).LinkPayload(),
              WriteLinkPayload(query));

    // Plain body: numbers 7, 3, 7 arrive and read back as 3, 7, 7, the two 7s in arrival order, each
    // owned by the container.
    BitPacker result;
    // After the 4-bit result come the container id, its 4-bit kind and a 9-bit record count. The
    // records follow without an owner head, so owner and location have to be taken from the
    // container.
    result.PutTypeID(12164).Put(0, 4).Put(0x1ABCDEF, 32).Put(1, 4).Put(3, 9);
    PackSample(result, 7, 100);
    PackSample(result, 3, 200);
    PackSample(result, 7, 300);
    TIsMsgQueryItemsResult reply;
    ASSERT_TRUE(ReadLinkPayload(reply, result.LinkPayload()));
    std::vector<std::pair<int, int>> vOrder;
    for (const auto& kv : reply.m_Items)
    {
        // The key is the item number and the unique id tells the two 7s apart, so the collected
        // pairs show both the sorting and the order among equal keys.
        vOrder.push_back({kv.first, kv.second.m_iUniqueID});
        EXPECT_EQ(0x1ABCDEF, kv.second.m_iOwnerOID);
        EXPECT_EQ(1, kv.second.m_iLocation);
        EXPECT_EQ(0, kv.second.m_RandValue.iPrefixGrade);
        EXPECT_EQ(2147483648LL, kv.second.m_llExpireTime);
    }
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 200}, {7, 100}, {7, 300}}), vOrder);
    // Written back in item-number order.
    BitPacker sorted;
    sorted.PutTypeID(12164).Put(0, 4).Put(0x1ABCDEF, 32).Put(1, 4).Put(3, 9);
    PackSample(sorted, 3, 200);
    PackSample(sorted, 7, 100);
    PackSample(sorted, 7, 300);
    EXPECT_EQ(sorted.LinkPayload(), WriteLinkPayload(reply));

    // An insert entry reads its expiry the same way.
    TIsMsgInsertItem ins;
    ins.m_vItems = {Sample()};
    // Written, then read into a fresh object, so the expiry above the signed range passes through
    // the message and not just through a bare record.
    const Bytes insBytes = WriteLinkPayload(ins);
    TIsMsgInsertItem insBack;
    ASSERT_TRUE(ReadLinkPayload(insBack, insBytes));
    ASSERT_EQ(1u, insBack.m_vItems.size());
    ExpectSampleReadBack(insBack.m_vItems[0]);

    // A negative space goes out as 0, in the message too.
    TIsMsgDropItem drop;
    drop.m_iGroundItemID = 9;
    drop.m_iItemNo = 300;
    // Below the range of the field, so the writer replaces it instead of sending its low ten bits.
    drop.m_iSpaceID = -3;
    drop.m_vReservedOwners = {0x1000001};
    drop.m_fReserveTime = 1.5f;
    drop.m_vPos[0] = 10;
    // Prefix, postfix and options are absent, which costs a typed 0 in 1, 1 and 2 bits. The six
    // floats are the source and the position, three each. The owner count has 3 bits, and
    // 0x1000001 needs all 25 bits of the owner field.
    EXPECT_EQ(BitPacker()
                  .PutTypeID(12170)
                  .PutTypedInt(9, 32)
                  .PutTypedInt(300, 16)
                  .PutTypedInt(0, 4)
                  .PutTypedInt(0, 1)
                  .PutTypedInt(0, 1)
                  .PutTypedInt(0, 2)
                  .PutTypedString("")
                  .PutTypedInt(0, 10)
                  .PutTypedFloat(0)
                  .PutTypedFloat(0)
                  .PutTypedFloat(0)
                  .PutTypedFloat(10)
                  .PutTypedFloat(0)
                  .PutTypedFloat(0)
                  .PutTypedInt(1, 3)
                  .PutTypedInt(0x1000001, 25)
                  .PutTypedInt(0, 1)
                  .PutTypedFloat(1.5f)
                  .LinkPayload(),
              WriteLinkPayload(drop));
    // Writing changes the message itself: the object holds 0 afterwards, not -3.
    EXPECT_EQ(0, drop.m_iSpaceID);
    // Confirms the packing of the reserve time: 1.5 has an exponent field of 127 and the top
    // fraction bit set, which is 0x3FC00000.
    EXPECT_EQ(0x3FC00000u, FloatBits(1.5f));

    // Monster drops clear a negative space the same way.
    TIsMsgMonsterDropItem monster;
    monster.m_vDrops.resize(1);
    monster.m_vDrops[0].iSpaceID = -1;
    // The returned bytes are not needed; the call is made for its effect on the entry.
    WriteLinkPayload(monster);
    EXPECT_EQ(0, monster.m_vDrops[0].iSpaceID);
}

TEST(TIsItemSystemMsgTest, EveryClassRoundTripsAndEveryCutFails)
{
    DebugLogFile log;
    const std::vector<RoundTripCase> cases = AllCases();
    ASSERT_EQ(28u, cases.size());
    // Only the classes with lists have their own size here; any other class has to report 128.
    const std::map<std::string, int> kSizes = {{"12164", 32768}, {"12166", 32768}, {"12169", 32768},
                                               {"12167", 2880},  {"12170", 2048},  {"12180", 4096}};
    for (const RoundTripCase& c : cases)
    {
        EXPECT_EQ(kSizes.count(c.sName) ? kSizes.at(c.sName) : 128, c.iMaxSize) << c.sName;
        const Bytes bytes = c.write();
        Bytes again;
        // Has to stop the test on failure, because again would be empty and the comparison below
        // would say nothing.
        ASSERT_TRUE(c.readAndWrite(bytes, again)) << c.sName;
        EXPECT_EQ(bytes, again) << c.sName;
        // Runs from no bytes at all to one byte short of the full message. Losing even the last
        // byte has to fail, and each attempt reads into a fresh object, so nothing from an earlier
        // read can help it succeed.
        for (size_t n = 0; n < bytes.size(); ++n)
        {
            Bytes cut(bytes.begin(), bytes.begin() + n);
            Bytes unused;
            EXPECT_FALSE(c.readAndWrite(cut, unused)) << c.sName << " cut to " << n;
        }
    }
}

TEST(TIsItemSystemMsgTest, TheInboundClassesRegisterAndBadMessagesLeaveThePrototype)
{
    GUtSerializableFactory factory;
    Register<TIsMsgQueryItemsResult>(factory);
    Register<TIsMsgMoveItem>(factory);
    Register<TIsMsgUpdateItem>(factory);
    Register<TIsMsgDeleteItem>(factory);
    Register<TIsMsgChangeOwner>(factory);
    Register<TIsMsgInsertItem>(factory);
    Register<TIsMsgDropItem>(factory);
    Register<TIsMsgGrabItemResult>(factory);
    Register<TIsMsgSplitItem>(factory);
    Register<TIsMsgOpenBank>(factory);
    Register<TIsMsgUseItemResult>(factory);
    Register<TIsMsgCloseContainer>(factory);
    Register<TIsMsgMonsterDropItem>(factory);
    Register<TIsMsgItemCodeResult>(factory);
    Register<TIsMsgResultOption>(factory);
    Register<TIsMsgOpenAccountBankResult>(factory);
    Register<TIsMsgDeleteGroundItem>(factory);
    Register<TIsMsgManipulateItemFail>(factory);
    EXPECT_EQ(18, factory.GetEntryCount());

    // Opened before the first bad message, since the checks below search its text. That text grows
    // through the whole test, so each searched line names its own message number, count or kind.
    DebugLogFile log;
    // A move with a bad end mark on its last field.
    TIsMsgMoveItem move;
    move.m_iItemID = 77;
    move.m_iContainerKind = 2;
    move.m_iColumn = 3;
    move.m_iRow = 4;
    move.m_iPage = 1;
    auto* pMove = dynamic_cast<TIsMsgMoveItem*>(Receive(factory, WriteLinkPayload(move)));
    // The pointer is used again after later messages, so it has to be valid before going on.
    ASSERT_NE(nullptr, pMove);
    // The last field is spelled out by hand so that only its closing mark is wrong. The fields
    // before it are well formed and differ from the accepted move, so any value written too early
    // would show.
    const Bytes badMark = BitPacker()
                              .PutTypeID(12165)
                              .PutTypedInt(5, 32)
                              .PutTypedInt(0, 4)
                              .PutTypedInt(1, 4)
                              .PutTypedInt(1, 4)
                              .Put(0, 3).Put(4, 6).Put(2, 4).Put(4, 3)
                              .LinkPayload();
    EXPECT_EQ(nullptr, Receive(factory, badMark));
    EXPECT_NE(std::string::npos, log.Text().find("msg 12165 dropped"));
    // Still the values of the accepted move, not 5, 0, 1 and 2 from the refused one.
    EXPECT_EQ(77, pMove->m_iItemID);
    EXPECT_EQ(2, pMove->m_iContainerKind);
    EXPECT_EQ(3, pMove->m_iColumn);
    EXPECT_EQ(1, pMove->m_iPage);

    // An update cut at every byte: each is dropped and the entries of the last good one stay.
    TIsMsgUpdateItem update;
    update.m_vEntries.resize(2);
    update.m_vEntries[0].iItemID = 1;
    update.m_vEntries[1].iItemID = 2;
    // The option sits in the second entry, so many of the cuts fall inside a nested list after a
    // complete first entry.
    update.m_vEntries[1].OptionList.Append(Option(1, 2, 3, 4, 5, 6, 7));
    const Bytes updateBytes = WriteLinkPayload(update);
    auto* pUpdate = dynamic_cast<TIsMsgUpdateItem*>(Receive(factory, updateBytes));
    ASSERT_NE(nullptr, pUpdate);
    // Starts at two bytes because the message number is above 255 and cannot fit in one; a shorter
    // cut would not name its class.
    for (size_t n = 2; n < updateBytes.size(); ++n)
    {
        EXPECT_EQ(nullptr, Receive(factory, Bytes(updateBytes.begin(), updateBytes.begin() + n))) << n;
        // Fatal, because the next lines index the second entry.
        ASSERT_EQ(2u, pUpdate->m_vEntries.size()) << n;
        EXPECT_EQ(2, pUpdate->m_vEntries[1].iItemID);
        EXPECT_EQ(1, pUpdate->m_vEntries[1].OptionList.Size());
    }

    // 511 insert entries announced in 20 bytes: refused before any loop.
    Bytes many = BitPacker().PutTypeID(12169).PutTypedInt(511, 9).LinkPayload();
    many.resize(20, 0);
    EXPECT_EQ(nullptr, Receive(factory, many));
    EXPECT_NE(std::string::npos, log.Text().find("TIsMsgInsertItem list count 511 exceeds its data"));

    // Container kinds outside 0 to 7 and 10 are refused and the last accepted reply stays.
    auto* pReply = dynamic_cast<TIsMsgQueryItemsResult*>(factory.FindEntry(12164)->GetPrototype());
    int iLastAccepted = -1;
    // An accepted kind comes first, so the refusals after it have a reply to preserve. Kind 7 then
    // replaces it, and 11 has to leave 7 in place.
    for (int iKind : {10, 9, 8, 15, 7, 11})
    {
        BitPacker p;
        p.PutTypeID(12164).Put(0, 4).Put(5, 32).Put((uint32_t)iKind, 4).Put(1, 9);
        PackSample(p);
        const bool bAccepted = iKind == 10 || iKind == 7;
        EXPECT_EQ(bAccepted, Receive(factory, p.LinkPayload()) != nullptr) << iKind;
        const std::string sLine = "TIsMsgQueryItemsResult container kind " + std::to_string(iKind) + " refused";
        EXPECT_EQ(!bAccepted, log.Text().find(sLine) != std::string::npos) << iKind;
        if (bAccepted)
            iLastAccepted = iKind;
        EXPECT_EQ(iLastAccepted, pReply->m_iContainerKind) << iKind;
        // One record, not two, after kind 7 is accepted: a new reply replaces the previous items
        // instead of adding to them.
        ASSERT_EQ(1u, pReply->m_Items.size()) << iKind;
        EXPECT_EQ(iLastAccepted, pReply->m_Items.begin()->second.m_iLocation) << iKind;
    }

    // Hostile counts inside a record and in the id lists.
    EXPECT_EQ(nullptr, Receive(factory, BitPacker().PutTypeID(12167).PutTypedInt(300, 9).LinkPayload()));
    // Announces 31 owners but carries one. The line before does the same with 300 ids and none
    // behind them.
    EXPECT_EQ(nullptr, Receive(factory, BitPacker()
                                            .PutTypeID(12180)
                                            .PutTypedInt(1, 25)
                                            .PutTypedInt(31, 5)
                                            .PutTypedInt(1, 25)
                                            .LinkPayload()));
}
