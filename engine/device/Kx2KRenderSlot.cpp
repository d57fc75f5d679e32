/*
 * Turns a node's elements into device draw data and draws it. A slot ties one element and one
 * material to a vertex and an index buffer; a set holds the slots of one node and is found by id.
 * Kx2KCreateRenderSlots sizes the set, Kx2KFillElementSlots picks a builder for each element, and
 * Kx2KGetSlot hands out the entries. The draw functions share the device's state cache, which must
 * match what the device was last sent. Calls that show, drop, delete or fade slots reach the
 * optional sink first and then the set.
 */
#include "engine/device/Kx2KRenderSlot.h"

#include "engine/device/Kx2KDebugLog.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KSlotMesh.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DEmitter.h"
#include "engine/objects/iL3DNode.h"

#include <algorithm>
#include <cstring>

namespace
{
Kx2KRenderSlotSink* s_pSink = nullptr;

// Ends the slot's own references; a slot not yet filled may have null buffers. The caller must
// clear its pointer or drop the list.
void FreeSlot(Kx2KRenderSlot* p)
{
    if (p->pIndexBuffer)
        p->pIndexBuffer->Release();
    if (p->pVertexBuffer)
        p->pVertexBuffer->Release();
    delete p;
}
} // namespace

void Kx2KSetRenderSlotSink(Kx2KRenderSlotSink* pSink)
{
    s_pSink = pSink;
}

Kx2KRenderSlotSet* Kx2KFindRenderSlotSet(uint32_t uSet)
{
    return Kx2KRenderSlotSets().Find(uSet);
}

// One slot per material of each element, negative counts taken as 0: elements with 2, -1 and 3
// materials need 5 slots.
int Kx2KCountNodeSlots(iL3DNode* pNode)
{
    int n = 0;
    for (iL3DElement* e = pNode ? pNode->GetFirstElement() : nullptr; e; e = e->m_pNext)
        n += std::max(0, pNode->GetMaterials(e));
    return n;
}

// The slot count is fixed here, before any element is filled, because Kx2KGetSlot never grows the
// list. The result is the id of the set, which lives until Kx2KDeleteRenderSlotSet; 0 means no set
// was made for lack of a device or node.
uint32_t Kx2KCreateRenderSlots(Kx2KGraphicDDK* pDDK, iL3DNode* pNode)
{
    if (!pDDK || !pDDK->pDevice || !pNode)
        return 0;
    auto* pSet = new Kx2KRenderSlotSet;
    pSet->iSlotCount = Kx2KCountNodeSlots(pNode);
    pSet->slots.assign(static_cast<size_t>(pSet->iSlotCount), nullptr);
    pSet->iRenderMode = pNode->m_iRenderMode;
    const int iAlpha = std::clamp(static_cast<int>(pNode->m_fOpacity * 255.0f), 0, 255);
    for (iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
        Kx2KFillElementSlots(pDDK->pDevice, pDDK, e, pSet, iAlpha);
    return Kx2KRenderSlotSets().Create(pSet);
}

// Picks a builder by element kind and, where both exist, by the wireframe flag. Kx2KRestoreDevice
// also calls it to fill a set again after its slots were released.
void Kx2KFillElementSlots(Pf::RenderDevice* pDevice, Kx2KGraphicDDK* pDDK, iL3DElement* pElement,
                          Kx2KRenderSlotSet* pSet, int iAlpha)
{
    if (!pElement || !pSet || !pElement->m_pData)
        return;
    const bool bWire = (pElement->m_uFlags & KX_ELEMENT_WIREFRAME) != 0;
    switch (pElement->m_iKind)
    {
    case INDEXED_TRIANGLE:
    case PROGRESSIVE_MESH:
        if (bWire)
            Kx2KBuildMeshEdgeSlots(pDevice, pDDK, pElement, pSet, iAlpha);
        else
            Kx2KBuildMeshSlots(pDevice, pDDK, pElement, pSet, iAlpha);
        break;
    case BOARD:
        if (bWire)
            Kx2KBuildBillboardOutlineSlot(pDevice, pDDK, pElement, pSet);
        else
            Kx2KBuildBillboardSlot(pDevice, pDDK, pElement, pSet);
        break;
    case LINES: Kx2KBuildLineSetSlot(pDevice, pDDK, pElement, pSet); break;
    case BSPLINE:
        // Knots decide first: with them the rational flag picks NURBS or B-spline. Without knots
        // just degree 3 has a builder, so a curve of degree 2 gets no slot.
        if (const auto* c = static_cast<const iL3DCurve*>(pElement->m_pData); !c->m_Knots.empty())
        {
            if (c->m_iRational)
                Kx2KBuildNurbsCurveSlot(pDDK, pElement, pSet);
            else
                Kx2KBuildBSplineCurveSlot(pDDK, pElement, pSet);
        }
        else if (c->m_iDegree == 3)
            Kx2KBuildCubicCurveSlot(pDDK, pElement, pSet);
        break;
    case BSPLINE_SURFACE:
        if (const auto* s = static_cast<const iL3DSurface*>(pElement->m_pData); s->m_Knots.empty())
            (bWire ? Kx2KBuildCubicSurfaceGridSlot : Kx2KBuildCubicSurfaceSlot)(pDDK, pElement, pSet);
        else if (s->m_iRational)
            (bWire ? Kx2KBuildNurbsSurfaceGridSlot : Kx2KBuildNurbsSurfaceSlot)(pDDK, pElement, pSet);
        else
            (bWire ? Kx2KBuildBSplineSurfaceGridSlot : Kx2KBuildBSplineSurfaceSlot)(pDDK, pElement, pSet);
        break;
    default: break; // labels draw nothing
    }
    pElement->m_uFlags = 0;
}

// Finds the slot of an element and material, or takes a free entry for it. A slot that is found
// comes back as it is: the stride, format and capacities passed in apply just to a new one.
// Returns null without a set or when the list is full; the set owns the result.
Kx2KRenderSlot* Kx2KGetSlot(iL3DElement* pElement, Kx2KRenderSlotSet* pSet, int iMaterial, int iStrideWords,
                            int iVertexCapacity, int iIndexRows, int iIndexColumns, int bKeepCopies, uint32_t uFvf,
                            int iPrimitiveType)
{
    if (!pSet)
        return nullptr;
    for (Kx2KRenderSlot* p : pSet->slots)
        if (p && p->pElement == pElement && p->iMaterial == iMaterial)
            return p;
    int iFree = -1;
    // Searches from the end, so in an empty list of three the first slot goes to index 2, then 1,
    // then 0. Kx2KDrawParticles walks the same way and so meets the slots of a freshly filled set
    // in the order they were added.
    for (int i = static_cast<int>(pSet->slots.size()) - 1; i >= 0 && iFree < 0; --i)
        if (!pSet->slots[static_cast<size_t>(i)])
            iFree = i;
    if (iFree < 0)
        return nullptr;
    auto* p = new Kx2KRenderSlot;
    p->iMaterial = iMaterial;
    p->pElement = pElement;
    p->iVisible = pElement ? pElement->m_iVisible : 1;
    p->uFvf = uFvf;
    p->iPrimitiveType = iPrimitiveType;
    p->iStride = iStrideWords * 4;
    // Vertices that carry their own diffuse colour are drawn unlit.
    p->bLighting = (uFvf & KX2K_FVF_DIFFUSE) ? 0 : 1;
    if (bKeepCopies)
    {
        // Negative sizes count as 0. Four vertices with a 32-byte stride take a 128-byte copy, and
        // 2 rows of 3 columns take 6 indices.
        p->iVertexCapacity = std::max(0, iVertexCapacity);
        p->vertexMap.assign(static_cast<size_t>(p->iVertexCapacity), 0);
        p->vertexCopy.assign(static_cast<size_t>(p->iStride) * static_cast<size_t>(p->iVertexCapacity), 0);
        p->iIndexCapacity = std::max(0, iIndexRows) * std::max(0, iIndexColumns);
        p->indexCopy.assign(static_cast<size_t>(p->iIndexCapacity), 0);
    }
    pSet->slots[static_cast<size_t>(iFree)] = p;
    return p;
}

// Adds texture coordinate sets to a vertex format: the count goes in as a multiple of
// KX2K_FVF_TEX1, then a two-bit size code for each extra set at bit 16 + 2 * i. Sizes 1, 3 and 4
// map to codes 3, 1 and 2, anything else to 0, the code for two floats. Sizes {1, 3} give a count
// of 3, 0xC0000 for set 1 and 0x100000 for set 2.
uint32_t Kx2KMakeSlotFVF(uint32_t uBase, int iExtraSets, const int32_t* pSizes)
{
    if (iExtraSets < 0 || iExtraSets > 7)
        return uBase | KX2K_FVF_TEX1;
    uint32_t u = uBase | (KX2K_FVF_TEX1 * static_cast<uint32_t>(iExtraSets + 1));
    for (int i = 1; i <= iExtraSets && pSizes; ++i)
    {
        const int32_t iSize = pSizes[i - 1];
        const uint32_t uCode = iSize == 1 ? 3u : iSize == 3 ? 1u : iSize == 4 ? 2u : 0u;
        u |= uCode << (16 + 2 * i);
    }
    return u;
}

// With two or more indices the last goes in the top byte: {3, 7} packs to 0x07000003 and {1, 2, 3}
// to 0x03000201. A single index stays in the low byte, and counts above 4 are read as 4.
uint32_t Kx2KPackBlendIndices(const int32_t* p, int iCount)
{
    if (!p || iCount < 1)
        return 0;
    auto b = [&](int i) { return static_cast<uint32_t>(p[i]) & 0xFF; };
    if (iCount == 1)
        return b(0);
    if (iCount == 2)
        return b(0) | b(1) << 24;
    if (iCount == 3)
        return b(0) | b(1) << 8 | b(2) << 24;
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// The last weight is left out, since it is what remains of 1: {0.5, 0.3, 0.2} is stored as {0.5,
// 0.3, 0}. One bone or no weights stores 1 in the first place. pOut must hold three floats.
void Kx2KFillBlendWeights(float* pOut, const float* pWeights, int iCount)
{
    if (!pOut)
        return;
    pOut[0] = pOut[1] = pOut[2] = 0.0f;
    if (iCount <= 1 || !pWeights)
    {
        pOut[0] = 1.0f;
        return;
    }
    for (int i = 0; i < std::min(iCount - 1, 3); ++i)
        pOut[i] = pWeights[i];
}

// Empties entries but keeps the list length, so Kx2KGetSlot can use the places again.
void Kx2KReleaseElementSlots(const iL3DElement* pElement, Kx2KRenderSlotSet* pSet)
{
    if (!pSet)
        return;
    for (Kx2KRenderSlot*& p : pSet->slots)
        if (p && p->pElement == pElement)
        {
            FreeSlot(p);
            p = nullptr;
        }
}

// A null pElement means all slots of the set. The sink is told even when the id has no set here.
void Kx2KShowElementSlots(uint32_t uSet, const iL3DElement* pElement, int iVisible)
{
    if (s_pSink)
        s_pSink->ShowElementSlots(uSet, pElement, iVisible);
    if (Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(uSet))
        for (Kx2KRenderSlot* p : pSet->slots)
            if (p && (!pElement || p->pElement == pElement))
                p->iVisible = iVisible;
}

void Kx2KDropElementSlots(uint32_t uSet, const iL3DElement* pElement)
{
    if (s_pSink)
        s_pSink->DropElementSlots(uSet, pElement);
    Kx2KReleaseElementSlots(pElement, Kx2KFindRenderSlotSet(uSet));
}

void Kx2KDeleteRenderSlotSet(uint32_t uSet)
{
    if (s_pSink)
        s_pSink->DeleteRenderSlotSet(uSet);
    Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(uSet);
    if (!pSet)
        return;
    for (Kx2KRenderSlot* p : pSet->slots)
        if (p)
            FreeSlot(p);
    delete pSet;
    Kx2KRenderSlotSets().Delete(uSet);
}

int Kx2KSetRenderSlotAlpha(uint32_t uSet, int iAlpha)
{
    // Both sides are asked; the sink's answer counts only when the id has no set here.
    const int iSink = s_pSink ? s_pSink->SetRenderSlotAlpha(uSet, iAlpha) : 0;
    return Kx2KFindRenderSlotSet(uSet) ? Kx2KWriteSlotAlpha(uSet, iAlpha) : iSink;
}

namespace
{
// Sends one slot to the device for both public draw functions. The fixed-function path clears the
// vertex shader and sets the slot's format; the shader path leaves the shader alone, so the caller
// must have set it, and clears the format. A failed format, stream or index call ends the draw
// before the primitive is sent.
void Draw(Kx2KGraphicDDK* pDDK, Kx2KRenderSlot* pSlot, int bTextures, const iL3DNode* pNode, int bBindMaterial,
          bool bShader)
{
    if (!pDDK || !pDDK->pDevice)
        return;
    if (!pSlot)
    {
        Kx2KDiagnostic("Kx2K [INFO]: Try to render a NULL slot\n");
        return;
    }
    if (!bShader && (!pSlot->pVertexBuffer || !pSlot->pIndexBuffer))
    {
        Kx2KDiagnostic("vertex buffer or index buffer illegal ");
        return;
    }
    if (!bShader && (pSlot->iVertexCount < 0 || pSlot->iPrimitiveCount < 0))
    {
        Kx2KDiagnostic("render slot variable illegal ");
        return;
    }
    Pf::RenderDevice* d = pDDK->pDevice;
    if (bBindMaterial && pNode)
        Kx2KBindMaterial(pDDK, pSlot->iMaterial, bTextures, pNode);
    // Cache and device change together; updating just one would make a later comparison skip a
    // needed call.
    if (pSlot->bLighting != pDDK->stateCache.iLighting)
    {
        pDDK->stateCache.iLighting = pSlot->bLighting;
        d->SetRenderState(Pf::kRsLighting, static_cast<uint32_t>(pSlot->bLighting));
    }
    if (!bShader)
    {
        d->SetVertexShader(nullptr);
        pDDK->stateCache.pVertexShader = nullptr;
        if (!Pf::RenderSucceeded(d->SetFVF(pSlot->uFvf)))
            return;
        pDDK->stateCache.uFvf = pSlot->uFvf;
    }
    if (!Pf::RenderSucceeded(d->SetStreamSource(0, pSlot->pVertexBuffer, 0, static_cast<uint32_t>(pSlot->iStride))) ||
        !Pf::RenderSucceeded(d->SetIndices(pSlot->pIndexBuffer)))
        return;
    if (bShader && !Pf::RenderSucceeded(d->SetFVF(0)))
        return;
    d->DrawIndexedPrimitive(static_cast<uint32_t>(pSlot->iPrimitiveType), 0, 0,
                            static_cast<uint32_t>(std::max(0, pSlot->iVertexCount)), 0,
                            static_cast<uint32_t>(std::max(0, pSlot->iPrimitiveCount)));
}
} // namespace

void Kx2KDrawSlot(Kx2KGraphicDDK* pDDK, Kx2KRenderSlot* pSlot, int bTextures, const iL3DNode* pNode,
                  int bBindMaterial)
{
    Draw(pDDK, pSlot, bTextures, pNode, bBindMaterial, false);
}

void Kx2KDrawShaderSlot(Kx2KGraphicDDK* pDDK, Kx2KRenderSlot* pSlot, int bTextures, const iL3DNode* pNode,
                        int bBindMaterial)
{
    Draw(pDDK, pSlot, bTextures, pNode, bBindMaterial, true);
}

void Kx2KDrawParticles(Kx2KGraphicDDK* pDDK, iL3DParticle* pNode, const float* pWorldView)
{
    if (!pDDK || !pDDK->pDevice || !pNode || !pWorldView)
        return;
    Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(pNode->m_uDeviceRecord);
    Kx2KRenderSlot* pLast = nullptr;
    // The format of the highest filled slot serves the whole batch, so the slots of a particle set
    // must share one format. An empty set returns before any device state is touched.
    for (size_t i = pSet ? pSet->slots.size() : 0; i > 0 && !pLast; --i)
        pLast = pSet->slots[i - 1];
    if (!pLast)
        return;
    Pf::RenderDevice* d = pDDK->pDevice;
    Kx2KStateCache& c = pDDK->stateCache;
    // Every board is placed in view space, so the batch draws with no world transform.
    d->SetTransform(Pf::kTsWorld, Pf::RenderMatrix());
    // Bound before the blend test below, so the test sees the cache as the bind leaves it.
    Kx2KBindMaterial(pDDK, pNode->m_iMaterial, 1, pNode);
    // Boards always blend; the cache keeps the node's own choice for the next node.
    const bool bBlendForced = c.iAlphaBlend == 0;
    if (bBlendForced)
        d->SetRenderState(Pf::kRsAlphaBlendEnable, 1);
    d->SetVertexShader(nullptr);
    c.pVertexShader = nullptr;
    bool bFailed = false;
    if (c.uFvf != pLast->uFvf)
    {
        bFailed = !Pf::RenderSucceeded(d->SetFVF(pLast->uFvf));
        if (!bFailed)
            c.uFvf = pLast->uFvf;
    }
    if (!bFailed && c.iLighting != 0)
    {
        c.iLighting = 0;
        d->SetRenderState(Pf::kRsLighting, 0);
    }
    // Hidden slots and those with missing buffers or negative counts are passed over, while a
    // failed device call ends the batch.
    for (size_t i = pSet->slots.size(); i > 0 && !bFailed; --i)
    {
        Kx2KRenderSlot* pSlot = pSet->slots[i - 1];
        if (!pSlot || !pSlot->iVisible)
            continue;
        if (!pSlot->pVertexBuffer || !pSlot->pIndexBuffer)
        {
            Kx2KDiagnostic("vertex buffer or index buffer illegal ");
            continue;
        }
        if (pSlot->iVertexCount < 0 || pSlot->iPrimitiveCount < 0)
        {
            Kx2KDiagnostic("render slot variable illegal ");
            continue;
        }
        Kx2KPlaceBillboardAndColour(pSlot, pDDK, pWorldView);
        bFailed = !Pf::RenderSucceeded(d->SetStreamSource(0, pSlot->pVertexBuffer, 0,
                                                          static_cast<uint32_t>(pSlot->iStride))) ||
                  !Pf::RenderSucceeded(d->SetIndices(pSlot->pIndexBuffer)) ||
                  !Pf::RenderSucceeded(d->DrawIndexedPrimitive(static_cast<uint32_t>(pSlot->iPrimitiveType), 0, 0,
                                                               static_cast<uint32_t>(pSlot->iVertexCount), 0,
                                                               static_cast<uint32_t>(pSlot->iPrimitiveCount)));
    }
    // Even after a failed call, so the card agrees with the cache again.
    if (bBlendForced)
        d->SetRenderState(Pf::kRsAlphaBlendEnable, 0);
}

// Draws the node's box as 12 lines, using buffers made for this one call and released on each way
// out. No transform is set here, so those already on the device apply.
void Kx2KDrawBoundingBox(Kx2KGraphicDDK* pDDK, const iL3DNode* pNode, int iClipping)
{
    if (!pDDK || !pDDK->pDevice || !pNode)
        return;
    Pf::RenderDevice* d = pDDK->pDevice;
    if (pDDK->stateCache.iLighting != 0)
    {
        pDDK->stateCache.iLighting = 0;
        d->SetRenderState(Pf::kRsLighting, 0);
    }
    Kx2KBindMaterial(pDDK, -1, 0, nullptr);
    Pf::RenderVertexBuffer* pVertices = nullptr;
    Pf::RenderIndexBuffer* pIndices = nullptr;
    // 96 bytes are 8 corners of three 4-byte floats; the 48 bytes further down are 24 two-byte
    // indices.
    Kx2KEnsureVideoMemory(pDDK, 96);
    if (!Pf::RenderSucceeded(d->CreateVertexBuffer(96, iClipping == 0 ? Pf::kUsageDoNotClip : 0, KX2K_FVF_XYZ,
                                                   Pf::kPoolDefault, &pVertices)))
    {
        Kx2KDebugLog(" Create Vertex Buffer Failed ! ");
        return;
    }
    void* pLocked = nullptr;
    if (!Pf::RenderSucceeded(pVertices->Lock(0, 0, &pLocked, 0)) || !pLocked)
    {
        Kx2KDebugLog(" Lock Buffer Failed ! ");
        pVertices->Release();
        return;
    }
    float x0, x1, y0, y1, z0, z1;
    pNode->GetBoundingBox(&x0, &x1, &y0, &y1, &z0, &z1);
    // Corners 0 to 3 lie at y1 and 4 to 7 at y0, and corner i + 4 differs from corner i in y
    // alone. The index list below depends on this order.
    const float aCorners[8][3] = {{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1},
                                  {x1, y0, z0}, {x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}};
    std::memcpy(pLocked, aCorners, 96);
    pVertices->Unlock();
    Kx2KEnsureVideoMemory(pDDK, 48);
    if (!Pf::RenderSucceeded(d->CreateIndexBuffer(48, 0, Pf::kFmtIndex16, Pf::kPoolDefault, &pIndices)))
    {
        Kx2KDebugLog(" Create Index Buffer Failed ! ");
        pVertices->Release();
        return;
    }
    pLocked = nullptr;
    if (!Pf::RenderSucceeded(pIndices->Lock(0, 0, &pLocked, 0)) || !pLocked)
    {
        Kx2KDebugLog(" Lock Buffer Failed ! ");
        pIndices->Release();
        pVertices->Release();
        return;
    }
    static const uint16_t kLines[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    std::memcpy(pLocked, kLines, 48);
    pIndices->Unlock();
    if (pDDK->stateCache.uFvf != KX2K_FVF_XYZ && Pf::RenderSucceeded(d->SetFVF(KX2K_FVF_XYZ)))
        pDDK->stateCache.uFvf = KX2K_FVF_XYZ;
    if (Pf::RenderSucceeded(d->SetStreamSource(0, pVertices, 0, 12)) && Pf::RenderSucceeded(d->SetIndices(pIndices)))
        d->DrawIndexedPrimitive(Pf::kPrimLineList, 0, 0, 8, 0, 12);
    // Unbound before the releases, so that the device does not hold on to buffers meant to go.
    d->SetStreamSource(0, nullptr, 0, 0);
    d->SetIndices(nullptr);
    pIndices->Release();
    pVertices->Release();
}
