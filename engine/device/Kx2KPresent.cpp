#include "engine/device/Kx2KPresent.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KTexture.h"

namespace
{
template <class T> void ReleaseAndNull(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

uint8_t LowByte(Pf::RenderResult r)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(r) & 0xFFu);
}
} // namespace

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
    if (pDDK->bFullScreen && Pf::RenderSucceeded(pDevice->SetDialogBoxMode(true)))
        pDDK->bDialogBoxMode = 1;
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
        int iAdapter = Kx2KGetEnumeration().iSelectedAdapter;
        if (Pf::RenderSucceeded(
                pDDK->pD3D->GetAdapterDisplayMode(static_cast<uint32_t>(iAdapter < 0 ? 0 : iAdapter), mode)))
            pDDK->presentParameters.backBufferFormat = mode.format;
    }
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
    ReleaseAndNull(pDDK->pBackBuffer);
    ReleaseAndNull(pDDK->pDepthSurface);

    // The device comes back when it can be reset; until then every answer but "not reset" means wait.
    for (;;)
    {
        Pf::RenderResult r = pDevice->TestCooperativeLevel();
        if (Pf::RenderSucceeded(r))
            break;
        if (r == Pf::kRenderDeviceNotReset)
        {
            Pf::RenderResult rReset = pDevice->Reset(pDDK->presentParameters);
            if (!Pf::RenderSucceeded(rReset))
                return rReset;
            break;
        }
    }

    if (Pf::RenderSucceeded(pDevice->GetBackBuffer(0, 0, &pDDK->pBackBuffer)))
        pDDK->pBackBuffer->GetDesc(pDDK->backBufferDesc);
    else
        pDDK->pBackBuffer = nullptr;
    if (!Pf::RenderSucceeded(pDevice->GetDepthStencilSurface(&pDDK->pDepthSurface)))
        pDDK->pDepthSurface = nullptr;
    pDevice->SetTransform(Pf::kTsView, Pf::RenderMatrix());
    for (int i = 0; i < Kx2KTextures().Count(); ++i)
    {
        Kx2KTexture* p = Kx2KTextures().At(i);
        if (p && p->pDevice == pDDK && p->pData && p->pData->pSystem)
            Kx2KRecoverTexture(pDDK, p->pData);
    }
    for (int i = 0; i < Kx2KImageSurfaces().Count(); ++i)
    {
        Kx2KImageSurface* p = Kx2KImageSurfaces().At(i);
        if (p && p->pDevice == pDDK && p->bKeepVideo)
            Kx2KRestoreImageSurface(pDDK, p);
    }
    if (pDDK->pFont)
        pDDK->pFont->OnResetDevice();
    pDevice->SetRenderState(Pf::kRsLighting, static_cast<uint32_t>(pDDK->stateCache.iLighting));
    pDevice->SetRenderState(Pf::kRsAmbient, pDDK->uAmbient);
    pDevice->SetVertexShader(nullptr);
    pDDK->stateCache.pVertexShader = nullptr;
    pDDK->stateCache.bReset = 1;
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
