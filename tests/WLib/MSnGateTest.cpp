/*
 * Checks how the visibility of a gate is passed on to the rooms behind it. The gate calls
 * ShowRooms on its inner space, and a recording space keeps the arguments, so the tests can tell a
 * real change of state from a repeated request.
 */
#include "WLib/MSnGate.h"

#include "WLib/MSnUniverse.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
class RoomRecordingSpace : public MSnSpace
{
  public:
    RoomRecordingSpace() : MSnSpace(0) {}
    void ShowRooms(BOOL bShow, int iRoom, int iMode) override { calls.emplace_back(bShow, iRoom, iMode); }
    std::vector<std::tuple<BOOL, int, int>> calls;
};

class MSnGateTest : public ::testing::Test
{
  protected:
    MSnUniverse m_Universe{0};
    RoomRecordingSpace m_Inner;
};
} // namespace

TEST_F(MSnGateTest, ShowingAGateTwiceShowsTheRoomsBehindItOnce)
{
    MSnGate gate(nullptr, nullptr, nullptr, nullptr, FALSE, 0);
    gate.m_pInnerSpace = &m_Inner;
    gate.m_iInnerRoom = 4;
    // A gate starts out shown, so this is a change and gives the first call. The second Show(TRUE)
    // below finds the state unchanged and gives none.
    gate.Show(FALSE);
    gate.Show(TRUE);
    gate.Show(TRUE);
    ASSERT_EQ(2u, m_Inner.calls.size());
    EXPECT_EQ(std::make_tuple(FALSE, 4, 0), m_Inner.calls[0]);
    EXPECT_EQ(std::make_tuple(TRUE, 4, 0), m_Inner.calls[1]);
}

TEST_F(MSnGateTest, SwitchingAShownGateOffHidesEveryInnerRoom)
{
    MSnGate gate(nullptr, nullptr, nullptr, nullptr, FALSE, 0);
    gate.m_pInnerSpace = &m_Inner;
    gate.m_iInnerRoom = 2;
    ASSERT_TRUE(gate.IsShow());
    // Switching off asks for room -1, which stands for all rooms, instead of the gate's own room
    // 2.
    gate.ShowFlag(FALSE);
    EXPECT_FALSE(gate.IsShow());
    ASSERT_EQ(1u, m_Inner.calls.size());
    EXPECT_EQ(std::make_tuple(FALSE, -1, 0), m_Inner.calls[0]);
    // Already hidden: nothing more, and showing stays off while the switch is off.
    gate.Show(TRUE);
    EXPECT_FALSE(gate.IsShow());
    EXPECT_EQ(1u, m_Inner.calls.size());
}

TEST_F(MSnGateTest, AGateWithoutAnInnerSpaceOnlyKeepsItsState)
{
    MSnGate gate(nullptr, nullptr, nullptr, nullptr, FALSE, 0);
    gate.Show(FALSE);
    EXPECT_FALSE(gate.IsShow());
    gate.Show(TRUE);
    EXPECT_TRUE(gate.IsShow());
    EXPECT_TRUE(m_Inner.calls.empty());
}
