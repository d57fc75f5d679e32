// The loading screen: the picture fitted to 1280 x 720, the hidden tip line and indicator, the indicator's
// steps and carry, the tip renewed on the clock, and a tip table without the drawn row.
#include "Brookfen/Ui/Character/TCtUiLoading.h"

#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "support/LogCapture.h"
#include "support/SystemScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the loading screen's layout, its indicator and its tip, partly through the static fit
// calculation alone and partly on a screen opened in a fixture. Opening the screen builds its
// parts for the resolution set at that moment and closing it drops them, so resolution and tip
// table must be ready before the show. While it is open, the control call feeds two separate
// timers: its tick argument moves the indicator, and the fake clock decides when the tip is
// renewed. The fixture fills the tip table with a single row, so the text to expect is known.
class LoadingTest : public qmtest::SystemScreenTest
{
  protected:
    void SetUp() override
    {
        SystemScreenTest::SetUp();
        m_pLoading = Screen<TCtUiLoading>(TCTGAMEUISYSTEM_LOADING);
        ASSERT_NE(nullptr, m_pLoading);
        Fill(m_pStage->Data().m_LoadingTipTable, {{0, "first tip"}});
    }
    // Gives an empty string when the screen is closed and has no board, or when the board holds no
    // message, so tests can compare without checking for null.
    std::string Tip() const
    {
        GUiMessageBoardEx* p = m_pLoading->GetTipBoard();
        GUtString* s = p && p->CurMessageSize() ? p->GetMessageString(0) : nullptr;
        return s ? s->c_str() : "";
    }

    FakeClock m_Clock;
    TCtUiLoading* m_pLoading = nullptr;
};
} // namespace

TEST(LoadingFitTest, OffsetsAtOddSizesTakeTheHalfPixel)
{
    // The smaller of width / 1280 and height / 720 is the scale. At 1367 x 725 that is 725 / 720,
    // the picture is about 1288.9 wide and the side margin 39.06 becomes 39. At 1025 x 767 the
    // width decides and the top margin 95.2 becomes 95.
    const struct
    {
        int iW, iH, iX0, iY0;
    } cases[] = {{1367, 725, 39, 0}, {1025, 767, 0, 95}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iW) + " x " + std::to_string(c.iH));
        const TCtUiLoading::Fit fit = TCtUiLoading::FitFor(c.iW, c.iH);
        EXPECT_EQ(c.iX0, fit.iX0);
        EXPECT_EQ(c.iY0, fit.iY0);
    }
}

TEST_F(LoadingTest, ThePictureFitsTheScreenAndTheTipLineSitsUnderIt)
{
    // The margin is cut, not rounded. As a float 0.8 is slightly too large, so at 1024 x 768 the
    // picture is a hair over 576 high and the margin a hair under 96, giving 95. The label sits at
    // (100, 543) in the picture: at 800 x 600 that is 62.5 cut to 62, and 75 + 339 = 414.
    const struct
    {
        int iW, iH;
        float fScale;
        int iY0, iLabelX, iLabelY;
    } cases[] = {
        {1024, 768, 0.8f, 95, 80, 529}, {800, 600, 0.625f, 75, 62, 414}, {1280, 1024, 1.0f, 152, 100, 695}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iW);
        const TCtUiLoading::Fit fit = TCtUiLoading::FitFor(c.iW, c.iH);
        EXPECT_EQ(c.fScale, fit.fScale);
        EXPECT_EQ(0, fit.iX0);
        EXPECT_EQ(c.iY0, fit.iY0);
        // The size has to be set before the show, because the parts are laid out as they are
        // built.
        g_iResolutionX = c.iW;
        g_iResolutionY = c.iH;
        m_pLoading->ShowUi();
        ASSERT_TRUE(m_pLoading->IsOpen());
        EXPECT_EQ(c.iW, m_pLoading->Width());
        EXPECT_EQ(c.iLabelX, m_pLoading->GetTipLabel()->LX());
        EXPECT_EQ(c.iLabelY, m_pLoading->GetTipLabel()->LY());
        // The text starts 52 pixels right of the label at each of the sizes; this distance is not
        // scaled.
        EXPECT_EQ(c.iLabelX + 52, m_pLoading->GetTipBoard()->LX());
        EXPECT_FALSE(m_pLoading->GetTipLabel()->IsVisible());
        EXPECT_FALSE(m_pLoading->GetTipBoard()->IsVisible());
        EXPECT_FALSE(m_pLoading->GetIndicator()->IsVisible());
        // The tip is drawn and put on the board although the line is hidden.
        EXPECT_EQ("first tip", Tip());
        m_pLoading->CloseUi();
        EXPECT_FALSE(m_pLoading->IsOpen());
        // Closing drops the parts, so pointers taken from the getters are good only until CloseUi,
        // and the next round builds new ones.
        EXPECT_EQ(nullptr, m_pLoading->GetTipBoard());
        EXPECT_EQ(nullptr, m_pLoading->GetBackground());
    }
}

TEST_F(LoadingTest, At1024By768TheIndicatorAndTheBackgroundScale)
{
    m_pLoading->ShowUi();
    EXPECT_EQ(692, m_pLoading->GetIndicator()->LX());
    // The top margin is part of this: 95 + 540 * 0.8 = 527.
    EXPECT_EQ(527, m_pLoading->GetIndicator()->LY());
    EXPECT_FLOAT_EQ(53.2f, m_pLoading->GetBackground()->ScaleX());
    EXPECT_FLOAT_EQ(40.4f, m_pLoading->GetBackground()->ScaleY());
    // The layer sorting keeps the loading window in the top band, over every other screen.
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
        if (i != TCTGAMEUISYSTEM_LOADING && m_pUi->Get(i))
            EXPECT_GT(m_pLoading->Layer(), m_pUi->Get(i)->Layer()) << i;
    // The offsets are compared with each other because the layer sorting may move the window's own
    // layer.
    EXPECT_EQ(2,
              m_pLoading->GetIndicator()->GetLayerOffset() - m_pLoading->GetBackground()->GetLayerOffset());
    EXPECT_EQ(0x2000022u, m_pLoading->ClassID());
    EXPECT_FALSE(m_pLoading->CanBeCloseByESC());
    // No loading-image table: no picture, everything else built.
    EXPECT_EQ(nullptr, m_pLoading->GetLoadingPicture());
}

TEST_F(LoadingTest, TheIndicatorStepsOnceACallAndCarriesTheRest)
{
    // A closed screen gathers no ticks. Otherwise these 90 would be left over and upset the frames
    // counted after the show.
    m_pLoading->OnControl(90);
    EXPECT_EQ(0, m_pLoading->GetTickSum());
    m_pLoading->ShowUi();
    // One step costs 30 ticks, and the three frames go round, so 0 follows 2.
    for (int iExpected : {1, 2, 0, 1})
    {
        m_pLoading->OnControl(30);
        EXPECT_EQ(iExpected, m_pLoading->GetIndicatorFrame());
        EXPECT_EQ(0, m_pLoading->GetTickSum());
    }
    // 90 ticks would pay for three steps, but a call makes only one: frame 1 becomes 2 and 60
    // ticks are carried over.
    m_pLoading->OnControl(90);
    EXPECT_EQ(2, m_pLoading->GetIndicatorFrame());
    EXPECT_EQ(60, m_pLoading->GetTickSum());
    // The loading progress reaches the screen through the UI system.
    m_pUi->StepLoadingUi(0);
    // A call with no new ticks still uses the carried ones: 60 - 30 leaves 30, and frame 2 wraps
    // to 0.
    EXPECT_EQ(0, m_pLoading->GetIndicatorFrame());
    EXPECT_EQ(30, m_pLoading->GetTickSum());
}

TEST_F(LoadingTest, TheTipIsRenewedAfterThreeSeconds)
{
    m_pLoading->ShowUi();
    ASSERT_EQ("first tip", Tip());
    // The row is changed in place after the first tip was drawn, so the new text can appear only
    // when the tip is fetched again.
    auto* pRow = static_cast<TCtLoadingTipTableEntry*>(m_pStage->Data().m_LoadingTipTable.FindEntry(0));
    pRow->m_sText = "second tip";
    m_Clock.Advance(2.9);
    m_pLoading->OnControl(1);
    EXPECT_EQ("first tip", Tip());
    // Brings the clock to 3.0 seconds after the show: the tip changes at the limit itself. The
    // single tick passed to OnControl plays no part in this.
    m_Clock.Advance(0.1);
    m_pLoading->OnControl(1);
    EXPECT_EQ("second tip", Tip());
}

TEST_F(LoadingTest, ATipTableWithoutTheDrawnRowGivesNoTipAndOneLogLine)
{
    // SetUp has already filled the table, so it must be emptied before the show, which draws the
    // tip.
    m_pStage->Data().m_LoadingTipTable.CleanUp();
    LogCapture log;
    m_pLoading->ShowUi();
    ASSERT_NE(nullptr, m_pLoading->GetTipBoard());
    EXPECT_EQ(0, m_pLoading->GetTipBoard()->CurMessageSize());
    int iLines = 0;
    // Only lines with this text are counted, so other log output during the show does not matter.
    for (const auto& m : log.Messages())
        iLines += m.sText.find("no loading tip") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, iLines);
}
