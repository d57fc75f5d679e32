/*
 * Checks the overlap tests for volumes: oriented boxes, axis-aligned boxes, sphere against box,
 * and triangle against box, each returning 1 or 0. Most cases sit just on either side of the
 * limit, because the functions treat exact contact differently: touching oriented boxes overlap,
 * touching axis-aligned boxes do not. Boxes come in two forms, as half extents with a center, or
 * as six floats with the minimum corner first.
 */
#include "KLib/Math/GMhVolume.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Three unit axes, one after the other, as the oriented box test takes them.
const float kAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
} // namespace

TEST(GMhVolumeTest, OrientedBoxesSeparateOnTheFirstAxisFound)
{
    const float e[3] = {0.5f, 0.5f, 0.5f};
    const float o[3] = {0, 0, 0};
    const float c = std::sqrt(0.5f);
    const float turned[9] = {c, c, 0, -c, c, 0, 0, 0, 1}; // 45 degrees about Z
    struct Case
    {
        const char* pName;
        // B's center lies this far along x. Parallel boxes meet up to 0.5 + 0.5 = 1. The turned
        // box reaches 0.5 * sqrt(2) = 0.7071 along x, so its limit is 1.2071, between 1.2070 and
        // 1.2072.
        float fDistance;
        const float* pAxesB;
        int iWant;
    } cases[] = {
        {"touching parallel boxes", 1.0f, kAxes, 1},
        {"apart parallel boxes", 1.0001f, kAxes, 0},
        {"turned box, overlapping", 1.2f, turned, 1},
        {"turned box, just inside", 1.2070f, turned, 1},
        {"turned box, just beyond", 1.2072f, turned, 0},
        {"turned box, far", 3.0f, turned, 0},
    };
    for (const Case& k : cases)
    {
        const float cB[3] = {k.fDistance, 0, 0};
        EXPECT_EQ(GMhIsOBBIntersectOBB(e, o, kAxes, e, cB, k.pAxesB), k.iWant) << k.pName;
    }
    // Two long boxes crossing at right angles, one above the other.
    const float eLong[3] = {2, 0.1f, 0.1f};
    const float ex[9] = {c, c, 0, -c, c, 0, 0, 0, 1};
    const float ey[9] = {c, -c, 0, c, c, 0, 0, 0, 1};
    // Each box is 0.1 thick to either side, so they meet up to a height of 0.2: 0.25 is apart and
    // 0.15 overlaps.
    const float cTop[3] = {0, 0, 0.25f};
    EXPECT_EQ(GMhIsOBBIntersectOBB(eLong, o, ex, eLong, cTop, ey), 0);
    const float cLow[3] = {0, 0, 0.15f};
    EXPECT_EQ(GMhIsOBBIntersectOBB(eLong, o, ex, eLong, cLow, ey), 1);
}

TEST(GMhVolumeTest, AxisAlignedBoxesNeedPositiveDepth)
{
    const float e[3] = {0.5f, 0.5f, 0.5f}, o[3] = {0, 0, 0};
    // The overlap must be real on all three axes; apart fails on z alone.
    const float touch[3] = {1, 0, 0}, over[3] = {0.9f, 0.9f, -0.9f}, apart[3] = {0, 0, 1.5f};
    EXPECT_EQ(GMhIsAABBIntersectAABB(e, o, e, touch), 0);
    EXPECT_EQ(GMhIsAABBIntersectAABB(e, o, e, over), 1);
    EXPECT_EQ(GMhIsAABBIntersectAABB(e, o, e, apart), 0);
}

TEST(GMhVolumeTest, SphereAgainstBoxComparesSquaredDistance)
{
    const float box[6] = {0, 0, 0, 1, 1, 1};
    struct Case
    {
        float c[3];
        // The limit is the squared radius. A center at x = 3 is 2 away from the box, so 4 just
        // reaches it and 3.99 does not. Off a corner the axes add up: {2, 2, 2} gives 1 + 1 + 1 =
        // 3, more than 2.99.
        float fLimit;
        int iWant;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, 0, 1}, {{3, 0.5f, 0.5f}, 4, 1},   {{3, 0.5f, 0.5f}, 3.99f, 0},
        {{-2, 0.5f, 0.5f}, 4, 1},   {{2, 2, 0.5f}, 2, 1},      {{2, 2, 2}, 2.99f, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(GMhIsSphereIntersectAABB(box, k.c, k.fLimit), k.iWant) << k.c[0] << " " << k.fLimit;
}

TEST(GMhVolumeTest, TriangleAgainstBox)
{
    const float box[6] = {0, 0, 0, 1, 1, 1};
    struct Case
    {
        const char* pName;
        float tri[9];
        int iWant;
    } cases[] = {
        {"corner inside", {0.5f, 0.5f, 0.5f, 5, 5, 5, 5, 6, 5}, 1},
        {"edge through", {-1, 0.5f, 0.5f, 2, 0.5f, 0.5f, 5, 5, 5}, 1},
        // All corners and edges outside; only a diagonal of the box meets it.
        {"large triangle through the middle", {-10, -10, 0.5f, 10, -10, 0.5f, 0, 10, 0.5f}, 1},
        {"beside the box", {2, 0, 0, 3, 0, 0, 2, 1, 0}, 0},
        {"large triangle above", {-10, -10, 1.5f, 10, -10, 1.5f, 0, 10, 1.5f}, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(GMhIsAABBIntersectTriangle(box, k.tri), k.iWant) << k.pName;
}
