// The refresh of a node's render slots before drawing: in-place rewrites of what changed, or a rebuild.
#include "engine/device/Kx2KDebugLog.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/device/Kx2KSlotMesh.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DNode.h"

#include <algorithm>
#include <cstring>

namespace
{
// Locks a slot's vertices whole; null (logged) on failure.
uint8_t* LockVertices(Kx2KRenderSlot* p)
{
    // Stays null when the lock is refused or hands back no memory, so the callers need test only
    // the returned pointer. The whole buffer is locked from offset 0, and each non-null return
    // must be matched by the caller's own Unlock.
    void* pLocked = nullptr;
    const uint32_t uBytes = static_cast<uint32_t>(std::max(0, p->iVertexCount)) * static_cast<uint32_t>(p->iStride);
    // A slot without vertices also ends here, but without a log line, since no lock was tried. A
    // negative vertex count was raised to 0 above, so it cannot wrap into a huge byte count.
    if (uBytes == 0 || !Pf::RenderSucceeded(p->pVertexBuffer->Lock(0, uBytes, &pLocked, 0)) || !pLocked)
    {
        if (uBytes != 0)
            Kx2KDebugLog(" Lock Buffer Failed ! ");
        return nullptr;
    }
    return static_cast<uint8_t*>(pLocked);
}

// Selects which words of each vertex RewriteMesh copies into the buffer; the other words keep what
// the buffer already holds.
enum class Part
{
    Positions,
    Normals,
    Colours,
    TexCoords
};

// False when a lock failed (the change is then kept for the next refresh).
bool RewriteMesh(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet, Part part, int iAlpha)
{
    // Converts each source vertex in full on the stack, then copies only the words of the
    // requested part into the locked slot. A change thus costs one pass over the element's slots
    // and needs no new buffers.
    Kx2KMeshView m;
    if (!pSet || !pElement)
        return true;
    const bool bMesh = m.From(pElement);
    const bool bLines = pElement->m_iKind == LINES && pElement->m_pData;
    // Line elements have no mesh view and take part in position rewrites only. Other combinations
    // count as done, so the caller can clear their flags instead of trying for ever.
    if (!bMesh && !(bLines && part == Part::Positions))
        return true;
    // Only kind 0 holds normals, and only kinds 1 and 2 hold a colour word. A request for a part
    // that the kind lacks is a success with nothing to write.
    if (bMesh && ((part == Part::Normals && m.iVertexKind != 0) ||
                  (part == Part::Colours && m.iVertexKind != 1 && m.iVertexKind != 2)))
        return true;
    for (Kx2KRenderSlot* p : pSet->slots)
    {
        // The set holds the slots of all the node's elements, so those of other elements must be
        // passed over.
        if (!p || p->pElement != pElement || !p->pVertexBuffer)
            continue;
        uint8_t* pBytes = LockVertices(p);
        if (!pBytes)
            return false; // later slots are not visited
        if (bLines)
        {
            const auto* l = static_cast<const iL3DLines*>(pElement->m_pData);
            const int n = static_cast<int>(l->m_Points.size() / 3);
            for (int k = 0; k < p->iVertexCount; ++k)
            {
                const int s = l->m_iLineType == 3 && k == n ? 0 : k; // the closing vertex repeats the first
                if (s < n)
                    std::memcpy(pBytes + static_cast<size_t>(k) * p->iStride, &l->m_Points[static_cast<size_t>(3 * s)], 12);
            }
            p->pVertexBuffer->Unlock();
            continue;
        }
        // The stride tells whether this slot was built with extra sets. With kind 0 and a stride
        // of 40 bytes, iWords is 10 against the kind's 8, so the extra words are written too; at
        // 32 bytes they are left out, because they would run into the next vertex.
        const int iWords = p->iStride / 4;
        const bool bExtra = iWords > m.WordsOfKind() && m.iExtraFloats > 0;
        // Buffer vertices are not in source order: vertexMap gives the source vertex behind each
        // one, and one source vertex may stand behind several. Both bounds are tested, so a map
        // shorter than the buffer ends the loop early.
        for (int k = 0; k < p->iVertexCount && k < static_cast<int>(p->vertexMap.size()); ++k)
        {
            const int s = p->vertexMap[static_cast<size_t>(k)];
            // The mesh may hold fewer vertices now than when the slot was filled; such entries
            // keep their old contents.
            if (s >= m.iVertexCount)
                continue;
            uint32_t aWords[8 + 28];
            m.Convert(s, iAlpha, bExtra, aWords);
            auto* pOut = reinterpret_cast<uint32_t*>(pBytes + static_cast<size_t>(k) * p->iStride);
            int iFrom = 0, iCount = 0;
            // Word layout by kind: 0 is position 3, normal 3, texture 2; 1 is position 3, colour
            // 1, texture 2; 2 is position 4, colour 1, texture 2. Texture coordinates of kind 2
            // therefore start at word 5, which is byte 20. These offsets must stay in step with
            // Convert and WordsOfKind.
            switch (part)
            {
            case Part::Positions: iCount = m.iVertexKind == 2 ? 4 : 3; break;
            case Part::Normals: iFrom = 3, iCount = 3; break;
            case Part::Colours: iFrom = m.iVertexKind == 2 ? 4 : 3, iCount = 1; break;
            case Part::TexCoords: iFrom = m.iVertexKind == 2 ? 5 : m.iVertexKind == 1 ? 4 : 6, iCount = 2; break;
            }
            std::memcpy(pOut + iFrom, aWords + iFrom, static_cast<size_t>(iCount) * 4);
            // The extra sets have no part of their own and are refreshed together with the
            // positions.
            if (part == Part::Positions && bExtra)
                std::memcpy(pOut + m.WordsOfKind(), aWords + m.WordsOfKind(), static_cast<size_t>(m.iExtraFloats) * 4);
        }
        p->pVertexBuffer->Unlock();
    }
    return true;
}

// Null unless the element is a BOARD, so the billboard functions can be called for an element of
// another kind and do nothing.
iL3DBoard* Board(const iL3DElement* pElement)
{
    return pElement && pElement->m_iKind == BOARD ? static_cast<iL3DBoard*>(pElement->m_pData) : nullptr;
}
} // namespace

// This function and the three mesh rewrites below it drop the result of a failed lock and leave
// the element's flags alone; only Kx2KRefreshRenderSlots keeps a change for another try. The alpha
// of 255 is a filler, as the colour word is not copied for this part.
void Kx2KRewritePositions(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    RewriteMesh(pElement, pSet, Part::Positions, 255);
}

void Kx2KRewriteNormals(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    RewriteMesh(pElement, pSet, Part::Normals, 255);
}

void Kx2KRewriteColours(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet, int iAlpha)
{
    RewriteMesh(pElement, pSet, Part::Colours, iAlpha);
}

void Kx2KRewriteTexCoords(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    RewriteMesh(pElement, pSet, Part::TexCoords, 255);
}

void Kx2KRewriteBillboardSize(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    iL3DBoard* b = Board(pElement);
    if (!b || !pSet)
        return;
    // A billboard's vertexCopy starts with five floats: half width, half height, then the three of
    // the position. A width of 10 is stored as 5. This is plain memory, so nothing is locked and
    // nothing can fail.
    for (Kx2KRenderSlot* p : pSet->slots)
        if (p && p->pElement == pElement && p->vertexCopy.size() >= 5 * sizeof(float))
        {
            auto* r = reinterpret_cast<float*>(p->vertexCopy.data());
            r[0] = b->m_fWidth * 0.5f;
            r[1] = b->m_fHeight * 0.5f;
        }
}

void Kx2KRewriteBillboardPosition(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    iL3DBoard* b = Board(pElement);
    if (!b || !pSet)
        return;
    for (Kx2KRenderSlot* p : pSet->slots)
        if (p && p->pElement == pElement && p->vertexCopy.size() >= 5 * sizeof(float))
            std::memcpy(p->vertexCopy.data() + 2 * sizeof(float), b->m_afPosition, 3 * sizeof(float));
}

namespace
{
bool BillboardColour(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    iL3DBoard* b = Board(pElement);
    if (!b || !pSet)
        return true;
    // Truncates, so an opacity of 0.5 gives 127; values outside 0 to 1 are held at the ends of the
    // byte.
    const int a = std::clamp(static_cast<int>(b->m_fOpacity * 255.0f), 0, 255);
    const uint32_t u = Kx2KPackSlotColour(a, b->m_afColour[0], b->m_afColour[1], b->m_afColour[2]);
    for (Kx2KRenderSlot* p : pSet->slots)
    {
        if (!p || p->pElement != pElement || !p->pVertexBuffer)
            continue;
        void* pLocked = nullptr;
        if (!Pf::RenderSucceeded(p->pVertexBuffer->Lock(0, 112, &pLocked, 0)) || !pLocked)
        {
            Kx2KDebugLog(" Lock Buffer Failed ! ");
            return false;
        }
        // Four corners of 24 bytes each, with the colour after the 12 bytes of position. The
        // writes land at bytes 12, 36, 60 and 84 and end at 88, inside the 112 bytes locked.
        for (int i = 0; i < 4; ++i)
            std::memcpy(static_cast<uint8_t*>(pLocked) + i * 24 + 12, &u, 4);
        p->pVertexBuffer->Unlock();
        return true; // the first slot of the element
    }
    return true;
}
} // namespace

void Kx2KRewriteBillboardColour(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    BillboardColour(pElement, pSet);
}

int Kx2KWriteSlotAlpha(uint32_t uSet, int iAlpha)
{
    Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(uSet);
    if (!pSet)
        return 0;
    int iVisited = 0;
    for (Kx2KRenderSlot* p : pSet->slots)
    {
        // Counted before any test, so the result includes empty slots and slots without a diffuse
        // colour; it does not tell how many were changed.
        ++iVisited;
        if (!p || !p->pVertexBuffer || !(p->uFvf & KX2K_FVF_DIFFUSE))
            continue;
        // The colour's byte offset follows from the position format before it: 12 after three
        // floats, 16 after four. An unknown format gives 0 and is skipped, as is a slot whose
        // stride cannot hold the four bytes.
        const size_t uAt = (p->uFvf & KX2K_FVF_XYZ) ? 12 : (p->uFvf & KX2K_FVF_XYZRHW) ? 16 : (p->uFvf & 0x8) ? 28 : 0;
        if (uAt == 0 || static_cast<int>(uAt) + 4 > p->iStride)
            continue;
        uint8_t* pBytes = LockVertices(p);
        if (!pBytes)
            continue;
        for (int k = 0; k < p->iVertexCount; ++k)
        {
            uint32_t u;
            std::memcpy(&u, pBytes + static_cast<size_t>(k) * p->iStride + uAt, 4);
            // Replaces the top byte and keeps red, green and blue: 0xFF336699 with alpha 128
            // becomes 0x80336699.
            u = (u & 0xFFFFFFu) | (static_cast<uint32_t>(iAlpha) & 0xFF) << 24;
            std::memcpy(pBytes + static_cast<size_t>(k) * p->iStride + uAt, &u, 4);
        }
        p->pVertexBuffer->Unlock();
    }
    return iVisited;
}

uint32_t Kx2KRefreshRenderSlots(Kx2KGraphicDDK* pDDK, uint32_t uSet, iL3DNode* pNode)
{
    if (!pNode)
        return 0;
    if (uSet)
    {
        Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(uSet);
        if (!pSet)
            return 0;
        // The set can be kept only while the node still needs the same number of slots and has not
        // moved into or out of render mode 3. Changes between other modes do not force a rebuild.
        const bool bMatch = pSet->iSlotCount == Kx2KCountNodeSlots(pNode) &&
                            (pSet->iRenderMode == 3) == (pNode->m_iRenderMode == 3);
        if (bMatch)
        {
            // Mesh colours carry the node's opacity as their alpha; billboards use their own
            // opacity in BillboardColour instead.
            const int a = std::clamp(static_cast<int>(pNode->m_fOpacity * 255.0f), 0, 255);
            for (iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
            {
                const uint32_t f = e->m_uFlags;
                if (f & KX_ELEMENT_REBUILD)
                {
                    // The old slots must go before the fill, which builds this element's slots
                    // anew in the same set. A rebuild covers every smaller change, so the rewrite
                    // flags are not looked at.
                    Kx2KReleaseElementSlots(e, pSet);
                    if (pDDK && pDDK->pDevice)
                        Kx2KFillElementSlots(pDDK->pDevice, pDDK, e, pSet, a);
                    continue; // the fill cleared the flags
                }
                // Each call stands left of the && so that it runs even after an earlier one has
                // failed; the other way round, one failed lock would skip the remaining rewrites.
                bool bOk = true;
                if (f & KX_ELEMENT_REWRITE_POSITIONS)
                    bOk = RewriteMesh(e, pSet, Part::Positions, 255) && bOk;
                if (f & KX_ELEMENT_REWRITE_NORMALS)
                    bOk = RewriteMesh(e, pSet, Part::Normals, 255) && bOk;
                if (f & KX_ELEMENT_REWRITE_COLOURS)
                    bOk = RewriteMesh(e, pSet, Part::Colours, a) && bOk;
                if (f & KX_ELEMENT_REWRITE_TEXCOORDS)
                    bOk = RewriteMesh(e, pSet, Part::TexCoords, 255) && bOk;
                if (f & KX_ELEMENT_REWRITE_BOARD_SIZE)
                    Kx2KRewriteBillboardSize(e, pSet);
                if (f & KX_ELEMENT_REWRITE_BOARD_POSITION)
                    Kx2KRewriteBillboardPosition(e, pSet);
                if (f & KX_ELEMENT_REWRITE_BOARD_COLOUR)
                    bOk = BillboardColour(e, pSet) && bOk;
                // A failed lock keeps the flags, so the change is tried again at the next refresh.
                if (!bOk)
                    continue;
                e->m_uFlags = 0;
            }
            return uSet;
        }
        // From here the old id is dead. The caller must store the id returned below in its place.
        Kx2KDeleteRenderSlotSet(uSet);
    }
    return Kx2KCreateRenderSlots(pDDK, pNode);
}
