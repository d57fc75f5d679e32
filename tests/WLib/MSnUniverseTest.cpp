/*
 * Exercises MSnUniverse mostly without an engine scene: the once-per-second step, setters with
 * bounds, render distances and first-person mode, the search for a room behind the eye, fallback
 * objects, Reset and fog. A universe registers itself with MSnDominator under its id, so the
 * static AnimationProcess reaches it and a second universe in one test takes another id. Distances
 * are kept as whole room bands, so the band unit has to be set before a distance is. Only the fog
 * test needs the engine fixture, because it reads the default viewport.
 */
#include "WLib/MSnUniverse.h"

#include "engine/device/Kx2KRenderState.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyViewport.h"
#include "support/G3DNodeFixtures.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A universe whose rooms are the points with x in [0, 10].
class StripUniverse : public MSnUniverse
{
  public:
    StripUniverse() : MSnUniverse(0) {}
    // Room 4 stands for inside and -1 for no room. The border points 0 and 10 count as inside.
    int QueryRoom(const float* p) override { return p[0] >= 0.0f && p[0] <= 10.0f ? 4 : -1; }
};
} // namespace

// The expected calls fit a counter that is tested before it is raised: it reads 31 when call 32
// begins, drops by 30 to 1, and reads 31 again when call 63 begins.
TEST(MSnUniverseTest, TheOncePerSecondStepRunsAtCall32ThenEvery31)
{
    MSnUniverse universe(0);
    qmtest::SpaceBuilder().Rooms(1).Into(universe);
    // A hidden streamed room counts down once per once-per-second step.
    MSnRoom& room = *universe.GetRoom(0);
    room.SetReleaseCountdown(20);
    std::vector<int> runs;
    for (int iCall = 1; iCall <= 94; ++iCall)
    {
        const int iBefore = room.GetReleaseCountdown();
        MSnDominator::AnimationProcess(1);
        if (room.GetReleaseCountdown() != iBefore)
            runs.push_back(iCall);
    }
    EXPECT_EQ(runs, (std::vector<int>{32, 63, 94}));
    EXPECT_EQ(universe.AccumulateAniFrames(), 94);

    // The step runs once however many frames are passed. The expected 5 is 35 less 30, so the 40
    // frames of this call do not go into the accumulator.
    universe.AnimateAccumulator(35);
    const int iBefore = room.GetReleaseCountdown();
    MSnDominator::AnimationProcess(40);
    EXPECT_EQ(room.GetReleaseCountdown(), iBefore - 1);
    EXPECT_EQ(universe.AnimateAccumulator(), 5);
}

TEST(MSnUniverseTest, SettersKeepTheirBounds)
{
    MSnUniverse universe(0);
    // Periods below 3 are raised to 3, and the volume is held to 0..1.
    universe.SetChangeTimePeriod(1.0f);
    EXPECT_EQ(universe.GetChangeTimePeriod(), 3.0f);
    universe.SetChangeTimePeriod(7.5f);
    EXPECT_EQ(universe.GetChangeTimePeriod(), 7.5f);
    universe.Set3DMasterVolume(1.5f);
    EXPECT_EQ(universe.Get3DMasterVolume(), 1.0f);
    universe.Set3DMasterVolume(-1.0f);
    EXPECT_EQ(universe.Get3DMasterVolume(), 0.0f);
    EXPECT_EQ(universe.GetSky(3), nullptr);
    EXPECT_EQ(universe.GetSky(-1), nullptr);
    EXPECT_EQ(universe.ActiveCamera(4), nullptr);
    EXPECT_FALSE(universe.EnvStamp().IsLegal());
    EXPECT_EQ(universe.Time(), -1.0f);

    const std::string sLong(300, 'p');
    // A path of 300 characters is cut to 255. The shorter path set next has to replace the whole
    // of it, not just its start.
    universe.SetSPSPath(sLong.c_str());
    EXPECT_EQ(std::string(universe.SPSPath()), std::string(255, 'p'));
    universe.SetSPSPath("scene/town/");
    EXPECT_STREQ(universe.SPSPath(), "scene/town/");
}

TEST(MSnUniverseTest, RenderDistancesAndFirstPersonMode)
{
    MSnUniverse universe(0);
    qmtest::SpaceBuilder().RoomBandUnit(10.0f).Into(universe);
    // 3000 / 10 makes 300 bands. The view distance stops at 255, while the render distance keeps
    // its full value.
    universe.MaxDistanceRender(3000.0f);
    EXPECT_EQ(universe.MaxDistanceRenderI(), 300);
    EXPECT_EQ(universe.ViewDistanceI(), 255);
    EXPECT_EQ(universe.MaxDistanceRender(), 3000.0f);
    universe.MaxDistanceRender(1000.0f);
    EXPECT_EQ(universe.ViewDistanceI(), 100);
    EXPECT_EQ(universe.FPSModeForwardDis(), 0.0f);

    // Switching on takes effect only when the setting m_iFPSMode is exactly 1; with other values
    // the request is dropped and the mode stays off.
    universe.FPSMode(TRUE);
    EXPECT_FALSE(universe.FPSMode());
    for (int iFlag : {0, 2})
    {
        universe.Settings().m_iFPSMode = iFlag;
        universe.FPSMode(TRUE);
        EXPECT_FALSE(universe.FPSMode()) << iFlag;
    }
    universe.Settings().m_iFPSMode = 1;
    universe.FPSMode(TRUE);
    ASSERT_TRUE(universe.FPSMode());
    // View 0.65 of the distance, forward 0.35 of it plus the base.
    EXPECT_EQ(universe.ViewDistanceI(), 65);
    EXPECT_FLOAT_EQ(universe.FPSModeForwardDis(), 350.0f);
    // With 100 bands and a base of 20, the view is 0.5 * 100 = 50 bands and the forward distance
    // 0.1 * 1000 + 20 = 120. Leaving the mode brings back the full 100 bands.
    universe.SetFPSFactor(20.0f, 0.5f, 0.1f);
    EXPECT_EQ(universe.ViewDistanceI(), 50);
    EXPECT_FLOAT_EQ(universe.FPSModeForwardDis(), 120.0f);
    universe.FPSMode(FALSE);
    EXPECT_EQ(universe.ViewDistanceI(), 100);

    // 505 / 10 is cut to 50 whole bands, and reading it back multiplies by the unit, so the odd 5
    // is lost.
    universe.DefaultMaxDistanceRender(505.0f);
    EXPECT_EQ(universe.DefaultMaxDistanceRenderI(), 50);
    EXPECT_EQ(universe.DefaultMaxDistanceRender(), 500.0f);

    // Without a band unit there are no bands.
    MSnUniverse bare(1);
    bare.MaxDistanceRender(3000.0f);
    EXPECT_EQ(bare.MaxDistanceRenderI(), 0);
}

TEST(MSnUniverseTest, TheRoomBehindTheEyeIsFoundByBisection)
{
    StripUniverse universe;
    universe.Settings().m_iFPSMode = 1;
    // A band unit of 1 keeps 16 as 16 bands, and with base 0 and forward factor 1 the eye lies the
    // full 16 behind.
    universe.Settings().m_fRoomBandUnit = 1.0f;
    universe.FPSMode(TRUE);
    universe.SetFPSFactor(0.0f, 0.65f, 1.0f);
    universe.MaxDistanceRender(16.0f);
    ASSERT_FLOAT_EQ(universe.FPSModeForwardDis(), 16.0f);
    const float afDir[3] = {1.0f, 0.0f, 0.0f};
    float afOut[3] = {-99.0f, -99.0f, -99.0f};
    // From x = 8 the eye is 16 behind, at -8: outside; the bisection walks back to x = 0.
    const float afFrom[3] = {8.0f, 0.0f, 0.0f};
    // The midpoint between 8 and -8 is 0, right on the strip's border, which still counts as
    // inside.
    EXPECT_EQ(universe.QueryRoomBehind(afFrom, afDir, afOut), 4);
    EXPECT_FLOAT_EQ(afOut[0], 0.0f);
    // Inside at once.
    const float afNear[3] = {20.0f, 0.0f, 0.0f};
    // The starting point 20 is itself outside the strip; what counts is that 20 - 16 = 4 lies
    // inside.
    EXPECT_EQ(universe.QueryRoomBehind(afNear, afDir, afOut), 4);
    EXPECT_FLOAT_EQ(afOut[0], 4.0f);
    // Nowhere a room: the out point stays.
    const float afFar[3] = {100.0f, 0.0f, 0.0f};
    afOut[0] = -99.0f;
    EXPECT_EQ(universe.QueryRoomBehind(afFar, afDir, afOut), -1);
    EXPECT_EQ(afOut[0], -99.0f);
}

TEST(MSnUniverseTest, HandlersRecordsAndIdsHaveTheirFallbacks)
{
    MSnUniverse universe(0);
    MSnSceneEventHandler* pBuiltIn = universe.SceneEventHandler();
    MSnSceneEventHandler mine;
    universe.SceneEventHandler(&mine);
    EXPECT_EQ(universe.SceneEventHandler(), &mine);
    // Null brings the built-in object back. The two replacements are declared after the universe
    // and are destroyed before it, so both are taken out again within the test.
    universe.SceneEventHandler(nullptr);
    EXPECT_EQ(universe.SceneEventHandler(), pBuiltIn);
    MSnTerrainData* pTerrain = universe.TerrainData();
    MSnTerrainData other;
    EXPECT_EQ(universe.ChangeTerrainData(&other), pTerrain);
    EXPECT_EQ(universe.TerrainData(), &other);
    EXPECT_EQ(universe.ChangeTerrainData(nullptr), &other);
    EXPECT_EQ(universe.TerrainData(), pTerrain);

    // The 3 added twice is listed once, and the walk goes upwards whatever the order of adding.
    // The universe itself keeps the walk's position, so two walks cannot run at the same time.
    for (int i : {7, 3, 11, 3})
        universe.AddUsedControlledID(i);
    std::vector<int> ids;
    for (int i = universe.GetFirstUsedControlledID(); i != -1; i = universe.GetNextUsedControlledID())
        ids.push_back(i);
    EXPECT_EQ(ids, (std::vector<int>{3, 7, 11}));
    universe.DelUsedControlledID(7);
    EXPECT_FALSE(universe.FindUsedControlledID(7));
    universe.EraseAllUsedControlledID();
    EXPECT_EQ(universe.GetFirstUsedControlledID(), -1);
}

TEST(MSnUniverseTest, ResetForgetsTheSceneSettings)
{
    MSnUniverse universe(0);
    qmtest::SpaceBuilder().RoomBandUnit(10.0f).Rooms(2).Into(universe);
    // Each setting is first moved away from the value Reset gives it, here 50 / 10 = 5 bands
    // against 255, so the checks cannot pass by accident.
    universe.MaxDistanceRender(50.0f);
    universe.SetMipMap(1, 2, 3, 0.5f);
    universe.EnableBSPSwitch(TRUE);
    universe.SetLastMoveFailReason(-5);
    // FALSE clears the settings but keeps the rooms; TRUE empties the space as well. The universe
    // stays registered under its id after both.
    universe.Reset(FALSE);
    EXPECT_EQ(universe.MaxDistanceRenderI(), 255);
    EXPECT_EQ(universe.MipMapState(), 3);
    EXPECT_EQ(universe.MipMapLODBiasFactor(), -0.8f);
    EXPECT_FALSE(universe.IsEnableBSPSwitch());
    EXPECT_EQ(universe.GetLastMoveFailReason(), 0);
    EXPECT_EQ(universe.GetNumRoom(), 2);
    universe.Reset(TRUE);
    EXPECT_EQ(universe.GetNumRoom(), 0);
    EXPECT_EQ(universe.GetSpaceID(), 0);
    EXPECT_EQ(MSnDominator::GetUniverse(0), &universe);
}

class MSnUniverseEngineTest : public qmtest::G3DSceneFixture
{
  protected:
    // Returns a copy of what the viewport holds now, so it has to be called again after each
    // change. Without a viewport it gives a default fog.
    Kx2KViewportFog Fog()
    {
        iLSyViewport* p = KxFindViewport(m_World.GetDefaultViewport());
        return p ? p->GetFog() : Kx2KViewportFog();
    }
};

TEST_F(MSnUniverseEngineTest, FogFarIsDividedByTheIntensityButNeverBelowNear)
{
    MSnUniverse universe(0);
    struct Case
    {
        float fIntensity, fNear, fFar, fEngineFar;
    };
    // 3000 / 2 gives 1500, while 3000 / 10 = 300 would lie before the near distance and becomes
    // 500. At intensity 0 a far distance of 3 becomes 3000, as if divided by 0.001, so nothing is
    // divided by zero.
    const Case cases[] = {{1.0f, 100.0f, 3000.0f, 3000.0f},
                          {2.0f, 100.0f, 3000.0f, 1500.0f},
                          {0.0f, 100.0f, 3.0f, 3000.0f},
                          {10.0f, 500.0f, 3000.0f, 500.0f}};
    for (const Case& c : cases)
    {
        universe.SetFogIntensity(c.fIntensity);
        universe.SetFogRange(c.fNear, c.fFar);
        EXPECT_FLOAT_EQ(Fog().fStart, c.fNear);
        EXPECT_FLOAT_EQ(Fog().fEnd, c.fEngineFar) << c.fIntensity;
        // The universe reports the far distance as it was given; the division shows only in the
        // viewport.
        EXPECT_EQ(universe.CurFogFarDistance(), c.fFar);
    }
    universe.EnableFog(TRUE);
    universe.SetFogColor(0.25f, 0.5f, 0.75f);
    EXPECT_EQ(Fog().bOn, 1);
    EXPECT_FLOAT_EQ(Fog().afColor[2], 0.75f);
    universe.Reset(FALSE);
    EXPECT_EQ(Fog().bOn, 0);
    EXPECT_FALSE(universe.CurEnableFog());
}
