/*
 * Gives the factory one newly allocated entry for each guild message class that can arrive, so
 * classes that are only sent, such as TNGdMsgExitGuild, have no line here.
 */
#include "Brookfen/Social/TNGdGuildMsg.h"

#include "KLib/Utility/GUtSerializable.h"

void TNGdRegisterGuildMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TNGdMsgOpenCreateGuildUi>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgCreateGuildResult>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgGuildInfoData>);
    // This class and TNGdMsgRejectInvite travel both ways; they are registered because the client
    // receives them as well as sending them.
    factory.Register(new GUtSerialFactEntryT<TNGdMsgInviteJoin>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgRejectInvite>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgJoinGuildErrorMsg>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgJoinGuildSuccess>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgGuildMemberData>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgChangePositionResult>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgChangeLeaderSuccess>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgExitGuildResult>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgKickMemberSuccess>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgInviteJoinError>);
}
