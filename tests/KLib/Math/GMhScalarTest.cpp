/*
 * Checks the scalar math helpers in three groups: trigonometry in degrees, the small comparison
 * functions, and the random range functions. The random tests share the generator behind GUtSRand
 * and GUtRand. Where they need a known sequence they seed it first, then replay the raw draws to
 * work out the wanted result, or count how many draws a call took. So the number and order of
 * draws inside GMhRand are checked too, not just the range of its results.
 */
#include "KLib/Math/GMhScalar.h"

#include "KLib/Utility/GUtRand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

TEST(GMhScalarTest, TrigonometryWorksInDegreesWithClampedArcCosine)
{
    struct Case
    {
        const char* pName;
        float fGot;
        float fWant;
        float fTolerance;
    } cases[] = {
        {"acos just above 1", GMhACos(1.0000001f), 0.0f, 0.0f},
        {"acos of -2", GMhACos(-2.0f), 180.0f, 0.0f},
        {"acos of 0", GMhACos(0.0f), 90.0f, 1e-5f},
        {"atan2 (1, -1)", GMhATan2(1.0f, -1.0f), 135.0f, 1e-4f},
        {"atan2 (-1, -1)", GMhATan2(-1.0f, -1.0f), -135.0f, 1e-4f},
        {"sin 90", GMhSin(90.0f), 1.0f, 0.0f},
        {"sin 30", GMhSin(30.0f), 0.5f, 1e-6f},
        {"cos 90 keeps the conversion's error", GMhCos(90.0f), -4.371139e-08f, 1e-12f},
        {"tan 45", GMhTan(45.0f), 1.0f, 1e-6f},
        {"asin 1", GMhASin(1.0f), 90.0f, 1e-4f},
        {"atan 1", GMhATan(1.0f), 45.0f, 1e-4f},
        {"degrees to radians", GMhDegreeToRadian(180.0f), 3.1415927f, 1e-6f},
        {"radians to degrees", GMhRadianToDegree(1.0f), 57.29578f, 0.0f},
        {"sqrt", GMhSqrt(9.0f), 3.0f, 0.0f},
    };
    // A tolerance of 0 makes EXPECT_NEAR demand exactly the wanted float.
    for (const Case& c : cases)
        EXPECT_NEAR(c.fGot, c.fWant, c.fTolerance) << c.pName;
    // 90 degrees turned into float radians is not exactly pi/2, so the cosine misses zero.
    EXPECT_NE(GMhCos(90.0f), 0.0f);
    // The arc sine does not clamp as GMhACos does: an input of 2 gives NaN.
    EXPECT_TRUE(std::isnan(GMhASin(2.0f)));
}

TEST(GMhScalarTest, AbsMinMaxKeepTheirSignedZeroRules)
{
    // Zero comes back with its sign turned: -0 gives +0, and +0 gives -0.
    EXPECT_FALSE(std::signbit(GMhAbs(-0.0f)));
    EXPECT_TRUE(std::signbit(GMhAbs(0.0f)));
    EXPECT_EQ(GMhAbs(-2.5f), 2.5f);
    EXPECT_TRUE(std::signbit(GMhMin(-0.0f, 0.0f)));  // equal: the first
    EXPECT_FALSE(std::signbit(GMhMax(-0.0f, 0.0f))); // equal: the second
    EXPECT_EQ(GMhMin(3, 2), 2);
    EXPECT_EQ(GMhMax(3, 2), 3);
    EXPECT_EQ(GMhMin(1.5f, 2.5f), 1.5f);
}

namespace
{
// Runs f after seeding, and reports how many draws it took from the generator.
int DrawsTaken(unsigned int uSeed, const std::function<void()>& f)
{
    GUtSRand(uSeed);
    f();
    // This is the draw that follows those of f. After reseeding, its position in the replayed
    // sequence equals the number f took: if f drew twice, iNext is the third value and matches at
    // i = 2. The answer holds only if no earlier draw has the same value; with no match in ten
    // draws the result is -1.
    int iNext = GUtRand();
    GUtSRand(uSeed);
    for (int i = 0; i < 10; ++i)
        if (GUtRand() == iNext)
            return i;
    return -1;
}
} // namespace

TEST(GMhScalarTest, RandWithEmptyOrSingleRangeReturnsMin)
{
    EXPECT_EQ(GMhRand(5, 5), 5);
    // A max below min counts as an empty range too, and the generator is not advanced.
    EXPECT_EQ(DrawsTaken(7, [] { EXPECT_EQ(GMhRand(7, 3), 7); }), 0);
    EXPECT_EQ(DrawsTaken(7, [] { EXPECT_EQ(GMhRand(7, 3, 5), 7); }), 0);
    EXPECT_EQ(DrawsTaken(7, [] { EXPECT_EQ(GMhRandFloat(1, 1, 1), 1.0f); }), 0);
    EXPECT_EQ(GMhRandFloat(0, 0.0001f, 0), 0.0f);
    // The widest range does not overflow: min plus one draw.
    EXPECT_LE(GMhRand(INT32_MIN, INT32_MAX), INT32_MIN + GUT_RAND_MAX);
}

TEST(GMhScalarTest, ClusteredRandDrawsInOrder)
{
    // Percent draw first, then either the window draw or the uniform draw.
    for (unsigned int uSeed = 1; uSeed < 200; ++uSeed)
    {
        GUtSRand(uSeed);
        int r1 = GUtRand(), r2 = GUtRand();
        // The default percent is 60 and the default divisor 5. The range 0..99 has 100 values, so
        // the window is 100 / 5 = 20 wide and covers 40..59. A percent draw of 59 picks the
        // window, 60 the uniform draw.
        int iWant = r1 % 100 >= 60 ? r2 % 100 : 50 + r2 % 20 - 10;
        GUtSRand(uSeed);
        ASSERT_EQ(GMhRand(0, 99, 50), iWant) << uSeed;
    }
    // A center outside the range skips the percent draw.
    EXPECT_EQ(DrawsTaken(3, [] { GMhRand(0, 9, 20); }), 1);
    // The percent draw is taken even at 100 percent, so two draws are used.
    EXPECT_EQ(DrawsTaken(3, [] { GMhRand(0, 9, 5, 100, 5); }), 2);
}

TEST(GMhScalarTest, RandomRangesNeverLeaveTheRange)
{
    // Centers at the very ends would push half of the window out of the range if results were not
    // held. The divisor -3 gives a negative width, which must stay in range as well.
    struct Case
    {
        int iMin, iMax, iCenter, iPercent, iDivisor;
    } cases[] = {
        {0, 99, 50, 60, 5}, {0, 9, 0, 100, 5}, {0, 9, 9, 100, 5}, {0, 3, 2, 100, 5},
        {-5, 5, -5, 100, 2}, {0, 100, 100, 100, 1}, {10, 20, 15, 100, -3},
    };
    GUtSRand(11);
    for (const Case& c : cases)
    {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
        {
            int v = GMhRand(c.iMin, c.iMax, c.iCenter, c.iPercent, c.iDivisor);
            ASSERT_GE(v, c.iMin);
            ASSERT_LE(v, c.iMax);
            seen.insert(v);
        }
        // Four values divided by 5 give 0 in integer arithmetic, so no window is left even at 100
        // percent.
        if (c.iMin == 0 && c.iMax == 3)
        {
            EXPECT_EQ(seen.size(), 4u) << "w = 0: uniform, every value appears";
        }
    }
    // Offsets -1 and 0 around 0: the -1 is held at the range's end.
    GUtSRand(5);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(GMhRand(0, 9, 0, 100, 5), 0);
    for (int i = 0; i < 2000; ++i)
    {
        float f = GMhRandFloat(0, 1, 0, 1000, 100, 5);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float g = GMhRandFloat(-1, 1, 0.9f, 100, 100, 2);
        ASSERT_GE(g, -1.0f);
        ASSERT_LE(g, 1.0f);
    }
}

TEST(GMhScalarTest, ClusteredRandFavoursTheWindowAroundCenter)
{
    GUtSRand(1234);
    int iInWindow = 0;
    const int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i)
    {
        int v = GMhRand(0, 99, 50);
        if (v >= 40 && v <= 59)
            ++iInWindow;
    }
    // 60 % from the window plus a fifth of the uniform 40 %.
    EXPECT_NEAR(iInWindow / double(kDraws), 0.68, 0.03);
}

TEST(GMhScalarTest, RandFloatIsQuantisedAndBelowMax)
{
    GUtSRand(99);
    for (int i = 0; i < 2000; ++i)
    {
        float f = GMhRandFloat(0, 1, 0.5f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        double dSteps = f * 1000.0;
        ASSERT_NEAR(dSteps, std::round(dSteps), 1e-3);
    }
}

TEST(GMhScalarDeathTest, ZeroDivisorEndsOnlyWhenTheWindowIsUsed)
{
    EXPECT_DEATH(GMhRand(0, 10, 5, 100, 0), "mRangeDivisor!=0");
    EXPECT_DEATH(GMhRandFloat(0, 10, 5, 1000, 100, 0), "mRangeDivisor!=0");
    // At 0 percent the window is not picked, so the zero divisor does no harm.
    int v = GMhRand(0, 10, 5, 0, 0);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 10);
}

TEST(GMhScalarTest, ConstantsKeepTheirShortenedValues)
{
    // Angles wrap with these, not with the exact pi.
    EXPECT_EQ(GMH_PI, 3.1415926);
    EXPECT_EQ(GMH_DPI, 6.2831852);
    EXPECT_EQ(GMH_ERROR, 0.00001f);
    // The float nearest to 0.00001 is about 9.99999975e-06, slightly below the double constant.
    EXPECT_LT(static_cast<double>(GMH_ERROR), 0.00001);
}
