/*
 * Checks how G3DSFXSystem hands a game world, a scene, the frame time and a camera to the effect
 * runtime. Initialize names the world and scene, UpdateFrame passes on the time step and camera
 * matrix, and the tests read both back through the runtime's global getters. That state outlives a
 * test, so the fixture puts it back in TearDown. Time moves by a FakeClock that the tests advance
 * by hand, which makes the expected steps exact.
 */
#include "KLib/3D/G3DSFXSystem.h"

#include "KLib/3D/G3DUniverse.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/effects/EffectUtil.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/world/LFnNode.h"
#include "support/FakeClock.h"
#include "support/HandleFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class G3DSFXSystemTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        G3DUniverse::GetUniverse(0).Set(m_uWorld, "W", nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        ResetEffectClock();
    }
    void TearDown() override
    {
        G3DSFXSystem::Terminate();
        ResetEffectClock();
        SetEffectEnvironment(0, 0, 0, 0);
        SetEffectDefaultScene(0);
        const float afIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        SetEffectCameraMatrix(afIdentity);
        G3DGameWorld& w = G3DUniverse::GetUniverse(0);
        // Scene slot 3 is filled by one of the tests, and resetting the world frees slot 0 only,
        // so the slots are reset one by one.
        for (int j = 0; j < G3DGameWorld::kScenes; ++j)
            w.GetScene(j).Reset();
        for (int j = 0; j < G3DGameWorld::kViewports; ++j)
            w.GetViewport(j).Reset();
        w.Reset();
        HandleWorldFixture::TearDown();
    }

    static std::vector<float> Matrix(const float* p) { return std::vector<float>(p, p + 16); }

    FakeClock m_Clock;
};
} // namespace

TEST_F(G3DSFXSystemTest, InitializeNamesTheSlotsWorldAndSceneAndTerminateEndsIt)
{
    EXPECT_FALSE(G3DSFXSystem::IsActive());
    // 4242 is a made-up id, unlike that of the default scene in slot 0, so the checks show which
    // slot Initialize read.
    G3DGetScene(0, 3).Set(4242, "SECOND", 1);
    G3DSFXSystem::Initialize(0, 3);
    EXPECT_TRUE(G3DSFXSystem::IsActive());
    EXPECT_EQ(static_cast<int>(m_uWorld), GetEffectGameWorld());
    EXPECT_EQ(4242, GetEffectScene());
    EXPECT_EQ(4242, GetEffectDefaultScene());
    EXPECT_EQ(0, GetEffectCreationGroup());
    EXPECT_EQ(0, GetEffectRestoreGroup());

    G3DSFXSystem::Initialize(0, 0);
    EXPECT_EQ(static_cast<int>(G3DGetScene(0, 0).GetSceneID()), GetEffectScene());
    G3DSFXSystem::Terminate();
    EXPECT_FALSE(G3DSFXSystem::IsActive());
}

TEST_F(G3DSFXSystemTest, UpdateFrameFeedsTheMillisecondsSinceTheLastFrameAndTheCamera)
{
    LFnScene& scene = G3DGetScene(0, 0).GetHandle();
    LFnNode camera;
    camera.SetObjectID(scene.CreateNode(0));
    ASSERT_NE(0u, camera.GetObjectID());
    camera.Translate(7, 8, 9, REPLACE);

    // This time passes before Initialize and must not show up in the first step, which is 0.25.
    m_Clock.Advance(5.0);
    G3DSFXSystem::Initialize(0, 0);
    m_Clock.Advance(0.25);
    G3DSFXSystem::UpdateFrame(camera.GetObjectID());
    EXPECT_FLOAT_EQ(0.25f, GetEffectFrameStep());
    EXPECT_FLOAT_EQ(0.25f, GetEffectTotalTime());
    EXPECT_EQ(Matrix(camera.GetGlobalMatrix()), Matrix(GetEffectCameraMatrix()));
    EXPECT_EQ(7.0f, GetEffectCameraMatrix()[12]);

    // No camera node: the runtime keeps the camera it had; the time still moves on.
    std::vector<float> before = Matrix(GetEffectCameraMatrix());
    // The camera moves here so that an unchanged matrix proves it was not read again.
    camera.Translate(1, 1, 1, REPLACE);
    m_Clock.Advance(0.04);
    G3DSFXSystem::UpdateFrame(0);
    EXPECT_FLOAT_EQ(0.04f, GetEffectFrameStep());
    EXPECT_FLOAT_EQ(0.29f, GetEffectTotalTime());
    EXPECT_EQ(before, Matrix(GetEffectCameraMatrix()));

    // The frame update runs when the system is inactive too, measuring from its own last frame.
    G3DSFXSystem::Terminate();
    m_Clock.Advance(0.5);
    // Terminate did not touch the last frame time, so the step is the 0.5 since the previous
    // UpdateFrame.
    G3DSFXSystem::UpdateFrame(camera.GetObjectID());
    EXPECT_FLOAT_EQ(0.5f, GetEffectFrameStep());
    EXPECT_EQ(1.0f, GetEffectCameraMatrix()[12]);
    G3DSFXSystem::UpdateFrame(camera.GetObjectID());
    EXPECT_EQ(0.0f, GetEffectFrameStep());
    scene.DeleteNode(camera.GetObjectID());
}
