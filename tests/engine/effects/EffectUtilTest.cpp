/*
 * Checks the small helpers that the effect code shares: the frame clock, random numbers, channel
 * type names, length-prefixed strings, file name parts, and vector, matrix and quaternion
 * functions. Most tests are tables or single hand-checked values. The clock, the random seed and
 * the view matrix are global, so a test that relies on one sets it itself.
 */
#include "engine/effects/EffectUtil.h"

#include "KLib/Utility/GUtRand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
TEST(EffectUtil, ClockKeepsStepAndTotal)
{
    ResetEffectClock();
    AdvanceEffectClock(0.02f);
    AdvanceEffectClock(0.02f);
    // The step is the latest one, the total the sum of both.
    EXPECT_FLOAT_EQ(GetEffectFrameStep(), 0.02f);
    EXPECT_FLOAT_EQ(GetEffectTotalTime(), 0.04f);
    ResetEffectClock();
}

TEST(EffectUtil, RandomStaysInItsRangeEitherWay)
{
    GUtSRand(7);
    EXPECT_EQ(EffectRandom(5.0f, 5.0f), 5.0f);
    for (int i = 0; i < 200; ++i)
    {
        float f = EffectRandom(10.0f, 0.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 10.0f);
    }
    // The first value of seed 1 is 41: the generator of the decisions, not the C library's.
    GUtSRand(1);
    // With an upper bound of 32767 the scaling drops out and the generator's raw number appears.
    EXPECT_FLOAT_EQ(EffectRandom(0.0f, 32767.0f), 41.0f);
}

TEST(EffectUtil, TypeTableLookups)
{
    EXPECT_EQ(GetChannelTypeCode("PARTICLE"), 9);
    // Names match by exact case, and 0 stands for an unknown one.
    EXPECT_EQ(GetChannelTypeCode("particle"), 0);
    EXPECT_EQ(GetChannelTypeCode("AUDIO"), 2);
    EXPECT_STREQ(GetChannelTypeName(13), "TRAPE");
    EXPECT_EQ(GetChannelTypeName(1), nullptr);
    EXPECT_EQ(GetChannelTypeName(14), nullptr);
}

TEST(EffectUtil, StringsAreLengthThenBytes)
{
    CEffectWriter w;
    WriteEffectString("", w);
    WriteEffectString("ab", w);
    // The length is four bytes, lowest first, and no terminator is stored: an empty string is four
    // zero bytes.
    const std::vector<uint8_t> want = {0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'};
    EXPECT_EQ(w.Bytes(), want);

    CEffectReader r(w.Bytes().data(), w.Bytes().size());
    char ac[16] = "old";
    EXPECT_EQ(ReadEffectString(ac, sizeof ac, r), EFFECT_STRING_OK);
    EXPECT_STREQ(ac, "");
    EXPECT_EQ(ReadEffectString(ac, sizeof ac, r), EFFECT_STRING_OK);
    EXPECT_STREQ(ac, "ab");
}

TEST(EffectUtil, StringReadsRefuseBadLengthsWithoutReading)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        // The capacity includes the terminator, so a text of 3 bytes needs 4.
        size_t uCapacity;
        EffectStringResult want;
    } cases[] = {
        {{0xff, 0xff, 0xff, 0xff}, 16, EFFECT_STRING_BAD_LENGTH},          // negative
        {{5, 0, 0, 0, 'a', 'b'}, 16, EFFECT_STRING_BAD_LENGTH},            // past the end
        {{3, 0, 0, 0, 'a', 'b', 'c'}, 3, EFFECT_STRING_TOO_LONG},          // no room for the terminator
        {{3, 0, 0, 0, 'a', 'b', 'c'}, 4, EFFECT_STRING_OK},
        {{1, 0}, 16, EFFECT_STRING_OK},                                    // the file ended: unchanged
    };
    for (const Case& c : cases)
    {
        CEffectReader r(c.bytes.data(), c.bytes.size());
        char ac[16] = "keep";
        EXPECT_EQ(ReadEffectString(ac, c.uCapacity, r), c.want);
        if (c.want != EFFECT_STRING_OK)
        {
            EXPECT_STREQ(ac, "keep");
        }
    }
    // All 132 bytes are present, so the refusal comes from the length limit of
    // ReadEffectTextString and not from the end of the data.
    std::vector<uint8_t> longText = {132, 0, 0, 0};
    longText.resize(4 + 132, 'x');
    CEffectReader r(longText.data(), longText.size());
    std::string s = "keep";
    EXPECT_EQ(ReadEffectTextString(s, r), EFFECT_STRING_TOO_LONG);
    EXPECT_EQ(s, "keep");
}

TEST(EffectUtil, FileNameParts)
{
    EXPECT_STREQ(GetFileExtension("fx\\a.ifl"), "ifl");
    EXPECT_STREQ(GetFileBaseName("fx\\a.ifl"), "a");
    EXPECT_STREQ(GetFileExtension("fx/noext"), "");
    EXPECT_STREQ(GetFileBaseName("fx/noext"), "noext");
}

TEST(EffectUtil, NormaliseAndPerpendicular)
{
    // Too short to normalise: the call reports false and leaves the vector as it was.
    EffectVector v{0.001f, 0, 0};
    EXPECT_FALSE(NormalizeVector(v));
    EXPECT_EQ(v.x, 0.001f);
    struct Case
    {
        EffectVector in, want;
    } cases[] = {{{0, 0, 1}, {0, -1, 0}}, {{2, 0, 0}, {0, 0, -1}}, {{0, 3, 4}, {-1, 0, 0}}};
    // The inputs need not have unit length: (0, 3, 4) has length 5 and still gives a unit vector,
    // (-1, 0, 0).
    for (const Case& c : cases)
    {
        EffectVector u = PerpendicularUnit(c.in.x, c.in.y, c.in.z);
        EXPECT_NEAR(u.x, c.want.x, 1e-6);
        EXPECT_NEAR(u.y, c.want.y, 1e-6);
        EXPECT_NEAR(u.z, c.want.z, 1e-6);
    }
}

TEST(EffectUtil, RotateXQuarterTurnMapsYOntoZ)
{
    EffectMatrix m;
    RotateX(m, 1.5707964f);
    EffectVector p;
    // A quarter turn takes y = 2 to z = 2 and leaves x, which lies along the axis, at 3.
    TransformPoint(p, EffectVector{3, 2, 0}, m);
    EXPECT_NEAR(p.x, 3, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_NEAR(p.z, 2, 1e-6);
}

TEST(EffectUtil, InvertGivesInverseAndRefusesSingular)
{
    EffectMatrix m;
    RotateAxis(m, 0.7f, EffectVector{1, 2, 3}, false);
    TranslateMatrix(m, 4, 5, 6, true);
    EffectMatrix inv = m, prod;
    ASSERT_TRUE(InvertMatrix(inv));
    MultiplyMatrix(prod, m, inv);
    // In a 4 by 4 array the indices 0, 5, 10 and 15 are the diagonal, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(prod.m[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5);

    EffectMatrix zero;
    zero(0, 0) = 0.0f; // a key scaled to nothing
    EXPECT_FALSE(InvertMatrix(zero));
    // The refused matrix is not left as it was: element 0 went in as 0 and comes back as 1.
    EXPECT_EQ(zero.m[0], 1.0f);
}

TEST(EffectUtil, SlerpTakesTheShorterArc)
{
    // b is a with every sign turned, which is the same rotation. Unless one of them is negated
    // first, the halfway point would cancel to zero.
    EffectQuaternion a{0, 0, 0, 1}, b{0, 0, 0, -1}, out;
    SlerpQuaternion(out, a, b, 0.5f);
    EXPECT_NEAR(out.w, 1.0f, 1e-6);
}

TEST(EffectUtil, ViewAxesFromTheNormalisedMatrix)
{
    EffectMatrix m;
    // Row 0 has length 2, yet axis 0 comes out as -1, so the row is normalised and negated. The
    // translation 5 is passed on unscaled.
    m(0, 0) = 2.0f;
    m(3, 0) = 5.0f;
    SetEffectViewMatrix(m);
    EXPECT_FLOAT_EQ(GetEffectViewAxis(0).x, -1.0f);
    EXPECT_FLOAT_EQ(GetEffectViewAxis(2).z, -1.0f);
    EXPECT_FLOAT_EQ(GetEffectViewAxis(3).x, 5.0f);
    EXPECT_FLOAT_EQ(GetEffectViewAxis(4).x, 0.0f);
    SetEffectViewMatrix(EffectMatrix{});
}
} // namespace
