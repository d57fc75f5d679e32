/*
 * Answers whether collision volumes touch triangles, lines, boxes and each other. The shared base
 * keeps the half sizes and the radius and asserts on questions its kind does not answer; the
 * sphere, the oriented box and the axis-aligned box override those they can. Volume against volume
 * goes through _PairTest, which picks the intersection routine by class id. Position and axes are
 * read from the node at the time of the call, globally or in the frame of its space, so the
 * caller's data has to be in the matching frame.
 */
#include "WLib/MSnBound.h"

#include "KLib/Math/GMhIntersect.h"
#include "KLib/Math/GMhVolume.h"
#include "KLib/Utility/GUtAssert.h"

namespace
{
// Unit axes of a box: the normalised rows of a matrix.
void AxesOf(const GMhM12& m, float* pfAxes)
{
    // Each of the three rows is normalised by itself, so a scale in the matrix does not reach the
    // box tests; they take their extents from m_Size alone.
    for (int i = 0; i < 9; ++i)
        pfAxes[i] = m[i];
    for (int i = 0; i < 3; ++i)
        GVtNormalize(pfAxes + 3 * i);
}

const float s_afWorldAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Turns centre and half sizes into the layout the box routines take: minimum corner in 0 to 2,
// maximum corner in 3 to 5. Centre 5 and half size 2 on one axis give 3 and 7.
void CornerBox(const float* pfCentre, const float* pfHalf, float* pfBox)
{
    for (int i = 0; i < 3; ++i)
    {
        pfBox[i] = pfCentre[i] - pfHalf[i];
        pfBox[3 + i] = pfCentre[i] + pfHalf[i];
    }
}
} // namespace

MSnBound::MSnBound(int iUniverseIdx) : MSnNode(iUniverseIdx), m_fRadius(0.0f)
{
    // A bound is its own bound.
    m_pBound = this;
    EnableAutoSwitchSpace(false);
}

MSnBound::MSnBound(const MSnBound& source)
    : MSnNode(source, source.BelongUniverseIndex()), GxIMSnBound(), m_Size(source.m_Size), m_fRadius(source.m_fRadius)
{
    // The pointer has to name the new object, not the source, so it is set again here instead of
    // being copied.
    m_pBound = this;
    EnableAutoSwitchSpace(false);
}

MSnNode* MSnBound::Clone()
{
    return new MSnBound(*this);
}

MSnBound::~MSnBound()
{
    // Drops the reference to itself before the MSnNode destructor runs.
    m_pBound = nullptr;
}

BOOL MSnBound::IsCollideTriangle(float*)
{
    GUT_ASSERT(0);
}

BOOL MSnBound::IsCollideNode(MSnNode&)
{
    GUT_ASSERT(0);
}

BOOL MSnBound::IsCollideBound(MSnBound&)
{
    GUT_ASSERT(0);
}

BOOL MSnBound::IsCollideLine(const float*, const float*)
{
    GUT_ASSERT(0);
}

BOOL MSnBound::IsCollideBox(const float*, const float*, BOOL)
{
    GUT_ASSERT(0);
}

void MSnBound::GetVertices(float* faVertex)
{
    GUT_ASSERT(faVertex);
    const GMhVector p(Position());
    // The sizes are half extents, so each corner is the centre plus or minus one full m_Size entry
    // per axis. The first four corners lie on the upper side and the last four below them in the
    // same order.
    const GMhVector f = GMhVector(Face()) * m_Size[1];
    const GMhVector r = GMhVector(Right()) * m_Size[0];
    const GMhVector u = GMhVector(Up()) * m_Size[2];
    const GMhVector corners[8] = {p + f - r + u, p + f + r + u, p - f + r + u, p - f - r + u,
                                  p + f - r - u, p + f + r - u, p - f + r - u, p - f - r - u};
    for (int i = 0; i < 8; ++i)
        GVtAssign(faVertex + 3 * i, corners[i]);
}

BOOL MSnBound::_PairTest(MSnBound& a, MSnBound& b)
{
    const uint32_t uA = a.ClassID();
    const uint32_t uB = b.ClassID();
    // The test relies on the ids from sphere to axis-aligned box being consecutive. The plain
    // MCLSID_BOUND lies below that range and is refused.
    const bool bKnownA = uA >= MCLSID_BOUND_SPHERE && uA <= MCLSID_BOUND_AA;
    const bool bKnownB = uB >= MCLSID_BOUND_SPHERE && uB <= MCLSID_BOUND_AA;
    if (!bKnownA || !bKnownB)
        return FALSE;
    // One order per pair: the lower class id first.
    if (uA > uB)
        return _PairTest(b, a);
    if (uA == MCLSID_BOUND_SPHERE)
    {
        MSnBoundSphere& s = static_cast<MSnBoundSphere&>(a);
        const GMhVector c(s.Position());
        if (uB == MCLSID_BOUND_SPHERE)
        {
            // Squares are compared to save the root, and touching counts as a hit: radii 2 and 3
            // collide up to a squared distance of 25.
            const float fSum = s.m_fRadius + b.m_fRadius;
            return GMhDistanceSqr(c, b.Position()) <= fSum * fSum;
        }
        float afBox[6];
        if (uB == MCLSID_BOUND_CUBE)
        {
            // The sphere's centre is carried into the frame of the turned box, where the box is an
            // axis-aligned one around zero.
            GMhVector local;
            GMtV3MultiplyM12(local, c, b.GIM());
            const GMhVector zero;
            CornerBox(zero, b.m_Size, afBox);
            return GMhIsSphereIntersectAABB(afBox, local, s.m_fSquaredRadius);
        }
        CornerBox(b.Position(), b.m_Size, afBox);
        return GMhIsSphereIntersectAABB(afBox, c, s.m_fSquaredRadius);
    }
    float afAxesA[9];
    float afAxesB[9];
    if (uA == MCLSID_BOUND_CUBE)
    {
        // With the lower id first and spheres done, a cube meets a cube or an axis-aligned box
        // here. The latter gets the world axes, so that one oriented test serves both.
        AxesOf(a.GM(), afAxesA);
        const GMhVector cA(a.Position());
        if (uB == MCLSID_BOUND_CUBE)
            AxesOf(b.GM(), afAxesB);
        else
            for (int i = 0; i < 9; ++i)
                afAxesB[i] = s_afWorldAxes[i];
        return GMhIsOBBIntersectOBB(a.m_Size, cA, afAxesA, b.m_Size, b.Position(), afAxesB);
    }
    // Two axis-aligned boxes are the only pair left, so centres and half sizes are enough.
    const GMhVector cA(a.Position());
    return GMhIsAABBIntersectAABB(a.m_Size, cA, b.m_Size, b.Position());
}

// Sphere.

MSnBoundSphere::MSnBoundSphere(float fRadius, int iUniverseIdx) : MSnBound(iUniverseIdx)
{
    m_fRadius = fRadius;
    m_fSquaredRadius = fRadius * fRadius;
    m_Size = GMhVector(fRadius, fRadius, fRadius);
}

MSnBoundSphere::MSnBoundSphere(const MSnBoundSphere& source)
    : MSnBound(source), m_fSquaredRadius(source.m_fSquaredRadius)
{
}

void MSnBoundSphere::SetSize(float fX, float fY, float fZ)
{
    // The radius is the smallest size, but m_Size keeps all three: 3, 4, 5 give radius 3 and
    // square 9, while GetVertices still spans 3, 4, 5. The stored square must change together with
    // the radius, since _PairTest reads it.
    m_fRadius = GMhMin(fX, GMhMin(fY, fZ));
    m_fSquaredRadius = m_fRadius * m_fRadius;
    m_Size = GMhVector(fX, fY, fZ);
    RebuildDisplay();
}

BOOL MSnBoundSphere::IsCollideTriangle(float* pfTriangle)
{
    // The centre is taken in the frame of the bound's space, so the triangle has to be given in
    // that frame. The tests run from cheap to costly: plane distance, corners, edges, then the
    // inside of the face.
    const GMhVector c(LSPosition());
    const float r = m_fRadius;
    const float fRR = r * r;
    const float* P[3] = {pfTriangle, pfTriangle + 3, pfTriangle + 6};
    GMhVector n;
    GMhTriangleNormal(n, pfTriangle);
    const bool bHasArea = n.SquareOfLength() > 0.0f;
    if (bHasArea)
    {
        GVtNormalize(n);
        // If even the plane is farther away than the radius, no point of the triangle can be
        // reached.
        if (GMhAbs((c - P[0]).Dot(n)) > r)
            return FALSE;
    }
    for (int i = 0; i < 3; ++i)
        if (GMhDistanceSqr(P[i], c) < fRR)
            return TRUE;
    for (int i = 0; i < 3; ++i)
    {
        const GMhVector start(P[i]);
        const GMhVector e = GMhVector(P[(i + 1) % 3]) - start;
        const GMhVector w = c - start;
        const float t = w.Dot(e);
        const float ee = e.Dot(e);
        // Here t is the projection onto the edge scaled by its length, so 0 to ee covers the edge
        // without a root. Edge (4,0,0) from zero and centre (1,2,0) give t 4, ee 16 and squared
        // distance 5 - 16/16 = 4, a hit from radius 2 on. An edge of no length is skipped before
        // the division.
        if (ee > 0.0f && t >= 0.0f && t <= ee && w.SquareOfLength() - t * t / ee <= fRR)
            return TRUE;
    }
    // A triangle without area has no inside to hit.
    if (!bHasArea)
        return FALSE;
    // What remains is a sphere that touches only the face: the line from the centre along the
    // normal must meet the triangle within the radius.
    float t = 0.0f;
    return GMhIsRayHitTriangle(c, n, pfTriangle, &t) && GMhAbs(t) <= r;
}

// Oriented box.

MSnBoundCube::MSnBoundCube(float fX, float fY, float fZ, int iUniverseIdx) : MSnBound(iUniverseIdx)
{
    m_Size = GMhVector(fX, fY, fZ);
    // The radius is the half diagonal, which encloses the box at any turn: half sizes 1, 2, 2 give
    // 3.
    m_fRadius = m_Size.Length();
}

void MSnBoundCube::SetSize(float fX, float fY, float fZ)
{
    m_Size = GMhVector(fX, fY, fZ);
    RebuildDisplay();
}

BOOL MSnBoundCube::IsCollideTriangle(float* pfTriangle)
{
    float afLocal[9];
    // The corners are moved into the box's frame instead of turning the box, so the axis-aligned
    // triangle test can be used.
    for (int i = 0; i < 3; ++i)
        GMtV3MultiplyM12(afLocal + 3 * i, pfTriangle + 3 * i, GIM());
    float afBox[6];
    const GMhVector zero;
    CornerBox(zero, m_Size, afBox);
    return GMhIsAABBIntersectTriangle(afBox, afLocal);
}

BOOL MSnBoundCube::IsCollideBox(const float* pfHalfSize, const float* pfCentre, BOOL bSpaceFrame)
{
    float afAxes[9];
    GMhVector c;
    if (bSpaceFrame)
    {
        // Axes and centre must come from the same frame, the one pfCentre is given in; the other
        // box has the fixed axes of that frame.
        AxesOf(LSM(), afAxes);
        c = GMhVector(LSPosition());
    }
    else
    {
        AxesOf(GM(), afAxes);
        c = GMhVector(Position());
    }
    return GMhIsOBBIntersectOBB(m_Size, c, afAxes, pfHalfSize, pfCentre, s_afWorldAxes);
}

// Axis-aligned box.

MSnBoundAA::MSnBoundAA(float fX, float fY, float fZ, int iUniverseIdx) : MSnBound(iUniverseIdx)
{
    m_Size = GMhVector(fX, fY, fZ);
    m_fRadius = m_Size.Length();
}

void MSnBoundAA::SetSize(float fX, float fY, float fZ)
{
    m_Size = GMhVector(fX, fY, fZ);
    RebuildDisplay();
}

BOOL MSnBoundAA::IsCollideTriangle(float* pfTriangle)
{
    float afBox[6];
    CornerBox(LSPosition(), m_Size, afBox);
    return GMhIsAABBIntersectTriangle(afBox, pfTriangle);
}

BOOL MSnBoundAA::IsCollideLine(const float* pfA, const float* pfB)
{
    float afBox[6];
    // The line is compared with the global position, so both of its ends have to be global.
    CornerBox(Position(), m_Size, afBox);
    return GMhIsLineIntersectAABB(pfA, pfB, afBox);
}

BOOL MSnBoundAA::IsCollideBox(const float* pfHalfSize, const float* pfCentre, BOOL bSpaceFrame)
{
    const GMhVector c(bSpaceFrame ? LSPosition() : Position());
    return GMhIsAABBIntersectAABB(m_Size, c, pfHalfSize, pfCentre);
}
