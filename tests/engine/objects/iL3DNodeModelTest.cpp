/*
 * Feeds models in text, chunked binary and progressive form to nodes and checks the elements,
 * materials and opacity that come out. The fixture makes a world on a fake device, points its
 * texture and model paths at a temporary folder, and hands out nodes of the default scene. Small
 * builders assemble the model bytes, with header counts given apart from the data so that a test
 * can make the two disagree. The first tests call the parsers directly; the later ones go through
 * Load, CreateTerrain and BatchLoad, where files, archives and held asynchronous reads decide what
 * reaches a parser and when. World, scene and node pointers last only until the next SetStages
 * call, which replaces the world.
 */
#include "engine/objects/iL3DNode.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMaterialQuery.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DGeometryData.h"
#include "engine/objects/iL3DTerrain.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyOmniFile.h"
#include "support/ContentFixtures.h"
#include "support/DeviceFixture.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// The twelve data bytes are 2 x 2 pixels at three bytes each, with no row padding counted in.
// Tests look at layer names and blends, so the pixel values themselves do not matter.
std::string Bmp()
{
    return BmpFile(2, 2, 24, {}, std::vector<uint8_t>(12, 7), 0, true);
}

class NodeModelTest : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        // The base comes up first because SetStages changes the adapters and then makes a world on
        // them. TearDown runs the other way round: the world ends before the base goes down.
        DeviceFixture::SetUp();
        SetStages(8);
    }
    void TearDown() override
    {
        if (m_uWorld)
            KxEndGameWorld(m_uWorld);
        DeviceFixture::TearDown();
    }
    // The device's texture-stage limit comes from the card's caps when the world's device is made.
    void SetStages(int n)
    {
        // A test may call this again midway, so the current world is ended first. Nodes, meshes
        // and scene pointers taken from the old world must not be used after that; m_pWorld and
        // m_pScene are looked up anew below.
        if (m_uWorld)
            KxEndGameWorld(m_uWorld);
        Kx2KResetDeviceProcessState(); // the caps are read when the first device is made
        for (Pf::FakeAdapter& a : Machine().adapters)
            a.hal.caps.uMaxSimultaneousTextures = static_cast<uint32_t>(n);
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 1);
        ASSERT_NE(0u, m_uWorld);
        m_pWorld = KxFindGameWorld(m_uWorld);
        // Textures are written to the root of the temporary folder and models to its "models"
        // subfolder, so a test's m_Temp.Write path has to match the kind of file it writes.
        m_pWorld->SetTexturePath(m_Temp.Path().c_str());
        m_pWorld->SetModelPath((m_Temp / "models").c_str());
        m_pWorld->SetExtraPath((m_Temp / "extra").c_str());
        m_pScene = KxFindScene(m_pWorld->GetDefaultScene());
    }
    iL3DNode* NewNode() { return KxFindNode(m_pScene->CreateNode(0)); }
    // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function that
    // returns a value. The node therefore comes back even when the parse result was wrong, and the
    // tests that go on to read a mesh check the pointer or the element list where that matters.
    iL3DNode* Text(const std::string& s)
    {
        iL3DNode* n = NewNode();
        EXPECT_EQ(1, n->ParseModelText(s.data(), static_cast<int>(s.size())));
        return n;
    }
    static std::vector<int> Kinds(const iL3DNode* n)
    {
        std::vector<int> kinds;
        for (const iL3DElement* e = n->GetFirstElement(); e; e = e->m_pNext)
            kinds.push_back(e->m_iKind);
        return kinds;
    }
    // Looks at the current element, which after a text with several objects is the last one, not
    // the first. The kind is checked before the cast because m_pData holds iL3DGeometryData for a
    // PROGRESSIVE_MESH element; every other kind gives null.
    static iL3DMesh* Mesh(const iL3DNode* n)
    {
        const iL3DElement* e = n->GetCurrentElement();
        return e && e->m_iKind == INDEXED_TRIANGLE ? static_cast<iL3DMesh*>(e->m_pData) : nullptr;
    }
    // Flattens each face to {material, two-sided, v0, v1, v2}, so that a whole face list can be
    // compared in one expectation.
    static std::vector<std::vector<int>> Faces(const iL3DMesh* m)
    {
        std::vector<std::vector<int>> out;
        for (const iL3DFace& f : m->m_Faces)
            out.push_back({f.m_iMaterial, f.m_iTwoSided, f.m_aiVertex[0], f.m_aiVertex[1], f.m_aiVertex[2]});
        return out;
    }
    // Gives an empty string when the material, its texture list or the first layer is absent, so a
    // comparison with a name fails in the test instead of reading through a null pointer.
    static std::string FirstLayerName(int iMaterial)
    {
        const iL3DMaterial* p = KxFindMaterial(iMaterial);
        if (!p || !p->m_ppTexture || p->m_iTextureCount < 1 || !p->m_ppTexture[0]->m_apLayer[0])
            return "";
        return p->m_ppTexture[0]->m_apLayer[0]->m_szName;
    }

    TempFolder m_Temp;
    uint32_t m_uWorld = 0;
    iLSyGameWorld* m_pWorld = nullptr;
    iL3DScene* m_pScene = nullptr;
};

// Four corners of a unit square, of which only the first two carry texture coordinates. The face
// line can be swapped while the material and vertices stay the same.
std::string Quad(const char* pFace = "f 4 0 0 1 2 3")
{
    return std::string("Material 0 NULL DIFFUSE 1 0 0\n"
                       "v 0 0 0 vt 0 0\nv 1 0 0 vt 1 0\nv 1 1 0\nv 0 1 0\n") +
           pFace + "\n";
}

// ---------------------------------------------------------------- text models

TEST_F(NodeModelTest, FacesFanAroundTheirFirstIndex)
{
    // Four indices give 4 - 2 = 2 triangles, each starting at the first index: 0 1 2 and 0 2 3.
    // The material number is read back from a face because the text's "Material 0" is a number
    // local to the object, while the face holds a number of the world's table.
    iL3DNode* n = Text(Quad());
    ASSERT_EQ((std::vector<int>{INDEXED_TRIANGLE}), Kinds(n));
    const iL3DMesh* m = Mesh(n);
    ASSERT_NE(nullptr, m);
    const int iMaterial = m->m_Faces[0].m_iMaterial;
    ASSERT_NE(nullptr, KxFindMaterial(iMaterial));
    EXPECT_EQ((std::vector<std::vector<int>>{{iMaterial, 0, 0, 1, 2}, {iMaterial, 0, 0, 2, 3}}), Faces(m));
    EXPECT_FLOAT_EQ(1.0f, KxFindMaterial(iMaterial)->m_afDiffuse[0]);
    EXPECT_FLOAT_EQ(0.0f, KxFindMaterial(iMaterial)->m_afDiffuse[1]);
    EXPECT_FLOAT_EQ(0.7f, KxFindMaterial(iMaterial)->m_afAmbient[0]);
    EXPECT_STREQ("Kx3_Model", n->GetName()); // no BeginObject named it
    // A vertex takes eight floats: position at 0 to 2, normal at 3 to 5, texture coordinates at 6
    // and 7. The second vertex starts at 8, so its u is at 14.
    EXPECT_FLOAT_EQ(1.0f, m->m_pVertices[8 + 6]); // u of the second vertex

    // Five indices 0 1 2 3 1 fan into 0 1 2, 0 2 3 and 0 3 1, and BOTH after the indices marks the
    // triangles two-sided, down to the last one checked here.
    iL3DNode* both = Text(Quad("f 5 0 0 1 2 3 1 BOTH"));
    EXPECT_EQ(3u, Mesh(both)->m_Faces.size());
    EXPECT_EQ(1, Mesh(both)->m_Faces[2].m_iTwoSided);
    EXPECT_EQ(0u, Mesh(Text(Quad("f 2 0 0 1")))->m_Faces.size()); // fewer than three indices: no triangle
    EXPECT_EQ(0, n->ParseModelText(nullptr, 10));
}

TEST_F(NodeModelTest, LinesObjectsAndSwitches)
{
    // Mixes what the line reader has to cope with: a comment, a leading tab, a carriage return, a
    // backslash that joins two lines, and an unknown keyword that is passed over. The second
    // BeginObject gives no name, and the node keeps "Crate" from the first.
    const std::string s = "# a comment\n"
                          "BeginObject Object Crate\n"
                          "\tMaterial 0 NULL\r\n"
                          "v 0 0 0\nv 1 0 \\\n0\nv 0 1 0\n"
                          "f 3 0 0 1 2\n"
                          "unknown 1 2 3\n"
                          "EndObject\n"
                          "BeginObject\n"
                          "Morph 3\n";
    std::string sMorph;
    // Thirty vertices under "Morph 3" make three frames of ten. Face indices count within one
    // frame, so 9 is the highest valid one and 10 is dropped although thirty vertices were read.
    for (int i = 0; i < 30; ++i)
        sMorph += "v " + std::to_string(i) + " 0 0\n";
    iL3DNode* n = Text(s + sMorph + "f 3 -1 0 1 9\nf 3 0 0 1 10\n");
    ASSERT_EQ(2, static_cast<int>(Kinds(n).size()));
    EXPECT_STREQ("Crate", n->GetName());
    const iL3DMesh* first = static_cast<iL3DMesh*>(n->GetFirstElement()->m_pData);
    EXPECT_EQ(3, first->m_iVertexCount);
    EXPECT_FLOAT_EQ(1.0f, first->m_Frames[8]); // the joined line kept its x
    EXPECT_FLOAT_EQ(0.0f, first->m_Frames[10]);
    const iL3DMesh* morph = Mesh(n);
    EXPECT_EQ(10, morph->m_iVertexCount);
    EXPECT_EQ(3, morph->m_iFrameCount);
    EXPECT_EQ(3, n->GetCurrentElement()->GetBoundsCount());
    // -1 is no material; index 10 lies outside the first frame and the face is dropped; material 0 of the
    // second object was never defined there, so the face has none rather than some other material.
    EXPECT_EQ((std::vector<std::vector<int>>{{-1, 0, 0, 1, 9}}), Faces(morph));

    LogCapture log;
    // A frame count of 0 is read as one frame, so all three vertices belong to it and the face
    // still has its corners.
    iL3DNode* zero = Text("Morph 0\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 3 0 0 1 2\n");
    EXPECT_EQ(3, Mesh(zero)->m_iVertexCount);
    EXPECT_EQ(1, Mesh(zero)->m_iFrameCount);
}

TEST_F(NodeModelTest, WeightsNormalsAndFormats)
{
    // A negative part number takes no weight after it: "-1 5 0.5" is an empty entry followed by
    // part 5 with weight 0.5, not part -1 with weight 5. NWeight gives no count and simply runs
    // until a word that is no number, here "junk".
    iL3DNode* n = Text("v 0 0 0 Weight -1 5 0.5\n"
                       "v 1 0 0 Weight 2 0.25 3 0.75 vn 0 0 1\n"
                       "v 0 1 0 NWeight 1 0.1 2 0.2 3 0.3 junk\n"
                       "v 0 0 1 Weight 4\n"
                       "f 3 -1 0 1 2\n");
    const iL3DMesh* m = Mesh(n);
    ASSERT_NE(nullptr, m);
    ASSERT_EQ(4u, m->m_Influences.size());
    EXPECT_EQ((std::vector<int32_t>{5}), m->m_Influences[0].m_Parts);
    EXPECT_EQ((std::vector<float>{0.5f}), m->m_Influences[0].m_Weights);
    EXPECT_EQ((std::vector<int32_t>{2, 3}), m->m_Influences[1].m_Parts);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), m->m_Influences[2].m_Parts);
    EXPECT_EQ((std::vector<int32_t>{4}), m->m_Influences[3].m_Parts); // a missing weight reads as 0
    EXPECT_EQ(0x1000000u, m->m_uVertexType);
    EXPECT_FLOAT_EQ(1.0f, m->m_pVertices[8 + 5]); // vn kept, not smoothed over

    iL3DNode* t = Text("Transformed_Vertex\nv 1 2 3 4 vc 5 6 7 vt 8 9\nv 0 0 0 1\nv 0 1 0 1\nf 3 -1 0 1 2\n");
    ASSERT_NE(nullptr, Mesh(t));
    // The transformed format has nine floats a vertex: four of position, three after vc and two
    // after vt. The values 1 to 9 appear in file order, so any shift in the layout shows up at
    // once.
    EXPECT_EQ(9, Mesh(t)->m_iStride);
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}),
              std::vector<float>(Mesh(t)->m_pVertices, Mesh(t)->m_pVertices + 9));
    // The skinned builder refuses the transformed format.
    iL3DNode* both = Text("Transformed_Vertex\nv 0 0 0 1 Weight 1 1\nv 1 0 0 1\nv 0 1 0 1\nf 3 -1 0 1 2\n");
    // Text has already expected a result of 1, so the parse reports success even though no element
    // was built. A caller cannot take the return value alone as proof of a mesh.
    EXPECT_EQ(nullptr, both->GetFirstElement());

    // Of the three coordinate sets, the first pair (1, 2) belongs to the vertex itself and the
    // other two are extra sets. That makes 3 vertices x 2 sets x 2 floats = 12, stored vertex by
    // vertex: the first vertex holds 3 4 5 6, so index 3 is 6. Coordinates left out still take
    // their place.
    iL3DNode* extra = Text("BeginObject o x\nTextureCoordinates 3\nv 0 0 0 vt 1 2 3 4 5 6\nv 1 0 0\nv 0 1 0\n"
                           "f 3 -1 0 1 2\nEndObject\n");
    ASSERT_NE(nullptr, Mesh(extra));
    EXPECT_EQ(2, Mesh(extra)->m_iExtraSetCount);
    EXPECT_EQ(12u, Mesh(extra)->m_ExtraCoords.size());
    EXPECT_FLOAT_EQ(6.0f, Mesh(extra)->m_ExtraCoords[3]);
}

TEST_F(NodeModelTest, MaterialTwoLayersKindsAndAlpha)
{
    m_Temp.Write("stone.bmp", Bmp());
    m_Temp.Write("moss.bmp", Bmp());
    const std::string s = "Texture 1 stone\n"
                          "Texture 2 moss Alphamap mossa\n"
                          "Texture 3 moss\n"
                          "material2 0 Texture 1 texturemap Texture 7 LIGHTMAP Texture 3 MIXMAP\n"
                          "Material2 1 DIFFUSE 0.5 0.5 0.5 Texture 2 LIGHTMAP\n"
                          "Material 2 stone TextureKeyRGB 1 2 3\n"
                          "Material 3 NULL\n"
                          "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                          "f 3 0 0 1 2\nf 3 1 0 1 2\nf 3 2 0 1 2\n";
    iL3DNode* n = Text(s);
    const iL3DMesh* m = Mesh(n);
    ASSERT_NE(nullptr, m);
    ASSERT_EQ(3u, m->m_Faces.size());
    // The three faces share the same corners and differ only in material, so each face leads to
    // the world's number for one Material line: a for the layered one, b for the one with an alpha
    // map, c for the plain one.
    const int a = m->m_Faces[0].m_iMaterial, b = m->m_Faces[1].m_iMaterial, c = m->m_Faces[2].m_iMaterial;
    // Texture 7 is no texture of the object: its slot is taken, no layer added.
    EXPECT_EQ(2, KxGetMaterialLayerCount(a));
    EXPECT_EQ(TEXTUREMAP, KxGetMaterialLayerBlend(a, 0)); // "texturemap" is no kind name
    EXPECT_EQ(MIXMAP, KxGetMaterialLayerBlend(a, 1));
    EXPECT_EQ(0, KxFindMaterial(a)->m_iAlpha);
    EXPECT_EQ(1, KxFindMaterial(b)->m_iAlpha); // its texture names an alpha map
    EXPECT_EQ(LIGHTMAP, KxGetMaterialLayerBlend(b, 0));
    EXPECT_EQ("stone", FirstLayerName(c));
    EXPECT_EQ(1, KxFindMaterial(c)->m_iColorKey);
    // The alpha material brings the node down to 0.99. The faded node further on shows the limit
    // of this rule: an opacity of 0.5 set beforehand is left alone.
    EXPECT_FLOAT_EQ(0.99f, n->GetOpaque());
    EXPECT_EQ(1, n->GetRenderOption(ENABLE_Z_BUFFER_WRITE));
    // Material 3 was used by no face: released when the object ended.
    int iUnused = -1;
    // Walks the first 64 material numbers for one owned by this world that none of the three faces
    // uses. Such a material would be left over from the Material 3 line.
    for (int i = 0; i < 64; ++i)
        if (const iL3DMaterial* p = KxFindMaterial(i); p && i != a && i != b && i != c && p->m_pOwner == m_pWorld)
            iUnused = i;
    EXPECT_EQ(-1, iUnused);

    iL3DNode* faded = NewNode();
    faded->SetOpaque(0.5f);
    faded->ParseModelText(s.data(), static_cast<int>(s.size()));
    EXPECT_FLOAT_EQ(0.5f, faded->GetOpaque());

    // A stage limit of 1 takes only the first layer of a Material2 line.
    SetStages(1);
    // The SetStages call has replaced the world, so n, m and faded are gone and the same text is
    // parsed into a new node.
    iL3DNode* one = Text(s);
    EXPECT_EQ(1, KxGetMaterialLayerCount(Mesh(one)->m_Faces[0].m_iMaterial));
}

// ---------------------------------------------------------------- binary models

std::string Triangle3()
{
    // Three vertices in the eight-float layout, all with normal (0, 0, 1), and texture coordinates
    // that repeat x and y.
    return Floats({0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1});
}

// The defaults describe Triangle3 with one face. The counts go into the header without being
// checked against the sub-chunks, which lets the refusal tests claim counts that the data does not
// bear out. The minimum vertex count is fixed at 3 here; tests that vary it build the header
// themselves.
std::string Db3Object(const std::string& sSubChunks, int iVertices = 3, int iTriangles = 1, int iTextures = 0,
                      int iMaterials = 0, int bWeights = 0, int iFrames = 1)
{
    return Chunk("OBJ ", ModelObjectHeader("Rock", iVertices, iTriangles, iTextures, iMaterials, 3, 0, 0, bWeights,
                                           iFrames) +
                             sSubChunks);
}

TEST_F(NodeModelTest, ChunkedModelsWithAndWithoutCollapseData)
{
    // A FACE record is five integers: material, two-sided flag and three vertex indices. The
    // unknown XTRA chunk ahead of the object is stepped over by its length.
    const std::string sBase = Chunk("VTX ", Triangle3()) + Chunk("FACE", Ints({-1, 0, 0, 1, 2}));
    const std::string sPlain = Db3File(Chunk("XTRA", "skip me") + Db3Object(sBase));
    iL3DNode* n = NewNode();
    ASSERT_EQ(1, n->ParseModelBinary(reinterpret_cast<const unsigned char*>(sPlain.data()), int(sPlain.size())));
    EXPECT_EQ((std::vector<int>{INDEXED_TRIANGLE}), Kinds(n));
    EXPECT_STREQ("Rock", n->GetName());

    // A CLP chunk is what turns the same vertices and faces into a progressive mesh. It holds one
    // target per vertex: with 0 0 1, vertex 2 collapses to 1 and vertex 1 to 0. The element's data
    // is then iL3DGeometryData, so the Mesh helper does not apply.
    const std::string sProgressive = Db3File(Db3Object(sBase + Chunk("CLP ", Ints({0, 0, 1}))));
    iL3DNode* p = NewNode();
    ASSERT_EQ(1, p->ParseModelBinary(reinterpret_cast<const unsigned char*>(sProgressive.data()),
                                     int(sProgressive.size())));
    ASSERT_EQ((std::vector<int>{PROGRESSIVE_MESH}), Kinds(p));
    const auto* g = static_cast<iL3DGeometryData*>(p->GetFirstElement()->m_pData);
    EXPECT_EQ(3, g->GetFullVertexNumber());
    EXPECT_EQ(1, g->GetTriangleNumber());
    EXPECT_EQ(1, p->GetFirstElement()->GetBoundsCount());

    // Two frames of three vertices each, skinned by two-influence records.
    const std::string sMorph =
        Db3File(Db3Object(Chunk("VTX ", Triangle3() + Triangle3()) + Chunk("FACE", Ints({-1, 0, 0, 1, 2})) +
                              Chunk("WT  ", Ints({1, 0, -1, 0, 2, 0, 3, 0, -1, 0, -1, 0, 4, 0, 5, 0, 1, 0, -1, 0, 2,
                                                  0, 3, 0})),
                          6, 1, 0, 0, 1, 2));
    iL3DNode* w = NewNode();
    ASSERT_EQ(1, w->ParseModelBinary(reinterpret_cast<const unsigned char*>(sMorph.data()), int(sMorph.size())));
    ASSERT_NE(nullptr, Mesh(w));
    // Six vertices in the header over two frames leave three per frame, but the influences are
    // kept for all six. Each record is two pairs of part and weight, and a part of -1 is an empty
    // slot: 1, -1 gives {1}, 2, 3 gives {2, 3}, and -1, -1 gives an empty list.
    EXPECT_EQ(3, Mesh(w)->m_iVertexCount);
    EXPECT_EQ(2, Mesh(w)->m_iFrameCount);
    ASSERT_EQ(6u, Mesh(w)->m_Influences.size());
    EXPECT_EQ((std::vector<int32_t>{1}), Mesh(w)->m_Influences[0].m_Parts);
    EXPECT_EQ((std::vector<int32_t>{2, 3}), Mesh(w)->m_Influences[1].m_Parts);
    EXPECT_TRUE(Mesh(w)->m_Influences[2].m_Parts.empty());
}

TEST_F(NodeModelTest, ChunkedMaterialsAndExtraSets)
{
    m_Temp.Write("first.bmp", Bmp());
    m_Temp.Write("second.bmp", Bmp());
    Db3Texture t1, t2;
    t1.iNumber = 5;
    t1.sName = "first";
    t2.iNumber = 6;
    t2.sName = "second";
    Db3Material layered;
    layered.iNumber = 0;
    layered.iLayers = 2;
    layered.aiLayerTexture[0] = 9; // no such texture: the first record stands in
    layered.aiLayerTexture[1] = 6;
    layered.aiLayerKind[0] = TEXTUREMAP;
    layered.aiLayerKind[1] = LIGHTMAP;
    Db3Material spare = layered;
    spare.iNumber = 1;
    const std::string sExtra = Floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    // Comes before NewNode because it replaces the world. The limit of two allows both layers of
    // the material but only two of the three extra coordinate sets.
    SetStages(2);
    const std::string s = Db3File(Db3Object(Chunk("TEX ", Db3TextureRecord(t1) + Db3TextureRecord(t2)) +
                                                Chunk("MAT2", Db3MaterialRecord(layered) + Db3MaterialRecord(spare)) +
                                                Chunk("VTX ", Triangle3()) + Chunk("FACE", Ints({0, 0, 0, 1, 2})) +
                                                Chunk("EXTC", sExtra),
                                            3, 1, 2, 2));
    iL3DNode* n = NewNode();
    ASSERT_EQ(1, n->ParseModelBinary(reinterpret_cast<const unsigned char*>(s.data()), int(s.size())));
    const iL3DMesh* m = Mesh(n);
    ASSERT_NE(nullptr, m);
    const int iMaterial = m->m_Faces[0].m_iMaterial;
    EXPECT_EQ(2, KxGetMaterialLayerCount(iMaterial));
    EXPECT_EQ("first", FirstLayerName(iMaterial));
    EXPECT_EQ(LIGHTMAP, KxGetMaterialLayerBlend(iMaterial, 1));
    // Three sets with a limit of two: the first two of every vertex.
    EXPECT_EQ(2, m->m_iExtraSetCount);
    // Eighteen floats over three vertices are six each, or three sets of two. Keeping two sets
    // takes the first four of each six: 1 to 4, 7 to 10 and 13 to 16. Cutting the array after
    // twelve floats would give the wrong coordinates from the second vertex on.
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 7, 8, 9, 10, 13, 14, 15, 16}), m->m_ExtraCoords);
    int iMaterials = 0; // the spare material no face used went back
    for (int i = 0; i < 64; ++i)
        iMaterials += KxFindMaterial(i) ? 1 : 0;
    EXPECT_EQ(1, iMaterials);
}

TEST_F(NodeModelTest, BrokenChunkedModelsAreRefusedWithoutHarm)
{
    const std::string sGood = Db3File(Db3Object(Chunk("VTX ", Triangle3()) + Chunk("FACE", Ints({-1, 0, 0, 1, 2}))));
    struct Case
    {
        const char* pWhat;
        std::string sBytes;
    };
    // The two patched values sit near the top of the 32-bit range: 0xfffffff8 plus eight is 0, so
    // an end worked out in 32 bits would seem to lie inside the file. "face outside" uses index 3
    // where three vertices allow 0 to 2, and "cyclic collapse" sends vertex 1 to 2 and 2 back to
    // 1, so following the targets would not end.
    std::vector<Case> cases = {
        {"wrong magic", "DB4 " + sGood.substr(4)},
        {"cut short", sGood.substr(0, sGood.size() - 10)},
        {"area past the end", [&] { std::string s = sGood; PatchU32(s, 12, 0xfffffff0); return s; }()},
        {"chunk length wraps", [&] { std::string s = sGood; PatchU32(s, 20, 0xfffffff8); return s; }()},
        {"too many vertices", Db3File(Db3Object(Chunk("VTX ", Triangle3()) + Chunk("FACE", Ints({-1, 0, 0, 1, 2})),
                                                1000000))},
        {"negative count", Db3File(Db3Object(Chunk("VTX ", Triangle3()), -3))},
        {"face outside", Db3File(Db3Object(Chunk("VTX ", Triangle3()) + Chunk("FACE", Ints({-1, 0, 0, 1, 3}))))},
        {"cyclic collapse", Db3File(Db3Object(Chunk("VTX ", Triangle3()) + Chunk("FACE", Ints({-1, 0, 0, 1, 2})) +
                                              Chunk("CLP ", Ints({0, 2, 1}))))},
        {"material count", Db3File(Db3Object(Chunk("VTX ", Triangle3()), 3, 1, 0, 65))},
        {"influence count", Db3File(Db3Object(Chunk("VTX ", Triangle3()) + Chunk("NWT ", Ints({0x7fffffff})), 3, 1,
                                              0, 0, 1))},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        iL3DNode* n = NewNode();
        EXPECT_EQ(0, n->ParseModelBinary(reinterpret_cast<const unsigned char*>(c.sBytes.data()), int(c.sBytes.size())))
            << c.pWhat;
        // A result of 0 is not enough: the node must also be left without a half-built element.
        EXPECT_EQ(nullptr, n->GetFirstElement()) << c.pWhat;
    }
    EXPECT_EQ(0, NewNode()->ParseModelBinary(nullptr, 100));
    // An empty EXTC over no vertices divides nothing.
    const std::string sNoVertices = Db3File(Db3Object(Chunk("EXTC", "12345678"), 0, 0));
    EXPECT_EQ(1, NewNode()->ParseModelBinary(reinterpret_cast<const unsigned char*>(sNoVertices.data()),
                                             int(sNoVertices.size())));
}

// This format has no chunk tags. The blocks follow the header in a fixed order, textures,
// materials, vertices, faces, collapse targets, so the counts passed here must match the strings
// or everything after them is read from the wrong place. Version 1 has no texture block, and
// sTextures is then left out.
std::string KxpObject(bool bVersion2, const std::string& sMaterials, int iMaterials, int iTextures = 0,
                      const std::string& sTextures = "", const std::vector<int32_t>& collapse = {0, 0, 1})
{
    return ModelObjectHeader("Tree", 3, 1, iTextures, iMaterials, 3, 0, 0, 0, 0, true) + (bVersion2 ? sTextures : "") +
           sMaterials + Triangle3() + Ints({0, 0, 0, 1, 2}) + Ints(collapse);
}

TEST_F(NodeModelTest, ProgressiveFilesOfBothVersions)
{
    m_Temp.Write("bark.bmp", Bmp());
    m_Temp.Write("leaf.bmp", Bmp());
    Db3Material plain;
    // A version 1 material names its texture itself. In version 2 the material's layers refer by
    // number to texture records, as the second half of the test does.
    plain.sTexture = "bark";
    const std::string sV1 = KxpFile(1, 1, KxpObject(false, Db3MaterialRecord(plain), 1));
    iL3DNode* n = NewNode();
    ASSERT_EQ(1, n->ParseProgressiveModel(reinterpret_cast<const unsigned char*>(sV1.data()), int(sV1.size())));
    ASSERT_EQ((std::vector<int>{PROGRESSIVE_MESH}), Kinds(n));
    const auto* g = static_cast<iL3DGeometryData*>(n->GetFirstElement()->m_pData);
    EXPECT_EQ("bark", FirstLayerName(g->GetTriangleIndices()[0].m_iMaterial));

    Db3Texture t;
    t.iNumber = 3;
    t.sName = "leaf";
    t.bAlphaMap = 1;
    t.sAlphaMap = "leafa";
    Db3Material layered;
    layered.iLayers = 2;
    layered.aiLayerTexture[0] = 3;
    // The chunked format puts the first texture record in place of an unknown number; here the
    // layer is dropped, which is why one layer is expected from two.
    layered.aiLayerTexture[1] = 4; // not held: no layer in this format
    layered.aiLayerKind[0] = TEXTUREMAP;
    const std::string sV2 = KxpFile(2, 1, KxpObject(true, Db3MaterialRecord(layered), 1, 1, Db3TextureRecord(t)));
    const std::string sPath = m_Temp.Write("tree.kxp", sV2);
    iL3DNode* v2 = NewNode();
    ASSERT_EQ(1, v2->ReadProgressiveModel(sPath.c_str()));
    const auto* g2 = static_cast<iL3DGeometryData*>(v2->GetFirstElement()->m_pData);
    const int iMaterial = g2->GetTriangleIndices()[0].m_iMaterial;
    EXPECT_EQ(1, KxGetMaterialLayerCount(iMaterial));
    EXPECT_EQ("leaf", FirstLayerName(iMaterial));
    EXPECT_FLOAT_EQ(0.99f, v2->GetOpaque()); // an alpha layer
    EXPECT_EQ(0, NewNode()->ReadProgressiveModel((m_Temp / "none.kxp").c_str()));

    LogCapture log;
    // Target 1 for vertex 1 is a collapse onto itself. Having no materials is not the reason for
    // the refusal, since the loading tests use the same object with valid targets and it loads.
    // sCut lacks just the last collapse target.
    const std::string sCyclic = KxpFile(2, 1, KxpObject(true, "", 0, 0, "", {0, 1, 1}));
    const std::string sCut = sV2.substr(0, sV2.size() - 4);
    std::string sHuge = sV2;
    PatchU32(sHuge, 36, 0x7fffffff);
    for (const std::string* p : std::vector<const std::string*>{&sCyclic, &sCut, &sHuge})
    {
        iL3DNode* bad = NewNode();
        EXPECT_EQ(0, bad->ParseProgressiveModel(reinterpret_cast<const unsigned char*>(p->data()), int(p->size())));
        EXPECT_EQ(nullptr, bad->GetFirstElement());
    }
}

TEST_F(NodeModelTest, AProgressiveMinimumOutsideTheVerticesRefusesTheModel)
{
    const std::string sMesh = Triangle3() + Ints({0, 0, 0, 1, 2}) + Ints({0, 0, 1});
    const std::string sChunks =
        Chunk("VTX ", Triangle3()) + Chunk("FACE", Ints({-1, 0, 0, 1, 2})) + Chunk("CLP ", Ints({0, 0, 1}));
    LogCapture log;
    // For three vertices, -1 and 4 are the nearest values outside the range, and the two INT32
    // limits would show a check whose arithmetic overflows.
    for (int32_t iMinimum : {-1, INT32_MIN, 4, INT32_MAX})
    {
        SCOPED_TRACE(iMinimum);
        const std::string sKxp =
            KxpFile(2, 1, ModelObjectHeader("Tree", 3, 1, 0, 0, iMinimum, 0, 0, 0, 0, true) + sMesh);
        iL3DNode* k = NewNode();
        EXPECT_EQ(0, k->ParseProgressiveModel(reinterpret_cast<const unsigned char*>(sKxp.data()), int(sKxp.size())));
        EXPECT_EQ(nullptr, k->GetFirstElement());
        const std::string sDb3 =
            Db3File(Chunk("OBJ ", ModelObjectHeader("Rock", 3, 1, 0, 0, iMinimum, 0, 0, 0, 1) + sChunks));
        iL3DNode* d = NewNode();
        EXPECT_EQ(0, d->ParseModelBinary(reinterpret_cast<const unsigned char*>(sDb3.data()), int(sDb3.size())));
        EXPECT_EQ(nullptr, d->GetFirstElement());
        EXPECT_TRUE(log.Saw("refused: minimum vertex count (" + std::to_string(iMinimum) + ")"));
        // Calls the geometry's own Set as well, because it has to refuse a bad minimum itself and
        // not rely on the loaders having looked first.
        iL3DGeometryData data;
        const iL3DFace face{};
        const int32_t aiCollapse[3] = {0, 0, 1};
        EXPECT_EQ(0, data.Set(nullptr, 0, &face, 0, aiCollapse, iMinimum, 1, 0));
    }
    // Without collapse data the count means nothing and the mesh is built.
    const std::string sPlain = Db3File(Chunk(
        "OBJ ", ModelObjectHeader("Rock", 3, 1, 0, 0, -7, 0, 0, 0, 1) + Chunk("VTX ", Triangle3()) +
                    Chunk("FACE", Ints({-1, 0, 0, 1, 2}))));
    EXPECT_EQ(1, NewNode()->ParseModelBinary(reinterpret_cast<const unsigned char*>(sPlain.data()), int(sPlain.size())));
    // The minimum at the vertex count keeps every vertex at every level.
    const std::string sAll = KxpFile(2, 1, ModelObjectHeader("Tree", 3, 1, 0, 0, 3, 0, 0, 0, 0, true) + sMesh);
    iL3DNode* a = NewNode();
    ASSERT_EQ(1, a->ParseProgressiveModel(reinterpret_cast<const unsigned char*>(sAll.data()), int(sAll.size())));
    auto* g = static_cast<iL3DGeometryData*>(a->GetFirstElement()->m_pData);
    // With the minimum equal to the three vertices there is nothing to collapse, so the single
    // triangle is still there at level 0.
    g->SetLevel(0.0f, 1);
    EXPECT_EQ(1, g->GetTriangleNumber());
}

// ---------------------------------------------------------------- loading by name

struct Calls
{
    // Note adds the same 1 on every call, so only the size tells anything: how many callbacks have
    // run so far.
    std::vector<int> order;
    static void Note(void* p) { static_cast<Calls*>(p)->order.push_back(1); }
};

TEST_F(NodeModelTest, LoadFindsBinaryBeforeProgressiveBeforeTextAndArchivesFirst)
{
    const std::string sDb3 = Db3File(Db3Object(Chunk("VTX ", Triangle3()) + Chunk("FACE", Ints({-1, 0, 0, 1, 2}))));
    const std::string sKxp = KxpFile(2, 1, KxpObject(true, "", 0));
    m_Temp.Write("models/a.kx3", Quad());
    m_Temp.Write("models/a.kxp", sKxp);
    m_Temp.Write("models/b.kx3", Quad());
    m_Temp.Write("models/b.kxp", sKxp);
    m_Temp.Write("models/b.lb3", sDb3);
    m_Temp.Write("models/c.kx3", Quad());
    struct Case
    {
        const char* pName;
        // "a" has a progressive and a text file, "b" has all three, and "c" has text alone. A name
        // with its extension picks that file, so "b.kxp" passes over b.lb3, while "c.txt" fails
        // even though c.kx3 exists.
        int iResult, iKind;
    } cases[] = {{"a", 1, PROGRESSIVE_MESH}, {"b", 1, INDEXED_TRIANGLE}, {"c", 1, INDEXED_TRIANGLE},
                 {"b.kxp", 1, PROGRESSIVE_MESH}, {"none", 0, 0}, {"c.txt", 0, 0}};
    for (const Case& c : cases)
    {
        iL3DNode* n = NewNode();
        EXPECT_EQ(c.iResult, n->Load(c.pName)) << c.pName;
        EXPECT_EQ(c.iKind, n->GetFirstElement() ? n->GetFirstElement()->m_iKind : 0) << c.pName;
    }
    // The kind alone cannot tell b.lb3 from b.kx3, since both give INDEXED_TRIANGLE. The name
    // "Rock" comes from the binary header; the text has no BeginObject and would give "Kx3_Model".
    EXPECT_STREQ("Rock", [&] { iL3DNode* n = NewNode(); n->Load("b"); return std::string(n->GetName()); }().c_str());

    // An archive entry comes before the plain file, and a progressive model held only there loads.
    OmniArchiveWriter w;
    w.Add("c.kxp", sKxp);
    ASSERT_EQ(1, m_pWorld->LoadOmniFile(m_Temp.Write("models.pak", w.Build()).c_str(), 1));
    iL3DNode* n = NewNode();
    EXPECT_EQ(1, n->Load("c"));
    EXPECT_EQ(PROGRESSIVE_MESH, n->GetFirstElement()->m_iKind);
}

TEST_F(NodeModelTest, TerrainLoadsItsModelBeforeItsTablesAreBuilt)
{
    m_Temp.Write("models/ground.kx3", Quad());
    auto* t = static_cast<iL3DTerrain*>(KxFindNode(m_pScene->CreateTerrain("ground", 0)));
    ASSERT_NE(nullptr, t);
    ASSERT_NE(nullptr, t->GetFirstElement());
    EXPECT_EQ(INDEXED_TRIANGLE, t->GetFirstElement()->m_iKind);
    // Two triangles of one quad: six half-edges, the shared diagonal twinned both ways.
    const std::vector<int32_t>& table = static_cast<iL3DMesh*>(t->GetFirstElement()->m_pData)->m_HalfEdges;
    // Each half-edge takes two integers, so six make 12. The odd entries hold the twin, negative
    // where there is none: faces 0 1 2 and 0 2 3 share only the edge between 0 and 2, which gives
    // two twinned entries and four open ones.
    ASSERT_EQ(12u, table.size());
    int iTwinned = 0;
    for (std::size_t i = 1; i < table.size(); i += 2)
        iTwinned += table[i] >= 0 ? 1 : 0;
    EXPECT_EQ(2, iTwinned);

    // A model that is not there leaves an empty terrain.
    auto* pEmpty = static_cast<iL3DTerrain*>(KxFindNode(m_pScene->CreateTerrain("missing", 0)));
    ASSERT_NE(nullptr, pEmpty);
    EXPECT_EQ(nullptr, pEmpty->GetFirstElement());
}

TEST_F(NodeModelTest, BatchLoadsReadWholeSectorsAndAlwaysFinish)
{
    std::string sText = Quad();
    sText += "# padding\n";
    // The loop stops at or past 5000 bytes and the resize trims to exactly that. The cut falls in
    // a comment line, so the model stays the same.
    while (sText.size() < 5000)
        sText += "# ........................................\n";
    sText.resize(5000, ' ');
    m_Temp.Write("models/big.kx3", sText);
    m_Temp.Write("models/small.kx3", Quad());
    // Holds each read until the test completes it, so the states between asking and finishing can
    // be looked at.
    HeldAsyncReads reads;
    iL3DNode* n = NewNode();
    Calls calls;
    ASSERT_EQ(1, n->BatchLoad("big", &calls, &Calls::Note));
    ASSERT_EQ(1, n->BatchLoad("small", &calls, &Calls::Note));
    EXPECT_EQ(0, n->BatchLoad("none", &calls, &Calls::Note));
    ASSERT_EQ(2u, reads.m_Asked.size());
    // 5000 bytes are rounded up to 6144, three times 2048. The missing model "none" asked for no
    // read, so just two requests are waiting.
    EXPECT_EQ(6144u, reads.m_Asked[0].uLength);
    EXPECT_EQ(0, reads.m_Asked[0].iOffset);
    // The status is the number of loads still waiting on this node, and it falls from 2 to 1 to 0
    // as reads end, whether they succeed or fail.
    EXPECT_EQ(2, n->CheckBatchLoadStatus());
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(1, n->CheckBatchLoadStatus());
    EXPECT_EQ(1u, calls.order.size());
    EXPECT_EQ(1, static_cast<int>(Kinds(n).size())); // parsed as its 5000 bytes
    LogCapture log;
    ASSERT_TRUE(reads.CompleteNext(5)); // a failed read: nothing parsed, the wait still ends
    EXPECT_EQ(0, n->CheckBatchLoadStatus());
    EXPECT_EQ(2u, calls.order.size());
    EXPECT_EQ(1, static_cast<int>(Kinds(n).size()));

    // From the background archive, and through the default service's poll.
    reads.m_bReleaseOnPoll = true;
    OmniArchiveWriter w;
    w.Add("p.kxp", KxpFile(2, 1, KxpObject(true, "", 0)));
    ASSERT_EQ(1, m_pWorld->LoadBatchOmniFile(m_Temp.Write("b.pak", w.Build()).c_str(), 5));
    iL3DNode* p = NewNode();
    ASSERT_EQ(1, p->BatchLoad("p", &calls, &Calls::Note));
    // With release on poll set, the status call itself lets the read complete, so it already
    // returns 0 and the callback has run.
    EXPECT_EQ(0, p->CheckBatchLoadStatus());
    EXPECT_EQ(3u, calls.order.size());
    EXPECT_EQ((std::vector<int>{PROGRESSIVE_MESH}), Kinds(p));

    // An archive closed before its read completes is not touched; the callback still runs.
    reads.m_bReleaseOnPoll = false;
    iL3DNode* q = NewNode();
    ASSERT_EQ(1, q->BatchLoad("p", &calls, &Calls::Note));
    ASSERT_EQ(1, m_pWorld->CloseBatchOmniFile(5));
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(0, q->CheckBatchLoadStatus());
    EXPECT_EQ(4u, calls.order.size());
    EXPECT_EQ(nullptr, q->GetFirstElement());

    // A node deleted before its read completes is not touched; the callback still runs.
    iL3DNode* gone = NewNode();
    ASSERT_EQ(1, gone->BatchLoad("small", &calls, &Calls::Note));
    // The pointer gone is dead after this call, so the test looks only at the callback count and
    // not at the node.
    m_pScene->DeleteNode(KxGetNodeID(gone), 1);
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(5u, calls.order.size());
}
} // namespace
