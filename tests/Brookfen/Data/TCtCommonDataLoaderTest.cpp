// Single table loaders of the common data: partial files and what stays loaded.
#include "Brookfen/Data/TCtCommonData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Brookfen/Creature/TCtCreatureSoundTable.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// Text of a table numbered iID with a single row of two cells. Joining several results gives a
// file with several tables, and leaving a number out makes the gap a test needs.
std::string Row(int iID)
{
    return qmtest::TabTable(iID, {1, 2}, {"1", "x"});
}

// A refine row of id 1: value v of level L in column 2L + 1.
std::vector<std::string> RefineRow(int iID, int iTopLevel)
{
    // 43 columns hold the id in column 0 and level 20, the highest, in column 41. All cells start
    // at "0", which counts as no value for a level.
    std::vector<std::string> v(43, "0");
    v[0] = std::to_string(iID);
    // A top level of 3 fills columns 1, 3, 5 and 7. With -1 the loop does not run and the row has
    // an id but no level values.
    for (int L = 0; L <= iTopLevel; ++L)
        v[2 * L + 1] = "1";
    return v;
}

// One m_Data serves a whole test, so a second load acts on what the first one left. File() adds
// ".tab", while the loaders are given the name without it.
class LoaderTest : public ::testing::Test
{
  protected:
    LoaderTest() : m_Folder(true) {}
    void File(const std::string& sName, const std::string& sText) { m_Folder.Write(sName + ".tab", sText); }

    TempFolder m_Folder;
    LogCapture m_Log;
    TCtCommonData m_Data;
};

TEST_F(LoaderTest, JobFileWithoutTheRobotTableKeepsThePlayerJobs)
{
    File("jobc", qmtest::TabTable(0, {2, 2}, {"0.5", "1", "2", "3"}));
    EXPECT_FALSE(m_Data._LoadJobCTable("jobc"));
    // The tables are filled in turn and not rolled back: the player jobs stay although the call
    // returned FALSE.
    EXPECT_EQ(m_Data.m_JobCTable[0].Size(), 2);
    EXPECT_EQ(m_Data.m_JobCTable[1].Size(), 0);
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::_LoadJobCTable() Couldn't find \"Robot JobC.tab!\""));
    EXPECT_FALSE(m_Log.Saw("Player JobC.tab"));
}

TEST_F(LoaderTest, CreatureSoundFileWithoutThePlayerTableStillSucceeds)
{
    // Tables 0 and 1 are present and 2 is not. That gap is only logged, whereas a file that is
    // missing altogether makes the loader return FALSE.
    File("creaturesound", Row(0) + Row(1));
    EXPECT_TRUE(m_Data._LoadCreatureSoundTable("creaturesound"));
    EXPECT_EQ(m_Data.m_CreatureSoundTable[1].Size(), 1);
    EXPECT_EQ(m_Data.m_CreatureSoundTable[2].Size(), 0);
    EXPECT_TRUE(m_Log.Saw("Couldn't load CreatureSound table (tabIdx:2(PC))!"));
    EXPECT_FALSE(m_Data._LoadCreatureSoundTable("nofile"));
}

TEST_F(LoaderTest, RefineTablesKeepTheirMaximumLevelUpToAMissingTable)
{
    // Table 0 has row 1 up to level 20 and row 2 up to level 3, table 1 has a row with no level
    // values, table 2 is left out and table 3 is present.
    File("Refine", qmtest::TabTable(0, {2, 43},
                                    []
                                    {
                                        std::vector<std::string> v = RefineRow(1, 20);
                                        std::vector<std::string> w = RefineRow(2, 3);
                                        v.insert(v.end(), w.begin(), w.end());
                                        return v;
                                    }()) +
                       qmtest::TabTable(1, {1, 43}, RefineRow(5, -1)) +
                       qmtest::TabTable(3, {1, 43}, RefineRow(1, 7)));
    EXPECT_FALSE(m_Data._LoadRefineTable("Refine"));
    EXPECT_EQ(m_Data.m_RefineTable[0].GetMaxLevel(), 20);
    EXPECT_EQ(m_Data.m_RefineTable[1].GetMaxLevel(), 0);
    // The maximum of 0 comes from the row's empty levels, not from a missing row.
    EXPECT_EQ(m_Data.m_RefineTable[1].Size(), 1);
    // Table 3 is in the file, but loading stops at the gap before it.
    EXPECT_EQ(m_Data.m_RefineTable[3].Size(), 0);
    EXPECT_TRUE(m_Log.Saw("_LoadRefineTable() Couldn't find RefineTable.tab i=2"));
}

TEST_F(LoaderTest, RefineMaximumLevelComesFromTheLowestRow)
{
    // Row 9 comes first and reaches level 20, row 4 comes second and reaches 6. The expected 6
    // shows that the lowest id decides, not the order in the file or the highest level. Table 1
    // has no rows at all, which is allowed and gives 0.
    File("Refine", qmtest::TabTable(0, {2, 43},
                                    []
                                    {
                                        std::vector<std::string> v = RefineRow(9, 20);
                                        std::vector<std::string> w = RefineRow(4, 6);
                                        v.insert(v.end(), w.begin(), w.end());
                                        return v;
                                    }()) +
                       qmtest::TabTable(1, {0, 43}, {}) + qmtest::TabTable(2, {1, 43}, RefineRow(1, 2)) +
                       qmtest::TabTable(3, {1, 43}, RefineRow(1, 2)));
    EXPECT_TRUE(m_Data._LoadRefineTable("Refine"));
    EXPECT_EQ(m_Data.m_RefineTable[0].GetMaxLevel(), 6);
    EXPECT_EQ(m_Data.m_RefineTable[1].GetMaxLevel(), 0);
    EXPECT_EQ(m_Data.m_RefineTable[2].GetMaxLevel(), 2);
}

TEST(RefineRow, LevelValueOutsideZeroToTwentyIsZero)
{
    TRfRefineTableEntry row;
    row.m_iaLevelValue[20] = 4;
    EXPECT_EQ(row.GetLevelValue(20), 4);
    EXPECT_EQ(row.GetLevelValue(21), 0);
    EXPECT_EQ(row.GetLevelValue(-1), 0);
    TRfRefineTable table;
    // Neither 21 nor -2 lies within 0 to 20, so the maximum of a new table is still 0 afterwards;
    // 20 itself is accepted.
    table.SetMaxLevel(21);
    table.SetMaxLevel(-2);
    EXPECT_EQ(table.GetMaxLevel(), 0);
    table.SetMaxLevel(20);
    EXPECT_EQ(table.GetMaxLevel(), 20);
}

TEST_F(LoaderTest, JobWeaponFileWithoutTableThreeLeavesNoTable)
{
    File("jobweaponaspd", Row(0) + Row(1) + Row(2));
    EXPECT_FALSE(m_Data.LoadJobWeaponAttackSpeedTable("jobweaponaspd"));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::LoadJobWeaponAttackSpeedTable() 3 Couldn't load table!"));
    // Tables 0 to 2 were in the file, yet no pointer is set: this loader keeps all of its tables
    // or none, unlike the job and refine loaders.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(m_Data.m_pJWAspdTable[i], nullptr);
        EXPECT_EQ(m_Data.m_pJWAttackCountTable[i], nullptr);
    }
    File("jobweaponaspd", Row(0) + Row(1) + Row(2) + qmtest::TabTable(3, {1, 2}, {"4", "2"}));
    ASSERT_TRUE(m_Data.LoadJobWeaponAttackSpeedTable("jobweaponaspd"));
    // The cells of table 3 are 4 and 2, so 0.5 is a converted value and not a cell as written.
    EXPECT_FLOAT_EQ(m_Data.GetJobWeaponAttackCount(true, 0, 1), 0.5f);
    // Kind 0 reads the first cell, "1": these rows have no id column in front of their values.
    EXPECT_EQ(m_Data.GetJobWeaponAttackSpeed(false, 0, 0), 1);
    // A weapon kind outside the row (a part code below 51, or past the last kind) reads 0.
    EXPECT_EQ(m_Data.GetJobWeaponAttackSpeed(false, 0, -11), 0);
    EXPECT_EQ(m_Data.GetJobWeaponAttackSpeed(false, 0, TRgJWAspdTableEntry::VALUE_COUNT), 0);
}

TEST_F(LoaderTest, SecondTableOfASharedFileNamesItsTable)
{
    // The numbering differs by file: the first levelpoint table is number 1, while the first faq
    // table is number 0.
    File("levelpoint", Row(1));
    File("faq", Row(0));
    File("posename", Row(0));
    EXPECT_FALSE(m_Data._LoadLevelPointTable("levelpoint"));
    EXPECT_TRUE(m_Log.Saw("_LoadLevelPointTable() Couldn't find \"levelpoint Table:2\"!"));
    EXPECT_FALSE(m_Data._LoadFAQTable("faq"));
    EXPECT_TRUE(m_Log.Saw("_LoadFAQTable() Couldn't find \"faq Table:2\"!"));
    EXPECT_FALSE(m_Data._LoadEMTable("posename"));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::_LoadEMTable() Couldn't find posename !"));
    // The topics loaded before the failure stay, although _LoadFAQTable() returned FALSE.
    EXPECT_EQ(m_Data.m_FAQTopicTable.Size(), 1);
}

TEST_F(LoaderTest, ElementalTablesStopAtTheFirstMissingOne)
{
    File("elementaleffect", Row(0) + Row(2));
    EXPECT_FALSE(m_Data.LoadElementalEffectTable("elementaleffect"));
    ASSERT_NE(m_Data.m_ElementalEffectTable[0], nullptr);
    EXPECT_EQ(m_Data.m_ElementalEffectTable[0]->Size(), 1);
    // The object for table 1 is made before its rows are found missing, so it exists but is empty.
    // Table 2 is in the file but is never reached, and its pointer stays null. After a failure, a
    // non-null pointer therefore does not mean loaded data.
    ASSERT_NE(m_Data.m_ElementalEffectTable[1], nullptr);
    EXPECT_EQ(m_Data.m_ElementalEffectTable[1]->Size(), 0);
    EXPECT_EQ(m_Data.m_ElementalEffectTable[2], nullptr);
    EXPECT_TRUE(m_Log.Saw("LoadElementalEffectTable() Couldn't find elementaleffect.tab"));
}

TEST_F(LoaderTest, SecondPetLoadReplacesTheTable)
{
    File("pet", Row(0));
    ASSERT_TRUE(m_Data._LoadPetTable("pet"));
    EXPECT_EQ(m_Data.m_pPetTable->Size(), 1);
    File("pet", qmtest::TabTable(0, {2, 2}, {"1", "a", "2", "b"}));
    ASSERT_TRUE(m_Data._LoadPetTable("pet"));
    // The count is that of the second file, so a repeated load is allowed here, unlike for the
    // item extension tables.
    EXPECT_EQ(m_Data.m_pPetTable->Size(), 2);
    EXPECT_FALSE(m_Data._LoadPetTable("gone"));
    EXPECT_TRUE(m_Log.Saw("_LoadPetTable() Couldn't find gone.tab"));
}

TEST_F(LoaderTest, ListTablesNumberTheirRows)
{
    File("salelist", qmtest::TabTable(0, {2, 2}, {"50", "a", "60", "b"}));
    ASSERT_TRUE(m_Data._LoadSaleListTable("salelist"));
    // The key is the row's number and not its first cell, so 50 finds nothing.
    EXPECT_NE(m_Data.m_SaleListTable.FindEntry(1), nullptr);
    EXPECT_EQ(m_Data.m_SaleListTable.FindEntry(50), nullptr);
    EXPECT_FALSE(m_Data._LoadRecycleListTable("none"));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::_LoadRecycleListTable() Couldn't find \"none\"!"));
}

// GoogleTest runs suites whose names end in "DeathTest" before the others, so keep that ending.
TEST(TCtCommonDataLoaderDeathTest, ItemExtensionTablesLoadOnceAndAllOrNone)
{
    TempFolder folder(true);
    std::string sText;
    // Number 9 is left out because the loader does not need it: the load below succeeds without
    // it. Number 12 is needed and is missing at first.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        sText += Row(i);
    folder.Write("itemext.tab", sText);
    TCtCommonData data;
    {
        LogCapture log;
        EXPECT_FALSE(data._LoadItemExtInfo(""));
        EXPECT_TRUE(log.Saw("LoadItemExtTable can't load itemext table 12"));
        EXPECT_EQ(data.m_pItemExtInfo, nullptr);
        // A damaged file is refused the same way.
        folder.Write("itemext.tab", "TABLE: 0 DIMENSION: 2,1,2 RAWDATA: \"1");
        EXPECT_FALSE(data._LoadItemExtInfo(""));
        EXPECT_TRUE(log.Saw("LoadItemExtTable can't load itemext table 0"));
        EXPECT_EQ(data.m_pItemExtInfo, nullptr);
    }
    // Both failures left m_pItemExtInfo null, which is what lets the same object try again now
    // with table 12 added.
    folder.Write("itemext.tab", sText + Row(12));
    LogCapture log;
    EXPECT_TRUE(data._LoadItemExtInfo(""));
    ASSERT_NE(data.m_pItemExtInfo, nullptr);
    EXPECT_NE(data.m_pItemExtInfo->m_pOptionExpRateTable, nullptr);
    // The statement runs in a child process, so the abort does not end the test run. The assertion
    // must be compiled in for this to pass.
    EXPECT_DEATH(data._LoadItemExtInfo(""), "m_pItemExtInfo==0");
}
} // namespace

namespace
{
TEST(ProgressionRows, AccessorsReadTheirColumnAndRefuseOthers)
{
    TRgJWAspdTableEntry speed;
    // The row has 16 values, so 15 is the last index and 16 the first one refused.
    speed.m_iaValue[15] = 7;
    EXPECT_EQ(speed.GetValue(15), 7);
    EXPECT_EQ(speed.GetValue(16), 0);
    EXPECT_EQ(speed.GetValue(-1), 0);
    TRgJWAttackCountTableEntry count;
    count.m_faValue[0] = 0.25f;
    EXPECT_FLOAT_EQ(count.GetValue(0), 0.25f);
    EXPECT_FLOAT_EQ(count.GetValue(16), 0.0f);
    TLoadingImageTableEntry image;
    image.m_sFileName = "load01.bmp";
    // The entry must keep its own name when a caller changes the one it was given.
    GUtString sCopy = image.GetFileName();
    sCopy += "x";
    EXPECT_STREQ(image.m_sFileName.c_str(), "load01.bmp");
}
} // namespace
