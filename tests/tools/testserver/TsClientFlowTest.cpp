// The client against the test server in its own process, every hop over its own connection: login,
// server list, server choice, gateway hand-over, the login link closed, the gateway check-in with the
// handed-over account number and login code, the character list and choice, the region hand-over, the
// gateway link closed and the region connected with the handed-over address.
#include "TsServer.h"

#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Client/TCtStage.h"
#include "Brookfen/Login/TEgMsg.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "support/ChatFixtures.h"
#include "support/FakeClock.h"
#include "support/IMFixtures.h"
#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
                        "points 250\n"
                        "player 1 5002 30 Hero\n"
                        "player 4 5005 12 Mage\n"
                        "region 17 -99\n"
                        "friend 1 6003 0 Bo\n"
                        "friend 1 6001 1 Ann\n"
                        "im 500 6001 Ann %n%s hi\n";

// Plays the login stage: logs in when connected, picks the first listed server, follows the hand-over.
class LoginStageHooks : public TCtClientStageHooks
{
  public:
    explicit LoginStageHooks(TCtClient& client) : m_Client(client) {}
    int GetCurrentStageKind() override { return bInGame ? TCtStage::kStageGame : TCtStage::kStageLogin; }
    // After the region hand-over the test plays a ready game stage with a game master as its own player.
    BOOL HasGameStage() override { return bInGame; }
    BOOL IsClientReady() override { return bInGame; }
    BOOL HasOwnPlayer() override { return bInGame; }
    int GetOwnPlayerAttr(int) override { return 1; }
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
    BOOL bInGame = FALSE;
};

// Plays the network half of the gateway stage: checks in when the gateway connects, chooses the first
// character of the list, keeps the region hand-over in the common data and, as the game stage does,
// connects to the region server it names.
class GatewayStageStandIn : public TNwSubSystem
{
    GUT_DECLARE_MSG_MAP(GatewayStageStandIn)

  public:
    explicit GatewayStageStandIn(TCtClient& client) : TNwSubSystem(&client, 11645, 11773), m_Client(client)
    {
        client._AttachSystem(this);
        RegisterMsg(new GUtSerialFactEntryT<TEgMsgCheck>);
        RegisterMsg(new GUtSerialFactEntryT<TEgMsgCheckResult>);
        RegisterMsg(new GUtSerialFactEntryT<TEgMsgPlayerData>);
        RegisterMsg(new GUtSerialFactEntryT<TEgMsgSelectedChar>);
        RegisterMsg(new GUtSerialFactEntryT<TEgMsgChangeRgn>);
        RegisterMsg(new GUtSerialFactEntryT<TEgMsgSelectedCharError>);
        client.GetGWConnector()->GetMsgFactory()->Merge(GetMsgFactory(), FALSE);
    }
    ~GatewayStageStandIn() override
    {
        m_Client.GetGWConnector()->GetMsgFactory()->Unmerge(GetMsgFactory());
        m_Client._DetachSystem(this);
    }
    void OnInitialize() override {}
    void OnStubConnected(GDsStub* pStub) override
    {
        if (pStub->StubType() == TSvRegionStub::kStubType)
        {
            bRegionConnected = TRUE;
            return;
        }
        if (pStub->StubType() != TSvGWStub::kStubType)
            return;
        Enable();
        TEgMsgCheck check;
        check.m_iFirst = 2;
        check.m_iSecond = 4;
        check.m_iThird = 0;
        check.m_iAccountID = g_pCommonData->m_iAccountID;
        check.m_iLoginCode = g_pCommonData->m_iSessionKey;
        bCheckSent = pStub->SendMsg(&check, TRUE);
    }
    void OnCheckResult(GUtMsg* pMsg, GUtMsgSource) { iCheckResult = static_cast<TEgMsgCheckResult*>(pMsg)->m_iResult; }
    void OnPlayerData(GUtMsg* pMsg, GUtMsgSource)
    {
        list = *static_cast<TEgMsgPlayerData*>(pMsg);
        for (int i = 0; i < TEgMsgPlayerData::kSlots; ++i)
            if (list.HasCharacter(i))
            {
                TEgMsgSelectedChar select;
                select.m_iSlot = iSelected = i;
                m_Client.GetMultConnectorManager()->GetCurrentStub()->SendMsg(&select, TRUE);
                return;
            }
    }
    void OnChangeRgn(GUtMsg* pMsg, GUtMsgSource)
    {
        TEgMsgChangeRgn* p = static_cast<TEgMsgChangeRgn*>(pMsg);
        g_pCommonData->m_iOID = p->m_iOID;
        g_pCommonData->m_iSessionKey = p->m_iLoginCode;
        g_pCommonData->m_iRegionPort = p->m_iRgnPort;
        g_pCommonData->m_sRegionAddress = p->m_sRgnIP;
        g_pCommonData->m_iRegionID = p->m_iRegionID;
        if (!TCtClient::IsUsableAddress(g_pCommonData->m_sRegionAddress, g_pCommonData->m_iRegionPort))
            return;
        GDsAddress address(g_pCommonData->m_sRegionAddress.c_str(), g_pCommonData->m_iRegionPort);
        m_Client.GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, &address);
        bRegionTried = TRUE;
    }
    void OnSelectedCharError(GUtMsg* pMsg, GUtMsgSource)
    {
        iSelectError = static_cast<TEgMsgSelectedCharError*>(pMsg)->m_iErrorCode;
    }

    TCtClient& m_Client;
    BOOL bCheckSent = FALSE;
    int iCheckResult = -1;
    TEgMsgPlayerData list;
    int iSelected = -1;
    int iSelectError = 0;
    BOOL bRegionTried = FALSE;
    BOOL bRegionConnected = FALSE;
};

GUT_BEGIN_MSG_MAP(GatewayStageStandIn)
GUT_MSG_MAP_ENTRY(TEgMsgCheckResult, &GatewayStageStandIn::OnCheckResult)
GUT_MSG_MAP_ENTRY(TEgMsgPlayerData, &GatewayStageStandIn::OnPlayerData)
GUT_MSG_MAP_ENTRY(TEgMsgChangeRgn, &GatewayStageStandIn::OnChangeRgn)
GUT_MSG_MAP_ENTRY(TEgMsgSelectedCharError, &GatewayStageStandIn::OnSelectedCharError)
GUT_END_MSG_MAP()

// The chat system's host as the game stage will be: sends through the client's current stub.
class NetChatHost : public RecordingChatHost
{
  public:
    explicit NetChatHost(TCtClient& client) : m_Client(client) {}
    BOOL SendToServer(GUtMsg* pMsg) override
    {
        GDsStub* pStub = m_Client.GetMultConnectorManager()->GetCurrentStub();
        if (!pStub)
            return FALSE;
        pStub->SendMsg(pMsg, TRUE);
        return TRUE;
    }
    TCtClient& m_Client;
};

class NetIMHost : public RecordingIMHost
{
  public:
    explicit NetIMHost(TCtClient& client) : m_Client(client) {}
    int SendToServer(GUtMsg* pMsg) override
    {
        GDsStub* pStub = m_Client.GetMultConnectorManager()->GetCurrentStub();
        if (!pStub)
            return kNoStub;
        return pStub->SendMsg(pMsg, TRUE) ? 1 : 0;
    }
    TCtClient& m_Client;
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

TEST(TsClientFlowTest, LoginGatewayAndRegionHops)
{
    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    std::ofstream(sScenario) << kScenario;
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    int iPorts[3] = {-1, -1, -1};
    std::string sLine;
    const char* const kRoles[] = {"login", "gateway", "region"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.ReadLine(sLine)) << kRoles[i];
        iPorts[i] = PortOf(sLine, kRoles[i]);
        ASSERT_GT(iPorts[i], 0) << sLine;
    }
    const int iLoginPort = iPorts[0], iGatewayPort = iPorts[1], iRegionPort = iPorts[2];

    FakeClock clock;
    TCtCommonData data;
    TCtCommonData* pOldData = g_pCommonData;
    g_pCommonData = &data;
    TCtClient client;
    LoginStageHooks hooks(client);
    client.SetStageHooks(&hooks);
    GatewayStageStandIn gateway(client);

    // Login server to gateway.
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
    EXPECT_EQ(1000001, data.m_iAccountID);
    EXPECT_EQ(305419896, data.m_iSessionKey);
    EXPECT_EQ(11, client.GetMultConnectorManager()->GetCurrentStub()->StubType());

    // Gateway to region.
    ASSERT_TRUE(RunClientUntil(client, clock, [&] { return (bool)gateway.bRegionConnected; }));
    EXPECT_TRUE(gateway.bCheckSent);
    EXPECT_EQ(0, gateway.iCheckResult);
    EXPECT_EQ(1, gateway.iSelected);
    EXPECT_EQ(0, gateway.iSelectError);
    EXPECT_STREQ("Mage", gateway.list.m_asName[4].c_str());
    EXPECT_EQ(5002, data.m_iOID);
    EXPECT_EQ(-99, data.m_iSessionKey);
    EXPECT_EQ(17, data.m_iRegionID);
    EXPECT_STREQ("127.0.0.1", data.m_sRegionAddress.c_str());
    EXPECT_EQ(iRegionPort, data.m_iRegionPort);
    EXPECT_TRUE(client.IsRegionConnected());
    GDsStub* pRegion = client.GetMultConnectorManager()->GetCurrentStub();
    EXPECT_EQ(8, pRegion->StubType());
    MsgClientReady ready;
    EXPECT_TRUE(pRegion->SendMsg(&ready, TRUE));
    // In the game stage, a console line that no owner takes goes to the region server as typed.
    hooks.bInGame = TRUE;
    client.ParseCommand("/NoOwner Arg1  arg2");
    // A typed line goes out as speech, claiming another sender, and comes back from the session's player.
    NetChatHost chatHost(client);
    chatHost.m_Names[{TCtChatHost::kPlayer, 5002}] = "Mage";
    TCtChatSystem chat(&client, &chatHost);
    client._AttachSystem(&chat);
    client.GetRegionConnector()->GetMsgFactory()->Merge(chat.GetMsgFactory(), FALSE);
    chat.BindMessageBoard();
    chat.SendChannelMsg(1, "%s%n%x", 0, 7);
    EXPECT_TRUE(RunClientUntil(client, clock, [&] { return !chatHost.m_Board.m_Lines.empty(); }));
    ASSERT_EQ(1u, chatHost.m_Board.m_Lines.size());
    EXPECT_EQ("Mage:%s%n%x", chatHost.m_Board.m_Lines[0].sText);
    client.GetRegionConnector()->GetMsgFactory()->Unmerge(chat.GetMsgFactory());
    client._DetachSystem(&chat);

    // The friends system gets the scenario's list for the session's player; a friend's line waits in the
    // store and shows in the first private window when it opens.
    NetIMHost imHost(client);
    TCtIMSystem im(&client, &imHost);
    client._AttachSystem(&im);
    client.GetRegionConnector()->GetMsgFactory()->Merge(im.GetMsgFactory(), FALSE);
    im.BindScreens();
    EXPECT_TRUE(im.IsReady());
    EXPECT_TRUE(RunClientUntil(client, clock, [&] { return im.IsFriendDownloaded() == TRUE; }));
    ASSERT_FALSE(imHost.m_FriendList.m_Shown.empty());
    EXPECT_EQ((std::vector<std::string>{"Ann:1:0", "Bo:0:0"}), imHost.m_FriendList.m_Shown.back());
    EXPECT_TRUE(RunClientUntil(client, clock, [&] { return data.GetIMMessageList(6001) != nullptr; }));
    EXPECT_EQ(1, im.OpenIMWindow(6001));
    ASSERT_EQ(1u, imHost.m_Windows[0].m_Lines.size());
    EXPECT_EQ("Ann: %n%s hi", imHost.m_Windows[0].m_Lines[0].sText);
    client.GetRegionConnector()->GetMsgFactory()->Unmerge(im.GetMsgFactory());
    client._DetachSystem(&im);

    // The server saw every hop on its own port, and each earlier link closed.
    const std::vector<std::string> kExpected = {
        "login connected",
        "login recv 7001 version=2.1.3.6 site=0 strings=2",
        "login account=alice known=1 password=ok",
        "login recv 7004 first=1 server=4",
        "login sent 7005 result=3 points=250",
        "login sent 7006 host=127.0.0.1 port=" + std::to_string(iGatewayPort) + " account=1000001",
        "login closed",
        "gateway connected",
        "gateway recv 11646 constants=2,4,0 account=1000001 code=ok",
        "gateway sent 11648 characters=2",
        "gateway recv 11649 slot=1",
        "gateway sent 11650 oid=5002 region=17 host=127.0.0.1 port=" + std::to_string(iRegionPort),
        "gateway closed",
        "region connected",
        "region recv 2007 ready",
        "region recv 2003 text=/NoOwner Arg1  arg2",
        "region recv 555 kind=1 sender=7 text=2573256e2578",
        "region sent 556 kind=1 sender=5002 text=2573256e2578",
        "region recv 673 owner=5002",
        "region sent 674 owner=5002 groups=1 friends=2",
        "region sent 688 sender=6001 name=416e6e text=256e2573206869",
    };
    std::vector<std::string> seen;
    auto Position = [&](const std::string& s) { return std::find(seen.begin(), seen.end(), s) - seen.begin(); };
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((size_t)Position(kExpected.back()) == seen.size() && std::chrono::steady_clock::now() < tEnd)
    {
        // The client keeps running so that its last message leaves.
        client.Run(1);
        if (server.ReadLine(sLine, 20))
            seen.push_back(sLine);
    }
    for (size_t i = 0; i < kExpected.size(); ++i)
    {
        EXPECT_NE(seen.size(), (size_t)Position(kExpected[i])) << kExpected[i];
        // Lines of one port come in the order of its conversation.
        if (i > 0 && kExpected[i - 1].substr(0, kExpected[i - 1].find(' ')) ==
                         kExpected[i].substr(0, kExpected[i].find(' ')))
        {
            EXPECT_LT(Position(kExpected[i - 1]), Position(kExpected[i])) << kExpected[i];
        }
    }
    for (const std::string& s : seen)
    {
        EXPECT_EQ(std::string::npos, s.find("secret")) << s;
        EXPECT_EQ(std::string::npos, s.find("305419896")) << s;
        EXPECT_EQ(std::string::npos, s.find("-99")) << s;
    }
    server.Kill();
    server.Wait();
    g_pCommonData = pOldData;
}
