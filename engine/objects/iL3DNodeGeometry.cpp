// The node's line sets, particle boards, their data queries, morph frame stepping and extra coordinate
// sets of the current element.
#include "KLib/Utility/GUtLog.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMaterialQuery.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A particle board names no material.
constexpr int32_t kParticleBoardMaterial = -2;

// Box and plain centre of the points.
void PointsBox(const float* p, int n, float* r)
{
    // The output holds a minimum and maximum pair per axis in r[0] to r[5] and the centre in r[6]
    // to r[8]. Summing in double keeps the mean accurate over many points.
    double sum[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
        {
            const float v = p[i * 3 + c];
            // The first point seeds both ends of each pair, so whatever r held before has no
            // influence on the box.
            if (i == 0 || v < r[c * 2])
                r[c * 2] = v;
            if (i == 0 || v > r[c * 2 + 1])
                r[c * 2 + 1] = v;
            sum[c] += v;
        }
    for (int c = 0; c < 3; ++c)
        r[6 + c] = n > 0 ? static_cast<float>(sum[c] / n) : 0.0f;
}

// Moves the element's morph frame by the step: LOOP wraps, ONCE clamps (false when it had to), other
// modes change nothing (false). The current vertices follow the frame.
bool StepElementVertexArray(iL3DElement* e, int iStep, int iMode)
{
    // Callers must have passed HasFrames() first: the element is then a triangle mesh with more
    // than one frame, so the remainder below never divides by zero.
    auto* m = static_cast<iL3DMesh*>(e->m_pData);
    const long long n = m->m_iFrameCount;
    // Added in 64 bits, so a large step cannot overflow before it is wrapped or clamped.
    long long f = static_cast<long long>(e->m_iCurrentFrame) + iStep;
    bool bOk = true;
    // The remainder of a negative number is negative in C++, hence the second one. With 4 frames,
    // frame 0 stepped by -1 gives -1, then 3, then 3.
    if (iMode == LOOP)
        f = ((f % n) + n) % n;
    else if (iMode == ONCE)
    {
        // With 4 frames, frame 3 stepped by 2 asks for 5, lands on 3 and reports false.
        if (f < 0 || f >= n)
            bOk = false;
        f = std::clamp(f, 0LL, n - 1);
    }
    else
        return false;
    // The offset is counted in floats: frame 2 of a mesh with 100 vertices of 8 floats starts at
    // 1600.
    const std::size_t uStart = static_cast<std::size_t>(f) * static_cast<std::size_t>(m->m_iVertexCount) *
                               static_cast<std::size_t>(m->m_iStride);
    if (uStart >= m->m_Frames.size())
        return false; // the frames do not hold that many vertices
    e->m_iCurrentFrame = static_cast<int32_t>(f);
    // This points into m_Frames and copies nothing, so anything that reallocates m_Frames has to
    // set the pointer again.
    m->m_pVertices = m->m_Frames.data() + uStart;
    e->m_uFlags = KX_ELEMENT_REWRITE_POSITIONS | KX_ELEMENT_REWRITE_NORMALS | KX_ELEMENT_REWRITE_TEXCOORDS;
    return bOk;
}

// Keeps single-frame meshes and every other element kind, progressive meshes included, away from
// the frame arithmetic above.
bool HasFrames(const iL3DElement* e)
{
    return e && e->m_iKind == INDEXED_TRIANGLE && e->m_pData &&
           static_cast<const iL3DMesh*>(e->m_pData)->m_iFrameCount > 1;
}
} // namespace

void iL3DNode::AppendExtraTextureCoordinates(const float* pExtra, const int32_t* pSizes, int iSets)
{
    // Works on the current element and silently does nothing unless it is one of the two mesh
    // kinds that can store extra sets.
    iL3DElement* e = m_pCurrentElement;
    if (!e || (e->m_iKind != INDEXED_TRIANGLE && e->m_iKind != PROGRESSIVE_MESH))
        return;
    AddElementTextureCoordinates(e, pExtra, pSizes, iSets);
}

void iL3DNode::Lines(int iType, int iMaterial, const float* pPoints, int iCount, int bUpdateBounds)
{
    if (!pPoints || iCount < 1)
    {
        debug_out.DisplayMsg(1, "ERROR", "iL3DNode::Lines() refused %d points", iCount);
        return;
    }
    auto* l = new iL3DLines;
    l->m_iLineType = iType;
    l->m_iMaterial = iMaterial;
    // The points are copied, three floats each, so the caller keeps its own array.
    l->m_Points.assign(pPoints, pPoints + static_cast<std::size_t>(iCount) * 3);
    l->m_iPointCount = iCount;
    iL3DElement* e = NewElement(LINES, l);
    e->m_Bounds.assign(KX_BOUNDS_FLOATS, 0.0f);
    // The element's own box has to be filled in before the node's bounds are computed below.
    PointsBox(l->m_Points.data(), iCount, e->m_Bounds.data());
    KxAddMaterialReference(iMaterial, 1);
    if (bUpdateBounds)
        m_Bounds.Compute(this, 0);
    m_iGeometryChanged = 1;
    e->m_uFlags = KX_ELEMENT_REBUILD | (m_iRenderMode == WIREFRAME ? KX_ELEMENT_WIREFRAME : 0);
}

void iL3DNode::AppendLines(const float* pPoints, int iCount, int bUpdateBounds)
{
    iL3DElement* e = m_pCurrentElement;
    if (!e || e->m_iKind != LINES || !e->m_pData || !pPoints || iCount < 1)
        return;
    auto* l = static_cast<iL3DLines*>(e->m_pData);
    // The old count is taken from the stored floats and fixed before the insertion, because the
    // weighted centre below needs it.
    const int iOld = static_cast<int>(l->m_Points.size() / 3);
    l->m_Points.insert(l->m_Points.end(), pPoints, pPoints + static_cast<std::size_t>(iCount) * 3);
    l->m_iPointCount = iOld + iCount;
    // Without a usable earlier box there is nothing to widen, so it is computed from all points.
    if (e->m_Bounds.size() < static_cast<std::size_t>(KX_BOUNDS_FLOATS) || iOld == 0)
    {
        e->m_Bounds.assign(KX_BOUNDS_FLOATS, 0.0f);
        PointsBox(l->m_Points.data(), l->m_iPointCount, e->m_Bounds.data());
    }
    else
    {
        // Widened by the new points; the centre stays the mean of all points.
        float* r = e->m_Bounds.data();
        double sum[3] = {0, 0, 0};
        for (int i = 0; i < iCount; ++i)
            for (int c = 0; c < 3; ++c)
            {
                const float v = pPoints[i * 3 + c];
                r[c * 2] = std::min(r[c * 2], v);
                r[c * 2 + 1] = std::max(r[c * 2 + 1], v);
                sum[c] += v;
            }
        // The old centre counts once per old point: a centre of 2 from 3 points joined by a point
        // at 6 gives (2 * 3 + 6) / 4 = 3.
        for (int c = 0; c < 3; ++c)
            r[6 + c] = static_cast<float>((static_cast<double>(r[6 + c]) * iOld + sum[c]) / (iOld + iCount));
    }
    // Honoured as the other builders do.
    if (bUpdateBounds)
        m_Bounds.Compute(this, 0);
    m_iGeometryChanged = 1;
    // Added to the flags rather than assigned, so a wireframe flag set by Lines() survives.
    e->m_uFlags |= KX_ELEMENT_REBUILD;
}

iL3DElement* iL3DNode::ParticleBoard(const float* pOffset, float fWidth, float fHeight, const float* pColour)
{
    auto* b = new iL3DBoard;
    // Without an offset or a colour the board keeps the values it was constructed with.
    if (pOffset)
        std::memcpy(b->m_afPosition, pOffset, sizeof(b->m_afPosition));
    if (pColour)
        std::memcpy(b->m_afColour, pColour, sizeof(b->m_afColour));
    b->m_fOpacity = m_fOpacity;
    b->m_fWidth = fWidth;
    b->m_fHeight = fHeight;
    b->m_iMaterial = kParticleBoardMaterial;
    b->m_iColourChanged = 1;
    iL3DElement* e = NewElement(BOARD, b);
    // Half the diagonal reaches the corners however the board is turned about its centre: 3 by 4
    // gives 2.5 in every direction.
    const float c = std::sqrt(fWidth * fWidth + fHeight * fHeight) * 0.5f;
    e->m_Bounds = {-c, c, -c, c, -c, c, 0.0f, 0.0f, 0.0f};
    m_iGeometryChanged = 1;
    e->m_uFlags = KX_ELEMENT_REBUILD | (m_iRenderMode == WIREFRAME ? KX_ELEMENT_WIREFRAME : 0);
    return e;
}

void* iL3DNode::GetLineData(int iItem)
{
    // The pointers returned lead into the live element, and their type depends on the item asked
    // for. A later AppendLines() can move the points, so a vertex pointer must be fetched again
    // after it.
    iL3DElement* e = m_pCurrentElement;
    if (!e || e->m_iKind != LINES || !e->m_pData)
        return nullptr;
    auto* l = static_cast<iL3DLines*>(e->m_pData);
    switch (iItem)
    {
    case LINE_TYPE:
        return &l->m_iLineType;
    case LINE_VERTEX:
        return l->m_Points.empty() ? nullptr : l->m_Points.data();
    case LINE_VERTEX_NUMBER:
        return &l->m_iPointCount;
    default:
        return nullptr;
    }
}

void* iL3DNode::GetBoardData(int iItem)
{
    // As with the line data, the caller gets pointers to the board's own fields and what it writes
    // there changes the board.
    iL3DElement* e = m_pCurrentElement;
    if (!e || e->m_iKind != BOARD || !e->m_pData)
        return nullptr;
    auto* b = static_cast<iL3DBoard*>(e->m_pData);
    switch (iItem)
    {
    case BOARD_OFFSET:
        return b->m_afPosition;
    case BOARD_WIDTH:
        return &b->m_fWidth;
    case BOARD_HEIGHT:
        return &b->m_fHeight;
    case BOARD_MATERIAL:
        return &b->m_iMaterial;
    case BOARD_COLOR:
        return b->m_afColour;
    default:
        return nullptr;
    }
}

int iL3DNode::NextVertexArray(int iStep, int iMode, int bAllElements)
{
    if (!bAllElements)
    {
        // Asking for the current element alone gives 0 when it has no frames to step, whereas
        // stepping all elements gives 1 when none has any.
        if (!HasFrames(m_pCurrentElement))
            return 0;
        const int iResult = StepElementVertexArray(m_pCurrentElement, iStep, iMode) ? 1 : 0;
        m_iGeometryChanged = 1;
        return iResult;
    }
    int iResult = 1;
    bool bStepped = false;
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
    {
        if (!HasFrames(e))
            continue;
        // One element that fails turns the result to 0, but the remaining elements are still
        // stepped.
        if (!StepElementVertexArray(e, iStep, iMode))
            iResult = 0;
        bStepped = true;
    }
    if (bStepped)
    {
        m_iGeometryChanged = 1;
        // The elements' stored boxes of their new frames.
        m_Bounds.Compute(this, 0);
    }
    return iResult;
}
