/*
 * Checks a light's defaults, its scope and its cloning within a scene. A scene-wide light sits in
 * the scene's global list, while a local one is reached through the light lists of the nodes it
 * was applied to. SetScope moves a light into or out of the global list, so the tests compare that
 * list, read by Lights, and the nodes' own lists after each change.
 */
#include "engine/objects/iL3DLight.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxEngineTypes.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qmtest::NodeScene;

struct iL3DLightTest : NodeScene
{
    iL3DLightTest() : NodeScene(2) {}
    iL3DLight* NewLight() { return Find<iL3DLight>(scene.CreateLight(0)); }
    // Copies the global list from head to tail, so comparisons cover order as well as content.
    std::vector<iL3DNode*> Lights()
    {
        std::vector<iL3DNode*> out;
        for (iLSyListNode* e = scene.GetGlobalLightList()->GetHead(); e; e = e->GetNext())
            out.push_back(static_cast<iL3DNode*>(e->GetItem()));
        return out;
    }
    // Appends to the node's list directly, without a scope check or a search for duplicates, so
    // each caller makes the light local first.
    static void ApplyLocal(iL3DNode* pNode, iL3DLight* pLight)
    {
        pNode->m_pLocalLights->Append(new iLSyListNode(pLight));
    }
};

TEST_F(iL3DLightTest, NewLightIsSceneWideAndOnWithItsDefaults)
{
    iL3DLight* l = NewLight();
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(KX_NODE_LIGHT, l->m_iKind);
    EXPECT_EQ(0, l->m_iVisible);
    EXPECT_EQ(GLOBAL, l->GetScope());
    EXPECT_EQ(POINT_LIGHT, l->GetType());
    EXPECT_EQ(1, l->IsOn());
    float r = 0, g = 0, b = 0, i = 0, o = 0, f = 0;
    l->GetColor(&r, &g, &b);
    EXPECT_EQ((std::vector<float>{0.7f, 0.7f, 0.7f}), (std::vector<float>{r, g, b}));
    // Output pointers may be null, so a test asks just for the values it needs.
    l->GetSpotCone(&i, nullptr, &f);
    EXPECT_FLOAT_EQ(90.0f, i);
    EXPECT_FLOAT_EQ(1.0f, f);
    l->GetSpotCone(nullptr, &o, nullptr);
    EXPECT_FLOAT_EQ(120.0f, o);
    EXPECT_FLOAT_EQ(1.0f, l->GetIntensity());
    EXPECT_FLOAT_EQ(3000.0f, l->GetRange());
}

TEST_F(iL3DLightTest, ScopeMovesTheLightOutOfAndToTheBackOfTheList)
{
    iL3DLight* a = NewLight();
    iL3DLight* b = NewLight();
    EXPECT_EQ((std::vector<iL3DNode*>{a, b}), Lights()); // oldest first
    a->SetScope(LOCAL);
    EXPECT_EQ(LOCAL, a->GetScope());
    EXPECT_EQ((std::vector<iL3DNode*>{b}), Lights());
    a->SetScope(GLOBAL);
    EXPECT_EQ((std::vector<iL3DNode*>{b, a}), Lights());
    a->SetScope(GLOBAL); // already scene-wide: unchanged
    b->SetScope(0);      // anything but LOCAL is scene-wide
    EXPECT_EQ((std::vector<iL3DNode*>{b, a}), Lights());
    EXPECT_EQ(GLOBAL, b->GetScope());
}

TEST_F(iL3DLightTest, BecomingSceneWideOrGoingLeavesEveryLocalList)
{
    iL3DLight* l = NewLight();
    l->SetScope(LOCAL);
    // A camera is included because it carries a local light list like the other nodes.
    std::vector<iL3DNode*> nodes{NewNode(), NewNode(), Find<iL3DNode>(scene.CreateCamera(0))};
    for (iL3DNode* n : nodes)
        ApplyLocal(n, l);
    l->SetScope(GLOBAL);
    for (iL3DNode* n : nodes)
        EXPECT_EQ(nullptr, n->m_pLocalLights->Find(l));

    iL3DLight* m = NewLight();
    m->SetScope(LOCAL);
    ApplyLocal(nodes[0], m);
    // Deleting must also unhook the light from the node, or the list would keep a pointer to a
    // dead light.
    scene.DeleteLight(KxGetNodeID(m));
    EXPECT_EQ(nullptr, nodes[0]->m_pLocalLights->GetHead());
    // Another kind's id is not a light.
    const uint32_t uNode = KxGetNodeID(nodes[1]);
    scene.DeleteLight(uNode);
    EXPECT_EQ(nodes[1], KxFindNode(uNode));
}

TEST_F(iL3DLightTest, CloneKeepsTheScopeAndIsSwitchedOn)
{
    iL3DLight* l = NewLight();
    l->SetType(SPOT_LIGHT);
    l->SetColor(0.1f, 0.2f, 0.3f);
    l->SetIntensity(2.0f);
    l->SetRange(10.0f);
    l->SetSpotCone(10.0f, 20.0f, 0.5f);
    l->SetScope(LOCAL);
    // Switched off before cloning, so IsOn returning 1 on the clone shows that this state is not
    // copied, unlike type, colour, range and scope.
    l->TurnLight(0);
    auto* c = Find<iL3DLight>(l->Clone());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(LOCAL, c->GetScope());
    // Source and clone are both local, so the global list holds neither.
    EXPECT_TRUE(Lights().empty());
    EXPECT_EQ(1, c->IsOn());
    EXPECT_EQ(SPOT_LIGHT, c->GetType());
    float g = 0, o = 0;
    c->GetColor(nullptr, &g, nullptr);
    c->GetSpotCone(nullptr, &o, nullptr);
    EXPECT_FLOAT_EQ(0.2f, g);
    EXPECT_FLOAT_EQ(20.0f, o);
    EXPECT_FLOAT_EQ(2.0f, c->GetIntensity());
    EXPECT_FLOAT_EQ(10.0f, c->GetRange());
}
} // namespace
