// The pet data, its two synchronised objects, the pet-info record and the pet messages, checked against an
// independent bit packer.
#include "Brookfen/Creature/TMbPet.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TPtPetMsg.h"
#include "Brookfen/Creature/TPtPetTable.h"

#include "KLib/Utility/GUtStream.h"
#include "support/LogCapture.h"
#include "support/PetRows.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Bare bits, as the packer writes them.
std::unique_ptr<GUtMemoryStream> BareStream()
{
    // Type checking is off so that the stream holds just the field bits and can be compared with
    // the packer's output.
    auto p = std::make_unique<GUtMemoryStream>(32768, TRUE);
    p->DisableTypeCheck();
    return p;
}

void ExpectSameBits(const BitPacker& expected, const GUtMemoryStream& out)
{
    // Must stay an ASSERT: on a length mismatch it returns before the byte comparison below, which
    // reads as many bytes from the stream's buffer as the packer holds.
    ASSERT_EQ(expected.Bits(), out.GetBitSize());
    // As byte lists: an empty message has no bytes to hand to memcmp.
    const std::vector<uint8_t>& want = expected.Bytes();
    const uint8_t* p = reinterpret_cast<const uint8_t*>(out.GetBuffer());
    EXPECT_EQ(want, std::vector<uint8_t>(p, p + want.size()));
}

// A stream over the packer's bits for reading.
std::unique_ptr<GUtMemoryStream> Over(const BitPacker& p, std::vector<char>& rBuffer)
{
    // The stream is built on the caller's buffer, so that buffer has to be declared first and left
    // unresized while the stream is in use.
    rBuffer.assign(p.Bytes().begin(), p.Bytes().end());
    rBuffer.resize(rBuffer.size() + 8, 0);
    auto s = std::make_unique<GUtMemoryStream>(rBuffer.data(), (int)rBuffer.size());
    s->DisableTypeCheck();
    // As the link hands a payload over: the whole buffer, with no written end.
    return s;
}

// Points the global common data at a local object for one test. The destructor puts the old
// pointer back, also when a failed ASSERT leaves the test early.
class CommonDataScope
{
  public:
    CommonDataScope() : m_pSaved(g_pCommonData) { g_pCommonData = &m_Data; }
    ~CommonDataScope() { g_pCommonData = m_pSaved; }
    TCtCommonData m_Data;

  private:
    TCtCommonData* m_pSaved;
};
} // namespace

TEST(TMbPetTest, ElementsInWireOrderWithTheirIndexesAndStartValues)
{
    TMbPet pet;
    TMbPetAppAttrObj& a = *pet.GetAppAttr();
    // Own indexes in wire order; the three zeros at the end are the position axes. The array takes
    // its size from kElementCount, so if that grows without a new entry here, the missing value
    // silently becomes 0.
    const int aIndex[TMbPetAppAttrObj::kElementCount] = {0, 1, 3, 6, 7, 8, 9, 2, 10, 4, 5, 0, 0, 0};
    ASSERT_EQ(TMbPetAppAttrObj::kElementCount, a.GetElementCount());
    for (int i = 0; i < TMbPetAppAttrObj::kElementCount; ++i)
        EXPECT_EQ(aIndex[i], a.GetElement(i)->GetIndex()) << i;
    EXPECT_FLOAT_EQ(3.0f, pet.GetMbSpeed());
    EXPECT_FLOAT_EQ(3.0f, pet.GetCurrentSpeed());
    EXPECT_EQ(-1, pet.GetMbLearnPlayPoseOrder());
    EXPECT_EQ(TMbPetAppAttrObj::kPosGroup, a.m_scfPos[2].GetGroup());
    TMbPetPerAttrObj& p = *pet.GetPerAttr();
    ASSERT_EQ(TMbPetPerAttrObj::kElementCount, p.GetElementCount());
    // Here the indexes simply run from 1 in wire order, unlike those of the appearance object.
    for (int i = 0; i < TMbPetPerAttrObj::kElementCount; ++i)
        EXPECT_EQ(i + 1, p.GetElement(i)->GetIndex()) << i;
    EXPECT_EQ(100, pet.GetHungerLevel());
    EXPECT_FLOAT_EQ(1.0f, pet.GetHungerSpeedRate());
}

TEST(TMbPetTest, SettersClampAndSpeedFollowsTheRatio)
{
    TMbPet pet(0x1A00001);
    EXPECT_EQ(0x1A00001, pet.MbOID());
    pet.SetLearnPoseExp(0, 150);
    EXPECT_EQ(100, pet.GetLearnPoseExp(0));
    pet.SetHappiness(-5);
    EXPECT_EQ(0, pet.GetHappiness());
    pet.SetTP(300);
    EXPECT_EQ(100, pet.GetTP());
    // There are five pose slots, 0 to 4. Writing to slot 5 is ignored and reading it gives 0, and
    // ability slot -1 behaves the same way.
    pet.SetLearnPoseExp(5, 10);
    EXPECT_EQ(0, pet.GetLearnPoseExp(5));
    pet.SetExAbility(-1, 3);
    EXPECT_EQ(0, pet.GetExAbility(-1));
    pet.SetMbSpeed(4.0f);
    pet.SetSpeedRatio(2.0f);
    EXPECT_FLOAT_EQ(8.0f, pet.GetCurrentSpeed());
    EXPECT_FLOAT_EQ(4.0f, pet.GetMbSpeed());
    // The ratio applies to the base speed of 4, not to the current speed: going back to 1 gives 4,
    // where compounding would have left 8.
    pet.SetSpeedRatio(1.0f);
    EXPECT_FLOAT_EQ(4.0f, pet.GetCurrentSpeed());
    LogCapture log;
    // 0x2000000 is one more than 25 bits can hold, so the id is held at 0x1FFFFFF and a line is
    // logged.
    pet.MbOID(0x2000000);
    EXPECT_EQ(0x1FFFFFF, pet.MbOID());
    EXPECT_TRUE(log.Saw("pet data: object id"));
}

TEST(TMbPetTest, LastLearnPoseIndex)
{
    // Must be in place before the lookups below, which take the pet's table row from the global
    // common data.
    CommonDataScope data;
    data.m_Data.m_pPetTable = qmtest::MakePetTable(
        {qmtest::PetTableRow(12, "cat", 5), qmtest::PetTableRow(13, "dog", 2), qmtest::PetTableRow(14, "fish", 0)});
    struct Case
    {
        int iType;
        int aiExp[5];
        int iIndex;
    };
    // The result is the first pose with less than 100 experience, limited to the last pose the
    // type has. Cat has five poses, so 100, 100, 40 gives 2 and all full gives 4; dog has two, so
    // both full gives 1. Fish with no poses and the unknown type 99 give -1.
    const Case kCases[] = {{12, {100, 100, 40, 0, 0}, 2}, {13, {100, 100, 0, 0, 0}, 1}, {12, {0, 0, 0, 0, 0}, 0},
                           {12, {100, 100, 100, 100, 100}, 4}, {14, {0}, -1}, {99, {0}, -1}};
    for (const Case& c : kCases)
    {
        TMbPet pet;
        pet.MbID(c.iType);
        for (int i = 0; i < 5; ++i)
            pet.SetLearnPoseExp(i, c.aiExp[i]);
        EXPECT_EQ(c.iIndex, pet.GetLastLearnPoseIndex()) << c.iType;
    }
    TMbPetInfo info;
    info.SetTypeID(13);
    // An ASSERT because the next line dereferences the entry.
    ASSERT_NE(nullptr, info.GetEntry());
    EXPECT_STREQ("dog", info.GetEntry()->m_sModelName.c_str());
}

TEST(TMbPetTest, InfoRecordSyncsWithThePet)
{
    TMbPet pet;
    pet.SetHungerLevel(80);
    pet.SetFamiliarization(300);
    pet.SetExAbility(1, 4);
    pet.SetLearnPoseExp(4, 60);
    TMbPetInfo info;
    info.SetDBID(77);
    // Copies the pet's values but leaves the record's database id alone, as the 77 checked below
    // shows. The opposite direction, SyncToMbPet, does carry the id and the name over to the pet.
    info.SyncFromMbPet(pet);
    EXPECT_EQ(80, info.GetHungerLevel());
    EXPECT_EQ(300, info.GetFamiliarization());
    EXPECT_EQ(4, info.GetExtraAbility(1));
    // The size counts filled slots from slot 0 up to the first empty one. Only slot 1 was set, so
    // it is 0 although that slot holds 4.
    EXPECT_EQ(0, info.GetExtraAbilitySize());
    EXPECT_EQ(60, info.GetLearnPoseExp(4));
    EXPECT_EQ(77, info.GetDBID());
    info.SetName("Tom");
    TMbPet other;
    info.SyncToMbPet(other);
    EXPECT_EQ(77, other.GetDBID());
    EXPECT_STREQ("Tom", other.GetName().c_str());
    EXPECT_EQ(60, other.GetLearnPoseExp(4));
    info.SetHungerLevel(150);
    EXPECT_EQ(100, info.GetHungerLevel());
}

TEST(TPtPetMsgTest, PositionTravelsInWholeUnits)
{
    TPtMsgPetPosFace msg;
    msg.m_iOID = 0x1A00005;
    msg.m_iSpaceID = 3;
    msg.m_afPos[0] = 100.7f;
    msg.m_afPos[1] = -3.2f;
    msg.m_afPos[2] = 0.9f;
    msg.m_iFace = 9;
    auto out = BareStream();
    msg.SerializeTo(out.get());
    BitPacker expected;
    // Fractions are cut toward zero before the offset is added: 100.7 gives 100 + 9000, -3.2 gives
    // -3 + 9000 = 8997 (rounding down would give 8996), and 0.9 gives 0 + 3000. The height offset
    // is 3000 here, not the 2500 of the monster's field.
    expected.Put(0x1A00005, 25).Put(3, 8).Put(9100, 16).Put(8997, 16).Put(3000, 14).Put(9, 4);
    ExpectSameBits(expected, *out);
    // Writing leaves the position at the end, so the stream is rewound before the same bits are
    // read back.
    out->SetBitPosition(0, FALSE);
    TPtMsgPetPosFace back;
    ASSERT_TRUE(back.SerializeFrom(out.get()));
    EXPECT_EQ(0x1A00005, back.m_iOID);
    EXPECT_FLOAT_EQ(100.0f, back.m_afPos[0]);
    EXPECT_FLOAT_EQ(-3.0f, back.m_afPos[1]);
    EXPECT_FLOAT_EQ(0.0f, back.m_afPos[2]);
    EXPECT_EQ(9, back.m_iFace);
    // TPtMsgPetAskPlayPose has the same id in the test below, so the number alone does not tell
    // the two classes apart.
    EXPECT_EQ(13970, back.GetTypeID());
}

TEST(TPtPetMsgTest, SmallMessagesInFieldOrder)
{
    struct Case
    {
        GUtMsg* pMsg;
        BitPacker expected;
    };
    TPtMsgPlayEmotion emotion;
    emotion.m_iOID = 0x1A00006;
    emotion.m_iEmotion = 12;
    TPtMsgLearnPoseSucceed learned;
    learned.m_iOID = 0x1A00007;
    TPtMsgAskSummonPet summon;
    summon.m_iDBID = 0x7FFFFFF0;
    TPtMsgPetAskPlayPose ask;
    ask.m_iLearnPoseIndex = 3;
    TPtMsgEnterIdle idle;
    // The messages are held by pointer and must outlive the loop. The summon id uses the full 31
    // bits of its field, and the idle message has no fields, so it must write no bits at all.
    Case aCases[] = {{&emotion, BitPacker().Put(0x1A00006, 25).Put(12, 8)},
                     {&learned, BitPacker().Put(0x1A00007, 25)},
                     {&summon, BitPacker().Put(0x7FFFFFF0, 31)},
                     {&ask, BitPacker().Put(3, 4)},
                     {&idle, BitPacker()}};
    for (Case& c : aCases)
    {
        auto out = BareStream();
        c.pMsg->SerializeTo(out.get());
        ExpectSameBits(c.expected, *out);
    }
    EXPECT_EQ(13968, idle.GetTypeID());
    EXPECT_EQ(13970, ask.GetTypeID());
    EXPECT_EQ(13978, summon.GetTypeID());
    TCtPetSystem system(nullptr);
    // Fewer entries than there are message classes in these tests, so not every class used here is
    // registered with the factory.
    EXPECT_EQ(4, system.GetMsgFactory().GetEntryCount());
}

namespace
{
// One record as the server packs it: n abilities and m experiences, as given.
void PackRecord(BitPacker& p, int iType, int iDBID, const char* pName, const std::vector<int>& vAbilities,
                const std::vector<int>& vExps)
{
    // Hunger, familiarization, happiness and TP are fixed at 50, 1000, 60 and 70. A test that
    // compares its output with this record has to set the same values.
    p.Put(iType, 10).Put(iDBID, 31).PutString(pName).Put(50, 7).Put(1000, 16).Put(60, 7).Put(70, 7);
    // The counts have 3 and 4 bits, so a record can announce at most 7 abilities and 15
    // experiences.
    p.Put((uint32_t)vAbilities.size(), 3);
    for (int v : vAbilities)
        p.Put(v, 3);
    p.Put((uint32_t)vExps.size(), 4);
    for (int v : vExps)
        p.Put(v, 7);
}
} // namespace

TEST(TPtPetMsgTest, InfoListSendsLeadingEntriesOnly)
{
    TPtMsgUpdatePetInfoList msg;
    TMbPetInfo a;
    a.SetTypeID(12);
    a.SetDBID(1001);
    a.SetName("Tom");
    a.SetHungerLevel(50);
    a.SetFamiliarization(1000);
    a.SetHappiness(60);
    a.SetTP(70);
    a.SetExtraAbility(0, 5);
    a.SetExtraAbility(2, 7);
    a.SetLearnPoseExp(0, 100);
    a.SetLearnPoseExp(1, 40);
    a.SetHungerSpeedRate(2.5f);
    msg.m_vList.push_back(a);
    auto out = BareStream();
    msg.SerializeTo(out.get());
    BitPacker expected;
    expected.Put(1, 9);
    // Abilities 5, 0, 7 go out as 5 alone, because sending stops at the first empty slot and the 7
    // in slot 2 is lost. The experiences 100 and 40 are both sent.
    PackRecord(expected, 12, 1001, "Tom", {5}, {100, 40});
    ExpectSameBits(expected, *out);

    out->SetBitPosition(0, FALSE);
    TPtMsgUpdatePetInfoList back;
    ASSERT_TRUE(back.SerializeFrom(out.get()));
    ASSERT_EQ(1u, back.m_vList.size());
    const TMbPetInfo& r = back.m_vList[0];
    EXPECT_EQ(5, r.GetExtraAbility(0));
    EXPECT_EQ(0, r.GetExtraAbility(1));
    EXPECT_EQ(0, r.GetExtraAbility(2));
    EXPECT_EQ(40, r.GetLearnPoseExp(1));
    // The hunger speed rate is not part of the record, so the 2.5 set above does not arrive.
    EXPECT_FLOAT_EQ(0.0f, r.GetHungerSpeedRate());
    EXPECT_STREQ("Tom", r.GetName().c_str());
    EXPECT_EQ(1001, r.GetDBID());
}

TEST(TPtPetMsgTest, InfoListReadsOverlongCountsAndStaysAligned)
{
    BitPacker p;
    p.Put(3, 9);
    PackRecord(p, 12, 1, "A", {1, 2, 3}, {10});
    // n = 7 and m = 15: every value is read, the first three and five are kept.
    PackRecord(p, 13, 2, "B", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // A normal record after the overlong one: if any surplus value were left unread, its type and
    // name would be taken from the wrong bits.
    PackRecord(p, 14, 3, "C", {6}, {});
    std::vector<char> buffer;
    auto in = Over(p, buffer);
    TPtMsgUpdatePetInfoList msg;
    ASSERT_TRUE(msg.SerializeFrom(in.get()));
    ASSERT_EQ(3u, msg.m_vList.size());
    EXPECT_EQ(3, msg.m_vList[0].GetExtraAbility(2));
    EXPECT_EQ(3, msg.m_vList[1].GetExtraAbility(2));
    EXPECT_EQ(5, msg.m_vList[1].GetLearnPoseExp(4));
    EXPECT_EQ(14, msg.m_vList[2].GetTypeID());
    EXPECT_STREQ("C", msg.m_vList[2].GetName().c_str());
    EXPECT_EQ(6, msg.m_vList[2].GetExtraAbility(0));
    // The second record's later abilities are 0 after a first one with three.
    EXPECT_EQ(0, msg.m_vList[2].GetExtraAbility(1));
    // The buffer has spare zero bytes, so reading too far need not fail; the exact end position is
    // what shows that each value was consumed once.
    EXPECT_EQ(p.Bits(), in->GetBitPosition());
}

TEST(TPtPetMsgTest, InfoListCountPastTheDataIsRefused)
{
    BitPacker p;
    // The largest count 9 bits can hold, with only one record behind it. At 85 bits plus the name
    // for each, 511 records would need over 43000 bits.
    p.Put(511, 9);
    PackRecord(p, 12, 1, "A", {}, {});
    std::vector<char> buffer;
    auto in = Over(p, buffer);
    LogCapture log;
    TPtMsgUpdatePetInfoList msg;
    EXPECT_FALSE(msg.SerializeFrom(in.get()));
    EXPECT_TRUE(log.Saw("511 records do not fit"));
    // The one complete record is not kept either, so a refused message leaves no partial list.
    EXPECT_TRUE(msg.m_vList.empty());
}
