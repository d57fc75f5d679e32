/*
 * Keeps, for the triangle meshes of a terrain node, a table of which triangle edges touch, and
 * answers neighbour queries from it. Edges are first paired by vertex number; UpdateAdjacency also
 * merges the meshes into one and then joins the remaining border edges by position. The tables
 * live in the meshes, so a change to a mesh's faces calls for a new build before the next query.
 * They can be written to a file and read back into meshes of the same triangle counts. A separate
 * list holds the ids of neighbouring nodes.
 */
#include "engine/objects/iL3DTerrain.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "engine/device/Kx2KFile.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DElement.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
iL3DMesh* MeshOf(iL3DElement* e)
{
    return e && e->m_iKind == INDEXED_TRIANGLE && e->m_pData ? static_cast<iL3DMesh*>(e->m_pData) : nullptr;
}

int TriangleCount(const iL3DMesh& m)
{
    return static_cast<int>(m.m_Faces.size());
}

// Start vertex of entry e: the end vertex of the entry before it in its triangle.
int StartVertex(const std::vector<int32_t>& table, int e)
{
    // Triangle t owns entries 3t to 3t + 2, so entry 3 looks at entry 5 and entry 4 at entry 3.
    const int iPrevious = e % 3 == 0 ? e + 2 : e - 1;
    return table[static_cast<std::size_t>(iPrevious) * 2];
}

void PutInt(std::vector<uint8_t>& out, int32_t v)
{
    // Lowest byte first on every machine; the shifts work on an unsigned copy, so -1 becomes four
    // bytes of 0xFF.
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

int32_t GetInt(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void RefuseHalfEdges(const char* pWhat, unsigned long long a, unsigned long long b)
{
    debug_out.DisplayMsg(1, "ERROR", "half-edge file refused: %s (%llu, %llu)", pWhat, a, b);
}
} // namespace

iL3DTerrain::iL3DTerrain(iL3DScene* pScene) : iL3DNode(pScene)
{
    m_iKind = KX_NODE_TERRAIN;
}

iL3DTerrain::~iL3DTerrain()
{
    // The list holds ids only, so no neighbouring node is released with it.
    m_Neighbors.clear();
}

uint32_t iL3DTerrain::Clone()
{
    if (!m_pScene)
        return 0;
    const int iPrevious = m_pScene->GetCurrentRenderGroup();
    // The copy is created while this terrain's render group is the current one. The scene's own
    // choice is put back before the result is looked at, so a failed clone does not leave the
    // group switched.
    const bool bSwitch = iPrevious != m_iRenderGroup;
    if (bSwitch)
        m_pScene->SetCurrentRenderGroup(m_iRenderGroup);
    const uint32_t uNew = m_pScene->CreateTerrain(nullptr, m_iSearchDepth);
    if (bSwitch)
        m_pScene->SetCurrentRenderGroup(iPrevious);
    auto* pNew = static_cast<iL3DTerrain*>(KxFindNode(uNew));
    if (!pNew)
        return 0;
    CopyNodeTo(pNew);
    pNew->m_Neighbors = m_Neighbors;
    return uNew;
}

// ---------------------------------------------------------------- tables

void KxMatchHalfEdges(iL3DMesh& m)
{
    const int n = TriangleCount(m) * 3;
    std::vector<int32_t>& table = m.m_HalfEdges;
    // Two ints for each half-edge: its end vertex, then the entry of its twin, with -1 for a
    // border. The end vertices of the whole table are filled in before any matching, because
    // StartVertex reads them from neighbouring entries. The search below compares entries
    // pairwise, so its time grows with the square of the triangle count.
    table.assign(static_cast<std::size_t>(n) * 2, -1);
    for (int t = 0; t < TriangleCount(m); ++t)
        for (int k = 0; k < 3; ++k)
            table[static_cast<std::size_t>(t * 3 + k) * 2] =
                m.m_Faces[static_cast<std::size_t>(t)].m_aiVertex[(k + 1) % 3];
    for (int i = 0; i < n; ++i)
    {
        if (table[static_cast<std::size_t>(i) * 2 + 1] != -1)
            continue;
        // A twin runs the opposite way between the same two vertices. For triangles 0 1 2 and 2 1
        // 3, entry 1 goes from 1 to 2 and entry 3 from 2 to 1, so they become each other's twin.
        const int p = StartVertex(table, i);
        const int q = table[static_cast<std::size_t>(i) * 2];
        for (int j = 0; j < n; ++j)
            if (j != i && table[static_cast<std::size_t>(j) * 2] == p && StartVertex(table, j) == q)
            {
                table[static_cast<std::size_t>(i) * 2 + 1] = j;
                table[static_cast<std::size_t>(j) * 2 + 1] = i;
            }
    }
}

// Runs after KxMatchHalfEdges, since it takes an entry still at -1 for a border. It pairs borders
// whose midpoints lie close together, which joins edges that share a place but not their vertex
// numbers. Only midpoints are compared, not direction or length.
void KxStitchHalfEdges(iL3DMesh& m)
{
    std::vector<int32_t>& table = m.m_HalfEdges;
    const int n = static_cast<int>(table.size() / 2);
    if (n == 0 || !m.m_pVertices)
        return;
    auto position = [&m](int v) -> const float*
    {
        if (v < 0 || v >= m.m_iVertexCount)
            return nullptr;
        return m.m_pVertices + static_cast<std::size_t>(v) * static_cast<std::size_t>(m.m_iStride);
    };
    // Midpoints of the border entries; entries naming a vertex outside the mesh take no part.
    std::vector<float> mid(static_cast<std::size_t>(n) * 3, 0.0f);
    std::vector<char> usable(static_cast<std::size_t>(n), 0);
    for (int e = 0; e < n; ++e)
    {
        if (table[static_cast<std::size_t>(e) * 2 + 1] != -1)
            continue;
        const float* a = position(StartVertex(table, e));
        const float* b = position(table[static_cast<std::size_t>(e) * 2]);
        if (!a || !b)
            continue;
        for (int k = 0; k < 3; ++k)
            mid[static_cast<std::size_t>(e) * 3 + k] = (a[k] + b[k]) / 2.0f;
        usable[static_cast<std::size_t>(e)] = 1;
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
        {
            // Tested inside the inner loop because i may gain its twin there. The first border
            // close enough wins, not the nearest one, so the result depends on the order of the
            // entries.
            if (!usable[static_cast<std::size_t>(i)] || table[static_cast<std::size_t>(i) * 2 + 1] != -1)
                break;
            if (!usable[static_cast<std::size_t>(j)] || table[static_cast<std::size_t>(j) * 2 + 1] != -1)
                continue;
            float fSquared = 0.0f;
            for (int k = 0; k < 3; ++k)
            {
                const float d =
                    mid[static_cast<std::size_t>(i) * 3 + k] - mid[static_cast<std::size_t>(j) * 3 + k];
                fSquared += d * d;
            }
            // The limit is on the squared distance, so about 0.447 units. Midpoints 0.4 apart give
            // 0.16 and are joined; 0.5 apart give 0.25 and are not.
            if (fSquared < 0.2f)
            {
                table[static_cast<std::size_t>(i) * 2 + 1] = j;
                table[static_cast<std::size_t>(j) * 2 + 1] = i;
            }
        }
}

// Walks outwards from iTriangle ring by ring and writes triangle numbers, nearest ring first,
// returning how many were written. In a strip 0-1-2-3, two rings from 0 give 1 and 2. No rings, a
// null pOut or a table that does not fit the mesh gives 0, and results beyond iCapacity are cut
// off.
int KxGetAdjacentTriangles(const iL3DElement* pElement, int iTriangle, int* pOut, int iCapacity, int iRings)
{
    if (!pElement || pElement->m_iKind != INDEXED_TRIANGLE || !pElement->m_pData)
        return 0;
    const auto& m = *static_cast<const iL3DMesh*>(pElement->m_pData);
    const int n = TriangleCount(m);
    const std::vector<int32_t>& table = m.m_HalfEdges;
    if (table.empty() || table.size() != static_cast<std::size_t>(n) * 6 || iTriangle < 0 || iTriangle >= n)
        return 0;
    auto twin = [&](int e)
    {
        // A twin outside the table counts as a border, so it cannot index past the visited list.
        const int t = table[static_cast<std::size_t>(e) * 2 + 1];
        return t >= 0 && t < n * 3 ? t : -1;
    };
    std::vector<char> visited(static_cast<std::size_t>(n), 0);
    visited[static_cast<std::size_t>(iTriangle)] = 1;
    std::vector<int> frontier, next, result;
    for (int k = 0; k < 3; ++k)
    {
        const int t = twin(iTriangle * 3 + k);
        if (t >= 0)
        {
            frontier.push_back(t);
            visited[static_cast<std::size_t>(t / 3)] = 1;
        }
    }
    for (int r = 0; r < iRings; ++r)
    {
        next.clear();
        for (int e : frontier)
        {
            result.push_back(e / 3);
            const int iBase = e / 3 * 3;
            for (int k = 0; k < 3; ++k)
            {
                // The frontier holds the entry through which a triangle was reached, and going
                // back across that edge would lead to the ring before.
                if (iBase + k == e)
                    continue;
                const int t = twin(iBase + k);
                if (t >= 0 && !visited[static_cast<std::size_t>(t / 3)])
                {
                    visited[static_cast<std::size_t>(t / 3)] = 1;
                    next.push_back(t);
                }
            }
        }
        frontier.swap(next);
        if (frontier.empty())
            break;
    }
    const int iCount = std::min(static_cast<int>(result.size()), std::max(iCapacity, 0));
    if (pOut)
        std::copy(result.begin(), result.begin() + iCount, pOut);
    return pOut ? iCount : 0;
}

void iL3DTerrain::BuildAdjacency(int iDepth)
{
    // The depth is only stored, and Clone hands it on; it does not limit the matching. Borders are
    // not stitched here, unlike in UpdateAdjacency.
    m_iSearchDepth = iDepth;
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
        if (iL3DMesh* m = MeshOf(e))
            KxMatchHalfEdges(*m);
}

void iL3DTerrain::UpdateAdjacency()
{
    Update(UPDATE_WHOLE_NODE, 1);

    // Merge the meshes that are not in screen space into one; every other element stays as it is.
    std::vector<iL3DElement*> merged, kept;
    // The elements are gathered into lists first because the node's own chain is emptied and
    // linked anew further down.
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
    {
        const iL3DMesh* m = MeshOf(e);
        // The top 8 bits of the vertex type are ignored in the comparison. A stride of 8 floats is
        // the least, as 8 are copied from each vertex.
        if (m && (m->m_uVertexType & 0xFFFFFFu) != VERTEX_TRANSFORMED && m->m_pVertices && m->m_iStride >= 8)
            merged.push_back(e);
        else
            kept.push_back(e);
    }
    std::vector<float> vertices;
    std::vector<int32_t> triangles;
    std::vector<float> extra;
    int iExtraSets = 0;
    int aiExtraSize[KX_MAX_EXTRA_SETS] = {};
    int iExtraPerVertex = 0;
    bool bLayoutFound = false;
    int iVertexCount = 0;
    for (iL3DElement* e : merged)
    {
        const iL3DMesh& m = *MeshOf(e);
        int iOwnPerVertex = 0;
        for (int s = 0; s < m.m_iExtraSetCount && s < KX_MAX_EXTRA_SETS; ++s)
            iOwnPerVertex += m.m_aiExtraSetSize[s];
        // The first mesh with extra sets decides the layout for the merged one. From there on
        // extra holds exactly iExtraPerVertex values for each vertex added, so it stays in step
        // with the vertices.
        if (!bLayoutFound && m.m_iExtraSetCount > 0)
        {
            bLayoutFound = true;
            iExtraSets = std::min(m.m_iExtraSetCount, KX_MAX_EXTRA_SETS);
            std::copy(m.m_aiExtraSetSize, m.m_aiExtraSetSize + iExtraSets, aiExtraSize);
            iExtraPerVertex = iOwnPerVertex;
            // Meshes merged before the layout was known had no extra values: zeros.
            extra.assign(static_cast<std::size_t>(iVertexCount) * static_cast<std::size_t>(iExtraPerVertex),
                         0.0f);
        }
        // Five ints a triangle, which the division by 5 below relies on. Vertex numbers are moved
        // up by the vertices already merged: after a mesh of 100, vertex 2 becomes 102.
        for (const iL3DFace& face : m.m_Faces)
        {
            triangles.push_back(face.m_iMaterial);
            triangles.push_back(face.m_iTwoSided);
            for (int k = 0; k < 3; ++k)
                triangles.push_back(face.m_aiVertex[k] + iVertexCount);
        }
        for (int v = 0; v < m.m_iVertexCount; ++v)
        {
            const float* p =
                m.m_pVertices + static_cast<std::size_t>(v) * static_cast<std::size_t>(m.m_iStride);
            vertices.insert(vertices.end(), p, p + 8);
            if (iExtraPerVertex > 0)
            {
                const std::size_t uFrom =
                    static_cast<std::size_t>(v) * static_cast<std::size_t>(iExtraPerVertex);
                // Values are copied only when the mesh has the same total per vertex and really
                // holds them; otherwise zeros keep the place.
                if (iOwnPerVertex == iExtraPerVertex && uFrom + iExtraPerVertex <= m.m_ExtraCoords.size())
                    extra.insert(extra.end(), m.m_ExtraCoords.begin() + static_cast<std::ptrdiff_t>(uFrom),
                                 m.m_ExtraCoords.begin() +
                                     static_cast<std::ptrdiff_t>(uFrom + iExtraPerVertex));
                else
                    extra.insert(extra.end(), static_cast<std::size_t>(iExtraPerVertex), 0.0f);
            }
        }
        iVertexCount += m.m_iVertexCount;
    }

    if (iVertexCount > 0)
    {
        // The new mesh takes its material references before the old ones give theirs back, so no
        // material reaches a count of 0 on the way.
        m_pFirstElement = m_pLastElement = m_pCurrentElement = nullptr;
        iL3DElement* pMerged = IndexedTriangles(vertices.data(), iVertexCount, 1, triangles.data(),
                                                static_cast<int>(triangles.size() / 5), 1, 0, NORMAL);
        if (pMerged && iExtraSets > 0)
        {
            auto* m = static_cast<iL3DMesh*>(pMerged->m_pData);
            m->m_iExtraSetCount = iExtraSets;
            std::copy(aiExtraSize, aiExtraSize + iExtraSets, m->m_aiExtraSetSize);
            m->m_ExtraCoords.swap(extra);
        }
        // The kept elements follow the merged mesh in their old order.
        for (iL3DElement* e : kept)
            AppendElement(e);
        for (iL3DElement* e : merged)
        {
            // The device slots are found by the element's pointer, so they are dropped while the
            // element still exists.
            if (m_uDeviceRecord)
                Kx2KDropElementSlots(m_uDeviceRecord, e);
            ReleaseElementGeometry(m_pScene, e);
            delete e;
        }
        m_Bounds.Compute(this, 0);
        m_iGeometryChanged = 1;
    }

    // Merging keeps vertices of different meshes apart even where they coincide, so matching by
    // number cannot join the seams between them. The stitching pass does that, and needs all
    // matches of a mesh done first.
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
        if (iL3DMesh* m = MeshOf(e))
            KxMatchHalfEdges(*m);
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
        if (iL3DMesh* m = MeshOf(e); m && !m->m_HalfEdges.empty())
            KxStitchHalfEdges(*m);
}

// ---------------------------------------------------------------- neighbours

int iL3DTerrain::SetNeighbor(uint32_t uNode)
{
    iL3DNode* pNode = KxFindNode(uNode);
    if (!pNode)
        return 0;
    // Stores the id KxGetNodeID gives for the node rather than the argument. A node already listed
    // still returns 1, and the other node's own list is not touched.
    const uint32_t uID = KxGetNodeID(pNode);
    if (std::find(m_Neighbors.begin(), m_Neighbors.end(), uID) == m_Neighbors.end())
        m_Neighbors.push_back(uID);
    return 1;
}

int iL3DTerrain::RemoveNeighbor(uint32_t uNode)
{
    iL3DNode* pNode = KxFindNode(uNode);
    if (!pNode)
        return 0;
    auto it = std::find(m_Neighbors.begin(), m_Neighbors.end(), KxGetNodeID(pNode));
    if (it == m_Neighbors.end())
        return 0;
    *it = m_Neighbors.back();
    // The last id has taken the freed place, so indices for GetNeighbor can change: removing 5
    // from 5, 6, 7 leaves 7, 6.
    m_Neighbors.pop_back();
    return 1;
}

iL3DNode* iL3DTerrain::GetNeighbor(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_Neighbors.size()))
        return nullptr;
    // The id is looked up on each call, so an index in range can still give null once the node is
    // gone.
    return KxFindNode(m_Neighbors[static_cast<std::size_t>(i)]);
}

int iL3DTerrain::RayCheck(const float* pOrigin, const float* pDirection, float* pHit)
{
    if (!pOrigin || !pDirection || !m_pScene)
        return 0;
    const uint32_t uSelf = KxGetNodeID(this);
    uint32_t uHit = 0;
    float hit[3];
    // Only this node is offered to the scene's ray test. pHit may be null, and it is left alone
    // when nothing is hit.
    const int iResult = m_pScene->RayIntersectNodePrimitive(&uSelf, 1, pOrigin, pDirection, &uHit, hit);
    if (iResult && pHit)
        std::memcpy(pHit, hit, sizeof(hit));
    return iResult;
}

// ---------------------------------------------------------------- half-edge files

int iL3DTerrain::ReadHalfEdges(const uint8_t* pData, std::size_t uSize)
{
    std::vector<iL3DMesh*> meshes;
    uint64_t uNeeded = 0;
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
        if (e->m_iKind == INDEXED_TRIANGLE)
        {
            // An element without mesh data keeps a null place in the list, so the mesh number in a
            // refusal counts it too. A triangle takes 24 bytes: three entries of two 4-byte ints.
            iL3DMesh* m = MeshOf(e);
            meshes.push_back(m);
            if (m)
                uNeeded += static_cast<uint64_t>(TriangleCount(*m)) * 24u;
        }
    if (uSize != uNeeded || (uSize && !pData))
    {
        RefuseHalfEdges("size differs from the meshes' entries", uSize, uNeeded);
        return 0;
    }
    std::vector<std::vector<int32_t>> tables(meshes.size());
    const uint8_t* p = pData;
    for (std::size_t i = 0; i < meshes.size(); ++i)
    {
        if (!meshes[i])
            continue;
        const int n = TriangleCount(*meshes[i]) * 3;
        std::vector<int32_t>& table = tables[i];
        table.resize(static_cast<std::size_t>(n) * 2);
        for (int e = 0; e < n; ++e, p += 8)
        {
            const int32_t iEnd = GetInt(p), iTwin = GetInt(p + 4);
            // Later code uses both numbers as indices, so the end vertex must exist and the twin
            // must be -1 or an entry of the same mesh.
            if (iEnd < 0 || iEnd >= meshes[i]->m_iVertexCount || iTwin < -1 || iTwin >= n)
            {
                RefuseHalfEdges("entry outside its mesh", static_cast<unsigned long long>(i),
                                static_cast<unsigned long long>(e));
                return 0;
            }
            table[static_cast<std::size_t>(e) * 2] = iEnd;
            table[static_cast<std::size_t>(e) * 2 + 1] = iTwin;
        }
    }
    // The tables are swapped in only after every entry has passed, so a refused file leaves the
    // old ones in place.
    for (std::size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i])
            meshes[i]->m_HalfEdges.swap(tables[i]);
    return 1;
}

int iL3DTerrain::LoadHalfEdge(const char* pFileName)
{
    if (!pFileName)
        return 0;
    Kx2KFile* pFile = Kx2KFile::Open(pFileName, Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                                     Kx2KFile::kOpenExisting, 0);
    if (!pFile)
        return 0;
    uint64_t uNeeded = 0;
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
        if (const iL3DMesh* m = MeshOf(e))
            uNeeded += static_cast<uint64_t>(TriangleCount(*m)) * 24u;
    const uint32_t uSize = Kx2KFile::GetSize(pFile);
    // The size is compared before the buffer is allocated, so a wrong file costs no memory. Two
    // triangles in all mean exactly 48 bytes.
    if (uSize == Kx2KFile::kInvalidFileSize || uSize != uNeeded)
    {
        Kx2KFile::Close(pFile);
        RefuseHalfEdges("size differs from the meshes' entries", uSize, uNeeded);
        return 0;
    }
    std::vector<uint8_t> bytes(uSize);
    const uint32_t uRead = uSize ? Kx2KFile::Read(pFile, bytes.data(), uSize) : 0;
    Kx2KFile::Close(pFile);
    if (uRead != uSize)
    {
        RefuseHalfEdges("short read", uRead, uSize);
        return 0;
    }
    return ReadHalfEdges(bytes.data(), bytes.size());
}

int iL3DTerrain::DumpHalfEdge(const char* pFileName)
{
    // Scripts choose this name: it may not point outside the current folder.
    if (!pFileName || !Pf::IsNameInsideFolder(pFileName))
    {
        debug_out.DisplayMsg(1, "ERROR", "iL3DTerrain::DumpHalfEdge() refused the name %s",
                             pFileName ? pFileName : "(null)");
        return 0;
    }
    // The tables are written one after another with no header or counts. LoadHalfEdge wants 24
    // bytes for every triangle, so build all the tables before dumping if the file is to be read
    // back.
    std::vector<uint8_t> bytes;
    for (iL3DElement* e = m_pFirstElement; e; e = e->m_pNext)
        if (const iL3DMesh* m = MeshOf(e); m && !m->m_HalfEdges.empty())
            for (int32_t v : m->m_HalfEdges)
                PutInt(bytes, v);
    FILE* pFile = Pf::OpenStream(pFileName, "w+b");
    if (!pFile)
        return 0;
    std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    std::fclose(pFile);
    return 1;
}
