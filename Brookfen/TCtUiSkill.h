#pragma once
// The skill screen (58): the player's skills and skill slots.
// Until the screen is built it answers neutrally and counts the redraws asked of it.
#include "Brookfen/TCtUiBase.h"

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
    int m_iSlotRefreshes = 0;
};
