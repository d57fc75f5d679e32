// The region's NPC-talk and event side, payload by payload: requests are recorded by field and answered
// with the scenario's replies; the timed lines go out after the client-ready notice.
#include "TsEvent.h"

#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test parses a scenario, hands client messages to the region's event role as link payloads
// and checks two results: the payloads the role gives back and the lines it records. The role is
// built on a still empty scenario and reads it later, so Parse has to run before the first Hand.
class TsEventTest : public testing::Test
{
  protected:
    // A failed ASSERT here leaves only this helper; the test that called it goes on.
    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, m_Scenario, sError)) << sError;
    }
    // bTaken is the return value expected of OnPayload. The answers come back in sending order.
    std::vector<TsPayload> Hand(GUtMsg& msg, int iNowMs, bool bTaken = true)
    {
        std::vector<unsigned char> p = WriteLinkPayload(msg);
        std::vector<TsPayload> out;
        EXPECT_EQ(bTaken, m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, iNowMs));
        return out;
    }

    // The role uses the scenario and its callback writes to m_Lines, so both stand before it:
    // built earlier, destroyed later.
    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    TsRegionEvent m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); }};
};
} // namespace

TEST_F(TsEventTest, BadLinesStopTheScenario)
{
    // 33554432 is 2 to the 25th, the first number that needs a 26th bit.
    const char* aBad[] = {
        "event 0 12421\n",          // the npc id is missing
        "event 0 12421 33554432\n", // past 25 bits
        "event 0 12422 0 2 s:a\n",  // two texts announced, one given
        "event 0 12422 0 1 word\n", // a text without its s: mark
        "event 20000 12425\n",      // too late
        "eventreply 12421 12425\n", // not a request
        "event 0 14355 1 0\n",      // not a message the region sends
    };
    for (const char* p : aBad)
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
        EXPECT_NE(std::string::npos, sError.find("line 1: event")) << sError;
    }
}

TEST_F(TsEventTest, TalkRequestsAreRecordedAndAnswered)
{
    // Two replies to one request go out in the order written. 25165829 is the decimal form of
    // 0x1800005 below.
    Parse("eventreply 12420 12421 25165829\neventreply 12420 12422 3 3 s:Where? s:North s:South\n"
          "eventreply 12423 12425\n");
    TAtsMsgPrAskTalk ask;
    ask.m_iNpcID = 0x1800005;
    std::vector<TsPayload> out = Hand(ask, 0);
    ASSERT_EQ(2u, out.size());
    TAtsMsgAsk question;
    ASSERT_TRUE(TsReadMsg(out[1], question));
    ASSERT_EQ(3u, question.m_Texts.size());
    EXPECT_STREQ("South", question.m_Texts[2].c_str());
    TAtsMsgReplyAns reply;
    reply.m_iAnswer = 1;
    out = Hand(reply, 0);
    EXPECT_EQ(1u, out.size());
    TAtsMsgAskCancel cancel;
    // The scenario has no reply to this message, yet the role takes it and records it.
    Hand(cancel, 0);
    EXPECT_EQ(
        std::vector<std::string>({"region recv 12420 npc=25165829", "region sent 12421", "region sent 12422",
                                  "region recv 12423 answer=1", "region sent 12425", "region recv 12426"}),
        m_Lines);
}

TEST_F(TsEventTest, EventListAnswersAndTimedLinesFollowTheReadyNotice)
{
    Parse("eventreply 14376 14374 4 1 7 0 2026 5 0 3 23 0 0 2026 5 0 7 18 30 0 1 0\n"
          "eventreply 14376 14377 0\n"
          "event 100 14361 2 5 s:news\nevent 50 14379 1 77 1 1 0 0 0 0 8 0 0 0 0 0 0 20 0 0\n");
    CEventMsgEventListRequest list;
    std::vector<TsPayload> out = Hand(list, 0);
    ASSERT_EQ(2u, out.size());
    CEventMsgUpdateEvent update;
    ASSERT_TRUE(TsReadMsg(out[0], update));
    EXPECT_EQ(4, update.m_iID);
    EXPECT_EQ(23, update.m_Start.iHour);
    EXPECT_EQ(30, update.m_End.iMinute);
    CEventMsgAcceptEventRequest accept;
    accept.m_iContentID = 7;
    Hand(accept, 0);
    EXPECT_EQ("region recv 14355 content=7 reserved=0", m_Lines.back());

    m_Lines.clear();
    MsgClientReady ready;
    // The notice sets time zero at 1000 ms, although the role reports it as not taken.
    Hand(ready, 1000, false);
    out.clear();
    // The earliest line is due at 1000 + 50 = 1050, one millisecond later.
    m_Role.Tick(1049, out);
    EXPECT_TRUE(out.empty());
    // Both lines are due now, the one for 1100 exactly on time. The one for 1050 goes first
    // although the scenario has it second.
    m_Role.Tick(1100, out);
    ASSERT_EQ(2u, out.size());
    CEventMsgEventStarted started;
    ASSERT_TRUE(TsReadMsg(out[0], started));
    EXPECT_EQ(std::set<int>({77}), started.m_QuestIDs);
    EXPECT_EQ(std::vector<std::string>({"region sent 14379", "region sent 14361"}), m_Lines);
}
