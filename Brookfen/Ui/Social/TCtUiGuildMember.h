#pragma once
// The guild member window (screen 16): the member page's eight rows and its page buttons.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiGuildMember : public TCtUiBase
{
  public:
    explicit TCtUiGuildMember(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // The page shown, counted from 0.
    virtual int GetPageIndex() const { return 0; }
    // Fills the rows from the guild system's member page.
    virtual void RefreshRows() {}
    // Refreshes when it is next shown.
    virtual void SetNeedRefresh(int iFlag) { m_iNeedRefresh = iFlag; }
    int GetNeedRefresh() const { return m_iNeedRefresh; }
    // Blocks the buttons while a confirmation is open; 0 frees them.
    virtual void SetWaitConfirm(int iFlag) { m_iWaitConfirm = iFlag; }
    int GetWaitConfirm() const { return m_iWaitConfirm; }

  protected:
    int m_iNeedRefresh = 0;
    int m_iWaitConfirm = 0;
};
