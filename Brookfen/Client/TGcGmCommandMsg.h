#pragma once
// The region server's answers to GM commands (12549-12570). Each switches the stream's typed framing off
// before its fields, and so does each nested record. The client only reads them.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

// Job is 8 bits wide in every GM message.
const int kGcJobBits = 8;

// A list of records behind a 12-bit count. A count the bits left cannot hold, or a record that fails to
// read, fails the message: a short payload never grows a list past what it carries.
template <class A, class R> void TGcListFields(A& a, std::vector<R>& records)
{
    int iCount = (int)records.size();
    if constexpr (A::kReading)
    {
        if (!a.Good())
            return;
        records.clear();
    }
    if (!a.Count(iCount, 12, R::kMinBits, (1 << 12) - 1, "GM message"))
        return;
    if constexpr (A::kReading)
    {
        records.reserve((size_t)iCount);
        for (int i = 0; i < iCount; ++i)
        {
            R record;
            record.Fields(a);
            if (!a.Good())
            {
                debug_out << "Error, GM message list ends at record " << i << " of " << iCount << "\n";
                return;
            }
            records.push_back(record);
        }
    }
    else
        for (R& record : records)
            record.Fields(a);
}

struct TGcGroupInfo
{
    GUtString m_sGroupName;
    GUtString m_sLeaderName;
    int m_iLeaderOID = 0;  // 25 bits
    int m_iAliveCount = 0; // 12 bits
    int m_iAllCount = 0;   // 12 bits

    template <class A> void Fields(A& a)
    {
        a.Str(m_sGroupName);
        a.Str(m_sLeaderName);
        a.Int(m_iLeaderOID, 25);
        a.Int(m_iAliveCount, 12);
        a.Int(m_iAllCount, 12);
    }
    // Fewest bits one record can take on the wire: what bounds a received count.
    static const int kMinBits = 2 * 19 + 25 + 12 + 12;
};

struct TGcGroupMemberInfo
{
    GUtString m_sName;
    int m_iOID = 0;  // 25 bits
    int m_iDead = 0; // 1 bit, non-zero = dead
    int m_iJob = 0;  // 8 bits

    template <class A> void Fields(A& a)
    {
        a.Str(m_sName);
        a.Int(m_iOID, 25);
        a.Int(m_iDead, 1);
        a.Int(m_iJob, kGcJobBits);
    }
    static const int kMinBits = 19 + 25 + 1 + kGcJobBits;
};

struct TGcGroupDetail
{
    GUtString m_sGroupName;
    std::vector<TGcGroupMemberInfo> m_Members; // count 12 bits

    template <class A> void Fields(A& a)
    {
        a.Str(m_sGroupName);
        TGcListFields(a, m_Members);
    }
    static const int kMinBits = 19 + 12;
};

struct TGcRegionPlayerInfo
{
    int m_iOID = 0; // 25 bits
    GUtString m_sName;
    GUtString m_sGroupName; // empty = in no group
    int m_iDead = 0;        // 1 bit

    template <class A> void Fields(A& a)
    {
        a.Int(m_iOID, 25);
        a.Str(m_sName);
        a.Str(m_sGroupName);
        a.Int(m_iDead, 1);
    }
    static const int kMinBits = 25 + 19 + 19 + 1;
};

class TGcMsgOnlinePlayerResult : public GUtMsgT<TGcMsgOnlinePlayerResult, 12549, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgOnlinePlayerResult>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        a.Int(m_iPlayerCount, 12);
    }

    int m_iObjectID = 0;    // 25 bits, not used
    int m_iPlayerCount = 0; // 12 bits
};

class TGcMsgSendWhoDataToGM : public GUtMsgT<TGcMsgSendWhoDataToGM, 12551, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendWhoDataToGM>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        a.Int(m_iPlayerOID, 25);
        a.Str(m_sName);
        a.Int(m_iLevel, 8);
        a.Int(m_iJob, kGcJobBits);
        a.Str(m_sGuildName);
        a.Int(m_iGuildPosition, 2);
        a.Int(m_iX, 15);
        a.Int(m_iY, 15);
        a.Int(m_iZ, 13);
    }

    int m_iObjectID = 0;  // 25 bits, not used
    int m_iPlayerOID = 0; // 25 bits
    GUtString m_sName;
    int m_iLevel = 0;         // 8 bits
    int m_iJob = 0;           // 8 bits
    GUtString m_sGuildName;   // empty = no guild
    int m_iGuildPosition = 0; // 2 bits
    int m_iX = 0;             // 15 bits
    int m_iY = 0;             // 15 bits
    int m_iZ = 0;             // 13 bits
};

class TGcMsgSetConcurrentMaxResult : public GUtMsgT<TGcMsgSetConcurrentMaxResult, 12559, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSetConcurrentMaxResult>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iValue, 25); }

    int m_iValue = 0; // 25 bits, not used
};

class TGcMsgGetConcurrentMaxResult : public GUtMsgT<TGcMsgGetConcurrentMaxResult, 12560, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgGetConcurrentMaxResult>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        a.Int(m_iLimit, 12);
    }

    int m_iObjectID = 0; // 25 bits, not used
    int m_iLimit = 0;    // 12 bits
};

class TGcMsgSendTextMsgToClient : public GUtMsgT<TGcMsgSendTextMsgToClient, 12562, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendTextMsgToClient>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        a.Str(m_sText);
    }

    int m_iObjectID = 0; // 25 bits, not used
    GUtString m_sText;
};

class TGcMsgSendIntMsgToClient : public GUtMsgT<TGcMsgSendIntMsgToClient, 12563, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendIntMsgToClient>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iKind, 2);
        a.Int(m_iMinutes, 24);
        a.Str(m_sReason);
    }

    int m_iKind = 0;    // 2 bits
    int m_iMinutes = 0; // 24 bits
    GUtString m_sReason;
};

class TGcMsgConcurrent : public GUtMsgT<TGcMsgConcurrent, 12564, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgConcurrent>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        a.Int(m_iCount, 12);
    }

    int m_iObjectID = 0; // 25 bits, not used
    int m_iCount = 0;    // 12 bits
};

class TGcMsgRsummonResult : public GUtMsgT<TGcMsgRsummonResult, 12565, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgRsummonResult>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        a.Int(m_iResult, 2);
    }

    int m_iObjectID = 0; // 25 bits, not used
    int m_iResult = 0;   // 2 bits, not used
};

class TGcMsgRegionPlayer : public GUtMsgT<TGcMsgRegionPlayer, 12566, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgRegionPlayer>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iPlayerCount, 12); }

    int m_iPlayerCount = 0; // 12 bits
};

class TGcMsgSendWhoTeamToGM : public GUtMsgT<TGcMsgSendWhoTeamToGM, 12568, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendWhoTeamToGM>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        TGcListFields(a, m_Groups);
    }

    int m_iObjectID = 0; // 25 bits, not used
    std::vector<TGcGroupInfo> m_Groups;
};

class TGcMsgSendWhoTeamDToGM : public GUtMsgT<TGcMsgSendWhoTeamDToGM, 12569, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendWhoTeamDToGM>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        TGcListFields(a, m_Groups);
    }

    int m_iObjectID = 0; // 25 bits, not used
    std::vector<TGcGroupDetail> m_Groups;
};

class TGcMsgSendWhoquanDataToGM : public GUtMsgT<TGcMsgSendWhoquanDataToGM, 12570, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendWhoquanDataToGM>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iObjectID, 25);
        a.Int(m_iRegionNo, 8);
        TGcListFields(a, m_Players);
    }

    int m_iObjectID = 0; // 25 bits, not used
    int m_iRegionNo = 0; // 8 bits
    std::vector<TGcRegionPlayerInfo> m_Players;
};
