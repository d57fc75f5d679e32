/*
 * Checks the file search and the small text helpers beside it: building and splitting paths,
 * comparing names, finding a file among candidate extensions, reading lines and trimming. The
 * search is tried on packed files held in memory, which record the paths asked for and so show the
 * order of the probes, and on real files in a temporary folder. Names ending in two digits get
 * special care, since such a name stands for an entry inside a list file that is stored without
 * the digits.
 */
#include "engine/objects/KxFileSearch.h"

#include "engine/device/Kx2KFile.h"
#include "engine/world/iLSyOmniFile.h"

#include "Platform/PfFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// A packed file whose directory is a set of entry names; it records every path asked for.
class MemoryOmniFile : public iLSyOmniFile
{
  public:
    explicit MemoryOmniFile(std::set<std::string> entries) : m_Entries(std::move(entries)) {}
    // Closes the current entry first, so a failed open leaves none. The names are compared
    // exactly, so a search has to bring its name to lower case before it asks.
    int OpenFile(const char* pPath) override
    {
        CloseFile();
        m_Asked.push_back(pPath);
        if (!m_Entries.count(pPath))
            return 0;
        m_sCurrent = pPath;
        return 1;
    }
    int CloseFile() override
    {
        m_sCurrent.clear();
        return 1;
    }
    std::vector<std::string> m_Asked;
    std::string m_sCurrent;

  private:
    std::set<std::string> m_Entries;
};

class MemoryBatchOmniFile : public iLSyBatchOmniFile
{
  public:
    explicit MemoryBatchOmniFile(std::set<std::string> entries) : m_Entries(std::move(entries)) {}
    // Only answers whether the entry exists; unlike MemoryOmniFile it has no current entry to open
    // or close.
    int HasFile(const char* pPath) override
    {
        m_Asked.push_back(pPath);
        return m_Entries.count(pPath) ? 1 : 0;
    }
    std::vector<std::string> m_Asked;

  private:
    std::set<std::string> m_Entries;
};

// A writable copy of a name, as the packed-file searches change the caller's strings.
struct Name
{
    explicit Name(const char* p) { std::strcpy(m_sz, p); }
    char m_sz[64];
};

// Reads until KxReadLine returns a negative number. That last result is stored as well, so the
// expected lists of results end in -1 while the list of lines has no entry for it.
std::vector<std::string> ReadAllLines(const std::string& sPath, std::vector<int>* pResults = nullptr)
{
    FILE* pFile = Pf::OpenStream(sPath, "r");
    EXPECT_NE(nullptr, pFile);
    std::vector<std::string> lines;
    std::string sLine;
    int n = -1;
    while (pFile && (n = KxReadLine(pFile, sLine)) >= 0)
    {
        lines.push_back(sLine);
        if (pResults)
            pResults->push_back(n);
    }
    if (pResults)
        pResults->push_back(n);
    if (pFile)
        std::fclose(pFile);
    return lines;
}
} // namespace

TEST(KxFileSearchTest, MakePathAndSplitPath)
{
    std::string s;
    KxMakePath(s, "models", "hero", "kx3");
    EXPECT_EQ("models\\hero.kx3", s);
    // A null folder and an empty one both leave out the separator, so the path does not begin with
    // a backslash.
    KxMakePath(s, nullptr, "hero", "kx3");
    EXPECT_EQ("hero.kx3", s);
    KxMakePath(s, "", "hero", "kx3");
    EXPECT_EQ("hero.kx3", s);

    struct Case
    {
        const char* pPath;
        const char* pFolder;
        const char* pName;
        const char* pExt;
        // A number for the known extensions, whatever their case, and -1 for the rest.
        int iCode;
    };
    // The folder ends at the last backslash and the extension starts at the first dot after it. So
    // "a.b.c" splits into "a" and "b.c", while the dot in "dir.v1" belongs to the folder.
    const Case cases[] = {
        {"models\\hero.kx3", "models", "hero", "kx3", 5},
        {"hero", "", "hero", "", -1},
        {"a.b.c", "", "a", "b.c", -1},
        {"data\\tex\\Wall.BMP", "data\\tex", "Wall", "BMP", 1},
        {"x.lst", "", "x", "lst", -1},
        {"run.LMT", "", "run", "LMT", 12},
        {"dir.v1\\file", "dir.v1", "file", "", -1},
    };
    for (const Case& c : cases)
    {
        // Filled beforehand so that a part which is missing from the path must be written as empty
        // and not just skipped.
        std::string sFolder = "?", sName = "?", sExt = "?";
        EXPECT_EQ(c.iCode, KxSplitPath(c.pPath, &sFolder, &sName, &sExt)) << c.pPath;
        EXPECT_EQ(c.pFolder, sFolder) << c.pPath;
        EXPECT_EQ(c.pName, sName) << c.pPath;
        EXPECT_EQ(c.pExt, sExt) << c.pPath;
    }

    // The order matters, as the code is the position plus 1: "kx3" at index 4 gives 5 and "lmt" at
    // index 11 gives 12.
    const char* codes[] = {"bmp", "jpg", "tga", "kxi", "kx3", "lb3", "kxc",
                           "lbc", "kxp", "lsk", "lss", "lmt", "lxx"};
    for (int i = 0; i < 13; ++i)
    {
        std::string sPath = std::string("n.") + codes[i];
        EXPECT_EQ(i + 1, KxSplitPath(sPath.c_str(), nullptr, nullptr, &s)) << sPath;
    }

    std::string sFolder, sName;
    // The code is worked out only along with the extension: with no string to receive it the
    // result is -1, although "kx3" is a known one. The folder and the name are still filled.
    EXPECT_EQ(-1, KxSplitPath("models\\hero.kx3", &sFolder, &sName, nullptr));
    EXPECT_EQ("models", sFolder);
    EXPECT_EQ("hero", sName);
    EXPECT_EQ(-1, KxSplitPath(nullptr, &sFolder, &sName, &s));
    EXPECT_EQ(-1, KxSplitPath("a.bmp", nullptr, nullptr, nullptr));
}

TEST(KxFileSearchTest, CompareNameFoldsOnlyAsciiLetters)
{
    struct Case
    {
        const char* a;
        const char* b;
        int iIgnore;
        int iResult;
    };
    // The bytes 0xE0 and 0xC0 differ by 0x20, just like a small and a capital ASCII letter, yet
    // they must stay different. A null name equals nothing, not even another null.
    const Case cases[] = {
        {"ABC", "abc", 1, 1},   {"ABC", "abc", 0, 0}, {"abc", "abc", 0, 1},
        {"abc", "abcd", 1, 0},  {"", "", 1, 1},       {"a_1", "A_1", 1, 1},
        {"\xe0", "\xc0", 1, 0}, {nullptr, "a", 1, 0}, {nullptr, nullptr, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.iResult, KxCompareName(c.a, c.b, c.iIgnore))
            << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null") << " ignore " << c.iIgnore;
}

TEST(KxFileSearchTest, OmniSearchFindsListEntriesByTheirTwoDigits)
{
    MemoryOmniFile first({"tex\\tree.lst", "tree.lst"});
    std::string sOut;
    Name name("tree07");
    // For a list extension the last two digits are dropped to get the stored name: "tree07" asks
    // for "tree.lst". The path handed back keeps the digits, so the caller still knows which entry
    // was meant. Since this probe succeeds, bmp and jpg are not asked for, and the packed file is
    // left with the list as its current entry.
    EXPECT_EQ(&first,
              KxFindFileInOmniFiles(sOut, "tex", name.m_sz, nullptr, &first, nullptr, "lst", "bmp", "jpg"));
    EXPECT_EQ("tex\\tree07.lst", sOut);
    EXPECT_EQ(std::vector<std::string>{"tex\\tree.lst"}, first.m_Asked);
    EXPECT_EQ("tex\\tree.lst", first.m_sCurrent);

    Name noFolder("tree07");
    EXPECT_EQ(&first,
              KxFindFileInOmniFiles(sOut, "", noFolder.m_sz, nullptr, &first, nullptr, "lst", "", ""));
    EXPECT_EQ("tree07.lst", sOut);

    // Too short, or not two digits: the list candidate is never tried.
    for (const char* p : {"07", "treeA7"})
    {
        first.m_Asked.clear();
        Name n(p);
        EXPECT_EQ(nullptr,
                  KxFindFileInOmniFiles(sOut, "tex", n.m_sz, nullptr, &first, nullptr, "lst", "lsi", "lst"))
            << p;
        EXPECT_TRUE(first.m_Asked.empty()) << p;
    }
}

TEST(KxFileSearchTest, OmniSearchOrderAndGivenExtension)
{
    MemoryOmniFile first({"tex\\wall.jpg"});
    MemoryOmniFile second({"tex\\wall.bmp", "tex\\wall.tga"});
    std::string sOut;

    Name name("Wall");
    Name ext("TGA");
    // A given extension takes the place of all three candidates: each packed file is asked once,
    // for tga. The name and the extension are put into lower case in the caller's own buffers.
    EXPECT_EQ(&second,
              KxFindFileInOmniFiles(sOut, "tex", name.m_sz, ext.m_sz, &first, &second, "bmp", "jpg", "dds"));
    EXPECT_STREQ("wall", name.m_sz);
    EXPECT_STREQ("tga", ext.m_sz);
    EXPECT_EQ(std::vector<std::string>{"tex\\wall.tga"}, first.m_Asked);
    EXPECT_EQ(std::vector<std::string>{"tex\\wall.tga"}, second.m_Asked);
    // A failed attempt leaves that file with no current entry.
    EXPECT_EQ("", first.m_sCurrent);

    // Every candidate in the first file before the second file.
    first.m_Asked.clear();
    second.m_Asked.clear();
    Name again("wall");
    EXPECT_EQ(&second,
              KxFindFileInOmniFiles(sOut, "tex", again.m_sz, nullptr, &first, &second, "bmp", "dds", "lbt"));
    // Three misses in the first file come before the single hit in the second.
    EXPECT_EQ((std::vector<std::string>{"tex\\wall.bmp", "tex\\wall.dds", "tex\\wall.lbt"}), first.m_Asked);
    EXPECT_EQ(std::vector<std::string>{"tex\\wall.bmp"}, second.m_Asked);
    EXPECT_EQ("tex\\wall.bmp", sOut);

    Name jpg("wall");
    // The first file has no bmp, but its jpg is found before the bmp of the second file is tried.
    // The order of files weighs more than the order of extensions.
    EXPECT_EQ(&first,
              KxFindFileInOmniFiles(sOut, "tex", jpg.m_sz, nullptr, &first, &second, "bmp", "jpg", "dds"));

    Name none("wall");
    // A null packed file is skipped, so two of them simply find nothing.
    EXPECT_EQ(nullptr,
              KxFindFileInOmniFiles(sOut, "tex", none.m_sz, nullptr, nullptr, nullptr, "bmp", "jpg", "dds"));
}

TEST(KxFileSearchTest, BatchOmniSearchTestsExistenceOnly)
{
    MemoryBatchOmniFile first({});
    MemoryBatchOmniFile second({"chr\\hero.lss", "chr\\door.lst"});
    std::string sOut;
    Name name("HERO");
    EXPECT_EQ(&second, KxFindFileInBatchOmniFiles(sOut, "chr", name.m_sz, nullptr, &first, &second, "lss",
                                                  "lmt", "lmt"));
    EXPECT_EQ("chr\\hero.lss", sOut);
    // "lmt" was passed twice and is asked for twice, since repeated candidates are not filtered
    // out.
    EXPECT_EQ((std::vector<std::string>{"chr\\hero.lss", "chr\\hero.lmt", "chr\\hero.lmt"}), first.m_Asked);

    // The digit rule holds here too: "door12" matches the stored "door.lst", and the path returned
    // says "door12.lst".
    Name door("door12");
    EXPECT_EQ(&second,
              KxFindFileInBatchOmniFiles(sOut, "chr", door.m_sz, nullptr, &first, &second, "lsi", "lst", ""));
    EXPECT_EQ("chr\\door12.lst", sOut);
}

TEST(KxFileSearchTest, FindFileFindsMixedCaseFilesInFolderOrder)
{
    TempFolder temp;
    temp.Write("Data/Image/Wall.BMP", "BMwall");
    temp.Write("extra/Tree.LST", "list");
    temp.Write("extra/wall.JPG", "jpg");
    std::string sImage = temp.Path() + "\\data\\image";
    std::string sExtra = temp.Path() + "\\extra";

    std::string sOut;
    // "lsi" skipped (no digits), then bmp in the extra folder, then bmp in the image folder.
    ASSERT_EQ(1, KxFindFile(sOut, "", "wall", "", sExtra.c_str(), sImage.c_str(), "lsi", "bmp", "jpg"));
    EXPECT_EQ(sImage + "\\wall.bmp", sOut);

    // The path found is in lower case while the file on disk is Data/Image/Wall.BMP, so opening it
    // shows that the result can be used as it is. The size of 6 is the length of "BMwall".
    Kx2KFile* pFile = Kx2KFile::Open(sOut.c_str(), Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                                     Kx2KFile::kOpenExisting, 0);
    ASSERT_NE(nullptr, pFile);
    char buf[16] = {};
    EXPECT_EQ(6u, Kx2KFile::Read(pFile, buf, Kx2KFile::GetSize(pFile)));
    EXPECT_STREQ("BMwall", buf);
    Kx2KFile::Close(pFile);

    // The file on disk is Tree.LST; again the digits are dropped for the probe and kept in the
    // answer.
    ASSERT_EQ(1, KxFindFile(sOut, "", "tree07", "", sImage.c_str(), sExtra.c_str(), "lst", "bmp", "jpg"));
    EXPECT_EQ(sExtra + "\\tree07.lst", sOut);

    // A given extension is the only one; a given folder the only folder.
    EXPECT_EQ(1, KxFindFile(sOut, "", "wall", "jpg", sImage.c_str(), sExtra.c_str(), "bmp", "bmp", "bmp"));
    EXPECT_EQ(sExtra + "\\wall.jpg", sOut);
    // The jpg exists in the extra folder, but naming the image folder rules the extra one out.
    EXPECT_EQ(0, KxFindFile(sOut, sImage.c_str(), "wall", "jpg", sImage.c_str(), sExtra.c_str(), "", "", ""));
    EXPECT_EQ(sImage + "\\wall.jpg", sOut);

    // A list candidate for a name without digits fails; nothing found leaves the last path tried.
    EXPECT_EQ(0, KxFindFile(sOut, "", "wall", "", sImage.c_str(), sExtra.c_str(), "tga", "dds", "lst"));
    EXPECT_EQ(sExtra + "\\wall.dds", sOut);
}

TEST(KxFileSearchTest, FileExistsForAPathOrAPatternWithAMatch)
{
    TempFolder temp;
    temp.Write("Data/Wall.BMP", "BM");
    const std::string sData = temp.Path() + "\\data";
    struct Case
    {
        std::string sPath;
        int iResult;
    } cases[] = {
        {sData + "\\wall.bmp", 1},
        {sData + "\\WALL.bmp", 1},
        {sData + "\\*.bmp", 1},
        {sData + "\\w*", 1},
        {sData + "\\*.jpg", 0},
        {sData + "\\wall.jpg", 0},
        {temp.Path() + "\\missing\\wall.bmp", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.iResult, KxFileExists(c.sPath.c_str())) << c.sPath;
    EXPECT_EQ(0, KxFileExists(nullptr));
}

TEST(KxFileSearchTest, FindFileProbesEachCandidateInFolderAThenFolderB)
{
    // Each case removes the winner of the one before, so the answers walk the probe order.
    struct Case
    {
        std::vector<std::string> files;
        int iFound;
        const char* pAnswer;
    } cases[] = {
        {{"a/wall.bmp", "b/wall.bmp", "a/wall.jpg", "b/wall.jpg", "a/wall.lsi"}, 1, "a\\wall.bmp"},
        {{"b/wall.bmp", "a/wall.jpg", "b/wall.jpg", "a/wall.lsi"}, 1, "b\\wall.bmp"},
        {{"a/wall.jpg", "b/wall.jpg", "a/wall.lsi"}, 1, "a\\wall.jpg"},
        {{"b/wall.jpg", "a/wall.lsi"}, 1, "b\\wall.jpg"},
        {{"a/wall.lsi", "b/wall.lsi"}, 0, "b\\wall.jpg"}, // "lsi" is never tried for a name without digits
    };
    for (const Case& c : cases)
    {
        // A new folder for each case, so no file of an earlier case can answer.
        TempFolder temp;
        for (const std::string& f : c.files)
            temp.Write(f, "x");
        std::string sA = temp.Path() + "\\a", sB = temp.Path() + "\\b", sOut;
        EXPECT_EQ(c.iFound, KxFindFile(sOut, "", "wall", "", sA.c_str(), sB.c_str(), "lsi", "bmp", "jpg"))
            << c.pAnswer;
        // Checked for the failing case as well: there the output holds the last path tried, jpg in
        // the second folder.
        EXPECT_EQ(temp.Path() + "\\" + c.pAnswer, sOut);
    }
    TempFolder temp;
    temp.Write("a/wall.lst", "x");
    std::string sA = temp.Path() + "\\a", sOut;
    // wall.lst is really there, but a name without digits cannot refer to a list entry.
    EXPECT_EQ(0, KxFindFile(sOut, "", "wall", "", sA.c_str(), sA.c_str(), "tga", "dds", "lst"));
}

TEST(KxFileSearchTest, FindFileRefusesNamesThatLeaveTheirFolder)
{
    TempFolder temp;
    // Placed one level above the image folder, so "..\secret" would find it if the name were
    // simply joined to the folder.
    temp.Write("secret.bmp", "x");
    temp.Write("image/keep.bmp", "x");
    std::string sImage = temp.Path() + "\\image";
    LogCapture log;
    std::string sOut;
    for (const char* pName : {"..\\secret", "C:\\secret", "\\secret"})
    {
        EXPECT_EQ(0, KxFindFile(sOut, "", pName, "", sImage.c_str(), sImage.c_str(), "bmp", "", "")) << pName;
        EXPECT_TRUE(log.Saw("refused")) << pName;
        // Cleared after each name, so each refusal has to write its own message.
        log.Clear();
    }
    // A plain name is still found, so the refusals above are due to the names. The second folder
    // may be empty.
    EXPECT_EQ(1, KxFindFile(sOut, "", "keep", "", sImage.c_str(), "", "bmp", "", ""));
    EXPECT_EQ(0, KxFindFile(sOut, "", nullptr, "", sImage.c_str(), "", "bmp", "", ""));
}

TEST(KxFileSearchTest, ReadLineJoinsBackslashLinesAndTurnsTabsIntoBlanks)
{
    TempFolder temp;
    struct Case
    {
        std::string sBytes;
        std::vector<std::string> lines;
        std::vector<int> results;
        const char* pWhat;
    };
    // The result is the length of the joined line, 0 for an empty line and -1 at the end, so a
    // caller must stop on negative results and not on 0. A backslash is dropped wherever it stands
    // and makes the next newline join the lines: "a\b" followed by "c" becomes "abc". A backslash
    // with nothing after its newline yields no line at all.
    const Case cases[] = {
        {"a\tb\\\nc\n", {"a bc"}, {4, -1}, "tab and continuation"},
        {"a\\b\nc\n", {"abc"}, {3, -1}, "backslash inside the line"},
        {"x\n\n\ny", {"x", "", "", "y"}, {1, 0, 0, 1, -1}, "empty lines and a last line without newline"},
        {"ab\r\ncd\r\n", {"ab", "cd"}, {2, 2, -1}, "CR LF read in text mode"},
        {"a\rb\n", {"a\rb"}, {3, -1}, "a lone CR is kept"},
        {"\\\n", {}, {-1}, "continuation at the end"},
        {"", {}, {-1}, "empty file"},
        {"p\\\r\nq\r\n", {"pq"}, {2, -1}, "continuation over CR LF"},
    };
    int i = 0;
    for (const Case& c : cases)
    {
        std::string sPath = temp.Write("line" + std::to_string(i++) + ".txt", c.sBytes);
        std::vector<int> results;
        EXPECT_EQ(c.lines, ReadAllLines(sPath, &results)) << c.pWhat;
        EXPECT_EQ(c.results, results) << c.pWhat;
    }
    std::string sLine = "old";
    // A null stream gives the same -1 as the end of a file, and the old text is cleared.
    EXPECT_EQ(-1, KxReadLine(nullptr, sLine));
    EXPECT_EQ("", sLine);
}

TEST(KxFileSearchTest, ReadLineFromMemoryReportsWhatItConsumed)
{
    struct Case
    {
        std::string sBytes;
        int iResult;
        std::string sLine;
        int iConsumed;
        const char* pWhat;
    };
    // The count of consumed bytes includes dropped backslashes and the newline, so it is the
    // offset of the next line: in the first case 7 bytes give 4 characters and leave "z". Two
    // results differ from the stream version: a CR becomes a blank, so "ab" gives 3, and a block
    // ending after a joined newline gives 0 instead of -1.
    const Case cases[] = {
        {"a\tb\\\nc\nz", 4, "a bc", 7, "continuation"},
        {"ab\r\ncd", 3, "ab ", 4, "CR stored as a blank"},
        {"\nx", 0, "", 1, "empty line"},
        {"", -1, "", 0, "empty block"},
        {"\\\n", 0, "", 2, "block ends after a joined newline"},
        {"\\", -1, "", 1, "block ends after a backslash"},
        {"xyz", 3, "xyz", 3, "no newline"},
    };
    for (const Case& c : cases)
    {
        std::string sLine = "old";
        // A value no read can produce, so the count must be written even when the result is -1.
        int iConsumed = -5;
        EXPECT_EQ(c.iResult, KxReadLineFromMemory(reinterpret_cast<const unsigned char*>(c.sBytes.data()),
                                                  static_cast<int>(c.sBytes.size()), sLine, &iConsumed))
            << c.pWhat;
        EXPECT_EQ(c.sLine, sLine) << c.pWhat;
        EXPECT_EQ(c.iConsumed, iConsumed) << c.pWhat;
    }

    // Only len bytes are looked at.
    const unsigned char bytes[] = {'a', 'b', '\n'};
    std::string sLine;
    // The newline lies beyond the given length of 1, so the line ends with the block. The count of
    // consumed bytes can be left out.
    EXPECT_EQ(1, KxReadLineFromMemory(bytes, 1, sLine));
    EXPECT_EQ("a", sLine);
}

TEST(KxFileSearchTest, TrimStringRemovesBlanksAndTabs)
{
    struct Case
    {
        const char* pIn;
        const char* pOut;
    };
    // Blanks and tabs go at both ends only; a tab inside the text stays as one blank, so "a\tb"
    // becomes "a b".
    const Case cases[] = {
        {"\t  x y \t", "x y"}, {" \t \t", ""}, {"", ""}, {"abc", "abc"}, {"a\tb", "a b"}, {"  lead", "lead"},
    };
    for (const Case& c : cases)
    {
        char buf[32];
        std::strcpy(buf, c.pIn);
        // Trims inside the caller's buffer. The same input then goes through the std::string form,
        // and both must agree.
        KxTrimString(buf);
        EXPECT_STREQ(c.pOut, buf) << "[" << c.pIn << "]";
        std::string s = c.pIn;
        KxTrimString(s);
        EXPECT_EQ(c.pOut, s) << "[" << c.pIn << "]";
    }
    // Far longer than the table's entries, with 1500 blanks before the letter and 1499 after it,
    // so the string form must cope with long text on both sides.
    std::string sLong(3000, ' ');
    sLong[1500] = 'q';
    KxTrimString(sLong);
    EXPECT_EQ("q", sLong);
}
