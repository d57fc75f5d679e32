// The interior light sequence on a clock that moves only when told to.
#include "Brookfen/House/THsHouseELightSystem.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Rgb = std::array<float, 3>;

// Stands in for the real light by overriding the two calls through which the sequence shows
// itself. The index in m_vSet is the order in which colours were set.
class RecordingLight : public THsHouseELightSystem
{
  public:
    void SetLight(float r, float g, float b) override { m_vSet.push_back({r, g, b}); }
    void ResetLight() override { ++m_iResets; }
    std::vector<Rgb> m_vSet;
    int m_iResets = 0;
};

THsHouseELightController Step(float r, float g, float b, int iFade, float fFade, float fPlay)
{
    THsHouseELightController c;
    c.m_vColor[0] = r;
    c.m_vColor[1] = g;
    c.m_vColor[2] = b;
    c.m_iFade = iFade;
    c.m_fFadeTime = fFade;
    c.m_fPlayTime = fPlay;
    return c;
}

// The clock moves before Update so that the update sees the new time; one tick makes one Update
// however long the step is.
void Tick(FakeClock& clock, RecordingLight& light, double dSeconds)
{
    clock.Advance(dSeconds);
    light.Update();
}
} // namespace

TEST(THsHouseELightSystemTest, OneControllerIsSetOnceAndStays)
{
    FakeClock clock;
    RecordingLight light;
    // SetControllers is also called with THsELightPoint vectors in this file, so the element type
    // is spelled out.
    light.SetControllers(std::vector<THsHouseELightController>{Step(1, 0, 0, 1, 3, 5)});
    for (int i = 0; i < 20; ++i)
        Tick(clock, light, 1.0);
    // Twenty seconds pass a play time of 5 s several times, but with no second controller there is
    // nothing to change to, even with the fade flag set.
    ASSERT_EQ(1u, light.m_vSet.size());
    EXPECT_EQ((Rgb{1, 0, 0}), light.m_vSet[0]);
}

TEST(THsHouseELightSystemTest, TwoWithoutFadeAlternateEveryPlayTime)
{
    FakeClock clock;
    RecordingLight light;
    // The fade flag is 0, so the fade time of 3 s plays no part. Colours are set at 0, 2, 4 and 6
    // s, four in all.
    light.SetControllers(std::vector<THsHouseELightController>{Step(1, 0, 0, 0, 3, 2), Step(0, 1, 0, 0, 3, 2)});
    Tick(clock, light, 1.0); // held: nothing new
    // The one entry comes from SetControllers itself, which shows the first colour before any
    // Update.
    EXPECT_EQ(1u, light.m_vSet.size());
    Tick(clock, light, 1.0);
    Tick(clock, light, 2.0);
    Tick(clock, light, 2.0);
    ASSERT_EQ(4u, light.m_vSet.size());
    EXPECT_EQ((Rgb{1, 0, 0}), light.m_vSet[0]);
    EXPECT_EQ((Rgb{0, 1, 0}), light.m_vSet[1]);
    EXPECT_EQ((Rgb{1, 0, 0}), light.m_vSet[2]);
    EXPECT_EQ((Rgb{0, 1, 0}), light.m_vSet[3]);
    EXPECT_FALSE(light.IsFading());
}

TEST(THsHouseELightSystemTest, AFadeStepsTowardsTheNextColourAndEndsOnIt)
{
    FakeClock clock;
    RecordingLight light;
    // 0.1 s of fade: three ticks of a third each.
    light.SetControllers(std::vector<THsHouseELightController>{Step(0, 0, 0, 1, 0.1f, 1), Step(0.9f, 0, 0, 0, 1, 1)});
    // The end of the play time and the first fade step fall in the same Update: a third of the way
    // from 0 to 0.9 is 0.3.
    Tick(clock, light, 1.0);
    EXPECT_TRUE(light.IsFading());
    ASSERT_EQ(2u, light.m_vSet.size());
    EXPECT_NEAR(0.3f, light.m_vSet[1][0], 1e-5);
    Tick(clock, light, 0.03);
    EXPECT_NEAR(0.6f, light.m_vSet[2][0], 1e-5);
    Tick(clock, light, 0.08); // the fade is over: the next colour exactly
    EXPECT_FALSE(light.IsFading());
    // Compared exactly, not with a tolerance: the last step must set the target itself, since a
    // sum of thirds could miss it by rounding.
    EXPECT_EQ((Rgb{0.9f, 0, 0}), light.m_vSet.back());

    // 0.01 s truncates to no tick: one step, the target at once.
    RecordingLight quick;
    quick.SetControllers(std::vector<THsHouseELightController>{Step(0, 0, 0, 1, 0.01f, 1), Step(0, 0, 1, 1, 1, 1)});
    Tick(clock, quick, 1.0);
    // The starting colour and the target, with no colour between them.
    ASSERT_EQ(2u, quick.m_vSet.size());
    EXPECT_EQ((Rgb{0, 0, 1}), quick.m_vSet[1]);
}

TEST(THsHouseELightSystemTest, ListsAreCutAtTwelveAndAnEmptyOneResets)
{
    FakeClock clock;
    RecordingLight light;
    std::vector<THsHouseELightController> fifteen;
    // The red channel carries the position in the list, so the last controller's 11 shows that the
    // first twelve were kept and the tail was cut.
    for (int i = 0; i < 15; ++i)
        fifteen.push_back(Step((float)i, 0, 0, 0, 1, 1));
    light.SetControllers(fifteen);
    EXPECT_EQ(12, light.GetControllerCount());
    // A full list answers null, so a caller has to test the result before filling it in.
    EXPECT_EQ(nullptr, light.AddController());
    EXPECT_EQ(11.0f, light.GetControllers().back()->m_vColor[0]);
    EXPECT_EQ(0, light.m_iResets);

    light.SetControllers(std::vector<THsHouseELightController>{});
    EXPECT_EQ(1, light.m_iResets);
    EXPECT_EQ(0, light.GetControllerCount());
    Tick(clock, light, 10.0);
    // The single colour is the one from the long list: the empty list sets none, and later updates
    // have nothing to play.
    EXPECT_EQ(1u, light.m_vSet.size());
}

TEST(THsHouseELightSystemTest, ServerTimesAreClampedBeforeTheTickCount)
{
    FakeClock clock;
    RecordingLight light;
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    std::vector<THsELightPoint> points(3);
    // Out-of-range and non-finite times are treated differently. A finite 1e30 is cut to
    // kMaxSeconds and -4 is raised to 0, but NaN and infinity fall back to 3 s for a fade and 5 s
    // for a play time. Infinity therefore does not become the maximum.
    points[0].m_fFadeTime = 1e30f;
    points[0].m_fPlayTime = kNaN;
    points[1].m_fFadeTime = kNaN;
    points[1].m_fPlayTime = -4.0f;
    points[2].m_fFadeTime = std::numeric_limits<float>::infinity();
    light.SetControllers(points);
    // Copied into a vector for access by index; the pointers are still those of the light's own
    // controllers.
    const std::vector<THsHouseELightController*> v(light.GetControllers().begin(), light.GetControllers().end());
    ASSERT_EQ(3u, v.size());
    EXPECT_EQ(THsHouseELightSystem::kMaxSeconds, v[0]->m_fFadeTime);
    EXPECT_EQ(5.0f, v[0]->m_fPlayTime);
    EXPECT_EQ(3.0f, v[1]->m_fFadeTime);
    EXPECT_EQ(0.0f, v[1]->m_fPlayTime);
    EXPECT_EQ(3.0f, v[2]->m_fFadeTime);
    // The long fade starts after the play time of 5 s and computes its steps without overflow.
    Tick(clock, light, 5.0);
    EXPECT_TRUE(light.IsFading());
    // Covers the starting colour as well as the first step of the long fade, where an overflowing
    // tick count would show up as a non-finite value.
    for (const Rgb& c : light.m_vSet)
        for (float f : c)
            EXPECT_TRUE(std::isfinite(f));
}
