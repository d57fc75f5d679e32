/*
 * Converts between message objects and payload bytes, and plays the scripted server roles on top
 * of that. A role's OnPayload reads one payload, records it and may append answers to out, taking
 * their content from the scenario. On the login side a good login leads to the server list, which
 * has to go out before a server choice can yield the gateway address. On the gateway side a good
 * check-in sets the account that a character selection needs. TsLoginRole::Tick supplies the time
 * for held name lists and sends them later.
 */
#include "TsFlow.h"

#include "TsChat.h"
#include "KLib/Utility/GUtStream.h"

#include <algorithm>

namespace
{
const int kMaxPayload = 32768;

// Read streams get a copy with some zero bytes behind it, as a packet buffer has.
std::vector<char> Padded(const TsPayload& in)
{
    std::vector<char> v(in.begin(), in.end());
    v.resize(v.size() + 8, 0);
    return v;
}

struct ReadCopy
{
    // The stream is told the size without the padding, so the zero bytes are memory behind the
    // data and not part of the message.
    explicit ReadCopy(const TsPayload& in) : bytes(Padded(in)), stream(bytes.data(), (int)in.size())
    {
        stream.SetUTF8(TRUE);
    }
    // Declared before stream, because members are built in this order and stream gets a pointer
    // into bytes.
    std::vector<char> bytes;
    GUtMemoryStream stream;
};

// Copies the bytes into a vector of their own, because the stream ends with the calling function.
// Anything beyond kMaxPayload is cut off.
TsPayload Finish(GUtMemoryStream& s)
{
    int n = std::min(s.GetByteSize(), kMaxPayload);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s.GetBuffer());
    return TsPayload(p, p + n);
}
} // namespace

// The type id comes first, then the body. UTF-8 is switched on before anything is written, as
// ReadCopy does before reading, so that texts are coded alike in both directions.
TsPayload TsWriteMsg(GUtMsg& msg)
{
    GUtMemoryStream s(kMaxPayload, TRUE);
    s.SetUTF8(TRUE);
    s.WriteInt(msg.GetTypeID(), GUtSerializable::TypeIDBits());
    msg.SerializeTo(&s);
    return Finish(s);
}

TsPayload TsWriteServerData(const std::vector<TsServer>& vServers)
{
    std::vector<TCtServerDataEntry> list;
    for (const TsServer& v : vServers)
    {
        TCtServerDataEntry e;
        e.m_iServerID = v.iID;
        e.m_iSecondValue = v.iSecondValue;
        e.m_iOrder = v.iOrder;
        e.m_iNewFlag = v.iNewFlag;
        e.m_sName = v.sName.c_str();
        list.push_back(e);
    }
    GUtMemoryStream s(kMaxPayload, TRUE);
    s.SetUTF8(TRUE);
    // No GUtMsg stands behind this payload, so the id is written by hand and the list follows from
    // the next byte boundary.
    s.WriteInt(7003, GUtSerializable::TypeIDBits());
    s.AlignToByte();
    s.DisableTypeCheck();
    TCtWriteServerData(&s, list);
    return Finish(s);
}

// Works on its own copy, so a stream the caller is reading keeps its place. A payload too short
// for an id gives -1.
int TsReadTypeID(const TsPayload& payload)
{
    ReadCopy c(payload);
    int iID = 0;
    if (!c.stream.ReadInt(iID, GUtSerializable::TypeIDBits()))
        return -1;
    return iID;
}

// The && order matters: reading the id moves the stream to the body, and the body is read only
// when the id belongs to msg. After a false return msg may be partly filled.
bool TsReadMsg(const TsPayload& payload, GUtMsg& msg)
{
    ReadCopy c(payload);
    int iID = 0;
    return c.stream.ReadInt(iID, GUtSerializable::TypeIDBits()) && iID == msg.GetTypeID() &&
           msg.SerializeFrom(&c.stream);
}

TsPayload TsWriteBilling(const std::vector<TsBilling>& vRecords)
{
    std::vector<TCtBillingRecord> list;
    for (const TsBilling& b : vRecords)
    {
        TCtBillingRecord r;
        r.m_sKind = b.sKind.c_str();
        r.m_iNewPoints = b.iNewPoints;
        r.m_iLeftPoints = b.iLeftPoints;
        r.m_iStoreDate = b.iStoreDate;
        r.m_iExpireDate = b.iExpireDate;
        list.push_back(r);
    }
    GUtMemoryStream s(kMaxPayload, TRUE);
    s.SetUTF8(TRUE);
    s.WriteInt(7011, GUtSerializable::TypeIDBits());
    s.AlignToByte();
    s.DisableTypeCheck();
    TCtWriteBillingRecords(&s, list);
    return Finish(s);
}

// Without pShared the role uses its own record of freed accounts, which ends with the role. A
// shared one lets an account freed on one link be logged in on another, and has to outlive the
// role.
TsLoginRole::TsLoginRole(const TsScenario& scenario, TsRecordFn record, std::string sGatewayHost,
                         int iGatewayPort, TsLoginShared* pShared)
    : m_Scenario(scenario), m_Record(std::move(record)), m_sGatewayHost(std::move(sGatewayHost)),
      m_iGatewayPort(iGatewayPort), m_pShared(pShared ? pShared : &m_OwnShared)
{
}

bool TsLoginRole::TakeClose()
{
    bool b = m_bClose;
    m_bClose = false;
    return b;
}

// Keeps the time for _SendList, which counts hold times from the last Tick. Held lists are checked
// one by one, so a late one does not block a shorter one behind it, and each is recorded when it
// goes out rather than when it was made.
void TsLoginRole::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    m_iNowMs = iNowMs;
    for (auto it = m_vHeld.begin(); it != m_vHeld.end();)
    {
        if (it->iDueMs > iNowMs)
        {
            ++it;
            continue;
        }
        out.push_back(it->payload);
        m_Record(it->sRecord);
        it = m_vHeld.erase(it);
    }
}

// The factory picks the message type from the id, and the casts below find out which one it made.
// A payload it cannot build gives null and is recorded as unread.
void TsLoginRole::OnPayload(const TsPayload& in, std::vector<TsPayload>& out)
{
    ReadCopy c(in);
    GUtSerializable* p = m_Factory.Construct(&c.stream, FALSE);
    if (!p)
    {
        m_Record("login recv " + std::to_string(TsReadTypeID(in)) + " unread");
        return;
    }
    if (auto* pLogin = dynamic_cast<TMlClientLoginMsg*>(p))
    {
        std::string sLine = "login recv 7001 version=" + std::string(pLogin->m_sVersion.c_str()) +
                            " site=" + std::to_string(pLogin->m_iSiteValue) +
                            " strings=" + std::to_string(pLogin->m_Strings.size());
        m_Record(sLine);
        if (m_Scenario.bSilent)
            return;
        // A site value other than 0 selects the site login. Otherwise exactly two strings are
        // taken as account and password; with another count empty ones go through the usual
        // lookup, so the client still gets an answer.
        if (pLogin->m_iSiteValue != 0)
            _OnSiteLogin(*pLogin, out);
        else if (pLogin->m_Strings.size() == 2)
            _OnLogin(pLogin->m_Strings[0].c_str(), pLogin->m_Strings[1].c_str(), out);
        else
            _OnLogin("", "", out);
    }
    else if (m_Scenario.bSilent)
        m_Record("login recv " + std::to_string(p->GetTypeID()));
    else if (auto* pKick = dynamic_cast<ForceKickAccounttMsg*>(p))
    {
        m_Record("login recv 7019");
        _OnForce(pKick->m_sAccount.c_str(), pKick->m_sPassword.c_str(), out);
    }
    else if (auto* pChange = dynamic_cast<ChangeQmPassword*>(p))
        _OnChangePassword(*pChange, out);
    else if (auto* pChoose = dynamic_cast<ClientChoseGW*>(p))
        _OnChoose(*pChoose, out);
    else if (auto* pAsk = dynamic_cast<GetBillingRecordMsg*>(p))
    {
        m_Record("login recv 7010 account=" + std::to_string(pAsk->m_iAccountNo) +
                 " count=" + std::to_string(pAsk->m_iRecordCount));
        out.push_back(TsWriteBilling(m_Scenario.vBilling));
        m_Record("login sent 7011 records=" + std::to_string(m_Scenario.vBilling.size()));
    }
    else
        m_Record("login recv " + std::to_string(p->GetTypeID()));
}

// Result 0 means success, and the server list follows it at once.
void TsLoginRole::_SendResult(int iResult, const std::string& sText, std::vector<TsPayload>& out)
{
    TMlSendLoginResult result;
    result.m_iResult = iResult;
    result.m_iValue = 0;
    result.m_sText = sText.c_str();
    out.push_back(TsWriteMsg(result));
    m_Record("login sent 7002 result=" + std::to_string(iResult));
    if (iResult == 0)
        _SendList(out);
}

void TsLoginRole::_SendList(std::vector<TsPayload>& out)
{
    m_bLoggedIn = true;
    out.push_back(TsWriteServerData(m_Scenario.vServers));
    m_Record("login sent 7003 servers=" + std::to_string(m_Scenario.vServers.size()));
    for (const TsServer& s : m_Scenario.vServers)
    {
        SendAllPlayerNameToClientMsg names;
        names.m_iServerID = s.iID;
        names.m_iCount = (int)s.vCharacters.size();
        for (size_t i = 0; i < s.vCharacters.size(); ++i)
            names.m_saNames[i] = s.vCharacters[i].c_str();
        const std::string sLine =
            "login sent 7021 server=" + std::to_string(s.iID) + " names=" + std::to_string(names.m_iCount);
        // A negative hold sends the names now; 0 or more leaves them to Tick. At time 1500 a hold
        // of 200 is due at 1700, and a hold of 0 waits for the next Tick.
        if (s.iHoldNamesMs >= 0)
        {
            m_vHeld.push_back(Held{m_iNowMs + s.iHoldNamesMs, TsWriteMsg(names), sLine});
            continue;
        }
        out.push_back(TsWriteMsg(names));
        m_Record(sLine);
    }
    if (!m_Scenario.vBilling.empty())
    {
        out.push_back(TsWriteBilling(m_Scenario.vBilling));
        m_Record("login sent 7011 records=" + std::to_string(m_Scenario.vBilling.size()));
    }
}

// The first test that applies decides the answer: a scripted result, then the password, then an
// account in use, then a password change.
void TsLoginRole::_OnLogin(const std::string& sAccount, const std::string& sPassword,
                           std::vector<TsPayload>& out)
{
    const TsAccount* pAccount = m_Scenario.FindAccount(sAccount);
    bool bKnown = pAccount != nullptr;
    bool bPassword = bKnown && pAccount->sPassword == sPassword;
    m_Record("login account=" + sAccount + " known=" + (bKnown ? "1" : "0") +
             " password=" + (bPassword ? "ok" : "bad"));
    // A scripted result holds whatever the password was; 0 also sets m_pAccount, from which
    // _OnChoose takes the account number and login code.
    if (bKnown && pAccount->iResult >= 0)
    {
        if (pAccount->iResult == 0)
            m_pAccount = pAccount;
        _SendResult(pAccount->iResult, "", out);
        return;
    }
    // An unknown account and a wrong password both give 1. Past this point pAccount is not null,
    // since bPassword requires it.
    if (!bPassword)
    {
        _SendResult(1, "", out);
        return;
    }
    if (pAccount->bInUse && !m_pShared->freed.count(pAccount->sName))
    {
        _SendResult(2, "", out);
        return;
    }
    m_pAccount = pAccount;
    if (pAccount->bChangePassword)
    {
        // No 7002 goes out yet: the login stays open until _OnChangePassword sends the result.
        m_pPasswordChange = pAccount;
        RequestChangePassword ask;
        out.push_back(TsWriteMsg(ask));
        m_Record("login sent 7008");
        return;
    }
    _SendResult(0, "", out);
}

void TsLoginRole::_OnForce(const std::string& sAccount, const std::string& sPassword, std::vector<TsPayload>& out)
{
    const TsAccount* pAccount = m_Scenario.FindAccount(sAccount);
    const bool bPassword = pAccount && pAccount->sPassword == sPassword;
    m_Record("login force account=" + sAccount + " password=" + (bPassword ? "ok" : "bad"));
    // An account that is not in use has nothing to free and goes the way of a plain login, as does
    // a wrong password. No payload is sent here; the owner learns of the close from TakeClose.
    if (pAccount && bPassword && pAccount->bInUse)
    {
        // The other session is thrown out, and so is this link: the client logs in again.
        m_pShared->freed.insert(pAccount->sName);
        m_bClose = true;
        m_Record("login closing");
        return;
    }
    _OnLogin(sAccount, sPassword, out);
}

// Accepted after a 7008 for the same account, with the old password right and a new one given. The
// scenario is not changed, so a later login is still checked against the old password.
void TsLoginRole::_OnChangePassword(const ChangeQmPassword& msg, std::vector<TsPayload>& out)
{
    const bool bOk = m_pPasswordChange && m_pPasswordChange->sName == msg.m_sAccount.c_str() &&
                     m_pPasswordChange->sPassword == msg.m_sOldPassword.c_str() && !msg.m_sNewPassword.IsEmpty();
    m_Record("login recv 7009 account=" + std::string(msg.m_sAccount.c_str()) + " password=" + (bOk ? "ok" : "bad"));
    _SendResult(bOk ? 0 : 1, "", out);
}

void TsLoginRole::_OnSiteLogin(const TMlClientLoginMsg& msg, std::vector<TsPayload>& out)
{
    const TsSiteLogin* pFound = nullptr;
    // The loop does not stop at a match, so the last fitting entry wins. With texts a, b, c and
    // token T, both "a b c" and "a T" fit.
    for (const TsSiteLogin& site : m_Scenario.vSiteLogins)
    {
        if (site.iInstallType != msg.m_iSiteValue)
            continue;
        std::vector<std::string> v;
        for (const GUtString& t : msg.m_Strings)
            v.push_back(t.c_str());
        // Later logins carry the kept first text and the token of the first result.
        const bool bKept = v.size() == 2 && !site.vTexts.empty() && v[0] == site.vTexts[0] && v[1] == site.sToken;
        if (v == site.vTexts || bKept)
            pFound = &site;
    }
    m_Record(std::string("login site=") + (pFound ? "ok" : "bad"));
    _SendResult(pFound ? 0 : 1, pFound ? pFound->sToken : "", out);
}

void TsLoginRole::_OnChoose(const ClientChoseGW& msg, std::vector<TsPayload>& out)
{
    m_Record("login recv 7004 first=" + std::to_string(msg.m_iFirstValue) +
             " server=" + std::to_string(msg.m_iServerID));
    const TsServer* pServer = m_Scenario.FindServer(msg.m_iServerID);
    // 1 means no login yet, 2 an unknown server or a first value that differs from the scenario's;
    // 3 is the result that lets the client go on, and the one that carries points.
    ChoseGWResult result;
    if (!m_bLoggedIn)
        result.m_iResult = 1;
    else if (!pServer || pServer->iSecondValue != msg.m_iFirstValue)
        result.m_iResult = 2;
    else
    {
        result.m_iResult = pServer->iChoiceResult;
        if (result.m_iResult == 3)
            result.m_iPoints = m_Scenario.iPoints;
    }
    out.push_back(TsWriteMsg(result));
    m_Record("login sent 7005 result=" + std::to_string(result.m_iResult) +
             " points=" + std::to_string(result.m_iPoints));
    if (result.m_iResult != 3)
        return;
    SendReconnectToClient hand;
    hand.m_sAddress = m_sGatewayHost.c_str();
    hand.m_iPort = m_iGatewayPort;
    // A site login sets no account, and without one both numbers are 0.
    hand.m_iAccountNo = m_pAccount ? m_pAccount->iAccountNo : 0;
    hand.m_iLoginCode = m_pAccount ? m_pAccount->iLoginCode : 0;
    out.push_back(TsWriteMsg(hand));
    m_Record("login sent 7006 host=" + m_sGatewayHost + " port=" + std::to_string(m_iGatewayPort) +
             " account=" + std::to_string(hand.m_iAccountNo));
}

TsGatewayRole::TsGatewayRole(const TsScenario& scenario, TsRecordFn record, std::string sRegionHost,
                             int iRegionPort)
    : m_Scenario(scenario), m_Record(std::move(record)), m_sRegionHost(std::move(sRegionHost)),
      m_iRegionPort(iRegionPort)
{
    // A type has to be registered for Construct to build it; the five entries match the five casts
    // in OnPayload.
    m_Factory.Register(new GUtSerialFactEntryT<TEgMsgCheck>);
    m_Factory.Register(new GUtSerialFactEntryT<TEgMsgSelectedChar>);
    m_Factory.Register(new GUtSerialFactEntryT<TEgMsgCreatePlayer>);
    m_Factory.Register(new GUtSerialFactEntryT<TEgMsgDeletePlayer>);
    m_Factory.Register(new GUtSerialFactEntryT<TEgMsgAskCreatePlayer>);
}

bool TsGatewayRole::_IsSilent(int iID) const
{
    for (int i : m_Scenario.vGatewaySilent)
        if (i == iID)
            return true;
    return false;
}

void TsGatewayRole::OnPayload(const TsPayload& in, std::vector<TsPayload>& out)
{
    ReadCopy c(in);
    GUtSerializable* p = m_Factory.Construct(&c.stream, FALSE);
    // Read from a fresh copy, because Construct has already moved c's stream.
    const int iID = TsReadTypeID(in);
    if (p && _IsSilent(iID))
        m_Record("gateway recv " + std::to_string(iID) + " unanswered");
    else if (auto* pCheck = dynamic_cast<TEgMsgCheck*>(p))
        _OnCheck(*pCheck, out);
    else if (auto* pSelect = dynamic_cast<TEgMsgSelectedChar*>(p))
        _OnSelect(*pSelect, out);
    else if (auto* pCreate = dynamic_cast<TEgMsgCreatePlayer*>(p))
        _OnCreate(*pCreate, out);
    else if (auto* pDelete = dynamic_cast<TEgMsgDeletePlayer*>(p))
        _OnDelete(*pDelete, out);
    else if (auto* pAsk = dynamic_cast<TEgMsgAskCreatePlayer*>(p))
        _OnAskCreate(*pAsk, out);
    else
        m_Record("gateway recv " + std::to_string(TsReadTypeID(in)) + (p ? "" : " unread"));
}

void TsGatewayRole::_OnCheck(const TEgMsgCheck& msg, std::vector<TsPayload>& out)
{
    const TsAccount* pAccount = m_Scenario.FindAccountByNumber(msg.m_iAccountID);
    TEgMsgCheckResult result;
    // 2: no such login code, 3: the login code is wrong.
    result.m_iResult = !pAccount ? 2 : pAccount->iLoginCode != msg.m_iLoginCode ? 3 : 0;
    // Kept apart from the final result: the log says code=ok even when a scripted result turns the
    // check-in down. With scripted results 5 and 0, the first good check-in gets 5, the second 0
    // and later ones 0 again; a wrong code uses up none.
    const bool bCodeOk = result.m_iResult == 0;
    // A good check-in takes the scenario's next scripted result, while there is one.
    if (bCodeOk && m_iChecks < m_Scenario.vCheckResults.size())
        result.m_iResult = m_Scenario.vCheckResults[m_iChecks++];
    m_Record("gateway recv 11646 constants=" + std::to_string(msg.m_iFirst) + "," + std::to_string(msg.m_iSecond) +
             "," + std::to_string(msg.m_iThird) + " account=" + std::to_string(msg.m_iAccountID) +
             " code=" + (bCodeOk ? "ok" : "bad"));
    out.push_back(TsWriteMsg(result));
    m_Record("gateway sent 11647 result=" + std::to_string(result.m_iResult));
    if (result.m_iResult != 0)
        return;
    m_pAccount = pAccount;
    TEgMsgPlayerData list;
    for (const TsPlayer& player : m_Scenario.vPlayers)
    {
        // The arrays are indexed by slot, not by position in vPlayers, so empty slots keep the
        // message's defaults.
        list.m_aiList[TEgMsgPlayerData::kFieldID][player.iSlot] = player.iID;
        list.m_aiList[TEgMsgPlayerData::kFieldBasicAttr0][player.iSlot] = player.iBasicAttr0;
        list.m_asName[player.iSlot] = player.sName.c_str();
    }
    out.push_back(TsWriteMsg(list));
    m_Record("gateway sent 11648 characters=" + std::to_string(m_Scenario.vPlayers.size()));
}

void TsGatewayRole::_OnSelect(const TEgMsgSelectedChar& msg, std::vector<TsPayload>& out)
{
    m_Record("gateway recv 11649 slot=" + std::to_string(msg.m_iSlot));
    const TsPlayer* pPlayer = m_Scenario.FindPlayer(msg.m_iSlot);
    // The slot comes from the client, so it is range-checked before it indexes the array; outside
    // the range there is no scripted error and FindPlayer decides.
    const int iScripted =
        msg.m_iSlot >= 0 && msg.m_iSlot < TsScenario::kSlots ? m_Scenario.aiSelectError[msg.m_iSlot] : 0;
    if (!m_pAccount || !pPlayer || iScripted != 0)
    {
        // 1: slot error before a check-in; 2: no character in the slot; else the scenario's error.
        TEgMsgSelectedCharError error;
        error.m_iErrorCode = !m_pAccount ? 1 : !pPlayer ? 2 : iScripted;
        out.push_back(TsWriteMsg(error));
        m_Record("gateway sent 11652 error=" + std::to_string(error.m_iErrorCode));
        return;
    }
    TEgMsgChangeRgn region;
    region.m_iOID = pPlayer->iID;
    // The flag, not the value, tells whether the scenario overrides the login code, so an override
    // of 0 works too.
    region.m_iLoginCode = m_Scenario.bRegionLoginCode ? m_Scenario.iRegionLoginCode : m_pAccount->iLoginCode;
    region.m_iRegionID = m_Scenario.iRegionID;
    region.m_sRgnIP = m_sRegionHost.c_str();
    region.m_iRgnPort = m_iRegionPort;
    out.push_back(TsWriteMsg(region));
    m_iHandedOverOID = pPlayer->iID;
    m_Record("gateway sent 11650 oid=" + std::to_string(pPlayer->iID) + " region=" +
             std::to_string(m_Scenario.iRegionID) + " host=" + m_sRegionHost + " port=" + std::to_string(m_iRegionPort));
}

void TsGatewayRole::_OnCreate(const TEgMsgCreatePlayer& msg, std::vector<TsPayload>& out)
{
    m_Record("gateway recv 11653 name=" + TsHex(msg.m_sName.c_str()) + " slot=" + std::to_string(msg.m_iSlot) +
             " sex=" + std::to_string(msg.m_iSex) + " hair=" + std::to_string(msg.m_iHair) +
             " face=" + std::to_string(msg.m_iFace) + " attrs=" + std::to_string(msg.m_iBasicAttr3) + "," +
             std::to_string(msg.m_iBasicAttr4) + "," + std::to_string(msg.m_iBasicAttr6) + "," +
             std::to_string(msg.m_iBasicAttr1) + "," + std::to_string(msg.m_iBasicAttr2) + "," +
             std::to_string(msg.m_iBasicAttr5));
    TEgMsgCreatePlayerRslt result;
    result.m_iResult = m_Scenario.iCreateResult;
    // The default id differs per slot: slot 2 gets 1002. Nothing is added to vPlayers, so a later
    // check-in lists the same characters as before.
    result.m_iPlayerID = m_Scenario.bCreateID ? m_Scenario.iCreateID : 1000 + msg.m_iSlot;
    out.push_back(TsWriteMsg(result));
    m_Record("gateway sent 11654 result=" + std::to_string(result.m_iResult) +
             " id=" + std::to_string(result.m_iPlayerID));
}

// The answer is scripted and the slot is just logged; the character stays in the scenario.
void TsGatewayRole::_OnDelete(const TEgMsgDeletePlayer& msg, std::vector<TsPayload>& out)
{
    m_Record("gateway recv 11655 slot=" + std::to_string(msg.m_iSlot));
    TEgMsgDeletePlayerRslt result;
    result.m_iResult = m_Scenario.iDeleteResult;
    out.push_back(TsWriteMsg(result));
    m_Record("gateway sent 11656 result=" + std::to_string(result.m_iResult));
}

void TsGatewayRole::_OnAskCreate(const TEgMsgAskCreatePlayer& msg, std::vector<TsPayload>& out)
{
    // The received slot is logged in full, while the answer holds its low 3 bits: 9 comes back as
    // 1.
    m_Record("gateway recv 11657 slot=" + std::to_string(msg.m_iSlot));
    TEgMsgAskCreatePlayerRslt result;
    // The slot travels in 3 bits.
    result.m_iSlot = msg.m_iSlot & 7;
    result.m_iGranted = m_Scenario.iAskCreateGranted;
    out.push_back(TsWriteMsg(result));
    m_Record("gateway sent 11658 slot=" + std::to_string(result.m_iSlot) +
             " granted=" + std::to_string(result.m_iGranted));
}

void TsRecordingRole::OnPayload(const TsPayload& in, std::vector<TsPayload>&)
{
    int iID = TsReadTypeID(in);
    std::string sLine = m_sRole + " recv " + std::to_string(iID);
    if (m_sRole == "region" && iID == MsgClientReady::GetStaticTypeID())
        sLine += " ready";
    if (m_sRole == "region" && iID == MsgCliSendTalkToRgn::GetStaticTypeID())
    {
        // The type id has to be skipped before the body can be read. If either read fails, the
        // line is recorded without a text.
        ReadCopy c(in);
        int iSkip = 0;
        MsgCliSendTalkToRgn talk;
        if (c.stream.ReadInt(iSkip, GUtSerializable::TypeIDBits()) && talk.SerializeFrom(&c.stream))
            sLine += " text=" + std::string(talk.m_sText.c_str());
    }
    m_Record(sLine);
}
