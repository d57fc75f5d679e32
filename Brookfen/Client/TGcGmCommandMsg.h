#pragma once
// The region server's answers to GM commands (12549-12570). Each switches the stream's typed framing off
// before its fields, and so does each nested record. The client only reads them.
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

// Job is 8 bits wide in every GM message.
const int kGcJobBits = 8;

struct TGcGroupInfo
{
    GUtString m_sGroupName;
    GUtString m_sLeaderName;
    int m_iLeaderOID = 0;  // 25 bits
    int m_iAliveCount = 0; // 12 bits
    int m_iAllCount = 0;   // 12 bits

    void SerializeTo(GUtStream* pStream) const;
    BOOL SerializeFrom(GUtStream* pStream);
    // Fewest bits one record can take on the wire: what bounds a received count.
    static const int kMinBits = 2 * 19 + 25 + 12 + 12;
};

struct TGcGroupMemberInfo
{
    GUtString m_sName;
    int m_iOID = 0;  // 25 bits
    int m_iDead = 0; // 1 bit, non-zero = dead
    int m_iJob = 0;  // 8 bits

    void SerializeTo(GUtStream* pStream) const;
    BOOL SerializeFrom(GUtStream* pStream);
    static const int kMinBits = 19 + 25 + 1 + kGcJobBits;
};

struct TGcGroupDetail
{
    GUtString m_sGroupName;
    std::vector<TGcGroupMemberInfo> m_Members; // count 12 bits

    void SerializeTo(GUtStream* pStream) const;
    BOOL SerializeFrom(GUtStream* pStream);
    static const int kMinBits = 19 + 12;
};

struct TGcRegionPlayerInfo
{
    int m_iOID = 0; // 25 bits
    GUtString m_sName;
    GUtString m_sGroupName; // empty = in no group
    int m_iDead = 0;        // 1 bit

    void SerializeTo(GUtStream* pStream) const;
    BOOL SerializeFrom(GUtStream* pStream);
    static const int kMinBits = 25 + 19 + 19 + 1;
};

class TGcMsgOnlinePlayerResult : public GUtMsgT<TGcMsgOnlinePlayerResult, 12549, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgOnlinePlayerResult>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iObjectID = 0;    // 25 bits, not used
    int m_iPlayerCount = 0; // 12 bits
};

class TGcMsgSendWhoDataToGM : public GUtMsgT<TGcMsgSendWhoDataToGM, 12551, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendWhoDataToGM>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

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
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iValue = 0; // 25 bits, not used
};

class TGcMsgGetConcurrentMaxResult : public GUtMsgT<TGcMsgGetConcurrentMaxResult, 12560, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgGetConcurrentMaxResult>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iObjectID = 0; // 25 bits, not used
    int m_iLimit = 0;    // 12 bits
};

class TGcMsgSendTextMsgToClient : public GUtMsgT<TGcMsgSendTextMsgToClient, 12562, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendTextMsgToClient>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iObjectID = 0; // 25 bits, not used
    GUtString m_sText;
};

class TGcMsgSendIntMsgToClient : public GUtMsgT<TGcMsgSendIntMsgToClient, 12563, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendIntMsgToClient>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iKind = 0;    // 2 bits
    int m_iMinutes = 0; // 24 bits
    GUtString m_sReason;
};

class TGcMsgConcurrent : public GUtMsgT<TGcMsgConcurrent, 12564, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgConcurrent>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iObjectID = 0; // 25 bits, not used
    int m_iCount = 0;    // 12 bits
};

class TGcMsgRsummonResult : public GUtMsgT<TGcMsgRsummonResult, 12565, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgRsummonResult>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iObjectID = 0; // 25 bits, not used
    int m_iResult = 0;   // 2 bits, not used
};

class TGcMsgRegionPlayer : public GUtMsgT<TGcMsgRegionPlayer, 12566, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgRegionPlayer>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iPlayerCount = 0; // 12 bits
};

class TGcMsgSendWhoTeamToGM : public GUtMsgT<TGcMsgSendWhoTeamToGM, 12568, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendWhoTeamToGM>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iObjectID = 0; // 25 bits, not used
    std::vector<TGcGroupInfo> m_Groups;
};

class TGcMsgSendWhoTeamDToGM : public GUtMsgT<TGcMsgSendWhoTeamDToGM, 12569, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendWhoTeamDToGM>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iObjectID = 0; // 25 bits, not used
    std::vector<TGcGroupDetail> m_Groups;
};

class TGcMsgSendWhoquanDataToGM : public GUtMsgT<TGcMsgSendWhoquanDataToGM, 12570, 128>
{
  public:
    const char* GetName() const override { return "<TGcMsgSendWhoquanDataToGM>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iObjectID = 0; // 25 bits, not used
    int m_iRegionNo = 0; // 8 bits
    std::vector<TGcRegionPlayerInfo> m_Players;
};
