/*
 * Feeds state texts to the tip system and checks the waiting and seen lists it makes of them. A
 * character's position is the tip number, with 1 for seen and 2 for waiting, and StateText turns
 * the lists back into such a text.
 */
#include "Brookfen/TCtNewPlayerTipSystem.h"

#include "Brookfen/TCtNewPlayerTipMsg.h"

#include <gtest/gtest.h>

namespace
{
TMegSetData SetData(const char* pState, const char* pMode, BOOL bEnabled = TRUE)
{
    TMegSetData d;
    d.m_sState = pState;
    d.m_sMode = pMode;
    d.m_bEnabled = bEnabled;
    return d;
}
} // namespace

TEST(TCtNewPlayerTipSystem, StateTextGivesWaitingAndSeenAndASecondOneReplaces)
{
    TCtNewPlayerTipSystem tips(nullptr);
    EXPECT_FALSE(tips.IsActive());
    EXPECT_FALSE(tips.IsTipEnabled());
    tips.ApplySetData(SetData("0102", "Past"));
    EXPECT_TRUE(tips.IsActive());
    EXPECT_TRUE(tips.IsTipEnabled());
    // In "0102" position 1 holds a 1 and position 3 holds a 2, so tip 1 is seen and tip 3 waits.
    EXPECT_EQ((std::deque<GUtString>{"3"}), tips.m_vPendingTips);
    EXPECT_EQ((std::deque<GUtString>{"1"}), tips.m_vSeenTips);
    EXPECT_EQ(GUtString("0102"), tips.StateText());
    tips.ApplySetData(SetData("01", "Past"));
    EXPECT_EQ(GUtString("01"), tips.StateText());
    EXPECT_TRUE(tips.m_vPendingTips.empty());
}

TEST(TCtNewPlayerTipSystem, AnotherModeLeavesItInactiveWithItsLists)
{
    TCtNewPlayerTipSystem tips(nullptr);
    tips.ApplySetData(SetData("2", "Past"));
    tips.ApplySetData(SetData("0", "Now", FALSE));
    EXPECT_FALSE(tips.IsActive());
    EXPECT_FALSE(tips.IsTipEnabled());
    // The text "0" would have emptied the list; tip 0 still waits because the state is not read in
    // another mode.
    EXPECT_EQ((std::deque<GUtString>{"0"}), tips.m_vPendingTips);
}
