/*
 * Exercises the plain socket class over the loopback interface in a single thread. MakePair builds
 * a connected client and server from which the stream tests start; binding to port 0 lets the
 * system choose a free port, which is then read back. A receive result has three meanings here: a
 * positive byte count, 0 when nothing is waiting, and a negative code after which the socket is in
 * the failed state.
 */
#include "KLib/Network/GNwSocket.h"

#include "Platform/PfSocket.h"
#include "support/DebugLogFile.h"
#include "support/NetFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

namespace
{
struct Pair
{
    std::unique_ptr<GNwSocket> listener, client, server;
};

bool MakePair(Pair& p)
{
    p.listener = std::make_unique<GNwSocket>(TRUE, FALSE, TRUE);
    if (p.listener->Bind(GNwSockAddr("127.0.0.1", 0)) != 0 || p.listener->Listen(3) != 0)
        return false;
    p.client = std::make_unique<GNwSocket>(TRUE, FALSE, FALSE);
    // Connect can finish before Accept is called because the system completes the handshake for a
    // listening socket; that's why one thread is enough.
    if (p.client->Connect(GNwSockAddr("127.0.0.1", p.listener->LocalPort()), 2000) != 0)
        return false;
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!p.server && std::chrono::steady_clock::now() < tEnd)
    {
        Pf::SocketWaitReadable(p.listener->GetHandle(), 10);
        // Accept gives null while no connection is waiting, so the loop asks again until the five
        // seconds are over.
        p.server.reset(p.listener->Accept());
    }
    return p.server != nullptr;
}
} // namespace

TEST(GNwSockAddrTest, HostTextsAreReadAsDottedAddressesOrResolvedNames)
{
    struct Case
    {
        const char* pHost;
        DWORD dwAddress;
    };
    const std::string sLong(254, 'a');
    // A null host and a name that can't be resolved both give address 0, with the port kept. 254
    // letters are one more than a DNS name may have.
    const Case kCases[] = {
        {nullptr, 0},       {"127.0.0.1", 0x7F000001u}, {"10.1.2.3", 0x0A010203u}, {"localhost", 0x7F000001u},
        {sLong.c_str(), 0},
    };
    for (const Case& c : kCases)
    {
        GNwSockAddr a(c.pHost, 4321);
        EXPECT_EQ(a.Address(), c.dwAddress) << (c.pHost ? c.pHost : "null");
        EXPECT_EQ(a.Port(), 4321);
    }
    GNwSockAddr a("192.168.7.9", 80);
    EXPECT_STREQ(a.IpText().c_str(), "192.168.7.9");
    // Laid out as an IPv4 socket address: family, then port and address in network byte order.
    const BYTE kRaw[8] = {2, 0, 0, 80, 192, 168, 7, 9};
    // Port 80 is 0x0050, hence the bytes 0 and 80; the family 2 comes low byte first.
    EXPECT_EQ(std::memcmp(a.Raw(), kRaw, 8), 0);
}

TEST(GNwSocketTest, ReceiveWithNothingWaitingReturnsZero)
{
    Pair p;
    ASSERT_TRUE(MakePair(p));
    char buf[16];
    EXPECT_EQ(p.server->Receive(buf, sizeof(buf)), 0);
    EXPECT_EQ(p.client->Send("abc", 3), 3);
    Pf::SocketWaitReadable(p.server->GetHandle(), 1000);
    EXPECT_EQ(p.server->Receive(buf, sizeof(buf)), 3);
    EXPECT_EQ(p.server->PeerPort(), p.client->LocalPort());
}

TEST(GNwSocketTest, OrderlyCloseByThePeerGivesMinusThreeAndTheFailedState)
{
    DebugLogFile log;
    Pair p;
    ASSERT_TRUE(MakePair(p));
    p.client.reset();
    char buf[16];
    Pf::SocketWaitReadable(p.server->GetHandle(), 1000);
    // The system reports an orderly close as a read of 0 bytes, but 0 from Receive already means
    // that nothing is waiting, so the close needs a code of its own.
    EXPECT_EQ(p.server->Receive(buf, sizeof(buf)), -3);
    EXPECT_EQ(p.server->GetState(), DWORD(GNwSocket::STATE_FAILED));
    EXPECT_NE(log.Text().find("GNwSocket::Receive error!\n"), std::string::npos);
}

TEST(GNwSocketTest, SendingToAClosedPeerFailsWithoutEndingTheProcess)
{
    Pair p;
    ASSERT_TRUE(MakePair(p));
    p.server.reset();
    std::string sData(65536, 'x');
    int r = 0;
    // The first sends can still succeed, since the peer's reset takes time to arrive; the loop
    // goes on until one fails. On POSIX systems a write after that raises SIGPIPE, which would end
    // the test process unless it's suppressed.
    for (int i = 0; i < 100 && r >= 0; ++i)
        r = p.client->Send(sData.data(), int(sData.size()));
    EXPECT_EQ(r, -1);
    EXPECT_EQ(p.client->GetState(), DWORD(GNwSocket::STATE_FAILED));
}

TEST(GNwSocketTest, AcceptNeedsABoundStreamSocket)
{
    GNwSocket unbound(TRUE, FALSE, FALSE);
    EXPECT_EQ(unbound.Accept(), nullptr);
    GNwSocket dgram(FALSE, FALSE, FALSE);
    dgram.Bind(GNwSockAddr("127.0.0.1", 0));
    EXPECT_EQ(dgram.Accept(), nullptr);
    EXPECT_EQ(dgram.Listen(3), -1);
    GNwSocket listening(TRUE, FALSE, FALSE);
    listening.Bind(GNwSockAddr("127.0.0.1", 0));
    listening.Listen(3);
    // The socket is ready, but nobody has connected: null, without blocking.
    EXPECT_EQ(listening.Accept(), nullptr);
}

TEST(GNwSocketTest, RefusedConnectionIsLoggedWithItsWinsockCode)
{
    DebugLogFile log;
    const int iPort = UnusedLoopbackPort();
    GNwSocket s(TRUE, FALSE, FALSE);
    EXPECT_EQ(s.Connect(GNwSockAddr("127.0.0.1", iPort), 2000), -1);
    EXPECT_NE(log.Text().find("GNwSocket: Connect error!\n"), std::string::npos);
    EXPECT_NE(log.Text().find("GNwSocket: Error(10061): The attempt to connect was forcefully rejected.\n"),
              std::string::npos);
}

TEST(GNwSocketTest, ErrorTextsFollowTheWinsockTable)
{
    EXPECT_STREQ(
        GNwSocket::ErrorText(10054),
        "The virtual circuit was reset by the remote side executing a 'hard' or 'abortive' close. For UDP "
        "sockets, the remote host was unable to deliver a previously sent UDP datagram and responded with "
        "a 'Port Unreachable' ICMP packet. The application should close the socket as it is no longer "
        "usable.\n");
    EXPECT_STREQ(GNwSocket::ErrorText(10035),
                 "The socket is marked as nonblocking and the requested operation would block.\n");
    EXPECT_STREQ(GNwSocket::ErrorText(10093),
                 "A successful WSAStartup must occur before using this function.\n");
    EXPECT_STREQ(GNwSocket::ErrorText(12345), "Undefined error.\n");
}

TEST(GNwSocketTest, ClosingTwiceClosesOnceAndCountsUsers)
{
    // Other sockets may exist in the process, so the counts are compared with this start value.
    int iBefore = GNwSocket::UserCount();
    {
        GNwSocket a(TRUE, FALSE, FALSE), b(FALSE, FALSE, FALSE);
        EXPECT_EQ(GNwSocket::UserCount(), iBefore + 2);
        a.Close();
        EXPECT_EQ(a.GetState(), DWORD(GNwSocket::STATE_CLOSED));
        EXPECT_EQ(a.GetHandle(), -1);
        DebugLogFile log;
        a.Close();
        EXPECT_EQ(log.Text().find("GNwSocket::Close error!"), std::string::npos);
        b.Reset();
        EXPECT_GE(b.GetHandle(), 0);
        EXPECT_EQ(b.GetState(), DWORD(GNwSocket::STATE_CREATED));
    }
    // Both are counted out once, though a was closed twice by hand before its destructor ran.
    EXPECT_EQ(GNwSocket::UserCount(), iBefore);
}

TEST(GNwSocketTest, DatagramsCarryTheirSender)
{
    GNwSocket a(FALSE, FALSE, FALSE), b(FALSE, FALSE, FALSE);
    ASSERT_EQ(a.Bind(GNwSockAddr("127.0.0.1", 0)), 0);
    ASSERT_EQ(b.Bind(GNwSockAddr("127.0.0.1", 0)), 0);
    // Binding to port 0 has fixed the real port by now, so LocalAddr can serve as the destination.
    EXPECT_EQ(a.SendTo("hello", 5, b.LocalAddr()), 5);
    char buf[16];
    GNwSockAddr from;
    Pf::SocketWaitReadable(b.GetHandle(), 1000);
    EXPECT_EQ(b.ReceiveFrom(buf, sizeof(buf), from), 5);
    EXPECT_EQ(from, a.LocalAddr());
}
