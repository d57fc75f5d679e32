/*
 * Drives sound nodes against a recording sound device and checks when a buffer is loaded, what
 * plays, and which volume reaches the engine. Nodes of one file name and scene share a cached
 * master: its first user plays the master itself, later users play clones, and the master is
 * deleted with its last user. The 3D and effect volumes are static and outlive a node, so the
 * fixture sets both to full before and after each test.
 */
#include "KLib/3D/G3DDfAudioNode.h"

#include "Platform/PfRecordingSound.h"
#include "engine/objects/iL3DAudio.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class G3DDfAudioNodeTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        // Written after the base SetUp and without a path; the tests name it as "bell", without
        // the extension.
        m_Temp.Write("bell.wav", qmtest::PcmWave(std::string(400, '\x22')));
        G3DDfAudioNode::ISet3DSoundVolume(1.0f);
        G3DDfAudioNode::ISetEffectSoundVolume(1.0f, TRUE);
    }
    void TearDown() override
    {
        G3DDfAudioNode::ISet3DSoundVolume(1.0f);
        G3DDfAudioNode::ISetEffectSoundVolume(1.0f, TRUE);
        G3DSceneFixture::TearDown();
    }
    // With bCreateNow FALSE the node only keeps its name and waits for a show call. A different
    // iScene gives a different cache entry, hence a separate master.
    static std::unique_ptr<G3DDfAudioNode> Sound(const char* pFile, BOOL bCreateNow = FALSE, int iScene = 0)
    {
        return std::make_unique<G3DDfAudioNode>(pFile, bCreateNow, 0, iScene, FALSE, TRUE);
    }
    // The cast is unchecked: the id must belong to a living audio node.
    static iL3DAudio* Engine(NODEid id) { return static_cast<iL3DAudio*>(KxFindNode(id)); }
    static LFnAudio3D Handle(NODEid id)
    {
        LFnAudio3D h;
        h.SetObjectID(id);
        return h;
    }
    static std::vector<float> Range(NODEid id)
    {
        std::vector<float> r(2);
        Engine(id)->GetRange(&r[0], &r[1]);
        return r;
    }
    // The count runs on over the whole recording, so tests compare it before and after a step
    // instead of expecting a fixed number.
    static size_t Loads() { return Pf::LastRecordingSound()->CountCalls("CreateBuffer"); }
};
} // namespace

TEST_F(G3DDfAudioNodeTest, ViolentShowMinusOneLoadsWithoutPlayingAndTwoThenLoops)
{
    auto node = Sound("bell");
    EXPECT_EQ(1, node->IGetViolentShowFlag());
    EXPECT_EQ(G3D_NODE_TYPE_AUDIO, node->IGetNodeType());
    const size_t uBefore = Loads();
    // For a sound the show value is more than a flag: -1 loads silently, 1 plays once, 2 loops and
    // 0 stops.
    node->IViolentShow(-1, 0);
    EXPECT_EQ(0, node->IGetViolentShowFlag());
    ASSERT_NE(0u, node->GetNodeID());
    EXPECT_STREQ("bell", Engine(node->GetNodeID())->GetFileName());
    EXPECT_GT(Loads(), uBefore);
    EXPECT_FALSE(node->IIsPlaying());

    const NODEid id = node->GetNodeID();
    const size_t uLoaded = Loads();
    // The node is already loaded, so the same id and an unchanged buffer count prove that playing
    // does not load again.
    node->IViolentShow(2, 0);
    EXPECT_EQ(id, node->GetNodeID());
    EXPECT_EQ(uLoaded, Loads());
    EXPECT_TRUE(node->IIsPlaying());
    EXPECT_TRUE(node->IIsLoop());
    // Any other show value stops and keeps the engine node.
    node->IShow(0);
    EXPECT_FALSE(node->IIsPlaying());
    EXPECT_EQ(id, node->GetNodeID());

    // Scene 1 has no "bell" yet, so this node becomes the first user there and is independent of
    // the looping one.
    auto once = Sound("bell", FALSE, 1);
    once->IShow(1);
    ASSERT_NE(0u, once->GetNodeID());
    EXPECT_TRUE(once->IIsPlaying());
    EXPECT_FALSE(once->IIsLoop());
}

TEST_F(G3DDfAudioNodeTest, RangeConeAndStartingSettings)
{
    // Set before the node exists, to show that creation applies the current 3D volume to the
    // engine node.
    G3DDfAudioNode::ISet3DSoundVolume(0.6f);
    auto node = Sound("bell", TRUE);
    const NODEid id = node->GetNodeID();
    ASSERT_NE(0u, id);
    EXPECT_EQ((std::vector<float>{400.0f, 3000.0f}), Range(id));
    EXPECT_FLOAT_EQ(0.6f, Engine(id)->GetVolume());

    struct Case
    {
        float fMin, fMax, fWantMin;
    };
    // A minimum below 1 is raised to 1, so 0.5 becomes 1.0, while 7.5 passes unchanged. The
    // maximum is taken as given.
    for (const Case& c : {Case{0.5f, 100.0f, 1.0f}, Case{1.0f, 100.0f, 1.0f}, Case{7.5f, 50.0f, 7.5f}})
    {
        node->ISetRange(c.fMin, c.fMax);
        EXPECT_EQ((std::vector<float>{c.fWantMin, c.fMax}), Range(id)) << c.fMin;
    }
    // The engine takes whole degrees and the fraction is cut, not rounded: 90.9 becomes 90 and
    // 180.5 becomes 180.
    node->ISetSoundCone(90.9f, 180.5f, 0.3f);
    int iInside = 0, iOutside = 0;
    Handle(id).GetSoundCone(&iInside, &iOutside, nullptr, nullptr);
    EXPECT_EQ(90, iInside);
    EXPECT_EQ(180, iOutside);
}

TEST_F(G3DDfAudioNodeTest, VolumesAreCutAndTheEffectClassTakesTheEffectVolume)
{
    struct Case
    {
        void (*set)();
        float f3D, fEffect;
    };
    // The rows build on each other because the volumes are static: the fourth still expects the
    // 0.25 set by the third. Values are cut to 0..1, and FALSE makes the effect volume 0 whatever
    // number comes with it.
    const Case cases[] = {
        {[] { G3DDfAudioNode::ISetEffectSoundVolume(0.8f, FALSE); }, 1.0f, 0.0f},
        {[] { G3DDfAudioNode::ISetEffectSoundVolume(1.5f, TRUE); }, 1.0f, 1.0f},
        {[] { G3DDfAudioNode::ISetEffectSoundVolume(0.25f, TRUE); }, 1.0f, 0.25f},
        {[] { G3DDfAudioNode::ISet3DSoundVolume(-0.2f); }, 0.0f, 0.25f},
        {[] { G3DDfAudioNode::ISet3DSoundVolume(0.5f); }, 0.5f, 0.25f},
    };
    for (const Case& c : cases)
    {
        c.set();
        EXPECT_EQ(c.f3D, G3DDfAudioNode::IGet3DSoundVolume());
        EXPECT_EQ(c.fEffect, G3DDfAudioNode::IGetEffectSoundVolume());
    }

    auto node = Sound("bell", TRUE);
    const NODEid id = node->GetNodeID();
    EXPECT_FLOAT_EQ(0.5f, Engine(id)->GetVolume());
    // Class 0 follows the effect volume. The 0.9 does not reach the engine, which gets 0.25, the
    // value left by the table above.
    node->ISetVolume(0.9f, 0);
    EXPECT_EQ(0, node->GetVolumeClass());
    EXPECT_FLOAT_EQ(0.25f, Engine(id)->GetVolume());
    G3DDfAudioNode::ISetEffectSoundVolume(0.75f, TRUE);
    EXPECT_FLOAT_EQ(0.25f, Engine(id)->GetVolume()); // the setter leaves engine nodes alone
    // Called for its side effect: asking whether the sound plays also brings the engine node's
    // volume up to date.
    node->IIsPlaying();
    EXPECT_FLOAT_EQ(0.75f, Engine(id)->GetVolume());
    // Leaving class 0 returns the sound to the 3D volume, so the engine gets 0.5 and not the 0.1
    // passed in.
    node->ISetVolume(0.1f, 1);
    node->ISetVolume(0.1f);
    EXPECT_FLOAT_EQ(0.5f, Engine(id)->GetVolume());
}

TEST_F(G3DDfAudioNodeTest, TheFirstNodePlaysTheMasterWhichIsStoppedWhenItLetsGoAndDeletedWithTheLast)
{
    auto first = Sound("bell", TRUE);
    auto second = Sound("bell", TRUE);
    const NODEid idMaster = G3DDfAudioNode::IFindSharedAudio("bell", 0, 0);
    ASSERT_NE(0u, idMaster);
    EXPECT_EQ(idMaster, first->GetNodeID());
    // The master belongs to the cache, so its user must not delete it on release. A clone belongs
    // to its node and carries 1.
    EXPECT_EQ(0, first->GetDeleteOnRelease());
    EXPECT_NE(idMaster, second->GetNodeID());
    EXPECT_EQ(1, second->GetDeleteOnRelease());
    EXPECT_EQ(KX_NODE_AUDIO, Engine(second->GetNodeID())->m_iKind);
    EXPECT_EQ(2, G3DGetAudioNodeCache().GetUsers("bell", 0, 0));

    // The master is set playing first, otherwise the stop on release could not be seen.
    first->IShow(2);
    first->IViolentShow(0, 0);
    EXPECT_EQ(1, first->IGetViolentShowFlag());
    EXPECT_TRUE(Exists(idMaster));
    EXPECT_EQ(0, Handle(idMaster).IsPlaying());
    // The released node no longer reaches the master.
    const float afMove[3] = {5, 0, 0};
    // Element 12 of the matrix is the x position. It stays 0 because the node has dropped the
    // master's id, although the master still exists for the clone.
    first->ITranslate(afMove, 0);
    EXPECT_EQ(0.0f, Handle(idMaster).GetGlobalMatrix()[12]);

    const NODEid idClone = second->GetNodeID();
    // The last user leaves: its clone is deleted, then nothing holds the master, and the name can
    // no longer be found.
    second.reset();
    EXPECT_FALSE(Exists(idClone));
    EXPECT_FALSE(Exists(idMaster));
    EXPECT_EQ(0u, G3DDfAudioNode::IFindSharedAudio("bell", 0, 0));
}

TEST_F(G3DDfAudioNodeTest, TheRuntimesSoundsShareTheCache)
{
    EXPECT_EQ(0u, G3DDfAudioNode::ICreate3DAudioNode("", 0, 0, TRUE));
    const NODEid idMaster = G3DDfAudioNode::ICreate3DAudioNode("bell", 0, 0, TRUE);
    ASSERT_NE(0u, idMaster);
    EXPECT_EQ(idMaster, G3DDfAudioNode::IFindSharedAudio("bell", 0, 0));
    const NODEid idClone = G3DDfAudioNode::ICreate3DAudioNode("bell", 0, 0, FALSE);
    EXPECT_NE(idMaster, idClone);
    ASSERT_EQ(KX_NODE_AUDIO, Engine(idClone)->m_iKind);
    // A clone made through the static call has the same default range as a sound made by a node.
    EXPECT_EQ((std::vector<float>{400.0f, 3000.0f}), Range(idClone));

    Handle(idMaster).Play(2);
    // The clone is still a user, so releasing the master's id only stops it.
    G3DDfAudioNode::IRelease3DAudioNode(idMaster, "bell", 0, 0);
    EXPECT_TRUE(Exists(idMaster));
    EXPECT_EQ(0, Handle(idMaster).IsPlaying());
    // A zero id stands for no sound; releasing it must not cost the clone its node.
    G3DDfAudioNode::IRelease3DAudioNode(0, "bell", 0, 0);
    EXPECT_TRUE(Exists(idClone));
    G3DDfAudioNode::IRelease3DAudioNode(idClone, "bell", 0, 0);
    EXPECT_FALSE(Exists(idClone));
    EXPECT_FALSE(Exists(idMaster));
}

TEST_F(G3DDfAudioNodeTest, AFailedLoadLeavesACachedEmptySoundAndClonesFollowTheName)
{
    LogCapture log;
    auto node = Sound("missing", TRUE);
    // The load fails but the engine node stays, empty and cached under the name, so later users of
    // "missing" find it there.
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ("G3DDfAudioNode::_CreateTheNode() error !", log.Messages()[0].sTitle);
    EXPECT_EQ("load audio -missing fail", log.Messages()[0].sText);
    EXPECT_NE(0u, node->GetNodeID());
    EXPECT_EQ(node->GetNodeID(), G3DDfAudioNode::IFindSharedAudio("missing", 0, 0));

    // A clone repeats the state of its source: created at once if the source has an engine node,
    // waiting if the source still waits.
    std::unique_ptr<G3DNode> loadedClone(node->IClone());
    EXPECT_EQ(0, loadedClone->IGetViolentShowFlag());
    EXPECT_FALSE(loadedClone->IIsEmpty());
    auto waiting = Sound("bell");
    std::unique_ptr<G3DNode> waitingClone(waiting->IClone());
    EXPECT_EQ(1, waitingClone->IGetViolentShowFlag());

    // Without a name the fifth argument decides: TRUE makes an empty engine node, FALSE makes
    // none. Both must still answer queries.
    G3DDfAudioNode empty(nullptr, TRUE, 0, 0, TRUE, TRUE);
    EXPECT_NE(0u, empty.GetNodeID());
    G3DDfAudioNode none(nullptr, TRUE, 0, 0, FALSE, TRUE);
    EXPECT_TRUE(none.IIsEmpty());
    EXPECT_FALSE(none.IIsPlaying());
    // Filled with ones so that the zero box is seen to be written.
    float b[6] = {1, 1, 1, 1, 1, 1};
    empty.IQueryGlobalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_EQ(std::vector<float>(6, 0.0f), std::vector<float>(b, b + 6));
    EXPECT_EQ(1.0f, empty.IGetOpaque());
    EXPECT_EQ(1, empty.INextTexture(1, 1));
}

TEST_F(G3DDfAudioNodeTest, ScrollingASoundIsAProgramFault)
{
    auto node = Sound("bell");
    // The call runs in a child process, so its end leaves this node and the rest of the test
    // alone.
    EXPECT_DEATH(node->IMoveUV(1.0f), "0");
    EXPECT_DEATH(node->IMoveUVTo(1.0f), "0");
}
