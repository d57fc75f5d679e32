// The curve and surface builders of iL3DNode: the definitions are stored in the element, and uniform
// cubic ones get each segment's or patch's polynomial coefficients; the device tessellates them.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMaterialQuery.h"
#include "engine/objects/KxSpline.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"

#include "KLib/Utility/GUtLog.h"

#include <algorithm>

namespace
{
// Control counts above this are refused: the arrays they name come from scripts.
constexpr int kMaxControlPoints = 1 << 20;

// Rows give the coefficients of t^3, t^2, t and 1 for four consecutive control points.
constexpr float kBasis[16] = {-1.0f / 6, 0.5f, -0.5f, 1.0f / 6, 0.5f,     -1.0f,    0.5f,     0.0f,
                              -0.5f,     0.0f, 0.5f,  0.0f,     1.0f / 6, 2.0f / 3, 1.0f / 6, 0.0f};

// A null array is refused here as well and leaves the same log line as a bad count. Callers size
// their copies from iCount once this returns true.
bool CountOk(const char* pWhat, const float* pPoints, int iCount, int iLeast)
{
    if (pPoints && iCount >= iLeast && iCount <= kMaxControlPoints)
        return true;
    GUtLogPrintf("%s: %d control points refused (at least %d)\n", pWhat, iCount, iLeast);
    return false;
}

bool DegreeOk(const char* pWhat, int iDegree)
{
    if (iDegree >= 1 && iDegree <= KX_MAX_SPLINE_DEGREE)
        return true;
    GUtLogPrintf("%s: degree %d refused\n", pWhat, iDegree);
    return false;
}

// One segment from four control points: rows t^3, t^2, t, 1 of x, y, z.
void AppendSegment(std::vector<float>& segments, const float* p0, const float* p1, const float* p2,
                   const float* p3)
{
    const float* p[4] = {p0, p1, p2, p3};
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 3; ++j)
        {
            // Each basis row is multiplied with one axis of the four points. For x values 0, 1, 2,
            // 3 the rows give 0, 0, 1 and 1, so x(t) = 1 + t: the segment runs from 1 to 2,
            // between the two middle points.
            float f = 0.0f;
            for (int k = 0; k < 4; ++k)
                f += kBasis[r * 4 + k] * p[k][j];
            segments.push_back(f);
        }
}

// Each segment moves one point along, so n points give n - 3 segments when open and n when closed:
// 6 points make 3 or 6. The old segments are dropped first, so this can run again after m_Points
// has changed.
void BuildCurveSegments(iL3DCurve& c)
{
    const int n = static_cast<int>(c.m_Points.size() / 3);
    const float* P = c.m_Points.data();
    auto at = [P](int i) { return P + static_cast<std::ptrdiff_t>(i) * 3; };
    c.m_Segments.clear();
    for (int s = 0; s + 3 < n; ++s)
        AppendSegment(c.m_Segments, at(s), at(s + 1), at(s + 2), at(s + 3));
    if (!c.m_iOpen && n >= 3)
    {
        // The closing segments wrap round to the first points. With n = 3 the loop above adds
        // nothing and these use points 0 1 2 0, 1 2 0 1 and 2 0 1 2, which is why three points are
        // enough for a closed curve.
        AppendSegment(c.m_Segments, at(n - 3), at(n - 2), at(n - 1), at(0));
        AppendSegment(c.m_Segments, at(n - 2), at(n - 1), at(0), at(1 % n));
        AppendSegment(c.m_Segments, at(n - 1), at(0), at(1 % n), at(2 % n));
    }
    c.m_iSegmentCount = static_cast<int>(c.m_Segments.size() / 12);
}

// Needs one weight for each point: i / 3 turns a coordinate's index into its point's, so
// coordinates 3, 4 and 5 all take weight 1.
void Weigh(const std::vector<float>& points, const std::vector<float>& weights, std::vector<float>& out)
{
    out.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        out[i] = points[i] * weights[i / 3];
}

int CurveNeed(bool bCubic, bool bOpen)
{
    return bCubic && !bOpen ? 3 : 4;
}

// The arrays of a knotted curve replaced; false when nothing may change.
bool ModifyKnotted(iL3DCurve& c, const float* pPoints, const float* pKnots, const float* pWeights, int iCount)
{
    // Only knotted curves are changed here; CubicUBSpline leaves m_Knots empty.
    if (c.m_Knots.empty())
        return false;
    const int iCurrent = static_cast<int>(c.m_Points.size() / 3);
    // A count of zero or less keeps the present count, and a null array then leaves the stored one
    // as it is.
    if (iCount <= 0)
        iCount = iCurrent;
    // A new count needs both new arrays, and a rational curve its weights too, else the arrays would
    // disagree in length.
    if (iCount != iCurrent && (!pPoints || !pKnots || (c.m_iRational && !pWeights)))
        return false;
    if (!CountOk("ModifyBSpline", pPoints ? pPoints : c.m_Points.data(), iCount, c.m_iDegree + 1))
        return false;
    // Nothing is written before this line, so a refused change leaves the curve whole. The lengths
    // follow from the degree: 7 points of degree 3 make 4 segments and need 7 + 3 + 1 = 11 knots.
    c.m_iSegmentCount = iCount - c.m_iDegree;
    if (pPoints)
        c.m_Points.assign(pPoints, pPoints + static_cast<std::size_t>(iCount) * 3);
    if (pKnots)
        c.m_Knots.assign(pKnots, pKnots + iCount + c.m_iDegree + 1);
    if (pWeights)
        c.m_Weights.assign(pWeights, pWeights + iCount);
    // The weighted points follow every change so the device never reads a stale net.
    if (c.m_iRational)
        Weigh(c.m_Points, c.m_Weights, c.m_WeightedPoints);
    return true;
}
} // namespace

// Last step shared by the curve and surface builders. iCount must be at least 1, since the first
// point seeds the box and the sums are divided by the count; the builders' count checks ensure it.
void iL3DNode::FinishSplineElement(iL3DElement* e, const float* pPoints, long long iCount, int iMaterial,
                                   int bUpdateBounds)
{
    // Holds min and max of x, of y and of z, then the mean of the points. The mean is not the
    // middle of the box: x values 0, 0 and 3 give 0, 3 and a mean of 1.
    float box[KX_BOUNDS_FLOATS] = {pPoints[0], pPoints[0], pPoints[1], pPoints[1], pPoints[2],
                                   pPoints[2], 0,          0,          0};
    for (long long i = 0; i < iCount; ++i)
    {
        const float* p = pPoints + i * 3;
        for (int j = 0; j < 3; ++j)
        {
            box[2 * j] = std::min(box[2 * j], p[j]);
            box[2 * j + 1] = std::max(box[2 * j + 1], p[j]);
            box[6 + j] += p[j];
        }
    }
    for (int j = 0; j < 3; ++j)
        box[6 + j] /= static_cast<float>(iCount);
    e->m_Bounds.assign(box, box + KX_BOUNDS_FLOATS);
    KxAddMaterialReference(iMaterial, 1);
    if (bUpdateBounds)
        m_Bounds.Compute(this, 0);
    m_iGeometryChanged = 1;
    e->m_uFlags = KX_ELEMENT_REBUILD | (m_iRenderMode == WIREFRAME ? KX_ELEMENT_WIREFRAME : 0);
}

// m_Knots stays empty, which is how the Modify methods tell this curve from a knotted one.
// BuildCurveSegments needs m_iOpen and m_Points set before it runs, and it fills in the segment
// count.
void iL3DNode::CubicUBSpline(const float* pPoints, int iCount, int iMaterial, int bOpen, int bUpdateBounds,
                             int iSteps)
{
    if (!CountOk("CubicUBSpline", pPoints, iCount, CurveNeed(true, bOpen != 0)))
        return;
    auto* c = new iL3DCurve;
    c->m_iOpen = bOpen ? 1 : 0;
    c->m_iMaterial = iMaterial;
    c->m_iDegree = 3;
    c->m_iSteps = iSteps;
    c->m_Points.assign(pPoints, pPoints + static_cast<std::size_t>(iCount) * 3);
    BuildCurveSegments(*c);
    FinishSplineElement(NewElement(BSPLINE, c), pPoints, iCount, iMaterial, bUpdateBounds);
}

void iL3DNode::BSpline(int iDegree, const float* pPoints, int iCount, const float* pKnots, int iMaterial,
                       int bUpdateBounds, int iSteps)
{
    NURBSpline(iDegree, pPoints, iCount, pKnots, nullptr, iMaterial, bUpdateBounds, iSteps);
}

// Null weights give a plain B-spline, which is why BSpline only forwards here. The arrays carry no
// lengths: the caller must supply iCount + iDegree + 1 knots and, if any weights, iCount of them.
void iL3DNode::NURBSpline(int iDegree, const float* pPoints, int iCount, const float* pKnots,
                          const float* pWeights, int iMaterial, int bUpdateBounds, int iSteps)
{
    if (!DegreeOk("BSpline", iDegree) || !CountOk("BSpline", pPoints, iCount, iDegree + 1) || !pKnots)
        return;
    auto* c = new iL3DCurve;
    c->m_iRational = pWeights ? 1 : 0;
    c->m_iMaterial = iMaterial;
    c->m_iDegree = iDegree;
    c->m_iSteps = iSteps;
    // Counts the knot spans the curve runs over, empty ones between equal knots included: 6 points
    // of degree 3 give 3.
    c->m_iSegmentCount = iCount - iDegree;
    c->m_Points.assign(pPoints, pPoints + static_cast<std::size_t>(iCount) * 3);
    c->m_Knots.assign(pKnots, pKnots + iCount + iDegree + 1);
    if (pWeights)
    {
        c->m_Weights.assign(pWeights, pWeights + iCount);
        Weigh(c->m_Points, c->m_Weights, c->m_WeightedPoints);
    }
    FinishSplineElement(NewElement(BSPLINE, c), pPoints, iCount, iMaterial, bUpdateBounds);
}

// Works on the current element and keeps its open or closed state, so a closed curve still accepts
// three points. The coefficients are derived from the points and have to be rebuilt with them.
void iL3DNode::ModifyCubicUBSpline(const float* pPoints, int iCount)
{
    iL3DElement* e = m_pCurrentElement;
    if (!e || e->m_iKind != BSPLINE || !e->m_pData)
        return;
    auto* c = static_cast<iL3DCurve*>(e->m_pData);
    if (c->m_iRational)
        return;
    if (c->m_Knots.empty())
    {
        if (!CountOk("ModifyCubicUBSpline", pPoints, iCount, CurveNeed(true, c->m_iOpen != 0)))
            return;
        c->m_Points.assign(pPoints, pPoints + static_cast<std::size_t>(iCount) * 3);
        BuildCurveSegments(*c);
    }
    Update(UPDATE_ALL_DATA, 0);
}

void iL3DNode::ModifyBSpline(const float* pPoints, const float* pKnots, int iCount)
{
    iL3DElement* e = m_pCurrentElement;
    if (e && e->m_iKind == BSPLINE && e->m_pData && !static_cast<iL3DCurve*>(e->m_pData)->m_iRational &&
        ModifyKnotted(*static_cast<iL3DCurve*>(e->m_pData), pPoints, pKnots, nullptr, iCount))
        Update(UPDATE_ALL_DATA, 0);
}

void iL3DNode::ModifyNURBSpline(const float* pPoints, const float* pKnots, const float* pWeights, int iCount)
{
    iL3DElement* e = m_pCurrentElement;
    // Null weights keep the stored ones while the count is unchanged; the weighted points are
    // worked out again either way.
    if (e && e->m_iKind == BSPLINE && e->m_pData && static_cast<iL3DCurve*>(e->m_pData)->m_iRational &&
        ModifyKnotted(*static_cast<iL3DCurve*>(e->m_pData), pPoints, pKnots, pWeights, iCount))
        Update(UPDATE_ALL_DATA, 0);
}

void iL3DNode::CubicUBSplineSurface(const float* pPoints, int iCountU, int iCountV, int iMaterial,
                                    int bTwoSided, int bUpdateBounds, int iStepsU, int iStepsV)
{
    // The product is tested in 64 bits before it is formed as an int for CountOk, so the order of
    // these tests matters: 65536 by 65536 would not fit an int.
    if (iCountU < 4 || iCountV < 4 || static_cast<long long>(iCountU) * iCountV > kMaxControlPoints ||
        !CountOk("CubicUBSplineSurface", pPoints, iCountU * iCountV, 16))
        return;
    auto* s = new iL3DSurface;
    s->m_iMaterial = iMaterial;
    s->m_iTwoSided = bTwoSided;
    s->m_iColumns = iCountU;
    s->m_iRows = iCountV;
    s->m_iStepsU = iStepsU;
    s->m_iStepsV = iStepsV;
    s->m_Points.assign(pPoints, pPoints + static_cast<std::size_t>(iCountU) * iCountV * 3);
    s->m_iPatchesU = iCountU - 3;
    s->m_iPatchesV = iCountV - 3;
    // A patch takes 48 floats, 16 coefficients for each of x, y and z. A grid of 5 by 4 points
    // gives 2 by 1 patches, so 96 floats.
    s->m_Patches.reserve(static_cast<std::size_t>(s->m_iPatchesU) * s->m_iPatchesV * 48);
    float transposed[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transposed[c * 4 + r] = kBasis[r * 4 + c];
    // Patches are stored along U first, then V, with the x, y and z blocks of a patch together. In
    // a block, row r belongs to u^(3-r) and column c to v^(3-c).
    for (int i = 0; i < s->m_iPatchesV; ++i)
        for (int j = 0; j < s->m_iPatchesU; ++j)
            for (int x = 0; x < 3; ++x)
            {
                // G[r][c]: point (u = j + r, v = i + c); the patch is M G M^T.
                float G[16], MG[16], patch[16];
                // The points run along U fastest, so one step in V skips iCountU of them. In a
                // grid 5 wide, the point u = 1, v = 2 is number 2 * 5 + 1 = 11.
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c)
                        G[r * 4 + c] = pPoints[(static_cast<std::size_t>(i + c) * iCountU + j + r) * 3 + x];
                KxMultiplyMatrices(MG, kBasis, G, 4, 4, 4);
                KxMultiplyMatrices(patch, MG, transposed, 4, 4, 4);
                s->m_Patches.insert(s->m_Patches.end(), patch, patch + 16);
            }
    FinishSplineElement(NewElement(BSPLINE_SURFACE, s), pPoints, static_cast<long long>(iCountU) * iCountV,
                        iMaterial, bUpdateBounds);
}

void iL3DNode::BSplineSurface(int iDegreeU, int iDegreeV, const float* pPoints, int iCountU, int iCountV,
                              const float* pKnotsU, const float* pKnotsV, int iMaterial, int bTwoSided,
                              int bUpdateBounds, int iStepsU, int iStepsV)
{
    NURBSplineSurface(iDegreeU, iDegreeV, pPoints, iCountU, iCountV, pKnotsU, pKnotsV, nullptr, iMaterial,
                      bTwoSided, bUpdateBounds, iStepsU, iStepsV);
}

void iL3DNode::NURBSplineSurface(int iDegreeU, int iDegreeV, const float* pPoints, int iCountU, int iCountV,
                                 const float* pKnotsU, const float* pKnotsV, const float* pWeights,
                                 int iMaterial, int bTwoSided, int bUpdateBounds, int iStepsU, int iStepsV)
{
    // Each direction needs at least one point more than its degree. For degree 1 both ways that is
    // 2 by 2 points, hence the 4 given to CountOk.
    if (!DegreeOk("BSplineSurface", iDegreeU) || !DegreeOk("BSplineSurface", iDegreeV) || !pKnotsU ||
        !pKnotsV || iCountU <= iDegreeU || iCountV <= iDegreeV ||
        static_cast<long long>(iCountU) * iCountV > kMaxControlPoints ||
        !CountOk("BSplineSurface", pPoints, iCountU * iCountV, 4))
        return;
    const std::size_t n = static_cast<std::size_t>(iCountU) * iCountV;
    auto* s = new iL3DSurface;
    s->m_iRational = pWeights ? 1 : 0;
    s->m_iMaterial = iMaterial;
    s->m_iTwoSided = bTwoSided;
    s->m_iDegreeU = iDegreeU;
    s->m_iDegreeV = iDegreeV;
    s->m_iColumns = iCountU;
    s->m_iRows = iCountV;
    s->m_iPatchesU = iCountU - iDegreeU;
    s->m_iPatchesV = iCountV - iDegreeV;
    s->m_iStepsU = iStepsU;
    s->m_iStepsV = iStepsV;
    s->m_Points.assign(pPoints, pPoints + n * 3);
    // The U knots go into m_Knots, the V knots into m_KnotsV. Five columns of degree 2 need 5 + 2
    // + 1 = 8 knots and give 3 patches along U.
    s->m_Knots.assign(pKnotsU, pKnotsU + iCountU + iDegreeU + 1);
    s->m_KnotsV.assign(pKnotsV, pKnotsV + iCountV + iDegreeV + 1);
    if (pWeights)
    {
        s->m_Weights.assign(pWeights, pWeights + n);
        Weigh(s->m_Points, s->m_Weights, s->m_WeightedPoints);
    }
    FinishSplineElement(NewElement(BSPLINE_SURFACE, s), pPoints, static_cast<long long>(n), iMaterial,
                        bUpdateBounds);
}
