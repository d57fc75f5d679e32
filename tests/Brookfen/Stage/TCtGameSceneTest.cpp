// The game stage's real scene: the universe it creates in slot 0, its settings, the switches, the
// dominator's steps, and the 3D frame drawn through the active camera.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/EffectRuntime.h"
#include "support/SceneFileFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
class TCtGameSceneTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        MSnDominator::ResetForTests();
        MSnDominator::Initialize();
        m_pOld = g_pCommonData;
        m_pData = std::make_unique<TCtCommonData>();
        g_pCommonData = m_pData.get();
    }
    void TearDown() override
    {
        m_pScene.reset();
        g_pCommonData = m_pOld;
        m_pData.reset();
        SetEffectListener(0);
        MSnDominator::ResetForTests();
        UiFixture::TearDown();
    }

    std::unique_ptr<TCtGameScene> m_pScene = std::make_unique<TCtGameScene>();
    std::unique_ptr<TCtCommonData> m_pData;
    TCtCommonData* m_pOld = nullptr;
};
} // namespace

TEST_F(TCtGameSceneTest, CreatesTheSlotZeroUniverseSilentWithTheSceneFolderAndDeletesIt)
{
    EXPECT_EQ(nullptr, TCtGameStage::Universe());
    m_pScene->CreateUniverse(256, 256);
    MSnUniverse* pUniverse = m_pScene->GetUniverse();
    ASSERT_NE(nullptr, pUniverse);
    EXPECT_EQ(pUniverse, TCtGameStage::Universe());
    EXPECT_EQ(pUniverse, MSnDominator::GetUniverse(0, FALSE));
    EXPECT_EQ(0, pUniverse->EnableControlProcess());
    EXPECT_STREQ(".\\Data\\Scene\\", pUniverse->SPSPath());
    EXPECT_FLOAT_EQ(0.0f, pUniverse->Get3DMasterVolume());
    EXPECT_NE(-1, pUniverse->GxIShadowMaterial());
    m_pScene->Set3DMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(1.0f, pUniverse->Get3DMasterVolume());

    m_pScene->DeleteUniverse();
    EXPECT_EQ(nullptr, m_pScene->GetUniverse());
    EXPECT_EQ(nullptr, TCtGameStage::Universe());
    EXPECT_EQ(nullptr, MSnDominator::GetUniverse(0, FALSE));
}

TEST_F(TCtGameSceneTest, AUniverseParkedInTheCommonDataGivesUpItsSlot)
{
    auto* pParked = new MSnUniverse(0, 0, 0, 0, 10);
    m_pData->SetUniverse(pParked);
    m_pScene->CreateUniverse(256, 256);
    EXPECT_EQ(nullptr, m_pData->m_pUniverse);
    EXPECT_EQ(m_pScene->GetUniverse(), MSnDominator::GetUniverse(0, FALSE));
}

TEST_F(TCtGameSceneTest, SettingsGiveNoonAndTheWeatherPeriodByPerformance)
{
    m_pScene->CreateUniverse(256, 256);
    MSnUniverse* pUniverse = m_pScene->GetUniverse();
    m_pScene->ApplySceneSettings(2, 0);
    EXPECT_EQ(2, pUniverse->RealTimeShadowMode());
    EXPECT_FLOAT_EQ(12.0f, pUniverse->Time());
    const int iPeriod = pUniverse->GetChangeWeatherPeriod();
    m_pScene->ApplySceneSettings(0, 1);
    EXPECT_EQ(1, pUniverse->GetChangeWeatherPeriod());
    EXPECT_NE(1, iPeriod);
}

TEST_F(TCtGameSceneTest, WithoutAnActiveCameraNothingIsDrawnAndNoListenerIsSet)
{
    m_pScene->CreateUniverse(256, 256);
    GMhVector facing;
    EXPECT_FALSE(m_pScene->GetCameraFacing(facing));
    EXPECT_FALSE(m_pScene->GetUniverse()->Render3DGameWorld(0, TRUE, TRUE));
    SetEffectListener(0);
    m_pScene->AttachSoundListener();
    EXPECT_EQ(0, GetEffectListener());
    // Every step is safe on the empty universe and after it is gone.
    m_pScene->ControlProcess(2);
    m_pScene->RenderPreProcess();
    m_pScene->AnimationProcess(2);
    m_pScene->BSPSwitch(GMhVector(1, 2, 3), nullptr);
    m_pScene->DeleteUniverse();
    m_pScene->ControlProcess(2);
    m_pScene->Render3DGameWorld();
    float faBound[4] = {9, 9, 9, 9};
    m_pScene->GetSPSBound(faBound);
    EXPECT_EQ(0.0f, faBound[0] + faBound[1] + faBound[2] + faBound[3]);
}

TEST_F(TCtGameSceneTest, TheActiveCameraDrawsTheWorldHearsTheEffectsAndGivesItsFacing)
{
    m_pScene->CreateUniverse(256, 256);
    MSnUniverse* pUniverse = m_pScene->GetUniverse();
    MSnCamera* pCamera = new MSnCamera(0);
    pCamera->Create();
    pCamera->SetActive(0);
    ASSERT_NE(0u, pCamera->CameraNode());

    m_pScene->AttachSoundListener();
    EXPECT_EQ(static_cast<int>(pCamera->CameraNode()), GetEffectListener());
    m_pScene->ClearSoundListener();
    EXPECT_EQ(0, GetEffectListener());

    GMhVector facing;
    ASSERT_TRUE(m_pScene->GetCameraFacing(facing));
    EXPECT_FLOAT_EQ(pCamera->Face()[0], facing.x);
    EXPECT_FLOAT_EQ(pCamera->Face()[1], facing.y);

    const size_t uClears = System()->CountCalls("Clear");
    EXPECT_TRUE(pUniverse->Render3DGameWorld(0, TRUE, TRUE));
    EXPECT_GT(System()->CountCalls("Clear"), uClears);
    delete pCamera;
    EXPECT_FALSE(pUniverse->Render3DGameWorld(0, TRUE, TRUE));
}

TEST_F(TCtGameSceneTest, LoadsTheRegionSceneGivesItsBoundsAndSwitchesAtThePlayer)
{
    TempFolder folder;
    qmtest::WriteSceneFiles(qmtest::TownScene(), folder.Path());
    m_pScene->CreateUniverse(256, 256);
    EXPECT_FALSE(
        m_pScene->LoadSPS((std::filesystem::path(folder.Path()) / "nowhere.sps").string().c_str(), 0, ""));
    m_pScene->DeleteUniverse();
    m_pScene->CreateUniverse(256, 256);
    ASSERT_TRUE(
        m_pScene->LoadSPS((std::filesystem::path(folder.Path()) / "town.sps").string().c_str(), 0, ""));
    EXPECT_STREQ("town", m_pScene->GetUniverse()->GetSceneName());
    float faBound[4] = {};
    m_pScene->GetSPSBound(faBound);
    EXPECT_FLOAT_EQ(0.0f, faBound[0]);
    EXPECT_FLOAT_EQ(1.0f, faBound[1]);
    EXPECT_FLOAT_EQ(0.0f, faBound[2]);
    EXPECT_FLOAT_EQ(1.0f, faBound[3]);
    m_pScene->InitialSwitch(GMhVector(0.5f, 0.5f, 0.0f), 0.0f);
    EXPECT_TRUE(m_pScene->GetUniverse()->IsEnableBSPSwitch());
    const GMhVector facing(1.0f, 0.0f, 0.0f);
    m_pScene->BSPSwitch(GMhVector(0.6f, 0.5f, 0.0f), &facing);
    m_pScene->ControlProcess(1);
    m_pScene->AnimationProcess(1);
    m_pScene->RenderPreProcess();
}

TEST_F(TCtGameSceneTest, TheSwitchedRoomDrawsThroughACameraThatSeesIt)
{
    TempFolder folder;
    qmtest::SceneFiles town = qmtest::TownScene();
    town.rooms[0].neighbours = {{0, 0}};
    qmtest::WriteSceneFiles(town, folder.Path());
    m_pScene->CreateUniverse(256, 256);
    ASSERT_TRUE(
        m_pScene->LoadSPS((std::filesystem::path(folder.Path()) / "town.sps").string().c_str(), 0, ""));
    MSnCamera* pCamera = new MSnCamera(0);
    pCamera->Create(1.33f, 50.0f, 0.86f, 0.1f, 100.0f);
    pCamera->MoveTo(0.5f, 0.5f, 4.0f);
    pCamera->SetActive(0);
    m_pScene->InitialSwitch(GMhVector(0.5f, 0.5f, 0.0f), 0.0f);
    const float faUp[3] = {0.0f, 1.0f, 0.0f};
    // A camera's face points back from what it sees: facing up it looks down at the room.
    struct Case
    {
        float fFaceZ;
        size_t uDraws;
    } cases[] = {{1.0f, 1}, {-1.0f, 0}};
    for (const Case& c : cases)
    {
        const float faFace[3] = {0.0f, 0.0f, c.fFaceZ};
        pCamera->FaceTo(faFace, faUp);
        m_pScene->RenderPreProcess();
        System()->ClearLog();
        m_pScene->Render3DGameWorld();
        EXPECT_EQ(c.uDraws, System()->CountCalls("DrawIndexedPrimitive")) << c.fFaceZ;
    }
    delete pCamera;
}
