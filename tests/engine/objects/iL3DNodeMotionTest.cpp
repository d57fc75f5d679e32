// Playing a node's own track through poses, connections and blend trees.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

namespace
{
// A node whose key i has no rotation and translation (i, 0, 0): the shown frame is the local x.
// Pose 0 plays frames 0..9 (connect frame 4), pose 1 frames 20..29 (blending in over 3 frames).
struct iL3DNodeMotionTest : qmtest::NodeScene
{
    iL3DNodeMotionTest()
    {
        node = NewNode();
        node->AllocateMotion(QUATERNION | POSITION, 30, 1);
        for (int i = 0; i < 30; ++i)
        {
            const float key[7] = {1, 0, 0, 0, static_cast<float>(i), 0, 0};
            node->ModifyMotionData(i, key);
        }
        uPoses = world.CreatePoseSet();
        poses = KxFindPoseSet(uPoses);
        poses->NewPose(0, 9, -1, -1, 0, 4, 1.0f, EVEN_MODE);
        poses->NewPose(20, 29, -1, -1, 3, 29, 1.0f, EVEN_MODE);
        node->SetPoseSet(uPoses);
    }
    float Shown() const { return node->GetLocalMatrix()[9]; }

    iL3DNode* node = nullptr;
    uint32_t uPoses = 0;
    iLSyPoseSet* poses = nullptr;
};

TEST_F(iL3DNodeMotionTest, StepsWrapOrEndWithinThePose)
{
    struct Case
    {
        float fStart, fStep;
        int iMode;
        float fResult, fShown;
    } cases[] = {
        {3, 1, ONCE, 4, 4},
        {8, 3, LOOP, 2, 2},                // frame 11 wraps by length - 1
        {7, 2, ONCE, PLAYING_TO_THE_END, 9}, // exactly the end: shown, and the end reported
        {7, 5, ONCE, PLAYING_TO_THE_END, 7}, // beyond: nothing shown
        {1, -2, ONCE, PLAYING_TO_THE_END, 1},
        {1, -2, LOOP, 8, 8},
        {0, 100, LOOP, 1, 1},              // far past the end wraps in one go
        {0, 9, LOOP, 0, 0},
    };
    for (const Case& c : cases)
    {
        node->SetPose(0, c.fStart);
        EXPECT_FLOAT_EQ(node->NextFrame(c.fStep, c.iMode), c.fResult) << c.fStart << " + " << c.fStep;
        EXPECT_FLOAT_EQ(Shown(), c.fShown) << c.fStart << " + " << c.fStep;
    }
}

TEST_F(iL3DNodeMotionTest, SetPoseClampsAndGotoStaysInsideThePose)
{
    node->SetPose(1, 50.0f);
    EXPECT_FLOAT_EQ(Shown(), 29.0f);
    EXPECT_FLOAT_EQ(node->GetFrame(), 9.0f);
    node->SetPose(1, -4.0f);
    EXPECT_FLOAT_EQ(Shown(), 20.0f);
    node->GotoFrame(3.0f);
    EXPECT_FLOAT_EQ(Shown(), 23.0f);
    EXPECT_FLOAT_EQ(node->GetFrame(), 3.0f);
    node->GotoFrame(10.0f); // the pose's length: outside
    node->GotoFrame(-1.0f);
    EXPECT_FLOAT_EQ(Shown(), 23.0f);
    node->SetPose(7, 0.0f); // no such pose
    EXPECT_FLOAT_EQ(node->GetFrame(), 3.0f);
}

TEST_F(iL3DNodeMotionTest, CutFrameConnectionBlendsThenPlaysTheNextPose)
{
    node->SetPoseConnection(0, 1, 2.0f);
    EXPECT_FLOAT_EQ(Shown(), 2.0f);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 3.0f);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 4.0f); // at the connect frame: still the first pose
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), static_cast<float>(BETWEEN_FRAMES));
    EXPECT_NEAR(Shown(), 4.0f + 16.0f / 3.0f, 1e-4f); // frame 4 frozen, pose 1 in by a third
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), static_cast<float>(BETWEEN_FRAMES));
    EXPECT_NEAR(Shown(), 4.0f + 32.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 0.0f);
    EXPECT_FLOAT_EQ(Shown(), 20.0f);
    EXPECT_EQ(node->GetAnimation()->m_iCurrentPose, 1);
    EXPECT_EQ(node->GetAnimation()->m_iNextPose, -1);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 1.0f);

    // Starting at or past the last frame does nothing; past the connect frame starts blending at once.
    node->SetPose(0, 0.0f);
    node->SetPoseConnection(0, 1, 9.0f);
    EXPECT_EQ(node->GetAnimation()->m_sConnectKind, 0);
    node->SetPoseConnection(0, 1, 6.0f);
    EXPECT_EQ(node->GetAnimation()->m_sBlending, 1);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), static_cast<float>(BETWEEN_FRAMES));
    EXPECT_NEAR(Shown(), 6.0f + 14.0f / 3.0f, 1e-4f);
}

TEST_F(iL3DNodeMotionTest, RunningConnectionBlendsOverTheNextPosesLength)
{
    node->SetPose(0, 5.0f);
    node->SetPoseState(0, 1, 0, 1);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 6.0f); // 9 - 3: the blend has not begun
    EXPECT_FLOAT_EQ(Shown(), 6.0f);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 7.0f);
    EXPECT_NEAR(Shown(), 7.0f * 2.0f / 3.0f + 21.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 8.0f);
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 3.0f); // the end reached: pose 1 at 23
    EXPECT_FLOAT_EQ(Shown(), 23.0f);
    EXPECT_EQ(node->GetAnimation()->m_iCurrentPose, 1);
}

TEST_F(iL3DNodeMotionTest, BlendTreeStepsEndOrLoopOverTheRootsRange)
{
    const uint32_t uTrees = world.CreateBlendTreeSet();
    iL3DBlendNode* leaf = KxFindBlendNode(world.CreateBlendNode());
    leaf->SetAnimation(0, 0.0f, 9.0f, 1.0f);
    ASSERT_EQ(KxFindBlendTreeSet(uTrees)->NewTree(leaf), 0);
    node->UseBlendTreeSet(uTrees);
    node->SetBlendTree(0, 0.0f);
    EXPECT_FLOAT_EQ(node->NextFrame(4, ONCE), 4.0f);
    EXPECT_FLOAT_EQ(node->GetFrame(), 4.0f);
    EXPECT_FLOAT_EQ(node->NextFrame(6, ONCE), static_cast<float>(PLAYING_TO_THE_END));
    EXPECT_FLOAT_EQ(node->NextFrame(6, LOOP), 1.0f);
    EXPECT_FLOAT_EQ(node->NextFrame(-2, ONCE), static_cast<float>(FAILED_PLAYING));
    node->GotoFrame(3.0f);
    EXPECT_FLOAT_EQ(node->GetFrame(), 3.0f);
    node->GotoFrame(12.0f);
    EXPECT_FLOAT_EQ(node->GetFrame(), 3.0f);
    node->SetPose(0, 2.0f); // back to poses
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), 3.0f);
}

TEST_F(iL3DNodeMotionTest, MissingPiecesFailToPlay)
{
    iL3DNode* bare = NewNode();
    EXPECT_FLOAT_EQ(bare->NextFrame(1, ONCE), static_cast<float>(FAILED_PLAYING));
    EXPECT_FLOAT_EQ(bare->GetFrame(), -1.0f);
    bare->AllocateMotion(QUATERNION, 4, 1);
    EXPECT_FLOAT_EQ(bare->NextFrame(1, ONCE), static_cast<float>(FAILED_PLAYING)); // no pose set
    bare->SetPoseSet(world.CreatePoseSet());
    bare->SetPose(0, 0.0f); // an empty set
    EXPECT_FLOAT_EQ(bare->NextFrame(1, ONCE), static_cast<float>(FAILED_PLAYING));
    EXPECT_FLOAT_EQ(node->NextFrame(1, ONCE), static_cast<float>(FAILED_PLAYING)); // no pose yet
}

TEST_F(iL3DNodeMotionTest, SamplingJustPastAKeyCopiesIt)
{
    float out[7] = {};
    int n = 0;
    EXPECT_EQ(node->SampleMotion(3.000001f, out, &n), static_cast<uint32_t>(QUATERNION | POSITION));
    EXPECT_EQ(n, 7);
    EXPECT_FLOAT_EQ(out[4], 3.0f);
    node->SampleMotion(3.5f, out, &n);
    EXPECT_FLOAT_EQ(out[4], 3.5f);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}
} // namespace

namespace
{
TEST_F(iL3DNodeMotionTest, BlendsMadeOnTheFlyReplaceTheirPredecessor)
{
    const int iTree = node->SetPoseCrossBlending(0, 1, 0.0f);
    ASSERT_GE(iTree, 0);
    EXPECT_NE(node->GetBlendTreeSet(), 0u); // made for the node
    EXPECT_FLOAT_EQ(Shown(), 0.0f);          // pose 0 alone before the fade
    iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(node->GetBlendTreeSet());
    const uint32_t uFirstRoot = pSet->GetTree(iTree)->GetID();
    EXPECT_FLOAT_EQ(node->NextFrame(2.0f, ONCE), 2.0f);

    const int iNext = node->SetPoseContinuous(0, 1, 1.0f, 0.0f, 9.0f, 1);
    ASSERT_GE(iNext, 0);
    EXPECT_EQ(KxFindBlendNode(uFirstRoot), nullptr); // the first tree has gone, leaves and all
    for (int i = 0; i < 10; ++i)
        node->SetPoseCrossBlending(0, 1, 0.0f);
    EXPECT_EQ(pSet->GetTreeCount(), 1);
    EXPECT_EQ(node->SetPoseCrossBlending(0, 5, 0.0f), -1);
    iL3DNode* bare = NewNode();
    EXPECT_EQ(bare->SetPoseContinuous(0, 1, 0.0f, 0.0f, 1.0f, 0), -1);
}
} // namespace
