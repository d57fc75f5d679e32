// The game stage's scene drawn for real: a one-room scene file loaded into the universe of a game
// world of the OpenGL backend, switched at a point in the room and drawn through a camera above it; the
// back buffer is saved as PNG and read back. Runs only under a display where OpenGL can be had.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "KLib/3D/G3DUniverse.h"
#include "Platform/PfGlDevice.h"
#include "Platform/PfRenderUtil.h"
#include "Platform/PfSdl.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/iLSyGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/PngReader.h"
#include "support/SceneFileFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The room's emissive colour (0.9, 0.6, 0.1) as 0xRRGGBB.
constexpr uint32_t kEmissive = 0xE59919u;

class TCtGameSceneUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::HasWindowDisplay())
            GTEST_SKIP() << "no display";
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no OpenGL here: " << sWhy;
        Kx2KResetDeviceProcessState();
        Pf::SetRenderSystemFactory(&Pf::CreateGlRenderSystem);
        Kx2KInitImageStore();
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, kWidth, kHeight, 32, 0, 0, 2);
        ASSERT_NE(0u, m_uWorld);
        G3DUniverse::FindSlot(0)->Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, kWidth, kHeight, 32, FALSE,
                                      TRUE, 2);
        MSnDominator::ResetForTests();
        MSnDominator::Initialize();
        m_pOld = g_pCommonData;
        m_pData = std::make_unique<TCtCommonData>();
        g_pCommonData = m_pData.get();
        m_bUp = true;
    }
    void TearDown() override
    {
        if (!m_bUp)
            return;
        delete m_pCamera;
        m_pScene.reset();
        g_pCommonData = m_pOld;
        m_pData.reset();
        MSnDominator::ResetForTests();
        for (int j = 0; j < G3DGameWorld::kScenes; ++j)
        {
            G3DUniverse::FindSlot(0)->FindScene(j)->Reset();
            G3DUniverse::FindSlot(0)->FindViewport(j)->Reset();
        }
        G3DUniverse::FindSlot(0)->Reset();
        KxEndGameWorld(m_uWorld);
        Kx2KResetImageStore();
        Kx2KResetSpriteDrawState();
        Pf::SetRenderSystemFactory(nullptr);
        Kx2KResetDeviceProcessState();
    }
    qmtest::PngImage Screenshot(const std::string& sPath)
    {
        return qmtest::ScreenshotOfWorld(m_uWorld, sPath);
    }
    // A camera at the height over the room's middle, looking straight down (a camera's face points
    // back from what it sees, as when it turns to a target).
    void PlaceCamera(float fHeight)
    {
        m_pCamera = new MSnCamera(0);
        m_pCamera->Create(static_cast<float>(kWidth) / kHeight, 50.0f, 0.86f, 0.1f, 100.0f);
        m_pCamera->MoveTo(0.5f, 0.5f, fHeight);
        const float faFace[3] = {0.0f, 0.0f, 1.0f};
        const float faUp[3] = {0.0f, 1.0f, 0.0f};
        m_pCamera->FaceTo(faFace, faUp);
        m_pCamera->SetActive(0);
    }

    uint32_t m_uWorld = 0;
    bool m_bUp = false;
    std::unique_ptr<TCtGameScene> m_pScene = std::make_unique<TCtGameScene>();
    MSnCamera* m_pCamera = nullptr;
    std::unique_ptr<TCtCommonData> m_pData;
    TCtCommonData* m_pOld = nullptr;
};
} // namespace

TEST_F(TCtGameSceneUnderX, TheOneRoomSceneDrawsOverTheClearColour)
{
    TempFolder folder;
    qmtest::SceneFiles town = qmtest::TownScene();
    town.rooms[0].geometry.emissive = {0.9f, 0.6f, 0.1f};
    // The room is in its own neighbour list, so the switch shows it.
    town.rooms[0].neighbours = {{0, 0}};
    qmtest::WriteSceneFiles(town, folder.Path());

    m_pScene->CreateUniverse(256, 256);
    ASSERT_TRUE(
        m_pScene->LoadSPS((std::filesystem::path(folder.Path()) / "town.sps").string().c_str(), 0, ""));
    m_pScene->ApplySceneSettings(0, 0);
    PlaceCamera(4.0f);
    m_pScene->InitialSwitch(GMhVector(0.5f, 0.5f, 0.0f), 0.0f);
    m_pScene->ControlProcess(1);
    m_pScene->AnimationProcess(1);
    m_pScene->RenderPreProcess();
    ASSERT_TRUE(m_pScene->GetUniverse()->Render3DGameWorld(0, TRUE, TRUE));

    const qmtest::PngImage shot = Screenshot(folder / "room.png");
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SwapBuffers();
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    ASSERT_EQ(kHeight, shot.iHeight);

    // Seen from 4 away through the 0.86-inch aperture and 50 mm focus the unit room is a square of
    // about 183 pixels in the middle, lit by nothing but its own emissive colour; around it the clear
    // colour.
    const uint32_t uClear = shot.Pixel(0, 0);
    const auto Near = [](uint32_t u, uint32_t uWant)
    {
        for (int iShift : {0, 8, 16})
        {
            const int d = static_cast<int>((u >> iShift) & 0xFF) - static_cast<int>((uWant >> iShift) & 0xFF);
            if (d < -2 || d > 2)
                return false;
        }
        return true;
    };
    ASSERT_FALSE(Near(uClear, kEmissive)) << std::hex << uClear;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
        {
            const bool bInside = x > 75 && x < 245 && y > 35 && y < 205;
            const bool bOutside = x < 62 || x > 258 || y < 22 || y > 218;
            if (bInside)
            {
                ASSERT_TRUE(Near(shot.Pixel(x, y), kEmissive))
                    << x << "," << y << std::hex << " " << shot.Pixel(x, y);
            }
            else if (bOutside)
            {
                ASSERT_EQ(uClear, shot.Pixel(x, y)) << x << "," << y;
            }
        }
}
