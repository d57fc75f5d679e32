/*
 * Checks terrain, force field and emitter handles against ids that are missing, deleted or of the
 * wrong kind, and then against live nodes. A table of rows turns each outcome into text, and the
 * first two tests run it over the ids that SetUp files by class name. Force fields and emitters
 * come in two generations with separate handle classes, and a node of one generation counts as the
 * wrong kind for the other. The later tests cover where the generations differ, how an emitter
 * keeps its list of local force fields, and how the first-generation emitter works through a
 * separate particle node.
 */
#include "engine/world/LFnEmitter.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DEmitter.h"
#include "engine/objects/iL3DEmitter2.h"
#include "engine/objects/iL3DForceField.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"
#include "support/HandleFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace
{
// Nothing here ties the handle's class to the node's kind, which is what lets the tests build
// mismatched handles on purpose.
template <typename H> H Handle(uint32_t uID)
{
    H h;
    h.SetObjectID(uID);
    return h;
}

struct KindCase
{
    const char* pClass;
    const char* pOperation;
    std::function<std::string(uint32_t)> call;
    // Has to be exactly the text call produces, including the -7 of each output that stays
    // unwritten: "0-7" is a result of 0 followed by an untouched output.
    const char* pStale;
};

std::string T(float f)
{
    char ac[32];
    std::snprintf(ac, sizeof ac, "%g", f);
    return ac;
}
std::string T(int i)
{
    return std::to_string(i);
}
std::string T(uint32_t u)
{
    return std::to_string(u);
}
// Reduces a pointer to whether it is set, because an address differs between runs and could not be
// compared as text.
std::string T(const void* p)
{
    return p ? "ptr" : "null";
}

// Each call gets fresh outputs preset to -7, so a stale call that writes to one changes the text.
// The lambda captures nothing, so a row can use its id, these locals and names at namespace scope.
#define KIND_CASE(Class, Op, Body, Stale)                                                                    \
    KindCase                                                                                                 \
    {                                                                                                        \
#Class, Op, [](uint32_t uID) -> std::string {                                                         \
            Class h = Handle<Class>(uID);                                                                     \
            float v[3] = {-7, -7, -7};                                                                        \
            int a = -7;                                                                                       \
            (void)v, (void)a;                                                                                 \
            Body                                                                                              \
        },                                                                                                    \
            Stale      \
    }

// A ray that starts at height 10 and points straight down.
const float kOrigin[3] = {0, 0, 10}, kDown[3] = {0, 0, -1};

// The order of rows matters on live nodes, because the second test runs the whole table over one
// node per class and settings carry over. BeAutoEmit(1), for example, is already on when the
// GetParticleNumber row steps the emitter. The Emitter2 rows that need particle slots call
// SetMaxParticles themselves. SetBoardData's result is folded to 1 or -1, so its row does not
// depend on which index a live emitter hands out.
const KindCase kCases[] = {
    KIND_CASE(LFnTerrain, "GetHeightLimit", h.SetHeightLimit(5); return T(h.GetHeightLimit());, "0"),
    KIND_CASE(LFnTerrain, "RayCheck", return T(h.RayCheck(kOrigin, kDown, v)) + T(v[0]);, "0-7"),
    KIND_CASE(LFnTerrain, "SetNeighbor", return T(h.SetNeighbor(0));, "0"),
    KIND_CASE(LFnTerrain, "LoadHalfEdge", return T(h.LoadHalfEdge("none.he"));, "0"),

    KIND_CASE(LFnForceField, "GetForce", return T(h.GetForce());, "-1"),
    KIND_CASE(LFnForceField, "SetForce", h.SetForce(3); return T(h.GetForce());, "-1"),
    KIND_CASE(LFnForceField, "GetType", h.SetType(FORCEFIELD_SINK); return T(h.GetType());, "-1"),
    KIND_CASE(LFnForceField2, "GetForce", h.SetForce(4); return T(h.GetForce());, "-1"),
    KIND_CASE(LFnForceField2, "GetType", return T(h.GetType());, "-1"),

    KIND_CASE(LFnEmitter, "GetType", return T(h.GetType());, "-1"),
    KIND_CASE(LFnEmitter, "BeAutoEmit", h.BeAutoEmit(1); return T(h.BeAutoEmit());, "-1"),
    KIND_CASE(LFnEmitter, "GetParticleNode", return T(h.GetParticleNode() != 0 ? 1 : 0);, "0"),
    KIND_CASE(LFnEmitter, "GetParticleNumber", h.NextStep(1, 1); h.Reset(); return T(h.GetParticleNumber());
              , "0"),
    KIND_CASE(LFnEmitter, "SetBoardData",
              return T(h.SetBoardData(1, 1, nullptr, "p", 0, 0, 0, 0, 0) >= 0 ? 1 : -1);
              , "-1"),
    KIND_CASE(LFnEmitter, "QueryParticle", return T(h.QueryParticle(0, PARTICLE_POSITION));, "null"),

    KIND_CASE(LFnEmitter2, "GetType", return T(h.GetType());, "-1"),
    KIND_CASE(LFnEmitter2, "GetMaxParticles", h.SetMaxParticles(4); return T(h.GetMaxParticles());, "-1"),
    KIND_CASE(LFnEmitter2, "GetParticlesPerFrame", return T(h.GetParticlesPerFrame());, "-1"),
    KIND_CASE(LFnEmitter2, "GetSamplingRate", return T(h.GetSamplingRate());, "-1"),
    KIND_CASE(LFnEmitter2, "GetParticleLife", return T(h.GetParticleLife());, "-1"),
    KIND_CASE(LFnEmitter2, "GetParticleLifeVariety", return T(h.GetParticleLifeVariety());, "-1"),
    KIND_CASE(LFnEmitter2, "GetActiveParticleNum", return T(h.GetActiveParticleNum());, "-1"),
    KIND_CASE(LFnEmitter2, "BornParticle", h.SetMaxParticles(2); return T(h.BornParticle(1, 1, 1));, "-1"),
    KIND_CASE(LFnEmitter2, "GetParticlePosition", h.SetMaxParticles(2);
              return T(h.GetParticlePosition(0, v)) + T(v[0]);, "0-7"),
    KIND_CASE(LFnEmitter2, "GetParticleMass", h.SetMaxParticles(2); float m = -7;
              return T(h.GetParticleMass(0, &m)) + T(m);, "0-7"),
    KIND_CASE(LFnEmitter2, "BeForce", return T(h.BeForce());, "0"),
    KIND_CASE(LFnEmitter2, "BeAutoEmit", return T(h.BeAutoEmit());, "0"),
    KIND_CASE(LFnEmitter2, "TraverseParticles", h.SetMaxParticles(2); h.BornParticle(5, 1, 1);
              h.ResetTraversal(); return T(h.TraverseParticles(&a, v)) + T(a);, "0-7"),
};
#undef KIND_CASE

class EmitterHandleTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        m_Scene = Handle<LFnScene>(Handle<LFnGameWorld>(m_uWorld).GetDefaultScene());
        m_uPlain = m_Scene.CreateNode(0);
        m_Valid = {{"LFnTerrain", m_Scene.CreateTerrain(nullptr, -1)},
                   {"LFnForceField", m_Scene.CreateForceField(0)},
                   {"LFnForceField2", m_Scene.CreateForceField2(0)},
                   {"LFnEmitter", m_Scene.CreateEmitter(0)},
                   {"LFnEmitter2", m_Scene.CreateEmitter2(0)}};
        // A second node of each class, made after the live ones and deleted straight away. No live
        // node is created after the deletions, so a gone id cannot have been given to one of them.
        const uint32_t uGone[] = {m_Scene.CreateTerrain(nullptr, -1), m_Scene.CreateForceField(0),
                                  m_Scene.CreateForceField2(0), m_Scene.CreateEmitter(0),
                                  m_Scene.CreateEmitter2(0)};
        m_Scene.DeleteTerrain(uGone[0]);
        m_Scene.DeleteForceField(uGone[1]);
        m_Scene.DeleteForceField2(uGone[2]);
        m_Scene.DeleteEmitter(uGone[3]);
        m_Scene.DeleteEmitter2(uGone[4]);
        const char* classes[] = {"LFnTerrain", "LFnForceField", "LFnForceField2", "LFnEmitter",
                                 "LFnEmitter2"};
        for (int i = 0; i < 5; ++i)
        {
            // operator[] inserts 0 for a name that is missing from m_Valid, so a misspelt class
            // fails here as well as a failed creation. A failed ASSERT in SetUp leaves m_Bad
            // unfilled, and the test framework then skips the test body.
            ASSERT_NE(0u, m_Valid[classes[i]]) << classes[i];
            ASSERT_EQ(nullptr, KxFindNode(uGone[i])) << classes[i];
        }
        // The wrong kinds: a plain node, and the other generation where there is one.
        m_Bad["LFnTerrain"] = {uGone[0], {m_uPlain, m_Valid["LFnEmitter"]}};
        m_Bad["LFnForceField"] = {uGone[1], {m_uPlain, m_Valid["LFnForceField2"]}};
        m_Bad["LFnForceField2"] = {uGone[2], {m_uPlain, m_Valid["LFnForceField"]}};
        // The emitter's own particle node is a third wrong kind: it belongs to the emitter but
        // must not pass for one. ParticleNode() reads m_Valid, so this has to come after that map
        // is filled.
        m_Bad["LFnEmitter"] = {uGone[3], {m_uPlain, m_Valid["LFnEmitter2"], ParticleNode()}};
        m_Bad["LFnEmitter2"] = {uGone[4], {m_uPlain, m_Valid["LFnEmitter"]}};
    }
    uint32_t ParticleNode() { return Handle<LFnEmitter>(m_Valid["LFnEmitter"]).GetParticleNode(); }

    struct BadIDs
    {
        uint32_t uDeleted;
        // A list, since the number of wrong kinds differs: LFnEmitter has three and the other
        // classes have two.
        std::vector<uint32_t> wrongKind;
    };
    LFnScene m_Scene;
    uint32_t m_uPlain = 0;
    std::map<std::string, BadIDs> m_Bad;
    std::map<std::string, uint32_t> m_Valid;
};
} // namespace

TEST_F(EmitterHandleTest, EveryCallGivesItsStaleResultForAMissingDeletedOrWrongKindNode)
{
    for (const KindCase& c : kCases)
    {
        SCOPED_TRACE(std::string(c.pClass) + "::" + c.pOperation);
        const BadIDs& bad = m_Bad.at(c.pClass);
        EXPECT_EQ(c.pStale, c.call(0)) << "id 0";
        EXPECT_EQ(c.pStale, c.call(bad.uDeleted)) << "deleted id";
        // These nodes are live, so the kind can be read for the message. That part is evaluated
        // only when the comparison fails.
        for (uint32_t uWrong : bad.wrongKind)
            EXPECT_EQ(c.pStale, c.call(uWrong)) << "wrong-kind id of kind " << KxFindNode(uWrong)->m_iKind;
    }
}

TEST_F(EmitterHandleTest, TheSameCallsOnALiveNodeOfTheRightKindMostlyAnswer)
{
    // Counting the rows as well as the answers means new rows for the field and emitter classes
    // need no change below. Terrain is the exception, with a fixed count: of its four rows only
    // GetHeightLimit answers, reading back the 5 it has just set.
    std::map<std::string, int> answered, rows;
    for (const KindCase& c : kCases)
    {
        ++rows[c.pClass];
        if (c.call(m_Valid.at(c.pClass)) != c.pStale)
            ++answered[c.pClass];
    }
    // Rows that stay at the stale text on a live node: an empty terrain's ray and neighbour and file
    // calls, and the emitter's slot 0 still holding the particle the previous row left.
    EXPECT_EQ(1, answered["LFnTerrain"]);
    EXPECT_EQ(rows["LFnForceField"], answered["LFnForceField"]);
    EXPECT_EQ(rows["LFnForceField2"], answered["LFnForceField2"]);
    EXPECT_EQ(rows["LFnEmitter"], answered["LFnEmitter"]);
    EXPECT_EQ(rows["LFnEmitter2"], answered["LFnEmitter2"]);
}

TEST_F(EmitterHandleTest, ForceFieldCallbacksOfTheTwoGenerationsTreatNullDifferently)
{
    // Static so that the lambdas can use it without a capture; a lambda with a capture would not
    // convert to a plain function pointer.
    static int s_iCalls = 0;
    auto* pField = static_cast<iL3DForceField*>(KxFindNode(m_Valid["LFnForceField"]));
    auto* pField2 = static_cast<iL3DForceField2*>(KxFindNode(m_Valid["LFnForceField2"]));
    LFnForceField first = Handle<LFnForceField>(m_Valid["LFnForceField"]);
    LFnForceField2 second = Handle<LFnForceField2>(m_Valid["LFnForceField2"]);
    first.BindCallBack([] { ++s_iCalls; });
    second.BindCallBack([](int32_t, int32_t, int32_t) { ++s_iCalls; });
    EXPECT_NE(nullptr, pField->m_pCallBack);
    // Null unbinds the callback of a first-generation field, while a second-generation field
    // ignores null and keeps the one it has.
    first.BindCallBack(nullptr);
    EXPECT_EQ(nullptr, pField->m_pCallBack);
    second.BindCallBack(nullptr);
    EXPECT_NE(nullptr, pField2->m_pCallBack);
    first.SetScope(1);
    EXPECT_EQ(1, pField->GetScope());
    // The first generation turns scope 0 into 2, while the second stores 0 as given.
    first.SetScope(0);
    EXPECT_EQ(2, pField->GetScope());
    second.SetScope(0);
    EXPECT_EQ(0, pField2->GetScope());
}

TEST_F(EmitterHandleTest, SecondGenerationEdgeCases)
{
    LFnEmitter2 e = Handle<LFnEmitter2>(m_Valid["LFnEmitter2"]);
    EXPECT_EQ(-1, e.BornParticle(1, 1, 1)); // no pool yet
    e.SetMaxParticles(3);
    e.ResetTraversal();
    int i = -7;
    // The pool has three slots but no particle has been born, so the traversal ends at once.
    EXPECT_EQ(0, e.TraverseParticles(&i, nullptr));
    float p[3] = {-7, -7, -7};
    // With three slots the valid indexes are 0 to 2. Index 3 returns 0 and leaves the output
    // alone.
    EXPECT_EQ(0, e.GetParticlePosition(3, p));
    EXPECT_EQ(-7.0f, p[0]);
    const float r50[2] = {0, 50}, r0[2] = {0, 0};
    float out[2];
    // SetType looks at the region values already stored, so they have to be set first. With {0,
    // 50} the 50 survives the change to a plane, while with {0, 0} both values come back as 100.
    e.SetRegionVariables(r50, 2);
    e.SetType(EMITTER_PLANE);
    e.GetRegionVariables(out, 2);
    EXPECT_EQ(50.0f, out[1]);
    e.SetRegionVariables(r0, 2);
    e.SetType(EMITTER_PLANE);
    e.GetRegionVariables(out, 2);
    EXPECT_EQ(100.0f, out[0]);
    EXPECT_EQ(100.0f, out[1]);

    // Add takes only first-generation fields and remove only second-generation ones.
    auto* pEmitter = static_cast<iL3DEmitter2*>(KxFindNode(m_Valid["LFnEmitter2"]));
    e.AddLocalForceField(m_Valid["LFnForceField2"]);
    EXPECT_EQ(1, pEmitter->GetLocalForceFields()->IsEmpty());
    e.AddLocalForceField(m_Valid["LFnForceField"]);
    // Has no effect, because the field is first-generation: the list still holds it afterwards.
    e.RemoveLocalForceField(m_Valid["LFnForceField"]);
    EXPECT_EQ(0, pEmitter->GetLocalForceFields()->IsEmpty());
    // A first-generation field in the list pushes nothing and stepping does not treat it as the other kind.
    e.BeForce(1);
    // Slot 0 is free because the pool was sized above and nothing has been born since. The step
    // needs a live particle, or the listed field would have nothing to act on.
    ASSERT_EQ(0, e.BornParticle(5, 1, 1));
    e.NextFrame(1.0f);
    // Unlike the single remove, this clears the list whatever generation its fields are.
    e.RemoveAllLocalForceField();
    EXPECT_EQ(1, pEmitter->GetLocalForceFields()->IsEmpty());
    // Deleting a listed first-generation field takes it off the list.
    e.AddLocalForceField(m_Valid["LFnForceField"]);
    // Comes last because the id in m_Valid is stale from here on.
    m_Scene.DeleteForceField(m_Valid["LFnForceField"]);
    EXPECT_EQ(1, pEmitter->GetLocalForceFields()->IsEmpty());
}

TEST_F(EmitterHandleTest, TheFirstGenerationHandleReachesTheParticleNode)
{
    LFnEmitter e = Handle<LFnEmitter>(m_Valid["LFnEmitter"]);
    auto* pParticles = static_cast<iL3DParticle*>(KxFindNode(e.GetParticleNode()));
    ASSERT_NE(nullptr, pParticles);
    // Goes through the emitter handle but lands on the particle node, as the next check shows.
    e.SetMaxParticles(5);
    EXPECT_EQ(5, pParticles->GetMaxParticles());
    const float colour[3] = {0.5f, 0.25f, 0.125f};
    // Initial colour and opacity are set before the step that creates the particles. One step at 2
    // particles per frame gives particles 0 and 1, so index 1 below is the last one.
    e.SetParticleInitColor(colour);
    e.SetParticleInitOpacity(0.5f);
    e.SetParticlesPerFrame(2);
    e.BeAutoEmit(1);
    e.NextStep(1.0f, 1);
    EXPECT_EQ(2, e.GetParticleNumber());
    const auto* c = static_cast<const float*>(e.QueryParticle(1, PARTICLE_BOARD_COLOR));
    ASSERT_NE(nullptr, c);
    // The three components differ, so a read at the wrong offset would show. They are sums of
    // powers of two and are held exactly, which makes plain equality fit.
    EXPECT_EQ(0.25f, c[1]);
    EXPECT_EQ(0.5f, *static_cast<const float*>(e.QueryParticle(1, PARTICLE_BOARD_OPACITY)));
    // Changes a particle that already exists, whereas the initial opacity of 0.5 was taken up when
    // it was created.
    e.SetParticleOpacity(1, 0.75f);
    EXPECT_EQ(0.75f, *static_cast<const float*>(e.QueryParticle(1, PARTICLE_BOARD_OPACITY)));
    e.ShowParticle(0);
    EXPECT_EQ(0, pParticles->m_iVisible);

    // Local forces take only first-generation fields that act locally.
    const uint32_t uField = m_Valid["LFnForceField"];
    // The scope has to be 1 before the field is applied, since a field that does not act locally
    // would be refused and the list would stay empty.
    Handle<LFnForceField>(uField).SetScope(1);
    e.ApplyParticleLocalForce(m_Valid["LFnForceField2"]);
    EXPECT_EQ(1, pParticles->m_pLocalForceFields->IsEmpty());
    e.ApplyParticleLocalForce(uField);
    EXPECT_EQ(0, pParticles->m_pLocalForceFields->IsEmpty());
    e.RemoveParticleLocalForce(uField);
    EXPECT_EQ(1, pParticles->m_pLocalForceFields->IsEmpty());

    // Collision partners are registered on the particle node with its own shape 0.
    e.SetParticleCollisionWithNode(m_uPlain, POLYGON_COLLISION);
    ASSERT_EQ(1, pParticles->GetCollisionCount());
    EXPECT_EQ(0, pParticles->GetCollisionEntries()[0].m_iOwnMode);
    EXPECT_EQ(POLYGON_COLLISION, pParticles->GetCollisionEntries()[0].m_iPartnerMode);
    e.ReleaseParticleCollisionWithNode(m_uPlain);
    EXPECT_EQ(0, pParticles->GetCollisionCount());

    // Without its particle node the particle calls do nothing.
    m_Scene.DeleteNode(e.GetParticleNode());
    EXPECT_EQ(0u, e.GetParticleNode());
    EXPECT_EQ(0, e.GetParticleNumber());
    EXPECT_EQ(-1, e.SetBoardData(1, 1, colour, "p", 0, 0, 0, 0, 0));
    EXPECT_EQ(nullptr, e.QueryParticle(0, PARTICLE_POSITION));
    // Has no result to check; it must simply run without the particle node.
    e.NextStep(1.0f, 2);
    EXPECT_EQ(EMITTER_POINT, e.GetType());
}

TEST_F(EmitterHandleTest, StaleTerrainHeightIsZeroWhileStaleFieldGettersAreMinusOne)
{
    // A stale terrain handle reads the same as a live terrain whose limit is 0, so a caller cannot
    // tell the two apart by this value. The field getters return -1 instead.
    EXPECT_EQ(0.0f, Handle<LFnTerrain>(m_uPlain).GetHeightLimit());
    EXPECT_EQ(-1.0f, Handle<LFnForceField>(m_uPlain).GetForce());
    EXPECT_EQ(-1, Handle<LFnForceField2>(m_uPlain).GetType());
    LFnTerrain terrain = Handle<LFnTerrain>(m_Valid["LFnTerrain"]);
    terrain.SetHeightLimit(12.5f);
    EXPECT_EQ(12.5f, terrain.GetHeightLimit());
}
