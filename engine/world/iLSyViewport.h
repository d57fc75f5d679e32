#pragma once
// A rectangle of the world's window that scenes and 2D scenes are drawn into, with its background
// colour and four backdrop images drawn behind the scene. Its device viewport has the same rectangle.
#include "engine/device/Kx2KRenderState.h"

#include <cstdint>

class iLSyGameWorld;

class iLSyViewport
{
  public:
    static constexpr int kBackdrops = 4;

    // Asks the device layer for a device viewport of the same rectangle; the background is black.
    iLSyViewport(iLSyGameWorld* pHost, int iX, int iY, int iWidth, int iHeight);
    // Leaves the host's viewport list when still in it and releases the device viewport.
    virtual ~iLSyViewport();
    iLSyViewport(const iLSyViewport&) = delete;
    iLSyViewport& operator=(const iLSyViewport&) = delete;

    iLSyGameWorld* GetHost() const { return m_pHost; }
    uint32_t GetDeviceViewport() const { return m_uDeviceViewport; }

    // Both pass the whole rectangle to the device viewport.
    void SetSize(int iWidth, int iHeight);
    void SetPosition(int iX, int iY);
    // Every output may be null.
    void GetPositionSize(int* pX, int* pY, int* pWidth, int* pHeight) const;
    void SetBackground(float fRed, float fGreen, float fBlue);
    void GetBackground(float* pRed, float* pGreen, float* pBlue) const;

    // Fog settings (off, linear, black, 0 to 1000, density 1 at construction); the scene pass applies
    // them, the clear colour without fog being the background.
    void SetFog(int bOn, float fRed, float fGreen, float fBlue, float fStart, float fEnd, float fDensity,
                int iMode);
    Kx2KViewportFog GetFog() const;

    // Backdrop slots 0-3; other slots are ignored (getters give 0).
    void SetBackdrop(int iSlot, uint32_t uImage, int iX, int iY, int iMode);
    uint32_t GetBackdrop(int iSlot) const;
    void SetBackdropPosition(int iSlot, int iX, int iY);
    void GetBackdropPosition(int iSlot, int* pX, int* pY) const;
    int GetBackdropMode(int iSlot) const;

    // Drawing; each does nothing without a device viewport. A stale camera id draws with no camera and
    // records nothing; a camera that draws becomes its scene's current camera.
    void Render(uint32_t uCamera, int bClearTarget, int bClearDepth);
    // A stale 2D scene id draws nothing.
    void Render2D(uint32_t uScene2D, int bClear);
    // Draws through the camera into the sprite's first page; a stale sprite id draws nothing.
    void RenderToSurface(uint32_t uSprite, uint32_t uCamera, int bClearTarget, int bClearDepth);
    // Draws the nodes into the shadow material's render texture; 0 for a stale camera.
    int RenderShadow(uint32_t uCamera, int iMaterial, const uint32_t* pNodes, int iCount, int bClear);
    // The screen position of a world point through the camera (Kx2KGetScreenPosition); 0 for a stale camera.
    int GetScreenPosition(uint32_t uCamera, const float* pPoint, float* pOut, int iType, int bWantDepth);

  private:
    iLSyGameWorld* m_pHost;
    int32_t m_iX, m_iY, m_iWidth, m_iHeight;
    uint32_t m_uDeviceViewport = 0;
    float m_afBackground[3] = {0.0f, 0.0f, 0.0f};
    int32_t m_bFog = 0, m_iFogMode = 1;
    float m_afFogColor[3] = {0.0f, 0.0f, 0.0f};
    float m_fFogDensity = 1.0f, m_fFogStart = 0.0f, m_fFogEnd = 1000.0f;
    int32_t m_aiBackdropMode[kBackdrops] = {};
    int32_t m_aiBackdropPosition[kBackdrops][2] = {};
    uint32_t m_auBackdropImage[kBackdrops] = {};
};
