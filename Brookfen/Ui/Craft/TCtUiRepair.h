#pragma once
// The repair screen (63): the recipes of a repair-skill level and the item to repair.
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiRepair : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 63,
    };
    explicit TCtUiRepair(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Opens on a repair-skill level: the recipe id, the skill and the level.
    virtual void Open(int iParam, int iSkillID, int iLevel)
    {
        m_iOpenedParam = iParam;
        m_iOpenedSkill = iSkillID;
        m_iOpenedLevel = iLevel;
    }

    int m_iOpenedParam = 0;
    int m_iOpenedSkill = 0;
    int m_iOpenedLevel = 0;
};
