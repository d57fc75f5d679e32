#include "engine/world/KxObjectTable.h"

#include "engine/world/iL3DMaterial.h"

#include <gtest/gtest.h>

TEST(KxObjectTableTest, SlotsAreReusedLowestFirstAndTheTableGrowsBeforeItIsFull)
{
    KxObjectTable table(0x02, 8, 4);
    EXPECT_EQ(0, table.GetCapacity());
    int objects[9];
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(i, table.Register(&objects[i]));
    EXPECT_EQ(8, table.GetCapacity());
    EXPECT_EQ(7, table.Register(&objects[7]));
    EXPECT_EQ(12, table.GetCapacity());

    EXPECT_EQ(&objects[0], table.FindByID(0x02000000u));
    EXPECT_EQ(nullptr, table.FindByID(0x09000000u));
    EXPECT_EQ(nullptr, table.FindByID(0x02000008u));
    EXPECT_EQ(nullptr, table.FindByID(0xFF000001u));

    table.Unregister(&objects[1]);
    EXPECT_EQ(nullptr, table.FindByID(0x02000001u));
    EXPECT_EQ(1, table.Register(&objects[8]));
    EXPECT_EQ(1, table.GetSlot(&objects[8]));
    EXPECT_EQ(-1, table.GetSlot(&objects[1]));

    for (int i = 0; i < 9; ++i)
        table.Unregister(&objects[i]);
    EXPECT_EQ(0, table.GetCapacity());
    EXPECT_EQ(0, table.GetUsedCount());
    EXPECT_EQ(0, table.Register(&objects[5]));
    table.Unregister(&objects[5]);
}

TEST(KxObjectTableTest, MaterialsAreFoundByPlainIndex)
{
    iL3DMaterial first, second;
    EXPECT_EQ(0, KxRegisterMaterial(&first));
    EXPECT_EQ(1, KxRegisterMaterial(&second));
    EXPECT_EQ(1, second.m_iIndex);
    EXPECT_EQ(&first, KxFindMaterial(0));
    EXPECT_EQ(&second, KxFindMaterial(1));
    EXPECT_EQ(nullptr, KxFindMaterial(-1));
    EXPECT_EQ(nullptr, KxFindMaterial(2));
    EXPECT_EQ(1, KxGetMaterialIndex(&second));
    KxUnregisterMaterial(&first);
    EXPECT_EQ(nullptr, KxFindMaterial(0));
    EXPECT_EQ(-1, KxGetMaterialIndex(&first));
    KxUnregisterMaterial(&second);
    EXPECT_EQ(nullptr, KxFindMaterial(1));
}

TEST(KxObjectTableTest, FreeingTheHighestSlotLowersTheUsedCountPastFreeSlots)
{
    KxObjectTable table(0x09, 8, 4);
    int objects[4];
    for (int& o : objects)
        table.Register(&o);
    table.UnregisterSlot(1);
    table.UnregisterSlot(2);
    EXPECT_EQ(4, table.GetUsedCount());
    table.UnregisterSlot(3);
    EXPECT_EQ(1, table.GetUsedCount());
    EXPECT_EQ(nullptr, table.FindByID(0x09000002u));
    EXPECT_EQ(&objects[0], table.FindByID(0x09000000u));
    table.UnregisterSlot(7); // past the used count: nothing
    table.UnregisterSlot(0);
    EXPECT_EQ(0, table.GetCapacity());
}
