#include "KLib/GDS/GDsTransportLayer.h"

#include "KLib/GDS/GDsTransportLayerLinkImpl.h"
#include "KLib/Network/GNwPacket.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "support/DebugLogFile.h"
#include "support/LinkFixtures.h"
#include "support/LogCapture.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Plain fields: 3 bits, 12 bits, then a string.
class MixedMsg : public GUtMsgT<MixedMsg, 300>
{
  public:
    const char* GetName() const override { return "<MixedMsg>"; }
    void SerializeTo(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        pStream->WriteInt(m_iSmall, 3);
        pStream->WriteInt(m_iWide, 12);
        pStream->WriteString(m_sText);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        return pStream->ReadInt(m_iSmall, 3) && pStream->ReadInt(m_iWide, 12) && pStream->ReadString(m_sText);
    }
    int m_iSmall = 5;
    int m_iWide = 0xABC;
    GUtString m_sText = "ab";
};

// A given number of plain bits behind the type id.
class BitsMsg : public GUtMsgT<BitsMsg, 301>
{
  public:
    void SerializeTo(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        for (int i = 0; i < m_iBits; ++i)
            pStream->WriteInt(1, 1);
    }
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
    int m_iBits = 0;
};

// A string in a message of 128 bytes at most.
class TextMsg : public GUtMsgT<TextMsg, 302>
{
  public:
    void SerializeTo(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        pStream->WriteString(m_sText);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        return pStream->ReadString(m_sText);
    }
    GUtString m_sText;
};

class BodyStreamMsg : public GUtStreamMsgT<BodyStreamMsg, 303, 256>
{
};

// Type id 0, which no message template allows: only a router message can carry it.
class IdZeroMsg : public GUtMsg
{
  public:
    int GetTypeID() const override { return 0; }
    int GetMaxSize() const override { return 128; }
    void SerializeTo(GUtStream* pStream) override { pStream->WriteInt(77, 32); }
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
    void CountSend() override {}
    void CountRecv() override {}
};

std::vector<int> Bytes(const GNwPacket* p)
{
    std::vector<int> v;
    for (int i = 0; i < p->PayloadLength(); ++i)
        v.push_back(p->Payload()[i]);
    return v;
}

class GDsTransportLayerTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(MakeLinkPair(m_Clock, m_Pair)); }
    void TearDown() override
    {
        // The layer leaves its links to their owner: the test's.
        GDsTransportLayer* pLayer = GDsTransportLayer::Instance();
        while (!pLayer->GetLinks().empty())
            pLayer->RecycleLink(pLayer->GetLinks().front());
        GDsTransportLayer::DeleteInstance();
    }

    // The next packet that reaches the server side.
    GNwPacket* NextPacket()
    {
        GNwPacket* p = nullptr;
        RunNetworkUntil([&] { return (p = m_Pair.pServer->GetImpl()->Recv()) != nullptr; });
        return p;
    }
    GUtMsg* NextMsg()
    {
        GUtMsg* p = nullptr;
        RunNetworkUntil([&] { return m_Pair.pServer->GetRecvQueueSize() > 0; });
        p = m_Pair.pServer->RecvMsg();
        return p;
    }

    FakeClock m_Clock;
    LinkPair m_Pair;
};
} // namespace

TEST(GDsTransportLayerLinkTest, SizeClassFollowsTheMaximumSize)
{
    const struct
    {
        int iMaxSize, iClass;
    } cases[] = {{128, 1024},    {1024, 1024},   {1025, 2048},  {2048, 2048},  {2049, 4096},
                 {4096, 4096},   {4097, 8192},   {8192, 8192},  {8193, 16384}, {16384, 16384},
                 {16385, 32768}, {32768, 32768}, {40000, 32768}};
    for (const auto& c : cases)
        EXPECT_EQ(c.iClass, GDsTransportLayerLink::PacketSizeClass(c.iMaxSize)) << c.iMaxSize;
}

TEST_F(GDsTransportLayerTest, MixedMessageGivesTheHandComputedPayload)
{
    MixedMsg msg;
    ASSERT_TRUE(m_Pair.pClient->SendMsg(&msg, TRUE));
    GNwPacket* p = NextPacket();
    ASSERT_NE(nullptr, p);
    // Typed id: tag 0, count 16, 300, end mark 5 (28 bits); 5 in 3 bits; 0xABC in 12 bits; the string's
    // 11-bit length 3, then "ab" and its NUL from byte 7; one byte more than the 80 bits need.
    EXPECT_EQ((std::vector<int>{0x80, 0x58, 0x02, 0x5A, 0x5E, 0x1D, 0x00, 0x61, 0x62, 0x00, 0x00}), Bytes(p));
    EXPECT_EQ(1, p->PacketType());
    EXPECT_EQ(11, msg.GetSize());
    delete p;
}

TEST_F(GDsTransportLayerTest, PayloadLengthIsEndByteIndexPlusOne)
{
    const struct
    {
        int iBits, iLength;
    } cases[] = {{3, 4}, {4, 5}, {5, 5}, {12, 6}};
    for (const auto& c : cases)
    {
        BitsMsg msg;
        msg.m_iBits = c.iBits;
        ASSERT_TRUE(m_Pair.pClient->SendMsg(&msg, FALSE));
        GNwPacket* p = NextPacket();
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(c.iLength, p->PayloadLength()) << "28 + " << c.iBits << " bits";
        EXPECT_EQ(4, p->PacketType());
        delete p;
    }
}

TEST_F(GDsTransportLayerTest, ReceivedMessageRefillsThePrototype)
{
    GUtSerializableFactory factory;
    factory.Register(new GUtSerialFactEntryT<MixedMsg>);
    m_Pair.pServer->SetMsgFactory(&factory);
    MixedMsg msg;
    msg.m_iSmall = 2;
    msg.m_iWide = 77;
    msg.m_sText = "hello";
    ASSERT_TRUE(m_Pair.pClient->SendMsg(&msg, TRUE));
    GUtMsg* pGot = NextMsg();
    ASSERT_NE(nullptr, pGot);
    EXPECT_EQ(factory.FindEntry(300)->GetPrototype(), pGot);
    MixedMsg* pMixed = static_cast<MixedMsg*>(pGot);
    EXPECT_EQ(2, pMixed->m_iSmall);
    EXPECT_EQ(77, pMixed->m_iWide);
    EXPECT_STREQ("hello", pMixed->m_sText.c_str());
    EXPECT_TRUE(pMixed->IsReceived());
}

TEST_F(GDsTransportLayerTest, UnknownIdIsDroppedAndTheNextPacketWaitsForTheNextCall)
{
    GUtSerializableFactory factory;
    factory.SetRoutedIDRange(1000, 1000);
    factory.Register(new GUtSerialFactEntryT<MixedMsg>);
    m_Pair.pServer->SetMsgFactory(&factory);
    TestValueMsg<500> unknown;
    MixedMsg known;
    ASSERT_TRUE(m_Pair.pClient->SendMsg(&unknown, TRUE));
    ASSERT_TRUE(m_Pair.pClient->SendMsg(&known, TRUE));
    RunNetworkUntil([&] { return m_Pair.pServer->GetRecvQueueSize() >= 2; });
    DebugLogFile log;
    EXPECT_EQ(nullptr, m_Pair.pServer->RecvMsg());
    EXPECT_NE(std::string::npos, log.Text().find("factory 500not found"));
    EXPECT_EQ(1, m_Pair.pServer->GetRecvQueueSize());
    EXPECT_EQ(factory.FindEntry(300)->GetPrototype(), m_Pair.pServer->RecvMsg());
}

TEST_F(GDsTransportLayerTest, FrameworkMessagesRaisedOnlyLocallyAreDroppedOnReceiptWithOneLine)
{
    GDsSystemMsgFactory factory;
    factory.Register(new GUtSerialFactEntryT<MixedMsg>);
    m_Pair.pServer->SetMsgFactory(&factory);
    GDsMStubConnected connected;
    GDsMStubDisconnected disconnected;
    GDsMConnectionTimeout timeout;
    GDsMNetErrorMsg error(1);
    GDsMRPSCheckMsg rps(30);
    GDsMPingMsg ping;
    MixedMsg known;
    for (GUtMsg* pMsg :
         std::vector<GUtMsg*>{&connected, &disconnected, &timeout, &error, &rps, &ping, &known})
        ASSERT_TRUE(m_Pair.pClient->SendMsg(pMsg, TRUE));
    RunNetworkUntil([&] { return m_Pair.pServer->GetRecvQueueSize() >= 7; });
    DebugLogFile log;
    for (int iID : {4, 5, 6, 8, 9})
        EXPECT_EQ(nullptr, m_Pair.pServer->RecvMsg()) << iID;
    // The messages the peer does send still arrive.
    GUtMsg* pPing = m_Pair.pServer->RecvMsg();
    ASSERT_NE(nullptr, pPing);
    EXPECT_EQ(7, pPing->GetTypeID());
    EXPECT_EQ(factory.FindEntry(300)->GetPrototype(), m_Pair.pServer->RecvMsg());
    std::string sLog = log.Text();
    const std::string kLine =
        "GDsTransportLayerLink::RecvMsg(), framework msg 4 is raised locally, never sent: dropped\n";
    ASSERT_NE(std::string::npos, sLog.find(kLine)) << sLog;
    EXPECT_EQ(std::string::npos, sLog.find("framework msg 5")) << "one line, then a count";
    m_Clock.Advance(61);
    ASSERT_TRUE(m_Pair.pClient->SendMsg(&connected, TRUE));
    RunNetworkUntil([&] { return m_Pair.pServer->GetRecvQueueSize() >= 1; });
    EXPECT_EQ(nullptr, m_Pair.pServer->RecvMsg());
    sLog = log.Text();
    EXPECT_NE(std::string::npos, sLog.find("framework msg raised locally: 4 more times\n" + kLine)) << sLog;
}

TEST_F(GDsTransportLayerTest, IdZeroInTheDefaultRoutedRangeBecomesARouterMessage)
{
    GUtSerializableFactory factory;
    m_Pair.pServer->SetMsgFactory(&factory);
    IdZeroMsg msg;
    ASSERT_TRUE(m_Pair.pClient->SendMsg(&msg, TRUE));
    GUtMsg* pGot = NextMsg();
    ASSERT_NE(nullptr, pGot);
    EXPECT_TRUE(pGot->IsRouterMsg());
    EXPECT_EQ(0, pGot->GetTypeID());
    EXPECT_EQ(77, pGot->GetRouteWord1());
    EXPECT_EQ(32000, pGot->GetMaxSize());
    delete pGot;
}

TEST_F(GDsTransportLayerTest, MessageOutgrowingItsMaximumSizeIsRefusedAndTheLinkGoesOn)
{
    TextMsg msg;
    msg.m_sText = GUtString(std::string(200, 'x').c_str());
    DebugLogFile log;
    EXPECT_FALSE(m_Pair.pClient->SendMsg(&msg, TRUE));
    EXPECT_NE(std::string::npos, log.Text().find("msg 302 does not fit its maximum size 128, msg refused"));
    EXPECT_EQ(0, m_Pair.pClient->GetSendQueueSize());
    msg.m_sText = "short";
    EXPECT_TRUE(m_Pair.pClient->SendMsg(&msg, TRUE));
    GNwPacket* p = NextPacket();
    ASSERT_NE(nullptr, p);
    delete p;
}

TEST_F(GDsTransportLayerTest, ValueTooWideIsReportedAndStillSent)
{
    LogCapture capture;
    TestValueMsg<310> wide;
    wide.m_iValue = 5000; // 12 bits hold at most 4095
    EXPECT_TRUE(m_Pair.pClient->SendMsg(&wide, TRUE));
    bool bSaw = false;
    for (const auto& m : capture.Messages())
        bSaw |= m.sTitle == "Msg write error" &&
                m.sText.find("Msg write error, in Msg Id: 310") != std::string::npos;
    EXPECT_TRUE(bSaw);
    GNwPacket* p = NextPacket();
    ASSERT_NE(nullptr, p);
    delete p;
}

TEST_F(GDsTransportLayerTest, StreamMessageBodyStartsAtTheByteBoundaryAndTakesThePacketBuffer)
{
    GUtSerializableFactory factory;
    factory.Register(new GUtSerialFactEntryT<BodyStreamMsg>);
    m_Pair.pServer->SetMsgFactory(&factory);
    BodyStreamMsg out;
    out.GetSendStream()->DisableTypeCheck();
    out.GetSendStream()->WriteInt(0xA5, 8);
    out.GetSendStream()->WriteInt(0x3C, 8);
    ASSERT_TRUE(m_Pair.pClient->SendMsg(&out, TRUE));
    GUtMsg* pGot = NextMsg();
    ASSERT_NE(nullptr, pGot);
    EXPECT_EQ(GUtMsg::kMsgFlagStream, pGot->GetMsgFlags());
    GUtMemoryStream* pIn = pGot->GetRecvStream();
    // The typed id takes 28 bits: the body starts at byte 4.
    EXPECT_EQ(32, pIn->GetBitPosition());
    pIn->DisableTypeCheck();
    int a = 0, b = 0;
    EXPECT_TRUE(pIn->ReadInt(a, 8));
    EXPECT_TRUE(pIn->ReadInt(b, 8));
    EXPECT_EQ(0xA5, a);
    EXPECT_EQ(0x3C, b);
    {
        GUtMsgLock lock(pGot);
    }
    EXPECT_EQ(nullptr, pIn->GetBuffer());
}

TEST_F(GDsTransportLayerTest, ReceivedStreamMessagePassedOnIsTheSameBytes)
{
    GUtSerializableFactory factory;
    factory.Register(new GUtSerialFactEntryT<BodyStreamMsg>);
    m_Pair.pServer->SetMsgFactory(&factory);
    BodyStreamMsg out;
    out.GetSendStream()->WriteInt(12345, 20);
    ASSERT_TRUE(m_Pair.pClient->SendMsg(&out, TRUE));
    GUtMsg* pGot = NextMsg();
    ASSERT_NE(nullptr, pGot);
    std::vector<char> sent(pGot->GetRecvStream()->GetBuffer(),
                           pGot->GetRecvStream()->GetBuffer() + pGot->GetRecvStream()->GetBitCapacity() / 8);
    // Relayed back from the server side to the client side.
    GUtMsgLock lock(pGot);
    ASSERT_TRUE(m_Pair.pServer->SendMsg(pGot, TRUE));
    GNwPacket* p = nullptr;
    RunNetworkUntil([&] { return (p = m_Pair.pClient->GetImpl()->Recv()) != nullptr; });
    ASSERT_NE(nullptr, p);
    std::vector<char> back(p->Payload(), p->Payload() + sent.size());
    EXPECT_EQ(sent, back);
    delete p;
}

TEST_F(GDsTransportLayerTest, RecycleLinkTwiceWarnsTheSecondTime)
{
    GDsTransportLayer* pLayer = GDsTransportLayer::Instance();
    size_t n = pLayer->GetLinks().size();
    GDsTransportLayerLink* pLink = pLayer->CreateLink(GDSLINKPROTOCOL_TCP);
    pLayer->RecycleLink(pLink);
    EXPECT_EQ(n, pLayer->GetLinks().size());
    DebugLogFile log;
    pLayer->RecycleLink(pLink);
    EXPECT_EQ("Warning, GDsTransportLayer::RecycleLink(), cannot find link in list\n", log.Text());
}

TEST_F(GDsTransportLayerTest, AcceptWithNothingPendingLeavesTheListAlone)
{
    size_t n = GDsTransportLayer::Instance()->GetLinks().size();
    EXPECT_EQ(nullptr, m_Pair.pListener->Accept());
    EXPECT_EQ(n, GDsTransportLayer::Instance()->GetLinks().size());
}

TEST(GDsTransportLayerTwinTest, TwinLinkCarriesTheSamePayload)
{
    FakeClock clock;
    LinkPair pair;
    ASSERT_TRUE(MakeLinkPair(clock, pair, GDSLINKPROTOCOL_TWIN));
    MixedMsg msg;
    ASSERT_TRUE(pair.pClient->SendMsg(&msg, TRUE));
    GNwPacket* p = nullptr;
    ASSERT_TRUE(RunNetworkUntil([&] { return (p = pair.pServer->GetImpl()->Recv()) != nullptr; }));
    EXPECT_EQ((std::vector<int>{0x80, 0x58, 0x02, 0x5A, 0x5E, 0x1D, 0x00, 0x61, 0x62, 0x00, 0x00}), Bytes(p));
    delete p;
    GDsTransportLayer* pLayer = GDsTransportLayer::Instance();
    pLayer->RecycleLink(pair.pServer);
    pLayer->RecycleLink(pair.pClient);
    pLayer->RecycleLink(pair.pListener);
    GDsTransportLayer::DeleteInstance();
}

TEST(GDsTransportLayerLinkImplTest, LinkWithoutConnectionRefusesSendsAndAnswersZero)
{
    GDsTransportLayerLinkTCPImpl impl;
    DebugLogFile log;
    GNwPacket* p = new GNwPacket(1024);
    EXPECT_FALSE(impl.Send(p, 1));
    delete p;
    EXPECT_EQ(nullptr, impl.Recv());
    EXPECT_EQ(nullptr, impl.Accept());
    EXPECT_EQ(0, impl.GetSendQueueSize());
    EXPECT_FALSE(impl.IsConnected());
    EXPECT_EQ("GDsTransportLayerLinkTCPImpl::Send(), socket is null\n"
              "GDsTransportLayerLinkTCPImpl::Recv(), socket is null\n"
              "GDsTransportLayerLinkTCPImpl::Accept(), You should call BindAndListen before calling Accept\n",
              log.Text());
}

TEST(GDsTransportLayerLinkImplTest, SecondBindAndListenKeepsTheListeningConnection)
{
    GDsTransportLayerLinkTCPImpl impl;
    ASSERT_EQ(1, impl.BindAndListen(GDsAddress("127.0.0.1", 0), 0));
    GNwTCPSocket* pSocket = impl.GetSocket();
    EXPECT_EQ(1, impl.BindAndListen(GDsAddress("127.0.0.1", 1), 0));
    EXPECT_EQ(pSocket, impl.GetSocket());
    EXPECT_EQ(nullptr, impl.Accept());
}

TEST(GDsTransportLayerLinkImplTest, OverlongHostIsNeverConnectedTo)
{
    GDsTransportLayerLinkTCPImpl impl;
    DebugLogFile log;
    GDsAddress address(std::string(254, 'a').c_str(), 80);
    EXPECT_EQ(0, impl.Connect(address, 1, -1, 0));
    EXPECT_EQ(nullptr, impl.GetSocket());
    EXPECT_NE(std::string::npos, log.Text().find("longer than 253 characters"));
}

TEST(GDsTransportLayerLinkImplDeathTest, UnbuiltProtocolsEndTheProgram)
{
    EXPECT_DEATH(GDsTransportLayerLinkImpl::Construct(GDSLINKPROTOCOL_UDP),
                 "GDSLINKPROTOCOL_UDP not implemented");
    EXPECT_DEATH(GDsTransportLayerLinkImpl::Construct(9), "cannot find protocol suite");
}

TEST(GDsTransportLayerLinkImplTest, FailedConnectionIsGivenUpByOneCallAndReplacedByTheNext)
{
    GDsTransportLayerLinkTCPImpl impl;
    GDsAddress address("127.0.0.1", 1);
    EXPECT_EQ(0, impl.Connect(address, 1, 3, 0));
    ASSERT_NE(nullptr, impl.GetSocket());
    impl.GetSocket()->SetState(_GNwSocketBase::STATE_FAILED);
    EXPECT_EQ(0, impl.Connect(address, 1, 3, 0));
    EXPECT_EQ(nullptr, impl.GetSocket());
    EXPECT_EQ(0, impl.Connect(address, 1, 3, 0));
    ASSERT_NE(nullptr, impl.GetSocket());
    EXPECT_EQ(_GNwSocketBase::STATE_CONNECTING, impl.GetSocket()->GetState());
}

TEST(GDsTransportLayerLinkDeathTest, ALinkIsEitherAConnectorOrAnAcceptor)
{
    EXPECT_DEATH(
        {
            GDsTransportLayerLink* pLink = GDsTransportLayer::Instance()->CreateLink(GDSLINKPROTOCOL_TCP);
            pLink->SetRemoteAddress(GDsAddress("127.0.0.1", 1));
            pLink->Connect(1, -1);
            pLink->Accept();
        },
        "m_iLinkType != GDS_TRANSPORT_LINKTYPE_CONNECTOR");
    EXPECT_DEATH(
        {
            GDsTransportLayerLink* pLink = GDsTransportLayer::Instance()->CreateLink(GDSLINKPROTOCOL_TCP);
            pLink->Accept();
            pLink->Connect(1, -1);
        },
        "m_iLinkType != GDS_TRANSPORT_LINKTYPE_ACCEPTOR");
}
