// The region's player side against the client's player system, payload by payload: what the system sends
// goes to the test server's role, and what the role answers is delivered back through the system's factory.
#include "TsPlayers.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "WLib/MSnDominator.h"
#include "support/ChatFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A player system without client, stage or screens: its sends are collected as payloads, and its
// board messages are dropped.
class LinkedPlayers : public TCtPlayerSystem
{
  public:
    LinkedPlayers() : TCtPlayerSystem(nullptr) {}
    BOOL _Send(GUtMsg* p, GDsStub*) override
    {
        // The message is written out at once, so nothing depends on the caller's object later.
        // Returning TRUE lets the system go on as if the message had left.
        sent.push_back(TsWriteMsg(*p));
        return TRUE;
    }
    void _AddMessage(const GUtString&, int) override {}
    TCtGameStage* _GameStage() override { return nullptr; }
    TCtUiBase* _GetScreen(int) override { return nullptr; }
    std::vector<TsPayload> sent;
};

class TsPlayersTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Avatars are scene nodes.
        MSnDominator::Initialize();
        // Both globals are saved because the tests run with their own data and check the quit
        // flag; TearDown puts them back.
        m_pSaved = g_pCommonData;
        m_bQuit = g_bQuitRequested;
        m_Data.m_iOID = kOwn;
        m_Data.m_iSessionKey = 77;
        g_pCommonData = &m_Data;
        g_bQuitRequested = FALSE;
    }
    void TearDown() override
    {
        g_pCommonData = m_pSaved;
        g_bQuitRequested = m_bQuit;
    }
    void Load(const char* pScenario)
    {
        std::string sError;
        // The role was built on m_Scenario before this call and works from what is parsed into it,
        // so load before the first exchange. Tests that do not load run on an empty scenario.
        ASSERT_TRUE(TsParseScenario(pScenario, m_Scenario, sError)) << sError;
    }
    // Everything the system sent goes to the role; the answers come back to the system.
    void Exchange()
    {
        std::vector<TsPayload> sent;
        // The queue is emptied before anything is delivered. An answer can make the system send
        // again, and those payloads then wait for the next Exchange instead of changing the list
        // being walked.
        sent.swap(m_Players.sent);
        for (const TsPayload& s : sent)
        {
            std::vector<TsPayload> out;
            // A false result means that the role does not handle this message; it is recorded so
            // that a test can see it.
            if (!m_Role.OnPayload(s, out))
                m_Lines.push_back("unanswered " + std::to_string(TsReadTypeID(s)));
            for (const TsPayload& p : out)
                EXPECT_EQ(DeliverLinkPayload(m_Players, std::vector<unsigned char>(p.begin(), p.end())), 1);
        }
    }
    // Counts exact matches, so a test can tell "once" from "repeated", not just "seen".
    int Count(const std::string& sLine) const
    {
        int n = 0;
        for (const std::string& l : m_Lines)
            n += l == sLine ? 1 : 0;
        return n;
    }

    static const int kOwn = 5001;
    TCtCommonData m_Data;
    TCtCommonData* m_pSaved = nullptr;
    BOOL m_bQuit = FALSE;
    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    // Must stay below m_Scenario and m_Lines: members are built in the order of declaration, and
    // the role uses both.
    TsRegionPlayers m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); }, [] { return kOwn; }};
    LinkedPlayers m_Players;
};
} // namespace

TEST_F(TsPlayersTest, AnAcceptedLoginCodeCreatesTheOwnAndTheOtherPlayers)
{
    // The first code is to be refused with result 2; the second one is accepted with 0. The two
    // other players are announced after that.
    Load("logincode 2\nregionplayer 6001\nregionplayer 6002\n");
    // The connect hook sends the code through the stub that connected; here every send goes to the role.
    GDsStub* pStub = reinterpret_cast<GDsStub*>(&m_Data);
    m_Players.OnStubConnected(pStub);
    ASSERT_EQ(m_Players.sent.size(), 1u);
    Exchange();
    EXPECT_EQ(Count("region recv 11400 extra=0 oid=5001"), 1);
    EXPECT_EQ(Count("region sent 11401 result=2"), 1);
    EXPECT_EQ(m_Role.EnteredOID(), 0); // a refused code enters no one
    // The retry is paced: the first step after the refusal sends nothing, the second sends the
    // code again.
    m_Players.ResendLoginCodeStep();
    EXPECT_TRUE(m_Players.sent.empty());
    m_Players.ResendLoginCodeStep();
    ASSERT_EQ(m_Players.sent.size(), 1u);
    Exchange();
    EXPECT_EQ(Count("region sent 11401 result=0"), 1);
    EXPECT_EQ(m_Role.EnteredOID(), 5001);
    EXPECT_EQ(Count("region sent 11389 oid=5001"), 1);
    EXPECT_EQ(Count("region sent 11389 oid=6002"), 1);
    ASSERT_NE(m_Players.GetMe(), nullptr);
    EXPECT_NE(m_Players.GetPlayer(6001), nullptr);
    EXPECT_NE(m_Players.GetPlayer(6002), nullptr);
    // The own player's requests, once each.
    Exchange();
    // These were queued while the accepted login was being delivered, so they reach the role only
    // with this second exchange.
    EXPECT_EQ(Count("region recv 14226 oid=5001"), 1);
    EXPECT_EQ(Count("region recv 11463 oid=5001"), 1);
    // A refused code leads to a retry and must not end the program.
    EXPECT_FALSE(g_bQuitRequested);
}

TEST_F(TsPlayersTest, TheChannelSettingIsRecordedWithItsFourSwitches)
{
    // Channels are counted from 0 and the others stay on, so turning off 1 and 3 is recorded as
    // 1,0,1,0.
    m_Data.SetChatChannelSwitch(1, 0);
    m_Data.SetChatChannelSwitch(3, 0);
    m_Players.SendChannelSetting();
    Exchange();
    EXPECT_EQ(Count("region recv 11431 oid=5001 switches=1,0,1,0"), 1);
    // The id alone, without the switches.
    const std::vector<unsigned char> cut = BitPacker().PutTypeID(11431).LinkPayload();
    std::vector<TsPayload> out;
    // True means that the role recognises the message even though its fields are cut off; it
    // records that and gives no answer.
    EXPECT_TRUE(m_Role.OnPayload(TsPayload(cut.begin(), cut.end()), out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Count("region recv 11431 unreadable"), 1);
}

TEST_F(TsPlayersTest, TheAdvisorSearchIsRecordedWithItsFiveFields)
{
    // The arguments are not in the order of the record: the second one, 3, is written last as the
    // option, while 50 and 99 are the range.
    m_Players.FindOldPlayer(0, 3, 50, 99);
    Exchange();
    EXPECT_EQ(Count("region recv 11429 oid=5001 kind=0 from=50 to=99 option=3"), 1);
    const std::vector<unsigned char> cut = BitPacker().PutTypeID(11429).LinkPayload();
    std::vector<TsPayload> out;
    EXPECT_TRUE(m_Role.OnPayload(TsPayload(cut.begin(), cut.end()), out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Count("region recv 11429 unreadable"), 1);
}

TEST(TsPlayersScenarioTest, RefusesBadPlayerLines)
{
    // A result code outside the range, a line without its number, player 0, and 33554432, which is
    // 2 to the 25th. Each is parsed into a fresh scenario, so one failure cannot hide another.
    const char* const kBad[] = {"logincode 4\n", "logincode\n", "regionplayer 0\n", "regionplayer 33554432\n"};
    for (const char* p : kBad)
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
    }
}
