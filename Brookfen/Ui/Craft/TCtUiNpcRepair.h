#pragma once
// The NPC repair screen (92): repairs for money.
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiNpcRepair : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 92,
    };
    explicit TCtUiNpcRepair(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    int m_iValue = 0;
    // The item list is drawn from the inventory; the system asks again after a change.
    virtual void RefreshItems() { ++m_iItemRefreshes; }
    int m_iItemRefreshes = 0;
};
