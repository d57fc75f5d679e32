/*
 * Lets a test choke a TCP connection's sends and supplies loopback ports and connected pairs to
 * run it on. Each send attempt asks the test's limit how many bytes may go out, then passes the
 * packet on whole, in part or not at all. The pair is made by a temporary listener whose accepted
 * socket becomes the server side.
 */
#include "NetFixtures.h"

#include "Platform/PfSocket.h"

#include <chrono>

int LimitedTCPSocket::_SendPacket(GNwPacket* pPacket, BOOL bTCP, int iOffset)
{
    ++m_iAttempts;
    if (!m_Limit)
        return GNwTCPSocket::_SendPacket(pPacket, bTCP, iOffset);
    // The limit is asked about the bytes still unsent. With 100 left and a limit of 30, 30 bytes
    // go out from iOffset and 30 is returned, so the next attempt should start at iOffset + 30.
    int iRest = pPacket->TotalLength() - iOffset;
    int iLimit = m_Limit(iRest);
    if (iLimit <= 0)
    {
        // The packet is prepared as on a real attempt, then nothing goes out.
        _PrepareTCP(*pPacket);
        return 0;
    }
    if (iLimit >= iRest)
        return GNwTCPSocket::_SendPacket(pPacket, bTCP, iOffset);
    // Hand the socket only the first iLimit bytes: the stream must carry on where they end.
    _PrepareTCP(*pPacket);
    BYTE* pHeader = pPacket->Header();
    int iSent = 0;
    while (iSent < iLimit)
    {
        // The socket may take fewer bytes than offered, so the loop goes on until the limit is
        // reached or the socket takes nothing more.
        int r = GetSocket()->Send(pHeader + iOffset + iSent, iLimit - iSent);
        if (r < 0)
            return r;
        if (r == 0)
            break;
        iSent += r;
    }
    pPacket->RestartAge();
    return iSent;
}

int UnusedLoopbackPort()
{
    GNwSocket probe(TRUE, FALSE, FALSE);
    // Port 0 makes the system pick a free port, which LocalPort then reads back.
    probe.Bind(GNwSockAddr("127.0.0.1", 0));
    return probe.LocalPort();
}

bool MakeLoopbackPair(FakeClock& clock, std::unique_ptr<LimitedTCPSocket>& client,
                      std::unique_ptr<LimitedTCPSocket>& server)
{
    GNwTCPSocket listener(0, 0, 0, 0, 0, 0, 500000, 0);
    if (!listener.Bind("127.0.0.1", 0) || listener.Listen() != 0)
        return false;
    int iPort = listener.LocalAddr().Port();
    client = std::make_unique<LimitedTCPSocket>();
    if (client->Connect("127.0.0.1", iPort, 10, FALSE) != 0)
        return false;
    // The first attempt waits for the retry pacing of one second.
    clock.Advance(1.5);
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((!server || !client->IsConnected()) && std::chrono::steady_clock::now() < tEnd)
    {
        client->_PollConnect();
        if (!server)
        {
            Pf::SocketWaitReadable(listener.GetSocket()->GetHandle(), 10);
            GNwSocket* pAccepted = listener.GetSocket()->Accept();
            if (pAccepted)
                server = std::make_unique<LimitedTCPSocket>(pAccepted);
        }
    }
    return server && client->IsConnected();
}
