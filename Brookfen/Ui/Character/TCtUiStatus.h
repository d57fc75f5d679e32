#pragma once
// The status window (screen 2): its two pages and its second layout.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TPrPlayer;

class TCtUiStatus : public TCtUiBase
{
  public:
    explicit TCtUiStatus(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void SetPage(int /*iPage*/) {}
    virtual int GetPage() const { return 0; }
    virtual BOOL IsSecondLayout() const { return FALSE; }
    virtual void ToggleLayout() {}
    // Shows the guild line (guild name and position title) of the player at once.
    virtual void UpdateGuildInfo(TPrPlayer* /*pPlayer*/) {}
    // Refreshes when it is next shown.
    virtual void SetNeedRefresh(int iFlag) { m_iNeedRefresh = iFlag; }
    int GetNeedRefresh() const { return m_iNeedRefresh; }

  protected:
    int m_iNeedRefresh = 0;
};
