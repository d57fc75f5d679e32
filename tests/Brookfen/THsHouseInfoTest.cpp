// The house style information over a small "housesys" of our own: the nine tables with good rows, rows
// naming unknown styles, rows out of range and repeated keys.
#include "Brookfen/THsHouseInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/TempFolder.h"

namespace
{
using qmtest::RowSchema;
using qmtest::RowWriter;

// The schemas name the columns in file order, so the row makers below can set a cell by name.
// Being static, a schema is built once and stays valid for the writers that use it.
const RowSchema& SysRow()
{
    static const RowSchema s = RowSchema(0).Col("size").Col("model1").Col("model2").Col("name3");
    return s;
}
const RowSchema& GeneralRow()
{
    static const RowSchema s = RowSchema(0).Col("id").Col("ap").Col("cost").Col("item").Col("count");
    return s;
}
const RowSchema& OutsideRow()
{
    static const RowSchema s = RowSchema(0)
                                   .Col("id")
                                   .Cols("pos", 3)
                                   .Cols("len", 2)
                                   .Col("param")
                                   .Col("name1")
                                   .Col("name2")
                                   .Cols("f", 3)
                                   .Col("name3");
    return s;
}
// Shared by the outside blocks of table 3 and the inside blocks of table 5, which have the same
// columns.
const RowSchema& BlockRow()
{
    static const RowSchema s = RowSchema(0).Col("scene").Cols("at", 3).Cols("len", 3).Col("kind");
    return s;
}
const RowSchema& InsideRow()
{
    static const RowSchema s = RowSchema(0).Col("id").Cols("pos", 3).Cols("len", 2).Col("param").Col("scene");
    return s;
}
const RowSchema& UpdateRow()
{
    static const RowSchema s = RowSchema(0).Col("type").Col("region").Cols("v", 9);
    return s;
}
const RowSchema& GrowthRow()
{
    static const RowSchema s = RowSchema(0)
                                   .Col("type")
                                   .Col("lv")
                                   .Col("inside")
                                   .Col("outside")
                                   .Col("box")
                                   .Col("reborn")
                                   .Col("sell")
                                   .Col("colors")
                                   .Col("ap");
    return s;
}
const RowSchema& ColorRow()
{
    static const RowSchema s =
        RowSchema(0).Col("id").Col("color").Col("cost").Col("item").Col("count").Col("text");
    return s;
}

RowWriter Sys(int iSize, const char* p1, const char* p2)
{
    RowWriter r(SysRow());
    r.Set("size", iSize).Set("model1", p1).Set("model2", p2).Set("name3", "n");
    return r;
}
// The id packs size and style as size * 1000 + style: 2005 is style 5 of size 2. The other tables
// refer to a house by the same number.
RowWriter General(int iID, int iAP)
{
    RowWriter r(GeneralRow());
    r.Set("id", iID).Set("ap", iAP).Set("cost", 1000).Set("item", 7).Set("count", 2);
    return r;
}
// The two lengths and the scene vary, since these are what the range check and the join are tested
// with; the rest is fixed.
RowWriter Inside(int iID, int iX, int iY, const char* pScene)
{
    RowWriter r(InsideRow());
    r.Set("id", iID).Set("pos", 0, 1.5).Set("pos", 1, 2.0).Set("pos", 2, -3.0);
    r.Set("len", 0, iX).Set("len", 1, iY).Set("param", 4).Set("scene", pScene);
    return r;
}
RowWriter Outside(int iID, int iX, int iY)
{
    RowWriter r(OutsideRow());
    r.Set("id", iID).Set("pos", 0, 10.0).Set("pos", 1, 20.0).Set("pos", 2, 30.0);
    r.Set("len", 0, iX).Set("len", 1, iY).Set("param", 9).Set("name1", "out1").Set("name2", "out2");
    r.Set("f", 0, 0.5).Set("f", 1, 0.25).Set("f", 2, 2.0).Set("name3", "out3");
    return r;
}
// Only the owning id, the x position and the kind vary. The x value identifies a block in the
// checks.
RowWriter Block(int iScene, int iX, int iKind)
{
    RowWriter r(BlockRow());
    r.Set("scene", iScene).Set("at", 0, iX).Set("at", 1, 2).Set("at", 2, 0);
    r.Set("len", 0, 1).Set("len", 1, 3).Set("len", 2, 24).Set("kind", iKind);
    return r;
}
// Nine consecutive values from iBase, so a field's value shows which column it was read from: with
// base 1 the fourth column holds 4.
RowWriter Update(int iType, int iRegion, int iBase)
{
    RowWriter r(UpdateRow());
    r.Set("type", iType).Set("region", iRegion);
    for (int i = 0; i < 9; ++i)
        r.Set("v", i, iBase + i);
    return r;
}
RowWriter Growth(int iType, int iLv, int iAP)
{
    RowWriter r(GrowthRow());
    r.Set("type", iType).Set("lv", iLv).Set("inside", 101).Set("outside", 102).Set("box", 103);
    r.Set("reborn", 5).Set("sell", 0).Set("colors", 3).Set("ap", iAP);
    return r;
}
RowWriter Color(int iID, int iColor, int iCost)
{
    RowWriter r(ColorRow());
    r.Set("id", iID)
        .Set("color", iColor)
        .Set("cost", iCost)
        .Set("item", 20)
        .Set("count", 30)
        .Set("text", "red");
    return r;
}

// Builds the text of tables 0 to 8 in order, mixing good rows with rows the loader has to skip.
// Where a key repeats, the later row has other values, so the lookups can tell which of them was
// kept. Without the update table, number 6 is absent while 7 and 8 still follow.
std::string HouseSys(bool bWithUpdateTable = true)
{
    std::string s;
    s += qmtest::TabRows(0, {Sys(0, "land0a", "land0b"), Sys(2, "", "land2b"), Sys(0, "again", "again")});
    // 2005 and 1003 are the usable styles. 4001 has size 4, one past the last size, -5 is
    // negative, and the second 2005 repeats a key.
    s += qmtest::TabRows(
        1, {General(2005, 50), General(1003, 60), General(4001, 70), General(2005, 80), General(-5, 90)});
    // 2009 has no general row, and 1003 has one but brings a length of 0.
    s += qmtest::TabRows(2, {Outside(2005, 8, 6), Outside(2009, 8, 6), Outside(1003, 0, 6)});
    s += qmtest::TabRows(3, {Block(2005, 4, 0), Block(4001, 1, 0)});
    s += qmtest::TabRows(
        4, {Inside(2005, 12, 10, "hin2005"), Inside(2006, 12, 10, "x"), Inside(1003, 300, 10, "big")});
    // 4001 and 3007 fail for different reasons: size 4 is out of range, while size 3 is valid but
    // has no style 7.
    s += qmtest::TabRows(5, {Block(2005, 1, 0), Block(2005, 3, 1), Block(4001, 5, 0), Block(3007, 6, 0)});
    // The second row repeats type 2 with region 11, and type 5 is not accepted. Type 0 is a good
    // row, so types count from zero.
    if (bWithUpdateTable)
        s += qmtest::TabRows(6, {Update(2, 11, 1), Update(2, 11, 100), Update(5, 1, 1), Update(0, 3, 40)});
    s += qmtest::TabRows(7, {Growth(2, 1, 500), Growth(2, 2, 900), Growth(2, 1, 7), Growth(-1, 1, 7)});
    // The key is the id together with the colour type. Type 1 under 1003 is therefore no repeat of
    // type 1 under 2005, but the third row is.
    s += qmtest::TabRows(8, {Color(2005, 1, 10), Color(2005, 2, 11), Color(2005, 1, 99), Color(1003, 1, 12)});
    return s;
}

void WriteFile(const std::filesystem::path& path, const std::string& sText)
{
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the line ends and bytes exactly as the row writer made them.
    std::ofstream(path, std::ios::binary) << sText;
}

class HouseInfoTest : public ::testing::Test
{
  protected:
    // The members exist before this body runs, so the log is already capturing when the tables
    // load. The system is created here, not in the member list, because its file must be written
    // first. It takes the path without the .tab ending.
    HouseInfoTest()
    {
        WriteFile(m_Folder.Path() + "/housesys.tab", HouseSys());
        m_pSys = std::make_unique<THsHouseStyleInfoSys>((m_Folder.Path() + "/housesys").c_str());
    }

    TempFolder m_Folder;
    LogCapture m_Log;
    std::unique_ptr<THsHouseStyleInfoSys> m_pSys;
};

TEST_F(HouseInfoTest, StylesJoinTheirGeneralInsideOutsideAndBlockRows)
{
    // The style comes first and the size second, so this asks for id 2005.
    THsHouseStyleInfo* p = m_pSys->GetStyleInfo(5, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->General().m_iSize, 2);
    EXPECT_EQ(p->General().m_iStyle, 5);
    // The first row of an id wins; the repeated one carried 80.
    EXPECT_EQ(p->General().m_iAPCost, 50) << "the repeated general row is not kept";
    EXPECT_EQ(p->General().m_iCost, 1000);
    EXPECT_EQ(p->General().m_iItemNo, 7);
    EXPECT_EQ(p->General().m_iItemCount, 2);

    const THsHouseInsideInfo& in = p->Inside();
    EXPECT_STREQ(in.m_sSceneName.c_str(), "hin2005");
    EXPECT_EQ(in.m_iStyle, 5);
    EXPECT_FLOAT_EQ(in.m_vPosition[0], 1.5f);
    EXPECT_FLOAT_EQ(in.m_vPosition[2], -3.0f);
    EXPECT_EQ(in.m_iLen[0], 12);
    EXPECT_EQ(in.m_iLen[1], 10);
    EXPECT_EQ(in.m_iParam, 4);
    // Both blocks of 2005 in table 5, in file order. The block at 4 comes from table 3 and belongs
    // to the outside part.
    ASSERT_EQ(in.m_vBlock.size(), 2u);
    EXPECT_EQ(in.m_vBlock[0].m_iX, 1);
    EXPECT_EQ(in.m_vBlock[1].m_iX, 3);
    EXPECT_EQ(in.m_vBlock[1].m_iKind, 1);
    EXPECT_EQ(in.m_vBlock[0].m_iYLen, 3);
    EXPECT_EQ(in.m_vBlock[0].m_iZLen, 24);

    const THsHouseOutsideInfo& out = p->Outside();
    EXPECT_STREQ(out.m_sName1.c_str(), "out1");
    EXPECT_STREQ(out.m_sName2.c_str(), "out2");
    EXPECT_STREQ(out.m_sName3.c_str(), "out3");
    EXPECT_FLOAT_EQ(out.m_vPosition[1], 20.0f);
    EXPECT_FLOAT_EQ(out.m_fParam[1], 0.25f);
    EXPECT_EQ(out.m_iLen[0], 8);
    EXPECT_EQ(out.m_iParam, 9);
    ASSERT_EQ(out.m_vBlock.size(), 1u);
    EXPECT_EQ(out.m_vBlock[0].m_iX, 4);

    // Counts the styles kept for a size: the repeated 2005 adds nothing, and a size with no rows
    // or out of range gives 0.
    EXPECT_EQ(m_pSys->GetStyleNum(2), 1);
    EXPECT_EQ(m_pSys->GetStyleNum(1), 1);
    EXPECT_EQ(m_pSys->GetStyleNum(0), 0);
    EXPECT_EQ(m_pSys->GetStyleNum(4), 0);
    THsHouseStyleInfo* pSmall = m_pSys->GetStyleInfo(3, 1);
    ASSERT_NE(pSmall, nullptr);
    // The general row alone creates the style. A skipped inside or outside row leaves that part at
    // its defaults, so a caller can get a style without a scene name.
    EXPECT_TRUE(pSmall->Inside().m_sSceneName.IsEmpty()) << "a length past 256 is skipped";
    EXPECT_EQ(pSmall->Outside().m_iLen[0], 0) << "a length of 0 is skipped";
}

TEST_F(HouseInfoTest, BadRowsAreLoggedAndSkipped)
{
    // One entry for a kind of bad row in HouseSys. A repeated key, an unknown id and an id out of
    // range have different messages, and loading goes on after all of them.
    const char* const expected[] = {
        "Size(0) should be unique",
        "insert THsHouseStyleInfo* fail, 2005\x8E\x91\x97\xBF\x8F\x64\x95\xA2",
        "housein can't find id(2006)",
        "Block Table(inside house) m_iBelongSceneId(4001) out of range!",
        "Block Table(inside house) m_iBelongSceneId(3007) is not found!",
        "houseout can't find id(2009)",
        "Block Table m_iBelongSceneId(4001) out of range when load outside house!",
        "(general table) id(4001) out of range",
        "(general table) id(-5) out of range",
        "housein id(1003) out of range",
        "houseout id(1003) out of range",
        "house type(2) region(11)",
        "house type(5) region(1)",
        "house type(2) level(1)",
        "house type(-1) level(1)",
        "color table id(2005) color type(1)",
    };
    for (const char* p : expected)
        EXPECT_TRUE(m_Log.Saw(p)) << p;
    // A failed lookup logs as well as returning null, and tells a size out of bounds from a style
    // that is not there.
    EXPECT_EQ(m_pSys->GetStyleInfo(5, 4), nullptr);
    EXPECT_TRUE(m_Log.Saw("sizetype 4 out of bound"));
    EXPECT_EQ(m_pSys->GetStyleInfo(9, 2), nullptr);
    EXPECT_TRUE(m_Log.Saw("size 2 styletype 9 ,can't find style info"));
}

TEST_F(HouseInfoTest, FreeLandUpdateGrowthAndColourLookups)
{
    const THsFreeLandInfo* p0 = m_pSys->GetFreeLandInfo(0);
    ASSERT_NE(p0, nullptr);
    // The later row for size 0 has "again" in both names; the first row is the one kept.
    EXPECT_STREQ(p0->m_sModel1.c_str(), "land0a");
    EXPECT_STREQ(p0->m_sModel2.c_str(), "land0b");
    const THsFreeLandInfo* p2 = m_pSys->GetFreeLandInfo(2);
    ASSERT_NE(p2, nullptr);
    // An empty model name is no reason to skip the row.
    EXPECT_TRUE(p2->m_sModel1.IsEmpty());
    EXPECT_STREQ(p2->m_sModel2.c_str(), "land2b");
    // Size 1 is in range but has no row, which also gives null.
    EXPECT_EQ(m_pSys->GetFreeLandInfo(1), nullptr);

    const THsHouseUpdateInfo* u = m_pSys->GetUpdateInfo(2, 11);
    ASSERT_NE(u, nullptr);
    // The kept row started at 1, so the values 1, 4, 5, 7 and 9 are also column numbers. The
    // repeated row would have given 100 here.
    EXPECT_EQ(u->m_iStyleCost, 1);
    EXPECT_EQ(u->m_iStyleItemCount, 4);
    EXPECT_EQ(u->m_iUpdateAPCost, 5);
    EXPECT_EQ(u->m_iUpdateItemCount, 7);
    EXPECT_EQ(u->m_iLimitDays, 9);
    EXPECT_NE(m_pSys->GetUpdateInfo(0, 3), nullptr);
    // Type 2 and region 3 both occur in the table, but not in one row.
    EXPECT_EQ(m_pSys->GetUpdateInfo(2, 3), nullptr);
    EXPECT_EQ(m_pSys->GetUpdateInfo(5, 1), nullptr);
    EXPECT_EQ(m_pSys->GetUpdateInfo(-1, 11), nullptr);

    const THsHouseGrowthInfo* g = m_pSys->GetGrowthInfo(2, 1);
    ASSERT_NE(g, nullptr);
    // 7 would mean that the repeated row for type 2, level 1 had replaced the first.
    EXPECT_EQ(g->m_iNextLvAP, 500);
    EXPECT_EQ(g->m_iInsideItemNo, 101);
    EXPECT_EQ(g->m_iBoxNo, 103);
    EXPECT_EQ(g->m_bRebornPoint, 1);
    EXPECT_EQ(g->m_bSellItem, 0);
    EXPECT_EQ(g->m_iAddColorNum, 3);
    EXPECT_EQ(m_pSys->GetGrowthInfo(2, 2)->m_iNextLvAP, 900);
    // Level 3 is one past the last row of this type; the caller gets null and not the highest
    // level.
    EXPECT_EQ(m_pSys->GetGrowthInfo(2, 3), nullptr);
    EXPECT_EQ(m_pSys->GetGrowthInfo(4, 1), nullptr);

    // The arguments are size, style and colour type, here id 2005 with type 1. GetColorTypeNum
    // takes the packed id instead.
    const THsHouseColorTypeInfo* c = m_pSys->GetColorTypeInfo(2, 5, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_iCost, 10) << "the repeated colour type under one id is skipped";
    EXPECT_EQ(c->m_iItemNo, 20);
    EXPECT_STREQ(c->m_sText.c_str(), "red");
    // Types 1 and 2; the skipped repeat is not counted.
    EXPECT_EQ(m_pSys->GetColorTypeNum(2005), 2);
    ASSERT_NE(m_pSys->GetColorTypeInfo(1, 3, 1), nullptr) << "the same colour type under another id is kept";
    EXPECT_EQ(m_pSys->GetColorTypeInfo(1, 3, 1)->m_iCost, 12);
    EXPECT_EQ(m_pSys->GetColorTypeNum(1003), 1);
    EXPECT_EQ(m_pSys->GetColorTypeNum(7), 0);
    EXPECT_EQ(m_pSys->GetColorTypeInfo(4, 5, 1), nullptr);
    EXPECT_EQ(m_pSys->GetColorTypeInfo(2, 5, 3), nullptr);
}

TEST(HouseInfoInstTest, LoadsTheTableFolderOnFirstUse)
{
    TempFolder folder(true);
    LogCapture log;
    // Inst takes no path and reads from the working directory, so the file has to be in place
    // before the first call.
    WriteFile("data/table/housesys.tab", HouseSys());
    // Drops an instance an earlier test may have left, which would otherwise be returned without
    // reading this file.
    THsHouseStyleInfoSys::Release();
    THsHouseStyleInfoSys* p = THsHouseStyleInfoSys::Inst();
    ASSERT_NE(p, nullptr);
    // A second call returns the same object and does not load again.
    EXPECT_EQ(THsHouseStyleInfoSys::Inst(), p);
    EXPECT_NE(p->GetStyleInfo(5, 2), nullptr);
    // The instance holds this test's data, so it is released before another test can pick it up.
    THsHouseStyleInfoSys::Release();
}

TEST(HouseInfoDeathTest, AMissingTableStopsTheLoad)
{
    TempFolder folder;
    WriteFile(folder.Path() + "/housesys.tab", HouseSys(false));
    const std::string sPath = folder.Path() + "/housesys";
    // The constructor runs in a child process, so its abort does not end the test run. The pattern
    // is a regular expression, hence the escaped parentheses, and the 6 is the number of the table
    // left out.
    EXPECT_DEATH(THsHouseStyleInfoSys sys(sPath.c_str()), "LoadTable\\(housesys\\) 6 Error");
}
} // namespace
