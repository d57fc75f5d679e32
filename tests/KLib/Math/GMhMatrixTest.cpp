/*
 * Pins the 3x4 and 4x4 matrix classes and the free functions that work on plain float arrays.
 * Points are row vectors multiplied from the left, so in a product the left matrix acts first; the
 * rows U, V and W come first and the position last. Many tests push a known point through a matrix
 * and compare the result, which ties the layout, the sense of rotation and the order of products
 * together. The death tests at the end fix which broken input stops in an assertion instead of
 * giving a result.
 */
#include "KLib/Math/GMhMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectVec(const float* pGot, float x, float y, float z, float fTol, const char* pName)
{
    EXPECT_NEAR(pGot[0], x, fTol) << pName;
    EXPECT_NEAR(pGot[1], y, fTol) << pName;
    EXPECT_NEAR(pGot[2], z, fTol) << pName;
}

void ExpectUnit16(const float* m, float fTol, const char* pName)
{
    // Multiples of 5 are the diagonal of a 4x4 matrix: 0, 5, 10 and 15.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], i % 5 == 0 ? 1.0f : 0.0f, fTol) << pName << " value " << i;
}

// z such that the row (0.5, 0.5, z) has a squared length of exactly fWant in float.
float ZForSquaredLength(float fWant)
{
    const float kHalf = 0.5f;
    float z = std::sqrt(fWant - 0.5f);
    for (int i = 0; i < 64; ++i)
    {
        float f = kHalf * kHalf + kHalf * kHalf + z * z;
        if (f == fWant)
            return z;
        z = std::nextafter(z, f < fWant ? 2.0f : 0.0f);
    }
    ADD_FAILURE() << "no row of squared length " << fWant;
    return z;
}
} // namespace

TEST(GMhMatrixTest, RowVectorsTransformPointsAndDirections)
{
    GMhM12 m;
    // Elements 9 to 11 hold the position. Points add it, (1 + 10, 2, 3), while directions
    // multiplied by the 3x3 part ignore it.
    m[9] = 10;
    const float p[3] = {1, 2, 3};
    float out[3];
    GMtV3MultiplyM12(out, p, m);
    ExpectVec(out, 11, 2, 3, 0, "point");
    GMtV3MultiplyM9(out, p, m);
    ExpectVec(out, 1, 2, 3, 0, "direction");
    float m16[16];
    m.Dump2M16(m16);
    GMtV3MultiplyM16(out, p, m16);
    ExpectVec(out, 11, 2, 3, 0, "4x4 point");
    const float p4[4] = {1, 2, 3, 0.5f};
    float out4[4];
    // The position is scaled by w: 1 + 0.5 * 10 = 6.
    GMtV4MultiplyM12(out4, p4, m);
    ExpectVec(out4, 6, 2, 3, 0, "w times position");
    EXPECT_EQ(out4[3], 0.5f);
}

TEST(GMhMatrixTest, AxisRotationsAreRightHanded)
{
    struct Case
    {
        char cAxis;
        float v[3];
        float want[3];
    } cases[] = {
        {'X', {0, 1, 0}, {0, 0, 1}},
        {'Y', {0, 0, 1}, {1, 0, 0}},
        {'Z', {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        GMhM12 m12;
        GMhM16 m16;
        // Left uninitialised on purpose of the check: the Make functions must write all that the
        // products read, while the classes start as unit matrices.
        float f12[12], f16[16];
        switch (c.cAxis)
        {
        case 'X':
            m12.FillRotateX(90);
            m16.FillRotateX(90);
            GMtM12MakeRotateX(f12, 90);
            GMtM16MakeRotateX(f16, 90);
            break;
        case 'Y':
            m12.FillRotateY(90);
            m16.FillRotateY(90);
            GMtM12MakeRotateY(f12, 90);
            GMtM16MakeRotateY(f16, 90);
            break;
        default:
            m12.FillRotateZ(90);
            m16.FillRotateZ(90);
            GMtM12MakeRotateZ(f12, 90);
            GMtM16MakeRotateZ(f16, 90);
            break;
        }
        const char sName[2] = {c.cAxis, 0};
        float out[3];
        GMtV3MultiplyM12(out, c.v, m12);
        ExpectVec(out, c.want[0], c.want[1], c.want[2], 1e-6f, sName);
        GMtV3MultiplyM12(out, c.v, f12);
        ExpectVec(out, c.want[0], c.want[1], c.want[2], 1e-6f, sName);
        GMtV3MultiplyM16(out, c.v, m16);
        ExpectVec(out, c.want[0], c.want[1], c.want[2], 1e-6f, sName);
        GMtV3MultiplyM16(out, c.v, f16);
        ExpectVec(out, c.want[0], c.want[1], c.want[2], 1e-6f, sName);
        EXPECT_EQ(m16[15], 1.0f);
        EXPECT_EQ(m16[3], 0.0f);
    }
}

TEST(GMhMatrixTest, ParentAndLocalRotationsTreatPositionDifferently)
{
    // RotateX turns about the parent's axis and carries the position along, (0, 1, 0) to (0, 0,
    // 1). RotateLX turns only the rows U, V and W, so the position stays exactly as it was.
    GMhM12 m;
    m[10] = 1;
    m.RotateX(90);
    ExpectVec(m.Position(), 0, 0, 1, 1e-6f, "RotateX turns the position");
    GMhM12 l;
    l[10] = 1;
    l.RotateLX(90);
    ExpectVec(l.Position(), 0, 1, 0, 0, "RotateLX keeps it");
    ExpectVec(l.V(), 0, 0, 1, 1e-6f, "local V");
    ExpectVec(l.W(), 0, -1, 0, 1e-6f, "local W");

    GMhM12 ly;
    ly.RotateLY(90);
    ExpectVec(ly.U(), 0, 0, -1, 1e-6f, "local Y: U");
    GMhM12 lz;
    lz.RotateLZ(90);
    ExpectVec(lz.U(), 0, 1, 0, 1e-6f, "local Z: U");
    float f[12];
    GMtM12MakeUnit(f);
    f[9] = 1;
    GMtM12RotateZ(f, 90);
    ExpectVec(f + 9, 0, 1, 0, 1e-6f, "free RotateZ");
    // The position is (0, 1, 0) by now and lies on the Y axis, so this turn leaves it alone; the X
    // turn then takes it to (0, 0, 1).
    GMtM12RotateY(f, 90);
    GMtM12RotateX(f, 90);
    ExpectVec(f + 9, 0, 0, 1, 1e-6f, "free RotateY, RotateX");

    GMhM16 m16;
    m16[12] = 1;
    // The 4x4 class returns a rotated copy and keeps its own values, while the 3x4 class rotates
    // itself. Ignoring the result of the 4x4 call loses the rotation.
    GMhM16 r = m16.RotateZ(90);
    EXPECT_EQ(m16[12], 1.0f);
    EXPECT_EQ(m16[13], 0.0f);
    ExpectVec(r.Position(), 0, 1, 0, 1e-6f, "4x4 RotateZ copy");
    EXPECT_EQ(r[15], 1.0f);
    GMhM12 m12;
    m12[9] = 1;
    m12.RotateZ(90);
    ExpectVec(m12.Position(), 0, 1, 0, 1e-6f, "3x4 RotateZ in place");
    ExpectVec(m16.RotateX(90).RotateY(90).V(), 1, 0, 0, 1e-6f, "4x4 chained");
}

TEST(GMhMatrixTest, ProductAppliesLeftFirstAndMayAlias)
{
    GMhM12 t;
    t[9] = 1;
    GMhM12 r;
    r.FillRotateZ(90);
    // The origin moves to (1, 0, 0) first and then turns to (0, 1, 0). In the other order it would
    // end at (1, 0, 0).
    GMhM12 tr = t * r;
    const float o[3] = {0, 0, 0};
    float out[3];
    GMtV3MultiplyM12(out, o, tr);
    ExpectVec(out, 0, 1, 0, 1e-6f, "translate then rotate");

    float a[12], b[12], sep[12];
    for (int i = 0; i < 12; ++i)
    {
        a[i] = 0.5f * i - 2;
        b[i] = 1.0f / (i + 1);
    }
    GMtM12Multiply(sep, a, b);
    // The destination is the left factor here and the right factor in the 4x4 case below. Writing
    // results straight into it would spoil elements still to be read, so the results must match
    // exactly.
    GMtM12Multiply(a, a, b);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(a[i], sep[i]);

    float c[16], d[16], sep16[16];
    for (int i = 0; i < 16; ++i)
    {
        c[i] = 0.25f * i - 1;
        d[i] = 2.0f / (i + 2);
    }
    GMtM16Multiply(sep16, c, d);
    GMtM16Multiply(d, c, d);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(d[i], sep16[i]);

    GMhM12 m = t;
    m *= r;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(m[i], tr[i]);
    GMhM16 m16a(c), m16b = GMhM16(c) * GMhM16(sep16);
    m16a *= static_cast<const float*>(GMhM16(sep16));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m16a[i], m16b[i]);
}

TEST(GMhMatrixTest, InverseTimesMatrixIsUnit)
{
    GMhM12 m;
    m.FillRotateX(30);
    m.RotateY(-70);
    m.RotateZ(125);
    m[9] = 3;
    m[10] = -4;
    m[11] = 12.5f;
    GMhM12 p = m.Inverse() * m;
    GMhM16 p16;
    p.Dump2M16(p16);
    ExpectUnit16(p16, 1e-5f, "3x4");

    // The rows are neither of length 1 nor perpendicular, so a transpose would not pass for the
    // inverse.
    const float f[16] = {2, 0, 1, 0, 1, 3, 0, 0, 0, 1, 4, 0, 5, 6, 7, 1};
    GMhM16 g(f);
    GMhM16 ig = g.Inverse();
    ExpectUnit16(ig * g, 1e-5f, "4x4");
    ExpectUnit16(g * ig, 1e-5f, "4x4 other side");
    // A full 4x4 whose last column is not (0, 0, 0, 1).
    const float h[16] = {1, 2, 0, 1, 0, 1, 3, 0, 2, 0, 1, 1, 1, 1, 1, 2};
    float ih[16], prod[16];
    GMtM16MakeInverse(ih, h);
    GMtM16Multiply(prod, ih, h);
    ExpectUnit16(prod, 1e-5f, "general 4x4");

    float im[16];
    GMtM16MakeInverseM12(im, m);
    float m16[16];
    m.Dump2M16(m16);
    GMtM16Multiply(prod, im, m16);
    ExpectUnit16(prod, 1e-5f, "4x4 of 3x4");
    float im12[12];
    GMtM12MakeInverse(im12, m);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(im12[i], m.Inverse()[i]);
}

TEST(GMhMatrixTest, DecompositionAbsorbsSingularMatrices)
{
    float a[16] = {1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 2, 5, 0, 1, 1};
    int index[4];
    float parity = 0;
    // Rows 0 and 1 are equal, so the matrix has no inverse. The last pivot comes out as 1e-7
    // instead of zero, which lets a later substitution divide by it.
    GMtM16LUDecomposition(a, index, &parity, 4);
    EXPECT_EQ(a[15], 1e-7f);
    EXPECT_TRUE(parity == 1 || parity == -1);
    // Two rows of the same scale: the last candidate wins the pivot.
    float b9[9] = {1, 0, 0, 1, 1, 0, 0, 0, 1};
    int idx[3];
    GMtM16LUDecomposition(b9, idx, &parity, 3);
    // Rows 0 and 1 tie for the first pivot and the later one is taken. That is one row exchange,
    // so the parity is -1.
    EXPECT_EQ(idx[0], 1);
    EXPECT_EQ(parity, -1.0f);
    float rhs[3] = {1, 2, 3};
    // The right-hand side is given in the original row order and overwritten with the solution;
    // idx must come from the same decomposition, as it holds the row exchanges.
    GMhM16LUBackSubstitute(b9, idx, rhs, 3);
    // Solves x = 1, x + y = 2, z = 3.
    ExpectVec(rhs, 1, 1, 3, 1e-6f, "solution");
    // Two equal rows: the inversion does not stop.
    const float eq[16] = {1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float inv[16];
    // No true inverse exists here, so only the absence of NaN is checked, not the values.
    GMtM16MakeInverse(inv, eq);
    for (float v : inv)
        EXPECT_FALSE(std::isnan(v));
}

TEST(GMhMatrixTest, OrientationNormalizeAndUnitCheck)
{
    GMhM12 m;
    m[0] = 3;
    m[4] = 0.5f;
    m[9] = 7;
    m.OrientationNormalize();
    ExpectVec(m.U(), 1, 0, 0, 1e-6f, "U");
    ExpectVec(m.V(), 0, 1, 0, 1e-6f, "V");
    EXPECT_EQ(m[9], 7.0f);
    GMhM12 z;
    z[0] = 2;
    z[9] = 5;
    // A zero row has no direction to scale. The whole matrix is then reset, position included: the
    // 5 in z[9] becomes 0.
    z[6] = z[7] = z[8] = 0;
    z.OrientationNormalize();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(z[i], GMhM12()[i]) << "zero W resets to unit " << i;

    // Squared row lengths from 0.9 to 1.1 pass, both bounds included: 1.05 fails with 1.1025 and
    // 0.94 with 0.8836. Only lengths matter, not right angles, since (0.5, 0.5, z) passes next to
    // an unchanged U of (1, 0, 0). The row replaces V in the 3x4 matrix and W in the 4x4 one.
    struct Case
    {
        float row[3];
        int iWant;
    } cases[] = {
        {{0.5f, 0.5f, ZForSquaredLength(0.9f)}, 1},
        {{0.5f, 0.5f, ZForSquaredLength(1.1f)}, 1},
        {{0.5f, 0.5f, std::nextafter(ZForSquaredLength(0.9f), 0.0f)}, 0},
        {{1.05f, 0, 0}, 0},
        {{0, 0.94f, 0}, 0},
        {{0, 1, 0}, 1},
    };
    for (const Case& c : cases)
    {
        GMhM12 u;
        GVtAssign(u + 3, c.row);
        EXPECT_EQ(u.IsUnitOrientation(), c.iWant) << c.row[2];
        GMhM16 u16;
        GVtAssign(u16 + 8, c.row);
        EXPECT_EQ(u16.IsUnitOrientation(), c.iWant) << c.row[2];
    }
    GMhM16 n;
    n[0] = 2;
    n[3] = 5;
    n.OrientationNormalize();
    EXPECT_EQ(n[0], 1.0f);
    EXPECT_EQ(n[3], 5.0f);
}

TEST(GMhMatrixTest, RotationAboutALine)
{
    // The axis need not have length 1, but its sign sets the sense of the turn. In the first case
    // (2, 0, 0) is (1, 0, 0) from the line, turns to (0, 1, 0) and ends at (1, 1, 0).
    struct Case
    {
        const char* pName;
        float point[3];
        float axis[3];
        float fDegrees;
        float v[3];
        float want[3];
    } cases[] = {
        {"+z through (1,0,0)", {1, 0, 0}, {0, 0, 2}, 90, {2, 0, 0}, {1, 1, 0}},
        {"-z through (1,0,0)", {1, 0, 0}, {0, 0, -2}, 90, {2, 0, 0}, {1, -1, 0}},
        {"x through origin", {0, 0, 0}, {3, 0, 0}, 90, {0, 1, 0}, {0, 0, 1}},
        {"diagonal by 120", {0, 0, 0}, {1, 1, 1}, 120, {1, 0, 0}, {0, 1, 0}},
        {"y through (0,0,1)", {0, 0, 1}, {0, 1, 0}, 90, {0, 0, 2}, {1, 0, 1}},
        {"zero axis gives unit", {5, 5, 5}, {0, 0, 0}, 90, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        float m16[16], m12[12], out[3];
        GMtM16MakeArbitraryRotate(m16, c.point, c.axis, c.fDegrees);
        GMtV3MultiplyM16(out, c.v, m16);
        ExpectVec(out, c.want[0], c.want[1], c.want[2], 1e-5f, c.pName);
        GMtM12MakeArbitraryRotate(m12, c.point, c.axis, c.fDegrees);
        GMtV3MultiplyM12(out, c.v, m12);
        ExpectVec(out, c.want[0], c.want[1], c.want[2], 1e-5f, c.pName);
    }
}

TEST(GMhMatrixTest, FrameFromYAndZ)
{
    const float pos[3] = {1, 2, 3}, y[3] = {0, 2, 0}, z[3] = {0, 0, 5};
    float m[12];
    // This matrix goes from the world into the frame, the reverse of a placement: pos itself maps
    // to the origin and the frame's axes stand in the columns, not in the rows.
    GMtM12MakeTransformationYZ(m, pos, y, z);
    GMhM12 g(m);
    EXPECT_EQ(g.IsUnitOrientation(), 1);
    float out[3];
    GMtV3MultiplyM12(out, pos, m);
    ExpectVec(out, 0, 0, 0, 1e-6f, "pos maps to the origin");
    const float col1[3] = {m[1], m[4], m[7]};
    ExpectVec(col1, 0, 1, 0, 1e-6f, "second column is y");

    const float y2[3] = {1, 1, 1}, z2[3] = {0, 0, 1};
    // y2 and z2 are not perpendicular. y keeps its direction, scaled to 1 / sqrt(3) = 0.57735 per
    // component, so z has to give way.
    GMtM12MakeTransformationYZ(m, pos, y2, z2);
    const float col[3] = {m[1], m[4], m[7]};
    ExpectVec(col, 0.57735f, 0.57735f, 0.57735f, 1e-5f, "oblique y");
    float d01 = m[0] * m[3] + m[1] * m[4] + m[2] * m[5];
    EXPECT_NEAR(d01, 0, 1e-5f);
    const float tiny[3] = {0, 0.000001f, 0};
    m[0] = 9;
    // A y this short gives the unit matrix and drops pos as well. The 9 set before shows that the
    // result is really written.
    GMtM12MakeTransformationYZ(m, pos, tiny, z2);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(m[i], GMhM12()[i]);
}

TEST(GMhMatrixTest, MatrixFromPlacement)
{
    const float pos[3] = {4, 5, 6}, one[3] = {1, 1, 1};
    float m[12];
    // Without a direction, local -Y points along world -z: V is (0, 0, 1), so its opposite is (0,
    // 0, -1).
    GMtMakeMatrix(m, pos, nullptr, nullptr, one);
    ExpectVec(m, 1, 0, 0, 1e-6f, "U");
    ExpectVec(m + 3, 0, 0, 1, 1e-6f, "V");
    ExpectVec(m + 6, 0, -1, 0, 1e-6f, "W");
    ExpectVec(m + 9, 4, 5, 6, 1e-6f, "Position");

    // Local -Y ends up along dir; scale applies to the world axes.
    const float dir[3] = {1, 0, 0}, two[3] = {2, 2, 2};
    GMtMakeMatrix(m, pos, dir, nullptr, two);
    const float ny[3] = {0, -1, 0};
    float out[3];
    GMtV3MultiplyM9(out, ny, m);
    ExpectVec(out, 2, 0, 0, 1e-5f, "-Y along dir, scaled");
    const float lx[3] = {1, 0, 0};
    GMtV3MultiplyM9(out, lx, m);
    EXPECT_NEAR(out[2], 0, 1e-6f) << "local X horizontal";
}

TEST(GMhMatrixTest, ElementWiseOperatorsAndLayouts)
{
    float f[12];
    for (int i = 0; i < 12; ++i)
        f[i] = float(i);
    GMhM12 a(f);
    GMhM12 b = a + a - f;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b[i], f[i]);
    GMhM12 c = a * 2.0f;
    GMhM12 d = c / 2.0f;
    // d has to be made before this line changes c: 2f / 4 leaves f / 2. Factors of two keep these
    // checks exact.
    c /= 4.0f;
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(d[i], f[i]);
        EXPECT_EQ(c[i], f[i] / 2);
    }
    float m16[16];
    a.Dump2M16(m16);
    EXPECT_EQ(m16[3], 0.0f);
    EXPECT_EQ(m16[12], 9.0f);
    EXPECT_EQ(m16[15], 1.0f);
    float back[12];
    GMtM12AssignM16(back, m16);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(back[i], f[i]);
    GMhM16 z;
    z.Zero();
    z += m16;
    z -= GMhM16(m16) * 0.5f;
    EXPECT_EQ(z[12], 4.5f);
    EXPECT_EQ(sizeof(GMhM12), 12 * sizeof(float));
    EXPECT_EQ(sizeof(GMhM16), 16 * sizeof(float));
}

TEST(GMhMatrixTest, FullMatrixFromAThreeByFourAddsTheLastColumn)
{
    float m12[12];
    for (int i = 0; i < 12; ++i)
        m12[i] = static_cast<float>(i + 1);
    float m16[16];
    GMtM16AssignM12(m16, m12);
    const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m16[i], expected[i]) << i;
    float copy[16];
    GMtM16Assign(copy, m16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(copy[i], expected[i]) << i;
    GMtM16MakeUnit(copy);
    ExpectUnit16(copy, 0, "unit");
}

TEST(GMhMatrixDeathTest, BrokenInputEndsInAssertions)
{
    float zeroRow[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int index[4];
    float parity;
    // The second argument is a regular expression matched against the child process's error
    // output. It repeats the asserted expression with its exact spacing, so rewording an assertion
    // in the library makes the test fail.
    EXPECT_DEATH(GMtM16LUDecomposition(zeroRow, index, &parity), "big!=0.0f");
    GMhM12 m;
    EXPECT_DEATH(m / 0.0f, "f!=0.0f");
    EXPECT_DEATH(GMtM12MakeInverse(m, nullptr), "m != 0");
    EXPECT_DEATH(GMtM12MakeInverse(nullptr, m), "dest != 0");
    EXPECT_DEATH(GMtM16MakeInverse(zeroRow, nullptr), "M != 0");
    EXPECT_DEATH(GMtM16MakeInverse(nullptr, zeroRow), "IM != 0");
    const float zero[3] = {0, 0, 0}, one[3] = {1, 1, 1};
    float out[12];
    // A zero direction stops here, although a null one is accepted and gives the default
    // placement.
    EXPECT_DEATH(GMtMakeMatrix(out, zero, zero, nullptr, one), "len!=0.0f");
    const float y[3] = {0, 1, 0};
    EXPECT_DEATH(GMtM12MakeTransformationYZ(out, zero, y, zero), "d3!=0.0f");
    // These factors are written by hand with a zero in the middle of the diagonal, since the
    // decomposition puts 1e-7 in place of a zero pivot, as tested above.
    float a[9] = {1, 0, 0, 0, 0, 0, 0, 0, 1};
    int idx[3] = {0, 1, 2};
    float b[3] = {1, 1, 1};
    EXPECT_DEATH(GMhM16LUBackSubstitute(a, idx, b, 3), "m\\[i\\*dim \\+ i\\]!=0.0f");
}
