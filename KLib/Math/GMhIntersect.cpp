/*
 * Computes triangle measures and hit or crossing-point results for segments, rays, circles,
 * rectangles, boxes and triangles, from plain float arrays and without stored state. The 2D tests
 * build on each other: the rectangle test falls back on the segment-against-segment test, and the
 * crossing-point function runs that same test before it divides. Box tests take two routes: the
 * one without t tries six faces through a shared helper, the one with t tries the end points and
 * then loops over the axes. Optional outputs are skipped when null.
 */
#include "KLib/Math/GMhIntersect.h"

#include "KLib/Utility/GUtAssert.h"

#include <cmath>

float GMhTriangle::Area2D() const
{
    // Dropping z gives the signed area of the triangle's projection on the XY plane, so a vertical
    // triangle measures 0.
    const float a[2] = {T0.x, T0.y}, b[2] = {T1.x, T1.y}, c[2] = {T2.x, T2.y};
    return GMh2DTriangleArea(a, b, c);
}

float GMhTriangle::Area2DX2() const
{
    const float a[2] = {T0.x, T0.y}, b[2] = {T1.x, T1.y}, c[2] = {T2.x, T2.y};
    return GMh2DTriangleAreaX2(a, b, c);
}

float GMhTriangle::Area() const
{
    return GMhTriangleArea(T0, T1, T2);
}

GMhVector GMhTriangle::Normal() const
{
    return (T1 - T0).Cross(T2 - T0);
}

float GMh2DTriangleArea(const float* a, const float* b, const float* c)
{
    return GMh2DTriangleAreaX2(a, b, c) / 2;
}

// Twice the signed area from one determinant. For (0, 0), (4, 0), (0, 3) only b[0] * (c[1] - a[1])
// = 4 * 3 is left, giving 12 and an area of 6; swapping two corners gives -12.
float GMh2DTriangleAreaX2(const float* a, const float* b, const float* c)
{
    return a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]);
}

float GMhTriangleArea(const float* a, const float* b, const float* c)
{
    float e1[3], e2[3];
    GVtSub(e1, b, a);
    GVtSub(e2, c, a);
    return GVtDot(e1, e2) / 2;
}

void GMhTriangleNormal(float* out, const float* tri)
{
    float e1[3], e2[3];
    GVtSub(e1, tri + 3, tri);
    GVtSub(e2, tri + 6, tri);
    GVtCross(out, e1, e2);
}

float GMhTriangleTiltAngle(const float* a, const float* b, const float* c)
{
    float e1[3], e2[3], n[3];
    GVtSub(e1, b, a);
    GVtSub(e2, c, a);
    GVtCross(n, e1, e2);
    float len = GVtLength(n);
    // A triangle collapsed to a line or point has no usable normal, and its length would be the
    // divisor below.
    if (len < GMH_ERROR)
        return 0;
    // Rounding can push the cosine of a flat triangle past -1 or 1; it is held in range, never NaN.
    float f = n[2] / len;
    if (f > 1)
        f = 1;
    else if (f < -1)
        f = -1;
    // A normal along (0, 1, 1) has f near 0.707 and gives 45 degrees; one pointing straight down
    // gives 180.
    return static_cast<float>(std::acos(static_cast<double>(f)) * static_cast<double>(57.29578f));
}

bool GMhIsBetween(float a, float b, float v)
{
    // For a = 5, b = 2, v = 3 the first branch is skipped and the second checks 2 <= 3 <= 5.
    if (a <= b)
        return a <= v && v <= b;
    return b <= v && v <= a;
}

int GMh2DIsVertexIntersectRectangle(const float* p, const float* rect)
{
    return rect[0] <= p[0] && p[0] <= rect[2] && rect[1] <= p[1] && p[1] <= rect[3];
}

int GMh2DIsLineIntersectRectangle(const float* a, const float* b, const float* rect)
{
    if (GMh2DIsVertexIntersectRectangle(a, rect) || GMh2DIsVertexIntersectRectangle(b, rect))
        return 1;
    // With both ends outside, a segment through the rectangle separates at least one corner from
    // its opposite one, so it must cross one of the two diagonals. Testing those two replaces
    // testing four sides.
    const float d0[2] = {rect[0], rect[1]}, d1[2] = {rect[2], rect[3]};
    if (GMh2DIsLineIntersectLine(a, b, d0, d1))
        return 1;
    const float e0[2] = {rect[0], rect[3]}, e1[2] = {rect[2], rect[1]};
    return GMh2DIsLineIntersectLine(a, b, e0, e1);
}

bool GMh2DGetCrossPointLineOnLine(const float* a, const float* b, const float* c, const float* d, float* out)
{
    // This also guards the divisions below: parallel or zero-length segments give equal
    // orientations and leave here.
    if (!GMh2DIsLineIntersectLine(a, b, c, d))
        return false;
    float u[2] = {b[0] - a[0], b[1] - a[1]};
    float w[2] = {d[0] - c[0], d[1] - c[1]};
    GVtNormalize2D(u);
    GVtNormalize2D(w);
    // k is the distance from c along the unit direction w. For a (0, 0), b (2, 2), c (0, 2), d (2,
    // 0) it is about 1.414, which leads to the point (1, 1).
    float k = ((a[0] - c[0]) * u[1] - (a[1] - c[1]) * u[0]) / (u[1] * w[0] - u[0] * w[1]);
    out[0] = c[0] + w[0] * k;
    out[1] = w[1] * k + c[1];
    return GMhIsBetween(c[0], d[0], out[0]) && GMhIsBetween(c[1], d[1], out[1]);
}

bool GMh2DIsLineIntersectCircle(const float* p, const float* q, const float* c, float r)
{
    float d[2] = {q[0] - p[0], q[1] - p[1]};
    float fLenSqr = GVtLength2DSqr(d);
    if (fLenSqr == 0)
        return false;
    // Position of the perpendicular foot as a fraction of pq. With p (0, 0), q (4, 0), c (5, 0) it
    // is 20 / 16 = 1.25, so the result is false even for r = 2, where q itself is inside the
    // circle.
    float k = ((c[0] - p[0]) * d[0] + (c[1] - p[1]) * d[1]) / fLenSqr;
    if (!(k >= 0 && k <= 1))
        return false;
    float f[2] = {p[0] + d[0] * k, p[1] + d[1] * k};
    return GMh2DDistanceSqr(f, c) < r * r;
}

int GMh2DGetCrossPointLineOnCircle(const float* p, const float* q, const float* c, float r, float* out1,
                                   float* out2)
{
    float d[2] = {q[0] - p[0], q[1] - p[1]};
    float e[2] = {p[0] - c[0], p[1] - c[1]};
    // Coefficients of qa * t * t + qb * t + qc = 0 for the points of pq at distance r from c. From
    // (-2, 0) to (2, 0) with a unit circle at the origin they are 16, -16 and 3, so t is 0.25 and
    // 0.75 and the points are (-1, 0) and (1, 0).
    float qa = d[0] * d[0] + d[1] * d[1];
    float qb = 2 * (d[0] * e[0] + d[1] * e[1]);
    float qc = e[0] * e[0] + e[1] * e[1] - r * r;
    // A segment of no length counts only if its point is exactly on the circle; this also keeps 2
    // * qa from being a zero divisor.
    if (qa == 0)
    {
        if (qc != 0)
            return 0;
        out1[0] = p[0];
        out1[1] = p[1];
        return 1;
    }
    float disc = qb * qb - 4 * qa * qc;
    if (disc > 0)
    {
        float s = GMhSqrt(disc);
        float t1 = (-qb - s) / (2 * qa);
        float t2 = (s - qb) / (2 * qa);
        int n = 0;
        if (t1 >= 0 && t1 <= 1)
        {
            out1[0] = p[0] + t1 * d[0];
            out1[1] = p[1] + t1 * d[1];
            n = 1;
        }
        // When only this root lies on the segment, the result is 1 with the point in out2 and out1
        // untouched.
        if (t2 >= 0 && t2 <= 1)
        {
            out2[0] = p[0] + t2 * d[0];
            out2[1] = p[1] + t2 * d[1];
            return n + 1;
        }
        return n;
    }
    if (disc == 0)
    {
        // A tangent line has one double root, reported through out1.
        float t = -qb / (2 * qa);
        if (!(t >= 0 && t <= 1))
            return 0;
        out1[0] = p[0] + t * d[0];
        out1[1] = p[1] + t * d[1];
        return 1;
    }
    return 0;
}

int GMhIsVertexIntersectAABB(const float* p, const float* box)
{
    return box[0] <= p[0] && p[0] <= box[3] && box[1] <= p[1] && p[1] <= box[4] && box[2] <= p[2] &&
           p[2] <= box[5];
}

namespace
{
// Segment against the face plane k = box min k, over the rectangle of the two other axes (i, j).
int LineIntersectFace(const float* a, const float* b, const float* box, int i, int j, int k)
{
    float h = box[k];
    float dk = b[k] - a[k];
    // A segment parallel to the face has no single crossing with its plane. It can hit only by
    // lying in that plane, which turns the question into the 2D rectangle test.
    if (GMhAbs(dk) < GMH_ERROR)
    {
        if (GMhAbs(a[k] - h) < GMH_ERROR)
        {
            const float a2[2] = {a[i], a[j]}, b2[2] = {b[i], b[j]};
            const float rect[4] = {box[i], box[j], box[3 + i], box[3 + j]};
            return GMh2DIsLineIntersectRectangle(a2, b2, rect);
        }
        return 0;
    }
    // Both ends strictly on one side cannot reach the plane; an end exactly on it goes on.
    if ((h > a[k] && h > b[k]) || (h < a[k] && h < b[k]))
        return 0;
    float t = (h - a[k]) / dk;
    float fI = a[i] + (b[i] - a[i]) * t;
    if (fI < box[i] || fI > box[3 + i])
        return 0;
    float fJ = a[j] + t * (b[j] - a[j]);
    return box[j] <= fJ && fJ <= box[3 + j];
}
} // namespace

int GMhIsLineIntersectSquareXY(const float* a, const float* b, const float* box)
{
    return LineIntersectFace(a, b, box, 0, 1, 2);
}

int GMhIsLineIntersectSquareXZ(const float* a, const float* b, const float* box)
{
    return LineIntersectFace(a, b, box, 0, 2, 1);
}

int GMhIsLineIntersectSquareYZ(const float* a, const float* b, const float* box)
{
    return LineIntersectFace(a, b, box, 1, 2, 0);
}

int GMhIsLineIntersectAABB(const float* a, const float* b, const float* box)
{
    // The face helpers look only at the minimum side of their fixed axis, so the far faces are
    // reached by moving that minimum in a local copy.
    float f[6];
    for (int i = 0; i < 6; ++i)
        f[i] = box[i];
    if (GMhIsLineIntersectSquareXY(a, b, f))
        return 1;
    f[2] = box[5];
    if (GMhIsLineIntersectSquareXY(a, b, f))
        return 1;
    // The YZ and XZ tests use z as a rectangle bound, so the true minimum must be back before they
    // run.
    f[2] = box[2];
    if (GMhIsLineIntersectSquareYZ(a, b, f))
        return 1;
    f[0] = box[3];
    if (GMhIsLineIntersectSquareYZ(a, b, f))
        return 1;
    // The XZ test needs the real x range again.
    f[0] = box[0];
    if (GMhIsLineIntersectSquareXZ(a, b, f))
        return 1;
    f[1] = box[4];
    return GMhIsLineIntersectSquareXZ(a, b, f);
}

int GMhIsLineIntersectAABB(const float* a, const float* b, const float* box, float* t)
{
    if (GMhIsVertexIntersectAABB(a, box))
    {
        if (t)
            *t = 0;
        return 1;
    }
    // The start is tested first, so a segment wholly inside reports t = 0.
    if (GMhIsVertexIntersectAABB(b, box))
    {
        if (t)
            *t = 1;
        return 1;
    }
    return GMhIsLineIntersectHollowAABB(a, b, box, t);
}

int GMhIsLineIntersectHollowAABB(const float* a, const float* b, const float* box, float* t)
{
    float d[3];
    GVtSub(d, b, a);
    for (int k = 0; k < 3; ++k)
    {
        // A segment that does not move along this axis cannot pass through its two faces, and
        // dividing by d[k] would fail.
        if (d[k] == 0)
            continue;
        int i = k == 0 ? 1 : 0;
        int j = k == 2 ? 1 : 2;
        for (int iSide = 0; iSide < 2; ++iSide)
        {
            // The minimum face comes first whatever the direction. For a unit box at the origin
            // and x running from 3 to -1, this gives (0 - 3) / -4 = 0.75 and returns it, although
            // x = 1 is met at 0.5.
            float fT = (box[3 * iSide + k] - a[k]) / d[k];
            if (fT < 0 || fT > 1)
                continue;
            float fI = a[i] + fT * d[i];
            float fJ = a[j] + fT * d[j];
            if (box[i] <= fI && fI <= box[3 + i] && box[j] <= fJ && fJ <= box[3 + j])
            {
                if (t)
                    *t = fT;
                return 1;
            }
        }
    }
    return 0;
}

int GMhIsLineIntersectTriangle(const float* a, const float* b, const float* tri, float* out, float* t)
{
    float d[3], e1[3], e2[3], n[3];
    GVtSub(d, b, a);
    GVtSub(e1, tri + 3, tri);
    GVtSub(e2, tri + 6, tri);
    GVtCross(n, e1, e2);
    float den = GVtDot(n, d);
    // den is near zero for a segment parallel to the plane, even one lying in it, and for a
    // triangle without area.
    if (GMhAbs(den) < GMH_ERROR)
        return 0;
    float fT = (GVtDot(n, tri) - GVtDot(n, a)) / den;
    if (fT < 0 || fT > 1)
        return 0;
    if (t)
        *t = fT;
    float x[3] = {a[0] + fT * d[0], a[1] + fT * d[1], a[2] + fT * d[2]};
    if (out)
        GVtAssign(out, x);
    // Vectors from the plane point to the corners: their successive cross products point the same
    // way when the point is inside. On an edge one product is zero, and the >= 0 style of the
    // tests lets it pass.
    float ka[3], kb[3], kc[3], ca[3], cb[3], cc[3];
    GVtSub(ka, tri, x);
    GVtSub(kb, tri + 3, x);
    GVtSub(kc, tri + 6, x);
    GVtCross(ca, ka, kb);
    GVtCross(cb, kb, kc);
    GVtCross(cc, kc, ka);
    if (GVtDot(ca, cb) < 0 || GVtDot(cb, cc) < 0)
        return 0;
    return GVtDot(cc, ca) >= 0;
}

int GMhIsRayHitTriangle(const float* origin, const float* dir, const float* tri, float* t)
{
    float e1[3], e2[3], p[3];
    GVtSub(e1, tri + 3, tri);
    GVtSub(e2, tri + 6, tri);
    // Solves origin + t * dir = T0 + u * e1 + v * e2 without computing the plane first. det near
    // zero means that dir is parallel to the triangle or the triangle has no area.
    GVtCross(p, dir, e2);
    float det = GVtDot(e1, p);
    if (GMhAbs(det) < GMH_ERROR)
        return 0;
    float inv = 1.0f / det;
    float s[3];
    GVtSub(s, origin, tri);
    float u = GVtDot(s, p) * inv;
    if (u < 0 || u > 1)
        return 0;
    float q[3];
    GVtCross(q, s, e1);
    float v = GVtDot(dir, q) * inv;
    // u and v are the weights of T1 and T2, so their sum may not exceed 1. For the corners (0, 0,
    // 0), (1, 0, 0), (0, 1, 0), an origin (0.25, 0.25, 2) and dir (0, 0, -1), u and v are 0.25 and
    // t is 2.
    if (v < 0 || u + v > 1)
        return 0;
    // t counts in lengths of dir, so it is a distance only for a unit dir.
    if (t)
        *t = GVtDot(e2, q) * inv;
    return 1;
}
