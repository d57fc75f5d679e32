#pragma once
// A game world of the OpenGL backend with the UI system on it, for tests that draw for real and read the
// back buffer back. Tests check Pf::IsGlRenderAvailable first and skip where OpenGL cannot be had.
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "Platform/PfFont.h"
#include "Platform/PfGlDevice.h"
#include "Platform/PfRenderUtil.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/iLSyGameWorld.h"
#include "support/PngReader.h"
#include "support/UiFixtures.h"

#include <cstdint>
#include <string>

namespace qmtest
{
// A picture's colour drawn at 0.8 opacity over the background pixel, each channel within 4 (all 0xRRGGBB).
inline bool BlendedAt80(uint32_t uShot, uint32_t uRgb, uint32_t uBack)
{
    for (int s = 0; s < 24; s += 8)
    {
        const int c = (int)((uRgb >> s) & 0xFF), b = (int)((uBack >> s) & 0xFF), v = (int)((uShot >> s) & 0xFF);
        const int d = v - (c * 8 + b * 2) / 10;
        if (d > 4 || d < -4)
            return false;
    }
    return true;
}

// A game world's back buffer as a PNG file, read back; empty when it cannot be had.
inline PngImage ScreenshotOfWorld(uint32_t uWorld, const std::string& sPath)
{
    iLSyGameWorld* pWorld = KxFindGameWorld(uWorld);
    Pf::RenderDevice* pDevice = pWorld ? Kx2KGetGraphicDevice(pWorld->GetGraphicDevice()) : nullptr;
    Pf::RenderSurface* pBack = nullptr;
    if (!pDevice || pDevice->GetBackBuffer(0, 0, &pBack) != Pf::kRenderOk || !pBack)
        return {};
    Pf::RenderResult r = Pf::SaveSurfaceToPngFile(sPath, pBack, nullptr);
    pBack->Release();
    return Pf::RenderSucceeded(r) ? ReadPng(sPath) : PngImage{};
}

class GlUiWorld
{
  public:
    // FALSE when the world could not be made; Stop is safe either way.
    bool Start(int iWidth, int iHeight)
    {
        Kx2KResetDeviceProcessState();
        Pf::SetRenderSystemFactory(&Pf::CreateGlRenderSystem);
        Pf::SetTextFontFactory(&Pf::CreateFixedWidthFont);
        Kx2KInitImageStore();
        m_bStarted = true;
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, iWidth, iHeight, 32, 0, 0, 2);
        if (m_uWorld == 0)
            return false;
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        G3DUniverse::FindSlot(0)->Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, iWidth, iHeight, 32, FALSE,
                                      TRUE, 2);
        m_uCursorScene = world.CreateScene2D();
        GUiSystem::Init(&m_Driver, m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(),
                        m_uCursorScene, FALSE, iWidth, iHeight);
        m_bUi = true;
        return true;
    }

    void Stop()
    {
        if (m_bUi)
        {
            GUiSystem::Close();
            for (int j = 0; j < G3DGameWorld::kScenes; ++j)
            {
                G3DUniverse::FindSlot(0)->FindScene(j)->Reset();
                G3DUniverse::FindSlot(0)->FindViewport(j)->Reset();
            }
            G3DUniverse::FindSlot(0)->Reset();
            m_bUi = false;
        }
        if (!m_bStarted)
            return;
        if (m_uWorld != 0)
            KxEndGameWorld(m_uWorld);
        m_uWorld = 0;
        Kx2KResetImageStore();
        Kx2KResetSpriteDrawState();
        Pf::SetTextFontFactory(nullptr);
        Pf::SetRenderSystemFactory(nullptr);
        Kx2KResetDeviceProcessState();
        m_bStarted = false;
    }

    PngImage Screenshot(const std::string& sPath) const { return ScreenshotOfWorld(m_uWorld, sPath); }

    uint32_t GetWorld() const { return m_uWorld; }
    RecordingUiDriver& GetDriver() { return m_Driver; }

  private:
    RecordingUiDriver m_Driver;
    uint32_t m_uWorld = 0;
    SCENE2Did m_uCursorScene = 0;
    bool m_bStarted = false;
    bool m_bUi = false;
};
} // namespace qmtest
