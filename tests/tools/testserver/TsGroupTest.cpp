// The region's party and recruitment side against the client's party system and recruitment board,
// payload by payload: what the client sends goes to the test server's role, and what the role answers or
// sends at its times is delivered back to the client as the link would.
#include "TsGroup.h"

#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "WLib/MSnDominator.h"
#include "support/ChatFixtures.h"
#include "support/GroupFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Both sides must agree on this id. The role gets it from its callback and the client from MakeMe,
// and the scenario lines that give the session player an id spell it out as 5002.
const int kSession = 5002;

// Each test calls Parse first, because m_pRole is null until then and Ready, Flush and Tick all
// use it. Ready announces the client, Flush carries queued requests to the role and its answers
// back, and Tick lets the scenario's timed lines fire. The role's log collects in m_Lines, where
// Seen looks it up.
class TsGroupTest : public testing::Test
{
  protected:
    // m_GroupScreen records into m_Calls, so m_Calls must stay declared before it.
    TsGroupTest() : m_GroupScreen(m_Calls) { m_Client.m_Screens = {{65, &m_GroupScreen}}; }
    // Avatars are scene creatures.
    static void SetUpTestSuite()
    {
        if (!MSnDominator::IsInitialized())
            MSnDominator::Initialize();
    }

    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, m_Scenario, sError)) << sError;
        m_pRole = std::make_unique<TsRegionGroup>(
            m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); }, [] { return kSession; });
    }
    void DeliverAll(std::vector<TsPayload>& out)
    {
        // A result of 1 is required for every payload, so one the client does not take fails the
        // test.
        for (const TsPayload& p : out)
            EXPECT_EQ(1, DeliverLinkPayload(m_Client, std::vector<unsigned char>(p.begin(), p.end())));
        out.clear();
    }
    void Ready()
    {
        MsgClientReady ready;
        std::vector<unsigned char> p = WriteLinkPayload(ready);
        std::vector<TsPayload> out;
        // OnPayload has to return false here, unlike for the requests in Flush, yet it can still
        // fill out: a party from the scenario is logged as sent right after this step. The answers
        // are therefore delivered in spite of the false.
        EXPECT_FALSE(m_pRole->OnPayload(TsPayload(p.begin(), p.end()), out, 0));
        DeliverAll(out);
    }
    // Every request the client sent since the last call goes to the role; its answers come back.
    void Flush()
    {
        std::vector<TsPayload> out;
        for (const auto& s : m_Client.m_Sent)
            EXPECT_TRUE(m_pRole->OnPayload(TsPayload(s.payload.begin(), s.payload.end()), out, 0))
                << s.iTypeID;
        // Cleared before the answers are delivered, so a request the client makes in reaction to
        // them stays queued for the next Flush.
        m_Client.m_Sent.clear();
        DeliverAll(out);
    }
    // iNowMs is a point on the scenario's own clock, not a step: Tick(99) followed by Tick(100)
    // moves one millisecond.
    void Tick(int iNowMs)
    {
        std::vector<TsPayload> out;
        m_pRole->Tick(iNowMs, out);
        DeliverAll(out);
    }
    bool Seen(const std::string& s) const
    {
        // The whole line must match, so a changed field or field order in the log fails the test.
        return std::find(m_Lines.begin(), m_Lines.end(), s) != m_Lines.end();
    }

    TsScenario m_Scenario;
    std::unique_ptr<TsRegionGroup> m_pRole;
    Strings m_Lines;
    GroupCalls m_Calls;
    RecGroupScreen m_GroupScreen;
    TestGroupSystem m_Client;
};
} // namespace

TEST_F(TsGroupTest, CreatingAPartyMakesTheSessionPlayerItsLeader)
{
    Parse("player 1 5002 30 Hero\n");
    Ready();
    // The own player, whatever he claims to be, ends as member 0.
    m_Client.MakeMe(kSession);
    m_Client.m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = kSession;
    m_Client.CreateGroup("Wolves", 1);
    Flush();
    // Names are logged as hex bytes: 57 6f 6c 76 65 73 is "Wolves".
    EXPECT_TRUE(Seen("region recv 15227 sender=5002 name=576f6c766573 mode=1"));
    EXPECT_TRUE(Seen("region sent 19324 party=1000 mode=1 name=576f6c766573 members=5002"));
    TGpGroupInfo own;
    ASSERT_EQ(1, m_Client.GetGroupByMember(kSession, own));
    // The request carried only the party's name and mode, so "Hero" can only come from the
    // scenario's player line.
    EXPECT_STREQ("Hero", own.m_asMemberName[0].c_str());
    EXPECT_EQ(1000, m_Client.m_pMe->GetGroup());
    EXPECT_EQ(Strings({"group refresh"}), m_Calls) << "the party window shows it";
    EXPECT_EQ(Strings({"mark 5002 1"}), m_Client.m_Marks);
}

TEST_F(TsGroupTest, AnInvitationAnsweredOKEndsInATwoMemberParty)
{
    Parse("player 1 5002 30 Hero\n"
          "party 12 0 Wolves 200:Ann\n"
          "invite 100 12 Wolves Ann\n");
    GroupCalls dialogCalls;
    RecCommonDialog dialog(dialogCalls);
    m_Client.m_Screens[4] = &dialog;
    m_Client.MakeMe(kSession);
    Ready();
    EXPECT_TRUE(Seen("region sent 19324 party=12 mode=0 name=576f6c766573 members=200"));
    // The invitation is set for 100, so at 99 nothing may appear yet and at 100 the dialog must.
    Tick(99);
    EXPECT_TRUE(dialogCalls.empty());
    Tick(100);
    ASSERT_EQ(1u, dialogCalls.size());
    // Pressing OK only queues the client's answer; the Flush that follows takes it to the role and
    // brings the new party back.
    dialog.PressOK();
    Flush();
    EXPECT_TRUE(Seen("region recv 15232 sender=5002 party=12 answer=1"));
    TGpGroupInfo own;
    ASSERT_EQ(1, m_Client.GetGroupByMember(kSession, own));
    EXPECT_EQ(12, own.m_iGroupID);
    EXPECT_EQ(2, TCtGroupSystem::GetMemberCount(own));
    // Ann keeps slot 0 and the session player joins behind her.
    EXPECT_EQ(200u, own.m_auMemberID[0]);
}

TEST_F(TsGroupTest, TimedPartyLinesAndRequestsAreRecorded)
{
    Parse("party 12 1 Wolves 5002:Hero 200:Ann 300:Bob\n"
          "quit 10 12 300 1\n"
          "dismiss 20 12\n");
    m_Client.MakeMe(kSession);
    Ready();
    // These three requests are only logged. The party changes through the timed lines alone: after
    // Tick(10) only Bob (300) has gone, leaving two of three members, the session player still
    // among them despite his quit.
    m_Client.KickMember(200);
    m_Client.InviteMember(400);
    m_Client.QuitGroup();
    Flush();
    EXPECT_TRUE(Seen("region recv 15229 sender=5002 member=200"));
    EXPECT_TRUE(Seen("region recv 15231 sender=5002 player=400"));
    EXPECT_TRUE(Seen("region recv 15230 sender=5002"));
    Tick(10);
    TGpGroupInfo own;
    ASSERT_EQ(1, m_Client.GetGroupByMember(kSession, own));
    EXPECT_EQ(2, TCtGroupSystem::GetMemberCount(own));
    EXPECT_EQ("Bob#938", m_Client.m_Lines.back().first);
    Tick(20);
    EXPECT_TRUE(m_Client.GetGroupMap().empty());
    EXPECT_TRUE(Seen("region sent 19325 party=12"));
}

namespace
{
// Board client that borrows the player and party system from m_pGroups, which must be set before
// either is asked for. Sent messages are kept as bytes, so a test passes them to the role itself.
class BoardClient : public Qm::CGroupSystemCT
{
  public:
    BoardClient() : Qm::CGroupSystemCT(nullptr) {}
    TCtUiBase* _GetScreen(int iID) override { return iID == 96 ? m_pDialog : nullptr; }
    TCtMe* _GetMe() override { return m_pGroups->_GetMe(); }
    TCtGroupSystem* _GetGroupSystem() override { return m_pGroups; }
    void _AddMessage(const GUtString&, int) override {}
    BOOL _HasStub() override { return TRUE; }
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }
    TestGroupSystem* m_pGroups = nullptr;
    TCtUiBase* m_pDialog = nullptr;
    std::vector<std::vector<unsigned char>> m_Sent;
};
} // namespace

TEST_F(TsGroupTest, TheBoardPagesEntriesAndApplicants)
{
    std::string sText;
    for (int i = 1; i <= 7; ++i)
        sText += "recruit " + std::to_string(30 + i) + " 2 1 200 Wolves Ann come and join\n";
    // The same applicant comes twice at 50, to show that the client queues him once.
    sText += "applicant 50 600 Cid\napplicant 50 600 Cid\napplicantcancel 60 600\n";
    Parse(sText);
    GroupCalls calls;
    RecRecruitDialog dialog(calls);
    BoardClient board;
    board.m_pGroups = &m_Client;
    board.m_pDialog = &dialog;
    board.OnInitialize();
    m_Client.MakeMe(kSession);
    Ready();

    auto Exchange = [&]
    {
        std::vector<TsPayload> out;
        for (const auto& s : board.m_Sent)
            EXPECT_TRUE(m_pRole->OnPayload(TsPayload(s.begin(), s.end()), out, 0));
        board.m_Sent.clear();
        for (const TsPayload& p : out)
            EXPECT_EQ(1, DeliverLinkPayload(board, std::vector<unsigned char>(p.begin(), p.end())));
    };
    ASSERT_EQ(1, board.RequestRecruitPage(1));
    Exchange();
    // Pages count from zero: entries 31 to 35 come before page 1, which leaves 36 and 37 as its
    // two keys.
    EXPECT_TRUE(Seen("region sent 14488 total=7 page=1 keys=2"));
    EXPECT_EQ(7u, board.GetRecruitTotal());
    EXPECT_EQ(2u, board.GetFetchQueue().size());
    // The page brought keys only. Two rounds of frame update and exchange fetch the entries behind
    // them.
    for (int i = 0; i < 2; ++i)
    {
        board.OnFrameUpdate(1);
        Exchange();
    }
    EXPECT_TRUE(Seen("region recv 14489 id=36"));
    EXPECT_TRUE(Seen("region sent 14490 id=37 version=2"));
    EXPECT_STREQ("come and join", board.GetRecruit(6)->m_sComment.c_str());

    std::vector<TsPayload> out;
    // The role is ticked directly because the fixture's Tick would deliver to m_Client, while
    // these payloads are for the board.
    m_pRole->Tick(50, out);
    ASSERT_EQ(2u, out.size());
    for (const TsPayload& p : out)
        DeliverLinkPayload(board, std::vector<unsigned char>(p.begin(), p.end()));
    EXPECT_EQ(1u, board.GetApplicantQueue().size());
    // A queued applicant reaches the dialog only on a frame update; the cancel below closes it
    // without one.
    board.OnFrameUpdate(1);
    EXPECT_EQ(Strings({"applicant Cid"}), calls);
    out.clear();
    m_pRole->Tick(60, out);
    ASSERT_EQ(1u, out.size());
    DeliverLinkPayload(board, std::vector<unsigned char>(out[0].begin(), out[0].end()));
    EXPECT_EQ(Strings({"applicant Cid", "dialog close"}), calls);
}

TEST(TsGroupScenarioTest, BadPartyLinesStopTheServer)
{
    const char* const kBad[] = {
        "party 0 0 Wolves 1:Ann",
        "party 12 2 Wolves 1:Ann",
        "party 12 0 Wolves",
        "party 12 0 Wolves 1:A 2:B 3:C 4:D 5:E 6:F 7:G",
        "party 12 0 Wolves Ann",
        "invite 10001 12 Wolves Ann",
        "quit 0 12 300 2",
        "dismiss 0",
        "recruit 1 2 7 200 Wolves Ann hi",
        "applicant 0 0 Cid",
        "applicantcancel 0",
    };
    for (const char* p : kBad)
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
        // Position 0 means the error starts with the line number, which is 1 as each text is a
        // single line.
        EXPECT_EQ(0u, sError.find("line 1: ")) << p;
    }
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(
        TsParseScenario("party 12 1 Wolves 1:Ann 2:Bob\nrecruit 1 -1 2 200 Wolves Ann hi there\n", s, sError))
        << sError;
    ASSERT_EQ(1u, s.group.vParties.size());
    EXPECT_EQ("Bob", s.group.vParties[0].vMembers[1].second);
    // The words after the name Ann are joined into one comment, spaces kept.
    EXPECT_EQ("hi there", s.group.vRecruits[0].sComment);
}
