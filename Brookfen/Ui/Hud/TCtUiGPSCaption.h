#pragma once
// The mini-map caption (screen 8), which shows or hides the small map.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiGPSCaption : public TCtUiBase
{
  public:
    explicit TCtUiGPSCaption(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void GPSMapOnOffSwitch() {}
};
