#pragma once
// The second guild kind's messages with the region server (ids 13709 to 13733). Plain bodies: the kind
// tags are off and each field is exactly its bits; player object ids take 25 bits. One field list per
// class serves reader and writer; a read stops at its first failed field and the message is dropped.
#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Social/TNGdGuildMemberData.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <string>

class GUtSerializableFactory;

enum
{
    NGD_BULLETIN_BYTES = 300,
};

// ---------------------------------------------------------------------------------------------------------
// Client to server.

class TNGdMsgAskCreateGuild : public TGdMsgAskCreateGuildT<TNGdMsgAskCreateGuild, 13710>
{
};

class TNGdMsgAskNewData : public TGdMsgAskNewDataT<TNGdMsgAskNewData, 13712>
{
};

class TNGdMsgAgreeInvite : public TGdMsgAgreeInviteT<TNGdMsgAgreeInvite, 13717>
{
};

class TNGdMsgKickMember : public TGdMsgKickMemberT<TNGdMsgKickMember, 13721>
{
};

class TNGdMsgUpdateRedoubt : public TGdMsgUpdateRedoubtT<TNGdMsgUpdateRedoubt, 13723>
{
};

// A bulletin whose UTF-8 form does not fit the 512 bytes is refused by the link.
class TNGdMsgUpdateTopicAndBulletin : public TGdMsgUpdateTopicAndBulletinT<TNGdMsgUpdateTopicAndBulletin, 13724, 512>
{
};

class TNGdMsgAskMemberData : public TGdMsgAskMemberDataT<TNGdMsgAskMemberData, 13725>
{
};

class TNGdMsgChangePosition : public TGdMsgChangePositionT<TNGdMsgChangePosition, 13726>
{
};

class TNGdMsgChangeLeader : public TGdMsgChangeLeaderT<TNGdMsgChangeLeader, 13728>
{
};

class TNGdMsgExitGuild : public GUtMsgT<TNGdMsgExitGuild, 13730, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iOID, 25); }
    int m_iOID = 0;
};

class TNGdMsgAskGuildAllData : public TGdMsgAskGuildAllDataT<TNGdMsgAskGuildAllData, 13732>
{
};

// ---------------------------------------------------------------------------------------------------------
// Both directions.

// Sent with the pending inviter and the invited player; received with the inviter first.
class TNGdMsgInviteJoin : public TGdMsgInviteJoinT<TNGdMsgInviteJoin, 13715>
{
};

// Sent: the inviter refused; received: the player who refused.
class TNGdMsgRejectInvite : public TGdMsgRejectInviteT<TNGdMsgRejectInvite, 13722>
{
};

// ---------------------------------------------------------------------------------------------------------
// Server to client.

// No field, and the stream is not touched at all.
class TNGdMsgOpenCreateGuildUi : public GUtMsgT<TNGdMsgOpenCreateGuildUi, 13709, 128>
{
  public:
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
};

class TNGdMsgCreateGuildResult : public GUtMsgT<TNGdMsgCreateGuildResult, 13711, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue1, 25);
        a.Int(m_iValue2, 32);
        a.Int(m_iResult, 3);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iResult = 0;
};

class TNGdMsgGuildInfoData : public GUtMsgT<TNGdMsgGuildInfoData, 13713, 2048>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Str(m_sInfoText0);
        a.Str(m_sLeaderName);
        a.Str(m_sRedoubt);
        a.Str(m_sTopic);
        if constexpr (A::kReading)
            a.Str(m_sBulletin);
        else
            a.Str(SentBulletin());
        a.Int(m_iInfoValue2, 8);
        a.Int(m_iMemberCount, 8);
        a.Int(m_iInfoValue4, 8);
        a.Int(m_iPosition, 2);
    }
    int m_iValue = 0;
    GUtString m_sInfoText0;
    GUtString m_sLeaderName;
    GUtString m_sRedoubt;
    GUtString m_sTopic;
    GUtString m_sBulletin;
    int m_iInfoValue2 = 0;
    int m_iMemberCount = 0;
    int m_iInfoValue4 = 0;
    int m_iPosition = 0;

    // The bulletin goes out as its first 300 bytes at most.
    GUtString SentBulletin() const
    {
        if (m_sBulletin.Length() <= NGD_BULLETIN_BYTES)
            return m_sBulletin;
        return GUtString(std::string(m_sBulletin.c_str(), NGD_BULLETIN_BYTES).c_str());
    }
};

// One page of members, held column by column; only a count of 1 to 8 is followed by entries, and the
// columns past the count keep what they held.
class TNGdMsgGuildMemberData : public GUtMsgT<TNGdMsgGuildMemberData, 13714, 2048>
{
  public:
    enum
    {
        kJobBits = 8,
    };
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iCount, 4);
        a.Int(m_iValue, 25);
        for (int i = 0; i < EntryCount(); ++i)
        {
            a.Int(m_aiID[i], 25);
            a.Str(m_asName[i]);
            a.Int(m_aiPosition[i], 2);
            a.Int(m_aiJob[i], kJobBits);
            a.Int(m_aiLevel[i], 8);
            a.Int(m_aiRegion[i], 8);
            a.Int(m_aiOnline[i], 1);
        }
    }
    // The entries the page carries: 0 for a count outside 1 to 8.
    int EntryCount() const { return m_iCount >= 1 && m_iCount <= NGD_GUILD_PAGE_MEMBERS ? m_iCount : 0; }

    int m_iCount = 0;
    int m_iValue = 0;
    int m_aiID[NGD_GUILD_PAGE_MEMBERS] = {};
    GUtString m_asName[NGD_GUILD_PAGE_MEMBERS];
    int m_aiPosition[NGD_GUILD_PAGE_MEMBERS] = {};
    int m_aiJob[NGD_GUILD_PAGE_MEMBERS] = {};
    int m_aiLevel[NGD_GUILD_PAGE_MEMBERS] = {};
    int m_aiRegion[NGD_GUILD_PAGE_MEMBERS] = {};
    int m_aiOnline[NGD_GUILD_PAGE_MEMBERS] = {};
};

class TNGdMsgInviteJoinError : public TGdMsgInviteJoinErrorT<TNGdMsgInviteJoinError, 13716>
{
};

class TNGdMsgJoinGuildErrorMsg : public TGdMsgJoinGuildErrorMsgT<TNGdMsgJoinGuildErrorMsg, 13718>
{
};

class TNGdMsgJoinGuildSuccess : public GUtMsgT<TNGdMsgJoinGuildSuccess, 13719, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue1, 25);
        a.Int(m_iValue2, 25);
        a.Int(m_iValue3, 32);
        a.Int(m_iKind, 2);
        a.Str(m_sText);
    }
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    int m_iKind = 0;
    GUtString m_sText;
};

// On the wire the member id comes before the new position.
class TNGdMsgChangePositionResult : public GUtMsgT<TNGdMsgChangePositionResult, 13727, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iMemberID, 25);
        a.Int(m_iPosition, 2);
        a.Int(m_iResult, 3);
    }
    int m_iValue = 0;
    int m_iPosition = 0;
    int m_iMemberID = 0;
    int m_iResult = 0;
};

class TNGdMsgChangeLeaderSuccess : public GUtMsgT<TNGdMsgChangeLeaderSuccess, 13729, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iOldLeaderID, 25);
        a.Int(m_iNewLeaderID, 25);
        a.Str(m_sLeaderName);
    }
    int m_iValue = 0;
    int m_iOldLeaderID = 0;
    int m_iNewLeaderID = 0;
    GUtString m_sLeaderName;
};

class TNGdMsgExitGuildResult : public GUtMsgT<TNGdMsgExitGuildResult, 13731, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iCode, 2);
    }
    int m_iValue = 0;
    int m_iCode = 0;
};

class TNGdMsgKickMemberSuccess : public GUtMsgT<TNGdMsgKickMemberSuccess, 13733, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iCode, 2);
    }
    int m_iValue = 0;
    int m_iCode = 0;
};

// One factory entry for each of the 13 messages the client receives, in the message map's order.
void TNGdRegisterGuildMsgs(GUtSerializableFactory& factory);
