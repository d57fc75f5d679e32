/*
 * Tests locks, events and window channels that separate processes share by name through a runtime
 * folder. Each fixture test points QM_RUNTIME_DIR at its own temporary folder, which keeps the
 * names of one test out of the next. Where a second process is needed, the test starts a child in
 * one of the two roles registered here, reads the line it prints to know how far it got, and then
 * kills it or closes its input to end it.
 */
#include "Platform/PfNamedLock.h"

#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Waits until its input closes, so the parent decides when it ends.
void WaitForInputEnd()
{
    char c;
    while (::read(0, &c, 1) > 0)
    {
    }
}
// Child role: takes the named lock without waiting, reports the result and keeps the lock until
// the process ends.
int HoldLock(const std::vector<std::string>& vArgs)
{
    Pf::NamedLock lock;
    bool bHeld = lock.Open(vArgs.at(0).c_str()) && lock.Acquire(0);
    std::printf("held %d\n", bHeld ? 1 : 0);
    // Output to a pipe is buffered, so without the flush the parent would wait for a line that is
    // not sent while this process waits for its input to end.
    std::fflush(stdout);
    WaitForInputEnd();
    return 0;
}
int SignalEvent(const std::vector<std::string>& vArgs)
{
    Pf::NamedEvent event;
    bool bOk = event.Open(vArgs.at(0).c_str()) && event.Signal();
    std::printf("signalled %d\n", bOk ? 1 : 0);
    std::fflush(stdout);
    WaitForInputEnd();
    return 0;
}
// Registration happens while statics are initialised, before main runs. The second role is only
// registered if the first call returned true.
const bool s_bRoles =
    QmRegisterChildRole("pf-hold-lock", HoldLock) && QmRegisterChildRole("pf-signal", SignalEvent);

// Every test gets its own runtime folder, also seen by the children it starts.
class PfNamedLockTest : public testing::Test
{
  protected:
    void SetUp() override { ::setenv("QM_RUNTIME_DIR", m_Tmp.Path().c_str(), 1); }
    void TearDown() override { ::unsetenv("QM_RUNTIME_DIR"); }
    TempFolder m_Tmp;
};
} // namespace

TEST_F(PfNamedLockTest, RuntimeFolderIsTheSettingWhenPrivate)
{
    EXPECT_EQ(m_Tmp.Path(), Pf::GetRuntimeFolder());
    // This folder does not exist yet; asking for the runtime folder creates it, open to its owner
    // only.
    std::string sNew = m_Tmp / "sub";
    ::setenv("QM_RUNTIME_DIR", sNew.c_str(), 1);
    EXPECT_EQ(sNew, Pf::GetRuntimeFolder());
    struct stat st
    {
    };
    ASSERT_EQ(0, ::stat(sNew.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777u);
}

TEST_F(PfNamedLockTest, RuntimeFolderRefusesSharedOrLinkedFolders)
{
    std::string sOpen = m_Tmp / "open";
    ASSERT_EQ(0, ::mkdir(sOpen.c_str(), 0700));
    // mkdir applies the umask to its mode, so only a separate chmod is sure to give 0777.
    ASSERT_EQ(0, ::chmod(sOpen.c_str(), 0777));
    ::setenv("QM_RUNTIME_DIR", sOpen.c_str(), 1);
    EXPECT_EQ("", Pf::GetRuntimeFolder());

    std::string sLink = m_Tmp / "link";
    // The target itself is a private folder, so being a link is the only ground for refusal.
    std::filesystem::create_directory_symlink(m_Tmp.Path(), sLink);
    ::setenv("QM_RUNTIME_DIR", sLink.c_str(), 1);
    EXPECT_EQ("", Pf::GetRuntimeFolder());

    Pf::NamedLock lock;
    // With no acceptable runtime folder there is no place for the lock file, so opening fails too.
    EXPECT_FALSE(lock.Open("Global\\QmApplicationClientMutex"));
}

TEST(PfObjectFileNameTest, DropsNameSpaceAndOddCharacters)
{
    // Only the leading Global or Local part is dropped; other backslashes, slashes and spaces
    // become underscores. A name of nothing but dots gets an underscore in front, so it cannot
    // stand for the parent folder.
    struct Case
    {
        const char* pName;
        const char* pFile;
    } cases[] = {
        {"Global\\QmApplicationClientMutex", "QmApplicationClientMutex.lock"},
        {"Local\\Name", "Name.lock"},
        {"Qm_Project", "Qm_Project.lock"},
        {"../x/y", ".._x_y.lock"},
        {"..", "_...lock"},
        {"a b\\c", "a_b_c.lock"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pFile, Pf::GetObjectFileName(c.pName, ".lock")) << c.pName;
}

TEST_F(PfNamedLockTest, SecondHolderIsRefusedUntilRelease)
{
    // Both objects live in one process and still exclude each other: the lock belongs to the
    // object, not to the process.
    Pf::NamedLock a, b;
    ASSERT_TRUE(a.Open("Global\\L"));
    ASSERT_TRUE(b.Open("Global\\L"));
    EXPECT_TRUE(a.Acquire(0));
    EXPECT_TRUE(a.Acquire(0)); // taking it again while held keeps it
    EXPECT_FALSE(b.Acquire(0));
    EXPECT_FALSE(b.Acquire(20));
    EXPECT_FALSE(b.IsHeld());
    EXPECT_TRUE(a.Release());
    EXPECT_FALSE(a.IsHeld());
    EXPECT_TRUE(b.Acquire(0));
    a.Close();
    b.Close();
    EXPECT_FALSE(b.IsOpen());
    EXPECT_FALSE(b.Acquire(0));
}

TEST_F(PfNamedLockTest, LockOfAKilledProcessIsFreed)
{
    QmChildProcess child;
    ASSERT_TRUE(child.Start("pf-hold-lock", {"Global\\L"}));
    std::string sLine;
    // Waiting for the line makes sure the child has the lock before the parent tries it.
    ASSERT_TRUE(child.ReadLine(sLine));
    ASSERT_EQ("held 1", sLine);

    Pf::NamedLock lock;
    ASSERT_TRUE(lock.Open("Global\\L"));
    EXPECT_FALSE(lock.Acquire(0));
    child.Kill();
    // 128 plus the signal number: 9 is SIGKILL. The child had no chance to release the lock, and
    // after this wait it is certainly gone.
    EXPECT_EQ(128 + 9, child.Wait());
    EXPECT_TRUE(lock.Acquire(-1));
}

TEST_F(PfNamedLockTest, EventWakesOneWaitThenResets)
{
    Pf::NamedEvent event, other;
    ASSERT_TRUE(event.Open("Global\\E"));
    ASSERT_TRUE(other.Open("Global\\E"));
    EXPECT_FALSE(event.Wait(0));
    EXPECT_TRUE(event.Signal());
    // Signals do not add up, so one wait through either object uses up both.
    EXPECT_TRUE(other.Signal()); // already signalled: stays one signal
    EXPECT_TRUE(other.Wait(0));
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(event.Wait(10));
}

TEST_F(PfNamedLockTest, PendingSignalEndsWithTheLastOpener)
{
    {
        // The only opener goes away at the end of this block, and the unused signal has to go with
        // it.
        Pf::NamedEvent event;
        ASSERT_TRUE(event.Open("Global\\E"));
        EXPECT_TRUE(event.Signal());
    }
    Pf::NamedEvent event;
    ASSERT_TRUE(event.Open("Global\\E"));
    EXPECT_FALSE(event.Wait(0));
}

TEST_F(PfNamedLockTest, EventSignalledByAnotherProcessIsSeen)
{
    Pf::NamedEvent event;
    // Opened before the child starts, so the event has an opener here whenever the signal arrives.
    ASSERT_TRUE(event.Open("Global\\E"));
    QmChildProcess child;
    ASSERT_TRUE(child.Start("pf-signal", {"Global\\E"}));
    EXPECT_TRUE(event.Wait(10000));
    std::string sLine;
    ASSERT_TRUE(child.ReadLine(sLine));
    EXPECT_EQ("signalled 1", sLine);
    // Ends the child's wait for its input, so it returns 0 by itself.
    child.CloseInput();
    EXPECT_EQ(0, child.Wait());
}

TEST_F(PfNamedLockTest, ClosedObjectsRefuseEverything)
{
    Pf::NamedEvent event;
    EXPECT_FALSE(event.Signal());
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(event.Open(""));
    Pf::NamedLock lock;
    EXPECT_FALSE(lock.Open(nullptr));
    // Releasing a lock that was never opened counts as success, unlike the other calls here.
    EXPECT_TRUE(lock.Release());
}

TEST_F(PfNamedLockTest, RaiseRequestsReachTheListeningWindow)
{
    EXPECT_FALSE(Pf::IsWindowChannelOpen("Qm_Project"));
    EXPECT_FALSE(Pf::SendRaiseRequest("Qm_Project"));
    Pf::WindowChannel window;
    ASSERT_TRUE(window.Open("Qm_Project"));
    EXPECT_GE(window.GetDescriptor(), 0);
    EXPECT_EQ(0, window.TakeRaiseRequests());
    EXPECT_TRUE(Pf::IsWindowChannelOpen("Qm_Project"));
    EXPECT_TRUE(Pf::SendRaiseRequest("Qm_Project"));
    EXPECT_TRUE(Pf::SendRaiseRequest("Qm_Project"));
    EXPECT_FALSE(Pf::SendRaiseRequest("QmSetup"));
    // Requests queue up until taken; taking returns their number and leaves none. The request for
    // the other name is not among them.
    EXPECT_EQ(2, window.TakeRaiseRequests());
    EXPECT_EQ(0, window.TakeRaiseRequests());

    Pf::WindowChannel second;
    // A name has one listener at a time, and it becomes free as soon as the first window closes.
    EXPECT_FALSE(second.Open("Qm_Project"));
    window.Close();
    EXPECT_FALSE(Pf::SendRaiseRequest("Qm_Project"));
    EXPECT_TRUE(second.Open("Qm_Project"));
}

TEST_F(PfNamedLockTest, ChannelLeftByADeadWindowIsTakenOver)
{
    std::string sPath = m_Tmp / "Qm_Project.window";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, sPath.c_str());
    int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    // bind creates the socket file and close does not remove it, which leaves the state of a
    // window that ended without cleaning up.
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));
    ::close(fd);
    // The file is there but nobody listens, so its existence alone must not count as an open
    // channel.
    EXPECT_FALSE(Pf::IsWindowChannelOpen("Qm_Project"));
    Pf::WindowChannel window;
    EXPECT_TRUE(window.Open("Qm_Project"));
    EXPECT_TRUE(Pf::SendRaiseRequest("Qm_Project"));
    EXPECT_EQ(1, window.TakeRaiseRequests());
}
