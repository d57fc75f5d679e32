/*
 * Checks the file layer that lets paths with backslashes, drive letters and any letter case work
 * on a case-sensitive host. The path functions are tested on plain strings; streams, descriptors,
 * listings, copies and stamps run on real files in a TempFolder, often called with one spelling
 * and checked under another. The listing and stamp tests set folder times back by hand, because a
 * folder changed just now is treated differently from a settled one. The current folder is the one
 * piece of process state changed here, and its test puts it back.
 */
#include "Platform/PfFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace
{
// Leaves the stream open and at its end, which a caller checks with feof. c is an int so that a
// byte 0xFF is not taken for EOF.
std::string ReadAll(FILE* pFile)
{
    std::string s;
    int c;
    while ((c = std::fgetc(pFile)) != EOF)
        s += static_cast<char>(c);
    return s;
}
} // namespace

TEST(PfFileTest, ToHostPathMapsSeparatorsAndDropsDrive)
{
    // Only a letter before the colon is a drive, so "1:odd" stays whole. Dropping "d:" from
    // "d:rel\\x" leaves a relative path.
    struct Case
    {
        const char* pIn;
        const char* pOut;
    } cases[] = {
        {"data\\table\\hero.tab", "data/table/hero.tab"},
        {"C:\\games\\x.txt", "/games/x.txt"},
        {"d:rel\\x", "rel/x"},
        {".\\config/a.cfg", "./config/a.cfg"},
        {"", ""},
        {"1:odd", "1:odd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pOut, Pf::ToHostPath(c.pIn)) << c.pIn;
}

TEST(PfFileTest, JoinPathPutsOneHostSeparatorBetween)
{
    // A separator that ends the folder is not doubled, and an empty folder adds none: "/x.log"
    // would point at the root.
    struct Case
    {
        const char* pFolder;
        const char* pName;
        const char* pOut;
    } cases[] = {
        {"/tmp/work", "game_qm_1.er", "/tmp/work/game_qm_1.er"},
        {"/tmp/work/", "a.er", "/tmp/work/a.er"},
        {".\\crash\\STAMP", "client.log", "./crash/STAMP/client.log"},
        {"logs\\", "sub\\x.log", "logs/sub/x.log"},
        {"", "x.log", "x.log"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pOut, Pf::JoinPath(c.pFolder, c.pName)) << c.pFolder << " + " << c.pName;
}

TEST(PfFileTest, MixedCasePathFindsExistingFile)
{
    TempFolder dir;
    // sReal keeps the spelling on disk, so the lookups below must give back the real names and not
    // the ones asked for.
    std::string sReal = dir.Write("Data/Table/hero.tab", "x");
    EXPECT_EQ(sReal, Pf::ResolvePath(dir.Path() + "\\DATA\\table\\HERO.TAB"));
    EXPECT_EQ(sReal, Pf::ResolvePath(dir.Path() + "/data/TABLE/Hero.tab"));
    FILE* pFile = Pf::OpenStream(dir.Path() + "\\dAtA\\tAbLe\\HeRo.TaB", "rb");
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ("x", ReadAll(pFile));
    std::fclose(pFile);
}

TEST(PfFileTest, ExactNameWinsOverCaseVariant)
{
    TempFolder dir;
    // The two names must be two files, so this test needs a case-sensitive file system.
    dir.Write("a.txt", "lower");
    dir.Write("A.txt", "upper");
    EXPECT_EQ(dir / "A.txt", Pf::ResolvePath(dir / "A.txt"));
    // No exact match: the smallest name in byte order, so the choice does not depend on listing order.
    EXPECT_EQ(dir / "A.txt", Pf::ResolvePath(dir / "a.TXT"));
}

TEST(PfFileTest, MissingTailKeepsGivenNameUnderResolvedFolders)
{
    TempFolder dir;
    dir.Write("Save/keep.txt", "");
    // "save" turns into the existing "Save", while "New" and "File.TXT" have nothing to match and
    // keep their spelling.
    EXPECT_EQ(dir / "Save/New/File.TXT", Pf::ResolvePath(dir.Path() + "\\save\\New\\File.TXT"));
    // This mode creates the file, so the folder must be resolved first: there is no "SAVE" on disk
    // to create it in.
    FILE* pFile = Pf::OpenStream(dir.Path() + "\\SAVE\\Fresh.dat", "w+b");
    ASSERT_NE(nullptr, pFile);
    std::fclose(pFile);
    EXPECT_TRUE(dir.Exists("Save/Fresh.dat"));
}

TEST(PfFileTest, NameFromOutsideStaysInsideItsFolder)
{
    // A part that is exactly ".." is refused wherever it stands, even in "a\\..", which would lead
    // no higher than the folder itself. Dots inside a longer part, as in "..x", are an ordinary
    // name. A drive, a leading separator and an empty name are refused too.
    struct Case
    {
        const char* pName;
        bool bInside;
    } cases[] = {
        {"hero.tab", true},          {"sub\\hero.tab", true}, {"sub/./x", true},
        {"..\\secret", false},       {"a/../../b", false},    {"a\\..", false},
        {"/etc/passwd", false},      {"\\root", false},       {"C:\\x", false},
        {"c:x", false},              {"", false},             {"..x", true},
        {"x..", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bInside, Pf::IsNameInsideFolder(c.pName)) << c.pName;
    std::string sOut = "untouched";
    // A refusal leaves the output as it was, so a caller must test the result before using sOut.
    EXPECT_FALSE(Pf::JoinInsideFolder("data", "..\\x", sOut));
    EXPECT_EQ("untouched", sOut);
    EXPECT_TRUE(Pf::JoinInsideFolder("data", "x.tab", sOut));
    // Unlike JoinPath, this keeps the backslash form and does not map it to the host's.
    EXPECT_EQ("data\\x.tab", sOut);
    EXPECT_TRUE(Pf::JoinInsideFolder("data\\", "x.tab", sOut));
    EXPECT_EQ("data\\x.tab", sOut);
}

TEST(PfFileTest, TextReadingFoldsCrLfAndStopsAtCtrlZ)
{
    TempFolder dir;
    // A CR is dropped only directly before an LF. In "\r\r\n" the first CR is followed by another
    // CR and stays, and the second goes. Byte 0x1A ends the text, and what follows it is not seen.
    struct Case
    {
        std::string sBytes;
        std::string sText;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"lone\rcr", "lone\rcr"},
        {"end\r", "end\r"},
        {"cut\x1ahidden\r\n", "cut"},
        {"\r\r\n", "\r\n"},
        {"", ""},
        {std::string(70000, 'a') + "\r\n" + std::string(65534, 'b') + "\r\nz",
         std::string(70000, 'a') + "\n" + std::string(65534, 'b') + "\nz"},
        {std::string(65535, 'c') + "\r\n", std::string(65535, 'c') + "\n"},
    };
    // In the last case the CR is byte 65535 and the LF byte 65536. Such a pair lies across a 64 KB
    // boundary and would stay unfolded if blocks of that size were handled one by one.
    for (const Case& c : cases)
    {
        std::string sPath = dir.Write("t.txt", c.sBytes);
        FILE* pFile = Pf::OpenStream(sPath, "r");
        ASSERT_NE(nullptr, pFile);
        // Comparing inside EXPECT_TRUE prints only the size on failure, not strings of over 100000
        // characters.
        EXPECT_TRUE(c.sText == ReadAll(pFile)) << c.sText.size();
        EXPECT_TRUE(std::feof(pFile));
        std::fclose(pFile);
        // Binary mode must give back the same file unfolded, with the bytes after 0x1A included.
        pFile = Pf::OpenStream(sPath, "rb");
        EXPECT_TRUE(c.sBytes == ReadAll(pFile));
        std::fclose(pFile);
    }
}

TEST(PfFileTest, TextStreamSeeksWithinLoadedContent)
{
    TempFolder dir;
    FILE* pFile = Pf::OpenStream(dir.Write("t.txt", "ab\r\ncd"), "r");
    ASSERT_NE(nullptr, pFile);
    // Offsets count the folded text "ab\ncd", five characters long, where 3 is 'c'. In the raw
    // bytes 3 would be the LF.
    EXPECT_EQ(0, std::fseek(pFile, 3, SEEK_SET));
    EXPECT_EQ('c', std::fgetc(pFile));
    EXPECT_EQ(4, std::ftell(pFile));
    // The count is of folded text as well: 5 characters less position 4.
    EXPECT_EQ(1, Pf::GetStreamBytesLeft(pFile));
    EXPECT_EQ(0, std::fseek(pFile, -1, SEEK_END));
    EXPECT_EQ('d', std::fgetc(pFile));
    EXPECT_EQ(EOF, std::fgetc(pFile));
    std::fclose(pFile);
}

TEST(PfFileTest, MissingFileGivesNullStreamAndError)
{
    TempFolder dir;
    EXPECT_EQ(nullptr, Pf::OpenStream(dir / "none.txt", "r"));
    EXPECT_EQ(nullptr, Pf::OpenStream(dir / "none.txt", "rb"));
    EXPECT_NE(0, Pf::LastErrorCode());
    EXPECT_FALSE(Pf::ErrorText(Pf::LastErrorCode()).empty());
    // An empty file has size 0, so failure needs -1.
    EXPECT_EQ(-1, Pf::GetFileSize(dir / "none.txt"));
    // A folder does not open as a file.
    EXPECT_EQ(nullptr, Pf::OpenStream(dir.Path(), "r"));
    // On Linux plain fopen opens a folder for reading and only the first read fails, so this
    // refusal takes a check of its own.
    EXPECT_EQ(nullptr, Pf::OpenStream(dir.Path(), "rb"));
}

TEST(PfFileTest, BytesLeftFollowsStreamPosition)
{
    TempFolder dir;
    FILE* pFile = Pf::OpenStream(dir.Write("b.bin", std::string(10, 'x')), "rb");
    EXPECT_EQ(10, Pf::GetStreamBytesLeft(pFile));
    std::fseek(pFile, 7, SEEK_SET);
    EXPECT_EQ(3, Pf::GetStreamBytesLeft(pFile));
    // fseek may go past the end of a file. The 10 bytes less position 20 must then count as 0 and
    // not as -10.
    std::fseek(pFile, 20, SEEK_SET);
    EXPECT_EQ(0, Pf::GetStreamBytesLeft(pFile));
    std::fclose(pFile);
}

TEST(PfFileTest, DescriptorCreatedWithoutWritePermissionIsReadOnly)
{
    TempFolder dir;
    // The mode 0 lacks kS_IWRITE, so the new file is read-only. This descriptor can still write,
    // because permissions are checked when a file is opened and not at each write.
    int iFd = Pf::OpenDescriptor(dir / "ro.bin", Pf::kO_WRONLY | Pf::kO_CREAT | Pf::kO_BINARY, 0);
    ASSERT_GE(iFd, 0);
    EXPECT_EQ(3, Pf::WriteDescriptor(iFd, "abc", 3));
    Pf::CloseDescriptor(iFd);
    auto perms = std::filesystem::status(dir / "ro.bin").permissions();
    EXPECT_EQ(std::filesystem::perms::none, perms & std::filesystem::perms::owner_write);
    // A POSIX unlink asks for write access to the folder and not to the file, so it would succeed
    // here. DeleteFile must refuse a read-only file by itself until SetWritable lifts the mark.
    EXPECT_FALSE(Pf::DeleteFile(dir / "ro.bin"));
    EXPECT_TRUE(Pf::SetWritable(dir / "ro.bin", true));
    EXPECT_TRUE(Pf::DeleteFile(dir / "ro.bin"));
    EXPECT_FALSE(dir.Exists("ro.bin"));
}

TEST(PfFileTest, DescriptorTimesAreSetAndRead)
{
    TempFolder dir;
    int iFd = Pf::OpenDescriptor(dir / "t.bin", Pf::kO_RDWR | Pf::kO_CREAT, Pf::kS_IWRITE);
    ASSERT_GE(iFd, 0);
    EXPECT_EQ(4, Pf::WriteDescriptor(iFd, "abcd", 4));
    // Set after the write, because writing moves the modification time to the present.
    EXPECT_TRUE(Pf::SetDescriptorTime(iFd, 1000000000));
    Pf::FileStatus status;
    ASSERT_TRUE(Pf::GetDescriptorStatus(iFd, status));
    EXPECT_EQ(4, status.iSize);
    EXPECT_EQ(1000000000, status.iModifyTime);
    EXPECT_EQ(1000000000, status.iAccessTime);
    Pf::CloseDescriptor(iFd);
}

TEST(PfFileTest, DescriptorSeeksFromEachOrigin)
{
    TempFolder dir;
    std::string sPath = dir.Write("s.bin", "0123456789");
    int iFd = Pf::OpenDescriptor(sPath, Pf::kO_RDONLY, 0);
    ASSERT_GE(iFd, 0);
    // The last argument is the origin: 0 the start, 1 the current position, 2 the end. The three
    // results are 4, then 4 + 2 = 6, then 10 - 3 = 7.
    EXPECT_EQ(4, Pf::SeekDescriptor(iFd, 4, 0));
    EXPECT_EQ(6, Pf::SeekDescriptor(iFd, 2, 1));
    EXPECT_EQ(7, Pf::SeekDescriptor(iFd, -3, 2));
    char c = 0;
    EXPECT_EQ(1, Pf::ReadDescriptor(iFd, &c, 1));
    EXPECT_EQ('7', c);
    EXPECT_EQ(-1, Pf::SeekDescriptor(iFd, -1, 0));
    EXPECT_EQ(-1, Pf::SeekDescriptor(iFd, 0, 3));
    // The read moved the position from 7 to 8, and the two failed seeks have left it there.
    EXPECT_EQ(8, Pf::SeekDescriptor(iFd, 0, 1));
    Pf::CloseDescriptor(iFd);
}

TEST(PfFileTest, WildcardMatchIgnoresCase)
{
    // "*.*" matches a name without a dot, such as "readme". The pattern must cover the whole name,
    // so "*.tab" does not match "hero.tabx".
    struct Case
    {
        const char* pPattern;
        const char* pName;
        bool bMatch;
    } cases[] = {
        {"*.*", "readme", true},  {"*.*", "a.b", true},      {"*.TAB", "hero.tab", true},
        {"*.tab", "hero.tabx", false}, {"h?ro.*", "HERO.x", true}, {"*", ".", true},
        {"a*b*c", "aXXbYc", true}, {"a*b*c", "aXXbY", false}, {"hero.tab", "HERO.TAB", true},
        {"x*.*", "y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bMatch, Pf::MatchWildcard(c.pPattern, c.pName)) << c.pPattern << " " << c.pName;
}

TEST(PfFileTest, FindEntriesMarksFoldersAndNotLinks)
{
    TempFolder dir;
    dir.Write("Root/a.txt", "");
    dir.Write("Root/Sub/b.txt", "");
    // A link to a folder is listed but not marked as a folder, so code that walks folders by this
    // mark does not follow links, which could lead in circles.
    std::filesystem::create_directory_symlink(dir / "Root/Sub", dir / "Root/link");
    std::vector<Pf::FolderEntry> entries;
    ASSERT_TRUE(Pf::FindEntries(dir.Path() + "\\root\\*.*", entries));
    std::sort(entries.begin(), entries.end(),
              [](const Pf::FolderEntry& a, const Pf::FolderEntry& b) { return a.sName < b.sName; });
    ASSERT_EQ(5u, entries.size());
    // Byte order puts the dots first, then capitals, then small letters, so "Sub" comes before
    // "a.txt".
    const char* names[] = {".", "..", "Sub", "a.txt", "link"};
    bool folders[] = {true, true, true, false, false};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(names[i], entries[i].sName);
        EXPECT_EQ(folders[i], entries[i].bFolder) << names[i];
    }
    entries.clear();
    // An existing folder without a matching name gives the same false as a missing folder.
    EXPECT_FALSE(Pf::FindEntries(dir.Path() + "\\root\\*.none", entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(Pf::FindEntries(dir.Path() + "\\nofolder\\*", entries));
}

// The folder as written is looked at once for both its resolving and its listing: every kind of folder
// and name gives what resolving the folder and matching each of its names gives.
TEST(PfFileTest, FindEntriesMatchesTheResolvedFoldersNames)
{
    TempFolder dir;
    dir.Write("Root/Tex.tga", "");
    dir.Write("Root/tex.bmp", "");
    dir.Write("Root/Sub/b.txt", "");
    dir.Write("Root/noext", "");
    std::filesystem::create_directory_symlink(dir / "Root/Sub", dir / "Root/link");
    // The target "gone" is never made, so this name is listed in Root but cannot be entered.
    std::filesystem::create_directory_symlink(dir / "Root/gone", dir / "Root/dangling");
    const char* patterns[] = {"Root\\Tex.tga", "root\\TEX.TGA", "Root\\tex.*", "ROOT\\t?x.bmp", "Root\\noext.*",
                              "Root\\missing.tga", "Root\\", "Root\\sub\\B.TXT", "Root\\link\\b.txt",
                              "Root\\Link\\*", "Root\\dangling\\b.txt", "Root\\none\\b.txt", "Root\\.",
                              "Root\\Sub\\..", "Root\\sub\\b.txt\\x"};
    for (const char* pPattern : patterns)
    {
        const std::string sPattern = dir.Path() + "\\" + pPattern;
        // The expected names are worked out in separate steps: the path up to its last '/' is
        // resolved as a folder, and the rest is the mask. A '/' is always found, since the
        // separator added after dir.Path() becomes one.
        const std::string sHost = Pf::ToHostPath(sPattern);
        const size_t uSlash = sHost.rfind('/');
        const std::string sFolder = Pf::ResolvePath(sHost.substr(0, uSlash + 1));
        const std::string sMask = sHost.substr(uSlash + 1);
        std::vector<std::string> expected;
        std::error_code error;
        // is_directory follows links, so "link" counts as a folder and "dangling" does not. With
        // the error argument a missing folder gives false instead of an exception.
        if (std::filesystem::is_directory(sFolder, error))
        {
            // directory_iterator leaves out "." and "..", which FindEntries does list, so they are
            // added by hand.
            std::vector<std::string> names = {".", ".."};
            for (const auto& entry : std::filesystem::directory_iterator(sFolder))
                names.push_back(entry.path().filename().string());
            for (const std::string& sName : names)
                if (Pf::MatchWildcard(sMask, sName))
                    expected.push_back(sName);
        }
        std::vector<Pf::FolderEntry> entries;
        // The result must be true exactly when at least one name matches.
        EXPECT_EQ(!expected.empty(), Pf::FindEntries(sPattern, entries)) << pPattern;
        std::vector<std::string> found;
        for (const Pf::FolderEntry& entry : entries)
            found.push_back(entry.sName);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(expected, found) << pPattern;
    }
}

// Folders whose time of change lies in the past are listed once and their listing is kept; every change
// of their names moves that time on, so a kept listing never hides a new, renamed or removed file.
TEST(PfFileTest, KeptListingsFollowEveryChangeOfTheFolder)
{
    TempFolder dir;
    dir.Write("Old/a.txt", "");
    dir.Write("Old/B.txt", "");
    // Moves the folder's time 30 seconds back, so that it counts as settled and its listing may be
    // kept. The next name added, renamed or removed brings the time up to the present again.
    auto settle = [&] {
        const auto tPast = std::filesystem::last_write_time(dir / "Old") - std::chrono::seconds(30);
        std::filesystem::last_write_time(dir / "Old", tPast);
    };
    // The result of FindEntries is not looked at: an empty list says the same. Names are sorted
    // because a folder gives them in no fixed order.
    auto names = [&](const char* pMask) {
        std::vector<Pf::FolderEntry> entries;
        Pf::FindEntries(dir.Path() + "\\old\\" + pMask, entries);
        std::vector<std::string> v;
        for (const Pf::FolderEntry& e : entries)
            v.push_back(e.sName);
        std::sort(v.begin(), v.end());
        return v;
    };
    // A folder changed just now is read every time: a change in the same clock grain would keep its time.
    EXPECT_EQ((std::vector<std::string>{"B.txt", "a.txt"}), names("*.txt"));
    // Written straight after a listing and without settling, so a listing kept from the call above
    // would hide e.txt.
    dir.Write("Old/e.txt", "");
    EXPECT_EQ((std::vector<std::string>{"B.txt", "a.txt", "e.txt"}), names("*.txt"));
    std::filesystem::remove(dir / "Old/e.txt");
    settle();
    EXPECT_EQ((std::vector<std::string>{"B.txt", "a.txt"}), names("*.txt"));
    EXPECT_EQ((std::vector<std::string>{"B.txt", "a.txt"}), names("*.txt")); // from the kept listing

    dir.Write("Old/c.txt", ""); // at once, within the file system's clock grain
    EXPECT_EQ((std::vector<std::string>{"B.txt", "a.txt", "c.txt"}), names("*.txt"));
    settle();
    EXPECT_EQ((std::vector<std::string>{"B.txt", "a.txt", "c.txt"}), names("*.TXT"));
    std::filesystem::rename(dir / "Old/a.txt", dir / "Old/d.dat");
    EXPECT_EQ((std::vector<std::string>{"B.txt", "c.txt"}), names("*.txt"));
    settle();
    std::filesystem::remove(dir / "Old/B.txt");
    EXPECT_EQ((std::vector<std::string>{"c.txt"}), names("*.txt"));
    // The case-blind path lookup reads the same listings.
    settle();
    // Called for its effect alone: it lets the listing of the settled folder be kept while
    // Late.bin is not yet in it. Opening the file then fails if the lookup relies on that list
    // without checking the folder's time.
    names("*");
    dir.Write("Old/Late.bin", "x");
    FILE* pFile = Pf::OpenStream(dir.Path() + "\\OLD\\late.BIN", "rb");
    ASSERT_NE(nullptr, pFile);
    std::fclose(pFile);
}

TEST(PfFileTest, CopyOverwritesAndRenameMoves)
{
    TempFolder dir;
    dir.Write("src.bin", "new content");
    dir.Write("dst.bin", "old");
    // The source is found without regard to case, and the file already at the target is replaced,
    // not treated as an error.
    EXPECT_TRUE(Pf::CopyFile(dir / "SRC.bin", dir / "dst.bin"));
    EXPECT_EQ("new content", dir.Read("dst.bin"));
    EXPECT_FALSE(Pf::CopyFile(dir / "none", dir / "x"));
    EXPECT_TRUE(Pf::RenameFile(dir / "dst.bin", dir / "moved.bin"));
    EXPECT_EQ("new content", dir.Read("moved.bin"));
    EXPECT_FALSE(dir.Exists("dst.bin"));
}

TEST(PfFileTest, CopyTakesTheSourceModeWithoutGroupOrOtherWrite)
{
    namespace fs = std::filesystem;
    const fs::perms all = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    // 0777 less the two write bits 0022 leaves 0755.
    const fs::perms granted = all & ~(fs::perms::group_write | fs::perms::others_write);
    TempFolder dir;
    fs::permissions(dir.Write("src", "program"), all);
    // A fresh target gets the mode when it is made (less the process's mask), an existing one afterwards.
    ASSERT_TRUE(Pf::CopyFile(dir / "src", dir / "fresh"));
    // The process's mask may take away further bits, for example leaving 0700 with a mask of 0077,
    // so this asks only that nothing outside the granted bits is set.
    EXPECT_EQ(fs::perms::none, fs::status(dir / "fresh").permissions() & ~granted);
    EXPECT_NE(fs::perms::none, fs::status(dir / "fresh").permissions() & fs::perms::owner_exec);
    // The old file has mode 0622. It must end at exactly 0755, gaining the execute bits and losing
    // the write bits of group and others.
    fs::permissions(dir.Write("existing", "old"), fs::perms::owner_read | fs::perms::owner_write |
                                                      fs::perms::group_write | fs::perms::others_write);
    ASSERT_TRUE(Pf::CopyFile(dir / "src", dir / "existing"));
    EXPECT_EQ("program", dir.Read("existing"));
    EXPECT_EQ(granted, fs::status(dir / "existing").permissions());
}

TEST(PfFileTest, CopyRefusesALinkInTheTargetsPlace)
{
    namespace fs = std::filesystem;
    TempFolder dir;
    dir.Write("src", "new");
    std::string sOutside = dir.Write("outside", "outside content");
    fs::permissions(sOutside, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(sOutside, dir / "link");
    // Following "link" would overwrite the file outside, and following this one would create
    // "nowhere". Both effects are looked for below.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_FALSE(Pf::CopyFile(dir / "src", dir / "link"));
    EXPECT_FALSE(Pf::CopyFile(dir / "src", dir / "dangling"));
    EXPECT_EQ("outside content", dir.Read("outside"));
    // A mode set through the link before the refusal would show here, even with the content
    // unchanged.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(sOutside).permissions());
    EXPECT_FALSE(dir.Exists("nowhere"));
}

TEST(PfFileTest, FoldersAreMadeRemovedAndEntered)
{
    TempFolder dir;
    EXPECT_TRUE(Pf::MakeFolder(dir / "NewDir"));
    // "newdir" finds the existing "NewDir", so the call fails. Using the name as given would make
    // a second folder that differs only in case.
    EXPECT_FALSE(Pf::MakeFolder(dir.Path() + "\\newdir"));
    EXPECT_TRUE(Pf::IsAlreadyExistsError(Pf::LastErrorCode()));
    // The current folder belongs to the whole process, so it is kept here and put back before
    // NewDir is removed and other tests run.
    std::string sOld = Pf::GetCurrentFolder();
    EXPECT_TRUE(Pf::SetCurrentFolder(dir.Path() + "\\NEWDIR"));
    // The system reports the current folder with links resolved, so the expected path is resolved
    // too in case the temporary folder lies behind a link.
    EXPECT_EQ(std::filesystem::canonical(dir / "NewDir").string(), Pf::GetCurrentFolder());
    EXPECT_TRUE(Pf::SetCurrentFolder(sOld));
    EXPECT_TRUE(Pf::RemoveFolder(dir / "newDir"));
    EXPECT_FALSE(dir.Exists("NewDir"));
}

TEST(PfFileTest, OnlyARegularFileOpensForReadingAndAFifoDoesNotWait)
{
    TempFolder folder;
    folder.Write("plain.bin", "abc");
    // Opening a FIFO for reading normally waits for a writer. None comes here, so an open that
    // waits would hang the test.
    ASSERT_EQ(0, ::mkfifo((folder / "pipe.bin").c_str(), 0600));
    std::filesystem::create_directories(folder / "sub");
    const int iFd = Pf::OpenRegularFileForReading(folder / "PLAIN.BIN");
    ASSERT_GE(iFd, 0);
    // Four zeroed bytes leave a terminator after the three that are read, as EXPECT_STREQ needs.
    char buf[4] = {};
    EXPECT_EQ(3, Pf::ReadDescriptor(iFd, buf, 3));
    EXPECT_STREQ("abc", buf);
    Pf::CloseDescriptor(iFd);
    for (const char* pName : {"pipe.bin", "sub", "missing.bin"})
        EXPECT_EQ(-1, Pf::OpenRegularFileForReading(folder / pName)) << pName;
}

namespace
{
// Counts back from the present and not from the folder's own time, so calling it again does not
// push the time further into the past.
void Settle(const std::string& sFolder)
{
    std::filesystem::last_write_time(sFolder, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
}
} // namespace

// A stamp stands for the deepest folder of the path that exists; any name added there, the path's next
// folder made, or the folder replaced shows as a change. A folder changed just now gives no stamp.
TEST(PfFileTest, FolderStampsShowEveryChangeBelowThem)
{
    TempFolder dir;
    dir.Write("Textures/a.bmp", "x");
    Pf::FolderStamp stamp;
    EXPECT_FALSE(Pf::GetFolderStamp(dir / "Textures", stamp)) << "changed just now";
    Settle(dir / "Textures");
    Settle(dir.Path());
    ASSERT_TRUE(Pf::GetFolderStamp(dir.Path() + "\\textures", stamp)) << "found without regard to case";
    EXPECT_EQ(stamp.sHostFolder, dir / "Textures");
    EXPECT_TRUE(Pf::FolderUnchanged(stamp));
    dir.Write("Textures/b.bmp", "x");
    EXPECT_FALSE(Pf::FolderUnchanged(stamp)) << "a name added";

    Pf::FolderStamp above;
    Settle(dir.Path());
    // Neither part of "missing/deeper" exists, so the stamp stands for the temporary folder
    // itself. Making "missing" alone is then enough to end it.
    ASSERT_TRUE(Pf::GetFolderStamp(dir / "missing/deeper", above));
    EXPECT_EQ(above.sHostFolder, dir.Path());
    EXPECT_TRUE(Pf::FolderUnchanged(above));
    std::filesystem::create_directories(dir / "missing");
    EXPECT_FALSE(Pf::FolderUnchanged(above)) << "the path's next folder made";

    std::filesystem::create_directories(dir / "old");
    Settle(dir / "old");
    Pf::FolderStamp replaced;
    ASSERT_TRUE(Pf::GetFolderStamp(dir / "old", replaced));
    std::filesystem::remove(dir / "old");
    std::filesystem::create_directories(dir / "other");
    std::filesystem::rename(dir / "other", dir / "old");
    // The replacement gets a settled time as well, so the stamp cannot fail merely because the
    // folder is recent.
    Settle(dir / "old");
    EXPECT_FALSE(Pf::FolderUnchanged(replaced)) << "another folder under the same name";
}

TEST(PfFileTest, StreamBesideIsANewFileInTheSameFolderWithTheOldOnesMode)
{
    namespace fs = std::filesystem;
    TempFolder dir;
    fs::permissions(dir.Write("Cfg.txt", "old"), fs::perms::owner_read | fs::perms::owner_write);
    std::string sTemp;
    // The old file is found as "Cfg.txt" for its mode, and sTemp receives the name of the new
    // file.
    FILE* pFile = Pf::CreateStreamBeside(dir / "cfg.txt", "w", sTemp);
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ(fs::path(dir.Path()), fs::path(sTemp).parent_path());
    // The replacement must not be readable by more users than the file whose place it takes.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(sTemp).permissions());
    EXPECT_EQ(3u, std::fwrite("new", 1, 3, pFile));
    // Finishing comes before the rename, so that text still in the buffer is written before the
    // file takes the old name.
    EXPECT_TRUE(Pf::FinishStream(pFile));
    EXPECT_TRUE(Pf::RenameFile(sTemp, dir / "cfg.txt"));
    // Reading by the original spelling shows that the rename replaced "Cfg.txt" and did not put a
    // "cfg.txt" beside it.
    EXPECT_EQ("new", dir.Read("Cfg.txt"));
    EXPECT_EQ(nullptr, Pf::CreateStreamBeside(dir / "none/cfg.txt", "w", sTemp));
}
