#pragma once
// What the test server answers, one received payload at a time, apart from any connection: the login
// server's side of login, server list, server choice and gateway hand-over, the gateway's side of check-in,
// character list and region hand-over, and the record lines that tests assert on. Passwords and login
// codes are never recorded; a check result stands for them.
#include "TsScenario.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Login/TEgMsg.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

typedef std::vector<uint8_t> TsPayload;
typedef std::function<void(const std::string&)> TsRecordFn;

// The payload the client's link would write: the type id as a checked 16-bit item, then the fields.
TsPayload TsWriteMsg(GUtMsg& msg);
// SendServerDataToClient: the id, then the list from the next byte boundary in plain bits.
TsPayload TsWriteServerData(const std::vector<TsServer>& vServers);
// SendBillingRecordMsg: the id, then the records from the next byte boundary in plain bits.
TsPayload TsWriteBilling(const std::vector<TsBilling>& vRecords);
// The leading type id, or -1 when the payload does not start with one.
int TsReadTypeID(const TsPayload& payload);
// Fills msg from a payload of its type as TsWriteMsg writes it; false when the id differs or a field is
// missing.
bool TsReadMsg(const TsPayload& payload, GUtMsg& msg);

// What the login port keeps across its connections: the in-use accounts a force request has freed.
struct TsLoginShared
{
    std::set<std::string> freed;
};

class TsLoginRole
{
  public:
    TsLoginRole(const TsScenario& scenario, TsRecordFn record, std::string sGatewayHost, int iGatewayPort,
                TsLoginShared* pShared = nullptr);

    void OnPayload(const TsPayload& in, std::vector<TsPayload>& out);
    // The time in milliseconds; held character names that are due go out.
    void Tick(int iNowMs, std::vector<TsPayload>& out);
    // The account that logged in on this connection, or null.
    const TsAccount* GetAccount() const { return m_pAccount; }
    // True once: the role wants its connection closed.
    bool TakeClose();

  private:
    void _OnLogin(const std::string& sAccount, const std::string& sPassword, std::vector<TsPayload>& out);
    void _OnSiteLogin(const TMlClientLoginMsg& msg, std::vector<TsPayload>& out);
    void _OnForce(const std::string& sAccount, const std::string& sPassword, std::vector<TsPayload>& out);
    void _OnChangePassword(const ChangeQmPassword& msg, std::vector<TsPayload>& out);
    void _SendResult(int iResult, const std::string& sText, std::vector<TsPayload>& out);
    void _SendList(std::vector<TsPayload>& out);
    void _OnChoose(const ClientChoseGW& msg, std::vector<TsPayload>& out);

    struct Held
    {
        int iDueMs;
        TsPayload payload;
        std::string sRecord;
    };

    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    std::string m_sGatewayHost;
    int m_iGatewayPort;
    TsLoginShared m_OwnShared;
    TsLoginShared* m_pShared;
    const TsAccount* m_pAccount = nullptr;
    const TsAccount* m_pPasswordChange = nullptr;
    bool m_bLoggedIn = false;
    bool m_bClose = false;
    int m_iNowMs = 0;
    std::vector<Held> m_vHeld;
    TMLS_CMsgFactory m_Factory;
};

// The gateway's side of check-in, character list, choice, creation and deletion of a character, ending in
// the hand-over to the region port. The check-in must carry the account number and login code the login
// port handed over.
class TsGatewayRole
{
  public:
    TsGatewayRole(const TsScenario& scenario, TsRecordFn record, std::string sRegionHost, int iRegionPort);

    void OnPayload(const TsPayload& in, std::vector<TsPayload>& out);
    // The player of the last region hand-over, 0 before any.
    int GetHandedOverOID() const { return m_iHandedOverOID; }

  private:
    void _OnCheck(const TEgMsgCheck& msg, std::vector<TsPayload>& out);
    void _OnSelect(const TEgMsgSelectedChar& msg, std::vector<TsPayload>& out);
    void _OnCreate(const TEgMsgCreatePlayer& msg, std::vector<TsPayload>& out);
    void _OnDelete(const TEgMsgDeletePlayer& msg, std::vector<TsPayload>& out);
    void _OnAskCreate(const TEgMsgAskCreatePlayer& msg, std::vector<TsPayload>& out);
    bool _IsSilent(int iID) const;

    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    std::string m_sRegionHost;
    int m_iRegionPort;
    const TsAccount* m_pAccount = nullptr;
    int m_iHandedOverOID = 0;
    size_t m_iChecks = 0;
    GUtSerializableFactory m_Factory;
};

// The region end records the ids they receive; the region end also names the client-ready
// notice.
class TsRecordingRole
{
  public:
    TsRecordingRole(const char* pRole, TsRecordFn record) : m_sRole(pRole), m_Record(std::move(record)) {}
    void OnPayload(const TsPayload& in, std::vector<TsPayload>& out);

  private:
    std::string m_sRole;
    TsRecordFn m_Record;
};
