#pragma once
// Gauges and the blinking caret block. A bar is a background view with a foreground child whose visible
// width follows a value between a minimum and a maximum; an indicator is a block of solid colour that
// blinks by its image opacity.
#include "KLib/UI/GUiView.h"

#include <cstdint>

class GUiBar : public GUiView
{
  public:
    GUiBar(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    GUiBar(const GUiBar& o);
    ~GUiBar() override;

    uint32_t ClassID() const override { return 0x2000005; }
    GUiObject* Clone() const override { return new GUiBar(*this); }
    void Scale(float fX, float fY) override;

    void SetFgImage(const GUtString& sName, int iParameter);
    void SetFgImageColorKey(const GUiColor& color, BOOL bOn);
    void SetFgOpaque(float fOpacity);
    int32_t MinValue() const { return m_lMinValue; }
    void MinValue(int32_t l);
    int32_t MaxValue() const { return m_lMaxValue; }
    void MaxValue(int32_t l);
    int32_t CurValue() const { return m_lCurValue; }
    void CurValue(int32_t l);
    GUiView* Foreground() const { return m_pForeground; }
    // (current - min) x (W - 2 border) / (max - min) + border, 0 when max equals min; not clamped.
    int32_t Fill() const;

  protected:
    void _Update();

    GUiView* m_pForeground = nullptr;
    int32_t m_lMinValue = 0;
    int32_t m_lMaxValue = 0;
    int32_t m_lCurValue = 0;
};

class GUiIndicator : public GUiView
{
  public:
    GUiIndicator(int iX, int iY, int iWidth, int iHeight, GUiView* pParent = nullptr);
    ~GUiIndicator() override = default;

    uint32_t ClassID() const override { return 0x2000021; }
    BOOL Create() override;
    int OnTick(int iTicks) override;

    void Color(const GUiColor& c);
    void ResetBlink();

  private:
    BOOL m_bRegistered = FALSE;
};
