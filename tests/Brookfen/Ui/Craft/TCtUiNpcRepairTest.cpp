/*
 * Drives the NPC repair screen through its handlers, with items, money and repair costs set by
 * each test. The open message goes through the skill system, which shows the screen with the
 * damaged equipment, eight rows to a page. A click on a row looks up the repair row for the item
 * and compares its cost with the money held, and that decides whether OK shows. OK sends one
 * request and hides the screen. An item update rebuilds the list, so a repaired item drops out of
 * it.
 */
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"

#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CraftScreenFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace
{
// Fixture that loads the equipment and two repair rows; each test then holds its damaged items and
// calls Open.
class NpcRepairTest : public CraftScreenTest
{
  protected:
    enum
    {
        kSword = 7001,   // part 52, category 1, level 1: repair row 3094
        kArmour = 7002,  // part 2, category 2, level 1
        kRing = 7003,    // part 7, category 5, level 1
        kNoDurability = 7004,
        kWing = 7005,    // part 240
        kPet = 7006,     // part 100, category 4
        kOldSword = 7007, // part 52, level 7: no repair row
        kCheap = 7008,   // part 52, level 2: repair row 3095 costs less than nothing
    };
    void BeforeScreens() override
    {
        // The numbers after the name are the part, the level and the full durability. 65535 marks
        // an item without durability, which is not listed however low its record reads.
        Items({Equipment(kSword, "Sword", 52, 1, 100), Equipment(kArmour, "Armour", 2, 1, 100),
                  Equipment(kRing, "Ring", 7, 1, 100), Equipment(kNoDurability, "Stone", 52, 1, 65535),
                  Equipment(kWing, "Wing", 240, 1, 100), Equipment(kPet, "Pet", 100, 1, 100),
                  Equipment(kOldSword, "Old", 52, 7, 100), Equipment(kCheap, "Cheap", 52, 2, 100)});
    }
    void SetUp() override
    {
        CraftScreenTest::SetUp();
        RowWriter sword(Keyed(TSsRepairTableEntry::CELL_COUNT)), cheap(Keyed(TSsRepairTableEntry::CELL_COUNT));
        // Cell 1 is the cost. The rows follow the level: 3094 serves a level 1 sword and 3095 a
        // level 2 one.
        sword.Id(3094).Set(1, "40");
        cheap.Id(3095).Set(1, "-5");
        LoadRows(TSsSkillSystem::ms_pRepairTable, {sword, cheap});
    }
    // This hides the base class's template of the same name, hence the qualified call.
    TCtUiNpcRepair& Screen() { return *CraftScreenTest::Screen<TCtUiNpcRepair>(TCtUiNpcRepair::kScreenID); }
    void Open()
    {
        TSsMsgOpenRepairItemUI open;
        m_pSkills->HandleMsg(&open, nullptr);
    }
};
} // namespace

TEST_F(NpcRepairTest, OnlyDamagedEquipmentOfCategoriesOneTwoAndFiveIsListed)
{
    Hold(1, kSword, 1, 50);
    Hold(2, kSword, 1, 100); // whole
    Hold(3, kArmour, 1, 99);
    Hold(4, kNoDurability, 1, 3);
    Hold(5, kWing, 1, 1);
    Hold(6, kPet, 1, 1);
    Hold(7, kRing, 1, 0);
    Hold(8, kOldSword, 1, 10);
    Open();
    TCtUiNpcRepair& s = Screen();
    ASSERT_TRUE(s.IsVisible());
    // Rows follow the order of the records held. Durability 0 still counts as damaged, so the ring
    // is listed.
    EXPECT_EQ((std::vector<std::string>{"Sword", "Armour", "Ring", "Old", "", "", "", ""}), Rows(s));
    EXPECT_EQ("1/1", Text(s.GetPageText()));
    EXPECT_FALSE(s.GetOKTouch()->IsVisible());

    // The level-7 sword has no repair row: no cost, and OK never shows, whatever the money.
    Money(1000000);
    s.OnLClick(s.GetRow(3));
    EXPECT_TRUE(Orange(s.GetRow(3)));
    EXPECT_FALSE(Orange(s.GetRow(0)));
    EXPECT_EQ(0, s.GetRepairID());
    EXPECT_EQ("10", Text(s.GetBeforeText()));
    // After a repair the item is back at its full durability, 100.
    EXPECT_EQ("100", Text(s.GetAfterText()));
    EXPECT_EQ("", Text(s.GetCostText()));
    EXPECT_FALSE(s.GetOKTouch()->IsVisible());
    // An empty row selects nothing.
    s.OnLClick(s.GetRow(6));
    EXPECT_FALSE(s.GetOKTouch()->IsVisible());
    EXPECT_EQ("", Text(s.GetBeforeText()));

    // No repairable item at all.
    Inventory().clear();
    s.ResetList();
    EXPECT_EQ("0/0", Text(s.GetPageText()));
}

TEST_F(NpcRepairTest, MoneyEqualToTheCostShowsOkAndANegativeCostReadsZero)
{
    Hold(1, kSword, 1, 50);
    Hold(2, kCheap, 1, 50);
    Open();
    TCtUiNpcRepair& s = Screen();
    struct Case
    {
        int iRow;
        int iMoney;
        const char* pCost;
        bool bOK;
    };
    // The first two cases stand on either side of the limit: 40 pays for a cost of 40, 39 does
    // not. The cost of -5 reads 0, so even no money is enough.
    const Case cases[] = {{0, 40, "40", true}, {0, 39, "40", false}, {1, 0, "0", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iMoney);
        // The money is set before the click, because the click is what compares it with the cost.
        Money(c.iMoney);
        s.OnLClick(s.GetRow(c.iRow));
        EXPECT_EQ(c.pCost, Text(s.GetCostText()));
        EXPECT_EQ(std::to_string(c.iMoney), Text(s.GetMoneyText()));
        EXPECT_EQ(c.bOK, (bool)s.GetOKTouch()->IsVisible());
    }
}

TEST_F(NpcRepairTest, NineItemsMakeTwoPagesAndThePageKeysStopAtTheEnds)
{
    for (int i = 0; i < 9; ++i)
        Hold(100 + i, kSword, 1, 10 + i);
    Open();
    TCtUiNpcRepair& s = Screen();
    EXPECT_EQ("1/2", Text(s.GetPageText()));
    s.OnLClick(s.GetRow(2));
    s.OnLClick(s.GetNextTouch());
    EXPECT_EQ("2/2", Text(s.GetPageText()));
    EXPECT_EQ((std::vector<std::string>{"Sword", "", "", "", "", "", "", ""}), Rows(s));
    // Row 2 was selected on the first page; turning the page clears that.
    EXPECT_EQ(-1, s.GetSelect());
    s.OnLClick(s.GetNextTouch());
    // GetCurPage counts from 0, so 1 is the second and last page, shown as 2/2.
    EXPECT_EQ(1u, s.GetCurPage());
    s.OnLClick(s.GetRow(0));
    s.OnLClick(s.GetPrevTouch());
    EXPECT_EQ("1/2", Text(s.GetPageText()));
    EXPECT_EQ(-1, s.GetSelect());
    EXPECT_EQ("", Text(s.GetBeforeText()));
    s.OnLClick(s.GetPrevTouch());
    EXPECT_EQ(0u, s.GetCurPage());
    // A double click is no second click.
    EXPECT_EQ(0, s.OnLDBClick(s.GetNextTouch()));
    EXPECT_EQ(0u, s.GetCurPage());
}

TEST_F(NpcRepairTest, OkSendsTheRepairRowAndItemIdAndHides)
{
    Hold(1, kArmour, 1, 99);
    // Record 77 stands in row 1 and holds item 7001, so the 77 in the request can only be the
    // record's ID.
    Hold(77, kSword, 1, 50);
    Money(40);
    Open();
    TCtUiNpcRepair& s = Screen();
    s.OnLClick(s.GetRow(1));
    ASSERT_TRUE(s.GetOKTouch()->IsVisible());
    s.OnLClick(s.GetOKTouch());
    // The screen hides as soon as the request is sent, without waiting for an answer.
    EXPECT_FALSE(s.IsVisible());
    ASSERT_EQ((std::vector<int>{12833}), SentIDs());
    EXPECT_EQ(BitPacker().PutTypeID(12833).PutTypedInt(3094, 15).PutTypedInt(77, 32).LinkPayload(),
              m_Host.m_Sent[0].payload);
    EXPECT_TRUE(m_Host.m_Sent[0].bGuaranteed);
    // Cancel and Close only hide.
    for (GUiTouch* p : {s.GetCancelTouch(), s.GetCloseTouch()})
    {
        Open();
        ASSERT_TRUE(s.IsVisible());
        s.OnLClick(p);
        EXPECT_FALSE(s.IsVisible());
    }
    EXPECT_EQ(1u, m_Host.m_Sent.size());
}

TEST_F(NpcRepairTest, AnItemUpdateReturnsToTheFirstPageAndASecondOpenChangesNothing)
{
    for (int i = 0; i < 9; ++i)
        Hold(100 + i, kSword, 1, 10 + i);
    Open();
    TCtUiNpcRepair& s = Screen();
    s.OnLClick(s.GetNextTouch());
    s.OnLClick(s.GetRow(0));
    // The screen is already showing, so this message must keep the page and the selection.
    Open();
    EXPECT_EQ(1u, s.GetCurPage());
    EXPECT_EQ(0, s.GetSelect());

    // The ninth sword is repaired: one page again, nothing selected.
    TIsMsgUpdateItem update;
    TIsItemUpdateEntry e;
    // Record 108 is the ninth sword, 100 + 8, and durability 100 makes it whole.
    e.iItemID = 108;
    e.iEnduring = 100;
    e.iCount = 1;
    update.m_vEntries.push_back(e);
    // The update goes to the item system and not to the screen, so this also checks that the
    // screen hears of it.
    m_Factory.m_pItems->HandleMsg(&update, nullptr);
    EXPECT_EQ(0u, s.GetCurPage());
    EXPECT_EQ(-1, s.GetSelect());
    EXPECT_EQ("1/1", Text(s.GetPageText()));
    EXPECT_EQ(8u, s.GetItemList().size());
}
