/*
 * Checks how a creature's row of ten sounds is loaded from a table and how its index is guarded.
 * One test builds a row, loads it and looks it up by id; the other fills an entry by hand. A
 * refused index must give 0 and a log line naming creature and index.
 */
#include "Brookfen/Creature/TCtCreatureSoundTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "KLib/Utility/GUtTable.h"
#include "support/ReportCapture.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"

namespace
{
TEST(TCtCreatureSoundTable, TenSoundsFromColumnOne)
{
    static const qmtest::RowSchema schema = qmtest::RowSchema(1).Cols("m_iaSound", 10);
    qmtest::RowWriter row(schema);
    row.Id(3001);
    for (int i = 0; i < 10; ++i)
        row.Set("m_iaSound", i, 500 + i);
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(1, {row}));
    TCtCreatureSoundTable table;
    ASSERT_TRUE(table.LoadTable(pData.get()));
    const auto* p = static_cast<const TCtCreatureSoundTableEntry*>(table.FindEntry(3001));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p->GetSound(i), 500 + i) << i;
}

TEST(TCtCreatureSoundTable, IndexOutsideTheTenSoundsIsRefusedWithALogLine)
{
    TCtCreatureSoundTableEntry e;
    e.m_iEntryID = 8;
    e.m_iaSound[9] = 77;
    // -1 and 10 lie just outside the range on either side; 9, read after the loop, is the last
    // valid index.
    for (int iIdx : {-1, 10, 1000})
    {
        qmtest::ReportCapture log;
        EXPECT_EQ(e.GetSound(iIdx), 0) << iIdx;
        EXPECT_TRUE(log.Contains("creature 8 index " + std::to_string(iIdx) +
                                 " refused, check failed: iIdx >= 0 && iIdx < 10"))
            << log.All();
    }
    EXPECT_EQ(e.GetSound(9), 77);
}
} // namespace
