/*
 * Takes the refining screen from its open message to the request it sends, using real inventory
 * and skill rows. BeforeScreens supplies the item rows and the maximum refine level, then SetUp
 * adds the refine rows and money. A test fills the inventory with Hold, calls Open, drops supports
 * into the two slots and clicks a row. That click works out the rate from the refine row, the job
 * bonus and the supports, throws out supports that do not fit, and refreshes the texts and the OK
 * button, so tests click again after changing money or materials.
 */
#include "Brookfen/Ui/Craft/TCtUiRefine.h"

#include "Brookfen/Ui/Craft/TCtUiRefineSlot.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CraftScreenFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace
{
class RefineTest : public CraftScreenTest
{
  protected:
    enum
    {
        kHalf = 7001,   // part 52 (category 1), level 1: base rate 0.5
        kWhole = 7002,  // part 52, level 2: base 1.0
        kMost = 7003,   // part 2 (category 2), level 3: base 0.7
        kAvatar = 7004, // level 1, an avatar item
        kRing = 7005,   // part 7, category 5
        kOre = 7101,
        kLuck = 7201,  // support flag 1
        kLuck2 = 7202, // support flag 1 too
        kCharm = 7203, // support flag 2
        kBonus = 7204, // rate 0.5
        kBonus2 = 7205, // rate 0.5
        kPlain = 7206,  // neither flag nor rate
    };
    // Supports share part 160 with kOre, so the part does not make an item a support: a flag or a
    // rate above zero does, and kPlain has neither.
    static RowWriter Support(int iItemNo, const char* pName, int iFlag1, int iFlag2, double dRate)
    {
        return Equipment(iItemNo, pName, 160, 1, 65535)
            .Set("m_bRefineFlag1", iFlag1)
            .Set("m_bRefineFlag2", iFlag2)
            .Set("m_fRefineValue", dRate)
            .Set("m_sIconName", std::string("icon") + pName);
    }
    void BeforeScreens() override
    {
        Items({Equipment(kHalf, "Half", 52, 1, 100), Equipment(kWhole, "Whole", 52, 2, 100),
                  Equipment(kMost, "Most", 2, 3, 100), Equipment(kAvatar, "Avatar", 52, 1, 100).Set("m_iUseType", 1),
                  Equipment(kRing, "Ring", 7, 1, 100), Equipment(kOre, "Ore", 160, 1, 65535),
                  Support(kLuck, "Luck", 1, 0, 0), Support(kLuck2, "Luck2", 1, 0, 0), Support(kCharm, "Charm", 0, 1, 0),
                  Support(kBonus, "Bonus", 0, 0, 0.5), Support(kBonus2, "Bonus2", 0, 0, 0.5),
                  Support(kPlain, "Plain", 0, 0, 0)});
        // With a maximum of 10, an item at +9 is still listed and one at +10 is not.
        m_pStage->Data().m_RefineTable[0].SetMaxLevel(10);
    }
    // Cells 1 and 2 hold the item category and level that select the row. The same rate goes into
    // every chance cell from 3 on, so a test's refine level does not alter the base rate. Cells 23
    // and 24 ask for two kOre, and cell 33 is the cost.
    static RowWriter RefineRow(int iID, int iType, int iLevel, const char* pRate, int iMoney)
    {
        RowWriter r(Keyed(TSsSkillTable7Entry::CELL_COUNT));
        r.Id(iID).Set(1, std::to_string(iType)).Set(2, std::to_string(iLevel));
        for (int i = 0; i < TSsSkillTable7Entry::CHANCES; ++i)
            r.Set(3 + i, pRate);
        r.Set(23, std::to_string(kOre)).Set(24, "2").Set(33, std::to_string(iMoney));
        return r;
    }
    void SetUp() override
    {
        CraftScreenTest::SetUp();
        // kHalf (category 1, level 1) finds row 6001, kWhole finds 6002 and kMost finds 6003.
        LoadRows(TSsSkillSystem::ms_pSkillTable7,
                 {RefineRow(6001, 1, 1, "0.5", 300), RefineRow(6002, 1, 2, "1.0", 300), RefineRow(6003, 2, 3, "0.7", 300)});
        // Mode 2 refines with table 6: another rate for the same item.
        LoadRows(TSsSkillSystem::ms_pSkillTable10, {RefineRow(6101, 1, 1, "0.25", 50)});
        Money(1000);
    }
    TCtUiRefine& Screen() { return *CraftScreenTest::Screen<TCtUiRefine>(TCtUiRefine::kScreenID); }
    // Opening goes through the skill system's message handler, as a server message would, and the
    // message value becomes the mode.
    TCtUiRefine& Open(int iMode = 0)
    {
        TSsMsgOpenRefineItemUI open;
        open.m_iValue = iMode;
        m_pSkills->HandleMsg(&open, nullptr);
        return Screen();
    }
    GUiWindow* Backpack()
    {
        auto* pItems = CraftScreenTest::Screen<TCtUiItem>(TCTGAMEUISYSTEM_ITEM);
        if (!pItems)
            return nullptr;
        // The switch toggles, so it is used only when the page is absent; otherwise it would close
        // an open backpack.
        if (!pItems->FindPage(kOwnOID, TCtUiItem::kBackpack))
            pItems->BackpackOnOffSwitch();
        return pItems->FindPage(kOwnOID, TCtUiItem::kBackpack);
    }
    // A backpack item dropped on a slot's icon (or on the view given).
    void Drop(int iSlot, int iItemID, int iItemNo, int iAmount, GUiWindow* pFrom = nullptr, GUiView* pOn = nullptr)
    {
        TCtUiRefine& s = Screen();
        // The three numbers are the item's ID, number and amount, the same order in which
        // OnDragBegin fills m_aiUser.
        GUiDragInfo info(pFrom ? pFrom : Backpack(), nullptr, iItemID, iItemNo, iAmount, 0);
        // Taken and refused drops both return 0, so a caller has to look at the slot to learn the
        // outcome.
        EXPECT_EQ(0, s.OnDragReceive(pOn ? pOn : s.GetSupport(iSlot)->GetIconView(), info));
    }
    int SlotItem(int i) { return Screen().GetSupport(i)->GetItemNo(); }
    std::string SlotText(int i) { return Text(Screen().GetSupport(i)->GetCountView()); }
};
} // namespace

TEST_F(RefineTest, ItemsBelowTheirMaximumLevelAreListedButNotAvatarsOrOtherCategories)
{
    Hold(1, kHalf, 1, 100, 9);
    Hold(2, kHalf, 1, 100, 10); // at the maximum
    Hold(3, kAvatar, 1);
    Hold(4, kRing, 1);
    Hold(5, kMost, 1, 100, 2);
    // Nine of these with Half+9 and Most+2 make eleven rows, one more than a page of ten holds.
    for (int i = 0; i < 9; ++i)
        Hold(10 + i, kWhole, 1);
    TCtUiRefine& s = Open();
    ASSERT_TRUE(s.IsVisible());
    EXPECT_EQ((std::vector<std::string>{"Half+9", "Most+2", "Whole", "Whole", "Whole", "Whole", "Whole", "Whole",
                                        "Whole", "Whole"}),
              Rows(s));
    EXPECT_EQ(Sys("所持金： 1000"), Text(s.GetMoneyText()));
    s.OnLClick(s.GetNextTouch());
    EXPECT_EQ((std::vector<std::string>{"Whole", "", "", "", "", "", "", "", "", ""}), Rows(s));
    // Pages count from 0 and do not wrap here: a second Next stays on page 1, whose single item
    // leaves row 3 empty.
    s.OnLClick(s.GetNextTouch());
    EXPECT_EQ(1u, s.GetCurPage());
    // An empty row selects nothing.
    s.OnLClick(s.GetRow(3));
    EXPECT_EQ(-1, s.GetSelect());
}

TEST_F(RefineTest, TheRateTakesTheJobBonusAndTheSelectionShowsNameMaterialsAndCost)
{
    Hold(1, kHalf, 1, 100, 4);
    Hold(2, kOre, 2, 0, 0);
    struct Case
    {
        int iJob;
        int iAttr4;
        const char* pRate;
    };
    // The attribute of 100 adds five points for job 3 and nothing for job 2; job 36 gains nothing
    // from an attribute of 0.
    const Case cases[] = {{3, 100, "成功率55"}, {2, 100, "成功率50"}, {36, 0, "成功率50"}};
    TCtUiRefine& s = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iJob);
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = c.iJob;
        m_pMe->GetPersonalAttrObj()->m_iBasicAttr[4] = c.iAttr4;
        s.OnLClick(s.GetRow(0));
        EXPECT_EQ(Sys(c.pRate), Text(s.GetRateText()));
    }
    // The name shows the level after success, so an item at +4 reads +5.
    EXPECT_EQ("Half+5", Text(s.GetRefinedText()));
    EXPECT_EQ("Ore", Text(s.GetMaterialName(0)));
    EXPECT_EQ("2", Text(s.GetMaterialCount(0)));
    EXPECT_FALSE(Orange(s.GetMaterialName(0)));
    EXPECT_EQ(Sys("所需金錢: 300"), Text(s.GetCostText()));
    EXPECT_FALSE(Orange(s.GetCostText()));
    EXPECT_TRUE(s.GetOKTouch()->IsVisible());

    // Too little money only colours the cost; too few materials hide OK.
    Money(299);
    s.OnLClick(s.GetRow(0));
    EXPECT_TRUE(Orange(s.GetCostText()));
    EXPECT_TRUE(s.GetOKTouch()->IsVisible());
    // One ore against the two needed. The index relies on the ore being the second item held.
    Inventory()[1].m_iCount = 1;
    s.OnLClick(s.GetRow(0));
    EXPECT_TRUE(Orange(s.GetMaterialName(0)));
    EXPECT_FALSE(s.GetOKTouch()->IsVisible());
}

TEST_F(RefineTest, TheRateShowsTheWholePercentOfTheStoredSinglePrecisionRate)
{
    // Held in single precision, 0.29 lies just below it: the percent is 28, as the making screen shows.
    struct Case
    {
        float fStored;
        const char* pRate;
    };
    // 0.29f is about 0.28999999, which times 100 is 28.999999 and is cut to 28. Rounding that
    // product to single precision first would give 29, and likewise 57 instead of 56. 0.25 is
    // exact.
    const Case cases[] = {{0.29f, "成功率28"}, {0.57f, "成功率56"}, {0.25f, "成功率25"}};
    Hold(1, kHalf, 1, 100, 0);
    // Job 2 brings no bonus, so the text shows the stored rate alone.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
    for (const Case& c : cases)
    {
        // Chance 0 belongs to an item at +0, the level held above. Mode 2 reads this table.
        SCOPED_TRACE(c.pRate);
        // The table's parser may round its text otherwise, so the rate is set as the float itself.
        const_cast<TSsSkillTable10Entry*>(TSsSkillSystem::ms_pSkillTable10->Find(6101))->m_fProbability[0] = c.fStored;
        TCtUiRefine& s = Open(2);
        s.OnLClick(s.GetRow(0));
        EXPECT_EQ(Sys(c.pRate), Text(s.GetRateText()));
    }
}

TEST_F(RefineTest, AFullRateEmptiesTheSlotsAndSlotZeroReachingItEmptiesSlotOne)
{
    Hold(1, kWhole, 1, 100, 5);
    Hold(2, kMost, 1, 100, 5);
    Hold(3, kBonus, 1, 0, 0);
    Hold(4, kBonus2, 1, 0, 0);
    Hold(5, kOre, 2, 0, 0);
    TCtUiRefine& s = Open();
    // With no row selected there is no base rate, so both bonuses stay in their slots.
    Drop(0, 3, kBonus, 1);
    Drop(1, 4, kBonus2, 1);
    ASSERT_EQ(kBonus, SlotItem(0));
    ASSERT_EQ(kBonus2, SlotItem(1));
    // 0.7 + 0.5 passes 1.0 with slot 0 alone, so the rate is capped at 100 and slot 1 is emptied
    // as unneeded.
    s.OnLClick(s.GetRow(1)); // base 0.7
    EXPECT_EQ(Sys("成功率100"), Text(s.GetRateText()));
    EXPECT_EQ(kBonus, SlotItem(0));
    EXPECT_EQ(0, SlotItem(1));
    EXPECT_EQ("", SlotText(1));
    // The request carries what the refresh left in the slots.
    ASSERT_TRUE(s.GetOKTouch()->IsVisible());
    s.OnLClick(s.GetOKTouch());
    ASSERT_EQ(1u, m_Host.m_Sent.size());
    TSsMsgRefineItem sent;
    ASSERT_TRUE(ReadLinkPayload(sent, m_Host.m_Sent[0].payload));
    EXPECT_EQ(2, sent.m_iItemID);
    EXPECT_EQ(kBonus, sent.m_iSupport1);
    EXPECT_EQ(0, sent.m_iSupport2);
    // Slot 1 is filled again so that the base rate of 1.0 has supports in both slots to remove.
    Drop(1, 4, kBonus2, 1);

    s.OnLClick(s.GetRow(0)); // base 1.0
    EXPECT_EQ(Sys("成功率100"), Text(s.GetRateText()));
    EXPECT_EQ(0, SlotItem(0));
    EXPECT_EQ(0, SlotItem(1));
}

TEST_F(RefineTest, FlagSupportsLeaveBelowRefineFourAndAnOutOfRangeLevelHasNoRow)
{
    Hold(1, kHalf, 1, 100, 3);
    Hold(2, kHalf, 1, 100, 25);
    Hold(3, kLuck, 1, 0, 0);
    Hold(4, kOre, 5, 0, 0);
    // A refine table whose maximum passes the twenty rates of a refine row.
    m_pStage->Data().m_RefineTable[0].m_iMaxRefineLevel = 30;
    TCtUiRefine& s = Open();
    ASSERT_EQ(2u, s.GetItemList().size());
    // The drop is accepted while nothing is selected; choosing the +3 item then removes the flag
    // support, since it needs +4 or more.
    Drop(0, 3, kLuck, 1);
    EXPECT_EQ(kLuck, SlotItem(0));
    s.OnLClick(s.GetRow(0));
    EXPECT_EQ(0, SlotItem(0));
    EXPECT_EQ(Sys("成功率50"), Text(s.GetRateText()));

    // Level 25 lies past the last of the twenty chances, index 19. The item can still be selected
    // and shows its next level, but rate, cost and materials stay blank and OK is hidden although
    // there is enough ore.
    s.OnLClick(s.GetRow(1));
    EXPECT_EQ(1, s.GetSelect());
    EXPECT_EQ(nullptr, s.GetRefineRow());
    EXPECT_EQ("Half+26", Text(s.GetRefinedText()));
    EXPECT_EQ("", Text(s.GetRateText()));
    EXPECT_EQ("", Text(s.GetCostText()));
    EXPECT_EQ("", Text(s.GetMaterialName(0)));
    EXPECT_FALSE(s.GetOKTouch()->IsVisible());
}

TEST_F(RefineTest, OnlyOneSupportOfEachFlagAndOnlyBackpackDropsFillASlot)
{
    Hold(1, kHalf, 1, 100, 5);
    Hold(3, kLuck, 3, 0, 0);
    Hold(4, kLuck2, 1, 0, 0);
    Hold(5, kPlain, 1, 0, 0);
    Hold(6, kCharm, 1, 0, 0);
    TCtUiRefine& s = Open();
    auto* pItems = CraftScreenTest::Screen<TCtUiItem>(TCTGAMEUISYSTEM_ITEM);
    ASSERT_NE(nullptr, pItems);
    // The bank is opened to have a real second window as a drag source.
    pItems->OpenBank(1);
    GUiWindow* pBank = pItems->FindPage(kOwnOID, TCtUiItem::kBank);
    ASSERT_NE(nullptr, pBank);
    ASSERT_NE(nullptr, Backpack());

    Drop(0, 3, kLuck, 3);
    EXPECT_EQ(kLuck, SlotItem(0));
    EXPECT_EQ("1/3", SlotText(0));
    struct Case
    {
        const char* pName;
        int iItemNo;
        GUiWindow* pFrom;
    };
    // Slot 0 holds kLuck, so the first two cases fail on its flag. kCharm is accepted from the
    // backpack further down, which leaves the source window as the reason in the last two.
    const Case ignored[] = {{"a second flag-1 item", kLuck2, nullptr},
                            {"the same item", kLuck, nullptr},
                            {"neither flag nor rate", kPlain, nullptr},
                            {"from the bank", kCharm, pBank},
                            {"from this screen", kCharm, &s}};
    for (const Case& c : ignored)
    {
        SCOPED_TRACE(c.pName);
        Drop(1, 9, c.iItemNo, 1, c.pFrom);
        EXPECT_EQ(0, SlotItem(1));
    }
    // Onto the screen beside the slots: nothing.
    Drop(1, 6, kCharm, 1, nullptr, s.GetBackView());
    EXPECT_EQ(0, SlotItem(1));
    Drop(1, 6, kCharm, 1);
    EXPECT_EQ(kCharm, SlotItem(1));

    // The player no longer owns the charm: it leaves at the next refresh.
    Inventory().pop_back();
    s.ResetList();
    EXPECT_EQ(0, SlotItem(1));
    EXPECT_EQ(kLuck, SlotItem(0));

    // Dragged out and dropped nowhere, the luck leaves its slot.
    GUiDragInfo info(&s, s.GetSupport(0)->GetIconView());
    // A filled slot can be dragged and returns 1 with its ID, number and count; a list row returns
    // 0.
    EXPECT_EQ(1, s.OnDragBegin(s.GetSupport(0)->GetIconView(), info));
    EXPECT_EQ(3, info.m_aiUser[0]);
    EXPECT_EQ(kLuck, info.m_aiUser[1]);
    EXPECT_EQ(3, info.m_aiUser[2]);
    GUiDragInfo row(&s, s.GetRow(0));
    EXPECT_EQ(0, s.OnDragBegin(s.GetRow(0), row));
    s.OnDragReject(info);
    EXPECT_EQ(0, SlotItem(0));
}

TEST_F(RefineTest, OkSendsItemModeAndTheRemainingSupportsAndStaysOpen)
{
    Hold(77, kHalf, 1, 100, 5);
    Hold(2, kOre, 2, 0, 0);
    Hold(3, kLuck, 1, 0, 0);
    Hold(4, kBonus, 1, 0, 0);
    TCtUiRefine& s = Open(2);
    EXPECT_EQ(2, s.m_iRefineMode);
    // The slots are filled in reverse, so the payload proves that supports are sent in slot order
    // and not in drop order. At +5 the flag support may stay.
    Drop(1, 3, kLuck, 1);
    Drop(0, 4, kBonus, 1);
    s.OnLClick(s.GetRow(0));
    EXPECT_EQ(Sys("成功率75"), Text(s.GetRateText())); // table 6: 0.25 and the bonus 0.5
    EXPECT_EQ(Sys("所需金錢: 50"), Text(s.GetCostText()));
    ASSERT_TRUE(s.GetOKTouch()->IsVisible());
    s.OnLClick(s.GetOKTouch());
    EXPECT_TRUE(s.IsVisible());
    EXPECT_EQ(-1, s.GetSelect());
    EXPECT_FALSE(s.GetOKTouch()->IsVisible());
    ASSERT_EQ((std::vector<int>{12813}), SentIDs());
    // Item ID, mode and the two supports in slot order, followed by a 16-bit field that is zero
    // here.
    EXPECT_EQ(BitPacker()
                  .PutTypeID(12813)
                  .PutTypedInt(77, 32)
                  .PutTypedInt(2, 8)
                  .PutTypedInt(kBonus, 16)
                  .PutTypedInt(kLuck, 16)
                  .PutTypedInt(0, 16)
                  .LinkPayload(),
              m_Host.m_Sent[0].payload);
    // A second open message keeps the mode.
    Open(0);
    EXPECT_EQ(2, s.m_iRefineMode);
    s.OnLClick(s.GetCloseTouch());
    EXPECT_FALSE(s.IsVisible());
}
