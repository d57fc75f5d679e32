#pragma once
// The house background item list window (screen 46).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiHouseBackgroundItemList : public TCtUiBase
{
  public:
    explicit TCtUiHouseBackgroundItemList(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // The stand-in counts the refreshes it was asked for.
    virtual void Refresh() { ++m_iRefreshes; }
    int GetRefreshCount() const { return m_iRefreshes; }

  protected:
    int m_iRefreshes = 0;
};
