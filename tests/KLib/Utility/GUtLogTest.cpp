/*
 * Checks what GUtLog and GUtOut write, where it goes and when. A logged message can reach the
 * screen, the main file named with SetLogFile, a numbered side file and a display callback, and
 * the tests switch these separately to see that one does not disturb another. File tests create a
 * TempFolder before the log, use relative names and usually read the files back while the log
 * still exists, so text has to be readable as soon as it is logged. Where time matters, FakeClock
 * replaces waiting. debug_out is shared, so its tests run in a child process or put its level
 * back.
 */
#include "KLib/Utility/GUtLog.h"

#include "Platform/PfSettings.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// TRUE when sLine is "Y-M-D h:m:s : " (no zero padding) followed by exactly sRest.
bool IsDatedLine(const std::string& sLine, const std::string& sRest)
{
    // sscanf does not count %n in its result, so n keeps -1 unless the text matched right up to
    // the final " : ". That is why both the 6 and n are tested.
    int y, mo, d, h, mi, se, n = -1;
    if (std::sscanf(sLine.c_str(), "%4d-%2d-%2d %2d:%2d:%2d : %n", &y, &mo, &d, &h, &mi, &se, &n) != 6 || n < 0)
        return false;
    if (y < 2000 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60)
        return false;
    // A blank in a scanf format matches any amount of white space, even none, so "5:" or "5  :"
    // would get this far. Comparing the three characters before n demands exactly " : ".
    if (sLine[n - 3] != ' ' || sLine.compare(n - 3, 3, " : ") != 0)
        return false;
    // %2d also accepts "03", so the numbers are printed again without padding and compared.
    // "2023-1-4 2:3:5" comes back unchanged, while "2023-01-04 02:03:05" does not and is refused.
    std::string sDate = sLine.substr(0, n - 3);
    char szPrinted[64];
    std::snprintf(szPrinted, sizeof(szPrinted), "%d-%d-%d %d:%d:%d", y, mo, d, h, mi, se);
    return sDate == szPrinted && sLine.substr(n) == sRest;
}

// A log that writes into the current (temporary) folder and shows nothing on standard output.
struct QuietLog : GUtLog
{
    QuietLog() { SetScreenOutput(FALSE); }
};
} // namespace

// Without a main file even an enabled screen stays empty, so screen output depends on SetLogFile
// having been called. The callback gets the one DisplayMsg call, with title and formatted text
// apart and no line end; the two << values do not reach it.
TEST(GUtLogTest, BeforeLogFileNothingIsWrittenButCallbackRuns)
{
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    testing::internal::CaptureStdout();
    log.SetScreenOutput(TRUE);
    log << "text" << 5;
    log.DisplayMsg(1, "Title", "value %d", 3);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    ASSERT_EQ(1u, capture.Messages().size());
    EXPECT_EQ(1, capture.Messages()[0].iType);
    EXPECT_EQ("Title", capture.Messages()[0].sTitle);
    EXPECT_EQ("value 3", capture.Messages()[0].sText);
}

// Type 0 prints nothing, and other types go to standard error as "title: text" with a line end.
// The two bytes of page 932 must come out as the three UTF-8 bytes E3 81 82, so the text is
// converted on the way.
TEST(GUtLogTest, DefaultCallbackShowsOnlyTypesOtherThanZero)
{
    struct Case
    {
        int iType;
        const char* pShown;
    } cases[] = {{0, ""}, {1, "T: one \xE3\x81\x82\n"}, {2, "T: one \xE3\x81\x82\n"}};
    Pf::SetSetting("CODEPAGE", "932");
    for (const Case& c : cases)
    {
        // The text is in the system code page ("\x82\xA0" is one character of page 932).
        testing::internal::CaptureStderr();
        GUtLog::DefaultDisplayCallback(c.iType, "T", "one \x82\xA0");
        EXPECT_EQ(c.pShown, testing::internal::GetCapturedStderr()) << c.iType;
    }
    Pf::SetSetting("CODEPAGE", "");
}

// DisplayMsg joins title and text with one blank and ends the line unless FALSE is passed, which
// is why "Line" follows "part" directly. The << operators add nothing of their own, and the 64-bit
// value would not fit in an int. Screen and file must match byte for byte.
TEST(GUtLogTest, MessageLineGoesToMainFileAndScreen)
{
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    log.SetLogFile("client.log", FALSE);
    log.SetScreenOutput(TRUE);
    testing::internal::CaptureStdout();
    log.DisplayMsg(0, "GUtX::Do() error !", "%s", "100% sure");
    log.DisplayMsg(0, "NoLine", FALSE, "part");
    log.DisplayMsg(0, "Line", TRUE, "whole");
    log << 7 << ' ' << 2.5f << ' ' << 3u << ' ' << int64_t(-9000000000) << ' ' << uint64_t(5) << '\n';
    std::string sExpected = "GUtX::Do() error ! 100% sure\nNoLine partLine whole\n7 2.500000 3 -9000000000 5\n";
    EXPECT_EQ(sExpected, testing::internal::GetCapturedStdout());
    EXPECT_EQ(sExpected, dir.Read("client.log"));
}

// Level 0 silences the screen alone; the main file still receives the text.
TEST(GUtLogTest, LevelBelowThresholdKeepsScreenQuiet)
{
    TempFolder dir(true);
    QuietLog log;
    log.SetLogFile("client.log", FALSE);
    log.SetScreenOutput(TRUE);
    log.SetLevel(0);
    testing::internal::CaptureStdout();
    log << "quiet";
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("quiet", dir.Read("client.log"));
}

TEST(GUtLogTest, MainFileMovesOnToNumberedFilesAndCycles)
{
    TempFolder dir(true);
    QuietLog log;
    log.SetLogFile("client.log", FALSE);
    // One character more than 100000 takes the file past its limit in a single write. That write
    // is not split: all of it stays in client.log, and the change of file happens at the next
    // write.
    std::string sBig(100001, 'x');
    log << sBig.c_str();
    log << "next";
    EXPECT_TRUE(sBig == dir.Read("client.log"));
    EXPECT_EQ("next", dir.Read("client.log0"));
    // Each further file fills up and hands over; after client.log99 the counter starts at 0 again.
    for (int i = 0; i < 100; ++i)
    {
        // In round i the big string fills client.log<i> and the "n" opens the following file.
        // Round 98 puts "n" into client.log99, round 99 fills that file, and its "n" starts
        // client.log0 again, replacing the "next" text there.
        log << sBig.c_str();
        log << "n";
    }
    EXPECT_TRUE(dir.Exists("client.log99"));
    EXPECT_FALSE(dir.Exists("client.log100"));
    EXPECT_EQ("n", dir.Read("client.log0"));
    EXPECT_TRUE("n" + sBig == dir.Read("client.log99"));
}

// The program log itself, in a child process: the file layer reports its failures on it, in the middle
// of the message being logged.
TEST(GUtLogDeathTest, FailedMainFileMoveKeepsTheMessageAndIsTriedAgainLater)
{
    TempFolder dir(true);
    std::filesystem::create_directory(dir / "client.log0"); // the next numbered file cannot be opened
    // The first move fails while "Title kept message" is being logged, so the failure report and
    // the message both land in the full client.log. "third" comes one second before the retry time
    // and stays there too. "fourth" comes one second after it and opens client.log1, as the
    // blocked number 0 is passed over. _Exit skips destructors, so no clean-up code in the child
    // adds to the files read below.
    EXPECT_EXIT(
        {
            FakeClock clock;
            debug_out.SetScreenOutput(FALSE);
            debug_out.SetLogFile("client.log", FALSE);
            debug_out << std::string(100001, 'x').c_str();
            debug_out.DisplayMsg(0, 1, "Title", "kept message");
            debug_out << "second\n";
            clock.Advance(GUtLog::ROTATION_RETRY_SECONDS - 1.0);
            debug_out << "third\n";
            clock.Advance(2.0);
            debug_out << "fourth\n";
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    const std::string sMain = dir.Read("client.log");
    EXPECT_NE(sMain.find("open file client.log0 Fail!"), std::string::npos);
    const std::string sTail = "Title kept message\nsecond\nthird\n";
    // Without this check a file shorter than the tail would make the unsigned subtraction below
    // wrap around and substr throw.
    ASSERT_GE(sMain.size(), sTail.size());
    EXPECT_EQ(sMain.substr(sMain.size() - sTail.size()), sTail);
    const std::string sSide = dir.Read("Er0.log");
    // The whole side file must be this one dated line, so the report about client.log0 must not
    // appear in it.
    EXPECT_TRUE(IsDatedLine(sSide, "Title kept message\n")) << sSide;
    EXPECT_EQ(dir.Read("client.log1"), "fourth\n");
}

// The number after the type selects the side file: 1 is Er, 2 is Wr and 3 is Shutdown. These files
// need no SetLogFile call, and each message still reaches the callback once.
TEST(GUtLogTest, SideFilesAreDatedNumberedAndInCurrentFolder)
{
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    log.DisplayMsg(0, 1, "Boot:", "first %d", 1);
    log.DisplayMsg(0, 2, "Warn:", "careful");
    log.DisplayMsg(0, 3, "Bye:", "done");
    log.DisplayMsg(0, 3, "Bye:", FALSE, "no line end");
    EXPECT_TRUE(IsDatedLine(dir.Read("Er0.log"), "Boot: first 1\n")) << dir.Read("Er0.log");
    EXPECT_NE(std::string::npos, dir.Read("Wr0.log").find(" : Warn: careful\n"));
    std::string sShutdown = dir.Read("Shutdown0.log");
    EXPECT_NE(std::string::npos, sShutdown.find(" : Bye: done\n"));
    // "no line end" has 11 characters, so this compares the very end of the file and fails if a
    // line end was added after all.
    EXPECT_EQ("no line end", sShutdown.substr(sShutdown.size() - 11));
    EXPECT_EQ(GUtString("Er0.log"), log.GetSideFileName(1));
    EXPECT_EQ(4u, capture.Messages().size());
    // No main file was given, so nothing else was written.
    EXPECT_FALSE(dir.Exists("client.log"));
}

TEST(GUtLogTest, SideFileLineCarriesTheInstalledClocksLocalTime)
{
    FakeClock clock;
    // With local time set to UTC the expected text is the same on any machine.
    TimeZoneGuard zone("UTC0");
    clock.SetCalendarTime(1700000000); // 2023-11-14 22:13:20 UTC
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    log.DisplayMsg(0, 1, "Boot:", "x");
    EXPECT_EQ("2023-11-14 22:13:20 : Boot: x\n", dir.Read("Er0.log"));
}

TEST(GUtLogTest, SideFileMovesOnPastLimitAndCycles)
{
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    // Four lines of 30000 characters pass the 100000-byte limit.
    std::string sBig(30000, 'e');
    // Three lines come to a little over 90000 bytes and the fourth passes 100000, yet it is still
    // written whole to Er0.log. "small" is then the first line of Er1.log.
    for (int i = 0; i < 4; ++i)
        log.DisplayMsg(0, 1, "E", "%s", sBig.c_str());
    log.DisplayMsg(0, 1, "E", "small");
    EXPECT_NE(std::string::npos, dir.Read("Er1.log").find(" : E small\n"));
    EXPECT_EQ(std::string::npos, dir.Read("Er0.log").find("small"));
    // Er1 to Er99 take four lines each.
    for (int i = 0; i < 99 * 4; ++i)
        log.DisplayMsg(0, 1, "E", "%s", sBig.c_str());
    EXPECT_TRUE(dir.Exists("Er99.log"));
    EXPECT_FALSE(dir.Exists("Er100.log"));
    // Er99.log is full now; the next line starts Er0.log afresh.
    log.DisplayMsg(0, 1, "E", "again");
    std::string sFirst = dir.Read("Er0.log");
    EXPECT_NE(std::string::npos, sFirst.find(" : E again\n"));
    // The dated "again" line is about 30 bytes long, while the old Er0.log held over 120000, so a
    // size below 100 shows that the old content was dropped and not appended to.
    EXPECT_LT(sFirst.size(), 100u);
    EXPECT_EQ(GUtString("Er0.log"), log.GetSideFileName(1));
}

// Number 5 has no side file. The message is otherwise handled as usual, in the main file and the
// callback, and the count of regular files proves that client.log is alone in the folder.
TEST(GUtLogTest, SideFileNumberOutsideRangeWritesNoSideFile)
{
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    log.SetLogFile("client.log", FALSE);
    log.DisplayMsg(1, 5, "Five", "x");
    EXPECT_EQ("Five x\n", dir.Read("client.log"));
    EXPECT_EQ(1u, capture.Messages().size());
    std::filesystem::directory_iterator it(dir.Path());
    int iFiles = 0;
    for (const auto& entry : it)
        iFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(1, iFiles);
}

TEST(GUtLogTest, FileOutputSwitchesStopMainAndChosenSideFiles)
{
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    log.SetLogFile("client.log", FALSE);
    // With these arguments the main file and side files 1 and 2 stop, while side file 3 goes on,
    // so a shutdown line is still recorded.
    log.SetFileOutput(FALSE, TRUE);
    log.DisplayMsg(0, 1, "E", "a");
    log.DisplayMsg(0, 2, "W", "b");
    log.DisplayMsg(0, 3, "S", "c");
    EXPECT_EQ("", dir.Read("client.log"));
    EXPECT_FALSE(dir.Exists("Er0.log"));
    EXPECT_FALSE(dir.Exists("Wr0.log"));
    EXPECT_TRUE(dir.Exists("Shutdown0.log"));
    // As the client runs after start-up: main file and warnings off, errors on.
    log.SetErrorFileOutput(TRUE);
    log.DisplayMsg(0, 1, "E", "d");
    log.DisplayMsg(0, 2, "W", "e");
    EXPECT_TRUE(dir.Exists("Er0.log"));
    EXPECT_FALSE(dir.Exists("Wr0.log"));
    EXPECT_EQ("", dir.Read("client.log"));
}

// The finished text must not be used as a format a second time on its way to any output. If it
// were, "%d" and "%s" would look for arguments that do not exist and "%%" would shrink to "%".
TEST(GUtLogTest, PercentInArgumentIsWrittenUnchangedEverywhere)
{
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    log.SetLogFile("client.log", FALSE);
    log.DisplayMsg(0, 1, "P", "%s", "50%d %s %%");
    EXPECT_EQ("50%d %s %%", capture.Messages().at(0).sText);
    EXPECT_EQ("P 50%d %s %%\n", dir.Read("client.log"));
    EXPECT_NE(std::string::npos, dir.Read("Er0.log").find(" : P 50%d %s %%\n"));
}

TEST(GUtLogTest, OverlongMessageIsCutAndMarked)
{
    TempFolder dir(true);
    QuietLog log;
    LogCapture capture(log, true);
    std::string sHuge(40000, 'h');
    log.DisplayMsg(0, "T", "%s", sHuge.c_str());
    const std::string& sText = capture.Messages().at(0).sText;
    EXPECT_LT(sText.size(), 32767u);
    EXPECT_EQ("...(cut)", sText.substr(sText.size() - 8));
    // A two-byte character is never split by the cut.
    std::string sWide;
    for (int i = 0; i < 20000; ++i)
        sWide += "\x82\xA0";
    // The leading "x" moves each two-byte character to an odd offset. Taking off the 8 characters
    // of "...(cut)" must leave an odd length, one "x" plus whole pairs; an even length would mean
    // half a character was kept.
    log.DisplayMsg(0, "T", "x%s", sWide.c_str());
    const std::string& sCut = capture.Messages().at(1).sText;
    EXPECT_EQ(1u, (sCut.size() - 8) % 2);
}

// A null title or format does not reach the formatting. The caller's message is replaced by an
// error of type 1, although type 0 was passed, in the forms with and without a side file number.
TEST(GUtLogTest, NullTitleOrFormatReportsItself)
{
    QuietLog log;
    LogCapture capture(log, true);
    log.DisplayMsg(0, nullptr, "x");
    log.DisplayMsg(0, 1, "t", static_cast<const char*>(nullptr));
    ASSERT_EQ(2u, capture.Messages().size());
    for (const LogCapture::Message& m : capture.Messages())
    {
        EXPECT_EQ(1, m.iType);
        EXPECT_EQ("GUtLog::DisplayMsg() error !", m.sTitle);
        EXPECT_EQ("argument 'title' or 'describe' can't be NULL !!", m.sText);
    }
}

TEST(GUtLogTest, AppendingLogFileKeepsOldLinesAndDeleteOldRemovesPrevious)
{
    TempFolder dir(true);
    dir.Write("old.log", "before\n");
    QuietLog log;
    // FALSE as the third argument keeps what old.log already holds, and new text goes after it.
    // The later call with TRUE as second argument removes the file the log was using until then.
    log.SetLogFile("old.log", TRUE, FALSE);
    log << "after\n";
    EXPECT_EQ("before\nafter\n", dir.Read("old.log"));
    log.SetLogFile("new.log", TRUE);
    EXPECT_FALSE(dir.Exists("old.log"));
    EXPECT_TRUE(dir.Exists("new.log"));
}

TEST(GUtLogTest, LevelGuardRestoresOnlyItsOwnLevel)
{
    struct Case
    {
        int iGuardLevel;
        int iChangedTo; // -1: nobody changes the level inside the scope
        // {5, 3, 3}: the level is no longer the guard's 5 at the end of the scope, so 3 stays. {5,
        // 5, 1}: a change to the same value cannot be told apart, so 1 comes back. A guard level
        // of -1 leaves the level alone.
        int iAfter;
    } cases[] = {{5, -1, 1}, {5, 3, 3}, {-1, -1, 1}, {5, 5, 1}};
    for (const Case& c : cases)
    {
        debug_out.SetLevel(1);
        {
            GUtLogLevelGuard guard(c.iGuardLevel, 0);
            EXPECT_EQ(c.iGuardLevel >= 0 ? c.iGuardLevel : 1, debug_out.GetLevel());
            if (c.iChangedTo >= 0)
                debug_out.SetLevel(c.iChangedTo);
        }
        EXPECT_EQ(c.iAfter, debug_out.GetLevel()) << c.iGuardLevel << " " << c.iChangedTo;
    }
    // debug_out outlives this test, so its level is put back for the tests that follow.
    debug_out.SetLevel(1);
}

TEST(GUtLogTest, FlushIfDueWaitsForInterval)
{
    FakeClock clock;
    TempFolder dir(true);
    QuietLog log;
    log.SetLogFile("client.log", FALSE);
    log.SetFlushInterval(10.0f);
    // 5 seconds are within the interval of 10, and 11 seconds are past it, so FlushIfDue is called
    // once on each side. The log must still accept text afterwards.
    clock.Advance(5.0);
    log.FlushIfDue();
    clock.Advance(6.0);
    log.FlushIfDue();
    log << "still fine";
    EXPECT_EQ("still fine", dir.Read("client.log"));
}

TEST(GUtOutTest, ValuesAreWrittenAsText)
{
    GUtOut out;
    out.SetDebuggerOutput(0);
    testing::internal::CaptureStdout();
    // The typed variable selects the overload for const char*, which writes "(NULL)" for a null
    // pointer.
    const char* pNull = nullptr;
    // 18000000000000000000 is above the largest signed 64-bit value, so a signed conversion would
    // print a negative number. The wide characters must come out as UTF-8 text and not as numbers.
    out << "s" << pNull << -3 << ' ' << 4u << 'c' << 1.5f << ' ' << int64_t(-9000000000) << ' '
        << uint64_t(18000000000000000000ull) << L"\u00e9" << L'x';
    out.DisplayMsg(0, "Title", "n=%d", 5);
    out.DisplayMsg(0, nullptr, "x");
    EXPECT_EQ("s(NULL)-3 4c1.500000 -9000000000 18000000000000000000\xC3\xA9xTitle n=5\n"
              "GUtOut::DisplayMsg() error ! argument 'title' or 'describe' can't be NULL !!\n",
              testing::internal::GetCapturedStdout());
}
