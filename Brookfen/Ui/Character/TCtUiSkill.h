#pragma once
// The skill screen (58): the player's skills and skill slots.
// Until the screen is built it answers neutrally and counts the redraws asked of it.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class TCtUiSkill : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 58,
    };
    explicit TCtUiSkill(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // After the skill-slot count changed.
    virtual void RefreshSkillSlots() { ++m_iSlotRefreshes; }
    // The waiting state of a learn request; the visible page again (0 keeps the scroll position).
    virtual void SetWaiting(BOOL bWaiting) { m_bWaiting = bWaiting; }
    virtual void RefreshSkillPage(BOOL bReset) { m_vPageRefreshes.push_back(bReset); }
    int m_iSlotRefreshes = 0;
    BOOL m_bWaiting = FALSE;
    std::vector<BOOL> m_vPageRefreshes;
};
