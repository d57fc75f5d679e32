/*
 * Tests starting, waiting for and killing child processes. The child is this same test program,
 * started with a flag that selects one of the roles registered below, so no outside helper program
 * is needed. The echoing role reports through a file, which the parent reads after the wait has
 * returned; the other roles report through their exit status alone.
 */
#include "Platform/PfProcess.h"

#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
// Writes the folder it runs in, then every argument, each ended by a NUL, to the file named first.
int EchoArgs(const std::vector<std::string>& vArgs)
{
    // Codes 2 and 3 tell a missing file name from a failed write, so a non-zero wait result shows
    // which one happened.
    if (vArgs.empty())
        return 2;
    std::ofstream out(vArgs[0], std::ios::binary);
    out << std::filesystem::current_path().string() << '\0';
    // Starts at 1 because argument 0 is the output file itself and is not echoed.
    for (size_t i = 1; i < vArgs.size(); ++i)
        out << vArgs[i] << '\0';
    return out ? 0 : 3;
}
int ExitWith(const std::vector<std::string>& vArgs)
{
    return vArgs.empty() ? 0 : std::atoi(vArgs[0].c_str());
}
int WaitForever(const std::vector<std::string>&)
{
    // pause() returns once a signal handler has run, so the loop goes back to waiting.
    for (;;)
        ::pause();
}
// Registration happens during static initialisation, and the child runs the same program, so it
// knows the same roles. The && chain stops at the first registration that returns false.
const bool s_bRoles = QmRegisterChildRole("pf-echo-args", EchoArgs) &&
                      QmRegisterChildRole("pf-exit", ExitWith) && QmRegisterChildRole("pf-wait", WaitForever);

std::vector<std::string> ReadNulSeparated(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::vector<std::string> v;
    std::string s;
    // Each NUL ends an entry, so an empty argument comes back as an empty string, and the last NUL
    // adds no extra entry: "/t", NUL, "a", NUL, NUL gives "/t", "a" and "".
    while (std::getline(in, s, '\0'))
        v.push_back(s);
    return v;
}
} // namespace

TEST(PfProcessTest, ArgumentsArriveVerbatimWithoutAShell)
{
    TempFolder tmp;
    std::string sOut = tmp / "args";
    // A shell would split, expand, redirect or drop these. The two touch entries would leave a
    // file behind, which is checked for at the end.
    const std::vector<std::string> vTricky = {"two words",
                                              "\"quoted\"",
                                              "'single'",
                                              "a;touch " + (tmp / "pwned"),
                                              "$(touch " + (tmp / "pwned") + ")",
                                              "`id`",
                                              "",
                                              "back\\slash",
                                              "new\nline",
                                              "*",
                                              "|",
                                              "&&",
                                              ">x"};
    std::vector<std::string> vArgs{QmChildRoleFlag("pf-echo-args"), sOut};
    vArgs.insert(vArgs.end(), vTricky.begin(), vTricky.end());
    int iPid = Pf::StartProcess(QmSelfPath(), vArgs);
    ASSERT_GT(iPid, 0);
    ASSERT_EQ(0, Pf::WaitProcess(iPid));
    std::vector<std::string> vGot = ReadNulSeparated(sOut);
    // One more than was sent, because the first entry is the child's working folder.
    ASSERT_EQ(vTricky.size() + 1, vGot.size());
    EXPECT_EQ(std::vector<std::string>(vGot.begin() + 1, vGot.end()), vTricky);
    EXPECT_FALSE(std::filesystem::exists(tmp / "pwned"));
}

TEST(PfProcessTest, RunsInTheGivenFolderOrTheCallers)
{
    TempFolder tmp;
    std::string sOut = tmp / "args";
    int iPid = Pf::StartProcess(QmSelfPath(), {QmChildRoleFlag("pf-echo-args"), sOut}, tmp.Path());
    ASSERT_EQ(0, Pf::WaitProcess(iPid));
    // The child reports its folder with symbolic links resolved, so the expected path is resolved
    // too.
    EXPECT_EQ(std::filesystem::canonical(tmp.Path()).string(), ReadNulSeparated(sOut).at(0));

    iPid = Pf::StartProcess(QmSelfPath(), {QmChildRoleFlag("pf-echo-args"), sOut});
    ASSERT_EQ(0, Pf::WaitProcess(iPid));
    EXPECT_EQ(std::filesystem::current_path().string(), ReadNulSeparated(sOut).at(0));
}

TEST(PfProcessTest, WaitReturnsTheExitCode)
{
    int iPid = Pf::StartProcess(QmSelfPath(), {QmChildRoleFlag("pf-exit"), "7"});
    ASSERT_GT(iPid, 0);
    EXPECT_EQ(7, Pf::WaitProcess(iPid));
    // The first wait collected the child's status, so nothing is left to wait for.
    EXPECT_EQ(-1, Pf::WaitProcess(iPid));
}

TEST(PfProcessTest, KilledProcessEndsBySignal)
{
    int iPid = Pf::StartProcess(QmSelfPath(), {QmChildRoleFlag("pf-wait")});
    ASSERT_GT(iPid, 0);
    EXPECT_TRUE(Pf::KillProcess(iPid));
    // Death by signal is reported as 128 plus the signal number; SIGKILL is 9, which gives 137.
    EXPECT_EQ(128 + 9, Pf::WaitProcess(iPid));
}

TEST(PfProcessTest, MissingProgramOrFolderGivesZero)
{
    EXPECT_EQ(0, Pf::StartProcess("/nonexistent/program", {}));
    EXPECT_EQ(0, Pf::StartProcess("qm-no-such-program-in-path", {}));
    EXPECT_EQ(0, Pf::StartProcess("", {}));
    // The program and role are valid here, so the folder alone makes the start fail.
    EXPECT_EQ(0, Pf::StartProcess(QmSelfPath(), {QmChildRoleFlag("pf-exit")}, "/nonexistent/folder"));
}

TEST(PfProcessTest, ExecutablePathNamesThisProgram)
{
    EXPECT_EQ(std::filesystem::canonical("/proc/self/exe").string(), Pf::GetExecutablePath());
    EXPECT_EQ(static_cast<int>(::getpid()), Pf::GetProcessId());
}
