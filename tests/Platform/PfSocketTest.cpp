/*
 * Runs the Pf socket functions on real sockets: a datagram over loopback, waiting on a high
 * descriptor, error numbers, address texts and options. A failing call returns -1, and
 * SocketLastError then gives the Winsock number for it, although the sockets themselves are POSIX
 * descriptors.
 */
#include "Platform/PfSocket.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

// An fd_set holds descriptors below FD_SETSIZE, commonly 1024, so a wait built on select could not
// watch descriptor 2000.
TEST(PfSocketTest, ReadinessWorksForDescriptorsAboveTheSelectLimit)
{
    rlimit lim{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &lim), 0);
    if (lim.rlim_cur < 2100)
    {
        rlimit raised = lim;
        // Raising the soft limit needs no rights as long as it stays within the hard one.
        raised.rlim_cur = lim.rlim_max < 2100 ? lim.rlim_max : 2100;
        ::setrlimit(RLIMIT_NOFILE, &raised);
        ::getrlimit(RLIMIT_NOFILE, &lim);
    }
    if (lim.rlim_cur < 2100)
        GTEST_SKIP() << "descriptor limit too low";
    int a = Pf::SocketCreate(false), b = Pf::SocketCreate(false);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // Gives the lowest free number from 2000 up. It names the same socket as b, so closing b
    // leaves the socket open.
    int high = ::fcntl(b, F_DUPFD_CLOEXEC, 2000);
    ASSERT_GE(high, 2000);
    ::close(b);
    Pf::SocketAddress loop{0x7F000001u, 0};
    ASSERT_EQ(Pf::SocketBind(a, loop), 0);
    ASSERT_EQ(Pf::SocketBind(high, loop), 0);
    Pf::SocketAddress to;
    ASSERT_EQ(Pf::SocketLocalAddress(high, &to), 0);
    // Nothing has been sent yet, so a zero timeout reports 0 at once.
    EXPECT_EQ(Pf::SocketWaitReadable(high, 0), 0);
    ASSERT_EQ(Pf::SocketSendTo(a, "x", 1, to), 1);
    EXPECT_EQ(Pf::SocketWaitReadable(high, 1000), 1);
    char c = 0;
    Pf::SocketAddress from;
    EXPECT_EQ(Pf::SocketReceiveFrom(high, &c, 1, &from), 1);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(from.uAddress, 0x7F000001u);
    Pf::SocketClose(a);
    Pf::SocketClose(high);
}

TEST(PfSocketTest, FailuresLeaveWinsockErrorNumbers)
{
    char c;
    EXPECT_EQ(Pf::SocketReceive(-1, &c, 1), -1);
    // WSAENOTSOCK, for a descriptor that is no socket.
    EXPECT_EQ(Pf::SocketLastError(), 10038);
    int s = Pf::SocketCreate(true);
    ASSERT_GE(s, 0);
    EXPECT_EQ(Pf::SocketReceive(s, &c, 1), -1);
    // WSAENOTCONN: the stream socket was never connected.
    EXPECT_EQ(Pf::SocketLastError(), 10057);
    Pf::SocketClose(s);
    int d = Pf::SocketCreate(false);
    Pf::SocketAddress loop{0x7F000001u, 0};
    Pf::SocketBind(d, loop);
    EXPECT_EQ(Pf::SocketReceive(d, &c, 1), -1);
    // WSAEWOULDBLOCK: nothing has arrived. The socket must be non-blocking, or the receive above
    // would hang.
    EXPECT_EQ(Pf::SocketLastError(), 10035);
    Pf::SocketClose(d);
}

TEST(PfSocketTest, DottedAddressTextsRoundTrip)
{
    EXPECT_EQ(Pf::ParseIPv4Text("1.2.3.4"), 0x01020304u);
    EXPECT_EQ(Pf::ParseIPv4Text("not an address"), 0xFFFFFFFFu);
    EXPECT_EQ(Pf::IPv4Text(0xC0A80001u), "192.168.0.1");
}

TEST(PfSocketTest, OptionsAndTheHostName)
{
    int s = Pf::SocketCreate(false);
    ASSERT_GE(s, 0);
    for (bool bOn : {true, false})
    {
        EXPECT_EQ(0, Pf::SocketSetBroadcast(s, bOn));
        EXPECT_EQ(0, Pf::SocketSetReuse(s, bOn));
        // Starts at a value neither case expects, so an option left unread cannot pass.
        int iValue = -1;
        socklen_t len = sizeof iValue;
        ASSERT_EQ(0, ::getsockopt(s, SOL_SOCKET, SO_BROADCAST, &iValue, &len));
        EXPECT_EQ(bOn ? 1 : 0, iValue);
    }
    Pf::SocketClose(s);
    EXPECT_EQ(-1, Pf::SocketSetBroadcast(s, true)); // closed: refused with an error number
    EXPECT_EQ(10038, Pf::SocketLastError());

    std::string sName = "unchanged";
    ASSERT_TRUE(Pf::LocalHostName(&sName));
    EXPECT_FALSE(sName.empty());
    EXPECT_NE("unchanged", sName);
    EXPECT_FALSE(Pf::LocalHostName(nullptr));
}
