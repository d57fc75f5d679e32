/*
 * Plays small generated clips through the FFmpeg media graph and checks pictures, sound, positions
 * and end events while a fake clock is moved by hand. The first fixture writes a silent video and
 * judges what is shown by its middle pixel. The second gives the graph a sound stream that records
 * what is queued on it. The playing tests keep one order: render a file, run, advance the clock,
 * then look. In a build without FFmpeg the set-ups skip the tests.
 */
#include "Platform/PfFfmpegMedia.h"

#include "Platform/PfMessageQueue.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"
#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{
constexpr uint32_t kNotify = 0x87D2;

class PfFfmpegMedia : public testing::Test
{
  protected:
    void SetUp() override
    {
#ifndef QM_HAVE_FFMPEG
        // GTEST_SKIP returns from SetUp, so no graph is made, and the test body is not run.
        GTEST_SKIP() << "this build has no FFmpeg";
#endif
        m_sClip = m_Folder / "clip.avi";
        std::string sError;
        // 10 pictures at 10 a second: one second.
        ASSERT_TRUE(qmtest::WriteTestVideo(m_sClip, 10, 10, 64, 48, sError)) << sError;
        std::unique_ptr<Pf::MediaGraph> g = Pf::CreateFfmpegMediaGraph();
        // static_cast checks nothing, so this holds only while the factory makes an
        // FfmpegMediaGraph. release() hands over ownership, and a null result stays null for the
        // ASSERT below.
        m_pGraph.reset(static_cast<Pf::FfmpegMediaGraph*>(g.release()));
        ASSERT_TRUE(m_pGraph);
        Pf::Message m;
        // Messages left on this thread's queue would upset the later check for a count of 0.
        while (Pf::GetThreadMessageQueue().Peek(m, true))
        {
        }
    }

    // The colour of the picture shown now, as 0xRRGGBB of its middle pixel.
    uint32_t Shown()
    {
        std::vector<uint8_t> bgra;
        int w = 0, h = 0;
        // The channels below come out only as 00, 80 or FF, so 0xDEAD cannot pass for a colour.
        if (!m_pGraph->CopyFrame(bgra, w, h))
            return 0xDEAD;
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        // Row 24, column 32 is pixel 24 * 64 + 32 = 1568, which starts at byte 6272 with four
        // bytes a pixel in the order blue, green, red.
        const uint8_t* p = &bgra[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
        // Rounds a channel to three levels so that small coding losses do not matter: 240 gives
        // FF, 128 gives 80 and 20 gives 0.
        auto near = [](uint8_t v) { return v > 200 ? 0xFFu : v < 50 ? 0u : 0x80u; };
        return near(p[2]) << 16 | near(p[1]) << 8 | near(p[0]);
    }
    // Takes one event off the graph and frees its parameters. A taken event is gone, so calling
    // this twice shows whether the end was reported once.
    bool Completes()
    {
        uint32_t uCode = 0;
        intptr_t i1 = 0, i2 = 0;
        if (m_pGraph->GetEvent(uCode, i1, i2, 0) != Pf::kMediaOk)
            return false;
        EXPECT_EQ(uCode, Pf::kMediaEventComplete);
        EXPECT_EQ(m_pGraph->FreeEventParams(uCode, i1, i2), Pf::kMediaOk);
        return true;
    }

    FakeClock m_Clock;
    TempFolder m_Folder;
    std::string m_sClip;
    std::unique_ptr<Pf::FfmpegMediaGraph> m_pGraph;
    // Only the address is used, as a window handle that no other code shares.
    int m_iWindow = 0;
};

TEST_F(PfFfmpegMedia, GeneratedClipPlaysToItsEndEvent)
{
    ASSERT_EQ(m_pGraph->RenderFile(m_sClip), Pf::kMediaOk);
    EXPECT_EQ(m_pGraph->DurationMs(), 1000u);
    EXPECT_EQ(m_pGraph->SetMessageDrain(&m_iWindow), Pf::kMediaOk); // it has video
    EXPECT_EQ(m_pGraph->SetWindowPosition(1, 2, 30, 40), Pf::kMediaOk);
    m_pGraph->SetNotifyWindow(&m_iWindow, kNotify, 7);
    ASSERT_EQ(m_pGraph->Run(), Pf::kMediaOk);
    EXPECT_EQ(Shown(), qmtest::VideoFrameColour(0));
    EXPECT_FALSE(Completes());

    // dSeconds is added to the time so far: 0.15, 0.45 and 0.95 s, which at 0.1 s a picture fall
    // in pictures 1, 4 and 9.
    struct Step
    {
        double dSeconds;
        int iFrame;
    } steps[] = {{0.15, 1}, {0.3, 4}, {0.5, 9}};
    for (const Step& s : steps)
    {
        m_Clock.Advance(s.dSeconds);
        EXPECT_EQ(Shown(), qmtest::VideoFrameColour(s.iFrame)) << s.iFrame;
    }
    EXPECT_EQ(m_pGraph->PositionMs(), 950u);
    EXPECT_FALSE(Completes());
    EXPECT_EQ(Pf::GetThreadMessageQueue().GetCount(), 0u);

    // 0.95 + 0.06 = 1.01 s lies past the end, yet the position stays at the duration of 1000 ms.
    m_Clock.Advance(0.06);
    ASSERT_TRUE(Completes());
    EXPECT_FALSE(Completes()); // once
    EXPECT_EQ(m_pGraph->PositionMs(), 1000u);
    Pf::Message m;
    ASSERT_TRUE(Pf::GetThreadMessageQueue().Peek(m, true));
    EXPECT_EQ(m.hWnd, &m_iWindow);
    EXPECT_EQ(m.uMessage, kNotify);
    EXPECT_EQ(m.lParam, 7);
    EXPECT_FALSE(Pf::GetThreadMessageQueue().Peek(m, true));

    // From the start again, as a looping player does.
    ASSERT_EQ(m_pGraph->SetCurrentPosition(0), Pf::kMediaOk);
    // No second Run is needed: after its end the graph still counts as running, so the seek alone
    // starts it again and re-arms the end event.
    m_Clock.Advance(0.25);
    EXPECT_EQ(Shown(), qmtest::VideoFrameColour(2));
    m_Clock.Advance(1.0);
    EXPECT_TRUE(Completes());
}

TEST_F(PfFfmpegMedia, PauseHoldsThePositionAndSeekSkipsAhead)
{
    ASSERT_EQ(m_pGraph->RenderFile(m_sClip), Pf::kMediaOk);
    m_pGraph->Run();
    m_Clock.Advance(0.2);
    EXPECT_EQ(m_pGraph->Pause(), Pf::kMediaOk);
    // Five seconds is far beyond the clip's length, so time that counted during the pause would
    // bring the end event.
    m_Clock.Advance(5.0);
    EXPECT_EQ(m_pGraph->PositionMs(), 200u);
    EXPECT_EQ(Shown(), qmtest::VideoFrameColour(2));
    EXPECT_FALSE(Completes());
    // Positions are in units of 100 ns. The paused graph must show the picture at the new place
    // without being run.
    ASSERT_EQ(m_pGraph->SetCurrentPosition(6000000), Pf::kMediaOk); // 0.6 s
    EXPECT_EQ(Shown(), qmtest::VideoFrameColour(6));
    m_pGraph->Run();
    // 0.6 + 0.41 = 1.01 s, just past the end.
    m_Clock.Advance(0.41);
    EXPECT_TRUE(Completes());
    EXPECT_EQ(m_pGraph->SetCurrentPosition(-1), Pf::kMediaFail);
}

TEST_F(PfFfmpegMedia, RefusesMissingAndDamagedFiles)
{
    int32_t iVolume = 0;
    EXPECT_EQ(m_pGraph->Run(), Pf::kMediaFail);
    EXPECT_EQ(m_pGraph->SetVisible(true), Pf::kMediaNotImplemented);
    EXPECT_EQ(m_pGraph->RenderFile(m_Folder / "none.avi"), Pf::kMediaNotFound);

    std::ifstream in(m_sClip, std::ios::binary);
    std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case
    {
        const char* pName;
        std::string sBytes;
        // True where the file still begins as a real clip. Either outcome is then accepted: a
        // refusal, or playing what is left.
        bool bMayOpen;
    } cases[] = {
        {"empty.avi", "", false},
        {"noise.avi", std::string(4096, '\x5A'), false},
        {"cut.avi", sBytes.substr(0, 300), true},
        {"half.avi", sBytes.substr(0, sBytes.size() / 2), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        std::ofstream(m_Folder / c.pName, std::ios::binary) << c.sBytes;
        Pf::MediaResult r = m_pGraph->RenderFile(m_Folder / c.pName);
        // A file that opens although it must not also comes in here, and its kMediaOk then fails
        // the check.
        if (r != Pf::kMediaOk || !c.bMayOpen)
        {
            EXPECT_EQ(r, Pf::kMediaFail);
            continue;
        }
        // What opens plays what it has and still ends.
        m_pGraph->Run();
        m_Clock.Advance(2.0);
        // The colour is not compared, since the number of pictures left in a cut file is not
        // fixed.
        Shown();
        EXPECT_TRUE(Completes());
    }
    // A video without sound has no volume to set.
    ASSERT_EQ(m_pGraph->RenderFile(m_sClip), Pf::kMediaOk);
    EXPECT_EQ(m_pGraph->GetVolume(iVolume), Pf::kMediaNotImplemented);
    EXPECT_EQ(m_pGraph->PutVolume(-100), Pf::kMediaNotImplemented);
}
} // namespace

namespace
{
// What a graph queued on its sound stream.
struct Heard
{
    std::vector<int16_t> samples;
    bool bPaused = true;
    int iClears = 0;
    int iStreams = 0;
};
// OpenHeard is passed as a plain function and cannot reach the fixture, so the recording is found
// through this pointer. It must be set before a graph opens a stream.
Heard* s_pHeard = nullptr;

class HeardStream final : public Pf::SoundStream
{
  public:
    // n counts frames of two samples each, hence 2 * n values.
    void Queue(const int16_t* p, uint32_t n) override { s_pHeard->samples.insert(s_pHeard->samples.end(), p, p + 2 * n); }
    // Each frame counts as played as soon as it is queued, so this stream never looks full.
    uint32_t QueuedFrames() override { return 0; }
    void SetPaused(bool b) override { s_pHeard->bPaused = b; }
    void Clear() override { ++s_pHeard->iClears; }
};

std::unique_ptr<Pf::SoundStream> OpenHeard()
{
    ++s_pHeard->iStreams;
    return std::make_unique<HeardStream>();
}

class PfFfmpegMediaSound : public testing::Test
{
  protected:
    void SetUp() override
    {
#ifndef QM_HAVE_FFMPEG
        GTEST_SKIP() << "this build has no FFmpeg";
#endif
        s_pHeard = &m_Heard;
        m_pGraph = Pf::CreateFfmpegMediaGraphWith(&OpenHeard);
        ASSERT_TRUE(m_pGraph);
    }
    void TearDown() override
    {
        // The graph goes first, because its stream still writes through s_pHeard if it is called
        // while closing.
        m_pGraph.reset();
        s_pHeard = nullptr;
    }
    std::string Clip(bool bVideo)
    {
        qmtest::TestClip clip;
        clip.bVideo = bVideo;
        clip.iSoundLevel = 16384;
        std::string sError, sPath = m_Folder / (bVideo ? "both.avi" : "sound.avi");
        EXPECT_TRUE(qmtest::WriteTestClip(sPath, clip, sError)) << sError;
        return sPath;
    }
    bool Completes()
    {
        uint32_t uCode = 0;
        intptr_t i1 = 0, i2 = 0;
        return m_pGraph->GetEvent(uCode, i1, i2, 0) == Pf::kMediaOk && uCode == Pf::kMediaEventComplete;
    }

    FakeClock m_Clock;
    TempFolder m_Folder;
    Heard m_Heard;
    std::unique_ptr<Pf::FfmpegMediaGraph> m_pGraph;
};

TEST_F(PfFfmpegMediaSound, SoundIsQueuedAheadAtTheVolumeSet)
{
    ASSERT_EQ(m_pGraph->RenderFile(Clip(true)), Pf::kMediaOk);
    EXPECT_EQ(m_Heard.iStreams, 1);
    int32_t iVolume = 1;
    ASSERT_EQ(m_pGraph->GetVolume(iVolume), Pf::kMediaOk);
    EXPECT_EQ(iVolume, 0);
    // Volume is in hundredths of a decibel: -600 is -6 dB, a factor of 10^(-6/20) = 0.50119, which
    // turns samples of 16384 into about 8211. Values above 0 are refused.
    ASSERT_EQ(m_pGraph->PutVolume(-600), Pf::kMediaOk);
    EXPECT_EQ(m_pGraph->PutVolume(1), Pf::kMediaFail);
    ASSERT_EQ(m_pGraph->Run(), Pf::kMediaOk);
    EXPECT_FALSE(m_Heard.bPaused);
    // Half a second ahead of the position, no more than a packet past it.
    const size_t uHalf = 2 * 22050;
    // The size counts values, not frames: half a second is 22050 frames, or 44100 values.
    EXPECT_GE(m_Heard.samples.size(), uHalf);
    EXPECT_LE(m_Heard.samples.size(), uHalf + 2 * 2048);
    for (int16_t s : m_Heard.samples)
        ASSERT_NEAR(s, 16384 * 0.50119, 1.0);

    m_Clock.Advance(0.4);
    EXPECT_FALSE(Completes());
    EXPECT_EQ(m_pGraph->Pause(), Pf::kMediaOk);
    EXPECT_TRUE(m_Heard.bPaused);
    m_pGraph->Run();
    // The pause took no clock time, so this is 0.4 + 0.61 = 1.01 s.
    m_Clock.Advance(0.61);
    EXPECT_TRUE(Completes());
    // Sound dropped or queued again by the pause would change this count.
    EXPECT_EQ(m_Heard.samples.size(), 2u * 44100); // all of it, once
    EXPECT_EQ(m_pGraph->Stop(), Pf::kMediaOk);
    EXPECT_TRUE(m_Heard.bPaused);
    EXPECT_GE(m_Heard.iClears, 1);
}

TEST_F(PfFfmpegMediaSound, SoundOnlyFilePlaysToItsEndAndRestarts)
{
    ASSERT_EQ(m_pGraph->RenderFile(Clip(false)), Pf::kMediaOk);
    EXPECT_EQ(m_pGraph->SetMessageDrain(nullptr), Pf::kMediaNotImplemented); // no video window
    std::vector<uint8_t> bgra;
    int w = 0, h = 0;
    EXPECT_FALSE(m_pGraph->CopyFrame(bgra, w, h));
    m_pGraph->Run();
    m_Clock.Advance(0.99);
    EXPECT_FALSE(Completes());
    m_Clock.Advance(0.02);
    EXPECT_TRUE(Completes());
    EXPECT_EQ(m_Heard.samples.size(), 2u * 44100);

    // Emptied so that the count below holds only what is queued after the seek.
    m_Heard.samples.clear();
    ASSERT_EQ(m_pGraph->SetCurrentPosition(5000000), Pf::kMediaOk); // half a second in
    m_Clock.Advance(0.6);
    EXPECT_TRUE(Completes());
    // The second half again, give or take the packet the seek lands in.
    EXPECT_NEAR(static_cast<double>(m_Heard.samples.size()), 2.0 * 22050, 2.0 * 1024);
}
} // namespace
