// The slot builders of meshes and shared geometry, billboards and line sets.
#include "engine/device/Kx2KDebugLog.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/device/Kx2KSlotMesh.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/objects/KxEngineConstants.h"

#include <algorithm>
#include <cstring>

namespace
{
// 16-bit indices: a slot holds at most this many vertices.
constexpr int kMaxSlotVertices = 65536;

// Makes room in video memory first, then creates the buffer in the slot and fills it. Null pData
// leaves the contents unwritten. The locked range of offset 0 and size 0 stands for the whole
// buffer, which the copy of uBytes relies on.
bool MakeVertexBuffer(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, Kx2KRenderSlot* p, uint32_t uBytes,
                      const void* pData)
{
    if (!Kx2KEnsureVideoMemory(pDDK, uBytes))
        return false;
    if (!Pf::RenderSucceeded(d->CreateVertexBuffer(uBytes, 0, p->uFvf, Pf::kPoolDefault, &p->pVertexBuffer)))
    {
        p->pVertexBuffer = nullptr;
        Kx2KDebugLog(" Create Vertex Buffer Failed ! ");
        return false;
    }
    void* pLocked = nullptr;
    if (!Pf::RenderSucceeded(p->pVertexBuffer->Lock(0, 0, &pLocked, 0)) || !pLocked)
    {
        Kx2KDebugLog(" Lock Buffer Failed ! ");
        return false;
    }
    if (pData)
        std::memcpy(pLocked, pData, uBytes);
    p->pVertexBuffer->Unlock();
    return true;
}

// Works like MakeVertexBuffer, but pData is copied without a null test and must hold uBytes of
// 16-bit indices.
bool MakeIndexBuffer(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, Kx2KRenderSlot* p, uint32_t uBytes, uint32_t uUsage,
                     const uint16_t* pData)
{
    if (!Kx2KEnsureVideoMemory(pDDK, uBytes))
        return false;
    if (!Pf::RenderSucceeded(d->CreateIndexBuffer(uBytes, uUsage, Pf::kFmtIndex16, Pf::kPoolDefault, &p->pIndexBuffer)))
    {
        p->pIndexBuffer = nullptr;
        Kx2KDebugLog(" Create Index Buffer Failed ! ");
        return false;
    }
    void* pLocked = nullptr;
    if (!Pf::RenderSucceeded(p->pIndexBuffer->Lock(0, 0, &pLocked, 0)) || !pLocked)
    {
        Kx2KDebugLog(" Lock Buffer Failed ! ");
        return false;
    }
    std::memcpy(pLocked, pData, uBytes);
    p->pIndexBuffer->Unlock();
    return true;
}

// Uploads every slot of the element in slot order; false when a step failed (the build stops).
bool Upload(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, const iL3DElement* pElement, Kx2KRenderSlotSet* pSet,
            int iIndicesPerPrimitive, uint32_t uIndexUsage)
{
    for (Kx2KRenderSlot* p : pSet->slots)
    {
        // The set can hold slots of other elements, and a slot with a vertex buffer was uploaded
        // by an earlier build. Both are left alone.
        if (!p || p->pElement != pElement || p->pVertexBuffer)
            continue;
        if (p->iVertexCount <= 0 || p->iPrimitiveCount <= 0)
            continue; // nothing to draw: no buffers
        // Sizes come from the counts really used, not from the capacities, so unused room in the
        // copies is not uploaded. 100 triangles need 100 * 3 * 2 = 600 index bytes.
        const uint32_t uVertexBytes = static_cast<uint32_t>(p->iVertexCount) * static_cast<uint32_t>(p->iStride);
        if (!MakeVertexBuffer(d, pDDK, p, uVertexBytes, p->vertexCopy.data()))
            return false;
        const uint32_t uIndexBytes =
            static_cast<uint32_t>(p->iPrimitiveCount) * static_cast<uint32_t>(iIndicesPerPrimitive) * 2u;
        if (!MakeIndexBuffer(d, pDDK, p, uIndexBytes, uIndexUsage, p->indexCopy.data()))
            return false;
        // Swapping with an empty vector gives the memory back, which clear() need not do. From
        // here the slot can take no more faces; the builders recognise that by its vertex buffer.
        std::vector<uint8_t>().swap(p->vertexCopy);
        std::vector<uint16_t>().swap(p->indexCopy);
    }
    return true;
}

// The slot-local vertex of element vertex s, appended when the slot has none yet; -1 when full.
int Corner(Kx2KRenderSlot* p, const Kx2KMeshView& m, int s, int iAlpha, bool bExtra, int iWords)
{
    // vertexMap[k] names the element vertex behind slot vertex k, so a corner shared by several
    // faces is converted once. The search is linear, so its cost grows with the vertices already
    // in the slot.
    for (int k = 0; k < p->iVertexCount; ++k)
        if (p->vertexMap[static_cast<size_t>(k)] == s)
            return k;
    if (p->iVertexCount >= p->iVertexCapacity || p->iVertexCount >= kMaxSlotVertices)
        return -1;
    // The new vertex takes the old count as its index. Its words start at k * iWords, so iWords
    // must match the stride the slot was made with.
    const int k = p->iVertexCount++;
    p->vertexMap[static_cast<size_t>(k)] = static_cast<uint16_t>(s);
    m.Convert(s, iAlpha, bExtra, reinterpret_cast<uint32_t*>(p->vertexCopy.data()) + static_cast<size_t>(k) * iWords);
    return k;
}

// iUsed is the caller's running position and moves on only when the index fits. The primitive
// count is left to the caller, which raises it after a whole primitive went in.
bool PushIndex(Kx2KRenderSlot* p, int& iUsed, int v)
{
    if (iUsed >= p->iIndexCapacity)
        return false;
    p->indexCopy[static_cast<size_t>(iUsed++)] = static_cast<uint16_t>(v);
    return true;
}

// Indices written so far (kept beside the slot while building).
int IndexCount(const Kx2KRenderSlot* p, int iPerPrimitive)
{
    // After 4 triangles the next index goes to place 12. A primitive that did not fit is not
    // counted, so its partial indices are overwritten or stay outside the uploaded range.
    return p->iPrimitiveCount * iPerPrimitive;
}

// pFirst receives the material of the first face, or -1 without faces. The result is then 0, and
// the mesh builder takes its per-face path, which has nothing to loop over.
int DistinctMaterials(const Kx2KMeshView& m, int* pFirst)
{
    std::vector<int> seen;
    for (int f = 0; f < m.iFaceCount; ++f)
        if (std::find(seen.begin(), seen.end(), m.pFaces[f].m_iMaterial) == seen.end())
            seen.push_back(m.pFaces[f].m_iMaterial);
    *pFirst = seen.empty() ? -1 : seen[0];
    return static_cast<int>(seen.size());
}

// Boards keep five floats in the slot's vertex copy: half width, half height and the centre x, y,
// z. They survive because boards do not pass through Upload, which would free the copy. Place
// reads them back.
float* Placement(Kx2KRenderSlot* p)
{
    if (p->vertexCopy.size() < 5 * sizeof(float))
        p->vertexCopy.assign(5 * sizeof(float), 0);
    return reinterpret_cast<float*>(p->vertexCopy.data());
}

// Each vertex takes 24 bytes: position at 0, packed colour at 12, texture pair at 16. Positions
// stay zero until Place writes them.
void WriteBoardVertices(uint8_t* pOut, uint32_t uColour)
{
    static const float kUV[4][2] = {{0, 0}, {0.99f, 0}, {0.99f, 0.99f}, {0, 0.99f}};
    for (int i = 0; i < 4; ++i)
    {
        float v[6] = {0, 0, 0, 0, kUV[i][0], kUV[i][1]};
        // Copies the colour's bits unchanged; assigning it to the float would convert the number.
        std::memcpy(&v[3], &uColour, 4);
        std::memcpy(pOut + i * 24, v, 24);
    }
}

uint32_t BoardColour(iL3DBoard* b)
{
    auto c = [](float v) { return static_cast<uint32_t>(static_cast<int>(v * 255.0f)) & 0xFF; };
    return c(b->m_fOpacity) << 24 | c(b->m_afColour[0]) << 16 | c(b->m_afColour[1]) << 8 | c(b->m_afColour[2]);
}

void BuildBoard(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet,
                bool bOutline)
{
    if (!d || !pElement || !pSet || pElement->m_iKind != BOARD || !pElement->m_pData)
        return;
    auto* b = static_cast<iL3DBoard*>(pElement->m_pData);
    const uint32_t uColour = BoardColour(b);
    b->m_iColourChanged = 0;
    // Six indices either way: two triangles of three, or one strip of six points.
    Kx2KRenderSlot* p = Kx2KGetSlot(pElement, pSet, b->m_iMaterial, 6, 4, bOutline ? 1 : 3, bOutline ? 6 : 2, 0,
                                    0x142, bOutline ? Pf::kPrimLineStrip : Pf::kPrimTriangleList);
    if (!p || p->pVertexBuffer)
        return;
    // Four vertices fill 96 bytes and the rest stays zero. Place locks the same 112 bytes, so the
    // two sizes must change together.
    uint8_t aVertices[112] = {};
    WriteBoardVertices(aVertices, uColour);
    if (!MakeVertexBuffer(d, pDDK, p, 112, aVertices))
        return;
    p->iVertexCount = 4;
    // Both triangles turn the same way, clockwise with x to the right and y up, given the corner
    // order used in Place.
    static const uint16_t kTriangles[6] = {0, 2, 1, 0, 3, 2};
    // The strip runs 0-1, 1-2, 2-0, 0-3, 3-2: the four sides plus one diagonal, hence five lines
    // from six indices.
    static const uint16_t kOutline[6] = {0, 1, 2, 0, 3, 2};
    if (!MakeIndexBuffer(d, pDDK, p, 12, 0, bOutline ? kOutline : kTriangles))
        return;
    p->iPrimitiveCount = bOutline ? 5 : 2;
    float* r = Placement(p);
    r[0] = b->m_fWidth / 2.0f;
    r[1] = b->m_fHeight / 2.0f;
    r[2] = b->m_afPosition[0];
    r[3] = b->m_afPosition[1];
    r[4] = b->m_afPosition[2];
    // Set last, so a build that failed leaves the mode of the set as it was.
    pSet->iRenderMode = bOutline ? 3 : 1;
}
} // namespace

// A mesh with one material keeps its vertex order and its faces index the slot directly. With
// several, each face goes to the slot of its material, and Corner gathers the vertices that slot
// needs. Buffers are made at the end, once the slots' counts are final.
void Kx2KBuildMeshSlots(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet,
                        int iAlpha)
{
    Kx2KMeshView m;
    if (!d || !pSet || !m.From(pElement))
        return;
    const int iWords = m.WordsOfKind() + m.iExtraFloats;
    const uint32_t uFvf = Kx2KMakeSlotFVF(m.BaseFvf(), m.iExtraSets, m.pExtraSizes);
    // Indices have 16 bits, so of 70000 vertices a slot takes at most 65536.
    const int iCapacity = std::min(m.iVertexCount, kMaxSlotVertices);
    int iFirst = -1;
    if (DistinctMaterials(m, &iFirst) == 1)
    {
        Kx2KRenderSlot* p = Kx2KGetSlot(pElement, pSet, iFirst, iWords, iCapacity, 6, m.iFaceCount, 1, uFvf,
                                        Pf::kPrimTriangleList);
        if (!p || p->pVertexBuffer)
            return;
        p->iVertexCount = iCapacity;
        for (int s = 0; s < iCapacity; ++s)
        {
            // Slot and element vertices share numbers here, so no search is needed.
            p->vertexMap[static_cast<size_t>(s)] = static_cast<uint16_t>(s);
            m.Convert(s, iAlpha, true, reinterpret_cast<uint32_t*>(p->vertexCopy.data()) + static_cast<size_t>(s) * iWords);
        }
        for (int f = 0; f < m.iFaceCount; ++f)
        {
            const iL3DFace& face = m.pFaces[f];
            // In this branch vertices past the capacity were not copied, so a face that uses one
            // is dropped.
            if (!m.FaceOk(face) || face.m_aiVertex[0] >= iCapacity || face.m_aiVertex[1] >= iCapacity ||
                face.m_aiVertex[2] >= iCapacity)
                continue;
            int iUsed = IndexCount(p, 3);
            const int* c = face.m_aiVertex;
            // The corners go in reversed, which flips the winding. A two-sided face adds a second
            // triangle in the original order, visible from the other side; this is why room for 6
            // indices per face is asked for.
            if (PushIndex(p, iUsed, c[2]) && PushIndex(p, iUsed, c[1]) && PushIndex(p, iUsed, c[0]))
                ++p->iPrimitiveCount;
            if (face.m_iTwoSided && PushIndex(p, iUsed, c[0]) && PushIndex(p, iUsed, c[1]) && PushIndex(p, iUsed, c[2]))
                ++p->iPrimitiveCount;
        }
    }
    else
    {
        for (int f = 0; f < m.iFaceCount; ++f)
        {
            const iL3DFace& face = m.pFaces[f];
            if (!m.FaceOk(face))
                continue;
            Kx2KRenderSlot* p = Kx2KGetSlot(pElement, pSet, face.m_iMaterial, iWords, iCapacity, 6, m.iFaceCount, 1,
                                            uFvf, Pf::kPrimTriangleList);
            // Goes on with the next face rather than returning, since another material's slot may
            // still need building.
            if (!p || p->pVertexBuffer)
                continue;
            int c[3];
            bool bOk = true;
            // After the first corner without room, the others are not looked up and their c[i]
            // stay unset; the face is skipped before they are read. Corners already added remain
            // as unused vertices.
            for (int i = 0; i < 3; ++i)
                bOk = bOk && (c[i] = Corner(p, m, face.m_aiVertex[i], iAlpha, true, iWords)) >= 0;
            if (!bOk)
                continue;
            int iUsed = IndexCount(p, 3);
            if (PushIndex(p, iUsed, c[2]) && PushIndex(p, iUsed, c[1]) && PushIndex(p, iUsed, c[0]))
                ++p->iPrimitiveCount;
            if (face.m_iTwoSided && PushIndex(p, iUsed, c[0]) && PushIndex(p, iUsed, c[1]) && PushIndex(p, iUsed, c[2]))
                ++p->iPrimitiveCount;
        }
    }
    if (!Upload(d, pDDK, pElement, pSet, 3, Pf::kUsageWriteOnly))
        return;
    pSet->iRenderMode = 1;
}

// Draws the faces as lines, one slot per material, with each edge held once in its slot. Extra
// texture sets are left out: the stride is WordsOfKind() alone and Corner is told not to copy
// them.
void Kx2KBuildMeshEdgeSlots(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                            Kx2KRenderSlotSet* pSet, int iAlpha)
{
    Kx2KMeshView m;
    if (!d || !pSet || !m.From(pElement))
        return;
    const int iWords = m.WordsOfKind();
    const uint32_t uFvf = m.BaseFvf() | KX2K_FVF_TEX1;
    const int iCapacity = std::min(m.iVertexCount, kMaxSlotVertices);
    for (int f = 0; f < m.iFaceCount; ++f)
    {
        const iL3DFace& face = m.pFaces[f];
        if (!m.FaceOk(face))
            continue;
        Kx2KRenderSlot* p =
            Kx2KGetSlot(pElement, pSet, face.m_iMaterial, iWords, iCapacity, 6, m.iFaceCount, 1, uFvf, Pf::kPrimLineList);
        if (!p || p->pVertexBuffer)
            continue;
        int c[3];
        bool bOk = true;
        for (int i = 0; i < 3; ++i)
            bOk = bOk && (c[i] = Corner(p, m, face.m_aiVertex[i], iAlpha, false, iWords)) >= 0;
        if (!bOk)
            continue;
        const int aEdges[3][2] = {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[0]}};
        for (const auto& e : aEdges)
        {
            bool bHeld = false;
            for (int i = 0; i < p->iPrimitiveCount && !bHeld; ++i)
            {
                const int a = p->indexCopy[static_cast<size_t>(2 * i)], b = p->indexCopy[static_cast<size_t>(2 * i + 1)];
                // An edge counts as held in either direction, because neighbouring faces may run
                // along it in opposite ways. Two triangles sharing a side give 5 lines instead of
                // 6. All lines of the slot are searched for each edge, so large slots build
                // slowly.
                bHeld = (a == e[0] && b == e[1]) || (a == e[1] && b == e[0]);
            }
            int iUsed = IndexCount(p, 2);
            if (!bHeld && PushIndex(p, iUsed, e[0]) && PushIndex(p, iUsed, e[1]))
                ++p->iPrimitiveCount;
        }
    }
    if (!Upload(d, pDDK, pElement, pSet, 2, 0))
        return;
    pSet->iRenderMode = 3;
}

void Kx2KBuildBillboardSlot(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    BuildBoard(d, pDDK, pElement, pSet, false);
}

void Kx2KBuildBillboardOutlineSlot(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                                   Kx2KRenderSlotSet* pSet)
{
    BuildBoard(d, pDDK, pElement, pSet, true);
}

void Kx2KBuildLineSetSlot(Pf::RenderDevice* d, Kx2KGraphicDDK* pDDK, iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    if (!d || !pSet || !pElement || pElement->m_iKind != LINES || !pElement->m_pData)
        return;
    auto* l = static_cast<iL3DLines*>(pElement->m_pData);
    // m_Points is a flat list of x, y, z, and a trailing incomplete point is dropped. The limit is
    // one below the maximum because a closed line adds a vertex, whose index may then be 65535 at
    // most.
    const int n = static_cast<int>(std::min<size_t>(l->m_Points.size() / 3, kMaxSlotVertices - 1));
    if (n < 2)
        return;
    // No room is asked for in the slot's own copies; the buffers are filled from the local vectors
    // below.
    Kx2KRenderSlot* p = Kx2KGetSlot(pElement, pSet, l->m_iMaterial, 3, 0, 0, 0, 0, KX2K_FVF_XYZ,
                                    l->m_iLineType == 1 ? Pf::kPrimLineList : Pf::kPrimLineStrip);
    if (!p)
    {
        Kx2KDiagnostic("Get new render list error in forming a line object\n");
        return;
    }
    if (p->pVertexBuffer)
        return;
    std::vector<float> vertices(l->m_Points.begin(), l->m_Points.begin() + 3 * n);
    std::vector<uint16_t> indices;
    if (l->m_iLineType == 1)
    {
        // Separate lines use points in pairs: 5 points give 2 lines with indices 0 to 3, and the
        // fifth vertex is uploaded but not indexed.
        for (int i = 0; i < 2 * (n / 2); ++i)
            indices.push_back(static_cast<uint16_t>(i));
        p->iPrimitiveCount = n / 2;
    }
    else if (l->m_iLineType == 3)
    {
        // The first point is repeated at the end to close the line: 4 points become 5 vertices and
        // 4 lines.
        vertices.insert(vertices.end(), l->m_Points.begin(), l->m_Points.begin() + 3);
        for (int i = 0; i <= n; ++i)
            indices.push_back(static_cast<uint16_t>(i));
        p->iPrimitiveCount = n;
    }
    else
    {
        for (int i = 0; i < n; ++i)
            indices.push_back(static_cast<uint16_t>(i));
        p->iPrimitiveCount = n - 1;
    }
    p->iVertexCount = static_cast<int>(vertices.size() / 3);
    if (!MakeVertexBuffer(d, pDDK, p, static_cast<uint32_t>(vertices.size() * 4), vertices.data()))
        return;
    if (!MakeIndexBuffer(d, pDDK, p, static_cast<uint32_t>(indices.size() * 2), 0, indices.data()))
        return;
    pSet->iRenderMode = 1;
}

namespace
{
// Moves a board built by BuildBoard by rewriting its corner positions in the vertex buffer. It
// needs that buffer and the five floats left by Placement, and otherwise does nothing.
void Place(Kx2KRenderSlot* p, const float* m, bool bColour)
{
    if (!p || !m || !p->pVertexBuffer || p->vertexCopy.size() < 5 * sizeof(float))
        return;
    const float* r = reinterpret_cast<const float*>(p->vertexCopy.data());
    const float hw = r[0], hh = r[1];
    // Row vector times the 4x4 row-major matrix, as a point.
    float c[3];
    // Only the centre goes through the matrix. The half sizes are added afterwards along x and y,
    // so the board is neither turned nor scaled; with a matrix into view space it stays parallel
    // to the screen.
    for (int j = 0; j < 3; ++j)
        c[j] = r[2] * m[j] + r[3] * m[4 + j] + r[4] * m[8 + j] + m[12 + j];
    void* pLocked = nullptr;
    if (!Pf::RenderSucceeded(p->pVertexBuffer->Lock(0, 112, &pLocked, 0)) || !pLocked)
    {
        Kx2KDebugLog(" Lock Buffer Failed ! ");
        return;
    }
    // The corner order must match the texture pairs in WriteBoardVertices and the index lists in
    // BuildBoard.
    const float aCorners[4][3] = {
        {c[0] - hw, c[1] - hh, c[2]}, {c[0] + hw, c[1] - hh, c[2]}, {c[0] + hw, c[1] + hh, c[2]}, {c[0] - hw, c[1] + hh, c[2]}};
    auto* pBytes = static_cast<uint8_t*>(pLocked);
    // Writes 12 of each 24 bytes, so colour and texture pair keep their values from the build.
    for (int i = 0; i < 4; ++i)
        std::memcpy(pBytes + i * 24, aCorners[i], 12);
    iL3DBoard* b = p->pElement && p->pElement->m_iKind == BOARD ? static_cast<iL3DBoard*>(p->pElement->m_pData) : nullptr;
    // The colour is sent again only when the board reports a change, and the flag is cleared once
    // all four vertices have it.
    if (bColour && b && b->m_iColourChanged)
    {
        const uint32_t u = BoardColour(b);
        for (int i = 0; i < 4; ++i)
            std::memcpy(pBytes + i * 24 + 12, &u, 4);
        b->m_iColourChanged = 0;
    }
    p->pVertexBuffer->Unlock();
}
} // namespace

void Kx2KPlaceBillboard(Kx2KRenderSlot* pSlot, Kx2KGraphicDDK*, const float* pMatrix)
{
    // A pending colour change stays flagged, so a later call of the colouring variant can still
    // pick it up.
    Place(pSlot, pMatrix, false);
}

void Kx2KPlaceBillboardAndColour(Kx2KRenderSlot* pSlot, Kx2KGraphicDDK*, const float* pMatrix)
{
    Place(pSlot, pMatrix, true);
}
