/*
 * Draws scenes through viewports: into the back buffer, into a sprite's page, or as untextured
 * shapes into a material's texture. A pass looks up the viewport by id, sets its rectangle,
 * applies fog, clears, draws backdrops, then computes view matrices, lights and depth order before
 * it submits nodes. Passes share the device record: its state cache skips repeated state changes,
 * pCurrentViewport remembers which rectangle the device holds, and iLightsUsed counts occupied
 * light slots. Code that changes the device directly has to keep these three in step. Lights are
 * switched off after each camera pass so that the next one fills slots from 0.
 */
#include "engine/device/Kx2KViewport.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KShader.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL2DImage.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL2DSprite.h"
#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DEmitter.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyViewport.h"

#include <cstring>

namespace
{
// Truncates rather than rounds: 0.5 gives 127 and 1.0 gives 255. The mask keeps a channel from
// spilling into its neighbours when the colour is packed.
uint32_t ColorByte(float f)
{
    return static_cast<uint32_t>(static_cast<int>(f * 255.0f)) & 0xFFu;
}

// Reads the depth stored by DepthPass, so it is valid only after that pass has visited the node.
float DepthOf(const iLSyListNode* pEntry)
{
    return static_cast<const iL3DNode*>(pEntry->GetItem())->m_fViewDepth;
}

// Each visible node gets its world-view matrix and the view depth of its bounding-sphere centre; the
// late nodes, kept at the tail of their list, are then put in ascending depth by neighbour exchanges
// (equal depths keep their order).
void DepthPass(iL3DScene* pScene, const float* pView)
{
    // A null list marks the end of the groups.
    for (int iGroup = 0; iL3DNodeList* pList = pScene->GetNodeList(iGroup); ++iGroup)
    {
        int iLate = 0;
        // The walk covers the whole list and counts the late nodes on the way; the count then
        // tells the sort how far back from the tail they begin.
        for (iLSyListNode* e = pList->GetTail(); e; e = e->GetPrevious())
        {
            auto* pNode = static_cast<iL3DNode*>(e->GetItem());
            KxMultiplyAffine44(pNode->m_afWork, pNode->GetGlobalMatrix(), pView);
            const float* m = pNode->m_afWork;
            float c[3] = {0, 0, 0};
            pNode->GetBoundingSphere(c, nullptr);
            // Only the z component of the transformed centre is needed, so this is the third
            // column of the matrix with the translation in m[14]. A centre at the node's origin
            // gives m[14] itself.
            pNode->m_fViewDepth = c[0] * m[2] + c[1] * m[6] + c[2] * m[10] + m[14];
            if (pNode->m_iLate)
                ++iLate;
        }
        // A bubble sort over the last iLate entries. With three late nodes the first pass compares
        // two pairs and the second one pair, because each pass leaves the deepest remaining node
        // at its final place. Lists with fewer than two late nodes skip it.
        for (int iPass = 1; iLate > 1 && iPass <= iLate - 1; ++iPass)
        {
            // Steps back iLate - 1 entries from the tail to reach the first late node. This is
            // redone in each pass because exchanges may have put another node there.
            iLSyListNode* e = pList->GetTail();
            for (int i = 1; i < iLate && e; ++i)
                e = e->GetPrevious();
            bool bExchanged = false;
            for (int i = 0; e && e->GetNext() && i < iLate - iPass; ++i)
            {
                if (DepthOf(e->GetNext()) < DepthOf(e))
                {
                    // The entry itself moves one place on, so e is not advanced: its new neighbour
                    // is the next one to compare.
                    pList->MoveTowardTail(e);
                    bExchanged = true;
                }
                else
                    e = e->GetNext();
            }
            // A pass without an exchange means that the order is already right.
            if (!bExchanged)
                break;
        }
    }
}
} // namespace

// The rectangle is stored in the record before the device is checked, so later passes can apply it
// even when there is no device now. The edge fields iLeft to iBottom change only when the device
// accepts the rectangle.
void Kx2KSetViewportRect(Kx2KViewport* pViewport, int iX, int iY, int iWidth, int iHeight)
{
    if (!pViewport)
        return;
    pViewport->viewport = Pf::RenderViewport{static_cast<uint32_t>(iX),
                                             static_cast<uint32_t>(iY),
                                             static_cast<uint32_t>(iWidth),
                                             static_cast<uint32_t>(iHeight),
                                             0.0f,
                                             1.0f};
    Kx2KGraphicDDK* pDDK = pViewport->pDevice;
    if (!pDDK || !pDDK->pDevice)
        return;
    // The device now holds this rectangle, whichever record the scene pass last made current: forget
    // that record so that the next pass sets its own viewport again.
    pDDK->pCurrentViewport = nullptr;
    if (!Pf::RenderSucceeded(pDDK->pDevice->SetViewport(pViewport->viewport)))
        return;
    pViewport->iLeft = iX;
    pViewport->iTop = iY;
    pViewport->iRight = iX + iWidth;
    pViewport->iBottom = iY + iHeight;
}

Kx2KViewport* Kx2KFindViewport(uint32_t uViewport)
{
    return Kx2KViewports().Find(uViewport);
}

// Returns 0 when the world is null or has no graphic device. Creation also sets the new rectangle
// on the device at once, through Kx2KSetViewportRect.
uint32_t Kx2KCreateViewport(const iLSyGameWorld* pWorld, int iX, int iY, int iWidth, int iHeight)
{
    Kx2KGraphicDDK* pDDK = pWorld ? Kx2KFindGraphicDevice(pWorld->GetGraphicDevice()) : nullptr;
    if (!pDDK)
        return 0;
    auto* pViewport = new Kx2KViewport;
    pViewport->pDevice = pDDK;
    Kx2KSetViewportRect(pViewport, iX, iY, iWidth, iHeight);
    return Kx2KViewports().Create(pViewport);
}

void Kx2KSetViewportRectById(uint32_t uViewport, int iX, int iY, int iWidth, int iHeight)
{
    Kx2KSetViewportRect(Kx2KFindViewport(uViewport), iX, iY, iWidth, iHeight);
}

void Kx2KDeleteViewport(uint32_t uViewport)
{
    Kx2KViewport* pViewport = Kx2KFindViewport(uViewport);
    if (!pViewport)
        return;
    // pCurrentViewport holds the address of a member of this record, so every device is checked
    // before the record is freed.
    for (int i = 0; i < Kx2KDevices().Count(); ++i)
    {
        Kx2KGraphicDDK* pDDK = Kx2KDevices().At(i);
        if (pDDK && pDDK->pCurrentViewport == &pViewport->viewport)
            pDDK->pCurrentViewport = nullptr; // never leave the device pointing into a freed record
    }
    delete pViewport;
    Kx2KViewports().Delete(uViewport);
}

// Only stores the colour; it takes effect at a later clear. Alpha is fixed at 255, so (1, 0.5, 0)
// becomes 0xFFFF7F00.
void Kx2KSetClearColor(uint32_t uViewport, float fRed, float fGreen, float fBlue)
{
    Kx2KViewport* pViewport = Kx2KFindViewport(uViewport);
    if (pViewport)
        pViewport->uClearColor =
            0xFF000000u | ColorByte(fRed) << 16 | ColorByte(fGreen) << 8 | ColorByte(fBlue);
}

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Index of the lighting word among a node's render options.
constexpr int kLightingOption = 7;

// Optional hook that DrawThroughCamera calls for a scene before its lights and depth order; null
// means no skin step.
Kx2KSkinPass s_pSkinPass = nullptr;

// Copies as many bytes as the device matrix holds, so p must point to a full 4x4 matrix.
Pf::RenderMatrix ToMatrix(const float* p)
{
    Pf::RenderMatrix m;
    std::memcpy(m.m, p, sizeof m.m);
    return m;
}

// A node that is not a camera has no lens: it looks through the identity.
const float* ProjectionOf(iL3DNode* pCamera)
{
    // The kind is tested first because the cast is valid only for a real camera.
    return pCamera->m_iKind == KX_NODE_CAMERA ? static_cast<iL3DCamera*>(pCamera)->GetProjectionMatrix()
                                              : kIdentity;
}

// The cache is compared first to save a device call. It must match the device, so clipping has to
// be changed through here or the cache updated with it.
void SetClipping(Kx2KGraphicDDK* pDDK, int iOn)
{
    if (pDDK->stateCache.iClipping == iOn)
        return;
    pDDK->stateCache.iClipping = iOn;
    pDDK->pDevice->SetRenderState(Pf::kRsClipping, static_cast<uint32_t>(iOn));
}

void SetLighting(Kx2KGraphicDDK* pDDK, int iOn)
{
    if (pDDK->stateCache.iLighting == iOn)
        return;
    pDDK->stateCache.iLighting = iOn;
    pDDK->pDevice->SetRenderState(Pf::kRsLighting, static_cast<uint32_t>(iOn));
}

// Slots are filled from 0 without gaps, so the count alone tells which ones to switch off.
void SwitchLightsOff(Kx2KGraphicDDK* pDDK)
{
    for (int i = 0; i < pDDK->iLightsUsed; ++i)
        pDDK->pDevice->LightEnable(static_cast<uint32_t>(i), false);
    pDDK->iLightsUsed = 0;
}

// Fog for the viewport, then the clear and the four backdrops (always into the back buffer).
void FogClearAndBackdrops(const iLSyViewport* pOwner, Kx2KViewport* pViewport, int bClearTarget,
                          int bClearDepth)
{
    Kx2KGraphicDDK* pDDK = pViewport->pDevice;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    // Without an owner, a default fog record is used with the viewport's own clear colour as its
    // background.
    Kx2KViewportFog fog;
    if (pOwner)
        fog = pOwner->GetFog();
    else
        fog.uBackground = pViewport->uClearColor;
    Kx2KApplyViewportFog(fog, pViewport, pDDK, pDevice);
    const uint32_t uFlags = (bClearTarget ? Pf::kClearTarget : 0u) | (bClearDepth ? Pf::kClearZBuffer : 0u);
    // With neither flag set the clear is skipped and the target keeps its contents. Depth is
    // cleared to 1.0, the far end of the range.
    if (uFlags)
        pDevice->Clear(0, nullptr, uFlags, pViewport->uClearColor, 1.0f, 0);
    if (!pOwner)
        return;
    for (int i = 0; i < iLSyViewport::kBackdrops; ++i)
    {
        // An id of 0 is an empty backdrop place, and an id that no longer finds an image is
        // skipped, so the other backdrops still draw.
        const uint32_t uImage = pOwner->GetBackdrop(i);
        iL2DImage* pImage = uImage ? KxFindImage(uImage) : nullptr;
        if (!pImage)
            continue;
        int iX = 0, iY = 0;
        pOwner->GetBackdropPosition(i, &iX, &iY);
        Kx2KDrawImageSurface(pViewport, Kx2KFindImageSurface(pImage->GetPageTexture(0)), iX, iY,
                             pOwner->GetBackdropMode(i));
    }
}

void SetLights(Kx2KGraphicDDK* pDDK, Kx2KViewport* pViewport, iL3DScene* pScene, const float* pView)
{
    // The first eight switched-on scene-wide lights take the device's light slots in list order.
    for (iLSyListNode* e = pScene->GetGlobalLightList()->GetHead(); e && pDDK->iLightsUsed < Pf::kMaxLights;
         e = e->GetNext())
    {
        // A light that is off takes no slot: with on, off, on in the list, the two lit ones get
        // slots 0 and 1. Numbering continues from iLightsUsed, which is why each pass must end
        // with SwitchLightsOff.
        auto* pLight = static_cast<iL3DLight*>(e->GetItem());
        if (!pLight || !pLight->IsOn())
            continue;
        Kx2KLightSource source;
        source.iType = pLight->GetType();
        pLight->GetColor(&source.afColor[0], &source.afColor[1], &source.afColor[2]);
        source.fIntensity = pLight->GetIntensity();
        source.fRange = pLight->GetRange();
        pLight->GetSpotCone(&source.fInner, &source.fOuter, &source.fFalloff);
        std::memcpy(source.afGlobal, pLight->GetGlobalMatrix(), sizeof source.afGlobal);
        Kx2KSetLight(pDDK, pViewport, pDDK->iLightsUsed, &source, pView);
        ++pDDK->iLightsUsed;
    }
}

void DrawShaderNode(Kx2KGraphicDDK* pDDK, iL3DNode* pNode, Kx2KVertexShader* pShader, Kx2KRenderSlotSet* pSet,
                    const float* pWorldViewProjection, const float* pProjection, int bTextures)
{
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    // Declaration and shader are set as a pair, and only when the cached shader differs, so
    // neighbouring nodes with the same shader cost no change.
    if (pDDK->stateCache.pVertexShader != pShader->pShader)
    {
        pDevice->SetVertexDeclaration(pShader->pDeclaration);
        pDevice->SetVertexShader(pShader->pShader);
        pDDK->stateCache.pVertexShader = pShader->pShader;
    }
    // Up to three matrices go to the vertex shader, four registers each: slot 0 fills registers 0
    // to 3, slot 1 fills 4 to 7 and slot 2 fills 8 to 11.
    for (int r = 0; r < 3; ++r)
    {
        const float* m = nullptr;
        switch (pShader->aMatrixKinds[r])
        {
        case KX2K_MATRIX_LOCAL_TO_SCREEN:
            m = pWorldViewProjection;
            break;
        case KX2K_MATRIX_LOCAL_TO_VIEW:
            m = pNode->m_afWork;
            break;
        case KX2K_MATRIX_PROJECT:
            m = pProjection;
            break;
        case KX2K_MATRIX_GLOBAL:
            m = pNode->GetGlobalMatrix();
            break;
        default:
            break; // a slot without a matrix sends nothing
        }
        if (!m)
            continue;
        float afTransposed[16];
        // Matrices here are laid out for row vectors, with the translation in elements 12 to 14.
        // Transposing puts one column in each register, so a dot product with the position gives
        // one output component.
        KxTransposeMatrix44(m, afTransposed);
        pDevice->SetVertexShaderConstantF(static_cast<uint32_t>(4 * r), afTransposed, 4);
    }
    // Called after the matrices are sent and before the slots are drawn, so constants it sets are
    // not overwritten by the loop above.
    if (pNode->m_pVertexShader->m_pCallBack)
        pNode->m_pVertexShader->m_pCallBack();
    // Slots are drawn from last to first, as in DrawFixedNode; null and invisible ones are
    // skipped.
    for (int i = static_cast<int>(pSet->slots.size()) - 1; i >= 0; --i)
    {
        Kx2KRenderSlot* pSlot = pSet->slots[static_cast<size_t>(i)];
        if (pSlot && pSlot->iVisible)
            Kx2KDrawShaderSlot(pDDK, pSlot, bTextures, pNode, 1);
    }
}

void DrawFixedNode(Kx2KGraphicDDK* pDDK, iL3DNode* pNode, Kx2KRenderSlotSet* pSet, int bTextures,
                   int iClipping)
{
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    // The world transform carries the combined world-view matrix that DepthPass left in m_afWork,
    // so that pass has to come first.
    const Pf::RenderMatrix worldView = ToMatrix(pNode->m_afWork);
    pDevice->SetTransform(Pf::kTsWorld, worldView);
    for (int i = static_cast<int>(pSet->slots.size()) - 1; i >= 0; --i)
    {
        Kx2KRenderSlot* pSlot = pSet->slots[static_cast<size_t>(i)];
        if (!pSlot || !pSlot->iVisible)
            continue;
        const bool bBoard = pSlot->pElement && pSlot->pElement->m_iKind == BOARD;
        if (bBoard)
        {
            // The quad is placed in view space, so the slot draws with no world transform.
            pDevice->SetTransform(Pf::kTsWorld, Pf::RenderMatrix());
            Kx2KPlaceBillboard(pSlot, pDDK, pNode->m_afWork);
        }
        Kx2KDrawSlot(pDDK, pSlot, bTextures, pNode, 1);
        // Puts the node's matrix back, since the slots that follow may be ordinary geometry.
        if (bBoard)
            pDevice->SetTransform(Pf::kTsWorld, worldView);
    }
    if (pNode->m_Bounds.m_iShowBox)
        Kx2KDrawBoundingBox(pDDK, pNode, iClipping);
}

void DrawNodes(Kx2KGraphicDDK* pDDK, iL3DScene* pScene, const float* pProjection)
{
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    Kx2KStateCache& c = pDDK->stateCache;
    // An argument of 1 starts the traversal and 0 continues it. Nodes without an element have
    // nothing to draw and are passed over.
    for (iLSyListNode* e = pScene->TraverseNodes(1); e; e = pScene->TraverseNodes(0))
    {
        auto* pNode = static_cast<iL3DNode*>(e->GetItem());
        if (!pNode || !pNode->GetFirstElement())
            continue;
        float afWvp[16];
        KxMultiplyByProjection44(afWvp, pNode->m_afWork, pProjection);
        // Used only as a flag here: non-zero keeps clipping on, and 0 turns it off for this node
        // and its bounding box.
        int iClipping = Pf::kRsClipping;
        // Class 1 drops the node and class 2 draws it with clipping off. Nodes that ask for no
        // view check get 3, which draws them with clipping on.
        const int iClass = pNode->m_iViewCheck ? KxClassifyBoxInFrustum(pNode->m_Bounds.m_afBox, afWvp) : 3;
        if (iClass == 1)
            continue;
        if (iClass == 2)
            iClipping = 0;
        SetClipping(pDDK, iClipping ? 1 : 0);
        // Comes after the frustum test, so dropped nodes are not prepared, and before the device
        // record is looked up. A node that refuses is skipped for this pass.
        if (!pNode->PrepareRender())
            continue;
        Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(pNode->m_uDeviceRecord);
        if (!pSet || pSet->iSlotCount < 1)
            continue;
        // Uses the depth of the bounding-sphere centre from DepthPass, so the level follows the
        // camera of the current pass.
        if (pNode->m_iAutoLOD)
            pNode->UpdateAutoLOD(pNode->m_fViewDepth);
        const int bTextures = pNode->m_iRenderMode == 2 ? 0 : 1;
        Kx2KApplyNodeRenderOptions(pDDK, pDevice, pNode);
        // Particles take their own path after the render options are applied; the lighting, shader
        // and slot code below does not run for them.
        if (pNode->m_iKind == KX_NODE_PARTICLE)
        {
            auto* pParticles = dynamic_cast<iL3DParticle*>(pNode);
            if (pParticles && pParticles->m_iParticle)
                Kx2KDrawParticles(pDDK, pParticles, pNode->m_afWork);
            continue;
        }
        SetLighting(pDDK, pNode->m_aiRenderOption[kLightingOption]);
        if (pNode->m_pPixelShader)
        {
            Kx2KPixelShader* pPixel = Kx2KPixelShaders().Find(pNode->m_pPixelShader->m_uShader);
            // The pixel shader is only recorded in the state cache here, with 0 when its id finds
            // none. The node's callback runs either way.
            c.uPixelShader = pPixel ? static_cast<uint32_t>(pPixel->iShader) : 0u;
            if (pNode->m_pPixelShader->m_pCallBack)
                pNode->m_pPixelShader->m_pCallBack();
        }
        Kx2KVertexShader* pShader =
            pNode->m_pVertexShader ? Kx2KVertexShaders().Find(pNode->m_pVertexShader->m_uShader) : nullptr;
        // A node whose vertex shader is absent or has no device object falls back to the fixed
        // path.
        if (pShader && pShader->pShader)
            DrawShaderNode(pDDK, pNode, pShader, pSet, afWvp, pProjection, bTextures);
        else
            DrawFixedNode(pDDK, pNode, pSet, bTextures, iClipping);
    }
}

// Steps of a pass through a camera: projection, skins, lights, depth order, then the scene's nodes
// between BeginScene and EndScene. Whether the scene was begun (and ended).
bool DrawThroughCamera(Kx2KViewport* pViewport, iL3DNode* pCamera)
{
    Kx2KGraphicDDK* pDDK = pViewport->pDevice;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    iL3DScene* pScene = pCamera->GetHost();
    float afView[16], afViewProjection[16];
    // The view matrix is the inverse of the camera's global matrix, taking world positions into
    // the camera's space.
    KxInverseMatrix(pCamera->GetGlobalMatrix(), afView);
    const float* pProjection = ProjectionOf(pCamera);
    pDevice->SetTransform(Pf::kTsProjection, ToMatrix(pProjection));
    KxMultiplyByProjection44(afViewProjection, afView, pProjection);
    if (pScene)
    {
        if (s_pSkinPass)
            s_pSkinPass(pScene, afViewProjection);
        SetLights(pDDK, pViewport, pScene, afView);
        // Must run before DrawNodes, which reads the world-view matrices, depths and list order it
        // produces. They belong to this camera, so each pass computes them again.
        DepthPass(pScene, afView);
    }
    Kx2KAgeTextures(pDDK);
    const bool bInScene = Pf::RenderSucceeded(pDevice->BeginScene());
    if (!bInScene)
        return false;
    // The two flags should be opposites; equal values mean that the device is in the wrong mode.
    // With hardware transform 1 and software processing 1, software processing is switched to 0.
    // Once they differ, later passes skip the call.
    if (pDDK->bSoftwareVertexProcessing == pDDK->bHardwareTnL)
    {
        pDDK->bSoftwareVertexProcessing = !pDDK->bHardwareTnL;
        pDevice->SetSoftwareVertexProcessing(pDDK->bSoftwareVertexProcessing != 0);
    }
    // A camera without a scene still gets an empty BeginScene and EndScene pair.
    if (pScene)
        DrawNodes(pDDK, pScene, pProjection);
    pDevice->EndScene();
    return true;
}

// Returns a viewport only when its device record and the render device both exist, so callers can
// use them without further checks.
Kx2KViewport* LiveViewport(uint32_t uViewport)
{
    Kx2KViewport* p = Kx2KFindViewport(uViewport);
    return p && p->pDevice && p->pDevice->pDevice ? p : nullptr;
}
} // namespace

// Passing null removes the step, since DrawThroughCamera tests the pointer before the call.
void Kx2KSetSkinPass(Kx2KSkinPass pPass)
{
    s_pSkinPass = pPass;
}

// A null device gives the invalid-call result instead of being dereferenced.
Pf::RenderResult Kx2KSetRenderState(Pf::RenderDevice* pDevice, uint32_t uState, uint32_t uValue)
{
    return pDevice ? pDevice->SetRenderState(uState, uValue) : Pf::kRenderInvalidCall;
}

// Hands the result back unchanged and ignores the text.
Pf::RenderResult Kx2KTraceResult(Pf::RenderResult r, const char*)
{
    return r;
}

void Kx2KRenderViewport(const iLSyViewport* pOwner, iL3DNode* pCamera, uint32_t uViewport, int bClearTarget,
                        int bClearDepth)
{
    Kx2KViewport* pViewport = LiveViewport(uViewport);
    if (!pViewport)
        return;
    Kx2KGraphicDDK* pDDK = pViewport->pDevice;
    Kx2KAgeImageSurfaces(pDDK);
    // Records are compared by address, so the device call is skipped while the same viewport stays
    // current. Kx2KSetViewportRect clears the pointer whenever it changes a rectangle on the
    // device.
    if (pDDK->pCurrentViewport != &pViewport->viewport)
    {
        pDDK->pDevice->SetViewport(pViewport->viewport);
        pDDK->pCurrentViewport = &pViewport->viewport;
    }
    FogClearAndBackdrops(pOwner, pViewport, bClearTarget, bClearDepth);
    // Without a camera the pass ends after the clear and backdrops; no lights have been set, so
    // none need switching off.
    if (!pCamera)
        return;
    DrawThroughCamera(pViewport, pCamera);
    // Needed even when BeginScene failed, because DrawThroughCamera sets the lights before it
    // begins the scene.
    SwitchLightsOff(pDDK);
}

// Draws the same pass as Kx2KRenderViewport, but into the first page of the sprite, then binds the
// back buffer again. pCurrentViewport is not touched, because the device's earlier rectangle is
// saved here and put back at the end.
void Kx2KRenderViewportToSprite(const iLSyViewport* pOwner, iL2DSprite* pSprite, iL3DNode* pCamera,
                                uint32_t uViewport, int bClearTarget, int bClearDepth)
{
    Kx2KViewport* pViewport = LiveViewport(uViewport);
    if (!pViewport)
        return;
    Kx2KGraphicDDK* pDDK = pViewport->pDevice;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    Kx2KAgeImageSurfaces(pDDK);
    Pf::RenderViewport saved;
    pDevice->GetViewport(saved);
    Pf::RenderSurface* pDepth = nullptr;
    // The surface comes with a reference, which both the error path and the normal end release.
    Pf::RenderResult r = pDevice->GetDepthStencilSurface(&pDepth);
    if (!Pf::RenderSucceeded(r))
    {
        Kx2KTraceResult(r, "Error");
        return;
    }
    // A sprite without pages gives a null target; the result of SetRenderTarget then decides
    // whether the pass goes on.
    Pf::RenderSurface* pTarget = pSprite && pSprite->m_pImages && pSprite->m_iPages > 0
                                     ? Kx2KGetImageSurface(pSprite->m_pImages[0])
                                     : nullptr;
    r = pDevice->SetRenderTarget(0, pTarget);
    if (Pf::RenderSucceeded(r))
    {
        // Clears the page to transparent black whatever bClearTarget says; that flag governs the
        // second clear, to the viewport's colour.
        r = pDevice->Clear(0, nullptr, Pf::kClearTarget, 0, 1.0f, 0);
        if (!Pf::RenderSucceeded(r))
        {
            // Never leave the sprite bound as the target.
            pDevice->SetRenderTarget(0, pDDK->pBackBuffer);
            pDevice->SetViewport(saved);
        }
    }
    if (!Pf::RenderSucceeded(r))
    {
        Kx2KTraceResult(r, "Error");
        pDepth->Release();
        return;
    }
    // Keeps the viewport's size but starts at the corner of the page: a viewport at (100, 50) of
    // 320 by 240 becomes (0, 0) of 320 by 240.
    pDevice->SetViewport(
        Pf::RenderViewport{0, 0, pViewport->viewport.uWidth, pViewport->viewport.uHeight, 0.0f, 1.0f});
    FogClearAndBackdrops(pOwner, pViewport, bClearTarget, bClearDepth);
    if (pCamera)
        DrawThroughCamera(pViewport, pCamera);
    pDepth->Release();
    r = pDevice->SetRenderTarget(0, pDDK->pBackBuffer);
    if (Pf::RenderSucceeded(r))
        r = pDevice->SetViewport(saved);
    if (!Pf::RenderSucceeded(r))
        Kx2KTraceResult(r, "Error");
    // The lights go off whatever the restore gave, so the next pass starts from slot 0.
    SwitchLightsOff(pDDK);
}

// Draws the listed nodes untextured and unlit into the first texture layer of the material's first
// frame, as seen from pCamera. The viewport serves only to find the device. Returns 0 when the
// material, texture, camera or node list is missing, or when a checked device call fails.
int Kx2KRenderShadow(const iLSyViewport*, iL3DNode* pCamera, int iMaterial, uint32_t uViewport,
                     const uint32_t* pNodes, int iCount, int bClear)
{
    const iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    if (!pMaterial || pMaterial->m_iTextureCount < 1 || !pMaterial->m_ppTexture)
        return 0;
    Kx2KViewport* pViewport = LiveViewport(uViewport);
    if (!pViewport || !pCamera || !pNodes)
        return 0;
    Kx2KGraphicDDK* pDDK = pViewport->pDevice;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    const iL3DMaterialTexture* pFrame = pMaterial->m_ppTexture[0];
    const iL3DTextureLayer* pLayer = pFrame && pFrame->m_iLayerCount > 0 ? pFrame->m_apLayer[0] : nullptr;
    Kx2KTexture* pTexture = pLayer ? Kx2KFindTexture(static_cast<uint32_t>(pLayer->m_iTextureID)) : nullptr;
    Kx2KMaterial* pDeviceMaterial =
        Kx2KMaterials().Find(static_cast<uint32_t>(pMaterial->m_iDeviceMaterialID));
    if (!pTexture || !pTexture->pData || !pDeviceMaterial)
        return 0;
    Kx2KTextureData* pData = pTexture->pData;
    Pf::RenderViewport savedViewport;
    pDevice->GetViewport(savedViewport);
    // Age 0 marks the texture as just used, so it is among the last to lose its video copy when
    // memory runs short.
    pData->iAge = 0;

    // What has been changed so far is put back on every way out.
    Pf::RenderMaterial savedMaterial;
    bool bMaterialSet = false, bTargetSet = false;
    Pf::RenderSurface* pSurface = nullptr;
    // The flags record what was really changed, so an early exit undoes only that. The target goes
    // back before the viewport, so the saved rectangle is set with the back buffer bound.
    auto finish = [&](int iResult)
    {
        if (bTargetSet)
            pDevice->SetRenderTarget(0, pDDK->pBackBuffer);
        pDevice->SetViewport(savedViewport);
        if (bMaterialSet)
            pDevice->SetMaterial(savedMaterial);
        if (pSurface)
            pSurface->Release();
        return iResult;
    };
    // Returns directly instead of through finish, as nothing has been changed and there is no
    // saved material to restore.
    if (!Pf::RenderSucceeded(pDevice->GetMaterial(savedMaterial)))
        return 0;
    if (!Pf::RenderSucceeded(pDevice->SetMaterial(pDeviceMaterial->material)))
        return finish(0);
    bMaterialSet = true;
    // Unbinds stage 0, since a texture must not be sampled while it is the render target.
    if (!Pf::RenderSucceeded(pDevice->SetTexture(0, nullptr)))
        return finish(0);
    // The video copy may have been dropped, so it is rebuilt from system memory on demand; the
    // next test covers a rebuild that failed.
    if (!pData->pVideo)
        Kx2KRecoverTexture(pDDK, pData);
    if (!pData->pVideo || !Pf::RenderSucceeded(pData->pVideo->GetSurfaceLevel(0, &pSurface)))
        return finish(0);
    if (!Pf::RenderSucceeded(pDevice->SetRenderTarget(0, pSurface)))
        return finish(0);
    bTargetSet = true;
    const Pf::RenderViewport shadow{
        0, 0, static_cast<uint32_t>(pData->iWidth), static_cast<uint32_t>(pData->iHeight), 0.0f, 1.0f};
    if (!Pf::RenderSucceeded(pDevice->SetViewport(shadow)))
        return finish(0);
    if (bClear && !Pf::RenderSucceeded(pDevice->Clear(0, nullptr, Pf::kClearTarget, 0, 1.0f, 0)))
        return finish(0);
    float afView[16];
    KxInverseMatrix(pCamera->GetGlobalMatrix(), afView);
    if (!Pf::RenderSucceeded(pDevice->SetTransform(Pf::kTsProjection, ToMatrix(ProjectionOf(pCamera)))))
        return finish(0);
    if (Pf::RenderSucceeded(pDevice->BeginScene()))
    {
        Kx2KStateCache& c = pDDK->stateCache;
        // The cache is updated only after the device accepts the change, so a failure leaves the
        // two in agreement. EndScene is called before each exit inside the scene to keep the pair
        // matched.
        if (c.iDepthTest != 0)
        {
            if (!Pf::RenderSucceeded(pDevice->SetRenderState(Pf::kRsZEnable, 0)))
            {
                pDevice->EndScene();
                return finish(0);
            }
            c.iDepthTest = 0;
        }
        if (c.iAlphaBlend != 0)
        {
            if (!Pf::RenderSucceeded(pDevice->SetRenderState(Pf::kRsAlphaBlendEnable, 0)))
            {
                pDevice->EndScene();
                return finish(0);
            }
            c.iAlphaBlend = 0;
        }
        SetLighting(pDDK, 0);
        SetClipping(pDDK, 0);
        for (int i = 0; i < iCount; ++i)
        {
            iL3DNode* pNode = KxFindNode(pNodes[i]);
            if (!pNode || !pNode->GetFirstElement() || !pNode->PrepareRender())
                continue;
            Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(pNode->m_uDeviceRecord);
            if (!pSet)
                continue;
            // Overwrites the node's work matrix with one for the shadow camera. An ordinary pass
            // is not affected, because DepthPass fills it again for that pass's own camera.
            KxMultiplyAffine44(pNode->m_afWork, pNode->GetGlobalMatrix(), afView);
            if (!Pf::RenderSucceeded(pDevice->SetTransform(Pf::kTsWorld, ToMatrix(pNode->m_afWork))))
            {
                pDevice->EndScene();
                return finish(0);
            }
            for (int k = static_cast<int>(pSet->slots.size()) - 1; k >= 0; --k)
            {
                Kx2KRenderSlot* pSlot = pSet->slots[static_cast<size_t>(k)];
                // Billboards are left out: they would first have to be placed for the view by
                // Kx2KPlaceBillboard, as DrawFixedNode does.
                if (pSlot && pSlot->iVisible && !(pSlot->pElement && pSlot->pElement->m_iKind == BOARD))
                    Kx2KDrawSlot(pDDK, pSlot, 0, pNode, 0);
            }
        }
        pDevice->EndScene();
    }
    pDevice->SetRenderState(Pf::kRsShadeMode, Pf::kShadeGouraud);
    return finish(1);
}

// Projects the world point p through the camera. Type 1 gives a position in the camera's screen
// range, type 2 pixels within the owner's viewport; other types return 0. The position is written
// before the bounds test, so pOut[0] and pOut[1] may change even when the result is 0.
int Kx2KGetScreenPosition(const iLSyGameWorld* pWorld, const iLSyViewport* pOwner, iL3DNode* pCamera,
                          const float* p, float* pOut, int iType, int bWantDepth)
{
    if (!pCamera || !p || !pOut)
        return 0;
    float afView[16], vp[16];
    KxInverseMatrix(pCamera->GetGlobalMatrix(), afView);
    KxMultiplyByProjection44(vp, afView, ProjectionOf(pCamera));
    const float w = p[0] * vp[3] + p[1] * vp[7] + p[2] * vp[11] + vp[15];
    // A point level with or behind the eye has no valid projection, and this test also prevents a
    // division by zero.
    if (w <= 0.0f)
        return 0;
    float n[3];
    for (int i = 0; i < 3; ++i)
        n[i] = (p[0] * vp[i] + p[1] * vp[4 + i] + p[2] * vp[8 + i] + vp[12 + i]) / w;
    // This default range maps -1 to 1 onto itself, so a node that is not a camera yields plain
    // normalised coordinates.
    float x = -1.0f, y = -1.0f, cw = 2.0f, ch = 2.0f;
    if (pCamera->m_iKind == KX_NODE_CAMERA)
        static_cast<iL3DCamera*>(pCamera)->GetScreenRange(&x, &y, &cw, &ch);
    const float sx = (n[0] + 1.0f) * 0.5f * cw + x;
    const float sy = (n[1] + 1.0f) * 0.5f * ch + y;
    if (iType == 1)
    {
        pOut[0] = sx;
        pOut[1] = sy;
        // The tests are strict, so a point exactly on an edge or on the near or far plane counts
        // as off screen.
        if (!(0.0f < n[2] && n[2] < 1.0f && x < sx && sx < x + cw && y < sy && sy < y + ch))
            return 0;
    }
    else if (iType == 2)
    {
        // Without an owner the size stays 0, and the bounds test below then fails.
        int iWidth = 0, iHeight = 0;
        if (pOwner)
            pOwner->GetPositionSize(nullptr, nullptr, &iWidth, &iHeight);
        const float W = static_cast<float>(iWidth), H = static_cast<float>(iHeight);
        pOut[0] = W * (sx - x) / cw;
        // Turns y over, since pixels count downwards. In an 800 by 600 viewport with the default
        // range, the point (0, 0.5) lands at x = 400 and y = 600 - 450 = 150.
        pOut[1] = H + H * (y - sy) / ch;
        if (!(0.0f < pOut[0] && pOut[0] < W && 0.0f < pOut[1] && pOut[1] < H))
            return 0;
        if (pWorld && !pWorld->IsInitialized() && !pWorld->IsFullScreen())
            pOut[1] *= 2.0f;
    }
    else
        return 0;
    // Written only on success, and pOut then needs room for a third float.
    if (bWantDepth)
        pOut[2] = n[2];
    return 1;
}

void Kx2KRenderScene2D(uint32_t uDevice, const iLSyViewport* pViewport, iL2DScene* pScene, int bClear)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice || !pViewport || !pScene)
        return;
    Kx2KViewport* pDeviceViewport = Kx2KFindViewport(pViewport->GetDeviceViewport());
    if (!pDeviceViewport)
        return;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    int iX = 0, iY = 0, iWidth = 0, iHeight = 0;
    pViewport->GetPositionSize(&iX, &iY, &iWidth, &iHeight);
    pDevice->SetViewport(pDeviceViewport->viewport);
    pDDK->pCurrentViewport = nullptr; // as in Kx2KSetViewportRect
    if (bClear)
    {
        float fRed = 0, fGreen = 0, fBlue = 0;
        pViewport->GetBackground(&fRed, &fGreen, &fBlue);
        uint32_t uColor = 0xFF000000u + (static_cast<uint32_t>(static_cast<int>(fRed * 255.0f)) << 16) +
                          (static_cast<uint32_t>(static_cast<int>(fGreen * 255.0f)) << 8) +
                          static_cast<uint32_t>(static_cast<int>(fBlue * 255.0f));
        // The rectangle holds edges, not a size, and limits the clear to this viewport, leaving
        // the rest of the target alone.
        Pf::RenderRect rect{iX, iY, iX + iWidth, iY + iHeight};
        pDevice->Clear(1, &rect, Pf::kClearTarget, uColor, 1.0f, 0);
    }
    // A scene with visible sprites goes through the sprite pass (already cleared here).
    if (pScene->GetVisibleList().Head())
    {
        // Calls the overload that takes the device viewport, with clearing off so that the
        // background just drawn is not cleared twice.
        Kx2KRenderScene2D(uDevice, pDeviceViewport, pScene, 0);
        return;
    }
    // With no visible sprites, fog is turned off and an empty scene is begun and ended.
    pDevice->SetRenderState(Pf::kRsFogEnable, 0);
    if (Pf::RenderSucceeded(pDevice->BeginScene()))
        pDevice->EndScene();
}
