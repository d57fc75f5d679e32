// The own player's screen figures against hand-computed values, and the synergy bonus the figures use.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{

// A synergy table the test fills row by row.
class SynergyTable : public TSsSkillTableSynergy
{
  public:
    // The constructor puts this table in the skill system's static pointer and the destructor sets
    // the pointer to null, so bonus lookups see these rows for as long as the object lives. Two
    // tables alive at once would take the pointer from each other.
    SynergyTable() { TSsSkillSystem::ms_pSkillTableSynergy = this; }
    ~SynergyTable() override { TSsSkillSystem::ms_pSkillTableSynergy = nullptr; }
    // Hands the row back by reference after inserting it, so a test can go on setting its columns
    // and the lookup still finds it under iID.
    TSsSkillTableSynergyEntry& Row(int iID)
    {
        auto* p = new TSsSkillTableSynergyEntry;
        p->m_iEntryID = iID;
        _Insert(p, "");
        return *p;
    }
};

// What an item gives, as sparse maps from value index to amount: a fills the host's first output
// array, p the second one, the refine bonus. In the fixture index 0 is strength, 1 vitality, 7
// maximum HP, 11 and 12 the attack pair and 13 defence.
struct ItemValues
{
    std::map<int, float> a;
    std::map<int, float> p;
};

// Answers the questions behind the figures from fields a test can change. It installs itself on
// construction and installs null on destruction, so one such host can be active at a time.
class FigureHost : public TCtPlayerHost
{
  public:
    FigureHost() { TCtPlayerHost::Set(this); }
    ~FigureHost() override { TCtPlayerHost::Set(nullptr); }

    BOOL HasGameStage() override { return TRUE; }
    int OwnOID() override { return 1; }
    const TIsItemTableEntry* ItemRow(int iItemNo) override
    {
        auto it = items.find(iItemNo);
        return it == items.end() ? nullptr : it->second.get();
    }
    BOOL JobCoefs(int iTable, int, float* pf, int& riFallback) override
    {
        // The flag tells the caller that the first row was used for want of the job's own. The
        // coefficients are the same either way, so a fallback changes the log and not the figures.
        riFallback = iFallback;
        for (int i = 0; i < 10; ++i)
            pf[i] = coefs[iTable][i];
        return TRUE;
    }
    BOOL RobotFormRates(int, float* pf) override
    {
        for (int i = 0; i < 6; ++i)
            pf[i] = 1.0f;
        return bFormRow;
    }
    void ItemValues(const TIsItemRecord& r, float* pfA, float* pfP) override
    {
        // Both arrays hold 23 entries and are cleared first, because the maps name just the
        // indices an item sets. Looking up an item without values adds an empty entry, which
        // leaves both arrays at zero.
        for (int k = 0; k < 23; ++k)
            pfA[k] = pfP[k] = 0.0f;
        for (auto [k, v] : values[r.m_iItemNo].a)
            pfA[k] = v;
        for (auto [k, v] : values[r.m_iItemNo].p)
            pfP[k] = v;
    }
    // Limitation 7 belongs to the fixture's fashion item, whose expiry of 1000 lies before the
    // server time of 5000 answered below.
    int LimitationFlag(int iID) override { return iID == 7 ? 1 : -1; }
    int AttackSpeed(int bRobot, int, int iKind) override
    {
        kinds.push_back(iKind);
        return bRobot ? 50 : iHumanAspd;
    }
    const TFsSkillTable1Entry* Skill1Row(int iSkill) override { return iSkill == 500 ? &skill1 : nullptr; }
    const TFsSkillTable4Entry* Skill4Row(int iSkill) override { return iSkill == 500 ? &skill4 : nullptr; }
    const TFsSkillTableLimitOverEntry* LimitOverRow(int) override { return pLimitOver; }
    BOOL GuildRates(int iLevel, float* pf) override
    {
        pf[0] = 1.1f;
        pf[1] = pf[2] = pf[3] = 1.0f;
        return iLevel == 1;
    }
    int RefineValue(int, int, int) override { return 4; }
    long long ServerTime() override { return 5000; }

    // Gives the row neutral values (rates of 1, no bounds, no limitation, no element), so a test
    // sets just what it is about. A second call with the same number replaces the row, and
    // references to the old one are then dead.
    TIsItemTableEntry& Item(int iNo, int iPart)
    {
        auto& p = items[iNo];
        p.reset(new TIsItemTableEntry);
        p->m_iPart = static_cast<uint8_t>(iPart);
        p->m_iFame = 0;
        p->m_fHumanAtkAdd = 1.0f;
        p->m_fRobotAtkAdd = 1.0f;
        p->m_iAtkBound = 0;
        p->m_iMAtkBound = 0;
        p->m_iLimitationID = 0;
        p->m_iElm = 0;
        p->m_bRefineFlag1 = 1;
        p->m_iMaxATK = 0;
        p->m_iMinATK = 0;
        return *p;
    }

    std::map<int, std::unique_ptr<TIsItemTableEntry>> items;
    // The word struct is needed: inside this class the plain name ItemValues means the method
    // above.
    std::map<int, struct ItemValues> values;
    float coefs[2][10] = {{2.0f, 1.5f, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f},
                          {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
    TFsSkillTable1Entry skill1;
    TFsSkillTable4Entry skill4;
    const TFsSkillTableLimitOverEntry* pLimitOver = nullptr;
    BOOL bFormRow = TRUE;
    int iFallback = 0;
    int iHumanAspd = 100;
    std::vector<int> kinds;
};

class FiguresTest : public testing::Test
{
  protected:
    FiguresTest()
    {
        TPrAppearanceAttrObj& a = *me.GetAppearanceAttrObj();
        TPrPersonalAttrObj& p = *me.GetPersonalAttrObj();
        a.m_iPlayerOID = 1;
        a.m_iFameRank = 5;
        a.m_iRobotFormType = 3;
        p.m_iBasicAttr[0] = 10;
        p.m_iPCOnlyAttr[1] = 2;
        p.m_iPCOnlyAttr[11] = 20;
        p.m_iPCOnlyAttr[27] = 1;
        // The six stats start from 10, 20 and so on up to 60, so two stats mixed up would show in
        // the expected lists.
        for (int i = 1; i <= 6; ++i)
            p.m_iEffectBAttr[i] = 10 * i;

        // The human weapon: strength 5, attack 10 and 6 at 1.5 times, refined, element 2.
        TIsItemTableEntry& weapon = host.Item(100, 52);
        weapon.m_fHumanAtkAdd = 1.5f;
        weapon.m_iAtkBound = 100;
        weapon.m_iElm = 2;
        host.values[100].a = {{0, 5.0f}, {11, 10.0f}, {12, 6.0f}};
        me.SetEquipID(6, 41);
        me.SetHumanEquipItemNo(6, 100, 0);
        me.SetEquipEnduring(6, 10);
        // An expired fashion item: only its refine bonus (vitality 3) counts.
        host.Item(200, 20).m_iLimitationID = 7;
        host.values[200].a = {{1, 50.0f}};
        host.values[200].p = {{1, 3.0f}};
        a.m_iFashionItemNo[0] = 200;
        p.m_iFashionExpire[0] = 1000;
        // Robot armour: defence 20, maximum HP 100, refined.
        host.Item(300, 101);
        host.values[300].a = {{13, 20.0f}, {7, 100.0f}};
        me.SetRobotEquipID(0, 42);
        me.SetRobotEquipItemNo(0, 300, 0);
        me.SetRobotEquipEnduring(0, 5);

        // A skill effect on both forms: strength +4 at 1.2, defence +10, through synergy row 1.
        for (float& f : host.skill4.m_fMod_P)
            f = 1.0f;
        // The mod arrays are indexed by column number less 9, so column 22 (strength) is entry 13
        // and column 18 (defence) is entry 9.
        host.skill4.m_iMod[22 - 9] = 4;
        host.skill4.m_fMod_P[22 - 9] = 1.2f;
        host.skill4.m_iMod[18 - 9] = 10;
        host.skill1.m_iTargetUseableType = 2;
        TSsSkillTableSynergyEntry& synergy = synergies.Row(1);
        synergy.mAddKeepStr = 1;
        synergy.mAddKeepStr_P = 0.5f;
        // Effect slot 0 holds skill 500 with synergy row 1. The amount 4 becomes 5, then gains
        // half of that cut to 2, giving 7; the rate 1.2 becomes 1.8. Human strength is (10 + 5 +
        // 7) x 1.8 = 39.6, cut to 39, and robot strength (21 + 7) x 1.8 = 50.4, cut to 50.
        p.m_iEffect2Skill[0] = 500;
        p.m_iEffect2Value[0] = 1;
    }

    // The order counts: the host and the synergy table are installed before the player is built,
    // and the player is destroyed first, while both are still there.
    FigureHost host;
    SynergyTable synergies;
    TCtMe me;
};

} // namespace

TEST_F(FiguresTest, OneFixturePlayerGivesTheHandComputedFigures)
{
    me.CalculateAllAttrValue();
    EXPECT_EQ((std::vector<int>{39, 23, 30, 40, 50, 60}),
              std::vector<int>(me.m_iHumanStat, me.m_iHumanStat + 6));
    EXPECT_EQ((std::vector<int>{50, 21, 21, 21, 21, 21}),
              std::vector<int>(me.m_iRobotStat, me.m_iRobotStat + 6));
    const TPrPersonalAttrObj& p = *me.GetPersonalAttrObj();
    EXPECT_EQ(712, p.m_iMaxHP.GetValue());
    EXPECT_EQ(690, p.m_iMaxMP.GetValue());
    EXPECT_EQ(952, me.GetAttr(16));
    EXPECT_EQ(100, me.GetAttr(17));
    // The fourth figure is the attack speed: the host's 100, agility 30 and 0.2 x 40 make 138. For
    // the robot 50 + 21 + 0.2 x 21 = 75.2 is cut to 75.
    EXPECT_EQ((std::vector<int>{53, 51, 44, 138, 165, 161, 78, 78, 205}),
              std::vector<int>(me.m_iaHumanUiValue, me.m_iaHumanUiValue + 9));
    EXPECT_EQ((std::vector<int>{53, 137, 53, 75, 225, 225, 224, 224, 133}),
              std::vector<int>(me.m_iaRobotUiValue, me.m_iaRobotUiValue + 9));
    EXPECT_EQ(165, me.m_iaHumanUiValue[12]);
    EXPECT_EQ(161, me.m_iaHumanUiValue[13]);
    EXPECT_EQ(225, me.m_iaRobotUiValue[12]);
    EXPECT_EQ(2, me.GetFightAttr(9));
    // The weapon's kind is its part code less 51; no robot weapon reads kind 0.
    EXPECT_EQ((std::vector<int>{1, 0}), host.kinds);
}

TEST_F(FiguresTest, ValuesAreClampedAtTheirLimits)
{
    TPrPersonalAttrObj& p = *me.GetPersonalAttrObj();
    p.m_iEffectBAttr[3] = 400; // agility past 300
    p.m_iEffectBAttr[5] = 0;   // intelligence 0 shows as 1
    p.m_iEffectBAttr[6] = 1;   // wisdom 1 shows as 1
    // Attack speed 512 - (300 + 40 x 0.2 = 308) = 204 gives exactly 512.
    host.iHumanAspd = 204;
    // A robot defence far below zero.
    host.skill4.m_iMod[18 - 9] = -1000;
    me.CalculateAllAttrValue();
    EXPECT_EQ(300, me.m_iHumanStat[2]);
    EXPECT_EQ(1, me.m_iHumanStat[4]);
    EXPECT_EQ(1, me.m_iHumanStat[5]);
    // The sum of 512 is one past the limit, so 511 proves the clamp at its edge.
    EXPECT_EQ(511, me.m_iaHumanUiValue[3]);
    EXPECT_EQ(0, me.m_iaRobotUiValue[1]);
}

TEST_F(FiguresTest, WithoutTheRobotFormRowNothingIsWritten)
{
    host.bFormRow = FALSE;
    // A value the calculation would not produce here; finding it again shows the method left
    // before its first write.
    me.m_iaHumanUiValue[0] = 77;
    me.CalculateAllAttrValue();
    EXPECT_EQ(77, me.m_iaHumanUiValue[0]);
    EXPECT_EQ(0, me.GetAttr(16));
}

TEST_F(FiguresTest, ASkillForAnotherWeaponLeavesTheForm)
{
    // The human weapon is part 52 and the robot holds none, so the effect drops out of both forms
    // and the robot's strength falls back to 21 like its other stats.
    host.skill4.m_iExtra2 = 60; // wants a weapon of part 60
    me.CalculateAllAttrValue();
    // Strength without the effect: int((10 + 5) x 1) = 15.
    EXPECT_EQ(15, me.m_iHumanStat[0]);
    EXPECT_EQ(21, me.m_iRobotStat[0]);
}

TEST_F(FiguresTest, LimitOverAddsItsShareOfTheRobotFigures)
{
    TFsSkillTableLimitOverEntry row;
    // The factors are indexed by column number less 1.
    row.m_fFactor[14 - 1] = 0.5f; // strength from T1
    row.m_fFactor[3 - 1] = 0.2f;  // the larger attack from V4
    host.pLimitOver = &row;
    TPrAppearanceAttrObj& a = *me.GetAppearanceAttrObj();
    a.m_iLimitOver = 1;
    a.m_iExtraSkill = 1;
    me.CalculateAllAttrValue();
    // S1 = 39 + int(50 x 0.5) = 64; the melee pair becomes 278 and 273, and 278 + int(225 x 0.2) = 323.
    EXPECT_EQ(64, me.m_iHumanStat[0]);
    EXPECT_EQ(323, me.m_iaHumanUiValue[4]);
    EXPECT_EQ(273, me.m_iaHumanUiValue[5]);
    EXPECT_EQ(323, me.m_iaHumanUiValue[12]);
    // The robot figures themselves stay.
    EXPECT_EQ(225, me.m_iaRobotUiValue[4]);
}

TEST_F(FiguresTest, AJobWithoutItsRowUsesTheFirstAndSaysSo)
{
    LogCapture log;
    host.iFallback = 1;
    me.CalculateAllAttrValue();
    EXPECT_TRUE(log.Saw("Can't find JobcEntry - 2 in JobCTable0, use first JobCEntry instead."));
    EXPECT_TRUE(log.Saw("Can't find JobcEntry - 2 in JobCTable1, use first JobCEntry instead."));
    EXPECT_EQ(712, me.GetPersonalAttrObj()->m_iMaxHP.GetValue());
}

// The synergy bonus.

TEST(PlayerBonusTest, TheSynergyRowAdjustsByType)
{
    SynergyTable table;
    TSsSkillTableSynergyEntry& r = table.Row(3);
    r.mAddHP = 30;
    r.mAddHP_P = 0.1f;
    r.mAddCastTime = 1.5f;
    r.mAddCastTime_P = 1.0f;
    r.mAddType3 = 50;
    r.mAddKeepAtkElm = -1;
    r.mAddKeepDefElm = 3;
    r.mAddKeepWis = 2;
    r.mAddKeepWis_P = 0.5f;
    TCtPlayer player;
    struct Case
    {
        int iSynergy;
        unsigned int uType;
        int iValue;
        BOOL bAdd;
        BOOL bRate;
        int iExpected;
    };
    const Case kCases[] = {
        {3, 7, 100, TRUE, TRUE, 143},  // 100 + 30, then + 13.0
        {3, 5, 10, TRUE, TRUE, 22},    // 10 + 1.5 truncates to 11, then + 11.0
        {3, 13, 8, TRUE, TRUE, 8},     // -1 keeps the value
        {3, 14, 8, TRUE, TRUE, 3},     // 3 replaces it
        {3, 3, 8, TRUE, TRUE, 8},      // type 3 never changes it
        {3, 33, 8, TRUE, TRUE, 8},     // past the columns
        {3, 32, 10, TRUE, FALSE, 12},  // amount only
        {3, 32, 10, FALSE, TRUE, 15},  // rate only
        {99, 7, 100, TRUE, TRUE, 100}, // no row
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.iExpected, player.CalcAttrWithBonus(c.iSynergy, c.uType, c.iValue, c.bAdd, c.bRate))
            << c.uType << " " << c.iValue;
    // The float overload keeps fractions: 1.2 + 1.2 x 0.5 = 1.8, and 11 + 1.5 = 12.5 where the
    // integer overload would cut to 12. Replacing and missing rows behave as for integers.
    EXPECT_FLOAT_EQ(1.8f, player.CalcAttrWithBonus(3, 32u, 1.2f, FALSE, TRUE));
    EXPECT_FLOAT_EQ(12.5f, player.CalcAttrWithBonus(3, 5u, 11.0f, TRUE, FALSE));
    EXPECT_FLOAT_EQ(3.0f, player.CalcAttrWithBonus(3, 14u, 8.0f, TRUE, TRUE));
    EXPECT_FLOAT_EQ(8.0f, player.CalcAttrWithBonus(99, 14u, 8.0f, TRUE, TRUE));
}
