#pragma once
// The OK / Cancel box (screen 4).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiCBInterFace;

class TCtUiCommonDialog : public TCtUiBase
{
  public:
    explicit TCtUiCommonDialog(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void ShowDialog(const GUtString& /*sText*/, TCtUiCBInterFace* /*pRequester*/, BOOL /*bCancel*/,
                            BOOL /*bModal*/, const GUiColor& /*color*/)
    {
    }
};
