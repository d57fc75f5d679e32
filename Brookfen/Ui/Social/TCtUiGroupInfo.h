#pragma once
// The party info panel (screen 72).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiGroupInfo : public TCtUiBase
{
  public:
    explicit TCtUiGroupInfo(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Shows the own party's members, or clears and hides the panel.
    virtual void Refresh() {}
};
