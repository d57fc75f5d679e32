/*
 * Checks how a scene node keeps its place in a tree of nodes: its global matrix follows its
 * parent's, its room comes from the space above it, and a move may be refused or may hand it to
 * another space. The tests tie nodes together with ParentNode, move them and read back position,
 * parent and room. BoxRoomSpace supplies a space whose rooms are plain boxes and whose floor and
 * collision answers can be switched. Tests that move a node inside a space declare the universe
 * first, so it outlives the nodes.
 */
#include "WLib/MSnNode.h"

#include "support/SceneNodeFixtures.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnUniverse.h"

#include <gtest/gtest.h>

#include <memory>

using qmtest::BoxRoomSpace;

namespace
{
void ExpectVec(const float* v, float x, float y, float z)
{
    EXPECT_NEAR(v[0], x, 1e-5f);
    EXPECT_NEAR(v[1], y, 1e-5f);
    EXPECT_NEAR(v[2], z, 1e-5f);
}

// Counts the space changes it is told of.
class NotifiedNode : public MSnNode
{
  public:
    explicit NotifiedNode(int iUniverseIdx = 0) : MSnNode(iUniverseIdx) {}
    void OnPostParentSpaceChange(MSnSpace* pOld) override
    {
        ++iCalls;
        pLastOld = pOld;
    }
    int iCalls = 0;
    // Starts as a non-null marker, so a nullptr seen later can only have come from the callback.
    MSnSpace* pLastOld = reinterpret_cast<MSnSpace*>(1);
};
} // namespace

TEST(MSnNodeTest, ChildFollowsItsParentByTransformationMode)
{
    struct Case
    {
        int iMode;
        float x, y, z;
    };
    // The child sits at local (1, 0, 0) under a parent turned 90 degrees about z at x = 10. Mode 1
    // takes the turn too, so the offset becomes (0, 1, 0) and the child lands on (10, 1, 0); mode
    // 2 takes only the parent's position, which gives (11, 0, 0).
    const Case cases[] = {{1, 10, 1, 0}, {2, 11, 0, 0}};
    for (const Case& c : cases)
    {
        MSnNode parent;
        GMhM12 m;
        m.FillRotateZ(90.0f);
        m[9] = 10.0f;
        parent.SetLM(m);
        MSnNode child;
        child.MoveTo(1.0f, 0.0f, 0.0f);
        // Parenting keeps the local matrix, so the (1, 0, 0) set beforehand becomes an offset from
        // the parent. The false keeps the parent from deleting a child that lives on the stack.
        child.ParentNode(&parent, false, c.iMode, TRUE);
        SCOPED_TRACE(c.iMode);
        ExpectVec(child.Position(), c.x, c.y, c.z);
        // Moving the parent moves the child without any call on the child.
        parent.MoveTo(20.0f, 5.0f, 1.0f);
        ExpectVec(child.Position(), c.x + 10.0f, c.y + 5.0f, c.z + 1.0f);
        // The inverse follows as well.
        GMhVector back;
        // The child's own origin is local zero, so its inverse global matrix must take its global
        // position back there.
        GMtV3MultiplyM12(back, child.Position(), child.GIM());
        ExpectVec(back, 0.0f, 0.0f, 0.0f);
    }
}

TEST(MSnNodeTest, GrandchildFollowsAChangeTwoLevelsUp)
{
    MSnNode a, b, c;
    b.ParentNode(&a);
    c.ParentNode(&b);
    b.MoveTo(0.0f, 1.0f, 0.0f);
    c.MoveTo(0.0f, 0.0f, 2.0f);
    ExpectVec(c.Position(), 0, 1, 2);
    a.MoveTo(5.0f, 0.0f, 0.0f);
    ExpectVec(c.Position(), 5, 1, 2);
    a.Yaw(90.0f);
    // The yaw turns the offset (0, 1, 2) from a into (-1, 0, 2); adding a's x of 5 gives (4, 0,
    // 2).
    ExpectVec(c.Position(), 5.0f - 1.0f, 0.0f, 2.0f);
}

TEST(MSnNodeTest, WithoutParentGlobalAndSpaceMatricesAreTheLocalOne)
{
    MSnNode node;
    node.MoveTo(3.0f, 4.0f, 5.0f);
    node.Pitch(30.0f);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_FLOAT_EQ(node.GM()[i], node.LM()[i]);
        EXPECT_FLOAT_EQ(node.LSM()[i], node.LM()[i]);
    }
    EXPECT_EQ(node.QueryParentSpace(), nullptr);
    EXPECT_EQ(node.QueryParentSpaceID(), -1);
    // Collision and floor tests are both asked for, but without a parent space the move still
    // succeeds.
    EXPECT_EQ(node.MoveTo(node.LPosition(), TRUE, TRUE), 0);
}

TEST(MSnNodeTest, SameParentAgainSendsNoNotification)
{
    BoxRoomSpace space;
    MSnNode plain;
    NotifiedNode node;
    // A plain node is no space, so the parent space stays null and no callback is due.
    node.ParentNode(&plain);
    EXPECT_EQ(node.iCalls, 0);
    // From a plain parent into a space: told with no old space.
    node.ParentNode(&space);
    EXPECT_EQ(node.iCalls, 1);
    EXPECT_EQ(node.pLastOld, nullptr);
    node.ParentNode(&space);
    EXPECT_EQ(node.iCalls, 1);
    // Out of a space: told the old space.
    node.ParentNode(nullptr);
    EXPECT_EQ(node.iCalls, 2);
    EXPECT_EQ(node.pLastOld, &space);
    EXPECT_EQ(space.CountChildNode(), 0);
}

TEST(MSnNodeTest, ParentingTakesTheRoomOfThePosition)
{
    BoxRoomSpace space;
    space.rooms = {{0, 0, 0, 10, 10, 10}, {10, 0, 0, 20, 10, 10}};
    MSnNode node;
    // x = 15 falls in the second box, hence room 1. The child below stays at its local origin, so
    // it shares this global position and room.
    node.MoveTo(15.0f, 5.0f, 5.0f);
    node.ParentNode(&space);
    EXPECT_EQ(node.CurBelongRoom(), 1);
    EXPECT_EQ(node.QueryParentSpace(), &space);
    EXPECT_EQ(node.QueryAncestorSpace(), &space);
    EXPECT_EQ(node.QueryRootSpace(), &space);
    EXPECT_FALSE(node.IsOutOfParentSpace());
    MSnNode child;
    child.ParentNode(&node);
    EXPECT_EQ(child.CurBelongRoom(), 1);
    // QueryParentSpace looks at the direct parent, while QueryAncestorSpace climbs past plain
    // nodes.
    EXPECT_EQ(child.QueryParentSpace(), nullptr);
    EXPECT_EQ(child.QueryAncestorSpace(), &space);
    node.ParentNode(nullptr);
    EXPECT_EQ(node.CurBelongRoom(), -1);
}

TEST(MSnNodeTest, AutoDeleteChildrenGoWithTheParentOthersAreDetached)
{
    auto parent = std::make_unique<MSnNode>();
    MSnNode* pOwned = new MSnNode;
    MSnNode kept;
    pOwned->ParentNode(parent.get(), true);
    kept.ParentNode(parent.get(), false);
    EXPECT_EQ(parent->CountChildNode(), 2);
    // Deletes pOwned along with the parent, so that pointer is dead from here on. The other child
    // is on the stack and must merely lose its parent.
    parent.reset();
    EXPECT_EQ(kept.ParentNode(), nullptr);
}

TEST(MSnNodeTest, ChildWalkSurvivesRemovingTheCurrentChild)
{
    MSnNode parent, a, b, c;
    a.ParentNode(&parent);
    b.ParentNode(&parent);
    c.ParentNode(&parent);
    EXPECT_EQ(parent.GetFirstChildNode(), &a);
    // GetNextChildNode takes no argument: the parent holds the place in the walk, and unlinking b
    // must leave that place leading on to c.
    EXPECT_EQ(parent.GetNextChildNode(), &b);
    b.ParentNode(nullptr);
    EXPECT_EQ(parent.GetNextChildNode(), &c);
}

TEST(MSnNodeTest, SuggestedUpAndRightFollowTheFace)
{
    const float face[3] = {0, 2, 0};
    float up[3], right[3];
    // The face need not have unit length, but the results do. Right matches the face crossed with
    // z: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). A face along z makes that product vanish, hence the
    // FALSE further down.
    EXPECT_TRUE(MSnNode::GetSuggestUpAndRightDir(face, nullptr, up, right, TRUE));
    ExpectVec(right, 1, 0, 0);
    ExpectVec(up, 0, 0, 1);
    const float straightUp[3] = {0, 0, 3};
    EXPECT_FALSE(MSnNode::GetSuggestUpAndRightDir(straightUp, nullptr, up, right, TRUE));
}

TEST(MSnNodeTest, FloorTestedMoveRefusesATooDeepStepAndRestoresEverything)
{
    MSnUniverse universe(0);
    BoxRoomSpace space;
    space.rooms = {{-100, -100, -100, 100, 100, 100}};
    space.bHasFloor = true;
    space.fFloor = -0.5f;
    MSnNode node;
    node.ParentNode(&space);
    // The floor lies 0.5 below the node and the step limit is 0.4, so the limit holds for steps
    // down as well.
    node.StepHeight(0.4f);
    const GMhM12 before = node.LM();
    const float target[3] = {5, 0, 0};
    EXPECT_EQ(node.MoveTo(target, FALSE, TRUE), MX_MOVE_STEP_TOO_HIGH);
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(node.LM()[i], before[i]);
    EXPECT_EQ(node.ParentNode(), &space);
    EXPECT_EQ(node.CurBelongRoom(), 0);
    // Without the step check the node lands on the floor.
    node.CheckStepHeightWhenMoveTo(false);
    EXPECT_EQ(node.MoveTo(target, FALSE, TRUE), 0);
    ExpectVec(node.LPosition(), 5.0f, 0.0f, -0.5f);
    // No floor: the floor query's code, nothing moved.
    space.bHasFloor = false;
    const float other[3] = {7, 0, 0};
    EXPECT_EQ(node.MoveTo(other, FALSE, TRUE), MX_MOVE_NO_FLOOR);
    ExpectVec(node.LPosition(), 5.0f, 0.0f, -0.5f);
}

TEST(MSnNodeTest, CollidingMoveFailsOnlyWithABound)
{
    MSnUniverse universe(0);
    BoxRoomSpace space;
    space.bCollide = true;
    MSnNode node;
    node.ParentNode(&space);
    const float target[3] = {1, 2, 3};
    // bCollide is already set, yet a node without a bound sends the space no query and gets
    // through.
    EXPECT_EQ(node.MoveTo(target, TRUE, FALSE), 0);
    EXPECT_EQ(space.iCollisionQueries, 0);
    node.Bound(new MSnBoundSphere(1.0f), TRUE);
    const float next[3] = {4, 2, 3};
    EXPECT_EQ(node.MoveTo(next, TRUE, FALSE), MX_MOVE_COLLISION);
    ExpectVec(node.LPosition(), 1, 2, 3);
    // Move adds to the position, (1, 2, 3) + (4, 2, 3), and with its default flags the colliding
    // space does not stop it.
    EXPECT_EQ(node.Move(next), 0);
    ExpectVec(node.LPosition(), 5, 4, 6);
}

TEST(MSnNodeTest, MovesHopBetweenSpacesByRooms)
{
    MSnUniverse universe(0);
    BoxRoomSpace outer;
    outer.rooms = {{-100, -100, -100, 100, 100, 100}};
    BoxRoomSpace inner;
    inner.rooms = {{0, 0, 0, 10, 10, 10}};
    inner.ParentNode(&outer);
    inner.MoveTo(50.0f, 0.0f, 0.0f);
    MSnNode node;
    node.ParentNode(&outer);
    // The target is in the outer space's coordinates, where the inner box spans x from 50 to 60.
    // The node changes parent and its local x becomes 55 - 50 = 5, while its global position is
    // the one asked for.
    EXPECT_EQ(node.MoveTo(55.0f, 5.0f, 5.0f), 0);
    EXPECT_EQ(node.ParentNode(), &inner);
    EXPECT_EQ(node.CurBelongRoom(), 0);
    ExpectVec(node.LPosition(), 5, 5, 5);
    ExpectVec(node.Position(), 55, 5, 5);
    // Leaving the inner rooms goes back up.
    EXPECT_EQ(node.MoveTo(-20.0f, 5.0f, 5.0f), 0);
    // The target was given in the inner space's coordinates, so x = -20 means 50 - 20 = 30 in the
    // outer space.
    EXPECT_EQ(node.ParentNode(), &outer);
    ExpectVec(node.LPosition(), 30, 5, 5);
    EXPECT_EQ(node.CurBelongRoom(), 0);
}

TEST(MSnNodeTest, TurningKeepsTheBoundWhenAskedTo)
{
    MSnNode node;
    MSnBoundCube* pBound = new MSnBoundCube(1, 2, 3);
    node.Bound(pBound, TRUE);
    node.TurnRight(90.0f);
    ExpectVec(pBound->Right(), 0, -1, 0);
    node.TurnRight(-90.0f, FALSE, FALSE);
    // The node turned back, the bound kept its orientation in the parent.
    ExpectVec(node.Right(), 1, 0, 0);
    ExpectVec(pBound->Right(), 0, -1, 0);
}

TEST(MSnNodeTest, MovesClearTheTerrainFlagsOfTheTestsTheySkip)
{
    MSnUniverse universe(0);
    BoxRoomSpace space;
    MSnNode node;
    node.ParentNode(&space);
    MSnTerrainData* pTerrain = universe.TerrainData();
    // The flags are filled before each call so that cleared bits show. A default move inside a
    // space clears bits 0 to 4, a move without a parent clears bits 0 to 7, and FaceTo clears bit
    // 4 alone.
    pTerrain->m_uFlags = 0xFFFF;
    EXPECT_EQ(node.MoveTo(1.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(pTerrain->m_uFlags, 0xFFFFu & ~0x1Fu);
    MSnNode loose;
    pTerrain->m_uFlags = 0xFFFF;
    loose.MoveTo(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(pTerrain->m_uFlags, 0xFF00u);
    pTerrain->m_uFlags = 0xFFFF;
    const float face[3] = {0, 1, 0}, up[3] = {0, 0, 1};
    loose.FaceTo(face, up);
    EXPECT_EQ(pTerrain->m_uFlags, 0xFFEFu);
}
