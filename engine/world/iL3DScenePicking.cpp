// What lies under a pixel of a viewport seen through a camera, and what a world-space ray hits.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DGeometryData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyViewport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// Turns a viewport pixel into a ray through a camera and finds the nearest node, primitive or
// vertex under it; two further queries take a world-space ray instead. The pixel queries start
// with ResolveView, whose PickView feeds PickRay and Project, and they work in camera space, where
// the camera looks down -z. The hit tests and ray queries then walk nodes through
// ForEachCandidate, each with its own measure of nearness. Their comparisons are strict, so among
// equal candidates the first one visited wins, and their outputs are written only on a hit.
const float kTiny = static_cast<float>(KX_TINY);

inline float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline void Sub(float* out, const float* a, const float* b)
{
    for (int k = 0; k < 3; ++k)
        out[k] = a[k] - b[k];
}

// A viewport and a camera resolved for one pick: the rectangle, the screen range and the matrices.
struct PickView
{
    // Viewport rectangle in pixels, held as floats so that the pixel-to-window divisions in
    // PickRay are not integer ones.
    float vx = 0, vy = 0, vw = 0, vh = 0;
    // Part of the normalised screen that the camera fills: left, bottom, width and height. A range
    // of -1, -1, 2, 2 covers the whole window.
    float ox = 0, oy = 0, sw = 0, sh = 0;
    iL3DCamera* pCamera = nullptr;
    bool bOrtho = false;
    float cameraGlobal[16] = {};
    float cameraInverse[16] = {};
    // Kept as the pointer the camera returned, not copied like the two matrices above, so a
    // PickView should live no longer than the pick it was resolved for.
    const float* pProjection = nullptr;
};

// False for an id that does not resolve, a node that is not a camera, or an empty viewport or window
// (whose divisions would give no usable ray).
bool ResolveView(iL3DScene* pScene, uint32_t uViewport, uint32_t uCamera, PickView& v)
{
    // A zero id means the host's default viewport. Without a host it stays zero and the lookup
    // below decides.
    if (!uViewport && pScene->GetHost())
        uViewport = pScene->GetHost()->GetDefaultViewport();
    iLSyViewport* pViewport = KxFindViewport(uViewport);
    iL3DNode* pCamera = KxFindNode(uCamera);
    if (!pViewport || !pCamera || pCamera->m_iKind != KX_NODE_CAMERA)
        return false;
    int x = 0, y = 0, w = 0, h = 0;
    pViewport->GetPositionSize(&x, &y, &w, &h);
    v.vx = static_cast<float>(x);
    v.vy = static_cast<float>(y);
    v.vw = static_cast<float>(w);
    v.vh = static_cast<float>(h);
    // The cast relies on the kind check above, so it must stay after it.
    v.pCamera = static_cast<iL3DCamera*>(pCamera);
    v.pCamera->GetScreenRange(&v.ox, &v.oy, &v.sw, &v.sh);
    v.bOrtho = v.pCamera->GetProjection() == ORTHOGONAL;
    // The lens value matters only to a perspective view, because the orthographic window in
    // PickRay does not divide by it. On failure v is already partly filled, so callers must drop
    // it.
    if (w <= 0 || h <= 0 || v.sw == 0.0f || v.sh == 0.0f || v.pCamera->GetAspect() == 0.0f ||
        (!v.bOrtho && v.pCamera->GetLof() == 0.0f))
        return false;
    std::memcpy(v.cameraGlobal, v.pCamera->GetGlobalMatrix(), sizeof(v.cameraGlobal));
    KxInverseMatrix(v.cameraGlobal, v.cameraInverse);
    v.pProjection = v.pCamera->GetProjectionMatrix();
    return true;
}

// The pick ray in camera space; perspective unless bOrtho (the hit tests' orthographic window).
void PickRay(const PickView& v, int x, int y, bool bOrtho, float* o, float* d)
{
    const iL3DCamera& c = *v.pCamera;
    float fLeft, fRight, fBottom, fTop;
    if (bOrtho)
    {
        // The scale factor is the full width of the window, and dividing by the aspect gives its
        // height. The camera's screen range plays no part in this branch.
        const float s = c.GetScaleFactor();
        fLeft = -s / 2.0f;
        fRight = s / 2.0f;
        fBottom = -s / (2.0f * c.GetAspect());
        fTop = s / (2.0f * c.GetAspect());
    }
    else
    {
        // Half the width of the window on the near plane, so the corners below are points at z =
        // -near.
        const float hw = c.GetNear() * c.GetAperture() / (c.GetLof() / 12.7f);
        const float hh = hw / c.GetAspect();
        // This reduces to ox * hw. With ox = -1 and sw = 2 the edges are -hw and hw; with ox = 0
        // and sw = 1 they are 0 and hw, the right half.
        fLeft = -hw + (v.ox + 1.0f) * hw;
        fRight = -hw + (v.ox + v.sw + 1.0f) * hw;
        fBottom = -hh + (v.oy + 1.0f) * hh;
        fTop = -hh + (v.oy + v.sh + 1.0f) * hh;
    }
    const float px = fLeft + (fRight - fLeft) * (static_cast<float>(x) - v.vx) / v.vw;
    // Pixel rows grow downwards while camera y grows upwards, hence the flip. With vy = 0 and vh =
    // 480, row 0 gives fTop and row 480 gives fBottom.
    const float py = fBottom + (fTop - fBottom) * (v.vy + v.vh - static_cast<float>(y)) / v.vh;
    if (bOrtho)
    {
        // Orthographic rays are parallel, so the pixel moves the origin and the direction stays
        // fixed. In both branches o + d lies on the near plane, which makes t = 1 the near plane
        // for BoxFaceHits.
        o[0] = px, o[1] = py, o[2] = 0.0f;
        d[0] = 0.0f, d[1] = 0.0f, d[2] = -c.GetNear();
    }
    else
    {
        o[0] = o[1] = o[2] = 0.0f;
        d[0] = px, d[1] = py, d[2] = -c.GetNear();
    }
}

// A camera-space point through the projection: w, the normalised coordinates and the pixel.
struct Projected
{
    float w, x, y, z;
    int sx, sy;
};

// Multiplies the point as a row vector, with the matrix translation in elements 12 to 14. The
// division by w is not guarded here, so callers check w or the depth for themselves.
Projected Project(const PickView& v, const float* p)
{
    const float* m = v.pProjection;
    Projected r{};
    r.w = p[0] * m[3] + p[1] * m[7] + p[2] * m[11] + m[15];
    r.x = (p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12]) / r.w;
    r.y = (p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13]) / r.w;
    r.z = (p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]) / r.w;
    // Maps the screen range onto the viewport, truncating before the viewport offset is added.
    // With ox = -1, sw = 2 and vw = 640, x = 0 lands 320 pixels from the left edge.
    r.sx = static_cast<int>(v.vx + std::trunc((r.x - v.ox) * v.vw / v.sw));
    // Measured down from the top of the range, so a larger normalised y gives a smaller row.
    r.sy = static_cast<int>(v.vy + std::trunc((v.oy + v.sh - r.y) * v.vh / v.sh));
    return r;
}

// Corner numbers as BoxCorners assigns them. Each row winds so that the cross product of its first
// two edges points into the box: row 0 is the minimum x face and its normal is +x. BoxFaceHits
// depends on this order, so the two must change together.
const int kFaces[6][4] = {{0, 2, 3, 1}, {7, 5, 1, 3}, {6, 7, 3, 2}, {4, 6, 2, 0}, {4, 0, 1, 5}, {4, 5, 7, 6}};

// The node's box corners under a matrix: corner i takes the maximum of x for bit 4, y for 2, z for 1.
void BoxCorners(const iL3DNode* pNode, const float* m, float (*out)[3])
{
    const float* b = pNode->m_Bounds.m_afBox;
    for (int i = 0; i < 8; ++i)
    {
        // The bounds are stored as minimum and maximum pairs for x, y and z. Corner 5 is 4 + 1, so
        // it takes b[1], b[2] and b[5]: maximum x, minimum y, maximum z.
        const float p[3] = {b[(i & 4) ? 1 : 0], b[(i & 2) ? 3 : 2], b[(i & 1) ? 5 : 4]};
        KxTransformPoint(out[i], p, m);
    }
}

// Each face of the box hit beyond the near plane gives its hit point to visit, which returns true to
// stop. True when some face was hit.
template <typename Visit> bool BoxFaceHits(const float (*p)[3], const float* o, const float* d, Visit visit)
{
    bool bHit = false;
    for (const auto& face : kFaces)
    {
        const float* q[4] = {p[face[0]], p[face[1]], p[face[2]], p[face[3]]};
        float e1[3], e2[3], n[3];
        Sub(e1, q[1], q[0]);
        Sub(e2, q[2], q[0]);
        KxCrossVector3(n, e1, e2);
        const float fDenominator = Dot(n, d);
        // Normals point inwards, so a positive value means the ray enters through this face. Exit
        // faces and faces edge-on to the ray are skipped, and the negated form also rejects NaN.
        if (!(fDenominator > kTiny))
            continue;
        float w[3];
        // Any corner would do here, since only the offset along the normal counts.
        Sub(w, q[3], o);
        const float t = Dot(n, w) / fDenominator;
        // A ray that starts inside the box has its entry faces behind it and so reports no hit.
        if (!(t > 1.0f))
            continue;
        const float h[3] = {o[0] + t * d[0], o[1] + t * d[1], o[2] + t * d[2]};
        bool bInside = true;
        for (int k = 0; k < 4 && bInside; ++k)
        {
            // Walks the four edges in winding order. The hit is inside when it lies on the inner
            // side of each edge, with a small allowance so that a point on an edge counts.
            const float* a = q[(k + 1) % 4];
            const float* b = q[k];
            float ha[3], ba[3], c[3];
            Sub(ha, h, a);
            Sub(ba, b, a);
            KxCrossVector3(c, ha, ba);
            bInside = Dot(c, n) > -kTiny;
        }
        if (!bInside)
            continue;
        bHit = true;
        if (visit(h))
            break;
    }
    return bHit;
}

// The pick triangle test: only triangles facing the ray; the hit and its distance |t d|.
bool RayTriangle(const float* o, const float* d, const float* a, const float* b, const float* c, float* pHit,
                 float* pDistance)
{
    float ab[3], ac[3], n[3];
    Sub(ab, b, a);
    Sub(ac, c, a);
    KxCrossVector3(n, ab, ac);
    const float fDenominator = Dot(n, d);
    // The normal of a front-facing triangle points back towards the origin, so back faces, edge-on
    // triangles and degenerate ones with a zero normal all stop here.
    if (!(fDenominator < 0.0f))
        return false;
    const float t = -(Dot(n, o) - Dot(n, a)) / fDenominator;
    // Here t is bounded by the origin, not by 1 as in BoxFaceHits, because
    // RayIntersectNodePrimitive passes directions that have no near plane behind them.
    if (!(t > -kTiny))
        return false;
    float h[3];
    for (int k = 0; k < 3; ++k)
        h[k] = o[k] + t * d[k];
    float u[3][3];
    const float* corner[3] = {a, b, c};
    for (int i = 0; i < 3; ++i)
    {
        // Unit vectors from the hit to the corners keep the tolerance below independent of the
        // triangle's size.
        Sub(u[i], corner[i], h);
        KxNormalizeVector3(u[i]);
    }
    for (int i = 0; i < 3; ++i)
    {
        float x[3];
        // The hit lies in the triangle's plane, so each of these products is parallel to the
        // normal. It points the same way when the hit is on the inner side of that edge, and an
        // opposite sign in one component is enough to reject.
        KxCrossVector3(x, u[i], u[(i + 1) % 3]);
        for (int k = 0; k < 3; ++k)
            if (x[k] * n[k] < -kTiny)
                return false;
    }
    std::memcpy(pHit, h, sizeof(h));
    *pDistance = std::fabs(t) * std::sqrt(Dot(d, d));
    return true;
}

// The vertices and faces of a triangle mesh or progressive mesh element; false for other kinds.
struct MeshView
{
    const float* pVertices = nullptr;
    // Counted in floats, not bytes. The position is read from the first three floats of a vertex.
    int iStride = 8;
    int iVertexCount = 0;
    const iL3DFace* pFaces = nullptr;
    int iFaceCount = 0;

    // The vertex of a face corner, null when the face names a vertex outside.
    const float* Corner(int f, int k) const
    {
        // The index is checked because faces come from element data; callers skip the whole
        // triangle when a corner is null.
        const int v = pFaces[f].m_aiVertex[k];
        return v >= 0 && v < iVertexCount ? pVertices + static_cast<std::size_t>(v) * iStride : nullptr;
    }
};

// The view borrows the element's arrays, so it is valid only while the element is left unchanged.
// After a false result its contents must not be used.
bool ViewOf(const iL3DElement* e, MeshView& view)
{
    if (!e || !e->m_pData)
        return false;
    if (e->m_iKind == INDEXED_TRIANGLE)
    {
        const auto* m = static_cast<const iL3DMesh*>(e->m_pData);
        view.pVertices = m->m_pVertices;
        // Only the low 24 bits of the type are compared, so flags in the top byte do not affect
        // the stride.
        view.iStride = (m->m_uVertexType & 0xFFFFFFu) == VERTEX_TRANSFORMED ? 9 : 8;
        view.iVertexCount = m->m_iVertexCount;
        view.pFaces = m->m_Faces.data();
        view.iFaceCount = static_cast<int>(m->m_Faces.size());
    }
    else if (e->m_iKind == PROGRESSIVE_MESH)
    {
        const auto* g = static_cast<const iL3DGeometryData*>(e->m_pData);
        view.pVertices = g->GetVertices();
        view.iStride = g->GetFloatsPerVertex();
        view.iVertexCount = g->GetVertexNumber();
        view.pFaces = g->GetTriangleIndices();
        view.iFaceCount = g->GetTriangleNumber();
    }
    else
        return false;
    // A mesh with vertices but no faces is accepted: the triangle loops then do nothing, while
    // HitTestNodeVertex can still pick its vertices.
    return view.pVertices && view.iVertexCount > 0 && (view.pFaces || view.iFaceCount == 0);
}

// Node global x inverse camera global.
void NodeToCamera(iL3DNode* pNode, const PickView& v, float* out)
{
    float g[16];
    std::memcpy(g, pNode->GetGlobalMatrix(), sizeof(g));
    // Row vectors apply the left matrix first, so a point goes from node to world and then from
    // world to camera.
    KxMultiplyMatrix44(out, g, v.cameraInverse);
}

// The world-space ray against the node's oriented box.
bool RayHitsBox(const float* p, const float* w, const float* c, const float* e, const float* a)
{
    float dv[3];
    Sub(dv, p, c);
    // The three box axes lie one after another in a, and e holds the half extent along each.
    const float* ax[3] = {a, a + 3, a + 6};
    float aw[3];
    for (int i = 0; i < 3; ++i)
    {
        const float fAlong = Dot(ax[i], dv);
        aw[i] = Dot(ax[i], w);
        // Rejects a ray that starts outside a slab and moves away from it. With half extent 1, an
        // origin at 5 and direction +1 gives 5 and fails, while direction -1 gives -5 and goes on.
        // A ray parallel to the slab gives 0 and is left to the tests below.
        if (std::fabs(fAlong) > e[i] && fAlong * aw[i] >= kTiny)
            return false;
    }
    float x[3];
    // The remaining tests treat the ray as an endless line and look for a separating axis among
    // the products of its direction with the box axes. Both sides scale with the length of w, so
    // the direction need not be a unit vector.
    KxCrossVector3(x, w, dv);
    if (std::fabs(Dot(ax[0], x)) > e[1] * std::fabs(aw[2]) + e[2] * std::fabs(aw[1]))
        return false;
    if (std::fabs(Dot(ax[1], x)) > e[0] * std::fabs(aw[2]) + e[2] * std::fabs(aw[0]))
        return false;
    if (std::fabs(Dot(ax[2], x)) > e[0] * std::fabs(aw[1]) + e[1] * std::fabs(aw[0]))
        return false;
    return true;
}
} // namespace

// Visits the listed nodes, or the whole scene when pNodes is null. A list with a count of zero
// visits nothing, and visit has no way to end the walk early.
void iL3DScene::ForEachCandidate(const uint32_t* pNodes, int iCount,
                                 const std::function<void(iL3DNode*)>& visit)
{
    if (pNodes)
    {
        for (int i = 0; i < iCount; ++i)
        {
            iL3DNode* pNode = KxFindNode(pNodes[i]);
            // The first id that does not resolve ends the list, so later ids are not looked at
            // even if they are valid.
            if (!pNode)
                break;
            visit(pNode);
        }
        return;
    }
    // The argument 1 starts the traversal and 0 continues it. No iterator is passed, so the
    // position is kept outside this loop and visit must not start another traversal of the scene.
    for (iLSyListNode* e = TraverseNodes(1); e; e = TraverseNodes(0))
        if (auto* pNode = static_cast<iL3DNode*>(e->GetItem()))
            visit(pNode);
}

// Finds the world point under the pixel on the plane at fDepth in front of the camera, square to
// its view. The result is 0 in all cases; pOut is left untouched when the view does not resolve.
int iL3DScene::RayCast(uint32_t uViewport, uint32_t uCamera, float fDepth, int x, int y, float* pOut)
{
    PickView v;
    if (!pOut || !ResolveView(this, uViewport, uCamera, v))
        return 0;
    const iL3DCamera& c = *v.pCamera;
    float o[3], nearPoint[3];
    if (v.bOrtho)
    {
        const float s = c.GetScaleFactor();
        const float px = (static_cast<float>(x) - v.vx) * s / v.vw - s / 2.0f;
        // The top row gives s / 2 before the division by the aspect, and the bottom row -s / 2,
        // matching the orthographic window in PickRay.
        const float py = (s / 2.0f - (static_cast<float>(y) - v.vy) * s / v.vh) / c.GetAspect();
        o[0] = nearPoint[0] = px;
        o[1] = nearPoint[1] = py;
        o[2] = 0.0f;
        nearPoint[2] = -c.GetNear();
    }
    else
    {
        float d[3];
        PickRay(v, x, y, false, o, d);
        for (int k = 0; k < 3; ++k)
            nearPoint[k] = o[k] + d[k];
    }
    float wo[3], wn[3];
    KxTransformPoint(wo, o, v.cameraGlobal);
    KxTransformPoint(wn, nearPoint, v.cameraGlobal);
    // Three points of the plane z = -fDepth in camera space. Carried into world space, they give
    // its normal there.
    const float plane[3][3] = {{0, 0, -fDepth}, {1, 0, -fDepth}, {0, 1, -fDepth}};
    float wp[3][3];
    for (int k = 0; k < 3; ++k)
        KxTransformPoint(wp[k], plane[k], v.cameraGlobal);
    float e1[3], e2[3], n[3], dir[3], toPlane[3];
    Sub(e1, wp[1], wp[0]);
    Sub(e2, wp[2], wp[0]);
    KxCross(n, e1, e2);
    Sub(dir, wn, wo);
    Sub(toPlane, wp[0], wo);
    const float fDenominator = Dot(n, dir);
    // The direction runs from the eye plane to the near plane, so with near = 1 and fDepth = 10, t
    // is 10. A ray parallel to the plane yields its own start point. The length of n cancels out.
    const float t = fDenominator != 0.0f ? Dot(n, toPlane) / fDenominator : 0.0f;
    for (int k = 0; k < 3; ++k)
        pOut[k] = wo[k] + t * dir[k];
    return 0;
}

// Picks by bounding box alone, without looking at the elements inside. Returns 1 on a hit, and
// pHit may be null.
int iL3DScene::HitTestNode(uint32_t uViewport, uint32_t uCamera, const uint32_t* pNodes, int iCount, int x,
                           int y, uint32_t* pHit)
{
    PickView v;
    if (!ResolveView(this, uViewport, uCamera, v))
        return 0;
    float o[3], d[3];
    PickRay(v, x, y, v.bOrtho, o, d);
    float fBest = FLT_MAX;
    iL3DNode* pBest = nullptr;
    ForEachCandidate(pNodes, iCount,
                     [&](iL3DNode* pNode)
                     {
                         float m[16], corners[8][3];
                         NodeToCamera(pNode, v, m);
                         BoxCorners(pNode, m, corners);
                         BoxFaceHits(corners, o, d,
                                     [&](const float* h)
                                     {
                                         // Nearness is depth along the view axis, not length along
                                         // the ray. Returning false lets the remaining faces be
                                         // tried.
                                         if (std::fabs(h[2]) < fBest)
                                         {
                                             fBest = std::fabs(h[2]);
                                             pBest = pNode;
                                         }
                                         return false;
                                     });
                     });
    if (!pBest)
        return 0;
    if (pHit)
        *pHit = KxGetNodeID(pBest);
    return 1;
}

// Picks triangles, boards and line strips. Scores are squared distances from the camera's
// position, taken at the hit of a triangle, the upper right corner of a board or the end point of
// a line segment, so the kinds can compete with each other.
int iL3DScene::HitTestNodePrimitive(uint32_t uViewport, uint32_t uCamera, const uint32_t* pNodes, int iCount,
                                    int x, int y, uint32_t* pHit, float* pPoint)
{
    PickView v;
    if (!ResolveView(this, uViewport, uCamera, v))
        return 0;
    float o[3], d[3];
    PickRay(v, x, y, v.bOrtho, o, d);
    float fBest = FLT_MAX, best[3] = {};
    iL3DNode* pBest = nullptr;
    const iL3DCamera& cam = *v.pCamera;
    ForEachCandidate(
        pNodes, iCount,
        [&](iL3DNode* pNode)
        {
            float m[16], g[16];
            NodeToCamera(pNode, v, m);
            std::memcpy(g, pNode->GetGlobalMatrix(), sizeof(g));
            const float* b = pNode->m_Bounds.m_afBox;
            const float local[3] = {(b[0] + b[1]) / 2.0f, (b[2] + b[3]) / 2.0f, (b[4] + b[5]) / 2.0f};
            const float size[3] = {b[1] - b[0], b[3] - b[2], b[5] - b[4]};
            float c[3], oc[3];
            KxTransformPoint(c, local, m);
            Sub(oc, o, c);
            bool bPass = true;
            for (int i = 0; i < 3 && bPass; ++i)
            {
                const float* r = m + 4 * i;
                const float fSquared = Dot(r, r);
                // A quick check on the origin's place along each node axis. It can only admit
                // nodes, because a failure still leads to the full box test. For an unscaled node
                // it lets in an origin inside the box, which BoxFaceHits refuses.
                bPass = Dot(r, oc) <= size[i] * fSquared * fSquared;
            }
            if (!bPass)
            {
                float corners[8][3];
                BoxCorners(pNode, m, corners);
                bPass = BoxFaceHits(corners, o, d, [](const float*) { return true; });
            }
            if (!bPass)
                return;
            for (const iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
            {
                MeshView mesh;
                if (ViewOf(e, mesh))
                {
                    for (int f = 0; f < mesh.iFaceCount; ++f)
                    {
                        float tc[3][3];
                        bool bWhole = true;
                        // Stops at the first corner that has no vertex. The tc entries are then
                        // incomplete, so bWhole must be tested before RayTriangle.
                        for (int k = 0; k < 3 && bWhole; ++k)
                            if (const float* p = mesh.Corner(f, k))
                                KxTransformPoint(tc[k], p, m);
                            else
                                bWhole = false;
                        float h[3], fDistance;
                        if (!bWhole || !RayTriangle(o, d, tc[0], tc[1], tc[2], h, &fDistance))
                            continue;
                        const float fScore = Dot(h, h);
                        if (fScore < fBest)
                        {
                            fBest = fScore;
                            pBest = pNode;
                            // The hit is in camera space and needs the camera's matrix to reach
                            // the world. Boards and lines below start from node space and use g
                            // instead.
                            KxTransformPoint(best, h, v.cameraGlobal);
                        }
                    }
                }
                else if (e->m_iKind == BOARD && e->m_pData)
                {
                    const auto* pBoard = static_cast<const iL3DBoard*>(e->m_pData);
                    float p[3];
                    KxTransformPoint(p, pBoard->m_afPosition, m);
                    // Keeps the centre strictly between the near and far planes, so it is in front
                    // of the camera before the corners are projected.
                    if (!(p[2] > -cam.GetFar() && p[2] < -cam.GetNear()))
                        continue;
                    const float hw = pBoard->m_fWidth / 2.0f, hh = pBoard->m_fHeight / 2.0f;
                    // The half sizes are added in camera space, so the board faces the camera, and
                    // the node's rotation and scale move its centre but do not turn or resize it.
                    const float low[3] = {p[0] - hw, p[1] - hh, p[2]};
                    const float high[3] = {p[0] + hw, p[1] + hh, p[2]};
                    const Projected a = Project(v, low), c2 = Project(v, high);
                    // The low corner projects to the left and bottom of the rectangle, the high
                    // corner to the right and top. Rows grow downwards, so a.sy is the larger one.
                    // Pixels on the border do not count.
                    if (!(a.sx < x && x < c2.sx && c2.sy < y && y < a.sy))
                        continue;
                    const float fScore = Dot(high, high);
                    if (fScore < fBest)
                    {
                        fBest = fScore;
                        pBest = pNode;
                        KxTransformPoint(best, pBoard->m_afPosition, g);
                    }
                }
                else if (e->m_iKind == LINES && e->m_pData)
                {
                    const std::vector<float>& pts = static_cast<const iL3DLines*>(e->m_pData)->m_Points;
                    const std::size_t n = pts.size() / 3;
                    // Consecutive points form one strip. Writing the test as i + 1 < n keeps it
                    // correct for zero or one point, where n - 1 would wrap round.
                    for (std::size_t i = 0; i + 1 < n; ++i)
                    {
                        float ca[3], cb[3];
                        KxTransformPoint(ca, &pts[i * 3], m);
                        KxTransformPoint(cb, &pts[(i + 1) * 3], m);
                        const Projected pa = Project(v, ca), pb = Project(v, cb);
                        if (pa.w == 0.0f || pb.w == 0.0f)
                            continue;
                        // Wide integers, since the products below may not fit in an int.
                        const long long ax = pa.sx, ay = pa.sy, bx = pb.sx, by = pb.sy;
                        const long long fCross = (by - ay) * (x - ax) - (y - ay) * (bx - ax);
                        const long long fSpan = std::max(std::llabs(bx - ax), std::llabs(by - ay));
                        // Accepts pixels less than one pixel from the line along its shorter
                        // direction. From (0,0) to (10,5), pixel (5,3) gives 5 < 10 and hits,
                        // while (4,3) gives 10 and fails. A segment that projects to one pixel has
                        // span 0 and is not hit.
                        if (!(std::llabs(fCross) < fSpan) || x < std::min(ax, bx) || x > std::max(ax, bx) ||
                            y < std::min(ay, by) || y > std::max(ay, by))
                            continue;
                        const float fScore = Dot(cb, cb);
                        if (fScore < fBest)
                        {
                            fBest = fScore;
                            pBest = pNode;
                            // The reported point is the middle of the segment, not the spot under
                            // the pixel.
                            const float mid[3] = {(pts[i * 3] + pts[(i + 1) * 3]) / 2.0f,
                                                  (pts[i * 3 + 1] + pts[(i + 1) * 3 + 1]) / 2.0f,
                                                  (pts[i * 3 + 2] + pts[(i + 1) * 3 + 2]) / 2.0f};
                            KxTransformPoint(best, mid, g);
                        }
                    }
                }
            }
        });
    if (!pBest)
        return 0;
    if (pHit)
        *pHit = KxGetNodeID(pBest);
    if (pPoint)
        std::memcpy(pPoint, best, sizeof(best));
    return 1;
}

// Picks the mesh vertex with the smallest depth among those near the pixel, not the one closest to
// the pixel. Faces are not consulted, so a vertex behind a surface can be chosen.
int iL3DScene::HitTestNodeVertex(uint32_t uViewport, uint32_t uCamera, const uint32_t* pNodes, int iCount,
                                 int x, int y, int iTolerance, uint32_t* pHit, float* pVertex)
{
    PickView v;
    if (!ResolveView(this, uViewport, uCamera, v))
        return 0;
    float o[3], d[3];
    PickRay(v, x, y, v.bOrtho, o, d);
    // Normalised depth must lie between 0 and 1, so 1 serves as the starting bound.
    float fBest = 1.0f, best[3] = {};
    iL3DNode* pBest = nullptr;
    ForEachCandidate(pNodes, iCount,
                     [&](iL3DNode* pNode)
                     {
                         float m[16], g[16], corners[8][3];
                         NodeToCamera(pNode, v, m);
                         BoxCorners(pNode, m, corners);
                         // The tolerance comes into play only for nodes whose box the ray itself
                         // hits.
                         if (!BoxFaceHits(corners, o, d, [](const float*) { return true; }))
                             return;
                         std::memcpy(g, pNode->GetGlobalMatrix(), sizeof(g));
                         for (const iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
                         {
                             MeshView mesh;
                             if (!ViewOf(e, mesh))
                                 continue;
                             for (int i = 0; i < mesh.iVertexCount; ++i)
                             {
                                 const float* p = mesh.pVertices + static_cast<std::size_t>(i) * mesh.iStride;
                                 float c[3];
                                 KxTransformPoint(c, p, m);
                                 const Projected q = Project(v, c);
                                 // A w that is not positive means the vertex is not in front of a
                                 // perspective camera, and its divided coordinates would mislead.
                                 if (!(q.w > 0.0f) || !(q.z > 0.0f && q.z < 1.0f) || !(q.z < fBest))
                                     continue;
                                 if (!v.bOrtho &&
                                     !(q.x > v.ox && q.x < v.ox + v.sw && q.y > v.oy && q.y < v.oy + v.sh))
                                     continue;
                                 // The limit is exclusive: a tolerance of 1 demands the exact
                                 // pixel, 3 allows two pixels either way, and 0 matches nothing.
                                 if (std::abs(q.sx - x) >= iTolerance || std::abs(q.sy - y) >= iTolerance)
                                     continue;
                                 fBest = q.z;
                                 pBest = pNode;
                                 KxTransformPoint(best, p, g);
                             }
                         }
                     });
    if (!pBest)
        return 0;
    if (pHit)
        *pHit = KxGetNodeID(pBest);
    if (pVertex)
        std::memcpy(pVertex, best, sizeof(best));
    return 1;
}

// Chooses, among the boxes the ray hits, the one whose centre is nearest to the origin, which need
// not be the first box entered.
int iL3DScene::RayIntersectNode(const uint32_t* pNodes, int iCount, const float* pOrigin,
                                const float* pDirection, uint32_t* pHit)
{
    if (!pOrigin || !pDirection)
        return 0;
    // Compared with a squared distance, so a node whose centre is 100000 units away or more is not
    // reported.
    float fBest = 1e10f;
    iL3DNode* pBest = nullptr;
    ForEachCandidate(pNodes, iCount,
                     [&](iL3DNode* pNode)
                     {
                         float c[3], e[3], a[9], dc[3];
                         pNode->GetOrientedBox(c, e, a);
                         if (!RayHitsBox(pOrigin, pDirection, c, e, a))
                             return;
                         Sub(dc, c, pOrigin);
                         if (Dot(dc, dc) < fBest)
                         {
                             fBest = Dot(dc, dc);
                             pBest = pNode;
                         }
                     });
    if (!pBest)
        return 0;
    if (pHit)
        *pHit = KxGetNodeID(pBest);
    return 1;
}

// Works in world space throughout and considers only meshes; boards and lines are passed over.
int iL3DScene::RayIntersectNodePrimitive(const uint32_t* pNodes, int iCount, const float* pOrigin,
                                         const float* pDirection, uint32_t* pHit, float* pPoint)
{
    if (!pOrigin || !pDirection)
        return 0;
    // Unlike in RayIntersectNode, this bound is a plain distance. RayTriangle includes the length
    // of the direction, so t = 3 along (0,0,-2) counts as 6.
    float fBest = 1e10f, best[3] = {};
    iL3DNode* pBest = nullptr;
    ForEachCandidate(pNodes, iCount,
                     [&](iL3DNode* pNode)
                     {
                         float c[3], e[3], a[9], g[16];
                         pNode->GetOrientedBox(c, e, a);
                         if (!RayHitsBox(pOrigin, pDirection, c, e, a))
                             return;
                         std::memcpy(g, pNode->GetGlobalMatrix(), sizeof(g));
                         for (const iL3DElement* el = pNode->GetFirstElement(); el; el = el->m_pNext)
                         {
                             MeshView mesh;
                             if (!ViewOf(el, mesh))
                                 continue;
                             for (int f = 0; f < mesh.iFaceCount; ++f)
                             {
                                 float tc[3][3];
                                 bool bWhole = true;
                                 for (int k = 0; k < 3 && bWhole; ++k)
                                     if (const float* p = mesh.Corner(f, k))
                                         KxTransformPoint(tc[k], p, g);
                                     else
                                         bWhole = false;
                                 float h[3], fDistance;
                                 if (bWhole &&
                                     RayTriangle(pOrigin, pDirection, tc[0], tc[1], tc[2], h, &fDistance) &&
                                     fDistance < fBest)
                                 {
                                     fBest = fDistance;
                                     pBest = pNode;
                                     // The hit is already in world space, since the corners were
                                     // transformed by the node's global matrix alone.
                                     std::memcpy(best, h, sizeof(h));
                                 }
                             }
                         }
                     });
    if (!pBest)
        return 0;
    if (pHit)
        *pHit = KxGetNodeID(pBest);
    if (pPoint)
        std::memcpy(pPoint, best, sizeof(best));
    return 1;
}
