/*
 * Checks how trees of blend nodes turn a time into a list of weighted frames, and how the world
 * counts references to nodes, tree sets and pose sets. Leaf nodes name a pose by number, so the
 * pose must be defined in the set passed to the evaluation; parent nodes join two children and mix
 * what those give. The fixture makes one pose set per test and reads results through a plain
 * evaluation, while the tree set tests go through a slot that keeps its last result.
 */
#include "engine/objects/iL3DBlendTree.h"

#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"

#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct iL3DBlendTreeTest : ::testing::Test
{
    iL3DBlendTreeTest()
    {
        poses = KxFindPoseSet(world.CreatePoseSet());
        // Evaluation takes the ID of the set, while the tests define poses through the pointer, so
        // both are kept.
        uPoses = poses->m_uID;
    }
    // Makes a leaf that covers the times fStart to fEnd of its pose, with a as its start weight
    // and b as its end weight. The pose need not exist yet; it is looked up when the leaf is
    // evaluated.
    iL3DBlendNode* Leaf(int iPose, float fStart, float fEnd, float a, float b)
    {
        iL3DBlendNode* p = KxFindBlendNode(world.CreateBlendNode());
        p->SetAnimation(iPose, fStart, fEnd, 1.0f);
        p->SetWeight(a, b);
        return p;
    }
    std::vector<iL3DFrameWeight> Evaluate(const iL3DBlendNode* p, float t)
    {
        iL3DFrameWeightList list;
        iL3DBlendNode::Evaluate(p, 1.0f, t, uPoses, &list);
        return list.m_Entries;
    }

    iLSyGameWorld world;
    iLSyPoseSet* poses = nullptr;
    uint32_t uPoses = 0;
};

// Compares in order, weights within 1e-5 and frames exactly. The size check comes first and
// returns from this helper on a mismatch, so the loop cannot index past the shorter list.
void ExpectEntries(const std::vector<iL3DFrameWeight>& got, const std::vector<iL3DFrameWeight>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR(got[i].m_fWeight, want[i].m_fWeight, 1e-5f) << i;
        EXPECT_EQ(got[i].m_iFrame, want[i].m_iFrame) << i;
    }
}

TEST_F(iL3DBlendTreeTest, LeafSplitsAFractionalFrameBetweenTwoEntries)
{
    poses->DefinePose(3, 120, 151, -1, -1, 0, 151, 1.0f, 0);
    iL3DBlendNode* leaf = Leaf(3, 0.0f, 31.0f, 1.0f, 1.0f);
    // The pose starts at frame 120, so time 10.25 is frame 130.25: 0.75 goes to frame 130 and 0.25
    // to 131. A whole time gives one entry, not a second one with weight 0.
    ExpectEntries(Evaluate(leaf, 10.25f), {{0.75f, 130}, {0.25f, 131}});
    ExpectEntries(Evaluate(leaf, 10.0f), {{1.0f, 130}});
    // Outside its range, and with a pose the set does not hold, a leaf gives nothing.
    EXPECT_TRUE(Evaluate(leaf, 32.0f).empty());
    EXPECT_TRUE(Evaluate(Leaf(9, 0.0f, 31.0f, 1.0f, 1.0f), 1.0f).empty());
    // Without the raw range the leaf counts from the loop start.
    poses->GetPose(3)->m_iRawRange = 0;
    poses->DefinePose(4, 100, 140, 110, 130, 0, 140, 1.0f, 0);
    poses->GetPose(4)->m_iRawRange = 0;
    // Loop start 110 plus time 2 is 112; counting from the pose start would give 102.
    ExpectEntries(Evaluate(Leaf(4, 0.0f, 20.0f, 1.0f, 1.0f), 2.0f), {{1.0f, 112}});
}

TEST_F(iL3DBlendTreeTest, CrossFadeShiftsTheSecondChildByTheFadeStart)
{
    poses->DefinePose(0, 0, 40, -1, -1, 0, 40, 1.0f, 0);
    poses->DefinePose(1, 100, 108, -1, -1, 0, 108, 1.0f, 0);
    // The weights run against each other: this child falls from 1 to 0 while the other rises from
    // 0 to 1.
    iL3DBlendNode* a = Leaf(0, 0.0f, 40.0f, 1.0f, 0.0f);
    iL3DBlendNode* b = Leaf(1, 0.0f, 8.0f, 0.0f, 1.0f);
    iL3DBlendNode* root = KxFindBlendNode(world.CreateBlendNode());
    ASSERT_EQ(root->SetCrossFadeBlend(a, b, 20.0f), 1);
    float s = 0, e = 0;
    root->GetRange(&s, &e);
    EXPECT_FLOAT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(e, 40.0f);
    // The fade starts at 20 and lasts as long as the second child, 8, so it ends at 28. The range
    // still reaches 40 because the first child does.
    root->GetBlendTime(&s, &e);
    EXPECT_FLOAT_EQ(s, 20.0f);
    EXPECT_FLOAT_EQ(e, 28.0f);
    // Time 24 is halfway through the fade, so both weights are 0.5. The second child sees 24 - 20
    // = 4, which is frame 104.
    ExpectEntries(Evaluate(root, 24.0f), {{0.5f, 24}, {0.5f, 104}});
    EXPECT_TRUE(Evaluate(root, 41.0f).empty());
    // A fade start outside the first child is refused and changes nothing.
    iL3DBlendNode* other = KxFindBlendNode(world.CreateBlendNode());
    EXPECT_EQ(other->SetCrossFadeBlend(a, b, 50.0f), 0);
    EXPECT_EQ(other->m_iKind, KX_BLEND_UNDEFINED);
    EXPECT_TRUE(Evaluate(other, 1.0f).empty());
}

TEST_F(iL3DBlendTreeTest, ContinuousBlendWrapsEachChildAtItsRangeEnd)
{
    poses->DefinePose(0, 0, 30, -1, -1, 0, 30, 1.0f, 0);
    poses->DefinePose(1, 200, 250, -1, -1, 0, 250, 1.0f, 0);
    // Equal start and end weights make the result independent of how far the blend has come, which
    // leaves just the wrapping to check.
    iL3DBlendNode* a = Leaf(0, 0.0f, 30.0f, 1.0f, 1.0f);
    iL3DBlendNode* b = Leaf(1, 0.0f, 50.0f, 0.0f, 0.0f);
    iL3DBlendNode* root = KxFindBlendNode(world.CreateBlendNode());
    ASSERT_EQ(root->SetContinuousBlend(a, b, 0.0f, 10.0f), 1);
    // Time 65 is 5 in the first child (30 twice taken off); the second child has weight 0.
    ExpectEntries(Evaluate(root, 65.0f), {{1.0f, 5}});
    // Both weights 0 would divide by 0: such a node gives nothing.
    a->SetWeight(0.0f, 0.0f);
    EXPECT_TRUE(Evaluate(root, 5.0f).empty());
}

TEST_F(iL3DBlendTreeTest, TreeSetCachesTheLastEvaluation)
{
    poses->DefinePose(0, 10, 20, -1, -1, 0, 20, 1.0f, 0);
    iLSyBlendTreeSet* trees = KxFindBlendTreeSet(world.CreateBlendTreeSet());
    iL3DBlendNode* leaf = Leaf(0, 0.0f, 10.0f, 1.0f, 1.0f);
    const int iTree = trees->NewTree(leaf);
    EXPECT_EQ(iTree, 0);
    // A new node starts with count 0; the tree slot takes the one reference.
    EXPECT_EQ(leaf->m_iRefCount, 1);
    const iL3DFrameWeightList* p = trees->Evaluate(iTree, 2.0f, uPoses);
    ASSERT_NE(p, nullptr);
    ExpectEntries(p->m_Entries, {{1.0f, 12}});
    // Same tree and time: the cached list, even after the pose moved.
    poses->DefinePose(0, 50, 60, -1, -1, 0, 60, 1.0f, 0);
    // The pose now starts at 50, so a fresh evaluation would give 52. Asking for another time
    // drops the cached list and yields 50 + 3 = 53.
    ExpectEntries(trees->Evaluate(iTree, 2.0f, uPoses)->m_Entries, {{1.0f, 12}});
    ExpectEntries(trees->Evaluate(iTree, 3.0f, uPoses)->m_Entries, {{1.0f, 53}});
    // An unused slot gives null, not an empty list, so callers must check before reading entries.
    EXPECT_EQ(trees->Evaluate(7, 3.0f, uPoses), nullptr);
}

TEST_F(iL3DBlendTreeTest, ReleasingAParentKeepsAChildAnotherParentHolds)
{
    iL3DBlendNode* shared = Leaf(0, 0.0f, 10.0f, 1.0f, 1.0f);
    iL3DBlendNode* other = Leaf(1, 0.0f, 10.0f, 1.0f, 1.0f);
    iL3DBlendNode* p1 = KxFindBlendNode(world.CreateBlendNode());
    iL3DBlendNode* p2 = KxFindBlendNode(world.CreateBlendNode());
    // Both parents take a reference to both children, so shared stands at 2 before the first
    // release.
    p1->SetContinuousBlend(shared, other, 0.0f, 1.0f);
    p2->SetContinuousBlend(shared, other, 0.0f, 1.0f);
    // The IDs are read before the release, since a freed node can be looked up by ID but no longer
    // read through its pointer.
    const uint32_t uShared = shared->GetID();
    const uint32_t uP1 = p1->GetID();
    world.ReleaseBlendNode(uP1);
    EXPECT_EQ(KxFindBlendNode(uP1), nullptr);
    EXPECT_EQ(KxFindBlendNode(uShared), shared);
    EXPECT_EQ(shared->m_iRefCount, 1);
    world.ReleaseBlendNode(p2->GetID());
    // The last parent is gone, and its children went with it.
    EXPECT_EQ(KxFindBlendNode(uShared), nullptr);
}

TEST_F(iL3DBlendTreeTest, CyclesAreRefusedAndSharedChainsStayBounded)
{
    poses->DefinePose(0, 0, 10, -1, -1, 0, 10, 1.0f, 0);
    iL3DBlendNode* leaf = Leaf(0, 0.0f, 10.0f, 1.0f, 1.0f);
    iL3DBlendNode* a = KxFindBlendNode(world.CreateBlendNode());
    iL3DBlendNode* b = KxFindBlendNode(world.CreateBlendNode());
    // One node may serve as both children; only a link that closes a loop is refused.
    ASSERT_EQ(a->SetContinuousBlend(leaf, leaf, 0.0f, 1.0f), 1);
    ASSERT_EQ(b->SetContinuousBlend(a, leaf, 0.0f, 1.0f), 1);
    EXPECT_EQ(a->SetContinuousBlend(b, leaf, 0.0f, 1.0f), 0); // b has a below it
    EXPECT_EQ(a->SetCrossFadeBlend(a, leaf, 1.0f), 0);
    // The refused calls left the earlier children in place.
    EXPECT_EQ(a->m_pFirst, leaf);
    // Two hundred levels whose both children are the level below: 2^200 paths, yet the walk ends.
    iL3DBlendNode* top = leaf;
    for (int i = 0; i < 200; ++i)
    {
        iL3DBlendNode* n = KxFindBlendNode(world.CreateBlendNode());
        n->SetContinuousBlend(top, top, 0.0f, 1.0f);
        n->SetWeight(1.0f, 1.0f);
        top = n;
    }
    // Without a limit the list would need one entry per path to the leaf.
    EXPECT_LE(Evaluate(top, 1.0f).size(), 65536u);
}

TEST_F(iL3DBlendTreeTest, PoseSetSlotsAndReferences)
{
    EXPECT_EQ(poses->NewPose(5, 9, -1, -1, 2, 8, 1.0f, 0), 0);
    const iL3DPose* p = poses->GetPose(0);
    ASSERT_NE(p, nullptr);
    // Both ends count: 9 - 5 + 1 = 5 frames. The loop bounds of -1 become the pose's own start and
    // end, and the raw range flag is set.
    EXPECT_EQ(p->m_iFrameCount, 5);
    EXPECT_EQ(p->m_iLoopStart, 5);
    EXPECT_EQ(p->m_iLoopEnd, 9);
    EXPECT_EQ(p->m_iRawRange, 1);
    poses->DefinePose(40, 0, 1, 0, 1, 0, 1, 1.0f, 0);
    EXPECT_EQ(poses->GetCapacity(), 41);
    // The count is the highest slot in use plus one, not the number of defined poses: here just 0
    // and 40 are filled, and slot 20 reads as null.
    EXPECT_EQ(poses->GetPoseCount(), 41);
    EXPECT_EQ(poses->GetPose(20), nullptr);
    EXPECT_EQ(poses->GetPose(41), nullptr);
    EXPECT_EQ(poses->GetPose(-1), nullptr);
    poses->DeletePose(40);
    EXPECT_EQ(poses->GetPoseCount(), 40);
    // Two takers, two drops: the set goes with the last.
    EXPECT_EQ(world.ReferencePoseSet(uPoses), 1);
    EXPECT_EQ(world.ReferencePoseSet(uPoses), 1);
    // Creating the set took no reference, so two takes are matched by two drops, and the second
    // one frees it.
    world.DeletePoseSet(uPoses);
    EXPECT_NE(KxFindPoseSet(uPoses), nullptr);
    world.DeletePoseSet(uPoses);
    EXPECT_EQ(KxFindPoseSet(uPoses), nullptr);
    EXPECT_EQ(world.ReferencePoseSet(uPoses), 0);
}
} // namespace

namespace
{
using iL3DBlendTreeSlotTest = qmtest::NodeScene;

TEST_F(iL3DBlendTreeSlotTest, DefinedSlotsAreBounded)
{
    iLSyPoseSet* poses = KxFindPoseSet(world.CreatePoseSet());
    poses->DefinePose(40, 0, 9, -1, -1, 0, 0, 1.0f, 0);
    EXPECT_EQ(poses->GetPoseCount(), 41);
    EXPECT_EQ(poses->GetCapacity(), 41);
    // Slots beyond the limit are ignored without growing the set. The limit itself is still a
    // valid slot, so the count can reach the limit plus one.
    poses->DefinePose(2147483646, 0, 9, -1, -1, 0, 0, 1.0f, 0);
    poses->DefinePose(KX_MAX_MOTION_SLOT + 1, 0, 9, -1, -1, 0, 0, 1.0f, 0);
    EXPECT_EQ(poses->GetPoseCount(), 41);
    EXPECT_EQ(poses->GetCapacity(), 41);
    poses->DefinePose(KX_MAX_MOTION_SLOT, 0, 9, -1, -1, 0, 0, 1.0f, 0);
    EXPECT_EQ(poses->GetPoseCount(), KX_MAX_MOTION_SLOT + 1);

    iLSyBlendTreeSet* trees = KxFindBlendTreeSet(world.CreateBlendTreeSet());
    iL3DBlendNode* root = KxFindBlendNode(world.CreateBlendNode());
    EXPECT_EQ(trees->DefineTree(2147483646, root), -1);
    // A refused slot must not take a reference, or the node would be held by a tree that does not
    // exist.
    EXPECT_EQ(root->m_iRefCount, 0);
    EXPECT_EQ(trees->DefineTree(5, root), 5);
}
} // namespace
