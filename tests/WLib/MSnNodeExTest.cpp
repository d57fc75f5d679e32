/*
 * Covers the parts of MSnNodeEx that need no terrain: fades and jump delays, the node registry,
 * show flags, bounds, render transforms, distances and scene events. Fades and jumps are only set
 * up on the node; the static ControlProcess then walks the registered nodes and runs what is due,
 * which CountingNode records call by call. Nodes enter the registry when made and leave it when
 * destroyed, so a node left over by one test could be seen by the next.
 */
#include "WLib/MSnNodeEx.h"

#include "WLib/MSnBound.h"
#include "WLib/MSnUniverse.h"
#include "support/SceneNodeFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Records the fade steps and the jump processes it is given.
class CountingNode : public MSnNodeEx
{
  public:
    explicit CountingNode(int iUniverseIdx = 0, int iNumber = 0) : MSnNodeEx(iUniverseIdx, iNumber) {}
    // Notes the number of the control call instead of fading, so a test can check on which calls
    // the fade ran.
    void FadeProcess() override { fadeCalls.push_back(iCall); }
    // The base is not called, so the node never lands and keeps its jumping status.
    void JumppingProcess(int) override { ++iJumps; }
    std::vector<int> fadeCalls;
    int iCall = 0;
    int iJumps = 0;
};

// Calls are numbered from 1, and iCall is set before each walk because FadeProcess reads it during
// the walk.
void RunControl(std::vector<CountingNode*> nodes, int iCalls)
{
    for (int i = 1; i <= iCalls; ++i)
    {
        for (CountingNode* p : nodes)
            p->iCall = i;
        MSnNodeEx::ControlProcess(1, 0);
    }
}
} // namespace

TEST(MSnNodeExTest, FadesRunOnTheirFramesWhateverTheDelay)
{
    // A fade from iStart to iEnd runs iEnd - iStart times, first on call iStart but not before
    // call 1: 5 to 15 runs on calls 5 to 14, 0 to 10 on calls 1 to 10, and 5 to 5 not at all.
    struct Case
    {
        bool bIn;
        int iStart, iEnd;
        int iFirst, iCount;
    };
    const Case cases[] = {
        {false, 0, 10, 1, 10}, {true, 5, 15, 5, 10}, {true, 5, 5, 0, 0}, {false, 1, 3, 1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iStart * 100 + c.iEnd);
        CountingNode node;
        if (c.bIn)
            node.FadeIn(c.iStart, c.iEnd);
        else
            node.FadeOut(c.iStart, c.iEnd);
        RunControl({&node}, 30);
        ASSERT_EQ(static_cast<int>(node.fadeCalls.size()), c.iCount);
        for (int i = 0; i < c.iCount; ++i)
            EXPECT_EQ(node.fadeCalls[i], c.iFirst + i);
        if (c.iCount)
        {
            EXPECT_EQ(node.FadeMode(), c.bIn ? 2 : 1);
        }
    }
}

TEST(MSnNodeExTest, FadeReachesChildNodesUnlessNotRecursive)
{
    CountingNode parent;
    CountingNode child;
    child.ParentNode(&parent);
    parent.FadeOut(0, 4);
    EXPECT_EQ(child.FadeFrames(), 4);
    EXPECT_FLOAT_EQ(child.FadeStep(), 0.25f);
    CountingNode other;
    other.ParentNode(&parent);
    parent.FadeIn(0, 2, FALSE);
    EXPECT_EQ(other.FadeFrames(), 0);
}

TEST(MSnNodeExTest, HiddenNodeKeepsItsJumpDelayButStillFades)
{
    struct Case
    {
        bool bMustDoMe;
        int iDelayAfter;
        int iJumps;
    };
    // The delay starts at 3. With MustDoMe it reads 2 after call 1 and 0 after call 3; the jump
    // process runs on calls 3 and 4, hence 2 jumps. Without it the hidden node is passed over for
    // jumping, though both cases get their two fade calls.
    for (const Case& c : {Case{false, 3, 0}, Case{true, 0, 2}})
    {
        CountingNode node;
        node.JumpAbility(true);
        node.Show(FALSE);
        node.MustDoMe(c.bMustDoMe);
        node.JumpDelay(3);
        node.FadeOut(0, 2);
        RunControl({&node}, 1);
        EXPECT_EQ(node.JumpDelay(), c.bMustDoMe ? 2 : 3);
        RunControl({&node}, 3);
        EXPECT_EQ(node.JumpDelay(), c.iDelayAfter);
        EXPECT_EQ(node.iJumps, c.iJumps);
        EXPECT_EQ(node.Status(), c.bMustDoMe ? MX_STATUS_JUMPPING : MX_STATUS_TERRAIN);
        EXPECT_EQ(node.fadeCalls.size(), 2u);
    }
}

TEST(MSnNodeExTest, ControlWalkSkipsANodeDeletedByAnEarlierOne)
{
    struct Killer : CountingNode
    {
        MSnNodeEx* pVictim = nullptr;
        void FadeProcess() override
        {
            // Deleting a node in the middle of the walk takes it out of the very list being
            // walked, so the walk must not go on through the dead entry.
            delete pVictim;
            pVictim = nullptr;
        }
    };
    Killer killer;
    CountingNode* pVictim = new CountingNode;
    killer.pVictim = pVictim;
    killer.FadeOut(0, 1);
    pVictim->FadeOut(0, 1);
    MSnNodeEx::ControlProcess(1, 0);
    EXPECT_EQ(killer.pVictim, nullptr);
    EXPECT_EQ(MSnNodeEx::RegistryList(0, 0)->GetCount(), 1);
}

TEST(MSnNodeExTest, RegistersByUniverseAndClassNumber)
{
    {
        MSnNodeEx a(3, MCLSNUM_MODEL);
        MSnNodeEx b(3, MCLSNUM_MODEL);
        EXPECT_EQ(MSnNodeEx::RegistryList(3, MCLSNUM_MODEL)->GetCount(), 2);
        EXPECT_EQ(
            MSnNodeEx::RegistryList(3, MCLSNUM_MODEL)->Find(&b, _MSnNodeExRegListData::CompareMSnNodeEx) !=
                nullptr,
            true);
        EXPECT_EQ(MSnNodeEx::RegistryList(0, MCLSNUM_MODEL)->GetCount(), 0);
    }
    EXPECT_EQ(MSnNodeEx::RegistryList(3, MCLSNUM_MODEL)->GetCount(), 0);
}

TEST(MSnNodeExTest, ShowNeedsTheShowFlag)
{
    MSnNodeEx node;
    node.ShowFlag(FALSE);
    EXPECT_FALSE(node.IsShow());
    node.Show(TRUE);
    EXPECT_FALSE(node.IsShow());
    node.BSPShow(TRUE);
    EXPECT_FALSE(node.IsBSPShow());
    node.ShowFlag(TRUE);
    EXPECT_TRUE(node.IsShow());
    EXPECT_TRUE(node.IsBSPShow());
    // With FALSE as second argument the flag changes but the current show state stays, so IsShow
    // does not read the flag itself.
    node.ShowFlag(FALSE, FALSE);
    EXPECT_TRUE(node.IsShow());
}

TEST(MSnNodeExTest, LODFactorKeepsToItsBaseWhenClamped)
{
    MSnNodeEx node;
    node.SetBaseLODFactor(0.5f);
    node.SetLODFactor(0.2f);
    EXPECT_FLOAT_EQ(node.GetLODFactor(), 0.5f);
    node.SetLODFactor(0.2f, FALSE);
    EXPECT_FLOAT_EQ(node.GetLODFactor(), 0.2f);
}

TEST(MSnNodeExTest, BoundsAreMadeResizedReplacedAndRemoved)
{
    MSnNodeEx node;
    node.SetBound(MCLSID_BOUND_CUBE, 1, 1, 2, 0.5f);
    MSnBound* pCube = node.Bound();
    ASSERT_NE(pCube, nullptr);
    EXPECT_EQ(pCube->ClassID(), MCLSID_BOUND_CUBE);
    // The bound stands on the step height: its centre is at 0.5 + 2 = 2.5 and its top at 0.5 + 2 *
    // 2 = 4.5, the sizes given being half sizes.
    EXPECT_FLOAT_EQ(pCube->LZ(), 2.5f);
    EXPECT_FLOAT_EQ(node.StepHeight(), 0.5f);
    EXPECT_FLOAT_EQ(node.BoundHeight(), 4.5f);
    node.SetBound(MCLSID_BOUND_CUBE, 2, 2, 2, 0.0f);
    // The same class is resized in place, so pCube stays valid. Another class makes a new bound,
    // and the child count of 1 shows that the old one went.
    EXPECT_EQ(node.Bound(), pCube);
    EXPECT_FLOAT_EQ(pCube->GetSizeX(), 2.0f);
    node.SetBound(MCLSID_BOUND_SPHERE, 1, 1, 1, 0.0f);
    ASSERT_NE(node.Bound(), nullptr);
    EXPECT_EQ(node.Bound()->ClassID(), MCLSID_BOUND_SPHERE);
    EXPECT_EQ(node.CountChildNode(), 1);
    // A size of 0 removes the bound, and the bound height falls back to the step height.
    node.SetBound(MCLSID_BOUND_CUBE, 1, 1, 0, 0.3f);
    EXPECT_EQ(node.Bound(), nullptr);
    EXPECT_EQ(node.CountChildNode(), 0);
    EXPECT_FLOAT_EQ(node.BoundHeight(), 0.3f);
    node.SetBound(0x12345, 1, 1, 1, 0.0f);
    EXPECT_EQ(node.Bound(), nullptr);
}

TEST(MSnNodeExTest, BoundHeightAndStepHeightPlaceTheBound)
{
    MSnNodeEx node;
    node.SetBound(MCLSID_BOUND_AA, 1, 1, 1, 0.0f);
    node.StepHeight(0.4f);
    node.BoundHeight(2.0f);
    // Half of 2.0 - 0.4 is 0.8, and the centre lies at 0.4 + 0.8 = 1.2.
    EXPECT_FLOAT_EQ(node.Bound()->GetSizeZ(), 0.8f);
    EXPECT_FLOAT_EQ(node.Bound()->LZ(), 1.2f);
    EXPECT_FLOAT_EQ(node.BoundHeight(), 2.0f);
    const float centre[3] = {0, 0, 3};
    node.SetBound(MCLSID_BOUND_AA, 1, 1, 1, centre);
    // Given a centre, the step height is worked out instead: 3 - 1 = 2 below and 3 + 1 = 4 on top.
    EXPECT_FLOAT_EQ(node.StepHeight(), 2.0f);
    EXPECT_FLOAT_EQ(node.BoundHeight(), 4.0f);
}

TEST(MSnNodeExTest, SubstitutedBoundGoesBackToTheCaller)
{
    MSnNodeEx node;
    node.SetBound(MCLSID_BOUND_AA, 1, 1, 1, 0.5f);
    MSnBound* pOld = node.Bound();
    MSnBoundAA* pNew = new MSnBoundAA(1, 1, 2);
    pNew->MoveTo(0.0f, 0.0f, 3.0f);
    EXPECT_EQ(node.SubstituteBound(pNew, TRUE), pOld);
    EXPECT_EQ(node.Bound(), pNew);
    EXPECT_FLOAT_EQ(node.StepHeight(), 1.0f);
    EXPECT_FLOAT_EQ(node.BoundHeight(), 5.0f);
    // The caller owns the returned bound, so it is taken off its parent and deleted here, while
    // pNew stays with the node.
    pOld->ParentNode(nullptr);
    delete pOld;
}

TEST(MSnNodeExTest, RenderTransformIsPendingUntilPassedDown)
{
    MSnNodeEx parent;
    MSnNodeEx child;
    child.ParentNode(&parent);
    parent.RPPTransform();
    EXPECT_FALSE(parent.RPPTransformPending());
    EXPECT_TRUE(child.RPPTransformPending());
    child.RPPTransform();
    EXPECT_FALSE(child.NeedRPPTransform());
    parent.MoveTo(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(parent.RPPTransformPending());
    // The child asks its ancestors and the parent passes its transform down.
    EXPECT_TRUE(child.NeedRPPTransform());
    // Asking the child changed the parent: its pending mark is gone and the child's is set, so
    // NeedRPPTransform is more than a query.
    EXPECT_FALSE(parent.RPPTransformPending());
    EXPECT_TRUE(child.RPPTransformPending());
}

TEST(MSnNodeExTest, RenderShowCornersFollowTheNodeAxes)
{
    MSnNodeEx node;
    float corners[8][3];
    EXPECT_FALSE(node.GetRenderShowBound(corners));
    const float shift[3] = {0, 0, 1};
    node.SetRenderShowBound(1, 2, 3, shift);
    node.MoveTo(10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(node.GetRenderShowBound(corners));
    // Corner 0 is at 10 + 1, -2 and 1 + 3 = 4; corner 7 is at 10 - 1, -2 and 1 - 3 = -2. The shift
    // raises the box by 1 in z.
    EXPECT_FLOAT_EQ(corners[0][0], 11.0f);
    EXPECT_FLOAT_EQ(corners[0][1], -2.0f);
    EXPECT_FLOAT_EQ(corners[0][2], 4.0f);
    EXPECT_FLOAT_EQ(corners[7][0], 9.0f);
    EXPECT_FLOAT_EQ(corners[7][1], -2.0f);
    EXPECT_FLOAT_EQ(corners[7][2], -2.0f);
}

TEST(MSnNodeExTest, DistancesWithBoundsSubtractTheHalfSizes)
{
    MSnNodeEx a, b;
    b.MoveTo(10.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(a.DistanceSqr(&b), 100.0f);
    EXPECT_FLOAT_EQ(a.Distance(&b), 10.0f);
    a.SetBound(MCLSID_BOUND_AA, 2, 1, 1, 0.0f);
    b.SetBound(MCLSID_BOUND_AA, 3, 1, 1, 0.0f);
    // The half sizes 2 and 3 along x leave a gap of 10 - 2 - 3 = 5, squared 25. BoundDistanceSqr
    // measures between the centres and stays 100.
    EXPECT_FLOAT_EQ(a.DistanceSqrWithBound(&b), 25.0f);
    EXPECT_FLOAT_EQ(a.BoundDistanceSqr(&b), 100.0f);
}

TEST(MSnNodeExTest, ConstructedInASpaceStandsAtThePlaceGiven)
{
    MSnUniverse universe(2);
    qmtest::BoxRoomSpace space(2);
    space.MoveTo(100.0f, 0.0f, 0.0f);
    const float pos[3] = {1, 2, 3};
    const float face[3] = {0, 0, 0};
    const float faceX[3] = {5, 0, 0};
    (void)face;
    // The place is local to the space, so 1 becomes 101 in the world. The face direction (5, 0, 0)
    // need not have length 1; Face() gives 1.
    MSnNodeEx node(&space, pos, faceX, nullptr, FALSE, 0, MCLSNUM_GHOST);
    EXPECT_EQ(node.BelongUniverseIndex(), 2);
    EXPECT_EQ(node.ParentNode(), &space);
    EXPECT_FLOAT_EQ(node.LX(), 1.0f);
    EXPECT_FLOAT_EQ(node.Position()[0], 101.0f);
    EXPECT_NEAR(node.Face()[0], 1.0f, 1e-6f);
    EXPECT_EQ(MSnNodeEx::RegistryList(2, MCLSNUM_GHOST)->GetCount(), 1);
}

TEST(MSnNodeExTest, SceneEventsReachTheHandlerOnlyWithControlParameters)
{
    struct Handler : MSnSceneEventHandler
    {
        int iStatus = 0, iWater = 0, iSpace = 0;
        void OnNodeStatusChange(MSnNodeEx*, int) override { ++iStatus; }
        void OnNodeWaterStatusChange(MSnNodeEx*, int) override { ++iWater; }
        void OnNodeParentSpaceChange(MSnNodeEx*, MSnSpace*) override { ++iSpace; }
    } handler;
    MSnUniverse universe(0);
    universe.SceneEventHandler(&handler);
    MSnNodeEx node;
    node.WaterStatus(1);
    EXPECT_EQ(handler.iWater, 0);
    node.CtlParam(new MSnCtlParam);
    node.WaterStatus(2);
    // Setting the value it already has is no change and brings no event, so the count is 1.
    node.WaterStatus(2);
    node.Status(1);
    EXPECT_EQ(handler.iWater, 1);
    node.ParentNode(&universe);
    // Entering the universe places the node out of any water.
    EXPECT_EQ(handler.iWater, 2);
    EXPECT_EQ(node.WaterStatus(), 0);
    EXPECT_EQ(handler.iStatus, 1);
    EXPECT_EQ(handler.iSpace, 1);
    node.ParentNode(nullptr);
    universe.SceneEventHandler(nullptr);
}
