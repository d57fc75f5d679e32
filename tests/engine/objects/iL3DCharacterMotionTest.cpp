/*
 * Checks how a character reads, writes and appends motion: text and binary forms, and loading from
 * files or archives at once or in the background. Reading fills a key track per part, the root
 * movement on the base node, a pose set and, where the text asks for them, blend trees and compose
 * triples. Background loads are queued first, and their result reaches the caller through a
 * callback while the status call reports how many are still open. Most tests use a character with
 * two parts, hips and arm.
 */
#include "engine/objects/iL3DCharacter.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "support/CharacterFixtures.h"
#include "support/ContentFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct iL3DCharacterMotionTest : qmtest::CharacterScene
{
    // Part 0 is the root and takes seven values per frame, part 1 takes four, which is why the
    // motion blocks here are 11 wide.
    iL3DCharacter* Rig() { return NewCharacter({"hips", "arm"}); }
    static int Read(iL3DCharacter* c, const std::string& s, int bAppend = 0)
    {
        return c->ReadMotionText(s.data(), static_cast<int>(s.size()), bAppend);
    }
    // Gives a pointer into the track, not a copy. Part keys start with the quaternion, scalar
    // first; the root's position follows at 4 to 6, where the base node holds its speed.
    static const float* Key(iL3DNode* p, int i) { return p->GetAnimation()->m_pMotionData->GetKey(i); }
    // Looks the set up by ID on each call, and needs the character to have one already.
    static const iL3DPose* Pose(iL3DCharacter* c, int i) { return KxFindPoseSet(c->GetPoseSet())->GetPose(i); }
};

TEST_F(iL3DCharacterMotionTest, SaveAndLoadRoundTripToSixDecimals)
{
    iL3DCharacter* c = Rig();
    // A root line in the text gives the position before the quaternion, the reverse of the stored
    // key. Pose 1 is left undefined on purpose, so the gap has to survive the round trip as well.
    const std::string sSource = qmtest::BuildLmt({
        "Frames 3", "fps 29.970000", "DefinePose 0 0 2 0 2 3 1 0.500000 2", "DefinePose 2 1 2 1 2 0 2 1.000000 0",
        "Speed", "0.125 -1.5 0", "0.25 -1.75 0.5", "0 0 0", "Motion 11",
        "1.5 2.25 -3.125 0.707107 0 0 0.707107 1 0 0 0", "1.5 2.5 -3.125 1 0 0 0 0.5 0.5 0.5 0.5",
        "0.000001 0 0 1 0 0 0 1 0 0 0",
        "BLENDNODE 0 walk 0 0 1.000000 0.500000", "BLENDNODE 1 run 0 2 0.000000 0.500000",
        "BLENDNODE 2 mix 2 0 1 1.000000 2.000000 0.250000 0.750000", "BlendTree 0 2",
        "ComposeMotion 1", "0 0 0",
    });
    ASSERT_EQ(Read(c, sSource), 1);
    TempFolder folder;
    const std::string sPath = folder / "saved.lmt";
    ASSERT_EQ(c->SaveMotion(sPath.c_str()), 1);
    // The extension decides whether a path is accepted; anything but the motion extension is
    // refused here with 0.
    EXPECT_EQ(c->SaveMotion((folder / "saved.txt").c_str()), 0);
    const std::string sSaved = folder.Read("saved.lmt");
    EXPECT_NE(sSaved.find("Frames 3\r\n"), std::string::npos);

    // The saved text goes into a fresh character, so the comparison below covers writing and
    // reading together.
    iL3DCharacter* d = Rig();
    ASSERT_EQ(Read(d, sSaved), 1);
    EXPECT_EQ(d->GetTotalFrames(), 3);
    EXPECT_FLOAT_EQ(d->FPS(), 29.97f);
    for (int i : {0, 2})
    {
        const iL3DPose* a = Pose(c, i);
        const iL3DPose* b = Pose(d, i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::vector<int>({a->m_iStart, a->m_iEnd, a->m_iLoopStart, a->m_iLoopEnd, a->m_iBlendFrames,
                                    a->m_iConnectFrame, a->m_iBlendCurve}),
                  std::vector<int>({b->m_iStart, b->m_iEnd, b->m_iLoopStart, b->m_iLoopEnd, b->m_iBlendFrames,
                                    b->m_iConnectFrame, b->m_iBlendCurve}));
        EXPECT_FLOAT_EQ(a->m_fSpeed, b->m_fSpeed);
    }
    EXPECT_EQ(Pose(d, 1), nullptr);
    for (int f = 0; f < 3; ++f)
    {
        for (int s = 0; s < 2; ++s)
        {
            // The root track has seven values per key, the arm just its quaternion.
            const int n = s == 0 ? 7 : 4;
            for (int k = 0; k < n; ++k)
                EXPECT_NEAR(Key(d->GetPartNode(s), f)[k], Key(c->GetPartNode(s), f)[k], 1e-6f) << f << s << k;
        }
        for (int k = 4; k < 7; ++k)
            EXPECT_NEAR(Key(d->m_pBase, f)[k], Key(c->m_pBase, f)[k], 1e-6f);
    }
    // The smallest step that six decimals can hold must not be lost to 0.
    EXPECT_NEAR(Key(d->GetPartNode(0), 2)[4], 0.000001f, 1e-7f);
    // The tree comes back with its kinds, times and weights.
    const iL3DBlendNode* root = KxFindBlendTreeSet(d->GetBlendTreeSet())->GetTree(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_iKind, KX_BLEND_CONTINUOUS);
    EXPECT_STREQ(root->GetName(), "mix");
    EXPECT_FLOAT_EQ(root->m_fBlendLength, 1.0f);
    EXPECT_FLOAT_EQ(root->m_fEndWeight, 0.75f);
    ASSERT_NE(root->m_pSecond, nullptr);
    EXPECT_EQ(root->m_pSecond->m_iPose, 2);
    // Filled with 9 beforehand so that a written 0 can be told from an untouched value.
    int32_t compose[3] = {9, 9, 9};
    EXPECT_EQ(d->GetComposeMotion(1, compose), 1);
    EXPECT_EQ(compose[2], 0);
}

TEST_F(iL3DCharacterMotionTest, UpDirectionYIsConvertedToZUp)
{
    iL3DCharacter* c = Rig();
    ASSERT_EQ(Read(c, qmtest::BuildLmt({"Frames 1", "UpDirection y", "Motion 11", "1 2 3 1 0 0 0 0.5 0.1 0.2 0.3"})),
              1);
    const float* hips = Key(c->GetPartNode(0), 0);
    // A point (x, y, z) becomes (x, -z, y), so (1, 2, 3) turns into (1, -3, 2). The quaternion's
    // vector part is turned the same way, and its scalar stays.
    EXPECT_EQ(std::vector<float>(hips, hips + 7), (std::vector<float>{1, 0, -0.0f, 0, 1, -3, 2}));
    const float* arm = Key(c->GetPartNode(1), 0);
    // The vector part (0.1, 0.2, 0.3) becomes (0.1, -0.3, 0.2).
    EXPECT_EQ(std::vector<float>(arm, arm + 4), (std::vector<float>{0.5f, 0.1f, -0.3f, 0.2f}));
    EXPECT_EQ(c->GetPartNode(0)->GetAnimation()->m_pMotionData->GetFormat(), QUATERNION | POSITION);
}

TEST_F(iL3DCharacterMotionTest, DefaultPoseRootDistanceAndOtherKeyFormats)
{
    iL3DCharacter* c = Rig();
    ASSERT_EQ(Read(c, qmtest::BuildLmt({"# a comment", "", "Frames 3", "Distance", "0 2 0", "0 5 1", "0 5 4"})), 1);
    // Distances are positions, stored as the step to the next frame: (0, 5, 1) - (0, 2, 0) = (0,
    // 3, 1), then (0, 0, 3). The last frame has no successor and gets 0.
    EXPECT_FLOAT_EQ(Key(c->m_pBase, 0)[5], 3.0f);
    EXPECT_FLOAT_EQ(Key(c->m_pBase, 0)[6], 1.0f);
    EXPECT_FLOAT_EQ(Key(c->m_pBase, 1)[6], 3.0f);
    EXPECT_FLOAT_EQ(Key(c->m_pBase, 2)[5], 0.0f);
    EXPECT_EQ(c->m_pBase->GetAnimation()->m_pMotionData->GetFormat(), QUATERNION | POSITION | SPEED);
    // The text defines no pose, so pose 0 is made to span frames 0 to 2 and becomes both the
    // current and the natural pose.
    const iL3DPose* p = Pose(c, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iEnd, 2);
    EXPECT_EQ(p->m_iConnectFrame, 3);
    EXPECT_EQ(c->GetCurrentPose(), 0);
    EXPECT_EQ(c->m_iNaturalPose, 0);

    // Key format RZXY: the tracks are made, the data lines read as unknown keywords.
    iL3DCharacter* e = Rig();
    ASSERT_EQ(Read(e, qmtest::BuildLmt({"Frames 2", "Format RZXY", "Motion 7", "fps 5", "fps 7"})), 1);
    // Both lines below the motion header were taken as settings, and the later one wins.
    EXPECT_FLOAT_EQ(e->FPS(), 7.0f);
    EXPECT_EQ(e->GetPartNode(1)->GetAnimation()->m_pMotionData->GetFormat(), static_cast<uint32_t>(RZXY));
    EXPECT_EQ(e->ReadMotionText(nullptr, 0, 0), 0);
}

TEST_F(iL3DCharacterMotionTest, AppendingOffsetsKeysAndPosesAndKeepsTheBindPose)
{
    iL3DCharacter* c = Rig();
    FillTracks(c, 40);
    KxFindPoseSet(c->GetPoseSet())->DefinePose(0, 0, 39, -1, -1, 0, 39, 1.0f, 0);
    // The natural pose, current pose and current frame are set to known values so that the end of
    // the test can show that appending leaves them alone.
    c->SetNaturalPose(5);
    c->SetPose(0, 3.0f, 0);
    // Slot -1 asks for the next free one, which is 1 here. Frame numbers in the text count from
    // the start of the new part and are shifted by the 40 frames already present: 0 to 9 becomes
    // 40 to 49, and connect frame 8 becomes 48.
    std::vector<std::string> lines = {"Frames 10", "DefinePose -1 0 9 -1 -1 2 8 1.0 0", "Motion 11"};
    for (int i = 0; i < 10; ++i)
        lines.push_back(std::to_string(100 + i) + " 0 0 1 0 0 0 1 0 0 0");
    ASSERT_EQ(Read(c, qmtest::BuildLmt(lines), 1), 1);
    EXPECT_EQ(c->GetTotalFrames(), 50);
    EXPECT_FLOAT_EQ(Key(c->GetPartNode(0), 39)[4], 39.0f);
    EXPECT_FLOAT_EQ(Key(c->GetPartNode(0), 40)[4], 100.0f);
    EXPECT_FLOAT_EQ(Key(c->GetPartNode(0), 49)[4], 109.0f);
    const iL3DPose* p = Pose(c, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iStart, 40);
    EXPECT_EQ(p->m_iEnd, 49);
    EXPECT_EQ(p->m_iLoopStart, 39); // -1 offset by the base frame
    EXPECT_EQ(p->m_iConnectFrame, 48);
    EXPECT_EQ(c->m_iNaturalPose, 5);
    EXPECT_EQ(c->GetCurrentPose(), 0);
    EXPECT_FLOAT_EQ(c->GetCurrentFrame(), 3.0f);
}

TEST_F(iL3DCharacterMotionTest, HalfRateWriterKeepsEveryOtherFrame)
{
    iL3DCharacter* c = Rig();
    std::vector<std::string> lines = {"Frames 9", "fps 30", "Motion 11"};
    for (int i = 0; i < 9; ++i)
        lines.push_back(std::to_string(i) + " 0 0 1 0 0 0 1 0 0 0");
    ASSERT_EQ(Read(c, qmtest::BuildLmt(lines)), 1);
    TempFolder folder;
    // Of frames 0 to 8 the writer keeps 0, 2, 4, 6 and 8, so 9 frames at 30 become 5 at 15 and
    // playing time is unchanged. The extension is accepted in upper case too.
    ASSERT_EQ(c->SaveMotionSkip((folder / "half.LMT").c_str()), 1);
    const std::string sSaved = folder.Read("half.LMT");
    EXPECT_NE(sSaved.find("Frames 5\r\n"), std::string::npos);
    EXPECT_NE(sSaved.find("FPS 15.000000\r\n"), std::string::npos);
    // Pose bounds are halved along with the frames: the default pose 0 to 8 becomes 0 to 4.
    EXPECT_NE(sSaved.find("DefinePose 0 0 4 0 4 0 4 1.000000 0\r\n"), std::string::npos);
    iL3DCharacter* d = Rig();
    ASSERT_EQ(Read(d, sSaved), 1);
    EXPECT_EQ(d->GetTotalFrames(), 5);
    // New frame 3 is old frame 6, and the key's x value was set to its old frame number.
    EXPECT_FLOAT_EQ(Key(d->GetPartNode(0), 3)[4], 6.0f);
    EXPECT_FLOAT_EQ(Key(d->GetPartNode(0), 4)[4], 8.0f);
}

TEST_F(iL3DCharacterMotionTest, BinaryFileReadsPosesRootAndPartKeys)
{
    iL3DCharacter* c = Rig();
    std::vector<float> motion;
    for (int f = 0; f < 2; ++f)
        motion.insert(motion.end(), {1, 2, 3, 1, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f});
    // Poses, root speeds and keys come in tagged chunks. The last word of the pose is the bit
    // pattern of 1.0f, its speed. The chunk tagged ODD is unknown to the reader and must not stop
    // the load.
    const std::vector<uint8_t> file = qmtest::BuildLss(
        1, 2, 1,
        {{"POSE", qmtest::LssWords({-1, 0, 1, -1, -1, 0, 1, 0, 0x3F800000})},
         {"SPD ", qmtest::LssFloats({0.5f, 0, 0, 0.25f, 0, 0})},
         {"MOTN", qmtest::LssFloats(motion)},
         {"NP  ", qmtest::LssWords({-1})},
         {"ODD ", qmtest::LssWords({1, 2})}});
    ASSERT_EQ(c->ReadMotionBinary(reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()), 0), 1);
    EXPECT_EQ(c->GetTotalFrames(), 2);
    EXPECT_EQ(Pose(c, 0)->m_iEnd, 1);
    EXPECT_FLOAT_EQ(Pose(c, 0)->m_fSpeed, 1.0f);
    EXPECT_FLOAT_EQ(Key(c->m_pBase, 1)[4], 0.25f);
    // Y-up: translation (1, 2, 3) becomes (1, -3, 2).
    EXPECT_FLOAT_EQ(Key(c->GetPartNode(0), 1)[5], -3.0f);
    // The second vector component is the negated z of the file, hence -0.5.
    EXPECT_FLOAT_EQ(Key(c->GetPartNode(1), 0)[2], -0.5f);

    // A wrong magic, and chunk sizes past the file, change nothing.
    iL3DCharacter* d = Rig();
    const std::vector<uint8_t> bad = qmtest::BuildLss(0, 2, 1, {}, "LSX ");
    EXPECT_EQ(d->ReadMotionBinary(reinterpret_cast<const char*>(bad.data()), static_cast<int>(bad.size()), 0), 0);
    // The refusal comes before a pose set is made, so the character still has none.
    EXPECT_EQ(d->GetPoseSet(), 0u);
    std::vector<uint8_t> cut = file;
    // This is the top byte of a little-endian size in the header.
    cut[15] = 0x7F; // chunk area far larger than the file
    EXPECT_EQ(d->ReadMotionBinary(reinterpret_cast<const char*>(cut.data()), static_cast<int>(cut.size()), 0), 0);
    // The header promises 1000 frames of 11 floats, 44000 bytes, but the chunk holds three floats.
    // The load still succeeds with its frame count, and the keys stay at 0.
    std::vector<uint8_t> liar = qmtest::BuildLss(0, 1000, 1, {{"MOTN", qmtest::LssFloats({1, 2, 3})}});
    EXPECT_EQ(d->ReadMotionBinary(reinterpret_cast<const char*>(liar.data()), static_cast<int>(liar.size()), 0), 1);
    EXPECT_EQ(d->GetTotalFrames(), 1000);
    EXPECT_FLOAT_EQ(Key(d->GetPartNode(0), 0)[0], 0.0f); // the short data was refused, not read past
}

TEST_F(iL3DCharacterMotionTest, HostileTextIsRefusedWithoutHarm)
{
    iL3DCharacter* c = Rig();
    // Lines with impossible counts, slots or node numbers are skipped one by one, so the read as a
    // whole still returns 1.
    ASSERT_EQ(Read(c, qmtest::BuildLmt({"Frames 2000000000", "Frames -4", "DefinePose 99999999 0 1", "Motion 11",
                                        "BlendTree 5 300", "BLENDNODE 900 x 0 0 1 1", "ComposeMotion -3", "1 2 3",
                                        std::string(5000, 'x')})),
              1);
    EXPECT_EQ(c->GetTotalFrames(), 0);
    // The one pose is the default, made because the text's own definition was refused.
    EXPECT_EQ(KxFindPoseSet(c->GetPoseSet())->GetPoseCount(), 1);
    // A tree line naming a node that was not made does not create a tree set.
    EXPECT_EQ(c->GetBlendTreeSet(), 0u);
    EXPECT_EQ(c->GetComposeMotionNumber(), 0);
}

TEST_F(iL3DCharacterMotionTest, ABlendNodeFreedByALaterLineIsMadeAgain)
{
    iL3DCharacter* c = Rig();
    // Node 2 first joins 0 and 1, then becomes a leaf: 0 and 1 lose their last holder.
    ASSERT_EQ(Read(c, qmtest::BuildLmt({"Frames 2", "DefinePose 0 0 1", "BLENDNODE 0 a 0 0 1 1", "BLENDNODE 1 b 0 0 1 1",
                                        "BLENDNODE 2 c 2 0 1 0 1 1 1", "BLENDNODE 2 c 0 0 1 1",
                                        "BLENDNODE 0 again 0 0 1 1", "BlendTree 0 0", "BlendTree 1 2"})),
              1);
    const iLSyBlendTreeSet* trees = KxFindBlendTreeSet(c->GetBlendTreeSet());
    ASSERT_NE(trees, nullptr);
    ASSERT_NE(trees->GetTree(0), nullptr);
    EXPECT_STREQ(trees->GetTree(0)->GetName(), "again");
    EXPECT_EQ(trees->GetTree(1)->m_iKind, KX_BLEND_ANIMATION);
    // Turning a joining node into a leaf also clears its child links.
    EXPECT_EQ(trees->GetTree(1)->m_pFirst, nullptr);
}

// Records callbacks as the caller's number times 10 plus the result: 11 is load 1 read, 20 is load
// 2 failed. The list is static because the callback is a plain function, so tests clear it before
// use.
struct LoadLog
{
    static inline std::vector<int> s_Calls;
    static void Done(void* pUser, int bRead) { s_Calls.push_back(*static_cast<int*>(pUser) * 10 + bRead); }
};

TEST_F(iL3DCharacterMotionTest, LoadingFromTheCharacterFolderAtOnceAndDeferred)
{
    TempFolder folder;
    folder.Write("walk.lmt", qmtest::BuildLmt({"Frames 4", "fps 12"}));
    world.SetCharacterPath(folder.Path().c_str());
    iL3DCharacter* c = Rig();
    EXPECT_EQ(c->LoadMotion("missing", 0), 0);
    // The name is given without its extension, which the loader adds; the deferred call below
    // accepts it either way.
    EXPECT_EQ(c->LoadMotion("walk", 0), 1);
    EXPECT_EQ(c->GetTotalFrames(), 4);

    LoadLog::s_Calls.clear();
    qmtest::HeldAsyncReads reads;
    LogCapture log;
    // The callbacks read these through the pointers passed in, so they must outlive the loads.
    int one = 1, two = 2;
    iL3DCharacter* d = Rig();
    // A queued load returns 0 as well, so success or failure is learned from the callback, not
    // from this value.
    EXPECT_EQ(d->BatchLoadMotion("walk", 0, &one, LoadLog::Done), 0);
    EXPECT_EQ(d->BatchLoadMotion("walk.lmt", 1, &two, LoadLog::Done), 0);
    EXPECT_EQ(d->GetTotalFrames(), 0); // nothing is read before the wait
    ASSERT_EQ(reads.m_Asked.size(), 2u);
    EXPECT_EQ(reads.m_Asked[0].uLength, 2048u); // whole sectors
    EXPECT_EQ(d->CheckBatchLoadStatus(), 2);
    // Both complete failing, and the count still reaches 0.
    ASSERT_TRUE(reads.CompleteNext(5));
    EXPECT_EQ(d->CheckBatchLoadStatus(), 1);
    ASSERT_TRUE(reads.CompleteNext(5));
    EXPECT_EQ(d->CheckBatchLoadStatus(), 0);
    // Failed loads still report back, in the order they were asked for. A caller waiting for its
    // callback is therefore not left hanging.
    EXPECT_EQ(LoadLog::s_Calls, (std::vector<int>{10, 20}));
    EXPECT_EQ(d->GetTotalFrames(), 0);
    // From here on a status check finishes the held read itself, so one check is enough to reach
    // 0.
    reads.m_bReleaseOnPoll = true;

    folder.Write("run.lmt", qmtest::BuildLmt({"Frames 6"}));
    EXPECT_EQ(d->BatchLoadMotion("run", 0, &one, LoadLog::Done), 0);
    EXPECT_EQ(d->CheckBatchLoadStatus(), 0);
    EXPECT_EQ(LoadLog::s_Calls.back(), 11);
    EXPECT_EQ(d->GetTotalFrames(), 6);
}

TEST_F(iL3DCharacterMotionTest, DeferredLoadsReadPackedEntriesInTheBackground)
{
    TempFolder folder;
    qmtest::HeldAsyncReads reads;
    qmtest::OmniArchiveWriter w;
    w.Add("jump.lmt", qmtest::BuildLmt({"Frames 9"}));
    // No character folder is set in this test, so the motion can come just from the archive entry,
    // found by name with the extension added.
    ASSERT_EQ(world.LoadBatchOmniFile(folder.Write("m.pak", w.Build()).c_str(), 1), 1);
    iL3DCharacter* c = Rig();
    LoadLog::s_Calls.clear();
    int one = 1;
    EXPECT_EQ(c->BatchLoadMotion("jump", 0, &one, LoadLog::Done), 0);
    EXPECT_EQ(c->CheckBatchLoadStatus(), 1);
    // Queuing leaves the frame count alone; the 9 frames appear once the read has completed and
    // the status has been checked.
    EXPECT_EQ(c->GetTotalFrames(), 0);
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(c->CheckBatchLoadStatus(), 0);
    EXPECT_EQ(c->GetTotalFrames(), 9);
    EXPECT_EQ(LoadLog::s_Calls, (std::vector<int>{11}));

    LogCapture log;
    EXPECT_EQ(c->BatchLoadMotion("jump", 0, &one, LoadLog::Done), 0);
    ASSERT_TRUE(reads.CompleteNext(5));
    EXPECT_EQ(c->CheckBatchLoadStatus(), 0);
    // A failing archive read ends like a failing file read: the count returns to 0 and the
    // callback gets result 0.
    EXPECT_EQ(LoadLog::s_Calls.back(), 10);
}
} // namespace
