// A house the region names as a friend's gives the own player the friend's rights there, in a real game
// stage against the test server; another house keeps the visitor's.
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "support/HouseEditScreenFixtures.h"
#include "support/ServerLines.h"

#include <gtest/gtest.h>

namespace
{
enum
{
    kVisitorRight = 1,
    kFriendRight = 2,
};

class HouseFriendNetTest : public qmtest::HouseEditScreensTest
{
};
} // namespace

TEST_F(HouseFriendNetTest, TheRegionsFriendHousesGiveTheOwnPlayerFriendRights)
{
    THsMsgSelfFriendInfo friends;
    friends.m_lHouses = {4};
    // The friend list comes a while after the client-ready notice, once both houses are known.
    ASSERT_NO_FATAL_FAILURE(Start(qmtest::SendLine(3000, friends)));
    TCtHouse* pHouse = House(4);
    ASSERT_NE(nullptr, pHouse);
    ASSERT_FALSE(m_pHouses->IsFriendHouse(4));
    EXPECT_EQ(1, pHouse->CheckHouseRight(m_pMe, kVisitorRight));
    EXPECT_EQ(0, pHouse->CheckHouseRight(m_pMe, kFriendRight));

    ASSERT_TRUE(Run([&] { return m_pHouses->IsFriendHouse(4) == TRUE; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, pHouse->CheckHouseRight(m_pMe, kFriendRight));
    EXPECT_EQ(0, pHouse->CheckHouseRight(m_pMe, kFriendRight + 1));
}
