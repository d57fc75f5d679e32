// Curves and surfaces sampled into render slots.
#include "KLib/Utility/GUtLog.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/KxSpline.h"
#include "engine/objects/iL3DElement.h"

#include <algorithm>
#include <cstring>

namespace
{
// Indices are 16 bits wide, so 65536 vertices is the most a slot can address: the highest index is
// then 65535.
constexpr int kMaxVertices = 65536;
// Upper bound for one step count, per segment, patch or whole spline. The vertex limit is checked
// separately, because steps multiplied by segments or patches can pass it while each count alone
// is in range.
constexpr int kMaxSteps = 4096;

// One message for each way Emit can fail, so that curves and surfaces share its code and still log
// their own wording. The tables below are filled by position, so a new or moved member must be
// matched in all four.
struct Texts
{
    const char* pNoSlot;
    const char* pNoMemory;
    const char* pCreateVb;
    const char* pLockVb;
    const char* pCreateIb;
    const char* pLockIb;
};

const Texts kCubicCurve = {"Get new render list error in forming a cubic spline object\n",
                           "Insufficient memory for creating VB/IB for a Cubic Curve\n",
                           "Failed to create vertex buffer for a cubic spline\n",
                           "Failed to lock vertex buffer for a cubic spline\n",
                           "Failed to create index buffer for a cubic spline\n",
                           "Failed to lock index buffer for a cubic spline\n"};
const Texts kBSplineCurve = {"Get new render list error in forming a B spline object\n",
                             "Insufficient memory for creating VB/IB for a B spline Curve\n",
                             "Failed to create vertex buffer for a B spline\n",
                             "Failed to lock vertex buffer for a B spline\n",
                             "Failed to create index buffer for a B spline\n",
                             "Failed to lock index buffer for a B spline\n"};
const Texts kNurbsCurve = {"Get new render list error in forming a NURB spline object\n",
                           "Insufficient memory for creating VB/IB for a NURBS Curve\n",
                           "Failed to create vertex buffer for a NURBS spline\n",
                           "Failed to lock vertex buffer for a NURBS spline\n",
                           "Failed to create index buffer for a NURBS spline\n",
                           "Failed to lock index buffer for a NURBS spline\n"};
const Texts kSurface = {"Get new render list error in forming a cubic spline surface object\n",
                        "Insufficient memory for creating VB/IB for a cubic spline surface\n",
                        "Failed to create vertex buffer for a cubic spline surface\n",
                        "Failed to lock vertex buffer for a cubic spline surface\n",
                        "Failed to create index buffer for a cubic spline surface\n",
                        "Failed to lock index buffer for a cubic spline surface\n"};

// Drops both buffers and zeroes the counts. The pointers are cleared as well, so a second call on
// the same slot does nothing more and a later build cannot release a buffer twice.
void ReleaseBuffers(Kx2KRenderSlot* p)
{
    if (p->pVertexBuffer)
        p->pVertexBuffer->Release();
    if (p->pIndexBuffer)
        p->pIndexBuffer->Release();
    p->pVertexBuffer = nullptr;
    p->pIndexBuffer = nullptr;
    p->iVertexCount = p->iPrimitiveCount = 0;
}

// One slot from the sampled vertices and indices; on any failure the slot keeps no buffers.
bool Emit(Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet, int iMaterial, uint32_t uFvf,
          int iWords, uint32_t uPrimitive, const std::vector<float>& vertices, const std::vector<uint16_t>& indices,
          uint32_t uIndexBytes, int iPrimitives, const Texts& t)
{
    // The device is tested only here, after the caller has done its sampling. Returning at this
    // point leaves the slot set untouched.
    if (!pDDK || !pDDK->pDevice)
        return false;
    // iWords is the vertex size in floats, 3 for curves and 8 for surfaces. It must agree with
    // uFvf and with the layout of the vertices passed in, since the vertex count is later derived
    // from it.
    Kx2KRenderSlot* p = Kx2KGetSlot(pElement, pSet, iMaterial, iWords, 0, 0, 0, 0, uFvf, static_cast<int>(uPrimitive));
    if (!p)
    {
        Kx2KDiagnostic(t.pNoSlot);
        return false;
    }
    // The slot may still hold buffers from an earlier build, and the creation calls below
    // overwrite the pointers. From here on a failure also loses the old geometry, whereas input
    // refused by the builders before this call leaves it in place.
    ReleaseBuffers(p);
    const uint32_t uVertexBytes = static_cast<uint32_t>(vertices.size() * 4);
    // The caller may ask for more index bytes than the indices fill, but never gets fewer than
    // they need. A grid of 3 x 3 vertices has 17 indices, or 34 bytes, and asks for 64.
    uIndexBytes = std::max<uint32_t>(uIndexBytes, static_cast<uint32_t>(indices.size() * 2));
    if (!Kx2KEnsureVideoMemory(pDDK, uVertexBytes + uIndexBytes))
    {
        Kx2KDiagnostic(t.pNoMemory);
        return false;
    }
    Pf::RenderDevice* d = pDDK->pDevice;
    void* pLocked = nullptr;
    if (!Pf::RenderSucceeded(d->CreateVertexBuffer(uVertexBytes, 0, uFvf, Pf::kPoolDefault, &p->pVertexBuffer)))
    {
        // The pointer is reset by hand so that nothing left in it by the failed call is released
        // later.
        p->pVertexBuffer = nullptr;
        Kx2KDiagnostic(t.pCreateVb);
        return false;
    }
    if (!Pf::RenderSucceeded(p->pVertexBuffer->Lock(0, 0, &pLocked, 0)) || !pLocked)
    {
        Kx2KDiagnostic(t.pLockVb);
        ReleaseBuffers(p);
        return false;
    }
    std::memcpy(pLocked, vertices.data(), uVertexBytes);
    p->pVertexBuffer->Unlock();
    if (!Pf::RenderSucceeded(d->CreateIndexBuffer(uIndexBytes, 0, Pf::kFmtIndex16, Pf::kPoolDefault, &p->pIndexBuffer)))
    {
        // Must come before ReleaseBuffers, which releases any index buffer pointer that is not
        // null. The vertex buffer made above is still valid and is released there.
        p->pIndexBuffer = nullptr;
        Kx2KDiagnostic(t.pCreateIb);
        ReleaseBuffers(p);
        return false;
    }
    // Without this reset the vertex buffer's old address would still be in pLocked, and the null
    // test after the next Lock would prove nothing.
    pLocked = nullptr;
    if (!Pf::RenderSucceeded(p->pIndexBuffer->Lock(0, 0, &pLocked, 0)) || !pLocked)
    {
        Kx2KDiagnostic(t.pLockIb);
        ReleaseBuffers(p);
        return false;
    }
    // Clears the whole requested size first, so that the part beyond the copied indices holds
    // zeros and not leftover memory.
    std::memset(pLocked, 0, uIndexBytes);
    std::memcpy(pLocked, indices.data(), indices.size() * 2);
    p->pIndexBuffer->Unlock();
    // The counts are set last, once both buffers are filled. On every earlier failure they stay at
    // the zeros written by ReleaseBuffers.
    p->iVertexCount = static_cast<int>(vertices.size() / static_cast<size_t>(iWords));
    p->iPrimitiveCount = iPrimitives;
    return true;
}

bool EmitCurve(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet, int iMaterial,
               const std::vector<float>& points, const Texts& t)
{
    // Three floats a point. A strip needs at least two points, and v points give v - 1 line
    // segments.
    const int v = static_cast<int>(points.size() / 3);
    if (v < 2 || v > kMaxVertices)
        return false;
    // The points are already in drawing order, so the index list is simply 0, 1, 2 and so on.
    std::vector<uint16_t> indices(static_cast<size_t>(v));
    for (int i = 0; i < v; ++i)
        indices[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
    if (!Emit(pDDK, e, pSet, iMaterial, KX2K_FVF_XYZ, 3, Pf::kPrimLineStrip, points, indices,
              static_cast<uint32_t>(v) * 2, v - 1, t))
        return false;
    // Changed only once the slot is filled; after a failure the set keeps its previous render
    // mode.
    pSet->iRenderMode = 1;
    return true;
}

bool Steps(int iSteps, const char* pWhat)
{
    // The lower bound matters as much as the upper one: the builders divide by the step count, so
    // zero must not get past this test.
    if (iSteps >= 1 && iSteps <= kMaxSteps)
        return true;
    debug_out.DisplayMsg(0, "Kx2K", "%s: step count %d refused", pWhat, iSteps);
    return false;
}

// The knot vector and control net agree: knots = points + degree + 1.
bool NetOk(int iPoints, int iDegree, size_t uKnots, const char* pWhat)
{
    // The degree limit protects the basis arrays of the builders, which hold KX_MAX_SPLINE_DEGREE
    // + 1 values. A sample blends degree + 1 points, hence more points than the degree. Four
    // points of degree 3 need exactly 8 knots.
    if (iDegree >= 0 && iDegree <= KX_MAX_SPLINE_DEGREE && iPoints > iDegree &&
        uKnots == static_cast<size_t>(iPoints + iDegree + 1))
        return true;
    debug_out.DisplayMsg(0, "Kx2K", "%s: %d points of degree %d with %zu knots refused", pWhat, iPoints, iDegree, uKnots);
    return false;
}

// Q and w of a rational net: the weighted points as given, else made from the points.
bool Weighted(const std::vector<float>& points, const std::vector<float>& weights, const std::vector<float>& given,
              std::vector<float>& q)
{
    // There must be exactly one weight for each point of three floats; otherwise the net is
    // refused, even when weighted points were supplied.
    const size_t n = points.size() / 3;
    if (weights.size() != n)
        return false;
    // Supplied weighted points are used only if their size matches the net. An empty or mismatched
    // array is ignored and the products are computed below.
    if (given.size() == 3 * n)
    {
        q = given;
        return true;
    }
    q.resize(3 * n);
    // i / 3 turns a coordinate index into its point number: i = 4 is the y of point 1 and takes
    // weight 1.
    for (size_t i = 0; i < 3 * n; ++i)
        q[i] = points[i] * weights[i / 3];
    return true;
}

// Samples the curve at m_iSteps + 1 evenly spaced parameters from the first knot to the last and
// passes the points on as a line strip. With bRational the sums run over weighted points and are
// divided by the summed weight.
void BuildSplineCurve(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet, bool bRational)
{
    // The kind is tested before the cast below, since m_pData is an untyped pointer and only the
    // kind tells what it points to.
    if (!e || !pSet || e->m_iKind != BSPLINE || !e->m_pData)
        return;
    auto* c = static_cast<iL3DCurve*>(e->m_pData);
    const int n = static_cast<int>(c->m_Points.size() / 3);
    const int p = c->m_iDegree;
    if (!Steps(c->m_iSteps, "curve") || !NetOk(n, p, c->m_Knots.size(), "curve"))
        return;
    std::vector<float> q;
    if (bRational && !Weighted(c->m_Points, c->m_Weights, c->m_WeightedPoints, q))
        return;
    const float* k = c->m_Knots.data();
    // After NetOk this equals the number of control points: 8 knots of degree 3 give 4.
    const int iLast = static_cast<int>(c->m_Knots.size()) - p - 1;
    float u = k[0];
    const float du = (c->m_Knots.back() - k[0]) / static_cast<float>(c->m_iSteps);
    // No span is known for the first sample. Later samples pass in the span of the one before, as
    // the parameter moves in small steps.
    int iHint = -1;
    std::vector<float> out;
    float N[KX_MAX_SPLINE_DEGREE + 1];
    for (int s = 0; s <= c->m_iSteps; ++s)
    {
        const int iSpan = KxFindKnotSpan(iHint, iLast, p, u, k);
        KxBasisFunctions(iSpan, u, p, k, N);
        float P[3] = {0, 0, 0}, w = 0;
        for (int l = 0; l <= p; ++l)
        {
            // Only the p + 1 control points ending at iSpan affect this sample. For degree 3 and
            // span 5 they are points 2 to 5.
            const int i = iSpan - p + l;
            const float* src = bRational ? &q[static_cast<size_t>(3 * i)] : &c->m_Points[static_cast<size_t>(3 * i)];
            for (int j = 0; j < 3; ++j)
                P[j] += N[l] * src[j];
            if (bRational)
                w += N[l] * c->m_Weights[static_cast<size_t>(i)];
        }
        // Dividing by the summed weight brings the point back from weighted space. If the weights
        // cancel to zero the sum is kept undivided, which avoids a division by zero.
        if (bRational && w != 0.0f)
            for (float& x : P)
                x /= w;
        out.insert(out.end(), P, P + 3);
        iHint = iSpan;
        u += du;
    }
    EmitCurve(pDDK, e, pSet, c->m_iMaterial, out, bRational ? kNurbsCurve : kBSplineCurve);
}

// Surfaces: a grid of K x R vertices (position, normal, texture coordinates) and its indices.
struct Grid
{
    // K is the number of vertices in a row and R the number of rows. GridSize sets both and
    // allocates v to match.
    int K = 0, R = 0;
    std::vector<float> v; // 8 floats a vertex
    // Rows are stored one after another: with K = 5, row 2 and column 3 is vertex 13, starting at
    // float 104. Floats 0 to 2 are the position, 3 to 5 the normal, 6 and 7 the texture
    // coordinates.
    float* At(int r, int c) { return &v[static_cast<size_t>(r * K + c) * 8]; }
};

// Spreads the coordinates evenly over the whole grid by vertex number, not by distance on the
// surface. Five columns get 0, 0.25, 0.5, 0.75 and 1.
void TexCoords(Grid& g)
{
    float fv = 0.0f;
    const float dv = g.R > 1 ? 1.0f / static_cast<float>(g.R - 1) : 0.0f;
    const float du = g.K > 1 ? 1.0f / static_cast<float>(g.K - 1) : 0.0f;
    for (int r = 0; r < g.R; ++r, fv += dv)
    {
        float fu = 0.0f;
        for (int c = 0; c < g.K; ++c, fu += du)
        {
            g.At(r, c)[6] = fu;
            g.At(r, c)[7] = fv;
        }
    }
}

// Takes each normal from the cross product of the differences between the neighbours along the row
// and along the column. It reads positions of adjacent vertices, so the whole grid must be sampled
// before it runs.
void GridNormals(Grid& g)
{
    for (int r = 0; r < g.R; ++r)
        for (int c = 0; c < g.K; ++c)
        {
            // At a border the missing neighbour is replaced by the vertex itself, which turns the
            // difference into a one-sided one.
            const float* cu1 = g.At(r, std::min(c + 1, g.K - 1));
            const float* cu0 = g.At(r, std::max(c - 1, 0));
            const float* rv1 = g.At(std::min(r + 1, g.R - 1), c);
            const float* rv0 = g.At(std::max(r - 1, 0), c);
            const float a[3] = {cu1[0] - cu0[0], cu1[1] - cu0[1], cu1[2] - cu0[2]};
            const float b[3] = {rv1[0] - rv0[0], rv1[1] - rv0[1], rv1[2] - rv0[2]};
            KxCross(g.At(r, c) + 3, a, b);
        }
}

// Builds the indices for a sampled grid, either a triangle list or, with bGrid, one continuous
// line strip, and hands both to Emit. The vertices are the same in both cases.
void EmitSurface(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet, const iL3DSurface* s, Grid& g,
                 bool bGrid)
{
    const int K = g.K, R = g.R;
    std::vector<uint16_t> idx;
    int iPrimitives = 0;
    uint32_t uIndexBytes = 0;
    if (!bGrid)
    {
        auto cells = [&](bool bBack) {
            for (int r = 0; r + 1 < R; ++r)
                for (int c = 0; c + 1 < K; ++c)
                {
                    // b is the cell's first corner, b + 1 the next in its row, b + K the one in
                    // the next row. With K = 3, cell 0 gives the triangles 0, 4, 1 and 0, 3, 4.
                    // The second table holds the same triangles with opposite winding.
                    const int b = r * K + c;
                    const int t[6] = {b, b + K + 1, b + 1, b, b + K, b + K + 1};
                    const int tb[6] = {b, b + 1, b + K + 1, b, b + K + 1, b + K};
                    for (int i = 0; i < 6; ++i)
                        idx.push_back(static_cast<uint16_t>(bBack ? tb[i] : t[i]));
                    iPrimitives += 2;
                }
        };
        cells(false);
        // Back faces reuse the front vertices, so they double the primitives but add no vertices,
        // and they share the front normals.
        if (s->m_iTwoSided)
            cells(true);
        // Three indices of two bytes for each triangle.
        uIndexBytes = static_cast<uint32_t>(iPrimitives) * 6;
    }
    else
    {
        // Each pass draws a row forwards, then returns in a zigzag over the cells to the next row,
        // drawing their uprights and diagonals. It ends at column 0, so the next row's first index
        // adds the last upright. For 3 x 2 vertices the whole strip is 0, 1, 2, 5, 1, 4, 0, 3, 4,
        // 5.
        for (int r = 0; r + 1 < R; ++r)
        {
            for (int c = 0; c < K; ++c)
                idx.push_back(static_cast<uint16_t>(r * K + c));
            for (int c = K - 1; c >= 1; --c)
            {
                idx.push_back(static_cast<uint16_t>((r + 1) * K + c));
                idx.push_back(static_cast<uint16_t>(r * K + c - 1));
            }
        }
        // The last row has no cells below it, so its horizontal lines are still to be drawn.
        for (int c = 0; c < K; ++c)
            idx.push_back(static_cast<uint16_t>((R - 1) * K + c));
        // In a strip every index after the first adds one line: the 10 indices of a 3 x 2 grid
        // make 9 lines.
        iPrimitives = static_cast<int>(idx.size()) - 1;
        uIndexBytes = static_cast<uint32_t>(iPrimitives) * 4;
    }
    if (iPrimitives <= 0)
        return;
    if (Emit(pDDK, e, pSet, s->m_iMaterial, 0x112, 8, bGrid ? Pf::kPrimLineStrip : Pf::kPrimTriangleList, g.v, idx,
             uIndexBytes, iPrimitives, kSurface))
        pSet->iRenderMode = bGrid ? 3 : 1; // a grid is drawn in mode 3: keep the refresh from rebuilding it
}

// The sizes arrive as 64-bit values so that steps times patches can exceed an int and still be
// refused and logged here. A 256 x 256 grid just fits the vertex limit.
bool GridSize(Grid& g, long long K, long long R)
{
    if (K < 2 || R < 2 || K * R > kMaxVertices)
    {
        debug_out.DisplayMsg(0, "Kx2K", "surface: a grid of %lld x %lld vertices refused", K, R);
        return false;
    }
    g.K = static_cast<int>(K);
    g.R = static_cast<int>(R);
    g.v.assign(static_cast<size_t>(K * R) * 8, 0.0f);
    return true;
}

// Evaluates a net of bicubic patches given as polynomial coefficients, with normals from the exact
// derivatives. All patches write into one common grid, so neighbouring patches share their border
// vertices.
void BuildCubicSurface(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet, bool bGrid)
{
    if (!e || !pSet || e->m_iKind != BSPLINE_SURFACE || !e->m_pData)
        return;
    auto* s = static_cast<iL3DSurface*>(e->m_pData);
    const int Pu = s->m_iPatchesU, Pv = s->m_iPatchesV, Su = s->m_iStepsU, Sv = s->m_iStepsV;
    // A patch takes 48 floats: 16 coefficients for each of x, y and z. The array must match the
    // patch counts exactly, because the loops below index it without further tests.
    if (Pu <= 0 || Pv <= 0 || s->m_Patches.size() != static_cast<size_t>(Pu) * static_cast<size_t>(Pv) * 48 ||
        !Steps(Su, "surface") || !Steps(Sv, "surface"))
        return;
    Grid g;
    if (!GridSize(g, static_cast<long long>(Su) * Pu + 1, static_cast<long long>(Sv) * Pv + 1))
        return;
    for (int pv = 0; pv < Pv; ++pv)
        for (int pu = 0; pu < Pu; ++pu)
        {
            const float* M = &s->m_Patches[static_cast<size_t>((pv * Pu + pu) * 48)];
            // A patch leaves its closing row and column to its neighbour, and only the last patch
            // writes them. With Su = 4 and three patches there are 13 columns: 0 to 3, 4 to 7 and
            // 8 to 12.
            const int iRows = Sv + (pv == Pv - 1 ? 1 : 0), iCols = Su + (pu == Pu - 1 ? 1 : 0);
            float v = 0.0f;
            for (int j = 0; j < iRows; ++j, v += 1.0f / static_cast<float>(Sv))
            {
                // Fixing v first reduces the patch to a cubic in u for each coordinate, reused
                // along the whole row. c holds the coefficients of the position and ev those of
                // its derivative by v, highest power of u first.
                float c[3][4], ev[3][4];
                for (int x = 0; x < 3; ++x)
                    for (int k = 0; k < 4; ++k)
                    {
                        const float* m = M + x * 16 + k * 4;
                        c[x][k] = m[0] * v * v * v + m[1] * v * v + m[2] * v + m[3];
                        ev[x][k] = 3 * m[0] * v * v + 2 * m[1] * v + m[2];
                    }
                float u = 0.0f;
                for (int i = 0; i < iCols; ++i, u += 1.0f / static_cast<float>(Su))
                {
                    float* out = g.At(pv * Sv + j, pu * Su + i);
                    float du[3], dv[3];
                    for (int x = 0; x < 3; ++x)
                    {
                        out[x] = c[x][0] * u * u * u + c[x][1] * u * u + c[x][2] * u + c[x][3];
                        du[x] = 3 * c[x][0] * u * u + 2 * c[x][1] * u + c[x][2];
                        dv[x] = ev[x][0] * u * u * u + ev[x][1] * u * u + ev[x][2] * u + ev[x][3];
                    }
                    // The order of the two tangents decides which way the normal points;
                    // GridNormals uses the same order, u direction first.
                    KxCross(out + 3, du, dv);
                }
            }
        }
    TexCoords(g);
    EmitSurface(pDDK, e, pSet, s, g, bGrid);
}

// Evaluates a tensor product spline surface, with or without weights, over the full knot range in
// both directions. Columns belong to u and m_Knots, rows to v and m_KnotsV.
void BuildSplineSurface(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet, bool bRational, bool bGrid)
{
    if (!e || !pSet || e->m_iKind != BSPLINE_SURFACE || !e->m_pData)
        return;
    auto* s = static_cast<iL3DSurface*>(e->m_pData);
    const int iRow = s->m_iColumns, iRows = s->m_iRows, p = s->m_iDegreeU, qd = s->m_iDegreeV;
    if (iRow <= 0 || iRows <= 0 ||
        s->m_Points.size() != static_cast<size_t>(iRow) * static_cast<size_t>(iRows) * 3 ||
        !NetOk(iRow, p, s->m_Knots.size(), "surface u") || !NetOk(iRows, qd, s->m_KnotsV.size(), "surface v") ||
        !Steps(s->m_iStepsU, "surface") || !Steps(s->m_iStepsV, "surface"))
        return;
    std::vector<float> Q;
    if (bRational && !Weighted(s->m_Points, s->m_Weights, s->m_WeightedPoints, Q))
        return;
    Grid g;
    // The 1LL makes the addition 64-bit. Steps + 1 samples cover both ends of the knot range.
    if (!GridSize(g, s->m_iStepsU + 1LL, s->m_iStepsV + 1LL))
        return;
    const float* ku = s->m_Knots.data();
    const float* kv = s->m_KnotsV.data();
    const int iLastU = static_cast<int>(s->m_Knots.size()) - p - 1;
    const int iLastV = static_cast<int>(s->m_KnotsV.size()) - qd - 1;
    const float du = (s->m_Knots.back() - ku[0]) / static_cast<float>(s->m_iStepsU);
    const float dv = (s->m_KnotsV.back() - kv[0]) / static_cast<float>(s->m_iStepsV);
    float Nu[KX_MAX_SPLINE_DEGREE + 1], Nv[KX_MAX_SPLINE_DEGREE + 1];
    int iHintV = -1;
    float v = kv[0];
    for (int r = 0; r < g.R; ++r, v += dv)
    {
        // v is constant along a grid row, so its span and basis values are found once and reused
        // for every column.
        const int sv = KxFindKnotSpan(iHintV, iLastV, qd, v, kv);
        KxBasisFunctions(sv, v, qd, kv, Nv);
        iHintV = sv;
        // u starts again at the first knot on each row, so the span from the end of the previous
        // row is not carried over.
        int iHintU = -1;
        float u = ku[0];
        for (int c = 0; c < g.K; ++c, u += du)
        {
            const int su = KxFindKnotSpan(iHintU, iLastU, p, u, ku);
            KxBasisFunctions(su, u, p, ku, Nu);
            iHintU = su;
            float P[3] = {0, 0, 0}, w = 0;
            for (int l = 0; l <= qd; ++l)
            {
                float T[3] = {0, 0, 0}, tw = 0;
                for (int m = 0; m <= p; ++m)
                {
                    // Row sv - qd + l and column su - p + m of the control net, stored row by row.
                    // With both degrees 3, iRow = 5, sv = 3 and su = 4, the first point is row 0,
                    // column 1, index 1; the next row starts at index 6.
                    const size_t i = static_cast<size_t>((sv - qd + l) * iRow + su - p + m);
                    const float* src = bRational ? &Q[3 * i] : &s->m_Points[3 * i];
                    for (int j = 0; j < 3; ++j)
                        T[j] += Nu[m] * src[j];
                    if (bRational)
                        tw += Nu[m] * s->m_Weights[i];
                }
                // T is one control row already blended in u; blending those rows by Nv completes
                // the point. Weights take the same path through tw and w.
                for (int j = 0; j < 3; ++j)
                    P[j] += Nv[l] * T[j];
                w += Nv[l] * tw;
            }
            if (bRational && w != 0.0f)
                for (float& x : P)
                    x /= w;
            std::copy(P, P + 3, g.At(r, c));
        }
    }
    // Needs every position in place, so it cannot move into the sampling loop.
    GridNormals(g);
    TexCoords(g);
    EmitSurface(pDDK, e, pSet, s, g, bGrid);
}
} // namespace

// Samples a chain of cubic polynomial segments by forward differences: after the setup for a
// segment each further point costs only additions. Every segment gives m_iSteps points, and the
// end of the last one closes the curve.
void Kx2KBuildCubicCurveSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    if (!e || !pSet || e->m_iKind != BSPLINE || !e->m_pData)
        return;
    auto* c = static_cast<iL3DCurve*>(e->m_pData);
    // Twelve floats a segment: the x, y, z coefficients of the cubic, square, linear and constant
    // terms, in that order.
    const size_t k = c->m_Segments.size() / 12;
    const int S = c->m_iSteps;
    if (k == 0 || !Steps(S, "curve") || k * static_cast<size_t>(S) + 1 > static_cast<size_t>(kMaxVertices))
        return;
    const float h = 1.0f / static_cast<float>(S);
    std::vector<float> out;
    float P[3] = {0, 0, 0};
    for (size_t g = 0; g < k; ++g)
    {
        const float* seg = &c->m_Segments[g * 12];
        float D1[3], D2[3], D3[3];
        for (int j = 0; j < 3; ++j)
        {
            const float a = seg[j], b = seg[3 + j], cc = seg[6 + j], d = seg[9 + j];
            // Each segment starts afresh from its constant term, so rounding errors from the
            // additions do not build up along the chain.
            P[j] = d;
            // First, second and third differences at t = 0 for step h. With a = 1, the other
            // coefficients 0 and two steps, they are 0.125, 0.75 and 0.75, and the points come out
            // as 0, 0.125 and 1, which is t cubed.
            D1[j] = a * h * h * h + b * h * h + cc * h;
            D2[j] = 6 * a * h * h * h + 2 * b * h * h;
            D3[j] = 6 * a * h * h * h;
        }
        for (int s = 0; s < S; ++s)
        {
            out.insert(out.end(), P, P + 3);
            for (int j = 0; j < 3; ++j)
            {
                // The order matters: each value must be advanced by the difference as it stood
                // before this step, so the lowest one goes first.
                P[j] += D1[j];
                D1[j] += D2[j];
                D2[j] += D3[j];
            }
        }
    }
    // After the loops P holds the last segment at t = 1, which no following segment would emit.
    // This makes k * S + 1 points, the number tested at the top.
    out.insert(out.end(), P, P + 3);
    EmitCurve(pDDK, e, pSet, c->m_iMaterial, out, kCubicCurve);
}

// Plain spline: weights are not read, even if the curve has some.
void Kx2KBuildBSplineCurveSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    BuildSplineCurve(pDDK, e, pSet, false);
}

// Rational spline: nothing is built unless there is one weight for each control point.
void Kx2KBuildNurbsCurveSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    BuildSplineCurve(pDDK, e, pSet, true);
}

void Kx2KBuildCubicSurfaceSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    BuildCubicSurface(pDDK, e, pSet, false);
}

// Takes the same samples as the solid version but draws them as a line strip and, on success,
// leaves the set in render mode 3.
void Kx2KBuildCubicSurfaceGridSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    BuildCubicSurface(pDDK, e, pSet, true);
}

void Kx2KBuildBSplineSurfaceSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    BuildSplineSurface(pDDK, e, pSet, false, false);
}

void Kx2KBuildBSplineSurfaceGridSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    BuildSplineSurface(pDDK, e, pSet, false, true);
}

// Needs one weight for each control point, as the rational curve does. The normals still come from
// neighbouring samples, not from derivatives.
void Kx2KBuildNurbsSurfaceSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    BuildSplineSurface(pDDK, e, pSet, true, false);
}

void Kx2KBuildNurbsSurfaceGridSlot(Kx2KGraphicDDK* pDDK, iL3DElement* e, Kx2KRenderSlotSet* pSet)
{
    BuildSplineSurface(pDDK, e, pSet, true, true);
}
