/*
 * Checks the animation controller on its own: reading key tracks, moving through frames and
 * producing the matrix for the current one. XoController composes a record, ReadController feeds
 * it to Read and then calls ComputeRange, and the tests move with GoTo, Step, Reset or SetPose
 * before comparing matrix rows. The track heads are indexed 0 for translation, 1 for target, 2 for
 * rotation and 4 for scale, and their last frame has to be set by hand because the range is taken
 * from them.
 */
#include "KLib/Exporter/GXpController.h"

#include "KLib/Utility/GUtFile.h"
#include "support/LogCapture.h"
#include "support/XoFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace
{
using qmtest::XoController;

// Reads the writer's controller record; false when the controller refuses it.
bool ReadController(const XoController& c, GXpController& out)
{
    qmtest::XoBytes bytes;
    c.Write(bytes);
    FILE* p = std::tmpfile();
    std::fwrite(bytes.m_Bytes.data(), 1, bytes.m_Bytes.size(), p);
    std::rewind(p);
    bool bOK;
    {
        // The inner block ends the GUtFile's life before the stream beneath it is closed.
        GUtFile file(p, GUtFile::MODE_BINARY | GUtFile::MODE_READ, FALSE);
        bOK = out.Read(file) != 0;
    }
    std::fclose(p);
    // Working out the range is a separate step after Read, taken when the record was accepted; the
    // range and stepping checks rely on it.
    if (bOK)
        out.ComputeRange();
    return bOK;
}

XoController Translation0To10()
{
    XoController c;
    // The keys rise one unit per frame, so between 0 and 10 the expected x equals the frame
    // number.
    c.translation = {{0, {0, 0, 0}}, {10, {10, 0, 0}}};
    c.aHead[0].iFirst = 0;
    c.aHead[0].iLast = 10;
    return c;
}

void ExpectRow(const GMhM12& m, int iRow, float x, float y, float z)
{
    // The matrix is four rows of three floats: rows 0 to 2 are the axes and row 3 is the
    // translation.
    EXPECT_NEAR(x, m[iRow * 3], 1e-5f) << "row " << iRow;
    EXPECT_NEAR(y, m[iRow * 3 + 1], 1e-5f) << "row " << iRow;
    EXPECT_NEAR(z, m[iRow * 3 + 2], 1e-5f) << "row " << iRow;
}
} // namespace

TEST(GXpControllerTest, TranslationStepsStopAtTheRangeEnd)
{
    GXpController c;
    ASSERT_TRUE(ReadController(Translation0To10(), c));
    // Both ends of the range count: frames 0 to 10 make 11.
    EXPECT_EQ(11, c.GetFrameCount());
    EXPECT_EQ(10, c.GetRangeEnd());
    EXPECT_TRUE(c.HasTransformKeys());
    ASSERT_TRUE(c.GoTo(4));
    ExpectRow(c.GetMatrix(), 3, 4, 0, 0);
    ExpectRow(c.GetMatrix(), 0, 1, 0, 0);
    EXPECT_TRUE(c.Step(20, FALSE));
    EXPECT_EQ(10, c.GetCurrentFrame());
    ExpectRow(c.GetMatrix(), 3, 10, 0, 0);
    EXPECT_FALSE(c.Step(1, FALSE));
    EXPECT_EQ(10, c.GetCurrentFrame());
}

TEST(GXpControllerTest, LoopingWrapsAndBringsTheTracksToTheNewFrame)
{
    GXpController c;
    ASSERT_TRUE(ReadController(Translation0To10(), c));
    ASSERT_TRUE(c.GoTo(10));
    // The range holds 11 frames, so wrapping takes off 11: 10 + 1 becomes 0 and, further down, 8 +
    // 5 = 13 becomes 2.
    EXPECT_TRUE(c.Step(1, TRUE));
    EXPECT_EQ(0, c.GetCurrentFrame());
    ExpectRow(c.GetMatrix(), 3, 0, 0, 0);
    // From 8, five frames on wraps to frame 2: the translation stands at frame 2 as well.
    ASSERT_TRUE(c.GoTo(8));
    EXPECT_TRUE(c.Step(5, TRUE));
    EXPECT_EQ(2, c.GetCurrentFrame());
    ExpectRow(c.GetMatrix(), 3, 2, 0, 0);
    // Stepping on from the wrapped frame shows that the tracks were really moved back: 2 + 3 gives
    // x = 5.
    c.Step(3, TRUE);
    ExpectRow(c.GetMatrix(), 3, 5, 0, 0);
}

TEST(GXpControllerTest, RotationTrackGainsAFrameZeroKeyAndOppositeKeysInterpolateLinearly)
{
    XoController x;
    // The sole key lies at frame 5, so reading adds a unit rotation at frame 0 and the track ends
    // up with two keys.
    x.rotation = {{5, 0, 0, 0, 1}};
    x.aHead[2].iLast = 5;
    GXpController c;
    ASSERT_TRUE(ReadController(x, c));
    EXPECT_EQ(2, c.GetRotationKeyCount());
    ASSERT_EQ(2u, c.GetRotationTrack().keys.size());
    EXPECT_EQ(0, c.GetRotationTrack().keys[0].frame);
    EXPECT_TRUE(c.GetRotationTrack().keys[0].rotation.IsUnit());

    XoController y;
    // The second quaternion is the first one negated. Their cosine is -1, whose sine is 0, and
    // spherical interpolation would divide by that sine; angle and sine are therefore stored as 0
    // and the blend is linear.
    y.rotation = {{0, 1, 0, 0, 0}, {10, -1, 0, 0, 0}};
    y.aHead[2].iLast = 10;
    GXpController d;
    ASSERT_TRUE(ReadController(y, d));
    const GXpQuatKey& k = d.GetRotationTrack().keys[1];
    EXPECT_FLOAT_EQ(-1.0f, k.cosine);
    EXPECT_EQ(0.0f, k.angle);
    EXPECT_EQ(0.0f, k.sine);
    ASSERT_TRUE(d.GoTo(5));
    // (1 - t)(-q1) + t q2 with q2 = -q1: -q1 throughout.
    EXPECT_FLOAT_EQ(-1.0f, d.GetRotation().s);
}

TEST(GXpControllerTest, ScaleStartsAtOneAndNeverAccumulates)
{
    XoController x;
    x.scale = {{4, {3, 3, 3}}};
    x.aHead[4].iLast = 4;
    GXpController c;
    ASSERT_TRUE(ReadController(x, c));
    c.Reset();
    EXPECT_FLOAT_EQ(1.0f, c.GetScale().x);
    ExpectRow(c.GetMatrix(), 0, 1, 0, 0);
    for (int i = 1; i <= 4; ++i)
    {
        c.Step(1, FALSE);
        // From 1 at frame 0 to 3 at frame 4 the scale grows by 0.5 a frame, so frame 2 gives 2.
        // Multiplying each step onto the previous matrix would give 1.5 * 2 = 3 there instead.
        const float f = 1.0f + 0.5f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(f, c.GetScale().y) << i;
        ExpectRow(c.GetMatrix(), 1, 0, f, 0);
        ExpectRow(c.GetMatrix(), 2, 0, 0, f);
    }
}

TEST(GXpControllerTest, RangesAndPoses)
{
    XoController x = Translation0To10();
    // The head names frame 99 although the last key is at 10, and the range follows the head.
    x.aHead[0].iLast = 99;
    // Three integers per pose: id, first frame, last frame. Id 3 appears twice, and pose 1 covers
    // frames 5 to 9.
    x.poses = {3, 2, 6, 3, 0, 1, 1, 5, 9};
    GXpController c;
    ASSERT_TRUE(ReadController(x, c));
    // Limits outside the animation are pulled in: -5 becomes 0 and 1000 becomes 99.
    c.SetRange(-5, 1000);
    EXPECT_EQ(0, c.GetRangeStart());
    EXPECT_EQ(99, c.GetRangeEnd());
    int32_t iStart, iEnd;
    ASSERT_TRUE(c.GetPose(3, iStart, iEnd));
    EXPECT_EQ(2, iStart); // the second pose with id 3 is ignored
    // An unknown pose id is refused, leaving no pose selected and the range as it was.
    EXPECT_FALSE(c.SetPose(7, 0));
    EXPECT_EQ(-1, c.GetPoseId());
    EXPECT_EQ(99, c.GetRangeEnd());
    // The second argument is an offset into the pose: 5 + 2 puts the controller at frame 7, and
    // the range now ends at the pose's frame 9.
    ASSERT_TRUE(c.SetPose(1, 2));
    EXPECT_EQ(1, c.GetPoseId());
    EXPECT_EQ(7, c.GetCurrentFrame());
    EXPECT_EQ(9, c.GetRangeEnd());
    ExpectRow(c.GetMatrix(), 3, 7, 0, 0);
    c.RemovePose(1);
    EXPECT_FALSE(c.GetPose(1, iStart, iEnd));
}

TEST(GXpControllerTest, TargetAboveOrOnThePositionNeverStops)
{
    XoController x;
    x.translation = {{0, {0, 0, 0}}};
    x.target = {{0, {0, 0, 5}}, {10, {0, 0, 0}}, {20, {4, 0, 0}}};
    x.aHead[1].iLast = 20;
    GXpController c;
    ASSERT_TRUE(ReadController(x, c));
    c.Reset();
    ExpectRow(c.GetMatrix(), 0, 1, 0, 0);
    ExpectRow(c.GetMatrix(), 1, 0, 1, 0);
    // Row 2 is the unit vector from the target to the position: target (0, 0, 5) and position 0
    // give (0, 0, -1). At frame 20 the target (4, 0, 0) gives (-1, 0, 0) in the same way.
    ExpectRow(c.GetMatrix(), 2, 0, 0, -1);
    // At frame 10 the target meets the position: the previous aim stays.
    c.GoTo(10);
    ExpectRow(c.GetMatrix(), 2, 0, 0, -1);
    c.GoTo(20);
    ExpectRow(c.GetMatrix(), 2, -1, 0, 0);
}

TEST(GXpControllerTest, HostileRecordsAreRefused)
{
    struct Case
    {
        const char* pName;
        XoController c;
        const char* pLog;
    };
    std::vector<Case> cases;
    {
        XoController c = Translation0To10();
        c.translation[1].iFrame = 0;
        cases.push_back({"repeated frame", c, "do not increase"});
    }
    {
        XoController c;
        c.rotation = {{4, 1, 0, 0, 0}, {2, 1, 0, 0, 0}};
        cases.push_back({"decreasing rotation", c, "do not increase"});
    }
    {
        XoController c;
        // A first key before frame 0 is caught by the same order check, hence the same message.
        c.scale = {{-3, {1, 1, 1}}};
        cases.push_back({"negative frame", c, "do not increase"});
    }
    {
        XoController c;
        c.aHead[3].iCount = -2;
        cases.push_back({"negative key count", c, "negative key count"});
    }
    {
        XoController c;
        // The head promises keys that the record does not contain, so the count must be held
        // against the remaining bytes.
        c.aHead[5].iCount = 0x7FFFFFFF;
        cases.push_back({"huge key count", c, "ends early"});
    }
    {
        XoController c;
        c.iPoseCount = -1 - 1;
        cases.push_back({"negative pose count", c, "negative pose count"});
    }
    {
        XoController c;
        c.iPoseCount = 1000000;
        cases.push_back({"huge pose count", c, "ends early"});
    }
    for (const Case& k : cases)
    {
        LogCapture log;
        GXpController c;
        EXPECT_FALSE(ReadController(k.c, c)) << k.pName;
        EXPECT_TRUE(log.Saw(k.pLog)) << k.pName;
    }
}

TEST(GXpControllerTest, CopiesKeepKeysAndStartOver)
{
    GXpController c;
    ASSERT_TRUE(ReadController(Translation0To10(), c));
    c.GoTo(6);
    GXpController d(c);
    EXPECT_EQ(2, d.GetTranslationKeyCount());
    EXPECT_EQ(10, d.GetRangeEnd());
    d.GoTo(3);
    ExpectRow(d.GetMatrix(), 3, 3, 0, 0);
    // The copy has its own playback state: moving it to frame 3 leaves the original at frame 6.
    ExpectRow(c.GetMatrix(), 3, 6, 0, 0);
    d.ClearKeys();
    EXPECT_EQ(0, d.GetTranslationKeyCount());
    EXPECT_EQ(1.0f, d.GetValue());
}
