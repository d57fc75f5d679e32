#pragma once
// The shortcut bar (screen 7): twelve slots per tab.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiShortcut : public TCtUiBase
{
  public:
    explicit TCtUiShortcut(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void UseSlot(int /*iSlot*/) {}
    virtual void SelectTab(int /*iTab*/) {}
    virtual int GetTab() const { return 0; }
    // Enables or disables the slots whose kind bit is in the mask.
    virtual void EnableSlotsByKind(int /*bEnable*/, int /*iKindMask*/) {}
    virtual void RefreshItemCounts() {}
    virtual void LoadShortcuts(int /*bReload*/) {}
};
