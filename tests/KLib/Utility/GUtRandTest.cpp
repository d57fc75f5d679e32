#include "KLib/Utility/GUtRand.h"

#include <gtest/gtest.h>

TEST(GUtRandTest, SequenceMatchesTheClassicGenerator)
{
    // First values for seed 1 and seed 42, worked out by hand from state*214013+2531011, bits 16..30.
    const int kSeed1[] = {41, 18467, 6334, 26500, 19169};
    const int kSeed42[] = {175, 400, 17869, 30056, 16083};
    GUtSRand(1);
    for (int v : kSeed1)
        EXPECT_EQ(v, GUtRand());
    GUtSRand(42);
    for (int v : kSeed42)
        EXPECT_EQ(v, GUtRand());
}

TEST(GUtRandTest, StaysInRange)
{
    GUtSRand(7);
    for (int i = 0; i < 100000; ++i)
    {
        int v = GUtRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, GUT_RAND_MAX);
    }
}
