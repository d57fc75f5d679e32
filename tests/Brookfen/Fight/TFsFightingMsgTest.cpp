/*
 * These tests pin down the bit layout of the fighting messages. Each message is filled in, written
 * by its own code and compared with bits that BitPacker puts together by hand, then read back and
 * written again. Further tests cover the cap on skill hits, the coding of signed HP changes, reads
 * into a message that already holds data, and list counts larger than the bytes that follow. Field
 * order and width are the contract here, so a changed member order or bit count in a message shows
 * up as a byte difference.
 */
#include "Brookfen/Fight/TFsFightingMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "support/DebugLogFile.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
typedef std::vector<unsigned char> Bytes;

// Gives the raw 32 bits of a float, since BitPacker takes integers: 1.5f becomes 0x3FC00000.
// Copying the bytes avoids reading a float through an integer pointer, which the language does not
// allow.
uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Writes the message, compares with the hand-packed bits, reads them into a fresh message that writes
// the same bits again.
template <class M> void ExpectWire(M& msg, const BitPacker& expected, const char* pName)
{
    const Bytes bytes = expected.LinkPayload();
    EXPECT_EQ(bytes, WriteLinkPayload(msg)) << pName;
    M back;
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // message.
    ASSERT_TRUE(ReadLinkPayload(back, bytes)) << pName;
    // The fresh message starts from defaults, so a field the read skips goes out with its default
    // and changes the bytes, provided the test gave it another value.
    EXPECT_EQ(bytes, WriteLinkPayload(back)) << pName;
}

// Starts the expected bits with the type id and returns the packer by value, so the fields can be
// chained on in wire order.
BitPacker Id(int iID)
{
    return BitPacker().PutTypeID(iID);
}
} // namespace

// Every message against an independent bit packer built from the field tables.
TEST(TFsFightingMsgTest, EveryMessageKeepsItsFieldWidths)
{
    TFsMsgAttack attack;
    // 0x1FFFFFF is the largest value 25 bits can hold, and 0x1000001 sets just the highest and
    // lowest of them, so a narrower field would lose a bit. 32767 does the same for the 15-bit
    // skill id.
    attack.m_iAttackerOID = 0x1FFFFFF;
    attack.m_iTargetOID = 0x1000001;
    attack.m_iSkillID = 32767;
    ExpectWire(attack, Id(11260).Put(0x1FFFFFF, 25).Put(0x1000001, 25).Put(32767, 15), "11260");

    TFsMsgCancel cancel;
    cancel.m_iAttackerOID = 5;
    ExpectWire(cancel, Id(11261).Put(5, 25), "11261");

    TFsMsgFightBegin begin;
    begin.m_iAttackerOID = 7;
    begin.m_iTargetOID = 9;
    begin.m_iSkillID = 1001;
    // 16383 is the largest value for 14 bits.
    begin.m_iCastTime = 16383;
    begin.m_iCastBarKind = 1;
    // The bit after the attacker is the aim flag. At 0 the 25-bit target follows; at 1 two 32-bit
    // floats take its place, as in the second half of this case.
    ExpectWire(begin, Id(11262).Put(7, 25).Put(0, 1).Put(9, 25).Put(1001, 15).Put(16383, 14).Put(1, 4), "11262");
    // The same object is used again, so attacker, skill, cast time and bar kind keep their values
    // from above.
    begin.m_bAimPoint = TRUE;
    begin.m_fAimX = 1.5f;
    begin.m_fAimY = -2.0f;
    begin.m_iTargetOID = 0;
    ExpectWire(begin,
               Id(11262).Put(7, 25).Put(1, 1).Put(FloatBits(1.5f), 32).Put(FloatBits(-2.0f), 32).Put(1001, 15)
                   .Put(16383, 14).Put(1, 4),
               "11262 point");

    TFsMsgFightEnd end;
    end.m_iAttackerOID = 3;
    end.m_iEndReason = 255;
    ExpectWire(end, Id(11263).Put(3, 25).Put(255, 8), "11263");

    TFsMsgComboEnd comboEnd;
    // The list goes out in its own order with duplicates kept, behind a 6-bit count.
    comboEnd.m_vOIDs = {4, 2, 4};
    ExpectWire(comboEnd, Id(11267).Put(3, 6).Put(4, 25).Put(2, 25).Put(4, 25), "11267");

    TFsMsgSwitchAttackMode mode;
    mode.m_iAttackMode = 1;
    ExpectWire(mode, Id(11269).Put(1, 1), "11269");

    TFsMsgUseItem use;
    use.m_iUserOID = 11;
    use.m_iSkillID = 7001;
    use.m_fCoolDown = 3.25f;
    ExpectWire(use, Id(11270).Put(11, 25).Put(7001, 15).Put(FloatBits(3.25f), 32), "11270");

    TFsMsgComboInfo combo;
    combo.m_iComboValue = 15;
    ExpectWire(combo, Id(11271).Put(15, 4), "11271");

    TFsNormalHurtMsg normal;
    normal.m_iAttackerOID = 1;
    normal.m_iTargetOID = 2;
    // A hit is two 20-bit numbers, a 7-bit number and two flags, 49 bits in all. 1048575 is the
    // largest value for 20 bits.
    normal.m_vHits.push_back({30, 1048575, 1, FALSE, TRUE});
    // A default record is a miss, so its first flag is expected as 1 while the rest is 0.
    normal.m_vHits.push_back(TFsNormalHitRecord());
    ExpectWire(normal,
               Id(11272).Put(1, 25).Put(2, 25).Put(2, 6).Put(30, 20).Put(1048575, 20).Put(1, 7).Put(0, 1).Put(1, 1)
                   .Put(0, 20).Put(0, 20).Put(0, 7).Put(1, 1).Put(0, 1),
               "11272");

    TFsSkillHurtMsg skill;
    skill.m_iAttackerOID = 8;
    skill.m_iSkillID = 1500;
    skill.m_iExtra1 = 99;
    skill.m_fCoolDown = 0.5f;
    skill.m_iExtra2 = 3;
    skill.m_bDirectHit = TRUE;
    skill.m_bAimPoint = TRUE;
    skill.m_fAimX = 10;
    skill.m_fAimY = 20;
    TFsSkillHitRecord hit;
    hit.iTargetOID = 0x1800000;
    hit.iComboDamage = 12;
    hit.iComboID = 4;
    hit.iHitKind = 3;
    // The HP change travels as a 32-bit sign word and a 20-bit magnitude: -150 becomes the word 0
    // and then 150.
    hit.iHPChange = -150;
    hit.bMiss = FALSE;
    // Three flags close each record, with the miss first and the major target last.
    hit.bMajorTarget = TRUE;
    skill.m_vTargets = {hit};
    ExpectWire(skill,
               Id(11273).Put(8, 25).Put(1500, 15).Put(99, 20).Put(FloatBits(0.5f), 32).Put(3, 4).Put(1, 1).Put(1, 1)
                   .Put(FloatBits(10), 32).Put(FloatBits(20), 32).Put(1, 8)
                   .Put(0x1800000, 25).Put(12, 20).Put(4, 15).Put(3, 7).Put(0, 32).Put(150, 20).Put(0, 1).Put(0, 1)
                   .Put(1, 1),
               "11273");

    TFsMsgAttackRange range;
    range.m_iAttackerOID = 6;
    range.m_iSkillID = 2500;
    range.m_fAimX = -1;
    range.m_fAimY = 1;
    ExpectWire(range, Id(11274).Put(6, 25).Put(2500, 15).Put(FloatBits(-1), 32).Put(FloatBits(1), 32), "11274");

    TFsMsgDelTrigger del;
    // The ids go out in ascending order, so 1 comes before 1048575 although it is listed second.
    // The count takes 32 bits here, unlike the short counts of the hit lists.
    del.m_setTriggerIDs = {1048575, 1};
    ExpectWire(del, Id(11275).Put(2, 32).Put(1, 20).Put(1048575, 20), "11275");

    TFsMsgCreateTrigger create;
    create.m_iTriggerID = 77;
    create.m_iSkillID = 1002;
    create.m_fX = 4;
    create.m_fY = 5;
    ExpectWire(create, Id(11276).Put(77, 20).Put(1002, 15).Put(FloatBits(4), 32).Put(FloatBits(5), 32), "11276");

    TFsMsgSetFightingState state;
    state.m_iPlayerOID = 10;
    state.m_iStateKind = 0;
    state.m_bValue = TRUE;
    ExpectWire(state, Id(11277).Put(10, 25).Put(0, 8).Put(1, 1), "11277");

    TFsMsgChangeBean bean;
    bean.m_iOID = 12;
    bean.m_iBean = 3;
    ExpectWire(bean, Id(11278).Put(12, 25).Put(3, 2), "11278");

    // The one message in typed framing.
    TFsMsgGMLoadTable load;
    load.m_sFileName = "skill";
    load.m_bFullPath = TRUE;
    // Text and flag use the typed forms of the packer, where the other messages put bare bits.
    ExpectWire(load, Id(11279).PutTypedString("skill").PutTypedInt(1, 1), "11279");
}

TEST(TFsFightingMsgTest, SkillHitsCapAtTwentyAndCarryTheirSign)
{
    TFsSkillHurtMsg skill;
    for (int i = 0; i < 25; ++i)
    {
        TFsSkillHitRecord t;
        t.iTargetOID = 100 + i;
        // The first hit is negative and the second zero, so both sign words occur in one message.
        t.iHPChange = i == 0 ? -150 : (i == 1 ? 0 : i);
        skill.m_vTargets.push_back(t);
    }
    TFsSkillHurtMsg back;
    ASSERT_TRUE(ReadLinkPayload(back, WriteLinkPayload(skill)));
    // Of the 25 hits the first 20 are sent. The last one read is hit 19, whose target is 100 + 19
    // = 119.
    ASSERT_EQ(20u, back.m_vTargets.size());
    EXPECT_EQ(119, back.m_vTargets[19].iTargetOID);
    EXPECT_EQ(-150, back.m_vTargets[0].iHPChange);
    EXPECT_EQ(0, back.m_vTargets[1].iHPChange);
    // HP change 0 travels as the word 1 and magnitude 0.
    TFsSkillHurtMsg zero;
    TFsSkillHitRecord t;
    t.bMiss = TRUE;
    zero.m_vTargets = {t};
    const Bytes bytes = WriteLinkPayload(zero);
    const Bytes expected = Id(11273)
                               .Put(0, 25).Put(0, 15).Put(0, 20).Put(0, 32).Put(0, 4).Put(0, 1).Put(0, 1).Put(1, 8)
                               .Put(0, 25).Put(0, 20).Put(0, 15).Put(0, 7).Put(1, 32).Put(0, 20).Put(1, 1).Put(0, 1)
                               .Put(0, 1)
                               .LinkPayload();
    // Zero counts as not negative, hence the word 1 in front of the magnitude 0. The miss flag is
    // the first of the three closing bits.
    EXPECT_EQ(expected, bytes);
}

TEST(TFsFightingMsgTest, ReadsOverwriteWhatThePrototypeHeld)
{
    TFsMsgFightBegin begin;
    begin.m_bAimPoint = TRUE;
    TFsMsgFightBegin prototype;
    // An aimed message carries no target, so nothing on the wire would replace 4444. The read has
    // to clear the target itself.
    prototype.m_iTargetOID = 4444;
    ASSERT_TRUE(ReadLinkPayload(prototype, WriteLinkPayload(begin)));
    EXPECT_EQ(0, prototype.m_iTargetOID);

    TFsMsgDelTrigger del;
    for (int iID : {7, 3, 7})
        del.m_setTriggerIDs.insert(iID);
    // The second 7 is dropped by the set: the count is 2 and the ids follow as 3, 7.
    EXPECT_EQ(Id(11275).Put(2, 32).Put(3, 20).Put(7, 20).LinkPayload(), WriteLinkPayload(del));

    EXPECT_TRUE(TFsNormalHitRecord().bMiss);
    EXPECT_TRUE(TFsSkillHitRecord().bMiss);
    EXPECT_FALSE(TFsSkillHitRecord().bTargetDead);

    // A list read empties the list first; a count of 0 leaves it empty.
    TFsNormalHurtMsg normal;
    // Three old hits stand in the list before the read, to show that it does not append.
    normal.m_vHits.resize(3);
    ASSERT_TRUE(ReadLinkPayload(normal, Id(11272).Put(1, 25).Put(2, 25).Put(0, 6).LinkPayload()));
    EXPECT_TRUE(normal.m_vHits.empty());
}

TEST(TFsFightingMsgTest, CountsTheBitsCannotHoldAreRefusedAndTheNextMessageReads)
{
    DebugLogFile log;
    GUtSerializableFactory factory;
    TFsRegisterFightingMsgs(factory);
    struct Case
    {
        const char* pWhy;
        Bytes bytes;
        const char* pLog;
    };
    Bytes normal = Id(11272).Put(1, 25).Put(2, 25).Put(63, 6).LinkPayload();
    // 63 hits of 49 bits need 3087 bits, while 20 bytes hold 160. The padding supplies enough bits
    // to start reading hits but not to finish the list.
    normal.resize(20, 0x55);
    // The count 0xFFFFFFFF is logged as -1 because it is read into a signed integer. The combo
    // case promises 63 ids of 25 bits, 1575 bits, and brings one.
    const Case kCases[] = {
        {"trigger count 0xFFFFFFFF with three ids", Id(11275).Put(0xFFFFFFFF, 32).Put(1, 20).Put(2, 20).Put(3, 20).LinkPayload(),
         "TFsMsgDelTrigger list count -1"},
        {"skill hurt of 255 targets",
         Id(11273).Put(1, 25).Put(1, 15).Put(0, 20).Put(0, 32).Put(0, 4).Put(0, 1).Put(0, 1).Put(255, 8).LinkPayload(),
         "TFsSkillHurtMsg list count 255"},
        {"normal hurt of 63 in 20 bytes", normal, "TFsNormalHurtMsg list count 63"},
        {"combo end of 63 with one id", Id(11267).Put(63, 6).Put(1, 25).LinkPayload(), "TFsMsgComboEnd list count 63"},
    };
    for (const Case& c : kCases)
    {
        // The stream is given a writable char buffer, so the constant bytes are copied first. The
        // buffer has to outlive the stream.
        std::vector<char> in(c.bytes.begin(), c.bytes.end());
        GUtMemoryStream stream(in.data(), (int)in.size());
        // A refused message gives null, and the reason is in the log with the count as it was
        // read.
        EXPECT_EQ(nullptr, factory.Construct(&stream, FALSE)) << c.pWhy;
        EXPECT_NE(std::string::npos, log.Text().find(c.pLog)) << c.pWhy;
        // The prototype is ready for the next message.
        TFsMsgChangeBean bean;
        bean.m_iOID = 9;
        const Bytes next = WriteLinkPayload(bean);
        std::vector<char> in2(next.begin(), next.end());
        GUtMemoryStream stream2(in2.data(), (int)in2.size());
        // The same factory is used after each refusal, so anything the bad message left behind in
        // it would show here.
        GUtSerializable* p = factory.Construct(&stream2, FALSE);
        ASSERT_NE(nullptr, p) << c.pWhy;
        EXPECT_EQ(9, static_cast<TFsMsgChangeBean*>(p)->m_iOID);
    }
    // Sent-only requests have no entry.
    for (int iID : {11260, 11261, 11269, 11274})
        EXPECT_EQ(nullptr, factory.FindEntry(iID)) << iID;
    // With the four ids above, these twelve make up the sixteen ids of the field width test.
    for (int iID : {11262, 11263, 11267, 11270, 11271, 11272, 11273, 11275, 11276, 11277, 11278, 11279})
        EXPECT_NE(nullptr, factory.FindEntry(iID)) << iID;
}
