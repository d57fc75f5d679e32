/*
 * Checks how model nodes obtain, share and give back engine nodes, and how their geometry, texture
 * coordinates and materials are read and changed. The cache holds one master per file name and
 * scene, which the first sharing user shows itself and for which later users get clones. A node
 * made without loading waits until a show call creates its engine node; a violent hide gives that
 * node back and returns to waiting. The tests save ids before a release, since afterwards only the
 * id can tell whether the engine node is gone.
 */
#include "KLib/3D/G3DDfNode.h"

#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnScene.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class G3DDfNodeTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        m_Temp.Write("quad.kx3", qmtest::QuadModel());
    }
    // bShare FALSE asks for a copy with its own data, even for the first user of a file.
    static std::unique_ptr<G3DDfNode> Node(const char* pFile, BOOL bLoadNow, int iScene = 0, BOOL bShare = TRUE)
    {
        return std::make_unique<G3DDfNode>(pFile, bLoadNow, 0, iScene, FALSE, bShare);
    }
    // The six values come in pairs: minimum and maximum of x, then of y, then of z.
    static std::vector<float> Box(G3DNode& n, bool bGlobal)
    {
        std::vector<float> b(6);
        if (bGlobal)
            n.IQueryGlobalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
        else
            n.IQueryLocalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
        return b;
    }
    // Comparing m_pData of two elements tells a clone, which shares its data, from a copy. An
    // unknown id gives null.
    static const iL3DElement* Element(NODEid id)
    {
        iL3DNode* p = KxFindNode(id);
        return p ? p->m_pCurrentElement : nullptr;
    }
};
} // namespace

TEST_F(G3DDfNodeTest, NodesOfOneFileShareOneMasterPerScene)
{
    auto first = Node("quad", FALSE);
    auto second = Node("quad", FALSE);
    // The order decides the roles: whichever node is shown first loads the file and takes the
    // master.
    first->IViolentShow(TRUE, 0);
    second->IViolentShow(TRUE, 0);
    const NODEid idMaster = G3DDfNode::IFindSharedNode("quad", 0, 0);
    ASSERT_NE(0u, idMaster);
    // The first loaded the master and uses it; the second shows a clone sharing its data.
    EXPECT_EQ(idMaster, first->GetNodeID());
    EXPECT_EQ(0, first->GetDeleteOnRelease());
    EXPECT_NE(idMaster, second->GetNodeID());
    EXPECT_TRUE(Exists(second->GetNodeID()));
    EXPECT_EQ(Element(idMaster)->m_pData, Element(second->GetNodeID())->m_pData);
    EXPECT_EQ(1, second->GetDeleteOnRelease());
    // Only nodes that hold an engine node count as users, here the master's user and the clone's.
    EXPECT_EQ(2, G3DGetModelNodeCache().GetUsers("quad", 0, 0));

    // The scene is part of the cache key, so the same file in scene 1 is loaded again as a master
    // of its own.
    auto other = Node("quad", TRUE, 1);
    const NODEid idOther = G3DDfNode::IFindSharedNode("quad", 0, 1);
    EXPECT_NE(0u, idOther);
    EXPECT_NE(idMaster, idOther);
    EXPECT_EQ(idOther, other->GetNodeID());

    // The master's own user goes first: the master stays for the clone, hidden.
    first->IViolentShow(FALSE, 0);
    EXPECT_EQ(1, first->IGetViolentShowFlag());
    EXPECT_TRUE(first->IIsEmpty());
    EXPECT_TRUE(Exists(idMaster));
    // Nobody shows the master now, but it must stay alive while the clone uses its data. Hiding it
    // keeps it out of the picture.
    EXPECT_EQ(0, Visible(idMaster));
    EXPECT_EQ(1, Visible(second->GetNodeID()));

    const NODEid idClone = second->GetNodeID();
    // The last user in scene 0 takes clone and master with it. Scene 1 keeps its own entry, as the
    // final check shows.
    second->IViolentShow(FALSE, 0);
    EXPECT_FALSE(Exists(idClone));
    EXPECT_FALSE(Exists(idMaster));
    EXPECT_EQ(0u, G3DDfNode::IFindSharedNode("quad", 0, 0));
    EXPECT_EQ(idOther, G3DDfNode::IFindSharedNode("quad", 0, 1));
}

TEST_F(G3DDfNodeTest, AWaitingNodeAnswersZeroBoxesAndIsCreatedByItsFirstShow)
{
    LogCapture log;
    auto node = Node("quad", FALSE);
    EXPECT_EQ(1, node->IGetViolentShowFlag());
    EXPECT_TRUE(node->IIsEmpty());
    // Each box query on a waiting node answers zeros and logs one warning. The two calls here
    // account for the two messages below, and neither of them loads the file.
    EXPECT_EQ(std::vector<float>(6, 0.0f), Box(*node, false));
    EXPECT_EQ(std::vector<float>(6, 0.0f), Box(*node, true));
    ASSERT_EQ(2u, log.Messages().size());
    EXPECT_EQ("G3DDfNode::IQueryLocalBoundBox() warning !", log.Messages()[0].sTitle);
    EXPECT_EQ("NodeID NULL(file:quad), call IViolentShow to load it !!", log.Messages()[0].sText);
    EXPECT_EQ("G3DDfNode::IQueryGlobalBoundBox() warning !", log.Messages()[1].sTitle);

    // A plain show is enough to create a waiting node. The box is then the quad's own: x and y
    // from 0 to 1, z flat at 0.
    node->IShow(TRUE);
    EXPECT_EQ(0, node->IGetViolentShowFlag());
    ASSERT_FALSE(node->IIsEmpty());
    EXPECT_EQ(1, Visible(node->GetNodeID()));
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1, 0, 0}), Box(*node, false));

    // A plain hide keeps the engine node; a violent one gives it back and the next show makes another.
    const NODEid idFirst = node->GetNodeID();
    node->IShow(FALSE);
    EXPECT_EQ(0, Visible(idFirst));
    node->IShow(TRUE);
    EXPECT_EQ(idFirst, node->GetNodeID());
    // This node is the only user of "quad", so giving it back deletes the master too.
    node->IViolentShow(FALSE, 0);
    EXPECT_FALSE(Exists(idFirst));
    // The engine node is made anew and cached again, so the lookup by name must return the id the
    // node now holds.
    node->IViolentShow(TRUE, 0);
    EXPECT_NE(0u, node->GetNodeID());
    EXPECT_EQ(node->GetNodeID(), G3DDfNode::IFindSharedNode("quad", 0, 0));
}

TEST_F(G3DDfNodeTest, AFileTheEngineCannotLoadLeavesACachedEmptyMaster)
{
    LogCapture log;
    auto node = Node("missing", TRUE);
    EXPECT_TRUE(log.Saw("load model -missing fail"));
    EXPECT_EQ("G3DDfNode::_CreateTheNode() error !", log.Messages()[0].sTitle);
    // A failed load still leaves an engine node without a model. It is cached like a good one, so
    // a bad file is tried and reported once, not for each node.
    ASSERT_FALSE(node->IIsEmpty());
    EXPECT_EQ(node->GetNodeID(), G3DDfNode::IFindSharedNode("missing", 0, 0));
    // Cleared so that the next search covers the second node alone.
    log.Clear();
    auto second = Node("missing", TRUE);
    EXPECT_FALSE(log.Saw("fail"));
    EXPECT_NE(0u, second->GetNodeID());
}

TEST_F(G3DDfNodeTest, WithoutShareTheMasterIsHiddenAndTheNodeShowsACopy)
{
    auto node = Node("quad", TRUE, 0, FALSE);
    const NODEid idMaster = G3DDfNode::IFindSharedNode("quad", 0, 0);
    ASSERT_NE(0u, idMaster);
    EXPECT_NE(idMaster, node->GetNodeID());
    // The hidden master serves only as the source for copies. Were it visible, the model would
    // appear twice in the scene.
    EXPECT_EQ(0, Visible(idMaster));
    EXPECT_EQ(1, Visible(node->GetNodeID()));
    // Different data blocks: changing this node's vertices cannot reach the master or other users.
    EXPECT_NE(Element(idMaster)->m_pData, Element(node->GetNodeID())->m_pData);
    EXPECT_EQ(1, node->GetDeleteOnRelease());
    // An unshared copy still counts as a user of the master, so the master goes when the copy's
    // node does.
    node.reset();
    EXPECT_FALSE(Exists(idMaster));
}

TEST_F(G3DDfNodeTest, UnnamedNodesAreEmptyEngineNodesOrNone)
{
    // No file has to be loaded, so the empty engine node is made at once, although the second
    // argument asks to wait.
    G3DDfNode empty(nullptr, FALSE, 0, 0, TRUE);
    EXPECT_EQ(0, empty.IGetViolentShowFlag());
    ASSERT_FALSE(empty.IIsEmpty());
    EXPECT_TRUE(Exists(empty.GetNodeID()));

    // With no name and no engine node there is nothing to wait for either: the flag is 0 and the
    // node stays empty. The calls below must all cope with that.
    G3DDfNode none(nullptr, FALSE, 0, 0, FALSE);
    EXPECT_EQ(0, none.IGetViolentShowFlag());
    EXPECT_TRUE(none.IIsEmpty());
    const float afMove[3] = {1, 2, 3};
    none.ITranslate(afMove, 0);
    none.IShow(TRUE);
    none.ISetOpaque(0.5f);
    // The opacity is kept in the node itself, so it can be read back without an engine node.
    EXPECT_EQ(0.5f, none.IGetOpaque());
    EXPECT_FALSE(none.IMoveUV(1.0f));
    EXPECT_FALSE(none.INextTexture(1, 1));
    EXPECT_EQ(0, none.INextVertexArray(1, 1));
    // The move above had nothing to act on. The matrix answers ones at elements 0 and 15 and a
    // zero at element 1, as an identity matrix has.
    float afM[16];
    none.IGetGlobalMatrix(afM);
    EXPECT_EQ(1.0f, afM[0]);
    EXPECT_EQ(0.0f, afM[1]);
    EXPECT_EQ(1.0f, afM[15]);
}

TEST_F(G3DDfNodeTest, MoveUVScrollsEveryVertexByStepsTimesSpeed)
{
    auto node = Node("quad", TRUE);
    LFnNode h;
    h.SetObjectID(node->GetNodeID());
    ASSERT_EQ(8, *static_cast<int*>(h.GetTriangleData(TRIANGLE_VERTEX_LENGTH)));
    const int iCount = *static_cast<int*>(h.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
    // This pointer looks into the engine's live vertex data, while the vector below is a copy
    // taken before the scroll. Of the eight floats, 0 to 2 are the position and 6 and 7 the
    // texture coordinates.
    const auto* pf = static_cast<const float*>(h.GetTriangleData(TRIANGLE_VERTEX));
    std::vector<float> before(pf, pf + iCount * 8);

    // Offset is steps times speed: 2 * 0.5 = 1.0 for u and 2 * 0.25 = 0.5 for v.
    node->ISetUVMove(0.5f, 0.25f);
    EXPECT_TRUE(node->IMoveUV(2.0f));
    for (int i = 0; i < iCount; ++i)
    {
        EXPECT_FLOAT_EQ(before[i * 8 + 6] + 1.0f, pf[i * 8 + 6]) << i;
        EXPECT_FLOAT_EQ(before[i * 8 + 7] + 0.5f, pf[i * 8 + 7]) << i;
        // The position must not move along with the texture coordinates.
        EXPECT_FLOAT_EQ(before[i * 8 + 0], pf[i * 8 + 0]) << i;
    }
    // IMoveUVTo counts from the original coordinates, not the current ones: going to 2 again stays
    // at +1.0 instead of reaching +2.0, and going to 0 restores the start.
    EXPECT_TRUE(node->IMoveUVTo(2.0f));
    EXPECT_FLOAT_EQ(before[6] + 1.0f, pf[6]);
    EXPECT_TRUE(node->IMoveUVTo(0.0f));
    EXPECT_FLOAT_EQ(before[6], pf[6]);
}

TEST_F(G3DDfNodeTest, MaterialDataGoesToTheChosenMaterialsInTheEnginesOrder)
{
    auto node = Node("quad", TRUE);
    LFnNode h;
    h.SetObjectID(node->GetNodeID());
    ASSERT_EQ(1, h.GetMaterials());
    MATERIALid idMaterial = -1;
    h.GetMaterials(&idMaterial);
    LFnMaterial m;
    m.SetObjectID(static_cast<uint32_t>(idMaterial));

    const float c1[3] = {0.1f, 0.1f, 0.1f}, c2[3] = {0.2f, 0.2f, 0.2f}, c3[3] = {0.3f, 0.3f, 0.3f},
                c4[3] = {0.4f, 0.4f, 0.4f}, c5[1] = {5.0f};
    // One past the last material: nothing.
    node->ISetMaterialBasicData(c1, c2, c3, c4, c5, 1);
    float amb[3], dif[3], spe[3], pow = 0, emi[3];
    m.GetBasicData(amb, dif, spe, &pow, emi);
    EXPECT_NE(0.4f, spe[0]);

    // An index of -1 writes to all materials. The engine's order differs from the caller's: the
    // third colour becomes the emissive one, the fourth the specular one and the fifth value the
    // power.
    node->ISetMaterialBasicData(c1, c2, c3, c4, c5, -1);
    m.GetBasicData(amb, dif, spe, &pow, emi);
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.4f, 5.0f, 0.3f}),
              (std::vector<float>{amb[0], dif[0], spe[0], pow, emi[0]}));

    float o1[3] = {}, o2[3] = {}, o3[3] = {}, o4[3] = {}, o5 = 0;
    // Reading past the last material leaves the outputs as they were.
    node->IGetMaterialBasicData(o1, o2, o3, o4, &o5, 1);
    EXPECT_EQ(0.0f, o1[0]);
    // Reading undoes the reordering, so the values come back in the order in which they were set.
    node->IGetMaterialBasicData(o1, o2, o3, o4, &o5, 0);
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 5.0f}), (std::vector<float>{o1[0], o2[0], o3[0], o4[0], o5}));
}

TEST_F(G3DDfNodeTest, GlobalBoxHoldsEveryTurnedCorner)
{
    auto node = Node("quad", TRUE);
    // A quarter turn about Z and a move: x runs to -y, y to +x.
    const float afTurn[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30};
    // Nine rotation values are followed by the move. With x' = 10 - y and y' = 20 + x, the unit
    // quad covers x 9..10 and y 20..21, and z becomes 30.
    node->ITransform(afTurn, 0);
    const std::vector<float> b = Box(*node, true);
    const std::vector<float> want = {9, 10, 20, 21, 30, 30};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(want[i], b[i], 1e-5f) << i;

    float corners[24];
    // Eight corners of three floats each. The last corner starts at index 7 * 3 = 21.
    node->IQueryGlobalBoundCorners(corners);
    // (max x, min y, min z) first, (min x, max y, min z) last.
    EXPECT_NEAR(10.0f, corners[0], 1e-5f);
    EXPECT_NEAR(20.0f, corners[1], 1e-5f);
    EXPECT_NEAR(9.0f, corners[21], 1e-5f);
    EXPECT_NEAR(21.0f, corners[22], 1e-5f);

    float hx, hy, hz, centre[3];
    // Half sizes and centre come from the local box, so the turn and the move above do not show:
    // 0.5 and 0.5, not 9.5 and 20.5.
    node->IComputeUVW(&hx, &hy, &hz, centre);
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f}),
              (std::vector<float>{hx, hy, hz, centre[0], centre[1], centre[2]}));
}

TEST_F(G3DDfNodeTest, ClonesFollowTheNameOrWrapAnEngineClone)
{
    auto waiting = Node("quad", FALSE);
    waiting->ISetUVMove(0.5f, 0.25f);
    waiting->ISetOpaque(0.75f);
    // A clone of a waiting node waits as well and takes over settings such as the opacity.
    std::unique_ptr<G3DNode> waitingClone(waiting->IClone());
    EXPECT_EQ(1, waitingClone->IGetViolentShowFlag());
    EXPECT_EQ(0.75f, waitingClone->IGetOpaque());

    auto loaded = Node("quad", TRUE);
    std::unique_ptr<G3DNode> loadedClone(loaded->IClone());
    EXPECT_EQ(0, loadedClone->IGetViolentShowFlag());
    // The two users are the loaded node and its clone. The two waiting nodes have not asked the
    // cache for anything yet.
    EXPECT_EQ(2, G3DGetModelNodeCache().GetUsers("quad", 0, 0));

    G3DDfNode empty(nullptr, TRUE, 0, 0, TRUE);
    // Without a name the cache cannot be asked, so the engine node itself is cloned. The new node
    // owns that clone and deletes it on release.
    std::unique_ptr<G3DNode> emptyClone(empty.IClone());
    auto& c = static_cast<G3DDfNode&>(*emptyClone);
    EXPECT_NE(empty.GetNodeID(), c.GetNodeID());
    EXPECT_TRUE(Exists(c.GetNodeID()));
    EXPECT_EQ(1, c.GetDeleteOnRelease());
    const NODEid idClone = c.GetNodeID();
    emptyClone.reset();
    EXPECT_FALSE(Exists(idClone));
}

TEST_F(G3DDfNodeTest, ANamedEngineNodeGivenToANodeBecomesTheMaster)
{
    LFnNode made;
    made.SetObjectID(G3DGetScene(0, 0).GetHandle().CreateNode(0));
    ASSERT_EQ(1, made.Load("quad"));
    // The name is not cached yet, so the engine node passed in becomes the hidden master and this
    // node shows a clone of it.
    G3DDfNode node(made.GetObjectID(), 0, 0, FALSE, "quad");
    EXPECT_EQ(made.GetObjectID(), G3DDfNode::IFindSharedNode("quad", 0, 0));
    EXPECT_EQ(0, made.IsVisible());
    EXPECT_NE(made.GetObjectID(), node.GetNodeID());
    EXPECT_EQ(1, Visible(node.GetNodeID()));
    EXPECT_EQ(1, node.GetDeleteOnRelease());

    // A second one while the name is cached: the master stays, the node given is not kept.
    LFnNode again;
    again.SetObjectID(G3DGetScene(0, 0).GetHandle().CreateNode(0));
    // Counted after the extra engine node was made, so that losing it and gaining a clone balance
    // out.
    const int iLive = KxCountNodesByKind(0);
    {
        G3DDfNode second(again.GetObjectID(), 0, 0, FALSE, "quad");
        // The node given went; its place holds a clone of the master.
        EXPECT_EQ(iLive, KxCountNodesByKind(0));
        EXPECT_EQ(Element(made.GetObjectID())->m_pData, Element(second.GetNodeID())->m_pData);
        EXPECT_EQ(2, G3DGetModelNodeCache().GetUsers("quad", 0, 0));
    }
    // The second node has left its scope, so this is the last user. The master goes although the
    // test created that engine node by hand.
    node.IViolentShow(FALSE, 0);
    EXPECT_FALSE(Exists(made.GetObjectID()));
}
