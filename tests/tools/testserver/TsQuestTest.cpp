// The region's quest side, payload by payload: requests are recorded by field and answered with the
// scenario's replies; the timed quest lines go out after the client-ready notice.
#include "TsQuest.h"

#include "Brookfen/Quest/CQsMsg.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quest;

namespace
{
class TsQuestTest : public testing::Test
{
  protected:
    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, m_Scenario, sError)) << sError;
    }
    std::vector<TsPayload> Hand(GUtMsg& msg, int iNowMs, bool bTaken = true)
    {
        std::vector<unsigned char> p = WriteLinkPayload(msg);
        std::vector<TsPayload> out;
        EXPECT_EQ(bTaken, m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, iNowMs));
        return out;
    }

    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    TsRegionQuest m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); }};
};
} // namespace

TEST_F(TsQuestTest, BadLinesStopTheScenario)
{
    const char* aBad[] = {
        "quest 0 14120 126 11 27 10 0\n",             // a field short
        "quest 0 14120 126 12 27 10 0 0 0\n",         // one too many
        "quest 0 14120 256 11 27 10 0 0\n",           // years past 8 bits
        "quest 20000 14116\n",                        // too late
        "quest 0 14101 1 2 3\n",                      // not a message the region sends
        "questreply 14098 14100 1 0 0\n",             // not a request
        "quest 0 14109 2 1001 1 1 0 126 0 1 0 0 0\n", // two records announced, one given
    };
    for (const char* p : aBad)
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
        EXPECT_NE(std::string::npos, sError.find("line 1: quest")) << sError;
    }
}

TEST_F(TsQuestTest, RequestsAreRecordedByFieldAndAnswered)
{
    Parse("questreply 14099 14100 1001 0 1\nquestreply 14099 14111 1001\nquest 50 14116\nquest 0 14120 126 0 "
          "1 0 0 0\n");
    CQsMsgAbandonQuestRequest abandon;
    abandon.SetQuestID(1001);
    abandon.SetAbandonValue(3);
    std::vector<TsPayload> out = Hand(abandon, 0);
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(std::vector<std::string>(
                  {"region recv 14099 quest=1001 value=3", "region sent 14100", "region sent 14111"}),
              m_Lines);
    CQsMsgAbandonQuestResponse response;
    ASSERT_TRUE(TsReadMsg(out[0], response));
    EXPECT_EQ(1001, response.m_iQuestID);
    EXPECT_EQ(0, response.m_iResult);
    EXPECT_EQ(1, response.m_iReason);

    m_Lines.clear();
    CQsMsgFinishQuestRequest finish;
    finish.SetQuestID(7);
    finish.SetRewardChoice(14);
    finish.SetTakerData(1200043);
    EXPECT_TRUE(Hand(finish, 0).empty());
    CQsMsgAcceptQuestRequest accept;
    accept.SetQuestID(1001);
    accept.SetProviderData(1200042);
    Hand(accept, 0);
    EXPECT_EQ(std::vector<std::string>({"region recv 14101 quest=7 choice=15 taker=1200043",
                                        "region recv 14097 quest=1001 provider=1200042"}),
              m_Lines);

    // Timed lines wait for the ready notice and go out by due time.
    m_Lines.clear();
    std::vector<TsPayload> timed;
    m_Role.Tick(1000, timed);
    EXPECT_TRUE(timed.empty());
    MsgClientReady ready;
    Hand(ready, 100, false);
    m_Role.Tick(120, timed);
    m_Role.Tick(160, timed);
    EXPECT_EQ(std::vector<std::string>({"region sent 14120", "region sent 14116"}), m_Lines);
    ASSERT_EQ(2u, timed.size());
    CQsMsgUpdateClientTimer timer;
    ASSERT_TRUE(TsReadMsg(timed[0], timer));
    EXPECT_EQ(126, timer.m_Time.iYear);
    EXPECT_EQ(1, timer.m_Time.iDay);
}
