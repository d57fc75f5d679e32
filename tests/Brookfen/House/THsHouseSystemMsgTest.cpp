/*
 * Checks the wire form of the house replies and requests bit by bit. Payloads packed by hand with
 * BitPacker are compared with what the messages write, and reading them must restore the fields.
 * SampleItem, PackSampleItem and ExpectSampleItem describe the same item in three forms, so a
 * change to one needs the other two. InboundCases and RequestCases supply filled messages to
 * RoundTripAndCut, which reads, rewrites and shortens them. Further tests cover the factory, the
 * size check before sending and replies with flipped bits.
 */
#include "Brookfen/House/THsHouseSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/DebugLogFile.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

// Copies the float's 32 bits into an integer so that BitPacker can write them. memcpy avoids the
// undefined behaviour of reading a float through an integer pointer.
uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The parameters land in fields with other names: iExp in iParam, iBreaks in btValue1 and iLife in
// btValue2. The packed form gives level, breaks and life 4 bits each, so these three must stay
// within 0 to 15.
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

// Several fields hold the largest number their width allows: 4095 fills 12 bits, 31 fills 5 and
// 65535 fills 16. A field read too narrow or with a sign then gives a different value. Any change
// here must be repeated in PackSampleItem and ExpectSampleItem.
THsHouseItemRecord SampleItem()
{
    THsHouseItemRecord i;
    i.iItemTypeID = 60001;
    i.iRefine = 9;
    i.iPosX = 1000; // beyond any grid: kept as read
    i.iPosY = 17;
    i.iPosZ = 3;
    i.iDirection = 2;
    i.m_iItemIndex = 4095;
    // 0x1234567 needs 25 bits, exactly the width PackSampleItem gives the placer ID. The account
    // on the next line uses the full 32 bits, and its top bit makes it a negative int.
    i.m_iPlacerID = 0x1234567;
    i.m_iPlacerAccount = (int)0xFEDCBA98;
    i.m_iUseRightLevel = 4;
    i.m_iState = 31;
    i.m_iUseState = 5;
    i.m_iPrice = 9999999;
    i.m_iEnduring = 65535;
    i.m_iUsageRights = 1;
    i.m_sMakerName = "Bo";
    i.m_RandValue.iPrefixNo = 200;
    i.m_RandValue.iPrefixGrade = 7;
    // The two options differ in each field, so swapped entries are noticed. The second has level
    // and life at 15, the most that 4 bits hold, and zeros for breaks and expiry.
    i.m_OptionList.Append(Option(11, 500, 3, 77, 2, 9, 1000));
    i.m_OptionList.Append(Option(12, 600, 15, 1, 0, 15, 0));
    i.SlotNum = 3;
    i.OptionLv = 14;
    i.m_iOptionExp = 123456;
    i.m_iLimitBreakCount = 8;
    return i;
}

// The item laid out by hand from the field table.
void PackSampleItem(BitPacker& p)
{
    // Fields follow one another without padding. This line alone holds 16 + 4 + 3 * 10 + 2 + 12 =
    // 64 bits, and one wrong width would shift everything after it.
    p.Put(60001, 16).Put(9, 4).Put(1000, 10).Put(17, 10).Put(3, 10).Put(2, 2).Put(4095, 12);
    p.Put(0x1234567, 25).Put(0xFEDCBA98u, 32).Put(4, 4).Put(31, 5).Put(5, 3).Put(9999999, 32);
    p.Put(65535, 16).Put(1, 1).PutString("Bo");
    // A presence bit leads each half of the random value. The prefix has a 1, then 8 bits of
    // number and 4 bits of grade. The postfix is a lone 0 with nothing behind it, and its number
    // reads back as 0.
    p.Put(1, 1).Put(200, 8).Put(7, 4).Put(0, 1);
    // The option count has 2 bits, so the format can carry at most 3 options. Each option takes 32
    // + 16 + 4 + 32 + 4 + 4 + 32 = 124 bits.
    p.Put(2, 2);
    p.Put(11, 32).Put(500, 16).Put(3, 4).Put(77, 32).Put(2, 4).Put(9, 4).Put(1000, 32);
    p.Put(12, 32).Put(600, 16).Put(15, 4).Put(1, 32).Put(0, 4).Put(15, 4).Put(0, 32);
    p.Put(3, 2).Put(14, 4).Put(123456, 32).Put(8, 4);
}

// Compares against the literal values of SampleItem. The option count is asserted before the
// options are indexed; if it is wrong, this helper returns early, but the calling test goes on.
void ExpectSampleItem(const THsHouseItemRecord& i)
{
    EXPECT_EQ(60001, i.iItemTypeID);
    EXPECT_EQ(9, i.iRefine);
    EXPECT_EQ(1000, i.iPosX);
    EXPECT_EQ(17, i.iPosY);
    EXPECT_EQ(3, i.iPosZ);
    EXPECT_EQ(2, i.iDirection);
    EXPECT_EQ(4095, i.m_iItemIndex);
    EXPECT_EQ(0x1234567, i.m_iPlacerID);
    EXPECT_EQ((int)0xFEDCBA98, i.m_iPlacerAccount);
    EXPECT_EQ(4, i.m_iUseRightLevel);
    EXPECT_EQ(31, i.m_iState);
    EXPECT_EQ(5, i.m_iUseState);
    EXPECT_EQ(9999999, i.m_iPrice);
    EXPECT_EQ(65535, i.m_iEnduring);
    EXPECT_EQ(1, i.m_iUsageRights);
    EXPECT_STREQ("Bo", i.m_sMakerName.c_str());
    EXPECT_EQ(200, i.m_RandValue.iPrefixNo);
    EXPECT_EQ(7, i.m_RandValue.iPrefixGrade);
    EXPECT_EQ(0, i.m_RandValue.iPostfixNo);
    ASSERT_EQ(2, i.m_OptionList.Size());
    EXPECT_EQ(11, i.m_OptionList.GetOptionID(0));
    EXPECT_EQ(1000, i.m_OptionList.GetOptionExpireTime(0));
    EXPECT_EQ(600, i.m_OptionList.GetOptionItemNo(1));
    EXPECT_EQ(15, i.m_OptionList.GetOptionLevel(1));
    EXPECT_EQ(15, i.m_OptionList.GetOptionValue2(1));
    EXPECT_EQ(3, i.SlotNum);
    EXPECT_EQ(14, i.OptionLv);
    EXPECT_EQ(123456, i.m_iOptionExp);
    EXPECT_EQ(8, i.m_iLimitBreakCount);
}

// The index is the one value that varies. No items are added here; tests put in their own. The
// owner account and LimitTime have their top bit set, so they are negative ints whose bits must
// survive the trip.
THsHouseRecord House(int iIndex)
{
    THsHouseRecord h;
    h.StyleType = 3;
    h.m_iHouseIndex = iIndex;
    h.m_iOwnerID = 0x1ABCDEF;
    h.m_iOwnerAccount = (int)0x89ABCDEF;
    h.m_sOwnerName = "Ann";
    h.m_sHouseName = "Villa";
    h.m_iHouseState = 1;
    h.OutSpace = 12;
    h.LimitTime = (int)0xF0000000;
    h.m_iGrowthLevel = 4;
    h.m_ColorType = 2;
    return h;
}

// Packs a house up to and including its 12-bit item count. The caller must then pack exactly
// iItems items, or the next house would be read from the wrong bit.
void PackHouseHead(BitPacker& p, int iIndex, int iItems)
{
    p.Put(3, 7)
        .Put((uint32_t)iIndex, 10)
        .Put(0x1ABCDEF, 25)
        .Put(0x89ABCDEF, 32)
        .PutString("Ann")
        .PutString("Villa");
    p.Put(1, 2).Put(12, 32).Put(0xF0000000u, 32).Put(4, 8).Put(2, 8).Put((uint32_t)iItems, 12);
}

// Puts the type id in front of the body, as WriteLinkPayload does, so the two results can be
// compared directly. An empty body gives the id alone.
Bytes Plain(int iID, const std::function<void(BitPacker&)>& body)
{
    BitPacker p;
    p.PutTypeID(iID);
    body(p);
    return p.LinkPayload();
}
} // namespace

TEST(THsHouseSystemMsgTest, HouseInitMatchesAHandPackedListOfTwoHouses)
{
    THsMsgHouseInit m;
    // The first house has no items, so the second head must follow its zero count directly. The
    // second has index 1023, which fills the 10 bits, and gets one item.
    m.m_vHouses = {House(7), House(1023)};
    m.m_vHouses[1].m_vItems = {SampleItem()};
    // Items are nested: they come right behind the head of their own house, not in a separate list
    // after the last head.
    const Bytes expected = Plain(11522,
                                 [](BitPacker& p)
                                 {
                                     p.Put(2, 10);
                                     PackHouseHead(p, 7, 0);
                                     PackHouseHead(p, 1023, 1);
                                     PackSampleItem(p);
                                 });
    EXPECT_EQ(expected, WriteLinkPayload(m));

    THsMsgHouseInit back;
    ASSERT_TRUE(ReadLinkPayload(back, expected));
    ASSERT_EQ(2u, back.m_vHouses.size());
    const THsHouseRecord& h = back.m_vHouses[1];
    EXPECT_EQ(3, h.StyleType);
    EXPECT_EQ(1023, h.m_iHouseIndex);
    EXPECT_EQ(0x1ABCDEF, h.m_iOwnerID);
    EXPECT_EQ((int)0x89ABCDEF, h.m_iOwnerAccount);
    EXPECT_STREQ("Ann", h.m_sOwnerName.c_str());
    EXPECT_STREQ("Villa", h.m_sHouseName.c_str());
    EXPECT_EQ(1, h.m_iHouseState);
    EXPECT_EQ(12, h.OutSpace);
    EXPECT_EQ((int)0xF0000000, h.LimitTime);
    EXPECT_EQ(4, h.m_iGrowthLevel);
    EXPECT_EQ(2, h.m_ColorType);
    EXPECT_TRUE(back.m_vHouses[0].m_vItems.empty());
    ASSERT_EQ(1u, h.m_vItems.size());
    ExpectSampleItem(h.m_vItems[0]);

    // A second list replaces the first whole; an empty one is the 10-bit count alone.
    const Bytes empty = Plain(11522, [](BitPacker& p) { p.Put(0, 10); });
    // Ten bits cost just one more byte, because at least 2 of them fit into the unused end of the
    // id's last byte and the rest into the new one.
    EXPECT_EQ(empty.size(), Plain(11522, [](BitPacker&) {}).size() + 1);
    ASSERT_TRUE(ReadLinkPayload(back, empty));
    EXPECT_TRUE(back.m_vHouses.empty());
    THsMsgHouseInit none;
    EXPECT_EQ(empty, WriteLinkPayload(none));
}

TEST(THsHouseSystemMsgTest, AddItemReadsTheRecordBeforeItsPlace)
{
    // The place comes last, so its bit position depends on the strings and options of the record.
    // A wrong width anywhere in the item would spoil 513 or the inside bit.
    const Bytes bytes = Plain(11554,
                              [](BitPacker& p)
                              {
                                  PackSampleItem(p);
                                  p.Put(513, 10).Put(1, 1);
                              });
    THsMsgAddItem m;
    ASSERT_TRUE(ReadLinkPayload(m, bytes));
    ExpectSampleItem(m.m_Record);
    EXPECT_EQ(513, m.m_iHouseIndex);
    EXPECT_EQ(1, m.m_iInside);
    EXPECT_EQ(bytes, WriteLinkPayload(m));
}

TEST(THsHouseSystemMsgTest, BiasedResultsAndMusic)
{
    struct Case
    {
        uint32_t uWire;
        int iRead;
    };
    // The 16 bits are read as an unsigned number and 2048 is taken off: 1035 - 2048 = -1013, and 0
    // gives -2048. The top value must not turn negative: 65535 - 2048 = 63487.
    for (const Case& c : {Case{1035, -1013}, Case{2048, 0}, Case{0, -2048}, Case{65535, 63487}})
    {
        THsMsgReplyLockItem m;
        ASSERT_TRUE(ReadLinkPayload(m, Plain(11533, [&](BitPacker& p) { p.Put(c.uWire, 16); })));
        EXPECT_EQ(c.iRead, m.m_iResult) << c.uWire;
        EXPECT_EQ(Plain(11533, [&](BitPacker& p) { p.Put(c.uWire, 16); }), WriteLinkPayload(m));
    }
    // Music in this message is biased by 1: 0 on the wire reads as -1 and 5 reads as 4. The 10
    // bits therefore cover -1 to 1022.
    for (const Case& c : {Case{0, -1}, Case{5, 4}, Case{1023, 1022}})
    {
        // Both 12-bit counts are 0, so no list follows and the body ends after 10 + 32 + 10 + 12 +
        // 12 = 76 bits.
        const Bytes bytes = Plain(11528, [&](BitPacker& p)
                                  { p.Put(9, 10).Put(77, 32).Put(c.uWire, 10).Put(0, 12).Put(0, 12); });
        THsMsgHouseInsideInit m;
        ASSERT_TRUE(ReadLinkPayload(m, bytes));
        EXPECT_EQ(c.iRead, m.m_iMusic) << c.uWire;
        EXPECT_EQ(bytes, WriteLinkPayload(m));
    }
    // The change message also has 10 bits of music, but no bias: 0 reads as 0. Code shared between
    // the two messages would be off by one in one of them.
    THsMsgBackGroundMusicChange music;
    ASSERT_TRUE(ReadLinkPayload(music, Plain(11585, [](BitPacker& p) { p.Put(0, 10); })));
    EXPECT_EQ(0, music.m_iMusic);
}

TEST(THsHouseSystemMsgTest, InsideInitReadsBothCountsBeforeBothLists)
{
    THsMsgHouseInsideInit m;
    m.m_iHouseIndex = 3;
    m.m_iInsideSpace = -5;
    m.m_iMusic = 2;
    m.m_vItems = {SampleItem()};
    m.m_vMembers = {100, -1};
    // The counts, 1 item and 2 members, stand together before the first item. Music 2 goes out as
    // 3 because of its bias, and the space of -5 keeps its sign in 32 bits.
    const Bytes expected = Plain(11528,
                                 [](BitPacker& p)
                                 {
                                     p.Put(3, 10).Put((uint32_t)-5, 32).Put(3, 10).Put(1, 12).Put(2, 12);
                                     PackSampleItem(p);
                                     p.Put(100, 32).Put(0xFFFFFFFFu, 32);
                                 });
    EXPECT_EQ(expected, WriteLinkPayload(m));
    THsMsgHouseInsideInit back;
    ASSERT_TRUE(ReadLinkPayload(back, expected));
    ASSERT_EQ(1u, back.m_vItems.size());
    EXPECT_EQ((std::vector<int>{100, -1}), back.m_vMembers);
}

TEST(THsHouseSystemMsgTest, SystemInfoIsOneTypedFloat)
{
    THsMsgSystemInfo m;
    m.m_fKeepFeeRate = 0.07f;
    BitPacker p;
    p.PutTypeID(11524);
    const int iIDBits = p.Bits();
    // The framing is spelled out here instead of using a helper: 3 + 6 + 32 + 3 = 44 bits, which
    // is 12 more than the float itself needs.
    p.Put(2, 3).Put(32, 6).Put(FloatBits(0.07f), 32).Put(5, 3);
    EXPECT_EQ(44, p.Bits() - iIDBits);
    EXPECT_EQ(p.LinkPayload(), WriteLinkPayload(m));

    THsMsgSystemInfo back;
    ASSERT_TRUE(ReadLinkPayload(back, p.LinkPayload()));
    EXPECT_FLOAT_EQ(0.07f, back.m_fKeepFeeRate);

    // A plain float is misread as framing and dropped; the prototype keeps its rate.
    DebugLogFile log;
    EXPECT_FALSE(ReadLinkPayload(back, Plain(11524, [](BitPacker& q) { q.Put(FloatBits(0.5f), 32); })));
    EXPECT_FLOAT_EQ(0.07f, back.m_fKeepFeeRate);
}

TEST(THsHouseSystemMsgTest, FriendListKeepsTheLaterNameInIdOrder)
{
    // ID 900 is sent twice. The friends are kept in a map, so the later "Zoe" replaces "Zed" and
    // three sent entries leave two friends.
    const Bytes bytes = Plain(11574,
                              [](BitPacker& p)
                              {
                                  p.Put(8, 10).Put(15, 4).Put(3, 6);
                                  p.Put(900, 25).PutString("Zed");
                                  p.Put(5, 25).PutString("Amy");
                                  p.Put(900, 25).PutString("Zoe");
                              });
    THsMsgSendFriendList m;
    ASSERT_TRUE(ReadLinkPayload(m, bytes));
    EXPECT_EQ(8, m.m_iHouseIndex);
    EXPECT_EQ(15, m.m_iValue);
    ASSERT_EQ(2u, m.m_mapFriends.size());
    EXPECT_EQ(5, m.m_mapFriends.begin()->first);
    EXPECT_STREQ("Zoe", m.m_mapFriends.at(900).c_str());
    // Writing back does not repeat the input bytes in this case. The count drops from 3 to 2 and
    // the entries come out in ascending ID order, 5 before 900, so a second expected payload is
    // needed.
    const Bytes sorted = Plain(11574,
                               [](BitPacker& p)
                               {
                                   p.Put(8, 10).Put(15, 4).Put(2, 6);
                                   p.Put(5, 25).PutString("Amy");
                                   p.Put(900, 25).PutString("Zoe");
                               });
    EXPECT_EQ(sorted, WriteLinkPayload(m));

    // Two owners are put in beforehand, so the count of 0 has to remove them for the list to end
    // up empty.
    THsMsgSendViceOwnerList v;
    v.m_vViceOwners.resize(2);
    ASSERT_TRUE(ReadLinkPayload(v, Plain(11567, [](BitPacker& p) { p.Put(8, 10).Put(0, 5); })));
    EXPECT_TRUE(v.m_vViceOwners.empty());

    // The body is five strings with no count in front. The empty second line keeps its place,
    // which is why "c" is still found at index 2.
    THsMsgOpenBroadCastEditor board;
    ASSERT_TRUE(ReadLinkPayload(board, Plain(11577,
                                             [](BitPacker& p)
                                             {
                                                 for (const char* s : {"a", "", "c", "d", "e"})
                                                     p.PutString(s);
                                             })));
    ASSERT_EQ(5u, board.m_vLines.size());
    EXPECT_STREQ("c", board.m_vLines[2].c_str());
}

TEST(THsHouseSystemMsgTest, CountsBeyondThePayloadAreDroppedWithALogLine)
{
    DebugLogFile log;
    struct Case
    {
        const char* pName;
        std::function<BOOL(const Bytes&)> read;
        Bytes bytes;
    };
    // Adds zero bytes until the finished payload, type id included, has at least iBytes bytes.
    // Some list data is then present, so the reader has to judge the count against what is left.
    auto pad = [](BitPacker& p, int iBytes)
    {
        while ((int)p.LinkPayload().size() < iBytes)
            p.Put(0, 8);
    };
    // The messages are declared outside the table because its lambdas capture them by reference.
    // That also lets the test look at light after the loop.
    THsMsgHouseELightSys light;
    THsMsgHouseInit init;
    THsMsgSendFriendList friends;
    light.m_vPoints.resize(1);
    const std::vector<Case> cases = {
        {"THsMsgHouseELightSys", [&](const Bytes& b) { return ReadLinkPayload(light, b); },
         Plain(11546,
               [&](BitPacker& p)
               {
                   // This 32-bit count has just its top bit set, so it turns negative if it is
                   // taken as a signed int. A check for "too large" alone would then let it pass.
                   p.Put(1, 10).Put(0x80000000u, 32);
                   pad(p, 60);
               })},
        {"THsMsgHouseInit", [&](const Bytes& b) { return ReadLinkPayload(init, b); },
         Plain(11522,
               [&](BitPacker& p)
               {
                   // 1023 houses are announced in 20 bytes, or 160 bits. The fixed fields of a
                   // single house head already take 168 bits, before its two names.
                   p.Put(1023, 10);
                   pad(p, 20);
               })},
        {"THsMsgSendFriendList", [&](const Bytes& b) { return ReadLinkPayload(friends, b); },
         Plain(11574,
               [&](BitPacker& p)
               {
                   // 63 friends need at least 63 * 25 = 1575 bits for their IDs alone, while the
                   // whole payload of 8 bytes has 64.
                   p.Put(1, 10).Put(0, 4).Put(63, 6);
                   pad(p, 8);
               })},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(c.read(c.bytes)) << c.pName;
        // The log is not cleared between the cases, so the message name in the searched text is
        // what ties a line to its own case.
        EXPECT_NE(std::string::npos, log.Text().find(std::string(c.pName) + " list count")) << c.pName;
    }
    EXPECT_EQ(1u, light.m_vPoints.size()); // the prototype as it was
}

namespace
{
// Lets messages of different classes share one list by hiding the class behind two functions. The
// size limit is stored beside them, so the tests can check it without knowing the class.
struct RoundTripCase
{
    std::string sName;
    int iMaxSize;
    std::function<Bytes()> write;
    std::function<bool(const Bytes&, Bytes&)> readAndWrite;
};

// The limit is taken from a default message, not from the filled one. Writer and reader each
// create their own M, so the second write can use nothing but what was read from the bytes.
template <class M> void Case(std::vector<RoundTripCase>& cases, std::function<void(M&)> fill)
{
    cases.push_back({std::to_string(M::GetStaticTypeID()), M().GetMaxSize(),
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
                     }});
}

// For messages whose entry sets no field. The cuts still matter when the body is empty, because a
// shortened id must be refused as well.
template <class M> void Empty(std::vector<RoundTripCase>& cases)
{
    Case<M>(cases, [](M&) {});
}

// 1023 and the inside bit fill their fields with ones and 4000 comes close to the 12-bit limit of
// 4095, so the key makes use of its full width.
THsItemKey Key()
{
    THsItemKey k;
    k.m_iHouseIndex = 1023;
    k.m_iInside = 1;
    k.m_iItemIndex = 4000;
    return k;
}

// Holds one entry for each reply class. A new reply needs an entry here, a higher count in the
// test below and, if its limit is not 128, a line in the size table there.
std::vector<RoundTripCase> InboundCases()
{
    std::vector<RoundTripCase> c;
    Case<THsMsgAskEnterHouseRes>(c,
                                 [](auto& m)
                                 {
                                     m.m_iResult = 1;
                                     m.m_iHouseIndex = -3;
                                 });
    Empty<THsMsgExitHouse>(c);
    Case<THsMsgHouseInit>(c,
                          [](auto& m)
                          {
                              // The first house has two items and the second none, so the reader
                              // must follow the count of each house to find where the next head
                              // begins.
                              m.m_vHouses = {House(1), House(2)};
                              m.m_vHouses[0].m_vItems = {SampleItem(), SampleItem()};
                          });
    Case<THsMsgHouseCountInit>(c,
                               [](auto& m)
                               {
                                   THsHouseCountRecord r;
                                   r.m_iHouseIndex = 5;
                                   r.m_iDayCount = 16383;
                                   r.m_iWeekCount = 65535;
                                   m.m_vRecords = {r, r};
                               });
    Case<THsMsgHouseInsideInit>(c,
                                [](auto& m)
                                {
                                    m.m_iHouseIndex = 4;
                                    m.m_iInsideSpace = 9;
                                    m.m_iMusic = -1;
                                    m.m_vItems = {SampleItem()};
                                    m.m_vMembers = {7};
                                });
    // 0x1FFFFFF is the largest 25-bit number, the width that the hand-packed owner and friend IDs
    // have above.
    Case<THsMsgNotifyPlayerEnter>(c, [](auto& m) { m.m_iPlayerID = 0x1FFFFFF; });
    Case<THsMsgNotifyPlayerLeave>(c, [](auto& m) { m.m_iPlayerID = 1; });
    Case<THsMsgNewHouse>(c,
                         [](auto& m)
                         {
                             m.StyleType = 100;
                             m.m_iHouseIndex = 3;
                             m.m_iOwnerID = 8;
                             m.m_iOwnerAccount = -1;
                             m.m_sOwnerName = "Olga";
                             m.OutSpace = 4;
                             m.LimitTime = 5;
                             m.m_iGrowthLevel = 255;
                             m.m_ColorType = 1;
                         });
    Case<THsMsgDeleteHouse>(c, [](auto& m) { m.m_iHouseIndex = 1000; });
    Case<THsMsgHouseStateChange>(c,
                                 [](auto& m)
                                 {
                                     m.m_iHouseIndex = 6;
                                     m.m_iHouseState = 3;
                                 });
    Case<THsMsgHouseDoorLock>(c, [](auto& m) { m.m_iFlag = 1; });
    Case<THsMsgHouseELightSys>(c,
                               [](auto& m)
                               {
                                   m.m_iHouseIndex = 2;
                                   m.m_vPoints.resize(2);
                                   // Changes the second point alone, so the two points differ and
                                   // an exchange of their order would change the bytes.
                                   m.m_vPoints[1].m_vColor[1] = 0.5f;
                                   m.m_vPoints[1].m_iFade = 0;
                               });
    Case<THsMsgNotifyHouseItemStateChange>(c,
                                           [](auto& m)
                                           {
                                               m.m_Key = Key();
                                               m.m_iState = 17;
                                           });
    Case<THsMsgReplyEnterItemEditMode>(c, [](auto& m) { m.m_iFlag = 1; });
    Case<THsMsgReplyLockItem>(c, [](auto& m) { m.m_iResult = -1002; });
    Case<THsMsgReplyConfirmItemDirHeight>(c, [](auto& m) { m.m_iFlag = 1; });
    Case<THsMsgReplyConfirmItemPos>(c, [](auto& m) { m.m_iFlag = 0; });
    Case<THsMsgItemPosUpdate>(c,
                              [](auto& m)
                              {
                                  m.m_Key = Key();
                                  m.m_iPosX = 1023;
                                  m.m_iPosY = 2;
                                  m.m_iHeight = 31;
                                  m.m_iDirection = 3;
                              });
    Case<THsMsgItemDirHeightUpdate>(c,
                                    [](auto& m)
                                    {
                                        m.m_Key = Key();
                                        m.m_iDirection = 1;
                                        m.m_iHeight = 30;
                                        m.m_iUseRightLevel = 6;
                                    });
    Case<THsMsgAddItem>(c,
                        [](auto& m)
                        {
                            m.m_Record = SampleItem();
                            m.m_iHouseIndex = 2;
                            m.m_iInside = 0;
                        });
    Empty<THsMsgNotifyLeaveHouseEditMode>(c);
    Case<THsMsgDelItem>(c, [](auto& m) { m.m_Key = Key(); });
    Case<THsMsgSystemInfo>(c, [](auto& m) { m.m_fKeepFeeRate = 0.25f; });
    Case<THsMsgAskBuyHouseLockRes>(c, [](auto& m) { m.m_iResult = 4; });
    Empty<THsMsgNotifyOwnerLoseHouse>(c);
    Case<THsMsgNotifyHouseOwnerChange>(c,
                                       [](auto& m)
                                       {
                                           m.m_iHouseIndex = 1;
                                           m.m_iOwnerID = 2;
                                           m.m_iOwnerAccount = 3;
                                           m.m_sOwnerName = "New";
                                       });
    Case<THsMsgNotifyInsertViceOwner>(c,
                                      [](auto& m)
                                      {
                                          m.m_Entry.m_iPlayerID = 4;
                                          m.m_Entry.m_iAccount = 5;
                                          m.m_Entry.m_sName = "Vic";
                                      });
    Case<THsMsgSendViceOwnerList>(c,
                                  [](auto& m)
                                  {
                                      m.m_iHouseIndex = 9;
                                      m.m_vViceOwners.resize(2);
                                      m.m_vViceOwners[1].m_sName = "Two";
                                  });
    Case<THsMsgNotifyDelViceOwner>(c,
                                   [](auto& m)
                                   {
                                       m.m_iHouseIndex = 9;
                                       m.m_iPlayerID = 10;
                                   });
    Case<THsMsgNotifyAddFriend>(c,
                                [](auto& m)
                                {
                                    m.m_iHouseIndex = 9;
                                    m.m_iPlayerID = 10;
                                    m.m_sName = "Pal";
                                });
    Case<THsMsgNotifyDelFriend>(c,
                                [](auto& m)
                                {
                                    m.m_iHouseIndex = 9;
                                    m.m_iPlayerID = 11;
                                });
    Case<THsMsgSendFriendList>(c,
                               [](auto& m)
                               {
                                   m.m_iHouseIndex = 9;
                                   m.m_iValue = 3;
                                   // Friends are inserted as 4, then 2, but the map writes 2
                                   // first. Sender and reader sort alike, so the bytes still
                                   // agree.
                                   m.m_mapFriends[4] = "A";
                                   m.m_mapFriends[2] = "B";
                               });
    Case<THsMsgSelfFriendInfo>(c, [](auto& m) { m.m_lHouses = {5, 1, 5}; });
    Case<THsMsgNotifyChangeHouseStyle>(c,
                                       [](auto& m)
                                       {
                                           m.m_iHouseIndex = 9;
                                           m.StyleType = 127;
                                           m.m_ColorType = 255;
                                       });
    Case<THsMsgNotifyChangeHouseName>(c,
                                      [](auto& m)
                                      {
                                          m.m_iHouseIndex = 9;
                                          m.m_sHouseName = "Nest";
                                      });
    // 1023 can be sent here because this message has no bias; in THsMsgHouseInsideInit the same 10
    // bits end at 1022.
    Case<THsMsgBackGroundMusicChange>(c, [](auto& m) { m.m_iMusic = 1023; });
    Case<THsMsgNotifyOpenHouseContainer>(c, [](auto& m) { m.m_iContainerID = -7; });
    Case<THsMsgOpenBroadCastEditor>(c, [](auto& m) { m.m_vLines = {"1", "2", "3", "4", "5"}; });
    Case<THsMsgMessageStr>(c,
                           [](auto& m)
                           {
                               m.m_iStringID = 1357;
                               m.m_iValue = 31;
                           });
    return c;
}

// Follows the same scheme as the replies: one entry for each request class, with the number of
// entries checked in the test below. A size limit other than 128 must also be stated there.
std::vector<RoundTripCase> RequestCases()
{
    std::vector<RoundTripCase> c;
    Empty<THsMsgAskHouseInit>(c);
    Case<THsMsgAskEnterItemEditMode>(c, [](auto& m) { m.m_iHouseIndex = 1023; });
    Empty<THsMsgAskLeaveItemEditMode>(c);
    Case<THsMsgAskLockItem>(c, [](auto& m) { m.m_Key = Key(); });
    Empty<THsMsgAskUnLockItem>(c);
    Case<THsMsgConfirmItemDirHeight>(c,
                                     [](auto& m)
                                     {
                                         m.m_iHeight = 31;
                                         m.m_iDirection = 3;
                                         m.m_iUseRightLevel = 6;
                                         m.m_iLastConfirm = 1;
                                     });
    Case<THsMsgConfirmItemUseState>(c,
                                    [](auto& m)
                                    {
                                        m.m_iUseState = 1;
                                        m.m_iPrice = 500;
                                        m.m_iUsageRights = 1;
                                    });
    Case<THsMsgConfirmItemPos>(c,
                               [](auto& m)
                               {
                                   m.m_iPosX = 1;
                                   m.m_iPosY = 2;
                                   m.m_iHeight = 1023;
                                   m.m_iDirection = 3;
                               });
    Case<THsMsgAskHouseItemNextState>(c,
                                      [](auto& m)
                                      {
                                          m.m_Key = Key();
                                          m.m_iState = 31;
                                          m.m_iValue = -1;
                                      });
    Case<THsMsgAskBuyHouseLock>(c,
                                [](auto& m)
                                {
                                    m.m_iBuildAreaIndex = 12;
                                    m.m_iConfirmed = 1;
                                });
    Case<THsMsgBuyHouse>(c, [](auto& m) { m.m_iValue = 127; });
    Empty<THsMsgAskBuyHouseUnlock>(c);
    Case<THsMsgAskAddItem>(c,
                           [](auto& m)
                           {
                               m.m_iBackpackItem = -9;
                               m.m_iPosX = 5;
                               m.m_iPosY = 6;
                               m.m_iHeight = 7;
                               m.m_iDirection = 1;
                               m.m_iCount = 2047;
                           });
    Empty<THsMsgAskDelItem>(c);
    Empty<THsMsgAskPutItemToBackpack>(c);
    Case<THsMsgAskGiveupHouse>(c, [](auto& m) { m.m_iHouseIndex = 5; });
    Case<THsMsgAskGiveupViceOwner>(c, [](auto& m) { m.m_iHouseIndex = 6; });
    Case<THsMsgAskDelViceOwner>(c,
                                [](auto& m)
                                {
                                    m.m_iHouseIndex = 6;
                                    m.m_iPlayerID = 7;
                                });
    Case<THsMsgAskAddFriend>(c,
                             [](auto& m)
                             {
                                 m.m_iHouseIndex = 6;
                                 m.m_sName = "Fred";
                             });
    Case<THsMsgAskDelFriend>(c,
                             [](auto& m)
                             {
                                 m.m_iHouseIndex = 6;
                                 m.m_iPlayerID = 8;
                             });
    Empty<THsMsgAskItemUseFinish>(c);
    Case<THsMsgAskCloseBroadCastEditor>(c, [](auto& m) { m.m_vLines = {{0, "top"}, {4, "end"}}; });
    Case<THsMsgAskChangeHouseStyle>(c,
                                    [](auto& m)
                                    {
                                        m.m_iHouseIndex = 1;
                                        m.m_iStyle = 2;
                                        m.m_iColor = 3;
                                    });
    Case<THsMsgAskChangeHouseName>(c, [](auto& m) { m.m_sText = "Home"; });
    Case<THsMsgAskPayforHouseKeep>(c, [](auto& m) { m.m_iHouseIndex = 2; });
    Case<THsMsgAskKickPlayer>(c, [](auto& m) { m.m_iPlayerID = 3; });
    Case<THsMsgQueryRemainChargeTime>(c, [](auto& m) { m.m_iHouseIndex = 4; });
    Case<THsMsgQueryHouseItemInfo>(c, [](auto& m) { m.m_Key = Key(); });
    Case<THsMsgAskBuyItem>(c,
                           [](auto& m)
                           {
                               m.m_Key = Key();
                               m.m_iCount = 3;
                               m.m_iPrice = 99;
                           });
    Case<THsMsgAskItemLog>(c,
                           [](auto& m)
                           {
                               m.m_iHouseIndex = 4;
                               m.m_iKind = 1;
                           });
    Case<THsMsgAskGetMoney>(c, [](auto& m) { m.m_iHouseIndex = 4; });
    Case<THsMsgInviteViceOwner>(c,
                                [](auto& m)
                                {
                                    m.m_iHouseIndex = 4;
                                    m.m_iPlayerID = 5;
                                });
    Case<THsMsgReplyInviteViceOwner>(c, [](auto& m) { m.m_iFlag = 1; });
    Case<THsMsgQueryItemStack>(c, [](auto& m) { m.m_Key = Key(); });
    Case<THsMsgAskSetRebornPoint>(c, [](auto& m) { m.m_iHouseIndex = 4; });
    Empty<THsMsgAskSwitchOwnerGM>(c);
    Case<THsMsgAskLockBackgroundItem>(c,
                                      [](auto& m)
                                      {
                                          m.m_iHouseIndex = 70000;
                                          // The high word is 1 and the low word 2. As the halves
                                          // differ, swapping them on just one side changes the
                                          // bytes.
                                          m.m_Key.m_llKey = 0x0000000100000002LL;
                                      });
    Case<THsMsgAskUnlockBackgroundItem>(c,
                                        [](auto& m)
                                        {
                                            m.m_iHouseIndex = 1;
                                            m.m_Key.m_llKey = -1;
                                        });
    Case<THsMsgAskAddBackgroundItem>(c,
                                     [](auto& m)
                                     {
                                         m.m_Key.m_llKey = 5;
                                         m.m_iPosX = 1;
                                         m.m_iPosY = 2;
                                         m.m_iHeight = 3;
                                         m.m_iDirection = 2;
                                     });
    Case<THsMsgAskUpdateHouse>(c,
                               [](auto& m)
                               {
                                   m.m_iHouseIndex = 1;
                                   m.m_iUpgrade = 1;
                               });
    Case<THsMsgLockGet>(c, [](auto& m) { m.m_iHouseIndex = 1; });
    Case<THsMsgLockSet>(c,
                        [](auto& m)
                        {
                            m.m_iHouseIndex = 1;
                            m.m_iLockLevel = 3;
                        });
    Case<THsMsgAskHouseGrowthLvUp>(c, [](auto& m) { m.m_iHouseIndex = 1; });
    Case<THsMsgAskUseSpecialFurniture>(c,
                                       [](auto& m)
                                       {
                                           m.m_iHouseIndex = 1;
                                           m.m_iItemIndex = 2;
                                           m.m_iInside = 1;
                                       });
    Case<THsMsgAskChangeUsageRights>(c, [](auto& m) { m.m_iFlag = 1; });
    return c;
}

// Writes a message, reads it into a new one, writes that again and compares the bytes. Then it
// tries each proper prefix, from 0 bytes to one byte short, and expects the read to fail. A case
// that cannot be read ends the helper, so later cases are not run.
void RoundTripAndCut(const std::vector<RoundTripCase>& cases)
{
    for (const RoundTripCase& c : cases)
    {
        const Bytes bytes = c.write();
        Bytes again;
        ASSERT_TRUE(c.readAndWrite(bytes, again)) << c.sName;
        EXPECT_EQ(bytes, again) << c.sName;
        for (size_t n = 0; n < bytes.size(); ++n)
        {
            Bytes cut(bytes.begin(), bytes.begin() + n);
            Bytes unused;
            EXPECT_FALSE(c.readAndWrite(cut, unused)) << c.sName << " cut to " << n;
        }
    }
}
} // namespace

TEST(THsHouseSystemMsgTest, EveryReplyRoundTripsAndEveryCutFails)
{
    DebugLogFile log;
    const std::vector<RoundTripCase> cases = InboundCases();
    ASSERT_EQ(39u, cases.size());
    // Lists just the replies with a larger limit. An id that is absent from the table must report
    // 128, so a limit changed by accident is noticed in both directions.
    const std::map<std::string, int> kSizes = {{"11522", 32768}, {"11523", 32768}, {"11528", 32768},
                                               {"11546", 512},   {"11567", 1024},  {"11574", 4500},
                                               {"11577", 800}};
    for (const RoundTripCase& c : cases)
        EXPECT_EQ(kSizes.count(c.sName) ? kSizes.at(c.sName) : 128, c.iMaxSize) << c.sName;
    RoundTripAndCut(cases);
}

TEST(THsHouseSystemMsgTest, EveryRequestRoundTripsAndEveryCutFails)
{
    DebugLogFile log;
    const std::vector<RoundTripCase> cases = RequestCases();
    ASSERT_EQ(45u, cases.size());
    // One request has a larger limit: 11578, THsMsgAskCloseBroadCastEditor, with the same 800 as
    // the reply 11577 that carries the editor's lines.
    for (const RoundTripCase& c : cases)
        EXPECT_EQ(c.sName == "11578" ? 800 : 128, c.iMaxSize) << c.sName;
    RoundTripAndCut(cases);
}

TEST(THsHouseSystemMsgTest, TheFactoryKnowsTheRepliesAndDropsABadOne)
{
    DebugLogFile log;
    GUtSerializableFactory factory;
    THsRegisterHouseReplies(factory);
    // The key takes 10 + 1 + 12 = 23 bits, with the item index last, so the cut made further down
    // hits the item index.
    const Bytes good = Plain(11558, [](BitPacker& p) { p.Put(7, 10).Put(1, 1).Put(300, 12); });
    std::vector<char> buf(good.begin(), good.end());
    GUtMemoryStream in(buf.data(), (int)buf.size());
    GUtSerializable* p = factory.Construct(&in, FALSE);
    ASSERT_NE(nullptr, p);
    // The cast shows that id 11558 led to the right class. pDel is read again after the second
    // Construct call, so the object must not be deleted in between.
    const THsMsgDelItem* pDel = dynamic_cast<THsMsgDelItem*>(p);
    ASSERT_NE(nullptr, pDel);
    EXPECT_EQ(300, pDel->m_Key.m_iItemIndex);
    // The same key cut short: refused, the prototype keeps the last key.
    std::vector<char> cut(buf.begin(), buf.end() - 1);
    GUtMemoryStream in2(cut.data(), (int)cut.size());
    EXPECT_EQ(nullptr, factory.Construct(&in2, FALSE));
    EXPECT_NE(std::string::npos, log.Text().find("msg 11558 dropped"));
    EXPECT_EQ(300, pDel->m_Key.m_iItemIndex);
}

TEST(THsHouseSystemMsgTest, RequestBodiesMatchTheirLayouts)
{
    const size_t uIDBytes = Plain(11521, [](BitPacker&) {}).size();
    THsMsgAskHouseInit init;
    EXPECT_EQ(Plain(11521, [](BitPacker&) {}), WriteLinkPayload(init));
    // A request without fields is its id and nothing else, not even a padding byte.
    EXPECT_EQ(uIDBytes, WriteLinkPayload(init).size());

    THsMsgAskGiveupHouse giveup;
    giveup.m_iHouseIndex = 5;
    BitPacker typed;
    // A typed 10-bit number takes 22 bits, 12 of them framing. THsMsgAskPayforHouseKeep below
    // sends the same house index as 10 plain bits, so the two forms cannot be exchanged although
    // the fields look alike.
    typed.PutTypeID(11560);
    const int iIDBits = typed.Bits();
    typed.PutTypedInt(5, 10);
    EXPECT_EQ(22, typed.Bits() - iIDBits);
    EXPECT_EQ(typed.LinkPayload(), WriteLinkPayload(giveup));
    THsMsgAskPayforHouseKeep keep;
    keep.m_iHouseIndex = 5;
    EXPECT_EQ(Plain(11583, [](BitPacker& p) { p.Put(5, 10); }), WriteLinkPayload(keep));

    THsMsgAskLockItem lock;
    lock.m_Key.m_iHouseIndex = 5;
    lock.m_Key.m_iItemIndex = 300;
    lock.m_Key.m_iInside = 1;
    // The order within the key depends on the message. This request puts the item index before the
    // inside bit; THsMsgQueryHouseItemInfo below puts the inside bit first. With 300 and 1 as
    // values, a swap changes the bytes.
    EXPECT_EQ(Plain(11532, [](BitPacker& p) { p.Put(5, 10).Put(300, 12).Put(1, 1); }),
              WriteLinkPayload(lock));
    THsMsgQueryHouseItemInfo info;
    info.m_Key = lock.m_Key;
    EXPECT_EQ(Plain(11590, [](BitPacker& p) { p.Put(5, 10).Put(1, 1).Put(300, 12); }),
              WriteLinkPayload(info));

    THsMsgAskLockBackgroundItem bg;
    bg.m_iHouseIndex = 9;
    bg.m_Key.m_llKey = (1LL << 32) | 2;
    // The house index has the full 32 bits here, and the key follows as high word 1, then low word
    // 2.
    EXPECT_EQ(Plain(11613, [](BitPacker& p) { p.Put(9, 32).Put(1, 32).Put(2, 32); }), WriteLinkPayload(bg));

    THsMsgAskCloseBroadCastEditor board;
    board.m_vLines = {{0, "Hi"}, {3, "Sale"}};
    EXPECT_EQ(
        Plain(11578, [](BitPacker& p) { p.Put(2, 3).Put(0, 3).PutString("Hi").Put(3, 3).PutString("Sale"); }),
        WriteLinkPayload(board));

    THsMsgAskUseSpecialFurniture use;
    use.m_iHouseIndex = 1;
    use.m_iItemIndex = 2;
    use.m_iInside = 1;
    BitPacker t;
    t.PutTypeID(11631).PutTypedInt(1, 32).PutTypedInt(2, 32).PutTypedInt(1, 32);
    EXPECT_EQ(t.LinkPayload(), WriteLinkPayload(use));
}

TEST(THsHouseSystemMsgTest, ARequestThatDoesNotFitIsRefusedBeforeSending)
{
    LogCapture log;
    THsMsgAskEnterItemEditMode enter;
    enter.m_iHouseIndex = 1023;
    // 1023 is the last index that 10 bits can hold and 1024 the first that must be refused, so
    // both sides of the limit are tried.
    EXPECT_TRUE(THsRequestFits(enter));
    enter.m_iHouseIndex = 1024;
    EXPECT_FALSE(THsRequestFits(enter));
    EXPECT_TRUE(log.Saw("THsSendRequest msg 11529 refused"));
    log.Clear();
    // A null stub can be passed because the size check comes first and already returns false for
    // 1024.
    EXPECT_FALSE(THsSendRequest(nullptr, enter));
    EXPECT_TRUE(log.Saw("refused"));
    // The stub is not reached: an unlinked stub that is asked to send marks itself disconnected.
    struct UnlinkedStub : TestSyncStub
    {
        UnlinkedStub() : TestSyncStub(1, 1) { m_iState = 0; }
    } stub;
    const int iState = stub.GetState();
    // Guards the test itself: if state 0 were the disconnected value, the state checks below could
    // not tell whether the stub had been asked to send.
    ASSERT_NE(GDsBase::GDS_SERVICE_DISCONNECTED, iState);
    EXPECT_FALSE(THsSendRequest(&stub, enter));
    EXPECT_EQ(iState, stub.GetState());
    enter.m_iHouseIndex = 1023;
    // This call returns false too, but for another reason. 1023 fits, so the stub is asked to send
    // and marks itself disconnected. That shows the unchanged state above came from the size
    // check.
    EXPECT_FALSE(THsSendRequest(&stub, enter));
    EXPECT_EQ(GDsBase::GDS_SERVICE_DISCONNECTED, stub.GetState());

    THsMsgAskLockItem lock;
    // A negative index has no form in the unsigned 12 bits, so it must be refused and not cut down
    // to 4095.
    lock.m_Key.m_iItemIndex = -1;
    EXPECT_FALSE(THsRequestFits(lock));
    THsMsgAskAddFriend name;
    // 2000 characters go far beyond the 128 bytes this request may take, so here the total size is
    // the limit and not the width of a field.
    name.m_sName = GUtString(std::string(2000, 'x').c_str());
    EXPECT_FALSE(THsRequestFits(name));
    THsMsgLockGet big;
    big.m_iHouseIndex = 70000; // 32 bits in the newer requests
    EXPECT_TRUE(THsRequestFits(big));
}

TEST(THsHouseSystemMsgTest, FlippedBitsInEveryReplyNeverReadOutsideThePayload)
{
    DebugLogFile log;
    GUtSerializableFactory factory;
    THsRegisterHouseReplies(factory);
    // The fixed seed gives the same damage in each run, so a failure can be repeated. The
    // generator relies on unsigned wrap-around and drops the low 8 bits, which repeat after short
    // periods in this kind of generator.
    uint32_t uSeed = 12345;
    auto next = [&uSeed]
    {
        uSeed = uSeed * 1664525u + 1013904223u;
        return uSeed >> 8;
    };
    // 39 replies with 200 rounds each make 7800 payloads. The factory is kept throughout, so a
    // read also meets whatever earlier rounds left in its messages.
    for (const RoundTripCase& c : InboundCases())
    {
        const Bytes good = c.write();
        for (int iRound = 0; iRound < 200; ++iRound)
        {
            // Starts from the good bytes again, so damage does not add up over the rounds. Up to
            // three bits are flipped, and picking the same bit twice undoes the flip. The test for
            // more than 4 bytes also keeps the modulo from dividing by zero.
            Bytes bytes = good;
            // Keep the id; spoil some body bits and sometimes the length.
            for (int i = 0; i < 3 && bytes.size() > 4; ++i)
                bytes[4 + next() % (bytes.size() - 4)] ^= (unsigned char)(1u << (next() % 8));
            // About one round in four also changes the length, to anything from 0 up to the full
            // size, so the cut may fall inside the id.
            if (next() % 4 == 0)
                bytes.resize(next() % (bytes.size() + 1));
            std::vector<char> buf(bytes.begin(), bytes.end());
            // The spare byte lies beyond the length passed to the stream and gives a payload of
            // length 0 a buffer to point at.
            buf.push_back(0);
            GUtMemoryStream in(buf.data(), (int)bytes.size());
            GUtSerializable* p = factory.Construct(&in, FALSE);
            // Both results are accepted, because damaged bits can still form a valid message. Such
            // a message is written out as well, since a bad count or string taken in by the reader
            // could do its harm there. No value is compared; the test passes by running to its
            // end.
            if (p)
            {
                // The output buffer has 32768 bytes, the largest size limit among the replies.
                GUtMemoryStream out(32768, TRUE);
                out.SetRefuseOverflow(TRUE);
                p->SerializeTo(&out);
            }
        }
    }
}
