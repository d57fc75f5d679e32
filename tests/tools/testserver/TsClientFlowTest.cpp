// The client against the test server in its own process: login, server list, server choice, gateway
// hand-over, the login link closed and the gateway connected with the handed-over address.
#include "TsServer.h"

#include "Brookfen/TCtClient.h"
#include "Brookfen/TCtStage.h"
#include "support/FakeClock.h"
#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace
{
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 9 2 5 1 Ash\n"
                        "server 4 1 2 0 Birch\n"
                        "character 9 Hero\n"
                        "points 250\n";

// Plays the login stage: logs in when connected, picks the first listed server, follows the hand-over.
class LoginStageHooks : public TCtClientStageHooks
{
  public:
    explicit LoginStageHooks(TCtClient& client) : m_Client(client) {}
    int GetCurrentStageKind() override { return TCtStage::kStageLogin; }
    void OnMLSConnected(GDsStub* pStub) override
    {
        TMlClientLoginMsg m;
        m.m_sVersion = "2.1.3.6";
        m.m_Strings = {"alice", "secret"};
        bLoginSent = pStub->SendMsg(&m, TRUE);
    }
    void OnLoginResult(TMlSendLoginResult* p) override { iLoginResult = p->m_iResult; }
    void OnServerData(SendServerDataToClient* p) override
    {
        GUtMemoryStream* pStream = p->GetRecvStream();
        pStream->DisableTypeCheck();
        vServers.clear();
        if (!TCtReadServerData(pStream, vServers) || vServers.empty())
            return;
        ClientChoseGW choose;
        choose.m_iFirstValue = vServers[0].m_iSecondValue;
        choose.m_iServerID = vServers[0].m_iServerID;
        m_Client.GetMultConnectorManager()->GetCurrentStub()->SendMsg(&choose, TRUE);
    }
    void OnAllPlayerName(SendAllPlayerNameToClientMsg* p) override { iNames += p->m_iCount; }
    void OnChoseGWResult(ChoseGWResult* p) override { iChoseResult = p->m_iResult; }
    void OnReconnectToGW() override
    {
        bGatewayTried = m_Client.ConnectToGateway(m_Client.GetGWAddress(), m_Client.GetGWPort());
    }

    TCtClient& m_Client;
    BOOL bLoginSent = FALSE;
    int iLoginResult = -2;
    std::vector<TCtServerDataEntry> vServers;
    int iNames = 0;
    int iChoseResult = -1;
    BOOL bGatewayTried = FALSE;
};

int PortOf(const std::string& sLine, const std::string& sRole)
{
    std::string sPrefix = "listen " + sRole + " ";
    if (sLine.compare(0, sPrefix.size(), sPrefix) != 0)
        return -1;
    return std::stoi(sLine.substr(sPrefix.size()));
}

// Runs the client until done says so; the clock moves only while a connection is being made, so the
// connect pacing passes without waiting and no silence time-out can fire.
bool RunClientUntil(TCtClient& client, FakeClock& clock, const std::function<bool()>& done)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > tEnd)
            return false;
        if (client.GetMultConnectorManager()->GetCurrentStub()->GetState() != GDsBase::GDS_SERVICE_CONNECTED)
            clock.Advance(0.05);
        client.Run(1);
    }
    return true;
}
} // namespace

TEST(TsClientFlowTest, LoginThroughTheGatewayHandOver)
{
    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    std::ofstream(sScenario) << kScenario;
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    int iLoginPort = -1, iGatewayPort = -1;
    std::string sLine;
    for (const char* pRole : {"login", "gateway", "region"})
    {
        ASSERT_TRUE(server.ReadLine(sLine)) << pRole;
        if (std::string(pRole) == "login")
            iLoginPort = PortOf(sLine, pRole);
        else if (std::string(pRole) == "gateway")
            iGatewayPort = PortOf(sLine, pRole);
    }
    ASSERT_GT(iLoginPort, 0);
    ASSERT_GT(iGatewayPort, 0);

    FakeClock clock;
    TCtClient client;
    LoginStageHooks hooks(client);
    client.SetStageHooks(&hooks);
    ASSERT_TRUE(client.ConnectToLoginServer("127.0.0.1", iLoginPort));
    ASSERT_TRUE(RunClientUntil(client, clock, [&] { return hooks.bGatewayTried; }));
    EXPECT_TRUE(hooks.bLoginSent);
    EXPECT_EQ(0, hooks.iLoginResult);
    // Kept by order: Birch (order 2) before Ash (order 5).
    ASSERT_EQ(2u, hooks.vServers.size());
    EXPECT_EQ(4, hooks.vServers[0].m_iServerID);
    EXPECT_EQ(1, hooks.iNames);
    EXPECT_EQ(3, hooks.iChoseResult);
    EXPECT_STREQ("127.0.0.1", client.GetGWAddress().c_str());
    EXPECT_EQ(iGatewayPort, client.GetGWPort());
    EXPECT_EQ(11, client.GetMultConnectorManager()->GetCurrentStub()->StubType());
    EXPECT_TRUE(RunClientUntil(
        client, clock,
        [&] { return client.GetGWConnector()->GetStub()->GetState() == GDsBase::GDS_SERVICE_CONNECTED; }));

    // The server saw the whole login flow, the login link closed and the gateway connected.
    std::set<std::string> seen;
    const std::set<std::string> kExpected = {
        "login connected",
        "login recv 7001 version=2.1.3.6 site=0 strings=2",
        "login account=alice known=1 password=ok",
        "login recv 7004 first=1 server=4",
        "login sent 7005 result=3 points=250",
        "login sent 7006 host=127.0.0.1 port=" + std::to_string(iGatewayPort) + " account=1000001",
        "login closed",
        "gateway connected",
    };
    auto AllSeen = [&]
    {
        for (const std::string& s : kExpected)
            if (!seen.count(s))
                return false;
        return true;
    };
    while (!AllSeen() && server.ReadLine(sLine))
        seen.insert(sLine);
    for (const std::string& s : kExpected)
        EXPECT_TRUE(seen.count(s)) << s;
    for (const std::string& s : seen)
        EXPECT_EQ(std::string::npos, s.find("secret")) << s;
    server.Kill();
    server.Wait();
}
