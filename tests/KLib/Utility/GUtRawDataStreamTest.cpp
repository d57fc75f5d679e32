/*
 * Runs streams that load data in numbered rounds from files kept open in a process-wide pool. A
 * round holds a pool file id and a byte offset; Load has LoadRound read at that place and passes
 * the results of all rounds to OnLoadResult in one call. The stream defined here turns four bytes
 * into an int, and the test files hold 100, 101, 102 and so on, so a result tells which offset was
 * read. Because the pool outlives each test, the fixture notes the file ids it hands out and
 * releases them at the end.
 */
#include "KLib/Utility/GUtRawDataStream.h"

#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Reads one little-endian 4-byte value per round and keeps the results it was given.
class ValueStream : public GUtRawDataStream
{
  public:
    ValueStream() = default;
    ValueStream(const ValueStream& other) = default;
    ~ValueStream() override
    {
        // LoadRound's ints belong to this stream, so they stay readable through OnLoadResult and
        // are freed only here.
        for (int* p : m_Made)
            delete p;
    }

    // Raises the round count to cover iRound but never lowers it: setting only round 1 on a new
    // stream gives two rounds.
    void SetRound(int iRound, int iFileID, int iOffset)
    {
        _m_aiFileID[iRound] = iFileID;
        _m_aiFileOffset[iRound] = iOffset;
        if (iRound >= _m_iLoadRound)
            _m_iLoadRound = iRound + 1;
    }
    int FileID(int iRound) const { return _m_aiFileID[iRound]; }
    int Offset(int iRound) const { return _m_aiFileOffset[iRound]; }
    int Rounds() const { return _m_iLoadRound; }
    void SetRoundCount(int iCount) { _m_iLoadRound = iCount; }

    void* LoadRound(int, FILE* pFile) override
    {
        unsigned char ab[4];
        if (std::fread(ab, 1, 4, pFile) != 4)
            return nullptr;
        // Low byte first: the bytes 66 00 00 00 in hex give 102. A short read above gives null
        // instead, recorded as -1.
        m_Made.push_back(new int(ab[0] | ab[1] << 8 | ab[2] << 16 | ab[3] << 24));
        return m_Made.back();
    }
    // Copies the values out before calling the base, and samples IsLoading during the delivery so
    // a test can compare it with the state after Load.
    void OnLoadResult(void** ppResults) override
    {
        ++m_iResultCalls;
        m_Results.clear();
        for (int i = 0; i < Rounds(); ++i)
            m_Results.push_back(ppResults[i] ? *static_cast<int*>(ppResults[i]) : -1);
        m_bLoadingSeen = IsLoading();
        GUtRawDataStream::OnLoadResult(ppResults);
    }

    std::vector<int*> m_Made;
    std::vector<int> m_Results; // -1 for a null result
    int m_iResultCalls = 0;
    BOOL m_bLoadingSeen = FALSE;
};

class GUtRawDataStreamTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_Clock.SetCalendarTime(1000);
    }
    void TearDown() override
    {
        // The pool is process-wide: every file this test named leaves it again.
        for (int iID : m_FileIDs)
        {
            // ReleaseFile works on a round, not on an id, so a throwaway stream points its round 0
            // at the file. An id may come up twice or have been released by the test already.
            ValueStream s;
            s.SetRound(0, iID, 0);
            s.ReleaseFile(0);
        }
        EXPECT_EQ(GUtRawDataStreamManager::GetOpenedFileCount(), 0);
    }

    // A file of 4-byte values 100 + i, and its pool id.
    int MakeFile(const std::string& sName, int iValues = 4)
    {
        // With the default four values the file is 16 bytes long: offset 8 holds 102, and offset
        // 16 is the end.
        std::ofstream out(m_Dir / sName, std::ios::binary);
        for (int i = 0; i < iValues; ++i)
        {
            int v = 100 + i;
            out.write(reinterpret_cast<const char*>(&v), 4);
        }
        out.close();
        return FileID(sName);
    }
    int FileID(const std::string& sName)
    {
        int iID = GUtRawDataStreamManager::GetFileID(GUtString((m_Dir / sName).c_str()));
        m_FileIDs.push_back(iID);
        return iID;
    }

    // The pool's last-use times are calendar seconds of this clock.
    FakeClock m_Clock;
    TempFolder m_Dir;
    std::vector<int> m_FileIDs;
};

TEST_F(GUtRawDataStreamTest, LoadReadsEveryRoundAndDeliversTheResultsTogether)
{
    // The number of results also says how many rounds the case sets. A value is 100 + offset / 4,
    // so offsets 4 and 12 give 101 and 103.
    const struct
    {
        const char* pName;
        bool bFile0, bFile1;
        int iOffset0, iOffset1;
        std::vector<int> results;
    } cases[] = {
        {"one round", true, false, 8, 0, {102}},
        {"two rounds", true, true, 4, 12, {101, 103}},
        {"no file for round 0", false, true, 0, 0, {-1, 100}},
        {"offset past the data", true, false, 16, 0, {-1}},
    };
    int iFile = MakeFile("rooms.dat");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        ValueStream s;
        // Id 0 means no file. That round delivers null, and the round after it is still read.
        s.SetRound(0, c.bFile0 ? iFile : 0, c.iOffset0);
        if (c.results.size() > 1)
            s.SetRound(1, c.bFile1 ? iFile : -3, c.iOffset1);
        s.Load(0);
        EXPECT_EQ(s.m_iResultCalls, 1);
        EXPECT_EQ(s.m_Results, c.results);
        EXPECT_TRUE(s.m_bLoadingSeen);
        EXPECT_FALSE(s.IsLoading());
    }
    EXPECT_EQ(GUtRawDataStreamManager::GetOpenedFileCount(), 1); // kept open for the next load
}

// Asking for an id opens nothing and needs no file on disk. The empty path gets 0, the id that
// stands for no file in a round.
TEST_F(GUtRawDataStreamTest, FileIdsArePerPath)
{
    int a = FileID("a.dat");
    int b = FileID("b.dat");
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(FileID("a.dat"), a);
    EXPECT_EQ(GUtRawDataStreamManager::GetFileID(GUtString()), 0);
    EXPECT_FALSE(GUtRawDataStreamManager::IsFileOpened(a)); // entries start closed
}

TEST_F(GUtRawDataStreamTest, PoolAndRegistryStaySoundUnderThreads)
{
    // The pools and the registry are guarded by the unit's mutexes, so threads may share them.
    const int kThreads = 4, kPaths = 300;
    std::vector<std::vector<int>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kPaths; ++i)
                {
                    // Even i gives each thread its own name, odd i the same name in all four. With
                    // t = 1, i = 2 becomes t302 while i = 3 stays t3.
                    std::string sPath = m_Dir / ("t" + std::to_string(i % 2 ? i : t * kPaths + i));
                    // Calls the manager directly because the fixture's FileID also appends to
                    // m_FileIDs, which has no lock.
                    ids[t].push_back(GUtRawDataStreamManager::GetFileID(GUtString(sPath.c_str())));
                    ValueStream s; // registers and unregisters under the stream mutex
                }
            });
    for (auto& th : threads)
        th.join();
    std::set<int> all;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPaths; ++i)
        {
            EXPECT_GT(ids[t][i], 0);
            EXPECT_EQ(ids[t][i] == ids[0][i], i % 2 == 1 || t == 0); // shared paths share one entry
            all.insert(ids[t][i]);
        }
    // 4 * 300 / 2 = 600 own entries plus 300 / 2 = 150 shared ones make 750.
    EXPECT_EQ(int(all.size()), kThreads * kPaths / 2 + kPaths / 2);
    m_FileIDs.insert(m_FileIDs.end(), all.begin(), all.end());
}

// The copy takes over the rounds but registers under a new id. File id 7 is an arbitrary number,
// as nothing is loaded.
TEST_F(GUtRawDataStreamTest, StreamsRegisterWithConsecutiveIdsAndCopiesGetTheirOwn)
{
    ValueStream a;
    ValueStream b;
    EXPECT_GT(a.GetRegID(), 0);
    EXPECT_EQ(b.GetRegID(), a.GetRegID() + 1);
    a.SetRound(1, 7, 40);
    ValueStream c(a);
    EXPECT_EQ(c.GetRegID(), b.GetRegID() + 1);
    EXPECT_EQ(c.Rounds(), 2);
    EXPECT_EQ(c.FileID(1), 7);
    EXPECT_EQ(c.Offset(1), 40);
    EXPECT_FALSE(c.IsLoading());
}

// Runs in a child process and reports through the exit code.
[[noreturn]] void CheckFirstStreamID()
{
    ValueStream s;
    std::exit(s.GetRegID() == 2 ? 0 : 1);
}

// The threadsafe style starts the test program anew for the child; the fast style would fork and
// inherit the ids already given out.
TEST(GUtRawDataStreamFreshTest, FirstStreamGetsIdTwo)
{
    // A fresh process, so no stream of another test has registered before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckFirstStreamID(), testing::ExitedWithCode(0), "");
}

// A failed open leaves the pool entry usable. MakeFile gets the same id for the same path, so the
// stream's round needs no change before the second Load.
TEST_F(GUtRawDataStreamTest, MissingFileYieldsNullAndCanBeTriedAgain)
{
    int iFile = FileID("late.dat");
    ValueStream s;
    s.SetRound(0, iFile, 0);
    {
        LogCapture capture;
        s.Load(0);
        EXPECT_EQ(s.m_Results, (std::vector<int>{-1}));
        EXPECT_TRUE(capture.Saw("Can't open file - "));
        EXPECT_TRUE(capture.Saw("LockFP() error, can't open file - "));
    }
    MakeFile("late.dat");
    s.Load(0);
    EXPECT_EQ(s.m_Results, (std::vector<int>{100}));
}

// A file serves one lock at a time: while a holds it, b gets null at once instead of waiting.
// After the unlock b receives the same FILE, moved to offset 8.
TEST_F(GUtRawDataStreamTest, LockingABusyFileFails)
{
    int iFile = MakeFile("busy.dat");
    ValueStream a, b;
    a.SetRound(0, iFile, 4);
    b.SetRound(0, iFile, 8);
    FILE* pFile = a.LockFilePtr(0);
    ASSERT_NE(pFile, nullptr);
    {
        LogCapture capture;
        EXPECT_EQ(b.LockFilePtr(0), nullptr);
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].sTitle, "_MSnRowDataLoc::LockFilePtr() error!");
        EXPECT_EQ(capture.Messages()[0].sText,
                  "LockFP() error, can't open file - " + (m_Dir / "busy.dat") + "!");
    }
    a.UnlockFilePtr(0);
    FILE* pAgain = b.LockFilePtr(0);
    EXPECT_EQ(pAgain, pFile); // the same open file, positioned for b
    EXPECT_EQ(std::ftell(pAgain), 8);
    b.UnlockFilePtr(0);
}

// Seeking before the start of the file fails, unlike offset 16 in a 16-byte file, where the seek
// works and the read comes up short. Both end as null.
TEST_F(GUtRawDataStreamTest, UnreachableOffsetFailsOnlyThatRound)
{
    int iFile = MakeFile("seek.dat");
    ValueStream s;
    s.SetRound(0, iFile, -8);
    s.SetRound(1, iFile, 0);
    LogCapture capture;
    s.Load(0);
    EXPECT_EQ(s.m_Results, (std::vector<int>{-1, 100}));
    EXPECT_TRUE(capture.Saw("can't seek to -8"));
}

// Closing keeps the pool entry, so the next Load reopens the file under the same id. Releasing
// removes the entry, so the path then gets a new one.
TEST_F(GUtRawDataStreamTest, CloseAndReleaseDropTheOpenFile)
{
    int iFile = MakeFile("close.dat");
    ValueStream s;
    s.SetRound(0, iFile, 0);
    s.Load(0);
    EXPECT_TRUE(GUtRawDataStreamManager::IsFileOpened(iFile));
    EXPECT_EQ(GUtRawDataStreamManager::GetOpenedFileCount(), 1);
    s.CloseFilePtr(0);
    EXPECT_FALSE(GUtRawDataStreamManager::IsFileOpened(iFile));
    EXPECT_EQ(GUtRawDataStreamManager::GetOpenedFileCount(), 0);
    s.Load(0); // opened again on demand
    EXPECT_EQ(s.m_Results, (std::vector<int>{100}));
    s.ReleaseFile(0);
    EXPECT_EQ(GUtRawDataStreamManager::GetOpenedFileCount(), 0);
    EXPECT_FALSE(GUtRawDataStreamManager::IsFileOpened(iFile));
    EXPECT_NE(FileID("close.dat"), iFile); // a new entry, with a new id
}

// File i was last used at 5000 - i, file 7 at 1000. Later files carry earlier times, so the choice
// has to follow the time of use and not the order of opening.
TEST_F(GUtRawDataStreamTest, TwentyFifthFileClosesTheIdleOneUsedLongestAgo)
{
    std::vector<std::unique_ptr<ValueStream>> streams;
    for (int i = 0; i < 24; ++i)
    {
        auto s = std::make_unique<ValueStream>();
        s->SetRound(0, MakeFile("f" + std::to_string(i)), 0);
        m_Clock.SetCalendarTime(5000 - (i == 7 ? 4000 : i)); // file 7 was used longest ago
        s->Load(0);
        streams.push_back(std::move(s));
    }
    EXPECT_EQ(GUtRawDataStreamManager::GetOpenedFileCount(), 24);
    m_Clock.SetCalendarTime(6000);
    ValueStream extra;
    extra.SetRound(0, MakeFile("f24"), 0);
    LogCapture capture;
    extra.Load(0);
    EXPECT_EQ(extra.m_Results, (std::vector<int>{100}));
    EXPECT_EQ(GUtRawDataStreamManager::GetOpenedFileCount(), 24);
    EXPECT_FALSE(GUtRawDataStreamManager::IsFileOpened(streams[7]->FileID(0)));
    EXPECT_TRUE(GUtRawDataStreamManager::IsFileOpened(streams[6]->FileID(0)));
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].iType, 0); // a log-only line
    EXPECT_EQ(capture.Messages()[0].sTitle, "GUtRawDataStreamManager::CheckConcurrentOpenedFile()");
    EXPECT_EQ(capture.Messages()[0].sText, "close an opened file!");
}

// Each file is locked, so none may be closed to make room. The load still succeeds, and the
// warning gives the 24 files open before it.
TEST_F(GUtRawDataStreamTest, WithEveryOpenFileBusyTheNextIsOpenedBeyondTheCap)
{
    std::vector<std::unique_ptr<ValueStream>> streams;
    for (int i = 0; i < 24; ++i)
    {
        auto s = std::make_unique<ValueStream>();
        s->SetRound(0, MakeFile("g" + std::to_string(i)), 0);
        ASSERT_NE(s->LockFilePtr(0), nullptr);
        streams.push_back(std::move(s));
    }
    ValueStream extra;
    extra.SetRound(0, MakeFile("g24"), 0);
    LogCapture capture;
    extra.Load(0);
    EXPECT_EQ(extra.m_Results, (std::vector<int>{100}));
    EXPECT_EQ(GUtRawDataStreamManager::GetOpenedFileCount(), 25);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].sTitle, "GUtRawDataStreamManager::CheckConcurrentOpenedFile() warning!");
    EXPECT_EQ(capture.Messages()[0].sText, "Open too much files ! (24)");
    for (auto& s : streams)
        s->UnlockFilePtr(0);
}

// One call takes two jobs, and a job whose stream has gone uses up one of them: the first call
// handles a and the gone stream, the second handles a again.
TEST_F(GUtRawDataStreamTest, FinishedJobsAreDeliveredTwoPerFrameToLiveStreams)
{
    ValueStream a;
    auto pGone = std::make_unique<ValueStream>();
    int iGoneID = pGone->GetRegID();
    pGone.reset();
    int iValue = 55;
    const int aiJobs[] = {a.GetRegID(), iGoneID, a.GetRegID()};
    for (int iID : aiJobs)
    {
        auto* pJob = new _GUt_LoadListData(iID);
        pJob->m_apResult[0] = &iValue;
        GUtRawDataStreamManager::PushFinishedJob(pJob);
    }
    {
        LogCapture capture;
        GUtRawDataStreamManager::NonBlockingLoadProcess();
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].sText, "process 2 load jobs");
    }
    EXPECT_EQ(a.m_iResultCalls, 1); // the second job's stream is gone
    // No round was set on a, yet one result arrives: a new stream already counts one round.
    EXPECT_EQ(a.m_Results, (std::vector<int>{55}));
    GUtRawDataStreamManager::NonBlockingLoadProcess();
    EXPECT_EQ(a.m_iResultCalls, 2);
    LogCapture capture;
    GUtRawDataStreamManager::NonBlockingLoadProcess(); // nothing left: nothing logged
    EXPECT_EQ(a.m_iResultCalls, 2);
    EXPECT_TRUE(capture.Messages().empty());
}

// A new stream has one round, so round 1 is the first index past its count.
TEST(GUtRawDataStreamDeathTest, BackgroundAndUnknownModesFailTheAssertion)
{
    ValueStream s;
    EXPECT_DEATH(s.Load(1), "Not ready yet!!");
    EXPECT_DEATH(s.Load(2), "exp: \"0\"");
    EXPECT_DEATH(s.LockFilePtr(1), "iRound < _m_iLoadRound");
}

TEST(GUtRawDataStreamDeathTest, EveryRoundOperationStaysInsideTheRoundArrays)
{
    ValueStream s;
    s.SetRound(1, 0, 0);
    // Lifts the count above the array size, so index MAX_LOAD_ROUND passes the check against the
    // count and must be stopped by the check against the arrays.
    s.SetRoundCount(GUtRawDataStream::MAX_LOAD_ROUND + 1);
    const int iRound = GUtRawDataStream::MAX_LOAD_ROUND;
    EXPECT_DEATH(s.LockFilePtr(iRound), "iRound < MAX_LOAD_ROUND");
    EXPECT_DEATH(s.UnlockFilePtr(iRound), "iRound < MAX_LOAD_ROUND");
    EXPECT_DEATH(s.CloseFilePtr(iRound), "iRound < MAX_LOAD_ROUND");
    EXPECT_DEATH(s.ReleaseFile(iRound), "iRound < MAX_LOAD_ROUND");
    EXPECT_DEATH(s.UnlockFilePtr(-1), "iRound >= 0");
    EXPECT_DEATH(s.CloseFilePtr(-1), "iRound >= 0");
    EXPECT_DEATH(s.ReleaseFile(-1), "iRound >= 0");
}

[[noreturn]] void ExhaustFileIDs()
{
    int iLast = 0;
    for (int i = 0; i < 20000; ++i)
    {
        int iID = GUtRawDataStreamManager::GetFileID(GUtString(("p" + std::to_string(i)).c_str()));
        if (iID == 0)
            break;
        iLast = iID;
    }
    LogCapture capture;
    // The extra request must run before the log is searched, which && ensures by going left to
    // right.
    bool bRefused = GUtRawDataStreamManager::GetFileID("one more") == 0 && capture.Saw("no file id left");
    std::exit(iLast == 9998 && bRefused ? 0 : 1);
}

// Only the child process uses up its ids, so the other tests can still get theirs.
TEST(GUtRawDataStreamFreshTest, FileIdsEndAt9998WithoutEndingTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExhaustFileIDs(), testing::ExitedWithCode(0), "");
}
} // namespace
