#pragma once
// The trade system's messages with the region server (ids 12936-12970, 12964 unused). Every body but
// TTdMsgPCAddItem_2 is bare bits; that one hands the stream to its item record, which keeps the typed
// framing and carries its owner head. Object ids take 25 bits, trade ids 12, list ids 16, NPC trade kinds
// 4, item numbers 16, item ids 32, counts 14, money and result codes 32.
//
// A read fills a fresh copy of the fields and hands it over only when every field was read, so a cut
// message leaves the prototype as it was and the factory drops it.
#include "Brookfen/Client/TCtFieldsMsg.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtString.h"

#include <utility>

enum
{
    TTD_OID_BITS = 25,
    TTD_TRADE_ID_BITS = 12,
    TTD_LIST_ID_BITS = 16,
    TTD_KIND_BITS = 4,
    TTD_ITEM_NO_BITS = 16,
    TTD_ITEM_ID_BITS = 32,
    TTD_COUNT_BITS = 14,
    TTD_AMOUNT_BITS = 32,
    TTD_RESULT_BITS = 32,
};

// F lists its fields once in Fields; a read fills a fresh F. Trade bodies are plain.
template <class T, class F, int ID, int MAXSIZE = 128, BOOL PLAIN = TRUE>
using TTdMsgT = TCtFieldsMsgT<T, F, ID, MAXSIZE, PLAIN>;

using TTdNoFields = TCtNoFields;

struct TTdResultFields
{
    int m_iResult = 0;
    template <class A> void Fields(A& a) { a.Int(m_iResult, TTD_RESULT_BITS); }
};

struct TTdRequestNpcTradeFields
{
    int m_iOID = 0;
    int m_iNpcOID = 0;
    int m_iListID = 0;
    int m_iKind = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, TTD_OID_BITS);
        a.Int(m_iNpcOID, TTD_OID_BITS);
        a.Int(m_iListID, TTD_LIST_ID_BITS);
        a.Int(m_iKind, TTD_KIND_BITS);
    }
};

struct TTdAcceptNpcTradeFields
{
    int m_iTradeID = 0;
    int m_iListID = 0;
    int m_iNpcOID = 0;
    int m_iKind = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iTradeID, TTD_TRADE_ID_BITS);
        a.Int(m_iListID, TTD_LIST_ID_BITS);
        a.Int(m_iNpcOID, TTD_OID_BITS);
        a.Int(m_iKind, TTD_KIND_BITS);
    }
};

// A buy names an item number, a sell an item id.
template <int ITEM_BITS> struct TTdTradeItemFields
{
    int m_iTradeID = 0;
    int m_iItem = 0;
    int m_iCount = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iTradeID, TTD_TRADE_ID_BITS);
        a.Int(m_iItem, ITEM_BITS);
        a.Int(m_iCount, TTD_COUNT_BITS);
    }
};

struct TTdBuyItemOKFields
{
    int m_iItemNo = 0;
    int m_iCount = 0;
    int m_iPrice = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemNo, TTD_ITEM_NO_BITS);
        a.Int(m_iCount, TTD_COUNT_BITS);
        a.Int(m_iPrice, TTD_AMOUNT_BITS);
    }
};

struct TTdSellItemOKFields
{
    int m_iItemID = 0;
    int m_iCount = 0;
    int m_iItemNo = 0;
    int m_iMoney = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, TTD_ITEM_ID_BITS);
        a.Int(m_iCount, TTD_COUNT_BITS);
        a.Int(m_iItemNo, TTD_ITEM_NO_BITS);
        a.Int(m_iMoney, TTD_AMOUNT_BITS);
    }
};

struct TTdTradeIDFields
{
    int m_iTradeID = 0;
    template <class A> void Fields(A& a) { a.Int(m_iTradeID, TTD_TRADE_ID_BITS); }
};

struct TTdTwoPlayerFields
{
    int m_iPlayer1 = 0;
    int m_iPlayer2 = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPlayer1, TTD_OID_BITS);
        a.Int(m_iPlayer2, TTD_OID_BITS);
    }
};

// The player and the trade id, in that order.
struct TTdPlayerTradeFields
{
    int m_iPlayerOID = 0;
    int m_iTradeID = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPlayerOID, TTD_OID_BITS);
        a.Int(m_iTradeID, TTD_TRADE_ID_BITS);
    }
};

struct TTdTwoPlayerTradeFields
{
    int m_iPlayer1 = 0;
    int m_iPlayer2 = 0;
    int m_iTradeID = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPlayer1, TTD_OID_BITS);
        a.Int(m_iPlayer2, TTD_OID_BITS);
        a.Int(m_iTradeID, TTD_TRADE_ID_BITS);
    }
};

struct TTdStartPCTradingFields
{
    int m_iPartnerOID = 0;
    int m_iTradeID = 0;
    int m_iHouseSale = 0;
    GUtString m_sHouseText;
    int m_iHouseValue = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPartnerOID, TTD_OID_BITS);
        a.Int(m_iTradeID, TTD_TRADE_ID_BITS);
        a.Int(m_iHouseSale, 1);
        a.Str(m_sHouseText);
        a.Int(m_iHouseValue, 32);
    }
};

struct TTdPCAddItemFields
{
    int m_iOID = 0;
    int m_iTradeID = 0;
    int m_iItemID = 0;
    int m_iZero = 0; // always 0 from this client
    int m_iCount = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, TTD_OID_BITS);
        a.Int(m_iTradeID, TTD_TRADE_ID_BITS);
        a.Int(m_iItemID, TTD_ITEM_ID_BITS);
        a.Int(m_iZero, 16);
        a.Int(m_iCount, TTD_COUNT_BITS);
    }
};

// Player, trade id and a value: an item id (remove), an amount (money) or a flag (confirm).
template <int BITS> struct TTdPlayerTradeValueFields
{
    int m_iPlayerOID = 0;
    int m_iTradeID = 0;
    int m_iValue = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPlayerOID, TTD_OID_BITS);
        a.Int(m_iTradeID, TTD_TRADE_ID_BITS);
        a.Int(m_iValue, BITS);
    }
};

struct TTdPCItemRecordFields
{
    TIsItemRecord m_Record;
    template <class A> void Fields(A& a) { m_Record.Fields(a, TRUE); }
};

struct TTdSellHouseFields
{
    int m_iPlayerOID = 0;
    int m_iTradeID = 0;
    GUtString m_sHouseText;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iPlayerOID, TTD_OID_BITS);
        a.Int(m_iTradeID, TTD_TRADE_ID_BITS);
        a.Str(m_sHouseText);
    }
};

struct TTdRecycleBuyItemFailFields
{
    int m_iResult = 0;
    int m_iItemNo = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, TTD_RESULT_BITS);
        a.Int(m_iItemNo, TTD_ITEM_NO_BITS);
    }
};

struct TTdRecycleBuyItemOKFields
{
    int m_iItemNoA = 0;
    int m_iCountA = 0;
    int m_iItemNoB = 0;
    int m_iCountB = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemNoA, TTD_ITEM_NO_BITS);
        a.Int(m_iCountA, TTD_COUNT_BITS);
        a.Int(m_iItemNoB, TTD_ITEM_NO_BITS);
        a.Int(m_iCountB, TTD_COUNT_BITS);
    }
};

struct TTdRecycleSellItemOKFields
{
    int m_iItemID = 0;
    int m_iCount = 0;
    int m_iItemNoA = 0;
    int m_iItemNoB = 0;
    int m_iCountB = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(m_iItemID, TTD_ITEM_ID_BITS);
        a.Int(m_iCount, TTD_COUNT_BITS);
        a.Int(m_iItemNoA, TTD_ITEM_NO_BITS);
        a.Int(m_iItemNoB, TTD_ITEM_NO_BITS);
        a.Int(m_iCountB, TTD_COUNT_BITS);
    }
};

#define TTD_MSG(name, fields, id, ...)                                                                       \
    class name : public TTdMsgT<name, fields, id, ##__VA_ARGS__>                                             \
    {                                                                                                        \
    };

TTD_MSG(TTdMsgRequestNpcTrade, TTdRequestNpcTradeFields, 12936)
TTD_MSG(TTdMsgRejectNpcTrade, TTdResultFields, 12937)
TTD_MSG(TTdMsgAcceptNpcTrade, TTdAcceptNpcTradeFields, 12938)
TTD_MSG(TTdMsgBuyItem, TTdTradeItemFields<TTD_ITEM_NO_BITS>, 12939)
TTD_MSG(TTdMsgBuyItemFail, TTdResultFields, 12940)
TTD_MSG(TTdMsgBuyItemOK, TTdBuyItemOKFields, 12941)
TTD_MSG(TTdMsgSellItem, TTdTradeItemFields<TTD_ITEM_ID_BITS>, 12942)
TTD_MSG(TTdMsgSellItemFail, TTdResultFields, 12943)
TTD_MSG(TTdMsgSellItemOK, TTdSellItemOKFields, 12944)
TTD_MSG(TTdMsgFinishNPCTrade, TTdTradeIDFields, 12945)
TTD_MSG(TTdMsgRequestPCTrade_1, TTdTwoPlayerFields, 12946)
TTD_MSG(TTdMsgRequestPCTrade_2, TTdPlayerTradeFields, 12947)
TTD_MSG(TTdMsgAcceptPCTrade, TTdTwoPlayerTradeFields, 12948)
TTD_MSG(TTdMsgRejectPCTrade, TTdTwoPlayerTradeFields, 12949)
// Its own template instance, so its counters are not the reject message's.
TTD_MSG(TTdMsgStartPCTrading, TTdStartPCTradingFields, 12950)
TTD_MSG(TTdMsgPCAddItem, TTdPCAddItemFields, 12951)
TTD_MSG(TTdMsgPCRemoveItem, TTdPlayerTradeValueFields<TTD_ITEM_ID_BITS>, 12952)
TTD_MSG(TTdMsgPCUpdateMoney, TTdPlayerTradeValueFields<TTD_AMOUNT_BITS>, 12953)
TTD_MSG(TTdMsgPCConfirm_1, TTdPlayerTradeValueFields<1>, 12954)
TTD_MSG(TTdMsgPCCloseDeal, TTdPlayerTradeFields, 12955)
TTD_MSG(TTdMsgPCCloseDealFail, TTdResultFields, 12956)
TTD_MSG(TTdMsgPCCloseDealOK, TTdNoFields, 12957)
TTD_MSG(TTdMsgPCCancelTrade, TTdPlayerTradeFields, 12958)
TTD_MSG(TTdMsgPCTradeFail, TTdResultFields, 12959)
TTD_MSG(TTdMsgPCAddItem_2, TTdPCItemRecordFields, 12960, 2048, FALSE)
TTD_MSG(TTdMsgPCSellHouse, TTdPlayerTradeFields, 12961)
TTD_MSG(TTdMsgPCSellHouse_2, TTdSellHouseFields, 12962)
TTD_MSG(TTdMsgPCCancelSellHouse, TTdPlayerTradeFields, 12963)
TTD_MSG(TTdMsgRecycleBuyItem, TTdTradeItemFields<TTD_ITEM_NO_BITS>, 12965)
TTD_MSG(TTdMsgRecycleBuyItemFail, TTdRecycleBuyItemFailFields, 12966)
TTD_MSG(TTdMsgRecycleBuyItemOK, TTdRecycleBuyItemOKFields, 12967)
TTD_MSG(TTdMsgRecycleSellItem, TTdTradeItemFields<TTD_ITEM_ID_BITS>, 12968)
TTD_MSG(TTdMsgRecycleSellItemFail, TTdResultFields, 12969)
TTD_MSG(TTdMsgRecycleSellItemOK, TTdRecycleSellItemOKFields, 12970)

#undef TTD_MSG

// The 24 received types, in the trade system's order.
void TTdRegisterTradeMessages(GUtSerializableFactory& f);
