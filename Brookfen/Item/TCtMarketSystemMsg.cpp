/*
 * Gives the caller's factory a newly allocated entry for each market reply type, and none for the
 * request types declared beside them.
 */
#include "Brookfen/Item/TCtMarketSystemMsg.h"

void TMsRegisterMarketMessages(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyGetGold>);
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyGetItemList>);
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyBuyItemConfirm>);
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyBuyItem>);
    f.Register(new GUtSerialFactEntryT<TMsMsgAskRCReplyTryLuckybag>);
}
