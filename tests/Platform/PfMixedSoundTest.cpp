/*
 * Tests the software mixer without a sound device: each test fills buffers with a constant level,
 * plays them and pulls the mixed frames itself through Render. Since the source level is constant,
 * the measured level divided by 16384 is the gain the mixer applied, and that is compared with the
 * expected decibels. Time moves only when frames are pulled, so play positions and ends of sounds
 * can be checked to the frame. The rest covers deferred settings, locking and refused parameters.
 */
#include "Platform/PfMixedSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kRate = 44100;

Pf::SoundFormat Pcm(uint16_t uChannels, uint32_t uRate, uint16_t uBits)
{
    Pf::SoundFormat f;
    f.uFormatTag = Pf::kWaveFormatPcm;
    f.uChannels = uChannels;
    f.uSamplesPerSec = uRate;
    f.uBitsPerSample = uBits;
    // Bytes per frame: two channels of 16 bits give 2 * 16 / 8 = 4, and the bytes per second
    // follow from it.
    f.uBlockAlign = static_cast<uint16_t>(uChannels * uBits / 8);
    f.uAvgBytesPerSec = uRate * f.uBlockAlign;
    return f;
}

// A 16-bit mono buffer of uFrames frames, all of value iValue (a level the mix reproduces exactly).
std::unique_ptr<Pf::SoundBuffer> Level(Pf::SoundSystem& system, uint32_t uFlags, uint32_t uFrames,
                                       int16_t iValue = 16384, uint32_t uRate = kRate)
{
    Pf::SoundFormat f = Pcm(1, uRate, 16);
    Pf::SoundBufferDesc desc;
    desc.uFlags = uFlags;
    // Mono at 16 bits is two bytes per frame.
    desc.uBytes = uFrames * 2;
    desc.pFormat = &f;
    std::unique_ptr<Pf::SoundBuffer> b;
    EXPECT_EQ(system.CreateBuffer(desc, b), Pf::kSoundOk);
    void* p = nullptr;
    uint32_t n = 0;
    EXPECT_EQ(b->Lock(&p, &n), Pf::kSoundOk);
    for (uint32_t i = 0; i < n / 2; ++i)
        std::memcpy(static_cast<uint8_t*>(p) + 2 * i, &iValue, 2);
    EXPECT_EQ(b->Unlock(p, n), Pf::kSoundOk);
    return b;
}

// Get3D returns null for a buffer made without the 3D flag, so tests that set a position need
// these flags.
constexpr uint32_t k3D = Pf::kSoundCaps3D | Pf::kSoundCapsVolume | Pf::kSoundCapsStatic;

struct Captured
{
    std::vector<int16_t> frames; // left, right
    // Root mean square of one channel, 0 for left and 1 for right. For a constant signal this is
    // the level itself, so results can be held against 16384 directly. No frames give 0 instead of
    // a division by zero.
    double Rms(int iChannel) const
    {
        double d = 0.0;
        size_t n = frames.size() / 2;
        for (size_t i = 0; i < n; ++i)
            d += static_cast<double>(frames[2 * i + iChannel]) * frames[2 * i + iChannel];
        return n ? std::sqrt(d / static_cast<double>(n)) : 0.0;
    }
};

// Advances the mix by exactly uFrames output frames and returns them as interleaved stereo.
Captured Pull(Pf::MixedSoundSystem& system, uint32_t uFrames)
{
    Captured c;
    c.frames.resize(2 * static_cast<size_t>(uFrames));
    system.Render(c.frames.data(), uFrames);
    return c;
}

// Amplitude ratio in decibels: one half gives -6.02. b must not be zero.
double Decibels(double a, double b)
{
    return 20.0 * std::log10(a / b);
}

// The level of a looping 3D sound with the given parameters, pulled from the mix.
double Level3D(const Pf::Sound3DParameters& params, float fRolloff, int iChannel = 0)
{
    // A new system for each measurement keeps listener settings and play positions from carrying
    // over. Parameters are set before Play, because a change during the pull would mix two levels
    // into one result.
    auto system = Pf::CreateMixedSoundSystem(kRate);
    system->GetListener()->SetRolloffFactor(fRolloff, Pf::kSound3DImmediate);
    auto b = Level(*system, k3D, 4410);
    EXPECT_EQ(b->Get3D()->SetAllParameters(params, Pf::kSound3DImmediate), Pf::kSoundOk);
    b->Play(Pf::kSoundPlayLooping);
    return Pull(*system, 4410).Rms(iChannel);
}

// A sound straight ahead of the listener, so both channels get the same level and the distance can
// be tested without panning.
Pf::Sound3DParameters Ahead(float fDistance, float fMin = 2.0f, float fMax = 100.0f)
{
    Pf::Sound3DParameters p;
    p.uMode = Pf::kSound3DModeHeadRelative;
    p.position = {0.0f, 0.0f, fDistance};
    p.fMinDistance = fMin;
    p.fMaxDistance = fMax;
    return p;
}

TEST(PfMixedSound, DistanceRollsOffFromTheMinimumDistance)
{
    // At the minimum distance the gain is 1, which makes this the reference for the cases below.
    const double dAtMin = Level3D(Ahead(2.0f), 1.0f);
    EXPECT_NEAR(dAtMin, 16384.0, 1.0);
    // The gain is min / (min + rolloff * (d - min)), with d first held between minimum and
    // maximum. For distance 8 that is 2 / (2 + 6) = 1/4, or -12.04 dB; distance 16 with maximum 4
    // counts as 4 and gives 1/2.
    struct Case
    {
        float fDistance, fMax, fRolloff;
        double dDecibels;
    } cases[] = {
        {4.0f, 100.0f, 1.0f, -6.02},  // twice the minimum distance: half the amplitude
        {8.0f, 100.0f, 1.0f, -12.04}, // four times
        {4.0f, 100.0f, 2.0f, -9.54},  // min / (min + 2 (d - min)) = 1/3
        {4.0f, 100.0f, 0.0f, 0.0},    // no roll-off
        {1.0f, 100.0f, 1.0f, 0.0},    // inside the minimum distance
        {16.0f, 4.0f, 1.0f, -6.02},   // held at the maximum distance
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "distance " << c.fDistance << " rolloff " << c.fRolloff);
        EXPECT_NEAR(Decibels(Level3D(Ahead(c.fDistance, 2.0f, c.fMax), c.fRolloff), dAtMin), c.dDecibels, 0.05);
    }
}

TEST(PfMixedSound, NormalModeMeasuresFromTheListener)
{
    Pf::Sound3DParameters p = Ahead(4.0f);
    p.uMode = Pf::kSound3DModeNormal;
    // The listener is never moved, so a world position 4 units away must sound like the
    // head-relative one.
    EXPECT_NEAR(Decibels(Level3D(p, 1.0f), 16384.0), -6.02, 0.05);
}

TEST(PfMixedSound, ConeOutsideVolumeAppliesBehindTheCone)
{
    Pf::Sound3DParameters p = Ahead(2.0f);
    // The angles are full openings, so the limits are 30 and 60 degrees off the axis. The volume
    // is in hundredths of a decibel: -1200 is -12 dB. The distance equals the minimum, which
    // leaves the cone as the only thing that lowers the level.
    p.uInsideConeAngle = 60;
    p.uOutsideConeAngle = 120;
    p.iConeOutsideVolume = -1200;
    struct Case
    {
        Pf::SoundVector cone;
        double dDecibels;
    } cases[] = {
        {{0.0f, 0.0f, -1.0f}, 0.0},   // pointing at the listener
        {{0.0f, 0.0f, 1.0f}, -12.0},  // pointing away
        {{1.0f, 0.0f, -1.0f}, -6.0},  // 45 degrees: halfway between 30 and 60
    };
    for (const Case& c : cases)
    {
        p.coneOrientation = c.cone;
        // At 45 degrees, (45 - 30) / (60 - 30) = 0.5 of -12 dB is -6 dB: the blend is made in
        // decibels, as blending amplitudes would give about -4. That cone vector is not of unit
        // length, so the angle has to allow for its length.
        EXPECT_NEAR(Decibels(Level3D(p, 1.0f), 16384.0), c.dDecibels, 0.05);
    }
}

TEST(PfMixedSound, SoundToTheRightIsQuieterOnTheLeft)
{
    Pf::Sound3DParameters p = Ahead(0.0f);
    // Two units to the side is still the minimum distance, so the nearer channel keeps the full
    // level and only the farther one is turned down, by kMixedPanDepth.
    p.position = {2.0f, 0.0f, 0.0f};
    EXPECT_NEAR(Level3D(p, 1.0f, 1), 16384.0, 1.0);
    EXPECT_NEAR(Level3D(p, 1.0f, 0), 16384.0 * (1.0 - Pf::kMixedPanDepth), 1.0);
    p.position = {-2.0f, 0.0f, 0.0f};
    EXPECT_NEAR(Level3D(p, 1.0f, 0), 16384.0, 1.0);
    EXPECT_LT(Level3D(p, 1.0f, 1), 16384.0 * 0.3);
}

TEST(PfMixedSound, DeferredSettingsWaitForTheCommit)
{
    auto system = Pf::CreateMixedSoundSystem(kRate);
    auto b = Level(*system, k3D, 1000);
    Pf::Sound3DBuffer& b3 = *b->Get3D();
    b3.SetAllParameters(Ahead(2.0f), Pf::kSound3DImmediate);
    b->Play(Pf::kSoundPlayLooping);
    b3.SetPosition(0.0f, 0.0f, 4.0f, Pf::kSound3DDeferred);
    system->GetListener()->SetRolloffFactor(2.0f, Pf::kSound3DDeferred);
    Pf::Sound3DParameters read;
    b3.GetAllParameters(read);
    // Reading back gives the deferred position at once, although the mix below still plays the old
    // one.
    EXPECT_EQ(read.position.z, 4.0f);
    EXPECT_NEAR(Pull(*system, 500).Rms(0), 16384.0, 1.0);
    system->GetListener()->CommitDeferredSettings();
    // Both deferred changes take effect together: 2 / (2 + 2 * (4 - 2)) = 1/3.
    EXPECT_NEAR(Pull(*system, 500).Rms(0), 16384.0 / 3.0, 1.0);
}

TEST(PfMixedSound, VolumeAndWaveOutGainScaleThePlainSound)
{
    auto system = Pf::CreateMixedSoundSystem(kRate);
    auto b = Level(*system, Pf::kSoundCapsVolume, 1000);
    b->Play(Pf::kSoundPlayLooping);
    EXPECT_EQ(b->SetVolume(-600), Pf::kSoundOk);
    EXPECT_NEAR(Decibels(Pull(*system, 500).Rms(0), 16384.0), -6.0, 0.05);
    system->SetOutputGain(0.5f);
    // The output gain multiplies the buffer's volume: -6 dB and a half (-6.02 dB) add up to
    // -12.02.
    EXPECT_NEAR(Decibels(Pull(*system, 500).Rms(1), 16384.0), -12.02, 0.05);
    EXPECT_EQ(b->SetVolume(Pf::kSoundVolumeMin), Pf::kSoundOk);
    // The lowest volume is exact silence, not just a very quiet sound.
    EXPECT_EQ(Pull(*system, 100).Rms(0), 0.0);
    // Volume can only lower the level, so anything above 0 is refused.
    EXPECT_EQ(b->SetVolume(1), Pf::kSoundInvalidParam);
    EXPECT_EQ(b->SetVolume(Pf::kSoundVolumeMin - 1), Pf::kSoundInvalidParam);
}

TEST(PfMixedSound, OneShotStopsAtItsEndAndLoopsWrap)
{
    auto system = Pf::CreateMixedSoundSystem(kRate);
    // Half the output rate: each source frame lasts two output frames.
    auto once = Level(*system, 0, 100, 16384, kRate / 2);
    once->Play(0);
    Captured c = Pull(*system, 300);
    // 100 source frames last 200 output frames. Frame 199 is still at full level and frame 201 is
    // silent; the index is doubled because left and right alternate.
    EXPECT_EQ(c.frames[2 * 199], 16384);
    EXPECT_EQ(c.frames[2 * 201], 0);
    uint32_t uStatus = 1, uPlay = 1, uWrite = 1;
    once->GetStatus(uStatus);
    EXPECT_EQ(uStatus, 0u);
    once->GetCurrentPosition(uPlay, uWrite);
    // Reaching the end rewinds the buffer as well as stopping it.
    EXPECT_EQ(uPlay, 0u);

    auto loop = Level(*system, 0, 100);
    loop->Play(Pf::kSoundPlayLooping);
    Pull(*system, 250);
    loop->GetStatus(uStatus);
    EXPECT_EQ(uStatus, Pf::kSoundStatusPlaying | Pf::kSoundStatusLooping);
    loop->GetCurrentPosition(uPlay, uWrite);
    // 250 frames in a loop of 100 leave frame 50, and positions are in bytes, two per frame.
    EXPECT_EQ(uPlay, 50u * 2);
    // The buffer is 200 bytes long, so 200 is the first position outside it.
    EXPECT_EQ(loop->SetCurrentPosition(200), Pf::kSoundInvalidParam);
    EXPECT_EQ(loop->SetCurrentPosition(20), Pf::kSoundOk);
    loop->Stop();
    EXPECT_EQ(Pull(*system, 10).Rms(0), 0.0);
}

TEST(PfMixedSound, EightBitStereoAndLockedBuffers)
{
    auto system = Pf::CreateMixedSoundSystem(kRate);
    Pf::SoundFormat f = Pcm(2, kRate, 8);
    Pf::SoundBufferDesc desc{0, 64, &f};
    std::unique_ptr<Pf::SoundBuffer> b;
    ASSERT_EQ(system->CreateBuffer(desc, b), Pf::kSoundOk);
    void* p = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(b->Lock(&p, &n), Pf::kSoundOk);
    // Only one lock at a time. The refused call gets the same p and n, which are used further on,
    // so it must leave them as they are.
    EXPECT_EQ(b->Lock(&p, &n), Pf::kSoundFail);
    for (uint32_t i = 0; i < n; i += 2)
    {
        // 8-bit samples are unsigned around 128: (192 - 128) / 128 = 0.5, which comes out as
        // 16384.
        static_cast<uint8_t*>(p)[i] = 192;    // left +0.5
        static_cast<uint8_t*>(p)[i + 1] = 128; // right silent
    }
    b->Play(Pf::kSoundPlayLooping);
    EXPECT_EQ(Pull(*system, 16).Rms(0), 0.0); // not mixed while locked
    // A size beyond the locked range is refused and the buffer stays locked, so the correct Unlock
    // after it still succeeds.
    EXPECT_EQ(b->Unlock(p, n + 1), Pf::kSoundInvalidParam);
    ASSERT_EQ(b->Unlock(p, n), Pf::kSoundOk);
    Captured c = Pull(*system, 16);
    EXPECT_EQ(c.frames[0], 16384);
    EXPECT_EQ(c.frames[1], 0);
}

TEST(PfMixedSound, RefusesWhatItCannotMix)
{
    auto system = Pf::CreateMixedSoundSystem(kRate);
    struct Case
    {
        Pf::SoundFormat format;
        // The 300 bytes are a whole number of frames in each format, so the size is not what gets
        // those buffers refused.
        uint32_t uFlags, uBytes;
    } cases[] = {
        {Pcm(1, kRate, 24), 0, 300},
        {Pcm(3, kRate, 16), 0, 300},
        {Pcm(1, 50, 16), 0, 300},
        {Pcm(1, kRate, 16), Pf::kSoundCapsPrimary, 300},
        {Pcm(1, kRate, 16), 0, 0},
    };
    cases[0].format.uFormatTag = 3;
    for (const Case& c : cases)
    {
        Pf::SoundBufferDesc desc{c.uFlags, c.uBytes, &c.format};
        std::unique_ptr<Pf::SoundBuffer> b;
        EXPECT_EQ(system->CreateBuffer(desc, b), Pf::kSoundInvalidParam);
        EXPECT_FALSE(b);
    }
    Pf::SoundFormat odd = Pcm(1, kRate, 16);
    // One 16-bit channel takes 2 bytes per frame. 300 divides by 3 too, so only the mismatch with
    // the channels and bits can be the cause.
    odd.uBlockAlign = 3;
    Pf::SoundBufferDesc desc{0, 300, &odd};
    std::unique_ptr<Pf::SoundBuffer> b;
    EXPECT_EQ(system->CreateBuffer(desc, b), Pf::kSoundInvalidParam);
    EXPECT_EQ(Pf::CreateMixedSoundSystem(1000), nullptr);

    auto b3 = Level(*system, k3D, 10);
    Pf::Sound3DBuffer& s = *b3->Get3D();
    EXPECT_EQ(s.SetMinDistance(0.0f, 0), Pf::kSoundInvalidParam);
    // NaN and infinity must be stopped here, since they would spread through the distance into the
    // gain of the mix.
    EXPECT_EQ(s.SetMaxDistance(std::nanf(""), 0), Pf::kSoundInvalidParam);
    EXPECT_EQ(s.SetPosition(INFINITY, 0.0f, 0.0f, 0), Pf::kSoundInvalidParam);
    // The outside angle may not be smaller than the inside one, or there would be no range to
    // blend over.
    EXPECT_EQ(s.SetConeAngles(90, 45, 0), Pf::kSoundInvalidParam);
    EXPECT_EQ(s.SetConeOutsideVolume(-10001, 0), Pf::kSoundInvalidParam);
    EXPECT_EQ(system->GetListener()->SetRolloffFactor(-1.0f, 0), Pf::kSoundInvalidParam);
    EXPECT_EQ(Level(*system, 0, 10)->Get3D(), nullptr);
}
} // namespace
