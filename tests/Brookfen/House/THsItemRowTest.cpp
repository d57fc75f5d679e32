// The named item-row columns a house item reads, over rows written by our own writer.
#include "Brookfen/House/THsItemRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Utility/GUtTable.h"
#include "support/HouseWorld.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"

using namespace qmtest;

TEST(THsItemRowTest, KindPointsLimitBoundScriptAndSpecialFurniture)
{
    // The set values all differ (3, 9, 2, 1, "well", 250, 17), so a reader bound to a neighbouring
    // column fails its own check. Row 2001 repeats only the part, which leaves the skill as the
    // difference between the two rows.
    std::vector<RowWriter> rows = {
        ValidItem(2000)
            .Set("m_iHsSpFunction", 3)
            .Set("m_iHsLockNum", 9)
            .Set("m_iHsLocation", 2)
            .Set("m_baHsFlag", 1, 1)
            .Set("m_sText5", "well")
            .Set("m_iPart", 250)
            .Set("m_iUseAttackSkill", 17),
        ValidItem(2001).Set("m_iPart", 250),
    };
    std::unique_ptr<GUtTableListData> pRows(MakeRowTable(0, rows));
    TIsItemTable table;
    ASSERT_TRUE(table.LoadTable(pRows.get()));
    const auto* pRow = table.Find(2000);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(3, HsRowKind(*pRow));
    EXPECT_EQ(9, HsRowPoints(*pRow));
    EXPECT_EQ(2, HsRowPlaceLimit(*pRow));
    EXPECT_EQ(1, HsRowBoundFlag(*pRow));
    EXPECT_EQ(GUtString("well"), HsRowScript(*pRow));
    EXPECT_EQ(17, HsRowSkill(*pRow));
    // Needs part 250 and a skill together: row 2000 has 250 and 17, row 2001 has 250 alone and is
    // refused below.
    EXPECT_TRUE(HsRowIsSpecialFurniture(*pRow));
    // The furniture part without a skill is plain furniture.
    const auto* pPlain = table.Find(2001);
    ASSERT_NE(nullptr, pPlain);
    EXPECT_EQ(0, HsRowBoundFlag(*pPlain));
    EXPECT_FALSE(HsRowIsSpecialFurniture(*pPlain));
}

TEST(THsItemRowTest, RowsAreFoundInTheCommonItemTable)
{
    // HsFindItemRow takes no table argument. The world is built for the shared item rows it puts
    // in place and must stay alive while they are read.
    house::HouseWorld world;
    const TIsItemTableEntry* pLamp = HsFindItemRow(house::kLamp);
    ASSERT_NE(nullptr, pLamp);
    EXPECT_EQ(GUtString("lampmod"), HsRowScript(*pLamp));
    EXPECT_EQ(3, HsRowPoints(*pLamp));
    // An unknown number gives null, not a default row, so callers have to test the pointer before
    // reading columns.
    EXPECT_EQ(nullptr, HsFindItemRow(4242));
}
