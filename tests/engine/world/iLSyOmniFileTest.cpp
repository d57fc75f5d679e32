/*
 * Checks the two archive readers against archives that OmniArchiveWriter builds in a temporary
 * folder. iLSyOmniFile opens an archive, then one entry at a time by path, and reads, seeks or
 * takes lines inside it. iLSyBatchOmniFile starts an asynchronous read instead, and its entry can
 * be read once the completion has run. Most tests for the second reader use HeldAsyncReads, which
 * keeps requests waiting until the test completes them, so the state before and after can be
 * checked. Damaged archives go through both readers, which must refuse them alike.
 */
#include "engine/world/iLSyOmniFile.h"

#include "support/ContentFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qmtest::OmniArchiveWriter;
using qmtest::PatchU32;

namespace
{
// Root files are added out of name order and mixed with two levels of folders, so lookups have to
// cope with sorting, with depth and with names that exist in one folder only.
OmniArchiveWriter SampleArchive()
{
    OmniArchiveWriter w;
    w.Add("tree.kx3", "TREE");
    w.Add("house.lb3", "HOUSE!");
    w.Add("rock.kx3", "ROCK");
    w.Add("char/hero.kxc", "HERO-TEXT");
    w.Add("char/imp.kxc", "IMP");
    w.Add("char/motion/run.lmt", "RUN");
    w.Add("packed.bin", "zzzz", 3); // a storage kind no reader decodes
    return w;
}

// Reads the whole open entry and checks that the reader returned as many bytes as it promised. The
// size is -1 when nothing is open, so it is raised to 0 before it becomes a string length.
std::string ReadAll(iLSyOmniFile& omni)
{
    std::string s(static_cast<size_t>(std::max(omni.GetFileSize(), 0)), '\0');
    EXPECT_EQ(static_cast<int>(s.size()), omni.ReadFile(s.data(), static_cast<int>(s.size())));
    return s;
}

// Run is static because the reader calls back through a plain function with a void pointer, which
// here is the Completion that counts the calls.
struct Completion
{
    int iCalls = 0;
    static void Run(void* p) { ++static_cast<Completion*>(p)->iCalls; }
};
} // namespace

TEST(iLSyOmniFileTest, NamesAreFoundPerDirectoryAndDepth)
{
    TempFolder temp;
    OmniArchiveWriter w = SampleArchive();
    const std::string sPath = temp.Write("data.pak", w.Build());
    iLSyOmniFile omni;
    ASSERT_EQ(1, omni.Open(sPath.c_str()));
    struct Case
    {
        const char* pName;
        int bFound;
        const char* pContent;
    } cases[] = {
        {"tree.kx3", 1, "TREE"},
        {"house.lb3", 1, "HOUSE!"},
        {"rock.kx3", 1, "ROCK"},
        {"char/hero.kxc", 1, "HERO-TEXT"},
        {"char/imp.kxc", 1, "IMP"},
        {"char//imp.kxc", 1, "IMP"},        // an empty component stays at its depth
        {"char/motion/run.lmt", 1, "RUN"},
        {"hero.kxc", 0, ""},                // only in its directory
        {"char", 0, ""},                    // a directory is no file
        {"zzz.kx3", 0, ""},                 // sorts after every root file
        {"aaa", 0, ""},                     // before every one
        {"char/zzz", 0, ""},
        {"nowhere/tree.kx3", 0, ""},
        {"Tree.kx3", 0, ""},                // names compare exactly
        {"packed.bin", 0, ""},              // held, but in a form no reader decodes
    };
    for (const Case& c : cases)
    {
        // One reader serves all the cases, so a failed open must also close the entry before it:
        // the size is then -1 and not that of the last file found.
        EXPECT_EQ(c.bFound, omni.OpenFile(c.pName)) << c.pName;
        if (c.bFound)
            EXPECT_EQ(c.pContent, ReadAll(omni)) << c.pName;
        else
            EXPECT_EQ(-1, omni.GetFileSize()) << c.pName;
    }
    // FindEntry tells whether a name is in the archive, and OpenFile also needs a form it can
    // read, so this entry is found but does not open.
    EXPECT_EQ(1, omni.FindEntry("packed.bin"));
    // A name field is 68 bytes including its terminator, so a name of 68 characters cannot match
    // and must not overrun it.
    EXPECT_EQ(0, omni.FindEntry(std::string(68, 'a').c_str()));
    EXPECT_STREQ(sPath.substr(0, 63).c_str(), omni.GetName());
}

TEST(iLSyOmniFileTest, ReadsSeeksAndLinesStayInsideTheEntry)
{
    TempFolder temp;
    OmniArchiveWriter w;
    w.Add("a.txt", "one\ttwo\nthree \\\nfour\n\nlast");
    w.Add("b.txt", "0123456789");
    iLSyOmniFile omni;
    ASSERT_EQ(1, omni.Open(temp.Write("x.pak", w.Build()).c_str()));
    EXPECT_EQ(0, omni.ReadFile(nullptr, 0));
    EXPECT_EQ(1, omni.Seek(3, 0)); // nothing open: does nothing
    ASSERT_EQ(1, omni.OpenFile("b.txt"));
    char buf[16] = {};
    EXPECT_EQ(4, omni.ReadFile(buf, 4));
    EXPECT_EQ(6, omni.ReadFile(buf, 16)); // only what is left
    EXPECT_EQ(0, omni.ReadFile(buf, 16));
    // The second argument is the origin: 0 counts from the start, 1 from the current position, and
    // 2 backwards from the end. Seek(3, 2) in ten bytes therefore leads to "789". A step past the
    // end succeeds but stops there, and an unknown origin returns 0.
    EXPECT_EQ(1, omni.Seek(0, 2));
    EXPECT_EQ(0, omni.ReadFile(buf, 1));
    EXPECT_EQ(1, omni.Seek(3, 2));
    EXPECT_EQ(3, omni.ReadFile(buf, 16));
    EXPECT_EQ(std::string("789"), std::string(buf, 3));
    EXPECT_EQ(1, omni.Seek(2, 0));
    EXPECT_EQ(1, omni.Seek(100, 1));
    EXPECT_EQ(0, omni.ReadFile(buf, 1));
    EXPECT_EQ(0, omni.Seek(0, 7));

    ASSERT_EQ(1, omni.OpenFile("a.txt"));
    std::string sLine;
    std::vector<std::string> lines;
    std::vector<int> results;
    // ReadLine returns the length of the line, so 0 is an empty line and only a negative value
    // ends the loop.
    for (int r; (r = omni.ReadLine(sLine)) >= 0;)
    {
        results.push_back(r);
        lines.push_back(sLine);
    }
    // A tab becomes a space, and a backslash before the line break joins the next line on: "three
    // " and "four" make one line of 10 characters.
    EXPECT_EQ((std::vector<std::string>{"one two", "three four", "", "last"}), lines);
    EXPECT_EQ((std::vector<int>{7, 10, 0, 4}), results);
    omni.CloseFile();
    EXPECT_EQ(-1, omni.ReadLine(sLine));
}

TEST(iLSyOmniFileTest, BadArchivesAreRefusedByBothReaders)
{
    TempFolder temp;
    OmniArchiveWriter w = SampleArchive();
    const std::string sGood = w.Build();
    const size_t uRoot = w.FileRecord("tree.kx3");
    const size_t uChar = w.DirectoryRecord("char");
    struct Case
    {
        const char* pWhat;
        std::string sBytes;
    };
    std::vector<Case> cases;
    // Patches a fresh copy of the good archive, so each case differs from a valid file in one
    // place.
    auto patched = [&](size_t uAt, uint32_t u)
    {
        std::string s = sGood;
        PatchU32(s, uAt, u);
        return s;
    };
    // The value covers two 16-bit fields with the low half first: 0x00010001 puts a 1 at offset 4
    // and leaves the 1 at offset 6 as it should be.
    cases.push_back({"1 at offset 4", patched(4, 0x00010001)});
    cases.push_back({"0 at offset 6", patched(4, 0)});
    cases.push_back({"wrong magic", patched(24, 0x48444155)});
    cases.push_back({"table past the end", patched(8, 0x7ffffff0)});
    cases.push_back({"huge file count", patched(OmniArchiveWriter::kCountsOffset + 8, 0x10000000)});
    cases.push_back({"level range", patched(24 + 20 + 4, 1000)});
    // Start values this close to the top of 32 bits would wrap round when a length is added:
    // 0xfffffff0 + 16 is 0. A range check on the plain sum would let them pass.
    cases.push_back({"directory file range", patched(uChar + 72, 0xfffffff0)});
    cases.push_back({"entry past the end", patched(uRoot + 68, 0xffffff00)});
    cases.push_back({"oversized stored size", patched(uRoot + 76, 0x7fffffff)});
    std::string sUnterminated = sGood;
    // Overwrites all 68 bytes of the name, so no terminator is left and a plain string compare
    // would run on into the next fields.
    std::fill(sUnterminated.begin() + static_cast<std::ptrdiff_t>(uRoot),
              sUnterminated.begin() + static_cast<std::ptrdiff_t>(uRoot + 68), 'x');
    cases.push_back({"unterminated file name", sUnterminated});
    std::string sUnterminatedDirectory = sGood;
    std::fill(sUnterminatedDirectory.begin() + static_cast<std::ptrdiff_t>(uChar),
              sUnterminatedDirectory.begin() + static_cast<std::ptrdiff_t>(uChar + 68), 'd');
    cases.push_back({"unterminated directory name", sUnterminatedDirectory});
    cases.push_back({"short header", sGood.substr(0, 20)});
    cases.push_back({"tables cut", sGood.substr(0, 100)});

    LogCapture log;
    for (const Case& c : cases)
    {
        const std::string sPath = temp.Write("bad.pak", c.sBytes);
        iLSyOmniFile omni;
        EXPECT_EQ(0, omni.Open(sPath.c_str())) << c.pWhat;
        EXPECT_EQ(0, omni.IsOpen()) << c.pWhat;
        EXPECT_EQ(0, omni.OpenFile("tree.kx3")) << c.pWhat;
        iLSyBatchOmniFile batch;
        EXPECT_EQ(0, batch.Open(sPath.c_str())) << c.pWhat;
        EXPECT_EQ(0, batch.HasFile("tree.kx3")) << c.pWhat;
    }
    iLSyOmniFile omni;
    EXPECT_EQ(0, omni.Open((temp / "missing.pak").c_str()));
    // The unpatched bytes open, so the refusals above come from the changes and not from the
    // sample itself.
    EXPECT_EQ(1, omni.Open(temp.Write("good.pak", sGood).c_str()));
}

TEST(iLSyOmniFileTest, AsyncReadAsksForWholeSectorsAndGivesExactlyTheEntry)
{
    TempFolder temp;
    OmniArchiveWriter w;
    // Two bytes at offset 2047 lie on both sides of the sector boundary at 2048, so the request
    // has to cover two sectors, 4096 bytes from offset 0.
    w.Add("edge.bin", "AB", 0, 2047);
    std::string sBig(5000, '\0');
    for (size_t i = 0; i < sBig.size(); ++i)
        sBig[i] = static_cast<char>('a' + i % 26);
    w.Add("big.bin", sBig, 0, 6144);
    w.Add("empty.bin", "", 0, 4096);
    const std::string sPath = temp.Write("batch.pak", w.Build());
    qmtest::HeldAsyncReads reads;
    iLSyBatchOmniFile batch;
    ASSERT_EQ(1, batch.Open(sPath.c_str()));
    EXPECT_EQ(1, batch.HasFile("edge.bin"));
    EXPECT_EQ(0, batch.HasFile("none.bin"));

    Completion done;
    ASSERT_EQ(1, batch.OpenFileAsync("edge.bin", &done, &Completion::Run));
    ASSERT_EQ(1u, reads.m_Asked.size());
    EXPECT_EQ(0, reads.m_Asked[0].iOffset);
    EXPECT_EQ(4096u, reads.m_Asked[0].uLength);
    // The request has been made but not completed, so the callback must not have run yet.
    EXPECT_EQ(0, done.iCalls);
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(1, done.iCalls);
    EXPECT_EQ(2, batch.GetFileSize());
    char buf[8] = {};
    EXPECT_EQ(2, batch.ReadFile(buf, 8));
    EXPECT_EQ(std::string("AB"), std::string(buf, 2));
    batch.CloseFile();
    EXPECT_STREQ(sPath.substr(0, 63).c_str(), batch.GetName());

    ASSERT_EQ(1, batch.OpenFileAsync("big.bin", &done, &Completion::Run));
    EXPECT_EQ(6144, reads.m_Asked[1].iOffset);
    // 5000 bytes from a sector boundary need three sectors of 2048, so 6144 bytes are requested,
    // yet the entry still reads back as exactly 5000.
    EXPECT_EQ(6144u, reads.m_Asked[1].uLength);
    ASSERT_TRUE(reads.CompleteNext());
    std::string sGot(5000, '\0');
    EXPECT_EQ(5000, batch.ReadFile(sGot.data(), 6000));
    EXPECT_EQ(sBig, sGot);
    EXPECT_EQ(1, batch.Seek(10, 2));
    EXPECT_EQ(10, batch.ReadFile(sGot.data(), 6000));

    // The completion may be null when the caller does not want to be told.
    ASSERT_EQ(1, batch.OpenFileAsync("empty.bin", nullptr, nullptr));
    EXPECT_EQ(0u, reads.m_Asked[2].uLength); // at a sector boundary nothing is read
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(0, batch.GetFileSize());
}

TEST(iLSyOmniFileTest, FailedOrRefusedAsyncReadsStillEndTheWait)
{
    TempFolder temp;
    OmniArchiveWriter w;
    w.Add("a.bin", "AAAA");
    w.Add("b.bin", "BBBB");
    w.Add("packed.bin", "CCCC", 1);
    qmtest::HeldAsyncReads reads;
    iLSyBatchOmniFile batch;
    ASSERT_EQ(1, batch.Open(temp.Write("batch.pak", w.Build()).c_str()));

    LogCapture log;
    Completion done;
    ASSERT_EQ(1, batch.OpenFileAsync("a.bin", &done, &Completion::Run));
    // Completes the read with an error code. The entry then counts as open but empty, with size 0,
    // and ReadFailed tells it from a file that really is empty.
    ASSERT_TRUE(reads.CompleteNext(5));
    EXPECT_EQ(1, done.iCalls); // the caller hears of it and stops waiting
    EXPECT_EQ(1, batch.ReadFailed());
    EXPECT_EQ(0, batch.GetFileSize());
    char buf[4];
    EXPECT_EQ(0, batch.ReadFile(buf, 4));

    // Closing the archive before the read completes leaves the completion nothing freed to touch.
    ASSERT_EQ(1, batch.OpenFileAsync("b.bin", &done, &Completion::Run));
    batch.Close();
    ASSERT_TRUE(reads.CompleteNext());
    // The callback runs although the archive is closed, so a caller waiting on it is released.
    EXPECT_EQ(2, done.iCalls);

    ASSERT_EQ(1, batch.Open(temp.Write("batch.pak", w.Build()).c_str()));
    reads.m_bRefuse = true;
    EXPECT_EQ(0, batch.OpenFileAsync("a.bin", &done, &Completion::Run));
    // When the service refuses the request no entry is open, hence -1 and not the 0 of a failed
    // read.
    EXPECT_EQ(-1, batch.GetFileSize());
    reads.m_bRefuse = false;
    EXPECT_EQ(0, batch.OpenFileAsync("packed.bin", &done, &Completion::Run));
    EXPECT_EQ(0, batch.OpenFileAsync("none.bin", &done, &Completion::Run));
    // The packed and the missing entry are turned away before a request is made, so none is left
    // waiting.
    EXPECT_EQ(0, reads.Pending());
}

// The service in normal use queues the request, and the read and its callback happen inside
// PollAsyncReads. Until the caller polls, nothing arrives. Offset 3000 lies 952 bytes into its
// sector, so the reader has to skip what comes before the entry.
TEST(iLSyOmniFileTest, TheDefaultServiceReadsWhenPolled)
{
    TempFolder temp;
    OmniArchiveWriter w;
    w.Add("a.bin", "hello", 0, 3000);
    iLSyBatchOmniFile batch;
    ASSERT_EQ(1, batch.Open(temp.Write("batch.pak", w.Build()).c_str()));
    Completion done;
    ASSERT_EQ(1, batch.OpenFileAsync("a.bin", &done, &Completion::Run));
    EXPECT_EQ(0, done.iCalls);
    EXPECT_EQ(1, Pf::GetAsyncReadService().Pending());
    EXPECT_EQ(1, Pf::PollAsyncReads());
    EXPECT_EQ(1, done.iCalls);
    char buf[8] = {};
    EXPECT_EQ(5, batch.ReadFile(buf, 8));
    EXPECT_STREQ("hello", buf);
    EXPECT_EQ(0, Pf::PollAsyncReads());
}
