// The character handle: look-ups by name and index, skins of the right scene, motion and compose
// motions, and the body's moves.
#include "engine/world/LFnCharacter.h"

#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "support/CharacterFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test starts with a two-part character, Hip at index 0 and Head at index 1, whose pose 0
// covers frames 0 to 9. The tests act through the handle h and compare with the object c behind
// it.
struct LFnCharacterTest : qmtest::CharacterScene
{
    LFnCharacterTest()
    {
        c = NewCharacter({"Hip", "Head"});
        FillTracks(c, 10);
        KxFindPoseSet(c->GetPoseSet())->NewPose(0, 9, -1, -1, 0, 0, 1.0f, 0);
        h.SetObjectID(c->GetID());
    }
    iL3DCharacter* c = nullptr;
    LFnCharacter h;
};

TEST_F(LFnCharacterTest, PartsAreFoundByNameAndIndex)
{
    // Names match whatever their case. Valid indexes are 0 and 1 here, and a failed look-up gives
    // id 0.
    EXPECT_EQ(h.Find("HEAD"), c->GetPart(1));
    EXPECT_EQ(h.Find(1), c->GetPart(1));
    EXPECT_EQ(h.Find(2), 0u);
    EXPECT_EQ(h.Find(-1), 0u);
    EXPECT_EQ(h.Find("tail"), 0u);
    EXPECT_EQ(h.Find(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(h.GetPartNumber(), 2);
    EXPECT_EQ(h.GetBase(), c->GetBase());
}

TEST_F(LFnCharacterTest, SkinsAndSegmentsMustBeOfTheCharactersScene)
{
    // A second scene in the same world, so its node is live and is refused only for belonging
    // elsewhere.
    iL3DScene other(&world, 1);
    const uint32_t uStranger = other.CreateNode(0);
    EXPECT_EQ(h.ApplySkin(uStranger), -1);
    EXPECT_EQ(h.GetSkinNumber(), 0);
    iL3DNode* skin = NewNode("cloak");
    EXPECT_EQ(h.ApplySkin(KxGetNodeID(skin)), 0);
    EXPECT_EQ(h.GetSkin("CLOAK"), KxGetNodeID(skin));
    iL3DNode* sword = NewNode("sword");
    EXPECT_EQ(h.ApplySegment(KxGetNodeID(sword), "head", 1), 0);
    EXPECT_EQ(c->GetSegmentPart(0), 1);
    EXPECT_EQ(h.ApplySegment(uStranger, "head", 1), -1);
    // The result tells whether anything was removed: 1 while the sword is attached, 0 once it is
    // gone.
    EXPECT_EQ(h.TakeOffSegment(KxGetNodeID(sword)), 1);
    EXPECT_EQ(h.TakeOffSegment(KxGetNodeID(sword)), 0);
}

TEST_F(LFnCharacterTest, PosesStartInsideTheirRangeAndStepWithoutMoving)
{
    // A start frame outside the pose is clamped to the nearer end: -5 becomes 0 and 50 becomes 9.
    h.SetPose(0, -5.0f, 0);
    EXPECT_FLOAT_EQ(h.GetCurrentFrame(), 0.0f);
    EXPECT_EQ(h.GetCurrentPose(), 0);
    h.SetPose(0, 50.0f, 0);
    EXPECT_FLOAT_EQ(h.GetCurrentFrame(), 9.0f);
    h.SetPose(0, 1.0f, 0);
    const float fY = c->GetBaseNode()->GetLocalMatrix()[10];
    // Stepping 2 from frame 1 returns the new frame, 3, and must leave element 10 of the base
    // node's matrix as it was.
    EXPECT_FLOAT_EQ(h.NextFrame(2.0f, 1, 0), 3.0f);
    EXPECT_FLOAT_EQ(c->GetBaseNode()->GetLocalMatrix()[10], fY);
    EXPECT_EQ(h.GetTotalFrames(), 10);

    const int32_t values[3] = {1, 2, 3};
    EXPECT_EQ(h.GetComposeMotion(5, nullptr), 0);
    // The array is const, so the call may only read through the pointer. Defining index 5 makes
    // the number 6, the highest index plus one, although index 4 is still undefined and gives 0.
    h.DefineComposeMotion(5, const_cast<int*>(values));
    EXPECT_EQ(h.GetComposeMotionNumber(), 6);
    int out[3] = {};
    EXPECT_EQ(h.GetComposeMotion(5, out), 1);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(h.GetComposeMotion(4, out), 0);
    h.UseNodeBlend(1);
    EXPECT_EQ(h.UseNodeBlend(), 1);
}

TEST_F(LFnCharacterTest, StaleMovesLeaveTheLastStatus)
{
    const int iStatus = h.MoveForward(1.0f, 0, 0.0f, 0, 0);
    // A live move must not return -3 itself, or the stale results below would prove nothing.
    EXPECT_NE(iStatus, -3);
    LFnCharacter stale;
    EXPECT_EQ(stale.MoveForward(1.0f, 0, 0.0f, 0, 0), -3);
    EXPECT_EQ(stale.TurnRight(10.0f, 0), -3);
    EXPECT_EQ(h.QueryLastTFStatus(), iStatus);
    EXPECT_FLOAT_EQ(stale.NextFrame(1, 1, 0), -1.0f);
    EXPECT_FLOAT_EQ(stale.CheckNextFrame(1, 1, nullptr), -1.0f);
    EXPECT_EQ(stale.GetPartNumber(), -1);
    EXPECT_EQ(stale.GetComposeMotionNumber(), -1);
    EXPECT_FLOAT_EQ(stale.FPS(), 0.0f);
}

TEST_F(LFnCharacterTest, MotionFilesThroughTheHandle)
{
    TempFolder folder(true);
    LogCapture log;
    EXPECT_EQ(h.SaveMotion("saved.lmt"), 1);
    EXPECT_FALSE(folder.Read("saved.lmt").empty());
    // A path that climbs out of the folder, an absolute path and another extension are each
    // refused with 0.
    EXPECT_EQ(h.SaveMotion("../escape.lmt"), 0);
    EXPECT_EQ(h.SaveMotionSkip("/tmp/abs.lmt"), 0);
    EXPECT_EQ(h.SaveMotion("saved.txt"), 0);

    world.SetCharacterPath(folder.Path().c_str());
    struct Seen
    {
        static void Note(void* p) { ++*static_cast<int*>(p); }
    };
    int iCalls = 0;
    // Loads the file saved above, named without its extension. Both calls return 0 whether or not
    // the file exists, so the callback's count is what tells them apart: 1 for "saved" and none
    // for "none".
    EXPECT_EQ(h.BatchLoadMotion("saved", 0, &iCalls, &Seen::Note), 0);
    EXPECT_EQ(h.BatchLoadMotion("none", 0, &iCalls, &Seen::Note), 0); // nothing queued: never called
    EXPECT_EQ(h.CheckBatchLoadStatus(), 0);
    EXPECT_EQ(iCalls, 1);
    EXPECT_EQ(h.GetTotalFrames(), 10);
}
} // namespace
