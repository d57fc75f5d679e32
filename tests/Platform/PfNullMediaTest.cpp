#include "Platform/PfNullMedia.h"

#include "support/FakeClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Reading the event consumes it, so a second call after the same end returns false.
bool Completes(Pf::MediaGraph& g)
{
    uint32_t uCode = 0;
    intptr_t a = 0, b = 0;
    return Pf::MediaSucceeded(g.GetEvent(uCode, a, b, 0)) && uCode == Pf::kMediaEventComplete;
}
} // namespace

TEST(PfNullMediaTest, PlaysForItsDurationOnTheInstalledClock)
{
    FakeClock clock;
    auto script = std::make_shared<Pf::NullMediaScript>();
    script->clips["a.avi"] = Pf::NullMediaClip{1000, true, true};
    auto graph = Pf::CreateNullMediaGraph(script);
    auto& g = static_cast<Pf::NullMediaGraph&>(*graph);
    EXPECT_EQ(Pf::kMediaFail, g.Run());
    ASSERT_EQ(Pf::kMediaOk, g.RenderFile("a.avi"));
    ASSERT_EQ(Pf::kMediaOk, g.Run());
    clock.Advance(0.4);
    EXPECT_EQ(400u, g.PositionMs());
    g.Pause();
    clock.Advance(10.0);
    EXPECT_EQ(400u, g.PositionMs());
    EXPECT_FALSE(Completes(g));
    g.Run();
    // 400 + 599 = 999 ms, one short of the clip's 1000.
    clock.Advance(0.599);
    EXPECT_FALSE(Completes(g));
    // The clock is now at 1499 ms of playing time, yet the position stops at the clip's length.
    clock.Advance(0.5);
    EXPECT_EQ(1000u, g.PositionMs());
    EXPECT_TRUE(Completes(g));
    EXPECT_FALSE(Completes(g)); // once per end
    // Positions are set in units of 100 ns: 2500000 / 10000 = 250 ms. Seeking back also makes a
    // new completion possible.
    ASSERT_EQ(Pf::kMediaOk, g.SetCurrentPosition(2500000));
    EXPECT_EQ(250u, g.PositionMs());
    clock.Advance(0.75);
    EXPECT_TRUE(Completes(g));
    EXPECT_EQ(&g, script->pLast);
    graph.reset();
    EXPECT_EQ(nullptr, script->pLast);
}

TEST(PfNullMediaTest, FilesAndTheirStreams)
{
    TempFolder temp;
    auto script = std::make_shared<Pf::NullMediaScript>();
    script->clips["music.mp3"] = Pf::NullMediaClip{10, false, true};
    script->clips["mute.avi"] = Pf::NullMediaClip{10, true, false};
    auto g = Pf::CreateNullMediaGraph(script);
    EXPECT_EQ(Pf::kMediaNotFound, g->RenderFile(temp / "none.avi"));
    EXPECT_EQ(Pf::kMediaNotImplemented, g->SetMessageDrain(nullptr));
    // This name is not in the script; it is accepted because the file exists on disk.
    EXPECT_EQ(Pf::kMediaOk, g->RenderFile(temp.Write("real.avi", "x")));
    EXPECT_EQ(Pf::kMediaOk, g->SetMessageDrain(nullptr));

    auto audio = Pf::CreateNullMediaGraph(script);
    ASSERT_EQ(Pf::kMediaOk, audio->RenderFile("music.mp3"));
    EXPECT_EQ(Pf::kMediaNotImplemented, audio->SetOwner(nullptr));
    int32_t v = 1;
    EXPECT_EQ(Pf::kMediaOk, audio->GetVolume(v));
    EXPECT_EQ(0, v);
    EXPECT_EQ(Pf::kMediaFail, audio->PutVolume(1));

    auto mute = Pf::CreateNullMediaGraph(script);
    ASSERT_EQ(Pf::kMediaOk, mute->RenderFile("mute.avi"));
    EXPECT_EQ(Pf::kMediaNotImplemented, mute->GetVolume(v));

    script->bCreateFails = true;
    EXPECT_EQ(nullptr, Pf::CreateNullMediaGraph(script));
}
