/*
 * Gives the caller's factory a new entry for each pay bank reply, no requests.
 */
#include "Brookfen/Item/TCtPayBankSystemMsg.h"

void TPBIsRegisterPayBankMessages(GUtSerializableFactory& f)
{
    f.Register(new GUtSerialFactEntryT<TPBIsMsgAskItemListReply>);
    f.Register(new GUtSerialFactEntryT<TPBIsMsgAskGetItemConfirmReply>);
    f.Register(new GUtSerialFactEntryT<TPBIsMsgAskGetItemReply>);
}
