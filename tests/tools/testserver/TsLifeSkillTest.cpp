// The region's life-skill replies and PK arenas against the client's systems, payload by payload.
#include "TsLifeSkill.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Fight/TCtPKSystem.h"
#include "Brookfen/Ui/Character/TCtUiEnterPKScene.h"
#include "Brookfen/Ui/Character/TCtUiPKRanking.h"
#include "Brookfen/Ui/Trade/TCtUiShop.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "TsChat.h"
#include "TsScenario.h"
#include "support/ChatFixtures.h"
#include "support/PKFixtures.h"
#include "support/SkillFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stands in for the stage around the PK system and hands out two real screens that the tests can
// read. HasSceneRow admits region 5 alone, the one region m_Scenes has a row for.
class PKScreens : public TCtPKHost
{
  public:
    TCtUiEnterPKScene* GetEnterScreen() override { return &m_Enter; }
    TCtUiPKRanking* GetRankingScreen() override { return &m_Ranking; }
    BOOL HasSceneRow(int iRegionID) override { return iRegionID == 5; }
    int GetOwnObjectID() override { return 4242; }
    // Declared ahead of the two screens, so it is built before them and destroyed after them.
    qmtest::PKSceneData m_Scenes{{{5, {"Arena", "North", "South", "East"}, {0, 0, 0, 0}, {1, 1, 1, 1}}}};
    TCtUiEnterPKScene m_Enter{300, 300, FALSE, nullptr};
    TCtUiPKRanking m_Ranking{300, 300, FALSE, nullptr};
};

class ShopHost : public FakeSkillHost
{
  public:
    TCtUiShop* GetShopScreen() override { return &m_Shop; }
    int GetOwnObjectID() override { return 4242; }
    TCtUiShop m_Shop;
};

class RecordingPK : public TCtPKSystem
{
  public:
    using TCtPKSystem::TCtPKSystem;
    // Payload of the latest message only; every send overwrites the one before.
    std::vector<unsigned char> m_Last;

  protected:
    // Takes the place of the link: the message is packed as it would travel and kept in m_Last,
    // and TRUE tells the caller that it went out.
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Last = WriteLinkPayload(*pMsg);
        return TRUE;
    }
};

class TsLifeSkillTest : public testing::Test
{
  protected:
    // The ASSERT leaves this helper only, not the test that called it, so after a bad scenario the
    // test still runs on.
    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, m_Scenario, sError)) << sError;
    }
    // Must come before the first Tick. The ready message goes in at time 0, so a scenario line's
    // time can be read directly as the argument of Tick. The role returns false for it, unlike for
    // the entry request below.
    void Ready()
    {
        MsgClientReady ready;
        std::vector<unsigned char> p = WriteLinkPayload(ready);
        std::vector<TsPayload> out;
        EXPECT_FALSE(m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, 0));
    }
    void Tick(int iNowMs)
    {
        std::vector<TsPayload> out;
        m_Role.Tick(iNowMs, out);
        for (const TsPayload& p : out)
        {
            const std::vector<unsigned char> bytes(p.begin(), p.end());
            // The type number picks the receiver: 13322 to 13450 goes to the PK system, everything
            // else to the skill system. The entry result 13327, for example, reaches m_PK.
            if (TsReadTypeID(p) >= 13322 && TsReadTypeID(p) <= 13450)
                DeliverLinkPayload(m_PK, bytes);
            else
                DeliverLinkPayload(m_Skills, bytes);
        }
    }

    // The scenario and the line list stand before the role because its initialiser uses both. The
    // role is built while the scenario is still empty; Parse fills the same object afterwards.
    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    TsRegionLifeSkill m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); }};
    TCtClient m_Client;
    PKScreens m_Screens;
    RecordingPK m_PK{&m_Client, &m_Screens};
    ShopHost m_Host;
    TCtSkillSystem m_Skills{&m_Client, &m_Host};
};
} // namespace

TEST_F(TsLifeSkillTest, PKResultsReachTheScreensAndTheEntryRequestIsRecorded)
{
    // The first number of each line is its time, so Tick(5), Tick(10) and Tick(30) release the
    // lines in groups. The last pkarea line carries 40, which the board shows as 40/100.
    Parse("pkarea 0 5 -1 3\npkarea 0 6 0 3\npkarea 10 5 0 12\npkarea 10 5 1 40\n"
          "pkranking 20 1000 Ann:1:50 Bob:2:60\npkenter 30 0\n");
    Ready();
    Tick(5);
    EXPECT_FALSE(m_Screens.m_Enter.IsVisible());
    Tick(10);
    ASSERT_EQ(2, m_Screens.m_Enter.GetRegionCount());
    EXPECT_NE(std::string::npos, qmtest::BoardLines(*m_Screens.m_Enter.GetRegionBoard())[1].find("40/100"));
    Tick(30);
    // The scenario names only two players, so this count is not the number of names received.
    EXPECT_EQ(100, m_Screens.m_Ranking.GetRankCount());
    EXPECT_EQ(" 2   Bob               ", qmtest::BoardLines(*m_Screens.m_Ranking.GetColumn(0))[1]);
    EXPECT_TRUE(m_Screens.m_Enter.IsVisible()); // result 0 keeps it open
    EXPECT_EQ("region sent 13327 result=0", m_Lines.back());

    // Now the other direction: m_PK builds the request, _Send keeps its bytes, and the role gets
    // them as if they had come over the link. The 4242 in the record is the id PKScreens returns.
    m_PK.AskEnterRegion(5, 1);
    std::vector<TsPayload> out;
    m_Lines.clear();
    EXPECT_TRUE(m_Role.OnPayload(TsPayload(m_PK.m_Last.begin(), m_PK.m_Last.end()), out, 40));
    EXPECT_EQ(std::vector<std::string>{"region recv 13326 oid=4242 region=5 area=1"}, m_Lines);
}

TEST_F(TsLifeSkillTest, ListingsAndTradeResultsReachTheSkillSystem)
{
    // The listing's owner 4242 equals ShopHost's own object id, which makes it the player's own
    // shop. In 7:3x25 the 7 is the key and 25 the price that GetTradePrice(7) returns.
    Parse("shoplisting 0 4242 1 1 Mine 7:3x25 8:7x30\nsellresult 5 10 1 Gem\nbuyresult 5 1 2 Ore\n");
    Ready();
    Tick(10);
    ASSERT_EQ(2u, m_Skills.GetShopItems().size());
    EXPECT_EQ(25, m_Skills.GetTradePrice(7));
    // The own sell shop's view.
    EXPECT_EQ(3, m_Host.m_Shop.GetMode());
    EXPECT_TRUE(m_Host.m_Shop.IsVisible());
    EXPECT_EQ((std::vector<std::string>{"There isNot Have a TradeTicket", "購買 Ore X 2"}), m_Host.m_Lines);
}

TEST(TsLifeSkillScenario, BadLinesAreRefusedWithTheirUsage)
{
    // The pkarea and sellresult lines have as many fields as the accepted ones above, so they are
    // refused for a value and not for their shape. The pkenter line lacks its result.
    for (const char* pLine : {"makereply 0 1 128 1 1 1", "pkarea 20000 1 1 1", "shoplisting 0 1 1 1",
                              "pkenter 0", "sellresult 0 64 1 x"})
    {
        TsScenario scenario;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(pLine, scenario, sError)) << pLine;
        EXPECT_FALSE(sError.empty()) << pLine;
    }
}
