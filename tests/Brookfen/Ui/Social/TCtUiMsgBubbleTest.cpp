#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"

#include <gtest/gtest.h>

TEST(TCtUiMsgBubbleTest, PassesOverNoBubblesLeaveNoneShown)
{
    TCtUiMsgBubble::UpdateAllBubbles(3);
    TCtUiMsgBubble::HideAllBubbles();
    TCtUiMsgBubble::ClearAllBubbles();
    TCtUiMsgBubble::UpdateAllBubbles(0);
    EXPECT_EQ(TCtUiMsgBubble::GetShownCount(), 0);

    UpdateEMBubbles(3);
    HideAllEMBubbles();
    ClearEMBubbles();
    UpdateEMBubbles(0);
    EXPECT_EQ(GetShownEMBubbleCount(), 0);
}
