/*
 * Exercises loading, caching and stepwise deletion of path data through real files in a temporary
 * scene folder. Each test writes group, index or part files, asks the manager for a group by name
 * and size, and then judges the result by the returned pointers, the manager's map and the lines
 * in the debug log. Deletion goes through Collect, which is called again and again, returning 0
 * while work is left and 1 once the manager is empty. A fake clock makes the time budget of those
 * calls repeatable.
 */
#include "Brookfen/Stage/TPathFindDataManager.h"

#include "support/DebugLogFile.h"
#include "support/FakeClock.h"
#include "support/PathFindFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace qmtest;

namespace
{
// Builds a one-row grid and adds 10 * i to the first two box values of each sector and portal, so
// Part(1) lies 10 further along both than Part(0) and the parts of a group differ.
PathRecord Part(int i, int iSectors = 1)
{
    PathRecord r = PathGrid(iSectors, 1, {});
    for (PathSectorRec& s : r.sectors)
        s.box[0] += 10.0f * i, s.box[1] += 10.0f * i;
    for (PathPortalRec& p : r.portals)
        p.box[0] += 10.0f * i, p.box[1] += 10.0f * i;
    return r;
}

// The manager is declared last and so destroyed first, while the clock, folder and log are still
// there.
class TPathFindDataManagerTest : public testing::Test
{
  protected:
    void SetUp() override { std::filesystem::create_directories(m_Dir.Path() + "/data/scene"); }
    std::string Scene(const std::string& sName) const { return m_Dir.Path() + "/data/scene/" + sName; }
    // Deliberately spelled with backslashes and capitals although the files are written under
    // /data/scene; the manager has to cope with both to find them.
    GUtString Folder() const { return (m_Dir.Path() + "\\Data\\Scene\\").c_str(); }
    // Writes sKey.stb as a binary group of n parts, with Part(i) at position i.
    void WriteGroup(const std::string& sKey, int n = 1)
    {
        std::vector<std::string> records;
        for (int i = 0; i < n; ++i)
            records.push_back(PathBinaryRecord(Part(i)));
        WriteFileBytes(Scene(sKey + ".stb"), PathBinaryGroup(records, 1.0f));
    }
    // Reads the log afresh on each call, so it counts what has been written up to now.
    int Count(const std::string& sText) const
    {
        const std::string sLog = m_Log.Text();
        int n = 0;
        for (size_t u = sLog.find(sText); u != std::string::npos; u = sLog.find(sText, u + 1))
            ++n;
        return n;
    }

    FakeClock m_Clock;
    TempFolder m_Dir;
    DebugLogFile m_Log;
    TPathFindDataManager m_Manager;
};
} // namespace

// Sizes 1 and 2 are appended to the name and form their own keys, while 0 and 3 leave it
// unchanged. Hence "town" with 3 returns the group loaded for 0.
TEST_F(TPathFindDataManagerTest, GroupsAreCachedByNameAndSize)
{
    for (const char* pKey : {"town", "town1", "town2"})
        WriteGroup(pKey);
    SPathFindDataGroupEx* p0 = m_Manager.GetPathFindData(Folder(), "town", 0);
    ASSERT_NE(nullptr, p0);
    EXPECT_EQ(p0, m_Manager.GetPathFindData(Folder(), "town", 0));
    EXPECT_EQ(p0, m_Manager.GetPathFindData(Folder(), "town", 3));
    SPathFindDataGroupEx* p1 = m_Manager.GetPathFindData(Folder(), "town", 1);
    SPathFindDataGroupEx* p2 = m_Manager.GetPathFindData(Folder(), "town", 2);
    ASSERT_NE(nullptr, p1);
    ASSERT_NE(nullptr, p2);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(3u, m_Manager.GetDataMap().size());
    // Five requests led to three loads; the two answered from the cache add no timing line.
    EXPECT_EQ(3, Count("PathFindData used time: "));
    EXPECT_EQ("town", TPathFindDataManager::MakeKey("town", 3));
    EXPECT_EQ("town1", TPathFindDataManager::MakeKey("town", 1));
}

TEST_F(TPathFindDataManagerTest, LoadsTryTheFourFilesInOrder)
{
    // Only the text group file: the fourth try.
    PathRecord r = Part(0);
    WriteFileBytes(Scene("t.st"), PathTextGroup({PathTextRecord(r)}, 1.0f));
    SPathFindDataGroupEx* pText = m_Manager.GetPathFindData(Folder(), "t", 0);
    ASSERT_NE(nullptr, pText);
    EXPECT_FALSE(pText->m_bBinary);
    EXPECT_NE(nullptr, pText->m_Data[0]);

    // An index with text parts: the first try succeeds with binary parts, each failing when asked.
    WriteFileBytes(Scene("x.stg"), PathIndexFile({{0, 5, 0, 5, 0, 2}, {10, 15, 0, 5, 0, 2}}, 1.0f));
    WriteFileBytes(Scene("x0.ss"), PathTextRecord(Part(0)));
    WriteFileBytes(Scene("x1.ss"), PathTextRecord(Part(1)));
    SPathFindDataGroupEx* pIndexed = m_Manager.GetPathFindData(Folder(), "x", 0);
    ASSERT_NE(nullptr, pIndexed);
    EXPECT_TRUE(pIndexed->m_bBinary);
    EXPECT_EQ(nullptr, pIndexed->GetData(0));
    EXPECT_EQ(nullptr, pIndexed->GetData(1));
    // State 2 is what an entry shows after its part was asked for and failed to load.
    EXPECT_EQ(2, pIndexed->m_Entries[0].m_iState);
    EXPECT_EQ(2, pIndexed->m_Entries[1].m_iState);

    // Nothing at all: null, nothing cached, tried again next time.
    EXPECT_EQ(nullptr, m_Manager.GetPathFindData(Folder(), "none", 0));
    // The same name now succeeds, which it could not do if the earlier failure had been
    // remembered.
    WriteGroup("none");
    EXPECT_NE(nullptr, m_Manager.GetPathFindData(Folder(), "none", 0));
}

TEST_F(TPathFindDataManagerTest, NamesThatLeaveTheSceneFolderAreRefused)
{
    // A valid group really exists one level above the scene folder, so a null for "../outside"
    // cannot be put down to a missing file.
    WriteFileBytes(m_Dir.Path() + "/data/outside.stb", PathBinaryGroup({PathBinaryRecord(Part(0))}, 1.0f));
    for (const char* pName : {"..\\outside", "../outside", "/etc/passwd", "C:\\x", ""})
        EXPECT_EQ(nullptr, m_Manager.GetPathFindData(Folder(), pName, 0)) << pName;
    EXPECT_TRUE(m_Manager.GetDataMap().empty());
}

TEST_F(TPathFindDataManagerTest, DeleteBeforeLoadNewKeepsOneGroup)
{
    WriteGroup("a");
    WriteGroup("b");
    m_Manager.SetDeleteBeforeLoadNew(TRUE);
    SPathFindDataGroupEx* pA = m_Manager.GetPathFindData(Folder(), "a", 0);
    ASSERT_NE(nullptr, pA);
    EXPECT_TRUE(pA->m_bDeleteBeforeLoadNew);
    // A failed request must not cost the group already held: "a" stays in the map and no deletion
    // is logged.
    EXPECT_EQ(nullptr, m_Manager.GetPathFindData(Folder(), "missing", 0));
    EXPECT_EQ(1u, m_Manager.GetDataMap().size());
    EXPECT_EQ(0, Count("delete pathdata"));
    // Loading "b" deletes "a", so pA must not be used from here on.
    ASSERT_NE(nullptr, m_Manager.GetPathFindData(Folder(), "b", 0));
    EXPECT_EQ(1u, m_Manager.GetDataMap().size());
    EXPECT_EQ(1, Count("delete pathdata a "));
}

TEST_F(TPathFindDataManagerTest, CollectOnAnEmptyManagerIsDoneAtOnce)
{
    GUtTimer budget(1.0f / 60);
    budget.Reset();
    EXPECT_EQ(1, m_Manager.Collect(&budget));
}

TEST_F(TPathFindDataManagerTest, CollectTakesNeverLoadedPartsOneACall)
{
    WriteFileBytes(Scene("od.stg"), PathIndexFile({{0, 1, 0, 1, 0, 1}, {1, 2, 0, 1, 0, 1}, {2, 3, 0, 1, 0, 1}}, 1.0f));
    ASSERT_NE(nullptr, m_Manager.GetPathFindData(Folder(), "od", 0));
    GUtTimer budget(1.0f / 60);
    budget.Reset();
    // Borrowed from the map and valid only until the call that ends the group; the loop reads it
    // before that.
    const SPathFindDataGroupEx* pGroup = m_Manager.GetDataMap().at("od");
    for (size_t uLeft : {2u, 1u, 0u})
    {
        EXPECT_EQ(0, m_Manager.Collect(&budget));
        EXPECT_EQ(uLeft, pGroup->m_Data.size());
    }
    // The fourth call ends the group, the fifth the manager.
    EXPECT_EQ(0, m_Manager.Collect(&budget));
    // The key is still there with a null value; at() would throw if it were gone. The next call
    // removes it and reports the end.
    EXPECT_EQ(nullptr, m_Manager.GetDataMap().at("od"));
    EXPECT_EQ(1, m_Manager.Collect(&budget));
    EXPECT_TRUE(m_Manager.GetDataMap().empty());
}

TEST_F(TPathFindDataManagerTest, ALargePartSpansSeveralBudgetsSectorsFirst)
{
    // 40 sectors and 39 portals; every clock read moves time on by 5 ms, so a 1/60 s budget runs out
    // after a few deletions.
    WriteFileBytes(Scene("big.stb"), PathBinaryGroup({PathBinaryRecord(Part(0, 40))}, 1.0f));
    SPathFindDataGroupEx* pGroup = m_Manager.GetPathFindData(Folder(), "big", 0);
    ASSERT_NE(nullptr, pGroup);
    // Points into the group and dangles once Collect deletes the part.
    SPathFindBaseData* pPart = pGroup->m_Data[0];
    // Three steps make 15 ms, still within the 16.7 ms budget; the fourth makes 20 ms and exceeds
    // it.
    m_Clock.SetStepPerRead(0.005);
    int iSectorCalls = 0, iPortalCalls = 0, iResult = 0;
    // The limit of 1000 keeps a Collect that makes no progress from hanging the test.
    for (int i = 0; i < 1000 && iResult == 0; ++i)
    {
        const bool bPartAlive = !pGroup->m_Data.empty();
        GUtTimer budget(1.0f / 60);
        budget.Reset();
        iResult = m_Manager.Collect(&budget);
        // Leaves before pPart is read again once the part is gone. bPartAlive was taken before the
        // call and is tested first, so a group deleted by that call is not touched.
        if (!bPartAlive || pGroup->m_Data.empty())
            break;
        const int iStage = m_Manager.GetCollectStage();
        if (iStage == 1)
        {
            ++iSectorCalls;
            // No portal goes while sectors are left.
            ASSERT_EQ(39u, pPart->m_Portals.size());
            for (SPathPortal* p : pPart->m_Portals)
                ASSERT_NE(nullptr, p);
        }
        else if (iStage == 2)
        {
            ++iPortalCalls;
            EXPECT_TRUE(pPart->m_Sectors.empty());
        }
    }
    // At least four calls must end in each stage, which proves that the work was really split.
    EXPECT_GT(iSectorCalls, 3);
    EXPECT_GT(iPortalCalls, 3);
    // With the clock stopped and no budget passed, the rest is collected until the manager reports
    // 1.
    m_Clock.SetStepPerRead(0.0);
    while (iResult == 0)
        iResult = m_Manager.Collect(nullptr);
    EXPECT_TRUE(m_Manager.GetDataMap().empty());
}
