#include "Brookfen/Client/TCtStageStatusLine.h"

#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/3D/G3DUniverse.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class StageStatusLineTest : public UiFixture
{
  protected:
    void TearDown() override
    {
        g_iShowStatistics = 0;
        UiFixture::TearDown();
    }
};
} // namespace

TEST_F(StageStatusLineTest, DrawsOnlyWhileTheSwitchIsOnAndRestartsAfter200Frames)
{
    TCtStageStatusLine line;
    g_iShowStatistics = 0;
    EXPECT_FALSE(line.Draw());
    EXPECT_EQ(0, line.FrameCount());
    EXPECT_STREQ("", line.Text());

    g_iShowStatistics = 1;
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(line.Draw());
    EXPECT_EQ(200, line.FrameCount());
    const std::string sText = line.Text();
    EXPECT_EQ(0u, sText.rfind("ver:Jul 28 2025  fps:", 0)) << sText;
    // The video memory is first measured when the count restarts.
    EXPECT_EQ("  video:0KB", sText.substr(sText.size() - 11)) << sText;
    EXPECT_TRUE(line.Draw());
    EXPECT_EQ(0, line.FrameCount());
    EXPECT_GE(line.VideoMemory(), 0);
}

TEST_F(StageStatusLineTest, NothingIsCountedWithoutAGameWorldInSlotZero)
{
    TCtStageStatusLine line;
    g_iShowStatistics = 1;
    G3DUniverse::FindSlot(0)->Reset();
    EXPECT_FALSE(line.Draw());
    EXPECT_EQ(0, line.FrameCount());
}
