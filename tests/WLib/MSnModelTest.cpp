/*
 * Checks how MSnModel loads, hides, releases, animates and transforms the node it holds. Most
 * tests give the model a fake node whose counters record loads, releases and transforms, then
 * drive it through the static frame calls of MSnDominator or the one-second tick of MSnModel. The
 * last tests write a small .xo file and use a real G3DXoNode, so they see engine node IDs and
 * visibility. Each test has its universe before it makes models, and the order show, hide, tick
 * matters, because hiding is what starts the release count.
 */
#include "WLib/MSnModel.h"

#include "KLib/3D/G3DXoNode.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/KxEngineTypes.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/PlacedNodeFixtures.h"
#include "support/XoFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using qmtest::FakeG3DNode;

// Counts the two object callbacks. The load override passes on to MSnModel, while the change
// override only counts.
class CountingModel : public MSnModel
{
  public:
    explicit CountingModel(G3DNode* pNode) : MSnModel(pNode, 0) {}
    void OnObjectLoaded() override
    {
        ++iLoaded;
        MSnModel::OnObjectLoaded();
    }
    void OnObjectChanged() override { ++iChanged; }
    int iLoaded = 0;
    int iChanged = 0;
};

class MSnModelTest : public ::testing::Test
{
  protected:
    MSnUniverse m_Universe{0};
};
} // namespace

TEST_F(MSnModelTest, AnOnDemandNodeStartsHiddenAndLoadsAtItsFirstShow)
{
    // The true argument makes the fake an on-demand node, so making the model loads nothing and
    // leaves it hidden until Show(TRUE).
    FakeG3DNode node(true);
    CountingModel model(&node);
    EXPECT_FALSE(model.IsShow());
    EXPECT_EQ(0, node.iLoads);
    model.Show(TRUE);
    EXPECT_TRUE(model.IsShow());
    EXPECT_EQ(1, node.iLoads);
    EXPECT_EQ(1, model.iLoaded);
    // Already shown: nothing more.
    model.Show(TRUE);
    EXPECT_EQ(1, node.iLoads);
    EXPECT_EQ(1, model.iLoaded);
}

TEST_F(MSnModelTest, AHiddenOnDemandModelIsReleasedAtThe22ndTickAndReloadsWhenShown)
{
    FakeG3DNode node(true);
    MSnModel model(&node, 0);
    model.EnableViolentShow(TRUE);
    // -1 means that no release count is running; the hide below sets it to 0.
    EXPECT_EQ(-1, model.ReleaseCount());
    model.Show(TRUE);
    model.Show(FALSE);
    EXPECT_EQ(0, model.ReleaseCount());
    // The count is 0 after the hide, so ticks 1 to 21 must leave the data alone and the tick after
    // the loop, the 22nd, releases it.
    for (int i = 1; i <= 21; ++i)
    {
        MSnModel::Animation1FPSProcess(1, 0);
        EXPECT_EQ(0, node.iReleases) << "tick " << i;
    }
    MSnModel::Animation1FPSProcess(1, 0);
    EXPECT_EQ(1, node.iReleases);
    EXPECT_EQ(-1, model.ReleaseCount());
    // Released models are not counted again.
    for (int i = 0; i < 30; ++i)
        MSnModel::Animation1FPSProcess(1, 0);
    EXPECT_EQ(1, node.iReleases);
    model.Show(TRUE);
    EXPECT_EQ(2, node.iLoads);
}

TEST_F(MSnModelTest, TheDominatorsOncePerSecondBlockReleasesHiddenModels)
{
    // With 0 frames a tick every call runs the block, after the first call that fills the accumulator.
    m_Universe.AnimateFPS(0);
    FakeG3DNode node(true);
    MSnModel model(&node, 0);
    model.EnableViolentShow(TRUE);
    model.Show(TRUE);
    model.Show(FALSE);
    MSnDominator::AnimationProcess(1);
    for (int i = 0; i < 21; ++i)
        MSnDominator::AnimationProcess(1);
    EXPECT_EQ(0, node.iReleases);
    MSnDominator::AnimationProcess(1);
    EXPECT_EQ(1, node.iReleases);
}

TEST_F(MSnModelTest, ShowingAgainBeforeTheCountEndsKeepsTheDataAndTheNextHideRestartsTheCount)
{
    FakeG3DNode node(true);
    MSnModel model(&node, 0);
    model.EnableViolentShow(TRUE);
    model.Show(TRUE);
    model.Show(FALSE);
    // Fifteen ticks go by before the second hide. Were the count to carry on from there, the
    // seventh tick of the next loop would release the node; instead it takes a full 22 again.
    for (int i = 0; i < 15; ++i)
        MSnModel::Animation1FPSProcess(1, 0);
    model.Show(TRUE);
    model.Show(FALSE);
    EXPECT_EQ(0, model.ReleaseCount());
    for (int i = 0; i < 21; ++i)
        MSnModel::Animation1FPSProcess(1, 0);
    EXPECT_EQ(0, node.iReleases);
    MSnModel::Animation1FPSProcess(1, 0);
    EXPECT_EQ(1, node.iReleases);
}

TEST_F(MSnModelTest, SwitchingOnDemandLoadingWhileHiddenLeavesTheModelUncounted)
{
    // This node is not on demand, and the model is hidden before EnableViolentShow. Only a hide
    // made with the switch on starts a count, so even 40 ticks, well past 22, release nothing.
    FakeG3DNode node(false);
    MSnModel model(&node, 0);
    model.Show(FALSE);
    model.EnableViolentShow(TRUE);
    EXPECT_EQ(-1, model.ReleaseCount());
    for (int i = 0; i < 40; ++i)
        MSnModel::Animation1FPSProcess(1, 0);
    EXPECT_EQ(0, node.iReleases);
}

TEST_F(MSnModelTest, AtMostEightModelsAreReleasedPerTick)
{
    // The models hold raw pointers to the nodes. Declaring the nodes first destroys the models
    // first, and the unique_ptr elements keep each node at its address while the vector grows.
    std::vector<std::unique_ptr<FakeG3DNode>> nodes;
    std::vector<std::unique_ptr<MSnModel>> models;
    for (int i = 0; i < 10; ++i)
    {
        nodes.push_back(std::make_unique<FakeG3DNode>(true));
        models.push_back(std::make_unique<MSnModel>(nodes.back().get(), 0));
        models.back()->EnableViolentShow(TRUE);
        models.back()->Show(TRUE);
        models.back()->Show(FALSE);
    }
    // All ten models were hidden before the first tick, so all ten are due at tick 22. Eight go
    // then and the remaining two at the next tick, which gives the totals 8 and 10.
    for (int i = 0; i < 22; ++i)
        MSnModel::Animation1FPSProcess(1, 0);
    int iReleased = 0;
    for (auto& p : nodes)
        iReleased += p->iReleases;
    EXPECT_EQ(8, iReleased);
    MSnModel::Animation1FPSProcess(1, 0);
    iReleased = 0;
    for (auto& p : nodes)
        iReleased += p->iReleases;
    EXPECT_EQ(10, iReleased);
}

TEST_F(MSnModelTest, TextureAnimationAdvancesByOneEverySecondFrame)
{
    FakeG3DNode node;
    MSnModel model(&node, 0);
    model.SetTextureAnimation(true);
    for (int i = 0; i < 6; ++i)
        MSnDominator::AnimationProcess(1);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), node.textureSteps);
    EXPECT_EQ(6, node.iVertexSteps);
    // Hidden models are not animated.
    model.Show(FALSE);
    MSnDominator::AnimationProcess(1);
    EXPECT_EQ(6, node.iVertexSteps);
}

TEST_F(MSnModelTest, KeyFrameAnimationStopsWhenTheNodeRunsOut)
{
    struct StopModel : MSnModel
    {
        explicit StopModel(G3DNode* p) : MSnModel(p, 0) {}
        void OnXOAnimationStop() override { ++iStops; }
        void OnXONextFrame() override { ++iFrames; }
        int iStops = 0, iFrames = 0;
    };
    FakeG3DNode node;
    node.iXOFramesLeft = 3;
    StopModel model(&node);
    model.SetXOAnimation(TRUE, 0, 0, 2);
    // The five calls bring only three callbacks, two for a next frame and one for the stop. After
    // the stop the animation is off, so the further calls must not report it again.
    for (int i = 0; i < 5; ++i)
        model.AnimationNextFrame(1, 2);
    EXPECT_EQ(2, model.iFrames);
    EXPECT_EQ(1, model.iStops);
    EXPECT_FALSE(model.IsXOAnimation());
}

TEST_F(MSnModelTest, XOPoseAndFrameOfANodeThatIsNotAnExportedModelAreMinusOne)
{
    FakeG3DNode node(false, G3D_NODE_TYPE_MODEL);
    MSnModel model(&node, 0);
    EXPECT_EQ(-1, model.XOPose());
    EXPECT_EQ(-1, model.XOFrame());
}

TEST_F(MSnModelTest, ReplacingAnOwnedNodeDeletesTheOldOneUnlessItIsTheSameOrKept)
{
    // Each fake sets its flag when deleted. The flags are declared before the model, so they still
    // exist if the model deletes its node at the end of the test.
    bool bFirstDeleted = false, bSecondDeleted = false;
    auto* pFirst = new FakeG3DNode;
    pFirst->pbDeleted = &bFirstDeleted;
    CountingModel model(pFirst);
    model.SetAutoDeleteFlag(true);
    // Setting the same node again returns it and must not delete it, though the model owns it, yet
    // it still counts as a change.
    EXPECT_EQ(pFirst, model.Object(pFirst, true, false));
    EXPECT_FALSE(bFirstDeleted);
    EXPECT_EQ(1, model.iChanged);

    auto* pSecond = new FakeG3DNode;
    pSecond->pbDeleted = &bSecondDeleted;
    // The old node is owned and not kept, so it is deleted and null comes back instead of a
    // dangling pointer. pFirst must not be used from here on.
    EXPECT_EQ(nullptr, model.Object(pSecond, true, false));
    EXPECT_TRUE(bFirstDeleted);
    EXPECT_EQ(2, model.iChanged);
    EXPECT_EQ(pSecond, model.Object());
    EXPECT_GT(pSecond->iTransforms, 0);
    // A null node is refused and the model keeps its own.
    LogCapture log;
    EXPECT_EQ(nullptr, model.Object(nullptr, false, false));
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ("MSnModel::Object() warning !", log.Messages()[0].sTitle);
    EXPECT_EQ(pSecond, model.Object());
    EXPECT_EQ(2, model.iChanged);
}

TEST_F(MSnModelTest, ATransformPendingAfterAMoveReachesTheNodeAtRenderPreparation)
{
    FakeG3DNode node;
    MSnModel model(&node, 0);
    MSnDominator::RenderPreProcess(0);
    // The pass above sends whatever is still pending from construction, so only the move can raise
    // the count from here.
    const int iBefore = node.iTransforms;
    model.MoveTo(3.0f, 4.0f, 5.0f);
    MSnDominator::RenderPreProcess(0);
    EXPECT_EQ(iBefore + 1, node.iTransforms);
    // Elements 9 to 11 of the 12-float matrix hold the x, y and z of the position.
    EXPECT_FLOAT_EQ(3.0f, node.fLastTransform[9]);
    EXPECT_FLOAT_EQ(5.0f, node.fLastTransform[11]);
    MSnDominator::RenderPreProcess(0);
    EXPECT_EQ(iBefore + 1, node.iTransforms);
}

// Effects and 3D sounds are models of their own classes: the render pass prepares them itself.
TEST_F(MSnModelTest, EffectsAndThreeDSoundsGetTheirPendingTransformsAtRenderPreparation)
{
    for (int iClass : {MCLSNUM_SFX, MCLSNUM_3DAUDIO})
    {
        SCOPED_TRACE(iClass);
        FakeG3DNode node;
        MSnModel model(&node, 0, iClass);
        MSnDominator::RenderPreProcess(0);
        const int iBefore = node.iTransforms;
        model.MoveTo(3.0f, 4.0f, 5.0f);
        MSnDominator::RenderPreProcess(0);
        EXPECT_EQ(iBefore + 1, node.iTransforms);
        EXPECT_FLOAT_EQ(4.0f, node.fLastTransform[10]);
    }
}

TEST_F(MSnModelTest, ABillboardOfMode2TurnsAboutTheVerticalAxisOnlyTowardsTheActiveCamera)
{
    MSnCamera camera(0);
    camera.SetActive(0);
    // The tilt gives the camera's face a vertical part. Without it this test could not tell mode 2
    // from a full turn towards the camera.
    camera.MxCameraNode()->Pitch(30.0f);
    FakeG3DNode node;
    MSnModel model(&node, 0);
    model.FaceToCamera(2);
    MSnDominator::RenderPreProcess(0);
    const float* pfFace = camera.Face();
    // The expected face is the camera's reversed, flattened and brought back to length 1: a camera
    // face of (0.8, 0, -0.6) would give (-0.8, 0, 0) and then (-1, 0, 0).
    GMhVector expected(-pfFace[0], -pfFace[1], 0.0f);
    GVtNormalize(expected);
    const float* pfModel = model.Face();
    EXPECT_NEAR(expected[0], pfModel[0], 1e-5f);
    EXPECT_NEAR(expected[1], pfModel[1], 1e-5f);
    EXPECT_NEAR(0.0f, pfModel[2], 1e-5f);
}

namespace
{
class FileModel : public MSnModel
{
  public:
    FileModel(const char* pFile, BOOL bLoadNow)
        : MSnModel(pFile, nullptr, nullptr, nullptr, nullptr, FALSE, bLoadNow)
    {
    }
    void OnObjectLoaded() override
    {
        ++iLoaded;
        MSnModel::OnObjectLoaded();
    }
    int iLoaded = 0;
};

class MSnModelFileTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        qmtest::XoModel m;
        m.id = 1;
        m.name = "tri";
        const float aXY[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        for (const auto& p : aXY)
            m.vertices.insert(m.vertices.end(), {p[0], p[1], 0, 0, 0, 0, p[0], p[1]});
        m.faces = {0, 0, 0, 1, 2};
        qmtest::XoMaterial mat;
        mat.id = 0;
        mat.name = "m0";
        mat.blendMode = 2;
        m.materials = {mat};
        // A fatal failure in SetUp keeps the test body from running without its file.
        ASSERT_TRUE(qmtest::WriteXoFile(m_Temp / "tree.xo", m.Bytes()));
    }
};
} // namespace

TEST_F(MSnModelFileTest, AModelFromAFileWithoutLoadNowWaitsHiddenForItsFirstShow)
{
    MSnUniverse universe(0);
    FileModel model("tree.xo", FALSE);
    auto* pNode = static_cast<G3DXoNode*>(model.Object());
    ASSERT_EQ(G3D_NODE_TYPE_XO, pNode->IGetNodeType());
    EXPECT_EQ("tree.xo", std::string(model.Filename().c_str()));
    EXPECT_FALSE(model.IsShow());
    // ID 0 means that no engine node exists yet; the first show makes it.
    EXPECT_EQ(0u, pNode->GetNodeID());
    model.Show(TRUE);
    EXPECT_NE(0u, pNode->GetNodeID());
    EXPECT_TRUE(Exists(pNode->GetNodeID()));
    EXPECT_EQ(1, model.iLoaded);
    EXPECT_EQ(0, model.XOPose());
    // A plain hide keeps the engine node.
    model.Show(FALSE);
    EXPECT_NE(0u, pNode->GetNodeID());
}

TEST_F(MSnModelFileTest, AModelLoadedAtOnceIsShownWithItsNode)
{
    MSnUniverse universe(0);
    FileModel model("tree.xo", TRUE);
    EXPECT_TRUE(model.IsShow());
    EXPECT_NE(0u, static_cast<G3DXoNode*>(model.Object())->GetNodeID());
}

TEST_F(MSnModelFileTest, AnOnDemandOrAtOnceModelShowsTheFilesNodesOnceWithoutAFailureLine)
{
    MSnUniverse universe(0);
    for (BOOL bLoadNow : {FALSE, TRUE})
    {
        LogCapture log;
        const int iNodesBefore = KxCountNodesByKind(0);
        FileModel model("tree.xo", bLoadNow);
        model.Show(TRUE);
        // Showing again is no second load.
        model.Show(FALSE);
        model.Show(TRUE);
        auto* pNode = static_cast<G3DXoNode*>(model.Object());
        ASSERT_NE(0u, pNode->GetNodeID()) << bLoadNow;
        LFnNode h;
        h.SetObjectID(pNode->GetNodeID());
        const int* piCount = static_cast<const int*>(h.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
        ASSERT_NE(nullptr, piCount) << bLoadNow;
        EXPECT_EQ(3, *piCount) << bLoadNow;
        EXPECT_EQ(1, h.IsVisible()) << bLoadNow;
        // With bLoadNow the load happens inside the MSnModel constructor, where a virtual call
        // does not reach the FileModel override, so iLoaded stays 0. A load at the first show
        // comes after construction and counts 1; the second show adds none.
        EXPECT_EQ(bLoadNow ? 0 : 1, model.iLoaded);
        EXPECT_EQ(iNodesBefore + 1, KxCountNodesByKind(0)) << bLoadNow;
        EXPECT_TRUE(log.Messages().empty()) << (log.Messages().empty() ? "" : log.Messages()[0].sText);
    }
}
