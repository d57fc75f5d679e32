/*
 * Compares the spline interpolator with the linear one and checks it against values that can be
 * worked out by hand. A channel gets its interpolation mode first and its keys afterwards; the
 * interpolator it then holds is asked for positions and directions, partly through the base type
 * and partly through the spline type after a cast. The last test leaves the channel out and calls
 * the adapter functions over the spline library directly.
 */
#include "engine/effects/CSplineInterpolate.h"

#include "engine/effects/CBaseChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Time first, then the position, so {2, 4, -2, 1} is a key at time 2 standing at (4, -2, 1).
struct Key
{
    float t, x, y, z;
};

void Fill(CChannelData& d, int iMode, const std::vector<Key>& keys)
{
    d.SetInterpolation(iMode);
    for (const Key& k : keys)
    {
        CBaseFrame f(&d);
        f.m_fTime = k.t;
        f.m_Position = {k.x, k.y, k.z};
        d.AddKeyFrame(f);
    }
}

// Valid only after mode 1 has been set. RebuiltOnRefreshAndReleasedBelowThreeKeys holds the
// reference across key changes, so adding or removing a key must rebuild this object and not
// replace it.
CSplineInterpolate& Spline(CChannelData& d)
{
    CSplineInterpolate* p = dynamic_cast<CSplineInterpolate*>(d.m_pInterpolator);
    EXPECT_NE(p, nullptr);
    return *p;
}

TEST(EffectSpline, ModeOneMakesASplineInterpolator)
{
    CChannelData d;
    d.SetInterpolation(1);
    EXPECT_NE(dynamic_cast<CSplineInterpolate*>(d.m_pInterpolator), nullptr);
    d.SetInterpolation(0);
    EXPECT_EQ(dynamic_cast<CSplineInterpolate*>(d.m_pInterpolator), nullptr);
}

// Keys the spline must follow as the linear rule would.
struct LinearCase
{
    const char* pName;
    std::vector<Key> keys;
    // Expected HasSplines(). It is false where the times do not allow a curve, and the linear rule
    // then has to answer through the same object.
    bool bSplines;
};

TEST(EffectSpline, MovesAsTheLinearRuleWhereTheCurveIsStraightOrCannotBeMade)
{
    // Two keys are too few for a curve, and a repeated time is not a rising sequence. The even
    // line does get splines, but its steps are all (2, 1, -1) per unit of time, so the curve has
    // no bend and falls on the chords.
    const LinearCase cases[] = {
        {"two keys", {{0, 0, 0, 0}, {2, 4, -2, 1}}, false},
        {"even line", {{0, 0, 0, 0}, {1, 2, 1, -1}, {2, 4, 2, -2}, {3, 6, 3, -3}}, true},
        {"repeated time", {{0, 0, 0, 0}, {1, 5, 1, 0}, {1, 7, 2, 0}, {3, 1, 0, 4}}, false},
        {"all one time", {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}}, false},
    };
    // Covers times before the first key, on keys, between keys and past the last one; for the keys
    // that end at 1 or 2 the later entries are all past the end.
    const float afTimes[] = {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 2.75f, 3.0f, 9.0f};
    for (const LinearCase& c : cases)
    {
        SCOPED_TRACE(c.pName);
        CChannelData lin, spl;
        Fill(lin, 0, c.keys);
        Fill(spl, 1, c.keys);
        EXPECT_EQ(Spline(spl).HasSplines(), c.bSplines);
        for (float t : afTimes)
        {
            SCOPED_TRACE(t);
            // Evaluate leaves its result in m_Position, so it has to run on both interpolators
            // before the positions are compared. Its return value, false outside the keys, must
            // agree too.
            EXPECT_EQ(lin.m_pInterpolator->Evaluate(t), spl.m_pInterpolator->Evaluate(t));
            const EffectVector& a = lin.m_pInterpolator->m_Position;
            const EffectVector& b = spl.m_pInterpolator->m_Position;
            ASSERT_TRUE(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z));
            EXPECT_NEAR(a.x, b.x, 1e-5f);
            EXPECT_NEAR(a.y, b.y, 1e-5f);
            EXPECT_NEAR(a.z, b.z, 1e-5f);
            EffectVector da = lin.m_pInterpolator->DirectionAt(t), db = spl.m_pInterpolator->DirectionAt(t);
            EXPECT_NEAR(da.x, db.x, 1e-5f);
            EXPECT_NEAR(da.y, db.y, 1e-5f);
            EXPECT_NEAR(da.z, db.z, 1e-5f);
        }
    }
}

// With no bend at the two ends, the second derivative at the middle key is -3, which gives the
// cubic below. At t = 0.5 it yields 0.75 - 0.0625 = 0.6875, and symmetry gives the same at 1.5.
TEST(EffectSpline, ThreeKeysBulgeThroughTheMiddleKey)
{
    CChannelData d;
    Fill(d, 1, {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    CSplineInterpolate& s = Spline(d);
    ASSERT_TRUE(s.HasSplines());
    ASSERT_TRUE(s.Evaluate(0.5f));
    // Natural ends: x = 1.5 t - 0.5 t^3 on the first interval.
    EXPECT_NEAR(s.m_Position.x, 0.6875f, 1e-6f);
    // 0.5 is what the linear rule would give here, so this fails if the spline silently falls
    // back.
    EXPECT_GT(s.m_Position.x, 0.5f);
    ASSERT_TRUE(s.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(s.m_Position.x, 1.0f);
    ASSERT_TRUE(s.Evaluate(1.5f));
    EXPECT_NEAR(s.m_Position.x, 0.6875f, 1e-6f);
    // The slope is 1.5 - 1.5 t^2: zero at t = 1, where there is no direction to normalise, and
    // 1.125 at t = 0.5, which normalises to 1.
    EffectVector v = s.DirectionAt(1.0f);
    EXPECT_EQ(v.x, 0.0f) << "the top of the bulge";
    v = s.DirectionAt(0.5f);
    EXPECT_FLOAT_EQ(v.x, 1.0f) << "rising, normalised";
}

TEST(EffectSpline, AtAndPastTheLastKeyHoldsTheEndKeyWithoutNaN)
{
    CChannelData d;
    Fill(d, 1, {{0.1f, 0, 0, 0}, {0.7f, 3, 1, 2}, {1.3f, 1, 5, -2}});
    CSplineInterpolate& s = Spline(d);
    ASSERT_TRUE(s.HasSplines());
    EXPECT_FALSE(s.Evaluate(5.0f));
    EXPECT_EQ(s.m_Position.x, 1.0f);
    EXPECT_EQ(s.m_Position.y, 5.0f);
    EXPECT_EQ(s.m_Position.z, -2.0f);
    EXPECT_FALSE(s.Evaluate(-5.0f));
    EXPECT_EQ(s.m_Position.x, 0.0f);

    // A segment whose end lands just beyond the last key, as float sums can.
    CBaseInterpolateFrame seg = *s.m_Segments.back();
    // The sum of start and span lies above 1, where floats are twice as far apart as near the
    // span's 0.6. One step of the span could be rounded away, so two are taken. The segment is a
    // copy; the interpolator's own list stays unchanged.
    seg.m_fSpan = std::nextafter(seg.m_fSpan, 10.0f);
    seg.m_fSpan = std::nextafter(seg.m_fSpan, 10.0f);
    ASSERT_GT(static_cast<double>(seg.m_fStart + seg.m_fSpan), s.m_KeyTimes.back());
    s.InterpolatePosition(1.0f, seg);
    EXPECT_EQ(s.m_Position.x, 1.0f);
    EXPECT_EQ(s.m_Position.y, 5.0f);
    EXPECT_EQ(s.m_Position.z, -2.0f);
    EffectVector v = s.Direction(1.0f, seg);
    EXPECT_EQ(v.x, 0.0f) << "no slope outside the keys";
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    // For the unchanged last segment only finite numbers are asked for, not a particular
    // direction.
    v = s.Direction(1.0f, *s.m_Segments.back());
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(EffectSpline, RebuiltOnRefreshAndReleasedBelowThreeKeys)
{
    CChannelData d;
    Fill(d, 1, {{0, 0, 0, 0}, {1, 1, 0, 0}});
    CSplineInterpolate& s = Spline(d);
    EXPECT_FALSE(s.HasSplines());
    CBaseFrame k(&d);
    k.m_fTime = 2.0f;
    d.AddKeyFrame(k);
    ASSERT_TRUE(s.HasSplines());
    ASSERT_EQ(s.m_KeyTimes.size(), 3u);
    EXPECT_EQ(s.m_KeyTimes[2], 2.0);
    // A repeated time added later turns the curve off again.
    k.m_fTime = 1.0f;
    d.AddKeyFrame(k);
    EXPECT_FALSE(s.HasSplines());
    EXPECT_TRUE(s.m_KeyTimes.empty());
    // The keys are in time order 0, 1, 1, 2, so index 1 is one of the repeated pair. Removing it
    // leaves three rising times and the curve returns; removing one more leaves two keys and it
    // goes again.
    d.RemoveKeyFrame(d.m_Keys[1]);
    EXPECT_TRUE(s.HasSplines());
    d.RemoveKeyFrame(d.m_Keys[0]);
    EXPECT_FALSE(s.HasSplines());
    d.ClearKeyFrames();
    EXPECT_FALSE(s.HasSplines());
}

TEST(EffectSpline, AdapterRefusesWhatTheLibraryWouldAbortOn)
{
    const double aTimes[] = {0.0, 1.0, 2.0};
    const double aValues[] = {0.0, 1.0, 0.0};
    const double aRepeat[] = {0.0, 1.0, 1.0};
    const double aFalling[] = {2.0, 1.0, 0.0};
    const double aNaN[] = {0.0, std::nan(""), 2.0};
    EXPECT_EQ(CreateEffectSpline(aTimes, aValues, 2), nullptr);
    EXPECT_EQ(CreateEffectSpline(aRepeat, aValues, 3), nullptr);
    EXPECT_EQ(CreateEffectSpline(aFalling, aValues, 3), nullptr);
    EXPECT_EQ(CreateEffectSpline(aNaN, aValues, 3), nullptr);
    EffectSplineAxis* p = CreateEffectSpline(aTimes, aValues, 3);
    ASSERT_NE(p, nullptr);
    // A value no call would produce here, so the check after the refused calls shows that they
    // leave the output alone.
    double v = 7.0;
    EXPECT_FALSE(EvaluateEffectSpline(p, 2.0000001, v));
    EXPECT_FALSE(EvaluateEffectSplineSlope(p, -0.1, v));
    // NaN compares false with everything, so a test for "below the first or above the last" alone
    // would let it through.
    EXPECT_FALSE(EvaluateEffectSpline(p, std::nan(""), v));
    EXPECT_EQ(v, 7.0);
    // The last key's time itself is inside the range, although 2.0000001 is not: the limit has no
    // tolerance.
    EXPECT_TRUE(EvaluateEffectSpline(p, 2.0, v));
    EXPECT_NEAR(v, 0.0, 1e-12);
    ReleaseEffectSpline(p);
    ReleaseEffectSpline(nullptr);
}
} // namespace
