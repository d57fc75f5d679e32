/*
 * Turns world ids and material indices into objects through the lookup tables and passes each call
 * on to the world, the material's owner or the device layer. An id that finds no world makes the
 * call do nothing or return zero or null. A world made here lives until KxEndGameWorld deletes it.
 */
#include "engine/world/KxEngine.h"

#include "engine/device/Kx2KDebugLog.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KPresent.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iLSyGameWorld.h"

uint32_t KxCreateGameWorld(void* pWindow, int iX, int iY, int iWidth, int iHeight, int iColorDepth,
                           int bFullScreen, int, int iRenderGroups)
{
    auto* pWorld = new iLSyGameWorld;
    uint32_t uID = 0;
    // Only an initialized world is registered, so no id names a half-made one. If either step
    // fails, uID stays 0 and the world is deleted below.
    if (pWorld->Initialize(pWindow, iX, iY, iWidth, iHeight, iColorDepth, bFullScreen, iRenderGroups))
        uID = KxRegisterGameWorld(pWorld);
    if (!uID)
        delete pWorld;
    return uID;
}

void KxEndGameWorld(uint32_t uWorld)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(uWorld);
    if (!pWorld)
        return;
    // The id stops resolving before the shutdown starts, so a lookup made during it no longer
    // finds the world.
    KxUnregisterGameWorld(pWorld);
    pWorld->Shutdown();
    delete pWorld;
}

void KxEnableBufferFlip(int bOn)
{
    Kx2KBufferFlip() = bOn;
}

void KxGetNodeNumber(int* pCount)
{
    // The call without arguments is the overload that returns the count, not a recursion.
    if (pCount)
        *pCount = KxGetNodeNumber();
}

void KxGetSpriteNumber(int* pCount)
{
    if (pCount)
        *pCount = KxLiveSpriteCount();
}

void KxGetCharacterNumber(int* pCount)
{
    if (pCount)
        *pCount = KxLiveCharacterCount();
}

int KxGetNumberOfNodes(int iSelector)
{
    return KxCountNodesByKind(iSelector);
}

void KxDeleteMaterial(int iMaterial)
{
    iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    // The owning world does the deleting; a material without an owner is left as it is.
    if (pMaterial && pMaterial->m_pOwner)
        pMaterial->m_pOwner->DeleteMaterial(iMaterial);
}

void KxSetVertexShaderConstant(uint32_t uWorld, int iRegister, float f0, float f1, float f2, float f3)
{
    if (iLSyGameWorld* pWorld = KxFindGameWorld(uWorld))
        Kx2KSetVertexShaderConstant(pWorld->GetGraphicDevice(), iRegister, f0, f1, f2, f3);
}

void KxSetPixelShaderConstant(uint32_t uWorld, int iRegister, float f0, float f1, float f2, float f3)
{
    if (iLSyGameWorld* pWorld = KxFindGameWorld(uWorld))
        Kx2KSetPixelShaderConstant(pWorld->GetGraphicDevice(), iRegister, f0, f1, f2, f3);
}

int KxCheckDDKMemory(int iKind)
{
    return iKind >= 0 && iKind <= 6 ? Kx2KCheckMemory(iKind) : 0;
}

void KxGetAdapterDesc(char* pOut, size_t uOutSize, int iWhich)
{
    Kx2KGetAdapterDesc(pOut, uOutSize, iWhich);
}

Pf::RenderDevice* KxGetGraphicDevice(uint32_t uWorld)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(uWorld);
    // Two lookups: the id gives the world, and the world's device handle gives the render device.
    return pWorld ? Kx2KGetGraphicDevice(pWorld->GetGraphicDevice()) : nullptr;
}

uint32_t KxGetFreeVideoMemory(uint32_t uWorld)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(uWorld);
    Pf::RenderDevice* pDevice = pWorld ? Kx2KGetGraphicDevice(pWorld->GetGraphicDevice()) : nullptr;
    return pDevice ? pDevice->GetAvailableTextureMem() : 0;
}
