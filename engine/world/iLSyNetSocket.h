#pragma once
// The scripts' own small socket: IPv4 stream or datagram, never blocking except Connect and Wait, its
// errors kept as socket error numbers for KxGetNetErrorString. Separate from the game's network stack.
#include <cstdint>

// An IPv4 address and port, both in host order.
struct iLSyNetAddress
{
    uint32_t m_uAddress = 0;
    uint16_t m_uPort = 0;
};

class iLSyNetSocket
{
  public:
    static constexpr int kBacklog = 5;

    iLSyNetSocket();
    ~iLSyNetSocket();
    iLSyNetSocket(const iLSyNetSocket&) = delete;
    iLSyNetSocket& operator=(const iLSyNetSocket&) = delete;

    // Closes an open handle; NET_PROTOCOL_UDP opens a datagram socket, NET_PROTOCOL_TCP a stream one,
    // anything else leaves it closed.
    void Create(int iProtocol);
    // 1 on success; 0 when closed or on error.
    int Bind(const iLSyNetAddress& address);
    int Connect(const iLSyNetAddress& address);
    int Listen();
    // A registered socket object for a waiting connection with the peer written to the output, or null
    // (closed, nothing waiting, an error).
    iLSyNetSocket* Accept(iLSyNetAddress* pPeer);
    // Bytes moved, 0 when the socket is not ready (or a closed connection for the receives), -1 when
    // closed or on error.
    int Send(const void* pData, int iLength);
    int Receive(void* pBuffer, int iSize);
    int SendTo(const void* pData, int iLength, const iLSyNetAddress& to);
    int ReceiveFrom(void* pBuffer, int iSize, iLSyNetAddress* pFrom);
    void Close();
    // Outputs unchanged when closed or on error.
    void GetAddress(iLSyNetAddress* pAddress) const;
    void GetPeerAddress(iLSyNetAddress* pAddress) const;
    // The own port with the address the machine's host name resolves to.
    void GetPrivateAddress(iLSyNetAddress* pAddress) const;
    // 1 with the host name (cut to the buffer, terminated); 0 for a null buffer or on error.
    static int GetHostName(char* pBuffer, int iSize);
    void EnableBroadcast(int bOn);
    void EnableReuse(int bOn);
    // Until readable or the time has passed; a closed socket sleeps that long on the installable clock.
    void Wait(int iMilliseconds);

    int GetHandle() const { return m_iHandle; }
    // Made by Accept: in no world's list, deleted through any world.
    bool IsAccepted() const { return m_bAccepted; }

  private:
    explicit iLSyNetSocket(int iHandle);
    int m_iHandle = -1;
    bool m_bAccepted = false;
};

// Sockets alive in the process (the engine-wide user count of the socket system).
int KxGetNetSocketUserCount();
// The name of this thread's last socket error ("WSAECONNREFUSED" ...), "UNKNOWN ERROR" for others.
const char* KxGetNetErrorString();
