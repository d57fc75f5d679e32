/*
 * Enters the guild messages that the client can receive in a factory, one entry per class.
 * Messages that are only sent, such as TGdMsgKickMember, have no entry here.
 */
#include "Brookfen/Social/TGdGuildMsg.h"

#include "KLib/Utility/GUtSerializable.h"

void TGdRegisterGuildMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TGdMsgOpenCreateGuildUi>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgCreateGuildResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgGuildInfoData>);
    // This class and TGdMsgRejectInvite are declared among the sent messages, but the same class
    // also comes back from the server, so both need an entry.
    factory.Register(new GUtSerialFactEntryT<TGdMsgInviteJoin>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgRejectInvite>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgJoinGuildErrorMsg>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgJoinGuildSuccess>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgGuildMemberData>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgChangePositionResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgChangeLeaderSuccess>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgExitGuildResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgKickMemberSuccess>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgInviteJoinError>);
    // The three classes for another member leaving, being kicked or joining share one field list,
    // yet each has its own id and so its own entry.
    factory.Register(new GUtSerialFactEntryT<TGdMsgMemberExitGuild>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgKickOtherMember>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgAddOtherMember>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgUpdateAidRateResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgGuildLevelUp>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgUpdateGuildIconRequestResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgUpdateGuildIconResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgGuildIconData>);
    // Of the Enthu messages only the RC classes are entered; the CR classes go the other way.
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuListGetRC>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuJoinRequestRC>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuJoinReplyRC>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuSettingRC>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuSettingGetRC>);
}
