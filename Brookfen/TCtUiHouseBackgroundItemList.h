#pragma once
// The house background item list window (screen 46).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiHouseBackgroundItemList : public TCtUiBase
{
  public:
    explicit TCtUiHouseBackgroundItemList(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void Refresh() {}
};
