#include "Brookfen/Social/TGdGuildMsg.h"

#include "KLib/Utility/GUtSerializable.h"

void TGdMsgEnthuListGetRC::SerializeTo(GUtStream* pStream)
{
    TGdMsgWriter w(pStream);
    w.Int(m_iResult, 8);
    // More than 31 rows do not fit the count; the stream reports the width error.
    w.Int((int)m_Entries.size(), 5);
    for (const TGdEnthuGuildEntry& e : m_Entries)
    {
        w.Int(e.m_iGuildID, 32);
        w.Int(e.m_iLeaderID, 25);
        for (const GUtString& s : e.m_sText)
            w.Str(s);
    }
}

BOOL TGdMsgEnthuListGetRC::SerializeFrom(GUtStream* pStream)
{
    TGdMsgReader r(pStream);
    // Each message shows only its own rows.
    m_Entries.clear();
    r.Int(m_iResult, 8);
    int iCount = 0;
    if (!r.Count(iCount, 5, kMinEntryBits, GD_ENTHU_MAX_ENTRIES, "TGdMsgEnthuListGetRC"))
        return FALSE;
    for (int i = 0; i < iCount && r.Good(); ++i)
    {
        TGdEnthuGuildEntry e;
        r.Int(e.m_iGuildID, 32);
        r.Int(e.m_iLeaderID, 25);
        for (GUtString& s : e.m_sText)
            r.Str(s);
        m_Entries.push_back(e);
    }
    return r.Ok();
}

void TGdRegisterGuildMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TGdMsgOpenCreateGuildUi>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgCreateGuildResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgGuildInfoData>);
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
    factory.Register(new GUtSerialFactEntryT<TGdMsgMemberExitGuild>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgKickOtherMember>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgAddOtherMember>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgUpdateAidRateResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgGuildLevelUp>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgUpdateGuildIconRequestResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgUpdateGuildIconResult>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgGuildIconData>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuListGetRC>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuJoinRequestRC>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuJoinReplyRC>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuSettingRC>);
    factory.Register(new GUtSerialFactEntryT<TGdMsgEnthuSettingGetRC>);
}
