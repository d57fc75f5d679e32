/*
 * Checks TPrPlayer by changing a player and comparing what its getters, attribute objects, log
 * messages and events then show. The fixture hands the player class a small in-memory table
 * source, so item, skill and job lookups answer from rows that a test adds. Tests write either
 * through the player's setters, which log, limit or refuse values, or straight into the two
 * attribute objects when they need a starting state. The table source is set on the class, not on
 * one player, so the fixture installs it before each test and takes it away afterwards.
 */
#include "Brookfen/Player/TPrPlayer.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A tiny item table, a robot-form count and skill rows, filled per test.
class TestTables : public TPrPlayerTables
{
  public:
    // The returned reference lets a test change one field of the new row, as in Add(6, 2).m_iUseLV
    // = 11. It stays valid while other rows are added because each row has its own heap
    // allocation, but adding the same item number again destroys the earlier row.
    TIsItemTableEntry& Add(int iItemNo, int iPart)
    {
        auto p = std::make_unique<TIsItemTableEntry>();
        p->m_iPart = (uint8_t)iPart;
        // Every use-limit entry starts at 1, so a new row refuses no job or robot form until a
        // test zeroes an entry.
        for (BYTE& b : p->m_baUseLimit)
            b = 1;
        // The reference must be taken before the move, since p is null afterwards.
        TIsItemTableEntry& r = *p;
        m_Items[iItemNo] = std::move(p);
        return r;
    }
    // Returns null for an unknown number, which is how the equip tests produce their missing-row
    // cases. The map keeps ownership of the row.
    const TIsItemTableEntry* GetItemRow(int iItemNo) override
    {
        auto it = m_Items.find(iItemNo);
        return it == m_Items.end() ? nullptr : it->second.get();
    }
    int GetRobotFormCount() override { return iRobotForms; }
    // Holds one row per skill for all levels and zeroes the rate at level 0 or below: a row with
    // rate 90 gives 90 at level 2 and 0 at level 0. When the skill is unknown, out is left as it
    // was.
    BOOL GetSkillRow(int iSkill, int iLevel, TPrSkillRow& out) override
    {
        auto it = m_Skills.find(iSkill);
        if (it == m_Skills.end())
            return FALSE;
        out = it->second;
        out.iRate = it->second.iRate * (iLevel > 0 ? 1 : 0);
        return TRUE;
    }
    // Job 22 alone has a value, 70. For other jobs iValue is not written, so the caller must look
    // at the result first.
    BOOL GetJobTableValue(int iJob, int& iValue) override
    {
        if (iJob != 22)
            return FALSE;
        iValue = 70;
        return TRUE;
    }

    std::map<int, std::unique_ptr<TIsItemTableEntry>> m_Items;
    std::map<int, TPrSkillRow> m_Skills;
    // Form types 1 to 3 are therefore within the table, and the equip test uses form 4 to go past
    // it.
    int iRobotForms = 3;
};

// Replaces two hooks of the player with recorders, so a test can tell whether, how often and in
// what state they ran.
class CountingPlayer : public TPrPlayer
{
  public:
    // Saves the MP still held at the time of the call. A drop from 40 to empty records 40, which
    // proves the order of hook and store.
    void OnMPEmpty() override
    {
        // Called before the value is stored.
        vMPAtEmpty.push_back(GetPersonalAttrObj()->m_iMP.GetValue());
    }
    void OnRobotHPZero() override { ++iRobotZero; }
    std::vector<int> vMPAtEmpty;
    int iRobotZero = 0;
};

// Keeps the id and first three arguments of each event as one row, in order of arrival, so a whole
// sequence can be compared at once. Arguments are held as DWORD, so expected values must be
// unsigned too.
class EventRecorder : public GUtEventHandler
{
  public:
    int HandleEvent(GUtEvent* p) override
    {
        v.push_back({p->EventID, p->argu0, p->argu1, p->argu2});
        return 0;
    }
    std::vector<std::vector<DWORD>> v;
};

class TPrPlayerTest : public testing::Test
{
  protected:
    TPrPlayerTest()
    {
        // Members are built before this body runs, so m_P is constructed without these tables and
        // sees them only from here on.
        TPrPlayer::SetTables(&m_Tables);
        // This id appears in the expected log texts and as the first argument of the expected
        // events.
        m_P.GetAppearanceAttrObj()->m_iPlayerOID = 4242;
    }
    // The body of a destructor runs before members are destroyed, so the class lets go of m_Tables
    // while it still exists.
    ~TPrPlayerTest() override { TPrPlayer::SetTables(nullptr); }

    // Writing through App() or Per() goes around the player's own setters, and so around their log
    // messages and hooks. Tests use this to prepare a state without side effects.
    TPrAppearanceAttrObj& App() { return *m_P.GetAppearanceAttrObj(); }
    TPrPersonalAttrObj& Per() { return *m_P.GetPersonalAttrObj(); }

    TestTables m_Tables;
    CountingPlayer m_P;
};
} // namespace

TEST_F(TPrPlayerTest, NewRecordStartsWithItsInitialValues)
{
    EXPECT_EQ(10, m_P.m_iMissileNumber);
    // A recalculation is pending from the start, so tests that watch this flag must set it to 0
    // first.
    EXPECT_EQ(1, m_P.m_bRecalcPending);
    EXPECT_EQ(0, m_P.m_bAppearanceComplete);
    EXPECT_EQ(0, m_P.m_bPersonalComplete);
    EXPECT_EQ(-1, App().m_iCurrentBuildAreaId.GetValue());
    EXPECT_EQ(-1, m_P.IsLimitOver());
    EXPECT_EQ(1, m_P.GetFormType());
    EXPECT_EQ(1, App().m_iVisible.GetValue());
    EXPECT_EQ(1, m_P.GetAttr(11));
    EXPECT_EQ(1, m_P.GetBasicAttr(6));
    EXPECT_EQ(-1, m_P.GetEquipOptionID(59));
    EXPECT_EQ(-1, m_P.GetRobotEquipOptionID(62));
    // Both attribute objects must point back to the player that owns them.
    EXPECT_EQ(&m_P, App().GetPlayer());
    EXPECT_EQ(&m_P, Per().GetPlayer());
}

// These setters report a value outside the range but still store something, in contrast to the
// refusing setters in the next test.
TEST_F(TPrPlayerTest, StoreAnywaySettersLogAndClamp)
{
    LogCapture log;
    // 70000 is above the limit of 65535, so the attribute holds 65535 while the mirror element
    // keeps the full 70000.
    m_P.PrPCOnlyAttr(6, 70000);
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ(0, log.Messages()[0].iType);
    EXPECT_EQ("Error", log.Messages()[0].sTitle);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrPCOnlyAttr(), Overflow SyncObj Value. Oid=4242, Index=6, Value=70000"));
    EXPECT_EQ(65535, m_P.GetAttr(6));
    EXPECT_EQ(70000, App().m_iMirrorAttr6.GetValue());

    log.Clear();
    m_P.PrPCOnlyAttr(6, 100);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(100, App().m_iMirrorAttr6.GetValue());

    // The lower limit for this index is 1, so 0 is reported and stored as 1.
    m_P.PrBasicAttr(2, 0);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrBasicAttr(), Overflow SyncObj Value. Oid=4242, Index=2, Value=0"));
    EXPECT_EQ(1, m_P.GetBasicAttr(2));

    log.Clear();
    // 20000 is reported as an overflow, yet m_iExtFightAttr keeps it uncut.
    m_P.PrExtFightAttr(0, 20000);
    EXPECT_TRUE(
        log.Saw("TPrPlayer::PrExtFightAttr(), Overflow SyncObj Value. Oid=4242, Index=0, Value=20000"));
    EXPECT_EQ(20000, m_P.m_iExtFightAttr[0]);
    // 600 is cut to the upper limit of 511.
    m_P.PrFightAttr(3, 600);
    EXPECT_EQ(511, Per().m_iFightAttr[3].GetValue());
}

// Here a value outside the range, or a bad index, is dropped and the old content stays. Each check
// therefore reads the element after the refused call.
TEST_F(TPrPlayerTest, StoreInRangeSettersRefuseOutOfRangeValues)
{
    LogCapture log;
    m_P.PrHPRecover(129);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrHPRecover(), Overflow SyncObj Value."));
    EXPECT_EQ(0, Per().m_iHPRecover.GetValue());
    // -127 is accepted, so a refusal at 129 does not mean that negative values are refused.
    m_P.PrHPRecover(-127);
    EXPECT_EQ(-127, Per().m_iHPRecover.GetValue());

    log.Clear();
    // The skill array has indexes 0 to 39, so 40 and -1 fall just outside it on either side.
    m_P.PrSkill(40, 5);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrSkill(), Overflow SyncObj Array. Array index=40"));
    m_P.PrSkill(-1, 5);
    EXPECT_TRUE(log.Saw("Array index=-1"));
    // 4096 is one above the largest accepted value. The entry stays 0 until 4095 is stored.
    m_P.PrSkill(39, 4096);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrSkill(), Overflow SyncObj Value."));
    EXPECT_EQ(0, m_P.GetSkill(39));
    m_P.PrSkill(39, 4095);
    EXPECT_EQ(4095, m_P.GetSkill(39));

    m_P.PrAlwaysFlag(4, 1);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrAlwaysFlag(), Overflow SyncObj Array. OID=4242; Array index=4"));
    // The element starts at -1, and reading -1 again shows that -2 was not stored.
    m_P.PrCurrentBuildAreaId(-2);
    EXPECT_EQ(-1, App().m_iCurrentBuildAreaId.GetValue());
    m_P.PrFormType(0);
    EXPECT_EQ(1, m_P.GetFormType());
    m_P.PrElmAtkModify(2, 10.5f);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrElmAtkModify(), Overflow SyncObj Value."));
    EXPECT_FLOAT_EQ(0.0f, Per().m_fElmAtkModify[2].GetValue());
}

TEST_F(TPrPlayerTest, RobotFormSkillSetterRefusesItsMaximum)
{
    LogCapture log;
    struct Case
    {
        int i;
        int v;
        BOOL bLevel;
        BOOL bStored;
    };
    // The last flag of the call selects the skill id table (FALSE) or the level table (TRUE), each
    // with its own upper bound. Order matters: 65534 is stored before 65535 is refused, and 19
    // before 20, so the reads after the loop prove that a refusal keeps the earlier value.
    const Case kCases[] = {{0, 65534, FALSE, TRUE}, {0, 65535, FALSE, FALSE}, {1, 19, TRUE, TRUE},
                           {1, 20, TRUE, FALSE},    {7, 1, FALSE, FALSE},     {2, -1, TRUE, FALSE}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(c.bStored, m_P.PrRobotFormSkillID(c.i, c.v, c.bLevel));
    }
    EXPECT_EQ(65534, m_P.GetRobotFormSkillID(0));
    EXPECT_EQ(19, Per().m_iRobotFormSkillLv[1].GetValue());
    EXPECT_TRUE(log.Saw("TPrPlayer::PrRobotFormSkillID(), Overflow SyncObj Array. Array index=7"));
    EXPECT_TRUE(log.Saw("TPrPlayer::PrRobotFormSkillID(), Overflow SyncObj Value"));
}

TEST_F(TPrPlayerTest, NegativeMPIsLoggedAndTreatedAsEmpty)
{
    // The maximum has to be set before PrMP, because PrMP cuts the value to it.
    Per().m_iMaxMP = 100;
    m_P.PrMP(40);
    LogCapture log;
    m_P.PrMP(-5);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ("Logical Error", log.Messages()[0].sTitle);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrMP(), Set MP < 0 !!!.\n"));
    // One entry of 40 means that the hook ran once, and did so before MP became 0.
    EXPECT_EQ((std::vector<int>{40}), m_P.vMPAtEmpty);
    EXPECT_EQ(0, Per().m_iMP.GetValue());
    EXPECT_EQ(0, App().m_iMPPercent.GetValue());
    // 500 is cut to the maximum of 100. A full bar is stored as 31, not 100, since the percent
    // elements run from 0 to 31.
    m_P.PrMP(500);
    EXPECT_EQ(100, Per().m_iMP.GetValue());
    EXPECT_EQ(31, App().m_iMPPercent.GetValue());
}

TEST_F(TPrPlayerTest, MaxHPAboveTheBoundIsWarnedAndCut)
{
    LogCapture log;
    m_P.PrMaxHP(40000);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrMaxHP(), Value > HP.MaxValue !!!. OID=4242, Value=40000\n"));
    EXPECT_EQ("Warning", log.Messages()[0].sTitle);
    EXPECT_EQ(32767, Per().m_iMaxHP.GetValue());
    // In robot form PrMaxHP writes m_iPCOnlyAttr[16] instead of m_iMaxHP, which is why the
    // negative value is checked there.
    m_P.SetRobot(1, 0);
    m_P.PrMaxHP(-3);
    EXPECT_TRUE(log.Saw("TPrPlayer::PrMaxHP(), Set MaxHP < 0 !!!.\n"));
    EXPECT_EQ(0, Per().m_iPCOnlyAttr[16].GetValue());
}

// One index covers equipment, extra and fashion slots, and the ranges depend on the form. Human
// form uses 0 to 7 for equipment, 8 to 11 for extra and 12 to 20 for fashion. Robot form has one
// more equipment slot, so its extra slots are 9 to 12 and its fashion slots 13 to 21.
TEST_F(TPrPlayerTest, CombinedSlotIndexesFollowEachFormsScheme)
{
    App().m_iRobotFashionItemNo[8] = 808;
    App().m_iFashionItemNo[8] = 208;
    App().m_iEquipItemNo[7] = 107;
    Per().m_iExtraEquipItemNo[3] = 111;
    Per().m_iRobotExtraEquipItemNo[0] = 509;
    struct Case
    {
        int iSlot;
        int bRobot;
        int iItemNo;
    };
    // Human index 11 is extra slot 11 - 8 = 3, giving 111, and human index 20 is fashion slot 20 -
    // 12 = 8, giving 208. Robot index 21 is fashion slot 21 - 13 = 8, giving 808. Index 21 in
    // human form, 22 in robot form and -1 lie outside the ranges and give 0.
    const Case kCases[] = {{21, 0, 0},  {21, 1, 808}, {20, 0, 208}, {7, 0, 107}, {11, 0, 111},
                           {9, 1, 509}, {-1, 0, 0},   {22, 1, 0},   {12, 0, 0}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iSlot);
        EXPECT_EQ(c.iItemNo, m_P.GetEquipItemNo(c.iSlot, c.bRobot));
    }
    Per().m_iMarkedEquipSlot = 20;
    EXPECT_EQ(208, m_P.GetMarkedEquipItemNo());
}

TEST_F(TPrPlayerTest, PartCodesMapToSlots)
{
    struct Case
    {
        int iPart;
        BOOL bRobot;
        BOOL bFound;
        int iSlot;
        int bExtra;
    };
    // An expected -7 is the value set before the call, so it shows that a failed lookup writes
    // neither output. Codes do not follow the slot order: 6 gives slot 5 and 60 gives slot 6,
    // while 81 and 9 lead to extra slots 0 and 3.
    const Case kCases[] = {{81, FALSE, TRUE, 0, 1},   {1, FALSE, FALSE, -7, -7}, {0, FALSE, TRUE, 0, 0},
                           {6, FALSE, TRUE, 5, 0},    {60, FALSE, TRUE, 6, 0},   {71, FALSE, TRUE, 7, 0},
                           {9, FALSE, TRUE, 3, 1},    {167, TRUE, TRUE, 4, 0},   {160, TRUE, TRUE, 7, 0},
                           {171, TRUE, TRUE, 8, 0},   {86, TRUE, TRUE, 0, 1},    {109, TRUE, TRUE, 3, 1},
                           {110, TRUE, FALSE, -7, -7}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iPart);
        int iSlot = -7, bExtra = -7;
        BOOL b = c.bRobot ? TPrPlayer::GetRobotEquipSlot(c.iPart, iSlot, bExtra)
                          : TPrPlayer::GetHumanEquipSlot(c.iPart, iSlot, bExtra);
        EXPECT_EQ(c.bFound, b);
        EXPECT_EQ(c.iSlot, iSlot);
        EXPECT_EQ(c.bExtra, bExtra);
    }
    int iSlot = -7;
    // Fashion slots have their own lookup: 81 has an extra slot in the test above but no fashion
    // slot here.
    EXPECT_TRUE(TPrPlayer::GetHumanFashionSlot(3, iSlot));
    EXPECT_EQ(3, iSlot);
    EXPECT_FALSE(TPrPlayer::GetHumanFashionSlot(81, iSlot));
    EXPECT_TRUE(TPrPlayer::GetRobotFashionSlot(155, iSlot));
    EXPECT_EQ(7, iSlot);
}

TEST_F(TPrPlayerTest, BackpackPagesFollowTheJob)
{
    // Each row is job, attribute 26 and expected pages. The page count is a base chosen by job
    // plus attribute 26: job 22 gives 4 + 2 = 6, job 10 gives 3 + 1 = 4 and job 0 gives 2 + 2 = 4.
    const int kCases[][3] = {{22, 2, 6}, {9, 0, 3}, {10, 1, 4}, {36, 0, 4}, {25, 0, 2}, {0, 2, 4}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c[0]);
        m_P.PrPCOnlyAttr(1, c[0]);
        m_P.PrPCOnlyAttr(26, c[1]);
        EXPECT_EQ(c[2], m_P.GetBackpackPageNum());
    }
    // Attribute 30 is added to the job's table value: 70 + 3 = 73. Job 5 has no table value, so
    // the plain query gives 0.
    m_P.PrPCOnlyAttr(1, 22);
    m_P.PrPCOnlyAttr(30, 3);
    EXPECT_EQ(73, m_P.GetJobTableValuePlus());
    m_P.PrPCOnlyAttr(1, 5);
    EXPECT_EQ(0, m_P.GetJobTableValue());
}

TEST_F(TPrPlayerTest, PriceRatesTakeTheBestQualifyingSkill)
{
    EXPECT_EQ(1000, m_P.ApplyBuyPriceRate(1000));
    EXPECT_EQ(1000, m_P.ApplySellPriceRate(1000));
    TPrSkillRow buy;
    // Kind 6 marks a row as a buying rate and kind 7 as a selling rate. The rate is a percentage,
    // so 90 turns 1000 into 900.
    buy.iKind = 6;
    buy.iMaxLevel = 5;
    buy.iRate = 90;
    m_Tables.m_Skills[12] = buy;
    // The skill id and its level are stored under the same index, here 3, in two separate arrays.
    // The level used in the lookup is the one beside the id.
    m_P.PrSkill(3, 12);
    m_P.PrSkillLv(3, 2);
    EXPECT_EQ(900, m_P.ApplyBuyPriceRate(1000));
    // A level above the row's maximum does not qualify.
    m_P.PrSkillLv(3, 6);
    EXPECT_EQ(1000, m_P.ApplyBuyPriceRate(1000));

    TPrSkillRow sell;
    sell.iKind = 7;
    sell.iMaxLevel = 5;
    sell.iRate = 120;
    m_Tables.m_Skills[13] = sell;
    m_P.PrSkill(4, 13);
    m_P.PrSkillLv(4, 1);
    EXPECT_EQ(1200, m_P.ApplySellPriceRate(1000));
    // The rate as a fraction is 120 / 99.9998, about 1.2000024, so it lies slightly above 1.2.
    EXPECT_NEAR(120.0 / 99.9998, m_P.GetSellPriceRate(), 1e-5);
}

// The player stays in human form throughout, so the search must cover the slots of both forms, and
// fashion slots as well.
TEST_F(TPrPlayerTest, EquippedFindsARobotExtraSlotInHumanForm)
{
    Per().m_iRobotExtraEquipID[2] = 9001;
    EXPECT_EQ(1, m_P.IsEquipped(9001));
    EXPECT_EQ(0, m_P.IsEquipped(9002));
    Per().m_iFashionID[8] = 9002;
    EXPECT_EQ(1, m_P.IsEquipped(9002));
}

TEST_F(TPrPlayerTest, ItemRecordCarriesSlotStateAndOptions)
{
    m_P.SetEquipID(2, 555);
    App().m_iEquipItemNo[2] = 77;
    m_P.SetEquipEnduring(2, 300);
    m_P.SetEquipRefine(2, 7);
    Per().m_sEquipName[2] = GUtString("Blade");
    Per().m_iEquipRand1[2] = 12345;
    Per().m_iEquipRand2[2] = 999;
    // Entries 6 and 8 are used, entry 7 is empty.
    Per().m_iEquipOptKey[6] = 31;
    Per().m_iEquipOptItemNo[6] = 400;
    Per().m_iEquipOptValue[6] = 12345;
    Per().m_iEquipOptParam[6] = 9;
    Per().m_iEquipOptExpire[6] = 0;
    Per().m_iEquipOptKey[8] = 32;
    Per().m_iEquipOptItemNo[8] = 0;
    // The level is the part above the thousands: 255510 gives level 255, then 5 from the hundreds
    // digit and 10 from the last two digits.
    Per().m_iEquipOptValue[8] = 255510;
    Per().m_iEquipOptExpire[8] = 777;
    TIsItemRecord r;
    m_P.GetEquipItemRecord(0, 2, r);
    EXPECT_EQ(4242, r.m_iOwnerOID);
    EXPECT_EQ(555, r.m_iUniqueID);
    EXPECT_EQ(77, r.m_iItemNo);
    // The location is the slot index plus one, so slot 2 becomes 3.
    EXPECT_EQ(3, r.m_iLocation);
    EXPECT_EQ(300, r.m_iEnduring);
    EXPECT_EQ(1, r.m_iCount);
    EXPECT_EQ(7, r.m_iRefine);
    EXPECT_STREQ("Blade", r.m_sName.c_str());
    // The random value splits at the thousands: 12345 gives number 12 and grade 345, while 999
    // gives number 0 and grade 999.
    EXPECT_EQ(12, r.m_RandValue.iPrefixNo);
    EXPECT_EQ(345, r.m_RandValue.iPrefixGrade);
    EXPECT_EQ(0, r.m_RandValue.iPostfixNo);
    EXPECT_EQ(999, r.m_RandValue.iPostfixGrade);
    EXPECT_EQ(2, r.m_iOptionCount);
    ASSERT_NE(nullptr, r.m_OptionList.Find(31));
    const TIsItemOption& o = *r.m_OptionList.Find(31);
    EXPECT_EQ(400, o.iItemNo);
    // 12345 splits into level 12, first value 3 and second value 45.
    EXPECT_EQ(12, o.btLevel);
    EXPECT_EQ(3, o.btValue1);
    EXPECT_EQ(45, o.btValue2);
    EXPECT_EQ(9, o.iParam);
    const TIsItemOption& o2 = *r.m_OptionList.Find(32);
    EXPECT_EQ(255, o2.btLevel);
    EXPECT_EQ(5, o2.btValue1);
    EXPECT_EQ(10, o2.btValue2);
    EXPECT_EQ(777, o2.iExpire);

    // An extra slot takes its count from SetExtraSlotCount, where the equipment record above has a
    // count of 1. It carries no durability, shown as -1, and no options.
    m_P.SetExtraSlotCount(1, 40);
    TIsItemRecord x;
    m_P.GetExtraEquipItemRecord(1, 0, x);
    EXPECT_EQ(40, x.m_iCount);
    EXPECT_EQ(-1, x.m_iEnduring);
    EXPECT_EQ(0, x.m_iOptionCount);
}

TEST_F(TPrPlayerTest, HPPercentCases)
{
    struct Case
    {
        int iHP;
        int iMax;
        int iStored;
        const char* pLog;
    };
    // The result is HP * 31 / MaxHP rounded down, so 50 of 100 gives 15. One HP of 1000 would
    // round to 0 but is stored as 1, keeping a living player apart from a dead one. HP above the
    // maximum is logged and stored as 31, and a negative maximum is logged and leaves the element
    // alone.
    const Case kCases[] = {
        {1, 1000, 1, nullptr},
        {0, 1000, 0, nullptr},
        {500, 0, 31, "TPrPlayer::SetHPPercent(), HP > MaxHP, Player OID = 4242\n"},
        {-5, 100, 0, "TPrPlayer::SetHPPercent(), Set HP < 0 !!!.\n"},
        {5, -1, 17, "TPrPlayer::SetHPPercent(), Set MaxHP < 0 !!!.\n"},
        {50, 100, 15, nullptr},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.iHP) + "/" + std::to_string(c.iMax));
        // 17 differs from the results calculated here, so finding it again means that nothing was
        // stored.
        App().m_iHPPercent = 17;
        LogCapture log;
        m_P.SetHPPercent(c.iHP, c.iMax);
        EXPECT_EQ(c.iStored, App().m_iHPPercent.GetValue());
        if (c.pLog)
            EXPECT_TRUE(log.Saw(c.pLog));
        else
            EXPECT_TRUE(log.Messages().empty());
    }
}

TEST_F(TPrPlayerTest, ExpPercentCases)
{
    struct Case
    {
        int iExp;
        int iLevelUp;
        int iStored;
        bool bLogged;
    };
    // The scale is 10000 with a cap of 9999: 50 of 100 gives 5000, and 300 of 100 is logged and
    // capped. With a level-up value of 0, 5 exp counts as over the limit, while 0 exp stores 0
    // without a log message.
    const Case kCases[] = {{1, 2000000, 0, false}, {1, 2000000000, 100, false}, {5, 0, 9999, true},
                           {0, 0, 0, false},       {50, 100, 5000, false},      {300, 100, 9999, true}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.iExp) + "/" + std::to_string(c.iLevelUp));
        Per().m_iPCOnlyAttr[15] = 1234;
        LogCapture log;
        m_P.SetExpPercent(c.iExp, c.iLevelUp);
        EXPECT_EQ(c.iStored, m_P.GetAttr(15));
        EXPECT_EQ(c.bLogged, log.Saw("TPrPlayer::SetExpPercent(), Exp > LvUPExp, Player OID = 4242\n"));
    }
}

TEST_F(TPrPlayerTest, HPSetterSendsChangeEventsOnlyOnChangeAndDeathEveryTime)
{
    EventRecorder rec;
    // PrHP cuts to this maximum, so it must be set before the first call.
    Per().m_iMaxHP = 200;
    m_P.PrHP(150);
    m_P.PrHP(150);
    m_P.PrHP(900);
    m_P.PrHP(0);
    m_P.PrHP(0);
    // Event 10044 carries the new and then the old HP, and is sent only when the stored value
    // differs. The second 150 therefore adds no row, and 900 is reported as 200. Event 10005
    // follows every call that ends at 0, so the last call adds it alone.
    const std::vector<std::vector<DWORD>> kExpected = {{10044, 4242, 150, 0},
                                                       {10044, 4242, 200, 150},
                                                       {10044, 4242, 0, 200},
                                                       {10005, 4242, 0, 0},
                                                       {10005, 4242, 0, 0}};
    EXPECT_EQ(kExpected, rec.v);
    EXPECT_EQ(0, App().m_iHPPercent.GetValue());

    // Robot form: no events, the zero hook instead.
    rec.v.clear();
    m_P.SetRobot(1, 0);
    // In robot form this element is the maximum HP, so 150 is cut to 100 and the percent element
    // reads 31.
    Per().m_iPCOnlyAttr[16] = 100;
    m_P.PrHP(150);
    EXPECT_EQ(100, m_P.GetHP());
    EXPECT_EQ(31, App().m_iHPPercent.GetValue());
    m_P.PrHP(0);
    EXPECT_EQ(1, m_P.iRobotZero);
    EXPECT_TRUE(rec.v.empty());
    // rec still exists at this point, since it is destroyed only when the test function ends.
    GUtEventSystem::Destroy();
}

TEST_F(TPrPlayerTest, ClearEquipmentLeavesFashionAndHumanExtraSlots)
{
    m_P.SetEquipID(0, 5);
    m_P.SetHumanEquipItemNo(0, 6, 0);
    m_P.SetRobotEquipRefine(8, 3);
    m_P.SetRobotExtraEquipID(3, 9);
    m_P.SetExtraSlotCount(0, 4);
    Per().m_iExtraEquipID[0] = 11;
    Per().m_iFashionID[1] = 12;
    // The flag starts at 1, so it is cleared here to show that ClearEquipment does not ask for a
    // recalculation itself.
    m_P.m_bRecalcPending = 0;
    m_P.ClearEquipment();
    EXPECT_EQ(0, m_P.GetEquipID(0));
    EXPECT_EQ(0, m_P.GetHumanEquipItemNo(0));
    EXPECT_EQ(0, App().m_iRobotEquipRefine[8].GetValue());
    EXPECT_EQ(0, m_P.GetRobotExtraEquipID(3));
    EXPECT_EQ(0, m_P.GetExtraSlotCount(0));
    // Extra slots are treated differently per form: the robot ids are cleared above, while the
    // human ids stay.
    EXPECT_EQ(11, Per().m_iExtraEquipID[0].GetValue());
    EXPECT_EQ(12, Per().m_iFashionID[1].GetValue());
    EXPECT_EQ(0, m_P.m_bRecalcPending);
}

namespace
{
// A living level-10 player of job 3 and robot level 10, robot form 1.
std::unique_ptr<CountingPlayer> MakeEquipPlayer()
{
    auto p = std::make_unique<CountingPlayer>();
    // Both levels are 10, so a row that demands level 11 fails by exactly one.
    p->PrBasicAttr(0, 10);
    p->PrPCOnlyAttr(1, 3);
    p->PrPCOnlyAttr(11, 10);
    // The equip checks read life from the percent element, not from HP, so any value above 0 will
    // do.
    p->GetAppearanceAttrObj()->m_iHPPercent = 20;
    return p;
}

// One row of the equip tables: setUp changes a fresh player, then the item is checked and must
// give iCode. Code 0 means that the item may be worn.
struct EquipCase
{
    const char* pWhat;
    std::function<void(TPrPlayer&)> setUp;
    int iItemNo;
    int iCode;
};
} // namespace

// A check returns one code even when several reasons apply, so the order of the tests inside it is
// part of the result. Most cases break a single condition; those that break two fix which one is
// reported.
TEST_F(TPrPlayerTest, EquipChecksGiveTheFirstCodeThatApplies)
{
    m_Tables.Add(1, 60);  // part group 1, not group 2
    m_Tables.Add(2, 61);  // part groups 1 and 2, pairs with 81
    m_Tables.Add(3, 81);  // ammunition for 61
    m_Tables.Add(4, 82);  // ammunition for 62
    m_Tables.Add(5, 100); // a robot part
    // Items 6 to 9 each fail one condition for the player made above: level, fame, sex and the
    // flag of job 3.
    m_Tables.Add(6, 2).m_iUseLV = 11;
    m_Tables.Add(7, 3).m_iFame = 1;
    m_Tables.Add(8, 3).m_iSex = 2; // needs sex 1
    m_Tables.Add(9, 3).m_baUseLimit[3] = 0;
    m_Tables.Add(10, 3);
    m_Tables.Add(11, 3).m_iUseType = 1;  // avatar item
    m_Tables.Add(12, 72).m_iUseType = 1; // avatar item without a fashion slot
    m_Tables.Add(13, 161);               // robot weapon of part groups 1 and 2, pairs with 87
    m_Tables.Add(14, 87);                // robot ammunition for 161
    m_Tables.Add(15, 88);                // robot ammunition for 162
    m_Tables.Add(16, 101).m_iUseLV = 11;
    m_Tables.Add(17, 102).m_baUseLimit[1] = 0;
    m_Tables.Add(18, 101);
    m_Tables.Add(19, 103).m_iUseType = 1;
    // A human part whose flag 1 is off. The robot check uses the form type as the index into the
    // flags, so form 1 refuses it.
    m_Tables.Add(20, 3).m_baUseLimit[1] = 0;

    const auto None = [](TPrPlayer&) {};
    // Hides the fixture's Per(), which would reach m_P instead of the case's own player. The
    // written return type is needed to hand back a reference rather than a copy.
    const auto Per = [](TPrPlayer& p) -> TPrPersonalAttrObj& { return *p.GetPersonalAttrObj(); };
    // Ammunition is compared with the weapon in slot 6, and a group-2 weapon with the ammunition
    // in extra slot 0. A mismatch gives 16, and a held item without a row gives 4. A group-1
    // weapon also needs slot 7 free, although its own slot is 6.
    const std::vector<EquipCase> kHuman = {
        {"dead", [](TPrPlayer& p) { p.GetAppearanceAttrObj()->m_iHPPercent = 0; }, 10, 15},
        {"no row", None, 97, 4},
        {"robot part", None, 5, 14},
        {"level", None, 6, 6},
        {"fame", None, 7, 17},
        {"sex", None, 8, 8},
        {"job flag", None, 9, 9},
        {"job outside the flags", [](TPrPlayer& p) { p.PrPCOnlyAttr(1, 40); }, 10, 9},
        {"free slot", None, 10, 0},
        {"occupied slot", [](TPrPlayer& p) { p.SetEquipID(2, 50); }, 10, 10},
        {"avatar", None, 11, 0},
        {"avatar, fashion slot occupied", [&](TPrPlayer& p) { Per(p).m_iFashionID[3] = 1; }, 11, 18},
        {"avatar without a fashion slot", None, 12, 4},
        {"ammo, empty weapon slot", None, 3, 0},
        {"ammo, weapon of its pair", [](TPrPlayer& p) { p.SetHumanEquipItemNo(6, 2, 0); }, 3, 0},
        {"ammo, weapon of another pair", [](TPrPlayer& p) { p.SetHumanEquipItemNo(6, 2, 0); }, 4, 16},
        {"ammo, weapon row missing", [](TPrPlayer& p) { p.SetHumanEquipItemNo(6, 99, 0); }, 3, 4},
        {"ammo, extra slot occupied", [&](TPrPlayer& p) { Per(p).m_iExtraEquipID[0] = 5; }, 3, 10},
        {"group-1 weapon, other hand occupied", [](TPrPlayer& p) { p.SetEquipID(7, 1); }, 1, 10},
        {"group-2 weapon, held ammo of another pair",
         [&](TPrPlayer& p) { Per(p).m_iExtraEquipItemNo[0] = 4; }, 2, 16},
        {"group-2 weapon, held ammo row missing", [&](TPrPlayer& p) { Per(p).m_iExtraEquipItemNo[0] = 98; },
         2, 4},
        {"group-2 weapon, matching ammo", [&](TPrPlayer& p) { Per(p).m_iExtraEquipItemNo[0] = 3; }, 2, 0},
        {"group-1 weapon, ammo irrelevant", [&](TPrPlayer& p) { Per(p).m_iExtraEquipItemNo[0] = 4; }, 1, 0},
    };
    for (const EquipCase& c : kHuman)
    {
        SCOPED_TRACE(c.pWhat);
        // A new player for each case keeps one setup from leaking into the next.
        auto p = MakeEquipPlayer();
        c.setUp(*p);
        int iSlot = -1, bExtra = -1;
        EXPECT_EQ(c.iCode, p->CanEquipHumanItem(m_Tables.GetItemRow(c.iItemNo), iSlot, bExtra));
    }

    // The robot check looks at the row before it looks at life: a dead player with a missing row
    // gets 4, not 15. It also tests the form flag before the slot, so item 10 passes the flag and
    // fails with 4, while item 20 stops at 9. Weapons use slot 7, with slot 8 as the other hand.
    const std::vector<EquipCase> kRobot = {
        {"no row", [](TPrPlayer& p) { p.GetAppearanceAttrObj()->m_iHPPercent = 0; }, 97, 4},
        {"dead", [](TPrPlayer& p) { p.GetAppearanceAttrObj()->m_iHPPercent = 0; }, 18, 15},
        {"robot level", None, 16, 7},
        {"human item passes its form flag, then has no robot slot", None, 10, 4},
        {"human item refused by its form flag", None, 20, 9},
        {"form flag", None, 17, 9},
        {"form type past the table", [](TPrPlayer& p) { p.PrFormType(4); }, 18, 9},
        {"free slot", None, 18, 0},
        {"occupied slot", [](TPrPlayer& p) { p.SetRobotEquipID(1, 3); }, 18, 11},
        {"avatar, fashion slot occupied", [&](TPrPlayer& p) { Per(p).m_iRobotFashionID[3] = 1; }, 19, 19},
        {"ammo, weapon of another pair", [](TPrPlayer& p) { p.SetRobotEquipItemNo(7, 13, 0); }, 15, 16},
        {"ammo, weapon of its pair", [](TPrPlayer& p) { p.SetRobotEquipItemNo(7, 13, 0); }, 14, 0},
        {"ammo, extra slot occupied", [](TPrPlayer& p) { p.SetRobotExtraEquipID(0, 2); }, 14, 11},
        {"group-1 weapon, hand occupied", [](TPrPlayer& p) { p.SetRobotEquipID(8, 2); }, 13, 11},
        {"group-2 weapon, held ammo of another pair",
         [](TPrPlayer& p) { p.SetRobotExtraEquipItemNo(0, 15, 0, 0); }, 13, 16},
        {"group-2 weapon, held ammo row missing",
         [](TPrPlayer& p) { p.SetRobotExtraEquipItemNo(0, 96, 0, 0); }, 13, 4},
    };
    for (const EquipCase& c : kRobot)
    {
        SCOPED_TRACE(c.pWhat);
        auto p = MakeEquipPlayer();
        c.setUp(*p);
        int iSlot = -1, bExtra = -1;
        EXPECT_EQ(c.iCode, p->CanEquipRobotItem(m_Tables.GetItemRow(c.iItemNo), iSlot, bExtra));
    }

    // The lookup writes the target slot.
    auto p = MakeEquipPlayer();
    // The loops above compare codes only. Part 81 must come back as slot 0 with the extra flag
    // set.
    int iSlot = -1, bExtra = -1;
    EXPECT_EQ(0, p->CanEquipHumanItem(m_Tables.GetItemRow(3), iSlot, bExtra));
    EXPECT_EQ(0, iSlot);
    EXPECT_EQ(1, bExtra);
}

TEST(TPrPlayerFunctionsTest, AmmunitionPairsAndRepairFactor)
{
    // The pairs are not a fixed offset: 61 goes with 81, but 63 goes with 84 and 64 with 83.
    const int kPairs[][2] = {{61, 81},  {62, 82},  {63, 84},  {64, 83},
                             {161, 87}, {162, 88}, {163, 86}, {164, 85}};
    // Crosses each weapon with each ammunition code, 64 combinations, of which only the 8 listed
    // pairs may match. This also rules out matches between human and robot parts.
    for (const auto& w : kPairs)
        for (const auto& a : kPairs)
            EXPECT_EQ(w[0] == a[0], IsAmmoForWeapon(w[0], a[1])) << w[0] << " " << a[1];
    // The arguments are not interchangeable: the weapon code comes first.
    EXPECT_FALSE(IsAmmoForWeapon(81, 61));
    EXPECT_EQ(4, GetRepairCostFactor(100));
    EXPECT_EQ(4, GetRepairCostFactor(171));
    EXPECT_EQ(13, GetRepairCostFactor(61));
}

TEST_F(TPrPlayerTest, WeaponAndAmmoQueriesLookUpTheCurrentForm)
{
    m_Tables.Add(1, 61); // group-2 weapon, pairs with 81
    m_Tables.Add(2, 60); // weapon outside group 2
    m_Tables.Add(3, 81);
    m_Tables.Add(4, 82);
    m_Tables.Add(5, 161); // robot group-2 weapon, pairs with 87
    m_Tables.Add(6, 87);
    EXPECT_EQ(0, m_P.HasPartGroup2Weapon());
    // Having a weapon is not enough: part 60 lies outside group 2, so the answer stays 0.
    m_P.SetHumanEquipItemNo(6, 2, 0);
    EXPECT_EQ(0, m_P.HasPartGroup2Weapon());
    m_P.SetHumanEquipItemNo(6, 1, 0);
    EXPECT_EQ(1, m_P.HasPartGroup2Weapon());
    EXPECT_EQ(0, m_P.HasMatchingAmmo());
    // Item 4 is part 82, which belongs to 62 and not to the held 61. Item 3 is part 81 and
    // matches.
    Per().m_iExtraEquipItemNo[0] = 4;
    EXPECT_EQ(0, m_P.HasMatchingAmmo());
    Per().m_iExtraEquipItemNo[0] = 3;
    EXPECT_EQ(1, m_P.HasMatchingAmmo());

    // After the switch the human weapon no longer counts, and the query reads robot slot 7 and the
    // robot's extra slot 0.
    m_P.SetRobot(1, 0);
    EXPECT_EQ(0, m_P.HasPartGroup2Weapon());
    m_P.SetRobotEquipItemNo(7, 5, 0);
    m_P.SetRobotExtraEquipItemNo(0, 6, 0, 0);
    EXPECT_EQ(1, m_P.HasMatchingAmmo());
}

TEST_F(TPrPlayerTest, SmallSlotsAndPlainSetters)
{
    TPrSkillRow row;
    row.iLimitOverSkill = 321;
    m_Tables.m_Skills[40] = row;
    EXPECT_EQ(0, m_P.GetLimitOverSkill());
    App().m_iExtraSkill = 40;
    EXPECT_EQ(321, m_P.GetLimitOverSkill());
    // Skill 41 has no row, so the query gives 0 rather than the earlier 321.
    App().m_iExtraSkill = 41;
    EXPECT_EQ(0, m_P.GetLimitOverSkill());

    EXPECT_EQ(0, m_P.IsUsingSkill());
    Per().m_iPerValue972 = 3;
    EXPECT_EQ(1, m_P.IsUsingSkill());

    m_P.m_bRecalcPending = 0;
    // Fame is cut to 14, and the setter also asks for a recalculation.
    m_P.SetFame(20);
    EXPECT_EQ(14, m_P.GetFame());
    EXPECT_EQ(1, m_P.m_bRecalcPending);
    m_P.m_bRecalcPending = 0;
    // The last argument decides whether a recalculation is requested; other tests pass 0 to avoid
    // it.
    m_P.SetHumanEquipItemNo(1, 9, 1);
    EXPECT_EQ(1, m_P.m_bRecalcPending);

    m_P.SetMoveSpeed(7.5f);
    // Move speed is held between 0 and 6, so 7.5 becomes 6 and -1 becomes 0.
    EXPECT_FLOAT_EQ(6.0f, App().m_fMoveSpeed.GetValue());
    m_P.SetMoveSpeed(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, App().m_fMoveSpeed.GetValue());
    EXPECT_FLOAT_EQ(1.0f, m_P.SetDrainRatio(3.0f));

    m_P.SetOptEffect(4, 77);
    Per().m_iOptEffectTime[4] = 9;
    // Putting another skill into the slot also resets its time, so the 9 left by the first one
    // does not carry over.
    m_P.SetOptEffect(4, 78);
    EXPECT_EQ(78, Per().m_iOptEffectSkill[4].GetValue());
    EXPECT_EQ(0, Per().m_iOptEffectTime[4].GetValue());
    m_P.ClearOptEffects();
    EXPECT_EQ(0, Per().m_iOptEffectSkill[4].GetValue());

    m_P.SetRobotHPRecover(-128);
    EXPECT_EQ(-128, m_P.GetAttr(18));
    m_P.SetLocalValue(5);
    EXPECT_EQ(5, App().m_iLocalValue.GetValue());
    m_P.SetModelName("golem");
    EXPECT_STREQ("golem", App().m_sModelName.GetValue().c_str());
    EXPECT_EQ(0, m_P.GetFightAttr(3));
    // For index 3 the getter reads this separate element of the appearance object.
    App().m_iFightAttr3 = 200;
    EXPECT_EQ(200, m_P.GetFightAttr(3));
}

// Uses TEST without the fixture, because the fixture would install its own tables and hide the
// default ones.
TEST(TPrPlayerTablesTest, WithoutCommonDataTheDefaultTablesAnswerNothing)
{
    // The pointer is global, so it is kept here and put back at the end for the tests that follow.
    TCtCommonData* pOld = g_pCommonData;
    g_pCommonData = nullptr;
    // Passing null does not leave the class without tables: GetTables still returns an object,
    // whose lookups find nothing.
    TPrPlayer::SetTables(nullptr);
    TPrPlayerTables* p = TPrPlayer::GetTables();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(nullptr, p->GetItemRow(1));
    EXPECT_EQ(0, p->GetRobotFormCount());
    TPrSkillRow row;
    EXPECT_FALSE(p->GetSkillRow(1, 1, row));
    TPrPlayer player;
    // With no skill rows to find, prices stay as they are and the rate is 1.
    EXPECT_EQ(1000, player.ApplyBuyPriceRate(1000));
    EXPECT_FLOAT_EQ(1.0f, player.GetSellPriceRate());
    EXPECT_EQ(0, player.GetJobTableValue());
    g_pCommonData = pOld;
}

// Each element gets a different value, so a getter that reads the wrong one fails.
TEST_F(TPrPlayerTest, TheNamesAfterTheNameAndTheFormValuesReadTheirElements)
{
    App().m_sAppText3 = GUtString("second");
    App().m_sAppText21 = GUtString("third");
    App().m_iRobotFormType = 4;
    App().m_iLimitOverValue = 5000;
    EXPECT_STREQ(m_P.GetSecondName().c_str(), "second");
    EXPECT_STREQ(m_P.GetThirdName().c_str(), "third");
    EXPECT_EQ(m_P.GetFormIndex(), 4);
    EXPECT_EQ(m_P.GetFormExp(), 5000);
}
