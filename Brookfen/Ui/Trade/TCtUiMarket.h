#pragma once
// The cash market (screen 21) and its purchase confirmation (screen 100). Until the screens are built
// they answer the market system neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class TCtUiMarket : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 21,
    };
    explicit TCtUiMarket(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void SetGold(int /*iGold*/) {}
    virtual void RefreshGoods() {}
    virtual void RefreshPageText() {}
    virtual void ClearCart() {}
    virtual void AddBuyHistory(int /*iGoodsID*/) {}
    virtual void SaveBuyHistory() {}
    virtual void TryOnItem(int /*iItemID*/) {}
};

class TCtUiMarketBuyConfirm : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 100,
    };
    explicit TCtUiMarketBuyConfirm(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void OnUiClose() override { Visible(FALSE, TRUE); }
    virtual void ShowConfirm(const std::vector<int>& /*vGoodsIDs*/, int /*iTotal*/) { Visible(TRUE, TRUE); }
};
