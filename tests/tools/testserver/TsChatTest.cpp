// The region's chat side against the client's chat system, payload by payload: what the client sends is
// handed to the test server's role and what the role answers is delivered back to the client.
#include "TsChat.h"

#include "Brookfen/Social/TCtChatFilter.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "support/ChatFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// In the chat, say and emote lines the first number is the delay in milliseconds after the
// client's ready notice. The lines are deliberately not in time order, since the timed test checks
// that they go out sorted.
const char* kScenario = "chat 50 1 7001 hello there\n"
                        "say monster 0 300 1 grr\n"
                        "say npc 20 400 0 welcome\n"
                        "emote player 10 7001 12 255 yay\n"
                        "emote npc 10 400 255 4\n"
                        "emote monster 60 300 1 2\n"
                        "badword 2 bad\n"
                        "badword 1 \xE4\xB8\xAD\n"
                        "room 7\n";

// Joins the client's chat system and the server's role without a socket: m_Host collects what the
// client sends, Exchange carries it across, and m_Lines keeps the role's log.
class TsChatTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sError;
        // The role was already constructed with m_Scenario, so it has to see what is parsed into
        // it afterwards; the full-room test relies on this too.
        ASSERT_TRUE(TsParseScenario(kScenario, m_Scenario, sError)) << sError;
        m_Host.m_Names[{TCtChatHost::kPlayer, 5001}] = "Hero";
        m_Chat.BindMessageBoard();
    }
    // Everything the client sent since the last call goes to the role; its answers go back to the client.
    void Exchange(int iNowMs = 0)
    {
        std::vector<RecordingChatHost::Sent> sent;
        // Taking the batch out first matters because delivering an answer can make the client send
        // again. Such messages land in the emptied list and wait for the next Exchange, and the
        // loop never walks a list that is growing.
        sent.swap(m_Host.m_Sent);
        for (const RecordingChatHost::Sent& s : sent)
        {
            std::vector<TsPayload> out;
            // A false return means the role had no answer; it is noted by type id so that a test
            // can see it.
            if (!m_Role.OnPayload(TsPayload(s.payload.begin(), s.payload.end()), out, iNowMs))
                m_Lines.push_back("unanswered " + std::to_string(s.iTypeID));
            for (const TsPayload& p : out)
                DeliverLinkPayload(m_Chat, std::vector<unsigned char>(p.begin(), p.end()));
        }
    }
    bool Recorded(const std::string& s) const
    {
        for (const std::string& l : m_Lines)
            if (l == s)
                return true;
        return false;
    }

    // Members are built in this order, and m_Role and m_Chat are given the ones above them, so
    // those two must stay below what they use.
    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    int m_iSessionOID = 5001;
    // Both callbacks read the members when called, so a changed m_iSessionOID takes effect on the
    // next message.
    TsRegionChat m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); },
                        [this] { return m_iSessionOID; }};
    LoggingApp m_App;
    RecordingChatHost m_Host;
    TCtChatSystem m_Chat{&m_App, &m_Host};
};
} // namespace

TEST_F(TsChatTest, TypedLineReturnsFromTheSessionsPlayerAndShowsOnTheBoard)
{
    // The client claims another sender; the server speaks for the session's player.
    m_Chat.SendChannelMsg(1, "hello", 0, 9999);
    Exchange();
    // The log keeps the claimed sender 9999 on receipt and shows 5001 on the way out. The hex is
    // "hello".
    EXPECT_TRUE(Recorded("region recv 555 kind=1 sender=9999 text=68656c6c6f"));
    EXPECT_TRUE(Recorded("region sent 556 kind=1 sender=5001 text=68656c6c6f"));
    ASSERT_EQ(1u, m_Host.m_Board.m_Lines.size());
    EXPECT_EQ("Hero:hello", m_Host.m_Board.m_Lines[0].sText);
    EXPECT_EQ(0, m_Host.m_Board.m_Lines[0].iGroup);
}

TEST_F(TsChatTest, FormatCharactersInTextNameAndRoomNameStayVerbatim)
{
    // The same text serves as name, line and room name. Used as a printf format anywhere on the
    // way it would be expanded, or write through a bad pointer at %n.
    m_Host.m_Names[{TCtChatHost::kPlayer, 5001}] = "%s%n%x";
    m_Chat.SendChannelMsg(2, "%s%n%x", 0, 5001);
    Exchange();
    ASSERT_EQ(1u, m_Host.m_Board.m_Lines.size());
    EXPECT_EQ("%s%n%x:%s%n%x", m_Host.m_Board.m_Lines[0].sText);
    EXPECT_EQ(2, m_Host.m_Board.m_Lines[0].iGroup);
    // Create, the server's room, the join that follows and its result.
    m_Chat.CreateChannel(11, 3, "a", "%s%n%x");
    // The first round brings the room number back, on which the client sends its join; the second
    // round carries that join and its result.
    Exchange();
    Exchange();
    EXPECT_TRUE(Recorded("region recv 551 value=11 option=3 text=2573256e2578"));
    EXPECT_TRUE(Recorded("region sent 552 room=7"));
    EXPECT_TRUE(Recorded("region recv 553 room=7 value=11 option=3 text=2573256e2578 member="));
    EXPECT_TRUE(Recorded("region sent 554 room=7 result=0"));
    EXPECT_EQ(7, m_Chat.GetCurChannelID());
    EXPECT_EQ((std::vector<std::string>{"[Create Channel] ChannelID = 7 OK"}), m_App.m_Lines);
}

TEST_F(TsChatTest, FullRoomAnswerIsRecognised)
{
    std::string sError;
    ASSERT_TRUE(TsParseScenario("room full\n", m_Scenario, sError)) << sError;
    m_Chat.CreateChannel(1, 1, "a", "b");
    Exchange();
    // 65535 is the room number that stands for "full".
    EXPECT_TRUE(Recorded("region sent 552 room=65535"));
    // No join may follow a full answer, so nothing is waiting to be sent and the current channel
    // stays 0.
    EXPECT_TRUE(m_Host.m_Sent.empty());
    EXPECT_EQ(0, m_Chat.GetCurChannelID());
    EXPECT_EQ(1u, m_App.m_Lines.size());
}

TEST_F(TsChatTest, TimedLinesGoOutCountedFromTheReadyNotice)
{
    std::vector<TsPayload> out;
    // Before the ready notice no time counts, however large the clock value.
    m_Role.Tick(100000, out);
    EXPECT_TRUE(out.empty());
    MsgClientReady ready;
    // The notice gets no answer, hence false, but it sets the zero point to 1000; the tick at 1010
    // is therefore 10 ms in.
    EXPECT_FALSE(m_Role.OnPayload(TsWriteMsg(ready), out, 1000));
    m_Role.Tick(1010, out);
    // Due by 10 ms: the monster (0), then the two emotions (10) in scenario order.
    std::vector<int> ids;
    for (const TsPayload& p : out)
        ids.push_back(TsReadTypeID(p));
    EXPECT_EQ((std::vector<int>{564, 566, 567}), ids);
    // Tick appends to out, so the first three payloads are still there. At 100 ms the lines due at
    // 20, 50 and 60 join them in time order.
    m_Role.Tick(1100, out);
    ids.clear();
    for (const TsPayload& p : out)
        ids.push_back(TsReadTypeID(p));
    EXPECT_EQ((std::vector<int>{564, 566, 567, 565, 556, 568}), ids);
    // NPC 400 is left without a name on purpose, which gives "Unknown NPC" below.
    m_Host.m_Names[{TCtChatHost::kPlayer, 7001}] = "Ann";
    m_Host.m_Names[{TCtChatHost::kMonster, 300}] = "Wolf";
    for (const TsPayload& p : out)
        EXPECT_EQ(1, DeliverLinkPayload(m_Chat, std::vector<unsigned char>(p.begin(), p.end())));
    std::vector<std::string> lines;
    for (const auto& l : m_Host.m_Board.m_Lines)
        lines.push_back(l.sText);
    // Six payloads were delivered but only the three spoken ones leave a line on the board; the
    // emotions leave none.
    EXPECT_EQ((std::vector<std::string>{"Wolf:grr", "Unknown NPC:welcome", "Ann:hello there"}), lines);
    EXPECT_TRUE(Recorded("region sent 556 kind=1 sender=7001 text=68656c6c6f207468657265"));
    EXPECT_TRUE(Recorded("region sent 566 actor=7001 motion=12 emotion=255 text=796179"));
    // Each line goes out once, so a much later tick adds nothing to the six.
    m_Role.Tick(999999, out);
    EXPECT_EQ(6u, out.size());
}

TEST_F(TsChatTest, BadWordRequestGetsEveryWordAsItTravels)
{
    TPrMsgChatFilterDataRequest request;
    request.m_iOID = 5001;
    std::vector<TsPayload> out;
    // One request is answered with one payload for each badword line of the scenario, here two.
    EXPECT_TRUE(m_Role.OnPayload(TsWriteMsg(request), out, 0));
    ASSERT_EQ(2u, out.size());
    EXPECT_TRUE(Recorded("region recv 11444 oid=5001"));
    EXPECT_TRUE(Recorded("region sent 11443 id=2"));
    // The words are read back and put into a real client filter, so the check covers their
    // encoding on the way as well as their number.
    TCtChatFilter filter;
    for (const TsPayload& p : out)
    {
        TPrMsgChatFilterData word;
        ASSERT_TRUE(ReadLinkPayload(word, std::vector<unsigned char>(p.begin(), p.end())));
        filter.AddWordUTF8(word.m_iKey, word.m_sText);
    }
    EXPECT_EQ(2, filter.GetWordCount());
    EXPECT_STREQ("a *** word", filter.Filter("a bad word").c_str());
}

TEST(TsChatScenarioTest, RefusesBadChatLines)
{
    const char* const kBad[] = {
        "chat 50 1 7001\n",                 // no text
        "chat 10001 1 7001 x\n",            // too late
        "chat 0 65536 1 x\n",               // kind too wide
        "say dragon 0 1 0 x\n",             // no such speaker kind
        "say monster 0 1 2 x\n",            // bubble is 0 or 1
        "emote player 0 1 256 0\n",         // motion too wide
        "emote ghost 0 1 0 0\n",            // no such actor kind
        "badword 1\n",                      // no word
        "badword 1 a\nbadword 1 b\n",       // id twice
        "room 65535\n",                     // that is "full"
        "room 1\nroom 2\n",                 // twice
    };
    for (const char* pText : kBad)
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(pText, s, sError)) << pText;
        // Position 0 means the message begins with "line ", so each refusal points at its place in
        // the text.
        EXPECT_EQ(0u, sError.find("line ")) << sError;
    }
    // A text of 1024 characters is already too long.
    std::string sLong = "chat 0 1 1 " + std::string(1024, 'x') + "\n";
    TsScenario s;
    std::string sError;
    EXPECT_FALSE(TsParseScenario(sLong, s, sError));
    std::string sMany;
    // 65 lines are one more than the limit of 64.
    for (int i = 0; i < 65; ++i)
        sMany += "chat 0 1 1 x\n";
    EXPECT_FALSE(TsParseScenario(sMany, s, sError));
    EXPECT_NE(std::string::npos, sError.find("more than 64 chat lines"));
}

TEST(TsChatScenarioTest, ReadsChatLines)
{
    TsScenario s;
    std::string sError;
    // A negative actor id is accepted, 255 is still a valid emotion, and the two spaces between a
    // and b come out as one.
    ASSERT_TRUE(TsParseScenario("emote monster 5 -3 0 255 a  b\nroom full\n", s, sError)) << sError;
    ASSERT_EQ(1u, s.vChatLines.size());
    EXPECT_EQ(TsChatLine::kEmoteMonster, s.vChatLines[0].iType);
    EXPECT_EQ(-3, s.vChatLines[0].iID);
    EXPECT_EQ("a b", s.vChatLines[0].sText);
    EXPECT_TRUE(s.bRoom);
    EXPECT_EQ(TsScenario::kRoomFull, s.iRoomID);
}
