#include "Brookfen/Ui/Trade/TCtUiTradePC.h"

#include "Brookfen/Item/TCtTradeSystem.h"

// Either side may go first: the trade system forgets the screen it found, as the screen forgets it.
TCtUiTradePC::~TCtUiTradePC()
{
    if (m_pTradeSystem)
        m_pTradeSystem->ForgetPCScreen(this);
}

void TCtUiTradePC::OnUiClose()
{
    if (m_pTradeSystem && m_pTradeSystem->IsTrading())
        m_pTradeSystem->CancelTrade();
    m_pOwnOffer = nullptr;
    m_pPartnerOffer = nullptr;
    m_iPartnerMoney = 0;
    Visible(FALSE, TRUE);
}

void TCtUiTradePC::RefreshOffers(const TIsItemList* pOwn, const TIsItemList* pPartner, BOOL bReset)
{
    m_pOwnOffer = pOwn;
    m_pPartnerOffer = pPartner;
    if (bReset)
    {
        m_iOwnMoney = 0;
        m_iPartnerMoney = 0;
        m_sHouseOffer = GUtString();
        Visible(TRUE, TRUE);
    }
    m_bHouseSale = m_pTradeSystem ? m_pTradeSystem->GetHouseSaleInfo(m_sHouseText, m_iHouseValue) : FALSE;
    ResetConfirms();
}
