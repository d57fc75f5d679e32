// The recruitment board against a recording party system, board and applicant dialog.
#include "Brookfen/Social/Qm_GroupSystemCT.h"

#include "support/DebugLogFile.h"
#include "support/GroupFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

using namespace Qm;

namespace
{
typedef std::vector<std::pair<std::string, int>> Lines;
typedef std::vector<std::string> Strings;

enum
{
    kOwn = 100,
    kAnn = 200,
    kBob = 300,
    kParty = 12,
};

// Replaces the system's links to the outside with recorders and switches, so a test can read back
// each notice and payload and choose whether a send succeeds.
class TestRecruit : public CGroupSystemCT
{
  public:
    TestRecruit() : CGroupSystemCT(nullptr) {}
    // An id without a registered screen gives null; the fixture registers 93 for the board and 96
    // for the applicant dialog.
    TCtUiBase* _GetScreen(int iID) override
    {
        auto it = m_Screens.find(iID);
        return it == m_Screens.end() ? nullptr : it->second;
    }
    TCtMe* _GetMe() override { return m_pGroups ? m_pGroups->_GetMe() : nullptr; }
    TCtGroupSystem* _GetGroupSystem() override { return m_pGroups; }
    void _AddMessage(const GUtString& s, int iGroup) override { m_Lines.push_back({s.c_str(), iGroup}); }
    // Turns a string id into its number, for example 1492 into "#1492", so the tests identify a
    // notice without depending on any game text.
    GUtString _GameString(int iID, const char*) override
    {
        return GUtString(("#" + std::to_string(iID)).c_str());
    }
    BOOL _HasStub() override { return m_bStub; }
    // The payload is recorded before the result is returned, so m_Sent also holds messages whose
    // send was reported as failed.
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return m_bSendResult;
    }

    TestGroupSystem* m_pGroups = nullptr;
    std::map<int, TCtUiBase*> m_Screens;
    Lines m_Lines;
    std::vector<std::vector<unsigned char>> m_Sent;
    BOOL m_bStub = TRUE;
    BOOL m_bSendResult = TRUE;
};

BitPacker Id(int iID)
{
    return BitPacker().PutTypeID(iID);
}

class RecruitTest : public testing::Test
{
  protected:
    // The screens and the party system must be attached before OnInitialize. Both recorders write
    // into the same m_Calls, which keeps the order of calls across board and dialog.
    RecruitTest() : m_Board(m_Calls), m_Dialog(m_Calls)
    {
        m_Sys.m_pGroups = &m_Groups;
        m_Sys.m_Screens = {{93, &m_Board}, {96, &m_Dialog}};
        m_Sys.OnInitialize();
    }

    // Takes the message by value because HandleMsg needs a modifiable object; this lets callers
    // pass a temporary. The expected 1 means that the system recognized the message as its own.
    template <class M> void Deliver(M msg) { EXPECT_EQ(1, m_Sys.HandleMsg(&msg, nullptr)); }
    // Delivers one page reply. A reply has room for five keys, so further ones are ignored, and
    // keys not given keep the message's initial values.
    void Page(unsigned int uTotal, int iPage, std::vector<std::pair<int, unsigned int>> keys)
    {
        SGroupMessageGetRecruitPage msg;
        msg.m_uTotal = uTotal;
        msg.m_iPage = iPage;
        for (size_t k = 0; k < keys.size() && k < 5; ++k)
        {
            msg.m_aKeys[k].m_iRecruitID = keys[k].first;
            msg.m_aKeys[k].m_uVersion = keys[k].second;
        }
        Deliver(msg);
    }
    void Entry(int iID, unsigned int uVersion, const char* pComment)
    {
        SGroupMessageGetRecruit msg;
        msg.m_Recruit.m_Key.m_iRecruitID = iID;
        msg.m_Recruit.m_Key.m_uVersion = uVersion;
        msg.m_Recruit.m_sComment = pComment;
        Deliver(msg);
    }
    // The own player leading a party of n members.
    void Lead(int nMembers)
    {
        // The first member of the update counts as the leader, so the own id has to come first:
        // Lead(4) gives the members 100, 101, 102 and 103. The lines are cleared at the end so
        // that joining leaves no notices behind.
        m_Groups.MakeMe(kOwn, kParty);
        std::vector<std::pair<unsigned int, std::string>> members;
        for (int i = 0; i < nMembers; ++i)
            members.push_back({(unsigned int)(kOwn + i), "m"});
        TGpMsgG2CUpdate update = MakeGroupUpdate(kParty, members);
        m_Groups.HandleMsg(&update, nullptr);
        m_Groups.m_Lines.clear();
    }
    void Applicant(int iOID, const char* pName)
    {
        SGroupMessageInductionMotionNotice msg;
        msg.m_iLeaderID = kOwn;
        msg.m_iApplicantID = iOID;
        msg.m_sApplicantName = pName;
        Deliver(msg);
    }
    // Sets only the applicant, since the cancellation is matched by that id.
    void Cancel(int iOID)
    {
        SGroupMessageInductionMotionCancel msg;
        msg.m_iApplicantID = iOID;
        Deliver(msg);
    }
    std::vector<unsigned char> PageRequest(unsigned int uPage)
    {
        return Id(14487).Put(uPage, 32).LinkPayload();
    }

    // The order of declaration matters: m_Calls must exist before the two recorders that are built
    // on it, and m_Sys comes last so that it is destroyed before the objects it points to.
    GroupCalls m_Calls;
    RecRecruitBoard m_Board;
    RecRecruitDialog m_Dialog;
    TestGroupSystem m_Groups;
    TestRecruit m_Sys;
};
} // namespace

TEST_F(RecruitTest, PagesAreClampedAfterTheFirstRequest)
{
    ASSERT_EQ(1, m_Sys.RequestRecruitPage(7));
    EXPECT_EQ(PageRequest(7), m_Sys.m_Sent.back()) << "the first request goes unchanged";
    // The first request is still unanswered, so a second one is refused with a notice whatever
    // page it asks for.
    EXPECT_EQ(0, m_Sys.RequestRecruitPage(0));
    EXPECT_EQ(Lines({{"#1492", 3}}), m_Sys.m_Lines);

    Page(12, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    // Five entries make a page, so 12 entries need 3 pages, numbered 0 to 2. The reply also ends
    // the waiting state, and from now on a request for page 7 can be clamped to the last page, 2.
    EXPECT_EQ(3u, m_Sys.GetRecruitPageCount());
    EXPECT_EQ(12, m_Sys.RecruitVec_GetCount());
    EXPECT_EQ(0, m_Sys.GetState(GROUP_RS_GET_PAGE));
    ASSERT_EQ(1, m_Sys.RequestRecruitPage(7));
    EXPECT_EQ(PageRequest(2), m_Sys.m_Sent.back());
}

TEST_F(RecruitTest, APageReplyFillsItsSlotsUpToTheFirstEmptyKey)
{
    Page(7, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    SGroupRecruit* pFirst = m_Sys.GetRecruit(0);
    m_Calls.clear();
    // Page 1 starts at slot 1 * 5 = 5, so 6 and 7 go to slots 5 and 6. The zero id ends the reply,
    // which is why 9 is never cached, and slot 7 lies outside the total of 7.
    Page(7, 1, {{6, 0}, {7, 0}, {0, 0}, {9, 0}});
    EXPECT_EQ(pFirst, m_Sys.GetRecruit(0)) << "slots 0 to 4 keep what they had";
    EXPECT_EQ(6, m_Sys.GetRecruit(5)->m_Key.m_iRecruitID);
    EXPECT_EQ(7, m_Sys.GetRecruit(6)->m_Key.m_iRecruitID);
    EXPECT_EQ(nullptr, m_Sys.GetRecruit(7));
    EXPECT_EQ(nullptr, m_Sys.RecruitMap_Find(9));
    EXPECT_EQ(Strings({"board refresh 0"}), m_Calls);

    // A shorter board drops trailing slots but keeps their entries; a longer one adds placeholders.
    Page(2, 0, {{1, 0}, {2, 0}});
    EXPECT_EQ(2, m_Sys.RecruitVec_GetCount());
    EXPECT_NE(nullptr, m_Sys.RecruitMap_Find(7));
    Page(9, 0, {{1, 0}});
    // Slots without a received key share one placeholder object, so code that walks the list meets
    // no null inside the total.
    EXPECT_EQ(m_Sys.GetPlaceholder(), m_Sys.GetRecruit(8));
}

TEST_F(RecruitTest, AHugeBoardTotalIsRefusedWithoutTouchingTheList)
{
    Page(7, 0, {{1, 0}, {2, 0}});
    for (unsigned int uTotal : {0xFFFFFFFFu, 65536u})
    {
        DebugLogFile log;
        // Version 5 differs from the 0 already held for entry 1, so a reply that was accepted
        // would queue a fetch. The empty queue below shows that the whole reply was dropped, not
        // just its total.
        Page(uTotal, 0x7FFFFFFF, {{1, 5}});
        EXPECT_NE(std::string::npos, log.Text().find("board total " + std::to_string(uTotal))) << log.Text();
        EXPECT_EQ(7u, m_Sys.GetRecruitTotal());
        EXPECT_EQ(7, m_Sys.RecruitVec_GetCount());
        EXPECT_TRUE(m_Sys.GetFetchQueue().empty());
    }
    // A page far beyond the total touches no slot.
    Page(7, 0x7FFFFFFF, {{3, 5}});
    EXPECT_EQ(nullptr, m_Sys.RecruitMap_Find(3));
}

TEST_F(RecruitTest, AVersionChangeQueuesOneFetchSentOnePerReply)
{
    // Entries 1 and 2 arrive with version 1 and need their details; entry 3 has version 0 and is
    // not queued. That gives two fetches.
    Page(7, 0, {{1, 1}, {2, 1}, {3, 0}});
    EXPECT_EQ(2u, m_Sys.GetFetchQueue().size());
    EXPECT_EQ(0, m_Sys.RequestRecruitPage(0)) << "details are still being fetched";

    m_Sys.m_Sent.clear();
    m_Sys.OnFrameUpdate(1);
    // The second step sends nothing, because the fetch for entry 1 is still waiting for its reply.
    m_Sys.OnFrameUpdate(1);
    ASSERT_EQ(1u, m_Sys.m_Sent.size());
    EXPECT_EQ(Id(14489).Put(1, 32).LinkPayload(), m_Sys.m_Sent[0]);
    Entry(1, 1, "hello");
    EXPECT_STREQ("hello", m_Sys.GetRecruit(0)->m_sComment.c_str());
    m_Sys.OnFrameUpdate(1);
    ASSERT_EQ(2u, m_Sys.m_Sent.size());
    EXPECT_EQ(Id(14489).Put(2, 32).LinkPayload(), m_Sys.m_Sent[1]);

    // A lost reply: the next fetch waits 30 steps.
    Page(7, 0, {{3, 2}});
    m_Sys.OnFrameUpdate(29);
    EXPECT_EQ(2u, m_Sys.m_Sent.size());
    m_Sys.OnFrameUpdate(1);
    m_Sys.OnFrameUpdate(1);
    EXPECT_EQ(3u, m_Sys.m_Sent.size());

    // A reply for an entry that is not cached is dropped and still ends the wait.
    Entry(99, 1, "x");
    EXPECT_EQ(nullptr, m_Sys.RecruitMap_Find(99));
    EXPECT_EQ(0, m_Sys.GetState(GROUP_RS_GET_RECRUIT));
}

// A party holds six: 4 members and 2 wanted fit, 4 and 3 do not, and a party of 6 gets a notice of
// its own even when it wants nobody. The comment may have up to 64 bytes, so 65 is refused.
TEST_F(RecruitTest, CreatingAnEntryChecksTheOwnParty)
{
    struct Case
    {
        int nMembers;
        unsigned int uWanted;
        size_t nCommentBytes;
        const char* pNotice;
    } cases[] = {
        {4, 2, 10, nullptr}, {4, 3, 10, "#1494"}, {6, 0, 10, "#1512"},
        {2, 1, 64, nullptr}, {2, 1, 65, "#1495"},
    };
    for (const Case& c : cases)
    {
        Lead(c.nMembers);
        // An accepted case leaves its request pending; without this reset the next case would be
        // refused for that reason and not for the one under test.
        m_Sys.SetState(GROUP_RS_UPDATE_RECRUIT, 0);
        m_Sys.m_Sent.clear();
        m_Sys.m_Lines.clear();
        const std::string sComment(c.nCommentBytes, 'c');
        const int iSent = m_Sys.RequestUpdateRecruit(c.uWanted, sComment.c_str());
        EXPECT_EQ(c.pNotice ? 0 : 1, iSent) << c.nMembers << " " << c.uWanted;
        if (c.pNotice)
        {
            EXPECT_EQ(Lines({{c.pNotice, 3}}), m_Sys.m_Lines);
            EXPECT_TRUE(m_Sys.m_Sent.empty());
        }
        else
        {
            EXPECT_EQ(Id(14491).Put(kOwn, 25).Put(c.uWanted, 32).PutString(sComment.c_str()).LinkPayload(),
                      m_Sys.m_Sent.at(0));
            EXPECT_EQ(1, m_Sys.GetState(GROUP_RS_UPDATE_RECRUIT));
        }
    }
    // The last case was refused, so nothing is pending and the party of two still stands. The
    // first call is therefore sent, and the second one meets the pending request.
    ASSERT_EQ(1, m_Sys.RequestUpdateRecruit(0, "x"));
    EXPECT_EQ(0, m_Sys.RequestUpdateRecruit(0, "x"));
    EXPECT_EQ("#1496", m_Sys.m_Lines.back().first);
}

TEST_F(RecruitTest, OnlyThePartyLeaderCreatesAndARefusedSendSetsNoState)
{
    m_Groups.MakeMe(kOwn, 0);
    // Three refusals in turn: no party id at all, a party id without a member list yet, and a list
    // led by Ann. The first two share a notice, the third has its own.
    EXPECT_EQ(0, m_Sys.RequestUpdateRecruit(1, "x"));
    m_Groups.m_pMe->PrGroup(kParty);
    EXPECT_EQ(0, m_Sys.RequestUpdateRecruit(1, "x"));
    TGpMsgG2CUpdate update = MakeGroupUpdate(kParty, {{kAnn, "Ann"}, {kOwn, "Me"}});
    m_Groups.HandleMsg(&update, nullptr);
    EXPECT_EQ(0, m_Sys.RequestUpdateRecruit(1, "x"));
    EXPECT_EQ(Lines({{"#1474", 3}, {"#1474", 3}, {"#1493", 3}}), m_Sys.m_Lines);

    update = MakeGroupUpdate(kParty, {{kOwn, "Me"}, {kAnn, "Ann"}});
    m_Groups.HandleMsg(&update, nullptr);
    m_Sys.m_Lines.clear();
    m_Sys.m_bSendResult = FALSE;
    // A comment of 64 bytes is within the limit, so the notice comes from the failed send here.
    // The state must stay 0, or the player would be blocked waiting for a reply that cannot come.
    EXPECT_EQ(0, m_Sys.RequestUpdateRecruit(1, GUtString(std::string(64, 'c').c_str())));
    EXPECT_EQ(Lines({{"#1495", 3}}), m_Sys.m_Lines);
    EXPECT_EQ(0, m_Sys.GetState(GROUP_RS_UPDATE_RECRUIT));
}

TEST_F(RecruitTest, CreateAndDeleteResults)
{
    Lead(2);
    EXPECT_EQ(0, m_Sys.RequestDeleteRecruit()) << "no own entry yet";
    EXPECT_TRUE(m_Sys.m_Lines.empty());
    ASSERT_EQ(1, m_Sys.RequestUpdateRecruit(1, "x"));
    // An untouched result message stands for success: it ends the pending state, marks the own
    // entry as present and refreshes the board.
    SGroupMessageUpdateRecruitResult created;
    Deliver(created);
    EXPECT_EQ(1, m_Sys.GetState(GROUP_RS_OWN_RECRUIT));
    EXPECT_EQ(0, m_Sys.GetState(GROUP_RS_UPDATE_RECRUIT));
    EXPECT_EQ(Strings({"board refresh 1"}), m_Calls);
    // 99 is a result without a notice of its own and falls back to #1500. The own entry stays
    // marked, since the delete request below is still accepted.
    created.m_iResult = 99;
    Deliver(created);
    EXPECT_EQ("#1500", m_Sys.m_Lines.back().first);

    Page(2, 0, {{31, 0}, {32, 0}});
    ASSERT_EQ(1, m_Sys.RequestDeleteRecruit());
    EXPECT_EQ(Id(14493).Put(kOwn, 25).LinkPayload(), m_Sys.m_Sent.back());
    EXPECT_EQ(0, m_Sys.RequestDeleteRecruit());
    EXPECT_EQ("#1497", m_Sys.m_Lines.back().first);
    SGroupMessageDeleteRecruitResult deleted;
    deleted.m_iRecruitID = 31;
    // Removal takes 31 out of the cache and out of the list, so 32 moves up from slot 1 to slot 0.
    Deliver(deleted);
    EXPECT_EQ(nullptr, m_Sys.RecruitMap_Find(31));
    EXPECT_EQ(1, m_Sys.RecruitVec_GetCount());
    EXPECT_EQ(32, m_Sys.GetRecruit(0)->m_Key.m_iRecruitID);
    EXPECT_EQ(0, m_Sys.GetState(GROUP_RS_OWN_RECRUIT));
    EXPECT_EQ("#1501", m_Sys.m_Lines.back().first);
}

TEST_F(RecruitTest, ApplyingTwiceToTheSameEntryIsRefusedWhileRegistered)
{
    m_Groups.MakeMe(kOwn, 0);
    ASSERT_EQ(1, m_Sys.RequestInductionMotion(31));
    EXPECT_EQ(Id(14495).Put(kOwn, 25).Put(31, 32).LinkPayload(), m_Sys.m_Sent.back());
    // Refused because the first application has no result yet. Once it has one, the same entry is
    // refused with a different notice, while another entry may still be applied for and takes over
    // as the applied one.
    EXPECT_EQ(0, m_Sys.RequestInductionMotion(31));
    EXPECT_EQ("#1498", m_Sys.m_Lines.back().first);
    SGroupMessageInductionMotionResult result;
    Deliver(result);
    EXPECT_EQ(1, m_Sys.GetState(GROUP_RS_INDUCTION_PENDING));
    EXPECT_EQ(0, m_Sys.RequestInductionMotion(31));
    EXPECT_EQ("#1503", m_Sys.m_Lines.back().first);
    EXPECT_EQ(1, m_Sys.RequestInductionMotion(32));
    EXPECT_EQ(32, m_Sys.GetAppliedRecruit());

    SGroupMessageInductionOpinionResult opinion;
    opinion.m_iResult = 2;
    Deliver(opinion);
    EXPECT_EQ("#1507", m_Sys.m_Lines.back().first);
    EXPECT_EQ(0, m_Sys.GetAppliedRecruit());
    EXPECT_EQ(0, m_Sys.GetState(GROUP_RS_INDUCTION_PENDING));

    m_Groups.m_pMe->PrGroup(3);
    // The request for 32 never got its result. Its state is cleared here so that the refusal can
    // only come from being in a party.
    m_Sys.SetState(GROUP_RS_INDUCTION_MOTION, 0);
    EXPECT_EQ(0, m_Sys.RequestInductionMotion(40));
    EXPECT_EQ("#1466", m_Sys.m_Lines.back().first);
}

TEST_F(RecruitTest, ApplicantsAreQueuedOnceAndShownOneAtATime)
{
    Lead(2);
    Applicant(kAnn, "Ann");
    Applicant(kAnn, "Ann");
    Applicant(kBob, "Bob");
    EXPECT_EQ(2u, m_Sys.GetApplicantQueue().size());
    // A step moves Ann from the queue to the dialog, which leaves Bob as the only one queued.
    m_Sys.OnFrameUpdate(1);
    EXPECT_EQ(Strings({"applicant Ann"}), m_Calls);
    Applicant(kAnn, "Ann");
    EXPECT_EQ(1u, m_Sys.GetApplicantQueue().size()) << "the applicant on display is not queued again";

    // Cancelling the one on display closes the dialog; the next one shows at the next step.
    Cancel(kAnn);
    EXPECT_EQ(Strings({"applicant Ann", "dialog close"}), m_Calls);
    EXPECT_EQ(Lines({{"#1479", 3}}), m_Sys.m_Lines);
    EXPECT_EQ(0u, m_Sys.GetApplicantOnDisplay());
    m_Sys.OnFrameUpdate(1);
    EXPECT_EQ("applicant Bob", m_Calls.back());

    // The argument is not the wire value: 0 is sent as 2. Answering also clears the display, so
    // the next call has nobody to answer for.
    ASSERT_EQ(1, m_Sys.RequestInductionOpinion(0));
    EXPECT_EQ(Id(14499).Put(kOwn, 25).Put(kBob, 25).Put(2, 32).LinkPayload(), m_Sys.m_Sent.back());
    EXPECT_EQ(0, m_Sys.RequestInductionOpinion(1)) << "nobody on display";

    // A cancellation of a queued applicant only takes him out of the queue; an unknown one does nothing.
    Applicant(kAnn, "Ann");
    Cancel(kAnn);
    Cancel(kBob);
    EXPECT_TRUE(m_Sys.GetApplicantQueue().empty());
    // The one line is still the notice from the cancellation on display; the two cancellations
    // above added none.
    EXPECT_EQ(1u, m_Sys.m_Lines.size());
}

TEST_F(RecruitTest, AFullBoardClosesTheDialogAndEmptiesTheQueue)
{
    Lead(5);
    Applicant(kAnn, "Ann");
    Applicant(kBob, "Bob");
    m_Sys.OnFrameUpdate(1);
    // Ann is on display and Bob is queued at this point, so one message has to clear both places.
    Deliver(SGroupMessageRecruitFinish());
    EXPECT_EQ(Strings({"applicant Ann", "dialog close"}), m_Calls);
    EXPECT_TRUE(m_Sys.GetApplicantQueue().empty());
    EXPECT_EQ(0, m_Sys.GetState(GROUP_RS_INDUCTION_OPINION));
    EXPECT_EQ("#1509", m_Sys.m_Lines.back().first);
}

TEST_F(RecruitTest, StatesRunOutExceptTheOwnEntryAndTheApplicantOnDisplay)
{
    const unsigned int kStart[] = {150, 30, 1, 300, 300, 150, 150, 1800};
    for (int i = 0; i < GROUP_RS_MAX; ++i)
    {
        m_Sys.SetState(i, 1);
        EXPECT_EQ(kStart[i], m_Sys.GetStateTimer(i)) << i;
    }
    m_Sys.OnFrameUpdate(3);
    EXPECT_EQ(147u, m_Sys.GetStateTimer(GROUP_RS_GET_PAGE));
    // After 3 + 1000 steps every start value up to 300 is used up, while 1800 would still have 797
    // left. A step larger than the time left must simply end the state.
    m_Sys.OnFrameUpdate(1000);
    for (int i = 0; i < GROUP_RS_MAX; ++i)
        EXPECT_EQ(i == GROUP_RS_OWN_RECRUIT || i == GROUP_RS_INDUCTION_OPINION ? 1 : 0, m_Sys.GetState(i))
            << i;
    // The death test runs the call in a child process and looks for the assertion text in its
    // error output. GROUP_RS_MAX is the first index past the valid states.
    EXPECT_DEATH(m_Sys.SetState(GROUP_RS_MAX, 1), "iState < GROUP_RS_MAX");
}

TEST_F(RecruitTest, TheTestMessageIsAnswered)
{
    Deliver(SGroupMessageTestToCT());
    EXPECT_EQ(Id(14484).LinkPayload(), m_Sys.m_Sent.back());
}
