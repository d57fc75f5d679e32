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
        GTEST_SKIP() << "this build has no FFmpeg";
#endif
        m_sClip = m_Folder / "clip.avi";
        std::string sError;
        // 10 pictures at 10 a second: one second.
        ASSERT_TRUE(qmtest::WriteTestVideo(m_sClip, 10, 10, 64, 48, sError)) << sError;
        std::unique_ptr<Pf::MediaGraph> g = Pf::CreateFfmpegMediaGraph();
        m_pGraph.reset(static_cast<Pf::FfmpegMediaGraph*>(g.release()));
        ASSERT_TRUE(m_pGraph);
        Pf::Message m;
        while (Pf::GetThreadMessageQueue().Peek(m, true))
        {
        }
    }

    // The colour of the picture shown now, as 0xRRGGBB of its middle pixel.
    uint32_t Shown()
    {
        std::vector<uint8_t> bgra;
        int w = 0, h = 0;
        if (!m_pGraph->CopyFrame(bgra, w, h))
            return 0xDEAD;
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        const uint8_t* p = &bgra[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
        auto near = [](uint8_t v) { return v > 200 ? 0xFFu : v < 50 ? 0u : 0x80u; };
        return near(p[2]) << 16 | near(p[1]) << 8 | near(p[0]);
    }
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
    m_Clock.Advance(5.0);
    EXPECT_EQ(m_pGraph->PositionMs(), 200u);
    EXPECT_EQ(Shown(), qmtest::VideoFrameColour(2));
    EXPECT_FALSE(Completes());
    ASSERT_EQ(m_pGraph->SetCurrentPosition(6000000), Pf::kMediaOk); // 0.6 s
    EXPECT_EQ(Shown(), qmtest::VideoFrameColour(6));
    m_pGraph->Run();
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
        if (r != Pf::kMediaOk || !c.bMayOpen)
        {
            EXPECT_EQ(r, Pf::kMediaFail);
            continue;
        }
        // What opens plays what it has and still ends.
        m_pGraph->Run();
        m_Clock.Advance(2.0);
        Shown();
        EXPECT_TRUE(Completes());
    }
    // A video without sound has no volume to set.
    ASSERT_EQ(m_pGraph->RenderFile(m_sClip), Pf::kMediaOk);
    EXPECT_EQ(m_pGraph->GetVolume(iVolume), Pf::kMediaNotImplemented);
    EXPECT_EQ(m_pGraph->PutVolume(-100), Pf::kMediaNotImplemented);
}
} // namespace
