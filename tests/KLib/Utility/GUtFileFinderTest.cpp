/*
 * Builds small trees in temporary folders, runs the finder's searches over them and compares what
 * its two lists then hold. A search fills a file list and a folder list inside the finder, and the
 * helpers below drain those lists through the first/next cursors. Results are compared as sets, so
 * the order in which the file system hands out entries does not matter, but a doubled entry would
 * not show either.
 */
#include "KLib/Utility/GUtFileFinder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Starts with GetFirst, so it lists from the beginning wherever the cursor stood, and leaves the
// cursor at the end.
std::set<std::string> Files(GUtFileFinder& finder)
{
    std::set<std::string> names;
    for (const GUtString* p = finder.GetFirst(); p; p = finder.GetNext())
        names.insert(p->c_str());
    return names;
}

std::set<std::string> Folders(GUtFileFinder& finder)
{
    std::set<std::string> names;
    for (const GUtString* p = finder.GetFirstFolder(); p; p = finder.GetNextFolder())
        names.insert(p->c_str());
    return names;
}
} // namespace

TEST(GUtFileFinderTest, PlainSearchListsFilesAndFoldersWithoutDots)
{
    TempFolder dir;
    dir.Write("Data/hero.tab", "");
    dir.Write("Data/item.TAB", "");
    dir.Write("Data/readme", "");
    dir.Write("Data/Sub/x.tab", "");
    GUtFileFinder finder;
    // The folder on disk is "Data" and one file ends in ".TAB", so this passes only if both the
    // path and the pattern match without regard to case. With the last flag FALSE, bare names are
    // listed.
    EXPECT_TRUE(finder.Find((dir.Path() + "\\data\\*.tab").c_str(), TRUE, FALSE));
    EXPECT_EQ((std::set<std::string>{"hero.tab", "item.TAB"}), Files(finder));
    EXPECT_TRUE(Folders(finder).empty());
    // "*.*" also takes "readme", which has no dot. Full paths now come back, spelled with "data"
    // as the caller wrote it, not as on disk.
    EXPECT_TRUE(finder.Find((dir.Path() + "\\data\\*.*").c_str(), TRUE, TRUE));
    std::string sPrefix = dir.Path() + "\\data\\";
    EXPECT_EQ((std::set<std::string>{sPrefix + "hero.tab", sPrefix + "item.TAB", sPrefix + "readme"}), Files(finder));
    EXPECT_EQ((std::set<std::string>{sPrefix + "Sub"}), Folders(finder));
}

TEST(GUtFileFinderTest, NoMatchReturnsFalseAndKeepsOrEmptiesLists)
{
    TempFolder dir;
    dir.Write("a.txt", "");
    GUtFileFinder finder;
    ASSERT_TRUE(finder.Find((dir / "*.txt").c_str(), TRUE, FALSE));
    // The second argument decides whether the old lists are emptied first: with FALSE the earlier
    // a.txt survives a search that finds nothing.
    EXPECT_FALSE(finder.Find((dir / "*.none").c_str(), FALSE, FALSE));
    EXPECT_EQ(1u, Files(finder).size());
    EXPECT_FALSE(finder.Find((dir / "*.none").c_str(), TRUE, FALSE));
    EXPECT_TRUE(Files(finder).empty());
}

TEST(GUtFileFinderTest, CursorStaysAtEndUntilFirst)
{
    TempFolder dir;
    dir.Write("only.txt", "");
    GUtFileFinder finder;
    EXPECT_EQ(nullptr, finder.GetFirst());
    EXPECT_EQ(nullptr, finder.GetNext());
    ASSERT_TRUE(finder.Find((dir / "*.txt").c_str(), TRUE, FALSE));
    ASSERT_NE(nullptr, finder.GetFirst());
    EXPECT_EQ(nullptr, finder.GetNext());
    EXPECT_EQ(nullptr, finder.GetNext());
    EXPECT_NE(nullptr, finder.GetFirst());
}

TEST(GUtFileFinderTest, FindFileComparesCaseOnlyWhenAsked)
{
    TempFolder dir;
    dir.Write("Hero.Tab", "");
    GUtFileFinder finder;
    ASSERT_TRUE(finder.Find((dir / "*").c_str(), TRUE, FALSE));
    EXPECT_TRUE(finder.FindFile("Hero.Tab", TRUE));
    EXPECT_FALSE(finder.FindFile("HERO.TAB", TRUE));
    EXPECT_TRUE(finder.FindFile("hero.tab", FALSE));
    // The name exists, but as a file, so the folder list must not yield it.
    EXPECT_FALSE(finder.FindFolder("hero.tab", FALSE));
}

TEST(GUtFileFinderTest, RecursiveSearchWalksTheTree)
{
    TempFolder dir;
    dir.Write("root/a.tab", "");
    dir.Write("root/s1/b.tab", "");
    dir.Write("root/s1/s2/c.tab", "");
    dir.Write("root/s1/s2/c.txt", "");
    std::set<std::string> expected = {dir.Path() + "/root\\a.tab", dir.Path() + "/root\\s1\\b.tab",
                                      dir.Path() + "/root\\s1\\s2\\c.tab"};
    // A root with or without the closing backslash must give the same paths, with no doubled
    // separator.
    for (const char* pRoot : {"/root", "/root\\"})
    {
        GUtFileFinder finder;
        // The flags of this overload run the other way round: full paths first, then clearing.
        EXPECT_TRUE(finder.Find((dir.Path() + pRoot).c_str(), "*.tab", TRUE, FALSE)) << pRoot;
        EXPECT_EQ(expected, Files(finder)) << pRoot;
        // The walk went down through s1 and s2, yet neither is listed, because folders too must
        // match the pattern.
        EXPECT_EQ((std::set<std::string>{}), Folders(finder));
    }
    GUtFileFinder all;
    EXPECT_TRUE(all.Find((dir / "root").c_str(), "*.*", TRUE, FALSE));
    EXPECT_EQ((std::set<std::string>{dir.Path() + "/root\\s1", dir.Path() + "/root\\s1\\s2"}), Folders(all));
    // With clear set every level empties the lists, so only the last level's entries remain.
    GUtFileFinder last;
    last.Find((dir / "root").c_str(), "*.tab", FALSE, TRUE);
    EXPECT_EQ((std::set<std::string>{"c.tab"}), Files(last));
}

TEST(GUtFileFinderTest, MissingRootWritesWarning)
{
    TempFolder dir;
    GUtFileFinder finder;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(finder.Find((dir / "none").c_str(), "*.*", TRUE, FALSE));
    EXPECT_EQ("Warning: GUtFileFinder::Find(), handle == INVALID_HANDLE_VALUE\n", testing::internal::GetCapturedStdout());
}

TEST(GUtFileFinderTest, FindAllAddsFullPathsWithoutClearing)
{
    TempFolder dir;
    dir.Write("t/x", "");
    dir.Write("t/d/y", "");
    GUtFileFinder finder;
    // An entry put in by hand shows whether the search empties the list before it adds its own.
    finder.GetFileList().Add("kept");
    EXPECT_TRUE(finder.FindAll((dir / "t").c_str()));
    std::string sBase = dir / "t";
    EXPECT_EQ((std::set<std::string>{"kept", sBase + "\\x", sBase + "\\d\\y"}), Files(finder));
    EXPECT_EQ((std::set<std::string>{sBase + "\\d"}), Folders(finder));
    // Writing a file and removing it again leaves the empty folder behind.
    dir.Write("empty/.keep", "");
    std::filesystem::remove(dir / "empty/.keep");
    EXPECT_FALSE(finder.FindAll((dir / "empty").c_str()));
    EXPECT_FALSE(finder.FindAll((dir / "missing").c_str()));
}
