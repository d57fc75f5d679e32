/*
 * Checks the messages a server exchanges when it registers, the factory that holds them, and how
 * the connector acts on the answer. Written and ReadFrom turn a message into bytes and back, so
 * layouts are compared with fixed tables in both directions. The connector tests need no network:
 * they pass an answer straight to HandleMsg together with the connector's own stub, then look at
 * the server id and at whether the client acceptor was enabled.
 */
#include "KLib/GDS/GDsMetaServerServerProtocol.h"

#include "KLib/Utility/GUtStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

template <class M> std::vector<unsigned char> Written(M& msg)
{
    // The bytes are copied into the result before the stream and its buffer go out of scope.
    GUtMemoryStream stream(128, TRUE);
    msg.SerializeTo(&stream);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(stream.GetBuffer());
    // Adding 7 before dividing rounds up, so a last byte that is only partly used is kept: 9 bits
    // give 2 bytes.
    return std::vector<unsigned char>(p, p + (stream.GetBitSize() + 7) / 8);
}

template <class M> BOOL ReadFrom(M& msg, std::vector<unsigned char> bytes)
{
    // The stream reads from the by-value parameter. That gives it a writable buffer which outlives
    // it, and the constant tables stay untouched.
    GUtMemoryStream stream(reinterpret_cast<char*>(bytes.data()), (int)bytes.size());
    return msg.SerializeFrom(&stream);
}

// Typed: service type 3 (10 bits), server id 7 (16 bits), host "h" as a typed string, port 80 (16 bits).
const std::vector<unsigned char> kRegister = {0x50, 0x06, 0x28, 0xA0, 0x03, 0x80, 0x4E,
                                              0x00, 0x68, 0x00, 0x05, 0x04, 0x05, 0x50};
// Result 0 (3 bits) and server id 7 (16 bits); a failure result 2 carries no id.
const std::vector<unsigned char> kResultOK = {0x18, 0x50, 0x40, 0x07, 0x00, 0x05};
const std::vector<unsigned char> kResultFailed = {0x18, 0x54};

// The factory must outlive the acceptor, which merges the framework's messages into it.
GUtSerializableFactory& AcceptorFactory()
{
    // Built on first use and kept until the program ends. Acceptors of different tests share it,
    // so the framework's messages are merged into the same factory more than once.
    static GUtSerializableFactory s_Factory;
    return s_Factory;
}

class RecordingAcceptor : public GDsAcceptorStubManagerT<GDsStub>
{
  public:
    RecordingAcceptor() : GDsAcceptorStubManagerT<GDsStub>(&AcceptorFactory(), nullptr, 1, 5)
    {
        // Starting disabled makes a later IsEnabled meaningful: it must have been the connector
        // that switched the acceptor on.
        SetEnabled(FALSE);
    }
};

} // namespace

TEST(MetaServerProtocolTest, MessageLayouts)
{
    GDsMRegisterService reg(3, 7, GDsAddress("h", 80));
    EXPECT_EQ(Written(reg), kRegister);
    GDsMRegisterService regBack;
    ASSERT_TRUE(ReadFrom(regBack, kRegister));
    EXPECT_EQ(regBack.m_iServiceType, 3);
    EXPECT_EQ(regBack.m_iServerID, 7);
    EXPECT_STREQ(regBack.m_Address.m_sHost.c_str(), "h");
    EXPECT_EQ(regBack.m_Address.m_iPort, 80);

    GDsMRegisterServiceResult ok(0, 7);
    EXPECT_EQ(Written(ok), kResultOK);
    GDsMRegisterServiceResult failed(2, 7);
    EXPECT_EQ(Written(failed), kResultFailed);
    // The id starts at 99 so that the check below can tell "left alone" from "read as 0" or "read
    // as 7".
    GDsMRegisterServiceResult back(0, 99);
    ASSERT_TRUE(ReadFrom(back, kResultFailed));
    EXPECT_EQ(back.m_iResult, 2);
    EXPECT_EQ(back.m_iServerID, 99);

    GDsMReportServerStatus status;
    status.m_iFirstValue = 100;
    status.m_iSecondValue = 1000;
    GDsMReportServerStatus statusBack;
    ASSERT_TRUE(ReadFrom(statusBack, Written(status)));
    EXPECT_EQ(statusBack.m_iSecondValue, 1000);
}

TEST(MetaServerProtocolTest, FactoryHoldsFrameworkAndProtocolMessages)
{
    GDsMetaServerServerMsgFactory* pFactory = GDsMetaServerServerMsgFactory::Instance();
    // Two calls must give the same object, since the factory is shared and not built anew.
    EXPECT_EQ(pFactory, GDsMetaServerServerMsgFactory::Instance());
    // The ids below 10 are a sample of the framework's messages, and 101 to 103 are the protocol's
    // own. The id is streamed so that a failure names the missing entry.
    for (int iID : {1, 4, 7, 9, 101, 102, 103})
        EXPECT_NE(pFactory->FindEntry(iID), nullptr) << iID;
}

TEST(MetaServerProtocolTest, RegistrationCarriesTheServerIdAndListenAddress)
{
    RecordingAcceptor acceptor;
    // A nonzero id counts as given. With 0, as in the next test, the connector takes its id from
    // the answer.
    GDsMasterServerConnector connector(nullptr, 12);
    connector.SetClientAcceptor(&acceptor);
    EXPECT_EQ(connector.StubType(), 3);
    EXPECT_TRUE(connector.IsAutoReconnect());
    GDsMRegisterService msg;
    connector.BuildRegistration(msg);
    EXPECT_EQ(msg.m_iServiceType, 3);
    EXPECT_EQ(msg.m_iServerID, 12);

    // A given id is never replaced by the answer.
    GDsMRegisterServiceResult result(0, 7);
    connector.HandleMsg(&result, connector.GetStub());
    EXPECT_EQ(connector.GetServerID(), 12);
    EXPECT_TRUE(acceptor.IsEnabled());
}

TEST(MetaServerProtocolTest, AnswerAssignsTheIdOnlyOnSuccess)
{
    RecordingAcceptor acceptor;
    GDsMasterServerConnector connector(nullptr, 0);
    connector.SetClientAcceptor(&acceptor);

    // Result 3 is a failure, so the 9 that comes with it must not be used and clients must not be
    // let in yet.
    GDsMRegisterServiceResult failed(3, 9);
    connector.HandleMsg(&failed, connector.GetStub());
    EXPECT_EQ(connector.GetServerID(), 0);
    EXPECT_FALSE(acceptor.IsEnabled());

    GDsMRegisterServiceResult ok(0, 7);
    connector.HandleMsg(&ok, connector.GetStub());
    EXPECT_EQ(connector.GetServerID(), 7);
    EXPECT_TRUE(acceptor.IsEnabled());

    // By now the id is 7 and no longer 0, so a second success with 8 does not change it.
    GDsMRegisterServiceResult again(0, 8);
    connector.HandleMsg(&again, connector.GetStub());
    EXPECT_EQ(connector.GetServerID(), 7);
}

TEST(MetaServerProtocolTest, ConnectNoticeOfAnotherStubTypeIsIgnored)
{
    GDsMasterServerConnector connector(nullptr, 0);
    // A plain stub does not have type 3. The answer 1 means that the notice counts as handled
    // although no registration was sent.
    GDsStub other;
    GDsMStubConnected connected;
    // No acceptor is set: only a stub of type 3 would reach the registration and its assertion.
    EXPECT_EQ(connector.HandleMsg(&connected, &other), 1);
}
