// Wearing and taking off equipment, the robot switch checks, the robot room and the robot form change.
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "support/LogCapture.h"
#include "support/PlayerRequestFixtures.h"

#include <map>

using qmtest::PlayerRequestTest;

namespace
{
// An item table held in memory. Rows live in a std::map, so a pointer handed out by GetItemRow
// stays valid while more rows are added.
class ItemRows : public TPrPlayerTables
{
  public:
    const TIsItemTableEntry* GetItemRow(int iItemNo) override
    {
        // An unknown item gives null, not an empty row.
        auto it = rows.find(iItemNo);
        return it == rows.end() ? nullptr : &it->second;
    }
    // Adds a row that sets no level, fame or sex demand and has every use limit entry at 1. It
    // returns the row, so a test can tighten one demand and see the matching refusal.
    TIsItemTableEntry& Add(int iItemNo, int iPart)
    {
        TIsItemTableEntry& row = rows[iItemNo];
        row.m_iPart = static_cast<uint8_t>(iPart);
        row.m_iUseLV = 0;
        row.m_iFame = 0;
        row.m_iSex = 0;
        row.m_iUseType = 0;
        for (auto& b : row.m_baUseLimit)
            b = 1;
        return row;
    }
    std::map<int, TIsItemTableEntry> rows;
};

// Gives the avatar a small item table and puts it in a state where requests go out. A test lays
// out worn items with Wear, calls the player system and compares the messages sent and the lines
// shown.
class EquipTest : public PlayerRequestTest
{
  protected:
    enum
    {
        kArmour = 1010, // part 2, human slot 1
        kSword = 1000,  // part 55, right hand, part group 1
        kShield = 1001, // part 71, left hand, not of part group 1
        kDagger = 1002, // part 60, part group 1
    };
    EquipTest()
    {
        // The table pointer is shared by all players and m_Rows ends with the fixture, so the
        // destructor sets it back to null.
        TPrPlayer::SetTables(&m_Rows);
        m_Rows.Add(kArmour, 2);
        m_Rows.Add(kSword, 55);
        m_Rows.Add(kShield, 71);
        m_Rows.Add(kDagger, 60);
        m_pMe = AddMe();
        // Above 0, because an avatar at 0 percent counts as dead and is refused.
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 20;
    }
    ~EquipTest() override { TPrPlayer::SetTables(nullptr); }
    // Writes the worn item straight into the avatar's data, without a message. The id and the item
    // number sit in two different objects, and both must be set for the slot to be filled in full.
    void Wear(int iSlot, int iID, int iItemNo)
    {
        m_pMe->GetPersonalAttrObj()->m_iEquipID[iSlot] = iID;
        m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[iSlot] = iItemNo;
    }

    ItemRows m_Rows;
    qmtest::RecordingMe* m_pMe;
};

// Adds what a robot switch asks for on top of the equipment: a scene row for the region with its
// first robot area entry set, and an avatar prepared to pass the checks. Each test then spoils one
// condition at a time.
class RobotSwitchTest : public EquipTest
{
  protected:
    RobotSwitchTest()
    {
        TSnSceneFNTableEntry row;
        row.m_iaRobotArea[0] = 1;
        m_Players.rows[kRegion] = row;
        qmtest::ReadyForRobotSwitch(m_pMe->GetPersonalAttrObj());
    }
};
} // namespace

TEST_F(EquipTest, WearingIntoAnOccupiedSlotTakesTheOccupantOffToTheFirstFreePlaceFirst)
{
    Wear(1, 7001, kArmour);
    // The place number packs row and column: 34 gives 34 / 10 = 3 and 34 % 10 = 4. The first
    // member of the pair goes out last, which makes 3 4 1 in the message.
    m_Players.freePlace = {1, 3 * 10 + 4};
    EXPECT_EQ(m_Players.WearEquipment(5555, kArmour, m_Rows.GetItemRow(kArmour)), 1);
    // The order is the point: the old item leaves its slot before the new one is put on.
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11406 100 7001 3 4 1", "11476 100 1 5555 1010"}));

    m_Players.sent.clear();
    // No free place. The new item must not be sent either, or it would be put on over an item that
    // has nowhere to go.
    m_Players.freePlace = {-1, -1};
    EXPECT_EQ(m_Players.WearEquipment(5555, kArmour, m_Rows.GetItemRow(kArmour)), 0);
    EXPECT_TRUE(m_Players.sent.empty());
    EXPECT_EQ(Lines(), std::vector<std::string>({"Backpack have not enough space"}));
}

TEST_F(EquipTest, ATwoHandedWeaponWaitsForTheLeftHandToBeEmptiedFirst)
{
    Wear(6, 7002, kSword);
    Wear(7, 7003, kShield);
    m_Players.freePlace = {0, 0};
    // The dagger needs both hands and the shield is not of part group 1, so nothing is sent,
    // although the backpack has room.
    EXPECT_EQ(m_Players.WearEquipment(5556, kDagger, m_Rows.GetItemRow(kDagger)), 0);
    EXPECT_TRUE(m_Players.sent.empty());
    EXPECT_EQ(Lines(), std::vector<std::string>({"Please take off left hand weapon first!"}));

    // A left-hand item of the same group is exchanged like any other.
    Wear(7, 7003, kDagger);
    EXPECT_EQ(m_Players.WearEquipment(5556, kDagger, m_Rows.GetItemRow(kDagger)), 1);
    // Only the right-hand item, 7002, is taken off; 7003 stays in the left hand because it is of
    // part group 1.
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11406 100 7002 0 0 0", "11476 100 1 5556 1002"}));
}

TEST_F(EquipTest, AFreeSlotIsWornAtOnceAndARefusalShowsItsText)
{
    EXPECT_EQ(m_Players.WearEquipment(5557, kArmour, m_Rows.GetItemRow(kArmour)), 1);
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11476 100 1 5557 1010"}));
    // Changes the row in the table itself, so the next GetItemRow call already carries the higher
    // level demand.
    m_Rows.rows[kArmour].m_iUseLV = 9;
    EXPECT_EQ(m_Players.WearEquipment(5557, kArmour, m_Rows.GetItemRow(kArmour)), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>({"Player Level too low"}));
    // A missing row is refused without a message being sent.
    EXPECT_EQ(m_Players.WearEquipment(5557, kArmour, nullptr), 0);
    EXPECT_EQ(m_Players.sent.size(), 1u);
}

TEST_F(EquipTest, TakingOffWhenDeadIsRefused)
{
    m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 0;
    m_Players.TakeOffEquipment(1, 2, 3, 0);
    m_Players.ActiveEquipment(2);
    EXPECT_TRUE(m_Players.sent.empty());
    // Two refused calls, but a single line.
    EXPECT_EQ(Lines(), std::vector<std::string>({"Can't drop or take item when dead."}));
}

TEST_F(EquipTest, EquipmentResultsRefreshTheScreensAndShowOnlyKnownCodes)
{
    m_Players.AddScreen(TCtPlayerSystem::kItemScreen, FALSE);
    m_Players.AddScreen(TCtPlayerSystem::kRobotRoomScreen, FALSE);
    m_Players.AddScreen(TCtPlayerSystem::kFashionScreen, FALSE);
    TPrMsgWearEquipmentResult result;
    result.m_iResult = 18;
    Deliver(result);
    EXPECT_TRUE(m_Players.lines.empty());
    // Code 18 has no text, yet the screens are still refreshed and released from waiting.
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"backpack 0", "wait 12 0", "wait 11 0"}));
    result.m_iResult = 16;
    Deliver(result);
    EXPECT_EQ(Lines(), std::vector<std::string>({"Weapon dismatch Ammo"}));
}

TEST_F(EquipTest, RepairResultsOutsideTheFourKnownOnesShowTheUnknownReason)
{
    const struct
    {
        int iResult;
        const char* pText;
    } kCases[] = {{0, "You don't have enough Money to fix the equipment"},
                  {3, "Fix success"},
                  {4, "Fix fail, reason unknow"},
                  {-2147483647 - 1, "Fix fail, reason unknow"}};
    for (const auto& c : kCases)
    {
        m_Players.lines.clear();
        TPrMsgFixRobotResult msg;
        msg.m_iResult = c.iResult;
        Deliver(msg);
        EXPECT_EQ(Lines(), std::vector<std::string>({c.pText})) << c.iResult;
    }
}

TEST_F(RobotSwitchTest, TheEPShareIsRefusedBelowOneTwentiethAndAZeroMaximumNeverPasses)
{
    // 5 of 100 is exactly one twentieth and is still refused; 6 is the first value that passes.
    // With a maximum of 0 no share can be worked out, so 50 of 0 is refused. The last two rows are
    // for a robot changing back: EP and the recast time no longer count, but a missing head still
    // does.
    const struct
    {
        int bRobot, iEP, iMaxEP, iCoolDown, bHead;
        const char* pText; // null: the request goes out
    } kCases[] = {
        {0, 4, 100, 0, 1, "You don't have enought EP, can't switch Robot!"},
        {0, 5, 100, 0, 1, "You don't have enought EP, can't switch Robot!"},
        {0, 6, 100, 0, 1, nullptr},
        {0, 50, 0, 0, 1, "You don't have enought EP, can't switch Robot!"},
        {0, 100, 100, 3, 1, "Switch Robot time Recasting ..."},
        {1, 0, 0, 3, 1, nullptr},
        {1, 0, 0, 0, 0, "You don't have Robot's Head or Body part, can't switch Robot!"},
    };
    for (const auto& c : kCases)
    {
        // The fixture is shared by all rows of the table, so what the last one left is cleared
        // first.
        m_Players.lines.clear();
        m_Players.sent.clear();
        m_pMe->calls.clear();
        m_pMe->GetAppearanceAttrObj()->m_iRobot = c.bRobot;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[9] = c.iEP;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[17] = c.iMaxEP;
        m_pMe->GetPersonalAttrObj()->m_iRobotEquipID[0] = c.bHead ? 8001 : 0;
        m_Players.iCoolDown = c.iCoolDown;
        // The question and the request must agree: 1 here goes with a message, 0 with one line of
        // text.
        EXPECT_EQ(m_Players.CanRobotSwitch(), c.pText ? 0 : 1) << c.iEP << "/" << c.iMaxEP;
        m_Players.AskRobotSwitch();
        if (c.pText)
        {
            EXPECT_EQ(Lines(), std::vector<std::string>({c.pText})) << c.iEP << "/" << c.iMaxEP;
            EXPECT_TRUE(m_Players.sent.empty());
        }
        else
        {
            EXPECT_TRUE(m_Players.lines.empty());
            EXPECT_EQ(m_Players.sent, qmtest::Calls({"11475"}));
            // An accepted request also cancels what the avatar was doing.
            EXPECT_EQ(m_pMe->calls, qmtest::Calls({"cancel"}));
        }
    }
}

TEST_F(RobotSwitchTest, TheAreaTheRobotRoomAndTheHitPointsAreCheckedInTurn)
{
    Place(m_pMe, -10, 20, 0);
    m_Players.AskRobotSwitch();
    // A code without a text of its own falls back to the unknown error line.
    m_Players.ShowRobotSwitchError(99);
    Place(m_pMe, 10, 20, 0);
    m_Players.AddScreen(TCtPlayerSystem::kRobotRoomScreen, TRUE);
    m_Players.AskRobotSwitch();
    m_Players.screens[TCtPlayerSystem::kRobotRoomScreen]->Visible(FALSE, TRUE);
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[8] = 0;
    m_Players.AskRobotSwitch();
    // The robot's points, entry 8, are still 0 from the step before, yet the text now names the
    // player: the player's points are checked before the robot's.
    m_pMe->GetPersonalAttrObj()->m_iHP = 0;
    m_Players.AskRobotSwitch();
    EXPECT_EQ(Lines(), std::vector<std::string>({"The Region can't switch Robot!", "Unknown error !!",
                                                 "RobotRoom is opening, can't switch Robot",
                                                 "Robot HP is 0, can't switch to Robot",
                                                 "Player HP is 0, can't switch to Robot"}));

    LogCapture logs;
    m_Players.rows.clear();
    m_Players.AskRobotSwitch();
    // Without a scene row the refusal goes to the log only; the five lines from before stay as
    // they were.
    EXPECT_TRUE(logs.Saw("Can't find TSnSceneFNTableEntry"));
    EXPECT_EQ(Lines().size(), 5u);
    EXPECT_TRUE(m_Players.sent.empty());
}

TEST_F(EquipTest, AskingForTheCurrentFormOrFromTheRobotSendsNothing)
{
    m_pMe->GetAppearanceAttrObj()->m_iRobotFormType = 2;
    m_Players.AddScreen(TCtPlayerSystem::kItemScreen, FALSE);
    EXPECT_EQ(m_Players.AskChangeForm(2), 0);
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    // Form 3 is not the current one, but while the avatar is a robot the answer and the text are
    // the same as for the current form.
    EXPECT_EQ(m_Players.AskChangeForm(3), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>({"That has already become the favorite form!",
                                                 "That has already become the favorite form!"}));
    EXPECT_TRUE(m_Players.sent.empty());
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 0;
    EXPECT_EQ(m_Players.AskChangeForm(3), 1);
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11448 100 3"}));
    // One call for three requests: the backpack is touched only when a request really goes out.
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"backpack 1"}));

    TPrMsgResultChangeForm result;
    result.m_iResult = 4;
    Deliver(result);
    result.m_iResult = 9;
    Deliver(result);
    EXPECT_EQ(Lines().back(), "Failed! For Unknown Error");
    // Index 2, after the two refusals above. Code 4 has its own text and 9 falls back to the
    // unknown error.
    EXPECT_EQ(Lines()[2], "Failed! For There is not enough space");
}

TEST_F(EquipTest, TheFormListGoesToTheScreenWhichThenOpens)
{
    m_Players.AddScreen(TCtPlayerSystem::kFormChangeScreen, FALSE, "forms");
    TPrMsgOpenChangeFormUI msg;
    msg.m_mapForm[1] = {2, 0.5f};
    msg.m_mapForm[3] = {4, 1.5f};
    Deliver(msg);
    // The screen gets its two forms before it opens, so it does not open with an old list.
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"forms 2", "open forms"}));
    // The handler takes the list out of the message, so the message cannot be delivered again with
    // the same forms.
    EXPECT_TRUE(msg.m_mapForm.empty());
}

TEST_F(EquipTest, TheLimitOverResultUpdatesTheGaugeAndShowsItsLiteralText)
{
    TPrMsgResultSetLimitOverSkill msg;
    msg.m_iResult = 1;
    Deliver(msg);
    // With no gauge screen the result is passed over entirely, text included.
    EXPECT_TRUE(m_Players.lines.empty());
    m_Players.AddScreen(TCtPlayerSystem::kLimitGaugeScreen, FALSE);
    Deliver(msg);
    msg.m_iResult = 0;
    Deliver(msg);
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"gauge", "gauge"}));
    EXPECT_EQ(Lines(), std::vector<std::string>(
                           {TCtPlayerText::Learned().c_str(), TCtPlayerText::NotLearned().c_str()}));
    // The lines above are compared with the same functions that produce them, so two equal or
    // empty texts would pass there; these checks rule that out.
    EXPECT_STRNE(TCtPlayerText::Learned().c_str(), TCtPlayerText::NotLearned().c_str());
    EXPECT_GT(TCtPlayerText::Learned().Length(), 0);
}

TEST_F(EquipTest, TheRobotRoomTogglesAndTheScreensRequestsCarryTheirValues)
{
    TPrMsgOpenRobotRoomUi open;
    Deliver(open);
    m_Players.AddScreen(TCtPlayerSystem::kRobotRoomScreen, FALSE, "room");
    Deliver(open);
    // One entry for two deliveries: the first came before the screen existed and did nothing.
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"switch room"}));

    m_Players.CloseRobotRoomUi();
    m_Players.AskFixRobotEquipment(3);
    m_Players.ActiveEquipment(2);
    m_Players.AskFashionSwitch();
    m_Players.AskSetLimitOverSkill(4);
    m_Players.ChangePoseState(kOwn, 37);
    // One message per call, in call order. The number 100 is the own avatar's; closing the room
    // and the fashion switch carry no values, and the repair carries only the 3.
    EXPECT_EQ(m_Players.sent,
              qmtest::Calls({"11416", "11419 3", "11408 100 2", "11479", "11451 100 4", "11477 100 37"}));
}
