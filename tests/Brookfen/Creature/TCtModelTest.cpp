// The point-mass motion model and the systems that move combat objects.
#include "Brookfen/Creature/TCtModel.h"

#include "engine/effects/EffectUtil.h"
#include "support/EffectFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// A model at (x, 0, 0) heading along +x.
void Place(TCtMeModel& model, float x)
{
    // Twelve floats in four rows of three: side (0, -1, 0), forward (1, 0, 0), up (0, 0, 1), then
    // the position. The tests below read forward x at index 3 for the same reason.
    const float m[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, x, 0, 0};
    model.SetTransform(m);
}
} // namespace

TEST(TCtModelTest, WithoutForcesTheSpeedCarriesThePosition)
{
    TCtMeModel model;
    model.SetMass(1.0f);
    model.SetMaxSpeed(100.0f);
    Place(model, 0.0f);
    model.SetSpeed(3.0f);
    model.Update(1);
    model.Update(1);
    EXPECT_FLOAT_EQ(model.GetPosition()[0], 6.0f);
    EXPECT_FLOAT_EQ(model.GetVelocity().fMagnitude, 3.0f);
    EXPECT_EQ(model.GetAcceleration().fMagnitude, 0.0f);
}

TEST(TCtModelTest, AForceGrowsTheSpeedByItsShareOfTheMassUpToTheMaximum)
{
    // The gain per step varies at random around force / mass, 10 / 2 = 5, by up to five percent,
    // hence the bounds 4.75 and 5.25. The fixed seed makes a run repeatable; the 1e-4 allows for
    // float rounding.
    std::srand(7);
    TCtMeModel model;
    model.SetMass(2.0f);
    model.SetMaxSpeed(30.0f);
    Place(model, 0.0f);
    model.SetForce(5, 10.0f, 1, 0, 0);
    float fLast = 0.0f;
    for (int i = 0; i < 5; ++i)
    {
        model.Update(1);
        const float fGain = model.GetVelocity().fMagnitude - fLast;
        EXPECT_GE(fGain, 4.75f - 1e-4f) << i;
        EXPECT_LE(fGain, 5.25f + 1e-4f) << i;
        fLast = model.GetVelocity().fMagnitude;
    }
    // Five steps gave at least 5 * 4.75 = 23.75. Ten more would pass 70 without the limit, so
    // exactly 30 shows the clamp at work.
    for (int i = 0; i < 10; ++i)
        model.Update(1);
    EXPECT_FLOAT_EQ(model.GetVelocity().fMagnitude, 30.0f);
    // The frame turns along the velocity: forward +x, side (0, -1, 0), up +z.
    float m[12];
    model.GetTransform(m);
    EXPECT_FLOAT_EQ(m[3], 1.0f);
    EXPECT_FLOAT_EQ(m[1], -1.0f);
    EXPECT_FLOAT_EQ(m[8], 1.0f);
}

TEST(TCtModelTest, AMassNeverSetCountsAsOne)
{
    std::srand(1);
    TCtMeModel model;
    model.SetMaxSpeed(100.0f);
    Place(model, 0.0f);
    // SetMass is left out on purpose. Dividing by an unset mass of zero would give an infinite
    // speed; counted as one, the gain is 10 within five percent, 9.5 to 10.5.
    model.SetForce(1, 10.0f, 1, 0, 0);
    model.Update(1);
    EXPECT_TRUE(std::isfinite(model.GetVelocity().fMagnitude));
    EXPECT_GE(model.GetVelocity().fMagnitude, 9.5f - 1e-4f);
    EXPECT_LE(model.GetVelocity().fMagnitude, 10.5f + 1e-4f);
}

TEST(TCtModelTest, ARemoveOnPassSystemDropsWhatOvershootsTheTarget)
{
    TCtMeModel target, near, far;
    Place(target, 10.0f);
    for (TCtMeModel* p : {&near, &far})
    {
        p->SetMass(1.0f);
        p->SetMaxSpeed(100.0f);
        Place(*p, 0.0f);
    }
    // With the target at x = 10, one step takes near to 5, short of it, and far to 15, beyond it.
    near.SetSpeed(5.0f);
    far.SetSpeed(15.0f);
    TCtMechinacsSystem system;
    system.Add(&near);
    system.Add(&far);
    system.SetTarget(&target);
    system.SetRemoveOnPass(TRUE);
    // A new system is inactive: it reports no removals and leaves its objects where they are.
    EXPECT_EQ(system.Update(1), 0);
    EXPECT_EQ(near.GetPosition()[0], 0.0f);
    system.SetActive(TRUE);
    EXPECT_EQ(system.Update(1), 1);
    EXPECT_EQ(system.Contains(&far), 0);
    EXPECT_EQ(system.Contains(&near), 1);
    // The object is moved before the pass test drops it, so it keeps the position of the step that
    // removed it.
    EXPECT_FLOAT_EQ(far.GetPosition()[0], 15.0f);
    EXPECT_EQ(system.Remove(&near), 1);
    EXPECT_EQ(system.Remove(&near), 0);
    EXPECT_EQ(system.GetCount(), 0);
}

TEST(TCtModelTest, ATargetOrientedSystemSteersForceOneAtTheTarget)
{
    std::srand(3);
    TCtMeModel target, object;
    const float t[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 100, 0};
    target.SetTransform(t);
    object.SetMass(1.0f);
    object.SetMaxSpeed(50.0f);
    Place(object, 0.0f);
    TCtTargetOriented system;
    system.Add(&object);
    system.SetTarget(&target);
    system.SetForce(4.0f);
    system.SetActive(TRUE);
    // The object faces +x, yet the pull is along +y. The velocity's y is a unit direction, its
    // length being kept in fMagnitude. The weakest draw gives 4 * 0.95 = 3.8, above the 3.7 asked
    // for.
    system.Update(1);
    EXPECT_NEAR(object.GetVelocity().y, 1.0f, 1e-5f);
    EXPECT_GT(object.GetPosition()[1], 3.7f);
}

TEST(TCtModelTest, AnEffectObjectKeepsTheFileItShowsAndReplacesAnother)
{
    ResetEffectClock();
    TempFolder current(true);
    qmtest::RecordingEffectEngine engine;
    qmtest::EffectKinds kinds;
    qmtest::EffectChannelSpec c;
    c.keys = qmtest::KeysAt(0.0f, 1.0f);
    const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
    current.Write("data/efficacy/spark.ef", std::string(bytes.begin(), bytes.end()));
    current.Write("data/efficacy/flame.ef", std::string(bytes.begin(), bytes.end()));
    {
        // The inner block ends the object before the clock is reset again, while the engine and
        // effect kinds it relies on still exist.
        TCtMechinacsEffectObject object(0);
        object.SetEffect("spark");
        const int iID = object.GetEffectID();
        TSFX* pSpark = object.GetSFXManager().GetSFx(iID);
        ASSERT_NE(pSpark, nullptr);
        EXPECT_EQ(pSpark->m_uLoop, 1);
        // The time serves as a mark: restarting the effect would lose 0.5, so finding it again
        // proves that the same name left the running effect alone.
        pSpark->m_fCurrentTime = 0.5f;
        object.SetEffect("spark");
        EXPECT_EQ(object.GetEffectID(), iID);
        EXPECT_EQ(object.GetSFXManager().GetSFx(iID), pSpark);
        EXPECT_FLOAT_EQ(pSpark->m_fCurrentTime, 0.5f);
        object.SetEffect("flame");
        EXPECT_EQ(object.GetSFXManager().GetCount(), 1);
        ASSERT_NE(object.GetSFXManager().GetSFx(object.GetEffectID()), nullptr);
        const std::string sFile = object.GetSFXManager().GetSFx(object.GetEffectID())->GetFileName();
        EXPECT_NE(sFile.find("flame"), std::string::npos) << sFile;
    }
    ResetEffectClock();
}
