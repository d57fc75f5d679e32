// The robot room over the game stage's real screens and player system: durability markers and masks, the
// fix cost and its money check with what goes out, the slot rules, and closing with its lock and request.
#include "Brookfen/Ui/Craft/TCtUiRobot.h"

#include "Brookfen/Player/TPrMsg.h"
#include "KLib/UI/GUiTouch.h"
#include "support/TradeScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
enum
{
    kArm = 8001,    // part 52, level 3, 100 points
    kCannon = 8002, // part 101 (category 4), level 3, 100 points
    kWing = 8003,   // part 155 (group 1), level 2, 50 points
};

class RobotRoomTest : public qmtest::TradeScreenTest
{
  protected:
    void BeforeScreens() override
    {
        m_pUi->m_Makers[TCtUiRobotRoom::kScreenID] = [this](TCtGameUiSystem* p)
        {
            return new qmtest::Controlled<TCtUiRobotRoom>(m_Control, GUiColor(255, 0, 255), TRUE, TRUE,
                                                          static_cast<GUiView*>(p));
        };
        m_ExtraRows = {
            qmtest::ValidItem(kArm).Set("m_iPart", 52).Set("m_iItemLV", 3).Set("m_iMaxEnduring", 100).Set(
                "m_sIconName", "arm"),
            qmtest::ValidItem(kCannon).Set("m_iPart", 101).Set("m_iItemLV", 3).Set("m_iMaxEnduring", 100),
            qmtest::ValidItem(kWing).Set("m_iPart", 155).Set("m_iItemLV", 2).Set("m_iMaxEnduring", 50),
        };
        qmtest::TradeScreenTest::BeforeScreens();
    }
    TCtUiRobotRoom& Room() { return *Screen<TCtUiRobotRoom>(TCtUiRobotRoom::kScreenID); }
    void Wear(int iSlot, int iItemNo, int iEnduring)
    {
        m_pMe->GetAppearanceAttrObj()->m_iRobotEquipItemNo[iSlot] = iItemNo;
        m_pMe->GetPersonalAttrObj()->m_iRobotEquipID[iSlot] = 900 + iSlot;
        m_pMe->SetRobotEquipEnduring(iSlot, iEnduring);
    }
    std::string Cost() { return Text(Room().GetFixCost()); }
};
} // namespace

TEST_F(RobotRoomTest, MarkersAndMasksFollowTheDurabilityRatio)
{
    Wear(0, kArm, 90);
    Wear(1, kArm, 89);
    Wear(2, kArm, 30);
    Wear(3, kArm, 29);
    Wear(4, kArm, 0);
    Wear(6, kArm, 100);
    Room().ShowUi();
    EXPECT_TRUE(Locked("RobotRoom"));
    EXPECT_EQ(0, Room().NeedRefresh());
    const int frames[] = {0, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frames[i], Room().GetMarkerFrame(i)) << "part " << i;
    ASSERT_NE(Room().GetPartMask(4), nullptr);
    EXPECT_EQ(nullptr, Room().GetPartMask(3));
    // An empty part is a hidden button; slot 6 never gets one.
    EXPECT_FALSE(Room().GetPart(5)->IsVisible());
    EXPECT_FALSE(Room().GetPart(6)->IsVisible());
    EXPECT_EQ(nullptr, dynamic_cast<GUiTouch*>(Room().GetPart(6)));
    EXPECT_TRUE(Room().GetPart(0)->IsVisible());
    EXPECT_EQ("1000", Text(Room().GetAttrValue(7)));

    // A later rebuild with durability above 0 removes the mask.
    Wear(4, kArm, 50);
    Room().RefreshAll();
    EXPECT_EQ(nullptr, Room().GetPartMask(4));
    EXPECT_EQ(1, Room().GetMarkerFrame(4));
}

TEST_F(RobotRoomTest, FixCostFollowsThePartAndTheMoneyDecidesTheRequest)
{
    Wear(0, kArm, 99);
    Wear(1, kCannon, 99);
    Wear(2, kArm, 100);
    Wear(7, kArm, 98);
    Wear(8, kWing, 50);
    Room().ShowUi();
    struct Case
    {
        int iPart;
        std::string sCost;
        int iSelected;
    };
    const Case cases[] = {{0, "39", 0}, {1, "12", 1}, {2, "0", 2}, {8, "78", 7}};
    for (const Case& c : cases)
    {
        Room().OnLClick(Room().GetPart(c.iPart));
        EXPECT_EQ(c.sCost, Cost()) << "part " << c.iPart;
        EXPECT_EQ(c.iSelected, Room().GetSelectedPart());
        EXPECT_TRUE(Room().GetSelectFrame()->IsVisible());
    }

    // Money equal to the cost sends the request; one less refuses it.
    SetMoney(39);
    Room().OnLClick(Room().GetPart(0));
    m_Factory.m_Sent.clear();
    m_pUi->m_Messages.clear();
    Room().OnLClick(Room().GetFixButton());
    TPrMsgAskFixRobotEquipment ask;
    ASSERT_TRUE(LastSent(ask));
    EXPECT_EQ(0, ask.m_iPart);
    EXPECT_EQ((std::vector<std::string>{"0 Fixing, please wait..."}), m_pUi->m_Messages);
    EXPECT_EQ(-1, Room().GetSelectedPart());
    EXPECT_EQ("0", Cost());
    EXPECT_FALSE(Room().GetSelectFrame()->IsVisible());

    SetMoney(38);
    Room().OnLClick(Room().GetPart(0));
    m_Factory.m_Sent.clear();
    m_pUi->m_Messages.clear();
    Room().OnLClick(Room().GetFixButton());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_EQ((std::vector<std::string>{"0 You don't have enough money to fix the equipment!"}),
              m_pUi->m_Messages);

    // An undamaged part sends nothing.
    Room().OnLClick(Room().GetPart(2));
    m_pUi->m_Messages.clear();
    Room().OnLClick(Room().GetFixButton());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_EQ((std::vector<std::string>{"0 You don't have to fix the equipment."}), m_pUi->m_Messages);
}

TEST_F(RobotRoomTest, ClosingTellsTheServerAndReleasesTheControl)
{
    Room().ShowUi();
    ASSERT_TRUE(Locked("RobotRoom"));
    m_Factory.m_Sent.clear();
    Room().OnLClick(Room().GetCloseButton());
    EXPECT_FALSE(Room().IsVisible());
    EXPECT_FALSE(Locked("RobotRoom"));
    EXPECT_EQ(1, CountSent<TPrMsgCloseRobotRoomUi>());

    // While hidden, a change only marks the window; the next opening rebuilds.
    Wear(0, kArm, 0);
    Room().UpdateHP();
    EXPECT_EQ(1, Room().NeedRefresh());
    Room().ShowUi();
    EXPECT_EQ(0, Room().NeedRefresh());
    EXPECT_NE(nullptr, Room().GetPartMask(0));
}
