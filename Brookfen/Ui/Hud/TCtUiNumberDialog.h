#pragma once
// The number dialog (screen 59) and its range.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiDragInfo;
class TCtUiCBInterFace;

class TCtUiNumberDialog : public TCtUiBase
{
  public:
    explicit TCtUiNumberDialog(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // The dialog keeps its own copy of the drag information and hands it back with the answer.
    virtual void ShowDialog(int /*iInitial*/, BOOL /*bModal*/, TCtUiCBInterFace* /*pRequester*/,
                            const GUiDragInfo* /*pInfo*/)
    {
    }
    virtual void SetRange(int /*iMin*/, int /*iMax*/) {}
};
