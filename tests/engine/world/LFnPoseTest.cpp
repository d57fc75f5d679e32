// The pose-set, blend-tree and blend-node handles over the records they name.
#include "engine/world/LFnPose.h"

#include "engine/objects/iL3DBlendTree.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct LFnPoseTest : qmtest::NodeScene
{
    LFnPose Poses()
    {
        LFnPose h;
        h.SetObjectID(world.CreatePoseSet());
        return h;
    }
    // Returns the whole-number fields in this order: motion start, end and length, pose start, end
    // and length, extended length, cut frame, mode. A slot without a pose gives an empty vector,
    // which no real pose can equal.
    static std::vector<int> Query(LFnPose& h, int iSlot, float* pSpeed = nullptr)
    {
        std::vector<int> v(9, -7);
        if (!h.QueryPose(iSlot, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], pSpeed, &v[8]))
            return {};
        return v;
    }
};

TEST_F(LFnPoseTest, PosesTakeFreeSlotsAndReportTheirFields)
{
    LFnPose h = Poses();
    // A start and end of -1 take the whole motion range, so this pose runs from 0 to 9 with length
    // 10.
    EXPECT_EQ(h.NewPose(0, 9, -1, -1, 2, 5, 1.5f, 3), 0);
    EXPECT_EQ(h.NewPose(10, 19, 12, 15, 0, 0, 1, 0), 1);
    EXPECT_EQ(h.NewPose(20, 29, -1, -1, 0, 0, 1, 0), 2);
    float fSpeed = 0;
    EXPECT_EQ(Query(h, 0, &fSpeed), (std::vector<int>{0, 9, 10, 0, 9, 10, 2, 5, 3}));
    EXPECT_FLOAT_EQ(fSpeed, 1.5f);
    h.DeletePose(1);
    EXPECT_EQ(Query(h, 1), std::vector<int>{});
    // The freed slot 1 is filled before a new one is opened, so a slot number can come to mean
    // another pose after a delete.
    EXPECT_EQ(h.NewPose(30, 39, -1, -1, 0, 0, 1, 0), 1);
    EXPECT_EQ(h.GetPoseNumber(), 3);
    // A slot without a pose reports the normal speed of 1.
    EXPECT_FLOAT_EQ(h.GetPlaySpeed(7), 1.0f);
    EXPECT_EQ(Query(h, -1), std::vector<int>{});
    // Only the outputs given are written.
    EXPECT_EQ(h.QueryPose(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);

    h.DefinePose(40, 0, 9, -1, -1, 0, 0, 1, 0);
    // The number is the highest slot plus one and counts the empty slots 3 to 39 too, so a loop up
    // to it has to expect slots without a pose.
    EXPECT_EQ(h.GetPoseNumber(), 41);
    // A slot this high is refused, and the set stays as it was.
    h.DefinePose(2147483646, 0, 9, -1, -1, 0, 0, 1, 0);
    EXPECT_EQ(h.GetPoseNumber(), 41);
    h.DeletePose(39); // empty already: nothing
    h.DeletePose(40);
    EXPECT_EQ(h.GetPoseNumber(), 40); // by one only
}

TEST_F(LFnPoseTest, FrameDataChangesOneFieldAndKeepsTheCutInside)
{
    LFnPose h = Poses();
    h.NewPose(10, 29, -1, -1, 0, 0, 1, 0);
    // The rows build on one another, since they change the same pose. Plain fields count from the
    // motion start, so 2 becomes 10 + 2 = 12, while the ABSOLUTE ones are taken as given. A cut of
    // 50 would be 60 and is held at the end, 18. The last row stops at the largest int instead of
    // overflowing in 10 + 2147483647.
    struct Case
    {
        int iField, iValue;
        std::vector<int> fields; // motion start .. mode
    } cases[] = {
        {START_FRAME, 2, {10, 29, 20, 12, 29, 18, 0, 0, 0}},
        {END_FRAME, 8, {10, 29, 20, 12, 18, 7, 0, 0, 0}},
        {CUT_FRAME, 50, {10, 29, 20, 12, 18, 7, 0, 18, 0}},
        {CUT_FRAME, 3, {10, 29, 20, 12, 18, 7, 0, 13, 0}},
        {INTERPOLATION_MODE, 4, {10, 29, 20, 12, 18, 7, 0, 13, 4}},
        {EXTENDED_LENGTH, 6, {10, 29, 20, 12, 18, 7, 6, 13, 4}},
        {ABSOLUTE_START_FRAME, 11, {10, 29, 20, 11, 18, 8, 6, 13, 4}},
        {ABSOLUTE_END_FRAME, 16, {10, 29, 20, 11, 16, 6, 6, 13, 4}},
        {ABSOLUTE_CUT_FRAME, 40, {10, 29, 20, 11, 16, 6, 6, 16, 4}},
        {9, 1, {10, 29, 20, 11, 16, 6, 6, 16, 4}},
        {START_FRAME, 2147483647, {10, 29, 20, 2147483647, 16, -2147483630, 6, 16, 4}},
    };
    for (const Case& c : cases)
    {
        h.SetFrameData(0, c.iField, c.iValue);
        EXPECT_EQ(Query(h, 0), c.fields) << c.iField << " " << c.iValue;
    }
    h.SetFrameData(1, START_FRAME, 0); // no such pose
    h.UseRawData(0, 0);
    h.SetPlaySpeed(0, 2.5f);
    EXPECT_FLOAT_EQ(h.GetPlaySpeed(0), 2.5f);
    EXPECT_EQ(KxFindPoseSet(h.GetObjectID())->GetPose(0)->m_iRawRange, 0);

    LFnPose copy;
    // The clone is a set of its own with a new id, and it takes over the edited fields and the raw
    // range flag.
    copy.SetObjectID(h.Clone());
    ASSERT_NE(copy.GetObjectID(), 0u);
    EXPECT_EQ(Query(copy, 0), Query(h, 0));
    EXPECT_EQ(KxFindPoseSet(copy.GetObjectID())->GetPose(0)->m_iRawRange, 0);
}

// Animation nodes a and b are joined by a cross fade, and trees then name such nodes as their
// roots.
TEST_F(LFnPoseTest, TreesAndBlendNodesThroughTheirHandles)
{
    LFnBlendTree trees;
    trees.SetObjectID(world.CreateBlendTreeSet());
    LFnBlendNode a, b, fade;
    a.SetObjectID(world.CreateBlendNode());
    b.SetObjectID(world.CreateBlendNode());
    fade.SetObjectID(world.CreateBlendNode());
    a.SetAnimation(0, 0, 10);
    b.SetAnimation(1, 0, 8, 2.0f);
    EXPECT_EQ(a.GetType(), KX_BLEND_ANIMATION);
    EXPECT_EQ(b.GetAnimation(), 1);
    float f0 = -7, f1 = -7;
    a.GetWieght(&f0, &f1);
    EXPECT_FLOAT_EQ(f0 + f1, 2.0f);

    // The fade has to start within the first animation, which runs from 0 to 10. A refused call
    // returns 0 and leaves the node undefined, so it can be tried again.
    EXPECT_EQ(fade.SetCrossFadeBlend(a.GetObjectID(), b.GetObjectID(), 20.0f), 0); // outside the first's range
    EXPECT_EQ(fade.GetType(), KX_BLEND_UNDEFINED); // unchanged
    EXPECT_EQ(fade.SetCrossFadeBlend(a.GetObjectID(), 0, 5.0f), 0);
    EXPECT_EQ(fade.SetCrossFadeBlend(a.GetObjectID(), b.GetObjectID(), 5.0f), 1);
    // A fade plays no pose of its own, hence -1, and a child position it does not have gives 0.
    EXPECT_EQ(fade.GetAnimation(), -1);
    EXPECT_EQ(fade.GetChild(0), a.GetObjectID());
    EXPECT_EQ(fade.GetChild(2), 0u);
    fade.GetRange(&f0, &f1);
    EXPECT_FLOAT_EQ(f0, 0.0f);
    fade.GetBlendTime(&f0, &f1);
    EXPECT_FLOAT_EQ(f0, 5.0f);
    fade.SetName("fade");
    fade.SetName(nullptr);
    EXPECT_STREQ(fade.GetName(), "fade");

    EXPECT_EQ(trees.NewTree(fade.GetObjectID()), 0);
    EXPECT_EQ(trees.NewTree(0), -1);
    // Defining slot 3 directly skips 1 and 2, yet they count: the number becomes 4.
    EXPECT_EQ(trees.DefineTree(3, a.GetObjectID()), 3);
    EXPECT_EQ(trees.DefineTree(-1, a.GetObjectID()), -1);
    EXPECT_EQ(trees.GetBlendTreeNum(), 4);
    EXPECT_EQ(trees.QueryTree(0), fade.GetObjectID());
    EXPECT_EQ(trees.QueryTree(16), 0u);
    EXPECT_EQ(trees.DefineTree(3, b.GetObjectID()), 3); // the old root loses its reference
    EXPECT_EQ(trees.QueryTree(3), b.GetObjectID());
    // Losing slot 3 does not remove a, which the fade still has as its first child.
    EXPECT_NE(KxFindBlendNode(a.GetObjectID()), nullptr);
}
} // namespace
