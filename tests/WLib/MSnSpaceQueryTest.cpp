/*
 * Exercises the spatial queries of a space and the room switching that a universe drives from the
 * viewer's position. Most tests describe rooms, block rooms and faces through a SpaceBuilder, load
 * them with Into into a universe or a child attached by ParentNode, and compare return codes and
 * outputs. Floor and water queries leave their results in the terrain record of the universe,
 * whose flag bits also steer them, so one query's state carries into the next. The switching tests
 * run InitialSwitch, then BSPSwitch for each move, then DeInitialSwitch. Where a list points at
 * nodes owned by the test, it is cleared before those nodes go.
 */
#include "WLib/MSnSpace.h"

#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnLight.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnSkyListData.h"
#include "WLib/MSnUniverse.h"
#include "WLib/MSnWeather.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/PlacedNodeFixtures.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using qmtest::CellBox;
using qmtest::SpaceBuilder;

namespace
{
// The record holds both the option bits a query reads and the results it leaves, so a result has
// to be read before the next query on the same universe.
MSnTerrainData& Terrain(MSnUniverse& u)
{
    return *u.TerrainData();
}

// Two flat faces over the square 0..2: face 0 at z 1 over the lower-left half, face 1 at z 0 over the
// upper-right half; they share the diagonal in x-y.
SpaceBuilder TwoFloors()
{
    // The two halves meet along x + y = 2 but need six vertices, because the corners they share in
    // x-y lie at different heights.
    SpaceBuilder b;
    b.Vertex(0, 0, 1).Vertex(2, 0, 1).Vertex(0, 2, 1);
    b.Vertex(2, 0, 0).Vertex(2, 2, 0).Vertex(0, 2, 0);
    // A triangle takes its attribute first and then three vertex indices; 7 and 9 differ so that a
    // test can tell from the attribute which face answered.
    b.Triangle(7, 0, 1, 2).Triangle(9, 3, 4, 5);
    // The box is given as min and max pairs for x, y and z, and the list after it names the floor
    // faces by triangle index.
    b.BlockRoom({0, 2, 0, 2, -1, 10}, {0, 1});
    b.WithTrees();
    return b;
}
} // namespace

TEST(MSnSpaceQueryTest, FloorIsTheHighestFaceAtOrBelowThePoint)
{
    // Return code 0 means a floor was found and -2 that none was; the height and attribute of a
    // case are compared for code 0, so the zeros in the -2 row are fillers.
    MSnUniverse universe(0);
    TwoFloors().Into(universe);
    MSnBlockRoom* pCell = universe.GetBlockRoom(0);
    struct Case
    {
        float p[3];
        int iResult;
        float fHeight;
        int iAttribute;
    } cases[] = {
        {{1, 1, 5}, 0, 1.0f, 7},     // on the shared edge: both, the higher wins
        {{0.5f, 0.5f, 5}, 0, 1.0f, 7},
        {{1.5f, 1.5f, 5}, 0, 0.0f, 9},
        {{0.5f, 0.5f, 0.5f}, -2, 0, 0}, // the only face over it lies above
        {{1.5f, 1.5f, 0.0f}, 0, 0.0f, 9}, // a face at the point's own height counts
    };
    for (const Case& c : cases)
    {
        // The sum of the coordinates serves as the label of a case in failure output: 7, 6, 8, 1.5
        // and 3 are all different.
        SCOPED_TRACE(c.p[0] + c.p[1] + c.p[2]);
        EXPECT_EQ(pCell->QueryFloor(c.p), c.iResult);
        if (c.iResult == 0)
        {
            EXPECT_FLOAT_EQ(Terrain(universe).m_fFloorHeight, c.fHeight);
            EXPECT_EQ(Terrain(universe).m_iFloorAttribute, c.iAttribute);
            EXPECT_TRUE(Terrain(universe).m_uFlags & MX_TERRAIN_FLOOR_FOUND);
        }
    }
    // Without the search bit nothing is looked at; without the triangle bit none is recorded.
    Terrain(universe).m_uFlags &= ~MX_TERRAIN_FLOOR_SEARCH;
    // This point has faces at z 1 and z 0 beneath it, yet the cleared search bit gives -2, the
    // same code as a real miss. The caller cannot tell the two apart by the result.
    const float p[3] = {1, 1, 5};
    EXPECT_EQ(pCell->QueryFloor(p), -2);
    Terrain(universe).m_uFlags |= MX_TERRAIN_FLOOR_SEARCH;
    Terrain(universe).m_uFlags &= ~MX_TERRAIN_WANT_FLOOR_TRIANGLE;
    // The want bit governs the recording of the triangle and not the search, so the floor is still
    // found.
    EXPECT_EQ(pCell->QueryFloor(p), 0);
    EXPECT_FALSE(Terrain(universe).m_uFlags & MX_TERRAIN_FLOOR_TRIANGLE);
    Terrain(universe).m_uFlags |= MX_TERRAIN_WANT_FLOOR_TRIANGLE;
    EXPECT_EQ(pCell->QueryFloor(p), 0);
    EXPECT_TRUE(Terrain(universe).m_uFlags & MX_TERRAIN_FLOOR_TRIANGLE);
    // All three vertices of face 0 have z 1 and those of face 1 have z 0, so this one component
    // shows that the winning face was the one recorded.
    EXPECT_FLOAT_EQ(Terrain(universe).m_fTriangle[MX_TERRAIN_TRI_FLOOR][2], 1.0f);
}

TEST(MSnSpaceQueryTest, WaterAndSlopeFaces)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    b.Vertex(0, 0, 1).Vertex(4, 0, 1).Vertex(0, 4, 1);
    b.Vertex(0, 0, 3).Vertex(4, 0, 3).Vertex(0, 4, 3);
    b.Triangle(0, 0, 1, 2).Triangle(0, 3, 4, 5);
    // After the box come the floor, slope and water faces. Both triangles are slopes here, but
    // only triangle 1, at z 3, is water.
    b.BlockRoom({0, 4, 0, 4, -10, 10}, {}, {0, 1}, {1}).WithTrees();
    b.Into(universe);
    MSnBlockRoom* pCell = universe.GetBlockRoom(0);
    const float p[3] = {1, 1, 2};
    float h = -99.0f;
    // The point at z 2 lies between the slope faces at z 1 and z 3; as with floors, the one above
    // it is passed over.
    EXPECT_EQ(pCell->QuerySlope(p, &h), 0);
    EXPECT_FLOAT_EQ(h, 1.0f);
    // Water over the point counts even below it... and above it.
    EXPECT_EQ(pCell->QueryWater(p), 0);
    // The water face at z 3 is above the point at z 2 and is still taken, which the slope query
    // would not do with it.
    EXPECT_FLOAT_EQ(Terrain(universe).m_fWaterHeight, 3.0f);
    const float low[3] = {1, 1, 0};
    // A value no face has is put back first, so that the check after the miss proves the output
    // was left unwritten.
    h = -99.0f;
    // Both slope faces are above z 0. A slope miss has its own code, -6, where floor and water
    // misses give -2.
    EXPECT_EQ(pCell->QuerySlope(low, &h), -6);
    EXPECT_FLOAT_EQ(h, -99.0f);
    // With x + y = 10 the point is beyond the triangles, whose long edge is x + y = 4, and it is
    // outside the box too.
    const float outside[3] = {5, 5, 2};
    EXPECT_EQ(pCell->QueryWater(outside), -2);
}

TEST(MSnSpaceQueryTest, NearestSegmentHitTakesTheSmallestParameter)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    // Crossings of the segment z 1 -> 0 at t 0.6 (z 0.4) and t 0.3 (z 0.7), listed in that order.
    b.Vertex(-1, -1, 0.4f).Vertex(3, -1, 0.4f).Vertex(-1, 3, 0.4f);
    b.Vertex(-1, -1, 0.7f).Vertex(3, -1, 0.7f).Vertex(-1, 3, 0.7f);
    b.Triangle(0, 0, 1, 2).Triangle(0, 3, 4, 5);
    // The list order matters for the later call without nearest: triangle 0, the farther one along
    // the segment, comes first.
    b.BlockRoom({-1, 3, -1, 3, -1, 2}, {0, 1}).WithTrees();
    b.Into(universe);
    MSnBlockRoom* pCell = universe.GetBlockRoom(0);
    const float s[3] = {0.5f, 0.5f, 1.0f};
    const float e[3] = {0.5f, 0.5f, 0.0f};
    float hit[3] = {};
    float t = -1.0f;
    // The bit is cleared by hand so that the check after the call shows that a nearest search does
    // not set it.
    Terrain(universe).m_uFlags &= ~MX_TERRAIN_HIT_TRIANGLE;
    // The second of the four switches turns floors on and the last asks for the nearest hit. The
    // result is 1 for a hit and 0 for none.
    EXPECT_EQ(pCell->HitTestLine(s, e, TRUE, TRUE, FALSE, TRUE, hit, &t), 1);
    EXPECT_NEAR(t, 0.3f, 1e-5f);
    EXPECT_NEAR(hit[2], 0.7f, 1e-5f);
    EXPECT_FALSE(Terrain(universe).m_uFlags & MX_TERRAIN_HIT_TRIANGLE);
    // The first face in list order answers without nearest, with its triangle recorded.
    EXPECT_EQ(pCell->HitTestLine(s, e, TRUE, TRUE, FALSE, FALSE, hit, &t), 1);
    EXPECT_NEAR(t, 0.6f, 1e-5f);
    EXPECT_TRUE(Terrain(universe).m_uFlags & MX_TERRAIN_HIT_TRIANGLE);
    // A crossing exactly at the end counts; floors off finds nothing.
    const float e2[3] = {0.5f, 0.5f, 0.4f};
    EXPECT_EQ(pCell->HitTestLine(s, e2, TRUE, TRUE, FALSE, TRUE, hit, &t), 1);
    // The parameter is a fraction of the segment passed in, not a distance: from z 1 to 0.4 the
    // face at 0.7 is met at 0.3 / 0.6 = 0.5, where the longer segment gave 0.3.
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_EQ(pCell->HitTestLine(s, e, TRUE, FALSE, FALSE, TRUE, hit, &t), 0);
    // The space's segment test over all block rooms, back in world coordinates.
    float world[3] = {};
    // The null argument is the reference point; without one the search is not narrowed to the
    // surroundings of a block room.
    EXPECT_TRUE(universe.HitTestBlockRoomTriangle(s, e, nullptr, TRUE, FALSE, TRUE, TRUE, world));
    EXPECT_NEAR(world[2], 0.7f, 1e-5f);
}

TEST(MSnSpaceQueryTest, TreeLeavesAreCheckedAndSplitPlanesGoLeft)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    // The two unit rooms share the face x = 1, which is where the tree has to split them.
    b.Room({0, 1, 0, 1, 0, 1}).Room({1, 2, 0, 1, 0, 1}).WithTrees();
    b.Into(universe);
    const float onSplit[3] = {1, 0.5f, 0.5f};
    const float right[3] = {1.5f, 0.5f, 0.5f};
    // This is the far corner of room 1, so it shows that the upper bounds of a room belong to it.
    const float face[3] = {2, 1, 1};
    // By x alone the point belongs with room 1, but its z of 1.5 is above the box, so the check at
    // the leaf has to reject it.
    const float outside[3] = {1.5f, 0.5f, 1.5f};
    EXPECT_EQ(universe.QueryRoom(onSplit), 0);
    EXPECT_EQ(universe.QueryRoom(right), 1);
    EXPECT_EQ(universe.QueryRoom(face), 1);
    EXPECT_EQ(universe.QueryRoom(outside), -1);
    // A leaf that names a room the space does not hold finds nothing.
    auto* pLeaf = new MSnPartitionElement;
    pLeaf->SetLeaf(5);
    // The built tree is dropped before the new root goes in, so the next query can reach nothing
    // but the false leaf.
    universe.RoomTree()->Clear();
    universe.RoomTree()->SetRoot(pLeaf);
    EXPECT_EQ(universe.QueryRoom(right), -1);
}

TEST(MSnSpaceQueryTest, FloorSearchWalksDownAndStopsNearTwoToThe24)
{
    MSnUniverse universe(0);
    {
        // Two block rooms stacked: the floor lies in the lower one; a point above the space starts 0.1
        // below its top.
        SpaceBuilder b;
        b.Vertex(0, 0, 0).Vertex(4, 0, 0).Vertex(0, 4, 0).Triangle(0, 0, 1, 2);
        b.BlockRoom({0, 4, 0, 4, -1, 1}, {0}).BlockRoom({0, 4, 0, 4, 1, 3}).WithTrees();
        b.Into(universe);
        // The point starts in the upper block room, which has no faces, so the search must go on
        // into the lower one to reach the floor at 0.
        const float top[3] = {1, 1, 2.5f};
        EXPECT_EQ(universe.SearchFloor(top), 0);
        EXPECT_FLOAT_EQ(Terrain(universe).m_fFloorHeight, 0.0f);
        const float above[3] = {1, 1, 50};
        EXPECT_EQ(universe.SearchFloor(above), 0);
        // Being beside the space in x and y has its own code, -4; unlike a point above the top, it
        // is not moved inside.
        const float aside[3] = {9, 9, 0.5f};
        EXPECT_EQ(universe.SearchFloor(aside), -4);
        // This point is inside the lower block room but under its floor, so the answer is a plain
        // miss, -2.
        const float below[3] = {1, 1, -0.5f};
        EXPECT_EQ(universe.SearchFloor(below), -2);
    }
    {
        // Far from the origin a 0.1 step is lost in rounding: the walks still end.
        const float z = 16777216.0f;
        SpaceBuilder b;
        // Neither block room has a face, so -2 is the expected answer; the main point is that the
        // calls return at all.
        b.BlockRoom({0, 4, 0, 4, z, z + 2}).BlockRoom({0, 4, 0, 4, z + 2, z + 4}).WithTrees();
        b.Into(universe);
        const float above[3] = {1, 1, z + 64};
        EXPECT_EQ(universe.SearchFloor(above), -2);
        // The height is exactly the face between the two block rooms, where a lost step would keep
        // the search in place.
        const float inside[3] = {1, 1, z + 2};
        EXPECT_EQ(universe.SearchFloor(inside), -2);
    }
}

TEST(MSnSpaceQueryTest, AFloorInATiltedScaledChildSpaceAnswersInWorldHeight)
{
    MSnUniverse universe(0);
    MSnSpace child(0);
    child.ParentNode(&universe);
    SpaceBuilder b;
    // The floor is a square of 20 by 20 in two triangles, wide enough that the point tested is
    // well inside it.
    b.Vertex(-10, -10, 0).Vertex(10, -10, 0).Vertex(-10, 10, 0).Vertex(10, 10, 0);
    b.Triangle(0, 0, 1, 2).Triangle(0, 1, 3, 2);
    b.BlockRoom({-10, 10, -10, 10, -5, 5}, {0, 1}).SpaceBox({-10, 10, -10, 10, -5, 5}).WithTrees();
    b.Into(child);
    // Rotated about x by 30 degrees, scaled by 2 and lifted: every term of the height matters.
    const float c = 2 * std::cos(0.5235988f), s = 2 * std::sin(0.5235988f);
    // The first nine values hold the rotation times 2, with c about 1.732 and s equal to 1, and
    // the last three the offset (1, 1, 5). World height therefore depends on the child's y as well
    // as its z.
    const float m[12] = {2, 0, 0, 0, c, s, 0, -s, c, 1, 1, 5};
    child.SetLM(GMhM12(m));
    // A world point over the child's floor: (3, 2, 0.5) in the child.
    const float local[3] = {3, 2, 0.5f};
    float world[3];
    GMtV3MultiplyM12(world, local, child.GM());
    // The universe has no geometry of its own, so the floor can come only from the child; this is
    // asserted first so that a failure to pick the space is not mistaken for a failed floor query.
    ASSERT_EQ(universe.QueryInnermostSpace(world), &child);
    ASSERT_EQ(universe.QueryFloorHeight(world, 0.0f), 0);
    // The foot of the point is taken along the child's own z axis, from (3, 2, 0.5) to (3, 2, 0),
    // and only then carried to world. A drop straight down in world space would meet the tilted
    // floor elsewhere and give another height.
    const float onFloor[3] = {3, 2, 0};
    float expected[3];
    GMtV3MultiplyM12(expected, onFloor, child.GM());
    EXPECT_NEAR(Terrain(universe).m_fFloorHeight, expected[2], 1e-4f);
}

TEST(MSnSpaceQueryTest, RoomsAreShownWithinTheViewDistanceBand)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    // Bands are counted in steps of 10 units, so the distances below are divided by this.
    b.RoomBandUnit(10.0f);
    // Each pair is a room and the band from which it is seen: rooms 1 to 5 have bands 0, 1, 3, 4
    // and 6. Room 0 does not list itself.
    b.Room({0, 1, 0, 1, 0, 1}, {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 6}});
    b.Rooms(5);
    b.Into(universe);
    // Everything is hidden first, so a room found shown afterwards was shown by ShowRooms.
    for (int i = 0; i < universe.GetNumRoom(); ++i)
        universe.GetRoom(i)->Show(0, 1, 1);
    universe.MaxDistanceRender(35.0f);
    // 35 / 10 is 3.5 and is cut to 3, so band 3 is still in view and band 4 is not.
    ASSERT_EQ(universe.ViewDistanceI(), 3);
    universe.ShowRooms(1, 0, 0);
    // Room 0 stays hidden because it is missing from its own list; the others follow from bands 0,
    // 1 and 3 being in range.
    const bool expected[6] = {false, true, true, true, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(universe.GetRoom(i)->IsShow() != 0, expected[i]) << i;
    int n = -1;
    const uint16_t* pList = universe.GetVisibleRooms(0, 35.0f, &n);
    ASSERT_NE(pList, nullptr);
    // The first element is the length of the whole list, 5, while n is the number of entries
    // within the distance, 3. Reading as many as the first element says would take in rooms out of
    // view.
    EXPECT_EQ(pList[0], 5);
    EXPECT_EQ(n, 3);
    // Rooms run from 0 to 5, so index 6 yields a null list.
    EXPECT_EQ(universe.GetVisibleRooms(6, 35.0f, &n), nullptr);
    // Hiding hides the whole list.
    universe.ShowRooms(0, 0, 0);
    // The loop starts at 1 because room 0 is not in the list and is not touched by hiding it.
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(universe.GetRoom(i)->IsShow()) << i;
}

TEST(MSnSpaceQueryTest, ALoadedSceneWithoutTheRoomSwitchAnswersAsAnEmptySpaceWarningOnce)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    // Room 1 is in band 0 of room 0, so it would be shown if the list were used.
    b.Room({0, 1, 0, 1, 0, 1}, {{1, 0}}).Rooms(1);
    b.Into(universe);
    universe.Settings().m_IsBSPSwitch = 0;
    universe.GetRoom(1)->Show(0, 1, 1);
    // Capture starts after loading, so the count below covers the two calls that follow and
    // nothing before them.
    LogCapture log;
    EXPECT_EQ(universe.ShowRooms(1, 0, 0), 0);
    EXPECT_EQ(universe.BSPShowRooms(1, 0, 0), 0);
    EXPECT_FALSE(universe.GetRoom(1)->IsShow());
    // Two different calls were refused but share a single warning.
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(MSnSpaceQueryTest, AnAncestorSearchesFromItsOwnBlockRoomOfTheReferencePoint)
{
    MSnUniverse universe(0);
    SpaceBuilder outer;
    outer.Vertex(0, 0, 0.5f).Vertex(10, 0, 0.5f).Vertex(0, 10, 0.5f).Triangle(0, 0, 1, 2);
    // Each block room lists only itself as visible, so a search that starts from the wrong one can
    // never reach the face, which belongs to block room 2 alone.
    outer.BlockRoom({-20, -10, 0, 10, -5, 5}, {}, {}, {}, {{0, 0}});
    outer.BlockRoom({-40, -30, 0, 10, -5, 5}, {}, {}, {}, {{1, 0}});
    outer.BlockRoom({0, 10, 0, 10, -5, 5}, {0}, {}, {}, {{2, 0}});
    outer.WithTrees().Into(universe);
    MSnSpace child(0);
    child.ParentNode(&universe);
    SpaceBuilder inner;
    // The child holds the same region as its block room 0. Index 0 in the universe is the room far
    // off at x -20 to -10, so using the child's index there would find nothing.
    inner.BlockRoom({0, 10, 0, 10, -5, 5}, {}, {}, {}, {{0, 0}}).WithTrees().Into(child);
    const float s[3] = {2, 2, 1};
    const float e[3] = {2, 2, 0};
    // The reference point is in block room 2 of the universe and in block room 0 of the child at
    // once.
    const float ref[3] = {2, 2, 0.8f};
    float hit[3] = {};
    EXPECT_TRUE(universe.HitTestBlockRoomTriangle(s, e, ref, TRUE, FALSE, TRUE, FALSE, hit));
    EXPECT_NEAR(hit[2], 0.5f, 1e-5f);
}

TEST(MSnSpaceQueryTest, TheUniverseSwitchesTheRoomsSeenFromTheViewer)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    b.RoomBandUnit(10.0f);
    b.Room({0, 1, 0, 1, 0, 1}, {{0, 0}, {1, 1}});
    b.Room({1, 2, 0, 1, 0, 1}, {{1, 0}, {0, 1}});
    b.Room({2, 3, 0, 1, 0, 1}, {{2, 0}});
    b.WithTrees().Into(universe);
    // 15 / 10 is cut to 1, so bands 0 and 1 are in view. From room 0 that covers rooms 0 and 1.
    universe.MaxDistanceRender(15.0f);
    const float inRoom0[3] = {0.5f, 0.5f, 0.5f};
    universe.InitialSwitch(inRoom0, nullptr);
    EXPECT_TRUE(universe.IsEnableBSPSwitch());
    EXPECT_EQ(universe.BSPSpace(), &universe);
    EXPECT_EQ(universe.BSPRoom(), 0);
    EXPECT_TRUE(universe.GetRoom(0)->IsBSPShow());
    EXPECT_TRUE(universe.GetRoom(1)->IsBSPShow());
    EXPECT_FALSE(universe.GetRoom(2)->IsBSPShow());
    const float inRoom2[3] = {2.5f, 0.5f, 0.5f};
    // The new position comes first and the previous one second. Room 2 lists only itself, so both
    // rooms seen from room 0 must lose their switch state.
    universe.BSPSwitch(inRoom2, inRoom0, nullptr);
    EXPECT_EQ(universe.BSPRoom(), 2);
    EXPECT_FALSE(universe.GetRoom(0)->IsBSPShow());
    EXPECT_FALSE(universe.GetRoom(1)->IsBSPShow());
    EXPECT_TRUE(universe.GetRoom(2)->IsBSPShow());
    // Ending the switching shows all the rooms again, including the two that the last move had
    // left off.
    universe.DeInitialSwitch(TRUE);
    EXPECT_FALSE(universe.IsEnableBSPSwitch());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(universe.GetRoom(i)->IsShow()) << i;
}

TEST(MSnSpaceQueryTest, ShowingASpaceWithoutGatesShowsItsRoomsAndBSPStateDrivesThemWhenSwitching)
{
    MSnUniverse universe(0);
    MSnSpace child(0);
    child.ParentNode(&universe);
    SpaceBuilder().Rooms(3).Into(child);
    // The rooms start hidden, so that being shown can only come from the call on the space.
    for (int i = 0; i < 3; ++i)
        child.GetRoom(i)->Show(0, 1, 1);
    child.Show(TRUE);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(child.GetRoom(i)->IsShow()) << i;
    EXPECT_TRUE(child.IsShow());
    child.Show(FALSE, -1, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(child.GetRoom(i)->IsShow()) << i;
    EXPECT_FALSE(child.IsShow());

    // Switching follows each room's own switch state, and nothing while switching is off.
    child.GetRoom(1)->BSPShow(1, 1);
    ASSERT_TRUE(child.IsBSPShow());
    // The switch is kept by the universe but governs the child too: while it is off, applying
    // returns 0 and leaves room 1 hidden in spite of its state.
    universe.EnableBSPSwitch(FALSE);
    EXPECT_EQ(child.ApplyBSPShow(), 0);
    EXPECT_FALSE(child.GetRoom(1)->IsShow());
    universe.EnableBSPSwitch(TRUE);
    child.ApplyBSPShow();
    const bool expected[3] = {false, true, false};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(child.GetRoom(i)->IsShow() != 0, expected[i]) << i;
    child.GetRoom(1)->BSPShow(0, 1);
    ASSERT_FALSE(child.IsBSPShow());
    // The space itself is now switched off, yet applying must still reach its rooms, or room 1
    // would stay on screen.
    child.ApplyBSPShow();
    EXPECT_FALSE(child.GetRoom(1)->IsShow());
    universe.EnableBSPSwitch(FALSE);

    // A space with gates leaves its rooms to them.
    child.GateList()->Add(new MSnObjPtrListData(nullptr, FALSE));
    child.Show(TRUE);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(child.GetRoom(i)->IsShow()) << i;
    child.BSPShow(TRUE);
    EXPECT_FALSE(child.GetRoom(0)->IsBSPShow());
}

TEST(MSnSpaceQueryTest, InFirstPersonTheRoomIsTheOneBehindTheEye)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    // The rooms are unit cubes in a row along x, so the room index is the whole part of x.
    for (int i = 0; i < 3; ++i)
        b.Room({static_cast<float>(i), static_cast<float>(i + 1), 0, 1, 0, 1});
    b.WithTrees().Into(universe);
    universe.Settings().m_iFPSMode = 1;
    universe.Settings().m_fRoomBandUnit = 1.0f;
    universe.FPSMode(TRUE);
    // Outside first person BSPLocate answers with the player's own room, so the mode is asserted
    // before the position behind the eye is tested.
    ASSERT_TRUE(universe.FPSMode());
    universe.SetFPSFactor(0.0f, 0.65f, 1.0f);
    universe.MaxDistanceRender(1.0f);
    ASSERT_FLOAT_EQ(universe.FPSModeForwardDis(), 1.0f);
    const float dir[3] = {1, 0, 0};
    const float inRoom2[3] = {2.5f, 0.5f, 0.5f}, outside[3] = {9.0f, 0.5f, 0.5f};
    MSnSpace* pFound = nullptr;
    // The eye is placed 1 unit against the direction: 2.5 - 1 = 1.5, which is in room 1.
    EXPECT_EQ(universe.BSPLocate(inRoom2, dir, &pFound), 1);
    EXPECT_EQ(pFound, &universe);
    // Without a direction, or away from first person, the player's own room counts.
    EXPECT_EQ(universe.BSPLocate(inRoom2, nullptr, &pFound), 2);
    // Both 9 and the point 1 unit behind it are outside the rooms. The space found earlier must be
    // reset to null, not left as it was.
    EXPECT_EQ(universe.BSPLocate(outside, dir, &pFound), -1);
    EXPECT_EQ(pFound, nullptr);
    universe.FPSMode(FALSE);
    EXPECT_EQ(universe.BSPLocate(inRoom2, dir, &pFound), 2);
}

TEST(MSnSpaceQueryTest, TheFirstSwitchTakesTheSkiesOfTheSkyListAndMovesThemToTheViewer)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    b.Room({0, 1, 0, 1, 0, 1});
    b.WithTrees().Into(universe);
    MSnNodeEx* pSkies[2] = {new MSnNodeEx(0, MCLSNUM_MODEL), new MSnNodeEx(0, MCLSNUM_MODEL)};
    for (MSnNodeEx* pSky : pSkies)
        universe.SkyList()->Add(new _SkyListData(pSky));
    // Three different components, so that a swapped axis would show.
    const float p[3] = {0.5f, 0.25f, 0.75f};
    universe.InitialSwitch(p, nullptr);
    EXPECT_EQ(universe.GetSky(0), pSkies[0]);
    EXPECT_EQ(universe.GetSky(1), pSkies[1]);
    // There are two skies in the list, so the next slot is empty.
    EXPECT_EQ(universe.GetSky(2), nullptr);
    for (MSnNodeEx* pSky : pSkies)
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(pSky->Position()[k], p[k]) << k;
    universe.DeInitialSwitch(TRUE);
    universe.SkyList()->Clear();
}

TEST(MSnSpaceQueryTest, BehindClosedGatesTheParentsModelsNamedByTheGatesStaySwitchedOn)
{
    MSnUniverse universe(0);
    MSnSpace child(0);
    child.ParentNode(&universe);
    // Universe and child fill the same box, so the viewer's point is in both and the innermost
    // space, the child, has to win.
    for (MSnSpace* pSpace : {static_cast<MSnSpace*>(&universe), &child})
    {
        SpaceBuilder b;
        b.Room({0, 1, 0, 1, 0, 1});
        b.SpaceBox({0, 1, 0, 1, 0, 1}).WithTrees().Into(*pSpace);
    }
    // A closed gate of the child names model 11; model 11 names 12 and 13; model 14 is not named.
    MSnNodeEx gate(0, MCLSNUM_GATE);
    gate.CtlParam(new MSnCtlParam);
    gate.CtlParam()->m_iValue1 = 11;
    // The gate is closed by clearing its show flags; it still names model 11 through its first
    // value.
    gate.ShowFlag(FALSE, FALSE);
    child.GateList()->Add(new MSnObjPtrListData(&gate, FALSE));
    std::vector<std::unique_ptr<MSnNodeEx>> models;
    for (int id : {11, 12, 13, 14})
    {
        models.push_back(std::make_unique<MSnNodeEx>(0, MCLSNUM_MODEL));
        MSnNodeEx& m = *models.back();
        m.CtlParam(new MSnCtlParam);
        m.CtlParam()->m_iIdentifierA = id;
        // The models start switched off, so a model found on was switched on by the viewer's entry
        // into the child.
        m.BSPShow(FALSE);
        universe.AddToClassList(new MSnObjPtrListData(&m, FALSE));
    }
    // The names are followed one step further: the gate gives 11, and 11 gives 12 and 13 through
    // these two values.
    models[0]->CtlParam()->m_iValue6 = 12;
    models[0]->CtlParam()->m_iValue7 = 13;
    const float p[3] = {0.5f, 0.5f, 0.5f};
    universe.InitialSwitch(p, nullptr);
    ASSERT_EQ(universe.BSPSpace(), &child);
    const bool expected[4] = {true, true, true, false};
    for (size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(models[i]->IsBSPShow() != 0, expected[i]) << i;
    universe.DeInitialSwitch(TRUE);
    // The gate and the models are destroyed before the universe and the child, so the lists must
    // let go of them here or they would be left with dangling pointers.
    child.GateList()->Clear();
    universe.ClassList(MCLSNUM_MODEL)->Clear();
}

namespace
{
// A failed assertion in this helper returns from the helper alone; the calling test records the
// failure and carries on. The weather is read by a separate call from the same configuration.
void LoadEnvironment(MSnSpace& space, const char* pText)
{
    GUtConfiguration config(TRUE);
    ASSERT_TRUE(config.ParseString(pText));
    ASSERT_EQ(space.LoadSceneEnvironmentCFG("", "scene", &config), 1);
    space.ReadWeather(config);
}

// The class list entry holds a plain pointer, so the caller must keep the returned light alive
// until that list is cleared.
std::unique_ptr<MSnLight> LightIn(MSnSpace& space, const char* pName, float fIntensity)
{
    auto pLight = std::make_unique<MSnLight>(MX_LIGHT_DIRECTIONAL, 0);
    pLight->SetupLight(nullptr, fIntensity, 100.0f, 0.0f, 0.0f, 0.0f);
    pLight->Name(GUtString(pName));
    space.AddToClassList(new MSnObjPtrListData(pLight.get(), FALSE));
    return pLight;
}
} // namespace

TEST(MSnSpaceQueryTest, EnteringASpaceSwitchesTheWeatherTakesItsSunAndAppliesItsEnvironment)
{
    MSnUniverse universe(0);
    MSnSpace child(0), plain(0);
    child.ParentNode(&universe);
    plain.ParentNode(&universe);
    {
        SpaceBuilder b;
        b.Room({0, 6, 0, 1, 0, 1});
        b.WithTrees().Into(universe);
    }
    for (MSnSpace* pSpace : {&child, &plain})
    {
        SpaceBuilder b;
        b.Room({0, 1, 0, 1, 0, 1});
        b.SpaceBox({0, 1, 0, 1, 0, 1}).WithTrees().Into(*pSpace);
    }
    // Element 9 is the x offset: the child covers world x 2 to 3 and the plain space 4 to 5,
    // inside the universe's 0 to 6.
    GMhM12 m;
    m[9] = 2.0f;
    child.SetLM(m);
    m[9] = 4.0f;
    plain.SetLM(m);
    LoadEnvironment(universe, "MAJORLIGHTNAME = Lamp;\nENABLEWEATHER = 1;\n");
    LoadEnvironment(child,
                    "MAJORLIGHTNAME = Other;\nENVIRONMENTLIGHTINGDAY = 0.6, 0.7, 0.8;\nENABLEWEATHER = 1;\n");
    // The plain space has weather but no environment of its own, and a light of the name.
    GUtConfiguration weatherOnly(TRUE);
    ASSERT_TRUE(weatherOnly.ParseString("ENABLEWEATHER = 1;\n"));
    plain.ReadWeather(weatherOnly);
    // The steps below read all three weather sets without checking them, so the test stops here if
    // one is missing.
    ASSERT_TRUE(universe.WeatherSet() && child.WeatherSet() && plain.WeatherSet());
    // The universe's name counts; a light of another name and one in a child space do not.
    std::unique_ptr<MSnLight> lights[] = {LightIn(universe, "Lamp", 0.9f), LightIn(child, "Lamp", 0.5f),
                                          LightIn(child, "Other", 0.4f), LightIn(plain, "Lamp", 0.3f)};
    universe.SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, 1));

    struct Step
    {
        float fX;
        MSnSpace* pBSPSpace;
        MSnLight* pMajor;
        bool bUniverseWeather, bChildWeather, bPlainWeather;
    };
    // The walk goes out and back, passing straight from one child space to the other both ways. In
    // the plain space no weather runs, although it has a set of its own, but its Lamp is still
    // taken as the major light.
    const Step steps[] = {
        {0.5f, &universe, lights[0].get(), true, false, false},
        {2.5f, &child, lights[1].get(), false, true, false},
        {4.5f, &plain, lights[3].get(), false, false, false},
        {2.5f, &child, lights[1].get(), false, true, false},
        {0.5f, &universe, lights[0].get(), true, false, false},
    };
    float prev[3] = {0.5f, 0.5f, 0.5f};
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const Step& s = steps[i];
        const float p[3] = {s.fX, 0.5f, 0.5f};
        // The first position sets switching up and has no previous one; each later move needs the
        // position before it.
        if (i == 0)
            universe.InitialSwitch(p, nullptr);
        else
            universe.BSPSwitch(p, prev, nullptr);
        GVtAssign(prev, p);
        EXPECT_EQ(universe.BSPSpace(), s.pBSPSpace) << i;
        EXPECT_EQ(universe.MajorLight(), s.pMajor) << i;
        EXPECT_EQ(universe.WeatherSet()->IsOn() != 0, s.bUniverseWeather) << i;
        EXPECT_EQ(child.WeatherSet()->IsOn() != 0, s.bChildWeather) << i;
        EXPECT_EQ(plain.WeatherSet()->IsOn() != 0, s.bPlainWeather) << i;
    }
    // The last step went from the child to the universe, so the child is the space left behind.
    EXPECT_EQ(universe.LastBSPSpace(), &child);
    // The child's own colours were applied at the universe's hour when it was entered.
    EXPECT_NEAR(child.VertexDarkening()[0], 0.4f, 1e-5f);
    EXPECT_NEAR(child.VertexDarkening()[2], 0.2f, 1e-5f);

    // Staying in the same space changes nothing of this.
    child.WeatherSet()->Switch(TRUE);
    universe.SetMajorLight(lights[2].get());
    const float stay[3] = {0.25f, 0.5f, 0.5f};
    universe.BSPSwitch(stay, prev, nullptr);
    EXPECT_EQ(universe.BSPSpace(), &universe);
    EXPECT_TRUE(child.WeatherSet()->IsOn());
    EXPECT_EQ(universe.MajorLight(), lights[2].get());

    universe.DeInitialSwitch(TRUE);
    // The lights are declared after the spaces and so go first; the lists must not still point at
    // them.
    for (MSnSpace* pSpace : {static_cast<MSnSpace*>(&universe), &child, &plain})
        pSpace->ClassList(MCLSNUM_LIGHT)->Clear();
}

namespace
{
// Gives the tests below real render nodes for their rooms, all built from one shared triangle with
// known vertex colours. Build has to run before Node, which looks up the render node by the ID its
// room holds.
class MSnSpaceTreeSettingsTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        qmtest::G3DSceneFixture::SetUp();
        // Three vertices, grey, white and dark, and one face.
        const float colours[3] = {100.0f / 255.0f, 1.0f, 10.0f / 255.0f};
        for (int i = 0; i < 3; ++i)
        {
            const float f[8] = {
                static_cast<float>(i), 0.0f, 0.0f, colours[i], colours[i], colours[i], 0.0f, 0.0f};
            m_Geometry.m_VertexList.Add(new GGxVertexListData(0, f));
        }
        const int32_t face[5] = {-1, 0, 0, 1, 2};
        m_Geometry.m_FaceList.Add(new GGxFaceListData(face));
    }
    void Build(MSnSpace& space, int iRooms)
    {
        // Room-lit scenes keep their rooms' base colours.
        SpaceBuilder().RoomLighting(true).Rooms(iRooms).Into(space);
        for (int i = 0; i < iRooms; ++i)
            space.GetRoom(i)->CreateRenderNode(&m_Geometry, FALSE);
    }
    // A room without a render node yields null here, so the tests assert the result before reading
    // through it.
    static iL3DNode* Node(MSnRoom* pRoom) { return KxFindNode(pRoom->GxINodeID()); }

    MSnRoomGeometryListData m_Geometry;
};
} // namespace

TEST_F(MSnSpaceTreeSettingsTest, ViewingCheckAndRenderOptionReachEveryRoomModelAndCreatureOfTheTreeOnce)
{
    MSnUniverse universe(0);
    MSnSpace child(0);
    child.ParentNode(&universe);
    Build(universe, 2);
    Build(child, 1);
    // The fakes keep every setting they receive in order, which lets the test count visits as well
    // as check the last value.
    qmtest::FakeG3DNode inRoom, outside, inChild;
    qmtest::FakeG3DCreature creatureObject;
    MSnModel modelInRoom(&inRoom, 0), modelOutside(&outside, 0), modelInChild(&inChild, 0);
    MSnCreature creature(&creatureObject, nullptr, nullptr, nullptr, nullptr, FALSE, 0);
    // A node that only carries the model's number is left alone.
    auto pNotAModel = std::make_unique<MSnNodeEx>(0, MCLSNUM_MODEL);
    universe.GetRoom(0)->OwnObjects()->Add(new MSnObjPtrListData(&modelInRoom, FALSE));
    universe.GetRoom(0)->SharedObjects()->Add(new MSnObjPtrListData(pNotAModel.get(), FALSE));
    // The child is now reachable twice, as a child node of the universe and through this room's
    // list, so a walk without a guard would set it twice.
    universe.GetRoom(1)->OwnObjects()->Add(new MSnObjPtrListData(&child, FALSE));
    universe.OwnObjectList()->Add(new MSnObjPtrListData(&modelOutside, FALSE));
    universe.SpanningObjectList()->Add(new MSnObjPtrListData(&creature, FALSE));
    child.OwnObjectList()->Add(new MSnObjPtrListData(&modelInChild, FALSE));
    MSnRoom* rooms[3] = {universe.GetRoom(0), universe.GetRoom(1), child.GetRoom(0)};
    for (MSnRoom* pRoom : rooms)
        ASSERT_NE(Node(pRoom), nullptr);

    universe.SetViewingCheck(0);
    for (MSnRoom* pRoom : rooms)
        EXPECT_EQ(Node(pRoom)->m_iViewCheck, 0);
    // The child lies in a room's list too, and is still visited once.
    for (auto* p : {&inRoom, &outside, &inChild})
        EXPECT_EQ(p->viewingChecks, std::vector<int>{0});
    EXPECT_EQ(creatureObject.viewingChecks, std::vector<int>{0});

    universe.SetRenderOption(ENABLE_FOG, 0);
    for (MSnRoom* pRoom : rooms)
        EXPECT_EQ(Node(pRoom)->GetRenderOption(ENABLE_FOG), 0);
    const std::vector<std::pair<DWORD, DWORD>> fogOff = {{ENABLE_FOG, 0}};
    for (auto* p : {&inRoom, &outside, &inChild})
        EXPECT_EQ(p->renderOptions, fogOff);
    EXPECT_EQ(creatureObject.renderOptions, fogOff);

    // A room with recurse reaches a space in its list with that space's whole tree.
    universe.GetRoom(1)->SetViewingCheck(7, TRUE);
    EXPECT_EQ(Node(universe.GetRoom(1))->m_iViewCheck, 1);
    EXPECT_EQ(Node(child.GetRoom(0))->m_iViewCheck, 1);
    EXPECT_EQ(Node(universe.GetRoom(0))->m_iViewCheck, 0);
    EXPECT_EQ(inChild.viewingChecks, (std::vector<int>{0, 1}));
    EXPECT_EQ(inRoom.viewingChecks.size(), 1u);
    // Without recursion only the room's own node changes; the model in its list still has the one
    // entry from before.
    universe.GetRoom(0)->SetRenderOption(ENABLE_FOG, 1, FALSE);
    EXPECT_EQ(Node(universe.GetRoom(0))->GetRenderOption(ENABLE_FOG), 1);
    EXPECT_EQ(inRoom.renderOptions.size(), 1u);

    // The universe-wide forms also reach the registered models and creatures wherever they are (the
    // registry holds real models only).
    universe.GetRoom(0)->SharedObjects()->Clear();
    pNotAModel.reset();
    universe.SetAllViewingCheck(1);
    for (MSnRoom* pRoom : rooms)
        EXPECT_EQ(Node(pRoom)->m_iViewCheck, 1);
    // Only the last value is compared, since a model may be reached both through the tree and
    // through the registry and its number of visits is not fixed.
    for (auto* p : {&inRoom, &outside, &inChild})
        EXPECT_EQ(p->viewingChecks.back(), 1);
    universe.SetAllRenderOption(ENABLE_FOG, 1);
    EXPECT_EQ(Node(child.GetRoom(0))->GetRenderOption(ENABLE_FOG), 1);
    EXPECT_EQ(creatureObject.renderOptions.back(), (std::pair<DWORD, DWORD>{ENABLE_FOG, 1}));

    // The listed objects are local and are destroyed before the spaces, so the lists are emptied
    // first.
    for (MSnRoom* pRoom : {universe.GetRoom(0), universe.GetRoom(1)})
    {
        pRoom->OwnObjects()->Clear();
        pRoom->SharedObjects()->Clear();
    }
    universe.OwnObjectList()->Clear();
    universe.SpanningObjectList()->Clear();
    child.OwnObjectList()->Clear();
}

TEST_F(MSnSpaceTreeSettingsTest, ColourScaleScalesTheRoomColoursAndItsUndoScalesBack)
{
    MSnUniverse universe(0);
    MSnSpace child(0);
    child.ParentNode(&universe);
    Build(universe, 1);
    Build(child, 1);
    auto colours = [](MSnSpace& s) {
        // Colours are three bytes per vertex, so 0 to 2 are vertex 0, and 3 and 6 are the reds of
        // vertices 1 and 2. A room without colours gives an empty list, which fails the comparison
        // instead of reading through null.
        const BYTE* c = s.GetRoom(0)->GxIVertexColours();
        return c ? std::vector<int>{c[0], c[1], c[2], c[3], c[6]} : std::vector<int>{};
    };
    struct Case
    {
        float r, g, b;
        BOOL bRecursive;
        std::vector<int> universeColours, childColours;
    };
    // Red, green, blue of vertex 0, red of vertex 1 (white) and red of vertex 2 (dark).
    const Case cases[] = {
        {2.0f, 0.5f, 1.0f, FALSE, {200, 50, 100, 255, 20}, {100, 100, 100, 255, 10}},
        {2.0f, 0.5f, 1.0f, TRUE, {200, 50, 100, 255, 20}, {200, 50, 100, 255, 20}},
    };
    for (const Case& c : cases)
    {
        universe.SetColourScale(c.r, c.g, c.b, c.bRecursive);
        EXPECT_EQ(colours(universe), c.universeColours) << c.bRecursive;
        EXPECT_EQ(colours(child), c.childColours) << c.bRecursive;
        EXPECT_FLOAT_EQ(universe.ColourScale()[0], c.r);
        universe.UndoColourScale(c.bRecursive);
        // Colours that were clamped at 255 come back lower; the others as they were.
        EXPECT_EQ(colours(universe), (std::vector<int>{100, 100, 100, 127, 10})) << c.bRecursive;
        EXPECT_EQ(colours(child), c.bRecursive ? (std::vector<int>{100, 100, 100, 127, 10})
                                               : (std::vector<int>{100, 100, 100, 255, 10}));
        EXPECT_FLOAT_EQ(universe.ColourScale()[0], 1.0f);
        // A second undo has nothing left to undo.
        universe.UndoColourScale(c.bRecursive);
        // If the first undo had not reset the scale to 1, this one would halve 127 again, to 63.
        EXPECT_EQ(colours(universe)[3], 127);
        universe.SetColourScale(1.0f, 1.0f, 1.0f, TRUE);
        // The clamped red cannot be recovered by scaling, so the nodes are rebuilt from the
        // geometry to give the next case its original colours.
        universe.GetRoom(0)->ReleaseRenderNode();
        child.GetRoom(0)->ReleaseRenderNode();
        universe.GetRoom(0)->CreateRenderNode(&m_Geometry, FALSE);
        child.GetRoom(0)->CreateRenderNode(&m_Geometry, FALSE);
    }
    // A component scaled to 0 stays at 0 and the others come back.
    universe.SetColourScale(0.0f, 2.0f, 1.0f, FALSE);
    universe.UndoColourScale(FALSE);
    // Red is 0 in all three vertices and no factor can bring it back, while green goes from 100 to
    // 200 and back to 100.
    EXPECT_EQ(colours(universe), (std::vector<int>{0, 100, 100, 0, 0}));
}

TEST(MSnSpaceQueryTest, EveryCollisionVertexAndTriangleIsGivenItsBlockRoom)
{
    MSnUniverse universe(0);
    SpaceBuilder b;
    b.BlockRoom({0, 1, 0, 1, 0, 1}).BlockRoom({1, 2, 0, 1, 0, 1});
    // In order: inside room 0, inside room 1, outside both, and on the face x = 1 that they share.
    b.Vertex(0.5f, 0.5f, 0.5f).Vertex(1.5f, 0.5f, 0.5f).Vertex(5.0f, 0.5f, 0.5f).Vertex(1.0f, 0.5f, 0.5f);
    // By the first vertex: in room 1, in room 0, outside, and an index the space does not hold.
    b.Triangle(0, 1, 0, 2).Triangle(0, 0, 1, 2).Triangle(0, 2, 0, 1).Triangle(0, 9, 0, 1);
    b.WithTrees().Into(universe);
    LogCapture log;
    std::vector<int> vertices, triangles;
    universe._CalculateRoomOfBlockRoomGeometry(vertices, triangles);
    // A point on the shared face goes to the left cell.
    EXPECT_EQ(vertices, (std::vector<int>{0, 1, 0, 0}));
    // A failed lookup also gives 0, which looks the same as block room 0, so the log has to be
    // counted to tell them apart.
    EXPECT_EQ(triangles, (std::vector<int>{1, 0, 0, 0}));
    int iVertexErrors = 0, iTriangleErrors = 0;
    for (const LogCapture::Message& m : log.Messages())
    {
        EXPECT_EQ(m.sText, "there are vertice out of pSpace boundary !");
        iVertexErrors += m.sTitle == "MSnSpace::_CalculateRoomOfBlockRoomGeometry() vertex error!";
        iTriangleErrors += m.sTitle == "MSnSpace::_CalculateRoomOfBlockRoomGeometry() triangle error!";
    }
    EXPECT_EQ(iVertexErrors, 1);
    // One comes from the triangle whose first vertex is outside, the other from index 9, where
    // only four vertices exist.
    EXPECT_EQ(iTriangleErrors, 2);
}

TEST(MSnSpaceQueryTest, InFirstPersonAChildSpaceFindsTheRoomBehindTheEyeAmongItsOwnRooms)
{
    MSnUniverse universe(0);
    MSnSpace child(0);
    child.ParentNode(&universe);
    {
        SpaceBuilder b;
        b.Room({0, 10, 0, 1, 0, 1});
        b.WithTrees().Into(universe);
    }
    {
        SpaceBuilder b;
        for (int i = 0; i < 3; ++i)
            b.Room({static_cast<float>(i), static_cast<float>(i + 1), 0, 1, 0, 1});
        b.WithTrees().Into(child);
    }
    GMhM12 m;
    m[9] = 5.0f;
    // The child's rooms now lie at world x 5 to 6, 6 to 7 and 7 to 8, all inside the single room
    // of the universe.
    child.SetLM(m);
    universe.Settings().m_iFPSMode = 1;
    universe.Settings().m_fRoomBandUnit = 1.0f;
    universe.FPSMode(TRUE);
    universe.SetFPSFactor(0.0f, 0.65f, 1.0f);
    universe.MaxDistanceRender(1.0f);
    ASSERT_FLOAT_EQ(universe.FPSModeForwardDis(), 1.0f);
    const float dir[3] = {1, 0, 0};
    // World 7.5 is the child's 2.5 in its room 2; one unit behind is the child's room 1 (the universe's
    // own room 0 is not an index of the child).
    const float p[3] = {7.5f, 0.5f, 0.5f};
    MSnSpace* pFound = nullptr;
    // World 7.5 less 1 is 6.5, which is 1.5 in the child and so its room 1. Looking up the world
    // point without the child's offset would miss its rooms.
    EXPECT_EQ(universe.BSPLocate(p, dir, &pFound), 1);
    EXPECT_EQ(pFound, &child);
    // Each space keeps its own current room, and the two indices are not interchangeable.
    EXPECT_EQ(child.BSPCurrentRoom(), 1);
    EXPECT_EQ(universe.BSPCurrentRoom(), 0);
    universe.FPSMode(FALSE);
}
