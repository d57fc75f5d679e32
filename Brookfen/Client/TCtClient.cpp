/*
 * Ties the server connections to whatever stage the client is in. The constructor builds one
 * connector per server and puts them under a single multi-connector, and the two Connect methods
 * pick which of them to open. Arriving messages go through the message map to the On... handlers,
 * which pass them to m_pHooks after checking the stage, or keep what they carry, such as the
 * gateway address and the server's clock offset. ParseCommand goes the other way: a typed line is
 * offered to the stage, then to the game systems, and at last sent to the server.
 */
#include "Brookfen/Client/TCtClient.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtStage.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"

namespace
{
// Set by the constructor and cleared by the destructor of the same object; it doesn't own the
// client.
TCtClient* s_pClient = nullptr;

// The 64-bit time nearest to llNear whose low 32 bits are uLow, so that the clock goes on past 2038.
int64_t NearestTime(uint32_t uLow, int64_t llNear)
{
    const int64_t kSpan = int64_t(1) << 32;
    // Takes the high half from llNear, then moves by one span of 2^32 if that lands more than half
    // a span away. With llNear 0x100000005 and uLow 0xFFFFFFF0 the first try is 0x1FFFFFFF0, far
    // ahead; one span less gives 0xFFFFFFF0, 21 seconds before llNear.
    int64_t llTime = (llNear & ~(kSpan - 1)) | (int64_t)uLow;
    if (llTime - llNear > kSpan / 2)
        llTime -= kSpan;
    else if (llNear - llTime > kSpan / 2)
        llTime += kSpan;
    return llTime;
}
} // namespace

TCtClientStageHooks::~TCtClientStageHooks() = default;

TCtClient* GetClient()
{
    return s_pClient;
}

GDsStub* TCtClient::GetCurrentStub() const
{
    return m_pMultConnector ? m_pMultConnector->GetCurrentStub() : nullptr;
}

BOOL TCtClient::SendToCurrentStub(GUtMsg* pMsg, BOOL bGuaranteed) const
{
    GDsStub* pStub = GetCurrentStub();
    // A missing stub and a null message both give FALSE, so callers needn't check for a connection
    // first.
    return pStub && pMsg ? pStub->SendMsg(pMsg, bGuaranteed) : FALSE;
}

// Pairs each message class with its handler. The handlers cast the plain GUtMsg pointer to the
// class named here without a check, so an entry and the cast in its handler must change together.
GUT_BEGIN_MSG_MAP(TCtClient)
GUT_MSG_MAP_ENTRY(GDsMStubConnected, &TCtClient::OnStubConnected)
GUT_MSG_MAP_ENTRY(GDsMStubDisconnected, &TCtClient::OnStubDisconnected)
GUT_MSG_MAP_ENTRY(TMlSendLoginResult, &TCtClient::OnLoginResult)
GUT_MSG_MAP_ENTRY(SendServerDataToClient, &TCtClient::OnServerData)
GUT_MSG_MAP_ENTRY(RequestChangePassword, &TCtClient::OnRequestChangePassword)
GUT_MSG_MAP_ENTRY(ChoseGWResult, &TCtClient::OnChoseGWResult)
GUT_MSG_MAP_ENTRY(SendBillingRecordMsg, &TCtClient::OnBillingRecord)
GUT_MSG_MAP_ENTRY(SendReconnectToClient, &TCtClient::OnReconnect)
GUT_MSG_MAP_ENTRY(MsgRgnSendTalkToCli, &TCtClient::OnRegionTalk)
GUT_MSG_MAP_ENTRY(MsgRegionID_StandAlone, &TCtClient::OnRegionID)
GUT_MSG_MAP_ENTRY(MsgSendSAOid, &TCtClient::OnSAOid)
GUT_MSG_MAP_ENTRY(MsgSendGameString, &TCtClient::OnGameString)
GUT_MSG_MAP_ENTRY(GDsMNetErrorMsg, &TCtClient::OnNetError)
GUT_MSG_MAP_ENTRY(GWPointNotEnoughToClientMsg, &TCtClient::OnPointNotEnough)
GUT_MSG_MAP_ENTRY(GWAccountHasExpireToClientMsg, &TCtClient::OnAccountExpired)
GUT_MSG_MAP_ENTRY(MsgRGNAddPointNotifyToClient, &TCtClient::OnAddPointNotify)
GUT_MSG_MAP_ENTRY(SendAllPlayerNameToClientMsg, &TCtClient::OnAllPlayerName)
GUT_MSG_MAP_ENTRY(MsgRGNTskStrToClient, &TCtClient::OnTaskString)
GUT_MSG_MAP_ENTRY(MsgRGNCurrentTimeToClient, &TCtClient::OnCurrentTime)
GUT_END_MSG_MAP()

TCtClient::TCtClient()
    : GDsApp(FALSE, 60), m_iGWPort(0), m_i64ServerTimeOffset(0), m_pMLSConnector(nullptr),
      m_pGWConnector(nullptr), m_pRegionConnector(nullptr), m_pMultConnector(nullptr),
      m_bRegionConnected(FALSE), m_pHooks(nullptr)
{
    // The connectors keep working with the factory members, which is why the destructor deletes
    // them in its body, while the factories still exist.
    m_pGWConnector = new GDsConnectorStubManagerT<TSvGWStub>(&m_GWFactory, this, kLinkProtocol);
    m_pRegionConnector = new GDsConnectorStubManagerT<TSvRegionStub>(&m_RGNFactory, this, kLinkProtocol);
    m_pMLSConnector = new GDsConnectorStubManagerT<TSvMLSStub>(&m_MLSFactory, this, kLinkProtocol);
    m_pMultConnector = new GDsMultConnectorManager(nullptr, nullptr, kLinkProtocol);
    m_pMultConnector->AddConnector(m_pMLSConnector);
    m_pMultConnector->AddConnector(m_pGWConnector);
    m_pMultConnector->AddConnector(m_pRegionConnector);
    // The multi-connector alone is added to the application; the three connectors are reached
    // through it.
    AddStubManager(m_pMultConnector);
    // Not running until one of the Connect methods has accepted an address.
    SetRunning(FALSE);
    s_pClient = this;
}

TCtClient::~TCtClient()
{
    // A client built later may have taken the pointer over; destroying the older one must not
    // clear it.
    if (s_pClient == this)
        s_pClient = nullptr;
    // Emptied before the deletes, so that the base class is not left with a pointer to a deleted
    // manager.
    m_StubManagers.clear();
    delete m_pGWConnector;
    delete m_pRegionConnector;
    delete m_pMLSConnector;
    delete m_pMultConnector;
}

BOOL TCtClient::IsUsableAddress(const GUtString& sHost, int iPort)
{
    int iLength = sHost.Length();
    // Checks length and range, not spelling: a host of 1 to 253 characters and a port of 1 to
    // 65535 pass, while port 0 or 65536 is refused.
    return iLength > 0 && iLength <= kMaxHostLength && iPort > 0 && iPort <= 0xFFFF;
}

BOOL TCtClient::ConnectToLoginServer(GUtString sAddress, int iPort)
{
    // Tested before anything changes, so a refused address leaves the running state and the
    // present link as they were.
    if (!IsUsableAddress(sAddress, iPort))
    {
        debug_out << "TCtClient::ConnectToLoginServer(), unusable address or port " << iPort
                  << ", not connected\n";
        return FALSE;
    }
    SetRunning(TRUE);
    GDsAddress address(sAddress.c_str(), iPort);
    m_pMultConnector->ReconnectToStubType(TSvMLSStub::kStubType, &address);
    // Asked for on the login connector here; ConnectToGateway makes no such call for its own.
    m_pMLSConnector->SetAutoReconnect(TRUE);
    return TRUE;
}

BOOL TCtClient::ConnectToGateway(GUtString sAddress, int iPort)
{
    // The address comes from the login server: refused when no server could be reached there.
    if (!IsUsableAddress(sAddress, iPort))
    {
        debug_out << "TCtClient::ConnectToGateway(), unusable gateway address or port " << iPort
                  << ", not connected\n";
        return FALSE;
    }
    // From here on the path is the login server's, with the gateway's stub type choosing the
    // connector.
    SetRunning(TRUE);
    GDsAddress address(sAddress.c_str(), iPort);
    m_pMultConnector->ReconnectToStubType(TSvGWStub::kStubType, &address);
    return TRUE;
}

int64_t TCtClient::GetServerTime() const
{
    // The offset is 0 until OnCurrentTime has run, so up to then this is the local clock.
    return GUtGetTime() + m_i64ServerTimeOffset;
}

int TCtClient::RunClientMain()
{
    // Without hooks there is neither a script path nor a script host; -1 matches the negative
    // result of a failed run.
    if (!m_pHooks)
        return -1;
    GUtString sPath;
    sPath.Printf("%s\\client\\%s", m_pHooks->GetScriptPath().c_str(), "clientmain.py");
    return m_pHooks->RunPyFile(sPath);
}

void TCtClient::ParseCommand(GUtString sLine)
{
    // All of these must hold or the line is dropped without a message: game stage current, client
    // ready, own player present and region connected.
    if (!m_pHooks || m_pHooks->GetCurrentStageKind() != TCtStage::kStageGame || !m_pHooks->IsClientReady() ||
        !m_pHooks->HasOwnPlayer() || !m_bRegionConnected)
        return;
    // A lone "/" is too short to be a command, and the own player's attribute 0 must be above zero
    // for the console to answer at all.
    if (sLine.Length() <= 1 || sLine.c_str()[0] != '/' || m_pHooks->GetOwnPlayerAttr(0) <= 0)
        return;

    // Blank-separated tokens after the slash; a run of blanks is one separator, tabs are not separators.
    GUtString sCommand;
    // "/give  7 x" yields sCommand "give", asArgs "7" and "x", and iArgc 2. Tokens past
    // kMaxCommandArgs are stepped over and not stored, though the whole line still goes out if it
    // is sent as talk.
    GUtString asArgs[TNwSubSystem::kMaxCommandArgs];
    int iArgc = 0;
    BOOL bHaveCommand = FALSE;
    const char* p = sLine.c_str() + 1;
    const char* pEnd = sLine.c_str() + sLine.Length();
    while (p < pEnd)
    {
        while (p < pEnd && *p == ' ')
            ++p;
        const char* pStart = p;
        while (p < pEnd && *p != ' ')
            ++p;
        // An empty token means that trailing blanks ran to the end of the line.
        if (p == pStart)
            break;
        if (!bHaveCommand)
        {
            sCommand = sLine.SubString((int)(pStart - sLine.c_str()), (int)(p - pStart));
            bHaveCommand = TRUE;
        }
        else if (iArgc < TNwSubSystem::kMaxCommandArgs)
            asArgs[iArgc++] = sLine.SubString((int)(pStart - sLine.c_str()), (int)(p - pStart));
    }
    // The command word alone is put in upper case, so handlers compare against capitals; the
    // arguments keep the case they were typed in.
    sCommand.Upper();

    const int iPlayerID = g_pCommonData ? g_pCommonData->m_iOID : 0;
    if (sCommand == "HELP")
    {
        // The stage adds its lines first and the game systems append theirs to the same queue,
        // which gives the order on screen.
        std::deque<GUtString> help;
        m_pHooks->OnHelpCommand(help);
        for (GDsSystem* pSystem : GetSystems())
            if (pSystem->GetSystemType() == TNwSubSystem::kGameSubSystem)
                static_cast<TNwSubSystem*>(pSystem)->OnHelpCommand(help);
        m_pHooks->AddMessage("[Command List]", 0);
        for (const GUtString& sHelp : help)
            m_pHooks->AddMessage(sHelp, 0);
        // Help is not kept local: the line goes to the server as well, unlike a command that the
        // stage or a system has taken.
        _SendRegionTalk(sLine);
        return;
    }

    GUtString sResult;
    // Exactly 1 means taken. The stage is asked before the systems, so it wins when both know a
    // command, and any other result passes the command on.
    if (m_pHooks->OnParseCommand(iPlayerID, sCommand, iArgc, asArgs, sResult) == 1)
    {
        if (sResult.Length() > 0)
            m_pHooks->AddMessage(sResult, 0);
        return;
    }
    for (GDsSystem* pSystem : GetSystems())
    {
        // The type test is what makes the cast below valid; systems of other kinds are not
        // TNwSubSystem objects as far as this loop knows.
        if (pSystem->GetSystemType() != TNwSubSystem::kGameSubSystem)
            continue;
        // Emptied for each system, so text left by one that declined can't appear as the reply of
        // the next.
        sResult = GUtString();
        if (static_cast<TNwSubSystem*>(pSystem)->OnParseCommand(iPlayerID, sCommand, iArgc, asArgs, sResult) == 1)
        {
            if (sResult.Length() > 0)
                m_pHooks->AddMessage(sResult, 0);
            return;
        }
    }
    // Nobody took it: the line is sent as typed, slash and letter case included.
    _SendRegionTalk(sLine);
}

void TCtClient::_SendRegionTalk(const GUtString& sLine)
{
    // Sends on whichever connection is current and drops the line when there is none.
    GDsStub* pStub = GetCurrentStub();
    if (!pStub)
        return;
    // A line longer than the message holds is cut by the message itself.
    MsgCliSendTalkToRgn talk;
    talk.m_sText = sLine;
    pStub->SendMsg(&talk, TRUE);
}

void TCtClient::OnRun(int)
{
    // Depends on the game stage existing, not on its being current, so the item times go on while
    // another stage is shown.
    if (_HasGameStage())
        m_pHooks->RefreshItemRemainingTime();
}

BOOL TCtClient::_IsLoginStage() const
{
    // Without hooks this is FALSE, so a handler that has passed the test may use m_pHooks without
    // a null check.
    return m_pHooks && m_pHooks->GetCurrentStageKind() == TCtStage::kStageLogin;
}

BOOL TCtClient::_HasGameStage() const
{
    return m_pHooks && m_pHooks->HasGameStage();
}

BOOL TCtClient::_IsGameStageCurrent() const
{
    return _HasGameStage() && m_pHooks->GetCurrentStageKind() == TCtStage::kStageGame;
}

void TCtClient::_NotifySystems(GDsStub* pStub, BOOL bConnected)
{
    // Every game system hears of every stub, whatever its type; a system that cares about one
    // server has to look at StubType itself.
    for (GDsSystem* pSystem : m_vectorSystems)
    {
        if (pSystem->GetSystemType() != TNwSubSystem::kGameSubSystem)
            continue;
        TNwSubSystem* pGame = static_cast<TNwSubSystem*>(pSystem);
        if (bConnected)
            pGame->OnStubConnected(pStub);
        else
            pGame->OnStubDisconnected(pStub);
    }
}

void TCtClient::OnStubConnected(GUtMsg*, GUtMsgSource pSource)
{
    GDsStub* pStub = static_cast<GDsStub*>(pSource);
    if (!pStub)
        return;
    // The client's own flag and the login stage come before the systems, so a system that asks
    // IsRegionConnected while being told of a region stub already gets TRUE.
    if (pStub->StubType() == TSvRegionStub::kStubType)
        m_bRegionConnected = TRUE;
    else if (pStub->StubType() == TSvMLSStub::kStubType && _IsLoginStage())
        m_pHooks->OnMLSConnected(pStub);
    _NotifySystems(pStub, TRUE);
}

void TCtClient::OnStubDisconnected(GUtMsg* pMsg, GUtMsgSource pSource)
{
    GDsStub* pStub = static_cast<GDsStub*>(pSource);
    if (!pStub)
        return;
    if (pStub->StubType() == TSvMLSStub::kStubType && _IsLoginStage())
        m_pHooks->OnMLSDisconnected(pStub);
    // Asked separately from the login test, since the game stage can exist while another is
    // current; it hears of any stub type, ahead of the systems.
    if (_HasGameStage())
        m_pHooks->OnSyncStubDisconnected(pMsg, pStub);
    _NotifySystems(pStub, FALSE);
}

void TCtClient::OnLoginResult(GUtMsg* pMsg, GUtMsgSource)
{
    // Login answers that arrive in another stage are dropped, here and in the similar handlers
    // below.
    if (_IsLoginStage())
        m_pHooks->OnLoginResult(static_cast<TMlSendLoginResult*>(pMsg));
}

void TCtClient::OnServerData(GUtMsg* pMsg, GUtMsgSource)
{
    if (_IsLoginStage())
        m_pHooks->OnServerData(static_cast<SendServerDataToClient*>(pMsg));
}

void TCtClient::OnRequestChangePassword(GUtMsg*, GUtMsgSource)
{
    if (_IsLoginStage())
        m_pHooks->OnRequestChangePassword();
}

void TCtClient::OnChoseGWResult(GUtMsg* pMsg, GUtMsgSource)
{
    if (_IsLoginStage())
        m_pHooks->OnChoseGWResult(static_cast<ChoseGWResult*>(pMsg));
}

void TCtClient::OnBillingRecord(GUtMsg* pMsg, GUtMsgSource)
{
    if (_IsLoginStage())
        m_pHooks->OnBillingRecord(static_cast<SendBillingRecordMsg*>(pMsg));
}

void TCtClient::OnReconnect(GUtMsg* pMsg, GUtMsgSource)
{
    SendReconnectToClient* p = static_cast<SendReconnectToClient*>(pMsg);
    // Stored whatever the stage, and before the hook is called, so that OnReconnectToGW can
    // already read GetGWAddress, GetGWPort and the account values.
    m_sGWAddress = p->m_sAddress;
    m_iGWPort = p->m_iPort;
    if (g_pCommonData)
    {
        g_pCommonData->m_iAccountID = p->m_iAccountNo;
        g_pCommonData->m_iSessionKey = p->m_iLoginCode;
    }
    if (_IsLoginStage())
        m_pHooks->OnReconnectToGW();
}

void TCtClient::OnRegionTalk(GUtMsg* pMsg, GUtMsgSource)
{
    if (_IsGameStageCurrent())
        m_pHooks->AddMessage(static_cast<MsgRgnSendTalkToCli*>(pMsg)->m_sText, 0);
}

// Accepted and dropped: the stand-alone region id and the SA object id mean nothing to this client.
void TCtClient::OnRegionID(GUtMsg*, GUtMsgSource) {}

void TCtClient::OnSAOid(GUtMsg*, GUtMsgSource) {}

void TCtClient::OnGameString(GUtMsg* pMsg, GUtMsgSource)
{
    // Asks for a ready client on top of the current game stage, which the plain talk and task
    // texts do not.
    if (!m_pHooks || m_pHooks->GetCurrentStageKind() != TCtStage::kStageGame || !m_pHooks->IsClientReady())
        return;
    MsgSendGameString* p = static_cast<MsgSendGameString*>(pMsg);
    GUtString sText = m_pHooks->GetGameString(p->m_iStringNo, "");
    // A count of 3 appends "(3)" to the text; a count of 0 leaves it bare.
    if (p->m_iCount > 0)
        sText.PrintfAppend("(%d)", p->m_iCount);
    m_pHooks->AddMessage(sText, 3);
}

void TCtClient::OnNetError(GUtMsg* pMsg, GUtMsgSource)
{
    if (!m_pHooks || m_pHooks->GetCurrentStageKind() != TCtStage::kStageGame)
        return;
    static const char* const s_apDefaults[] = {"Network Info. error(0)", "Network Info. error(1)",
                                               "Network Info. error(2)", "Network Info. error(3)"};
    int iCode = static_cast<GDsMNetErrorMsg*>(pMsg)->m_iErrorCode;
    GUtString sText;
    // Codes 1 to 4 map to game strings 478 to 481. Code 2, for example, reads string 479 and falls
    // back on s_apDefaults[1]; the range test also guards that index.
    if (iCode >= 1 && iCode <= 4)
        sText = m_pHooks->GetGameString(477 + iCode, s_apDefaults[iCode - 1]);
    m_pHooks->AddMessage(sText, 0);
}

void TCtClient::OnPointNotEnough(GUtMsg*, GUtMsgSource)
{
    // Neither this notice nor the next reaches the player; both go to the log and ask nothing of
    // the stage.
    debug_out << "TCtClient: the account's points are not enough\n";
}

void TCtClient::OnAccountExpired(GUtMsg*, GUtMsgSource)
{
    debug_out << "TCtClient: the monthly period has expired or the points are not enough\n";
}

void TCtClient::OnAddPointNotify(GUtMsg* pMsg, GUtMsgSource)
{
    if (!_IsGameStageCurrent())
        return;
    // Three pieces in a fixed order: string 1032, the number, string 1033. The number is
    // m_iPoints; the message's m_iValue is not used.
    GUtString sText = m_pHooks->GetGameString(1032, "You now have not more than ");
    sText.PrintfAppend("%d", static_cast<MsgRGNAddPointNotifyToClient*>(pMsg)->m_iPoints);
    sText += m_pHooks->GetGameString(1033, "Points!");
    m_pHooks->AddMessage(sText, 0);
}

void TCtClient::OnAllPlayerName(GUtMsg* pMsg, GUtMsgSource)
{
    if (_IsLoginStage())
        m_pHooks->OnAllPlayerName(static_cast<SendAllPlayerNameToClientMsg*>(pMsg));
}

void TCtClient::OnTaskString(GUtMsg* pMsg, GUtMsgSource)
{
    if (_IsGameStageCurrent())
        m_pHooks->AddMessage(static_cast<MsgRGNTskStrToClient*>(pMsg)->m_sText, 0);
}

void TCtClient::OnCurrentTime(GUtMsg* pMsg, GUtMsgSource)
{
    // One reading of the local clock serves both steps, so a tick between them can't shift the
    // offset. Local 1000 and server 1030 store 30, which GetServerTime then adds.
    int64_t llLocal = GUtGetTime();
    // The message sign-extends its 32 bits on reading; the cast takes them back unsigned, as
    // NearestTime expects.
    uint32_t uLow = (uint32_t) static_cast<MsgRGNCurrentTimeToClient*>(pMsg)->m_i64Time;
    m_i64ServerTimeOffset = NearestTime(uLow, llLocal) - llLocal;
}
