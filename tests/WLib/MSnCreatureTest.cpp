/*
 * Drives creatures through their poses on top of a fake engine object whose pose table the fixture
 * fills. A pose request goes through the creature to the fake, the static animation step or
 * PoseNextFrame advances the frame, and a recording subclass keeps the callbacks that come out.
 * Together the tests fix how poses end, loop, queue and fall back to idle, how moves and
 * visibility act on them, and what happens with bad motion data or an unknown file. Most expected
 * frames follow from the numbers in the pose table.
 */
#include "WLib/MSnCreature.h"

#include "WLib/MSnUniverse.h"
#include "support/LogCapture.h"
#include "support/PlacedNodeFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include <vector>

namespace
{
using qmtest::FakeG3DCreature;
using qmtest::FakePose;

// These values are the indices under which the fixture enters its poses in the fake object.
enum
{
    kIdle = 0,
    kWalk = 1,
    kAttack = 2,
    kLoop10 = 3,
    kCast = 4,
};

// Belongs to universe 0 and has no parent. A major frame is stored together with the frame number
// at the moment of the call, which shows that the hit is reported before a following pose resets
// the frame.
class RecordingCreature : public MSnCreature
{
  public:
    explicit RecordingCreature(G3DCreature* p) : MSnCreature(p, nullptr, nullptr, nullptr, nullptr, FALSE, 0)
    {
    }
    void OnMajorFrame(int iPose) override { majorFrames.push_back({iPose, CurrentFrame()}); }
    void OnPoseChange(int iPose) override { changes.push_back(iPose); }
    void OnPoseChanged() override { ++iChanged; }
    std::vector<std::pair<int, float>> majorFrames;
    std::vector<int> changes;
    int iChanged = 0;
};

class MSnCreatureTest : public ::testing::Test
{
  protected:
    MSnCreatureTest()
    {
        // The four numbers are frame count, hit frame, loop start and loop end. The hit of kAttack
        // lies at 100, past its 40 frames, so that clamping to the last frame, 39, can be seen.
        m_Object.poses[kIdle] = FakePose{20, 5, 0, 0};
        m_Object.poses[kWalk] = FakePose{16, 8, 0, 0};
        m_Object.poses[kAttack] = FakePose{40, 100, 0, 0};
        m_Object.poses[kLoop10] = FakePose{10, 3, 0, 0};
        m_Object.poses[kCast] = FakePose{30, 12, 10, 20};
    }
    // Advances by single frames through the static step for universe 0, so a creature under test
    // has to be registered there. Single steps let a test stop exactly one frame before an event.
    void Frames(int iCount)
    {
        for (int i = 0; i < iCount; ++i)
            MSnCreature::AnimationProcess(1, 0);
    }

    MSnUniverse m_Universe{0};
    FakeG3DCreature m_Object;
};
} // namespace

TEST_F(MSnCreatureTest, APlayOncePoseReportsItsClampedHitOnceAndThenTheQueuedPoseStarts)
{
    RecordingCreature creature(&m_Object);
    creature.Pose(kAttack, 1);
    EXPECT_FLOAT_EQ(39.0f, creature.CurrentPoseHitFrame());
    creature.SetNextPose(kWalk, 2);
    // The pose starts at frame 0, so 38 steps stop just short of the clamped hit at 39. The next
    // step reaches the hit and the end together: the hit comes first, then the queued walk starts
    // in its own mode 2.
    Frames(38);
    EXPECT_TRUE(creature.majorFrames.empty());
    Frames(1);
    ASSERT_EQ(1u, creature.majorFrames.size());
    EXPECT_EQ(kAttack, creature.majorFrames[0].first);
    EXPECT_FLOAT_EQ(39.0f, creature.majorFrames[0].second);
    EXPECT_EQ(kWalk, creature.CurrentPose());
    EXPECT_EQ(2, creature.CurrentPoseMode());
    EXPECT_EQ(0, creature.NumNextPoses());
    EXPECT_EQ(kWalk, m_Object.iPose);
}

TEST_F(MSnCreatureTest, ALoopingPoseWrapsByItsLastFrame)
{
    RecordingCreature creature(&m_Object);
    creature.Pose(kLoop10, 2);
    creature.Frame(9.0f);
    // The loop length is the last frame, 9, not the frame count 10: 9 + 0.5 - 9 = 0.5. A nonzero
    // result says that the pose goes on.
    EXPECT_NE(0, creature.PoseNextFrame(0.5f, 2, false));
    EXPECT_FLOAT_EQ(0.5f, creature.CurrentFrame());
    // The hit is reported again on every round.
    creature.majorFrames.clear();
    creature.Frame(2.5f);
    creature.PoseNextFrame(0.5f, 2, false);
    EXPECT_EQ(1u, creature.majorFrames.size());
}

TEST_F(MSnCreatureTest, ASmoothLoopWrapsBetweenItsLoopFrames)
{
    RecordingCreature creature(&m_Object);
    creature.Pose(kCast, 3);
    creature.Frame(19.0f);
    // Mode 3 loops from 10 to 20 instead of over the whole pose, so 19 + 2 = 21 goes back by 10 to
    // 11.
    EXPECT_NE(0, creature.PoseNextFrame(2.0f, 3, false));
    EXPECT_FLOAT_EQ(11.0f, creature.CurrentFrame());
}

TEST_F(MSnCreatureTest, QueuingWhileLoopingMakesTheCurrentPosePlayOnce)
{
    RecordingCreature creature(&m_Object);
    creature.Pose(kLoop10, 2);
    // The false in fourth place queues the attack instead of cutting the loop off. A pose in mode
    // 2 would not end by itself, so the current one drops to mode 1 and gives way after 9 steps.
    creature.Pose(kAttack, 1, 0, false);
    EXPECT_EQ(kLoop10, creature.CurrentPose());
    EXPECT_EQ(1, creature.CurrentPoseMode());
    EXPECT_EQ(1, creature.NumNextPoses());
    Frames(9);
    EXPECT_EQ(kAttack, creature.CurrentPose());
}

TEST_F(MSnCreatureTest, PosingThePosePlayingOnlyChangesModeAndCountdown)
{
    RecordingCreature creature(&m_Object);
    creature.Pose(kWalk, 2);
    creature.changes.clear();
    creature.iChanged = 0;
    creature.Frame(4.0f);
    creature.Pose(kWalk, 1, 7);
    EXPECT_TRUE(creature.changes.empty());
    EXPECT_EQ(0, creature.iChanged);
    EXPECT_EQ(1, creature.CurrentPoseMode());
    EXPECT_EQ(7, creature.IdleCount());
    EXPECT_FLOAT_EQ(4.0f, creature.CurrentFrame());
    // The last argument forces a restart even though the same pose is playing, so the callback
    // comes and the frame returns to 0.
    creature.Pose(kWalk, 2, 0, true, true);
    EXPECT_EQ((std::vector<int>{kWalk}), creature.changes);
    EXPECT_FLOAT_EQ(0.0f, creature.CurrentFrame());
}

TEST_F(MSnCreatureTest, AfterAMoveWithAPoseTheCreatureReturnsToIdleFiveFramesLater)
{
    RecordingCreature creature(&m_Object);
    creature.SetIdlePose(kIdle, kIdle, kIdle, kIdle);
    EXPECT_TRUE(creature.MoveForward(1.0f, kWalk));
    EXPECT_EQ(kWalk, creature.CurrentPose());
    EXPECT_EQ(5, creature.IdleCount());
    // The countdown starts at 5, so four steps still show the walk and the fifth brings the idle
    // pose.
    Frames(4);
    EXPECT_EQ(kWalk, creature.CurrentPose());
    Frames(1);
    EXPECT_EQ(kIdle, creature.CurrentPose());
    // A move without a pose leaves the pose alone.
    EXPECT_TRUE(creature.MoveForward(1.0f));
    EXPECT_EQ(kIdle, creature.CurrentPose());
}

TEST_F(MSnCreatureTest, MovesRunTheExtendedNodesOperationsSoAStoppedCreatureNeitherMovesNorPoses)
{
    RecordingCreature creature(&m_Object);
    creature.SetIdlePose(kIdle, kIdle, kIdle, kIdle);
    // With moving switched off, a refused move must return before it sets its pose. The reason for
    // the refusal is kept in the universe, not in the creature.
    creature.MoveAbility(false);
    const float d[3] = {1, 0, 0};
    const std::function<BOOL()> moves[] = {
        [&] { return creature.MoveForward(1.0f, kWalk); }, [&] { return creature.MoveRight(1.0f, kWalk); },
        [&] { return creature.Move(d, kWalk); },           [&] { return creature.GMove(d, kWalk); },
        [&] { return creature.TurnRight(30.0f, kWalk); }};
    for (size_t i = 0; i < std::size(moves); ++i)
    {
        EXPECT_FALSE(moves[i]()) << i;
        EXPECT_EQ(m_Universe.GetLastMoveFailReason(), MX_MOVE_DISABLED) << i;
        EXPECT_NE(kWalk, creature.CurrentPose()) << i;
    }
}

TEST_F(MSnCreatureTest, NegativeFrameDataFromTheMotionIsClampedWithAWarning)
{
    // The frame count of -4 becomes 0, which in turn pulls the otherwise valid hit frame 2 down to
    // 0.
    m_Object.poses[9] = FakePose{-4, 2, -1, -3};
    RecordingCreature creature(&m_Object);
    LogCapture log;
    creature.Pose(9, 2);
    EXPECT_FLOAT_EQ(0.0f, creature.CurrentPoseNumFrames());
    EXPECT_FLOAT_EQ(0.0f, creature.CurrentPoseHitFrame());
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ("MSnCreature::Pose() warning !", log.Messages()[0].sTitle);
    // A pose without frames ends at once and falls back to the idle pose.
    EXPECT_EQ(0, creature.PoseNextFrame(1.0f, 2, false));
    EXPECT_FLOAT_EQ(0.0f, creature.CurrentFrame());
}

TEST_F(MSnCreatureTest, SwitchingOnDemandLoadingOnWhileHiddenStartsTheReleaseCount)
{
    FakeG3DCreature object(true);
    RecordingCreature creature(&object);
    EXPECT_FALSE(creature.IsShow());
    creature.EnableViolentShow(true);
    EXPECT_EQ(0, creature.ReleaseCount());
    // Twenty-one steps release nothing. Only after IViolentShow(TRUE) on the object does the next
    // step release it and set the count to -1, which means that no count is running.
    for (int i = 0; i < 21; ++i)
        MSnCreature::Animation1FPSProcess(1, 0);
    EXPECT_EQ(0, object.iReleases);
    object.iLoads = 0;
    object.IViolentShow(TRUE);
    MSnCreature::Animation1FPSProcess(1, 0);
    EXPECT_EQ(1, object.iReleases);
    EXPECT_EQ(-1, creature.ReleaseCount());
}

TEST_F(MSnCreatureTest, ShowingAnOnDemandCreatureLoadsItAndRestartsItsPose)
{
    FakeG3DCreature object(true);
    object.poses = m_Object.poses;
    RecordingCreature creature(&object);
    creature.Pose(kWalk, 2);
    creature.Frame(3.0f);
    // Wipes the pose the fake remembers, so finding kWalk there afterwards proves that Show(TRUE)
    // sent it again.
    object.iPose = -1;
    creature.Show(TRUE);
    EXPECT_EQ(1, object.iLoads);
    EXPECT_EQ(kWalk, object.iPose);
    EXPECT_FLOAT_EQ(3.0f, object.fFrame);
    const int iHides = object.iHides;
    creature.Show(FALSE);
    EXPECT_EQ(iHides + 1, object.iHides);
    EXPECT_EQ(0, creature.ReleaseCount());
}

TEST_F(MSnCreatureTest, ADefaultCreatureHasAnEmptyObjectAndFollowsShowRequests)
{
    MSnCreature creature;
    ASSERT_NE(nullptr, creature.Object());
    EXPECT_EQ(0, creature.CurrentPose());
    creature.Show(FALSE);
    EXPECT_FALSE(creature.IsShow());
    creature.Show(TRUE);
    EXPECT_TRUE(creature.IsShow());
    // With the master switch off nothing shows it.
    creature.ShowFlag(FALSE);
    creature.Show(TRUE);
    EXPECT_FALSE(creature.IsShow());
}

TEST_F(MSnCreatureTest, AnUnknownCreatureFileGivesAWarningAndAnEmptyCreature)
{
    LogCapture log;
    MSnCreature creature("nowhere.zzz");
    ASSERT_NE(nullptr, creature.Object());
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ("MSnCreature::MSnCreature() warning !", log.Messages()[0].sTitle);
    EXPECT_NE(std::string::npos, log.Messages()[0].sText.find("can't load creature file:nowhere.zzz"));
}

TEST_F(MSnCreatureTest, ANewObjectTakesOverTheRunningPoseAndFrame)
{
    RecordingCreature creature(&m_Object);
    creature.Pose(kWalk, 2);
    creature.Frame(6.0f);
    FakeG3DCreature other;
    other.poses = m_Object.poses;
    // The setter returns the object that was replaced. The new one is given the current pose and
    // frame, so the animation goes on at 6 instead of starting over.
    EXPECT_EQ(&m_Object, creature.Object(&other, false, false));
    EXPECT_EQ(&other, creature.Object());
    EXPECT_EQ(kWalk, other.iPose);
    EXPECT_FLOAT_EQ(6.0f, other.fFrame);
    EXPECT_FLOAT_EQ(6.0f, creature.CurrentFrame());
}
