/*
 * Checks how scene environment text becomes settings, and how those settings and an hour light the
 * engine. The plain tests load config text into an MSnSpace or MSnUniverse and compare the
 * resulting environment fields, log lines and return codes. The engine tests then pass an
 * MSnEnvStamp, an hour plus a serial, to a universe and read the result back from the engine
 * world, the viewport, the fog getters and the rooms. Loading has to come before the stamp
 * wherever a test depends on its own settings; otherwise the defaults apply.
 */
#include "KLib/Utility/GUtConfiguration.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnUniverse.h"
#include "WLib/MSnWeather.h"

#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyViewport.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/SpaceFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
using Rgb = std::array<float, 3>;

// Parses the text into a config first and hands that to the loader, so no file is involved. The
// result is returned by value because the space it comes from is destroyed on return.
MSnEnvironment Read(const std::string& sText)
{
    MSnSpace space(0);
    GUtConfiguration config(TRUE);
    EXPECT_TRUE(config.ParseString(sText.c_str()));
    EXPECT_EQ(space.LoadSceneEnvironmentCFG("", "scene", &config), 1);
    return space.Environment();
}

// Copies three floats into an array, because comparing the raw members would compare addresses
// instead of values. The pointer must have at least three floats behind it.
Rgb Of(const float* p)
{
    return {p[0], p[1], p[2]};
}
} // namespace

TEST(MSnSpaceEnvironmentTest, AnEmptyFileKeepsTheDefaultsAndCopiesTheColoursToThePlayer)
{
    MSnSpace space(0);
    GUtConfiguration config(TRUE);
    config.ParseString("ENVIRONMENTLIGHTINGDAY = 0.9, 0.8, 0.7;\n");
    // A reference, not a copy, so the checks after the load see the loaded flag change from 0 to
    // 1.
    MSnEnvironment& env = space.Environment();
    EXPECT_EQ(env.m_bLoaded, 0);
    ASSERT_EQ(space.LoadSceneEnvironmentCFG("", "x", &config), 1);
    EXPECT_EQ(env.m_bLoaded, 1);
    EXPECT_EQ(Of(env.m_fPlayerEnvDay), (Rgb{0.9f, 0.8f, 0.7f}));
    EXPECT_EQ(Of(env.m_fPlayerEnvNight), (Rgb{0.3f, 0.3f, 0.3f}));
    // The slope is the change per hour between the player's night and day colours. For blue that
    // is 0.7 - 0.3 = 0.4, spread over the default sunrise from 3 to 12, which is 9 hours.
    EXPECT_FLOAT_EQ(env.m_fSunrisePlayerSlope[2], 0.4f / 9.0f);

    const MSnEnvironment plain = Read("");
    EXPECT_EQ(plain.m_fSunriseStart, 3.0f);
    EXPECT_EQ(plain.m_fSunsetEnd, 21.0f);
    EXPECT_EQ(plain.m_fFogNear, 1000.0f);
    EXPECT_EQ(plain.m_sMajorLightName, GUtString("Sun"));
    EXPECT_EQ(Of(plain.m_fPlayerEnvDay), (Rgb{1, 1, 1}));
    EXPECT_EQ(plain.m_bLoaded, 1);
}

TEST(MSnSpaceEnvironmentTest, KeysSetTheirFieldsAndMissingValuesKeepTheOldOnes)
{
    // Mixes complete, partial and empty values. The lower-case key must match too, FOGCOLOR gives
    // two of three channels so blue stays at 1, and the empty FOGINTENSITY leaves 1 in place.
    const MSnEnvironment env = Read("sunrisetime = 5;\nSUNSETTIME = 16, 0;\nFOGPLANE = 800, 2500;\n"
                                    "ENABLEFOG = 1;\nFOGINTENSITY = ;\nFOGCOLOR = 0.5, 0.25;\n"
                                    "MAJORLIGHTNAME = Moon;\nSKYBACKGROUND = 0.1, 0.2, 0.3;\n"
                                    "ADJUSTFOGRANGEWHENCAMERAPITCH = 1, 0.5;\n"
                                    "PLAYERENVIRONMENTLIGHTINGNIGHT = 0.1, 0.1, 0.1;\n");
    EXPECT_EQ(env.m_fSunriseStart, 5.0f);
    EXPECT_EQ(env.m_fSunriseEnd, 12.0f);
    // An end hour of 0 is read as midnight and stored as 24, so the sunset from 16 lasts 24 - 16 =
    // 8 hours rather than a negative span.
    EXPECT_EQ(env.m_fSunsetEnd, 24.0f);
    EXPECT_EQ(env.m_fSunsetDuration, 8.0f);
    EXPECT_EQ(env.m_fFogNear, 800.0f);
    EXPECT_EQ(env.m_fFogFar, 2500.0f);
    EXPECT_EQ(env.m_bEnableFog, 1);
    EXPECT_EQ(env.m_fFogIntensity, 1.0f);
    EXPECT_EQ(Of(env.m_fFogColor), (Rgb{0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(env.m_sMajorLightName, GUtString("Moon"));
    EXPECT_EQ(Of(env.m_fSkyBackground), (Rgb{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(env.m_bAdjustFogRangeWhenCameraPitch, 1);
    EXPECT_EQ(env.m_fFogPitchFactor, 0.5f);
    // The day colour stays at its default of 1 and the night colour is set to 0.1, so the sunset
    // slope is 0.9 over the 8 hours.
    EXPECT_FLOAT_EQ(env.m_fSunsetPlayerSlope[0], 0.9f / 8.0f);

    EXPECT_EQ(Read("ENABLEFOG = ;\n").m_bEnableFog, 0);
}

TEST(MSnSpaceEnvironmentTest, APhaseEndingBeforeItStartsIsIgnoredWithALogLine)
{
    // Expected outcome of one SUNRISETIME line. An fEnd of 0 stands for a stored 24, which the
    // check below translates.
    struct Case
    {
        const char* pText;
        float fStart, fEnd;
        bool bLogged;
    };
    // A refused phase keeps both old hours, not just the bad one: "12, 3" leaves 3 and 12. Equal
    // hours are refused as well, since they would give a duration of 0. A lone start is checked
    // against the existing end, so 13 fails against 12 while 4 passes.
    const Case cases[] = {{"SUNRISETIME = 5, 0;", 5.0f, 0.0f, false},
                          {"SUNRISETIME = 12, 3;", 3.0f, 12.0f, true},
                          {"SUNRISETIME = 6, 6;", 3.0f, 12.0f, true},
                          {"SUNRISETIME = 13;", 3.0f, 12.0f, true},
                          {"SUNRISETIME = 4;", 4.0f, 12.0f, false}};
    for (const Case& c : cases)
    {
        // Created anew for each case, so a line logged by an earlier case cannot satisfy this one.
        LogCapture log;
        const MSnEnvironment env = Read(c.pText);
        EXPECT_EQ(env.m_fSunriseStart, c.fStart) << c.pText;
        EXPECT_EQ(env.m_fSunriseEnd, c.fEnd == 0.0f ? 24.0f : c.fEnd) << c.pText;
        EXPECT_GT(env.m_fSunriseDuration, 0.0f) << c.pText;
        EXPECT_EQ(log.Saw("SUNRISETIME"), c.bLogged) << c.pText;
    }
    LogCapture log;
    const MSnEnvironment env = Read("SUNSETTIME = 22, 21;");
    EXPECT_EQ(env.m_fSunsetStart, 15.0f);
    EXPECT_TRUE(log.Saw("SUNSETTIME"));
}

TEST(MSnSpaceEnvironmentTest, TheFileIsFoundWithoutItsExtensionAndAMissingOneIsRefused)
{
    TempFolder temp;
    temp.Write("town.cfg",
               "RENDERLIMIT = 400;\nSCALESKY = 1;\nMIPMAPLODBIASFACTOR = -0.5;\nFOGPLANE = 10, 20;\n");
    MSnUniverse universe(0);
    // The band unit of 10 turns the RENDERLIMIT of 400 into the render distance of 40 bands
    // expected below.
    qmtest::SpaceBuilder().RoomBandUnit(10.0f).Rooms(1).Into(universe);
    // The loader gets folder and name separately, so the folder carries its own trailing slash.
    const std::string sFolder = temp.Path() + "/";
    ASSERT_EQ(universe.LoadSceneEnvironmentCFG(sFolder.c_str(), "town"), 1);
    EXPECT_EQ(universe.Environment().m_fFogFar, 20.0f);
    EXPECT_EQ(universe.DefaultMaxDistanceRenderI(), 40);
    EXPECT_EQ(universe.MaxDistanceRenderI(), 40);
    EXPECT_TRUE(universe.IsScaleSky());
    EXPECT_EQ(universe.MipMapLODBiasFactor(), -0.5f);

    LogCapture log;
    MSnSpace space(0);
    EXPECT_EQ(space.LoadSceneEnvironmentCFG(sFolder.c_str(), "harbor"), 0);
    EXPECT_TRUE(log.Saw("MSnSpace: Can not open file- harbor.cfg"));
    EXPECT_EQ(space.Environment().m_bLoaded, 0);
    // A universe that has already loaded one scene still returns 0 for a missing file, and its log
    // line bears its own class name rather than that of MSnSpace.
    EXPECT_EQ(universe.LoadSceneEnvironmentCFG(sFolder.c_str(), "harbor"), 0);
    EXPECT_TRUE(log.Saw("MSnUniverse: Can not open file- harbor.cfg"));
}

class MSnSpaceEnvironmentEngineTest : public qmtest::G3DSceneFixture
{
  protected:
    // Reads the ambient colour back from the engine world itself. The -1 start values match no
    // expected colour, so a world that cannot be found fails the comparison.
    Rgb Ambient()
    {
        Rgb c{-1, -1, -1};
        if (iLSyGameWorld* p = KxFindGameWorld(m_uWorld))
            p->GetEnvironmentLighting(&c[0], &c[1], &c[2]);
        return c;
    }
    // Same idea for the default viewport. Starting from 0 would not do here, because 0 is the
    // expected background at night.
    Rgb Background()
    {
        Rgb c{-1, -1, -1};
        if (iLSyViewport* p = KxFindViewport(m_World.GetDefaultViewport()))
            p->GetBackground(&c[0], &c[1], &c[2]);
        return c;
    }
};

TEST_F(MSnSpaceEnvironmentEngineTest, ThePhasesOfTheDayLightTheEngine)
{
    MSnUniverse universe(0);
    GUtConfiguration config(TRUE);
    config.ParseString("SUNRISETIME = 3, 12;\n");
    ASSERT_EQ(universe.LoadSceneEnvironmentCFG("", "town", &config), 1);
    struct Case
    {
        float fHour, fAmbient, fBackground, fDarkening;
    };
    // Sunrise 3..12 and sunset 15..21; day 1, night 0.3; background 0.5 by day.
    const Case cases[] = {{7.5f, 0.65f, 0.25f, 0.35f},  {3.0f, 0.3f, 0.0f, 0.7f},
                          {12.0f, 1.0f, 0.5f, 0.0f},    {15.0f, 1.0f, 0.5f, 0.0f},
                          {18.0f, 0.65f, 0.25f, 0.35f}, {21.0f, 0.3f, 0.0f, 0.7f},
                          {23.0f, 0.3f, 0.0f, 0.7f}};
    int iSerial = 0;
    for (const Case& c : cases)
    {
        universe.SetSceneEnvironmentLighting(MSnEnvStamp(c.fHour, ++iSerial));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(Ambient()[i], c.fAmbient, 1e-5f) << c.fHour;
            EXPECT_NEAR(Background()[i], c.fBackground, 1e-5f) << c.fHour;
            EXPECT_NEAR(universe.VertexDarkening()[i], c.fDarkening, 1e-5f) << c.fHour;
        }
        EXPECT_EQ(universe.Time(), c.fHour);
    }
}

TEST_F(MSnSpaceEnvironmentEngineTest, TheWeatherDarkensTheSceneAndThickensTheFog)
{
    MSnUniverse universe(0);
    GUtConfiguration config(TRUE);
    config.ParseString("ENABLEWEATHER = 1;\nWEATHEREFFECT1 = rain, 0.2, 0.6, 50;\n");
    ASSERT_EQ(universe.LoadSceneEnvironmentCFG("", "town", &config), 1);
    ASSERT_NE(nullptr, universe.WeatherSet());
    ASSERT_NE(nullptr, universe.WeatherSet()->Effect(0));
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, 1));
    // Taken as a baseline in clear weather, so the later check measures only what the weather
    // adds.
    const float fClearFog = universe.CurFogIntensity();
    EXPECT_NEAR(Ambient()[0], 1.0f, 1e-5f);

    universe.WeatherSet()->Effect(0)->SetIntensity(1.0f);
    // The hour stays at 12, so the new serial is what makes the stamp count as changed and brings
    // the weather into the lighting.
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, 2));
    for (int i = 0; i < 3; ++i)
    {
        // The weather subtracts the same 0.3 from both colours instead of scaling them: ambient
        // goes from 1 to 0.7 and background from 0.5 to 0.2, where scaling by 0.7 would give 0.35.
        EXPECT_NEAR(Ambient()[i], 0.7f, 1e-5f);
        EXPECT_NEAR(Background()[i], 0.2f, 1e-5f);
        EXPECT_NEAR(universe.VertexDarkening()[i], 0.3f, 1e-5f);
    }
    EXPECT_NEAR(universe.CurFogIntensity(), fClearFog + 1.2f, 1e-5f);
}

TEST_F(MSnSpaceEnvironmentEngineTest, TheSameStampTwiceAndHourMinusOneChangeNothing)
{
    MSnUniverse universe(0);
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, -1));
    EXPECT_EQ(Background(), (Rgb{0.5f, 0.5f, 0.5f}));
    // A marker colour that the lighting would not produce. If it survives the next call, nothing
    // was relit; if 0.5 returns, the lighting ran.
    universe.SetBackgroundColor(0.9f, 0.9f, 0.9f);
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, -1));
    EXPECT_EQ(Background(), (Rgb{0.9f, 0.9f, 0.9f}));
    // Passing FALSE applies the stamp even though it equals the current one.
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, -1), FALSE);
    EXPECT_EQ(Background(), (Rgb{0.5f, 0.5f, 0.5f}));

    universe.SetBackgroundColor(0.9f, 0.9f, 0.9f);
    // An hour of -1 is ignored even with FALSE, and the time stays at the last applied hour.
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(-1.0f, 4), FALSE);
    EXPECT_EQ(Background(), (Rgb{0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(universe.Time(), 12.0f);

    LogCapture log;
    // The qualified name calls the MSnSpace version directly. A default stamp is rejected there
    // with a log line, and the marker colour stays.
    universe.MSnSpace::SetSceneEnvironmentLighting(MSnEnvStamp(), FALSE);
    EXPECT_TRUE(log.Saw("Illegal EnvStamp !!"));
    EXPECT_EQ(Background(), (Rgb{0.9f, 0.9f, 0.9f}));
}

TEST_F(MSnSpaceEnvironmentEngineTest, FogIsSentOnlyWhenItChanges)
{
    MSnUniverse universe(0);
    GUtConfiguration config(TRUE);
    config.ParseString(
        "ENABLEFOG = 1;\nFOGPLANE = 100, 900;\nFOGINTENSITY = 3;\nFOGCOLOR = 0.2, 0.4, 0.6;\n");
    universe.LoadSceneEnvironmentCFG("", "town", &config);
    // Hour 13 lies between the end of sunrise and the start of sunset, so the fog colour arrives
    // unscaled.
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(13.0f, 0));
    EXPECT_TRUE(universe.CurEnableFog());
    EXPECT_EQ(universe.CurFogNearDistance(), 100.0f);
    EXPECT_EQ(universe.CurFogFarDistance(), 900.0f);
    EXPECT_EQ(universe.CurFogIntensity(), 3.0f);
    EXPECT_FLOAT_EQ(universe.CurFogColorB(), 0.6f);
    // Sunset halfway: the fog colour is scaled by what remains of it.
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(18.0f, 0));
    // Fog fades towards 0, not towards the night level of 0.3 that ambient uses: 0.6 * 0.5 = 0.3,
    // with 3 of the 6 sunset hours gone.
    EXPECT_FLOAT_EQ(universe.CurFogColorB(), 0.3f);
}

TEST_F(MSnSpaceEnvironmentEngineTest, ShownRoomsOfAShownUniverseTakeTheStamp)
{
    MSnUniverse universe(0);
    qmtest::SpaceBuilder().Rooms(2).Into(universe);
    // Only room 0 is shown. Room 1 stays hidden and must therefore keep its default stamp.
    universe.GetRoom(0)->Show(1, 0, 0);
    ASSERT_TRUE(universe.GetRoom(0)->IsShow());
    ASSERT_TRUE(universe.IsShow());
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(23.0f, 0));
    EXPECT_NEAR(universe.VertexDarkening()[0], 0.7f, 1e-6f);
    EXPECT_EQ(universe.GetRoom(0)->RoomLightingStamp(), MSnEnvStamp(23.0f, 0));
    EXPECT_EQ(universe.GetRoom(1)->RoomLightingStamp(), MSnEnvStamp());
}

TEST_F(MSnSpaceEnvironmentEngineTest, RoomLitSpacesOutsideTheRoomsTakeTheStampWhenRoomsDoNotSwitchThem)
{
    MSnUniverse universe(0);
    qmtest::SpaceBuilder().Rooms(1).Into(universe);
    universe.GetRoom(0)->Show(1, 0, 0);
    // Both settings matter: a house is lit only with the BSP switch off and room lighting on.
    struct Case
    {
        int iBSPSwitch, iRoomLighting;
        bool bLit;
    } cases[] = {{0, 1, true}, {1, 1, false}, {0, 0, false}};
    // The list in the universe refers to these houses by raw pointer. Holding each through a
    // unique_ptr keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<MSnSpace>> houses;
    for (const Case& c : cases)
    {
        houses.push_back(std::make_unique<MSnSpace>(0));
        MSnSpace& house = *houses.back();
        qmtest::SpaceBuilder().Rooms(1).Into(house);
        house.Settings().m_IsBSPSwitch = c.iBSPSwitch;
        house.Settings().m_iRoomLighting = c.iRoomLighting;
        house.GetRoom(0)->Show(1, 0, 0);
        // House and room must both be shown, so that the two settings are the only difference
        // between the cases.
        ASSERT_TRUE(house.IsShow());
        ASSERT_TRUE(house.GetRoom(0)->IsShow());
        universe.OwnObjectList()->Add(new MSnObjPtrListData(&house, FALSE));
    }
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(23.0f, 0));
    for (size_t i = 0; i < houses.size(); ++i)
        EXPECT_EQ(houses[i]->GetRoom(0)->RoomLightingStamp() == MSnEnvStamp(23.0f, 0), cases[i].bLit) << i;
    // The houses are declared after the universe and so are destroyed before it. Clearing the list
    // first keeps the universe from holding pointers to destroyed spaces.
    universe.OwnObjectList()->Clear();
}

// Drives time through the static Animation1FPSProcess, which is given no universe and still moves
// the one created here.
TEST_F(MSnSpaceEnvironmentEngineTest, TimeAdvancesByTheGatheredFramesOverThePeriod)
{
    MSnUniverse universe(0);
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, 7));
    // The default period keeps the time still.
    for (int i = 0; i < 5; ++i)
        MSnUniverse::Animation1FPSProcess(0, 1, 0);
    EXPECT_EQ(universe.Time(), 12.0f);

    universe.SetChangeTimePeriod(3.0f);
    std::vector<float> hours;
    for (int i = 0; i < 8; ++i)
    {
        MSnUniverse::Animation1FPSProcess(0, 1, 0);
        hours.push_back(universe.Time());
    }
    // With a period of 3 the hour moves on every fourth call: three calls leave it at 12, the
    // fourth gives 13 and the eighth 14.
    EXPECT_EQ(hours, (std::vector<float>{12, 12, 12, 13, 13, 13, 13, 14}));
    // Advancing the time changes the hour only; the serial is carried along.
    EXPECT_EQ(universe.EnvStamp().m_iSerial, 7);

    // Past midnight the hour starts again at 0, not at the overshoot.
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(23.5f, 7));
    // Brings the pending stamp into line with the current one, so the ticks count on from 23.5.
    // One step would reach 24.5, which becomes 0 and not 0.5.
    universe.SetNextEnvStamp(universe.EnvStamp());
    for (int i = 0; i < 4; ++i)
        MSnUniverse::Animation1FPSProcess(0, 1, 0);
    EXPECT_EQ(universe.Time(), 0.0f);
    EXPECT_EQ(Background(), (Rgb{0, 0, 0}));
}

TEST_F(MSnSpaceEnvironmentEngineTest, ANewSerialAloneRelightsAtTheSameHour)
{
    MSnUniverse universe(0);
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, 1));
    universe.SetBackgroundColor(0.9f, 0.9f, 0.9f);
    // Only the serial differs from the current stamp. The default period does not move the hour,
    // so the tick that follows can relight only because of the serial, replacing the 0.9 marker
    // with the daytime 0.5.
    universe.SetNextEnvStamp(MSnEnvStamp(12.0f, 2));
    MSnUniverse::Animation1FPSProcess(0, 1, 0);
    EXPECT_EQ(universe.EnvStamp(), MSnEnvStamp(12.0f, 2));
    EXPECT_EQ(Background(), (Rgb{0.5f, 0.5f, 0.5f}));
}
