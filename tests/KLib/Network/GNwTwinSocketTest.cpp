/*
 * Exercises the twin TCP and UDP connection over loopback: its handshake, datagram checks,
 * timeouts, channel turns and limits. Some tests join two real connections, some put a
 * plain-socket server opposite the client so that the bytes of the exchange can be chosen, and
 * others feed datagrams or channel pieces straight into an unconnected object. The static Run pass
 * advances the connections, so a test that waits has to keep calling it. The connection list and
 * the UDP socket are shared by the class, so each test declares an EndTwins to clear them up. Time
 * limits are crossed by advancing a FakeClock, not by sleeping.
 */
#include "KLib/Network/GNwTwinSocket.h"

#include "KLib/Utility/GUtStream.h"
#include "Platform/PfSocket.h"
#include "support/DebugLogFile.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Appends the low byte first whatever the host's byte order: 0x1234ABCD becomes CD AB 34 12.
void PutU32(std::vector<BYTE>& b, DWORD dw)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(BYTE(dw >> (8 * i)));
}

// Reverses PutU32. Each byte is widened to DWORD before its shift, so a top byte of 0x80 or more
// cannot run into the sign bit of an int. The caller must have four readable bytes at p.
DWORD GetU32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// The result is a bare new: a test either hands it to SendPacket or wraps it in a unique_ptr. The
// copy is skipped for an empty payload because data() of an empty vector may be null.
GNwPacket* MakePacket(const std::vector<BYTE>& payload)
{
    GNwPacket* p = new GNwPacket(int(payload.size()));
    if (!payload.empty())
        std::memcpy(p->Payload(), payload.data(), payload.size());
    p->SetLength(int(payload.size()));
    return p;
}

const DWORD kKey = 0x1234ABCDu;
const int kId = 7;

// A server written with plain sockets: a TCP listener and a UDP socket, both on 127.0.0.1.
struct FakeServer
{
    FakeServer() : listener(TRUE, FALSE, FALSE), udp(FALSE, FALSE, FALSE)
    {
        // Port 0 lets the system pick a free port, so tests have to read the real one back with
        // LocalPort().
        listener.Bind(GNwSockAddr("127.0.0.1", 0));
        listener.Listen(3);
        udp.Bind(GNwSockAddr("127.0.0.1", 0));
    }
    // Runs the client's polls until the server has its TCP connection and the first registration.
    bool AcceptAndReadRegistration(int iMaxRounds = 2000)
    {
        for (int i = 0; i < iMaxRounds && !bRegistered; ++i)
        {
            GNwTwinSocket::Run();
            // The client's connect also advances through Run, so Accept is tried again each round
            // until it yields a connection.
            if (!conn)
            {
                conn.reset(listener.Accept());
                if (conn)
                {
                    // The server speaks first on the stream with 12 bytes: its UDP port, the key
                    // and the connection id. The client needs the port before it can send its
                    // registration.
                    std::vector<BYTE> info;
                    PutU32(info, DWORD(udp.LocalPort()));
                    PutU32(info, kKey);
                    PutU32(info, kId);
                    conn->Send(info.data(), int(info.size()));
                }
            }
            BYTE ba[64];
            GNwSockAddr from;
            Pf::SocketWaitReadable(udp.GetHandle(), 1);
            int r = udp.ReceiveFrom(ba, sizeof(ba), from);
            // A registration is 8 bytes, the id followed by a zero DWORD. The length is tested
            // first so that GetU32 never reads parts of the buffer that no datagram filled.
            if (r == 8 && GetU32(ba) == DWORD(kId) && GetU32(ba + 4) == 0)
            {
                bRegistered = true;
                // The sender's address is the client's shared UDP socket. Tests aim their
                // datagrams at it and later compare against it to see whether that socket was
                // replaced.
                clientUDP = from;
                ++iRegistrations;
            }
        }
        return bRegistered;
    }
    // Needs conn, so call it after AcceptAndReadRegistration has returned true. In the tests below
    // 0 completes the handshake and 1 fails it.
    void SendCheckByte(BYTE b) { conn->Send(&b, 1); }
    // The k-th datagram of the server's UDP send direction.
    std::vector<BYTE> Datagram(int k, int iType, const std::vector<BYTE>& payload)
    {
        // A fresh cipher is seeded with the key and stepped k times, so any datagram can be built
        // without building those before it. Datagram(3, ...) gives the fourth one even if 1 and 2
        // were never made.
        GNwEncryptor enc(GNwGetCipherConstants(1));
        enc.Reseed(kKey);
        enc.StepBoth(k);
        GNwPacket p(int(payload.size()));
        if (!payload.empty())
            std::memcpy(p.Payload(), payload.data(), payload.size());
        p.SetLength(int(payload.size()));
        p.SetPacketType(iType);
        p.SetPieceSize(int(payload.size()));
        p.SetSeqField(k);
        // Encrypt works on the packet in place, so type, piece size and sequence field have to be
        // set before it.
        p.Encrypt(enc);
        return std::vector<BYTE>(p.Header(), p.Header() + p.TotalLength());
    }

    GNwSocket listener;
    GNwSocket udp;
    std::unique_ptr<GNwSocket> conn;
    GNwSockAddr clientUDP;
    bool bRegistered = false;
    int iRegistrations = 0;
};

// The test does not delete the result: the connection is found again through the class's list,
// where EndTwins marks and disconnects it.
GNwTwinSocket* NewClient()
{
    GNwTwinSocket::Init();
    return new GNwTwinSocket(0, 5, 10, 5, 120, 500000, 8, nullptr);
}

// Runs the class-wide pass until the test holds or the bound is reached.
template <typename Done> bool RunUntil(Done done, int iMaxRounds = 5000)
{
    // Two bounds apply, rounds and ten seconds of steady_clock, which runs in real time even when
    // a test holds a FakeClock. A predicate that always returns false turns this into a plain way
    // to run a given number of passes.
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < iMaxRounds && std::chrono::steady_clock::now() < tEnd; ++i)
    {
        if (done())
            return true;
        if (GNwTwinSocket::SharedUDPSocket())
            Pf::SocketWaitReadable(GNwTwinSocket::SharedUDPSocket()->GetHandle(), 1);
        GNwTwinSocket::Run();
    }
    // Asked once more because the last Run may have been the one that fulfilled it.
    return done();
}

// Locals are destroyed in reverse order, so a FakeClock declared before this object is still in
// place during the closing Run, while a server or log declared after it is already gone.
struct EndTwins
{
    ~EndTwins()
    {
        for (const GNwTwinSocket* p : GNwTwinSocket::List())
            const_cast<GNwTwinSocket*>(p)->SetDeleteMark(TRUE);
        // Walks a copy of the list, so a change to the list during the loop cannot invalidate the
        // iterators. Marking and disconnecting both come before Run, so that pass meets
        // connections that are already finished.
        for (GNwTwinSocket* p :
             std::vector<GNwTwinSocket*>(GNwTwinSocket::List().begin(), GNwTwinSocket::List().end()))
            p->Disconnect();
        GNwTwinSocket::Run();
    }
};
} // namespace

TEST(GNwTwinSocketTest, BudgetsIncludeASaturatedSystemChannel)
{
    EndTwins end;
    GNwTwinSocket* p = NewClient();
    // The first six shares add up to the 500000 given to the constructor: 150000 + 50000 + 100000
    // + 100000 + 50000 + 50000. The seventh, for the system channel, is the largest 32-bit int.
    const int kExpected[7] = {150000, 50000, 100000, 100000, 50000, 50000, 2147483647};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(p->Budget(t), kExpected[t]) << t;
}

TEST(GNwTwinSocketTest, HandshakeReachesTheConfirmedStateOnLoopback)
{
    EndTwins end;
    GNwTwinSocket::Init();
    GNwTwinSocket* pListener = new GNwTwinSocket(0, 5, 10, 5, 120, 500000, 8, nullptr);
    ASSERT_TRUE(pListener->Bind("127.0.0.1", 0, 0));
    ASSERT_EQ(pListener->Listen(), 0);
    GNwTwinSocket* pClient = NewClient();
    // Connect returns -1 here although the attempt goes on: the handshake is completed by the
    // passes that follow.
    EXPECT_EQ(pClient->Connect("127.0.0.1", pListener->GetTCPSocket()->LocalPort(), 10, FALSE, 0), -1);
    GNwTwinSocket* pServer = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // The accepted connection is kept once found, since the two ends may be ready in
            // different rounds.
            if (!pServer)
                pServer = pListener->Accept();
            return pServer && pClient->IsConnected();
        }));
    EXPECT_TRUE(pServer->IsUDPPeerConfirmed());
    EXPECT_TRUE(pServer->IsAcceptorSide());
    EXPECT_TRUE(pClient->IsUDPPeerKnown());
    EXPECT_GE(pServer->GetConnectionId(), 1);
    EXPECT_EQ(pClient->GetConnectionId(), pServer->GetConnectionId());
    EXPECT_EQ(pClient->GetKey(), pServer->GetKey());

    // Guaranteed packets travel over the stream, enciphered with the key-seeded ciphers.
    ASSERT_EQ(pClient->SendPacket(MakePacket({1, 2, 3}), PT_GUARANTEED_ORDERED, TRUE, 0, 0), 0);
    ASSERT_EQ(pServer->SendPacket(MakePacket({4, 5}), PT_GUARANTEED_ORDERED, TRUE, 0, 0), 0);
    std::unique_ptr<GNwPacket> atServer, atClient;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // Without this test a later GetPacket returning null would reset the pointer and lose
            // a packet that had already arrived while the other end was still waiting.
            if (!atServer)
                atServer.reset(pServer->GetPacket(FALSE));
            if (!atClient)
                atClient.reset(pClient->GetPacket(FALSE));
            return atServer && atClient;
        }));
    EXPECT_EQ(atServer->PayloadLength(), 3);
    EXPECT_EQ(atServer->Payload()[2], 3);
    EXPECT_EQ(atClient->Payload()[1], 5);
}

TEST(GNwTwinSocketTest, ClientWithoutCheckByteRepeatsItsRegistrationThenTimesOutSilently)
{
    FakeClock clock;
    EndTwins end;
    DebugLogFile log;
    FakeServer server;
    GNwTwinSocket* pClient = NewClient();
    pClient->Connect("127.0.0.1", server.listener.LocalPort(), 5, FALSE, 0);
    ASSERT_TRUE(server.AcceptAndReadRegistration());
    // One registration has already reached the server; three more passes without a check byte must
    // each repeat it, which gives the minimum of four log lines expected below.
    for (int i = 0; i < 3; ++i)
        GNwTwinSocket::Run();
    EXPECT_EQ(pClient->GetState(), int(GNwTwinSocket::STATE_UDP_EXCHANGE));
    std::string sLog = log.Text();
    size_t n = 0;
    for (size_t pos = sLog.find("Send My UDP Port \n"); pos != std::string::npos;
         pos = sLog.find("Send My UDP Port \n", pos + 1))
        ++n;
    EXPECT_GE(n, 4u);
    // Six seconds exceed the timeout of 5 given to Connect.
    clock.Advance(6);
    GNwTwinSocket::Run();
    EXPECT_EQ(pClient->GetState(), int(_GNwSocketBase::STATE_FAILED));
    EXPECT_EQ(log.Text().find("Conneting timeout"), std::string::npos);
}

TEST(GNwTwinSocketTest, WrongCheckByteFailsTheHandshake)
{
    EndTwins end;
    DebugLogFile log;
    FakeServer server;
    GNwTwinSocket* pClient = NewClient();
    pClient->Connect("127.0.0.1", server.listener.LocalPort(), 10, FALSE, 0);
    ASSERT_TRUE(server.AcceptAndReadRegistration());
    server.SendCheckByte(1);
    // Waits for the state to change at all instead of for STATE_FAILED, so a wrong outcome shows
    // up in the next check and not as an exhausted wait.
    ASSERT_TRUE(RunUntil([&] { return pClient->GetState() != GNwTwinSocket::STATE_UDP_EXCHANGE; }));
    EXPECT_EQ(pClient->GetState(), int(_GNwSocketBase::STATE_FAILED));
    EXPECT_NE(log.Text().find("GNwTwinSocket::_ConnectUDPPort(), check byte mismatch\n"), std::string::npos);
}

TEST(GNwTwinSocketTest, DatagramsAreTakenOnlyFromThePeerAndOnlyWhenTheirHeaderFits)
{
    EndTwins end;
    FakeServer server;
    GNwTwinSocket* pClient = NewClient();
    pClient->Connect("127.0.0.1", server.listener.LocalPort(), 10, FALSE, 0);
    ASSERT_TRUE(server.AcceptAndReadRegistration());
    server.SendCheckByte(0);
    ASSERT_TRUE(RunUntil([&] { return pClient->IsConnected() != FALSE; }));
    EXPECT_EQ(pClient->GetConnectionId(), kId);
    EXPECT_EQ(pClient->GetKey(), kKey);

    GNwSocket stranger(FALSE, FALSE, FALSE);
    stranger.Bind(GNwSockAddr("127.0.0.1", 0));
    // The same bytes are used again further down. If the stranger's copy or a malformed one moved
    // the client's cipher on, the genuine datagram 0 would no longer decipher.
    std::vector<BYTE> first = server.Datagram(0, PT_NOT_GUARANTEED, {1, 2, 3});
    // From a stranger: dropped before deciphering, so the peer's own packet 0 still deciphers.
    stranger.SendTo(first.data(), int(first.size()), server.clientUDP);
    // A dropped datagram gives no signal to wait for, so a fixed number of passes is run and the
    // state is then checked for no change.
    RunUntil([&] { return false; }, 20);
    EXPECT_EQ(pClient->m_nUDPLastReceived, -1);
    EXPECT_EQ(pClient->GetPacket(FALSE), nullptr);

    // Control-sized and mismatched datagrams change nothing.
    for (int n : {1, 3, 5, 7, 9, 21})
    {
        // The sizes avoid 4 and 8, which are the lengths of control datagrams.
        std::vector<BYTE> b(size_t(n), 0x55);
        server.udp.SendTo(b.data(), n, server.clientUDP);
    }
    // One byte more and one byte less than the valid datagram, so the length stated in the header
    // no longer agrees with what arrived.
    std::vector<BYTE> longer = first;
    longer.push_back(0);
    server.udp.SendTo(longer.data(), int(longer.size()), server.clientUDP);
    std::vector<BYTE> shorter(first.begin(), first.end() - 1);
    server.udp.SendTo(shorter.data(), int(shorter.size()), server.clientUDP);
    RunUntil([&] { return false; }, 40);
    EXPECT_EQ(pClient->m_nUDPLastReceived, -1);
    EXPECT_EQ(pClient->GetPacket(FALSE), nullptr);
    EXPECT_TRUE(pClient->IsConnected());

    server.udp.SendTo(first.data(), int(first.size()), server.clientUDP);
    std::unique_ptr<GNwPacket> got;
    ASSERT_TRUE(RunUntil([&] { return (got.reset(pClient->GetPacket(FALSE)), got != nullptr); }));
    EXPECT_EQ(got->PacketType(), PT_NOT_GUARANTEED);
    EXPECT_EQ(got->Payload()[2], 3);

    // Packets 1 and 2 were lost on the way.
    std::vector<BYTE> fourth = server.Datagram(3, PT_NOT_GUARANTEED, {9});
    server.udp.SendTo(fourth.data(), int(fourth.size()), server.clientUDP);
    ASSERT_TRUE(RunUntil([&] { return (got.reset(pClient->GetPacket(FALSE)), got != nullptr); }));
    EXPECT_EQ(got->Payload()[0], 9);
    // The sequence went from 0 to 3, so 3 - 0 - 1 = 2 packets were skipped, and the client's
    // cipher had to be carried past them to read this one.
    EXPECT_EQ(pClient->GetUDPPacketsLost(), 2);

    // A type without a channel is refused.
    g_iNetErrorCode = 0;
    // Channel types run from 0 to 6, so 7 is the first without one. The error code is global: it
    // is cleared beforehand so that an old value cannot end the wait, and afterwards for later
    // tests.
    std::vector<BYTE> typeSeven = server.Datagram(4, 7, {1});
    server.udp.SendTo(typeSeven.data(), int(typeSeven.size()), server.clientUDP);
    RunUntil([&] { return g_iNetErrorCode != 0; }, 200);
    EXPECT_EQ(g_iNetErrorCode, 3);
    EXPECT_EQ(pClient->GetPacket(FALSE), nullptr);
    g_iNetErrorCode = 0;
}

TEST(GNwTwinSocketTest, SendBeforeConnectingClosesTheConnection)
{
    EndTwins end;
    DebugLogFile log;
    GNwTwinSocket* pClient = NewClient();
    EXPECT_EQ(pClient->SendPacket(MakePacket({1}), PT_GUARANTEED_ORDERED, TRUE, 0, 0), -1);
    EXPECT_EQ(pClient->GetLastError(), -8);
    EXPECT_NE(log.Text().find("GNwTwinSocket Error: Send called in not connect state, terminate client"),
              std::string::npos);
    // System packets are still accepted for sending on an unconnected object, even after the
    // refusal above.
    EXPECT_EQ(pClient->SendPacket(MakePacket({1}), PT_SYSTEM_PACKET, FALSE, 0, 0), 0);
}

TEST(GNwTwinSocketTest, SeedDatagramWrittenWithTheBuiltInUdpSetIsDelivered)
{
    EndTwins end;
    // fuzz/corpus/PacketReceive/datagram: mode and chunk bytes, then one empty type-4 packet.
    std::string sPath = std::string(QM_SOURCE_DIR) + "/fuzz/corpus/PacketReceive/datagram";
    FILE* f = std::fopen(sPath.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    BYTE ba[64];
    size_t n = std::fread(ba, 1, sizeof(ba), f);
    std::fclose(f);
    ASSERT_EQ(n, 24u);
    GNwTwinSocket* p = NewClient();
    // Skips the two leading bytes, which leaves 22 for the packet. No handshake has set a key, so
    // the datagram must decipher with the cipher's initial state.
    p->_ReceiveDatagram(ba + 2, 22, GNwSockAddr());
    std::unique_ptr<GNwPacket> got(p->GetPacket(FALSE));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->PacketType(), PT_NOT_GUARANTEED);
    EXPECT_EQ(p->m_nUDPLastReceived, 0);
}

TEST(GNwTwinSocketTest, ClientSendsKeepAlivesAndRebuildsItsUdpSocketAfterThirtySilentSeconds)
{
    FakeClock clock;
    EndTwins end;
    FakeServer server;
    GNwTwinSocket* pClient = NewClient();
    pClient->Connect("127.0.0.1", server.listener.LocalPort(), 10, FALSE, 0);
    ASSERT_TRUE(server.AcceptAndReadRegistration());
    server.SendCheckByte(0);
    ASSERT_TRUE(RunUntil([&] { return pClient->IsConnected() != FALSE; }));
    // Drain the registrations the handshake repeated.
    BYTE ba[64];
    GNwSockAddr from;
    // A repeated 8-byte registration left in the queue would be read in place of the 4-byte
    // keep-alive expected below.
    while (server.udp.ReceiveFrom(ba, sizeof(ba), from) > 0)
    {
    }

    clock.Advance(11);
    GNwTwinSocket::Run();
    Pf::SocketWaitReadable(server.udp.GetHandle(), 1000);
    ASSERT_EQ(server.udp.ReceiveFrom(ba, sizeof(ba), from), 4);
    EXPECT_EQ(GetU32(ba), kKey);
    EXPECT_EQ(from, server.clientUDP);

    int iOldPort = GNwTwinSocket::SharedUDPSocket()->LocalPort();
    // 11 + 20 = 31 seconds have now passed without a datagram from the server, which is over the
    // limit of thirty.
    clock.Advance(20);
    GNwTwinSocket::Run();
    EXPECT_NE(GNwTwinSocket::SharedUDPSocket()->LocalPort(), iOldPort);
    // The registration comes again, from the new socket.
    int r = 0;
    // Other datagrams, such as a further keep-alive, may come first, so up to ten are read until
    // one has the length of a registration.
    for (int i = 0; i < 10 && r != 8; ++i)
    {
        Pf::SocketWaitReadable(server.udp.GetHandle(), 100);
        r = server.udp.ReceiveFrom(ba, sizeof(ba), from);
    }
    ASSERT_EQ(r, 8);
    EXPECT_EQ(GetU32(ba), DWORD(kId));
    EXPECT_NE(from, server.clientUDP);
    EXPECT_TRUE(pClient->IsConnected());
}

TEST(GNwTwinSocketTest, GetPacketTakesTurnsAmongTheChannelsAndNeverHandsOutSystemPackets)
{
    EndTwins end;
    GNwTwinSocket* p = NewClient();
    // The tag tells both channel and order of arrival: 0 and 1 are urgent, 10 is ordered, 20 and
    // 21 are not ordered, 60 is the system packet.
    const struct
    {
        int iType;
        BYTE bTag;
    } arrivals[] = {{PT_SYSTEM_PACKET, 60}, {PT_GUARANTEED_URGENT, 0}, {PT_GUARANTEED_URGENT, 1},
                    {PT_GUARANTEED_NOT_ORDERED, 20}, {PT_GUARANTEED_NOT_ORDERED, 21}, {PT_GUARANTEED_ORDERED, 10}};
    for (const auto& a : arrivals)
    {
        std::unique_ptr<GNwPacket> piece(MakePacket({a.bTag}));
        piece->SetPacketType(a.iType);
        piece->SetPieceSize(1);
        ASSERT_TRUE(p->ReceiveChannel(a.iType)->PutPacket(*piece));
    }
    std::vector<int> order;
    while (GNwPacket* got = p->GetPacket(FALSE))
    {
        EXPECT_NE(got->PacketType(), PT_SYSTEM_PACKET);
        order.push_back(got->Payload()[0]);
        delete got;
    }
    // The first round takes one packet from each channel, 0, 10 and 20. The second takes 1, finds
    // the ordered channel empty and goes on to 21.
    EXPECT_EQ(order, (std::vector<int>{0, 10, 20, 1, 21}));
    EXPECT_EQ(p->ReceiveChannel(PT_SYSTEM_PACKET)->PacketCount(), 1);
}

TEST(GNwTwinSocketTest, ConnectedConnectionRefusesToListen)
{
    EndTwins end;
    GNwTwinSocket* p = NewClient();
    p->SetState(_GNwSocketBase::STATE_CONNECTED);
    // Opened after the setup because the whole log text is compared, so any other line would fail
    // the test.
    DebugLogFile log;
    EXPECT_EQ(p->Listen(), -1);
    EXPECT_EQ(p->GetState(), _GNwSocketBase::STATE_CONNECTED);
    EXPECT_EQ(log.Text(), "GNwTwinSocket : Cannot listen an already connected socket\n");
}

TEST(GNwTwinSocketTest, DisconnectEmptiesEveryChannelAndRestartsTheTurnAtChannelZero)
{
    EndTwins end;
    GNwTwinSocket* p = NewClient();
    for (int iType : {PT_GUARANTEED_URGENT, PT_GUARANTEED_ORDERED, PT_SYSTEM_PACKET})
    {
        std::unique_ptr<GNwPacket> piece(MakePacket({BYTE(iType)}));
        piece->SetPacketType(iType);
        piece->SetPieceSize(1);
        p->ReceiveChannel(iType)->PutPacket(*piece);
    }
    p->SendPacket(MakePacket({1}), PT_SYSTEM_PACKET, FALSE, 0, 0);
    // Takes type 0, so the next turn would start at type 1.
    delete p->GetPacket(FALSE);
    ASSERT_EQ(p->SendQueueCount(), 1);
    // Three pieces went in and one was taken; the system packet counts here although GetPacket
    // does not hand it out.
    ASSERT_EQ(p->ReceiveQueueCount(), 2);
    p->SetState(_GNwSocketBase::STATE_CONNECTED);
    p->Disconnect();
    EXPECT_EQ(p->GetState(), _GNwSocketBase::STATE_IDLE);
    EXPECT_EQ(p->SendQueueCount(), 0);
    EXPECT_EQ(p->ReceiveQueueCount(), 0);
    // The ordered piece is put in first on purpose. Had the turn survived Disconnect, it would
    // start at type 1 and reach the ordered channel before the urgent one.
    for (int iType : {PT_GUARANTEED_ORDERED, PT_GUARANTEED_URGENT})
    {
        std::unique_ptr<GNwPacket> piece(MakePacket({BYTE(iType)}));
        piece->SetPacketType(iType);
        piece->SetPieceSize(1);
        p->ReceiveChannel(iType)->PutPacket(*piece);
    }
    std::unique_ptr<GNwPacket> got(p->GetPacket(FALSE));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->PacketType(), PT_GUARANTEED_URGENT);
}

TEST(GNwTwinSocketTest, StrayDatagramsGiveOneLineThenACount)
{
    struct Case
    {
        const char* pName;
        std::vector<BYTE> bytes;
        const char* pLine;
        const char* pCount;
    };
    // Has the shape of a registration, an id and a zero DWORD, but no connection holds the id
    // 2999.
    std::vector<BYTE> unknownId;
    PutU32(unknownId, 2999);
    PutU32(unknownId, 0);
    // The first two bytes are the header's length, low byte first: 0x11 0x11 reads as 4369, not
    // 30. The next case writes 30 there, so it passes the length test and fails at deciphering.
    std::vector<BYTE> wrongHeader(30, 0x11);
    std::vector<BYTE> undecipherable(30, 0x11);
    undecipherable[0] = 30;
    undecipherable[1] = 0;
    const Case kCases[] = {
        {"reconnection reply",
         {1, 2, 3, 4},
         "It blusters out.... It is in this !!!\n",
         "GNwTwinSocket : reconnection datagram: 49 more times\n"},
        {"unknown registration", unknownId, "Can't find any thing \n",
         "GNwTwinSocket : registration of an unknown id: 49 more times\n"},
        {"header of another length", wrongHeader,
         "GNwTwinSocket : datagram of 30 bytes with a header of 4369 bytes dropped\n",
         "GNwTwinSocket : datagram of a wrong length: 49 more times\n"},
        {"undecipherable", undecipherable,
         "GNwTwinSocket : Decryption error, the packet has been tampered with\n",
         "GNwTwinSocket : datagram that does not decipher: 49 more times\n"},
    };
    for (const Case& c : kCases)
    {
        // Clock, connections and log are made anew for each case, so one case's lines cannot be
        // counted in another.
        FakeClock clock;
        EndTwins end;
        DebugLogFile log;
        GNwTwinSocket* p = NewClient();
        for (int i = 0; i < 50; ++i)
            p->_ReceiveDatagram(c.bytes.data(), int(c.bytes.size()), GNwSockAddr());
        std::string sLog = log.Text();
        size_t n = 0;
        for (size_t pos = sLog.find(c.pLine); pos != std::string::npos; pos = sLog.find(c.pLine, pos + 1))
            ++n;
        EXPECT_EQ(n, 1u) << c.pName;
        // Of the 50 arrivals the first was logged and 49 were counted. After 61 seconds the next
        // one writes that count and then its own line, which is why the two texts are searched for
        // as one string.
        clock.Advance(61);
        p->_ReceiveDatagram(c.bytes.data(), int(c.bytes.size()), GNwSockAddr());
        EXPECT_NE(log.Text().find(std::string(c.pCount) + c.pLine), std::string::npos) << c.pName << "\n"
                                                                                       << log.Text();
    }
}

TEST(GNwTwinSocketTest, DatagramsPastTheHoldOfAConnectionCloseItWithItsCode)
{
    EndTwins end;
    DebugLogFile log;
    GNwTwinSocket* p = NewClient();
    // Unseeded built-in UDP set, as the seed datagram is written.
    GNwEncryptor sender(GNwGetCipherConstants(1));
    std::vector<BYTE> payload(32768, 0x5A);
    int k = 0;
    // The bound of 200 ends the loop even if the connection is never closed.
    for (; k < 200 && p->GetLastError() == 0; ++k)
    {
        GNwPacket d(int(payload.size()));
        std::memcpy(d.Payload(), payload.data(), payload.size());
        d.SetPacketType(PT_NOT_GUARANTEED);
        d.SetPieceSize(int(payload.size()));
        d.SetMessageNo(k);
        d.SetSeqField(k);
        d.Encrypt(sender);
        p->_ReceiveDatagram(d.Header(), d.TotalLength(), GNwSockAddr());
    }
    EXPECT_EQ(p->GetLastError(), int(_GNwSocketBase::ERROR_RECEIVE_HOLD));
    // k also counts the datagram that caused the closing. If N packets fit in the hold, the
    // closing may come at datagram N + 1 at the earliest, hence greater than N. HeldBytesOf gives
    // what one packet is charged.
    EXPECT_GT(k, _GNwSocketBase::MAX_RECEIVE_HOLD / GNwReceiveChannel::HeldBytesOf(32768));
    EXPECT_EQ(p->ReceiveHeldBytes(), 0);
    EXPECT_NE(log.Text().find("bytes held in received packets, closing the connection (code -10)\n"),
              std::string::npos);
}
