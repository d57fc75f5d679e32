/*
 * Checks mutexes and events shared between programs, with several guards in one process and with
 * real child processes. Open() creates the objects and takes whichever mutexes are free, so the
 * first guard to open holds all four and a later one gets what has been given back. Acquire,
 * Release and IsHeld then work by index, and an event carries a wake-up from one guard to another.
 * Window lookup is separate and finds a running program by class or title. The fixture gives its
 * tests a runtime folder of their own, which keeps their shared objects apart.
 */
#include "KLib/Utility/GUtProcessGuard.h"

#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A program that opens the guard, gives back the mutexes named by index in its arguments, prints which
// ones it holds ("held 0 0 1 0") and runs until its input closes.
int RunGuardedProgram(const std::vector<std::string>& vArgs)
{
    GUtProcessGuard guard;
    if (!guard.Open())
    {
        std::printf("open failed\n");
        return 1;
    }
    bool abGivenBack[GUtProcessGuard::MUTEX_COUNT] = {};
    for (const std::string& s : vArgs)
    {
        // The number indexes the array directly, so arguments must lie between 0 and MUTEX_COUNT -
        // 1.
        int i = std::atoi(s.c_str());
        abGivenBack[i] = guard.Release(i);
    }
    // Acquire on a mutex still held only reports it; one given back would be taken again.
    std::printf("held");
    for (int i = 0; i < GUtProcessGuard::MUTEX_COUNT; ++i)
        std::printf(" %d", !abGivenBack[i] && guard.Acquire(i, 0) ? 1 : 0);
    std::printf("\n");
    // Output to a pipe is buffered. Without the flush the parent would wait for the line while
    // this program waits for its input to close.
    std::fflush(stdout);
    char c;
    // Staying alive keeps the mutexes held. read() returns 0 once the parent closes its end, and
    // the program then leaves normally.
    while (::read(0, &c, 1) > 0)
    {
    }
    return 0;
}
// Runs during static initialization, so the role is registered before a test starts it by name.
const bool s_bRoles = QmRegisterChildRole("guarded-program", RunGuardedProgram);

class GUtProcessGuardTest : public testing::Test
{
  protected:
    // Must be set before a guard opens. The environment belongs to the whole process, so
    // TearDown() removes the variable again.
    void SetUp() override { ::setenv("QM_RUNTIME_DIR", m_Tmp.Path().c_str(), 1); }
    void TearDown() override { ::unsetenv("QM_RUNTIME_DIR"); }
    TempFolder m_Tmp;
};
} // namespace

TEST_F(GUtProcessGuardTest, SecondClientIsRefusedUntilTheFirstIsKilled)
{
    // The first client gives back the launcher, patcher and multi-booter mutexes, as a client does
    // when those programs are not running, and keeps the client mutex.
    QmChildProcess first;
    ASSERT_TRUE(first.Start("guarded-program", {"0", "1", "3"}));
    std::string sLine;
    // Also synchronizes the two processes: when the line arrives, the child has finished opening
    // and releasing, so the second guard does not race with it.
    ASSERT_TRUE(first.ReadLine(sLine));
    ASSERT_EQ("held 0 0 1 0", sLine);

    GUtProcessGuard second;
    // Success means that the objects exist, not that the mutexes are held: the client mutex is
    // still with the first program.
    ASSERT_TRUE(second.Open());
    EXPECT_FALSE(second.Acquire(GUtProcessGuard::MUTEX_CLIENT, 0));
    EXPECT_TRUE(second.Acquire(GUtProcessGuard::MUTEX_PATCHER, 0));
    EXPECT_TRUE(second.Acquire(GUtProcessGuard::MUTEX_MULTIBOOTER, 0));

    first.Kill();
    // An exit code of 128 plus the signal number; 9 is SIGKILL, so the child had no chance to
    // release anything itself.
    EXPECT_EQ(128 + 9, first.Wait());
    // The dead client's mutex counts as taken by the next one who asks.
    EXPECT_TRUE(second.Acquire(GUtProcessGuard::MUTEX_CLIENT, 0));
}

TEST_F(GUtProcessGuardTest, ProgramStartedWhileWeHoldEverythingHoldsNothing)
{
    GUtProcessGuard guard;
    ASSERT_TRUE(guard.Open());
    for (int i = 0; i < GUtProcessGuard::MUTEX_COUNT; ++i)
        EXPECT_TRUE(guard.Acquire(i, 0)) << i;
    QmChildProcess other;
    ASSERT_TRUE(other.Start("guarded-program", {}));
    std::string sLine;
    ASSERT_TRUE(other.ReadLine(sLine));
    EXPECT_EQ("held 0 0 0 0", sLine);
    other.CloseInput();
    EXPECT_EQ(0, other.Wait());
}

TEST_F(GUtProcessGuardTest, CloseAndReleaseHandTheMutexesOn)
{
    // Ownership goes by guard, not by process, so two guards here compete as two programs would.
    GUtProcessGuard a, b;
    ASSERT_TRUE(a.Open());
    ASSERT_TRUE(b.Open());
    EXPECT_TRUE(a.IsHeld(GUtProcessGuard::MUTEX_CLIENT));
    EXPECT_FALSE(b.IsHeld(GUtProcessGuard::MUTEX_CLIENT));
    EXPECT_FALSE(b.Acquire(GUtProcessGuard::MUTEX_CLIENT, 0));
    EXPECT_TRUE(b.Release(GUtProcessGuard::MUTEX_CLIENT)); // not held: nothing to release
    EXPECT_TRUE(a.Release(GUtProcessGuard::MUTEX_PATCHER));
    EXPECT_TRUE(b.Acquire(GUtProcessGuard::MUTEX_PATCHER, 0));
    // Waiting cannot help: b keeps the mutex, and this one thread can release nothing while it
    // waits.
    EXPECT_FALSE(a.Acquire(GUtProcessGuard::MUTEX_PATCHER, 10));
    EXPECT_FALSE(a.IsHeld(GUtProcessGuard::MUTEX_PATCHER));
    EXPECT_TRUE(b.IsHeld(GUtProcessGuard::MUTEX_PATCHER));
    a.Close();
    EXPECT_FALSE(a.IsHeld(GUtProcessGuard::MUTEX_CLIENT));
    EXPECT_TRUE(b.Acquire(GUtProcessGuard::MUTEX_CLIENT, 0));
    // Nobody holds the launcher mutex at this point; the call fails because a is closed.
    EXPECT_FALSE(a.Acquire(GUtProcessGuard::MUTEX_LAUNCHER, 0));
}

TEST_F(GUtProcessGuardTest, OutOfRangeIndicesHoldAndSignalNothing)
{
    GUtProcessGuard guard;
    ASSERT_TRUE(guard.Open());
    // The values just outside both ends. Release() reports success for them, as it does for a
    // mutex that is not held.
    for (int i : {-1, int(GUtProcessGuard::MUTEX_COUNT)})
    {
        EXPECT_FALSE(guard.Acquire(i, 0));
        EXPECT_FALSE(guard.IsHeld(i));
        EXPECT_TRUE(guard.Release(i));
    }
    for (int i : {-1, int(GUtProcessGuard::EVENT_COUNT)})
    {
        EXPECT_FALSE(guard.SignalEvent(i));
        EXPECT_FALSE(guard.WaitEvent(i, 0));
    }
}

TEST_F(GUtProcessGuardTest, OpenFailsAndClosesWhenTheObjectsCannotBeMade)
{
    std::string sShared = m_Tmp / "shared";
    ASSERT_EQ(0, ::mkdir(sShared.c_str(), 0700));
    // A folder that everyone may write to makes Open() fail. The mode is set by chmod because the
    // umask would strip bits from the one given to mkdir.
    ASSERT_EQ(0, ::chmod(sShared.c_str(), 0777));
    ::setenv("QM_RUNTIME_DIR", sShared.c_str(), 1);
    GUtProcessGuard guard;
    EXPECT_FALSE(guard.Open());
    EXPECT_FALSE(guard.Acquire(GUtProcessGuard::MUTEX_CLIENT, 0));
    EXPECT_FALSE(guard.SignalEvent(GUtProcessGuard::EVENT_WAIT_PATCHER));
}

TEST_F(GUtProcessGuardTest, EventSignalWakesOneWaiter)
{
    GUtProcessGuard client, patcher;
    ASSERT_TRUE(client.Open());
    ASSERT_TRUE(patcher.Open());
    EXPECT_FALSE(patcher.WaitEvent(GUtProcessGuard::EVENT_WAIT_PATCHER, 0));
    // Nobody is waiting yet, so the signal is kept. A wait on the other event does not use it up,
    // the first wait on this one does, and the next finds nothing.
    EXPECT_TRUE(client.SignalEvent(GUtProcessGuard::EVENT_WAIT_PATCHER));
    EXPECT_FALSE(patcher.WaitEvent(GUtProcessGuard::EVENT_WAIT_LAUNCHER, 0));
    EXPECT_TRUE(patcher.WaitEvent(GUtProcessGuard::EVENT_WAIT_PATCHER, 0));
    EXPECT_FALSE(patcher.WaitEvent(GUtProcessGuard::EVENT_WAIT_PATCHER, 0));
}

TEST(GUtProcessGuardTableTest, WindowRowsNameClassOrTitle)
{
    struct Row
    {
        int iIndex;
        const char* pClass;
        const char* pTitle;
    } rows[] = {
        {0, "PatcherMFC_DialogWindowClass", nullptr},
        {1, nullptr, "QmSetup"},
        {2, "Qm_Project", nullptr},
        {3, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    for (const Row& r : rows)
    {
        const char* pClass = GUtProcessGuard::GetWindowClass(r.iIndex);
        const char* pTitle = GUtProcessGuard::GetWindowTitle(r.iIndex);
        // A null pointer cannot initialize a std::string, so a missing name is compared as
        // "(none)" on both sides.
        EXPECT_EQ(std::string(r.pClass ? r.pClass : "(none)"), pClass ? pClass : "(none)") << r.iIndex;
        EXPECT_EQ(std::string(r.pTitle ? r.pTitle : "(none)"), pTitle ? pTitle : "(none)") << r.iIndex;
    }
}

TEST_F(GUtProcessGuardTest, RowWithNeitherClassNorTitleFindsNoWindow)
{
    GUtProcessGuard guard;
    EXPECT_EQ(nullptr, guard.FindAppWindow(3));
    EXPECT_FALSE(guard.BringToFront(3));
}

TEST_F(GUtProcessGuardTest, BringToFrontReachesTheRunningWindow)
{
    // Looking for windows needs no Open(); it does not depend on the mutexes.
    GUtProcessGuard guard;
    EXPECT_EQ(nullptr, guard.FindAppWindow(2));
    EXPECT_FALSE(guard.BringToFront(2));
    EXPECT_FALSE(guard.BringAnyToFront());

    Pf::WindowChannel client;
    // A channel opened under the class name makes the program count as running, and the lookup
    // returns the name it matched.
    ASSERT_TRUE(client.Open(GUtProcessGuard::GetWindowClass(2)));
    EXPECT_STREQ("Qm_Project", guard.FindAppWindow(2));
    EXPECT_TRUE(guard.BringToFront(2));
    // Taking the count also resets it, which the final check for 0 relies on.
    EXPECT_EQ(1, client.TakeRaiseRequests());

    // Rows are tried in order: the installer's window comes before a client's.
    Pf::WindowChannel installer;
    ASSERT_TRUE(installer.Open(GUtProcessGuard::GetWindowTitle(1)));
    EXPECT_TRUE(guard.BringAnyToFront());
    EXPECT_EQ(1, installer.TakeRaiseRequests());
    EXPECT_EQ(0, client.TakeRaiseRequests());
}
