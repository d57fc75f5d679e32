#pragma once
// The making screen (61): recipes of a making-skill level, the count and the make request.
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiMake : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 61,
    };
    explicit TCtUiMake(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // When open, rebuilds its lists and sets its count field to 1.
    virtual void Refresh()
    {
        if (IsVisible())
            m_iCount = 1;
        ++m_iRefreshes;
    }
    // Opens on the recipes of a making-skill level: the recipe id, the skill and the level.
    virtual void Open(int iParam, int iSkillID, int iLevel)
    {
        m_iOpenedParam = iParam;
        m_iOpenedSkill = iSkillID;
        m_iOpenedLevel = iLevel;
    }
    virtual void SetWaiting(BOOL bWaiting) { m_bWaiting = bWaiting; }
    BOOL IsWaiting() const { return m_bWaiting; }

    BOOL m_bWaiting = FALSE;
    int m_iCount = 0;
    int m_iRefreshes = 0;
    int m_iOpenedParam = 0;
    int m_iOpenedSkill = 0;
    int m_iOpenedLevel = 0;
};
