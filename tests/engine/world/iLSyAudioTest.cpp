/*
 * Checks sound objects from creation to release, against a recording sound device in place of real
 * output. A world creates the objects and hands out ids; loading a file gives an object a slot on
 * the world's device, and the later calls act on that slot. The tests therefore look at both
 * sides: the object's own fields through its getters, and the slot's buffers and parameters on the
 * device. Slot -1 means nothing is loaded.
 */
#include "engine/world/iLSyAudio.h"

#include "engine/device/Kx2KSoundDevice.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"

#include "Platform/PfRecordingSound.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace qmtest;

namespace
{
// Owns a world whose audio path points at a temporary folder with two short wave files. The folder
// is a member, so it outlives the world, which is ended in TearDown.
class AudioTest : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        m_Temp.Write("sfx/hit.wav", PcmWave(std::string(800, '\x11')));
        // The two files differ in length and content, so a test can load sounds that are not
        // copies of each other.
        m_Temp.Write("sfx/bell.wav", PcmWave(std::string(400, '\x22')));
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 1);
        ASSERT_NE(0u, m_uWorld);
        m_pWorld = KxFindGameWorld(m_uWorld);
        m_pWorld->SetAudioPath((m_Temp / "sfx").c_str());
        ASSERT_NE(nullptr, Device());
    }
    void TearDown() override
    {
        // A test that ends the world itself sets m_uWorld to 0, and it is also 0 if creation
        // failed; in both cases there is nothing left to end.
        if (m_uWorld)
            KxEndGameWorld(m_uWorld);
        DeviceFixture::TearDown();
    }
    // The device is looked up by id on each call and not kept, so a test sees its current state.
    Kx2KSoundDevice* Device() const { return Kx2KFindSoundDevice((uint32_t)m_pWorld->GetSoundDevice()); }
    // A slot counts as loaded when its index is in range and it has a reader. The range test comes
    // first because -1, the value of an object without a file, would otherwise index the vector.
    bool SlotLoaded(int iSlot) const
    {
        Kx2KSoundDevice* p = Device();
        return iSlot >= 0 && iSlot < (int)p->slots.size() && p->slots[(size_t)iSlot]->pReader != nullptr;
    }
    static int Count(const iLSyList& list)
    {
        int n = 0;
        for (iLSyListNode* e = list.GetHead(); e; e = e->GetNext())
            ++n;
        return n;
    }
    // The distance factor belongs to the device's listener, not to a single sound, so a change
    // made through one object affects the shared setting.
    float DistanceFactor() const
    {
        Pf::SoundListenerParameters params;
        Device()->pListener->GetAllParameters(params);
        return params.fDistanceFactor;
    }
    static Pf::Sound3DParameters Params(Kx2KSoundSlot& slot)
    {
        Pf::Sound3DParameters params;
        slot.p3DBuffer->GetAllParameters(params);
        return params;
    }
    // Creates an object and resolves its id at once. A failure is recorded with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    iLSyAudio* New(int iKind)
    {
        iLSyAudio* p = KxFindAudio(m_pWorld->CreateAudio(iKind));
        EXPECT_NE(nullptr, p);
        return p;
    }

    LogCapture m_Log;
    TempFolder m_Temp;
    uint32_t m_uWorld = 0;
    iLSyGameWorld* m_pWorld = nullptr;
};
} // namespace

TEST_F(AudioTest, NewObjectHasTheConstructorsFieldsAndTheWorldsIdType)
{
    uint32_t uAudio = m_pWorld->CreateAudio(0);
    // The top byte of an id carries its type; sounds use 0x0c.
    EXPECT_EQ(0x0cu, uAudio >> 24);
    iLSyAudio* p = KxFindAudio(uAudio);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(m_pWorld, p->GetHost());
    EXPECT_EQ(-1, p->GetSlot());
    EXPECT_EQ(0, p->Is3D());
    EXPECT_EQ(0, p->IsLoop());
    EXPECT_FLOAT_EQ(1.0f, p->GetVolume());
    // Kind 5 is stored as 1: a kind other than 0 is reduced to a plain 3D flag.
    EXPECT_EQ(1, New(5)->Is3D());
    EXPECT_EQ(2, Count(m_pWorld->GetAudioList()));
}

TEST_F(AudioTest, LoadSearchesTheAudioFolderWithWavOrTakesTheNameAsGiven)
{
    iLSyAudio* p = New(0);
    EXPECT_EQ(1, p->Load("hit", 0));
    EXPECT_TRUE(SlotLoaded(p->GetSlot()));
    // Loaded with 0 as second argument, the slot has no 3D buffer, so the expression gives 0.
    EXPECT_EQ(0, Device()->slots[(size_t)p->GetSlot()]->p3DBuffer == nullptr ? 0 : 1);

    iLSyAudio* p3D = New(1);
    // A full path with its extension is used unchanged, without the audio folder in front or a
    // second extension behind.
    std::string sGiven = m_Temp.Path() + "\\sfx\\bell.wav";
    EXPECT_EQ(1, p3D->Load(sGiven.c_str(), 1));
    EXPECT_NE(nullptr, Device()->slots[(size_t)p3D->GetSlot()]->p3DBuffer);

    // An extension given is the only one tried.
    EXPECT_EQ(0, New(0)->Load("hit.ogg", 0));
    EXPECT_EQ(0, New(0)->Load("missing", 0));
}

// The old slot is given up before the new file is looked for. A failed load thus leaves the object
// empty, not still holding the previous sound.
TEST_F(AudioTest, ASecondLoadReleasesTheFirstSlotEvenWhenItsFileIsMissing)
{
    iLSyAudio* p = New(0);
    ASSERT_EQ(1, p->Load("hit", 0));
    int iFirst = p->GetSlot();
    EXPECT_EQ(0, p->Load("missing", 0));
    EXPECT_EQ(-1, p->GetSlot());
    EXPECT_FALSE(SlotLoaded(iFirst));
    // Later calls reach the device with slot -1 and do nothing.
    p->Play(1);
    EXPECT_EQ(0, p->IsPlaying());
}

TEST_F(AudioTest, PlayStopPauseAndLooping)
{
    iLSyAudio* p = New(0);
    ASSERT_EQ(1, p->Load("hit", 0));
    // The device's buffer is really the recording one, which exposes the looping flag and lets the
    // test move the play position by hand.
    auto& buffer = static_cast<Pf::RecordingSoundBuffer&>(*Device()->slots[(size_t)p->GetSlot()]->pBuffer);
    // Mode 2 loops and mode 1 plays once. Stop clears the loop flag, and the later Play(1) must
    // also clear it on the buffer itself.
    p->Play(2);
    EXPECT_EQ(1, p->IsLoop());
    EXPECT_TRUE(buffer.Looping());
    EXPECT_EQ(1, p->IsPlaying());
    p->Stop();
    EXPECT_EQ(0, p->IsLoop());
    EXPECT_EQ(0, p->IsPlaying());
    p->Play(1);
    EXPECT_EQ(0, p->IsLoop());
    EXPECT_FALSE(buffer.Looping());
    // There is no real playback, so the position is moved by hand; Pause has to save exactly this
    // 100 in the slot for a later resume.
    buffer.Advance(100);
    p->Pause();
    EXPECT_EQ(0, p->IsPlaying());
    EXPECT_EQ(100u, Device()->slots[(size_t)p->GetSlot()]->uPausedPosition);
}

TEST_F(AudioTest, VolumeIsClampedToZeroToOne)
{
    iLSyAudio* p = New(0);
    ASSERT_EQ(1, p->Load("hit", 0));
    struct Case
    {
        // The object keeps the clamped value, not the given one: 1.5 is stored as 1.0 and -0.2 as
        // 0.0. The device volume must be derived from that stored value.
        float fIn, fStored;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}};
    for (const Case& c : cases)
    {
        p->SetVolume(c.fIn);
        EXPECT_FLOAT_EQ(c.fStored, p->GetVolume()) << c.fIn;
        EXPECT_EQ(Kx2KSoundDevice::VolumeToHundredths(c.fStored),
                  Device()->slots[(size_t)p->GetSlot()]->iVolume);
    }
}

// The 3D setters look at the object's kind, not at whether its buffer could take the values. For
// kind 0 nothing may change; for kind 1 the same calls must reach the buffer.
TEST_F(AudioTest, APlainSoundIgnoresThe3DCalls)
{
    for (int iKind : {0, 1})
    {
        iLSyAudio* p = New(iKind);
        ASSERT_EQ(1, p->Load("bell", 1)); // a 3D buffer either way, so only the flag decides
        Kx2KSoundSlot& slot = *Device()->slots[(size_t)p->GetSlot()];
        Pf::Sound3DParameters before = Params(slot);
        const float afPos[3] = {1, 2, 3}, afDir[3] = {0, 0, 1};
        p->SetRange(5.0f, 50.0f);
        p->Set3DPosition(afPos, afDir);
        Pf::Sound3DParameters after = Params(slot);
        if (iKind == 0)
        {
            EXPECT_EQ(before.fMinDistance, after.fMinDistance);
            EXPECT_EQ(before.fMaxDistance, after.fMaxDistance);
            EXPECT_EQ(before.position.x, after.position.x);
        }
        else
        {
            EXPECT_FLOAT_EQ(5.0f, after.fMinDistance);
            EXPECT_FLOAT_EQ(50.0f, after.fMaxDistance);
            EXPECT_FLOAT_EQ(1.0f, after.position.x);
        }
        float fDistance = DistanceFactor();
        // Adding 1 makes the new factor certain to differ from the old, so an equal value
        // afterwards proves the call was ignored. Equality is expected for kind 0 and a difference
        // for kind 1.
        p->SetDistanceFactor(fDistance + 1.0f);
        EXPECT_EQ(iKind == 0, DistanceFactor() == fDistance) << iKind;
    }
}

TEST_F(AudioTest, CloneSharesTheKindAndFileButNotTheState)
{
    iLSyAudio* p = New(1);
    ASSERT_EQ(1, p->Load("bell", 1));
    p->SetVolume(0.3f);
    p->Play(2);
    iLSyAudio* pClone = KxFindAudio(p->Clone());
    ASSERT_NE(nullptr, pClone);
    EXPECT_EQ(1, pClone->Is3D());
    EXPECT_NE(p->GetSlot(), pClone->GetSlot());
    EXPECT_TRUE(SlotLoaded(pClone->GetSlot()));
    EXPECT_EQ(0, pClone->IsLoop());
    EXPECT_FLOAT_EQ(1.0f, pClone->GetVolume());
    EXPECT_STREQ(Device()->slots[(size_t)p->GetSlot()]->sFileName,
                 Device()->slots[(size_t)pClone->GetSlot()]->sFileName);
}

TEST_F(AudioTest, DeletingAndTheWorldsEndFreeTheSlots)
{
    uint32_t uAudio = m_pWorld->CreateAudio(0);
    iLSyAudio* p = KxFindAudio(uAudio);
    ASSERT_EQ(1, p->Load("hit", 0));
    // The slot number is kept before the delete, because p must not be used afterwards.
    int iSlot = p->GetSlot();
    m_pWorld->DeleteAudio(uAudio);
    EXPECT_EQ(nullptr, KxFindAudio(uAudio));
    EXPECT_FALSE(SlotLoaded(iSlot));
    EXPECT_EQ(0, Count(m_pWorld->GetAudioList()));
    m_pWorld->DeleteAudio(uAudio); // a stale id does nothing

    uint32_t uKept = m_pWorld->CreateAudio(0);
    ASSERT_EQ(1, KxFindAudio(uKept)->Load("hit", 0));
    KxEndGameWorld(m_uWorld);
    // Keeps TearDown from ending the same world twice; m_pWorld is no longer valid from here on.
    m_uWorld = 0;
    EXPECT_EQ(nullptr, KxFindAudio(uKept));
}
