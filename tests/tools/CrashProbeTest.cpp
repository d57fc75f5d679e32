// The crash trap end to end: a real process dies and leaves its files; the viewer reads them back.
#include "Platform/PfProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
const std::string kProbe = std::string(QM_BINARY_DIR) + "/tools/crashprobe/crashprobe";

// Gives the child's exit code, or -1 when it did not start, which is neither 0 nor one of the 128
// + signal codes. The tests look for the probe's output in the folder passed here.
int RunProbe(const TempFolder& folder, const std::vector<std::string>& vArgs)
{
    int iPid = Pf::StartProcess(kProbe, vArgs, folder.Path());
    return iPid > 0 ? Pf::WaitProcess(iPid) : -1;
}

// Files directly in a folder with the given extension.
std::vector<std::filesystem::path> FilesWith(const std::filesystem::path& folder, const std::string& sExtension)
{
    std::vector<std::filesystem::path> v;
    // A folder that was never made gives an empty list, where the iterator would throw, so the
    // caller's size check reports the failure.
    if (!std::filesystem::is_directory(folder))
        return v;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == sExtension)
            v.push_back(entry.path());
    return v;
}

std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> v;
    if (!std::filesystem::is_directory(folder))
        return v;
    // The iteration order is unspecified; the tests use entry 0 only after asserting that there is
    // exactly one.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_directory())
            v.push_back(entry.path());
    return v;
}
} // namespace

TEST(CrashProbe, NullWriteLeavesFilesInStampedCrashFolderAndViewerNamesTheFunction)
{
    TempFolder folder;
    int iCode = RunProbe(folder, {"null"});
    EXPECT_EQ(128 + 11, iCode); // the process still ends with its own SIGSEGV

    // The temporary folder is new for this test, so one crash must give exactly one stamped
    // folder.
    std::vector<std::filesystem::path> vStamps = Subfolders(std::filesystem::path(folder.Path()) / "crash");
    ASSERT_EQ(1u, vStamps.size());
    EXPECT_EQ(15u, vStamps[0].filename().string().size()); // YYYYMMDD-hhmmss
    std::vector<std::filesystem::path> vEr = FilesWith(vStamps[0], ".er");
    ASSERT_EQ(1u, vEr.size());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with this prefix.
    EXPECT_EQ(0u, vEr[0].filename().string().rfind("crashprobe_", 0));
    EXPECT_EQ(1u, FilesWith(vStamps[0], ".dmp").size());
    EXPECT_TRUE(std::filesystem::exists(vStamps[0] / "crashprobe.log"));

    std::string sShown = folder.Read("probe_err.txt");
    EXPECT_NE(std::string::npos, sShown.find("Access Violation: "));
    // The line end belongs to the match: without it, a longer address beginning with 0x0 would
    // pass as well.
    EXPECT_NE(std::string::npos, sShown.find("Illegal memory write at address 0x0\r\n"));
    EXPECT_NE(std::string::npos, sShown.find("Symbol: CrashProbeWriteNull\r\n"));
    EXPECT_NE(std::string::npos, sShown.find("Call Stacks:\r\n    CrashProbeWriteNull   (File: "));
    EXPECT_NE(std::string::npos, sShown.find("Process Name: crashprobe\r\n"));

    // The viewer, a separate run of the same executable, resolves the stored frames itself.
    TempFolder viewer;
    // The viewer runs in its own folder so that its probe_err.txt cannot be mixed up with the one
    // the crashing run left.
    ASSERT_EQ(0, RunProbe(viewer, {"debug", vEr[0].string()}));
    std::string sViewed = viewer.Read("probe_err.txt");
    // The viewer's title has a space before the exclamation mark, unlike the title the crashing
    // process shows.
    EXPECT_NE(std::string::npos, sViewed.find("Access Violation !: -----------------------------------------------------------\r\n"
                                              "Illegal memory write at address 0x0\r\n\r\n"
                                              "Symbol: CrashProbeWriteNull\r\n"));
    EXPECT_NE(std::string::npos, sViewed.find("Call Stacks:\r\n    CrashProbeWriteNull   (File: "));
    EXPECT_NE(std::string::npos, sViewed.find("\r\n\r\n\nBuild Date: "));
    EXPECT_NE(std::string::npos, sViewed.find(", Ver: 1.0.0.1\r\n\r\nSystem Information: \r\nOS: "));
}

TEST(CrashProbe, ReportCarriesTheTailOfTheErrorFileTheLogWrote)
{
    TempFolder folder;
    EXPECT_EQ(128 + 11, RunProbe(folder, {"logged"}));
    ASSERT_TRUE(folder.Exists("Er0.log"));
    std::string sShown = folder.Read("probe_err.txt");
    size_t uTail = sShown.find("Lastest Log Info:\r\n");
    ASSERT_NE(std::string::npos, uTail) << sShown;
    // The search starts at the log heading, so the words must stand in the log section and not
    // merely somewhere earlier in the report.
    EXPECT_NE(std::string::npos, sShown.find("CrashProbe: the last words before the crash", uTail));

    std::vector<std::filesystem::path> vStamps = Subfolders(std::filesystem::path(folder.Path()) / "crash");
    ASSERT_EQ(1u, vStamps.size());
    std::vector<std::filesystem::path> vEr = FilesWith(vStamps[0], ".er");
    ASSERT_EQ(1u, vEr.size());
    // The viewer gets nothing but the path of the .er file and starts in a fresh folder, which
    // holds no Er0.log.
    TempFolder viewer;
    ASSERT_EQ(0, RunProbe(viewer, {"debug", vEr[0].string()}));
    EXPECT_NE(std::string::npos, viewer.Read("probe_err.txt").find("the last words before the crash"));
}

TEST(CrashProbe, FailedAssertionGivesItsOwnReport)
{
    TempFolder folder;
    int iCode = RunProbe(folder, {"assert"});
    // Only a failing exit is required here; the exact code is left open, unlike in the signal
    // tests.
    EXPECT_NE(0, iCode);
    std::string sShown = folder.Read("probe_err.txt");
    EXPECT_NE(std::string::npos, sShown.find("Assertion Failed!: "));
    EXPECT_NE(std::string::npos, sShown.find("-----------------------------------------------------------\r\n"
                                             "Assertion failed, exp: \"iValue == 2\" in "));
    // An assertion report has no symbol line; the failing function is looked for as an indented
    // entry instead.
    EXPECT_EQ(std::string::npos, sShown.find("Symbol: "));
    EXPECT_NE(std::string::npos, sShown.find("    CrashProbeFailAssertion"));
    std::vector<std::filesystem::path> vStamps = Subfolders(std::filesystem::path(folder.Path()) / "crash");
    ASSERT_EQ(1u, vStamps.size());
    std::vector<std::filesystem::path> vEr = FilesWith(vStamps[0], ".er");
    ASSERT_EQ(1u, vEr.size());

    TempFolder viewer;
    ASSERT_EQ(0, RunProbe(viewer, {"debug", vEr[0].string()}));
    std::string sViewed = viewer.Read("probe_err.txt");
    EXPECT_NE(std::string::npos, sViewed.find("Assertion Fail !: -----------------------------------------------------------\r\n"
                                              "Assertion failed, exp: \"iValue == 2\" in "));
}

// Calling exit() while the trap is still installed counts as a failure: the run must end with a
// nonzero code and an assertion on s_bExit.
TEST(CrashProbe, ExitBeforeUninstallReportsAnAssertion)
{
    TempFolder folder;
    EXPECT_NE(0, RunProbe(folder, {"exit"}));
    std::string sShown = folder.Read("probe_err.txt");
    EXPECT_NE(std::string::npos,
              sShown.find("Assertion Info.: \"Program terminal by exception exit(), Please check  check data\""));
    EXPECT_NE(std::string::npos, sShown.find("Assertion failed, exp: \"s_bExit\" in "));
}

TEST(CrashProbe, CleanRunAfterUninstallWritesNoCrashFiles)
{
    TempFolder folder;
    EXPECT_EQ(0, RunProbe(folder, {"none"}));
    EXPECT_FALSE(folder.Exists("crash"));
    // The whole text is compared, so a single stray line of output would fail the test.
    EXPECT_EQ("", folder.Read("probe_err.txt"));
}

TEST(CrashProbe, ViewerOfAMissingFileShowsNothing)
{
    TempFolder folder;
    // Nothing has written this file. The viewer still has to end with 0 and show no report.
    EXPECT_EQ(0, RunProbe(folder, {"debug", folder / "missing.er"}));
    EXPECT_EQ(std::string::npos, folder.Read("probe_err.txt").find("Access Violation"));
}

TEST(CrashProbe, ThreeLeakedBlocksAreListedInTheLeakReportAndItsStampedCopy)
{
    TempFolder folder;
    ASSERT_EQ(0, RunProbe(folder, {"leak"}));
    std::string sReport = folder.Read("memory_leak_Client.log");
    size_t uCount = 0;
    // Each listed block has this text once; going on from u + 1 finds the next one, and npos ends
    // the loop.
    for (size_t u = sReport.find(" bytes, alloc seq:"); u != std::string::npos; u = sReport.find(" bytes, alloc seq:", u + 1))
        ++uCount;
    EXPECT_EQ(3u, uCount);
    EXPECT_NE(std::string::npos, sReport.find("CrashProbe.cpp("));
    // The counter equals the number of leaked blocks, so the three leaks are also the only
    // allocations counted in this run.
    EXPECT_NE(std::string::npos, sReport.find("\nLast Alloc sequence counter:3\nReport end."));
    std::vector<std::filesystem::path> vStamps = Subfolders(std::filesystem::path(folder.Path()) / "memory_leak");
    ASSERT_EQ(1u, vStamps.size());
    EXPECT_TRUE(std::filesystem::exists(vStamps[0] / "memory_leak_Client.log"));
    EXPECT_NE(std::string::npos, folder.Read("probe_err.txt").find("memory leak report:: There are memory leaks"));

    // The byte total is that of the listed blocks.
    long lListed = 0;
    // The marker is 7 characters long, so the number starts at u + 7, and stol stops at the first
    // character that is not a digit.
    for (size_t u = sReport.find(":  >>  "); u != std::string::npos; u = sReport.find(":  >>  ", u + 1))
        lListed += std::stol(sReport.substr(u + 7));
    const std::string sErr = folder.Read("probe_err.txt");
    const std::string sTotal = "KLib memory system:: There are ";
    size_t uTotal = sErr.find(sTotal);
    ASSERT_NE(std::string::npos, uTotal) << sErr;
    // A sum of zero would mean that no sizes were found in the list, and the comparison below
    // would then prove nothing about them.
    EXPECT_GT(lListed, 0);
    // The text after the number is 23 characters long. For a sum of 48 the cut takes 2 + 23 = 25
    // characters, so a printed 480 would not match.
    EXPECT_EQ(std::to_string(lListed) + " bytes of memory leaks!",
              sErr.substr(uTotal + sTotal.size(), std::to_string(lListed).size() + 23));
}

TEST(CrashProbe, CleanRunWithRecordingWritesNoLeakReport)
{
    TempFolder folder;
    ASSERT_EQ(0, RunProbe(folder, {"clean"}));
    EXPECT_FALSE(folder.Exists("memory_leak_Client.log"));
    EXPECT_FALSE(folder.Exists("memory_leak"));
}

TEST(CrashProbe, DivisionByZeroGetsTheExceptionReportWithItsTitle)
{
    TempFolder folder;
    // Signal 8 is SIGFPE, so 136 shows that the process still dies of its own signal after the
    // report. The same pattern gives 134 for SIGABRT in the abort test.
    EXPECT_EQ(128 + 8, RunProbe(folder, {"divide"}));
    std::string sShown = folder.Read("probe_err.txt");
    EXPECT_NE(std::string::npos, sShown.find("Divide by zero(int): "));
    EXPECT_NE(std::string::npos, sShown.find("(SIGFPE, code 1)\r\n\r\nSymbol: CrashProbeDivide\r\n"));
}

TEST(CrashProbe, AbortShowsItsMessageAndAnAssertionReport)
{
    TempFolder folder;
    EXPECT_EQ(128 + 6, RunProbe(folder, {"abort"}));
    std::string sShown = folder.Read("probe_err.txt");
    EXPECT_NE(std::string::npos,
              sShown.find("Assertion Info.: \"Application terminated by abort(), please check the log or the console "
                          "for more information\""));
    EXPECT_NE(std::string::npos, sShown.find("Assertion Failed!: "));
    EXPECT_NE(std::string::npos, sShown.find("Assertion failed, exp: \"0\" in "));
}

TEST(CrashProbe, ConfiguredDumpTypesReachTheDumpAndTheLog)
{
    TempFolder folder;
    // The settings must be in place before the probe starts. The unknown name stands in the middle
    // to show that the names after it are still read.
    folder.Write("probe.cfg", "MINIDUMPTYPE = MiniDumpWithDataSegs, NoSuchType, MiniDumpWithFullMemory;\n");
    EXPECT_EQ(128 + 11, RunProbe(folder, {"null"}));
    // With this configuration the dump is expected directly in the run folder, not in a stamped
    // crash folder; FilesWith does not look into subfolders.
    std::vector<std::filesystem::path> vDumps = FilesWith(folder.Path(), ".dmp");
    ASSERT_EQ(1u, vDumps.size());
    std::string sDump = folder.Read(vDumps[0].filename().string());
    // 16 bytes are enough to keep every substr below from throwing: a cut starting exactly at the
    // end is empty and simply fails its comparison.
    ASSERT_GE(sDump.size(), 16u);
    // The explicit lengths are needed because the literals contain zero bytes, at which a plain
    // string constructor would stop.
    EXPECT_EQ(std::string("QMDUMP\0\0", 8), sDump.substr(0, 8));
    EXPECT_EQ(std::string("\x01\0\0\0", 4), sDump.substr(8, 4));
    // In the Windows enumeration the two valid types are 1 and 2; combined they give the 3 stored
    // here, low byte first.
    EXPECT_EQ(std::string("\x03\0\0\0", 4), sDump.substr(12, 4));
    // Exception record: the access violation code first.
    EXPECT_EQ(std::string("\x05\0\0\xC0", 4), sDump.substr(16, 4));
    std::string sWarnings = folder.Read("Wr0.log");
    EXPECT_NE(std::string::npos, sWarnings.find("MiniDump with MiniDumpWithDataSegs"));
    EXPECT_NE(std::string::npos, sWarnings.find("MiniDump with MiniDumpWithFullMemory"));
    // Accepted types are logged by name, while the unknown one must leave no trace in the
    // warnings.
    EXPECT_EQ(std::string::npos, sWarnings.find("NoSuchType"));
}

TEST(CrashProbe, UncaughtExceptionAndPureCallEndInAssertionReports)
{
    struct Case
    {
        const char* pMode;
        const char* pExpected;
    };
    const Case cases[] = {
        {"throw", "Assertion failed, exp: \"0\" in "},
        {"pure", "Assertion failed, exp: \"0 && \"pure virtual function called, check dump file for more "
                 "information\"\" in "},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        // Each mode gets a fresh folder, so the text read below cannot come from the case before
        // it.
        EXPECT_NE(0, RunProbe(folder, {c.pMode})) << c.pMode;
        std::string sShown = folder.Read("probe_err.txt");
        EXPECT_NE(std::string::npos, sShown.find("Assertion Failed!: ")) << c.pMode;
        EXPECT_NE(std::string::npos, sShown.find(c.pExpected)) << c.pMode;
    }
}

TEST(CrashProbe, StackOverflowIsReportedFromTheAlternateStack)
{
    TempFolder folder;
    // The signal is the same 11 as for a null write; only the report's title tells the two apart.
    // With the normal stack used up, the handler can run only on a separate one.
    EXPECT_EQ(128 + 11, RunProbe(folder, {"overflow"}));
    std::string sShown = folder.Read("probe_err.txt");
    EXPECT_NE(std::string::npos, sShown.find("Stack overflow: "));
    EXPECT_NE(std::string::npos, sShown.find("Symbol: CrashProbeRecurse\r\n"));
    EXPECT_EQ(1u, Subfolders(std::filesystem::path(folder.Path()) / "crash").size());
}

TEST(CrashProbe, CrashCallbackFollowsAccessViolationsAndAssertionsOnly)
{
    struct Case
    {
        const char* pMode;
        bool bCalled;
    } cases[] = {{"null", true}, {"assert", true}, {"divide", false}};
    // The divide row is the counter-check: that run also gives a report, as its own test shows,
    // yet the callback must stay silent.
    for (const Case& c : cases)
    {
        TempFolder folder;
        // The exit code is ignored because the tests above already check it for these three modes.
        RunProbe(folder, {c.pMode});
        bool bCalled = folder.Read("probe_err.txt").find("crash callback called\n") != std::string::npos;
        EXPECT_EQ(c.bCalled, bCalled) << c.pMode;
    }
}
