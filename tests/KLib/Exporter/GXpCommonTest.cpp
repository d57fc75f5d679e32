/*
 * Checks the exporter's model, light, camera and group objects against bytes built by the fixture
 * writers. Load passes such bytes to ReadFromFile through a temporary stream, and Saved collects
 * what WriteToFile produces, so a test can compare fields, log text and whole records. The tests
 * on GXpCreateNodeTest go on to CreateNode and look up the resulting engine node by its handle;
 * they depend on the fixture having registered a world as universe 0. Bad input is covered too: a
 * refused model record must leave zero counts and a log message.
 */
#include "KLib/Exporter/GXpCommon.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtLList.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnCamera.h"
#include "engine/world/LFnNode.h"
#include "engine/world/KxObjectTable.h"
#include "support/HandleFixtures.h"
#include "support/LogCapture.h"
#include "support/XoFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
using qmtest::XoModel;

// The caller owns the returned stream and must close it.
FILE* StreamOf(const std::vector<uint8_t>& v)
{
    FILE* p = std::tmpfile();
    // data() of an empty vector may be null, so nothing is passed to fwrite in that case and the
    // stream simply stays empty.
    if (!v.empty())
        std::fwrite(v.data(), 1, v.size(), p);
    std::rewind(p);
    return p;
}

bool Load(GXpDummy& d, const std::vector<uint8_t>& v)
{
    FILE* p = StreamOf(v);
    BOOL b = d.ReadFromFile(p);
    // The stream is closed before the object is examined, so whatever the tests check afterwards
    // must already have been read into the object.
    std::fclose(p);
    return b != 0;
}

std::vector<uint8_t> Saved(GXpDummy& d)
{
    FILE* p = std::tmpfile();
    d.WriteToFile(p);
    // ftell gives the record's length because the stream still stands just behind the last byte
    // written; this must come before the rewind.
    std::vector<uint8_t> v(static_cast<size_t>(std::ftell(p)));
    std::rewind(p);
    // Shrinking to what fread returned makes a short read show up as a size difference rather than
    // as trailing zeros.
    v.resize(std::fread(v.data(), 1, v.size(), p));
    std::fclose(p);
    return v;
}

// Two triangles over four vertices of a unit square, one material.
XoModel Square()
{
    XoModel m;
    m.id = 3;
    m.name = "square";
    m.property = "p";
    for (int i = 0; i < 4; ++i)
    {
        // The low bit of i gives x and the next bit y: i = 0, 1, 2, 3 yields (0,0), (1,0), (0,1),
        // (1,1). Vertex 1 is therefore the one at x = 1, which the export test relies on.
        const float x = static_cast<float>(i & 1), y = static_cast<float>(i >> 1);
        m.vertices.insert(m.vertices.end(), {x, y, 0, 0, 0, 1, x, y});
    }
    // Five integers per face: the material index, one further value, then three vertex indices.
    // Face 1 starts at element 5, so its material index is element 5 and its vertex indices are
    // elements 7 to 9. The tests below edit single elements by these offsets.
    m.faces = {0, 0, 0, 1, 2, 0, 0, 1, 3, 2};
    qmtest::XoMaterial mat;
    mat.id = 0;
    mat.name = "m0";
    mat.textureName = "";
    mat.opacity = 1;
    mat.blendMode = 2;
    mat.diffuse[0] = 0.5f;
    m.materials = {mat};
    return m;
}
} // namespace

TEST(GXpCommonTest, ModelFromTheIndependentWriterAnimatesAndWritesTheSameBytes)
{
    XoModel x = Square();
    x.bController = true;
    x.controller.translation = {{0, {0, 0, 0}}, {10, {10, 0, 0}}};
    // The range end is taken from the track head, not from the keys, so it is set by hand to match
    // the last key at frame 10.
    x.controller.aHead[0].iLast = 10;
    std::vector<uint8_t> bytes = x.Bytes();
    GXpModel m;
    ASSERT_TRUE(Load(m, bytes));
    EXPECT_EQ(3, m.m_iID);
    EXPECT_STREQ("square", m.m_sName.c_str());
    EXPECT_EQ(4, m.m_iVertexCount);
    EXPECT_EQ(2, m.m_iFaceCount);
    ASSERT_EQ(1u, m.m_Materials.size());
    EXPECT_EQ(0.5f, m.m_Materials[0]->diffuse[0]);
    ASSERT_NE(nullptr, m.m_pController);
    GXpController& c = *m.m_pController;
    ASSERT_TRUE(c.GoTo(4));
    // Element 9 is the x translation. Frame 4 on a track running from x = 0 at frame 0 to x = 10
    // at frame 10 gives 4.
    EXPECT_FLOAT_EQ(4.0f, c.GetMatrix()[9]);
    // Twenty frames on from 4 would be 24, so the step is held at frame 10. It still returns true
    // because the frame moved; the next step has nowhere to go and returns false.
    EXPECT_TRUE(c.Step(20, FALSE));
    EXPECT_FLOAT_EQ(10.0f, c.GetMatrix()[9]);
    EXPECT_FALSE(c.Step(1, FALSE));
    // Saving after playback must give back the input bytes, so the current frame and animated
    // matrix must not leak into the record.
    EXPECT_EQ(bytes, Saved(m));

    GXpModel copy(m);
    EXPECT_EQ(bytes, Saved(copy));
    // Equal bytes with different pointers show a deep copy; a shared array would let a change to
    // one model alter the other.
    EXPECT_NE(m.m_fVertexArray, copy.m_fVertexArray);
}

TEST(GXpCommonTest, SharedModelsEndAfterRefAndAnimationsRestOnTheMatrix)
{
    XoModel x = Square();
    // A model that refers to another one carries no geometry of its own: vertex count and
    // materials stay empty although Square() filled them in the fixture.
    x.ref = 3;
    GXpModel m;
    ASSERT_TRUE(Load(m, x.Bytes()));
    EXPECT_EQ(3, m.m_iRef);
    EXPECT_EQ(0, m.m_iVertexCount);
    EXPECT_TRUE(m.m_Materials.empty());

    qmtest::XoDummy d;
    // Elements 9 to 11 hold the translation. The controller gets just a rotation key, so the
    // translation key counted below and the 2 found at element 10 after Reset must come from this
    // matrix.
    d.matrix[9] = 1;
    d.matrix[10] = 2;
    d.matrix[11] = 3;
    d.bController = true;
    d.controller.rotation = {{0, 1, 0, 0, 0}};
    qmtest::XoBytes b;
    d.Write(b);
    GXpDummy g;
    ASSERT_TRUE(Load(g, b.m_Bytes));
    ASSERT_NE(nullptr, g.m_pController);
    EXPECT_EQ(1, g.m_pController->GetTranslationKeyCount());
    g.m_pController->Reset();
    EXPECT_FLOAT_EQ(2.0f, g.m_pController->GetMatrix()[10]);

    qmtest::XoDummy plain;
    qmtest::XoBytes pb;
    plain.Write(pb);
    GXpDummy h;
    ASSERT_TRUE(Load(h, pb.m_Bytes));
    EXPECT_EQ(nullptr, h.m_pController);
    EXPECT_FALSE(h.ReadFromFile(nullptr));
}

TEST(GXpCommonTest, HostileModelRecordsAreRefusedOrTrimmed)
{
    struct Case
    {
        // bResult is true for records that load with a face removed and false for those refused
        // outright; pLog is a part of the message expected in the log.
        const char* pName;
        std::vector<uint8_t> bytes;
        bool bResult;
        const char* pLog;
    };
    std::vector<Case> cases;
    XoModel x = Square();
    std::vector<uint8_t> whole = x.Bytes();
    // The cuts fall inside the first four-byte value, at byte 40 and one byte before the end, so
    // that running out of data is noticed early, midway and at the very last read.
    for (size_t n : {size_t(3), size_t(40), whole.size() - 1})
        cases.push_back({"truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(n)),
                         false, "ends early"});
    XoModel y = Square();
    // The count claims far more vertices than the bytes can hold. It has to be measured against
    // the data that is left, hence the "ends early" message.
    y.iVertexCount = 0x7FFFFFFF;
    cases.push_back({"huge vertex count", y.Bytes(), false, "ends early"});
    y = Square();
    y.iFaceCount = -4;
    cases.push_back({"negative face count", y.Bytes(), false, "negative face count"});
    y = Square();
    y.iMaterialCount = -1;
    cases.push_back({"negative material count", y.Bytes(), false, "negative material count"});
    y = Square();
    y.iMaterialCount = 100000;
    cases.push_back({"huge material count", y.Bytes(), false, "ends early"});
    y = Square();
    // Element 9 is the last vertex index of face 1. With four vertices the valid indices are 0 to
    // 3, so 4 is the first bad one; the face is dropped and the load still succeeds.
    y.faces[9] = 4;
    cases.push_back({"vertex index = count", y.Bytes(), true, "face 1 names a vertex outside the 4 vertices"});
    y = Square();
    // Element 2 is the first vertex index of face 0, so here the leading face goes and face 1 has
    // to take its place in the array.
    y.faces[2] = -1;
    cases.push_back({"negative vertex index", y.Bytes(), true, "face 0 names a vertex outside"});
    y = Square();
    y.bController = true;
    // Two keys at frame 5 break the rule that frames strictly increase, and a refused controller
    // makes the whole model fail.
    y.controller.translation = {{5, {0, 0, 0}}, {5, {1, 1, 1}}};
    cases.push_back({"repeated key frame", y.Bytes(), false, "do not increase"});
    qmtest::XoBytes s;
    // An id followed by a string length of -1 with nothing behind it.
    s.I32(1).I32(-1);
    cases.push_back({"string length past the end", s.m_Bytes, false, "ends early"});
    for (const Case& c : cases)
    {
        LogCapture log;
        GXpModel m;
        EXPECT_EQ(c.bResult, Load(m, c.bytes)) << c.pName;
        EXPECT_TRUE(log.Saw(c.pLog)) << c.pName;
        if (c.bResult)
        {
            EXPECT_EQ(1, m.m_iFaceCount) << c.pName;
            // The surviving face occupies elements 0 to 4, and its vertex indices at 2 to 4 must
            // lie below the vertex count.
            for (int i = 2; i < 5; ++i)
                EXPECT_LT(m.m_iPolyArray[i], m.m_iVertexCount) << c.pName;
        }
        else
        {
            // A refused record must not leave counts from the part that was read before the
            // failure.
            EXPECT_EQ(0, m.m_iVertexCount) << c.pName;
            EXPECT_EQ(0, m.m_iFaceCount) << c.pName;
        }
    }
}

TEST(GXpCommonTest, LightsCamerasAndGroups)
{
    // The repeated name, property and matrix are the ones that stand.
    auto Light = [](const char* pName, const char* pProperty, float fX)
    {
        // A light record begins with a complete dummy and then repeats name, property and matrix.
        // The arguments fill the first set, while the repeated set is fixed, so the test can tell
        // which one was kept.
        qmtest::XoBytes b;
        qmtest::XoDummy d;
        d.name = pName;
        d.property = pProperty;
        d.matrix[9] = fX;
        d.Write(b);
        b.Str("Sun").Str("warm").I32(1);
        // Elements 0, 4 and 8 are the diagonal of the three-by-three part and become 1; element 9,
        // the x translation, becomes 7.
        for (int i = 0; i < 12; ++i)
            b.F32(i == 9 ? 7.0f : (i % 4 == 0 ? 1.0f : 0.0f));
        b.F32(1).F32(0.5f).F32(0.25f).F32(2).F32(30).F32(10).F32(20);
        return b;
    };
    qmtest::XoBytes b = Light("first", "", 2);
    GXpLight l;
    ASSERT_TRUE(Load(l, b.m_Bytes));
    EXPECT_STREQ("Sun", l.m_sName.c_str());
    EXPECT_STREQ("warm", l.m_sProperty.c_str());
    EXPECT_EQ(7.0f, l.m_Matrix[9]);
    EXPECT_EQ(1, l.m_iType);
    EXPECT_EQ(20.0f, l.m_fSpotOuter);
    // The light was loaded with "first", an empty property and x = 2 in its leading dummy. Saving
    // writes the kept values in both places, so the result equals a record built with "Sun",
    // "warm" and 7 from the start.
    EXPECT_EQ(Light("Sun", "warm", 7).m_Bytes, Saved(l));

    qmtest::XoBytes g;
    qmtest::XoDummy gd;
    gd.id = 4;
    gd.name = "grp";
    gd.Write(g);
    // Five lists follow the dummy, each a count and then its ids: none, three (5, 2, 5), none,
    // none, one (8). The repeated 5 is deliberate.
    g.I32(0).I32(3).I32(5).I32(2).I32(5).I32(0).I32(0).I32(1).I32(8);
    GXpGroup grp;
    ASSERT_TRUE(Load(grp, g.m_Bytes));
    EXPECT_EQ((std::set<int32_t>{2, 5}), grp.m_ChildModels);
    EXPECT_TRUE(grp.HasChildModel(5));
    EXPECT_EQ((std::set<int32_t>{8}), grp.m_ChildDummies);
    qmtest::XoBytes back;
    gd.Write(back);
    // The ids are held in a set, so the second 5 disappears and the rest are written in ascending
    // order: the count 3 becomes 2, followed by 2 and 5.
    back.I32(0).I32(2).I32(2).I32(5).I32(0).I32(0).I32(1).I32(8);
    EXPECT_EQ(back.m_Bytes, Saved(grp));

    FILE* p = std::tmpfile();
    ASSERT_TRUE(grp.Dump(p));
    std::string s(static_cast<size_t>(std::ftell(p)), 0);
    std::rewind(p);
    s.resize(std::fread(s.data(), 1, s.size(), p));
    std::fclose(p);
    EXPECT_EQ(std::string::npos, s.find("Property"));
    EXPECT_NE(std::string::npos, s.find("\nGroup 4 grp \n{\n"));
    EXPECT_NE(std::string::npos, s.find("\n   ChildModel [2 5 ]\n"));
    EXPECT_NE(std::string::npos, s.find("    1.00000    0.00000    0.00000\n"));
    EXPECT_NE(std::string::npos, s.find("} # Group grp\n"));
    EXPECT_FALSE(grp.Dump(nullptr));
}

TEST(GXpCommonTest, MergeBoundsOpacityAndLists)
{
    GXpModel m;
    ASSERT_TRUE(Load(m, Square().Bytes()));
    GXpModel other(m);
    // Merging appends the other model's vertices and faces and adds the target's old vertex count
    // to the appended indices. The material equal to an existing one is reused, so the material
    // count stays at 1.
    ASSERT_TRUE(m.Merge(other));
    EXPECT_EQ(8, m.m_iVertexCount);
    EXPECT_EQ(4, m.m_iFaceCount);
    EXPECT_EQ(1u, m.m_Materials.size());
    // Merged face 2 starts at element 10 and its first vertex index goes from 0 to 0 + 4 = 4. Face
    // 3 starts at element 15 and its second one goes from 3 to 3 + 4 = 7.
    EXPECT_EQ(4, m.m_iPolyArray[10 + 2]);
    EXPECT_EQ(7, m.m_iPolyArray[15 + 3]);
    // Source and target are one object here, so the merge must cope with its source growing under
    // it: 8 vertices become 16.
    ASSERT_TRUE(m.Merge(m));
    EXPECT_EQ(16, m.m_iVertexCount);

    float a[6];
    GXpModel empty;
    empty.GetBoundingBox(a[0], a[1], a[2], a[3], a[4], a[5]);
    for (float f : a)
        EXPECT_EQ(0.0f, f);
    other.GetBoundingBox(a[0], a[1], a[2], a[3], a[4], a[5]);
    // The box comes back as minimum and maximum for each axis in turn: x 0 to 1, y 0 to 1, z 0 to
    // 0. A model without vertices gives six zeros.
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1, 0, 0}), std::vector<float>(a, a + 6));

    struct Case
    {
        float fOpacity;
        int iMode;
        // The blend mode matters as well as the value: opacity 0.5 gives 0.38 under mode 1 but
        // stays 0.5 under mode 3.
        float fResult;
    } aCase[] = {{0.5f, 1, 0.38f}, {0.5f, 3, 0.5f}, {1.0f, 0, 1.0f}};
    for (const Case& c : aCase)
    {
        GXpModel o;
        o.m_Materials.push_back(new GXpMaterial);
        o.m_Materials.push_back(new GXpMaterial);
        o.m_Materials[1]->opacity = c.fOpacity;
        o.m_Materials[1]->blendMode = c.iMode;
        o.m_Materials[0]->blendMode = 0;
        EXPECT_FLOAT_EQ(c.fResult, o.GetOpacity()) << c.fOpacity << " " << c.iMode;
    }

    GUtLList materials, vertices, faces;
    other.m_Matrix[9] = 5;
    other.ExportToLists(materials, vertices, faces, TRUE);
    ASSERT_EQ(4, vertices.GetCount());
    // The export applies the model matrix: vertex 1 lies at x = 1, and the translation of 5 set
    // above brings it to 6.
    EXPECT_EQ(6.0f, static_cast<GGxVertexListData*>(vertices.GetAt(1))->position[0]);
    EXPECT_EQ(1, static_cast<GGxVertexListData*>(vertices.GetAt(1))->index);
    // A face naming a vertex past the list is dropped.
    static_cast<GGxFaceListData*>(faces.GetAt(1))->indices[0] = 4;
    // Capture starts after the export, so the message checked below has to come from the
    // constructor that rebuilds the model from the lists.
    LogCapture log;
    GXpModel built(other, materials, vertices, faces);
    EXPECT_TRUE(log.Saw("face 1 names vertices outside the 4 vertices"));
    EXPECT_EQ(4, built.m_iVertexCount);
    EXPECT_EQ(1, built.m_iFaceCount);
    EXPECT_EQ(1u, built.m_Materials.size());
    EXPECT_TRUE(*built.m_Materials[0] == *other.m_Materials[0]);

    GXpModel bad(other);
    bad.m_iPolyArray[2] = 99;
    GXpModel target(other);
    // One index outside the source's vertices refuses the merge as a whole, and the target must
    // keep its four vertices unchanged.
    EXPECT_FALSE(target.Merge(bad));
    EXPECT_EQ(4, target.m_iVertexCount);
}

namespace
{
// Registers the handle fixture's world as universe 0, where most of these tests build their nodes.
// The base set-up runs first so that the world exists before it is registered; tear-down goes the
// other way round, so the universe lets go of the world before the base class cleans up.
class GXpCreateNodeTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        G3DUniverse::GetUniverse(0).Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, 800, 600, 16, 0, 0, 2);
    }
    void TearDown() override
    {
        G3DUniverse::GetUniverse(0).Reset();
        HandleWorldFixture::TearDown();
    }
};
} // namespace

TEST_F(GXpCreateNodeTest, BlendModeOfTheLowestOpacityPicksTheRenderOptions)
{
    XoModel x = Square();
    x.materials.resize(3);
    x.materials[0].opacity = 1.0f;
    x.materials[0].blendMode = 2;
    x.materials[1].opacity = 0.4f;
    x.materials[1].blendMode = 1;
    // The lowest opacity, 0.4, occurs twice with different blend modes, so the render options
    // checked below also pin down how a tie is settled.
    x.materials[2].opacity = 0.4f;
    x.materials[2].blendMode = 0;
    x.faces[0] = 1;
    x.faces[5] = 3; // equal to the material count
    x.name = "crate";
    GXpModel* m = new GXpModel;
    ASSERT_TRUE(Load(*m, x.Bytes()));
    LogCapture log;
    m->CreateNode(0, 0);
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ("Model's material index out of range(model:crate)", log.Messages()[0].sText);
    EXPECT_EQ("GXpModel::CreateNode error !", log.Messages()[0].sTitle);
    NODEid idNode = m->GetNode();
    iL3DNode* p = KxFindNode(idNode);
    ASSERT_NE(nullptr, p);
    EXPECT_FLOAT_EQ(0.4f, p->GetOpaque());
    EXPECT_EQ(2, p->GetRenderOption(11));
    EXPECT_EQ(2, p->GetRenderOption(12));
    EXPECT_EQ(0, p->GetRenderOption(5));
    EXPECT_EQ(0, p->GetRenderOption(10));
    // An out-of-range material index is replaced by -1 and the face stays in the mesh, unlike a
    // bad vertex index, which costs the face.
    EXPECT_EQ(-1, m->m_iPolyArray[5]);
    EXPECT_GE(m->m_iPolyArray[0], 0);
    // What reached the engine: the four vertices and the second face without material.
    LFnNode handle;
    handle.SetObjectID(idNode);
    EXPECT_EQ(4, *static_cast<int32_t*>(handle.GetTriangleData(TRIANGLE_VERTEX_NUMBER)));
    ASSERT_EQ(2, *static_cast<int32_t*>(handle.GetTriangleData(TRIANGLE_FACE_NUMBER)));
    const iL3DFace* pFaces = static_cast<const iL3DFace*>(handle.GetTriangleData(TRIANGLE_FACE));
    ASSERT_NE(nullptr, pFaces);
    EXPECT_EQ(-1, pFaces[1].m_iMaterial);
    // The model's array and the engine's copy must name the same material after CreateNode.
    EXPECT_EQ(m->m_iPolyArray[0], pFaces[0].m_iMaterial);
    // A second call builds nothing more; destroying the model deletes its node.
    m->CreateNode(0, 0);
    EXPECT_EQ(idNode, m->GetNode());
    delete m;
    EXPECT_EQ(nullptr, KxFindNode(idNode));
}

TEST_F(GXpCreateNodeTest, NoNodeWithoutVerticesOrWithSharedGeometryAndDetachedNodesStay)
{
    GXpModel empty;
    empty.CreateNode(0, 0);
    EXPECT_EQ(0u, empty.GetNode());
    GXpModel shared;
    ASSERT_TRUE(Load(shared, Square().Bytes()));
    // Zero already counts as a reference to another model, so no node is built even though this
    // model has loaded vertices.
    shared.m_iRef = 0;
    shared.CreateNode(0, 0);
    EXPECT_EQ(0u, shared.GetNode());

    XoModel x = Square();
    x.materials[0].opacity = 0.96f;
    GXpModel* m = new GXpModel;
    ASSERT_TRUE(Load(*m, x.Bytes()));
    m->m_Matrix[9] = 3;
    m->CreateNode(0, 0);
    NODEid idNode = m->GetNode();
    iL3DNode* p = KxFindNode(idNode);
    ASSERT_NE(nullptr, p);
    // An opacity of 0.96 is close enough to opaque that the node is given exactly 1.
    EXPECT_FLOAT_EQ(1.0f, p->GetOpaque());
    LFnNode node;
    node.SetObjectID(idNode);
    EXPECT_FLOAT_EQ(3.0f, node.GetMatrix()[9]);
    // Passing FALSE detaches the node without deleting it. The model then holds no handle, so its
    // destructor leaves the node in the engine.
    m->SetNode(0, FALSE);
    delete m;
    EXPECT_EQ(p, KxFindNode(idNode));
}

TEST_F(GXpCreateNodeTest, LightsAndCamerasGetTheirNodesAndMatrices)
{
    GXpLight l;
    l.m_Matrix[10] = 4;
    l.CreateNode(0, 0);
    ASSERT_NE(0u, l.GetNode());
    LFnNode node;
    node.SetObjectID(l.GetNode());
    EXPECT_FLOAT_EQ(4.0f, node.GetMatrix()[10]);
    GXpCamera c;
    c.CreateNode(0, 0);
    EXPECT_NE(0u, c.GetNode());
    NODEid id = c.GetNode();
    c.CreateNode(0, 0);
    EXPECT_EQ(id, c.GetNode());
}

TEST_F(GXpCreateNodeTest, LightsTakeTheirTypeConeAndSettings)
{
    struct Case
    {
        // Exported type 1 becomes engine type 3, the spot light, and 2 stays 2. The other values
        // tried, 0 and -1, both fall back to engine type 1.
        int iExported, iEngine;
        bool bCone;
    } cases[] = {{2, 2, false}, {1, 3, true}, {0, 1, false}, {-1, 1, false}};
    for (const Case& c : cases)
    {
        GXpLight l;
        l.m_iType = c.iExported;
        l.m_fIntensity = 0.75f;
        l.m_afColour[0] = 0.1f;
        l.m_afColour[1] = 0.2f;
        l.m_afColour[2] = 0.3f;
        l.m_fRange = 450.0f;
        l.m_fSpotInner = 20.0f;
        l.m_fSpotOuter = 35.0f;
        l.CreateNode(0, 0);
        auto* p = dynamic_cast<iL3DLight*>(KxFindNode(l.GetNode()));
        ASSERT_NE(nullptr, p) << c.iExported;
        EXPECT_EQ(c.iEngine, p->GetType()) << c.iExported;
        EXPECT_FLOAT_EQ(0.75f, p->GetIntensity());
        EXPECT_FLOAT_EQ(450.0f, p->GetRange());
        float r = 0, g = 0, b = 0;
        p->GetColor(&r, &g, &b);
        EXPECT_FLOAT_EQ(0.1f, r);
        EXPECT_FLOAT_EQ(0.2f, g);
        EXPECT_FLOAT_EQ(0.3f, b);
        float fInner = 0, fOuter = 0, fFalloff = 0;
        p->GetSpotCone(&fInner, &fOuter, &fFalloff);
        // Only a spot light sets its cone; the others keep the engine's.
        iL3DLight fresh(nullptr);
        // The expected cone of the non-spot lights is read from a newly made engine light rather
        // than written out, so the test follows the engine's defaults.
        float aDefault[3] = {};
        fresh.GetSpotCone(&aDefault[0], &aDefault[1], &aDefault[2]);
        EXPECT_FLOAT_EQ(c.bCone ? 20.0f : aDefault[0], fInner) << c.iExported;
        EXPECT_FLOAT_EQ(c.bCone ? 35.0f : aDefault[1], fOuter) << c.iExported;
        // The test gives the light no falloff; for a spot light CreateNode has to supply the 1
        // itself.
        EXPECT_FLOAT_EQ(c.bCone ? 1.0f : aDefault[2], fFalloff) << c.iExported;
    }
}

TEST_F(GXpCreateNodeTest, CamerasAreFourByThreeLensesWithTheirFovAndPlanes)
{
    GXpCamera c;
    c.m_fFov = 45.0f;
    c.m_fNearPlane = 2.5f;
    c.m_fFarPlane = 900.0f;
    c.m_Matrix[9] = 7.0f;
    c.CreateNode(0, 0);
    LFnCamera camera;
    camera.SetObjectID(c.GetNode());
    EXPECT_EQ(0, camera.GetProjection());
    EXPECT_FLOAT_EQ(1.3333334f, camera.GetAspect());
    EXPECT_FLOAT_EQ(45.0f, camera.GetFov());
    EXPECT_FLOAT_EQ(2.5f, camera.GetNear());
    EXPECT_FLOAT_EQ(900.0f, camera.GetFar());
    EXPECT_FLOAT_EQ(7.0f, camera.GetMatrix()[9]);
}

TEST_F(GXpCreateNodeTest, NodesAreDeletedFromTheSceneSlotTheyWereBuiltIn)
{
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    SCENEid uScene = world.CreateScene(1);
    ASSERT_NE(0u, uScene);
    G3DUniverse::GetUniverse(2).Set(m_uWorld, "TWO", nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
    // Slot 3 of universe 2 points at a second scene, so a node built or deleted through the wrong
    // indices would be noticed.
    G3DGetScene(2, 3).Set(uScene, "VIEW", 1);
    GXpModel* m = new GXpModel;
    ASSERT_TRUE(Load(*m, Square().Bytes()));
    m->CreateNode(2, 3);
    EXPECT_EQ(2, m->GetUniverseIndex());
    EXPECT_EQ(3, m->GetSceneIndex());
    NODEid idNode = m->GetNode();
    iL3DNode* p = KxFindNode(idNode);
    ASSERT_NE(nullptr, p);
    LFnNode node;
    node.SetObjectID(idNode);
    EXPECT_EQ(uScene, node.GetHost());
    delete m;
    EXPECT_EQ(nullptr, KxFindNode(idNode));
    // The fixture's tear-down resets universe 0 alone, so this test clears its own scene slot and
    // universe.
    G3DGetScene(2, 3).Reset();
    G3DUniverse::GetUniverse(2).Reset();
}

TEST(GXpCommonTest, CameraRecordsAndBoxQueries)
{
    qmtest::XoBytes b;
    qmtest::XoDummy d;
    d.name = "Cam";
    d.matrix[11] = 2; // the same matrix as the repeated one, so that writing gives the bytes back
    d.Write(b);
    // After the repeated name and property come the field of view (45), near plane (1), far plane
    // (500) and the target (0, 1, 0); the matrix ends the record.
    b.Str("Cam").Str("").F32(45).F32(1).F32(500).F32(0).F32(1).F32(0);
    for (int i = 0; i < 12; ++i)
        b.F32(i == 11 ? 2.0f : (i % 4 == 0 ? 1.0f : 0.0f));
    GXpCamera c;
    ASSERT_TRUE(Load(c, b.m_Bytes));
    EXPECT_EQ(45.0f, c.m_fFov);
    EXPECT_EQ(500.0f, c.m_fFarPlane);
    EXPECT_EQ(1.0f, c.m_Target.y);
    EXPECT_EQ(2.0f, c.m_Matrix[11]);
    EXPECT_EQ(b.m_Bytes, Saved(c));
    std::vector<uint8_t> cut(b.m_Bytes.begin(), b.m_Bytes.end() - 1);
    LogCapture log;
    GXpCamera e;
    EXPECT_FALSE(Load(e, cut));
    EXPECT_TRUE(log.Saw("ends early"));

    GXpModel m;
    ASSERT_TRUE(Load(m, Square().Bytes()));
    float aCorner[24];
    m.GetBoundingBoxCorners(aCorner);
    // The box has no depth in z, so corners that differ just in z coincide: the first two are both
    // (1, 0, 0).
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1, 0, 0, 0, 0, 0}), std::vector<float>(aCorner, aCorner + 9));
    float x, y, z, centre[3];
    m.GetBoundingExtents(x, y, z, centre);
    // The extents are half sizes: a square one unit wide gives 0.5, and its centre also lies at
    // 0.5.
    EXPECT_NEAR(0.5f, x, 1e-5f);
    EXPECT_NEAR(0.5f, y, 1e-5f);
    EXPECT_NEAR(0.0f, z, 1e-5f);
    EXPECT_NEAR(0.5f, centre[1], 1e-5f);
    GXpModel empty;
    empty.GetBoundingExtents(x, y, z);
    EXPECT_EQ(0.0f, x);

    GXpModel shared;
    shared.m_pRefModel = &m;
    // These values are set on m after the link is made, so the shared model must look them up
    // through m_pRefModel at the time of the call.
    m.m_bVertexColours = 1;
    m.m_fScrollU = 0.5f;
    float u, v;
    shared.GetScrollSpeed(u, v);
    EXPECT_EQ(0.5f, u);
    EXPECT_TRUE(shared.HasVertexColours());
}
