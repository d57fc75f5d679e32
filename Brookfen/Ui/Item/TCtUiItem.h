#pragma once
// The inventory (screen 49): the backpack window and the pages of each item location.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TIsItemRecord;

class TCtUiItem : public TCtUiBase
{
  public:
    explicit TCtUiItem(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void BackpackOnOffSwitch() {}
    virtual BOOL IsBackpackOpened() const { return FALSE; }
    virtual void RefreshBackpack() {}
    virtual void RefreshContainer(int /*iContainerID*/) {}
    virtual void RefreshBank() {}
    virtual void RefreshAccountBank() {}
    virtual void OpenContainer(int /*bOpen*/, int /*iContainerID*/) {}
    virtual void OpenBank(int /*bOpen*/) {}
    virtual void OpenAccountBank(int /*bOpen*/) {}
    virtual void NotifyBackpackChanged(int /*bChanged*/) {}
    virtual void NotifyContainerChanged(int /*iContainerID*/, int /*bChanged*/) {}
    virtual void AddBackpackIcon(const TIsItemRecord& /*record*/) {}
    virtual void UpdateBackpackIcon(const TIsItemRecord& /*record*/) {}
    virtual void RemoveBackpackIcon(int /*iColumn*/, int /*iRow*/, int /*iPage*/) {}
    virtual void MoveBackpackIcon(int /*iOldColumn*/, int /*iOldRow*/, int /*iOldPage*/, int /*iColumn*/,
                                  int /*iRow*/, int /*iPage*/)
    {
    }
    virtual void RestoreItemIcon(int /*iColumn*/, int /*iRow*/, int /*iPage*/, int /*iOwnerID*/, int /*iKind*/,
                                 int /*iOtherOwnerID*/, int /*iOtherKind*/)
    {
    }
    // 1 when the view is one of the inventory pages.
    virtual int ContainsItem(const GUiView* /*pView*/) const { return 0; }
    virtual BOOL IsBackpackPage(const TCtUiBase* /*pScreen*/) const { return FALSE; }
    virtual BOOL IsContainerPage(const TCtUiBase* /*pScreen*/) const { return FALSE; }
    virtual BOOL IsBankPage(const TCtUiBase* /*pScreen*/) const { return FALSE; }
    virtual BOOL IsAccountBankPage(const TCtUiBase* /*pScreen*/) const { return FALSE; }
};
