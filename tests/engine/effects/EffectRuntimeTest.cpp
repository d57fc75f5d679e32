/*
 * Exercises the state that the effect runtime shares between all effects: sound levels,
 * environment, camera and view axes, the cache of loaded effects and the fade list. A
 * RecordingEffectEngine receives the engine calls so that they can be compared. The state outlives
 * a test, so tests that change settings put them back at the end.
 */
#include "engine/effects/EffectRuntime.h"

#include "engine/effects/CChannelManager.h"
#include "support/EffectFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qmtest;

namespace
{
TEST(EffectRuntime, SoundVolumeIsCutAndTheNodeLayerGetsItsLevel)
{
    RecordingEffectEngine engine;
    // Volumes above 1 are cut to 1. The flag decides what the engine hears: with false it gets 0,
    // while the stored volume keeps 0.5.
    SetEffectSoundVolume(1.5f, true);
    EXPECT_EQ(GetEffectSoundVolume(), 1.0f);
    EXPECT_EQ(engine.fEffectLevel, 1.0f);
    SetEffectSoundVolume(0.5f, false);
    EXPECT_EQ(GetEffectSoundVolume(), 0.5f);
    EXPECT_EQ(engine.fEffectLevel, 0.0f);
    SetEffectSoundLevel(2.0f, true);
    EXPECT_EQ(engine.fSecondLevel, 1.0f);
    SetEffectSoundLevel(0.5f, false);
    EXPECT_EQ(engine.fSecondLevel, 0.0f);
    SetEffectSoundVolume(1.0f, true);
}

TEST(EffectRuntime, PendingAudioRunsOnceInTheNextUpdate)
{
    RecordingEffectEngine engine;
    SetEffectEnvironment(1, 0x03000002, 0, 0);
    UpdateEffects(0.1f);
    EXPECT_TRUE(engine.calls.empty());
    SetEffect3DAudioPending();
    UpdateEffects(0.1f);
    UpdateEffects(0.1f);
    // One entry after two updates shows that the request is used up by the first. The number is
    // 0x03000002 in decimal.
    EXPECT_EQ(engine.calls, std::vector<std::string>{"audio3d 50331650"});
    SetEffectEnvironment(0, 0, 0, 0);
}

TEST(EffectRuntime, CameraMatrixSetsTheViewAxes)
{
    const float afCamera[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 7, 8, 9, 1};
    SetEffectCameraMatrix(afCamera);
    // A null matrix is ignored, so the one set before still answers below.
    SetEffectCameraMatrix(nullptr);
    EXPECT_EQ(GetEffectCameraMatrix()[12], 7.0f);
    // Axis 2 is the negative of the matrix's third row (1, 0, 0); axis 3 is the translation row
    // (7, 8, 9).
    EXPECT_EQ(GetEffectViewAxis(2).x, -1.0f);
    EXPECT_EQ(GetEffectViewAxis(3).z, 9.0f);
    SetEffectViewMatrix(EffectMatrix{});
}

TEST(EffectRuntime, CacheKeysAreExactPathsAndCountUsers)
{
    RecordingEffectEngine engine;
    EffectKinds kinds;
    std::vector<uint8_t> bytes = EffectFile({});
    auto a = std::make_unique<CChannelManager>();
    auto b = std::make_unique<CChannelManager>();
    ASSERT_TRUE(a->LoadFromMemory("fx\\A.ef", bytes.data(), bytes.size(), false, false));
    ASSERT_TRUE(b->LoadFromMemory("fx/a.ef", bytes.data(), bytes.size(), false, false));
    EXPECT_EQ(GetLoadedEffectCount(), 2);
    CChannelManager* pMaster = FindLoadedEffect("fx\\A.ef");
    ASSERT_NE(pMaster, nullptr);
    EXPECT_EQ(pMaster->m_uShown, 0) << "a master copy is hidden";
    // Registering a path already in the cache adds a user to it. The release below takes that one
    // back, and destroying the managers gives up the rest.
    RegisterLoadedEffect("fx\\A.ef", *a);
    EXPECT_EQ(GetLoadedEffectUsers("fx\\A.ef"), 2);
    ReleaseLoadedEffect("fx\\A.ef");
    a.reset();
    b.reset();
    EXPECT_EQ(GetLoadedEffectCount(), 0);
    EXPECT_TRUE(ReleaseLoadedEffect("none"));
}

TEST(EffectRuntime, FadeListHoldsEachEffectOnce)
{
    CChannelManager e;
    e.m_fFadeTime = 0.5f;
    AddFadingEffect(&e);
    AddFadingEffect(&e);
    EXPECT_TRUE(IsFadingEffect(&e));
    EXPECT_EQ(e.m_fFadeTime, 0.0f);
    // One removal is enough after two additions, and removing an absent effect does nothing.
    RemoveFadingEffect(&e);
    EXPECT_FALSE(IsFadingEffect(&e));
    RemoveFadingEffect(&e);
}
} // namespace
