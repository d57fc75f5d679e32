#pragma once
// The fortune box screen (101): box tabs, 12 prize rows and four box buttons. Until the screen is built it
// answers the fortune system neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiFortune : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 101,
        kPrizeRows = 12,
    };
    explicit TCtUiFortune(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void RefreshBoxes() {}
    virtual void SetPrizeScroll(int /*iPosition*/) {}
    virtual void RefreshPrizes() {}
    virtual void ShowPrize(int /*iItemID*/, const GUtString& /*sText*/) {}
};
