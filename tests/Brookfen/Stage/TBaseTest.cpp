/*
 * Covers the numeric helpers of the stage code and the accessors to shared tables. The helpers are
 * pinned at their edges: table look-ups of the normal distribution, random numbers with a known
 * raw roll, size classes and the sixteen directions. The random tests depend on seeding GUtSRand
 * first, and SeedFor finds a seed for a wanted roll. The accessor test swaps the global common
 * data pointer for a local object and has to restore it.
 */
#include "Brookfen/Stage/TBase.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "KLib/Utility/GUtRand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
// A seed whose first rand() gives iRaw.
unsigned int SeedFor(int iRaw)
{
    // Repeats the generator's first step in 32-bit arithmetic that wraps; seed 0, for instance,
    // gives 38. The multiplier is odd, so each raw value from 0 to 32767 has a seed and the search
    // ends. A value outside that range would loop forever.
    for (uint32_t s = 0;; ++s)
        if ((int)(((s * 214013u + 2531011u) >> 16) & 0x7FFF) == iRaw)
            return s;
}
} // namespace

TEST(TBaseTest, InverseNormalSearchFollowsTheTable)
{
    // A probability between two entries goes to the higher one: 0.5041 lies just above the 0.504
    // of 0.01 and gives 0.02. Below one half the mirrored value is used, so 0.4959 becomes 0.5041
    // and gives -0.02. The ends stop at 3.9 and -3.9.
    const struct
    {
        double p;
        double z;
    } kCases[] = {{0.504, 0.01},  {0.5041, 0.02}, {0.5, 0.0},    {0.4959, -0.02}, {0.9981, 2.90}, {0.99805, 2.89},
                  {0.9989, 3.1},  {1.0, 3.9},     {0.0, -3.9},   {0.9943, 2.53},  {0.0057, -2.53}, {0.537, 0.10}};
    for (const auto& c : kCases)
        EXPECT_NEAR(c.z, InverseNormalCDF(c.p), 1e-9) << c.p;
    // The seven entries that differ from rounding.
    const struct
    {
        int i;
        double v;
    } kOdd[] = {{74, 0.7703}, {146, 0.9278}, {158, 0.9430}, {181, 0.9648}, {188, 0.9700}, {198, 0.9762}, {224, 0.9874}};
    for (const auto& o : kOdd)
        EXPECT_EQ(o.v, NormalCDFTable[o.i]) << o.i;
    // From here the table steps by 0.1 instead of 0.01: entry 300 belongs to 3.0 and entry 309 to
    // 3.9.
    EXPECT_EQ(0.9987, NormalCDFTable[300]);
    EXPECT_EQ(1.0, NormalCDFTable[309]);
    EXPECT_EQ(0.8907, NormalCDF(1.23));
    EXPECT_NEAR(1 - 0.8907, NormalCDF(-1.23), 1e-12);
    EXPECT_EQ(0.9998, NormalCDF(3.55));
}

TEST(TBaseTest, UniformIntegersReachTheTopOnlyForTheLargestRoll)
{
    // The result is raw * 10 / 32767 rounded down. 29491 gives just over 9 and 29490 just under,
    // and only 32767 reaches 10.
    const struct
    {
        int iRaw;
        int iResult;
    } kCases[] = {{32767, 10}, {32766, 9}, {29491, 9}, {29490, 8}, {0, 0}};
    for (const auto& c : kCases)
    {
        GUtSRand(SeedFor(c.iRaw));
        EXPECT_EQ(c.iResult, UniformRandomInt(0, 10)) << c.iRaw;
        EXPECT_EQ(c.iResult, UniformRandomIntFrom(c.iRaw, 0, 10));
    }
    // A wide range does not overflow.
    EXPECT_EQ(1000000, UniformRandomIntFrom(32767, 0, 1000000));
    EXPECT_EQ(-2000000000, UniformRandomIntFrom(0, -2000000000, 2000000000));
    EXPECT_EQ(2000000000, UniformRandomIntFrom(32767, -2000000000, 2000000000));
    GUtSRand(5);
    for (int i = 0; i < 1000; ++i)
    {
        const int v = UniformRandomInt(0, 1000000);
        ASSERT_TRUE(v >= 0 && v <= 1000000) << v;
        // The limits are given with the larger one first, and the result must still lie between
        // them.
        const float f = UniformRandom(5, 1);
        ASSERT_TRUE(f >= 1 && f <= 5) << f;
    }
    EXPECT_EQ(2.0f, UniformRandom(2, 2));
}

TEST(TBaseTest, GaussianValuesStayOnTheGridBetweenTheLimits)
{
    GUtSRand(9);
    EXPECT_EQ(10.0f, GaussianRandom(10, 2, 10, 10));
    // Both limits lie beyond the table's last value, so the result is 3.9, slightly under the
    // lower limit.
    EXPECT_FLOAT_EQ(3.9f, GaussianRandom(0, 1, 3.95f, 10));
    for (int i = 0; i < 1000; ++i)
    {
        const float v = GaussianRandom(0, 1, -1.23f, 1.23f);
        ASSERT_TRUE(v >= -1.23f && v <= 1.23f) << v;
        // Two decimals: the table's grid.
        ASSERT_NEAR(std::round(v * 100) / 100, v, 1e-5) << v;
    }
}

TEST(TBaseTest, BoundClassesAndDirections)
{
    TBoundCount* p = TBoundCount::Inst();
    EXPECT_EQ(p, TBoundCount::Inst());
    // Limits belong to the higher class: 11.24 is still class 0 and 11.25 is class 1. One large
    // side is enough to raise the class.
    EXPECT_EQ(0, p->GetBoundSize(11.24f, 11.24f, 21.1f));
    EXPECT_EQ(1, p->GetBoundSize(11.25f, 5, 5));
    EXPECT_EQ(2, p->GetBoundSize(15, 5, 5));
    EXPECT_EQ(1, p->GetBoundSize(5, 5, 21.125f));
    float x, y, z, w;
    EXPECT_EQ(2, p->TransferBoundSize(20, 20, 40, x, y, z, w));
    EXPECT_EQ(32.5f, z);
    EXPECT_EQ(24.0f, w);
    EXPECT_EQ(10968.75f, p->GetBounds()[0].m_fSize);
    EXPECT_EQ(93600.0f, p->GetBounds()[1].m_fSize);
    EXPECT_EQ(175500.0f, p->GetBounds()[2].m_fSize);

    // Directions count in steps of 22.5 degrees from the x axis: 90 degrees is 4 and 225 is 10.
    // Slightly below the axis wraps round to 0, and a zero vector also gives 0.
    const struct
    {
        float v[3];
        int d;
    } kDirs[] = {{{0, 1, 0}, 4},      {{0, -1, 0}, 12},    {{1, -0.01f, 0}, 0}, {{0, 0, 0}, 0},
                 {{-1, 0, 0}, 8},     {{1, 1, 0}, 2},      {{-1, -1, 0}, 10}};
    for (const auto& c : kDirs)
        EXPECT_EQ(c.d, VectorToDir(c.v)) << c.v[0] << "," << c.v[1];
    // Boundaries go to the higher direction, except 11.25 degrees.
    for (int d = 1; d < 15; ++d)
    {
        // The border above direction d, for example 33.75 degrees for d = 1, which must give 2.
        const double a = (d * 22.5 + 11.25) * M_PI / 180.0;
        const float v[3] = {(float)std::cos(a), (float)std::sin(a), 0};
        EXPECT_EQ(d + 1, VectorToDir(v)) << d;
    }
    const double a = 11.2 * M_PI / 180.0;
    const float v[3] = {(float)std::cos(a), (float)std::sin(a), 0};
    EXPECT_EQ(0, VectorToDir(v));
    for (int d = 0; d < 16; ++d)
    {
        float out[3];
        DirToVector(d, out);
        EXPECT_EQ(d, VectorToDir(out)) << d;
        EXPECT_NEAR(1.0, std::hypot(out[0], out[1]), 1e-4);
    }
}

TEST(TBaseDeathTest, BadIndicesAreBrokenInvariants)
{
    float out[3];
    // The second argument is matched against the assertion's output, so even the spacing of the
    // asserted condition matters.
    EXPECT_DEATH(DirToVector(16, out), "iDir>=0 && iDir <16");
    float x, y, z, w;
    EXPECT_DEATH(TBoundCount::Inst()->GetBound(3, x, y, z, w), "i>=0 && i<3");
}

TEST(TCrCommonTest, AccessorsReachTheCommonDataAndTheSystemsTables)
{
    // Kept for the last line: data is a local object, and the global pointer would dangle after
    // the test.
    TCtCommonData* pOld = g_pCommonData;
    g_pCommonData = nullptr;
    EXPECT_EQ(nullptr, GetItemTable());
    EXPECT_EQ(0, GetRefineMaxLevel(1));
    EXPECT_EQ(nullptr, GetRobotFormEntry(1));

    TCtCommonData data;
    g_pCommonData = &data;
    data.m_RefineTable[0].m_iMaxRefineLevel = 7;
    data.m_RefineTable[2].m_iMaxRefineLevel = 4;
    // Kinds 1 and 2 share refine table 0, kinds 3 and 4 share table 2, and kinds outside 1 to 4
    // give 0.
    const int kMax[] = {0, 7, 7, 4, 4, 0};
    for (int iKind = 0; iKind <= 5; ++iKind)
        EXPECT_EQ(kMax[iKind], GetRefineMaxLevel(iKind)) << iKind;
    EXPECT_EQ(&data.m_ItemTable, GetItemTable());
    EXPECT_EQ(&data.m_JobCTable[1], GetJobCTable(1));
    EXPECT_EQ(nullptr, GetJobCTable(2));
    EXPECT_EQ(nullptr, GetRefineTable(4));
    EXPECT_EQ(&data.m_RefineTable[3], GetRefineTable(3));
    EXPECT_EQ(nullptr, GetRobotFormEntry(0));
    EXPECT_EQ(nullptr, GetRobotFormEntry(5));
    EXPECT_EQ(0, GetJobWeaponAttackSpeed(0, 3, 1));
    EXPECT_EQ(0.0f, GetJobWeaponAttackSpeedRate(1, 3, 1));
    // The systems' tables are null until they are loaded.
    TFsFightingSystem::ReleaseTables();
    TSsSkillSystem::ReleaseTables();
    EXPECT_EQ(nullptr, GetSkillTable1());
    EXPECT_EQ(nullptr, GetSkillLimitOverTable());
    EXPECT_EQ(nullptr, GetSkillTable());
    EXPECT_EQ(nullptr, GetSkillTable11());
    TFsFightingSystem::ms_pSkillTable4 = new TFsSkillTable4;
    EXPECT_EQ(TFsFightingSystem::ms_pSkillTable4, GetSkillTable4());
    TFsFightingSystem::ReleaseTables();
    int iVar = 0;
    GetVar(iVar);
    EXPECT_EQ(3, iVar);
    g_pCommonData = pOld;
}
