/*
 * Checks that the appearance and personal sync objects lay out their elements as two expected
 * tables say, and that received bits end up as calls on the player record. The tables are written
 * as repeated blocks; Expand unrolls them to one row per wire position, and ExpectLayout compares
 * these with the object's elements. The reading tests pack a block bit by bit, feed it through
 * Reader and look at the calls RecordingPlayer wrote down. A received block names an element by
 * its position, while ids may repeat, so the order of the table rows matters as much as their
 * contents.
 */
#include "Brookfen/Player/TPrAttrObj.h"

#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtStream.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// One element of the wire layout: kind ('i', 'f', 's'), id, group (-1: none), bit width, clamp flag,
// update interval, initial value and range (R). In a block the id and group advance by their steps per
// iteration.
struct Col
{
    char cKind;
    int iID;
    int iIDStep;
    int iGroup;
    int iGroupStep;
    int iBits;
    int bClamp;
    int iInterval;
    double dInitial;
    // Set by R() alone. ExpectLayout wants it true for each integer and float, so a numeric row
    // written without its range fails instead of passing unchecked. Strings have no range and
    // leave it false.
    bool bRange = false;
    double dMin = 0;
    double dMax = 0;

    // Works on a copy, so it can be chained onto the helper functions inside a table initializer.
    Col R(double dLow, double dHigh) const
    {
        Col c = *this;
        c.bRange = true;
        c.dMin = dLow;
        c.dMax = dHigh;
        return c;
    }
};

// The whole column list is repeated iCount times, so the columns alternate: a block of 8 with an
// item and a refine column gives item, refine, item, refine, sixteen positions in all.
struct Block
{
    int iCount;
    std::vector<Col> vCols;
};

// The id has no step, so inside a repeated block each iteration carries the same id. IS() is the
// form whose id moves on.
Col I(int iID, int iBits, int bClamp = 0, double dInit = 0, int iInterval = 1)
{
    return Col{'i', iID, 0, -1, 0, iBits, bClamp, iInterval, dInit};
}
Col IS(int iID, int iBits, int bClamp = 0, double dInit = 0) // id advances per iteration
{
    return Col{'i', iID, 1, -1, 0, iBits, bClamp, 1, dInit};
}
// For integers that are reported through their group. The id stays 0, and the group number moves
// on by iGroupStep, so an item and its refine value can share a group in each iteration.
Col GI(int iGroup, int iGroupStep, int iBits)
{
    return Col{'i', 0, 0, iGroup, iGroupStep, iBits, 0, 1, 0};
}
// The width of 128 bits is sixteen characters of eight bits, which fits the maximum length that
// ExpectLayout checks for strings.
Col S(int iID, int iIDStep = 0, int iGroup = -1)
{
    return Col{'s', iID, iIDStep, iGroup, 0, 128, 0, 1, 0};
}
Col F(int iID, int iBits, int bClamp = 0, double dInit = 0, int iInterval = 1, int iGroup = -1)
{
    return Col{'f', iID, 0, iGroup, 0, iBits, bClamp, iInterval, dInit};
}
Block One(const Col& c)
{
    return Block{1, {c}};
}

// The appearance object, position by position.
const double kFull = 2147483648.0;

// A row's place here is its position on the wire, so adding or moving one shifts all that follow.
// The single rows at the top take positions 0 to 14, the block of eight pairs 15 to 30, and the
// three blocks of nine pairs 31 to 84. Id 33, the HP share, thus lands on 88, the position the
// reading tests use.
const std::vector<Block> kAppearance = {
    One(I(1, 25).R(0, 33554431)),
    One(S(2)),
    One(S(3)),
    One(I(4, 1, 1).R(0, 1)),
    One(I(6, 8, 0, 0, 4).R(0, 255)),
    One(F(0, 15, 0, 0, 4, 1).R(-9000, 9000)),
    One(F(0, 15, 0, 0, 4, 1).R(-9000, 9000)),
    One(F(0, 13, 0, 0, 4, 1).R(-3000, 3000)),
    One(I(58, 17, 1).R(0, 86400)),
    One(I(59, 17, 1).R(-4, 86400)),
    One(I(60, 1, 1).R(0, 1)),
    One(I(7, 1).R(0, 1)),
    One(I(8, 1).R(0, 1)),
    One(I(9, 7, 1).R(0, 127)),
    One(I(10, 5, 1).R(0, 19)),
    Block{8, {GI(3, 1, 16).R(0, 65535), GI(3, 1, 5).R(0, 20)}},
    Block{9, {GI(11, 1, 16).R(0, 65535), GI(11, 1, 5).R(0, 20)}},
    Block{9, {IS(11, 16).R(0, 65535), IS(11, 5).R(0, 20)}},
    Block{9, {IS(20, 16).R(0, 65535), IS(20, 5).R(0, 20)}},
    One(I(29, 5, 0, 0, 4).R(0, 20)),
    One(I(30, 8).R(0, 255)),
    One(F(32, 3).R(0, 6)),
    One(I(33, 5).R(0, 31)),
    One(I(34, 5).R(0, 31)),
    One(I(35, 5).R(0, 31)),
    One(I(36, 5).R(0, 31)),
    One(I(37, 16).R(0, 65535)),
    One(I(38, 16).R(0, 65535)),
    One(I(39, 16).R(0, 65535)),
    One(GI(20, 0, 16).R(0, 65535)),
    One(S(0, 0, 20)),
    One(S(0, 0, 21)),
    One(GI(22, 0, 32).R(-kFull, kFull - 1)),
    One(S(0, 0, 2)),
    One(GI(2, 0, 32).R(-kFull, kFull - 1)),
    One(S(42)),
    One(I(43, 1, 1, 1).R(0, 1)),
    One(I(55, 3, 1).R(0, 6)),
    One(I(56, 3, 1).R(0, 5)),
    One(F(57, 1, 1).R(0, 1)),
    One(I(44, 2).R(0, 2)),
    One(I(45, 17, 0, -1).R(-1, 65535)),
    One(I(46, 16).R(0, 65535)),
    One(I(66, 16).R(0, 65535)),
    One(I(48, 16).R(0, 65535)),
    One(I(67, 16).R(0, 65535)),
    One(I(50, 16).R(0, 65535)),
    One(I(52, 9).R(0, 511)),
    One(I(53, 1).R(0, 1)),
    One(I(54, 4, 1).R(0, 14)),
    One(I(64, 14).R(0, 10000)),
    One(I(65, 2, 0, -1).R(-1, 1)),
    One(I(63, 7, 0, 1).R(1, 100)),
    One(I(68, 15).R(0, 20000)),
    One(I(69, 31).R(0, kFull - 1)),
    One(I(0, 32).R(-kFull, kFull - 1)),
};

// The personal object; PC-only attributes 16 to 19 are not on the wire.
const std::vector<Block> kPersonal = {
    One(I(11, 8, 1).R(0, 255)),
    One(I(5, 15, 1).R(0, 32767)),
    One(I(6, 15, 1).R(0, 32767)),
    One(I(7, 15, 1).R(0, 32767)),
    One(I(8, 15, 1).R(0, 32767)),
    One(I(9, 8, 1).R(-127, 128)),
    One(I(10, 8, 1).R(-127, 128)),
    // PC-only attributes 0 to 15, then 20 to 31.
    One(I(12, 3, 1).R(0, 7)),
    One(I(13, 8, 1).R(0, 255)),
    One(I(14, 31, 1).R(0, 1999999999)),
    One(I(15, 13, 1).R(0, 8191)),
    One(I(16, 24, 1).R(0, 9999999)),
    One(I(17, 4, 1).R(0, 15)),
    One(I(18, 16, 1).R(0, 65535)),
    One(I(19, 30, 1).R(0, 999999999)),
    One(I(20, 15, 1).R(0, 32767)),
    One(I(21, 15, 1).R(0, 32767)),
    One(I(22, 14, 1).R(0, 10080)),
    One(I(23, 8, 1, 1).R(1, 255)),
    One(I(24, 31, 1).R(0, 1999999999)),
    One(I(25, 27, 1).R(0, 99999999)),
    One(I(26, 14, 1).R(0, 9999)),
    One(I(27, 14, 1).R(0, 9999)),
    One(I(32, 8, 1).R(0, 255)),
    One(I(33, 16, 1).R(0, 65535)),
    One(I(34, 14, 1).R(0, 9999)),
    One(I(35, 17, 1).R(0, 65536)),
    One(I(36, 17, 1).R(0, 65536)),
    One(I(37, 32, 1).R(-kFull, kFull - 1)),
    One(I(38, 2, 1).R(0, 2)),
    One(I(39, 8, 1).R(0, 255)),
    One(I(40, 6, 1).R(0, 50)),
    One(I(41, 2, 1).R(0, 2)),
    One(I(42, 3, 1).R(0, 5)),
    One(I(43, 1, 1).R(0, 1)),
    Block{7, {IS(44, 9, 1, 1).R(1, 511), IS(51, 9, 1, 1).R(1, 511)}},
    Block{8,
          {IS(83, 31, 1).R(0, kFull - 1), IS(100, 16, 1).R(0, 65535), IS(134, 16, 1).R(0, 65535),
           IS(151, 16, 1).R(0, 65535), IS(660, 31, 1).R(0, kFull - 1), S(117, 1)}},
    Block{9,
          {IS(91, 31, 1).R(0, kFull - 1), IS(108, 16, 1).R(0, 65535), IS(142, 16, 1).R(0, 65535),
           IS(159, 16, 1).R(0, 65535), IS(681, 31, 1).R(0, kFull - 1), S(125, 1)}},
    Block{9, {IS(100, 31).R(0, kFull - 1), IS(672, 31, 1).R(0, kFull - 1)}},
    Block{9, {IS(109, 31).R(0, kFull - 1), IS(694, 31, 1).R(0, kFull - 1)}},
    Block{4, {IS(703, 31).R(0, kFull - 1), IS(668, 31, 1).R(0, kFull - 1)}},
    Block{4, {IS(707, 31).R(0, kFull - 1), IS(690, 31, 1).R(0, kFull - 1)}},
    Block{4, {IS(711, 16).R(0, 65535)}},
    Block{4, {IS(715, 16).R(0, 65535)}},
    Block{2, {IS(970, 11, 1).R(0, 2047)}},
    One(I(972, 25).R(0, 33554431)),
    Block{40, {IS(719, 12).R(0, 4095), IS(759, 7).R(0, 81)}},
    Block{20, {IS(799, 24).R(0, 16777215)}},
    Block{25, {IS(819, 16).R(0, 65535), IS(844, 20).R(0, 1048575), IS(975, 16).R(0, 65535)}},
    Block{25, {IS(869, 16).R(0, 65535), IS(1000, 16).R(0, 65535)}},
    Block{25, {IS(919, 16).R(0, 65535)}},
    One(I(1, 8).R(0, 255)),
    One(I(2, 13).R(0, 8191)),
    One(I(3, 8).R(0, 255)),
    One(I(4, 13).R(0, 8191)),
    One(I(0, 3).R(0, 5)),
    Block{4, {I(0, 8, 1).R(0, 255)}},
    Block{8, {IS(973, 32).R(-kFull, kFull - 1)}},
    One(I(982, 5).R(0, 20)),
    One(I(973, 1, 1).R(0, 1)),
    One(F(974, 4, 1, 1.0 / 60.0).R(0.0166667, 10)),
    One(I(975, 8).R(0, 255)),
    Block{7, {IS(1025, 16).R(0, 65535), IS(1032, 5).R(0, 20)}},
    Block{60,
          {IS(168, 31).R(0, kFull - 1), IS(228, 17, 0, -1).R(-1, 65535), IS(288, 18).R(0, 255510),
           IS(348, 31).R(0, kFull - 1), IS(660, 31).R(0, kFull - 1)}},
    Block{63,
          {IS(408, 31).R(0, kFull - 1), IS(471, 17, 0, -1).R(-1, 65535), IS(534, 18).R(0, 255510),
           IS(597, 31).R(0, kFull - 1), IS(720, 31).R(0, kFull - 1)}},
};

// The iteration loop is outside the column loop, which gives the alternating order on the wire.
// With a step of 1, a column starting at id 100 in a block of 8 yields 100 to 107.
std::vector<Col> Expand(const std::vector<Block>& blocks)
{
    std::vector<Col> v;
    for (const Block& b : blocks)
        for (int n = 0; n < b.iCount; ++n)
            for (Col c : b.vCols)
            {
                c.iID += c.iIDStep * n;
                // A negative group means none and has to stay negative, because ExpectLayout
                // translates it to kNoGroup. Adding a step to it could turn it into a real group
                // number.
                if (c.iGroup >= 0)
                    c.iGroup += c.iGroupStep * n;
                v.push_back(c);
            }
    return v;
}

void ExpectLayout(GScSyncObj& obj, const std::vector<Block>& blocks)
{
    const std::vector<Col> v = Expand(blocks);
    // Checked first and with ASSERT, so that the loop below runs only when the table and the
    // object have the same length.
    ASSERT_EQ((int)v.size(), obj.GetElementCount());
    for (int i = 0; i < (int)v.size(); ++i)
    {
        // The same checks run for over a thousand positions, so a failure has to say which one it
        // belongs to.
        SCOPED_TRACE("position " + std::to_string(i));
        const Col& c = v[i];
        GScElement* e = obj.GetElement(i);
        ASSERT_NE(nullptr, e);
        const int iKind = c.cKind == 'i'   ? GScElement::kTypeInteger
                          : c.cKind == 'f' ? GScElement::kTypeFloat
                                           : GScElement::kTypeString;
        EXPECT_EQ(iKind, e->ElementType());
        EXPECT_EQ(c.iID, e->GetIndex());
        EXPECT_EQ(c.iGroup < 0 ? (int)GScElement::kNoGroup : c.iGroup, (int)e->GetGroup());
        EXPECT_EQ(c.iBits, e->BitLen());
        EXPECT_EQ(c.bClamp, e->IsClamp());
        EXPECT_EQ(c.iInterval, (int)e->GetUpdatePeriod());
        if (iKind == GScElement::kTypeInteger)
        {
            GScInteger* p = static_cast<GScInteger*>(e);
            EXPECT_EQ((int)c.dInitial, p->GetValue());
            EXPECT_TRUE(c.bRange);
            // A double holds every 32-bit limit exactly, so integer ranges are compared for
            // equality. Floats get a tolerance instead, as a bound written 0.0166667 is only close
            // to 1/60.
            EXPECT_EQ(c.dMin, (double)p->MinValue());
            EXPECT_EQ(c.dMax, (double)p->MaxValue());
        }
        else if (iKind == GScElement::kTypeFloat)
        {
            GScFloat* p = static_cast<GScFloat*>(e);
            EXPECT_NEAR(c.dInitial, p->GetValue(), 1e-6);
            EXPECT_TRUE(c.bRange);
            EXPECT_NEAR(c.dMin, p->MinValue(), 1e-6);
            EXPECT_NEAR(c.dMax, p->MaxValue(), 1e-6);
        }
        else
        {
            EXPECT_STREQ("", static_cast<GScString*>(e)->GetValue().c_str());
            EXPECT_EQ(16, static_cast<GScString*>(e)->GetMaxLength());
        }
    }
}

// Turns packed bits into a stream that an object can read. It keeps its own copy of the bytes,
// since the stream is attached to that memory and must not outlive it. Eight zero bytes are added
// behind the data, but the attached length covers only the packed bits rounded up: 46 bits make 6
// bytes.
struct Reader
{
    explicit Reader(const BitPacker& p) : bytes(p.Bytes()), stream(0, FALSE)
    {
        bytes.resize(bytes.size() + 8, 0);
        stream.Attach(reinterpret_cast<char*>(bytes.data()), (p.Bits() + 7) / 8);
        stream.DisableTypeCheck();
    }
    std::vector<uint8_t> bytes;
    GUtMemoryStream stream;
};

// Records the notifications the objects hand to their player record.
class RecordingPlayer : public TPrPlayer
{
  public:
    void OnAppearanceComplete() override { v.push_back("appearance complete"); }
    void OnPersonalComplete() override { v.push_back("personal complete"); }
    void OnAppearanceElementChanged(int iPos, GScElement* e) override
    {
        v.push_back("app " + std::to_string(iPos) + " id " + std::to_string(e->GetIndex()));
    }
    void OnPersonalElementChanged(int iPos, GScElement* e) override
    {
        v.push_back("per " + std::to_string(iPos) + " id " + std::to_string(e->GetIndex()));
    }
    void OnAppearanceGroupChanged(int iGroup) override { v.push_back("app group " + std::to_string(iGroup)); }
    void OnPersonalGroupChanged(int iGroup) override { v.push_back("per group " + std::to_string(iGroup)); }
    void OnAppearanceActiveUpdate(int b) override { v.push_back("app active " + std::to_string(b)); }
    void OnAppearanceConnectFail() override { v.push_back("app connect fail"); }
    void OnSyncState(int i) override { v.push_back("sync state " + std::to_string(i)); }
    // The value 7 is there to be recognised: it shows that the answer came from this override and
    // is passed back unchanged.
    int CanPersonalUpdateChanged(GScSyncStub*) override { return 7; }
    std::vector<std::string> v;
};
} // namespace

TEST(TPrAttrObjTest, AppearanceLayoutMatchesTheWireTable)
{
    TPrAppearanceAttrObj obj;
    EXPECT_EQ(122, obj.GetElementCount());
    // The position number must be wide enough for 122 elements: 6 bits reach only 64, 7 reach 128.
    // The hand-packed blocks below write positions with this width.
    EXPECT_EQ(7, obj.ElementIndexBits());
    ExpectLayout(obj, kAppearance);
    EXPECT_EQ(&obj.m_iAppValue0, obj.GetElement(121));
    EXPECT_EQ(&obj.m_iHPPercent, obj.GetElement(88));
}

TEST(TPrAttrObjTest, PersonalLayoutMatchesTheWireTable)
{
    TPrPersonalAttrObj obj;
    EXPECT_EQ(1114, obj.GetElementCount());
    // 1114 elements no longer fit the 1024 positions of 10 bits, so each position takes 11.
    EXPECT_EQ(11, obj.ElementIndexBits());
    ExpectLayout(obj, kPersonal);
}

// The message width is a separate column and cannot be worked out from the range. Row 2 would fit
// 31 bits but has 32, and row 23 reaches 65536, which needs 17 bits, yet has 16. These values are
// held fixed because both ends of a message must use the same width.
TEST(TPrAttrObjTest, RangeTablesKeepTheirMessageWidths)
{
    // {row, min, max, message bits} of the rows whose message width differs from the range's.
    const int kRows[][4] = {{2, 0, 1999999999, 32}, {6, 0, 65535, 17}, {23, 0, 65536, 16}, {24, 0, 65536, 16},
                            {28, 0, 50, 8},         {30, 0, 5, 5},     {31, 0, 1, 2},      {11, 1, 255, 8}};
    for (const auto& r : kRows)
    {
        SCOPED_TRACE(r[0]);
        EXPECT_EQ(r[1], g_PCOnlyAttrRange[r[0]].iMin);
        EXPECT_EQ(r[2], g_PCOnlyAttrRange[r[0]].iMax);
        EXPECT_EQ(r[3], g_PCOnlyAttrRange[r[0]].iMsgBits);
    }
    EXPECT_EQ(1, g_FightAttrRange[11].iMin);
    EXPECT_EQ(3, g_FightAttrRange[11].iMax);
    EXPECT_EQ(9000, g_FightBoundRange[3].iMax);
}

TEST(TPrAttrObjTest, LocalOnlyMembersAreConfiguredButNotOnTheWire)
{
    TPrPersonalAttrObj p;
    for (int i = 0; i < p.GetElementCount(); ++i)
    {
        GScElement* e = p.GetElement(i);
        // Compares addresses, not ids, because ids can repeat and would not prove that the member
        // itself is left out.
        ASSERT_NE(&p.m_iPCOnlyAttr[16], e);
        ASSERT_NE(&p.m_iFightAttr[0], e);
    }
    // Id 28 falls into the gap between 27 and 32 that the personal table leaves for attributes 16
    // to 19. These members still get their id and range, although they are not sent.
    EXPECT_EQ(28, p.m_iPCOnlyAttr[16].GetIndex());
    EXPECT_EQ(32767, p.m_iPCOnlyAttr[16].MaxValue());
    EXPECT_EQ(-128, p.m_iPCOnlyAttr[18].MinValue());
    EXPECT_EQ(1, p.m_iFightAttr[11].GetValue());
    EXPECT_EQ(62, p.m_iFightAttr[11].GetIndex());
    EXPECT_EQ(66, p.m_iFightBound[3].GetIndex());
    EXPECT_EQ(32, p.m_sPersonalText.GetMaxLength());
    EXPECT_EQ(1048575, p.m_iOptEffectTime[24].MaxValue());
    TPrAppearanceAttrObj a;
    EXPECT_EQ(1048575, a.m_iAppValue47.MaxValue());
    EXPECT_EQ(47, a.m_iAppValue47.GetIndex());
}

TEST(TPrAttrObjTest, ReceivedBlockNamingTheLastPositionReachesAppValue0)
{
    TestSyncUpdater updater;
    RecordingPlayer player;
    TPrAppearanceAttrObj& obj = *player.GetAppearanceAttrObj();
    obj.SetID(0x1000000 ^ 42);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    BitPacker p;
    // A block is a count, then a position and a value for each element, with 7 bits for the count
    // and for each position. This element's range spans all 32 bits, and its value arrives bit for
    // bit, without the offset that the coordinates have.
    p.Put(1, 7).Put(121, 7).Put(0xCAFEBABE, 32);
    Reader r(p);
    EXPECT_EQ(1, obj.ReadContentFromStream(&r.stream, FALSE));
    EXPECT_EQ((int)0xCAFEBABE, obj.m_iAppValue0.GetValue());
    EXPECT_EQ((std::vector<std::string>{"app 121 id 0"}), player.v);
}

TEST(TPrAttrObjTest, MovingTwoCoordinatesGivesOneGroupReport)
{
    TestSyncUpdater updater;
    RecordingPlayer player;
    TPrAppearanceAttrObj& obj = *player.GetAppearanceAttrObj();
    obj.SetID(0x1000000 ^ 42);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    BitPacker p;
    // x = -9000 + 9100, y = -9000 + 8000, then the HP share.
    p.Put(3, 7).Put(5, 7).Put(9100, 15).Put(6, 7).Put(8000, 15).Put(88, 7).Put(20, 5);
    Reader r(p);
    EXPECT_EQ(3, obj.ReadContentFromStream(&r.stream, FALSE));
    EXPECT_FLOAT_EQ(100.0f, obj.m_fPos[0].GetValue());
    EXPECT_FLOAT_EQ(-1000.0f, obj.m_fPos[1].GetValue());
    // The two coordinates belong to group 1 and give no report of their own, just one for the
    // group after the whole block is read. That is why the HP share, which has no group, is
    // reported first although it was packed last. A player's move is thus not handled with only
    // one coordinate updated.
    EXPECT_EQ((std::vector<std::string>{"app 88 id 33", "app group 1"}), player.v);
}

TEST(TPrAttrObjTest, OutOfRangeRefineArrivesClampedWithALogLine)
{
    TestSyncUpdater updater;
    LogCapture log;
    RecordingPlayer player;
    TPrAppearanceAttrObj& obj = *player.GetAppearanceAttrObj();
    obj.SetID(0x1000000 ^ 42);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    BitPacker p;
    // Position 16 is the first refine value, and its 5 bits can carry up to 31 while the range
    // ends at 20. The 25 is brought down to 20 and logged, although the layout table has the clamp
    // flag off for it. The element still counts as read, and its group is reported as usual.
    p.Put(1, 7).Put(16, 7).Put(25, 5);
    Reader r(p);
    EXPECT_EQ(1, obj.ReadContentFromStream(&r.stream, FALSE));
    EXPECT_EQ(20, obj.m_iEquipRefine[0].GetValue());
    EXPECT_TRUE(log.Saw("out of range"));
    EXPECT_EQ((std::vector<std::string>{"app group 3"}), player.v);
}

TEST(TPrAttrObjTest, NotificationsReachThePlayerRecord)
{
    TestSyncUpdater updater;
    RecordingPlayer player;
    player.GetAppearanceAttrObj()->OnFirstTimeReceiveCompleteData();
    // Completion is noted in a flag on the player record in addition to the virtual call, and each
    // object sets only its own flag.
    EXPECT_EQ(1, player.m_bAppearanceComplete);
    EXPECT_EQ(0, player.m_bPersonalComplete);
    player.GetPersonalAttrObj()->OnFirstTimeReceiveCompleteData();
    EXPECT_EQ(1, player.m_bPersonalComplete);
    player.GetAppearanceAttrObj()->OnActiveUpdate(1);
    player.GetAppearanceAttrObj()->OnConnectFail();
    // A disconnect reaches the player as a sync state, with its reason number passed on unchanged.
    player.GetPersonalAttrObj()->OnDisconnected(9);
    EXPECT_EQ((std::vector<std::string>{"appearance complete", "personal complete", "app active 1",
                                        "app connect fail", "sync state 9"}),
              player.v);
    // The two objects answer differently: the appearance object gives 1 here, while the personal
    // object asks its player and returns that 7.
    EXPECT_EQ(1, player.GetAppearanceAttrObj()->CanUpdateChanged(nullptr));
    EXPECT_EQ(7, player.GetPersonalAttrObj()->CanUpdateChanged(nullptr));
}
