// The money bank and the pay menu drawn by the OpenGL backend at 800 x 600 and read back: each window's
// background where its centred layout puts it, the menu's three buttons. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Trade/TCtUiMoneyBank.h"
#include "Brookfen/Ui/Trade/TCtUiPayMenu.h"

#include "KLib/UI/GUiSystem.h"
#include "Platform/PfGlDevice.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The fills differ from each other, so a pixel read back tells which picture it came from; kKey
// goes only into the pictures whose names end in 90.
constexpr uint32_t kBank = 0x2040E0u;
constexpr uint32_t kMenu = 0xC08020u;
constexpr uint32_t kButton = 0x20B040u;
constexpr uint32_t kKey = 0xFF00FFu;

class PayScreensUnderX : public qmtest::GlUiTest
{
  protected:
    // The screen drawn alone and read back.
    qmtest::PngImage Shot(const std::string& sFile)
    {
        GUiSystem::Render2DGameWorld(TRUE);
        // The frame is read before SwapBuffers, since OpenGL leaves the back buffer undefined
        // after a swap.
        qmtest::PngImage shot = m_Gl.Screenshot(m_Folder / sFile);
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SwapBuffers();
        return shot;
    }
    TempFolder m_Folder;
};
} // namespace

TEST_F(PayScreensUnderX, TheBanksBackgroundFillsItsCentredWindowOnly)
{
    qmtest::WriteSolidPictures(m_Folder, {{"uimoneybankbg", 262, 142, kBank}, {"uimoneybankbg90", 262, 142, kKey}});
    m_Gl.SetImagePath(m_Folder.Path());
    TCtUiMoneyBank bank(800, 600, GUiColor_Purple, TRUE, FALSE, nullptr);
    bank.OpenBank(GUtString("123"));
    ASSERT_TRUE(bank.IsVisible());
    // Centring the 262 x 142 picture gives (800 - 262) / 2 = 269 and (600 - 142) / 2 = 229, so the
    // window covers (269, 229) .. (530, 370).
    ASSERT_EQ(269, bank.LX());
    ASSERT_EQ(229, bank.LY());
    qmtest::PngImage shot = Shot("bank.png");
    ASSERT_EQ(800, shot.iWidth) << shot.sError;
    // A point outside the window gives the colour behind it, the second half of each blend check
    // below.
    const uint32_t uClear = shot.Pixel(100, 100);
    ASSERT_NE(kBank, uClear);
    // One point just inside the upper left corner, one down the left side and one just inside the
    // lower right corner.
    for (const auto& p : {std::pair<int, int>{270, 230}, {275, 330}, {525, 365}})
        EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(p.first, p.second), kBank, uClear))
            << p.first << "," << p.second << " " << std::hex << shot.Pixel(p.first, p.second);
    // Diagonally one pixel beyond each corner: 268 = 269 - 1 and 531 = 269 + 262.
    EXPECT_EQ(uClear, shot.Pixel(268, 228)) << std::hex << shot.Pixel(268, 228);
    EXPECT_EQ(uClear, shot.Pixel(531, 371)) << std::hex << shot.Pixel(531, 371);
}

TEST_F(PayScreensUnderX, TheMenuShowsItsThreeButtonsOverItsBackground)
{
    // Three frames of 130 x 18 stacked.
    qmtest::WriteSolidPictures(m_Folder, {{"uipaymenu00", 148, 120, kMenu},
                                          {"uipaymenu90", 148, 120, kKey},
                                          {"uiwidebutton", 130, 54, kButton}});
    m_Gl.SetImagePath(m_Folder.Path());
    TCtUiPayMenu menu(800, 600, GUiColor_Purple, TRUE, FALSE, nullptr);
    menu.OnUiOpen();
    ASSERT_TRUE(menu.IsVisible());
    // Centred again: (800 - 148) / 2 = 326 and (600 - 120) / 2 = 240.
    ASSERT_EQ(326, menu.LX());
    ASSERT_EQ(240, menu.LY());
    qmtest::PngImage shot = Shot("menu.png");
    ASSERT_EQ(800, shot.iWidth) << shot.sError;
    const uint32_t uClear = shot.Pixel(100, 100);
    // Left of the buttons, which start at x = 335, and below the last one, which ends at y = 335,
    // but still inside the window, whose last row is 359.
    EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(328, 350), kMenu, uClear)) << std::hex << shot.Pixel(328, 350);
    // The buttons cover (335, 270 + 24 i) .. (464, 287 + 24 i); the captions take some of each.
    for (int i = 0; i < 3; ++i)
    {
        int iButton = 0;
        // Only exact matches count, so a blended button would fail. Were all 54 rows of the
        // picture drawn instead of one 18-row frame, the first button would reach y = 323 and
        // cover the gap point at y = 290.
        for (int y = 270 + 24 * i; y < 288 + 24 * i; ++y)
            for (int x = 335; x < 335 + 130; ++x)
                iButton += shot.Pixel(x, y) == kButton;
        EXPECT_GT(iButton, 130 * 18 / 2) << "button " << i << std::hex << " " << shot.Pixel(340, 275 + 24 * i);
        // Between two buttons the background.
        EXPECT_TRUE(qmtest::BlendedAt80(shot.Pixel(400, 290 + 24 * i), kMenu, uClear))
            << i << " " << std::hex << shot.Pixel(400, 290 + 24 * i);
    }
    // The columns just left and right of the first button, 335 - 1 and 335 + 130, bound its width.
    EXPECT_NE(kButton, shot.Pixel(334, 275));
    EXPECT_NE(kButton, shot.Pixel(465, 275));
}
