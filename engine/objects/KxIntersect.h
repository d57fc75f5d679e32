#pragma once
// Exact contact tests between rays, segments, triangles and oriented boxes, in world space on floats.
// A box is a centre, three half extents e0, e1, e2 and three unit axes A0, A1, A2 (nine floats, A0
// first), a right-handed orthonormal frame. Triangles are three points.

// The unit normal of (v1 - v0) x (v2 - v0); zero when the cross product's squared length is below
// 0.00001.
void KxTriangleNormal(float* pOut, const float* v0, const float* v1, const float* v2);

// 1 when the ray hits the front side of the triangle (t > -0.00001 along the direction). The plane
// (nx, ny, nz, d with n.p + d = 0) is written in any case; the hit point whenever the plane is crossed
// ahead, inside or not; the distance |t direction| on a hit. pDistance and pPlane may be null.
int KxIntersectRayTriangle(float* pHit, float* pDistance, const float* pOrigin, const float* pDirection,
                           const float* v0, const float* v1, const float* v2, float* pPlane);

// 1 when the segment touches or crosses the box.
int KxTestSegmentBox(const float* pStart, const float* pEnd, const float* pCentre, const float* pAxes,
                     const float* pHalf);
// 1 when the triangle and the box overlap (13 separating axes).
int KxTestTriangleBox(const float* v0, const float* v1, const float* v2, const float* pCentre,
                      const float* pHalf, const float* pAxes);
// 1 when the two boxes overlap (15 separating axes); touching counts.
int KxTestBoxBox(const float* pCentreA, const float* pCentreB, const float* pHalfA, const float* pHalfB,
                 const float* pAxesA, const float* pAxesB);
// 1 when the triangles intersect (interval test, 0.00001 tolerance on plane distances).
int KxTestTriangleTriangle(const float* v0, const float* v1, const float* v2, const float* u0,
                           const float* u1, const float* u2);
// Coplanar triangles with the first one's normal: 1 when an edge of one crosses an edge of the other.
// A triangle wholly inside the other without a crossing gives 0.
int KxTestCoplanarTriangles(const float* pNormal, const float* v0, const float* v1, const float* v2,
                            const float* u0, const float* u1, const float* u2);

// Clips the segment against the box's three slabs (Liang-Barsky, in the box's frame). 1 when they touch;
// the surface points where the segment enters and leaves (0, 1 or 2, six floats of room) and their
// number go out. A segment wholly inside touches with no point.
int KxClipSegmentBox(const float* pStart, const float* pEnd, const float* pCentre, const float* pAxes,
                     const float* pHalf, float* pPoints, int* pCount);
// Closest points of two segments origin + s direction, s in [0, 1]; the squared distance. Outputs may
// be null.
float KxSqrDistanceSegmentSegment(const float* pOrigin0, const float* pDirection0, const float* pOrigin1,
                                  const float* pDirection1, float* pS0, float* pS1);
// Closest point V0 + s E0 + t E1 (s, t >= 0, s + t <= 1) of a triangle to a point; the squared distance.
float KxSqrDistancePointTriangle(const float* pPoint, const float* v0, const float* pEdge0, const float* pEdge1,
                                 float* pS, float* pT);
// Closest points of the segment start + r (end - start) and the triangle V0 + s E0 + t E1; the squared
// distance. Outputs may be null.
float KxSqrDistanceSegmentTriangle(const float* pStart, const float* pEnd, const float* v0, const float* v1,
                                   const float* v2, float* pR, float* pS, float* pT);
