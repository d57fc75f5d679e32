/*
 * Checks the vector, quaternion, matrix, interpolation, random and view-volume helpers against
 * values worked out by hand or against a more general routine. Points are row vectors multiplied
 * from the left, so the translation sits in the last row of a matrix. Quaternions store w first,
 * and angles are in degrees. The small helpers at the top build the sample matrices and compare
 * arrays, and several tests pin thresholds and odd inputs, such as singular matrices, that callers
 * may depend on.
 */
#include "engine/objects/KxMath.h"

#include "KLib/Utility/GUtRand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The length of the expected list decides how much is compared, so the actual array must be at
// least that long. A tolerance of 0 demands equal values.
void ExpectNear(const std::vector<float>& expected, const float* actual, float fTol, const char* pWhat)
{
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], actual[i], fTol) << pWhat << " component " << i;
}

// p * m for a row vector of three (w = 1) through a 4x4 matrix.
void TransformPoint(const float* p, const float* m, float* out)
{
    // Also writes w as the fourth value and does not divide by it.
    for (int c = 0; c < 4; ++c)
        out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
}

// Direct3D's left-handed perspective with a 90 degree view: x and y pass, z to 0..1 between near and far.
void Perspective(float* m, float fNear, float fFar)
{
    // Depth before the divide is q * (z - near), and w is z. With 1 and 100, z = 1 gives 0, while
    // z = 100 gives 100 / 100 = 1.
    float q = fFar / (fFar - fNear);
    const float p[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, q, 1, 0, 0, -fNear * q, 0};
    for (int i = 0; i < 16; ++i)
        m[i] = p[i];
}

// Rotation about z by 30 degrees, then a translation, as a 4x4 row-vector matrix.
void RigidTransform(float* m)
{
    float c = std::cos(30.0f * 3.14159265f / 180.0f), s = std::sin(30.0f * 3.14159265f / 180.0f);
    const float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        m[i] = r[i];
}
} // namespace

TEST(KxMathTest, NormalizeAndCrossUseTheirThresholds)
{
    // KxCross normalises its result, but compares the squared length with its threshold. A product
    // of length 0.004 has the square 0.000016 and becomes a unit vector; one of length 0.001
    // becomes zero.
    struct Case
    {
        std::vector<float> a, b, expected;
        const char* pWhat;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, "unit axes"},
        // squared length 0.000001 is below the threshold although the length 0.001 is not
        {{0.001f, 0, 0}, {0, 1, 0}, {0, 0, 0}, "short product"},
        {{0.004f, 0, 0}, {0, 1, 0}, {0, 0, 1}, "squared length above the threshold"},
        {{2, 0, 0}, {0, 0, 3}, {0, -1, 0}, "scaled axes"},
    };
    for (const Case& c : cases)
    {
        float out[3] = {9, 9, 9};
        KxCross(out, c.a.data(), c.b.data());
        ExpectNear(c.expected, out, 1e-6f, c.pWhat);
    }

    float tiny[3] = {0.000001f, 0, 0};
    // The vector is changed in place and the same pointer returned; one that is too short becomes
    // zero instead of being divided by its tiny length.
    EXPECT_EQ(tiny, KxNormalizeVector3(tiny));
    ExpectNear({0, 0, 0}, tiny, 0, "tiny vector");
    float v[3] = {3, 4, 0};
    KxNormalizeVector3(v);
    ExpectNear({0.6f, 0.8f, 0}, v, 1e-6f, "3 4 0");
    float q[4] = {0, 0, 3, 4};
    KxNormalizeQuaternion(q);
    ExpectNear({0, 0, 0.6f, 0.8f}, q, 1e-6f, "quaternion");
}

TEST(KxMathTest, AxisAngleRoundTripsAndZeroVectorGivesZAxis)
{
    const float axis[3] = {0, 0, 1};
    float q[4];
    // The quaternion holds half the angle: cos 45 and sin 45 degrees are both 0.7071.
    KxAxisAngleToQuaternion(90, axis, q);
    ExpectNear({0.70710677f, 0, 0, 0.70710677f}, q, 1e-5f, "90 about z");

    float fAngle = 0, back[3] = {0, 0, 0};
    KxQuaternionToAxisAngle(q, &fAngle, back);
    EXPECT_NEAR(90.0f, fAngle, 1e-3f);
    ExpectNear({0, 0, 1}, back, 1e-6f, "axis back");

    const float unit[4] = {1, 0, 0, 0};
    fAngle = 5;
    // Without a rotation the vector part is zero and gives no direction, so the z axis stands in.
    KxQuaternionToAxisAngle(unit, &fAngle, back);
    EXPECT_EQ(0.0f, fAngle);
    ExpectNear({0, 0, 1}, back, 0, "identity axis");

    // The axis is not normalised.
    const float longAxis[3] = {0, 0, 2};
    // A length of 2 doubles the vector part to 2 * 0.7071 = 1.4142, so callers needing a unit
    // quaternion must pass a unit axis.
    KxAxisAngleToQuaternion(90, longAxis, q);
    EXPECT_NEAR(1.4142135f, q[3], 1e-5f);
}

TEST(KxMathTest, SlerpTakesLinearWeightsNearEqualAndTheShorterArc)
{
    struct Case
    {
        std::vector<float> a, b;
        float t;
        std::vector<float> expected;
        const char* pWhat;
    };
    const float h = 0.70710677f;
    // A quaternion and its negative describe the same rotation, so the last two rows expect the
    // same result: halfway to 90 degrees is 45, stored as cos and sin of 22.5.
    const Case cases[] = {
        {{h, 0, 0, h}, {h, 0, 0, h}, 0.3f, {h, 0, 0, h}, "equal quaternions"},
        // dot clamped to 1: weights 0.7 and 0.3, no renormalisation
        {{1, 0, 0, 0}, {1, 0.001f, 0, 0}, 0.3f, {1, 0.0003f, 0, 0}, "linear branch"},
        {{2, 0, 0, 0}, {2, 0, 0, 0}, 0.5f, {2, 0, 0, 0}, "not renormalised"},
        {{1, 0, 0, 0}, {h, 0, 0, h}, 0.5f, {0.9238795f, 0, 0, 0.3826834f}, "half of 90 degrees"},
        {{1, 0, 0, 0},
         {-h, 0, 0, -h},
         0.5f,
         {0.9238795f, 0, 0, 0.3826834f},
         "negated end takes the short arc"},
    };
    for (const Case& c : cases)
    {
        float out[4];
        KxSlerp(c.a.data(), c.b.data(), c.t, out);
        ExpectNear(c.expected, out, 1e-5f, c.pWhat);
    }
}

TEST(KxMathTest, QuaternionMatrixConversionsRoundTrip)
{
    const float h = 0.70710677f;
    // Four rows of three floats; the last row is the translation, which the conversion sets to
    // zero.
    float m[12];
    const float qz[4] = {h, 0, 0, h};
    KxQuaternionToMatrix(qz, m);
    ExpectNear({0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}, m, 1e-6f, "90 about z");

    // p * m rotates p: x goes to y.
    const float p[3] = {1, 0, 0};
    float r[3] = {p[0] * m[0] + p[1] * m[3] + p[2] * m[6], p[0] * m[1] + p[1] * m[4] + p[2] * m[7],
                  p[0] * m[2] + p[1] * m[5] + p[2] * m[8]};
    ExpectNear({0, 1, 0}, r, 1e-6f, "rotated x");

    // The second to fourth entries are half turns with w = 0, where a conversion that divides by w
    // would fail.
    const std::vector<std::vector<float>> quats = {{h, 0, 0, h},
                                                   {0, 1, 0, 0},
                                                   {0, 0, 1, 0},
                                                   {0, 0, 0, 1},
                                                   {0.5f, 0.5f, 0.5f, 0.5f},
                                                   {0.2f, -0.4f, 0.8f, 0.4f}};
    for (const std::vector<float>& q : quats)
    {
        float qn[4] = {q[0], q[1], q[2], q[3]};
        KxNormalizeQuaternion(qn);
        KxQuaternionToMatrix(qn, m);
        float back[4];
        KxMatrixToQuaternion(m, back);
        // The way back may return the negated quaternion, which is the same rotation, so the sign
        // is matched through the dot product before comparing.
        float fSign =
            (back[0] * qn[0] + back[1] * qn[1] + back[2] * qn[2] + back[3] * qn[3]) < 0 ? -1.0f : 1.0f;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(qn[i], fSign * back[i], 1e-5f)
                << "quaternion " << q[0] << " " << q[1] << " component " << i;
    }
}

TEST(KxMathTest, MatrixProductsAgreeWithTheFullProduct)
{
    float a[16], b[16], full[16], out[16];
    RigidTransform(a);
    float proj[16];
    Perspective(proj, 1, 100);

    // The general product serves as the reference for the specialised routines, which are compared
    // with it for operands of the form they expect.
    KxMultiplyMatrix44(full, a, proj);
    KxMultiplyByProjection44(out, a, proj);
    ExpectNear(std::vector<float>(full, full + 16), out, 1e-5f, "by projection");

    RigidTransform(b);
    // Gives b a translation different from a's, so that swapped operands would show.
    b[12] = -4;
    KxMultiplyMatrix44(full, a, b);
    KxMultiplyAffine44(out, a, b);
    ExpectNear(std::vector<float>(full, full + 16), out, 1e-5f, "affine");

    // Through a temporary: out may be an operand.
    float alias[16];
    RigidTransform(alias);
    KxMultiplyMatrix44(alias, alias, b);
    ExpectNear(std::vector<float>(full, full + 16), alias, 1e-5f, "aliased 4x4");

    // 4x3 products are the 4x4 products of the expanded matrices.
    const float a43[12] = {0, 1, 0, -1, 0, 0, 0, 0, 2, 5, 6, 7};
    const float b43[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 1, 2, 3};
    float ea[16], eb[16], r43[12];
    KxExpandMatrix43(a43, ea);
    KxExpandMatrix43(b43, eb);
    EXPECT_EQ(1.0f, ea[15]);
    EXPECT_EQ(0.0f, ea[3]);
    KxMultiplyMatrix44(full, ea, eb);
    KxMultiplyMatrix43(r43, a43, b43);
    // Leaves out the fourth column, which a 4x3 matrix does not store.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(full[4 * i + j], r43[3 * i + j], 1e-6f) << "4x3 row " << i << " column " << j;
    KxMultiplyMatrix43By44(out, a43, eb);
    ExpectNear(std::vector<float>(full, full + 16), out, 1e-6f, "4x3 by 4x4");

    float t[16];
    KxTransposeMatrix44(full, t);
    EXPECT_EQ(full[1], t[4]);
    EXPECT_EQ(full[14], t[11]);

    KxSetIdentity44(out);
    KxMultiplyMatrix44(full, a, out);
    ExpectNear(std::vector<float>(a, a + 16), full, 0, "identity");
    KxSetIdentity43(r43);
    ExpectNear({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, r43, 0, "identity 4x3");
}

TEST(KxMathTest, InverseOfRigidTransformIsTransposeAndNegatedTranslation)
{
    float m[16], inv[16];
    RigidTransform(m);
    KxInverseMatrix(m, inv);
    // Rotation transposed, translation -t * R^T.
    float expected[16];
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            expected[4 * r + c] = m[4 * c + r];
        expected[4 * r + 3] = 0;
    }
    // The old translation is negated and projected on each row of the rotation, as the inverse has
    // to undo the move before the turn.
    for (int c = 0; c < 3; ++c)
        expected[12 + c] = -(m[12] * m[4 * c] + m[13] * m[4 * c + 1] + m[14] * m[4 * c + 2]);
    expected[15] = 1;
    ExpectNear(std::vector<float>(expected, expected + 16), inv, 1e-5f, "rigid inverse");

    // A general matrix that needs row swaps: m * inverse is the identity.
    const float g[16] = {0, 2, 1, 0, 3, 0, 0, 1, 1, 1, 4, 0, 2, 0, 1, 5};
    // The first element is 0, so elimination cannot start without exchanging rows.
    KxInverseMatrix(g, inv);
    float prod[16];
    KxMultiplyMatrix44(prod, g, inv);
    ExpectNear({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, prod, 1e-5f, "general inverse");
}

TEST(KxMathTest, InverseOfSingularMatricesNeverDividesByZero)
{
    // Two equal rows: a zero pivot becomes 1e-7, giving large but finite values.
    const float s[16] = {1, 2, 0, 0, 1, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float inv[16];
    KxInverseMatrix(s, inv);
    float fBiggest = 0;
    for (float f : inv)
    {
        EXPECT_TRUE(std::isfinite(f));
        fBiggest = std::max(fBiggest, std::fabs(f));
    }
    EXPECT_GT(fBiggest, 1e6f);

    // A row of zeros is refused nowhere; the answer is no usable inverse.
    const float z[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    KxInverseMatrix(z, inv);
    // Accepts either non-finite or huge values, as the exact result is not part of what callers
    // may rely on.
    bool bUnusable = false;
    for (float f : inv)
        bUnusable = bUnusable || !std::isfinite(f) || std::fabs(f) > 1e6f;
    EXPECT_TRUE(bUnusable);
}

TEST(KxMathTest, InterpolationWeightsByCurve)
{
    struct Case
    {
        float fValue;
        int iCurve;
        float fExpected;
    };
    // The fraction here is value / 10. At 0.5, curves 1 to 4 give the square root, cube root,
    // square and cube; curve 5 is a cosine ease, with (1 - cos 45) / 2 = 0.1464 at 0.25. The
    // unknown curve 99 gives the plain fraction.
    const Case cases[] = {
        {5, 0, 0.5f},          {5, 1, 0.70710677f},   {5, 2, 0.79370654f}, {5, 3, 0.25f},
        {5, 4, 0.125f},        {5, 5, 0.5f},          {5, 6, 0.5f},        {5, 99, 0.5f},
        {2.5f, 5, 0.1464466f}, {7.5f, 5, 0.8535534f}, {2.5f, 6, 0.375f},   {7.5f, 6, 0.625f},
        {0, 1, 0.0f},          {10, 4, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.fExpected, KxGetInterpolationWeight(c.fValue, 0, 10, c.iCurve), 1e-4f)
            << "value " << c.fValue << " curve " << c.iCurve;
    // A third argument of 0 is not caught, so callers must rule it out or check the result.
    EXPECT_FALSE(std::isfinite(KxGetInterpolationWeight(1, 1, 0, 3)));
    EXPECT_EQ(0.0f, KxPower(0, 3));
    EXPECT_NEAR(8.0f, KxPower(2, 3), 1e-5f);
}

TEST(KxMathTest, RandomIntegerPrefersInRangeValueOnly)
{
    GUtSRand(7);
    int iPreferred = 0;
    for (int i = 0; i < 4000; ++i)
    {
        int iFar = KxRandomInteger(1, 6, 9);
        ASSERT_GE(iFar, 1);
        ASSERT_LE(iFar, 6);
        int iNear = KxRandomInteger(1, 6, 3);
        ASSERT_GE(iNear, 1);
        ASSERT_LE(iNear, 6);
        if (iNear == 3)
            ++iPreferred;
    }
    // An even draw would give 3 about 4000 / 6 = 667 times, so 3000 shows a strong preference
    // without requiring that value each time.
    EXPECT_GE(iPreferred, 3000);
    EXPECT_EQ(5, KxRandomInteger(5, 5, 7));
    // With the bounds reversed the first one is returned.
    EXPECT_EQ(4, KxRandomInteger(4, 2, 3));
}

TEST(KxMathTest, BoxesAreClassifiedAgainstTheViewVolume)
{
    float m[16];
    Perspective(m, 1, 100);
    struct Case
    {
        // Minimum and maximum in pairs for x, y and z. With the 90 degree view a point is inside
        // sideways while |x| and |y| are below z.
        std::vector<float> box;
        // 1 is outside, 2 wholly inside and 3 partly inside; KxIsBoxInFrustum merges 2 and 3 into
        // a yes.
        int iClass;
        const char* pWhat;
    };
    const Case cases[] = {
        {{-1, 1, -1, 1, 5, 6}, 2, "in front, wholly inside"},
        {{-1, 1, -1, 1, -6, -5}, 1, "behind the camera"},
        {{-100, 0, -1, 1, 5, 6}, 3, "straddling the left edge"},
        {{-100, -50, -1, 1, 5, 6}, 1, "left of the view"},
        {{-1, 1, -1, 1, 200, 300}, 1, "beyond the far plane"},
        {{-1, 1, -1, 1, 50, 150}, 3, "through the far plane"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.iClass, KxClassifyBoxInFrustum(c.box.data(), m)) << c.pWhat;
        EXPECT_EQ(c.iClass == 1 ? 0 : 1, KxIsBoxInFrustum(c.box.data(), m)) << c.pWhat;
    }

    // The comparisons are strict: a corner exactly on a side is outside.
    float corner[4];
    const float p[3] = {5, 0, 5};
    TransformPoint(p, m, corner);
    EXPECT_EQ(corner[0], corner[3]);
    // The box shrinks to the single point (5, 0, 5), where x equals w.
    const float onEdge[6] = {5, 5, 0, 0, 5, 5};
    EXPECT_EQ(1, KxClassifyBoxInFrustum(onEdge, m));
}

TEST(KxMathTest, PointTransformsCrossAndAxisVectors)
{
    // A quarter turn about Z, then a move by (10, 20, 30): (1, 2, 3) -> (-2, 1, 3) + t.
    const float m44[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    const float m43[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30};
    float p[3] = {1, 2, 3}, out[3];
    KxTransformPoint(out, p, m44);
    ExpectNear({8, 21, 33}, out, 1e-6f, "4x4");
    // Input and output are the same array, so the three coordinates must be read before the first
    // is overwritten.
    KxTransformPoint4x3(p, p, m43); // in place
    ExpectNear({8, 21, 33}, p, 1e-6f, "4x3");

    const float a[3] = {2, 0, 0}, b[3] = {0, 3, 0};
    float c[3];
    // Unlike KxCross this does not normalise, so the lengths 2 and 3 give 6.
    KxCrossVector3(c, a, b);
    ExpectNear({0, 0, 6}, c, 0.0f, "cross keeps its length");

    struct Case
    {
        int iCode;
        // Codes 0 to 2 are +x, +y and +z, and codes 3 to 5 their negatives in the same order. With
        // size 4 the last element becomes 1.
        std::vector<float> expected;
    } cases[] = {{0, {1, 0, 0, 1}},  {1, {0, 1, 0, 1}},  {2, {0, 0, 1, 1}},
                 {3, {-1, 0, 0, 1}}, {4, {0, -1, 0, 1}}, {5, {0, 0, -1, 1}}};
    for (const Case& k : cases)
    {
        float v[4] = {7, 7, 7, 7};
        KxAxisVector(v, k.iCode, 4);
        ExpectNear(k.expected, v, 0.0f, "axis");
    }
    float v[4] = {7, 7, 7, 7};
    KxAxisVector(v, 5, 3);
    EXPECT_EQ(7.0f, v[3]); // size 3 leaves the fourth
    // An unknown code writes nothing, so the vector still holds the result of code 5 and the
    // untouched 7.
    KxAxisVector(v, 6, 4);
    ExpectNear({0, 0, -1, 7}, v, 0.0f, "unknown code");
}
