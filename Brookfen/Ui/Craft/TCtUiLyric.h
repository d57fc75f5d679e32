#pragma once
// The option (word-spirit) screen (103): mounting, removing and limit-breaking item options.
// Until the screen is built it is never open and keeps what its callers hand it.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiLyric : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 103,
    };
    explicit TCtUiLyric(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual BOOL IsOpened() const { return FALSE; }
    virtual void RefreshItems() { ++m_iItemRefreshes; }
    virtual void SetWaiting(int bWaiting) { m_iWaiting = bWaiting; }
    virtual void ShowOptionResult(int iResult) { m_iOptionResult = iResult; }
    int m_iItemRefreshes = 0;
    int m_iWaiting = 0;
    int m_iOptionResult = -1;
};
