// The player host's typed calls to the treasure box inside the game stage's real screens: the own player's
// look reaches the box's preview at once while it shows in preview mode, else when it is next entered, and
// the page is rebuilt from the mall storage either way.
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "KLib/UI/GUiTouch.h"
#include "support/TradeScreenFixtures.h"

#include <gtest/gtest.h>

namespace
{
class BoxFromPlayerTest : public qmtest::TradeScreenTest
{
  protected:
    TCtUiTreasureBox& Box() { return *Screen<TCtUiTreasureBox>(TCtUiTreasureBox::kScreenID); }
    void Store(int iID, int iColumn)
    {
        TIsItemRecord r;
        r.m_iOwnerOID = kOwnID;
        r.m_iUniqueID = iID;
        r.m_iItemNo = kMarket;
        r.m_iCount = 1;
        r.m_iEnduring = 10;
        r.m_iColumn = iColumn;
        m_Factory.m_pItems->GetItemMap().Add(r);
    }
};
} // namespace

TEST_F(BoxFromPlayerTest, TheOwnLookReachesThePreviewAtOnceOnlyInPreviewMode)
{
    TCtPlayerHost& host = TCtPlayerHost::Get();
    ASSERT_EQ(1, Box().IsPreviewDirty());
    Box().ShowUi();
    ASSERT_EQ(1, Box().IsBoxMode());
    EXPECT_TRUE(Box().GetCells().empty());

    // Box mode: the preview waits, the page shows what the storage holds now.
    Store(901, 0);
    host.RefreshTreasureBox();
    EXPECT_EQ(1, Box().IsPreviewDirty());
    EXPECT_EQ(1u, Box().GetCells().size());

    // Preview mode: the preview takes the look at once; the cells stay hidden.
    Box().OnLClick(Box().GetPreviewButton());
    ASSERT_EQ(0, Box().IsBoxMode());
    Box().SetPreviewDirty(1);
    Store(902, 2);
    host.RefreshTreasureBox();
    EXPECT_EQ(0, Box().IsPreviewDirty());
    ASSERT_EQ(2u, Box().GetCells().size());
    for (const TCtUiItemSlot& cell : Box().GetCells())
        EXPECT_FALSE(cell.pView->IsVisible());

    // Hidden: only marked.
    Box().CloseUi();
    host.RefreshTreasureBox();
    EXPECT_EQ(1, Box().IsPreviewDirty());
}
