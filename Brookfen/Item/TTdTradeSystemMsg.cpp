/*
 * Fills a message factory with one entry for each trade message the client takes in. The requests
 * it sends itself, such as TTdMsgBuyItem, get no entry although their ids lie in the same block.
 */
#include "Brookfen/Item/TTdTradeSystemMsg.h"

void TTdRegisterTradeMessages(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<TTdMsgRejectNpcTrade>);
    f.Register(new GUtSerialFactEntryT<TTdMsgAcceptNpcTrade>);
    f.Register(new GUtSerialFactEntryT<TTdMsgBuyItemFail>);
    f.Register(new GUtSerialFactEntryT<TTdMsgBuyItemOK>);
    f.Register(new GUtSerialFactEntryT<TTdMsgSellItemFail>);
    f.Register(new GUtSerialFactEntryT<TTdMsgSellItemOK>);
    f.Register(new GUtSerialFactEntryT<TTdMsgFinishNPCTrade>);
    // Of the two request messages only this one is registered: it carries a player and a trade id,
    // while TTdMsgRequestPCTrade_1 names two players.
    f.Register(new GUtSerialFactEntryT<TTdMsgRequestPCTrade_2>);
    f.Register(new GUtSerialFactEntryT<TTdMsgRejectPCTrade>);
    f.Register(new GUtSerialFactEntryT<TTdMsgStartPCTrading>);
    // Stands here beside TTdMsgPCRemoveItem although its id, 12960, is higher than those of the
    // entries that follow.
    f.Register(new GUtSerialFactEntryT<TTdMsgPCAddItem_2>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCRemoveItem>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCUpdateMoney>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCConfirm_1>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCCancelTrade>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCCloseDealFail>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCCloseDealOK>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCTradeFail>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCSellHouse_2>);
    f.Register(new GUtSerialFactEntryT<TTdMsgPCCancelSellHouse>);
    f.Register(new GUtSerialFactEntryT<TTdMsgRecycleBuyItemFail>);
    f.Register(new GUtSerialFactEntryT<TTdMsgRecycleBuyItemOK>);
    f.Register(new GUtSerialFactEntryT<TTdMsgRecycleSellItemFail>);
    f.Register(new GUtSerialFactEntryT<TTdMsgRecycleSellItemOK>);
}
