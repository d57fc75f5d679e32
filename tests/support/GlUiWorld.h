#pragma once
// A game world of the OpenGL backend with the UI system on it, for tests that draw for real and read the
// back buffer back. Tests check Pf::IsGlRenderAvailable first and skip where OpenGL cannot be had. Started
// on the recording render system it gives tests the UI system's real input through its recording driver
// wherever they run.
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "Platform/PfFont.h"
#include "Platform/PfGlDevice.h"
#include "Platform/PfRecordingDevice.h"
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

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qmtest
{
// Whether a read-back pixel is the picture colour uTop at opacity dAlpha over uUnder, each channel within
// dTolerance.
inline bool IsBlendOf(uint32_t u, uint32_t uTop, uint32_t uUnder, double dAlpha, double dTolerance = 1.5)
{
    for (int iShift : {16, 8, 0})
    {
        const double dTop = (uTop >> iShift) & 0xFF, dUnder = (uUnder >> iShift) & 0xFF;
        const double dWant = dAlpha * dTop + (1.0 - dAlpha) * dUnder;
        const double dGot = (u >> iShift) & 0xFF;
        if (dGot - dWant > dTolerance || dWant - dGot > dTolerance)
            return false;
    }
    return true;
}

// A picture's colour drawn at 0.8 opacity over the background pixel, each channel within 4.
inline bool BlendedAt80(uint32_t uShot, uint32_t uRgb, uint32_t uBack)
{
    return IsBlendOf(uShot, uRgb, uBack, 0.8, 4.0);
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

// The recording render system on the default machine; the world that made it releases it.
inline Pf::RenderSystem* RecordingRenderSystem(uint32_t uVersion)
{
    static const Pf::RecordingMachine s_Machine = Pf::DefaultRecordingMachine();
    return uVersion == 32 ? Pf::CreateRecordingSystem(s_Machine) : nullptr;
}

class GlUiWorld
{
  public:
    // FALSE when the world could not be made; Stop is safe either way.
    bool Start(int iWidth, int iHeight, Pf::RenderSystemFactory factory = &Pf::CreateGlRenderSystem)
    {
        Kx2KResetDeviceProcessState();
        Pf::SetRenderSystemFactory(factory);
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
    // Where the world loads the screens' pictures from.
    void SetImagePath(const std::string& sPath) const
    {
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        world.SetImagePath(sPath.c_str());
    }

    uint32_t GetWorld() const { return m_uWorld; }
    RecordingUiDriver& GetDriver() { return m_Driver; }

  private:
    RecordingUiDriver m_Driver;
    uint32_t m_uWorld = 0;
    SCENE2Did m_uCursorScene = 0;
    bool m_bStarted = false;
    bool m_bUi = false;
};

// A test drawing at 800 x 600 for real; skipped where OpenGL cannot be had.
class GlUiTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(800, 600));
    }
    void TearDown() override { m_Gl.Stop(); }

    GlUiWorld m_Gl;
};
} // namespace qmtest
