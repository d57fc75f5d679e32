/*
 * Sends the item mall's requests and keeps what the replies bring: the gold, the goods catalogue
 * and the priced cart. Failed replies for these are reported and leave the stored values as they
 * were; good ones are stored first and then shown if the screen is up. A purchase depends on
 * order: the confirm reply fills the cart, RequestBuyItem orders that cart, and the buy reply is
 * turned into messages by looking its goods up in the catalogue. The lucky bag stands apart, as
 * its pieces go straight to the market screen and are not stored.
 */
#include "Brookfen/Item/TCtMarketSystem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Trade/TCtUiMarket.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtMsgFits.h"

#include <string>

namespace
{
// Goes through std::to_string, so a 64-bit balance is written in full.
GUtString Num(int64_t ll)
{
    return GUtString(std::to_string(ll).c_str());
}
} // namespace

// Each entry ties one message type to one handler, which is what the unchecked casts in the
// handlers rely on. A changed pairing here would make a handler read the wrong type.
GUT_BEGIN_MSG_MAP(TCtMarketSystem)
GUT_MSG_MAP_ENTRY(TMsMsgAskRCReplyGetGold, &TCtMarketSystem::OnReplyGetGold)
GUT_MSG_MAP_ENTRY(TMsMsgAskRCReplyGetItemList, &TCtMarketSystem::OnReplyGetItemList)
GUT_MSG_MAP_ENTRY(TMsMsgAskRCReplyBuyItemConfirm, &TCtMarketSystem::OnReplyBuyItemConfirm)
GUT_MSG_MAP_ENTRY(TMsMsgAskRCReplyBuyItem, &TCtMarketSystem::OnReplyBuyItem)
GUT_MSG_MAP_ENTRY(TMsMsgAskRCReplyTryLuckybag, &TCtMarketSystem::OnReplyTryLuckybag)
GUT_END_MSG_MAP()

TCtMarketSystem::TCtMarketSystem(GDsApp* pApp) : TCtItemServiceSystem(pApp, kFirstMsgID, kLastMsgID)
{
    // The message types are registered with the factory during construction, before this object
    // sends a request.
    TMsRegisterMarketMessages(GetMsgFactory());
}

TCtMarketSystem::~TCtMarketSystem() = default;

// ---------------------------------------------------------------------------------------------------------
// Reaching the game.

TCtUiMarket* TCtMarketSystem::_Market()
{
    // The cast gives null when the screen is missing or of another type, so callers test the
    // result before using it.
    return dynamic_cast<TCtUiMarket*>(_GetScreen(kMarketScreen));
}

TCtUiMarketBuyConfirm* TCtMarketSystem::_BuyConfirm()
{
    return dynamic_cast<TCtUiMarketBuyConfirm*>(_GetScreen(kBuyConfirmScreen));
}

// ---------------------------------------------------------------------------------------------------------
// Requests and queries.

void TCtMarketSystem::RequestGetGold()
{
    TMsMsgAskCRRequestGetGold msg;
    _Send(&msg);
}

void TCtMarketSystem::RequestGetItemList()
{
    // A catalogue already held is not fetched again, and this call then sends nothing. After an
    // empty or failed first reply the list is still empty, so the next call asks again.
    if (!m_vGoods.empty())
        return;
    TMsMsgAskCRRequestGetItemList msg;
    _Send(&msg);
}

void TCtMarketSystem::RequestBuyItemConfirm(const std::vector<int>& vGoodsIDs)
{
    if (vGoodsIDs.empty())
        return;
    TMsMsgAskCRRequestBuyItemConfirm msg;
    msg.m_vGoodsIDs = vGoodsIDs;
    // A list longer than the message holds is refused here, with the player told, not cut by the link.
    if (!GUtMsgFitsMaxSize(msg))
    {
        _AddMessage(_GameString(1655, "Many buy items"), 3);
        return;
    }
    _Send(&msg);
}

// Takes no list from the caller: it orders the cart from the last good confirm reply. Call it
// after that reply, so that what is ordered is what was priced.
void TCtMarketSystem::RequestBuyItem()
{
    TMsMsgAskCRRequestBuyItem msg;
    msg.m_vGoodsIDs = m_vCart;
    _Send(&msg);
}

void TCtMarketSystem::RequestTryLuckybag(int iItemID)
{
    // 65535 is still sent; 65536 and negative IDs return without a message.
    if (iItemID < 0 || iItemID > 0xFFFF)
        return; // the field has 16 bits
    TMsMsgAskCRRequestTryLuckybag msg;
    msg.m_iItemID = iItemID;
    _Send(&msg);
}

int TCtMarketSystem::CountGoods(int16_t iTab, int16_t iSubTab) const
{
    int n = 0;
    for (const TMsGoodsRecord& g : m_vGoods)
        if (g.m_iTab == iTab && g.m_iSubTab == iSubTab)
            ++n;
    return n;
}

// Matches are added to the end of the list in catalogue order. The caller clears it first when
// changing tabs, or the old entries remain.
void TCtMarketSystem::GetGoodsList(int16_t iTab, int16_t iSubTab, std::vector<TMsGoodsRecord>& out) const
{
    for (const TMsGoodsRecord& g : m_vGoods)
        if (g.m_iTab == iTab && g.m_iSubTab == iSubTab)
            out.push_back(g);
}

// Returns a copy, so it stays valid when a new catalogue replaces the old one. An unknown ID gives
// a default record, not an error.
TMsGoodsRecord TCtMarketSystem::GetGoods(int iGoodsID) const
{
    for (const TMsGoodsRecord& g : m_vGoods)
        if (g.m_iGoodsID == iGoodsID)
            return g;
    return TMsGoodsRecord();
}

// The same item can be sold in several pack sizes, so both item and count must match. The first
// match wins, and 0 means none was found.
int TCtMarketSystem::FindGoodsId(int iItemID, int iCount) const
{
    for (const TMsGoodsRecord& g : m_vGoods)
        if (g.m_iItemID == iItemID && g.m_iCount == (uint16_t)iCount)
            return g.m_iGoodsID;
    return 0;
}

GUtString TCtMarketSystem::GetResultText(int iResult)
{
    // A row holds the result code, the string ID, the fallback text and a flag that is set on just
    // those rows whose text contains %s. Keep flag and text in step when adding a row.
    static const ResultRow kRows[] = {
        {1, 1657, "%s now maintenance.", true}, {2, 1658, "access error gw.", false},
        {3, 1659, "load error money.", false},  {4, 1660, "item notting.", false},
        {5, 1107, "Not enough money.", false},  {6, 1643, "%s short interval error.", true},
        {7, 1106, "add item error.", false},    {8, 1662, "buy item notting.", false},
        {9, 1663, "update store.", false},      {10, 1655, "buy item list over.", false},
        {11, 1867, "cart buy err.", false},
    };
    return _ResultText(iResult, kRows, 1836, "market");
}

// The gold, list and purchase handlers call this before touching their stored values and stop when
// it returns true.
bool TCtMarketSystem::_Failed(int iResult)
{
    return _ShowFailure(GetResultText(iResult));
}

// ---------------------------------------------------------------------------------------------------------
// Replies.

void TCtMarketSystem::OnReplyGetGold(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMsMsgAskRCReplyGetGold*>(pMsg);
    if (_Failed(p->m_iResult))
        return;
    // Stored before the screen is looked up, so GetGold is up to date even when the market is not
    // open.
    m_iGold = p->m_iGold;
    if (TCtUiMarket* pScreen = _Market())
        pScreen->ShowMoney(m_iGold);
}

void TCtMarketSystem::OnReplyGetItemList(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMsMsgAskRCReplyGetItemList*>(pMsg);
    if (_Failed(p->m_iResult))
        return;
    // The new list replaces the old one whole and is in place before the page is drawn.
    m_vGoods = p->m_vGoods;
    p->m_vGoods.clear();
    if (TCtUiMarket* pScreen = _Market())
    {
        pScreen->ShowPage();
        pScreen->RefreshPageText();
    }
}

void TCtMarketSystem::OnReplyBuyItemConfirm(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMsMsgAskRCReplyBuyItemConfirm*>(pMsg);
    if (_Failed(p->m_iResult))
        return;
    // The cart is taken from the reply, not from the request, so cart and total come from the same
    // answer.
    m_vCart = p->m_vGoodsIDs;
    m_iCartTotal = p->m_iTotalPrice;
    p->m_vGoodsIDs.clear();
    if (TCtUiMarketBuyConfirm* pScreen = _BuyConfirm())
    {
        // Closing first means a confirmation already on show is opened anew with the new cart and
        // total.
        pScreen->CloseUi();
        pScreen->OpenConfirm(m_vCart, m_iCartTotal);
    }
}

void TCtMarketSystem::OnReplyBuyItem(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMsMsgAskRCReplyBuyItem*>(pMsg);
    if (_Failed(p->m_iResult))
        return;
    if (TCtUiMarketBuyConfirm* pConfirm = _BuyConfirm())
        pConfirm->CloseUi();
    TCtUiMarket* pScreen = _Market();
    if (pScreen)
        pScreen->OnBuyDone();
    // Kept in 64 bits: a long list of prices must not wrap the balance shown.
    int64_t llBalance = p->m_iBalance;
    const GUtString sBP = _GameString(1100, "BP");
    for (int iGoodsID : p->m_vGoodsIDs)
    {
        const TMsGoodsRecord g = GetGoods(iGoodsID);
        const TIsItemTableEntry* pRow = _ItemRow(g.m_iItemID);
        // Without an item row there is no name to show, so the entry gets neither a message nor a
        // place in the history.
        if (!pRow)
            continue;
        GUtString s = _GameString(1105, "buy success.") + " " + pRow->m_sName;
        // A single piece shows just its name; a pack of 5 gets "x5" after it.
        if (g.m_iCount > 1)
            s += GUtString("x") + Num(g.m_iCount);
        s += GUtString(" (") + Num(llBalance) + sBP + "->" + Num(llBalance - g.m_iPrice) + sBP + ")";
        _AddMessage(s, 3);
        llBalance -= g.m_iPrice;
        if (pScreen)
            pScreen->AddBuyHistory(iGoodsID);
    }
    p->m_vGoodsIDs.clear();
    // Saved once after the loop, when the bought goods have been added, and not once for each
    // item.
    if (pScreen)
        pScreen->SaveBuyHistory();
}

void TCtMarketSystem::OnReplyTryLuckybag(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMsMsgAskRCReplyTryLuckybag*>(pMsg);
    // The pieces are tried on in the order they arrive. With no market screen the reply has no
    // effect.
    if (TCtUiMarket* pScreen = _Market())
        for (int iItemID : p->m_vItemIDs)
            pScreen->TryOnItem(iItemID);
    p->m_vItemIDs.clear();
}
