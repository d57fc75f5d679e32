/*
 * Drives a character's playback and checks two things after each step: the number NextFrame
 * returns and the matrix of the translated part. A test defines its poses first, then selects one
 * through SetPose, a connection, a blend tree or a compose motion, and then steps. On plain
 * playback the result is the offset from the pose's start. Negative results are states: -1 for
 * nothing to play, -2 while a connection is under way, -3 when play-once has reached its end.
 */
#include "engine/objects/iL3DCharacter.h"

#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "support/CharacterFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
struct iL3DCharacterPlayTest : qmtest::CharacterScene
{
    // The pose set is looked up after FillTracks. A test that fills the tracks again also fetches
    // the pointer again.
    iL3DCharacterPlayTest()
    {
        c = NewCharacter({"hips", "arm"});
        FillTracks(c, 80);
        poses = KxFindPoseSet(c->GetPoseSet());
    }
    // The frame the translated part shows (its key i carries translation x = i).
    float Shown() const { return c->GetPartNode(0)->GetLocalMatrix()[9]; }

    iL3DCharacter* c = nullptr;
    iLSyPoseSet* poses = nullptr;
};

// One row: start at fOffset, then take one step of fStep at speed fSpeed. Mode 1 plays once and
// mode 2 loops.
struct StepCase
{
    const char* pName;
    float fSpeed;
    float fOffset; // into the pose's range 10..20
    float fStep;
    int iMode;
    // Offset from the pose's start, or -3 at the end of a pose played once; fShown is the absolute
    // frame instead.
    float fResult;
    float fShown;
};

TEST_F(iL3DCharacterPlayTest, NextFrameInPoseMode)
{
    // The range 10..20 has length 10 for wrapping: 9.5 + 1 = 10.5 wraps to 0.5, frame 10.5, and a
    // step of 31 wraps three times to 1. Played once, a step that lands on 20 shows frame 20,
    // while one that would pass it leaves the part at 19.5; both return -3.
    const StepCase cases[] = {
        {"loop wraps by length - 1", 1.0f, 9.5f, 1.0f, 2, 0.5f, 10.5f},
        {"once lands exactly on the end", 1.0f, 9.5f, 0.5f, 1, -3.0f, 20.0f},
        {"once past the end stays", 1.0f, 9.5f, 1.0f, 1, -3.0f, 19.5f},
        {"once inside", 1.0f, 2.0f, 1.0f, 1, 3.0f, 13.0f},
        {"half speed", 0.5f, 0.0f, 1.0f, 2, 0.5f, 10.5f},
        {"loop many lengths at once", 1.0f, 0.0f, 31.0f, 2, 1.0f, 11.0f},
    };
    for (const StepCase& k : cases)
    {
        SCOPED_TRACE(k.pName);
        poses->DefinePose(0, 10, 20, -1, -1, 0, 20, k.fSpeed, 0);
        // Selecting the pose again gives each row its own start, independent of where the row
        // before stopped.
        c->SetPose(0, k.fOffset, 0);
        EXPECT_FLOAT_EQ(c->NextFrame(k.fStep, k.iMode, 0), k.fResult);
        EXPECT_NEAR(Shown(), k.fShown, 1e-4f);
        EXPECT_EQ(c->QueryLastTFStatus(), -3); // no move asked for
    }
}

TEST_F(iL3DCharacterPlayTest, NothingToPlay)
{
    EXPECT_FLOAT_EQ(c->NextFrame(1.0f, 2, 0), -1.0f); // no current pose yet
    c->SetPose(7, 0.0f, 0);                           // a pose the set lacks: nothing
    EXPECT_EQ(c->GetCurrentPose(), -1);
    int iPose = 5;
    EXPECT_FLOAT_EQ(c->CheckNextFrame(1.0f, 2, &iPose), -1.0f);
}

TEST_F(iL3DCharacterPlayTest, SetPoseClampsTheOffset)
{
    poses->DefinePose(0, 10, 20, -1, -1, 0, 20, 1.0f, 0);
    // The offset counts from the pose's start but GetCurrentFrame is absolute, so 99 is held at
    // the end frame 20 and -4 at the start frame 10.
    c->SetPose(0, 99.0f, 0);
    EXPECT_FLOAT_EQ(c->GetCurrentFrame(), 20.0f);
    c->SetPose(0, -4.0f, 0);
    EXPECT_FLOAT_EQ(c->GetCurrentFrame(), 10.0f);
    EXPECT_FLOAT_EQ(Shown(), 10.0f);
}

TEST_F(iL3DCharacterPlayTest, ConnectionBlendsIntoTheNextPoseAndTurnsTheBase)
{
    poses->DefinePose(0, 0, 39, -1, -1, 0, 30, 1.0f, 0);  // P: connect frame 30
    poses->DefinePose(1, 50, 69, -1, -1, 8, 69, 1.0f, 0); // N: blend of 8 frames
    c->SetPoseConnection(0, 1, 29.0f, 90.0f, 1, 0);
    EXPECT_EQ(c->m_sConnectKind, 2);
    EXPECT_EQ(c->m_sBlending, 0);
    ASSERT_NE(c->m_pConnection, nullptr);
    // The translated part now hangs under the connection node.
    EXPECT_EQ(c->GetPartNode(0)->m_pParent, c->m_pConnection);

    // 29 + 2 = 31 is one past the connect frame: the current frame is held at 30 and the excess of
    // 1 becomes blend progress.
    EXPECT_FLOAT_EQ(c->NextFrame(2.0f, 2, 0), -2.0f);
    EXPECT_FLOAT_EQ(c->GetCurrentFrame(), 30.0f);
    EXPECT_FLOAT_EQ(c->m_fBlendProgress, 1.0f);
    EXPECT_EQ(c->m_sBlending, 1);
    // One eighth of the way from frame 30 to frame 50.
    EXPECT_NEAR(Shown(), 32.5f, 1e-4f);
    // Starts at 9 so that the -1 written during an unfinished blend can be told from an untouched
    // variable.
    int iPose = 9;
    EXPECT_FLOAT_EQ(c->CheckNextFrame(1.0f, 2, &iPose), -2.0f);
    EXPECT_EQ(iPose, -1);

    // Six steps take the progress from 1 to 7, one short of the blend's 8 frames.
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(c->NextFrame(1.0f, 2, 0), -2.0f) << i;
    // 7 + 1 reaches 8, so the check announces pose 1 at offset 0. It changes nothing itself: the
    // same step through NextFrame then gives the same result.
    EXPECT_FLOAT_EQ(c->CheckNextFrame(1.0f, 2, &iPose), 0.0f);
    EXPECT_EQ(iPose, 1);
    EXPECT_FLOAT_EQ(c->NextFrame(1.0f, 2, 0), 0.0f);
    EXPECT_EQ(c->GetCurrentPose(), 1);
    EXPECT_EQ(c->m_sConnectKind, 0);
    EXPECT_FLOAT_EQ(Shown(), 50.0f);
    // The base node turned by the connection's 90 degrees about Z.
    const float* m = c->m_pBase->GetLocalMatrix();
    // A quarter turn puts 0 on the diagonal and 1 or -1 beside it; the absolute value accepts
    // either sign.
    EXPECT_NEAR(m[0], 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(m[1]), 1.0f, 1e-4f);
}

TEST_F(iL3DCharacterPlayTest, ConnectionPastTheBlendSkipsIt)
{
    poses->DefinePose(0, 0, 39, -1, -1, 0, 30, 1.0f, 0);
    poses->DefinePose(1, 50, 69, -1, -1, 4, 69, 1.0f, 0);
    c->SetPoseConnection(0, 1, 28.0f, 0.0f, 1, 0);
    // 28 + 10 = 38: 8 past the connect frame, 4 past the blend.
    EXPECT_FLOAT_EQ(c->NextFrame(10.0f, 2, 0), 4.0f);
    // The surplus of 4 carries over as the offset in pose 1, so the part shows 50 + 4 = 54.
    EXPECT_EQ(c->GetCurrentPose(), 1);
    EXPECT_FLOAT_EQ(Shown(), 54.0f);
}

TEST_F(iL3DCharacterPlayTest, CheckNextFramePredictsTheStepForARangeFromZero)
{
    poses->DefinePose(0, 0, 10, -1, -1, 0, 10, 1.0f, 0);
    for (float fStep : {0.5f, 3.0f, 12.5f})
    {
        // NextFrame moves the character on, so each round returns to offset 8 before predicting.
        // By the loop rule the three steps give 8.5, 1 and 0.5.
        c->SetPose(0, 8.0f, 0);
        int iPose = -1;
        const float fPredicted = c->CheckNextFrame(fStep, 2, &iPose);
        EXPECT_EQ(iPose, 0);
        EXPECT_FLOAT_EQ(c->NextFrame(fStep, 2, 0), fPredicted) << fStep;
    }
}

TEST_F(iL3DCharacterPlayTest, LoopingWithMoveAcrossTheEndInterpolatesTowardTheRangeStart)
{
    // Root keys carry y = frame; the character moves forward by -y.
    FillTracks(c, 80, 1.0f);
    poses = KxFindPoseSet(c->GetPoseSet());
    poses->DefinePose(0, 10, 20, -1, -1, 0, 20, 1.0f, 0);
    c->SetPose(0, 9.5f, 0);
    // The last argument asks for the root movement. Frame 19.6 lies in the last interval, whose
    // far side is the range start when looping: 19 x 0.4 + 10 x 0.6 = 13.6.
    EXPECT_NEAR(c->NextFrame(0.1f, 2, 0, 1), 9.6f, 1e-4f);
    // Key 19 (y 19) and key 10 (y 10) at 0.6 give 13.6; scaled by the step 0.1 and moved forward by
    // -1.36 along the base node's front axis (-Y).
    EXPECT_NEAR(c->m_pBase->GetLocalMatrix()[10], 1.36f, 1e-4f);
    EXPECT_EQ(c->QueryLastTFStatus(), 0);
}

TEST_F(iL3DCharacterPlayTest, CountMoveDistanceSumsTheRootMovements)
{
    const char* pText = "Frames 3\r\nDistance\r\n0 0 0\r\n0 2 0\r\n0 5 0\r\n";
    ASSERT_EQ(c->ReadMotionText(pText, static_cast<int>(std::strlen(pText)), 0), 1);
    // Filled with 9 so that the results show the sums replace the old contents and are not added
    // to them.
    float out[3] = {9, 9, 9};
    c->CountMoveDistance(0, 0, 2, out);
    // The rows 0, 2, 5 act as running positions: the movements are 2 and 3, which sum to 5, where
    // adding the rows would give 7.
    EXPECT_FLOAT_EQ(out[1], 5.0f);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST_F(iL3DCharacterPlayTest, BlendTreeModePlaysTheTreeTime)
{
    poses->DefinePose(0, 10, 20, -1, -1, 0, 20, 1.0f, 0);
    poses->DefinePose(1, 40, 50, -1, -1, 0, 50, 1.0f, 0);
    const int iTree = c->SetPoseContinuous(0, 1, 2.0f, 5.0f, 10.0f, 0, 0);
    ASSERT_GE(iTree, 0);
    EXPECT_EQ(c->m_bBlendTreeMode, 1);
    // Before the blend starts the first pose has all the weight: frame 12.
    EXPECT_NEAR(Shown(), 12.0f, 1e-4f);
    // In tree mode the result is the tree's time, 2 + 1 = 3, while m_fNextFrame holds the absolute
    // frame 10 + 3.
    EXPECT_FLOAT_EQ(c->NextFrame(1.0f, 2, 0), 3.0f);
    EXPECT_FLOAT_EQ(c->m_fNextFrame, 13.0f);
    // A cross blend whose fade would start before the first pose: a tree that plays nothing.
    const int iEmpty = c->SetPoseCrossBlendingNew(0, 1, 0.0f, 50, 0);
    EXPECT_GT(iEmpty, iTree);
    iLSyBlendTreeSet* trees = KxFindBlendTreeSet(c->GetBlendTreeSet());
    EXPECT_TRUE(trees->Evaluate(iEmpty, 0.0f, c->GetPoseSet())->IsEmpty());
    // The two calls report a missing pose differently: 0 here, but -1 from SetPoseContinuous,
    // whose result is a tree index for which 0 is valid.
    EXPECT_EQ(c->SetPoseCrossBlending(0, 9, 0.0f, 0), 0);
    EXPECT_EQ(c->SetPoseContinuous(9, 1, 0.0f, 0.0f, 1.0f, 0, 0), -1);
    // SetPose leaves the tree mode.
    c->SetPose(1, 0.0f, 0);
    EXPECT_EQ(c->m_bBlendTreeMode, 0);
}

TEST_F(iL3DCharacterPlayTest, NodeBlendPlaybackRunsOutOnceAndRestartsWhenLooping)
{
    poses->DefinePose(0, 10, 20, -1, -1, 0, 20, 1.0f, 0);
    c->SetBlendTreeSet(world.CreateBlendTreeSet());
    iL3DBlendNode* leaf = KxFindBlendNode(world.CreateBlendNode());
    leaf->SetAnimation(0, 0.0f, 4.0f, 1.0f);
    // The compose motion names trees by index, so the leaf's tree has to be number 0 for the table
    // below to find it.
    ASSERT_EQ(KxFindBlendTreeSet(c->GetBlendTreeSet())->NewTree(leaf), 0);
    const int32_t trees[3] = {0, 0, 0};
    c->DefineComposeMotion(0, trees);
    c->SetComposeMotion(0);
    EXPECT_EQ(c->m_bNodeBlend, 1);
    EXPECT_FLOAT_EQ(Shown(), 10.0f);
    // Landing exactly on the tree's end still returns 4, unlike a single pose, which returns -3
    // there. The step after it returns -3.
    for (int i = 1; i <= 4; ++i)
        EXPECT_FLOAT_EQ(c->NextFrame(1.0f, 1, 0), static_cast<float>(i));
    EXPECT_FLOAT_EQ(Shown(), 14.0f);
    EXPECT_FLOAT_EQ(c->NextFrame(1.0f, 1, 0), -3.0f);
    // A looping step after the end starts the tree over at time 0, back on frame 10.
    EXPECT_FLOAT_EQ(c->NextFrame(1.0f, 2, 0), 0.0f);
    EXPECT_FLOAT_EQ(Shown(), 10.0f);
}

TEST_F(iL3DCharacterPlayTest, ReplacingTheConnectedPoseRestartsTheBlend)
{
    poses->DefinePose(0, 0, 39, -1, -1, 0, 30, 1.0f, 0);
    poses->DefinePose(1, 50, 69, -1, -1, 8, 69, 1.0f, 0);
    poses->DefinePose(2, 70, 79, -1, -1, 4, 79, 1.0f, 0);
    c->SetPoseConnection(0, 1, 31.0f, 0.0f, 1, 0); // already past the connect frame: blending
    EXPECT_EQ(c->m_sBlending, 1);
    EXPECT_FLOAT_EQ(c->NextFrame(2.0f, 2, 0), -2.0f);
    // The new target must reach the parts' animations too, or they would go on blending toward
    // frame 50. Progress returns to 0, so one step of 4 covers the whole blend of pose 2 and
    // leaves no surplus.
    c->ReplaceConnectPose(2);
    EXPECT_EQ(c->m_iNextPose, 2);
    EXPECT_FLOAT_EQ(c->m_fNextFrame, 70.0f);
    EXPECT_FLOAT_EQ(c->m_fBlendProgress, 0.0f);
    EXPECT_FLOAT_EQ(c->GetPartNode(0)->GetAnimation()->m_fNextFrame, 70.0f);
    EXPECT_FLOAT_EQ(c->NextFrame(4.0f, 2, 0), 0.0f);
    EXPECT_EQ(c->GetCurrentPose(), 2);
    EXPECT_FLOAT_EQ(Shown(), 70.0f);
}

TEST_F(iL3DCharacterPlayTest, ComposeMotionsAreCopiedPerSlot)
{
    const int32_t trees[3] = {4, 5, 6};
    c->DefineComposeMotion(2, trees);
    // The count is the highest slot used plus one, so filling slot 2 gives 3 while slot 1 stays
    // empty. Deleting empties a slot but does not lower the count.
    EXPECT_EQ(c->GetComposeMotionNumber(), 3);
    int32_t out[3] = {};
    EXPECT_EQ(c->GetComposeMotion(2, out), 1);
    EXPECT_EQ(out[2], 6);
    EXPECT_EQ(c->GetComposeMotion(1, out), 0);
    c->DeleteComposeMotion(2);
    EXPECT_EQ(c->GetComposeMotion(2, out), 0);
    EXPECT_EQ(c->GetComposeMotionNumber(), 3);
    c->DefineComposeMotion(2147483646, trees); // refused, no giant table
    EXPECT_EQ(c->GetComposeMotionNumber(), 3);
}
} // namespace
