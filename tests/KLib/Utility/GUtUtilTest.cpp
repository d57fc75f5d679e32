/*
 * Checks a mixed set of helpers: random numbers, bit and byte arithmetic, starting programs,
 * system descriptions, locale names, archiving and copying files, message boxes and sleeping.
 * Tests that depend on chance seed the generator first, and those that depend on time install a
 * FakeClock. File tests work in a TempFolder, and the process tests start this same executable
 * again in a child role that writes down the arguments it received. Settings and switches shared
 * by the whole process are put back at the end of the test that changes them.
 */
#include "KLib/Utility/GUtUtil.h"

#include "KLib/Utility/GUtRand.h"
#include "Platform/PfProcess.h"
#include "Platform/PfSettings.h"
#include "support/FakeClock.h"
#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Writes its arguments after the first, each ended by a NUL, to the file named first.
int WriteArgs(const std::vector<std::string>& vArgs)
{
    // at() throws when there is no file name, which fails the child instead of writing nowhere.
    std::ofstream out(vArgs.at(0), std::ios::binary);
    for (size_t i = 1; i < vArgs.size(); ++i)
        out << vArgs[i] << '\0';
    // Any value but 0 makes the wait in the parent test fail.
    return out ? 0 : 3;
}
// The initializer runs before main, so the role is known by the time a child started from this
// executable looks it up.
const bool s_bRoles = QmRegisterChildRole("util-write-args", WriteArgs);

// The one entry of a folder whose name matches the pattern; "" when there is not exactly one.
std::string FindOne(const std::string& sFolder, const std::string& sPattern)
{
    std::vector<std::string> vFound;
    for (const auto& e : std::filesystem::directory_iterator(sFolder))
    {
        // regex_match needs the whole name to fit, so patterns are not found in the middle of
        // longer names.
        if (std::regex_match(e.path().filename().string(), std::regex(sPattern)))
            vFound.push_back(e.path().string());
    }
    // Two matches count as failure too, which catches a function that produced more than one
    // result.
    return vFound.size() == 1 ? vFound[0] : std::string();
}

// Member names of a gzip-compressed tar file: 512-byte headers with the name at 0 and the octal size
// at 124, each followed by the content rounded up to 512 bytes.
std::vector<std::string> ReadTarNames(const std::string& sPath)
{
    std::vector<std::string> vNames;
    gzFile f = gzopen(sPath.c_str(), "rb");
    if (!f)
        return vNames;
    char header[512];
    // A tar file ends with blocks of zeros, so an empty name marks the end; a short read ends the
    // loop as well.
    while (gzread(f, header, 512) == 512 && header[0] != '\0')
    {
        // A name that fills all 100 bytes has no NUL behind it, so the length has to be bounded.
        vNames.emplace_back(header, strnlen(header, 100));
        // The copy into a string ends the 12-byte field before strtol reads it.
        long lSize = std::strtol(std::string(header + 124, 12).c_str(), nullptr, 8);
        // Rounds up to whole blocks: 0 stays 0, 1 becomes 512, 512 stays 512 and 513 becomes 1024.
        long lSkip = (lSize + 511) / 512 * 512;
        std::vector<char> skip(static_cast<size_t>(lSkip));
        if (lSkip && gzread(f, skip.data(), static_cast<unsigned>(lSkip)) != lSkip)
            break;
    }
    gzclose(f);
    return vNames;
}
} // namespace

// The generator's sequence from seed 1 starts 41, 18467, 6334, 26500.
TEST(GUtUtilTest, RandIntRoundsTheScaledRoll)
{
    // Each call below uses up one number of the sequence, so their order is part of the
    // expectation.
    GUtSRand(1);
    EXPECT_EQ(0, GUtRandInt(0, 100));    // 41/32768 * 100 + 0.5 = 0.63
    EXPECT_EQ(56, GUtRandInt(0, 100));   // 56.36 + 0.5
    EXPECT_EQ(29, GUtRandInt(10, 110));  // 10 + 19.33 + 0.5
    // The sum is -18.63, and -19 shows that it is rounded down, not cut towards zero, which would
    // give -18.
    EXPECT_EQ(-19, GUtRandInt(-100, 0)); // -100 + 80.87 + 0.5
}

TEST(GUtUtilTest, RandIntOfOneValueIsThatValue)
{
    GUtSRand(7);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(5, GUtRandInt(5, 5));
}

// Adding 0.5 before rounding down gives the two end values only half a step each. For 0 to 2 the
// roll times 2 plus 0.5 yields 0 below a roll of 0.25, 2 from 0.75 on and 1 between, so the shares
// are 1/4, 1/2 and 1/4. For 0 to 1 both values are ends and share equally.
TEST(GUtUtilTest, RandIntEndsHaveHalfTheWeight)
{
    GUtSRand(12345);
    const int kDraws = 120000;
    int aCount2[2] = {}, aCount3[3] = {};
    for (int i = 0; i < kDraws; ++i)
    {
        int v = GUtRandInt(0, 1);
        ASSERT_TRUE(v == 0 || v == 1);
        ++aCount2[v];
    }
    for (int i = 0; i < kDraws; ++i)
    {
        int v = GUtRandInt(0, 2);
        ASSERT_TRUE(v >= 0 && v <= 2);
        ++aCount3[v];
    }
    // The tolerance is 1200 of 120000 draws, far wider than chance would move a count, and the
    // fixed seed makes the result repeatable.
    EXPECT_NEAR(kDraws / 2, aCount2[0], kDraws / 100);
    EXPECT_NEAR(kDraws / 4, aCount3[0], kDraws / 100);
    EXPECT_NEAR(kDraws / 2, aCount3[1], kDraws / 100);
    EXPECT_NEAR(kDraws / 4, aCount3[2], kDraws / 100);
}

TEST(GUtUtilTest, RandChanceComparesWithTheRoll)
{
    GUtSRand(1);
    EXPECT_FALSE(GUtRandChance(0.001f)); // roll 0.00125
    // Seeding again repeats the same roll of 41/32768, so only the chance differs between the two
    // checks.
    GUtSRand(1);
    EXPECT_TRUE(GUtRandChance(0.002f));
    GUtSRand(99);
    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_FALSE(GUtRandChance(0.0f));
        ASSERT_FALSE(GUtRandChance(-1.0f));
        ASSERT_TRUE(GUtRandChance(1.0f));
    }
}

TEST(GUtUtilTest, RandFloatScalesTheRoll)
{
    GUtSRand(1);
    // The first roll is 41/32768, spread over the width 2 of the range and added to its lower end.
    EXPECT_FLOAT_EQ(1.0f + 2.0f * 41.0f / 32768.0f, GUtRandFloat(1.0f, 3.0f));
    GUtSRand(5);
    for (int i = 0; i < 1000; ++i)
    {
        float f = GUtRandFloat(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
}

TEST(GUtUtilTest, BitLengthCountsHalvings)
{
    // The result is the number of halvings until the value is 0, so it steps up at each power of
    // two: 255 needs 8 and 256 needs 9. The last case is the largest int.
    struct Case
    {
        int iVal, iBits;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {255, 8}, {256, 9}, {0x7FFFFFFF, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(c.iBits, GUtBitLength(c.iVal)) << c.iVal;
}

TEST(GUtUtilDeathTest, BitLengthOfZeroIsABrokenInvariant)
{
    // Zero and negative values stop the program instead of returning a length, so callers must
    // check first.
    EXPECT_DEATH(GUtBitLength(0), "iVal > 0");
    EXPECT_DEATH(GUtBitLength(-4), "iVal > 0");
}

TEST(GUtUtilTest, OffsetBytesCycleThroughTheDigits)
{
    // Byte i is shifted by character i modulo the key length, and a non-digit shifts by 0 but
    // still takes its turn. Down gives 0x00 - 1 = 0xFF by wrapping, 0xFF unchanged, 0x10 - 9 =
    // 0x07, 0x20 - 1 = 0x1F and 0x80 unchanged.
    const BYTE abIn[5] = {0x00, 0xFF, 0x10, 0x20, 0x80};
    // Digits 1, 0 (a non-digit), 9, then again from the first.
    const BYTE abDown[5] = {0xFF, 0xFF, 0x07, 0x1F, 0x80};
    const BYTE abUp[5] = {0x01, 0xFF, 0x19, 0x21, 0x80};
    BYTE abOut[5], abBack[5];
    ASSERT_EQ(1, GUtOffsetBytesDown(abOut, abIn, 5, "1a9"));
    EXPECT_EQ(0, std::memcmp(abDown, abOut, 5));
    // With the same key, up undoes down, including the byte that wrapped.
    ASSERT_EQ(1, GUtOffsetBytesUp(abBack, abOut, 5, "1a9"));
    EXPECT_EQ(0, std::memcmp(abIn, abBack, 5));
    ASSERT_EQ(1, GUtOffsetBytesUp(abOut, abIn, 5, "1a9"));
    EXPECT_EQ(0, std::memcmp(abUp, abOut, 5));
}

TEST(GUtUtilTest, OffsetBytesRefuseMissingInput)
{
    BYTE abIn[2] = {1, 2}, abOut[2] = {7, 7};
    EXPECT_EQ(0, GUtOffsetBytesDown(nullptr, abIn, 2, "1"));
    EXPECT_EQ(0, GUtOffsetBytesDown(abOut, nullptr, 2, "1"));
    EXPECT_EQ(0, GUtOffsetBytesUp(abOut, abIn, 0, "1"));
    EXPECT_EQ(0, GUtOffsetBytesUp(abOut, abIn, -1, "1"));
    EXPECT_EQ(0, GUtOffsetBytesUp(abOut, abIn, 2, ""));
    EXPECT_EQ(0, GUtOffsetBytesUp(abOut, abIn, 2, nullptr));
    // A refused call returns 0 before it writes, so the preset output survives.
    EXPECT_EQ(7, abOut[0]);
}

TEST(GUtUtilTest, StartedProcessGetsEachArgumentAsGiven)
{
    TempFolder tmp;
    std::string sSelf = QmSelfPath(), sFlag = QmChildRoleFlag("util-write-args"), sOut = tmp / "args";
    // The flag and the file name are used up by the child role, so four arguments come back. Their
    // blanks, quotes and $(id) would be split or run by a shell; arriving unchanged, they show
    // that none is involved. The null pointer ends the list.
    const char* apArgs[] = {sFlag.c_str(), sOut.c_str(), "-p", "a b", "x\";rm -rf /;\"", "$(id)", nullptr};
    int iPid = GUtStartProcess(sSelf.c_str(), apArgs);
    ASSERT_GT(iPid, 0);
    // The child has to be finished before its file is read.
    ASSERT_EQ(0, Pf::WaitProcess(iPid));
    std::ifstream in(sOut, std::ios::binary);
    std::vector<std::string> vGot;
    std::string s;
    while (std::getline(in, s, '\0'))
        vGot.push_back(s);
    EXPECT_EQ((std::vector<std::string>{"-p", "a b", "x\";rm -rf /;\"", "$(id)"}), vGot);

    // A program that cannot be started is reported to the caller as 0, not as a child that exits
    // at once.
    EXPECT_EQ(0, GUtStartProcess("/nonexistent/program", nullptr));
    EXPECT_EQ(0, GUtStartProcess(nullptr, apArgs));
}

TEST(GUtUtilTest, StartedProcessPathIsMappedAsAGamePath)
{
    TempFolder tmp;
    std::filesystem::create_directories(tmp / "Bin");
    // The link has mixed-case names, while the path used below differs in case and has
    // backslashes, so it works only if the function maps both.
    std::filesystem::create_symlink(QmSelfPath(), tmp / "Bin/Child");
    std::string sFlag = QmChildRoleFlag("util-write-args"), sOut = tmp / "args";
    std::string sProgram = tmp / "BIN/child";
    // Only the program path is rewritten; the output path among the arguments keeps its slashes,
    // as arguments are passed on unmapped.
    std::replace(sProgram.begin(), sProgram.end(), '/', '\\');
    const char* apArgs[] = {sFlag.c_str(), sOut.c_str(), "mapped", nullptr};
    int iPid = GUtStartProcess(sProgram.c_str(), apArgs);
    ASSERT_GT(iPid, 0) << sProgram;
    ASSERT_EQ(0, Pf::WaitProcess(iPid));
    std::ifstream in(sOut, std::ios::binary);
    std::string s;
    EXPECT_TRUE(std::getline(in, s, '\0'));
    EXPECT_EQ("mapped", s);
}

TEST(GUtUtilTest, MemoryStatusIsFilledAtConstruction)
{
    GUtMemoryStatus m;
    // The structure carries its own size, as callers of the Windows structure of this shape
    // expect.
    EXPECT_EQ(sizeof(GUtMemoryStatus), m.dwLength);
    EXPECT_GT(m.ullTotalPhys, 0u);
    EXPECT_LE(m.ullAvailPhys, m.ullTotalPhys);
    EXPECT_GT(m.ullAvailVirtual, 0u);
}

#if defined(__x86_64__)
TEST(GUtUtilTest, CpuInfoReadsTheProcessorOnFirstUse)
{
    GUtCpuInfo cpu;
    EXPECT_EQ(GUtCpuInfo::STATUS_READ, cpu.GetStatus());
    // The processor delivers its vendor name as 12 bytes in three registers.
    EXPECT_EQ(12u, std::strlen(cpu.GetVendor()));
    EXPECT_NE(0u, cpu.GetSignature());
    // The brand text comes in three parts of 16 bytes, and 48 is thus its upper limit.
    EXPECT_LE(std::strlen(cpu.GetBrand()), 48u);
    EXPECT_NE(0u, cpu.GetFeatures(0) & (1u << 25)); // every x86-64 processor has SSE
    EXPECT_EQ(0u, cpu.GetFeatures(2));
}
#endif

TEST(GUtUtilTest, SystemKeysStartEnabled)
{
    EXPECT_TRUE(GUtGetSystemKeysEnabled());
    GUtEnableSystemKeys(true, nullptr);
    EXPECT_TRUE(GUtGetSystemKeysEnabled());
    GUtEnableSystemKeys(false, nullptr);
    EXPECT_FALSE(GUtGetSystemKeysEnabled());
    // The switch belongs to the whole process, so it goes back to enabled for later tests.
    GUtEnableSystemKeys(true, nullptr);
    EXPECT_TRUE(GUtGetSystemKeysEnabled());
}

TEST(GUtUtilTest, RegistryStringReadsOnlyTextThatFitsTheBuffer)
{
    TempFolder tmp;
    {
        // The block closes the stream, so the file is complete on disk before the setting points
        // to it.
        std::ofstream out(tmp / "registry.txt", std::ios::binary);
        out << "[SOFTWARE\\Pellmoor\\Qm]\n"
            << "Name = sz:Qm Online\n"
            << "Fits = sz:" << std::string(255, 'f') << "\n"
            << "TooLong = sz:" << std::string(256, 't') << "\n"
            << "InstallType = dword:5\n";
    }
    Pf::SetSetting("REGISTRY", tmp / "registry.txt");
    // 255 characters are read and 256 are refused, which leaves one byte of a 256-byte buffer for
    // the final NUL. A number, a missing name, a missing key and a null key fail too.
    struct Case
    {
        const char* pKey;
        const char* pName;
        bool bOk;
        std::string sText;
    } cases[] = {
        {"SOFTWARE\\Pellmoor\\Qm", "Name", true, "Qm Online"},
        {"SOFTWARE\\Pellmoor\\Qm", "Fits", true, std::string(255, 'f')},
        {"SOFTWARE\\Pellmoor\\Qm", "TooLong", false, ""},
        {"SOFTWARE\\Pellmoor\\Qm", "InstallType", false, ""},
        {"SOFTWARE\\Pellmoor\\Qm", "Missing", false, ""},
        {"SOFTWARE\\Nobody", "Name", false, ""},
        {nullptr, "Name", false, ""},
    };
    for (const Case& c : cases)
    {
        // The old text must be replaced even on failure, where the result is an empty string.
        GUtString s("old");
        EXPECT_EQ(c.bOk, GUtReadRegistryString(c.pKey, c.pName, s)) << c.pName;
        EXPECT_EQ(c.sText, s.c_str()) << c.pName;
    }
    Pf::SetSetting("REGISTRY", "");
}

TEST(GUtUtilTest, ModuleFileNameIsTheExecutableWithoutFolder)
{
    EXPECT_EQ(std::filesystem::path(QmSelfPath()).filename().string(), GUtGetModuleFileName().c_str());
}

TEST(GUtUtilTest, DescriptionsHaveTheReportLayout)
{
    GUtCpuInfo cpu;
    // The rate is divided by 2 to the 20th, not by a million: 3000000000 / 1048576 = 2861.02,
    // printed as 2861.
    std::string sCpu = GUtGetCPUDescription(cpu, 3000000000LL).c_str();
    EXPECT_EQ(std::string("CPU Vendor: ") + cpu.GetVendor() + "\r\nCPU type: " + cpu.GetBrand() + " 2861MHz",
              sCpu);
    // The available amounts may be 0, but the totals must begin with a digit from 1 to 9.
    EXPECT_TRUE(
        std::regex_match(GUtGetMemoryDescription().c_str(),
                         std::regex("RAM: [0-9]+ / [1-9][0-9]* MB, Virtual: [0-9]+ / [1-9][0-9]* MB")))
        << GUtGetMemoryDescription().c_str();
    GUtString sOS = GUtGetOSDescription();
    EXPECT_GT(sOS.Length(), 0);
    EXPECT_LE(sOS.Length(), 255);
}

TEST(GUtUtilTest, LocaleNamesFollowTheIdOrTheUsersLocale)
{
    // A given id decides alone, and an unknown one such as 0x0407 gives empty texts. The two
    // default ids look at the user's locale instead, by language and country and whatever the
    // encoding; a locale that is not covered, like de_DE or C, falls back to United States
    // English.
    struct Case
    {
        const char* pUserLocale;
        DWORD dwLocale;
        const char* pCountry;
        const char* pLanguage;
        const char* pAbbreviation;
        const char* pId;
    } cases[] = {
        {"C", 0x0404, "Taiwan", "Chinese (Traditional)", "CHT", "0404"},
        {"C", 0x0804, "People's Republic of China", "Chinese (Simplified)", "CHS", "0804"},
        {"C", 0x10411, "Japan", "Japanese", "JPN", "0411"}, // sort-order bits are not part of the language
        {"C", 0x0412, "Korea", "Korean", "KOR", "0412"},
        {"C", 0x0409, "United States", "English", "ENU", "0409"},
        {"C", 0x0407, "", "", "", ""},
        {"zh_TW.UTF-8", GUT_LOCALE_SYSTEM_DEFAULT, "Taiwan", "Chinese (Traditional)", "CHT", "0404"},
        {"zh_CN.GB18030", GUT_LOCALE_USER_DEFAULT, "People's Republic of China", "Chinese (Simplified)",
         "CHS", "0804"},
        {"ja_JP", GUT_LOCALE_SYSTEM_DEFAULT, "Japan", "Japanese", "JPN", "0411"},
        {"de_DE.UTF-8", GUT_LOCALE_SYSTEM_DEFAULT, "United States", "English", "ENU", "0409"},
        {"C", GUT_LOCALE_SYSTEM_DEFAULT, "United States", "English", "ENU", "0409"},
    };
    for (const Case& c : cases)
    {
        Pf::SetSetting("LOCALE", c.pUserLocale);
        EXPECT_STREQ(c.pCountry, GUtGetLocaleEnglishCountryName(c.dwLocale).c_str()) << c.dwLocale;
        EXPECT_STREQ(c.pLanguage, GUtGetLocaleEnglishLanguageName(c.dwLocale).c_str()) << c.dwLocale;
        EXPECT_STREQ(c.pAbbreviation, GUtGetLocaleLanguageAbbreviation(c.dwLocale).c_str()) << c.dwLocale;
        EXPECT_STREQ(c.pId, GUtGetLocaleLanguageId(c.dwLocale).c_str()) << c.dwLocale;
    }
    Pf::SetSetting("LOCALE", "");
}

TEST(GUtUtilTest, NativeLocaleNamesAreInTheSystemCodePage)
{
    // The expected texts are raw bytes in the code page set for the case. A character that the
    // page lacks becomes one question mark, and names in plain ASCII look the same in any of these
    // pages.
    struct Case
    {
        const char* pCodePage;
        DWORD dwLocale;
        const char* pCountry;
        const char* pLanguage;
    } cases[] = {
        {"932", 0x0411, "\x93\xFA\x96\x7B", "\x93\xFA\x96\x7B\x8C\xEA"},           // Japan, Japanese
        {"950", 0x0404, "\xA5\x78\xC6\x57", "\xA4\xA4\xA4\xE5(\xC1\x63\xC5\xE9)"}, // Taiwan, Chinese
        {"932", 0x0412, "????", "???"},                                            // no Hangul in 932
        {"932", 0x0409, "United States", "English"},
        {"932", 0x0407, "", ""},
    };
    for (const Case& c : cases)
    {
        Pf::SetSetting("CODEPAGE", c.pCodePage);
        EXPECT_STREQ(c.pCountry, GUtGetLocaleCountryName(c.dwLocale).c_str()) << c.dwLocale;
        EXPECT_STREQ(c.pLanguage, GUtGetLocaleLanguageName(c.dwLocale).c_str()) << c.dwLocale;
    }
    Pf::SetSetting("CODEPAGE", "");
    Pf::SetSetting("LOCALE", "ja_JP.UTF-8");
    // No code page is set any more, yet the bytes are those of page 932, so the page now follows
    // the Japanese locale.
    EXPECT_STREQ("\x93\xFA\x96\x7B\x8C\xEA", GUtGetLocaleLanguageName(GUT_LOCALE_SYSTEM_DEFAULT).c_str());
    Pf::SetSetting("LOCALE", "");
}

TEST(GUtUtilTest, ArchiveFolderPacksTheSourcesWithoutAShell)
{
    TempFolder tmp;
    tmp.Write("work/a.log", "a");
    tmp.Write("work/b.log", "b");
    tmp.Write("work/keep.txt", "k");
    // A leading dash looks like an option to a command-line packer; the file has to be packed like
    // the others.
    tmp.Write("work/-v.log", "dash");
    // Passed to a shell, this name would create a file called pwned, which the last two checks
    // look for.
    tmp.Write("work/x;touch pwned", "x");
    std::string sBefore = std::filesystem::current_path().string();
    // The blank separates the two patterns, so the second one needs its asterisk to reach the name
    // with a blank in it. The last argument is the folder to return to.
    GUtArchiveFolder(tmp.Path().c_str(), "work/*.log work/x;touch*", "logs", sBefore.c_str());
    EXPECT_EQ(sBefore, std::filesystem::current_path().string());

    // The stamp is month, day, hour, minute and second; the digits stay open because the real
    // clock is used.
    std::string sArchive = FindOne(tmp.Path(), "logs_[0-9]{2}_[0-9]{2}__[0-9]{2}_[0-9]{2}_[0-9]{2}\\.tgz");
    ASSERT_NE("", sArchive);
    std::vector<std::string> vNames = ReadTarNames(sArchive);
    // Files match in no fixed order, so the names are sorted before comparing.
    std::sort(vNames.begin(), vNames.end());
    EXPECT_EQ((std::vector<std::string>{"work/-v.log", "work/a.log", "work/b.log", "work/x;touch pwned"}), vNames);
    EXPECT_FALSE(tmp.Exists("pwned"));
    EXPECT_FALSE(tmp.Exists("work/pwned"));
}

TEST(GUtUtilTest, ArchiveFolderPacksNothingWhenTheWorkFolderIsMissing)
{
    TempFolder tmp(true);
    // This file lies in the current folder and matches the pattern, so it would be packed if the
    // function went on after failing to enter the work folder.
    tmp.Write("a.log", "a");
    GUtArchiveFolder((tmp / "missing").c_str(), "*.log", "logs", tmp.Path().c_str());
    // canonical() resolves links in the temporary path, as the system does when it reports the
    // current folder.
    EXPECT_EQ(std::filesystem::canonical(tmp.Path()), std::filesystem::current_path());
    EXPECT_EQ("", FindOne(tmp.Path(), ".*\\.tgz"));
}

TEST(GUtUtilTest, CopyToStampedFolderCopiesMatchingFiles)
{
    TempFolder tmp(true);
    tmp.Write("Er0.log", "error");
    tmp.Write("Wr0.log", "warning");
    tmp.Write("notes.txt", "n");
    // Creates a folder whose own name fits the pattern; only plain files may be copied.
    tmp.Write("sub.log/inner", "folder, not copied");
    // The pattern is in capitals and the files are not, so matching must ignore case. The target
    // uses a backslash, and its parent folder does not exist yet.
    GUtCopyToStampedFolder("*.LOG", "crash\\logs");
    std::string sFolder = FindOne(tmp / "crash", "logs_[0-9]{2}_[0-9]{2}__[0-9]{2}_[0-9]{2}_[0-9]{2}");
    ASSERT_NE("", sFolder);
    std::vector<std::string> vCopied;
    for (const auto& e : std::filesystem::directory_iterator(sFolder))
        vCopied.push_back(e.path().filename().string());
    std::sort(vCopied.begin(), vCopied.end());
    EXPECT_EQ((std::vector<std::string>{"Er0.log", "Wr0.log"}), vCopied);
    std::ifstream in(sFolder + "/Er0.log");
    std::string sText;
    std::getline(in, sText);
    EXPECT_EQ("error", sText);
}

TEST(GUtUtilTest, StampedFolderIsNamedAfterTheInstalledClocksLocalTime)
{
    FakeClock clock;
    // The stamp is local time, so the zone must be fixed for 22:13:20 to appear in the name.
    TimeZoneGuard zone("UTC0");
    clock.SetCalendarTime(1700000000); // 2023-11-14 22:13:20 UTC
    TempFolder tmp(true);
    tmp.Write("Er0.log", "error");
    GUtCopyToStampedFolder("*.log", "logs");
    EXPECT_TRUE(tmp.Exists("logs_11_14__22_13_20/Er0.log"));
}

TEST(GUtUtilTest, MessageBoxShowsWideTextAsUTF8)
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(GUtShowMessageBoxW(L"\u65e5\u672c x", L"Title"));
    // Null text and title count as empty, leaving just the separator and the line end.
    EXPECT_TRUE(GUtShowMessageBoxW(nullptr, nullptr));
    EXPECT_EQ("Title: \xE6\x97\xA5\xE6\x9C\xAC x\n: \n", testing::internal::GetCapturedStderr());
}

TEST(GUtUtilTest, SleepGoesThroughTheProgramClock)
{
    FakeClock clock;
    GUtSleep(250);
    // Zero and negative times must add nothing to the 250 milliseconds, and a negative one must
    // not wrap to a huge wait.
    GUtSleep(0);
    GUtSleep(-5);
    EXPECT_EQ(250u, clock.GetSleptMilliseconds());
}

TEST(GUtUtilTest, CpuDescriptionPrintsTheMeasuredCounterRateIn2To20Units)
{
    // A 3.0 GHz counter; each performance-counter read moves time on 1/1024 s so the busy half ends.
    FakeClock clock;
    // Without a step per read the fake time would stand still, and a loop that waits for it to
    // pass would not end.
    clock.SetStepPerRead(1.0 / 1024);
    std::string s = GUtGetCPUDescription().c_str();
    // Stops here on a short text, as substr would otherwise get a wrapped start position and
    // throw.
    ASSERT_GE(s.size(), 8u);
    EXPECT_EQ(" 2861MHz", s.substr(s.size() - 8)) << s;
    EXPECT_EQ(0u, s.find("CPU Vendor: ")) << s;
    // The sleeping part of the measurement also goes through the fake clock, so the test does not
    // really wait.
    EXPECT_EQ(250u, clock.GetSleptMilliseconds());
}
