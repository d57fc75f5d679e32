/*
 * Checks the crash report file in both directions against bytes assembled by hand. The helpers at
 * the top build each item of the layout without using the report class, so a change of the format
 * on either side shows up as a mismatch. The Load tests store such bytes through the compressed
 * file form and read them back through the getters, including frame limits, version and date
 * warnings and refused files. The Write test goes the other way: it fills an exception record,
 * lets the class write the file, unpacks it and compares everything after the four leading
 * strings.
 */
#include "KLib/Utility/GUtBugReport.h"

#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtTrap.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// Shifts out the low byte first, so the result is little-endian whatever the byte order of the
// host.
void Le32(std::string& s, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void Le64(std::string& s, uint64_t u)
{
    Le32(s, static_cast<uint32_t>(u));
    Le32(s, static_cast<uint32_t>(u >> 32));
}

// Text is stored as a four-byte length followed by the characters, with no terminator; an empty
// text is just four zero bytes.
void Str(std::string& s, const std::string& sText)
{
    Le32(s, static_cast<uint32_t>(sText.size()));
    s += sText;
}

// Item 5: code, flags, signal, signal code, parameter count, reserved, two parameters.
std::string RecordBytes(uint32_t dwCode, int32_t iSignal, int32_t iCode, uint64_t uParam0, uint64_t uParam1)
{
    std::string s;
    Le32(s, dwCode);
    // Flags, parameter count and the reserved field are fixed here, so a test that compares with
    // written output must set the flags to 1 and the count to 2. The record takes 6 * 4 + 2 * 8 =
    // 40 bytes.
    Le32(s, 1);
    Le32(s, static_cast<uint32_t>(iSignal));
    Le32(s, static_cast<uint32_t>(iCode));
    Le32(s, 2);
    Le32(s, 0);
    Le64(s, uParam0);
    Le64(s, uParam1);
    return s;
}

// Item 6: 23 registers, register i holding 0x100 + i.
std::string ContextBytes()
{
    std::string s;
    for (int i = 0; i < 23; ++i)
        Le64(s, 0x100 + i);
    return s;
}

std::string FrameBytes(uint64_t uAddress, uint32_t dwModule, uint64_t uOffset)
{
    // The leading 1 says that a frame follows; a 0 in its place ends the list. A frame therefore
    // takes 1 + 8 + 4 + 4 + 8 = 25 bytes.
    std::string s(1, '\x01');
    Le64(s, uAddress);
    Le32(s, dwModule);
    Le32(s, 0);
    Le64(s, uOffset);
    return s;
}

// Stores the content through the compressed file form, as the trap writes it.
void WriteCompressed(const std::string& sPath, const std::string& sContent)
{
    GUtFile file(sPath.c_str(), GUtFile::MODE_BINARY | GUtFile::MODE_WRITE | GUtFile::MODE_COMPRESS);
    // A fatal assertion needs a void function and leaves only this helper, so the calling test
    // still goes on after a failed open.
    ASSERT_TRUE(file.IsOpen());
    file.Write(sContent.data(), static_cast<unsigned int>(sContent.size()));
}

std::string ReadCompressed(const std::string& sPath)
{
    GUtFile file(sPath.c_str(), GUtFile::MODE_BINARY | GUtFile::MODE_READ | GUtFile::MODE_COMPRESS);
    std::string s;
    char c;
    // The unpacked length is not known beforehand, so bytes are taken one at a time until a read
    // delivers none.
    while (file.Read(&c, 1) == 1)
        s += c;
    return s;
}

// Puts the items in file order: four strings, record, context, frames with their end mark,
// assertion text, log tail, and the module count with its names. The build date is the program's
// own, so a test that passes the current version as well gets a file that Load has no reason to
// warn about.
std::string HandBuiltFile(int iFrames, const std::string& sAssertion, const std::string& sVersion)
{
    std::string s;
    Str(s, _GUtBugReport::GetOwnBuildDate());
    Str(s, "10:11:12");
    Str(s, sVersion);
    Str(s, "OS: test\r\n");
    s += RecordBytes(0xC0000005, 11, 1, 1, 0x10);
    s += ContextBytes();
    // Address and offset both grow with the index, so a test can tell the frames apart: frame 2
    // has address 0x5002 and offset 0x42.
    for (int i = 0; i < iFrames; ++i)
        s += FrameBytes(0x5000 + i, 0, 0x40 + i);
    s += '\0';
    Str(s, sAssertion);
    Str(s, "tail of log");
    Le32(s, 1);
    Str(s, "/no/such/module");
    return s;
}
} // namespace

TEST(GUtBugReport, LoadReadsEveryItemOfAHandBuiltFile)
{
    TempFolder folder;
    WriteCompressed(folder / "a.er", HandBuiltFile(3, "", GUtTrap::GetVersion()));
    _GUtBugReport report;
    ASSERT_EQ(1, report.Load((folder / "a.er").c_str()));
    EXPECT_STREQ(GUtTrap::GetVersion(), report.GetVersion().c_str());
    EXPECT_STREQ("OS: test\r\n", report.GetSystemInfo().c_str());
    const GUtExceptionRecord* pRecord = report.GetExceptionRecord();
    ASSERT_NE(nullptr, pRecord);
    EXPECT_EQ(0xC0000005u, pRecord->dwExceptionCode);
    EXPECT_EQ(11, pRecord->iSignal);
    EXPECT_EQ(1u, pRecord->auExceptionInformation[0]);
    EXPECT_EQ(0x10u, pRecord->auExceptionInformation[1]);
    // Register i holds 0x100 + i, so this also pins RIP to index 16 of the stored order.
    EXPECT_EQ(0x100u + 16, report.GetContext()->auRegisters[GUtThreadContext::RIP]);
    ASSERT_EQ(3, report.GetFrameCount());
    EXPECT_EQ(0x5002u, report.GetFrame(2)->uAddress);
    EXPECT_EQ(0x42u, report.GetFrame(2)->uOffset);
    // An index equal to the count gives null rather than a stale or empty frame.
    EXPECT_EQ(nullptr, report.GetFrame(3));
    // The module is not loaded here, so the frame has no address in this process.
    EXPECT_EQ(0u, report.GetLocalAddress(0));
    EXPECT_STREQ("tail of log", report.GetLastLog().c_str());
    EXPECT_STREQ("", report.GetAssertionText().c_str());
}

TEST(GUtBugReport, LoadKeepsTheFirstHundredFramesAndReadsPastTheRest)
{
    TempFolder folder;
    WriteCompressed(folder / "a.er", HandBuiltFile(150, "boom\n", GUtTrap::GetVersion()));
    _GUtBugReport report;
    ASSERT_EQ(1, report.Load((folder / "a.er").c_str()));
    EXPECT_EQ(100, report.GetFrameCount());
    // The last frame kept has index 99, which is 0x63. The texts checked below lie behind the
    // frames in the file, so they come out right only if the 50 surplus frames were read and not
    // just left.
    EXPECT_EQ(0x5063u, report.GetFrame(99)->uAddress);
    EXPECT_STREQ("boom\n", report.GetAssertionText().c_str());
    EXPECT_STREQ("tail of log", report.GetLastLog().c_str());
}

TEST(GUtBugReport, LoadWarnsOfAnotherVersionAndGoesOn)
{
    TempFolder folder;
    WriteCompressed(folder / "a.er", HandBuiltFile(1, "", "9.9.9.9"));
    LogCapture capture;
    _GUtBugReport report;
    EXPECT_EQ(1, report.Load((folder / "a.er").c_str()));
    // The build date matches, so the version warning has to be the only message, and the load
    // still succeeds.
    ASSERT_EQ(1u, capture.Messages().size());
    EXPECT_EQ(2, capture.Messages()[0].iType);
    EXPECT_EQ("_GUtBugReport::Load error !", capture.Messages()[0].sTitle);
    EXPECT_TRUE(capture.Saw("the version of this ER file's executable - " + (folder / "a.er") +
                            " is different then the version of current executable(9.9.9.9/" + GUtTrap::GetVersion() +
                            ")"));
}

TEST(GUtBugReport, BuildDatesCompareAsDatesNotAsText)
{
    struct Case
    {
        const char* pFirst;
        const char* pSecond;
        int iOrder;
    } cases[] = {
        {"Apr  1 2027", "Mar  1 2026", 1},
        {"Dec  1 2026", "Nov 30 2026", 1},
        {"Jan  9 2026", "Jan 10 2026", -1},
        {"Feb 28 2026", "Jan  3 2026", 1},
        {"Aug  4 2025", "Aug  4 2025", 0},
        {"Sep  1 2026", "Oct  1 2026", -1},
        {"not a date", "Jan  1 2026", 1}, // another form: text order
        {"Jan  1 2026", "", 1},
    };
    for (const Case& c : cases)
    {
        int iOrder = _GUtBugReport::CompareBuildDates(c.pFirst, c.pSecond);
        // Reduces the result to -1, 0 or 1, since only its sign is part of what is checked.
        EXPECT_EQ(c.iOrder, (iOrder > 0) - (iOrder < 0)) << c.pFirst << " / " << c.pSecond;
    }
}

TEST(GUtBugReport, LoadWarnsOfANewerBuildDateByTheCalendar)
{
    int iYear = 0;
    // In "Mmm dd yyyy" the year starts at offset 7.
    ASSERT_EQ(1, std::sscanf(_GUtBugReport::GetOwnBuildDate() + 7, "%d", &iYear));
    // "Apr" is the first month name in alphabetical order, so a comparison as text would tend to
    // call this date older, while by the calendar it is later than the build.
    std::string sLater = "Apr  1 " + std::to_string(iYear + 1);
    std::string sFile = HandBuiltFile(1, "", GUtTrap::GetVersion());
    // Cuts the first string with its four-byte length, so that the later date can be put in its
    // place with a length of its own.
    sFile.replace(0, 4 + std::string(_GUtBugReport::GetOwnBuildDate()).size(), "");
    std::string sDate;
    Str(sDate, sLater);
    sFile.insert(0, sDate);
    TempFolder folder;
    WriteCompressed(folder / "a.er", sFile);
    LogCapture capture;
    _GUtBugReport report;
    EXPECT_EQ(1, report.Load((folder / "a.er").c_str()));
    EXPECT_TRUE(capture.Saw("is newer then EXE file(" + sLater + "/"));
    EXPECT_FALSE(capture.Saw("is older then"));
}

TEST(GUtBugReport, LoadRefusesMissingAndShortFiles)
{
    TempFolder folder;
    _GUtBugReport report;
    EXPECT_EQ(0, report.Load((folder / "missing.er").c_str()));
    // The four strings and the 40-byte record together need more than 60 bytes, so the file ends
    // before the record is complete.
    std::string sShort = HandBuiltFile(0, "", GUtTrap::GetVersion()).substr(0, 60);
    WriteCompressed(folder / "short.er", sShort);
    LogCapture capture;
    EXPECT_EQ(0, report.Load((folder / "short.er").c_str()));
}

TEST(GUtBugReport, WriteLaysOutItemsFiveToTenAndCutsTheStackAt1025Frames)
{
    // With true the folder also serves as the working folder: app.log is found there and the
    // report is written there.
    TempFolder folder(true);
    GUtExceptionPointers pointers{};
    pointers.ExceptionRecord.dwExceptionCode = 0xC0000094;
    pointers.ExceptionRecord.dwExceptionFlags = 1;
    pointers.ExceptionRecord.iSignal = 8;
    pointers.ExceptionRecord.iSignalCode = 1;
    pointers.ExceptionRecord.dwNumberParameters = 2;
    pointers.ExceptionRecord.auExceptionInformation[0] = 0;
    pointers.ExceptionRecord.auExceptionInformation[1] = 0x1234;
    for (int i = 0; i < 23; ++i)
        pointers.ContextRecord.auRegisters[i] = 0x100 + i;
    // Five frames more than the 1025 that are written, so the cut is really reached.
    for (int i = 0; i < 1030; ++i)
        pointers.vFrames.push_back(GUtStackFrameRecord{static_cast<uint64_t>(0x5000 + i), 0, 0,
                                                       static_cast<uint64_t>(0x40 + i)});
    pointers.vModules.push_back("/no/such/module");
    // 603 bytes of log, more than the tail that the report keeps. The "END" shows that the last
    // part is kept, not the first.
    folder.Write("app.log", std::string(600, 'x') + "END");

    _GUtBugReport report;
    ASSERT_EQ(1, report.Write("logs\\app.exe", "app", &pointers, "text\n"));
    GUtString sPath = report.GetFilePath();
    std::string sName = sPath.c_str();
    // The path it names is the file written: the working folder and the name, joined the host's way.
    EXPECT_EQ(std::string::npos, sName.find('\\')) << sName;
    EXPECT_TRUE(std::filesystem::is_regular_file(sName)) << sName;
    EXPECT_EQ(std::filesystem::current_path().string(), sName.substr(0, sName.rfind('/')));
    sName = sName.substr(sName.rfind('/') + 1);
    EXPECT_EQ(0u, sName.rfind("app_", 0));
    EXPECT_EQ(std::string(".er"), sName.substr(sName.size() - 3));
    // "app_", 15 characters that differ from run to run, and ".er" make 22.
    EXPECT_EQ(4u + 15 + 3, sName.size());

    std::string sContent = ReadCompressed(folder / sName);
    // Skip the four leading strings.
    size_t uPos = 0;
    for (int i = 0; i < 4; ++i)
    {
        // Makes sure the four length bytes exist before they are indexed; a damaged length would
        // otherwise lead outside the content.
        ASSERT_LE(uPos + 4, sContent.size());
        // Plain char may be signed, so each byte goes through unsigned char to keep its upper bits
        // from spreading over the others. The top byte is widened to uint32_t before the shift
        // because a value of 0x80 or more would not fit an int.
        uint32_t uLength = static_cast<unsigned char>(sContent[uPos]) | static_cast<unsigned char>(sContent[uPos + 1]) << 8 |
                           static_cast<unsigned char>(sContent[uPos + 2]) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(sContent[uPos + 3])) << 24;
        uPos += 4 + uLength;
    }
    // The strings before this point depend on the build, the time and the host, so the exact
    // comparison starts at the record.
    std::string sExpected = RecordBytes(0xC0000094, 8, 1, 0, 0x1234) + ContextBytes();
    for (int i = 0; i < 1025; ++i)
        sExpected += FrameBytes(0x5000 + i, 0, 0x40 + i);
    sExpected += '\0';
    Str(sExpected, "text\n");
    // The tail is the last 512 bytes of the log: 509 of the 600 x and the three of "END".
    Str(sExpected, std::string(509, 'x') + "END");
    Le32(sExpected, 1);
    Str(sExpected, "/no/such/module");
    EXPECT_EQ(sExpected, sContent.substr(uPos));
}

TEST(GUtBugReport, MissingAppendLogGivesAnEmptyTail)
{
    TempFolder folder(true);
    GUtExceptionPointers pointers{};
    _GUtBugReport report;
    ASSERT_EQ(1, report.Write("r", "absent", &pointers, ""));
    EXPECT_STREQ("", report.GetLastLog().c_str());
    // Without exception pointers there is nothing to report and Write returns 0.
    EXPECT_EQ(0, report.Write("r", "absent", nullptr, ""));
}

TEST(GUtBugReport, DescribeBuildStartsWithALineFeed)
{
    TempFolder folder;
    WriteCompressed(folder / "a.er", HandBuiltFile(0, "", GUtTrap::GetVersion()));
    _GUtBugReport report;
    ASSERT_EQ(1, report.Load((folder / "a.er").c_str()));
    // HandBuiltFile stored this program's own build date and version, so the expected line can be
    // made from the same two calls.
    EXPECT_EQ(std::string("\nBuild Date: ") + _GUtBugReport::GetOwnBuildDate() + ", Ver: " + GUtTrap::GetVersion(),
              report.DescribeBuild().c_str());
}
