#include "KLib/Utility/GUtBugReport.h"
#include "KLib/Utility/GUtTrap.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string kDashes(59, '-');
} // namespace

TEST(GUtTrapSettings, DefaultsNameTheFilesAfterBugReport)
{
    GUtTrapSettings settings;
    EXPECT_STREQ("??.??.??", settings.m_szVersion);
    EXPECT_STREQ("bug_report", settings.m_szReportFilename);
    EXPECT_STREQ("", settings.m_szAppendLogFilename);
    EXPECT_EQ(0, std::string(settings.m_szInfo).find("The below data has been saved to file - '%s', \r\nplease"));
    EXPECT_EQ(1, settings.m_bDisplayType);
    EXPECT_EQ(0u, settings.m_dwDumpType);
    EXPECT_EQ(0, settings.m_bWriteDump);
}

TEST(GUtTrap, LongInfoTextIsCutNotFatal)
{
    LogCapture capture;
    std::string sSaved = GUtTrap::GetSettings().m_szInfo;
    GUtTrap::SetInfo(std::string(1100, 'i').c_str());
    EXPECT_EQ(std::string(1023, 'i'), GUtTrap::GetSettings().m_szInfo);
    GUtTrap::SetInfo(sSaved.c_str());
}

TEST(GUtTrap, NullReportFileNameMeansBugReport)
{
    std::string sSaved = GUtTrap::GetSettings().m_szReportFilename;
    GUtTrap::SetReportFilename(nullptr);
    EXPECT_STREQ("bug_report", GUtTrap::GetSettings().m_szReportFilename);
    GUtTrap::SetReportFilename(sSaved.c_str());
}

TEST(GUtNameIndexMap, NextFreeIndexFollowsTheLastOneAdded)
{
    GUtNameIndexMap map;
    EXPECT_TRUE(map.Add("a", -1));
    EXPECT_TRUE(map.Add("b", 10));
    EXPECT_TRUE(map.Add("c", -1));
    EXPECT_EQ(0, map.Find("a"));
    EXPECT_EQ(10, map.Find("b"));
    EXPECT_EQ(11, map.Find("c"));
    EXPECT_EQ(-1, map.Find("d"));
}

TEST(GUtTrap, ExceptionNamesComeFromTheTable)
{
    struct Case
    {
        uint32_t dwCode;
        const char* pTitle;
    };
    const Case cases[] = {{0xC0000005, "Access violation"}, {0xC0000094, "Divide by zero(int)"},
                          {0xC00000FD, "Stack overflow"},   {0x80000003, "Break Point"},
                          {0xC000013A, "Ctrl C Pressed"},   {0x12345678, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.pTitle, GUtTrap::GetExceptionName(c.dwCode)) << std::hex << c.dwCode;
}

TEST(GUtTrap, CrashFolderFollowsTheLastOpenLogAndStaysBelowTheWorkingFolder)
{
    struct Case
    {
        std::vector<GUtString> logs;
        const char* pExpected;
    };
    const Case cases[] = {
        {{}, ".\\crash"},
        {{"", "", ""}, ".\\crash"},
        {{"client.log", "", ""}, ".\\crash\\STAMP"},
        {{"logs\\client.log", "", "other\\Wr0.log"}, "other\\crash\\STAMP"},
        {{"logs\\client.log", "", ""}, "logs\\crash\\STAMP"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pExpected, GUtTrap::GetCrashFolder(c.logs, "STAMP").c_str());
}

TEST(GUtTrap, ReportWithoutOptionalBlocksHasTheFixedLayout)
{
    GUtString sText;
    GUtString sLastLog = "last";
    GUtTrap::BuildReport("Header", "Sym", "", "7", "    frame\r\n", &sLastLog, sText, false, false, false);
    EXPECT_EQ(kDashes + "\r\nHeader\r\n\r\nSymbol: Sym\r\nLine: 7\r\n\r\nCall Stacks:\r\n    frame\r\n\r\n" + kDashes +
                  "\r\nLastest Log Info:\r\nlast\r\n" + kDashes,
              sText.c_str());
}

TEST(GUtTrap, ReportWithEmptyPartsLeavesTheirLinesOut)
{
    GUtString sText;
    GUtString sEmptyLog;
    GUtTrap::BuildReport("", "", "", "", "", &sEmptyLog, sText, false, false, false);
    EXPECT_EQ(kDashes + "\r\n\r\n" + kDashes + "\r\n" + kDashes, sText.c_str());
    GUtString sNoLog;
    GUtTrap::BuildReport("", "", "", "", "", nullptr, sNoLog, false, false, false);
    EXPECT_EQ(kDashes + "\r\n\r\n" + kDashes, sNoLog.c_str());
}

TEST(GUtTrap, ReportWithInfoProcessAndSystemBlocks)
{
    GUtTrapSettings& settings = GUtTrap::GetSettings();
    std::string sInfo = settings.m_szInfo, sVersion = settings.m_szVersion;
    GUtTrap::SetInfo("INFO");
    GUtTrap::SetVersion("1.2.3.4");
    GUtTrap::SetBuildDate("May 5 2025 10:00");
    GUtTrap::SetProcessName("proc");
    GUtString sText;
    GUtTrap::BuildReport("H", "", "", "", "", nullptr, sText, true, true, true);
    std::string s = sText.c_str();
    EXPECT_EQ(0u, s.find("\r\nINFO\r\n\r\n\r\n" + kDashes + "\r\nH\r\n\r\n\r\n"
                         "Process Name: proc\r\nBuild Date: May 5 2025 10:00, Ver: 1.2.3.4\r\n\r\nComputer Name:"));
    EXPECT_NE(std::string::npos, s.find("\r\nSystem Infomation: \r\nOS: "));
    // Without a system-information callback the block ends with the crash time.
    size_t uTime = s.find("\r\n\r\nCrash Time: ");
    ASSERT_NE(std::string::npos, uTime);
    EXPECT_EQ(s.substr(uTime + 16 + 15), "\r\n" + kDashes);
    GUtTrap::SetInfo(sInfo.c_str());
    GUtTrap::SetVersion(sVersion.c_str());
    GUtTrap::SetBuildDate("");
    GUtTrap::SetProcessName("");
}

TEST(GUtTrap, AssertionReportNeedsTheAssertionParameter)
{
    LogCapture capture;
    GUtExceptionPointers pointers{};
    pointers.ExceptionRecord.dwExceptionCode = GUtExceptionRecord::ACCESS_VIOLATION;
    pointers.ExceptionRecord.auExceptionInformation[0] = 1;
    EXPECT_EQ(0, GUtTrap::ReportAssertion(&pointers, "", ""));
    EXPECT_TRUE(capture.Messages().empty());
}

TEST(GUtTrap, StackTextStaysWithinItsBudget)
{
    TempFolder folder(true);
    GUtExceptionPointers pointers{};
    for (int i = 0; i < 10; ++i)
        pointers.vFrames.push_back(GUtStackFrameRecord{static_cast<uint64_t>(0x1000 + i), 0, 0, 0});
    pointers.vModules.push_back("/no/such/module");
    _GUtBugReport report;
    ASSERT_EQ(1, report.Write("r", "", &pointers, ""));
    // Frames that cannot be resolved give "    \r\n", 6 bytes each.
    GUtString sText;
    GUtTrap::FormatStackText(sText, report, 20);
    EXPECT_STREQ("    \r\n    \r\n    \r\n", sText.c_str());
    GUtString sAll;
    GUtTrap::FormatStackText(sAll, report, 4096);
    EXPECT_EQ(60, sAll.Length());
}

TEST(GUtTrap, InfoTextTurnsItsEscapesIntoLineEndsButNotThoseOfThePath)
{
    struct Case
    {
        const char* pInfo;
        const char* pPath;
        const char* pWant;
    } cases[] = {
        {"Saved to '%s'.\\r\\nThanks", "/w\\r.er", "Saved to '/w\\r.er'.\r\nThanks"},
        {"%s\\n%s", "\\n", "\\n\n\\n"},
        {"no path", "x", "no path"},
        {"", "x", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pWant, GUtTrap::ExpandInfoText(c.pInfo, c.pPath)) << c.pInfo;
}
