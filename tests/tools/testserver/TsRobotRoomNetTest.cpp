// The robot room and the treasure box over a real game stage against the test server: the region's open
// message shows the room and its fix button's request arrives by field; the box's mall-storage query is
// answered from the scenario's items, fills its first page, and a move inside it arrives by field.
#include "TsOwnPlayer.h"
#include "TsScenario.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Craft/TCtUiRobot.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtTable.h"
#include "support/ItemRows.h"
#include "support/ServerLines.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Tests two item screens over one fixture, with the scenario lines of each test deciding what the
// server sends or stores. Start loads the item rows, starts server and stage, equips the own
// player and returns once the stage is ready. One test follows the robot room from the region's
// open message through a fix to its closing. The other opens the treasure box, lets the server's
// stored items fill it and drags one to another cell. Both wait for the server's record lines to
// prove what arrived.
const int kOwnID = 5002;
const int kArm = 65001;
const int kGift = 65002;

class RobotRoomNetTest : public qmtest::StageServerTest
{
  protected:
    // The assertions in here leave only this function, so the tests call it inside
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Start(const std::string& sLines)
    {
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(kArm).Set("m_iPart", 52).Set("m_iItemLV", 3).Set("m_iMaxEnduring", 100),
                qmtest::ValidItem(kGift).Set("m_sName", "Gift").Set("m_iMarket", 1)}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        StartStage((std::string(qmtest::kHeroScenarioHead) + sLines).c_str(), &m_Factory);
        m_Data.m_iOID = kOwnID;
        m_pStage = std::make_unique<TCtGameStage>(1024, 768);
        ASSERT_FALSE(m_pStage->IsFailed());
        m_pMe = new TCtMe;
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
        // Alive: the dead move no items.
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        // Slot 0 is described in two objects, the item number here and the unique id in the next
        // line; both must speak of the same slot.
        m_pMe->GetAppearanceAttrObj()->m_iRobotEquipItemNo[0] = kArm;
        m_pMe->GetPersonalAttrObj()->m_iRobotEquipID[0] = 7001;
        // The row's maximum is 100, so 90 leaves the ten points whose price the room shows.
        m_pMe->SetRobotEquipEnduring(0, 90);
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[7] = 1000;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(m_pMe));
        TCtGameUiSystem* pUI = m_pStage->GetUISystem();
        ASSERT_NE(nullptr, pUI);
        m_pRoom = dynamic_cast<TCtUiRobotRoom*>(pUI->Get(TCtUiRobotRoom::kScreenID));
        m_pBox = dynamic_cast<TCtUiTreasureBox*>(pUI->Get(TCtUiTreasureBox::kScreenID));
        // Checked once here, so the tests can use both pointers freely.
        ASSERT_TRUE(m_pRoom && m_pBox);
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(Run([&] { return (bool)m_pStage->IsClientReady(); })) << ::testing::PrintToString(m_Seen);
    }
    void TearDown() override
    {
        // The stage is destroyed first, while the client it was built on is still there.
        m_pStage.reset();
        StageServerTest::TearDown();
    }
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    // Counts equal lines, so a request sent twice is noticed, which a plain Seen would hide.
    int Count(const std::string& s) const { return (int)std::count(m_Seen.begin(), m_Seen.end(), s); }

    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override
        {
            return new qmtest::PlayersWithoutData(p);
        }
    } m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    TCtMe* m_pMe = nullptr;
    TCtUiRobotRoom* m_pRoom = nullptr;
    TCtUiTreasureBox* m_pBox = nullptr;
};
} // namespace

TEST(TsOwnPlayerRecords, TheRobotFixRequestIsRecordedByField)
{
    TPrMsgAskFixRobotEquipment ask;
    // Not zero, so a part number that was lost on the way would show.
    ask.m_iPart = 7;
    std::string sLine;
    ASSERT_TRUE(TsOwnPlayerDescribe(TsWriteMsg(ask), sLine));
    EXPECT_EQ("region recv 11419 part=7", sLine);
}

TEST_F(RobotRoomNetTest, TheRegionOpensTheRoomAndHearsTheFixAndTheClosing)
{
    TPrMsgOpenRobotRoomUi open;
    // Time 0: the open message is due as soon as the client has reported ready.
    ASSERT_NO_FATAL_FAILURE(Start(qmtest::SendLine(0, open)));
    ASSERT_TRUE(Run([&] { return (bool)m_pRoom->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    // The message carries no fields, so its type is all that is sent.
    EXPECT_TRUE(Seen("region sent 11411 bytes=4")) << ::testing::PrintToString(m_Seen);
    // Ten points below the maximum at level 3.
    m_pRoom->OnLClick(m_pRoom->GetPart(0));
    EXPECT_EQ(std::string("390"), m_pRoom->GetFixCost()->Text().c_str());
    // Uses the part clicked above, which is why part=0 is expected in the record.
    m_pRoom->OnLClick(m_pRoom->GetFixButton());
    ASSERT_TRUE(Run([&] { return Seen("region recv 11419 part=0"); })) << ::testing::PrintToString(m_Seen);
    m_pRoom->OnLClick(m_pRoom->GetCloseButton());
    EXPECT_FALSE(m_pRoom->IsVisible());
    ASSERT_TRUE(Run([&] { return Seen("region recv 11416"); })) << ::testing::PrintToString(m_Seen);
    // Counted after the closing has arrived. The fix was sent earlier on the same link, so a
    // second request caused by the closing click would already be in the list.
    EXPECT_EQ(1, Count("region recv 11419 part=0"));
}

TEST_F(RobotRoomNetTest, TheMallStorageFillsTheBoxsFirstPageAndAMoveArrivesByField)
{
    // The last three numbers are column, row and page: 900 lies at 0, 0 and 901 at 1, 0 of page 0,
    // while 902 has the place of 900 on page 1. The 7 and -1 in front are the kind and container
    // the box asks for.
    ASSERT_NO_FATAL_FAILURE(Start("item 7 -1 900 65002 1 0 0 0\n"
                                  "item 7 -1 901 65002 1 1 0 0\n"
                                  "item 7 -1 902 65002 1 0 0 1\n"));
    m_pBox->ShowUi();
    // Two cells, not three: only the items of the page on show get an icon.
    ASSERT_TRUE(Run([&] { return m_pBox->GetCells().size() == 2; })) << ::testing::PrintToString(m_Seen);
    // Opening the box asks for the storage once, not again for each item or page.
    EXPECT_EQ(1, Count("region recv 12163 container=-1 kind=7"));
    EXPECT_EQ(900, m_pBox->GetGridCell(0, 0));
    EXPECT_EQ(901, m_pBox->GetGridCell(1, 0));
    EXPECT_EQ(-1, m_pBox->GetGridCell(0, 1)) << "902 lies on page 1";

    GUiView* pIcon = nullptr;
    // Looked up by item id, so the test does not depend on the order of the cells.
    for (const TCtUiItemSlot& s : m_pBox->GetCells())
        if (s.iItemID == 900)
            pIcon = s.pView;
    ASSERT_NE(nullptr, pIcon);
    GUiDragInfo info(m_pBox, pIcon);
    ASSERT_EQ(1, m_pBox->OnDragBegin(pIcon, info));
    // Over cell (4, 6) of the same window.
    pIcon->MoveTo(TCtUiTreasureBox::UI_TREASUREBOX_GRID_X + 28 * 4,
                  TCtUiTreasureBox::UI_TREASUREBOX_GRID_Y + 28 * 6);
    // Source and target are the same window, which makes this a move inside the box. The icon lies
    // 112 right of and 168 below the grid's corner; at 28 a cell that gives column 4 and row 6, as
    // the record must say.
    EXPECT_EQ(1, m_pBox->OnDragReceive(m_pBox, info));
    ASSERT_TRUE(Run([&] { return Count("region recv 12165 id=900 kind=7 column=4 row=6 page=0") == 1; }))
        << ::testing::PrintToString(m_Seen);
}
