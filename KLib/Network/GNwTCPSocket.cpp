#include "KLib/Network/GNwTCPSocket.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtUtil.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

std::list<GNwTCPSocket*>& GNwTCPSocket::_Sockets()
{
    static auto* s_pList = new std::list<GNwTCPSocket*>;
    return *s_pList;
}
int GNwTCPSocket::m_nInitCnt = 0;

namespace
{
const double kBudgetShare[6] = {0.3, 0.1, 0.2, 0.2, 0.1, 0.1};

void UpdateRange(int iLength, int& nLargest, int& nSmallest)
{
    if (iLength > nLargest)
        nLargest = iLength;
    if (nSmallest == 0)
        nSmallest = nLargest;
    if (iLength < nSmallest)
        nSmallest = iLength;
}
} // namespace

// ---- _GNwSocketBase

_GNwSocketBase::_GNwSocketBase()
    : m_nTCPSendSeq(0), m_nTCPLastReceived(-1), m_nUDPSendSeq(0), m_nUDPLastReceived(-1), m_nLargestSent(0),
      m_nSmallestSent(0), m_nLargestReceived(0), m_nSmallestReceived(0), m_nState(STATE_IDLE),
      m_nPacketsSent(0), m_nPacketsReceived(0), m_nBytesSent(0), m_nBytesReceived(0), m_nPayloadSent(0),
      m_nPayloadReceived(0), m_nLastError(0), m_nBufferFullEvents(0), m_bCipherEnabled(TRUE),
      m_bBufferFull(FALSE), m_nBufferFullLimit(180), m_apSendChannel{}, m_apReceiveChannel{},
      m_nReceiveBatch(64), m_BufferFullTimer(-1.0f), m_Random(uint32_t(std::time(nullptr))),
      m_TCPSendCipher(GNwGetCipherConstants(0)), m_TCPReceiveCipher(GNwGetCipherConstants(0)),
      m_UDPSendCipher(GNwGetCipherConstants(1)), m_UDPReceiveCipher(GNwGetCipherConstants(1)),
      m_nTCPDecryptFailures(0), m_nUDPDecryptFailures(0), m_nUDPPacketsReceived(0), m_nUDPPacketsLost(0),
      m_nCloseRequest(0), m_abStreamChannel{}, m_ChecksumLog("Check CheckSum Error"),
      m_DecryptLog("Decrypt Error"), m_TypeLog("PacketType Error"),
      m_SystemLog("_GNwSocketBase: system packet dropped")
{
}

_GNwSocketBase::~_GNwSocketBase()
{
    for (int i = 0; i < CHANNEL_COUNT; ++i)
    {
        delete m_apSendChannel[i];
        delete m_apReceiveChannel[i];
    }
}

int _GNwSocketBase::NextSendSeq()
{
    if (m_nTCPSendSeq >= GNW_SEQ_RANGE)
        m_nTCPSendSeq = 0;
    return m_nTCPSendSeq++;
}

int _GNwSocketBase::NextUDPSendSeq()
{
    if (m_nUDPSendSeq >= GNW_SEQ_RANGE)
        m_nUDPSendSeq = 0;
    return m_nUDPSendSeq++;
}

int _GNwSocketBase::SendQueueCount() const
{
    int n = 0;
    for (GNwSendChannel* p : m_apSendChannel)
        if (p)
            n += p->PacketCount();
    return n;
}

int _GNwSocketBase::ReceiveQueueCount() const
{
    int n = 0;
    for (GNwReceiveChannel* p : m_apReceiveChannel)
        if (p)
            n += p->PacketCount();
    return n;
}

int _GNwSocketBase::ReceiveHeldBytes() const
{
    int n = 0;
    for (GNwReceiveChannel* p : m_apReceiveChannel)
        if (p)
            n += p->HeldBytes();
    return n;
}

int _GNwSocketBase::_CloseIfRequested()
{
    int iCode = m_nCloseRequest;
    if (iCode == 0)
        return 0;
    m_nCloseRequest = 0;
    OnError(iCode);
    return iCode;
}

int _GNwSocketBase::_StreamChannelInUse() const
{
    for (int i = 0; i < CHANNEL_COUNT; ++i)
        if (m_abStreamChannel[i] &&
            static_cast<const GNwTCPSendChannel*>(m_apSendChannel[i])->IsFrontNumbered())
            return i;
    return -1;
}

void _GNwSocketBase::ResetCounter()
{
    std::fputs("_GNwSocketBase::ResetCounter \n", stdout);
    m_nPacketsSent = m_nPacketsReceived = 0;
    m_nBytesSent = m_nBytesReceived = 0;
    m_nPayloadSent = m_nPayloadReceived = 0;
    m_nSmallestSent = m_nSmallestReceived = GNW_MAX_PACKET + 1;
    m_nLargestSent = m_nLargestReceived = 0;
}

void _GNwSocketBase::_CountSent(const GNwPacket& packet)
{
    ++m_nPacketsSent;
    m_nBytesSent += packet.TotalLength();
    m_nPayloadSent += packet.PayloadLength();
    UpdateRange(packet.TotalLength(), m_nLargestSent, m_nSmallestSent);
}

void _GNwSocketBase::_CountReceived(const GNwPacket& packet)
{
    ++m_nPacketsReceived;
    m_nBytesReceived += packet.TotalLength();
    m_nPayloadReceived += packet.PayloadLength();
    UpdateRange(packet.TotalLength(), m_nLargestReceived, m_nSmallestReceived);
}

void _GNwSocketBase::_ClearChannels()
{
    for (int i = 0; i < CHANNEL_COUNT; ++i)
    {
        if (m_apSendChannel[i])
            m_apSendChannel[i]->Clear();
        if (m_apReceiveChannel[i])
            m_apReceiveChannel[i]->Clear();
    }
    m_nCloseRequest = 0;
}

void _GNwSocketBase::_PrepareTCP(GNwPacket& packet)
{
    // Numbered, enciphered and checksummed once: a resend after a partial send sends the same bytes.
    if (packet.IsPrepared())
        return;
    if (packet.SeqField() == 0)
    {
        packet.SetSeqField(NextSendSeq());
        packet.Encrypt(m_TCPSendCipher);
    }
    if (packet.CheckSumField() == 0)
        packet.SetCheckSum();
    packet.SetPrepared(TRUE);
}

int _GNwSocketBase::_ReceiveTCPPacket(GNwPacket& packet)
{
    if (!packet.CheckCheckSum())
    {
        if (m_ChecksumLog.Pass())
            debug_out.DisplayMsg(0, 1, "Check CheckSum Error", "Check CheckSum Error");
        g_iNetErrorCode = 1;
        return 1;
    }
    if (!packet.Decrypt(m_TCPReceiveCipher, m_nTCPLastReceived, TRUE))
    {
        if (m_DecryptLog.Pass())
            debug_out.DisplayMsg(0, 1, "Decrypt Error", "Decrypt Error \n");
        g_iNetErrorCode = 2;
        return 2;
    }
    int iType = packet.PacketType();
    if (iType >= CHANNEL_COUNT)
    {
        if (m_TypeLog.Pass())
            debug_out.DisplayMsg(0, 1, "PacketType Error ", "PacketType Error \n");
        g_iNetErrorCode = 3;
        return 3;
    }
    _CountReceived(packet);
    if (iType == PT_SYSTEM_PACKET)
    {
        // Nobody reads the system channel of a TCP stream; keeping such packets would only fill memory.
        if (m_SystemLog.Pass())
            debug_out << "_GNwSocketBase: system packet on the TCP stream dropped\n";
        return 0;
    }
    m_apReceiveChannel[iType]->PutPacket(packet);
    return _CloseIfRequested();
}

// ---- GNwTCPSocket

GNwTCPSocket::GNwTCPSocket(BOOL bReuseAddr, BOOL bNoSelect, int, int, int, int, int iBandwidth, int)
{
    _Build(new GNwSocket(TRUE, bNoSelect, bReuseAddr), iBandwidth);
}

GNwTCPSocket::GNwTCPSocket(GNwSocket* pAccepted)
{
    _Build(pAccepted, 500000);
    m_nState = STATE_CONNECTED;
}

void GNwTCPSocket::_Build(GNwSocket* pSocket, int iBandwidth)
{
    m_nBandwidth = iBandwidth;
    m_nPieceLimit = 500;
    for (int i = 0; i < 6; ++i)
        m_naBudget[i] = int(double(iBandwidth) * kBudgetShare[i]);
    m_nConnectTimeout = 0;
    m_bDeleteMark = FALSE;
    m_nReceiveStart = 0;
    m_pSocket = pSocket;
    m_nPort = 0;
    for (int i = 0; i < CHANNEL_COUNT; ++i)
    {
        if (i == PT_TIME_CRITICAL)
        {
            m_apSendChannel[i] = new GNwTCPTimeCriticalSendChannel;
            m_apReceiveChannel[i] = new GNwTCPTimeCriticalReceiveChannel;
        }
        else if (i == PT_MOST_RECENT)
        {
            m_apSendChannel[i] = new GNwTCPMostRecentSendChannel;
            m_apReceiveChannel[i] = new GNwTCPMostRecentReceiveChannel;
        }
        else
        {
            m_apSendChannel[i] = new GNwTCPSendChannel;
            m_apReceiveChannel[i] = new GNwTCPReceiveChannel;
        }
        m_apSendChannel[i]->SetOwner(this);
        m_apReceiveChannel[i]->SetOwner(this);
        m_abStreamChannel[i] = true;
    }
    ++m_nInitCnt;
    _Sockets().push_back(this);
}

GNwTCPSocket::~GNwTCPSocket()
{
    _Sockets().remove(this);
    delete m_pSocket;
}

BOOL GNwTCPSocket::Bind(const char* pHost, int iPort)
{
    return m_pSocket->Bind(GNwSockAddr(pHost, iPort)) == 0;
}

int GNwTCPSocket::Listen()
{
    if (m_nState == STATE_CONNECTED)
    {
        {
            GUtLogLevelGuard level(1);
            debug_out << "GNwTCPSocket : Cannot listen an already connected socket\n";
        }
        return -1;
    }
    int r = m_pSocket->Listen(3);
    if (r < 0)
        return r;
    m_nState = STATE_LISTENING;
    return 0;
}

GNwTCPSocket* GNwTCPSocket::Accept()
{
    if (m_nState != STATE_LISTENING)
        return nullptr;
    GNwSocket* pSocket = m_pSocket->Accept();
    return pSocket ? new GNwTCPSocket(pSocket) : nullptr;
}

int GNwTCPSocket::Connect(const char* pHost, int iPort, int iTimeout, BOOL bBlocking)
{
    if (m_nState == STATE_LISTENING || m_nState == STATE_CONNECTED)
        return -1;
    m_sHost = pHost ? pHost : "";
    m_nPort = iPort;
    if (m_nState != STATE_IDLE)
        return -1;
    m_nConnectTimeout = iTimeout;
    m_nState = STATE_CONNECTING;
    m_TimeoutTimer.Reset(FALSE);
    if (!bBlocking)
        return 0;
    while (m_nState == STATE_CONNECTING)
    {
        _PollConnect();
        if (m_nState == STATE_CONNECTING)
            GUtSleep(1000);
    }
    if (m_nState == STATE_FAILED)
    {
        {
            GUtLogLevelGuard level(1);
            debug_out << "GNwTCPSocket : Connection failed.\n";
        }
        return -5;
    }
    {
        GUtLogLevelGuard level(3);
        debug_out << "GNwTCPSocket : Connected.\n";
    }
    return 0;
}

int GNwTCPSocket::_PollConnect()
{
    // The attempt is non-blocking: a tick never waits for an unreachable host.
    bool bPending = m_RetryPending;
    if (bPending || m_RetryTimer.GetElapsedTime() > 1.0f)
    {
        int r = m_pSocket->Connect(GNwSockAddr(m_sHost.c_str(), m_nPort), 0);
        m_RetryPending = r == GNwSocket::CONNECT_PENDING;
        if (r == 0)
        {
            m_nState = STATE_CONNECTED;
            return 0;
        }
        if (r == -1)
        {
            m_pSocket->Reset();
            m_RetryTimer.Reset(FALSE);
        }
    }
    if (m_nConnectTimeout > 0 && m_TimeoutTimer.GetElapsedTime() > float(m_nConnectTimeout))
    {
        m_nState = STATE_FAILED;
        return -5;
    }
    return -1;
}

int GNwTCPSocket::SendPacket(GNwPacket* pPacket, int iType, BOOL bSendNow, int, int iLifetime)
{
    GUT_ASSERT(pPacket != 0);
    GUT_ASSERT(iType < 7);
    pPacket->SetPacketType(iType);
    if (iType != PT_SYSTEM_PACKET && m_nState != STATE_CONNECTED)
    {
        delete pPacket;
        return -1;
    }
    if (iType == PT_TIME_CRITICAL)
    {
        pPacket->SetLifetime(iLifetime);
        pPacket->RestartAge();
    }
    m_apSendChannel[iType]->Send(pPacket, m_nPieceLimit);
    if (bSendNow)
        _Send();
    return 0;
}

int GNwTCPSocket::_SendPacket(GNwPacket* pPacket, BOOL, int iOffset)
{
    GUT_ASSERT(pPacket != 0);
    _PrepareTCP(*pPacket);
    int r = m_pSocket->Send(pPacket->Header() + iOffset, pPacket->TotalLength() - iOffset);
    pPacket->RestartAge();
    _CountSent(*pPacket);
    // The socket takes bytes again: a later full buffer is a new stall, measured from its own start.
    if (r > 0)
        m_bBufferFull = FALSE;
    return r;
}

int GNwTCPSocket::_Send()
{
    // A packet that has its sequence number goes out first, and nothing else until it is finished.
    int iFirst = _StreamChannelInUse();
    for (int k = iFirst >= 0 ? -1 : 0; k < 6; ++k)
    {
        int t = k < 0 ? iFirst : k;
        int r = m_apSendChannel[t]->_Send(m_naBudget[t]);
        if (r >= 0)
        {
            if (_StreamChannelInUse() >= 0)
                return 0;
            continue;
        }
        if (r == -9)
        {
            gds_debug_out << "Send Packet List too Large , Max Packet list is " << int(MAX_SEND_LIST) << "\n";
            OnError(-9);
            m_bBufferFull = FALSE;
            return -9;
        }
        if (r == -7)
        {
            if (!m_bBufferFull)
            {
                m_bBufferFull = TRUE;
                m_BufferFullTimer.Reset(FALSE);
                debug_out.DisplayMsg(0, 1, "Send Buffer FULL ",
                                     "GNwTCPSocket::_Send(), first time when send buffer full\n");
            }
            else if (m_nBufferFullLimit > 0 && m_BufferFullTimer.GetElapsedTime() > float(m_nBufferFullLimit))
            {
                debug_out.DisplayMsg(0, 1, "Send Buffer FULL ",
                                     "GNwTCPSocket::_Send(), close send buffer full sockets.\n");
                OnError(-7);
            }
            ++m_nBufferFullEvents;
            return -7;
        }
        m_bBufferFull = FALSE;
        return r;
    }
    return 0;
}

int GNwTCPSocket::_Receive()
{
    int iResult = 0;
    for (int i = 0; i < m_nReceiveBatch; ++i)
    {
        GNwPacket* p = m_Buffer.Receive(*m_pSocket, iResult);
        if (iResult == GNwPacketBuffer::RESULT_BAD_LENGTH)
        {
            // A length that cannot be a packet leaves the stream uncuttable: the connection is closed.
            debug_out.DisplayMsg(0, 1, "PacketType Error ",
                                 "GNwTCPSocket: packet length out of range, closing\n");
            g_iNetErrorCode = 3;
            OnError(-1);
            return -1;
        }
        if (!p)
            break;
        if (_ReceiveTCPPacket(*p) != 0)
            return -1;
    }
    if (iResult < 0)
        OnError(iResult);
    return 0;
}

GNwPacket* GNwTCPSocket::GetPacket(BOOL bRunPump)
{
    if (bRunPump && _Receive() == -1)
        return nullptr;
    for (int i = 0; i < 6; ++i)
    {
        int t = m_nReceiveStart + i;
        if (t > 5)
            t -= 6;
        GUT_ASSERT(t >= 0 && t < 7);
        GNwPacket* p = m_apReceiveChannel[t]->GetPacket();
        if (p)
        {
            m_nReceiveStart = t == 5 ? 0 : t + 1;
            return p;
        }
    }
    return nullptr;
}

void GNwTCPSocket::Close(BOOL bCloseSocket)
{
    m_nState = STATE_IDLE;
    if (bCloseSocket)
        m_pSocket->Close();
    else
        m_pSocket->Reset();
    m_RetryPending = false;
    _ClearChannels();
    m_Buffer.Clear();
    m_nPacketsSent = 0;
    m_nPacketsReceived = 0;
    m_nReceiveStart = 0;
}

void GNwTCPSocket::Disconnect()
{
    if (m_nState != STATE_IDLE)
    {
        m_nState = STATE_IDLE;
        Close(FALSE);
    }
}

void GNwTCPSocket::OnError(int iCode)
{
    m_nLastError = iCode;
    m_nState = STATE_IDLE;
    debug_out << "GNwTCPSocket::OnError(), Closing socket. error code : " << iCode << "reset socket\n";
    Close(FALSE);
}

int GNwTCPSocket::Run(BOOL bSend, BOOL bReceive)
{
    for (auto it = _Sockets().begin(); it != _Sockets().end();)
    {
        GNwTCPSocket* p = *it++;
        int iState = p->m_nState;
        if ((iState == STATE_IDLE || iState == STATE_FAILED) && p->m_bDeleteMark)
        {
            delete p;
            continue;
        }
        if (iState == STATE_CONNECTED)
        {
            if (bSend)
                p->_Send();
            if (bReceive && p->m_nState == STATE_CONNECTED)
                p->_Receive();
        }
        else if (iState == STATE_CONNECTING)
            p->_PollConnect();
    }
    return 0;
}

void GNwTCPSocket::End()
{
    GUT_ASSERT(m_nInitCnt >= 0);
    if (--m_nInitCnt != 0)
        return;
    while (!_Sockets().empty())
    {
        GNwTCPSocket* p = _Sockets().front();
        if (p->IsConnected())
        {
            {
                GUtLogLevelGuard level(4);
                debug_out << "GNwTCPSocket::End() close a socket\n";
            }
            p->Disconnect();
        }
        debug_out << "GNwTCPSocket::Killing a TCP socket\n";
        delete p;
    }
}
