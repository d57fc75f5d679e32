/*
 * Drives the video player through a scripted media graph that records its calls, and once through
 * the FFmpeg backend with a generated clip. Time comes from a fake clock: a test advances it and
 * then calls OnMediaEvent, which lets the player notice the end of the clip. The script shared by
 * player and test names the clips, holds the switches that make single graph calls fail, and
 * points to the graph in use. The states seen are 1 for stopped, 2 for paused and 3 for playing,
 * and Play needs both an opened clip and a draw rectangle.
 */
#include "engine/device/Kx2KVideoDDK.h"

#include "Platform/PfNullMedia.h"
#include "Platform/PfFfmpegMedia.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfSettings.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"
#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
class Kx2KVideoDDKTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Each test starts with a new script, so recorded calls and failure switches do not carry
        // over. A clip is given as its length in milliseconds, then whether it has a picture and
        // whether it has sound.
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
        Script().clips["movie.avi"] = Pf::NullMediaClip{2000, true, true};
        Script().clips["music.mp3"] = Pf::NullMediaClip{500, false, true};
        Script().clips["silent.avi"] = Pf::NullMediaClip{500, true, false};
    }
    void TearDown() override { Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>(); }
    Pf::NullMediaScript& Script() { return *Pf::NullMediaScriptOf(); }
    // Refers to the graph made last: after a second player is opened it means that player's graph,
    // and once the graph is destroyed pLast is null and this must not be called.
    Pf::NullMediaGraph& Graph() { return *Script().pLast; }
    size_t Count(const std::string& s) const
    {
        const auto& c = Pf::NullMediaScriptOf()->calls;
        return static_cast<size_t>(std::count(c.begin(), c.end(), s));
    }
    // Sets a draw rectangle as well, because Play refuses to start without one.
    std::unique_ptr<Kx2KVideoDDK> Opened(const char* pName)
    {
        auto p = std::make_unique<Kx2KVideoDDK>(&m_iWindow);
        EXPECT_EQ(1, p->Open(pName));
        p->SetDrawRectangle(10, 20, 320, 240);
        return p;
    }
    // Returns what f writes to stderr while debugger output is switched on, then switches it off
    // again so that other steps stay quiet.
    template <class F> std::string Debugger(F f)
    {
        Pf::SetSetting("DEBUGGER_OUTPUT", "1");
        testing::internal::CaptureStderr();
        f();
        std::string s = testing::internal::GetCapturedStderr();
        Pf::SetSetting("DEBUGGER_OUTPUT", "");
        return s;
    }

    FakeClock m_Clock;
    int m_iWindow = 0;
};
} // namespace

TEST_F(Kx2KVideoDDKTest, OpenSetsUpTheVideoWindowOrMarksAudioOnly)
{
    auto video = Opened("movie.avi");
    EXPECT_EQ(0, video->IsAudioOnly());
    // The order matters: the video window is hidden while its style and owner change and is shown
    // only afterwards.
    EXPECT_EQ((std::vector<std::string>{
                  "RenderFile movie.avi", "SetMessageDrain", "SetNotifyWindow window 34770", "SetVisible 0",
                  "SetWindowStyle 1140850688", "SetOwner", "SetVisible 1", "SetWindowForeground 0"}),
              Script().calls);

    // Cleared so that the search below sees only the calls of the audio clip.
    Script().calls.clear();
    auto audio = Opened("music.mp3");
    EXPECT_EQ(1, audio->IsAudioOnly());
    ASSERT_EQ(1, audio->Play(0));
    for (const std::string& s : Script().calls)
        for (const char* pVideo :
             {"SetVisible", "SetWindowStyle", "SetOwner", "SetWindowForeground", "SetWindowPosition"})
            EXPECT_EQ(std::string::npos, s.find(pVideo)) << s;

    Kx2KVideoDDK missing(&m_iWindow);
    EXPECT_EQ(0, missing.Open("nothing.avi"));
    EXPECT_EQ(0, missing.Open(nullptr));
}

TEST_F(Kx2KVideoDDKTest, StateMachine)
{
    auto video = Opened("movie.avi");
    EXPECT_EQ(1, video->GetState());
    ASSERT_EQ(1, video->Play(0));
    EXPECT_EQ(3, video->GetState());
    // The clock alone moves the position: 0.6 seconds give 600 ms, and the 5 seconds spent paused
    // add nothing.
    m_Clock.Advance(0.6);
    EXPECT_EQ(600u, Graph().PositionMs());

    EXPECT_EQ(1, video->Pause());
    EXPECT_EQ(2, video->GetState());
    m_Clock.Advance(5.0);
    EXPECT_EQ(600u, Graph().PositionMs());
    // Play after Pause continues.
    ASSERT_EQ(1, video->Play(0));
    m_Clock.Advance(0.1);
    EXPECT_EQ(700u, Graph().PositionMs());
    // Only the first Play has rewound; going on after a pause must not seek.
    EXPECT_EQ(1u, Count("SetCurrentPosition 0"));

    // Play after Stop starts from the beginning.
    EXPECT_EQ(1, video->Stop());
    EXPECT_EQ(1, video->GetState());
    // Stopping or pausing a stopped player succeeds and leaves it stopped.
    EXPECT_EQ(1, video->Stop());
    EXPECT_EQ(1, video->Pause());
    EXPECT_EQ(1, video->GetState());
    ASSERT_EQ(1, video->Play(0));
    EXPECT_EQ(2u, Count("SetCurrentPosition 0"));
    EXPECT_EQ(0u, Graph().PositionMs());
    // One for each of the three Play calls, the resuming one included.
    EXPECT_EQ(3u, Count("FocusOwner"));
}

TEST_F(Kx2KVideoDDKTest, PlayNeedsADrawRectangle)
{
    const int rects[][2] = {{0, 240}, {320, 0}, {-5, 240}, {320, -1}};
    for (const auto& r : rects)
    {
        auto video = Opened("movie.avi");
        video->SetDrawRectangle(0, 0, r[0], r[1]);
        // Cleared after opening, so an empty list proves that Play turned the rectangle down
        // before it touched the graph.
        Script().calls.clear();
        EXPECT_EQ(0, video->Play(2));
        EXPECT_EQ(1, video->GetState());
        EXPECT_TRUE(Script().calls.empty());
        EXPECT_FALSE(Graph().Running());
    }
}

TEST_F(Kx2KVideoDDKTest, EndOfStreamLoopsOrStops)
{
    auto video = Opened("movie.avi");
    // Play's argument 2 makes the clip loop, while 0 plays it once.
    ASSERT_EQ(1, video->Play(2));
    EXPECT_EQ(0, video->OnMediaEvent());
    // 2.5 seconds run past the end of the 2000 ms clip. The loop starts again at 0 when the event
    // is handled, not at the 500 ms left over.
    m_Clock.Advance(2.5);
    EXPECT_EQ(0, video->OnMediaEvent());
    EXPECT_EQ(1u, Count("FreeEventParams 1"));
    EXPECT_EQ(3, video->GetState());
    EXPECT_EQ(0u, Graph().PositionMs());
    m_Clock.Advance(0.25);
    EXPECT_EQ(250u, Graph().PositionMs());

    // A loop whose rewind fails is stopped and played again.
    Script().bSeekFails = true;
    m_Clock.Advance(2.0);
    video->OnMediaEvent();
    EXPECT_EQ(3, video->GetState());
    EXPECT_EQ(2u, Count("FreeEventParams 1"));
    Script().bSeekFails = false;

    auto once = Opened("music.mp3");
    ASSERT_EQ(1, once->Play(0));
    // Half a second is exactly the length of music.mp3, so reaching the end already counts as
    // ended.
    m_Clock.Advance(0.5);
    EXPECT_EQ(0, once->OnMediaEvent());
    EXPECT_EQ(1, once->GetState());
    ASSERT_EQ(1, once->Play(0));
    EXPECT_EQ(0u, Graph().PositionMs());
}

TEST_F(Kx2KVideoDDKTest, FailuresOfTheGraph)
{
    auto video = Opened("movie.avi");
    Script().bRunFails = true;
    EXPECT_EQ(0, video->Play(0));
    EXPECT_EQ(1, video->GetState());
    Script().bRunFails = false;
    Script().bSeekFails = true;
    EXPECT_EQ(1, video->Play(0)); // rewinding by stopping and running instead
    Script().bSeekFails = false;
    // When the graph refuses to pause or to stop, the player reports 0 and keeps state 3, since
    // the clip is still running.
    Script().bPauseFails = true;
    EXPECT_EQ(0, video->Pause());
    EXPECT_EQ(3, video->GetState());
    Script().bStopFails = true;
    EXPECT_EQ(0, video->Stop());
    EXPECT_EQ(3, video->GetState());
    Script().bStopFails = false;

    Script().bCreateFails = true;
    Kx2KVideoDDK none(&m_iWindow);
    EXPECT_FALSE(none.HasGraph());
    // The rectangle is set so that Play can fail only for want of a graph. Pause and Stop still
    // return 1, as there is nothing to halt.
    none.SetDrawRectangle(0, 0, 10, 10);
    EXPECT_EQ(0, none.Open("movie.avi"));
    EXPECT_EQ(0, none.Play(0));
    EXPECT_EQ(1, none.Pause());
    EXPECT_EQ(1, none.Stop());
    EXPECT_EQ(0, none.OnMediaEvent());
    none.SetVolome(1.0f);
    EXPECT_EQ(0, none.GetVolume());
}

TEST_F(Kx2KVideoDDKTest, VolumeConversionAndItsFailures)
{
    auto video = Opened("movie.avi");
    // The level is 1000 times the natural logarithm, cut towards zero: 0.5 gives -693.1 and so
    // -693. For 0.05 the formula would give -2995, but so low a value is set to -10000 like 0.
    const struct
    {
        float f;
        int i;
    } cases[] = {{1.0f, 0}, {0.5f, -693}, {0.1f, -2302}, {0.05f, -10000}, {0.0f, -10000}};
    for (const auto& c : cases)
    {
        video->SetVolome(c.f);
        EXPECT_EQ(c.i, video->GetVolume()) << c.f;
        EXPECT_EQ(c.i, Graph().Volume()) << c.f;
    }

    Script().bPutVolumeFails = true;
    EXPECT_EQ("Failed in Kx2KVideoDDK::SetVolome pBA->put_Volume!\n",
              Debugger([&] { video->SetVolome(0.5f); }));
    // The level is remembered even though the graph refused it: -693 belongs to 0.5, while the
    // last one accepted was -10000.
    EXPECT_EQ(-693, video->GetVolume());
    // Reading the old volume comes before setting the new one. When the reading fails, the call
    // ends there and the remembered -693 stays.
    Script().bGetVolumeFails = true;
    video->SetVolome(1.0f);
    EXPECT_EQ("Failed in Kx2KVideoDDK::SetVolome pBA->get_Volume!\n",
              Debugger([&] { video->SetVolome(1.0f); }));
    EXPECT_EQ(-693, video->GetVolume());

    // A clip without sound is left alone before the graph is asked, so no message appears although
    // both failures are still switched on.
    auto silent = Opened("silent.avi");
    EXPECT_EQ("", Debugger([&] { silent->SetVolome(0.5f); }));
    EXPECT_EQ(0, silent->GetVolume());
}

TEST_F(Kx2KVideoDDKTest, DestructionStopsAndReleasesTheGraph)
{
    auto video = Opened("movie.avi");
    video->Play(0);
    Script().calls.clear();
    video.reset();
    // Notification is taken away before the graph is released, so the window gets no message for a
    // graph that no longer exists.
    EXPECT_EQ((std::vector<std::string>{"Stop", "SetNotifyWindow none 0", "SetVisible 0", "Stop", "Release"}),
              Script().calls);
    EXPECT_EQ(nullptr, Script().pLast);
}

// Over the FFmpeg backend: a short clip made here plays to its end event, which stops the player.
TEST(Kx2KVideoDDKFfmpegTest, GeneratedClipPlaysToItsEnd)
{
#ifndef QM_HAVE_FFMPEG
    GTEST_SKIP() << "this build has no FFmpeg";
#endif
    FakeClock clock;
    TempFolder folder;
    std::string sError;
    const std::string sClip = folder / "intro.avi";
    ASSERT_TRUE(qmtest::WriteTestVideo(sClip, 5, 10, 32, 32, sError)) << sError;
    // The factory is global. The player lives in the inner block so that it is destroyed before
    // the factory is set back.
    Pf::SetMediaGraphFactory(&Pf::CreateFfmpegMediaGraph);
    {
        int iWindow = 0;
        Kx2KVideoDDK video(&iWindow);
        ASSERT_TRUE(video.HasGraph());
        ASSERT_EQ(1, video.Open(sClip.c_str()));
        EXPECT_EQ(0, video.IsAudioOnly());
        video.SetDrawRectangle(0, 0, 32, 32);
        ASSERT_EQ(1, video.Play(0));
        EXPECT_EQ(3, video.GetState());
        // After 0.3 seconds the clip is still playing, and after 0.6 it has ended. OnMediaEvent is
        // called by hand here, not in answer to a message.
        clock.Advance(0.3);
        video.OnMediaEvent();
        EXPECT_EQ(3, video.GetState());
        clock.Advance(0.3);
        video.OnMediaEvent();
        EXPECT_EQ(1, video.GetState());
        // The graph also posted its notice to the thread's message queue, addressed to the window
        // that the player was given.
        Pf::Message m;
        ASSERT_TRUE(Pf::GetThreadMessageQueue().Peek(m, true));
        EXPECT_EQ(Kx2KVideoDDK::kMediaNotifyMessage, m.uMessage);
        EXPECT_EQ(&iWindow, m.hWnd);
    }
    Pf::SetMediaGraphFactory(nullptr);
}
