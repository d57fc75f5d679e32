// The equipment screen drawn by the OpenGL backend at 1024 x 768 and read back: a worn 2 x 2 item's icon in
// its slot and the back view beside it. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Character/TCtUiEquipment.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfGlDevice.h"
#include "engine/world/LFnGameWorld.h"
#include "support/CharacterScreenFixtures.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// Plain colours written as 0xRRGGBB. The three differ in each channel, so a single pixel tells
// which picture it came from.
constexpr uint32_t kScreenImage = 0x402020u;
constexpr uint32_t kBackImage = 0x3060A0u;
constexpr uint32_t kIcon = 0x20B040u;
constexpr int kHelm = 5001;

// Draws the screen into a real OpenGL window and reads the pixels back. TearDown runs after a
// skipped SetUp as well, so Stop is then called on a world that was not started.
class TCtUiEquipmentUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(1024, 768));
    }
    void TearDown() override { m_Gl.Stop(); }

    FakeClock m_Clock;
    qmtest::GlUiWorld m_Gl;
};

// The screen's own picture at its opacity 0.8 over the back view, as the toolkit draws a window over its
// children of the same layer.
bool IsBackViewUnderScreen(uint32_t u)
{
    // Each channel is checked by itself: red 0.8 * 64 + 0.2 * 48 = 60.8, green 44.8, blue 57.6.
    // The margin of 1.5 allows for rounding while blending.
    for (int iShift : {16, 8, 0})
    {
        const double dTop = (kScreenImage >> iShift) & 0xFF, dUnder = (kBackImage >> iShift) & 0xFF;
        if (std::abs(static_cast<double>((u >> iShift) & 0xFF) - (0.8 * dTop + 0.2 * dUnder)) > 1.5)
            return false;
    }
    return true;
}

// Counts exact matches. The rectangle is not clipped to the picture, so the caller has to keep it
// inside.
int Count(const qmtest::PngImage& shot, int iX, int iY, int iW, int iH, uint32_t uColour)
{
    int n = 0;
    for (int y = iY; y < iY + iH; ++y)
        for (int x = iX; x < iX + iW; ++x)
            n += shot.Pixel(x, y) == uColour;
    return n;
}
} // namespace

// The icon has to cover more than nine tenths of its slot, that is more than 2822 of the 3136
// pixels.
TEST_F(TCtUiEquipmentUnderX, AWornItemsIconFillsItsSlotBesideTheBackView)
{
    TempFolder folder;
    folder.Write("uipebg00_1.bmp", qmtest::SolidBmp(424, 472, kScreenImage));
    folder.Write("uipebg90_0.bmp", qmtest::SolidBmp(424, 472, kBackImage));
    // 56 x 56 is two cells of 28 pixels each way, the size of the 2 x 2 item below, so the icon
    // fits its slot without scaling.
    folder.Write("helm.bmp", qmtest::SolidBmp(56, 56, kIcon));
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());
    qmtest::ScreenStageFactory factory;
    qmtest::MessageUiSystem ui(1024, 768);
    qmtest::StageOverUi stage(ui, &factory);
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
        0, {qmtest::ValidItem(kHelm).Set("m_iWidth", 2).Set("m_iHeight", 2).Set("m_sIconName", "helm")}));
    ASSERT_TRUE(stage.Data().m_ItemTable.LoadTable(pRows.get()));
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iEquipItemNo[0] = kHelm;
    pMe->GetPersonalAttrObj()->m_iEquipID[0] = 7000;
    // Some durability is left, so no mask for a broken item covers the icon's colour.
    pMe->GetPersonalAttrObj()->m_iEquipEnduring[0] = 10;
    ASSERT_TRUE(factory.m_pPlayers->SetMe(pMe));
    {
        // Lives in a block of its own, so the screen is destroyed before the stage, the UI system
        // and the world it was drawn with.
        TCtUiFashion screen(GUiColor(255, 0, 255), TRUE, TRUE, nullptr);
        screen.ShowUi();
        ASSERT_TRUE(screen.IsVisible());
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "equipment.png");
        // Swapped after the shot, because the contents of a back buffer need not survive a swap.
        world.SwapBuffers();
        ASSERT_EQ(1024, shot.iWidth) << shot.sError;
        // Human slot 0 at (328, 99) of the screen at (0, 210).
        EXPECT_GT(Count(shot, 328, 309, 56, 56, kIcon), 56 * 56 * 9 / 10) << std::hex << shot.Pixel(350, 330);
        // Starts at 388, four pixels right of the icon's edge at 328 + 56 = 384, so an icon drawn
        // too wide would show up here.
        EXPECT_EQ(0, Count(shot, 328 + 60, 309, 20, 20, kIcon));
        // (10, 300) is (10, 90) within the screen, well away from the slot.
        EXPECT_TRUE(IsBackViewUnderScreen(shot.Pixel(10, 300))) << std::hex << shot.Pixel(10, 300);
    }
}
