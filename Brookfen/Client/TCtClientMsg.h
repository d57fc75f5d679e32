#pragma once
// Messages of the client's three server connections: region server (2003-2013), gateway (3003-3010) and
// login server (7001-7021), and the factories that decode what arrives on each. Every class here switches
// the stream's typed framing off before its fields, except SendAllPlayerNameToClientMsg, which keeps it.
#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <cstdint>
#include <vector>

// ---------------------------------------------------------------------------------------------------------
// Region server

class MsgCliSendTalkToRgn : public GUtMsgT<MsgCliSendTalkToRgn, 2003, 1024>
{
  public:
    const char* GetName() const override { return "<MsgCliSendTalkToRgn>"; }
    TCT_MSG_FIELDS(TRUE) { a.Str(m_sText); }

    GUtString m_sText;
};

// Named after itself in its template so the template never stands for another class.
class MsgRgnSendTalkToCli : public GUtMsgT<MsgRgnSendTalkToCli, 2004, 3072>
{
  public:
    const char* GetName() const override { return "<MsgRgnSendTalkToCli>"; }
    TCT_MSG_FIELDS(TRUE) { a.Str(m_sText); }

    GUtString m_sText;
};

class MsgRegionID_StandAlone : public GUtMsgT<MsgRegionID_StandAlone, 2006, 128>
{
  public:
    const char* GetName() const override { return "<MsgRegionID_StandAlone>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iRegionID, 8); }

    int m_iRegionID = 0; // 8 bits
};

class MsgClientReady : public GUtMsgT<MsgClientReady, 2007, 128>
{
  public:
    const char* GetName() const override { return "<MsgClientReady>"; }
    TCT_MSG_FIELDS(TRUE) { (void)a; }
};

class MsgSendSAOid : public GUtMsgT<MsgSendSAOid, 2008, 128>
{
  public:
    const char* GetName() const override { return "<MsgSendSAOid>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iObjectID, 25); }

    int m_iObjectID = 0; // 25 bits
};

class MsgSendGameString : public GUtMsgT<MsgSendGameString, 2010, 128>
{
  public:
    const char* GetName() const override { return "<MsgSendGameString>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iStringNo, 13);
        a.Int(m_iCount, 5);
    }

    int m_iStringNo = 0; // 13 bits
    int m_iCount = 0;    // 5 bits
};

class MsgRGNAddPointNotifyToClient : public GUtMsgT<MsgRGNAddPointNotifyToClient, 2011, 128>
{
  public:
    const char* GetName() const override { return "<MsgRGNAddPointNotifyToClient>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 25);
        a.Int(m_iPoints, 24);
    }

    int m_iValue = 0;  // 25 bits, the server's own
    int m_iPoints = 0; // 24 bits
};

class MsgRGNTskStrToClient : public GUtMsgT<MsgRGNTskStrToClient, 2012, 128>
{
  public:
    const char* GetName() const override { return "<MsgRGNTskStrToClient>"; }
    TCT_MSG_FIELDS(TRUE) { a.Str(m_sText); }

    GUtString m_sText;
};

class MsgRGNCurrentTimeToClient : public GUtMsgT<MsgRGNCurrentTimeToClient, 2013, 128>
{
  public:
    const char* GetName() const override { return "<MsgRGNCurrentTimeToClient>"; }
    // Seconds; the low 32 bits travel, the read value is sign-extended.
    TCT_MSG_FIELDS(TRUE)
    {
        int iTime = (int)(uint32_t)m_i64Time;
        a.Int(iTime, 32);
        if constexpr (A::kReading)
            if (a.Good())
                m_i64Time = (int64_t)(int32_t)iTime;
    }

    int64_t m_i64Time = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Gateway

// One 32-bit value and nothing else; the four gateway messages share the layout.
template <class T, int ID> class TCtGWValueMsgT : public GUtMsgT<T, ID, 128>
{
  public:
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iValue, 32); }

    int m_iValue = 0;
};

class SendAccountToGW : public TCtGWValueMsgT<SendAccountToGW, 3003>
{
  public:
    const char* GetName() const override { return "<SendAccountToGW>"; }
};

class SendClientQuit : public TCtGWValueMsgT<SendClientQuit, 3004>
{
  public:
    const char* GetName() const override { return "<SendClientQuit>"; }
};

class GWPointNotEnoughToClientMsg : public TCtGWValueMsgT<GWPointNotEnoughToClientMsg, 3009>
{
  public:
    const char* GetName() const override { return "<GWPointNotEnoughToClientMsg>"; }
};

class GWAccountHasExpireToClientMsg : public TCtGWValueMsgT<GWAccountHasExpireToClientMsg, 3010>
{
  public:
    const char* GetName() const override { return "<GWAccountHasExpireToClientMsg>"; }
};

// ---------------------------------------------------------------------------------------------------------
// Login server

class TMlClientLoginMsg : public GUtMsgT<TMlClientLoginMsg, 7001, 256>
{
  public:
    // A read count outside 1..7 leaves the list empty.
    enum
    {
        kMaxStrings = 7
    };

    const char* GetName() const override { return "<TMlClientLoginMsg>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A> void Fields(A& a);

    GUtString m_sVersion;
    int m_iSiteValue = 0;
    // Account and password, or the site parameters; never logged.
    std::vector<GUtString> m_Strings;
};

class TMlSendLoginResult : public GUtMsgT<TMlSendLoginResult, 7002, 128>
{
  public:
    const char* GetName() const override { return "<TMlSendLoginResult>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iResult, 5);
        a.Int(m_iValue, 32);
        a.Str(m_sText);
    }

    int m_iResult = -1; // 5 bits
    int m_iValue = 0;
    GUtString m_sText;
};

// The server list; its content (TCtReadServerData) is in the message's own stream.
class SendServerDataToClient : public GUtStreamMsgT<SendServerDataToClient, 7003, 4096>
{
  public:
    const char* GetName() const override { return "<SendServerDataToClient>"; }
};

class ClientChoseGW : public GUtMsgT<ClientChoseGW, 7004, 128>
{
  public:
    const char* GetName() const override { return "<ClientChoseGW>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iFirstValue, 8);
        a.Int(m_iServerID, 8);
    }

    int m_iFirstValue = 0; // 8 bits: the chosen server's second value
    int m_iServerID = 0;   // 8 bits
};

class ChoseGWResult : public GUtMsgT<ChoseGWResult, 7005, 128>
{
  public:
    const char* GetName() const override { return "<ChoseGWResult>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iResult, 4);
        a.Int(m_iPoints, 24);
    }

    int m_iResult = 0; // 4 bits, 3 success
    int m_iPoints = 0; // 24 bits
};

class SendReconnectToClient : public GUtMsgT<SendReconnectToClient, 7006, 128>
{
  public:
    const char* GetName() const override { return "<SendReconnectToClient>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Str(m_sAddress);
        a.Int(m_iPort, 16);
        a.Int(m_iAccountNo, 32);
        a.Int(m_iLoginCode, 32);
    }

    GUtString m_sAddress;
    int m_iPort = 0; // 16 bits
    int m_iAccountNo = 0;
    // The login code; never logged.
    int m_iLoginCode = 0;
};

class SendAccountOffLine : public GUtMsgT<SendAccountOffLine, 7007, 128>
{
  public:
    const char* GetName() const override { return "<SendAccountOffLine>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iValue, 32); }

    int m_iValue = 0;
};

class RequestChangePassword : public GUtMsgT<RequestChangePassword, 7008, 128>
{
  public:
    const char* GetName() const override { return "<RequestChangePassword>"; }
    TCT_MSG_FIELDS(TRUE) { (void)a; }
};

class ChangeQmPassword : public GUtMsgT<ChangeQmPassword, 7009, 128>
{
  public:
    const char* GetName() const override { return "<ChangeQmPassword>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Str(m_sAccount);
        a.Str(m_sOldPassword);
        a.Str(m_sNewPassword);
    }

    GUtString m_sAccount;
    // Never logged.
    GUtString m_sOldPassword;
    GUtString m_sNewPassword;
};

class GetBillingRecordMsg : public GUtMsgT<GetBillingRecordMsg, 7010, 2048>
{
  public:
    const char* GetName() const override { return "<GetBillingRecordMsg>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iAccountNo, 32);
        a.Int(m_iRecordCount, 6);
    }

    int m_iAccountNo = 0;
    int m_iRecordCount = 0; // 6 bits
};

// Account-point records; the content (TCtReadBillingRecords) is in the message's own stream.
class SendBillingRecordMsg : public GUtStreamMsgT<SendBillingRecordMsg, 7011, 128>
{
  public:
    const char* GetName() const override { return "<SendBillingRecordMsg>"; }
};

class GetTotalPointMsg : public GUtMsgT<GetTotalPointMsg, 7013, 128>
{
  public:
    const char* GetName() const override { return "<GetTotalPointMsg>"; }
    TCT_MSG_FIELDS(TRUE) { (void)a; }
};

class SendTotalPointResultMsg : public GUtMsgT<SendTotalPointResultMsg, 7014, 128>
{
  public:
    const char* GetName() const override { return "<SendTotalPointResultMsg>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iPoints, 24); }

    int m_iPoints = 0; // 24 bits
};

class CheckPointByMonthMsg : public GUtMsgT<CheckPointByMonthMsg, 7015, 128>
{
  public:
    const char* GetName() const override { return "<CheckPointByMonthMsg>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iMonths, 10); }

    int m_iMonths = 0; // 10 bits
};

class CheckPointResultMsg : public GUtMsgT<CheckPointResultMsg, 7016, 128>
{
  public:
    const char* GetName() const override { return "<CheckPointResultMsg>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iPoints, 24); }

    int m_iPoints = 0; // 24 bits
};

class TransferPointMsg : public GUtMsgT<TransferPointMsg, 7017, 128>
{
  public:
    const char* GetName() const override { return "<TransferPointMsg>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iPoints, 10); }

    int m_iPoints = 0; // 10 bits
};

class TransferPointResultMsg : public GUtMsgT<TransferPointResultMsg, 7018, 128>
{
  public:
    const char* GetName() const override { return "<TransferPointResultMsg>"; }
    TCT_MSG_FIELDS(TRUE) { a.Int(m_iResult, 4); }

    int m_iResult = 0; // 4 bits
};

class ForceKickAccounttMsg : public GUtMsgT<ForceKickAccounttMsg, 7019, 128>
{
  public:
    const char* GetName() const override { return "<ForceKickAccounttMsg>"; }
    TCT_MSG_FIELDS(TRUE)
    {
        a.Str(m_sAccount);
        a.Str(m_sPassword);
    }

    GUtString m_sAccount;
    // Never logged.
    GUtString m_sPassword;
};

class ShutDownMsg : public GUtMsgT<ShutDownMsg, 7020, 128>
{
  public:
    const char* GetName() const override { return "<ShutDownMsg>"; }
    TCT_MSG_FIELDS(TRUE) { (void)a; }
};

// Keeps the stream's typed framing: every item carries its tag, bit count and end mark.
class SendAllPlayerNameToClientMsg : public GUtMsgT<SendAllPlayerNameToClientMsg, 7021, 1024>
{
  public:
    enum
    {
        kMaxNames = 16,
        // The count travels in 4 bits.
        kMaxSentNames = 15
    };

    const char* GetName() const override { return "<SendAllPlayerNameToClientMsg>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A> void Fields(A& a);

    int m_iServerID = 0; // 8 bits
    int m_iCount = 0;    // 4 bits
    GUtString m_saNames[kMaxNames];
};

// ---------------------------------------------------------------------------------------------------------
// Contents of the two multi-part login-server messages, in plain bits

// One server of SendServerDataToClient's list.
struct TCtServerDataEntry
{
    int m_iServerID = 0;    // 8 bits
    int m_iSecondValue = 0; // 8 bits, sent first in ClientChoseGW
    int m_iOrder = 0;
    int m_iNewFlag = 0;    // non-zero: "(New)"
    int m_iThirdValue = 0; // 8 bits, the server's own
    GUtString m_sName;

    template <class A> void Fields(A& a)
    {
        a.Int(m_iServerID, 8);
        a.Int(m_iSecondValue, 8);
        a.Int(m_iOrder, 32);
        a.Int(m_iNewFlag, 32);
        a.Int(m_iThirdValue, 8);
        a.Str(m_sName);
    }
};

// The contents travel in plain bits; these helpers switch typed framing off themselves.
// The count (8 bits), then each server. FALSE when a field cannot be read; the entries read so far stay.
BOOL TCtReadServerData(GUtStream* pStream, std::vector<TCtServerDataEntry>& servers);
void TCtWriteServerData(GUtStream* pStream, const std::vector<TCtServerDataEntry>& servers);
// Keeps the list sorted by order, ascending; an equal order goes after those already kept.
void TCtInsertServerByOrder(std::vector<TCtServerDataEntry>& servers, const TCtServerDataEntry& entry);

// One account-point record of SendBillingRecordMsg.
struct TCtBillingRecord
{
    GUtString m_sKind;     // "M"/"N" monthly, "P"/"F" points, anything else has no further fields
    int m_iNewPoints = 0;  // 16 bits
    int m_iLeftPoints = 0; // 16 bits
    int m_iStoreDate = 0;
    int m_iExpireDate = 0;

    BOOL IsMonthly() const { return m_sKind == "M" || m_sKind == "N"; }
    BOOL IsPoints() const { return m_sKind == "P" || m_sKind == "F"; }

    // The kind decides which fields follow.
    template <class A> void Fields(A& a)
    {
        a.Str(m_sKind);
        if (IsPoints())
        {
            a.Int(m_iNewPoints, 16);
            a.Int(m_iLeftPoints, 16);
        }
        if (IsMonthly() || IsPoints())
        {
            a.Int(m_iStoreDate, 32);
            a.Int(m_iExpireDate, 32);
        }
    }
};

BOOL TCtReadBillingRecords(GUtStream* pStream, std::vector<TCtBillingRecord>& records);
void TCtWriteBillingRecords(GUtStream* pStream, const std::vector<TCtBillingRecord>& records);

// ---------------------------------------------------------------------------------------------------------
// Factories, each registering its entries in its constructor

class TGW_CMsgFactory : public GUtSerializableFactory
{
  public:
    TGW_CMsgFactory();
};

class TRGN_CMsgFactory : public GUtSerializableFactory
{
  public:
    TRGN_CMsgFactory();
};

class TMLS_CMsgFactory : public GUtSerializableFactory
{
  public:
    TMLS_CMsgFactory();
};
