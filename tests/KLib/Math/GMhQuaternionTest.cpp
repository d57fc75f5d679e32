/*
 * Pins quaternions stored as s, x, y, z with the scalar first: their layout, products, conversion
 * to and from matrices, blending and normalising. Rotations are checked mainly by turning them
 * into 3x4 matrices and comparing with ones built from angles. Two conventions matter to callers:
 * a product applies its right factor first, the reverse of the matrices, and reading a matrix back
 * gives the conjugate of the quaternion that wrote it.
 */
#include "KLib/Math/GMhQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectQuat(const GMhQuaternion& q, float s, float x, float y, float z, float fTol, const char* pName)
{
    EXPECT_NEAR(q.s, s, fTol) << pName;
    EXPECT_NEAR(q.x, x, fTol) << pName;
    EXPECT_NEAR(q.y, y, fTol) << pName;
    EXPECT_NEAR(q.z, z, fTol) << pName;
}

// A quaternion holds half the angle, so a quarter turn needs the cosine and sine of 45 degrees.
const float kC45 = std::cos(3.14159265f / 4);
const float kS45 = std::sin(3.14159265f / 4);
} // namespace

TEST(GMhQuaternionTest, UnitZeroAndLayout)
{
    GMhQuaternion q;
    EXPECT_EQ(q.IsUnit(), 1);
    q.Zero();
    EXPECT_EQ(q.IsZero(), 1);
    EXPECT_EQ(q.IsUnit(), 0);
    q.Unit();
    EXPECT_EQ(q.IsUnit(), 1);
    const float a[4] = {1, 2, 3, 4};
    GMhQuaternion r(a);
    float out[4];
    r.Dump(out);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[3], 4.0f);
    EXPECT_EQ(r[0], 1.0f);
    EXPECT_EQ(r.V()[0], 2.0f);
    EXPECT_EQ(GMhQuaternion(5, GMhVector(6, 7, 8)).z, 8.0f);
    EXPECT_EQ(sizeof(GMhQuaternion), 4 * sizeof(float));
    ExpectQuat(r.Conjugation(), 1, -2, -3, -4, 0, "conjugation");
    ExpectQuat(-r, -1, -2, -3, -4, 0, "negation");
    EXPECT_EQ(r.Dot(r), 30.0f);
    EXPECT_FLOAT_EQ(r.Length(), std::sqrt(30.0f));
    ExpectQuat(r + a - r, 1, 2, 3, 4, 0, "add, sub");
    ExpectQuat(r * 2 / 2, 1, 2, 3, 4, 0, "scale");
}

TEST(GMhQuaternionTest, ProductAppliesRightFactorFirst)
{
    GMhQuaternion qz(kC45, 0, 0, kS45); // quarter turn about Z
    ExpectQuat(qz * qz, 0, 0, 0, 1, 1e-6f, "half turn");
    GMhQuaternion qx(kC45, kS45, 0, 0); // quarter turn about X
    GMhM12 mz, mx, m;
    qz.ConvertToM12(mz);
    qx.ConvertToM12(mx);
    (qz * qx).ConvertToM12(m);
    // Matrices apply the left factor first, so mx * mz turns about X and then Z. The quaternion
    // product qz * qx has to give the same rotation with its factors the other way round.
    GMhM12 want = mx * mz;
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[i], want[i], 1e-6f) << i;
    GMhQuaternion p = qz;
    p *= qx;
    ExpectQuat(p, (qz * qx).s, (qz * qx).x, (qz * qx).y, (qz * qx).z, 0, "in place");
}

TEST(GMhQuaternionTest, MatrixConversion)
{
    GMhQuaternion qz(kC45, 0, 0, kS45);
    GMhM12 m;
    m[9] = 4;
    qz.ConvertToM12(m);
    GMhM12 r;
    r.FillRotateZ(90);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[i], r[i], 1e-6f) << i;
    // Only the nine rotation elements are written; the position belongs to the caller.
    EXPECT_EQ(m[9], 4.0f);

    // The half turns have s = 0, so a conversion that divides by s would fail on them.
    struct Case
    {
        const char* pName;
        GMhQuaternion q;
    } cases[] = {
        {"quarter turn z", GMhQuaternion(kC45, 0, 0, kS45)},
        {"oblique", GMhQuaternion(0.8f, 0.2f, -0.4f, 0.4f)},
        {"unit", GMhQuaternion()},
        {"half turn z", GMhQuaternion(0, 0, 0, 1)},
        {"half turn x", GMhQuaternion(0, 1, 0, 0)},
        {"half turn oblique", GMhQuaternion(0, 0.6f, 0, 0.8f)},
    };
    for (const Case& c : cases)
    {
        GMhM12 cm;
        c.q.ConvertToM12(cm);
        GMhQuaternion back;
        back.ConvertFromM12(cm);
        // The conjugate comes back (up to the sign of the whole quaternion).
        GMhQuaternion want = c.q.Conjugation();
        // q and -q are the same rotation, so the expected value takes whichever sign lies nearer
        // to the result.
        if (back.Dot(want) < 0)
            want = -want;
        ExpectQuat(back, want.s, want.x, want.y, want.z, 1e-5f, c.pName);
    }
}

TEST(GMhQuaternionTest, SlerpBlendsTheShortWay)
{
    GMhQuaternion a(1, 0, 0, 0), b(0, 0, 0, 1);
    ExpectQuat(GMhQuaternion::Slerp(a, b, 0.5f), 0.70710678f, 0, 0, 0.70710678f, 1e-6f, "halfway");
    ExpectQuat(GMhQuaternion::Slerp(a, b, 0), 1, 0, 0, 0, 1e-6f, "u 0");
    ExpectQuat(GMhQuaternion::Slerp(a, b, 1), 0, 0, 0, 1, 1e-6f, "u 1");
    GMhQuaternion n(-kC45, 0, 0, -kS45); // dot with a is negative
    // A negative dot product means the long way round, so the first key is negated. Even u = 0
    // then returns -a, the same rotation as a with all signs turned; comparing it with the key by
    // value would fail.
    ExpectQuat(GMhQuaternion::Slerp(a, n, 0), -1, 0, 0, 0, 1e-6f, "u 0, negated first key");
    GMhQuaternion k(0.8f, 0.2f, -0.4f, 0.4f);
    // Equal keys have an angle of 0 between them, where dividing by its sine would give no usable
    // weights.
    ExpectQuat(GMhQuaternion::Slerp(k, k, 0.3f), 0.8f, 0.2f, -0.4f, 0.4f, 1e-6f, "equal keys");
    ExpectQuat(GMhQuaternion::Slerp(k, -k, 0.3f), -0.8f, -0.2f, 0.4f, -0.4f, 1e-6f, "opposite keys");
    // The dot product of a and b is 0, so pi / 2 is the angle between them and the result must
    // match the plain halfway blend.
    GMhQuaternion e = GMhQuaternion::SlerpEx(a, b, 0.5f, 0, 3.14159265f / 2, 1);
    ExpectQuat(e, 0.70710678f, 0, 0, 0.70710678f, 1e-6f, "precomputed");
}

TEST(GMhQuaternionTest, NormalizeScalesAllFour)
{
    float v[3] = {0, 0, 0};
    float s = 2;
    // The scalar is passed separately and changed in place too: the length is 2, so s becomes 1.
    GMhQuatNormalize(v, s);
    EXPECT_EQ(s, 1.0f);
    GMhQuaternion q(1, 1, 1, 1);
    q.Normalize();
    ExpectQuat(q, 0.5f, 0.5f, 0.5f, 0.5f, 1e-7f, "member");
}

TEST(GMhQuaternionTest, ConjugateNegatesOnlyTheVectorPart)
{
    GMhQuaternion q(0.5f, 1, -2, 3);
    q.Conjugate();
    EXPECT_EQ(q.s, 0.5f);
    EXPECT_EQ(q.x, -1.0f);
    EXPECT_EQ(q.y, 2.0f);
    EXPECT_EQ(q.z, -3.0f);
}

TEST(GMhQuaternionDeathTest, BrokenInputEndsInAssertions)
{
    GMhQuaternion a, b(0, 0, 0, 1);
    EXPECT_DEATH(GMhQuaternion::Slerp(a, b, 1.5f), "u >= 0.0f && u <= 1.0f");
    // NaN fails every comparison, so it cannot meet the asserted range and stops here as well.
    EXPECT_DEATH(GMhQuaternion::Slerp(a, b, std::nanf("")), "u >= 0.0f && u <= 1.0f");
    float v[3] = {0, 0, 0};
    float s = 0;
    EXPECT_DEATH(GMhQuatNormalize(v, s), "fSquare!=0.0f");
    EXPECT_DEATH(a / 0.0f, "f != 0.0f");
}
