/*
 * Runs a scene's sound nodes against a sound device that records what it is told. A test creates a
 * node through the scene handle, wraps its id in a sound handle, loads a small wave file and then
 * compares the node's own values with those that reached the device slot or the listener. Range,
 * volume and distance factor can be set before a load, which then carries them to the device. The
 * game world supplies both scene and sound device, so it is created before any node and ended
 * before the device fixture is torn down.
 */
#include "engine/objects/iL3DAudio.h"

#include "engine/device/Kx2KSoundDevice.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnAudio3D.h"
#include "engine/world/LFnScene.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyAudio.h"
#include "engine/world/iLSyGameWorld.h"

#include "Platform/PfRecordingSound.h"
#include "support/DeviceFixture.h"
#include "support/TempFolder.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class Audio3DTest : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // This is the one sound the tests can load. The audio path set below points at its folder,
        // so they ask for plain "bell", without folder or extension.
        m_Temp.Write("sfx/bell.wav", qmtest::PcmWave(std::string(400, '\x22')));
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 2);
        ASSERT_NE(0u, m_uWorld);
        m_pWorld = KxFindGameWorld(m_uWorld);
        m_pWorld->SetAudioPath((m_Temp / "sfx").c_str());
        m_pScene = KxFindScene(m_pWorld->GetDefaultScene());
        ASSERT_NE(nullptr, m_pScene);
        m_Scene.SetObjectID(m_pWorld->GetDefaultScene());
        // The helpers below use the device without a check of their own, so setup stops here if
        // the world brought none up.
        ASSERT_NE(nullptr, Device());
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp has failed, and the id is still 0 if no
        // world was created.
        if (m_uWorld)
            KxEndGameWorld(m_uWorld);
        DeviceFixture::TearDown();
    }
    Kx2KSoundDevice* Device() const { return Kx2KFindSoundDevice((uint32_t)m_pWorld->GetSoundDevice()); }
    iL3DAudio* New(uint32_t uParent = 0)
    {
        // The scene returns an id and the lookup gives the base node type. The cast is valid
        // because CreateAudio makes sound nodes, and a null result stays null.
        return static_cast<iL3DAudio*>(KxFindNode(m_Scene.CreateAudio(uParent)));
    }
    LFnAudio3D Handle(const iL3DAudio* p)
    {
        LFnAudio3D h;
        h.SetObjectID(KxGetNodeID(p));
        return h;
    }
    // The slot number is used directly as an index into the device's slots, so the tests ask for
    // it only once the node, or the node it was cloned from, has loaded a sound.
    Kx2KSoundSlot& Slot(const iL3DAudio* p) { return *Device()->slots[(size_t)p->GetSound()->GetSlot()]; }
    static Pf::Sound3DParameters Params(Kx2KSoundSlot& slot)
    {
        Pf::Sound3DParameters params;
        slot.p3DBuffer->GetAllParameters(params);
        return params;
    }
    Pf::SoundListenerParameters Listener() const
    {
        Pf::SoundListenerParameters params;
        Device()->pListener->GetAllParameters(params);
        return params;
    }
    static int Count(iLSyList& list)
    {
        int n = 0;
        for (iLSyListNode* e = list.GetHead(); e; e = e->GetNext())
            ++n;
        return n;
    }

    TempFolder m_Temp;
    uint32_t m_uWorld = 0;
    iLSyGameWorld* m_pWorld = nullptr;
    iL3DScene* m_pScene = nullptr;
    LFnScene m_Scene;
};
} // namespace

TEST_F(Audio3DTest, ANewSoundNodeIsHiddenListedAndOwnsA3DSound)
{
    // The render group is chosen before the node is created, which is why the node turns up at the
    // head of object list 1.
    m_Scene.SetCurrentRenderGroup(1);
    m_Scene.Set3DAudioDistanceFactor(2.5f);
    iL3DAudio* p = New();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(KX_NODE_AUDIO, p->m_iKind);
    EXPECT_EQ(0, p->m_iVisible);
    EXPECT_EQ(p, m_pScene->GetObjectList(1)->GetHead()->GetItem());
    EXPECT_EQ(1, Count(*m_pScene->GetAudioList()));
    ASSERT_NE(nullptr, p->GetSound());
    EXPECT_EQ(1, p->GetSound()->Is3D());
    EXPECT_EQ(1, Count(m_pWorld->GetAudioList()));

    // The scene's delete takes only sound nodes and gives the sound object back.
    const uint32_t uPlain = m_Scene.CreateNode(0);
    m_Scene.DeleteAudio(uPlain);
    EXPECT_NE(nullptr, KxFindNode(uPlain));
    m_Scene.DeleteAudio(KxGetNodeID(p));
    EXPECT_EQ(0, Count(*m_pScene->GetAudioList()));
    EXPECT_EQ(0, Count(m_pWorld->GetAudioList()));
}

TEST_F(Audio3DTest, LoadingAppliesRangeFactorAndVolumeAndAFailedLoadPlaysNothing)
{
    iL3DAudio* p = New();
    LFnAudio3D h = Handle(p);
    EXPECT_EQ(0, h.LoadAudio("missing"));
    // The name is kept even though the load failed, so it does not tell whether there is anything
    // to play.
    EXPECT_STREQ("missing", p->GetFileName());
    h.Play(LOOP);
    EXPECT_EQ(0, h.IsPlaying());

    // These values are set while no sound is loaded. The load below has to apply them to the new
    // slot, or the device would stay at its defaults.
    h.SetRange(2.0f, 40.0f);
    h.SetVolume(1.5f);
    m_Scene.Set3DAudioDistanceFactor(3.0f);
    ASSERT_EQ(1, h.LoadAudio("bell"));
    EXPECT_EQ(1.5f, p->GetVolume()); // kept as given; the slot plays at full volume
    EXPECT_EQ(0, Slot(p).iVolume);
    const Pf::Sound3DParameters params = Params(Slot(p));
    EXPECT_FLOAT_EQ(2.0f, params.fMinDistance);
    EXPECT_FLOAT_EQ(40.0f, params.fMaxDistance);
    // The distance factor belongs to the listener, which the sounds share, and not to a single
    // slot.
    EXPECT_FLOAT_EQ(3.0f, Listener().fDistanceFactor);

    struct Case
    {
        void (*step)(LFnAudio3D&);
        int iLoop;
    };
    // The steps act on the same handle in turn, so their order matters: Pause keeps the loop mark
    // that Play(LOOP) set, Stop clears it, and Play(ONCE) starts the sound without it and leaves
    // it playing for the check after the loop.
    const Case cases[] = {
        {[](LFnAudio3D& a) { a.Play(LOOP); }, 1},
        {[](LFnAudio3D& a) { a.Pause(); }, 1},
        {[](LFnAudio3D& a) { a.Stop(); }, 0},
        {[](LFnAudio3D& a) { a.Play(ONCE); }, 0},
    };
    for (const Case& c : cases)
    {
        c.step(h);
        EXPECT_EQ(c.iLoop, h.IsLoop());
    }
    EXPECT_EQ(1, h.IsPlaying());
}

TEST_F(Audio3DTest, Update3DPlacesTheSoundInTheListenersFrameAndTheSceneCommits)
{
    iL3DAudio* p = New();
    ASSERT_EQ(1, p->LoadAudio("bell"));
    LFnAudio3D h = Handle(p);
    h.Translate(1, 2, 3, REPLACE);

    // The node as its own listener: at the origin.
    h.Update3D(KxGetNodeID(p));
    Pf::Sound3DParameters params = Params(Slot(p));
    EXPECT_NEAR(0.0f, params.position.x, 1e-5f);
    EXPECT_NEAR(0.0f, params.position.z, 1e-5f);

    // A listener at (1, 0, 0): the sound at (0, 2, 3) in its frame, z negated for the device.
    LFnNode listener;
    listener.SetObjectID(m_Scene.CreateNode(0));
    listener.Translate(1, 0, 0, REPLACE);
    h.Update3D(listener.GetObjectID());
    params = Params(Slot(p));
    EXPECT_NEAR(0.0f, params.position.x, 1e-5f);
    EXPECT_NEAR(2.0f, params.position.y, 1e-5f);
    EXPECT_NEAR(-3.0f, params.position.z, 1e-5f);

    // No listener and no camera that drew the scene: nothing moves.
    h.Update3D(0);
    // The y of 2 from the previous update is still there; a reset to the origin would give 0.
    EXPECT_NEAR(2.0f, Params(Slot(p)).position.y, 1e-5f);

    auto record = Pf::LastRecordingSound();
    ASSERT_NE(nullptr, record);
    // Only the difference counts, since setup and the updates above may already have committed.
    // Perform3DAudio must add exactly one commit.
    const int iCommits = record->iCommits;
    m_Scene.Perform3DAudio();
    EXPECT_EQ(iCommits + 1, record->iCommits);
}

TEST_F(Audio3DTest, ConesAndClones)
{
    iL3DAudio* p = New();
    ASSERT_EQ(1, p->LoadAudio("bell"));
    LFnAudio3D h = Handle(p);
    h.SetRange(4.0f, 80.0f);
    h.SetVolume(0.5f);
    h.SetSoundCone(90, 180, 0.5f);
    // The outputs start at -1, so 90 and 180 can only come from the call.
    int iInside = -1, iOutside = -1;
    float afOrientation[3] = {}, fOutside = -1;
    h.GetSoundCone(&iInside, &iOutside, afOrientation, &fOutside);
    EXPECT_EQ(90, iInside);
    EXPECT_EQ(180, iOutside);

    LFnAudio3D clone;
    clone.SetObjectID(h.Clone());
    auto* q = static_cast<iL3DAudio*>(KxFindNode(clone.GetObjectID()));
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(KX_NODE_AUDIO, q->m_iKind);
    ASSERT_NE(nullptr, q->GetSound());
    // Each node needs a sound object of its own, otherwise moving or stopping one would affect the
    // other.
    EXPECT_NE(p->GetSound(), q->GetSound());
    EXPECT_EQ(2, Count(*m_pScene->GetAudioList()));
    EXPECT_EQ(2, Count(m_pWorld->GetAudioList())); // the clone's first sound object is gone
    EXPECT_EQ(0.5f, q->GetVolume());
    // The clone was never loaded by hand, yet its slot already carries the original's minimum
    // distance of 4.
    EXPECT_FLOAT_EQ(4.0f, Params(Slot(q)).fMinDistance);
    // The cone is not copied: full volume all round.
    EXPECT_EQ(360u, Params(Slot(q)).uInsideConeAngle);
    EXPECT_EQ(0, clone.IsLoop());

    // Another kind of node through the sound handle: nothing.
    LFnAudio3D wrong;
    wrong.SetObjectID(m_Scene.CreateNode(0));
    // The handle accepts the id of any node, so its calls have to check the node's kind before
    // they treat it as a sound.
    EXPECT_EQ(0, wrong.LoadAudio("bell"));
    EXPECT_EQ(0, wrong.IsPlaying());
    // The variable still holds 90 from the read above. Finding 90 again shows that the call wrote
    // nothing.
    wrong.GetSoundCone(&iInside, nullptr, nullptr, nullptr);
    EXPECT_EQ(90, iInside);
}
