// The drop rules an item page and the treasure box share.
#include "Brookfen/Ui/Item/TCtUiItemDropRules.h"

#include <gtest/gtest.h>

namespace
{
// Leaves the other fields as the record's constructor made them. The tests use it both for the
// dragged record and for the stack found at the target.
TIsItemRecord Record(int iCount)
{
    TIsItemRecord r;
    r.m_iCount = iCount;
    return r;
}

// The limit is cast to 16 bits, so the argument has to lie in 0 to 65535 to arrive unchanged.
TIsItemTableEntry Row(int iMaxStacks)
{
    TIsItemTableEntry row;
    row.m_iMaxStacks = static_cast<uint16_t>(iMaxStacks);
    return row;
}
} // namespace

TEST(TCtUiItemDropRulesTest, WhatADropDoesFollowsTheCountTheStackAndThePlace)
{
    using TCtUiItemDrop::Step;
    // iFound is the count of the stack already lying at the target. With a limit of 10, dropping 5
    // onto 7 meets room for 10 - 7 = 3, so the split is 3.
    struct Case
    {
        const char* pName;
        int iCount, iMaxStacks, iPlace, iFound;
        Step::Kind eKind;
        // Compared for kSplit rows alone; the 1 beside kSplitOne and kWhole is not checked.
        int iSplit;
    } kCases[] = {
        {"onto its own place", 3, 10, TCtUiItemDrop::kOwnPlace, 0, Step::kNothing, 0},
        {"a stack onto a blocked place", 3, 10, TCtUiItemDrop::kBlocked, 0, Step::kNothing, 0},
        {"a stack onto a free place splits whole", 3, 10, TCtUiItemDrop::kFree, 0, Step::kSplit, 3},
        {"a stack onto a stack with room", 3, 10, TCtUiItemDrop::kOntoStack, 7, Step::kSplit, 3},
        {"a stack onto a stack filling it", 5, 10, TCtUiItemDrop::kOntoStack, 7, Step::kSplit, 3},
        {"a stack onto a full stack", 5, 10, TCtUiItemDrop::kOntoStack, 10, Step::kNothing, 0},
        {"one stackable onto a free place", 1, 10, TCtUiItemDrop::kFree, 0, Step::kSplitOne, 1},
        {"one stackable onto a stack with room", 1, 10, TCtUiItemDrop::kOntoStack, 9, Step::kSplitOne, 1},
        {"one stackable onto a full stack", 1, 10, TCtUiItemDrop::kOntoStack, 10, Step::kNothing, 0},
        {"one stackable onto a blocked place", 1, 10, TCtUiItemDrop::kBlocked, 0, Step::kNothing, 0},
        {"an unstackable item moves whole", 1, 1, TCtUiItemDrop::kFree, 0, Step::kWhole, 1},
        {"an unstackable item onto a blocked place", 1, 1, TCtUiItemDrop::kBlocked, 0, Step::kNothing, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        const Step step =
            TCtUiItemDrop::Decide(Record(c.iCount), Row(c.iMaxStacks), c.iPlace, Record(c.iFound));
        EXPECT_EQ(c.eKind, step.eKind);
        if (c.eKind == Step::kSplit)
            EXPECT_EQ(c.iSplit, step.iCount);
    }
}

// The result is the smallest of the count held, the count asked for and, on a stack, the room
// left: 4 held, 4 asked for, onto 7 with a limit of 10, gives 3. Asking for 6 of 4 gives 4, and a
// blocked place gives 0 although 4 were asked for.
TEST(TCtUiItemDropRulesTest, ASplitTakesNoMoreThanTheRecordHoldsNorTheStackHasRoomFor)
{
    const TIsItemTableEntry row = Row(10);
    EXPECT_EQ(4, TCtUiItemDrop::SplitCount(Record(4), 6, row, TCtUiItemDrop::kFree, Record(0)));
    EXPECT_EQ(2, TCtUiItemDrop::SplitCount(Record(4), 2, row, TCtUiItemDrop::kFree, Record(0)));
    EXPECT_EQ(3, TCtUiItemDrop::SplitCount(Record(4), 4, row, TCtUiItemDrop::kOntoStack, Record(7)));
    EXPECT_EQ(0, TCtUiItemDrop::SplitCount(Record(4), 4, row, TCtUiItemDrop::kOntoStack, Record(10)));
    EXPECT_EQ(0, TCtUiItemDrop::SplitCount(Record(4), 4, row, TCtUiItemDrop::kBlocked, Record(0)));
}
