// The limit gauge's update from the own player: the gauge value and its percentage, the ready mark,
// and the region's music coming back.
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrAttrObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class TestGauge : public TCtUiLimitGauge
{
  public:
    TestGauge() : TCtUiLimitGauge(nullptr) {}

    TPrPlayer* m_pMe = nullptr;
    BOOL m_bRegionRow = TRUE;
    int m_iRegionMusic = 12;
    int m_iPlaying = 5;
    std::vector<int> m_Selected;

  protected:
    TPrPlayer* _Me() override { return m_pMe; }
    BOOL _RegionMusic(int& riMusic) override
    {
        riMusic = m_iRegionMusic;
        return m_bRegionRow;
    }
    int _PlayingMusic() override { return m_iPlaying; }
    void _SelectMusic(int iMusic) override { m_Selected.push_back(iMusic); }
};

class LimitGaugeTest : public testing::Test
{
  protected:
    LimitGaugeTest() { Set(0, 0, 7, 0); }
    void Set(int iLimitOver, int iValue, int iExtraSkill, int iRobot)
    {
        TPrAppearanceAttrObj* a = m_Me.GetAppearanceAttrObj();
        a->m_iLimitOver = iLimitOver;
        a->m_iLimitOverValue = iValue;
        a->m_iExtraSkill = iExtraSkill;
        a->m_iRobot = iRobot;
    }

    TCtMe m_Me;
    TestGauge m_Gauge;
};
} // namespace

TEST_F(LimitGaugeTest, TheGaugeShowsTheFormExperienceAndIsReadyOnlyFullInHumanForm)
{
    m_Gauge.m_pMe = &m_Me;
    const struct
    {
        int iValue, iExtra, iRobot;
        int iGauge;
        const char* pText;
        BOOL bReady;
    } cases[] = {
        {5000, 7, 0, 5000, "50.00%", FALSE},    {10000, 7, 0, 10000, "100.00%", TRUE},
        {10000, 7, 1, 10000, "100.00%", FALSE}, {10000, 0, 0, 0, "0.00%", FALSE},
        {1234, 7, 0, 1234, "12.34%", FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iValue * 10 + c.iRobot);
        Set(0, c.iValue, c.iExtra, c.iRobot);
        m_Gauge.UpdateGauge();
        EXPECT_EQ(m_Gauge.GetPlayer(), &m_Me);
        EXPECT_TRUE(m_Gauge.IsShown());
        EXPECT_EQ(m_Gauge.GetGaugeValue(), c.iGauge);
        EXPECT_EQ(std::string(m_Gauge.GetPercentText().c_str()), c.pText);
        EXPECT_EQ(m_Gauge.IsReady(), c.bReady);
    }
}

TEST_F(LimitGaugeTest, WithoutAPlayerOrOutsideTheLimitOverSystemNothingChanges)
{
    m_Gauge.UpdateGauge();
    EXPECT_FALSE(m_Gauge.IsShown());
    m_Gauge.m_pMe = &m_Me;
    Set(-1, 5000, 7, 0);
    m_Gauge.UpdateGauge();
    EXPECT_FALSE(m_Gauge.IsShown());
    EXPECT_EQ(m_Gauge.GetGaugeValue(), 0);
    EXPECT_TRUE(m_Gauge.m_Selected.empty());

    // In the limit-over state the gauge is shown but keeps its value and the music.
    Set(1, 5000, 7, 0);
    m_Gauge.UpdateGauge();
    EXPECT_TRUE(m_Gauge.IsShown());
    EXPECT_EQ(m_Gauge.GetGaugeValue(), 0);
    EXPECT_TRUE(m_Gauge.m_Selected.empty());
}

TEST_F(LimitGaugeTest, TheRegionsMusicComesBackWhenSomethingElsePlays)
{
    m_Gauge.m_pMe = &m_Me;
    m_Gauge.UpdateGauge();
    EXPECT_EQ(m_Gauge.m_Selected, std::vector<int>{12});
    EXPECT_EQ(m_Gauge.GetCurrentMusic(), 12);
    // Selected already by this screen: not again.
    m_Gauge.UpdateGauge();
    EXPECT_EQ(m_Gauge.m_Selected, std::vector<int>{12});

    // The limit-over music, then the region's again once it plays.
    m_Gauge.SetMusic(23);
    m_Gauge.m_iPlaying = 23;
    m_Gauge.UpdateGauge();
    EXPECT_EQ(m_Gauge.m_Selected, (std::vector<int>{12, 23, 12}));
    m_Gauge.m_iPlaying = 12;
    m_Gauge.SetMusic(23);
    m_Gauge.m_bRegionRow = FALSE;
    m_Gauge.UpdateGauge();
    EXPECT_EQ(m_Gauge.m_Selected, (std::vector<int>{12, 23, 12, 23}));
}

namespace
{
class GaugePlayers : public TCtPlayerSystem
{
  public:
    GaugePlayers() : TCtPlayerSystem(nullptr) {}
    using TCtPlayerSystem::_UpdateLimitGauge;
};
} // namespace

TEST_F(LimitGaugeTest, ThePlayerSystemHandsItsRefreshToTheGauge)
{
    m_Gauge.m_pMe = &m_Me;
    Set(0, 2500, 7, 0);
    GaugePlayers players;
    players._UpdateLimitGauge(&m_Gauge);
    EXPECT_EQ(m_Gauge.GetGaugeValue(), 2500);
    players._UpdateLimitGauge(nullptr);
}
