#pragma once
// The repair-shop set-up screen (69).
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>
class TCtUiOpenRepairShop : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 69,
    };
    explicit TCtUiOpenRepairShop(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Sets up a repair shop with the own player's repair recipes.
    virtual void Open(int iSkillID, int iLevel, int iParam, const TCtRepairSkillList& recipes)
    {
        m_Opened.push_back({iSkillID, iLevel, iParam, recipes});
        Visible(TRUE, TRUE);
    }
    // The server's answer to the own repair shop: TRUE when it is open.
    virtual void OnOpenResult(BOOL bSuccess) { m_Results.push_back(bSuccess); }

    struct Opening
    {
        int iSkillID, iLevel, iParam;
        TCtRepairSkillList recipes;
    };
    std::vector<Opening> m_Opened;
    std::vector<BOOL> m_Results;
};
