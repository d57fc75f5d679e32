#include "Brookfen/Social/TCtIMSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtIMSystemUI.h"
#include "KLib/UI/GUiMsgBoard.h"
#include "KLib/Utility/GUtLList.h"
#include "support/ChatFixtures.h"
#include "support/IMFixtures.h"
#include "support/TickerFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

// Goes into the common data as the own player's id, so payloads that carry it address the same
// friend and group tables the tests query with it.
const int kOwn = 5002;
// Sender id of the petition messages. The tests use kGM + 1 where a second, different GM is
// needed.
const int kGM = 33544433;

using imfix::Friend;
using imfix::FriendList;
using imfix::Group;
using imfix::Message;

// Builds a GM's petition message. The order and bit widths of the fields are the message layout,
// so a change here shifts everything after it. The petition value is what GetPetitionValue later
// returns, and the name goes in without the "[GM]" prefix that the system adds for display.
Bytes GMToPlayer(int iGM, int iPetition, const char* pName, const char* pText)
{
    return BitPacker()
        .PutTypeID(691)
        .Put((uint32_t)iGM, 32)
        .Put(0, 32)
        .Put((uint32_t)iPetition, 32)
        .PutString(pName)
        .PutString(pText)
        .LinkPayload();
}

// Builds the outcome of an add-friend request for the own player and group 1. The result has four
// bits, so 0 to 15 fit, and the two flags have one bit each. They matter when the result is 0,
// where they pick the reason that is shown.
Bytes AddFriendResult(int iFriend, int iResult, int iOnline, int iAgreed, const char* pName)
{
    return BitPacker()
        .PutTypeID(659)
        .Put(kOwn, 32)
        .Put(1, 32)
        .Put((uint32_t)iFriend, 32)
        .Put((uint32_t)iResult, 4)
        .Put((uint32_t)iOnline, 1)
        .Put((uint32_t)iAgreed, 1)
        .PutString(pName)
        .LinkPayload();
}

// Builds another player's question whether he may add us. The answer, type 701, is expected to
// echo every field up to iValue4 and to carry yes or no in the last bit, which is why the caller
// can choose values that tell two questions apart.
Bytes AskAddFriend(int iValue1, const char* pName, int iFlag, int iValue4)
{
    return BitPacker()
        .PutTypeID(700)
        .Put((uint32_t)iValue1, 32)
        .Put(2, 32)
        .Put(3, 32)
        .PutString(pName)
        .Put((uint32_t)iFlag, 1)
        .Put((uint32_t)iValue4, 32)
        .Put(1, 1)
        .LinkPayload();
}

// Builds an opened mail. The sender id and the kind string together decide what happens to it:
// sender 0 with "SYSTEM" becomes a notice, a player's id with the same kind becomes a private
// line.
Bytes ReadMail(int iSender, const char* pTitle, const char* pSender, const char* pKind, const char* pBody)
{
    return BitPacker()
        .PutTypeID(668)
        .Put(0, 4)
        .Put(0, 32)
        .Put(0, 32)
        .Put((uint32_t)iSender, 32)
        .PutString(pTitle)
        .PutString(pSender)
        .PutString(pKind)
        .PutString(pBody)
        .LinkPayload();
}

// Owns the system under test and its common data. The application and host are plain members, so
// they outlive the system, which TearDown deletes before the fixture itself is destroyed.
class IMSystemTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The global is switched before the system is constructed, so whatever the system reads
        // through it belongs to this test.
        m_pOldData = g_pCommonData;
        m_pData = new TCtCommonData;
        m_pData->m_iOID = kOwn;
        m_pData->m_sName = "Me";
        g_pCommonData = m_pData;
        m_pIM = new TCtIMSystem(&m_App, &m_Host);
    }
    void TearDown() override
    {
        // The system goes first, while its data is still alive. The global is then put back before
        // the data is freed, so it does not point at freed memory at any moment.
        delete m_pIM;
        g_pCommonData = m_pOldData;
        delete m_pData;
    }
    // Binding also sends one friend list request (673), so a test that counts those from zero must
    // not call this. A failed assertion here leaves only this helper and the test body goes on.
    void Bind()
    {
        m_pIM->BindScreens();
        ASSERT_TRUE(m_pIM->IsReady());
    }
    // Packs nothing itself: the payload goes through the link path into the system, and the tests
    // expect 1 for a message it took.
    int Deliver(const Bytes& payload) { return DeliverLinkPayload(*m_pIM, payload); }
    size_t SentCount(int iType) const { return m_Host.SentOf(iType).size(); }
    // Flattens the display list to "name:online:unread" in list order, for example "Ann:1:0", so
    // that one comparison checks order, online marks and unread marks together.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> v;
        for (const FriendInfo* p : m_pIM->GetDisplayList())
            v.push_back(std::string(p->m_sFriendName.c_str()) + ":" + std::to_string(p->m_iOnline) + ":" +
                        std::to_string(p->m_iUnread));
        return v;
    }
    // Bound, with group 1 holding the friends and the list downloaded.
    void WithFriends(const std::vector<Friend>& friends)
    {
        Bind();
        ASSERT_EQ(1, Deliver(FriendList(kOwn, {Group{1, friends}})));
    }
    int StoredLines(int iPartner) const
    {
        // Returns -1 when the partner has no list at all, which keeps "nothing was ever stored"
        // apart from a list with 0 lines.
        GUtLList* p = m_pData->GetIMMessageList(iPartner);
        return p ? p->GetCount() : -1;
    }

    TCtCommonData* m_pOldData = nullptr;
    TCtCommonData* m_pData = nullptr;
    LoggingApp m_App;
    // Records sent messages by type and the lines put on each screen. Tests also steer it: Drop
    // hides a screen by id, m_bHasStub removes the connection, and m_iRefusedType makes one
    // message type fail.
    RecordingIMHost m_Host;
    TCtIMSystem* m_pIM = nullptr;
};
} // namespace

// ---- Binding and timing.

TEST_F(IMSystemTest, ReadyOnlyOnceTheBoardTheFriendListAndTheFourWindowsExist)
{
    // Each of the six ids is hidden alone, with a fresh host and system, so a single missing
    // screen is shown to be enough to keep the system from being ready.
    for (int iMissing : {5, 52, 53, 54, 55, 56})
    {
        RecordingIMHost host;
        host.Drop(iMissing);
        TCtIMSystem im(&m_App, &host);
        im.BindScreens();
        EXPECT_FALSE(im.IsReady()) << iMissing;
        // Binding can be repeated: once the hidden screen exists, a second call on the same object
        // completes what the first could not.
        host.m_Missing.clear();
        im.BindScreens();
        EXPECT_TRUE(im.IsReady()) << iMissing;
    }
    RecordingIMHost host;
    // Screen 74 is not one of the six, so its absence must not hold back readiness.
    host.Drop(74);
    TCtIMSystem im(&m_App, &host);
    im.BindScreens();
    EXPECT_TRUE(im.IsReady());
    // Binding also hands the system to the screens, which need that pointer to call back into it.
    EXPECT_EQ(&im, host.m_FriendList.GetIMSystem());
    EXPECT_EQ(&im, host.m_Board.GetIMSystem());
    EXPECT_EQ(&im, host.m_Windows[3].GetIMSystem());
    // Binding the friend list asks for the list once.
    EXPECT_EQ(1u, host.SentOf(673).size());
    EXPECT_EQ(BitPacker().PutTypeID(673).Put(kOwn, 32).LinkPayload(), host.SentOf(673)[0]);
}

TEST_F(IMSystemTest, TheFirstUpdateAsksForTheListAndThenEveryPeriodUntilItArrives)
{
    // The screens are deliberately left unbound, because binding would send a request of its own.
    // The timer starts full, so a single tick triggers the first request and restarts it. After
    // that 600 is still not past the period, and one more tick, 601 in all, sends the second.
    m_pIM->Update(1);
    EXPECT_EQ(1u, SentCount(673));
    m_pIM->Update(600);
    EXPECT_EQ(1u, SentCount(673));
    m_pIM->Update(1);
    EXPECT_EQ(2u, SentCount(673));
    // The offline check has to wait for the friend list, and none has been delivered here.
    EXPECT_EQ(0u, SentCount(695));
}

TEST_F(IMSystemTest, AfterTheListTheOfflineCheckGoesOnceAndTheOnlineCheckOnlyWhileTheWindowShows)
{
    WithFriends({{6001, "Ann", 1}});
    m_pIM->Update(1); // the timer started at the period
    // The first tick after the list arrives sends the offline check. The online check is held back
    // because the friend window is still hidden.
    EXPECT_EQ(1u, SentCount(695));
    EXPECT_EQ(0u, SentCount(689));
    m_Host.m_FriendList.ShowUi();
    // Again 600 is not enough and 601 is. The offline count stays at 1 over the second period,
    // which shows that it is not periodic.
    m_pIM->Update(600);
    EXPECT_EQ(0u, SentCount(689));
    m_pIM->Update(1);
    EXPECT_EQ(1u, SentCount(689));
    EXPECT_EQ(1u, SentCount(695));
    m_Host.m_FriendList.CloseUi();
    // A full period passes with the window closed, so no online check goes out and the count stays
    // at 1.
    m_pIM->Update(601);
    EXPECT_EQ(1u, SentCount(689));
}

// ---- Friend tables.

TEST_F(IMSystemTest, ATwoGroupListBuildsTheTableAndTheRowsShowGroupOneOnlineFirst)
{
    Bind();
    // Friends are sent out of id order on purpose, and group 2 holds an online friend who must be
    // counted but not shown.
    ASSERT_EQ(1, Deliver(FriendList(kOwn, {Group{1, {{30, "C", 0}, {10, "A", 1}, {20, "B", 1}, {5, "Z", 0}}},
                                           Group{2, {{40, "D", 1}}}})));
    EXPECT_TRUE(m_pIM->IsFriendDownloaded());
    EXPECT_EQ(4, m_pIM->GetFriendCount(kOwn, 1));
    EXPECT_EQ(1, m_pIM->GetFriendCount(kOwn, 2));
    EXPECT_TRUE(m_pIM->IsFriend(kOwn, 40));
    // Going through the ids upwards, with online friends put at the front and offline ones at the
    // back, gives this order: 5 Z, then 10 A in front, 20 B in front of that, and 30 C at the end.
    // D belongs to group 2 and has no row.
    EXPECT_EQ((std::vector<std::string>{"B:1:0", "A:1:0", "Z:0:0", "C:0:0"}), Rows());
    ASSERT_FALSE(m_Host.m_FriendList.m_Shown.empty());
    // The window must have been given the same rows as the system's own list, not an older state.
    EXPECT_EQ(Rows(), m_Host.m_FriendList.m_Shown.back());

    // Group count 0: the owner keeps no entry and the window shows no rows.
    ASSERT_EQ(1, Deliver(FriendList(kOwn, {})));
    EXPECT_EQ(nullptr, m_pIM->GetOwnerFriends(kOwn));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(m_Host.m_FriendList.m_Shown.back().empty());
}

TEST_F(IMSystemTest, AListCutShortKeepsWhatWasReadAndStops)
{
    Bind();
    Bytes full = FriendList(kOwn, {Group{1, {{10, "A", 1}, {20, "B", 0}}}});
    // Four bytes less leave the last friend's record incomplete. The message still counts as
    // handled, and the record of friend 10, which was read whole, stays in the table.
    full.resize(full.size() - 4);
    ASSERT_EQ(1, Deliver(full));
    EXPECT_EQ(1, m_pIM->GetFriendCount(kOwn, 1));
}

TEST_F(IMSystemTest, SortingOrdersByFriendIdOnlineFirstWithTheGMRowOnTop)
{
    WithFriends({{30, "C", 0}, {10, "A", 1}, {20, "B", 1}, {5, "Z", 0}});
    // The GM is not in the friend table, so the sort has to put this row back on top itself. After
    // the rebuild the row shows 1 in the unread column, while the row made by the message alone
    // shows 0, as the petition test expects.
    ASSERT_EQ(1, Deliver(GMToPlayer(kGM, 9, "Kim", "hello")));
    m_pIM->SortFriendDisplayList();
    EXPECT_EQ((std::vector<std::string>{"[GM]Kim:1:1", "B:1:0", "A:1:0", "Z:0:0", "C:0:0"}), Rows());
}

TEST_F(IMSystemTest, OnlineMarksChangeOnlyWhenTheIdsDiffer)
{
    WithFriends({{10, "A", 1}, {20, "B", 0}});
    m_Host.m_FriendList.ShowUi();
    // An update with the window showing carries out the refresh left over from loading the list.
    // Without it the pending mark would already be set and the next check would prove nothing.
    m_pIM->Update(1);
    ASSERT_FALSE(m_pIM->IsDisplayRefreshPending());
    ASSERT_EQ(1, Deliver(BitPacker().PutTypeID(690).Put(1, 32).Put(1, 32).Put(20, 32).LinkPayload()));
    EXPECT_TRUE(m_pIM->IsDisplayRefreshPending());
    // The message lists who is online and not who changed: A is missing from it and so goes
    // offline, while B is named and comes online.
    EXPECT_EQ(0, m_pIM->FindFriend(kOwn, 10)->m_iOnline);
    EXPECT_EQ(1, m_pIM->FindFriend(kOwn, 20)->m_iOnline);
    // The handler only marks the rows as out of date. The window gets them on the next update.
    m_pIM->Update(1);
    EXPECT_EQ((std::vector<std::string>{"B:1:0", "A:0:0"}), m_Host.m_FriendList.m_Shown.back());
    ASSERT_FALSE(m_pIM->IsDisplayRefreshPending());
    // The same id list again changes nothing, so no redraw is asked for.
    ASSERT_EQ(1, Deliver(BitPacker().PutTypeID(690).Put(1, 32).Put(1, 32).Put(20, 32).LinkPayload()));
    EXPECT_FALSE(m_pIM->IsDisplayRefreshPending());
}

TEST_F(IMSystemTest, AddFriendResultsReportOnTheBoard)
{
    struct Case
    {
        int iResult, iOnline, iAgreed;
        const char* pStatus;
        const char* pReport;
        bool bAdded;
    };
    // The result is looked at first: 1 is success and 2 is already joined. For 0 the flags decide,
    // offline before not agreed, as the third row shows with online 0 although agreed is 1. With
    // both flags set neither reason applies. The report line depends on success alone.
    const Case kCases[] = {
        {1, 1, 1, "Friend agree !", "Ann had added to your friend list!", true},
        {2, 1, 1, "Friend is already join !", "Ann add to your friend list failed!", false},
        {0, 0, 1, "Friend is not online !", "Ann add to your friend list failed!", false},
        {0, 1, 0, "Friend does not agree !", "Ann add to your friend list failed!", false},
        {0, 1, 1, "", "Ann add to your friend list failed!", false},
    };
    for (const Case& c : kCases)
    {
        // A new host and system for each case keep the stage lines and the friend table of one
        // case out of the next.
        RecordingIMHost host;
        TCtIMSystem im(&m_App, &host);
        im.BindScreens();
        ASSERT_EQ(1, DeliverLinkPayload(im, AddFriendResult(6001, c.iResult, c.iOnline, c.iAgreed, "Ann")));
        // Two lines are expected each time, first the reason and then the report, even when no
        // reason applies.
        ASSERT_EQ(2u, host.m_Stage.size());
        EXPECT_EQ(c.pStatus, host.m_Stage[0].sText);
        EXPECT_EQ(c.pReport, host.m_Stage[1].sText);
        EXPECT_EQ(0, host.m_Stage[1].iGroup);
        EXPECT_EQ(c.bAdded, im.IsFriend(kOwn, 6001) == TRUE) << c.iResult;
        EXPECT_EQ(c.bAdded ? 1u : 0u, im.GetDisplayList().size());
    }
}

TEST_F(IMSystemTest, ThePendingMarkIsSetOnlyWhenAStubTookTheRequest)
{
    Bind();
    // Without a stub the call still returns 1, so the return value does not tell whether anything
    // was sent. The pending mark must stay clear, or it would block later requests although no
    // answer can come.
    m_Host.m_bHasStub = false;
    EXPECT_EQ(1, m_pIM->AskAddFriend(kOwn, 1, "Ann"));
    EXPECT_EQ(0, TCtIMSystem::GetPendingAddFriend());
    m_Host.m_bHasStub = true;
    EXPECT_EQ(1, m_pIM->AskAddFriend(kOwn, 1, "Ann"));
    EXPECT_EQ(kOwn, TCtIMSystem::GetPendingAddFriend());
    ASSERT_EQ(1u, SentCount(651));
    EXPECT_EQ(BitPacker()
                  .PutTypeID(651)
                  .Put(kOwn, 32)
                  .Put(1, 32)
                  .Put(1, 1)
                  .PutString("Ann")
                  .PutString("")
                  .LinkPayload(),
              m_Host.SentOf(651)[0]);
    // While one request is pending, another is turned down with 0 and nothing is sent.
    EXPECT_EQ(0, m_pIM->AskAddFriend(kOwn, 1, "Bo"));
    EXPECT_EQ(1u, SentCount(651));
    // A failed result clears the mark as well. The mark is static and shared by all systems, so
    // leaving it set would carry over into other tests.
    ASSERT_EQ(1, Deliver(AddFriendResult(6001, 0, 0, 0, "Ann")));
    EXPECT_EQ(0, TCtIMSystem::GetPendingAddFriend());
}

// There is one dialog and one remembered question. A new question therefore answers the old one
// with no before taking its place, and both players get a reply.
TEST_F(IMSystemTest, ASecondQuestionRefusesTheFirstWithItsOwnFields)
{
    Bind();
    ASSERT_EQ(1, Deliver(AskAddFriend(11, "Eve", 0, 44)));
    ASSERT_EQ(1u, m_Host.m_Dialog.m_Texts.size());
    EXPECT_EQ("Do you agree with being added as a friend by Eve?", m_Host.m_Dialog.m_Texts[0]);
    EXPECT_TRUE(m_Host.m_Dialog.m_bCancelShown);
    // The dialog offers a way to refuse and does not block the rest of the interface.
    EXPECT_FALSE(m_Host.m_Dialog.m_bModal);
    ASSERT_EQ(1, Deliver(AskAddFriend(12, "Fay", 1, 55)));
    ASSERT_EQ(1u, SentCount(701));
    // The values 11, "Eve", 0 and 44 must come back from the first question. Had the second
    // already overwritten them, this would show 12, "Fay", 1 and 55. The last bit, 0, is the
    // refusal.
    EXPECT_EQ(BitPacker()
                  .PutTypeID(701)
                  .Put(11, 32)
                  .Put(2, 32)
                  .Put(3, 32)
                  .PutString("Eve")
                  .Put(0, 1)
                  .Put(44, 32)
                  .Put(0, 1)
                  .LinkPayload(),
              m_Host.SentOf(701)[0]);
    m_Host.m_Dialog.PressOK();
    ASSERT_EQ(2u, SentCount(701));
    // The same layout with the second question's fields, and 1 in the last bit because OK was
    // pressed.
    EXPECT_EQ(BitPacker()
                  .PutTypeID(701)
                  .Put(12, 32)
                  .Put(2, 32)
                  .Put(3, 32)
                  .PutString("Fay")
                  .Put(1, 1)
                  .Put(55, 32)
                  .Put(1, 1)
                  .LinkPayload(),
              m_Host.SentOf(701)[1]);
    // Answered once.
    m_Host.m_Dialog.PressCancel();
    EXPECT_EQ(2u, SentCount(701));
}

TEST_F(IMSystemTest, GroupResultsGoToTheLogAndRemoveTheirRows)
{
    WithFriends({{10, "A", 1}});
    // The group is created directly through the table method, since the friend list brings the
    // members but no group name.
    m_pIM->_AddGroup(kOwn, 1, "mates");
    ASSERT_EQ(1, Deliver(BitPacker().PutTypeID(660).Put(kOwn, 32).Put(1, 32).Put(1, 4).LinkPayload()));
    ASSERT_FALSE(m_App.m_Lines.empty());
    EXPECT_EQ("[Remove Group] GroupID: 1 is removed  OK!", m_App.m_Lines.back());
    // Removing a group takes its friends along, both from the display rows and from the friend
    // table.
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(0, m_pIM->GetFriendCount(kOwn, 1));
    // Result 0 in the first field makes this a failed move of friend 7 from group 1 to group 2,
    // which is reported in the log.
    ASSERT_EQ(1, Deliver(BitPacker()
                             .PutTypeID(662)
                             .Put(0, 4)
                             .Put(kOwn, 32)
                             .Put(7, 32)
                             .Put(1, 32)
                             .Put(2, 32)
                             .Put(1, 1)
                             .LinkPayload()));
    EXPECT_EQ("[Change Group] FriendiD: 7 from  GroupID: 1 to GroupID: 2 FAIL!", m_App.m_Lines.back());
}

// ---- Private windows.

TEST_F(IMSystemTest, FourBusyWindowsRefuseAFifthPartnerWhoseLinesStillWait)
{
    WithFriends({{1, "A", 1}, {2, "B", 1}, {3, "C", 1}, {4, "D", 1}, {5, "E", 1}});
    // Windows are handed out in order, so partners 1 to 4 land in windows 0 to 3 and the fourth
    // shows D.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(1, m_pIM->OpenIMWindow(i));
    EXPECT_TRUE(m_Host.m_Windows[3].IsVisible());
    EXPECT_EQ("D", std::string(m_Host.m_Windows[3].GetPartnerName().c_str()));
    m_Host.m_Stage.clear();
    EXPECT_EQ(0, m_pIM->OpenIMWindow(5));
    ASSERT_EQ(1u, m_Host.m_Stage.size());
    EXPECT_EQ("Close IM window first!!!", m_Host.m_Stage[0].sText);
    EXPECT_EQ(0, m_Host.m_Stage[0].iGroup);
    ASSERT_EQ(1, Deliver(Message(5, "E", "hi")));
    // A message is not lost when no window is free: it is stored, counted as unread and shown on
    // the board.
    EXPECT_EQ(1, StoredLines(5));
    EXPECT_EQ(1, m_pIM->FindFriend(kOwn, 5)->m_iUnread);
    ASSERT_FALSE(m_Host.m_Board.m_Lines.empty());
    EXPECT_EQ("E: hi", m_Host.m_Board.m_Lines.back().sText);
    // This 5 is the line group of the board and not the partner's id. The refused whisper further
    // down has partner 0 and uses the same group.
    EXPECT_EQ(5, m_Host.m_Board.m_Lines.back().iGroup);
    // A bound partner's line goes to its window only.
    const size_t uBoard = m_Host.m_Board.m_Lines.size();
    ASSERT_EQ(1, Deliver(Message(2, "B", "yo")));
    // Partner 2 sits in window 1, one below its id, because the windows count from 0.
    ASSERT_EQ(1u, m_Host.m_Windows[1].m_Lines.size());
    EXPECT_EQ("B: yo", m_Host.m_Windows[1].m_Lines[0].sText);
    EXPECT_EQ(1, m_Host.m_Windows[1].m_Lines[0].iColor);
    EXPECT_EQ(uBoard, m_Host.m_Board.m_Lines.size());
    // Closing frees the window, and a reopening replays the stored lines.
    m_pIM->CloseIMWindow(2);
    EXPECT_EQ(0, m_pIM->GetWindowPartner(1));
    EXPECT_FALSE(m_Host.m_Windows[1].IsVisible());
    // Partner 5 takes the slot that partner 2 left. One line in the window means B's old line is
    // gone and E's stored line was replayed, and opening also resets the unread mark.
    EXPECT_EQ(1, m_pIM->OpenIMWindow(5));
    EXPECT_EQ(5, m_pIM->GetWindowPartner(1));
    ASSERT_EQ(1u, m_Host.m_Windows[1].m_Lines.size());
    EXPECT_EQ("E: hi", m_Host.m_Windows[1].m_Lines[0].sText);
    EXPECT_EQ(0, m_pIM->FindFriend(kOwn, 5)->m_iUnread);
}

TEST_F(IMSystemTest, OpeningForAStrangerOrWithoutRows)
{
    Bind();
    // With no friend rows loaded the call fails with 0 and tells the player.
    EXPECT_EQ(0, m_pIM->OpenIMWindow(9));
    ASSERT_EQ(1u, m_Host.m_Stage.size());
    EXPECT_EQ("Teacher doesn't agree your application yet, please try again later.", m_Host.m_Stage[0].sText);
    ASSERT_EQ(1, Deliver(FriendList(kOwn, {Group{1, {{1, "A", 1}}}})));
    // Once rows exist an unknown partner gives 1, yet no window is bound. Callers therefore cannot
    // take 1 as proof that a window opened.
    EXPECT_EQ(1, m_pIM->OpenIMWindow(9));
    EXPECT_EQ(0, m_pIM->GetWindowPartner(0));
}

TEST_F(IMSystemTest, TheFiftyFirstStoredLineLeavesFortyOne)
{
    WithFriends({{7, "Ann", 1}});
    for (int i = 1; i <= 51; ++i)
        ASSERT_EQ(1, Deliver(Message(7, "Ann", std::to_string(i).c_str())));
    ASSERT_EQ(41, StoredLines(7));
    GUtLList* pList = m_pData->GetIMMessageList(7);
    // The list hands back its general node type, so each entry has to be cast to the message type
    // before its text can be read.
    EXPECT_STREQ("Ann: 11", static_cast<GUiMessageListData*>(pList->GetFirst())->m_pMessage->c_str());
    EXPECT_STREQ("Ann: 51", static_cast<GUiMessageListData*>(pList->GetLast())->m_pMessage->c_str());
    EXPECT_EQ(1, static_cast<GUiMessageListData*>(pList->GetLast())->m_iFontID);
}

TEST_F(IMSystemTest, ARefusedWhisperShowsOnTheBoardStoresNothingAndNamesNoPartner)
{
    WithFriends({{7, "Ann", 1}});
    // Sender 0 marks a whisper that was refused and has no real partner. It must neither create a
    // stored list under id 0 nor add a name to the reply history.
    ASSERT_EQ(1, Deliver(Message(0, "", "")));
    ASSERT_EQ(1u, m_Host.m_Board.m_Lines.size());
    EXPECT_EQ(" Refuse whisper !", m_Host.m_Board.m_Lines[0].sText);
    EXPECT_EQ(5, m_Host.m_Board.m_Lines[0].iGroup);
    EXPECT_EQ(-1, StoredLines(0));
    EXPECT_TRUE(m_Host.m_Board.GetTargetHistory()->empty());
    // A stranger's line is not stored but names the partner.
    ASSERT_EQ(1, Deliver(Message(99, "Rex", "hey")));
    EXPECT_EQ(-1, StoredLines(99));
    ASSERT_EQ(1u, m_Host.m_Board.GetTargetHistory()->size());
    EXPECT_STREQ("Rex", (*m_Host.m_Board.GetTargetHistory())[0].c_str());
}

TEST_F(IMSystemTest, SendingByIdByNameAndTheShortMessage)
{
    Bind();
    // No friend list is loaded here, so sending by id does not depend on the receiver being a
    // listed friend.
    m_pIM->SendIMMessage("Me", 6001, "hi");
    m_pIM->SendByName("Cy", "psst");
    m_pIM->SendSMS("0912", "yo");
    EXPECT_EQ(BitPacker()
                  .PutTypeID(687)
                  .Put(kOwn, 32)
                  .Put(1, 32)
                  .Put(6001, 32)
                  .PutString("Me")
                  .PutString("hi")
                  .LinkPayload(),
              m_Host.SentOf(687).at(0));
    // Sent by name, the message carries 0 where the other form has the receiver's id, and the
    // receiver's name takes the place of the sender's.
    EXPECT_EQ(
        BitPacker().PutTypeID(693).Put(kOwn, 32).Put(0, 32).PutString("Cy").PutString("psst").LinkPayload(),
        m_Host.SentOf(693).at(0));
    EXPECT_EQ(
        BitPacker().PutTypeID(698).Put(0, 32).Put(0, 32).PutString("0912").PutString("yo").LinkPayload(),
        m_Host.SentOf(698).at(0));
    // A message that was accepted for sending gives the window no result yet. That comes later
    // with message 699.
    EXPECT_TRUE(m_Host.m_SMS.m_Results.empty());
    // The link refuses a body over its size: the window hears it failed; without a stub nothing.
    m_Host.m_iRefusedType = 698;
    m_pIM->SendSMS("0912", std::string(200, 'x').c_str());
    EXPECT_EQ(std::vector<int>{1}, m_Host.m_SMS.m_Results);
    m_Host.m_bHasStub = false;
    m_pIM->SendSMS("0912", "yo");
    EXPECT_EQ(std::vector<int>{1}, m_Host.m_SMS.m_Results);
}

TEST_F(IMSystemTest, SmsResultReachesOnlyAVisibleWindow)
{
    Bind();
    // The message counts as handled although the window is hidden. The list later holds a single
    // 2, so this first result was dropped and not kept for when the window opens.
    ASSERT_EQ(1, Deliver(BitPacker().PutTypeID(699).Put(0, 32).Put(2, 32).LinkPayload()));
    EXPECT_TRUE(m_Host.m_SMS.m_Results.empty());
    m_Host.m_SMS.Visible(TRUE, TRUE);
    ASSERT_EQ(1, Deliver(BitPacker().PutTypeID(699).Put(0, 32).Put(2, 32).LinkPayload()));
    EXPECT_EQ(std::vector<int>{2}, m_Host.m_SMS.m_Results);
}

// ---- Petitions.

TEST_F(IMSystemTest, TheGMsFirstMessagePutsTheGMFirstAndOpensItsWindow)
{
    WithFriends({{7, "Ann", 1}});
    ASSERT_EQ(1, Deliver(GMToPlayer(kGM, 9, "Kim", "hello")));
    ASSERT_FALSE(m_pIM->GetDisplayList().empty());
    // The row is put before Ann and shows no unread mark, because the window opened at once and
    // displayed the message.
    EXPECT_EQ("[GM]Kim:1:0", Rows()[0]);
    EXPECT_EQ(kGM, m_pIM->GetGMID());
    EXPECT_EQ(9, m_pIM->GetPetitionValue());
    // The name is compared with the prefix included, in the form the rows and windows show it.
    EXPECT_TRUE(m_pIM->IsGMName("[GM]Kim"));
    EXPECT_EQ(kGM, m_pIM->GetWindowPartner(0));
    EXPECT_EQ(9, m_Host.m_Windows[0].GetPetitionValue());
    ASSERT_EQ(1u, m_Host.m_Windows[0].m_Lines.size());
    // A GM's line has no space after the colon, unlike a friend's line such as "E: hi".
    EXPECT_EQ("[GM]Kim:hello", m_Host.m_Windows[0].m_Lines[0].sText);
    // A second GM replaces the first's row, with its name.
    ASSERT_EQ(1, Deliver(GMToPlayer(kGM + 1, 10, "Lee", "hi")));
    EXPECT_EQ("[GM]Lee:1:0", Rows()[0]);
    // Two rows remain, the new GM and Ann, so the first GM's row was replaced and not joined by
    // another. The new GM's conversation gets a window of its own.
    EXPECT_EQ(2u, Rows().size());
    EXPECT_EQ(kGM + 1, m_pIM->GetWindowPartner(1));
    EXPECT_EQ("[GM]Lee:hi", m_Host.m_Windows[1].m_Lines.at(0).sText);
}

TEST_F(IMSystemTest, AReplyAfterThePetitionEndedShowsTheNoticeAndSendsNothing)
{
    WithFriends({{7, "Ann", 1}});
    ASSERT_EQ(1, Deliver(GMToPlayer(kGM, 9, "Kim", "hello")));
    m_pIM->SendPetitionText(9, kGM, "thanks");
    ASSERT_EQ(1u, SentCount(692));
    EXPECT_EQ(
        BitPacker().PutTypeID(692).Put(kGM, 32).Put(kOwn, 32).Put(9, 32).PutString("thanks").LinkPayload(),
        m_Host.SentOf(692)[0]);
    const char* kDone =
        "GM had finished your petition. If you have any further problem, please send a new petition, thanks!";
    // Ending the petition clears the GM id and removes the GM's row, but the window stays bound to
    // the GM so that the closing notice can be read there.
    ASSERT_EQ(1, Deliver(BitPacker().PutTypeID(697).Put(0, 32).LinkPayload()));
    EXPECT_EQ(0, m_pIM->GetGMID());
    EXPECT_EQ(kDone, m_Host.m_Windows[0].m_Lines.back().sText);
    EXPECT_EQ((std::vector<std::string>{"Ann:1:0"}), Rows());
    EXPECT_EQ(kGM, m_pIM->GetWindowPartner(0));
    EXPECT_FALSE(m_pIM->IsGMName("[GM]Kim"));
    EXPECT_FALSE(m_pIM->IsGMName(""));
    const size_t uLines = m_Host.m_Windows[0].m_Lines.size();
    // With the GM id cleared, a reply is answered locally: one more copy of the notice appears in
    // the window and the count of sent messages stays at 1.
    m_pIM->SendPetitionText(9, kGM, "more");
    EXPECT_EQ(1u, SentCount(692));
    ASSERT_EQ(uLines + 1, m_Host.m_Windows[0].m_Lines.size());
    EXPECT_EQ(kDone, m_Host.m_Windows[0].m_Lines.back().sText);
    EXPECT_EQ(1, m_Host.m_Windows[0].m_Lines.back().iColor);
}

TEST_F(IMSystemTest, OfflineResultsAndSystemNotices)
{
    Bind();
    struct Case
    {
        int iResult;
        const char* pLine;
    };
    // Results 0 to 2 each have their own text. An unknown one such as 7 leaves just the name and
    // the space after it.
    const Case kCases[] = {{0, "Di ! Save msg to DB!"},
                           {1, "Di mailbox full! can't save msg to DB!"},
                           {2, "Di Target player dosen't exist!"},
                           {7, "Di "}};
    for (const Case& c : kCases)
    {
        // All cases share one system, so the stage is emptied to make the single line belong to
        // the current case.
        m_Host.m_Stage.clear();
        ASSERT_EQ(1, Deliver(BitPacker()
                                 .PutTypeID(696)
                                 .Put(0, 32)
                                 .Put((uint32_t)c.iResult, 32)
                                 .Put(42, 32)
                                 .PutString("Di")
                                 .LinkPayload()));
        ASSERT_EQ(1u, m_Host.m_Stage.size());
        EXPECT_EQ(c.pLine, m_Host.m_Stage[0].sText);
        EXPECT_EQ(3, m_Host.m_Stage[0].iGroup);
    }
    m_Host.m_Stage.clear();
    // The percent signs check that server text is displayed as it is. If it were used as a format
    // string, they would be replaced or would read arguments that do not exist.
    ASSERT_EQ(1, Deliver(BitPacker().PutTypeID(694).Put(0, 32).PutString("%n%s maintenance").LinkPayload()));
    EXPECT_EQ(std::vector<std::string>{"%n%s maintenance|3|150"}, TickerTasks(m_Host.m_Ticker));
    ASSERT_EQ(1u, m_Host.m_Stage.size());
    EXPECT_EQ("%n%s maintenance", m_Host.m_Stage[0].sText);
    EXPECT_EQ(3, m_Host.m_Stage[0].iGroup);
}

// ---- Mail.

TEST_F(IMSystemTest, SystemMailIsANoticeAndPlayerMailAPrivateLine)
{
    WithFriends({{7, "Ann", 1}});
    // With screen 66 hidden, the notice falls back to a board line that includes the title. When
    // the screen is back, the ticker gets the body alone.
    m_Host.Drop(66);
    ASSERT_EQ(1, Deliver(ReadMail(0, "News", "x", "SYSTEM", "body")));
    ASSERT_EQ(1u, m_Host.m_Stage.size());
    EXPECT_EQ("[News]body", m_Host.m_Stage[0].sText);
    EXPECT_EQ(3, m_Host.m_Stage[0].iGroup);
    m_Host.m_Missing.clear();
    ASSERT_EQ(1, Deliver(ReadMail(0, "News", "x", "SYSTEM", "body")));
    EXPECT_EQ(std::vector<std::string>{"body|3|150"}, TickerTasks(m_Host.m_Ticker));
    m_Host.m_Stage.clear();
    // The kinds "MAIL" and "SUPERMAIL" produce neither a notice nor a private line, whether the
    // sender is 0 or a known friend.
    ASSERT_EQ(1, Deliver(ReadMail(0, "News", "x", "MAIL", "body")));
    ASSERT_EQ(1, Deliver(ReadMail(7, "T", "Ann", "MAIL", "body")));
    ASSERT_EQ(1, Deliver(ReadMail(7, "T", "Ann", "SUPERMAIL", "body")));
    EXPECT_TRUE(m_Host.m_Stage.empty());
    EXPECT_EQ(-1, StoredLines(7));
    // From a player, another kind: stored and marked, but quiet on the board.
    ASSERT_EQ(1, Deliver(ReadMail(7, "T", "Ann", "SYSTEM", "body")));
    EXPECT_EQ(1, StoredLines(7));
    // The line is put together from the sender, the title in brackets and the body, in the same
    // "name: text" form as a private message.
    EXPECT_STREQ(
        "Ann: [T]body",
        static_cast<GUiMessageListData*>(m_pData->GetIMMessageList(7)->GetFirst())->m_pMessage->c_str());
    EXPECT_EQ(1, m_pIM->FindFriend(kOwn, 7)->m_iUnread);
    EXPECT_TRUE(m_Host.m_Board.m_Lines.empty());
}

TEST_F(IMSystemTest, SendMailResultsLogAndNotify)
{
    Bind();
    struct Case
    {
        int iResult;
        const char* pLog;
        const char* pNotice;
    };
    // The log text and the notice are chosen separately from one result. Results 5 and 2 share the
    // "to DB!" ending but have different notices, and 0 and 9 have no ending in the log. The
    // result field has four bits, so every value here fits.
    const Case kCases[] = {{5, "[SEND MAIL] send mail to 42 to DB!", "Send mail success!"},
                           {0, "[SEND MAIL] send mail to 42", "Cannot find receiver!"},
                           {2, "[SEND MAIL] send mail to 42 to DB!", "You don't have enough money!"},
                           {3, "[SEND MAIL] send mail to 42 OK!", "Cannot find item!"},
                           {9, "[SEND MAIL] send mail to 42", ""}};
    for (const Case& c : kCases)
    {
        m_Host.m_Stage.clear();
        ASSERT_EQ(1, Deliver(BitPacker()
                                 .PutTypeID(664)
                                 .Put((uint32_t)c.iResult, 4)
                                 .Put(0, 32)
                                 .Put(42, 32)
                                 .Put(0, 32)
                                 .PutString("")
                                 .LinkPayload()));
        // The log is not emptied between cases, so only its newest line belongs to this one. The
        // 42 in it is the receiver's id from the message.
        EXPECT_EQ(c.pLog, m_App.m_Lines.back());
        ASSERT_EQ(1u, m_Host.m_Stage.size());
        EXPECT_EQ(c.pNotice, m_Host.m_Stage[0].sText);
        EXPECT_EQ(3, m_Host.m_Stage[0].iGroup);
    }
}

TEST_F(IMSystemTest, MailSubjectsAndUnreadCount)
{
    Bind();
    BitPacker p;
    // List messages are aligned after the type and use typed fields: the owner, an 8-bit count,
    // then for each entry an 8-bit id, two strings and a one-bit flag.
    p.PutTypeID(671).Align().PutTypedInt(kOwn, 32).PutTypedInt(2, 8);
    p.PutTypedInt(3, 8).PutTypedString("first").PutTypedString("second").PutTypedInt(1, 1);
    // This entry repeats id 3. The first one wins, so the table holds one subject and the texts
    // stay "first" and "second".
    p.PutTypedInt(3, 8).PutTypedString("dup").PutTypedString("dup").PutTypedInt(0, 1);
    ASSERT_EQ(1, Deliver(p.LinkPayload()));
    ASSERT_EQ(1u, m_pIM->GetMailSubjects().size());
    const MailSubjectInfo* pInfo = m_pIM->FindMailSubject(3);
    ASSERT_NE(nullptr, pInfo);
    EXPECT_STREQ("first", pInfo->m_sFirstText.c_str());
    EXPECT_STREQ("second", pInfo->m_sSecondText.c_str());
    EXPECT_EQ(kOwn, pInfo->m_iOwnerID);
    EXPECT_EQ(1, pInfo->m_iFlag);
    // The single-subject message has a 32-bit id field. It can carry 300, which would not fit the
    // 8 bits of the list form, and it adds to the table instead of replacing it.
    ASSERT_EQ(1, Deliver(BitPacker()
                             .PutTypeID(686)
                             .Put(kOwn, 32)
                             .Put(300, 32)
                             .PutString("a")
                             .PutString("b")
                             .Put(1, 1)
                             .LinkPayload()));
    EXPECT_EQ(2u, m_pIM->GetMailSubjects().size());
    m_pIM->RemoveMailSubject(3);
    EXPECT_EQ(nullptr, m_pIM->FindMailSubject(3));
    ASSERT_EQ(1, Deliver(BitPacker().PutTypeID(669).Put(1, 32).Put(6, 32).LinkPayload()));
    EXPECT_EQ(6, m_pIM->GetUnReadMailCount());
}

TEST_F(IMSystemTest, AMessageOutsideTheMapIsNotTakenByIt)
{
    Bind();
    GetRequestCntMsg msg;
    msg.m_iValue = 1;
    // A message type without a handler gives 0, which lets the caller tell it from one that was
    // taken.
    EXPECT_EQ(0, m_pIM->_M__HandleMsg(&msg, nullptr));
}

TEST_F(IMSystemTest, OnlineIdsInAnotherOrderCountAsAChange)
{
    WithFriends({{10, "A", 0}, {20, "B", 0}});
    // Builds an online list in exactly the order given, with the count taken from the vector so
    // that it matches the ids that follow.
    auto Online = [](std::vector<uint32_t> ids)
    {
        BitPacker p;
        p.PutTypeID(690).Put(1, 32).Put((uint32_t)ids.size(), 32);
        for (uint32_t id : ids)
            p.Put(id, 32);
        return p.LinkPayload();
    };
    ASSERT_EQ(1, Deliver(Online({10, 20})));
    m_Host.m_FriendList.ShowUi();
    m_pIM->Update(1);
    ASSERT_FALSE(m_pIM->IsDisplayRefreshPending());
    // The same two friends are online, but the new list is compared element by element with the
    // old one, so {20, 10} differs from {10, 20} and asks for a redraw. The system then keeps the
    // ids in the order received.
    ASSERT_EQ(1, Deliver(Online({20, 10})));
    EXPECT_TRUE(m_pIM->IsDisplayRefreshPending());
    EXPECT_EQ((std::list<int>{20, 10}), m_pIM->GetOnlineIDs());
}

TEST_F(IMSystemTest, MovedAndTwiceAddedFriendsKeepTheRowsConsistent)
{
    WithFriends({{10, "A", 1}});
    // Already listed: the old record stays and a second row stands first until the next rebuild.
    ASSERT_EQ(1, Deliver(AddFriendResult(10, 1, 0, 1, "renamed")));
    EXPECT_EQ((std::vector<std::string>{"A:1:0", "A:1:0"}), Rows());
    // The removal takes every row of the record.
    ASSERT_EQ(1, Deliver(BitPacker()
                             .PutTypeID(656)
                             .Put(1, 4)
                             .Put(kOwn, 32)
                             .Put(10, 32)
                             .Put(1, 32)
                             .Put(0, 1)
                             .LinkPayload()));
    // Both rows point to the record being deleted, so leaving either behind would leave a row on
    // freed data.
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(m_pIM->IsFriend(kOwn, 10));
    // A move carries no name.
    ASSERT_EQ(1, Deliver(BitPacker()
                             .PutTypeID(662)
                             .Put(1, 4)
                             .Put(kOwn, 32)
                             .Put(30, 32)
                             .Put(2, 32)
                             .Put(1, 32)
                             .Put(1, 1)
                             .LinkPayload()));
    // Friend 30 was unknown before, so a successful move has to create the record in the target
    // group. The row appears because that group is 1.
    ASSERT_NE(nullptr, m_pIM->FindFriend(kOwn, 30));
    EXPECT_STREQ("", m_pIM->FindFriend(kOwn, 30)->m_sFriendName.c_str());
    EXPECT_EQ((std::vector<std::string>{":1:0"}), Rows());
    EXPECT_EQ("[Change Group] FriendiD: 30 from  GroupID: 2 to GroupID: 1 OK!", m_App.m_Lines.back());
    // A failed removal reports.
    ASSERT_EQ(1, Deliver(BitPacker()
                             .PutTypeID(656)
                             .Put(0, 4)
                             .Put(kOwn, 32)
                             .Put(30, 32)
                             .Put(1, 32)
                             .Put(0, 1)
                             .LinkPayload()));
    EXPECT_EQ("Remove friend failed!", m_Host.m_Stage.back().sText);
}

TEST_F(IMSystemTest, GroupAndRequestListsReplaceTheirTables)
{
    Bind();
    BitPacker groups;
    groups.PutTypeID(676).Align().PutTypedInt(kOwn, 32).PutTypedInt(2, 8);
    // Group 4 is sent before group 1, but position 0 is "mates": positions follow the group id and
    // not the order of arrival.
    groups.PutTypedInt(4, 8).PutTypedString("work").PutTypedInt(1, 8).PutTypedString("mates");
    ASSERT_EQ(1, Deliver(groups.LinkPayload()));
    ASSERT_NE(nullptr, m_pIM->GetGroupAt(kOwn, 0));
    EXPECT_STREQ("mates", m_pIM->GetGroupAt(kOwn, 0)->m_sGroupName.c_str());
    EXPECT_STREQ("work", m_pIM->GetGroupAt(kOwn, 1)->m_sGroupName.c_str());
    // A count of 0 empties the owner's groups, so the new list replaces the old one and is not
    // merged into it.
    ASSERT_EQ(
        1, Deliver(BitPacker().PutTypeID(676).Align().PutTypedInt(kOwn, 32).PutTypedInt(0, 8).LinkPayload()));
    EXPECT_EQ(nullptr, m_pIM->GetGroupAt(kOwn, 0));

    BitPacker requests;
    // The first field holds 99 instead of the own id and the list is taken all the same. The
    // entries are then looked up by position from 0, not by the value they carry, so position 1
    // gives the value 8 and position 2 is past the end.
    requests.PutTypeID(683).Align().PutTypedInt(99, 32).PutTypedInt(2, 8);
    requests.PutTypedInt(7, 32).PutTypedString("first").PutTypedInt(8, 32).PutTypedString("second");
    ASSERT_EQ(1, Deliver(requests.LinkPayload()));
    ASSERT_NE(nullptr, m_pIM->FindRequest(1));
    EXPECT_EQ(8, m_pIM->FindRequest(1)->m_iValue);
    EXPECT_STREQ("first", m_pIM->FindRequest(0)->m_sText.c_str());
    EXPECT_EQ(nullptr, m_pIM->FindRequest(2));
}

TEST_F(IMSystemTest, AnOfflineResultForAnOpenPartnerGoesToItsWindow)
{
    WithFriends({{42, "Di", 0}});
    // A window can be opened for a friend who is offline, which is the usual way to get this
    // result while the conversation is on screen.
    ASSERT_EQ(1, m_pIM->OpenIMWindow(42));
    ASSERT_EQ(
        1,
        Deliver(BitPacker().PutTypeID(696).Put(0, 32).Put(0, 32).Put(42, 32).PutString("Di").LinkPayload()));
    // The id 42 in the message matches the window's partner, so the line goes there and the stage
    // stays empty. Without an open window the same text appears on the stage.
    ASSERT_EQ(1u, m_Host.m_Windows[0].m_Lines.size());
    EXPECT_EQ("Di ! Save msg to DB!", m_Host.m_Windows[0].m_Lines[0].sText);
    EXPECT_TRUE(m_Host.m_Stage.empty());
}
