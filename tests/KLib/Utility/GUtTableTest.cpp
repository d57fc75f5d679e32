/*
 * Tests reading and writing of table files in their text form (.tab) and their compressed binary
 * form (.btb). Most tests write a file into a temporary folder, load it into a GUtTable while a
 * capture collects the reports, and compare a flat copy of the tables with the expected ids, sizes
 * and cells. Two parameterized suites run lists of text inputs and damaged binary files through
 * the same steps. Further tests save tables and load them again, check the limits on declared
 * cells, and follow the memory of loaded cells after their table is gone.
 */
#include "KLib/Utility/GUtTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ReportCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// A copy of one table that doesn't point into the GUtTable, so it can be compared after that table
// has changed or gone.
struct TableCells
{
    int iID;
    // The sizes alone, without the dimension count that stands before them in the text form.
    // "DIMENSION: 2,2,4" gives {2, 4}.
    std::vector<int> vSizes;
    // All cells in one run, with the last dimension changing fastest. Cells that were declared but
    // not given are here as empty strings.
    std::vector<std::string> vCells;
};

// Walks with the table's own cursor, so a walk of the caller's on the same table has to start
// again afterwards.
std::vector<TableCells> Contents(GUtTable& table)
{
    std::vector<TableCells> v;
    for (GUtTableListData* p = table.GetFirstTable(); p; p = table.GetNextTable())
    {
        TableCells t{p->GetTableID(), {}, {}};
        for (int d = 0; d < p->GetDimensionCount(); ++d)
            t.vSizes.push_back(p->GetDimension(d));
        // The length is passed along with the pointer, so bytes after a NUL inside a cell take
        // part in the comparison too.
        for (int k = 0; k < p->GetCellCount(); ++k)
            t.vCells.emplace_back(p->GetCell(k)->c_str(), p->GetCell(k)->Length());
        v.push_back(t);
    }
    return v;
}

// EXPECT_EQ on vectors of TableCells needs this, and it has to stand in the type's own namespace
// to be found.
bool operator==(const TableCells& a, const TableCells& b)
{
    return a.iID == b.iID && a.vSizes == b.vSizes && a.vCells == b.vCells;
}

// GoogleTest calls this when a comparison fails. The brackets keep empty cells and cells of blanks
// visible.
void PrintTo(const TableCells& t, std::ostream* os)
{
    *os << "{id " << t.iID << ", sizes";
    for (int s : t.vSizes)
        *os << " " << s;
    *os << ", cells";
    for (const std::string& c : t.vCells)
        *os << " [" << c << "]";
    *os << "}";
}

struct TextCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* pName;
    std::string sText;
    bool bResult;
    // What the table holds after the load, also after a failed one. DuplicateIdIsRefused still
    // expects the first table 7, which was complete before the error.
    std::vector<TableCells> vTables;
    const char* pMessage; // a text that must have been reported, or null
};

// Names the case in messages, where GoogleTest would otherwise dump the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.pName;
}

class GUtTableTextCases : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(GUtTableTextCases, ReadsAsExpected)
{
    const TextCase& c = GetParam();
    TempFolder folder;
    std::string sPath = folder.Write("case.tab", c.sText);
    // The capture has to start before the load, since the reports are made during it.
    qmtest::ReportCapture log;
    GUtTable table;
    EXPECT_EQ(table.Load(sPath.c_str()), c.bResult ? TRUE : FALSE);
    EXPECT_EQ(Contents(table), c.vTables);
    // A case with a message needs that text somewhere in the log. A successful case without one
    // must log nothing at all, while a failing case without one leaves the log unchecked.
    if (c.pMessage)
    {
        EXPECT_TRUE(log.Contains(c.pMessage)) << log.All();
    }
    else if (c.bResult)
    {
        EXPECT_EQ(log.All(), "");
    }
}

const TextCase g_aTextCases[] = {
    {"KeywordsInAnyCase", "table: 5 dimension: 1,2 rawdata: a,b", true, {{5, {2}, {"a", "b"}}}, nullptr},
    {"WriterKeywords", "Table: 1\n   Dimension: 2,1,2\n   RawData: \"x\",\"y\"\n\n", true, {{1, {1, 2}, {"x", "y"}}},
     nullptr},
    {"HexadecimalAndSignedIds", "TABLE: 0x10 DIMENSION: 1,1 RAWDATA: a TABLE: -3 DIMENSION: 1,1 RAWDATA: b", true,
     {{16, {1}, {"a"}}, {-3, {1}, {"b"}}}, nullptr},
    {"KeywordWithoutBlankIsAColonError", "TABLE:5 DIMENSION: 1,1 RAWDATA: a", false, {},
     "you must separate this token as two part - 'TABLE:5'(location:see the next error message!) (Line:1)\n"},
    {"CommaRightAfterRawDataIsAnEmptyFirstCell", "TABLE: 1 DIMENSION: 1,2 RAWDATA: ,x", true, {{1, {2}, {"", "x"}}},
     nullptr},
    {"TwoCommasGiveAnEmptyCell", "TABLE: 1 DIMENSION: 1,3 RAWDATA: a,,c", true, {{1, {3}, {"a", "", "c"}}}, nullptr},
    {"EndOfInputAfterCommaLeavesCellsEmpty", "TABLE: 1 DIMENSION: 1,3 RAWDATA: a, b,", true,
     {{1, {3}, {"a", "b", ""}}}, nullptr},
    {"KeywordAfterCommaEndsDataEarly", "TABLE: 1 DIMENSION: 1,4 RAWDATA: a,b, TABLE: 2 DIMENSION: 1,1 RAWDATA: z",
     true, {{1, {4}, {"a", "b", "", ""}}, {2, {1}, {"z"}}}, nullptr},
    {"TooManyValuesIsASizeMismatch", "TABLE: 1 DIMENSION: 1,3 RAWDATA: a,b,c,d", false, {},
     "Raw data size mismatch with dimension!(tID=1,i=3)."},
    {"MissingCommaIsAFormatError", "TABLE: 1 DIMENSION: 1,2 RAWDATA: a b", false, {},
     "Rawdata format error!(tID=1,i=1). (file: "},
    {"KeywordWhereCommaBelongsIsASizeMismatch", "TABLE: 1 DIMENSION: 1,2 RAWDATA: a TABLE: 2", false, {},
     "Raw data size mismatch with dimension!(tID=1,i=1)."},
    {"QuotedCommaIsOneCell", "TABLE: 1 DIMENSION: 1,1 RAWDATA: \"a,b\"", true, {{1, {1}, {"a,b"}}}, nullptr},
    {"QuotedLoneCommaIsRefused", "TABLE: 1 DIMENSION: 1,2 RAWDATA: a,\",\"", false, {},
     "sorry, reserved char - ' \" '. (Line:1) \n"},
    {"QuotedCellKeepsBlanksHashAndLineEnds", "TABLE: 1 DIMENSION: 1,1 RAWDATA: \" a #b\nc \"", true,
     {{1, {1}, {" a #b\nc "}}}, nullptr},
    {"TwoQuotesGiveAnEmptyCell", "TABLE: 1 DIMENSION: 1,2 RAWDATA: \"\",b", true, {{1, {2}, {"", "b"}}}, nullptr},
    {"QuoteAsSecondByteStaysInCell", "TABLE: 1 DIMENSION: 1,1 RAWDATA: \"x\xA4\"y\"", true,
     {{1, {1}, {"x\xA4\"y"}}}, nullptr},
    {"UnclosedQuoteIsRefused", "TABLE: 1 DIMENSION: 1,2 RAWDATA: a,\"bc", false, {},
     "can't find the corresponding(2nd) reserved char - ' \" '. (Line:1)\n"},
    {"UnclosedQuoteAfterSecondByteIsRefused", "TABLE: 1 DIMENSION: 1,1 RAWDATA: \"\xA4\"bc", false, {},
     "can't find the corresponding(2nd) reserved char - ' \" '. (Line:1) \n"},
    {"ColonInsideCellIsRefused", "TABLE: 1 DIMENSION: 1,2 RAWDATA: a,b:c", false, {},
     "Find colon at the tail of token!(tID=1,i=1)."},
    {"CommentsTabsAndCarriageReturnsAreSkipped",
     "# head\r\nTABLE: 1 # note\r\nDIMENSION:\t1,2\r\nRAWDATA: a,\t#x\r\nb\r\n", true, {{1, {2}, {"a", "b"}}},
     nullptr},
    {"TextBetweenTablePartsIsIgnored",
     "note TABLE: 1 stray DIMENSION: 1,1 junk RAWDATA: a TABLE: 2 DIMENSION: 2,0,1 RAWDATA: more words TABLE: 3 "
     "DIMENSION: 1,1 RAWDATA: c",
     true, {{1, {1}, {"a"}}, {2, {0, 1}, {}}, {3, {1}, {"c"}}}, nullptr},
    {"DuplicateIdIsRefused", "TABLE: 7 DIMENSION: 1,1 RAWDATA: a\nTABLE: 7 DIMENSION: 1,1 RAWDATA: b", false,
     {{7, {1}, {"a"}}}, "TableID duplicated(tID=7) after table 7, (file: "},
    {"MissingDimensionIsRefused", "TABLE: 1 RAWDATA: a", false, {},
     "Unexpected token - RAWDATA: when searching DIMENSION: after tableID:-1"},
    {"DimensionWithoutNumberIsRefused", "TABLE: 1 DIMENSION:", false, {}, "Diamension without number !\n"},
    {"ZeroDimensionsAreRefused", "TABLE: 1 DIMENSION: 0 RAWDATA:", false, {}, "Diamension with a invalid number !\n"},
    {"NegativeSizeIsRefused", "TABLE: 1 DIMENSION: 2,-1,3 RAWDATA:", false, {}, "Diamension with a invalid number !\n"},
    {"OverflowingSizesAreRefused", "TABLE: 1 DIMENSION: 2,65536,65536 RAWDATA: a", false, {},
     "Diamension with a invalid number !\n"},
    {"MissingSizeIsAFormatError", "TABLE: 1 DIMENSION: 2,3 RAWDATA: a", false, {}, "Diamension format error !\n"},
    {"ZeroSizeTableHasNoCells", "TABLE: 1 DIMENSION: 2,0,3 RAWDATA: TABLE: 2 DIMENSION: 1,1 RAWDATA: b", true,
     {{1, {0, 3}, {}}, {2, {1}, {"b"}}}, nullptr},
    {"MissingRawDataIsRefused", "TABLE: 1 DIMENSION: 1,1", false, {}, "No token 'RawData:'!! after table -1"},
    {"RawDataWithoutCellsIsRefused", "TABLE: 1 DIMENSION: 1,1 RAWDATA:", false, {},
     "RawData without data ! (file: "},
    {"BadCellAfterLastCellIsReported", "TABLE: 1 DIMENSION: 1,1 RAWDATA: a x:y z", false, {},
     "error location after tID=1,i=1."},
    {"ValueAfterLastCellIsASizeMismatch", "TABLE: 1 DIMENSION: 1,1 RAWDATA: a b", false, {},
     "Raw data size mismatch with dimension!(tID=1,i=1). (file: "},
    {"EmptyFileReadsNoTable", "", false, {}, nullptr},
    {"ColonAsLastByteStaysInCell", "TABLE: 1 DIMENSION: 1,2 RAWDATA: x:,\"y:\"", true, {{1, {2}, {"x:", "y:"}}},
     nullptr},
    {"QuotedKeywordEndsDataEarly", "TABLE: 1 DIMENSION: 1,3 RAWDATA: a,\"table:\" 2 DIMENSION: 1,1 RAWDATA: z", true,
     {{1, {3}, {"a", "", ""}}, {2, {1}, {"z"}}}, nullptr},
    // Line feeds inside a quoted cell, as a two-byte character's second byte and between cells all count.
    {"LineFeedsInsideCellsAreCounted", "TABLE: 1\nDIMENSION: 1,4\nRAWDATA: a,\"b\nc\",\xA4\n,\nd e", false, {},
     ", Line:6)\n"},
    // Runs of plain and quoted cells between cells of every other form: a two-byte character, a tab, a
    // line feed inside quotes, a comment, a blank cell; the line count goes on across all of them.
    {"CellFormsMixInOneRun", "TABLE: 1\nDIMENSION: 2,2,4\nRAWDATA: 1,\"a b\",x\xA4y, \t2,\n\"l\nf\",#c\n3, ,\"q\"",
     true, {{1, {2, 4}, {"1", "a b", "x\xA4y", "2", "l\nf", "3", "", "q"}}}, nullptr},
    {"LinesAreCountedAcrossCellForms",
     "TABLE: 1\nDIMENSION: 2,2,4\nRAWDATA: 1,\"a b\",x\xA4y, \t2,\n\"l\nf\",#c\n3, ,\"q\",\nz", false, {},
     ", Line:6)\n"},
    {"CrLfInsideQuotedCellReadsAsLf", "TABLE: 1\r\nDIMENSION: 1,1\r\nRAWDATA: \"x\r\ny\"\r\n", true,
     {{1, {1}, {"x\ny"}}}, nullptr},
};

// The generator turns pName into the test's name, so a failure shows the case and not its position
// in the list.
INSTANTIATE_TEST_SUITE_P(Texts, GUtTableTextCases, ::testing::ValuesIn(g_aTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.pName); });

TEST(GUtTable, ErrorMessagesCarryTitleFileAndLine)
{
    TempFolder folder;
    std::string sPath = folder.Write("lines.tab", "TABLE: 1\nDIMENSION: 1,2\n\nRAWDATA: a b");
    qmtest::ReportCapture log;
    GUtTable table;
    EXPECT_FALSE(table.Load(sPath.c_str()));
    EXPECT_TRUE(log.Contains("GUtTable: Load Table error !")) << log.All();
    EXPECT_TRUE(log.Contains("Rawdata format error!(tID=1,i=1). (file: " + sPath + ", Line:4)\n")) << log.All();
}

// ---------------------------------------------------------------------------------------------------------
// Files and extensions

TEST(GUtTable, PathWithoutExtensionPrefersBinaryForm)
{
    TempFolder folder;
    folder.Write("data/item.tab", qmtest::TabTable(1, {1}, {"text"}));
    std::string sBinary =
        qmtest::CompressedBlock(qmtest::BtbContent().Int(1).Table(1, {1}, {"binary"}).Bytes());
    // Both forms exist with different contents, so the cell that comes back tells which file was
    // opened.
    folder.Write("data/item.btb", sBinary);
    GUtTable table;
    // The path mixes both separators, and the load takes either. GetFileName gives the path back
    // as it was passed, with the extension that was found added to it.
    ASSERT_TRUE(table.Load((folder.Path() + "/data\\item").c_str()));
    EXPECT_EQ(Contents(table), (std::vector<TableCells>{{1, {1}, {"binary"}}}));
    EXPECT_EQ(std::string(table.GetFileName().c_str()), folder.Path() + "/data\\item.btb");
}

TEST(GUtTable, PathWithoutExtensionFallsBackToTextForm)
{
    TempFolder folder;
    folder.Write("data/item.tab", qmtest::TabTable(1, {1}, {"text"}));
    GUtTable table;
    // There is no item.btb here, so the text form is tried after the binary one and is the name
    // that is kept.
    ASSERT_TRUE(table.Load((folder.Path() + "/data\\item").c_str()));
    EXPECT_EQ(Contents(table), (std::vector<TableCells>{{1, {1}, {"text"}}}));
    EXPECT_EQ(std::string(table.GetFileName().c_str()), folder.Path() + "/data\\item.tab");
}

TEST(GUtTable, ExtensionIsFoundInAnyLetterCase)
{
    TempFolder folder;
    std::string sPath = folder.Write("ITEM.TaB", qmtest::TabTable(3, {1}, {"v"}));
    GUtTable table;
    EXPECT_TRUE(table.Load(sPath.c_str()));
    EXPECT_EQ(table.GetTableCount(), 1);
}

TEST(GUtTable, OtherExtensionIsAFormatErrorWithoutOpening)
{
    TempFolder folder;
    // The content is a valid text table, so the extension alone causes the refusal.
    std::string sPath = folder.Write("item.txt", qmtest::TabTable(3, {1}, {"v"}));
    qmtest::ReportCapture log;
    GUtTable table;
    EXPECT_FALSE(table.Load(sPath.c_str()));
    EXPECT_TRUE(log.Contains("GUtTable: file format error !")) << log.All();
    EXPECT_TRUE(log.Contains("Table file - " + sPath + " load error !\n")) << log.All();
}

TEST(GUtTable, MissingFileIsReported)
{
    TempFolder folder;
    qmtest::ReportCapture log;
    GUtTable table;
    std::string sPath = folder / "none";
    EXPECT_FALSE(table.Load(sPath.c_str()));
    EXPECT_TRUE(log.Contains("GUtTable: file not found!")) << log.All();
    // The path is reported as the caller gave it, without either of the extensions that were
    // tried.
    EXPECT_TRUE(log.Contains("Table file - " + sPath + " load error !\n")) << log.All();
}

TEST(GUtTable, SecondTextFileRefusesIdsAlreadySeen)
{
    TempFolder folder;
    std::string sA = folder.Write("a.tab", qmtest::TabTable(4, {1}, {"a"}));
    std::string sB = folder.Write("b.tab", qmtest::TabTable(4, {1}, {"b"}));
    qmtest::ReportCapture log;
    GUtTable table;
    ASSERT_TRUE(table.Load(sA.c_str()));
    // Loads into one GUtTable add up, and the ids seen in the first file still count in the
    // second. The failed load leaves the first file's table in place.
    EXPECT_FALSE(table.Load(sB.c_str()));
    EXPECT_EQ(table.GetTableCount(), 1);
    EXPECT_TRUE(log.Contains("TableID duplicated(tID=4)")) << log.All();
}

TEST(GUtTable, ClearForgetsTablesAndIds)
{
    TempFolder folder;
    std::string sPath = folder.Write("a.tab", qmtest::TabTable(4, {1}, {"a"}));
    GUtTable table;
    ASSERT_TRUE(table.Load(sPath.c_str()));
    table.Clear();
    EXPECT_EQ(table.GetTableCount(), 0);
    EXPECT_TRUE(table.GetFileName().IsEmpty());
    // The same file loads again only because Clear also drops the known ids. Otherwise table 4
    // would be refused as a duplicate.
    EXPECT_TRUE(table.Load(sPath.c_str()));
    EXPECT_EQ(table.GetTableCount(), 1);
}

// ---------------------------------------------------------------------------------------------------------
// Writers

TEST(GUtTable, TextWriterLayout)
{
    TempFolder folder;
    std::string sPath = folder.Write("in.tab", qmtest::TabTable(5, {2, 3}, {"a", "b", "c", "d", "e", "f"}));
    GUtTable table;
    ASSERT_TRUE(table.Load(sPath.c_str()));
    // The writer replaces the extension it is given with the one of the chosen form, so out.xyz
    // becomes out.tab.
    ASSERT_TRUE(table.Save((folder / "out.xyz").c_str(), FALSE));
    // The dimension count 2 comes before the sizes 2 and 3. Each row gets its own line, and from
    // the second row on the comma leads the line. The comparison is exact, so the blank lines and
    // indents at the end belong to the layout.
    EXPECT_EQ(folder.Read("out.tab"), "Table: 5\n"
                                      "   Dimension: 2,2,3\n"
                                      "   RawData: \"a\",\"b\",\"c\"\n"
                                      "           ,\"d\",\"e\",\"f\"\n"
                                      "           \n"
                                      "           \n\n");
}

TEST(GUtTable, BinaryWriterLayout)
{
    TempFolder folder;
    std::string sPath = folder.Write("in.tab", qmtest::TabTable(9, {2, 1}, {"ab", ""}) +
                                                   qmtest::TabTable(-2, {1}, {"xyz"}));
    GUtTable table;
    ASSERT_TRUE(table.Load(sPath.c_str()));
    ASSERT_TRUE(table.Save((folder / "out").c_str(), TRUE));
    std::string sContent;
    // The file holds compressed data, so the layout can be compared only after the block has been
    // unpacked.
    ASSERT_TRUE(qmtest::UncompressFirstBlock(folder.Read("out.btb"), sContent));
    // Numbers take four bytes, lowest byte first: the table count, then for each table its id,
    // dimension count and sizes, then each cell as a length and its bytes without a terminator. Id
    // -2 is FE FF FF FF. The literals are split between a length and its text because a hex escape
    // takes in every hex digit that follows, and "\x00ab" would be read as one escape.
    static const char s_acExpected[] = "\x02\x00\x00\x00"                                 // two tables
                                       "\x09\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00" // id 9, 2 x 1
                                       "\x02\x00\x00\x00"
                                       "ab"
                                       "\x00\x00\x00\x00"                                 // empty cell
                                       "\xFE\xFF\xFF\xFF\x01\x00\x00\x00\x01\x00\x00\x00" // id -2, 1
                                       "\x03\x00\x00\x00"
                                       "xyz";
    // The text contains NUL bytes, so its length must be given. One is taken off for the
    // terminator of the literal.
    const std::string sExpected(s_acExpected, sizeof(s_acExpected) - 1);
    EXPECT_EQ(sContent, sExpected);
}

TEST(GUtTable, SavedFormsReadBackToTheSameCells)
{
    TempFolder folder;
    // The first table holds cells that only quotes can carry in text: a blank, nothing, a quote as
    // the second byte of a two-byte character, and "#,\t". The second table has a size of 0, so it
    // has no cells, but its sizes must still come back. The third has 2 x 2 x 2 = 8 cells, the
    // same number as four generated rows of two.
    std::string sText = qmtest::TabTable(1, {2, 2}, {"a b", "", "x\xA4\"y", "#,\t"}) +
                        qmtest::TabTable(2, {2, 0, 3}, {}) + qmtest::TabTable(3, {2, 2, 2}, qmtest::GeneratedCells(4, 2));
    std::string sPath = folder.Write("in.tab", sText);
    GUtTable source;
    ASSERT_TRUE(source.Load(sPath.c_str()));
    ASSERT_EQ(source.GetTableCount(), 3);
    const std::vector<TableCells> vExpected = Contents(source);
    for (BOOL bBinary : {FALSE, TRUE})
    {
        ASSERT_TRUE(source.Save((folder / "copy").c_str(), bBinary));
        GUtTable copy;
        ASSERT_TRUE(copy.Load((folder / (bBinary ? "copy.btb" : "copy.tab")).c_str()));
        EXPECT_EQ(Contents(copy), vExpected) << "binary " << bBinary;
    }
}

TEST(GUtTable, TextSaveRefusesCellsThatWouldNotReadBack)
{
    // Quotes don't help these cells. A quote inside would end the cell, a lone comma is refused
    // even when quoted, and a quoted keyword ends the data early. The last one ends in the first
    // byte of a two-byte character, which would take the closing quote as its second byte.
    const char* apCells[] = {"say \"hi\"", ",", "TABLE:", "rawdata:", "#", "cut\xA4"};
    for (const char* pCell : apCells)
    {
        TempFolder folder;
        // The cells come in through the binary form, which carries any bytes.
        std::string sPath = folder.Write("in.btb", qmtest::CompressedBlock(
                                                       qmtest::BtbContent().Int(1).Table(1, {1}, {pCell}).Bytes()));
        GUtTable table;
        ASSERT_TRUE(table.Load(sPath.c_str()));
        qmtest::ReportCapture log;
        EXPECT_FALSE(table.Save((folder / "out").c_str(), FALSE)) << pCell;
        // A refused save must not leave a file behind.
        EXPECT_FALSE(folder.Exists("out.tab"));
        // The binary form writes lengths and needs no quotes, so the same table can be saved that
        // way.
        EXPECT_TRUE(table.Save((folder / "out").c_str(), TRUE)) << pCell;
    }
}

TEST(GUtTable, SaveToMissingFolderIsReported)
{
    TempFolder folder;
    GUtTable table;
    qmtest::ReportCapture log;
    std::string sPath = folder / "no/such/folder/t";
    EXPECT_FALSE(table.Save(sPath.c_str(), FALSE));
    EXPECT_TRUE(log.Contains("GUtTable: can't open file !")) << log.All();
    // The writer puts the path together again from folder, name and extension, with a backslash
    // before the name. That is why the message differs from the path passed in.
    EXPECT_TRUE(log.Contains("Table file - " + folder.Path() + "/no/such/folder\\t.tab save error !\n")) << log.All();
}

// ---------------------------------------------------------------------------------------------------------
// Binary reader

TEST(GUtTable, BinaryReaderReadsHandBuiltFile)
{
    TempFolder folder;
    // The leading 2 is the table count and has to match the tables that follow. The second table
    // has size 0 and so brings no cells.
    std::string sPath = folder.Write(
        "t.btb", qmtest::CompressedBlock(
                     qmtest::BtbContent().Int(2).Table(3, {1, 2}, {"p", "q"}).Table(3, {0}, {}).Bytes()));
    GUtTable table;
    ASSERT_TRUE(table.Load(sPath.c_str()));
    // The binary form refuses no duplicate ids.
    EXPECT_EQ(Contents(table), (std::vector<TableCells>{{3, {1, 2}, {"p", "q"}}, {3, {0}, {}}}));
}

struct BadBinaryCase
{
    const char* pName;
    // The whole file as bytes. A std::string is used because the contents include NUL bytes.
    std::string sFile;
    // Tables that were read completely before the damage stay in the GUtTable although the load
    // gives FALSE.
    int iTablesKept;
};

void PrintTo(const BadBinaryCase& c, std::ostream* os)
{
    *os << c.pName;
}

class GUtTableBadBinary : public ::testing::TestWithParam<BadBinaryCase>
{
};

TEST_P(GUtTableBadBinary, IsRefusedWithoutCrash)
{
    const BadBinaryCase& c = GetParam();
    TempFolder folder;
    std::string sPath = folder.Write("bad.btb", c.sFile);
    qmtest::ReportCapture log;
    GUtTable table;
    EXPECT_FALSE(table.Load(sPath.c_str()));
    EXPECT_EQ(table.GetTableCount(), c.iTablesKept);
    // Any report will do, because the text depends on where the reading stops.
    EXPECT_NE(log.All(), "");
}

// Packs the content as a valid block, so that the damage lies in the numbers inside and not in the
// compression.
std::string Block(const qmtest::BtbContent& content)
{
    return qmtest::CompressedBlock(content.Bytes());
}

// Several cases aim at sums that look right after an overflow. 65536 x 65536 is 2 to the 32nd and
// becomes 0 in 32 bits, 0x40000000 dimensions of four bytes each do the same, and sizes -1 and -1
// multiply to a plausible 1. The cell length 0x7FFFFFF0 is just below the largest int, so adding
// it to a position can overflow. FewerTablesThanCounted announces two tables and holds one, which
// is kept.
const BadBinaryCase g_aBadBinary[] = {
    {"Empty", "", 0},
    {"TruncatedBlock", Block(qmtest::BtbContent().Int(1).Table(1, {1}, {"a"})).substr(0, 7), 0},
    {"NoTableCount", Block(qmtest::BtbContent()), 0},
    {"FewerTablesThanCounted", Block(qmtest::BtbContent().Int(2).Table(1, {1}, {"a"})), 1},
    {"NegativeTableCount", Block(qmtest::BtbContent().Int(-1)), 0},
    {"ZeroDimensions", Block(qmtest::BtbContent().Int(1).Int(1).Int(0)), 0},
    {"HugeDimensionCount", Block(qmtest::BtbContent().Int(1).Int(1).Int(0x40000000)), 0},
    {"NegativeSize", Block(qmtest::BtbContent().Int(1).Int(1).Int(2).Int(-1).Int(-1)), 0},
    {"OverflowingSizes", Block(qmtest::BtbContent().Int(1).Int(1).Int(2).Int(65536).Int(65536)), 0},
    {"MoreCellsThanBytes", Block(qmtest::BtbContent().Int(1).Int(1).Int(1).Int(100000).Str("a")), 0},
    {"CellLengthPastEnd", Block(qmtest::BtbContent().Int(1).Int(1).Int(1).Int(1).Int(0x7FFFFFF0).Int(0)), 0},
    {"MissingCell", Block(qmtest::BtbContent().Int(1).Table(1, {2}, {"a"})), 0},
};

INSTANTIATE_TEST_SUITE_P(Files, GUtTableBadBinary, ::testing::ValuesIn(g_aBadBinary),
                         [](const ::testing::TestParamInfo<BadBinaryCase>& info) {
                             return std::string(info.param.pName);
                         });

// ---------------------------------------------------------------------------------------------------------
// Cells

TEST(GUtTableListData, CellsOutsideTheTableAreNull)
{
    // 2 x 70 gives 140 cells, so 139 is the last valid index. No cells are passed in, and they
    // still exist as empty strings, while an index outside the range gives null. The test owns the
    // table and deletes it below.
    GUtTableListData* pTable = qmtest::MakeTable(1, {2, 70}, {});
    EXPECT_EQ(pTable->GetCellCount(), 140);
    EXPECT_NE(pTable->GetCell(139), nullptr);
    EXPECT_TRUE(pTable->GetCell(139)->IsEmpty());
    EXPECT_EQ(pTable->GetCell(140), nullptr);
    EXPECT_EQ(pTable->GetCell(-1), nullptr);
    // The table has dimensions 0 and 1. Asking for one past them gives a size of 0.
    EXPECT_EQ(pTable->GetDimension(2), 0);
    delete pTable;
}

TEST(GUtTableListData, TableWithoutDimensionsHasNoCells)
{
    // A new table has id -1 and no sizes, and even index 0 is outside it.
    GUtTableListData table;
    EXPECT_EQ(table.GetTableID(), -1);
    EXPECT_EQ(table.GetCellCount(), 0);
    EXPECT_EQ(table.GetDimensionCount(), 0);
    EXPECT_EQ(table.GetCell(0), nullptr);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Hostile and lossy files

TEST(GUtTable, ShortTextFileCannotDeclareMoreCellsThanItHolds)
{
    TempFolder folder;
    // 4 Mi cells after RAWDATA would need 4 Mi - 1 commas; the file ends after one cell.
    std::string sPath = folder.Write("big.tab", "TABLE: 1 DIMENSION: 2,4194304,1 RAWDATA: a");
    qmtest::ReportCapture log;
    GUtTable table;
    EXPECT_FALSE(table.Load(sPath.c_str()));
    // The table is refused before it is added, so nothing of it stays behind.
    EXPECT_EQ(table.GetTableCount(), 0);
    EXPECT_TRUE(log.Contains("Table 1 declares 4194304 cells, more than the rest of the file holds !")) << log.All();
    // Exactly as many cells as the rest can hold still ends early and loads.
    sPath = folder.Write("fits.tab", "TABLE: 1 DIMENSION: 1,12 RAWDATA: a,");
    // Just three bytes follow the keyword here and 12 cells still pass, so the bound is looser
    // than the number of bytes after RAWDATA.
    GUtTable fits;
    EXPECT_TRUE(fits.Load(sPath.c_str()));
}

TEST(GUtTable, CellsDeclaredByOneLoadAreBoundedTogether)
{
    TempFolder folder;
    // Five tables of 4 Mi declared cells each end their data early; the filler makes each fit the file.
    std::string sText;
    // The comma after "a" is followed by the next keyword, or by the comment and the end of the
    // file for table 5, so each table gives one cell out of 4,194,304.
    for (int t = 1; t <= 5; ++t)
        sText += "TABLE: " + std::to_string(t) + " DIMENSION: 1,4194304 RAWDATA: a,\n";
    sText += "# " + std::string(4194304, 'x') + "\n";
    std::string sPath = folder.Write("many.tab", sText);
    qmtest::ReportCapture log;
    GUtTable table;
    EXPECT_FALSE(table.Load(sPath.c_str()));
    // Four tables declare 4 x 4,194,304 = 16,777,216 cells, which is exactly the limit and still
    // allowed. The fifth goes over it and fails the load, and the four before it stay.
    EXPECT_EQ(table.GetTableCount(), 4);
    EXPECT_TRUE(log.Contains("Table 5: more than 16777216 cells in one file !")) << log.All();
}

TEST(GUtTable, EarlyEndOfDataIsTheFilledCellCount)
{
    TempFolder folder;
    // The comment makes room for the declared cells.
    std::string sPath = folder.Write("early.tab", "TABLE: 1 DIMENSION: 2,100,2 RAWDATA: a,b,c,\n"
                                                  "TABLE: 2 DIMENSION: 1,2 RAWDATA: x,y\n# " +
                                                      std::string(200, '.'));
    GUtTable table;
    ASSERT_TRUE(table.Load(sPath.c_str()));
    GUtTableListData* p = table.GetFirstTable();
    ASSERT_NE(p, nullptr);
    // The cell count comes from the sizes, 100 x 2 = 200. The filled count stops at the last value
    // given, so the comma after "c" doesn't add a fourth cell.
    EXPECT_EQ(p->GetCellCount(), 200);
    EXPECT_EQ(p->GetFilledCellCount(), 3);
    p = table.GetNextTable();
    ASSERT_NE(p, nullptr);
    // When the data is complete, the filled count equals the declared count.
    EXPECT_EQ(p->GetFilledCellCount(), 2);
}

TEST(GUtTable, BinaryCellsKeepEveryByteAfterANul)
{
    TempFolder folder;
    // The explicit length 4 keeps both NULs. Without it the string would end after "a".
    const std::string sCell("a\0b\0", 4);
    std::string sPath = folder.Write(
        "nul.btb", qmtest::CompressedBlock(qmtest::BtbContent().Int(1).Table(1, {2}, {sCell, "z"}).Bytes()));
    GUtTable table;
    ASSERT_TRUE(table.Load(sPath.c_str()));
    const GUtString* pCell = table.GetFirstTable()->GetCell(0);
    // Built from pointer and length, since c_str() alone would stop at the first NUL.
    EXPECT_EQ(std::string(pCell->c_str(), pCell->Length()), sCell);
    // And the binary save writes them all again.
    ASSERT_TRUE(table.Save((folder / "again").c_str(), TRUE));
    GUtTable again;
    ASSERT_TRUE(again.Load((folder / "again.btb").c_str()));
    EXPECT_EQ(Contents(again), Contents(table));
}

TEST(GUtTable, TextSaveRefusesBytesThatTextReadingChanges)
{
    // Reading text turns CR LF into LF, so a cell holding that pair would come back changed and is
    // refused. A CR or LF on its own survives, also a CR at the end, because the closing quote
    // follows it and not a line feed. The literal with \x1A is split so that the escape doesn't
    // take in the "a" of "after" as another hex digit.
    struct
    {
        std::string sCell;
        bool bSaved;
    } aCases[] = {
        {"before\x1A" "after", false}, {"line\r\nnext", false}, {"\r\n", false},
        {"lone\rcr", true},            {"lf\nonly", true},      {"cr at end\r", true},
    };
    for (const auto& c : aCases)
    {
        TempFolder folder;
        std::string sPath = folder.Write(
            "in.btb", qmtest::CompressedBlock(qmtest::BtbContent().Int(1).Table(1, {2}, {c.sCell, "z"}).Bytes()));
        GUtTable table;
        ASSERT_TRUE(table.Load(sPath.c_str()));
        qmtest::ReportCapture log;
        EXPECT_EQ(table.Save((folder / "out").c_str(), FALSE), c.bSaved ? TRUE : FALSE) << c.sCell;
        EXPECT_EQ(folder.Exists("out.tab"), c.bSaved) << c.sCell;
        if (!c.bSaved)
        {
            // The message names the table and the index of the cell. The second cell, "z", is
            // there to show that the first is the one refused.
            EXPECT_TRUE(log.Contains("Table 1 cell 0 can't be written as text")) << log.All();
            continue;
        }
        GUtTable back;
        ASSERT_TRUE(back.Load((folder / "out.tab").c_str()));
        // A cell that was accepted has to come back byte for byte.
        EXPECT_EQ(Contents(back), Contents(table)) << c.sCell;
    }
}

// Loaded cells keep their bytes in the table's store; they must still act as strings of their own: the
// capacity Assign gives, growth, edits in place, and moves and copies that outlive the table.
TEST(GUtTable, LoadedCellsActAsStringsOfTheirOwn)
{
    TempFolder folder;
    // Covers an empty cell, one of 70,000 bytes, and short cells on both sides of it, so that
    // neighbours in the store would show damage from each other.
    const std::vector<std::string> vCells = {"alpha", "", std::string(70000, 'x'), "b", "last cell"};
    const std::string sText = folder.Write("c.tab", qmtest::TabTable(1, {5}, vCells));
    const std::string sBinary =
        folder.Write("c.btb", qmtest::CompressedBlock(qmtest::BtbContent().Int(1).Table(1, {5}, vCells).Bytes()));
    // Both readers fill the cells, so both have to pass the same checks.
    for (const std::string& sPath : {sText, sBinary})
    {
        // Declared outside the inner block so that they outlive the table.
        GUtString sMoved, sCopied, sAssigned;
        GUtString sConstructed;
        {
            GUtTable table;
            ASSERT_TRUE(table.Load(sPath.c_str())) << sPath;
            GUtTableListData* pTable = table.GetFirstTable();
            for (int k = 0; k < 5; ++k)
            {
                // A string filled by Assign sets the measure: a loaded cell must have the same
                // capacity as well as the same text.
                GUtString sPlain;
                sPlain.Assign(vCells[k].data(), static_cast<int>(vCells[k].size()));
                EXPECT_EQ(pTable->GetCell(k)->GetCapacity(), sPlain.GetCapacity()) << sPath << " cell " << k;
                EXPECT_TRUE(*pTable->GetCell(k) == sPlain) << sPath << " cell " << k;
            }
            // Edits in place and growth past the capacity.
            pTable->GetCell(0)->Upper();
            *pTable->GetCell(3) += "-grown";
            EXPECT_STREQ(pTable->GetCell(0)->c_str(), "ALPHA");
            EXPECT_STREQ(pTable->GetCell(3)->c_str(), "b-grown");
            // "b-grown" needs 8 bytes with its terminator, and growing gives 16. The neighbouring
            // cell is checked next because growth past the end of the old bytes would overwrite
            // it.
            EXPECT_EQ(pTable->GetCell(3)->GetCapacity(), 16);
            EXPECT_STREQ(pTable->GetCell(4)->c_str(), "last cell");
            // Taken out of the table, which then goes.
            sMoved = std::move(*pTable->GetCell(4));
            // A moved cell is left as a valid empty string in the table.
            EXPECT_TRUE(pTable->GetCell(4)->IsEmpty());
            sConstructed = GUtString(std::move(*pTable->GetCell(0)));
            EXPECT_TRUE(pTable->GetCell(0)->IsEmpty());
            sCopied = *pTable->GetCell(2);
            // The copy above left cell 2 as it was, so its first three bytes can still be taken
            // here.
            sAssigned.Assign(pTable->GetCell(2)->c_str(), 3);
        }
        // The table and its store are gone here. A string that still pointed into the store would
        // read freed memory.
        EXPECT_STREQ(sMoved.c_str(), "last cell");
        // Nine characters and the terminator make 10, and "ALPHA" below makes 6 in the same way.
        EXPECT_EQ(sMoved.GetCapacity(), 10);
        EXPECT_STREQ(sConstructed.c_str(), "ALPHA");
        EXPECT_EQ(sConstructed.GetCapacity(), 6);
        EXPECT_EQ(sCopied.Length(), 70000);
        EXPECT_STREQ(sAssigned.c_str(), "xxx");
    }
}
