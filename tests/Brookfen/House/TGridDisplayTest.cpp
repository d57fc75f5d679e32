// The grid display's tile mesh and materials, read back from the engine node on the recording device.
#include "Brookfen/House/TGridDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DKxUtil.h"
#include "engine/objects/iL3DElement.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnNode.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"

namespace
{
// First corner and side length of one square tile, which the tests compare instead of raw
// vertices.
struct Tile
{
    float x, y, z, fSize;
};

// Read copies an engine node's triangles into plain vectors, and Tiles folds those vertices back
// into one square per four corners. The tests can then check positions, counts and face materials
// from the node id alone.
class GridDisplayTest : public qmtest::G3DSceneFixture
{
  protected:
    struct Mesh
    {
        // Zero until read, so a node without triangle data comes back as an empty mesh.
        int iVertices = 0;
        std::vector<iL3DFace> vFaces;
        // One entry per vertex with eight floats: position at 0 to 2, normal at 3 to 5, texture
        // corner at 6 and 7.
        std::vector<std::vector<float>> vVertices;
    };

    static Mesh Read(NODEid id)
    {
        Mesh m;
        LFnNode node;
        node.SetObjectID(id);
        // Without vertex data the pointers below must not be dereferenced, so the still empty mesh
        // is returned.
        if (!node.GetTriangleData(TRIANGLE_VERTEX_NUMBER))
            return m;
        m.iVertices = *static_cast<int*>(node.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
        // The stride counts floats, not bytes, because it is added to a float pointer below. A
        // stored vertex may be longer than the eight floats copied from it.
        const int iStride = *static_cast<int*>(node.GetTriangleData(TRIANGLE_VERTEX_LENGTH));
        const float* pV = static_cast<const float*>(node.GetTriangleData(TRIANGLE_VERTEX));
        for (int i = 0; i < m.iVertices; ++i)
            m.vVertices.emplace_back(pV + i * iStride, pV + i * iStride + 8);
        const int iFaces = *static_cast<int*>(node.GetTriangleData(TRIANGLE_FACE_NUMBER));
        const iL3DFace* pF = static_cast<const iL3DFace*>(node.GetTriangleData(TRIANGLE_FACE));
        for (int i = 0; i < iFaces; ++i)
            m.vFaces.push_back(pF[i]);
        return m;
    }

    // Corner 1 of each tile, in row order, with its side from corner 3.
    static std::vector<Tile> Tiles(const Mesh& m)
    {
        std::vector<Tile> v;
        // Adding 3 to k, rather than subtracting it from the unsigned size, keeps an empty mesh
        // from wrapping round to a huge limit. An incomplete last group of four is left out.
        for (size_t k = 0; k + 3 < m.vVertices.size(); k += 4)
        {
            const std::vector<float>& a = m.vVertices[k];
            // Corner 3 lies diagonally opposite corner 1, so the x difference gives the side, and
            // the y difference must match it for the tile to be square.
            const std::vector<float>& c = m.vVertices[k + 2];
            v.push_back({a[0], a[1], a[2], c[0] - a[0]});
            EXPECT_FLOAT_EQ(c[1] - a[1], c[0] - a[0]);
        }
        return v;
    }
};

TEST_F(GridDisplayTest, TheColourFormPutsShiftedTilesInsideEachCell)
{
    LogCapture log;
    // Half of a 3 by 2 field of 20-unit cells is 30 by 20, so this shift centres the field on the
    // origin and lifts it by 1.
    const float afShift[3] = {-3 * 10.0f, -2 * 10.0f, 1.0f};
    TGridDisplay display(3, 2, 20.0f, 255, 255, 0, afShift);
    EXPECT_EQ(1.0f, display.GetGap());
    ASSERT_NE(nullptr, display.GetG3DNode());
    EXPECT_EQ(display.GetG3DNode(), display.Object());
    EXPECT_TRUE(display.GetG3DNode()->IIsNodeID(display.GetNodeId()));

    const Mesh m = Read(display.GetNodeId());
    // Six tiles with four corners of their own and two triangles each give 24 vertices and 12
    // faces.
    EXPECT_EQ(24, m.iVertices);
    ASSERT_EQ(12u, m.vFaces.size());
    const std::vector<Tile> tiles = Tiles(m);
    ASSERT_EQ(6u, tiles.size());
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
        {
            // The gap of 1 comes off both ends of a 20-unit cell, leaving an 18-unit tile. Tile
            // (2,1) starts at x 2*20+1-30 = 11 and y 1*20+1-20 = 1.
            const Tile& t = tiles[j * 3 + i];
            EXPECT_FLOAT_EQ(i * 20.0f + 1 - 30, t.x) << i << "," << j;
            EXPECT_FLOAT_EQ(j * 20.0f + 1 - 20, t.y) << i << "," << j;
            EXPECT_FLOAT_EQ(1.0f, t.z);
            EXPECT_FLOAT_EQ(18.0f, t.fSize);
        }
    // Corners: up normals and texture corners (0,0) (1,0) (1,1) (0,1); triangles 1-2-3 and 3-4-1.
    const float afTex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(1.0f, m.vVertices[k][5]);
        EXPECT_EQ(afTex[k][0], m.vVertices[k][6]);
        EXPECT_EQ(afTex[k][1], m.vVertices[k][7]);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2}),
              std::vector<int>(m.vFaces[0].m_aiVertex, m.vFaces[0].m_aiVertex + 3));
    EXPECT_EQ((std::vector<int>{2, 3, 0}),
              std::vector<int>(m.vFaces[1].m_aiVertex, m.vFaces[1].m_aiVertex + 3));
    for (const iL3DFace& f : m.vFaces)
        EXPECT_EQ(display.GetMaterial(), f.m_iMaterial);

    // Yellow in all four colours, shininess 32.
    LFnMaterial material;
    // Binding a wrapper to the id reads the colours back from the engine, not from the display's
    // own record.
    material.SetObjectID(static_cast<uint32_t>(display.GetMaterial()));
    float afAmbient[3], afDiffuse[3], afSpecular[3], afEmissive[3], fShininess = 0;
    material.GetBasicData(afAmbient, afDiffuse, afSpecular, &fShininess, afEmissive);
    for (const float* p : {afAmbient, afDiffuse, afSpecular, afEmissive})
        EXPECT_EQ((std::vector<float>{1, 1, 0}), std::vector<float>(p, p + 3));
    EXPECT_EQ(32.0f, fShininess);
}

TEST_F(GridDisplayTest, TheTextureFormWithoutGapCoversEachCell)
{
    LogCapture log;
    TGridDisplay display;
    // The default constructor leaves the node unset, which InitGrid requires. No shift is given
    // here, so the first tile starts at 0,0 with z 0.
    display.InitGrid(2, 2, 20.0f, "gridunit", 0.0f);
    const std::vector<Tile> tiles = Tiles(Read(display.GetNodeId()));
    ASSERT_EQ(4u, tiles.size());
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
        {
            const Tile& t = tiles[j * 2 + i];
            EXPECT_FLOAT_EQ(i * 20.0f, t.x);
            EXPECT_FLOAT_EQ(j * 20.0f, t.y);
            EXPECT_FLOAT_EQ(0.0f, t.z);
            EXPECT_FLOAT_EQ(20.0f, t.fSize);
        }
    LFnMaterial material;
    material.SetObjectID(static_cast<uint32_t>(display.GetMaterial()));
    float afDiffuse[3];
    material.GetBasicData(nullptr, afDiffuse, nullptr, nullptr, nullptr);
    EXPECT_EQ((std::vector<float>{1, 1, 1}), std::vector<float>(afDiffuse, afDiffuse + 3));

    // A second field over the same display is a caller error.
    EXPECT_DEATH(display.InitGrid(2, 2, 20.0f, "gridunit", 0.0f), "m_pG3DNode1==0");
}

// Skips every cell the test marks, as the edit-area display skips blocked ones.
class SkippingDisplay : public TGridDisplay
{
  public:
    explicit SkippingDisplay(std::set<int> skip) : m_Skip(std::move(skip)) {}
    // InitGrid reaches this override by a virtual call, which works because the object is fully
    // constructed by then; from the base constructor the base version would run. A skipped cell
    // adds no quad, and the others keep the position given by their own i and j.
    NODEid CreateGridNode(int iXLen, int iYLen, float c, MATERIALid iMaterial) override
    {
        G3DGeometryMaker* pMaker = _NewMaker(iXLen, iYLen);
        for (int j = 0; j < iYLen; ++j)
            for (int i = 0; i < iXLen; ++i)
                if (!m_Skip.count(j * iXLen + i))
                    AddGridQuad(*pMaker, i * c + m_fGap, j * c + m_fGap, 1.0f, iMaterial, c - m_fGap);
        return _FinishMaker(pMaker);
    }
    // Cell numbers in row order, j * iXLen + i, so in a 2 by 2 grid 3 means cell (1,1).
    std::set<int> m_Skip;
};

TEST_F(GridDisplayTest, TheTextureFormBuildsThroughTheDerivedClassesGridNode)
{
    LogCapture log;
    // Leaving out cells 1 and 2 keeps cell 0 at (0,0) and cell 3 at (20,20). Their z of 1 comes
    // from the override, since the plain texture form gives 0.
    SkippingDisplay some({1, 2});
    some.InitGrid(2, 2, 20.0f, "gridunit", 0.0f);
    const std::vector<Tile> tiles = Tiles(Read(some.GetNodeId()));
    ASSERT_EQ(2u, tiles.size());
    EXPECT_FLOAT_EQ(0.0f, tiles[0].x);
    EXPECT_FLOAT_EQ(20.0f, tiles[1].x);
    EXPECT_FLOAT_EQ(20.0f, tiles[1].y);
    EXPECT_FLOAT_EQ(1.0f, tiles[1].z);

    // A grid with every cell skipped has no vertices but must still yield a node.
    SkippingDisplay none({0, 1, 2, 3});
    none.InitGrid(2, 2, 20.0f, "gridunit", 0.0f);
    EXPECT_EQ(0, Read(none.GetNodeId()).iVertices);
    EXPECT_NE(nullptr, none.GetG3DNode());
}

TEST_F(GridDisplayTest, SetColorReplacesTheFieldsMaterial)
{
    LogCapture log;
    const float afShift[3] = {0, 0, 0};
    TGridDisplay display(2, 1, 20.0f, 255, 255, 0, afShift);
    // Taken before SetColor, which puts a different material id in its place.
    const MATERIALid iOld = display.GetMaterial();
    display.SetColor(0, 128, 255);
    const MATERIALid iNew = display.GetMaterial();
    EXPECT_NE(iOld, iNew);
    EXPECT_EQ(1.0f, display.Opaque());
    const Mesh m = Read(display.GetNodeId());
    ASSERT_EQ(4u, m.vFaces.size());
    // A face left on the old id would keep drawing in the old colour.
    for (const iL3DFace& f : m.vFaces)
        EXPECT_EQ(iNew, f.m_iMaterial);
    LFnMaterial material;
    material.SetObjectID(static_cast<uint32_t>(iNew));
    float afDiffuse[3];
    material.GetBasicData(nullptr, afDiffuse, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(0.0f, afDiffuse[0]);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, afDiffuse[1]);
    EXPECT_FLOAT_EQ(1.0f, afDiffuse[2]);

    const float afA[3] = {0.1f, 0.2f, 0.3f}, afD[3] = {0.4f, 0.5f, 0.6f}, afS[3] = {0, 0, 1},
                afE[3] = {1, 0, 0};
    display.SetMaterialColors(afA, afD, afS, afE);
    float afOut[3], fShininess = 0;
    // The wrapper is still bound to iNew, so finding the new ambient here shows that
    // SetMaterialColors edits the current material in place, with shininess kept at 32.
    material.GetBasicData(afOut, nullptr, nullptr, &fShininess, nullptr);
    EXPECT_FLOAT_EQ(0.2f, afOut[1]);
    EXPECT_EQ(32.0f, fShininess);
}

// Components are divided by 255 and held to 0 to 1: 510 gives 2 and is cut to 1, -5 is raised to
// 0, and 51 gives 0.2.
TEST_F(GridDisplayTest, ColourComponentsAreScaledAndClamped)
{
    LFnMaterial material;
    material.SetObjectID(static_cast<uint32_t>(TGridDisplay::CreateColorMaterial(510, -5, 51)));
    float afAmbient[3];
    material.GetBasicData(afAmbient, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(1.0f, afAmbient[0]);
    EXPECT_FLOAT_EQ(0.0f, afAmbient[1]);
    EXPECT_FLOAT_EQ(0.2f, afAmbient[2]);
}

TEST_F(GridDisplayTest, AFullBuilderDropsTheRestOfATile)
{
    LogCapture log;
    // Room for six vertices takes the first tile's four corners and two of the second's. Neither
    // triangle of the second tile is stored, so the polygon count stays at 2.
    G3DGeometryMaker maker(6, 3, 0);
    TGridDisplay::AddGridQuad(maker, 0, 0, 0, 7, 10);
    TGridDisplay::AddGridQuad(maker, 20, 0, 0, 7, 10);
    EXPECT_EQ(6, maker.GetVertexCount());
    EXPECT_EQ(2, maker.GetPolygonCount());
    const int* p = maker.GetPolygonArray();
    // Each polygon takes five ints: the material 7, a 0, then its three corner indices.
    EXPECT_EQ((std::vector<int>{7, 0, 0, 1, 2, 7, 0, 2, 3, 0}), std::vector<int>(p, p + 10));
}
} // namespace
