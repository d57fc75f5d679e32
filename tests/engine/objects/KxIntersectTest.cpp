/*
 * Pins down the results of the ray, segment, triangle and box tests, the clipping and
 * closest-point routines, and the half extents taken from a node matrix. Tables of hand-made cases
 * fix the boundaries, such as whether touching counts, while one randomised test compares four of
 * the yes/no routines with a separate, slower check. For that check RandomFrame and BoxPoints
 * build two boxes, CrossOf supplies candidate axes and BruteForce decides the expected answer.
 * Boxes are described by a centre, three unit axes stored as rows, and half extents measured along
 * those axes.
 */
#include "engine/objects/KxIntersect.h"

#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace
{
const float kIdentityAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const float kUnitHalf[3] = {1, 1, 1};
const float kOrigin[3] = {0, 0, 0};
// This winding gives the normal (0, 0, 1), so the side facing +z is the front in the ray cases,
// and the plane passes through the origin.
const float kT0[3] = {0, 0, 0}, kT1[3] = {1, 0, 0}, kT2[3] = {0, 1, 0};

TEST(KxIntersectTest, RayTriangleCases)
{
    // The direction must run against the normal for a hit. The two starts behind the plane bracket
    // the tolerance: 0.000005 behind still hits, 0.001 behind does not.
    struct Case
    {
        const char* pName;
        float origin[3], direction[3];
        int iResult;
        float hit[3];
        // A length in world units, not the ray parameter: with direction (0, 0, -2) the parameter
        // is 0.5 and the distance is still 1.
        float fDistance;
    } cases[] = {
        {"hit from above", {0.2f, 0.2f, 1}, {0, 0, -1}, 1, {0.2f, 0.2f, 0}, 1.0f},
        {"miss from below (back side)", {0.2f, 0.2f, -1}, {0, 0, 1}, 0, {}, 0},
        {"start just behind the plane", {0.2f, 0.2f, -0.000005f}, {0, 0, -1}, 1, {0.2f, 0.2f, 0}, 0.000005f},
        {"start well behind the plane", {0.2f, 0.2f, -0.001f}, {0, 0, -1}, 0, {}, 0},
        {"outside the triangle", {0.8f, 0.8f, 1}, {0, 0, -1}, 0, {}, 0},
        {"parallel to the plane", {0.2f, 0.2f, 1}, {1, 0, 0}, 0, {}, 0},
        {"long direction: distance is |t d|", {0.2f, 0.2f, 1}, {0, 0, -2}, 1, {0.2f, 0.2f, 0}, 1.0f},
        {"on an edge", {0.5f, 0.0f, 1}, {0, 0, -1}, 1, {0.5f, 0, 0}, 1.0f},
    };
    for (const Case& c : cases)
    {
        // The outputs start with values that no hit in the table produces, so a hit that fails to
        // write them is noticed. On a miss they are not compared, so callers should not read them
        // then.
        float hit[3] = {9, 9, 9}, fDistance = -1, plane[4] = {};
        EXPECT_EQ(KxIntersectRayTriangle(hit, &fDistance, c.origin, c.direction, kT0, kT1, kT2, plane),
                  c.iResult)
            << c.pName;
        // The plane is written whatever the result.
        EXPECT_FLOAT_EQ(plane[2], 1.0f) << c.pName;
        EXPECT_FLOAT_EQ(plane[3], 0.0f) << c.pName;
        if (c.iResult)
        {
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(hit[k], c.hit[k], 1e-6f) << c.pName;
            EXPECT_NEAR(fDistance, c.fDistance, 1e-6f) << c.pName;
        }
    }
}

TEST(KxIntersectTest, TinyTriangleHasNoNormalAndIsNeverHit)
{
    // Both legs are 0.001 long, so the cross product has a length of only 0.000001. The normal
    // comes back as exact zeros instead of being scaled up from such a small value.
    const float a[3] = {0, 0, 0}, b[3] = {0.001f, 0, 0}, c[3] = {0, 0.001f, 0};
    float n[3];
    KxTriangleNormal(n, a, b, c);
    EXPECT_EQ(n[0], 0.0f);
    EXPECT_EQ(n[1], 0.0f);
    EXPECT_EQ(n[2], 0.0f);
    const float origin[3] = {0.0002f, 0.0002f, 1}, down[3] = {0, 0, -1};
    float hit[3];
    // Geometrically the ray does pass through the triangle, since 0.0002 + 0.0002 is below 0.001;
    // the zero normal is what makes it a miss. The call also shows that the distance and plane
    // outputs may be null.
    EXPECT_EQ(KxIntersectRayTriangle(hit, nullptr, origin, down, a, b, c, nullptr), 0);
}

TEST(KxIntersectTest, BoxBoxCases)
{
    const float c45 = std::sqrt(0.5f);
    // Turned 45 degrees about z, a unit box reaches 2 * 0.7071 = 1.414 along x. Next to an
    // unturned unit box the limit is 1 + 1.414 = 2.414, so a centre at 2.3 touches and one at 2.5
    // does not.
    const float rotated45[9] = {c45, c45, 0, -c45, c45, 0, 0, 0, 1};
    struct Case
    {
        const char* pName;
        float centreB[3];
        float halfA[3], halfB[3];
        const float* pAxesB;
        // Touching counts as a hit: at a distance of exactly 2.0 two unit boxes give 1, and at
        // 2.0001 they give 0.
        int iResult;
    } cases[] = {
        {"touching along A0", {2.0f, 0, 0}, {1, 1, 1}, {1, 1, 1}, kIdentityAxes, 1},
        {"separated along A0", {2.0001f, 0, 0}, {1, 1, 1}, {1, 1, 1}, kIdentityAxes, 0},
        {"separated along A2", {0, 0, -2.01f}, {1, 1, 1}, {1, 1, 1}, kIdentityAxes, 0},
        {"scaled half extents reach", {2.9f, 0, 0}, {2, 1, 1}, {1, 1, 1}, kIdentityAxes, 1},
        {"scaled half extents fall short", {3.1f, 0, 0}, {2, 1, 1}, {1, 1, 1}, kIdentityAxes, 0},
        {"turned corner reaches", {2.3f, 0, 0}, {1, 1, 1}, {1, 1, 1}, rotated45, 1},
        {"turned box separated on its own axis", {2.5f, 0, 0}, {1, 1, 1}, {1, 1, 1}, rotated45, 0},
        {"one inside the other", {0.1f, 0.2f, 0.3f}, {5, 5, 5}, {1, 1, 1}, rotated45, 1},
    };
    for (const Case& c : cases)
    {
        // Centres, half extents and axes must be swapped together, as the arguments come in A, B
        // pairs.
        EXPECT_EQ(KxTestBoxBox(kOrigin, c.centreB, c.halfA, c.halfB, kIdentityAxes, c.pAxesB), c.iResult)
            << c.pName;
        // The test does not depend on which box comes first.
        EXPECT_EQ(KxTestBoxBox(c.centreB, kOrigin, c.halfB, c.halfA, c.pAxesB, kIdentityAxes), c.iResult)
            << c.pName << " (swapped)";
    }
}

// An independent separating-axis check: every candidate axis built explicitly, every corner projected.
// +1 clearly overlapping, -1 clearly separated, 0 too close to call in floats.
using Points = std::vector<std::array<float, 3>>;

// Projects both point sets on each axis and looks at the gap between the two intervals. One axis
// with a gap above 0.001 proves separation and ends the search; without one the shapes overlap,
// provided the list holds all the axes that shape pair needs. For intervals [-1, 1] and [1.5, 3]
// the gap is max(1.5 - 1, -1 - 3) = 0.5, so the answer is -1.
int BruteForce(const Points& a, const Points& b, const std::vector<std::array<float, 3>>& axes)
{
    // Remembered rather than returned at once, because a later axis may still separate the shapes
    // clearly.
    bool bClose = false;
    for (const auto& l : axes)
    {
        const float fLength = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
        // The cross product of two nearly parallel edges is almost zero. Dividing by its length
        // would magnify rounding errors into a meaningless direction, so the axis is skipped.
        if (fLength < 1e-3f)
            continue;
        auto range = [&](const Points& p, float& lo, float& hi)
        {
            lo = 1e30f, hi = -1e30f;
            for (const auto& q : p)
            {
                // Dividing by the length turns the projection into world units, which lets the
                // same 0.001 margin serve for axes of different lengths.
                const float d = (q[0] * l[0] + q[1] * l[1] + q[2] * l[2]) / fLength;
                lo = std::min(lo, d), hi = std::max(hi, d);
            }
        };
        float alo, ahi, blo, bhi;
        range(a, alo, ahi);
        range(b, blo, bhi);
        // Positive when the intervals are apart, whichever comes first; negative when they
        // overlap, with the size giving the depth.
        const float fGap = std::max(blo - ahi, alo - bhi);
        if (fGap > 1e-3f)
            return -1;
        if (fGap > -1e-3f)
            bClose = true;
    }
    return bClose ? 0 : 1;
}

// The result is not normalised, and BruteForce divides by the length itself.
std::array<float, 3> CrossOf(const float* a, const float* b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The buffer needs room for 12 floats, because the conversion also writes a fourth row; the
// callers use the first nine as axes.
void RandomFrame(std::mt19937& rng, float* axes)
{
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    float q[4] = {u(rng), u(rng), u(rng), u(rng)};
    KxNormalizeQuaternion(q);
    KxQuaternionToMatrix(q, axes); // rows 0-2: a right-handed orthonormal frame
}

// The bits of the corner index choose the signs along the box's three axes: bit 0 for axis 0, bit
// 1 for axis 1, bit 2 for axis 2. Corner 5 (binary 101) is therefore +e[0], -e[1], +e[2]. The test
// below picks its triangles and segments by these indices, so the order matters.
Points BoxPoints(const float* c, const float* e, const float* a)
{
    Points p;
    for (int i = 0; i < 8; ++i)
    {
        std::array<float, 3> q{};
        for (int k = 0; k < 3; ++k)
            q[k] = c[k] + ((i & 1) ? e[0] : -e[0]) * a[k] + ((i & 2) ? e[1] : -e[1]) * a[3 + k] +
                   ((i & 4) ? e[2] : -e[2]) * a[6 + k];
        p.push_back(q);
    }
    return p;
}

TEST(KxIntersectTest, BoxTestsAgreeWithAnExplicitSeparatingAxisCheck)
{
    // A fixed seed repeats the same shapes on each run, so the index printed with a failure leads
    // back to the same pair.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-3.0f, 3.0f), size(0.1f, 2.0f);
    // Slot 0 counts clearly separated box pairs and slot 1 clearly overlapping ones.
    int iChecked[2] = {};
    for (int n = 0; n < 3000; ++n)
    {
        float ca[3] = {0, 0, 0}, cb[3] = {pos(rng), pos(rng), pos(rng)};
        float ea[3] = {size(rng), size(rng), size(rng)}, eb[3] = {size(rng), size(rng), size(rng)};
        float aa[12], ab[12];
        RandomFrame(rng, aa);
        RandomFrame(rng, ab);
        const Points pa = BoxPoints(ca, ea, aa), pb = BoxPoints(cb, eb, ab);

        // Two boxes need 15 axes: three face normals from each and the nine cross products of
        // their edges. Leaving some out could make BruteForce report an overlap that is not there.
        std::vector<std::array<float, 3>> axes;
        for (int i = 0; i < 3; ++i)
        {
            axes.push_back({aa[3 * i], aa[3 * i + 1], aa[3 * i + 2]});
            axes.push_back({ab[3 * i], ab[3 * i + 1], ab[3 * i + 2]});
            for (int j = 0; j < 3; ++j)
                axes.push_back(CrossOf(aa + 3 * i, ab + 3 * j));
        }
        const int iTruth = BruteForce(pa, pb, axes);
        // Pairs within the margin are skipped, as rounding alone could tip either calculation.
        if (iTruth != 0)
        {
            EXPECT_EQ(KxTestBoxBox(ca, cb, ea, eb, aa, ab), iTruth > 0 ? 1 : 0) << "box pair " << n;
            ++iChecked[iTruth > 0];
        }

        // A triangle from three of B's corners against box A.
        const Points tri = {pb[0], pb[3], pb[5]};
        // Corners 0, 3 and 5 differ from each other in two sign bits, so the three edges are face
        // diagonals of B and the triangle never collapses to a line.
        float e[3][3];
        for (int k = 0; k < 3; ++k)
            e[0][k] = tri[1][k] - tri[0][k], e[1][k] = tri[2][k] - tri[0][k], e[2][k] = tri[2][k] - tri[1][k];
        // A triangle and a box need 13 axes: the triangle's normal, the three box axes and the
        // nine products of box axes with triangle edges.
        std::vector<std::array<float, 3>> triAxes = {CrossOf(e[0], e[1])};
        for (int i = 0; i < 3; ++i)
        {
            triAxes.push_back({aa[3 * i], aa[3 * i + 1], aa[3 * i + 2]});
            for (int j = 0; j < 3; ++j)
                triAxes.push_back(CrossOf(aa + 3 * i, e[j]));
        }
        const int iTriangleTruth = BruteForce(pa, tri, triAxes);
        if (iTriangleTruth != 0)
        {
            EXPECT_EQ(KxTestTriangleBox(tri[0].data(), tri[1].data(), tri[2].data(), ca, ea, aa),
                      iTriangleTruth > 0 ? 1 : 0)
                << "triangle " << n;
        }

        // A segment between two of B's corners against box A.
        const Points seg = {pb[1], pb[6]};
        // Corners 1 and 6 have opposite signs on all three axes, so the segment is a diagonal
        // through B's centre.
        const float w[3] = {seg[1][0] - seg[0][0], seg[1][1] - seg[0][1], seg[1][2] - seg[0][2]};
        // A segment has no face normal, so six axes are enough: the box's three and their products
        // with the segment's direction.
        std::vector<std::array<float, 3>> segAxes;
        for (int i = 0; i < 3; ++i)
        {
            segAxes.push_back({aa[3 * i], aa[3 * i + 1], aa[3 * i + 2]});
            segAxes.push_back(CrossOf(aa + 3 * i, w));
        }
        const int iSegmentTruth = BruteForce(pa, seg, segAxes);
        if (iSegmentTruth != 0)
        {
            // Here the axes come before the half extents, the reverse of KxTestTriangleBox. Both
            // are float pointers, so the compiler does not notice a mix-up.
            EXPECT_EQ(KxTestSegmentBox(seg[0].data(), seg[1].data(), ca, aa, ea), iSegmentTruth > 0 ? 1 : 0)
                << "segment " << n;
        }

        // Two triangles from the two boxes' corners (not coplanar in practice).
        const Points tb = {pa[1], pa[2], pa[7]};
        float f[3][3];
        for (int k = 0; k < 3; ++k)
            f[0][k] = tb[1][k] - tb[0][k], f[1][k] = tb[2][k] - tb[0][k], f[2][k] = tb[2][k] - tb[1][k];
        // The two normals and nine edge products suffice only while the planes differ. In a common
        // plane all of these axes point along the shared normal, and a gap within that plane would
        // go unseen.
        std::vector<std::array<float, 3>> pairAxes = {CrossOf(e[0], e[1]), CrossOf(f[0], f[1])};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                pairAxes.push_back(CrossOf(e[i], f[j]));
        const int iPairTruth = BruteForce(tri, tb, pairAxes);
        if (iPairTruth != 0)
        {
            EXPECT_EQ(KxTestTriangleTriangle(tri[0].data(), tri[1].data(), tri[2].data(), tb[0].data(),
                                             tb[1].data(), tb[2].data()),
                      iPairTruth > 0 ? 1 : 0)
                << "triangle pair " << n;
        }
    }
    // Both outcomes occur often enough for the comparison to mean something.
    EXPECT_GT(iChecked[0], 300);
    EXPECT_GT(iChecked[1], 300);
}

TEST(KxIntersectTest, SegmentBoxCases)
{
    // The two corner cases lie on the lines x + y = 2.5 and x + y = 1.9, and the box corner (1, 1)
    // has the sum 2. The first passes outside although its x and y ranges overlap the box's, so
    // the three box axes alone would wrongly report a hit.
    struct Case
    {
        const char* pName;
        float start[3], end[3];
        float half[3];
        int iResult;
    } cases[] = {
        {"through the middle", {-3, 0, 0}, {3, 0, 0}, {1, 1, 1}, 1},
        {"passing above", {-3, 2, 0}, {3, 2, 0}, {1, 1, 1}, 0},
        {"touching a face", {-3, 1, 0}, {3, 1, 0}, {1, 1, 1}, 1},
        {"ending before the box", {-3, 0, 0}, {-1.5f, 0, 0}, {1, 1, 1}, 0},
        {"past a corner, only the cross axes separate", {2.5f, 0, 0}, {0, 2.5f, 0}, {1, 1, 1}, 0},
        {"across a corner", {1.9f, 0, 0}, {0, 1.9f, 0}, {1, 1, 1}, 1},
        {"scaled half extents", {2.5f, -3, 0}, {2.5f, 3, 0}, {3, 1, 1}, 1},
        {"a point inside", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxTestSegmentBox(c.start, c.end, kOrigin, kIdentityAxes, c.half), c.iResult) << c.pName;
}

TEST(KxIntersectTest, TriangleBoxCases)
{
    // Resting on a face counts as contact, while a height of 1.001 over a half extent of 1 does
    // not. The last two rows use the same triangle at x = 2.5, which a half extent of 3 reaches
    // and one of 1 does not.
    struct Case
    {
        const char* pName;
        float v[3][3];
        float half[3];
        int iResult;
    } cases[] = {
        {"far above", {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, {1, 1, 1}, 0},
        {"large triangle through the box", {{-10, -10, 0}, {10, -10, 0}, {0, 10, 0}}, {1, 1, 1}, 1},
        {"lying on the top face", {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {1, 1, 1}, 1},
        {"just above the top face", {{0, 0, 1.001f}, {1, 0, 1.001f}, {0, 1, 1.001f}}, {1, 1, 1}, 0},
        {"beside a corner, tilted", {{1.2f, 1.2f, -5}, {3, 1.2f, 5}, {1.2f, 3, 5}}, {1, 1, 1}, 0},
        {"scaled half extents", {{2.5f, 0, -1}, {2.5f, 1, 1}, {2.5f, -1, 1}}, {3, 1, 1}, 1},
        {"outside unscaled", {{2.5f, 0, -1}, {2.5f, 1, 1}, {2.5f, -1, 1}}, {1, 1, 1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxTestTriangleBox(c.v[0], c.v[1], c.v[2], kOrigin, c.half, kIdentityAxes), c.iResult)
            << c.pName;
}

TEST(KxIntersectTest, TriangleTriangleCases)
{
    // Sharing a single vertex counts as contact. For coplanar triangles the expected result
    // depends on edges crossing: one lying wholly inside the other gives 0, so 0 does not prove
    // that coplanar triangles are disjoint.
    struct Case
    {
        const char* pName;
        float u[3][3];
        int iResult;
    } cases[] = {
        {"sharing one vertex, other plane", {{0, 0, 0}, {-1, 0, 1}, {0, -1, 1}}, 1},
        {"piercing the inside", {{0.2f, 0.2f, -1}, {0.3f, 0.2f, 1}, {0.2f, 0.3f, 1}}, 1},
        {"parallel above", {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, 0},
        {"crossing the plane outside", {{2, 2, -1}, {2, 3, 1}, {3, 2, 1}}, 0},
        {"coplanar, smaller inside", {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.1f, 0.3f, 0}}, 0},
        {"coplanar, an edge crossing", {{0.2f, 0.2f, 0}, {2, 0.2f, 0}, {0.2f, 2, 0}}, 1},
        {"coplanar, apart", {{3, 3, 0}, {4, 3, 0}, {3, 4, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KxTestTriangleTriangle(kT0, kT1, kT2, c.u[0], c.u[1], c.u[2]), c.iResult) << c.pName;
    }
}

TEST(KxIntersectTest, BoxHalfExtentsIncludeTheMatrixScale)
{
    // Opposite corners of the box. Half their difference is (1, 2, 3), which the scale of 2 turns
    // into (2, 4, 6).
    const float c1[3] = {-1, -2, -3}, c2[3] = {1, 2, 3};
    float m[16];
    KxSetIdentity44(m);
    m[0] = m[5] = m[10] = 2.0f;
    m[12] = 7.0f; // a translation changes nothing
    float out[3];
    iL3DNode::GetBoxHalfExtents(out, c1, c2, m);
    EXPECT_FLOAT_EQ(out[0], 2.0f);
    EXPECT_FLOAT_EQ(out[1], 4.0f);
    EXPECT_FLOAT_EQ(out[2], 6.0f);
    // A turn keeps each edge's own length.
    const float turned[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The results stay in the order of the box's own axes. Extents measured along the world axes
    // would be (2, 1, 3) after this quarter turn.
    iL3DNode::GetBoxHalfExtents(out, c1, c2, turned);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 2.0f);
    EXPECT_FLOAT_EQ(out[2], 3.0f);
}
} // namespace

// ---------------------------------------------------------------- clipping and closest points

TEST(KxIntersectTest, SegmentBoxClippingGivesTheEntryAndExitPoints)
{
    const float c[3] = {0, 0, 0}, e[3] = {1, 1, 1};
    const float axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const struct
    {
        float a[3], b[3];
        // iTouch says whether the segment meets the box at all, and iCount how many points on the
        // surface were found. A segment wholly inside touches the box yet has no such points.
        int iTouch, iCount;
        float first[3];
    } cases[] = {
        {{0, 0, 5}, {0, 0, -5}, 1, 2, {0, 0, 1}},    // through: enters the top, leaves the bottom
        {{0, 0, 5}, {0, 0, 0}, 1, 1, {0, 0, 1}},     // ends inside
        {{0, 0, 0}, {0, 0, -5}, 1, 1, {0, 0, -1}},   // starts inside
        {{0, 0, 0.5f}, {0, 0, -0.5f}, 1, 0, {0, 0, 0}}, // wholly inside
        {{5, 5, 5}, {6, 5, 5}, 0, 0, {0, 0, 0}},
        {{2, 0, 5}, {2, 0, -5}, 0, 0, {0, 0, 0}},    // parallel to the slab, outside it
    };
    for (const auto& t : cases)
    {
        // Room for two points of three floats, the entry first when there are two.
        float points[6] = {};
        // Starts at -1 so that a miss has to write the 0 that the table expects.
        int n = -1;
        EXPECT_EQ(t.iTouch, KxClipSegmentBox(t.a, t.b, c, axes, e, points, &n)) << t.a[0] << t.a[2];
        EXPECT_EQ(t.iCount, n) << t.a[0] << t.a[2];
        if (t.iCount > 0)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(t.first[k], points[k], 1e-5f);
    }
}

TEST(KxIntersectTest, ClosestPointDistancesOfSegmentsPointsAndTriangles)
{
    // Crossing segments 2 apart in z.
    const float o0[3] = {-1, 0, 0}, d0[3] = {2, 0, 0}, o1[3] = {0, -1, 2}, d1[3] = {0, 2, 0};
    // Both parameters are fractions of the full direction vectors. The segments pass over each
    // other at their middles, so both are 0.5, and the squared distance is 2 * 2 = 4.
    float s0 = -1, s1 = -1;
    EXPECT_NEAR(4.0f, KxSqrDistanceSegmentSegment(o0, d0, o1, d1, &s0, &s1), 1e-5f);
    EXPECT_NEAR(0.5f, s0, 1e-5f);
    EXPECT_NEAR(0.5f, s1, 1e-5f);
    // Parallel segments: any pair of closest points, at distance 1.
    const float o2[3] = {0, 1, 0}, d2[3] = {2, 0, 0};
    // No single pair of parameters is the right one for parallel segments, so null is passed for
    // both and the distance alone is checked.
    EXPECT_NEAR(1.0f, KxSqrDistanceSegmentSegment(o0, d0, o2, d2, nullptr, nullptr), 1e-5f);

    const float v0[3] = {0, 0, 0}, v1[3] = {1, 0, 0}, v2[3] = {0, 1, 0};
    // The edges from v0 to v1 and v2. The closest point is v0 + s * e0 + t * e1, so (1, 1, 0)
    // gives s = t = 0.5 and a squared distance of 0.25 + 0.25 = 0.5.
    const float e0[3] = {1, 0, 0}, e1[3] = {0, 1, 0};
    const struct
    {
        float p[3];
        float d2, s, t;
    } points[] = {
        {{0.25f, 0.25f, 3}, 9, 0.25f, 0.25f}, // above the inside
        {{-1, -1, 0}, 2, 0, 0},                // nearest V0
        {{2, 0, 0}, 1, 1, 0},                  // nearest V1
        {{1, 1, 0}, 0.5f, 0.5f, 0.5f},         // nearest the long edge
        {{0.5f, -2, 0}, 4, 0.5f, 0},           // nearest edge 0
    };
    for (const auto& c : points)
    {
        float s = -1, t = -1;
        EXPECT_NEAR(c.d2, KxSqrDistancePointTriangle(c.p, v0, e0, e1, &s, &t), 1e-5f) << c.p[0] << c.p[1];
        EXPECT_NEAR(c.s, s, 1e-5f);
        EXPECT_NEAR(c.t, t, 1e-5f);
    }

    const struct
    {
        float a[3], b[3];
        // r is the fraction along the segment at which it comes closest. The last row passes (2,
        // 2, 0) halfway, nearest to (0.5, 0.5, 0): 1.5 * 1.5 twice is 4.5.
        float d2, r;
    } segments[] = {
        {{0.25f, 0.25f, 1}, {0.25f, 0.25f, -1}, 0, 0.5f}, // crosses the inside
        {{0.25f, 0.25f, 0}, {0.25f, 0.25f, -1}, 0, 0},    // starts on it
        {{0.25f, 0.25f, 3}, {0.25f, 0.25f, 1}, 1, 1},     // ends above it
        {{2, 2, 1}, {2, 2, -1}, 4.5f, 0.5f},              // beside the long edge
    };
    for (const auto& c : segments)
    {
        float r = -1;
        EXPECT_NEAR(c.d2, KxSqrDistanceSegmentTriangle(c.a, c.b, v0, v1, v2, &r, nullptr, nullptr), 1e-5f)
            << c.a[0] << c.a[2];
        EXPECT_NEAR(c.r, r, 1e-5f);
    }
    // Parallel to the triangle and 0.001 above it: a squared distance of 0.000001 counts as contact.
    const float a[3] = {0.1f, 0.1f, 0.001f}, b[3] = {0.3f, 0.1f, 0.001f};
    EXPECT_LT(KxSqrDistanceSegmentTriangle(a, b, v0, v1, v2, nullptr, nullptr, nullptr), 0.00001f);
}
