/*
 * Checks the first-generation emitter together with the particle node that is created and deleted
 * with it. The emitter decides how many particles are born and with what life, position and
 * velocity; the particle node holds the records, steps them, applies forces and collisions, and
 * keeps one board element for each live particle. The fixture makes a fresh pair for each test and
 * counts live records and boards separately, so that the two can be compared. Collision tests set
 * up the last move of a particle by hand and call CollideParticle directly, except for one that
 * goes through Step.
 */
#include "engine/objects/iL3DEmitter.h"

#include "KLib/Utility/GUtRand.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DForceField.h"
#include "engine/world/KxEngineTypes.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
struct iL3DEmitterTest : qmtest::NodeScene
{
    void SetUp() override
    {
        // The fixed seed makes the random variations repeat from run to run, whichever tests ran
        // before.
        GUtSRand(3);
        m_pEmitter = Find<iL3DEmitter>(scene.CreateEmitter(0));
        ASSERT_NE(nullptr, m_pEmitter);
        m_pParticles = m_pEmitter->m_pParticles;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(nullptr, m_pParticles);
    }

    // Looks at the status of every slot in the pool, because GetParticleNumber does not go down
    // when particles die.
    int Alive() const
    {
        int n = 0;
        for (const auto& r : m_pParticles->m_Records)
            n += r.m_iStatus == KX_PARTICLE_ALIVE ? 1 : 0;
        return n;
    }

    // Walks the element list of the particle node. A result different from Alive() means that a
    // birth or a kill has left records and boards out of step.
    int Boards() const
    {
        int n = 0;
        for (const iL3DElement* e = m_pParticles->GetFirstElement(); e; e = e->m_pNext)
            n += e->m_iKind == BOARD ? 1 : 0;
        return n;
    }

    // A partner node whose local box is the cube of half size 1 around the origin.
    iL3DNode* BoxPartner(int iShape)
    {
        iL3DNode* p = NewNode();
        // The partner stays at the origin unturned, so its faces lie at -1 and 1 on each axis; the
        // expected contact points rely on this.
        p->SetBoundingBox(-1, 1, -1, 1, -1, 1);
        EXPECT_EQ(1, m_pParticles->SetCollisionWithNode(KxGetNodeID(p), 0, iShape, 0, 0));
        return p;
    }

    // A live particle moving from `from` to `to` in its last step, with the velocity of that move.
    int MovingParticle(const float* from, const float* to, float fBounce)
    {
        // The velocity covers the move in a step of length 1: from z = 5 to z = -5 it is -10.
        const float v[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
        const int i = m_pParticles->AddParticle(to, v, 10.0f, 1.0f, fBounce);
        // The collision check follows the path from the old position to the current one.
        // AddParticle is only given the end point, so the start has to be written into the record
        // afterwards.
        std::memcpy(m_pParticles->GetRecord(i)->m_afOldPosition, from, 3 * sizeof(float));
        return i;
    }

    // Both nodes belong to the scene. A test that deletes one of them must not use its pointer
    // afterwards.
    iL3DEmitter* m_pEmitter = nullptr;
    iL3DParticle* m_pParticles = nullptr;
};

TEST_F(iL3DEmitterTest, PairIsCreatedWithItsDefaultsAndDeletedTogether)
{
    EXPECT_EQ(KX_NODE_EMITTER, m_pEmitter->m_iKind);
    EXPECT_EQ(KX_NODE_PARTICLE, m_pParticles->m_iKind);
    EXPECT_EQ(0u, m_pParticles->GetParent());
    EXPECT_EQ(0, m_pEmitter->m_iViewCheck);
    EXPECT_EQ(0, m_pParticles->m_iViewCheck);
    EXPECT_EQ(EMITTER_POINT, m_pEmitter->GetType());
    EXPECT_EQ(10, m_pEmitter->GetParticlesPerFrame());
    EXPECT_EQ(100, m_pParticles->GetMaxParticles());
    EXPECT_EQ(0, m_pParticles->GetParticleNumber());
    // The ids are read while the nodes still exist; after the deletion only a lookup by id can
    // tell whether they are gone.
    const uint32_t uEmitter = KxGetNodeID(m_pEmitter), uParticles = KxGetNodeID(m_pParticles);
    scene.DeleteEmitter(uParticles); // not an emitter
    EXPECT_NE(nullptr, KxFindNode(uParticles));
    scene.DeleteEmitter(uEmitter);
    EXPECT_EQ(nullptr, KxFindNode(uEmitter));
    EXPECT_EQ(nullptr, KxFindNode(uParticles));
}

TEST_F(iL3DEmitterTest, DeletingTheParticleNodeAloneLeavesTheEmitterWithoutOne)
{
    // Deleting the node also clears the emitter's pointer to it. The fixture's own m_pParticles is
    // stale from here on and is not touched again.
    scene.DeleteNode(KxGetNodeID(m_pParticles), 0);
    EXPECT_EQ(nullptr, m_pEmitter->m_pParticles);
    m_pEmitter->NextStep(1.0f, 2); // nothing to step or fill
    m_pEmitter->Emit(1.0f);
}

TEST_F(iL3DEmitterTest, EmissionCountsTruncateFractionalFramesButNeverGiveNone)
{
    // The count is int(iPerFrame x fStep), raised to 1 when it comes out as 0: 10 x 0.25 = 2.5
    // gives 2, while 10 x 0.05 = 0.5 and even a step of 0 give 1. Second-generation emitters have
    // no such minimum.
    const struct
    {
        int iPerFrame;
        float fStep;
        int iBorn;
    } cases[] = {{10, 0.05f, 1}, {10, 0.25f, 2}, {10, 1.0f, 10}, {10, 0.0f, 1}, {3, 2.5f, 7}};
    for (const auto& c : cases)
    {
        // Without the reset, particles of the previous row would be counted again.
        m_pParticles->Reset();
        m_pEmitter->SetParticlesPerFrame(c.iPerFrame);
        m_pEmitter->Emit(c.fStep);
        EXPECT_EQ(c.iBorn, Alive()) << c.iPerFrame << " x " << c.fStep;
        EXPECT_EQ(c.iBorn, Boards());
    }
}

TEST_F(iL3DEmitterTest, NewParticlesStartInsideTheirVariationsAndNegativeLivesBecomeZero)
{
    m_pEmitter->SetParticleInitLife(10.0f, 1.0f);
    const float base[3] = {0, 0, 5};
    // The starting velocity is the front direction times 2 plus base, and each component may then
    // vary by up to 0.5.
    m_pEmitter->SetParticleInitVelocity(base, 2.0f, 0.5f);
    m_pEmitter->SetRegionVariables(std::vector<float>{3.0f, 0.0f}.data());
    m_pEmitter->Translate(10, 20, 30, REPLACE);
    m_pEmitter->SetParticlesPerFrame(50);
    m_pEmitter->Emit(1.0f);
    ASSERT_EQ(50, Alive());
    float F[3];
    // Only the front direction is wanted, so the other two outputs are passed as null.
    m_pEmitter->GetPosition(nullptr, F, nullptr);
    for (int i = 0; i < 50; ++i)
    {
        const auto* r = m_pParticles->GetRecord(i);
        EXPECT_GE(r->m_fLife, 9.0f);
        EXPECT_LE(r->m_fLife, 11.0f);
        const float P[3] = {10, 20, 30};
        for (int k = 0; k < 3; ++k)
        {
            // The first region variable, 3, limits the distance from the emitter on each axis
            // separately.
            EXPECT_LE(std::fabs(r->m_afPosition[k] - P[k]), 3.0f) << i;
            EXPECT_LE(std::fabs(r->m_afVelocity[k] - (F[k] * 2.0f + base[k])), 0.5f) << i;
        }
    }
    m_pParticles->Reset();
    // A life of 0.5 varied by 1 can be drawn anywhere from -0.5 to 1.5, so some draws fall below
    // zero.
    m_pEmitter->SetParticleInitLife(0.5f, 1.0f);
    m_pEmitter->Emit(1.0f);
    int iZero = 0;
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_GE(m_pParticles->GetRecord(i)->m_fLife, 0.0f);
        iZero += m_pParticles->GetRecord(i)->m_fLife == 0.0f ? 1 : 0;
    }
    // Makes sure that the limit at zero was really reached; otherwise the checks after it would
    // prove nothing.
    EXPECT_GT(iZero, 0);
    const int iBefore = Alive();
    // The step is so short that it should end only the lives that are already 0.
    m_pParticles->Step(0.0001f);
    EXPECT_EQ(iBefore - iZero, Alive()); // a life of 0 ends at the first step
}

TEST_F(iL3DEmitterTest, KilledSlotsAreReusedLowestFirstAndTheUsedCountNeverFalls)
{
    // 100 is the default pool size, so this loop fills it exactly and the next birth fails with
    // -1.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(i, m_pParticles->AddParticle(nullptr, nullptr, 5.0f, 1.0f, 0.0f));
    EXPECT_EQ(-1, m_pParticles->AddParticle(nullptr, nullptr, 5.0f, 1.0f, 0.0f)); // full
    for (int i = 0; i < 100; i += 2)
        m_pParticles->KillParticle(i);
    m_pParticles->KillParticle(0);   // already dead
    m_pParticles->KillParticle(100); // out of range
    m_pParticles->KillParticle(-1);
    EXPECT_EQ(50, Alive());
    EXPECT_EQ(50, Boards());
    // This number tells how far the pool has been used, not how many particles live: it stays at
    // 100 with only 50 alive.
    EXPECT_EQ(100, m_pParticles->GetParticleNumber());
    // The lowest free slot comes first, whatever the order of the kills. The second-generation
    // emitter differs: it hands out the slot freed last.
    EXPECT_EQ(0, m_pParticles->AddParticle(nullptr, nullptr, 5.0f, 1.0f, 0.0f));
    EXPECT_EQ(2, m_pParticles->AddParticle(nullptr, nullptr, 5.0f, 1.0f, 0.0f));
    EXPECT_EQ(100, m_pParticles->GetParticleNumber());
    // The board of a killed slot is gone, so its board items are null; its own fields still answer.
    EXPECT_EQ(nullptr, m_pParticles->QueryParticle(4, PARTICLE_BOARD_COLOR));
    EXPECT_EQ(nullptr, m_pParticles->QueryParticle(4, PARTICLE_BOARD_OPACITY));
    EXPECT_NE(nullptr, m_pParticles->QueryParticle(4, PARTICLE_POSITION));
    EXPECT_EQ(KX_PARTICLE_DEAD, *static_cast<int32_t*>(m_pParticles->QueryParticle(4, PARTICLE_STATUS)));
    EXPECT_EQ(nullptr, m_pParticles->QueryParticle(100, PARTICLE_POSITION));
    // Slot 1 is alive, so the null comes from the item code, which QueryParticle does not know.
    EXPECT_EQ(nullptr, m_pParticles->QueryParticle(1, 7));
    m_pParticles->Reset();
    EXPECT_EQ(0, Alive());
    EXPECT_EQ(0, Boards());
}

TEST_F(iL3DEmitterTest, ShrinkingThePoolKillsTheDroppedSlotsFirst)
{
    for (int i = 0; i < 10; ++i)
        m_pParticles->AddParticle(nullptr, nullptr, 5.0f, 1.0f, 0.0f);
    // Slots 4 to 9 are dropped. Their boards hang in the node's element list, so they must be
    // removed before the records that point to them disappear.
    m_pParticles->SetMaxParticles(4);
    EXPECT_EQ(4, Boards());
    m_pParticles->SetMaxParticles(6);
    EXPECT_EQ(KX_PARTICLE_DEAD, m_pParticles->GetRecord(5)->m_iStatus);
    // The particle that used slot 5 had a bounce rate of 0. Reading 1 shows that growing the pool
    // gives fresh records with default values, not the old contents.
    EXPECT_FLOAT_EQ(1.0f, m_pParticles->GetRecord(5)->m_fBounceRate);
    // A negative size leaves an empty pool, in which no birth can succeed.
    m_pParticles->SetMaxParticles(-3);
    EXPECT_EQ(-1, m_pParticles->AddParticle(nullptr, nullptr, 5.0f, 1.0f, 0.0f));
}

TEST_F(iL3DEmitterTest, ParticleBoardsAreTheNodesOwnBoardsWithNoMaterial)
{
    // The colour is taken over when a board is made, so it has to be set before the particle is
    // born.
    m_pParticles->SetInitColor(0.2f, 0.4f, 0.6f);
    const float at[3] = {3, 4, 5};
    const int i = m_pParticles->AddParticle(at, nullptr, 5.0f, 1.0f, 0.0f);
    iL3DElement* e = m_pParticles->GetRecord(i)->m_pBoard;
    ASSERT_TRUE(e && e->m_iKind == BOARD);
    // A new board is added at the end of the element list.
    EXPECT_EQ(e, m_pParticles->GetLastElement());
    auto* pBoard = static_cast<iL3DBoard*>(e->m_pData);
    EXPECT_EQ(-2, pBoard->m_iMaterial);
    EXPECT_FLOAT_EQ(4.0f, pBoard->m_afPosition[1]);
    EXPECT_FLOAT_EQ(0.6f, pBoard->m_afColour[2]);
    // The box lies about the node's origin, wherever the particle is.
    const float c = std::sqrt(2.0f) * 0.5f;
    // c is half the diagonal of a 1 x 1 square, about 0.707. With the particle at x = 3, a box
    // that followed it would start near 2.29 instead of -0.707.
    EXPECT_FLOAT_EQ(-c, e->m_Bounds[0]);
    EXPECT_FLOAT_EQ(c, e->m_Bounds[5]);
    EXPECT_FLOAT_EQ(0.0f, e->m_Bounds[6]);
}

TEST_F(iL3DEmitterTest, BoardColourChangesBelowAThousandthAreStoredWithoutMarkingTheBoard)
{
    const int i = m_pParticles->AddParticle(nullptr, nullptr, 5.0f, 1.0f, 0.0f);
    auto* pBoard = static_cast<iL3DBoard*>(m_pParticles->GetRecord(i)->m_pBoard->m_pData);
    // Cleared by hand so that only the calls below can set it.
    pBoard->m_iColourChanged = 0;
    // Green changes by 0.0005, which is under the limit of 0.001. The later change to 0.99 is
    // about 0.0095 and marks the board.
    m_pParticles->SetParticleColor(i, 1.0f, 0.9995f, 1.0f);
    EXPECT_EQ(0, pBoard->m_iColourChanged);
    EXPECT_FLOAT_EQ(0.9995f, pBoard->m_afColour[1]);
    m_pParticles->SetParticleColor(i, 1.0f, 0.99f, 1.0f);
    EXPECT_EQ(1, pBoard->m_iColourChanged);
    pBoard->m_iColourChanged = 0;
    m_pParticles->SetParticleOpacity(i, 0.5f);
    EXPECT_EQ(1, pBoard->m_iColourChanged);
    EXPECT_FLOAT_EQ(0.5f, *static_cast<float*>(m_pParticles->QueryParticle(i, PARTICLE_BOARD_OPACITY)));
}

TEST_F(iL3DEmitterTest, StepsSliceTheTimeAndEmitAfterEachSlice)
{
    // With no life variation, the life left shows exactly how many slices a particle has aged.
    m_pEmitter->SetParticleInitLife(100.0f, 0.0f);
    m_pEmitter->SetParticleInitVelocity(nullptr, 0.0f, 0.0f);
    m_pEmitter->SetParticlesPerFrame(4);
    m_pEmitter->NextStep(1.0f, 4); // no auto emit: nothing born
    EXPECT_EQ(0, Alive());
    m_pEmitter->BeAutoEmit(1);
    m_pEmitter->NextStep(1.0f, 4); // four emissions of int(4 x 0.25) = 1
    EXPECT_EQ(4, Alive());
    // Born after the slice's step: the first particle has aged three slices.
    EXPECT_FLOAT_EQ(99.25f, m_pParticles->GetRecord(0)->m_fLife);
    EXPECT_FLOAT_EQ(100.0f, m_pParticles->GetRecord(3)->m_fLife);
    // Zero slices do nothing, neither step nor emission, although auto emit is still on.
    m_pEmitter->NextStep(1.0f, 0);
    EXPECT_EQ(4, Alive());
}

TEST_F(iL3DEmitterTest, ForcesAccelerateByMassAndAMasslessParticleKeepsItsAcceleration)
{
    auto* pField = Find<iL3DForceField>(scene.CreateForceField(0));
    pField->m_iType = FORCEFIELD_PARALLEL;
    pField->m_fForce = 2.0f; // scene-wide from the start
    float F[3];
    pField->GetPosition(nullptr, F, nullptr);
    const float at[3] = {0, 0, 0}, v[3] = {1, 0, 0};
    // This generation divides the force by the mass: 2 / 2 = 1, so the acceleration equals the
    // front direction F. A mass of 0 skips the division and leaves the acceleration as it was,
    // here 0.
    const int iHeavy = m_pParticles->AddParticle(at, v, 10.0f, 2.0f, 0.0f);
    const int iMassless = m_pParticles->AddParticle(at, v, 10.0f, 0.0f, 0.0f);
    m_pParticles->Step(0.5f);
    const auto* h = m_pParticles->GetRecord(iHeavy);
    const auto* m = m_pParticles->GetRecord(iMassless);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_FLOAT_EQ(F[k], h->m_afAcceleration[k]);
        EXPECT_FLOAT_EQ(v[k] + 0.5f * F[k], h->m_afVelocity[k]);
        // The velocity is updated first and the position then moves by the new velocity, so the
        // force already counts in the first step.
        EXPECT_FLOAT_EQ(0.5f * (v[k] + 0.5f * F[k]), h->m_afPosition[k]);
        EXPECT_FLOAT_EQ(0.0f, m->m_afAcceleration[k]);
        EXPECT_FLOAT_EQ(v[k], m->m_afVelocity[k]);
    }
    // The board follows the particle.
    EXPECT_FLOAT_EQ(h->m_afPosition[0], static_cast<iL3DBoard*>(h->m_pBoard->m_pData)->m_afPosition[0]);
}

TEST_F(iL3DEmitterTest, LocalForcesOnlyTakeLocalFields)
{
    auto* pField = Find<iL3DForceField>(scene.CreateForceField(0));
    // Scope 2 is scene-wide and scope 1 is local. A scene-wide field is refused here, since it
    // would otherwise act on the particles twice.
    m_pEmitter->ApplyParticleLocalForce(pField); // new fields act scene-wide
    EXPECT_EQ(1, m_pParticles->m_pLocalForceFields->IsEmpty());
    pField->SetScope(1);
    m_pEmitter->ApplyParticleLocalForce(pField);
    m_pEmitter->ApplyParticleLocalForce(pField);
    ASSERT_NE(nullptr, m_pParticles->m_pLocalForceFields->GetHead());
    // Adding the same field a second time leaves a single entry.
    EXPECT_EQ(nullptr, m_pParticles->m_pLocalForceFields->GetHead()->GetNext());
    m_pEmitter->RemoveParticleLocalForce(pField);
    EXPECT_EQ(1, m_pParticles->m_pLocalForceFields->IsEmpty());
    pField->SetScope(2);
    m_pEmitter->ApplyParticleLocalForce(pField);
    EXPECT_EQ(1, m_pParticles->m_pLocalForceFields->IsEmpty());
}

// ---------------------------------------------------------------- collision response

TEST_F(iL3DEmitterTest, ABounceOfOneMirrorsTheMotionOffTheBoxFace)
{
    BoxPartner(NODE_COLLISION);
    const float from[3] = {0, 0, 5}, to[3] = {0, 0, -5};
    // The path meets the face z = 1 after 4 of its 10 units. The other 6 are mirrored, so the
    // particle ends at 1 + 6 = 7 with its velocity turned from -10 to 10, and the contact point
    // becomes the old position.
    const int i = MovingParticle(from, to, 1.0f);
    EXPECT_EQ(1, m_pParticles->CollideParticle(i));
    const auto* r = m_pParticles->GetRecord(i);
    EXPECT_NEAR(10.0f, r->m_afVelocity[2], 1e-4f);
    EXPECT_NEAR(7.0f, r->m_afPosition[2], 1e-4f);
    EXPECT_NEAR(1.0f, r->m_afOldPosition[2], 1e-4f);
    EXPECT_NEAR(0.0f, r->m_afPosition[0], 1e-5f);
    // Moving away from the box now: no more contact.
    EXPECT_EQ(0, m_pParticles->CollideParticle(i));
}

TEST_F(iL3DEmitterTest, ABounceOfZeroStopsTheParticleOnTheFace)
{
    BoxPartner(NODE_COLLISION);
    const float from[3] = {0, 0, 5}, to[3] = {0, 0, -5};
    // With a bounce of 0 the 6 units beyond the face are dropped, not mirrored, and both positions
    // end on the face at z = 1.
    const int i = MovingParticle(from, to, 0.0f);
    EXPECT_EQ(1, m_pParticles->CollideParticle(i));
    const auto* r = m_pParticles->GetRecord(i);
    EXPECT_NEAR(0.0f, r->m_afVelocity[2], 1e-4f);
    EXPECT_NEAR(1.0f, r->m_afPosition[2], 1e-4f);
    EXPECT_NEAR(1.0f, r->m_afOldPosition[2], 1e-4f);
    // A zero-length path on the surface gives no surface point away from the start.
    EXPECT_EQ(0, m_pParticles->CollideParticle(i));
}

TEST_F(iL3DEmitterTest, AnEdgeHitUsesTheSumOfTheFaceNormals)
{
    float axes[9], c[3], e[3];
    // The axes come from the box itself, so the path is aimed at the edge in the same frame that
    // the collision code uses.
    BoxPartner(NODE_COLLISION)->GetOrientedBox(c, e, axes);
    // Straight at the edge where the faces of axes 1 and 2 meet.
    float from[3], to[3];
    for (int k = 0; k < 3; ++k)
    {
        // axes holds three vectors of three floats, so offsets 3 and 6 select axes 1 and 2. The
        // path runs from 3 times their sum to its opposite and meets the edge at 1 times the sum.
        from[k] = 3.0f * (axes[3 + k] + axes[6 + k]);
        to[k] = -from[k];
    }
    const int i = MovingParticle(from, to, 1.0f);
    EXPECT_EQ(1, m_pParticles->CollideParticle(i));
    const auto* r = m_pParticles->GetRecord(i);
    // The summed normal is parallel to the path, so the whole velocity turns round. With the
    // normal of one face alone, only the component along that axis would change sign.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(-(to[k] - from[k]), r->m_afVelocity[k], 1e-3f) << k;
}

TEST_F(iL3DEmitterTest, APathInsideTheBoxOrAwayFromItGetsNoResponse)
{
    BoxPartner(NODE_COLLISION);
    // Both ends lie inside the box, so the path crosses no face and the particle keeps its
    // position.
    const float inA[3] = {0, 0, 0.5f}, inB[3] = {0, 0, -0.5f};
    const int i = MovingParticle(inA, inB, 1.0f);
    EXPECT_EQ(0, m_pParticles->CollideParticle(i));
    EXPECT_FLOAT_EQ(-0.5f, m_pParticles->GetRecord(i)->m_afPosition[2]);
    const float farA[3] = {5, 5, 5}, farB[3] = {6, 5, 5};
    const int j = MovingParticle(farA, farB, 1.0f);
    EXPECT_EQ(0, m_pParticles->CollideParticle(j));
    EXPECT_EQ(0, m_pParticles->CollideParticle(99)); // dead
    EXPECT_EQ(0, m_pParticles->CollideParticle(-1));
}

TEST_F(iL3DEmitterTest, StepRunsTheCollisionPassesAndKeepsTheParticleOutOfTheBox)
{
    BoxPartner(NODE_COLLISION);
    const float at[3] = {0, 0, 3}, v[3] = {0, 0, -8};
    const int i = m_pParticles->AddParticle(at, v, 10.0f, 1.0f, 1.0f);
    // Step records the old position itself, so no MovingParticle is needed here.
    m_pParticles->Step(1.0f);
    const auto* r = m_pParticles->GetRecord(i);
    EXPECT_NEAR(8.0f, r->m_afVelocity[2], 1e-4f);
    EXPECT_NEAR(7.0f, r->m_afPosition[2], 1e-4f); // 3 - 8 = -5, mirrored off z = 1
}

// A partner with one triangle in the plane z = 0 covering the origin.
struct iL3DEmitterPolygonTest : iL3DEmitterTest
{
    iL3DNode* TrianglePartner()
    {
        iL3DNode* p = NewNode();
        iL3DElement* e = AddMesh(p, {-5, -5, 0, 5, -5, 0, 0, 5, 0}, {NewMaterial()});
        auto* pMesh = static_cast<iL3DMesh*>(e->m_pData);
        // The face normal is given by hand as +Z, the direction the expected reflections are based
        // on.
        pMesh->m_FaceNormals = {0, 0, 1};
        // The triangle is flat, so the box is given some depth in z to enclose short paths on both
        // sides of it.
        p->SetBoundingBox(-5, 5, -5, 5, -0.5f, 0.5f);
        EXPECT_EQ(1, m_pParticles->SetCollisionWithNode(KxGetNodeID(p), 0, POLYGON_COLLISION, 0, 0));
        return p;
    }
};

TEST_F(iL3DEmitterPolygonTest, ACrossingIsReflectedOffTheTrianglePlane)
{
    TrianglePartner();
    const float from[3] = {0, 0, 2}, to[3] = {0, 0, -2};
    // At y = 0 the triangle reaches from x = -2.5 to 2.5, so this path and the one at x = 1 both
    // cross it. Two units remain after the crossing at z = 0 and are mirrored up to z = 2.
    const int i = MovingParticle(from, to, 1.0f);
    EXPECT_EQ(1, m_pParticles->CollideParticle(i));
    const auto* r = m_pParticles->GetRecord(i);
    EXPECT_NEAR(4.0f, r->m_afVelocity[2], 1e-4f);
    EXPECT_NEAR(2.0f, r->m_afPosition[2], 1e-4f);
    EXPECT_NEAR(0.0f, r->m_afOldPosition[2], 1e-4f);

    const float from0[3] = {1, 0, 2}, to0[3] = {1, 0, -2};
    const int j = MovingParticle(from0, to0, 0.0f);
    EXPECT_EQ(1, m_pParticles->CollideParticle(j));
    EXPECT_NEAR(0.0f, m_pParticles->GetRecord(j)->m_afPosition[2], 1e-4f);
    EXPECT_NEAR(0.0f, m_pParticles->GetRecord(j)->m_afVelocity[2], 1e-4f);
}

TEST_F(iL3DEmitterPolygonTest, AParticleStartingOnTheSurfaceGetsNoResponseFromAnyPartner)
{
    TrianglePartner();
    BoxPartner(NODE_COLLISION); // would respond, but the triangle partner comes first
    const float from[3] = {0, 0, 0}, to[3] = {0, 0, -2};
    // Partners are tried in the order they were added. A start on the triangle ends the whole
    // search with no response, so the box is not tried and z stays at -2.
    const int i = MovingParticle(from, to, 1.0f);
    EXPECT_EQ(0, m_pParticles->CollideParticle(i));
    EXPECT_FLOAT_EQ(-2.0f, m_pParticles->GetRecord(i)->m_afPosition[2]);
}

TEST_F(iL3DEmitterPolygonTest, APathBesideTheTriangleIsLeftAlone)
{
    TrianglePartner();
    // The path stays within the partner's box, so the box alone cannot rule it out. At y = 4.9 the
    // triangle only reaches x = 0.05, far from 4.9.
    const float from[3] = {4.9f, 4.9f, 0.4f}, to[3] = {4.9f, 4.9f, -0.4f};
    const int i = MovingParticle(from, to, 1.0f);
    EXPECT_EQ(0, m_pParticles->CollideParticle(i));
    EXPECT_FLOAT_EQ(-0.4f, m_pParticles->GetRecord(i)->m_afPosition[2]);
}
} // namespace
