#pragma once
// A rectangle of the world's window that scenes and 2D scenes are drawn into, with its background
// colour and four backdrop images drawn behind the scene. Its device viewport has the same rectangle.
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

  private:
    iLSyGameWorld* m_pHost;
    int32_t m_iX, m_iY, m_iWidth, m_iHeight;
    uint32_t m_uDeviceViewport = 0;
    float m_afBackground[3] = {0.0f, 0.0f, 0.0f};
    // Kept for the viewport's later users; this class only sets them.
    int32_t m_iReserved0 = 0, m_iReserved1 = 1, m_aiReserved[3] = {0, 0, 0};
    float m_fReserved0 = 1.0f, m_fReserved1 = 0.0f, m_fReserved2 = 1000.0f;
    int32_t m_aiBackdropMode[kBackdrops] = {};
    int32_t m_aiBackdropPosition[kBackdrops][2] = {};
    uint32_t m_auBackdropImage[kBackdrops] = {};
};
