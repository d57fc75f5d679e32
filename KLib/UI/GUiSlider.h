#pragma once
// A control whose icon is dragged along a straight line between two points, mapping its place to a value
// between a minimum and a maximum; and the scroll bar, a slider along its width or height with optional
// decrease and increase buttons, a step, a page step and an optional reversed direction, which tells its
// parent whenever its value changes.
#include "KLib/UI/GUiTouch.h"

class GUiSlider;

// Touch down and up from the slider's icon start and end a drag; a left drag on the slider moves it.
class GUiSliderEventHandler : public GUiViewEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiSliderEventHandler& Shared();

  protected:
    int32_t m_lLastValue = 0;
};

class GUiSlider : public GUiControl
{
  public:
    GUiSlider(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    GUiSlider(const GUiSlider&) = delete;
    GUiSlider& operator=(const GUiSlider&) = delete;
    ~GUiSlider() override;

    uint32_t ClassID() const override { return 0x2000019; }
    GUiObject* Clone() const override { return nullptr; }
    BOOL Create() override;
    int OnMouseOut(const GUiEvent& e) override;

    void Icon(GUiTouch* pIcon);
    GUiTouch* Icon() const { return m_pIcon; }
    void IconRange(const GUiPoint& start, const GUiPoint& end);
    const GUiPoint& IconRangeStart() const { return m_RangeStart; }
    const GUiPoint& IconRangeEnd() const { return m_RangeEnd; }
    void MinValue(int32_t l);
    int32_t MinValue() const { return m_lMin; }
    void MaxValue(int32_t l);
    int32_t MaxValue() const { return m_lMax; }
    void CurValue(int32_t l);
    int32_t CurValue() const { return m_lCur; }
    void IconXOffset(int i) { m_iIconXOffset = i; }
    int IconXOffset() const { return m_iIconXOffset; }
    void IconYOffset(int i) { m_iIconYOffset = i; }
    int IconYOffset() const { return m_iIconYOffset; }
    BOOL IsDragging() const { return m_bDragging; }

    void OnIconDown(const GUiEvent& e);
    void OnIconUp(const GUiEvent& e);
    void OnIconDrag(const GUiEvent& e);
    // A touch control that goes is no longer any slider's icon or button.
    static void ForgetTouch(const GUiTouch* pTouch);

  protected:
    virtual void _ForgetTouch(const GUiTouch* pTouch);
    void _PlaceIcon();
    void _ValueFromIcon();

    GUiTouch* m_pIcon = nullptr;
    GUiPoint m_RangeStart;
    GUiPoint m_RangeEnd;
    GUiPoint m_DragPoint;
    BOOL m_bDragging = FALSE;
    int32_t m_lMin = 0;
    int32_t m_lMax = 100;
    int32_t m_lCur = 0;
    int m_iIconXOffset = 0;
    int m_iIconYOffset = 0;
};

class GUiScrollBar : public GUiSlider, public GUiSliderEventHandler
{
  public:
    GUiScrollBar(int iX, int iY, int iWidth, int iHeight, BOOL bVertical, BOOL bReversed, GUiView* pParent,
                 int32_t lMin, int32_t lMax);
    ~GUiScrollBar() override;

    uint32_t ClassID() const override { return 0x2000011; }
    BOOL Create() override;
    // Page clicks and button presses change the value before the slider's own handling.
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;

    void Icon(GUiTouch* pIcon);
    using GUiSlider::Icon;
    void BarImage(int iWidth, int iHeight, const GUtString& sImage, int iIndex, BOOL bFlag = FALSE,
                  const GUiColor& colorKey = GUiColor_Purple);
    void ButtonImage(int iWidth1, int iHeight1, const GUtString& sImage1, int iIndex1, BOOL bFlag1,
                     int iWidth2, int iHeight2, const GUtString& sImage2, int iIndex2, BOOL bFlag2,
                     const GUiColor& colorKey = GUiColor_Purple);
    void ButtonIcons(GUiTouch* pDecrease, GUiTouch* pIncrease);
    GUiTouch* DecreaseIcon() const { return m_pDecrease; }
    GUiTouch* IncreaseIcon() const { return m_pIncrease; }
    void StepValue(int iStep, int iPageStep)
    {
        m_iStep = iStep;
        m_iPageStep = iPageStep;
    }
    int StepValue() const { return m_iStep; }
    int StepValue2() const { return m_iPageStep; }
    // 0 becomes minimum + 1; a reversed bar keeps the value seen from its end.
    void MaxValue(int32_t l);
    using GUiSlider::MaxValue;
    // A reversed bar shows its value from the end.
    void CurValue(int32_t l);
    int32_t CurValue() const;
    BOOL IsVertical() const { return m_bVertical; }
    BOOL IsReversed() const { return m_bReversed; }

  protected:
    void _ForgetTouch(const GUiTouch* pTouch) override;

  private:
    // The value through the value view, kept inside the range; an event when it changed.
    void _ChangeValue(int32_t lNew);

    GUiTouch* m_pDecrease = nullptr;
    GUiTouch* m_pIncrease = nullptr;
    BOOL m_bVertical;
    BOOL m_bReversed;
    int m_iStep = 1;
    int m_iPageStep = 5;
    BOOL m_bOwnsIcon = TRUE;
    BOOL m_bOwnsButtons = FALSE;
};
