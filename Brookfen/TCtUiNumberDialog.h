#pragma once
// The number dialog (screen 59) and its range.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiCBInterFace;

class TCtUiNumberDialog : public TCtUiBase
{
  public:
    explicit TCtUiNumberDialog(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void ShowDialog(const GUtString& /*sText*/, TCtUiCBInterFace* /*pRequester*/, int /*iContext*/) {}
    virtual void SetRange(int /*iMin*/, int /*iMax*/) {}
};
