// Floating combat numbers on the recording device: digits written as texture frames, the pool's limits,
// the motions and the glyph scaling, read back from the boards' engine nodes.
#include "Brookfen/Fight/TCtBoardPool.h"

#include <gtest/gtest.h>

#include "engine/world/KxEngineTypes.h"
#include "support/G3DNodeFixtures.h"

#include <vector>

namespace
{
class BoardPoolTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        qmtest::G3DSceneFixture::SetUp();
        // The digit textures are content: an empty folder keeps the look-ups short.
        m_World.SetTexturePath(m_Temp.Path().c_str());
        // Needs the temporary folder and the world that the base SetUp has prepared.
        m_World.SetExtraPath(m_Temp.Path().c_str());
    }
    // Asks the engine node and not the board object, so it shows what would be drawn. The null
    // arguments leave out the two direction vectors.
    static GMhVector At(NODEid id)
    {
        LFnNode node;
        node.SetObjectID(id);
        float p[3] = {};
        node.GetPosition(p, nullptr, nullptr);
        return GMhVector(p);
    }
    static float GlyphWidth(NODEid id, int iGlyph)
    {
        LFnNode node;
        node.SetObjectID(id);
        // Moves the node to the wanted glyph first, since the board data read next is that of the
        // current element. Without data the result is -1, which no expected width can equal.
        node.GotoLabel(static_cast<uint32_t>(NODE_HEAD), iGlyph);
        const auto* p = static_cast<const float*>(node.GetBoardData(BOARD_WIDTH));
        return p ? *p : -1.0f;
    }
    const float m_At[3] = {10, 20, 30};
};

TEST_F(BoardPoolTest, PoolBoardsAreMadeOnceHiddenWithTheirElements)
{
    TCtBoardPool pool;
    // The number of boards per style, 100 in all; a style cannot borrow from another when its own
    // are in use.
    const int kCounts[5] = {30, 20, 10, 20, 20};
    for (int s = 0; s < 5; ++s)
    {
        ASSERT_EQ(kCounts[s], pool.GetDamageCount(s));
        _DamageBoard& b = pool.GetDamageBoard(s, 0);
        EXPECT_TRUE(Exists(b.GetNodeID()));
        EXPECT_EQ(0, Visible(b.GetNodeID()));
        EXPECT_EQ(6, b.GetElementCount());
    }
    EXPECT_EQ(1, pool.GetComboBoard(9).GetElementCount());
    EXPECT_EQ(1, pool.GetMissBoard(9).GetElementCount());
    EXPECT_FLOAT_EQ(22.0f, GlyphWidth(pool.GetDamageBoard(2, 0).GetNodeID(), 0));
    EXPECT_FLOAT_EQ(13.0f, GlyphWidth(pool.GetDamageBoard(4, 0).GetNodeID(), 5));
}

TEST_F(BoardPoolTest, NumbersAreWrittenAsDigitFramesWithEmptyPlacesAtFrame12)
{
    struct Case
    {
        int iValue;
        std::vector<int> frames;
        int iDigits;
    };
    // The six places hold at most 999999, so 1234567 is cut to six nines. The sign is dropped, as
    // -42 gives 4 and 2. Zero still writes one digit.
    const Case kCases[] = {
        {1234567, {9, 9, 9, 9, 9, 9}, 6},
        {-42, {4, 2, 12, 12, 12, 12}, 2},
        {0, {0, 12, 12, 12, 12, 12}, 1},
        {105, {1, 0, 5, 12, 12, 12}, 3},
        {999999, {9, 9, 9, 9, 9, 9}, 6},
    };
    TCtBoardPool pool;
    int iBoard = 0;
    for (const Case& c : kCases)
    {
        pool.ShowDamage(0, 1, c.iValue, m_At, nullptr, nullptr);
        // No board ends during the loop, so each request takes the next free one and case n is
        // found on board n.
        _DamageBoard& b = pool.GetDamageBoard(0, iBoard++);
        EXPECT_EQ(c.iDigits, b.GetDigits()) << c.iValue;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.frames[i], b.GetFrame(i)) << c.iValue << " glyph " << i;
        EXPECT_EQ(1, Visible(b.GetNodeID()));
    }
}

TEST_F(BoardPoolTest, ABusyStyleDropsTheRequestUntilABoardEnds)
{
    TCtBoardPool pool;
    // One request more than style 0 has boards.
    for (int i = 0; i < 31; ++i)
        pool.ShowDamage(0, 1, i + 1, m_At, nullptr, nullptr);
    EXPECT_EQ(30, pool.CountActive(0));
    // Frames 3 and 0 read as 30, so the last board still shows the 30th number and request 31 was
    // dropped, not written over it.
    EXPECT_EQ(30, pool.GetDamageBoard(0, 29).GetFrame(0) * 10 + pool.GetDamageBoard(0, 29).GetFrame(1));
    for (int i = 0; i < 11; ++i)
    {
        pool.ShowCombo(m_At, nullptr, nullptr);
        pool.ShowMiss(m_At, nullptr, nullptr);
    }
    EXPECT_TRUE(pool.GetComboBoard(9).IsActive());
    EXPECT_EQ(1, pool.GetComboBoard(0).GetMotion());
    EXPECT_EQ(0, pool.GetMissBoard(0).GetMotion());
    // Motions 0 and 1 live through 30 single steps and end on the 31st.
    for (int i = 0; i < 31; ++i)
        pool.Update(1);
    EXPECT_EQ(0, pool.CountActive(0));
    EXPECT_FALSE(pool.GetComboBoard(0).IsActive());
    EXPECT_FALSE(pool.GetMissBoard(0).IsActive());
    EXPECT_EQ(0, Visible(pool.GetDamageBoard(0, 0).GetNodeID()));
    pool.ShowDamage(0, 1, 5, m_At, nullptr, nullptr);
    EXPECT_EQ(1, pool.CountActive(0));
}

TEST_F(BoardPoolTest, HoldAndRiseStaysTenStepsThenRisesThreeAnUpdate)
{
    TCtBoardPool pool;
    pool.ShowDamage(0, 4, 12, m_At, nullptr, nullptr);
    _DamageBoard& b = pool.GetDamageBoard(0, 0);
    for (int i = 0; i < 10; ++i)
    {
        pool.Update(1);
        EXPECT_FLOAT_EQ(30.0f, At(b.GetNodeID()).z) << i;
        // The age stands still during the hold, so the ten steps come on top of the board's normal
        // life.
        EXPECT_EQ(0, b.GetAge());
    }
    pool.Update(1);
    EXPECT_FLOAT_EQ(33.0f, At(b.GetNodeID()).z);
    pool.Update(1);
    EXPECT_FLOAT_EQ(36.0f, At(b.GetNodeID()).z);
    EXPECT_FLOAT_EQ(16.0f, GlyphWidth(b.GetNodeID(), 0));
}

TEST_F(BoardPoolTest, AnUpdateOfFiveStepsAgesFiveAndMovesOnce)
{
    TCtBoardPool pool;
    pool.ShowDamage(3, 1, 8, m_At, nullptr, nullptr);
    _DamageBoard& b = pool.GetDamageBoard(3, 0);
    pool.Update(5);
    // Age follows the step count, but the position moves once per call: z goes from 30 to 33, not
    // to 45.
    EXPECT_EQ(5, b.GetAge());
    EXPECT_FLOAT_EQ(33.0f, At(b.GetNodeID()).z);
    EXPECT_FLOAT_EQ(10.0f, At(b.GetNodeID()).x);
}

TEST_F(BoardPoolTest, LivesEndAfterThirtyOneOrTwentyOneSingleSteps)
{
    struct Case
    {
        int iMotion, iLastActiveUpdate;
    };
    // Bursts and rises last 30 updates and the side arcs 20. Motion 4 lasts 40, its ten steps of
    // holding plus the 30 of a rise. The cases are shown in order, so case i sits on board i.
    const Case kCases[] = {{0, 30}, {1, 30}, {2, 20}, {3, 20}, {4, 40}};
    TCtBoardPool pool;
    for (const Case& c : kCases)
        pool.ShowDamage(1, c.iMotion, 3, m_At, nullptr, nullptr);
    // Goes one update past the longest life, so that the end of motion 4 is seen as well.
    for (int iUpdate = 1; iUpdate <= 41; ++iUpdate)
    {
        pool.Update(1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(iUpdate <= kCases[i].iLastActiveUpdate, pool.GetDamageBoard(1, i).IsActive() != 0)
                << "motion " << kCases[i].iMotion << " update " << iUpdate;
    }
}

TEST_F(BoardPoolTest, RiseBoardsGrowToOnePointSixAndShrinkBackBurstBoardsKeepTheirSize)
{
    TCtBoardPool pool;
    pool.ShowDamage(0, 1, 77, m_At, nullptr, nullptr);
    pool.ShowDamage(0, 0, 77, m_At, nullptr, nullptr);
    const NODEid uRise = pool.GetDamageBoard(0, 0).GetNodeID();
    const NODEid uBurst = pool.GetDamageBoard(0, 1).GetNodeID();
    float fMax = 0;
    for (int i = 0; i < 30; ++i)
    {
        pool.Update(1);
        // The peak falls somewhere within the life, so the largest width is collected: 16 x 1.6 =
        // 25.6.
        fMax = std::max(fMax, GlyphWidth(uRise, 1));
        EXPECT_FLOAT_EQ(16.0f, GlyphWidth(uBurst, 1));
    }
    EXPECT_NEAR(16.0f * 1.6f, fMax, 1e-3);
    // Read after update 30, the last one on which the board is active, when the width has come
    // down to 8.
    EXPECT_NEAR(16.0f * 0.5f, GlyphWidth(uRise, 1), 1e-3);
}

TEST_F(BoardPoolTest, BurstFallsAndSideArcsLeaveSideways)
{
    TCtBoardPool pool;
    pool.ShowMiss(m_At, nullptr, nullptr);
    _MissBoard& miss = pool.GetMissBoard(0);
    EXPECT_NEAR(12.0f, miss.GetVelocity().Length(), 1e-4);
    // Just the length of the launch velocity is fixed, 12, so the upward part is taken from the
    // board itself. One step then takes 0.4 off it.
    const float z0 = miss.GetVelocity().z;
    pool.Update(1);
    EXPECT_NEAR(z0 - 0.4f, miss.GetVelocity().z, 1e-4);

    pool.ShowDamage(0, 2, 1, m_At, nullptr, nullptr);
    pool.ShowDamage(0, 3, 1, m_At, nullptr, nullptr);
    const GMhVector a = pool.GetDamageBoard(0, 0).GetVelocity();
    const GMhVector b = pool.GetDamageBoard(0, 1).GetVelocity();
    // Both arcs start at speed 6, half that of a miss. They share x and have opposite y.
    EXPECT_NEAR(6.0f, a.Length(), 1e-4);
    // Without a camera the view runs along +x: the two arcs leave on opposite sides.
    EXPECT_NEAR(-a.y, b.y, 1e-4);
    EXPECT_NEAR(a.x, b.x, 1e-4);
}
} // namespace
