#pragma once
// The recruitment board (screen 93).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiGroupRecruit : public TCtUiBase
{
  public:
    explicit TCtUiGroupRecruit(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Clears the selection and redraws the rows; with 1 asks for the current page again first.
    virtual void Refresh(int /*bRequest*/) {}
    // The board's caption after the own party is dismissed or left.
    virtual void SetRecruitCaption(BOOL /*bOn*/) {}
};
