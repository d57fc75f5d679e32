/*
 * Drives the material repair screen through a skill use and checks what it lists, shows and sends.
 * The fixture loads two recipes and one skill whose levels name them, and the player holds that
 * skill at level 3. A test puts items in the inventory, uses the skill at a level to open the
 * screen, then clicks rows and buttons and reads the texts back. The list and the material check
 * follow the inventory at the time of the use or click, so items added later show only after
 * another one.
 */
#include "Brookfen/Ui/Craft/TCtUiRepair.h"

#include "KLib/UI/GUiTouch.h"
#include "support/CraftScreenFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace
{
class MaterialRepairTest : public CraftScreenTest
{
  protected:
    // The ore and nail share part 160, away from the equipment under repair. A recipe fits an item
    // by part and level, which is why the armour exists in levels 3 and 2.
    enum
    {
        kAnyPart = 3001,  // level 3, every part, 2 ore
        kPartThree = 3002, // level 3, part 3 only, 2 ore and 1 nail
        kMissingRecipe = 3999,
        kSkill = 300,
        kSword = 7001, // part 52, level 3
        kArmour = 7002, // part 3, level 3
        kLowArmour = 7003, // part 3, level 2
        kWing = 7004,  // part 240, level 3
        kBadge = 7005, // part 250, level 3
        kOre = 7101,
        kNail = 7102,
    };
    void BeforeScreens() override
    {
        Items({Equipment(kSword, "Sword", 52, 3, 100), Equipment(kArmour, "Armour", 3, 3, 100),
                  Equipment(kLowArmour, "Low", 3, 2, 100), Equipment(kWing, "Wing", 240, 3, 100),
                  Equipment(kBadge, "Badge", 250, 3, 100), Equipment(kOre, "Ore", 160, 1, 65535),
                  Equipment(kNail, "Nail", 160, 1, 65535)});
    }
    void SetUp() override
    {
        CraftScreenTest::SetUp();
        RowWriter any(Keyed(TSsSkillTable6Entry::CELL_COUNT)), three(Keyed(TSsSkillTable6Entry::CELL_COUNT));
        // Cell 3 is the part, with -1 for every part, and cell 4 the level. Materials follow from
        // cell 20 as pairs of item number and amount, so 20 and 21 ask for 2 ore.
        any.Id(kAnyPart).Set(3, "-1").Set(4, "3").Set(20, std::to_string(kOre)).Set(21, "2");
        three.Id(kPartThree).Set(3, "3").Set(4, "3").Set(20, std::to_string(kOre)).Set(21, "2");
        // The middle pair is zero on purpose: the nail keeps the third material line instead of
        // moving up to the second.
        three.Set(22, "0").Set(23, "0").Set(24, std::to_string(kNail)).Set(25, "1");
        LoadRows(TSsSkillSystem::ms_pSkillTable6, {any, three});
        RowWriter skill = SkillListRow(kSkill, 3, 5, 0, kJob);
        // The cells from 53 on give the recipe by skill level: level 1 is 3001, level 2 is 3002,
        // and level 3 is 3999, which has no row in the recipe table.
        skill.Set(53, std::to_string(kAnyPart)).Set(54, std::to_string(kPartThree)).Set(55, std::to_string(kMissingRecipe));
        LoadRows(TSsSkillSystem::ms_pSkillTable, {skill});
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        m_pMe->PrSkill(0, kSkill);
        m_pMe->PrSkillLv(0, 3);
    }
    TCtUiRepair& Screen() { return *CraftScreenTest::Screen<TCtUiRepair>(TCtUiRepair::kScreenID); }
    // Uses the repair skill at the level: level 1 the any-part recipe, 2 the part-3 one.
    TCtUiRepair& Use(int iLevel)
    {
        m_pSkills->UseSkill(kSkill, iLevel);
        return Screen();
    }
};
} // namespace

TEST_F(MaterialRepairTest, TheRecipePartChoosesWhichDamagedItemsOfItsLevelAreListed)
{
    Hold(1, kSword, 1, 10);
    Hold(2, kArmour, 1, 10);
    Hold(3, kArmour, 1, 100); // whole
    Hold(4, kLowArmour, 1, 10);
    Hold(5, kWing, 1, 10);
    Hold(6, kBadge, 1, 10);
    struct Case
    {
        int iLevel;
        std::vector<std::string> rows;
    };
    // Under the any-part recipe the whole armour drops out by durability and the low one by level.
    // The wing and the badge are damaged and of level 3, so only their parts 240 and 250 keep them
    // out.
    const Case cases[] = {{1, {"Sword", "Armour", "", "", "", "", "", ""}}, {2, {"Armour", "", "", "", "", "", "", ""}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iLevel);
        TCtUiRepair& s = Use(c.iLevel);
        ASSERT_TRUE(s.IsVisible());
        EXPECT_EQ(c.rows, Rows(s));
        EXPECT_EQ("1 / 1", Text(s.GetPageText()));
        EXPECT_EQ(Sys("成功率: 100"), Text(s.GetRateText()));
    }
    // Each entry reads recipe, skill, level, so one use makes exactly one call to the host.
    EXPECT_EQ((std::vector<std::string>{"repair 3001 300 1", "repair 3002 300 2"}), m_Host.m_Calls);
}

TEST_F(MaterialRepairTest, ExactlyTheNeededMaterialsAllowOkAndFewerHighlightTheMaterial)
{
    Hold(1, kArmour, 1, 10);
    // One ore of the two needed, and no nail. The count line still shows 2, the amount the recipe
    // asks for and not the amount held.
    Hold(2, kOre, 1, 0, 0);
    TCtUiRepair& s = Use(2);
    s.OnLClick(s.GetRow(0));
    EXPECT_EQ("10", Text(s.GetBeforeText()));
    EXPECT_EQ("100", Text(s.GetAfterText()));
    EXPECT_EQ("Ore", Text(s.GetMaterialName(0)));
    EXPECT_EQ("2", Text(s.GetMaterialCount(0)));
    EXPECT_TRUE(Orange(s.GetMaterialName(0)));
    EXPECT_EQ("", Text(s.GetMaterialName(1))); // item number 0: the line stays empty
    EXPECT_EQ("Nail", Text(s.GetMaterialName(2)));
    EXPECT_FALSE(s.GetOKTouch()->IsVisible());

    // A second ore in its own slot brings the total to 1 + 1 = 2, so stacks are added up. The row
    // is clicked again to have the materials checked anew.
    Hold(3, kOre, 1, 0, 0);
    Hold(4, kNail, 1, 0, 0);
    s.OnLClick(s.GetRow(0));
    EXPECT_FALSE(Orange(s.GetMaterialName(0)));
    EXPECT_FALSE(Orange(s.GetMaterialName(2)));
    EXPECT_TRUE(Orange(s.GetRow(0)));
    EXPECT_TRUE(s.GetOKTouch()->IsVisible());
}

TEST_F(MaterialRepairTest, EightItemsAreOnePageNineAreTwoAndARowPastTheLastHidesOk)
{
    // Two ore are enough for one repair, so from here on OK depends only on whether the clicked
    // row holds an item.
    Hold(900, kOre, 2, 0, 0);
    for (int i = 0; i < 8; ++i)
        Hold(100 + i, kSword, 1, 10);
    TCtUiRepair& s = Use(1);
    EXPECT_EQ("1 / 1", Text(s.GetPageText()));
    s.OnLClick(s.GetNextTouch());
    EXPECT_EQ(0u, s.GetCurPage());

    // Eleven swords now: 8 fill the first page and 3 the second. Using the skill again rebuilds
    // the list.
    Hold(108, kSword, 1, 10);
    Hold(109, kSword, 1, 10);
    Hold(110, kSword, 1, 10);
    Use(1);
    EXPECT_EQ("1 / 2", Text(s.GetPageText()));
    s.OnLClick(s.GetNextTouch());
    EXPECT_EQ("2 / 2", Text(s.GetPageText()));
    EXPECT_EQ((std::vector<std::string>{"Sword", "Sword", "Sword", "", "", "", "", ""}), Rows(s));
    s.OnLClick(s.GetRow(2));
    EXPECT_TRUE(s.GetOKTouch()->IsVisible());
    // Row 5 of the second page is list index 8 + 5 = 13, past the last index 10.
    s.OnLClick(s.GetRow(5));
    EXPECT_FALSE(s.GetOKTouch()->IsVisible());
    // OK on the empty row sends nothing.
    s.OnLClick(s.GetOKTouch());
    EXPECT_TRUE(m_Host.m_Sent.empty());
}

TEST_F(MaterialRepairTest, OkSendsSkillLevelAndItemIdAndARecipeWithoutARowHides)
{
    Hold(77, kSword, 1, 10);
    Hold(2, kOre, 5, 0, 0);
    TCtUiRepair& s = Use(1);
    s.OnLClick(s.GetRow(0));
    ASSERT_TRUE(s.GetOKTouch()->IsVisible());
    s.OnLClick(s.GetOKTouch());
    EXPECT_FALSE(s.IsVisible());
    // The request carries the skill in 15 bits, the level in 7 and the item's own id, 77, in 32.
    // It names neither the recipe nor the item number.
    ASSERT_EQ((std::vector<int>{12812}), SentIDs());
    EXPECT_EQ(BitPacker().PutTypeID(12812).PutTypedInt(kSkill, 15).PutTypedInt(1, 7).PutTypedInt(77, 32).LinkPayload(),
              m_Host.m_Sent[0].payload);

    Use(3);
    EXPECT_FALSE(s.IsVisible());
    // The recipe id is taken over even though no row exists for it, which shows that the use
    // reached the screen and the lookup kept it hidden.
    EXPECT_EQ(kMissingRecipe, s.GetRecipeID());
}
