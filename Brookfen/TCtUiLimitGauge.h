#pragma once
// The limit gauge (screen 99): four form slots that fold away.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiLimitGauge : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 99,
    };
    explicit TCtUiLimitGauge(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void ToggleFormSlots() {}
    // 1 while folded.
    virtual int IsFolded() const { return 1; }
    // Enters the limit-over state and shows the gauge.
    virtual void ShowLimitOver()
    {
        m_bLimitOver = TRUE;
        Visible(TRUE, TRUE);
    }

    BOOL m_bLimitOver = FALSE;
};
