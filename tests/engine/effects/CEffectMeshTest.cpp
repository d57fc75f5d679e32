/*
 * Checks the mesh builders, the in-place edits and the colour packing of effect meshes, then how a
 * mesh becomes an engine node. Builder tests compare chosen vertices and indices with values
 * worked out by hand, so they fix the vertex order as well as the shape. Node tests set a global
 * environment, call the Create functions and compare what a recording engine received. They also
 * follow the ownership flag of the engine material as it passes from the channel data to the node.
 */
#include "engine/effects/CEffectMesh.h"

#include "engine/effects/CBaseChannel.h"
#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cmath>

namespace
{
const float EPS = 1e-4f;

void ExpectAt(const EffectMeshVertex& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, EPS);
    EXPECT_NEAR(v.y, y, EPS);
    EXPECT_NEAR(v.z, z, EPS);
}

// Every builder: counts agree, indices stay inside the vertices, all vertices opaque white.
void ExpectWellFormed(const CEffectMesh& m, int iVertices, int iTriangles)
{
    // A failed ASSERT returns from this helper only, before the loops; the calling test carries
    // on.
    ASSERT_EQ(m.m_iVertexCount, iVertices);
    ASSERT_EQ(m.m_iTriangleCount, iTriangles);
    ASSERT_EQ(m.m_iIndexCount, 3 * iTriangles);
    ASSERT_EQ(m.m_Vertices.size(), static_cast<size_t>(iVertices));
    ASSERT_EQ(m.m_Indices.size(), static_cast<size_t>(3 * iTriangles));
    EXPECT_EQ(m.m_iLayout, 2);
    for (int16_t i : m.m_Indices)
    {
        EXPECT_GE(i, 0);
        EXPECT_LT(i, iVertices);
    }
    for (const EffectMeshVertex& v : m.m_Vertices)
        EXPECT_EQ(v.uColour, 0xFFFFFFFFu);
}

TEST(EffectMesh, BuildersMakeTheirCounts)
{
    struct Case
    {
        const char* pName;
        bool (*pBuild)(CEffectMesh&);
        int iVertices, iTriangles;
    };
    // The counts follow from the layout: the tube has 21 columns of 2 vertices, the sphere 21 x 21
    // vertices around 20 x 20 cells, the ring 20 segments of 42 vertices. Columns on a seam are
    // doubled because its two sides need different texture coordinates.
    const Case cases[] = {
        {"quad", [](CEffectMesh& m) { return m.BuildQuad(2, 3); }, 4, 2},
        {"box", [](CEffectMesh& m) { return m.BuildBox(1, 2, 3); }, 24, 12},
        {"tube", [](CEffectMesh& m) { return m.BuildTube(0, 180, 1, 2, 3); }, 42, 40},
        {"sphere", [](CEffectMesh& m) { return m.BuildUnitSphere(1); }, 441, 800},
        {"ring", [](CEffectMesh& m) { return m.BuildRing(15, 25, 0, 360, 0, 360); }, 840, 800},
        {"strip", [](CEffectMesh& m) { return m.BuildStrip(5, 10, 2); }, 20, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        CEffectMesh m;
        ASSERT_TRUE(c.pBuild(m));
        ExpectWellFormed(m, c.iVertices, c.iTriangles);
    }
}

TEST(EffectMesh, QuadCornersAndIndices)
{
    CEffectMesh m;
    ASSERT_TRUE(m.BuildQuad(10, 10));
    ExpectAt(m.m_Vertices[0], -5, -5, 0);
    ExpectAt(m.m_Vertices[1], 5, -5, 0);
    ExpectAt(m.m_Vertices[2], 5, 5, 0);
    ExpectAt(m.m_Vertices[3], -5, 5, 0);
    const int16_t aExpected[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.m_Indices[i], aExpected[i]);
    EXPECT_EQ(m.m_Vertices[2].u, 1.0f);
    EXPECT_EQ(m.m_Vertices[2].v, 1.0f);
}

TEST(EffectMesh, TubeClosesItsSeam)
{
    CEffectMesh m;
    // 450 is 90 plus a full turn, so column 20 (vertices 40 and 41) lands on column 0 but carries
    // u = 1 instead of 0. Each column stores its lower vertex first.
    ASSERT_TRUE(m.BuildTube(90, 450, 10, 10, 20));
    ASSERT_EQ(m.m_iVertexCount, 42);
    ExpectAt(m.m_Vertices[0], 0, 10, -10);
    ExpectAt(m.m_Vertices[40], 0, 10, -10);
    ExpectAt(m.m_Vertices[41], 0, 10, 10);
    EXPECT_EQ(m.m_Vertices[0].u, 0.0f);
    EXPECT_EQ(m.m_Vertices[40].u, 1.0f);
    EXPECT_EQ(m.m_Vertices[1].v, 1.0f);
    EXPECT_EQ(m.m_Indices[0], 0);
    EXPECT_EQ(m.m_Indices[1], 2);
    EXPECT_EQ(m.m_Indices[2], 1);
    EXPECT_EQ(m.m_Indices[117], 39);
    EXPECT_EQ(m.m_Indices[118], 40);
    EXPECT_EQ(m.m_Indices[119], 41);
}

TEST(EffectMesh, SpherePolesAndSeam)
{
    CEffectMesh m;
    ASSERT_TRUE(m.BuildUnitSphere(1));
    ExpectAt(m.m_Vertices.front(), 0, 0, -1);
    ExpectAt(m.m_Vertices.back(), 0, 0, 1);
    // Row 10 is the equator; its first and last columns meet at longitude 90 (and 450).
    ExpectAt(m.m_Vertices[10 * 21], 0, 1, 0);
    ExpectAt(m.m_Vertices[10 * 21 + 20], 0, 1, 0);
    // Second triangle of the first cell: a row is 21 vertices long, so 21 and 22 lie in row 1,
    // next to vertex 1 of row 0.
    EXPECT_EQ(m.m_Indices[3], 1);
    EXPECT_EQ(m.m_Indices[4], 22);
    EXPECT_EQ(m.m_Indices[5], 21);
}

TEST(EffectMesh, RingStepsOneNineteenthAroundAndOvershootsTheEnd)
{
    CEffectMesh m;
    ASSERT_TRUE(m.BuildRing(15, 25, 0, 360, 0, 360));
    // Twenty segments are spaced by 360 / 19 = 18.95 degrees, so the last one overlaps the first.
    // The final factor turns degrees into radians.
    const float fStep = 360.0f / 19.0f * 0.017453292f;
    // Within a segment, vertex 2k lies on the starting edge and 2k + 1 on the ending edge, with k
    // counting tube steps of 18 degrees. Radii 15 and 25 give a centre circle of 20 and a tube
    // radius of 5.
    ExpectAt(m.m_Vertices[0], 25, 0, 0);
    ExpectAt(m.m_Vertices[1], 25 * std::cos(fStep), 25 * std::sin(fStep), 0);
    // Tube angle 90: the top of the tube above the centre circle.
    ExpectAt(m.m_Vertices[2 * 5], 20, 0, 5);
    ExpectAt(m.m_Vertices[2 * 10], 15, 0, 0);
    // The tube's own seam closes in each segment.
    ExpectAt(m.m_Vertices[40], 25, 0, 0);
    EXPECT_EQ(m.m_Vertices[40].v, 1.0f);
    // Segment 19 starts at 19 steps (= 360) and ends one step past.
    const EffectMeshVertex& last = m.m_Vertices[19 * 42 + 1];
    ExpectAt(last, 25 * std::cos(20 * fStep), 25 * std::sin(20 * fStep), 0);
    EXPECT_EQ(last.u, 1.0f);
    EXPECT_EQ(m.m_Vertices[19 * 42].u, 19.0f / 20.0f);
    // Six indices per cell and 20 cells per segment put the start of segment 19 at index 2280.
    EXPECT_EQ(m.m_Indices[6 * 19 * 20], 19 * 42);
    EXPECT_EQ(m.m_Indices[6 * 19 * 20 + 4], 19 * 42 + 3);
}

TEST(EffectMesh, BoxFacesAndStripQuads)
{
    CEffectMesh m;
    ASSERT_TRUE(m.BuildBox(2, 4, 6));
    ExpectAt(m.m_Vertices[0], -1, -2, 3);
    ExpectAt(m.m_Vertices[22], 1, 2, 3);
    EXPECT_EQ(m.m_Indices[7], 6);
    EXPECT_EQ(m.m_Indices[35], 22);
    // Building again replaces the box. Four quads over a length of 8 are 2 wide and share no
    // vertices: quad 3 holds vertices 12 to 15 and spans x from 2 to 4, u from 0.75 to 1.
    ASSERT_TRUE(m.BuildStrip(4, 8, 2));
    ExpectAt(m.m_Vertices[4], -2, -1, 0);
    ExpectAt(m.m_Vertices[14], 4, 1, 0);
    EXPECT_EQ(m.m_Vertices[14].u, 1.0f);
    ExpectAt(m.m_Vertices[15], 2, 1, 0);
    EXPECT_EQ(m.m_Vertices[15].u, 0.75f);
    EXPECT_EQ(m.m_Indices[23], 15);
}

TEST(EffectMesh, RefusedSizesLeaveItEmpty)
{
    CEffectMesh m;
    ASSERT_TRUE(m.BuildQuad(1, 1));
    // A refused build also drops the quad made before it, so a caller is left with an empty mesh
    // and not a stale one.
    EXPECT_FALSE(m.BuildStrip(-1, 1, 1));
    EXPECT_EQ(m.m_iVertexCount, 0);
    EXPECT_TRUE(m.m_Vertices.empty());
    EXPECT_FALSE(m.BuildStrip(8193, 1, 1)) << "more vertices than 16-bit indices reach";
    // 8192 quads use 32768 vertices, so the highest index is 32767, the largest an int16_t holds.
    EXPECT_TRUE(m.BuildStrip(8192, 1, 1));
    EXPECT_FALSE(m.Allocate(-1, 0, 0));
    EXPECT_EQ(m.m_iIndexCount, 0);
}

TEST(EffectMesh, InPlaceEditsReachEveryVertex)
{
    CEffectMesh m;
    ASSERT_TRUE(m.BuildQuad(2, 2));
    m.Translate(1, 2, 3);
    ExpectAt(m.m_Vertices[0], 0, 1, 3);
    EffectMatrix t;
    for (int i = 0; i < 16; ++i)
        t.m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    // Doubles x and moves z by -3. The translation sits in row 3 of the matrix, so vertex 2 goes
    // from (2, 3, 3) to (4, 3, 0).
    t(0, 0) = 2.0f;
    t(3, 2) = -3.0f;
    m.Transform(t);
    ExpectAt(m.m_Vertices[2], 4, 3, 0);
    m.ScrollTexture(0.5f, -0.25f);
    EXPECT_EQ(m.m_Vertices[2].u, 1.5f);
    EXPECT_EQ(m.m_Vertices[2].v, 0.75f);
    m.SetColour(1, 0.5f, 0, 1);
    for (const EffectMeshVertex& v : m.m_Vertices)
        EXPECT_EQ(v.uColour, 0xFFFF7F00u);
}

TEST(EffectMesh, ColourPacking)
{
    // Alpha in the top byte, then red, green, blue.
    EXPECT_EQ(PackColourF(1, 0.5f, 0, 1), 0xFFFF7F00u);
    // Components are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 0x7F. Values out
    // of range are clamped, and NaN counts as 0.
    EXPECT_EQ(PackColourF(0.5f, 0, 0, 1), 0xFF7F0000u);
    EXPECT_EQ(PackColour(300, -4, 0, 255), 0xFFFF0000u);
    EXPECT_EQ(PackColour(1, 2, 3, 4), 0x04010203u);
    EXPECT_EQ(PackColourF(-1, 2, 0.999f, 0), 0x0000FFFEu);
    EXPECT_EQ(PackColourF(std::nanf(""), 0, 0, 1), 0xFF000000u);
}

class EffectMeshNode : public ::testing::Test
{
  protected:
    void SetUp() override { SetEffectEnvironment(1, SCENE, 7, 8); }
    void TearDown() override { SetEffectEnvironment(0, 0, 0, 0); }
    static const int SCENE = 0x03000001;
    qmtest::RecordingEffectEngine engine;
};

TEST_F(EffectMeshNode, MeshNodeCarriesVerticesAndMaterialRecordsAndStartsHidden)
{
    CChannelData d;
    d.m_Material.m_iEngineMaterial = 42;
    d.m_Material.m_iFaceMode = 3;
    ASSERT_TRUE(d.m_Mesh.BuildQuad(2, 2));
    d.m_Mesh.SetColour(1, 0, 0.2f, 0.5f);
    int iNode = CreateMeshNode(SCENE, &d, true, false);
    EXPECT_EQ(iNode, 500);
    // The whole list is compared, so an extra call or a changed order fails as well.
    const std::vector<std::string> expected = {"node 50331649 7 8", "triangles 500 4 2", "viewcheck 500 0",
                                               "visible 500 0", "option 500 5 0"};
    EXPECT_EQ(engine.calls, expected);
    // Eight floats per vertex: position, then red, green and blue, then u and v. Alpha is not
    // among them, and blue comes back from its packed byte as 51 / 255.
    ASSERT_EQ(engine.nodeVertices.size(), 32u);
    EXPECT_EQ(engine.nodeVertices[8], 1.0f) << "x of vertex 1";
    EXPECT_EQ(engine.nodeVertices[3], 1.0f);
    EXPECT_EQ(engine.nodeVertices[4], 0.0f);
    EXPECT_FLOAT_EQ(engine.nodeVertices[5], 51.0f / 255.0f);
    EXPECT_EQ(engine.nodeVertices[22], 1.0f) << "u of vertex 2";
    // Five integers per triangle: material, face mode and three vertex indices.
    const std::vector<int32_t> records = {42, 3, 0, 1, 2, 42, 3, 0, 2, 3};
    EXPECT_EQ(engine.nodeRecords, records);
    EXPECT_EQ(d.m_Material.m_uOwnsEngineMaterial, 0) << "the node owns the material now";
}

TEST_F(EffectMeshNode, NothingIsMadeWithoutSceneDataMeshOrNode)
{
    CChannelData d;
    EXPECT_EQ(CreateMeshNode(SCENE, &d, false, false), 0) << "empty mesh";
    EXPECT_EQ(CreateMeshNode(SCENE, nullptr, false, false), 0);
    ASSERT_TRUE(d.m_Mesh.BuildQuad(1, 1));
    EXPECT_EQ(CreateMeshNode(0, &d, false, false), 0);
    EXPECT_TRUE(engine.calls.empty()) << "the scene gains no node";
    // A next node of 0 makes the engine refuse. The attempt is the one call recorded, and the
    // material stays with the channel data because no node took it over.
    engine.iNextNode = 0;
    EXPECT_EQ(CreateMeshNode(SCENE, &d, false, false), 0);
    EXPECT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(d.m_Material.m_uOwnsEngineMaterial, 1);
    EXPECT_EQ(CreateBoardNode(SCENE, &d, 1, 1, false, false), 0);
    d.m_Mesh.Release();
    EXPECT_EQ(CreateMeshNodeWithMaterial(SCENE, &d.m_Mesh, 1, 1, false, false), 0);
}

TEST_F(EffectMeshNode, GivenMaterialAndBoard)
{
    CEffectMesh m;
    ASSERT_TRUE(m.BuildBox(1, 1, 1));
    EXPECT_EQ(CreateMeshNodeWithMaterial(SCENE, &m, 9, 2, false, true), 500);
    ASSERT_EQ(engine.nodeRecords.size(), 60u);
    EXPECT_EQ(engine.nodeRecords[55], 9);
    EXPECT_EQ(engine.nodeRecords[56], 2);
    EXPECT_EQ(engine.calls.back(), "option 500 10 0");

    CChannelData d;
    std::strcpy(d.m_Material.m_acTextureName, "fx\\spark.tga");
    EXPECT_EQ(CreateBoardNode(SCENE, &d, 3, 4, false, false), 501);
    // The board asks for the texture by its bare name, with folder and extension cut off.
    EXPECT_TRUE(engine.Saw("board 501 3.000000 4.000000 spark"));
    EXPECT_EQ(d.m_Material.m_iEngineMaterial, 77);
    EXPECT_EQ(d.m_Material.m_uOwnsEngineMaterial, 0);
}
} // namespace
