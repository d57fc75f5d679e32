/*
 * Checks the vector class and the free functions on plain float arrays, which are mixed freely
 * because a GMhVector converts to a float pointer. The cases concentrate on where similar
 * functions differ: how each treats a zero or very short vector, which results come back at unit
 * length, and which sign an angle gets. Zero input that some functions pass through ends others in
 * an assertion, and the death test at the end holds those cases.
 */
#include "KLib/Math/GMhVector.h"

#include "KLib/Math/GMhMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// pGot must point to at least three floats. With fTol 0 the components have to match exactly,
// though -0 still equals 0.
void ExpectVec(const float* pGot, float x, float y, float z, float fTol, const char* pName)
{
    EXPECT_NEAR(pGot[0], x, fTol) << pName;
    EXPECT_NEAR(pGot[1], y, fTol) << pName;
    EXPECT_NEAR(pGot[2], z, fTol) << pName;
}
} // namespace

TEST(GMhVectorTest, NormalizeVariantsHandleShortVectorsEachTheirWay)
{
    struct Case
    {
        float v[3];
        // A length of 0 asks GVtNormalize to measure the vector itself: {3, 4, 0} has length 5 and
        // becomes {0.6, 0.8, 0}. Any other value is used as given.
        float fLen;
        float want[3];
    } cases[] = {
        {{0, 0, 0}, 0, {0, 0, 0}},
        {{0.000001f, 0, 0}, 0, {0.000001f, 0, 0}},
        {{2, 0, 0}, 2, {1, 0, 0}},
        {{4, 0, 0}, 2, {2, 0, 0}}, // a wrong length still scales by 1/len
        {{3, 4, 0}, 0, {0.6f, 0.8f, 0}},
    };
    for (const Case& c : cases)
    {
        float v[3] = {c.v[0], c.v[1], c.v[2]};
        GVtNormalize(v, c.fLen);
        ExpectVec(v, c.want[0], c.want[1], c.want[2], 1e-6f, "GVtNormalize");
    }
    // The member leaves a length of 0.000005 unscaled, but asserts on a length of exactly zero,
    // where GVtNormalize returns the zero vector.
    GMhVector tiny(0.000005f, 0, 0);
    tiny.Normalize();
    EXPECT_EQ(tiny.x, 0.000005f);
    GMhVector v(0, 3, 4);
    v.Normalize();
    ExpectVec(v, 0, 0.6f, 0.8f, 1e-6f, "member");
    float v2[2] = {3, 4};
    GVtNormalize2D(v2);
    EXPECT_FLOAT_EQ(v2[0], 0.6f);
    EXPECT_FLOAT_EQ(v2[1], 0.8f);
}

TEST(GMhVectorTest, AnglesInDegreesWithSigns)
{
    struct Case
    {
        const char* pName;
        float fGot;
        float fWant;
    };
    const float x[3] = {1, 0, 0}, nx[3] = {-1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1}, nz[3] = {0, 0, -1};
    // Opposite: the cosine rounds to just below -1 and is clamped.
    const float a[3] = {0.4f, 2.48f, 0.7f}, na[3] = {-0.4f, -2.48f, -0.7f};
    const float e[2] = {1, 0}, n[2] = {0, 1}, w1[2] = {-1, 0.001f}, w2[2] = {-1, -0.001f};
    // The sign of GVtSAngle depends on which side of the reference the cross product points: x
    // cross y is +z, so 90 against z and -90 against nz. For opposite vectors the cross product is
    // zero and gives no side, so the angle stays positive.
    Case cases[] = {
        {"same direction", GVtAngle(x, x), 0},
        {"opposite", GVtAngle(x, nx), 180},
        {"opposite, rounding", GVtAngle(a, na), 180},
        {"right angle", GVtAngle(x, y), 90},
        {"signed, ref +z", GVtSAngle(x, y, z), 90},
        {"signed, ref -z", GVtSAngle(x, y, nz), -90},
        {"signed, parallel stays positive", GVtSAngle(x, nx, z), 180},
        {"2D signed counter-clockwise", GVt2DSAngle(e, n), 90},
        {"2D signed clockwise", GVt2DSAngle(n, e), -90},
        {"2D unsigned", GVt2DAngle(e, n), 90},
        {"2D unsigned reversed", GVt2DAngle(n, e), 90},
        {"member angle", GMhVector(x).Angle(GMhVector(y)), 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.fGot, c.fWant, 1e-3f) << c.pName;
    // Across the -x axis the difference wraps to a small positive angle, not about -360.
    float fWrap = GVt2DSAngle(w1, w2);
    EXPECT_GT(fWrap, 0.0f);
    EXPECT_LT(fWrap, 0.2f);
}

TEST(GMhVectorTest, RotationsGiveUnitVectors)
{
    const float x[3] = {1, 0, 0}, x2[3] = {2, 0, 0}, z[3] = {0, 0, 1}, z3[3] = {0, 0, 3};
    float out[3];
    GVtRotate(out, x, z, 90);
    ExpectVec(out, 0, 1, 0, 1e-6f, "x about z by 90");
    // Even a turn by 0 degrees changes the vector: the result is scaled to length 1.
    GVtRotate(out, x2, z, 0);
    ExpectVec(out, 1, 0, 0, 1e-6f, "length not carried over");
    const float v[3] = {1, 0, 1};
    // The axis need not have unit length. {1, 0, 1} turns into {-1, 0, 1}, which is then divided
    // by the square root of 2.
    GVtRotate(out, v, z3, 180);
    ExpectVec(out, -0.70710678f, 0, 0.70710678f, 1e-6f, "oblique about z by 180");
    float keep[3] = {7, 8, 9};
    // A vector parallel to the axis has no direction to turn towards, so out keeps its old
    // contents and the caller must not take them for a result. Passing the same vector twice
    // asserts instead.
    GVtRotate(keep, z, z3, 45);
    ExpectVec(keep, 7, 8, 9, 0, "parallel: out untouched");

    GVtRotateZAxis(out, x, 90);
    ExpectVec(out, 0, 1, 0, 1e-6f, "world z");
    GVtRotateXAxis(out, GMhVector(0, 2, 0), 90);
    ExpectVec(out, 0, 0, 1, 1e-6f, "world x");
    GVtRotateYAxis(out, z, 90);
    ExpectVec(out, 1, 0, 0, 1e-6f, "world y");
}

TEST(GMhVectorTest, CrossProductsMayWriteOverAnInput)
{
    float a[3] = {1, 2, 3};
    const float b[3] = {-4, 5, 0.5f};
    float sep[3];
    // The separate output, {-14, -12.5, 13}, is the reference for the call below. There a[0] is
    // still needed for y and z after x is known, so writing it too early would spoil both.
    GVtCross(sep, a, b);
    GVtCross(a, a, b);
    ExpectVec(a, sep[0], sep[1], sep[2], 0, "alias a");
    float c[3] = {3, 0, 0};
    const float y[3] = {0, 2, 0};
    GVtCrossN(c, c, y);
    ExpectVec(c, 0, 0, 1, 1e-6f, "normalised");
    const float p0[3] = {2, 0, 0}, p1[3] = {0, 0, 0}, p2[3] = {0, 3, 0};
    float n[3];
    // Seen from +z, the path p0, p1, p2 turns clockwise, so the normal points to -z. Swapping two
    // points would flip it.
    GVtCross3P(n, p0, p1, p2);
    ExpectVec(n, 0, 0, -1, 1e-6f, "three points");
    EXPECT_EQ(GMhVector(1, 2, 3).Cross(GMhVector(-4, 5, 0.5f)).x, sep[0]);
}

TEST(GMhVectorTest, ComponentOperationsAndProducts)
{
    GMhVector v(1, 2, 3);
    EXPECT_EQ(v.IfZero(), 0);
    // IfZero compares exactly: -0 counts as zero, while 1e-30 does not.
    EXPECT_EQ(GMhVector(0, -0.0f, 0).IfZero(), 1);
    EXPECT_EQ(GMhVector(0, 1e-30f, 0).IfZero(), 0);
    // The cast gives a pointer into a temporary, which lives until the end of the full expression
    // and so outlasts the subtraction.
    GMhVector w = v + GMhVector(1, 1, 1) - static_cast<const float*>(GMhVector(0, 0, 1));
    ExpectVec(w, 2, 3, 3, 0, "add, sub");
    // The scaling also changes w itself, so the division below starts from {4, 6, 6}.
    GMhVector s = w *= 2;
    ExpectVec(s, 4, 6, 6, 0, "scaled copy");
    ExpectVec(w / 2, 2, 3, 3, 0, "divide");
    ExpectVec(v.Negation(), -1, -2, -3, 0, "negation");
    ExpectVec(v, 1, 2, 3, 0, "negation leaves the vector");
    EXPECT_EQ(v.Dot(GMhVector(4, 5, 6)), 32.0f);
    EXPECT_EQ(v.SquareOfLength(), 14.0f);
    EXPECT_FLOAT_EQ(GMhVector(3, 4, 0).Length(), 5.0f);
    // The points differ by {1, 2, 0}. With equal z, the 2D and 3D distances agree: 1 + 4 = 5.
    const float a[3] = {1, 1, 1}, b[3] = {2, 3, 1};
    EXPECT_FLOAT_EQ(GMhDistance(a, b), std::sqrt(5.0f));
    EXPECT_EQ(GMhDistanceSqr(a, b), 5.0f);
    EXPECT_EQ(GMh2DDistanceSqr(a, b), 5.0f);
    EXPECT_FLOAT_EQ(GMh2DDistance(a, b), std::sqrt(5.0f));

    GMhM12 m;
    m.FillRotateZ(90);
    // Element 9 is the x part of the translation. V3Multiply ignores it and gives x = -2;
    // V4Multiply adds it and gives 8.
    m[9] = 10;
    ExpectVec(v.V3Multiply(m), -2, 1, 3, 1e-6f, "direction");
    ExpectVec(v.V4Multiply(m), 8, 1, 3, 1e-6f, "point");
    float d[3];
    v.Dump(d);
    ExpectVec(d, 1, 2, 3, 0, "dump");
    // The class must hold nothing but its three floats to be usable as a float[3].
    EXPECT_EQ(sizeof(GMhVector), 3 * sizeof(float));
}

TEST(GMhVectorTest, ArrayHelpersWorkOnPlainFloats)
{
    const float a[3] = {1, 2, 2}, b[3] = {3, -1, 4};
    float out[3] = {7, 7, 7};
    GVtAdd(out, a, b);
    ExpectVec(out, 4, 1, 6, 0, "add");
    GVtSub(out, a, b);
    ExpectVec(out, -2, 3, -2, 0, "sub");
    GVtZero(out);
    ExpectVec(out, 0, 0, 0, 0, "zero");
    EXPECT_EQ(GVtDot(a, b), 9.0f);
    EXPECT_EQ(GVtLengthSqr(a), 9.0f);
    EXPECT_FLOAT_EQ(GVtLength(a), 3.0f);
    // The 2D forms read only x and y.
    const float p[2] = {3, 4};
    EXPECT_EQ(GVtLength2DSqr(p), 25.0f);
    EXPECT_FLOAT_EQ(GVtLength2D(p), 5.0f);
    GMhVector v(1, -2, 3);
    v.Negate();
    ExpectVec(v, -1, 2, -3, 0, "negate in place");
}

TEST(GMhVectorDeathTest, ZeroVectorsEndInTheirAssertions)
{
    const float zero[3] = {0, 0, 0}, x[3] = {1, 0, 0};
    // The patterns quote the text of the asserted expressions, spacing included, so rewording an
    // assertion breaks this test.
    EXPECT_DEATH(GMhVector().Normalize(), "fLen!=0.0f");
    float v2[2] = {0, 0};
    EXPECT_DEATH(GVtNormalize2D(v2), "fLen != 0.0f");
    EXPECT_DEATH(GVtAngle(zero, x), "f!=0.0f");
    EXPECT_DEATH(GMhVector(1, 1, 1) / 0.0f, "f!=0.0f");
    float out[3];
    EXPECT_DEATH(GVtRotate(out, zero, x, 10), "vect\\[0\\] != 0.0f \\|\\| vect\\[1\\] != 0.0f");
    EXPECT_DEATH(GVtRotate(out, x, x, 10), "vect\\[0\\] != ref\\[0\\]");
}
