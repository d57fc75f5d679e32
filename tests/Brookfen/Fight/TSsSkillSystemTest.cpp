/*
 * Checks the static skill functions of TSsSkillSystem, and the player record and client code that
 * read the same tables, against a few rows built in memory. The fixture points g_pCommonData at
 * its own data, fills the table statics with known skills and gives the player a job. Each test
 * then puts skills or attributes on that player and compares the lists, rates or rows that come
 * back. Tables and common data are process-wide state, so the fixture releases the former and
 * restores the latter after every test.
 */
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Fight/TCtSkillSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtTable.h"
#include "support/DebugLogFile.h"
#include "support/ItemRows.h"
#include "support/SkillFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace qmtest;

namespace
{
// Returns an owning raw pointer because the TSsSkillSystem statics that receive it are raw
// pointers. Code that replaces a table already stored there has to delete the old one first.
template <class Table> Table* Load(const std::vector<RowWriter>& rows)
{
    auto* pTable = new Table;
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, rows));
    pTable->LoadTable(pData.get());
    return pTable;
}

RowWriter Needs(int iID, int iConflict, int iLevel)
{
    // One id cell plus CELL_COUNT - 1 unnamed cells gives exactly the table's width, so cells are
    // addressed by column number.
    static const RowSchema s = RowSchema(1).Skip(TSsSkillTable9Entry::CELL_COUNT - 1);
    RowWriter r(s);
    // Cells 28 and 29 are the first conflict pair: Needs(20, 1, 2) comes back as
    // iConflictSkills[0] = 1 and iConflictSkillLvl[0] = 2.
    r.Id(iID).Set(28, std::to_string(iConflict)).Set(29, std::to_string(iLevel));
    return r;
}

class SkillSystemTest : public testing::Test
{
  protected:
    SkillSystemTest()
    {
        // The old pointer has to be saved before the swap, or the destructor could not put it
        // back.
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
    }
    ~SkillSystemTest() override
    {
        // This body runs before the members are destroyed, so m_Data is still alive while the
        // tables go and the global pointer is moved off it.
        TSsSkillSystem::ReleaseTables();
        g_pCommonData = m_pOld;
    }
    void SetUp() override
    {
        // Starts from empty statics, so the assignments below do not overwrite tables that an
        // earlier test left loaded.
        TSsSkillSystem::ReleaseTables();
        // Items 100 and 102 keep the same default name but differ in level, while 101 has a name
        // of its own. The refine lookup depends on the levels and the buy shop check on the names.
        std::unique_ptr<GUtTableListData> pItems(
            MakeRowTable(0, {ValidItem(100), ValidItem(101).Set("m_sName", "Shield"), ValidItem(102).Set("m_iItemLV", 2)}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pItems.get()));
        // Job 2: skill 1 (cap 3), 2 (cap 3), 3 needs 2 at 2, 4 needs 2 at 3, 5 conflicts with 1 at 2,
        // 6 is a robot-form skill, 7 is for job 3 only, 8 for job 2 too.
        TSsSkillSystem::ms_pSkillTable = Load<TSsSkillTable>({
            SkillListRow(1, 3, 8, 0, 2),
            SkillListRow(2, 3, 8, 0, 2),
            SkillListRow(3, 2, 8, 0, 2).Set(47, "2").Set(48, "2"),
            SkillListRow(4, 2, 8, 0, 2).Set(47, "2").Set(48, "3"),
            SkillListRow(5, 2, 8, 0, 2).Set(53, "20"),
            SkillListRow(6, 2, 8, 1, 2),
            SkillListRow(7, 2, 8, 0, 3),
            SkillListRow(8, 2, 8, 0, 2).Set(53, "21"),
        });
        // Row 20 is named by skill 5 and row 21 by skill 8. With skill 1 held at 3, row 20
        // (conflict from level 2) blocks and row 21 (conflict from level 4) does not.
        TSsSkillSystem::ms_pSkillTable9 = Load<TSsSkillTable9>({Needs(20, 1, 2), Needs(21, 1, 4)});
        // Attribute 1 is the job index, so the player has job 2 and skill 7, a job 3 row, stays
        // out of the lists.
        m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
    }
    // Puts a skill id and its level into one slot; the list functions read both to find the row
    // for the held level.
    void Hold(int iSlot, int iSkill, int iLevel)
    {
        m_Player.PrSkill(iSlot, iSkill);
        m_Player.PrSkillLv(iSlot, iLevel);
    }
    // Keeps the list's order, so the comparisons below check the order as well as the content.
    static std::vector<int> Ids(const TSsSkillInfoList& list)
    {
        std::vector<int> v;
        for (const TSsSkillInfo& info : list)
            v.push_back(info.iSkillID);
        return v;
    }

    TCtCommonData* m_pOld;
    TCtCommonData m_Data;
    TPrPlayer m_Player;
};
} // namespace

TEST_F(SkillSystemTest, SkillInfoAtEachLevel)
{
    DebugLogFile log;
    // iNextCostAP is the price of the step from the given level to the next: 10 from level 0 and
    // 30 from level 2. At the cap of 3 there is no next step, so it is 0.
    const TSsSkillInfo atCap = TSsSkillSystem::GetSkillInfo(1, 3);
    EXPECT_EQ(1, atCap.iSkillID);
    EXPECT_STREQ("Skill1", atCap.sSkillName.c_str());
    EXPECT_EQ(3, atCap.iMaxLv);
    EXPECT_EQ(0, atCap.iNextCostAP);
    EXPECT_EQ(30, TSsSkillSystem::GetSkillInfo(1, 2).iNextCostAP);
    EXPECT_EQ(10, TSsSkillSystem::GetSkillInfo(1, 0).iNextCostAP);
    // Level 0 of skill 5 names requirement row 20 and its conflict pair.
    const TSsSkillInfo five = TSsSkillSystem::GetSkillInfo(5, 0);
    EXPECT_EQ(1, five.iConflictSkills[0]);
    EXPECT_EQ(2, five.iConflictSkillLvl[0]);
    // The requirement cell belongs to one level step. Skill 5 fills only the first, so from level
    // 1 on there is no conflict pair.
    EXPECT_EQ(0, TSsSkillSystem::GetSkillInfo(5, 1).iConflictSkills[0]);
    // Level 80 has no requirement entry; an unknown skill or a level out of range is an empty record.
    EXPECT_EQ(1, TSsSkillSystem::GetSkillInfo(1, 80).iSkillID);
    // The accepted levels are 0 to 80, independent of the skill's own cap: level 80 of skill 1
    // still gives a record although its cap is 3. 81 is the first value refused at the top and -1
    // at the bottom.
    for (int iLevel : {-1, 81, 126})
    {
        const TSsSkillInfo none = TSsSkillSystem::GetSkillInfo(1, iLevel);
        EXPECT_EQ(0, none.iSkillID) << iLevel;
        EXPECT_TRUE(none.sSkillName.IsEmpty());
    }
    EXPECT_NE(std::string::npos, log.Text().find("skill 1 level 81 out of range"));
    EXPECT_EQ(0, TSsSkillSystem::GetSkillInfo(999, 1).iSkillID);
}

TEST_F(SkillSystemTest, HeldAndLearnableLists)
{
    DebugLogFile log;
    Hold(0, 1, 3);
    Hold(1, 2, 2);
    Hold(2, 999, 1); // unknown to this client: skipped
    // A held skill without a row is logged and left out, and the slots around it are still listed.
    const TSsSkillInfoList held = TSsSkillSystem::GetSkillList(&m_Player, 0);
    EXPECT_EQ((std::vector<int>{1, 2}), Ids(held));
    EXPECT_NE(std::string::npos, log.Text().find("held skill 999 level 1 has no row"));
    // 1 is at its cap, 4's prerequisite is short, 5 conflicts with 1 at 3; 8's conflict needs 1 at 4.
    const TSsSkillInfoList learnable = TSsSkillSystem::GetLearnableSkillList(&m_Player, 0);
    // Skill 2 stays in the list because it is held at 2 of 3, and 3 enters because it needs 2 at
    // exactly that level. Skill 6 is missing as a robot-form skill in a query for kind 0.
    EXPECT_EQ((std::vector<int>{2, 3, 8}), Ids(learnable));
    // A learnable entry carries the level already held: 2 for skill 2, and 0 for skill 3, which
    // the player does not have yet.
    EXPECT_EQ(2, learnable[0].iCurrentLv);
    EXPECT_EQ(0, learnable[1].iCurrentLv);
    EXPECT_TRUE(TSsSkillSystem::GetLearnableSkillList(nullptr, 0).empty());
    // A job index out of range is an empty list with a log line.
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 40;
    EXPECT_TRUE(TSsSkillSystem::GetLearnableSkillList(&m_Player, 0).empty());
    EXPECT_NE(std::string::npos, log.Text().find("job index 40 out of range"));
}

TEST_F(SkillSystemTest, RobotFormSkillsAreCappedAtTheSevenSlots)
{
    for (int i = 0; i < 7; ++i)
    {
        // The first call stores the skill id in the slot and the second, with TRUE, stores its
        // level.
        ASSERT_TRUE(m_Player.PrRobotFormSkillID(i, 6));
        ASSERT_TRUE(m_Player.PrRobotFormSkillID(i, 1, TRUE));
    }
    // Attribute 29 adds to a base of five slots: 5 asks for 10 and is cut to 7, while 0 leaves 5.
    // Without the cut the list would read past the last slot.
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[29] = 5; // 10 slots asked for
    EXPECT_EQ(7u, TSsSkillSystem::GetSkillList(&m_Player, 1).size());
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[29] = 0;
    EXPECT_EQ(5u, TSsSkillSystem::GetSkillList(&m_Player, 1).size());
    EXPECT_TRUE(TSsSkillSystem::HoldsSkill(&m_Player, 6, 1));
    // The skill is held at level 1. A higher level is not met, and level 0 does not mean "at any
    // level" but is refused.
    EXPECT_FALSE(TSsSkillSystem::HoldsSkill(&m_Player, 6, 2));
    EXPECT_FALSE(TSsSkillSystem::HoldsSkill(&m_Player, 6, 0));
}

TEST_F(SkillSystemTest, RatesPricesRefineRowsAndBuyShops)
{
    m_Player.GetPersonalAttrObj()->m_iBasicAttr[0] = 10;
    m_Player.GetPersonalAttrObj()->m_iBasicAttr[4] = 20;
    m_Player.GetPersonalAttrObj()->m_iBasicAttr[6] = 30;
    TSsSkillTable6Entry recipe;
    recipe.m_iOutputItemNo[0] = 100;
    recipe.m_fProbability[0] = 0.5f;
    recipe.m_iOutputItemNo[1] = 100;
    recipe.m_fProbability[1] = 0.95f;
    recipe.m_iOutputItemNo[2] = 77; // no item row
    // The chance is stored as a fraction and the result is a percentage. The attributes lift the
    // 50 of product 0 to 66, and product 1, starting from 95, stops at 100.
    EXPECT_FLOAT_EQ(66.0f, TSsSkillSystem::GetMakeSuccessRate(&m_Player, &recipe, 0));
    EXPECT_FLOAT_EQ(100.0f, TSsSkillSystem::GetMakeSuccessRate(&m_Player, &recipe, 1));
    // A product without an item row, an index past the five products and a null player all give a
    // rate of exactly 0.
    EXPECT_EQ(0.0f, TSsSkillSystem::GetMakeSuccessRate(&m_Player, &recipe, 2));
    EXPECT_EQ(0.0f, TSsSkillSystem::GetMakeSuccessRate(&m_Player, &recipe, 5));
    EXPECT_EQ(0.0f, TSsSkillSystem::GetMakeSuccessRate(nullptr, &recipe, 0));

    m_Player.GetPersonalAttrObj()->m_iBasicAttr[4] = 50;
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 9;
    // Works on a fraction, unlike the percentage above. With these attributes job 9 gains 0.03,
    // and job 2 gets its rate back unchanged.
    EXPECT_FLOAT_EQ(0.43f, TSsSkillSystem::AdjustRateByJob(&m_Player, 0.4f));
    m_Player.GetPersonalAttrObj()->m_iPCOnlyAttr[1] = 2;
    EXPECT_FLOAT_EQ(0.4f, TSsSkillSystem::AdjustRateByJob(&m_Player, 0.4f));

    TSsRepairShopPrices prices;
    prices.emplace(2, TSsRepairShopPrice{-1, 300});
    prices.emplace(2, TSsRepairShopPrice{7, 200});
    int iPrice = 0;
    // Part 7 gets 300 from the -1 entry, which was put in first, and not the 200 of the entry that
    // names part 7.
    EXPECT_TRUE(TSsSkillSystem::FindPrice(prices, 2, 7, iPrice));
    EXPECT_EQ(300, iPrice);
    // The -1 entry does not reach these two parts, so they have no price under key 2 at all.
    for (int iPart : {240, 250})
        EXPECT_FALSE(TSsSkillSystem::FindPrice(prices, 2, iPart, iPrice)) << iPart;
    EXPECT_FALSE(TSsSkillSystem::FindPrice(prices, 3, 7, iPrice));

    // Item 100: part 52 is category 1, level 1.
    static const RowSchema refine = RowSchema(1).Skip(TSsSkillTable7Entry::CELL_COUNT - 1);
    RowWriter a(refine), b(refine);
    // Both rows share the category and differ in level, with the level 2 row first. A lookup that
    // ignored the level would return 6001 for item 100 instead of 6002.
    a.Id(6001).Set(1, "1").Set(2, "2");
    b.Id(6002).Set(1, "1").Set(2, "1");
    TSsSkillSystem::ms_pSkillTable7 = Load<TSsSkillTable7>({a, b});
    TIsItemRecord item;
    item.m_iItemNo = 100;
    ASSERT_NE(nullptr, TSsSkillSystem::FindRefineRow(item));
    EXPECT_EQ(6002, TSsSkillSystem::FindRefineRow(item)->m_iEntryID);
    // Only ms_pSkillTable7 is filled here, and the second lookup does not fall back on it.
    EXPECT_EQ(nullptr, TSsSkillSystem::FindRefineRow2(item));
    item.m_iItemNo = 102;
    // Item 102 is level 2, so the same category now leads to the other row.
    EXPECT_EQ(6001, TSsSkillSystem::FindRefineRow(item)->m_iEntryID);
    item.m_iItemNo = 55;
    EXPECT_EQ(nullptr, TSsSkillSystem::FindRefineRow(item));

    // A buy shop wants by item name: items 100 and 102 share one.
    TSsShopItemList offers(2);
    offers[0].m_Item.m_iItemNo = 101;
    offers[0].m_iCount = 9;
    offers[1].m_Item.m_iItemNo = 102;
    offers[1].m_iCount = 5;
    EXPECT_TRUE(TSsSkillSystem::IsWantedByBuyShop(offers, 100, 5));
    // Only the offer with the matching name counts: 6 is more than the 5 wanted of item 102, and
    // the 9 wanted of item 101 does not help.
    EXPECT_FALSE(TSsSkillSystem::IsWantedByBuyShop(offers, 100, 6));
    EXPECT_FALSE(TSsSkillSystem::IsWantedByBuyShop(offers, 100, -1)); // unsigned: a huge count
    EXPECT_FALSE(TSsSkillSystem::IsWantedByBuyShop(offers, 55, 1));
}

TEST_F(SkillSystemTest, PlayerRecordsReadSkillRowsAndJobCountsFromTheseTables)
{
    // Null selects the default tables, which read the TSsSkillSystem statics that this test fills.
    TPrPlayer::SetTables(nullptr); // the common-data tables
    RowWriter buy = SkillListRow(9, 2, 6, 0, 2);
    // Cell 53 belongs to level 1 and cell 54 to level 2, so level 2 reads a rate of 80. Level 0
    // has no cell of its own and reads 0.
    buy.Set(53, "90").Set(54, "80");
    // The fixture's table is still owned by the static; assigning over it without this delete
    // would leak it.
    delete TSsSkillSystem::ms_pSkillTable;
    TSsSkillSystem::ms_pSkillTable = Load<TSsSkillTable>({buy});
    TPrSkillRow row;
    ASSERT_TRUE(TPrPlayer::GetTables()->GetSkillRow(9, 2, row));
    EXPECT_EQ(6, row.iKind);
    EXPECT_EQ(2, row.iMaxLevel);
    EXPECT_EQ(80, row.iRate);
    EXPECT_EQ(0, row.iLimitOverSkill);
    ASSERT_TRUE(TPrPlayer::GetTables()->GetSkillRow(9, 0, row));
    EXPECT_EQ(0, row.iRate);
    EXPECT_FALSE(TPrPlayer::GetTables()->GetSkillRow(10, 1, row));
    Hold(0, 9, 2);
    // The held skill of kind 6 has rate 80 at level 2, used as a percentage: 1000 * 80 / 100 =
    // 800.
    EXPECT_EQ(800, m_Player.ApplyBuyPriceRate(1000));

    static const RowSchema maxSchema = RowSchema(1).Col("count");
    RowWriter job(maxSchema);
    // The row id is the job index, so job 2 finds its count of 4 and job 3, which has no row,
    // reports failure.
    job.Id(2).Set("count", 4);
    TSsSkillSystem::ms_pSkillTableMaxSkill = Load<TSsSkillTableMaxSkill>({job});
    int iValue = 0;
    EXPECT_TRUE(TPrPlayer::GetTables()->GetJobTableValue(2, iValue));
    EXPECT_EQ(4, iValue);
    EXPECT_FALSE(TPrPlayer::GetTables()->GetJobTableValue(3, iValue));
}

TEST_F(SkillSystemTest, TheClientSystemListsTheOwnPlayersSkillsThroughTheSameBuilder)
{
    Hold(0, 1, 3);
    Hold(1, 2, 2);
    TCtClient client;
    TCtSkillSystem system(&client);
    // Until SetPlayer is called the system has no player, and the list is empty.
    EXPECT_TRUE(system.GetSkillList(0).empty());
    system.SetPlayer(&m_Player);
    EXPECT_EQ((std::vector<int>{1, 2}), Ids(system.GetSkillList(0)));
    // Starts with three blank entries to show that the call replaces the content and does not
    // append to it. A null player empties the list too.
    TSsSkillInfoList out(3);
    TCtSkillSystem::GetSkillsOfKind(out, &m_Player, 0);
    EXPECT_EQ((std::vector<int>{1, 2}), Ids(out));
    TCtSkillSystem::GetSkillsOfKind(out, nullptr, 0);
    EXPECT_TRUE(out.empty());
}
