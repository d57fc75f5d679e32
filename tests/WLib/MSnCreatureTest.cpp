#include "WLib/MSnCreature.h"

#include <gtest/gtest.h>

TEST(MSnCreatureTest, StartsHiddenAtTheOriginFacingX)
{
    MSnCreature creature;
    EXPECT_FALSE(creature.IsShow());
    EXPECT_EQ(creature.Position()[0], 0.0f);
    EXPECT_EQ(creature.Position()[1], 0.0f);
    EXPECT_EQ(creature.Position()[2], 0.0f);
    EXPECT_EQ(creature.Face()[0], 1.0f);
    EXPECT_EQ(creature.Face()[1], 0.0f);
}

TEST(MSnCreatureTest, KeepsPositionFacingAndShownState)
{
    MSnCreature creature;
    creature.SetPosition(GMhVector(3.0f, -4.0f, 5.5f));
    creature.SetFace(GMhVector(0.0f, 1.0f, 0.0f));
    creature.Show(7);
    EXPECT_EQ(creature.IsShow(), TRUE);
    EXPECT_EQ(creature.Position()[1], -4.0f);
    EXPECT_EQ(creature.Position()[2], 5.5f);
    EXPECT_EQ(creature.Face()[1], 1.0f);
    creature.Show(FALSE);
    EXPECT_FALSE(creature.IsShow());
}
