/*
 * Pins the triangle measures and the tests of points, segments and rays against segments,
 * rectangles, circles, boxes and triangles. Most tests run tables of cases through one function or
 * several related ones, with the touching and degenerate cases next to the plain ones. Outputs are
 * preset to values such as 9 or -5, so a check can tell whether a call wrote them. The return
 * value and the written t do not always agree, and callers depend on those differences.
 */
#include "KLib/Math/GMhIntersect.h"

#include <gtest/gtest.h>

namespace
{
// Minimum corner first, then maximum corner.
const float kUnitBox[6] = {0, 0, 0, 1, 1, 1};
const float kTri[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0}; // in z = 0, counter-clockwise seen from +z
} // namespace

TEST(GMhIntersectTest, TriangleMeasures)
{
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, vz[3] = {0, 0, 1};
    struct Case
    {
        const char* pName;
        float fGot;
        float fWant;
    } cases[] = {
        {"2D area counter-clockwise", GMh2DTriangleArea(a, b, c), 0.5f},
        {"2D area clockwise", GMh2DTriangleArea(a, c, b), -0.5f},
        {"2D area doubled", GMh2DTriangleAreaX2(a, b, c), 1.0f},
        {"area of perpendicular edges", GMhTriangleArea(a, b, c), 0.0f},
        {"area of equal edges", GMhTriangleArea(a, b, b), 0.5f},
        {"tilt counter-clockwise", GMhTriangleTiltAngle(a, b, c), 0.0f},
        {"tilt clockwise", GMhTriangleTiltAngle(a, c, b), 180.0f},
        {"tilt vertical", GMhTriangleTiltAngle(a, b, vz), 90.0f},
        {"tilt collinear", GMhTriangleTiltAngle(a, b, b), 0.0f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(k.fGot, k.fWant, 1e-4f) << k.pName;
    float n[3];
    // The normal is the plain cross product of the edges, not scaled to length 1: edges (2, 0, 0)
    // and (0, 2, 0) give z = 4, twice the area of 2.
    GMhTriangleNormal(n, kTri);
    EXPECT_EQ(n[2], 4.0f);
    GMhTriangle t(GMhVector(0, 0, 0), GMhVector(2, 0, 0), GMhVector(0, 2, 0));
    EXPECT_EQ(t.Area2D(), 2.0f);
    EXPECT_EQ(t.Area2DX2(), 4.0f);
    EXPECT_EQ(t.Area(), 0.0f);
    EXPECT_EQ(t.Normal().z, 4.0f);
    // With nine floats and nothing else, a triangle has the same layout as a plain array such as
    // kTri.
    EXPECT_EQ(sizeof(GMhTriangle), 9 * sizeof(float));
}

TEST(GMhIntersectTest, TwoDimensionalTests)
{
    // x and y must stay adjacent, since &c.a.x is passed as a pointer to two floats.
    struct P
    {
        float x, y;
    };
    struct Case
    {
        const char* pName;
        P a, b, c, d;
        int iWant;
    } lines[] = {
        {"T touch", {0, 0}, {2, 0}, {1, 0}, {1, 5}, 1},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 0},
        {"cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1},
        {"apart", {0, 0}, {1, 1}, {3, 0}, {3, 5}, 0},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, 0},
    };
    for (const Case& c : lines)
        EXPECT_EQ(GMh2DIsLineIntersectLine(&c.a.x, &c.b.x, &c.c.x, &c.d.x), c.iWant) << c.pName;

    const float rect[4] = {0, 0, 2, 1};
    // The point in lies exactly on the maximum corner (2, 1), so the bounds count as inside.
    const float in[2] = {2, 1}, out[2] = {3, 3}, l0[2] = {-1, 0.5f}, l1[2] = {3, 0.5f}, f0[2] = {-1, -1},
                f1[2] = {-1, 5};
    EXPECT_EQ(GMh2DIsVertexIntersectRectangle(in, rect), 1);
    EXPECT_EQ(GMh2DIsVertexIntersectRectangle(out, rect), 0);
    EXPECT_EQ(GMh2DIsLineIntersectRectangle(l0, l1, rect), 1) << "through, both ends outside";
    EXPECT_EQ(GMh2DIsLineIntersectRectangle(f0, f1, rect), 0);
    EXPECT_EQ(GMh2DIsLineIntersectRectangle(in, out, rect), 1) << "one end inside";

    const float a[2] = {0, 0}, b[2] = {2, 2}, c[2] = {0, 2}, d[2] = {2, 0};
    float x[2] = {9, 9};
    EXPECT_TRUE(GMh2DGetCrossPointLineOnLine(a, b, c, d, x));
    EXPECT_NEAR(x[0], 1, 1e-6f);
    EXPECT_NEAR(x[1], 1, 1e-6f);
    const float e[2] = {5, 5}, f[2] = {6, 7};
    // The successful call above left 1 here, so the marker has to be set again before checking
    // that a failed call writes nothing.
    x[0] = 9;
    EXPECT_FALSE(GMh2DGetCrossPointLineOnLine(a, b, e, f, x));
    EXPECT_EQ(x[0], 9.0f) << "not written";

    EXPECT_EQ(GMh2DOrientation(a, d, b), 1);
    EXPECT_EQ(GMh2DOrientation(a, b, d), -1);
    EXPECT_EQ(GMh2DOrientation(a, b, b), 0);
    // The first two values may come in either order, and the ends count as between.
    EXPECT_TRUE(GMhIsBetween(3, 1, 1));
    EXPECT_TRUE(GMhIsBetween(1, 3, 2));
    EXPECT_FALSE(GMhIsBetween(1, 3, 3.5f));
}

TEST(GMhIntersectTest, SegmentAndCircle)
{
    const float c[2] = {0, 0};
    const float p[2] = {-2, 0.5f}, q[2] = {2, 0.5f};
    const float e0[2] = {0.5f, 0}, e1[2] = {3, 0}, far0[2] = {2, 0}, far1[2] = {5, 0}, z[2] = {1, 0};
    EXPECT_TRUE(GMh2DIsLineIntersectCircle(p, q, c, 1));
    EXPECT_FALSE(GMh2DIsLineIntersectCircle(p, q, c, 0.5f)) << "strict";
    // This segment does leave the circle at (1, 0), but the point of its line nearest the centre
    // is (0, 0), before its start. The test answers false there, so it cannot stand in for the
    // cross point function below.
    EXPECT_FALSE(GMh2DIsLineIntersectCircle(e0, e1, c, 1)) << "foot outside the segment";
    EXPECT_FALSE(GMh2DIsLineIntersectCircle(z, z, c, 2)) << "zero length";

    float o1[2] = {9, 9}, o2[2] = {9, 9};
    EXPECT_EQ(GMh2DGetCrossPointLineOnCircle(p, q, c, 1, o1, o2), 2);
    EXPECT_NEAR(o1[0], -0.8660254f, 1e-5f);
    EXPECT_NEAR(o2[0], 0.8660254f, 1e-5f);
    o1[0] = o2[0] = 9;
    // The first output is for entering the circle and the second for leaving it. A start at the
    // centre has no entry, so the count is 1 and only o2 is written; a count of 1 does not mean
    // that o1 holds the point.
    EXPECT_EQ(GMh2DGetCrossPointLineOnCircle(c, e1, c, 1, o1, o2), 1) << "from the centre outward";
    EXPECT_EQ(o1[0], 9.0f);
    EXPECT_NEAR(o2[0], 1, 1e-6f);
    EXPECT_EQ(GMh2DGetCrossPointLineOnCircle(far0, far1, c, 1, o1, o2), 0);
    // A tangent fills the first output, unlike the single exit above.
    const float t0[2] = {-1, 1}, t1[2] = {1, 1};
    EXPECT_EQ(GMh2DGetCrossPointLineOnCircle(t0, t1, c, 1, o1, o2), 1) << "tangent";
    EXPECT_NEAR(o1[1], 1, 1e-6f);
    EXPECT_EQ(GMh2DGetCrossPointLineOnCircle(z, z, c, 1, o1, o2), 1) << "point on the circle";
    EXPECT_EQ(GMh2DGetCrossPointLineOnCircle(far0, far0, c, 1, o1, o2), 0);
}

TEST(GMhIntersectTest, SegmentsAgainstBoxesAndFaces)
{
    // The three tests differ most when an end lies inside. From x = -1 to 0.5 the solid test
    // reports t = 1, the end point itself, while the hollow test reports the entry at x = 0, (0 +
    // 1) / 1.5 = 2/3. A segment wholly inside touches no face: the solid test hits with t = 0, the
    // others miss.
    struct Case
    {
        const char* pName;
        float a[3], b[3];
        int iFaces;  // faces only
        int iSolid;  // end point inside or a face
        float fT;    // t of the solid test when it hits
        int iHollow; // slabs
        float fHollowT;
    } cases[] = {
        {"inside", {0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f}, 0, 1, 0, 0, 0},
        {"through along x", {-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, 1, 1, 1.0f / 3, 1, 1.0f / 3},
        {"through backwards: min x tested first", {2, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}, 1, 1, 2.0f / 3, 1, 2.0f / 3},
        {"end inside", {-1, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 1, 1, 1, 1, 2.0f / 3},
        {"miss", {-1, 2, 0.5f}, {2, 2, 0.5f}, 0, 0, 0, 0, 0},
        {"corner touch", {-1, -1, 0}, {0, 0, 0}, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GMhIsLineIntersectAABB(c.a, c.b, kUnitBox), c.iFaces) << c.pName;
        float t = -5;
        EXPECT_EQ(GMhIsLineIntersectAABB(c.a, c.b, kUnitBox, &t), c.iSolid) << c.pName;
        if (c.iSolid)
        {
            EXPECT_NEAR(t, c.fT, 1e-6f) << c.pName;
        }
        t = -5;
        EXPECT_EQ(GMhIsLineIntersectHollowAABB(c.a, c.b, kUnitBox, &t), c.iHollow) << c.pName;
        if (c.iHollow)
        {
            EXPECT_NEAR(t, c.fHollowT, 1e-6f) << c.pName;
        }
        // Passing a null t still picks the solid test, not the three-argument one that looks at
        // faces only; the "inside" case gives 1 here and 0 there.
        EXPECT_EQ(GMhIsLineIntersectAABB(c.a, c.b, kUnitBox, nullptr), c.iSolid) << c.pName;
    }
    const float corner[3] = {1, 1, 1}, out[3] = {1, 1, 1.01f};
    EXPECT_EQ(GMhIsVertexIntersectAABB(corner, kUnitBox), 1);
    EXPECT_EQ(GMhIsVertexIntersectAABB(out, kUnitBox), 0);

    // In the plane of the face within the tolerance: the 2D rectangle test.
    const float p0[3] = {-1, 0.5f, 0.000001f}, p1[3] = {2, 0.5f, 0.000001f};
    EXPECT_EQ(GMhIsLineIntersectSquareXY(p0, p1, kUnitBox), 1);
    const float q0[3] = {-1, 0.5f, 0.1f}, q1[3] = {2, 0.5f, 0.1f};
    EXPECT_EQ(GMhIsLineIntersectSquareXY(q0, q1, kUnitBox), 0);
    const float v0[3] = {0.5f, 0.5f, -1}, v1[3] = {0.5f, 0.5f, 0};
    EXPECT_EQ(GMhIsLineIntersectSquareXY(v0, v1, kUnitBox), 1) << "end on the plane";
    const float y0[3] = {0.5f, -1, 0.5f}, y1[3] = {0.5f, 1, 0.5f};
    EXPECT_EQ(GMhIsLineIntersectSquareXZ(y0, y1, kUnitBox), 1);
    const float x0[3] = {-1, 0.5f, 0.5f}, x1[3] = {-0.5f, 0.5f, 0.5f};
    EXPECT_EQ(GMhIsLineIntersectSquareYZ(x0, x1, kUnitBox), 0) << "stops short of the plane";
}

TEST(GMhIntersectTest, SegmentsAndRaysAgainstTriangles)
{
    struct Case
    {
        const char* pName;
        float a[3], b[3];
        int iWant;
        float fT;
    } cases[] = {
        {"through the middle", {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}, 1, 0.5f},
        {"through a vertex", {2, 0, 1}, {2, 0, -1}, 1, 0.5f},
        {"through an edge", {1, 0, 1}, {1, 0, -1}, 1, 0.5f},
        {"outside the triangle", {1.5f, 1.5f, 1}, {1.5f, 1.5f, -1}, 0, 0.5f},
        {"stops short", {0.5f, 0.5f, 2}, {0.5f, 0.5f, 1}, 0, -5},
        {"parallel in the plane", {-1, 0.5f, 0}, {3, 0.5f, 0}, 0, -5},
    };
    for (const Case& c : cases)
    {
        // t is written as soon as the segment reaches the plane, before the triangle itself is
        // decided: "outside the triangle" returns 0 yet leaves t = 0.5. Where the plane is not
        // reached, t keeps -5. The return value has to be checked before t is used.
        float x[3] = {9, 9, 9}, t = -5;
        EXPECT_EQ(GMhIsLineIntersectTriangle(c.a, c.b, kTri, x, &t), c.iWant) << c.pName;
        EXPECT_NEAR(t, c.fT, 1e-6f) << c.pName << " (written once the plane is hit)";
        EXPECT_EQ(GMhIsLineIntersectTriangle(c.a, c.b, kTri), c.iWant) << c.pName;
    }

    const float o[3] = {0.5f, 0.5f, 1}, down[3] = {0, 0, -1}, up[3] = {0, 0, 1}, side[3] = {1, 0, 0};
    float t = 0;
    EXPECT_EQ(GMhIsRayHitTriangle(o, down, kTri, &t), 1);
    EXPECT_NEAR(t, 1, 1e-6f);
    // The ray is treated as a line without ends, so a triangle behind the origin also returns 1,
    // with t = -1. Callers that want only hits ahead must check the sign of t.
    EXPECT_EQ(GMhIsRayHitTriangle(o, up, kTri, &t), 1) << "behind the origin";
    EXPECT_NEAR(t, -1, 1e-6f);
    EXPECT_EQ(GMhIsRayHitTriangle(o, side, kTri, &t), 0) << "parallel";
    const float miss[3] = {3, 3, 1};
    EXPECT_EQ(GMhIsRayHitTriangle(miss, down, kTri, nullptr), 0);
}

TEST(GMhIntersectDeathTest, CrossPointOfASegmentTooShortToNormaliseEnds)
{
    // Crosses the other segment, but its squared length underflows to 0.
    const float a[2] = {0, 0}, b[2] = {1e-30f, 0}, c[2] = {5e-31f, -1}, d[2] = {5e-31f, 1};
    ASSERT_EQ(GMh2DIsLineIntersectLine(a, b, c, d), 1);
    float out[2];
    EXPECT_DEATH(GMh2DGetCrossPointLineOnLine(a, b, c, d, out), "fLen != 0.0f");
}
