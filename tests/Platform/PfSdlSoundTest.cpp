// The SDL output path, written to a file by SDL's disk audio driver. Its delay of 1 ms a device buffer
// runs it some twenty times faster than real time, so the test waits little and the file stays small.
#include "Platform/PfSdlSound.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#if __has_include(<SDL.h>)
namespace
{
// A mono buffer of one constant level, 16384, straight ahead of the listener at fDistance. With a
// constant input the gain can be read straight from the output file: whatever level arrives there,
// divided by 16384, is the roll-off that was applied.
std::unique_ptr<Pf::SoundBuffer> Level3D(Pf::SoundSystem& system, float fDistance)
{
    Pf::SoundFormat f;
    f.uFormatTag = Pf::kWaveFormatPcm;
    f.uChannels = 1;
    f.uSamplesPerSec = Pf::kSdlSoundRate;
    f.uBitsPerSample = 16;
    f.uBlockAlign = 2;
    f.uAvgBytesPerSec = 2 * f.uSamplesPerSec;
    // The size is in bytes: 2 * 4410 holds 4410 frames of 2 bytes, the count the test later looks
    // for in the file.
    Pf::SoundBufferDesc desc{Pf::kSoundCaps3D | Pf::kSoundCapsVolume, 2 * 4410, &f};
    std::unique_ptr<Pf::SoundBuffer> b;
    EXPECT_EQ(system.CreateBuffer(desc, b), Pf::kSoundOk);
    void* p = nullptr;
    uint32_t n = 0;
    EXPECT_EQ(b->Lock(&p, &n), Pf::kSoundOk);
    const int16_t iLevel = 16384;
    for (uint32_t i = 0; i < n / 2; ++i)
        std::memcpy(static_cast<uint8_t*>(p) + 2 * i, &iLevel, 2);
    b->Unlock(p, n);
    Pf::Sound3DParameters params;
    params.uMode = Pf::kSound3DModeHeadRelative;
    // Head-relative, so the listener's own place does not enter into it. With a minimum distance
    // of 3, a sound at 3 keeps its level and one at 6 drops to 3 / 6 = 0.5 of it.
    params.position = {0.0f, 0.0f, fDistance};
    params.fMinDistance = 3.0f;
    b->Get3D()->SetAllParameters(params, Pf::kSound3DImmediate);
    return b;
}

// Until the one-shot sound has been mixed to its end (bounded; the disk driver does not wait).
bool PlayToEnd(Pf::SoundBuffer& b)
{
    b.Play(0);
    for (int i = 0; i < 20000000; ++i)
    {
        uint32_t uStatus = 0;
        b.GetStatus(uStatus);
        if (!(uStatus & Pf::kSoundStatusPlaying))
            return true;
        std::this_thread::yield();
    }
    return false;
}

TEST(PfSdlSound, DiskOutputHoldsTheMixWithTheRollOff)
{
    TempFolder folder;
    const std::string sFile = folder / "out.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", sFile.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        // The inner block ends the system before the file is read, so the output is complete by
        // then. Both buffers are declared after the system and so are destroyed before it.
        auto system = Pf::CreateSdlSoundSystem();
        ASSERT_TRUE(system);
        auto near = Level3D(*system, 3.0f); // at the minimum distance
        auto far = Level3D(*system, 6.0f);  // twice as far, roll-off 1
        // One after the other: mixed together they would add up to about 24576, and the count by
        // level below could not tell them apart.
        ASSERT_TRUE(PlayToEnd(*near));
        ASSERT_TRUE(PlayToEnd(*far));
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");

    std::ifstream in(sFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> frames(bytes.size() / 2);
    std::memcpy(frames.data(), bytes.data(), 2 * frames.size());
    int iNear = 0, iFar = 0;
    double dNear = 0.0, dFar = 0.0;
    // The file is interleaved 16-bit stereo, so a step of 2 visits one frame, left at i and right
    // at i + 1.
    for (size_t i = 0; i + 1 < frames.size(); i += 2)
    {
        EXPECT_EQ(frames[i], frames[i + 1]); // straight ahead: both ears alike
        // 12000 lies between the two expected levels, about 16384 and 8192. Zero is the silence
        // around the sounds and counts for neither.
        if (frames[i] > 12000)
            ++iNear, dNear += frames[i];
        else if (frames[i] > 0)
            ++iFar, dFar += frames[i];
    }
    // Exactly the buffer's length each, so no sample was lost, repeated or left silent at either
    // end.
    ASSERT_EQ(iNear, 4410);
    ASSERT_EQ(iFar, 4410);
    // The counts are equal, so the ratio of the sums is the ratio of the levels: 20 * log10(8192 /
    // 16384) = -6.02 dB.
    EXPECT_NEAR(20.0 * std::log10(dFar / dNear), -6.02, 0.05);
}

TEST(PfSdlSound, StreamIsHeardInOrderOnceUnpaused)
{
    TempFolder folder;
    const std::string sFile = folder / "stream.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", sFile.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        auto stream = Pf::OpenSdlSoundStream();
        ASSERT_TRUE(stream);
        // 3000 stereo frames, each numbered: frame 2 is 1002 on the left and -1002 on the right.
        // The largest, 3999, fits 16 bits, and none is 0, so they stand out from silence.
        std::vector<int16_t> frames(2 * 3000);
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i] = static_cast<int16_t>(i % 2 ? -1000 - static_cast<int>(i / 2) : 1000 + static_cast<int>(i / 2));
        stream->Queue(frames.data(), 3000);
        // All 3000 are still waiting, which shows that the stream opens paused.
        EXPECT_EQ(stream->QueuedFrames(), 3000u);
        stream->Clear();
        EXPECT_EQ(stream->QueuedFrames(), 0u);
        stream->Queue(frames.data(), 3000);
        stream->SetPaused(false);
        bool bHeard = false;
        for (int i = 0; i < 20000000 && !bHeard; ++i)
        {
            // An empty queue means that the device has taken all the frames; the loop is bounded
            // so that a stalled device fails the test rather than hanging it.
            bHeard = stream->QueuedFrames() == 0;
            std::this_thread::yield();
        }
        ASSERT_TRUE(bHeard);
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    std::ifstream in(sFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> heard(bytes.size() / 2);
    std::memcpy(heard.data(), bytes.data(), 2 * heard.size());
    // The frames, whole and in order, wherever the device's silence leaves them.
    auto at = std::find(heard.begin(), heard.end(), static_cast<int16_t>(1000));
    // 1000 occurs just once among the frames, as the first left sample, so the match is their
    // start. The check also covers no match (0 samples left) and keeps the indexing below inside
    // the vector.
    ASSERT_GE(heard.end() - at, 6000);
    for (int i = 0; i < 3000; ++i)
    {
        ASSERT_EQ(at[2 * i], 1000 + i);
        ASSERT_EQ(at[2 * i + 1], -1000 - i);
    }
}

TEST(PfSdlSound, WaveOutVolumeKeepsItsRange)
{
    auto mixer = Pf::OpenSdlSoundMixer();
    int32_t iMin = -1, iMax = -1, iValue = -1;
    ASSERT_TRUE(mixer->FindWaveOutVolume(iMin, iMax));
    EXPECT_EQ(iMin, 0);
    EXPECT_EQ(iMax, 65535);
    EXPECT_TRUE(mixer->SetWaveOutVolume(30000));
    // Values on either side of 0 to 65535 are refused, not clamped: the 30000 set before them is
    // still there afterwards.
    EXPECT_FALSE(mixer->SetWaveOutVolume(65536));
    EXPECT_FALSE(mixer->SetWaveOutVolume(-1));
    ASSERT_TRUE(mixer->GetWaveOutVolume(iValue));
    EXPECT_EQ(iValue, 30000);
    EXPECT_TRUE(mixer->SetWaveOutVolume(65535));
}
} // namespace
#endif
