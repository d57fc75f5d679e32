/*
 * Keeps the settings of one drawing rectangle and passes them, with the objects that callers name
 * by id, to the device layer. Size, position and background are stored and forwarded at once,
 * while fog and backdrops are only stored here for reading back. The drawing methods give up
 * without a device viewport, then look their ids up in the object table on each call, so no node,
 * scene or sprite pointer is kept between calls. Render and RenderToSurface also record the camera
 * used.
 */
#include "engine/world/iLSyViewport.h"

#include "engine/device/Kx2KViewport.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL2DSprite.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include <algorithm>

namespace
{
// Guards the backdrop methods, since a slot indexes their arrays directly: 0 to 3 pass, -1 and 4
// are refused.
bool IsSlot(int iSlot)
{
    return iSlot >= 0 && iSlot < iLSyViewport::kBackdrops;
}
} // namespace

iLSyViewport::iLSyViewport(iLSyGameWorld* pHost, int iX, int iY, int iWidth, int iHeight)
    : m_pHost(pHost), m_iX(iX), m_iY(iY), m_iWidth(iWidth), m_iHeight(iHeight)
{
    m_uDeviceViewport = Kx2KCreateViewport(pHost, iX, iY, iWidth, iHeight);
    // Has to follow the creation above, because SetBackground forwards the colour only when the
    // device viewport id is non-zero.
    SetBackground(0.0f, 0.0f, 0.0f);
}

iLSyViewport::~iLSyViewport()
{
    if (m_pHost)
    {
        // An entry left behind would point at a destroyed viewport, so it is unlinked first and
        // then freed here. This reads the host's list, so the host must still be alive.
        iLSyList& list = m_pHost->GetViewportList();
        if (iLSyListNode* pEntry = list.Find(this))
        {
            list.Remove(pEntry);
            delete pEntry;
        }
    }
    Kx2KDeleteViewport(m_uDeviceViewport);
}

void iLSyViewport::SetSize(int iWidth, int iHeight)
{
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    // The device call takes the whole rectangle, so the unchanged position goes along with the new
    // size.
    Kx2KSetViewportRectById(m_uDeviceViewport, m_iX, m_iY, m_iWidth, m_iHeight);
}

void iLSyViewport::SetPosition(int iX, int iY)
{
    m_iX = iX;
    m_iY = iY;
    Kx2KSetViewportRectById(m_uDeviceViewport, m_iX, m_iY, m_iWidth, m_iHeight);
}

void iLSyViewport::GetPositionSize(int* pX, int* pY, int* pWidth, int* pHeight) const
{
    if (pX)
        *pX = m_iX;
    if (pY)
        *pY = m_iY;
    if (pWidth)
        *pWidth = m_iWidth;
    if (pHeight)
        *pHeight = m_iHeight;
}

void iLSyViewport::SetBackground(float fRed, float fGreen, float fBlue)
{
    m_afBackground[0] = fRed;
    m_afBackground[1] = fGreen;
    m_afBackground[2] = fBlue;
    // The colour is stored even when there is no device viewport, and GetFog still packs it.
    if (m_uDeviceViewport)
        Kx2KSetClearColor(m_uDeviceViewport, fRed, fGreen, fBlue);
}

void iLSyViewport::GetBackground(float* pRed, float* pGreen, float* pBlue) const
{
    if (pRed)
        *pRed = m_afBackground[0];
    if (pGreen)
        *pGreen = m_afBackground[1];
    if (pBlue)
        *pBlue = m_afBackground[2];
}

// Makes no device call: the values take effect only when something reads them back through GetFog.
void iLSyViewport::SetFog(int bOn, float fRed, float fGreen, float fBlue, float fStart, float fEnd,
                          float fDensity, int iMode)
{
    m_bFog = bOn;
    m_afFogColor[0] = fRed;
    m_afFogColor[1] = fGreen;
    m_afFogColor[2] = fBlue;
    m_fFogStart = fStart;
    m_fFogEnd = fEnd;
    m_fFogDensity = fDensity;
    m_iFogMode = iMode;
}

Kx2KViewportFog iLSyViewport::GetFog() const
{
    Kx2KViewportFog fog;
    fog.bOn = m_bFog;
    std::copy(m_afFogColor, m_afFogColor + 3, fog.afColor);
    fog.fStart = m_fFogStart;
    fog.fEnd = m_fFogEnd;
    fog.fDensity = m_fFogDensity;
    fog.iMode = m_iFogMode;
    // Scales a component from 0..1 to a byte, cutting off the fraction: 1.0 gives 255 and 0.5
    // gives 127 (from 127.5). Background (1.0, 0.5, 0.0) therefore packs with full alpha to
    // 0xFFFF7F00.
    auto c = [](float f) { return static_cast<uint32_t>(static_cast<int>(f * 255.0f)) & 0xFFu; };
    fog.uBackground =
        0xFF000000u | c(m_afBackground[0]) << 16 | c(m_afBackground[1]) << 8 | c(m_afBackground[2]);
    return fog;
}

void iLSyViewport::SetBackdrop(int iSlot, uint32_t uImage, int iX, int iY, int iMode)
{
    if (!IsSlot(iSlot))
        return;
    m_auBackdropImage[iSlot] = uImage;
    m_aiBackdropPosition[iSlot][0] = iX;
    m_aiBackdropPosition[iSlot][1] = iY;
    m_aiBackdropMode[iSlot] = iMode;
}

uint32_t iLSyViewport::GetBackdrop(int iSlot) const
{
    return IsSlot(iSlot) ? m_auBackdropImage[iSlot] : 0;
}

void iLSyViewport::SetBackdropPosition(int iSlot, int iX, int iY)
{
    if (!IsSlot(iSlot))
        return;
    m_aiBackdropPosition[iSlot][0] = iX;
    m_aiBackdropPosition[iSlot][1] = iY;
}

void iLSyViewport::GetBackdropPosition(int iSlot, int* pX, int* pY) const
{
    // A refused slot returns before the outputs are touched, so they keep the caller's values.
    if (!IsSlot(iSlot))
        return;
    if (pX)
        *pX = m_aiBackdropPosition[iSlot][0];
    if (pY)
        *pY = m_aiBackdropPosition[iSlot][1];
}

int iLSyViewport::GetBackdropMode(int iSlot) const
{
    return IsSlot(iSlot) ? m_aiBackdropMode[iSlot] : 0;
}

void iLSyViewport::Render(uint32_t uCamera, int bClearTarget, int bClearDepth)
{
    if (!m_uDeviceViewport)
        return;
    iL3DNode* pCamera = KxFindNode(uCamera);
    // The camera may be null here; the call is still made, and only the recording below is
    // skipped.
    Kx2KRenderViewport(this, pCamera, m_uDeviceViewport, bClearTarget, bClearDepth);
    if (pCamera && pCamera->GetHost())
        pCamera->GetHost()->SetCurrentCamera(pCamera);
}

void iLSyViewport::Render2D(uint32_t uScene2D, int bClear)
{
    if (!m_uDeviceViewport)
        return;
    iL2DScene* pScene = KxFindScene2D(uScene2D);
    // The graphic device comes from the scene's host, so a scene without a host cannot be drawn.
    if (!pScene || !pScene->GetHost())
        return;
    Kx2KRenderScene2D(pScene->GetHost()->GetGraphicDevice(), this, pScene, bClear);
}

void iLSyViewport::RenderToSurface(uint32_t uSprite, uint32_t uCamera, int bClearTarget, int bClearDepth)
{
    if (!m_uDeviceViewport)
        return;
    iL2DSprite* pSprite = KxFindSprite(uSprite);
    // The sprite is the target and must exist, whereas a missing camera is passed on as null, as
    // in Render.
    if (!pSprite)
        return;
    iL3DNode* pCamera = KxFindNode(uCamera);
    Kx2KRenderViewportToSprite(this, pSprite, pCamera, m_uDeviceViewport, bClearTarget, bClearDepth);
    if (pCamera && pCamera->GetHost())
        pCamera->GetHost()->SetCurrentCamera(pCamera);
}

int iLSyViewport::RenderShadow(uint32_t uCamera, int iMaterial, const uint32_t* pNodes, int iCount,
                               int bClear)
{
    if (!m_uDeviceViewport)
        return 0;
    iL3DNode* pCamera = KxFindNode(uCamera);
    // Unlike Render, this needs a camera and leaves the scene's current camera as it was.
    return pCamera ? Kx2KRenderShadow(this, pCamera, iMaterial, m_uDeviceViewport, pNodes, iCount, bClear)
                   : 0;
}

int iLSyViewport::GetScreenPosition(uint32_t uCamera, const float* pPoint, float* pOut, int iType,
                                    int bWantDepth)
{
    if (!m_uDeviceViewport)
        return 0;
    iL3DNode* pCamera = KxFindNode(uCamera);
    // On the two early 0 results pOut is not written, so check the result before using it.
    return pCamera ? Kx2KGetScreenPosition(m_pHost, this, pCamera, pPoint, pOut, iType, bWantDepth) : 0;
}
