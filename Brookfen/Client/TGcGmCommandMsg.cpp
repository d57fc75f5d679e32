/*
 * Writes and reads the bit-packed payloads of the GM answer messages. SerializeTo and
 * SerializeFrom of a type mirror each other in fields, order and widths; a field is found only by
 * its position, so a mismatch shifts everything after it. Reads are chained with &&, so the first
 * failing one stops the rest and the message returns FALSE. Fields before it already hold new
 * values by then, so the result must be checked before the message is used. Lists go through
 * WriteList and ReadList, which let each record handle its own part of the stream.
 */
#include "Brookfen/Client/TGcGmCommandMsg.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

namespace
{

// Bits left to read, or -1 when the stream cannot tell.
int RemainingBits(GUtStream* pStream)
{
    // Only a memory stream is cast and asked for its capacity. For other kinds the -1 makes
    // ReadList skip its size check and rely on the record reads failing.
    if (pStream->StreamType() != GUtStream::kMemoryStream)
        return -1;
    GUtMemoryStream* pMemory = static_cast<GUtMemoryStream*>(pStream);
    int iPos = pMemory->GetBitPosition();
    // A negative position counts as no bits left, so only an empty list passes ReadList's check.
    return iPos < 0 ? 0 : pMemory->GetBitCapacity() - iPos;
}

// The count goes first so that ReadList knows how many records follow. Twelve bits hold at most
// 4095, so a list must not be longer than that.
template <class R> void WriteList(GUtStream* pStream, const std::vector<R>& records)
{
    pStream->WriteInt((int)records.size(), 12);
    for (const R& record : records)
        record.SerializeTo(pStream);
}

// A count the remaining bits cannot hold, or a record that fails to read, ends the list and fails the
// message: a short payload never grows a list past what it carries.
template <class R> BOOL ReadList(GUtStream* pStream, std::vector<R>& records)
{
    // Cleared before the count is read, so a failure there leaves an empty list rather than
    // records from an earlier read.
    records.clear();
    int iCount = 0;
    if (!pStream->ReadInt(iCount, 12))
        return FALSE;
    int iBits = RemainingBits(pStream);
    // kMinBits is the smallest size of one record, so the division gives the most records that
    // could still follow. For TGcGroupInfo it is 87: with 870 bits left a count of 10 passes and
    // 11 fails. Passing shows only that the count is possible; longer strings can still use up the
    // data inside the loop.
    if (iBits >= 0 && iCount > iBits / R::kMinBits)
    {
        debug_out << "Error, GM message list count " << iCount << " exceeds its data\n";
        return FALSE;
    }
    records.reserve((size_t)iCount);
    for (int i = 0; i < iCount; ++i)
    {
        R record;
        // Records read before the failing one stay in the list.
        if (!record.SerializeFrom(pStream))
        {
            debug_out << "Error, GM message list ends at record " << i << " of " << iCount << "\n";
            return FALSE;
        }
        records.push_back(record);
    }
    return TRUE;
}

} // namespace

void TGcGroupInfo::SerializeTo(GUtStream* pStream) const
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sGroupName, 32);
    pStream->WriteString(m_sLeaderName, 32);
    pStream->WriteInt(m_iLeaderOID, 25);
    pStream->WriteInt(m_iAliveCount, 12);
    pStream->WriteInt(m_iAllCount, 12);
}

BOOL TGcGroupInfo::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sGroupName, 32) && pStream->ReadString(m_sLeaderName, 32) &&
           pStream->ReadInt(m_iLeaderOID, 25) && pStream->ReadInt(m_iAliveCount, 12) &&
           pStream->ReadInt(m_iAllCount, 12);
}

void TGcGroupMemberInfo::SerializeTo(GUtStream* pStream) const
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sName, 32);
    pStream->WriteInt(m_iOID, 25);
    pStream->WriteInt(m_iDead, 1);
    pStream->WriteInt(m_iJob, kGcJobBits);
}

BOOL TGcGroupMemberInfo::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sName, 32) && pStream->ReadInt(m_iOID, 25) && pStream->ReadInt(m_iDead, 1) &&
           pStream->ReadInt(m_iJob, kGcJobBits);
}

void TGcGroupDetail::SerializeTo(GUtStream* pStream) const
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sGroupName, 32);
    WriteList(pStream, m_Members);
}

BOOL TGcGroupDetail::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    // ReadList measures the bits left at this point, so each group's member count is checked
    // against what the groups before it left over.
    return pStream->ReadString(m_sGroupName, 32) && ReadList(pStream, m_Members);
}

// m_iOID goes before the name here, the reverse of TGcGroupMemberInfo.
void TGcRegionPlayerInfo::SerializeTo(GUtStream* pStream) const
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iOID, 25);
    pStream->WriteString(m_sName, 32);
    pStream->WriteString(m_sGroupName, 32);
    pStream->WriteInt(m_iDead, 1);
}

BOOL TGcRegionPlayerInfo::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iOID, 25) && pStream->ReadString(m_sName, 32) &&
           pStream->ReadString(m_sGroupName, 32) && pStream->ReadInt(m_iDead, 1);
}

// ---------------------------------------------------------------------------------------------------------

void TGcMsgOnlinePlayerResult::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    pStream->WriteInt(m_iPlayerCount, 12);
}

BOOL TGcMsgOnlinePlayerResult::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iObjectID, 25) && pStream->ReadInt(m_iPlayerCount, 12);
}

// The numbers take 111 bits in all. The two strings between them vary in length, so the fields
// after a string have no fixed offset and can only be reached by reading in order.
void TGcMsgSendWhoDataToGM::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    pStream->WriteInt(m_iPlayerOID, 25);
    pStream->WriteString(m_sName, 32);
    pStream->WriteInt(m_iLevel, 8);
    pStream->WriteInt(m_iJob, kGcJobBits);
    pStream->WriteString(m_sGuildName, 32);
    pStream->WriteInt(m_iGuildPosition, 2);
    pStream->WriteInt(m_iX, 15);
    pStream->WriteInt(m_iY, 15);
    pStream->WriteInt(m_iZ, 13);
}

BOOL TGcMsgSendWhoDataToGM::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iObjectID, 25) && pStream->ReadInt(m_iPlayerOID, 25) &&
           pStream->ReadString(m_sName, 32) && pStream->ReadInt(m_iLevel, 8) &&
           pStream->ReadInt(m_iJob, kGcJobBits) && pStream->ReadString(m_sGuildName, 32) &&
           pStream->ReadInt(m_iGuildPosition, 2) && pStream->ReadInt(m_iX, 15) &&
           pStream->ReadInt(m_iY, 15) && pStream->ReadInt(m_iZ, 13);
}

void TGcMsgSetConcurrentMaxResult::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iValue, 25);
}

BOOL TGcMsgSetConcurrentMaxResult::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iValue, 25);
}

void TGcMsgGetConcurrentMaxResult::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    pStream->WriteInt(m_iLimit, 12);
}

BOOL TGcMsgGetConcurrentMaxResult::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iObjectID, 25) && pStream->ReadInt(m_iLimit, 12);
}

void TGcMsgSendTextMsgToClient::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    pStream->WriteString(m_sText, 32);
}

BOOL TGcMsgSendTextMsgToClient::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iObjectID, 25) && pStream->ReadString(m_sText, 32);
}

// Starts with the 2-bit m_iKind, not with the 25-bit m_iObjectID that many of these messages open
// with, so code that expects a leading ID would misread this one.
void TGcMsgSendIntMsgToClient::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iKind, 2);
    pStream->WriteInt(m_iMinutes, 24);
    pStream->WriteString(m_sReason, 32);
}

BOOL TGcMsgSendIntMsgToClient::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iKind, 2) && pStream->ReadInt(m_iMinutes, 24) &&
           pStream->ReadString(m_sReason, 32);
}

void TGcMsgConcurrent::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    pStream->WriteInt(m_iCount, 12);
}

BOOL TGcMsgConcurrent::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iObjectID, 25) && pStream->ReadInt(m_iCount, 12);
}

void TGcMsgRsummonResult::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    pStream->WriteInt(m_iResult, 2);
}

BOOL TGcMsgRsummonResult::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iObjectID, 25) && pStream->ReadInt(m_iResult, 2);
}

// The whole payload is one 12-bit count; TGcMsgConcurrent sends a count of the same width but puts
// m_iObjectID before it.
void TGcMsgRegionPlayer::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iPlayerCount, 12);
}

BOOL TGcMsgRegionPlayer::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iPlayerCount, 12);
}

void TGcMsgSendWhoTeamToGM::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    WriteList(pStream, m_Groups);
}

BOOL TGcMsgSendWhoTeamToGM::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iObjectID, 25) && ReadList(pStream, m_Groups);
}

void TGcMsgSendWhoTeamDToGM::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    WriteList(pStream, m_Groups);
}

BOOL TGcMsgSendWhoTeamDToGM::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    // The outer layout matches TGcMsgSendWhoTeamToGM, but each record is a TGcGroupDetail with a
    // list of its own. Its kMinBits is 31, a name and a member count, because a group without
    // members is still a valid record.
    return pStream->ReadInt(m_iObjectID, 25) && ReadList(pStream, m_Groups);
}

void TGcMsgSendWhoquanDataToGM::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iObjectID, 25);
    pStream->WriteInt(m_iRegionNo, 8);
    WriteList(pStream, m_Players);
}

BOOL TGcMsgSendWhoquanDataToGM::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    // A player record takes at least 64 bits, so if 640 bits remain once the list's count has been
    // read, up to 10 players are accepted.
    return pStream->ReadInt(m_iObjectID, 25) && pStream->ReadInt(m_iRegionNo, 8) &&
           ReadList(pStream, m_Players);
}
