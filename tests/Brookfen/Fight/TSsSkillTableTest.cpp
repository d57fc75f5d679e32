/*
 * Loads hand-made rows into the recipe, refine and repair cost tables and checks which are kept,
 * where their cells end up and what the log says about the others. A row writer fills cells by
 * name or column number, Load turns the rows into a table, and Find or FindEntry looks them up by
 * id. A refused row is logged and dropped while the rest of the load goes on. The last test works
 * on the process-wide table statics and has to leave them empty for other tests.
 */
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TSsSkillSystem.h"

#include "KLib/Utility/GUtTable.h"
#include "support/DebugLogFile.h"
#include "support/RowWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace qmtest;

namespace
{
const RowSchema& RecipeSchema()
{
    // The two unnamed blocks are five products of three cells (item, amount, chance) from column 5
    // and five materials of two cells (item, amount) from column 20. That puts "money" at 30 and
    // "optionRate" at 36.
    static const RowSchema s = RowSchema(1)
                                   .Col("name")
                                   .Col("file")
                                   .Col("repairPart")
                                   .Col("repairLv")
                                   .Skip(15)
                                   .Skip(10)
                                   .Col("money")
                                   .Col("ap")
                                   .Col("makeType")
                                   .Col("part")
                                   .Col("level")
                                   .Col("option")
                                   .Col("optionRate");
    return s;
}
// Product i at column 5 + 3i, material i at 20 + 2i.
int ProductColumn(int i) { return 5 + 3 * i; }
// The amount is in the next cell: material 4 has its item at 28 and its amount at 29, right before
// "money" at 30.
int MaterialColumn(int i) { return 20 + 2 * i; }

RowWriter Recipe(int iID)
{
    RowWriter r(RecipeSchema());
    // A valid row as it stands: it names no repair part but costs 10 money. Tests that want the
    // repair rule to apply have to set the money to 0.
    r.Id(iID).Set("name", "Stew").Set("repairPart", -1).Set("repairLv", 1).Set("money", 10);
    return r;
}

const RowSchema& RefineSchema()
{
    // The 20 chances fill columns 3 to 22, the five material pairs 23 to 32, and "money" is at 33.
    static const RowSchema s = RowSchema(1).Col("type").Col("level").Cols("chance", 20).Skip(10).Col("money");
    return s;
}
RowWriter Refine(int iID)
{
    RowWriter r(RefineSchema());
    r.Id(iID).Set("type", 1).Set("level", 1);
    return r;
}

template <class Table> std::unique_ptr<Table> Load(const std::vector<RowWriter>& rows)
{
    auto pTable = std::make_unique<Table>();
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, rows));
    // The result is not checked, because many rows given here are meant to be refused; the tests
    // look at the single rows instead.
    pTable->LoadTable(pData.get());
    return pTable;
}
} // namespace

TEST(TSsSkillTable6Test, RecipeRowsAndTheRepairRule)
{
    DebugLogFile log;
    // Guards the column numbers used below; a column added or dropped in the schema would shift
    // them without any other sign.
    ASSERT_EQ(37, RecipeSchema().Width());
    std::vector<RowWriter> rows;
    rows.push_back(Recipe(3001)); // money only
    rows.push_back(Recipe(3002).Set("money", 0)); // costs nothing and repairs nothing
    // Part 0 is a real part, so a row that costs nothing passes with it, while -1 in the row
    // before does not.
    rows.push_back(Recipe(3003).Set("money", 0).Set("repairPart", 0));
    // Item 5 with amount 0 is no material: still a repair row that must name a part.
    rows.push_back(Recipe(3004).Set("money", 0).Set(MaterialColumn(0), "5").Set(MaterialColumn(0) + 1, "0"));
    // A product with an item needs an amount of at least 1. A material is treated differently in
    // this table: with amount 0 it just does not count.
    rows.push_back(Recipe(3005).Set(ProductColumn(0), "12").Set(ProductColumn(0) + 1, "0"));
    rows.push_back(Recipe(3006).Set(ProductColumn(1), "12").Set(ProductColumn(1) + 1, "3").Set(ProductColumn(1) + 2, "0.5"));
    // Product 4 has no item, yet its chance is still checked, and 1.5 is too high.
    rows.push_back(Recipe(3007).Set(ProductColumn(4) + 2, "1.5"));
    // One above the highest part accepted, as make type 3 is in the next row.
    rows.push_back(Recipe(3008).Set("repairPart", 256));
    rows.push_back(Recipe(3009).Set("makeType", 3));
    // One action point is cost enough to pass without money or a part.
    rows.push_back(Recipe(3010).Set("money", 0).Set("ap", 1).Set("level", 8).Set("optionRate", 1.0));
    // The content is the same as that of 3001, so it is the id alone that gets this row refused
    // here.
    rows.push_back(Recipe(6001));
    // A material with an amount also counts as cost. The last pair is used to show that all five
    // are looked at.
    rows.push_back(Recipe(3011).Set("money", 0).Set(MaterialColumn(4), "7").Set(MaterialColumn(4) + 1, "2"));
    auto p = Load<TSsSkillTable6>(rows);
    // 3010 and 3011 come after several refused rows, which shows that a refusal does not end the
    // load.
    for (int iID : {3001, 3003, 3006, 3010, 3011})
        EXPECT_NE(nullptr, p->Find(iID)) << iID;
    for (int iID : {3002, 3004, 3005, 3007, 3008, 3009, 6001})
        EXPECT_EQ(nullptr, p->Find(iID)) << iID;
    EXPECT_EQ(-1, p->Find(3001)->m_iRepairItemPart);
    EXPECT_EQ(10, p->Find(3001)->m_iInputMoney);
    EXPECT_EQ(12, p->Find(3006)->m_iOutputItemNo[1]);
    EXPECT_EQ(3, p->Find(3006)->m_iOutputItemAmount[1]);
    EXPECT_FLOAT_EQ(0.5f, p->Find(3006)->m_fProbability[1]);
    EXPECT_EQ(7, p->Find(3011)->m_iInputItemNo[4]);
    EXPECT_EQ(2, p->Find(3011)->m_iInputItemAmount[4]);
    EXPECT_STREQ("Stew", p->Find(3001)->m_sSkillName.c_str());
    const std::string sLog = log.Text();
    // The log quotes the failed condition as text. The repair rule fails through a constant 0, so
    // "0" is the whole text, and the line break pins that nothing follows it.
    EXPECT_NE(std::string::npos, sLog.find("TSsSkillTable6 row 3002 refused, check failed: 0\n"));
    EXPECT_NE(std::string::npos, sLog.find("TSsSkillTable6 row 3004 refused, check failed: 0\n"));
    EXPECT_NE(std::string::npos,
              sLog.find("TSsSkillTable6 row 3005 refused, check failed: m_iOutputItemAmount[i] >= 1 && "
                        "m_iOutputItemAmount[i] <= 65535"));
    EXPECT_NE(std::string::npos,
              sLog.find("row 3008 refused, check failed: m_iRepairItemPart >= -1 && m_iRepairItemPart <= 255"));
    EXPECT_NE(std::string::npos, sLog.find("row 3009 refused, check failed: m_iMakeType >= 0 && m_iMakeType <= 2"));
}

TEST(TSsSkillTable7Test, RefineRowsInBothTables)
{
    DebugLogFile log;
    ASSERT_EQ(34, RefineSchema().Width());
    std::vector<RowWriter> rows;
    // Type, level, the last chance and money are all at their highest accepted value.
    rows.push_back(Refine(6001).Set("type", 4).Set("level", 8).Set("chance", 19, "1").Set("money", 65535));
    rows.push_back(Refine(6002).Set("type", 5));
    rows.push_back(Refine(6003).Set("level", 9));
    // Here, unlike in the recipes, a material with an item and amount 0 is refused.
    rows.push_back(Refine(6004).Set(23, "9").Set(24, "0"));
    // Item 0 means no material, so its amount of 0 is fine and only the money, one above the
    // limit, can refuse the row.
    rows.push_back(Refine(6005).Set(23, "0").Set(24, "0").Set(33, "65536"));
    // Columns 31 and 32 are the last material pair, read back below as index 4.
    rows.push_back(Refine(6006).Set(31, "9").Set(32, "4"));
    auto p7 = Load<TSsSkillTable7>(rows);
    auto p10 = Load<TSsSkillTable10>(rows);
    // Both table types take the same rows under the same rules. The casts to the common base give
    // the list a single element type.
    for (auto* pTable : {static_cast<GUtTableLoader*>(p7.get()), static_cast<GUtTableLoader*>(p10.get())})
    {
        EXPECT_NE(nullptr, pTable->FindEntry(6001));
        EXPECT_NE(nullptr, pTable->FindEntry(6006));
        for (int iID : {6002, 6003, 6004, 6005})
            EXPECT_EQ(nullptr, pTable->FindEntry(iID)) << iID;
    }
    EXPECT_FLOAT_EQ(1.0f, p7->Find(6001)->m_fProbability[19]);
    EXPECT_EQ(4, p10->Find(6006)->m_iInputItemAmount[4]);
    const std::string sLog = log.Text();
    // The text has to match the condition exactly as the table writes it, including the 1.0f.
    EXPECT_NE(std::string::npos, sLog.find("TSsSkillTable7 row 6003 refused, check failed: m_iItemLv >= 1.0f && m_iItemLv <= 8"));
    EXPECT_NE(std::string::npos, sLog.find("TSsSkillTable10 row 6002 refused"));
    EXPECT_NE(std::string::npos,
              sLog.find("row 6004 refused, check failed: m_iInputItemAmount[i] >= 1 && m_iInputItemAmount[i] <= 65535"));
    EXPECT_NE(std::string::npos, sLog.find("row 6005 refused, check failed: m_iInputMoney >= 0 && m_iInputMoney <= 65535"));
}

TEST(TSsRepairTableTest, CostsByClassAndTheAccessors)
{
    const RowSchema schema = RowSchema(1).Col("cost");
    RowWriter r1(schema), r2(schema);
    r1.Id(3).Set("cost", 120);
    // The repair table sets no lower limit, so a negative cost is kept as it is.
    r2.Id(4).Set("cost", -5);
    auto p = Load<TSsRepairTable>({r1, r2});
    EXPECT_EQ(120, p->Find(3)->m_iRepairCost);
    EXPECT_EQ(-5, p->Find(4)->m_iRepairCost);

    // Holds only while no earlier test leaves its tables loaded, which is why tests that fill the
    // statics release them.
    EXPECT_EQ(nullptr, GetSkillTable6());
    EXPECT_EQ(nullptr, GetRepairTable());
    // Ownership moves to the static, and p is null from here on.
    TSsSkillSystem::ms_pRepairTable = p.release();
    // Empty tables are enough, since the accessors are only compared by pointer.
    TSsSkillSystem::ms_pSkillTable6 = new TSsSkillTable6;
    TSsSkillSystem::ms_pSkillTable7 = new TSsSkillTable7;
    TSsSkillSystem::ms_pSkillTable10 = new TSsSkillTable10;
    EXPECT_EQ(TSsSkillSystem::ms_pRepairTable, GetRepairTable());
    EXPECT_EQ(TSsSkillSystem::ms_pSkillTable6, GetSkillTable6());
    EXPECT_EQ(TSsSkillSystem::ms_pSkillTable7, GetSkillTable7());
    EXPECT_EQ(TSsSkillSystem::ms_pSkillTable10, GetSkillTable10());
    TSsSkillSystem::ReleaseTables();
    EXPECT_EQ(nullptr, GetRepairTable());
    EXPECT_EQ(nullptr, GetSkillTable10());
}
