#include "Brookfen/Ui/Craft/TCtItemRepairRow.h"

#include "Brookfen/Item/TIsItemTable.h"
#include "support/ItemRows.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The id for a row of that part code and level, read by the item row's own parser.
uint32_t RowId(int iPart, int iLevel)
{
    qmtest::RowWriter w = qmtest::ValidItem(1000).Set("m_iPart", iPart).Set("m_iItemLV", iLevel);
    TIsItemTableEntry row;
    row._UpdateByString(w.Cells());
    EXPECT_EQ(iPart, row.m_iPart);
    EXPECT_EQ(iLevel, row.m_iItemLV);
    uint32_t uId = 12345;
    GetItemRepairRowId(&row, &uId);
    return uId;
}
} // namespace

TEST(ItemRepairRowTest, LevelsAndPartCodesChooseTheRow)
{
    const int kParts[] = {0, 1, 2, 5, 6, 7, 52, 66, 67, 71, 81, 100};
    // Levels 5 and 6 name rows for some part codes only; every other pair not listed gives 0.
    const std::map<std::pair<int, int>, uint32_t> kLevel56 = {
        {{5, 0}, 3098},  {{5, 2}, 3099},  {{5, 5}, 3102},  {{5, 52}, 3108}, {{5, 66}, 3122},
        {{5, 71}, 3123}, {{6, 0}, 3103},  {{6, 2}, 3104},  {{6, 5}, 3107},  {{6, 52}, 3124},
        {{6, 66}, 3138}, {{6, 71}, 3139},
    };
    for (int iLevel = -1; iLevel <= 7; ++iLevel)
        for (int iPart : kParts)
        {
            uint32_t uWant = 0;
            const bool bListedPart = iPart != 100;
            if (iLevel >= 1 && iLevel <= 4 && bListedPart)
                uWant = 3093 + iLevel;
            else if (iLevel == 5 || iLevel == 6)
            {
                auto it = kLevel56.find({iLevel, iPart});
                uWant = it == kLevel56.end() ? 0 : it->second;
            }
            EXPECT_EQ(uWant, RowId(iPart, iLevel)) << "level " << iLevel << " part " << iPart;
        }
}

TEST(ItemRepairRowTest, TheMiddlePartCodesOfLevelsFiveAndSixCountOnFromTheirFirstRow)
{
    EXPECT_EQ(3100u, RowId(3, 5));
    EXPECT_EQ(3101u, RowId(4, 5));
    EXPECT_EQ(3115u, RowId(59, 5));
    EXPECT_EQ(3105u, RowId(3, 6));
    EXPECT_EQ(3131u, RowId(59, 6));
    // Category 5 and the last category-1 codes have rows only for levels 1-4.
    EXPECT_EQ(0u, RowId(8, 5));
    EXPECT_EQ(0u, RowId(84, 6));
    EXPECT_EQ(0u, RowId(68, 6));
    EXPECT_EQ(3097u, RowId(84, 4));
}

TEST(ItemRepairRowTest, ANullRowGivesNoRow)
{
    uint32_t uId = 77;
    GetItemRepairRowId(nullptr, &uId);
    EXPECT_EQ(0u, uId);
}
