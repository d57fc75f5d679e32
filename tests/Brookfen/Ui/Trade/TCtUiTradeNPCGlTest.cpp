// The NPC trade screen drawn by the OpenGL backend at 800 x 600 and read back: an item's icon on its cell
// and the page buttons of the pages in use. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"

#include "KLib/UI/GUiTouch.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/StageFixtures.h"
#include "support/CharacterScreenFixtures.h"
#include "support/TempFolder.h"
#include "KLib/Utility/GUtTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kPageColour = 0x20C040u;

class TCtUiTradeNPCUnderX : public qmtest::GlUiTest
{
};
} // namespace

TEST_F(TCtUiTradeNPCUnderX, AnIconSitsOnItsCellAndOnlyThePagesInUseHaveButtons)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {{"red", 28, 28, kRed},
                                        {"uibpt100", 26, 20, kPageColour},
                                        {"uibpt200", 26, 20, kPageColour},
                                        {"uibpt300", 26, 20, kPageColour}});
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());

    qmtest::MessageUiSystem ui(800, 600);
    qmtest::StageOverUi stage(ui);
    {
        qmtest::RowWriter row = qmtest::ValidItem(6001)
                                    .Set("m_iPart", 255)
                                    .Set("m_iMaxStacks", 20)
                                    .Set("m_sIconName", "red")
                                    .Set("m_iCost", 10);
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {row}));
        ASSERT_TRUE(stage.Data().m_ItemTable.LoadTable(pRows.get()));
    }
    TIsItemList goods(2);
    goods[0].m_iItemNo = 6001;
    goods[0].m_iCount = 1;
    goods[0].m_iEnduring = 10;
    goods[1] = goods[0];
    goods[1].m_iPage = 1;
    {
        TCtUiTradeNPC screen(800, 600, nullptr);
        EXPECT_EQ(203, screen.LX());
        EXPECT_EQ(99, screen.LY());
        screen.OpenTrade(&goods, nullptr, nullptr, TCtUiTradeNPC::kBuy, TRUE, FALSE);
        ASSERT_TRUE(screen.IsVisible());
        ASSERT_EQ(1u, screen.GetCells().size());
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "trade.png");
        world.SwapBuffers();
        ASSERT_EQ(800, shot.iWidth) << shot.sError;
        // The cell (0, 0) of the grid at (210, 39) in the window.
        EXPECT_EQ(kRed, shot.Pixel(427, 152)) << std::hex << shot.Pixel(427, 152);
        EXPECT_EQ(kRed, shot.Pixel(413, 138)) << std::hex << shot.Pixel(413, 138);
        EXPECT_NE(kRed, shot.Pixel(442, 152));
        // Page buttons 28 apart from (212, 18): the first two pages have goods, the third none.
        EXPECT_EQ(kPageColour, shot.Pixel(415, 117)) << std::hex << shot.Pixel(415, 117);
        EXPECT_EQ(kPageColour, shot.Pixel(443, 117)) << std::hex << shot.Pixel(443, 117);
        EXPECT_NE(kPageColour, shot.Pixel(471, 117)) << std::hex << shot.Pixel(471, 117);
    }
}
