/*
 * Tests how table rows become entry objects held by id, with ids taken from the first column or
 * handed out by row number. A recording loader creates rows that keep their cells as text, so a
 * test can load a table from memory, from a file or through a batch list and then compare ids and
 * cells. Walking the rows moves a cursor inside the loader, so checks on that cursor have to come
 * before a full walk. The string loader is tested the same way, through its own lookups by row and
 * column.
 */
#include "KLib/Utility/GUtTableLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLib/Utility/GUtTable.h"
#include "support/ReportCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// A row that keeps what it was given, null entries as "(null)".
class RecordingEntry : public GUtTableEntry
{
public:
    explicit RecordingEntry(int iColumns) : m_iColumns(iColumns) {}
    void _UpdateByString(const GUtString** ppCells) override
    {
        // Reads m_iColumns pointers whatever the table's width, so a test that creates rows must
        // pass the table's own column count. A null pointer marks the column that was used up as
        // the row's id.
        for (int c = 0; c < m_iColumns; ++c)
            m_vCells.push_back(ppCells[c] ? std::string(ppCells[c]->c_str()) : "(null)");
    }
    int m_iColumns;
    std::vector<std::string> m_vCells;
};

class RecordingLoader : public GUtTableLoader
{
public:
    RecordingLoader(BOOL bAutoAssign, int iColumns) : GUtTableLoader(bAutoAssign), m_iColumns(iColumns) {}
    // The loader takes over the new row and deletes it later, unless AutoDelete(FALSE) leaves it
    // to the caller.
    GUtTableEntry* CreateEntry() override { return new RecordingEntry(m_iColumns); }
    // The cast holds because CreateEntry above makes nothing but RecordingEntry rows. An unknown
    // id gives null, so tests that can't be sure of a row check for that first.
    const RecordingEntry* Row(int iID) const { return static_cast<const RecordingEntry*>(FindEntry(iID)); }
    int m_iColumns;
};

// Collects the ids in the loader's own walking order, which is ascending and not the order of the
// file. The walk leaves the cursor at the end.
std::vector<int> Ids(GUtTableLoader& loader)
{
    std::vector<int> v;
    for (GUtTableEntry* p = loader.GetFirstEntry(); p; p = loader.GetNextEntry())
        v.push_back(p->m_iEntryID);
    return v;
}

TEST(GUtTableLoader, FirstRowOfADuplicateIdWins)
{
    // The rows are (3,a), (1,b) and (3,c). The third repeats id 3 and is dropped with a warning,
    // so row 3 keeps "a", and the walk gives 1 before 3.
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, {3, 2}, {"3", "a", "1", "b", "3", "c"}));
    RecordingLoader loader(FALSE, 2);
    qmtest::ReportCapture log;
    EXPECT_TRUE(loader.LoadTable(pTable.get()));
    EXPECT_EQ(Ids(loader), (std::vector<int>{1, 3}));
    EXPECT_EQ(loader.Row(3)->m_vCells, (std::vector<std::string>{"(null)", "a"}));
    EXPECT_TRUE(log.Contains("Warning: GUtTableLoader::LoadTable(). duplicated entry 3 found, ignore entry\n"))
        << log.All();
}

TEST(GUtTableLoader, AutoAssignedIdsAreRowNumbersWithEveryColumn)
{
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, {5, 2}, qmtest::GeneratedCells(5, 2)));
    RecordingLoader loader(TRUE, 2);
    EXPECT_TRUE(loader.LoadTable(pTable.get()));
    EXPECT_EQ(Ids(loader), (std::vector<int>{0, 1, 2, 3, 4}));
    // With ids assigned by row number no column is used up, so column 0 arrives as text and not as
    // null.
    EXPECT_EQ(loader.Row(4)->m_vCells, (std::vector<std::string>{"4", "r4c1"}));
}

TEST(GUtTableLoader, CellsPastAThreeDimensionalTableWithoutCellsReadEmpty)
{
    // Two rows of three columns, but a third dimension of 0 leaves the table without cells.
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeTable(0, {2, 3, 0}, {}));
    ASSERT_EQ(pData->GetCellCount(), 0);
    RecordingLoader autoIds(TRUE, 3);
    ASSERT_TRUE(autoIds.LoadTable(pData.get()));
    ASSERT_NE(autoIds.Row(1), nullptr);
    EXPECT_EQ(autoIds.Row(1)->m_vCells, (std::vector<std::string>{"", "", ""}));
    RecordingLoader fileIds(FALSE, 3);
    qmtest::ReportCapture log;
    // With ids from the file, the empty first column reads as id 0 for both rows. The second row
    // is then a duplicate and is ignored, which leaves one row.
    ASSERT_TRUE(fileIds.LoadTable(pData.get()));
    EXPECT_EQ(Ids(fileIds), (std::vector<int>{0}));
    EXPECT_EQ(fileIds.Row(0)->m_vCells, (std::vector<std::string>{"(null)", "", ""}));
}

TEST(GUtTableLoader, TableWithoutRowsOrColumnsGivesFalse)
{
    // No rows, no columns, and a single dimension, which gives four rows but no column size.
    const std::vector<std::vector<int>> vSizes = {{0, 3}, {3, 0}, {4}};
    for (const std::vector<int>& v : vSizes)
    {
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, v, {}));
        RecordingLoader loader(FALSE, 1);
        EXPECT_FALSE(loader.LoadTable(pTable.get()));
        EXPECT_EQ(loader.Size(), 0);
    }
}

TEST(GUtTableLoader, CurEntryIdIsTheNextRowsId)
{
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, {2, 1}, {"10", "20"}));
    RecordingLoader loader(FALSE, 1);
    loader.LoadTable(pTable.get());
    // GetFirstEntry returns row 10 and already moves the cursor on to 20. GetCurEntryID therefore
    // names the row that the next GetNextEntry returns, and -1 once there is none.
    EXPECT_EQ(loader.GetFirstEntry()->m_iEntryID, 10);
    EXPECT_EQ(loader.GetCurEntryID(), 20);
    loader.GetNextEntry();
    EXPECT_EQ(loader.GetCurEntryID(), -1);
    EXPECT_EQ(loader.GetNextEntry(), nullptr);

    std::unique_ptr<GUtTableListData> pOne(qmtest::MakeTable(1, {1, 1}, {"7"}));
    // Loading from memory adds to the rows already held, so 10 and 20 have to go before the
    // one-row case.
    loader.CleanUp();
    loader.LoadTable(pOne.get());
    loader.GetFirstEntry();
    EXPECT_EQ(loader.GetCurEntryID(), -1);
}

TEST(GUtTableLoader, DeleteEntryRemovesTheRow)
{
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, {3, 1}, {"1", "2", "3"}));
    RecordingLoader loader(FALSE, 1);
    loader.LoadTable(pTable.get());
    loader.GetFirstEntry(); // cursor on 2
    // Deleting the row under the cursor moves the cursor on to 3, so a walk can go on after it.
    // The second call finds no row 2 and gives FALSE.
    EXPECT_TRUE(loader.DeleteEntry(2));
    EXPECT_FALSE(loader.DeleteEntry(2));
    EXPECT_EQ(loader.FindEntry(2), nullptr);
    EXPECT_EQ(loader.GetCurEntryID(), 3);
    EXPECT_EQ(Ids(loader), (std::vector<int>{1, 3}));
}

TEST(GUtTableLoader, MissingTableIdIsLoggedAndLeavesLoaderEmpty)
{
    TempFolder folder;
    std::string sPath = folder.Write("t.tab", qmtest::TabTable(1, {1, 1}, {"5"}));
    RecordingLoader loader(FALSE, 1);
    ASSERT_TRUE(loader.LoadTable(sPath.c_str(), 1));
    EXPECT_EQ(loader.Size(), 1);
    qmtest::ReportCapture log;
    // Loading by path drops the rows of the earlier load even when the wanted table isn't in the
    // file.
    EXPECT_FALSE(loader.LoadTable(sPath.c_str(), 9));
    EXPECT_EQ(loader.Size(), 0);
    EXPECT_TRUE(log.Contains("GUtTableLoader::LoadTable(), cannot load table with id 9\n")) << log.All();
}

TEST(GUtTableLoader, PathFormReportsSuccessAndFileFailure)
{
    TempFolder folder;
    std::string sPath = folder.Write("t.tab", qmtest::TabTable(2, {1, 2}, {"5", "x"}));
    RecordingLoader loader(FALSE, 2);
    {
        // The block ends this capture before the next one starts.
        qmtest::ReportCapture log;
        EXPECT_TRUE(loader.LoadTable(sPath.c_str(), 2));
        EXPECT_TRUE(log.Contains("LoadTable " + sPath + " 2 ok.")) << log.All();
    }
    EXPECT_EQ(loader.Row(5)->m_vCells, (std::vector<std::string>{"(null)", "x"}));
    qmtest::ReportCapture log;
    EXPECT_FALSE(loader.LoadTable((folder / "none.tab").c_str(), 2));
    EXPECT_EQ(loader.Size(), 0);
}

TEST(GUtTableLoader, TableFormReturnsTrueEvenForAnEmptyTable)
{
    GUtTable table;
    TempFolder folder;
    std::string sPath = folder.Write("t.tab", qmtest::TabTable(3, {0, 2}, {}));
    ASSERT_TRUE(table.Load(sPath.c_str()));
    RecordingLoader loader(FALSE, 2);
    // This form reports that the table was found, not that it had rows. The form that takes the
    // table data itself gives FALSE for a table with no rows.
    EXPECT_TRUE(loader.LoadTable(table, 3));
    EXPECT_EQ(loader.Size(), 0);
}

TEST(GUtTableLoader, BatchLoadReportsDirectivesNotLoaded)
{
    TempFolder folder;
    std::string sPath = folder.Write("t.tab", qmtest::TabTable(5, {1, 1}, {"1"}) + qmtest::TabTable(6, {1, 1}, {"2"}));
    RecordingLoader a(FALSE, 1), b(FALSE, 1);
    // Both directives ask for table 5, and the first one gets it. The flags start as TRUE, so the
    // FALSE on the second shows that the call resets them. The entry with id -1 ends the list, and
    // table 6, which no directive names, is passed over.
    GUtTblLoadDirective aList[] = {{5, &a, TRUE}, {5, &b, TRUE}, {-1, nullptr, FALSE}};
    qmtest::ReportCapture log;
    EXPECT_FALSE(GUtTableLoader::BatchLoadTable(GUtString(sPath.c_str()), aList));
    EXPECT_TRUE(aList[0].m_bLoaded);
    EXPECT_FALSE(aList[1].m_bLoaded);
    EXPECT_EQ(a.Size(), 1);
    EXPECT_EQ(b.Size(), 0);
    EXPECT_TRUE(log.Contains("Error! GUtTableLoader::BatchLoadTable(), table index 5 not loaded\n")) << log.All();
}

TEST(GUtTableLoader, BatchLoadAccumulatesRows)
{
    TempFolder folder;
    std::string sPath = folder.Write("t.tab", qmtest::TabTable(5, {1, 1}, {"1"}) + qmtest::TabTable(6, {1, 1}, {"2"}));
    RecordingLoader a(FALSE, 1);
    // One loader serves two directives. The rows of table 5 and table 6 are added up, so a
    // directive doesn't empty its loader first.
    GUtTblLoadDirective aList[] = {{6, &a, FALSE}, {5, &a, FALSE}, {-1, nullptr, FALSE}};
    EXPECT_TRUE(GUtTableLoader::BatchLoadTable(GUtString(sPath.c_str()), aList));
    EXPECT_EQ(Ids(a), (std::vector<int>{1, 2}));
}

TEST(GUtTableLoader, AutoDeleteOffLeavesRowsToTheirHolder)
{
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, {1, 1}, {"4"}));
    GUtTableEntry* pRow = nullptr;
    {
        RecordingLoader loader(FALSE, 1);
        loader.LoadTable(pTable.get());
        loader.AutoDelete(FALSE);
        // The pointer must be fetched while the loader lives. After the block the loader is gone,
        // the row is still valid, and the test has to delete it.
        pRow = loader.FindEntry(4);
    }
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->m_iEntryID, 4);
    delete pRow;
}

TEST(GUtStringTableLoader, GetStringChecksRowAndIndex)
{
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, {2, 3}, {"a", "b", "c", "d", "e", "f"}));
    GUtStringTableLoader loader(3);
    EXPECT_TRUE(loader.LoadTable(pTable.get()));
    // Row numbers are the ids and the column defaults to 0, so row 1 of a,b,c / d,e,f gives "d".
    // Column 3 of three, column -1 and row 2 of two give null.
    ASSERT_NE(loader.GetString(1), nullptr);
    EXPECT_STREQ(loader.GetString(1)->c_str(), "d");
    EXPECT_STREQ(loader.GetString(0, 2)->c_str(), "c");
    EXPECT_EQ(loader.GetString(0, 3), nullptr);
    EXPECT_EQ(loader.GetString(0, -1), nullptr);
    EXPECT_EQ(loader.GetString(2), nullptr);
}

TEST(GUtStringTableLoader, ColumnsPastTheTableReadAsEmpty)
{
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(1, {1, 2}, {"a", "b"}));
    // The loader asks for four columns and the table has two. Columns 2 and 3 exist in the row as
    // empty strings, so GetString doesn't return null for them.
    GUtStringTableLoader loader(4);
    EXPECT_TRUE(loader.LoadTable(pTable.get()));
    ASSERT_NE(loader.GetString(0, 3), nullptr);
    EXPECT_STREQ(loader.GetString(0, 1)->c_str(), "b");
    EXPECT_STREQ(loader.GetString(0, 3)->c_str(), "");
}

TEST(GUtStringTableLoader, RowsAlreadyPresentKeepTheFirst)
{
    std::unique_ptr<GUtTableListData> pA(qmtest::MakeTable(1, {1, 1}, {"first"}));
    std::unique_ptr<GUtTableListData> pB(qmtest::MakeTable(1, {1, 1}, {"second"}));
    GUtStringTableLoader loader(1);
    loader.LoadTable(pA.get());
    qmtest::ReportCapture log;
    // Each table numbers its rows from 0, so the second table's row 0 meets the one already held
    // and is ignored.
    loader.LoadTable(pB.get());
    EXPECT_STREQ(loader.GetString(0)->c_str(), "first");
    EXPECT_TRUE(log.Contains("Warning: GUtTableLoader::LoadTable(). duplicated entry 0found, ignore entry\n"))
        << log.All();
}
} // namespace

namespace
{
TEST(GUtTableLoader, RowsPastAnEarlyEndOfDataGetNoRowObject)
{
    TempFolder folder;
    // 100,000 rows declared, two rows' worth of cells (the second one partly) given; the comment after
    // them makes the declaration fit the file.
    std::string sPath = folder.Write("early.tab", "TABLE: 1 DIMENSION: 2,100000,2 RAWDATA: 7,a,8,\n# " +
                                                      std::string(200000, '.'));
    RecordingLoader loader(FALSE, 2);
    ASSERT_TRUE(loader.LoadTable(sPath.c_str(), 1));
    // The cells 7,a,8 fill row 7 and half of row 8. Row 8 still counts and its missing cell reads
    // empty, while the other 99,998 declared rows get no object.
    EXPECT_EQ(Ids(loader), (std::vector<int>{7, 8}));
    EXPECT_EQ(loader.Row(8)->m_vCells, (std::vector<std::string>{"(null)", ""}));

    GUtStringTableLoader strings(2);
    ASSERT_TRUE(strings.LoadTable(sPath.c_str(), 1));
    // Three given cells over two columns reach into a second row, so rows numbered by the loader
    // stop at the same place.
    EXPECT_EQ(strings.Size(), 2);
    // A table whose data is complete keeps every declared row, also the empty ones.
    sPath = folder.Write("full.tab", "TABLE: 1 DIMENSION: 2,3,1 RAWDATA: 1,,3");
    RecordingLoader full(TRUE, 1);
    ASSERT_TRUE(full.LoadTable(sPath.c_str(), 1));
    EXPECT_EQ(full.Size(), 3);
}
} // namespace
