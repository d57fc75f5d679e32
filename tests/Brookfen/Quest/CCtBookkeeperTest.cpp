/*
 * Sends quest messages through the system's HandleMsg and reads the outcome back from the client
 * bookkeeper: counters, records, achievements, closed quests and the pending accepts and abandons.
 * Each case has an act step that sends messages and a check step that reads, and some check steps
 * send further messages. All cases run in order on one fixture object, so what one leaves behind
 * is still there for the next. They therefore keep to their own quest numbers within each kind of
 * data and take back the player and inventory pointers they set.
 */
#include "Brookfen/Quest/CCtBookkeeper.h"

#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "support/QuestFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quest;

namespace
{
class CCtBookkeeperTest : public ::testing::Test
{
  public:
    // Hands the message to the system, as the link does.
    void Receive(GUtMsg& msg) { m_System.HandleMsg(&msg, nullptr); }
    void UpdateCounter(int iQuest, int iCounter, int iValue)
    {
        CQsBkMsgUpdateQuestCounter m;
        m.m_iQuestID = iQuest;
        m.m_iCounterID = iCounter;
        m.m_iValue = iValue;
        Receive(m);
    }
    // A set message carries counters for several quests at once, keyed by quest and then by
    // counter.
    void SetCounters(std::map<int, std::map<int, int>> counters)
    {
        CQsBkMsgSetQuestCounter m;
        m.m_mapCounters = std::move(counters);
        Receive(m);
    }
    void UpdateRecord(int iQuest, int iCheck, int iAction, int iData, int iMinute)
    {
        CQsBkMsgUpdateQuestRecord m;
        m.m_iQuestID = iQuest;
        m.m_iCheck = iCheck;
        m.m_iAction = iAction;
        m.m_iData = iData;
        // Years count from 1900, so 126 is 2026. Of the time only the minute differs between
        // calls, which lets a case tell a kept time from a new one.
        m.m_Time.iYear = 126;
        m.m_Time.iMinute = iMinute;
        Receive(m);
    }
    CCtBookkeeper& B() { return *m_System.GetBookkeeper(); }

    TestQuestSystem m_System;
};
} // namespace

TEST_F(CCtBookkeeperTest, EdgeCasesOfTheMessages)
{
    // The lambdas capture nothing and get the fixture as an argument, so the table can be built
    // before any case runs.
    struct Case
    {
        const char* pName;
        std::function<void(CCtBookkeeperTest&)> act;
        std::function<void(CCtBookkeeperTest&)> check;
    };
    const Case aCases[] = {
        {"a set counter message keeps a counter the bookkeeper has; an update writes it",
         [](CCtBookkeeperTest& t)
         {
             // Counter 3 is held with 7 when the set message offers 9 for it and 2 for the unknown
             // counter 4. Only counter 4 is taken over, though both are in the same quest's set.
             t.UpdateCounter(1001, 3, 7);
             t.SetCounters({{1001, {{3, 9}, {4, 2}}}});
         },
         [](CCtBookkeeperTest& t)
         {
             EXPECT_EQ(7, t.B().GetQuestCounter(1001, 3));
             EXPECT_EQ(2, t.B().GetQuestCounter(1001, 4));
             // The same value 9 gets through as an update, so the refusal belongs to the message
             // type.
             t.UpdateCounter(1001, 3, 9);
             EXPECT_EQ(9, t.B().GetQuestCounter(1001, 3));
         }},
        {"an update counter message creates the quest's set",
         [](CCtBookkeeperTest& t) { t.UpdateCounter(1002, 5, 65535); },
         [](CCtBookkeeperTest& t)
         {
             ASSERT_NE(nullptr, t.B().GetQuestCounterSet(1002));
             EXPECT_EQ(1, t.B().GetQuestCounterSet(1002)->Changed);
             EXPECT_EQ(65535, t.B().GetQuestCounter(1002, 5));
             // A counter missing from an existing set reads as 0, just like one that was never
             // sent.
             EXPECT_EQ(0, t.B().GetQuestCounter(1002, 6));
         }},
        {"a quest listed without counters gets no set",
         [](CCtBookkeeperTest& t) {
             // An empty inner map must not leave an empty set behind, because GetQuestCounterSet
             // answers null for a quest without one.
             t.SetCounters({{1003, {}}});
         },
         [](CCtBookkeeperTest& t) { EXPECT_EQ(nullptr, t.B().GetQuestCounterSet(1003)); }},
        {"an update record for a held quest keeps its time and the pending accepts",
         [](CCtBookkeeperTest& t)
         {
             t.UpdateRecord(1001, 1, 1, 5, 10);
             t.m_System.AddQuest(1004);
             t.m_System.AcceptQuest(1004);
             // The second message for 1001 brings new check, action and data values, which are
             // taken over, but its minute 20 is not. The accept of 1004 is placed between the two
             // messages to show that updating a held record leaves it pending.
             t.UpdateRecord(1001, 2, 3, 6, 20);
         },
         [](CCtBookkeeperTest& t)
         {
             SQuestRecord r;
             ASSERT_TRUE(t.B().GetQuestRecord(1001, r));
             EXPECT_EQ(2, r.Check);
             EXPECT_EQ(3, r.Action);
             EXPECT_EQ(6, r.Data);
             EXPECT_TRUE(r.Changed);
             EXPECT_EQ(10, r.Time.iMinute);
             EXPECT_EQ(126, r.Time.iYear);
             EXPECT_EQ(1u, t.m_System.GetPendingAccepts().count(1004));
         }},
        {"an update record for a new quest ends its pending accept",
         [](CCtBookkeeperTest& t)
         {
             t.m_System.AddQuest(1005);
             // The accept stays pending until the record for the quest arrives; asserting it here
             // proves that the message below is what ends it.
             ASSERT_TRUE(t.m_System.AcceptQuest(1005));
             ASSERT_EQ(1u, t.m_System.GetPendingAccepts().count(1005));
             t.UpdateRecord(1005, 1, 1, 0, 30);
         },
         [](CCtBookkeeperTest& t)
         {
             EXPECT_TRUE(t.B().HasQuestRecord(1005));
             EXPECT_EQ(0u, t.m_System.GetPendingAccepts().count(1005));
         }},
        {"a remove record ends its quest's pending abandon, with or without a record",
         [](CCtBookkeeperTest& t)
         {
             t.UpdateRecord(1007, 1, 1, 0, 0);
             // Quest 1008 is the control: it is abandoned too but gets no remove message, so it
             // must keep both its record and its pending abandon.
             t.UpdateRecord(1008, 1, 1, 0, 0);
             ASSERT_TRUE(t.m_System.AbandonQuest(1007, 0));
             ASSERT_TRUE(t.m_System.AbandonQuest(1008, 0));
             CQsBkMsgRemoveQuestRecord remove;
             remove.m_iQuestID = 1007;
             t.Receive(remove);
             t.Receive(remove); // no record any more
         },
         [](CCtBookkeeperTest& t)
         {
             EXPECT_FALSE(t.B().HasQuestRecord(1007));
             EXPECT_TRUE(t.B().HasQuestRecord(1008));
             // Comparing the whole set works because no other case in the table abandons a quest.
             EXPECT_EQ(std::set<int>({1008}), t.m_System.GetPendingAbandons());
         }},
        {"a set record keeps the first of a quest and a record already held",
         [](CCtBookkeeperTest& t)
         {
             // Quest 1009 is held with check 3 before the list arrives, so that entry c, with
             // check 1, meets a record already there.
             t.UpdateRecord(1009, 3, 1, 1, 0);
             CQsBkMsgSetQuestRecord m;
             SQsRecordEntry a;
             a.m_iQuestID = 1010;
             a.m_iCheck = 2;
             // Entry b names the same quest as a but check 1 instead of 2. As the first entry
             // wins, 1010 must end with check 2.
             SQsRecordEntry b = a;
             b.m_iCheck = 1;
             SQsRecordEntry c = a;
             c.m_iQuestID = 1009;
             c.m_iCheck = 1;
             m.m_vRecords = {a, b, c};
             t.Receive(m);
         },
         [](CCtBookkeeperTest& t)
         {
             SQuestRecord r;
             ASSERT_TRUE(t.B().GetQuestRecord(1010, r));
             EXPECT_EQ(2, r.Check);
             ASSERT_TRUE(t.B().GetQuestRecord(1009, r));
             EXPECT_EQ(3, r.Check);
         }},
        {"an add achievement keeps a count; an update for none does nothing; clean-up keeps the rest",
         [](CCtBookkeeperTest& t)
         {
             CQsBkMsgAddQuestAchievement add;
             add.m_iQuestID = 1011;
             add.m_uCount = 2;
             t.Receive(add);
             // The second add offers 5 for a quest that has 2, and the count stays at 2.
             add.m_uCount = 5;
             t.Receive(add);
             CQsBkMsgUpdateQuestAchievement update;
             update.m_iQuestID = 1012;
             update.m_uCount = 4;
             t.Receive(update);
         },
         [](CCtBookkeeperTest& t)
         {
             EXPECT_EQ(2u, t.B().GetAchievement(1011));
             EXPECT_EQ(0u, t.B().GetAchievement(1012));
             // A quest without an achievement counts as 0, so a goal of 0 is reached and a goal of
             // 1 is not.
             EXPECT_TRUE(t.B().IsAchievementReached(1012, 0));
             EXPECT_FALSE(t.B().IsAchievementReached(1012, 1));
             EXPECT_TRUE(t.B().IsAchievementReached(1011, 2));
             // A record, a counter and a closed quest are put in before the clean-up, to show that
             // it empties the achievements and leaves these three alone.
             t.UpdateRecord(1013, 1, 1, 0, 0);
             t.UpdateCounter(1013, 0, 1);
             CQsBkMsgAddQuestClose close;
             close.m_iQuestID = 1014;
             t.Receive(close);
             CQsBkMsgCleanUpQuestAchievement clean;
             t.Receive(clean);
             EXPECT_EQ(0u, t.B().GetAchievement(1011));
             EXPECT_TRUE(t.B().HasQuestRecord(1013));
             EXPECT_EQ(1, t.B().GetQuestCounter(1013, 0));
             EXPECT_EQ(1u, t.B().GetClosedQuests().count(1014));
         }},
        {"the close list only grows; a reopen removes one",
         [](CCtBookkeeperTest& t)
         {
             CQsBkMsgUpdateQuestClose list;
             list.m_setQuests = {1, 2};
             t.Receive(list);
             // This list no longer names 1 and 2. They stay closed all the same, as a list is
             // added to what is held and does not replace it; only the reopen message takes 2 out.
             list.m_setQuests = {3};
             t.Receive(list);
             CQsBkMsgRemoveQuestClose reopen;
             reopen.m_iQuestID = 2;
             t.Receive(reopen);
         },
         [](CCtBookkeeperTest& t)
         {
             EXPECT_EQ(1u, t.B().GetClosedQuests().count(1));
             EXPECT_EQ(0u, t.B().GetClosedQuests().count(2));
             EXPECT_EQ(1u, t.B().GetClosedQuests().count(3));
         }},
        {"the own player's queries answer 0 and \"\" before it exists; attribute 7 is 0",
         [](CCtBookkeeperTest&) {},
         [](CCtBookkeeperTest& t)
         {
             // m_pMe is still null at this point, and the queries must answer without a player.
             EXPECT_EQ("", std::string(t.B().GetPlayerName().c_str()));
             EXPECT_EQ(0, t.B().GetPlayerLevel());
             EXPECT_EQ(0, t.B().GetItemCount(5));
             TPrPlayer me;
             // Basic attribute 0 is read back as the level, yet GetPlayerAttr(0) answers 0.
             // Attribute 6 comes through as 33, and the fame comes from the player-only attribute
             // 13.
             me.PrBasicAttr(0, 12);
             me.PrBasicAttr(6, 33);
             me.PrPCOnlyAttr(13, 900);
             t.m_System.m_pMe = &me;
             EXPECT_EQ(12, t.B().GetPlayerLevel());
             EXPECT_EQ(0, t.B().GetPlayerAttr(0));
             EXPECT_EQ(33, t.B().GetPlayerAttr(6));
             EXPECT_EQ(0, t.B().GetPlayerAttr(7));
             EXPECT_EQ(900, t.B().GetPlayerFame());
             EXPECT_EQ(0, t.B().GetGuildLevel());
             // The player is a local object, so the pointer must be cleared before it goes out of
             // scope.
             t.m_System.m_pMe = nullptr;
         }},
        {"item counts add the 16-bit stacks of one item number",
         [](CCtBookkeeperTest& t)
         {
             // Static because the check step reads the list through m_pInventory after this lambda
             // has returned. It is cleared first, since a static list would keep its items if the
             // test ran again.
             static TIsItemList items;
             items.clear();
             TIsItemRecord a;
             a.m_iItemNo = 5;
             a.m_iCount = 20;
             TIsItemRecord b = a;
             // Only the low 16 bits count, so this stack is worth 3 and item 5 adds up to 20 + 3 =
             // 23.
             b.m_iCount = 65536 + 3;
             TIsItemRecord c = a;
             c.m_iItemNo = 6;
             items = {a, b, c};
             t.m_System.m_pInventory = &items;
         },
         [](CCtBookkeeperTest& t)
         {
             EXPECT_EQ(23, t.B().GetItemCount(5));
             EXPECT_EQ(20, t.B().GetItemCount(6));
             EXPECT_EQ(0, t.B().GetItemCount(7));
             t.m_System.m_pInventory = nullptr;
         }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // The act step must come first, and a failed ASSERT in either lambda leaves only that
        // lambda, so the remaining cases still run.
        c.act(*this);
        c.check(*this);
    }
}

TEST(CCtBookkeeperLifeTest, TheFirstBookkeeperRegistersAndTheLastRemoves)
{
    TestQuestSystem system;
    // The test system brings one bookkeeper of its own, so the count starts at 1.
    EXPECT_EQ(1, CCtBookkeeper::GetInstanceCount());
    {
        // This one lives only to the end of the block. Its destructor must not take away the
        // message handlers, because the system's bookkeeper still needs them.
        CCtBookkeeper second(&system);
        EXPECT_EQ(2, CCtBookkeeper::GetInstanceCount());
    }
    // The second left the handlers in place: a record still reaches the system's bookkeeper.
    CQsBkMsgUpdateQuestRecord m;
    m.m_iQuestID = 7;
    system.HandleMsg(&m, nullptr);
    EXPECT_TRUE(system.GetBookkeeper()->HasQuestRecord(7));
    // A new record starts with check and action at 1, not 0, and unchanged.
    SQuestRecord fresh;
    EXPECT_EQ(1, fresh.Check);
    EXPECT_EQ(1, fresh.Action);
    EXPECT_FALSE(fresh.Changed);
}
