/*
 * Checks the sound device: loading wave files into slots, cloning, playing, volume, 3D placement,
 * listener settings, lost buffers and the master volume. Most tests run over a recording sound
 * system, so they can read the exact calls, their order and whether each was deferred or
 * immediate. Sounds are named by a device handle plus a slot number, and a bad pair must do
 * nothing. Deferred 3D settings wait for CommitDeferred. The last test swaps in a real mixer and
 * measures the level it renders.
 */
#include "engine/device/Kx2KSoundDevice.h"

#include "Platform/PfRecordingSound.h"
#include "Platform/PfMixedSound.h"
#include "Platform/PfSettings.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace qmtest;

namespace
{
class Kx2KSoundDeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_sWave = m_Temp.Write("sound/hit.wav", PcmWave(std::string(1000, '\x11')));
        m_uDevice = Kx2KCreateSoundDevice(&m_iWindow);
        ASSERT_NE(0u, m_uDevice);
        // Fetched straight after creation, because it gives the recording system made last. The
        // shared pointer keeps the record readable after the device is released.
        m_Record = Pf::LastRecordingSound();
    }
    void TearDown() override
    {
        Kx2KReleaseSoundDevice(m_uDevice);
        Pf::SetSoundMixerFactory(nullptr);
    }
    Kx2KSoundDevice& Device() { return *Kx2KFindSoundDevice(m_uDevice); }
    Pf::RecordingSoundBuffer& Buffer(int iSlot)
    {
        // The cast holds because the fixture's device runs on the recording system. The slot must
        // hold a loaded sound, as neither pointer is checked.
        return static_cast<Pf::RecordingSoundBuffer&>(*Device().slots[static_cast<size_t>(iSlot)]->pBuffer);
    }
    int Load(bool b3D = false) { return Kx2KSoundDevice::Load(m_uDevice, m_sWave.c_str(), b3D ? 1 : 0); }
    // Runs the call with the debugger channel on and gives what it wrote there.
    template <class F> std::string Debugger(F f)
    {
        // The setting is on just around the call, so other output stays out of the text. Tests
        // compare the whole text, so any extra message would fail them too.
        Pf::SetSetting("DEBUGGER_OUTPUT", "1");
        testing::internal::CaptureStderr();
        f();
        std::string s = testing::internal::GetCapturedStderr();
        Pf::SetSetting("DEBUGGER_OUTPUT", "");
        return s;
    }

    LogCapture m_Log;
    TempFolder m_Temp;
    int m_iWindow = 0;
    std::string m_sWave;
    uint32_t m_uDevice = 0;
    std::shared_ptr<Pf::RecordingSound> m_Record;
};
} // namespace

TEST_F(Kx2KSoundDeviceTest, CreationSetsUpThePrimaryBufferAndSlots)
{
    EXPECT_EQ(0x1000000u, m_uDevice & 0xFF000000u);
    EXPECT_EQ(&m_iWindow, m_Record->pWindow);
    EXPECT_EQ(Pf::kSoundCoopPriority, m_Record->uCooperativeLevel);
    EXPECT_EQ(2, m_Record->primaryFormat.uChannels);
    EXPECT_EQ(22050u, m_Record->primaryFormat.uSamplesPerSec);
    EXPECT_EQ(16, m_Record->primaryFormat.uBitsPerSample);
    // 2 channels of 16 bits make 4 bytes a frame, and 22050 frames of 4 bytes make 88200 bytes a
    // second.
    EXPECT_EQ(4, m_Record->primaryFormat.uBlockAlign);
    EXPECT_EQ(88200u, m_Record->primaryFormat.uAvgBytesPerSec);
    EXPECT_NE(nullptr, Device().pListener);
    EXPECT_EQ(128, Device().iCapacity);
    EXPECT_EQ(0, Device().iUsed);
    EXPECT_EQ(nullptr, Kx2KFindSoundDevice(0));
    EXPECT_EQ(nullptr, Kx2KFindSoundDevice(m_uDevice + 1000));
}

TEST_F(Kx2KSoundDeviceTest, LoadFillsPlainAnd3DBuffers)
{
    int i2D = Load(false);
    int i3D = Load(true);
    ASSERT_EQ(0, i2D);
    ASSERT_EQ(1, i3D);
    EXPECT_EQ(0xE2u, Buffer(i2D).Flags());
    EXPECT_EQ(0x92u, Buffer(i3D).Flags());
    EXPECT_EQ(std::vector<uint8_t>(1000, 0x11), Buffer(i2D).Bytes());
    EXPECT_EQ(nullptr, Device().slots[0]->p3DBuffer);
    ASSERT_NE(nullptr, Device().slots[1]->p3DBuffer);
    EXPECT_EQ(Pf::kSound3DModeHeadRelative, Buffer(i3D).Parameters3D().uMode);
    EXPECT_TRUE(m_Record->Saw("SetAllParameters mode 1 immediate"));
    EXPECT_EQ(m_sWave, Device().slots[0]->sFileName);
    EXPECT_EQ(0u, Device().slots[0]->uPausedPosition);
}

// Each failure must free slot 0 again, so every case, and the good load after them, starts from
// the same slot. A wave file that can't be read and a buffer that can't be made give different
// texts.
TEST_F(Kx2KSoundDeviceTest, FailedLoadsWriteTheirTextAndFreeTheSlot)
{
    struct Case
    {
        const char* pName;
        std::string sFile; // empty: no file
        int iFailCreate;
        const char* pText;
    } cases[] = {
        {"missing file", "", 0, "Bad wave file"},
        {"not RIFF WAVE", RiffFile("AVI ", WaveChunk("data", "ab")), 0, "Bad wave file"},
        {"short fmt", RiffFile("WAVE", WaveChunk("fmt ", PcmFormat(1, 1, 8000, 8).substr(0, 12))), 0,
         "Bad wave file"},
        {"no data", RiffFile("WAVE", WaveChunk("fmt ", PcmFormat(1, 1, 8000, 8))), 0, "Bad wave file"},
        {"format the device refuses",
         RiffFile("WAVE", WaveChunk("fmt ", PcmFormat(2, 1, 8000, 4) + std::string(2, '\0')) +
                              WaveChunk("data", "ab")),
         0, "Couldn't create sound buffer."},
        {"creation fails", PcmWave("abcd"), 1, "Couldn't create sound buffer."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        std::string sPath = m_Temp / "case.wav";
        if (!c.sFile.empty())
            m_Temp.Write("case.wav", c.sFile);
        m_Record->FailNthCreate(c.iFailCreate);
        // Starts at 0, a valid slot, so the -1 checked below must come from the call.
        int iSlot = 0;
        EXPECT_EQ(c.pText, Debugger([&] { iSlot = Kx2KSoundDevice::Load(m_uDevice, sPath.c_str(), 0); }));
        EXPECT_EQ(-1, iSlot);
        EXPECT_EQ(nullptr, Device().slots[0]->pReader);
        std::remove(sPath.c_str());
    }
    EXPECT_EQ(0, Load());
    EXPECT_EQ(-1, Kx2KSoundDevice::Load(0, m_sWave.c_str(), 0));
    // The name is 131 characters long, and it fails with the same text as a missing file.
    EXPECT_EQ("Bad wave file",
              Debugger(
                  [&] {
                      EXPECT_EQ(
                          -1, Kx2KSoundDevice::Load(m_uDevice, (std::string(127, 'a') + ".wav").c_str(), 0));
                  }));
}

// A clone takes over the file name and play mode but not the volume, which starts at 0 hundredths,
// full level. The last argument, not the source, decides whether it is 3D: here a 3D source gives
// a plain clone.
TEST_F(Kx2KSoundDeviceTest, CloneReadsTheFileAgain)
{
    int iSource = Load(true);
    Kx2KSoundDevice::Play(m_uDevice, iSource, 2);
    Kx2KSoundDevice::SetVolume(m_uDevice, iSource, 0.5f);
    int iClone = Kx2KSoundDevice::Clone(m_uDevice, iSource, 0);
    ASSERT_EQ(1, iClone);
    const Kx2KSoundSlot& clone = *Device().slots[1];
    EXPECT_EQ(2, clone.iPlayMode);
    EXPECT_EQ(0, clone.iVolume);
    EXPECT_EQ(m_sWave, clone.sFileName);
    EXPECT_EQ(0xE2u, Buffer(iClone).Flags());
    EXPECT_EQ(Buffer(iSource).Bytes(), Buffer(iClone).Bytes());
    EXPECT_EQ(-1, Kx2KSoundDevice::Clone(m_uDevice, -1, 0));
    EXPECT_EQ(-1, Kx2KSoundDevice::Clone(m_uDevice, 7, 0));

    m_Record->FailNthCreate(1);
    EXPECT_EQ("Couldn't create sound buffer in clone audio.",
              Debugger([&] { EXPECT_EQ(-1, Kx2KSoundDevice::Clone(m_uDevice, iSource, 0)); }));
    // With the file gone the clone fails although the source still holds its samples, which shows
    // that the data comes from disk and not from the source buffer.
    std::remove(m_sWave.c_str());
    EXPECT_EQ("Bad wave file in clone audio node.",
              Debugger([&] { EXPECT_EQ(-1, Kx2KSoundDevice::Clone(m_uDevice, iSource, 1)); }));
    EXPECT_EQ(nullptr, Device().slots[2]->pReader);
}

TEST_F(Kx2KSoundDeviceTest, PlayPauseStopAndResumePositions)
{
    int i = Load();
    Pf::RecordingSoundBuffer& b = Buffer(i);
    ASSERT_EQ(1, Kx2KSoundDevice::Play(m_uDevice, i, 0));
    EXPECT_TRUE(b.Playing());
    EXPECT_FALSE(b.Looping());
    EXPECT_EQ(1, Kx2KSoundDevice::IsPlaying(m_uDevice, i));
    b.Advance(300);
    // Play on a playing sound rewinds it and keeps it playing.
    EXPECT_EQ(1, Kx2KSoundDevice::Play(m_uDevice, i, 0));
    EXPECT_EQ(0u, b.PlayCursor());
    EXPECT_TRUE(b.Playing());

    // Pause stores the cursor, here 400, and rewinds the buffer itself to 0. The next Play starts
    // from the stored position, and mode 2 makes it loop.
    b.Advance(400);
    Kx2KSoundDevice::Pause(m_uDevice, i);
    EXPECT_FALSE(b.Playing());
    EXPECT_EQ(0u, b.PlayCursor());
    EXPECT_EQ(400u, Device().slots[0]->uPausedPosition);
    EXPECT_EQ(0, Kx2KSoundDevice::IsPlaying(m_uDevice, i));
    Kx2KSoundDevice::Play(m_uDevice, i, 2);
    EXPECT_EQ(400u, b.PlayCursor());
    EXPECT_TRUE(b.Looping());

    b.Advance(100);
    Kx2KSoundDevice::Pause(m_uDevice, i);
    // Stop does not clear the position stored by Pause, so the Play after it goes on from 500 and
    // not from the start.
    Kx2KSoundDevice::Stop(m_uDevice, i);
    EXPECT_EQ(0u, b.PlayCursor());
    EXPECT_EQ(500u, Device().slots[0]->uPausedPosition);
    Kx2KSoundDevice::Play(m_uDevice, i, 0);
    EXPECT_EQ(500u, b.PlayCursor());

    // A sound that reaches its end stops by itself.
    b.Advance(600);
    EXPECT_EQ(0, Kx2KSoundDevice::IsPlaying(m_uDevice, i));
}

TEST_F(Kx2KSoundDeviceTest, InvalidSlotsAndDevicesDoNothing)
{
    int i = Load(true);
    Kx2KSoundDevice::Release(m_uDevice, i);
    size_t uCalls = m_Record->calls.size();
    const float v[3] = {1, 2, 3};
    uint32_t uIn = 7, uOut = 7;
    float fVol = 7;
    // A negative slot, the released one, one that was never loaded and one past the table, each
    // with the real device, handle 0 and an unknown handle. The unchanged call count shows that
    // none of them reached a buffer.
    for (int iSlot : {-1, i, 1, 500})
        for (uint32_t uDevice : {m_uDevice, 0u, m_uDevice + 1})
        {
            EXPECT_EQ(0, Kx2KSoundDevice::Play(uDevice, iSlot, 0));
            Kx2KSoundDevice::Stop(uDevice, iSlot);
            Kx2KSoundDevice::Pause(uDevice, iSlot);
            EXPECT_EQ(0, Kx2KSoundDevice::IsPlaying(uDevice, iSlot));
            EXPECT_EQ(-1, Kx2KSoundDevice::SetVolume(uDevice, iSlot, 1.0f));
            Kx2KSoundDevice::SetRange(uDevice, iSlot, 1, 2);
            Kx2KSoundDevice::SetPosition(uDevice, iSlot, v, v);
            Kx2KSoundDevice::SetCone(uDevice, iSlot, 10, 20, v, 0.5f);
            EXPECT_EQ(0, Kx2KSoundDevice::GetCone(uDevice, iSlot, uIn, uOut, nullptr, fVol));
            // The three listener setters are not tried on the released slot.
            if (iSlot != i)
            {
                Kx2KSoundDevice::SetDistanceFactor(uDevice, iSlot, 2);
                Kx2KSoundDevice::SetDopplerFactor(uDevice, iSlot, 2);
                Kx2KSoundDevice::SetRolloffFactor(uDevice, iSlot, 2);
            }
            Kx2KSoundDevice::Release(uDevice, iSlot);
        }
    EXPECT_EQ(uCalls, m_Record->calls.size());
    EXPECT_EQ(7u, uIn);
}

// From 0.1 up the result is 1000 times the natural logarithm, cut toward zero: 0.5 gives -693.1,
// so -693, and 0.1 gives -2302. Below 0.1, and for a value that is not a number, it is the floor
// of -10000.
TEST_F(Kx2KSoundDeviceTest, VolumeConversion)
{
    int i = Load();
    const struct
    {
        float fVolume;
        int32_t iHundredths;
    } cases[] = {{0.0f, -10000}, {0.05f, -10000}, {0.0999f, -10000}, {0.1f, -2302}, {0.5f, -693}, {1.0f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fVolume);
        EXPECT_EQ(c.iHundredths, Kx2KSoundDevice::VolumeToHundredths(c.fVolume));
        EXPECT_EQ(Pf::kSoundOk, Kx2KSoundDevice::SetVolume(m_uDevice, i, c.fVolume));
        EXPECT_EQ(c.iHundredths, Device().slots[0]->iVolume);
        EXPECT_EQ(c.iHundredths, Buffer(i).Volume());
    }
    EXPECT_EQ(-10000, Kx2KSoundDevice::VolumeToHundredths(std::nanf("")));
}

TEST_F(Kx2KSoundDeviceTest, ConeAndPositionOf3DSounds)
{
    int i = Load(true);
    int i2D = Load(false);
    const float orient[3] = {0.0f, 1.0f, 2.0f};
    // Angles and orientation are deferred, while the outside volume takes effect at once. The 0.5
    // goes through the same conversion as SetVolume and becomes -693.
    Kx2KSoundDevice::SetCone(m_uDevice, i, 30, 90, orient, 0.5f);
    EXPECT_TRUE(m_Record->Saw("SetConeAngles 30 90 deferred"));
    EXPECT_TRUE(m_Record->Saw("SetConeOutsideVolume -693 immediate"));
    EXPECT_TRUE(m_Record->Saw("SetConeOrientation 0 1 2 deferred"));
    uint32_t uIn = 0, uOut = 0;
    float got[3] = {};
    float fVol = 0;
    ASSERT_EQ(1, Kx2KSoundDevice::GetCone(m_uDevice, i, uIn, uOut, got, fVol));
    EXPECT_EQ(30u, uIn);
    EXPECT_EQ(90u, uOut);
    EXPECT_EQ(2.0f, got[2]);
    // Read back on a linear scale: 1 minus 693 / 10000 gives 0.9307, not the 0.5 that was set.
    EXPECT_FLOAT_EQ(0.9307f, fVol);

    // Below 0.1 the outside volume is left as it was.
    size_t uBefore = m_Record->CountCalls("SetConeOutsideVolume");
    Kx2KSoundDevice::SetCone(m_uDevice, i, 40, 80, orient, 0.05f);
    EXPECT_EQ(uBefore, m_Record->CountCalls("SetConeOutsideVolume"));
    EXPECT_EQ(-693, Buffer(i).Parameters3D().iConeOutsideVolume);

    const float pos[3] = {1, 2, 3}, dir[3] = {4, 5, 6};
    Kx2KSoundDevice::SetPosition(m_uDevice, i, pos, dir);
    // SetPosition turns the sign of z for both the position and the direction. SetCone above
    // passes its orientation on unchanged.
    EXPECT_TRUE(m_Record->Saw("SetPosition 1 2 -3 deferred"));
    EXPECT_TRUE(m_Record->Saw("SetConeOrientation 4 5 -6 deferred"));
    Kx2KSoundDevice::SetRange(m_uDevice, i, 2.5f, 50.0f);
    EXPECT_TRUE(m_Record->Saw("SetMinDistance 2.5 deferred"));
    EXPECT_TRUE(m_Record->Saw("SetMaxDistance 50 deferred"));

    // A plain sound has no 3D calls.
    size_t uCalls = m_Record->calls.size();
    Kx2KSoundDevice::SetPosition(m_uDevice, i2D, pos, dir);
    Kx2KSoundDevice::SetCone(m_uDevice, i2D, 1, 2, orient, 0.5f);
    Kx2KSoundDevice::SetRange(m_uDevice, i2D, 1, 2);
    EXPECT_EQ(0, Kx2KSoundDevice::GetCone(m_uDevice, i2D, uIn, uOut, got, fVol));
    EXPECT_EQ(uCalls, m_Record->calls.size());
}

TEST_F(Kx2KSoundDeviceTest, ListenerSettings)
{
    int i = Load();
    Kx2KSoundDevice::SetDistanceFactor(m_uDevice, i, 3.0f);
    Kx2KSoundDevice::SetRolloffFactor(m_uDevice, i, 0.5f);
    Kx2KSoundDevice::SetDopplerFactor(m_uDevice, i, 12.0f);
    Kx2KSoundDevice::SetDopplerFactor(m_uDevice, i, -1.0f);
    Kx2KSoundDevice::CommitDeferred(m_uDevice);
    // The Doppler factor is held between 0 and 10, so 12 becomes 10 and -1 becomes 0, and each
    // change is followed by a velocity call. The distance factor is the one setting here that is
    // applied immediately.
    EXPECT_EQ((std::vector<std::string>{"SetDistanceFactor 3 immediate", "SetRolloffFactor 0.5 deferred",
                                        "SetDopplerFactor 10 deferred", "SetVelocity 2 0 0 deferred",
                                        "SetDopplerFactor 0 deferred", "SetVelocity 2 0 0 deferred",
                                        "CommitDeferredSettings"}),
              std::vector<std::string>(m_Record->calls.end() - 7, m_Record->calls.end()));
    Kx2KSoundDevice::CommitDeferred(0);
    EXPECT_EQ(1, m_Record->iCommits);
}

// The first free slot wins: after slot 5 is released the next load takes it, and the one after
// goes on at 129. The 129th sound is what doubles the table to 256.
TEST_F(Kx2KSoundDeviceTest, SlotTableGrowsBy128AndReusesFreeSlots)
{
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(i, Load());
    EXPECT_EQ(128, Device().iCapacity);
    EXPECT_EQ(128, Load());
    EXPECT_EQ(256, Device().iCapacity);
    EXPECT_EQ(129, Device().iUsed);
    EXPECT_EQ(256u, Device().slots.size());
    Kx2KSoundDevice::Release(m_uDevice, 5);
    EXPECT_EQ(nullptr, Device().slots[5]->pBuffer);
    EXPECT_EQ(5, Load());
    EXPECT_EQ(129, Load());
}

TEST_F(Kx2KSoundDeviceTest, LostBufferIsRestoredABoundedNumberOfTimes)
{
    // Stands in for real time, so the waits between tries are counted and not slept.
    FakeClock clock;
    int i = Load();
    Buffer(i).Lose(3);
    EXPECT_EQ(1, Kx2KSoundDevice::Play(m_uDevice, i, 0));
    // Three tries fail and the fourth succeeds. A wait of 10 ms follows each failure, which makes
    // 30.
    EXPECT_EQ(4u, m_Record->CountCalls("Restore"));
    EXPECT_EQ(30u, clock.GetSleptMilliseconds());

    Kx2KSoundDevice::Stop(m_uDevice, i);
    // More losses than there are tries, so Play must give up after kRestoreTries, return 0 and log
    // it instead of waiting forever.
    Buffer(i).Lose(1000000);
    EXPECT_EQ(0, Kx2KSoundDevice::Play(m_uDevice, i, 0));
    EXPECT_EQ(4u + Kx2KSoundDevice::kRestoreTries, m_Record->CountCalls("Restore"));
    EXPECT_EQ(30u + Kx2KSoundDevice::kRestoreTries * 10u, clock.GetSleptMilliseconds());
    EXPECT_TRUE(m_Log.Saw("still lost"));
}

TEST_F(Kx2KSoundDeviceTest, ReleasingTheDeviceStopsEveryBuffer)
{
    Kx2KSoundDevice::Play(m_uDevice, Load(), 2);
    Load(true);
    Kx2KReleaseSoundDevice(m_uDevice);
    EXPECT_TRUE(m_Record->buffers.empty());
    // Both sounds are stopped, also the second one, which was never played.
    EXPECT_EQ(2u, m_Record->CountCalls("Stop"));
    EXPECT_EQ(nullptr, Kx2KFindSoundDevice(m_uDevice));
    // TearDown releases m_uDevice again, so it must not still name the device released here.
    m_uDevice = 0;
}

namespace
{
// Lives outside the fixture because the factory is a plain function without arguments. Tests
// change it between calls, and later calls see the new values.
Pf::RecordingMixerState s_Mixer;
std::unique_ptr<Pf::SoundMixer> MakeMixer()
{
    return Pf::CreateRecordingMixer(s_Mixer);
}
} // namespace

TEST_F(Kx2KSoundDeviceTest, MasterVolumeThroughTheMixer)
{
    float f = 5.0f;
    // No mixer factory is set yet. The two functions number their errors differently: the getter
    // uses -1 for a null pointer, so its later codes lie one below the setter's.
    EXPECT_EQ(-2, KxGetAudioMasterVolume(&f));
    EXPECT_EQ(-1, KxSetAudioMasterVolume(0.5f));
    EXPECT_EQ(-1, KxGetAudioMasterVolume(nullptr));
    EXPECT_EQ(5.0f, f);

    Pf::SetSoundMixerFactory(&MakeMixer);
    s_Mixer = Pf::RecordingMixerState{};
    s_Mixer.iMinimum = 100;
    s_Mixer.iMaximum = 300;
    s_Mixer.iValue = 150;
    EXPECT_EQ(0, KxGetAudioMasterVolume(&f));
    // The mixer's range is mapped to 0..1: (150 - 100) / 200 is 0.25. Going back, 0.999 gives 100
    // + 199.8, cut to 299.
    EXPECT_FLOAT_EQ(0.25f, f);
    EXPECT_EQ(0, KxSetAudioMasterVolume(0.999f));
    EXPECT_EQ(299, s_Mixer.iValue);

    s_Mixer.bWriteFails = true;
    EXPECT_EQ(-3, KxSetAudioMasterVolume(0.5f));
    s_Mixer.bReadFails = true;
    EXPECT_EQ(-4, KxGetAudioMasterVolume(&f));
    // The read and write failures are still switched on, so these codes show that the missing
    // control is noticed first.
    s_Mixer.bHasControl = false;
    EXPECT_EQ(-3, KxGetAudioMasterVolume(&f));
    EXPECT_EQ(-2, KxSetAudioMasterVolume(0.5f));
}

namespace
{
Pf::MixedSoundSystem* s_pMix = nullptr;
std::unique_ptr<Pf::SoundSystem> MakeMix()
{
    auto p = Pf::CreateMixedSoundSystem(22050);
    // A borrowed pointer: the caller owns the mixer, so this one is valid only until the sound
    // device is released.
    s_pMix = p.get();
    return p;
}

// Renders the given number of stereo frames, which moves the playing sounds forward, and returns
// the root mean square of the first channel. For a constant signal that is the level itself.
double PulledLevel(int iFrames)
{
    std::vector<int16_t> v(2 * static_cast<size_t>(iFrames));
    s_pMix->Render(v.data(), static_cast<uint32_t>(iFrames));
    double d = 0.0;
    for (size_t i = 0; i < v.size(); i += 2)
        d += static_cast<double>(v[i]) * v[i];
    return std::sqrt(d / iFrames);
}
} // namespace

// Over our own mixer: a 3D sound at twice its minimum distance, with the listener's roll-off 1, comes out
// about 6 dB below the same sound at its minimum distance.
TEST(Kx2KSoundDeviceMixTest, TwiceTheMinimumDistanceIsSixDecibelsDown)
{
    TempFolder temp;
    std::string sLevel;
    for (int i = 0; i < 2205; ++i)
        sLevel += std::string("\x00\x40", 2); // 16384
    const std::string sWave = temp.Write("near.wav", PcmWave(sLevel));
    Pf::SetSoundSystemFactory(&MakeMix);
    uint32_t uDevice = Kx2KCreateSoundDevice(nullptr);
    ASSERT_NE(0u, uDevice);
    int iNear = Kx2KSoundDevice::Load(uDevice, sWave.c_str(), 1);
    int iFar = Kx2KSoundDevice::Clone(uDevice, iNear, 1);
    ASSERT_GE(iNear, 0);
    ASSERT_GE(iFar, 0);
    const float aAhead[3] = {0.0f, 0.0f, 1.0f};
    const float aNear[3] = {0.0f, 0.0f, 5.0f};
    const float aFar[3] = {0.0f, 0.0f, 10.0f};
    Kx2KSoundDevice::SetRange(uDevice, iNear, 5.0f, 1000.0f);
    Kx2KSoundDevice::SetRange(uDevice, iFar, 5.0f, 1000.0f);
    Kx2KSoundDevice::SetPosition(uDevice, iNear, aNear, aAhead);
    Kx2KSoundDevice::SetPosition(uDevice, iFar, aFar, aAhead);
    Kx2KSoundDevice::SetRolloffFactor(uDevice, 0, 1.0f);
    // Must come before Play: range, position and roll-off are deferred and would not yet count in
    // the rendered level.
    Kx2KSoundDevice::CommitDeferred(uDevice);

    ASSERT_EQ(1, Kx2KSoundDevice::Play(uDevice, iNear, 0));
    const double dNear = PulledLevel(2205);
    // Pulling all 2205 frames used up the near sound, so it can't add to the level measured for
    // the far one.
    EXPECT_EQ(0, Kx2KSoundDevice::IsPlaying(uDevice, iNear));
    ASSERT_EQ(1, Kx2KSoundDevice::Play(uDevice, iFar, 0));
    const double dFar = PulledLevel(2205);
    EXPECT_NEAR(16384.0, dNear, 1.0);
    // The far sound is at 10 with a minimum distance of 5, so its gain is 5 / 10, and 20 times
    // log10 of 0.5 is -6.02.
    EXPECT_NEAR(-6.02, 20.0 * std::log10(dFar / dNear), 0.1);
    Kx2KReleaseSoundDevice(uDevice);
    Pf::SetSoundSystemFactory(nullptr);
    s_pMix = nullptr;
}
