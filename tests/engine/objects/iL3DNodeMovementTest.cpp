/*
 * Drives a node through free moves, turns, collision probes and walks over a terrain, and checks
 * both the returned code and the state left behind. The fixture builds nodes and small grid
 * terrains in the scene it inherits, and reads positions and directions back through GetPosition.
 * Terrain tests first place the node with PutOnTerrain, which records terrain, element and
 * triangle; the later walks start from that record. A refused move returns BLOCK or BOUNDARY, and
 * the tests compare the local matrix with a copy taken beforehand, byte for byte, to show that
 * nothing was left half done.
 */
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iL3DTerrain.h"
#include "engine/world/KxEngineTypes.h"
#include "support/NodeFixtures.h"
#include "support/TerrainFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using Vec = std::array<float, 3>;

struct iL3DNodeMovementTest : qmtest::NodeScene
{
    // Each reader asks GetPosition for one of its three outputs and passes null for the two it
    // does not want.
    Vec Position(iL3DNode* n)
    {
        Vec p{};
        n->GetPosition(p.data(), nullptr, nullptr);
        return p;
    }
    Vec Facing(iL3DNode* n)
    {
        Vec f{};
        n->GetPosition(nullptr, f.data(), nullptr);
        return f;
    }
    Vec Up(iL3DNode* n)
    {
        Vec u{};
        n->GetPosition(nullptr, nullptr, u.data());
        return u;
    }
    // The comparison is absolute and per component, so the default of 1e-4 suits unit vectors and
    // coordinates of a few tens; the slope test widens it for a position that was interpolated on
    // an incline.
    static void ExpectNear(const Vec& a, const Vec& b, const char* pWhat, float fTolerance = 1e-4f)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a[k], b[k], fTolerance) << pWhat << " component " << k;
    }
    iL3DNode* NodeAt(float x, float y, float z)
    {
        iL3DNode* n = NewNode();
        // REPLACE overwrites the whole local matrix, so the node stands unrotated at the point,
        // with its default facing of -y and up of +z.
        n->Translate(x, y, z, REPLACE);
        return n;
    }
    // The mesh has to be in the terrain before BuildAdjacency runs, because the links between
    // triangles are made from it. The walking tests rely on those links.
    iL3DTerrain* NewTerrain(const qmtest::MeshArrays& mesh, int iDepth = 4)
    {
        auto* t = Find<iL3DTerrain>(scene.CreateTerrain(nullptr, -1));
        qmtest::AddMeshArrays(t, mesh);
        t->BuildAdjacency(iDepth);
        return t;
    }
    // 40 x 40 units of flat ground at z = 0, squares of 10, from (x0, y0).
    iL3DTerrain* FlatTerrain(float x0 = 0, float y0 = 0)
    {
        return NewTerrain(qmtest::FlatGrid(4, 4, 10, x0, y0));
    }
    // The flat ground with the rows at y <= 10 raised to z = 60: a slope between y = 10 and y = 20.
    iL3DTerrain* SlopedTerrain()
    {
        // The heights are edited in the arrays before a terrain is made from them. A vertex takes
        // 8 floats, with y at offset 1 and z at offset 2. The rows y = 0 and y = 10 rise to 60, so
        // the ground falls by 60 over the 10 units up to y = 20, a gradient of 6.
        qmtest::MeshArrays m = qmtest::FlatGrid(4, 4, 10);
        for (int v = 0; v < m.VertexCount(); ++v)
            if (m.vertices[v * 8 + 1] <= 10.0f)
                m.vertices[v * 8 + 2] = 60.0f;
        return NewTerrain(m);
    }
    static uint32_t Id(iL3DNode* n) { return KxGetNodeID(n); }
};

// Right is the cross product of facing and up: for -y and +z that is (-1, 0, 0). When the two axes
// are parallel the product is zero and gives no direction, which is why the last case expects a
// fixed fallback.
TEST_F(iL3DNodeMovementTest, MovesFollowTheAxisCodes)
{
    struct Case
    {
        int iFacing, iUp;
        Vec right, facing;
    } cases[] = {
        {Z_AXIS, Y_AXIS, {-1, 0, 0}, {0, 0, 1}},     {NEG_Y_AXIS, Z_AXIS, {-1, 0, 0}, {0, -1, 0}},
        {NEG_Z_AXIS, Y_AXIS, {1, 0, 0}, {0, 0, -1}}, {X_AXIS, Z_AXIS, {0, -1, 0}, {1, 0, 0}},
        {Y_AXIS, NEG_Y_AXIS, {1, 0, 0}, {0, 1, 0}}, // parallel axes: right is X_AXIS
    };
    for (const Case& c : cases)
    {
        iL3DNode* n = NewNode();
        // The axis codes are set while the matrix is still the identity, so the expected vectors
        // can be written directly in world coordinates.
        n->m_iFrontAxis = c.iFacing;
        n->m_iUpAxis = c.iUp;
        EXPECT_EQ(n->MoveRight(2, 0, 0, 0, 0), WALK);
        ExpectNear(Position(n), {2 * c.right[0], 2 * c.right[1], 2 * c.right[2]}, "after the move right");
        EXPECT_EQ(n->MoveForward(3, 0, 0, 0, 0), WALK);
        EXPECT_EQ(n->MoveUp(-1, 0), WALK);
        Vec up{};
        KxAxisVector(up.data(), c.iUp, 3);
        Vec expected;
        // The sum of the three moves. For facing -y and up +z it is 2 * (-1, 0, 0) + 3 * (0, -1,
        // 0) - (0, 0, 1) = (-2, -3, -1).
        for (int k = 0; k < 3; ++k)
            expected[k] = 2 * c.right[k] + 3 * c.facing[k] - up[k];
        ExpectNear(Position(n), expected, "after the three moves");
    }
}

// Each turn gets a fresh node, so the expected vectors start from facing (0, -1, 0), up (0, 0, 1)
// and right (-1, 0, 0) and no turn builds on another. A positive angle carries facing towards
// right in TurnRight, facing towards up in TiltUp, and up towards right in Roll.
TEST_F(iL3DNodeMovementTest, TurnsAboutUpRightAndFacing)
{
    iL3DNode* n = NewNode();
    EXPECT_EQ(n->TurnRight(90, 0), WALK);
    ExpectNear(Facing(n), {-1, 0, 0}, "turned right: facing the old right");
    ExpectNear(Up(n), {0, 0, 1}, "turned right: up kept");

    iL3DNode* t = NewNode();
    t->TiltUp(90, 0);
    ExpectNear(Facing(t), {0, 0, 1}, "tilted up: facing up");
    ExpectNear(Up(t), {0, 1, 0}, "tilted up: up falls back");

    iL3DNode* r = NewNode();
    r->Roll(90, 0);
    ExpectNear(Facing(r), {0, -1, 0}, "rolled: facing kept");
    ExpectNear(Up(r), {-1, 0, 0}, "rolled: up leans to the right");
}

TEST_F(iL3DNodeMovementTest, TurningOntoADirection)
{
    const Vec facing = {0, -1, 0};
    // A quarter turn about +z, and the position put back afterwards.
    iL3DNode* n = NodeAt(5, 0, 0);
    const Vec east = {1, 0, 0};
    const Vec at = Position(n);
    // The turn from -y to +x is 90 degrees about +z, which maps (x, y) to (-y, x). Passing the
    // position makes the node turn on the spot; the call below without it shows the same turn
    // carrying (5, 0, 0) to (0, 5, 0).
    n->TurnFacingTo(at.data(), facing.data(), east.data());
    ExpectNear(Facing(n), east, "quarter turn");
    ExpectNear(Up(n), {0, 0, 1}, "quarter turn keeps up");
    ExpectNear({n->GetLocalMatrix()[0], n->GetLocalMatrix()[1], n->GetLocalMatrix()[2]}, {0, 1, 0},
               "x row turned");
    ExpectNear(Position(n), {5, 0, 0}, "position restored");

    // Without a position the turn also swings the translation round the origin.
    iL3DNode* swung = NodeAt(5, 0, 0);
    swung->TurnFacingTo(nullptr, facing.data(), east.data());
    ExpectNear(Position(swung), {0, 5, 0}, "translation turned with the node");

    // Opposite: a turn right by 180 degrees.
    iL3DNode* back = NewNode();
    const Vec north = {0, 1, 0};
    // Opposite vectors have a zero cross product and so define no turning axis. The expected
    // result keeps up, which fixes the axis as the node's own up direction.
    back->TurnFacingTo(nullptr, facing.data(), north.data());
    ExpectNear(Facing(back), north, "half turn");
    ExpectNear(Up(back), {0, 0, 1}, "half turn keeps up");

    // Onto itself: nothing changes at all.
    iL3DNode* same = NodeAt(1, 2, 3);
    // Twelve floats are the complete local matrix: three rows for the axes, then the translation
    // at indices 9 to 11.
    float before[12];
    std::memcpy(before, same->GetLocalMatrix(), sizeof(before));
    same->TurnFacingTo(nullptr, facing.data(), facing.data());
    // The check is on bytes, not within a tolerance: multiplying by a nearly exact identity could
    // already change the last bits and fail here.
    EXPECT_EQ(std::memcmp(before, same->GetLocalMatrix(), sizeof(before)), 0);

    // Up onto its opposite: a roll by 180 degrees.
    iL3DNode* flipped = NewNode();
    const Vec up = {0, 0, 1}, down = {0, 0, -1};
    // The half turn for up goes about the facing direction, so facing must come out unchanged
    // while up is reversed.
    flipped->TurnUpTo(nullptr, up.data(), down.data());
    ExpectNear(Up(flipped), down, "rolled over");
    ExpectNear(Facing(flipped), facing, "rolled over keeps facing");
}

TEST_F(iL3DNodeMovementTest, SetPositionMovesThenTurnsFacingThenUp)
{
    iL3DNode* n = NodeAt(1, 1, 1);
    const Vec p = {10, -4, 7}, f = {2, 0, 0}, u = {0, 0, 3};
    // The node starts at (1, 1, 1), so a position that was added instead of set would show. Facing
    // and up are passed with lengths 2 and 3; the node must end with unit vectors, as a length
    // left in would scale its matrix.
    n->SetPosition(p.data(), f.data(), u.data());
    ExpectNear(Position(n), p, "position");
    ExpectNear(Facing(n), {1, 0, 0}, "facing, normalised");
    ExpectNear(Up(n), {0, 0, 1}, "up, normalised");
    // A null argument skips its part, so three nulls are a valid call without effect.
    n->SetPosition(nullptr, nullptr, nullptr);
    ExpectNear(Position(n), p, "nothing asked, nothing changed");
}

TEST_F(iL3DNodeMovementTest, ProbedForwardMoveIntoAPartnerBlocksAndStays)
{
    iL3DNode* a = NewNode();        // faces -y, box -1..1
    iL3DNode* b = NodeAt(0, -5, 0); // spans y -6..-4
    // The arguments after the id are own mode, partner mode, own flag, partner flag. Here a's
    // moves are tested against b, while b's moves are not tested against a.
    ASSERT_EQ(a->SetCollisionWithNode(Id(b), NODE_COLLISION, NODE_COLLISION, 1, 0), 1);
    // The last argument switches the collision test on. After this step a spans y -3..-1, still 1
    // short of b's near side at -4.
    EXPECT_EQ(a->MoveForward(2, 0, 0, 0, 1), WALK);
    ExpectNear(Position(a), {0, -2, 0}, "first step is free");
    float before[12];
    std::memcpy(before, a->GetLocalMatrix(), sizeof(before));
    // This step would put a at y = -4, spanning -5..-3 and overlapping b between -5 and -4, so it
    // is refused as a whole and not shortened to the point of contact.
    EXPECT_EQ(a->MoveForward(2, 0, 0, 0, 1), BLOCK);
    EXPECT_EQ(std::memcmp(before, a->GetLocalMatrix(), sizeof(before)), 0) << "a blocked move moves nothing";
    // Without the collide flag the same move goes through.
    EXPECT_EQ(a->MoveForward(2, 0, 0, 0, 0), WALK);
    ExpectNear(Position(a), {0, -4, 0}, "moved into the partner");
    // The partner's own flag is off: its moves are not probed.
    const float offset[3] = {0, 5, 0};
    EXPECT_EQ(b->TestMoveCollision(offset), 0);
    // A null offset is accepted and reports no hit, although the two boxes overlap at this moment.
    EXPECT_EQ(a->TestMoveCollision(nullptr), 0);
}

// A turn moves no centre, but it can swing a long box into a neighbour. Unturned, a reaches y =
// 0.5 and b starts at 1; after 90 degrees the long side lies along y and reaches 3.
TEST_F(iL3DNodeMovementTest, TurnIntoAPartnerIsUndone)
{
    iL3DNode* a = NewNode();
    a->SetBoundingBox(-3, 3, -0.5f, 0.5f, -0.5f, 0.5f); // long along x
    iL3DNode* b = NodeAt(0, 2, 0);                      // its box reaches down to y = 1
    a->SetCollisionWithNode(Id(b), NODE_COLLISION, NODE_COLLISION, 1, 1);
    EXPECT_EQ(a->PerformCollision(), 0);
    // With the flag set the node is turned, tested and turned back, so both the facing and the
    // free state checked below must be those from before the call.
    EXPECT_EQ(a->TurnRight(90, 1), BLOCK);
    ExpectNear(Facing(a), {0, -1, 0}, "turn undone");
    EXPECT_EQ(a->PerformCollision(), 0);
    EXPECT_EQ(a->TurnRight(90, 0), WALK);
    // The same turn without the test succeeds and leaves the overlap in place, which proves that
    // the earlier BLOCK came from this partner.
    EXPECT_EQ(a->PerformCollision(), 1);
}

// A pair is stored twice, once in each node's list, with the modes and flags seen from that node's
// side. Setting, releasing and deleting must change both entries together, or one node would keep
// a pointer to a partner that no longer knows it.
TEST_F(iL3DNodeMovementTest, PartnerListsStaySymmetric)
{
    iL3DNode* a = NewNode();
    iL3DNode* b = NewNode();
    EXPECT_EQ(a->SetCollisionWithNode(Id(a), 0, 0, 1, 1), 0) << "not with itself";
    // The id has the type byte of a node, 0x09, but belongs to no live node, so the lookup has to
    // fail before any entry is made.
    EXPECT_EQ(a->SetCollisionWithNode(0x09ffffffu, 0, 0, 1, 1), 0) << "not with an unknown node";
    ASSERT_EQ(a->SetCollisionWithNode(Id(b), NODE_COLLISION, POLYGON_COLLISION, 1, 0), 1);
    // A second call for the same pair overwrites the settings instead of adding an entry, so both
    // counts stay at 1. The mirrored entry swaps the modes: a's own POLYGON_COLLISION is b's
    // partner mode.
    ASSERT_EQ(a->SetCollisionWithNode(Id(b), POLYGON_COLLISION, NODE_COLLISION, 0, 1), 1);
    ASSERT_EQ(a->GetCollisionCount(), 1);
    ASSERT_EQ(b->GetCollisionCount(), 1);
    const iL3DCollisionEntry& ea = a->GetCollisionEntries()[0];
    const iL3DCollisionEntry& eb = b->GetCollisionEntries()[0];
    EXPECT_EQ(ea.m_pNode, b);
    EXPECT_EQ(ea.m_iOwnMode, POLYGON_COLLISION);
    EXPECT_EQ(ea.m_iPartnerMode, NODE_COLLISION);
    EXPECT_EQ(ea.m_iFlag, 0);
    EXPECT_EQ(eb.m_pNode, a);
    EXPECT_EQ(eb.m_iOwnMode, NODE_COLLISION);
    EXPECT_EQ(eb.m_iPartnerMode, POLYGON_COLLISION);
    EXPECT_EQ(eb.m_iFlag, 1);

    // Either side may release the pair, whichever made it. The second release finds no entry and
    // returns 0.
    EXPECT_EQ(b->ReleaseCollisionWithNode(Id(a)), 1);
    EXPECT_EQ(a->GetCollisionCount(), 0);
    EXPECT_EQ(b->GetCollisionCount(), 0);
    EXPECT_EQ(b->ReleaseCollisionWithNode(Id(a)), 0);

    // Many partners, released in any order; a deleted partner leaves no entry behind.
    std::vector<iL3DNode*> partners;
    for (int i = 0; i < 20; ++i)
    {
        partners.push_back(NewNode());
        a->SetCollisionWithNode(Id(partners.back()), 0, 0, 1, 1);
    }
    EXPECT_EQ(a->GetCollisionCount(), 20);
    // Releasing the even indices 0 to 18 takes entries out from between others: 20 partners become
    // 10, those with odd indices.
    for (int i = 0; i < 20; i += 2)
        EXPECT_EQ(a->ReleaseCollisionWithNode(Id(partners[static_cast<std::size_t>(i)])), 1);
    EXPECT_EQ(a->GetCollisionCount(), 10);
    // partners[1] was not released, so the drop from 10 to 9 comes from the deletion itself.
    scene.DeleteNode(Id(partners[1]), 1);
    EXPECT_EQ(a->GetCollisionCount(), 9);
    for (int i = 0; i < a->GetCollisionCount(); ++i)
        EXPECT_NE(a->GetCollisionEntries()[i].m_pNode, nullptr);
    scene.DeleteNode(Id(a), 1);
    // partners[3] is another one that was not released; its list can be empty only because
    // deleting a removed the mirrored entry.
    EXPECT_EQ(partners[3]->GetCollisionCount(), 0);
}

TEST_F(iL3DNodeMovementTest, PolygonModesTestTrianglesAndRecordTheContact)
{
    // The partner: one triangle (0,0,0), (2,0,0), (0,2,0), moved by (10, 0, 0).
    iL3DNode* b = NewNode();
    qmtest::MeshArrays tri;
    tri.AddVertex(0, 0, 0);
    tri.AddVertex(2, 0, 0);
    tri.AddVertex(0, 2, 0);
    tri.AddTriangle(0, 1, 2);
    qmtest::AddMeshArrays(b, tri);
    b->Translate(10, 0, 0, REPLACE);

    // The box covers x 11.5..11.9 and y 1.5..1.9, inside the triangle's bounds of 10..12 and 0..2.
    // The long edge runs along (x - 10) + y = 2, and the nearest box corner gives 1.5 + 1.5 = 3,
    // so the box misses the triangle itself.
    iL3DNode* a = NodeAt(11.7f, 1.7f, 0);
    a->SetBoundingBox(-0.2f, 0.2f, -0.2f, 0.2f, -0.2f, 0.2f);
    a->SetCollisionWithNode(Id(b), NODE_COLLISION, NODE_COLLISION, 1, 1);
    EXPECT_EQ(a->PerformCollision(), 1) << "the boxes overlap beyond the triangle's long edge";
    // Setting the pair again changes its modes; neither node has to be moved or released first.
    a->SetCollisionWithNode(Id(b), NODE_COLLISION, POLYGON_COLLISION, 1, 1);
    EXPECT_EQ(a->PerformCollision(), 0) << "the triangle itself is not reached";
    a->SetCollisionWithNode(Id(b), POLYGON_COLLISION, NODE_COLLISION, 1, 1);
    EXPECT_EQ(a->PerformCollision(), 0) << "a has no triangles";

    // Now the box covers x 10.3..10.7 and y 0.3..0.7. The sum (x - 10) + y stays between 0.6 and
    // 1.4, below 2, so the whole cross-section lies inside the triangle.
    a->Translate(10.5f, 0.5f, 0, REPLACE);
    a->SetCollisionWithNode(Id(b), NODE_COLLISION, POLYGON_COLLISION, 1, 1);
    ASSERT_EQ(a->PerformCollision(), 1);
    float first[3], second[3];
    // The query is static: the contact is kept for the class, not per node, so it must be read
    // before another test can record a different one.
    iL3DNode::QueryLastCollision(first, second);
    // The third corner in world space, and the values after its position (the normal) as a point.
    EXPECT_FLOAT_EQ(first[0], 10);
    EXPECT_FLOAT_EQ(first[1], 2);
    EXPECT_FLOAT_EQ(first[2], 0);
    // The normal (0, 0, 1) goes through the partner's full matrix including its translation, which
    // gives (10, 0, 1) and not a direction.
    EXPECT_FLOAT_EQ(second[0], 10);
    EXPECT_FLOAT_EQ(second[1], 0);
    EXPECT_FLOAT_EQ(second[2], 1);

    // Triangles against triangles: a vertical triangle piercing the partner's.
    qmtest::MeshArrays wall;
    wall.AddVertex(-0.1f, -0.1f, -1);
    wall.AddVertex(0.1f, 0.1f, -1);
    wall.AddVertex(0, 0, 1);
    wall.AddTriangle(0, 1, 2);
    qmtest::AddMeshArrays(a, wall);
    a->SetCollisionWithNode(Id(b), POLYGON_COLLISION, POLYGON_COLLISION, 1, 1);
    EXPECT_EQ(a->PerformCollision(), 1);
    a->Translate(12.5f, 1.5f, 0, REPLACE); // beyond the long edge, boxes still close
    // The box of 11.5..13.5 by 0.5..2.5 overlaps the partner's bounds again, so the box test
    // cannot rule the pair out and the miss has to come from the triangles.
    a->SetBoundingBox(-1, 1, -1, 1, -1, 1);
    EXPECT_EQ(a->PerformCollision(), 0);
}

// ---------------------------------------------------------------- terrain

TEST_F(iL3DNodeMovementTest, PutOnTerrainCastsDownTheUpAxis)
{
    // The ray starts at the node and runs against its up axis. It meets the ground at z = 0 below
    // (14, 16), and the height argument 2 lifts the node to z = 2.
    iL3DTerrain* t = FlatTerrain();
    iL3DNode* n = NodeAt(14, 16, 100);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 2), 1);
    ExpectNear(Position(n), {14, 16, 2}, "standing at the height");
    EXPECT_EQ(n->m_pTerrain, t);
    EXPECT_EQ(n->m_pTerrainElement, t->GetFirstElement());
    // Row 1, column 1 of a grid 4 wide is square 5, whose triangles are 10 and 11. Within the
    // square the node is at (4, 6), and y greater than x selects the second.
    EXPECT_EQ(n->m_iTerrainTriangle, 11); // square (1, 1), the triangle above its diagonal

    iL3DNode* off = NodeAt(50, 50, 100);
    // The terrain pointer is set by hand so that the failed cast can be seen to clear it, together
    // with the triangle index, instead of leaving an old record.
    off->m_pTerrain = t;
    EXPECT_EQ(off->PutOnTerrain(Id(t), 2), 0);
    EXPECT_EQ(off->m_pTerrain, nullptr);
    EXPECT_EQ(off->m_iTerrainTriangle, -1);
    ExpectNear(Position(off), {50, 50, 100}, "not moved");

    iL3DNode* below = NodeAt(14, 16, -5); // the ray goes down, away from the ground
    EXPECT_EQ(below->PutOnTerrain(Id(t), 2), 0);

    // The world is declared before the scene that is given its address, so it is destroyed after
    // that scene.
    iLSyGameWorld otherWorld;
    iL3DScene other(&otherWorld, 1);
    iL3DNode* stranger = KxFindNode(other.CreateNode(0));
    // The stranger hangs over ground that a ray would hit, so the refusal must come from the scene
    // check and not from a miss.
    stranger->Translate(14, 16, 100, REPLACE);
    EXPECT_EQ(stranger->PutOnTerrain(Id(t), 2), 0) << "a terrain of another scene";
    EXPECT_EQ(n->PutOnTerrain(0x09ffffffu, 2), 0);
}

TEST_F(iL3DNodeMovementTest, WalkingStepsToTheNeighbouringTriangle)
{
    iL3DTerrain* t = FlatTerrain();
    iL3DNode* n = NodeAt(14, 16, 100);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 2), 1);
    // The arguments are distance, walk on the terrain, height above it, align up with the ground,
    // and test collisions. Facing is -y, so y goes from 16 to 11; within its square the node is
    // then at (4, 1), on the lower triangle 10.
    EXPECT_EQ(n->MoveForward(5, 1, 2, 0, 0), WALK);
    ExpectNear(Position(n), {14, 11, 2}, "five units ahead");
    EXPECT_EQ(n->m_iTerrainTriangle, 10);
    // Sideways and a long walk over many triangles.
    EXPECT_EQ(n->MoveRight(-10, 1, 2, 0, 0), WALK);
    ExpectNear(Position(n), {24, 11, 2}, "ten units left");
    EXPECT_EQ(n->MoveForward(-25, 1, 2, 0, 0), WALK);
    ExpectNear(Position(n), {24, 36, 2}, "25 units back");
    // The point (24, 36) is in row 3, column 2 at (4, 6) within the square: 2 * 14 + 1 = 29. The
    // index must be right after crossing several squares in one move, since the next walk starts
    // from it.
    EXPECT_EQ(n->m_iTerrainTriangle, 2 * (3 * 4 + 2) + 1);
}

// The target y = 2 - 5 = -3 lies outside the grid, which begins at y = 0, and the terrain has no
// neighbour to continue on. Besides the matrix, the element and triangle must be restored too, or
// the next walk would start from a place where the node is not standing.
TEST_F(iL3DNodeMovementTest, WalkingOffTheEdgeRestoresTheNode)
{
    iL3DTerrain* t = FlatTerrain();
    iL3DNode* n = NodeAt(14, 2, 100);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 2), 1);
    float before[12];
    std::memcpy(before, n->GetLocalMatrix(), sizeof(before));
    const int iTriangle = n->m_iTerrainTriangle;
    EXPECT_EQ(n->MoveForward(5, 1, 2, 0, 0), BOUNDARY);
    EXPECT_EQ(std::memcmp(before, n->GetLocalMatrix(), sizeof(before)), 0);
    EXPECT_EQ(n->m_pTerrain, t);
    EXPECT_EQ(n->m_pTerrainElement, t->GetFirstElement());
    EXPECT_EQ(n->m_iTerrainTriangle, iTriangle);
    // A step whose probes still reach the ground is fine.
    EXPECT_EQ(n->MoveForward(0.5f, 1, 2, 0, 0), WALK);
}

TEST_F(iL3DNodeMovementTest, WalkingOffTheEdgeContinuesOnANeighbour)
{
    iL3DTerrain* t = FlatTerrain();
    // This grid covers y -40..0, so the two terrains meet along y = 0. SetNeighbor links them;
    // with the same geometry but no link, the walk would end at the boundary.
    iL3DTerrain* south = FlatTerrain(0, -40);
    ASSERT_EQ(t->SetNeighbor(Id(south)), 1);
    iL3DNode* n = NodeAt(14, 2, 100);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 2), 1);
    EXPECT_EQ(n->MoveForward(5, 1, 2, 0, 0), WALK);
    EXPECT_EQ(n->m_pTerrain, south);
    // Placed from the point ahead of the target (the probe distance further).
    ExpectNear(Position(n), {14, -4, 2}, "on the neighbour");
}

// The walk from y = 36 to y = 6 climbs from the flat part to the plateau at 60. The default limit
// refuses that rise, while 70 allows it and leaves the node at 60 + 2 = 62.
TEST_F(iL3DNodeMovementTest, ARiseAboveTheHeightLimitRestoresTheNode)
{
    iL3DTerrain* t = SlopedTerrain();
    iL3DNode* n = NodeAt(14, 36, 100);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 2), 1);
    float before[12];
    std::memcpy(before, n->GetLocalMatrix(), sizeof(before));
    EXPECT_EQ(n->MoveForward(30, 1, 2, 0, 0), BOUNDARY) << "a rise of 60";
    EXPECT_EQ(std::memcmp(before, n->GetLocalMatrix(), sizeof(before)), 0);
    t->SetHeightLimit(70);
    EXPECT_EQ(n->MoveForward(30, 1, 2, 0, 0), WALK);
    ExpectNear(Position(n), {14, 6, 62}, "up on the plateau");

    // Half way up the slope, the up direction follows the ground only when asked.
    iL3DNode* m = NodeAt(14, 36, 100);
    ASSERT_EQ(m->PutOnTerrain(Id(t), 0), 1);
    // At y = 16 the slope is at 60 * (20 - 16) / 10 = 24, and the height argument of 0 puts the
    // node right on it. Between y = 10 and 20 the ground is z = 120 - 6y, so its unit normal is
    // (0, 6, 1) / sqrt(37), the expected up.
    EXPECT_EQ(m->MoveForward(20, 1, 0, 1, 0), WALK);
    const float s = 1.0f / std::sqrt(37.0f);
    ExpectNear(Up(m), {0, 6 * s, s}, "aligned with the slope");
    ExpectNear(Position(m), {14, 16, 24}, "on the slope", 1e-3f);
    // The node is still tilted from the walk before, so this checks that a walk without the align
    // flag sets up back upright and does not merely leave it alone.
    EXPECT_EQ(m->MoveForward(1, 1, 0, 0, 0), WALK);
    ExpectNear(Up(m), {0, 0, 1}, "back to the world's up");
}

TEST_F(iL3DNodeMovementTest, ACollisionAtTheDestinationBlocksTheWalk)
{
    iL3DTerrain* t = FlatTerrain();
    iL3DNode* n = NodeAt(14, 16, 100);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 2), 1);
    // The rock's box spans y 9..11. At the target y = 11 the node would span 10..12 and overlap
    // it, while at the start it spans 15..17 and is free.
    iL3DNode* rock = NodeAt(14, 10, 2);
    n->SetCollisionWithNode(Id(rock), NODE_COLLISION, NODE_COLLISION, 1, 1);
    float before[12];
    std::memcpy(before, n->GetLocalMatrix(), sizeof(before));
    EXPECT_EQ(n->MoveForward(5, 1, 2, 0, 1), BLOCK);
    EXPECT_EQ(std::memcmp(before, n->GetLocalMatrix(), sizeof(before)), 0);
    // The walk had already reached another triangle when the collision was found, so the recorded
    // index has to go back along with the matrix.
    EXPECT_EQ(n->m_iTerrainTriangle, 11);
    EXPECT_EQ(n->MoveForward(5, 1, 2, 0, 0), WALK);
}

TEST_F(iL3DNodeMovementTest, SuggestedDirectionStaysOffTheFacing)
{
    iL3DTerrain* t = FlatTerrain();
    iL3DNode* n = NodeAt(14, 16, 100);
    // The sevens are markers: a refused call must return 0 and leave the caller's array untouched.
    float dir[3] = {7, 7, 7};
    EXPECT_EQ(n->GetSuggestDirection(dir, 1), 0) << "not on a terrain";
    EXPECT_EQ(dir[0], 7.0f);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 0), 1);
    for (int bForward : {1, 0})
    {
        ASSERT_EQ(n->GetSuggestDirection(dir, bForward), 1);
        const float fLength = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        EXPECT_NEAR(fLength, 1.0f, 1e-5f);
        // Facing is -y, so -dir[1] is the cosine of the angle to the forward direction and dir[1]
        // that to the backward one. The bounds 0.9 and 0.5 mean a deviation of between roughly 26
        // and 60 degrees.
        const float fDot = bForward ? -dir[1] : dir[1];
        EXPECT_LT(fDot, 0.9f);
        EXPECT_GT(fDot, 0.5f) << "still roughly the asked way";
    }
}

TEST_F(iL3DNodeMovementTest, WalkingAfterTheTerrainRebuiltItsMeshesFindsTheGroundAgain)
{
    iL3DTerrain* t = FlatTerrain();
    iL3DNode* n = NodeAt(14, 16, 100);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 2), 1);
    // The node keeps its old element pointer through the rebuild, so that pointer must be compared
    // with the terrain's current elements before it is used.
    t->UpdateAdjacency(); // the element the node stood on is gone
    ASSERT_NE(t->GetFirstElement(), nullptr);
    float dir[3];
    EXPECT_EQ(n->GetSuggestDirection(dir, 1), 0) << "its element is not the terrain's any more";
    // The recorded triangle cannot serve as a start here, so the ground is searched for from
    // scratch. The walk also stores the new element, which makes the direction query work again.
    EXPECT_EQ(n->MoveForward(5, 1, 2, 0, 0), WALK);
    ExpectNear(Position(n), {14, 11, 2}, "found by the whole-terrain search");
    EXPECT_EQ(n->m_pTerrainElement, t->GetFirstElement());
    EXPECT_EQ(n->GetSuggestDirection(dir, 1), 1);
}

TEST_F(iL3DNodeMovementTest, DeletingTheTerrainClearsTheNodesOnIt)
{
    iL3DTerrain* t = FlatTerrain();
    iL3DNode* n = NodeAt(14, 16, 100);
    ASSERT_EQ(n->PutOnTerrain(Id(t), 2), 1);
    // The id belongs to a live object of another type, so the type has to be checked: the call
    // must delete neither the node nor its terrain.
    scene.DeleteTerrain(Id(n)); // not a terrain: nothing
    EXPECT_EQ(n->m_pTerrain, t);
    scene.DeleteTerrain(Id(t));
    EXPECT_EQ(n->m_pTerrain, nullptr);
    EXPECT_EQ(n->m_pTerrainElement, nullptr);
    EXPECT_EQ(n->m_iTerrainTriangle, -1);
    // The walk flag is still 1, but without a recorded terrain the node makes a plain move forward
    // instead of failing.
    EXPECT_EQ(n->MoveForward(5, 1, 2, 0, 0), WALK) << "an ordinary move now";
}
} // namespace
