// The housing placement grid: placement tests in a space, free heights, and the cell conversions of a
// grid node with a set matrix.
#include "Brookfen/House/TGridSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "KLib/Math/GMhMatrix.h"

namespace
{
// A house container in miniature: the space is its own grid system.
class Container : public TGridSpace, public TGridSystem
{
  public:
    // One object serves as both bases, so items can join it as a space while its cell conversions
    // use the same instance.
    Container(int iX, int iY, int iZ) : TGridSpace(iX, iY, iZ) {}
};

// Not owned by the space, so the test keeps it.
struct Item : TGridSpObj
{
    // The mask names the layers the item occupies, and bFull makes it fill its whole column.
    // Clearing the owned flag matters because these items live on the stack and the space deletes
    // the objects it owns.
    Item(int iX, int iY, int iZ, int iMask = 1, int bFull = 0) : TGridSpObj(iX, iY, iZ)
    {
        m_iLayerMask = iMask;
        m_bFullHeight = bFull;
        m_bOwnedBySpace = 0;
    }
};

// Joins the space first, then stores the position with mask 0, which skips the bounds and overlap
// tests. Setup can therefore put an object anywhere, even outside the space.
void Place(TGridSpace& space, TGridSpObj& obj, int iX, int iY, int iZ)
{
    obj.SetSpace(&space, 1);
    obj.SetPos(iX, iY, iZ, 0);
}

// Snapshot of position, direction and x length, used to show that a refused move changed nothing.
struct State
{
    int iX, iY, iZ, iDir, iXLen;
    bool operator==(const State& o) const
    {
        return iX == o.iX && iY == o.iY && iZ == o.iZ && iDir == o.iDir && iXLen == o.iXLen;
    }
};

State StateOf(const TGridObj& o)
{
    return State{o.GetX(), o.GetY(), o.GetZ(), o.GetDir(), o.GetXLen()};
}

TEST(TGridSpaceTest, ThePlacementCases)
{
    // Each case builds its own space, so no placement carries over to the next. Where several
    // values matter, run packs them into one number by powers of ten.
    struct Case
    {
        const char* pName;
        std::function<int()> run;
        int iWant;
    };
    const Case cases[] = {
        {"touching boxes do not collide",
         []
         {
             TGridSpace s(4, 4, 4);
             Item a(1, 1, 1), b(1, 1, 1);
             Place(s, a, 0, 0, 0);
             Place(s, b, 3, 3, 0);
             // Boxes are half open: a covers x 0 up to 1 and b starts at 1, so they share a face
             // but no cell.
             return b.SetPos(1, 0, 0, 1);
         },
         0},
        {"boxes at one cell collide",
         []
         {
             TGridSpace s(4, 4, 4);
             Item a(1, 1, 1), b(1, 1, 1);
             Place(s, a, 0, 0, 0);
             Place(s, b, 3, 3, 0);
             // MoveObj answers -3 for an overlap and -2 for leaving the space, whereas
             // TestObjPosDir uses -2 and -1 for the same two outcomes.
             return s.MoveObj(&b, 0, 0, 0, 1, 0);
         },
         -3},
        {"a box ending on the far bound is inside",
         []
         {
             TGridSpace s(4, 4, 4);
             Item a(2, 1, 1);
             Place(s, a, 0, 0, 0);
             // The end may equal the size: 2+2 = 4 in x and 3+1 = 4 in y and z.
             return s.MoveObj(&a, 2, 3, 3, 1, 0);
         },
         0},
        {"one cell on MoveObj is outside",
         []
         {
             TGridSpace s(4, 4, 4);
             Item a(2, 1, 1);
             Place(s, a, 0, 0, 0);
             // Here x ends at 3+2 = 5, one past the space.
             return s.MoveObj(&a, 3, 3, 3, 1, 0);
         },
         -2},
        {"one cell on TestObjPosDir is outside",
         []
         {
             TGridSpace s(4, 4, 4);
             Item a(2, 1, 1);
             Place(s, a, 0, 0, 0);
             const int aiPos[3] = {3, 0, 0};
             return s.TestObjPosDir(&a, aiPos, 0, 1, 0, 1);
         },
         -1},
        {"a 2x1 turned to 1 is 1 wide",
         []
         {
             TGridObj o(2, 1, 1);
             o.SetDir(1, 1);
             // Turning swaps only the directed lengths: 1 and 2 after the turn, with the plain x
             // length still 2, packed as 122.
             return o.GetDirXLen() * 100 + o.GetDirYLen() * 10 + o.GetXLen();
         },
         122},
        {"turned where it does not fit the rotation is refused",
         []
         {
             TGridSpace s(2, 1, 1);
             Item a(2, 1, 1);
             Place(s, a, 0, 0, 0);
             // Turned, the item needs two cells in y where the space has one. The -20 is a result
             // of -2 with the direction still 0.
             return a.SetDir(1, 1) * 10 + a.GetDir();
         },
         -20},
        {"free height over a 3-high object",
         []
         {
             TGridSpace s(4, 4, 24);
             Item low(1, 1, 3), top(1, 1, 2);
             Place(s, low, 0, 0, 0);
             // An impossible height as a marker, so a search that never wrote z would show up in
             // the result.
             int z = -9;
             const int r = s.FindFreeHeight(0, 0, &top, z, 1, 0);
             // The low object fills z 0 to 2, so the first free start is 3.
             return r * 100 + z;
         },
         3},
        {"no free height with a full-height creature",
         []
         {
             TGridSpace s(4, 4, 24);
             Item creature(1, 1, 1, 1, 1), top(1, 1, 1);
             Place(s, creature, 0, 0, 0);
             int z = -9;
             // The full-height item blocks all 24 cells of its column, although its own height is
             // 1.
             return s.FindFreeHeight(0, 0, &top, z, 1, 0);
         },
         -1},
        {"next free height upward from the top cell",
         []
         {
             TGridSpace s(4, 4, 24);
             Item a(1, 1, 1);
             Place(s, a, 0, 0, 23);
             int z = -9;
             // The fifth argument picks the way to search, 1 for up and 0 for down. Nothing lies
             // above cell 23 in a space 24 high.
             return s.FindNextFreeHeight(23, &a, z, 1, 1, 0);
         },
         -1},
        {"next free height downward from the floor",
         []
         {
             TGridSpace s(4, 4, 24);
             Item a(1, 1, 1);
             Place(s, a, 0, 0, 0);
             int z = -9;
             return s.FindNextFreeHeight(0, &a, z, 1, 0, 0);
         },
         -1},
        {"next free height downward skips an object below",
         []
         {
             TGridSpace s(4, 4, 24);
             Item a(1, 1, 2), under(1, 1, 2);
             Place(s, a, 0, 0, 10);
             Place(s, under, 0, 0, 8);
             int z = -9;
             // The object below fills z 8 and 9. A 2-high item starting at 9, 8 or 7 would still
             // touch those cells, so the search goes down to 6.
             return s.FindNextFreeHeight(10, &a, z, 1, 0, 0) * 100 + z;
         },
         6},
        {"mask 0 places outside the space",
         []
         {
             TGridSpace s(4, 4, 4);
             Item a(1, 1, 1), b(1, 1, 1);
             Place(s, a, 0, 0, 0);
             Place(s, b, 1, 1, 1);
             return b.SetPos(-7, 40, 0, 0) + s.RotateObj(&b, 3, 0, 0) * 10 + b.GetX() * 100;
         },
         -700},
        {"a direction outside 0 to 3 is refused",
         []
         {
             TGridSpObj loose;
             TGridSpace s(4, 4, 4);
             Item a(1, 1, 1);
             Place(s, a, 0, 0, 0);
             // Both calls return -1, giving -1000 and -100, and both directions stay 0. The check
             // applies with or without a space.
             return loose.SetDir(4, 0) * 1000 + a.SetDir(-1, 1) * 100 + loose.GetDir() * 10 + a.GetDir();
         },
         -1100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.iWant) << c.pName;
}

TEST(TGridSpaceTest, TestsAndFailuresLeaveTheObjectAsItWas)
{
    TGridSpace s(6, 6, 6);
    Item blocker(1, 1, 6), a(2, 1, 1);
    Place(s, blocker, 2, 0, 0);
    Place(s, a, 0, 0, 0);
    // Placing the item marked it dirty, so the flag is cleared to let the later check catch any
    // write by a failed call.
    a.ClearDirty();
    const State before = StateOf(a);
    int iDir = -1;
    for (int d = 0; d < 4; ++d)
    {
        // The next direction is reported through iDir, wrapping from 3 to 0, while the object
        // itself stays unturned.
        s.TestRotateNext(d, &a, iDir, 1, 0);
        EXPECT_EQ(iDir, (d + 1) % 4);
    }
    const int aiPos[3] = {1, 0, 0};
    // Two cells from x 1 reach cell 2, where the blocker stands.
    EXPECT_EQ(s.TestObjPosDir(&a, aiPos, 0, 1, 0, 1), -2);
    // Two cells from x 5 end at 7 in a space 6 wide, so this fails on the bounds, not on the
    // blocker.
    EXPECT_EQ(a.TestPosDir(5, 0, 0, 0, 1, 1), -1);
    EXPECT_EQ(a.SetPos(1, 0, 0, 1), -2);
    EXPECT_EQ(a.SetPosDir(1, 0, 0, 0, 1, 1), -2);
    EXPECT_EQ(StateOf(a), before);
    EXPECT_FALSE(a.IsDirty());
    // Turned up the column it fits.
    EXPECT_EQ(a.Turn(1, 1), 0);
    EXPECT_EQ(a.GetDir(), 1);
    // A first argument of 0 turns the other way, so two turns go from 1 to 0 and then wrap to 3.
    EXPECT_EQ(a.Turn(0, 1), 0);
    EXPECT_EQ(a.Turn(0, 1), 0);
    EXPECT_EQ(a.GetDir(), 3);
}

TEST(TGridSpaceTest, LayersFullHeightAndTestBox)
{
    TGridSpace s(4, 4, 10);
    // Masks are bit sets: the block is on layer 2, the item on layer 1, and a mask of 0 is on no
    // layer at all. Two objects can collide only where the test mask shares a bit with the other's
    // layer.
    Item block(1, 1, 1, 2), walkThrough(1, 1, 1, 0), item(1, 1, 1, 1);
    Place(s, block, 0, 0, 5);
    Place(s, walkThrough, 1, 0, 0);
    Place(s, item, 3, 3, 0);
    // A successful MoveObj really moves the item, so the following calls start from its new place.
    // Mask 1 misses the block on layer 2, while mask 3 on the next line includes it.
    EXPECT_EQ(s.MoveObj(&item, 0, 0, 5, 1, 0), 0) << "items do not test against blocks";
    EXPECT_EQ(s.MoveObj(&item, 0, 0, 5, 3, 0), -3);
    EXPECT_EQ(s.MoveObj(&item, 1, 0, 0, 3, 0), 0) << "mask 0 never collides";
    // The block sits at z 5 and the item is tried at z 0, so they meet only because the last
    // argument stretches the item over the whole column.
    EXPECT_EQ(s.MoveObj(&item, 0, 0, 0, 3, 1), -3) << "full height widens the moving object";
    const int aiLen[3] = {2, 1, 1}, aiPos[3] = {0, 3, 0}, aiAt[3] = {0, 0, 5};
    EXPECT_EQ(s.TestBox(aiLen, aiPos, 0, 3, 0, 1), 0);
    EXPECT_EQ(s.TestBox(aiLen, aiPos, 1, 3, 0, 1), -1) << "turned, two cells in y from y 3 leave the space";
    EXPECT_EQ(s.TestBox(aiLen, aiAt, 0, 3, 0, 1), -2);
    EXPECT_EQ(s.TestBox(aiLen, aiAt, 0, 0, 0, 1), 0);
    std::vector<TGridSpObj*> vList;
    // Overlap is judged in x and y alone: the block at z 5 is collected for an object standing at
    // z 0.
    EXPECT_EQ(s.CollectOverlaps(0, 0, &walkThrough, vList, 2), 0);
    ASSERT_EQ(vList.size(), 1u);
    EXPECT_EQ(vList[0], &block);
    EXPECT_TRUE(GridAnyOverlap2D(0, 0, 1, 1, vList, 2));
    EXPECT_FALSE(GridAnyOverlap2D(0, 0, 1, 1, vList, 1));
}

TEST(TGridSpaceTest, FreeHeightMarksOnlyCellsInsideTheSpace)
{
    // Positions stored with mask 0 may lie far outside; neither search may read or write past the column.
    TGridSpace s(4, 4, 24);
    Item above(1, 1, 3), below(1, 1, 7), mover(1, 1, 2);
    Place(s, above, 0, 0, 30);
    Place(s, below, 0, 0, -5);
    Place(s, mover, 2, 2, 0);
    int z = -9;
    // The object at z 30 lies wholly above the column, and the one from -5 covers up to z 1, so
    // only cells 0 and 1 are taken and the answer is 2.
    EXPECT_EQ(s.FindFreeHeight(0, 0, &mover, z, 1, 0), 0);
    EXPECT_EQ(z, 2);
    mover.SetPos(0, 0, 40, 0);
    // Searching down from 40 has to enter the space first; the highest start that fits a 2-high
    // item under 24 is 22.
    EXPECT_EQ(s.FindNextFreeHeight(40, &mover, z, 1, 0, 0), 0);
    EXPECT_EQ(z, 22);
    mover.SetPos(0, 0, -30, 0);
    EXPECT_EQ(s.FindNextFreeHeight(-30, &mover, z, 1, 1, 0), 0);
    EXPECT_EQ(z, 2);
}

TEST(TGridSpaceTest, RoundingRules)
{
    // GridRound takes exact halves toward zero, so 2.5 gives 2 and -2.5 gives -2. GridCeil
    // forgives a tiny excess: 2.000005 stays 2, while 2.1 becomes 3, so float noise does not claim
    // an extra cell.
    const struct
    {
        int (*fn)(float);
        float fIn;
        int iWant;
    } cases[] = {
        {GridRound, 0.5f, 0},    {GridRound, 0.51f, 1},    {GridRound, 2.5f, 2},      {GridRound, -2.5f, -2},
        {GridRound, -2.51f, -3}, {GridFloor, -0.5f, -1},   {GridFloor, 3.000005f, 3}, {GridFloor, -2.0f, -2},
        {GridFloor, 1.7f, 1},    {GridCeil, 2.000005f, 2}, {GridCeil, 2.1f, 3},       {GridCeil, -0.5f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fn(c.fIn), c.iWant) << c.fIn;
}

TEST(TGridSpaceTest, DestroyingTheSpaceDeletesOnlyWhatItOwns)
{
    auto* pSpace = new TGridSpace(4, 4, 4);
    // Allocated with new because the space takes ownership and deletes it; kept is a local and
    // must only be detached.
    auto* pOwned = new TGridSpObj;
    Item kept(1, 1, 1);
    pOwned->SetSpace(pSpace, 1);
    kept.SetSpace(pSpace, 1);
    EXPECT_EQ(pSpace->GetObjects().size(), 2u);
    kept.SetSpace(pSpace, 1);
    EXPECT_EQ(pSpace->RemoveObj(&kept), 0);
    // The second removal finds nothing, which also shows that joining the same space twice did not
    // list the object twice.
    EXPECT_EQ(pSpace->RemoveObj(&kept), -1);
    kept.SetSpace(nullptr, 0);
    kept.SetSpace(pSpace, 1);
    delete pSpace;
    // The destroyed space must clear the pointer in objects it does not own, or kept would refer
    // to freed memory.
    EXPECT_EQ(kept.GetSpace(), nullptr);
}

TEST(TGridSystemTest, AMovingObjectsCellsFollowItsNode)
{
    Container house(10, 10, 24);
    house.SetCellSize(20.0f, 5.0f);
    MSnNodeEx node;
    node.MoveTo(35.0f, 35.0f, 0.0f);
    TDynamicGridSpObj creature;
    creature.SetNode(&node);
    // Asked before the creature joins a space, so there is no column height to report yet.
    EXPECT_EQ(creature.GetHeight(), 0);
    creature.SetSpace(&house, 1);

    // With cells of 20 by 20 by 5, x runs from 1.25 to 2.25, floored to 1 and raised to 3, which
    // gives length 2. In z, -10 to 10 is cell -2 to 2, length 4.
    const float afMin[3] = {25, 25, -10}, afMax[3] = {45, 45, 10};
    int aiCell[3], aiLen[3];
    house.WorldBoxToGrid(afMin, afMax, aiCell, aiLen);
    EXPECT_EQ(aiCell[0], 1);
    EXPECT_EQ(aiCell[1], 1);
    EXPECT_EQ(aiCell[2], -2);
    EXPECT_EQ(aiLen[0], 2);
    EXPECT_EQ(aiLen[1], 2);
    EXPECT_EQ(aiLen[2], 4);

    int aiPos[3], aiSize[3];
    creature.GetPos(aiPos);
    creature.GetDirSize(aiSize);
    EXPECT_EQ(aiPos[0], 1);
    EXPECT_EQ(aiPos[1], 1);
    // Being full height, the creature reports z 0 and the space's 24 cells instead of the -2 and 4
    // its box would give.
    EXPECT_EQ(aiPos[2], 0);
    EXPECT_EQ(aiSize[0], 2);
    EXPECT_EQ(aiSize[1], 2);
    EXPECT_EQ(aiSize[2], 24);

    Item chair(1, 1, 1);
    Place(house, chair, 5, 5, 10);
    EXPECT_EQ(chair.SetPos(2, 2, 20, 1), -2) << "the creature fills its column";
    // The creature covers x cells 1 and 2, so cell 3 touches it without overlap.
    EXPECT_EQ(chair.SetPos(3, 2, 20, 1), 0);
    int z = -9;
    EXPECT_EQ(house.FindFreeHeight(1, 1, &chair, z, 1, 0), -1);
    creature.SetSpace(nullptr, 1);
}

TEST(TGridSystemTest, CellsSurviveATurnedMovedNode)
{
    Container house(10, 10, 24);
    house.SetCellSize(20.0f, 5.0f);
    // A quarter turn about z, then moved.
    const float afFace[3] = {-1, 0, 0}, afUp[3] = {0, 0, 1}, afPos[3] = {100, -40, 7};
    house.SetLM(GMhM12(afFace, afUp, nullptr, afPos));
    // Includes a negative cell because the conversions are plain geometry and do not clamp to the
    // space.
    const int cells[][3] = {{0, 0, 0}, {3, 4, 2}, {-2, 7, 23}, {9, 9, 0}};
    for (const auto& c : cells)
    {
        float afWorld[3];
        house.GridToWorld(c[0], c[1], c[2], afWorld);
        int aiBack[3];
        house.WorldToGrid(afWorld, aiBack);
        EXPECT_EQ(aiBack[0], c[0]);
        EXPECT_EQ(aiBack[1], c[1]);
        EXPECT_EQ(aiBack[2], c[2]);
        // The centred pair takes the footprint, 2 by 3 cells, and both directions must get the
        // same one to return to the starting cell.
        house.GridToWorldCentred(c, 2, 3, afWorld);
        house.WorldToGridCentred(afWorld, 2, 3, aiBack);
        EXPECT_EQ(aiBack[0], c[0]);
        EXPECT_EQ(aiBack[1], c[1]);
    }
    float afWorld[3];
    house.GridToWorld(0, 0, 0, afWorld);
    // Cell 0,0,0 maps to the node's own position, so its corner is the grid's origin. The
    // tolerance allows for rounding in the matrix.
    EXPECT_NEAR(afWorld[0], 100.0f, 1e-4);
    EXPECT_NEAR(afWorld[1], -40.0f, 1e-4);
    float afDir[3];
    // Direction 0 follows the node's turn and comes out as the face vector given to the matrix,
    // whereas the static DirToVector below takes no node into account.
    house.DirToWorldVector(0, afDir);
    EXPECT_NEAR(afDir[0], -1.0f, 1e-5);
    EXPECT_NEAR(afDir[1], 0.0f, 1e-5);
    TGridSystem::DirToVector(3, afDir);
    EXPECT_EQ(afDir[0], -1.0f);

    // A grid system also works without a space; its origin is the node's local position.
    TGridSystem origin;
    origin.SetOrigin(1, 2, 3);
    EXPECT_EQ(origin.GetOrigin()[2], 3.0f);
    EXPECT_NEAR(origin.LPosition()[1], 2.0f, 1e-6);
}
} // namespace
