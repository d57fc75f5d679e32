#pragma once
// Stubs and stub managers. A stub is the application's end of one connection: it owns a link, keeps the
// connection's state, pings the peer and declares the connection dead after a silence. A manager runs its
// stubs every network tick, hands each received message (its prototype locked) to its handler and turns
// connection events into the framework's own messages. The multi-connector manager holds one connector
// per server kind and runs only the current one, so one server connection is live at a time.
#include "KLib/GDS/GDsApp.h"
#include "KLib/GDS/GDsBase.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtTimer.h"

#include <list>
#include <map>

class GDsTransportLayerLink;

class GDsStub
{
  public:
    explicit GDsStub(GDsTransportLayerLink* pLink = nullptr);
    // Hands the link back to the transport layer.
    virtual ~GDsStub();
    GDsStub(const GDsStub&) = delete;
    GDsStub& operator=(const GDsStub&) = delete;

    // The state code.
    virtual int Run(int iSteps);

    // 1 when the link took the message. Without a connected link the message is dropped and the stub
    // is marked disconnected.
    BOOL SendMsg(GUtMsg* pMsg, BOOL bGuaranteed);
    // The next received message; pings are consumed here (and end the caller's loop for this tick).
    GUtMsg* RecvMsg();

    void AssignLink(GDsTransportLayerLink* pLink);
    GDsTransportLayerLink* TakeLink();
    GDsTransportLayerLink* GetLink() const { return m_pLink; }
    BOOL HasLink() const { return m_pLink != nullptr; }
    void Disconnect();

    void SetState(int iState) { m_iState = iState; }
    int GetState() const { return m_iState; }
    int StubType() const { return m_iStubType; }
    int StubID() const { return m_iStubID; }
    void SetMsgFactory(GUtSerializableFactory* pFactory);
    GDsAddress GetAddress();
    int GetSendQueueSize() const;
    int GetRecvQueueSize() const;

    // A simulated receive delay drawn from [fMin, fMax) seconds; fMin 0.0 switches it off.
    void SetLatency(float fMin, float fMax)
    {
        m_fLatencyMin = fMin;
        m_fLatencyMax = fMax;
    }

    GUtTimer& PingTimer() { return m_PingTimer; }
    GUtTimer& ConnectionTimer() { return m_ConnectionTimer; }

    struct SendStat
    {
        int iCount = 0;
        int iBytes = 0;
    };
    // Sends and bytes per message type id, over the whole process.
    static std::map<int, SendStat>& SendStatistics();

  protected:
    GUtTimer m_PingTimer;
    GUtTimer m_ConnectionTimer;
    GDsTransportLayerLink* m_pLink;
    int m_iStubID;
    int m_iState;
    int m_iStubType;
    BOOL m_bLatencyWait;
    float m_fLatencyMin;
    float m_fLatencyMax;
    GUtTimer m_LatencyTimer;
    int m_iStepAccumulator;
};

class GDsStubManager : public GUtMsgHandler
{
  public:
    // The framework's messages 1 to 9 are merged into pFactory (existing entries kept).
    GDsStubManager(GUtSerializableFactory* pFactory, GUtMsgHandler* pHandler, int iLinkProtocol);
    ~GDsStubManager() override;

    int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override;
    virtual GUtSerializableFactory* GetMsgFactory() { return m_pMsgFactory; }
    virtual int Run(int iSteps) = 0;
    virtual int StubType() = 0;
    virtual void _ReceiveAndHandleRunningStubMsg(GDsStub* pStub);

    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    BOOL IsEnabled() const { return m_bEnabled; }
    GUtMsgHandler* GetHandler() const { return m_pHandler; }
    void SetHandler(GUtMsgHandler* pHandler) { m_pHandler = pHandler; }

  protected:
    // Hands every waiting message of the stub to pTarget: router messages are deleted afterwards,
    // prototypes are locked around the call.
    void _DispatchStubMsgs(GDsStub* pStub, GUtMsgHandler* pTarget);

    BOOL m_bEnabled;
    GUtMsgHandler* m_pHandler;
    int m_iLinkProtocol;
    GUtSerializableFactory* m_pMsgFactory;
    GDsSystemMsgFactory m_SystemMsgFactory;
    // A peer reaches this line one per message.
    GUtLogThrottle m_UnhandledLog;
};

class GDsConnectorStubManager : public GDsStubManager
{
  public:
    GDsConnectorStubManager(GUtSerializableFactory* pFactory, GUtMsgHandler* pHandler, int iLinkProtocol);
    ~GDsConnectorStubManager() override;

    virtual GDsStub* GetStub() = 0;
    // The state code of the stub.
    virtual int _Run(int iSteps, GDsStub* pStub);
    // 0 once connected, else 3.
    int _TryToConnect(int iSteps, GDsStub* pStub);

    // Asks for a connection; the following runs make it.
    void ConnectTo(const GDsAddress& address, int iConnectOption);
    void SetAutoReconnect(BOOL bAuto) { m_bAutoReconnect = bAuto; }
    BOOL IsAutoReconnect() const { return m_bAutoReconnect; }
    const GDsAddress& GetTargetAddress() const { return m_TargetAddress; }
    GDsTransportLayerLink* GetConnectingLink() const { return m_pConnectingLink; }

  protected:
    GDsTransportLayerLink* m_pConnectingLink;
    BOOL m_bAutoReconnect;
    BOOL m_bReconnectRequest;
    GDsAddress m_TargetAddress;
    int m_iRetryPeriod;
    int m_iRetryCounter;
    GUtTimer m_ConnectTimer;
    BOOL m_bTimeoutArmed;
    BOOL m_bTimeoutEnabled;
};

template <class TStub> class GDsConnectorStubManagerT : public GDsConnectorStubManager
{
  public:
    GDsConnectorStubManagerT(GUtSerializableFactory* pFactory, GUtMsgHandler* pHandler, int iLinkProtocol)
        : GDsConnectorStubManager(pFactory, pHandler, iLinkProtocol)
    {
    }
    int Run(int iSteps) override { return _Run(iSteps, &m_Stub); }
    int StubType() override { return m_Stub.StubType(); }
    GDsStub* GetStub() override { return &m_Stub; }

  protected:
    TStub m_Stub;
};

class GDsConnectorManagerDesc
{
  public:
    GDsConnectorManagerDesc(GDsConnectorStubManager* pManager, GUtMsgHandler* pHandler)
        : m_pManager(pManager), m_pHandler(pHandler)
    {
    }
    virtual ~GDsConnectorManagerDesc();

    GDsConnectorStubManager* m_pManager;
    // The handler the manager had before it was added.
    GUtMsgHandler* m_pHandler;
};

class GDsMultConnectorManager : public GDsStubManager
{
    GUT_DECLARE_MSG_MAP(GDsMultConnectorManager)
  public:
    GDsMultConnectorManager(GUtSerializableFactory* p1, GUtMsgHandler* p2, int iLinkProtocol);
    ~GDsMultConnectorManager() override;

    void AddConnector(GDsConnectorStubManager* pManager);
    // Closes the current connector's link, makes the connector of the type current and, with an
    // address, connects it there.
    void ReconnectToStubType(int iStubType, const GDsAddress* pAddress);
    GDsStub* GetCurrentStub();
    GDsConnectorStubManager* GetCurrentConnector() const
    {
        return m_pCurrentDesc ? m_pCurrentDesc->m_pManager : nullptr;
    }

    int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override;
    int Run(int iSteps) override;
    int StubType() override;
    GUtSerializableFactory* GetMsgFactory() override;

    // The server's reconnect instruction.
    void OnReconnectToIP(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    GDsConnectorManagerDesc* m_pCurrentDesc;
    std::map<int, GDsConnectorManagerDesc*> m_ConnectorStubMap;
};

// Server side: listens, accepts stubs, runs them through their hand-shake and then as running stubs.
class GDsIAcceptorStubManager : public GDsStubManager
{
  public:
    GDsIAcceptorStubManager(GUtSerializableFactory* pFactory, GUtMsgHandler* pHandler, int iLinkProtocol,
                            int iStubType);
    ~GDsIAcceptorStubManager() override;

    int Run(int iSteps) override;
    int StubType() override { return m_iStubType; }

    // Null for another stub type.
    virtual GUtSafePtrMap<int, GDsStub>* GetRunningStubMap(int iStubType);
    virtual GDsStub* FindRunningStub(int iStubType, int iStubID);
    virtual BOOL _InsertRunningStub(GDsStub* pStub);
    virtual void _AcceptStubs();
    virtual void _RunRunningStubs(int iSteps);
    virtual void _RunConnectedtubs(int iSteps);
    virtual GDsStub* _CreateStub(GDsTransportLayerLink* pLink) = 0;
    virtual void _CollectStatistics();

    // Creates the listener link; TRUE when it listens.
    BOOL Listen(const GDsAddress& address);
    GDsAddress GetListenAddress();
    const std::list<GDsStub*>& GetConnectedStubs() const { return m_ConnectedStubs; }

  protected:
    void _ReportStubEvent(GUtMsg* pMsg, GDsStub* pStub);

    std::list<GDsStub*> m_ConnectedStubs;
    GDsAddress m_ListenAddress;
    GDsTransportLayerLink* m_pListenerLink;
    int m_iStubType;
    GUtTimer m_StatTimer;
    int m_iPacketCount;
    int m_iStubCount;
    int m_iResendCount;
    GUtSafePtrMap<int, GDsStub> m_RunningStubs;
};

class GDsAcceptorStubManager : public GDsIAcceptorStubManager
{
  public:
    using GDsIAcceptorStubManager::GDsIAcceptorStubManager;
};

// Accepts stubs of class TStub, built on their new link.
template <class TStub> class GDsAcceptorStubManagerT : public GDsAcceptorStubManager
{
  public:
    using GDsAcceptorStubManager::GDsAcceptorStubManager;
    GDsStub* _CreateStub(GDsTransportLayerLink* pLink) override { return new TStub(pLink); }
};
