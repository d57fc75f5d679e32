/*
 * Checks what a grid object keeps by itself, without placing it in a space: sizes, position,
 * quarter-turn rotation and the dirty flag. The setters return the object so that calls chain, and
 * GetBox combines position, size and rotation. The last tests cover the starting values that set
 * moving objects apart from placed items.
 */
#include "Brookfen/House/TGridObject.h"

#include <gtest/gtest.h>

#include <functional>

TEST(TGridObjectTest, RotationSwapsTheSizesOnOddQuarterTurns)
{
    TGridObj grid;
    grid.SetSizeX(2)->SetSizeY(3)->SetSizeZ(4);
    const struct
    {
        int iRotation, iX, iY;
    } cases[] = {{0, 2, 3}, {1, 3, 2}, {2, 2, 3}, {3, 3, 2}};
    for (const auto& c : cases)
    {
        grid.SetRotation(c.iRotation);
        EXPECT_EQ(grid.GetRotation(), c.iRotation);
        EXPECT_EQ(grid.GetRotatedSizeX(), c.iX);
        EXPECT_EQ(grid.GetRotatedSizeY(), c.iY);
    }
    // The box holds a low and a high bound per axis. Rotation 1 swaps sizes 2 and 3, so x runs
    // from 10 to 13 and y from 20 to 22, while z is unaffected by turning.
    grid.SetX(10)->SetY(20)->SetZ(30)->SetRotation(1);
    int aiBox[6];
    grid.GetBox(aiBox);
    const int aiWant[6] = {10, 13, 20, 22, 30, 34};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(aiBox[i], aiWant[i]) << i;
}

TEST(TGridObjectTest, EverySetterMarksDirtyEvenWithTheSameValue)
{
    TGridObj grid;
    EXPECT_TRUE(grid.IsDirty());
    EXPECT_EQ(grid.GetSizeX(), 1);
    EXPECT_EQ(grid.GetX(), 0);
    const std::function<void()> setters[] = {
        [&] { grid.SetSizeX(1); },    [&] { grid.SetSizeY(1); }, [&] { grid.SetSizeZ(1); },
        [&] { grid.SetX(0); },        [&] { grid.SetY(0); },     [&] { grid.SetZ(0); },
        [&] { grid.SetRotation(0); },
    };
    for (const auto& set : setters)
    {
        // Clearing before each call keeps one setter's mark from hiding that another left none.
        grid.ClearDirty();
        set();
        EXPECT_TRUE(grid.IsDirty());
    }
}

TEST(TGridObjectDeathTest, ARotationOutsideTheQuarterTurnsIsACallerError)
{
    TGridObj grid;
    EXPECT_DEATH(grid.SetRotation(4), "i>=0 && i<=3");
}

TEST(TGridObjectTest, AMovingObjectStartsWithoutNodeAndHalfExtentsOfTen)
{
    TDynamicGridSpObj grid;
    EXPECT_EQ(grid.GetNode(), nullptr);
    EXPECT_EQ(grid.GetGridSpace(), nullptr);
    EXPECT_EQ(grid.GetHalfExtents()[0], 10.0f);
    EXPECT_EQ(grid.GetHalfExtents()[2], 10.0f);
}

TEST(TGridObjectTest, AMovingObjectIsFullHeightNotOwnedAndKeepsItsVerticalExtent)
{
    TDynamicGridSpObj grid;
    EXPECT_TRUE(grid.IsFullHeight());
    EXPECT_FALSE(grid.IsOwnedBySpace());
    EXPECT_EQ(grid.GetLayerMask(), 1);
    // Takes x and y only, so z stays at its initial 10.
    grid.SetHalfExtent(4.0f, 6.0f);
    EXPECT_EQ(grid.GetHalfExtents()[0], 4.0f);
    EXPECT_EQ(grid.GetHalfExtents()[1], 6.0f);
    EXPECT_EQ(grid.GetHalfExtents()[2], 10.0f);
    TGridSpObj item(2, 3, 4);
    EXPECT_TRUE(item.IsOwnedBySpace());
    EXPECT_FALSE(item.IsFullHeight());
    EXPECT_EQ(item.GetZLen(), 4);
}
