/*
 * Writes and reads the guild list reply as fields of fixed bit widths, and registers the guild
 * message types with the message system. SerializeTo and SerializeFrom mirror each other: result,
 * row count, then the rows with two ids and their texts. A field added, moved or widened in one
 * must change the same way in the other, or everything after it is read from the wrong bits.
 */
#include "Brookfen/TGdGuildMsg.h"

#include "KLib/GDS/GDsApp.h"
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

// Returns FALSE at once when the row count is refused; otherwise the reader's final state decides
// the result. Rows read before a failure stay in m_Entries, and so does the row in which the
// reading failed, so the list counts only after TRUE.
BOOL TGdMsgEnthuListGetRC::SerializeFrom(GUtStream* pStream)
{
    TGdMsgReader r(pStream);
    // Each message shows only its own rows.
    m_Entries.clear();
    r.Int(m_iResult, 8);
    int iCount = 0;
    // Count is given the smallest row size and the row limit, so it can refuse a count before any
    // row is read.
    if (!r.Count(iCount, 5, kMinEntryBits, GD_ENTHU_MAX_ENTRIES, "TGdMsgEnthuListGetRC"))
        return FALSE;
    // Good() is asked before each row, so a failed read ends the loop early instead of adding up
    // to 31 rows of defaults.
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

// Hands the system one new factory entry for each message type listed here and keeps no pointer to
// it. A further guild message type needs its own line.
void TGdRegisterGuildMsgs(GDsSystem* pSystem)
{
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgOpenCreateGuildUi>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgCreateGuildResult>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgGuildInfoData>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgInviteJoin>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgRejectInvite>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgJoinGuildErrorMsg>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgJoinGuildSuccess>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgGuildMemberData>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgChangePositionResult>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgChangeLeaderSuccess>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgExitGuildResult>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgKickMemberSuccess>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgInviteJoinError>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgMemberExitGuild>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgKickOtherMember>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgAddOtherMember>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgUpdateAidRateResult>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgGuildLevelUp>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgUpdateGuildIconRequestResult>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgUpdateGuildIconResult>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgGuildIconData>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgEnthuListGetRC>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgEnthuJoinRequestRC>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgEnthuJoinReplyRC>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgEnthuSettingRC>);
    pSystem->RegisterMsg(new GUtSerialFactEntryT<TGdMsgEnthuSettingGetRC>);
}
