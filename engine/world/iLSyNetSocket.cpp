/*
 * Wraps one platform socket handle per object, where -1 means closed, and turns the platform's
 * results into the simple numbers the scripts use. Create opens the handle; Bind, Connect or
 * Listen follow, and then the transfer calls, which first ask with a wait of zero whether the
 * socket is ready. Accept makes further objects of the same class and registers them. Both
 * constructors and the destructor keep a process-wide count of live objects, whether their handles
 * are open or not.
 */
#include "engine/world/iLSyNetSocket.h"

#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"

#include "Platform/PfClock.h"
#include "Platform/PfSocket.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Raised by both constructors and lowered by the destructor, so accepted sockets count too. It is
// a plain int without a lock.
int g_iUsers = 0;

Pf::SocketAddress ToPf(const iLSyNetAddress& a)
{
    Pf::SocketAddress p;
    p.uAddress = a.m_uAddress;
    p.uPort = a.m_uPort;
    return p;
}

void FromPf(const Pf::SocketAddress& p, iLSyNetAddress* pOut)
{
    pOut->m_uAddress = p.uAddress;
    pOut->m_uPort = p.uPort;
}
} // namespace

int KxGetNetSocketUserCount()
{
    return g_iUsers;
}

iLSyNetSocket::iLSyNetSocket()
{
    ++g_iUsers;
}

iLSyNetSocket::iLSyNetSocket(int iHandle) : m_iHandle(iHandle), m_bAccepted(true)
{
    ++g_iUsers;
}

iLSyNetSocket::~iLSyNetSocket()
{
    Close();
    --g_iUsers;
}

void iLSyNetSocket::Create(int iProtocol)
{
    // Closing first means that an unknown protocol leaves the object closed instead of keeping its
    // former socket.
    Close();
    if (iProtocol == NET_PROTOCOL_UDP || iProtocol == NET_PROTOCOL_TCP)
        m_iHandle = Pf::SocketCreate(iProtocol == NET_PROTOCOL_TCP);
}

void iLSyNetSocket::Close()
{
    if (m_iHandle != -1)
        Pf::SocketClose(m_iHandle);
    m_iHandle = -1;
}

int iLSyNetSocket::Bind(const iLSyNetAddress& address)
{
    // The platform call reports success as 0, which becomes 1 here; the handle test comes first,
    // so a closed socket never reaches the platform.
    return m_iHandle != -1 && Pf::SocketBind(m_iHandle, ToPf(address)) == 0 ? 1 : 0;
}

int iLSyNetSocket::Connect(const iLSyNetAddress& address)
{
    return m_iHandle != -1 && Pf::SocketConnect(m_iHandle, ToPf(address), -1) == 0 ? 1 : 0;
}

int iLSyNetSocket::Listen()
{
    return m_iHandle != -1 && Pf::SocketListen(m_iHandle, kBacklog) == 0 ? 1 : 0;
}

iLSyNetSocket* iLSyNetSocket::Accept(iLSyNetAddress* pPeer)
{
    // The zero wait keeps the accept from blocking when no connection is queued. Both a timeout
    // and an error fail the comparison with 1 and give null.
    if (m_iHandle == -1 || Pf::SocketWaitReadable(m_iHandle, 0) != 1)
        return nullptr;
    Pf::SocketAddress peer;
    const int iAccepted = Pf::SocketAccept(m_iHandle, &peer);
    if (iAccepted == Pf::SOCKET_INVALID)
        return nullptr;
    if (pPeer)
        FromPf(peer, pPeer);
    // The new object takes over the accepted handle and closes it in its destructor. It is
    // registered before it is returned, so the caller gets an object the table already knows.
    auto* pSocket = new iLSyNetSocket(iAccepted);
    KxRegisterNetSocket(pSocket);
    return pSocket;
}

int iLSyNetSocket::Send(const void* pData, int iLength)
{
    if (m_iHandle == -1 || (iLength > 0 && !pData) || iLength < 0)
        return -1;
    // Only a positive wait result leads to a send. Zero (not ready) and negative values (error)
    // are returned as they are, so a caller can tell "try again" from a failure.
    const int r = Pf::SocketWaitWritable(m_iHandle, 0);
    return r <= 0 ? r : Pf::SocketSend(m_iHandle, pData, iLength);
}

int iLSyNetSocket::Receive(void* pBuffer, int iSize)
{
    if (m_iHandle == -1 || (iSize > 0 && !pBuffer) || iSize < 0)
        return -1;
    const int r = Pf::SocketWaitReadable(m_iHandle, 0);
    return r <= 0 ? r : Pf::SocketReceive(m_iHandle, pBuffer, iSize);
}

int iLSyNetSocket::SendTo(const void* pData, int iLength, const iLSyNetAddress& to)
{
    if (m_iHandle == -1 || (iLength > 0 && !pData) || iLength < 0)
        return -1;
    const int r = Pf::SocketWaitWritable(m_iHandle, 0);
    return r <= 0 ? r : Pf::SocketSendTo(m_iHandle, pData, iLength, ToPf(to));
}

int iLSyNetSocket::ReceiveFrom(void* pBuffer, int iSize, iLSyNetAddress* pFrom)
{
    if (m_iHandle == -1 || (iSize > 0 && !pBuffer) || iSize < 0)
        return -1;
    const int r = Pf::SocketWaitReadable(m_iHandle, 0);
    if (r <= 0)
        return r;
    Pf::SocketAddress from;
    const int n = Pf::SocketReceiveFrom(m_iHandle, pBuffer, iSize, &from);
    // The sender is written only after a successful receive; zero bytes count as success, since an
    // empty datagram has a sender too.
    if (n >= 0 && pFrom)
        FromPf(from, pFrom);
    return n;
}

void iLSyNetSocket::GetAddress(iLSyNetAddress* pAddress) const
{
    Pf::SocketAddress a;
    if (pAddress && m_iHandle != -1 && Pf::SocketLocalAddress(m_iHandle, &a) == 0)
        FromPf(a, pAddress);
}

void iLSyNetSocket::GetPeerAddress(iLSyNetAddress* pAddress) const
{
    Pf::SocketAddress a;
    if (pAddress && m_iHandle != -1 && Pf::SocketPeerAddress(m_iHandle, &a) == 0)
        FromPf(a, pAddress);
}

void iLSyNetSocket::GetPrivateAddress(iLSyNetAddress* pAddress) const
{
    // Fills in the local address and port first; the lookup below then replaces the address alone.
    // When the host name cannot be found or resolved, the socket's own local address stays in
    // place.
    GetAddress(pAddress);
    std::string sHost;
    uint32_t uAddress = 0;
    if (pAddress && Pf::LocalHostName(&sHost) && Pf::ResolveHostIPv4(sHost, &uAddress))
        pAddress->m_uAddress = uAddress;
}

int iLSyNetSocket::GetHostName(char* pBuffer, int iSize)
{
    std::string sHost;
    if (!pBuffer || iSize <= 0 || !Pf::LocalHostName(&sHost))
        return 0;
    // One byte is kept for the terminator: with iSize 8 a ten-character name is cut to 7
    // characters and the terminator goes to index 7. An iSize of 1 gives an empty string.
    const std::size_t n = std::min(sHost.size(), static_cast<std::size_t>(iSize) - 1);
    std::memcpy(pBuffer, sHost.data(), n);
    pBuffer[n] = '\0';
    return 1;
}

void iLSyNetSocket::EnableBroadcast(int bOn)
{
    if (m_iHandle != -1)
        Pf::SocketSetBroadcast(m_iHandle, bOn != 0);
}

void iLSyNetSocket::EnableReuse(int bOn)
{
    if (m_iHandle != -1)
        Pf::SocketSetReuse(m_iHandle, bOn != 0);
}

void iLSyNetSocket::Wait(int iMilliseconds)
{
    // Without this a negative time would turn into a huge unsigned sleep when the socket is
    // closed.
    if (iMilliseconds < 0)
        iMilliseconds = 0;
    if (m_iHandle == -1)
        Pf::GetClock().Sleep(static_cast<uint32_t>(iMilliseconds));
    else
        Pf::SocketWaitReadable(m_iHandle, iMilliseconds);
}

const char* KxGetNetErrorString()
{
    // The texts are string literals in a static table, so the returned pointer stays valid and
    // must not be freed.
    static const struct
    {
        int iCode;
        const char* pText;
    } kNames[] = {
        {10004, "WSAEINTR"},       {10014, "WSAEFAULT"},        {10022, "WSAEINVAL"},
        {10035, "WSAEWOULDBLOCK"}, {10036, "WSAEINPROGRESS"},   {10037, "WSAEALREADY"},
        {10038, "WSAENOTSOCK"},    {10040, "WSAEMSGSIZE"},      {10045, "WSAEOPNOTSUPP"},
        {10048, "WSAEADDRINUSE"},  {10049, "WSAEADDRNOTAVAIL"}, {10050, "WSAENETDOWN"},
        {10051, "WSAENETUNREACH"}, {10052, "WSAENETRESET"},     {10054, "WSAECONNRESET"},
        {10055, "WSAENOBUFS"},     {10056, "WSAEISCONN"},       {10058, "WSAESHUTDOWN"},
        {10060, "WSAETIMEDOUT"},   {10061, "WSAECONNREFUSED"},  {10093, "WSANOTINITIALISED"},
    };
    const int iError = Pf::SocketLastError();
    for (const auto& n : kNames)
        if (n.iCode == iError)
            return n.pText;
    return "UNKNOWN ERROR";
}
