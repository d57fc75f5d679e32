#include "KLib/Network/GNwSocket.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfSocket.h"

#include <cctype>
#include <cstring>
#include <string>

int GNwSocket::s_iUserCount = 0;

namespace
{
const int kWsaWouldBlock = 10035;

Pf::SocketAddress ToPf(const GNwSockAddr& addr)
{
    Pf::SocketAddress a;
    a.uAddress = addr.Address();
    a.uPort = uint16_t(addr.Port());
    return a;
}

GNwSockAddr FromPf(const Pf::SocketAddress& a)
{
    GNwSockAddr addr;
    addr.SetAddress(a.uAddress);
    addr.SetPort(a.uPort);
    return addr;
}

struct ErrorTextEntry
{
    int iCode;
    const char* pText;
};

const ErrorTextEntry kErrorTexts[] = {
    {10004, "The (blocking) call was canceled through WSACancelBlockingCall.\n"},
    {10013, "The requested address is a broadcast address, but the appropriate flag was not set.\n"},
    {10014, "The buf parameter is not totally contained in a valid part of the user address space.\n"},
    {10022, "The socket has not been bound with bind, or an unknown flag was specified.\n"},
    {10035, "The socket is marked as nonblocking and the requested operation would block.\n"},
    {10036,
     "A blocking Windows Sockets 1.1 call is in progress, or the service provider is still processing a "
     "callback function.\n"},
    {10038, "The descriptor is not a socket.\n"},
    {10040, "The message was too large to fit into the specified buffer and was truncated.\n"},
    {10045,
     "MSG_OOB was specified, but the socket is not stream style such as type SOCK_STREAM, out-of-band data "
     "is not supported in the communication domain associated with this socket, or the socket is "
     "unidirectional and supports only receive operations.\n"},
    {10050, "The network subsystem has failed.\n"},
    {10052, "The connection has been broken due to the remote host resetting.\n"},
    {10053,
     "The virtual circuit was terminated due to a time-out or other failure. The application should close "
     "the socket as it is no longer usable.\n"},
    {10054,
     "The virtual circuit was reset by the remote side executing a 'hard' or 'abortive' close. For UDP "
     "sockets, the remote host was unable to deliver a previously sent UDP datagram and responded with a "
     "'Port Unreachable' ICMP packet. The application should close the socket as it is no longer "
     "usable.\n"},
    {10055, "No buffer space is available.\n"},
    {10057, "The socket is not connected.\n"},
    {10058,
     "The socket has been shut down; it is not possible to recv on a socket after shutdown has been invoked "
     "with how set to SD_RECEIVE or SD_BOTH.\n"},
    {10060, "Attempt to connect timed out without establishing a connection.\n"},
    {10061, "The attempt to connect was forcefully rejected.\n"},
    {10065, "The remote host cannot be reached from this host at this time.\n"},
    {10093, "A successful WSAStartup must occur before using this function.\n"},
};
} // namespace

GNwSockAddr::GNwSockAddr()
{
    std::memset(m_baRaw, 0, sizeof(m_baRaw));
    m_baRaw[0] = FAMILY_INET;
    SetPort(65535);
}

GNwSockAddr::GNwSockAddr(const char* pHost, int iPort)
{
    std::memset(m_baRaw, 0, sizeof(m_baRaw));
    m_baRaw[0] = FAMILY_INET;
    SetPort(iPort);
    if (!pHost)
        return;
    if (std::isalpha(static_cast<unsigned char>(pHost[0])))
    {
        // A longer name cannot be held by the resolver's work copy: it resolves to nothing.
        if (std::strlen(pHost) > 253)
        {
            debug_out << "GNwSockAddr: host name too long\n";
            return;
        }
        uint32_t uAddress = 0;
        if (Pf::ResolveHostIPv4(pHost, &uAddress))
            SetAddress(uAddress);
        return;
    }
    SetAddress(Pf::ParseIPv4Text(pHost));
}

void GNwSockAddr::SetPort(int iPort)
{
    m_baRaw[2] = BYTE(iPort >> 8);
    m_baRaw[3] = BYTE(iPort);
}

DWORD GNwSockAddr::Address() const
{
    return (DWORD(m_baRaw[4]) << 24) | (DWORD(m_baRaw[5]) << 16) | (DWORD(m_baRaw[6]) << 8) | m_baRaw[7];
}

void GNwSockAddr::SetAddress(DWORD dwAddress)
{
    m_baRaw[4] = BYTE(dwAddress >> 24);
    m_baRaw[5] = BYTE(dwAddress >> 16);
    m_baRaw[6] = BYTE(dwAddress >> 8);
    m_baRaw[7] = BYTE(dwAddress);
}

GUtString GNwSockAddr::IpText() const
{
    return GUtString(Pf::IPv4Text(Address()).c_str());
}

bool GNwSockAddr::operator==(const GNwSockAddr& other) const
{
    return std::memcmp(m_baRaw, other.m_baRaw, 8) == 0;
}

const char* GNwSocket::ErrorText(int iCode)
{
    for (const ErrorTextEntry& e : kErrorTexts)
        if (e.iCode == iCode)
            return e.pText;
    return "Undefined error.\n";
}

BOOL GNwSocket::_AddUser()
{
    // Sockets need no start-up here; the count keeps the first and last user visible.
    ++s_iUserCount;
    return TRUE;
}

void GNwSocket::_ReleaseUser()
{
    if (s_iUserCount > 0)
        --s_iUserCount;
}

GNwSocket::GNwSocket(BOOL bStream, BOOL bNoSelect, BOOL bReuseAddr)
    : m_iHandle(Pf::SOCKET_INVALID), m_dwFlags(0), m_iType(bStream ? TYPE_STREAM : TYPE_DGRAM),
      m_dwState(STATE_CREATED), m_bConnecting(false), m_bUser(false)
{
    if (bStream)
        m_dwFlags |= FLAG_STREAM;
    if (bNoSelect)
        m_dwFlags |= FLAG_NO_SELECT;
    if (bReuseAddr)
        m_dwFlags |= FLAG_REUSE_ADDR;
    m_bUser = _AddUser();
    if (!m_bUser)
    {
        debug_out << "GNwSocket: Create socket error !\n";
        return;
    }
    m_iHandle = Pf::SocketCreate(m_iType == TYPE_STREAM);
    if (m_iHandle >= 0 && bReuseAddr)
        Pf::SocketSetReuseAddress(m_iHandle);
}

GNwSocket::GNwSocket(int iHandle, DWORD dwFlags)
    : m_iHandle(iHandle), m_dwFlags(dwFlags & ~DWORD(FLAG_REUSE_ADDR)),
      m_iType((dwFlags & FLAG_STREAM) ? TYPE_STREAM : TYPE_DGRAM), m_dwState(STATE_CONNECTED),
      m_bConnecting(false), m_bUser(false)
{
    m_bUser = _AddUser();
    if (!m_bUser)
    {
        debug_out << "GNwSocket: Create socket error !\n";
        m_iHandle = Pf::SOCKET_INVALID;
        return;
    }
    _GetSockName();
    _GetPeerName();
}

GNwSocket::~GNwSocket()
{
    Close();
    if (m_bUser)
        _ReleaseUser();
}

void GNwSocket::_DescribeError()
{
    int iCode = Pf::SocketLastError();
    debug_out << "GNwSocket: Error(" << iCode << "): " << ErrorText(iCode);
}

int GNwSocket::_ReportError()
{
    int iCode = Pf::SocketLastError();
    if (iCode >= 10052 && iCode <= 10054)
        debug_out << "GNwSocket: Connection has been reset\n";
    else
        debug_out << "GNwSocket: Undefined error code " << iCode << "\n";
    return -1;
}

void GNwSocket::Close()
{
    if (m_dwState == STATE_CLOSED)
        return;
    if (m_iHandle >= 0 && Pf::SocketClose(m_iHandle) != 0)
    {
        debug_out << "GNwSocket::Close error!\n";
        _DescribeError();
    }
    m_iHandle = Pf::SOCKET_INVALID;
    m_dwState = STATE_CLOSED;
    m_bConnecting = false;
}

void GNwSocket::Reset()
{
    if (m_dwState != STATE_CLOSED && m_iHandle >= 0 && Pf::SocketClose(m_iHandle) != 0)
    {
        debug_out << "GNwSocket::Reset error!\n";
        _DescribeError();
    }
    m_iHandle = Pf::SocketCreate(m_iType == TYPE_STREAM);
    m_dwState = STATE_CREATED;
    m_bConnecting = false;
}

int GNwSocket::Bind(const GNwSockAddr& addr)
{
    if (Pf::SocketBind(m_iHandle, ToPf(addr)) != 0)
    {
        debug_out << "GNwSocket::Bind error!\n" << addr.IpText().c_str() << ':' << addr.Port() << ": ";
        _DescribeError();
        return -1;
    }
    m_dwState |= STATE_BOUND;
    _GetSockName();
    return 0;
}

int GNwSocket::Listen(int iBacklog)
{
    if (m_iType != TYPE_STREAM)
        return -1;
    return Pf::SocketListen(m_iHandle, iBacklog) == 0 ? 0 : -1;
}

GNwSocket* GNwSocket::Accept()
{
    if (m_iType != TYPE_STREAM || !(m_dwState & STATE_BOUND))
        return nullptr;
    if (!(m_dwFlags & FLAG_NO_SELECT))
    {
        int r = Pf::SocketWaitReadable(m_iHandle, 0);
        if (r < 0)
        {
            debug_out << "GNwSocket: select error !\n";
            _DescribeError();
            return nullptr;
        }
        if (r == 0)
            return nullptr;
    }
    Pf::SocketAddress peer;
    int iHandle = Pf::SocketAccept(m_iHandle, &peer);
    GNwSockAddr peerAddr = FromPf(peer);
    debug_out << "NwSocket: Accept socket " << peerAddr.IpText().c_str() << ":" << peerAddr.Port() << "\n";
    if (iHandle < 0)
        return nullptr;
    return new GNwSocket(iHandle, m_dwFlags);
}

int GNwSocket::Connect(const GNwSockAddr& addr, int iWaitMs)
{
    int r = Pf::SocketConnect(m_iHandle, ToPf(addr), iWaitMs);
    if (r == Pf::SOCKET_CONNECT_PENDING)
    {
        m_bConnecting = true;
        return CONNECT_PENDING;
    }
    m_bConnecting = false;
    if (r != 0)
    {
        debug_out << "GNwSocket: Connect error!\n";
        _DescribeError();
        return -1;
    }
    m_dwState |= STATE_CONNECTED;
    _GetSockName();
    m_PeerAddr = addr;
    return 0;
}

int GNwSocket::Send(const void* pData, int n)
{
    if (!(m_dwFlags & FLAG_NO_SELECT))
    {
        int r = Pf::SocketWaitWritable(m_iHandle, 0);
        if (r == 0)
            return 0;
        if (r < 0)
        {
            debug_out << "GNwSocket: Send: Select error !\n";
            return _ReportError();
        }
    }
    int r = Pf::SocketSend(m_iHandle, pData, n);
    if (r >= 0)
        return r;
    // A full buffer seen only by the send itself is "not ready", as the readiness check would say.
    if (Pf::SocketLastError() == kWsaWouldBlock)
        return 0;
    m_dwState = STATE_FAILED;
    debug_out << "GNwSocket::Send error!\n";
    _DescribeError();
    return _ReportError();
}

int GNwSocket::SendTo(const void* pData, int n, const GNwSockAddr& to)
{
    if (!(m_dwFlags & FLAG_NO_SELECT))
    {
        int r = Pf::SocketWaitWritable(m_iHandle, 0);
        if (r == 0)
            return -1;
        if (r < 0)
        {
            debug_out << "GNwSocket: SendTo: Select error !\n";
            return _ReportError();
        }
    }
    int r = Pf::SocketSendTo(m_iHandle, pData, n, ToPf(to));
    if (r >= 0)
        return r;
    m_dwState = STATE_FAILED;
    debug_out << "GNwSocket::SendTo error!\n";
    _DescribeError();
    return _ReportError();
}

int GNwSocket::Receive(void* pBuffer, int n)
{
    if (!(m_dwFlags & FLAG_NO_SELECT))
    {
        int r = Pf::SocketWaitReadable(m_iHandle, 0);
        if (r < 0)
        {
            debug_out << "GNwSocket: Receive: Select error !\n";
            return _ReportError();
        }
        if (r == 0)
            return 0;
    }
    int r = Pf::SocketReceive(m_iHandle, pBuffer, n);
    if (r > 0)
        return r;
    if (r == 0)
    {
        m_dwState = STATE_FAILED;
        debug_out << "GNwSocket::Receive error!\n";
        Pf::SetSocketLastError(0);
        _DescribeError();
        return -3;
    }
    if (Pf::SocketLastError() == kWsaWouldBlock)
        return 0;
    m_dwState = STATE_FAILED;
    debug_out << "GNwSocket::Receive error!\n";
    _DescribeError();
    return _ReportError();
}

int GNwSocket::ReceiveFrom(void* pBuffer, int n, GNwSockAddr& from)
{
    if (!(m_dwFlags & FLAG_NO_SELECT))
    {
        int r = Pf::SocketWaitReadable(m_iHandle, 0);
        if (r < 0)
        {
            debug_out << "GNwSocket: ReceiveFrom: Select error !\n";
            return _ReportError();
        }
        if (r == 0)
            return 0;
    }
    Pf::SocketAddress a;
    int r = Pf::SocketReceiveFrom(m_iHandle, pBuffer, n, &a);
    if (r >= 0)
    {
        from = FromPf(a);
        return r;
    }
    if (Pf::SocketLastError() == kWsaWouldBlock)
        return 0;
    m_dwState = STATE_FAILED;
    debug_out << "GNwSocket::ReceiveFrom error!\n";
    _DescribeError();
    return _ReportError();
}

void GNwSocket::_GetSockName()
{
    Pf::SocketAddress a;
    if (Pf::SocketLocalAddress(m_iHandle, &a) != 0)
    {
        debug_out << "GNwSocket::_GetSockName error!\n";
        _DescribeError();
        return;
    }
    m_LocalAddr = FromPf(a);
}

void GNwSocket::_GetPeerName()
{
    Pf::SocketAddress a;
    if (Pf::SocketPeerAddress(m_iHandle, &a) != 0)
    {
        debug_out << "GNwSocket::_GetPeerName error!\n";
        _DescribeError();
        return;
    }
    m_PeerAddr = FromPf(a);
}
