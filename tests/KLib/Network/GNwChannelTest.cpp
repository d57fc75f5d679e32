/*
 * Checks the send and receive channels against a scripted connection, without opening a socket. On
 * the send side a test queues packets with Send and pushes them with _Send and a byte budget; the
 * channel hands each packet to the connection's _SendPacket, whose scripted result decides whether
 * the packet leaves the queue, stays with an offset or fails. On the receive side pieces go in
 * through PutPacket and finished packets come out through GetPacket. Results are read from the
 * recorded sends, the packet counts, the close request, the global network error code and the
 * debug log. Where age matters, a fake clock is moved by hand, and it has to exist before the
 * packets whose age it decides.
 */
#include "KLib/Network/GNwChannel.h"

#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/Utility/GUtStream.h"
#include "support/DebugLogFile.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// A connection that records what the channels hand it; accept(rest) says how many bytes it takes.
class FakeOwner : public _GNwSocketBase
{
  public:
    float GetLatency() override { return fLatency; }
    void OnError(int iCode) override
    {
        // Records the code and goes to STATE_IDLE, so a test that needs a connected owner after an
        // error has to set the state again.
        errors.push_back(iCode);
        m_nState = STATE_IDLE;
    }
    int _SendPacket(GNwPacket* pPacket, BOOL bTCP, int iOffset) override
    {
        // The offset counts from the start of the whole packet, header included, so the rest
        // shrinks as earlier pushes are taken.
        int iRest = pPacket->TotalLength() - iOffset;
        // An empty accept takes the whole rest; a test returns to that by assigning nullptr.
        int r = accept ? accept(iRest) : iRest;
        sends.push_back({pPacket->MessageNo(), bTCP != 0, iOffset, r});
        return r;
    }
    struct Sent
    {
        int iMessageNo;
        bool bTCP;
        int iOffset;
        int iResult;
    };
    // The connection deletes its channels.
    GNwReceiveChannel* Adopt(int iType, GNwReceiveChannel* p)
    {
        // The owner is set before the channel goes into its slot. An adopted channel must not also
        // be held by a unique_ptr, or it would be deleted twice.
        p->SetOwner(this);
        m_apReceiveChannel[iType] = p;
        return p;
    }
    std::function<int(int)> accept;
    std::vector<Sent> sends;
    std::vector<int> errors;
    float fLatency = 0.0f;
};

// Returns a raw pointer because the send channel takes the packet over; the tests never delete a
// packet they have queued. The total length is the payload plus 22 bytes of header, which is why
// payloads are written as 8000 - 22 below.
GNwPacket* Packet(int iPayload, int iType = PT_GUARANTEED_ORDERED)
{
    GNwPacket* p = new GNwPacket(iPayload);
    p->SetLength(iPayload);
    p->SetPacketType(iType);
    return p;
}

// A received piece of a message.
std::unique_ptr<GNwPacket> Piece(int iMessageNo, int iCount, int iIndex, int iSize, int iPayload,
                                 int iType = 1)
{
    // The caller keeps the piece. Most tests pass a temporary that dies at the end of the
    // statement, so PutPacket has to copy what it wants to hold.
    std::unique_ptr<GNwPacket> p(new GNwPacket(iPayload));
    p->SetLength(iPayload);
    p->SetPacketType(iType);
    p->SetMessageNo(iMessageNo);
    p->SetPieceCount(iCount);
    p->SetPieceIndex(iIndex);
    p->SetPieceSize(iSize);
    return p;
}

// For channels that stay outside the connection's own slots. The owner must be declared before the
// result, so that the channel, which refers to it, is destroyed first.
template <typename Channel> std::unique_ptr<Channel> Owned(FakeOwner& owner, Channel* p)
{
    p->SetOwner(&owner);
    return std::unique_ptr<Channel>(p);
}
} // namespace

TEST(GNwChannelTest, BudgetIsTestedBeforeEachPacketSoTheLastMayOvershoot)
{
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPSendChannel);
    for (int i = 0; i < 10; ++i)
        ch->Send(Packet(8000 - 22), 500);
    // After six packets 48000 bytes are counted, still below 50000, so a seventh goes out and the
    // sum ends at 56000. The eighth is not tried.
    EXPECT_EQ(ch->_Send(50000), 7 * 8000);
    EXPECT_EQ(owner.sends.size(), 7u);
    EXPECT_EQ(ch->PacketCount(), 3);
}

TEST(GNwChannelTest, PartlySentFrontPacketResumesFromItsOffset)
{
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPSendChannel);
    ch->Send(Packet(300 - 22), 500);
    ch->Send(Packet(50), 500);
    // The first call takes 100 bytes of the 300 and later calls take all they are offered.
    bool bFirst = true;
    owner.accept = [&bFirst](int iRest)
    {
        if (bFirst)
        {
            bFirst = false;
            return 100;
        }
        return iRest;
    };
    // The return value counts the whole packet although only 100 bytes went out. The push also
    // stops here: the second packet is not offered behind an unfinished one, since its bytes would
    // land in the middle of the first on the stream.
    EXPECT_EQ(ch->_Send(100000), 300);
    EXPECT_EQ(ch->ResumeOffset(), 100);
    // The resumed packet is counted at its full 300 again, not at the 200 left, and the second
    // adds 50 + 22 = 72.
    EXPECT_EQ(ch->_Send(100000), 300 + 72);
    ASSERT_EQ(owner.sends.size(), 3u);
    EXPECT_EQ(owner.sends[1].iOffset, 100);
    EXPECT_EQ(owner.sends[2].iOffset, 0);
    EXPECT_EQ(ch->PacketCount(), 0);
}

// A socket that takes 0 bytes is not a failure of the connection: the packets stay queued and the
// result tells how bad the backlog is. Up to 199 waiting gives -7 with error code 5; from 200 on
// it is -9 with code 6.
TEST(GNwChannelTest, SocketTakingNothingGivesFullBufferOrTooManyWaiting)
{
    struct Case
    {
        int iQueued;
        int iResult;
        int iCode;
    };
    const Case kCases[] = {{1, -7, 5}, {199, -7, 5}, {200, -9, 6}, {250, -9, 6}};
    for (const Case& c : kCases)
    {
        FakeOwner owner;
        owner.accept = [](int) { return 0; };
        auto ch = Owned(owner, new GNwTCPSendChannel);
        for (int i = 0; i < c.iQueued; ++i)
            ch->Send(Packet(10), 500);
        // The error code is global, so it is reset before each case, and once more after the loop
        // to leave nothing for later tests.
        g_iNetErrorCode = 0;
        EXPECT_EQ(ch->_Send(100000), c.iResult) << c.iQueued;
        EXPECT_EQ(g_iNetErrorCode, c.iCode) << c.iQueued;
        EXPECT_EQ(ch->PacketCount(), c.iQueued) << c.iQueued;
    }
    g_iNetErrorCode = 0;
}

TEST(GNwChannelTest, SendFailureClosesThroughTheOwnerOnTcpAndFailsTheConnectionOnUdp)
{
    FakeOwner owner;
    owner.accept = [](int) { return -1; };
    auto tcp = Owned(owner, new GNwTCPSendChannel);
    tcp->Send(Packet(10), 500);
    // On TCP the socket's -1 is returned as it is and also reaches the owner's OnError.
    EXPECT_EQ(tcp->_Send(1000), -1);
    EXPECT_EQ(owner.errors, (std::vector<int>{-1}));
    auto udp = Owned(owner, new GNwRUDPNotGuaranteedSendChannel);
    udp->Send(Packet(10), 65536);
    // The TCP failure above left the owner idle. Starting from connected shows that the failed
    // state comes from the UDP push.
    owner.SetState(_GNwSocketBase::STATE_CONNECTED);
    // UDP returns its own code, -5, and sets the state to failed.
    EXPECT_EQ(udp->_Send(1000), -5);
    EXPECT_EQ(owner.GetState(), int(_GNwSocketBase::STATE_FAILED));
    EXPECT_FALSE(owner.sends.back().bTCP);
}

TEST(GNwChannelTest, MessageNumbersRunTo65530ThenStartAgain)
{
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPSendChannel);
    // There are 65531 different numbers, 0 to 65530, so 65532 packets are the fewest that show the
    // first number coming round again.
    for (int i = 0; i < 65532; ++i)
        ch->Send(Packet(0), 500);
    // Empty packets count 22 bytes each, about 1.4 million together, so this budget lets one push
    // empty the queue.
    ch->_Send(1 << 30);
    ASSERT_EQ(owner.sends.size(), 65532u);
    EXPECT_EQ(owner.sends[65530 - 1].iMessageNo, 65529);
    EXPECT_EQ(owner.sends[65530].iMessageNo, 65530);
    EXPECT_EQ(owner.sends[65531].iMessageNo, 0);
}

TEST(GNwChannelTest, NewerMessageNumberFollowsTheCircle)
{
    struct Case
    {
        int a, b;
        BOOL bNewer;
    };
    // A number is newer when it lies 1 to 32765 steps ahead on a circle of 65531. From 65530 to 0
    // is one step, so 0 is newer; 32766 ahead of 0 is past half the circle and counts as older.
    const Case kCases[] = {{5, 4, TRUE},      {4, 5, FALSE},     {4, 4, FALSE},   {0, 65530, TRUE},
                           {65530, 0, FALSE}, {32766, 0, FALSE}, {32765, 0, TRUE}};
    for (const Case& c : kCases)
        EXPECT_EQ(GNwIsNewerMessageNo(c.a, c.b), c.bNewer) << c.a << " vs " << c.b;
}

TEST(GNwChannelTest, MostRecentQueueingDeletesTheOlderPackets)
{
    DebugLogFile log;
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPMostRecentSendChannel);
    ch->Send(Packet(10, 5), 500);
    // The first packet has not started to go out, so the second replaces it at once, in Send and
    // not at the next push.
    ch->Send(Packet(10, 5), 500);
    EXPECT_EQ(ch->PacketCount(), 1);
    EXPECT_NE(log.Text().find("GNwTCPMostRecentSendChannel::Send, delete 1 obselete packets\n"),
              std::string::npos);
}

TEST(GNwChannelTest, MostRecentQueueingKeepsAPacketAlreadyPartlyOnTheStream)
{
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPMostRecentSendChannel);
    ch->Send(Packet(100, 5), 500);
    // Takes 30 of the 122 bytes, which leaves the first packet unfinished at the front.
    owner.accept = [](int) { return 30; };
    ch->_Send(1000);
    // The unfinished packet has to survive although a newer one exists: the far end has already
    // read its start, and dropping the rest would make it read the next packet's bytes as the
    // remainder.
    ch->Send(Packet(10, 5), 500);
    EXPECT_EQ(ch->PacketCount(), 2);
    owner.accept = nullptr;
    // The old packet goes on from byte 30 and only then does message 1 follow.
    ch->_Send(1000);
    ASSERT_EQ(owner.sends.size(), 3u);
    EXPECT_EQ(owner.sends[1].iOffset, 30);
    EXPECT_EQ(owner.sends[2].iMessageNo, 1);
}

TEST(GNwChannelTest, TimeCriticalPacketPastItsLifetimeIsDeletedUnsent)
{
    FakeClock clock;
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPTimeCriticalSendChannel);
    GNwPacket* p = Packet(10, 3);
    p->SetLifetime(2);
    ch->Send(p, 500);
    // An age of 3 against a lifetime of 2 makes the packet stale before its first push.
    clock.Advance(3);
    // The deleted packet is still charged to the budget at 10 + 22 = 32 bytes, although nothing
    // reached the owner.
    EXPECT_EQ(ch->_Send(1000), 32);
    EXPECT_TRUE(owner.sends.empty());
    EXPECT_EQ(ch->PacketCount(), 0);

    GNwPacket* q = Packet(10, 3);
    q->SetLifetime(5);
    ch->Send(q, 500);
    // Age 2 is below the lifetime of 5, so this packet goes out.
    clock.Advance(2);
    ch->_Send(1000);
    ASSERT_EQ(owner.sends.size(), 1u);
}

TEST(GNwChannelTest, TimeCriticalPacketPartlyOnTheStreamIsFinishedNextPush)
{
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPTimeCriticalSendChannel);
    GNwPacket* p = Packet(100, 3);
    p->SetLifetime(5);
    ch->Send(p, 500);
    owner.accept = [](int) { return 40; };
    ch->_Send(1000);
    // After 40 of 122 bytes the packet stays queued with its offset, and the next push sends the
    // other 82.
    EXPECT_EQ(ch->PacketCount(), 1);
    owner.accept = nullptr;
    ch->_Send(1000);
    ASSERT_EQ(owner.sends.size(), 2u);
    EXPECT_EQ(owner.sends[1].iOffset, 40);
    EXPECT_EQ(ch->PacketCount(), 0);
}

// On TCP the choice is made when reading: PutPacket accepts all three, and GetPacket deletes
// messages 0 and 1 and returns 2.
TEST(GNwChannelTest, TcpMostRecentReceiveYieldsOnlyTheNewest)
{
    DebugLogFile log;
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPMostRecentReceiveChannel);
    for (int i = 0; i < 3; ++i)
        ch->PutPacket(*Piece(i, 1, 0, 4, 4, 5));
    std::unique_ptr<GNwPacket> p(ch->GetPacket());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MessageNo(), 2);
    EXPECT_EQ(ch->GetPacket(), nullptr);
    EXPECT_NE(log.Text().find("GNwTCPMostRecentReceiveChannel::GetPacket, delete 2 obselete packets\n"),
              std::string::npos);
}

TEST(GNwChannelTest, UdpMostRecentReceiveIgnoresOlderNumbers)
{
    FakeOwner owner;
    auto ch = Owned(owner, new GNwRUDPMostRecentReceiveChannel(20, 120));
    EXPECT_TRUE(ch->PutPacket(*Piece(40, 1, 0, 4, 4, 5)));
    // Datagrams can arrive out of order, so the number is compared on arrival. Message 39 is
    // refused even though 40 is still unread.
    EXPECT_FALSE(ch->PutPacket(*Piece(39, 1, 0, 4, 4, 5)));
    std::unique_ptr<GNwPacket> p(ch->GetPacket());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MessageNo(), 40);
    EXPECT_EQ(ch->GetPacket(), nullptr);
    EXPECT_EQ(ch->PacketCount(), 0);
}

TEST(GNwChannelTest, PiecesThatCannotFormOnePacketAreRefused)
{
    struct Case
    {
        const char* pName;
        int iCount, iIndex, iSize, iPayload;
    };
    // Each case breaks one rule: 1 to 8 pieces, an index below the count, at most 32768 bytes for
    // count times piece size, and a payload no larger than the piece size. The fourth case is just
    // over, as 8 * 4097 = 32776.
    const Case kCases[] = {
        {"no pieces", 0, 0, 10, 10},
        {"nine pieces", 9, 0, 10, 10},
        {"index past count", 2, 2, 10, 10},
        {"more than 32768 bytes in all", 8, 0, 4097, 100},
        {"payload above piece size", 1, 0, 10, 11},
    };
    for (const Case& c : kCases)
    {
        FakeOwner owner;
        auto tcp = Owned(owner, new GNwTCPReceiveChannel);
        auto udp = Owned(owner, new GNwRUDPNotGuaranteedReceiveChannel(20, 120));
        std::unique_ptr<GNwPacket> piece = Piece(1, c.iCount, c.iIndex, c.iSize, c.iPayload);
        EXPECT_FALSE(tcp->PutPacket(*piece)) << c.pName;
        EXPECT_FALSE(udp->PutPacket(*piece)) << c.pName;
        // A refused piece must not leave a reassembly entry behind either, or bad pieces could
        // push out good partials.
        EXPECT_EQ(tcp->PartialCount(), 0) << c.pName;
        EXPECT_EQ(udp->PartialCount(), 0) << c.pName;
        EXPECT_EQ(tcp->GetPacket(), nullptr) << c.pName;
    }
}

TEST(GNwChannelTest, FullChannelDropsWhatIsNotGuaranteedAndHasTheConnectionClosedForWhatIs)
{
    struct Case
    {
        int iType;
        int iCloseCode;
        const char* pLine;
    };
    // A lost packet is acceptable only for the not guaranteed type. For the three guaranteed types
    // a gap would break the promise to the reader, so the channel asks for the connection to be
    // closed with code -11.
    const Case kCases[] = {
        {PT_NOT_GUARANTEED, 0, "GNwReceiveChannel: 1024 packets unread, packet dropped\n"},
        {PT_GUARANTEED_URGENT, _GNwSocketBase::ERROR_RECEIVE_OVERFLOW,
         "GNwReceiveChannel: 1024 guaranteed packets unread, closing the connection (code -11)\n"},
        {PT_GUARANTEED_ORDERED, _GNwSocketBase::ERROR_RECEIVE_OVERFLOW,
         "GNwReceiveChannel: 1024 guaranteed packets unread, closing the connection (code -11)\n"},
        {PT_GUARANTEED_NOT_ORDERED, _GNwSocketBase::ERROR_RECEIVE_OVERFLOW,
         "GNwReceiveChannel: 1024 guaranteed packets unread, closing the connection (code -11)\n"},
    };
    for (const Case& c : kCases)
    {
        // The test never advances this clock, so the ten refusals fall together and must give a
        // single log line.
        FakeClock clock;
        DebugLogFile log;
        FakeOwner owner;
        auto ch = Owned(owner, new GNwTCPReceiveChannel);
        for (int i = 0; i < GNwReceiveChannel::MAX_READY; ++i)
            ASSERT_TRUE(ch->PutPacket(*Piece(i, 1, 0, 1, 1, c.iType))) << c.iType;
        // Numbers from 2000 on do not meet the 0 to 1023 already queued, so it is the full queue
        // that refuses them.
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(ch->PutPacket(*Piece(2000 + i, 1, 0, 1, 1, c.iType))) << c.iType;
        EXPECT_EQ(ch->PacketCount(), int(GNwReceiveChannel::MAX_READY)) << c.iType;
        // The channel only leaves a request with the owner; it does not close the connection
        // itself.
        EXPECT_EQ(owner.CloseRequest(), c.iCloseCode) << c.iType;
        std::string sLog = log.Text();
        ASSERT_NE(sLog.find(c.pLine), std::string::npos) << c.iType << "\n" << sLog;
        EXPECT_EQ(sLog.find(c.pLine, sLog.find(c.pLine) + 1), std::string::npos) << c.iType << "\n" << sLog;
    }
}

TEST(GNwChannelTest, ConnectionHoldingMoreThanItsLimitIsToBeClosed)
{
    // Whole packets of 32768 bytes left unread on one channel, with whole packets or first pieces of
    // messages on another.
    for (bool bPartial : {false, true})
    {
        DebugLogFile log;
        FakeOwner owner;
        // The limit belongs to the connection, so it is spread over two channels, neither of which
        // would reach it alone at that point.
        GNwReceiveChannel* a = owner.Adopt(0, new GNwTCPReceiveChannel);
        GNwReceiveChannel* b = owner.Adopt(4, new GNwTCPReceiveChannel);
        const int kPacket = GNwReceiveChannel::HeldBytesOf(32768);
        // How many whole packets fit, worked out with HeldBytesOf so that the test follows the
        // channel's own way of counting.
        const int kFit = _GNwSocketBase::MAX_RECEIVE_HOLD / kPacket;
        int iTaken = 0;
        // Even rounds feed a and odd rounds feed b. Since b keeps only a limited number of
        // partials, a must be able to fill the rest, and 2 * kFit rounds offer it up to kFit
        // packets.
        for (int i = 0; i < 2 * kFit && owner.CloseRequest() == 0; ++i)
        {
            if (i % 2 == 0)
                iTaken += a->PutPacket(*Piece(i, 1, 0, 32768, 32768, PT_GUARANTEED_URGENT));
            else if (bPartial)
                b->PutPacket(*Piece(i, 2, 0, 16384, 16384, PT_NOT_GUARANTEED));
            else
                iTaken += b->PutPacket(*Piece(i, 1, 0, 32768, 32768, PT_NOT_GUARANTEED));
        }
        EXPECT_EQ(owner.CloseRequest(), int(_GNwSocketBase::ERROR_RECEIVE_HOLD)) << bPartial;
        // The piece that would go over is refused before it is counted, so the hold never passes
        // the limit, yet less than one packet of room is left.
        EXPECT_LE(owner.ReceiveHeldBytes(), int(_GNwSocketBase::MAX_RECEIVE_HOLD)) << bPartial;
        EXPECT_GT(owner.ReceiveHeldBytes(), int(_GNwSocketBase::MAX_RECEIVE_HOLD) - kPacket) << bPartial;
        if (!bPartial)
        {
            EXPECT_EQ(iTaken, kFit);
        }
        EXPECT_NE(log.Text().find("GNwReceiveChannel: more than 4194304 bytes held in received packets, "
                                  "closing the connection (code -10)\n"),
                  std::string::npos)
            << log.Text();
        // What is handed out or cleared leaves the hold.
        int iBefore = owner.ReceiveHeldBytes();
        // GetPacket gives the packet to the caller, who has to delete it.
        delete a->GetPacket();
        EXPECT_EQ(owner.ReceiveHeldBytes(), iBefore - kPacket) << bPartial;
        a->Clear();
        b->Clear();
        EXPECT_EQ(owner.ReceiveHeldBytes(), 0) << bPartial;
    }
}

// The memory kept must follow the bytes that came, not the claimed size; otherwise an empty piece
// claiming 32768 would hold 32768 bytes for nothing.
TEST(GNwChannelTest, SinglePiecePacketIsKeptAtItsPayloadLengthWhateverPieceSizeItClaims)
{
    struct Case
    {
        int iSize, iPayload;
    };
    const Case kCases[] = {{32768, 0}, {32768, 5}, {8, 8}, {1, 0}};
    for (const Case& c : kCases)
    {
        FakeOwner owner;
        auto tcp = Owned(owner, new GNwTCPReceiveChannel);
        auto udp = Owned(owner, new GNwRUDPNotGuaranteedReceiveChannel(20, 120));
        std::unique_ptr<GNwPacket> piece = Piece(3, 1, 0, c.iSize, c.iPayload, PT_NOT_GUARANTEED);
        for (int i = 0; i < c.iPayload; ++i)
            piece->Payload()[i] = BYTE(0xA0 + i);
        // The same piece goes into both channels, which works because PutPacket leaves it
        // unchanged and with the caller.
        for (GNwReceiveChannel* ch :
             {static_cast<GNwReceiveChannel*>(tcp.get()), static_cast<GNwReceiveChannel*>(udp.get())})
        {
            ASSERT_TRUE(ch->PutPacket(*piece)) << c.iSize;
            std::unique_ptr<GNwPacket> p(ch->GetPacket());
            ASSERT_NE(p, nullptr) << c.iSize;
            EXPECT_EQ(p->Capacity(), c.iPayload) << c.iSize;
            EXPECT_EQ(p->PayloadLength(), c.iPayload) << c.iSize;
            EXPECT_TRUE(p->LengthFits()) << c.iSize;
            for (int i = 0; i < c.iPayload; ++i)
                EXPECT_EQ(p->Payload()[i], BYTE(0xA0 + i)) << c.iSize;
        }
    }
}

TEST(GNwChannelTest, PiecesInAnyOrderMakeOnePacketOfTheLengthThatCame)
{
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPReceiveChannel);
    // The last piece comes first, then the first, then the middle. Only the last may be short, so
    // the length is 100 + 100 + 7 = 207, known whatever the order of arrival.
    std::unique_ptr<GNwPacket> a = Piece(9, 3, 2, 100, 7), b = Piece(9, 3, 0, 100, 100),
                               c = Piece(9, 3, 1, 100, 100);
    for (GNwPacket* p : {a.get(), b.get(), c.get()})
        for (int i = 0; i < p->PayloadLength(); ++i)
            p->Payload()[i] = BYTE(p->PieceIndex() * 100 + i);
    EXPECT_FALSE(ch->PutPacket(*a));
    EXPECT_FALSE(ch->PutPacket(*b));
    EXPECT_TRUE(ch->PutPacket(*c));
    EXPECT_EQ(ch->PartialCount(), 0);
    std::unique_ptr<GNwPacket> p(ch->GetPacket());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->PayloadLength(), 207);
    EXPECT_EQ(p->Capacity(), 207);
    for (int i = 0; i < 207; ++i)
        ASSERT_EQ(p->Payload()[i], BYTE(i)) << i;
}

TEST(GNwChannelTest, PartialsBeyondTheRoomPushOutTheOldestWithOneLineThenACount)
{
    FakeClock clock;
    DebugLogFile log;
    FakeOwner owner;
    auto ch = Owned(owner, new GNwTCPReceiveChannel);
    // Numbers in falling order, so that the oldest is not the lowest.
    for (int i = 0; i <= int(GNwReceiveChannel::MAX_PARTIAL) + 1; ++i)
        EXPECT_FALSE(ch->PutPacket(*Piece(100 - i, 2, 0, 8, 8)));
    EXPECT_EQ(ch->PartialCount(), int(GNwReceiveChannel::MAX_PARTIAL));
    // The newest messages still complete; the two oldest are gone.
    EXPECT_TRUE(ch->PutPacket(*Piece(100 - int(GNwReceiveChannel::MAX_PARTIAL) - 1, 2, 1, 8, 8)));
    EXPECT_TRUE(ch->PutPacket(*Piece(98, 2, 1, 8, 8)));
    // The first half of message 100 is gone, so its second half completes nothing and starts a new
    // partial. With 83 and 98 completed, 16 - 2 + 1 = 15 are now held.
    EXPECT_FALSE(ch->PutPacket(*Piece(100, 2, 1, 8, 8)));
    std::string sLog = log.Text();
    const std::string kLine =
        "GNwReceiveChannel: 16 messages in reassembly, the oldest (message 100) dropped\n";
    EXPECT_NE(sLog.find(kLine), std::string::npos) << sLog;
    // The drop of message 99 follows at once and is only counted, not written.
    EXPECT_EQ(sLog.find("(message 99)"), std::string::npos) << sLog;
    // Long enough for the next drop to be written again, led by the count of those left out.
    clock.Advance(61);
    // Message 1 takes the sixteenth place and message 2 needs a seventeenth, which pushes out 97,
    // the oldest still held because 98 was completed.
    ch->PutPacket(*Piece(1, 2, 0, 8, 8));
    ch->PutPacket(*Piece(2, 2, 0, 8, 8));
    EXPECT_NE(
        log.Text().find("GNwReceiveChannel: partial message dropped: 1 more times\n"
                        "GNwReceiveChannel: 16 messages in reassembly, the oldest (message 97) dropped\n"),
        std::string::npos)
        << log.Text();
}

TEST(GNwChannelTest, NoPieceDisappearsWithoutALine)
{
    struct Case
    {
        const char* pName;
        int iCount, iIndex, iSize, iPayload;
        bool bComplete;
        const char* pLine;
    };
    // Each case follows the first half of message 5 (two pieces of 8 bytes).
    const Case kCases[] = {
        {"single piece with the number of a partial", 1, 0, 8, 3, true, nullptr},
        {"piece that came twice", 2, 0, 8, 8, false,
         "GNwReceiveChannel: piece 0 of message 5 came twice, refused\n"},
        {"piece of another shape", 3, 0, 8, 8, false,
         "GNwReceiveChannel: message 5 left incomplete, a piece of another shape took its number\n"},
        {"last piece shorter than its size", 2, 1, 8, 3, true, nullptr},
        {"short middle piece", 3, 1, 8, 4, false,
         "GNwReceiveChannel: refused a piece that does not fit (count 3, index 1, size 8, payload 4)\n"},
    };
    for (const Case& c : kCases)
    {
        FakeClock clock;
        DebugLogFile log;
        FakeOwner owner;
        auto ch = Owned(owner, new GNwTCPReceiveChannel);
        EXPECT_FALSE(ch->PutPacket(*Piece(5, 2, 0, 8, 8))) << c.pName;
        // PutPacket returns a BOOL, so it is converted to compare like with like.
        EXPECT_EQ(bool(ch->PutPacket(*Piece(5, c.iCount, c.iIndex, c.iSize, c.iPayload))), c.bComplete)
            << c.pName;
        std::unique_ptr<GNwPacket> p(ch->GetPacket());
        EXPECT_EQ(p != nullptr, c.bComplete) << c.pName;
        if (c.pLine)
        {
            EXPECT_NE(log.Text().find(c.pLine), std::string::npos) << c.pName << "\n" << log.Text();
        }
    }
}

TEST(GNwChannelTest, StaleUdpPartialIsDroppedAfterItsTimeout)
{
    FakeClock clock;
    FakeOwner owner;
    auto ch = Owned(owner, new GNwRUDPNotGuaranteedReceiveChannel(20, 120));
    ch->PutPacket(*Piece(1, 2, 0, 8, 8, 4));
    EXPECT_EQ(ch->PartialCount(), 1);
    // One second past the 20 given to the channel. The first half of message 1 is dropped without
    // its second half ever coming, and message 2 is not affected.
    clock.Advance(21);
    ch->PutPacket(*Piece(2, 1, 0, 8, 8, 4));
    EXPECT_EQ(ch->PartialCount(), 0);
    std::unique_ptr<GNwPacket> p(ch->GetPacket());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MessageNo(), 2);
}

TEST(GNwChannelTest, TimeCriticalReceiveDropsPacketsOlderThanTheirLifetime)
{
    FakeClock clock;
    FakeOwner owner;
    auto tcp = Owned(owner, new GNwTCPTimeCriticalReceiveChannel);
    auto udp = Owned(owner, new GNwRUDPTimeCriticalReceiveChannel(20, 20));
    // Used as the round trip time, of which half is taken as the time already spent on the way.
    owner.fLatency = 4.0f;
    std::unique_ptr<GNwPacket> a = Piece(1, 1, 0, 4, 4, 3), b = Piece(2, 1, 0, 4, 4, 3);
    a->SetLifetime(1);
    b->SetLifetime(4);
    for (GNwReceiveChannel* ch :
         {static_cast<GNwReceiveChannel*>(tcp.get()), static_cast<GNwReceiveChannel*>(udp.get())})
    {
        ch->PutPacket(*a);
        ch->PutPacket(*b);
    }
    // Message 1, with a lifetime of 1, is already too old after 1.5 s in the queue, so both
    // channels pass over it and return message 2.
    clock.Advance(1.5);
    std::unique_ptr<GNwPacket> p(tcp->GetPacket());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MessageNo(), 2);
    // Half the latency (2 s) counts as age: 3.5 s is still below 4.
    std::unique_ptr<GNwPacket> q(udp->GetPacket());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->MessageNo(), 2);
}

TEST(GNwChannelTest, UdpChannelsRefuseAPayloadAboveThePieceLimitAfterTakingItsNumber)
{
    FakeOwner owner;
    owner.SetState(_GNwSocketBase::STATE_CONNECTED);
    std::unique_ptr<GNwSendChannel> channels[] = {Owned(owner, new GNwRUDPSendChannel),
                                                  Owned(owner, new GNwRUDPNotGuaranteedSendChannel)};
    for (auto& ch : channels)
    {
        // The record is shared by both channels, so it is emptied to let the index 0 below mean
        // this channel's first send.
        owner.sends.clear();
        // One byte above the limit of 500: the packet is not queued but still uses up number 0, so
        // the next one goes out as message 1. The receiver sees a gap, as with a lost datagram.
        ch->Send(Packet(501, PT_NOT_GUARANTEED), 500);
        EXPECT_EQ(ch->PacketCount(), 0);
        ch->Send(Packet(500, PT_NOT_GUARANTEED), 500);
        ASSERT_EQ(ch->PacketCount(), 1);
        ch->_Send(1 << 20);
        ASSERT_EQ(owner.sends.size(), 1u);
        EXPECT_EQ(owner.sends[0].iMessageNo, 1);
        // Clearing starts the numbers again.
        ch->Send(Packet(1, PT_NOT_GUARANTEED), 500);
        // Number 2 was taken by the packet just queued; after Clear the next one starts from 0
        // again.
        ch->Clear();
        EXPECT_EQ(ch->PacketCount(), 0);
        ch->Send(Packet(1, PT_NOT_GUARANTEED), 500);
        ch->_Send(1 << 20);
        EXPECT_EQ(owner.sends.back().iMessageNo, 0);
    }
}

// The suffix DeathTest makes Google Test run this suite ahead of the ordinary ones. The statements
// run in a child process, so each builds its own owner and channel, and the text must match what
// the child writes to stderr.
TEST(GNwChannelDeathTest, SlicingIsNoLongerSupportedOnTheUdpMostRecentAndTimeCriticalChannels)
{
    EXPECT_DEATH(
        {
            FakeOwner owner;
            auto ch = Owned(owner, new GNwRUDPMostRecentSendChannel);
            ch->Send(Packet(501, PT_MOST_RECENT), 500);
        },
        "exp: \"0\"");
    EXPECT_DEATH(
        {
            FakeOwner owner;
            auto ch = Owned(owner, new GNwRUDPTimeCriticalSendChannel);
            GNwPacket* p = Packet(501, PT_TIME_CRITICAL);
            p->SetLifetime(5);
            ch->Send(p, 500);
        },
        "Packet slicing no longer supported");
}
