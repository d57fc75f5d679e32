/*
 * Checks the parameter words of a ghost and the bound it keeps for itself. ResizeGhostBound
 * creates, resizes, replaces or removes that bound depending on the kind and half sizes it is
 * given, and GhostBound gives the present one or null.
 */
#include "WLib/MSnGhost.h"

#include "WLib/MSnBound.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnUniverse.h"

#include <gtest/gtest.h>

namespace
{
class MSnGhostTest : public ::testing::Test
{
  protected:
    MSnUniverse m_Universe{0};
    MSnGhost m_Ghost{nullptr, nullptr, nullptr, nullptr, FALSE, 0};
};
} // namespace

TEST_F(MSnGhostTest, StartsWithKindMinusOneAndNoBound)
{
    EXPECT_EQ(-1, m_Ghost.GhostWords()[0]);
    for (int i = 1; i < MSnGhost::kWords; ++i)
        EXPECT_EQ(0, m_Ghost.GhostWords()[i]);
    EXPECT_EQ(nullptr, m_Ghost.GhostBound());
    // A zero half size on a ghost without a bound returns 0 and creates nothing.
    EXPECT_EQ(0, m_Ghost.ResizeGhostBound(MCLSID_BOUND_CUBE, 0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(nullptr, m_Ghost.GhostBound());
}

TEST_F(MSnGhostTest, TakesItsWordsFromTheRecord)
{
    MSnGhostListData record;
    record.m_iGhostType = -3;
    for (int i = 0; i < 10; ++i)
        record.m_iParam[i] = 10 + i;
    // The type goes to word 0 and the ten parameters follow shifted by one, so m_iParam[9] = 19
    // ends up in word 10.
    m_Ghost.SetGhostWords(&record);
    EXPECT_EQ(-3, m_Ghost.GhostWords()[0]);
    EXPECT_EQ(10, m_Ghost.GhostWords()[1]);
    EXPECT_EQ(19, m_Ghost.GhostWords()[10]);
}

TEST_F(MSnGhostTest, ABoxResizedToASphereIsReplacedAndToAnotherBoxResizedInPlace)
{
    // The last argument is added to the z half size in LZ: 3 + 0.5 = 3.5.
    m_Ghost.ResizeGhostBound(MCLSID_BOUND_CUBE, 1.0f, 2.0f, 3.0f, 0.5f);
    MSnBound* pBox = m_Ghost.GhostBound();
    ASSERT_NE(nullptr, pBox);
    EXPECT_EQ(static_cast<uint32_t>(MCLSID_BOUND_CUBE), pBox->ClassID());
    EXPECT_EQ(static_cast<MSnNode*>(&m_Ghost), pBox->ParentNode());
    EXPECT_FLOAT_EQ(3.5f, pBox->LZ());

    // The same kind keeps the object, so pointers to it stay valid. The change to a sphere below
    // replaces it, and the bound has to be fetched again.
    m_Ghost.ResizeGhostBound(MCLSID_BOUND_CUBE, 4.0f, 4.0f, 2.0f, 0.0f);
    EXPECT_EQ(pBox, m_Ghost.GhostBound());
    EXPECT_FLOAT_EQ(4.0f, pBox->GetSizeX());
    EXPECT_FLOAT_EQ(2.0f, pBox->LZ());

    m_Ghost.ResizeGhostBound(MCLSID_BOUND_SPHERE, 5.0f, 5.0f, 5.0f, 1.0f);
    ASSERT_NE(nullptr, m_Ghost.GhostBound());
    EXPECT_EQ(static_cast<uint32_t>(MCLSID_BOUND_SPHERE), m_Ghost.GhostBound()->ClassID());
    EXPECT_FLOAT_EQ(6.0f, m_Ghost.GhostBound()->LZ());
}

TEST_F(MSnGhostTest, AZeroOrNegativeHalfSizeRemovesTheBound)
{
    for (float fBad : {0.0f, -1.0f})
    {
        // The previous round removed the bound, so a good one is made first; otherwise the null
        // check below would prove nothing.
        m_Ghost.ResizeGhostBound(MCLSID_BOUND_AA, 1.0f, 1.0f, 1.0f, 0.0f);
        ASSERT_NE(nullptr, m_Ghost.GhostBound());
        EXPECT_EQ(0, m_Ghost.ResizeGhostBound(MCLSID_BOUND_AA, 1.0f, fBad, 1.0f, 0.0f));
        EXPECT_EQ(nullptr, m_Ghost.GhostBound());
    }
}

TEST_F(MSnGhostTest, AnUnknownKindCreatesNothing)
{
    EXPECT_EQ(0, m_Ghost.ResizeGhostBound(0x02000001, 1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(nullptr, m_Ghost.GhostBound());
}
