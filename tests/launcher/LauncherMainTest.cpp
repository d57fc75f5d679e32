// Runs the built launcher: a copy of it sits beside a stand-in "patcher.exe" (a script that records how it
// was started), and it is started from another, empty folder.
#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::string FromHex(const std::string& sHex)
{
    std::string s;
    for (size_t i = 0; i + 1 < sHex.size(); i += 2)
        s += static_cast<char>(std::stoi(sHex.substr(i, 2), nullptr, 16));
    return s;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How the stand-in was started: its $0, working folder and arguments.
struct Record
{
    std::string sProgram;
    std::string sFolder;
    std::vector<std::string> vArgs;
};

// A later run of the launcher would wait for the old copy, so every run gets a fresh install.
class LauncherInstall
{
  public:
    explicit LauncherInstall(bool bWithPatcher = true, int iSleepSeconds = 0)
    {
        fs::create_directory(m_Root / "install");
        fs::create_directory(m_Root / "cwd");
        m_Install = fs::canonical(m_Root / "install");
        fs::copy_file(fs::path(QM_BINARY_DIR) / "launcher", m_Install / "launcher");
        if (bWithPatcher)
            WriteStandIn(m_Install / "patcher.exe", iSleepSeconds);
    }

    // The script records, then sleeps; its output goes nowhere so that the launcher's pipe ends with it.
    void WriteStandIn(const fs::path& path, int iSleepSeconds) const
    {
        std::string sRecord = (m_Root / "record").string();
        std::ostringstream script;
        script << "#!/bin/sh\n"
               << "exec >/dev/null 2>&1\n"
               << "{ printf '%s\\n' \"$0\" \"$(pwd -P)\" \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
                  "done; }"
               << " > '" << sRecord << ".part'\n"
               << "mv '" << sRecord << ".part' '" << sRecord << "'\n";
        if (iSleepSeconds > 0)
            script << "sleep " << iSleepSeconds << "\n: > '" << (m_Root / "done").string() << "'\n";
        std::ofstream(path, std::ios::binary) << script.str();
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                  fs::perms::others_exec);
    }

    // Runs the launcher from the empty folder; false when it has not ended within 10 s (an old copy
    // costs one second, a first run nothing).
    bool Run(const std::vector<std::string>& vArgs)
    {
        QmChildProcess child;
        child.SetFolder((m_Root / "cwd").string());
        child.SetErrorToOutput(true);
        if (!child.StartProgram((m_Install / "launcher").string(), vArgs))
            return false;
        m_sOutput.clear();
        bool bEnded = child.ReadToEnd(m_sOutput, 10000);
        if (!bEnded)
            child.Kill();
        m_iExit = child.Wait();
        return bEnded;
    }

    // Waits (bounded) for the stand-in's record.
    bool WaitForRecord(Record& record) const { return WaitFor("record") && ReadRecord(record); }
    bool WaitFor(const char* pName) const
    {
        for (int i = 0; i < 1000 && !fs::exists(m_Root / pName); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(m_Root / pName);
    }
    bool ReadRecord(Record& record) const
    {
        std::ifstream in(m_Root / "record");
        std::string sCount;
        if (!std::getline(in, record.sProgram) || !std::getline(in, record.sFolder) ||
            !std::getline(in, sCount))
            return false;
        record.vArgs.resize(std::stoul(sCount));
        for (std::string& s : record.vArgs)
            if (!std::getline(in, s))
                return false;
        return true;
    }

    std::set<std::string> InstallNames() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(m_Install))
            names.insert(e.path().filename().string());
        return names;
    }
    bool CwdIsEmpty() const { return fs::is_empty(m_Root / "cwd"); }

    fs::path Root() const { return m_Root; }
    fs::path Install() const { return m_Install; }
    int Exit() const { return m_iExit; }
    const std::string& Output() const { return m_sOutput; }

  private:
    TempFolder m_Folder;
    fs::path m_Root = m_Folder.Path();
    fs::path m_Install;
    int m_iExit = -1;
    std::string m_sOutput;
};

const std::string kArgument = FromHex(QM_PATCHER_ARGUMENT_HEX);
} // namespace

TEST(LauncherMainTest, StartsTheCopyBesideItselfAndDoesNotWaitForIt)
{
    LauncherInstall install(true, 1);
    fs::permissions(install.Install() / "patcher.exe", fs::perms::group_write, fs::perm_options::add);
    ASSERT_TRUE(install.Run({"-p", "abc"}));
    EXPECT_EQ(0, install.Exit()) << install.Output();
    // The launcher has ended while the stand-in still sleeps.
    EXPECT_FALSE(fs::exists(install.Root() / "done"));

    Record record;
    ASSERT_TRUE(install.WaitForRecord(record));
    EXPECT_EQ((install.Install() / "_patcher.exe").string(), record.sProgram);
    EXPECT_EQ(install.Install().string(), record.sFolder);
    EXPECT_EQ((std::vector<std::string>{kArgument, "abc"}), record.vArgs);

    EXPECT_EQ(ReadFile(install.Install() / "patcher.exe"), ReadFile(install.Install() / "_patcher.exe"));
    fs::perms copy = fs::status(install.Install() / "_patcher.exe").permissions();
    EXPECT_NE(fs::perms::none, copy & fs::perms::owner_exec);
    EXPECT_EQ(fs::perms::none, copy & (fs::perms::group_write | fs::perms::others_write));
    EXPECT_EQ((std::set<std::string>{"launcher", "patcher.exe", "_patcher.exe"}), install.InstallNames());
    EXPECT_TRUE(install.CwdIsEmpty());
    EXPECT_EQ("", install.Output());
    EXPECT_TRUE(install.WaitFor("done"));
}

TEST(LauncherMainTest, HandsOnTheLastDashPValueAsOneArgument)
{
    struct Case
    {
        std::vector<std::string> vArgs;
        std::vector<std::string> vPassed;
    };
    const Case cases[] = {
        {{"-p", "a", "-p", "b"}, {kArgument, "b"}},
        {{"-p", "-p", "x"}, {kArgument, "-p"}},
        {{"-p"}, {kArgument}},
        {{}, {kArgument}},
        {{"-p", "a b"}, {kArgument, "a b"}},
        {{"-p", "x'; touch injected; \"$(touch injected)"},
         {kArgument, "x'; touch injected; \"$(touch injected)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vArgs.empty() ? std::string("no arguments") : c.vArgs.back());
        LauncherInstall install;
        ASSERT_TRUE(install.Run(c.vArgs));
        EXPECT_EQ(0, install.Exit()) << install.Output();
        Record record;
        ASSERT_TRUE(install.WaitForRecord(record));
        EXPECT_EQ(c.vPassed, record.vArgs);
        EXPECT_FALSE(fs::exists(install.Install() / "injected"));
        EXPECT_TRUE(install.CwdIsEmpty());
    }
}

TEST(LauncherMainTest, WithoutThePatcherShowsTheFailureAndStartsNothing)
{
    for (bool bPlanted : {false, true})
    {
        SCOPED_TRACE(bPlanted ? "a patcher.exe in the working folder" : "empty working folder");
        LauncherInstall install(false);
        // One in the caller's folder is never taken.
        if (bPlanted)
            install.WriteStandIn(install.Root() / "cwd" / "patcher.exe", 0);
        // A first run without an old copy ends at once instead of waiting out 21 tries.
        ASSERT_TRUE(install.Run({"-p", "abc"}));
        EXPECT_EQ(1, install.Exit());
        EXPECT_NE(std::string::npos, install.Output().find("Launcher fail !: patcher copy fail !!\n"))
            << install.Output();
        EXPECT_NE(std::string::npos, install.Output().find("GUtCopyFile::Unable to copy file "));
        EXPECT_FALSE(fs::exists(install.Root() / "record"));
        EXPECT_EQ((std::set<std::string>{"launcher"}), install.InstallNames());
    }
}

TEST(LauncherMainTest, ReplacesAReadOnlyCopyAndALeftOverAside)
{
    LauncherInstall install;
    fs::path copy = install.Install() / "_patcher.exe";
    std::ofstream(copy) << "old copy";
    fs::permissions(copy, fs::perms::owner_read);
    std::ofstream(install.Install() / "_patcher.exe_ren") << "moved aside";
    ASSERT_TRUE(install.Run({"-p", "abc"}));
    EXPECT_EQ(0, install.Exit()) << install.Output();
    EXPECT_EQ(ReadFile(install.Install() / "patcher.exe"), ReadFile(copy));
    EXPECT_EQ((std::set<std::string>{"launcher", "patcher.exe", "_patcher.exe"}), install.InstallNames());
    Record record;
    EXPECT_TRUE(install.WaitForRecord(record));
}

TEST(LauncherMainTest, ALinkInTheCopysPlaceLeavesItsTargetAlone)
{
    LauncherInstall install;
    fs::path outside = install.Root() / "outside";
    std::ofstream(outside) << "outside content";
    const fs::perms mode = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(outside, mode);
    fs::create_symlink(outside, install.Install() / "_patcher.exe");
    ASSERT_TRUE(install.Run({}));
    EXPECT_EQ(0, install.Exit()) << install.Output();
    EXPECT_EQ("outside content", ReadFile(outside));
    EXPECT_EQ(mode, fs::status(outside).permissions());
    EXPECT_FALSE(fs::is_symlink(install.Install() / "_patcher.exe"));
    EXPECT_EQ(ReadFile(install.Install() / "patcher.exe"), ReadFile(install.Install() / "_patcher.exe"));
    Record record;
    EXPECT_TRUE(install.WaitForRecord(record));
}

TEST(LauncherMainTest, RefusesADashPValueThePatcherCannotHold)
{
    LauncherInstall install;
    std::string sLong(300, 'v');
    ASSERT_TRUE(install.Run({"-p", sLong}));
    EXPECT_EQ(3, install.Exit()) << install.Output();
    EXPECT_NE(std::string::npos, install.Output().find("Launcher fail !: ")) << install.Output();
    EXPECT_EQ(std::string::npos, install.Output().find(sLong));
    EXPECT_EQ((std::set<std::string>{"launcher", "patcher.exe"}), install.InstallNames());
    EXPECT_FALSE(fs::exists(install.Root() / "record"));
}

TEST(LauncherMainTest, ACopyThatCannotRunEndsWithAFailure)
{
    LauncherInstall install;
    fs::permissions(install.Install() / "patcher.exe", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(install.Run({"-p", "abc"}));
    EXPECT_EQ(2, install.Exit()) << install.Output();
    EXPECT_TRUE(fs::exists(install.Install() / "_patcher.exe"));
    EXPECT_FALSE(fs::exists(install.Root() / "record"));
}

TEST(LauncherMainTest, ThePatcherArgumentIsNotInTheProgramAsText)
{
    std::string sProgram = ReadFile(fs::path(QM_BINARY_DIR) / "launcher");
    ASSERT_FALSE(sProgram.empty());
    EXPECT_EQ(std::string::npos, sProgram.find(kArgument));
}
