#include "engine/device/Kx2KViewport.h"

#include "engine/device/Kx2KGraphicDDK.h"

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
    if (!pDDK || !pDDK->pDevice || !Pf::RenderSucceeded(pDDK->pDevice->SetViewport(pViewport->viewport)))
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
