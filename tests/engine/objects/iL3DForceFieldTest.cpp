/*
 * Checks two generations of force fields: the direction each type pushes in, the node frame it is
 * taken from, and how scope moves a field between the scene list and the local lists. The
 * generations differ in default axes, in the meaning of types and scope values, and in their
 * interface. First-generation Apply takes a position and adds to a sum given by the caller, while
 * second-generation Apply takes an emitter and a slot, adds to the force in that particle's record
 * and runs a callback.
 */
#include "engine/objects/iL3DForceField.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DEmitter2.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using iL3DForceFieldTest = qmtest::NodeScene;

// Both generations use this table row, but each has its own expected values, because the same type
// can point the opposite way.
struct DirectionCase
{
    int iType;
    float x[3];     // particle position; the field sits at the origin with its default axes
    float force[3]; // force sum after one application of force 2
};

// The small tolerance absorbs rounding in the directions, and the message names the type because
// many rows share one loop.
void ExpectVector(const float* got, const float* want, const char* what, int iType)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], want[k], 1e-5f) << what << " type " << iType << " component " << k;
}

TEST_F(iL3DForceFieldTest, SecondGenerationDirectionsByType)
{
    // Default node axes: front -Y.
    const DirectionCase cases[] = {
        {0, {0, 2, 0}, {0, 0, 0}},
        {FORCEFIELD_SPHERE, {0, 2, 0}, {0, 2, 0}},     // pushes away
        {FORCEFIELD_SPHERE, {0, 0, 0}, {0, 0, 0}},     // at the field: no direction
        {FORCEFIELD_PARALLEL, {5, 5, 5}, {0, -2, 0}},  // along the front
        {FORCEFIELD_CONCENTRIC, {1, 0, 0}, {0, 0, 2}}, // (-Y) x (+X) = +Z
        {FORCEFIELD_SINK, {1, 0, 0}, {0, -2, 0}},      // unknown to this generation: front
    };
    auto* e = Find<iL3DEmitter2>(scene.CreateEmitter2(0));
    e->SetMaxParticles(1);
    e->BornParticle(1, 1, 1);
    for (const DirectionCase& c : cases)
    {
        auto* f = Find<iL3DForceField2>(scene.CreateForceField2(0));
        f->SetType(c.iType);
        f->SetForce(2.0f);
        iL3DEmitter2::Particle* p = e->GetParticle(0);
        std::copy(c.x, c.x + 3, p->m_afPosition);
        // Apply adds to the stored force, so the sum of the previous row has to be cleared first.
        std::fill(p->m_afForce, p->m_afForce + 3, 0.0f);
        f->Apply(e, 0);
        ExpectVector(p->m_afForce, c.force, "generation 2", c.iType);
        scene.DeleteNode(KxGetNodeID(f), 1);
    }
}

TEST_F(iL3DForceFieldTest, FirstGenerationDirectionsByType)
{
    // Front -Z, up +Y.
    const DirectionCase cases[] = {
        {0, {0, 2, 0}, {0, 0, 0}},
        {FORCEFIELD_SPHERE, {0, 2, 0}, {0, -2, 0}}, // pulls toward the field
        {FORCEFIELD_SPHERE, {0, 0, 0}, {0, 0, 0}},
        {FORCEFIELD_SINK, {3, 5, 0}, {-2, 0, 0}},  // toward the up axis line
        {FORCEFIELD_VORTEX, {3, 5, 0}, {0, 0, 2}}, // offset +X turned about +Y: (+X) x (+Y) = +Z
        {FORCEFIELD_PARALLEL, {1, 1, 1}, {0, 0, -2}},
        {FORCEFIELD_RANGE | FORCEFIELD_SPHERE, {0, 2, 0}, {0, 0, -2}},
        {9, {0, 2, 0}, {0, 0, -2}},
    };
    for (const DirectionCase& c : cases)
    {
        // No emitter is needed, since this generation works on a bare position. For the sink, the
        // offset (3, 5, 0) loses its part along the up axis and becomes (3, 0, 0); the unit vector
        // back to the axis, times 2, is (-2, 0, 0). Types are compared as whole values, so RANGE
        // combined with SPHERE does not act as a sphere but pushes along the front, as type 9
        // does.
        auto* f = Find<iL3DForceField>(scene.CreateForceField(0));
        f->m_iType = c.iType;
        f->m_fForce = 2.0f;
        float sum[3] = {};
        f->Apply(c.x, sum);
        ExpectVector(sum, c.force, "generation 1", c.iType);
        scene.DeleteNode(KxGetNodeID(f), 1);
    }
}

TEST_F(iL3DForceFieldTest, FieldsActFromTheirGlobalFrame)
{
    auto* parent = NewNode();
    parent->Translate(0, 10, 0, REPLACE);
    auto* f = Find<iL3DForceField>(scene.CreateForceField(KxGetNodeID(parent)));
    f->m_iType = FORCEFIELD_SPHERE;
    const float x[3] = {0, 0, 0};
    float sum[3] = {};
    // The field's global position is (0, 10, 0), so it pulls the origin toward +Y. The result is 1
    // in spite of the distance of 10: the offset gives only the direction, not the strength.
    f->Apply(x, sum);
    EXPECT_FLOAT_EQ(sum[1], 1.0f);
    // Turned 90 degrees about X, the front -Z becomes +Y.
    f->m_iType = FORCEFIELD_PARALLEL;
    f->Rotate(X_AXIS, 90.0f, REPLACE);
    std::fill(sum, sum + 3, 0.0f);
    f->Apply(x, sum);
    EXPECT_NEAR(sum[1], 1.0f, 1e-5f);
    EXPECT_NEAR(sum[2], 0.0f, 1e-5f);
}

TEST_F(iL3DForceFieldTest, FirstGenerationScopeMovesTheFieldInAndOutOfTheSceneList)
{
    auto* f = Find<iL3DForceField>(scene.CreateForceField(0));
    EXPECT_EQ(f->m_iKind, KX_NODE_FORCEFIELD);
    EXPECT_EQ(f->m_iVisible, 0);
    EXPECT_EQ(f->GetScope(), 2);
    ASSERT_NE(scene.GetForceFieldList()->Find(f), nullptr);
    f->SetScope(1);
    EXPECT_EQ(f->GetScope(), 1);
    EXPECT_EQ(scene.GetForceFieldList()->Find(f), nullptr);
    iL3DNode* n = NewNode();
    // The entry is added by hand to show that going back to scope 2 removes the field from the
    // local lists of other nodes.
    n->m_pLocalForceFields->Append(new iLSyListNode(f));
    f->SetScope(2);
    EXPECT_EQ(f->GetScope(), 2);
    EXPECT_NE(scene.GetForceFieldList()->Find(f), nullptr);
    EXPECT_EQ(n->m_pLocalForceFields->Find(f), nullptr);
    // Scope 0 is not valid for this generation and is ignored. The count below also shows that the
    // scene list holds the field only once.
    f->SetScope(0);
    EXPECT_EQ(f->GetScope(), 2);
    int iCount = 0;
    for (iLSyListNode* e = scene.GetForceFieldList()->GetHead(); e; e = e->GetNext())
        iCount += e->GetItem() == f ? 1 : 0;
    EXPECT_EQ(iCount, 1);
}

TEST_F(iL3DForceFieldTest, SecondGenerationScopeToItsOwnValueChangesNothing)
{
    auto* f = Find<iL3DForceField2>(scene.CreateForceField2(0));
    auto* e = Find<iL3DEmitter2>(scene.CreateEmitter2(0));
    // The field is still global at this point. Unlike the first generation, this one accepts it
    // into a local list anyway.
    e->AddLocalForceField(f);
    // A new field already has scope 1, so this call stops early and the local entry stays. The
    // same call further down is a real change from 0 to 1 and clears the entry.
    f->SetScope(1);
    EXPECT_NE(e->GetLocalForceFields()->Find(f), nullptr);
    f->SetScope(0);
    EXPECT_EQ(scene.GetForceField2List()->Find(f), nullptr);
    EXPECT_NE(e->GetLocalForceFields()->Find(f), nullptr);
    f->SetScope(1);
    EXPECT_EQ(e->GetLocalForceFields()->Find(f), nullptr);
    EXPECT_NE(scene.GetForceField2List()->Find(f), nullptr);
}

TEST_F(iL3DForceFieldTest, DeletedFieldsLeaveTheLocalListsThatNamedThem)
{
    auto* f2 = Find<iL3DForceField2>(scene.CreateForceField2(0));
    auto* e = Find<iL3DEmitter2>(scene.CreateEmitter2(0));
    f2->SetScope(0);
    e->AddLocalForceField(f2);
    // Local lists only point to the field, so an entry left behind would lead the next step to a
    // deleted object.
    scene.DeleteNode(KxGetNodeID(f2), 1);
    EXPECT_EQ(e->GetLocalForceFields()->GetHead(), nullptr);

    auto* f1 = Find<iL3DForceField>(scene.CreateForceField(0));
    iL3DNode* n = NewNode();
    n->m_pLocalForceFields->Append(new iLSyListNode(f1));
    scene.DeleteNode(KxGetNodeID(f1), 1);
    EXPECT_EQ(n->m_pLocalForceFields->GetHead(), nullptr);
}

int g_iFirst = 0, g_iSecond = 0;
std::vector<int32_t> g_Arguments;
void First(int32_t a, int32_t b, int32_t c)
{
    ++g_iFirst;
    g_Arguments = {a, b, c};
}
void Second(int32_t, int32_t, int32_t)
{
    ++g_iSecond;
}

TEST_F(iL3DForceFieldTest, CallbackGetsTheIdsEvenWithoutForceAndCannotBeUnbound)
{
    auto* f = Find<iL3DForceField2>(scene.CreateForceField2(0));
    auto* e = Find<iL3DEmitter2>(scene.CreateEmitter2(0));
    e->SetMaxParticles(3);
    e->BornParticle(1, 1, 1);
    e->BornParticle(1, 1, 1);
    // Type 0 gives no force, which shows that the callback does not depend on one.
    f->SetType(0);
    f->BindCallBack(&First);
    // Binding null is ignored, so First is still called; only another function can replace it.
    f->BindCallBack(nullptr);
    f->Apply(e, 1);
    EXPECT_EQ(g_iFirst, 1);
    EXPECT_EQ(g_Arguments, (std::vector<int32_t>{static_cast<int32_t>(KxGetNodeID(e)),
                                                 static_cast<int32_t>(KxGetNodeID(f)), 1}));
    f->BindCallBack(&Second);
    f->Apply(e, 1);
    // The pool has slots 0 to 2, so slot 7 gets neither a force nor a callback, and the count for
    // Second stays at 1.
    f->Apply(e, 7); // outside the pool: nothing
    EXPECT_EQ(g_iFirst, 1);
    EXPECT_EQ(g_iSecond, 1);
}
} // namespace
