/*
 * Checks the option and name queries against a table file that the fixture writes to a temporary
 * folder and loads before each test body. Many fixture rows hold a base number plus their column
 * number, so an expected 403 also tells which column was read. Option 500 is the ordinary row, 501
 * has a maximum level its row cannot serve, and 999 has no row at all. The queries share the one
 * loaded object; the test for missing tables loads a fresh one per case.
 */
#include "Brookfen/Item/TIsItemExtInfo.h"

#include "Brookfen/Item/TIsItemExtTable.h"
#include "support/ItemExtRows.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
class TIsItemExtInfoTest : public testing::Test
{
  protected:
    // A failure here is fatal, so googletest skips the test body instead of querying tables that
    // did not load.
    void SetUp() override { ASSERT_TRUE(Load(m_Info, {})); }

    bool Load(TIsItemExtInfo& info, const std::vector<int>& vLeaveOut)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it. Each call replaces the previous file.
        std::ofstream(m_Folder / "itemext.tab", std::ios::binary) << qmtest::ItemExtTables(vLeaveOut);
        return info.LoadItemExtTable((m_Folder.Path() + "/").c_str()) == TRUE;
    }

    TempFolder m_Folder;
    // Has to exist before SetUp runs, because one test looks for a line logged during that load.
    LogCapture m_Log;
    TIsItemExtInfo m_Info;
};
} // namespace

TEST_F(TIsItemExtInfoTest, GrowthReadsTheLevelOrStageColumn)
{
    // Levels 1 to 5 read columns 8 to 12 and levels 6 to 10 read columns 13 to 17, so level 6
    // gives 113. Level 11 stays on the last column, and levels below 1 give 0.
    struct
    {
        int iLevel;
        int iPercent;
    } aCases[] = {{0, 0}, {-1, 0}, {1, 108}, {5, 112}, {6, 113}, {10, 117}, {11, 117}};
    for (const auto& c : aCases)
        EXPECT_EQ(c.iPercent, m_Info.GetGrowthPercent(500, c.iLevel)) << c.iLevel;
    EXPECT_EQ(0, m_Info.GetGrowthPercent(0, 5));
    EXPECT_EQ(0, m_Info.GetGrowthPercent(999, 5));

    // An option without a row leaves the number as passed in, while level 0 turns it into 0.
    // Otherwise the percent scales it: 50 * 1.12 = 56. A rate is scaled and then taken from 1, so
    // 0.5 at level 5 becomes 0.44.
    EXPECT_FLOAT_EQ(0.0f, m_Info.GetGrowthValue(500, 0, 50));
    EXPECT_FLOAT_EQ(50.0f, m_Info.GetGrowthValue(999, 3, 50));
    EXPECT_FLOAT_EQ(56.0f, m_Info.GetGrowthValue(500, 5, 50));
    EXPECT_FLOAT_EQ(0.0f, m_Info.GetGrowthRate(0, 3, 0.5f));
    EXPECT_FLOAT_EQ(0.5f, m_Info.GetGrowthRate(999, 3, 0.5f));
    EXPECT_FLOAT_EQ(1.0f - 0.5f * 1.12f, m_Info.GetGrowthRate(500, 5, 0.5f));
}

TEST_F(TIsItemExtInfoTest, LevelsExperienceAndMaterials)
{
    // Breaks raise the maximum only once the base maximum of 5 is reached: level 3 with 4 breaks
    // still answers 5, level 5 with 2 breaks answers 7, and 9 breaks are capped at 10.
    EXPECT_EQ(5, m_Info.GetMaxOptionLevel(500, 3, 4));
    EXPECT_EQ(7, m_Info.GetMaxOptionLevel(500, 5, 2));
    EXPECT_EQ(10, m_Info.GetMaxOptionLevel(500, 5, 9));
    EXPECT_EQ(0, m_Info.GetMaxOptionLevel(999, 5, 2));

    // At the highest level nothing more is needed and the bar is full.
    EXPECT_EQ(0, m_Info.GetNeedExp(500, 7, 2));
    EXPECT_EQ(100, m_Info.GetExpPercent(500, 7, 123, 2));
    EXPECT_EQ(403, m_Info.GetNeedExp(500, 3, 0));
    EXPECT_EQ(405, m_Info.GetNeedExp(500, 5, 1));
    EXPECT_EQ(0, m_Info.GetNeedExp(500, 0, 0));
    // The percent is cut, not rounded: 201 of 403 is 49.87 and gives 49.
    EXPECT_EQ(49, m_Info.GetExpPercent(500, 3, 201, 0));

    // Three breaks done, standing at the top: step 3's pairs, columns 19 to 24.
    int aiItems[3] = {-1, -1, -1}, aiCounts[3] = {-1, -1, -1};
    ASSERT_TRUE(m_Info.GetLimitBreakMaterials(500, 8, 3, aiItems, aiCounts));
    EXPECT_EQ((std::vector<int>{619, 621, 623}), std::vector<int>(aiItems, aiItems + 3));
    EXPECT_EQ((std::vector<int>{620, 622, 624}), std::vector<int>(aiCounts, aiCounts + 3));
    // Materials are given only at the current top, here 5 + 3 = 8. Level 7 is below it, and after
    // five breaks no step is left.
    EXPECT_FALSE(m_Info.GetLimitBreakMaterials(500, 7, 3, aiItems, aiCounts));
    EXPECT_FALSE(m_Info.GetLimitBreakMaterials(500, 10, 5, aiItems, aiCounts));

    EXPECT_EQ(203, m_Info.GetRemovalProb(500, 3));
    EXPECT_EQ(210, m_Info.GetRemovalProb(500, 10));
    EXPECT_EQ(0, m_Info.GetRemovalProb(500, 11));
    EXPECT_EQ(301, m_Info.GetLimitBreakProb(500, 5));
    EXPECT_EQ(0, m_Info.GetLimitBreakProb(500, 10));
    EXPECT_TRUE(m_Info.CanLimitBreak(500, 5));
    EXPECT_FALSE(m_Info.CanLimitBreak(500, 10));
    EXPECT_EQ(5, m_Info.GetLimitBreakStageCount(500));

    // Kinds 0 and 1 have separate columns below and above the base maximum: level 7, kind 0 is the
    // second stage past 5 and reads column 17. Kind 2 starts at level 5 with column 11 and ends at
    // level 9.
    struct
    {
        int iLevel, iKind, iCost;
    } aCosts[] = {{3, 0, 503}, {7, 0, 517}, {3, 1, 508}, {7, 1, 522}, {5, 2, 511},
                  {9, 2, 515}, {10, 2, 0},  {3, 3, 0},   {0, 0, 0},   {11, 0, 0}};
    for (const auto& c : aCosts)
        EXPECT_EQ(c.iCost, m_Info.GetCost(500, c.iLevel, c.iKind)) << c.iLevel << " " << c.iKind;
}

TEST_F(TIsItemExtInfoTest, RowFieldsJobsTextsAndRates)
{
    EXPECT_EQ(2, m_Info.GetNameRank(500));
    EXPECT_EQ(0, m_Info.GetNameRank(0));
    EXPECT_EQ(1, m_Info.GetOptionRank(999));
    EXPECT_EQ(-1, m_Info.GetOptionKind(999));
    EXPECT_EQ(5, m_Info.GetBaseMaxLevel(500));
    EXPECT_EQ(1, m_Info.GetOptionFlag(500));
    EXPECT_TRUE(m_Info.IsRobotOption(502));
    EXPECT_FALSE(m_Info.IsRobotOption(500));

    EXPECT_TRUE(m_Info.IsOptionUsable(500, 2, 0));
    EXPECT_FALSE(m_Info.IsOptionUsable(500, 3, 2));
    // A job row has 37 limits, so 36 is the last valid index; 37 and -1 are refused.
    EXPECT_FALSE(m_Info.IsOptionUsable(500, 37, 0));
    EXPECT_FALSE(m_Info.IsOptionUsable(500, -1, 0));
    EXPECT_TRUE(m_Info.IsOptionUsable(502, 0, 4));
    EXPECT_FALSE(m_Info.IsOptionUsable(502, 2, 0));
    EXPECT_TRUE(m_Info.IsOptionUsable(503, 30, 0));
    EXPECT_FALSE(m_Info.IsOptionUsable(999, 2, 0));
    EXPECT_STREQ("Fire option", m_Info.GetOptionText(500).c_str());
    EXPECT_TRUE(m_Info.GetOptionText(503).IsEmpty());

    // Level 0 gives the growth rate of level 0, not the neutral 1.0.
    EXPECT_FLOAT_EQ(0.0f, m_Info.GetOptionRate(500, 0, 20));
    EXPECT_FLOAT_EQ(1.0f, m_Info.GetOptionRate(503, 3, 20));
    // The last argument selects the effect field: 20 and 21 are rates taken from 1 after growth,
    // 22 is a plain value (40 * 1.12 = 44.8), and 23 matches nothing and gives 1.
    EXPECT_FLOAT_EQ(1.0f - 0.5f * 1.12f, m_Info.GetOptionRate(500, 5, 20));
    EXPECT_FLOAT_EQ(1.0f - 0.2f * 1.12f, m_Info.GetOptionRate(500, 5, 21));
    EXPECT_FLOAT_EQ(44.8f, m_Info.GetOptionRate(500, 5, 22));
    EXPECT_FLOAT_EQ(1.0f, m_Info.GetOptionRate(500, 5, 23));
    EXPECT_FLOAT_EQ(1.75f, m_Info.GetExpRate());

    EXPECT_STREQ("Sharp", m_Info.GetPrefixText(1).c_str());
    EXPECT_TRUE(m_Info.GetPrefixText(0).IsEmpty());
    EXPECT_STREQ("of Might", m_Info.GetPostfixText(5).c_str());
    EXPECT_FLOAT_EQ(8.0f, m_Info.GetPrefixBonus(1, 2, 3));
    EXPECT_FLOAT_EQ(0.0f, m_Info.GetPrefixBonus(1, 2, 6));
    EXPECT_FLOAT_EQ(3.0f, m_Info.GetPostfixBonus(5, 2, 3));
    EXPECT_FLOAT_EQ(0.0f, m_Info.GetPostfixBonus(5, 2, 4));
    EXPECT_FLOAT_EQ(0.0f, m_Info.GetPostfixBonus(5, 2, 13));
}

TEST_F(TIsItemExtInfoTest, RollsWalkTheWeightsAndDrawTheGrade)
{
    EXPECT_EQ(15, m_Info.GetPrefixWeightTotal());
    EXPECT_EQ(10, m_Info.GetPostfixWeightTotal());
    // A draw has to be below the total. Prefix 1 covers draws 0 to 9 and prefix 2 starts at 10, so
    // a draw of 15 finds nothing and returns a pair of zeros.
    EXPECT_EQ(std::make_pair(0, 0), m_Info.RollPrefix(15, 8));
    EXPECT_EQ(std::make_pair(0, 0), m_Info.RollPostfix(10, 8));
    // The probability row's key is 0, so the draw is 0 and the first grade with a weight (3) is taken.
    EXPECT_EQ(std::make_pair(1, 3), m_Info.RollPrefix(0, 8));
    EXPECT_EQ(std::make_pair(2, 3), m_Info.RollPrefix(10, 8));
    EXPECT_EQ(std::make_pair(1, 1), m_Info.RollPrefix(9, 9));
    EXPECT_EQ(std::make_pair(6, 1), m_Info.RollPostfix(9, 2));
}

TEST_F(TIsItemExtInfoTest, AMaxLevelPastTheRowAnswersAsNoRow)
{
    EXPECT_TRUE(m_Log.Saw("TOptionGrowthTableEntry option 501: max level 7 past the 5 levels of its row"));
    // The row is treated as absent, so these answers equal those for 999: numbers are 0, the base
    // maximum is -1, and values and rates come back unscaled.
    EXPECT_EQ(0, m_Info.GetGrowthPercent(501, 7));
    EXPECT_FLOAT_EQ(50.0f, m_Info.GetGrowthValue(501, 7, 50));
    EXPECT_EQ(0, m_Info.GetMaxOptionLevel(501, 7, 2));
    EXPECT_EQ(0, m_Info.GetNeedExp(501, 6, 0));
    EXPECT_EQ(0, m_Info.GetRemovalProb(501, 6));
    EXPECT_EQ(0, m_Info.GetCost(501, 6, 0));
    EXPECT_EQ(-1, m_Info.GetBaseMaxLevel(501));
    EXPECT_FALSE(m_Info.IsOptionUsable(501, 2, 0));
    EXPECT_FLOAT_EQ(0.5f, m_Info.GetOptionRate(501, 6, 20));
}

TEST_F(TIsItemExtInfoTest, AMissingTableFailsTheLoadWithItsNumber)
{
    // The logged number is not the left-out id in two cases: leaving out 10 logs 9, and 11 logs
    // 10.
    struct
    {
        int iTableID;
        const char* pLine;
    } aCases[] = {{10, "LoadItemExtTable can't load itemext table 9"},
                  {11, "LoadItemExtTable can't load itemext table 10"},
                  {12, "LoadItemExtTable can't load itemext table 12"},
                  {3, "LoadItemExtTable can't load itemext table 3"}};
    for (const auto& c : aCases)
    {
        TIsItemExtInfo info;
        LogCapture log;
        EXPECT_FALSE(Load(info, {c.iTableID})) << c.iTableID;
        EXPECT_TRUE(log.Saw(c.pLine)) << c.iTableID;
    }
}
