/*
 * Checks key frames, the interpolation between them, their file record and the engine material
 * made from a texture name. Adding or removing a key re-sorts the channel data and rebuilds the
 * segments, so the interpolator can be evaluated straight afterwards. Evaluate reports whether a
 * segment held the time and leaves its values in the interpolator's own fields, which keep what an
 * earlier call wrote when nothing new is stored.
 */
#include "engine/effects/CBaseFrame.h"

#include "engine/effects/CBaseChannel.h"
#include "engine/effects/CEffectEngine.h"
#include "support/EffectFixtures.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace
{
void AddKey(CChannelData& d, float t, float x, float fAlpha = 1.0f)
{
    CBaseFrame k(&d);
    k.m_fTime = t;
    k.m_Position.x = x;
    k.m_fAlpha = fAlpha;
    d.AddKeyFrame(k);
}

TEST(EffectKeyFrames, OneKeyGivesNoSegmentAndLeavesTheOutput)
{
    CChannelData d;
    d.SetInterpolation(0);
    AddKey(d, 2.0f, 5.0f);
    // One key still sets the range, from 2 to 2, but gives no segment. Evaluate fails and x stays
    // 0 instead of becoming 5.
    EXPECT_EQ(d.m_fStart, 2.0f);
    EXPECT_EQ(d.m_fEnd, 2.0f);
    EXPECT_EQ(d.m_pInterpolator->GetSegmentCount(), 0);
    EXPECT_FALSE(d.m_pInterpolator->Evaluate(2.0f));
    EXPECT_EQ(d.m_pInterpolator->m_Position.x, 0.0f);
}

TEST(EffectKeyFrames, LinearValuesInsideAndOutsideTheRange)
{
    CChannelData d;
    d.SetInterpolation(0);
    AddKey(d, 0.0f, 0.0f, 0.0f);
    AddKey(d, 2.0f, 10.0f, 1.0f);
    CBaseInterpolate& i = *d.m_pInterpolator;
    EXPECT_TRUE(i.Evaluate(0.5f));
    EXPECT_FLOAT_EQ(i.m_Position.x, 2.5f);
    EXPECT_FLOAT_EQ(i.m_fAlpha, 0.25f);
    // Segments exclude their end. Exactly at 2.0 nothing is written and 2.5 remains from the call
    // before; past either end the nearest key's value is written, though the result is still
    // false.
    EXPECT_FALSE(i.Evaluate(2.0f)) << "the last key's time falls in no segment";
    EXPECT_FLOAT_EQ(i.m_Position.x, 2.5f);
    EXPECT_FALSE(i.Evaluate(3.0f));
    EXPECT_FLOAT_EQ(i.m_Position.x, 10.0f);
    EXPECT_FALSE(i.Evaluate(-1.0f));
    EXPECT_FLOAT_EQ(i.m_Position.x, 0.0f);
    EffectVector v = i.DirectionAt(1.0f);
    // The direction has unit length: x moves 5 per second, yet the result is 1.
    EXPECT_FLOAT_EQ(v.x, 1.0f);
}

TEST(EffectKeyFrames, EqualTimesInsertAfterAndMakeAnEmptySegment)
{
    CChannelData d;
    d.SetInterpolation(0);
    AddKey(d, 1.0f, 1.0f);
    AddKey(d, 1.0f, 2.0f);
    AddKey(d, 3.0f, 3.0f);
    ASSERT_EQ(d.GetKeyCount(), 3);
    EXPECT_EQ(d.m_Keys[1]->m_Position.x, 2.0f) << "a key of an existing time goes after it";
    // The first segment runs from 1 to 1. At 1.0 the segment after it must be chosen, which gives
    // 2 and avoids dividing by a span of zero.
    EXPECT_EQ(d.m_Keys[0]->m_fSpan, 0.0f);
    EXPECT_TRUE(d.m_pInterpolator->Evaluate(1.0f));
    EXPECT_FLOAT_EQ(d.m_pInterpolator->m_Position.x, 2.0f);
    d.RemoveKeyFrame(d.m_Keys[0]);
    EXPECT_EQ(d.GetKeyCount(), 2);
    EXPECT_EQ(d.m_pInterpolator->GetSegmentCount(), 1);
}

TEST(EffectKeyFrames, RecordRoundTripDropsSpareColoursAndCutsAlpha)
{
    EffectFileBytes b;
    EffectKeySpec spec;
    spec.fTime = 0.5f;
    spec.afRotation[0] = 0.0f;
    spec.afRotation[3] = 2.0f; // normalised when read
    spec.fAlpha = 1.5f;
    spec.afColour[1] = 0.25f;
    AppendKey(b, spec);
    ASSERT_EQ(b.Size(), 112u);
    CEffectReader in(b.Bytes().data(), b.Size());
    CBaseFrame k(nullptr);
    EXPECT_EQ(k.Load(in), 1);
    EXPECT_EQ(in.Left(), 0u);
    EXPECT_EQ(k.m_fTime, 0.5f);
    EXPECT_EQ(k.m_Rotation.w, 1.0f);
    EXPECT_EQ(k.m_fAlpha, 1.0f);
    EXPECT_EQ(k.m_Colour.g, 0.25f);

    CEffectWriter out;
    k.Save(out);
    // The expected record holds what reading made of the input: w = 2 became 1 and alpha 1.5
    // became 1. Writing the record fills the spare fields from the colour.
    spec.afRotation[3] = 1.0f;
    spec.fAlpha = 1.0f;
    spec.bSpareAsColour = true;
    EffectFileBytes want;
    AppendKey(want, spec);
    EXPECT_EQ(out.Bytes(), want.Bytes());
}

TEST(EffectKeyFrames, NewKeysTakeTheMaterialsColours)
{
    CChannelData d;
    d.m_Material.m_Colour = {0.5f, 0.25f, 0.125f};
    d.m_Material.m_fDefaultAlpha = 0.75f;
    CBaseFrame k(&d);
    EXPECT_EQ(k.m_Colour.g, 0.25f);
    EXPECT_EQ(k.m_fAlpha, 0.75f);
}

// The folder and extension are dropped for the engine's name, so all four names ask for fire. The
// ending has to be all lower or all upper case to count as animated. An empty name makes no
// material and leaves the index at -1.
TEST(EffectMaterial, AnimatedOnlyForIflInOneCase)
{
    RecordingEffectEngine engine;
    struct Case
    {
        const char* pName;
        int iAnimated;
        const char* pCall;
    } cases[] = {
        {"fx\\fire.ifl", 1, "material fire"},
        {"fire.IFL", 1, "material fire"},
        {"fire.Ifl", 0, "material fire"},
        {"fire", 0, "material fire"},
    };
    for (const Case& c : cases)
    {
        CBaseMaterial m;
        std::snprintf(m.m_acTextureName, sizeof m.m_acTextureName, "%s", c.pName);
        m.CreateEngineMaterial();
        EXPECT_EQ(m.m_iAnimated, c.iAnimated) << c.pName;
        EXPECT_NE(m.m_iEngineMaterial, -1);
        EXPECT_EQ(engine.calls.back(), c.pCall);
        m.ReleaseEngineMaterial();
        EXPECT_EQ(m.m_iEngineMaterial, -1);
    }
    CBaseMaterial empty;
    empty.CreateEngineMaterial();
    EXPECT_EQ(empty.m_iEngineMaterial, -1);
}
} // namespace
