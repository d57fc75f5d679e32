// The party system without a stage: screens, avatars, notices, sends and marks are the fixture's.
#include "Brookfen/Social/TCtGroupSystem.h"

#include "support/ChatFixtures.h"
#include "support/GroupFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

namespace
{
typedef std::vector<std::pair<std::string, int>> Lines;
typedef std::vector<std::string> Strings;

enum
{
    kOwn = 100,
    kAnn = 200,
    kBob = 300,
    kCid = 400,
    kParty = 12,
};

// The screens write to one shared call list, while the system keeps lists of its marks, notices
// and sends. Tests compare these lists whole, so a missing call, an extra call or a changed order
// fails. A test that looks at a later step has to clear the lists first.
class GroupSystemTest : public testing::Test
{
  protected:
    // m_Calls is declared before the screens, so it already exists when they take it here. m_Sys
    // is declared last and is destroyed first, before the screens that its table points to.
    GroupSystemTest() : m_Group(m_Calls), m_Info(m_Calls), m_GPS(m_Calls), m_Map(m_Calls), m_Dialog(m_Calls)
    {
        m_Sys.m_Screens = {{4, &m_Dialog}, {9, &m_GPS}, {65, &m_Group}, {72, &m_Info}, {79, &m_Map}};
    }

    // The message is taken by value, so the handler works on a copy and a test can deliver the
    // same object again. The expected return value 1 means that the message was handled.
    template <class M> void Deliver(M msg) { EXPECT_EQ(1, m_Sys.HandleMsg(&msg, nullptr)); }
    // The order of the members matters, because the first one is taken as the leader.
    void Update(const std::vector<std::pair<unsigned int, std::string>>& members, int iParty = kParty)
    {
        Deliver(MakeGroupUpdate(iParty, members));
    }
    // iKicked selects the notice: 0 ends in "#939" for a member who left, 1 in "#938" for one who
    // was kicked.
    void Quit(int iParty, int iMember, int iKicked)
    {
        TGpMsgG2CQuit msg;
        msg.m_iGroupID = iParty;
        msg.m_iMemberID = iMember;
        msg.m_iKicked = iKicked;
        Deliver(msg);
    }
    void Invite(int iParty, const char* pName, const char* pInviter)
    {
        TGpMsgG2CInvite msg;
        msg.m_iGroupID = iParty;
        msg.m_sGroupName = pName;
        msg.m_sInviterName = pInviter;
        Deliver(msg);
    }
    // Join payloads as (party, answer), sender checked.
    std::vector<std::pair<int, int>> Joins() const
    {
        // The sender checks do not stop the loop, so a payload with a wrong sender is reported and
        // still appears in the result.
        std::vector<std::pair<int, int>> out;
        for (const auto& payload : m_Sys.SentOf(15232))
        {
            TGpMsgC2GJoin join;
            EXPECT_TRUE(ReadLinkPayload(join, payload));
            EXPECT_EQ(kOwn, join.GetRouteWord2());
            EXPECT_EQ(0, join.GetRouteWord1());
            out.push_back({join.m_iGroupID, join.m_iAnswer});
        }
        return out;
    }
    // The result is a copy of the record at this moment. After a further message it has to be read
    // again.
    TGpGroupInfo Record(int iParty)
    {
        TGpGroupInfo info;
        EXPECT_EQ(1, m_Sys.GetGroupInfo(iParty, info));
        return info;
    }

    GroupCalls m_Calls;
    RecGroupScreen m_Group;
    RecGroupInfoScreen m_Info;
    RecGPSMap m_GPS;
    RecMap m_Map;
    RecCommonDialog m_Dialog;
    TestGroupSystem m_Sys;
};
} // namespace

TEST_F(GroupSystemTest, AnUpdateMarksTheLeaderAndTheMembersAndRefreshesTheScreens)
{
    TCtMe* pMe = m_Sys.MakeMe(kOwn);
    m_Sys.MakePlayer(kAnn);
    // Bob is out of view.
    Update({{kOwn, "Me"}, {kAnn, "Ann"}, {kBob, "Bob"}});

    // Bob has no avatar here and so gets no mark. The last number is 1 for the leader and 0 for an
    // ordinary member.
    EXPECT_EQ(Strings({"mark 100 1", "mark 200 0"}), m_Sys.m_Marks);
    EXPECT_EQ(kParty, pMe->GetGroup());
    EXPECT_EQ(Lines({{"#527", 3}}), m_Sys.m_Lines);
    // The big map is hidden.
    EXPECT_EQ(Strings({"group refresh", "info refresh", "gps marks 1"}), m_Calls);
    // The count comes from the record and not from the avatars in view, so Bob is included.
    EXPECT_EQ(3, TCtGroupSystem::GetMemberCount(Record(kParty)));

    m_Map.Visible(TRUE, TRUE);
    // Cleared after the map is made visible, so that the comparison below covers the calls of the
    // update alone.
    m_Calls.clear();
    Update({{kOwn, "Me"}, {kAnn, "Ann"}, {kBob, "Bob"}});
    EXPECT_EQ(Strings({"group refresh", "info refresh", "gps marks 1", "map marks"}), m_Calls);
}

// Calls the mark functions directly on two avatars, which the lists of marks in the other tests
// cannot prove: the kind given must arrive in the avatar's own marker.
TEST_F(GroupSystemTest, TheMarksReachTheAvatarsMarker)
{
    TCtPlayer leader, member;
    m_Sys.ShowMarkOnAvatar(&leader, 1);
    m_Sys.ShowMarkOnAvatar(&member, 0);
    EXPECT_TRUE(leader.HasPartyMarker());
    EXPECT_EQ(1, leader.GetPartyMarkerKind());
    EXPECT_TRUE(member.HasPartyMarker());
    EXPECT_EQ(0, member.GetPartyMarkerKind());
    m_Sys.HideMarkOnAvatar(&leader);
    EXPECT_FALSE(leader.HasPartyMarker());
    // There is nothing to compare for a null avatar; the call just has to return.
    m_Sys.ShowMarkOnAvatar(nullptr, 1);
}

TEST_F(GroupSystemTest, AReplacingUpdateTakesDownTheOldMarksFirst)
{
    m_Sys.MakeMe(kOwn);
    m_Sys.MakePlayer(kAnn);
    m_Sys.MakePlayer(kBob);
    Update({{kAnn, "Ann"}, {kOwn, "Me"}, {kBob, "Bob"}});
    m_Sys.m_Marks.clear();
    // Ann left, the own player leads now.
    Update({{kOwn, "Me"}, {kBob, "Bob"}});
    // The old marks go in the order of the old record, 200, 100, 300, and the new ones follow. The
    // other way round, the removal would take down the fresh marks of players 100 and 300, who are
    // in both records.
    EXPECT_EQ(Strings({"unmark 200", "unmark 100", "unmark 300", "mark 100 1", "mark 300 0"}), m_Sys.m_Marks);
    // The new list has two members, so the third slot must not keep Bob's id from the longer one.
    EXPECT_EQ(0u, Record(kParty).m_auMemberID[2]);
}

// A flag in the system, not the record, keeps the notice from coming back: the second update of
// the same party adds no line.
TEST_F(GroupSystemTest, TheLevelGapNoticeIsShownOncePerMembership)
{
    TCtMe* pMe = m_Sys.MakeMe(kOwn);
    Update({{kAnn, "Ann"}, {kOwn, "Me"}});
    Update({{kAnn, "Ann"}, {kOwn, "Me"}});
    EXPECT_EQ(1u, m_Sys.m_Lines.size());

    // The avatar code resets the flag when the own party id went to 0.
    pMe->PrGroup(0);
    m_Sys.SetLevelGapNoticeShown(0);
    // Party 12 was never removed, so two records now list the own id. The lookup goes by ascending
    // party id and finds 12 before 13.
    Update({{kBob, "Bob"}, {kOwn, "Me"}}, 13);
    EXPECT_EQ(Lines({{"#527", 3}, {"#527", 3}}), m_Sys.m_Lines);
    EXPECT_EQ(12, pMe->GetGroup()) << "the first record listing the own id, by party id";
}

// The own id is missing from the list, so the own mark is removed and no notice is shown. Ann and
// Bob have no avatars in this test and add nothing to the marks.
TEST_F(GroupSystemTest, AnUpdateOfAnotherPartyTakesDownTheOwnMark)
{
    m_Sys.MakeMe(kOwn);
    Update({{kAnn, "Ann"}, {kBob, "Bob"}});
    EXPECT_EQ(Strings({"unmark 100"}), m_Sys.m_Marks);
    EXPECT_TRUE(m_Sys.m_Lines.empty());
}

TEST_F(GroupSystemTest, AnUntypedUpdateIsDroppedAndTheMapKeepsItsRecord)
{
    m_Sys.MakeMe(kOwn);
    Update({{kOwn, "Me"}});
    // The type id is that of an update, but the three fields are written with Put instead of the
    // typed form. Delivery fails with -1 and the stored record stays as it was.
    BitPacker plain = BitPacker().PutTypeID(19324).Put(0, 32).Put(0, 32).Put(0, 32);
    EXPECT_EQ(-1, DeliverLinkPayload(m_Sys, plain.LinkPayload()));
    ASSERT_EQ(1u, m_Sys.GetGroupMap().size());
    EXPECT_STREQ("Me", Record(kParty).m_asMemberName[0].c_str());

    // The typed form of the same update reaches the handler.
    m_Sys.m_Marks.clear();
    TGpMsgG2CUpdate typed = MakeGroupUpdate(kParty, {{kAnn, "Ann"}, {kOwn, "Me"}});
    EXPECT_EQ(1, DeliverLinkPayload(m_Sys, WriteLinkPayload(typed)));
    // Ann in slot 0 proves that the typed update replaced the record, since the own player stood
    // there before.
    EXPECT_EQ(kAnn, (int)Record(kParty).m_auMemberID[0]);
}

// Ann leaves slot 0 of four, so slots 1 to 3 move to 0 to 2 and slot 3 is emptied. Id, name and
// value have to move together, or a member would end up with another one's data.
TEST_F(GroupSystemTest, QuittingMovesTheLaterMembersForward)
{
    m_Sys.MakeMe(kOwn);
    m_Sys.MakePlayer(kAnn);
    Update({{kAnn, "Ann"}, {kOwn, "Me"}, {kBob, "Bob"}, {kCid, "Cid"}});
    m_Sys.m_Lines.clear();
    m_Sys.m_Marks.clear();
    m_Calls.clear();

    Quit(kParty, kAnn, 0);
    TGpGroupInfo r = Record(kParty);
    EXPECT_EQ(std::vector<unsigned int>({kOwn, kBob, kCid, 0, 0, 0}),
              std::vector<unsigned int>(r.m_auMemberID, r.m_auMemberID + 6));
    EXPECT_EQ(2, r.m_aiMemberValue[0]);
    EXPECT_STREQ("Cid", r.m_asMemberName[2].c_str());
    EXPECT_TRUE(r.m_asMemberName[3].IsEmpty());
    EXPECT_EQ(0, r.m_aiMemberValue[3]);
    EXPECT_EQ(Lines({{"Ann#939", 3}}), m_Sys.m_Lines);
    // The own player is now first in the record, but quitting sets no new mark. It takes down the
    // mark of the one who left.
    EXPECT_EQ(Strings({"unmark 200"}), m_Sys.m_Marks);
    EXPECT_EQ(Strings({"group refresh", "info refresh"}), m_Calls);

    // The last member: only his slot is cleared.
    Quit(kParty, kCid, 1);
    // The copy in r still shows the state before Cid was kicked, so the record is fetched again.
    r = Record(kParty);
    EXPECT_EQ(std::vector<unsigned int>({kOwn, kBob, 0, 0, 0, 0}),
              std::vector<unsigned int>(r.m_auMemberID, r.m_auMemberID + 6));
    EXPECT_EQ("Cid#938", m_Sys.m_Lines.back().first);

    // Unknown party or member: nothing at all.
    const size_t nLines = m_Sys.m_Lines.size();
    m_Calls.clear();
    Quit(99, kBob, 0);
    // Ann has already left, so this covers a known party with an unknown member, after the unknown
    // party 99 above.
    Quit(kParty, kAnn, 0);
    EXPECT_EQ(nLines, m_Sys.m_Lines.size());
    EXPECT_TRUE(m_Calls.empty());

    // The own player leaving drops the record and every mark of it.
    m_Sys.m_Marks.clear();
    Quit(kParty, kOwn, 0);
    EXPECT_TRUE(m_Sys.GetGroupMap().empty());
    // The record still held the own player and Bob. Bob has no avatar, so one removal is all that
    // shows.
    EXPECT_EQ(Strings({"unmark 100"}), m_Sys.m_Marks);
}

// The second dismissal finds no record and cannot tell who was in the party, so it removes the own
// mark alone. Both refresh the two screens.
TEST_F(GroupSystemTest, DismissRemovesTheRecordOrStillTakesDownTheOwnMark)
{
    m_Sys.MakeMe(kOwn);
    m_Sys.MakePlayer(kAnn);
    Update({{kOwn, "Me"}, {kAnn, "Ann"}});
    m_Sys.m_Marks.clear();
    m_Calls.clear();
    TGpMsgG2CDismiss dismiss;
    dismiss.m_iGroupID = kParty;
    Deliver(dismiss);
    EXPECT_TRUE(m_Sys.GetGroupMap().empty());
    EXPECT_EQ(Strings({"unmark 100", "unmark 200"}), m_Sys.m_Marks);
    m_Sys.m_Marks.clear();
    Deliver(dismiss);
    EXPECT_EQ(Strings({"unmark 100"}), m_Sys.m_Marks);
    EXPECT_EQ(Strings({"group refresh", "info refresh", "group refresh", "info refresh"}), m_Calls);
}

TEST_F(GroupSystemTest, ASecondInvitationRefusesTheFirstThenOKJoinsTheSecond)
{
    m_Sys.MakeMe(kOwn);
    m_Sys.m_iOwnOID = kOwn;
    Invite(12, "Wolves", "Ann");
    EXPECT_TRUE(Joins().empty());
    Invite(13, "Bears", "Bob");
    // The second invitation answers party 12 with 0 before it takes the pending place. The extra
    // parentheses keep the macro from splitting its argument at the commas inside the braces.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{12, 0}}), Joins());
    EXPECT_EQ(13, m_Sys.GetPendingInvite());
    m_Dialog.PressOK();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{12, 0}, {13, 1}}), Joins());
    EXPECT_EQ(
        Strings({"dialog \"Ann#940Wolves\" 1 0 255,255,255", "dialog \"Bob#940Bears\" 1 0 255,255,255"}),
        m_Calls);
    // The pending id outlives the answer, so a value other than 0 does not mean that a question is
    // still open.
    EXPECT_EQ(13, m_Sys.GetPendingInvite()) << "kept after the answer";
}

// Two separate reasons to ignore an invitation: the party id 0, and an own player who is already
// in a party. Neither may touch the pending id.
TEST_F(GroupSystemTest, InvitationsInAPartyOrForPartyZeroShowNothing)
{
    m_Sys.MakeMe(kOwn);
    Invite(0, "Wolves", "Ann");
    m_Sys.m_pMe->PrGroup(5);
    Invite(12, "Wolves", "Ann");
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(0, m_Sys.GetPendingInvite());
}

TEST_F(GroupSystemTest, PartyNamesAreCountedInBytes)
{
    m_Sys.MakeMe(kOwn);
    // One character of two bytes. Eight of them make 16 bytes and are accepted; one more "a" makes
    // 17 and is refused, although that is just nine characters.
    const std::string sDouble = "\xA4\x40";
    struct Case
    {
        std::string sName;
        bool bSent;
    } cases[] = {
        {"abcdefghijklmnop", true},
        {"abcdefghijklmnopq", false},
        {"", false},
        {sDouble + sDouble + sDouble + sDouble + sDouble + sDouble + sDouble + sDouble, true},
        {sDouble + sDouble + sDouble + sDouble + sDouble + sDouble + sDouble + sDouble + "a", false},
    };
    for (const Case& c : cases)
    {
        m_Sys.m_Sent.clear();
        m_Sys.m_Lines.clear();
        m_Sys.CreateGroup(c.sName.c_str(), 1);
        ASSERT_EQ(c.bSent ? 1u : 0u, m_Sys.SentOf(15227).size()) << c.sName;
        if (c.bSent)
        {
            TGpMsgC2GCreate sent;
            ASSERT_TRUE(ReadLinkPayload(sent, m_Sys.SentOf(15227)[0]));
            EXPECT_EQ(c.sName, sent.m_sName.c_str());
            EXPECT_EQ(1, sent.m_iExpMode);
            EXPECT_EQ(kOwn, sent.GetRouteWord2());
        }
        else
            EXPECT_EQ(Lines({{"#945", 3}}), m_Sys.m_Lines) << c.sName;
    }
    m_Sys.m_Sent.clear();
    m_Sys.m_Lines.clear();
    // The name is valid this time, so the refusal and its different text come from the party the
    // player is already in.
    m_Sys.m_pMe->PrGroup(3);
    m_Sys.CreateGroup("Wolves", 0);
    EXPECT_TRUE(m_Sys.m_Sent.empty());
    EXPECT_EQ(Lines({{"#944", 3}}), m_Sys.m_Lines);
}

TEST_F(GroupSystemTest, RequestsCarryTheOwnIdAndKickingOneselfIsRefused)
{
    m_Sys.DismissGroup();
    EXPECT_TRUE(m_Sys.m_Sent.empty()) << "no own player";

    m_Sys.MakeMe(kOwn);
    // The refusal happens before anything is sent and has a notice of its own.
    m_Sys.KickMember(kOwn);
    EXPECT_TRUE(m_Sys.m_Sent.empty());
    EXPECT_EQ(Lines({{"#946", 3}}), m_Sys.m_Lines);

    m_Sys.KickMember(kAnn);
    m_Sys.InviteMember(kBob);
    m_Sys.DismissGroup();
    m_Sys.QuitGroup();
    // Builds the common start of a request: type id, a zero word and the own id. Each call returns
    // a new packer, so the expected payloads do not run into each other.
    const auto head = [](int iID)
    { return BitPacker().PutTypeID(iID).PutTypedInt(0, 32).PutTypedInt(kOwn, 32); };
    ASSERT_EQ(4u, m_Sys.m_Sent.size());
    EXPECT_EQ(head(15229).PutTypedInt(kAnn, 25).LinkPayload(), m_Sys.m_Sent[0].payload);
    EXPECT_EQ(head(15231).PutTypedInt(kBob, 25).LinkPayload(), m_Sys.m_Sent[1].payload);
    // Dismissing and quitting name no party or member; the payload ends after the common start.
    EXPECT_EQ(head(15228).LinkPayload(), m_Sys.m_Sent[2].payload);
    EXPECT_EQ(head(15230).LinkPayload(), m_Sys.m_Sent[3].payload);
}

TEST_F(GroupSystemTest, NoticesOfResultsAndTheLevelGap)
{
    TGpMsgG2CInviteResult result;
    result.m_sPlayerName = "Ann";
    result.m_iJoined = 1;
    Deliver(result);
    result.m_iJoined = 0;
    Deliver(result);
    TGpMsgG2COutOfRange range;
    // The name is still empty here, so the text stands alone. With "Bob" filled in, the name is
    // put in front of it.
    Deliver(range);
    range.m_sPlayerName = "Bob";
    Deliver(range);
    Deliver(TGpMsgG2CTest());
    EXPECT_EQ(
        Lines(
            {{"Ann#941", 3}, {"Ann#942", 3}, {"#943", 3}, {"Bob#943", 3}, {"TCtGroupSystem::_OnTest()", 0}}),
        m_Sys.m_Lines);
}

TEST_F(GroupSystemTest, IsMyGroupMemberAsksTheOwnParty)
{
    // Starts at 7 so that the 0 below proves the flag is written even when the answer is no.
    int bLeader = 7;
    EXPECT_EQ(0, m_Sys.IsMyGroupMember(kAnn, kParty, bLeader));
    EXPECT_EQ(0, bLeader);
    TCtMe* pMe = m_Sys.MakeMe(kOwn);
    Update({{kAnn, "Ann"}, {kOwn, "Me"}});
    EXPECT_EQ(1, m_Sys.IsMyGroupMember(kAnn, kParty, bLeader));
    EXPECT_EQ(1, bLeader);
    // Bob is not in the record and the answer is still 1. The return value says that the given
    // party is the own one; whether the player leads it is told by bLeader alone.
    EXPECT_EQ(1, m_Sys.IsMyGroupMember(kBob, kParty, bLeader));
    EXPECT_EQ(0, bLeader);
    EXPECT_EQ(0, m_Sys.IsMyGroupMember(kAnn, 13, bLeader));
    pMe->PrGroup(0);
    EXPECT_EQ(0, m_Sys.IsMyGroupMember(kAnn, kParty, bLeader));

    TGpGroupInfo info;
    // The 5 is there to be overwritten: a failed lookup has to leave the id at 0, not the caller's
    // old value.
    info.m_iGroupID = 5;
    EXPECT_EQ(0, m_Sys.GetGroupByMember(kCid, info));
    EXPECT_EQ(0, info.m_iGroupID);
    info.m_iGroupID = 5;
    EXPECT_EQ(0, m_Sys.GetGroupInfo(99, info));
    EXPECT_EQ(0, info.m_iGroupID);
}

TEST_F(GroupSystemTest, ConsoleCommands)
{
    GUtString sOut;
    // No own player exists in this test, so both occurrences of 77 in the payload come from the id
    // passed with the command.
    EXPECT_EQ(1, m_Sys.OnParseCommand(77, "GPTEST", 0, nullptr, sOut));
    ASSERT_EQ(1u, m_Sys.m_Sent.size());
    EXPECT_EQ(
        BitPacker().PutTypeID(15226).PutTypedInt(0, 32).PutTypedInt(77, 32).PutTypedInt(77, 25).LinkPayload(),
        m_Sys.m_Sent[0].payload);
    // Shown as the last refresh left it: no opening step, no refresh.
    EXPECT_EQ(1, m_Sys.OnParseCommand(77, "OPENGROUP", 0, nullptr, sOut));
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_TRUE(m_Sys.m_Screens[TCtGroupSystem::kGroupScreen]->IsVisible());
    // A command the system does not know returns 0 instead of 1.
    EXPECT_EQ(0, m_Sys.OnParseCommand(77, "GROUP", 0, nullptr, sOut));
}
