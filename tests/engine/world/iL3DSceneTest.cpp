/*
 * Checks how a scene files its nodes by render group and by visibility, walks them, and removes
 * them. Nodes are made through NewNode or the scene's Create calls, which return ids; KxFindNode
 * turns an id into a pointer, or into null once the node is gone. Results are read in two ways:
 * through the traversal cursor kept inside the scene, or by following a list from its head without
 * moving that cursor. Several tests add a second scene in the same world, because ids are looked
 * up across scenes while deletes and parent links must stay within one.
 */
#include "engine/world/iL3DScene.h"

#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qmtest::NodeScene;

// Tests compare whole vectors of pointers, so a wrong order, a missing node and a repeated one all
// fail the same check.
struct iL3DSceneTest : NodeScene
{
    // Three render groups, numbered 0 to 2, let a test leave the middle one empty.
    iL3DSceneTest() : NodeScene(3) {}
    // Collects a full traversal: argument 1 restarts the scene's cursor and 0 moves it on until
    // null comes back. The cursor is left at its end, which the tests may rely on afterwards. With
    // bObjects set the object lists are walked instead of the visible ones.
    std::vector<iL3DNode*> Walk(bool bObjects)
    {
        std::vector<iL3DNode*> out;
        for (iLSyListNode* e = bObjects ? scene.TraverseObjectNodes(1) : scene.TraverseNodes(1); e;
             e = bObjects ? scene.TraverseObjectNodes(0) : scene.TraverseNodes(0))
            out.push_back(static_cast<iL3DNode*>(e->GetItem()));
        return out;
    }
    // Reads one list directly from head to tail, so it shows the stored order and does not disturb
    // a traversal in progress.
    static std::vector<iL3DNode*> Entries(const iLSyList* pList)
    {
        std::vector<iL3DNode*> out;
        for (iLSyListNode* e = pList->GetHead(); e; e = e->GetNext())
            out.push_back(static_cast<iL3DNode*>(e->GetItem()));
        return out;
    }
};

TEST_F(iL3DSceneTest, TraversalOfAnEmptySceneEndsAtOnce)
{
    // The restart itself must give null here, and so must a continuing call on a cursor that has
    // no element to move on from.
    EXPECT_EQ(nullptr, scene.TraverseNodes(1));
    EXPECT_EQ(nullptr, scene.TraverseNodes(0));
    EXPECT_EQ(nullptr, scene.TraverseObjectNodes(0));
}

TEST_F(iL3DSceneTest, TraversalVisitsGroupsInOrderNewestFirstAndSkipsEmptyLists)
{
    iL3DNode* a = NewNode();
    iL3DNode* b = NewNode();
    // A node joins the group that is current when it is created. So a and b are in group 0, c and
    // the camera in group 2, and the light, made after the switch back, in group 1.
    scene.SetCurrentRenderGroup(2); // group 1 stays empty
    iL3DNode* c = NewNode();
    iL3DNode* pCamera = Find<iL3DNode>(scene.CreateCamera(0));
    scene.SetCurrentRenderGroup(1);
    iL3DNode* pLight = Find<iL3DNode>(scene.CreateLight(0));
    // Group 0 gives b before a because new nodes go to the front; the walk then passes over group
    // 1, which holds no visible node, and ends with c.
    EXPECT_EQ((std::vector<iL3DNode*>{b, a, c}), Walk(false));
    // The light comes first although it is newer than the camera, since group order counts before
    // age: group 1 is walked ahead of group 2.
    EXPECT_EQ((std::vector<iL3DNode*>{pLight, pCamera}), Walk(true));
    // Past the end every call without restart gives null.
    EXPECT_EQ(nullptr, scene.TraverseNodes(0));
}

TEST_F(iL3DSceneTest, UnknownGroupFallsBackToGroupZero)
{
    // With groups 0 to 2 present, 7 matches none. The call returns the group actually chosen, and
    // nodes created afterwards must land there too.
    EXPECT_EQ(0, scene.SetCurrentRenderGroup(7)->m_iID);
    iL3DNode* n = NewNode();
    EXPECT_EQ(0, n->m_iRenderGroup);
    EXPECT_EQ((std::vector<iL3DNode*>{n}), Entries(scene.GetNodeList(0)));
}

// Unlinking must work in whichever list a node is in at the time, not the one it was created in.
// Here both nodes have changed lists before they are deleted.
TEST_F(iL3DSceneTest, DeletingAHiddenOrShownNodeKeepsBothListsWhole)
{
    iL3DNode* a = NewNode();
    iL3DNode* b = NewNode();
    iL3DNode* pCamera = Find<iL3DNode>(scene.CreateCamera(0));
    a->SetVisible(0);       // into the hidden list
    pCamera->SetVisible(1); // a camera shown joins the visible list
    // The camera was moved last, so it stands at the head in front of b.
    EXPECT_EQ((std::vector<iL3DNode*>{pCamera, b}), Entries(scene.GetNodeList(0)));
    EXPECT_EQ((std::vector<iL3DNode*>{a}), Entries(scene.GetObjectList(0)));
    scene.DeleteNode(KxGetNodeID(a), 1);
    scene.DeleteCamera(KxGetNodeID(pCamera));
    EXPECT_EQ((std::vector<iL3DNode*>{b}), Entries(scene.GetNodeList(0)));
    EXPECT_TRUE(scene.GetObjectList(0)->IsEmpty());
    // With b alone in the list, head and tail must be the same element; a tail still pointing at
    // the removed one would show here.
    EXPECT_EQ(scene.GetNodeList(0)->GetTail(), scene.GetNodeList(0)->GetHead());
}

// Each kind's delete is given a plain node, a node of the right kind from another scene, and
// finally its own node. The first two must survive, and only the last may vanish from the id
// table.
TEST_F(iL3DSceneTest, KindDeletesTakeOnlyTheirKindOfThisScene)
{
    struct Case
    {
        uint32_t (iL3DScene::*create)(uint32_t);
        void (iL3DScene::*remove)(uint32_t);
    } cases[] = {
        {&iL3DScene::CreateCamera, &iL3DScene::DeleteCamera},
        {&iL3DScene::CreateLight, &iL3DScene::DeleteLight},
        {&iL3DScene::CreateEmitter2, &iL3DScene::DeleteEmitter2},
        {&iL3DScene::CreateForceField, &iL3DScene::DeleteForceField},
        {&iL3DScene::CreateForceField2, &iL3DScene::DeleteForceField2},
    };
    // Shares the world with the fixture's scene, so its ids can be found by KxFindNode yet belong
    // to a different owner.
    iL3DScene other(&world, 1);
    const uint32_t uPlain = scene.CreateNode(0);
    for (const Case& c : cases)
    {
        const uint32_t uNode = (scene.*c.create)(0);
        const uint32_t uForeign = (other.*c.create)(0);
        (scene.*c.remove)(uPlain);   // another kind
        (scene.*c.remove)(uForeign); // another scene
        EXPECT_NE(nullptr, KxFindNode(uPlain));
        EXPECT_NE(nullptr, KxFindNode(uForeign));
        (scene.*c.remove)(uNode);
        EXPECT_EQ(nullptr, KxFindNode(uNode));
    }
    // Besides the object list, the kinds have lists of their own in the scene. A node deleted but
    // left in one of them would be a dangling entry, so each list is checked for being empty at
    // the end.
    EXPECT_TRUE(scene.GetObjectList(0)->IsEmpty());
    EXPECT_TRUE(scene.GetGlobalLightList()->IsEmpty());
    EXPECT_TRUE(scene.GetForceFieldList()->IsEmpty());
    EXPECT_TRUE(scene.GetEmitter2List()->IsEmpty());
    EXPECT_TRUE(scene.GetForceField2List()->IsEmpty());
}

// The node under test sits in the middle of a chain of three. Deleting it must clear the parent's
// link down and the child's link up, while the child itself stays alive as a root.
TEST_F(iL3DSceneTest, KindDeletesReleaseTheNodesParentAndChildren)
{
    struct Case
    {
        uint32_t (iL3DScene::*create)(uint32_t);
        void (iL3DScene::*remove)(uint32_t);
    } cases[] = {
        {&iL3DScene::CreateCamera, &iL3DScene::DeleteCamera},
        {&iL3DScene::CreateLight, &iL3DScene::DeleteLight},
        {&iL3DScene::CreateEmitter, &iL3DScene::DeleteEmitter},
        {&iL3DScene::CreateEmitter2, &iL3DScene::DeleteEmitter2},
        {&iL3DScene::CreateForceField, &iL3DScene::DeleteForceField},
        {&iL3DScene::CreateForceField2, &iL3DScene::DeleteForceField2},
    };
    for (const Case& c : cases)
    {
        iL3DNode* pParent = NewNode();
        const uint32_t uNode = (scene.*c.create)(KxGetNodeID(pParent));
        ASSERT_EQ(pParent, KxFindNode(uNode)->m_pParent);
        iL3DNode* pChild = NewNode(uNode);
        (scene.*c.remove)(uNode);
        EXPECT_EQ(nullptr, pParent->m_pFirstChild);
        EXPECT_EQ(nullptr, pChild->m_pParent);
        // The parent goes after it without touching what is gone.
        scene.DeleteNode(KxGetNodeID(pParent), 1);
        // The child was not deleted along with its parent, so it is removed by its own id before
        // the next kind is tried.
        scene.DeleteNode(KxGetNodeID(pChild), 1);
    }
}

// Deleting the node under the cursor must not leave the cursor pointing at it. An older node is
// still in the list behind b, so the null that follows comes from the reset cursor and not from
// having reached the end.
TEST_F(iL3DSceneTest, DeletingTheCursorsNodeEndsTheTraversal)
{
    NewNode();
    iL3DNode* b = NewNode();
    ASSERT_EQ(b, scene.TraverseNodes(1)->GetItem());
    scene.DeleteNode(KxGetNodeID(b), 1);
    EXPECT_EQ(nullptr, scene.TraverseNodes(0));
}
} // namespace

namespace
{
TEST(iL3DSceneGroupsTest, AGroupCountBelowOneStillGivesGroupZero)
{
    iLSyGameWorld world;
    // Counts of 0 and -3 must behave like 1: group 0 exists, and asking for group 1 gives null for
    // both the group and its list.
    for (int iCount : {0, -3, 1})
    {
        iL3DScene scene(&world, iCount);
        EXPECT_NE(nullptr, scene.FindRenderGroup(0)) << iCount;
        EXPECT_EQ(nullptr, scene.FindRenderGroup(1)) << iCount;
        EXPECT_EQ(nullptr, scene.GetNodeList(1)) << iCount;
    }
}

// Computing a global matrix clears a node's dirty flag, so all five nodes start clean. Marking
// then has to reach children, siblings and grandchildren while leaving the given root and
// unrelated nodes alone.
TEST_F(iL3DSceneTest, MarkingASubtreeDirtyMarksOnlyTheNodesBelow)
{
    iL3DNode* pRoot = NewNode();
    iL3DNode* pChild = NewNode(KxGetNodeID(pRoot));
    iL3DNode* pSecond = NewNode(KxGetNodeID(pRoot));
    iL3DNode* pGrandchild = NewNode(KxGetNodeID(pChild));
    iL3DNode* pOutside = NewNode();
    for (iL3DNode* n : {pRoot, pChild, pSecond, pGrandchild, pOutside})
        n->GetGlobalMatrix(); // clean
    // Without this check the test could pass on flags that were set from the start.
    ASSERT_EQ(0, pGrandchild->m_iMatrixDirty);
    scene.MarkSubtreeDirty(pRoot);
    EXPECT_EQ(0, pRoot->m_iMatrixDirty);
    EXPECT_EQ(0, pOutside->m_iMatrixDirty);
    for (iL3DNode* n : {pChild, pSecond, pGrandchild})
        EXPECT_NE(0, n->m_iMatrixDirty);
}

TEST_F(iL3DSceneTest, AParentOfAnotherSceneIsNoParentAndLightsListOldestFirst)
{
    iL3DScene other(&world, 1);
    const uint32_t uForeign = other.CreateNode(0);
    iL3DNode* n = NewNode(uForeign);
    // The foreign id is valid, but the node is created without a parent and reports 0.
    EXPECT_EQ(0u, n->GetParent());
    const uint32_t a = scene.CreateLight(0), b = scene.CreateLight(0);
    // New lights are added at the end of the global light list, unlike the group lists, where the
    // newest node comes first.
    EXPECT_EQ((std::vector<iL3DNode*>{KxFindNode(a), KxFindNode(b)}), Entries(scene.GetGlobalLightList()));
    // Deleting through another scene changes nothing.
    other.DeleteNode(a, 1);
    other.DeleteLight(b);
    EXPECT_NE(nullptr, KxFindNode(a));
    EXPECT_NE(nullptr, KxFindNode(b));
}
} // namespace
