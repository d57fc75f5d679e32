/*
 * Puts two kinds of socket, plain TCP and twin, behind the one interface a link uses, with
 * Construct choosing by protocol. A socket comes from Connect, from BindAndListen or, already
 * connected, from Accept on a listening implementation. Connect is a state poll that the caller
 * repeats until it answers 1. Sockets are not deleted here: _GiveUp marks them, closes them and
 * leaves the object to the socket class. Without a socket, the queries answer 0 or FALSE and leave
 * addresses unchanged.
 */
#include "KLib/GDS/GDsTransportLayerLinkImpl.h"

#include "KLib/GDS/GDsBase.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/Network/GNwTwinSocket.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

#include <cstring>

namespace
{
// Longest host name that can be resolved; a longer one (from a peer) is refused, never connected to.
const size_t kMaxHostLength = 253;

// Both link variants send and receive only on a connected socket; the log lines are the TCP variant's.
BOOL IsConnectedForTransfer(_GNwSocketBase* pSocket, const char* pOperation)
{
    // A FALSE here leaves the packet with the sender, which is why the link's _Send deletes it,
    // and makes Recv answer null.
    if (!pSocket)
    {
        debug_out << "GDsTransportLayerLinkTCPImpl::" << pOperation << "(), socket is null\n";
        return FALSE;
    }
    if (pSocket->GetState() != _GNwSocketBase::STATE_CONNECTED)
    {
        debug_out << "GDsTransportLayerLinkTCPImpl::" << pOperation << "(), socket hasn't been connected\n";
        return FALSE;
    }
    return TRUE;
}

BOOL IsSocketConnected(const _GNwSocketBase* pSocket)
{
    // Only the final state counts: a twin socket still in its UDP exchange is not connected yet.
    return pSocket && pSocket->GetState() == _GNwSocketBase::STATE_CONNECTED;
}

// A host name from a peer that could not be resolved is refused before any socket is made.
BOOL IsHostTooLong(const GDsAddress& remote)
{
    // The limit itself is allowed: 253 characters pass and 254 are refused.
    if (std::strlen(remote.m_sHost.c_str()) <= kMaxHostLength)
        return FALSE;
    debug_out << "GDsTransportLayerLinkTCPImpl::Connect(), host name longer than 253 characters, refused\n";
    return TRUE;
}

// Accepting needs the listening socket of BindAndListen; the log line is the TCP variant's for both.
BOOL HasListener(const _GNwSocketBase* pSocket)
{
    if (pSocket)
        return TRUE;
    debug_out
        << "GDsTransportLayerLinkTCPImpl::Accept(), You should call BindAndListen before calling Accept\n";
    return FALSE;
}
} // namespace

GDsTransportLayerLinkImpl::~GDsTransportLayerLinkImpl() = default;

GDsTransportLayerLinkImpl* GDsTransportLayerLinkImpl::Construct(int iProtocol)
{
    switch (iProtocol)
    {
    case GDSLINKPROTOCOL_TCP:
        return new GDsTransportLayerLinkTCPImpl;
    case GDSLINKPROTOCOL_UDP:
        // Both failure cases count on GUtAssertFailed not returning, since neither has a return of
        // its own and the twin case comes next.
        GUtAssertFailed(
            "Fatal, GDsTransportLayerLinkImpl::Construct(), protocol GDSLINKPROTOCOL_UDP not implemented",
            __FILE__, __LINE__);
    case GDSLINKPROTOCOL_TWIN:
        return new GDsTransportLayerLinkTwinImpl;
    default:
        GUtAssertFailed("Fatal, GDsTransportLayerLinkImpl::Construct(), cannot find protocol suite.",
                        __FILE__, __LINE__);
    }
}

// ---- TCP

GDsTransportLayerLinkTCPImpl::GDsTransportLayerLinkTCPImpl() : m_pSocket(nullptr), m_iOption(1) {}

// Takes over a socket from the listener's Accept and gives it up in the destructor, just like one
// created here.
GDsTransportLayerLinkTCPImpl::GDsTransportLayerLinkTCPImpl(GNwTCPSocket* pAccepted)
    : m_pSocket(pAccepted), m_iOption(1)
{
}

GDsTransportLayerLinkTCPImpl::~GDsTransportLayerLinkTCPImpl()
{
    _GiveUp();
}

GNwTCPSocket* GDsTransportLayerLinkTCPImpl::_Create(BOOL bReuseAddr)
{
    // Only the reuse flag differs between callers: TRUE for a listening socket, FALSE for a
    // connecting one.
    return new GNwTCPSocket(bReuseAddr, 0, 5, 10, 5, 120, 500000, 8);
}

// Lets go of the socket without deleting it, because the class-wide run may still have it in hand.
// Calling it again does nothing.
void GDsTransportLayerLinkTCPImpl::_GiveUp()
{
    if (!m_pSocket)
        return;
    // The class-wide run deletes it (idle with the delete mark), or End does when no connection is left.
    m_pSocket->SetDeleteMark(TRUE);
    m_pSocket->SetState(_GNwSocketBase::STATE_IDLE);
    // The connection is closed at once, and only the socket object waits to be collected.
    m_pSocket->GetSocket()->Close();
    // Cleared before End, which may delete the object, and so that the next Connect starts with a
    // new socket.
    m_pSocket = nullptr;
    GNwTCPSocket::End();
}

BOOL GDsTransportLayerLinkTCPImpl::Send(GNwPacket* pPacket, int iPacketType)
{
    if (!IsConnectedForTransfer(m_pSocket, "Send"))
        return FALSE;
    // From here the packet belongs to the socket, so TRUE means it was handed over, not that it
    // has arrived. The mask keeps the low byte of the type and leaves the link's 1 and 4
    // unchanged.
    m_pSocket->SendPacket(pPacket, iPacketType & 0xFF, 1, 1, -1);
    return TRUE;
}

GNwPacket* GDsTransportLayerLinkTCPImpl::Recv()
{
    if (!IsConnectedForTransfer(m_pSocket, "Recv"))
        return nullptr;
    // The transport layer's run has already received this tick.
    return m_pSocket->GetPacket(FALSE);
}

int GDsTransportLayerLinkTCPImpl::BindAndListen(const GDsAddress& address, int)
{
    if (m_pSocket)
        return 1;
    m_pSocket = _Create(TRUE);
    if (!m_pSocket->Bind(address.m_sHost.c_str(), address.m_iPort))
        return 0;
    // A socket that binds but cannot listen accepts nobody: not a success.
    return m_pSocket->Listen() == 0 ? 1 : 0;
}

// The first call creates the socket, starts the attempt and returns 0. Later calls return 1 once
// connected and 0 while connecting. In any other state the attempt is over: the socket is given
// up, 0 is returned, and the call after that starts afresh. A success therefore takes at least two
// calls.
int GDsTransportLayerLinkTCPImpl::Connect(const GDsAddress& remote, BOOL bFlag, int iTimeout, int)
{
    if (m_pSocket)
    {
        int iState = m_pSocket->GetState();
        if (iState == _GNwSocketBase::STATE_CONNECTED)
            return 1;
        if (iState == _GNwSocketBase::STATE_CONNECTING)
            return 0;
        _GiveUp();
        return 0;
    }
    if (IsHostTooLong(remote))
        return 0;
    m_pSocket = _Create(FALSE);
    // The flag is passed on inverted. The outcome is not looked at here, as the next call reads it
    // from the socket's state.
    m_pSocket->Connect(remote.m_sHost.c_str(), remote.m_iPort, iTimeout, bFlag == 0);
    return 0;
}

// The socket stays with this object. If a later Connect finds it neither connected nor connecting,
// it is given up first and a new one is made on the following call.
void GDsTransportLayerLinkTCPImpl::Disconnect()
{
    if (m_pSocket)
        m_pSocket->Disconnect();
}

// Null means either that there is no listening socket or that it had no connection to hand over.
// The caller owns the returned implementation.
GDsTransportLayerLinkImpl* GDsTransportLayerLinkTCPImpl::Accept()
{
    if (!HasListener(m_pSocket))
        return nullptr;
    GNwTCPSocket* pAccepted = m_pSocket->Accept();
    return pAccepted ? new GDsTransportLayerLinkTCPImpl(pAccepted) : nullptr;
}

BOOL GDsTransportLayerLinkTCPImpl::IsConnected()
{
    return IsSocketConnected(m_pSocket);
}

void GDsTransportLayerLinkTCPImpl::Reset()
{
    if (m_pSocket)
        m_pSocket->Close(FALSE);
}

GDsAddress& GDsTransportLayerLinkTCPImpl::GetPeerAddress(GDsAddress& out)
{
    // Asked of a link without a connection, the address stays as it is.
    if (m_pSocket)
    {
        out.m_sHost = m_pSocket->PeerAddr().IpText();
        out.m_iPort = m_pSocket->PeerAddr().Port();
    }
    return out;
}

GDsAddress& GDsTransportLayerLinkTCPImpl::GetLocalAddress(GDsAddress& out)
{
    if (m_pSocket)
    {
        // The local address is fetched from the system first, so that the IP and port read below
        // are those the socket is really bound to.
        m_pSocket->GetSocket()->_GetSockName();
        out.m_sHost = m_pSocket->LocalAddr().IpText();
        out.m_iPort = m_pSocket->LocalAddr().Port();
    }
    return out;
}

int GDsTransportLayerLinkTCPImpl::GetSentPacketCount()
{
    // The count belongs to the socket, so it does not carry over when a new attempt replaces the
    // socket.
    return m_pSocket ? m_pSocket->GetPacketsSent() : 0;
}

void GDsTransportLayerLinkTCPImpl::ResetCounter()
{
    if (m_pSocket)
        m_pSocket->ResetCounter();
}

int GDsTransportLayerLinkTCPImpl::GetBufferFullCount()
{
    return m_pSocket ? m_pSocket->GetBufferFullEvents() : 0;
}

BOOL GDsTransportLayerLinkTCPImpl::IsSendBufferFull()
{
    // FALSE is also the answer without a socket, so it does not mean that a send would succeed.
    return m_pSocket ? m_pSocket->IsBufferFull() : FALSE;
}

int GDsTransportLayerLinkTCPImpl::GetSendQueueSize()
{
    return m_pSocket ? m_pSocket->SendQueueCount() : 0;
}

int GDsTransportLayerLinkTCPImpl::GetRecvQueueSize()
{
    return m_pSocket ? m_pSocket->ReceiveQueueCount() : 0;
}

// ---- Twin (its log lines are the TCP variant's)

GDsTransportLayerLinkTwinImpl::GDsTransportLayerLinkTwinImpl() : m_pSocket(nullptr), m_iOption(1) {}

GDsTransportLayerLinkTwinImpl::GDsTransportLayerLinkTwinImpl(GNwTwinSocket* pAccepted)
    : m_pSocket(pAccepted), m_iOption(1)
{
}

GDsTransportLayerLinkTwinImpl::~GDsTransportLayerLinkTwinImpl()
{
    _GiveUp();
}

GNwTwinSocket* GDsTransportLayerLinkTwinImpl::_Create()
{
    // Called before every twin socket made here and in BindAndListen, so neither path depends on
    // the other having run first.
    GNwTwinSocket::Init();
    return new GNwTwinSocket(0, 5, 10, 5, 120, 500000, 8, nullptr);
}

void GDsTransportLayerLinkTwinImpl::_GiveUp()
{
    if (!m_pSocket)
        return;
    // Same order as in the TCP variant: mark, idle, close, forget, then End. The close goes
    // through the TCP socket inside the twin.
    m_pSocket->SetDeleteMark(TRUE);
    m_pSocket->SetState(_GNwSocketBase::STATE_IDLE);
    m_pSocket->GetTCPSocket()->Close();
    m_pSocket = nullptr;
    GNwTwinSocket::End();
}

BOOL GDsTransportLayerLinkTwinImpl::Send(GNwPacket* pPacket, int iPacketType)
{
    if (!IsConnectedForTransfer(m_pSocket, "Send"))
        return FALSE;
    // The packet type is passed on whole, without the TCP variant's mask.
    m_pSocket->SendPacket(pPacket, iPacketType, 1, 1, -1);
    return TRUE;
}

GNwPacket* GDsTransportLayerLinkTwinImpl::Recv()
{
    if (!IsConnectedForTransfer(m_pSocket, "Recv"))
        return nullptr;
    return m_pSocket->GetPacket(FALSE);
}

int GDsTransportLayerLinkTwinImpl::BindAndListen(const GDsAddress& address, int iValue)
{
    if (m_pSocket)
        return 1;
    GNwTwinSocket::Init();
    // Made directly and not through _Create, because the first argument is 1 for a listening
    // socket and 0 for a connecting one.
    m_pSocket = new GNwTwinSocket(1, 5, 10, 5, 120, 500000, 8, nullptr);
    // The extra value matters only to this variant's Bind; the TCP variant ignores it.
    if (!m_pSocket->Bind(address.m_sHost.c_str(), address.m_iPort, iValue))
        return 0;
    return m_pSocket->Listen() == 0 ? 1 : 0;
}

int GDsTransportLayerLinkTwinImpl::Connect(const GDsAddress& remote, BOOL bFlag, int iTimeout, int iOption)
{
    if (m_pSocket)
    {
        int iState = m_pSocket->GetState();
        if (iState == _GNwSocketBase::STATE_CONNECTED)
            return 1;
        // The UDP exchange is a further step of an attempt still under way. Without this test, a
        // poll during it would give up a connection that is only half made.
        if (iState == _GNwSocketBase::STATE_CONNECTING || iState == GNwTwinSocket::STATE_UDP_EXCHANGE)
            return 0;
        _GiveUp();
        return 0;
    }
    if (IsHostTooLong(remote))
        return 0;
    m_pSocket = _Create();
    // The connect option reaches the socket only in this variant. As with TCP, success shows in a
    // later call.
    m_pSocket->Connect(remote.m_sHost.c_str(), remote.m_iPort, iTimeout, bFlag == 0, iOption);
    return 0;
}

void GDsTransportLayerLinkTwinImpl::Disconnect()
{
    if (m_pSocket)
        m_pSocket->Disconnect();
}

GDsTransportLayerLinkImpl* GDsTransportLayerLinkTwinImpl::Accept()
{
    if (!HasListener(m_pSocket))
        return nullptr;
    // The accepted socket gets an implementation of its own, and this one goes on listening.
    GNwTwinSocket* pAccepted = m_pSocket->Accept();
    return pAccepted ? new GDsTransportLayerLinkTwinImpl(pAccepted) : nullptr;
}

BOOL GDsTransportLayerLinkTwinImpl::IsConnected()
{
    return IsSocketConnected(m_pSocket);
}

void GDsTransportLayerLinkTwinImpl::Reset()
{
    if (m_pSocket)
        m_pSocket->Close();
}

GDsAddress& GDsTransportLayerLinkTwinImpl::GetPeerAddress(GDsAddress& out)
{
    if (m_pSocket)
    {
        // The peer is known by the address of the TCP socket inside the twin, and so is the local
        // end below.
        out.m_sHost = m_pSocket->GetTCPSocket()->PeerIpText();
        out.m_iPort = m_pSocket->GetTCPSocket()->PeerPort();
    }
    return out;
}

GDsAddress& GDsTransportLayerLinkTwinImpl::GetLocalAddress(GDsAddress& out)
{
    if (m_pSocket)
    {
        // Must precede the two reads, which report what this call has fetched.
        m_pSocket->GetTCPSocket()->_GetSockName();
        out.m_sHost = m_pSocket->GetTCPSocket()->LocalIpText();
        out.m_iPort = m_pSocket->GetTCPSocket()->LocalPort();
    }
    return out;
}

int GDsTransportLayerLinkTwinImpl::GetSentPacketCount()
{
    return m_pSocket ? m_pSocket->GetPacketsSent() : 0;
}

void GDsTransportLayerLinkTwinImpl::ResetCounter()
{
    if (m_pSocket)
        m_pSocket->ResetCounter();
}

int GDsTransportLayerLinkTwinImpl::GetBufferFullCount()
{
    return m_pSocket ? m_pSocket->GetBufferFullEvents() : 0;
}

int GDsTransportLayerLinkTwinImpl::GetSendQueueSize()
{
    return m_pSocket ? m_pSocket->SendQueueCount() : 0;
}

// Counts packets that have been received but not yet fetched with Recv, or 0 without a socket.
int GDsTransportLayerLinkTwinImpl::GetRecvQueueSize()
{
    return m_pSocket ? m_pSocket->ReceiveQueueCount() : 0;
}
