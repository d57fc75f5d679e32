#pragma once
// The automatic game-master window (screen 28).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiAutoGM : public TCtUiBase
{
  public:
    explicit TCtUiAutoGM(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Whether the view is its input field.
    virtual BOOL IsInputView(const GUiView* /*pView*/) const { return FALSE; }
};
