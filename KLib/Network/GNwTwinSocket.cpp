/*
 * Joins a TCP stream and a UDP path into one connection: three packet types travel as datagrams,
 * the others on the stream. The connecting side receives a UDP port, a key and an id over TCP,
 * then sends the id by UDP until the acceptor confirms with a zero byte on the stream. After that
 * Run drives the connection: _Send empties the send channels through _SendPacket, and _Receive
 * files arriving packets in the channels GetPacket reads. One UDP socket serves all connections,
 * so any of them may read a registration or key datagram meant for another, which is then matched
 * by id or key.
 */
#include "KLib/Network/GNwTwinSocket.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"
#include "KLib/Utility/GUtUtil.h"

#include <climits>
#include <cstring>

std::list<GNwTwinSocket*> GNwTwinSocket::s_List;
int GNwTwinSocket::m_nInitCnt = 0;
GNwSocket* GNwTwinSocket::s_pUDPSocket = nullptr;
// Entry i stands for id i + 1, so that id 0 stays free to mean that no id was left.
BYTE GNwTwinSocket::s_baIdInUse[GNwTwinSocket::MAX_CONNECTION_ID] = {};
std::map<int, GNwTwinSocket*> GNwTwinSocket::s_IdMap;

namespace
{
// Shares of the bandwidth for packet types 0 to 5; they add up to 1. With 500000, type 0 gets
// 150000 and type 1 gets 50000.
const double kBudgetShare[6] = {0.3, 0.1, 0.2, 0.2, 0.1, 0.1};
// Written by each _SendPacket call, so its asserts fail if a nested call with another packet ran
// in between.
GNwPacket* s_pPacketChk = nullptr;
} // namespace

GNwTwinSocket::GNwTwinSocket(BOOL bReuseAddr, int, int, int, int, int iBandwidth, int, GNwSocket* pAccepted)
    : m_bUDPPeerConfirmed(FALSE), m_nConnectionId(0), m_bUDPPeerKnown(FALSE), m_dwKey(0),
      m_nReconnectState(1), m_nBandwidth(iBandwidth), m_nChannelQueueValue(65536), m_naBudget{},
      m_bAcceptorSide(FALSE), m_nQueryValue(5), m_nConnectTimeout(0), m_UDPPacket(GNW_MAX_PAYLOAD),
      m_KeepAliveTimer(-1.0f), m_ConnectTimer(-1.0f), m_SilenceTimer(-1.0f),
      m_bDeleteMark(FALSE), m_baUDPInfo{}, m_nUDPInfoCount(0), m_nReceiveIndex(0),
      m_pSocket(pAccepted ? pAccepted : new GNwSocket(TRUE, FALSE, bReuseAddr)), m_nPort(0), m_nBindPort(0),
      m_bConnectPending(false), m_ReconnectLog("GNwTwinSocket : reconnection datagram"),
      m_UnknownIdLog("GNwTwinSocket : registration of an unknown id"),
      m_LengthLog("GNwTwinSocket : datagram of a wrong length"),
      m_UDPDecryptLog("GNwTwinSocket : datagram that does not decipher"),
      m_UDPTypeLog("GNwTwinSocket : datagram of a type without a channel")
{
    for (int i = 0; i < 6; ++i)
        m_naBudget[i] = int(double(iBandwidth) * kBudgetShare[i]);
    // Bandwidth times 10000 does not fit 32 bits: the system channel has no practical limit.
    double dSystem = double(iBandwidth) * 10000.0;
    // With a bandwidth of 500000 the product is 5000000000, above INT_MAX, so the budget becomes
    // INT_MAX. The product is formed in double because an int multiplication would overflow before
    // it could be compared.
    m_naBudget[6] = dSystem > double(INT_MAX) ? INT_MAX : int(dSystem);
    for (int i = 0; i < CHANNEL_COUNT; ++i)
    {
        switch (i)
        {
        case PT_TIME_CRITICAL:
            m_apSendChannel[i] = new GNwRUDPTimeCriticalSendChannel;
            m_apReceiveChannel[i] = new GNwRUDPTimeCriticalReceiveChannel(20, 20);
            break;
        case PT_NOT_GUARANTEED:
            m_apSendChannel[i] = new GNwRUDPNotGuaranteedSendChannel;
            m_apReceiveChannel[i] = new GNwRUDPNotGuaranteedReceiveChannel(20, 120);
            break;
        case PT_MOST_RECENT:
            m_apSendChannel[i] = new GNwRUDPMostRecentSendChannel;
            m_apReceiveChannel[i] = new GNwRUDPMostRecentReceiveChannel(20, 120);
            break;
        // The remaining types, the system type among them, share the TCP stream. The mark in
        // m_abStreamChannel is what lets _StreamChannelInUse find a half-written packet among
        // them; a stream channel without it could have its packet cut in two by another channel's
        // bytes.
        default:
            m_apSendChannel[i] = new GNwTCPSendChannel;
            m_apReceiveChannel[i] = new GNwTCPReceiveChannel;
            m_abStreamChannel[i] = true;
            break;
        }
        m_apSendChannel[i]->SetOwner(this);
        m_apReceiveChannel[i]->SetOwner(this);
    }
    // The first connection creates the UDP socket, and its bReuseAddr decides the option for all
    // that follow.
    if (!s_pUDPSocket)
        s_pUDPSocket = new GNwSocket(FALSE, FALSE, bReuseAddr);
    s_List.push_back(this);
}

GNwTwinSocket::~GNwTwinSocket()
{
    if (m_nConnectionId > 0)
    {
        // The entry is erased only if it still points here, since the same id may by now belong to
        // another object.
        auto it = s_IdMap.find(m_nConnectionId);
        if (it != s_IdMap.end() && it->second == this)
            s_IdMap.erase(it);
        debug_out << "erase ID" << m_nConnectionId << "\n";
        // On the connecting side the id came from the peer, so it is checked against the table
        // size before it is used as an index.
        if (m_nConnectionId <= MAX_CONNECTION_ID)
            s_baIdInUse[m_nConnectionId - 1] = 0;
    }
    else
    {
        // Connections accepted when no id was free all use key 0, and a later one replaces the
        // entry of an earlier one. Only the one the entry names may remove it.
        auto it = s_IdMap.find(0);
        if (it != s_IdMap.end() && it->second == this)
            s_IdMap.erase(it);
    }
    // A listener must not keep a pointer to a connection that is gone.
    for (GNwTwinSocket* p : s_List)
        p->m_PendingAccepts.remove(this);
    s_List.remove(this);
    delete m_pSocket;
}

void GNwTwinSocket::Init()
{
    ++m_nInitCnt;
}

// Only the call that brings the count to 0 deletes the connections; pointers to them held
// elsewhere are invalid from then on.
void GNwTwinSocket::End()
{
    GUT_ASSERT(m_nInitCnt >= 0);
    if (--m_nInitCnt != 0)
        return;
    // The destructor takes the object off s_List, which is why the front changes each time and the
    // loop ends.
    while (!s_List.empty())
        delete s_List.front();
}

// Both ends call this with the key the acceptor drew. They must start from the same key, or
// neither can decipher what the other sends.
void GNwTwinSocket::_ReseedCiphers(DWORD dwKey)
{
    m_TCPSendCipher.Reseed(dwKey);
    m_TCPReceiveCipher.Reseed(dwKey);
    m_UDPSendCipher.Reseed(dwKey);
    m_UDPReceiveCipher.Reseed(dwKey);
}

BOOL GNwTwinSocket::Bind(const char* pHost, int iPort, int iUDPPort)
{
    // Only remembered here: Accept binds the shared UDP socket to this port when the first
    // connection comes in.
    m_nBindPort = iUDPPort;
    debug_out << "GNwTwinSocket::Bind on addr: " << (pHost ? pHost : "") << "port: " << iPort << "\n";
    return m_pSocket->Bind(GNwSockAddr(pHost, iPort)) == 0;
}

int GNwTwinSocket::Listen()
{
    if (m_nState == STATE_CONNECTED)
    {
        debug_out << "GNwTwinSocket : Cannot listen an already connected socket\n";
        return -1;
    }
    int r = m_pSocket->Listen(3);
    debug_out << "GNwTwinSocket::Listen on address: " << m_pSocket->LocalIpText().c_str()
              << " port: " << m_pSocket->LocalPort() << "\n";
    if (r < 0)
        return r;
    m_nState = STATE_LISTENING;
    return 0;
}

// Needs STATE_IDLE; after a failure Close or Disconnect has to restore it first. A non-blocking
// call returns -1 even when the attempt has started, so the caller follows the state while Run
// goes on polling. A blocking call returns 0, or -5 when the attempt ended in STATE_FAILED. A
// timeout of -1 sets no limit, so a blocking call may then wait without end.
int GNwTwinSocket::Connect(const char* pHost, int iPort, int iTimeout, BOOL bBlocking, int)
{
    if (m_nState == STATE_LISTENING)
    {
        debug_out << "GNwTwinSocket: Cannot connect an listening socket\n";
        return -1;
    }
    if (m_nState == STATE_CONNECTED)
        return -1;
    m_sHost = pHost ? pHost : "";
    m_nPort = iPort;
    if (m_nState != STATE_IDLE)
        return -1;
    m_nConnectTimeout = iTimeout;
    m_ConnectTimer.Reset(FALSE);
    m_nState = STATE_CONNECTING;
    if (bBlocking == 1)
    {
        _PollConnect();
        while (m_nState == STATE_CONNECTING || m_nState == STATE_UDP_EXCHANGE)
        {
            GUtSleep(1000);
            _PollConnect();
        }
        return m_nState == STATE_FAILED ? -5 : 0;
    }
    _PollConnect();
    return -1;
}

// Advances the attempt by one step per call. The call that completes the TCP connection still
// returns -1, and the next one begins the UDP exchange.
int GNwTwinSocket::_PollConnect()
{
    if (m_nState == STATE_UDP_EXCHANGE)
        return _ConnectUDPPort();
    if (m_nState != STATE_CONNECTING)
        return 0;
    // The attempt is non-blocking: a tick never waits for an unreachable host.
    int r = m_pSocket->Connect(GNwSockAddr(m_sHost.c_str(), m_nPort), 0);
    m_bConnectPending = r == GNwSocket::CONNECT_PENDING;
    // The state stays STATE_CONNECTING after a refused attempt, so the next poll tries again on
    // the reset socket until the timeout ends it.
    if (r == -1)
        m_pSocket->Reset();
    else if (r == 0)
    {
        // The UDP socket takes the same local address as the stream, because the acceptor compares
        // the two source addresses. Port 0 lets the system choose a free port.
        GNwSockAddr local = m_pSocket->LocalAddr();
        local.SetPort(0);
        s_pUDPSocket->Bind(local);
        debug_out << "Client Bind UDP at " << s_pUDPSocket->LocalIpText().c_str() << s_pUDPSocket->LocalPort()
                  << "\n";
        m_nState = STATE_UDP_EXCHANGE;
    }
    if (m_nConnectTimeout != -1 && m_ConnectTimer.GetElapsedTime() > float(m_nConnectTimeout))
    {
        debug_out << "GNwTwinSocket : Conneting timeout \n";
        Close();
        // Close leaves STATE_IDLE behind, so the failure is set after it. In the other order a
        // blocking Connect would see no failure and return 0.
        m_nState = STATE_FAILED;
        return -5;
    }
    return -1;
}

// Sends the id in little-endian order followed by four zero bytes: id 5 goes out as 5 and seven
// zeros. The length of 8 is what marks a registration on the receiving side.
void GNwTwinSocket::_SendRegistration()
{
    BYTE ba[8];
    GUtPutLE32(ba, DWORD(m_nConnectionId));
    GUtPutLE32(ba + 4, 0);
    s_pUDPSocket->SendTo(ba, 8, m_UDPPeerAddr);
}

// Runs once per poll until the acceptor's check byte arrives. Returns 0 when connected, -5 when
// the port information cannot be read or the time is up, and -1 otherwise, which covers both
// waiting and a failed check; the state tells these apart.
int GNwTwinSocket::_ConnectUDPPort()
{
    // The stream may deliver the information in pieces. m_nUDPInfoCount keeps the position between
    // polls, so a later call goes on where this one stopped.
    while (m_nUDPInfoCount < UDP_INFO_SIZE)
    {
        int r = m_pSocket->Receive(m_baUDPInfo + m_nUDPInfoCount, UDP_INFO_SIZE - m_nUDPInfoCount);
        if (r < 0)
        {
            m_nState = STATE_FAILED;
            return -5;
        }
        if (r == 0)
            break;
        m_nUDPInfoCount += r;
    }
    if (m_nUDPInfoCount == UDP_INFO_SIZE)
    {
        // Port, key and id, four bytes each, in the order Accept writes them. While the check byte
        // is missing, each poll reads the same stored bytes again and gets the same values.
        int iServerPort = int(GUtGetLE32(m_baUDPInfo));
        m_dwKey = GUtGetLE32(m_baUDPInfo + 4);
        m_nConnectionId = int(GUtGetLE32(m_baUDPInfo + 8));
        _ReseedCiphers(m_dwKey);
        if (!m_bUDPPeerKnown)
        {
            // The IP address is that of the TCP peer; only the port is taken from the message.
            m_UDPPeerAddr = m_pSocket->PeerAddr();
            m_UDPPeerAddr.SetPort(iServerPort);
            debug_out << "Get Server UDP " << m_UDPPeerAddr.IpText().c_str() << ":" << m_UDPPeerAddr.Port()
                      << "\n";
            m_bUDPPeerKnown = TRUE;
        }
        BYTE bCheck = 0xFF;
        int r = m_pSocket->Receive(&bCheck, 1);
        // Nothing has come yet, so the registration is sent again on this poll. A datagram can be
        // lost, and the acceptor ignores repeats after the first one it accepts.
        if (r == 0)
        {
            _SendRegistration();
            debug_out << "Send My UDP Port \n";
        }
        else if (r < 0)
            m_nState = STATE_FAILED;
        else if (bCheck != 0)
        {
            debug_out << "GNwTwinSocket::_ConnectUDPPort(), check byte mismatch\n";
            m_nState = STATE_FAILED;
        }
        else
        {
            debug_out << "GNwTwinSocket::_ConnectUDPPort(), OK!\n";
            m_nState = STATE_CONNECTED;
            m_nUDPInfoCount = 0;
            m_SilenceTimer.Reset(FALSE);
            m_KeepAliveTimer.Reset(FALSE);
        }
    }
    if (m_nState == STATE_UDP_EXCHANGE && m_nConnectTimeout != -1 &&
        m_ConnectTimer.GetElapsedTime() > float(m_nConnectTimeout))
    {
        Close();
        m_nState = STATE_FAILED;
        return -5;
    }
    return m_nState == STATE_CONNECTED ? 0 : -1;
}

// Takes in at most one new TCP connection per call and returns one whose UDP path is confirmed, or
// null. A new connection waits in m_PendingAccepts, so it is usually returned by a later call than
// the one that accepted its stream.
GNwTwinSocket* GNwTwinSocket::Accept()
{
    if (m_nState != STATE_LISTENING)
    {
        debug_out << "GNwTwinSocket: call Listen() before accepting()\n";
        return nullptr;
    }
    if (GNwSocket* pAccepted = m_pSocket->Accept())
    {
        Init();
        GNwTwinSocket* p = new GNwTwinSocket(0, 5, 10, 5, 120, 500000, 8, pAccepted);
        p->m_bCipherEnabled = m_bCipherEnabled;
        // Done once, for the first accepted connection. It has to come before the information is
        // written, because LocalPort is sent to the peer below.
        if (!(s_pUDPSocket->GetState() & GNwSocket::STATE_BOUND))
        {
            GNwSockAddr local = pAccepted->LocalAddr();
            local.SetPort(m_nBindPort);
            s_pUDPSocket->Bind(local);
            debug_out << "Socket Bind UDP at " << s_pUDPSocket->LocalIpText().c_str() << ":"
                      << s_pUDPSocket->LocalPort() << "\n";
        }
        DWORD dwKey = m_Random.Next();
        // Takes the lowest free id. If all are taken the id stays 0, which is outside the table
        // and needs no mark there.
        int iId = 0;
        for (int i = 0; i < MAX_CONNECTION_ID; ++i)
            if (!s_baIdInUse[i])
            {
                s_baIdInUse[i] = 1;
                iId = i + 1;
                break;
            }
        p->m_nConnectionId = iId;
        BYTE ba[UDP_INFO_SIZE];
        GUtPutLE32(ba, DWORD(s_pUDPSocket->LocalPort()));
        GUtPutLE32(ba + 4, dwKey);
        GUtPutLE32(ba + 8, DWORD(iId));
        pAccepted->Send(ba, UDP_INFO_SIZE);
        debug_out << "Send UDp Info \n";
        p->_ReseedCiphers(dwKey);
        p->m_dwKey = dwKey;
        p->m_bAcceptorSide = TRUE;
        s_IdMap[iId] = p;
        m_PendingAccepts.push_back(p);
    }
    // A waiting connection may have been confirmed by another one that read its registration from
    // the shared socket in _HandleDatagram. This loop finds it; without it such a connection would
    // never be returned.
    for (auto it = m_PendingAccepts.begin(); it != m_PendingAccepts.end(); ++it)
        if ((*it)->m_nState == STATE_CONNECTED)
        {
            GNwTwinSocket* p = *it;
            m_PendingAccepts.erase(it);
            return p;
        }
    GNwTwinSocket* p = _AcceptUDPPort(m_UnknownIdLog);
    if (p)
        m_PendingAccepts.remove(p);
    return p;
}

// Completes the exchange on the acceptor side. The zero byte must be the first thing on the stream
// after the port information, since the peer reads it as its check byte; the state changes
// afterwards, so ordinary packets are queued only behind it. The stored address is the one the
// registration came from, so replies go back to the port it used.
void GNwTwinSocket::_Confirm(const GNwSockAddr& from)
{
    m_UDPPeerAddr = from;
    BYTE bCheck = 0;
    m_pSocket->Send(&bCheck, 1);
    m_bUDPPeerConfirmed = TRUE;
    m_nState = STATE_CONNECTED;
    m_nUDPInfoCount = 0;
}

// Reads one datagram and returns the connection it registers, else null. The source check compares
// addresses without ports, as the stream and the datagrams of one peer use different ports.
GNwTwinSocket* GNwTwinSocket::_AcceptUDPPort(GUtLogThrottle& unknownIdLog)
{
    BYTE ba[32];
    GNwSockAddr from;
    int r = s_pUDPSocket->ReceiveFrom(ba, sizeof(ba), from);
    if (r != 8)
        return nullptr;
    auto it = s_IdMap.find(int(GUtGetLE32(ba)));
    if (it == s_IdMap.end())
    {
        if (unknownIdLog.Pass())
            debug_out << "Ican't find you ...\n";
        return nullptr;
    }
    GNwTwinSocket* p = it->second;
    // A registration counts only once, and only from the address the TCP stream comes from.
    if (p->m_bUDPPeerConfirmed || from.Address() != p->m_pSocket->PeerAddr().Address())
        return nullptr;
    debug_out << "Accept Client at " << from.IpText().c_str() << ":" << from.Port() << "\n";
    p->_Confirm(from);
    return p;
}

// System packets are queued in every state, the other types only when connected. Otherwise the
// packet is deleted, so the caller must not touch it again, and OnError closes the connection,
// which also ends an attempt still under way. A result of 0 means queued; a failure of the
// immediate _Send shows in the state only.
int GNwTwinSocket::SendPacket(GNwPacket* pPacket, int iType, BOOL bSendNow, int, int iLifetime)
{
    GUT_ASSERT(pPacket != 0);
    pPacket->SetPacketType(iType);
    if (iType == PT_SYSTEM_PACKET || m_nState == STATE_CONNECTED)
    {
        // The lifetime applies to this type alone, and its age counts from the moment of queueing.
        if (iType == PT_TIME_CRITICAL)
        {
            pPacket->SetLifetime(iLifetime);
            pPacket->RestartAge();
        }
        m_apSendChannel[iType]->Send(pPacket, m_nChannelQueueValue);
        if (bSendNow)
            _Send();
        return 0;
    }
    delete pPacket;
    debug_out << "GNwTwinSocket Error: Send called in not connect state, terminate client";
    OnError(-8);
    return -1;
}

// Serves the unfinished stream packet first, then the system channel, then types 0 to 5, each
// within its budget. As soon as a channel leaves a packet half written the call ends, and the
// remaining types wait for the next one.
int GNwTwinSocket::_Send()
{
    // A packet that has its sequence number goes out first, and nothing else on the stream until it is
    // finished.
    int iFirst = _StreamChannelInUse();
    int r;
    if (iFirst >= 0 && iFirst != PT_SYSTEM_PACKET)
    {
        r = m_apSendChannel[iFirst]->_Send(m_naBudget[iFirst]);
        if (r < 0 || _StreamChannelInUse() >= 0)
            return r < 0 ? r : 0;
    }
    r = m_apSendChannel[PT_SYSTEM_PACKET]->_Send(m_naBudget[PT_SYSTEM_PACKET]);
    if (r < 0)
        return r;
    if (_StreamChannelInUse() >= 0)
        return 0;
    for (int t = 0; t < 6; ++t)
    {
        r = m_apSendChannel[t]->_Send(m_naBudget[t]);
        if (r >= 0)
        {
            if (_StreamChannelInUse() >= 0)
                return 0;
            continue;
        }
        if (r == -7)
        {
            // The first -7 only starts the clock. With a limit of 30, a -7 more than 30 seconds
            // later closes the connection, unless _SendPacket got bytes accepted in between and
            // cleared the flag. A limit of 0 or less never closes it.
            if (!m_bBufferFull)
            {
                m_bBufferFull = TRUE;
                m_BufferFullTimer.Reset(FALSE);
            }
            else if (m_nBufferFullLimit > 0 && m_BufferFullTimer.GetElapsedTime() > float(m_nBufferFullLimit))
            {
                debug_out << "GNwTwinSocket::_Send(), close send buffer full socket.\n";
                OnError(r);
            }
        }
        else
            m_bBufferFull = FALSE;
        return r;
    }
    return 0;
}

int GNwTwinSocket::_SendPacket(GNwPacket* pPacket, BOOL bTCP, int iOffset)
{
    GUT_ASSERT(pPacket != 0);
    s_pPacketChk = pPacket;
    _CountSent(*pPacket);
    pPacket->RestartAge();
    GUT_ASSERT(s_pPacketChk == pPacket);
    // Preparation happens once per packet: one continued from an offset must keep the bytes it
    // began with. A sequence field of 0 means that no number has been given yet.
    if (!pPacket->IsPrepared())
    {
        if (bTCP)
        {
            if (pPacket->SeqField() == 0)
            {
                pPacket->SetSeqField(NextSendSeq());
                if (m_bCipherEnabled)
                    pPacket->Encrypt(m_TCPSendCipher);
            }
            // Taken after the encryption, so it covers the bytes as they travel; _ReceiveTCP
            // therefore checks it before it deciphers. Datagrams get no checksum here.
            if (pPacket->CheckSumField() == 0)
                pPacket->SetCheckSum();
        }
        else if (pPacket->SeqField() == 0)
        {
            pPacket->SetSeqField(NextUDPSendSeq());
            if (m_bCipherEnabled)
                pPacket->Encrypt(m_UDPSendCipher);
        }
        pPacket->SetPrepared(TRUE);
    }
    GUT_ASSERT(s_pPacketChk == pPacket);
    int r;
    if (bTCP)
        // A partly sent packet goes on from where the socket stopped, or the stream would break.
        r = m_pSocket->Send(pPacket->Header() + iOffset, pPacket->TotalLength() - iOffset);
    else
        r = s_pUDPSocket->SendTo(pPacket->Header(), pPacket->TotalLength(), m_UDPPeerAddr);
    GUT_ASSERT(s_pPacketChk == pPacket);
    if (r < 0)
        OnError(r);
    else if (r > 0)
        m_bBufferFull = FALSE;
    return r;
}

// Handles at most one packet per call. -1 does not always mean closed: a packet refused for its
// checksum, cipher or type is dropped and the connection stays open, so callers look at m_nState.
int GNwTwinSocket::_ReceiveTCP()
{
    int iResult = 0;
    GNwPacket* p = m_Buffer.Receive(*m_pSocket, iResult);
    if (iResult == GNwPacketBuffer::RESULT_BAD_LENGTH)
    {
        // A length that cannot be a packet leaves the stream uncuttable: the connection is closed.
        debug_out.DisplayMsg(0, 1, "PacketType Error ",
                             "GNwTwinSocket: packet length out of range, closing\n");
        g_iNetErrorCode = 3;
        OnError(-1);
        return -1;
    }
    if (p)
    {
        if (!p->CheckCheckSum())
        {
            if (m_ChecksumLog.Pass())
                debug_out.DisplayMsg(0, 1, "Check CheckSum Error", "Check CheckSum Error");
            g_iNetErrorCode = 1;
            return -1;
        }
        if (m_bCipherEnabled && !p->Decrypt(m_TCPReceiveCipher, m_nTCPLastReceived, TRUE))
        {
            if (m_DecryptLog.Pass())
                debug_out << "GNwTwinSocket : Decryption error, the packet has been tampered with\n";
            ++m_nTCPDecryptFailures;
            g_iNetErrorCode = 2;
            return -1;
        }
        int iType = p->PacketType();
        if (iType >= CHANNEL_COUNT)
        {
            if (m_TypeLog.Pass())
                debug_out.DisplayMsg(0, 1, "PacketType Error ", "PacketType Error \n");
            g_iNetErrorCode = 3;
            return -1;
        }
        _CountReceived(*p);
        if (iType == PT_SYSTEM_PACKET)
        {
            if (m_SystemLog.Pass())
                debug_out << "GNwTwinSocket: system packet dropped, nobody reads it\n";
        }
        else
        {
            m_apReceiveChannel[iType]->PutPacket(*p);
            if (_CloseIfRequested())
                return -1;
        }
    }
    if (iResult < 0)
    {
        OnError(iResult);
        return -1;
    }
    return 0;
}

// Tells datagrams apart by length: 4 bytes carry a key, 8 a registration, and anything from the
// header size up is a packet. bDelivered becomes true only when a packet was filed and its channel
// did not ask for a close.
void GNwTwinSocket::_HandleDatagram(int iLength, const GNwSockAddr& from, BOOL& bDelivered)
{
    BYTE* pBytes = m_UDPPacket.Header();
    if (iLength == 4)
    {
        DWORD dwKey = GUtGetLE32(pBytes);
        if (m_bAcceptorSide)
        {
            // The datagram may belong to any accepted connection, so the key is looked up among
            // all of them and the new address goes to the one found, not to the one that read it.
            for (GNwTwinSocket* p : s_List)
                if (p->m_dwKey == dwKey && p->m_bAcceptorSide)
                {
                    // Only the address the TCP stream comes from may move the UDP path.
                    if (from.Address() != p->m_pSocket->PeerAddr().Address())
                        return;
                    if (m_ReconnectLog.Pass())
                        debug_out << "GNwTwinSocket : Received UDP reconnection request, send reply packet\n";
                    p->m_UDPPeerAddr = from;
                    BYTE ba[4];
                    GUtPutLE32(ba, m_dwKey);
                    s_pUDPSocket->SendTo(ba, 4, from);
                    return;
                }
        }
        else
        {
            if (m_ReconnectLog.Pass())
                debug_out << "It blusters out.... It is in this !!!\n";
            if (m_nReconnectState == 0)
            {
                debug_out << "GNwTwinSocket : UDP reconnection complete\n";
                m_nReconnectState = 2;
            }
        }
        return;
    }
    if (iLength == 8)
    {
        auto it = s_IdMap.find(int(GUtGetLE32(pBytes)));
        if (it == s_IdMap.end())
        {
            if (m_UnknownIdLog.Pass())
                debug_out << "Can't find any thing \n";
            return;
        }
        GNwTwinSocket* p = it->second;
        // A registration counts only once, and only from the address the TCP stream comes from.
        if (p->m_bUDPPeerConfirmed || from.Address() != p->m_pSocket->PeerAddr().Address())
            return;
        p->_Confirm(from);
        return;
    }
    if (iLength < GNW_HEADER_SIZE)
        return;
    // The length is stored low byte first: 44 and 1 give 44 + 256 = 300.
    int iHeaderLength = pBytes[0] | (pBytes[1] << 8);
    // A datagram is exactly one packet: its header must give the bytes that came.
    if (iHeaderLength != iLength || iLength > GNwPacketBuffer::MAX_LENGTH)
    {
        if (m_LengthLog.Pass())
            debug_out << "GNwTwinSocket : datagram of " << iLength << " bytes with a header of "
                      << iHeaderLength << " bytes dropped\n";
        return;
    }
    // The source is checked first, so a stranger's datagram cannot move the receive cipher.
    if (from != m_UDPPeerAddr)
        return;
    // The last number before this datagram, kept for the loss count below.
    int iPrevious = m_nUDPLastReceived;
    if (m_bCipherEnabled && !m_UDPPacket.Decrypt(m_UDPReceiveCipher, m_nUDPLastReceived, TRUE))
    {
        ++m_nUDPDecryptFailures;
        if (m_UDPDecryptLog.Pass())
            debug_out << "GNwTwinSocket : Decryption error, the packet has been tampered with\n";
        return;
    }
    // From 10 to 13 the gap is 3, so 2 datagrams count as lost. A number that has wrapped past the
    // end gives a negative gap, which adding the range corrects. A repeat gives 0 and counts
    // nothing, and gaps of 32765 or more are left out.
    int iGap = m_UDPPacket.SeqField() - iPrevious;
    if (iGap < 0)
        iGap += GNW_SEQ_RANGE;
    if (iGap > 1 && iGap < 32765)
        m_nUDPPacketsLost += iGap - 1;
    int iType = m_UDPPacket.PacketType();
    if (iType >= PT_SYSTEM_PACKET)
    {
        if (m_UDPTypeLog.Pass())
            debug_out << "GNwTwinSocket : datagram of packet type " << iType << " dropped\n";
        if (iType >= CHANNEL_COUNT)
            g_iNetErrorCode = 3;
        return;
    }
    _CountReceived(m_UDPPacket);
    ++m_nUDPPacketsReceived;
    m_apReceiveChannel[iType]->PutPacket(m_UDPPacket);
    bDelivered = _CloseIfRequested() == 0;
}

void GNwTwinSocket::_ReceiveUDP(BOOL& bDelivered, BOOL& bAny)
{
    GNwSockAddr from;
    // Reads one byte more than the largest packet, so an oversized datagram shows up as too long
    // instead of being cut to a length that looks valid.
    int r = s_pUDPSocket->ReceiveFrom(m_UDPPacket.Header(), GNW_MAX_PACKET + 1, from);
    if (r <= 0)
        return;
    bAny = TRUE;
    m_SilenceTimer.Reset(FALSE);
    _HandleDatagram(r, from, bDelivered);
}

// Feeds a datagram the caller already holds through the same handling as _ReceiveUDP, without
// reading the socket. The cut at one byte over the largest packet bounds the copy and still leaves
// an oversized datagram recognisable.
void GNwTwinSocket::_ReceiveDatagram(const BYTE* pData, int n, const GNwSockAddr& from)
{
    if (n <= 0)
        return;
    if (n > GNW_MAX_PACKET + 1)
        n = GNW_MAX_PACKET + 1;
    std::memcpy(m_UDPPacket.Header(), pData, size_t(n));
    BOOL bDelivered = FALSE;
    m_SilenceTimer.Reset(FALSE);
    _HandleDatagram(n, from, bDelivered);
}

// Only the connecting side keeps the path alive. It does nothing on a tick whose datagram was not
// a delivered packet, such as the acceptor's reply to a key.
void GNwTwinSocket::_KeepAlive(BOOL bDelivered, BOOL bAny)
{
    if (m_bAcceptorSide || (bAny && !bDelivered))
        return;
    // The key datagram lets the acceptor store the address it now comes from, so the path recovers
    // when the port on this side has changed.
    if (m_KeepAliveTimer.GetElapsedTime() > 10.0f)
    {
        BYTE ba[4];
        GUtPutLE32(ba, m_dwKey);
        s_pUDPSocket->SendTo(ba, 4, m_UDPPeerAddr);
        m_KeepAliveTimer.Reset(FALSE);
    }
    // After 30 seconds without a datagram the shared socket is replaced and bound to a new port.
    // Other connections use the new one through s_pUDPSocket too, so no copy of that pointer may
    // be kept across _Receive. Resetting the timer gives the new socket another 30 seconds.
    if (m_SilenceTimer.GetElapsedTime() > 30.0f)
    {
        delete s_pUDPSocket;
        s_pUDPSocket = new GNwSocket(FALSE, FALSE, TRUE);
        GNwSockAddr local = m_pSocket->LocalAddr();
        local.SetPort(0);
        s_pUDPSocket->Bind(local);
        _SendRegistration();
        m_SilenceTimer.Reset(FALSE);
    }
}

// Reads the stream, then one datagram. The state is checked after each step because an error in it
// may have closed the connection, and the next step must not work on a reset socket.
int GNwTwinSocket::_Receive()
{
    if (_ReceiveTCP() < 0)
        return -1;
    if (m_nState != STATE_CONNECTED)
        return -1;
    BOOL bDelivered = FALSE, bAny = FALSE;
    _ReceiveUDP(bDelivered, bAny);
    if (m_nState != STATE_CONNECTED)
        return -1;
    _KeepAlive(bDelivered, bAny);
    return 0;
}

// Starts the search at the type after the one served last, so a busy type cannot starve the
// others. With m_nReceiveIndex 4 the order is 4, 5, 0, 1, 2, 3; a packet of type 5 sets the index
// back to 0. If the pump fails, null is returned without looking at the channels.
GNwPacket* GNwTwinSocket::GetPacket(BOOL bRunPump)
{
    if (bRunPump && _Receive() < 0)
        return nullptr;
    for (int i = 0; i < 6; ++i)
    {
        int t = (m_nReceiveIndex + i) % 6;
        if (GNwPacket* p = m_apReceiveChannel[t]->GetPacket())
        {
            m_nReceiveIndex = t == 5 ? 0 : t + 1;
            return p;
        }
    }
    return nullptr;
}

// State 1 is at rest and gives 0. State 0 sends the key again on each call until _HandleDatagram
// sees a reply and sets state 2, which is reported once with 1 before returning to rest.
int GNwTwinSocket::ReconnectUDPPort()
{
    switch (m_nReconnectState)
    {
    case 1:
        return 0;
    case 0:
    {
        BYTE ba[4];
        GUtPutLE32(ba, m_dwKey);
        s_pUDPSocket->SendTo(ba, 4, m_UDPPeerAddr);
        return 0;
    }
    case 2:
        m_nReconnectState = 1;
        return 1;
    default:
        debug_out << "GNwTwinSocket::ReconnectUDPPort(), unexpected reconnection state!\n";
        GUT_ASSERT(0);
    }
}

// Brings the object back to STATE_IDLE from any state, so that Connect is possible again. Queued
// and partial packets are discarded, as they belong to the old stream. The connection id and its
// entry in s_IdMap stay until the destructor.
void GNwTwinSocket::Close()
{
    m_nState = STATE_IDLE;
    GUT_ASSERT(m_pSocket != 0);
    m_pSocket->Reset();
    m_bUDPPeerKnown = FALSE;
    m_bConnectPending = false;
    _ClearChannels();
    m_Buffer.Clear();
    m_nUDPInfoCount = 0;
    m_nReceiveIndex = 0;
    ResetCounter();
}

void GNwTwinSocket::Disconnect()
{
    if (m_nState != STATE_IDLE)
    {
        m_nState = STATE_IDLE;
        Close();
    }
}

// Closes but does not delete, so callers further up may still use the object; they have to check
// m_nState before going on. The code remains in m_nLastError.
void GNwTwinSocket::OnError(int iCode)
{
    m_nLastError = iCode;
    m_nState = STATE_IDLE;
    Close();
}

int GNwTwinSocket::Run()
{
    for (auto it = s_List.begin(); it != s_List.end();)
    {
        // The iterator moves on before the object is handled, because the destructor removes it
        // from s_List and would invalidate an iterator still pointing to it.
        GNwTwinSocket* p = *it++;
        GUT_ASSERT(p != 0);
        int iState = p->m_nState;
        // A marked connection is deleted only once it is idle or failed; one that is still
        // connected keeps running until something closes it.
        if ((iState == STATE_IDLE || iState == STATE_FAILED) && p->m_bDeleteMark)
        {
            delete p;
            continue;
        }
        if (iState == STATE_CONNECTED)
        {
            p->_Send();
            // _Send may have closed the connection, so the state is read afresh instead of from
            // iState.
            if (p->m_nState == STATE_CONNECTED)
                p->_Receive();
        }
        else if (iState == STATE_CONNECTING || iState == STATE_UDP_EXCHANGE)
            p->_PollConnect();
    }
    return 0;
}
