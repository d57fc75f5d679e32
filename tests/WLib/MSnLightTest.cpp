/*
 * Checks how lights share the limited slots of their universe, how flicker moves the intensity,
 * and how the universe keeps track of its major light. Setting a light up shows it, which claims a
 * slot and may hide an older light; hiding or destroying it gives the slot back. The fixture owns
 * the lights and declares them after the universe, so they are destroyed first.
 */
#include "WLib/MSnLight.h"

#include "KLib/Utility/GUtRand.h"
#include "WLib/MSnUniverse.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class MSnLightTest : public ::testing::Test
{
  protected:
    // Creates a light and sets it up at once, so it competes for a slot on return. The returned
    // pointer stays valid when the vector grows, because the vector moves the owners and not the
    // lights.
    MSnLight* Lit(int iType, int iUniverseIdx = 0, float fIntensity = 1.0f)
    {
        m_Lights.push_back(std::make_unique<MSnLight>(iType, iUniverseIdx));
        m_Lights.back()->SetupLight(nullptr, fIntensity, 100.0f, 0.0f, 0.0f, 0.0f);
        return m_Lights.back().get();
    }
    static bool HoldsSlot(MSnLight* pLight, int iUniverseIdx = 0)
    {
        for (int i = 0; i < MX_MAX_SLOT; ++i)
            if (MSnDominator::GetLightSlot(iUniverseIdx, i) == pLight)
                return true;
        return false;
    }

    MSnUniverse m_Universe{0};
    std::vector<std::unique_ptr<MSnLight>> m_Lights;
};
} // namespace

TEST_F(MSnLightTest, ANinthLightHidesTheFirstLightThatIsNotDirectional)
{
    MSnLight* pSun = Lit(MX_LIGHT_DIRECTIONAL);
    MSnLight* pFirstPoint = Lit(MX_LIGHT_POINT);
    // The directional light has slot 0, the point light slot 1 and the six spots the rest, which
    // makes eight. The ninth light passes over slot 0 and takes slot 1.
    for (int i = 0; i < 6; ++i)
        Lit(MX_LIGHT_SPOT);
    EXPECT_EQ(8, MSnDominator::NumLight(0));
    MSnLight* pNinth = Lit(MX_LIGHT_POINT);
    EXPECT_EQ(8, MSnDominator::NumLight(0));
    EXPECT_TRUE(pSun->IsShow());
    EXPECT_FALSE(pFirstPoint->IsShow());
    EXPECT_FALSE(HoldsSlot(pFirstPoint));
    EXPECT_TRUE(HoldsSlot(pNinth));
    EXPECT_EQ(pNinth, MSnDominator::GetLightSlot(0, 1));
}

TEST_F(MSnLightTest, WithEightDirectionalLightsANewLightIsLitWithoutASlot)
{
    for (int i = 0; i < 8; ++i)
        Lit(MX_LIGHT_DIRECTIONAL);
    m_Lights.push_back(std::make_unique<MSnLight>(MX_LIGHT_POINT, 0));
    MSnLight* pLamp = m_Lights.back().get();
    // Directional lights are not pushed out, so no slot can be freed. FALSE reports that, yet the
    // light still counts as shown.
    EXPECT_FALSE(pLamp->SetupLight(nullptr, 1.0f, 10.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(pLamp->IsShow());
    EXPECT_FALSE(HoldsSlot(pLamp));
    // Hiding it frees nothing.
    pLamp->Show(FALSE);
    EXPECT_EQ(8, MSnDominator::NumLight(0));
}

TEST_F(MSnLightTest, HidingALightTwiceFreesItsSlotOnceAndShowingTakesItBack)
{
    MSnLight* pA = Lit(MX_LIGHT_POINT);
    Lit(MX_LIGHT_POINT);
    pA->Show(FALSE);
    // The second call must not give back a slot again, or the count would fall to 0 although the
    // other light is still lit.
    pA->Show(FALSE);
    EXPECT_EQ(1, MSnDominator::NumLight(0));
    pA->Show(TRUE);
    EXPECT_EQ(2, MSnDominator::NumLight(0));
    EXPECT_TRUE(HoldsSlot(pA));
}

TEST_F(MSnLightTest, InAUniverseWithoutABudgetEachNewLightHidesAnOlderOne)
{
    MSnUniverse second(1);
    MSnLight* pOld = Lit(MX_LIGHT_POINT, 1);
    MSnLight* pNew = Lit(MX_LIGHT_POINT, 1);
    EXPECT_FALSE(pOld->IsShow());
    EXPECT_TRUE(pNew->IsShow());
    EXPECT_EQ(1, MSnDominator::NumLight(1));
}

TEST_F(MSnLightTest, DestroyingAShownLightFreesItsSlot)
{
    Lit(MX_LIGHT_POINT);
    m_Lights.clear();
    EXPECT_EQ(0, MSnDominator::NumLight(0));
}

TEST_F(MSnLightTest, FlickerChangesTheIntensityForItsDurationThenStops)
{
    GUtSRand(7);
    MSnLight* pLight = Lit(MX_LIGHT_POINT, 0, 0.0f);
    pLight->SetFlicker(30, 50.0f, 100.0f, 60);
    for (int i = 1; i <= 29; ++i)
        MSnLight::AnimationProcess(1, 0);
    EXPECT_FLOAT_EQ(0.0f, pLight->Intensity());
    MSnLight::AnimationProcess(1, 0);
    // The 30th frame picks a target between 50 and 100 and divides the way to it by the 30 frames
    // of the interval. From intensity 0 the step is therefore between about 1.67 and 3.33, and
    // frames 31 to 60 add it 30 times.
    const float fStep = pLight->FlickerStep();
    EXPECT_GE(fStep, 50.0f / 30.0f - 1e-4f);
    EXPECT_LE(fStep, 100.0f / 30.0f + 1e-4f);
    float fLast = pLight->Intensity();
    for (int i = 31; i <= 60; ++i)
    {
        MSnLight::AnimationProcess(1, 0);
        EXPECT_GT(pLight->Intensity(), fLast) << "frame " << i;
        fLast = pLight->Intensity();
    }
    EXPECT_NEAR(fStep * 30.0f, fLast, 1e-3f);
    EXPECT_EQ(0, pLight->FlickerDuration());
    for (int i = 0; i < 100; ++i)
        MSnLight::AnimationProcess(1, 0);
    EXPECT_FLOAT_EQ(fLast, pLight->Intensity());
}

TEST_F(MSnLightTest, FlickerNeverTakesTheIntensityBelowZero)
{
    GUtSRand(1);
    MSnLight* pLight = Lit(MX_LIGHT_POINT, 0, 10.0f);
    pLight->SetFlicker(2, 0.0f, 0.0f, -1);
    pLight->FlickerNextFrame(1);
    pLight->FlickerNextFrame(1);
    // The target is 0 and the interval 2 frames, so the step is (0 - 10) / 2 = -5. Five more
    // frames would lead to -15, which is cut to 0. A duration of -1 does not count down.
    EXPECT_FLOAT_EQ(-5.0f, pLight->FlickerStep());
    pLight->FlickerNextFrame(5);
    EXPECT_FLOAT_EQ(0.0f, pLight->Intensity());
    EXPECT_EQ(-1, pLight->FlickerDuration());
}

TEST_F(MSnLightTest, TheMajorLightKeepsItsBaseIntensityAndGetsItBackWhenReplaced)
{
    MSnLight* pA = Lit(MX_LIGHT_DIRECTIONAL, 0, 0.8f);
    MSnLight* pB = Lit(MX_LIGHT_DIRECTIONAL, 0, 0.3f);
    pA->BecomeMajorLight();
    EXPECT_EQ(pA, m_Universe.MajorLight());
    EXPECT_FLOAT_EQ(0.8f, m_Universe.MajorLightBaseIntensity());
    // Changes the light but not the base of 0.8 stored in the universe, which is what the light
    // gets back when another one takes over.
    pA->Intensity(0.1f);
    pB->BecomeMajorLight();
    EXPECT_FLOAT_EQ(0.8f, pA->Intensity());
    EXPECT_FLOAT_EQ(0.3f, m_Universe.MajorLightBaseIntensity());
    m_Lights.clear();
    EXPECT_EQ(nullptr, m_Universe.MajorLight());
}
