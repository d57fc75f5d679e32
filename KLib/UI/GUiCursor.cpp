/*
 * Shows a mouse pointer in one of three ways and falls back to the sprite when the chosen way is
 * not available. The constructor loads the sprite and the cursor file, leaving both hidden;
 * Visible then picks the way from the two switches. A changed switch therefore takes effect at the
 * next call of Visible. Position moves the sprite, and OnTick steps its animation.
 */
#include "KLib/UI/GUiCursor.h"

#include <string>

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "Platform/PfWindow.h"

GUiCursorDevice*& GUiCursor::Device()
{
    static GUiCursorDevice* s_pDevice = nullptr;
    return s_pDevice;
}

void GUiCursor::SetDevice(GUiCursorDevice* pDevice)
{
    Device() = pDevice;
}

// A rate of 5 gives an interval of 0.2 seconds; a rate of 0 is caught first, as it would divide by
// zero.
GUiCursor::GUiCursor(const char* pImage, int iLoadMode, int iWidth, int iHeight, uint8_t uKeyRed, uint8_t uKeyGreen,
                     uint8_t uKeyBlue, int iHotX, int iHotY, float fFps)
    : m_iHotX(iHotX), m_iHotY(iHotY), m_Timer(fFps == 0.0f ? -1.0f : 1.0f / fFps)
{
    const std::string sImage = pImage ? pImage : "";
    GUiCursorDevice* d = Device();
    if (d)
    {
        m_uSprite = d->CreateCursorSprite();
        if (m_uSprite)
        {
            if (d->LoadSprite(m_uSprite, sImage.c_str(), iLoadMode, iWidth, iHeight, TRUE) > 0)
                m_iLoaded = 1;
            else
                debug_out.DisplayMsg(1, "Load Sprite error !!", "Load Sprite - %s error!!", sImage.c_str());
            d->GetClipAmount(m_uSprite, &m_aiClip[0], &m_aiClip[1], &m_aiClip[2]);
            d->SetColorKey(m_uSprite, uKeyRed, uKeyGreen, uKeyBlue, TRUE);
            // The sprite's own hot spot stays at its corner because Position subtracts m_iHotX and
            // m_iHotY itself.
            d->SetHotSpot(m_uSprite, 0, 0, 0xFFFF);
            d->SetVisible(m_uSprite, FALSE);
        }
    }
    // The name comes from data: it must stay inside the image folder.
    std::string sPath;
    if (d && Pf::JoinInsideFolder(d->GetImagePath() ? d->GetImagePath() : "", sImage + ".cur", sPath))
        m_pGDICursor = Pf::LoadCursorFromFile(sPath);
    m_Timer.Reset();
}

GUiCursor::~GUiCursor()
{
    if (GUiCursorDevice* d = Device())
    {
        d->ShowCursor(FALSE);
        if (m_uSprite)
            d->DeleteCursorSprite(m_uSprite);
    }
    Pf::WindowSystem& w = Pf::GetWindowSystem();
    // Clears the window cursor if it is still this one, before the unique_ptr frees it.
    if (m_pGDICursor && w.GetCursor() == m_pGDICursor.get())
        w.SetCursor(nullptr);
}

void GUiCursor::Visible(BOOL bShow)
{
    m_iVisible = bShow ? 1 : 0;
    GUiCursorDevice* d = Device();
    Pf::WindowSystem& w = Pf::GetWindowSystem();
    // Hides the sprite when the cursor file was loaded, so the two do not show together; without
    // the file the sprite stands in.
    if (m_iUseGDICursor)
    {
        if (m_pGDICursor)
        {
            if (d && m_uSprite)
                d->SetVisible(m_uSprite, FALSE);
            w.SetCursor(bShow ? m_pGDICursor.get() : nullptr);
        }
        else if (d && m_uSprite)
            d->SetVisible(m_uSprite, bShow);
        return;
    }
    w.SetCursor(nullptr);
    if (!d)
        return;
    if (m_iUseHWCursor)
    {
        // Hiding, an image that failed to load or a refusal by the device all go on to the sprite
        // calls below.
        if (bShow && m_iLoaded && d->SetCursorProperty(m_iHotX, m_iHotY, m_uSprite))
        {
            d->ShowCursor(TRUE);
            if (m_uSprite)
                d->SetVisible(m_uSprite, FALSE);
            return;
        }
    }
    else
        d->ShowCursor(FALSE);
    if (m_uSprite)
        d->SetVisible(m_uSprite, bShow);
}

void GUiCursor::Position(int iX, int iY)
{
    GUiCursorDevice* d = Device();
    if (!d)
        return;
    // With the hot spot at (4,6), a pointer at (100,80) puts the sprite's corner at (96,74).
    if (m_uSprite)
        d->SetPosition(m_uSprite, iX - m_iHotX, iY - m_iHotY);
    d->SetCursorChildPos(iX, iY);
}

void GUiCursor::Position(int* pX, int* pY) const
{
    // Without a device or sprite the caller gets 0, 0; either pointer may be null.
    int x = 0, y = 0;
    if (GUiCursorDevice* d = Device(); d && m_uSprite)
        d->GetPosition(m_uSprite, &x, &y);
    if (pX)
        *pX = x;
    if (pY)
        *pY = y;
}

void GUiCursor::HotSpot(int* pX, int* pY) const
{
    if (pX)
        *pX = m_iHotX;
    if (pY)
        *pY = m_iHotY;
}

void GUiCursor::OnTick(int)
{
    if (!m_Timer.IsTimeUp())
        return;
    m_Timer.Reset();
    GUiCursorDevice* d = Device();
    if (!d || !m_uSprite)
        return;
    // Tries the next row without wrapping; a refusal at the last row leads to the wrapping call. A
    // sprite with a single row goes straight to the columns.
    if (m_aiClip[0] > 1 && !d->NextRow(m_uSprite, FALSE))
    {
        d->NextRow(m_uSprite, TRUE);
        return;
    }
    if (m_aiClip[1] > 1 && !d->NextColumn(m_uSprite, FALSE))
        d->NextColumn(m_uSprite, TRUE);
}
