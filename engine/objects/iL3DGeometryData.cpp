/*
 * Keeps a mesh at full detail together with the face list for the level being drawn. Set checks
 * and copies the caller's arrays, SetLevel picks a vertex count and rebuilds the drawn faces from
 * the untouched source faces through Collapse, and Clone starts a copy at full detail again. Extra
 * texture coordinates sit in one block interleaved per vertex, so they can only be appended once
 * Set has fixed the vertex count, and a later Set drops them.
 */
#include "engine/objects/iL3DGeometryData.h"

#include "KLib/Utility/GUtLog.h"
#include "engine/world/KxEngineTypes.h"

#include <algorithm>
#include <cstdint>

namespace
{
// True when n records of iBytes bytes each fit a 32-bit signed byte count.
bool FitsByteCount(long long n, long long iBytes)
{
    // Divides instead of multiplying, so the test itself cannot overflow. With 32-byte records the
    // largest n accepted is 2147483647 / 32 = 67108863.
    return n >= 0 && iBytes > 0 && n <= static_cast<long long>(INT32_MAX) / iBytes;
}
} // namespace

void iL3DGeometryData::Clear()
{
    m_iExtraSetCount = 0;
    std::fill(std::begin(m_aiExtraSetSize), std::end(m_aiExtraSetSize), 0);
    // Points into m_Vertices or m_Deformed, so it must not outlive their contents.
    m_pRenderVertices = nullptr;
    m_Vertices.clear();
    m_Deformed.clear();
    m_ExtraCoords.clear();
    m_iVertexCount = m_iFaceCount = 0;
    m_iGivenCount = 0;
    m_iFullVertexCount = m_iFullFaceCount = 0;
    m_iMinVertexCount = 3;
    m_SourceFaces.clear();
    m_Faces.clear();
    m_uVertexType = 0;
    m_iFloatsPerVertex = 8;
    m_CollapseMap.clear();
    m_Influences.clear();
    m_iMaterialCount = 0;
}

int iL3DGeometryData::Set(const float* pVertices, int iVertexCount, const iL3DFace* pFaces, int iFaceCount,
                          const int32_t* pCollapseMap, int iMinimum, int iGivenCount, uint32_t uVertexType)
{
    return Set(pVertices, nullptr, iVertexCount, pFaces, iFaceCount, pCollapseMap, iMinimum, iGivenCount,
               uVertexType);
}

int iL3DGeometryData::Set(const float* pVertices, const iL3DInfluence* pInfluences, int iVertexCount,
                          const iL3DFace* pFaces, int iFaceCount, const int32_t* pCollapseMap, int iMinimum,
                          int iGivenCount, uint32_t uVertexType)
{
    // Runs before the arguments are looked at, so the arrays passed in must not be this record's
    // own.
    Clear();
    // Only the low 24 bits choose the layout: 0x01000002 still means 9 floats per vertex.
    const int iFloats = (uVertexType & 0xFFFFFFu) == 2 ? 9 : 8;
    if (iVertexCount < 0 || iFaceCount < 0 || (iVertexCount > 0 && (!pVertices || !pCollapseMap)) ||
        (iFaceCount > 0 && !pFaces) || iMinimum < 0 || iMinimum > iVertexCount)
    {
        debug_out.DisplayMsg(1, "ERROR",
                             "iL3DGeometryData::Set() %d vertices, %d faces, minimum %d: counts or arrays missing",
                             iVertexCount, iFaceCount, iMinimum);
        return 0;
    }
    if (!FitsByteCount(iVertexCount, 4LL * iFloats) || !FitsByteCount(iFaceCount, sizeof(iL3DFace)))
    {
        debug_out.DisplayMsg(1, "ERROR", "iL3DGeometryData::Set() %d vertices, %d faces: too large",
                             iVertexCount, iFaceCount);
        return 0;
    }
    for (int i = 0; i < iFaceCount; ++i)
        for (int32_t v : pFaces[i].m_aiVertex)
            if (v < 0 || v >= iVertexCount)
            {
                debug_out.DisplayMsg(1, "ERROR", "iL3DGeometryData::Set() face %d names vertex %d of %d", i,
                                     v, iVertexCount);
                return 0;
            }
    // Every collapse must end below where it started, so Collapse always ends.
    for (int i = 1; i < iVertexCount; ++i)
        if (pCollapseMap[i] < 0 || pCollapseMap[i] >= i)
        {
            debug_out.DisplayMsg(1, "ERROR", "iL3DGeometryData::Set() vertex %d collapses onto %d", i,
                                 pCollapseMap[i]);
            return 0;
        }

    const std::size_t nFloats = static_cast<std::size_t>(iVertexCount) * static_cast<std::size_t>(iFloats);
    m_Vertices.assign(pVertices, pVertices + nFloats);
    // As large as the source block, so UseDeformedVertices can switch between the two under the
    // same vertex count; it holds zeros until a caller writes deformed vertices.
    m_Deformed.assign(nFloats, 0.0f);
    m_SourceFaces.assign(pFaces, pFaces + iFaceCount);
    m_Faces = m_SourceFaces;
    m_CollapseMap.assign(pCollapseMap, pCollapseMap + iVertexCount);
    if (pInfluences)
        m_Influences.assign(pInfluences, pInfluences + iVertexCount);
    m_pRenderVertices = m_Vertices.data();
    m_iVertexCount = m_iFullVertexCount = iVertexCount;
    m_iFaceCount = m_iFullFaceCount = iFaceCount;
    m_iMinVertexCount = iMinimum;
    m_iGivenCount = iGivenCount;
    m_uVertexType = uVertexType;
    m_iFloatsPerVertex = iFloats;
    return 1;
}

// Counts come back as the address of the member, so the caller reads an int32_t through the
// pointer and sees later level changes. Array pointers last only until the vector behind them is
// refilled or replaced, as Set does.
void* iL3DGeometryData::GetTriangleData(int iItem)
{
    switch (iItem)
    {
    case TRIANGLE_VERTEX:
        return m_pRenderVertices;
    case TRIANGLE_VERTEX_NUMBER:
        return &m_iVertexCount;
    case TRIANGLE_FACE:
        return m_Faces.empty() ? nullptr : m_Faces.data();
    case TRIANGLE_FACE_NUMBER:
        return &m_iFaceCount;
    case TRIANGLE_ORIGINAL_VERTEX:
        return m_Vertices.empty() ? nullptr : m_Vertices.data();
    case TRIANGLE_VERTEX_LENGTH:
        return &m_iFloatsPerVertex;
    case TRIANGLE_VERTEX_ANIMATION_NUMBER:
        return &m_iGivenCount;
    case TRIANGLE_TEXTURE_COOR:
        return m_ExtraCoords.empty() ? nullptr : m_ExtraCoords.data();
    case TRIANGLE_ORIGINAL_VERTEX_NUMBER:
        return &m_iFullVertexCount;
    default:
        return nullptr;
    }
}

// Follows the map downwards until the index is below the count. If 9 maps to 6 and 6 to 2, index 9
// with 5 vertices left gives 2. An index outside the full mesh gives 0.
int iL3DGeometryData::Collapse(int iIndex, int iVertexCount) const
{
    if (iVertexCount <= 0)
        return 0;
    while (iIndex >= iVertexCount)
    {
        if (iIndex < 0 || iIndex >= m_iFullVertexCount)
            return 0;
        // Entry 0 is never read: the count is at least 1 here, so only indices from 1 up reach the
        // map.
        iIndex = m_CollapseMap[static_cast<std::size_t>(iIndex)];
    }
    return iIndex;
}

int iL3DGeometryData::SetLevel(float fFactor, int iUseMinimum)
{
    fFactor = std::clamp(fFactor, 0.0f, 1.0f);
    const int iBase = iUseMinimum ? m_iMinVertexCount : 3;
    // The factor scales the part above the base, rounded down. With 100 vertices, a minimum of 20
    // and factor 0.5 this is 20 + 40 = 60; without the minimum it is 3 + 48 = 51.
    int n = iBase + static_cast<int>(static_cast<float>(m_iFullVertexCount - iBase) * fFactor);
    if (n < 3)
        n = 3;
    if (n == m_iVertexCount)
        return 0;
    int iWritten = 0;
    for (int i = 0; i < m_iFullFaceCount; ++i)
    {
        // Starts from the source face each time, so raising the level again brings back the
        // original indices.
        iL3DFace face = m_SourceFaces[static_cast<std::size_t>(i)];
        int32_t* v = face.m_aiVertex;
        if (v[0] >= n || v[1] >= n || v[2] >= n)
        {
            for (int k = 0; k < 3; ++k)
                v[k] = Collapse(v[k], n);
            // Stopping here instead of skipping keeps the written faces a gapless run from 0,
            // which is what m_iFaceCount describes. Entries of m_Faces beyond that run are left
            // over from earlier levels.
            if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])
                break;
        }
        m_Faces[static_cast<std::size_t>(i)] = face;
        ++iWritten;
    }
    // Nothing was written to m_Faces in this case, so the previous level stays intact and keeps
    // its counts.
    if (iWritten == 0)
        return 0;
    m_iVertexCount = n;
    m_iFaceCount = iWritten;
    return 1;
}

iL3DGeometryData* iL3DGeometryData::Clone() const
{
    auto* pCopy = new iL3DGeometryData(*this);
    pCopy->m_iRefCount = 1;
    pCopy->m_Deformed.assign(m_Deformed.size(), 0.0f);
    // The member-wise copy still points into the original's vectors; without this the clone would
    // draw from memory it does not own. It draws the source vertices even when the original was
    // drawing deformed ones.
    pCopy->m_pRenderVertices = pCopy->m_Vertices.data();
    pCopy->m_Faces = m_SourceFaces;
    pCopy->m_iVertexCount = m_iFullVertexCount;
    pCopy->m_iFaceCount = m_iFullFaceCount;
    return pCopy;
}

// Rebuilds the block with each vertex's old floats followed by its new ones. With one stored set
// of 2 floats and new sets of 2 and 3, every vertex grows from 2 to 7 floats. If only the first
// new set still fits, iNew is 2 but the source is still stepped by iGiven = 5. Every refusal comes
// before the first member changes.
int iL3DGeometryData::AppendExtraTextureCoordinates(const float* pValues, const int32_t* pSizes,
                                                    int iSetCount)
{
    if (!pValues || !pSizes || iSetCount <= 0)
        return 0;
    if (iSetCount > KX_MAX_EXTRA_SETS)
        iSetCount = KX_MAX_EXTRA_SETS;
    long long iGiven = 0;
    for (int i = 0; i < iSetCount; ++i)
    {
        if (pSizes[i] < 0)
            return 0;
        iGiven += pSizes[i];
    }
    const int iAdded = std::min(iSetCount, KX_MAX_EXTRA_SETS - m_iExtraSetCount);
    if (iAdded <= 0)
        return 0;
    long long iOld = 0;
    for (int i = 0; i < m_iExtraSetCount; ++i)
        iOld += m_aiExtraSetSize[i];
    long long iNew = 0;
    for (int i = 0; i < iAdded; ++i)
        iNew += pSizes[i];
    // The floor of 1 is for sets that are all of size 0, since FitsByteCount refuses a record size
    // of 0.
    if (!FitsByteCount(m_iFullVertexCount, 4 * std::max(1LL, iOld + iGiven)))
        return 0;

    std::vector<float> block;
    block.reserve(static_cast<std::size_t>(m_iFullVertexCount * (iOld + iNew)));
    for (int v = 0; v < m_iFullVertexCount; ++v)
    {
        const float* pOld = m_ExtraCoords.data() + v * iOld;
        block.insert(block.end(), pOld, pOld + iOld);
        // The caller lays out all the sets it gave per vertex; sets past the limit are left out.
        const float* pNew = pValues + v * iGiven;
        block.insert(block.end(), pNew, pNew + iNew);
    }
    for (int i = 0; i < iAdded; ++i)
        m_aiExtraSetSize[m_iExtraSetCount + i] = pSizes[i];
    m_iExtraSetCount += iAdded;
    // Pointers handed out earlier for the old block are no longer valid after this.
    m_ExtraCoords.swap(block);
    return 1;
}
