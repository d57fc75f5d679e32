// The installable window system and its recording double, and cursors loaded from files.
#include "Platform/PfWindow.h"

#include "Platform/PfMessageQueue.h"
#include "Platform/PfNamedLock.h"
#include "Platform/PfSettings.h"
#include "support/CursorFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// Installs a fresh recording window system for each test. The Pf side owns it; m_pRec only borrows
// it, so that a test can queue messages and read the records.
class PfWindow : public testing::Test
{
  protected:
    void SetUp() override
    {
        auto p = std::make_unique<Pf::RecordingWindowSystem>();
        // Taken before the move below, which leaves p empty.
        m_pRec = p.get();
        Pf::SetWindowSystem(std::move(p));
    }
    void TearDown() override { Pf::SetWindowSystem(nullptr); }
    Pf::RecordingWindowSystem* m_pRec = nullptr;
};

TEST_F(PfWindow, RecordingSystemIsTheDefaultAndComesBack)
{
    // Replaces the system SetUp installed, so m_pRec must not be used from here on.
    Pf::SetWindowSystem(nullptr);
    EXPECT_NE(dynamic_cast<Pf::RecordingWindowSystem*>(&Pf::GetWindowSystem()), nullptr);
}

TEST_F(PfWindow, RecordingSystemPostsWhatTheTestQueues)
{
    Pf::WindowSystem& w = Pf::GetWindowSystem();
    void* h = w.CreateMainWindow("x", 640, 480, nullptr);
    ASSERT_NE(h, nullptr);
    // Queued messages wait inside the recording system until PumpEvents moves them to the thread's
    // message queue and returns how many it moved. No window is given here; they arrive carrying
    // the main window's handle.
    m_pRec->QueueMessage(Pf::WM_KEYDOWN, 0x41, 1);
    m_pRec->QueueMessage(Pf::WM_CHAR, 'a', 1);
    EXPECT_EQ(w.PumpEvents(), 2u);
    Pf::Message m;
    // With true, Peek also removes the message, so the next call sees the one behind it and the
    // third finds the queue empty.
    ASSERT_TRUE(Pf::GetThreadMessageQueue().Peek(m, true));
    EXPECT_EQ(m.hWnd, h);
    EXPECT_EQ(m.uMessage, Pf::WM_KEYDOWN);
    ASSERT_TRUE(Pf::GetThreadMessageQueue().Peek(m, true));
    EXPECT_EQ(m.uMessage, Pf::WM_CHAR);
    EXPECT_FALSE(Pf::GetThreadMessageQueue().Peek(m, true));

    std::string s;
    // The clipboard starts without text, and reading it fails until some is set.
    EXPECT_FALSE(w.GetClipboardText(s));
    EXPECT_TRUE(w.SetClipboardText("abc"));
    EXPECT_TRUE(w.GetClipboardText(s));
    EXPECT_EQ(s, "abc");
    // No box waits for a user: the recording system returns this answer and keeps the box's texts
    // in aBoxes.
    m_pRec->iBoxAnswer = Pf::IDNO;
    EXPECT_EQ(w.MessageBox(h, "text", "caption", Pf::MB_YESNO), Pf::IDNO);
    ASSERT_EQ(m_pRec->aBoxes.size(), 1u);
    EXPECT_EQ(m_pRec->aBoxes[0].sCaption, "caption");
    Pf::WindowRect r;
    ASSERT_TRUE(w.GetWindowRect(h, r));
    EXPECT_EQ(r.iRight, 640);
    w.DestroyMainWindow();
    EXPECT_EQ(w.GetMainWindow(), nullptr);
}

TEST_F(PfWindow, CursorFileLoadsThroughTheSystem)
{
    TempFolder folder;
    const std::string sPath = folder.Path() + "/arrow.cur";
    const auto v = CursorFixtures::MakeCursorFile(32, 32, 32, 8, 8, 0xFF123456u, [](int, int) { return false; });
    FILE* f = std::fopen(sPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
    auto c = Pf::LoadCursorFromFile(sPath);
    // The cursor comes back as the general type; the cast reaches the recording system's own type,
    // which keeps the decoded image.
    auto* p = dynamic_cast<Pf::RecordingWindowSystem::Cursor*>(c.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->image.iHotX, 8);
    EXPECT_EQ(p->image.iWidth, 32);
    EXPECT_EQ(Pf::LoadCursorFromFile(folder.Path() + "/missing.cur"), nullptr);
    // A damaged file is refused.
    f = std::fopen(sPath.c_str(), "wb");
    // Writes back just the first 100 bytes, so the file is cut short.
    std::fwrite(v.data(), 1, 100, f);
    std::fclose(f);
    EXPECT_EQ(Pf::LoadCursorFromFile(sPath), nullptr);
    // Only the first load got as far as making a cursor; the missing and the damaged file were
    // refused before that.
    EXPECT_EQ(m_pRec->iCursorsMade, 1);
}
} // namespace

// The recording system keeps what the window was made with and counts the raise requests it took.
TEST(PfRecordingWindowStyled, KeepsTheStyleAndTakesRaiseRequests)
{
    // Outlives the inner block, so the window system is gone before the setting is cleared and the
    // folder removed.
    TempFolder dir;
    Pf::SetSetting("RUNTIME_DIR", dir.Path());
    {
        Pf::RecordingWindowSystem w;
        Pf::MainWindowStyle style;
        style.bHidden = true;
        style.sRaiseChannel = "Qm_Project";
        ASSERT_NE(w.CreateMainWindowStyled("title", 64, 32, style, nullptr), nullptr);
        EXPECT_EQ("title", w.sTitle);
        // bHidden keeps the window unshown at creation, until ShowMainWindow is called.
        EXPECT_FALSE(w.bShown);
        w.ShowMainWindow();
        EXPECT_TRUE(w.bShown);
        // Reaches the window through the channel its style named; the request is counted once
        // PumpEvents has run.
        EXPECT_TRUE(Pf::SendRaiseRequest("Qm_Project"));
        w.PumpEvents();
        EXPECT_EQ(1, w.iRaiseRequests);
        w.DestroyMainWindow();
        // Destroying the window also closes its channel.
        EXPECT_FALSE(Pf::IsWindowChannelOpen("Qm_Project"));
        w.bFailCreate = true;
        std::string sWhy;
        // A failed creation returns null and puts a reason in the string.
        EXPECT_EQ(w.CreateMainWindowStyled("title", 64, 32, style, &sWhy), nullptr);
        EXPECT_FALSE(sWhy.empty());
    }
    Pf::SetSetting("RUNTIME_DIR", "");
}
