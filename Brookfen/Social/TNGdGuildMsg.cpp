#include "Brookfen/Social/TNGdGuildMsg.h"

#include "KLib/Utility/GUtSerializable.h"

void TNGdMsgGuildInfoData::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter w(pStream, TRUE);
    // The bulletin goes out as its first 300 bytes at most.
    GUtString sBulletin = m_sBulletin;
    if (sBulletin.Length() > NGD_BULLETIN_BYTES)
        sBulletin = GUtString(std::string(m_sBulletin.c_str(), NGD_BULLETIN_BYTES).c_str());
    Fields(w, sBulletin);
}

void TNGdRegisterGuildMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TNGdMsgOpenCreateGuildUi>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgCreateGuildResult>);
    factory.Register(new GUtSerialFactEntryT<TNGdMsgGuildInfoData>);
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
