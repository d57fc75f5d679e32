#include "KLib/UI/GUiBar.h"

#include "engine/objects/iL2DSprite.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

namespace
{
class GUiBarTest : public UiFixture
{
  protected:
    static int CropWidth(GUiView& v)
    {
        iL2DSprite* p = KxFindSprite(v.ResID());
        return p ? p->m_iCropWidth : -1;
    }
    static int CropHeight(GUiView& v)
    {
        iL2DSprite* p = KxFindSprite(v.ResID());
        return p ? p->m_iCropHeight : -1;
    }
    static uint32_t Pixel(GUiView& v, int x, int y)
    {
        int iPitch = 0;
        auto* p = static_cast<uint8_t*>(v.LockImage(0, nullptr, nullptr, &iPitch, nullptr));
        uint32_t u = p ? reinterpret_cast<uint32_t*>(p + y * iPitch)[x] & 0xFFFFFFu : 0xDEADBEEFu;
        v.UnlockImage(0);
        return u;
    }
};
} // namespace

TEST_F(GUiBarTest, FillFollowsTheValueAndTheCropStaysInsideTheForeground)
{
    struct Case
    {
        int32_t lMin, lMax, lCur;
        int32_t lFill;
        int iCrop;
    } cases[] = {
        {0, 50, 25, 50, 50},
        {0, 50, 50, 98, 98},
        {0, 50, 0, 2, 2},
        {7, 7, 7, 0, 0},       // equal minimum and maximum fill nothing
        {0, 50, 60, 117, 100}, // beyond the maximum: the crop stops at the width
        {0, 50, -10, -17, 0},  // below the minimum: nothing, never a negative crop
        {INT32_MIN, INT32_MAX, INT32_MAX, 98, 98},
    };
    for (const Case& c : cases)
    {
        GUiBar bar(0, 0, 100, 10, nullptr);
        bar.BorderWidth(2);
        ASSERT_TRUE(bar.Create());
        bar.MinValue(c.lMin);
        bar.MaxValue(c.lMax);
        bar.CurValue(c.lCur);
        EXPECT_EQ(c.lFill, bar.Fill()) << c.lCur;
        EXPECT_EQ(c.iCrop, CropWidth(*bar.Foreground())) << c.lCur;
        EXPECT_EQ(10, CropHeight(*bar.Foreground())) << c.lCur;
    }
}

TEST_F(GUiBarTest, ForegroundIsAChildOneLayerAboveAndCopiesKeepTheValues)
{
    GUiBar bar(3, 4, 100, 10, nullptr);
    EXPECT_EQ(0x2000005u, bar.ClassID());
    ASSERT_NE(nullptr, bar.Foreground());
    EXPECT_EQ(&bar, bar.Foreground()->Parent());
    EXPECT_EQ(GUiRect(0, 0, 99, 9), bar.Foreground()->Rect());
    EXPECT_EQ(bar.GetLayer() + 1, bar.Foreground()->GetLayer());
    bar.MaxValue(10);
    bar.CurValue(5);
    EXPECT_EQ(0u, bar.Foreground()->ResID()) << "no sprite to crop before Create";
    std::unique_ptr<GUiObject> pCopy(bar.Clone());
    auto* pBar = dynamic_cast<GUiBar*>(pCopy.get());
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(10, pBar->MaxValue());
    EXPECT_EQ(5, pBar->CurValue());
    ASSERT_NE(nullptr, pBar->Foreground());
    EXPECT_NE(bar.Foreground(), pBar->Foreground());
    EXPECT_EQ(pBar, pBar->Foreground()->Parent());
}

TEST_F(GUiBarTest, IndicatorBlinksEvery0_6SecondsAndResetRestartsThePhase)
{
    GUiView parent(0, 0, 100, 50, nullptr);
    GUiIndicator caret(5, 5, 2, 16, &parent);
    EXPECT_EQ(0x2000021u, caret.ClassID());
    EXPECT_EQ(parent.GetLayer() + 1, caret.GetLayer());
    parent.Create();
    EXPECT_TRUE(caret.IsTickRegistered());
    EXPECT_EQ(0xFFFFFFu, Pixel(caret, 1, 1));
    struct Step
    {
        double dAdvance;
        bool bReset;
        float fOpacity;
    } steps[] = {
        {0.59, false, 1.0f}, {0.02, false, 0.0f}, {0.3, false, 0.0f},  {0.31, false, 1.0f},
        {0.5, true, 1.0f},   {0.3, false, 1.0f},  {0.31, false, 0.0f},
    };
    for (const Step& s : steps)
    {
        m_Clock.Advance(s.dAdvance);
        if (s.bReset)
        {
            caret.SetImageOpaque(0.0f);
            caret.ResetBlink();
        }
        else
            Tick();
        EXPECT_FLOAT_EQ(s.fOpacity, caret.GetImageOpaque()) << s.dAdvance;
    }
    caret.Color(GUiColor(9, 8, 7));
    EXPECT_EQ(0x090807u, Pixel(caret, 1, 1));

    caret.Enable(FALSE, FALSE);
    const float fBefore = caret.GetImageOpaque();
    m_Clock.Advance(2.0);
    Tick();
    EXPECT_FLOAT_EQ(fBefore, caret.GetImageOpaque()) << "a disabled indicator does not blink";
    caret.ResetBlink();
    EXPECT_FALSE(caret.IsVisible());
}
