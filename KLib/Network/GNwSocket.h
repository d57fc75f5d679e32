#pragma once
// The socket wrapper of the connections and the IPv4 address value they pass around. Unless built
// with the no-select flag, every send, receive and accept first asks whether the socket is ready and
// returns at once when it is not. Every failure is logged with the Winsock code and its description.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

// 16 bytes laid out as an IPv4 socket address: family, port and address in network byte order, 8 zeros.
class GNwSockAddr
{
  public:
    enum
    {
        FAMILY_INET = 2
    };
    GNwSockAddr();
    // Null host: 0.0.0.0; a host starting with a letter is resolved by name (0.0.0.0 when it does not
    // resolve or is longer than 253 characters); anything else is read as a dotted address.
    GNwSockAddr(const char* pHost, int iPort);

    int Port() const { return (m_baRaw[2] << 8) | m_baRaw[3]; }
    void SetPort(int iPort);
    // Host-order address (127.0.0.1 is 0x7F000001).
    DWORD Address() const;
    void SetAddress(DWORD dwAddress);
    GUtString IpText() const;
    const BYTE* Raw() const { return m_baRaw; }

    bool operator==(const GNwSockAddr& other) const;
    bool operator!=(const GNwSockAddr& other) const { return !(*this == other); }

  private:
    BYTE m_baRaw[16];
};

class GNwSocket
{
  public:
    enum
    {
        FLAG_STREAM = 1,
        FLAG_NO_SELECT = 2,
        FLAG_REUSE_ADDR = 4,
    };
    enum
    {
        TYPE_STREAM = 1,
        TYPE_DGRAM = 2,
    };
    enum
    {
        STATE_CREATED = 0,
        STATE_BOUND = 1,
        STATE_CONNECTED = 2,
        STATE_CLOSED = 4,
        STATE_FAILED = 8,
    };

    GNwSocket(BOOL bStream, BOOL bNoSelect, BOOL bReuseAddr);
    // An accepted handle, with the listening socket's flags.
    GNwSocket(int iHandle, DWORD dwFlags);
    virtual ~GNwSocket();
    GNwSocket(const GNwSocket&) = delete;
    GNwSocket& operator=(const GNwSocket&) = delete;

    void Close();
    void Reset();
    int Bind(const GNwSockAddr& addr);
    int Listen(int iBacklog);
    GNwSocket* Accept();
    // A connection attempt that waits at most iWaitMs (-1: until the system decides): 0 connected,
    // -1 failed, CONNECT_PENDING still under way (a later call goes on with the same attempt).
    int Connect(const GNwSockAddr& addr, int iWaitMs = -1);
    int Send(const void* pData, int n);
    int SendTo(const void* pData, int n, const GNwSockAddr& to);
    int Receive(void* pBuffer, int n);
    int ReceiveFrom(void* pBuffer, int n, GNwSockAddr& from);

    enum
    {
        CONNECT_PENDING = -2
    };

    int GetHandle() const { return m_iHandle; }
    DWORD GetFlags() const { return m_dwFlags; }
    int GetType() const { return m_iType; }
    DWORD GetState() const { return m_dwState; }
    const GNwSockAddr& LocalAddr() const { return m_LocalAddr; }
    const GNwSockAddr& PeerAddr() const { return m_PeerAddr; }
    int LocalPort() const { return m_LocalAddr.Port(); }
    GUtString LocalIpText() const { return m_LocalAddr.IpText(); }
    int PeerPort() const { return m_PeerAddr.Port(); }
    GUtString PeerIpText() const { return m_PeerAddr.IpText(); }

    void _GetSockName();
    void _GetPeerName();

    // The description of a Winsock error code, as logged after "GNwSocket: Error(code): ".
    static const char* ErrorText(int iCode);
    // Sockets alive in the process (the Winsock user count).
    static int UserCount() { return s_iUserCount; }

  private:
    static BOOL _AddUser();
    static void _ReleaseUser();
    void _DescribeError();
    int _ReportError();

    int m_iHandle;
    DWORD m_dwFlags;
    int m_iType;
    DWORD m_dwState;
    GNwSockAddr m_LocalAddr;
    GNwSockAddr m_PeerAddr;
    bool m_bConnecting;
    bool m_bUser;

    static int s_iUserCount;
};
