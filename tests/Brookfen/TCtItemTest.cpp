/*
 * Checks that an item passes its show flag on to its creature model, that a blink level moves
 * between zero and five, and that the ground item store keys its items by id. Starting to blink
 * puts an item's control in a class-wide list, and stopping or destroying the item takes it out
 * again. StepAll moves the listed controls together, while Step moves one control directly.
 */
#include "Brookfen/TCtItem.h"
#include "Brookfen/TCtBlinkControl.h"
#include "Brookfen/TCtItemSystem.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TCtItemTest, ShowingTheItemShowsItsModel)
{
    MSnCreature* pModel = new MSnCreature;
    TCtItem item(12, pModel);
    EXPECT_EQ(item.GetID(), 12);
    EXPECT_EQ(item.GetModel(), pModel);
    EXPECT_FALSE(item.IsModelShown());
    // A nonzero flag other than TRUE, here 3, still shows the model.
    item.ShowModel(3);
    EXPECT_TRUE(item.IsModelShown());
    EXPECT_TRUE(pModel->IsShow());
    item.ShowModel(FALSE);
    EXPECT_FALSE(pModel->IsShow());

    TCtItem bare(13, nullptr);
    bare.ShowModel(TRUE);
    EXPECT_TRUE(bare.IsModelShown());
    // Without a model there are no parts to fetch, and the caller's list keeps its old content
    // instead of being cleared.
    std::vector<int> parts{5};
    bare.GetModelParts(parts);
    EXPECT_EQ(parts, std::vector<int>{5});
}

TEST(TCtBlinkControlTest, LevelRunsDownAndBackBetweenZeroAndFive)
{
    TCtItem item(1, nullptr);
    TCtBlinkControl<TCtItem> blink(&item);
    EXPECT_EQ(blink.GetTarget(), &item);
    // Start 5 going down; reflect at both ends.
    const struct
    {
        // A row starts from the level the row before it left. Seven steps from 4 going down pass
        // 3, 2, 1, 0 and then 1, 2, 3, so the last row ends at 3 going up. Arriving at 5 keeps
        // direction 1; the following step turns it.
        int iSteps;
        int iLevel;
        int iDirection;
    } steps[] = {{1, 4, -1}, {3, 1, -1}, {2, 1, 1}, {4, 5, 1}, {1, 4, -1}, {7, 3, 1}};
    for (const auto& step : steps)
    {
        blink.Step(step.iSteps);
        EXPECT_EQ(blink.GetLevel(), step.iLevel) << step.iSteps;
        EXPECT_EQ(blink.GetDirection(), step.iDirection) << step.iSteps;
    }
    // A detached control ignores steps, so the level stays at the 3 of the last row.
    blink.Detach();
    blink.Step(1);
    EXPECT_EQ(blink.GetLevel(), 3);
}

TEST(TCtBlinkControlTest, TheClassWideStepReachesEveryLiveControl)
{
    // The list is shared by the whole class, so the counts are compared with this starting value
    // and not with zero.
    const int iBefore = TCtBlinkControlBase::GetLiveCount();
    TCtItem a(1, nullptr);
    TCtItem b(2, nullptr);
    a.SetBlink(TRUE);
    b.SetBlink(TRUE);
    EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 2);
    TCtBlinkControlBase::StepAll(2);
    EXPECT_EQ(static_cast<TCtBlinkControl<TCtItem>*>(a.GetBlinkControl())->GetLevel(), 3);
    EXPECT_EQ(static_cast<TCtBlinkControl<TCtItem>*>(b.GetBlinkControl())->GetLevel(), 3);
    b.SetBlink(FALSE);
    EXPECT_FALSE(b.IsBlinking());
    EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 1);
    TCtBlinkControlBase::StepAll(1);
    EXPECT_EQ(static_cast<TCtBlinkControl<TCtItem>*>(a.GetBlinkControl())->GetLevel(), 2);
    {
        TCtItem c(3, nullptr);
        c.SetBlink(TRUE);
        EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 2);
        // Asked to blink again while blinking, it stops.
        c.SetBlink(TRUE);
        EXPECT_FALSE(c.IsBlinking());
        c.SetBlink(TRUE);
        EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 2);
    }
    // A deleted item takes its control out of the list.
    EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 1);
}

TEST(TCtItemSystemTest, KeepsGroundItemsById)
{
    GDsApp app(FALSE, 30);
    TCtItemSystem items(&app);
    EXPECT_TRUE(items.AddGroundItem(new TCtItem(40, new MSnCreature)));
    EXPECT_TRUE(items.AddGroundItem(new TCtItem(41, nullptr)));
    EXPECT_FALSE(items.AddGroundItem(new TCtItem(40, nullptr)));
    EXPECT_FALSE(items.AddGroundItem(nullptr));
    ASSERT_NE(items.GetGroundItem(40), nullptr);
    // The model tells the two items with id 40 apart: the first had one and the refused second had
    // none.
    EXPECT_NE(items.GetGroundItem(40)->GetModel(), nullptr);
    EXPECT_EQ(items.GetGroundItem(42), nullptr);
    int iSlot = -1;
    int iSum = 0;
    for (TCtItem* p = items.GetGroundItemList().First(iSlot); p; p = items.GetGroundItemList().Next(iSlot))
        iSum += p->GetID();
    items.GetGroundItemList().End(iSlot);
    // 40 + 41: the walk meets both kept items once and the refused duplicate not at all.
    EXPECT_EQ(iSum, 81);
    EXPECT_TRUE(items.RemoveGroundItem(41));
    EXPECT_FALSE(items.RemoveGroundItem(41));
    EXPECT_EQ(items.GetGroundItemList().GetCount(), 1);
}
