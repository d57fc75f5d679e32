/*
 * Collects vertices and triangles in two flat arrays and turns them into an engine node on
 * request. A caller adds vertices, uses the returned indices in its polygons, then calls
 * CreateNode; Reset starts a new shape in the same memory. Lookups for reuse scan the stored
 * records one by one, so their cost grows with the count. A full array is logged and answered with
 * -1, and the stored data stays as it was.
 */
#include "KLib/3D/G3DKxUtil.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"

#include <cstddef>
#include <cstring>

namespace
{
const char* const kAddVertexTitle = "G3DGeometryMaker::AddVertex() error!";
const char* const kAddPolygonTitle = "G3DGeometryMaker::AddPolygon() error!";
} // namespace

G3DGeometryMaker::G3DGeometryMaker(int iBufMaxVertexNum, int iBufMaxPolyNum, DWORD uVertexFormat, int iNumVertex,
                                   const float* pfVertex, int iNumPoly, const int* piPoly, int iVertexLen,
                                   int iPolyLen)
    : m_iVertexLen(iVertexLen), m_iPolyLen(iPolyLen), m_uVertexFormat(uVertexFormat),
      m_iBufMaxVertexNum(iBufMaxVertexNum), m_iBufMaxPolyNum(iBufMaxPolyNum)
{
    if (m_uVertexFormat & 2)
        GUT_ASSERT(m_iVertexLen == 9);
    // A polygon record needs at least 5 integers, because the lookups and AddPolygon read the
    // vertex indices at places 2 to 4.
    GUT_ASSERT(iBufMaxVertexNum >= 0 && iBufMaxPolyNum >= 0 && iVertexLen > 0 && iPolyLen >= 5);
    // The capacity counts whole vertices: 100 vertices of 8 floats take 800 floats.
    m_pfVertexArray = new float[static_cast<size_t>(iBufMaxVertexNum) * static_cast<size_t>(iVertexLen)];
    m_piPolyArray = new int[static_cast<size_t>(iBufMaxPolyNum) * static_cast<size_t>(iPolyLen)];
    // Without initial vertices the initial polygons are ignored too. A vertex count without data
    // also leaves the builder empty.
    if (iNumVertex == 0)
        return;
    // A builder may start full.
    GUT_ASSERT(iNumVertex > 0 && iNumVertex <= iBufMaxVertexNum);
    if (!pfVertex)
        return;
    std::memcpy(m_pfVertexArray, pfVertex, sizeof(float) * static_cast<size_t>(iNumVertex) * iVertexLen);
    m_iNumVertex = iNumVertex;
    if (iNumPoly == 0)
        return;
    GUT_ASSERT(iNumPoly > 0 && iNumPoly <= iBufMaxPolyNum);
    if (piPoly)
    {
        // Copied as given, without the duplicate and equal-index tests of AddPolygon.
        std::memcpy(m_piPolyArray, piPoly, sizeof(int) * static_cast<size_t>(iNumPoly) * iPolyLen);
        m_iNumPoly = iNumPoly;
    }
}

G3DGeometryMaker::~G3DGeometryMaker()
{
    delete[] m_pfVertexArray;
    delete[] m_piPolyArray;
    m_pfVertexArray = nullptr;
    m_piPolyArray = nullptr;
    m_iBufMaxVertexNum = m_iBufMaxPolyNum = 0;
    m_iNumVertex = m_iNumPoly = 0;
}

int G3DGeometryMaker::FindVertex(const float* pfValues, int iCompareNum) const
{
    // A count above the vertex length is cut to it. With 3, only the first three floats must
    // match, so the vertex found may differ in the rest; with 0, the first stored vertex matches.
    const int n = iCompareNum == -1 || iCompareNum > m_iVertexLen ? m_iVertexLen : iCompareNum;
    for (int i = 0; i < m_iNumVertex; ++i)
    {
        const float* pf = m_pfVertexArray + static_cast<size_t>(i) * m_iVertexLen;
        int k = 0;
        // Floats are compared exactly, without a tolerance, so values that differ only by rounding
        // count as different vertices.
        while (k < n && pf[k] == pfValues[k])
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

int G3DGeometryMaker::FindPolygon(int p, int q, int r) const
{
    for (int i = 0; i < m_iNumPoly; ++i)
    {
        // Skips the two leading integers, so a triangle with another material still matches. A
        // stored (1, 2, 3) is found by (2, 3, 1) but not by (1, 3, 2), which has the opposite
        // winding.
        const int* v = m_piPolyArray + static_cast<size_t>(i) * m_iPolyLen + 2;
        if ((v[0] == p && v[1] == q && v[2] == r) || (v[0] == q && v[1] == r && v[2] == p) ||
            (v[0] == r && v[1] == p && v[2] == q))
            return i;
    }
    return -1;
}

int G3DGeometryMaker::AddVertex(const float* pfValues, BOOL bReuse, int iCompareNum)
{
    // Looked up before the capacity test, so a full array can still return a vertex it holds.
    if (bReuse)
    {
        const int iFound = FindVertex(pfValues, iCompareNum);
        if (iFound >= 0)
            return iFound;
    }
    if (m_iNumVertex >= m_iBufMaxVertexNum)
    {
        debug_out.DisplayMsg(1, 1, kAddVertexTitle, "vertex array overflow !!");
        return -1;
    }
    // Copies the whole vertex even when fewer floats were compared, so pfValues must hold
    // m_iVertexLen floats.
    std::memcpy(m_pfVertexArray + static_cast<size_t>(m_iNumVertex) * m_iVertexLen, pfValues,
                sizeof(float) * static_cast<size_t>(m_iVertexLen));
    return m_iNumVertex++;
}

int G3DGeometryMaker::AddPolygon(int iFirst, int iSecond, int p, int q, int r, BOOL bReuse)
{
    int aiRecord[5] = {iFirst, iSecond, p, q, r};
    if (m_iPolyLen == 5)
        return AddPolygon(aiRecord, bReuse);
    // Longer records: the further integers are 0.
    int* piRecord = new int[static_cast<size_t>(m_iPolyLen)]();
    std::memcpy(piRecord, aiRecord, sizeof aiRecord);
    const int iIndex = AddPolygon(piRecord, bReuse);
    delete[] piRecord;
    return iIndex;
}

// piRecord must hold m_iPolyLen integers. The vertex indices are not compared with the vertex
// count, so the caller must pass indices of stored vertices.
int G3DGeometryMaker::AddPolygon(const int* piRecord, BOOL bReuse)
{
    const int p = piRecord[2], q = piRecord[3], r = piRecord[4];
    if (bReuse)
    {
        const int iFound = FindPolygon(p, q, r);
        if (iFound >= 0)
            return iFound;
    }
    if (m_iNumPoly >= m_iBufMaxPolyNum)
    {
        debug_out.DisplayMsg(1, 1, kAddPolygonTitle, "poly array overflow !!");
        return -1;
    }
    if (p == q || q == r || p == r)
    {
        debug_out.DisplayMsg(1, 1, kAddPolygonTitle, "same vertex index in this polygon !!");
        return -1;
    }
    std::memcpy(m_piPolyArray + static_cast<size_t>(m_iNumPoly) * m_iPolyLen, piRecord,
                sizeof(int) * static_cast<size_t>(m_iPolyLen));
    return m_iNumPoly++;
}

NODEid G3DGeometryMaker::CreateNode(BOOL bFlag, int iUniverseIdx, int iSceneIdx)
{
    if (m_iNumVertex == 0 || m_iNumPoly == 0)
        return 0;
    LFnNode node;
    node.SetObjectID(G3DGetScene(iUniverseIdx, iSceneIdx).GetHandle().CreateNode(0));
    // m_iVertexLen is not passed: the engine learns the vertex layout from the format and the
    // texture set count, so the length must agree with them. The arrays are kept, and a second
    // call makes another node.
    node.IndexedTriangles(m_pfVertexArray, m_iNumVertex, m_iTexCoordSetNum, m_piPolyArray, m_iNumPoly, bFlag, TRUE,
                          m_uVertexFormat, nullptr, nullptr, 0);
    return node.GetObjectID();
}

void G3DGeometryMaker::Reset()
{
    // Only the counts go back to 0; memory and capacity stay. Indices returned earlier are no
    // longer valid, as new vertices are numbered from 0 again.
    m_iNumVertex = 0;
    m_iNumPoly = 0;
}
