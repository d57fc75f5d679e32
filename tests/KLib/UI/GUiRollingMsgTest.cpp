/*
 * Drives a text ticker roll by roll and checks its speed, the pieces of text it shows, clipping,
 * its end notice and the directions in which it does not move. SetMessage turns a duration into
 * ticks, at 30 a second, then picks a whole-pixel step for the distance of text width plus area
 * width. Roll advances by that step while two chunk views carry successive pieces across the area.
 * Phase() starts at 0 and reaches 3 when the last piece has left, and at that point the parent's
 * OnRollingMsgEnd() is called once.
 */
#include "KLib/UI/GUiRollingMsg.h"

#include "engine/objects/iL2DSprite.h"
#include "support/LogCapture.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

// Under the fixed-width rule a single-byte character of a font h high is h / 2 + 1 pixels wide with the
// spacing: 9 at the default 16, so a 90-pixel area holds 10 of them.
namespace
{
class EndCounter : public GUiView
{
  public:
    EndCounter() : GUiView(0, 0, 400, 100) {}
    void OnRollingMsgEnd() override { ++m_iEnds; }
    int m_iEnds = 0;
};

class GUiRollingMsgTest : public UiFixture
{
  protected:
    struct Crop
    {
        // -1 means that the view has no sprite, which must not be confused with a real crop of 0.
        int iX = -1, iY = -1, iW = -1, iH = -1;
    };
    static Crop CropOf(GUiView& v)
    {
        Crop c;
        if (iL2DSprite* p = KxFindSprite(v.ResID()))
            c = Crop{p->m_iCropX, p->m_iCropY, p->m_iCropWidth, p->m_iCropHeight};
        return c;
    }
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, since the parent view needs a
        // running UI. Tickers are locals of the test bodies, so they are gone before TearDown
        // deletes their parent.
        UiFixture::SetUp();
        m_pParent = new EndCounter;
        ASSERT_TRUE(m_pParent->Create());
    }
    void TearDown() override
    {
        delete m_pParent;
        UiFixture::TearDown();
    }
    EndCounter* m_pParent = nullptr;
};
} // namespace

TEST_F(GUiRollingMsgTest, TheStepIsTheDistanceOverTheTicksRoundedAndTheTicksFollowIt)
{
    const GUiFont wide("", 456, 456); // one character 229 pixels wide
    // StringWidth measures with the system font, so the wide font is set there as well as passed
    // to SetMessage: 456 / 2 + 1 = 229.
    GUiSystem::Font(wide, TRUE);
    ASSERT_EQ(GUiSystem::StringWidth("a"), 229);
    GUiRollingMessage ticker(5, 10, 229, 12, m_pParent);
    ticker.SetMessage(GUtString("a"), 10.0f, 1, &wide, FALSE);
    EXPECT_EQ(ticker.Step(), 2) << "458 / 300 rounds up";
    EXPECT_EQ(ticker.RemainingTicks(), 229);
    EXPECT_EQ(ticker.Phase(), 0);
    ticker.Roll(6);
    EXPECT_EQ(ticker.RemainingTicks(), 223);

    // Ten characters give 90 pixels of text plus 90 of area, 180 in all. For 100 seconds 180 /
    // 3000 would round to 0, so the step is held at 1. The tick count is then recomputed from the
    // step: 180 / 2 = 90 ticks, not the 72 first asked for.
    struct Case
    {
        int iChars;
        float fSeconds;
        int iStep, iTicks;
    } const aCases[] = {
        {10, 1.0f, 6, 30}, // 180 / 30 = 6
        {10, 2.4f, 2, 90}, // 180 / 72 = 2.5 rounds down
        {10, 2.3f, 3, 60}, // 180 / 68 = 2.65 rounds up
        {10, 100.0f, 1, 180},
    };
    for (const Case& c : aCases)
    {
        GUiRollingMessage t(0, 0, 90, 16, m_pParent);
        t.SetMessage(GUtString(std::string(static_cast<size_t>(c.iChars), 'x').c_str()), c.fSeconds, 1,
                     nullptr, FALSE);
        EXPECT_EQ(t.Step(), c.iStep) << c.fSeconds;
        EXPECT_EQ(t.RemainingTicks(), c.iTicks) << c.fSeconds;
    }
}

TEST_F(GUiRollingMsgTest, ThreeAreaWidthsRollAsThreeChunksWithoutAGapAndEndOnce)
{
    GUiRollingMessage ticker(0, 0, 90, 16, m_pParent);
    ASSERT_TRUE(ticker.Create());
    const std::string sText = std::string(10, 'a') + std::string(10, 'b') + std::string(10, 'c');
    // 270 pixels of text plus 90 of area over 120 ticks give a step of 3.
    ticker.SetMessage(GUtString(sText.c_str()), 4.0f, 1, nullptr, FALSE);
    ASSERT_EQ(ticker.Step(), 3);
    EXPECT_EQ(ticker.ChunkView(0)->LX(), 90) << "the first chunk starts right of the area";
    EXPECT_TRUE(ticker.ChunkView(0)->IsVisible());
    EXPECT_FALSE(ticker.ChunkView(1)->IsVisible());

    std::vector<std::string> seen;
    int iRolls = 0;
    while (ticker.Phase() != 3 && iRolls < 1000)
    {
        ticker.Roll(1);
        ++iRolls;
        for (int i = 0; i < 2; ++i)
        {
            // Two views serve three pieces, so texts are collected in order of first appearance to
            // catch a lost or swapped piece.
            const std::string sShown = ticker.ChunkView(i)->Text().c_str();
            if (ticker.ChunkView(i)->IsVisible() && !sShown.empty() &&
                std::find(seen.begin(), seen.end(), sShown) == seen.end())
                seen.push_back(sShown);
        }
        if (ticker.Phase() == 1)
        {
            EXPECT_EQ(ticker.ChunkView(1)->LX() - ticker.ChunkView(0)->LX(), 90) << iRolls;
        }
        if (ticker.Phase() < 3)
        {
            EXPECT_EQ(m_pParent->m_iEnds, 0) << iRolls;
        }
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{std::string(10, 'a'), std::string(10, 'b'), std::string(10, 'c')}));
    // 120 rolls bring the last chunk to exactly -90, where it still counts as inside; one more
    // takes it out.
    EXPECT_EQ(iRolls, 121) << "the last chunk leaves after 360 pixels";
    EXPECT_EQ(m_pParent->m_iEnds, 1);
    EXPECT_EQ(ticker.RemainingTicks(), 0);
    for (int i = 0; i < 10; ++i)
        ticker.Roll(1);
    EXPECT_EQ(m_pParent->m_iEnds, 1);
}

TEST_F(GUiRollingMsgTest, AShortMessageGoesStraightToItsLastChunkAndIsClippedToTheArea)
{
    GUiRollingMessage ticker(0, 0, 90, 16, m_pParent);
    ASSERT_TRUE(ticker.Create());
    ticker.SetMessage(GUtString("hi"), 1.0f, 1, nullptr, TRUE);
    EXPECT_EQ(ticker.ChunkView(0)->HighLight(), TRUE);
    EXPECT_EQ(CropOf(*ticker.ChunkView(0)).iW, 0) << "right of the area nothing shows";
    ticker.Roll(3); // step 4 (108 / 30 = 3.6): 12 pixels
    Crop c = CropOf(*ticker.ChunkView(0));
    EXPECT_EQ(c.iX, 0);
    EXPECT_EQ(c.iW, 12);
    EXPECT_EQ(c.iH, 16);
    ticker.Roll(20); // at -2: the left part is cut off
    EXPECT_EQ(ticker.Phase(), 2);
    // The last chunk is carried by view 1 in phase 2, even for a message of one piece. 23 rolls of
    // 4 have moved it from 90 to -2.
    c = CropOf(*ticker.ChunkView(1));
    EXPECT_EQ(c.iX, 2);
    EXPECT_EQ(c.iW, 88);
    EXPECT_EQ(m_pParent->m_iEnds, 0);
    // 45 rolls in total: 90 - 180 = -90. Leaving is judged by the full 90-pixel view, not by the
    // 18 pixels of text.
    ticker.Roll(22);
    EXPECT_EQ(ticker.Phase(), 2) << "at -90 the view has not left yet";
    ticker.Roll(1);
    EXPECT_EQ(ticker.Phase(), 3);
    EXPECT_EQ(m_pParent->m_iEnds, 1);
    EXPECT_FALSE(ticker.ChunkView(0)->IsVisible());
    EXPECT_FALSE(ticker.ChunkView(1)->IsVisible());
}

TEST_F(GUiRollingMsgTest, ADurationUnderOneTickStillRollsWithAPositiveStep)
{
    // Zero, negative, NaN and huge durations must still end in a step of at least 1 and a tick
    // count that is not negative.
    const float aSeconds[] = {0.01f, 0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), 1.0e12f};
    for (float f : aSeconds)
    {
        GUiRollingMessage ticker(0, 0, 90, 16, m_pParent);
        ticker.SetMessage(GUtString("abc"), f, 1, nullptr, FALSE);
        EXPECT_GE(ticker.Step(), 1) << f;
        EXPECT_GE(ticker.RemainingTicks(), 0) << f;
        ticker.Roll(1);
        ticker.Roll(1);
    }
    GUiRollingMessage ticker(0, 0, 90, 16, m_pParent);
    ticker.SetMessage(GUtString("abc"), 0.01f, 1, nullptr, FALSE);
    // 0.01 x 30 is less than one tick and is raised to 1, so the whole 27 + 90 = 117 pixels go in
    // a single step.
    EXPECT_EQ(ticker.Step(), 117);
    EXPECT_EQ(ticker.RemainingTicks(), 1);
}

TEST_F(GUiRollingMsgTest, OtherDirectionsDoNotMoveAndLogOnEveryRoll)
{
    // Direction 0 is a standing text and logs nothing; 2, 3 and 7 log once per roll, so three
    // rolls give three lines.
    struct Case
    {
        int iDirection;
        int iLogs;
    } const aCases[] = {{2, 3}, {3, 3}, {7, 3}, {0, 0}};
    for (const Case& c : aCases)
    {
        GUiRollingMessage ticker(0, 0, 90, 16, m_pParent);
        ticker.SetMessage(GUtString("abc"), 1.0f, c.iDirection, nullptr, FALSE);
        const int iX = ticker.ChunkView(0)->LX();
        LogCapture log;
        for (int i = 0; i < 3; ++i)
            ticker.Roll(1);
        int iLogs = 0;
        for (const LogCapture::Message& m : log.Messages())
            iLogs += m.sTitle == "GUiRollingMessage:" && m.sText == "not implement yet !";
        EXPECT_EQ(iLogs, c.iLogs) << c.iDirection;
        EXPECT_EQ(ticker.ChunkView(0)->LX(), iX) << c.iDirection;
    }
    GUiRollingMessage still(0, 0, 90, 16, m_pParent);
    still.SetMessage(GUtString("abc"), 1.0f, 0, nullptr, FALSE);
    EXPECT_EQ(still.Step(), 0);
    EXPECT_EQ(still.ChunkView(0)->LX(), 0);
    EXPECT_EQ(still.ChunkView(0)->Align(), GUiText::ALIGN_CENTER);
}

TEST_F(GUiRollingMsgTest, AHiddenTickerDoesNotRoll)
{
    GUiRollingMessage ticker(0, 0, 90, 16, m_pParent);
    ticker.SetMessage(GUtString("abc"), 1.0f, 1, nullptr, FALSE);
    ticker.Visible(FALSE, TRUE);
    ticker.Roll(5);
    EXPECT_EQ(ticker.ChunkView(0)->LX(), 90);
    // The countdown goes on while hidden: 117 / 4 gives 29 ticks, less 5 is 24. Only the movement
    // is held back.
    EXPECT_EQ(ticker.RemainingTicks(), 24);
}

TEST_F(GUiRollingMsgTest, ANewTextAreaMakesNewChunkViewsOfExactlyThatArea)
{
    GUiRollingMessage ticker(0, 0, 100, 20, m_pParent);
    ASSERT_TRUE(ticker.Create());
    // Set before the area changes, to show that the replacement views take over the ticker's
    // colour.
    ticker.BackgroundColor(GUiColor(0, 0, 80));
    ticker.SetTextArea(5, 2, 60, 10);
    for (int i = 0; i < 2; ++i)
    {
        GUiText* p = ticker.ChunkView(i);
        EXPECT_TRUE(p->IsCreated());
        EXPECT_EQ(p->LX(), 5);
        EXPECT_EQ(p->LY(), 2);
        EXPECT_EQ(p->Width(), 60);
        EXPECT_EQ(p->Height(), 10);
        EXPECT_EQ(p->BackgroundColor(), GUiColor(0, 0, 80));
        EXPECT_EQ(p->GetLayer(), ticker.GetLayer() + 1);
    }
    ticker.SetMessage(GUtString("abc"), 1.0f, 1, nullptr, FALSE);
    // 5 + 60 = 65: the start is the right edge of the text area, not of the 100-pixel ticker.
    EXPECT_EQ(ticker.ChunkView(0)->LX(), 65);
    EXPECT_EQ(ticker.ChunkView(0)->LY(), 2);
    EXPECT_EQ(ticker.ChunkView(0)->Align(), GUiText::ALIGN_LEFT);
}
