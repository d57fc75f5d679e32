// Creature movement on a flat floor of a real space: straight-line moves, paths found on a sector
// grid, and the simulated-move queue that plays back server positions.
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Stage/TPathFindDataManager.h"
#include "Brookfen/Creature/TPrPoseTable.h"
#include "Brookfen/Creature/TSimMoveObj.h"
#include "KLib/Math/GMhMatrix.h"
#include "WLib/MSnUniverse.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/PathFindFixtures.h"
#include "support/SpaceFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

using qmtest::SpaceBuilder;

namespace
{
// The path fixtures build cells of size 1, which are scaled by this: the middle cell of a 3 x 3
// grid then covers 20 to 40 on both axes.
const float kCell = 20.0f;

float Planar(const float* a, float x, float y)
{
    return std::sqrt((a[0] - x) * (a[0] - x) + (a[1] - y) * (a[1] - y));
}

class CreatureMoveTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        SpaceBuilder b;
        // Two triangles form a square floor of 800 x 800 around the origin, wide enough for the
        // farthest test point at x = 200.
        const float e = 400.0f;
        b.Vertex(-e, -e, 0).Vertex(e, -e, 0).Vertex(e, e, 0).Vertex(-e, e, 0);
        b.Triangle(0, 0, 1, 2).Triangle(0, 0, 2, 3);
        b.BlockRoom({-e, e, -e, e, -10, 50}, {0, 1}, {}, {}, {{0, 0}});
        b.WithTrees().Into(m_Universe);
    }
    void Place(TCtCreature& c, float x, float y)
    {
        // The parent gives the creature its space; without one a path move is refused.
        c.ParentNode(&m_Universe);
        GMhM12 m;
        // Elements 9 to 11 of the matrix hold the translation.
        m[9] = x;
        m[10] = y;
        m[11] = 0.0f;
        c.SetLM(m);
    }
    // A w x h grid of kCell cells; blocked cells have no sector.
    SPathFindDataGroup* Grid(int w, int h, const std::vector<bool>& blocked)
    {
        qmtest::PathRecord r = qmtest::PathGrid(w, h, blocked);
        for (qmtest::PathSectorRec& s : r.sectors)
        {
            // The first four box values are the extent in the plane and the last two the height.
            // The height is set to that of the room instead of being scaled.
            for (int i = 0; i < 4; ++i)
                s.box[i] *= kCell;
            s.box[4] = -10.0f;
            s.box[5] = 50.0f;
        }
        for (qmtest::PathPortalRec& p : r.portals)
        {
            // Portals need the same scaling as the sectors, or they would no longer lie on the
            // borders between the cells.
            for (int i = 0; i < 4; ++i)
                p.box[i] *= kCell;
            p.box[4] = -10.0f;
            p.box[5] = 50.0f;
        }
        r.fGridLen = 1.0f;
        std::filesystem::create_directories(m_Dir.Path() + "/data/scene");
        // The grid goes through a real file and the manager's loader, so the tests cover the
        // stored format as well.
        qmtest::WriteFileBytes(m_Dir.Path() + "/data/scene/grid.stb",
                               qmtest::PathBinaryGroup({qmtest::PathBinaryRecord(r)}, 1.0f));
        return m_Manager.GetPathFindData((m_Dir.Path() + "\\data\\scene\\").c_str(), "grid", 0);
    }

    FakeClock m_Clock;
    TempFolder m_Dir;
    MSnUniverse m_Universe{0};
    TPathFindDataManager m_Manager;
};
} // namespace

TEST_F(CreatureMoveTest, AStraightMoveArrivesWithinOneStep)
{
    TCtCreature creature(0);
    Place(creature, 0, 0);
    const float afDest[3] = {95, 0, 0};
    EXPECT_EQ(creature.MoveThere(afDest, 0.0f, FALSE), 0);
    EXPECT_EQ(creature.GetPoseState(), PS_Run);
    EXPECT_EQ(creature.CheckMove(), 1);
    int iSteps = 0;
    // The step limit ends the loop if the move never finishes, and the check after it then fails
    // instead of the test hanging.
    while (creature.CheckMove() && iSteps < 50)
    {
        creature.OnControl(1);
        ++iSteps;
    }
    EXPECT_EQ(creature.CheckMove(), 0);
    // At speed 10, nine steps reach 90 and a tenth would pass 95, so the creature may stop up to
    // one step from the goal.
    EXPECT_LE(Planar(creature.Position(), 95, 0), 10.0f);
    EXPECT_GT(Planar(creature.Position(), 0, 0), 80.0f);
    EXPECT_EQ(creature.GetPoseState(), PS_Stand);
    float afReal[3];
    // The goal can still be read after the creature has arrived.
    EXPECT_EQ(creature.GetRealDestination(afReal), 0);
    EXPECT_EQ(afReal[0], 95.0f);
}

TEST_F(CreatureMoveTest, AMovingCreatureFlagsItsShownBubblesForReplacing)
{
    TCtCreature creature(0);
    Place(creature, 0, 0);
    TCtUiMsgBubble speech(GUiColor(255, 255, 0), TRUE, TRUE, &creature, nullptr);
    TCtUiEMBubble emotion(GUiColor(255, 0, 255), TRUE, TRUE, &creature, nullptr);
    creature.SetMsgBubble(&speech);
    creature.SetEMBubble(&emotion);
    speech.SetMessage("hi");
    // Standing: nothing to re-place.
    creature.OnControl(1);
    EXPECT_EQ(speech.IsOwnerMoved(), 0);
    const float afDest[3] = {95, 0, 0};
    ASSERT_EQ(creature.MoveThere(afDest, 0.0f, FALSE), 0);
    creature.OnControl(1);
    EXPECT_EQ(speech.IsOwnerMoved(), 1);
    EXPECT_EQ(emotion.GetUpdatePosition(), 0) << "a hidden bubble is left alone";
    // The flag is cleared by hand so that the next check shows whether the following step sets it
    // again.
    speech.SetUpdatePosition(0);
    speech.HideBubble();
    emotion.ShowImage("em03");
    creature.OnControl(1);
    EXPECT_EQ(speech.IsOwnerMoved(), 0);
    EXPECT_EQ(emotion.GetUpdatePosition(), 1);
    // The bubbles are destroyed before the creature, because locals go in reverse order, so the
    // creature must let go of them first.
    creature.SetMsgBubble(nullptr);
    creature.SetEMBubble(nullptr);
}

TEST_F(CreatureMoveTest, AMoveToTheOwnPlaceStopsOnTheNextStep)
{
    TCtCreature creature(0);
    Place(creature, 5, 5);
    const float afDest[3] = {5, 5, 0};
    creature.MoveThere(afDest, 0.0f, TRUE);
    creature.OnControl(1);
    EXPECT_EQ(creature.CheckMove(), 0);
    // The exact comparison also fails for NaN, which a direction worked out from a distance of
    // zero could bring in.
    EXPECT_EQ(creature.Position()[0], 5.0f);
}

TEST_F(CreatureMoveTest, PausingAndForwardMovement)
{
    TCtCreature creature(0);
    Place(creature, 0, 0);
    const float afDest[3] = {100, 0, 0};
    creature.MoveThere(afDest, 0.0f, FALSE);
    // A pause holds the position but keeps the move, so CheckMove still answers 1 after three
    // steps' worth of control.
    creature.PauseMove(TRUE);
    creature.OnControl(3);
    EXPECT_EQ(creature.CheckMove(), 1);
    EXPECT_EQ(creature.Position()[0], 0.0f);
    creature.PauseMove(FALSE);
    creature.StopMove(TRUE);
    // This starts a move straight ahead without a goal. GetDestination therefore answers -1 and
    // leaves the caller's array as it was.
    creature.StartMove();
    EXPECT_EQ(creature.CheckMove(), 1);
    float afOut[3] = {1, 2, 3};
    EXPECT_EQ(creature.GetDestination(afOut), -1);
    EXPECT_EQ(afOut[0], 1.0f);
    creature.OnControl(2);
    // One call with 2 covers two steps of 10. The distance is measured in the plane because the
    // test does not set the facing.
    EXPECT_NEAR(Planar(creature.Position(), 0, 0), 20.0f, 0.01f);
}

TEST_F(CreatureMoveTest, APathMovePassesTheWayPointsInOrder)
{
    // 3 x 3 cells with the middle one blocked: the way from one corner to the other goes round it.
    SPathFindDataGroup* pGroup = Grid(3, 3, {false, false, false, false, true, false, false, false, false});
    ASSERT_NE(pGroup, nullptr);
    TCtCreature creature(0);
    // Start and goal are the centres of the left and right cells in the middle row, so a straight
    // line between them would cross the blocked square.
    Place(creature, 10, 30);
    // Small steps let the creature pass each way point within 2 units, the bound checked below.
    creature.SetMoveSpeed(2.0f);
    creature.SetPathFindData(pGroup);
    creature.EnablePathFind(TRUE);
    const float afDest[3] = {50, 30, 0};
    EXPECT_EQ(creature.MoveThere(afDest, 0.0f, TRUE), 0);
    TPathFindMoveHandler<TCtCreature>* pPath = creature.GetPathFindHandler();
    ASSERT_NE(pPath, nullptr);
    const auto points = pPath->GetWayPoints();
    ASSERT_GE(points.size(), 3u);
    std::vector<float> closest(points.size(), 1e9f);
    std::vector<int> when(points.size(), -1);
    int iStep = 0;
    for (; iStep < 400 && creature.CheckMove(); ++iStep)
    {
        creature.OnControl(1);
        for (size_t i = 0; i < points.size(); ++i)
        {
            const float d = Planar(creature.Position(), points[i].x, points[i].y);
            // The strict comparison keeps the first step at which a point was closest, so standing
            // still later does not move its time.
            if (d < closest[i])
                closest[i] = d, when[i] = iStep;
        }
        // The creature never enters the blocked middle cell.
        const float* p = creature.Position();
        // One unit of tolerance on each side allows a path that touches the corners of the blocked
        // cell.
        EXPECT_FALSE(p[0] > 21 && p[0] < 39 && p[1] > 21 && p[1] < 39) << p[0] << " " << p[1];
    }
    EXPECT_EQ(creature.CheckMove(), 0);
    EXPECT_EQ(pPath->GetState(), 1);
    // Starts at 1, so how near the creature came to the first point is not checked, but that
    // point's time still is, against the second.
    for (size_t i = 1; i < points.size(); ++i)
    {
        EXPECT_LE(closest[i], 2.0f) << i;
        EXPECT_GE(when[i], when[i - 1]) << i;
    }
    EXPECT_LE(Planar(creature.Position(), 50, 30), 2.0f);
}

TEST_F(CreatureMoveTest, ABlockingMoveWithoutAWayGivesMinusOneAndStands)
{
    // Three cells in a row with the middle one blocked.
    SPathFindDataGroup* pGroup = Grid(3, 1, {false, true, false});
    ASSERT_NE(pGroup, nullptr);
    TCtCreature creature(0);
    Place(creature, 10, 10);
    creature.SetPathFindData(pGroup);
    creature.EnablePathFind(TRUE);
    const float afDest[3] = {50, 10, 0};
    EXPECT_EQ(creature.MoveThere(afDest, 0.0f, TRUE), -1);
    // The return value alone does not prove that nothing was started, so one more step must leave
    // the creature in place.
    creature.OnControl(1);
    EXPECT_EQ(creature.CheckMove(), 0);
    EXPECT_EQ(creature.Position()[0], 10.0f);
}

TEST_F(CreatureMoveTest, WithoutASpaceThePathMoveIsNotStarted)
{
    SPathFindDataGroup* pGroup = Grid(2, 1, {false, false});
    TCtCreature creature(0);
    creature.SetPathFindData(pGroup);
    creature.EnablePathFind(TRUE);
    LogCapture log;
    const float afDest[3] = {30, 10, 0};
    EXPECT_EQ(creature.MoveThere(afDest, 0.0f, TRUE), -1);
    // The inner call names the reason with -2, while MoveThere reports the plain -1 to its
    // callers.
    EXPECT_EQ(creature.InitPathFind_(afDest, 0), -2);
    EXPECT_TRUE(log.Saw("can't get AcentorSpace"));
}

TEST_F(CreatureMoveTest, FewerThanTwoWayPointsEndTheMove)
{
    SPathFindDataGroup* pGroup = Grid(2, 1, {false, false});
    TCtCreature creature(0);
    Place(creature, 10, 10);
    creature.SetPathFindData(pGroup);
    TPathFindMoveHandler<TCtCreature> handler(&creature, pGroup, GMhM12());
    LogCapture log;
    // No search has run, so the handler holds no way points. Calling this step by hand reaches the
    // branch for a path too short to follow.
    handler.ReadyToMove_();
    EXPECT_TRUE(log.Saw("<2"));
    EXPECT_FALSE(handler.IsMoving());
    EXPECT_EQ(handler.OnTimer(), 0);
    // The creature must not be left in a straight move that the failed handler would not end.
    EXPECT_FALSE(creature.IsStraightMove());
}

namespace
{
class SimMoveTest : public CreatureMoveTest
{
  protected:
    // Control passes until the owner stands with an empty queue.
    int RunOut(TSimMoveObj<TCtCreature>& sim, TCtCreature& c, int iMax = 500)
    {
        int i = 0;
        // Both conditions are needed: the creature can be at rest between two points while the
        // queue still holds the next one.
        for (; i < iMax && (c.CheckMove() || !sim.GetPath().empty()); ++i)
        {
            c.OnControl(1);
            sim.Update(1);
        }
        return i;
    }
};
} // namespace

TEST_F(SimMoveTest, AFarFirstPointIsJumpedToANearOneWalked)
{
    TCtCreature creature(0);
    Place(creature, 0, 0);
    TSimMoveObj<TCtCreature> sim(&creature);
    // A first point 100 away is jumped to at once, without an Update, while one 80 away is queued,
    // so the limit lies between the two.
    sim.AddPath(100, 0, 0);
    EXPECT_FLOAT_EQ(creature.Position()[0], 100.0f);
    EXPECT_TRUE(sim.GetPath().empty());

    TCtCreature walker(0);
    Place(walker, 0, 0);
    TSimMoveObj<TCtCreature> walk(&walker);
    walk.AddPath(80, 0, 0);
    EXPECT_EQ(walker.Position()[0], 0.0f);
    ASSERT_EQ(walk.GetPath().size(), 1u);
    EXPECT_FLOAT_EQ(walk.GetPath()[0].fDistance, 80.0f);
    walk.Update(1);
    EXPECT_EQ(walker.CheckMove(), 1);
    RunOut(walk, walker);
    // The walk takes 15 steps, so the speed is 80 / 15, about 5.33, and the creature may stop one
    // such step short.
    EXPECT_NEAR(walker.Position()[0], 80.0f, 80.0f / 15.0f + 0.01f);
}

TEST_F(SimMoveTest, TheQueueIsCoveredInFifteenSteps)
{
    TCtCreature creature(0);
    Place(creature, 0, 0);
    TSimMoveObj<TCtCreature> sim(&creature);
    sim.AddPath(10, 0, 0);
    sim.AddPath(30, 0, 0);
    sim.AddPath(60, 0, 0);
    EXPECT_FLOAT_EQ(sim.PathLength(creature.Position()), 60.0f);
    sim.Update(1);
    // The queue is 10 + 20 + 30 = 60 long, and 60 / 15 gives a speed of 4.
    EXPECT_FLOAT_EQ(creature.GetMoveSpeed(), 4.0f);
    // The point being walked to has left the queue, so two of the three remain.
    EXPECT_EQ(sim.GetPath().size(), 2u);
    RunOut(sim, creature);
    EXPECT_NEAR(creature.Position()[0], 60.0f, 4.01f);
}

TEST_F(SimMoveTest, AFacingReceivedWhileWalkingWaitsThirtyPassesAfterTheQueueEmpties)
{
    TCtCreature creature(0);
    Place(creature, 0, 0);
    TSimMoveObj<TCtCreature> sim(&creature);
    sim.AddPath(30, 0, 0);
    sim.Update(1);
    sim.RequestDirection(4);
    // The request is held back during the walk, so the old facing stays in force.
    EXPECT_EQ(sim.GetDirection(), 0);
    RunOut(sim, creature);
    // The pass that found the queue empty started the countdown.
    int iPasses = 0;
    while (sim.GetDirection() != 4 && iPasses < 100)
    {
        sim.Update(1);
        ++iPasses;
    }
    EXPECT_EQ(sim.GetDirection(), 4);
    // The window allows one pass either way around the 30, depending on which pass counts as the
    // first.
    EXPECT_GE(iPasses, 29);
    EXPECT_LE(iPasses, 31);
    // At rest a facing applies at once; one past 15 faces 0.
    sim.RequestDirection(8);
    EXPECT_EQ(sim.GetDirection(), 8);
    sim.RequestDirection(20);
    EXPECT_EQ(sim.GetDirection(), 0);
    // Facing 0 points along the positive x axis.
    EXPECT_NEAR(creature.Face()[0], 1.0f, 1e-5f);
}

TEST_F(SimMoveTest, DeactivatingPutsTheCreatureOnTheLastPointHidden)
{
    TCtCreature creature(0);
    Place(creature, 0, 0);
    TSimMoveObj<TCtCreature> sim(&creature);
    sim.AddPath(20, 0, 0);
    sim.AddPath(40, 10, 0);
    sim.Update(1);
    creature.OnControl(1);
    sim.RequestDirection(2);
    // Switching off in mid-walk gives at once what the finished walk would have: the last queued
    // point and the waiting facing. It also hides the creature.
    sim.SetActive(0);
    EXPECT_FLOAT_EQ(creature.Position()[0], 40.0f);
    EXPECT_FLOAT_EQ(creature.Position()[1], 10.0f);
    EXPECT_EQ(creature.CheckMove(), 0);
    EXPECT_FALSE(creature.ShowFlag());
    EXPECT_EQ(sim.GetDirection(), 2);
    EXPECT_TRUE(sim.GetPath().empty());
    // Inactive points are jumped to; reactivation treats the next point as a first one.
    sim.AddPath(45, 10, 0);
    EXPECT_FLOAT_EQ(creature.Position()[0], 45.0f);
    sim.SetActive(1);
    EXPECT_TRUE(creature.ShowFlag());
    // The point is 155 away, beyond the range that a first point is walked.
    sim.AddPath(200, 10, 0);
    EXPECT_FLOAT_EQ(creature.Position()[0], 200.0f);
}

TEST_F(SimMoveTest, WithSmoothingOffEveryPointIsAppliedAtOnce)
{
    TCtCreature creature(0);
    Place(creature, 0, 0);
    TSimMoveObj<TCtCreature> sim(&creature);
    const int iOld = SimMoveSmoothMode();
    // The mode is returned by reference and shared by all movers, so it is put back as soon as the
    // two points are in.
    SimMoveSmoothMode() = 0;
    sim.AddPath(10, 0, 0);
    sim.AddPath(25, 5, 0);
    SimMoveSmoothMode() = iOld;
    EXPECT_FLOAT_EQ(creature.Position()[0], 25.0f);
    EXPECT_TRUE(sim.GetPath().empty());
    sim.AddPath(30, 5, 0);
    sim.ClearPath();
    EXPECT_TRUE(sim.GetPath().empty());
    EXPECT_EQ(sim.IsDirectionPending(), 0);
}

namespace
{
// A universe whose ground materials the test names.
class MaterialUniverse : public MSnUniverse
{
  public:
    explicit MaterialUniverse(const std::vector<const char*>& names) : MSnUniverse(0)
    {
        // The list is filled through the members of the base class, so no scene has to be loaded.
        // Each entry is a pair of strings, and the name goes into the first.
        m_iNumMaterial = static_cast<int>(names.size());
        m_pMaterial = new std::string[names.size()][2];
        for (size_t i = 0; i < names.size(); ++i)
            m_pMaterial[i][0] = names[i];
    }
};

// Records the walk sounds asked for instead of playing them.
class ListeningCreature : public TCtCreature
{
  public:
    ListeningCreature() : TCtCreature(0) {}
    int Play3DSoundBySoundIndex(int iIdx, DWORD uMode) override
    {
        // Packs index and mode into one number: sound 6 in mode 2 becomes 62 and sound 0 in mode 2
        // becomes 2. A stop is recorded as -1, which no valid index can produce.
        m_Heard.push_back(iIdx * 10 + static_cast<int>(uMode));
        return 1;
    }
    void StopWalkSound() override { m_Heard.push_back(-1); }
    std::vector<int> m_Heard;
};
} // namespace

TEST(TCtCreatureWalkSoundTest, TheGroundUnderAWalkingCreatureChoosesItsLoopedSound)
{
    MaterialUniverse universe({"sTl1", "grs", "abc", "GR"});
    ListeningCreature creature;
    creature.ParentNode(&universe);
    creature.ChangePoseState(PS_Run, 2, FALSE, TRUE);
    // Entering the run may already have asked for a sound, so the record starts afresh here.
    creature.m_Heard.clear();
    for (int i : {0, 1, 2, 3, 9})
        creature.SetGroundMaterial(i);
    // 6 and 0 looped (mode 2); "abc", "GR" and an index past the list stop it.
    const std::vector<int> want = {62, 2, -1, -1, -1};
    EXPECT_EQ(creature.m_Heard, want);
    // Standing, a new ground only stops the walk sound.
    creature.ChangePoseState(PS_Stand, 2, FALSE, TRUE);
    creature.m_Heard.clear();
    creature.SetGroundMaterial(1);
    // A walking creature would have recorded 2 for this ground.
    EXPECT_EQ(creature.m_Heard, std::vector<int>{-1});
}
