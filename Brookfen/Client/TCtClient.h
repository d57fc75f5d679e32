#pragma once
// The client's one application object, reached everywhere through GetClient. It owns the three server
// connections (login server, gateway, region server) with their factories, and a message map for the
// connection-level messages no game system takes. One connection is current at a time; switching closes
// the previous link first.
#include "Brookfen/Client/TCtClientMsg.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtString.h"

#include <cstdint>
#include <deque>

class TSvMLSStub : public GDsStub
{
  public:
    enum
    {
        kStubType = 12
    };
    explicit TSvMLSStub(GDsTransportLayerLink* pLink = nullptr) : GDsStub(pLink) { m_iStubType = kStubType; }
};

class TSvGWStub : public GDsStub
{
  public:
    enum
    {
        kStubType = 11
    };
    explicit TSvGWStub(GDsTransportLayerLink* pLink = nullptr) : GDsStub(pLink) { m_iStubType = kStubType; }
};

class TSvRegionStub : public GDsStub
{
  public:
    enum
    {
        kStubType = 8
    };
    explicit TSvRegionStub(GDsTransportLayerLink* pLink = nullptr) : GDsStub(pLink)
    {
        m_iStubType = kStubType;
    }
};

// What the connection handlers ask of the current stage, the game stage, the game-string table and the
// script host. The stages install it; without one, stage handlers do nothing.
class TCtClientStageHooks
{
  public:
    virtual ~TCtClientStageHooks();
    // Kind of the current stage (TCtStage kinds), 0 when there is none.
    virtual int GetCurrentStageKind() { return 0; }

    // The login stage's operations.
    virtual void OnMLSConnected(GDsStub*) {}
    virtual void OnMLSDisconnected(GDsStub*) {}
    virtual void OnLoginResult(TMlSendLoginResult*) {}
    virtual void OnServerData(SendServerDataToClient*) {}
    virtual void OnRequestChangePassword() {}
    virtual void OnChoseGWResult(ChoseGWResult*) {}
    virtual void OnBillingRecord(SendBillingRecordMsg*) {}
    virtual void OnReconnectToGW() {}
    virtual void OnAllPlayerName(SendAllPlayerNameToClientMsg*) {}

    // The game stage, which may exist while another stage is current.
    virtual BOOL HasGameStage() { return FALSE; }
    virtual BOOL IsClientReady() { return FALSE; }
    virtual void AddMessage(const GUtString&, int) {}
    virtual void OnSyncStubDisconnected(GUtMsg*, GDsStub*) {}
    virtual void RefreshItemRemainingTime() {}

    // The player system's own player; its attribute 0 is the game-master level.
    virtual BOOL HasOwnPlayer() { return FALSE; }
    virtual int GetOwnPlayerAttr(int) { return 0; }
    // The game stage's console commands: 1 when it took the command, its reply in sOut.
    virtual int OnParseCommand(int, const GUtString&, int, const GUtString*, GUtString&) { return 0; }
    virtual void OnHelpCommand(std::deque<GUtString>&) {}

    virtual GUtString GetGameString(int, const char* pDefault) { return pDefault; }
    virtual GUtString GetScriptPath() { return GUtString(); }
    // Negative on failure.
    virtual int RunPyFile(const GUtString&) { return -1; }
    // Runs the text as script source in the main module; negative on failure.
    virtual int RunStr(const GUtString&) { return -1; }
};

class TCtClient : public GDsApp
{
    GUT_DECLARE_MSG_MAP(TCtClient)

  public:
    enum
    {
        kLinkProtocol = 1,
        // Longest host name a connection is tried with.
        kMaxHostLength = 253,
    };

    TCtClient();
    ~TCtClient() override;
    TCtClient(const TCtClient&) = delete;
    TCtClient& operator=(const TCtClient&) = delete;

    void OnRun(int iSteps) override;

    GDsMultConnectorManager* GetMultConnectorManager() const { return m_pMultConnector; }
    // The current connection's stub; null without one.
    GDsStub* GetCurrentStub() const;
    // Sends on the current connection; FALSE without one or without a message.
    BOOL SendToCurrentStub(GUtMsg* pMsg, BOOL bGuaranteed = TRUE) const;
    // FALSE, with a log line, when the host or port cannot be a server's.
    BOOL ConnectToLoginServer(GUtString sAddress, int iPort);
    BOOL ConnectToGateway(GUtString sAddress, int iPort);
    void SetRunning(BOOL bRunning) { GDsRunnable::SetRunning(bRunning); }
    int64_t GetServerTime() const;
    const GUtString& GetGWAddress() const { return m_sGWAddress; }
    int GetGWPort() const { return m_iGWPort; }
    BOOL IsRegionConnected() const { return m_bRegionConnected; }
    // Set while the game stage moves the current link to a new region server.
    void SetServerSwitching(BOOL bOn) { m_bServerSwitching = bOn; }
    BOOL IsServerSwitching() const { return m_bServerSwitching; }
    int RunClientMain();
    // The chat console: a "/" line for the game stage and the game systems, else sent as region talk.
    void ParseCommand(GUtString sLine);

    void SetStageHooks(TCtClientStageHooks* pHooks) { m_pHooks = pHooks; }
    TCtClientStageHooks* GetStageHooks() const { return m_pHooks; }
    GDsConnectorStubManagerT<TSvMLSStub>* GetMLSConnector() const { return m_pMLSConnector; }
    GDsConnectorStubManagerT<TSvGWStub>* GetGWConnector() const { return m_pGWConnector; }
    GDsConnectorStubManagerT<TSvRegionStub>* GetRegionConnector() const { return m_pRegionConnector; }
    TRGN_CMsgFactory& GetRegionFactory() { return m_RGNFactory; }

    static BOOL IsUsableAddress(const GUtString& sHost, int iPort);

    void OnStubConnected(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnStubDisconnected(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnLoginResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnServerData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRequestChangePassword(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChoseGWResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnBillingRecord(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnReconnect(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRegionTalk(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRegionID(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSAOid(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGameString(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnNetError(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnPointNotEnough(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAccountExpired(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAddPointNotify(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAllPlayerName(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnTaskString(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnCurrentTime(GUtMsg* pMsg, GUtMsgSource pSource);

  private:
    BOOL _IsLoginStage() const;
    BOOL _HasGameStage() const;
    // The region's notices are shown only while the game stage exists and is the current stage.
    BOOL _IsGameStageCurrent() const;
    void _NotifySystems(GDsStub* pStub, BOOL bConnected);
    void _SendRegionTalk(const GUtString& sLine);

    GUtString m_sGWAddress;
    int m_iGWPort;
    int64_t m_i64ServerTimeOffset;
    TGW_CMsgFactory m_GWFactory;
    TRGN_CMsgFactory m_RGNFactory;
    TMLS_CMsgFactory m_MLSFactory;
    GDsConnectorStubManagerT<TSvMLSStub>* m_pMLSConnector;
    GDsConnectorStubManagerT<TSvGWStub>* m_pGWConnector;
    GDsConnectorStubManagerT<TSvRegionStub>* m_pRegionConnector;
    GDsMultConnectorManager* m_pMultConnector;
    BOOL m_bRegionConnected;
    BOOL m_bServerSwitching = FALSE;
    TCtClientStageHooks* m_pHooks;
};

// The most recently built client; null before any is built and after it is destroyed.
TCtClient* GetClient();
