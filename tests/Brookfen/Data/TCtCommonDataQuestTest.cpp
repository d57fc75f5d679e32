// Quest texts, event tables and the drama loaders, with a fake script host.
#include "Brookfen/Data/TCtCommonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "Brookfen/Event/TEventContentTable.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQuestTextTable.h"
#include "support/CommonDataTree.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// Both folder names end in a slash, so a file name can be joined straight on. They are std::string
// so that + works with the literals in the tests.
const std::string kQuest = qmtest::CommonDataTree::kQuestDramaFolder;
const std::string kEvent = qmtest::CommonDataTree::kEventDramaFolder;

// Gives each test a folder tree, a fake script host and a log capture around one TCtCommonData.
// The loaders use relative paths such as ./data/script/client/quest/drama/, so files written
// through m_Folder must turn up under those paths.
class DramaTest : public ::testing::Test
{
  protected:
    DramaTest() : m_Folder(true) {}

    void Drama(const std::string& sFolder, const std::string& sName)
    {
        // The script body is a bare Python comment. What a drama defines comes from
        // m_Host.m_Dramas, keyed by the file name without .py and holding the quest id and the
        // region.
        m_Folder.Write(sFolder + sName + ".py", "#\n");
    }
    int Count(const std::vector<std::string>& v, const std::string& s) const
    {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }

    // Members are destroyed in reverse order, so m_Data goes first, while the host, the log and
    // the folder still exist.
    TempFolder m_Folder;
    qmtest::FakeDramaHost m_Host;
    LogCapture m_Log;
    TCtCommonData m_Data;
};

// The quest folder is loaded before the event folder. When event drama 3000 comes up, quest 3000
// is already registered, so the event script runs but adds nothing.
TEST_F(DramaTest, SameQuestNumberRegistersTheQuestDramaOnly)
{
    Drama(kQuest, "3000");
    Drama(kEvent, "3000");
    m_Host.m_Dramas["3000"] = {3000, 1};
    ASSERT_TRUE(m_Data._LoadQuestDrama());
    EXPECT_EQ(m_Data.m_DramaMap.size(), 1u);
    EXPECT_EQ(Count(m_Host.m_vRuns, "./data/script/client/quest/eventdrama/3000.py"), 1);
    // Two scripts named 3000 ran, yet the definition request and the destroy call happen once
    // between them.
    EXPECT_EQ(Count(m_Host.m_vDestroyed, "3000"), 1);
    EXPECT_EQ(Count(m_Host.m_vDefinitionsAsked, "3000"), 1);
}

// Names sort as text, not as numbers: 100, 2, 30. All three claim quest 55, so 100 keeps it and
// the other two are logged as repeats.
TEST_F(DramaTest, DramasRunInNameOrderSoTheFirstNameKeepsARepeatedId)
{
    for (const char* pName : {"30", "100", "2"})
    {
        Drama(kQuest, pName);
        m_Host.m_Dramas[pName] = {55, 1};
    }
    // An event drama is needed too, because an event folder without scripts makes _LoadQuestDrama
    // return false.
    Drama(kEvent, "900");
    m_Host.m_Dramas["900"] = {900, 1};
    ASSERT_TRUE(m_Data._LoadQuestDrama());
    std::vector<std::string> vQuestRuns;
    // The filter drops the run of 900, whose path contains /quest/eventdrama/ and not
    // /quest/drama/.
    for (const auto& sRun : m_Host.m_vRuns)
        if (std::string(sRun.c_str()).find("/quest/drama/") != std::string::npos)
            vQuestRuns.push_back(sRun.c_str());
    EXPECT_EQ(vQuestRuns, (std::vector<std::string>{"./data/script/client/quest/drama/100.py",
                                                    "./data/script/client/quest/drama/2.py",
                                                    "./data/script/client/quest/drama/30.py"}));
    EXPECT_TRUE(m_Log.Saw("Darma:2 repeats quest 55"));
    EXPECT_TRUE(m_Log.Saw("Darma:30 repeats quest 55"));
}

// Dramas 10 and 11 both give id 77 in region 4, and 12 gives id 12 there. Three scripts must leave
// two definitions in the map and two in the region; a third region entry would be the dropped one.
TEST_F(DramaTest, RepeatedDictionaryIdIsDroppedAndLeftOutOfTheRegionMap)
{
    Drama(kQuest, "10");
    Drama(kQuest, "11");
    Drama(kEvent, "12");
    m_Host.m_Dramas["10"] = {77, 4};
    m_Host.m_Dramas["11"] = {77, 4};
    m_Host.m_Dramas["12"] = {12, 4};
    ASSERT_TRUE(m_Data._LoadQuestDrama());
    ASSERT_EQ(m_Data.m_DramaMap.size(), 2u);
    EXPECT_EQ(m_Data.m_RegionDramaMap.at(4).size(), 2u);
    EXPECT_TRUE(m_Log.Saw("repeats quest 77"));
    // Dropping the repeated definition doesn't skip the cleanup: the script objects of 10 and 11
    // are both destroyed.
    EXPECT_EQ(Count(m_Host.m_vDestroyed, "10") + Count(m_Host.m_vDestroyed, "11"), 2);
}

// By the digit formula "1a" is 1 * 10 + ('a' - '0') = 10 + 49 = 59, the number of the event drama.
// Both must still load, since 1a is registered under its dictionary id 500 and leaves 59 free.
TEST_F(DramaTest, NameWithANonDigitIsNumberedByTheDigitFormula)
{
    Drama(kQuest, "1a");
    Drama(kEvent, "59");
    m_Host.m_Dramas["1a"] = {500, 2};
    m_Host.m_Dramas["59"] = {59, 2};
    ASSERT_TRUE(m_Data._LoadQuestDrama());
    EXPECT_NE(m_Data.GetQuestDrama(500), nullptr);
    EXPECT_NE(m_Data.GetQuestDrama(59), nullptr);
}

// Neither name is in m_Host.m_Dramas, so both scripts run without supplying a dictionary. That
// fails the single drama and not the load, which still returns true.
TEST_F(DramaTest, DramaWithoutDictionaryIsLoggedAndStillDestroyed)
{
    Drama(kQuest, "20");
    Drama(kEvent, "21");
    ASSERT_TRUE(m_Data._LoadQuestDrama());
    EXPECT_TRUE(m_Data.m_DramaMap.empty());
    EXPECT_TRUE(m_Log.Saw("Darma:20 failed to initialize"));
    EXPECT_TRUE(m_Log.Saw("Event Darma:21 failed to initialize"));
    // The exact order also shows that the quest folder is worked through before the event folder.
    EXPECT_EQ(m_Host.m_vDestroyed, (std::vector<std::string>{"20", "21"}));
    for (const auto& m : m_Log.Messages())
    {
        if (m.sText.find("Darma:") != std::string::npos)
        {
            EXPECT_EQ(m.iType, 0);
        }
    }
}

// A script that didn't run has no object to query or destroy, so the loader must go straight on to
// the next file.
TEST_F(DramaTest, DramaThatFailsToRunIsSkippedWithoutAnyOtherCall)
{
    Drama(kQuest, "30");
    Drama(kEvent, "31");
    m_Host.m_Dramas["30"] = {30, 1};
    // The host matches failures by the full path, not by the bare name used in m_Dramas.
    m_Host.m_vFailingRuns.push_back("./data/script/client/quest/drama/30.py");
    ASSERT_TRUE(m_Data._LoadQuestDrama());
    EXPECT_TRUE(m_Log.Saw("Failed to run 30"));
    EXPECT_EQ(Count(m_Host.m_vDefinitionsAsked, "30"), 0);
    EXPECT_EQ(Count(m_Host.m_vDestroyed, "30"), 0);
    EXPECT_EQ(m_Data.GetQuestDrama(30), nullptr);
}

// The search takes *.py directly inside each folder. A .txt file, a script in a subfolder and one
// in the parent folder must not reach the host, and comparing the whole list catches extra runs.
TEST_F(DramaTest, OnlyPythonFilesOfTheTwoFoldersRun)
{
    Drama(kQuest, "40");
    Drama(kEvent, "41");
    m_Folder.Write(kQuest + "42.txt", "#\n");
    m_Folder.Write(kQuest + "sub/43.py", "#\n");
    m_Folder.Write("data/script/client/quest/44.py", "#\n");
    ASSERT_TRUE(m_Data._LoadQuestDrama());
    EXPECT_EQ(m_Host.m_vRuns, (std::vector<std::string>{"./data/script/client/quest/drama/40.py",
                                                        "./data/script/client/quest/eventdrama/41.py"}));
}

// One quest script is present, so the failure comes from the event folder alone. Calling
// _LoadEventDrama directly gives the same result.
TEST_F(DramaTest, EmptyDramaFolderFails)
{
    Drama(kQuest, "50");
    std::filesystem::create_directories(m_Folder / kEvent);
    EXPECT_FALSE(m_Data._LoadQuestDrama());
    EXPECT_TRUE(m_Log.Saw("Failed to find *.py in ./data/script/client/quest/eventdrama/"));
    EXPECT_FALSE(m_Data._LoadEventDrama());
}

// Uses no fixture, so no FakeDramaHost exists. _LoadQuestDrama still returns true: its result
// tells that scripts were found, not that one of them ran. _LoadEventScript handles a single
// script and reports its failure.
TEST(DramaWithoutHost, EveryScriptRunFails)
{
    TempFolder folder(true);
    folder.Write(kQuest + "60.py", "#\n");
    folder.Write(kEvent + "61.py", "#\n");
    LogCapture log;
    TCtCommonData data;
    EXPECT_TRUE(data._LoadQuestDrama());
    EXPECT_TRUE(data.m_DramaMap.empty());
    EXPECT_TRUE(log.Saw("Failed to run 60"));
    EXPECT_FALSE(data._LoadEventScript("./data/script/client/event/EventSystem.py"));
}

// The refused paths are another folder, a step up through "..", a folder without a file name, and
// a subfolder.
TEST_F(DramaTest, EventScriptRunsOnlyFromTheEventScriptFolder)
{
    m_Folder.Write(std::string(qmtest::CommonDataTree::kEventScriptsFolder) + "a.py", "#\n");
    for (const char* p : {"./data/script/client/other/EventSystem.py", "./data/script/client/event/../x.py",
                          "./data/script/client/event/", "./data/script/client/event/sub/x.py"})
    {
        EXPECT_FALSE(m_Data._LoadEventScript(p)) << p;
    }
    // An empty run list proves that the paths were turned down before the host was asked.
    EXPECT_TRUE(m_Host.m_vRuns.empty());
    EXPECT_TRUE(m_Data._LoadEventScript("./data/script/client/event/EventSystem.py"));
}

// One base name leads to two files: events.tab for the content and eventsGameString.tab for the
// texts. Without the second the load fails, though the string table object already exists.
TEST_F(DramaTest, EventTablesLoadContentAndTexts)
{
    m_Folder.Write("data/table/events.tab",
                   qmtest::TabTable(0, {1, 9}, {"5", "a", "b", "c", "d", "e", "f", "g", "h"}));
    EXPECT_FALSE(m_Data._LoadEventTable(".\\data\\table\\events"));
    EXPECT_TRUE(m_Log.Saw("_LoadEventTable() Couldn't find .\\data\\table\\eventsGameString.tab"));
    ASSERT_NE(m_Data.m_pEventStringTable, nullptr);
    m_Folder.Write("data/table/eventsGameString.tab", qmtest::TabTable(0, {1, 2}, {"5", "five"}));
    ASSERT_TRUE(m_Data._LoadEventTable(".\\data\\table\\events"));
    GUtString s;
    EXPECT_STREQ(m_Data.m_pEventStringTable->GetString(s, 5).c_str(), "five");
    // The content file has now been read twice, and its single row must not be counted twice.
    EXPECT_EQ(m_Data.m_pEventContentTable->Size(), 1);
}

// Each character c turns the number n into n * 10 + (c - '0') with no digit check. So '-' counts
// as -3 and "-1" gives -29, while 4294967297, which is 2^32 + 1, wraps to 1. Null and empty text
// give 0.
TEST(QuestText, QuestIdFromTextIsTheDigitSum)
{
    const struct
    {
        const char* pText;
        int iExpected;
    } kCases[] = {
        {nullptr, 0},
        {"", 0},
        {"7", 7},
        {"1001", 1001},
        {"1a", 59},
        {"-1", -30 + 1},
        // Long names wrap as 32-bit numbers instead of overflowing.
        {"4294967297", 1},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(QuestIDFromText(c.pText), c.iExpected) << (c.pText ? c.pText : "null");
}

// With TRUE the stored _y name comes back as its _r variant, with FALSE unchanged. An empty name
// stays empty either way, and kind 7 gives empty text.
TEST(QuestText, QuestMarkEffectOfEachKind)
{
    TCtCommonData data;
    data.m_QuestEffectNames[0] = "qm_quest02_y.ef";
    data.m_QuestEffectNames[3] = "";
    EXPECT_STREQ(data.GetQuestMarkEffect(0, TRUE).c_str(), "qm_quest02_r.ef");
    EXPECT_STREQ(data.GetQuestMarkEffect(0, FALSE).c_str(), "qm_quest02_y.ef");
    EXPECT_STREQ(data.GetQuestMarkEffect(3, TRUE).c_str(), "");
    EXPECT_STREQ(data.GetQuestMarkEffect(7, FALSE).c_str(), "");
}

// Sheet 0 of the file holds sentences and sheet 1 patterns. A text of 600 characters draws a log
// line but isn't cut, and the missing guide sheet is logged without undoing the sentences already
// read.
TEST(QuestText, OverlongSentenceIsKeptAndLogged)
{
    TempFolder folder(true);
    const std::string sLong(600, 's');
    folder.Write("q.tab",
                 qmtest::TabTable(0, {1, 2}, {"8", sLong}) + qmtest::TabTable(1, {1, 2}, {"9", sLong}));
    LogCapture log;
    TCtCommonData data;
    data._LoadQuestTextFile("q");
    EXPECT_EQ(data.m_QuestSentences.at(8).Length(), 600);
    EXPECT_TRUE(log.Saw("Sentence:8 over max length"));
    EXPECT_TRUE(log.Saw("Pattern:9 over max length"));
    EXPECT_TRUE(log.Saw("Could not load q guide table!"));
}

// _LoadQuestTable gets no file here. It must log that and leave both the sentences and the
// caller's file table empty.
TEST(QuestText, MissingQuestFileLeavesTheMapsEmpty)
{
    TempFolder folder(true);
    LogCapture log;
    TCtCommonData data;
    Quest::CFileTable files;
    data._LoadQuestTable("nothing", &files);
    EXPECT_TRUE(data.m_QuestSentences.empty());
    EXPECT_EQ(files.Size(), 0);
    EXPECT_TRUE(log.Saw("TCtCommonData::LoadCommonData() Could not load nothing quest table!"));
}
} // namespace
