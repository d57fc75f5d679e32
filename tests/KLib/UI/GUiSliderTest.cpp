/*
 * Checks how sliders and scroll bars turn a value into an icon position and back, using direct
 * handler calls as well as presses, drags and releases sent through the UI system. Each control
 * hangs under a parent view whose event handler counts change events; setting a value from code
 * adds nothing to that count, a click or drag that changes the value does. Icons and buttons made
 * by a test are children of the control and are deleted by the test while the control still lives,
 * so the control must let go of them.
 */
#include "KLib/UI/GUiSlider.h"

#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ChangeCounter final : public GUiViewEventHandler
{
  public:
    int OnEvent(GUiObject* /*pView*/, const GUiEvent& e) override
    {
        if (e.EventID() == GUIEVENT_SLIDER_CHANGED)
            ++iChanges;
        return 0;
    }
    int iChanges = 0;
};

class GUiSliderTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pParent = std::make_unique<GUiView>(0, 0, 400, 300);
        m_pParent->EventHandler(&m_Counter);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a parent that was not created.
        ASSERT_TRUE(m_pParent->Create());
    }
    void TearDown() override
    {
        // The parent goes while the counter it points to still exists, and before the base fixture
        // shuts down.
        m_pParent.reset();
        UiFixture::TearDown();
    }
    static void Click(int iX, int iY)
    {
        Press(iX, iY);
        Release(iX, iY);
    }
    ChangeCounter m_Counter;
    std::unique_ptr<GUiView> m_pParent;
};
} // namespace

TEST_F(GUiSliderTest, AMaximumOf0BecomesTheMinimumPlusOne)
{
    GUiScrollBar bar(0, 0, 16, 100, TRUE, FALSE, m_pParent.get(), 0, 10);
    bar.MaxValue(0);
    EXPECT_EQ(bar.MaxValue(), 1);
    EXPECT_EQ(bar.ClassID(), 0x2000011u);
}

TEST_F(GUiSliderTest, AReversedBarReadsOneAfterADecreasePress)
{
    GUiScrollBar bar(50, 50, 16, 100, TRUE, TRUE, m_pParent.get(), 0, 10);
    ASSERT_TRUE(bar.Create());
    auto* pDecrease = new GUiTouch(0, 0, 16, 16, &bar);
    auto* pIncrease = new GUiTouch(0, 84, 16, 16, &bar);
    pDecrease->Create();
    pIncrease->Create();
    bar.ButtonIcons(pDecrease, pIncrease);
    EXPECT_EQ(bar.CurValue(), 0);
    // Range 17 .. 100 - 16 - 16 - 1: the value 0 of a reversed bar sits at the end.
    EXPECT_EQ(bar.Icon()->LY(), 67);
    // The middle of the decrease button. In a reversed bar it moves the icon towards the start,
    // which raises the value.
    Click(58, 58);
    EXPECT_EQ(bar.CurValue(), 1);
    // A reversed bar places the icon by maximum minus value: 10 - 1 = 9 of 10 steps over 50 pixels
    // is 45, plus the start at 17 gives 62.
    EXPECT_EQ(bar.Icon()->LY(), 50 * 9 / 10 + 17);
    EXPECT_EQ(m_Counter.iChanges, 1);
    Click(58, 50 + 90);
    EXPECT_EQ(bar.CurValue(), 0);
    Click(58, 50 + 90);
    EXPECT_EQ(bar.CurValue(), 0) << "not below the minimum";
    // Two changes, 0 to 1 and back. The press at the minimum changed nothing and sent no event.
    EXPECT_EQ(m_Counter.iChanges, 2);
    delete pDecrease;
    delete pIncrease;
}

TEST_F(GUiSliderTest, APageClickAboveTheIconStepsOnceAndThenNoMore)
{
    GUiScrollBar bar(50, 50, 16, 100, TRUE, FALSE, m_pParent.get(), 0, 10);
    ASSERT_TRUE(bar.Create());
    bar.CurValue(2);
    EXPECT_EQ(bar.Icon()->LY(), 20);
    // Local y is 10, above the icon at 20. A page is 5 here, as the last click shows, so 2 - 5
    // stops at 0.
    Click(58, 60);
    EXPECT_EQ(bar.CurValue(), 0);
    EXPECT_EQ(m_Counter.iChanges, 1);
    Click(58, 60);
    EXPECT_EQ(bar.CurValue(), 0);
    EXPECT_EQ(m_Counter.iChanges, 1);
    Click(58, 140);
    EXPECT_EQ(bar.CurValue(), 5) << "below the icon pages forward";
}

TEST_F(GUiSliderTest, AReversedMaximumChangeKeepsTheValue)
{
    GUiScrollBar bar(0, 0, 16, 100, TRUE, TRUE, m_pParent.get(), 0, 10);
    bar.CurValue(3);
    // The icon of a reversed bar stands at 7 of 10 steps before and 17 of 20 after, so the
    // position must be worked out anew from the value, not the value from the old position.
    bar.MaxValue(20);
    EXPECT_EQ(bar.CurValue(), 3);
    EXPECT_EQ(bar.MaxValue(), 20);
}

TEST_F(GUiSliderTest, DraggingStaysInsideTheRangeAndKeepsTheOffset)
{
    GUiSlider slider(0, 0, 200, 20, m_pParent.get());
    auto* pIcon = new GUiTouch(0, 0, 10, 10, &slider);
    ASSERT_TRUE(slider.Create());
    slider.Icon(pIcon);
    slider.IconXOffset(4);
    slider.IconRange(GUiPoint(0, 0), GUiPoint(100, 0));
    slider.MaxValue(50);
    slider.CurValue(10);
    // 100 pixels for 50 values is 2 pixels each: value 10 gives 20, and the offset 4 is added on
    // top. Reading back takes the offset off first: (34 - 4) / 2 = 15.
    EXPECT_EQ(pIcon->LX(), 20 + 4);
    slider.OnIconDrag(GUiEvent(GUIEVENT_L_MOUSE_DRAG, 500, 0));
    EXPECT_EQ(pIcon->LX(), 24) << "no drag before the icon is pressed";
    slider.OnIconDown(GUiEvent(GUIEVENT_TOUCH_DOWN, 30, 5));
    // The drag counts from the press point: 40 - 30 moves the icon by 10, from 24 to 34.
    slider.OnIconDrag(GUiEvent(GUIEVENT_L_MOUSE_DRAG, 40, 5));
    EXPECT_EQ(pIcon->LX(), 34);
    EXPECT_EQ(slider.CurValue(), 15);
    slider.OnIconDrag(GUiEvent(GUIEVENT_L_MOUSE_DRAG, 900, 5));
    EXPECT_EQ(pIcon->LX(), 104);
    EXPECT_EQ(slider.CurValue(), 50);
    slider.OnMouseOut(GUiEvent(GUIEVENT_MOUSE_OUT));
    EXPECT_FALSE(slider.IsDragging());
    delete pIcon;
}

TEST_F(GUiSliderTest, EqualLimitsAndADegenerateRangeGiveTheMinimum)
{
    GUiSlider slider(0, 0, 200, 20, m_pParent.get());
    auto* pIcon = new GUiTouch(0, 0, 10, 10, &slider);
    ASSERT_TRUE(slider.Create());
    slider.Icon(pIcon);
    // Start and end coincide, and so do the limits below, so scaling either way would divide by
    // zero. The icon must take the start of the range and the value the minimum.
    slider.IconRange(GUiPoint(5, 7), GUiPoint(5, 7));
    slider.MinValue(3);
    slider.MaxValue(3);
    slider.CurValue(3);
    EXPECT_EQ(pIcon->LX(), 5);
    slider.OnIconUp(GUiEvent(GUIEVENT_TOUCH_UP));
    EXPECT_EQ(slider.CurValue(), 3);
    delete pIcon;
}

TEST_F(GUiSliderTest, PressingAndDraggingTheIconMovesItAndTellsTheParent)
{
    GUiSlider slider(100, 100, 120, 20, m_pParent.get());
    auto* pIcon = new GUiTouch(0, 0, 10, 20, &slider);
    ASSERT_TRUE(slider.Create());
    slider.Icon(pIcon);
    slider.IconRange(GUiPoint(0, 0), GUiPoint(100, 0));
    // Inside the icon, which covers 100 to 110 across. The drag to 125 then moves it 20 pixels,
    // which is value 20 under the default limits.
    Press(105, 110);
    EXPECT_TRUE(slider.IsDragging());
    GUiSystem::OnLMouseDrag(125, 110);
    EXPECT_EQ(pIcon->LX(), 20);
    EXPECT_EQ(slider.CurValue(), 20);
    EXPECT_EQ(m_Counter.iChanges, 1);
    Release(125, 110);
    EXPECT_FALSE(slider.IsDragging());
    delete pIcon;
}

TEST_F(GUiSliderTest, AnIconOrButtonDeletedBeforeItsSliderIsNoLongerHeld)
{
    GUiSlider slider(0, 0, 100, 16, m_pParent.get());
    auto* pIcon = new GUiTouch(0, 0, 16, 16, &slider);
    slider.Icon(pIcon);
    ASSERT_TRUE(slider.Create());
    // The slider keeps a plain pointer to its icon, so it must drop it when the icon dies; the
    // CurValue call below would otherwise write to freed memory.
    delete pIcon;
    EXPECT_EQ(nullptr, slider.Icon());
    slider.CurValue(50); // places no icon
    EXPECT_EQ(50, slider.CurValue());

    GUiScrollBar bar(0, 20, 16, 100, TRUE, FALSE, m_pParent.get(), 0, 10);
    ASSERT_TRUE(bar.Create());
    auto* pDecrease = new GUiTouch(0, 0, 16, 16, &bar);
    auto* pIncrease = new GUiTouch(0, 84, 16, 16, &bar);
    auto* pThumb = new GUiTouch(0, 0, 16, 16, &bar);
    bar.ButtonIcons(pDecrease, pIncrease);
    bar.Icon(pThumb);
    delete pIncrease;
    delete pThumb;
    EXPECT_EQ(pDecrease, bar.DecreaseIcon());
    EXPECT_EQ(nullptr, bar.IncreaseIcon());
    EXPECT_EQ(nullptr, bar.Icon());
    // The value is already at the minimum and stays 0. What counts is that the press is handled
    // while the other button and the icon are null.
    Click(8, 28); // the decrease button still works
    EXPECT_EQ(0, bar.CurValue());
    bar.CurValue(5);
    EXPECT_EQ(5, bar.CurValue());
    delete pDecrease;
    EXPECT_EQ(nullptr, bar.DecreaseIcon());
}
