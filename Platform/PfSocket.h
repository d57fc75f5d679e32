#pragma once
// IPv4 stream and datagram sockets for the network stack. Every socket is non-blocking; readiness is
// asked with poll on the one descriptor, so any descriptor number works. Failures leave a Winsock error
// number (10004 WSAEINTR ... 10093) in SocketLastError, so the stack's error texts stay the same.
#include <cstdint>
#include <string>

namespace Pf
{
// An IPv4 address and port, both in host order (127.0.0.1 is 0x7F000001).
struct SocketAddress
{
    uint32_t uAddress = 0;
    uint16_t uPort = 0;
};

enum
{
    SOCKET_INVALID = -1,
    // Results of SocketConnect besides 0 and -1.
    SOCKET_CONNECT_PENDING = -2,
};

// Winsock error number of the last failed call on this thread.
int SocketLastError();
void SetSocketLastError(int iError);

int SocketCreate(bool bStream);
int SocketClose(int iSocket);
int SocketSetReuseAddress(int iSocket);
// Sets or clears the broadcast or the address-reuse option: 0, or -1.
int SocketSetBroadcast(int iSocket, bool bOn);
int SocketSetReuse(int iSocket, bool bOn);
int SocketBind(int iSocket, const SocketAddress& addr);
int SocketListen(int iSocket, int iBacklog);
// A new socket for a waiting connection, or SOCKET_INVALID.
int SocketAccept(int iSocket, SocketAddress* pPeer);
// Starts or continues a connection attempt and waits at most iWaitMs for it (-1: until the system
// decides): 0 connected, -1 refused or failed, SOCKET_CONNECT_PENDING still under way.
int SocketConnect(int iSocket, const SocketAddress& addr, int iWaitMs);
// 1 ready, 0 not ready within iWaitMs, -1 failure.
int SocketWaitReadable(int iSocket, int iWaitMs);
int SocketWaitWritable(int iSocket, int iWaitMs);
// Bytes moved, or -1 (SocketLastError is WSAEWOULDBLOCK when the socket was not ready). Sending never
// raises SIGPIPE. SocketReceive returns 0 for an orderly close by the peer.
int SocketSend(int iSocket, const void* pData, int n);
int SocketSendTo(int iSocket, const void* pData, int n, const SocketAddress& to);
int SocketReceive(int iSocket, void* pBuffer, int n);
int SocketReceiveFrom(int iSocket, void* pBuffer, int n, SocketAddress* pFrom);
int SocketLocalAddress(int iSocket, SocketAddress* pAddr);
int SocketPeerAddress(int iSocket, SocketAddress* pAddr);

// The machine's host name; false (the text untouched) when it cannot be read.
bool LocalHostName(std::string* pName);
// The first IPv4 address of a host name; false when it does not resolve.
bool ResolveHostIPv4(const std::string& sName, uint32_t* pAddress);
// A dotted address text as inet_addr reads it; 0xFFFFFFFF when it is not one.
uint32_t ParseIPv4Text(const std::string& sText);
std::string IPv4Text(uint32_t uAddress);
} // namespace Pf
