/*
 * Runs the client side of shop trades with NPCs and of trades between two players. Requests are
 * checked, filled with the current ids and sent; the visible result comes later, when the message
 * map calls the handler for the server's reply, which updates the goods or offer lists and the
 * trade screens. Both kinds of trade share m_iCurrTradeID, while m_iCurrTargetOID names the other
 * player. A trade must first be accepted or started by the server, because later requests carry
 * the id it gave. Screens may be missing, so handlers test for them.
 */
#include "Brookfen/Item/TCtTradeSystem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTradePC.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtLog.h"

#include <string>

namespace
{
const char kTitle[] = "TCtTradeSystem";

// Takes 64 bits so that a uint32_t argument keeps its value. Callers that want a price or code
// shown unsigned cast it before the call.
GUtString Num(int64_t ll)
{
    return GUtString(std::to_string(ll).c_str());
}
} // namespace

// Each handler casts its message to the type named in its entry without a check, so an entry and
// the static_cast in its handler must be changed together.
GUT_BEGIN_MSG_MAP(TCtTradeSystem)
GUT_MSG_MAP_ENTRY(TTdMsgRejectNpcTrade, &TCtTradeSystem::_OnRejectNpcTrade)
GUT_MSG_MAP_ENTRY(TTdMsgAcceptNpcTrade, &TCtTradeSystem::_OnAcceptNpcTrade)
GUT_MSG_MAP_ENTRY(TTdMsgBuyItemFail, &TCtTradeSystem::_OnBuyItemFail)
GUT_MSG_MAP_ENTRY(TTdMsgBuyItemOK, &TCtTradeSystem::_OnBuyItemOK)
GUT_MSG_MAP_ENTRY(TTdMsgSellItemFail, &TCtTradeSystem::_OnSellItemFail)
GUT_MSG_MAP_ENTRY(TTdMsgSellItemOK, &TCtTradeSystem::_OnSellItemOK)
GUT_MSG_MAP_ENTRY(TTdMsgFinishNPCTrade, &TCtTradeSystem::_OnFinishNPCTrade)
GUT_MSG_MAP_ENTRY(TTdMsgRequestPCTrade_2, &TCtTradeSystem::_OnRequestPCTrade)
GUT_MSG_MAP_ENTRY(TTdMsgRejectPCTrade, &TCtTradeSystem::_OnRejectPCTrade)
GUT_MSG_MAP_ENTRY(TTdMsgStartPCTrading, &TCtTradeSystem::_OnStartPCTrading)
GUT_MSG_MAP_ENTRY(TTdMsgPCAddItem_2, &TCtTradeSystem::_OnPCAddItem)
GUT_MSG_MAP_ENTRY(TTdMsgPCRemoveItem, &TCtTradeSystem::_OnPCRemoveItem)
GUT_MSG_MAP_ENTRY(TTdMsgPCUpdateMoney, &TCtTradeSystem::_OnPCUpdateMoney)
GUT_MSG_MAP_ENTRY(TTdMsgPCConfirm_1, &TCtTradeSystem::_OnPCConfirm)
GUT_MSG_MAP_ENTRY(TTdMsgPCCancelTrade, &TCtTradeSystem::_OnPCCancelTrade)
GUT_MSG_MAP_ENTRY(TTdMsgPCCloseDealFail, &TCtTradeSystem::_OnPCCloseDealFail)
GUT_MSG_MAP_ENTRY(TTdMsgPCCloseDealOK, &TCtTradeSystem::_OnPCCloseDealOK)
GUT_MSG_MAP_ENTRY(TTdMsgPCTradeFail, &TCtTradeSystem::_OnPCTradeFail)
GUT_MSG_MAP_ENTRY(TTdMsgPCSellHouse_2, &TCtTradeSystem::_OnPCSellHouse)
GUT_MSG_MAP_ENTRY(TTdMsgPCCancelSellHouse, &TCtTradeSystem::_OnPCCancelSellHouse)
GUT_MSG_MAP_ENTRY(TTdMsgRecycleBuyItemFail, &TCtTradeSystem::_OnRecycleBuyItemFail)
GUT_MSG_MAP_ENTRY(TTdMsgRecycleBuyItemOK, &TCtTradeSystem::_OnRecycleBuyItemOK)
GUT_MSG_MAP_ENTRY(TTdMsgRecycleSellItemFail, &TCtTradeSystem::_OnRecycleSellItemFail)
GUT_MSG_MAP_ENTRY(TTdMsgRecycleSellItemOK, &TCtTradeSystem::_OnRecycleSellItemOK)
GUT_END_MSG_MAP()

TCtTradeSystem::TCtTradeSystem(GDsApp* pApp) : TTdTradeSystem(pApp)
{
    TTdRegisterTradeMessages(GetMsgFactory());
}

TCtTradeSystem::~TCtTradeSystem()
{
    // Reads the cached pointer, because _PCScreen() could look the screen up and hook this dying
    // system to it. The comparison leaves the screen alone when another system has taken it over
    // since.
    if (m_pPCScreen && m_pPCScreen->GetTradeSystem() == this)
        m_pPCScreen->SetTradeSystem(nullptr);
}

// The stage's loading runs once per system, so a missing screen is looked for again when it is needed
// instead of keeping the system disabled.
void TCtTradeSystem::OnInitialize()
{
    ClearTradeState();
    // These two calls are made for their side effect: they fill the cached screen pointers, and
    // _PCScreen() also hooks this system to its screen. A null result is ignored.
    _NPCScreen();
    _PCScreen();
    Enable();
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the game.

TCtUiBase* TCtTradeSystem::_GetScreen(int iID)
{
    // Any missing link, from the stage to the UI system, ends in null. Callers that need a certain
    // class use dynamic_cast, so a screen of the wrong class is treated as absent too.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtTradeSystem::_AddMessage(const GUtString& sText, int iKind)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iKind);
}

GUtString TCtTradeSystem::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

BOOL TCtTradeSystem::_HasStub()
{
    // An application that is not a TCtClient counts as having no connection, just like a client
    // without a current stub.
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient && pClient->GetCurrentStub() ? TRUE : FALSE;
}

BOOL TCtTradeSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

int TCtTradeSystem::_OwnOID()
{
    // Gives 0 while the common data does not exist, so messages built then carry 0 as the own id.
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

void TCtTradeSystem::_Log(int iType, const char* pTitle, const GUtString& sText)
{
    // The text is passed as an argument to "%s", so a percent sign inside an item or list name is
    // printed and not read as a format.
    debug_out.DisplayMsg(iType, 1, pTitle, "%s", sText.c_str());
}

const TIsItemTableEntry* TCtTradeSystem::_ItemRow(int iItemNo)
{
    TIsItemTable* pTable = GetItemTable();
    return pTable ? static_cast<const TIsItemTableEntry*>(pTable->FindEntry(iItemNo)) : nullptr;
}

const int32_t* TCtTradeSystem::_SaleList(int iListID)
{
    // Null stands for both missing common data and an unknown list id. Otherwise the pointer leads
    // into the table's own row, and the reader must stop after the entry's ITEM_NUM numbers.
    if (!g_pCommonData)
        return nullptr;
    auto* p = static_cast<TIsSaleListTableEntry*>(g_pCommonData->m_SaleListTable.FindEntry(iListID));
    return p ? p->m_iaItemNo : nullptr;
}

const int32_t* TCtTradeSystem::_RecycleList(int iListID)
{
    if (!g_pCommonData)
        return nullptr;
    auto* p = static_cast<TIsRecycleListTableEntry*>(g_pCommonData->m_RecycleListTable.FindEntry(iListID));
    return p ? p->m_iaItemNo : nullptr;
}

const TIsItemList* TCtTradeSystem::_OwnInventory()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    return pItems ? &pItems->GetInventory() : nullptr;
}

BOOL TCtTradeSystem::_FindNPC(int iOID, TCtCreature*& pCreature, GUtString& sName)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtNPCSystem* pNPCs = pStage ? pStage->GetNPCSystem() : nullptr;
    TCtNPC* pNPC = pNPCs ? pNPCs->GetNPC(iOID) : nullptr;
    // pCreature and sName are written only on success, so a caller must look at the result before
    // using them.
    if (!pNPC)
        return FALSE;
    pCreature = pNPC;
    sName = pNPC->GetName();
    return TRUE;
}

BOOL TCtTradeSystem::_FindPlayer(int iOID, GUtString& sName)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtPlayer* pPlayer = pPlayers ? pPlayers->GetPlayer(iOID) : nullptr;
    if (!pPlayer)
        return FALSE;
    sName = pPlayer->GetName();
    return TRUE;
}

int64_t TCtTradeSystem::_OwnMoney()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    // Attribute 7 is used as the own money. Without a stage, player system or own player the
    // answer is 0, which makes AddMoney() refuse every positive amount.
    return pMe ? (int64_t)pMe->GetAttr(7) : 0;
}

void TCtTradeSystem::_ShowQuestion(const GUtString& sText)
{
    // The dialog is handed this system; OnOK() is the method here that sends the acceptance of an
    // invitation.
    if (auto* p = dynamic_cast<TCtUiCommonDialog*>(_GetScreen(kCommonDialogScreen)))
        p->ShowDialog(sText, this, TRUE, FALSE, GUiColor(255, 255, 255));
}

void TCtTradeSystem::_CloseCommonDialog()
{
    if (TCtUiBase* p = _GetScreen(kCommonDialogScreen))
        p->CloseUi();
}

// ---------------------------------------------------------------------------------------------------------
// Helpers.

bool TCtTradeSystem::_SendChecked(GUtMsg& msg, const char* pRefusal, bool bCondition)
{
    // The tests run from left to right and stop at the first failure, so a false condition keeps
    // the message from being sent at all. Whichever test fails, the same pRefusal is logged; a
    // null pRefusal makes the refusal silent.
    if (!bCondition || !_HasStub() || !_Send(&msg))
    {
        if (pRefusal)
            _Log(1, kTitle, pRefusal);
        return false;
    }
    return true;
}

bool TCtTradeSystem::_Fits(int iValue, int iBits, const char* pWhat)
{
    // Accepts 0 up to 2^iBits - 1: with 11 bits, 2047 passes and 2048 does not. Widths of 32 or
    // more are answered before the shift, because shifting a 32-bit int that far is undefined.
    // Negative values are refused for every width.
    if (iValue >= 0 && (iBits >= 32 || iValue < (1 << iBits)))
        return true;
    _Log(1, kTitle, GUtString("TCtTradeSystem: ") + pWhat + " " + Num(iValue) + " does not fit its field");
    return false;
}

TCtUiTradeNPC* TCtTradeSystem::_NPCScreen()
{
    // A failed lookup leaves the pointer null, so the next call tries again; once found, the
    // screen is not looked up again.
    if (!m_pNPCScreen)
        m_pNPCScreen = dynamic_cast<TCtUiTradeNPC*>(_GetScreen(kTradeNPCScreen));
    return m_pNPCScreen;
}

TCtUiTradePC* TCtTradeSystem::_PCScreen()
{
    if (!m_pPCScreen)
    {
        // The screen is told about this system just once, when it is first found. The destructor
        // undoes this link.
        m_pPCScreen = dynamic_cast<TCtUiTradePC*>(_GetScreen(kTradePCScreen));
        if (m_pPCScreen)
            m_pPCScreen->SetTradeSystem(this);
    }
    return m_pPCScreen;
}

void TCtTradeSystem::_SetWaiting(BOOL bWaiting)
{
    if (TCtUiTradeNPC* p = _NPCScreen())
        p->SetWaiting(bWaiting);
}

void TCtTradeSystem::_ClosePCScreen()
{
    if (TCtUiTradePC* p = _PCScreen())
        p->CloseUi();
}

void TCtTradeSystem::_RefreshOffers(BOOL bReset)
{
    // Hands over the addresses of the two offer lists, not copies. bReset is TRUE when a trade
    // starts and FALSE when an item was added or removed.
    if (TCtUiTradePC* p = _PCScreen())
        p->OpenTrade(&m_OwnOffer, &m_PartnerOffer, bReset);
}

void TCtTradeSystem::ClearTradeState()
{
    // Zero in the first two fields means no trade and no partner. The offer lists and the house
    // text are not touched here; _OnStartPCTrading() replaces them when the next trade begins.
    m_iCurrTradeID = 0;
    m_iCurrTargetOID = 0;
    m_iHouseSale = 0;
    m_iHouseValue = 0;
}

GUtString TCtTradeSystem::_ItemName(int iItemNo, bool& bFound)
{
    const TIsItemTableEntry* p = _ItemRow(iItemNo);
    // bFound is reported apart from the name, so an item with an empty name can still be told from
    // an unknown one.
    bFound = p != nullptr;
    return p ? p->m_sName : GUtString();
}

const TIsItemTableEntry* TCtTradeSystem::_GetItemData(int iItemNo)
{
    // The same lookup as _ItemRow(), but a miss is logged. _BuildGoodsFromInventory() and the
    // reply handlers use the silent one.
    const TIsItemTableEntry* p = _ItemRow(iItemNo);
    if (!p)
        _Log(0, kTitle,
             GUtString("TCtTradeSystem::_GetItemData() Couldn't find ItemNo(") + Num(iItemNo) + ") data.\n");
    return p;
}

// ---------------------------------------------------------------------------------------------------------
// The item grid.

bool TCtTradeSystem::BuildGrid(const TIsItemList& list, int iPage, int* piCells)
{
    // piCells must have room for one whole page of ints. Afterwards a cell holds the index in list
    // of the record that covers it, or -1 when it is free.
    const int kCells = TTDTRADESYS_PAGE_WIDTH * TTDTRADESYS_PAGE_HEIGHT;
    for (int i = 0; i < kCells; ++i)
        piCells[i] = -1;
    for (size_t u = 0; u < list.size(); ++u)
    {
        const TIsItemRecord& r = list[u];
        // Records of other pages are passed over before their item is looked up, so a bad record
        // spoils only its own page.
        if (r.m_iPage != iPage)
            continue;
        const TIsItemTableEntry* pRow = _GetItemData(r.m_iItemNo);
        // These bounds keep the loops below inside piCells. On any false return the grid is only
        // partly filled and must not be used.
        if (!pRow || r.m_iColumn < 0 || r.m_iRow < 0 || r.m_iColumn + pRow->m_iWidth > TTDTRADESYS_PAGE_WIDTH ||
            r.m_iRow + pRow->m_iHeight > TTDTRADESYS_PAGE_HEIGHT)
            return false;
        // Marks the whole footprint. A record at column 2, row 1 that is 2 wide and 2 high takes
        // columns 2 and 3 in rows 1 and 2, so its first cell is page width + 2.
        for (int y = r.m_iRow; y < r.m_iRow + pRow->m_iHeight; ++y)
            for (int x = r.m_iColumn; x < r.m_iColumn + pRow->m_iWidth; ++x)
            {
                int& cell = piCells[y * TTDTRADESYS_PAGE_WIDTH + x];
                // A cell that is already taken means two records overlap, which makes the page
                // invalid.
                if (cell != -1)
                    return false;
                cell = (int)u;
            }
    }
    return true;
}

int TCtTradeSystem::PlaceRecord(TIsItemList& list, const TIsItemRecord& record, int iPages)
{
    const TIsItemTableEntry* pRow = _GetItemData(record.m_iItemNo);
    // An item without width or height is refused, since the search below would test no cell for it
    // and call any spot free.
    if (!pRow || pRow->m_iWidth < 1 || pRow->m_iHeight < 1)
        return 0;
    int cells[TTDTRADESYS_PAGE_WIDTH * TTDTRADESYS_PAGE_HEIGHT];
    for (int p = 0; p < iPages; ++p)
    {
        // A page with an unknown, misplaced or overlapping record is skipped, and the search goes
        // on with the next page.
        if (!BuildGrid(list, p, cells))
            continue;
        // Takes the first fit, going down a column before moving one to the right. On an empty
        // page, 1 by 1 items therefore fill column 0 from the top before column 1 is used.
        for (int x = 0; x + pRow->m_iWidth <= TTDTRADESYS_PAGE_WIDTH; ++x)
            for (int y = 0; y + pRow->m_iHeight <= TTDTRADESYS_PAGE_HEIGHT; ++y)
            {
                bool bFree = true;
                // Both loops carry bFree in their condition, so the test stops at the first
                // covered cell.
                for (int dy = 0; dy < pRow->m_iHeight && bFree; ++dy)
                    for (int dx = 0; dx < pRow->m_iWidth && bFree; ++dx)
                        bFree = cells[(y + dy) * TTDTRADESYS_PAGE_WIDTH + x + dx] == -1;
                if (!bFree)
                    continue;
                // Works on a copy and overwrites just its position. The page, column and row the
                // record came with are dropped, while its ids and counts are kept.
                TIsItemRecord placed = record;
                placed.m_iColumn = x;
                placed.m_iRow = y;
                placed.m_iPage = p;
                list.push_back(placed);
                return 1;
            }
    }
    return 0;
}

int TCtTradeSystem::_OnBuyItem(int iItemNo)
{
    const TIsItemTableEntry* pRow = _GetItemData(iItemNo);
    if (!pRow)
    {
        _Log(1, "TRgTradeSystem", GUtString("TRgTradeSystem::_OnBuyItem Can't find Item:") + Num(iItemNo));
        return 0;
    }
    // Shop goods are not yet anyone's item, so the unique id is 0 and the other values come from
    // the item table. Buying sends the item number instead of an id.
    TIsItemRecord r;
    r.m_iUniqueID = 0;
    r.m_iItemNo = iItemNo;
    r.m_iEnduring = pRow->m_iMaxEnduring;
    r.m_iCount = pRow->m_iMaxStacks;
    r.m_iUsableCount = pRow->m_iMaxUsability;
    // The mask keeps the low eight bits: 3 stays 3, while 258 would become 2.
    r.m_iOptionCount = pRow->m_iMinSlot & 0xFF;
    // The result is 1 when the item found a place on one of the goods pages and 0 when it did not.
    return PlaceRecord(m_Goods, r, kGoodsPages);
}

// ---------------------------------------------------------------------------------------------------------
// NPC trade requests.

void TCtTradeSystem::RequestNpcTrade(int iListID, int iNpcOID, int iKind)
{
    TTdMsgRequestNpcTrade msg;
    msg.m_iOID = _OwnOID();
    msg.m_iNpcOID = iNpcOID;
    msg.m_iListID = iListID;
    msg.m_iKind = iKind;
    // The chain stops at the first value that is too wide, which _Fits() logs by name.
    // _SendChecked() then sends nothing and adds its own line. The goods and the trade id come
    // with _OnAcceptNpcTrade().
    const bool bFits = _Fits(iNpcOID, TTD_OID_BITS, "NPC") && _Fits(iListID, TTD_LIST_ID_BITS, "list id") &&
                       _Fits(iKind, TTD_KIND_BITS, "kind");
    _SendChecked(msg, "TCtTradeSystem::RequestNpcTrade pStub == NULL !!", bFits);
}

template <class M> void TCtTradeSystem::_SendDeal(int iItem, int iCount, bool bItemNumber, const char* pRefusal)
{
    M msg;
    msg.m_iTradeID = m_iCurrTradeID;
    msg.m_iItem = iItem;
    msg.m_iCount = iCount;
    // Buying names an item number (its width is checked); selling names an own item's id.
    const bool bFits =
        (!bItemNumber || _Fits(iItem, TTD_ITEM_NO_BITS, "item number")) && _Fits(iCount, TTD_COUNT_BITS, "count");
    // The screen is set waiting only after the message has really gone out. A refused request
    // brings no reply, and it is the success and failure handlers that lift the waiting again.
    if (_SendChecked(msg, pRefusal, m_iCurrTradeID != 0 && bFits))
        _SetWaiting(TRUE);
}

void TCtTradeSystem::BuyItem(int iItemNo, int iCount)
{
    _SendDeal<TTdMsgBuyItem>(iItemNo, iCount, true, "TCtTradeSystem::BuyItem pStub == NULL !!");
}

void TCtTradeSystem::SellItem(int iItemID, int iCount)
{
    _SendDeal<TTdMsgSellItem>(iItemID, iCount, false, "TCtTradeSystem::SellItem pStub == NULL !!");
}

void TCtTradeSystem::RecycleBuyItem(int iItemNo, int iCount)
{
    _SendDeal<TTdMsgRecycleBuyItem>(iItemNo, iCount, true, "TCtTradeSystem::RecycleBuyItem pStub == NULL !!");
}

void TCtTradeSystem::RecycleSellItem(int iItemID, int iCount)
{
    _SendDeal<TTdMsgRecycleSellItem>(iItemID, iCount, false, "TCtTradeSystem::RecycleSellItem pStub == NULL !!");
}

void TCtTradeSystem::FinishNPCTrade()
{
    TTdMsgFinishNPCTrade msg;
    msg.m_iTradeID = m_iCurrTradeID;
    // Does nothing but log when there is no trade. The id is not cleared here, so sending the
    // request alone does not end the trade on this side.
    _SendChecked(msg, "TCtTradeSystem::FinishNPCTrade pStub == NULL !!", m_iCurrTradeID != 0);
}

// ---------------------------------------------------------------------------------------------------------
// NPC trade replies.

void TCtTradeSystem::_BuildGoodsFromList(const int32_t* piItems, int iCount, int iListID, const char* pListName)
{
    // The old goods go first, so each accepted trade shows just its own list.
    m_Goods.clear();
    int iPlaced = 1;
    // The list ends at the first zero or after iCount numbers, whichever comes first: 501, 502, 0,
    // 503 offers two items and never reads the fourth.
    for (int i = 0; i < iCount && piItems[i] != 0; ++i)
        iPlaced = _OnBuyItem(piItems[i]);
    if (iPlaced == 0)
        _Log(1, kTitle,
             GUtString("TCtTradeSystem::_OnAcceptNpcTrade There is somesthing wrong in ") + pListName + ":" +
                 Num(iListID));
}

void TCtTradeSystem::_BuildGoodsFromInventory()
{
    // Cleared before the inventory is looked up, so that without an inventory the screen shows
    // nothing instead of the last shop's goods.
    m_Goods.clear();
    const TIsItemList* pInventory = _OwnInventory();
    if (!pInventory)
        return;
    for (const TIsItemRecord& r : *pInventory)
    {
        const TIsItemTableEntry* pRow = _ItemRow(r.m_iItemNo);
        // Quest items and items without a table row are left out, so they cannot be picked for
        // selling.
        if (!pRow || pRow->m_iQuestItem > 0)
            continue;
        // The copy keeps the own item's id, which SellItem() and RecycleSellItem() have to send,
        // but gets a new place on the goods pages.
        PlaceRecord(m_Goods, r, kGoodsPages);
    }
}

void TCtTradeSystem::_OnAcceptNpcTrade(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgAcceptNpcTrade*>(pMsg);
    // This has to come before the trade id is replaced below: the refusal carries the old id
    // together with the player who invited.
    if (IsTrading())
    {
        _CloseCommonDialog();
        _RejectInvitation();
    }
    // Set before anything else can fail, because FinishNPCTrade() further down sends this id.
    m_iCurrTradeID = p->m_iTradeID;
    // The kind in the reply decides the goods: the two buying kinds fill the list from a table,
    // the two selling kinds from the player's inventory.
    switch (p->m_iKind)
    {
    case kShopBuy:
    case kRecycleBuy:
    {
        const bool bSale = p->m_iKind == kShopBuy;
        const int32_t* piItems = bSale ? _SaleList(p->m_iListID) : _RecycleList(p->m_iListID);
        const char* pName = bSale ? "SaleList" : "RecycleList";
        // A null list means the id is not in the table. The two tables have their own ITEM_NUM, so
        // the limit must be chosen together with the list.
        if (piItems)
            _BuildGoodsFromList(piItems, bSale ? (int)TIsSaleListTableEntry::ITEM_NUM
                                               : (int)TIsRecycleListTableEntry::ITEM_NUM,
                                p->m_iListID, pName);
        else
        {
            // Another shop's goods must not show under this one.
            m_Goods.clear();
            _Log(1, kTitle, GUtString("TCtTradeSystem::_OnAcceptNpcTrade unknown ") + pName + ":" +
                                Num(p->m_iListID));
        }
        break;
    }
    case kShopSell:
    case kRecycleSell:
        _BuildGoodsFromInventory();
        break;
    default:
        break;
    }
    TCtCreature* pCreature = nullptr;
    GUtString sName;
    if (!_FindNPC(p->m_iNpcOID, pCreature, sName))
    {
        // No screen can close this trade: end it on the server's side at once.
        _Log(1, kTitle, GUtString("TCtTradeSystem::_OnAcceptNpcTrade unknown NPC ") + Num(p->m_iNpcOID));
        FinishNPCTrade();
        return;
    }
    TCtUiTradeNPC* pScreen = _NPCScreen();
    if (!pScreen)
        return;
    pScreen->OpenTrade(&m_Goods, pCreature, this, p->m_iKind, TRUE, FALSE);
    pScreen->SetOwnerName(sName);
    // The switch is a toggle, so it is called only while the backpack is closed; otherwise it
    // would shut an open one.
    if (auto* pItems = dynamic_cast<TCtUiItem*>(_GetScreen(kItemScreen)))
        if (!pItems->IsBackpackOpened())
            pItems->BackpackOnOffSwitch();
}

namespace
{
// Names the request that failed. The same result code can need another text for another request,
// so _NpcFailure() looks for code and column together.
enum
{
    kRejectColumn,
    kBuyColumn,
    kSellColumn,
    kRecycleBuyColumn,
    kRecycleSellColumn,
};

struct NpcFailureText
{
    int iCode;
    int iColumn;
    int iString; // -1: the item's name, then game string 1360
    const char* pDefault;
};

// Code 9 shows why the column matters: buying gives string 270, selling gives 16, and a recycle
// purchase names the item. A pair that is not listed, such as code 5 with kSellColumn, finds no
// text.
const NpcFailureText kNpcFailures[] = {
    {0, kRejectColumn, 12, "You are already in trading!!"},
    {3, kBuyColumn, 15, "You do'nt have enough money!!"},
    {5, kBuyColumn, 21, "Your backpack is full!!"},
    {5, kRecycleBuyColumn, 21, "Your backpack is full!!"},
    {5, kRecycleSellColumn, 21, "Your backpack is full!!"},
    {9, kBuyColumn, 270, "Item's quantity Error!!"},
    {9, kSellColumn, 16, "You do'nt have enough items to sell!!"},
    {9, kRecycleBuyColumn, -1, ""},
    {9, kRecycleSellColumn, 16, "You do'nt have enough items to trade!!"},
    {16, kRecycleBuyColumn, 1359, ""},
    {16, kRecycleSellColumn, 1359, ""},
    {17, kRejectColumn, 13, "NPC is busy!!"},
    {17, kBuyColumn, 13, "NPC is busy!!"},
    {17, kSellColumn, 13, "NPC is busy!!"},
    {17, kRecycleBuyColumn, 13, "NPC is busy!!"},
    {17, kRecycleSellColumn, 13, "NPC is busy!!"},
    {19, kRejectColumn, 14, "Database is busy!!"},
    {19, kBuyColumn, 14, "Database is busy!!"},
    {19, kSellColumn, 14, "Database is busy!!"},
    {19, kRecycleBuyColumn, 14, "Database is busy!!"},
    {19, kRecycleSellColumn, 14, "Database is busy!!"},
    {31, kBuyColumn, 1436, "Your having item is full!!"},
};
} // namespace

void TCtTradeSystem::_NpcFailure(int iColumn, int iResult, int iItemNo)
{
    GUtString sText;
    for (const NpcFailureText& t : kNpcFailures)
    {
        // Only a row that matches in both values counts. Without one, sText stays empty.
        if (t.iCode != iResult || t.iColumn != iColumn)
            continue;
        // A negative string id asks for a text built from the item's name and string 1360. Of the
        // callers, only _OnRecycleBuyItemFail() passes a real item number; the others pass 0.
        if (t.iString < 0)
        {
            bool bFound = false;
            sText = _ItemName(iItemNo, bFound);
            sText += _GameString(1360, "");
        }
        else
            sText = _GameString(t.iString, t.pDefault);
        break;
    }
    _Say(sText, 0);
    // A refused trade request never set the screen waiting, since only _SendDeal() does that. For
    // the deals the waiting must end even when no text was found.
    if (iColumn != kRejectColumn)
        _SetWaiting(FALSE);
}

void TCtTradeSystem::_OnRejectNpcTrade(GUtMsg* pMsg, GUtMsgSource)
{
    _NpcFailure(kRejectColumn, static_cast<TTdMsgRejectNpcTrade*>(pMsg)->m_iResult, 0);
}

void TCtTradeSystem::_OnBuyItemFail(GUtMsg* pMsg, GUtMsgSource)
{
    _NpcFailure(kBuyColumn, static_cast<TTdMsgBuyItemFail*>(pMsg)->m_iResult, 0);
}

void TCtTradeSystem::_OnSellItemFail(GUtMsg* pMsg, GUtMsgSource)
{
    _NpcFailure(kSellColumn, static_cast<TTdMsgSellItemFail*>(pMsg)->m_iResult, 0);
}

void TCtTradeSystem::_OnRecycleBuyItemFail(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgRecycleBuyItemFail*>(pMsg);
    // Passes the item number on because the row for code 9 in this column shows the item's name.
    _NpcFailure(kRecycleBuyColumn, p->m_iResult, p->m_iItemNo);
}

void TCtTradeSystem::_OnRecycleSellItemFail(GUtMsg* pMsg, GUtMsgSource)
{
    _NpcFailure(kRecycleSellColumn, static_cast<TTdMsgRecycleSellItemFail*>(pMsg)->m_iResult, 0);
}

void TCtTradeSystem::_OnBuyItemOK(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgBuyItemOK*>(pMsg);
    bool bFound = false;
    const GUtString sName = _ItemName(p->m_iItemNo, bFound);
    // An unknown item still gets the plain success text. The price is cast to unsigned so that a
    // value above INT32_MAX prints as meant: -1294967296 shows as 3000000000.
    if (bFound)
        _Say(_GameString(430, "Buy") + " " + sName + " X " + Num(p->m_iCount) + " " + Num((uint32_t)p->m_iPrice) +
                 _GameString(1047, "Gen"),
             3);
    else
        _Say(_GameString(18, "Buy items succeed!!"), 0);
    // The page is built again: the selection goes with the waiting.
    if (TCtUiTradeNPC* pScreen = _NPCScreen())
        pScreen->_RefreshPage(-1);
    _SetWaiting(FALSE);
}

void TCtTradeSystem::_OnSellItemOK(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgSellItemOK*>(pMsg);
    bool bFound = false;
    const GUtString sName = _ItemName(p->m_iItemNo, bFound);
    if (bFound)
        _Say(_GameString(1352, "Sell") + " " + sName + " X " + Num(p->m_iCount) + " " +
                 Num((uint32_t)p->m_iMoney) + _GameString(1047, "Gen"),
             3);
    else
        _Say(_GameString(17, "Sell items succeed!!"), 0);
    // The goods shown are the player's own items here, so the sold count is taken off the entry
    // with that id instead of only refreshing the page.
    if (TCtUiTradeNPC* pScreen = _NPCScreen())
        pScreen->RemoveItem(p->m_iItemID, p->m_iCount);
    _SetWaiting(FALSE);
}

void TCtTradeSystem::_OnRecycleBuyItemOK(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgRecycleBuyItemOK*>(pMsg);
    const TIsItemTableEntry* pA = _ItemRow(p->m_iItemNoA);
    const TIsItemTableEntry* pB = _ItemRow(p->m_iItemNoB);
    // The full line needs both names, so one unknown item is enough to fall back to the plain
    // text.
    if (pA && pB)
    {
        GUtString s = _GameString(1260, "Trade") + " " + pA->m_sName + " X " + Num(p->m_iCountA) + " " +
                      pB->m_sName + " X " + Num(p->m_iCountB);
        // An item can bring a related one along, counted per piece: 3 of item A with a related
        // count of 2 adds "X 6". The product is formed in 64 bits so that it cannot overflow an
        // int.
        if (pA->m_iRelatedItemNo > 0)
            if (const TIsItemTableEntry* pExtra = _ItemRow(pA->m_iRelatedItemNo))
                s += GUtString(" ") + pExtra->m_sName + " X " +
                     Num((int64_t)p->m_iCountA * pA->m_iRelatedItemCount);
        _Say(s, 3);
    }
    else
        _Say(_GameString(18, "Buy items succeed!!"), 0);
    if (TCtUiTradeNPC* pScreen = _NPCScreen())
        pScreen->_RefreshPage(-1);
    _SetWaiting(FALSE);
}

void TCtTradeSystem::_OnRecycleSellItemOK(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgRecycleSellItemOK*>(pMsg);
    const TIsItemTableEntry* pA = _ItemRow(p->m_iItemNoA);
    const TIsItemTableEntry* pB = _ItemRow(p->m_iItemNoB);
    if (pA && pB)
        _Say(_GameString(1260, "Trade") + " " + pA->m_sName + " X " + Num(p->m_iCount) + " " + pB->m_sName +
                 " X " + Num(p->m_iCountB),
             3);
    else
        _Say(_GameString(17, "Sell items succeed!!"), 0);
    // As with a plain sale, the item given away leaves the list by its id and count.
    if (TCtUiTradeNPC* pScreen = _NPCScreen())
        pScreen->RemoveItem(p->m_iItemID, p->m_iCount);
    _SetWaiting(FALSE);
}

// ---------------------------------------------------------------------------------------------------------
// Player trade requests.

int TCtTradeSystem::RequestPCTrade(int iTargetOID)
{
    // A target that is already set means an invitation or player trade is under way, so a second
    // one is refused without a message.
    if (m_iCurrTargetOID != 0)
        return 0;
    TTdMsgRequestPCTrade_1 msg;
    msg.m_iPlayer1 = _OwnOID();
    msg.m_iPlayer2 = iTargetOID;
    const bool bOk = iTargetOID != 0 && _Fits(iTargetOID, TTD_OID_BITS, "player");
    if (!_SendChecked(msg, "TCtTradeSystem::RequestPCTrade pStub == NULL !!", bOk))
        return 0;
    // Remembered only once the request is out, so a failed send leaves the player free to invite
    // again. _OnRejectPCTrade() compares against this value; the trade id follows with
    // _OnStartPCTrading().
    m_iCurrTargetOID = iTargetOID;
    return 1;
}

void TCtTradeSystem::OnOK()
{
    TTdMsgAcceptPCTrade msg;
    // Player 1 is the one who invited, as in RequestPCTrade(). _OnRequestPCTrade() stored that
    // player as the target, so the own id goes into player 2.
    msg.m_iPlayer1 = m_iCurrTargetOID;
    msg.m_iPlayer2 = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    // Both ids must be set, so an answer given after the invitation has ended sends nothing. The
    // null text keeps that case out of the log.
    _SendChecked(msg, nullptr, m_iCurrTradeID != 0 && m_iCurrTargetOID != 0);
}

void TCtTradeSystem::_RejectInvitation()
{
    TTdMsgRejectPCTrade msg;
    msg.m_iPlayer1 = m_iCurrTargetOID;
    msg.m_iPlayer2 = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    // The state is cleared only when the refusal was sent; otherwise the invitation stays on
    // record.
    if (_SendChecked(msg, nullptr, m_iCurrTradeID != 0 && m_iCurrTargetOID != 0))
        ClearTradeState();
}

void TCtTradeSystem::AddItem(int iItemID, int iCount)
{
    TTdMsgPCAddItem msg;
    msg.m_iOID = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    msg.m_iItemID = iItemID;
    msg.m_iZero = 0;
    msg.m_iCount = iCount;
    // An item id of 0 and a count below 1 are refused. The own offer does not change here;
    // _OnPCAddItem() adds the record when the server sends it back.
    const bool bOk = iItemID != 0 && iCount > 0 && _Fits(iCount, TTD_COUNT_BITS, "count");
    _SendChecked(msg, "TCtTradeSystem::AddItem pStub == NULL !!", bOk);
}

void TCtTradeSystem::RemoveItem(int iItemID)
{
    TTdMsgPCRemoveItem msg;
    msg.m_iPlayerOID = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    // The item's id travels in m_iValue, which is where _OnPCRemoveItem() looks for it.
    msg.m_iValue = iItemID;
    _SendChecked(msg, "TCtTradeSystem::RemoveItem pStub == NULL !!", iItemID != 0);
}

int TCtTradeSystem::AddMoney(int64_t llAmount)
{
    // Tested before sending, so the player sees the reason at once. A negative amount gets past
    // this line and is stopped by bOk below.
    if (llAmount > _OwnMoney())
    {
        _Say(_GameString(15, "You don't have enough money!!"), 0);
        return 0;
    }
    TTdMsgPCUpdateMoney msg;
    msg.m_iPlayerOID = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    msg.m_iValue = (int)llAmount;
    // The message holds an int, so the cast above is only good up to 2147483647; for 2147483648
    // bOk is false and nothing is sent.
    const bool bOk = llAmount >= 0 && llAmount <= INT32_MAX;
    return _SendChecked(msg, "TCtTradeSystem::AddMoney pStub == NULL !!", bOk) ? 1 : 0;
}

void TCtTradeSystem::Confirm_1(int iFlag)
{
    TTdMsgPCConfirm_1 msg;
    msg.m_iPlayerOID = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    // Any nonzero flag becomes 1, as 5 does. Zero takes the confirmation back, which
    // _OnPCConfirm() answers with ResetConfirm().
    msg.m_iValue = iFlag ? 1 : 0;
    _SendChecked(msg, "TCtTradeSystem::Confirm_1 pStub == NULL !!");
}

void TCtTradeSystem::CloseDeal()
{
    TTdMsgPCCloseDeal msg;
    msg.m_iPlayerOID = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    // The state is kept until the server answers: _OnPCCloseDealOK() or _OnPCCloseDealFail() ends
    // the trade.
    _SendChecked(msg, "TCtTradeSystem::CloseDeal pStub == NULL !!");
}

void TCtTradeSystem::CancelTrade()
{
    TTdMsgPCCancelTrade msg;
    msg.m_iPlayerOID = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    // The ids must stay set after sending. _OnPCCancelTrade() ignores a cancel whose trade id
    // differs from the current one, so clearing them here would leave the screen open.
    _SendChecked(msg, "TCtTradeSystem::CancelTrade pStub == NULL !!");
}

int TCtTradeSystem::SellHouse()
{
    TTdMsgPCSellHouse msg;
    msg.m_iPlayerOID = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    // Tested ahead of the house flag, so a lost connection is logged and not reported to the
    // player as a house that cannot be traded.
    if (!_HasStub())
    {
        _Log(1, kTitle, "TCtTradeSystem::SellHouse pStub == NULL !!");
        return 0;
    }
    // The flag comes from the start message of the trade; 0 means no house can be offered in it.
    if (m_iHouseSale == 0)
    {
        _Say(_GameString(185, "Can't trade house!!"), 0);
        return 0;
    }
    return _SendChecked(msg, "TCtTradeSystem::SellHouse pStub == NULL !!") ? 1 : 0;
}

int TCtTradeSystem::CancelSellHouse()
{
    TTdMsgPCCancelSellHouse msg;
    msg.m_iPlayerOID = _OwnOID();
    msg.m_iTradeID = m_iCurrTradeID;
    if (!_HasStub())
    {
        _Log(1, kTitle, "TCtTradeSystem::CancelSellHouse pStub == NULL !!");
        return 0;
    }
    // Follows the same order as SellHouse(): connection first, then the house flag.
    if (m_iHouseSale == 0)
    {
        _Say(_GameString(185, "Can't trade house!!"), 0);
        return 0;
    }
    return _SendChecked(msg, "TCtTradeSystem::CancelSellHouse pStub == NULL !!") ? 1 : 0;
}

int TCtTradeSystem::IsItemInOwnOffer(int iItemID) const
{
    // The offer list outlives its trade, so the id test keeps leftover items from counting while
    // no trade runs.
    return m_iCurrTradeID != 0 && m_OwnOffer.Find(iItemID) != m_OwnOffer.end() ? 1 : 0;
}

BOOL TCtTradeSystem::GetHouseSaleInfo(GUtString& sText, int& iValue) const
{
    // Both outputs are written even when the result is FALSE, and the text may then be an earlier
    // trade's. Callers must go by the result.
    sText = m_sHouseText;
    iValue = m_iHouseValue;
    return m_iHouseSale != 0 ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------------------
// Player trade replies.

bool TCtTradeSystem::_CheckTradeID(int iTradeID)
{
    if (iTradeID == m_iCurrTradeID)
        return true;
    // A mismatch is shown to the player as well as reported to the caller, which then drops the
    // message.
    _Say(_GameString(184, "Trade ID mismatch, call GM please!!"), 0);
    return false;
}

bool TCtTradeSystem::_CheckTarget(int iPlayerOID)
{
    if (iPlayerOID == m_iCurrTargetOID)
        return true;
    _Say(_GameString(186, "Trade target mismatch, call GM please!!"), 0);
    return false;
}

void TCtTradeSystem::_OnRequestPCTrade(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgRequestPCTrade_2*>(pMsg);
    // Stored before the question is asked, because OnOK() and _RejectInvitation() take both ids
    // from here and have no other source for them.
    m_iCurrTargetOID = p->m_iPlayerOID;
    m_iCurrTradeID = p->m_iTradeID;
    GUtString sName;
    if (!_FindPlayer(p->m_iPlayerOID, sName))
    {
        // Nothing could answer the question: refuse it now rather than stay invited.
        _Log(1, kTitle, GUtString("TCtTradeSystem::_OnRequestPCTrade unknown player ") + Num(p->m_iPlayerOID));
        TTdMsgRejectPCTrade msg;
        msg.m_iPlayer1 = m_iCurrTargetOID;
        msg.m_iPlayer2 = _OwnOID();
        msg.m_iTradeID = m_iCurrTradeID;
        _SendChecked(msg, nullptr);
        // Without this the target would stay set, and RequestPCTrade() would refuse every later
        // invitation by this player.
        ClearTradeState();
        return;
    }
    _ShowQuestion(sName + _GameString(28, " 想要邀請?交易,同意??"));
}

void TCtTradeSystem::_OnRejectPCTrade(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgRejectPCTrade*>(pMsg);
    // The refusal names the inviter as player 1, so here that must be this client, and player 2
    // the one it invited. Anything else belongs to another invitation and must not clear this one.
    if (p->m_iPlayer1 != _OwnOID() || p->m_iPlayer2 != m_iCurrTargetOID)
    {
        _Log(1, kTitle, GUtString("TCtTradeSystem::_OnRejectPCTrade for ") + Num(p->m_iPlayer1) + " and " +
                            Num(p->m_iPlayer2) + ", not this trade");
        return;
    }
    GUtString sName;
    // A player who can no longer be found just goes unnamed; the state is cleared either way.
    if (m_iCurrTargetOID != 0 && _FindPlayer(m_iCurrTargetOID, sName))
        _Say(sName + _GameString(29, " 拒?了?的交易邀請!!!"), 0);
    ClearTradeState();
}

void TCtTradeSystem::_OnStartPCTrading(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgStartPCTrading*>(pMsg);
    // The ids are stored first because CancelTrade() below sends the trade id, and a cancel that
    // comes back is compared with both.
    m_iCurrTargetOID = p->m_iPartnerOID;
    m_iCurrTradeID = p->m_iTradeID;
    m_iHouseSale = p->m_iHouseSale;
    m_iHouseValue = p->m_iHouseValue;
    m_sHouseText = p->m_sHouseText;
    GUtString sName;
    if (!_FindPlayer(p->m_iPartnerOID, sName))
    {
        CancelTrade();
        return;
    }
    // The last trade's items are still in the lists and must go before the screen is given them.
    m_OwnOffer.clear();
    m_PartnerOffer.clear();
    TCtUiTradePC* pScreen = _PCScreen();
    if (!pScreen)
    {
        CancelTrade();
        return;
    }
    pScreen->SetPartnerName(sName);
    pScreen->OpenTrade(&m_OwnOffer, &m_PartnerOffer, TRUE);
}

void TCtTradeSystem::_OnPCAddItem(GUtMsg* pMsg, GUtMsgSource)
{
    const TIsItemRecord record = static_cast<TTdMsgPCAddItem_2*>(pMsg)->m_Record;
    // The record's owner decides which offer it joins, and PlaceRecord() finds it a free place
    // there. The extra test for 0 keeps a record without an owner out of the partner's offer while
    // there is no partner.
    if (record.m_iOwnerOID == _OwnOID())
        PlaceRecord(m_OwnOffer, record, kOfferPages);
    else if (record.m_iOwnerOID == m_iCurrTargetOID && m_iCurrTargetOID != 0)
        PlaceRecord(m_PartnerOffer, record, kOfferPages);
    else
        _Log(1, kTitle, "TCtTradeSystem::_OnPCAddItem PlayerOID Error!!");
    _RefreshOffers(FALSE);
}

void TCtTradeSystem::_OnPCRemoveItem(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgPCRemoveItem*>(pMsg);
    if (!_CheckTradeID(p->m_iTradeID))
        return;
    TIsItemList* pList = nullptr;
    if (p->m_iPlayerOID == _OwnOID())
        pList = &m_OwnOffer;
    else if (p->m_iPlayerOID == m_iCurrTargetOID)
        pList = &m_PartnerOffer;
    else
        _Log(1, kTitle, "TCtTradeSystem::_OnPCRemoveItem PlayerOID Error!!");
    if (pList)
    {
        auto it = pList->Find(p->m_iValue);
        // An id that is not in the offer is passed over, since erasing end() is undefined. The
        // screen is refreshed in any case.
        if (it != pList->end())
            pList->erase(it);
    }
    _RefreshOffers(FALSE);
}

void TCtTradeSystem::_OnPCUpdateMoney(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgPCUpdateMoney*>(pMsg);
    if (!_CheckTradeID(p->m_iTradeID))
        return;
    // Only the partner's amount is shown as the partner's; the own amount echoed back is not.
    if (p->m_iPlayerOID != m_iCurrTargetOID)
    {
        // The own amount coming back is expected and dropped without a word; only a third player's
        // is logged.
        if (p->m_iPlayerOID != _OwnOID())
            _Log(1, kTitle, GUtString("TCtTradeSystem::_OnPCUpdateMoney for player ") + Num(p->m_iPlayerOID));
        return;
    }
    if (TCtUiTradePC* pScreen = _PCScreen())
        pScreen->OnPartnerMoney(p->m_iValue);
}

void TCtTradeSystem::_OnPCConfirm(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgPCConfirm_1*>(pMsg);
    if (!_CheckTradeID(p->m_iTradeID))
        return;
    TCtUiTradePC* pScreen = _PCScreen();
    if (!pScreen)
        return;
    const bool bOwn = p->m_iPlayerOID == _OwnOID();
    // Only the two traders may change the confirmation marks; a message for anyone else is logged
    // and dropped.
    if (!bOwn && p->m_iPlayerOID != m_iCurrTargetOID)
    {
        _Log(1, kTitle, GUtString("TCtTradeSystem::_OnPCConfirm for player ") + Num(p->m_iPlayerOID));
        return;
    }
    // A zero from either side resets the confirmation; only a nonzero value needs to know whose it
    // is.
    if (p->m_iValue == 0)
        pScreen->ResetConfirm();
    else if (bOwn)
        pScreen->OnSelfConfirmed();
    else
        pScreen->OnPartnerConfirmed();
}

void TCtTradeSystem::_OnPCCancelTrade(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgPCCancelTrade*>(pMsg);
    // A cancel of another trade, or by a third player, must not end this one.
    if (p->m_iTradeID != m_iCurrTradeID ||
        (p->m_iPlayerOID != _OwnOID() && p->m_iPlayerOID != m_iCurrTargetOID))
    {
        _Log(1, kTitle, GUtString("TCtTradeSystem::_OnPCCancelTrade for trade ") + Num(p->m_iTradeID) +
                            " player " + Num(p->m_iPlayerOID) + ", not this trade");
        return;
    }
    // The ids are cleared before the screen closes, so code that runs while it closes already
    // finds no trade.
    m_iCurrTradeID = 0;
    m_iCurrTargetOID = 0;
    _ClosePCScreen();
    if (auto* pItems = dynamic_cast<TCtUiItem*>(_GetScreen(kItemScreen)))
        if (pItems->IsBackpackOpened())
            pItems->RefreshBackpack();
    _Say(_GameString(132, "Cancel trade!!"), 0);
}

void TCtTradeSystem::_OnPCCloseDealOK(GUtMsg*, GUtMsgSource)
{
    m_iCurrTradeID = 0;
    m_iCurrTargetOID = 0;
    _ClosePCScreen();
    _Say(_GameString(30, "Finished PC to PC Trade!!"), 0);
}

void TCtTradeSystem::_OnPCCloseDealFail(GUtMsg* pMsg, GUtMsgSource)
{
    const int iCode = static_cast<TTdMsgPCCloseDealFail*>(pMsg)->m_iResult;
    GUtString s;
    switch (iCode)
    {
    case 3: s = _GameString(15, "You don't have enough money!!"); break;
    case 4: s = _GameString(26, "You have too much money!!"); break;
    case 5: s = _GameString(21, "Your backpack is full!!"); break;
    case 6: s = _GameString(1315, "The other's backpack is full!!"); break;
    case 7: s = _GameString(1316, "Both's backpack is full!!"); break;
    case 12: s = _GameString(22, "Item id is null!!"); break;
    // Two codes share one text. Every code in this switch, known or not, ends the trade below.
    case 23:
    case 25: s = _GameString(24, "Backpack data mismatch!!"); break;
    case 24: s = _GameString(23, "Query item error!!"); break;
    case 32: s = _GameString(1859, "You aren't Have a Ticket!!"); break;
    // Joins two game strings, 1860 and then the same 1859 that code 32 uses alone.
    case 33: s = _GameString(1860, "There Is") + _GameString(1859, "Not Have a Ticket"); break;
    case 34: s = _GameString(1861, "Item has not passed yet"); break;
    // The code is appended as unsigned, so -1 would read 4294967295.
    default: s = _GameString(25, "Unknow Error!!") + Num((uint32_t)iCode); break;
    }
    _Say(s, 0);
    ClearTradeState();
    _ClosePCScreen();
}

void TCtTradeSystem::_OnPCTradeFail(GUtMsg* pMsg, GUtMsgSource)
{
    const int iCode = static_cast<TTdMsgPCTradeFail*>(pMsg)->m_iResult;
    // What a failure does to the trade besides its text. kCloseClear and kClearClose differ only
    // in order: in the first the ids are still set while the screen closes, in the second they are
    // already 0.
    enum
    {
        kNone,
        kClear,
        kCloseClear,
        kClearClose,
        kHouseRefused,
    };
    struct Row
    {
        int iCode, iString;
        const char* pDefault;
        int iEffect;
    };
    // Rows with kNone leave the trade running: codes 0 and 9 only show their text.
    static const Row kRows[] = {
        {0, 12, "You are already in trading!!", kNone},
        {1, 20, "Your target is already in trading!!", kClear},
        {3, 15, "You don't have enough money!!", kCloseClear},
        {4, 26, "You have too much money!!", kCloseClear},
        {9, 16, "Item's quantity Error!!", kNone},
        {13, 549, "ItemNo error, cancel trade", kCloseClear},
        {20, 19, "Can't find target PC!!", kClearClose},
        {21, 1321, "end trade!!", kClearClose},
        {22, 1320, "end trade!!", kClearClose},
        {26, 66, "Timeout!!", kClear},
        {27, 67, "Cancel trade!!", kCloseClear},
        {28, 185, "Can't trade house!!", kHouseRefused},
        {29, 185, "Change house owner failed!!", kCloseClear},
        {30, 27, "Your target had gone!!", kClearClose},
    };
    GUtString s;
    // This start value is what an unlisted code gets: the screen closes and the trade is cleared,
    // so an unknown failure cannot leave a dead trade open.
    int iEffect = kCloseClear;
    bool bKnown = false;
    for (const Row& r : kRows)
        if (r.iCode == iCode)
        {
            s = _GameString(r.iString, r.pDefault);
            iEffect = r.iEffect;
            bKnown = true;
            break;
        }
    // For an unlisted code such as 77, the text is string 25 followed by 77.
    if (!bKnown)
        s = _GameString(25, "Unknow Error!! ResultID:") + Num((uint32_t)iCode);
    switch (iEffect)
    {
    case kClear:
        ClearTradeState();
        break;
    case kCloseClear:
        _ClosePCScreen();
        ClearTradeState();
        break;
    case kClearClose:
        ClearTradeState();
        _ClosePCScreen();
        break;
    // Only the house part is refused, so the ids stay and the screen is merely told about it.
    case kHouseRefused:
        if (TCtUiTradePC* pScreen = _PCScreen())
            pScreen->OnHouseTradeRefused();
        break;
    default:
        break;
    }
    _Say(s, 0);
}

void TCtTradeSystem::_OnPCSellHouse(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgPCSellHouse_2*>(pMsg);
    // The second check runs only if the first one passes, so the player sees at most one mismatch
    // message.
    if (!_CheckTradeID(p->m_iTradeID) || !_CheckTarget(p->m_iPlayerOID))
        return;
    if (m_iHouseSale == 0)
        if (TCtUiTradePC* pScreen = _PCScreen())
            pScreen->OnSellHouse();
}

void TCtTradeSystem::_OnPCCancelSellHouse(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TTdMsgPCCancelSellHouse*>(pMsg);
    // A cancel must name both the current trade and the current partner before it may reach the
    // screen.
    if (!_CheckTradeID(p->m_iTradeID) || !_CheckTarget(p->m_iPlayerOID))
        return;
    if (m_iHouseSale == 0)
        _Say(_GameString(185, "Can't trade house!!"), 0);
    else if (TCtUiTradePC* pScreen = _PCScreen())
        pScreen->OnCancelSellHouse();
}
