#pragma once
// One TCP connection carrying packets: a socket, a send and a receive channel per packet type 0 to 6,
// a buffer that cuts the byte stream into packets, the cipher state of both directions and counters.
// All connections sit in one list that the class-wide Run pumps once per network tick.
#include "KLib/Network/GNwChannel.h"
#include "KLib/Network/GNwPacketBuffer.h"
#include "KLib/Network/GNwSocket.h"
#include "KLib/Utility/GUtR250.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"

#include <list>

// The common base of the TCP connection and the twin connection.
class _GNwSocketBase
{
  public:
    enum
    {
        STATE_IDLE = 0,
        STATE_CONNECTED = 1,
        STATE_LISTENING = 2,
        STATE_CONNECTING = 3,
        STATE_FAILED = 6,
    };
    enum
    {
        CHANNEL_COUNT = 7,
        // A send channel with this many packets waiting and nothing accepted gives -9.
        MAX_SEND_LIST = 200,
        // Most bytes one connection keeps in unread and partial received packets.
        MAX_RECEIVE_HOLD = 4 * 1024 * 1024,
    };
    enum
    {
        // The codes a connection closes with when its receive channels must take no more: more than
        // MAX_RECEIVE_HOLD bytes held, or a guaranteed channel with MAX_READY packets unread.
        ERROR_RECEIVE_HOLD = -10,
        ERROR_RECEIVE_OVERFLOW = -11,
    };

    _GNwSocketBase();
    virtual ~_GNwSocketBase();
    _GNwSocketBase(const _GNwSocketBase&) = delete;
    _GNwSocketBase& operator=(const _GNwSocketBase&) = delete;

    virtual int QueryValue() { return 5; }
    virtual float GetLatency() = 0;
    virtual void OnError(int iCode) = 0;
    // Writes one packet to its path (bTCP) from iOffset: bytes accepted, 0 when not ready, negative on
    // failure.
    virtual int _SendPacket(GNwPacket* pPacket, BOOL bTCP, int iOffset) = 0;

    int NextSendSeq();
    int NextUDPSendSeq();
    int SendQueueCount() const;
    int ReceiveQueueCount() const;
    void ResetCounter();

    int GetState() const { return m_nState; }
    void SetState(int iState) { m_nState = iState; }
    int GetLastError() const { return m_nLastError; }
    BOOL IsBufferFull() const { return m_bBufferFull; }
    int GetBufferFullEvents() const { return m_nBufferFullEvents; }
    void SetBufferFullLimit(int iSeconds) { m_nBufferFullLimit = iSeconds; }
    int GetPacketsSent() const { return m_nPacketsSent; }
    int GetPacketsReceived() const { return m_nPacketsReceived; }
    int GetBytesSent() const { return m_nBytesSent; }
    int GetBytesReceived() const { return m_nBytesReceived; }
    GNwSendChannel* SendChannel(int iType) const { return m_apSendChannel[iType]; }
    GNwReceiveChannel* ReceiveChannel(int iType) const { return m_apReceiveChannel[iType]; }

    // Checks, deciphers, counts and files one packet cut from the TCP stream: 0 delivered or dropped,
    // the network error code it set (1 checksum, 2 decipher, 3 packet type), or the negative code the
    // connection was closed with.
    int _ReceiveTCPPacket(GNwPacket& packet);

    // Bytes the receive channels hold in unread and partial packets.
    int ReceiveHeldBytes() const;
    // Asked by a receive channel that must take no more; the first code asked for stays.
    void _RequestClose(int iCode)
    {
        if (m_nCloseRequest == 0)
            m_nCloseRequest = iCode;
    }
    int CloseRequest() const { return m_nCloseRequest; }

  protected:
    // Closes the connection through OnError when a channel asked for it: the code, else 0.
    int _CloseIfRequested();
    // The TCP send channel whose front packet already has its sequence number (it may be partly on the
    // stream), or -1. Nothing else may be written to the stream until that packet is finished.
    int _StreamChannelInUse() const;
    void _CountSent(const GNwPacket& packet);
    void _CountReceived(const GNwPacket& packet);
    void _ClearChannels();
    // Prepares a packet for the TCP stream once: sequence number, cipher and checksum.
    void _PrepareTCP(GNwPacket& packet);

  public:
    int m_nTCPSendSeq;
    int m_nTCPLastReceived;
    int m_nUDPSendSeq;
    int m_nUDPLastReceived;
    int m_nLargestSent, m_nSmallestSent;
    int m_nLargestReceived, m_nSmallestReceived;

  protected:
    int m_nState;
    int m_nPacketsSent, m_nPacketsReceived;
    int m_nBytesSent, m_nBytesReceived;
    int m_nPayloadSent, m_nPayloadReceived;
    int m_nLastError;
    int m_nBufferFullEvents;
    BOOL m_bCipherEnabled;
    BOOL m_bBufferFull;
    int m_nBufferFullLimit;
    GNwSendChannel* m_apSendChannel[CHANNEL_COUNT];
    GNwReceiveChannel* m_apReceiveChannel[CHANNEL_COUNT];
    int m_nReceiveBatch;
    GUtTimer m_BufferFullTimer;
    GUtR250 m_Random;
    GNwEncryptor m_TCPSendCipher;
    GNwEncryptor m_TCPReceiveCipher;
    GNwEncryptor m_UDPSendCipher;
    GNwEncryptor m_UDPReceiveCipher;
    // Used by the twin connection only.
    int m_nTCPDecryptFailures, m_nUDPDecryptFailures, m_nUDPPacketsReceived, m_nUDPPacketsLost;
    int m_nCloseRequest;
    // Which send channels write to the TCP stream.
    bool m_abStreamChannel[CHANNEL_COUNT];
    GUtLogThrottle m_ChecksumLog;
    GUtLogThrottle m_DecryptLog;
    GUtLogThrottle m_TypeLog;
    GUtLogThrottle m_SystemLog;
};

class GNwTCPSocket : public _GNwSocketBase
{
  public:
    GNwTCPSocket(BOOL bReuseAddr, BOOL bNoSelect, int iUnused3, int iUnused4, int iUnused5, int iUnused6,
                 int iBandwidth, int iUnused8);
    explicit GNwTCPSocket(GNwSocket* pAccepted);
    ~GNwTCPSocket() override;

    float GetLatency() override { return -1.0f; }
    void OnError(int iCode) override;
    int _SendPacket(GNwPacket* pPacket, BOOL bTCP, int iOffset) override;

    BOOL Bind(const char* pHost, int iPort);
    int Listen();
    GNwTCPSocket* Accept();
    int Connect(const char* pHost, int iPort, int iTimeout, BOOL bBlocking);
    int SendPacket(GNwPacket* pPacket, int iType, BOOL bSendNow, int iUnused, int iLifetime);
    GNwPacket* GetPacket(BOOL bRunPump);
    void Close(BOOL bCloseSocket);
    void Disconnect();
    BOOL IsConnected() const { return m_nState == STATE_CONNECTED; }
    const GNwSockAddr& LocalAddr() const { return m_pSocket->LocalAddr(); }
    const GNwSockAddr& PeerAddr() const { return m_pSocket->PeerAddr(); }
    GNwSocket* GetSocket() const { return m_pSocket; }
    void SetDeleteMark(BOOL bMark) { m_bDeleteMark = bMark; }
    int Budget(int iType) const { return m_naBudget[iType]; }

    int _Send();
    int _Receive();
    int _PollConnect();

    static int Run(BOOL bSend, BOOL bReceive);
    static void End();
    static int InitCount() { return m_nInitCnt; }
    static const std::list<GNwTCPSocket*>& List() { return _Sockets(); }

  private:
    void _Build(GNwSocket* pSocket, int iBandwidth);

    int m_nBandwidth;
    int m_nPieceLimit;
    int m_naBudget[6];
    int m_nConnectTimeout;
    GNwPacketBuffer m_Buffer;
    GUtTimer m_TimeoutTimer;
    GUtTimer m_RetryTimer;
    BOOL m_bDeleteMark;
    int m_nReceiveStart;
    GNwSocket* m_pSocket;
    GUtString m_sHost;
    int m_nPort;
    // A non-blocking connection attempt is under way on the socket.
    bool m_RetryPending = false;

    // Never destroyed: sockets of objects that static destruction reaches (the program's client) still
    // take themselves off it at exit.
    static std::list<GNwTCPSocket*>& _Sockets();
    static int m_nInitCnt;
};
