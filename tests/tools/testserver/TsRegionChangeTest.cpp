// A region change against the test server's region role, payload by payload: the request, both steps,
// the hand-over values and the login code the next player system sends.
#include "TsRegionChange.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "WLib/MSnDominator.h"
#include "support/ChatFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Plays a region change with no network at all. The player system's sends are kept as payload
// bytes, Exchange hands them to the region role, and the role's answers are delivered straight
// back to the player system. The outcome is read from three places: the role's record lines, the
// chat lines and the common data behind g_pCommonData. That common data is also the one thing a
// later player system shares with the first, so it has to carry the new login code across.
class LinkedPlayers : public TCtPlayerSystem
{
  public:
    LinkedPlayers() : TCtPlayerSystem(nullptr) {}
    BOOL _Send(GUtMsg* p, GDsStub*) override
    {
        // Packed at once, so the list does not depend on how long the caller's message lives.
        sent.push_back(TsWriteMsg(*p));
        return TRUE;
    }
    void _AddMessage(const GUtString& s, int) override { lines.push_back(s.c_str()); }
    TCtGameStage* _GameStage() override { return nullptr; }
    TCtUiBase* _GetScreen(int) override { return nullptr; }
    std::vector<TsPayload> sent;
    std::vector<std::string> lines;
};

class TsRegionChangeTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        MSnDominator::Initialize();
        // The global points into this fixture during a test, so TearDown has to put the old value
        // back before m_Data goes.
        m_pSaved = g_pCommonData;
        m_Data.m_iOID = kOwn;
        m_Data.m_iSessionKey = 77;
        m_Data.m_iRegionID = 3;
        g_pCommonData = &m_Data;
    }
    void TearDown() override { g_pCommonData = m_pSaved; }
    void Load(const char* pScenario)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(pScenario, m_Scenario, sError)) << sError;
    }
    void Exchange(LinkedPlayers& players)
    {
        std::vector<TsPayload> sent;
        // The list is emptied before any answer is delivered. An answer may make the player system
        // send again, and adding to the list being walked would break the loop; such sends wait
        // for the next Exchange.
        sent.swap(players.sent);
        for (const TsPayload& s : sent)
        {
            std::vector<TsPayload> out;
            // Each payload must be one the role knows; on failure its type is printed.
            ASSERT_TRUE(m_Role.OnPayload(s, out)) << TsReadTypeID(s);
            for (const TsPayload& p : out)
                EXPECT_EQ(DeliverLinkPayload(players, std::vector<unsigned char>(p.begin(), p.end())), 1);
        }
    }
    bool Saw(const std::string& s) const
    {
        for (const std::string& l : m_Lines)
            if (l == s)
                return true;
        return false;
    }

    static constexpr int kOwn = 5001;
    static constexpr int kPort = 40123;
    TCtCommonData m_Data;
    TCtCommonData* m_pSaved = nullptr;
    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    // Built with the fixture, before Load fills m_Scenario, so the role has to see that object
    // itself and not an early copy. It stands after m_Scenario and m_Lines because members are
    // built in the order they are declared.
    TsRegionChange m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); },
                          [] { return kOwn; }, "127.0.0.1", kPort};
};
} // namespace

TEST_F(TsRegionChangeTest, TheNextPlayerSystemLogsInToTheNewRegionWithTheNewCode)
{
    Load("regionchange 4242 12\n");
    LinkedPlayers players;
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwn;
    ASSERT_TRUE(players.SetMe(pMe));
    players.ChangeRgn(kOwn, 12, 6);
    Exchange(players);
    EXPECT_TRUE(Saw("region recv 11402 oid=5001 region=12 portal=6"));
    EXPECT_TRUE(Saw("region sent 11404 result=0 region=12 port=40123"));
    EXPECT_EQ(players.lines, std::vector<std::string>({"Please wait, changing Region"}));
    // The key 77 from SetUp gives way to the code in the scenario line, and region 3 to region 12.
    EXPECT_EQ(m_Data.m_iSessionKey, 4242);
    EXPECT_EQ(m_Data.m_iRegionID, 12);
    EXPECT_EQ(m_Data.m_iRegionPort, kPort);
    EXPECT_STREQ(m_Data.m_sRegionAddress.c_str(), "127.0.0.1");
    // The lost link is expected now; the stage ends five steps later.
    EXPECT_EQ(pMe->m_bChangingRegion, 1);
    // Of the five steps four are taken here, leaving 1, and the last one below brings the
    // countdown to 0.
    players.Update(4);
    EXPECT_EQ(players.GetDoneCountdown(), 1);
    players.Update(1);
    EXPECT_EQ(players.GetDoneCountdown(), 0);
    EXPECT_EQ(players.GetBackCountdown(), 0);

    // A fresh object with nothing from the first one, so the 4242 it sends can only come from the
    // common data.
    LinkedPlayers next;
    next.OnStubConnected(reinterpret_cast<GDsStub*>(&m_Data));
    ASSERT_EQ(next.sent.size(), 1u);
    TPrMsgSendLoginCodeInfo info;
    ASSERT_TRUE(TsReadMsg(next.sent[0], info));
    EXPECT_EQ(info.m_iOID, kOwn);
    EXPECT_EQ(info.m_iLoginCode, 4242);
}

TEST_F(TsRegionChangeTest, WithoutARegionChangeLineTheChangeIsRefused)
{
    LinkedPlayers players;
    // Load was not called, so the scenario holds no regionchange line.
    players.ChangeRgn(kOwn, 12, 6);
    Exchange(players);
    // One refused request gives the notice twice, the region stays 3 and no countdown starts.
    EXPECT_EQ(players.lines, std::vector<std::string>({"Change region fail", "Change region fail"}));
    EXPECT_EQ(m_Data.m_iRegionID, 3);
    EXPECT_EQ(players.GetDoneCountdown(), 0);
}

TEST(TsRegionChangeScenarioTest, RefusesBadRegionChangeLines)
{
    // Both values missing, the second missing, then each value one above what 16 and 8 bits hold.
    for (const char* p :
         {"regionchange\n", "regionchange 1\n", "regionchange 65536 1\n", "regionchange 1 256\n"})
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
    }
}
