/*
 * Checks what TCtClient::ParseCommand does with a typed console line. A line must first pass the
 * acceptance tests (stage, readiness, own player, level, slash, region link); then "/help" lists
 * the commands, and other lines are offered to the stage and to the attached game systems in turn
 * until one takes them. What nobody takes goes to the region server as a talk message. The stage
 * and the systems are fakes that log each call into one shared list, which shows the order across
 * owners, and a real loopback link lets the tests read back what was sent.
 */
#include "Brookfen/Client/TCtClient.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtStage.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/GDS/GDsTransportLayer.h"
#include "KLib/Utility/GUtSerializable.h"
#include "support/FakeClock.h"
#include "support/LinkFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every call of an owner, as "<owner> <player id> <command> <argc> <arg>,<arg>,...".
std::vector<std::string>* g_pCalls = nullptr;

// The argument list comes last, so a call without arguments ends in a blank: "stage 0 SCENESHOW 0
// ".
std::string Call(const char* pOwner, int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs)
{
    std::string s = std::string(pOwner) + " " + std::to_string(iPlayerID) + " " + sCommand.c_str() + " " +
                    std::to_string(iArgc) + " ";
    for (int i = 0; i < iArgc; ++i)
        s += std::string(i ? "," : "") + pArgs[i].c_str();
    return s;
}

// Stands for the stage, with each answer the acceptance tests ask for in a field a test can
// change. The defaults pass them all. It logs a command before deciding, so refused commands show
// up too, and returns 1 only for the one in sTakes.
class ConsoleHooks : public TCtClientStageHooks
{
  public:
    int GetCurrentStageKind() override { return iKind; }
    BOOL HasGameStage() override { return iKind == TCtStage::kStageGame; }
    BOOL IsClientReady() override { return bReady; }
    BOOL HasOwnPlayer() override { return bOwnPlayer; }
    int GetOwnPlayerAttr(int iIndex) override { return iIndex == 0 ? iLevel : -1; }
    void AddMessage(const GUtString& sText, int iDisplay) override
    {
        vShown.push_back(std::string(sText.c_str()) + "|" + std::to_string(iDisplay));
    }
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override
    {
        g_pCalls->push_back(Call("stage", iPlayerID, sCommand, iArgc, pArgs));
        if (sCommand != sTakes.c_str())
            return 0;
        sOut = sReply.c_str();
        return 1;
    }
    void OnHelpCommand(std::deque<GUtString>& help) override { help.push_back("/SCENESHOW"); }

    int iKind = TCtStage::kStageGame;
    BOOL bReady = TRUE;
    BOOL bOwnPlayer = TRUE;
    int iLevel = 1;
    std::string sTakes = "SCENESHOW";
    std::string sReply = "scene shown";
    std::vector<std::string> vShown;
};

// A game system that takes one command and refuses the rest with 0. It owns the hundred ids from
// iFirst on, so systems attached together need starting ids at least 100 apart. An empty pReply
// still takes the command but gives the client nothing to show.
class ConsoleSystem : public TNwSubSystem
{
  public:
    ConsoleSystem(GDsApp* pApp, int iFirst, const char* pName, const char* pTakes, const char* pReply)
        : TNwSubSystem(pApp, iFirst, iFirst + 99), m_pName(pName), m_pTakes(pTakes), m_pReply(pReply)
    {
    }
    void OnInitialize() override {}
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override
    {
        // A result text left over from an earlier owner would add " dirty" and break the
        // comparison of the calls.
        g_pCalls->push_back(Call(m_pName, iPlayerID, sCommand, iArgc, pArgs) + (sOut.Length() ? " dirty" : ""));
        if (sCommand != m_pTakes)
            return 0;
        sOut = m_pReply;
        return 1;
    }
    void OnHelpCommand(std::deque<GUtString>& help) override
    {
        help.push_back(GUtString("/") + m_pTakes + " (" + m_pName + ")");
    }
    const char* m_pName;
    const char* m_pTakes;
    const char* m_pReply;
};

// A plain-kind system is never asked.
class PlainSystem : public ConsoleSystem
{
  public:
    // Takes the same command as the talk system and is attached before it, so if it were asked,
    // its name would appear among the calls.
    explicit PlainSystem(GDsApp* pApp) : ConsoleSystem(pApp, 13000, "plain", "REPLY", "plain reply") {}
    int GetSystemType() const override { return 0; }
};

class TCtClientConsoleTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The fakes log through this global, so it must point at a live list before a line is
        // parsed.
        g_pCalls = &m_Calls;
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        m_Data.m_iOID = 77;
        m_Client.SetStageHooks(&m_Hooks);
        // The order of attaching is the order of asking and of the help list: fight comes before
        // talk.
        m_Client._AttachSystem(&m_Plain);
        m_Client._AttachSystem(&m_Fight);
        m_Client._AttachSystem(&m_Talk);
        TSvRegionStub region;
        GDsMStubConnected connected;
        // The connected message from a region stub is what makes the client count the region as
        // connected; without it, lines are dropped.
        m_Client.HandleMsg(&connected, &region);
        ASSERT_TRUE(m_Client.IsRegionConnected());

        // The current stub talks over a real loopback link, so that what it sends can be read back.
        ASSERT_TRUE(MakeLinkPair(m_Clock, m_Pair));
        // The server end builds what it receives through this factory, so the talk type has to be
        // known before the first read.
        m_Factory.Register(new GUtSerialFactEntryT<MsgCliSendTalkToRgn>);
        m_Pair.pServer->SetMsgFactory(&m_Factory);
        m_pStub = m_Client.GetMultConnectorManager()->GetCurrentStub();
        m_pStub->AssignLink(m_Pair.pClient);
    }
    void TearDown() override
    {
        // The systems are declared after the client and so are destroyed before it; detaching them
        // here keeps the client from holding pointers to dead systems.
        m_Client._DetachSystem(&m_Talk);
        m_Client._DetachSystem(&m_Fight);
        m_Client._DetachSystem(&m_Plain);
        GDsTransportLayer* pLayer = GDsTransportLayer::Instance();
        // The stub lives on in the client after this method, so it gives up the link before the
        // link is recycled.
        m_pStub->TakeLink();
        pLayer->RecycleLink(m_Pair.pServer);
        pLayer->RecycleLink(m_Pair.pClient);
        pLayer->RecycleLink(m_Pair.pListener);
        GDsTransportLayer::DeleteInstance();
        g_pCommonData = m_pOldData;
        g_pCalls = nullptr;
    }

    // The texts of the region talk messages sent since the last call.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> texts;
        // Packets already sent and packets still queued are added, and those of earlier calls
        // taken off. After one message was read, a second gives 2 - 1 = 1 to wait for.
        const int iSent = m_Pair.pClient->GetSentPacketCount() + m_Pair.pClient->GetSendQueueSize() - m_iSeen;
        for (int i = 0; i < iSent; ++i)
        {
            GUtMsg* p = nullptr;
            // A message that does not arrive ends the loop, so the test fails on a short list
            // instead of hanging.
            if (!RunNetworkUntil([&] { return (p = m_Pair.pServer->RecvMsg()) != nullptr; }))
                break;
            if (p->GetTypeID() == MsgCliSendTalkToRgn::GetStaticTypeID())
                texts.push_back(static_cast<MsgCliSendTalkToRgn*>(p)->m_sText.c_str());
        }
        m_iSeen += iSent;
        return texts;
    }

    FakeClock m_Clock;
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    TCtClient m_Client;
    ConsoleHooks m_Hooks;
    // The systems are built with the client's address, so m_Client has to be declared above them.
    PlainSystem m_Plain{&m_Client};
    ConsoleSystem m_Fight{&m_Client, 11000, "fight", "BOT", ""};
    ConsoleSystem m_Talk{&m_Client, 12000, "talk", "REPLY", "talk reply"};
    std::vector<std::string> m_Calls;
    LinkPair m_Pair;
    GUtSerializableFactory m_Factory;
    GDsStub* m_pStub = nullptr;
    int m_iSeen = 0;
};
} // namespace

TEST_F(TCtClientConsoleTest, LinesFailingAnAcceptanceTestDoNothing)
{
    struct Case
    {
        const char* pWhy;
        int iKind;
        BOOL bReady;
        BOOL bOwnPlayer;
        int iLevel;
        const char* pLine;
    };
    // Each row breaks one condition and keeps the others good, so a line that gets through points
    // to the one test that let it pass.
    const Case kCases[] = {
        {"login stage", TCtStage::kStageLogin, TRUE, TRUE, 1, "/sceneshow"},
        {"region-enter stage", TCtStage::kStageEnterRgn, TRUE, TRUE, 1, "/sceneshow"},
        {"not ready", TCtStage::kStageGame, FALSE, TRUE, 1, "/sceneshow"},
        {"no own player", TCtStage::kStageGame, TRUE, FALSE, 1, "/sceneshow"},
        {"one character", TCtStage::kStageGame, TRUE, TRUE, 1, "/"},
        {"empty", TCtStage::kStageGame, TRUE, TRUE, 1, ""},
        {"no slash", TCtStage::kStageGame, TRUE, TRUE, 1, "sceneshow"},
        {"blank first", TCtStage::kStageGame, TRUE, TRUE, 1, " /sceneshow"},
        {"level 0", TCtStage::kStageGame, TRUE, TRUE, 0, "/sceneshow"},
        {"negative level", TCtStage::kStageGame, TRUE, TRUE, -3, "/help"},
    };
    for (const Case& c : kCases)
    {
        m_Hooks.iKind = c.iKind;
        m_Hooks.bReady = c.bReady;
        m_Hooks.bOwnPlayer = c.bOwnPlayer;
        m_Hooks.iLevel = c.iLevel;
        m_Client.ParseCommand(c.pLine);
        EXPECT_TRUE(m_Calls.empty()) << c.pWhy;
        EXPECT_TRUE(m_Hooks.vShown.empty()) << c.pWhy;
        // The queue counts as well, since a packet may not have left yet.
        EXPECT_EQ(0, m_Pair.pClient->GetSendQueueSize() + m_Pair.pClient->GetSentPacketCount()) << c.pWhy;
    }
}

TEST(TCtClientConsoleRegionTest, WithoutTheRegionLinkNothingIsAsked)
{
    // A bare client: the fixture would connect the region in SetUp.
    TCtClient client;
    ConsoleHooks hooks;
    std::vector<std::string> calls;
    g_pCalls = &calls;
    client.SetStageHooks(&hooks);
    client.ParseCommand("/sceneshow");
    client.ParseCommand("/help");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(hooks.vShown.empty());
    // The list is local, so the global must not keep its address after the test.
    g_pCalls = nullptr;
}

TEST_F(TCtClientConsoleTest, HelpInAnyCaseListsStageThenGameSystemsAndIsSent)
{
    for (const char* pLine : {"/help", "/HeLp  extra"})
    {
        m_Hooks.vShown.clear();
        m_Client.ParseCommand(pLine);
        // The plain system is missing from the list although it is attached. The heading and each
        // command are separate messages of display kind 0.
        EXPECT_EQ((std::vector<std::string>{"[Command List]|0", "/SCENESHOW|0", "/BOT (fight)|0",
                                            "/REPLY (talk)|0"}),
                  m_Hooks.vShown)
            << pLine;
        // The server gets the line as typed, with its letter case, double blank and extra word.
        EXPECT_EQ((std::vector<std::string>{pLine}), Sent());
    }
    // Help is gathered through OnHelpCommand; no owner sees HELP as a command to parse.
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(TCtClientConsoleTest, OwnersAreAskedInOrderAndTheFirstTakerEndsTheSearch)
{
    struct Case
    {
        const char* pLine;
        std::vector<std::string> calls;
        std::vector<std::string> shown;
        std::vector<std::string> sent;
    };
    // The owners see the name in capitals and without its slash, while the server gets the
    // untouched line.
    const Case kCases[] = {
        // The stage takes it: no system is asked, the reply is shown, nothing is sent.
        {"/sceneshow on", {"stage 77 SCENESHOW 1 on"}, {"scene shown|0"}, {}},
        // The first system takes it with an empty reply: nothing is shown, the later system is not asked.
        {"/Bot 3", {"stage 77 BOT 1 3", "fight 77 BOT 1 3"}, {}, {}},
        // A later system gets it only when no earlier owner took it; each gets an empty result text.
        {"/reply 2", {"stage 77 REPLY 1 2", "fight 77 REPLY 1 2", "talk 77 REPLY 1 2"}, {"talk reply|0"}, {}},
        // Nobody takes it: sent as typed, slash and letter case kept, nothing shown.
        {"/AddItem 5 1", {"stage 77 ADDITEM 2 5,1", "fight 77 ADDITEM 2 5,1", "talk 77 ADDITEM 2 5,1"},
         {},
         {"/AddItem 5 1"}},
        // Runs of blanks are one separator; tabs belong to the token.
        {"/x  a   b\tc ", {"stage 77 X 2 a,b\tc", "fight 77 X 2 a,b\tc", "talk 77 X 2 a,b\tc"}, {}, {"/x  a   b\tc "}},
        // Blanks only: an empty command name.
        {"/   ", {"stage 77  0 ", "fight 77  0 ", "talk 77  0 "}, {}, {"/   "}},
    };
    for (const Case& c : kCases)
    {
        m_Calls.clear();
        m_Hooks.vShown.clear();
        m_Client.ParseCommand(c.pLine);
        EXPECT_EQ(c.calls, m_Calls) << c.pLine;
        EXPECT_EQ(c.shown, m_Hooks.vShown) << c.pLine;
        EXPECT_EQ(c.sent, Sent()) << c.pLine;
    }
}

TEST_F(TCtClientConsoleTest, OnlyTheFirstTwentyArgumentsReachTheOwners)
{
    std::string sLine = "/many";
    std::string sArgs;
    for (int i = 1; i <= 25; ++i)
    {
        sLine += " a" + std::to_string(i);
        if (i <= 20)
            sArgs += std::string(i > 1 ? "," : "") + "a" + std::to_string(i);
    }
    m_Client.ParseCommand(sLine.c_str());
    // Nobody takes MANY, so the stage, fight and talk are each asked once.
    ASSERT_EQ(3u, m_Calls.size());
    EXPECT_EQ("stage 77 MANY 20 " + sArgs, m_Calls[0]);
    // The whole line goes to the server.
    EXPECT_EQ((std::vector<std::string>{sLine}), Sent());
}

TEST_F(TCtClientConsoleTest, ALineLongerThanTheMessageHoldsIsRefusedAndTheConsoleGoesOn)
{
    // 1100 bytes do not fit the 1024-byte message: the link refuses it with a log line.
    m_Client.ParseCommand(("/" + std::string(1100, 'z')).c_str());
    // The refusal must not close the link or block it for the next line.
    m_Client.ParseCommand("/short");
    EXPECT_EQ((std::vector<std::string>{"/short"}), Sent());
}

TEST_F(TCtClientConsoleTest, WithoutCommonDataThePlayerIdIsZero)
{
    // The line is still accepted without common data. TearDown puts the older pointer back.
    g_pCommonData = nullptr;
    m_Client.ParseCommand("/sceneshow");
    EXPECT_EQ((std::vector<std::string>{"stage 0 SCENESHOW 0 "}), m_Calls);
}
