/*
 * Checks that a pet row is split into its fixed columns and a list of up to five pose records. The
 * schema names the columns, PetRow() fills the fixed ones and SetPose() fills one pose group, so a
 * group that a test does not set stays empty. Two tests hand the cells to an entry directly; the
 * last one goes through TPtPetTable and finds the row by its id.
 */
#include "Brookfen/Creature/TPtPetTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "KLib/Utility/GUtTable.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"

namespace
{
const qmtest::RowSchema& PetSchema()
{
    static const qmtest::RowSchema s = []
    {
        // Column 0 is the id, the names take 1 to 4 and the bounds 5 to 8, so the first pose group
        // starts at 9. Five groups of six columns end at 38, which puts m_iSpAbility at 39. The
        // order of the Col() calls is the layout, so moving one shifts the columns after it.
        qmtest::RowSchema schema(1);
        schema.Col("m_sName").Col("m_sIconName").Col("m_sModelName").Col("m_sEnvTexture").Cols("fBounds", 4);
        for (int g = 0; g < 5; ++g)
        {
            const std::string p = "pose" + std::to_string(g) + ".";
            schema.Col(p + "m_iID")
                .Col(p + "m_sName")
                .Col(p + "m_iPoseType")
                .Col(p + "m_iContinuePoseID")
                .Col(p + "m_sSFX")
                .Col(p + "m_fSucceedRate");
        }
        schema.Col("m_iSpAbility")
            .Col("m_iMaxAbilityNum")
            .Col("m_iSatiationReduce")
            .Col("m_iSatiation2Happiness");
        return schema;
    }();
    return s;
}

void SetPose(qmtest::RowWriter& row, int g, int iID, const char* pName, int iType, int iContinue)
{
    // The prefix must be built just as in PetSchema(), or the names would match no column. The
    // rate grows with the group, 0.25 for group 0 and 0.5 for group 1, so a record filled from the
    // wrong group is noticed.
    const std::string p = "pose" + std::to_string(g) + ".";
    row.Set(p + "m_iID", iID)
        .Set(p + "m_sName", pName)
        .Set(p + "m_iPoseType", iType)
        .Set(p + "m_iContinuePoseID", iContinue)
        .Set(p + "m_sSFX", std::string(pName) + ".ef")
        .Set(p + "m_fSucceedRate", 0.25 * (g + 1));
}

qmtest::RowWriter PetRow()
{
    qmtest::RowWriter row(PetSchema());
    // The last four values equal their own column numbers, 39 to 42, so a tail read from a shifted
    // column would give itself away.
    row.Id(12)
        .Set("m_sName", "Cat")
        .Set("m_sIconName", "cat_icon")
        .Set("m_sModelName", "cat.xo")
        .Set("m_sEnvTexture", "env")
        .Set("fBounds", 0, 1.0)
        .Set("fBounds", 1, 2.0)
        .Set("fBounds", 2, 3.0)
        .Set("fBounds", 3, 4.5)
        .Set("m_iSpAbility", 39)
        .Set("m_iMaxAbilityNum", 40)
        .Set("m_iSatiationReduce", 41)
        .Set("m_iSatiation2Happiness", 42);
    return row;
}

// Group g starts at 9 + 6 * g, so group 2 starts at 21. This pins down the helper schema that the
// tests below rely on.
TEST(TPtPetTable, SchemaMatchesTheColumnLayout)
{
    EXPECT_EQ(PetSchema().Column("pose0.m_iID"), 9);
    EXPECT_EQ(PetSchema().Column("pose2.m_iID"), 21);
    EXPECT_EQ(PetSchema().Column("m_iSpAbility"), 39);
}

// An id of 0 in the first group ends the list at once, and the tail must still come from its fixed
// columns, not from where the pose reading stopped.
TEST(TPtPetTable, NoPoseWhenTheFirstIdIsZeroAndTheTailIsStillRead)
{
    qmtest::RowWriter row = PetRow();
    row.Set("pose0.m_iID", 0).Set("pose1.m_iID", 5); // a later group is not looked at
    TPtPetTableEntry e;
    e._UpdateByString(row.Cells());
    EXPECT_EQ(e.GetPoseDataSize(), 0);
    EXPECT_EQ(e.GetPoseData(0), nullptr);
    EXPECT_STREQ(e.m_sName.c_str(), "Cat");
    EXPECT_STREQ(e.m_sIconName.c_str(), "cat_icon");
    EXPECT_STREQ(e.m_sModelName.c_str(), "cat.xo");
    EXPECT_STREQ(e.m_sEnvTexture.c_str(), "env");
    EXPECT_FLOAT_EQ(e.fBounds[3], 4.5f);
    EXPECT_EQ(e.m_iSpAbility, 39);
    EXPECT_EQ(e.m_iMaxAbilityNum, 40);
    EXPECT_EQ(e.m_iSatiationReduce, 41);
    EXPECT_EQ(e.m_iSatiation2Happiness, 42);
}

// Group 2 is empty and ends the list, so id 104 in group 3 is not reached and the size is 2. The
// indexes just outside the list, -1 and 2, give a null pointer.
TEST(TPtPetTable, PosesStopAtTheFirstEmptyGroup)
{
    qmtest::RowWriter row = PetRow();
    SetPose(row, 0, 101, "sit", 1, 50);
    SetPose(row, 1, 102, "jump", 2, 50);
    SetPose(row, 3, 104, "never", 1, 0); // after the empty group 2
    TPtPetTableEntry e;
    e._UpdateByString(row.Cells());
    ASSERT_EQ(e.GetPoseDataSize(), 2);
    const TPtPoseInfo* p0 = e.GetPoseData(0);
    const TPtPoseInfo* p1 = e.GetPoseData(1);
    EXPECT_EQ(p0->m_iID, 101);
    EXPECT_STREQ(p0->m_sName.c_str(), "sit");
    EXPECT_EQ(p0->m_iPoseType, 1);
    EXPECT_EQ(p0->m_iContinuePoseID, 0); // kept only for pose type 2
    EXPECT_STREQ(p0->m_sSFX.c_str(), "sit.ef");
    EXPECT_FLOAT_EQ(p0->m_fSucceedRate, 0.25f);
    EXPECT_EQ(p1->m_iID, 102);
    EXPECT_EQ(p1->m_iContinuePoseID, 50);
    EXPECT_FLOAT_EQ(p1->m_fSucceedRate, 0.5f);
    EXPECT_EQ(e.m_iSpAbility, 39);
    EXPECT_EQ(e.GetPoseData(-1), nullptr);
    EXPECT_EQ(e.GetPoseData(2), nullptr);
}

// All five groups are filled, so no empty one ends the list. The continue id of the last, 300 + 4
// = 304, survives because its pose type is 2.
TEST(TPtPetTable, FiveGroupsGiveFiveRecords)
{
    qmtest::RowWriter row = PetRow();
    for (int g = 0; g < 5; ++g)
        SetPose(row, g, 200 + g, "p", 2, 300 + g);
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(0, {row}));
    TPtPetTable table;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    auto* p = static_cast<TPtPetTableEntry*>(table.FindEntry(12));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetPoseDataSize(), 5);
    EXPECT_EQ(p->GetPoseData(4)->m_iID, 204);
    EXPECT_EQ(p->GetPoseData(4)->m_iContinuePoseID, 304);
    EXPECT_EQ(p->m_iSatiation2Happiness, 42);
}
} // namespace
