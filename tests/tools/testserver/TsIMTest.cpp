// The region's friends side against the client's friends system, payload by payload: what the client
// sends is handed to the test server's role and what the role answers is delivered back to the client.
#include "TsIM.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "support/ChatFixtures.h"
#include "support/IMFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const int kOwn = 5001;
// The friend lines fill the list (group, id, online mark, name) and friendresult answers a request
// to add a friend. The lines from "im" on are timed: their first number is the milliseconds after
// the client reported ready. The texts with %n%s must come out unchanged, which shows that they
// are not used as formats.
const char* kScenario = "friend 1 6002 0 Bo\n"
                        "friend 1 6001 1 Ann\n"
                        "friend 2 7000 1 Cy\n"
                        "friendresult 6003 1 1 1\n"
                        "im 10 6001 Ann %n%s hi\n"
                        "gm 20 33544433 9 Kim hello\n"
                        "endpetition 30\n"
                        "system 40 %n%s notice\n"
                        "mail 50 0 SYSTEM News - body\n"
                        "askfriend 60 1 2 3 4 1 Eve\n"
                        "online 70 6002\n";

// Joins the client's friends system and the server's role without a network. The host records what
// the client sends, Exchange() hands it to the role and delivers the answers, and Tick() delivers
// the timed lines that are due. Time is passed in as a number, so nothing depends on the real
// clock.
class TsIMTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(kScenario, m_Scenario, sError)) << sError;
        // The global data is replaced before the friends system is built and restored only after
        // it is deleted, so the system never sees the data of another test.
        m_pOldData = g_pCommonData;
        m_pData = new TCtCommonData;
        m_pData->m_iOID = kOwn;
        m_pData->m_sName = "Me";
        g_pCommonData = m_pData;
        m_pIM = new TCtIMSystem(&m_App, &m_Host);
        // The role's log goes to m_Lines, where Recorded() looks it up, and its last argument
        // supplies the owner's id.
        m_pRole = new TsRegionIM(
            m_Scenario.im, [this](const std::string& s) { m_Lines.push_back(s); }, [] { return kOwn; });
    }
    void TearDown() override
    {
        delete m_pRole;
        delete m_pIM;
        g_pCommonData = m_pOldData;
        delete m_pData;
    }
    void Deliver(const std::vector<TsPayload>& out)
    {
        // Each answer must also be accepted by the client; a payload it does not handle fails the
        // test here.
        for (const TsPayload& p : out)
            EXPECT_EQ(1, DeliverLinkPayload(*m_pIM, std::vector<unsigned char>(p.begin(), p.end())));
    }
    // Everything the client sent since the last call goes to the role; its answers go back to the client.
    void Exchange()
    {
        // Taken out by swap because delivering an answer can make the client send again. Such a
        // message lands in the emptied m_Sent and waits for the next Exchange(), and the loop does
        // not walk a vector that is growing.
        std::vector<RecordingIMHost::Sent> sent;
        sent.swap(m_Host.m_Sent);
        for (const RecordingIMHost::Sent& s : sent)
        {
            std::vector<TsPayload> out;
            if (!m_pRole->OnPayload(TsPayload(s.payload.begin(), s.payload.end()), out, 0))
                m_Lines.push_back("unanswered " + std::to_string(s.iTypeID));
            Deliver(out);
        }
    }
    void Ready(int iNowMs)
    {
        MsgClientReady ready;
        std::vector<TsPayload> out;
        // False means only that the role does not claim the message. It still takes iNowMs from it
        // as the start of the timed lines.
        EXPECT_FALSE(m_pRole->OnPayload(TsWriteMsg(ready), out, iNowMs));
    }
    void Tick(int iNowMs)
    {
        std::vector<TsPayload> out;
        m_pRole->Tick(iNowMs, out);
        Deliver(out);
    }
    bool Recorded(const std::string& s) const
    {
        // Whole lines are compared, so one match checks every field of the record and their order.
        for (const std::string& l : m_Lines)
            if (l == s)
                return true;
        return false;
    }

    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    TCtCommonData* m_pOldData = nullptr;
    TCtCommonData* m_pData = nullptr;
    LoggingApp m_App;
    RecordingIMHost m_Host;
    TCtIMSystem* m_pIM = nullptr;
    TsRegionIM* m_pRole = nullptr;
};
} // namespace

TEST_F(TsIMTest, TheListReachesTheFriendWindowAndAFriendsLineItsPrivateWindow)
{
    m_pIM->BindScreens();
    ASSERT_TRUE(m_pIM->IsReady());
    // Binding the screens has made the client ask for its list; the request only reaches the role
    // here.
    Exchange();
    EXPECT_TRUE(Recorded("region recv 673 owner=5001"));
    EXPECT_TRUE(Recorded("region sent 674 owner=5001 groups=2 friends=3"));
    ASSERT_FALSE(m_Host.m_FriendList.m_Shown.empty());
    // The window shows one group: Ann and Bo of group 1, Ann first although the scenario lists Bo
    // first. Cy of group 2 is missing from it but is still known as a friend, as the next check
    // shows.
    EXPECT_EQ((std::vector<std::string>{"Ann:1:0", "Bo:0:0"}), m_Host.m_FriendList.m_Shown.back());
    EXPECT_TRUE(m_pIM->IsFriend(kOwn, 7000));

    EXPECT_EQ(1, m_pIM->OpenIMWindow(6001));
    EXPECT_EQ(6001, m_Host.m_Windows[0].GetPartnerID());
    Ready(1000);
    // Ready at 1000 and now 1010, so 10 ms have passed: the "im 10" line is due and "gm 20" is not
    // yet, which is why exactly one line is expected.
    Tick(1010);
    ASSERT_EQ(1u, m_Host.m_Windows[0].m_Lines.size());
    EXPECT_EQ("Ann: %n%s hi", m_Host.m_Windows[0].m_Lines[0].sText);
    EXPECT_TRUE(Recorded("region sent 688 sender=6001 name=416e6e text=256e2573206869"));
}

TEST_F(TsIMTest, TimedLinesCarryThePetitionNoticesMailQuestionAndOnlineMarks)
{
    m_pIM->BindScreens();
    Exchange();
    Ready(0);
    Tick(20);
    EXPECT_EQ(33544433, m_pIM->GetGMID());
    EXPECT_EQ("[GM]Kim:hello", m_Host.m_Windows[0].m_Lines.back().sText);
    m_pIM->SendPetitionText(9, 33544433, "thanks");
    Exchange();
    EXPECT_TRUE(Recorded("region recv 692 gm=33544433 owner=5001 petition=9 text=7468616e6b73"));
    // One call delivers everything due since the last: the end of the petition (30), which clears
    // the GM's id, the system line (40) and the mail (50).
    Tick(50);
    EXPECT_EQ(0, m_pIM->GetGMID());
    std::vector<std::string> stage;
    for (const auto& l : m_Host.m_Stage)
        stage.push_back(l.sText);
    EXPECT_EQ((std::vector<std::string>{"%n%s notice", "[News]body"}), stage);
    Tick(60);
    ASSERT_EQ(1u, m_Host.m_Dialog.m_Texts.size());
    EXPECT_EQ("Do you agree with being added as a friend by Eve?", m_Host.m_Dialog.m_Texts[0]);
    m_Host.m_Dialog.PressOK();
    Exchange();
    // The four values and the flag of the question come back unchanged in the answer; answer=1
    // stands for the pressed OK.
    EXPECT_TRUE(Recorded("region recv 701 values=1,2,3,4 name=457665 flag=1 answer=1"));
    Tick(70);
    // The message carries the full set of friends online and not one change. Bo began offline and
    // Ann online; as only 6002 is named, Bo goes on and Ann goes off.
    EXPECT_EQ(1, m_pIM->FindFriend(kOwn, 6002)->m_iOnline);
    EXPECT_EQ(0, m_pIM->FindFriend(kOwn, 6001)->m_iOnline);
}

TEST_F(TsIMTest, RequestsAreRecordedFieldByFieldAndAForgedAnswerIsUnexpected)
{
    m_pIM->BindScreens();
    Exchange();
    m_pIM->SendIMMessage("Me", 6001, "hi");
    m_pIM->SendByName("Cy", "psst");
    m_pIM->SendSMS("0912", "yo");
    m_pIM->RemoveFriend(kOwn, 1, "Bo");
    EXPECT_EQ(1, m_pIM->AskAddFriend(kOwn, 1, "Di"));
    // All five requests go over in a single exchange, and the answer to the last of them is
    // delivered in the same call.
    Exchange();
    EXPECT_TRUE(Recorded("region recv 687 owner=5001 value=1 target=6001 name=4d65 text=6869"));
    // A message sent by name carries the name itself in the target field, written as hex like the
    // other texts, where the line above has a numeric id.
    EXPECT_TRUE(Recorded("region recv 693 owner=5001 value=0 target=4379 text=70737374"));
    EXPECT_TRUE(Recorded("region recv 698 value1=0 value2=0 recipient=30393132 text=796f"));
    EXPECT_TRUE(Recorded("region recv 657 owner=5001 group=1 flag=1 name=426f"));
    EXPECT_TRUE(Recorded("region recv 651 owner=5001 group=1 flag=1 name=4469 second="));
    EXPECT_TRUE(Recorded("region sent 659 friend=6003 result=1"));
    EXPECT_TRUE(m_pIM->IsFriend(kOwn, 6003));
    // Read through the class and not the object, so a request left pending could reach beyond this
    // test.
    EXPECT_EQ(0, TCtIMSystem::GetPendingAddFriend());

    // No timed line has run in this test, so the role has asked nothing. It still claims the
    // answer, but records it as unexpected; the three values not set here appear as 0.
    AskAddFriendResultMsg forged;
    forged.m_iValue1 = 9;
    forged.m_sAskerName = "Eve";
    std::vector<TsPayload> out;
    EXPECT_TRUE(m_pRole->OnPayload(TsWriteMsg(forged), out, 0));
    EXPECT_TRUE(Recorded("region recv 701 unexpected values=9,0,0,0 name=457665 flag=1 answer=1"));
}

TEST(TsIMScenarioTest, RefusesBadFriendsLines)
{
    // Some lines lack a field, as "friend 1 1 1" has no name; others hold a value that is not
    // accepted, as the online mark 2, where the valid lines use 0 or 1.
    const char* kBad[] = {"friend 256 1 1 Ann",
                          "friend 1 1 2 Ann",
                          "friend 1 1 1",
                          "friendresult 1 16 1 1",
                          "online 10001",
                          "im 10 6001",
                          "gm 10 1 2 Kim",
                          "endpetition 10 1",
                          "system 10",
                          "mail 10 0 SYSTEM News -",
                          "askfriend 10 1 2 3 4 2 Eve"};
    for (const char* p : kBad)
    {
        // A new scenario for each line, so that no refusal can come from what an earlier line left
        // behind.
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
        // Position 0 and not merely found: the message has to begin with the line number.
        EXPECT_EQ(0u, sError.find("line 1: ")) << p;
    }
    TsScenario s;
    std::string sError;
    // The line has a valid form; it is the second one for the same friend that is refused.
    EXPECT_FALSE(TsParseScenario("friendresult 1 1 1 1\nfriendresult 1 1 1 1\n", s, sError));
}
