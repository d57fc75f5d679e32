/*
 * Checks the wire form of the skill system messages bit by bit, along with their limits and their
 * behaviour on bad input. Each message class is filled with sample values, written, and compared
 * with bytes that a separate packer builds from the field widths listed here. Those bytes are then
 * read into a fresh message and written again, and each shorter cut of them must be refused. The
 * later tests cover default values, reading into a message already in use, counts larger than the
 * data, and the size checks to be made before writing. A change to a field's width, order or
 * offset has to be made in the message and in its packing lambda alike.
 */
#include "Brookfen/Fight/TSsSkillSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/DebugLogFile.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

// Builds an item record in which just the item number and unique id vary; the other fields are
// fixed, so tests can check a nested field such as the owner OID after a round trip.
TIsItemRecord Record(int iItemNo, int iUniqueID)
{
    TIsItemRecord r;
    r.m_iOwnerOID = 0x1234567;
    r.m_iLocation = 2;
    r.m_iUniqueID = iUniqueID;
    r.m_iItemNo = iItemNo;
    r.m_iCount = 3;
    r.m_sName = "Smith";
    return r;
}

// The price is taken unsigned so that a case can pass 0xFFFFFFFF, which the int field holds as -1.
// The offer's count is separate from the count of 3 inside its record.
TSsShopItem Offer(int iItemNo, int iUniqueID, int iCount, uint32_t uPrice, int iExtra)
{
    TSsShopItem o;
    o.m_Item = Record(iItemNo, iUniqueID);
    o.m_iCount = iCount;
    o.m_iPrice = (int)uPrice;
    o.m_iExtra = iExtra;
    return o;
}

// The record as its own writer lays it out (checked against its field table elsewhere), written at the
// packer's bit position (its string aligns) and copied bit by bit.
BitPacker& PutRecord(BitPacker& p, const TIsItemRecord& r)
{
    GUtMemoryStream s(8192, TRUE);
    s.DisableTypeCheck();
    // Fills the stream with one bit for each bit already in the packer, so the record starts at
    // the same offset in both. If the packer holds 70 bits, the record begins at bit 70, and its
    // string gets the same alignment padding as in the real message.
    for (int i = 0; i < p.Bits(); ++i)
        s.WriteInt(0, 1);
    s.EnableTypeCheck();
    {
        // The writer brings the stream up to date when it ends.
        TCtFieldWriter w(&s, FALSE);
        r.Write(w, TRUE);
    }
    // The buffer is read after the inner block, once the field writer's destructor has run;
    // reading it earlier could miss bits not yet brought up to date.
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(s.GetBuffer());
    // Starts behind the filler and takes the low bit of each byte first: bit 13 is bit 5 of byte
    // 1.
    for (int i = p.Bits(); i < s.GetBitSize(); ++i)
        p.Put((pBytes[i / 8] >> (i % 8)) & 1, 1);
    return p;
}

// Packs one offer as the shop messages carry it: the record, then 11 bits of count, 32 of price
// and 2 of extra. Those widths limit the count to 2047 and the extra to 3.
BitPacker& PutOffer(BitPacker& p, const TSsShopItem& o)
{
    return PutRecord(p, o.m_Item).PutTypedInt(o.m_iCount, 11).PutTypedInt((uint32_t)o.m_iPrice, 32).PutTypedInt(o.m_iExtra, 2);
}

// One message class with its type hidden behind two functions, so that different classes can sit
// in one list and go through the same checks.
struct MsgCase
{
    int iID;
    // Taken from a default-built message, so it is the limit of the class, not the size of this
    // sample.
    int iMaxSize;
    std::function<Bytes()> write;
    // Reads the first buffer into a new message and writes that message into the second. Returns
    // false when the read is refused, leaving the second untouched.
    std::function<bool(const Bytes&, Bytes&)> readAndWrite;
    Bytes expected;
};

// Adds the case for message class M, which must be default constructible. The fill function sets
// the sample values and is copied into the write closure, because that runs long after this call
// has returned. The pack function runs at once and leaves just its bytes behind.
template <class M>
void Case(std::vector<MsgCase>& cases, int iID, std::function<void(M&)> fill, std::function<void(BitPacker&)> pack)
{
    BitPacker p;
    // The type id comes first in each payload, so the pack functions start with the first field
    // after it.
    p.PutTypeID(iID);
    pack(p);
    cases.push_back({iID, M().GetMaxSize(),
                     [fill]
                     {
                         M m;
                         fill(m);
                         return WriteLinkPayload(m);
                     },
                     [](const Bytes& in, Bytes& out)
                     {
                         M back;
                         if (!ReadLinkPayload(back, in))
                             return false;
                         out = WriteLinkPayload(back);
                         return true;
                     },
                     p.LinkPayload()});
}

// Lists one sample per message class. Many values fill their field completely, such as 127 in 7
// bits, 2047 in 11 and 32767 in 15, so a field made one bit narrower would no longer match.
std::vector<MsgCase> AllCases()
{
    std::vector<MsgCase> c;
    Case<TSsMsgLearn>(c, 12809, [](TSsMsgLearn& m) { m.m_iSkillID = 0x5ABC; }, [](BitPacker& p) { p.PutTypedInt(0x5ABC, 15); });
    Case<TSsMsgForget>(c, 12810, [](TSsMsgForget& m) { m.m_iSkillID = 7; }, [](BitPacker& p) { p.PutTypedInt(7, 15); });
    Case<TSsMsgMakeItem>(
        c, 12811,
        [](TSsMsgMakeItem& m) {
            m.m_iSkillID = 300;
            m.m_iLevel = 80;
            m.m_iItemNo = 65535;
            // 0x7FFFF is 19 one bits, the largest value this count can carry. The item id below
            // has its top bit set, so it is negative as an int and has to travel as 32 raw bits.
            m.m_iCount = 0x7FFFF;
            m.m_iItemID = (int)0xFEDCBA98;
            m.m_iRoom = 0;
        },
        [](BitPacker& p) {
            p.PutTypedInt(300, 15).PutTypedInt(80, 7).PutTypedInt(65535, 16).PutTypedInt(0x7FFFF, 19);
            p.PutTypedInt(0xFEDCBA98, 32).PutTypedInt(0, 19);
        });
    Case<TSsMsgRepairItem>(
        c, 12812,
        [](TSsMsgRepairItem& m) {
            m.m_iSkillID = 12;
            m.m_iLevel = 3;
            m.m_iItemID = 99;
        },
        [](BitPacker& p) { p.PutTypedInt(12, 15).PutTypedInt(3, 7).PutTypedInt(99, 32); });
    Case<TSsMsgRefineItem>(
        c, 12813,
        [](TSsMsgRefineItem& m) {
            m.m_iItemID = 5;
            m.m_iRefineValue = 255;
            m.m_iSupport1 = 1;
            m.m_iSupport2 = 65535;
            m.m_iSupport3 = 9;
        },
        [](BitPacker& p) {
            p.PutTypedInt(5, 32).PutTypedInt(255, 8).PutTypedInt(1, 16).PutTypedInt(65535, 16).PutTypedInt(9, 16);
        });
    Case<TSsMsgOpenRefineItemUI>(c, 12814, [](TSsMsgOpenRefineItemUI& m) { m.m_iValue = 200; },
                                 [](BitPacker& p) { p.PutTypedInt(200, 8); });
    Case<TSsMsgOpenSellShop>(
        c, 12815,
        [](TSsMsgOpenSellShop& m) {
            m.m_iSkillID = 40;
            m.m_iLevel = 2;
            m.m_sShopName = "Pots";
            // The first offer takes count and price to their limits, the second does so for the
            // extra value. With two offers, a wrong length in the first also shifts the second.
            m.m_Items = {Offer(10, 1, 2047, 0xFFFFFFFF, 0), Offer(11, 2, 1, 5, 3)};
        },
        [](BitPacker& p) {
            // The offer count takes 32 bits here, while the shop listing and the buy shop use 9.
            p.PutTypedInt(40, 15).PutTypedInt(2, 7).PutTypedString("Pots").PutTypedInt(2, 32);
            PutOffer(p, Offer(10, 1, 2047, 0xFFFFFFFF, 0));
            PutOffer(p, Offer(11, 2, 1, 5, 3));
        });
    Case<TSsMsgGetShopItems>(c, 12816, [](TSsMsgGetShopItems& m) { m.m_iOwnerOID = 0x1FFFFFF; },
                             [](BitPacker& p) { p.PutTypedInt(0x1FFFFFF, 25); });
    Case<TSsMsgGetShopItemsResult>(
        c, 12817,
        [](TSsMsgGetShopItemsResult& m) {
            m.m_iOwnerOID = 77;
            m.m_sShopName = "Sign";
            // The two flags are neighbours of one bit each, so they get opposite values; swapping
            // them would change the bytes.
            m.m_bSellShop = TRUE;
            m.m_bPermitted = FALSE;
            m.m_Items = {Offer(12, 3, 4, 100, 1)};
        },
        [](BitPacker& p) {
            p.PutTypedInt(77, 25).PutTypedString("Sign").PutTypedInt(1, 1).PutTypedInt(0, 1).PutTypedInt(1, 9);
            PutOffer(p, Offer(12, 3, 4, 100, 1));
        });
    Case<TSsMsgCloseShop>(c, 12818, [](TSsMsgCloseShop&) {}, [](BitPacker&) {});
    Case<TSsMsgBuy>(
        c, 12819,
        [](TSsMsgBuy& m) {
            m.m_iOwnerOID = 8;
            // An item id of -1 is expected on the wire as 0xFFFFFFFF.
            m.m_iItemID = -1;
            m.m_iCount = 2047;
        },
        [](BitPacker& p) { p.PutTypedInt(8, 25).PutTypedInt(0xFFFFFFFF, 32).PutTypedInt(2047, 11); });
    Case<TSsMsgBuyResult>(
        c, 12820,
        [](TSsMsgBuyResult& m) {
            m.m_sItemName = "Axe";
            m.m_iCount = 3;
            // The result has 2 bits here, so 3 is its maximum. The sell result further down has 6
            // bits and goes up to 63, so the two layouts can't be shared.
            m.m_iResult = 3;
        },
        [](BitPacker& p) { p.PutTypedString("Axe").PutTypedInt(3, 11).PutTypedInt(3, 2); });
    Case<TSsMsgOpenBuyShop>(
        c, 12821,
        [](TSsMsgOpenBuyShop& m) {
            m.m_iSkillID = 41;
            m.m_iLevel = 1;
            m.m_Items = {Offer(13, 4, 6, 7, 0)};
        },
        [](BitPacker& p) {
            // The fill function sets no shop name, yet an empty string is still packed: the field
            // is present even when it has no text.
            p.PutTypedInt(41, 15).PutTypedInt(1, 7).PutTypedString("").PutTypedInt(1, 9);
            PutOffer(p, Offer(13, 4, 6, 7, 0));
        });
    Case<TSsMsgSell>(
        c, 12822,
        [](TSsMsgSell& m) {
            m.m_iOwnerOID = 9;
            m.m_iItemID = 10;
            m.m_iCount = 11;
        },
        [](BitPacker& p) { p.PutTypedInt(9, 25).PutTypedInt(10, 32).PutTypedInt(11, 11); });
    Case<TSsMsgSellResult>(
        c, 12823,
        [](TSsMsgSellResult& m) {
            m.m_sItemName = "Cup";
            m.m_iCount = 1;
            m.m_iResult = 63;
        },
        [](BitPacker& p) { p.PutTypedString("Cup").PutTypedInt(1, 11).PutTypedInt(63, 6); });
    Case<TSsMsgLearnResult>(
        c, 12824,
        [](TSsMsgLearnResult& m) {
            m.m_iSkillID = 32767;
            m.m_bLevelUp = TRUE;
            m.m_bSuccess = FALSE;
        },
        [](BitPacker& p) { p.PutTypedInt(32767, 15).PutTypedInt(1, 1).PutTypedInt(0, 1); });
    Case<TSsMsgAskOpenRepairShop>(
        c, 12825,
        [](TSsMsgAskOpenRepairShop& m) {
            m.m_iSkillID = 50;
            m.m_iLevel = 5;
            m.m_sSign = "Fix";
            // Each entry is packed as 5, 7 and 32 bits, and the first one fills all three. The
            // entry count before them also has 5 bits, which allows 31 entries at most.
            m.m_Entries = {{31, 127, -1}, {0, 1, 20}};
        },
        [](BitPacker& p) {
            p.PutTypedInt(50, 15).PutTypedInt(5, 7).PutTypedString("Fix").PutTypedInt(2, 5);
            p.PutTypedInt(31, 5).PutTypedInt(127, 7).PutTypedInt(0xFFFFFFFF, 32);
            p.PutTypedInt(0, 5).PutTypedInt(1, 7).PutTypedInt(20, 32);
        });
    Case<TSsMsgAskOpenRepairShopRes>(c, 12826, [](TSsMsgAskOpenRepairShopRes& m) { m.m_iResult = 7; },
                                     [](BitPacker& p) { p.PutTypedInt(7, 3); });
    Case<TSsMsgRepairShopInfo>(
        c, 12828,
        [](TSsMsgRepairShopInfo& m) {
            m.m_iOwnerOID = 66;
            // The prices are keyed by level and two of them share level 2. They are entered as 2,
            // 2, 1 but travel as 1, 2, 2, sorted by level, with the two equal ones in the order
            // they were added.
            m.m_Prices.emplace(2, TSsRepairShopPrice{-1, 300});
            m.m_Prices.emplace(2, TSsRepairShopPrice{7, 200});
            m.m_Prices.emplace(1, TSsRepairShopPrice{255, 5});
        },
        [](BitPacker& p) {
            p.PutTypedInt(66, 25).PutTypedInt(3, 7);
            // The item part is sent increased by one, so that -1 fits an unsigned field: -1
            // becomes 0, 7 becomes 8 and 255 becomes 256. That last value is why the field needs 9
            // bits rather than 8.
            p.PutTypedInt(1, 3).PutTypedInt(256, 9).PutTypedInt(5, 32);
            p.PutTypedInt(2, 3).PutTypedInt(0, 9).PutTypedInt(300, 32);
            p.PutTypedInt(2, 3).PutTypedInt(8, 9).PutTypedInt(200, 32);
        });
    Case<TSsMsgRepairInShop>(
        c, 12829,
        [](TSsMsgRepairInShop& m) {
            m.m_iOwnerOID = 1;
            m.m_iItemID = 2;
        },
        [](BitPacker& p) { p.PutTypedInt(1, 25).PutTypedInt(2, 32); });
    Case<TSsMsgRepairInShopRes>(
        c, 12830,
        [](TSsMsgRepairInShopRes& m) {
            m.m_iItemID = 3;
            m.m_iResult = 15;
        },
        [](BitPacker& p) { p.PutTypedInt(3, 32).PutTypedInt(15, 4); });
    Case<TSsMsgGMLoadTable>(
        c, 12831,
        [](TSsMsgGMLoadTable& m) {
            m.m_sFileName = "jobskill";
            m.m_bFullPath = TRUE;
        },
        [](BitPacker& p) { p.PutTypedString("jobskill").PutTypedInt(1, 1); });
    Case<TSsMsgOpenRepairItemUI>(c, 12832, [](TSsMsgOpenRepairItemUI& m) { m.m_iValue = 4; },
                                 [](BitPacker& p) { p.PutTypedInt(4, 8); });
    Case<TSsMsgNpcRepairItem>(
        c, 12833,
        [](TSsMsgNpcRepairItem& m) {
            m.m_iRepairClass = 32767;
            m.m_iItemID = 8;
        },
        [](BitPacker& p) { p.PutTypedInt(32767, 15).PutTypedInt(8, 32); });
    Case<TSsMsgOpenLimitOverUI>(c, 12834, [](TSsMsgOpenLimitOverUI&) {}, [](BitPacker&) {});
    Case<TSsMsgBoughtResult>(
        c, 12835,
        [](TSsMsgBoughtResult& m) {
            m.m_sItemName = "Hat";
            // 70000 fits neither 16 bits nor the 11 bits that the sold result below uses for its
            // count, so this proves the full 32-bit field.
            m.m_iCount = 70000;
        },
        [](BitPacker& p) { p.PutTypedString("Hat").PutTypedInt(70000, 32); });
    Case<TSsMsgSoldResult>(
        c, 12836,
        [](TSsMsgSoldResult& m) {
            m.m_sItemName = "";
            m.m_iCount = 2047;
        },
        [](BitPacker& p) { p.PutTypedString("").PutTypedInt(2047, 11); });
    return c;
}
} // namespace

// Runs each case through four checks: the maximum size, the exact bytes, a round trip, and refusal
// of each truncated copy.
TEST(TSsSkillSystemMsgTest, EveryClassMatchesItsFieldTableReadsBackAndEveryCutFails)
{
    DebugLogFile log;
    const std::vector<MsgCase> cases = AllCases();
    // The ids run from 12809 to 12836, which is 28 numbers, and 12827 has no case, which leaves
    // 27. A new message class needs its own case and a higher number here.
    ASSERT_EQ(27u, cases.size());
    // Classes whose maximum differs from 128 bytes; an id not found in this map is expected to
    // have 128.
    const std::map<int, int> kSizes = {{12815, 2048}, {12817, 4096}, {12821, 4096}, {12825, 256}, {12828, 256}};
    for (const MsgCase& c : cases)
    {
        EXPECT_EQ(kSizes.count(c.iID) ? kSizes.at(c.iID) : 128, c.iMaxSize) << c.iID;
        const Bytes bytes = c.write();
        EXPECT_EQ(c.expected, bytes) << c.iID;
        Bytes again;
        ASSERT_TRUE(c.readAndWrite(bytes, again)) << c.iID;
        EXPECT_EQ(bytes, again) << c.iID;
        // Cuts the message to each length from 0 to one byte short of whole. Even the last byte
        // must matter, so a reader that quietly puts zeros in place of absent bits would fail.
        for (size_t n = 0; n < bytes.size(); ++n)
        {
            Bytes unused;
            EXPECT_FALSE(c.readAndWrite(Bytes(bytes.begin(), bytes.begin() + n), unused)) << c.iID << " cut to " << n;
        }
    }
}

TEST(TSsSkillSystemMsgTest, ConstructorsAndWireEdges)
{
    // A new making request carries zeros and room flag 1.
    TSsMsgMakeItem make;
    EXPECT_EQ(BitPacker()
                  .PutTypeID(12811)
                  .PutTypedInt(0, 15)
                  .PutTypedInt(0, 7)
                  .PutTypedInt(0, 16)
                  .PutTypedInt(0, 19)
                  .PutTypedInt(0, 32)
                  .PutTypedInt(1, 19)
                  .LinkPayload(),
              WriteLinkPayload(make));
    EXPECT_EQ(0, TSsMsgBoughtResult().m_iCount);
    EXPECT_EQ(0, TSsMsgSoldResult().m_iCount);
    // No fields: the type id is all.
    EXPECT_EQ(BitPacker().PutTypeID(12818).LinkPayload(), WriteLinkPayload(*std::make_unique<TSsMsgCloseShop>()));

    // Part -1 travels as 0 and reads back as -1; 255 as 256; equal levels are kept in order.
    TSsMsgRepairShopInfo info;
    info.m_Prices.emplace(3, TSsRepairShopPrice{-1, 300});
    info.m_Prices.emplace(3, TSsRepairShopPrice{255, 200});
    TSsMsgRepairShopInfo back;
    // This entry must vanish in the read. Had the new prices been added to the old ones, the size
    // below would be 3 instead of 2.
    back.m_Prices.emplace(1, TSsRepairShopPrice{4, 4});
    ASSERT_TRUE(ReadLinkPayload(back, WriteLinkPayload(info)));
    ASSERT_EQ(2u, back.m_Prices.size());
    auto it = back.m_Prices.begin();
    EXPECT_EQ(3, it->first);
    EXPECT_EQ(-1, it->second.m_iItemPart);
    EXPECT_EQ(300, it->second.m_iPrice);
    ++it;
    EXPECT_EQ(255, it->second.m_iItemPart);
}

// Reads a listing of three offers and then one of a single offer into the same object. The list
// has to be replaced, not appended to or overwritten in part, or old offers would show up in the
// next shop.
TEST(TSsSkillSystemMsgTest, AListingReadIntoAUsedPrototypeKeepsOnlyTheNewOffers)
{
    TSsMsgGetShopItemsResult first;
    first.m_Items = {Offer(1, 1, 1, 1, 0), Offer(2, 2, 1, 1, 0), Offer(3, 3, 1, 1, 0)};
    TSsMsgGetShopItemsResult second;
    second.m_Items = {Offer(9, 9, 2, 5, 0)};
    TSsMsgGetShopItemsResult proto;
    ASSERT_TRUE(ReadLinkPayload(proto, WriteLinkPayload(first)));
    ASSERT_EQ(3u, proto.m_Items.size());
    ASSERT_TRUE(ReadLinkPayload(proto, WriteLinkPayload(second)));
    ASSERT_EQ(1u, proto.m_Items.size());
    EXPECT_EQ(9, proto.m_Items[0].m_Item.m_iItemNo);
    // The owner sits inside the nested record, so this shows that the record was read as well, not
    // just the offer's own fields.
    EXPECT_EQ(0x1234567, proto.m_Items[0].m_Item.m_iOwnerOID);
}

TEST(TSsSkillSystemMsgTest, LyingCountsAreRefusedAndLeaveThePrototype)
{
    DebugLogFile log;
    TSsMsgGetShopItemsResult proto;
    proto.m_iOwnerOID = 5;
    proto.m_Items = {Offer(1, 1, 1, 1, 0)};
    // A well-formed listing up to its count, which claims 511 offers, the most 9 bits can say,
    // with none following.
    const Bytes lying =
        BitPacker().PutTypeID(12817).PutTypedInt(6, 25).PutTypedString("x").PutTypedInt(1, 1).PutTypedInt(1, 1).PutTypedInt(511, 9).LinkPayload();
    EXPECT_FALSE(ReadLinkPayload(proto, lying));
    // The data carries owner 6, ahead of the bad count. The object still holds 5, so a refused
    // read must not leave earlier fields behind in it.
    EXPECT_EQ(5, proto.m_iOwnerOID);
    EXPECT_EQ(1u, proto.m_Items.size());
    EXPECT_NE(std::string::npos, log.Text().find("shop listing list count 511 exceeds its data"));

    TSsMsgRepairShopInfo info;
    // The same check for the price list, whose count has 7 bits and claims its maximum of 127.
    EXPECT_FALSE(ReadLinkPayload(info, BitPacker().PutTypeID(12828).PutTypedInt(1, 25).PutTypedInt(127, 7).LinkPayload()));
    TSsMsgOpenSellShop sell;
    // This count has 32 bits and claims 0x7FFFFFFF offers, so it has to be checked against the
    // data left before anything is sized by it.
    EXPECT_FALSE(ReadLinkPayload(
        sell, BitPacker().PutTypeID(12815).PutTypedInt(1, 15).PutTypedInt(1, 7).PutTypedString("").PutTypedInt(0x7FFFFFFF, 32).LinkPayload()));
}

TEST(TSsSkillSystemMsgTest, SetUpsTooBigForTheirClassAreSeenBeforeWriting)
{
    TSsMsgOpenSellShop sell;
    sell.m_sShopName = "Shop";
    sell.m_Items.assign(3, Offer(1, 1, 1, 1, 0));
    EXPECT_TRUE(TSsFitsItsClass(sell));
    // The needed size is an estimate that may be too high but never below the bytes really
    // written; otherwise a set-up could pass the check and then overrun its class.
    EXPECT_GE(TSsNeededBytes(sell), (int)WriteLinkPayload(sell).size());
    // 300 offers need a 32-bit count but not 2048 bytes.
    sell.m_Items.assign(300, Offer(1, 1, 1, 1, 0));
    // The count, price and extra of 300 offers alone take 300 * 45 = 13500 bits, about 1688 of the
    // 2048 bytes, and each offer also carries a whole item record.
    EXPECT_FALSE(TSsFitsItsClass(sell));
    // The buy shop's count holds 511 at most, whatever the class size.
    TSsMsgOpenBuyShop buy;
    // 512 is one more than 9 bits can hold.
    buy.m_Items.assign(512, Offer(1, 1, 1, 1, 0));
    EXPECT_FALSE(TSsFitsItsClass(buy));
    buy.m_Items.assign(4, Offer(1, 1, 1, 1, 0));
    EXPECT_TRUE(TSsFitsItsClass(buy));

    TSsMsgAskOpenRepairShop repair;
    repair.m_sSign = GUtString(std::string(60, 's').c_str());
    // Ten entries of 44 bits make 55 bytes, and with the 60 characters of the sign the message
    // stays well below its 256 bytes.
    repair.m_Entries.resize(10);
    EXPECT_TRUE(TSsFitsItsClass(repair));
    EXPECT_GE(TSsNeededBytes(repair), (int)WriteLinkPayload(repair).size());
    // The longer sign and the same ten entries come to 255 bytes, and the skill id, level and
    // entry count push the total over 256.
    repair.m_sSign = GUtString(std::string(200, 's').c_str());
    EXPECT_FALSE(TSsFitsItsClass(repair));
    repair.m_sSign = "s";
    // Here the count is the limit, not the size: 32 entries hold just 176 bytes of values, but a
    // 5-bit count ends at 31.
    repair.m_Entries.resize(32);
    EXPECT_FALSE(TSsFitsItsClass(repair));
}

TEST(TSsSkillSystemMsgTest, TheEighteenInboundClassesRegister)
{
    GUtSerializableFactory factory;
    TSsRegisterSkillMsgs(factory);
    // Just 18 of the 27 classes tested above are registered with the factory, so this number
    // changes only when a class is added to or taken from that registration.
    EXPECT_EQ(18, factory.GetEntryCount());
}
