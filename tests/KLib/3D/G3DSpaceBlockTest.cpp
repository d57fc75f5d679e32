/*
 * Checks how a point maps to the number of its block in an n x n x n grid centred on the origin,
 * with -1 for points outside it.
 */
#include "KLib/3D/G3DSpaceBlock.h"

#include <gtest/gtest.h>

#include <limits>

TEST(G3DSpaceBlockTest, BlockIndexOfPoints)
{
    struct Case
    {
        float fSize;
        int n;
        float x, y, z;
        int iIndex;
    };
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // A coordinate becomes trunc(c / size) + n / 2, and the index is ix * n * n + iy * n + iz; x =
    // -25 gives -2 + 2 = 0, hence 0 + 8 + 2 = 10. NaN and 1.0e30 do not fit an int, so they need
    // rejecting before the cast.
    const Case cases[] = {
        {10.0f, 4, 0.0f, 0.0f, 0.0f, 42},   // 2 x 16 + 2 x 4 + 2
        {10.0f, 4, 25.0f, 0.0f, 0.0f, -1},  // ix 4
        {10.0f, 4, -25.0f, 0.0f, 0.0f, 10}, // ix 0
        {10.0f, 4, -0.5f, 0.0f, 0.0f, 42},  // truncation joins the blocks either side of 0
        {10.0f, 4, 0.5f, 0.0f, 0.0f, 42},
        {10.0f, 4, 0.0f, 19.9f, -19.9f, 45}, // iy 3, iz 1
        {10.0f, 4, 0.0f, 0.0f, 20.0f, -1},   // iz 4
        {10.0f, 4, 0.0f, -35.0f, 0.0f, -1},  // iy -1
        {1.0f, 3, -1.5f, 1.5f, 0.0f, 7},     // h 1: blocks -1..1
        {1.0f, 3, 0.0f, 0.0f, 0.0f, 13},
        {0.0f, 4, 1.0f, 1.0f, 1.0f, -1}, // a block size of 0 holds nothing
        {10.0f, 4, kNaN, 0.0f, 0.0f, -1},
        {10.0f, 4, 1.0e30f, 0.0f, 0.0f, -1},
    };
    for (const Case& c : cases)
    {
        G3DSpaceBlock grid(c.fSize, c.n);
        const float p[3] = {c.x, c.y, c.z};
        EXPECT_EQ(c.iIndex, grid.GetBlockIndex(p)) << c.x << " " << c.y << " " << c.z;
    }
    EXPECT_EQ(-1, G3DSpaceBlock(10.0f, 4).GetBlockIndex(nullptr));
}
