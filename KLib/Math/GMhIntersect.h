#pragma once
// Segment, ray, point, box, face, triangle and 2D shape tests, and triangle measures. Boxes are float[6]
// (min x, y, z, then max x, y, z), triangles float[9] (T0, T1, T2), rectangles float[4] (min x, min y,
// max x, max y). Segments run from a (t = 0) to b (t = 1). Tests give 1 for a hit, else 0.
#include "KLib/Math/GMhVector.h"

// Three vertices T0, T1, T2 and nothing else.
class GMhTriangle
{
public:
    GMhTriangle() {}
    GMhTriangle(const GMhVector& t0, const GMhVector& t1, const GMhVector& t2) : T0(t0), T1(t1), T2(t2) {}
    GMhTriangle(const GMhTriangle& t) : T0(t.T0), T1(t.T1), T2(t.T2) {}
    GMhTriangle& operator=(const GMhTriangle& t)
    {
        T0 = t.T0;
        T1 = t.T1;
        T2 = t.T2;
        return *this;
    }

    float Area2D() const;
    float Area2DX2() const;
    float Area() const;
    GMhVector Normal() const;

    GMhVector T0, T1, T2;
};

// Signed; positive for counter-clockwise a, b, c.
float GMh2DTriangleArea(const float* a, const float* b, const float* c);
float GMh2DTriangleAreaX2(const float* a, const float* b, const float* c);
// Half the dot product of the two edges from a (not the area of the triangle).
float GMhTriangleArea(const float* a, const float* b, const float* c);
// (T1 - T0) x (T2 - T0), not normalised.
void GMhTriangleNormal(float* out, const float* tri);
// Degrees between the normal and +Z; 0 for a normal shorter than GMH_ERROR.
float GMhTriangleTiltAngle(const float* a, const float* b, const float* c);
// 1, 0 or -1. Inline: path smoothing runs it in its inner loop.
inline int GMh2DOrientation(const float* p, const float* q, const float* r)
{
    const float f = (q[0] - p[0]) * (r[1] - p[1]) - (r[0] - p[0]) * (q[1] - p[1]);
    return f > 0 ? 1 : (f < 0 ? -1 : 0);
}
// Both bounds included, in either order.
bool GMhIsBetween(float a, float b, float v);
int GMh2DIsVertexIntersectRectangle(const float* p, const float* rect);
// An end point on the other segment crosses; collinear segments never do.
inline int GMh2DIsLineIntersectLine(const float* a, const float* b, const float* c, const float* d)
{
    if (GMh2DOrientation(a, b, c) == GMh2DOrientation(a, b, d))
        return 0;
    return GMh2DOrientation(c, d, a) != GMh2DOrientation(c, d, b);
}
int GMh2DIsLineIntersectRectangle(const float* a, const float* b, const float* rect);
// False when the segments do not cross (out not written), else whether the point found lies on cd.
bool GMh2DGetCrossPointLineOnLine(const float* a, const float* b, const float* c, const float* d, float* out);
// True when the perpendicular foot from c lies on pq and strictly within r of c.
bool GMh2DIsLineIntersectCircle(const float* p, const float* q, const float* c, float r);
// Number of crossings 0, 1 or 2; the second crossing always goes to out2.
int GMh2DGetCrossPointLineOnCircle(const float* p, const float* q, const float* c, float r, float* out1,
                                   float* out2);
int GMhIsVertexIntersectAABB(const float* p, const float* box);
// Against the face z = min z (XY), y = min y (XZ), x = min x (YZ) of the box.
int GMhIsLineIntersectSquareXY(const float* a, const float* b, const float* box);
int GMhIsLineIntersectSquareXZ(const float* a, const float* b, const float* box);
int GMhIsLineIntersectSquareYZ(const float* a, const float* b, const float* box);
// The six faces only: a segment wholly inside gives 0.
int GMhIsLineIntersectAABB(const float* a, const float* b, const float* box);
// An end point inside (t 0 or 1), or a face hit; t may be null.
int GMhIsLineIntersectAABB(const float* a, const float* b, const float* box, float* t);
// Slabs x, y, z in turn; t is that of the first face hit in this order, not the nearest.
int GMhIsLineIntersectHollowAABB(const float* a, const float* b, const float* box, float* t = nullptr);
// Edges and vertices count; out and t are written once the plane is hit, also when the triangle is missed.
int GMhIsLineIntersectTriangle(const float* a, const float* b, const float* tri, float* out = nullptr,
                               float* t = nullptr);
// The whole line through origin along dir: a triangle behind the origin hits with a negative t.
int GMhIsRayHitTriangle(const float* origin, const float* dir, const float* tri, float* t);
