#pragma once
// The house item editor (screen 38) of the house manager.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtHouseSystem;

class TCtUiHouseItemEdit : public TCtUiBase
{
  public:
    explicit TCtUiHouseItemEdit(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void SetHouseSystem(TCtHouseSystem* /*pSystem*/) {}
};
