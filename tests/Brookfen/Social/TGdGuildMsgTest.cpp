/*
 * Checks the guild messages bit by bit and the guild level table by value. Expected payloads are
 * packed by hand with BitPacker, field by field with their widths, and held against what the
 * message classes write and read. Simple messages go through one table of cases; member pages,
 * guild information and cut payloads have tests of their own because counts, flags and missing
 * bits decide how far reading goes. The level tests parse a row of text cells and then compute
 * percentages from it. The tests share no state, so they can run in any order.
 */
#include "Brookfen/Social/TGdGuildMsg.h"

#include "Brookfen/Social/TGdGuildLevelTable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/RowWriter.h"
#include "support/SyncFixtures.h"
#include "support/WireCases.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

using qmtest::WireCase;

// M has to be named at each call, since a lambda does not let the compiler deduce it from a
// std::function parameter.
template <class M>
WireCase Case(const char* pName, std::function<void(M&)> fill, std::function<void(BitPacker&)> pack)
{
    return qmtest::MakeWireCase<M>(pName, fill, pack);
}

// Each case pairs a filled message with its expected bits. To change a field's width or place,
// change the pack lambda with it. Values often use a field's top bit, so a field that is too
// narrow shows up.
std::vector<WireCase> Cases()
{
    std::vector<WireCase> c;
    c.push_back(Case<TGdMsgAskCreateGuild>(
        "AskCreateGuild",
        [](TGdMsgAskCreateGuild& m)
        {
            m.m_iOID = 0x1ABCDEF;
            m.m_sName = "Oaks";
        },
        [](BitPacker& p) { p.Put(0x1ABCDEF, 25).PutString("Oaks"); }));
    c.push_back(Case<TGdMsgKickMember>(
        "KickMember",
        [](TGdMsgKickMember& m)
        {
            // The cast makes this a negative int; the same 32 bits must go out unchanged.
            m.m_iGuildID = (int)0xF00DBEEF;
            m.m_iOID = 77;
            // Needs bit 24, the highest of a 25-bit id, while the page below is 31, the largest
            // value five bits hold.
            m.m_iMemberID = 0x1000001;
            m.m_iPage = 31;
        },
        [](BitPacker& p) { p.Put(0xF00DBEEF, 32).Put(77, 25).Put(0x1000001, 25).Put(31, 5); }));
    c.push_back(Case<TGdMsgAskMemberData>(
        "AskMemberData",
        [](TGdMsgAskMemberData& m)
        {
            m.m_iOID = 5;
            m.m_iPage = 17;
        },
        [](BitPacker& p) { p.Put(5, 25).Put(17, 5); }));
    c.push_back(Case<TGdMsgUpdateAidRate>(
        "UpdateAidRate",
        [](TGdMsgUpdateAidRate& m)
        {
            m.m_iPlayerID = 1234;
            m.m_iAidRate = 50;
        },
        [](BitPacker& p) { p.Put(1234, 25).Put(50, 8); }));
    c.push_back(Case<TGdMsgInviteJoin>(
        "InviteJoin",
        [](TGdMsgInviteJoin& m)
        {
            m.m_iInviterID = 3;
            m.m_iTargetID = 0x1FFFFFF;
        },
        [](BitPacker& p) { p.Put(3, 25).Put(0x1FFFFFF, 25); }));
    c.push_back(Case<TGdMsgChangePosition>(
        "ChangePosition",
        [](TGdMsgChangePosition& m)
        {
            m.m_iOID = 9;
            m.m_iMemberID = 10;
            m.m_iPosition = 1;
        },
        [](BitPacker& p) { p.Put(9, 25).Put(10, 25).Put(1, 2); }));
    c.push_back(Case<TGdMsgUpdateTopicAndBulletin>(
        "UpdateTopicAndBulletin",
        [](TGdMsgUpdateTopicAndBulletin& m)
        {
            m.m_iOID = 2;
            m.m_sTopic = "t";
            // An empty string still takes its place in the payload, so the reader finds the end of
            // the message where it expects it.
            m.m_sBulletin = "";
        },
        [](BitPacker& p) { p.Put(2, 25).PutString("t").PutString(""); }));
    // The second field is not set and goes out as 32 zero bits; it is not left out.
    c.push_back(Case<TGdMsgAskGuildAllData>(
        "AskGuildAllData", [](TGdMsgAskGuildAllData& m) { m.m_iOID = 8; },
        [](BitPacker& p) { p.Put(8, 25).Put(0, 32); }));
    // This message and the next two have no fields, so both lambdas are empty and only the type id
    // is left to write.
    c.push_back(Case<TGdMsgEnthuListGetCR>(
        "EnthuListGetCR", [](TGdMsgEnthuListGetCR&) {}, [](BitPacker&) {}));
    c.push_back(Case<TGdMsgEnthuSettingGetCR>(
        "EnthuSettingGetCR", [](TGdMsgEnthuSettingGetCR&) {}, [](BitPacker&) {}));
    c.push_back(Case<TGdMsgOpenCreateGuildUi>(
        "OpenCreateGuildUi", [](TGdMsgOpenCreateGuildUi&) {}, [](BitPacker&) {}));
    c.push_back(Case<TGdMsgGetGuildIconData>(
        "GetGuildIconData without digest",
        [](TGdMsgGetGuildIconData& m)
        {
            m.m_iOID = 4;
            m.m_iGuildID = 0x80000001;
            m.m_iHasDigest = 0;
            // The digest is filled on purpose: with the flag at 0 none of it may appear, and the
            // body ends after the flag bit.
            std::memset(m.m_acDigest, 'a', sizeof(m.m_acDigest));
        },
        [](BitPacker& p) { p.Put(4, 25).Put(0x80000001, 32).Put(0, 1); }));
    c.push_back(Case<TGdMsgGetGuildIconData>(
        "GetGuildIconData with digest",
        [](TGdMsgGetGuildIconData& m)
        {
            m.m_iOID = 4;
            m.m_iGuildID = 6;
            m.m_iHasDigest = 1;
            std::memset(m.m_acDigest, 'b', sizeof(m.m_acDigest));
        },
        [](BitPacker& p)
        {
            // With the flag at 1 the bits are padded to a byte boundary before the 32 digest
            // bytes. Without Align each of those bytes would be shifted.
            p.Put(4, 25).Put(6, 32).Put(1, 1).Align();
            for (int i = 0; i < 32; ++i)
                p.Put('b', 8);
        }));
    c.push_back(Case<TGdMsgGuildIconData>(
        "GuildIconData with error",
        [](TGdMsgGuildIconData& m)
        {
            m.m_iGuildID = 6;
            m.m_iError = 1;
            // The icon flag goes out as 1, but with the error set no icon data follows it. The
            // leading 25-bit value is unset and goes out as 0.
            m.m_iHasIcon = 1;
        },
        [](BitPacker& p) { p.Put(0, 25).Put(6, 32).Put(1, 1).Put(1, 1); }));
    c.push_back(Case<TGdMsgChangeLeaderSuccess>(
        "ChangeLeaderSuccess",
        [](TGdMsgChangeLeaderSuccess& m)
        {
            m.m_iOldLeaderID = 11;
            m.m_iNewLeaderID = 12;
            m.m_sNewLeaderName = "Bo";
        },
        [](BitPacker& p) { p.Put(0, 25).Put(11, 25).Put(12, 25).PutString("Bo"); }));
    c.push_back(Case<TGdMsgEnthuListGetRC>(
        "EnthuListGetRC",
        [](TGdMsgEnthuListGetRC& m)
        {
            m.m_iResult = 2;
            TGdEnthuGuildEntry e;
            e.m_iGuildID = 40;
            e.m_iLeaderID = 41;
            // Text 1 is left out here and must be written as an empty string between "a" and "c".
            // The count in front of the entries has five bits, so it can say at most 31.
            e.m_sText[0] = "a";
            e.m_sText[2] = "c";
            m.m_Entries.push_back(e);
        },
        [](BitPacker& p)
        { p.Put(2, 8).Put(1, 5).Put(40, 32).Put(41, 25).PutString("a").PutString("").PutString("c"); }));
    return c;
}

TEST(TGdGuildMsgTest, MessagesWriteTheirFieldsAsBareBitsAndReadBack)
{
    qmtest::ExpectWireCases(Cases());
}

TEST(TGdGuildMsgTest, EmptyBodiesAndTheIconRequestWithoutDigestEndWhereTheirFieldsDo)
{
    // The type id takes 28 bits; nothing follows it.
    TGdMsgOpenCreateGuildUi open;
    // 28 bits round up to 4 bytes.
    EXPECT_EQ(WriteLinkPayload(open).size(), 4u);
    GUtMemoryStream s(64, TRUE);
    TGdMsgGetGuildIconData ask;
    ask.m_iHasDigest = 0;
    ask.SerializeTo(&s);
    // SerializeTo writes the body without the type id: 25 bits of player id, 32 of guild id and 1
    // flag make 58.
    EXPECT_EQ(s.GetBitSize(), 58);
}

// Packs member i in wire order, with values that mostly differ between fields so that swapped ones
// are noticed. Member 7 gets id 107, name "m7", position 1, job 17, level 27, sublevel 37, gender
// 1, aid rate 35, region 207, name index 3 and online 1.
BitPacker& PutMember(BitPacker& p, int i)
{
    const std::string sName = "m" + std::to_string(i);
    return p.Put(100 + i, 25)
        .PutString(sName.c_str())
        .Put(i % 3, 2)
        .Put(10 + i, 8)
        .Put(20 + i, 8)
        .Put(30 + i, 8)
        .Put(i % 2, 2)
        .Put(i * 5, 8)
        .Put(200 + i, 8)
        .Put(i % 4, 2)
        .Put(i % 2, 1);
}

TEST(TGdGuildMsgTest, AMemberPageOfEightCarriesEightMembersAndOfNineNone)
{
    BitPacker p;
    // The 4-bit count comes before the 25-bit value, and the members follow directly.
    p.PutTypeID(12682).Put(8, 4).Put(0x155, 25);
    for (int i = 0; i < 8; ++i)
        PutMember(p, i);
    TGdMsgGuildMemberData page;
    ASSERT_TRUE(ReadLinkPayload(page, p.LinkPayload()));
    ASSERT_EQ(page.MemberCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        const TGdGuildMemberData& m = page.m_Members[i];
        EXPECT_EQ(m.m_iID, 100 + i);
        EXPECT_STREQ(m.m_sName.c_str(), ("m" + std::to_string(i)).c_str());
        EXPECT_EQ(m.m_iPosition, i % 3);
        EXPECT_EQ(m.m_iJob, 10 + i);
        EXPECT_EQ(m.m_iLevel, 20 + i);
        EXPECT_EQ(m.m_iSubLevel, 30 + i);
        EXPECT_EQ(m.m_iGender, i % 2);
        EXPECT_EQ(m.m_iAidRate, i * 5);
        EXPECT_EQ(m.m_iRegion, 200 + i);
        EXPECT_EQ(m.m_iRegionNameIndex, i % 4);
        EXPECT_EQ(m.m_iOnline, i % 2);
    }
    // Writing the page again must give the same bytes, which also covers the 25-bit value that is
    // not checked by itself.
    EXPECT_EQ(WriteLinkPayload(page), p.LinkPayload());

    // Count 9: the members that follow are not read, and writing stops after the 25-bit value too.
    BitPacker nine;
    nine.PutTypeID(12682).Put(9, 4).Put(0, 25);
    for (int i = 0; i < 9; ++i)
        PutMember(nine, i);
    TGdMsgGuildMemberData none;
    // Reading succeeds although the bits of nine members are left over; unread bits at the end are
    // no error.
    ASSERT_TRUE(ReadLinkPayload(none, nine.LinkPayload()));
    EXPECT_EQ(none.MemberCount(), 0);
    EXPECT_EQ(none.m_Members[0].m_iID, 0);
    // 28 bits of type id and 29 of count and value are 57, rounded up to 8 bytes.
    EXPECT_EQ(WriteLinkPayload(none).size(), (28u + 29u + 7u) / 8u);
}

TEST(TGdGuildMsgTest, GuildInfoDataDecodesEveryField)
{
    BitPacker p;
    p.PutTypeID(12681)
        .Put(0x1000002, 25)
        .PutString("Oaks")
        .PutString("Ann")
        .PutString("Hill")
        .PutString("Top");
    // The neighbouring 8-bit numbers are all different, so a swap among them would be seen.
    p.PutString("News").Put(7, 8).Put(120, 8).Put(33, 8).Put(44, 8).Put(5, 8).Put(0xDEADBEEF, 32).Put(1, 2);
    TGdMsgGuildInfoData m;
    ASSERT_TRUE(ReadLinkPayload(m, p.LinkPayload()));
    EXPECT_EQ(m.m_iValue, 0x1000002);
    EXPECT_STREQ(m.m_sGuildName.c_str(), "Oaks");
    EXPECT_STREQ(m.m_sLeaderName.c_str(), "Ann");
    EXPECT_STREQ(m.m_sRedoubt.c_str(), "Hill");
    EXPECT_STREQ(m.m_sTopic.c_str(), "Top");
    EXPECT_STREQ(m.m_sBulletin.c_str(), "News");
    EXPECT_EQ(m.m_iOnlineCount, 7);
    EXPECT_EQ(m.m_iMemberCount, 120);
    EXPECT_EQ(m.m_iAverageH, 33);
    EXPECT_EQ(m.m_iAverageR, 44);
    EXPECT_EQ(m.m_iLevel, 5);
    // The field is a signed int and holds this value as a negative number, so it is compared as
    // unsigned.
    EXPECT_EQ((uint32_t)m.m_iExp, 0xDEADBEEFu);
    EXPECT_EQ(m.m_iPosition, 1);
}

TEST(TGdGuildMsgTest, ACutBodyIsUnreadable)
{
    BitPacker p;
    // Only two ids are packed, and the result message needs more fields than that, so reading must
    // report failure.
    p.PutTypeID(12695).Put(1, 25).Put(2, 25);
    TGdMsgChangePositionResult m;
    EXPECT_FALSE(ReadLinkPayload(m, p.LinkPayload()));
    BitPacker icon;
    // No error and an icon flag of 1 promise icon data, but just one byte follows the padding.
    icon.PutTypeID(12717).Put(0, 25).Put(3, 32).Put(0, 1).Put(1, 1).Align().Put(1, 8);
    TGdMsgGuildIconData data;
    EXPECT_FALSE(ReadLinkPayload(data, icon.LinkPayload()));
    // A list count the bits cannot hold.
    BitPacker list;
    // The count claims 31 entries and no entry bits follow. Reading must fail and leave no
    // half-read entries in the list.
    list.PutTypeID(12720).Put(0, 8).Put(31, 5);
    TGdMsgEnthuListGetRC rows;
    EXPECT_FALSE(ReadLinkPayload(rows, list.LinkPayload()));
    EXPECT_TRUE(rows.m_Entries.empty());
}

TEST(TGdGuildLevelTableTest, RowsTakeTheirColumnsAndFactorsAreTheRatesOverAHundred)
{
    qmtest::RowWriter row(qmtest::Keyed(11));
    // Column 1 is the needed experience, columns 2 to 9 are the eight rates and column 10 is the
    // text. Hexadecimal "0x7D" reads as 125, and the space before 95 is skipped.
    row.Id(3)
        .Set(1, "2000")
        .SetRun(2, {"110", "100", "0x7D", " 95", "-1", "250", "0", "1"})
        .Set(10, "Level three!");
    TGdGuildLevelTableEntry e;
    e._UpdateByString(row.Cells());
    EXPECT_EQ(e.m_iNeedExp, 2000);
    const int aRates[8] = {110, 100, 125, 95, -1, 250, 0, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(e.m_aRate[i], aRates[i]) << i;
    EXPECT_FLOAT_EQ(e.m_aFactor[0], 1.1f);
    EXPECT_FLOAT_EQ(e.m_aFactor[1], 1.0f);
    EXPECT_FLOAT_EQ(e.m_aFactor[3], 0.95f);
    // A negative rate is taken unsigned.
    EXPECT_FLOAT_EQ(e.m_aFactor[4], 4294967295.0f / 100.0f);
    EXPECT_STREQ(e.m_sLevelUpText.c_str(), "Level three!");

    // With 2000 needed, 500 gives 25 and 1999 gives 99.95. From 2000 on the result stays at 99.99,
    // so 100 is not reached. The negative values count as unsigned, which puts them far above 2000
    // and at the same limit.
    struct
    {
        int iExp;
        float fPercent;
    } aCases[] = {{0, 0.0f}, {500, 25.0f}, {1999, 99.95f}, {2000, 99.99f}, {5000, 99.99f},
                   // Experience past 2^31 arrives as a negative int.
                   {-1, 99.99f}, {INT32_MIN, 99.99f}};
    for (const auto& c : aCases)
        EXPECT_FLOAT_EQ(TGdGuildExpPercent(&e, c.iExp), c.fPercent) << c.iExp;
    EXPECT_FLOAT_EQ(TGdGuildExpPercent(nullptr, 100), 0.0f);
    // An entry that was never filled gives 0 percent, so the missing need does not end up as a
    // divisor.
    TGdGuildLevelTableEntry noNeed;
    EXPECT_FLOAT_EQ(TGdGuildExpPercent(&noNeed, 100), 0.0f);
}

// Id 0 marks a slot as empty, so a fresh record must start with it; position 2 is the lowest rank,
// which keeps an unfilled record from passing for a leader at 0.
TEST(TGdGuildMemberDataTest, ARecordAloneIsAnEmptySlotOfACommonMember)
{
    TGdGuildMemberData m;
    EXPECT_EQ(m.m_iID, 0);
    EXPECT_EQ(m.m_iPosition, 2);
}
} // namespace
