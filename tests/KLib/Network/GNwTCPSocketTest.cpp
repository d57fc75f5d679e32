/*
 * Drives the TCP connection class and its packet buffer through scripted byte sources, loopback
 * pairs whose sends can be cut short, and a plain socket that writes raw bytes. The tests
 * themselves call _Send, _Receive and _PollConnect; a fake clock moves the time for retries,
 * stalls and log periods, while real deadlines just bound the loops. Packets given to SendPacket
 * are not touched again by the tests, and those taken with GetPacket are deleted by them. Error
 * codes arrive in the global g_iNetErrorCode, which is cleared around the checks that read it.
 */
#include "KLib/Network/GNwTCPSocket.h"

#include "KLib/Utility/GUtStream.h"
#include "Platform/PfSettings.h"
#include "Platform/PfSocket.h"
#include "support/DebugLogFile.h"
#include "support/LogCapture.h"
#include "support/NetFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Hands out scripted chunks and records what was asked.
class ScriptedSource : public GNwByteSource
{
  public:
    // Stands in for a socket: a call gives at most n bytes, never joins two chunks, and returns 0
    // when the script is used up. Each request size is recorded first, even if it gets nothing.
    int Receive(void* pBuffer, int n) override
    {
        asked.push_back(n);
        if (chunks.empty())
            return 0;
        std::vector<BYTE>& c = chunks.front();
        int k = int(c.size()) < n ? int(c.size()) : n;
        std::memcpy(pBuffer, c.data(), size_t(k));
        c.erase(c.begin(), c.begin() + k);
        if (c.empty())
            chunks.pop_front();
        return k;
    }
    std::deque<std::vector<BYTE>> chunks;
    std::vector<int> asked;
};

// Only the length field, low byte first, is meaningful; the other bytes, header included, are
// bFill. That's enough for GNwPacketBuffer, which here splits the stream by length alone. iTotal
// must be at least 2.
std::vector<BYTE> RawPacket(int iTotal, BYTE bFill)
{
    std::vector<BYTE> b(size_t(iTotal), bFill);
    b[0] = BYTE(iTotal);
    b[1] = BYTE(iTotal >> 8);
    return b;
}

// A packet of the given payload, as the link hands it over.
GNwPacket* MakePacket(const std::vector<BYTE>& payload)
{
    GNwPacket* p = new GNwPacket(int(payload.size()));
    if (!payload.empty())
        std::memcpy(p->Payload(), payload.data(), payload.size());
    p->SetLength(int(payload.size()));
    return p;
}

std::vector<BYTE> PayloadOf(const GNwPacket& p)
{
    return std::vector<BYTE>(p.Payload(), p.Payload() + p.PayloadLength());
}

// Runs both ends until pDone says so or the bounds are reached.
template <typename Done> bool PumpUntil(GNwTCPSocket& a, GNwTCPSocket& b, Done done, int iMaxRounds = 20000)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < iMaxRounds && std::chrono::steady_clock::now() < tEnd; ++i)
    {
        if (a.IsConnected())
        {
            a._Send();
            a._Receive();
        }
        if (b.IsConnected())
        {
            b._Send();
            b._Receive();
        }
        if (done())
            return true;
    }
    // The callback runs once more after the bounds, so one that takes packets has to keep what it
    // got in earlier calls.
    return done();
}
} // namespace

TEST(GNwPacketBufferTest, PacketWhoseFirstByteArrivesAloneNeedsThreeCalls)
{
    ScriptedSource src;
    std::vector<BYTE> p = RawPacket(40, 7);
    src.chunks.push_back({p[0]});
    src.chunks.push_back(std::vector<BYTE>(p.begin() + 1, p.end()));
    GNwPacketBuffer buffer;
    int r = 0;
    EXPECT_EQ(buffer.Receive(src, r), nullptr);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(buffer.Receive(src, r), nullptr);
    EXPECT_EQ(r, 22);
    GNwPacket* pPacket = buffer.Receive(src, r);
    ASSERT_NE(pPacket, nullptr);
    EXPECT_EQ(r, 17);
    EXPECT_EQ(pPacket->TotalLength(), 40);
    // With nothing held it asks for 32791 bytes and gets 1, too few for the two length bytes. It
    // then asks for 22, holds 23, reads the length 40 and asks for the missing 17, so that it
    // takes nothing of a following packet.
    EXPECT_EQ(src.asked, (std::vector<int>{32791, 22, 17}));
}

TEST(GNwPacketBufferTest, PacketsArrivingInOneReadComeOutOnePerCallWithoutFurtherReads)
{
    ScriptedSource src;
    std::vector<BYTE> all;
    for (int n : {22, 100, 30})
    {
        std::vector<BYTE> p = RawPacket(n, BYTE(n));
        all.insert(all.end(), p.begin(), p.end());
    }
    // The three packets come as one chunk of 152 bytes; the first call reads them all, and later
    // calls have to serve from the buffer before they ask the source again.
    src.chunks.push_back(all);
    GNwPacketBuffer buffer;
    int r = 0;
    for (int n : {22, 100, 30})
    {
        GNwPacket* p = buffer.Receive(src, r);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->TotalLength(), n);
        EXPECT_EQ(p->Header()[n - 1], BYTE(n));
    }
    EXPECT_EQ(src.asked.size(), 1u);
}

TEST(GNwPacketBufferTest, LengthOutsideThePacketRangeEmptiesTheBuffer)
{
    // The range is 22 to 32790, a bare header up to a payload of 32768, so 21 and 32791 lie just
    // outside. After a bad length the start of the next packet is unknown, so the bytes held are
    // of no use and End() goes back to 0.
    for (int iLength : {0, 21, 32791, 65535})
    {
        ScriptedSource src;
        std::vector<BYTE> b(64, 0);
        b[0] = BYTE(iLength);
        b[1] = BYTE(iLength >> 8);
        src.chunks.push_back(b);
        GNwPacketBuffer buffer;
        int r = 0;
        EXPECT_EQ(buffer.Receive(src, r), nullptr) << iLength;
        EXPECT_EQ(r, int(GNwPacketBuffer::RESULT_BAD_LENGTH)) << iLength;
        EXPECT_EQ(buffer.End(), 0) << iLength;
    }
}

TEST(GNwTCPSocketTest, BudgetsAreTheBandwidthShares)
{
    GNwTCPSocket s(0, 0, 0, 0, 0, 0, 500000, 0);
    // Shares of 30, 10, 20, 20, 10 and 10 percent, which add up to the whole 500000.
    const int kExpected[6] = {150000, 50000, 100000, 100000, 50000, 50000};
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(s.Budget(t), kExpected[t]) << t;
}

TEST(GNwTCPSocketTest, SendWhileConnectingDeletesAllButSystemPackets)
{
    GNwTCPSocket s(0, 0, 0, 0, 0, 0, 500000, 0);
    // 0 means that the attempt is noted, not that a connection exists. Nothing polls it here, so
    // the state stays connecting for the whole test, and a second Connect is refused.
    ASSERT_EQ(s.Connect("127.0.0.1", 1, 0, FALSE), 0);
    EXPECT_EQ(s.SendPacket(MakePacket({1}), PT_GUARANTEED_ORDERED, TRUE, 0, 0), -1);
    EXPECT_EQ(s.SendPacket(MakePacket({1}), PT_SYSTEM_PACKET, FALSE, 0, 0), 0);
    // The system packet alone is counted; the refused one is gone and must not be used by the
    // caller.
    EXPECT_EQ(s.SendQueueCount(), 1);
    EXPECT_EQ(s.Connect("127.0.0.1", 1, 0, FALSE), -1);
}

TEST(GNwTCPSocketTest, ConnectionToAClosedPortTimesOutIntoTheFailedState)
{
    FakeClock clock;
    const int iPort = UnusedLoopbackPort();
    GNwTCPSocket s(0, 0, 0, 0, 0, 0, 500000, 0);
    ASSERT_EQ(s.Connect("127.0.0.1", iPort, 3, FALSE), 0);
    // Eight rounds move the clock by 8.8 seconds, past the limit of 3 given to Connect; a failed
    // connection object then refuses to connect again.
    for (int i = 0; i < 8 && s.GetState() == _GNwSocketBase::STATE_CONNECTING; ++i)
    {
        clock.Advance(1.1);
        s._PollConnect();
    }
    EXPECT_EQ(s.GetState(), _GNwSocketBase::STATE_FAILED);
    EXPECT_EQ(s.Connect("127.0.0.1", iPort, 3, FALSE), -1);
}

// The retry timer starts with the connection object: even with the port listening, the first attempt
// waits until a second has passed, however often it is polled.
TEST(GNwTCPSocketTest, TheFirstAttemptWaitsForTheRetryTimersSecond)
{
    FakeClock clock;
    const int iPort = UnusedLoopbackPort();
    auto Poll = [](GNwTCPSocket& s, int iMilliseconds)
    {
        // This deadline runs on real time, so polling for 200 milliseconds leaves the fake clock,
        // and with it the retry timer, where it was.
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
        while (s.GetState() == _GNwSocketBase::STATE_CONNECTING && std::chrono::steady_clock::now() < tEnd)
            s._PollConnect();
    };
    GNwTCPSocket listener(0, 0, 0, 0, 0, 0, 500000, 0);
    ASSERT_TRUE(listener.Bind("127.0.0.1", iPort));
    ASSERT_EQ(listener.Listen(), 0);
    GNwTCPSocket s(0, 0, 0, 0, 0, 0, 500000, 0);
    ASSERT_EQ(s.Connect("127.0.0.1", iPort, 0, FALSE), 0);
    Poll(s, 200);
    EXPECT_EQ(s.GetState(), _GNwSocketBase::STATE_CONNECTING);
    clock.Advance(1.1);
    Poll(s, 5000);
    EXPECT_EQ(s.GetState(), _GNwSocketBase::STATE_CONNECTED);
}

TEST(GNwTCPSocketTest, LoopbackPairExchangesThousandsOfRandomPacketsWithPartialSends)
{
    FakeClock clock;
    std::unique_ptr<LimitedTCPSocket> a, b;
    ASSERT_TRUE(MakeLoopbackPair(clock, a, b));
    std::mt19937 rng(1234);
    // The limit for a passes everything in about one of three sends and otherwise 0 to iRest - 1
    // bytes, so a also meets a full socket; the one for b passes at least one byte. iRest must not
    // be 0, as it's the divisor.
    a->m_Limit = [&rng](int iRest) { return int(rng() % 3) == 0 ? iRest : int(rng() % uint32_t(iRest)); };
    b->m_Limit = [&rng](int iRest) { return 1 + int(rng() % uint32_t(iRest)); };

    const int kCount = 3000;
    // a sends two guaranteed types at random, b one: each type arrives in its own order.
    std::vector<std::vector<BYTE>> sentA[2], sentB;
    // gotB is indexed by packet type, as sentA is: 0 for urgent, 1 for ordered. Order is promised
    // within a type only, so one merged list couldn't be compared.
    std::vector<std::vector<BYTE>> gotA, gotB[2];
    int iGotB = 0;
    std::uniform_int_distribution<int> size(0, 2000);
    int iQueuedA = 0, iQueuedB = 0;
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((int(gotA.size()) < kCount || iGotB < kCount) && std::chrono::steady_clock::now() < tEnd)
    {
        // Keep a bounded number of packets in flight per side.
        while (iQueuedA < kCount && a->SendQueueCount() < 50)
        {
            // Packets 0, 97, 194 and so on carry the largest payload; the others have 0 to 2000
            // bytes, so empty ones can occur too.
            std::vector<BYTE> p(size_t(iQueuedA % 97 == 0 ? 32768 : size(rng)));
            for (BYTE& x : p)
                x = BYTE(rng());
            int iType = int(rng() % 2) ? PT_GUARANTEED_ORDERED : PT_GUARANTEED_URGENT;
            sentA[iType].push_back(p);
            ASSERT_EQ(a->SendPacket(MakePacket(p), iType, TRUE, 0, 0), 0);
            ++iQueuedA;
        }
        while (iQueuedB < kCount && b->SendQueueCount() < 50)
        {
            std::vector<BYTE> p(size_t(size(rng)));
            for (BYTE& x : p)
                x = BYTE(rng());
            sentB.push_back(p);
            ASSERT_EQ(b->SendPacket(MakePacket(p), PT_GUARANTEED_ORDERED, TRUE, 0, 0), 0);
            ++iQueuedB;
        }
        a->_Send();
        b->_Send();
        a->_Receive();
        b->_Receive();
        while (GNwPacket* p = b->GetPacket(FALSE))
        {
            int iType = p->PacketType();
            EXPECT_TRUE(iType == PT_GUARANTEED_URGENT || iType == PT_GUARANTEED_ORDERED) << iType;
            // The comparison gives 0 or 1, so even an unexpected type stays inside the array and
            // the EXPECT above reports it.
            gotB[iType == PT_GUARANTEED_ORDERED].push_back(PayloadOf(*p));
            ++iGotB;
            delete p;
        }
        while (GNwPacket* p = a->GetPacket(FALSE))
        {
            gotA.push_back(PayloadOf(*p));
            delete p;
        }
        ASSERT_TRUE(a->IsConnected());
        ASSERT_TRUE(b->IsConnected());
    }
    ASSERT_EQ(iGotB, kCount);
    ASSERT_EQ(int(gotA.size()), kCount);
    for (int t = 0; t < 2; ++t)
    {
        // About 1500 of each type are expected; asking for more than 1000 guards against a run
        // that tested one type only.
        EXPECT_GT(sentA[t].size(), size_t(kCount / 3)) << "type " << t;
        ASSERT_EQ(gotB[t].size(), sentA[t].size()) << "type " << t;
        for (size_t i = 0; i < sentA[t].size(); ++i)
            ASSERT_EQ(gotB[t][i], sentA[t][i]) << "a to b, type " << t << ", packet " << i;
    }
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(gotA[size_t(i)], sentB[size_t(i)]) << "b to a, packet " << i;
    // More attempts than packets proves that some packets needed more than one send.
    EXPECT_GT(a->m_iAttempts, kCount);
}

TEST(GNwTCPSocketTest, PacketWhoseMaskedSequenceReadsZeroIsNotRenumberedOnItsSecondAttempt)
{
    FakeClock clock;
    std::unique_ptr<LimitedTCPSocket> a, b;
    ASSERT_TRUE(MakeLoopbackPair(clock, a, b));
    // The sequence number that the first packet's cipher word masks to 0.
    GNwEncryptor probe(GNwGetCipherConstants(0));
    const std::vector<BYTE> kPayload = {1, 2, 3, 4, 5, 6, 7, 8};
    // The field is masked with this word, so a number equal to its low 16 bits reads 0 once
    // enciphered. Code that took a 0 in the field to mean that no number was given yet would
    // number the packet a second time. 22 + 8 = 30 is the total length for which the word is
    // drawn.
    int iSeq = int(probe.NextWord(0, DWORD(22 + kPayload.size())) & 0xFFFF);
    // A valid number is at most 65529, and a plain number of 0 would not tell the two readings
    // apart.
    ASSERT_LT(iSeq, 65530);
    ASSERT_GT(iSeq, 0);
    // Both ends are moved together, so b expects iSeq next. The cipher states stay at their start,
    // where the first packet is ciphered.
    a->m_nTCPSendSeq = iSeq;
    b->m_nTCPLastReceived = iSeq - 1;
    int iCalls = 0;
    // The first send takes 5 bytes, so the packet has to be sent on after it was numbered and
    // enciphered.
    a->m_Limit = [&iCalls](int iRest) { return ++iCalls == 1 ? 5 : iRest; };
    ASSERT_EQ(a->SendPacket(MakePacket(kPayload), PT_GUARANTEED_ORDERED, TRUE, 0, 0), 0);
    GNwPacket* p = nullptr;
    // PumpUntil returns at the first non-null result, so p isn't overwritten by a later call.
    ASSERT_TRUE(PumpUntil(*a, *b, [&] { return (p = b->GetPacket(FALSE)) != nullptr; }));
    EXPECT_EQ(PayloadOf(*p), kPayload);
    EXPECT_EQ(b->m_nTCPLastReceived, iSeq);
    delete p;
}

namespace
{
struct RawPeer
{
    std::unique_ptr<GNwTCPSocket> server;
    std::unique_ptr<GNwSocket> raw;
};

// A server connection fed by a plain socket, so that tests write the bytes themselves.
bool MakeRawPeer(RawPeer& peer)
{
    // The listener is needed only until Accept has given the server connection, so it ends with
    // this function.
    GNwTCPSocket listener(0, 0, 0, 0, 0, 0, 500000, 0);
    if (!listener.Bind("127.0.0.1", 0) || listener.Listen() != 0)
        return false;
    peer.raw = std::make_unique<GNwSocket>(TRUE, FALSE, FALSE);
    if (peer.raw->Connect(GNwSockAddr("127.0.0.1", listener.LocalAddr().Port()), 2000) != 0)
        return false;
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!peer.server && std::chrono::steady_clock::now() < tEnd)
        peer.server.reset(listener.Accept());
    return peer.server != nullptr;
}

// Send may take a part, or 0 bytes while the socket is full, hence the loop. Nobody reads
// meanwhile, so this suits only data that the system's buffers can hold. A failed ASSERT leaves
// just this helper; the calling test goes on.
void WriteAll(GNwSocket& s, const std::vector<BYTE>& bytes)
{
    size_t iDone = 0;
    for (int i = 0; i < 10000 && iDone < bytes.size(); ++i)
    {
        int r = s.Send(bytes.data() + iDone, int(bytes.size() - iDone));
        ASSERT_GE(r, 0);
        iDone += size_t(r);
    }
    ASSERT_EQ(iDone, bytes.size());
}

// Pumps until the connection has received n packets or the bound is reached.
void ReceiveUntil(GNwTCPSocket& s, int n)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s.GetPacketsReceived() < n && s.IsConnected() && std::chrono::steady_clock::now() < tEnd)
    {
        Pf::SocketWaitReadable(s.GetSocket()->GetHandle(), 10);
        if (s._Receive() == -1)
            return;
    }
}

const GNwCipherConstants kTestSet = {{0x12345678u, 0x9ABCDEF1u, 0x0F1E2D3Cu, 0x4B5A6978u}};

// Sets the cipher numbers of kTestSet for one scope. Tests declare it before they make the peer,
// so that the connection is built with the same set as TestPacket uses.
class TestCipherSetting
{
  public:
    TestCipherSetting()
    {
        Pf::SetSetting("PACKET_CIPHER_TCP", "0x12345678 0x9ABCDEF1 0x0F1E2D3C 0x4B5A6978");
    }
    ~TestCipherSetting() { Pf::SetSetting("PACKET_CIPHER_TCP", ""); }
};

// The k-th packet of a sender with the test cipher set, plain type and payload.
std::vector<BYTE> TestPacket(int k, int iType, const std::vector<BYTE>& payload)
{
    // Packet k uses the states after k steps, so each packet can be made by itself, in any order.
    GNwEncryptor sender(kTestSet);
    sender.StepBoth(k);
    GNwPacket p(int(payload.size()));
    if (!payload.empty())
        std::memcpy(p.Payload(), payload.data(), payload.size());
    p.SetLength(int(payload.size()));
    p.SetPacketType(iType);
    p.SetPieceSize(int(payload.size()));
    p.SetSeqField(k);
    p.Encrypt(sender);
    p.SetCheckSum();
    return std::vector<BYTE>(p.Header(), p.Header() + p.TotalLength());
}
} // namespace

TEST(GNwTCPSocketTest, BadChecksumDropsThePacketWithCodeOneAndTheNextTickDeliversTheRest)
{
    TestCipherSetting setting;
    LogCapture capture;
    RawPeer peer;
    ASSERT_TRUE(MakeRawPeer(peer));
    std::vector<BYTE> bytes, bad = TestPacket(0, 1, {9, 9, 9});
    bad[bad.size() - 1] ^= 0x10;
    bytes = bad;
    for (int k = 1; k <= 2; ++k)
    {
        std::vector<BYTE> p = TestPacket(k, 1, {BYTE(k), BYTE(k)});
        bytes.insert(bytes.end(), p.begin(), p.end());
    }
    WriteAll(*peer.raw, bytes);
    g_iNetErrorCode = 0;
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (g_iNetErrorCode == 0 && std::chrono::steady_clock::now() < tEnd)
    {
        Pf::SocketWaitReadable(peer.server->GetSocket()->GetHandle(), 10);
        peer.server->_Receive();
    }
    EXPECT_EQ(g_iNetErrorCode, 1);
    EXPECT_TRUE(capture.Saw("Check CheckSum Error"));
    // The pass ends at the bad packet, so packets 1 and 2 are left for a later call even if their
    // bytes have already arrived. The bad one isn't deciphered, so the receiver's steps don't
    // move.
    EXPECT_EQ(peer.server->GetPacketsReceived(), 0);
    EXPECT_TRUE(peer.server->IsConnected());
    g_iNetErrorCode = 0;
    // Packet 1 now comes as a gap of one after -1, which Decrypt accepts by skipping a step.
    ReceiveUntil(*peer.server, 2);
    for (int k = 1; k <= 2; ++k)
    {
        GNwPacket* p = peer.server->GetPacket(FALSE);
        ASSERT_NE(p, nullptr) << k;
        EXPECT_EQ(PayloadOf(*p), (std::vector<BYTE>{BYTE(k), BYTE(k)}));
        delete p;
    }
    EXPECT_EQ(g_iNetErrorCode, 0);
}

TEST(GNwTCPSocketTest, HostileHeadersAreRefusedWithTheirErrorCodes)
{
    struct Case
    {
        const char* pName;
        std::vector<BYTE> bytes;
        int iCode;
        bool bStaysConnected;
    };
    TestCipherSetting setting;
    std::vector<BYTE> shortLength = TestPacket(0, 1, {1, 2, 3});
    shortLength[0] = 10;
    std::vector<BYTE> longLength(40, 0);
    longLength[0] = 0xFF;
    longLength[1] = 0xFF;
    // Both copies have number 0; the second is refused because 0 is then the last one received.
    std::vector<BYTE> duplicate = TestPacket(0, 1, {1});
    std::vector<BYTE> second = TestPacket(0, 1, {1});
    duplicate.insert(duplicate.end(), second.begin(), second.end());
    // An unknown type or a repeated number costs one packet, since the length still shows where
    // the next begins. A length of 10 or 65535 loses that border, so the connection has to close.
    const Case kCases[] = {
        {"packet type 7", TestPacket(0, 7, {1, 2}), 3, true},
        {"packet type 127", TestPacket(0, 127, {1, 2}), 3, true},
        {"length below the header", shortLength, 3, false},
        {"length above the largest packet", longLength, 3, false},
        {"duplicate sequence number", duplicate, 2, true},
    };
    for (const Case& c : kCases)
    {
        LogCapture capture;
        RawPeer peer;
        ASSERT_TRUE(MakeRawPeer(peer)) << c.pName;
        WriteAll(*peer.raw, c.bytes);
        g_iNetErrorCode = 0;
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (g_iNetErrorCode == 0 && std::chrono::steady_clock::now() < tEnd)
        {
            Pf::SocketWaitReadable(peer.server->GetSocket()->GetHandle(), 10);
            peer.server->_Receive();
        }
        EXPECT_EQ(g_iNetErrorCode, c.iCode) << c.pName;
        EXPECT_EQ(bool(peer.server->IsConnected()), c.bStaysConnected) << c.pName;
        // The first of two duplicates is delivered; the caller owns it.
        std::unique_ptr<GNwPacket> pLeft(peer.server->GetPacket(FALSE));
        EXPECT_EQ(pLeft == nullptr || c.iCode == 2, true) << c.pName;
        EXPECT_FALSE(capture.Messages().empty()) << c.pName;
        g_iNetErrorCode = 0;
    }
}

TEST(GNwTCPSocketTest, PeerCloseResetsTheConnection)
{
    RawPeer peer;
    ASSERT_TRUE(MakeRawPeer(peer));
    peer.raw.reset();
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (peer.server->IsConnected() && std::chrono::steady_clock::now() < tEnd)
    {
        Pf::SocketWaitReadable(peer.server->GetSocket()->GetHandle(), 10);
        peer.server->_Receive();
    }
    EXPECT_FALSE(peer.server->IsConnected());
    // -3 is the code that GNwSocket::Receive gives for an orderly close by the peer.
    EXPECT_EQ(peer.server->GetLastError(), -3);
}

TEST(GNwTCPSocketTest, GetPacketAlternatesBetweenTypesFromTheRememberedStart)
{
    FakeClock clock;
    std::unique_ptr<LimitedTCPSocket> a, b;
    ASSERT_TRUE(MakeLoopbackPair(clock, a, b));
    for (int i = 0; i < 2; ++i)
    {
        a->SendPacket(MakePacket({BYTE(10 + i)}), PT_GUARANTEED_ORDERED, TRUE, 0, 0);
        a->SendPacket(MakePacket({BYTE(20 + i)}), PT_NOT_GUARANTEED, TRUE, 0, 0);
    }
    // All four have to be waiting before the first is taken, so that the choice of type is up to
    // GetPacket. Emptying one type first would give 10, 11, 20, 21.
    ASSERT_TRUE(PumpUntil(*a, *b, [&] { return b->ReceiveQueueCount() == 4; }));
    std::vector<int> order;
    while (GNwPacket* p = b->GetPacket(FALSE))
    {
        order.push_back(p->Payload()[0]);
        delete p;
    }
    EXPECT_EQ(order, (std::vector<int>{10, 20, 11, 21}));
}

TEST(GNwTCPSocketTest, FullSendBufferIsToleratedUntilTheLimitAndForgottenOnceBytesFlowAgain)
{
    FakeClock clock;
    std::unique_ptr<LimitedTCPSocket> a, b;
    ASSERT_TRUE(MakeLoopbackPair(clock, a, b));
    LogCapture capture;
    bool bFull = true;
    // The flag is captured by reference, so changing it below fills or frees the socket at once.
    a->m_Limit = [&bFull](int iRest) { return bFull ? 0 : iRest; };
    g_iNetErrorCode = 0;
    a->SendPacket(MakePacket({1}), PT_GUARANTEED_ORDERED, FALSE, 0, 0);
    EXPECT_EQ(a->_Send(), -7);
    EXPECT_EQ(g_iNetErrorCode, 5);
    EXPECT_TRUE(a->IsBufferFull());
    EXPECT_TRUE(capture.Saw("GNwTCPSocket::_Send(), first time when send buffer full\n"));
    clock.Advance(10);
    EXPECT_EQ(a->_Send(), -7);
    EXPECT_TRUE(a->IsConnected());
    // The socket takes bytes again: the stall is over.
    bFull = false;
    EXPECT_EQ(a->_Send(), 0);
    EXPECT_FALSE(a->IsBufferFull());
    // A new stall long after the first is measured from its own start.
    clock.Advance(1000);
    bFull = true;
    a->SendPacket(MakePacket({2}), PT_GUARANTEED_ORDERED, FALSE, 0, 0);
    EXPECT_EQ(a->_Send(), -7);
    // More than 1000 seconds have passed since the first stall, so an old start time would have
    // closed the connection here.
    EXPECT_TRUE(a->IsConnected());
    // 181 seconds after the start of the new stall the limit is passed, and the next _Send closes
    // the connection.
    clock.Advance(181);
    EXPECT_EQ(a->_Send(), -7);
    EXPECT_FALSE(a->IsConnected());
    EXPECT_EQ(a->GetLastError(), -7);
    EXPECT_TRUE(capture.Saw("GNwTCPSocket::_Send(), close send buffer full sockets.\n"));
    g_iNetErrorCode = 0;
}

TEST(GNwTCPSocketTest, TwoHundredWaitingPacketsWithNothingAcceptedCloseTheConnection)
{
    FakeClock clock;
    std::unique_ptr<LimitedTCPSocket> a, b;
    ASSERT_TRUE(MakeLoopbackPair(clock, a, b));
    a->m_Limit = [](int) { return 0; };
    // The clock isn't moved: 200 waiting packets close the connection by number, not by time, with
    // -9 instead of -7, and the closing empties the queue.
    for (int i = 0; i < 200; ++i)
        a->SendPacket(MakePacket({1}), PT_GUARANTEED_ORDERED, FALSE, 0, 0);
    g_iNetErrorCode = 0;
    EXPECT_EQ(a->_Send(), -9);
    EXPECT_EQ(g_iNetErrorCode, 6);
    EXPECT_FALSE(a->IsConnected());
    EXPECT_EQ(a->GetLastError(), -9);
    EXPECT_EQ(a->SendQueueCount(), 0);
    g_iNetErrorCode = 0;
}

TEST(GNwTCPSocketTest, RunDeletesMarkedClosedConnections)
{
    int iBefore = int(GNwTCPSocket::List().size());
    // Allocated with new because Run deletes it; p must not be used after that call.
    GNwTCPSocket* p = new GNwTCPSocket(0, 0, 0, 0, 0, 0, 500000, 0);
    p->SetDeleteMark(TRUE);
    EXPECT_EQ(int(GNwTCPSocket::List().size()), iBefore + 1);
    GNwTCPSocket::Run(TRUE, TRUE);
    EXPECT_EQ(int(GNwTCPSocket::List().size()), iBefore);
}

TEST(GNwTCPSocketTest, SendSequenceNumbersRunTo65529ThenStartAgainAtZero)
{
    GNwTCPSocket s(0, 0, 0, 0, 0, 0, 500000, 0);
    // Both counters are drawn in turn, which also shows that one doesn't advance the other.
    for (int i = 0; i < GNW_SEQ_RANGE; ++i)
    {
        ASSERT_EQ(s.NextSendSeq(), i);
        ASSERT_EQ(s.NextUDPSendSeq(), i);
    }
    EXPECT_EQ(s.NextSendSeq(), 0);
    EXPECT_EQ(s.NextUDPSendSeq(), 0);
    EXPECT_EQ(s.NextSendSeq(), 1);
}

TEST(GNwTCPSocketTest, ConnectedConnectionRefusesToListen)
{
    GNwTCPSocket s(0, 0, 0, 0, 0, 0, 500000, 0);
    s.SetState(_GNwSocketBase::STATE_CONNECTED);
    DebugLogFile log;
    EXPECT_EQ(s.Listen(), -1);
    EXPECT_EQ(s.GetState(), _GNwSocketBase::STATE_CONNECTED);
    EXPECT_EQ(log.Text(), "GNwTCPSocket : Cannot listen an already connected socket\n");
}

namespace
{
size_t CountOf(const std::string& sText, const std::string& sLine)
{
    size_t n = 0;
    // Searching on from pos + 1 also counts overlapping matches.
    for (size_t pos = sText.find(sLine); pos != std::string::npos; pos = sText.find(sLine, pos + 1))
        ++n;
    return n;
}

// Writes the bytes while the connection takes them in, until it has received iCount packets or closes.
void WriteWhileReceiving(RawPeer& peer, const std::vector<BYTE>& bytes, int iCount)
{
    // Writing and reading alternate because the whole data, up to 140 * 32790 = 4590600 bytes, may
    // not fit in the socket buffers, and WriteAll would then stop short.
    size_t iDone = 0;
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (peer.server->IsConnected() && peer.server->GetPacketsReceived() < iCount &&
           std::chrono::steady_clock::now() < tEnd)
    {
        if (iDone < bytes.size())
        {
            int r = peer.raw->Send(bytes.data() + iDone, int(bytes.size() - iDone));
            // A failed send is to be expected once the connection has closed; the caller judges
            // the outcome.
            if (r < 0)
                return;
            iDone += size_t(r);
        }
        Pf::SocketWaitReadable(peer.server->GetSocket()->GetHandle(), 1);
        peer.server->_Receive();
    }
}
} // namespace

TEST(GNwTCPSocketTest, ReceiveChannelsThatMustTakeNoMoreCloseTheConnectionWithTheirCodeAndOneLine)
{
    struct Case
    {
        const char* pName;
        int iType;
        int iCount;
        int iPayload;
        int iCode;
        const char* pLine;
    };
    // Nothing calls GetPacket, so what arrives stays unread. 1100 packets of one byte pass the
    // limit of 1024 by number; 140 packets of 32768 bytes are few, but hold 4587520 bytes
    // together.
    const Case kCases[] = {
        {"guaranteed packets past the unread bound", PT_GUARANTEED_ORDERED, 1100, 1,
         _GNwSocketBase::ERROR_RECEIVE_OVERFLOW,
         "1024 guaranteed packets unread, closing the connection (code -11)"},
        {"more bytes unread than a connection holds", PT_NOT_GUARANTEED, 140, 32768,
         _GNwSocketBase::ERROR_RECEIVE_HOLD,
         "bytes held in received packets, closing the connection (code -10)"},
    };
    for (const Case& c : kCases)
    {
        TestCipherSetting setting;
        RawPeer peer;
        ASSERT_TRUE(MakeRawPeer(peer)) << c.pName;
        DebugLogFile log;
        std::vector<BYTE> bytes;
        // One encryptor serves the whole run, so each Encrypt leaves it at the step for the next
        // k.
        GNwEncryptor sender(kTestSet);
        for (int k = 0; k < c.iCount; ++k)
        {
            GNwPacket p(c.iPayload);
            p.SetPacketType(c.iType);
            p.SetPieceSize(c.iPayload);
            p.SetSeqField(k);
            p.Encrypt(sender);
            p.SetCheckSum();
            bytes.insert(bytes.end(), p.Header(), p.Header() + p.TotalLength());
        }
        WriteWhileReceiving(peer, bytes, c.iCount);
        EXPECT_FALSE(peer.server->IsConnected()) << c.pName;
        EXPECT_EQ(peer.server->GetLastError(), c.iCode) << c.pName;
        EXPECT_EQ(peer.server->ReceiveQueueCount(), 0) << c.pName;
        EXPECT_EQ(CountOf(log.Text(), c.pLine), 1u) << c.pName << "\n" << log.Text().substr(0, 2000);
    }
}

TEST(GNwTCPSocketTest, LinesAPeerCanRepeatAtWillGiveOneLineThenACount)
{
    struct Case
    {
        const char* pName;
        bool bBadChecksum;
        int iType;
        const char* pLine;
        const char* pCount;
    };
    const Case kCases[] = {
        {"system packets", false, PT_SYSTEM_PACKET,
         "_GNwSocketBase: system packet on the TCP stream dropped\n",
         "_GNwSocketBase: system packet dropped: 4 more times\n"},
        {"bad checksums", true, PT_GUARANTEED_ORDERED, "Check CheckSum Error Check CheckSum Error",
         "Check CheckSum Error: 4 more times\n"},
    };
    for (const Case& c : kCases)
    {
        FakeClock clock;
        TestCipherSetting setting;
        RawPeer peer;
        ASSERT_TRUE(MakeRawPeer(peer)) << c.pName;
        DebugLogFile log;
        std::vector<BYTE> bytes;
        // Each packet is 22 + 1 = 23 bytes, so the cut after five is at byte 115. The first logs
        // its line and the next four are only counted; the sixth, past the period, gives the count
        // of 4 and a full line again.
        for (int k = 0; k < 6; ++k)
        {
            std::vector<BYTE> p = TestPacket(k, c.iType, {BYTE(k)});
            if (c.bBadChecksum)
                p[6] ^= 1;
            bytes.insert(bytes.end(), p.begin(), p.end());
        }
        // Five now, the sixth after the period.
        WriteAll(*peer.raw, std::vector<BYTE>(bytes.begin(), bytes.begin() + 5 * 23));
        // Each bad checksum ends the pass, so five passes at least.
        for (int i = 0;
             i < 200 && peer.server->GetPacketsReceived() +
                                int(CountOf(log.Text(), "GNwPacket::CheckCheckSum(), checksum fail")) <
                            5;
             ++i)
        {
            Pf::SocketWaitReadable(peer.server->GetSocket()->GetHandle(), 10);
            peer.server->_Receive();
        }
        EXPECT_EQ(CountOf(log.Text(), c.pLine), 1u) << c.pName << "\n" << log.Text();
        clock.Advance(61);
        WriteAll(*peer.raw, std::vector<BYTE>(bytes.begin() + 5 * 23, bytes.end()));
        for (int i = 0; i < 200 && log.Text().find(c.pCount) == std::string::npos; ++i)
        {
            Pf::SocketWaitReadable(peer.server->GetSocket()->GetHandle(), 10);
            peer.server->_Receive();
        }
        EXPECT_NE(log.Text().find(c.pCount), std::string::npos) << c.pName << "\n" << log.Text();
        EXPECT_EQ(CountOf(log.Text(), c.pLine), 2u) << c.pName << "\n" << log.Text();
        EXPECT_TRUE(peer.server->IsConnected()) << c.pName;
        g_iNetErrorCode = 0;
    }
}

TEST(GNwTCPSocketTest, PacketThatHasItsSequenceNumberGoesOutBeforeAnyPacketOfAnotherType)
{
    // The first attempt of the type-1 packet takes its number and hands the socket 0 or 5 bytes; a type-0
    // packet queued then must not overtake it on the stream.
    for (int iFirstAttempt : {0, 5})
    {
        FakeClock clock;
        std::unique_ptr<LimitedTCPSocket> a, b;
        ASSERT_TRUE(MakeLoopbackPair(clock, a, b));
        int iCalls = 0;
        a->m_Limit = [&iCalls, iFirstAttempt](int iRest) { return ++iCalls == 1 ? iFirstAttempt : iRest; };
        g_iNetErrorCode = 0;
        ASSERT_EQ(a->SendPacket(MakePacket({1, 1, 1, 1, 1, 1, 1, 1}), PT_GUARANTEED_ORDERED, TRUE, 0, 0), 0);
        ASSERT_EQ(a->SendPacket(MakePacket({0}), PT_GUARANTEED_URGENT, FALSE, 0, 0), 0);
        // A socket that took nothing gave code 5; only a broken stream would give another.
        g_iNetErrorCode = 0;
        std::vector<int> got;
        ASSERT_TRUE(PumpUntil(*a, *b,
                              [&]
                              {
                                  while (GNwPacket* p = b->GetPacket(FALSE))
                                  {
                                      got.push_back(p->PacketType());
                                      delete p;
                                  }
                                  // A closed connection ends the wait at once instead of running
                                  // into the time limit.
                                  return got.size() == 2 || !b->IsConnected();
                              }))
            << iFirstAttempt;
        // Had the type-0 packet gone first, it would carry number 1, and the other packet's 0
        // would be refused as old. With 5 bytes already sent it would also land inside the other
        // packet and break the stream.
        EXPECT_TRUE(b->IsConnected()) << iFirstAttempt;
        EXPECT_EQ(g_iNetErrorCode, 0) << iFirstAttempt;
        EXPECT_EQ(got.size(), 2u) << iFirstAttempt;
        g_iNetErrorCode = 0;
    }
}
