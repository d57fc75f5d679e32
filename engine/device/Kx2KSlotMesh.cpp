/*
 * Gives the slot builders one view of a mesh, whether the element owns it or uses shared geometry,
 * and converts its vertices to the words of a slot. From fills the view and must have returned
 * true before Convert is called. The view copies no vertices or faces; it points into the
 * element's data and holds good only while that data stays in place.
 */
#include "engine/device/Kx2KSlotMesh.h"

#include "engine/objects/KxEngineConstants.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Colours are cut to whole numbers, and alpha is already an integer from 0 to 255. Alpha 255 with
// 1, 0.5, 0 gives 0xFFFF7F00.
uint32_t Kx2KPackSlotColour(int iAlpha, float r, float g, float b)
{
    auto c = [](float v) { return static_cast<uint32_t>(static_cast<int>(v * 255.0f)) & 0xFF; };
    return (static_cast<uint32_t>(iAlpha) & 0xFF) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// False means the view must not be used, though some fields may already be set.
bool Kx2KMeshView::From(const iL3DElement* pElement)
{
    if (!pElement || !pElement->m_pData)
        return false;
    if (pElement->m_iKind == INDEXED_TRIANGLE)
    {
        const auto* m = static_cast<const iL3DMesh*>(pElement->m_pData);
        iVertexKind = static_cast<int>(m->m_uVertexType & 0xFFFFFFu);
        iVertexCount = m->m_iVertexCount;
        iFloats = iVertexKind == 2 ? 9 : 8;
        pVertices = m->m_pVertices;
        pFaces = m->m_Faces.data();
        // The stored count may exceed the list, so the smaller one bounds the face loops.
        iFaceCount = std::min<int>(m->m_iFaceCount, static_cast<int>(m->m_Faces.size()));
        iExtraSets = m->m_iExtraSetCount;
        pExtraSizes = m->m_aiExtraSetSize;
        pExtra = m->m_ExtraCoords.empty() ? nullptr : m->m_ExtraCoords.data();
        // The vertices must lie inside the frame block (or the deformed copy) that holds them.
        const size_t uNeed = static_cast<size_t>(std::max(0, m->m_iVertexCount)) * static_cast<size_t>(iFloats);
        // Compares addresses as integers, since ordering pointers into unrelated blocks is not
        // defined. 100 vertices of 8 floats starting at float 800 need a block of at least 1600
        // floats.
        auto inside = [&](const std::vector<float>& block) {
            const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(block.data());
            const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(pVertices);
            return !block.empty() && p >= b && (p - b) % sizeof(float) == 0 &&
                   (p - b) / sizeof(float) + uNeed <= block.size();
        };
        if (m->m_iVertexCount < 0 || (uNeed > 0 && !inside(m->m_Frames) && !inside(m->m_Deformed)))
            return false;
    }
    else if (pElement->m_iKind == PROGRESSIVE_MESH)
    {
        auto* g = static_cast<iL3DGeometryData*>(pElement->m_pData);
        iVertexKind = static_cast<int>(g->GetVertexType() & 0xFFFFFFu);
        iVertexCount = g->GetVertexNumber();
        iFloats = g->GetFloatsPerVertex();
        pVertices = g->GetVertices();
        pFaces = g->GetTriangleIndices();
        iFaceCount = g->GetTriangleNumber();
        iExtraSets = g->GetExtraSetCount();
        pExtraSizes = g->GetExtraSetSizes();
        pExtra = g->GetExtraTextureCoordinates();
    }
    else
        return false;
    // A set count outside 0 to 7 is taken as no extra sets, before it is used to index the size
    // list.
    if (iExtraSets < 0 || iExtraSets > 7)
        iExtraSets = 0;
    iExtraFloats = 0;
    // Each set counts for 1 to 4 floats, so sizes 2 and 3 add 5 floats to a vertex.
    for (int i = 0; i < iExtraSets; ++i)
        iExtraFloats += std::clamp<int>(pExtraSizes[i], 1, 4);
    // Both counts drop to zero together, because the builders derive the stride from one and the
    // vertex format from the other.
    if (!pExtra)
        iExtraFloats = 0, iExtraSets = 0;
    // The length can be checked only for the element's own mesh; shared geometry hands over a bare
    // pointer.
    if (pElement->m_iKind == INDEXED_TRIANGLE && iExtraFloats > 0 &&
        static_cast<const iL3DMesh*>(pElement->m_pData)->m_ExtraCoords.size() <
            static_cast<size_t>(iVertexCount) * static_cast<size_t>(iExtraFloats))
        iExtraFloats = 0, iExtraSets = 0;
    return iVertexCount >= 0 && iFaceCount >= 0 && (iVertexCount == 0 || pVertices) && (iFaceCount == 0 || pFaces);
}

// Kind 1 turns 8 floats into 6 words and kind 2 turns 9 into 7, as three colour floats become one
// packed word. Other kinds copy 8 floats unchanged and ignore iAlpha. The caller must keep s below
// iVertexCount.
void Kx2KMeshView::Convert(int s, int iAlpha, bool bExtra, uint32_t* pOut) const
{
    const float* v = pVertices + static_cast<size_t>(s) * static_cast<size_t>(iFloats);
    auto put = [&](int w, float f) { std::memcpy(pOut + w, &f, 4); };
    if (iVertexKind == 1)
    {
        put(0, v[0]), put(1, v[1]), put(2, v[2]);
        pOut[3] = Kx2KPackSlotColour(iAlpha, v[3], v[4], v[5]);
        put(4, v[6]), put(5, v[7]);
    }
    else if (iVertexKind == 2)
    {
        put(0, v[0]), put(1, v[1]), put(2, v[2]), put(3, v[3]);
        pOut[4] = Kx2KPackSlotColour(iAlpha, v[4], v[5], v[6]);
        put(5, v[7]), put(6, v[8]);
    }
    else
        for (int w = 0; w < 8; ++w)
            put(w, v[w]);
    // Extra sets follow directly after the base words, so pOut needs WordsOfKind() + iExtraFloats
    // words when bExtra is set.
    if (bExtra && iExtraFloats > 0)
        std::memcpy(pOut + WordsOfKind(), pExtra + static_cast<size_t>(s) * static_cast<size_t>(iExtraFloats),
                    static_cast<size_t>(iExtraFloats) * 4);
}
