#pragma once
// The synthesis screen (114): items combined into another.
// Until the screen is built it counts the item-list refreshes asked of it.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiSynthesis : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 114,
    };
    explicit TCtUiSynthesis(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void RefreshItems() { ++m_iItemRefreshes; }
    int m_iItemRefreshes = 0;
};
