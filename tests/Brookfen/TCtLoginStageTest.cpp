/*
 * Builds login stages against a temporary common data object and checks what the constructor takes
 * from it. The fixture swaps the global pointer before a test and puts the old one back
 * afterwards, so a test can change the flag, or clear the pointer, without affecting others.
 */
#include "Brookfen/TCtLoginStage.h"
#include "Brookfen/TCtCommonData.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class LoginStageTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_pOld = g_pCommonData;
        m_pData = std::make_unique<TCtCommonData>();
        g_pCommonData = m_pData.get();
    }
    // Runs before m_pData is destroyed, so the global does not point at freed data.
    void TearDown() override { g_pCommonData = m_pOld; }

    TCtCommonData* m_pOld = nullptr;
    std::unique_ptr<TCtCommonData> m_pData;
};
} // namespace

TEST_F(LoginStageTest, IsTheLoginKindAndReadsTheReentryFlag)
{
    const struct
    {
        // Only the exact value 1 means reentry; 2 is nonzero and still reads as FALSE.
        int iFlag;
        BOOL bReentry;
    } cases[] = {{0, FALSE}, {1, TRUE}, {2, FALSE}};
    for (const auto& c : cases)
    {
        m_pData->m_bReturningToSelect = c.iFlag;
        TCtLoginStage stage(1024, 768);
        EXPECT_EQ(stage.GetStageKind(), TCtStage::kStageLogin) << c.iFlag;
        EXPECT_EQ(stage.IsReentry(), c.bReentry) << c.iFlag;
        EXPECT_EQ(stage.GetWidth(), 1024);
        EXPECT_EQ(stage.GetHeight(), 768);
        // It waits: nothing ends it and nothing follows yet.
        stage.Update(1);
        EXPECT_FALSE(stage.IsDone());
        EXPECT_FALSE(stage.IsBack());
    }
    // The flag is read once, at construction.
    m_pData->m_bReturningToSelect = 1;
    TCtLoginStage stage(800, 600);
    m_pData->m_bReturningToSelect = 0;
    EXPECT_TRUE(stage.IsReentry());
}

TEST_F(LoginStageTest, WithoutCommonDataThereIsNoReentry)
{
    // A null global must not be read by the constructor; the stage then takes the no-reentry case.
    g_pCommonData = nullptr;
    TCtLoginStage stage(800, 600);
    EXPECT_EQ(stage.GetStageKind(), 1);
    EXPECT_FALSE(stage.IsReentry());
}
