#pragma once
// The player-shop screen (68): setting up a shop, the own shop and other players' buy shops.
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>
class TCtUiShop : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 68,
    };
    explicit TCtUiShop(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void OnUiClose() override { Visible(FALSE, TRUE); }
    // Modes: 0 / 1 setting up a sell / buy shop, 2 another player's buy shop, 3 / 4 the own sell / buy shop.
    virtual void Open(int iSkillID, int iLevel, int iMode, int iParam)
    {
        m_Opened.push_back({iSkillID, iLevel, iMode, iParam});
        Visible(TRUE, TRUE);
    }
    virtual void SetWaiting(BOOL bWaiting) { m_bWaiting = bWaiting; }

    struct Opening
    {
        int iSkillID, iLevel, iMode, iParam;
    };
    std::vector<Opening> m_Opened;
    BOOL m_bWaiting = FALSE;
};
