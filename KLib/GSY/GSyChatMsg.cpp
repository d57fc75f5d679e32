/*
 * Codes six of the chat messages field by field, with one writer and one reader for each. Both
 * sides first turn the stream's type check off, then handle the same fields in the same order with
 * the same widths, so a change to a writer needs the same change in its reader. A reader's &&
 * chain ends at the first failed read and returns FALSE, leaving the later fields as they were.
 */
#include "KLib/GSY/GSyChatMsg.h"

void CreateChannelMsg::SerializeTo(GUtStream* pStream)
{
    // This has to come before the first field: a type check on one side only would make the two
    // sides disagree about the stream's content.
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iValue, 32);
    pStream->WriteInt(m_iOption, 8);
    pStream->WriteString(m_sFirstText, 32);
    pStream->WriteString(m_sSecondText, 32);
}

BOOL CreateChannelMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iValue, 32) && pStream->ReadInt(m_iOption, 8) && pStream->ReadString(m_sFirstText, 32) &&
           pStream->ReadString(m_sSecondText, 32);
}

void JoinChannelMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iChannelID, 16);
    pStream->WriteInt(m_iOption, 8);
    pStream->WriteInt(m_iValue, 32);
    pStream->WriteString(m_sRoomText, 32);
    pStream->WriteString(m_sMemberText, 32);
}

BOOL JoinChannelMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iChannelID, 16) && pStream->ReadInt(m_iOption, 8) && pStream->ReadInt(m_iValue, 32) &&
           pStream->ReadString(m_sRoomText, 32) && pStream->ReadString(m_sMemberText, 32);
}

void JoinChannelResult::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iChannelID, 16);
    // Four bits hold sixteen results, 0 to 15; with 16 bits before and 32 after, the message takes
    // 52 bits.
    pStream->WriteInt(m_iResult, 4);
    pStream->WriteInt(m_iValue, 32);
}

BOOL JoinChannelResult::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iChannelID, 16) && pStream->ReadInt(m_iResult, 4) && pStream->ReadInt(m_iValue, 32);
}

void GeneralMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteString(m_sText, 32);
    // The text goes before the number here, the reverse of GroupMsg and GuildMsg.
    pStream->WriteInt(m_iGroup, 32);
}

BOOL GeneralMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadString(m_sText, 32) && pStream->ReadInt(m_iGroup, 32);
}

void GroupMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iValue, 32);
    pStream->WriteString(m_sText, 32);
}

BOOL GroupMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iValue, 32) && pStream->ReadString(m_sText, 32);
}

void GuildMsg::SerializeTo(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    pStream->WriteInt(m_iValue, 32);
    pStream->WriteString(m_sText, 32);
    pStream->WriteInt(m_iFlag, 1);
}

BOOL GuildMsg::SerializeFrom(GUtStream* pStream)
{
    pStream->DisableTypeCheck();
    return pStream->ReadInt(m_iValue, 32) && pStream->ReadString(m_sText, 32) && pStream->ReadInt(m_iFlag, 1);
}
