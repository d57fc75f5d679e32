/*
 * Checks a network subsystem base class through a minimal subclass: the id block given to the
 * constructor, the neutral answers of the default hooks, and the enabled flag, which stays off
 * until OnInitialize calls Enable.
 */
#include "Brookfen/Client/TNwSubSystem.h"

#include <gtest/gtest.h>

namespace
{
class PlainSystem : public TNwSubSystem
{
  public:
    PlainSystem() : TNwSubSystem(nullptr, 11000, 11128) {}
    void OnInitialize() override { Enable(); }
};
} // namespace

TEST(TNwSubSystemTest, GameSystemKindWithItsBlockAndDefaults)
{
    PlainSystem s;
    EXPECT_EQ(1, s.GetSystemType());
    // Both ends belong to the block; 11129 is the first id past it.
    EXPECT_TRUE(s.IsInRange(11000));
    EXPECT_TRUE(s.IsInRange(11128));
    EXPECT_FALSE(s.IsInRange(11129));
    GUtString sOut;
    GUtString args[1] = {"1"};
    EXPECT_EQ(0, s.OnParseCommand(1, "ADDITEM", 1, args, sOut));
    EXPECT_TRUE(sOut.IsEmpty());
    // The unnamed hooks answer 1, 0 and 0.
    EXPECT_EQ(1, s.OnReservedHook1(3, 4));
    EXPECT_EQ(0, s.OnReservedHook3(3, 4));
    EXPECT_EQ(0, s.OnReservedHook4(3));
}

TEST(TNwSubSystemTest, EnabledOnlyAfterItsInitialisation)
{
    PlainSystem s;
    EXPECT_FALSE(s.IsEnabled());
    s.OnInitialize();
    EXPECT_TRUE(s.IsEnabled());
}
