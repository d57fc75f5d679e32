#pragma once
// The guild information window (screen 15).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiGuildInfo : public TCtUiBase
{
  public:
    explicit TCtUiGuildInfo(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Whether the view is its input field.
    virtual BOOL IsInputView(const GUiView* /*pView*/) const { return FALSE; }
    // Shows the guild system's data again.
    virtual void Refresh() {}
    // Refreshes when it is next shown.
    virtual void SetNeedRefresh(int iFlag) { m_iNeedRefresh = iFlag; }
    int GetNeedRefresh() const { return m_iNeedRefresh; }

  protected:
    int m_iNeedRefresh = 0;
};
