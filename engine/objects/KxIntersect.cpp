/*
 * Tests rays, segments, triangles and oriented boxes against each other, and finds clip points and
 * nearest points. The functions keep no state: callers pass bare float arrays, and results leave
 * through pointers and the return value. The box overlap tests return 0 at the first axis that
 * separates the shapes and 1 when none does; they reject on strict comparisons, so touching counts
 * as overlap. The triangle pair test hands over to the coplanar one when all distances of a
 * triangle from the other's plane are 0. The segment-triangle distance is the smallest of several
 * segment-segment and point-triangle distances, unless the segment pierces the triangle.
 */
#include "engine/objects/KxIntersect.h"

#include "engine/objects/KxMath.h"

#include <cmath>
#include <utility>

namespace
{
const float kTiny = static_cast<float>(KX_TINY);

inline float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline void Sub(float* out, const float* a, const float* b)
{
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}

// The axes lie one after another, three floats each, so axis 2 starts at float 6; k must stay
// within 0 to 2.
inline const float* Axis(const float* pAxes, int k)
{
    return pAxes + 3 * k;
}

// One end pair of the interval where a triangle crosses the other's plane; vAlone is the vertex on its
// own side.
inline void CrossingInterval(float vAlone, float vA, float vB, float dAlone, float dA, float dB, float& r0,
                             float& r1)
{
    // Linear interpolation to the point where the distance is 0. With vAlone = 0 at distance 1 and
    // vA = 4 at distance -3, r0 = 0 + 4 * 1 / 4 = 1. The divisors are nonzero only if dAlone
    // differs from dA and dB, which the choice of vertex in Interval has to ensure.
    r0 = vAlone + (vA - vAlone) * dAlone / (dAlone - dA);
    r1 = vAlone + (vB - vAlone) * dAlone / (dAlone - dB);
}

// False for coplanar triangles (all distances 0).
bool Interval(const float* p, const float* d, float& r0, float& r1)
{
    // Picks the vertex whose distance has the opposite sign to the other two, or is 0 while they
    // share a sign. The caller must already have rejected three distances of one sign, otherwise a
    // divisor can be 0. The later branches take zeros into account: for distances 0, 0, 2 the last
    // one picks vertex 2, and both ends then land on vertices 0 and 1.
    if (d[0] * d[1] > 0.0f)
        CrossingInterval(p[2], p[0], p[1], d[2], d[0], d[1], r0, r1);
    else if (d[0] * d[2] > 0.0f)
        CrossingInterval(p[1], p[0], p[2], d[1], d[0], d[2], r0, r1);
    else if (d[1] * d[2] > 0.0f || d[0] != 0.0f)
        CrossingInterval(p[0], p[1], p[2], d[0], d[1], d[2], r0, r1);
    else if (d[1] != 0.0f)
        CrossingInterval(p[1], p[0], p[2], d[1], d[0], d[2], r0, r1);
    else if (d[2] != 0.0f)
        CrossingInterval(p[2], p[0], p[1], d[2], d[0], d[1], r0, r1);
    else
        return false;
    return true;
}

// Signed distances of three points from the plane of n and d, snapped to 0 inside the tolerance.
void PlaneDistances(const float* n, float d, const float* a, const float* b, const float* c, float* out)
{
    const float* p[3] = {a, b, c};
    for (int k = 0; k < 3; ++k)
    {
        // n need not have unit length; the value is then the distance times the length of n. Signs
        // and the ratios used by CrossingInterval are unaffected, but the tolerance applies to the
        // scaled value.
        out[k] = Dot(n, p[k]) + d;
        // Snapping makes a vertex that is nearly on the plane count as on it, so rounding noise
        // can't give it a side. It also keeps the sign products in the callers away from
        // underflow, since a nonzero distance is at least the tolerance.
        if (std::fabs(out[k]) < kTiny)
            out[k] = 0.0f;
    }
}

// Solves for the crossing of the two edges by Cramer's rule without dividing: d / f is the
// position along p and e / f the one along q, and both must lie in 0 to 1. For p from (0,0) to
// (2,0) and q from (1,-1) to (1,1), f = 4, d = 2 and e = 2, so they cross at the middle of each.
bool EdgesCross2D(const float* p0, const float* p1, const float* q0, const float* q1)
{
    const float ax = p1[0] - p0[0], ay = p1[1] - p0[1];
    const float bx = q0[0] - q1[0], by = q0[1] - q1[1];
    const float cx = p0[0] - q0[0], cy = p0[1] - q0[1];
    const float f = ay * bx - ax * by;
    const float d = by * cx - bx * cy;
    // The bounds swap with the sign of f because nothing is divided by it. Parallel edges have f =
    // 0 and fail both halves, even when they lie on top of each other.
    if ((f > 0.0f && d >= 0.0f && d <= f) || (f < 0.0f && d <= 0.0f && d >= f))
    {
        const float e = ax * cy - ay * cx;
        if (f > 0.0f)
            return e >= 0.0f && e <= f;
        return e <= 0.0f && e >= f;
    }
    return false;
}
} // namespace

void KxTriangleNormal(float* pOut, const float* v0, const float* v1, const float* v2)
{
    float e1[3], e2[3];
    Sub(e1, v1, v0);
    Sub(e2, v2, v0);
    KxCross(pOut, e1, e2);
}

int KxIntersectRayTriangle(float* pHit, float* pDistance, const float* pOrigin, const float* pDirection,
                           const float* v0, const float* v1, const float* v2, float* pPlane)
{
    float n[3];
    // A triangle too thin for KxCross gets a zero normal, which makes the denominator below 0 and
    // ends in a miss.
    KxTriangleNormal(n, v0, v1, v2);
    const float d = -Dot(n, v0);
    if (pPlane)
    {
        pPlane[0] = n[0];
        pPlane[1] = n[1];
        pPlane[2] = n[2];
        pPlane[3] = d;
    }
    const float fDenominator = Dot(n, pDirection);
    // Only a direction against the normal can hit, so back faces and parallel rays leave here. The
    // negated form also turns away a NaN denominator, which a plain >= 0 would let through.
    if (!(fDenominator < 0.0f))
        return 0;
    // With the plane z = 0, normal (0,0,1), origin height 5 and direction (0,0,-2), t = -5 / -2 =
    // 2.5. t counts in lengths of the direction, which need not be a unit vector.
    const float t = -(d + Dot(n, pOrigin)) / fDenominator;
    if (t <= -kTiny)
        return 0;
    float hit[3];
    for (int k = 0; k < 3; ++k)
        hit[k] = pOrigin[k] + t * pDirection[k];
    // Written before the inside test, so a filled hit point doesn't mean a hit; only the return
    // value does.
    if (pHit)
        for (int k = 0; k < 3; ++k)
            pHit[k] = hit[k];
    // Unit vectors from the hit point to the corners make the tolerance below independent of the
    // triangle's size. A hit on a corner gives a zero vector, whose cross products are zero and so
    // reject nothing.
    float u[3][3];
    const float* v[3] = {v0, v1, v2};
    for (int i = 0; i < 3; ++i)
    {
        Sub(u[i], v[i], hit);
        KxNormalizeVector3(u[i]);
    }
    // Walking round the corners, each successive pair must turn the same way as the normal.
    // Outside an edge, that edge's cross product points against n, and a component product falls
    // below the tolerance.
    for (int i = 0; i < 3; ++i)
    {
        float c[3];
        KxCrossVector3(c, u[i], u[(i + 1) % 3]);
        for (int k = 0; k < 3; ++k)
            if (c[k] * n[k] < -kTiny)
                return 0;
    }
    // t was measured in direction lengths, so the length is multiplied back in: 2.5 with a
    // direction of length 2 gives 5. The absolute value covers the slightly negative t accepted
    // above.
    if (pDistance)
        *pDistance = std::fabs(t) * std::sqrt(Dot(pDirection, pDirection));
    return 1;
}

// Works on the segment's midpoint and half vector, which lets it be treated as a box with one
// extent. Six axes are tried: the three box axes, then the cross product of each with the segment.
int KxTestSegmentBox(const float* pStart, const float* pEnd, const float* pCentre, const float* pAxes,
                     const float* pHalf)
{
    float w[3], dv[3];
    for (int k = 0; k < 3; ++k)
    {
        w[k] = (pEnd[k] - pStart[k]) * 0.5f;
        dv[k] = (pStart[k] + w[k]) - pCentre[k];
    }
    float wa[3];
    for (int k = 0; k < 3; ++k)
    {
        // The segment's half length seen along box axis k; it is kept because the cross axes below
        // build their radii from these three values.
        wa[k] = std::fabs(Dot(w, Axis(pAxes, k)));
        if (std::fabs(Dot(dv, Axis(pAxes, k))) > pHalf[k] + wa[k])
            return 0;
    }
    float c[3];
    // One cross product serves all three remaining axes, since (w x dv) . Ak equals (Ak x w) . dv.
    // A segment of zero length makes both sides 0 here, leaving the decision to the box axes.
    KxCrossVector3(c, w, dv);
    if (std::fabs(Dot(c, Axis(pAxes, 0))) > pHalf[1] * wa[2] + pHalf[2] * wa[1])
        return 0;
    if (std::fabs(Dot(c, Axis(pAxes, 1))) > pHalf[0] * wa[2] + pHalf[2] * wa[0])
        return 0;
    if (std::fabs(Dot(c, Axis(pAxes, 2))) > pHalf[0] * wa[1] + pHalf[1] * wa[0])
        return 0;
    return 1;
}

// Half extents come before the axes here and in KxTestBoxBox, but after them in the segment
// functions; all are float pointers, so the compiler won't notice a swap.
int KxTestTriangleBox(const float* v0, const float* v1, const float* v2, const float* pCentre,
                      const float* pHalf, const float* pAxes)
{
    float f[3][3], n[3], dv[3];
    Sub(f[0], v1, v0);
    Sub(f[1], v2, v0);
    // The edge from v1 to v2, obtained as the difference of the two edges from v0.
    Sub(f[2], f[1], f[0]);
    KxCrossVector3(n, f[0], f[1]);
    Sub(dv, v0, pCentre);

    float na[3];
    for (int k = 0; k < 3; ++k)
        na[k] = Dot(n, Axis(pAxes, k));
    // The triangle's plane against the box. The normal is not normalised, which is fine because
    // both sides of the comparison grow with its length.
    if (std::fabs(Dot(n, dv)) >
        pHalf[0] * std::fabs(na[0]) + pHalf[1] * std::fabs(na[1]) + pHalf[2] * std::fabs(na[2]))
        return 0;

    // The box's face axes: the triangle is apart only if all three corners lie beyond the same
    // face. Corners beyond opposite faces prove nothing, as the triangle may pass through the box.
    for (int k = 0; k < 3; ++k)
    {
        const float* a = Axis(pAxes, k);
        const float p0 = Dot(dv, a);
        const float p1 = p0 + Dot(f[0], a);
        const float p2 = p0 + Dot(f[1], a);
        if (p0 > pHalf[k])
        {
            if (p1 > pHalf[k] && p2 > pHalf[k])
                return 0;
        }
        else if (p0 < -pHalf[k] && p1 < -pHalf[k] && p2 < -pHalf[k])
            return 0;
    }

    for (int k = 0; k < 3; ++k)
    {
        // The two axes other than k, in rising order.
        const int ia = k == 0 ? 1 : 0;
        const int ib = k == 2 ? 1 : 2;
        const float* ak = Axis(pAxes, k);
        for (int j = 0; j < 3; ++j)
        {
            float l[3];
            KxCrossVector3(l, ak, f[j]);
            const float p0 = Dot(l, dv);
            // Two corners project to the same value on an axis perpendicular to their edge, so two
            // projections describe the whole triangle. For edge 0 the other corner is v2, which
            // lies na[k] further on; for edges 1 and 2 it is v1, and the swapped triple product
            // turns the sign.
            const float p1 = j == 0 ? p0 + na[k] : p0 - na[k];
            const float r = pHalf[ia] * std::fabs(Dot(Axis(pAxes, ib), f[j])) +
                            pHalf[ib] * std::fabs(Dot(Axis(pAxes, ia), f[j]));
            if ((p0 > r && p1 > r) || (p0 < -r && p1 < -r))
                return 0;
        }
    }
    return 1;
}

// Everything is expressed in A's frame first, so that later projections need only the table of
// axis dot products. That relies on both axis sets being orthonormal.
int KxTestBoxBox(const float* pCentreA, const float* pCentreB, const float* pHalfA, const float* pHalfB,
                 const float* pAxesA, const float* pAxesB)
{
    float r[3][3], ar[3][3], t[3], diff[3];
    Sub(diff, pCentreB, pCentreA);
    for (int i = 0; i < 3; ++i)
    {
        t[i] = Dot(diff, Axis(pAxesA, i));
        for (int j = 0; j < 3; ++j)
        {
            r[i][j] = Dot(Axis(pAxesA, i), Axis(pAxesB, j));
            ar[i][j] = std::fabs(r[i][j]);
        }
    }
    // A's face axes. For aligned boxes with half extents 1, centres 3 apart are separated (3 > 1 +
    // 1), while centres 2 apart still touch.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > pHalfA[i] + pHalfB[0] * ar[i][0] + pHalfB[1] * ar[i][1] + pHalfB[2] * ar[i][2])
            return 0;
    // B's face axes; the offset is carried over from A's frame through column j of the table.
    for (int j = 0; j < 3; ++j)
    {
        const float fDistance = std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (fDistance > pHalfA[0] * ar[0][j] + pHalfA[1] * ar[1][j] + pHalfA[2] * ar[2][j] + pHalfB[j])
            return 0;
    }
    for (int i = 0; i < 3; ++i)
    {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The nine edge axes Ai x Bj. Such an axis has no component along Ai or Bj, so only
            // two extents of each box enter the radius.
            const float fDistance = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const float fRadius = pHalfA[i1] * ar[i2][j] + pHalfA[i2] * ar[i1][j] + pHalfB[j1] * ar[i][j2] +
                                  pHalfB[j2] * ar[i][j1];
            if (fDistance > fRadius)
                return 0;
        }
    }
    return 1;
}

int KxTestTriangleTriangle(const float* v0, const float* v1, const float* v2, const float* u0,
                           const float* u1, const float* u2)
{
    float e1[3], e2[3], n1[3], n2[3];
    Sub(e1, v1, v0);
    Sub(e2, v2, v0);
    KxCrossVector3(n1, e1, e2);
    float du[3];
    PlaneDistances(n1, -Dot(n1, v0), u0, u1, u2, du);
    // All of u strictly on one side of v's plane: no contact. This also gives Interval the mix of
    // signs it needs.
    if (du[0] * du[1] > 0.0f && du[0] * du[2] > 0.0f)
        return 0;

    Sub(e1, u1, u0);
    Sub(e2, u2, u0);
    KxCrossVector3(n2, e1, e2);
    float dv[3];
    PlaneDistances(n2, -Dot(n2, u0), v0, v1, v2, dv);
    if (dv[0] * dv[1] > 0.0f && dv[0] * dv[2] > 0.0f)
        return 0;

    float dir[3];
    // Both planes meet in a line with this direction. Each triangle cuts an interval out of it,
    // and the triangles meet where the intervals overlap. Projecting onto the largest coordinate
    // keeps the order along the line and avoids the one where it hardly moves.
    KxCrossVector3(dir, n1, n2);
    int iIndex = 0;
    float fMax = std::fabs(dir[0]);
    if (std::fabs(dir[1]) > fMax)
    {
        fMax = std::fabs(dir[1]);
        iIndex = 1;
    }
    if (std::fabs(dir[2]) > fMax)
        iIndex = 2;

    const float pv[3] = {v0[iIndex], v1[iIndex], v2[iIndex]};
    const float pu[3] = {u0[iIndex], u1[iIndex], u2[iIndex]};
    float a0, a1, b0, b1;
    // The plane distances belong to the other triangle's plane: pv goes with dv and pu with du.
    if (!Interval(pv, dv, a0, a1))
        return KxTestCoplanarTriangles(n1, v0, v1, v2, u0, u1, u2);
    if (!Interval(pu, du, b0, b1))
        return KxTestCoplanarTriangles(n1, v0, v1, v2, u0, u1, u2);
    // The ends come out in no fixed order, but the overlap comparison needs the smaller one first.
    // Intervals 1 to 3 and 3 to 5 share an end and count as meeting.
    if (a0 > a1)
        std::swap(a0, a1);
    if (b0 > b1)
        std::swap(b0, b1);
    if (a1 < b0 || b1 < a0)
        return 0;
    return 1;
}

int KxTestCoplanarTriangles(const float* pNormal, const float* v0, const float* v1, const float* v2,
                            const float* u0, const float* u1, const float* u2)
{
    // Drops the coordinate in which the normal is largest, so the 2D shadow keeps as much area as
    // possible and can't collapse to a line. On equal components, z is the one dropped.
    const float ax = std::fabs(pNormal[0]), ay = std::fabs(pNormal[1]), az = std::fabs(pNormal[2]);
    int i0, i1;
    if (ax > ay && ax > az)
        i0 = 1, i1 = 2;
    else if (ay > az)
        i0 = 0, i1 = 2;
    else
        i0 = 0, i1 = 1;
    const float* v[3] = {v0, v1, v2};
    const float* u[3] = {u0, u1, u2};
    float pv[3][2], pu[3][2];
    for (int k = 0; k < 3; ++k)
    {
        pv[k][0] = v[k][i0];
        pv[k][1] = v[k][i1];
        pu[k][0] = u[k][i0];
        pu[k][1] = u[k][i1];
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (EdgesCross2D(pv[i], pv[(i + 1) % 3], pu[j], pu[(j + 1) % 3]))
                return 1;
    return 0;
}

// ---------------------------------------------------------------- clipping and closest points

namespace
{
// One Liang-Barsky step; false rejects.
bool Clip(float fDenominator, float fNumerator, float& t0, float& t1)
{
    // Handles the condition denominator * t >= numerator. A positive denominator raises the entry
    // t0 and a negative one lowers the exit t1; the comparisons are multiplied out so that a
    // division happens only when a bound moves.
    if (fDenominator > 0.0f)
    {
        if (fNumerator > fDenominator * t1)
            return false;
        if (fNumerator > fDenominator * t0)
            t0 = fNumerator / fDenominator;
        return true;
    }
    if (fDenominator < 0.0f)
    {
        if (fNumerator > fDenominator * t0)
            return false;
        if (fNumerator > fDenominator * t1)
            t1 = fNumerator / fDenominator;
        return true;
    }
    // A segment parallel to the slab has no t to solve for: it is either within this side all
    // along or never.
    return fNumerator <= 0.0f;
}

float Clamp01(float f)
{
    return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

float SqrDistance(const float* a, const float* b)
{
    float d[3];
    Sub(d, a, b);
    return Dot(d, d);
}
} // namespace

int KxClipSegmentBox(const float* pStart, const float* pEnd, const float* pCentre, const float* pAxes,
                     const float* pHalf, float* pPoints, int* pCount)
{
    // Cleared first, so a miss reports no points.
    if (pCount)
        *pCount = 0;
    float D[3], S[3];
    Sub(D, pEnd, pStart);
    Sub(S, pStart, pCentre);
    float t0 = 0.0f, t1 = 1.0f;
    for (int k = 0; k < 3; ++k)
    {
        const float fD = Dot(D, Axis(pAxes, k));
        const float fS = Dot(S, Axis(pAxes, k));
        // One call per face of the slab. With fS = -3, fD = 8 and half extent 1, the first gives
        // t0 = 2 / 8 = 0.25 and the second t1 = -4 / -8 = 0.5: the segment is within the slab
        // between those two.
        if (!Clip(fD, -fS - pHalf[k], t0, t1) || !Clip(-fD, fS - pHalf[k], t0, t1))
            return 0;
    }
    int n = 0;
    auto put = [&](float t)
    {
        if (pPoints)
            for (int j = 0; j < 3; ++j)
                pPoints[3 * n + j] = pStart[j] + t * D[j];
        ++n;
    };
    // An untouched bound means the segment starts or ends in the box, so there is no surface point
    // for it. The entry is stored before the exit, and points are counted even when pPoints is
    // null.
    if (t0 > 0.0f)
        put(t0);
    if (t1 < 1.0f)
        put(t1);
    if (pCount)
        *pCount = n;
    return 1;
}

float KxSqrDistanceSegmentSegment(const float* pOrigin0, const float* pDirection0, const float* pOrigin1,
                                  const float* pDirection1, float* pS0, float* pS1)
{
    float r[3];
    Sub(r, pOrigin0, pOrigin1);
    const float a = Dot(pDirection0, pDirection0), e = Dot(pDirection1, pDirection1);
    const float b = Dot(pDirection0, pDirection1), c = Dot(pDirection0, r), f = Dot(pDirection1, r);
    const float fDet = std::fabs(a * e - b * b);
    float s = 0.0f, t = 0.0f;
    // Directions shorter than the tolerance allows are treated as points, which keeps the
    // divisions by a and e meaningful.
    if (a < kTiny && e < kTiny)
        s = t = 0.0f;
    else if (a < kTiny)
        t = Clamp01(f / e);
    else if (e < kTiny)
        s = Clamp01(-c / a);
    else
    {
        // Parallel segments have no single nearest pair, so s starts at 0 and t follows from it.
        s = fDet >= kTiny ? Clamp01((b * f - c * e) / (a * e - b * b)) : 0.0f;
        t = (b * s + f) / e;
        // Once t is clamped, s must be found again for that end point. For (0,0,0) + s (4,0,0) and
        // (2,1,0) + t (0,1,0), t comes out as -1 and becomes 0, s is 8 / 16 = 0.5, and the squared
        // distance is 1.
        if (t < 0.0f)
            t = 0.0f, s = Clamp01(-c / a);
        else if (t > 1.0f)
            t = 1.0f, s = Clamp01((b - c) / a);
    }
    float p0[3], p1[3];
    for (int j = 0; j < 3; ++j)
    {
        p0[j] = pOrigin0[j] + s * pDirection0[j];
        p1[j] = pOrigin1[j] + t * pDirection1[j];
    }
    if (pS0)
        *pS0 = s;
    if (pS1)
        *pS1 = t;
    return SqrDistance(p0, p1);
}

float KxSqrDistancePointTriangle(const float* pPoint, const float* v0, const float* pEdge0, const float* pEdge1,
                                 float* pS, float* pT)
{
    // Regions of the (s, t) plane by the barycentric tests of the closest-feature walk.
    float ap[3];
    Sub(ap, pPoint, v0);
    const float d1 = Dot(pEdge0, ap), d2 = Dot(pEdge1, ap);
    float s = 0.0f, t = 0.0f;
    // The same two dot products measured from the other corners: d3 and d4 from the end of edge 0,
    // d5 and d6 from the end of edge 1, without building those vectors.
    const float d3 = Dot(pEdge0, ap) - Dot(pEdge0, pEdge0), d4 = Dot(pEdge1, ap) - Dot(pEdge1, pEdge0);
    const float d5 = Dot(pEdge0, ap) - Dot(pEdge0, pEdge1), d6 = Dot(pEdge1, ap) - Dot(pEdge1, pEdge1);
    // Unnormalised weights of the three corners; a weight that is not positive puts the point
    // beyond the edge opposite that corner.
    const float vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
    if (d1 <= 0.0f && d2 <= 0.0f)
        s = t = 0.0f;
    else if (d3 >= 0.0f && d4 <= d3)
        s = 1.0f, t = 0.0f;
    else if (d6 >= 0.0f && d5 <= d6)
        s = 0.0f, t = 1.0f;
    else if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        s = d1 / (d1 - d3), t = 0.0f;
    else if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        s = 0.0f, t = d2 / (d2 - d6);
    else if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        t = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        s = 1.0f - t;
    }
    else
    {
        // Over the interior the weights are divided by their sum. For edges (4,0,0) and (0,4,0)
        // and a point at (1,2,5) from v0, va = 64, vb = 64 and vc = 128, so s = 0.25, t = 0.5 and
        // the squared distance is 25.
        const float fDenominator = va + vb + vc;
        s = std::fabs(fDenominator) < 1e-30f ? 0.0f : vb / fDenominator;
        t = std::fabs(fDenominator) < 1e-30f ? 0.0f : vc / fDenominator;
    }
    float q[3];
    for (int j = 0; j < 3; ++j)
        q[j] = v0[j] + s * pEdge0[j] + t * pEdge1[j];
    if (pS)
        *pS = s;
    if (pT)
        *pT = t;
    return SqrDistance(pPoint, q);
}

float KxSqrDistanceSegmentTriangle(const float* pStart, const float* pEnd, const float* v0, const float* v1,
                                   const float* v2, float* pR, float* pS, float* pT)
{
    float D[3], E0[3], E1[3], N[3];
    Sub(D, pEnd, pStart);
    Sub(E0, v1, v0);
    Sub(E1, v2, v0);
    KxCross(N, E0, E1);
    float r = 0.0f, s = 0.0f, t = 0.0f;
    const float fND = Dot(N, D);
    if (std::fabs(fND) >= kTiny)
    {
        // The segment's line crosses the plane: a crossing inside the triangle and the segment is a contact.
        float w[3];
        Sub(w, v0, pStart);
        const float fR = Dot(N, w) / fND;
        if (fR >= 0.0f && fR <= 1.0f)
        {
            float p[3];
            for (int j = 0; j < 3; ++j)
                p[j] = pStart[j] + fR * D[j] - v0[j];
            // Solves for s and t of the crossing point from dot products of the edges; the divisor
            // is 0 when the edges are parallel.
            const float d00 = Dot(E0, E0), d01 = Dot(E0, E1), d11 = Dot(E1, E1);
            const float d20 = Dot(p, E0), d21 = Dot(p, E1);
            const float fDenominator = d00 * d11 - d01 * d01;
            if (fDenominator > 0.0f)
            {
                const float fS = (d11 * d20 - d01 * d21) / fDenominator;
                const float fT = (d00 * d21 - d01 * d20) / fDenominator;
                if (fS >= 0.0f && fT >= 0.0f && fS + fT <= 1.0f)
                {
                    if (pR)
                        *pR = fR;
                    if (pS)
                        *pS = fS;
                    if (pT)
                        *pT = fT;
                    return 0.0f;
                }
            }
        }
    }
    // Otherwise the nearest pair lies on the triangle's edges or at an end of the segment; ties keep the
    // earlier candidate.
    float fBest = 0.0f;
    bool bFirst = true;
    auto take = [&](float d2, float fR, float fS, float fT)
    {
        if (bFirst || d2 < fBest)
        {
            fBest = d2, r = fR, s = fS, t = fT;
            bFirst = false;
        }
    };
    float a = 0.0f, b = 0.0f;
    take(KxSqrDistanceSegmentSegment(pStart, D, v0, E0, &a, &b), a, b, 0.0f);
    take(KxSqrDistanceSegmentSegment(pStart, D, v0, E1, &a, &b), a, 0.0f, b);
    // The third edge starts at v1, so a point b along it is v0 + (1 - b) E0 + b E1.
    float E2[3];
    Sub(E2, v2, v1);
    take(KxSqrDistanceSegmentSegment(pStart, D, v1, E2, &a, &b), a, 1.0f - b, b);
    // The triangle's interior can only be nearest to an end of a segment that doesn't pierce it,
    // so the two ends complete the candidates.
    take(KxSqrDistancePointTriangle(pStart, v0, E0, E1, &a, &b), 0.0f, a, b);
    take(KxSqrDistancePointTriangle(pEnd, v0, E0, E1, &a, &b), 1.0f, a, b);
    if (pR)
        *pR = r;
    if (pS)
        *pS = s;
    if (pT)
        *pT = t;
    return fBest;
}
