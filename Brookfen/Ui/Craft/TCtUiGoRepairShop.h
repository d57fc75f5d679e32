#pragma once
// The visitor window of another player's repair shop (70).
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

#include "Brookfen/Fight/TSsSkillSystemMsg.h"

#include <utility>
#include <vector>
class TCtUiGoRepairShop : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 70,
    };
    explicit TCtUiGoRepairShop(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Ignored while already open on a shop.
    virtual void Open(int iOwnerOID, const TSsRepairShopPrices& prices)
    {
        if (m_bOpen)
            return;
        m_bOpen = TRUE;
        m_iOwnerOID = iOwnerOID;
        m_Prices = prices;
    }
    BOOL IsOpen() const { return m_bOpen; }
    virtual void OnRepairResult(int iItemID, int iResult) { m_Results.push_back({iItemID, iResult}); }

    BOOL m_bOpen = FALSE;
    int m_iOwnerOID = 0;
    TSsRepairShopPrices m_Prices;
    std::vector<std::pair<int, int>> m_Results;
};
