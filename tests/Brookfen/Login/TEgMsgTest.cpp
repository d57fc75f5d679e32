/*
 * Checks the gateway's login and character messages from two sides. Some tests compare the written
 * payload with literal bytes or with an independently packed one, which pins field order and
 * widths; others write a message, read it into a second object and compare the fields. Both are
 * needed, because a mistake made alike in writing and reading cancels out in a round trip. The
 * rest covers the limits: values too wide for their field, a target that still holds older data,
 * and payloads cut short.
 */
#include "Brookfen/Login/TEgMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

// Turns spaced hex pairs into bytes. sscanf does not count %n in its result, so the loop runs as
// long as one number is read and moves on by the characters that number took; it ends at the end
// of the text or at the first thing that is not hex.
Bytes Hex(const char* pText)
{
    Bytes b;
    unsigned int v = 0;
    int n = 0;
    while (std::sscanf(pText, " %2x%n", &v, &n) == 1)
    {
        b.push_back((unsigned char)v);
        pText += n;
    }
    return b;
}

// Fills slot 0 only; the arrays are indexed by field first and slot second. The equipment numbers
// rise by one per place, from 1000 and from 2000, so two places swapped on the wire change the
// bytes. kList must have at least kListFields values, or the loop reads past it.
TEgMsgPlayerData OneCharacter()
{
    TEgMsgPlayerData m;
    const int kList[] = {123, 1, 9, 200, 50, 51, 52, 53, 54, 55, 56, 127, 19};
    for (int f = 0; f < TEgMsgPlayerData::kListFields; ++f)
        m.m_aiList[f][0] = kList[f];
    for (int e = 0; e < TEgMsgPlayerData::kEquipSlots; ++e)
        m.m_aiEquipItem[e][0] = 1000 + e;
    for (int e = 0; e < TEgMsgPlayerData::kRobotEquipSlots; ++e)
        m.m_aiRobotEquipItem[e][0] = 2000 + e;
    m.m_asName[0] = "Hero";
    return m;
}
} // namespace

// Bytes written by an independent bit packer from the field tables. The gateway messages keep typed
// framing: an integer is tag 0 (3 bits), its width (6 bits), the value, end mark 5 (3 bits); a string is
// tag 3, its length with the zero (11 bits), padding to the byte, the bytes, end mark 5.
TEST(TEgMsgTest, WireBytesMatchTheFieldTables)
{
    // The first four values differ in size and the third is 0, so a field left out or moved shows
    // up in the bytes. Changing a width or the order in the message must fail here even if the
    // reader is changed to match.
    TEgMsgCheck check;
    check.m_iFirst = 2;
    check.m_iSecond = 4;
    check.m_iThird = 0;
    check.m_iAccountID = 1000001;
    check.m_iLoginCode = 305419896;
    EXPECT_EQ(Hex("80 fc 5a 0a 50 00 00 00 a0 00 09 00 00 00 0a 10 00 00 00 a0 00 83 84 1e 00 0a 10 cf 8a 46 a2"),
              WriteLinkPayload(check));

    TEgMsgChangeRgn region;
    region.m_iOID = 77;
    region.m_iLoginCode = -2;
    region.m_iRegionID = 3;
    region.m_sRgnIP = "10.0.0.9";
    // Above 32767, so a port held as a signed 16-bit number would not survive.
    region.m_iRgnPort = 40000;
    EXPECT_EQ(Hex("80 04 5b 0a b0 09 00 00 a0 00 fd ff ff ff 0b 70 00 00 00 a0 4b 00 31 30 2e 30 2e 30 2e 39 00 05 "
                  "08 c4 09 00 50"),
              WriteLinkPayload(region));

    // Slot 0 holds a character, slots 1 to 5 are empty: each of those is its 25-bit zero id alone.
    TEgMsgPlayerData list = OneCharacter();
    // By the framing above, an empty slot costs 3 + 6 + 25 + 3 = 37 bits, so the five empty slots
    // add 185 bits after the character.
    EXPECT_EQ(Hex("80 00 5b 8a 6c 0f 00 40 21 54 10 59 20 c8 05 22 53 20 33 05 42 53 20 35 05 62 53 20 37 05 82 53 "
                  "1c ff a2 98 05 88 3e 00 00 50 80 e9 03 00 00 05 a8 3e 00 00 50 80 eb 03 00 00 05 c8 3e 00 00 50 "
                  "80 ed 03 00 00 05 e8 3e 00 00 50 80 ef 03 00 00 05 08 7d 00 00 50 80 d1 07 00 00 05 28 7d 00 00 "
                  "50 80 d3 07 00 00 05 48 7d 00 00 50 80 d5 07 00 00 05 68 7d 00 00 50 80 d7 07 00 00 05 88 7d 00 "
                  "00 d0 15 00 48 65 72 6f 00 45 06 00 00 a0 c8 00 00 00 14 19 00 00 80 22 03 00 00 50 64 00 00 00 "
                  "0a"),
              WriteLinkPayload(list));

    // Slots 0 to 2 empty: three zero ids, then slot 3 (id 7, every other field 0, name "A") in full.
    TEgMsgPlayerData gap;
    // An empty slot still writes its id, so slot 3 is known by its position: three zero ids of 37
    // bits come before it and two more follow it.
    gap.m_aiList[TEgMsgPlayerData::kFieldID][3] = 7;
    gap.m_asName[3] = "A";
    EXPECT_EQ(Hex("80 00 5b 8a 0c 00 00 40 91 01 00 00 28 32 00 00 00 45 76 00 00 a0 10 28 08 28 10 80 02 01 28 10 "
                  "80 02 01 28 10 80 02 01 28 10 80 02 01 28 0e 40 51 80 02 04 00 00 00 28 40 00 00 00 80 02 04 00 "
                  "00 00 28 40 00 00 00 80 02 04 00 00 00 28 40 00 00 00 80 02 04 00 00 00 28 40 00 00 00 80 02 04 "
                  "00 00 00 28 40 00 00 00 80 02 04 00 00 00 28 40 00 00 00 80 02 04 00 00 00 28 40 00 00 00 80 02 "
                  "04 00 00 00 28 40 00 00 00 80 02 04 00 00 00 e8 04 00 41 00 45 06 00 00 a0 c8 00 00 00 14"),
              WriteLinkPayload(gap));
}

TEST(TEgMsgTest, EveryMessageReadsBackWhatItWrote)
{
    TEgMsgCheck check;
    check.m_iFirst = 2;
    check.m_iSecond = 4;
    // A negative number and the smallest 32-bit one show that the sign and the full width survive.
    // m_iThird is left alone and must come back as 0.
    check.m_iAccountID = -7;
    check.m_iLoginCode = INT32_MIN;
    TEgMsgCheck checkIn;
    ASSERT_TRUE(ReadLinkPayload(checkIn, WriteLinkPayload(check)));
    EXPECT_EQ(2, checkIn.m_iFirst);
    EXPECT_EQ(4, checkIn.m_iSecond);
    EXPECT_EQ(0, checkIn.m_iThird);
    EXPECT_EQ(-7, checkIn.m_iAccountID);
    EXPECT_EQ(INT32_MIN, checkIn.m_iLoginCode);

    // Each message is read into a second, fresh object, and the values are mostly not 0, so a
    // field the reader skips does not pass by keeping its default.
    TEgMsgCheckResult result, resultIn;
    result.m_iResult = 6;
    ASSERT_TRUE(ReadLinkPayload(resultIn, WriteLinkPayload(result)));
    EXPECT_EQ(6, resultIn.m_iResult);
    TEgMsgSelectedCharError error, errorIn;
    error.m_iErrorCode = 7;
    ASSERT_TRUE(ReadLinkPayload(errorIn, WriteLinkPayload(error)));
    EXPECT_EQ(7, errorIn.m_iErrorCode);
    TEgMsgDeletePlayer del, delIn;
    del.m_iSlot = 5;
    ASSERT_TRUE(ReadLinkPayload(delIn, WriteLinkPayload(del)));
    EXPECT_EQ(5, delIn.m_iSlot);
    TEgMsgDeletePlayerRslt delResult, delResultIn;
    delResult.m_iResult = 3;
    ASSERT_TRUE(ReadLinkPayload(delResultIn, WriteLinkPayload(delResult)));
    EXPECT_EQ(3, delResultIn.m_iResult);
    TEgMsgAskCreatePlayer ask, askIn;
    ask.m_iSlot = 4;
    ASSERT_TRUE(ReadLinkPayload(askIn, WriteLinkPayload(ask)));
    EXPECT_EQ(4, askIn.m_iSlot);
    TEgMsgAskCreatePlayerRslt askResult, askResultIn;
    askResult.m_iSlot = 5;
    askResult.m_iGranted = 1;
    ASSERT_TRUE(ReadLinkPayload(askResultIn, WriteLinkPayload(askResult)));
    EXPECT_EQ(5, askResultIn.m_iSlot);
    EXPECT_EQ(1, askResultIn.m_iGranted);
    TEgMsgSelectedChar select, selectIn;
    select.m_iSlot = 3;
    ASSERT_TRUE(ReadLinkPayload(selectIn, WriteLinkPayload(select)));
    EXPECT_EQ(0, selectIn.m_iReserved);
    EXPECT_EQ(3, selectIn.m_iSlot);
    TEgMsgCreatePlayerRslt created, createdIn;
    created.m_iResult = 0;
    created.m_iPlayerID = 99999;
    ASSERT_TRUE(ReadLinkPayload(createdIn, WriteLinkPayload(created)));
    EXPECT_EQ(99999, createdIn.m_iPlayerID);

    TEgMsgChangeRgn region, regionIn;
    region.m_iOID = 123;
    region.m_iLoginCode = 42;
    region.m_iRegionID = 7;
    // A host name instead of a dotted address: the field is plain text and must come back as it
    // was set.
    region.m_sRgnIP = "region.example";
    region.m_iRgnPort = 65535;
    ASSERT_TRUE(ReadLinkPayload(regionIn, WriteLinkPayload(region)));
    EXPECT_EQ(123, regionIn.m_iOID);
    EXPECT_EQ(42, regionIn.m_iLoginCode);
    EXPECT_EQ(7, regionIn.m_iRegionID);
    EXPECT_STREQ("region.example", regionIn.m_sRgnIP.c_str());
    EXPECT_EQ(65535, regionIn.m_iRgnPort);
}

TEST(TEgMsgTest, CreatePlayerGoesOutAsNameSlotLooksAndStatsInTheirOrder)
{
    TEgMsgCreatePlayer create;
    create.m_sName = "Newcomer";
    create.m_iSlot = 2;
    create.m_iSex = 1;
    create.m_iHair = 14;
    create.m_iFace = 9;
    create.m_iBasicAttr3 = 3;
    create.m_iBasicAttr4 = 4;
    create.m_iBasicAttr6 = 6;
    create.m_iBasicAttr1 = 1;
    create.m_iBasicAttr2 = 2;
    create.m_iBasicAttr5 = 5;
    // The packer builds the expected payload field by field, with the width as second argument:
    // slot 3 bits, sex 1, hair 7, face 5.
    BitPacker expected;
    expected.PutTypeID(11653).PutTypedString("Newcomer").PutTypedInt(2, 3).PutTypedInt(1, 1).PutTypedInt(14, 7);
    expected.PutTypedInt(9, 5);
    // Each attribute holds its own number, so this list is the wire order itself: 3, 4, 6, 1, 2,
    // 5. Sorting the writes by number would break the message.
    for (uint32_t v : {3u, 4u, 6u, 1u, 2u, 5u})
        expected.PutTypedInt(v, 4);
    EXPECT_EQ(expected.LinkPayload(), WriteLinkPayload(create));
}

TEST(TEgMsgTest, NarrowFieldsKeepTheirEdgeValuesAndNoMore)
{
    // The largest hair and face survive 7 and 5 bits; a 3-bit slot carries 0 to 7 and a creation attribute
    // above 15 does not fit its 4 bits.
    TEgMsgCreatePlayer create, in;
    create.m_sName = "Newcomer";
    create.m_iSlot = 7;
    create.m_iSex = 1;
    create.m_iHair = 127;
    create.m_iFace = 19;
    create.m_iBasicAttr3 = 15;
    create.m_iBasicAttr4 = 1;
    create.m_iBasicAttr6 = 2;
    create.m_iBasicAttr1 = 3;
    create.m_iBasicAttr2 = 4;
    create.m_iBasicAttr5 = 5;
    ASSERT_TRUE(ReadLinkPayload(in, WriteLinkPayload(create)));
    EXPECT_STREQ("Newcomer", in.m_sName.c_str());
    EXPECT_EQ(7, in.m_iSlot);
    EXPECT_EQ(1, in.m_iSex);
    EXPECT_EQ(127, in.m_iHair);
    EXPECT_EQ(19, in.m_iFace);
    EXPECT_EQ((std::vector<int>{15, 1, 2, 3, 4, 5}),
              (std::vector<int>{in.m_iBasicAttr3, in.m_iBasicAttr4, in.m_iBasicAttr6, in.m_iBasicAttr1,
                                in.m_iBasicAttr2, in.m_iBasicAttr5}));

    // One above what fits: 3 bits end at 7 and 4 bits end at 15.
    create.m_iSlot = 8;
    create.m_iBasicAttr3 = 16;
    // WriteLinkPayload hands back only the bytes, so the write error is looked for on a stream of
    // the test's own.
    GUtMemoryStream probe(128, TRUE);
    create.SerializeTo(&probe);
    EXPECT_TRUE(probe.GetWriteError());
    // The too wide values do not spoil the message as a whole: it still reads. The target held 7
    // and 15 from the first read, so the zeros below come from this payload.
    ASSERT_TRUE(ReadLinkPayload(in, WriteLinkPayload(create)));
    EXPECT_EQ(0, in.m_iSlot);
    EXPECT_EQ(0, in.m_iBasicAttr3);
}

TEST(TEgMsgTest, CharacterListSkipsEmptySlotsAndForgetsTheLastList)
{
    TEgMsgPlayerData list;
    list.m_aiList[TEgMsgPlayerData::kFieldID][1] = 5;
    list.m_aiList[TEgMsgPlayerData::kFieldBasicAttr0][1] = 40;
    list.m_asName[1] = "One";
    // The largest id that fits 25 bits, 33554431.
    list.m_aiList[TEgMsgPlayerData::kFieldID][3] = (1 << 25) - 1;
    list.m_aiEquipItem[7][3] = -1;
    list.m_aiRobotEquipItem[8][3] = 123456789;
    list.m_asName[3] = "Three";

    // The prototype still holds an earlier list with a character in slot 2, now empty.
    TEgMsgPlayerData in = OneCharacter();
    // Together with slot 0 from OneCharacter, the target now has old data in two slots that are
    // empty in the new list.
    in.m_aiList[TEgMsgPlayerData::kFieldID][2] = 9;
    in.m_asName[2] = "Gone";
    ASSERT_TRUE(ReadLinkPayload(in, WriteLinkPayload(list)));
    for (int i = 0; i < TEgMsgPlayerData::kSlots; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(i == 1 || i == 3, (bool)in.HasCharacter(i));
        // Fields never set in the sent list are compared too, so the old values in slots 0 and 2
        // must be cleared, not just their ids.
        for (int f = 0; f < TEgMsgPlayerData::kListFields; ++f)
            EXPECT_EQ(list.m_aiList[f][i], in.m_aiList[f][i]) << "field " << f;
        for (int e = 0; e < TEgMsgPlayerData::kEquipSlots; ++e)
            EXPECT_EQ(list.m_aiEquipItem[e][i], in.m_aiEquipItem[e][i]);
        for (int e = 0; e < TEgMsgPlayerData::kRobotEquipSlots; ++e)
            EXPECT_EQ(list.m_aiRobotEquipItem[e][i], in.m_aiRobotEquipItem[e][i]);
        EXPECT_STREQ(list.m_asName[i].c_str(), in.m_asName[i].c_str());
    }
    // Slot numbers on either side of 0 to 5 answer false instead of reaching outside the arrays.
    EXPECT_FALSE(in.HasCharacter(-1));
    EXPECT_FALSE(in.HasCharacter(6));

    // The copy the gateway stage keeps carries every table and name.
    TEgMsgPlayerData copy;
    copy = in;
    EXPECT_EQ(123456789, copy.m_aiRobotEquipItem[8][3]);
    EXPECT_EQ(-1, copy.m_aiEquipItem[7][3]);
    EXPECT_EQ(40, copy.m_aiList[TEgMsgPlayerData::kFieldBasicAttr0][1]);
    EXPECT_STREQ("Three", copy.m_asName[3].c_str());
}

TEST(TEgMsgTest, CutPayloadsAreRefused)
{
    // Every shorter payload of a character list or a region hand-over fails to read; none reads past it.
    TEgMsgPlayerData list = OneCharacter();
    TEgMsgChangeRgn region;
    region.m_sRgnIP = "127.0.0.1";
    region.m_iRgnPort = 9000;
    for (GUtMsg* pMsg : std::vector<GUtMsg*>{&list, &region})
    {
        Bytes whole = WriteLinkPayload(*pMsg);
        // The cuts run from 4 bytes to two less than the whole; a payload of 31 bytes would be
        // tried at 4 to 29.
        for (size_t n = 4; n + 1 < whole.size(); ++n)
        {
            SCOPED_TRACE(n);
            // Fresh targets for each cut, so nothing read from a shorter one is carried over.
            TEgMsgPlayerData listIn;
            TEgMsgChangeRgn regionIn;
            // The two arms are different classes, so both are cast to the common base to give the
            // conditional one type.
            GUtMsg& target = pMsg == &list ? (GUtMsg&)listIn : (GUtMsg&)regionIn;
            EXPECT_FALSE(ReadLinkPayload(target, Bytes(whole.begin(), whole.begin() + n)));
        }
    }
}
