// The house style information over a small "housesys" of our own: the nine tables with good rows, rows
// naming unknown styles, rows out of range and repeated keys.
#include "Brookfen/House/THsHouseInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/HouseSysRows.h"
#include "support/RowWriter.h"
#include "support/TempFolder.h"

namespace
{
using qmtest::RowSchema;
using qmtest::RowWriter;

using namespace qmtest::housesys;

// Binary mode keeps the table's bytes as given, with no newline translation.
void WriteFile(const std::filesystem::path& path, const std::string& sText)
{
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends and a
    // loader may open it straight away.
    std::ofstream(path, std::ios::binary) << sText;
}

class HouseInfoTest : public ::testing::Test
{
  protected:
    HouseInfoTest()
    {
        WriteFile(m_Folder.Path() + "/housesys.tab", HouseSys());
        // The path is given without the .tab ending that the file on disk has.
        m_pSys = std::make_unique<THsHouseStyleInfoSys>((m_Folder.Path() + "/housesys").c_str());
    }

    // The order of these members matters. The folder must exist before the tables are written, and
    // the log must be listening before m_pSys loads, because the messages about bad rows appear
    // during that load. Destruction runs the other way, so the system goes first.
    TempFolder m_Folder;
    LogCapture m_Log;
    std::unique_ptr<THsHouseStyleInfoSys> m_pSys;
};

TEST_F(HouseInfoTest, StylesJoinTheirGeneralInsideOutsideAndBlockRows)
{
    // Style comes first and size second. The tables are joined by one id, size * 1000 + style, so
    // this entry is 2 * 1000 + 5 = 2005.
    THsHouseStyleInfo* p = m_pSys->GetStyleInfo(5, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->General().m_iSize, 2);
    EXPECT_EQ(p->General().m_iStyle, 5);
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
    // Inside and outside blocks are kept in separate lists under the one style: two inside, one
    // outside.
    ASSERT_EQ(out.m_vBlock.size(), 1u);
    EXPECT_EQ(out.m_vBlock[0].m_iX, 4);

    // The repeated general row for 2005 is not counted a second time.
    EXPECT_EQ(m_pSys->GetStyleNum(2), 1);
    EXPECT_EQ(m_pSys->GetStyleNum(1), 1);
    EXPECT_EQ(m_pSys->GetStyleNum(0), 0);
    // Size 4 lies past the last size and answers 0, just like size 0, which merely has no styles.
    EXPECT_EQ(m_pSys->GetStyleNum(4), 0);
    // Id 1003 keeps its general row though its inside and outside rows were refused. A style that
    // is found may therefore have an empty scene name and zero lengths, and a caller cannot take
    // either for granted.
    THsHouseStyleInfo* pSmall = m_pSys->GetStyleInfo(3, 1);
    ASSERT_NE(pSmall, nullptr);
    EXPECT_TRUE(pSmall->Inside().m_sSceneName.IsEmpty()) << "a length past 256 is skipped";
    EXPECT_EQ(pSmall->Outside().m_iLen[0], 0) << "a length of 0 is skipped";
}

TEST_F(HouseInfoTest, BadRowsAreLoggedAndSkipped)
{
    // These come from the load in the fixture's constructor. There are different reasons for
    // refusal: 4001 means size 4, which is out of range, while 2006, 2009 and 3007 have a valid
    // size but name no known style. Others repeat a key that is already taken, such as type 2 with
    // region 11.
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
    // Each text is looked for on its own, so the order in which the tables are read is not fixed
    // by this test.
    for (const char* p : expected)
        EXPECT_TRUE(m_Log.Saw(p)) << p;
    // A bad size and an unknown style both answer null; only the log tells which it was.
    EXPECT_EQ(m_pSys->GetStyleInfo(5, 4), nullptr);
    EXPECT_TRUE(m_Log.Saw("sizetype 4 out of bound"));
    EXPECT_EQ(m_pSys->GetStyleInfo(9, 2), nullptr);
    EXPECT_TRUE(m_Log.Saw("size 2 styletype 9 ,can't find style info"));
}

TEST_F(HouseInfoTest, FreeLandUpdateGrowthAndColourLookups)
{
    const THsFreeLandInfo* p0 = m_pSys->GetFreeLandInfo(0);
    ASSERT_NE(p0, nullptr);
    EXPECT_STREQ(p0->m_sModel1.c_str(), "land0a");
    EXPECT_STREQ(p0->m_sModel2.c_str(), "land0b");
    const THsFreeLandInfo* p2 = m_pSys->GetFreeLandInfo(2);
    ASSERT_NE(p2, nullptr);
    // An entry exists even when just one of its two models is known, so each name has to be tested
    // separately.
    EXPECT_TRUE(p2->m_sModel1.IsEmpty());
    EXPECT_STREQ(p2->m_sModel2.c_str(), "land2b");
    EXPECT_EQ(m_pSys->GetFreeLandInfo(1), nullptr);

    const THsHouseUpdateInfo* u = m_pSys->GetUpdateInfo(2, 11);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->m_iStyleCost, 1);
    EXPECT_EQ(u->m_iStyleItemCount, 4);
    EXPECT_EQ(u->m_iUpdateAPCost, 5);
    EXPECT_EQ(u->m_iUpdateItemCount, 7);
    EXPECT_EQ(u->m_iLimitDays, 9);
    EXPECT_NE(m_pSys->GetUpdateInfo(0, 3), nullptr);
    // Type 2 and region 3 both occur in the table, but not together: the key is the pair.
    EXPECT_EQ(m_pSys->GetUpdateInfo(2, 3), nullptr);
    EXPECT_EQ(m_pSys->GetUpdateInfo(5, 1), nullptr);
    EXPECT_EQ(m_pSys->GetUpdateInfo(-1, 11), nullptr);

    const THsHouseGrowthInfo* g = m_pSys->GetGrowthInfo(2, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_iNextLvAP, 500);
    EXPECT_EQ(g->m_iInsideItemNo, 101);
    EXPECT_EQ(g->m_iBoxNo, 103);
    EXPECT_EQ(g->m_bRebornPoint, 1);
    EXPECT_EQ(g->m_bSellItem, 0);
    EXPECT_EQ(g->m_iAddColorNum, 3);
    EXPECT_EQ(m_pSys->GetGrowthInfo(2, 2)->m_iNextLvAP, 900);
    // The level after the last one in the table answers null, so code that looks ahead to the next
    // level must expect it.
    EXPECT_EQ(m_pSys->GetGrowthInfo(2, 3), nullptr);
    EXPECT_EQ(m_pSys->GetGrowthInfo(4, 1), nullptr);

    // Size comes first here and style second, the reverse of GetStyleInfo. The row id is again 2 *
    // 1000 + 5 = 2005, and the last argument picks the colour type under it.
    const THsHouseColorTypeInfo* c = m_pSys->GetColorTypeInfo(2, 5, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_iCost, 10) << "the repeated colour type under one id is skipped";
    EXPECT_EQ(c->m_iItemNo, 20);
    EXPECT_STREQ(c->m_sText.c_str(), "red");
    // GetColorTypeNum takes the joined id rather than size and style, and the skipped repeat is
    // not counted.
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
    WriteFile("data/table/housesys.tab", HouseSys());
    // An instance left by an earlier test would be handed out again without reading this file, so
    // it is dropped first.
    THsHouseStyleInfoSys::Release();
    THsHouseStyleInfoSys* p = THsHouseStyleInfoSys::Inst();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(THsHouseStyleInfoSys::Inst(), p);
    EXPECT_NE(p->GetStyleInfo(5, 2), nullptr);
    // The instance was filled from a temporary folder and must not be seen by later tests.
    THsHouseStyleInfoSys::Release();
}

TEST(HouseInfoDeathTest, AMissingTableStopsTheLoad)
{
    TempFolder folder;
    // With false the table file is written incomplete, so it opens but the load cannot finish.
    WriteFile(folder.Path() + "/housesys.tab", HouseSys(false));
    const std::string sPath = folder.Path() + "/housesys";
    // The constructor runs in a child process and must end it; there is no failed object to
    // inspect. The text is a regular expression matched against the child's error output, hence
    // the escaped parentheses.
    EXPECT_DEATH(THsHouseStyleInfoSys sys(sPath.c_str()), "LoadTable\\(housesys\\) 6 Error");
}
} // namespace
