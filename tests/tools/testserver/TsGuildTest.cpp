// The region's guild side against the client's guild system, payload by payload: what the client sends is
// handed to the test server's role, and the role's answers and timed lines are delivered back.
#include "TsGuild.h"

#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Social/TNGdGuildMsg.h"
#include "support/ChatFixtures.h"
#include "support/GuildFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// Joins the client's guild system and the server's guild role in one process, with no socket
// between them. The client's outgoing payloads collect in m_Sent, Exchange carries them over and
// brings the answers back, m_Log keeps what the client sent and showed, and m_Lines what the role
// recorded.
class TsGuildTest : public UiFixture
{
  protected:
    enum
    {
        kMe = 100,
        kBob = 300,
    };
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pUI = std::make_unique<GuildTestUi>(m_Log);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        // These screens start hidden, so a test decides which of them is open when an answer
        // arrives; the logged reaction differs between the two states.
        for (int iID : {2, 15, 16, 17})
            m_pUI->Get(iID)->Visible(FALSE, TRUE);
        m_pGuild = std::make_unique<RecGuildSystem>(&m_App, m_pUI.get(), m_Log);
        m_pGuild->m_iOwn = kMe;
        m_Me.GetAppearanceAttrObj()->m_iPlayerOID = kMe;
        m_Bob.GetAppearanceAttrObj()->m_iPlayerOID = kBob;
        m_Bob.GetAppearanceAttrObj()->m_sCharName = "Bob";
        m_pGuild->m_pMe = &m_Me;
        // The map is how an id turns into a player; an invitation carries only 300, and the
        // prompt's "Bob" is found through here.
        m_pGuild->m_Players = {{kMe, &m_Me}, {kBob, &m_Bob}};
    }
    void TearDown() override
    {
        // The guild system was given a raw pointer to the UI, so it has to go before the UI does.
        m_pGuild.reset();
        m_pUI.reset();
        UiFixture::TearDown();
    }
    // Fills m_Scenario in place. The role was already built on that object and sees the new lines
    // without being rebuilt.
    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, m_Scenario, sError)) << sError;
    }
    // Everything the client sent so far goes to the role; its answers come back to the client.
    void Exchange(int iNowMs = 0)
    {
        std::vector<std::vector<unsigned char>> sent;
        // The swap empties the client's queue before any answer is delivered. Whatever the client
        // sends in reaction lands in the fresh queue and waits for the next Exchange, so a
        // two-step dialogue needs two calls.
        sent.swap(m_pGuild->m_Sent);
        for (const auto& p : sent)
        {
            std::vector<TsPayload> out;
            // The role must claim each payload, including those it has no answer for; an unknown
            // one fails the test here.
            EXPECT_TRUE(m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, iNowMs));
            Deliver(out);
        }
    }
    void Deliver(const std::vector<TsPayload>& out)
    {
        for (const TsPayload& p : out)
            EXPECT_EQ(DeliverLinkPayload(*m_pGuild, std::vector<unsigned char>(p.begin(), p.end())), 1);
    }
    void Ready()
    {
        MsgClientReady ready;
        std::vector<unsigned char> p = WriteLinkPayload(ready);
        std::vector<TsPayload> out;
        // The role reports the ready notice as not its own, yet takes note of it: timed lines are
        // held back until it has passed through.
        EXPECT_FALSE(m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, 0));
    }
    void Tick(int iNowMs)
    {
        std::vector<TsPayload> out;
        // The time is a plain number chosen by the test, so nothing here depends on a real clock.
        m_Role.Tick(iNowMs, out);
        Deliver(out);
    }

    TsScenario m_Scenario;
    // The role asks for this id through its callback, for instance to fill in the target of an
    // invitation.
    int m_iSession = kMe;
    std::vector<std::string> m_Lines;
    // Declared after the scenario and the line list because it works on both; members are built in
    // declaration order and destroyed in reverse.
    TsRegionGuild m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); },
                         [this] { return m_iSession; }};
    GDsApp m_App{FALSE, 30};
    GuildLog m_Log;
    std::unique_ptr<GuildTestUi> m_pUI;
    std::unique_ptr<RecGuildSystem> m_pGuild;
    TPrPlayer m_Me, m_Bob;
};

TEST_F(TsGuildTest, GuildLinesAreCheckedWhenTheScenarioIsRead)
{
    // The bad lines cover a missing last field, a guild number given twice, slot 128, a slot given
    // twice, player id 0, a delay of 10001, and result numbers or values that are not accepted.
    for (const char* pBad : {"guild 1 Oaks Ann 3 10", "guild 1 Oaks Ann 3 10 1\nguild 1 Oaks Ann 3 10 1",
                             "guildmember 128 5 Bob 2", "guildmember 1 5 Bob 2\nguildmember 1 6 Carl 2",
                             "guildmember 0 0 Nobody 2", "guildinvite 10001 5", "guildresult 0 12680 1",
                             "guildresult 0 12709 2", "guildresult 0 12679 8"})
    {
        // A fresh scenario and error text for each case, so one refusal can't stand in for the
        // next.
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(pBad, s, sError)) << pBad;
        EXPECT_FALSE(sError.empty());
    }
}

TEST_F(TsGuildTest, GuildDataAndMemberPagesReachTheScreens)
{
    Parse("guild 9 Oaks Ann 3 120 1\n"
          "guildmember 0 100 Me 1\n"
          "guildmember 1 201 Ann 0\n"
          "guildmember 9 300 Bob 2\n");
    m_pGuild->AskGuildAllData();
    Exchange();
    // The count of 3 is the number of member lines, not the highest slot, which is 9.
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"region recv 12700 oid=100 value=0",
                                                 "region sent 12681 guild=9 members=3"}));
    EXPECT_STREQ(m_pGuild->GetGuildName().c_str(), "Oaks");
    EXPECT_STREQ(m_pGuild->GetLeaderName().c_str(), "Ann");
    EXPECT_EQ(m_pGuild->GetLevel(), 3);
    EXPECT_EQ(m_pGuild->GetExp(), 120);
    // The position is the own one, taken from the member line with id 100, not the leader's 0.
    EXPECT_EQ(m_pGuild->GetPosition(), 1);
    EXPECT_EQ(m_pGuild->GetMemberCount(), 3);
    // With the screens hidden, the answer only marks the four of them as needing a refresh; no
    // rows are filled yet.
    EXPECT_EQ(m_Log,
              (GuildLog{"send 12700", "info need 1", "member need 1", "bulletin need 1", "status need 1"}));

    m_Lines.clear();
    m_Log.clear();
    // The member screen is opened first, and now the page answer logs filled rows instead of a
    // mark.
    m_pUI->Get(16)->Visible(TRUE, TRUE);
    m_pGuild->AskMemberData(1, 1);
    Exchange();
    // Page 1 carries slots 0 and 1. Slot 9 falls on page 2, so the count is 2 although the guild
    // has three members.
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"region recv 12693 oid=100 page=1",
                                                 "region sent 12682 page=1 count=2"}));
    EXPECT_EQ(m_Log, (GuildLog{"send 12693", "member rows"}));
    EXPECT_EQ(m_pGuild->GetMember(0)->m_iID, 100);
    EXPECT_EQ(m_pGuild->GetMember(1)->m_iID, 201);
    EXPECT_EQ(m_pGuild->GetMember(1)->m_iPosition, 0);
    EXPECT_STREQ(m_pGuild->GetMember(1)->m_sName.c_str(), "Ann");
    // An entry the page did not fill has id 0.
    EXPECT_EQ(m_pGuild->GetMember(2)->m_iID, 0);

    m_pGuild->AskMemberData(2, 0);
    Exchange();
    // The new page replaces the old one and is packed from the front: Bob of slot 9 becomes entry
    // 0, and entry 1, which held Ann, is cleared.
    EXPECT_EQ(m_pGuild->GetMember(0)->m_iID, kBob);
    EXPECT_EQ(m_pGuild->GetMember(1)->m_iID, 0);
}

TEST_F(TsGuildTest, AnIllegalGuildNameIsRefusedAndNothingIsSent)
{
    m_pGuild->OnTextOK("a/b");
    // The slash is caught on the client: a board text appears and the send queue stays empty. The
    // accepted name is then recorded as the hex of its bytes, 4f616b73 for "Oaks".
    EXPECT_EQ(m_Log, (GuildLog{"board 0 #368"}));
    EXPECT_TRUE(m_pGuild->m_Sent.empty());
    m_pGuild->OnTextOK("Oaks");
    Exchange();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"region recv 12678 oid=100 name=4f616b73"}));
}

TEST_F(TsGuildTest, TimedInvitationsAndResultsGoOutAfterTheReadyNotice)
{
    Parse("guildresult 10 12679 4\nguildinvite 50 300\n");
    // At 100 both delays, 10 and 50, have passed, but without the ready notice neither line may go
    // out.
    Tick(100);
    EXPECT_TRUE(m_Log.empty());
    Ready();
    // Ready handed the role time 0, so 10 reaches the result line and not yet the invitation at
    // 50.
    Tick(10);
    EXPECT_EQ(m_Log, (GuildLog{"board 0 #43", "text dialog #74 15"}));
    m_Log.clear();
    Tick(60);
    EXPECT_EQ(m_Log, (GuildLog{"confirm Bob#48 cancel"}));
    // Accepting queues the answer on the client. The lines can still be cleared afterwards,
    // because the role records nothing until Exchange hands it over.
    static_cast<GuildRecConfirm*>(m_pUI->Get(4))->Ok();
    m_Lines.clear();
    Exchange();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"region recv 12685 inviter=300 oid=100"}));
}

TEST_F(TsGuildTest, AnIconUploadSendsThePixelsTheServerHashesToTheSameDigest)
{
    // This test parses no guild line, so the own guild number is set by hand.
    m_Me.GetPersonalAttrObj()->m_iPCOnlyAttr[TCtGuildSystem::kGuildIDAttr] = 9;
    unsigned char aPixels[GD_ICON_PIXEL_BYTES] = {};
    m_pGuild->UpdateGuildIconRequest(1, aPixels);
    // Two rounds are needed: the first brings the request and its result 0, which makes the client
    // queue the pixels, and the second carries those pixels and their success answer.
    Exchange();
    Exchange();
    const std::string sDigest = "442f447dedf30e3a44cd5c05b803ac2e";
    // The digest travels as 32 characters of text, and the record writes the hex of each
    // character: a leading "44" is logged as 3434. The pixel line shows the plain digest instead.
    std::string sHexDigest;
    for (char c : sDigest)
    {
        char sz[3];
        std::snprintf(sz, sizeof sz, "%02x", (unsigned char)c);
        sHexDigest += sz;
    }
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"region recv 12712 oid=100 icon=1 digest=" + sHexDigest,
                                                 "region sent 12713 result=0",
                                                 "region recv 12714 player=100 pixels=1728 md5=" + sDigest,
                                                 "region sent 12715 success=1"}));
    ASSERT_NE(m_pGuild->GetOwnGuildIcon(), nullptr);
    EXPECT_EQ(m_pGuild->GetOwnGuildIcon()->m_bValid, 1);
}

TEST_F(TsGuildTest, IconResultAndServedIconsAndMentorLines)
{
    // Each case breaks one rule: a result of 256, an icon flag of 2, a fill value of 256, a leader
    // id of 0, and a mentor line with a text missing.
    for (const char* pBad : {"iconresult 256", "guildicon 5 2 0", "guildicon 5 1 256", "mentor 1 0 a b c",
                             "mentor 1 5 a b"})
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(pBad, s, sError)) << pBad;
    }
    Parse("iconresult 4\nguildicon 5 1 7\nguildicon 6 0 0\nmentor 11 201 a b c\nmentor 12 202 d e f\n");
    // Result 4 from the iconresult line turns the request down, so the last thing logged is a
    // board text and no pixels follow.
    m_pGuild->UpdateGuildIconRequest(0, nullptr);
    Exchange();
    EXPECT_EQ(m_Log.back(), "board 0 #1433");
    m_Lines.clear();
    // Guild 5 has an icon, 6 is listed without one and 8 is not listed at all; only the last is
    // answered with error 1.
    for (int iGuild : {5, 6, 8})
    {
        m_pGuild->RequestGuildIcon(iGuild, 0);
        m_pGuild->Update(1);
        Exchange();
    }
    EXPECT_EQ(m_Lines, (std::vector<std::string>{
                           "region recv 12716 oid=100 guild=5 digest=none", "region sent 12717 guild=5 error=0 icon=1",
                           "region recv 12716 oid=100 guild=6 digest=none", "region sent 12717 guild=6 error=0 icon=0",
                           "region recv 12716 oid=100 guild=8 digest=none", "region sent 12717 guild=8 error=1 icon=0"}));
    ASSERT_NE(m_pGuild->GetGuildIcon(5), nullptr);
    // Byte 1727 is the last of the 1728, so the fill value 7 has reached the end of the buffer.
    // Guild 6 keeps an entry marked invalid, while guild 8 leaves none.
    EXPECT_EQ(m_pGuild->GetGuildIcon(5)->m_aPixels[1727], 7);
    EXPECT_EQ(m_pGuild->GetGuildIcon(6)->m_bValid, 0);
    EXPECT_EQ(m_pGuild->GetGuildIcon(8), nullptr);
    // Hidden beforehand, so that the "enthu list shown" entry can only come from the arriving
    // list.
    m_pUI->Get(107)->Visible(FALSE, TRUE);
    m_Lines.clear();
    m_Log.clear();
    m_pGuild->EnthuListGet();
    Exchange();
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"region recv 12718", "region sent 12720 count=2"}));
    EXPECT_EQ(m_Log, (GuildLog{"send 12718", "enthu list 11 12", "enthu list shown"}));
}

TEST_F(TsGuildTest, SecondKindGuildDataPagesAndInvitations)
{
    for (const char* pBad : {"nguild 1 t Ann 3", "nguild 1 t Ann", "nguildmember 128 5 Bob 2",
                             "nguildmember 1 5 Bob 2\nnguildmember 1 6 Carl 2", "nguildinvite 10001 5"})
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(pBad, s, sError)) << pBad;
    }
    Parse("nguild 9 Hall Ann 1\nnguildmember 0 100 Me 1\nnguildmember 8 300 Bob 2\nnguildinvite 20 300\n");
    // Talks to the role directly, without the client's guild system: the message is written,
    // handed over and must be claimed, and the raw answers are returned for the test to read back.
    auto ask = [&](GUtMsg& m)
    {
        std::vector<unsigned char> p = WriteLinkPayload(m);
        std::vector<TsPayload> out;
        EXPECT_TRUE(m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, 0));
        return out;
    };
    TNGdMsgAskGuildAllData all;
    all.m_iOID = 100;
    std::vector<TsPayload> out = ask(all);
    ASSERT_EQ(out.size(), 1u);
    TNGdMsgGuildInfoData info;
    ASSERT_TRUE(ReadLinkPayload(info, std::vector<unsigned char>(out[0].begin(), out[0].end())));
    EXPECT_STREQ(info.m_sInfoText0.c_str(), "Hall");
    EXPECT_STREQ(info.m_sLeaderName.c_str(), "Ann");
    // Slots 0 and 8 make two members; the position 1 is that of the asking player 100.
    EXPECT_EQ(info.m_iMemberCount, 2);
    EXPECT_EQ(info.m_iPosition, 1);
    TNGdMsgAskMemberData page;
    page.m_iOID = 100;
    // Slot 8 lies on page 2, so this page holds Bob alone.
    page.m_iPage = 2;
    out = ask(page);
    ASSERT_EQ(out.size(), 1u);
    TNGdMsgGuildMemberData members;
    ASSERT_TRUE(ReadLinkPayload(members, std::vector<unsigned char>(out[0].begin(), out[0].end())));
    EXPECT_EQ(members.EntryCount(), 1);
    EXPECT_EQ(members.m_aiID[0], 300);
    TNGdMsgExitGuild exit;
    exit.m_iOID = 100;
    // Leaving is claimed and recorded but gets no answer, which is why no sent line follows it
    // below.
    EXPECT_TRUE(ask(exit).empty());
    Ready();
    std::vector<TsPayload> timed;
    // The invitation is due at 20, so a tick at 25 after the ready notice releases exactly that
    // one.
    m_Role.Tick(25, timed);
    ASSERT_EQ(timed.size(), 1u);
    TNGdMsgInviteJoin invite;
    ASSERT_TRUE(ReadLinkPayload(invite, std::vector<unsigned char>(timed[0].begin(), timed[0].end())));
    EXPECT_EQ(invite.m_iInviterID, 300);
    EXPECT_EQ(invite.m_iTargetID, kMe);
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"region recv 13732 oid=100 value=0", "region sent 13713 guild=9 members=2",
                                                 "region recv 13725 oid=100 page=2", "region sent 13714 page=2 count=1",
                                                 "region recv 13730 oid=100", "region sent 13715 inviter=300"}));
}
} // namespace
