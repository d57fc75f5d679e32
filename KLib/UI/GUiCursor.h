#pragma once
// One mouse-pointer shape: an animated sprite in the UI system's cursor scene and a window-system cursor
// from the cursor file of the same name ("<image folder>\<name>.cur"). Two switches choose how it shows:
// the window-system cursor, the engine's hardware cursor made from the sprite, or the sprite itself.
#include <cstdint>
#include <memory>

#include "KLib/Utility/GUtTimer.h"
#include "KLib/Utility/GUtTypes.h"

namespace Pf
{
class WindowCursor;
}

// What a cursor needs of the UI system's cursor scene, its sprites and the game world; installed by the
// UI system.
class GUiCursorDevice
{
public:
    virtual ~GUiCursorDevice() = default;
    virtual uint32_t CreateCursorSprite() = 0;
    virtual void DeleteCursorSprite(uint32_t uSprite) = 0;
    // Above 0 when the image loaded.
    virtual int LoadSprite(uint32_t uSprite, const char* pName, int iLoadMode, int iWidth, int iHeight,
                           BOOL bFlag) = 0;
    virtual void GetClipAmount(uint32_t uSprite, int* pRows, int* pColumns, int* pThird) = 0;
    virtual void SetColorKey(uint32_t uSprite, uint8_t r, uint8_t g, uint8_t b, BOOL bEnable) = 0;
    virtual void SetHotSpot(uint32_t uSprite, int iX, int iY, int iZ) = 0;
    virtual void SetVisible(uint32_t uSprite, BOOL bVisible) = 0;
    virtual void SetPosition(uint32_t uSprite, int iX, int iY) = 0;
    virtual void GetPosition(uint32_t uSprite, int* pX, int* pY) = 0;
    // FALSE when not wrapping and already at the last row (column).
    virtual BOOL NextRow(uint32_t uSprite, BOOL bWrap) = 0;
    virtual BOOL NextColumn(uint32_t uSprite, BOOL bWrap) = 0;
    // The engine's hardware cursor from the sprite; FALSE when refused.
    virtual BOOL SetCursorProperty(int iHotX, int iHotY, uint32_t uSprite) = 0;
    virtual void ShowCursor(BOOL bShow) = 0;
    virtual const char* GetImagePath() = 0;
    // The UI system's cursor child view follows the pointer.
    virtual void SetCursorChildPos(int iX, int iY) = 0;
};

class GUiCursor
{
public:
    GUiCursor(const char* pImage, int iLoadMode, int iWidth, int iHeight, uint8_t uKeyRed = 0, uint8_t uKeyGreen = 0,
              uint8_t uKeyBlue = 0, int iHotX = 0, int iHotY = 0, float fFps = 5.0f);
    virtual ~GUiCursor();
    GUiCursor(const GUiCursor&) = delete;
    GUiCursor& operator=(const GUiCursor&) = delete;

    virtual int ClassID() { return 0x1000001; }

    void Visible(BOOL bShow);
    BOOL IsVisible() const { return m_iVisible; }
    // Puts the hot spot at the point.
    void Position(int iX, int iY);
    // The image's top-left.
    void Position(int* pX, int* pY) const;
    void HotSpot(int iX, int iY)
    {
        m_iHotX = iX;
        m_iHotY = iY;
    }
    void HotSpot(int* pX, int* pY) const;
    void UseGDICursor(BOOL b) { m_iUseGDICursor = b ? 1 : 0; }
    void UseHWCursor(BOOL b) { m_iUseHWCursor = b ? 1 : 0; }
    Pf::WindowCursor* GetGDICursor() const { return m_pGDICursor.get(); }
    void OnTick(int iSteps);

    // Not owned; cursors made while none is installed have no sprite.
    static void SetDevice(GUiCursorDevice* pDevice);

private:
    static GUiCursorDevice*& Device();

    int m_iHotX, m_iHotY;
    uint32_t m_uSprite = 0;
    int m_iVisible = 0;
    int m_iUseGDICursor = 0;
    int m_iUseHWCursor = 1;
    int m_iLoaded = 0;
    GUtTimer m_Timer;
    std::unique_ptr<Pf::WindowCursor> m_pGDICursor;
    int m_aiClip[3] = {0, 0, 0};
};
