#pragma once
// The second guild kind's screens: information (screen 18), members (19) and bulletin (20). Until the
// screens are built they hold their slots and take what the guild system calls.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiNGuildInfo : public TCtUiBase
{
  public:
    explicit TCtUiNGuildInfo(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Shows the guild system's data again.
    virtual void RefreshInfo() {}
};

class TCtUiNGuildMember : public TCtUiBase
{
  public:
    explicit TCtUiNGuildMember(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void RefreshMemberList(int /*iFlag*/) {}
    // Refreshes when it is next shown.
    virtual void SetNeedRefresh(int iFlag) { m_iNeedRefresh = iFlag; }
    int GetNeedRefresh() const { return m_iNeedRefresh; }
    // 1 while its kick, leader or leave question is open: its controls stay locked.
    virtual void SetWaitConfirm(int iFlag) { m_iWaitConfirm = iFlag; }
    int GetWaitConfirm() const { return m_iWaitConfirm; }

  protected:
    int m_iNeedRefresh = 0;
    int m_iWaitConfirm = 0;
};

class TCtUiNGuildBulletin : public TCtUiBase
{
  public:
    explicit TCtUiNGuildBulletin(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void RefreshBulletin() {}
};
