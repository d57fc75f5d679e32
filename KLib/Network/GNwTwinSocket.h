#pragma once
// A connection that pairs a TCP stream with a UDP path to the same peer: guaranteed and system packets
// go over TCP, time-critical, not-guaranteed and most-recent ones as datagrams. A handshake over the
// stream tells the client the server's UDP port, a key and a connection id, and proves the client's UDP
// address to the server. All twin connections of the process share one UDP socket.
#include "KLib/Network/GNwTCPSocket.h"

#include <list>
#include <map>

class GNwTwinSocket : public _GNwSocketBase
{
  public:
    enum
    {
        STATE_UDP_EXCHANGE = 4,
        MAX_CONNECTION_ID = 3000,
        UDP_INFO_SIZE = 12,
    };

    GNwTwinSocket(BOOL bReuseAddr, int iUnused2, int iUnused3, int iUnused4, int iUnused5, int iBandwidth,
                  int iUnused7, GNwSocket* pAccepted);
    ~GNwTwinSocket() override;

    static void Init();
    static void End();
    static int Run();

    BOOL Bind(const char* pHost, int iPort, int iUDPPort);
    int Listen();
    virtual int Connect(const char* pHost, int iPort, int iTimeout, BOOL bBlocking, int iOption);
    virtual GNwTwinSocket* Accept();
    int SendPacket(GNwPacket* pPacket, int iType, BOOL bSendNow, int iUnused, int iLifetime);
    int _Send();
    GNwPacket* GetPacket(BOOL bRunPump);
    int ReconnectUDPPort();
    void Disconnect();
    void Close();

    int QueryValue() override { return m_nQueryValue; }
    float GetLatency() override { return 0.0f; }
    void OnError(int iCode) override;
    int _SendPacket(GNwPacket* pPacket, BOOL bTCP, int iOffset) override;

    BOOL IsConnected() const { return m_nState == STATE_CONNECTED; }
    BOOL IsUDPPeerConfirmed() const { return m_bUDPPeerConfirmed; }
    BOOL IsUDPPeerKnown() const { return m_bUDPPeerKnown; }
    BOOL IsAcceptorSide() const { return m_bAcceptorSide; }
    int GetConnectionId() const { return m_nConnectionId; }
    DWORD GetKey() const { return m_dwKey; }
    const GNwSockAddr& UDPPeerAddr() const { return m_UDPPeerAddr; }
    GNwSocket* GetTCPSocket() const { return m_pSocket; }
    void SetDeleteMark(BOOL bMark) { m_bDeleteMark = bMark; }
    int Budget(int iType) const { return m_naBudget[iType]; }
    int Bandwidth() const { return m_nBandwidth; }
    int GetUDPPacketsLost() const { return m_nUDPPacketsLost; }
    int GetUDPDecryptFailures() const { return m_nUDPDecryptFailures; }

    static GNwSocket* SharedUDPSocket() { return s_pUDPSocket; }
    static int InitCount() { return m_nInitCnt; }
    static const std::list<GNwTwinSocket*>& List() { return s_List; }

    // One receive pass of a connected connection: at most one TCP packet, then one datagram.
    // -1 when it stopped on an error of the TCP side.
    int _Receive();
    int _PollConnect();
    // Handles one received datagram of n bytes (at most 32791 are kept) as the UDP pass would.
    void _ReceiveDatagram(const BYTE* pData, int n, const GNwSockAddr& from);

  private:
    int _ConnectUDPPort();
    int _ReceiveTCP();
    void _ReceiveUDP(BOOL& bDelivered, BOOL& bAny);
    void _HandleDatagram(int iLength, const GNwSockAddr& from, BOOL& bDelivered);
    void _KeepAlive(BOOL bDelivered, BOOL bAny);
    // Lines about registrations of unknown ids go through unknownIdLog.
    static GNwTwinSocket* _AcceptUDPPort(GUtLogThrottle& unknownIdLog);
    void _ReseedCiphers(DWORD dwKey);
    void _SendRegistration();
    void _Confirm(const GNwSockAddr& from);

    BOOL m_bUDPPeerConfirmed;
    int m_nConnectionId;
    GNwSockAddr m_UDPPeerAddr;
    BOOL m_bUDPPeerKnown;
    DWORD m_dwKey;
    int m_nReconnectState;
    int m_nBandwidth;
    int m_nChannelQueueValue;
    int m_naBudget[7];
    BOOL m_bAcceptorSide;
    int m_nQueryValue;
    int m_nConnectTimeout;
    GNwPacketBuffer m_Buffer;
    GNwPacket m_UDPPacket;
    GUtTimer m_KeepAliveTimer;
    GUtTimer m_ConnectTimer;
    GUtTimer m_SilenceTimer;
    BOOL m_bDeleteMark;
    std::list<GNwTwinSocket*> m_PendingAccepts;
    BYTE m_baUDPInfo[UDP_INFO_SIZE];
    int m_nUDPInfoCount;
    int m_nReceiveIndex;
    GNwSocket* m_pSocket;
    GUtString m_sHost;
    int m_nPort;
    int m_nBindPort;
    bool m_bConnectPending;
    GUtLogThrottle m_ReconnectLog;
    GUtLogThrottle m_UnknownIdLog;
    GUtLogThrottle m_LengthLog;
    GUtLogThrottle m_UDPDecryptLog;
    GUtLogThrottle m_UDPTypeLog;

    static std::list<GNwTwinSocket*> s_List;
    static int m_nInitCnt;
    static GNwSocket* s_pUDPSocket;
    static BYTE s_baIdInUse[MAX_CONNECTION_ID];
    static std::map<int, GNwTwinSocket*> s_IdMap;
};
