#pragma once
// The inventory (screen 49): the backpack window and the pages of each item location.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiItem : public TCtUiBase
{
  public:
    explicit TCtUiItem(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void BackpackOnOffSwitch() {}
    // 1 when the view is one of the inventory pages.
    virtual int ContainsItem(const GUiView* /*pView*/) const { return 0; }
    virtual BOOL IsBackpackPage(const TCtUiBase* /*pScreen*/) const { return FALSE; }
    virtual BOOL IsContainerPage(const TCtUiBase* /*pScreen*/) const { return FALSE; }
    virtual BOOL IsBankPage(const TCtUiBase* /*pScreen*/) const { return FALSE; }
    virtual BOOL IsAccountBankPage(const TCtUiBase* /*pScreen*/) const { return FALSE; }
};
