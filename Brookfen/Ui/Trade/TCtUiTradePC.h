#pragma once
// The player-trade screen (51): both offers, the money on the table, the house offer and the two
// confirmation marks. Until the screen is built it keeps what the trade system hands it.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Item/TIsItemRecord.h"

class TCtTradeSystem;

class TCtUiTradePC : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 51,
    };
    explicit TCtUiTradePC(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    ~TCtUiTradePC() override;
    // Closing cancels a running trade first, then forgets both offers.
    void OnUiClose() override;

    virtual void SetTradeSystem(TCtTradeSystem* pSystem) { m_pTradeSystem = pSystem; }
    virtual void SetPartnerName(const GUtString& sName) { m_sPartnerName = sName; }
    virtual void RefreshOffers(const TIsItemList* pOwn, const TIsItemList* pPartner, BOOL bReset);
    virtual void ShowPartnerMoney(int iAmount)
    {
        m_iPartnerMoney = iAmount;
        ResetConfirms();
    }
    virtual void OnHouseOffered(const GUtString& sText)
    {
        m_sHouseOffer = sText;
        ResetConfirms();
    }
    virtual void OnHouseWithdrawn()
    {
        m_sHouseOffer = GUtString();
        ResetConfirms();
    }
    virtual void OnHouseTradeRefused() { ResetConfirms(); }
    virtual void ResetConfirms()
    {
        m_bOwnConfirmed = FALSE;
        m_bPartnerConfirmed = FALSE;
    }
    virtual void SetOwnConfirmed() { m_bOwnConfirmed = TRUE; }
    virtual void SetPartnerConfirmed() { m_bPartnerConfirmed = TRUE; }
    BOOL IsOwnSideLocked() const { return m_bOwnConfirmed; }

    TCtTradeSystem* m_pTradeSystem = nullptr;
    GUtString m_sPartnerName;
    const TIsItemList* m_pOwnOffer = nullptr;
    const TIsItemList* m_pPartnerOffer = nullptr;
    int m_iOwnMoney = 0;
    int m_iPartnerMoney = 0;
    GUtString m_sHouseOffer;
    BOOL m_bHouseSale = FALSE;
    GUtString m_sHouseText;
    int m_iHouseValue = 0;
    BOOL m_bOwnConfirmed = FALSE;
    BOOL m_bPartnerConfirmed = FALSE;
};
