/*
 * Checks how text rows become house table entries. Most tests build one row whose cells name their
 * own column, pass its cells to an entry's _UpdateByString and compare fields, so a field read
 * from the wrong column shows a wrong number. Several entry types reuse one row, with a few cells
 * replaced between them. The last test goes through a whole table load instead, where ids come
 * from row order.
 */
#include "Brookfen/House/THsHouseTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLib/Utility/GUtTable.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"

namespace
{
// Column c (0 .. iWidth - 1) holds 10 + c, or "t<c>" for the text columns.
qmtest::RowWriter Numbered(const qmtest::RowSchema& schema, const std::vector<int>& vTextColumns)
{
    qmtest::RowWriter row(schema);
    for (int c = 0; c < schema.Width(); ++c)
        row.Set(c, std::to_string(10 + c));
    // Runs after the numbers are written, since it overwrites them: column 7 first holds "17",
    // then "t7".
    for (int c : vTextColumns)
        row.Set(c, "t" + std::to_string(c));
    return row;
}

TEST(THsHouseTable, SysGeneralAndBlockRows)
{
    static const qmtest::RowSchema sys = qmtest::RowSchema(0).Col("m_iValue").Col("a").Col("b").Col("c");
    qmtest::RowWriter sysRow = Numbered(sys, {1, 2, 3});
    THsHouseSysTableEntry s;
    s._UpdateByString(sysRow.Cells());
    EXPECT_EQ(s.m_iValue, 10);
    EXPECT_STREQ(s.m_sText1.c_str(), "t1");
    EXPECT_STREQ(s.m_sText2.c_str(), "t2");
    EXPECT_STREQ(s.m_sText3.c_str(), "t3");

    static const qmtest::RowSchema eight = qmtest::RowSchema(0).Cols("v", 8);
    qmtest::RowWriter eightRow = Numbered(eight, {});
    THsHouseGeneralTableEntry g;
    g._UpdateByString(eightRow.Cells());
    EXPECT_EQ(g.m_iaValue[0], 10);
    EXPECT_EQ(g.m_iaValue[4], 14);
    THsHouseBlockTableEntry b;
    b._UpdateByString(eightRow.Cells());
    EXPECT_EQ(b.m_iaValue[0], 10);
    EXPECT_EQ(b.m_iaValue[7], 17);
}

TEST(THsHouseTable, OutsideAndInsideRows)
{
    static const qmtest::RowSchema outside = qmtest::RowSchema(0).Cols("c", 13);
    qmtest::RowWriter row = Numbered(outside, {7, 8, 12});
    // Fractions and a sign prove that these columns are read as floats; whole numbers such as 13
    // would also pass through an integer parse.
    row.Set(1, "1.5").Set(11, "-2.25");
    THsHouseOutsideTableEntry o;
    o._UpdateByString(row.Cells());
    EXPECT_EQ(o.m_iValue, 10);
    EXPECT_FLOAT_EQ(o.m_faValue[0], 1.5f);
    EXPECT_FLOAT_EQ(o.m_faValue[2], 13.0f);
    EXPECT_EQ(o.m_iaValue[0], 14);
    EXPECT_EQ(o.m_iaValue[2], 16);
    EXPECT_STREQ(o.m_sText1.c_str(), "t7");
    EXPECT_STREQ(o.m_sText2.c_str(), "t8");
    EXPECT_FLOAT_EQ(o.m_faValue2[0], 19.0f);
    EXPECT_FLOAT_EQ(o.m_faValue2[2], -2.25f);
    EXPECT_STREQ(o.m_sText3.c_str(), "t12");

    THsHouseInsideTableEntry i;
    // The inside entry reads the same 13 cells, so m_faValue[1] comes from column 2 (12) and
    // m_iaValue[1] from column 5 (15).
    i._UpdateByString(row.Cells());
    EXPECT_EQ(i.m_iValue, 10);
    EXPECT_FLOAT_EQ(i.m_faValue[1], 12.0f);
    EXPECT_EQ(i.m_iaValue[1], 15);
    EXPECT_STREQ(i.m_sText1.c_str(), "t7");
}

TEST(THsHouseTable, UpdateGrowthAndColorRows)
{
    static const qmtest::RowSchema eleven = qmtest::RowSchema(0).Cols("c", 11);
    qmtest::RowWriter row = Numbered(eleven, {});
    THsHouseUpdateInfoTableEntry u;
    u._UpdateByString(row.Cells());
    EXPECT_EQ(u.mHouseType, 10);
    EXPECT_EQ(u.mCityRegionID, 11);
    EXPECT_EQ(u.m_iaValue[0], 12);
    // Two ids come first, so value 8 sits in column 10, the row's last, which holds 20.
    EXPECT_EQ(u.m_iaValue[8], 20);

    // Columns 5 and 6 are flags here. "7" must be stored as 1, and "0" gives the cleared case that
    // the numbered cells (15 and 16) cannot.
    row.Set(5, "7").Set(6, "0");
    THsHouseGrowthInfoTableEntry g;
    g._UpdateByString(row.Cells());
    EXPECT_EQ(g.m_nHouseType, 10);
    EXPECT_EQ(g.m_nHouseLv, 11);
    EXPECT_EQ(g.m_iaValue[2], 14);
    EXPECT_EQ(g.m_bFlag1, 1);
    EXPECT_EQ(g.m_bFlag2, 0);
    EXPECT_EQ(g.m_iaValue2[0], 17);
    EXPECT_EQ(g.m_iaValue2[1], 18);

    // An empty number cell must read as 0, and column 5, a flag for the growth entry, is text for
    // this one.
    row.Set(0, "").Set(5, "red");
    THsHouseColorTypeTableEntry c;
    c._UpdateByString(row.Cells());
    EXPECT_EQ(c.m_iValue, 0);
    EXPECT_EQ(c.m_nColorType, 11);
    EXPECT_EQ(c.m_iaValue[2], 14);
    EXPECT_STREQ(c.m_sText1.c_str(), "red");
}

TEST(THsHouseTable, RowsAreNumberedFromZeroAndAcceptAnyValue)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(0).Col("m_nHouseType").Col("m_nHouseLv");
    qmtest::RowWriter a(schema), b(schema);
    a.Set("m_nHouseType", 9).Set("m_nHouseLv", 1);
    b.Set("m_nHouseType", 9).Set("m_nHouseLv", 1); // out of range and repeated: the housing system judges
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(7, {a, b}));
    THsHouseGrowthInfoTable table;
    // The rows carry no id of their own, so this must be set before LoadTable; FindEntry(1) is
    // then the second row.
    table.AutoAssignID(TRUE);
    ASSERT_TRUE(table.LoadTable(pData.get()));
    ASSERT_EQ(table.Size(), 2);
    EXPECT_EQ(static_cast<THsHouseGrowthInfoTableEntry*>(table.FindEntry(1))->m_nHouseType, 9);
    // The schema names just two columns, so a value further along the row must end up as 0.
    EXPECT_EQ(static_cast<THsHouseGrowthInfoTableEntry*>(table.FindEntry(1))->m_iaValue2[1], 0);
}
} // namespace
