/*
 * Pins the bit layout of the GM command replies in both directions: known bytes are read into a
 * message, and writing that message must give the same bytes. Fields are packed without gaps from
 * the lowest bit of each byte up, while the text of a string starts on a byte boundary after its
 * length. ReadStream feeds bytes to SerializeFrom, Written collects what SerializeTo produces, and
 * ExpectLayout chains the two. Cut payloads and impossible counts must make SerializeFrom return
 * false.
 */
#include "Brookfen/Client/TGcGmCommandMsg.h"

#include "KLib/Utility/GUtStream.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A read stream over hand-written payload bytes (the body after the type id), checked framing on as the
// link leaves it.
struct ReadStream
{
    explicit ReadStream(std::vector<unsigned char> bytes)
        : m_Bytes(std::move(bytes)), m_Stream(reinterpret_cast<char*>(m_Bytes.data()), (int)m_Bytes.size())
    {
    }
    // Must stay declared before m_Stream: members are built in declaration order, and the stream
    // takes its pointer and size from this vector once it is filled.
    std::vector<unsigned char> m_Bytes;
    GUtMemoryStream m_Stream;
};

template <class M> std::vector<unsigned char> Written(M& msg)
{
    GUtMemoryStream stream(128, TRUE);
    msg.SerializeTo(&stream);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(stream.GetBuffer());
    // Rounds the bit count up to whole bytes: 37 bits give (37 + 7) / 8 = 5. Padding bits in the
    // last byte are therefore compared too.
    return std::vector<unsigned char>(p, p + (stream.GetBitSize() + 7) / 8);
}

// 12549: object id 1 in 25 bits, then count 5 in 12 bits at bit 25.
const std::vector<unsigned char> kOnlinePlayer = {0x01, 0x00, 0x00, 0x0A, 0x00};

// 12568: object id 0; one group; "A", "B" (11-bit length 2, padding, bytes and NUL), leader 3, alive 2,
// all 4.
const std::vector<unsigned char> kWhoTeam = {0x00, 0x00, 0x00, 0x02, 0x40, 0x00, 0x41, 0x00, 0x02, 0x00,
                                             0x42, 0x00, 0x03, 0x00, 0x00, 0x04, 0x80, 0x00, 0x00};

} // namespace

TEST(GmCommandMsgTest, OnlinePlayerResultLayout)
{
    ReadStream in(kOnlinePlayer);
    TGcMsgOnlinePlayerResult msg;
    ASSERT_TRUE(msg.SerializeFrom(&in.m_Stream));
    EXPECT_EQ(msg.m_iObjectID, 1);
    EXPECT_EQ(msg.m_iPlayerCount, 5);
    // ReadStream leaves the type check on, so it was SerializeFrom that switched it off.
    EXPECT_FALSE(in.m_Stream.IsTypeCheck());
    EXPECT_EQ(Written(msg), kOnlinePlayer);
    EXPECT_EQ(msg.GetTypeID(), 12549);
    EXPECT_EQ(msg.GetMaxSize(), 128);
}

TEST(GmCommandMsgTest, WhoTeamLayout)
{
    // The second string ends at byte 12, which is bit 96. Leader (25 bits), alive (12) and all
    // (12) follow without gaps and end at bit 145, so the payload takes 19 bytes.
    ReadStream in(kWhoTeam);
    TGcMsgSendWhoTeamToGM msg;
    ASSERT_TRUE(msg.SerializeFrom(&in.m_Stream));
    ASSERT_EQ(msg.m_Groups.size(), 1u);
    EXPECT_STREQ(msg.m_Groups[0].m_sGroupName.c_str(), "A");
    EXPECT_STREQ(msg.m_Groups[0].m_sLeaderName.c_str(), "B");
    EXPECT_EQ(msg.m_Groups[0].m_iLeaderOID, 3);
    EXPECT_EQ(msg.m_Groups[0].m_iAliveCount, 2);
    EXPECT_EQ(msg.m_Groups[0].m_iAllCount, 4);
    EXPECT_EQ(Written(msg), kWhoTeam);
}

TEST(GmCommandMsgTest, TruncatedListStopsAtTheFirstFailedRead)
{
    // The same group, but the count says 2 and the payload ends after the first group.
    std::vector<unsigned char> bytes = kWhoTeam;
    // The count starts at bit 25, the second bit of byte 3, so 0x02 means 1 and 0x04 means 2.
    bytes[3] = 0x04;
    ReadStream in(bytes);
    TGcMsgSendWhoTeamToGM msg;
    EXPECT_FALSE(msg.SerializeFrom(&in.m_Stream));
    // Keeping the complete first group or dropping it are both accepted; a half-read second one is
    // not.
    EXPECT_LE(msg.m_Groups.size(), 1u);
}

TEST(GmCommandMsgTest, ListCountPastTheRemainingBitsIsRefusedUnread)
{
    // The count has seven one bits in 0xFE and five in 0x1F, twelve in all, which is 4095. Only 11
    // bits follow it, far too few for that many groups.
    struct Case
    {
        const char* pName;
        std::vector<unsigned char> bytes;
    } cases[] = {
        // object id 0, count 4095 at bits 25-36, nothing after.
        {"who team", {0x00, 0x00, 0x00, 0xFE, 0x1F, 0x00}},
    };
    for (const Case& c : cases)
    {
        {
            ReadStream in(c.bytes);
            TGcMsgSendWhoTeamToGM msg;
            EXPECT_FALSE(msg.SerializeFrom(&in.m_Stream)) << c.pName;
            EXPECT_TRUE(msg.m_Groups.empty()) << c.pName;
            // A capacity of 0 shows that the count was refused before any room was reserved for
            // it.
            EXPECT_EQ(msg.m_Groups.capacity(), 0u) << c.pName;
        }
        {
            ReadStream in(c.bytes);
            TGcMsgSendWhoTeamDToGM msg;
            EXPECT_FALSE(msg.SerializeFrom(&in.m_Stream)) << c.pName;
            EXPECT_TRUE(msg.m_Groups.empty()) << c.pName;
        }
    }
}

TEST(GmCommandMsgTest, NestedMemberListRoundTrips)
{
    TGcMsgSendWhoTeamDToGM msg;
    msg.m_iObjectID = 9;
    TGcGroupDetail group;
    group.m_sGroupName = "G";
    group.m_Members.push_back({GUtString("M1"), 11, 1, 3});
    group.m_Members.push_back({GUtString("M2"), 12, 0, 4});
    msg.m_Groups.push_back(group);
    std::vector<unsigned char> bytes = Written(msg);
    ReadStream in(bytes);
    TGcMsgSendWhoTeamDToGM back;
    ASSERT_TRUE(back.SerializeFrom(&in.m_Stream));
    ASSERT_EQ(back.m_Groups.size(), 1u);
    ASSERT_EQ(back.m_Groups[0].m_Members.size(), 2u);
    EXPECT_EQ(back.m_Groups[0].m_Members[0].m_iDead, 1);
    EXPECT_EQ(back.m_Groups[0].m_Members[1].m_iJob, 4);
    EXPECT_STREQ(back.m_Groups[0].m_Members[1].m_sName.c_str(), "M2");

    // A member list that claims more members than remain fails the message.
    bytes.resize(bytes.size() - 4);
    ReadStream cut(bytes);
    EXPECT_FALSE(back.SerializeFrom(&cut.m_Stream));
}

TEST(GmCommandMsgTest, SendIntMsgLayout)
{
    // kind 1 (2 bits), minutes 3 (24 bits from bit 2), reason "x": length 2 at bit 26, bytes from byte 5.
    const std::vector<unsigned char> bytes = {0x0D, 0x00, 0x00, 0x08, 0x00, 0x78, 0x00};
    // 0x0D is binary 1101: the low two bits give kind 1 and the next two give minutes 3. The
    // length ends at bit 37, so three padding bits come before the text.
    ReadStream in(bytes);
    TGcMsgSendIntMsgToClient msg;
    ASSERT_TRUE(msg.SerializeFrom(&in.m_Stream));
    EXPECT_EQ(msg.m_iKind, 1);
    EXPECT_EQ(msg.m_iMinutes, 3);
    EXPECT_STREQ(msg.m_sReason.c_str(), "x");
    EXPECT_EQ(Written(msg), bytes);
}

namespace
{
// Writes the message, compares with the hand-packed bits, then reads them into a fresh message that must
// write the same bits again.
template <class M> void ExpectLayout(M& msg, const BitPacker& expected, const char* pName)
{
    const std::vector<unsigned char> bytes(expected.Bytes().begin(), expected.Bytes().end());
    EXPECT_EQ(Written(msg), bytes) << pName;
    ReadStream in(bytes);
    M back;
    ASSERT_TRUE(back.SerializeFrom(&in.m_Stream)) << pName;
    // Comparing a second write lets one helper serve messages with different fields. A field lost
    // in reading shows up only if the test gave it a value other than its default.
    EXPECT_EQ(Written(back), bytes) << pName;
}
} // namespace

TEST(GmCommandMsgTest, EveryReplyKeepsItsFieldWidths)
{
    TGcMsgSendWhoDataToGM who;
    who.m_iObjectID = 1;
    // Needs all 25 bits. Likewise 0x7FFF fills 15 bits, 0x1FFF fills 13 and position 3 fills 2, so
    // a narrower field would cut the value.
    who.m_iPlayerOID = 0x1ABCDEF;
    who.m_sName = "Ann";
    who.m_iLevel = 200;
    who.m_iJob = 9;
    who.m_sGuildName = "G";
    who.m_iGuildPosition = 3;
    who.m_iX = 0x7FFF;
    who.m_iY = 5;
    who.m_iZ = 0x1FFF;
    BitPacker pWho;
    pWho.Put(1, 25).Put(0x1ABCDEF, 25).PutString("Ann").Put(200, 8).Put(9, 8).PutString("G").Put(3, 2);
    pWho.Put(0x7FFF, 15).Put(5, 15).Put(0x1FFF, 13);
    ExpectLayout(who, pWho, "12551");

    TGcMsgSetConcurrentMaxResult setMax;
    // Sets the lowest and the highest of the 25 bits.
    setMax.m_iValue = 0x1000001;
    ExpectLayout(setMax, BitPacker().Put(0x1000001, 25), "12559");

    TGcMsgGetConcurrentMaxResult getMax;
    getMax.m_iObjectID = 2;
    getMax.m_iLimit = 4095;
    ExpectLayout(getMax, BitPacker().Put(2, 25).Put(4095, 12), "12560");

    TGcMsgSendTextMsgToClient text;
    text.m_iObjectID = 3;
    text.m_sText = "hi";
    ExpectLayout(text, BitPacker().Put(3, 25).PutString("hi"), "12562");

    TGcMsgConcurrent concurrent;
    concurrent.m_iObjectID = 4;
    concurrent.m_iCount = 77;
    ExpectLayout(concurrent, BitPacker().Put(4, 25).Put(77, 12), "12564");

    TGcMsgRsummonResult rsummon;
    rsummon.m_iObjectID = 5;
    rsummon.m_iResult = 3;
    ExpectLayout(rsummon, BitPacker().Put(5, 25).Put(3, 2), "12565");

    TGcMsgRegionPlayer region;
    region.m_iPlayerCount = 12;
    ExpectLayout(region, BitPacker().Put(12, 12), "12566");

    TGcMsgSendWhoTeamDToGM detail;
    detail.m_iObjectID = 6;
    TGcGroupDetail group;
    group.m_sGroupName = "R";
    group.m_Members.push_back({GUtString("M"), 55, 1, 8});
    detail.m_Groups.push_back(group);
    BitPacker pDetail;
    // The member count comes straight after the group name; this reply carries no leader or head
    // counts, unlike 12568.
    pDetail.Put(6, 25).Put(1, 12).PutString("R").Put(1, 12).PutString("M").Put(55, 25).Put(1, 1).Put(8, 8);
    ExpectLayout(detail, pDetail, "12569");

    TGcMsgSendWhoquanDataToGM quan;
    quan.m_iObjectID = 7;
    quan.m_iRegionNo = 250;
    quan.m_Players.push_back({99, GUtString("P"), GUtString(), 1});
    BitPacker pQuan;
    pQuan.Put(7, 25).Put(250, 8).Put(1, 12).Put(99, 25).PutString("P").PutString("").Put(1, 1);
    ExpectLayout(quan, pQuan, "12570");
}
