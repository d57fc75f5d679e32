/*
 * Drives the application's end of network connections, tick by tick, for connecting and accepting
 * programs. A connector run opens or retries its link, then drains received messages into
 * handlers. An acceptor run takes a new link, keeps the stub in a hand-shake list until its state
 * says running, then in a map keyed by id. Connection events are messages built on the stack and
 * given to the same handlers, so they are valid only during the call. The stub's m_iState is the
 * shared signal: sending, receiving, timers and handlers change it, and the managers read it after
 * dispatching to decide on loss, reconnection or removal.
 */
#include "KLib/GDS/GDsStub.h"

#include "KLib/GDS/GDsTransportLayer.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtUtil.h"
#include "Platform/PfStepTrace.h"

#include <cstring>
#include <string>

namespace
{
void LogDump(const char* pLead, GUtMsg* pMsg)
{
    GUtString sDump;
    pMsg->ToString(sDump);
    debug_out << pLead << sDump.c_str();
}
} // namespace

// ---- GDsStub

GDsStub::GDsStub(GDsTransportLayerLink* pLink)
    : m_PingTimer(180.0f), m_ConnectionTimer(300.0f), m_pLink(pLink), m_iStubID(GDsBase::GDS_NULL),
      m_iState(GDsBase::GDS_SERVICE_DISCONNECTED), m_iStubType(GDsBase::GDS_NULL), m_bLatencyWait(FALSE),
      m_fLatencyMin(0.0f), m_fLatencyMax(0.0f), m_LatencyTimer(-1.0f), m_iStepAccumulator(0)
{
}

// The link is recycled, not deleted, so the transport layer must still exist when a stub dies. A
// link removed earlier with TakeLink is no longer the stub's to return.
GDsStub::~GDsStub()
{
    if (m_pLink)
        GDsTransportLayer::Instance()->RecycleLink(m_pLink);
    m_pLink = nullptr;
}

// Shared by the stubs of the process. The acceptor's periodic report prints the map and then
// clears it, so there the figures cover one reporting interval.
std::map<int, GDsStub::SendStat>& GDsStub::SendStatistics()
{
    static std::map<int, SendStat> s_Stats;
    return s_Stats;
}

BOOL GDsStub::SendMsg(GUtMsg* pMsg, BOOL bGuaranteed)
{
    // The two failures differ: a link that refuses the message leaves m_iState alone, while a
    // missing or dropped link marks the stub disconnected, which the managers act on in their next
    // check.
    if (m_pLink && m_pLink->IsConnected())
    {
        if (!m_pLink->SendMsg(pMsg, bGuaranteed))
            return FALSE;
        // Counted after the link has accepted the message, so refused sends don't appear. The map
        // creates a zeroed entry for a type id on its first send.
        SendStat& stat = SendStatistics()[pMsg->GetTypeID()];
        ++stat.iCount;
        stat.iBytes += pMsg->GetSize();
        pMsg->CountSend();
        if (Pf::StepTraceOn())
            Pf::TraceStep("sent message %d to stub type %d", pMsg->GetTypeID(), m_iStubType);
        return TRUE;
    }
    m_iState = GDsBase::GDS_SERVICE_DISCONNECTED;
    return FALSE;
}

// Returns null for several reasons: no connection, a simulated delay, an empty queue or a ping.
// Callers loop until null, so null means "stop for this tick", not "the queue is empty"; m_iState
// tells whether the link was lost.
GUtMsg* GDsStub::RecvMsg()
{
    if (!m_pLink || !m_pLink->IsConnected())
    {
        m_iState = GDsBase::GDS_SERVICE_DISCONNECTED;
        return nullptr;
    }
    if (m_fLatencyMin != 0.0f)
    {
        // The call that draws a delay still reads the link below; the calls after it return null
        // until the time is up. With a drawn delay of 0.2, one message may pass at once and the
        // next waits about 0.2 seconds.
        if (m_bLatencyWait)
        {
            if (!m_LatencyTimer.IsTimeUp())
                return nullptr;
            m_bLatencyWait = FALSE;
        }
        else
        {
            float fDelay = GUtRandFloat(m_fLatencyMin, m_fLatencyMax);
            m_LatencyTimer.SetInterval(fDelay);
            m_LatencyTimer.Reset(FALSE);
            m_bLatencyWait = TRUE;
            debug_out << "GDsStub::RecvMsg(), simulate receive latency " << fDelay << "\n";
        }
    }
    GUtMsg* pMsg = m_pLink->RecvMsg();
    if (!pMsg)
        return nullptr;
    pMsg->CountRecv();
    // Reset before the ping test, so a ping counts as a sign of life although no handler sees it.
    m_ConnectionTimer.Reset(FALSE);
    if (pMsg->GetTypeID() == GDsMPingMsg::GetStaticTypeID())
        return nullptr;
    return pMsg;
}

int GDsStub::Run(int iSteps)
{
    // Reports the loss through the return value without touching m_iState, so a stub without a
    // link reads as disconnected here whatever state was last set.
    if (!m_pLink || !m_pLink->IsConnected())
        return GDsBase::GDS_SERVICE_DISCONNECTED;
    m_iStepAccumulator += iSteps;
    if (m_iStepAccumulator >= 1800)
    {
        gds_debug_out << "GDsStub Packet Send Queue Size : " << GetSendQueueSize() << " from Stub "
                      << m_iStubID << "\n";
        gds_debug_out << "GDsStub Packet Recv Queue Size : " << GetRecvQueueSize() << " from Stub "
                      << m_iStubID << "\n";
        m_iStepAccumulator = 0;
    }
    return m_iState;
}

// A link already held is overwritten, not recycled, so the caller must have removed it with
// TakeLink first, as _TryToConnect does. Null is logged but still assigned.
void GDsStub::AssignLink(GDsTransportLayerLink* pLink)
{
    if (!pLink)
        debug_out << "Fatal, GDsStub::AssignLink(), m_pLink should not be NULL\n";
    m_pLink = pLink;
}

// Ownership passes to the caller, who must reassign or recycle the link; the stub's destructor
// won't see it any more.
GDsTransportLayerLink* GDsStub::TakeLink()
{
    GDsTransportLayerLink* pLink = m_pLink;
    m_pLink = nullptr;
    return pLink;
}

// Leaves the link attached and m_iState unchanged. The state follows when a later SendMsg or
// RecvMsg finds the link no longer connected.
void GDsStub::Disconnect()
{
    if (m_pLink)
        m_pLink->Disconnect();
}

// The factory is stored in the link, not in the stub, so this must come after the link is assigned
// and a new link needs it again.
void GDsStub::SetMsgFactory(GUtSerializableFactory* pFactory)
{
    if (!m_pLink)
    {
        debug_out << "GDsStub::SetMsgFactory(), link is null, abort\n";
        return;
    }
    m_pLink->SetMsgFactory(pFactory);
}

GDsAddress GDsStub::GetAddress()
{
    GDsAddress address;
    if (m_pLink)
        m_pLink->GetPeerAddress(address);
    return address;
}

int GDsStub::GetSendQueueSize() const
{
    // -1 means no link, which keeps it apart from 0, an empty queue.
    return m_pLink ? m_pLink->GetSendQueueSize() : -1;
}

int GDsStub::GetRecvQueueSize() const
{
    return m_pLink ? m_pLink->GetRecvQueueSize() : -1;
}

// ---- GDsStubManager

GDsStubManager::GDsStubManager(GUtSerializableFactory* pFactory, GUtMsgHandler* pHandler, int iLinkProtocol)
    : GUtMsgHandler(nullptr), m_bEnabled(TRUE), m_pHandler(pHandler), m_iLinkProtocol(iLinkProtocol),
      m_pMsgFactory(pFactory), m_UnhandledLog("GUtMsgHandler::_HandleStubMsg(), msg not handled")
{
    // The multi-connector manager passes a null factory, so there is nothing to merge into in that
    // case.
    if (m_pMsgFactory)
        m_pMsgFactory->Merge(m_SystemMsgFactory, TRUE);
}

GDsStubManager::~GDsStubManager() = default;

int GDsStubManager::HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    // The outside handler goes first and the manager's own message map is tried when it declines.
    // The throttle below limits the log alone; an unhandled message returns 0 either way.
    if ((m_pHandler && m_pHandler->HandleMsg(pMsg, pSource)) || _M__HandleMsg(pMsg, pSource))
        return 1;
    if (m_UnhandledLog.Pass())
        LogDump(
            "Warning: GUtMsgHandler::_HandleStubMsg(), msg not handled, cannot find proper msg handler :\n",
            pMsg);
    return 0;
}

void GDsStubManager::_DispatchStubMsgs(GDsStub* pStub, GUtMsgHandler* pTarget)
{
    // The trace gets one line per tick that brought messages: how many, and the first ids.
    int iCount = 0;
    std::string sIds;
    const bool bTrace = Pf::StepTraceOn();
    const int iStubType = pStub->StubType();
    // RecvMsg is called on the stub again after each handler returns, so a handler must not delete
    // the stub it is being called for; it sets the state instead and the manager removes the stub
    // later.
    while (GUtMsg* pMsg = pStub->RecvMsg())
    {
        // iCount advances only while tracing, so with tracing off it stays 0 and the line after
        // the loop is skipped. With 15 messages, the first 12 ids are listed and " ..." marks the
        // rest.
        if (bTrace && ++iCount <= 12)
            sIds += " " + std::to_string(pMsg->GetTypeID());
        if (pMsg->IsRouterMsg())
        {
            if (pTarget)
                pTarget->HandleMsg(pMsg, pStub);
            else
                debug_out
                    << "Error, GDsStubManager::_ReceiveAndHandleRunningStubMsg(), handler not set, discard "
                       "msg\n";
            // Router messages are owned by this loop, so a handler must not keep the pointer after
            // it returns.
            delete pMsg;
            continue;
        }
        GUtMsgLock lock(pMsg);
        if (pTarget)
            pTarget->HandleMsg(pMsg, pStub);
        else
            debug_out
                << "Error, GDsStubManager::_ReceiveAndHandleRunningStubMsg(), handler not set, discard msg\n";
    }
    if (iCount > 0)
        Pf::TraceStep("received %d messages from stub type %d:%s%s", iCount, iStubType, sIds.c_str(),
                      iCount > 12 ? " ..." : "");
}

void GDsStubManager::_ReceiveAndHandleRunningStubMsg(GDsStub* pStub)
{
    GUT_ASSERT(pStub != 0);
    // Goes straight to m_pHandler, past this manager's HandleMsg: its own message map and the
    // unhandled-message log play no part. The connector's _Run dispatches to itself instead and
    // gets both.
    _DispatchStubMsgs(pStub, m_pHandler);
}

// ---- GDsConnectorStubManager

GDsConnectorStubManager::GDsConnectorStubManager(GUtSerializableFactory* pFactory, GUtMsgHandler* pHandler,
                                                 int iLinkProtocol)
    : GDsStubManager(pFactory, pHandler, iLinkProtocol), m_pConnectingLink(nullptr), m_bAutoReconnect(FALSE),
      m_bReconnectRequest(FALSE), m_iRetryPeriod(60), m_iRetryCounter(0), m_ConnectTimer(-1.0f),
      m_bTimeoutArmed(TRUE), m_bTimeoutEnabled(FALSE)
{
}

GDsConnectorStubManager::~GDsConnectorStubManager()
{
    // Covers a connection still being made. Once connected, the link belongs to the stub and
    // m_pConnectingLink is null, so it is not recycled twice.
    if (m_pConnectingLink)
        GDsTransportLayer::Instance()->RecycleLink(m_pConnectingLink);
}

int GDsConnectorStubManager::_Run(int iSteps, GDsStub* pStub)
{
    if (!m_bEnabled)
        return GDsBase::GDS_SERVICE_NOT_RUNNING;
    if (!pStub)
    {
        debug_out << "GDsConnectorStubManager::_Run(), fatal, pStub shouldn't be NULL!\n";
        return GDsBase::GDS_SERVICE_DISCONNECTED;
    }
    // A stub without a link starts connecting even if ConnectTo was never called, using whatever
    // m_TargetAddress holds, so set the address before the first run.
    if (!pStub->HasLink())
        return _TryToConnect(iSteps, pStub);
    // The ping interval starts at 180 seconds and the silence limit at 300. If both ends ping at
    // this rate, a ping arrives about 120 seconds before the limit would end an otherwise idle
    // connection.
    if (pStub->PingTimer().IsTimeUp())
    {
        GDsMPingMsg ping;
        pStub->SendMsg(&ping, TRUE);
        debug_out << "Send ping to Server ...... \n";
        pStub->PingTimer().Reset(FALSE);
    }
    // Taken before dispatching because receiving or a handler may change the state; the comparison
    // below needs the old value to tell a fresh loss from a connection that was already down.
    int iPrevState = pStub->GetState();
    _DispatchStubMsgs(pStub, this);
    if (g_iNetErrorCode != 0)
    {
        GDsMNetErrorMsg error(g_iNetErrorCode);
        // The code is global to the program. Clearing it before the handler runs means one error
        // gives one message, from whichever connector runs first.
        g_iNetErrorCode = 0;
        HandleMsg(&error, pStub);
    }
    if (pStub->ConnectionTimer().IsTimeUp() && pStub->GetState() != GDsBase::GDS_SERVICE_DISCONNECTED)
    {
        GDsAddress peer = pStub->GetAddress();
        debug_out << "Connection Timer On Time, Set Disconnected...Stub " << pStub->StubID()
                  << peer.m_sHost.c_str() << ':' << peer.m_iPort << "\n";
        // Setting the state is enough: the block below handles a silent peer just like a dropped
        // link.
        pStub->SetState(GDsBase::GDS_SERVICE_DISCONNECTED);
    }
    if (pStub->GetState() == GDsBase::GDS_SERVICE_DISCONNECTED)
    {
        if (m_bAutoReconnect || m_bReconnectRequest)
            _TryToConnect(iSteps, pStub);
        // A stub that was already disconnected is not reported again on later ticks. The timers
        // are restarted so that the expired one doesn't strike again at once.
        if (iPrevState == GDsBase::GDS_SERVICE_CONNECTED || iPrevState == GDsBase::GDS_SERVICE_RUNNING)
        {
            GDsMStubDisconnected lost;
            HandleMsg(&lost, pStub);
            pStub->ConnectionTimer().Reset(FALSE);
            pStub->PingTimer().Reset(FALSE);
        }
    }
    return pStub->Run(iSteps);
}

// Called once per tick until the connection stands. The link being connected is kept in
// m_pConnectingLink between calls and reaches the stub only when it is connected.
int GDsConnectorStubManager::_TryToConnect(int iSteps, GDsStub* pStub)
{
    if (!m_pConnectingLink)
    {
        if (m_bTimeoutEnabled)
        {
            m_ConnectTimer.Reset(FALSE);
            m_bTimeoutArmed = TRUE;
        }
        if (pStub->HasLink())
        {
            // An old link is taken back and reset for reuse instead of creating another, which
            // also leaves the stub without a link while the attempt runs.
            m_pConnectingLink = pStub->TakeLink();
            m_pConnectingLink->Reset();
        }
        else
            m_pConnectingLink = GDsTransportLayer::Instance()->CreateLink(m_iLinkProtocol);
        m_pConnectingLink->SetRemoteAddress(m_TargetAddress);
        m_pConnectingLink->SetMsgFactory(m_pMsgFactory);
        // One above the period, so the first attempt happens in this same call. After it the
        // counter restarts at 0: with iSteps 1 and a period of 60, 61 calls raise it to 61 and the
        // call after those tries again.
        m_iRetryCounter = m_iRetryPeriod + 1;
    }
    if (m_pConnectingLink->IsConnected())
    {
        Pf::TraceStep("connected to %s:%d", m_TargetAddress.m_sHost.c_str(), m_TargetAddress.m_iPort);
        // Link and state are set before the event is handled, so a handler can send its first
        // message, such as a registration, from within GDsMStubConnected.
        pStub->AssignLink(m_pConnectingLink);
        pStub->SetState(GDsBase::GDS_SERVICE_CONNECTED);
        GDsMStubConnected connected;
        HandleMsg(&connected, pStub);
        pStub->ConnectionTimer().Reset(FALSE);
        pStub->PingTimer().Reset(FALSE);
        m_pConnectingLink = nullptr;
        // A request made by ConnectTo is good for one connection; reconnecting after later losses
        // is up to m_bAutoReconnect.
        m_bReconnectRequest = FALSE;
        return GDsBase::GDS_SERVICE_CONNECTED;
    }
    if (m_iRetryCounter > m_iRetryPeriod)
    {
        Pf::TraceStep("connecting to %s:%d", m_TargetAddress.m_sHost.c_str(), m_TargetAddress.m_iPort);
        m_pConnectingLink->Connect(1, -1);
        m_iRetryCounter = 0;
    }
    else
        m_iRetryCounter += iSteps;
    if (m_bTimeoutEnabled && !m_bAutoReconnect && m_bTimeoutArmed && m_ConnectTimer.IsTimeUp())
    {
        // Disarmed before the handler is called, so one connecting link gives at most one timeout
        // message. It is a notice only: the attempts go on.
        m_bTimeoutArmed = FALSE;
        GDsMConnectionTimeout timeout;
        HandleMsg(&timeout, pStub);
        debug_out << "GDsConnectorStubManager::_TryToConnect(), connection timeout\n";
    }
    return GDsBase::GDS_SERVICE_DISCONNECTED;
}

// Doesn't close a live connection: the new address waits until the stub is found disconnected. An
// attempt under way is reset and redirected at once; without one, iConnectOption is not used.
void GDsConnectorStubManager::ConnectTo(const GDsAddress& address, int iConnectOption)
{
    m_bReconnectRequest = TRUE;
    m_TargetAddress = address;
    if (m_pConnectingLink)
    {
        m_pConnectingLink->Reset();
        m_pConnectingLink->SetRemoteAddress(m_TargetAddress);
        m_pConnectingLink->SetConnectOption(iConnectOption);
    }
}

// ---- GDsMultConnectorManager

GDsConnectorManagerDesc::~GDsConnectorManagerDesc() = default;

// Reached last in HandleMsg, so the current connector's handler or m_pHandler can take
// GDsMReconnectToIP before this class sees it.
GUT_BEGIN_MSG_MAP(GDsMultConnectorManager)
GUT_MSG_MAP_ENTRY(GDsMReconnectToIP, &GDsMultConnectorManager::OnReconnectToIP)
GUT_END_MSG_MAP()

GDsMultConnectorManager::GDsMultConnectorManager(GUtSerializableFactory* p1, GUtMsgHandler* p2,
                                                 int iLinkProtocol)
    : GDsStubManager(p1, p2, iLinkProtocol), m_pCurrentDesc(nullptr)
{
    // Both must be null because the factory is borrowed from the current connector and each
    // connector brings its own handler. An additional handler can be set later with SetHandler.
    GUT_ASSERT(p1 == 0);
    GUT_ASSERT(p2 == 0);
}

// Deletes the descriptors but not the managers, which still have this object as their handler and
// so must not run after it is gone.
GDsMultConnectorManager::~GDsMultConnectorManager()
{
    for (auto& entry : m_ConnectorStubMap)
        delete entry.second;
    m_ConnectorStubMap.clear();
}

// Puts this object between the manager and its handler: the descriptor remembers the original
// before SetHandler replaces it, and HandleMsg forwards to it. That order matters, since reading
// it afterwards would store this object. The first connector added becomes the current one, and a
// stub type can be added once.
void GDsMultConnectorManager::AddConnector(GDsConnectorStubManager* pManager)
{
    // The assertion text keeps its spaces.
    // clang-format off
    GUT_ASSERT(m_ConnectorStubMap.find( pManager->StubType() ) == m_ConnectorStubMap.end());
    // clang-format on
    GDsConnectorManagerDesc* pDesc = new GDsConnectorManagerDesc(pManager, pManager->GetHandler());
    m_ConnectorStubMap[pManager->StubType()] = pDesc;
    if (m_ConnectorStubMap.size() == 1)
        m_pCurrentDesc = pDesc;
    pManager->SetHandler(this);
}

void GDsMultConnectorManager::ReconnectToStubType(int iStubType, const GDsAddress* pAddress)
{
    // Looked up before anything is closed, so an unknown type leaves the current connection as it
    // was.
    auto it = m_ConnectorStubMap.find(iStubType);
    if (it == m_ConnectorStubMap.end())
    {
        debug_out << "Error, GDsMultConnectorManager::ReconnectToStubType(), cannot reconnect to stub type "
                  << iStubType << ", cannot find connector\n";
        return;
    }
    // This may run inside a handler of the old connector, whose run then continues to its end with
    // the old stub. From the next tick, only the new connector runs.
    if (m_pCurrentDesc)
        m_pCurrentDesc->m_pManager->GetStub()->Disconnect();
    m_pCurrentDesc = it->second;
    // Without an address the connector keeps the target it had.
    if (pAddress)
        m_pCurrentDesc->m_pManager->ConnectTo(*pAddress, 0);
}

GDsStub* GDsMultConnectorManager::GetCurrentStub()
{
    GUT_ASSERT(m_pCurrentDesc != 0);
    return m_pCurrentDesc->m_pManager->GetStub();
}

// Routes by the current connector, not by pSource; a handler that cares which stub a message came
// from must look at pSource. A 0 returns to the connector's own HandleMsg, which tries its message
// map and then logs.
int GDsMultConnectorManager::HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    GUtMsgHandler* pHandler = m_pCurrentDesc ? m_pCurrentDesc->m_pHandler : nullptr;
    // A connector whose handler was already this object when added would make this call itself
    // without end.
    GUT_ASSERT(pHandler != this);
    if (pHandler && pHandler->HandleMsg(pMsg, pSource))
        return 1;
    if (m_pHandler && m_pHandler->HandleMsg(pMsg, pSource))
        return 1;
    return _M__HandleMsg(pMsg, pSource);
}

int GDsMultConnectorManager::Run(int iSteps)
{
    // Needs at least one AddConnector first. StubType instead answers 0 when there is no
    // connector.
    GUT_ASSERT(m_pCurrentDesc != 0);
    return m_pCurrentDesc->m_pManager->Run(iSteps);
}

int GDsMultConnectorManager::StubType()
{
    return m_pCurrentDesc ? m_pCurrentDesc->m_pManager->StubType() : 0;
}

GUtSerializableFactory* GDsMultConnectorManager::GetMsgFactory()
{
    GUT_ASSERT(m_pCurrentDesc != 0);
    return m_pCurrentDesc->m_pManager->GetMsgFactory();
}

namespace
{
// The server kind that follows a kind in the client's flow: login server, gateway, region server.
int NextStubTypeOfFlow(int iStubType)
{
    switch (iStubType)
    {
    case GDsBase::GDS_STUBTYPE_LOGIN_SERVER:
        return GDsBase::GDS_STUBTYPE_GATEWAY;
    case GDsBase::GDS_STUBTYPE_GATEWAY:
        return GDsBase::GDS_STUBTYPE_REGION_SERVER;
    default:
        // The region server ends the flow, and an unknown kind has no successor either.
        return GDsBase::GDS_NULL;
    }
}
} // namespace

void GDsMultConnectorManager::OnReconnectToIP(GUtMsg* pMsg, GUtMsgSource pSource)
{
    GDsMReconnectToIP* pReconnect = static_cast<GDsMReconnectToIP*>(pMsg);
    // Refers into the message, which stays valid until this handler returns; ConnectTo stores the
    // address in the connector before then.
    const GDsAddress& address = pReconnect->m_Address;
    int iFrom = StubType();
    // A redirect is honoured only from the current connection and only onwards along the flow (never
    // back to the login server), and never to a host name that cannot be resolved.
    const char* pRefusal = nullptr;
    // The null test comes first because GetCurrentStub asserts a current connector. The chain
    // stops at the first reason: from the login server, for example, a request for the region
    // server is refused since only the gateway follows.
    if (!m_pCurrentDesc || pSource != static_cast<GUtMsgSource>(GetCurrentStub()))
        pRefusal = "not from the current connection";
    else if (pReconnect->m_iStubType != NextStubTypeOfFlow(iFrom))
        pRefusal = "stub type out of the connection flow";
    else if (std::strlen(address.m_sHost.c_str()) > 253)
        pRefusal = "host name longer than 253 characters";
    if (pRefusal)
    {
        debug_out << "Warning, GDsMultConnectorManager, reconnect from stub type " << iFrom
                  << " to stub type " << pReconnect->m_iStubType << " refused: " << pRefusal << "\n";
        return;
    }
    // Logged before the switch, with iFrom read earlier, because StubType answers for the new
    // connector afterwards.
    debug_out << "GDsMultConnectorManager, reconnect from stub type " << iFrom << " to stub type "
              << pReconnect->m_iStubType << " at " << address.m_sHost.c_str() << ':' << address.m_iPort
              << "\n";
    ReconnectToStubType(pReconnect->m_iStubType, &address);
}

// ---- Acceptors

GDsIAcceptorStubManager::GDsIAcceptorStubManager(GUtSerializableFactory* pFactory, GUtMsgHandler* pHandler,
                                                 int iLinkProtocol, int iStubType)
    : GDsStubManager(pFactory, pHandler, iLinkProtocol), m_pListenerLink(nullptr), m_iStubType(iStubType),
      m_StatTimer(60.0f), m_iPacketCount(0), m_iStubCount(0), m_iResendCount(0), m_RunningStubs(TRUE)
{
}

GDsIAcceptorStubManager::~GDsIAcceptorStubManager()
{
    // Stubs in hand-shake are owned by this list, and deleting them gives their links back to the
    // transport layer.
    for (GDsStub* pStub : m_ConnectedStubs)
        delete pStub;
    m_ConnectedStubs.clear();
    if (m_pListenerLink)
        GDsTransportLayer::Instance()->RecycleLink(m_pListenerLink);
}

BOOL GDsIAcceptorStubManager::Listen(const GDsAddress& address)
{
    // One call per manager: the link is kept even if listening fails, so a second call trips this
    // assertion.
    GUT_ASSERT(m_pListenerLink == 0);
    m_ListenAddress = address;
    m_pListenerLink = GDsTransportLayer::Instance()->CreateLink(m_iLinkProtocol);
    return m_pListenerLink->BindAndListen(address, 0) == 1;
}

GDsAddress GDsIAcceptorStubManager::GetListenAddress()
{
    if (!m_pListenerLink)
    {
        debug_out << "Warning, GDsAcceptorStubManager::GetListenAddress(), getting address when link not "
                     "initialized, address might be incorrect\n";
        return m_ListenAddress;
    }
    // Starts from the requested address and lets the link fill in its local one.
    GDsAddress address = m_ListenAddress;
    m_pListenerLink->GetLocalAddress(address);
    return address;
}

int GDsIAcceptorStubManager::Run(int iSteps)
{
    if (!m_bEnabled)
        return GDsBase::GDS_SERVICE_NOT_RUNNING;
    // A stub accepted now can finish its hand-shake in the second step and be run as a running
    // stub in the third, all in one tick.
    _AcceptStubs();
    _RunConnectedtubs(iSteps);
    _RunRunningStubs(iSteps);
    if (m_StatTimer.IsTimeUp())
    {
        _CollectStatistics();
        gds_debug_out << "##################### Msg Debug Out#############################\n";
        int i = 0;
        for (const auto& entry : GDsStub::SendStatistics())
            gds_debug_out << ++i << "  MsgID:" << entry.first << " , SendCnt: " << entry.second.iCount
                          << " Total Size: " << entry.second.iBytes << "\n";
        gds_debug_out << "################################################################\n";
        GDsStub::SendStatistics().clear();
        if (m_iStubCount > 0)
        {
            int iSeconds = int(m_StatTimer.GetElapsedTime());
            GUtString sLine;
            gds_debug_out << "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n";
            sLine.Printf("Total Stub: %d , Total Packet: %d, Resend Packet: %d, Time: %d", m_iStubCount,
                         m_iPacketCount, m_iResendCount, iSeconds);
            gds_debug_out << sLine.c_str() << "\n";
            // Per stub and per second, in whole numbers: 10 stubs and 12000 packets with none
            // resent in 60 seconds give 12000 / 600 = 20. The enclosing test rules out zero stubs,
            // and an interval under one second counts as 1, so the divisor is never 0.
            int iDivisor = m_iStubCount * (iSeconds > 0 ? iSeconds : 1);
            sLine.Printf("Average: %d packets per second", (m_iPacketCount - m_iResendCount) / iDivisor);
            gds_debug_out << sLine.c_str() << "\n";
            gds_debug_out << "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n";
        }
        m_iPacketCount = 0;
        m_iStubCount = 0;
        m_iResendCount = 0;
        m_StatTimer.Reset(FALSE);
    }
    return GDsBase::GDS_SERVICE_RUNNING;
}

GUtSafePtrMap<int, GDsStub>* GDsIAcceptorStubManager::GetRunningStubMap(int iStubType)
{
    return iStubType == m_iStubType ? &m_RunningStubs : nullptr;
}

GDsStub* GDsIAcceptorStubManager::FindRunningStub(int iStubType, int iStubID)
{
    // Running stubs share one map keyed by id alone, so the type takes no part in the search and
    // must be passed as GDS_NULL.
    GUT_ASSERT(iStubType == GDsBase::GDS_NULL);
    return m_RunningStubs.Find(iStubID);
}

// The earlier connection keeps the id. On FALSE the new stub still belongs to the caller, which
// deletes it.
BOOL GDsIAcceptorStubManager::_InsertRunningStub(GDsStub* pStub)
{
    if (m_RunningStubs.Find(pStub->StubID()))
    {
        debug_out << "GDsAcceptorStubManager::_InsertRunningStub(), a stub with the same id has already "
                     "connceted\n";
        return FALSE;
    }
    m_RunningStubs.Insert(pStub->StubID(), pStub);
    return TRUE;
}

void GDsIAcceptorStubManager::_ReportStubEvent(GUtMsg* pMsg, GDsStub* pStub)
{
    if (m_pHandler)
        m_pHandler->HandleMsg(pMsg, pStub);
}

void GDsIAcceptorStubManager::_AcceptStubs()
{
    if (!m_pListenerLink)
    {
        debug_out << "GDsIAcceptorStubManager::_AcceptStubs, m_pListenerLink is NULL ..\n";
        debug_out << "Please restart your programe, or check your config \n";
        return;
    }
    // Takes at most one new connection per tick; others wait for later runs.
    GDsTransportLayerLink* pLink = m_pListenerLink->Accept();
    if (!pLink)
        return;
    debug_out << "GDsAcceptorStubManagerT<T>::Run(), a stub has been connected\n";
    GDsStub* pNewStub = _CreateStub(pLink);
    // Set before any message is read from this link, since the factory is what it builds received
    // messages with.
    pNewStub->SetMsgFactory(m_pMsgFactory);
    pNewStub->SetState(GDsBase::GDS_SERVICE_CONNECTED);
    GDsMStubConnected connected;
    _ReportStubEvent(&connected, pNewStub);
    pNewStub->ConnectionTimer().Reset(FALSE);
    pNewStub->PingTimer().Reset(FALSE);
    // A stub can have an id already, given by its class or by the handler of the event above. It
    // then skips the hand-shake list and counts as running.
    if (pNewStub->StubID() != GDsBase::GDS_NULL)
    {
        GUT_ASSERT(pNewStub->StubID() != GDsBase::GDS_NULL);
        pNewStub->SetState(GDsBase::GDS_SERVICE_RUNNING);
        if (!_InsertRunningStub(pNewStub))
            delete pNewStub;
    }
    else
        m_ConnectedStubs.push_back(pNewStub);
}

void GDsIAcceptorStubManager::_RunConnectedtubs(int iSteps)
{
    for (auto it = m_ConnectedStubs.begin(); it != m_ConnectedStubs.end();)
    {
        GDsStub* pStub = *it;
        _ReceiveAndHandleRunningStubMsg(pStub);
        // The hand-shake is done by the handlers: they move the stub to GDS_SERVICE_RUNNING, and
        // this return value shows it. The id must be set by then, because it becomes the map key.
        int iState = pStub->Run(iSteps);
        if (iState == GDsBase::GDS_SERVICE_DISCONNECTED)
        {
            debug_out << "GDsStubManager::_RunConnectedtubs(), an connected stub has disconnected\n";
            GDsMStubDisconnected lost;
            _ReportStubEvent(&lost, pStub);
            // erase supplies the next position, so the loop continues without advancing. The stub
            // is deleted after its loss was reported, while the handler could still read it.
            it = m_ConnectedStubs.erase(it);
            delete pStub;
            continue;
        }
        if (iState == GDsBase::GDS_SERVICE_RUNNING)
        {
            debug_out << "GDsStubManager::_RunConnectedtubs(), an connected stub (id:" << pStub->StubID()
                      << ") has completed hand-shaking\n";
            it = m_ConnectedStubs.erase(it);
            if (!_InsertRunningStub(pStub))
            {
                debug_out << "GDsStubManager::_RunConnectedtubs(), insert running stub fail, delete stub\n";
                delete pStub;
            }
            continue;
        }
        ++it;
    }
}

void GDsIAcceptorStubManager::_RunRunningStubs(int iSteps)
{
    // Stubs are erased inside the loop, which this iterator is used for.
    GUtSafeMapIter<int, GDsStub> iter(&m_RunningStubs);
    for (GDsStub* pStub = iter.First(); pStub; pStub = iter.Next())
    {
        if (pStub->PingTimer().IsTimeUp())
        {
            GDsMPingMsg ping;
            pStub->SendMsg(&ping, TRUE);
            debug_out << "Send Ping To Client...\n";
            pStub->PingTimer().Reset(FALSE);
        }
        _ReceiveAndHandleRunningStubMsg(pStub);
        if (pStub->ConnectionTimer().IsTimeUp() && pStub->GetState() != GDsBase::GDS_SERVICE_DISCONNECTED)
        {
            GDsAddress peer = pStub->GetAddress();
            debug_out << "Connection Timer On Time, Set Disconnected...Stub " << pStub->StubID()
                      << peer.m_sHost.c_str() << ':' << peer.m_iPort << "\n";
            pStub->SetState(GDsBase::GDS_SERVICE_DISCONNECTED);
        }
        // Run returns the state, so a silent peer marked just above and a dropped link take the
        // same way out below. A running stub must not fall back to the connected state.
        int iResult = pStub->Run(iSteps);
        GUT_ASSERT(iResult != GDsBase::GDS_SERVICE_CONNECTED);
        if (iResult == GDsBase::GDS_SERVICE_DISCONNECTED)
        {
            GDsMStubDisconnected lost;
            _ReportStubEvent(&lost, pStub);
            // Finds the entry by the stub's present id, so the id must not change while the stub
            // is in the map.
            m_RunningStubs.Erase(pStub->StubID());
        }
    }
}

void GDsIAcceptorStubManager::_CollectStatistics()
{
    GUtSafeMapIter<int, GDsStub> iter(&m_RunningStubs);
    for (GDsStub* pStub = iter.First(); pStub; pStub = iter.Next())
    {
        ++m_iStubCount;
        if (pStub->GetLink())
        {
            // The link's counter is reset after reading, so the next report starts from zero.
            // Stubs that left before this point are not included.
            m_iPacketCount += pStub->GetLink()->GetSentPacketCount();
            pStub->GetLink()->ResetCounter();
        }
    }
}
