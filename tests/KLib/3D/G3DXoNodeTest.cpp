/*
 * Checks G3DXoNode, a node that can exist under a file name before it has an engine node. The
 * engine node comes at construction, on a later show, from a cached master of the same name, or
 * from a two-part stream whose second model supplies the controller. The tests build models in
 * memory, write their bytes to files and compare the vertices, frames, log texts and node counts
 * that result. Later tests cover controllers, captured vertex colours and clones, which must get
 * copies of their own and not share the source's.
 */
#include "KLib/3D/G3DXoNode.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Exporter/GXpCommon.h"
#include "KLib/Exporter/GXpController.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/XoFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qmtest::XoModel;

// Opens the protected steps for the tests.
class XoProbe : public G3DXoNode
{
  public:
    using G3DXoNode::_CreateTheNode;
    using G3DXoNode::G3DXoNode;
    // True while the node still owes its engine node. A failed IShow clears it even so, while a
    // failed _CreateTheNode leaves it set.
    BOOL Waiting() const { return m_bViolentShow; }
};

// One triangle; each vertex's floats 3 to 5 are the given colour.
XoModel Triangle(float r = 0, float g = 0, float b = 0)
{
    XoModel m;
    m.id = 1;
    m.name = "tri";
    // A vertex takes 8 floats: position, colour, then texture coordinates, which here repeat x and
    // y. Three vertices give the 24 floats the tests count.
    const float aXY[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (const auto& p : aXY)
        m.vertices.insert(m.vertices.end(), {p[0], p[1], 0, r, g, b, p[0], p[1]});
    m.faces = {0, 0, 0, 1, 2};
    qmtest::XoMaterial mat;
    mat.id = 0;
    mat.name = "m0";
    mat.blendMode = 2;
    m.materials = {mat};
    return m;
}

// Translation keys from (0, 0, 0) at frame 0 to (iLast, 0, 0) at frame iLast: iLast + 1 frames.
void Animate(XoModel& m, int iLast)
{
    m.bController = true;
    m.controller.translation = {{0, {0, 0, 0}}};
    if (iLast > 0)
        m.controller.translation.push_back({iLast, {static_cast<float>(iLast), 0, 0}});
    // The last frame of the translation keys sits in entry 0; a later test sets entry 4 along with
    // its scale keys.
    m.controller.aHead[0].iLast = iLast;
}

std::unique_ptr<GXpModel> Read(const std::vector<uint8_t>& bytes)
{
    // ReadFromFile takes a FILE*, so the bytes go through a temporary file, which has to be
    // rewound before reading and vanishes when closed. A failed read gives null.
    FILE* p = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), p);
    std::rewind(p);
    auto pModel = std::make_unique<GXpModel>();
    BOOL bOK = pModel->ReadFromFile(p);
    std::fclose(p);
    return bOK ? std::move(pModel) : nullptr;
}

class G3DXoNodeTest : public qmtest::G3DSceneFixture
{
  protected:
    // An engine node built from the model in slots (0, 0), owned by the caller.
    NODEid EngineNode(const XoModel& x)
    {
        std::unique_ptr<GXpModel> p = Read(x.Bytes());
        if (!p)
            return 0;
        p->CreateNode(0, 0);
        NODEid id = p->GetNode();
        // Detaching the node keeps it alive when p destroys the model on return.
        p->SetNode(0, FALSE);
        return id;
    }
    // Copies the vertex data, so a caller can compare it with what later calls write into the
    // node. An id of 0 or a node without triangles gives an empty vector.
    static std::vector<float> Vertices(NODEid idNode)
    {
        LFnNode h;
        h.SetObjectID(idNode);
        const float* pf = static_cast<const float*>(h.GetTriangleData(TRIANGLE_VERTEX));
        const int* pi = static_cast<const int*>(h.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
        return pf && pi ? std::vector<float>(pf, pf + *pi * 8) : std::vector<float>();
    }
    static float X(NODEid idNode)
    {
        LFnNode h;
        h.SetObjectID(idNode);
        // The x translation is at index 9 of the matrix. -1 stands for no matrix, since the tests
        // expect positive positions.
        const float* p = h.GetMatrix();
        return p ? p[9] : -1.0f;
    }
};
} // namespace

TEST_F(G3DXoNodeTest, SceneModelFilesAreReadFromTheWorldsModelFolder)
{
    XoModel x = Triangle();
    x.scrollU = 0.5f;
    x.scrollV = 0.25f;
    ASSERT_TRUE(qmtest::WriteXoFile(m_Temp / "tree.xo", x.Bytes()));
    // Asked for as rock.lmd, this file is found because the loader tries the name with .xo added.
    ASSERT_TRUE(qmtest::WriteXoFile(m_Temp / "rock.lmd.xo", Triangle(1, 1, 1).Bytes()));
    m_Temp.Write("quad.kx3", qmtest::QuadModel());
    // A missing .xo file leaves the node without an engine node, but for another missing file,
    // gone.kx3, an engine node without vertices is made. The quad has 4 vertices, so 32 floats.
    struct Case
    {
        const char* pFile;
        bool bNode;
        size_t uFloats;   // vertex floats of the engine node
        const char* pLog; // part of the log text, or null for none
    } aCases[] = {
        {"tree.xo", true, 24, nullptr},
        {"TREE.XO", true, 24, nullptr},
        {"rock.lmd", true, 24, nullptr},
        // Without a scene-model file of that name the engine's own loader reads it.
        {"quad.kx3", true, 32, nullptr},
        {"gone.kx3", true, 0, "load model -gone.kx3 fail"},
        {"bush.xo", false, 0, "load XO model -"},
        {"..\\tree.xo", false, 0, "model name refused -..\\tree.xo"},
    };
    // Built by the node's own creation, by a show of the waiting node, or at construction: every way
    // reads through the node's loader, never the engine's loader first.
    enum class Way
    {
        Create,
        Show,
        LoadNow
    };
    for (Way way : {Way::Create, Way::Show, Way::LoadNow})
        for (const Case& c : aCases)
        {
            const std::string sCase = std::string(c.pFile) + " way " + std::to_string(static_cast<int>(way));
            LogCapture log;
            // Counted before the node exists, so an engine node left over by a failed attempt
            // shows up as a difference.
            const int iNodesBefore = KxCountNodesByKind(0);
            XoProbe node(c.pFile, way == Way::LoadNow, 0, 0);
            if (way == Way::Create)
            {
                ASSERT_TRUE(node.Waiting()) << sCase;
                node._CreateTheNode(0, 0, 0);
            }
            else if (way == Way::Show)
            {
                ASSERT_TRUE(node.Waiting()) << sCase;
                node.IShow(1);
            }
            EXPECT_EQ(c.bNode, node.GetNodeID() != 0) << sCase;
            EXPECT_EQ(c.uFloats, Vertices(node.GetNodeID()).size()) << sCase;
            // A shown node is made even when nothing could be built; made at once it tries again later.
            EXPECT_EQ(way != Way::Show && !c.bNode, node.Waiting() != 0) << sCase;
            // No stray engine node beside the node's own.
            EXPECT_EQ(iNodesBefore + (c.bNode ? 1 : 0), KxCountNodesByKind(0)) << sCase;
            EXPECT_EQ(0u, G3DDfNode::IFindSharedNode(c.pFile, 0, 0)) << sCase;
            if (c.pLog)
            {
                ASSERT_EQ(1u, log.Messages().size()) << sCase;
                EXPECT_EQ("G3DDfNode::_ILoadModel() error !", log.Messages()[0].sTitle);
                EXPECT_NE(std::string::npos, log.Messages()[0].sText.find(c.pLog)) << log.Messages()[0].sText;
            }
            else
                EXPECT_TRUE(log.Messages().empty()) << sCase;
        }
    XoProbe tree("tree.xo", FALSE, 0, 0);
    tree._CreateTheNode(0, 0, 0);
    float afBefore[8];
    std::copy_n(Vertices(tree.GetNodeID()).begin(), 8, afBefore);
    // The model's scroll speeds became the node's.
    EXPECT_TRUE(tree.IMoveUV(2.0f));
    // The step of 2 times scrollU 0.5 moves u by 1, and times scrollV 0.25 moves v by 0.5.
    EXPECT_FLOAT_EQ(afBefore[6] + 1.0f, Vertices(tree.GetNodeID())[6]);
    EXPECT_FLOAT_EQ(afBefore[7] + 0.5f, Vertices(tree.GetNodeID())[7]);
    // A later show uses the node it has.
    NODEid id = tree.GetNodeID();
    tree.IViolentShow(1, 0);
    EXPECT_EQ(id, tree.GetNodeID());
}

TEST_F(G3DXoNodeTest, AShownNodeClonesACachedMasterOfItsName)
{
    ASSERT_TRUE(qmtest::WriteXoFile(m_Temp / "tree.xo", Triangle().Bytes()));
    // A node over a built engine node caches it as the master of the name.
    G3DXoNode first(EngineNode(Triangle()), 0, 0, nullptr, FALSE, "tree.xo");
    const NODEid idMaster = G3DDfNode::IFindSharedNode("tree.xo", 0, 0);
    ASSERT_NE(0u, idMaster);
    LogCapture log;
    XoProbe node("tree.xo", FALSE, 0, 0);
    // The show finds the master under the name and clones it, so the node gets an engine node of
    // its own, apart from both the master and the one held by first.
    node.IShow(1);
    EXPECT_NE(0u, node.GetNodeID());
    EXPECT_NE(idMaster, node.GetNodeID());
    EXPECT_NE(first.GetNodeID(), node.GetNodeID());
    EXPECT_TRUE(node.GetDeleteOnRelease());
    EXPECT_EQ(24u, Vertices(node.GetNodeID()).size());
    EXPECT_FALSE(node.Waiting());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(G3DXoNodeTest, ControllerOfTheFilePlaysFramesAndOneFrameGivesNone)
{
    XoModel x = Triangle();
    Animate(x, 9);
    ASSERT_TRUE(qmtest::WriteXoFile(m_Temp / "mill.xo", x.Bytes()));
    XoModel still = Triangle();
    Animate(still, 0);
    ASSERT_TRUE(qmtest::WriteXoFile(m_Temp / "still.xo", still.Bytes()));

    XoProbe mill("mill.xo", FALSE, 0, 0);
    mill._CreateTheNode(0, 0, 0);
    ASSERT_NE(nullptr, mill.GetController());
    EXPECT_EQ(10, mill.GetController()->GetFrameCount());
    // Frames past the end wrap: 25 on a 10-frame controller gives 5. The count itself does not
    // wrap to 0: 10, below, lands on the last frame, 9.
    mill.IXOFrame(25);
    EXPECT_EQ(5, mill.GetController()->GetCurrentFrame());
    EXPECT_FLOAT_EQ(5.0f, X(mill.GetNodeID()));
    mill.IXOFrame(10);
    EXPECT_EQ(9, mill.GetController()->GetCurrentFrame());
    float m12[12] = {};
    ASSERT_TRUE(mill.IXOGetMatrix(m12));
    EXPECT_FLOAT_EQ(9.0f, m12[9]);
    mill.IXOFrame(0);
    // Stepping 20 from frame 0 runs past the end and still returns TRUE; the step after that has
    // nothing left to play and returns FALSE.
    EXPECT_TRUE(mill.IXONextFrame(20, FALSE));
    EXPECT_FALSE(mill.IXONextFrame(1, FALSE));
    // This controller has no scale keys, so the call fails, and the 7s show that it leaves the
    // array alone.
    float v[3] = {7, 7, 7};
    EXPECT_FALSE(mill.IXOGetPosition(v));
    EXPECT_EQ(7.0f, v[0]);

    XoProbe rest("still.xo", FALSE, 0, 0);
    rest._CreateTheNode(0, 0, 0);
    ASSERT_NE(0u, rest.GetNodeID());
    // A controller of one frame is dropped as having nothing to play, so the calls below report
    // failure and IXOFrame does nothing.
    EXPECT_EQ(nullptr, rest.GetController());
    EXPECT_FALSE(rest.IXONextFrame(1, TRUE));
    EXPECT_FALSE(rest.IXOGetMatrix(m12));
    EXPECT_FALSE(rest.IXOPose(1, 0));
    rest.IXOFrame(3);
}

TEST_F(G3DXoNodeTest, GivenControllerStartsAtItsRangeAndScaleKeysGivePositions)
{
    XoModel x = Triangle();
    Animate(x, 9);
    x.controller.scale = {{0, {2, 2, 2}}, {9, {2, 2, 2}}};
    x.controller.aHead[4].iLast = 9;
    // Pose 4 starts at frame 3, which is where IXOPose(4, 0) puts the controller below.
    x.controller.poses = {4, 3, 6};
    std::unique_ptr<GXpModel> pModel = Read(x.Bytes());
    ASSERT_NE(nullptr, pModel);
    ASSERT_NE(nullptr, pModel->m_pController);
    // Frame 7 lies inside the range 2 to 8, so the 2 expected below comes from the node starting
    // its own copy at the range's first frame, not from clamping.
    pModel->m_pController->GoTo(7);
    pModel->m_pController->SetRange(2, 8);

    G3DXoNode node(nullptr, TRUE, 0, 0, pModel->m_pController, TRUE);
    ASSERT_NE(0u, node.GetNodeID());
    ASSERT_NE(pModel->m_pController, node.GetController());
    EXPECT_EQ(2, node.GetController()->GetCurrentFrame());
    float v[3] = {};
    ASSERT_TRUE(node.IXOGetPosition(v));
    EXPECT_FLOAT_EQ(2.0f, v[0]);
    EXPECT_TRUE(node.IXOPose(4, 0));
    EXPECT_EQ(4, node.GetXOPose());
    EXPECT_EQ(3, node.GetController()->GetCurrentFrame());
}

TEST_F(G3DXoNodeTest, TwoRoundStreamTakesTheSecondModelsController)
{
    XoModel shape = Triangle();
    shape.scrollU = 0.5f;
    // Opacity comes from the first model and the 10 frames from the second, which shows what each
    // round contributes.
    shape.materials[0].opacity = 0.5f;
    XoModel motion = Triangle();
    Animate(motion, 9);
    // The 8 filler bytes put the first model at offset 8, so a reader that ignored the offset and
    // began at 0 would fail.
    std::vector<uint8_t> file(8, 0xEE);
    const int iFirst = static_cast<int>(file.size());
    std::vector<uint8_t> b = shape.Bytes();
    file.insert(file.end(), b.begin(), b.end());
    const int iSecond = static_cast<int>(file.size());
    b = motion.Bytes();
    file.insert(file.end(), b.begin(), b.end());
    const std::string sPath = m_Temp / "harbor.xo";
    ASSERT_TRUE(qmtest::WriteXoFile(sPath, file));
    const int iFile = GUtRawDataStreamManager::GetFileID(GUtString(sPath.c_str()));
    ASSERT_NE(0, iFile);

    // Reading fails in the last two cases: one offset is the end of the file, the other points 3
    // bytes into the second model, where no model begins.
    struct Case
    {
        int iFirstOffset, iSecondOffset, iLoadMode;
        bool bNode;
    } aCases[] = {
        {iFirst, iSecond, 0, true},
        // A request to load in the background loads at once.
        {iFirst, iSecond, 1, true},
        // A second round that cannot be read fails the load.
        {iFirst, static_cast<int>(file.size()), 0, false},
        {iSecond + 3, iSecond, 0, false},
    };
    for (const Case& c : aCases)
    {
        LogCapture log;
        XoProbe node("tree@harbor", FALSE, 0, 0);
        node.SetStream(nullptr);
        ASSERT_EQ(2, node.GetStream()->GetLoadRound());
        node.GetStream()->SetRound(0, iFile, c.iFirstOffset);
        node.GetStream()->SetRound(1, iFile, c.iSecondOffset);
        node.IViolentShow(1, c.iLoadMode);
        EXPECT_EQ(c.bNode, node.GetNodeID() != 0) << c.iSecondOffset;
        EXPECT_EQ(!c.bNode, node.Waiting() != 0);
        EXPECT_FALSE(node.GetStream()->IsLoading());
        EXPECT_EQ(nullptr, node.GetStream()->m_pModel);
        if (!c.bNode)
        {
            // In the third case the first model was readable, yet nothing of it is kept; the node
            // goes on waiting, so a later show can try again.
            EXPECT_EQ(nullptr, node.GetController());
            continue;
        }
        EXPECT_EQ(24u, Vertices(node.GetNodeID()).size());
        ASSERT_NE(nullptr, node.GetController());
        EXPECT_EQ(10, node.GetController()->GetFrameCount());
        EXPECT_FLOAT_EQ(0.5f, node.IGetOpaque());
        EXPECT_TRUE(node.GetDeleteOnRelease());
        // A clone reads the same stream; the engine never sees the stream's name as a file.
        node.IXOFrame(4);
        std::unique_ptr<G3DNode> pClone(node.IClone());
        auto& clone = static_cast<G3DXoNode&>(*pClone);
        EXPECT_NE(0u, clone.GetNodeID());
        EXPECT_NE(node.GetNodeID(), clone.GetNodeID());
        EXPECT_EQ(24u, Vertices(clone.GetNodeID()).size());
        ASSERT_NE(nullptr, clone.GetController());
        EXPECT_EQ(4, clone.GetController()->GetCurrentFrame());
        EXPECT_EQ(0u, G3DDfNode::IFindSharedNode("tree@harbor", 0, 0));
        EXPECT_FALSE(log.Saw("load model -tree@harbor fail"));
        pClone.reset();
        // Hiding with release gives the engine node back; the next show reads the stream again.
        NODEid idOld = node.GetNodeID();
        node.IViolentShow(0, 0);
        EXPECT_EQ(0u, node.GetNodeID());
        EXPECT_EQ(nullptr, KxFindNode(idOld));
        // The controller outlives the engine node, so the release does not take it away.
        ASSERT_NE(nullptr, node.GetController());
        node.IViolentShow(1, 0);
        EXPECT_NE(0u, node.GetNodeID());
    }
    // The file pool is process-wide: the file leaves it again.
    XoProbe holder(nullptr, TRUE, 0, 0);
    // ReleaseFile belongs to a stream, so a throwaway node provides one that refers to the pooled
    // file.
    holder.SetStream(nullptr);
    holder.GetStream()->SetRound(0, iFile, 0);
    holder.GetStream()->ReleaseFile(0);
}

TEST_F(G3DXoNodeTest, ColoursAreCapturedAndTintedWithinAnEighthAndOne)
{
    XoModel x = Triangle(0, 0, 0);
    x.vertexColours = 1;
    // Vertex 1 white, vertex 2 grey.
    for (int c = 3; c < 6; ++c)
    {
        // Vertex i starts at float 8 * i and its colour 3 floats further, so these are floats 11
        // to 13 and 19 to 21.
        x.vertices[8 + c] = 1.0f;
        x.vertices[16 + c] = 0.5f;
    }
    NODEid id = EngineNode(x);
    ASSERT_NE(0u, id);
    G3DXoNode node(id, 0, 0, nullptr, FALSE, nullptr);
    node.CaptureVertexColours();
    // Three bytes for each of 3 vertices. Floats are scaled by 255 and cut: 0.5 gives 127.5,
    // stored as 127.
    ASSERT_EQ(9, node.GetVertexColourBytes());
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 255, 255, 255, 127, 127, 127}),
              std::vector<BYTE>(node.GetVertexColours(), node.GetVertexColours() + 9));
    // The tint is captured colour - sub + add, held within 0.125 and 1 once at the end: 0 - 0.25 +
    // 0.5 gives 0.25, where holding the difference first would give 0.625. Each row starts from
    // the captured bytes, not from the last tint. The last row does not follow this sum: with -1
    // for both, the red is 1 at all three vertices.
    struct Case
    {
        float afSub[3], afAdd[3];
        float afExpect[3]; // red of vertices 0, 1, 2
    } aCases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0.125f, 1.0f, 127 / 255.0f}},
        {{0.25f, 0, 0}, {0, 0, 0}, {0.125f, 0.75f, 127 / 255.0f - 0.25f}},
        {{0.25f, 0, 0}, {0.5f, 0, 0}, {0.25f, 1.0f, 127 / 255.0f + 0.25f}},
        {{-1, 0, 0}, {-1, 0, 0}, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : aCases)
    {
        node.ApplyColour(c.afSub[0], c.afSub[1], c.afSub[2], c.afAdd[0], c.afAdd[1], c.afAdd[2]);
        std::vector<float> v = Vertices(id);
        ASSERT_EQ(24u, v.size());
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(c.afExpect[i], v[i * 8 + 3]) << i;
        // Green and blue had nothing taken or added.
        EXPECT_FLOAT_EQ(0.125f, v[4]);
        EXPECT_FLOAT_EQ(1.0f, v[8 + 5]);
    }
    // The colours stay those captured, whatever the tint wrote since.
    EXPECT_EQ(0, node.GetVertexColours()[0]);
}

TEST_F(G3DXoNodeTest, CaptureFromAnotherArrayKeepsTheLengthAndCopiesTheShorter)
{
    NODEid id = EngineNode(Triangle(1, 1, 1));
    ASSERT_NE(0u, id);
    G3DXoNode node(id, 0, 0, nullptr, FALSE, nullptr);
    const BYTE abShort[3] = {1, 2, 3};
    node.CaptureVertexColours(abShort, 3);
    // The length stays that of the node's 3 vertices. Bytes 3 to 8, beyond the short array, come
    // from the white engine vertices.
    ASSERT_EQ(9, node.GetVertexColourBytes());
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 255, 255, 255, 255, 255, 255}),
              std::vector<BYTE>(node.GetVertexColours(), node.GetVertexColours() + 9));
    std::vector<BYTE> abLong(300, 9);
    node.CaptureVertexColours(abLong.data(), static_cast<int>(abLong.size()));
    ASSERT_EQ(9, node.GetVertexColourBytes());
    EXPECT_EQ(std::vector<BYTE>(9, 9),
              std::vector<BYTE>(node.GetVertexColours(), node.GetVertexColours() + 9));

    // A waiting node only takes the flag; its colours come with its engine node.
    G3DXoNode waiting("tree.xo", FALSE, 0, 0);
    waiting.CaptureVertexColours(abShort, 3);
    EXPECT_TRUE(waiting.HasVertexColourFlag());
    EXPECT_EQ(nullptr, waiting.GetVertexColours());
}

TEST_F(G3DXoNodeTest, ClonesCarryControllerFramePoseColoursAndStream)
{
    XoModel x = Triangle(0.5f, 0.5f, 0.5f);
    Animate(x, 9);
    x.controller.poses = {4, 3, 6};
    std::unique_ptr<GXpModel> pModel = Read(x.Bytes());
    ASSERT_NE(nullptr, pModel);
    NODEid id = EngineNode(x);
    G3DXoNode node(id, 0, 0, pModel->m_pController, FALSE, nullptr);
    // The pose comes first because it moves the controller to its own first frame, 3; the frame
    // set afterwards is the one the clone must show.
    node.IXOPose(4, 0);
    node.IXOFrame(5);
    node.CaptureVertexColours();
    node.SetStream(nullptr);
    node.GetStream()->SetRound(0, 0, 12);
    node.GetStream()->SetRound(1, 0, 34);

    std::unique_ptr<G3DNode> pClone(node.IClone());
    auto* pXo = dynamic_cast<G3DXoNode*>(pClone.get());
    ASSERT_NE(nullptr, pXo);
    EXPECT_EQ(G3D_NODE_TYPE_XO, pXo->IGetNodeType());
    EXPECT_NE(0u, pXo->GetNodeID());
    EXPECT_NE(id, pXo->GetNodeID());
    ASSERT_NE(nullptr, pXo->GetController());
    EXPECT_NE(node.GetController(), pXo->GetController());
    EXPECT_EQ(5, pXo->GetController()->GetCurrentFrame());
    EXPECT_EQ(4, pXo->GetXOPose());
    ASSERT_EQ(9, pXo->GetVertexColourBytes());
    EXPECT_EQ(std::vector<BYTE>(node.GetVertexColours(), node.GetVertexColours() + 9),
              std::vector<BYTE>(pXo->GetVertexColours(), pXo->GetVertexColours() + 9));
    ASSERT_NE(nullptr, pXo->GetStream());
    EXPECT_NE(node.GetStream(), pXo->GetStream());
    // The back pointer must name the clone; copied as it stood, it would still point at the source
    // node.
    EXPECT_EQ(pXo, pXo->GetStream()->pBelongXoNode);
    EXPECT_EQ(2, pXo->GetStream()->GetLoadRound());
    EXPECT_EQ(12, pXo->GetStream()->GetRoundOffset(0));
    EXPECT_EQ(34, pXo->GetStream()->GetRoundOffset(1));

    // Material colours are not this node's to change or report.
    float afIn[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    node.ISetMaterialBasicData(afIn, afIn, afIn, afIn, afIn, -1);
    float afOut[4] = {9, 9, 9, 9};
    node.IGetMaterialBasicData(afOut, afOut, afOut, afOut, afOut, 0);
    EXPECT_EQ(9.0f, afOut[0]);

    // A waiting named node gives a waiting clone.
    G3DXoNode waiting("tree.xo", FALSE, 0, 0);
    std::unique_ptr<G3DNode> pWaiting(waiting.IClone());
    EXPECT_TRUE(pWaiting->IGetViolentShowFlag());
    EXPECT_TRUE(pWaiting->IIsEmpty());
}
