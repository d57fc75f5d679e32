/*
 * Checks how pose rows, pose effects, pose names and bubbles are read from table text and looked
 * up again by row and weapon type. Small builders make rows of 17 weapon cells whose values encode
 * table, row and weapon, so a wrong lookup shows up as a wrong number. The tests feed cells
 * straight to an entry's _UpdateByString(), load a table built in memory, or read a temporary file
 * through LoadTable(). Where messages matter, a ReportCapture is created before the call that
 * reports.
 */
#include "Brookfen/Creature/TPrPoseTable.h"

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
const qmtest::RowSchema& WeaponSchema()
{
    // The 0 leaves no leading id column, so weapon type 0 sits in the very first cell. The static
    // is built on first use and shared by the rows made here.
    static const qmtest::RowSchema s = qmtest::RowSchema(0).Cols("w", 17);
    return s;
}

// A pose row whose weapon type w holds iBase + w.
qmtest::RowWriter PoseRow(int iBase)
{
    qmtest::RowWriter row(WeaponSchema());
    for (int w = 0; w < 17; ++w)
        row.Set("w", w, iBase + w);
    return row;
}

// A "pose" file with the given table ids, table t holding two rows based at 1000 t and 1000 t + 100.
std::string PoseFile(const std::vector<int>& vTableIds)
{
    std::string s;
    // The ids come out in the order given, so a test drops a table simply by leaving its id out.
    for (int t : vTableIds)
        s += qmtest::TabRows(t, {PoseRow(1000 * t), PoseRow(1000 * t + 100)});
    return s;
}

// An empty cell and a written 0 must stay apart: empty becomes -1, while 0 is kept as a value.
// Cell 16 also shows that hexadecimal text is accepted, 0x20 giving 32.
TEST(TPrPoseTable, EmptyCellGivesMinusOneAndZeroStaysZero)
{
    qmtest::RowWriter row = PoseRow(10);
    row.Set("w", 3, "").Set("w", 4, 0).Set("w", 16, "0x20");
    TPrPoseTableEntry e;
    e._UpdateByString(row.Cells());
    EXPECT_EQ(e.m_iPose[0], 10);
    EXPECT_EQ(e.m_iPose[3], -1);
    EXPECT_EQ(e.m_iPose[4], 0);
    EXPECT_EQ(e.m_iPose[16], 32);
}

// The expected numbers follow 1000 * table + 100 * row + weapon type. Monster row 1 with weapon
// type 2 is in table 2, so 2000 + 100 + 2 = 2102.
TEST(TPrPoseTable, RowsAreNumberedFromZeroWhateverTheFirstColumnHolds)
{
    TempFolder folder;
    const std::string sPath = folder.Write("pose.tab", PoseFile({0, 1, 2, 3}));
    PoseStateInfo info;
    qmtest::ReportCapture log;
    ASSERT_EQ(info.LoadTable(GUtString(sPath.c_str())), 1);
    EXPECT_EQ(info.m_PCPoseTable.Size(), 2);
    EXPECT_EQ(info.GetPCPoseID(0, 0), 0); // first column (weapon type 0) holds 0, not an id
    EXPECT_EQ(info.GetPCPoseID(1, 5), 105);
    EXPECT_EQ(info.GetRobotPoseID(0, 16), 1016);
    EXPECT_EQ(info.GetMonsterPoseID(1, 2), 2102);
    EXPECT_EQ(info.GetNPCPoseID(0, 7), 3007);
}

// Table 3 is left out. The load reports 0 but does not roll back: the three tables read before it
// keep their two rows.
TEST(TPrPoseTable, MissingTableKeepsTheEarlierOnesAndReportsZero)
{
    TempFolder folder;
    const std::string sPath = folder.Write("pose.tab", PoseFile({0, 1, 2}));
    PoseStateInfo info;
    qmtest::ReportCapture log;
    EXPECT_EQ(info.LoadTable(GUtString(sPath.c_str())), 0);
    EXPECT_EQ(info.m_PCPoseTable.Size(), 2);
    EXPECT_EQ(info.m_RobotPoseTable.Size(), 2);
    EXPECT_EQ(info.m_MonsterPoseTable.Size(), 2);
    EXPECT_EQ(info.m_NPCPoseTable.Size(), 0);
    EXPECT_TRUE(log.Contains("PoseStateInfo::LoadTable() Couldn't find " + sPath + " !")) << log.All();
}

TEST(TPrPoseTable, MissingFileReportsZero)
{
    TempFolder folder;
    PoseStateInfo info;
    PoseSFXInfo sfx;
    qmtest::ReportCapture log;
    EXPECT_EQ(info.LoadTable(GUtString((folder / "nothing.tab").c_str())), 0);
    EXPECT_EQ(sfx.LoadTable(GUtString((folder / "nothing.tab").c_str())), 0);
}

TEST(TPrPoseTable, PoseLookupsWithoutARowOrWithABadWeaponType)
{
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(0, {PoseRow(40)}));
    PoseStateInfo info;
    // The row has no id column, so numbering is turned on before the load; the row is then found
    // under 0 although its first cell holds 40.
    info.m_PCPoseTable.AutoAssignID(TRUE);
    ASSERT_TRUE(info.m_PCPoseTable.LoadTable(pData.get()));

    {
        qmtest::ReportCapture log;
        // Weapon type 40 is out of range as well, yet the missing row decides first, so the answer
        // is -1 with no refusal logged.
        EXPECT_EQ(info.GetPCPoseID(5, 40), -1); // no row: no check at all
        EXPECT_FALSE(log.Contains("refused")) << log.All();
    }
    // Both sides of the range 0 to 16 are tried on a row that exists. The message must name the
    // refused value, hence a fresh capture per pass.
    for (int iWeapon : {-1, 17, 40})
    {
        qmtest::ReportCapture log;
        EXPECT_EQ(info.GetPCPoseID(0, iWeapon), -1) << iWeapon;
        EXPECT_TRUE(log.Contains("PoseStateInfo::GetPCPoseID() weapon type " + std::to_string(iWeapon) +
                                 " refused, check failed: iWeaponType >= 0 && iWeaponType < 17"))
            << log.All();
    }
    // The last valid type reads the last cell: 40 + 16 = 56.
    EXPECT_EQ(info.GetPCPoseID(0, 16), 56);
}

// Each text names its table and cell, which ties a getter to one table: the PC getters 1 to 3 read
// tables 0 to 2, the robot getters tables 3 to 5. A missing row and weapon type 17 both give a
// null pointer, not an empty string.
TEST(TPrPoseTable, PoseEffectsByTableAndWeaponType)
{
    std::string sFile;
    for (int t = 0; t < 6; ++t)
    {
        qmtest::RowWriter row(WeaponSchema());
        for (int w = 0; w < 17; ++w)
            row.Set("w", w, "fx" + std::to_string(t) + "_" + std::to_string(w));
        sFile += qmtest::TabRows(t, {row});
    }
    TempFolder folder;
    const std::string sPath = folder.Write("posesfx.tab", sFile);
    PoseSFXInfo info;
    qmtest::ReportCapture log;
    ASSERT_EQ(info.LoadTable(GUtString(sPath.c_str())), 1);
    struct Case
    {
        GUtString* (PoseSFXInfo::*pGet)(int, int);
        const char* pExpected;
    };
    const Case kCases[] = {
        {&PoseSFXInfo::GetPCPoseSFX1, "fx0_3"},    {&PoseSFXInfo::GetPCPoseSFX2, "fx1_3"},
        {&PoseSFXInfo::GetPCPoseSFX3, "fx2_3"},    {&PoseSFXInfo::GetRobotPoseSFX1, "fx3_3"},
        {&PoseSFXInfo::GetRobotPoseSFX2, "fx4_3"}, {&PoseSFXInfo::GetRobotPoseSFX3, "fx5_3"},
    };
    for (const Case& c : kCases)
    {
        GUtString* p = (info.*c.pGet)(0, 3);
        ASSERT_NE(p, nullptr) << c.pExpected;
        EXPECT_STREQ(p->c_str(), c.pExpected);
        EXPECT_EQ((info.*c.pGet)(1, 3), nullptr) << c.pExpected;
        EXPECT_EQ((info.*c.pGet)(0, 17), nullptr) << c.pExpected;
    }
}

// Tables 0 to 4 are present and table 5 is not, so the load returns 0 after table 4, the second
// robot table, has already taken its row.
TEST(TPrPoseTable, PoseEffectFileWithFiveTablesFails)
{
    std::string sFile;
    for (int t = 0; t < 5; ++t)
        sFile += qmtest::TabRows(t, {qmtest::RowWriter(WeaponSchema())});
    TempFolder folder;
    const std::string sPath = folder.Write("posesfx.tab", sFile);
    PoseSFXInfo info;
    qmtest::ReportCapture log;
    EXPECT_EQ(info.LoadTable(GUtString(sPath.c_str())), 0);
    EXPECT_EQ(info.m_RobotPoseSFXTable2.Size(), 1);
    EXPECT_TRUE(log.Contains("PoseSFXInfo::LoadTable Couldn't find " + sPath + " !")) << log.All();
}

// These rows do have an id column: the 1 in the schemas puts the named columns after it.
TEST(TPrPoseTable, PoseNameAndBubbleRows)
{
    static const qmtest::RowSchema nameSchema = qmtest::RowSchema(1).Col("sPoseName").Col("iPoseNum");
    qmtest::RowWriter name(nameSchema);
    name.Id(4).Set("sPoseName", "wave").Set("iPoseNum", 12);
    TPrPoseNameTableEntry poseName;
    poseName._UpdateByString(name.Cells());
    EXPECT_STREQ(poseName.sPoseName.c_str(), "wave");
    EXPECT_EQ(poseName.iPoseNum, 12);

    static const qmtest::RowSchema bubbleSchema = qmtest::RowSchema(1).Col("sBubbleName").Col("sImgName");
    qmtest::RowWriter bubble(bubbleSchema);
    bubble.Id(2).Set("sBubbleName", "happy").Set("sImgName", "em_happy");
    TPrEMBubbleTableEntry em;
    em._UpdateByString(bubble.Cells());
    EXPECT_STREQ(em.sBubbleName.c_str(), "happy");
    EXPECT_STREQ(em.sImgName.c_str(), "em_happy");
}
} // namespace
