#pragma once
// The options screen (screen 89): sound channels and the new-player-tip switch.
// Until the screen is built it holds its slot and keeps the switch the system menu hands it.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiOption : public TCtUiBase
{
  public:
    TCtUiOption(int iX, int iY, BOOL bVisible, GUiView* pParent)
        : TCtUiBase(iX, iY, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, bVisible, pParent)
    {
    }
    // The system menu copies the new-player-tip system's flag in before it toggles the screen.
    void SetNewbieTip(int bOn) { m_bNewbieTip = bOn; }
    void SetNewPlayerTipEnabled(int bOn) { SetNewbieTip(bOn); }
    int GetNewbieTip() const { return m_bNewbieTip; }

  protected:
    int m_bNewbieTip = 0;
};
