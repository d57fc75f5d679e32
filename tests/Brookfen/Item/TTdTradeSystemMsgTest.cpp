/*
 * Checks the trade messages bit by bit against bodies packed by hand. AllCases() pairs a filled
 * message of each type with its expected payload, and Wire() hides the message type behind two
 * functions, so that one loop can write, read back and truncate them all. The remaining tests
 * cover the zero state of new messages, the send counters kept per type, and which types the
 * factory registers. A change to a field's width or order has to be made in the matching case here
 * too.
 */
#include "Brookfen/Item/TTdTradeSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

// One type filled with distinct values, and the same body laid out by hand from the field table.
struct WireCase
{
    std::string sName;
    int iMaxSize;
    std::function<Bytes()> write;
    // Reads the first argument into a new message and writes that message to the second; false
    // means that the read was refused.
    std::function<bool(const Bytes&, Bytes&)> readAndWrite;
    Bytes expected;
};

// M has to be named by the caller, since it can't be deduced from a lambda. The closure copies
// fill because it outlives this call, while packed is turned into bytes at once and need not live
// on.
template <class M> WireCase Wire(const char* pName, std::function<void(M&)> fill, const BitPacker& packed)
{
    return {pName, M().GetMaxSize(),
            [fill]
            {
                M m;
                fill(m);
                return WriteLinkPayload(m);
            },
            [](const Bytes& in, Bytes& out)
            {
                // Starts from a fresh message, so whatever reaches out was carried by the input
                // bytes.
                M back;
                if (!ReadLinkPayload(back, in))
                    return false;
                out = WriteLinkPayload(back);
                return true;
            },
            packed.LinkPayload()};
}

BitPacker Head(int iID)
{
    // Each expected body starts with the type id; returning the packer by value lets a case chain
    // its fields straight on.
    BitPacker p;
    p.PutTypeID(iID);
    return p;
}

// kA has its top bit, bit 24, set, so a field even one bit too narrow would spoil it. kB differs
// from it, so two swapped ids show up as well.
const uint32_t kA = 0x1ABCDEF; // 25-bit object ids
const uint32_t kB = 0x0123457;

std::vector<WireCase> AllCases()
{
    std::vector<WireCase> c;
    // The Put() chain gives the wire order and the width of each field in bits; the order of the
    // assignments in the lambda has no effect.
    c.push_back(Wire<TTdMsgRequestNpcTrade>(
        "12936",
        [](auto& m) {
            m.m_iOID = kA;
            m.m_iNpcOID = kB;
            m.m_iListID = 0xFEDC;
            m.m_iKind = 3;
        },
        Head(12936).Put(kA, 25).Put(kB, 25).Put(0xFEDC, 16).Put(3, 4)));
    // The value doesn't fit a positive int, so the cast makes it negative; the same 32 bits must
    // still go out unchanged.
    c.push_back(Wire<TTdMsgRejectNpcTrade>("12937", [](auto& m) { m.m_iResult = (int)0x80000011; },
                                           Head(12937).Put(0x80000011, 32)));
    c.push_back(Wire<TTdMsgAcceptNpcTrade>(
        "12938",
        [](auto& m) {
            m.m_iTradeID = 0xABC;
            m.m_iListID = 0x1234;
            m.m_iNpcOID = kA;
            m.m_iKind = 4;
        },
        Head(12938).Put(0xABC, 12).Put(0x1234, 16).Put(kA, 25).Put(4, 4)));
    // 0xFFF and 0x3FFF fill their 12 and 14 bits completely, so a narrower field would lose a bit.
    c.push_back(Wire<TTdMsgBuyItem>(
        "12939",
        [](auto& m) {
            m.m_iTradeID = 0xFFF;
            m.m_iItem = 0xBEEF;
            m.m_iCount = 0x3FFF;
        },
        Head(12939).Put(0xFFF, 12).Put(0xBEEF, 16).Put(0x3FFF, 14)));
    c.push_back(Wire<TTdMsgBuyItemFail>("12940", [](auto& m) { m.m_iResult = 31; }, Head(12940).Put(31, 32)));
    c.push_back(Wire<TTdMsgBuyItemOK>(
        "12941",
        [](auto& m) {
            m.m_iItemNo = 4000;
            m.m_iCount = 2;
            m.m_iPrice = 300;
        },
        Head(12941).Put(4000, 16).Put(2, 14).Put(300, 32)));
    // m_iItem takes 32 bits here but 16 in 12939, although the member has the same name.
    c.push_back(Wire<TTdMsgSellItem>(
        "12942",
        [](auto& m) {
            m.m_iTradeID = 7;
            m.m_iItem = (int)0x89ABCDEF;
            m.m_iCount = 5;
        },
        Head(12942).Put(7, 12).Put(0x89ABCDEF, 32).Put(5, 14)));
    c.push_back(Wire<TTdMsgSellItemFail>("12943", [](auto& m) { m.m_iResult = 9; }, Head(12943).Put(9, 32)));
    c.push_back(Wire<TTdMsgSellItemOK>(
        "12944",
        [](auto& m) {
            m.m_iItemID = 99;
            m.m_iCount = 3;
            m.m_iItemNo = 12;
            m.m_iMoney = 70000;
        },
        Head(12944).Put(99, 32).Put(3, 14).Put(12, 16).Put(70000, 32)));
    c.push_back(Wire<TTdMsgFinishNPCTrade>("12945", [](auto& m) { m.m_iTradeID = 0x801; },
                                           Head(12945).Put(0x801, 12)));
    c.push_back(Wire<TTdMsgRequestPCTrade_1>(
        "12946",
        [](auto& m) {
            m.m_iPlayer1 = kA;
            m.m_iPlayer2 = kB;
        },
        Head(12946).Put(kA, 25).Put(kB, 25)));
    c.push_back(Wire<TTdMsgRequestPCTrade_2>(
        "12947",
        [](auto& m) {
            m.m_iPlayerOID = kB;
            m.m_iTradeID = 42;
        },
        Head(12947).Put(kB, 25).Put(42, 12)));
    c.push_back(Wire<TTdMsgAcceptPCTrade>(
        "12948",
        [](auto& m) {
            m.m_iPlayer1 = kB;
            m.m_iPlayer2 = kA;
            m.m_iTradeID = 42;
        },
        Head(12948).Put(kB, 25).Put(kA, 25).Put(42, 12)));
    c.push_back(Wire<TTdMsgRejectPCTrade>(
        "12949",
        [](auto& m) {
            m.m_iPlayer1 = kA;
            m.m_iPlayer2 = kB;
            m.m_iTradeID = 43;
        },
        Head(12949).Put(kA, 25).Put(kB, 25).Put(43, 12)));
    // The text sits between the one-bit flag and the 32-bit value, so its length decides where the
    // value's bits begin.
    c.push_back(Wire<TTdMsgStartPCTrading>(
        "12950",
        [](auto& m) {
            m.m_iPartnerOID = kB;
            m.m_iTradeID = 44;
            m.m_iHouseSale = 1;
            m.m_sHouseText = "Villa";
            m.m_iHouseValue = (int)0xCAFEBABE;
        },
        Head(12950).Put(kB, 25).Put(44, 12).Put(1, 1).PutString("Villa").Put(0xCAFEBABE, 32)));
    // The 16 zero bits between the item id and the count match no member set here. They still have
    // to be written and read over, or the count would be taken from the wrong place.
    c.push_back(Wire<TTdMsgPCAddItem>(
        "12951",
        [](auto& m) {
            m.m_iOID = kA;
            m.m_iTradeID = 44;
            m.m_iItemID = 123456;
            m.m_iCount = 9;
        },
        Head(12951).Put(kA, 25).Put(44, 12).Put(123456, 32).Put(0, 16).Put(9, 14)));
    // -1 goes out as 32 one bits.
    c.push_back(Wire<TTdMsgPCRemoveItem>(
        "12952",
        [](auto& m) {
            m.m_iPlayerOID = kA;
            m.m_iTradeID = 44;
            m.m_iValue = -1;
        },
        Head(12952).Put(kA, 25).Put(44, 12).Put(0xFFFFFFFF, 32)));
    c.push_back(Wire<TTdMsgPCUpdateMoney>(
        "12953",
        [](auto& m) {
            m.m_iPlayerOID = kB;
            m.m_iTradeID = 44;
            m.m_iValue = 999999999;
        },
        Head(12953).Put(kB, 25).Put(44, 12).Put(999999999, 32)));
    // m_iValue is a single bit here, against 32 bits in 12952 and 12953.
    c.push_back(Wire<TTdMsgPCConfirm_1>(
        "12954",
        [](auto& m) {
            m.m_iPlayerOID = kB;
            m.m_iTradeID = 44;
            m.m_iValue = 1;
        },
        Head(12954).Put(kB, 25).Put(44, 12).Put(1, 1)));
    c.push_back(Wire<TTdMsgPCCloseDeal>(
        "12955",
        [](auto& m) {
            m.m_iPlayerOID = kA;
            m.m_iTradeID = 44;
        },
        Head(12955).Put(kA, 25).Put(44, 12)));
    c.push_back(Wire<TTdMsgPCCloseDealFail>("12956", [](auto& m) { m.m_iResult = 33; }, Head(12956).Put(33, 32)));
    // This type has no fields, so its payload is the head alone and the truncation check passes
    // over it.
    c.push_back(Wire<TTdMsgPCCloseDealOK>("12957", [](auto&) {}, Head(12957)));
    c.push_back(Wire<TTdMsgPCCancelTrade>(
        "12958",
        [](auto& m) {
            m.m_iPlayerOID = kA;
            m.m_iTradeID = 44;
        },
        Head(12958).Put(kA, 25).Put(44, 12)));
    c.push_back(Wire<TTdMsgPCTradeFail>("12959", [](auto& m) { m.m_iResult = 27; }, Head(12959).Put(27, 32)));
    // The record keeps the typed framing, owner head first.
    BitPacker record = Head(12960);
    // Up to the 1, 2, 3 after the name, the values follow the order of the assignments in the
    // lambda below: owner, location, unique id, item number and so on. The count has 11 bits in
    // the record, not the 14 of the plain messages.
    record.PutTypedInt(kB, 25).PutTypedInt(0, 4).PutTypedInt(777, 32).PutTypedInt(4000, 16);
    record.PutTypedInt(100, 16).PutTypedInt(3, 8).PutTypedInt(2, 11).PutTypedString("Smith");
    record.PutTypedInt(1, 4).PutTypedInt(2, 4).PutTypedInt(3, 4).PutTypedInt(0, 4).PutTypedInt(0, 32);
    // These zeros, like the last two on the line above, are record fields the lambda leaves alone.
    // They are written all the same, so a new record must start with them at 0.
    record.PutTypedInt(0, 1).PutTypedInt(0, 1);
    record.PutTypedInt(0, 2).PutTypedInt(0, 4).PutTypedInt(0, 32).PutTypedInt(0, 4).PutTypedInt(0, 2);
    c.push_back(Wire<TTdMsgPCAddItem_2>(
        "12960",
        [](auto& m) {
            TIsItemRecord& r = m.m_Record;
            r.m_iOwnerOID = kB;
            r.m_iLocation = 0;
            r.m_iUniqueID = 777;
            r.m_iItemNo = 4000;
            r.m_iEnduring = 100;
            r.m_iUsableCount = 3;
            r.m_iCount = 2;
            r.m_sName = "Smith";
            r.m_iRefine = 1;
            r.m_iColumn = 2;
            r.m_iRow = 3;
        },
        record));
    c.push_back(Wire<TTdMsgPCSellHouse>(
        "12961",
        [](auto& m) {
            m.m_iPlayerOID = kA;
            m.m_iTradeID = 44;
        },
        Head(12961).Put(kA, 25).Put(44, 12)));
    c.push_back(Wire<TTdMsgPCSellHouse_2>(
        "12962",
        [](auto& m) {
            m.m_iPlayerOID = kB;
            m.m_iTradeID = 44;
            m.m_sHouseText = "Lake house";
        },
        Head(12962).Put(kB, 25).Put(44, 12).PutString("Lake house")));
    c.push_back(Wire<TTdMsgPCCancelSellHouse>(
        "12963",
        [](auto& m) {
            m.m_iPlayerOID = kB;
            m.m_iTradeID = 44;
        },
        Head(12963).Put(kB, 25).Put(44, 12)));
    // The ids jump from 12963 to 12965; the factory test below expects 12964 to be unknown.
    c.push_back(Wire<TTdMsgRecycleBuyItem>(
        "12965",
        [](auto& m) {
            m.m_iTradeID = 5;
            m.m_iItem = 600;
            m.m_iCount = 10;
        },
        Head(12965).Put(5, 12).Put(600, 16).Put(10, 14)));
    c.push_back(Wire<TTdMsgRecycleBuyItemFail>(
        "12966",
        [](auto& m) {
            m.m_iResult = 9;
            m.m_iItemNo = 600;
        },
        Head(12966).Put(9, 32).Put(600, 16)));
    // Two pairs of item number and count, A before B, with different values so that a mix-up
    // shows.
    c.push_back(Wire<TTdMsgRecycleBuyItemOK>(
        "12967",
        [](auto& m) {
            m.m_iItemNoA = 600;
            m.m_iCountA = 2;
            m.m_iItemNoB = 601;
            m.m_iCountB = 8;
        },
        Head(12967).Put(600, 16).Put(2, 14).Put(601, 16).Put(8, 14)));
    c.push_back(Wire<TTdMsgRecycleSellItem>(
        "12968",
        [](auto& m) {
            m.m_iTradeID = 5;
            m.m_iItem = 31337;
            m.m_iCount = 1;
        },
        Head(12968).Put(5, 12).Put(31337, 32).Put(1, 14)));
    c.push_back(Wire<TTdMsgRecycleSellItemFail>("12969", [](auto& m) { m.m_iResult = 16; },
                                                Head(12969).Put(16, 32)));
    // Unlike 12967, the A item's number has no count of its own next to it; the only other count
    // follows the item id.
    c.push_back(Wire<TTdMsgRecycleSellItemOK>(
        "12970",
        [](auto& m) {
            m.m_iItemID = 31337;
            m.m_iCount = 1;
            m.m_iItemNoA = 600;
            m.m_iItemNoB = 601;
            m.m_iCountB = 4;
        },
        Head(12970).Put(31337, 32).Put(1, 14).Put(600, 16).Put(601, 16).Put(4, 14)));
    return c;
}
} // namespace

TEST(TTdTradeSystemMsgTest, EveryTypeMatchesItsHandPackedBodyAndReadsBack)
{
    const std::vector<WireCase> cases = AllCases();
    // 28 types from 12936 to 12963 and six from 12965 to 12970. A case lost from the list would
    // otherwise go unnoticed.
    EXPECT_EQ(cases.size(), 34u);
    for (const WireCase& c : cases)
    {
        SCOPED_TRACE(c.sName);
        const Bytes written = c.write();
        EXPECT_EQ(written, c.expected);
        Bytes again;
        // Reads the hand-packed bytes and not the written ones, so a mistake made alike in writing
        // and reading can't cancel itself out.
        ASSERT_TRUE(c.readAndWrite(c.expected, again));
        EXPECT_EQ(again, c.expected);
        // Only the message that carries a whole item record needs the larger limit.
        EXPECT_EQ(c.iMaxSize, c.sName == "12960" ? 2048 : 128);
        // A body cut short is refused.
        const size_t uHead = Head(0).LinkPayload().size();
        // A payload no longer than a bare head has no body to shorten.
        if (c.expected.size() > uHead)
        {
            // One byte less takes away the end of the last field, and the reader must report that
            // instead of filling in the rest.
            Bytes cut(c.expected.begin(), c.expected.end() - 1);
            Bytes ignored;
            EXPECT_FALSE(c.readAndWrite(cut, ignored));
        }
    }
}

TEST(TTdTradeSystemMsgTest, FreshMessagesAreZeroAndTheAddItemGapStaysZero)
{
    TTdMsgPCAddItem add;
    EXPECT_EQ(add.m_iOID, 0);
    EXPECT_EQ(add.m_iCount, 0);
    // With all members at 0 the fields still take their full 25 + 12 + 32 + 16 + 14 = 99 bits
    // after the head.
    EXPECT_EQ(WriteLinkPayload(add), Head(12951).Put(0, 25).Put(0, 12).Put(0, 32).Put(0, 16).Put(0, 14).LinkPayload());
    TTdMsgPCAddItem_2 record;
    EXPECT_EQ(record.m_Record.m_iUniqueID, 0);
    EXPECT_EQ(TTdMsgStartPCTrading::GetStaticTypeID(), 12950);
    EXPECT_EQ(TTdMsgRejectPCTrade::GetStaticTypeID(), 12949);
}

TEST(TTdTradeSystemMsgTest, TheStartOfATradeCountsApartFromTheRejection)
{
    TTdMsgStartPCTrading start;
    // The counters belong to the class and not to a message, and may already have been raised
    // elsewhere in the process, so the test compares with the values from before.
    const int iRejectBefore = TTdMsgRejectPCTrade::GetSendCount();
    const int iStartBefore = TTdMsgStartPCTrading::GetSendCount();
    start.CountSend();
    EXPECT_EQ(TTdMsgRejectPCTrade::GetSendCount(), iRejectBefore);
    EXPECT_EQ(TTdMsgStartPCTrading::GetSendCount(), iStartBefore + 1);
}

TEST(TTdTradeSystemMsgTest, TheFactoryKnowsTheTwentyFourReceivedTypes)
{
    GUtSerializableFactory f;
    TTdRegisterTradeMessages(f);
    // Of the 34 types in AllCases(), the ten listed below as absent are left out, which gives 24.
    // The eleventh absent id, 12964, has no case at all.
    EXPECT_EQ(f.GetEntryCount(), 24);
    for (int id : {12936, 12939, 12942, 12946, 12948, 12951, 12955, 12961, 12965, 12968, 12964})
        EXPECT_FALSE(f.FindEntry(id)) << id;
    // Only a sample of the registered ids; the exact count above covers the number of the others.
    for (int id : {12937, 12938, 12945, 12949, 12950, 12957, 12960, 12963, 12970})
        EXPECT_TRUE(f.FindEntry(id)) << id;
}
