// The login stage's real scene over the recording device: the "loginfly" scene loaded from the scene
// folder, the camera that follows its "obj_camera", the switch at the camera, and each frame drawn
// through that camera before the UI.
#include "Brookfen/Login/TCtLoginStage.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "support/SceneFileFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
class TCtLoginSceneTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        MSnDominator::ResetForTests();
        MSnDominator::Initialize();
    }
    void TearDown() override
    {
        m_pScene.reset();
        delete m_pTaken;
        MSnDominator::ResetForTests();
        UiFixture::TearDown();
    }
    // The login scene's files in the client's scene folder under the (current) folder.
    void WriteLoginScene(bool bWithCameraObject)
    {
        qmtest::SceneFiles scene = qmtest::TownScene();
        scene.sName = scene.sFileStem = "loginfly";
        scene.uFPSMode = 1;
        if (bWithCameraObject)
        {
            // A model that the camera follows, above the room's middle.
            qmtest::ObjRecord camera;
            camera.iKind = 2;
            camera.sFileName = "data\\camera.xo";
            camera.sNodeName = "obj_camera";
            camera.afMatrix[9] = camera.afMatrix[10] = 0.5f;
            camera.afMatrix[11] = 3.0f;
            camera.rooms = {0};
            camera.iSpanRooms = 0;
            camera.extra = {qmtest::RecInt(0), qmtest::RecInt(1), qmtest::RecInt(0), qmtest::RecInt(0)};
            scene.objects.push_back(camera);
        }
        const std::filesystem::path folder = std::filesystem::path(m_Folder.Path()) / "data" / "scene";
        std::filesystem::create_directories(folder);
        qmtest::WriteSceneFiles(scene, folder.string());
    }
    MSnUniverse* Universe() { return MSnDominator::GetUniverse(0, FALSE); }

    TempFolder m_Folder{true};
    std::unique_ptr<TCtLoginScene> m_pScene = std::make_unique<TCtLoginScene>();
    MSnUniverse* m_pTaken = nullptr;
};
} // namespace

TEST_F(TCtLoginSceneTest, LoadsTheLoginSceneSwitchesAtTheCameraAndDrawsThroughIt)
{
    WriteLoginScene(true);
    m_pScene->Create(800, 600);
    MSnUniverse* pUniverse = Universe();
    ASSERT_NE(nullptr, pUniverse);
    EXPECT_STREQ("loginfly", pUniverse->GetSceneName());
    EXPECT_TRUE(pUniverse->IsEnableBSPSwitch());
    EXPECT_TRUE(pUniverse->FPSMode());
    MSnCamera* pCamera = MSnCamera::ActiveCamera(0, 0);
    ASSERT_NE(nullptr, pCamera);
    EXPECT_NE(nullptr, pCamera->MxTargetNode()) << "the camera follows the scene's obj_camera";

    // The 3D pass clears the frame, so the UI pass draws over it without clearing again.
    const size_t uClears = System()->CountCalls("Clear");
    m_pScene->Render3D();
    const size_t u3D = System()->CountCalls("Clear");
    EXPECT_GT(u3D, uClears);
    m_pScene->Render2D();
    EXPECT_EQ(u3D, System()->CountCalls("Clear"));

    m_pScene->ControlProcess(1);
    m_pScene->AnimationProcess(1);
    m_pScene->Render3D();
    m_pTaken = m_pScene->TakeUniverse();
    EXPECT_EQ(pUniverse, m_pTaken);
}

TEST_F(TCtLoginSceneTest, WithoutTheSceneFileTheWindowsStillShowOverAClearedFrame)
{
    m_pScene->Create(800, 600);
    ASSERT_NE(nullptr, Universe());
    EXPECT_STREQ("", Universe()->GetSceneName());
    EXPECT_EQ(nullptr, MSnCamera::ActiveCamera(0, 0)->MxTargetNode());

    m_pScene->DeleteCamera();
    const size_t uClears = System()->CountCalls("Clear");
    m_pScene->Render3D();
    EXPECT_EQ(uClears, System()->CountCalls("Clear")) << "no camera, nothing drawn";
    m_pScene->Render2D();
    EXPECT_GT(System()->CountCalls("Clear"), uClears);
}
