/*
 * Checks the second-generation emitter, which keeps its particles in a pool of fixed size and both
 * emits and steps them itself. A test sizes the pool, gives birth to particles through Emit,
 * NextFrame or BornParticle, and reads the records back by slot index. NextFrame also ages and
 * kills particles and applies force fields, while Emit only gives birth, so tests of starting
 * values use Emit.
 */
#include "engine/objects/iL3DEmitter2.h"

#include "KLib/Utility/GUtRand.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DForceField.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct iL3DEmitter2Test : qmtest::NodeScene
{
    // Zero life variety gives emitted particles a life of exactly 300, so the life left tells how
    // many steps a particle has been through.
    iL3DEmitter2* NewEmitter(int iPool)
    {
        auto* e = Find<iL3DEmitter2>(scene.CreateEmitter2(0));
        e->SetMaxParticles(iPool);
        e->SetParticleLifeVariety(0);
        return e;
    }
};

TEST_F(iL3DEmitter2Test, FractionalFramesEmitProportionallyAndWaitForTheNextCall)
{
    iL3DEmitter2* e = NewEmitter(20);
    e->SetParticlesPerFrame(3);
    // Two whole steps emit 3 each and the remaining half frame emits int(3 x 0.5) = 1, which makes
    // 7. The half frame ages nothing: the first batch has lost 2, not 2.5.
    e->NextFrame(2.5f);
    EXPECT_EQ(e->GetActiveParticleNum(), 7);
    // Emitted at the start of step 1, of step 2, and for the remaining half frame.
    const float lives[7] = {298, 298, 298, 299, 299, 299, 300};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(e->GetParticle(i)->m_fLife, lives[i]) << i;
    e->NextFrame(0.4f); // int(3 x 0.4) = 1
    EXPECT_EQ(e->GetActiveParticleNum(), 8);
    e->NextFrame(0.2f); // int(3 x 0.2) = 0
    EXPECT_EQ(e->GetActiveParticleNum(), 8);
    // Fractions cut off by the earlier calls are not saved up. This call adds 3, giving 11;
    // carrying 0.5, 0.2 and 0.6 over would have given 12.
    e->NextFrame(1.0f);
    EXPECT_EQ(e->GetActiveParticleNum(), 11);
}

TEST_F(iL3DEmitter2Test, EmissionStopsWhenThePoolIsFull)
{
    iL3DEmitter2* e = NewEmitter(4);
    e->SetParticlesPerFrame(3);
    e->NextFrame(3.0f);
    EXPECT_EQ(e->GetActiveParticleNum(), 4);
    EXPECT_EQ(e->BornParticle(1, 1, 1), -1);
}

TEST_F(iL3DEmitter2Test, ParticleWithNoLifeLeftIsKilledInTheStep)
{
    iL3DEmitter2* e = NewEmitter(4);
    e->BeAutoEmit(0);
    EXPECT_EQ(e->BornParticle(0.0f, 1.0f, 5.0f), 0);
    EXPECT_EQ(e->BornParticle(1.0f, 1.0f, 5.0f), 1);
    e->NextFrame(1.0f);
    EXPECT_EQ(e->GetActiveParticleNum(), 1);
    EXPECT_EQ(e->GetParticle(0)->m_iAlive, 0);
    // Slot 1 is freed after slot 0, so it lies in front of it and is handed out first below.
    e->NextFrame(1.0f);
    EXPECT_EQ(e->GetActiveParticleNum(), 0);
    // Killed records go back to the front of the free list.
    EXPECT_EQ(e->BornParticle(1.0f, 1.0f, 1.0f), 1);
}

TEST_F(iL3DEmitter2Test, DefaultLifeVarietyGivesThreeHundredTenThreeTimesInFour)
{
    auto* e = Find<iL3DEmitter2>(scene.CreateEmitter2(0));
    e->SetMaxParticles(400);
    e->SetParticlesPerFrame(400);
    GUtSRand(1);
    e->Emit(1.0f);
    int iLongest = 0;
    for (int i = 0; i < 400; ++i)
    {
        const float fLife = e->GetParticle(i)->m_fLife;
        EXPECT_GE(fLife, 290.0f);
        EXPECT_LE(fLife, 310.0f);
        iLongest += fLife == 310.0f ? 1 : 0;
    }
    // Three quarters of 400 is 300; the window leaves room for the spread of the draws.
    EXPECT_GT(iLongest, 280);
    EXPECT_LT(iLongest, 330);
}

// The callback is a plain function pointer with no room for state, so it counts in a global that
// the test clears first.
int g_iApplications = 0;
void CountApplication(int32_t, int32_t, int32_t)
{
    ++g_iApplications;
}

TEST_F(iL3DEmitter2Test, GlobalFieldsApplyOncePerWholeFrameOfTheCallInEachStep)
{
    iL3DEmitter2* e = NewEmitter(2);
    e->BeAutoEmit(0);
    for (int k = 0; k < 2; ++k)
    {
        // A new field of this generation is global without a SetScope call, so both fields reach
        // the particle.
        auto* f = Find<iL3DForceField2>(scene.CreateForceField2(0));
        f->SetType(FORCEFIELD_PARALLEL); // along its front, -Y
        f->BindCallBack(&CountApplication);
    }
    e->BornParticle(100.0f, 1.0f, 1.0f);
    g_iApplications = 0;
    // Each step adds 2 fields x 2 applications x force 1 = 4 along -Y. The velocity goes from 0 to
    // -4 to -8 and the position from 0 to -4 to -12, because a step moves the particle by its new
    // velocity. The old position is the one before the last step.
    e->NextFrame(2.0f);
    EXPECT_EQ(g_iApplications, 8); // 2 fields x 2 applications x 2 steps
    float v[3], p[3];
    e->GetParticleVelocity(0, v);
    e->GetParticlePosition(0, p);
    EXPECT_FLOAT_EQ(v[1], -8.0f);
    EXPECT_FLOAT_EQ(p[1], -12.0f);
    float old[3];
    e->GetParticleOldPosition(0, old);
    EXPECT_FLOAT_EQ(old[1], -4.0f);

    // Without forces the particle keeps its velocity.
    e->BeForce(0);
    e->NextFrame(1.0f);
    e->GetParticlePosition(0, p);
    EXPECT_FLOAT_EQ(p[1], -20.0f);
}

TEST_F(iL3DEmitter2Test, LocalFieldsActOnlyOnTheirEmitterAndMassScalesTheForce)
{
    iL3DEmitter2* a = NewEmitter(1);
    iL3DEmitter2* b = NewEmitter(1);
    a->BeAutoEmit(0);
    b->BeAutoEmit(0);
    auto* f = Find<iL3DForceField2>(scene.CreateForceField2(0));
    f->SetType(FORCEFIELD_PARALLEL);
    f->SetForce(2.0f);
    f->SetScope(0);
    a->AddLocalForceField(f);
    a->BornParticle(10, 0.5f, 1);
    b->BornParticle(10, 1.0f, 1);
    // This generation multiplies the force by the mass: 2 x 0.5 = 1 along -Y.
    a->NextFrame(1.0f);
    b->NextFrame(1.0f);
    float v[3];
    a->GetParticleVelocity(0, v);
    EXPECT_FLOAT_EQ(v[1], -1.0f);
    b->GetParticleVelocity(0, v);
    EXPECT_FLOAT_EQ(v[1], 0.0f);
    // Made global, it leaves every local list and acts once (not twice) on a.
    f->SetScope(1);
    EXPECT_EQ(a->GetLocalForceFields()->GetHead(), nullptr);
    // One more push of 1 gives -2; an entry left in the local list would have made it -3.
    a->NextFrame(1.0f);
    a->GetParticleVelocity(0, v);
    EXPECT_FLOAT_EQ(v[1], -2.0f);
}

TEST_F(iL3DEmitter2Test, AreaTypeFillsUnsetRegionSizes)
{
    struct Case
    {
        // r0 and r1 are the sizes set, e0 and e1 those expected. Both become 100 only when both
        // are zero within a small tolerance; one real size keeps the other at 0.
        float r0, r1, e0, e1;
    } cases[] = {{0, 50, 0, 50}, {0, 0, 100, 100}, {5, 0, 5, 0}, {0.000001f, -0.000001f, 100, 100}};
    for (const Case& c : cases)
    {
        iL3DEmitter2* e = NewEmitter(0);
        const float r[2] = {c.r0, c.r1};
        e->SetRegionVariables(r, 2);
        // Unset sizes are filled in when the type is set, so the region has to be given first.
        e->SetType(EMITTER_PLANE);
        float out[2];
        e->GetRegionVariables(out, 2);
        EXPECT_FLOAT_EQ(out[0], c.e0) << c.r0 << " " << c.r1;
        EXPECT_FLOAT_EQ(out[1], c.e1) << c.r0 << " " << c.r1;
    }
}

TEST_F(iL3DEmitter2Test, AreaEmissionStaysInsideTheRegionOfTheFrontPlane)
{
    iL3DEmitter2* e = NewEmitter(200);
    const float r[2] = {4, 2};
    e->SetRegionVariables(r, 2);
    e->SetType(EMITTER_PLANE);
    e->Translate(0, 0, 10, REPLACE);
    e->SetParticlesPerFrame(200);
    GUtSRand(7);
    e->Emit(1.0f);
    ASSERT_EQ(e->GetActiveParticleNum(), 200);
    for (int i = 0; i < 200; ++i)
    {
        const iL3DEmitter2::Particle* p = e->GetParticle(i);
        // Front -Y and up +Z: the side axis is -X; velocity only along y, in fifths.
        EXPECT_LE(std::fabs(p->m_afPosition[0]), 4.0f);
        EXPECT_FLOAT_EQ(p->m_afPosition[1], 0.0f);
        EXPECT_LE(std::fabs(p->m_afPosition[2] - 10.0f), 2.0f);
        EXPECT_FLOAT_EQ(p->m_afVelocity[0], 0.0f);
        EXPECT_FLOAT_EQ(std::round(p->m_afVelocity[1] * 5.0f), p->m_afVelocity[1] * 5.0f);
        EXPECT_FLOAT_EQ(p->m_afVelocity[2], 0.0f);
    }
}

TEST_F(iL3DEmitter2Test, PointEmissionStartsAtTheEmitterWithVelocitiesInSixtyFourths)
{
    auto* parent = NewNode();
    parent->Translate(1, 2, 3, REPLACE);
    auto* e = Find<iL3DEmitter2>(scene.CreateEmitter2(KxGetNodeID(parent)));
    e->SetMaxParticles(50);
    e->SetParticlesPerFrame(50);
    e->Emit(1.0f);
    for (int i = 0; i < 50; ++i)
    {
        const iL3DEmitter2::Particle* p = e->GetParticle(i);
        EXPECT_FLOAT_EQ(p->m_afPosition[2], 3.0f);
        for (float v : p->m_afVelocity)
        {
            EXPECT_LE(std::fabs(v), 1.0f);
            EXPECT_FLOAT_EQ(v * 64.0f, std::round(v * 64.0f));
        }
    }
}

TEST_F(iL3DEmitter2Test, AnEmptyPoolHasNothingToGive)
{
    iL3DEmitter2* e = NewEmitter(0);
    e->Emit(5.0f);
    e->NextFrame(3.0f);
    EXPECT_EQ(e->GetActiveParticleNum(), 0);
    EXPECT_EQ(e->BornParticle(1, 1, 1), -1);
    int i = -7;
    EXPECT_EQ(e->TraverseParticles(&i, nullptr), 0);
    EXPECT_EQ(i, -7);
    float p[3];
    EXPECT_EQ(e->GetParticlePosition(0, p), 0);
    e->SetMaxParticles(-3);
    EXPECT_EQ(e->GetMaxParticles(), 0);
}

TEST_F(iL3DEmitter2Test, KillingADeadParticleChangesNothingAndTraversalSkipsIt)
{
    iL3DEmitter2* e = NewEmitter(4);
    e->BeAutoEmit(0);
    for (int k = 0; k < 3; ++k)
        e->BornParticle(5, 1, 1);
    const float at[3] = {9, 9, 9};
    EXPECT_EQ(e->SetParticlePosition(2, at), 1);
    EXPECT_EQ(e->SetParticlePosition(4, at), 0);
    EXPECT_EQ(e->SetParticleMass(-1, 2.0f), 0);
    e->KillParticle(1);
    e->KillParticle(1);
    // Slot 3 was never born, so this call is ignored like the second one on slot 1. The free list
    // is then 1, 3 with no repeats, and the two births at the end take them in that order.
    e->KillParticle(3);
    EXPECT_EQ(e->GetActiveParticleNum(), 2);
    std::vector<int> seen;
    int i = 0;
    float p[3];
    e->ResetTraversal();
    // The call that ends the loop leaves p alone, so it still holds the position of slot 2.
    while (e->TraverseParticles(&i, p))
        seen.push_back(i);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(p[0], 9.0f);
    EXPECT_EQ(e->BornParticle(5, 1, 1), 1);
    EXPECT_EQ(e->BornParticle(5, 1, 1), 3);
}
} // namespace
