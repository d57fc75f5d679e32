/*
 * Loads small tables through a test loader and checks how rows get their ids, how text cells
 * become typed fields, and what happens to duplicate, missing or out-of-range data. The loader
 * asks the table class for an entry, sets its id, then hands it an array of cell pointers to
 * convert by position. Several tests share one constant set of rows, so editing a cell there
 * shifts expectations in more than one test. A report capture must exist before the load it
 * observes. Failed checks end the process, so they run as death tests.
 */
#include "Brookfen/Data/TCtTableCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLib/Utility/GUtTable.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "support/ReportCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// A row built the way every table row is: fixed positions, typed fields, checks on the stored value.
class SampleEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override
    {
        // Position 0 depends on the id mode. With ids taken from the table, the id cell is held
        // back and this reads 0; with automatic ids, it reads the first column.
        m_iFirst = TCtCellInt(ppCells, 0);
        m_sName = TCtCellText(ppCells, 1);
        m_iValue = TCtCellInt(ppCells, 2);
        m_bFlag = TCtCellFlag(ppCells, 3);
        m_byLevel = TCtCellNarrow<BYTE>(ppCells, 4);
        // The check sees the byte after narrowing, not the cell text. A cell of 257 is stored as 1
        // and passes, while 10 is stored as 10 and fails.
        TCT_CELL_CHECK(m_byLevel >= 1 && m_byLevel <= 9);
        m_fRate = TCtCellFloat(ppCells, 5);
        // Copying the id during parsing lets a test prove that the loader assigned it before this
        // call.
        m_sOwnId = GUtString(m_iEntryID);
    }

    // The -99 start values occur nowhere in the sample rows, so a field that was not read cannot
    // pass for an empty cell, which reads 0.
    int m_iFirst = -99;
    GUtString m_sName;
    int m_iValue = -99;
    int m_bFlag = -99;
    BYTE m_byLevel = 0;
    float m_fRate = -99.0f;
    GUtString m_sOwnId;
};

class SampleTable : public GUtTableLoader
{
  public:
    // Six is the number of positions a row reads, 0 to 5. The loader compares it with the table's
    // width to warn about short tables.
    SampleTable() : GUtTableLoader(FALSE) { SetCellCount(6); }
    GUtTableEntry* CreateEntry() override { return new SampleEntry; }
    // The unchecked cast holds because CreateEntry makes nothing but SampleEntry rows.
    const SampleEntry* Row(int iID) const { return static_cast<const SampleEntry*>(FindEntry(iID)); }
};

// Collects ids in the table's walking order. GetNextEntry takes no argument, so the table itself
// keeps the position and two walks over one table cannot be interleaved.
std::vector<int> Ids(GUtTableLoader& table)
{
    std::vector<int> v;
    for (GUtTableEntry* p = table.GetFirstEntry(); p; p = table.GetNextEntry())
        v.push_back(p->m_iEntryID);
    return v;
}

// Six rows of six columns; rows 2 and 5 (1-based) both have id 7.
const std::vector<std::string> kSixRows = {
    "3",  "a", "30", "0",  "1",   "0.5", //
    "7",  "b", "70", "1",  "2",   "1.5", //
    "1",  "c", "10", "",   "3",   "",    //
    "9",  "d", "",   "-3", "4",   "2",   //
    "7",  "e", "71", "0",  "5",   "3",   //
    "12", "f", "x5", "2",  "257", "4",
};

TEST(TCtTableCell, DuplicateIdKeepsTheFirstRowAndWarns)
{
    TempFolder folder;
    const std::string sPath = folder.Write("sample.tab", qmtest::TabTable(0, {6, 6}, kSixRows));
    qmtest::ReportCapture log;
    SampleTable table;
    ASSERT_TRUE(table.LoadTable(sPath.c_str(), 0));
    // Six rows give five ids. They come out ascending, although the file order is 3, 7, 1, 9, 7,
    // 12.
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 3, 7, 9, 12}));
    EXPECT_STREQ(table.Row(7)->m_sName.c_str(), "b");
    EXPECT_EQ(table.Row(7)->m_iValue, 70);
    EXPECT_TRUE(
        log.Contains("Warning: GUtTableLoader::LoadTable(). duplicated entry 7 found, ignore entry\n"))
        << log.All();
}

TEST(TCtTableCell, IdColumnIsNotPassedAndTheIdIsSetBeforeParsing)
{
    // The test keeps ownership of the table data; LoadTable only borrows the pointer.
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeTable(0, {6, 6}, kSixRows));
    SampleTable table;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    EXPECT_EQ(table.Row(3)->m_iFirst, 0); // position 0 holds no cell
    EXPECT_STREQ(table.Row(12)->m_sOwnId.c_str(), "12");
}

TEST(TCtTableCell, AutoAssignedIdsAreRowIndexesWithTheFirstColumnAtPositionZero)
{
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeTable(0, {6, 6}, kSixRows));
    SampleTable table;
    // This has to come before the load, because ids are given out while rows are read. It
    // overrides the FALSE passed by the SampleTable constructor.
    table.AutoAssignID(TRUE);
    qmtest::ReportCapture log;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    EXPECT_EQ(Ids(table), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The first column in row order. Both rows holding 7 survive here because their ids are now 1
    // and 4.
    const int kFirst[] = {3, 7, 1, 9, 7, 12};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(table.Row(r)->m_iFirst, kFirst[r]) << "row " << r;
    EXPECT_FALSE(log.Contains("duplicated entry")) << log.All();
}

TEST(TCtTableCell, CellConversions)
{
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeTable(0, {6, 6}, kSixRows));
    SampleTable table;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    struct Case
    {
        int iID;
        int iValue;
        int bFlag;
        float fRate;
    };
    const Case kCases[] = {
        {3, 30, 0, 0.5f}, // plain values
        {1, 10, 0, 0.0f}, // empty flag and float cells read 0
        {9, 0, 1, 2.0f},  // empty integer reads 0; flag -3 stores 1
        {12, 0, 1, 4.0f}, // a cell that is not a number reads its leading digits (none here); flag 2 stores 1
    };
    for (const Case& c : kCases)
    {
        const SampleEntry* p = table.Row(c.iID);
        ASSERT_NE(p, nullptr) << c.iID;
        EXPECT_EQ(p->m_iValue, c.iValue) << c.iID;
        EXPECT_EQ(p->m_bFlag, c.bFlag) << c.iID;
        EXPECT_FLOAT_EQ(p->m_fRate, c.fRate) << c.iID;
    }
}

TEST(TCtTableCell, NarrowFieldKeepsTheLowBitsAndAWrappedValuePassesItsCheck)
{
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeTable(0, {6, 6}, kSixRows));
    SampleTable table;
    qmtest::ReportCapture log;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    // 257 is 256 + 1, so the low eight bits leave 1, which lies within 1 to 9. The report is then
    // the only sign that the value changed.
    EXPECT_EQ(table.Row(12)->m_byLevel, 1);
    EXPECT_TRUE(log.Contains("value 257 stored as 1")) << log.All();
}

TEST(TCtTableCell, NarrowSignedFieldsReadBackWithTheirSign)
{
    const GUtString cells[] = {GUtString("65535"), GUtString("200"), GUtString("-1"), GUtString("65537")};
    const GUtString* pCells[] = {&cells[0], &cells[1], &cells[2], &cells[3]};
    qmtest::ReportCapture log;
    // 65535 sets all sixteen bits, which a signed 16-bit field reads as -1. Likewise 200 - 256
    // gives -56 in a signed char, -1 becomes 65535 in a WORD, and 65537 - 65536 leaves 1.
    EXPECT_EQ(TCtCellNarrow<int16_t>(pCells, 0), -1);
    EXPECT_EQ(TCtCellNarrow<char>(pCells, 1), static_cast<char>(-56));
    EXPECT_EQ(TCtCellNarrow<WORD>(pCells, 2), 65535);
    EXPECT_EQ(TCtCellNarrow<WORD>(pCells, 3), 1);
}

TEST(TCtTableCellDeathTest, FailedRangeCheckReportsTheExpressionFileAndLine)
{
    std::vector<std::string> vCells = kSixRows;
    // Six columns times row index 2, plus column 4, is element 16: the level cell that held 3.
    vCells[6 * 2 + 4] = "10"; // row with id 1: level 10
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeTable(0, {6, 6}, vCells));
    SampleTable table;
    // The pattern stops before the line number, so moving the check within the file does not break
    // the test. Renaming the file does.
    EXPECT_DEATH(
        table.LoadTable(pData.get()),
        "Assertion failed, exp: \"m_byLevel >= 1 && m_byLevel <= 9\" in .*TCtTableCellTest.cpp at line");
}

TEST(TCtTableCellDeathTest, SpelledOutCheckTextIsReported)
{
    EXPECT_DEATH(TCT_CELL_CHECK_TEXT(1 > 2, "iWidth in 1..9"), "Assertion failed, exp: \"iWidth in 1..9\"");
}

TEST(TCtTableCell, ShortTableGivesEmptyCellsPastItsColumnsWithOneWarning)
{
    // Five columns where the rows read six: the rate column is missing.
    std::unique_ptr<GUtTableListData> pWide(
        qmtest::MakeTable(0, {2, 5}, {"4", "n", "40", "", "1", "5", "m", "50", "1", "2"}));
    SampleTable table;
    qmtest::ReportCapture log;
    ASSERT_TRUE(table.LoadTable(pWide.get()));
    EXPECT_FLOAT_EQ(table.Row(4)->m_fRate, 0.0f);
    EXPECT_EQ(table.Row(5)->m_byLevel, 2);
    const std::string sAll = log.All();
    const std::string sWarning = "table 0 has 5 columns, rows read 6, missing cells read empty";
    EXPECT_NE(sAll.find(sWarning), std::string::npos) << sAll;
    // Two rows were loaded, so a warning per row would show up twice. Equal first and last
    // positions mean one occurrence, given that the line above has ruled out none at all.
    EXPECT_EQ(sAll.find(sWarning), sAll.rfind(sWarning)) << "one warning per load";
}

TEST(TCtTableCell, MissingPositionsReadAsEmptyEvenWithoutADeclaredCount)
{
    class TextOnly : public GUtTableEntry
    {
      public:
        // Position 200 lies far past the two columns, and this table never calls SetCellCount. The
        // "unset" start value shows that the field was really overwritten with empty text.
        void _UpdateByString(const GUtString** ppCells) override { m_sFar = TCtCellText(ppCells, 200); }
        GUtString m_sFar = GUtString("unset");
    };
    class TextTable : public GUtTableLoader
    {
      public:
        TextTable() : GUtTableLoader(TRUE) {}
        GUtTableEntry* CreateEntry() override { return new TextOnly; }
    };
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeTable(0, {1, 2}, {"1", "x"}));
    TextTable table;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    // The constructor's TRUE selects row indexes as ids, so the only row is found under 0 and not
    // under its first cell, 1.
    EXPECT_STREQ(static_cast<TextOnly*>(table.FindEntry(0))->m_sFar.c_str(), "");
}

TEST(TCtTableCell, RowThatCannotBeMadeEndsTheLoad)
{
    class FailingTable : public GUtTableLoader
    {
      public:
        FailingTable() : GUtTableLoader(TRUE) {}
        // The counter lets the first call succeed and makes the second return null, so the load
        // fails at row 1, counted from zero.
        GUtTableEntry* CreateEntry() override { return m_iMade++ < 1 ? new SampleEntry : nullptr; }
        int m_iMade = 0;
    };
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeTable(0, {6, 6}, kSixRows));
    FailingTable table;
    qmtest::ReportCapture log;
    EXPECT_FALSE(table.LoadTable(pData.get()));
    // The row made before the failure stays in the table even though LoadTable reported failure.
    EXPECT_EQ(table.Size(), 1);
    EXPECT_TRUE(log.Contains("no memory for row 1")) << log.All();
}
} // namespace
