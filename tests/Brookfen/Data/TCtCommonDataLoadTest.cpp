// The start-up load over a small data tree of our own: which missing files end it, which are only logged.
#include "Brookfen/Data/TCtCommonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Item/TSynthesisTable.h"
#include "support/CommonDataTree.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace
{
// Only lines written by the load sequence itself hold this text. A table loader's own line starts
// with its own method name, so not seeing the prefix proves that the sequence added no line of its
// own.
const char* const kStepPrefix = "TCtCommonData::LoadCommonData() Couldn't load";

// Tests change m_Tree or m_Host first and then call Load(), because the tree reaches the disk only
// when it is written. After a failed load m_pData stays in place, so a test can check how far the
// sequence got by looking at which members are still empty or null.
class LoadCommonDataTest : public ::testing::Test
{
  protected:
    LoadCommonDataTest() : m_Folder(true)
    {
        // The key is the script's name without ".py", and the pair holds the drama's id and its
        // initial region. Drama 1001 is therefore expected under region 5 in m_RegionDramaMap, and
        // 2001 reports region 6.
        m_Host.m_Dramas["1001"] = {1001, 5};
        m_Host.m_Dramas["2001"] = {2001, 6};
    }

    // Writes the tree, then loads it into a new object. With reset(new ...) the new object is
    // built before the old one is destroyed, so a test that loads twice empties m_pData first.
    BOOL Load()
    {
        m_Tree.Write(m_Folder.Path());
        m_pData.reset(new TCtCommonData);
        return m_pData->LoadCommonData();
    }

    bool SawStepMessage() const { return m_Log.Saw(kStepPrefix); }

    TempFolder m_Folder;
    qmtest::CommonDataTree m_Tree;
    qmtest::FakeDramaHost m_Host;
    LogCapture m_Log;
    // Declared last and so destroyed first, while the log, the drama host and the folder still
    // exist.
    std::unique_ptr<TCtCommonData> m_pData;
};

TEST_F(LoadCommonDataTest, CompleteTreeLoadsEveryPart)
{
    // This must be an ASSERT: the checks below dereference pointers and call at() on maps that
    // only a full load fills.
    ASSERT_TRUE(Load());
    TCtCommonData& d = *m_pData;
    EXPECT_STREQ(d.m_sLoginAddress.c_str(), "127.0.0.1");
    EXPECT_NE(d.m_pItemExtInfo, nullptr);
    EXPECT_NE(d.m_pPetTable, nullptr);
    EXPECT_NE(d.m_pSynthesisInfo, nullptr);
    EXPECT_NE(d.m_pLoginBonusTable, nullptr);
    EXPECT_NE(d.m_pJWAttackCountTable[1], nullptr);
    EXPECT_NE(d.m_pEventStringTable, nullptr);
    EXPECT_EQ(d.m_LoadingTipTable.Size(), 1);
    EXPECT_EQ(d.m_QuestSentences.at(1), GUtString("sentence"));
    EXPECT_EQ(d.m_QuestPatterns.at(1), GUtString("pattern"));
    EXPECT_FLOAT_EQ(d.m_QuestGuides.at(1).first, 1.5f);
    EXPECT_FLOAT_EQ(d.m_QuestGuides.at(1).second, 2.0f);
    // Stops here if a drama is missing, since the next lines use the result of GetQuestDrama()
    // without a null check.
    ASSERT_EQ(d.m_DramaMap.size(), 2u);
    EXPECT_EQ(d.GetQuestDrama(2001)->m_iInitialRegion, 6);
    EXPECT_EQ(d.m_RegionDramaMap.at(5).count(d.GetQuestDrama(1001)), 1u);
    EXPECT_STREQ(d.GetQuestMarkEffect(1, FALSE).c_str(), "qm_quest01_g.ef");
    // A mark number with no effect gives an empty string, which callers can tell apart from a file
    // name.
    EXPECT_STREQ(d.GetQuestMarkEffect(3, FALSE).c_str(), "");
    ASSERT_NE(g_pAudioCenter, nullptr);
    EXPECT_FLOAT_EQ(g_pAudioCenter->GetAudibleRange(), 62500.0f);
    EXPECT_FALSE(g_pAudioCenter->IsForced2D());
    EXPECT_FALSE(SawStepMessage());
    // Every row of the tree loads: none is refused by a check.
    EXPECT_EQ(d.m_ItemTable.Size(), 1);
    EXPECT_NE(d.m_ItemTable.FindEntry(1), nullptr);
    EXPECT_FALSE(m_Log.Saw("refused"));
    EXPECT_FALSE(m_Log.Saw("check failed"));
    // The event system script ran through the script host.
    EXPECT_EQ(m_Host.m_vRuns.front(), "./data/script/client/event/EventSystem.py");
}

TEST_F(LoadCommonDataTest, MissingClientConfigurationEndsBeforeAnyTable)
{
    m_Tree.RemoveConfig("qm");
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::LoadCommonData() Couldn't load qm.cfg!"));
    // The player job table is still empty, and the null audio centre and the empty run list show
    // that neither sound nor scripts were reached.
    EXPECT_EQ(m_pData->m_JobCTable[0].Size(), 0);
    EXPECT_EQ(g_pAudioCenter, nullptr);
    EXPECT_TRUE(m_Host.m_vRuns.empty());
}

// A needed file that is missing ends the load with FALSE; the sequence adds its own line for some.
TEST_F(LoadCommonDataTest, MissingNeededFileEndsTheLoad)
{
    // The name in the sequence's message can differ from the file's: removing "NewPlayTip" is
    // reported as "TipQuest.tab". Copy the text from the log when adding a row, rather than
    // building it from pFile.
    const struct
    {
        const char* pFile;
        const char* pStepMessage; // null: only the loader's own line
        // Null skips this check. The "synthesis" row has null in both columns, so it asks only for
        // a FALSE result and no line from the sequence.
        const char* pLoaderText;
    } kCases[] = {
        {"items", "Couldn't load items.tab !", "Couldn't find \"Items.tab!\""},
        {"jobc", "Couldn't load jobc.tab !", "Couldn't find \"Player JobC.tab!\""},
        {"scenefn", "Couldn't load scenefn.tab !", "Couldn't find \"SceneFN.tab!\""},
        {"levelpoint", "Couldn't load levelpoint.tab !", "levelpoint Table:1\"!"},
        {"faq", "Couldn't load faq.tab !", nullptr},
        {"Refine", "Couldn't load Refine.tab !", "RefineTable.tab i=0"},
        {"fame", nullptr, "_LoadFameTable() Couldn't find fame.tab"},
        {"pet", nullptr, "_LoadPetTable() Couldn't find .\\data\\table\\pet.tab"},
        {"events", nullptr, "_LoadEventTable() Couldn't find .\\data\\table\\events.tab"},
        {"eventsGameString", nullptr, "_LoadEventTable() Couldn't find .\\data\\table\\eventsGameString.tab"},
        {"pose", "Couldn't load pose.tab !", nullptr},
        {"posesfx", "Couldn't load posesfx.tab !", nullptr},
        {"globalmonster", "Couldn't load globalmonster.tab !", "\"GlobalMonster.tab!\""},
        {"globalnpc", "Couldn't load globalnpc.tab !", "\"GlobalNPC.tab!\""},
        {"posename", "Couldn't load posename.tab !", nullptr},
        {"creaturesound", "Couldn't load creaturesound.tab !", nullptr},
        {"salelist", "Couldn't load salelist.tab !", "_LoadSaleListTable() Couldn't find"},
        {"recyclelist", "Couldn't load recyclelist.tab !", "_LoadRecycleListTable() Couldn't find"},
        {"limitation", "Couldn't load limitation.tab !", "_LoadLimitationItemTable() Couldn't find"},
        {"NewPlayTip", "Couldn't load TipQuest.tab !", nullptr},
        {"guildlevel", nullptr, "LoadGuildLevelTable() Couldn't find \".\\data\\table\\guildlevel\" !"},
        {"elementaleffect", nullptr, "LoadElementalEffectTable() Couldn't find"},
        {"form", nullptr, "LoadRobotFormTable() Couldn't load form table!"},
        {"formcaption", nullptr, "LoadFormCaptionTable() Couldn't load form table!"},
        {"loadingimage", nullptr, "LoadLoadingImageTable() Couldn't load table!"},
        {"jobweaponaspd", nullptr, "LoadJobWeaponAttackSpeedTable() 0 Couldn't load table!"},
        {"formatting", nullptr, "LoadFormattingTable() Couldn't load form table!"},
        {"loginbonus", nullptr, "LoadLoginBonusTable() Couldn't load form table!"},
        {"synthesis", nullptr, nullptr},
        {"loadingtip", "Couldn't load loadingtip.tab !", nullptr},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pFile);
        // Each case has its own folder, tree, log and data, so that a file removed or a line
        // logged for one row cannot affect the next. These locals are used in place of the
        // fixture's members.
        TempFolder folder(true);
        qmtest::CommonDataTree tree;
        tree.RemoveFile(c.pFile);
        tree.Write(folder.Path());
        LogCapture log;
        TCtCommonData data;
        EXPECT_FALSE(data.LoadCommonData());
        if (c.pStepMessage)
        {
            // For "items" the text sought is "TCtCommonData::LoadCommonData() Couldn't load
            // items.tab !".
            EXPECT_TRUE(log.Saw(std::string("TCtCommonData::LoadCommonData() ") + c.pStepMessage));
        }
        else
        {
            // A null pStepMessage is a real expectation: the test fails if the sequence starts to
            // log a line for such a file.
            EXPECT_FALSE(log.Saw(kStepPrefix));
        }
        if (c.pLoaderText)
        {
            EXPECT_TRUE(log.Saw(c.pLoaderText)) << c.pLoaderText;
        }
    }
}

TEST_F(LoadCommonDataTest, MissingItemNoteIsLoggedTwiceAndTheLoadGoesOn)
{
    m_Tree.RemoveFile("itemnote");
    EXPECT_TRUE(Load());
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::_LoadItemNoteConfig() Couldn't find \"ItemsNote.tab!\""));
    // A line with the step prefix does not by itself mean that the load failed; here the result is
    // still TRUE.
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::LoadCommonData() Couldn't load itemnote.tab !"));
}

TEST_F(LoadCommonDataTest, FailingSoundListsStillLeaveAnAudioCentre)
{
    m_Tree.RemoveFile("soundList");
    m_Tree.RemoveFile("mp3list");
    EXPECT_TRUE(Load());
    ASSERT_NE(g_pAudioCenter, nullptr);
    int iLines = 0;
    // Saw() tells only whether a text occurred, so the lines are counted by hand: one for each of
    // the two missing lists, 2 in all.
    for (const auto& m : m_Log.Messages())
        if (m.sTitle == "shake shake..." && m.sText == "load sound list fail!")
            ++iLines;
    EXPECT_EQ(iLines, 2);
    EXPECT_TRUE(m_Log.Saw("TCtAudioCenter::_LoadMP3Table() Couldn't find .\\data\\table\\mp3list !"));
}

TEST_F(LoadCommonDataTest, ForcedTwoDimensionalSoundAppliesOnceTheListsLoad)
{
    // Forcing merges the 3D sounds into the 2D ones, so the list needs both.
    m_Tree.SetTable("soundList", 2, {2}, {"a", "b"});
    m_Tree.SetTable("soundList", 3, {1}, {"c"});
    m_Tree.Write(m_Folder.Path());
    // Load() is not used because it builds the object itself, and m_iForce2DSound has to be set
    // between construction and LoadCommonData().
    TCtCommonData data;
    data.m_iForce2DSound = 1;
    ASSERT_TRUE(data.LoadCommonData());
    EXPECT_TRUE(g_pAudioCenter->IsForced2D());
    // Two names from table 2 and one from table 3 make 3. The merged 3D sound comes after the 2D
    // ones, so "c" is found at index 2.
    EXPECT_EQ(g_pAudioCenter->Count2DSoundData(), 3);
    EXPECT_EQ(g_pAudioCenter->_Get2DSoundData(2)->m_sFileName, "c");
}

TEST_F(LoadCommonDataTest, MissingDefaultMapNotesEndTheLoad)
{
    // Unlike gpsnote.cfg, which is created when absent, the default notes must exist.
    m_Tree.RemoveConfig("default_gpsnote");
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::_LoadGPSDefaultNoteConfig() Couldn't read Default_GPSNote.tab."));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::LoadCommonData() Couldn't load default_gpsnote.tab !"));
}

TEST_F(LoadCommonDataTest, MissingMapNotesFileIsCreatedAndReadNextTime)
{
    ASSERT_TRUE(Load());
    EXPECT_TRUE(m_Folder.Exists("config/gpsnote.cfg"));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::_LoadGPSNoteConfig() Create GPS Note config file Success."));
    // Without this the line from the first load would still be in the log and the last check would
    // fail.
    m_Log.Clear();
    // Destroys the first object before the second is built. LoadCommonData() is then called
    // directly, since Load() would write the tree again and the point is to read the folder as the
    // first load left it.
    m_pData.reset();
    m_pData.reset(new TCtCommonData);
    ASSERT_TRUE(m_pData->LoadCommonData());
    EXPECT_FALSE(m_Log.Saw("Create GPS Note config file"));
}

TEST_F(LoadCommonDataTest, EmptyEventScriptsFolderFailsAfterTheEventSystemRan)
{
    // This is the only script in the folder, so removing it leaves the search for *.py with no
    // match.
    m_Tree.RemoveScript(std::string(qmtest::CommonDataTree::kEventScriptsFolder) + "daily.py");
    EXPECT_FALSE(Load());
    // The single run is EventSystem.py, which comes before the search of the scripts folder. The
    // item extension tables come later and so stay null.
    EXPECT_EQ(m_Host.m_vRuns.size(), 1u);
    EXPECT_TRUE(m_Log.Saw("Failed to find *.py in ./data/script/client/event/eventscripts/"));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::_LoadEventScript() Couldn't load event script !"));
    EXPECT_EQ(m_pData->m_pItemExtInfo, nullptr);
}

TEST_F(LoadCommonDataTest, FailingEventSystemScriptEndsTheLoad)
{
    // The path has to match, character for character, the one the load passes to the script host.
    m_Host.m_vFailingRuns.push_back("./data/script/client/event/EventSystem.py");
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_Log.Saw("Failed to run ./data/script/client/event/EventSystem.py"));
}

TEST_F(LoadCommonDataTest, EmptyQuestDramaFolderEndsTheLoadWithoutEventDramas)
{
    m_Tree.RemoveScript(std::string(qmtest::CommonDataTree::kQuestDramaFolder) + "1001.py");
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::LoadCommonData() Couldn't load quest drama !"));
    // Event drama 2001 is absent too, although its script is still in the tree: the load ends
    // before the event dramas are read.
    EXPECT_TRUE(m_pData->m_DramaMap.empty());
    EXPECT_EQ(g_pAudioCenter, nullptr);
}

TEST_F(LoadCommonDataTest, QuestTextFilesAreOnlyThoseTheQuestTableLists)
{
    // Table 3 of "quest" lists the further files to read. It names "extra" twice, which does no
    // harm, and one name that leads out of the quest folder.
    m_Tree.SetTable("quest", 3, {3, 1}, {"extra", "extra", "../table/secret"});
    // Id 1 is already taken by the tree's own "sentence", which stays in place of "later"; id 2 is
    // new and is added.
    m_Tree.SetTable("quest/extra", 0, {2, 2}, {"1", "later", "2", "two"});
    m_Tree.SetTable("quest/extra", 1, {1, 2}, {"7", "seven"});
    // The first column is the key, 9, and the fourth, 5, becomes the second value of the pair.
    m_Tree.SetTable("quest/extra", 2, {1, 5}, {"9", "0", "4", "5", "6"});
    m_Tree.SetTable("quest/unlisted", 0, {1, 2}, {"3", "three"});
    // This is the file the refused name would lead to. Because it exists, the missing id 4 shows
    // that the name was turned down and not just that no file was found.
    m_Tree.SetTable("secret", 0, {1, 2}, {"4", "four"});
    ASSERT_TRUE(Load());
    const auto& s = m_pData->m_QuestSentences;
    EXPECT_EQ(s.at(1), GUtString("sentence"));
    EXPECT_EQ(s.at(2), GUtString("two"));
    EXPECT_EQ(s.count(3), 0u);
    EXPECT_EQ(s.count(4), 0u);
    EXPECT_EQ(m_pData->m_QuestPatterns.at(7), GUtString("seven"));
    EXPECT_FLOAT_EQ(m_pData->m_QuestGuides.at(9).second, 5.0f);
    EXPECT_TRUE(m_Log.Saw("quest file name refused: ../table/secret"));
}

TEST_F(LoadCommonDataTest, MissingOrEmptyUnloadListLoadsEveryDrama)
{
    // The missing case goes first, while the folder holds no unload_quest file from an earlier
    // pass. The other case has a table of 0 rows.
    for (bool bMissing : {true, false})
    {
        qmtest::CommonDataTree tree;
        if (bMissing)
            tree.RemoveFile("unload_quest");
        else
            tree.SetTable("unload_quest", 0, {0, 1}, {});
        m_Tree = tree;
        ASSERT_TRUE(Load());
        EXPECT_TRUE(m_pData->m_UnloadQuestIDs.empty());
        EXPECT_EQ(m_pData->m_DramaMap.size(), 2u);
        m_pData.reset();
    }
    // The log covers both passes, so this shows only that the line was written in at least one of
    // them.
    EXPECT_TRUE(m_Log.Saw("Could not load .\\data\\table\\unload_quest unload quest table!"));
}

TEST_F(LoadCommonDataTest, UnloadListedDramaRunsButIsNeitherFiledNorDestroyed)
{
    // The id is listed twice on purpose; the set keeps it once.
    m_Tree.SetTable("unload_quest", 0, {2, 1}, {"1001", "1001"});
    ASSERT_TRUE(Load());
    EXPECT_EQ(m_pData->m_UnloadQuestIDs, (std::set<int>{1001}));
    EXPECT_EQ(m_pData->GetQuestDrama(1001), nullptr);
    EXPECT_NE(m_pData->GetQuestDrama(2001), nullptr);
    // Read while m_pData is still alive, so 2001 was destroyed through the host during the load
    // itself, and 1001 was not.
    EXPECT_EQ(m_Host.m_vDestroyed, (std::vector<std::string>{"2001"}));
    EXPECT_NE(
        std::find(m_Host.m_vRuns.begin(), m_Host.m_vRuns.end(), "./data/script/client/quest/drama/1001.py"),
        m_Host.m_vRuns.end());
}
} // namespace

namespace
{
TEST_F(LoadCommonDataTest, MissingItemExtensionTableEndsTheLoad)
{
    // Takes one table out of the file and leaves the others. The loader still publishes nothing,
    // so m_pItemExtInfo is null and not partly filled.
    m_Tree.RemoveTable("itemext", 5);
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_Log.Saw("LoadItemExtTable can't load itemext table 5"));
    EXPECT_EQ(m_pData->m_pItemExtInfo, nullptr);
    // The steps after it did not run.
    EXPECT_EQ(m_pData->m_pSynthesisInfo, nullptr);
}
} // namespace
