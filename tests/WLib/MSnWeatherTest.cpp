/*
 * Checks how a _MSnWeatherSet chooses, fades and applies weather effects. The set holds effects in
 * slots; while it is on, Animate moves the wind, counts towards the next Choose and brings
 * intensities closer to their targets, and each intensity writes colour and fog offsets back into
 * the set. Choose draws from the shared GUtRand generator, so the tests seed it and work out the
 * roll beforehand. The set takes its frame rate and change period from the universe with its id,
 * so both fixtures make universe 0 first. The last fixture adds an effect file to see what reaches
 * the particles.
 */
#include "WLib/MSnWeather.h"

#include "KLib/3D/G3DSFXNode.h"
#include "KLib/3D/G3DSFXSystem.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtRand.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnSFX.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/CParticleChannel.h"
#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace
{
class MSnWeatherTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        m_pSet = std::make_unique<_MSnWeatherSet>(0);
    }
    void TearDown() override
    {
        // The set goes before the universe it works with. Seeding again keeps the seeds used here
        // from carrying over into later tests.
        m_pSet.reset();
        m_pUniverse.reset();
        GUtSRand(1);
    }
    // Effects without an effect file: the choice, fades and offsets work the same.
    void Chances(std::initializer_list<int> chances, float fMin = 0.2f, float fMax = 0.9f)
    {
        int iSlot = 0;
        // Each effect is told its set and then handed to a slot, filled from 0 in the order of the
        // chances; the test keeps no pointer of its own.
        for (int iChance : chances)
            m_pSet->SetEffect(iSlot++, new _MSnWeatherRain(m_pSet.get(), fMin, fMax, iChance, ""));
    }
    // The roll the set will make next, without using it up.
    static int NextRoll(unsigned int uSeed)
    {
        // Seeding twice with the same value puts the generator back to its start, so the first
        // draw inside Choose gives the same 1 to 100 as r. Nothing else may draw from GUtRand
        // between this call and Choose.
        GUtSRand(uSeed);
        const int r = GUtRand() % 100 + 1;
        GUtSRand(uSeed);
        return r;
    }

    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::unique_ptr<_MSnWeatherSet> m_pSet;
};
} // namespace

TEST_F(MSnWeatherTest, RollsPickTheSlotByCumulativeChance)
{
    std::set<int> seen;
    for (unsigned int uSeed = 1; uSeed <= 300; ++uSeed)
    {
        // A new set for each seed has no current effect, so each pass tests a first choice and not
        // whether a running effect goes on.
        m_pSet = std::make_unique<_MSnWeatherSet>(0);
        Chances({50, 30, 20});
        const int r = NextRoll(uSeed);
        // The chances add up to 50, 80 and 100, and the first sum that reaches the roll wins: 50
        // picks slot 0, 51 slot 1 and 81 slot 2.
        const int iExpected = r <= 50 ? 0 : (r <= 80 ? 1 : 2);
        m_pSet->Choose();
        ASSERT_EQ(m_pSet->CurrentEffect(), iExpected) << "roll " << r;
        EXPECT_EQ(m_pSet->PreviousEffect(), -1);
        EXPECT_GE(m_pSet->TargetIntensity(), 0.2f);
        EXPECT_LE(m_pSet->TargetIntensity(), 0.9f);
        seen.insert(iExpected);
    }
    // All three slots have to come up over the 300 seeds, otherwise one range of rolls would have
    // gone untested.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MSnWeatherTest, NoChanceNoWeatherAndAnEmptySlotAddsNothing)
{
    // Rolls start at 1, so a sum of 0 is never reached. The last list leaves the set without a
    // single effect.
    for (std::initializer_list<int> chances : {std::initializer_list<int>{0, 0, 0}, {0}, {}})
    {
        for (unsigned int uSeed = 1; uSeed <= 100; ++uSeed)
        {
            m_pSet = std::make_unique<_MSnWeatherSet>(0);
            Chances(chances);
            GUtSRand(uSeed);
            m_pSet->Choose();
            ASSERT_EQ(m_pSet->CurrentEffect(), -1);
            EXPECT_EQ(m_pSet->TargetIntensity(), 0.0f);
        }
    }
    // Slot 2 empty: chances 40, -, 30 cover rolls 1..40 for slot 1 and 41..70 for slot 3.
    for (unsigned int uSeed = 1; uSeed <= 200; ++uSeed)
    {
        m_pSet = std::make_unique<_MSnWeatherSet>(0);
        m_pSet->SetEffect(0, new _MSnWeatherSnow(m_pSet.get(), 0, 1, 40, ""));
        m_pSet->SetEffect(2, new _MSnWeatherLeaves(m_pSet.get(), 0, 1, 30, ""));
        const int r = NextRoll(uSeed);
        m_pSet->Choose();
        // Rolls from 71 to 100 lie past the total of 70 and choose nothing.
        ASSERT_EQ(m_pSet->CurrentEffect(), r <= 40 ? 0 : (r <= 70 ? 2 : -1)) << "roll " << r;
    }
}

TEST_F(MSnWeatherTest, ACurrentEffectGoesOnByOneAndAHalfTimesItsChanceCappedAt85)
{
    // Fractions are dropped, so 33 gives 49.5 and goes on up to 49. 60 gives 90 and 100 gives 150,
    // both cut to 85, so even an effect with chance 100 can come to an end.
    const struct
    {
        int iChance;
        int iGoesOnUpTo;
    } cases[] = {{60, 85}, {40, 60}, {33, 49}, {100, 85}};
    for (const auto& c : cases)
    {
        int iStops = 0, iGoesOn = 0;
        for (unsigned int uSeed = 1; uSeed <= 200; ++uSeed)
        {
            m_pSet = std::make_unique<_MSnWeatherSet>(0);
            Chances({100}, 0.5f, 0.5f); // chosen whatever the roll
            m_pSet->Choose();
            // Putting another effect into the slot leaves the slot current, so the second Choose
            // works with the new chance and the new range of 0.3 to 0.3.
            m_pSet->SetEffect(0, new _MSnWeatherRain(m_pSet.get(), 0.3f, 0.3f, c.iChance, ""));
            ASSERT_EQ(m_pSet->CurrentEffect(), 0);
            const int r = NextRoll(uSeed);
            m_pSet->Choose();
            if (r <= c.iGoesOnUpTo)
            {
                ++iGoesOn;
                ASSERT_EQ(m_pSet->CurrentEffect(), 0) << c.iChance << " roll " << r;
                EXPECT_FLOAT_EQ(m_pSet->TargetIntensity(), 0.3f);
            }
            else
            {
                ++iStops;
                // With chance 100 a fresh choice in the same call would pick the slot again, so
                // ending at -1 shows that stopping an effect does not choose a new one.
                ASSERT_EQ(m_pSet->CurrentEffect(), -1) << c.iChance << " roll " << r;
                EXPECT_EQ(m_pSet->PreviousEffect(), 0);
                EXPECT_EQ(m_pSet->TargetIntensity(), 0.0f);
            }
        }
        // Both outcomes must occur among the seeds, or one of the two branches above would have
        // checked nothing.
        EXPECT_GT(iGoesOn, 0);
        EXPECT_GT(iStops, 0);
    }
}

TEST_F(MSnWeatherTest, TheChoiceRunsOnceTheTimerHasReachedTheRateTimesThePeriod)
{
    m_pUniverse->AnimateFPS(30);
    // 30 frames a second times 10 makes 300. The timer gets there on call 300, but the choice
    // comes on call 301, which also sets it back to 0.
    m_pUniverse->SetChangeWeatherPeriod(10);
    Chances({100}, 0.5f, 0.5f);
    m_pSet->Animate(1);
    EXPECT_EQ(m_pSet->ChangeTimer(), 0) << "nothing runs while switched off";
    m_pSet->Switch(TRUE);
    for (int i = 0; i < 300; ++i)
        m_pSet->Animate(1);
    EXPECT_EQ(m_pSet->ChangeTimer(), 300);
    EXPECT_EQ(m_pSet->CurrentEffect(), -1);
    m_pSet->Animate(1);
    EXPECT_EQ(m_pSet->ChangeTimer(), 0);
    EXPECT_EQ(m_pSet->CurrentEffect(), 0);
    EXPECT_FLOAT_EQ(m_pSet->Effect(0)->Target(), 0.5f);
    // The same call already takes the first fade step: 0.005 / 30 of the way.
    EXPECT_FLOAT_EQ(m_pSet->Effect(0)->Intensity(), 0.005f / 30.0f);
}

TEST_F(MSnWeatherTest, APeriodOfMinusOneNeverChooses)
{
    EXPECT_EQ(m_pUniverse->GetChangeWeatherPeriod(), -1);
    Chances({100});
    m_pSet->Switch(TRUE);
    for (int i = 0; i < 2000; ++i)
        m_pSet->Animate(5);
    EXPECT_EQ(m_pSet->CurrentEffect(), -1);
    // With the period at -1 the timer does not even count, although 2000 calls of 5 frames have
    // gone by.
    EXPECT_EQ(m_pSet->ChangeTimer(), 0);
    EXPECT_EQ(m_pSet->Effect(0)->Intensity(), 0.0f);
}

TEST_F(MSnWeatherTest, EffectsWriteTheirOffsetsForTheIntensity)
{
    const struct
    {
        // The lambdas capture nothing, so they convert to plain function pointers and each row can
        // build its own class.
        _MSnWeatherBase* (*make)(_MSnWeatherSet*);
        float fColour, fFog;
    } cases[] = {
        {[](_MSnWeatherSet* s) -> _MSnWeatherBase* { return new _MSnWeatherRain(s, 0, 1, 1, ""); }, -0.3f,
         1.2f},
        {[](_MSnWeatherSet* s) -> _MSnWeatherBase* { return new _MSnWeatherSnow(s, 0, 1, 1, ""); }, 0.2f,
         2.2f},
        {[](_MSnWeatherSet* s) -> _MSnWeatherBase* { return new _MSnWeatherLeaves(s, 0, 1, 1, ""); }, 0.0f,
         0.0f},
    };
    for (const auto& c : cases)
    {
        // No effect writes 9, so an offset left untouched would show up. Leaves have to write
        // their zeros and may not skip the write.
        m_pSet->SetOffsets(9.0f, 9.0f);
        m_pSet->SetEffect(0, c.make(m_pSet.get()));
        EXPECT_EQ(m_pSet->Effect(0)->EffectNode(), nullptr);
        m_pSet->Effect(0)->SetIntensity(1.0f);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(m_pSet->ColourOffset()[i], c.fColour);
            EXPECT_FLOAT_EQ(m_pSet->FogColourOffset()[i], c.fColour);
        }
        EXPECT_FLOAT_EQ(m_pSet->FogIntensityOffset(), c.fFog);
        // The offsets grow in proportion to the intensity: at 0.5 snow gives a fog offset of 2.2 *
        // 0.5 = 1.1.
        m_pSet->Effect(0)->SetIntensity(0.5f);
        EXPECT_FLOAT_EQ(m_pSet->FogIntensityOffset(), c.fFog * 0.5f);
    }
}

TEST_F(MSnWeatherTest, FadingMovesTheNextStampAndSwitchingOffKeepsTheIntensity)
{
    m_pUniverse->AnimateFPS(30);
    Chances({100});
    m_pSet->Switch(TRUE);
    m_pSet->Animate(1);
    EXPECT_EQ(m_pUniverse->NextEnvStamp().m_iSerial, -1) << "no change, no new stamp";
    // NaN compares unequal to everything, so a fade towards it could never tell that it had
    // arrived; it is taken as 0.
    m_pSet->Effect(0)->Target(std::nanf(""));
    EXPECT_EQ(m_pSet->Effect(0)->Target(), 0.0f);
    m_pSet->Effect(0)->Target(2.0f); // held to 1
    EXPECT_EQ(m_pSet->Effect(0)->Target(), 1.0f);
    // 6000 * 0.005 / 30 = 1, the whole way from 0 to 1. Rounding over so many float additions can
    // leave the sum slightly off, hence the loose check first and two more calls before the exact
    // one.
    for (int i = 0; i < 6000; ++i)
        m_pSet->Animate(1);
    EXPECT_NEAR(m_pSet->Effect(0)->Intensity(), 1.0f, 1e-3f);
    m_pSet->Animate(1);
    m_pSet->Animate(1);
    EXPECT_EQ(m_pSet->Effect(0)->Intensity(), 1.0f) << "the last step lands on the target";
    // Thousands of fade steps leave the serial at 0, so it marks that a new stamp is due and does
    // not count the steps.
    EXPECT_EQ(m_pUniverse->NextEnvStamp().m_iSerial, 0);
    EXPECT_FLOAT_EQ(m_pSet->ColourOffset()[0], -0.3f);

    // Switching off clears the offsets held by the set but not the effect's own intensity, so
    // switching on can write the full 1.2 back without a new fade.
    m_pSet->Switch(FALSE);
    EXPECT_FALSE(m_pSet->IsOn());
    EXPECT_EQ(m_pSet->ColourOffset()[0], 0.0f);
    EXPECT_EQ(m_pSet->Effect(0)->Intensity(), 1.0f);
    m_pSet->Switch(TRUE);
    EXPECT_FLOAT_EQ(m_pSet->FogIntensityOffset(), 1.2f);
}

TEST_F(MSnWeatherTest, SerialsWrapAfter1024)
{
    // 1024 is itself a valid serial. From there on the next one is 0, also for values far beyond
    // it.
    const int cases[][2] = {{-1, 0}, {0, 1}, {1023, 1024}, {1024, 0}, {2000000000, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(_MSnWeatherSet::NextSerial(c[0]), c[1]) << c[0];
}

TEST_F(MSnWeatherTest, TheWindWandersBetweenItsBounds)
{
    GUtConfiguration config;
    // The first three numbers are minimums and the rest maximums, so x runs from 1 to 3 and y from
    // -2 to -1. No third maximum is given, which pins z to 0.
    ASSERT_TRUE(config.ParseString(GUtString("WINDBLOW = 1, -2, 0, 3, -1;")));
    m_pSet->ReadKeys(config);
    const float afMin[3] = {1, -2, 0}, afMax[3] = {3, -1, 0};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_pSet->WindMin()[i], afMin[i]);
        EXPECT_EQ(m_pSet->WindMax()[i], afMax[i]) << i; // a missing maximum repeats the minimum
    }
    // Animate does nothing while the set is off, so without this line the wind would not move.
    m_pSet->Switch(TRUE);
    for (int n = 0; n < 200; ++n)
    {
        m_pSet->Animate(1);
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_GE(m_pSet->Wind()[i], afMin[i]);
            ASSERT_LE(m_pSet->Wind()[i], afMax[i]);
        }
    }
    const float fLast = m_pSet->Wind()[0];
    m_pSet->Animate(1);
    // Each Animate keeps the wind it found as the previous one before moving on.
    EXPECT_EQ(m_pSet->PreviousWind()[0], fLast);
}

TEST_F(MSnWeatherTest, KeysBuildKnownKindsAndLeaveOthersAlone)
{
    GUtConfiguration config;
    // Keys count from 1 and slots from 0, so WEATHEREFFECT1 fills slot 0. Capitals in the kind's
    // name make no difference.
    ASSERT_TRUE(config.ParseString(GUtString("WEATHEREFFECT1 = rain, 0.2, 0.6, 50;"
                                             "WEATHEREFFECT2 = fog, 0.1, 0.2, 30;"
                                             "WEATHEREFFECT3 = Snow;")));
    // Placed before ReadKeys so that the unknown kind has something to leave alone: slot 1 must
    // keep its leaves and their chance of 7, not be emptied.
    m_pSet->SetEffect(1, new _MSnWeatherLeaves(m_pSet.get(), 0, 1, 7, ""));
    EXPECT_EQ(m_pSet->ReadKeys(config), 1);
    ASSERT_NE(dynamic_cast<_MSnWeatherRain*>(m_pSet->Effect(0)), nullptr);
    EXPECT_FLOAT_EQ(m_pSet->Effect(0)->MinIntensity(), 0.2f);
    EXPECT_FLOAT_EQ(m_pSet->Effect(0)->MaxIntensity(), 0.6f);
    EXPECT_EQ(m_pSet->Effect(0)->Chance(), 50);
    ASSERT_NE(dynamic_cast<_MSnWeatherLeaves*>(m_pSet->Effect(1)), nullptr);
    EXPECT_EQ(m_pSet->Effect(1)->Chance(), 7);
    ASSERT_NE(dynamic_cast<_MSnWeatherSnow*>(m_pSet->Effect(2)), nullptr);
    // A key that names just the kind gets the range 0 to 1 and a chance of 0.
    EXPECT_EQ(m_pSet->Effect(2)->MinIntensity(), 0.0f);
    EXPECT_EQ(m_pSet->Effect(2)->MaxIntensity(), 1.0f);
    EXPECT_EQ(m_pSet->Effect(2)->Chance(), 0);
    EXPECT_EQ(m_pSet->Effect(3), nullptr);
}

TEST_F(MSnWeatherTest, OnlyEnableWeatherOneGivesTheSpaceANewSet)
{
    MSnSpace space(0);
    // The value has to be exactly 1: neither 11 nor a key without a value counts. The rows run in
    // order on one space, so the first three expect no set at all and the last two each bring a
    // new one.
    const struct
    {
        const char* pText;
        bool bNewSet;
    } cases[] = {{"ENABLEWEATHER = 0;", false},
                 {"ENABLEWEATHER = 11;", false},
                 {"ENABLEWEATHER;", false},
                 {"ENABLEWEATHER = 1; WEATHEREFFECT2 = snow, 0, 1, 20;", true},
                 {"ENABLEWEATHER = 1;", true}};
    const _MSnWeatherSet* pBefore = nullptr;
    for (const auto& c : cases)
    {
        GUtConfiguration config;
        config.ParseString(GUtString(c.pText));
        space.ReadWeather(config);
        if (!c.bNewSet)
        {
            EXPECT_EQ(space.WeatherSet(), pBefore) << c.pText;
            continue;
        }
        ASSERT_NE(space.WeatherSet(), nullptr);
        EXPECT_FALSE(space.WeatherSet()->IsOn());
        pBefore = space.WeatherSet();
    }
    // The fourth row put snow into slot 1 and the fifth names no effects, so the empty slot shows
    // that the set was replaced and not added to.
    EXPECT_EQ(space.WeatherSet()->Effect(1), nullptr) << "the new set reads only its own keys";
    space.Reset(0);
    EXPECT_EQ(space.WeatherSet(), nullptr);
}

namespace
{
// Gives the weather an effect file to load, holding one particle channel, so that the tests can
// follow settings from the key down to the particles.
class MSnWeatherEffectTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        qmtest::G3DSceneFixture::SetUp();
        ResetEffectClock();
        qmtest::EffectChannelSpec c;
        c.sType = "PARTICLE";
        c.sName = "Drops";
        c.keys = qmtest::KeysAt(0.0f, 1.0f);
        c.ownFields = qmtest::ParticleFields(qmtest::EffectParticleSpec{});
        const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
        // The effect path set next is relative and names this same folder, so it depends on the
        // temporary folder being the current one. File and path must both be in place before
        // ReadKeys builds an effect.
        m_Current.Write("data/efficacy/rain.ef", std::string(bytes.begin(), bytes.end()));
        G3DSFXNode::SetEffectPath(".\\data\\efficacy");
        m_pUniverse = std::make_unique<MSnUniverse>(0);
    }
    void TearDown() override
    {
        // The universe goes first, while the effect system still stands. Path and clock are put
        // back so that later tests do not inherit them.
        m_pUniverse.reset();
        G3DSFXNode::SetEffectPath("");
        G3DSFXSystem::Terminate();
        ResetEffectClock();
        qmtest::G3DSceneFixture::TearDown();
    }

    TempFolder m_Current{true};
    qmtest::RecordingEffectEngine m_Engine;
    qmtest::EffectKinds m_Kinds;
    std::unique_ptr<MSnUniverse> m_pUniverse;
};
} // namespace

TEST_F(MSnWeatherEffectTest, TheEffectHangsUnderTheCameraTargetAndTakesTheIntensityAndShapes)
{
    MSnCamera camera(0);
    MSnNodeEx player(0, MCLSNUM_NODEEX);
    camera.SetTarget(&player, TRUE, nullptr, nullptr, nullptr);
    m_pUniverse->SetActiveCamera(&camera, 0);
    GUtConfiguration config;
    // After kind, minimum, maximum and chance come the effect's name, the smallest and largest
    // width, the smallest and largest height and the billboard mode.
    ASSERT_TRUE(config.ParseString(GUtString("WEATHEREFFECT1 = RAIN, 0, 1, 50, rain, 1, 2, 3, 4, 2;")));
    {
        // The inner block ends the set while the camera and its target, under which the effect
        // node hangs, still exist.
        _MSnWeatherSet set(0);
        set.ReadKeys(config);
        _MSnWeatherBase* pRain = set.Effect(0);
        ASSERT_NE(pRain, nullptr);
        MSnSFX* pNode = pRain->EffectNode();
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(pNode->ParentNode(), camera.MxTargetNode());
        EXPECT_FALSE(pNode->IsShow());
        CChannelManager* pEffect = pNode->GxIGetEffect();
        ASSERT_NE(pEffect, nullptr);
        auto* pDrops = dynamic_cast<CParticleChannel*>(pEffect->GetChannel(0, false));
        ASSERT_NE(pDrops, nullptr);
        EXPECT_EQ(pDrops->m_iSeparateHeight, 1);
        EXPECT_EQ(pDrops->m_fWidthMin, 1.0f);
        EXPECT_EQ(pDrops->m_fWidthMax, 2.0f);
        EXPECT_EQ(pDrops->m_fHeightMin, 3.0f);
        EXPECT_EQ(pDrops->m_fHeightMax, 4.0f);
        EXPECT_EQ(pDrops->m_iBillboardMode, 2);

        // One call drives visibility, strength and volume together. At 0 the node is hidden and
        // the volume is 0 too, so a hidden effect is not heard.
        pRain->SetIntensity(0.4f);
        EXPECT_TRUE(pNode->IsShow());
        EXPECT_FLOAT_EQ(pEffect->m_fIntensity, 0.4f);
        EXPECT_FLOAT_EQ(pEffect->m_fVolume, 0.4f);
        pRain->SetIntensity(0.0f);
        EXPECT_FALSE(pNode->IsShow());
        EXPECT_EQ(pEffect->m_fVolume, 0.0f);
    }
    // Camera and player are locals while the universe belongs to the fixture, so the universe has
    // to let go of the camera before they leave scope.
    m_pUniverse->SetActiveCamera(nullptr, 0);
}

TEST_F(MSnWeatherEffectTest, ZeroShapeValuesOrAnotherModeLeaveTheParticlesAlone)
{
    GUtConfiguration config;
    // The largest width is 0 and the mode is 1. The sizes are taken all together or not at all:
    // the smallest width of 1 given here is not used either, and the channel keeps the 2 from its
    // file.
    ASSERT_TRUE(config.ParseString(GUtString("WEATHEREFFECT2 = snow, 0, 1, 50, rain, 1, 0, 3, 4, 1;")));
    _MSnWeatherSet set(0);
    set.ReadKeys(config);
    ASSERT_NE(set.Effect(1), nullptr);
    ASSERT_NE(set.Effect(1)->EffectNode(), nullptr);
    // Without an active camera the effect is still built and loaded; it just has no parent.
    EXPECT_EQ(set.Effect(1)->EffectNode()->ParentNode(), nullptr) << "no active camera";
    auto* pDrops =
        dynamic_cast<CParticleChannel*>(set.Effect(1)->EffectNode()->GxIGetEffect()->GetChannel(0, false));
    ASSERT_NE(pDrops, nullptr);
    EXPECT_EQ(pDrops->m_iSeparateHeight, 0);
    EXPECT_EQ(pDrops->m_fWidthMin, 2.0f);
    EXPECT_EQ(pDrops->m_iBillboardMode, 0);
}
