/*
 * Feeds hand-built rows to the row classes and checks which column ends up in which field. Most
 * rows hold 100 plus the column number, so a shifted or swapped column shows up as a wrong number.
 * The rows are parsed directly through _UpdateByString, except in one test that loads a whole
 * table and looks its rows up by id. The last test goes one step further and asks a parsed growth
 * row for percentages, including a row whose maximum level is larger than its five level columns.
 */
#include "Brookfen/Item/TIsItemExtTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLib/Utility/GUtTable.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"

namespace
{
// A row whose column c (1 .. iLast) holds 100 + c.
qmtest::RowWriter NumberedRow(const qmtest::RowSchema& schema, int iLast)
{
    // The id is set apart from the numbered cells, so column 1 is the first cell after it and
    // holds 101.
    qmtest::RowWriter row(schema);
    row.Id(1);
    for (int c = 1; c <= iLast; ++c)
        row.Set(c, std::to_string(100 + c));
    return row;
}

// Copies a fixed array into a vector so that googletest can compare and print it whole. N is
// deduced from the field, so a changed array length fails the comparison too.
template <int N> std::vector<int> Values(const int32_t (&ai)[N])
{
    return std::vector<int>(ai, ai + N);
}

template <typename Table, typename Row> bool CreatesRowOf()
{
    // The entry made by the table is owned here and deleted through its base class. The cast gives
    // null when the table made an unrelated row class.
    Table table;
    std::unique_ptr<GUtTableEntry> p(table.CreateEntry());
    return dynamic_cast<Row*>(p.get()) != nullptr;
}

// The expected counterpart of NumberedRow: Numbered(13, 5) is 113 to 117, the contents of columns
// 13 to 17.
std::vector<int> Numbered(int iFirstColumn, int iCount)
{
    std::vector<int> v;
    for (int i = 0; i < iCount; ++i)
        v.push_back(100 + iFirstColumn + i);
    return v;
}

TEST(TIsItemExtTable, GrowthRowFlagAndRates)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(1)
                                                .Col("m_iRank")
                                                .Col("m_iBaseLevel")
                                                .Col("m_bFlag")
                                                .Col("m_iKind")
                                                .Col("m_iExpID")
                                                .Col("m_iMaterialID")
                                                .Col("m_iTextID")
                                                .Cols("m_iaLevelRate", 5)
                                                .Cols("m_iaOverRate", 5);
    qmtest::RowWriter row = NumberedRow(schema, 17);
    // A flag cell is reduced to 0 or 1, so the 5 has to be read back as 1.
    row.Set("m_bFlag", 5);
    // Replaces 108 to 112 with 10 to 50 through the column name and index, which also shows that
    // the five cells start where the schema says.
    for (int i = 0; i < 5; ++i)
        row.Set("m_iaLevelRate", i, 10 * (i + 1));
    TOptionGrowthTableEntry e;
    e._UpdateByString(row.Cells());
    EXPECT_EQ(e.m_iRank, 101);
    // The level is stored as read, although 102 is far past the five level columns. The limits are
    // applied when a percentage is asked for, as the last test shows.
    EXPECT_EQ(e.m_iBaseLevel, 102);
    EXPECT_EQ(e.m_bFlag, 1);
    EXPECT_EQ(e.m_iKind, 104);
    EXPECT_EQ(e.m_iExpID, 105);
    EXPECT_EQ(e.m_iMaterialID, 106);
    EXPECT_EQ(e.m_iTextID, 107);
    EXPECT_EQ(Values(e.m_iaLevelRate), (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(Values(e.m_iaOverRate), Numbered(13, 5));
}

TEST(TIsItemExtTable, IntArrayRowsReadTheirColumnsInOrder)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(1).Cols("n", 30);

    // One row of 30 cells serves all five classes. Each reads only its leading columns, from 5 for
    // the limit break row to 25 for the cost row, and ignores the rest.
    qmtest::RowWriter row = NumberedRow(schema, 30);
    TOptionRemovalProbTableEntry removal;
    removal._UpdateByString(row.Cells());
    EXPECT_EQ(Values(removal.m_iaLevelProb), Numbered(1, 5));
    EXPECT_EQ(Values(removal.m_iaOverProb), Numbered(6, 5));

    TOptionLimitBreakProbTableEntry limitBreak;
    limitBreak._UpdateByString(row.Cells());
    EXPECT_EQ(Values(limitBreak.m_iaProb), Numbered(1, 5));

    TOptionExpTableEntry exp;
    exp._UpdateByString(row.Cells());
    // Four level columns are followed by five more, so the second array starts at column 5, not 6
    // as in the removal row.
    EXPECT_EQ(Values(exp.m_iaLevelExp), Numbered(1, 4));
    EXPECT_EQ(Values(exp.m_iaExtExp), Numbered(5, 5));

    TOptionCostTableEntry cost;
    cost._UpdateByString(row.Cells());
    EXPECT_EQ(Values(cost.m_iaCost0), Numbered(1, 5));
    EXPECT_EQ(Values(cost.m_iaCost1), Numbered(6, 5));
    EXPECT_EQ(Values(cost.m_iaCost2), Numbered(11, 5));
    EXPECT_EQ(Values(cost.m_iaOverCost0), Numbered(16, 5));
    EXPECT_EQ(Values(cost.m_iaOverCost1), Numbered(21, 5));

    TEquipProbabilityTableEntry prob;
    prob._UpdateByString(row.Cells());
    EXPECT_EQ(Values(prob.m_iaProb), Numbered(1, 8));
}

TEST(TIsItemExtTable, NumbersStartAtZero)
{
    // These rows are never parsed. The zeros matter because a table with fewer columns than the
    // class leaves the remaining fields at their starting values.
    TOptionRemovalProbTableEntry removal;
    TOptionCostTableEntry cost;
    TOptionMaterialTableEntry material;
    TEquipPostfixTableEntry postfix;
    TEquipPrefixTableEntry prefix;
    EXPECT_EQ(Values(removal.m_iaOverProb), std::vector<int>(5, 0));
    EXPECT_EQ(Values(cost.m_iaOverCost1), std::vector<int>(5, 0));
    EXPECT_EQ(Values(material.m_iaCount), std::vector<int>(15, 0));
    EXPECT_EQ(postfix.m_iWeight, 0);
    EXPECT_FLOAT_EQ(postfix.m_fRate, 0.0f);
    EXPECT_EQ(prefix.m_iWeight, 0);
    EXPECT_TRUE(prefix.m_sName.IsEmpty());
}

TEST(TIsItemExtTable, MaterialRowSplitsPairs)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(1).Cols("c", 30);
    qmtest::RowWriter row(schema);
    // Materials and counts alternate: pair i is in columns 2i + 1 and 2i + 2. Pair 0 is 101 with
    // count 1, and pair 14, the last of 15, is in columns 29 and 30.
    row.Id(4).SetRun(1, {"101", "1", "102", "2", "103", "3"});
    row.Set(29, "999").Set(30, "9");
    TOptionMaterialTableEntry e;
    e._UpdateByString(row.Cells());
    EXPECT_EQ(e.m_iaMaterial[0], 101);
    EXPECT_EQ(e.m_iaMaterial[1], 102);
    EXPECT_EQ(e.m_iaMaterial[2], 103);
    EXPECT_EQ(e.m_iaCount[0], 1);
    EXPECT_EQ(e.m_iaCount[1], 2);
    EXPECT_EQ(e.m_iaCount[2], 3);
    // Cells between the two filled runs were never set and read as 0.
    EXPECT_EQ(e.m_iaMaterial[3], 0);
    EXPECT_EQ(e.m_iaMaterial[14], 999);
    EXPECT_EQ(e.m_iaCount[14], 9);
}

TEST(TIsItemExtTable, NameRows)
{
    static const qmtest::RowSchema prefixSchema =
        qmtest::RowSchema(1).Col("m_sName").Cols("m_iaValue", 6).Col("m_iWeight");
    // Column 1 is numbered like the others and then overwritten with text, so the values start at
    // column 2 and the weight in column 8 stays 108.
    qmtest::RowWriter prefixRow = NumberedRow(prefixSchema, 8);
    prefixRow.Set("m_sName", "Sharp");
    TEquipPrefixTableEntry prefix;
    prefix._UpdateByString(prefixRow.Cells());
    EXPECT_STREQ(prefix.m_sName.c_str(), "Sharp");
    EXPECT_EQ(Values(prefix.m_iaValue), Numbered(2, 6));
    EXPECT_EQ(prefix.m_iWeight, 108);

    static const qmtest::RowSchema postfixSchema =
        qmtest::RowSchema(1).Col("m_sName").Col("m_iAttrKind").Col("m_fRate").Col("m_iWeight");
    qmtest::RowWriter postfixRow(postfixSchema);
    postfixRow.Id(2)
        .Set("m_sName", "of Might")
        .Set("m_iAttrKind", 12)
        .Set("m_fRate", 1.25)
        .Set("m_iWeight", 7);
    TEquipPostfixTableEntry postfix;
    postfix._UpdateByString(postfixRow.Cells());
    EXPECT_STREQ(postfix.m_sName.c_str(), "of Might");
    EXPECT_EQ(postfix.m_iAttrKind, 12);
    EXPECT_FLOAT_EQ(postfix.m_fRate, 1.25f);
    EXPECT_EQ(postfix.m_iWeight, 7);
}

TEST(TIsItemExtTable, EffectJobLimitAndExpRateRows)
{
    static const qmtest::RowSchema effectSchema =
        qmtest::RowSchema(1).Col("m_fRate1").Col("m_fRate2").Col("m_iValue");
    qmtest::RowWriter effectRow(effectSchema);
    effectRow.Id(3).Set("m_fRate1", 0.5).Set("m_fRate2", 2.0).Set("m_iValue", 40);
    TOptionEffectTableEntry effect;
    effect._UpdateByString(effectRow.Cells());
    EXPECT_FLOAT_EQ(effect.m_fRate1, 0.5f);
    EXPECT_FLOAT_EQ(effect.m_fRate2, 2.0f);
    EXPECT_EQ(effect.m_iValue, 40);

    static const qmtest::RowSchema jobSchema = qmtest::RowSchema(1).Col("m_sText").Cols("m_iaUseLimit", 37);
    qmtest::RowWriter jobRow = NumberedRow(jobSchema, 38);
    jobRow.Set("m_sText", "Fire option");
    TOptionJobLimitTableEntry job;
    job._UpdateByString(jobRow.Cells());
    EXPECT_STREQ(job.m_sText.c_str(), "Fire option");
    // The text takes column 1, so the 37 limits run from column 2 to column 38.
    EXPECT_EQ(Values(job.m_iaUseLimit), Numbered(2, 37));

    TOptionExpRateTableEntry rate;
    // Checked before parsing: this rate starts at 1, unlike the other numbers, which start at 0.
    EXPECT_FLOAT_EQ(rate.m_fExpRate, 1.0f);
    static const qmtest::RowSchema rateSchema = qmtest::RowSchema(1).Col("m_fExpRate");
    qmtest::RowWriter rateRow(rateSchema);
    rateRow.Id(1).Set("m_fExpRate", 1.75);
    rate._UpdateByString(rateRow.Cells());
    EXPECT_FLOAT_EQ(rate.m_fExpRate, 1.75f);
}

TEST(TIsItemExtTable, TablesMakeTheirOwnRowsWithIdsFromTheFirstColumn)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(1).Col("m_iRank");
    qmtest::RowWriter a(schema), b(schema);
    // The ids are neither consecutive nor sorted, so a lookup by position would not find these
    // rows.
    a.Id(501).Set("m_iRank", 2);
    b.Id(77).Set("m_iRank", 3);
    // Declared before the table, so the source data is destroyed after it.
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(0, {a, b}));
    TOptionGrowthTable table;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    auto* p = dynamic_cast<TOptionGrowthTableEntry*>(table.FindEntry(501));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iRank, 2);
    EXPECT_EQ(p->m_iaOverRate[4], 0); // past the table's columns
    EXPECT_NE(dynamic_cast<TOptionGrowthTableEntry*>(table.FindEntry(77)), nullptr);

    // Each table creates its own row class.
    EXPECT_TRUE((CreatesRowOf<TOptionRemovalProbTable, TOptionRemovalProbTableEntry>()));
    // The inner parentheses are needed: without them the macro would take the comma between the
    // template arguments as its own.
    EXPECT_TRUE((CreatesRowOf<TOptionLimitBreakProbTable, TOptionLimitBreakProbTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TOptionExpTable, TOptionExpTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TOptionCostTable, TOptionCostTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TOptionMaterialTable, TOptionMaterialTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TEquipPrefixTable, TEquipPrefixTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TEquipPostfixTable, TEquipPostfixTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TEquipProbabilityTable, TEquipProbabilityTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TOptionEffectTable, TOptionEffectTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TOptionJobLimitTable, TOptionJobLimitTableEntry>()));
    EXPECT_TRUE((CreatesRowOf<TOptionExpRateTable, TOptionExpRateTableEntry>()));
}
} // namespace

namespace
{
// Checks both ends of each array. With a maximum level of 3, level 3 reads column 10, level 4 is
// the first stage past it and reads column 13, and level 9 would be the sixth stage, so it stays
// on column 17. With a maximum of 8, levels 6 to 8 stay on column 12 and level 9 starts at column
// 13.
TEST(TIsItemExtTable, GrowthPercentStaysInsideTheRow)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(1).Cols("c", 17);
    struct
    {
        int iMaxLevel;
        bool bLogged;
        std::vector<std::pair<int, int>> vLevelPercent; // columns hold 100 + column
    } aCases[] = {
        {5, false, {{0, 0}, {1, 108}, {5, 112}, {6, 113}, {10, 117}, {11, 117}}},
        {3, false, {{3, 110}, {4, 113}, {9, 117}}},
        {8, true, {{5, 112}, {6, 112}, {8, 112}, {9, 113}, {14, 117}, {-2, 0}}},
    };
    for (const auto& c : aCases)
    {
        qmtest::RowWriter row = NumberedRow(schema, 17);
        // Column 2 is the maximum level, so its numbered value of 102 is replaced for each case.
        row.Set(2, std::to_string(c.iMaxLevel));
        LogCapture log;
        TOptionGrowthTableEntry e;
        // Set before parsing, because the line logged while parsing names the entry's id.
        e.m_iEntryID = 7;
        e._UpdateByString(row.Cells());
        EXPECT_EQ(log.Saw("TOptionGrowthTableEntry option 7: max level 8 past the 5 levels of its row"), c.bLogged);
        for (const auto& lp : c.vLevelPercent)
            EXPECT_EQ(e.GetGrowthPercent(lp.first), lp.second) << c.iMaxLevel << " level " << lp.first;
    }
}
} // namespace
