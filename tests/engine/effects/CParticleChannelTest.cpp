/*
 * Drives particle channels through whole effects built in memory: a spec becomes file bytes, a
 * channel manager loads them, and frames run with the manager's step and time set by hand.
 * Single-value ranges make the particles predictable, and tests then overwrite ages or positions
 * in the slots to reach the case they want. The global density fixes the number of slots at load,
 * intensity decides how many of the leading slots are live, and the mesh holds four vertices per
 * slot in the same order. The later tests cover saving, copying, damaged files and channels that
 * name each other as paths.
 */
#include "engine/effects/CParticleChannel.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/CPathChannel.h"
#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
template <class T> CBaseChannel* MakeKind(CChannelManager* pOwner, CChannelData* pShared)
{
    return new T(pOwner, pShared);
}

// Ranges of one value each, so that every spawned particle is the same: life 2, speed 10, width 2,
// direction +x, no wander.
EffectParticleSpec FixedParticle(int iMax)
{
    EffectParticleSpec p;
    p.iMaxCount = iMax;
    p.fLifeMin = p.fLifeMax = 2.0f;
    p.fSpeedMin = p.fSpeedMax = 10.0f;
    p.fWanderMin = p.fWanderMax = 100.0f;
    p.afDirectionMin[0] = p.afDirectionMax[0] = 1.0f;
    p.afDirectionMin[1] = p.afDirectionMax[1] = 0.0f;
    p.afDirectionMin[2] = p.afDirectionMax[2] = 0.0f;
    return p;
}

EffectChannelSpec ParticleChannel(const EffectParticleSpec& p, float t0 = 0.0f, float t1 = 10.0f)
{
    EffectChannelSpec c;
    c.sType = "PARTICLE";
    // Start() looks the channel up by this name, so a test that loads two particle channels has to
    // rename the second.
    c.sName = "Particle_1";
    c.keys = KeysAt(t0, t1);
    c.ownFields = ParticleFields(p);
    return c;
}

class ParticleTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetEffectClock();
        SetEffectEnvironment(0x01000001, 0x03000001, 0, 0);
        SetEffectViewMatrix(EffectMatrix{});
        SetEffectChannelFactory(EFFECT_PATH, MakeKind<CPathChannel>);
    }
    void TearDown() override
    {
        // Density is global and outlives the test; left at 0.5 it would halve the slots of
        // channels loaded by later ones.
        SetParticleDensity(1.0f);
        SetEffectEnvironment(0, 0, 0, 0);
        ResetEffectClock();
    }
    // Loaded, shown and started at time 0.5 with no step, so that later frames act on known particles.
    CParticleChannel* Start(CChannelManager& e, const std::vector<EffectChannelSpec>& channels)
    {
        std::vector<uint8_t> bytes = EffectFile(channels);
        // The counter gives each load in a test its own file name. A failed load returns null, so
        // callers assert on the result before using it.
        if (!e.LoadFromMemory(("particles" + std::to_string(m_iFiles++) + ".ef").c_str(), bytes.data(), bytes.size(),
                              true, true))
            return nullptr;
        // The particles' step is read from the manager, not passed to UpdateChannels. A step of
        // zero leaves the new particles at age 0 in their birth place.
        e.m_fFrameStep = 0.0f;
        e.m_fCurrentTime = 0.5f;
        e.UpdateChannels(0.5f, false);
        return dynamic_cast<CParticleChannel*>(e.FindChannel("Particle_1"));
    }
    void Frame(CChannelManager& e, float t, float dt)
    {
        e.m_fFrameStep = dt;
        e.m_fCurrentTime = t;
        e.UpdateChannels(t, false);
    }

    RecordingEffectEngine m_Engine;
    EffectKinds m_Kinds;
    LogCapture m_Log;
    int m_iFiles = 0;
};

TEST_F(ParticleTest, DensityScalesTheSlotsOfChannelsLoadedAfterwards)
{
    struct Case
    {
        int32_t iMax;
        float fDensity;
        int iWantSlots;
    } cases[] = {{100, 0.5f, 50}, {3, 0.5f, 1}, {40, 1.0f, 40}, {5000, 1.0f, 2000}, {2147483647, 4.0f, 2000}, {10, 0.0f, 0}};
    // Density has to be set before the load. The product is cut to a whole number, 3 x 0.5 = 1.5
    // giving 1, and capped at 2000, even for 2147483647 x 4, which does not fit an int.
    for (const Case& c : cases)
    {
        SetParticleDensity(c.fDensity);
        CChannelManager e;
        CParticleChannel* p = Start(e, {ParticleChannel(FixedParticle(c.iMax))});
        ASSERT_NE(p, nullptr) << c.iMax;
        EXPECT_EQ(p->m_iMaxCount, c.iWantSlots) << c.iMax << " x " << c.fDensity;
        EXPECT_EQ(p->GetParticles().size(), static_cast<size_t>(c.iWantSlots));
        EXPECT_EQ(p->GetLiveCount(), c.iWantSlots);
        EXPECT_EQ(p->GetData()->m_Mesh.m_iVertexCount, 4 * c.iWantSlots);
        EXPECT_EQ(p->GetNode() != 0, c.iWantSlots > 0) << "no slots give no node";
    }
}

TEST_F(ParticleTest, IntensityKeepsAFractionLiveAndCollapsesTheRest)
{
    CChannelManager e;
    CParticleChannel* p = Start(e, {ParticleChannel(FixedParticle(40))});
    ASSERT_NE(p, nullptr);
    // Spread the quads away from the origin first.
    for (EffectParticle& q : p->GetParticles())
        q.m_Position = {5.0f, 5.0f, 5.0f};
    p->UpdateVisibility(false);
    const CEffectMesh& mesh = p->GetData()->m_Mesh;
    ASSERT_NE(mesh.m_Vertices[40].x, 0.0f);

    // 40 x 0.25 = 10 live particles own vertices 0 to 39. SetIntensity itself moves the other 120
    // vertices to the origin, where their quads have no area, so no further update is needed to
    // hide them.
    p->SetIntensity(0.25f);
    EXPECT_EQ(p->GetLiveCount(), 10);
    EXPECT_NE(mesh.m_Vertices[39].x, 0.0f) << "quad 9 stays";
    for (int v = 40; v < 160; ++v)
        ASSERT_TRUE(mesh.m_Vertices[v].x == 0.0f && mesh.m_Vertices[v].y == 0.0f && mesh.m_Vertices[v].z == 0.0f) << v;

    // Intensity is held between 0 and 1, and NaN counts as 0. The last case shows that slots
    // switched off come back: 20 are live again after none.
    const struct
    {
        float f;
        int iLive;
    } cases[] = {{2.0f, 40}, {1.0f, 40}, {0.0f, 0}, {-1.0f, 0}, {NAN, 0}, {0.5f, 20}};
    for (const auto& c : cases)
    {
        p->SetIntensity(c.f);
        EXPECT_EQ(p->GetLiveCount(), c.iLive) << c.f;
    }
}

TEST_F(ParticleTest, RestartAppliesTheEffectsIntensity)
{
    CChannelManager e;
    CParticleChannel* p = Start(e, {ParticleChannel(FixedParticle(40))});
    ASSERT_NE(p, nullptr);
    e.m_fIntensity = 0.5f;
    p->Restart();
    EXPECT_EQ(p->GetLiveCount(), 20);
}

TEST_F(ParticleTest, EndOfLifeRemovesOrRebirthsAndTheSlotsNewParticleMovesThisFrame)
{
    struct Case
    {
        const char* pWhat;
        int32_t iRemoveAtEnd;
        bool bFading;
        int iWantLive;
        int iWantSlot0Index;
        float fWantSlot0Age;
    } cases[] = {
        {"removed: the last one takes the slot and ages once", 1, false, 2, 2, 0.1f},
        {"reborn in place", 0, false, 3, 0, 0.0f},
        {"fading: neither", 0, true, 3, 0, 2.05f},
        {"fading still removes", 1, true, 2, 2, 0.1f},
    };
    for (const Case& c : cases)
    {
        EffectParticleSpec spec = FixedParticle(3);
        spec.iRemoveAtEnd = c.iRemoveAtEnd;
        CChannelManager e;
        CParticleChannel* p = Start(e, {ParticleChannel(spec)});
        ASSERT_NE(p, nullptr);
        // One step of 0.1 takes this particle to 2.05, past its life of 2, while the other two go
        // from 0 to 0.1.
        p->GetParticles()[0].m_fAge = 1.95f;
        p->SetFading(c.bFading);
        Frame(e, 0.6f, 0.1f);
        EXPECT_EQ(p->GetLiveCount(), c.iWantLive) << c.pWhat;
        // This is slot 0, not a fixed particle. On removal the last particle, index 2, moves into
        // it and still has to take its step, hence age 0.1; if the loop went straight on to slot 1
        // it would stay at 0. A reborn particle keeps index 0 and waits at age 0 for the next
        // frame.
        const EffectParticle& q = p->GetParticles()[0];
        EXPECT_EQ(q.m_iIndex, c.iWantSlot0Index) << c.pWhat;
        EXPECT_NEAR(q.m_fAge, c.fWantSlot0Age, 1e-5) << c.pWhat;
        // Slot 1 must step exactly once, also when slot 0 was handled twice because of a removal.
        EXPECT_NEAR(p->GetParticles()[1].m_fAge, 0.1f, 1e-5) << c.pWhat;
    }
}

TEST_F(ParticleTest, ParticlesMoveAndTurnTowardTheOriginAtTheHomingStrength)
{
    for (float fHoming : {3.0f, 0.0f})
    {
        EffectParticleSpec spec = FixedParticle(1);
        spec.fHoming = fHoming;
        CChannelManager e;
        CParticleChannel* p = Start(e, {ParticleChannel(spec)});
        ASSERT_NE(p, nullptr);
        EffectParticle& q = p->GetParticles()[0];
        q.m_Position = {10.0f, 10.0f, 0.0f};
        Frame(e, 0.6f, 0.1f);
        // This holds with homing too: the move uses the direction from before the turn, so the
        // turn first shows in the next frame's move.
        EXPECT_NEAR(q.m_Position.x, 11.0f, 1e-5) << "speed 10 for 0.1 s along +x";
        if (fHoming > 0.0f)
        {
            EXPECT_LT(q.m_Direction.y, -0.1f) << "turned toward the origin";
            EXPECT_LT(q.m_Direction.x, 1.0f);
        }
        else
        {
            EXPECT_EQ(q.m_Direction.x, 1.0f);
            EXPECT_EQ(q.m_Direction.y, 0.0f);
        }
        EXPECT_NEAR(VectorLength(q.m_Direction), 1.0f, 1e-5);
    }
}

TEST_F(ParticleTest, DecelerationSlowsLinearlyOverTheLife)
{
    EffectParticleSpec spec = FixedParticle(1);
    spec.iDecelerate = 1;
    spec.fHoming = 0.0f;
    CChannelManager e;
    CParticleChannel* p = Start(e, {ParticleChannel(spec)});
    ASSERT_NE(p, nullptr);
    p->GetParticles()[0].m_fAge = 1.5f;
    // The speed comes from the age before the step; 1.6 instead of 1.5 would give 2.
    Frame(e, 0.6f, 0.1f);
    EXPECT_NEAR(p->GetParticles()[0].m_fSpeed, 2.5f, 1e-5) << "10 x (1 - 1.5 / 2)";
}

TEST_F(ParticleTest, ParticlesFollowAPathAndAreRebornAtItsEnd)
{
    EffectChannelSpec path;
    path.sType = "PATH";
    path.sName = "Track";
    path.keys = KeysAt(0.0f, 1.0f);
    // The path is a straight line of length 10, so at speed 10 it ends at age 1, before the life
    // of 2 runs out.
    path.keys[1].afPosition[0] = 10.0f;
    EffectParticleSpec spec = FixedParticle(1);
    spec.sPath = "Track";
    spec.fHoming = 1.0f; // all path
    CChannelManager e;
    CParticleChannel* p = Start(e, {path, ParticleChannel(spec)});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetPathChannel(), nullptr);
    EffectParticle& q = p->GetParticles()[0];
    EXPECT_EQ(q.m_Position.x, 0.0f) << "born at the path's first key";
    q.m_fAge = 0.5f;
    Frame(e, 0.6f, 0.1f);
    EXPECT_NEAR(q.m_Position.x, 5.0f, 1e-4) << "half the length of 10 at speed 10";
    q.m_fAge = 1.0f;
    q.m_Position = {3.0f, 3.0f, 3.0f};
    // At age 1 the path is used up. The particle is reborn first and then steps, so it ends at
    // 0.1, whereas the end of life leaves a reborn particle at 0. The position set off the path is
    // replaced by one on it.
    Frame(e, 0.7f, 0.1f);
    EXPECT_NEAR(q.m_fAge, 0.1f, 1e-5) << "reborn at the path's end";
    EXPECT_EQ(q.m_Position.y, 0.0f);
}

TEST_F(ParticleTest, QuadShapesFollowTheBillboardMode)
{
    // Width 2 and height 4 give half sizes 1 and 2. Mode 0 is a rectangle in the XY plane, mode 1
    // folds both top corners into one point and leaves a triangle, and mode 2 lies in the XZ plane
    // with its height along z, the direction set below.
    struct Case
    {
        int32_t iMode;
        EffectVector want[4];
    } cases[] = {
        {0, {{-1, -2, 0}, {1, -2, 0}, {1, 2, 0}, {-1, 2, 0}}},
        {1, {{-1, -2, 0}, {1, -2, 0}, {0, 2, 0}, {0, 2, 0}}},
        {2, {{-1, 0, 2}, {1, 0, 2}, {1, 0, -2}, {-1, 0, -2}}},
    };
    for (const Case& c : cases)
    {
        CChannelManager e;
        CParticleChannel* p = Start(e, {ParticleChannel(FixedParticle(1))});
        ASSERT_NE(p, nullptr);
        p->SetBillboardMode(c.iMode);
        EffectParticle& q = p->GetParticles()[0];
        q.m_Position = {0, 0, 0};
        q.m_fWidth = 2.0f;
        q.m_fHeight = 4.0f;
        q.m_Direction = {0, 0, 1};
        // Start() has already run a frame, so earlier updates are dropped to count just the one
        // from the next call.
        m_Engine.vertexUpdates.clear();
        p->UpdateVisibility(false);
        const CEffectMesh& mesh = p->GetData()->m_Mesh;
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(mesh.m_Vertices[k].x, c.want[k].x, 1e-5) << c.iMode << " " << k;
            EXPECT_NEAR(mesh.m_Vertices[k].y, c.want[k].y, 1e-5) << c.iMode << " " << k;
            EXPECT_NEAR(mesh.m_Vertices[k].z, c.want[k].z, 1e-5) << c.iMode << " " << k;
        }
        ASSERT_EQ(m_Engine.vertexUpdates.size(), 1u);
        EXPECT_EQ(m_Engine.vertexUpdates[0], std::to_string(p->GetNode()) + " 3 4") << "positions and colours";
        EXPECT_EQ(m_Engine.updatedVertices[2], c.want[0].z);
    }
}

TEST_F(ParticleTest, FadesScaleTheAlphaByTheFractionOfLife)
{
    // Fractions are of the life of 2: age 1.5 is 0.75, and a fade out from 0.5 gives (1 - 0.75) /
    // (1 - 0.5) = 0.5, cut to alpha 127. With both fades at age 0.5, the fade out gives 0.75 / 0.9
    // x 255, cut to 212, and the fade in's 127 is lost.
    struct Case
    {
        const char* pWhat;
        int32_t iFadeIn;
        float fFadeInEnd;
        int32_t iFadeOut;
        float fFadeOutStart;
        float fAge;
        uint32_t uWantAlpha;
    } cases[] = {
        {"fade out half way", 0, 0.5f, 1, 0.5f, 1.5f, 127},
        {"fade in half way", 1, 0.5f, 0, 0.5f, 0.5f, 127},
        {"both: the fade out wins", 1, 0.5f, 1, 0.1f, 0.5f, 212},
        {"fade out at the end of life", 0, 0.5f, 1, 0.5f, 2.0f, 0},
        {"no fades: the mesh's white stays", 0, 0.5f, 0, 0.5f, 1.0f, 255},
        {"outside the fades: left as the birth frame's fade-in wrote it", 1, 0.1f, 1, 0.9f, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        EffectParticleSpec spec = FixedParticle(1);
        spec.iFadeIn = c.iFadeIn;
        spec.fFadeInEnd = c.fFadeInEnd;
        spec.iFadeOut = c.iFadeOut;
        spec.fFadeOutStart = c.fFadeOutStart;
        CChannelManager e;
        CParticleChannel* p = Start(e, {ParticleChannel(spec)});
        ASSERT_NE(p, nullptr);
        p->GetParticles()[0].m_fAge = c.fAge;
        // Called without Frame, so the age set above does not advance and a particle at age 2.0 is
        // not reborn before its alpha is written. In the last case neither fade covers fraction
        // 0.5, so the alpha of 0 written at age 0 remains.
        p->UpdateVisibility(false);
        const CEffectMesh& mesh = p->GetData()->m_Mesh;
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(mesh.m_Vertices[k].uColour >> 24, c.uWantAlpha) << c.pWhat;
            EXPECT_EQ(mesh.m_Vertices[k].uColour & 0xFFFFFF, 0xFFFFFFu) << c.pWhat << ": the keys' white";
        }
    }
}

TEST_F(ParticleTest, BoundsSpanTheLiveParticlesAndAreEmptyWithoutThem)
{
    CChannelManager e;
    CParticleChannel* p = Start(e, {ParticleChannel(FixedParticle(3))});
    ASSERT_NE(p, nullptr);
    p->GetParticles()[0].m_Position = {-1, 0, 2};
    p->GetParticles()[1].m_Position = {3, 4, 2};
    p->GetParticles()[2].m_Position = {100, 100, 100};
    // 3 x 2/3 could fall just short of 2 and be cut to 1; the extra 0.01 makes it 2.03.
    p->SetIntensity(2.0f / 3.0f + 0.01f);
    ASSERT_EQ(p->GetLiveCount(), 2);
    p->UpdateBounds();
    // Bounds are taken from particle centres: adding half the width of 2 would give -2 here.
    EXPECT_EQ(p->GetBoundsMinimum().x, -1.0f);
    EXPECT_EQ(p->GetBoundsMaximum().y, 4.0f);
    EXPECT_EQ(p->GetBoundsMaximum().x, 3.0f) << "the particle beyond the live count is left out";

    p->SetIntensity(0.0f);
    p->UpdateBounds();
    // An inverted box, minimum above maximum, adds nothing when it is joined to another by taking
    // minimum and maximum.
    EXPECT_EQ(p->GetBoundsMinimum().x, 1e10f);
    EXPECT_EQ(p->GetBoundsMaximum().z, -1e10f);
}

TEST_F(ParticleTest, PastTheEndALoopingEffectKeepsShowingAndAnotherHides)
{
    for (bool bLoop : {true, false})
    {
        CChannelManager e;
        CParticleChannel* p = Start(e, {ParticleChannel(FixedParticle(2), 0.0f, 1.0f)});
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->IsVisible());
        // The flag is set after the load because it is consulted when visibility is decided.
        // Update returns false in both cases.
        e.m_uLoop = bLoop;
        e.m_fCurrentTime = 1.5f;
        EXPECT_FALSE(p->Update(1.5f)) << "past the key range the particles freeze";
        p->UpdateVisibility(false);
        EXPECT_EQ(p->IsVisible(), bLoop);
    }
}

TEST_F(ParticleTest, BeforeTheStartANonLoopingEffectRestartsItsParticlesOnReplay)
{
    CChannelManager e;
    // Time 0.5, used by Start(), lies before the first key at 1, so starting is left to the frame
    // at 1.5.
    CParticleChannel* p = Start(e, {ParticleChannel(FixedParticle(2), 1.0f, 3.0f)});
    ASSERT_NE(p, nullptr);
    Frame(e, 1.5f, 0.1f);
    ASSERT_TRUE(p->IsStarted());
    p->GetParticles()[0].m_fAge = 0.75f;
    Frame(e, 0.5f, 0.1f);
    EXPECT_FALSE(p->IsStarted());
    EXPECT_FALSE(p->IsVisible());
    // Without a restart the age would go on from 0.75 instead of from 0.
    Frame(e, 1.5f, 0.1f);
    EXPECT_NEAR(p->GetParticles()[0].m_fAge, 0.1f, 1e-5) << "restarted, then one step";
}

TEST_F(ParticleTest, TheChannelFileRoundTripsWithItsExtraBlock)
{
    EffectParticleSpec spec = FixedParticle(120);
    spec.iRemoveAtEnd = 1;
    spec.iFadeOut = 1;
    spec.fFadeOutStart = 0.25f;
    spec.sTarget = "ROOT";
    spec.sSource = "Bip01";
    EffectChannelSpec c = ParticleChannel(spec);
    c.extra = ParticleExtra(1, 2, 10.0f, 20.0f, 0.5f, 0.25f, 0.125f);
    for (EffectKeySpec& k : c.keys)
        k.bSpareAsColour = true;
    // Kept for comparison with the saved bytes: a field lost, reordered or changed between load
    // and save breaks the equality.
    std::vector<uint8_t> bytes = EffectFile({c});
    CChannelManager e;
    ASSERT_TRUE(e.LoadFromMemory("round.ef", bytes.data(), bytes.size(), false, false));
    CParticleChannel* p = dynamic_cast<CParticleChannel*>(e.GetChannel(0, false));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iOwnOrientation, 1);
    EXPECT_EQ(p->m_iBillboardMode, 2);
    EXPECT_EQ(p->m_fAngularMax, 20.0f);
    EXPECT_EQ(p->m_WanderJitter.z, 0.125f);
    EXPECT_STREQ(p->m_acSourceName, "Bip01");
    EXPECT_EQ(p->m_fFadeOutStart, 0.25f);
    EXPECT_EQ(e.SaveToMemory(), bytes);

    CChannelManager copy;
    ASSERT_TRUE(copy.CopyFrom(e, false, false, true));
    CParticleChannel* q = dynamic_cast<CParticleChannel*>(copy.GetChannel(0, false));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_iBillboardMode, 2);
    // Holds at density 1, since m_iMaxCount stores the scaled count.
    EXPECT_EQ(q->m_iMaxCount, 120);
    EXPECT_STREQ(q->m_acTargetName, "ROOT");
    EXPECT_NE(q->GetNode(), p->GetNode()) << "a copy makes its own node";
    EXPECT_EQ(copy.SaveToMemory(), bytes);
}

TEST_F(ParticleTest, AShortExtraBlockKeepsTheDefaults)
{
    EffectChannelSpec c = ParticleChannel(FixedParticle(4));
    // The integers 1 and 2 in little-endian order, which would be the own orientation and the
    // billboard mode. The block stops before the angles, so it is ignored as a whole and not half
    // applied.
    c.extra = {1, 0, 0, 0, 2, 0, 0, 0};
    CChannelManager e;
    CParticleChannel* p = Start(e, {c});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iOwnOrientation, 0);
    EXPECT_EQ(p->m_iBillboardMode, 0);
    EXPECT_EQ(p->m_fAngularMin, 360.0f);
}

TEST_F(ParticleTest, HostileBodiesAreRefusedWithALogLine)
{
    struct Case
    {
        const char* pWhat;
        std::vector<uint8_t> body;
        const char* pWantLog;
    } cases[] = {
        {"source name of 16", [] { EffectParticleSpec s; s.sSource = std::string(16, 'a'); return ParticleFields(s); }(),
         "particle source name too long"},
        {"path name of 16", [] { EffectParticleSpec s; s.sPath = std::string(16, 'a'); return ParticleFields(s); }(),
         "particle path name too long"},
        {"negative count", [] { EffectParticleSpec s; s.iMaxCount = -5; return ParticleFields(s); }(),
         "particle count below zero"},
        {"target length past the end",
         [] {
             std::vector<uint8_t> b = ParticleFields(EffectParticleSpec{});
             b.resize(b.size() - 4); // no path name: the target's length is the last field
             // The body now ends with the target's four length bytes. Setting the lowest to 0x40
             // claims 64 characters that the file does not hold.
             b[b.size() - 4] = 0x40;
             return b;
         }(),
         "a string length passes the end of the file"},
    };
    for (const Case& c : cases)
    {
        EffectChannelSpec spec = ParticleChannel(EffectParticleSpec{});
        spec.ownFields = c.body;
        std::vector<uint8_t> bytes = EffectFile({spec});
        // Cleared for each case, or a line logged by an earlier one could satisfy the check below.
        m_Log.Clear();
        CChannelManager e;
        EXPECT_FALSE(e.LoadFromMemory("hostile.ef", bytes.data(), bytes.size(), true, true)) << c.pWhat;
        EXPECT_EQ(e.GetChannelCount(), 0) << c.pWhat;
        EXPECT_TRUE(m_Log.Saw(c.pWantLog)) << c.pWhat;
    }
    EXPECT_EQ(GetLoadedEffectCount(), 0);
}

TEST_F(ParticleTest, ABodyCutOffAtTheEndKeepsItsDefaults)
{
    EffectChannelSpec spec = ParticleChannel(FixedParticle(7));
    // Both fields take four bytes. A body that stops between fields still loads, and the channel
    // keeps its defaults for the rest, unlike a string length that points past the end, which
    // refuses the file.
    spec.ownFields.resize(8); // count and width min only
    CChannelManager e;
    CParticleChannel* p = Start(e, {spec});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iMaxCount, 7);
    EXPECT_EQ(p->m_fLifeMax, 2.0f);
    EXPECT_EQ(p->m_fSpeedMin, 10.0f);
}

TEST_F(ParticleTest, ParticleChannelsNamingEachOtherAsPathsDoNotRecurse)
{
    EffectParticleSpec a = FixedParticle(2), b = FixedParticle(2);
    // Each channel is the other's path, so following the names without a stop would go round until
    // the stack ran out. Getting through the load and five frames with both particles live shows
    // that it does not.
    a.sPath = "B";
    b.sPath = "Particle_1";
    EffectChannelSpec ca = ParticleChannel(a), cb = ParticleChannel(b);
    cb.sName = "B";
    // Keys that move, so that each is a path of some length for the other.
    ca.keys[1].afPosition[0] = 5.0f;
    cb.keys[1].afPosition[1] = 5.0f;
    CChannelManager e;
    CParticleChannel* p = Start(e, {ca, cb});
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 5; ++i)
        Frame(e, 0.6f + 0.1f * i, 0.1f);
    EXPECT_EQ(p->GetLiveCount(), 2);
}
} // namespace
