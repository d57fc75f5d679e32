/*
 * Checks the synchronised appearance fields of monsters and NPCs: their layout, the decoding of
 * update streams and the setters that feed them. The layout test walks an object's elements
 * against a table of expected rows. The decoding tests pack bits by hand with BitPacker, wrap them
 * in a Reader and pass its stream to ReadContentFromStream, then look at the decoded values and at
 * the callbacks logged by the recording subclasses. A stream addresses a field by its row in the
 * table, while callbacks report the field's own index, so the two numberings must be kept apart.
 */
#include "Brookfen/Creature/TMbMonster.h"
#include "Brookfen/Creature/TMbNPC.h"

#include "KLib/Utility/GUtStream.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One synchronised field as the wire table gives it: index, bit width, clamp, send interval, group
// (-1 none), default.
struct Wire
{
    // The element's own index, which need not match its row and may repeat: in both tables row 0
    // and the three position rows have 0.
    int iIndex;
    int iBits;
    int bClamp;
    int iInterval;
    int iGroup;
    double dDefault;
};

// Row order matters, because the decoding tests address fields by row. Rows 18 to 20 are the
// position axes of group 5, and row 5 is the field with index 11.
const std::vector<Wire> kMonsterWire = {
    {0, 25, 0, 1, -1, 0},   {1, 16, 0, 1, -1, 0},  {2, 11, 0, 1, -1, 0},  {3, 32, 0, 1, -1, 0},
    {4, 2, 0, 1, -1, 0},    {11, 5, 1, 1, -1, 0},  {12, 5, 1, 1, -1, 0},  {22, 25, 0, 1, -1, 0},
    {13, 16, 0, 1, -1, 0},  {14, 16, 0, 1, -1, 0}, {15, 1, 0, 1, -1, 1},  {16, 5, 1, 1, -1, 3.0},
    {17, 9, 1, 1, -1, 200}, {18, 4, 0, 1, -1, 0},  {19, 9, 1, 1, -1, 50}, {20, 16, 0, 1, -1, 0},
    {38, 16, 0, 1, -1, 0},  {6, 4, 0, 4, -1, 0},   {0, 15, 0, 4, 5, 0},   {0, 15, 0, 4, 5, 0},
    {0, 13, 0, 4, 5, 0},    {35, 12, 0, 1, -1, 0}, {36, 1, 0, 1, -1, 0},
};

const std::vector<Wire> kNPCWire = {
    {0, 25, 0, 1, -1, 0}, {2, 16, 0, 1, -1, 0}, {1, 8, 0, 1, -1, 0},  {3, 2, 0, 1, -1, 0},
    {8, 1, 0, 1, -1, 1},  {9, 4, 0, 1, -1, 0},  {10, 1, 0, 1, -1, 0}, {5, 4, 0, 4, -1, 0},
    {0, 15, 0, 4, 4, 0},  {0, 15, 0, 4, 4, 0},  {0, 13, 0, 4, 4, 0},
};

void ExpectWire(GScSyncObj& obj, const std::vector<Wire>& v)
{
    // A wrong count ends this function before the loop, so no row is compared with an element that
    // does not exist. The calling test still goes on.
    ASSERT_EQ((int)v.size(), obj.GetElementCount());
    for (int i = 0; i < (int)v.size(); ++i)
    {
        SCOPED_TRACE("wire " + std::to_string(i));
        GScElement* e = obj.GetElement(i);
        EXPECT_EQ(v[i].iIndex, e->GetIndex());
        EXPECT_EQ(v[i].iBits, e->BitLen());
        EXPECT_EQ(v[i].bClamp, e->IsClamp());
        EXPECT_EQ(v[i].iInterval, (int)e->GetUpdatePeriod());
        EXPECT_EQ(v[i].iGroup < 0 ? (int)GScElement::kNoGroup : v[i].iGroup, (int)e->GetGroup());
        // The element type picks the cast, since the value is read through the derived class.
        // Everything that is not an integer is read as a float.
        if (e->ElementType() == GScElement::kTypeInteger)
            EXPECT_EQ((int)v[i].dDefault, static_cast<GScInteger*>(e)->GetValue());
        else
            EXPECT_FLOAT_EQ((float)v[i].dDefault, static_cast<GScFloat*>(e)->GetValue());
    }
}

struct Reader
{
    // Works on its own copy of the packed bytes, so the packer may go away while the stream is in
    // use.
    explicit Reader(const BitPacker& p) : bytes(p.Bytes()), stream(0, FALSE)
    {
        // The padding must come before Attach, because growing the vector can move its storage and
        // leave an earlier pointer dangling. The eight zero bytes are not part of the length given
        // to the stream.
        bytes.resize(bytes.size() + 8, 0);
        // Rounds the bit count up to whole bytes: the 393 bits of the full update become 50 bytes.
        stream.Attach(reinterpret_cast<char*>(bytes.data()), (p.Bits() + 7) / 8);
        stream.DisableTypeCheck();
    }
    std::vector<uint8_t> bytes;
    GUtMemoryStream stream;
};

// Appends a string for each callback to one list, so a test can compare both which notifications
// came and in what order.
class RecordingMonster : public TMbMonster
{
  public:
    void OnReceiveCompleteData() override { v.push_back("complete"); }
    void OnAppearanceAttrChanged(GScSyncObj*, GScElement* e) override
    {
        v.push_back("field " + std::to_string(e->GetIndex()));
    }
    void OnAppearanceAttrGroupChanged(int iGroup) override { v.push_back("group " + std::to_string(iGroup)); }
    void OnActiveUpdate(BOOL b) override { v.push_back("active " + std::to_string(b)); }
    std::vector<std::string> v;
};

class RecordingNPC : public TMbNPC
{
  public:
    void OnAppearanceAttrChanged(GScSyncObj*, GScElement* e) override
    {
        v.push_back("field " + std::to_string(e->GetIndex()));
    }
    void OnAppearanceAttrGroupChanged(int iGroup) override { v.push_back("group " + std::to_string(iGroup)); }
    std::vector<std::string> v;
};
} // namespace

TEST(TMbMonsterTest, AppearanceLayoutMatchesTheWireTable)
{
    TMbMonster m;
    ExpectWire(*m.GetAppearanceAttrObj(), kMonsterWire);
    // Each field in an update is preceded by its row number, so the width must hold the highest
    // row: 23 rows need 5 bits, and the 11 NPC rows need 4.
    EXPECT_EQ(5, m.GetAppearanceAttrObj()->ElementIndexBits());
    TMbNPC n;
    ExpectWire(*n.GetAppearanceAttrObj(), kNPCWire);
    EXPECT_EQ(4, n.GetAppearanceAttrObj()->ElementIndexBits());
}

TEST(TMbMonsterTest, FirstFullUpdateDecodesEveryField)
{
    // Declared before the monster, so it is destroyed after it.
    TestSyncUpdater updater;
    RecordingMonster m;
    TMbMobAppearanceAttrObj& obj = *m.GetAppearanceAttrObj();
    obj.SetID(0x1000005 ^ 0x4000000);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    // Every field in wire order: position (5 bits), then the value less the field's minimum.
    const uint32_t aValues[23] = {0x1000005, 4321, 2000,       0x89ABCDEF, 2,         31,   17,  0x1000001,
                                  77,        88,   0,          7,          150 - 30,  9,    300, 12,
                                  65535,     12,   9000 + 100, 9000 - 250, 2500 + 40, 2999, 1};
    const int aBits[23] = {25, 16, 11, 32, 2, 5, 5, 25, 16, 16, 1, 5, 9, 4, 9, 16, 16, 4, 15, 15, 13, 12, 1};
    BitPacker p;
    // The number of fields comes first. With 5 bits for it, 5 for each of the 23 rows and 273 for
    // the values, the update is 393 bits long.
    p.Put(23, 5);
    for (int i = 0; i < 23; ++i)
        p.Put((uint32_t)i, 5).Put(aValues[i], aBits[i]);
    Reader r(p);
    EXPECT_EQ(23, obj.ReadContentFromStream(&r.stream, TRUE));
    // Reading a full update reports no single fields. The one notification comes from
    // OnFirstTimeReceiveCompleteData, which is called separately below.
    EXPECT_TRUE(m.v.empty());
    EXPECT_EQ(0x1000005, m.GetOID());
    EXPECT_EQ(4321, m.GetTypeID());
    EXPECT_EQ(2000, m.GetValue2());
    // The value fills all 32 bits with the top bit set, so it comes back as a negative int and the
    // expected constant needs the cast.
    EXPECT_EQ((int)0x89ABCDEF, m.GetFaction());
    EXPECT_EQ(2, m.GetBoundSizeID());
    EXPECT_EQ(31, m.GetHPPercent());
    EXPECT_EQ(17, m.GetEPPercent());
    EXPECT_EQ(0x1000001, m.GetTarget());
    EXPECT_EQ(1, m.HasTarget());
    EXPECT_EQ(77, m.GetSkillInUse());
    EXPECT_EQ(88, m.GetDurativeSkill());
    EXPECT_EQ(0, m.GetVisible());
    EXPECT_FLOAT_EQ(7.0f, obj.m_fMoveSpeed.GetValue());
    EXPECT_EQ(150, obj.m_iAttackInterval.GetValue());
    EXPECT_EQ(9, obj.m_iAttr11Value.GetValue());
    EXPECT_EQ(300, obj.m_iAttr12Value.GetValue());
    EXPECT_EQ(12, obj.m_iInfluenceSFX.GetValue());
    EXPECT_EQ(65535, obj.m_iValue38.GetValue());
    EXPECT_EQ(12, obj.m_iDirection.GetValue());
    EXPECT_FLOAT_EQ(100.0f, obj.m_fPos[0].GetValue());
    EXPECT_FLOAT_EQ(-250.0f, obj.m_fPos[1].GetValue());
    EXPECT_FLOAT_EQ(40.0f, obj.m_fPos[2].GetValue());
    EXPECT_EQ(2999, obj.m_iValue35.GetValue());
    EXPECT_EQ(1, obj.m_iFlag36.GetValue());
    obj.OnFirstTimeReceiveCompleteData();
    EXPECT_EQ((std::vector<std::string>{"complete"}), m.v);
}

TEST(TMbMonsterTest, PositionOnlyUpdateGivesOneGroupNotification)
{
    TestSyncUpdater updater;
    RecordingMonster m;
    TMbMobAppearanceAttrObj& obj = *m.GetAppearanceAttrObj();
    obj.SetID(0x1000005 ^ 0x4000000);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    BitPacker p;
    // Four fields: the axes in rows 18 to 20, then row 5 with 20. Less the offsets of 9000, 9000
    // and 2500, the axes decode to 10, -10 and 0.
    p.Put(4, 5).Put(18, 5).Put(9010, 15).Put(19, 5).Put(8990, 15).Put(20, 5).Put(2500, 13).Put(5, 5).Put(20,
                                                                                                         5);
    Reader r(p);
    EXPECT_EQ(4, obj.ReadContentFromStream(&r.stream, FALSE));
    EXPECT_FLOAT_EQ(10.0f, obj.m_fPos[0].GetValue());
    EXPECT_FLOAT_EQ(-10.0f, obj.m_fPos[1].GetValue());
    // The three axes give a single group callback, and it comes after the one for field 11
    // although the axes were read first. Row 5 is reported by its own index, 11.
    EXPECT_EQ((std::vector<std::string>{"field 11", "group 5"}), m.v);

    RecordingNPC n;
    TMbNPCAppearanceAttrObj& nobj = *n.GetAppearanceAttrObj();
    nobj.SetID(0x1800001 ^ 0x6000000);
    nobj.SetSyncFlags(GSC_SYNC_DEST);
    BitPacker q;
    // Only two of the three axes are sent, in rows 8 and 9, and that is still one group callback.
    // Row numbers take 4 bits here instead of 5.
    q.Put(2, 4).Put(8, 4).Put(9001, 15).Put(9, 4).Put(9002, 15);
    Reader rq(q);
    EXPECT_EQ(2, nobj.ReadContentFromStream(&rq.stream, FALSE));
    EXPECT_EQ((std::vector<std::string>{"group 4"}), n.v);
}

TEST(TMbMonsterTest, PercentOfHPAndMP)
{
    struct Case
    {
        int iValue, iMax, iHP, iEP;
        bool bHPLog;
    };
    // Percentages are in steps of 31, rounded down: 50 of 100 is 15.5 and gives 15. HP above zero
    // shows at least 1, so 1 of 1000 gives 1 where EP gives 0. A positive value with a maximum of
    // 0 counts as full, and negative values give 0.
    const Case kCases[] = {
        {1, 1000, 1, 0, false},    {-5, 100, 0, 0, false}, {200, 100, 31, 31, true}, {50, 100, 15, 15, false},
        {100, 100, 31, 31, false}, {0, 0, 0, 0, false},    {7, 0, 31, 31, false},    {-1, -3, 0, 0, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.iValue) + "/" + std::to_string(c.iMax));
        LogCapture log;
        TMbMonster m(0x1000009);
        m.SetHPPercent(c.iValue, c.iMax);
        m.SetEPPercent(c.iValue, c.iMax);
        EXPECT_EQ(c.iHP, m.GetHPPercent());
        EXPECT_EQ(c.iEP, m.GetEPPercent());
        // The log line writes the object id in decimal: 16777225 is 0x1000009. It is expected for
        // 200 of 100 but not for 7 of 0.
        EXPECT_EQ(c.bHPLog, log.Saw("TMbMonster::SetHPPercent(), HP > MaxHP, Player OID = 16777225"));
    }
}

TEST(TMbMonsterTest, HPBelowZeroIsLoggedAndTakenAsZero)
{
    LogCapture log;
    TMbMonster m(0x1000009);
    m.SetMaxHP(100);
    m.MbHP(-4);
    EXPECT_TRUE(log.Saw("TMbMonster::MbHP(), Set HP < 0 !!!."));
    EXPECT_EQ(0, m.GetHP());
    EXPECT_EQ(0, m.GetHPPercent());
    // Setting HP also refreshes the percentage, with no call to SetHPPercent: 40 * 31 / 100 is
    // 12.4, kept as 12.
    m.MbHP(40);
    EXPECT_EQ(12, m.GetHPPercent());
}

TEST(TMbMonsterTest, ClampedAndCheckedSetters)
{
    LogCapture log;
    TMbMonster m(0x1000009);
    // Fight attribute 3 is stored in the attack interval field, whose upper limit is 300.
    m.SetFightAttribute(3, 400);
    EXPECT_EQ(300, m.GetFightAttribute(3));
    EXPECT_EQ(300, m.GetAppearanceAttrObj()->m_iAttackInterval.GetValue());
    // Assigning to the field directly is clamped too, so the limit does not depend on going
    // through the setter.
    m.GetAppearanceAttrObj()->m_iAttackInterval = 400;
    EXPECT_EQ(300, m.GetAppearanceAttrObj()->m_iAttackInterval.GetValue());
    // Table values outside a plain field's range are clamped with a log line.
    m.SetValue25(9);
    EXPECT_EQ(3, m.GetAppearanceAttrObj()->m_iValue25.GetValue());
    EXPECT_TRUE(log.Saw("value 25 9 outside 0..3, clamped"));
    m.SetAppearanceValue(8, 70000);
    EXPECT_EQ(0xFFFF, m.GetAppearanceValue(8));
    m.SetAttribute(12, 123);
    EXPECT_EQ(123, m.GetAppearanceAttrObj()->m_iAttr12Value.GetValue());
    EXPECT_EQ(31, m.GetAbilityFlags());
    EXPECT_EQ(1, m.GetFightAttribute(11));
    m.GetAttrObj()->m_fSourceSpeed = 2.0f;
    m.GetAppearanceAttrObj()->m_fSpeedModifier = 1.0f;
    // Called last because the two parts above are plain assignments; the expected 6 is (2 + 1) *
    // 2.
    m.SetSpeedRatio(2.0f);
    EXPECT_FLOAT_EQ(6.0f, m.GetAppearanceAttrObj()->m_fMoveSpeed.GetValue());
    TMbNPC n(0x1800002, 12, TRUE);
    EXPECT_EQ(0x1800002, n.GetOID());
    EXPECT_EQ(12, n.GetGlobalNPCID());
    EXPECT_TRUE(n.IsTalkNPC());
    // 7 is held at 3, the largest value two bits can carry.
    n.SetBodyType(7);
    EXPECT_EQ(3, n.GetBodyType());
}
