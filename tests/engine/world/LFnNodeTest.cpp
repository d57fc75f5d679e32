/*
 * Exercises the LFnNode handle, which carries a node's id, against the engine record behind that
 * id. The fixture binds a scene handle to the default scene of a test world, and the tests create
 * their nodes through it, so the set-up must have run before NewNode is called. A typical test
 * calls the handle, then reads the effect either through the handle's own getters or from the
 * iL3DNode that KxFindNode returns. Bad ids, unknown modes and missing names are tried beside
 * valid input, to pin down what must stay unchanged.
 */
#include "engine/world/LFnNode.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyShader.h"
#include "support/ContentFixtures.h"
#include "support/HandleFixtures.h"
#include "support/NodeFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Tests that need materials, models or shaders bind their own LFnGameWorld to the same m_uWorld,
// so what they create lives in the world that m_Scene belongs to.
class NodeHandleTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first because the next lines read the inherited m_uWorld.
        HandleWorldFixture::SetUp();
        // A local handle is enough: it is used to look up the default scene, and m_Scene keeps
        // that scene's id after the handle is gone.
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        m_Scene.SetObjectID(world.GetDefaultScene());
    }
    // Parent 0 means no parent. The handle is returned by value and refers to the node by id, so
    // tests that delete the node do so through m_Scene.
    LFnNode NewNode(NODEid uParent = 0)
    {
        LFnNode node;
        node.SetObjectID(m_Scene.CreateNode(uParent));
        return node;
    }
    // Copies the node's own matrix as twelve floats: three rows of rotation and scale, then the
    // position at indices 9 to 11. Rounding to four decimals lets results of sine and cosine be
    // compared exactly, so 0.99999994 reads as 1. Being a copy, it can serve as a snapshot from
    // before a call.
    static std::vector<float> Matrix(LFnNode& node)
    {
        const float* m = node.GetMatrix();
        std::vector<float> v(m, m + 12);
        for (float& f : v)
            f = std::round(f * 10000.0f) / 10000.0f + 0.0f; // -0 reads as 0
        return v;
    }
    // The node's ids in the order of one list of its render group.
    static std::vector<uint32_t> Order(iLSyList& list)
    {
        std::vector<uint32_t> out;
        // The cast is unchecked, so pass only lists whose items are nodes. The first id returned
        // is the front of the list.
        for (iLSyListNode* e = list.GetHead(); e; e = e->GetNext())
            out.push_back(KxGetNodeID(static_cast<iL3DNode*>(e->GetItem())));
        return out;
    }

    LFnScene m_Scene;
};
} // namespace

// Shows the three translation modes and an unknown one from the same start, where the first matrix
// row, the node's X axis, is (0, 1, 0). A local step of 1 along X therefore adds (0, 1, 0) to the
// position, while a global step adds (1, 0, 0).
TEST_F(NodeHandleTest, TranslateOnANodeRotatedAboutZ)
{
    struct Case
    {
        uint32_t uMode;
        std::vector<float> expected;
    };
    const Case cases[] = {
        // Along its own X axis, which is the parent's Y axis.
        {LOCAL, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 1, 0}},
        // Along the parent's X axis.
        {GLOBAL, {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 0, 0}},
        // The rotation is gone.
        {REPLACE, {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0}},
        // An unknown mode leaves the matrix.
        {7, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.uMode);
        // A new node for each case keeps one mode's result from becoming the next one's start.
        LFnNode node = NewNode();
        node.Rotate(Z_AXIS, 90.0f, REPLACE);
        node.Translate(1.0f, 0.0f, 0.0f, c.uMode);
        EXPECT_EQ(c.expected, Matrix(node));
    }
}

// The start position (5, 0, 0) is what tells the modes apart: a 90 degree turn in the parent's
// frame carries it to (0, 5, 0), and a scale by 2 along X carries it to (10, 0, 0). REPLACE drops
// it, so the last case ends at the origin.
TEST_F(NodeHandleTest, RotateAndScaleInTheNodesFrameOrTheParentsFrame)
{
    struct Case
    {
        const char* pWhat;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*apply)(LFnNode&, uint32_t);
        uint32_t uMode;
        std::vector<float> expected;
    };
    // The quaternion is passed with w first: w and z both at the square root of one half give a
    // half angle of 45 degrees, so a turn of 90 degrees about Z. That is why its global result
    // equals that of the global Rotate.
    const Case cases[] = {
        // In its own frame the position stays; in the parent's frame the position turns too.
        {"rotate",
         [](LFnNode& n, uint32_t m) { n.Rotate(Z_AXIS, 90.0f, m); },
         LOCAL,
         {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 0, 0}},
        {"rotate",
         [](LFnNode& n, uint32_t m) { n.Rotate(Z_AXIS, 90.0f, m); },
         GLOBAL,
         {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 5, 0}},
        {"scale",
         [](LFnNode& n, uint32_t m) { n.Scale(2.0f, 3.0f, 4.0f, m); },
         LOCAL,
         {2, 0, 0, 0, 3, 0, 0, 0, 4, 5, 0, 0}},
        {"scale",
         [](LFnNode& n, uint32_t m) { n.Scale(2.0f, 3.0f, 4.0f, m); },
         GLOBAL,
         {2, 0, 0, 0, 3, 0, 0, 0, 4, 10, 0, 0}},
        {"quaternion",
         [](LFnNode& n, uint32_t m) { n.Quaternion(std::sqrt(0.5f), 0, 0, std::sqrt(0.5f), m); },
         GLOBAL,
         {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 5, 0}},
        {"quaternion",
         [](LFnNode& n, uint32_t m) { n.Quaternion(std::sqrt(0.5f), 0, 0, std::sqrt(0.5f), m); },
         REPLACE,
         {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pWhat) + " mode " + std::to_string(c.uMode));
        LFnNode node = NewNode();
        node.Translate(5.0f, 0.0f, 0.0f, REPLACE);
        c.apply(node, c.uMode);
        EXPECT_EQ(c.expected, Matrix(node));
    }
}

// Axis ids 3 to 5 are the negative counterparts of 0 to 2, so turning by 30 about axis 3 must
// equal turning by -30 about axis 0.
TEST_F(NodeHandleTest, NegativeAxesRotateByTheNegatedAngleInEveryMode)
{
    // The start has a turn, a scale of 2 on the third row and a position off the origin, so an
    // error in any of these parts would show in the comparison.
    const float kStart[12] = {0, 1, 0, -1, 0, 0, 0, 0, 2, 3, 4, 5};
    for (uint32_t uMode : {0u, 1u, 2u})
        for (uint32_t uAxis : {0u, 1u, 2u})
        {
            SCOPED_TRACE(std::to_string(uMode) + " axis " + std::to_string(uAxis));
            LFnNode a = NewNode(), b = NewNode();
            a.SetMatrix(kStart, REPLACE);
            b.SetMatrix(kStart, REPLACE);
            a.Rotate(uAxis + 3, 30.0f, uMode);
            b.Rotate(uAxis, -30.0f, uMode);
            EXPECT_EQ(Matrix(b), Matrix(a));
        }
}

// The child's global matrix is its own matrix taken through the parent's. Its local (1, 0, 0) is
// turned to (0, 1, 0) and then shifted by the parent's (10, 0, 0), giving (10, 1, 0).
TEST_F(NodeHandleTest, GlobalMatrixAndPositionFollowTheParent)
{
    LFnNode parent = NewNode();
    LFnNode child = NewNode(parent.GetObjectID());
    EXPECT_EQ(parent.GetObjectID(), child.GetParent());
    parent.Rotate(Z_AXIS, 90.0f, REPLACE);
    // GLOBAL matters here, because the parent is already turned: a LOCAL step would move it along
    // Y instead.
    parent.Translate(10.0f, 0.0f, 0.0f, GLOBAL);
    child.Translate(1.0f, 0.0f, 0.0f, REPLACE);
    // The global matrix has four floats to a row, so the position starts at index 12, not at 9 as
    // in GetMatrix.
    const float* g = child.GetGlobalMatrix();
    ASSERT_NE(nullptr, g);
    EXPECT_NEAR(10.0f, g[12], 1e-4f);
    EXPECT_NEAR(1.0f, g[13], 1e-4f);
    float position[3] = {}, facing[3] = {}, up[3] = {};
    // GetPosition reports the place in the scene and not the offset from the parent: Y is 1
    // although the child's own Y is 0.
    child.GetPosition(position, facing, up);
    EXPECT_NEAR(1.0f, position[1], 1e-4f);
    // A plain node faces its negative Y axis, which the parent turned onto +X.
    EXPECT_NEAR(1.0f, facing[0], 1e-4f);
    EXPECT_NEAR(1.0f, up[2], 1e-4f);
    // Detaching keeps the child's own matrix and not its place in the scene, so its global Y falls
    // from 1 back to 0.
    child.SetParent(0);
    EXPECT_EQ(0u, child.GetParent());
    EXPECT_NEAR(0.0f, child.GetGlobalMatrix()[13], 1e-4f);
}

TEST_F(NodeHandleTest, ZBufferOptionAlsoSetsWritesAndIgnoredOptionsChangeNothing)
{
    LFnNode node = NewNode();
    iL3DNode* p = KxFindNode(node.GetObjectID());
    // A copy of the whole option array, so that a write to the wrong slot is noticed too.
    const std::vector<int32_t> defaults(p->m_aiRenderOption, p->m_aiRenderOption + KX_RENDER_OPTIONS);
    // Both 1 and 0 are tried, since one of them may equal the default and would hide a write. The
    // list includes an id far outside the array, which must not be used as an index.
    for (uint32_t uIgnored : {uint32_t(PERSPECTIVE_CORRECTION), uint32_t(DITHERING), 0u, 14u, 0xFFFFFFFFu})
    {
        node.SetRenderOption(uIgnored, 1);
        node.SetRenderOption(uIgnored, 0);
        EXPECT_EQ(defaults,
                  std::vector<int32_t>(p->m_aiRenderOption, p->m_aiRenderOption + KX_RENDER_OPTIONS))
            << uIgnored;
    }
    // The link goes one way: switching the Z buffer sets the write option to the same value, while
    // setting the write option leaves the Z buffer as it was.
    node.SetRenderOption(ENABLE_Z_BUFFER, 0);
    EXPECT_EQ(0, p->GetRenderOption(ENABLE_Z_BUFFER));
    EXPECT_EQ(0, p->GetRenderOption(ENABLE_Z_BUFFER_WRITE));
    node.SetRenderOption(ENABLE_Z_BUFFER_WRITE, 1);
    EXPECT_EQ(0, p->GetRenderOption(ENABLE_Z_BUFFER));
    EXPECT_EQ(1, p->GetRenderOption(ENABLE_Z_BUFFER_WRITE));
    node.SetRenderOption(ENABLE_Z_BUFFER, 1);
    EXPECT_EQ(1, p->GetRenderOption(ENABLE_Z_BUFFER_WRITE));
    node.SetRenderOption(SOURCE_BLEND_MODE, BLEND_ONE);
    EXPECT_EQ(BLEND_ONE, p->GetRenderOption(SOURCE_BLEND_MODE));
}

// Opacity is limited to 1, multiplied by 255 and cut to a whole number: 0.5 gives 127.5 and so
// 127, and 0.999 gives 254. Anything below 1 counts as translucent, however close it is.
TEST_F(NodeHandleTest, OpacityBecomesAnAlphaByteAndTranslucency)
{
    qmtest::RecordingSlotSink sink;
    struct Case
    {
        float fOpacity;
        int iAlpha;
        int bTranslucent;
    };
    const Case cases[] = {{1.5f, 255, 0}, {1.0f, 255, 0}, {0.999f, 254, 1}, {0.5f, 127, 1}, {0.0f, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fOpacity);
        // A second node is needed because in a list of one the front and the back are the same
        // entry. It is made first, and new nodes enter at the front, so the tested node has to
        // move to reach the end.
        LFnNode other = NewNode();
        LFnNode node = NewNode();
        iL3DNode* p = KxFindNode(node.GetObjectID());
        // A made-up record number, which lets the sink's text show that the alpha went to this
        // node's record.
        p->m_uDeviceRecord = 40;
        // Clears what creating the nodes may have recorded, so the comparison sees the calls made
        // by SetOpaque alone.
        sink.calls.clear();
        node.SetOpaque(c.fOpacity);
        EXPECT_EQ(std::vector<std::string>{"alpha 40 " + std::to_string(c.iAlpha)}, sink.calls);
        EXPECT_EQ(c.bTranslucent, p->m_iAlphaBlend);
        // Translucent nodes are drawn last: their entry goes to the end of the visible list, with depth
        // writes off.
        iL3DRenderGroup* g = p->GetHost()->FindRenderGroup(p->m_iRenderGroup);
        const std::vector<uint32_t> order = Order(g->m_NodeList);
        EXPECT_EQ(c.bTranslucent ? order.back() : order.front(), node.GetObjectID());
        EXPECT_EQ(c.bTranslucent ? 0 : 1, p->GetRenderOption(ENABLE_Z_BUFFER_WRITE));
        // The number was invented by the test, so it is taken back before deletion can act on it.
        p->m_uDeviceRecord = 0;
        m_Scene.DeleteNode(node.GetObjectID());
        m_Scene.DeleteNode(other.GetObjectID());
    }
}

// Full opacity does not by itself make a node opaque: a mesh with a translucent material keeps its
// alpha blending. The two materials differ, apart from their names, in the one argument that is 0
// for clear and 1 for glass.
TEST_F(NodeHandleTest, OpaqueAgainStaysTranslucentOnlyWithTranslucentMaterials)
{
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    const int iClear = world.CreateMaterial("clear", 0, nullptr, nullptr, nullptr, 1, nullptr, 0, 0, 0, 0);
    const int iGlass = world.CreateMaterial("glass", 0, nullptr, nullptr, nullptr, 1, nullptr, 1, 0, 0, 0);
    ASSERT_GE(iClear, 0);
    ASSERT_GE(iGlass, 0);
    // Three vertices of eight floats each: position, normal and texture coordinates.
    const float vertices[24] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1};
    for (int iMaterial : {iClear, iGlass})
    {
        SCOPED_TRACE(iMaterial);
        LFnNode node = NewNode();
        // The first entry is the material and the last three are the vertex indices of the
        // corners.
        const int32_t triangle[5] = {iMaterial, 0, 0, 1, 2};
        node.IndexedTriangles(vertices, 3, 1, triangle, 1, 0, 1, 1);
        ASSERT_EQ(uint32_t(INDEXED_TRIANGLE), node.GetElementType());
        iL3DNode* p = KxFindNode(node.GetObjectID());
        // The new mesh's materials decide at once.
        EXPECT_EQ(iMaterial == iGlass ? 1 : 0, p->m_iAlphaBlend);
        // Goes through translucent first, so that the return to 1.0 has to work out the state
        // again from the materials.
        node.SetOpaque(0.5f);
        node.SetOpaque(1.0f);
        EXPECT_EQ(iMaterial == iGlass ? 1 : 0, p->m_iAlphaBlend);
        EXPECT_EQ(1, node.GetMaterials());
        // The -7 marks entries not yet written: the mesh has one material, so the second entry
        // must keep it.
        int32_t out[2] = {-7, -7};
        node.GetMaterials(out);
        EXPECT_EQ(iMaterial, out[0]);
        EXPECT_EQ(-7, out[1]);
        m_Scene.DeleteNode(node.GetObjectID());
    }
}

// Entries move between the render group's two lists: m_NodeList holds the visible nodes and
// m_ObjectList the hidden ones.
TEST_F(NodeHandleTest, VisibilityMovesEntriesOnlyOnAChange)
{
    LFnNode a = NewNode(), b = NewNode(), c = NewNode();
    iL3DRenderGroup* g = KxFindNode(a.GetObjectID())->GetHost()->FindRenderGroup(0);
    const std::vector<uint32_t> before = Order(g->m_NodeList);
    ASSERT_EQ((std::vector<uint32_t>{c.GetObjectID(), b.GetObjectID(), a.GetObjectID()}), before);
    // The node is visible already. Entering it again would bring b to the front, ahead of c, so
    // the unchanged order proves that nothing was moved.
    b.SetVisible(1);
    EXPECT_EQ(before, Order(g->m_NodeList));
    EXPECT_EQ(1, b.IsVisible());
    // Hidden nodes go to the front of the hidden list; shown opaque ones to the front of the visible list.
    a.SetVisible(0);
    // Hidden after a, so c comes before a in the hidden list.
    c.SetVisible(0);
    EXPECT_EQ(0, a.IsVisible());
    EXPECT_EQ((std::vector<uint32_t>{c.GetObjectID(), a.GetObjectID()}), Order(g->m_ObjectList));
    a.SetVisible(1);
    EXPECT_EQ((std::vector<uint32_t>{a.GetObjectID(), b.GetObjectID()}), Order(g->m_NodeList));
    // A translucent node shown again goes to the end.
    c.SetOpaque(0.5f);
    // The node turned translucent while hidden, and showing it still has to take that into
    // account, or it would land in front of a.
    c.SetVisible(1);
    EXPECT_EQ((std::vector<uint32_t>{a.GetObjectID(), b.GetObjectID(), c.GetObjectID()}),
              Order(g->m_NodeList));
}

// GotoLabel finds a label, then takes the given number of steps along the elements. It returns 1
// if both succeed and 0 if not, and a failure leaves the cursor on the last element.
TEST_F(NodeHandleTest, GotoLabelPutsTheCursorOnAnElement)
{
    LFnNode empty = NewNode();
    EXPECT_EQ(0, empty.GotoLabel(uint32_t(NODE_HEAD), 0));
    EXPECT_EQ(0u, empty.GetElementType());

    LFnNode node = NewNode();
    const float position[3] = {0, 0, 0};
    node.SetLabel(7);
    // Each element is added at the end, so the node now holds label 7 and the board, and label 8
    // follows.
    EXPECT_NE(-1, node.Board(position, 1, 1, nullptr, 0, 0, 0, 0, 0, 1));
    node.SetLabel(8);
    struct Case
    {
        int32_t iLabel;
        int iSteps;
        int iResult;
        uint32_t uKind;
    };
    // The cases share one node, and the search does not depend on where the cursor was: label 7 is
    // found right after the tail was visited. From label 7, one step reaches the board and two
    // reach label 8, so three steps run off the end and return 0.
    const Case cases[] = {
        {NODE_HEAD, 0, 1, LABEL}, {NODE_HEAD, 1, 1, BOARD}, {NODE_TAIL, 0, 1, LABEL},
        {7, 1, 1, BOARD},         {8, 0, 1, LABEL},         {7, 3, 0, LABEL},
        {9, 0, 0, LABEL},         {NODE_HEAD, 5, 0, LABEL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iLabel) + " + " + std::to_string(c.iSteps));
        EXPECT_EQ(c.iResult, node.GotoLabel(static_cast<uint32_t>(c.iLabel), c.iSteps));
        EXPECT_EQ(c.uKind, node.GetElementType());
    }
    // A missing label leaves the cursor on the last element.
    node.GotoLabel(7, 1);
    // The cursor was put on the board just before, so this miss really has to move it. The
    // pointers are compared because both labels report the same element type.
    node.GotoLabel(9, 0);
    EXPECT_EQ(KxFindNode(node.GetObjectID())->GetLastElement(),
              KxFindNode(node.GetObjectID())->GetCurrentElement());
}

TEST_F(NodeHandleTest, PlainSettingsAndNextStep)
{
    LFnNode node = NewNode();
    iL3DNode* p = KxFindNode(node.GetObjectID());
    node.Translate(1, 2, 3, REPLACE);
    const std::vector<float> before = Matrix(node);
    // The node has been given no motion, so the step must leave its matrix as it was.
    node.NextStep(1.0f, 1);
    EXPECT_EQ(before, Matrix(node));
    node.SetViewCheck(0);
    node.SetForce(1);
    node.SetMass(2.5f);
    node.SetProbe(3.0f, 60.0f);
    EXPECT_EQ(0, p->m_iViewCheck);
    EXPECT_EQ(1, p->m_iForceEnabled);
    EXPECT_EQ(2.5f, p->m_fMass);
    EXPECT_EQ(3.0f, p->m_afProbe[0]);
    EXPECT_EQ(60.0f, p->m_afProbe[1]);
    node.SetName("crate");
    EXPECT_STREQ("crate", node.GetName());
    // A null name is ignored and the old one stays.
    node.SetName(nullptr);
    EXPECT_STREQ("crate", node.GetName());
    EXPECT_EQ(m_Scene.GetObjectID(), node.GetHost());
    p->SetBoundingBox(-1, 1, -2, 2, -3, 3);
    float fMaxY = 0, fRadius = -1, centre[3] = {9, 9, 9};
    // Outputs passed as null are skipped. The box runs from -2 to 2 along Y, so the maximum is 2,
    // and it lies evenly about the origin, so the centre changes from 9 to 0.
    node.GetBoundingBox(nullptr, nullptr, nullptr, &fMaxY, nullptr, nullptr, centre, &fRadius);
    EXPECT_EQ(2.0f, fMaxY);
    EXPECT_EQ(0.0f, centre[0]);
}

// ChangeScene ignores 0 and also the id of a live object of another kind, here a viewport. A copy
// is placed in the scene its source is in at that time, not in the default one.
TEST_F(NodeHandleTest, ChangeSceneNeedsAKnownScene)
{
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    const SCENEid uOther = world.CreateScene(1);
    LFnNode node = NewNode();
    node.ChangeScene(0);
    node.ChangeScene(world.GetDefaultViewport());
    EXPECT_EQ(m_Scene.GetObjectID(), node.GetHost());
    node.ChangeScene(uOther);
    EXPECT_EQ(uOther, node.GetHost());
    LFnNode copy;
    copy.SetObjectID(node.Copy());
    EXPECT_EQ(uOther, copy.GetHost());
}

TEST_F(NodeHandleTest, LocalLightsAreListedOnceAndOnlyWhenLocal)
{
    LFnNode node = NewNode();
    iL3DNode* p = KxFindNode(node.GetObjectID());
    // Walks the list again at each call, so it gives the present length.
    auto count = [&]
    {
        int n = 0;
        for (iLSyListNode* e = p->m_pLocalLights->GetHead(); e; e = e->GetNext())
            ++n;
        return n;
    };
    const NODEid uLight = m_Scene.CreateLight(0);
    auto* pLight = static_cast<iL3DLight*>(KxFindNode(uLight));
    // A scene-wide light, a node that is not a light and unknown ids change nothing.
    node.ApplyLocalLight(uLight);
    node.ApplyLocalLight(NewNode().GetObjectID());
    node.ApplyLocalLight(0x0900ffffu);
    EXPECT_EQ(0, count());
    // The same light is accepted once its scope is local, and the second call finds it listed and
    // adds nothing.
    pLight->SetScope(LOCAL);
    node.ApplyLocalLight(uLight);
    node.ApplyLocalLight(uLight);
    EXPECT_EQ(1, count());
    LFnNode stale;
    // This handle was never given an id, and the call has to return without a node to act on.
    stale.ApplyLocalLight(uLight);
    const NODEid uOther = m_Scene.CreateLight(0);
    static_cast<iL3DLight*>(KxFindNode(uOther))->SetScope(LOCAL);
    // Removing a light that was never added must leave the listed one in place.
    node.RemoveLocalLight(uOther);
    EXPECT_EQ(1, count());
    node.RemoveLocalLight(uLight);
    EXPECT_EQ(0, count());
    // A light that dies leaves the lists it was in.
    node.ApplyLocalLight(uOther);
    m_Scene.DeleteLight(uOther);
    EXPECT_EQ(0, count());
}

// Follows a range of calls from the handle to the record. With no terrain set, MoveUp by 2 simply
// raises Z from 3 to 5 and reports WALK.
TEST_F(NodeHandleTest, MovementCollisionAndForceCallsReachTheNode)
{
    LFnNode node = NewNode();
    const float at[3] = {1, 2, 3};
    node.SetPosition(at, nullptr, nullptr);
    float p[3] = {};
    node.GetPosition(p, nullptr, nullptr);
    EXPECT_FLOAT_EQ(3.0f, p[2]);
    EXPECT_EQ(WALK, node.MoveUp(2, 0));
    node.GetPosition(p, nullptr, nullptr);
    EXPECT_FLOAT_EQ(5.0f, p[2]);
    EXPECT_EQ(WALK, node.TurnRight(90, 0));
    EXPECT_EQ(0u, node.GetTerrainID());
    EXPECT_EQ(0, node.PutOnTerrain(node.GetObjectID(), 0)); // not onto itself
    EXPECT_EQ(1, node.SetLODFactor(0.5f, 1));
    EXPECT_EQ(1, KxFindNode(node.GetObjectID())->m_iLODMode);
    node.SetAutoLOD(1, 0);
    EXPECT_EQ(1, KxFindNode(node.GetObjectID())->m_iAutoLOD);

    LFnNode partner = NewNode();
    node.SetCollisionWithNode(partner.GetObjectID(), NODE_COLLISION, NODE_COLLISION, 0, 0);
    EXPECT_EQ(1, KxFindNode(node.GetObjectID())->GetCollisionCount());
    node.ReleaseCollisionWithNode(partner.GetObjectID());
    EXPECT_EQ(0, KxFindNode(node.GetObjectID())->GetCollisionCount());
    float first[3] = {-7, -7, -7}, expected[3] = {};
    // The engine's own static query supplies the expected value. The other array starts at -7, so
    // a match shows that the handle wrote to it.
    iL3DNode::QueryLastCollision(expected, nullptr);
    node.QueryLastCollision(first, nullptr);
    EXPECT_EQ(expected[0], first[0]);

    // Local forces take force fields only.
    iL3DNode* pNode = KxFindNode(node.GetObjectID());
    // The id belongs to a real node, yet a light is no force field, so the list stays empty.
    node.ApplyLocalForce(m_Scene.CreateLight(0));
    EXPECT_EQ(1, pNode->m_pLocalForceFields->IsEmpty());
    const NODEid uField = m_Scene.CreateForceField(0);
    node.ApplyLocalForce(uField);
    node.ApplyLocalForce(uField);
    ASSERT_EQ(0, pNode->m_pLocalForceFields->IsEmpty());
    EXPECT_EQ(nullptr, pNode->m_pLocalForceFields->GetHead()->GetNext());
    node.RemoveLocalForce(uField);
    EXPECT_EQ(1, pNode->m_pLocalForceFields->IsEmpty());
}

// The data getters answer for the element under the cursor and return null if it is of another
// kind. Adding an element moves the cursor to it, which is why the board data is null after Lines
// and the line data is null after Board.
TEST_F(NodeHandleTest, LineSetsBoardsAndMorphFramesThroughTheHandle)
{
    LFnNode node = NewNode();
    const float points[6] = {0, 0, 0, 3, 0, 0};
    node.Lines(CLOSE_POLYLINE, -1, points, 2, 1);
    const float more[3] = {0, 3, 0};
    // Extends the current line set instead of starting a new one: two points and one more make
    // three, and the type is kept.
    node.AppendLines(more, 1, 1);
    EXPECT_EQ(CLOSE_POLYLINE, *static_cast<int32_t*>(node.GetLineData(LINE_TYPE)));
    EXPECT_EQ(3, *static_cast<int32_t*>(node.GetLineData(LINE_VERTEX_NUMBER)));
    EXPECT_EQ(nullptr, node.GetBoardData(BOARD_WIDTH));

    const float position[3] = {1, 2, 3};
    ASSERT_NE(-1, node.Board(position, 4, 2, nullptr, 0, 0, 0, 0, 0, 1));
    // A script widens the board through its data, then pushes the size.
    *static_cast<float*>(node.GetBoardData(BOARD_WIDTH)) *= 2.0f;
    node.Update(UPDATE_BOARD_SIZE_ONLY, 0);
    EXPECT_FLOAT_EQ(8.0f, *static_cast<float*>(node.GetBoardData(BOARD_WIDTH)));
    EXPECT_EQ(nullptr, node.GetLineData(LINE_TYPE));

    // Two frames of one triangle: the loop returns to frame 0.
    std::vector<float> v(2 * 3 * 8, 0.0f);
    // One frame is 3 vertices of 8 floats, so index 24 is the X of the second frame's first
    // vertex.
    v[3 * 8] = 5.0f;
    const int32_t tri[5] = {-1, 0, 0, 1, 2};
    const int32_t sizes[1] = {1};
    const float extra[3] = {7, 8, 9};
    // The extra texture data is one set with one float per vertex, so its three values belong to
    // the three vertices and the last of them is 9.
    node.IndexedTriangles(v.data(), 3, 2, tri, 1, 0, 1, NORMAL, extra, sizes, 1);
    const float* pExtra = static_cast<float*>(node.GetTriangleData(TRIANGLE_TEXTURE_COOR));
    ASSERT_NE(nullptr, pExtra);
    EXPECT_FLOAT_EQ(9.0f, pExtra[2]);
    const float* pFrames = static_cast<float*>(node.GetTriangleData(TRIANGLE_ORIGINAL_VERTEX));
    EXPECT_EQ(1, node.NextVertexArray(1, LOOP, 0));
    EXPECT_EQ(pFrames + 3 * 8, node.GetTriangleData(TRIANGLE_VERTEX));
    // Already on the last of two frames, ONCE has nowhere to go and returns 0, while LOOP below
    // wraps round to frame 0.
    EXPECT_EQ(0, node.NextVertexArray(1, ONCE, 0));
    EXPECT_EQ(1, node.NextVertexArray(1, LOOP, 1));
    EXPECT_EQ(pFrames, node.GetTriangleData(TRIANGLE_VERTEX));
}

TEST_F(NodeHandleTest, ModelsLoadAtOnceOrInTheBackground)
{
    TempFolder temp;
    temp.Write("quad.kx3", "Material 0 NULL DIFFUSE 1 0 0\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 4 0 0 1 2 3\n");
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SetModelPath(temp.Path().c_str());
    LFnNode node = NewNode();
    // A failed load returns 0 and leaves the node without elements.
    EXPECT_EQ(0, node.Load("missing"));
    EXPECT_EQ(UNKNOWN, static_cast<int>(node.GetElementType()));
    ASSERT_EQ(1, node.Load("quad"));
    node.GotoLabel(static_cast<uint32_t>(NODE_HEAD), 0);
    EXPECT_EQ(INDEXED_TRIANGLE, static_cast<int>(node.GetElementType()));

    // Has to exist before BatchLoad, because it holds the read back until CompleteNext, which
    // makes the waiting state visible to the test.
    qmtest::HeldAsyncReads reads;
    LFnNode later = NewNode();
    int iDone = 0;
    // The callback gets the address of iDone, so that variable has to outlive the load. It counts
    // its calls, and 1 at the end means it ran exactly once.
    ASSERT_EQ(1, later.BatchLoad("quad", &iDone, [](void* p) { ++*static_cast<int*>(p); }));
    EXPECT_EQ(1, later.CheckBatchLoadStatus());
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(0, later.CheckBatchLoadStatus());
    EXPECT_EQ(1, iDone);
    later.GotoLabel(static_cast<uint32_t>(NODE_HEAD), 0);
    EXPECT_EQ(INDEXED_TRIANGLE, static_cast<int>(later.GetElementType()));
}

// The handle turns a shader id into the record that the node then points to. A shader lives as
// long as something wears it: taking it off its last node deletes it, and its id finds nothing
// from then on.
TEST_F(NodeHandleTest, ShaderIdsAreResolvedByTheHandle)
{
    TempFolder temp;
    temp.Write("glow.vsh", "VertexType position\nShaderVersion VS 1.1\nShaderAssemblyBegin\ndcl_position v0\n"
                           "mov oPos, v0\nShaderAssemblyEnd\n");
    temp.Write("tint.psh", "ShaderVersion PS 1.4\nShaderAssemblyBegin\ntexld r0, t0\nShaderAssemblyEnd\n");
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SetShaderPath(temp.Path().c_str());
    const VERTEXSHADERid uVertex = world.CreateVertexShader("glow");
    const PIXELSHADERid uPixel = world.CreatePixelShader("tint");
    ASSERT_NE(0u, uVertex);
    ASSERT_NE(0u, uPixel);
    LFnNode node = NewNode();
    iL3DNode* p = KxFindNode(node.GetObjectID());
    node.ApplyVertexShader(uVertex);
    node.ApplyPixelShader(uPixel);
    EXPECT_EQ(KxFindVertexShader(uVertex), p->m_pVertexShader);
    EXPECT_EQ(KxFindPixelShader(uPixel), p->m_pPixelShader);
    // A pixel shader's id names no vertex shader: the worn one is only taken off, which was its last user.
    node.ApplyVertexShader(uPixel);
    EXPECT_EQ(nullptr, p->m_pVertexShader);
    EXPECT_EQ(nullptr, KxFindVertexShader(uVertex));
    node.TakeOffPixelShader();
    EXPECT_EQ(nullptr, p->m_pPixelShader);
    EXPECT_EQ(nullptr, KxFindPixelShader(uPixel));
    node.TakeOffVertexShader(); // nothing worn: harmless
}

TEST_F(NodeHandleTest, PosesPlayAndBlendThroughTheHandle)
{
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    LFnNode node = NewNode();
    node.AllocateMotion(QUATERNION | POSITION, 30, 1);
    // Key i puts the node at X = i without turning it, so matrix entry 9 tells directly which
    // motion frame is showing.
    for (int i = 0; i < 30; ++i)
    {
        const float key[7] = {1, 0, 0, 0, static_cast<float>(i), 0, 0};
        node.ModifyMotionData(i, key);
    }
    const POSESETid uPoses = world.CreatePoseSet();
    KxFindPoseSet(uPoses)->NewPose(0, 9, -1, -1, 0, 4, 1.0f, EVEN_MODE);
    KxFindPoseSet(uPoses)->NewPose(20, 29, -1, -1, 3, 29, 1.0f, EVEN_MODE);
    node.SetPoseSet(uPoses);

    // Frames are counted from the start of the pose: pose 1 starts at motion frame 20, so its
    // frame 2 shows motion frame 22.
    node.SetPose(1, 2.0f);
    EXPECT_FLOAT_EQ(2.0f, node.GetFrame());
    EXPECT_FLOAT_EQ(22.0f, node.GetMatrix()[9]);
    EXPECT_FLOAT_EQ(3.0f, node.NextFrame(1.0f, ONCE));
    node.GotoFrame(5.0f);
    EXPECT_FLOAT_EQ(25.0f, node.GetMatrix()[9]);
    node.SetPoseConnection(0, 1, 1.0f);
    EXPECT_FLOAT_EQ(1.0f, node.GetFrame());
    EXPECT_FLOAT_EQ(1.0f, node.GetMatrix()[9]);

    // Blending two poses builds a blend tree and returns its slot, which SetBlendTree can then
    // play. If a pose does not exist, such as number 5 below, the result is -1.
    const int iTree = node.SetPoseCrossBlending(0, 1, 0.0f);
    ASSERT_GE(iTree, 0);
    EXPECT_NE(0u, node.GetBlendTreeSet());
    EXPECT_GE(node.SetPoseContinuous(0, 1, 1.0f, 0.0f, 9.0f, 1), 0);
    EXPECT_EQ(-1, node.SetPoseCrossBlending(0, 5, 0.0f));
    node.SetBlendTree(0, 2.0f);
    EXPECT_FLOAT_EQ(2.0f, node.GetFrame());
}

// A collision with a character is entered on both sides, at the wall and at the body part's node,
// so releasing it has to clear both.
TEST_F(NodeHandleTest, CharacterPartnersAndTheBoundingBoxSwitch)
{
    TempFolder temp;
    // A skeleton with one segment, so part 0 is the only partner the wall can get.
    temp.Write("hero.lsk", "Segment hip\nParent NULL\n");
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SetCharacterPath(temp.Path().c_str());
    const CHARACTERid uHero = m_Scene.LoadCharacter("hero");
    ASSERT_NE(nullptr, KxFindCharacter(uHero));
    iL3DNode* pHip = KxFindCharacter(uHero)->GetPartNode(0);
    LFnNode wall = NewNode();
    iL3DNode* pWall = KxFindNode(wall.GetObjectID());
    wall.SetCollisionWithCharacter(uHero, NODE_COLLISION, NODE_COLLISION, 1, 1);
    EXPECT_EQ(1, pWall->GetCollisionCount());
    EXPECT_EQ(1, pHip->GetCollisionCount());
    wall.ReleaseCollisionWithCharacter(uHero);
    EXPECT_EQ(0, pWall->GetCollisionCount());
    EXPECT_EQ(0, pHip->GetCollisionCount());

    EXPECT_EQ(0, pWall->m_Bounds.m_iShowBox);
    wall.ShowBoundingBox(1);
    EXPECT_EQ(1, pWall->m_Bounds.m_iShowBox);
    wall.ShowBoundingBox(0);
    EXPECT_EQ(0, pWall->m_Bounds.m_iShowBox);
}
