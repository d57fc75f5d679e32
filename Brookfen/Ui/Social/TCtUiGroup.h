#pragma once
// The party window (screen 65).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiGroup : public TCtUiBase
{
  public:
    explicit TCtUiGroup(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Shows the own party, or the creation controls when there is none; only while visible.
    virtual void Refresh() {}
};
