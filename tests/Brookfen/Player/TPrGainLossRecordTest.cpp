/*
 * Checks how the gain and loss record gathers items, money, experience and texts, and what reading
 * a TPrMsgNotifyItemRecord does to a record that already holds data. Each test builds its own
 * objects and compares the record's public members directly, so no state passes between tests.
 */
#include "Brookfen/Player/TPrMsg.h"

#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TPrGainLossRecord, ItemCountsAddUpAndEntriesStay)
{
    TPrGainLossRecord r;
    r.AddLostItem(10, 2);
    r.AddLostItem(10, 3);
    // A count of 0 still creates the entry, and 4 followed by -6 leaves -2: sums are neither
    // dropped nor stopped at zero.
    r.AddGotItem(11, 0);
    r.AddGotItem(12, 4);
    r.AddGotItem(12, -6);
    EXPECT_EQ((std::map<uint32_t, int>{{10, 5}}), r.m_mapLostItems);
    EXPECT_EQ((std::map<uint32_t, int>{{11, 0}, {12, -2}}), r.m_mapGotItems);
}

TEST(TPrGainLossRecord, ItemNumbersSortUnsigned)
{
    TPrGainLossRecord r;
    // Read as signed numbers, the first two keys would be negative and sort ahead of 0x7FFFFFFF.
    r.AddGotItem(0xFFFFFFFFu, 1);
    r.AddGotItem(0x80000000u, 1);
    r.AddGotItem(0x7FFFFFFFu, 1);
    std::vector<uint32_t> keys;
    for (const auto& e : r.m_mapGotItems)
        keys.push_back(e.first);
    EXPECT_EQ((std::vector<uint32_t>{0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}), keys);
}

TEST(TPrGainLossRecord, MoneyAccumulatesAndExperienceReplaces)
{
    TPrGainLossRecord r;
    r.AddLostMoney(5);
    r.AddLostMoney(7);
    r.AddGotMoney(5);
    r.AddGotMoney(7);
    EXPECT_EQ(12, r.m_iLostMoney);
    EXPECT_EQ(12, r.m_iGotMoney);
    // The flag picks the field: true sets m_iRobotExp, false sets m_iExp, where 50 replaces 40.
    r.SetExp(true, 30);
    r.SetExp(false, 40);
    r.SetExp(false, 50);
    EXPECT_EQ(30, r.m_iRobotExp);
    EXPECT_EQ(50, r.m_iExp);
}

TEST(TPrGainLossRecord, TextsKeepOrderAndClear)
{
    TPrGainLossRecord r;
    r.ClearTexts();
    EXPECT_TRUE(r.m_lstTexts.empty());
    r.AddText("a");
    r.AddText("a");
    EXPECT_EQ(2u, r.m_lstTexts.size());
    r.ClearTexts();
    r.AddText("b");
    ASSERT_EQ(1u, r.m_lstTexts.size());
    EXPECT_EQ(GUtString("b"), r.m_lstTexts.front());
}

TEST(TPrGainLossRecord, NoticeWithoutItemsEmptiesMapsKeepsTexts)
{
    TPrMsgNotifyItemRecord empty;
    const auto bytes = WriteLinkPayload(empty);

    TPrMsgNotifyItemRecord held;
    held.m_Record.AddLostItem(1, 1);
    held.m_Record.AddGotItem(2, 2);
    held.m_Record.AddText("kept");
    ASSERT_TRUE(ReadLinkPayload(held, bytes));
    EXPECT_TRUE(held.m_Record.m_mapLostItems.empty());
    EXPECT_TRUE(held.m_Record.m_mapGotItems.empty());
    ASSERT_EQ(1u, held.m_Record.m_lstTexts.size());
}
