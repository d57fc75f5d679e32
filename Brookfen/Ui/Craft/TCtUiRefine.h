#pragma once
// The refining screen (64): the item to refine and its support items.
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiRefine : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 64,
    };
    explicit TCtUiRefine(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    int m_iRefineValue = 0;
    // The item list is drawn from the inventory; the system asks again after a change.
    virtual void RefreshItems() { ++m_iItemRefreshes; }
    int m_iItemRefreshes = 0;
};
