/*
 * Checks path splitting and joining, and the free functions that create, delete and copy files and
 * folders. The splitting tests are tables of strings that touch no disk, while the others work in
 * a temporary folder and look at the result with std::filesystem, independently of the code under
 * test. Failure reports go to standard output, so those tests capture it around the call. Some
 * tests depend on the current folder, which the whole process shares, so the order of changing it
 * and using relative paths matters.
 */
#include "KLib/Utility/GUtFilePath.h"

#include "KLib/Utility/GUtFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Makes an own copy, so a comparison is by content and a failure prints the text.
std::string Str(const GUtString& s)
{
    return s.c_str();
}
} // namespace

TEST(GUtFilePathTest, SplitsIntoDriveFolderNameAndExtension)
{
    // Each row gives a path, the parts expected from it and the two joined forms. The split is at
    // the last backslash if there is one, so "a\\b/c.txt" has the name "b/c"; only without a
    // backslash does a forward slash separate, as in "data/save/x.dat". The extension starts after
    // the last dot, so "a.b.c" gives "a.b" and "c".
    struct Case
    {
        const char* pPath;
        const char* pDrive;
        const char* pDir;
        const char* pName;
        const char* pExt;
        // Drive and folder joined, closed by a backslash. A drive alone gives "C:\\", even for
        // "C:file.txt".
        const char* pDirectory;
        // Joined again from the parts, so it can differ from the input: "C:\\file.txt" has an
        // empty folder part and comes back as "C:file.txt".
        const char* pFull;
    } cases[] = {
        {"C:\\games\\data\\hero.tab", "C", "\\games\\data", "hero", "tab", "C:\\games\\data\\", "C:\\games\\data\\hero.tab"},
        {"hero", "", "", "hero", "", "", "hero"},
        {"a.b.c", "", "", "a.b", "c", "", "a.b.c"},
        {"a\\b/c.txt", "", "a", "b/c", "txt", "a\\", "a\\b/c.txt"},
        {"data/save/x.dat", "", "data/save", "x", "dat", "data/save\\", "data/save\\x.dat"},
        {"C:file.txt", "C", "", "file", "txt", "C:\\", "C:file.txt"},
        {"C:\\file.txt", "C", "", "file", "txt", "C:\\", "C:file.txt"},
        {".\\config\\", "", ".\\config", "", "", ".\\config\\", ".\\config\\"},
    };
    for (const Case& c : cases)
    {
        GUtFilePath path(c.pPath);
        EXPECT_EQ(c.pDrive, Str(path.GetDrive())) << c.pPath;
        EXPECT_EQ(c.pDir, Str(path.GetDir())) << c.pPath;
        EXPECT_EQ(c.pName, Str(path.GetName())) << c.pPath;
        EXPECT_EQ(c.pExt, Str(path.GetExtension())) << c.pPath;
        EXPECT_EQ(c.pDirectory, Str(path.GetDirectory())) << c.pPath;
        EXPECT_EQ(c.pFull, Str(path.GetFullPath())) << c.pPath;
    }
}

TEST(GUtFilePathTest, ExtensionCanBeReplaced)
{
    GUtFilePath path("cfg\\login.cfg");
    // The extension is given without its dot; the joined forms put the dot in.
    path.SetExt("bcf");
    EXPECT_EQ("cfg\\login.bcf", Str(path.GetFullPath()));
    EXPECT_EQ("cfg\\login", Str(path.GetPathWithoutExt()));
    EXPECT_EQ("login.bcf", Str(path.GetFileName()));
    GUtFilePath copy;
    copy = path;
    EXPECT_EQ("login.bcf", Str(copy.GetFileName()));
}

TEST(GUtFilePathTest, SamePathAllowsOneRelativeSpelling)
{
    // Drive, name and extension must match in exact case. A differing folder is accepted in the
    // row where one path begins with "..\\" and the other has no relative prefix; a ".\\" prefix
    // on either side does not get that allowance.
    struct Case
    {
        const char* pA;
        const char* pB;
        BOOL bSame;
    } cases[] = {
        {"C:\\a\\x.tab", "C:\\a\\x.tab", TRUE},
        {"C:\\a\\x.tab", "D:\\a\\x.tab", FALSE},
        {"a\\x.tab", "a\\X.tab", FALSE},
        {"a\\x.tab", "a\\x.TAB", FALSE},
        {"a\\x.tab", "b\\x.tab", FALSE},
        {"..\\a\\x.tab", "b\\x.tab", TRUE},
        {"..\\a\\x.tab", ".\\b\\x.tab", FALSE},
        {".\\a\\x.tab", "b\\x.tab", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bSame, GUtFilePath(c.pA).IsSamePath(GUtFilePath(c.pB))) << c.pA << " " << c.pB;
}

TEST(GUtFilePathTest, CurrentFolderIsSetAndRead)
{
    TempFolder dir;
    dir.Write("Work/keep", "");
    // Kept so that the process can be put back where it was, since later tests share the current
    // folder.
    GUtString sOld = GUtGetCurrentDirectory();
    ASSERT_TRUE(GUtSetCurrentDirectory((dir.Path() + "\\work").c_str()));
    // The folder was asked for as "work", but the system reports the real path, so the expected
    // text is the canonical one, with links resolved and the case as on disk.
    std::string sCanon = std::filesystem::canonical(dir / "Work").string();
    EXPECT_EQ(sCanon, Str(GUtGetCurrentDirectory()));
    EXPECT_EQ(sCanon + "\\", Str(GUtGetCurrentPath().GetDirectory()));
    EXPECT_TRUE(GUtSetCurrentDirectory(sOld));
    EXPECT_FALSE(GUtSetCurrentDirectory((dir / "none").c_str()));
}

TEST(GUtFilePathTest, CreateFileMakesEveryFolderOnTheWay)
{
    TempFolder dir(true);
    // The last part becomes a folder as well, not a file, despite the function's name.
    EXPECT_TRUE(GUtCreateFile("crash\\20260101\\logs", TRUE));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "crash/20260101/logs"));
    // Existing folders are fine when tolerant; a relative parent prefix is skipped whole.
    EXPECT_TRUE(GUtCreateFile("crash\\20260101\\more", TRUE));
    EXPECT_TRUE(GUtCreateFile(".\\dot\\sub", TRUE));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "dot/sub"));
    std::filesystem::create_directory(dir / "inner");
    // The "..\\" is taken from the current folder, so from inside "inner" the new folders land
    // beside it, in the temporary folder.
    ASSERT_TRUE(GUtSetCurrentDirectory((dir / "inner").c_str()));
    EXPECT_TRUE(GUtCreateFile("..\\up\\down", TRUE));
    ASSERT_TRUE(GUtSetCurrentDirectory(dir.Path().c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "up/down"));
    EXPECT_FALSE(GUtCreateFile(nullptr, TRUE));
}

TEST(GUtFilePathTest, CreateFileReportsEveryFailureUnlessTolerant)
{
    TempFolder dir(true);
    // A plain file standing where a parent folder is needed makes creation fail for a reason other
    // than "already exists".
    dir.Write("file", "x");
    testing::internal::CaptureStdout();
    // Not tolerant: the existing folder is reported and the result stays TRUE.
    EXPECT_TRUE(GUtCreateFile("a\\b", FALSE));
    // The first call made both folders, so this one finds them in place and has something to
    // report.
    EXPECT_TRUE(GUtCreateFile("a\\b", FALSE));
    std::string sOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, sOut.find("GUtCreateFile:: Error, error code: "));
    EXPECT_NE(std::string::npos, sOut.find(" error msg: "));
    // Tolerant: a failure other than an existing folder ends with FALSE.
    EXPECT_FALSE(GUtCreateFile("file\\sub", TRUE));
}

TEST(GUtFilePathTest, DeleteFileRemovesReadOnlyFile)
{
    TempFolder dir;
    std::string sPath = dir.Write("ro.txt", "x");
    // Taking away write permission is what makes the file read-only for the delete below.
    std::filesystem::permissions(sPath, std::filesystem::perms::owner_read);
    // The last flag, which allows moving the target aside, is off, so the file can vanish from its
    // name only by being deleted.
    EXPECT_TRUE(GUtDeleteFile(sPath.c_str(), TRUE, FALSE));
    EXPECT_FALSE(dir.Exists("ro.txt"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GUtDeleteFile((dir / "none").c_str(), FALSE, TRUE));
    EXPECT_EQ(0u, testing::internal::GetCapturedStdout().find("GUtDeleteFile:: Error, error code: "));
    testing::internal::CaptureStdout();
    // The tolerant flag silences the report only; the result for a missing file is still FALSE.
    EXPECT_FALSE(GUtDeleteFile((dir / "none").c_str(), TRUE, TRUE));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST(GUtFilePathTest, DeleteFileMovesAsideWhatCannotBeDeleted)
{
    TempFolder dir;
    // A folder in the file's place cannot be deleted as a file, but can be renamed.
    std::filesystem::create_directory(dir / "busy");
    // Moving the target to the "_del" name counts as success, so TRUE means the name is free
    // again, not that the content is gone.
    EXPECT_TRUE(GUtDeleteFile((dir / "busy").c_str(), TRUE, TRUE));
    EXPECT_FALSE(dir.Exists("busy"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "busy_del"));
}

TEST(GUtFilePathTest, DeleteDirRemovesTreeDeepestFirst)
{
    TempFolder dir;
    dir.Write("Tree/a.txt", "1");
    dir.Write("Tree/Sub/b.txt", "2");
    dir.Write("Tree/Sub/Deeper/c.txt", "3");
    dir.Write("Tree/Other/d.txt", "4");
    dir.Write("outside/keep.txt", "5");
    // A link out of the tree checks that the walk removes the link itself and does not descend
    // into its target.
    std::filesystem::create_directory_symlink(dir / "outside", dir / "Tree/Sub/link");
    testing::internal::CaptureStdout();
    // A folder can be removed only once it is empty, so the contents of each have to go before it.
    // The empty output afterwards shows that no step on the way failed.
    EXPECT_TRUE(GUtFileEx::DeleteDir((dir.Path() + "\\tree").c_str(), TRUE, TRUE, FALSE, FALSE));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(dir.Exists("Tree"));
    // The link went, not what it pointed at.
    EXPECT_EQ("5", dir.Read("outside/keep.txt"));
}

TEST(GUtFilePathTest, DeleteDirWithoutFilesLeavesFullFolder)
{
    TempFolder dir;
    dir.Write("Full/a.txt", "1");
    testing::internal::CaptureStdout();
    // Files are not to be deleted here, so the folder stays full and its removal is refused and
    // reported.
    EXPECT_FALSE(GUtFileEx::DeleteDir((dir / "Full").c_str(), FALSE, FALSE, FALSE, FALSE));
    EXPECT_EQ(0u, testing::internal::GetCapturedStdout().find("GUtFileEx::_DeleteDir:: Error, error code: "));
    EXPECT_TRUE(dir.Exists("Full/a.txt"));
    // With moving aside allowed, the same full folder is renamed and keeps its file.
    EXPECT_TRUE(GUtFileEx::_DeleteDir((dir / "Full").c_str(), TRUE, TRUE));
    EXPECT_TRUE(dir.Exists("Full_del/a.txt"));
}

TEST(GUtFilePathTest, CopyFileOverwritesAndMovesAsideWhenAsked)
{
    TempFolder dir;
    dir.Write("src.txt", "new");
    std::string sTarget = dir.Write("dst.txt", "old");
    // The target is read-only, so the copy has to get past that to overwrite it. The source is
    // also asked for in the wrong case.
    std::filesystem::permissions(sTarget, std::filesystem::perms::owner_read);
    EXPECT_TRUE(GUtCopyFile((dir / "SRC.TXT").c_str(), sTarget.c_str(), FALSE));
    EXPECT_EQ("new", dir.Read("dst.txt"));
    // A folder in the target's place is moved to the "_ren" name and the copy goes through.
    std::filesystem::create_directory(dir / "dir_target");
    EXPECT_TRUE(GUtCopyFile((dir / "src.txt").c_str(), (dir / "dir_target").c_str(), TRUE));
    EXPECT_EQ("new", dir.Read("dir_target"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "dir_target_ren"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GUtCopyFile((dir / "none").c_str(), (dir / "x").c_str(), TRUE));
    EXPECT_EQ("GUtCopyFile::Unable to copy file " + (dir / "none") + " to " + (dir / "x") + "\n",
              testing::internal::GetCapturedStdout());
}

TEST(GUtFilePathTest, CopyMovesALinkAsideInsteadOfWritingThroughIt)
{
    TempFolder dir;
    dir.Write("src", "new");
    std::string sOutside = dir.Write("outside", "outside content");
    // The link's target is read-only so that a change of permissions made through the link would
    // show in the last check.
    std::filesystem::permissions(sOutside, std::filesystem::perms::owner_read);
    std::filesystem::create_symlink(sOutside, dir / "dst");
    // The link is renamed and a plain file takes its place. Opening "dst" for writing instead
    // would follow the link and replace the content outside.
    EXPECT_TRUE(GUtCopyFile((dir / "src").c_str(), (dir / "dst").c_str(), TRUE));
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "dst"));
    EXPECT_EQ("new", dir.Read("dst"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dst_ren"));
    EXPECT_EQ("outside content", dir.Read("outside"));
    EXPECT_EQ(std::filesystem::perms::owner_read, std::filesystem::status(sOutside).permissions());
}

TEST(GUtFilePathTest, CopyDirTreeMakesTheSameFolders)
{
    TempFolder dir;
    dir.Write("src/a/b/file", "");
    dir.Write("src/c/file", "");
    // Only folders are recreated, the top one included; the files in them stay behind.
    EXPECT_TRUE(GUtCopyDirTree((dir / "src").c_str(), (dir / "dst").c_str(), TRUE));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "dst/a/b"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "dst/c"));
    EXPECT_FALSE(dir.Exists("dst/c/file"));
}
