#pragma once
// The house style selection window (screen 41): a restyle (mode 1) or the style of a plot bought (mode 0).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiHouseStyleSelect : public TCtUiBase
{
  public:
    explicit TCtUiHouseStyleSelect(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // The size type, the mode, the house or build-area index, the price and the growth level.
    virtual void Open(int /*iSize*/, int /*iMode*/, int /*iIndex*/, int /*iPrice*/, int /*iLevel*/) {}
};
