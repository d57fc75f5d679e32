// Player shops of the client's life-skill system: opening and closing the own shop, listing and trading
// with another player's shop, and the trade notices.
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Ui/Trade/TCtUiShop.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TPrPlayer.h"

#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"

#include <string>

namespace
{
// Longest notice a trade text makes; names come from the network.
const size_t kMaxNoticeBytes = 512;

GUtString Decimal(int iValue)
{
    return GUtString(std::to_string(iValue).c_str());
}

// Shared by the sell and the buy shop; the template keeps the concrete message type for the fit
// check. FALSE means only that the name or the offers did not fit. Without a host nothing goes out
// and the result is still TRUE.
template <class M> BOOL SendShopOpening(TCtSkillHost* pHost, M& msg)
{
    if (!TSsFitsItsClass(msg))
    {
        debug_out << "TCtSkillSystem: the shop name or the offers do not fit the message\n";
        return FALSE;
    }
    if (pHost)
        pHost->SendToServer(&msg, TRUE);
    return TRUE;
}
} // namespace

// The items are copied into the message, so the caller's list stays its own. FALSE tells the
// caller that the name or the offers are too large to send.
BOOL TCtSkillSystem::AskOpenSellShop(int iSkillID, int iLevel, const GUtString& sName,
                                     const TSsShopItemList& items)
{
    TSsMsgOpenSellShop msg;
    msg.m_iSkillID = iSkillID;
    msg.m_iLevel = iLevel;
    msg.m_sShopName = sName;
    msg.m_Items = items;
    return SendShopOpening(m_pHost, msg);
}

BOOL TCtSkillSystem::AskOpenBuyShop(int iSkillID, int iLevel, const GUtString& sName,
                                    const TSsShopItemList& items)
{
    TSsMsgOpenBuyShop msg;
    msg.m_iSkillID = iSkillID;
    msg.m_iLevel = iLevel;
    msg.m_sShopName = sName;
    msg.m_Items = items;
    return SendShopOpening(m_pHost, msg);
}

void TCtSkillSystem::AskCloseShop()
{
    TSsMsgCloseShop msg;
    _Send(&msg);
}

// The answer arrives in OnGetShopItemsResult, which fills the listing and decides which window
// opens.
void TCtSkillSystem::AskGetShopItems(int iOwnerOID)
{
    // A player running a shop cannot look at other shops.
    if (m_pPlayer && !m_pPlayer->GetAppearanceAttrObj()->m_sShopName.GetValue().IsEmpty())
        return;
    TSsMsgGetShopItems msg;
    msg.m_iOwnerOID = iOwnerOID;
    _Send(&msg);
}

// Goes to the owner stored by the last listing, not to one the caller names, so a listing must
// have come in before. AskSell works the same way.
void TCtSkillSystem::AskBuy(int iItemID, int iCount)
{
    TSsMsgBuy msg;
    msg.m_iOwnerOID = m_iShopOwnerID;
    msg.m_iItemID = iItemID;
    msg.m_iCount = iCount;
    _Send(&msg);
}

void TCtSkillSystem::AskSell(int iItemID, int iCount)
{
    TSsMsgSell msg;
    msg.m_iOwnerOID = m_iShopOwnerID;
    msg.m_iItemID = iItemID;
    msg.m_iCount = iCount;
    _Send(&msg);
}

// An owner id of 0 means no other player's shop is being visited, as after a listing of the
// player's own shop, and then no request is sent.
void TCtSkillSystem::OnTradeBuy(int iItemID, int iCount)
{
    if (m_iShopOwnerID != 0)
        AskBuy(iItemID, iCount);
}

// Searches the offers of the last listing by the item's unique id. -1 means not on offer, which
// keeps it apart from a price of 0.
int TCtSkillSystem::GetTradePrice(int iItemID) const
{
    for (const TSsShopItem& offer : m_ShopItems)
        if (offer.m_Item.m_iUniqueID == iItemID)
            return offer.m_iPrice;
    return -1;
}

// Stores the listing, then picks one of three ways: the player's own shop, another player's buying
// shop, or another player's selling shop. The first two use the shop screen, the last one the
// trade screen with a list of its own.
void TCtSkillSystem::OnGetShopItemsResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgGetShopItemsResult* pListing = static_cast<TSsMsgGetShopItemsResult*>(pMsg);
    // Copied before the other checks, so GetTradePrice already works on the new offers when a
    // window opens below.
    m_ShopItems = pListing->m_Items;
    m_sShopName = pListing->m_sShopName;
    if (!pListing->m_bPermitted)
    {
        _AddMessage(_GameString(668, "You don't have enough money"), 0);
        return;
    }
    if (!m_pHost)
        return;
    if (pListing->m_iOwnerOID == m_pHost->GetOwnObjectID())
    {
        // Mode 3 shows the player's own selling shop, mode 4 the own buying shop; mode 2 further
        // down is another player's buying shop.
        if (TCtUiShop* pShop = m_pHost->GetShopScreen())
            pShop->OpenShop(0, 0, pListing->m_bSellShop ? 3 : 4, 0);
        // The player cannot trade with the own shop, so OnTradeBuy is switched off by clearing the
        // owner.
        m_iShopOwnerID = 0;
        return;
    }
    if (!pListing->m_bSellShop)
    {
        // The owner is known before the window can take a drop.
        m_iShopOwnerID = pListing->m_iOwnerOID;
        if (TCtUiShop* pShop = m_pHost->GetShopScreen())
            pShop->OpenShop(0, 0, 2, 0);
        return;
    }
    TPrPlayer* pOwner = m_pHost->FindScenePlayer(pListing->m_iOwnerOID);
    if (!pOwner)
        return;
    // The list is made once and then refilled. The trade screen gets a plain pointer to it, so
    // this system has to keep it alive while the window is open.
    if (!m_pVisitList)
        m_pVisitList = std::make_unique<TIsItemList>();
    m_pVisitList->clear();
    for (const TSsShopItem& offer : m_ShopItems)
    {
        TIsItemRecord record = offer.m_Item;
        // The record's own count is replaced by the number on offer. An item with a count of 50 of
        // which 10 are offered shows as 10.
        record.m_iCount = offer.m_iCount;
        m_pVisitList->push_back(record);
    }
    if (TCtUiTradeNPC* pTrade = m_pHost->GetTradeScreen())
    {
        pTrade->OpenTrade(m_pVisitList.get(), dynamic_cast<TCtPlayer*>(pOwner), this, 1, FALSE, TRUE);
        pTrade->SetOwnerName(pOwner->GetName());
    }
    m_iShopOwnerID = pListing->m_iOwnerOID;
}

// Result 1 is the success code and leaves the trade window open for more purchases. Any other
// result shows a reason and closes the window.
void TCtSkillSystem::OnBuyResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgBuyResult* pResult = static_cast<TSsMsgBuyResult*>(pMsg);
    if (pResult->m_iResult == 1)
    {
        _AddMessage(_GameString(988, "購買 ") + pResult->m_sItemName + " X " + Decimal(pResult->m_iCount), 3);
        return;
    }
    GUtString text;
    if (pResult->m_iResult == 2)
        text = _GameString(1859, "Not Have a Ticket");
    else if (pResult->m_iResult == 3)
        text = _GameString(1860, "There is") + _GameString(1859, "Not Have a Ticket");
    else
        text = _GameString(670, "Buy Fail!");
    _AddMessage(text, 3);
    if (TCtUiTradeNPC* pTrade = m_pHost ? m_pHost->GetTradeScreen() : nullptr)
        pTrade->CloseUi();
}

// Success is 0 here, unlike in OnBuyResult, where it is 1. An unknown code frees the shop screen
// but shows no notice.
void TCtSkillSystem::OnSellResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgSellResult* pResult = static_cast<TSsMsgSellResult*>(pMsg);
    // Whatever the result, the shop may take the next drop.
    if (TCtUiShop* pShop = m_pHost ? m_pHost->GetShopScreen() : nullptr)
        pShop->SetWaitReply(0);
    GUtString text;
    switch (pResult->m_iResult)
    {
    case 0:
        // The name comes from the network: joined, never used as or through a format.
        text = _GameString(665, "賣出") + " " + pResult->m_sItemName + " X " + Decimal(pResult->m_iCount);
        break;
    case 1:
        text = _GameString(666, "沒有該物品");
        break;
    case 2:
        text = _GameString(667, "不是要收購的物品");
        break;
    case 3:
        text = _GameString(668, "收購人金錢不足");
        break;
    case 4:
        text = _GameString(669, "超過收購數量");
        break;
    case 5:
        text = _GameString(670, "物品交換失敗");
        break;
    case 6:
        text = _GameString(671, "對方背包已滿");
        break;
    case 7:
        text = _GameString(1324, "商店已不存在，無法完成交易");
        break;
    case 8:
        text = _GameString(672, "不能收購有字首字尾的物品");
        break;
    case 9:
        text = _GameString(1859, "Not Have a TradeTicket");
        break;
    case 10:
        text = _GameString(1860, "There is") + _GameString(1859, "Not Have a TradeTicket");
        break;
    case 11:
        // Shows its notice itself and returns, because the backpack is refreshed as well and the
        // shared notice at the end must not follow.
        _AddMessage(_GameString(1940, "slot not enough."), 3);
        if (m_pHost)
            m_pHost->RefreshBackpack();
        return;
    default:
        return;
    }
    _AddMessage(text, 3);
}

namespace
{
// The item name goes in as an argument, so percent signs inside it are not read as a format.
GUtString OwnerNotice(const GUtString& sFormat, const char* pDefault, const GUtString& sName, int iCount)
{
    // A table format must take exactly the name and the count, else the default is used.
    return GUtCheckedFormat(sFormat.c_str(), SystemText(pDefault).c_str(), kMaxNoticeBytes, sName.c_str(),
                            iCount);
}
} // namespace

void TCtSkillSystem::OnBoughtResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgBoughtResult* pResult = static_cast<TSsMsgBoughtResult*>(pMsg);
    if (pResult->m_sItemName.IsEmpty())
        return;
    // Used twice: as the fallback for the text lookup and as the format to use when the table's
    // text does not take a name and a count. With the default, a name "Ore" and a count of 3 give
    // "Bought Ore × 3 ".
    const char* pDefault = "Bought %s × %d ";
    _AddMessage(OwnerNotice(_GameString(1875, pDefault), pDefault, pResult->m_sItemName, pResult->m_iCount),
                7);
}

void TCtSkillSystem::OnSoldResult(GUtMsg* pMsg, GUtMsgSource)
{
    const TSsMsgSoldResult* pResult = static_cast<TSsMsgSoldResult*>(pMsg);
    // Without an item name there is nothing to report, so the notice is left out.
    if (pResult->m_sItemName.IsEmpty())
        return;
    const char* pDefault = "Sold %s × %d ";
    _AddMessage(OwnerNotice(_GameString(1874, pDefault), pDefault, pResult->m_sItemName, pResult->m_iCount),
                7);
}

void TCtSkillSystem::OnCloseShop(GUtMsg*, GUtMsgSource)
{
    if (TCtUiShop* pShop = m_pHost ? m_pHost->GetShopScreen() : nullptr)
        pShop->Visible(FALSE, TRUE);
}
