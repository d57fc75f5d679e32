/*
 * Checks what a node does on its own and inside a scene: ids, parents and matrices, opacity,
 * visibility, render options, cloning, names and the move between scenes. A global matrix is
 * cached and rebuilt from the parent chain when it is asked for, so several tests query it first
 * and change an ancestor afterwards. The scene's per-group lists show where a node stands: new
 * nodes enter at the head, and late ones go to the tail. A recording sink and a recording world
 * stand in where the outcome is a call and not a value in the node.
 */
#include "engine/objects/iL3DNode.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DEmitter2.h"
#include "engine/objects/iL3DForceField.h"
#include "engine/objects/iL3DLight.h"
#include "engine/world/iL3DMaterial.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using qmtest::NodeScene;

// The count is 12 for a local matrix of 4 rows by 3 and 16 for a global one of 4 by 4. The
// tolerance is absolute.
void ExpectMatrixNear(const float* a, const float* b, int n)
{
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-5f) << "element " << i;
}

// The nodes of a list, head first.
std::vector<iL3DNode*> Entries(const iLSyList* pList)
{
    std::vector<iL3DNode*> nodes;
    for (iLSyListNode* e = pList->GetHead(); e; e = e->GetNext())
        nodes.push_back(static_cast<iL3DNode*>(e->GetItem()));
    return nodes;
}

using iL3DNodeTest = NodeScene;

TEST_F(iL3DNodeTest, NewNodeHasTheDefaultsAndAnIdOfTypeNine)
{
    // The live count is taken first and later checks are relative to it, so the test does not
    // depend on how many nodes exist when it starts.
    const int iLive = KxGetNodeNumber();
    const uint32_t uID = scene.CreateNode(0);
    iL3DNode* n = KxFindNode(uID);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(uID >> 24, 0x09u);
    EXPECT_EQ(KxGetNodeID(n), uID);
    EXPECT_EQ(KxGetNodeNumber(), iLive + 1);
    EXPECT_EQ(n->m_iKind, KX_NODE_PLAIN);
    EXPECT_EQ(n->m_iVisible, 1);
    EXPECT_EQ(n->m_iFrontAxis, NEG_Y_AXIS);
    EXPECT_EQ(n->m_iUpAxis, Z_AXIS);
    float identity[16];
    KxSetIdentity44(identity);
    ExpectMatrixNear(n->GetGlobalMatrix(), identity, 16);
    EXPECT_EQ(Entries(scene.GetNodeList(0)).front(), n);
    // The lower 24 bits are those of a live node but the type byte is 0x08, so the type must take
    // part in the lookup.
    EXPECT_EQ(KxFindNode((uID & 0x00FFFFFFu) | 0x08000000u), nullptr);
    scene.DeleteNode(uID, 1);
    EXPECT_EQ(KxFindNode(uID), nullptr);
    EXPECT_EQ(KxGetNodeNumber(), iLive);
}

// The inner block ends the second scene's life, and its nodes must go with it. Three nodes are
// added in all; the foreign node and the force field below it are gone afterwards, and the one
// made in the fixture's scene stays.
TEST_F(iL3DNodeTest, ScenesTakeParentsOnlyFromThemselvesAndTakeTheirNodesAlong)
{
    const int iLive = KxGetNodeNumber();
    uint32_t uForeign = 0, uInner = 0;
    {
        iL3DScene other(&world, 1);
        uForeign = other.CreateNode(0);
        // The parent id is valid but belongs to another scene, so the new node becomes a root
        // instead of being linked across scenes.
        iL3DNode* n = NewNode(uForeign);
        EXPECT_EQ(n->GetParent(), 0u);
        uInner = other.CreateForceField2(uForeign);
        EXPECT_EQ(KxFindNode(uInner)->GetParent(), uForeign);
        EXPECT_EQ(KxGetNodeNumber(), iLive + 3);
    }
    EXPECT_EQ(KxFindNode(uForeign), nullptr);
    EXPECT_EQ(KxFindNode(uInner), nullptr);
    EXPECT_EQ(KxGetNodeNumber(), iLive + 1);
}

TEST_F(iL3DNodeTest, ChildGlobalMatrixFollowsItsParentAfterTheChildWasQueried)
{
    iL3DNode* parent = NewNode();
    iL3DNode* child = NewNode(KxGetNodeID(parent));
    ASSERT_EQ(child->GetParent(), KxGetNodeID(parent));
    child->Translate(1.0f, 0.0f, 0.0f, REPLACE);
    parent->Translate(0.0f, 0.0f, 5.0f, REPLACE);
    // This query fills the child's cache with (1, 0, 5). Without it, the later check would pass
    // even if a parent's change never reached a cached child.
    EXPECT_FLOAT_EQ(child->GetGlobalMatrix()[12], 1.0f);
    EXPECT_FLOAT_EQ(child->GetGlobalMatrix()[14], 5.0f);

    // The parent turns 90 degrees about Z and moves: the child's cached matrix must not survive.
    parent->Rotate(Z_AXIS, 90.0f, REPLACE);
    parent->Translate(10.0f, 0.0f, 0.0f, GLOBAL);
    float expected[16];
    // Points are row vectors, so the local matrix stands on the left and the parent's on the
    // right.
    KxMultiplyMatrix43By44(expected, child->GetLocalMatrix(), parent->GetGlobalMatrix());
    ExpectMatrixNear(child->GetGlobalMatrix(), expected, 16);
    // (1, 0, 0) turned by 90 degrees about Z is (0, 1, 0), then moved by (10, 0, 0).
    EXPECT_NEAR(child->GetGlobalMatrix()[12], 10.0f, 1e-4f);
    EXPECT_NEAR(child->GetGlobalMatrix()[13], 1.0f, 1e-4f);
}

TEST_F(iL3DNodeTest, GrandchildMatrixIsTheProductOfTheWholeChain)
{
    iL3DNode* a = NewNode();
    iL3DNode* b = NewNode(KxGetNodeID(a));
    iL3DNode* c = NewNode(KxGetNodeID(b));
    a->Translate(1.0f, 2.0f, 3.0f, REPLACE);
    b->Scale(2.0f, 2.0f, 2.0f, REPLACE);
    c->Translate(1.0f, 1.0f, 1.0f, REPLACE);
    // Only the middle node is clean when the grandchild is asked.
    b->GetGlobalMatrix();
    // The move makes the cached matrix of b outdated again. If c used it unchanged, z would be 1 *
    // 2 + 3 = 5; with the move passed down the chain it is 1 * 2 + 4 = 6.
    a->Translate(0.0f, 0.0f, 1.0f, GLOBAL);
    const float* g = c->GetGlobalMatrix();
    EXPECT_FLOAT_EQ(g[12], 3.0f);
    EXPECT_FLOAT_EQ(g[13], 4.0f);
    EXPECT_FLOAT_EQ(g[14], 6.0f);
}

TEST_F(iL3DNodeTest, TranslateReplaceDropsTheRotation)
{
    iL3DNode* n = NewNode();
    n->Rotate(X_AXIS, 30.0f, REPLACE);
    n->Translate(1.0f, 2.0f, 3.0f, REPLACE);
    // The first nine values are the identity axes and the last three the translation; nothing of
    // the 30 degree turn may remain.
    const float expected[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3};
    ExpectMatrixNear(n->GetLocalMatrix(), expected, 12);
}

TEST_F(iL3DNodeTest, NegativeAxisRotatesTheOtherWay)
{
    iL3DNode* a = NewNode();
    iL3DNode* b = NewNode();
    a->Rotate(NEG_Y_AXIS, 90.0f, REPLACE);
    b->Rotate(Y_AXIS, -90.0f, REPLACE);
    ExpectMatrixNear(a->GetLocalMatrix(), b->GetLocalMatrix(), 12);
    // About Y the other two axes are Z (i) and X (j): m[2][2] = m[0][0] = cos, m[2][0] = sin.
    a->Rotate(Y_AXIS, 90.0f, REPLACE);
    // The index is row * 3 + column. At 90 degrees sin is 1, so the z row points along +x and the
    // x row along -z.
    EXPECT_NEAR(a->GetLocalMatrix()[2 * 3 + 0], 1.0f, 1e-5f);
    EXPECT_NEAR(a->GetLocalMatrix()[0 * 3 + 2], -1.0f, 1e-5f);
}

TEST_F(iL3DNodeTest, TransformModesApplyInOwnOrParentFrame)
{
    struct Case
    {
        int iMode;
        // After the turn the node's own x axis points along the parent's +y, so LOCAL gives (0, 1)
        // and GLOBAL gives (1, 0). Mode 7 is not a known one and must leave the translation at
        // zero.
        float x, y; // translation after a 90 degree turn about Z, then a move by (1, 0, 0)
    } cases[] = {{LOCAL, 0.0f, 1.0f}, {GLOBAL, 1.0f, 0.0f}, {7, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        iL3DNode* n = NewNode();
        n->Rotate(Z_AXIS, 90.0f, REPLACE);
        // Asking for the global matrix clears the dirty flag, so a 1 seen below was set by
        // Translate. It is set for the unknown mode as well.
        n->GetGlobalMatrix();
        n->Translate(1.0f, 0.0f, 0.0f, c.iMode);
        EXPECT_EQ(n->m_iMatrixDirty, 1) << c.iMode;
        EXPECT_NEAR(n->GetLocalMatrix()[9], c.x, 1e-5f) << c.iMode;
        EXPECT_NEAR(n->GetLocalMatrix()[10], c.y, 1e-5f) << c.iMode;
    }
}

// Either refused link would close a loop in the parent chain, and anything that walks up or down
// it would not end. A refusal leaves the present parent as it was.
TEST_F(iL3DNodeTest, SetParentRefusesItselfAndItsDescendants)
{
    iL3DNode* a = NewNode();
    iL3DNode* b = NewNode(KxGetNodeID(a));
    a->SetParent(KxGetNodeID(a));
    a->SetParent(KxGetNodeID(b));
    EXPECT_EQ(a->GetParent(), 0u);
    EXPECT_EQ(b->GetParent(), KxGetNodeID(a));
    // A stale id makes the node a root.
    b->SetParent(0x09FFFFFFu);
    // An id without a node also detaches b from its old parent, so a must not keep b as a child.
    EXPECT_EQ(b->GetParent(), 0u);
    EXPECT_EQ(a->m_pFirstChild, nullptr);
}

TEST_F(iL3DNodeTest, ChildrenAreAppendedInOrderAndUnlinkKeepsOwnChildren)
{
    iL3DNode* p = NewNode();
    iL3DNode* a = NewNode(KxGetNodeID(p));
    iL3DNode* b = NewNode(KxGetNodeID(p));
    iL3DNode* c = NewNode(KxGetNodeID(a));
    EXPECT_EQ(p->m_pFirstChild, a);
    EXPECT_EQ(a->m_pNextSibling, b);
    // The first flag detaches the node from its parent and siblings, the second its children from
    // it. With (1, 0) the subtree below a stays whole and b moves up to be the first child of p.
    a->Unlink(1, 0);
    EXPECT_EQ(p->m_pFirstChild, b);
    EXPECT_EQ(a->m_pParent, nullptr);
    EXPECT_EQ(c->m_pParent, a);
    a->Unlink(0, 1);
    EXPECT_EQ(a->m_pFirstChild, nullptr);
    EXPECT_EQ(c->m_pParent, nullptr);
}

TEST_F(iL3DNodeTest, OpacityBelowFullMakesTheNodeLateAndFullOpacityBringsItBack)
{
    iL3DNode* n = NewNode();
    iL3DNode* other = NewNode();
    // The second node is made so that head and tail are different entries; n has to overtake it to
    // be at the head in the end.
    ASSERT_EQ(Entries(scene.GetNodeList(0)).front(), other);
    // Any value below 1 counts as translucent, even one that is hardly visible. Such a node
    // blends, stops writing depth and goes to the tail of its list, behind the opaque ones.
    n->SetOpaque(0.999f);
    EXPECT_EQ(n->m_iLate, 1);
    EXPECT_EQ(n->m_iAlphaBlend, 1);
    EXPECT_EQ(n->GetRenderOption(ENABLE_Z_BUFFER_WRITE), 0);
    EXPECT_EQ(Entries(scene.GetNodeList(0)).back(), n);
    n->SetOpaque(1.0f);
    EXPECT_EQ(n->m_iLate, 0);
    EXPECT_EQ(n->m_iAlphaBlend, 0);
    EXPECT_EQ(n->GetRenderOption(ENABLE_Z_BUFFER_WRITE), 1);
    EXPECT_EQ(Entries(scene.GetNodeList(0)).front(), n);
}

TEST_F(iL3DNodeTest, FullOpacityKeepsBlendingForATranslucentMaterial)
{
    iL3DNode* n = NewNode();
    n->Board(nullptr, 1.0f, 1.0f, "smoke", 0, 0, 0, 0, 0, 1);
    iL3DMaterial* m = KxFindMaterial(static_cast<iL3DBoard*>(n->GetCurrentElement()->m_pData)->m_iMaterial);
    ASSERT_NE(m, nullptr);
    // The material is made translucent before the opacity changes, because SetOpaque(1.0f) looks
    // at the node's materials to decide whether blending can be switched off.
    m->m_iAlpha = 1;
    n->SetOpaque(0.5f);
    n->SetOpaque(1.0f);
    EXPECT_EQ(n->m_iLate, 1);
    EXPECT_EQ(n->m_iAlphaBlend, 1);
}

TEST_F(iL3DNodeTest, OpacityReachesBillboardsAndTheDeviceRecord)
{
    qmtest::RecordingSlotSink sink;
    iL3DNode* n = NewNode();
    n->Board(nullptr, 1.0f, 1.0f, "spark", 0, 0, 0, 0, 0, 0);
    n->m_uDeviceRecord = 7;
    n->SetOpaque(0.5f);
    EXPECT_FLOAT_EQ(static_cast<iL3DBoard*>(n->GetCurrentElement()->m_pData)->m_fOpacity, 0.5f);
    ASSERT_EQ(sink.calls.size(), 1u);
    // The device gets the opacity as an integer: 0.5 * 255 = 127.5, cut down to 127.
    EXPECT_EQ(sink.calls[0], "alpha 7 127");
    // The record number is made up. It is cleared because the node outlives this function and
    // would otherwise ask for the record to be deleted when it is destroyed.
    n->m_uDeviceRecord = 0;
}

TEST_F(iL3DNodeTest, SetVisibleMovesTheEntryBetweenTheGroupLists)
{
    iL3DNode* n = NewNode();
    // A hidden node leaves the node list and enters the object list of the same group, so it is in
    // one of the two and not in both.
    n->SetVisible(0);
    EXPECT_TRUE(Entries(scene.GetNodeList(0)).empty());
    EXPECT_EQ(Entries(scene.GetObjectList(0)).front(), n);
    // With a second visible node in the list, the tail is distinct from the head, and the late
    // flag set by hand decides which end n returns to.
    NewNode();
    n->m_iLate = 1;
    n->SetVisible(1);
    EXPECT_EQ(Entries(scene.GetNodeList(0)).back(), n);
    EXPECT_TRUE(Entries(scene.GetObjectList(0)).empty());
}

TEST_F(iL3DNodeTest, RenderOptionsByCode)
{
    iL3DNode* n = NewNode();
    // Pairs of option code and default value. Codes 3, 6 and 14 read as 0.
    const int kDefaults[][2] = {{1, 1},  {2, 1},   {4, 1},   {5, 1},  {7, 0}, {8, 0}, {9, 1},
                                {10, 1}, {11, 12}, {12, 12}, {13, 1}, {3, 0}, {6, 0}, {14, 0}};
    for (const auto& d : kDefaults)
        EXPECT_EQ(n->GetRenderOption(d[0]), d[1]) << "code " << d[0];
    n->SetRenderOption(ENABLE_Z_BUFFER, 0);
    // Depth writing still has its own setting of 1, but it reads as 0 while the depth buffer is
    // off, so the answer combines two options.
    EXPECT_EQ(n->GetRenderOption(ENABLE_Z_BUFFER_WRITE), 0);
    int before[KX_RENDER_OPTIONS];
    std::copy(n->m_aiRenderOption, n->m_aiRenderOption + KX_RENDER_OPTIONS, before);
    n->SetRenderOption(PERSPECTIVE_CORRECTION, 5);
    n->SetRenderOption(99, 5);
    // Neither call may change a stored option: one code is not settable, and 99 lies outside the
    // array, where a write would hit other memory.
    EXPECT_TRUE(std::equal(before, before + KX_RENDER_OPTIONS, n->m_aiRenderOption));
}

// Cloning such a node gives a new plain one at the origin: neither the special kind nor the
// translation of 4 along x is carried over.
TEST_F(iL3DNodeTest, EmitterAndForceFieldCloneAsPlainNodes)
{
    iL3DNode* sources[] = {Find<iL3DNode>(scene.CreateEmitter2(0)), Find<iL3DNode>(scene.CreateForceField(0)),
                           Find<iL3DNode>(scene.CreateForceField2(0))};
    for (iL3DNode* s : sources)
    {
        s->Translate(4.0f, 0.0f, 0.0f, REPLACE);
        iL3DNode* c = KxFindNode(s->Clone());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_iKind, KX_NODE_PLAIN) << s->m_iKind;
        EXPECT_EQ(c->GetParent(), 0u);
        EXPECT_FLOAT_EQ(c->GetLocalMatrix()[9], 0.0f);
    }
}

TEST_F(iL3DNodeTest, NamesAreCopiedAndNullIsIgnored)
{
    iL3DNode* n = NewNode();
    char name[] = "Bip01";
    n->SetName(name);
    // Changing the caller's buffer afterwards shows that the node holds its own copy and not the
    // pointer.
    name[0] = 'X';
    EXPECT_STREQ(n->GetName(), "Bip01");
    n->SetName(nullptr);
    EXPECT_STREQ(n->GetName(), "Bip01");
}

TEST_F(iL3DNodeTest, GlobalFrameTurnsTheAxesWithTheNode)
{
    iL3DNode* n = NewNode();
    n->Rotate(Z_AXIS, 90.0f, REPLACE);
    // GLOBAL adds the translation in the parent's frame, so the position is (1, 2, 3) itself and
    // not that vector turned by 90 degrees.
    n->Translate(1.0f, 2.0f, 3.0f, GLOBAL);
    float p[3], f[3], u[3];
    n->GetGlobalFrame(p, f, u);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[2], 3.0f);
    // Front -Y turned by 90 degrees about Z is +X; up stays +Z.
    EXPECT_NEAR(f[0], 1.0f, 1e-5f);
    EXPECT_NEAR(f[1], 0.0f, 1e-5f);
    EXPECT_NEAR(u[2], 1.0f, 1e-5f);
}

TEST_F(iL3DNodeTest, DestructionGivesTheAnimationSetsBackAndFreesTheDeviceRecord)
{
    // The overrides note the ids instead of deleting the sets, which shows both that each set is
    // given back once and in which order.
    struct World : iLSyGameWorld
    {
        void DeletePoseSet(uint32_t u) override { released.push_back(u); }
        void DeleteBlendTreeSet(uint32_t u) override { released.push_back(u); }
        std::vector<uint32_t> released;
    } recording;
    qmtest::RecordingSlotSink sink;
    const uint32_t uPoses = recording.CreatePoseSet();
    const uint32_t uTrees = recording.CreateBlendTreeSet();
    {
        // Leaving the block destroys the scene and with it the node. The world and the sink are
        // declared outside so that they are still there to record the calls.
        iL3DScene s(&recording, 1);
        iL3DNode* n = KxFindNode(s.CreateNode(0));
        n->SetPoseSet(uPoses);
        n->UseBlendTreeSet(uTrees);
        n->m_uDeviceRecord = 3;
    }
    EXPECT_EQ(recording.released, (std::vector<uint32_t>{uPoses, uTrees}));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"delete 3"}));
}

// Three render groups, so a node can be in a group that a scene with a single group does not have.
struct iL3DNodeGroupsTest : NodeScene
{
    iL3DNodeGroupsTest() : NodeScene(3) {}
};

TEST_F(iL3DNodeGroupsTest, ChangeSceneWithoutTheGroupLandsInGroupZero)
{
    iL3DScene other(&world, 1);
    scene.SetCurrentRenderGroup(2);
    iL3DNode* n = NewNode();
    iL3DNode* child = NewNode(KxGetNodeID(n));
    EXPECT_EQ(n->m_iRenderGroup, 2);
    // Group 2 does not exist in the target, so the node goes to group 0 instead of indexing past
    // the lists. It moves alone: the child stays in its old scene and group and becomes a root.
    n->ChangeScene(&other, 1);
    EXPECT_EQ(n->GetHost(), &other);
    EXPECT_EQ(n->m_iRenderGroup, 0);
    EXPECT_EQ(Entries(other.GetNodeList(0)), std::vector<iL3DNode*>{n});
    EXPECT_EQ(Entries(scene.GetNodeList(2)), std::vector<iL3DNode*>{child});
    EXPECT_EQ(child->m_pParent, nullptr);
}

TEST_F(iL3DNodeGroupsTest, ChangeSceneAcrossWorldsIsRefused)
{
    iLSyGameWorld otherWorld;
    iL3DScene other(&otherWorld, 1);
    iL3DNode* n = NewNode();
    // The target scene has the group but belongs to another world. The refusal must come before
    // the node is taken out of its lists, or it would be left in neither scene.
    n->ChangeScene(&other, 1);
    EXPECT_EQ(n->GetHost(), &scene);
    EXPECT_EQ(Entries(scene.GetNodeList(0)), std::vector<iL3DNode*>{n});
}

TEST_F(iL3DNodeGroupsTest, ForceFieldsMoveIntoTheNewScenesList)
{
    iL3DScene other(&world, 1);
    iL3DNode* f = Find<iL3DNode>(scene.CreateForceField2(0));
    // A force field is invisible from the start, so it is kept in the object list besides the list
    // of force fields. The move has to carry over both entries.
    EXPECT_EQ(f->m_iVisible, 0);
    f->ChangeScene(&other, 1);
    EXPECT_TRUE(Entries(scene.GetForceField2List()).empty());
    EXPECT_EQ(Entries(other.GetForceField2List()), std::vector<iL3DNode*>{f});
    EXPECT_EQ(Entries(other.GetObjectList(0)), std::vector<iL3DNode*>{f});
}
TEST_F(iL3DNodeGroupsTest, LocalLightsStayWithinTheirScene)
{
    iL3DScene other(&world, 1);
    auto* pLight = Find<iL3DLight>(scene.CreateLight(0));
    auto* pStay = Find<iL3DLight>(scene.CreateLight(0));
    // Both lights are made local before they are applied to nodes.
    pLight->SetScope(LOCAL);
    pStay->SetScope(LOCAL);
    iL3DNode* lit = NewNode();
    iL3DNode* moving = NewNode();
    lit->ApplyLocalLight(pLight);
    lit->ApplyLocalLight(pStay);
    moving->ApplyLocalLight(pStay);
    // The light leaves: the nodes it left behind no longer name it.
    pLight->ChangeScene(&other, 1);
    EXPECT_EQ(nullptr, lit->m_pLocalLights->Find(pLight));
    // Only the light that left is taken out; the other one in the same list has to survive.
    EXPECT_NE(nullptr, lit->m_pLocalLights->Find(pStay));
    // A node leaves: it takes none of its old scene's lights along.
    moving->ChangeScene(&other, 1);
    EXPECT_TRUE(moving->m_pLocalLights->IsEmpty());
    // Deleting the moved light in its new scene leaves nothing dangling in the old one.
    other.DeleteLight(KxGetNodeID(pLight));
    scene.DeleteLight(KxGetNodeID(pStay));
    // The last light is removed from the list by its deletion. The earlier deletion of the moved
    // light must not have had to reach back into this scene.
    EXPECT_TRUE(lit->m_pLocalLights->IsEmpty());
}
} // namespace
