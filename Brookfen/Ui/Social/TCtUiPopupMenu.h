#pragma once
// The context menus (screen 62): own player, player, pet, build area and house.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiPUMenuBase;

class TCtUiPopupMenu : public TCtUiBase
{
  public:
    explicit TCtUiPopupMenu(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void ShowPopupMenu(int /*iId*/, int /*iKind*/, int /*iX*/, int /*iY*/) {}
    // Whether the menu of that index exists and is shown.
    virtual BOOL IsMenuVisible(int /*iIndex*/) const { return FALSE; }

    enum
    {
        kMenus = 10,
    };
    // The menu of that index once made; null before, and for an index outside 0 to 9.
    TCtUiPUMenuBase* GetMenu(int iIndex) const
    {
        return iIndex >= 0 && iIndex < kMenus ? m_apMenu[iIndex] : nullptr;
    }

  protected:
    TCtUiPUMenuBase* m_apMenu[kMenus] = {};
};
