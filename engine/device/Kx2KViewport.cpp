#include "engine/device/Kx2KViewport.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyViewport.h"

#include <cstring>

namespace
{
uint32_t ColorByte(float f)
{
    return static_cast<uint32_t>(static_cast<int>(f * 255.0f)) & 0xFFu;
}

float DepthOf(const iLSyListNode* pEntry)
{
    return static_cast<const iL3DNode*>(pEntry->GetItem())->m_fViewDepth;
}

// Each visible node gets its world-view matrix and the view depth of its bounding-sphere centre; the
// late nodes, kept at the tail of their list, are then put in ascending depth by neighbour exchanges
// (equal depths keep their order).
void DepthPass(iL3DScene* pScene, const float* pView)
{
    for (int iGroup = 0; iL3DNodeList* pList = pScene->GetNodeList(iGroup); ++iGroup)
    {
        int iLate = 0;
        for (iLSyListNode* e = pList->GetTail(); e; e = e->GetPrevious())
        {
            auto* pNode = static_cast<iL3DNode*>(e->GetItem());
            KxMultiplyAffine44(pNode->m_afWork, pNode->GetGlobalMatrix(), pView);
            const float* m = pNode->m_afWork;
            float c[3] = {0, 0, 0};
            pNode->GetBoundingSphere(c, nullptr);
            pNode->m_fViewDepth = c[0] * m[2] + c[1] * m[6] + c[2] * m[10] + m[14];
            if (pNode->m_iLate)
                ++iLate;
        }
        for (int iPass = 1; iLate > 1 && iPass <= iLate - 1; ++iPass)
        {
            iLSyListNode* e = pList->GetTail();
            for (int i = 1; i < iLate && e; ++i)
                e = e->GetPrevious();
            bool bExchanged = false;
            for (int i = 0; e && e->GetNext() && i < iLate - iPass; ++i)
            {
                if (DepthOf(e->GetNext()) < DepthOf(e))
                {
                    pList->MoveTowardTail(e);
                    bExchanged = true;
                }
                else
                    e = e->GetNext();
            }
            if (!bExchanged)
                break;
        }
    }
}
} // namespace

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
    for (int i = 0; i < Kx2KDevices().Count(); ++i)
    {
        Kx2KGraphicDDK* pDDK = Kx2KDevices().At(i);
        if (pDDK && pDDK->pCurrentViewport == &pViewport->viewport)
            pDDK->pCurrentViewport = nullptr; // never leave the device pointing into a freed record
    }
    delete pViewport;
    Kx2KViewports().Delete(uViewport);
}

void Kx2KSetClearColor(uint32_t uViewport, float fRed, float fGreen, float fBlue)
{
    Kx2KViewport* pViewport = Kx2KFindViewport(uViewport);
    if (pViewport)
        pViewport->uClearColor =
            0xFF000000u | ColorByte(fRed) << 16 | ColorByte(fGreen) << 8 | ColorByte(fBlue);
}

void Kx2KRenderViewport(const iLSyViewport*, iL3DNode* pCamera, uint32_t uViewport, int bClearTarget,
                        int bClearDepth)
{
    Kx2KViewport* pViewport = Kx2KFindViewport(uViewport);
    if (!pViewport || !pViewport->pDevice || !pViewport->pDevice->pDevice)
        return;
    Kx2KGraphicDDK* pDDK = pViewport->pDevice;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    Kx2KAgeImageSurfaces(pDDK);
    if (pDDK->pCurrentViewport != &pViewport->viewport)
    {
        pDevice->SetViewport(pViewport->viewport);
        pDDK->pCurrentViewport = &pViewport->viewport;
    }
    uint32_t uFlags = (bClearTarget ? Pf::kClearTarget : 0u) | (bClearDepth ? Pf::kClearZBuffer : 0u);
    if (uFlags)
        pDevice->Clear(0, nullptr, uFlags, pViewport->uClearColor, 1.0f, 0);
    if (!pCamera)
        return;
    if (iL3DScene* pScene = pCamera->GetHost())
    {
        float afView[16];
        KxInverseMatrix(pCamera->GetGlobalMatrix(), afView);
        DepthPass(pScene, afView);
        // The first eight switched-on scene-wide lights take the device's light slots in list order.
        for (iLSyListNode* e = pScene->GetGlobalLightList()->GetHead(); e && pDDK->iLightsUsed < 8;
             e = e->GetNext())
        {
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
            Kx2KSetLight(pDDK, pViewport, pDDK->iLightsUsed, &source, afView);
            ++pDDK->iLightsUsed;
        }
    }
    Kx2KAgeTextures(pDDK);
    bool bInScene = Pf::RenderSucceeded(pDevice->BeginScene());
    if (bInScene)
        pDevice->EndScene();
    for (int i = 0; i < pDDK->iLightsUsed; ++i)
        pDevice->LightEnable(static_cast<uint32_t>(i), false);
    pDDK->iLightsUsed = 0;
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
        Pf::RenderRect rect{iX, iY, iX + iWidth, iY + iHeight};
        pDevice->Clear(1, &rect, Pf::kClearTarget, uColor, 1.0f, 0);
    }
    pDevice->SetRenderState(Pf::kRsFogEnable, 0);
    if (Pf::RenderSucceeded(pDevice->BeginScene()))
        pDevice->EndScene();
}
