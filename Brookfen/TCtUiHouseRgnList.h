#pragma once
// The housing region list window (screen 34).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiHouseRgnList : public TCtUiBase
{
  public:
    explicit TCtUiHouseRgnList(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void AddRegion(int /*iRegion*/) {}
};
