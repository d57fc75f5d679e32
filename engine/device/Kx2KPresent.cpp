/*
 * Shows the finished frame and brings back a lost device. Kx2KPresent deals with the web view,
 * presents, and on failure decides from the device state and the buffer-flip switch whether to
 * restore now. Kx2KRestoreDevice gives up the resources that would block a reset, waits, resets if
 * needed, then rebuilds them from system copies and node data. Both work on the same device
 * record, whose state cache is partly sent again and then marked stale at the end of a restore.
 */
#include "engine/device/Kx2KPresent.h"

#include "Platform/PfClock.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"

#include <algorithm>

namespace
{
template <class T> void ReleaseAndNull(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// Keeps bits 0 to 7 of a result, so 0x12345678 becomes 0x78. A code whose low byte is 0 looks the
// same to the caller as an invalid device id.
uint8_t LowByte(Pf::RenderResult r)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(r) & 0xFFu);
}

Kx2KWebViewHooks s_WebView;

// Every node of the engine's node table that has a render slot set.
template <class F> void ForEachNodeWithSlots(F visit)
{
    // A missing table ends the loop at once. Empty places, nodes with no device record and ids
    // that lead to no set are skipped.
    const KxObjectTable* pTable = KxGetObjectTable(KX_OBJECT_NODE);
    for (int i = 0; pTable && i < pTable->GetUsedCount(); ++i)
    {
        auto* pNode = static_cast<iL3DNode*>(pTable->FindBySlot(i));
        if (!pNode || !pNode->m_uDeviceRecord)
            continue;
        if (Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(pNode->m_uDeviceRecord))
            visit(pNode, pSet);
    }
}
} // namespace

void Kx2KSetWebViewHooks(const Kx2KWebViewHooks& hooks)
{
    s_WebView = hooks;
}

int& Kx2KBufferFlip()
{
    static int s_bBufferFlip = 1;
    return s_bBufferFlip;
}

uint8_t Kx2KPresent(uint32_t uDevice)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice)
        return 0;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    // Tried again on each full-screen present; once it has worked, the flag stays set here.
    if (pDDK->bFullScreen && Pf::RenderSucceeded(pDevice->SetDialogBoxMode(true)))
        pDDK->bDialogBoxMode = 1;
    // Without dialog-box mode a window over a full-screen device cannot be seen: close it.
    if (pDDK->bFullScreen && !pDDK->bDialogBoxMode && s_WebView.pClose)
        s_WebView.pClose();
    if (s_WebView.pCloseIfHidden)
        s_WebView.pCloseIfHidden();
    // Asked after the close hooks, so a view they have just closed does not hold back the frame.
    if (s_WebView.pIsShown && s_WebView.pIsShown())
        return 1;
    Pf::RenderResult r = pDevice->Present();
    if (Pf::RenderSucceeded(r))
        return LowByte(r);
    r = pDevice->TestCooperativeLevel();
    if (pDDK->bFullScreen && Kx2KBufferFlip())
    {
        if (r == Pf::kRenderDeviceNotReset)
            r = Kx2KRestoreDevice(pDDK);
        return LowByte(r);
    }
    // A failed present on a device that now tests as good needs no restore; the caller gets the
    // test's result, not the present's.
    if (Pf::RenderSucceeded(r))
        return LowByte(r);
    return LowByte(Kx2KRestoreDevice(pDDK));
}

Pf::RenderResult Kx2KRestoreDevice(Kx2KGraphicDDK* pDDK)
{
    if (!pDDK || !pDDK->pDevice)
        return 0;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    if (!pDDK->bFullScreen && pDDK->pD3D)
    {
        Pf::DisplayMode mode;
        // A windowed back buffer follows the desktop format, which may have changed since the
        // device was made. With a negative adapter index, adapter 0 is asked.
        int iAdapter = Kx2KGetEnumeration().iSelectedAdapter;
        if (Pf::RenderSucceeded(
                pDDK->pD3D->GetAdapterDisplayMode(static_cast<uint32_t>(iAdapter < 0 ? 0 : iAdapter), mode)))
            pDDK->presentParameters.backBufferFormat = mode.format;
    }
    // A reset fails while default-pool resources are alive, so the releases come before the wait.
    // ReleaseAndNull clears each pointer, so another attempt after an early return does not
    // release it twice.
    Kx2KReleaseRenderTargets();
    ReleaseAndNull(pDDK->pSpriteBatch);
    Kx2KRequestRescale();
    for (int i = 0; i < Kx2KImageSurfaces().Count(); ++i)
    {
        Kx2KImageSurface* p = Kx2KImageSurfaces().At(i);
        if (p && p->pDevice == pDDK && p->bKeepVideo)
            ReleaseAndNull(p->pVideo);
    }
    for (int i = 0; i < Kx2KTextures().Count(); ++i)
    {
        Kx2KTexture* p = Kx2KTextures().At(i);
        if (p && p->pDevice == pDDK && p->pData)
            ReleaseAndNull(p->pData->pVideo);
    }
    if (pDDK->pFont)
        pDDK->pFont->OnLostDevice();
    ForEachNodeWithSlots(
        [](iL3DNode* pNode, Kx2KRenderSlotSet* pSet)
        {
            for (iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
                Kx2KReleaseElementSlots(e, pSet);
        });
    ReleaseAndNull(pDDK->pBackBuffer);
    ReleaseAndNull(pDDK->pDepthSurface);

    // The device comes back when it can be reset; until then every answer but "not reset" means wait.
    // The wait sleeps between polls and gives up after a bound: the next present tries again.
    for (int iPoll = 0;; ++iPoll)
    {
        Pf::RenderResult r = pDevice->TestCooperativeLevel();
        // A device that tests good needs no reset, but what was released above still has to be
        // rebuilt.
        if (Pf::RenderSucceeded(r))
            break;
        if (r == Pf::kRenderDeviceNotReset)
        {
            Pf::RenderResult rReset = pDevice->Reset(pDDK->presentParameters);
            if (!Pf::RenderSucceeded(rReset))
                return rReset;
            break;
        }
        // At worst 200 polls with 199 sleeps of 10 ms between them, about two seconds.
        if (iPoll + 1 >= kKx2KRestorePolls)
            return r;
        Pf::GetClock().Sleep(kKx2KRestorePollMilliseconds);
    }

    if (Pf::RenderSucceeded(pDevice->GetBackBuffer(0, 0, &pDDK->pBackBuffer)))
        pDDK->pBackBuffer->GetDesc(pDDK->backBufferDesc);
    else
        pDDK->pBackBuffer = nullptr;
    if (!Pf::RenderSucceeded(pDevice->GetDepthStencilSurface(&pDDK->pDepthSurface)))
        pDDK->pDepthSurface = nullptr;
    Kx2KSetDefaultRenderStates(pDDK);
    pDevice->SetTransform(Pf::kTsView, Pf::RenderMatrix());
    for (int i = 0; i < Kx2KTextures().Count(); ++i)
    {
        Kx2KTexture* p = Kx2KTextures().At(i);
        // Rebuilding needs the system copy; a texture without one stays without its video copy.
        if (p && p->pDevice == pDDK && p->pData && p->pData->pSystem)
            Kx2KRecoverTexture(pDDK, p->pData);
    }
    for (int i = 0; i < Kx2KImageSurfaces().Count(); ++i)
    {
        Kx2KImageSurface* p = Kx2KImageSurfaces().At(i);
        if (p && p->pDevice == pDDK && p->bKeepVideo)
            Kx2KRestoreImageSurface(pDDK, p);
    }
    Kx2KRestoreRenderTargets();
    if (pDDK->pFont)
        pDDK->pFont->OnResetDevice();
    ForEachNodeWithSlots(
        [pDDK](iL3DNode* pNode, Kx2KRenderSlotSet* pSet)
        {
            const int iAlpha = std::min(static_cast<int>(pNode->m_fOpacity * 255.0f), 255);
            for (iL3DElement* e = pNode->GetFirstElement(); e; e = e->m_pNext)
                Kx2KFillElementSlots(pDDK->pDevice, pDDK, e, pSet, iAlpha);
        });
    // A reset returns render states to the device's defaults, so lighting and ambient are sent
    // again from the record.
    pDevice->SetRenderState(Pf::kRsLighting, static_cast<uint32_t>(pDDK->stateCache.iLighting));
    pDevice->SetRenderState(Pf::kRsAmbient, pDDK->uAmbient);
    pDevice->SetVertexShader(nullptr);
    pDDK->stateCache.pVertexShader = nullptr;
    pDDK->stateCache.bReset = 1;
    Kx2KSetFogResetFlag();
    return pDevice->SetFVF(pDDK->stateCache.uFvf);
}

void Kx2KRestoreDeviceById(uint32_t uDevice)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (pDDK)
        Kx2KRestoreDevice(pDDK);
}

void Kx2KInvalidateRenderState(uint32_t uDevice)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (pDDK)
        pDDK->stateCache.bReset = 1;
}
