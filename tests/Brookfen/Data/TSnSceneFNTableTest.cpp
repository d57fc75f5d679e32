/*
 * Writes table rows by column name, parses them into scene and area entries, and checks that the
 * fields and accessors give back the right cells. A shared schema fixes the column order, and a
 * helper parses one row without a loader, so the entry id stays unset unless a test sets it.
 * Distinct numbers in neighbouring columns make a shifted read show up as a wrong value. Accessors
 * are also called with indexes outside the four areas, where they must fall back to a neutral
 * result.
 */
#include "Brookfen/Data/TSnSceneFNTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KLib/Utility/GUtTable.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"

namespace
{
// Columns of the scene row, written from its column list; per-area groups are interleaved by area.
const qmtest::RowSchema& SceneSchema()
{
    // Built once, on the first call, and shared by the tests. The order of the Col and Cols calls
    // is the column order the parser is checked against, so inserting a column here moves those
    // after it.
    static const qmtest::RowSchema s = []
    {
        qmtest::RowSchema r(1);
        r.Col("text1").Cols("scene", 4).Cols("robot", 4).Col("v1").Col("v2").Col("v3").Col("v4").Col("text2");
        r.Col("v5").Col("v6");
        // The six fields of one area sit together before the next area starts: A0 to F0, then A1
        // to F1. D3 is therefore 3 * 6 + 3 = 21 columns after A0.
        for (int k = 0; k < 4; ++k)
        {
            const std::string sK = std::to_string(k);
            r.Col("A" + sK).Col("B" + sK).Col("C" + sK).Col("D" + sK).Col("E" + sK).Col("F" + sK);
        }
        r.Col("v7").Cols("value", 16).Cols("fight", 4).Cols("list", 4).Cols("value2", 4).Col("text3");
        for (int k = 0; k < 4; ++k)
            r.Col("G" + std::to_string(k)).Col("H" + std::to_string(k));
        r.Cols("value3", 5);
        return r;
    }();
    return s;
}

// Parses straight from the written cells, with no table involved. The id cell does not reach
// m_iEntryID this way.
TSnSceneFNTableEntry Parse(qmtest::RowWriter& row)
{
    TSnSceneFNTableEntry entry;
    entry._UpdateByString(row.Cells());
    return entry;
}

TEST(TSnSceneFNTable, RowReadsEightyThreeColumnsInOrder)
{
    // The schema adds 83 columns after the id column, which makes 84 in all.
    ASSERT_EQ(SceneSchema().Width(), 84);
    qmtest::RowWriter row(SceneSchema());
    row.Id(3).Set("text1", "t1").Set("scene", 0, "region").Set("scene", 3, "last").Set("robot", 2, 5);
    row.Set("v1", 11).Set("v4", 14).Set("text2", "t2").Set("v6", 16);
    // From v7 on, the numbers match the column's position after the id: v7 is 41, the value group
    // runs from 42 to 57, and the last column is 83. A mismatch therefore tells how far the read
    // has slipped.
    row.Set("A0", 1.5).Set("D3", 4.25).Set("E1", 21).Set("F3", 43).Set("v7", 41);
    row.Set("value", 0, 42).Set("value", 15, 57).Set("fight", 3, 2).Set("value2", 3, 69).Set("text3", "t3");
    row.Set("G0", 71).Set("H3", 78).Set("value3", 4, 83);
    TSnSceneFNTableEntry e = Parse(row);

    EXPECT_STREQ(e.m_sText1.c_str(), "t1");
    EXPECT_STREQ(e.m_saSceneName[0].c_str(), "region");
    EXPECT_STREQ(e.m_saSceneName[3].c_str(), "last");
    EXPECT_EQ(e.m_iaRobotArea[2], 5);
    EXPECT_EQ(e.m_iValue1, 11);
    EXPECT_EQ(e.m_iValue4, 14);
    EXPECT_STREQ(e.m_sText2.c_str(), "t2");
    EXPECT_EQ(e.m_iValue6, 16);
    EXPECT_FLOAT_EQ(e.m_faAreaA[0], 1.5f);
    EXPECT_FLOAT_EQ(e.m_faAreaD[3], 4.25f);
    EXPECT_EQ(e.m_iaAreaE[1], 21);
    EXPECT_EQ(e.m_iaAreaF[3], 43);
    EXPECT_EQ(e.m_iValue7, 41);
    EXPECT_EQ(e.m_iaValue[0], 42);
    EXPECT_EQ(e.m_iaValue[15], 57);
    EXPECT_EQ(e.m_iaFightRule[3], 2);
    EXPECT_EQ(e.m_iaValue2[3], 69);
    EXPECT_STREQ(e.m_sText3.c_str(), "t3");
    EXPECT_EQ(e.m_iaAreaG[0], 71);
    EXPECT_EQ(e.m_iaAreaH[3], 78);
    EXPECT_EQ(e.m_iaValue3[4], 83);
}

TEST(TSnSceneFNTable, AreaListHoldsTheReadValueAndMinusOnes)
{
    qmtest::RowWriter row(SceneSchema());
    row.Id(1).Set("list", 0, 7).Set("list", 2, 9);
    TSnSceneFNTableEntry e = Parse(row);
    // Areas 0 to 3 accept -1 beside the value read from their own cell. Area 1 was left unset, so
    // its cell reads 0 and 0 matches, while area 0's 7 does not carry over.
    const struct
    {
        int iArea, iValue, iExpected;
    } kCases[] = {
        {0, 7, 1},
        {0, 8, 0},
        {0, -1, 1},
        {2, 9, 1},
        {1, 0, 1},
        {1, 7, 0},
        // An area outside 0 to 3 is not in any list.
        {4, -1, 0},
        {-1, -1, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(e.IsInAreaList(c.iArea, c.iValue), c.iExpected) << c.iArea << " " << c.iValue;
}

TEST(TSnSceneFNTable, AccessorsReadTheAreaAndRefuseOtherIndexes)
{
    qmtest::RowWriter row(SceneSchema());
    row.Id(1).Set("scene", 1, "north").Set("robot", 1, 5).Set("fight", 1, 3);
    TSnSceneFNTableEntry e = Parse(row);
    GUtString s("old");
    EXPECT_STREQ(e.GetSceneName(s, 1).c_str(), "north");
    // The cell holds 5 but the answer is 1, so the accessor reports a yes or no and not the stored
    // number.
    EXPECT_EQ(e.IsRobotArea(1), 1);
    EXPECT_EQ(e.IsRobotArea(0), 0);
    EXPECT_EQ(e.GetAreaFightRule(1), 3);
    // The buffer has already been through the lookup of "north". An empty result shows that a
    // refused index does not hand back earlier text.
    EXPECT_STREQ(e.GetSceneName(s, 4).c_str(), "");
    EXPECT_EQ(e.IsRobotArea(-1), 0);
    EXPECT_EQ(e.GetAreaFightRule(9), 0);
}

TEST(TSnSceneFNTable, TableKeysRowsByRegionId)
{
    qmtest::RowWriter a(SceneSchema());
    a.Id(12).Set("scene", 0, "twelve");
    qmtest::RowWriter b(SceneSchema());
    b.Id(4).Set("scene", 0, "four");
    // The row with id 12 is placed before the one with id 4, so finding "twelve" under 12 depends
    // on the id and not on the row's position.
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeRowTable(0, {a, b}));
    TSnSceneFNTable table;
    ASSERT_TRUE(table.LoadTable(pTable.get()));
    const auto* p = static_cast<TSnSceneFNTableEntry*>(table.FindEntry(12));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->m_saSceneName[0].c_str(), "twelve");
}

// The expected counts follow from dropping each span's sign and fraction, adding 1, and
// multiplying. Spans -3.7 and 0.2 give 4 * 1 = 4, and 418 by 999 gives 419 * 1000 = 419000. Spans
// of 1000 would give 1001 * 1001 = 1002001 and are cut to 420000.
TEST(TPopAreaTable, CellCountIsTheSpanProductCappedAt420000)
{
    const qmtest::RowSchema schema = qmtest::RowSchema(1).Col("value").Cols("area", 4);
    const struct
    {
        const char* pW;
        const char* pH;
        uint32_t iExpected;
    } kCases[] = {
        {"-3.7", "0.2", 4u},       {"0", "0", 1u},          {"1000.0", "1000.0", 420000u},
        {"419.9", "999", 420000u}, {"418", "999", 419000u}, {"2", "-2", 9u},
    };
    for (const auto& c : kCases)
    {
        qmtest::RowWriter row(schema);
        row.Id(1).Set("value", 6).Set("area", 0, "1.5").Set("area", 2, c.pW).Set("area", 3, c.pH);
        TPopAreaTableEntry e;
        e._UpdateByString(row.Cells());
        EXPECT_EQ(e.m_iValue, 6);
        EXPECT_FLOAT_EQ(e.m_faArea[0], 1.5f);
        EXPECT_EQ(e.m_iCellCount, c.iExpected) << c.pW << " x " << c.pH;
    }
}
} // namespace

TEST(TSnSceneFNTable, MapAccessorsReadTheirColumns)
{
    qmtest::RowWriter row(SceneSchema());
    row.Id(12).Set("text2", "gps12").Set("v5", 256).Set("v6", 128);
    // Entry i holds 100 + i, so a rectangle entry reveals its own index: entry 8 must read 108.
    for (int i = 0; i < 16; ++i)
        row.Set("value", i, 100 + i);
    // The first value3 cell switches the fixed mark on, and the next two are its x and y.
    row.Set("G0", 3).Set("H0", 4).Set("G1", -1).Set("H1", -1).Set("value3", 0, 1).Set("value3", 1, 40);
    row.Set("value3", 2, 90);
    TSnSceneFNTableEntry e = Parse(row);

    EXPECT_STREQ(e.GetGPSMapName().c_str(), "gps12");
    EXPECT_EQ(e.GetGPSMapWidth(), 256);
    EXPECT_EQ(e.GetGPSMapHeight(), 128);
    // Quarter 2's rectangle: entries 8 to 11.
    const int* pRects = e.GetQuadrantRects();
    EXPECT_EQ(pRects[8], 108);
    EXPECT_EQ(pRects[11], 111);
    EXPECT_EQ(e.GetMapCellX(0), 3);
    EXPECT_EQ(e.GetMapCellY(0), 4);
    EXPECT_EQ(e.HasFixedMapMark(), 1);
    EXPECT_EQ(e.GetFixedMapMarkX(), 40);
    EXPECT_EQ(e.GetFixedMapMarkY(), 90);
    // Only the switch cell changes; 40 and 90 stay in the row. The mark must therefore disappear
    // because of the switch alone.
    row.Set("value3", 0, 0);
    EXPECT_EQ(Parse(row).HasFixedMapMark(), 0);
}

TEST(TSnSceneFNTable, AQuarterOffTheBigMapAndABadQuarterGiveMinusOne)
{
    qmtest::RowWriter row(SceneSchema());
    row.Id(12).Set("G1", -1).Set("H1", -1);
    TSnSceneFNTableEntry e = Parse(row);
    // The log lines checked below name the region by this id, and parsing alone does not set it.
    e.m_iEntryID = 12; // the loader's part
    EXPECT_EQ(e.GetMapCellX(1), -1);
    EXPECT_EQ(e.GetMapCellY(1), -1);

    LogCapture log;
    // A bad quarter returns the same -1 as a quarter stored as off the map, so the log is what
    // tells them apart. Both accessors write one line per call, hence two per pass after the
    // clear.
    for (int q : {4, -1})
    {
        SCOPED_TRACE(q);
        log.Clear();
        EXPECT_EQ(e.GetMapCellX(q), -1);
        EXPECT_EQ(e.GetMapCellY(q), -1);
        EXPECT_EQ(log.Messages().size(), 2u);
        EXPECT_TRUE(log.Saw("quarter " + std::to_string(q) + " of region 12"));
    }
}
