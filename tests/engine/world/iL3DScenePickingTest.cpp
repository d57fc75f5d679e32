/*
 * Checks how a scene turns a viewport pixel or a world-space ray into a node, a vertex or a point.
 * The fixture registers a viewport and creates a camera, and the pixel tests pass both ids, while
 * the world-ray tests need neither. Most targets sit on the camera's axis, so the centre pixel
 * (400, 300) reaches them and depth alone decides between them. Candidate lists often put the
 * farther node first, so that a result taken from list order would be noticed. Expected points are
 * worked out by hand from the size of the near plane and scaled by depth.
 */
#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iL3DTerrain.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyViewport.h"
#include "support/NodeFixtures.h"
#include "support/TerrainFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
using Vec = std::array<float, 3>;

// A camera at the origin looking down -z (near 2, focal length 50, aperture 0.86, aspect 1.33) into a
// viewport of 800 x 600.
struct iL3DScenePickingTest : qmtest::NodeScene
{
    // The viewport must be registered before any test runs, since scene calls name it by id and
    // not by pointer.
    iL3DScenePickingTest() : viewport(&world, 0, 0, 800, 600)
    {
        uViewport = KxRegisterViewport(&viewport);
        uCamera = scene.CreateCamera(0);
        pCamera = Find<iL3DCamera>(uCamera);
    }
    // The registry was given the address of a member, so the entry has to go before that member is
    // destroyed.
    ~iL3DScenePickingTest() override { KxUnregisterViewport(&viewport); }

    // Half the width of the near plane: 1.72 / 3.937 = about 0.4369. Half the height is that over
    // 1.33, about 0.3285. At depth d both grow by d / 2, so at depth 10 they are five times as
    // large.
    float HalfWidth() const { return 2.0f * 0.86f / (50.0f / 12.7f); }
    float HalfHeight() const { return HalfWidth() / 1.33f; }

    // REPLACE sets the position outright instead of adding to it. The node has no geometry, yet
    // the box tests hit it, so the bounding box it starts with is enough for them.
    iL3DNode* NodeAt(float x, float y, float z)
    {
        iL3DNode* n = NewNode();
        n->Translate(x, y, z, REPLACE);
        return n;
    }
    // A node at the place with one triangle (-1,-1), (1,-1), (0,1) in its z = 0 plane, facing +z (the
    // camera) unless bBack.
    iL3DNode* TriangleAt(float x, float y, float z, bool bBack = false)
    {
        iL3DNode* n = NodeAt(x, y, z);
        qmtest::MeshArrays m;
        m.AddVertex(-1, -1, 0);
        m.AddVertex(1, -1, 0);
        m.AddVertex(0, 1, 0);
        // The vertices stay the same and only the winding changes: 0, 1, 2 runs counter-clockwise
        // seen from +z, and 0, 2, 1 clockwise.
        if (bBack)
            m.AddTriangle(0, 2, 1);
        else
            m.AddTriangle(0, 1, 2);
        qmtest::AddMeshArrays(n, m);
        return n;
    }
    static uint32_t Id(iL3DNode* n) { return KxGetNodeID(n); }
    // Compares component by component so that a failure names the axis along with the case.
    static void ExpectNear(const float* a, const Vec& b, const char* pWhat, float fTolerance = 1e-4f)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a[k], b[k], fTolerance) << pWhat << " component " << k;
    }

    iLSyViewport viewport;
    uint32_t uViewport = 0;
    uint32_t uCamera = 0;
    iL3DCamera* pCamera = nullptr;
};

TEST_F(iL3DScenePickingTest, RayCastMapsPixelsToPointsAtADepth)
{
    float p[3];
    // The return value is 0 here although the point is written, and 0 again for the refused calls
    // below. Success can be told only from the output array.
    EXPECT_EQ(scene.RayCast(uViewport, uCamera, 2, 0, 0, p), 0);
    ExpectNear(p, {-HalfWidth(), HalfHeight(), -2}, "top-left corner on the near plane");
    scene.RayCast(uViewport, uCamera, 2, 800, 600, p);
    ExpectNear(p, {HalfWidth(), -HalfHeight(), -2}, "bottom-right corner on the near plane");
    // Pixel (200, 150) is halfway from the centre to the top-left corner, and depth 8 is four
    // times the near distance: x = -0.4369 / 2 * 4 = about -0.874, y = about 0.657.
    scene.RayCast(uViewport, uCamera, 8, 200, 150, p);
    ExpectNear(p, {-HalfWidth() / 2 * 4, HalfHeight() / 2 * 4, -8}, "the near point scaled by depth / near");
    float untouched[3] = {7, 7, 7};
    EXPECT_EQ(scene.RayCast(0, uCamera, 10, 400, 300, untouched), 0);
    EXPECT_EQ(untouched[0], 7.0f) << "viewport 0 is the world's default one, and this world has none";

    // The centre pixel looks straight ahead, so depth 10 from a camera at z = 1 ends at z = -9,
    // with x taken from the camera.
    pCamera->Translate(5, 0, 1, REPLACE);
    scene.RayCast(uViewport, uCamera, 10, 400, 300, p);
    ExpectNear(p, {5, 0, -9}, "in world space");

    pCamera->Translate(0, 0, 0, REPLACE);
    pCamera->SetProjection(ORTHOGONAL);
    // In orthographic projection the scale factor is the full width of the view: 4 gives a half
    // width of 2 and a half height of 2 / 1.33, about 1.504. Depth changes z alone, so nothing is
    // scaled by 5 / 2.
    pCamera->SetScaleFactor(4);
    scene.RayCast(uViewport, uCamera, 5, 0, 0, p);
    ExpectNear(p, {-2, 2 / 1.33f, -5}, "orthographic corner");

    EXPECT_EQ(scene.RayCast(uViewport, 0x09ffffffu, 5, 0, 0, untouched), 0);
    EXPECT_EQ(scene.RayCast(uViewport, Id(NewNode()), 5, 0, 0, untouched), 0) << "not a camera";
    // The same array went through the calls with no viewport, an unknown camera id and a node that
    // is no camera, so one check covers the three.
    EXPECT_EQ(untouched[0], 7.0f);
}

TEST_F(iL3DScenePickingTest, HitTestNodeTakesTheNearestBoxFace)
{
    iL3DNode* far = NodeAt(0, 0, -20);
    iL3DNode* near = NodeAt(0, 0, -10);
    uint32_t hit = 0;
    // A null list with count 0 means no candidates are given, and the scene looks for them itself.
    ASSERT_EQ(scene.HitTestNode(uViewport, uCamera, nullptr, 0, 400, 300, &hit), 1);
    EXPECT_EQ(hit, Id(near)) << "every visible node by traversal";
    const uint32_t farFirst[2] = {Id(far), Id(near)};
    ASSERT_EQ(scene.HitTestNode(uViewport, uCamera, farFirst, 2, 400, 300, &hit), 1);
    EXPECT_EQ(hit, Id(near));
    EXPECT_EQ(scene.HitTestNode(uViewport, uCamera, farFirst, 1, 400, 300, &hit), 1);
    EXPECT_EQ(hit, Id(far)) << "only the first candidate counted";
    // At depth 10 the ray through pixel (0, 0) is already about 2.18 left of the axis and 1.64
    // above it, and twice that at depth 20.
    EXPECT_EQ(scene.HitTestNode(uViewport, uCamera, farFirst, 2, 0, 0, &hit), 0) << "a corner pixel misses";

    // A stale id ends the candidates.
    const uint32_t stale[3] = {Id(far), 0x09ffffffu, Id(near)};
    ASSERT_EQ(scene.HitTestNode(uViewport, uCamera, stale, 3, 400, 300, &hit), 1);
    // The near node comes after the unknown id and would have won on depth. Getting the far one
    // shows that candidates are not merely skipped but cut off there.
    EXPECT_EQ(hit, Id(far));

    // Equal depth: the earlier candidate.
    iL3DNode* twin = NodeAt(0, 0, -10);
    // Both orders are tried, so neither the id nor the order of creation can be what settles the
    // tie.
    const uint32_t pair[2] = {Id(twin), Id(near)};
    scene.HitTestNode(uViewport, uCamera, pair, 2, 400, 300, &hit);
    EXPECT_EQ(hit, Id(twin));
    const uint32_t swapped[2] = {Id(near), Id(twin)};
    scene.HitTestNode(uViewport, uCamera, swapped, 2, 400, 300, &hit);
    EXPECT_EQ(hit, Id(near));

    // Wholly between the camera and its near plane.
    iL3DNode* close = NodeAt(0, 0, -1);
    // The box spans z from -1.5 to -0.5, while the near plane lies at z = -2.
    close->SetBoundingBox(-0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f);
    const uint32_t onlyClose[1] = {Id(close)};
    EXPECT_EQ(scene.HitTestNode(uViewport, uCamera, onlyClose, 1, 400, 300, &hit), 0);

    EXPECT_EQ(scene.HitTestNode(uViewport, 0x09ffffffu, nullptr, 0, 400, 300, &hit), 0);
    EXPECT_EQ(scene.HitTestNode(0x02ffffffu, uCamera, nullptr, 0, 400, 300, &hit), 0);
}

TEST_F(iL3DScenePickingTest, AnEmptyViewportOrWindowPicksNothing)
{
    iLSyViewport empty(&world, 0, 0, 0, 0);
    const uint32_t uEmpty = KxRegisterViewport(&empty);
    // A node straight ahead, so a miss can come only from the empty size and not from an empty
    // scene.
    NodeAt(0, 0, -10);
    uint32_t hit = 0;
    float p[3];
    EXPECT_EQ(scene.HitTestNode(uEmpty, uCamera, nullptr, 0, 0, 0, &hit), 0);
    EXPECT_EQ(scene.HitTestNodePrimitive(uEmpty, uCamera, nullptr, 0, 0, 0, &hit, p), 0);
    // The equal pair -1, -1 leaves the camera's window without width, this time with a viewport of
    // normal size.
    pCamera->SetScreenRange(-1, -1, 0, 2);
    EXPECT_EQ(scene.HitTestNode(uViewport, uCamera, nullptr, 0, 400, 300, &hit), 0);
    // The viewport is a local, so it must leave the registry before the test returns. The checks
    // above are EXPECT and not ASSERT, so a failing one still gets here.
    KxUnregisterViewport(&empty);
}

TEST_F(iL3DScenePickingTest, PrimitivesNearestTriangleAndNeverABackFacingOne)
{
    iL3DNode* far = TriangleAt(0, 0, -20);
    iL3DNode* near = TriangleAt(0, 0, -10);
    uint32_t hit = 0;
    float p[3];
    const uint32_t both[2] = {Id(far), Id(near)};
    // Pixel 450 is 50 of 400 right of the centre, an eighth of the half width. At depth 10 that is
    // 0.4369 / 8 * 5 = about 0.273, inside the triangle, which reaches from -0.5 to 0.5 at y = 0.
    ASSERT_EQ(scene.HitTestNodePrimitive(uViewport, uCamera, both, 2, 450, 300, &hit, p), 1);
    EXPECT_EQ(hit, Id(near));
    ExpectNear(p, {HalfWidth() / 8 * 5, 0, -10}, "the hit on the near triangle");

    iL3DNode* back = TriangleAt(0, 0, -5, true);
    const uint32_t onlyBack[1] = {Id(back)};
    EXPECT_EQ(scene.HitTestNodePrimitive(uViewport, uCamera, onlyBack, 1, 400, 300, &hit, p), 0);
    // The back-facing triangle is both first in the list and nearest, at depth 5, so it would win
    // if facing were ignored or tested only after the nearest had been chosen.
    const uint32_t withBack[3] = {Id(back), Id(far), Id(near)};
    ASSERT_EQ(scene.HitTestNodePrimitive(uViewport, uCamera, withBack, 3, 400, 300, &hit, p), 1);
    EXPECT_EQ(hit, Id(near)) << "the nearer back face is passed over";

    // The same candidates along the same line, now given as a world-space origin and direction,
    // must give the same answers without a viewport or camera.
    const float origin[3] = {0, 0, 0}, down[3] = {0, 0, -1};
    EXPECT_EQ(scene.RayIntersectNodePrimitive(onlyBack, 1, origin, down, &hit, p), 0);
    ASSERT_EQ(scene.RayIntersectNodePrimitive(withBack, 3, origin, down, &hit, p), 1);
    EXPECT_EQ(hit, Id(near));
    ExpectNear(p, {0, 0, -10}, "world ray hit");
}

TEST_F(iL3DScenePickingTest, PrimitivesBoardsAndLines)
{
    iL3DNode* boardNode = NodeAt(0, 0, -10);
    auto* pBoard = new iL3DBoard;
    pBoard->m_fWidth = pBoard->m_fHeight = 2;
    auto* e = new iL3DElement;
    // The kind says what m_pData points to, so the two must be set as a matching pair.
    e->m_iKind = BOARD;
    e->m_pData = pBoard;
    boardNode->AppendElement(e);
    uint32_t hit = 0;
    float p[3];
    const uint32_t boards[1] = {Id(boardNode)};
    ASSERT_EQ(scene.HitTestNodePrimitive(uViewport, uCamera, boards, 1, 410, 290, &hit, p), 1);
    EXPECT_EQ(hit, Id(boardNode));
    // Pixel (410, 290) meets the board about 0.055 right of and above its middle, but the reported
    // point is the board's own and not the place that was hit.
    ExpectNear(p, {0, 0, -10}, "the board's offset point");
    // At depth 10 this pixel lies about 1.64 left and 1.10 up, beyond the board's half size of 1.
    EXPECT_EQ(scene.HitTestNodePrimitive(uViewport, uCamera, boards, 1, 100, 100, &hit, p), 0);

    iL3DNode* lineNode = NodeAt(0, 0, -10);
    auto* pLines = new iL3DLines;
    // Two points of three floats each make one segment, in the node's own space.
    pLines->m_Points = {-0.5f, 0, 0, 0.5f, 0, 0};
    auto* l = new iL3DElement;
    l->m_iKind = LINES;
    l->m_pData = pLines;
    lineNode->AppendElement(l);
    const uint32_t lines[1] = {Id(lineNode)};
    ASSERT_EQ(scene.HitTestNodePrimitive(uViewport, uCamera, lines, 1, 400, 300, &hit, p), 1);
    ExpectNear(p, {0, 0, -10}, "the segment's midpoint");
    // Five pixels are about 0.027 units at depth 10, and even that is too far from the line to
    // count.
    EXPECT_EQ(scene.HitTestNodePrimitive(uViewport, uCamera, lines, 1, 400, 305, &hit, p), 0)
        << "off the line";
}

TEST_F(iL3DScenePickingTest, VertexWithinTheTolerance)
{
    iL3DNode* far = TriangleAt(0, 0, -20);
    iL3DNode* near = TriangleAt(0, 0, -10);
    const uint32_t both[2] = {Id(far), Id(near)};
    uint32_t hit = 0;
    float v[3];
    // No vertex projects onto the centre pixel, so a tolerance of 0 finds nothing although the ray
    // passes through both triangles.
    EXPECT_EQ(scene.HitTestNodeVertex(uViewport, uCamera, both, 2, 400, 300, 0, &hit, v), 0) << "tolerance 0";
    // 1000 pixels cover the whole viewport, so vertices of both triangles qualify and depth must
    // decide. The near triangle's three vertices share that depth, which is why only z is checked.
    ASSERT_EQ(scene.HitTestNodeVertex(uViewport, uCamera, both, 2, 400, 300, 1000, &hit, v), 1);
    EXPECT_EQ(hit, Id(near)) << "the vertex nearest in depth";
    EXPECT_NEAR(v[2], -10, 1e-4f);
    // The top vertex (0, 1) of the near triangle lies above the centre: a small tolerance around it.
    near->SetBoundingBox(-2, 2, -2, 2, -1, 1);
    // 300 / (0.3285 * 5) is about 182.7 pixels per unit, so the vertex one unit up is looked for
    // at y = 300 - 183 = 117. The tolerance of 3 absorbs the rounding, and the far triangle's top
    // vertex is near y = 209, out of reach.
    const float fPixelsPerUnit = 300.0f / (HalfHeight() * 5); // at depth 10
    const int y = 300 - static_cast<int>(std::lround(fPixelsPerUnit));
    ASSERT_EQ(scene.HitTestNodeVertex(uViewport, uCamera, both, 2, 400, y, 3, &hit, v), 1);
    ExpectNear(v, {0, 1, -10}, "the top vertex in world space");
}

TEST_F(iL3DScenePickingTest, WorldRayAgainstOrientedBoxes)
{
    iL3DNode* a = NodeAt(0, 0, 0);
    iL3DNode* b = NodeAt(0, 0, -5);
    uint32_t hit = 0;
    const float above[3] = {0, 0, 10}, down[3] = {0, 0, -1}, up[3] = {0, 0, 1}, aside[3] = {5, 5, 10};
    // The farther node is first again: from z = 10 the box centres are 10 and 15 away.
    const uint32_t both[2] = {Id(b), Id(a)};
    ASSERT_EQ(scene.RayIntersectNode(both, 2, above, down, &hit), 1);
    EXPECT_EQ(hit, Id(a)) << "the nearest box centre";
    EXPECT_EQ(scene.RayIntersectNode(both, 2, above, up, &hit), 0) << "pointing away";
    EXPECT_EQ(scene.RayIntersectNode(both, 2, aside, down, &hit), 0);
    EXPECT_EQ(scene.RayIntersectNode(both, 2, nullptr, down, &hit), 0);
    EXPECT_EQ(scene.RayIntersectNode(both, 2, above, nullptr, &hit), 0);

    // A box long along the node's local x is long along world x (x is paired with its own half extent).
    iL3DNode* beam = NodeAt(20, 0, 0);
    // The box covers x from 15 to 25 and y from -1 to 1. The ray at x = 24 hits and the one at y =
    // 4 misses; with the extents swapped, both results would be reversed.
    beam->SetBoundingBox(-5, 5, -1, 1, -1, 1);
    const uint32_t onlyBeam[1] = {Id(beam)};
    const float overEnd[3] = {24, 0, 10}, overSide[3] = {20, 4, 10};
    EXPECT_EQ(scene.RayIntersectNode(onlyBeam, 1, overEnd, down, &hit), 1);
    EXPECT_EQ(scene.RayIntersectNode(onlyBeam, 1, overSide, down, &hit), 0);
}

TEST_F(iL3DScenePickingTest, TerrainRayCheckHitsItsOwnTrianglesOnly)
{
    auto* t = Find<iL3DTerrain>(scene.CreateTerrain(nullptr, -1));
    qmtest::AddMeshArrays(t, qmtest::FlatGrid(4, 4, 10));
    TriangleAt(14, 16, 5); // above the ground, in the way, but not the terrain
    float p[3];
    const float from[3] = {14, 16, 10}, down[3] = {0, 0, -1}, up[3] = {0, 0, 1}, below[3] = {14, 16, -10};
    // The ray crosses the loose triangle at z = 5 before it reaches the ground, yet the hit is at
    // z = 0, because the terrain tests its own mesh and not the scene.
    ASSERT_EQ(t->RayCheck(from, down, p), 1);
    ExpectNear(p, {14, 16, 0}, "on the ground");
    EXPECT_EQ(t->RayCheck(below, up, p), 0) << "the ground's back side";
    EXPECT_EQ(t->RayCheck(nullptr, down, p), 0);
    EXPECT_EQ(t->RayCheck(from, nullptr, p), 0);
}
} // namespace
