/*
 * Pins the bit layout of the group recruitment messages by comparing them with payloads packed by
 * hand. Each expected payload starts with the type id, followed by the fields in wire order with
 * their widths in bits. Most messages pass through a write, read and write cycle, while the page
 * and board entry replies are decoded first and checked field by field. Truncated payloads and
 * oversized counts must fail to read, and the last test checks which ids the factory knows.
 */
#include "Brookfen/Social/Qm_GroupMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

using namespace Qm;

namespace
{
typedef std::vector<unsigned char> Bytes;

// The first comparison fixes the layout that is written. Reading those bytes into a fresh object
// and writing it again shows a field that the reader skips or misplaces, because its value would
// then be missing from the second payload. M must be default-constructible.
template <class M> void ExpectWire(M& msg, const BitPacker& expected, const char* pName)
{
    const Bytes bytes = expected.LinkPayload();
    EXPECT_EQ(bytes, WriteLinkPayload(msg)) << pName;
    M back;
    ASSERT_TRUE(ReadLinkPayload(back, bytes)) << pName;
    EXPECT_EQ(bytes, WriteLinkPayload(back)) << pName;
}

BitPacker Id(int iID)
{
    return BitPacker().PutTypeID(iID);
}
} // namespace

TEST(Qm_GroupMsgTest, RequestsKeepTheirFieldWidths)
{
    SGroupMessageTestToGW gw;
    ExpectWire(gw, Id(14484), "14484");
    SGroupMessageGetAllRecruitRequest all;
    ExpectWire(all, Id(14485), "14485");

    SGroupMessageGetRecruitPageRequest page;
    page.m_iPage = 2;
    ExpectWire(page, Id(14487).Put(2, 32), "14487");

    SGroupMessageGetRecruitRequest get;
    get.m_iRecruitID = -5;
    // -5 travels as its 32-bit two's complement, 0xFFFFFFFB.
    ExpectWire(get, Id(14489).Put(0xFFFFFFFB, 32), "14489");

    SGroupMessageUpdateRecruit update;
    // 0x1FFFFFF is 2^25 - 1, the largest value that fits the 25-bit leader field; a narrower field
    // would cut it.
    update.m_iLeaderID = 0x1FFFFFF;
    update.m_iWantedCount = 2;
    update.m_sComment = "come";
    ExpectWire(update, Id(14491).Put(0x1FFFFFF, 25).Put(2, 32).PutString("come"), "14491");

    SGroupMessageDeleteRecruit del;
    del.m_iLeaderID = 100;
    ExpectWire(del, Id(14493).Put(100, 25), "14493");

    SGroupMessageInductionMotion motion;
    motion.m_iApplicantID = 100;
    motion.m_iRecruitID = 7;
    ExpectWire(motion, Id(14495).Put(100, 25).Put(7, 32), "14495");

    SGroupMessageInductionOpinion opinion;
    opinion.m_iLeaderID = 100;
    opinion.m_iApplicantID = 200;
    opinion.m_iOpinion = 2;
    ExpectWire(opinion, Id(14499).Put(100, 25).Put(200, 25).Put(2, 32), "14499");
}

TEST(Qm_GroupMsgTest, ServerMessagesKeepTheirFieldWidths)
{
    SGroupMessageTestToCT test;
    test.m_iTestValue = 3;
    ExpectWire(test, Id(14483).Put(3, 25), "14483");

    SGroupMessageUpdateRecruitResult ur;
    ur.m_iPlayerID = 1;
    ur.m_iResult = 6;
    ExpectWire(ur, Id(14492).Put(1, 25).Put(6, 32), "14492");

    SGroupMessageDeleteRecruitResult dr;
    dr.m_iPlayerID = 1;
    dr.m_iResult = 0;
    dr.m_iRecruitID = 9;
    ExpectWire(dr, Id(14494).Put(1, 25).Put(0, 32).Put(9, 32), "14494");

    SGroupMessageInductionMotionResult mr;
    mr.m_iPlayerID = 1;
    mr.m_iResult = 4;
    ExpectWire(mr, Id(14496).Put(1, 25).Put(4, 32), "14496");

    SGroupMessageInductionMotionNotice notice;
    notice.m_iLeaderID = 1;
    notice.m_iApplicantID = 2;
    notice.m_sApplicantName = "Ann";
    ExpectWire(notice, Id(14497).Put(1, 25).Put(2, 25).PutString("Ann"), "14497");

    SGroupMessageInductionMotionCancel cancel;
    cancel.m_iLeaderID = 1;
    cancel.m_iApplicantID = 2;
    ExpectWire(cancel, Id(14498).Put(1, 25).Put(2, 25), "14498");

    // The underscore is needed because "or" is a reserved alternative token in C++.
    SGroupMessageInductionOpinionResult or_;
    or_.m_iPlayerID = 1;
    or_.m_sName = "Bob";
    or_.m_iResult = 2;
    ExpectWire(or_, Id(14500).Put(1, 25).PutString("Bob").Put(2, 32), "14500");

    SGroupMessageRecruitFinish finish;
    finish.m_iPlayerID = 1;
    ExpectWire(finish, Id(14501).Put(1, 25), "14501");
}

TEST(Qm_GroupMsgTest, PageReplyAndBoardEntryDecode)
{
    // After the total 7 and page 1 come five pairs of recruit id and version: (31, 4), (32,
    // 0xFFFFFFFF) and, from the loop, three pairs of zeros. The reply has a fixed size, so unused
    // keys are sent as well.
    BitPacker page = Id(14488).Put(7, 32).Put(1, 32).Put(31, 32).Put(4, 32).Put(32, 32).Put(0xFFFFFFFF, 32);
    for (int k = 2; k < 5; ++k)
        page.Put(0, 32).Put(0, 32);
    SGroupMessageGetRecruitPage p;
    ASSERT_TRUE(ReadLinkPayload(p, page.LinkPayload()));
    EXPECT_EQ(7u, p.m_uTotal);
    EXPECT_EQ(1, p.m_iPage);
    EXPECT_EQ(31, p.m_aKeys[0].m_iRecruitID);
    EXPECT_EQ(4u, p.m_aKeys[0].m_uVersion);
    EXPECT_EQ(0xFFFFFFFFu, p.m_aKeys[1].m_uVersion);
    EXPECT_EQ(0, p.m_aKeys[2].m_iRecruitID);
    EXPECT_EQ(page.LinkPayload(), WriteLinkPayload(p));

    // The small fields are filled to catch a wrong width or sign: 0x1ABCDEF uses the top one of
    // its 25 bits, 200 would turn negative in a signed byte, and 63, 255 and 3 are the maxima of
    // 6, 8 and 2 bits.
    BitPacker entry = Id(14490).Put(31, 32).Put(5, 32).Put(2, 32).Put(0x1ABCDEF, 25).Put(200, 8).Put(9, 8);
    entry.Put(63, 6).Put(255, 8).Put(3, 2).PutString("Wolves").PutString("Ann").PutString("line1\nline2");
    SGroupMessageGetRecruit e;
    ASSERT_TRUE(ReadLinkPayload(e, entry.LinkPayload()));
    const SGroupRecruit& r = e.m_Recruit;
    EXPECT_EQ(31, r.m_Key.m_iRecruitID);
    EXPECT_EQ(5u, r.m_Key.m_uVersion);
    EXPECT_EQ(2, r.m_iWantedCount);
    EXPECT_EQ(0x1ABCDEFu, r.m_uLeaderID);
    EXPECT_EQ(200, r.m_iRank1);
    EXPECT_EQ(9, r.m_iRank2);
    EXPECT_EQ(63, r.m_iJob);
    EXPECT_EQ(255, r.m_iRegion);
    EXPECT_EQ(3, r.m_iSceneIndex);
    EXPECT_STREQ("Wolves", r.m_sGroupName.c_str());
    EXPECT_STREQ("Ann", r.m_sLeaderName.c_str());
    EXPECT_STREQ("line1\nline2", r.m_sComment.c_str());
    EXPECT_EQ(entry.LinkPayload(), WriteLinkPayload(e));

    // Cut inside the keys.
    SGroupMessageGetRecruitPage cut;
    // The payload ends after the first key's id, before its version, so the read must report
    // failure.
    EXPECT_FALSE(ReadLinkPayload(cut, Id(14488).Put(7, 32).Put(1, 32).Put(31, 32).LinkPayload()));
}

TEST(Qm_GroupMsgTest, AListCountBeyondTheMessageIsRefused)
{
    SGroupMessageGetAllRecruit all;
    all.m_vValues = {1, -1, 3};
    ExpectWire(all, Id(14486).Put(3, 32).Put(1, 32).Put(0xFFFFFFFF, 32).Put(3, 32), "14486");

    SGroupMessageGetAllRecruit big;
    // Neither payload holds a single element behind its count. The read must fail on the count and
    // leave the vector empty rather than size it from a number the sender chose.
    EXPECT_FALSE(ReadLinkPayload(big, Id(14486).Put(0xFFFFFFFF, 32).LinkPayload()));
    EXPECT_FALSE(ReadLinkPayload(big, Id(14486).Put(2050, 32).LinkPayload()));
    EXPECT_TRUE(big.m_vValues.empty());
}

TEST(Qm_GroupMsgTest, FactoryHoldsTheTenServerMessages)
{
    GUtSerializableFactory factory;
    RegisterGroupRecruitMsgs(factory);
    EXPECT_EQ(10, factory.GetEntryCount());
    for (int iID : {14483, 14488, 14490, 14492, 14494, 14496, 14497, 14498, 14500, 14501})
        EXPECT_NE(nullptr, factory.FindEntry(iID)) << iID;
    // 14486 can be read directly, as the test before shows, but is not registered. Together with
    // the count of 10 and the ten lookups above, nothing else can be in the factory.
    EXPECT_EQ(nullptr, factory.FindEntry(14486));
}
