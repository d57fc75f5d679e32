// The system and robot function-key bars: the slide out to the left and back with its opening
// animation, the login-bonus mark's blinking, the key looks from the own player, and a folded bar shown
// again.
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Hud/TCtUiRobotFunctionBar.h"
#include "Brookfen/Ui/Hud/TCtUiSysFunctionBar.h"

#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CharacterScreenFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Replaces the three hooks through which the robot bar reaches the game: the own player, whether a
// robot switch is possible, and the request to switch. Tests set the answers in the fields and
// read iAsked, so no stage is needed.
class TestRobotBar : public TCtUiRobotFunctionBar
{
  public:
    TestRobotBar()
        : TCtUiRobotFunctionBar(0, 672, 280, 48, GUtString("uim05002_2"), GUiColor(255, 0, 255), TRUE, TRUE)
    {
    }
    TPrPlayer* pMe = nullptr;
    int iCanSwitch = 0;
    int iAsked = 0;

  protected:
    TPrPlayer* _Me() override { return pMe; }
    int _CanRobotSwitch() override { return iCanSwitch; }
    void _AskRobotSwitch() override { ++iAsked; }
};

// Counts of updates per step size until the bar stops moving, and the updates in which it did not move.
template <class Bar> std::vector<int> Runs(Bar& bar, int iSteps, int& riStill)
{
    std::vector<int> runs;
    int iLast = bar.LX(), iStep = 0;
    // Counts only the updates before the first move; the still update that ends the loop is left
    // out, although the bar has already processed it.
    riStill = 0;
    for (int n = 0; n < 500; ++n)
    {
        bar.OnControl(iSteps);
        const int d = bar.LX() - iLast;
        iLast = bar.LX();
        if (d == 0)
        {
            // Stillness before the first move is the opening animation, so it is counted and
            // skipped. Stillness after a move means the slide has ended.
            if (!runs.empty() || iStep != 0)
                break;
            ++riStill;
            continue;
        }
        // A changed step size starts a new run. The first move differs from the initial step of 0,
        // so runs.back() has an element to count in.
        if (d != iStep)
            runs.push_back(0);
        iStep = d;
        ++runs.back();
    }
    return runs;
}

class FunctionBarTest : public UiFixture
{
  protected:
    FunctionBarTest()
    {
        m_iWidth = 1024;
        m_iHeight = 768;
    }
};
} // namespace

TEST_F(FunctionBarTest, TheSystemBarFoldsToItsTabAndComesBackAfterEightFrames)
{
    TCtUiSysFunctionBar bar(0, 720, 368, 48, GUtString("uim05000"), GUiColor(255, 0, 255), TRUE, TRUE);
    EXPECT_EQ(1, bar.OnLClick(bar.GetCloseTab()));
    int iStill = 0;
    EXPECT_EQ((std::vector<int>{12, 12, 8, 6}), Runs(bar, 1, iStill));
    EXPECT_EQ(-332, bar.LX());
    // The update that stopped the count completed the fold.
    EXPECT_TRUE(bar.IsFolded());
    EXPECT_FALSE(bar.IsSliding());
    EXPECT_TRUE(bar.GetOpenTab()->IsVisible());
    EXPECT_FALSE(bar.GetKey(0)->IsVisible());

    // The same four runs are expected on the way back, so the slide opens with the steps it closed
    // with. Runs resets iStill, which leaves it holding the frames of this opening alone.
    bar.OnLClick(bar.GetOpenTab());
    EXPECT_EQ((std::vector<int>{12, 12, 8, 6}), Runs(bar, 1, iStill));
    EXPECT_EQ(8 * 4, iStill); // eight frames, one every four one-step updates
    EXPECT_EQ(0, bar.LX());
    EXPECT_FALSE(bar.IsFolded());
    EXPECT_TRUE(bar.GetCloseTab()->IsVisible());
}

TEST_F(FunctionBarTest, TheRobotBarFoldsToMinus196ThenRestsAtMinus140)
{
    TestRobotBar bar;
    bar.OnLClick(bar.GetCloseTab());
    int iStill = 0;
    std::vector<int> runs = Runs(bar, 1, iStill);
    EXPECT_EQ((std::vector<int>{4, 11, 8, 6, 1}), runs); // the last run is the jump to -140
    EXPECT_EQ(-140, bar.LX());
    EXPECT_TRUE(bar.IsFolded());
}

TEST_F(FunctionBarTest, AFoldedBarShownAgainShowsOnlyItsOpenTab)
{
    TestRobotBar bar;
    bar.OnLClick(bar.GetCloseTab());
    // The fold takes 30 moving one-step updates (4 + 11 + 8 + 6 + 1), so 40 are enough to bring
    // the bar to rest.
    for (int n = 0; n < 40; ++n)
        bar.OnControl(1);
    ASSERT_TRUE(bar.IsFolded());
    // Hiding and showing must not lose the folded state: the open tab returns, while the close tab
    // and the keys stay hidden.
    bar.Visible(FALSE, TRUE);
    bar.Visible(TRUE, TRUE);
    EXPECT_TRUE(bar.GetOpenTab()->IsVisible());
    EXPECT_FALSE(bar.GetCloseTab()->IsVisible());
    for (int i = 0; i < TestRobotBar::kKeys; ++i)
        EXPECT_FALSE(bar.GetKey(i)->IsVisible()) << i;
}

TEST_F(FunctionBarTest, TheNewMarkShowsOnTheLoginBonusAndBlinks)
{
    TestRobotBar bar;
    bar.SetLoginBonusNewMark(1);
    EXPECT_TRUE(bar.GetNewMark()->IsVisible());
    // The opacity falls by 0.04 an update: 0.96 after the first, 0 after the 25th. The 26th update
    // shows the turn, rising to 0.04.
    std::vector<float> seen;
    for (int n = 0; n < 26; ++n)
    {
        bar.OnControl(1);
        seen.push_back(bar.GetNewMark()->GetOpaque());
    }
    EXPECT_NEAR(0.96f, seen[0], 1e-4f);
    EXPECT_NEAR(0.0f, seen[24], 1e-4f);
    EXPECT_NEAR(0.04f, seen[25], 1e-4f);
    bar.SetLoginBonusNewMark(0);
    EXPECT_FALSE(bar.GetNewMark()->IsVisible());
}

TEST_F(FunctionBarTest, TheRobotKeysTakeTheirLooksFromTheOwnPlayerAndSwitchAsks)
{
    TestRobotBar bar;
    TPrPlayer me;
    bar.pMe = &me;
    me.PrIsLimitOver(-1);
    // The looks are read after an update, once for an unknown limit (-1) with no switch possible,
    // and once for limit 0 with a switch allowed. Image row 3 gives way to row 0 on both keys.
    bar.OnControl(1);
    EXPECT_EQ(3, bar.GetKey(1)->GetImageSequence(0).Row());
    EXPECT_EQ(3, bar.GetKey(6)->GetImageSequence(0).Row());
    me.PrIsLimitOver(0);
    bar.iCanSwitch = 1;
    bar.OnControl(1);
    EXPECT_EQ(0, bar.GetKey(1)->GetImageSequence(0).Row());
    EXPECT_EQ(0, bar.GetKey(6)->GetImageSequence(0).Row());
    bar.OnLClick(bar.GetKey(6));
    EXPECT_EQ(1, bar.iAsked);
}

// The robot bar the UI system builds, over a stage with the real player system; the gauge counts its
// openings.
class CountingGauge : public TCtUiLimitGauge
{
  public:
    using TCtUiLimitGauge::TCtUiLimitGauge;
    // Does not call the base class, so a click is counted without running the gauge's own opening.
    void OnUiOpen() override { ++iOpens; }
    int iOpens = 0;
};

class RobotBarOnStageTest : public qmtest::CharacterScreenTest
{
  protected:
    void BeforeScreens() override
    {
        // The maker is registered under the gauge's screen ID before the screens are built, so the
        // UI system creates this counting gauge in place of the usual one. The test only keeps a
        // pointer to it.
        m_pUi->m_Makers[TCtUiLimitGauge::kScreenID] = [this](TCtGameUiSystem* p)
        {
            return m_pGauge = new CountingGauge(307, 3, 235, 32, GUtString(""), GUiColor(255, 0, 255), TRUE, FALSE, p);
        };
    }
    CountingGauge* m_pGauge = nullptr;
};

TEST_F(RobotBarOnStageTest, TheLimitKeyOpensTheGaugeOnlyWhenTheLimitIsKnown)
{
    TCtMe* pMe = AddMe(7, {}, 0);
    auto* pBar = Screen<TCtUiRobotFunctionBar>(TCTGAMEUISYSTEM_ROBOTFUNCTIONBAR);
    ASSERT_NE(nullptr, pBar);
    ASSERT_NE(nullptr, m_pGauge);
    // A limit of -1 stands for not known, and the click opens nothing. A limit of 0 is a known
    // value and opens the gauge once.
    pMe->PrIsLimitOver(-1);
    pBar->OnLClick(pBar->GetKey(1));
    EXPECT_EQ(0, m_pGauge->iOpens);
    pMe->PrIsLimitOver(0);
    pBar->OnLClick(pBar->GetKey(1));
    EXPECT_EQ(1, m_pGauge->iOpens);
}
