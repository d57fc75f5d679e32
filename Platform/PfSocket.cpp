/*
 * Wraps the system's IPv4 socket calls so that callers see host-order addresses, plain int results
 * and Winsock error numbers. A failed socket call goes through Fail, which turns errno into a
 * number kept per thread and returns -1; success leaves the old number standing, so it means
 * something only after a failure. Sockets are non-blocking from creation or accept, and callers
 * wait through WaitFor, which also serves the connect. The host name and address text helpers at
 * the end do not touch the error number.
 */
#include "Platform/PfSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
thread_local int t_iLastError = 0;

// Several errno values can share one number: EPIPE and ECONNRESET both give 10054, EBADF and
// ENOTSOCK both 10038. A value without a case comes back as the raw errno.
int WsaFromErrno(int e)
{
    switch (e)
    {
    case EINTR:
        return 10004;
    case EBADF:
        return 10038;
    case EACCES:
        return 10013;
    case EFAULT:
        return 10014;
    case EINVAL:
        return 10022;
    case EAGAIN:
        return 10035;
    case EINPROGRESS:
        return 10036;
    case EALREADY:
        return 10037;
    case ENOTSOCK:
        return 10038;
    case EMSGSIZE:
        return 10040;
    case EOPNOTSUPP:
        return 10045;
    case EAFNOSUPPORT:
        return 10047;
    case EADDRINUSE:
        return 10048;
    case EADDRNOTAVAIL:
        return 10049;
    case ENETDOWN:
        return 10050;
    case ENETUNREACH:
        return 10051;
    case ENETRESET:
        return 10052;
    case ECONNABORTED:
        return 10053;
    case ECONNRESET:
        return 10054;
    case EPIPE:
        return 10054;
    case ENOBUFS:
        return 10055;
    case EISCONN:
        return 10056;
    case ENOTCONN:
        return 10057;
    case ESHUTDOWN:
        return 10058;
    case ETIMEDOUT:
        return 10060;
    case ECONNREFUSED:
        return 10061;
    case EHOSTUNREACH:
        return 10065;
    default:
        return e;
    }
}

// Call this straight after the failing call, since any later system call may overwrite errno. The
// fixed -1 lets callers write "return Fail()".
int Fail()
{
    t_iLastError = WsaFromErrno(errno);
    return -1;
}

sockaddr_in ToSockaddr(const Pf::SocketAddress& addr)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(addr.uPort);
    sa.sin_addr.s_addr = htonl(addr.uAddress);
    return sa;
}

Pf::SocketAddress FromSockaddr(const sockaddr_in& sa)
{
    Pf::SocketAddress addr;
    addr.uAddress = ntohl(sa.sin_addr.s_addr);
    addr.uPort = ntohs(sa.sin_port);
    return addr;
}

// Reads the flags first so that setting O_NONBLOCK keeps the others. It leaves the error in errno
// for the caller to record.
int SetNonBlocking(int iSocket)
{
    int iFlags = ::fcntl(iSocket, F_GETFL, 0);
    if (iFlags < 0 || ::fcntl(iSocket, F_SETFL, iFlags | O_NONBLOCK) < 0)
        return -1;
    return 0;
}

int WaitFor(int iSocket, short nEvents, int iWaitMs)
{
    // poll skips negative descriptors, so without this check a bad socket would look like a
    // timeout, or wait forever with iWaitMs -1.
    if (iSocket < 0)
    {
        t_iLastError = 10038;
        return -1;
    }
    pollfd p{};
    p.fd = iSocket;
    p.events = nEvents;
    int r;
    do
        r = ::poll(&p, 1, iWaitMs);
    while (r < 0 && errno == EINTR);
    if (r < 0)
        return Fail();
    if (r == 0)
        return 0;
    // poll reports a descriptor that is not open through revents and still succeeds, so errno
    // holds nothing useful and the number is set by hand.
    if (p.revents & POLLNVAL)
    {
        t_iLastError = 10038;
        return -1;
    }
    // An error or hang-up counts as ready, so that the next call reports it.
    return 1;
}
} // namespace

namespace Pf
{
int SocketLastError()
{
    return t_iLastError;
}
void SetSocketLastError(int iError)
{
    t_iLastError = iError;
}

int SocketCreate(bool bStream)
{
    int s = ::socket(AF_INET, (bStream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (s < 0)
        return Fail();
    if (SetNonBlocking(s) < 0)
    {
        // Recorded before the close, which could change errno.
        Fail();
        ::close(s);
        return -1;
    }
    return s;
}

int SocketClose(int iSocket)
{
    if (iSocket < 0)
    {
        t_iLastError = 10038;
        return -1;
    }
    return ::close(iSocket) == 0 ? 0 : Fail();
}

int SocketSetReuseAddress(int iSocket)
{
    int iOn = 1;
    return ::setsockopt(iSocket, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof(iOn)) == 0 ? 0 : Fail();
}

int SocketSetBroadcast(int iSocket, bool bOn)
{
    int iOn = bOn ? 1 : 0;
    return ::setsockopt(iSocket, SOL_SOCKET, SO_BROADCAST, &iOn, sizeof(iOn)) == 0 ? 0 : Fail();
}

int SocketSetReuse(int iSocket, bool bOn)
{
    int iOn = bOn ? 1 : 0;
    return ::setsockopt(iSocket, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof(iOn)) == 0 ? 0 : Fail();
}

int SocketBind(int iSocket, const SocketAddress& addr)
{
    sockaddr_in sa = ToSockaddr(addr);
    return ::bind(iSocket, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0 ? 0 : Fail();
}

int SocketListen(int iSocket, int iBacklog)
{
    return ::listen(iSocket, iBacklog) == 0 ? 0 : Fail();
}

// On Linux an accepted socket does not inherit O_NONBLOCK from the listener, so accept4 sets it.
// With no connection waiting this fails with 10035. pPeer may be null.
int SocketAccept(int iSocket, SocketAddress* pPeer)
{
    sockaddr_in sa{};
    socklen_t len = sizeof(sa);
    int s = ::accept4(iSocket, reinterpret_cast<sockaddr*>(&sa), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (s < 0)
        return Fail();
    if (pPeer)
        *pPeer = FromSockaddr(sa);
    return s;
}

int SocketConnect(int iSocket, const SocketAddress& addr, int iWaitMs)
{
    sockaddr_in sa = ToSockaddr(addr);
    if (::connect(iSocket, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0)
        return 0;
    // A repeated call on a socket that is already connected counts as success, so a caller may
    // keep calling until it gets 0.
    if (errno == EISCONN)
        return 0;
    // These three mean that the attempt goes on in the background: just started, started by an
    // earlier call, or interrupted by a signal. Anything else has failed for good.
    if (errno != EINPROGRESS && errno != EALREADY && errno != EINTR)
        return Fail();
    int r = WaitFor(iSocket, POLLOUT, iWaitMs);
    if (r < 0)
        return -1;
    if (r == 0)
        return SOCKET_CONNECT_PENDING;
    // Writable only says that the attempt has ended; SO_ERROR tells how. The outcome arrives in
    // iError and not in errno, so Fail cannot be used: a refused connection puts ECONNREFUSED here
    // and leaves 10061.
    int iError = 0;
    socklen_t len = sizeof(iError);
    if (::getsockopt(iSocket, SOL_SOCKET, SO_ERROR, &iError, &len) < 0)
        return Fail();
    if (iError != 0)
    {
        t_iLastError = WsaFromErrno(iError);
        return -1;
    }
    return 0;
}

int SocketWaitReadable(int iSocket, int iWaitMs)
{
    return WaitFor(iSocket, POLLIN, iWaitMs);
}
int SocketWaitWritable(int iSocket, int iWaitMs)
{
    return WaitFor(iSocket, POLLOUT, iWaitMs);
}

// May take fewer than n bytes on a stream; the caller sends the rest. MSG_NOSIGNAL turns a write
// to a closed connection into EPIPE, reported as 10054, where SIGPIPE would end the process by
// default.
int SocketSend(int iSocket, const void* pData, int n)
{
    ssize_t r = ::send(iSocket, pData, size_t(n), MSG_NOSIGNAL);
    return r < 0 ? Fail() : int(r);
}

int SocketSendTo(int iSocket, const void* pData, int n, const SocketAddress& to)
{
    sockaddr_in sa = ToSockaddr(to);
    ssize_t r =
        ::sendto(iSocket, pData, size_t(n), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
    return r < 0 ? Fail() : int(r);
}

int SocketReceive(int iSocket, void* pBuffer, int n)
{
    ssize_t r = ::recv(iSocket, pBuffer, size_t(n), 0);
    return r < 0 ? Fail() : int(r);
}

// pFrom may be null. A datagram longer than n is cut to n bytes and the rest is lost; a result of
// 0 can be an empty datagram.
int SocketReceiveFrom(int iSocket, void* pBuffer, int n, SocketAddress* pFrom)
{
    sockaddr_in sa{};
    socklen_t len = sizeof(sa);
    ssize_t r = ::recvfrom(iSocket, pBuffer, size_t(n), 0, reinterpret_cast<sockaddr*>(&sa), &len);
    if (r < 0)
        return Fail();
    if (pFrom)
        *pFrom = FromSockaddr(sa);
    return int(r);
}

// After a bind to port 0 this tells which port the system chose. On failure *pAddr stays as it
// was.
int SocketLocalAddress(int iSocket, SocketAddress* pAddr)
{
    sockaddr_in sa{};
    socklen_t len = sizeof(sa);
    if (::getsockname(iSocket, reinterpret_cast<sockaddr*>(&sa), &len) < 0)
        return Fail();
    *pAddr = FromSockaddr(sa);
    return 0;
}

int SocketPeerAddress(int iSocket, SocketAddress* pAddr)
{
    sockaddr_in sa{};
    socklen_t len = sizeof(sa);
    if (::getpeername(iSocket, reinterpret_cast<sockaddr*>(&sa), &len) < 0)
        return Fail();
    *pAddr = FromSockaddr(sa);
    return 0;
}

bool LocalHostName(std::string* pName)
{
    // Zero-filled and read one byte short, so the text is terminated even if gethostname cuts a
    // long name.
    char ac[256] = {};
    if (!pName || ::gethostname(ac, sizeof(ac) - 1) != 0)
        return false;
    *pName = ac;
    return true;
}

// Blocks while the resolver works, unlike the socket calls above. *pAddress is in host order and
// is written only when an address is found.
bool ResolveHostIPv4(const std::string& sName, uint32_t* pAddress)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* pResult = nullptr;
    if (::getaddrinfo(sName.c_str(), nullptr, &hints, &pResult) != 0 || !pResult)
        return false;
    bool bFound = false;
    for (addrinfo* p = pResult; p; p = p->ai_next)
        if (p->ai_family == AF_INET && p->ai_addr)
        {
            *pAddress = ntohl(reinterpret_cast<sockaddr_in*>(p->ai_addr)->sin_addr.s_addr);
            bFound = true;
            break;
        }
    ::freeaddrinfo(pResult);
    return bFound;
}

uint32_t ParseIPv4Text(const std::string& sText)
{
    return ntohl(::inet_addr(sText.c_str()));
}

std::string IPv4Text(uint32_t uAddress)
{
    in_addr a{};
    a.s_addr = htonl(uAddress);
    char caText[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a, caText, sizeof(caText));
    return caText;
}
} // namespace Pf
