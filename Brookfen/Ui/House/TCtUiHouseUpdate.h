#pragma once
// The house upgrade window (screen 43).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiHouseUpdate : public TCtUiBase
{
  public:
    explicit TCtUiHouseUpdate(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void Open(int /*iHouse*/, int /*iSize*/) {}
};
