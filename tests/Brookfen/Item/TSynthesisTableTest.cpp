/*
 * Writes small synthesis.tab files into a temporary folder, loads them through TSynthesisInfo and
 * checks what the lookups return for rows that are there, absent or malformed. Table 0 carries the
 * base rows with their steps and table 1 the collection rows; a load without either one fails. The
 * row builders feed BothTables(), which the lookup tests share. Two further tests skip the file
 * and drive TSynthesisBaseTable or a lone entry directly, to see how far a count is believed.
 */
#include "Brookfen/Item/TSynthesisTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLib/Utility/GUtTable.h"
#include "support/ReportCapture.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
const qmtest::RowSchema& BaseSchema()
{
    // Built once by the lambda. After the id in cell 0 and the count in cell 1, step s begins at
    // cell 2 + 3 * s, so step 1 takes cells 5 to 7.
    static const qmtest::RowSchema s = []
    {
        qmtest::RowSchema schema(1);
        schema.Col("m_iCount");
        for (int s = 0; s < 3; ++s)
        {
            const std::string p = "step" + std::to_string(s) + ".";
            schema.Col(p + "iMaterialNo").Col(p + "iMaterialCount").Col(p + "iValue");
        }
        return schema;
    }();
    return s;
}

const qmtest::RowSchema& CollectionSchema()
{
    static const qmtest::RowSchema s = qmtest::RowSchema(1).Cols("column", 17);
    return s;
}

qmtest::RowWriter BaseRow(int iPart, const std::vector<std::string>& vCells)
{
    qmtest::RowWriter row(BaseSchema());
    // The run starts at column 1, the count, so {"2", "10", "3", "5", "11", "1", "9"} means two
    // steps: 10/3/5 and 11/1/9.
    row.Id(iPart).SetRun(1, vCells);
    return row;
}

// A collection row whose column c holds c + 0.5.
qmtest::RowWriter CollectionRow(int iKey)
{
    qmtest::RowWriter row(CollectionSchema());
    row.Id(iKey);
    for (int c = 1; c <= 17; ++c)
        row.Set(c, qmtest::RowWriter::Number(c + 0.5));
    return row;
}

// A folder holding "synthesis.tab" with the given tables.
struct SynthesisFolder
{
    TempFolder folder;
    std::string sFolder;
    explicit SynthesisFolder(const std::string& sContent)
    {
        folder.Write("synthesis.tab", sContent);
        // The loader is handed a folder and not a file name, so the path has to end in a slash.
        sFolder = folder.Path() + "/";
    }
};

std::string BothTables()
{
    return qmtest::TabRows(0, {BaseRow(52, {"2", "10", "3", "5", "11", "1", "9"}), BaseRow(53, {"0"})}) +
           qmtest::TabRows(1, {CollectionRow(4)});
}

TEST(TSynthesisTable, StepsFollowTheCount)
{
    SynthesisFolder f(BothTables());
    TSynthesisInfo info;
    qmtest::ReportCapture log;
    ASSERT_EQ(info.LoadSynthesisTable(GUtString(f.sFolder.c_str())), 1);
    const TSynthesisBaseTableEntry* p = info.GetBaseEntry(52);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iCount, 2);
    EXPECT_EQ(info.GetStepMaterialNo(52, 0), 10);
    EXPECT_EQ(info.GetStepMaterialCount(52, 0), 3);
    EXPECT_EQ(info.GetStepValue(52, 0), 5);
    EXPECT_EQ(info.GetStepMaterialNo(52, 1), 11);
    EXPECT_EQ(info.GetStepMaterialCount(52, 1), 1);
    EXPECT_EQ(info.GetStepValue(52, 1), 9);
    EXPECT_EQ(info.HasStep(52, 1), 1);
    // The schema has room for a third step, but the count of 2 rules it out.
    EXPECT_EQ(info.HasStep(52, 2), 0);
    EXPECT_EQ(p->GetMaterialNo(2), 0);
    EXPECT_EQ(p->GetValue(-1), 0);
}

TEST(TSynthesisTable, CountZeroHasNoSteps)
{
    SynthesisFolder f(BothTables());
    TSynthesisInfo info;
    qmtest::ReportCapture log;
    ASSERT_EQ(info.LoadSynthesisTable(GUtString(f.sFolder.c_str())), 1);
    const TSynthesisBaseTableEntry* p = info.GetBaseEntry(53);
    ASSERT_NE(p, nullptr);
    // With no step array to read, the getters below must answer 0 from the count alone.
    EXPECT_EQ(p->m_pStep, nullptr);
    EXPECT_EQ(info.HasStep(53, 0), 0);
    EXPECT_EQ(p->GetMaterialNo(0), 0);
    EXPECT_EQ(p->GetMaterialCount(0), 0);
    EXPECT_EQ(p->GetValue(0), 0);
}

TEST(TSynthesisTable, LookupsWithoutARow)
{
    SynthesisFolder f(BothTables());
    TSynthesisInfo info;
    EXPECT_EQ(info.GetBaseEntry(52), nullptr); // nothing loaded yet
    EXPECT_EQ(info.GetStepValue(52, 0), -1);
    qmtest::ReportCapture log;
    ASSERT_EQ(info.LoadSynthesisTable(GUtString(f.sFolder.c_str())), 1);
    // An absent row gives -1 for the value but 0 for the material number and count. A step out of
    // range in an existing entry gives 0 from GetValue() instead.
    EXPECT_EQ(info.GetStepValue(99, 0), -1);
    EXPECT_EQ(info.GetStepMaterialNo(99, 0), 0);
    EXPECT_EQ(info.GetStepMaterialCount(99, 0), 0);
    EXPECT_EQ(info.HasStep(99, 0), 0);
    EXPECT_EQ(info.GetBaseEntry(0), nullptr);
    EXPECT_EQ(info.GetBaseEntry(-52), nullptr);
    EXPECT_EQ(info.GetCollectionEntry(0), nullptr);
    EXPECT_FLOAT_EQ(info.GetCollectionValue(5, 3, 0), 0.0f);
}

TEST(TSynthesisTable, CollectionValueByKind)
{
    SynthesisFolder f(BothTables());
    TSynthesisInfo info;
    qmtest::ReportCapture log;
    ASSERT_EQ(info.LoadSynthesisTable(GUtString(f.sFolder.c_str())), 1);
    // Kind and the column its factor comes from; 0 for none.
    const int kColumnOfKind[24] = {5,  6,  8,  7,  9,  10, 0,  1, 2, 3, 4, 11,
                                   11, 12, 13, 14, 15, 15, 16, 0, 0, 0, 0, 17};
    for (int iKind = 0; iKind < 24; ++iKind)
    {
        const int c = kColumnOfKind[iKind];
        // The result is the column's factor times the second argument, here 3. Kind 2 uses column
        // 8, so 3 * 8.5 = 25.5; kind 6 has no column and gives 0.
        const float fExpected = c ? 3.0f * (c + 0.5f) : 0.0f;
        EXPECT_FLOAT_EQ(info.GetCollectionValue(4, 3, iKind), fExpected) << "kind " << iKind;
    }
    EXPECT_FLOAT_EQ(info.GetCollectionValue(4, 3, -1), 0.0f);
    EXPECT_FLOAT_EQ(info.GetCollectionValue(4, 3, 24), 0.0f);
    // Every column of row 4 is non-zero, so a 0 here shows that none of them is stored in element
    // 16.
    EXPECT_FLOAT_EQ(info.GetCollectionEntry(4)->m_faValue[16], 0.0f);
}

TEST(TSynthesisTable, CountBeyondTheColumnsKeepsTheStepsThatAreThere)
{
    // Ten columns: id, count and room for two and two thirds steps.
    std::unique_ptr<GUtTableListData> pData(
        qmtest::MakeTable(0, {1, 10}, {"52", "1000000", "10", "3", "5", "11", "1", "9", "12", "2"}));
    TSynthesisBaseTable table;
    qmtest::ReportCapture log;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    const auto* p = static_cast<const TSynthesisBaseTableEntry*>(table.FindEntry(52));
    ASSERT_NE(p, nullptr);
    // Eight cells follow the id and the count, and 8 / 3 leaves two whole steps. The trailing
    // "12", "2" lacks its value cell and is dropped.
    EXPECT_EQ(p->m_iCount, 2);
    EXPECT_EQ(p->GetValue(1), 9);
    EXPECT_TRUE(log.Contains("part 52 count 1000000 cut to the 2 steps its columns hold")) << log.All();
}

TEST(TSynthesisTable, RowMadeWithoutATableStaysWithinTheCellsEveryRowGets)
{
    std::vector<GUtString> vCells(GUtTableLoader::MIN_CELL_POSITIONS);
    vCells[1] = GUtString("2147483647");
    std::vector<const GUtString*> vPointers;
    // Taken by reference, so that the pointers lead into vCells and not to a loop copy.
    for (const GUtString& s : vCells)
        vPointers.push_back(&s);
    TSynthesisBaseTableEntry e;
    qmtest::ReportCapture log;
    // The bare pointer array carries no length, so the entry can only limit the huge count by its
    // own default maximum.
    e._UpdateByString(vPointers.data());
    EXPECT_EQ(e.m_iCount, TSynthesisBaseTableEntry::DEFAULT_MAX_COUNT);
}

TEST(TSynthesisTable, MissingTableFailsWithALogLine)
{
    struct Case
    {
        std::string sContent;
        int iMissing;
    };
    // Each case leaves out one table, and the log line must name that table's index.
    const Case kCases[] = {
        {qmtest::TabRows(1, {CollectionRow(4)}), 0},
        {qmtest::TabRows(0, {BaseRow(52, {"0"})}), 1},
    };
    for (const Case& c : kCases)
    {
        SynthesisFolder f(c.sContent);
        TSynthesisInfo info;
        qmtest::ReportCapture log;
        EXPECT_EQ(info.LoadSynthesisTable(GUtString(f.sFolder.c_str())), 0) << c.iMissing;
        EXPECT_TRUE(log.Contains("TSynthesisInfo::LoadSynthesisTable() can't load table " +
                                 std::to_string(c.iMissing)))
            << log.All();
    }
    // Here the folder has no synthesis.tab at all, which must fail the load as well.
    TempFolder empty;
    TSynthesisInfo info;
    qmtest::ReportCapture log;
    EXPECT_EQ(info.LoadSynthesisTable(GUtString((empty.Path() + "/").c_str())), 0);
}
} // namespace
