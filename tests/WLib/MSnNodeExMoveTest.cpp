/*
 * Moves, turns, drops and re-registers MSnNodeEx nodes inside small spaces and checks where they
 * end up. Most scenes are put together with SpaceBuilder as triangles and rooms and handed to a
 * universe or space; the node is then placed by its local matrix rather than by a checked move. A
 * refused move leaves the node where it was, and the universe keeps the reason, which tests reset
 * where an old value could mislead. Room membership is a registration of its own, begun by
 * PutToSpaceObjectList and followed through moves and parent changes.
 */
#include "WLib/MSnNodeEx.h"

#include "KLib/Math/GMhMatrix.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"
#include "support/LogCapture.h"
#include "support/SceneNodeFixtures.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using qmtest::SpaceBuilder;

namespace
{
// A flat quad at height z over x0..x1, y0..y1, wound counter-clockwise from above.
void Quad(SpaceBuilder& b, int& v, float x0, float x1, float y0, float y1, float z)
{
    b.Vertex(x0, y0, z).Vertex(x1, y0, z).Vertex(x1, y1, z).Vertex(x0, y1, z);
    // Both triangles share the diagonal from v to v + 2. The caller's v then moves on by 4, so the
    // next quad uses its own corners: after the first, 4, 5, 6 and 4, 6, 7.
    b.Triangle(0, v, v + 1, v + 2).Triangle(0, v, v + 2, v + 3);
    v += 4;
}

// One block room 0..20 square: a step at 0.5 over x 0..10, the floor at 0 over x 10..20, optionally
// water at 5 over everything, and optionally room 0 over the step and room 1 over the floor.
void StepScene(MSnUniverse& u, bool bWater = false, bool bRooms = false)
{
    SpaceBuilder b;
    int v = 0;
    Quad(b, v, 0, 10, 0, 20, 0.5f);
    Quad(b, v, 10, 20, 0, 20, 0.0f);
    std::vector<int32_t> water;
    if (bWater)
    {
        // The water is the third quad. The first two made triangles 0 to 3, so its own are 4 and
        // 5.
        Quad(b, v, 0, 20, 0, 20, 5.0f);
        water = {4, 5};
    }
    b.BlockRoom({0, 20, 0, 20, -1, 10}, {0, 1, 2, 3}, {}, water, {{0, 0}});
    if (bRooms)
        b.Room({0, 10, 0, 20, -1, 10}).Room({10, 20, 0, 20, -1, 10});
    b.WithTrees().Into(u);
}

void Place(MSnNodeEx& node, MSnUniverse& u, float x, float y, float z)
{
    node.ParentNode(&u);
    // A default-made matrix is the identity, so only the position is set and the node keeps the
    // unturned axes that later checks on LM()[4] expect to be 1.
    GMhM12 m;
    m[9] = x;
    m[10] = y;
    m[11] = z;
    node.SetLM(m);
}
} // namespace

TEST(MSnNodeExMoveTest, WithoutMoveAbilityEveryMovementFailsWithReasonMinus7)
{
    MSnUniverse universe(0);
    MSnNodeEx node(0);
    Place(node, universe, 1, 1, 1);
    node.MoveAbility(false);
    const float d[3] = {1, 0, 0}, up[3] = {0, 0, 1}, right[3] = {0, -1, 0};
    const std::function<BOOL()> ops[] = {
        [&] { return node.Move(d); },
        [&] { return node.Move(d, TRUE, TRUE); },
        [&] { return node.MoveTo(d); },
        [&] { return node.MoveTo(d, TRUE, TRUE); },
        [&] { return node.MoveForward(1.0f, TRUE, TRUE, 1.0f); },
        [&] { return node.MoveRight(1.0f); },
        [&] { return node.MoveUp(1.0f, TRUE); },
        [&] { return node.GMove(d, TRUE, TRUE, 1.0f); },
        [&] { return node.GMoveTo(d); },
        [&] { return node.TurnRight(0.5f, TRUE); },
        [&] { return node.GTeleportTo(d, 2.0f, FALSE, TRUE); },
        [&] { return node.FaceTo(d, up, FALSE); },
        [&] { return node.GFaceTo(d, up, right, TRUE); },
        [&] { return node.FaceDirTo(d, up, right); },
        [&] { return node.GFaceDirTo(d, up, FALSE); },
    };
    for (size_t i = 0; i < std::size(ops); ++i)
    {
        // Clearing the reason first keeps the value left by one form from passing the check for
        // the next.
        universe.SetLastMoveFailReason(0);
        EXPECT_FALSE(ops[i]()) << i;
        EXPECT_EQ(universe.GetLastMoveFailReason(), MX_MOVE_DISABLED) << i;
        EXPECT_FLOAT_EQ(node.LX(), 1.0f) << i;
        // Element 4 is the y part of the face row, 1 while the node is unturned.
        EXPECT_FLOAT_EQ(node.LM()[4], 1.0f) << i;
    }
}

TEST(MSnNodeExMoveTest, FacingAlongADirectionLooksThereLocallyAndGlobally)
{
    MSnUniverse universe(0);
    MSnNodeEx parent(0), node(0);
    Place(parent, universe, 0, 0, 0);
    node.ParentNode(&parent);
    // The parent is turned a quarter about z: its local x is the world's y.
    const float turn[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0};
    parent.SetLM(GMhM12(turn));
    const float x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1}, minusY[3] = {0, -1, 0};
    struct Case
    {
        // bGlobal picks the GFaceDirTo form, with directions in world axes, and bRight the
        // overload that also takes a right vector. In the last case the parent's y points to world
        // -x, so looking along world x is local -y, (0, -1, 0).
        bool bGlobal, bRight;
        const float* pfDir;
        float expectLocalFace[3];
    } cases[] = {
        {false, false, x, {1, 0, 0}},
        {false, true, x, {1, 0, 0}},
        {true, false, y, {1, 0, 0}},
        {true, true, x, {0, -1, 0}},
    };
    for (const Case& c : cases)
    {
        node.SetLM(GMhM12());
        BOOL ok;
        // The right vector has to fit direction and up: looking along x with z up, the right is
        // -y. Comparing pfDir with x compares pointers, which works because the cases store the
        // arrays' own addresses.
        if (c.bGlobal)
            ok = c.bRight ? node.GFaceDirTo(c.pfDir, z, c.pfDir == x ? minusY : x, TRUE)
                          : node.GFaceDirTo(c.pfDir, z, TRUE);
        else
            ok = c.bRight ? node.FaceDirTo(c.pfDir, z, minusY) : node.FaceDirTo(c.pfDir, z);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(node.RPPTransformPending());
        // The face row points away from where the node looks.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(node.LM()[3 + k], -c.expectLocalFace[k], 1e-5f) << c.bGlobal << c.bRight << k;
        float face[3];
        node.QueryFaceDir(face);
        float world[3];
        // The expected local face is turned by the parent's matrix, since QueryFaceDir answers in
        // world axes: local (1, 0, 0) becomes world (0, 1, 0).
        GMtV3MultiplyM9(world, c.expectLocalFace, parent.GM());
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(face[k], world[k], 1e-5f) << c.bGlobal << c.bRight << k;
    }
    // The right given to the dir form ends up as the node's right: local -y is the world's +x.
    EXPECT_TRUE(node.FaceDirTo(x, z, minusY));
    float r[3];
    node.QueryRightDir(r);
    EXPECT_NEAR(r[0], 1.0f, 1e-5f);
    EXPECT_NEAR(r[1], 0.0f, 1e-5f);
}

TEST(MSnNodeExMoveTest, ATooDeepStepFailsWithMinus3AndKeepsTheNodeWhereItWas)
{
    MSnUniverse universe(0);
    StepScene(universe);
    MSnNodeEx node(0);
    Place(node, universe, 5, 5, 0.5f);
    // The node stands on the step at 0.5 and the move ends at x 15, where the floor is 0. That
    // drop of 0.5 is more than the 0.4 allowed.
    node.StepHeight(0.4f);
    node.CheckStepHeightWhenMoveTo(true);
    const float d[3] = {10, 0, 0};
    EXPECT_FALSE(node.Move(d, FALSE, TRUE));
    EXPECT_EQ(universe.GetLastMoveFailReason(), MX_MOVE_STEP_TOO_HIGH);
    EXPECT_FLOAT_EQ(node.LX(), 5.0f);
    EXPECT_FLOAT_EQ(node.LZ(), 0.5f);
    EXPECT_EQ(node.ParentNode(), static_cast<MSnNode*>(&universe));
    // Allowed off the terrain, the same move is made without the floor and the node starts to fall.
    node.MoveToNonTerrainAbility(true);
    node.JumpAbility(true);
    EXPECT_TRUE(node.Move(d, FALSE, TRUE));
    EXPECT_FLOAT_EQ(node.LX(), 15.0f);
    EXPECT_FLOAT_EQ(node.LZ(), 0.5f);
    EXPECT_TRUE(node.IsJumpping());
    EXPECT_EQ(node.JumpDelay(), 1);
    // Without the step check the move is made and z snaps to the floor.
    MSnNodeEx other(0);
    Place(other, universe, 5, 5, 0.5f);
    other.StepHeight(0.4f);
    other.CheckStepHeightWhenMoveTo(false);
    EXPECT_TRUE(other.Move(d, FALSE, TRUE));
    EXPECT_FLOAT_EQ(other.LX(), 15.0f);
    EXPECT_FLOAT_EQ(other.LZ(), 0.0f);
}

TEST(MSnNodeExMoveTest, TeleportingOntoAFloorBeyondTheReachFails)
{
    MSnUniverse universe(0);
    StepScene(universe);
    MSnNodeEx node(0);
    Place(node, universe, 5, 5, 3.5f);
    // The reach is 2. From z 3 the floor at 0 is 3 below and out of reach; from 1.5, further down,
    // it is near enough and the node lands on it.
    const float far[3] = {15, 5, 3};
    EXPECT_FALSE(node.GTeleportTo(far, 2.0f, FALSE, TRUE));
    EXPECT_EQ(universe.GetLastMoveFailReason(), MX_MOVE_STEP_TOO_HIGH);
    EXPECT_FLOAT_EQ(node.LX(), 5.0f);
    EXPECT_FLOAT_EQ(node.LZ(), 3.5f);
    // Within the reach it lands on the floor.
    const float near[3] = {15, 5, 1.5f};
    EXPECT_TRUE(node.GTeleportTo(near, 2.0f, FALSE, TRUE));
    EXPECT_FLOAT_EQ(node.LX(), 15.0f);
    EXPECT_NEAR(node.LZ(), 0.0f, 1e-6f);
    EXPECT_EQ(node.Status(), MX_STATUS_TERRAIN);
}

TEST(MSnNodeExMoveTest, AJumpRisesFallsAndLandsJustAboveTheFloor)
{
    MSnUniverse universe(0);
    StepScene(universe);
    MSnNodeEx node(0);
    Place(node, universe, 15, 5, 0);
    node.JumpAbility(true);
    node.Gravity(0.6f);
    ASSERT_TRUE(node.CanJump());
    node.Jump(0.5f);
    // The loop calls JumppingProcess itself instead of going through the control walk, so the
    // jumping status is set by hand.
    node.Status(MX_STATUS_JUMPPING);
    float fTop = 0.0f;
    int iFrames = 0;
    while (node.Status() == MX_STATUS_JUMPPING && iFrames < 100)
    {
        node.JumppingProcess(1);
        fTop = std::max(fTop, node.LZ());
        ++iFrames;
    }
    EXPECT_LT(iFrames, 100);
    EXPECT_NEAR(fTop, 0.5f, 1e-5f);
    EXPECT_EQ(node.Status(), MX_STATUS_TERRAIN);
    EXPECT_FLOAT_EQ(node.VerticalSpeed(), 0.0f);
    // The tolerance of 0.000001 is smaller than the gap of 0.00001, so landing exactly at 0 would
    // fail here.
    EXPECT_NEAR(node.LZ(), 0.00001f, 1e-6f);
}

TEST(MSnNodeExMoveTest, AFallIntoDeepWaterEndsSwimmingWithTheSwimBound)
{
    MSnUniverse universe(0);
    StepScene(universe, true);
    MSnNodeEx node(0);
    Place(node, universe, 15, 5, 8);
    // Bound sizes are half sizes: this one is 2 high and the swim bound 1. The water is 5 deep
    // here, since the floor at x 15 is at 0, so the node can sink in without touching ground.
    node.SetBound(MCLSID_BOUND_CUBE, 1, 1, 1, 0.0f);
    node.SetSwimBound(MCLSID_BOUND_CUBE, 1, 1, 0.5f, 0.0f);
    node.JumpAbility(true);
    node.Status(MX_STATUS_JUMPPING);
    for (int i = 0; i < 100 && node.Status() == MX_STATUS_JUMPPING; ++i)
        node.JumppingProcess(1);
    EXPECT_EQ(node.Status(), MX_STATUS_SWIMMING);
    EXPECT_EQ(node.BoundStatus(), 1);
    // Two thirds of the 2 high body bound is about 1.333, so swimming starts only once z is below
    // 5 - 1.333 = 3.667, with 0.0001 to spare.
    EXPECT_LT(node.LZ(), 5.0f - 2.0f * 2.0f / 3.0f + 1e-4f);
    EXPECT_NE(node.WaterStatus(), 0);
}

TEST(MSnNodeExMoveTest, MembershipFollowsTheNodeFromRoomToRoom)
{
    MSnUniverse universe(0);
    universe.EnableBSPSwitch(FALSE);
    SpaceBuilder b;
    for (int i = 0; i < 5; ++i)
        b.Room({static_cast<float>(i), static_cast<float>(i + 1), 0, 1, 0, 1});
    b.WithTrees().Into(universe);
    // Only the first argument differs between the two rooms, and the node's own IsShow follows it:
    // shown in room 3, hidden after the move into room 4.
    universe.GetRoom(3)->Show(1, 1, 1);
    universe.GetRoom(4)->Show(0, 1, 1);
    MSnNodeEx node(0);
    Place(node, universe, 3.5f, 0.5f, 0.5f);
    node.PutToSpaceObjectList();
    // The second call must not register the node twice; the count below stays 1.
    node.PutToSpaceObjectList();
    EXPECT_EQ(node.BelongRoomNumber(), 3);
    EXPECT_EQ(node.BelongSpaceID(), universe.GetSpaceID());
    EXPECT_EQ(node.BelongListType(), 1);
    EXPECT_EQ(universe.GetRoom(3)->OwnObjects()->GetCount(), 1);
    EXPECT_TRUE(node.IsShow());
    EXPECT_TRUE(node.MoveTo(4.5f, 0.5f, 0.5f));
    EXPECT_EQ(node.BelongRoomNumber(), 4);
    EXPECT_EQ(universe.GetRoom(3)->OwnObjects()->GetCount(), 0);
    ASSERT_EQ(universe.GetRoom(4)->OwnObjects()->GetCount(), 1);
    EXPECT_EQ(static_cast<MSnObjPtrListData*>(universe.GetRoom(4)->OwnObjects()->GetFirst())->m_pObject, &node);
    EXPECT_FALSE(node.IsShow());
    node.UnPutToSpaceObjectList();
    EXPECT_EQ(universe.GetRoom(4)->OwnObjects()->GetCount(), 0);
    EXPECT_EQ(node.BelongSpaceID(), -1);
    node.UnPutToSpaceObjectList();
    EXPECT_EQ(node.BelongRoomNumber(), -1);
}

TEST(MSnNodeExMoveTest, ReparentingWithNotifyMovesTheRegistrationToTheNewSpace)
{
    MSnUniverse universe(0);
    universe.EnableBSPSwitch(FALSE);
    MSnSpace child(0);
    child.ParentNode(&universe);
    // Both spaces get the same five rooms, so local x 3.5 falls into room 3 in either. The cast
    // gives the list one element type.
    for (MSnSpace* pSpace : {static_cast<MSnSpace*>(&universe), &child})
    {
        SpaceBuilder b;
        for (int i = 0; i < 5; ++i)
            b.Room({static_cast<float>(i), static_cast<float>(i + 1), 0, 1, 0, 1});
        b.SpaceBox({0, 5, 0, 1, 0, 1}).WithTrees().Into(*pSpace);
    }
    // The child lies beside the universe's rooms, so a node keeps its local place but changes space.
    GMhM12 away;
    away[9] = 10;
    child.SetLM(away);
    universe.GetRoom(3)->Show(1, 1, 1);
    child.GetRoom(3)->Show(0, 1, 1);
    MSnNodeEx node(0);
    Place(node, universe, 3.5f, 0.5f, 0.5f);
    node.PutToSpaceObjectList();
    ASSERT_EQ(node.BelongSpaceID(), universe.GetSpaceID());
    ASSERT_EQ(universe.GetRoom(3)->OwnObjects()->GetCount(), 1);
    EXPECT_TRUE(node.IsShow());

    // The parent change alone moves the registration: room 3 of the universe loses the node and
    // room 3 of the child, which is hidden, takes it. In the world its x goes from 3.5 to 13.5.
    node.ParentNode(&child);
    EXPECT_EQ(node.BelongSpaceID(), child.GetSpaceID());
    EXPECT_EQ(node.BelongRoomNumber(), 3);
    EXPECT_EQ(universe.GetRoom(3)->OwnObjects()->GetCount(), 0);
    ASSERT_EQ(child.GetRoom(3)->OwnObjects()->GetCount(), 1);
    EXPECT_EQ(static_cast<MSnObjPtrListData*>(child.GetRoom(3)->OwnObjects()->GetFirst())->m_pObject, &node);
    EXPECT_FALSE(node.IsShow());

    // Without notify the registration stays where it was.
    node.ParentNode(&universe, false, 1, FALSE);
    EXPECT_EQ(node.BelongSpaceID(), child.GetSpaceID());
    EXPECT_EQ(child.GetRoom(3)->OwnObjects()->GetCount(), 1);
    EXPECT_EQ(universe.GetRoom(3)->OwnObjects()->GetCount(), 0);
    // The node's parent is the universe by now, yet it is still listed in the child, so leaving
    // has to go by the recorded registration and not by the parent.
    node.UnPutToSpaceObjectList();
    EXPECT_EQ(child.GetRoom(3)->OwnObjects()->GetCount(), 0);
}

TEST(MSnNodeExMoveTest, ANodeInNoRoomGoesToTheSpaceListWithAWarning)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    b.Room({0, 1, 0, 1, 0, 1}).WithTrees().Into(universe);
    MSnNodeEx node(0);
    Place(node, universe, 5, 5, 5);
    LogCapture log;
    node.PutToSpaceObjectList();
    EXPECT_TRUE(log.Saw("Can't find any belong room, put it to space list part !!"));
    // -2 marks the space's own list, as against -1 for no registration at all.
    EXPECT_EQ(node.BelongRoomNumber(), -2);
    EXPECT_EQ(universe.OwnObjectList()->GetCount(), 1);
    // Moves inside the same space keep it out of the rooms.
    EXPECT_TRUE(node.MoveTo(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(node.BelongRoomNumber(), -2);
    EXPECT_EQ(universe.GetRoom(0)->OwnObjects()->GetCount(), 0);
    {
        MSnNodeEx gone(0);
        Place(gone, universe, 5, 5, 5);
        gone.PutToSpaceObjectList();
        EXPECT_EQ(universe.OwnObjectList()->GetCount(), 2);
    }
    // A node leaves its list when it goes.
    EXPECT_EQ(universe.OwnObjectList()->GetCount(), 1);
}

TEST(MSnNodeExMoveTest, AWallAt45DegreesIsSlidAlongOnlyWithSlideOn)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    // The vertical plane x + y = 10, facing the node.
    b.Vertex(15, -5, -5).Vertex(7.5f, 2.5f, 20).Vertex(0, 10, -5).Triangle(0, 0, 1, 2);
    b.BlockRoom({-5, 20, -10, 20, -10, 25}, {}, {0}, {}, {{0, 0}});
    b.WithTrees().Into(universe);
    MSnNodeEx node(0);
    Place(node, universe, 8, 0, 0);
    node.SetBound(MCLSID_BOUND_CUBE, 0.5f, 0.5f, 1, 0.0f);
    // With half sizes of 0.5 the bound's far corner starts at x + y = 9, short of the wall at 10.
    // A full move would bring it to 10.5, so it collides; the slide ends with the corner at 9.25 -
    // 0.25 = 9 again.
    const float d[3] = {1.5f, 0, 0};
    EXPECT_FALSE(node.GMove(d, TRUE, FALSE, 0.0f));
    EXPECT_EQ(universe.GetLastMoveFailReason(), MX_MOVE_COLLISION);
    EXPECT_FLOAT_EQ(node.LX(), 8.0f);
    EXPECT_FLOAT_EQ(node.LY(), 0.0f);
    EXPECT_TRUE(node.GMove(d, TRUE, FALSE, 1.0f));
    // The part of the move along the wall: (0.75, -0.75).
    EXPECT_NEAR(node.LX(), 8.75f, 1e-4f);
    EXPECT_NEAR(node.LY(), -0.75f, 1e-4f);
}

TEST(MSnNodeExMoveTest, ACheckedTurnIntoAWallKeepsTheOldFacing)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    // The vertical plane x + y = 10.
    b.Vertex(15, -5, -5).Vertex(7.5f, 2.5f, 20).Vertex(0, 10, -5).Triangle(0, 0, 1, 2);
    b.BlockRoom({-5, 20, -10, 20, -10, 25}, {}, {0}, {}, {{0, 0}});
    b.WithTrees().Into(universe);
    MSnNodeEx node(0);
    Place(node, universe, 6.5f, 0, 0);
    // Long along the face: clear of the wall facing y, into it facing the wall.
    node.SetBound(MCLSID_BOUND_CUBE, 0.3f, 3, 1, 0.0f);
    // Facing y the bound reaches x + y = 6.5 + 0.3 + 3 = 9.8, short of 10. Turned to the wall its
    // long half of 3 exceeds the distance of 3.5 / 1.414, about 2.47, so it hits.
    const float toWall[3] = {0.70710678f, 0.70710678f, 0}, z[3] = {0, 0, 1};
    universe.SetLastMoveFailReason(0);
    EXPECT_FALSE(node.FaceDirTo(toWall, z, TRUE));
    // A refused turn sets no fail reason, so callers have to look at the return value.
    EXPECT_EQ(universe.GetLastMoveFailReason(), 0);
    EXPECT_FLOAT_EQ(node.LM()[4], 1.0f);
    EXPECT_TRUE(node.FaceDirTo(toWall, z, FALSE));
    EXPECT_NEAR(node.LM()[4], -0.70710678f, 1e-5f);
}

TEST(MSnNodeExMoveTest, AFallBlockedByAWallPushesTheNodeAwayFromIt)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    int v = 0;
    Quad(b, v, -20, 20, -20, 20, -5.0f);
    // The vertical plane x = 10, facing -x.
    b.Vertex(10, 10, -10).Vertex(10, -10, -10).Vertex(10, 0, 20).Triangle(0, 4, 5, 6);
    // The quad made triangles 0 and 1 from vertices 0 to 3, so the wall uses vertices 4 to 6 and
    // is triangle 2, listed here among the walls.
    b.BlockRoom({-20, 20, -20, 20, -10, 25}, {0, 1}, {2}, {}, {{0, 0}});
    b.WithTrees().Into(universe);
    MSnNodeEx node(0);
    // With a half size of 0.5 the bound reaches x 10.1, already 0.1 into the wall, so the fall is
    // blocked. The node is pushed back by 0.5 to 9.1, clear of the wall, with its z unchanged and
    // its jumping status kept.
    Place(node, universe, 9.6f, 0, 0);
    node.SetBound(MCLSID_BOUND_CUBE, 0.5f, 0.5f, 0.5f, 0.0f);
    node.JumpAbility(true);
    node.Status(MX_STATUS_JUMPPING);
    node.VerticalSpeed(-0.1f);
    node.JumppingProcess(1);
    EXPECT_EQ(node.Blocked(), 1);
    EXPECT_NEAR(node.LX(), 9.1f, 1e-4f);
    EXPECT_FLOAT_EQ(node.LZ(), 0.0f);
    EXPECT_EQ(node.Status(), MX_STATUS_JUMPPING);
}

TEST(MSnNodeExMoveTest, AStepHigherThanTheStepHeightIsNotClimbed)
{
    MSnUniverse universe(0);
    universe.EnableBSPSwitch(FALSE);
    StepScene(universe, false, true);
    ASSERT_FLOAT_EQ(universe.TopHeight() - universe.BottomHeight(), 11.0f);
    struct Case
    {
        // The step is 0.5 high, so 0.4 falls short and 0.6 is enough. With bCheck off, even a
        // height of 0 gets the node up.
        float fStepHeight;
        bool bCheck;
        BOOL bMoved;
        int iReason;
        float fZ;
    };
    // The floor test looks for a floor at most the step height above the node: a higher step is not
    // found, and with no floor below it either the move fails. Without the step check it reaches over
    // the whole height of the space and lands on top.
    const Case cases[] = {
        {0.4f, true, FALSE, MX_MOVE_NO_FLOOR, 0.0f},
        {0.6f, true, TRUE, 0, 0.5f},
        {0.4f, false, TRUE, 0, 0.5f},
        {0.0f, false, TRUE, 0, 0.5f},
    };
    for (const Case& c : cases)
    {
        MSnNodeEx node(0);
        Place(node, universe, 15, 5, 0);
        node.PutToSpaceObjectList();
        ASSERT_EQ(node.CurBelongRoom(), 1);
        node.StepHeight(c.fStepHeight);
        node.CheckStepHeightWhenMoveTo(c.bCheck);
        universe.SetLastMoveFailReason(0);
        const float d[3] = {-10, 0, 0};
        EXPECT_EQ(node.Move(d, FALSE, TRUE), c.bMoved) << c.fStepHeight << c.bCheck;
        EXPECT_EQ(universe.GetLastMoveFailReason(), c.iReason) << c.fStepHeight << c.bCheck;
        EXPECT_FLOAT_EQ(node.LX(), c.bMoved ? 5.0f : 15.0f);
        EXPECT_FLOAT_EQ(node.LZ(), c.fZ);
        EXPECT_EQ(node.ParentNode(), static_cast<MSnNode*>(&universe));
        EXPECT_EQ(node.CurBelongRoom(), c.bMoved ? 0 : 1);
        EXPECT_EQ(node.BelongRoomNumber(), c.bMoved ? 0 : 1);
        node.UnPutToSpaceObjectList();
    }
}

namespace
{
// Every bound hits a wall of the space: the plane x + y = 10.
class WallEverywhereSpace : public qmtest::BoxRoomSpace
{
  public:
    // Answers a hit to every query and counts it. TRUE alone says only that something was hit; the
    // triangle, its flag and the last collide node tell the caller what, which a slide needs to
    // find the wall's direction.
    BOOL QueryCollision(const float*, MSnBound*, const float*, const float*) override
    {
        ++iCollisionQueries;
        MSnUniverse* pUniverse = MSnDominator::GetUniverse(BelongUniverseIndex(), FALSE);
        MSnTerrainData* pTerrain = pUniverse->TerrainData();
        const float wall[9] = {15, -5, -5, 7.5f, 2.5f, 20, 0, 10, -5};
        std::copy(wall, wall + 9, pTerrain->m_fTriangle[MX_TERRAIN_TRI_HIT]);
        pTerrain->m_uFlags |= MX_TERRAIN_HIT_TRIANGLE;
        SetLastCollideNode(this);
        return TRUE;
    }
};
} // namespace

TEST(MSnNodeExMoveTest, SlidesInsideSlidesStopAtTheFourthAndTheDepthComesBack)
{
    MSnUniverse universe(0);
    WallEverywhereSpace space;
    space.rooms = {{-100, -100, -100, 100, 100, 100}};
    MSnNodeEx node(0);
    node.ParentNode(&space);
    node.SetBound(MCLSID_BOUND_CUBE, 0.5f, 0.5f, 1, 0.0f);
    const float d[3] = {1.5f, 0, 0};
    struct Case
    {
        float fSlide;
        int iQueries;
    };
    // The move itself, then one slide inside the other down to the fourth; the same again next time.
    const Case cases[] = {{0.0f, 1}, {1.0f, 5}, {1.0f, 5}, {0.0f, 1}};
    // With slide 0 there is one query. With slide 1 there are 1 + 4 = 5: the move and four nested
    // slides. Running it twice shows that the depth count went back to its start; a leftover depth
    // would end the second run sooner.
    for (const Case& c : cases)
    {
        space.iCollisionQueries = 0;
        EXPECT_FALSE(node.GMove(d, TRUE, FALSE, c.fSlide));
        EXPECT_EQ(space.iCollisionQueries, c.iQueries) << c.fSlide;
        EXPECT_EQ(universe.GetLastMoveFailReason(), MX_MOVE_COLLISION);
        EXPECT_FLOAT_EQ(node.LX(), 0.0f);
        EXPECT_FLOAT_EQ(node.LY(), 0.0f);
    }
    // Every form with a slide value starts from the same depth.
    space.iCollisionQueries = 0;
    EXPECT_FALSE(node.MoveForward(1.0f, TRUE, FALSE, 1.0f));
    EXPECT_EQ(space.iCollisionQueries, 5);
}
