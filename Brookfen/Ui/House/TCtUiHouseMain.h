#pragma once
// The house main window (screen 37) of the house manager.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtHouseSystem;

class TCtUiHouseMain : public TCtUiBase
{
  public:
    explicit TCtUiHouseMain(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void SetHouseSystem(TCtHouseSystem* /*pSystem*/) {}
    virtual void SetKickOutPressed(int /*bPressed*/) {}
};
