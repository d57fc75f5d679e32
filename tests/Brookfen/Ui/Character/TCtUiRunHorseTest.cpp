// The announcement ticker: fading in, rolling and fading out, how often and how far apart a task plays,
// the roll time by the text's width, and clearing.
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiRollingMsg.h"
#include "KLib/UI/GUiSystem.h"
#include "support/CharacterScreenFixtures.h"
#include "support/LogCapture.h"
#include "support/TickerFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Steps a single ticker by hand and records the path it takes. The states are 0 hidden, 2 fading
// in, 4 rolling, 1 shown between rolls and 3 fading out. Step runs one update and notes when a
// roll begins, Note keeps the sequence of states, and StepUntilHidden plays everything to the end.
// The tests add tasks, step, and compare both records with what they expect.
class RunHorseTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pTicker = new TCtUiRunHorse(nullptr, 400, 30, GUiColor(255, 255, 0));
    }
    void TearDown() override
    {
        // The ticker was made without a parent, so the fixture deletes it, and does so while the
        // UI is still up.
        delete m_pTicker;
        UiFixture::TearDown();
    }
    // One stage update: the UI's tick, then the ticker's step; the states it passed are kept.
    void Step()
    {
        Tick(1);
        // Noted here and again after the update, because a state entered in the tick may be left
        // in the update and would be missed.
        Note();
        const int iBefore = m_pTicker->GetState();
        m_pTicker->Update(1);
        ++m_iStep;
        const int iAfter = m_pTicker->GetState();
        // A roll starts from hidden (with a fade in) or from shown (straight on).
        if ((iBefore == 0 && iAfter == 2) || (iBefore == 1 && iAfter == 4))
            m_Starts.push_back(m_iStep);
        Note();
    }
    // Each state the ticker passes, once.
    void Note()
    {
        // Drops repeats in a row only; a state that comes back later, as in 4, 1, 4, is kept
        // again.
        if (m_States.empty() || m_States.back() != m_pTicker->GetState())
            m_States.push_back(m_pTicker->GetState());
    }
    void StepUntilHidden(int iMax)
    {
        for (int i = 0; i < iMax; ++i)
        {
            Step();
            // Hidden alone is not the end: in a long pause the strip is hidden while a task still
            // waits, so both lists must be empty too. Running out of iMax steps returns quietly,
            // and the callers' checks then fail.
            if (m_pTicker->GetState() == 0 && m_pTicker->GetWaitTasks().empty() &&
                m_pTicker->GetReadyTasks().empty())
                return;
        }
    }
    static int Width(const std::string& s)
    {
        // The width is measured in the current font, so the font has to be set first.
        GUiSystem::Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0));
        return GUiSystem::StringWidth(s.c_str());
    }

    TCtUiRunHorse* m_pTicker = nullptr;
    int m_iStep = 0;
    std::vector<int> m_Starts;
    std::vector<int> m_States;
};
} // namespace

TEST_F(RunHorseTest, TheStripSitsAtItsPlaceAndStartsHidden)
{
    EXPECT_EQ(400, m_pTicker->LX());
    EXPECT_EQ(30, m_pTicker->LY());
    EXPECT_EQ(240, m_pTicker->Width());
    EXPECT_EQ(28, m_pTicker->Height());
    EXPECT_FALSE(m_pTicker->IsVisible());
    EXPECT_EQ(0, m_pTicker->GetState());
    GUiRollingMessage* p = m_pTicker->GetRolling();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(5, p->LX());
    EXPECT_EQ(10, p->LY());
    // The rolling area leaves 5 free on the left and 6 on the right of the 240, and its 229 is the
    // width the roll time is worked out from.
    EXPECT_EQ(229, p->Width());
    EXPECT_EQ(12, p->Height());
}

TEST_F(RunHorseTest, ATaskPlaysItsTimesEachStartPastTheInterval)
{
    struct Case
    {
        int iInterval;
        std::vector<int> states;
    } cases[] = {
        // A 6 s roll outlasts a 5 s pause: the next play is ready when a roll ends, so no fade between.
        {5, {0, 2, 4, 1, 4, 1, 4, 1, 3, 0}},
        // A 10 s pause outlasts the roll: the strip fades out and in again for every play.
        {10, {0, 2, 4, 1, 3, 0, 2, 4, 1, 3, 0, 2, 4, 1, 3, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iInterval);
        // The same ticker serves both cases, so the records and the step count start anew; the
        // first start can then be expected at step 1.
        m_States.clear();
        m_Starts.clear();
        m_iStep = 0;
        m_pTicker->AddTask("sale today", 3, c.iInterval);
        // A task reads as text, plays and interval, the interval in updates at 30 a second: 5
        // becomes 150 and 10 becomes 300.
        EXPECT_EQ(TickerTasks(*m_pTicker),
                  std::vector<std::string>{"sale today|3|" + std::to_string(c.iInterval * 30)});
        Step();
        EXPECT_EQ(2, m_pTicker->GetState());
        EXPECT_TRUE(m_pTicker->IsVisible());
        StepUntilHidden(3000);
        ASSERT_EQ(3u, m_Starts.size());
        EXPECT_EQ(1, m_Starts[0]);
        // The gap between starts must be larger than the interval, not equal to it. At 5 s the
        // limit is 150 updates, which a 6 s roll of 180 already passes.
        for (size_t i = 1; i < m_Starts.size(); ++i)
            EXPECT_GT(m_Starts[i] - m_Starts[i - 1], c.iInterval * 30) << i;
        EXPECT_EQ(c.states, m_States);
        EXPECT_FALSE(m_pTicker->IsVisible());
        EXPECT_TRUE(TickerTasks(*m_pTicker).empty());
    }
}

TEST_F(RunHorseTest, TheRollTimeFollowsTheTextWidth)
{
    // The 12 x 12 fixed-width font: a byte below 0x100 is 6 pixels wide, plus one of spacing.
    const int iChar = Width("a");
    ASSERT_GT(iChar, 0);
    // With 7 pixels a character 32 fit: 224 stays at 6 s, while 33 make 231, just past 229, and
    // take 231 * 6 / 229, about 6.05 s.
    const int iFit = 229 / iChar;
    struct Case
    {
        std::string sText;
        float fSeconds;
    } cases[] = {
        {std::string(10, 'a'), 6.0f},
        {std::string(static_cast<size_t>(iFit), 'a'), 6.0f},
        {std::string(static_cast<size_t>(iFit + 1), 'a'), (iFit + 1) * iChar * 6.0f / 229.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sText.size());
        RHTask task(c.sText.c_str(), 1, 1);
        EXPECT_FLOAT_EQ(c.fSeconds, task.GetRollTime());
    }
    // About twice the area's width rolls about twice as long: with 7-pixel characters 458 itself cannot be
    // had, 462 can.
    const std::string s462(462 / iChar, 'a');
    // 66 characters of 7 pixels. 462 * 6 / 229 is about 12.1, within the 0.15 allowed below.
    ASSERT_EQ(462, Width(s462));
    EXPECT_FLOAT_EQ(462 * 6.0f / 229.0f, RHTask(s462.c_str(), 1, 1).GetRollTime());
    EXPECT_NEAR(12.0f, RHTask(s462.c_str(), 1, 1).GetRollTime(), 0.15f);
}

TEST_F(RunHorseTest, TwoTasksOfOneFrameRollOneAfterTheOtherWithoutAFade)
{
    // Both are added before any step, so the second is ready when the first roll ends. The states
    // go 4, 1, 4 without a 3 between.
    m_pTicker->AddTask("first", 1, 1);
    m_pTicker->AddTask("second", 1, 1);
    StepUntilHidden(3000);
    EXPECT_EQ(2u, m_Starts.size());
    EXPECT_EQ((std::vector<int>{0, 2, 4, 1, 4, 1, 3, 0}), m_States);
}

TEST_F(RunHorseTest, ClearingDuringARollFadesOutAndDropsEveryTask)
{
    m_pTicker->AddTask("now", 3, 60);
    m_pTicker->AddTask("later", 2, 60);
    // Sixty updates are enough to finish the fade in and far short of the 180 a six-second roll
    // takes, so the ticker is in mid-roll.
    for (int i = 0; i < 60; ++i)
        Step();
    ASSERT_EQ(4, m_pTicker->GetState());
    ASSERT_FALSE(TickerTasks(*m_pTicker).empty());
    m_pTicker->ClearAllTask();
    // Clearing empties the lists at once, but the strip goes through the fade out instead of
    // vanishing.
    EXPECT_EQ(3, m_pTicker->GetState());
    EXPECT_TRUE(TickerTasks(*m_pTicker).empty());
    StepUntilHidden(200);
    EXPECT_EQ(0, m_pTicker->GetState());
    EXPECT_FALSE(m_pTicker->IsVisible());
    // One start in all: neither the second play of the first task nor the other task came to a
    // roll.
    EXPECT_EQ(1u, m_Starts.size());
}

TEST_F(RunHorseTest, AnEmptyTextIsIgnoredAndPlaysOfZeroStillPlayOnce)
{
    m_pTicker->AddTask("", 3, 5);
    EXPECT_TRUE(TickerTasks(*m_pTicker).empty());
    Step();
    EXPECT_EQ(0, m_pTicker->GetState());
    m_pTicker->AddTask("once", 0, 0);
    // An interval of 0 is raised to one second, 30 updates. The plays stay 0 in the task, and it
    // still rolls once.
    EXPECT_EQ(TickerTasks(*m_pTicker), std::vector<std::string>{"once|0|30"});
    StepUntilHidden(3000);
    EXPECT_EQ(1u, m_Starts.size());
}

TEST_F(RunHorseTest, ReceivedPlaysAndIntervalsAreClampedAndTheQueueIsBounded)
{
    struct Case
    {
        int iPlays, iInterval;
        // Plays are held to 0 to 255 and the interval to 1 to 65535 seconds, so the largest is
        // 65535 * 30 = 1966050. The last two rows sit one past the limits and right on them.
        // Multiplying before the clamp would overflow an int in the first row.
        const char* pTask;
    } cases[] = {
        {2147483647, 2147483647, "x|255|1966050"},
        {-2147483647 - 1, -2147483647 - 1, "x|0|30"},
        {256, 65536, "x|255|1966050"},
        {255, 65535, "x|255|1966050"},
    };
    for (const Case& c : cases)
    {
        m_pTicker->ClearAllTask();
        m_pTicker->AddTask("x", c.iPlays, c.iInterval);
        EXPECT_EQ(TickerTasks(*m_pTicker), std::vector<std::string>{c.pTask}) << c.iPlays << " " << c.iInterval;
    }
    m_pTicker->ClearAllTask();
    // No step is made while filling, so none of the 64 leaves the queue before the next one is
    // added.
    for (int i = 0; i < 64; ++i)
        m_pTicker->AddTask(std::to_string(i).c_str(), 2, 1);
    LogCapture log;
    m_pTicker->AddTask("one more", 2, 1);
    const std::vector<std::string> tasks = TickerTasks(*m_pTicker);
    EXPECT_EQ(64u, tasks.size());
    // The newcomer is refused; it does not push out a waiting task, and the last one is still
    // number 63.
    EXPECT_EQ("63|2|30", tasks.back());
    EXPECT_TRUE(log.Saw("64 announcements wait already, refused"));
}

namespace
{
// Takes the tickers from the stage's own UI, since the rule between the two needs both screens and
// UpdateTickers, which the lone ticker above does not have.
class StageTickersTest : public qmtest::CharacterScreenTest
{
};
} // namespace

TEST_F(StageTickersTest, TheAutoTipTickerNeverShowsWhileTheAnnouncementsPlay)
{
    // Both screens are the same class under different ids.
    auto* pNews = Screen<TCtUiRunHorse>(TCTGAMEUISYSTEM_RUN_HORSE);
    auto* pTips = Screen<TCtUiRunHorse>(TCTGAMEUISYSTEM_AUTOTIP);
    ASSERT_NE(nullptr, pNews);
    ASSERT_NE(nullptr, pTips);
    EXPECT_EQ(400, pTips->LX());
    EXPECT_EQ(0, pTips->LY());
    pNews->AddTask("maintenance at noon", 2, 1);
    bool bNewsShown = false;
    // Two six-second rolls take about 360 updates, so the 600 cover them whole and some time
    // after.
    for (int i = 0; i < 600; ++i)
    {
        Tick(1);
        m_pUi->UpdateTickers(1);
        // Remembers that the news showed at least once; without it the test would pass even if
        // nothing had played.
        bNewsShown = bNewsShown || pNews->IsVisible();
        ASSERT_FALSE(pTips->IsVisible()) << i;
    }
    EXPECT_TRUE(bNewsShown);
    EXPECT_EQ(0, pTips->GetState());
}
