/*
 * Checks the double-byte converter, its dictionary table and the wide-to-multibyte helper against
 * small tables made on the spot. A map is built as a list of byte cells, packed into a .btb file,
 * loaded into one of the converter's two slots and then used through Convert. Loading a slot
 * empties the other, so the order of loads decides which map a conversion uses. The remaining
 * tests feed hand-made tables or wide text straight to the class concerned.
 */
#include "KLib/Utility/GUtConverter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/PfCodePage.h"
#include "support/ReportCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// A ".btb" map of iCells byte cells: every entry maps to "??" except those given.
std::string MapFile(int iCells, const std::vector<std::pair<std::string, std::string>>& vPairs)
{
    std::vector<std::string> vCells(iCells, "63"); // '?'
    for (const auto& p : vPairs)
    {
        // A double-byte code owns two neighbouring cells, at twice its value. For A4 A4 the code
        // is 42148, so its bytes sit in cells 84296 and 84297. The casts keep bytes above 7F from
        // turning negative where char is signed.
        const int iOffset = 2 * (static_cast<unsigned char>(p.first[0]) * 256 + static_cast<unsigned char>(p.first[1]));
        vCells[iOffset] = std::to_string(static_cast<unsigned char>(p.second[0]));
        vCells[iOffset + 1] = std::to_string(static_cast<unsigned char>(p.second[1]));
    }
    return qmtest::CompressedBlock(qmtest::BtbContent().Int(1).Table(1, {iCells}, vCells).Bytes());
}

// Replaces the target and copies the result by length, so zero bytes in the output survive. Tests
// that compare binary results rely on that.
std::string Convert(GUtConverter& conv, const std::string& sSource)
{
    GUtString sTarget;
    EXPECT_TRUE(conv.Convert(GUtString(sSource.c_str()), sTarget, FALSE));
    return std::string(sTarget.c_str(), sTarget.Length());
}

// Two cells for each of the 65536 possible byte pairs.
const int FULL_MAP = 131072;

TEST(GUtConverter, ConvertsByTheBytePairMap)
{
    // Big5 "zhong wen" is A4A4 A4E5; in GBK it is D6D0 CEC4.
    TempFolder folder;
    std::string sPath = folder.Write("b2g.btb", MapFile(FULL_MAP, {{"\xA4\xA4", "\xD6\xD0"}, {"\xA4\xE5", "\xCE\xC4"}}));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sPath.c_str()), TRUE));
    EXPECT_EQ(conv.GetFirstMapSize(), FULL_MAP);
    EXPECT_EQ(Convert(conv, "A\xA4\xA4\xA4\xE5z"), "A\xD6\xD0\xCE\xC4z");
    // This pair was not given to MapFile, so it shows the filler and proves that the code lies
    // inside the map.
    EXPECT_EQ(Convert(conv, "\xB0\xA1"), "??");
}

// Builds the map one character at a time from the platform's conversion between code pages 950 and
// 936, then expects the whole text to convert as the platform converts it. It loads the second
// slot, so that one is shown to serve Convert as well.
TEST(GUtConverter, MapMadeWithTheCodePageConverterAgrees)
{
    const std::string sBig5 = "\xA4\xA4\xA4\xE5\xA6\x72"; // three characters
    std::vector<std::pair<std::string, std::string>> vPairs;
    for (size_t i = 0; i < sBig5.size(); i += 2)
    {
        std::string sGbk;
        ASSERT_TRUE(Pf::ConvertCodePage(sGbk, sBig5.substr(i, 2), 936, 950));
        ASSERT_EQ(sGbk.size(), 2u);
        vPairs.emplace_back(sBig5.substr(i, 2), sGbk);
    }
    std::string sExpected;
    ASSERT_TRUE(Pf::ConvertCodePage(sExpected, sBig5, 936, 950));
    TempFolder folder;
    std::string sPath = folder.Write("b2g.btb", MapFile(FULL_MAP, vPairs));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadSecondMap(GUtString(sPath.c_str()), FALSE));
    EXPECT_EQ(Convert(conv, sBig5), sExpected);
}

TEST(GUtConverter, CodeBeyondTheMapBecomesTwoBlanks)
{
    // 0xA4A4 lies inside a map of 84300 cells; 0xA4E5 does not.
    TempFolder folder;
    // Cells run to 84299. The entry of A4A4 uses 84296 and 84297, while that of A4E5 would start
    // at 84426.
    std::string sPath = folder.Write("small.btb", MapFile(84300, {{"\xA4\xA4", "\xD6\xD0"}}));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sPath.c_str()), TRUE));
    EXPECT_EQ(Convert(conv, "A\xA4\xE5"), "A  ");
    EXPECT_EQ(Convert(conv, "\xA4\xA4"), "\xD6\xD0");
}

TEST(GUtConverter, EntryHalfInsideAnOddMapIsNotRead)
{
    // Map size 2 * 0x8081 + 1: the entry of 0x8081 has only its first byte inside the map.
    TempFolder folder;
    // This makes 65795 cells, the last being 65794. The entry of 8080 uses 65792 and 65793; that
    // of 8081 needs 65794 and 65795, so it is treated as outside and not read by half. The fill
    // value 65 is 'A'.
    std::vector<std::string> vCells(2 * 0x8081 + 1, "65");
    std::string sPath = folder.Write(
        "odd.btb",
        qmtest::CompressedBlock(qmtest::BtbContent().Int(1).Table(1, {2 * 0x8081 + 1}, vCells).Bytes()));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sPath.c_str()), TRUE));
    EXPECT_EQ(Convert(conv, "\x80\x80\x80\x81"), "AA  ");
}

// A lead byte at the very end has no trail byte to pair with and is copied as it is. Reading on
// for one would go past the text.
TEST(GUtConverter, CutLastByteAndSingleBytesStay)
{
    GUtConverter conv;
    EXPECT_EQ(Convert(conv, "ab\xA4"), "ab\xA4");
    // Without a map every double-byte character becomes two blanks.
    EXPECT_EQ(Convert(conv, "\xA4\xA4x"), "  x");
}

// The last argument chooses between adding to the target and replacing it.
TEST(GUtConverter, AppendKeepsTheTarget)
{
    GUtConverter conv;
    GUtString sTarget("pre-");
    conv.Convert(GUtString("x"), sTarget, TRUE);
    EXPECT_STREQ(sTarget.c_str(), "pre-x");
    conv.Convert(GUtString("y"), sTarget, FALSE);
    EXPECT_STREQ(sTarget.c_str(), "y");
}

// At most one slot holds a map at a time, which is how Convert knows which to use. The test loads
// in both directions to show that neither slot is favoured.
TEST(GUtConverter, LoadingOneSlotEmptiesTheOther)
{
    TempFolder folder;
    std::string sFirst = folder.Write("first.btb", MapFile(FULL_MAP, {{"\xA4\xA4", "11"}}));
    std::string sSecond = folder.Write("second.btb", MapFile(FULL_MAP, {{"\xA4\xA4", "22"}}));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sFirst.c_str()), FALSE));
    ASSERT_TRUE(conv.LoadSecondMap(GUtString(sSecond.c_str()), FALSE));
    EXPECT_EQ(conv.GetFirstMapSize(), 0);
    EXPECT_EQ(Convert(conv, "\xA4\xA4"), "22");
    // The first slot's table file was emptied too.
    ASSERT_TRUE(conv.SaveFirstTable((folder / "empty").c_str()));
    EXPECT_EQ(folder.Read("empty.tab"), "");
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sFirst.c_str()), FALSE));
    EXPECT_EQ(conv.GetSecondMapSize(), 0);
    EXPECT_EQ(Convert(conv, "\xA4\xA4"), "11");
}

// The second load must replace the cells of the first, not add to them or keep them because the
// slot is already filled.
TEST(GUtConverter, ReloadingASlotUsesTheNewFile)
{
    TempFolder folder;
    std::string sA = folder.Write("a.btb", MapFile(FULL_MAP, {{"\xA4\xA4", "aa"}}));
    std::string sB = folder.Write("b.btb", MapFile(FULL_MAP, {{"\xA4\xA4", "bb"}}));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sA.c_str()), FALSE));
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sB.c_str()), FALSE));
    EXPECT_EQ(Convert(conv, "\xA4\xA4"), "bb");
}

// Neither a missing file nor a file without a table may disturb the map in use, so the new one has
// to be read in full before the old is given up.
TEST(GUtConverter, FailedLoadKeepsTheSlotsMap)
{
    TempFolder folder;
    std::string sGood = folder.Write("good.btb", MapFile(FULL_MAP, {{"\xA4\xA4", "ok"}}));
    std::string sEmpty = folder.Write("none.tab", "# no table here\n");
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sGood.c_str()), TRUE));
    qmtest::ReportCapture log;
    EXPECT_FALSE(conv.LoadFirstMap(GUtString(((folder / "missing.tab")).c_str()), TRUE));
    EXPECT_FALSE(conv.LoadFirstMap(GUtString(sEmpty.c_str()), TRUE));
    EXPECT_EQ(Convert(conv, "\xA4\xA4"), "ok");
}

TEST(GUtConverter, MapCellsKeepTheirLowByte)
{
    // Text that is no number counts as 0, which is why B0B0 converts to two zero bytes below.
    std::vector<std::string> vCells(FULL_MAP, "x");
    // Only the low byte of a cell is kept: 0x141 gives 0x41, 'A', and -190 gives 0x42, 'B'.
    vCells[2 * 0xA4A4] = "0x141";
    vCells[2 * 0xA4A4 + 1] = "-190"; // 0x...FF42
    TempFolder folder;
    std::string sPath =
        folder.Write("m.btb", qmtest::CompressedBlock(qmtest::BtbContent().Int(1).Table(1, {FULL_MAP}, vCells).Bytes()));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadFirstMap(GUtString(sPath.c_str()), TRUE));
    // The explicit length of 4 is needed, since the string would otherwise end at the first zero
    // byte.
    EXPECT_EQ(Convert(conv, "\xA4\xA4\xB0\xB0"), std::string("AB\0\0", 4));
}

// The converter keeps the loaded table beside the map made from it, and that table is what gets
// saved. The name is given without extension and .tab is added.
TEST(GUtConverter, SaveWritesTheKeptTableAsText)
{
    TempFolder folder;
    std::string sPath = folder.Write("m.tab", qmtest::TabTable(1, {4}, {"1", "2", "3", "4"}));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadSecondMap(GUtString(sPath.c_str()), FALSE));
    ASSERT_TRUE(conv.SaveSecondTable((folder / "copy").c_str()));
    EXPECT_EQ(folder.Read("copy.tab"), "Table: 1\n   Dimension: 1,4\n   RawData: \"1\",\"2\",\"3\",\"4\"\n           \n\n");
}

// A row needs three cells: the number it is found by, the key and the value. FindEntry returns a
// general entry, and the cast is valid because this table makes its rows as GUtDicTableEntry.
TEST(GUtDicTable, RowsHoldKeyAndValue)
{
    TempFolder folder;
    std::string sPath = folder.Write("dic.tab", qmtest::TabTable(0, {2, 3}, {"7", "hello", "world", "9", "k", "v"}));
    GUtConverter conv;
    ASSERT_TRUE(conv.LoadDictionary(sPath.c_str()));
    GUtDicTable& dic = conv.GetDictionary();
    ASSERT_EQ(dic.Size(), 2);
    const GUtDicTableEntry* pRow = static_cast<const GUtDicTableEntry*>(dic.FindEntry(7));
    ASSERT_NE(pRow, nullptr);
    EXPECT_STREQ(pRow->m_sKey.c_str(), "hello");
    EXPECT_STREQ(pRow->m_sValue.c_str(), "world");
}

// Two columns leave no cell for the value, so the table is refused as a whole and no partial rows
// remain.
TEST(GUtDicTable, NarrowTableGivesNoRows)
{
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {2, 2}, {"1", "a", "2", "b"}));
    GUtDicTable dic;
    qmtest::ReportCapture log;
    EXPECT_FALSE(dic.LoadTable(pTable.get()));
    EXPECT_EQ(dic.Size(), 0);
}

// The same two characters come out in Big5 for language 1 and in GBK for language 0. Language 5
// has no code for them and gives one '?' for each, while plain letters pass through. Each result
// is copied into a string before the next call takes the same buffer.
TEST(GUtWideToMultiByte, ConvertsForEachLanguage)
{
    std::vector<char> vBuffer;
    const wchar_t* pText = L"\u4E2D\u6587";
    EXPECT_EQ(std::string(GUtWideToMultiByte(pText, vBuffer, 1)), "\xA4\xA4\xA4\xE5");
    EXPECT_EQ(std::string(GUtWideToMultiByte(pText, vBuffer, 0)), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(std::string(GUtWideToMultiByte(L"ab", vBuffer, 5)), "ab");
    EXPECT_EQ(std::string(GUtWideToMultiByte(pText, vBuffer, 5)), "??");
}

TEST(GUtWideToMultiByte, EmptyTextGivesEmptyText)
{
    std::vector<char> vBuffer;
    const char* p = GUtWideToMultiByte(L"", vBuffer, 3);
    EXPECT_STREQ(p, "");
    // The buffer has a definite size even for empty text, so a caller can count on finding a
    // closing zero in it.
    EXPECT_EQ(vBuffer.size(), 2u);
    EXPECT_STREQ(GUtWideToMultiByte(nullptr, vBuffer, 1), "");
}
} // namespace
