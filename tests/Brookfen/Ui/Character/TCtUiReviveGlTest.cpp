// The death dialog drawn by the OpenGL backend at 800 x 600 and read back: its background picture and a
// choice button where the layout puts them. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Character/TCtUiRevive.h"

#include "Platform/PfGlDevice.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32_t kWindow = 0x402020u;
constexpr uint32_t kBackground = 0x3060A0u;
constexpr uint32_t kButton = 0x20B040u;

// The window's own picture, at its opacity 0.8, over the background picture of the same layer.
bool IsDialogBody(uint32_t u)
{
    return qmtest::IsBlendOf(u, kWindow, kBackground, 0.8, 1.5);
}

class TCtUiReviveUnderX : public qmtest::GlUiTest
{
  protected:
    FakeClock m_Clock;
};
} // namespace

TEST_F(TCtUiReviveUnderX, TheDialogsBackgroundAndButtonsReachTheScreen)
{
    TempFolder folder;
    folder.Write("uidie188x136_00.bmp", qmtest::SolidBmp(188, 136, kWindow));
    folder.Write("uidie188x136_01.bmp", qmtest::SolidBmp(188, 136, kBackground));
    // Three frames of 94 x 18 stacked.
    folder.Write("uidie94x54bu.bmp", qmtest::SolidBmp(94, 54, kButton));
    m_Gl.SetImagePath(folder.Path());
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    {
        TCtUiRevive dialog(800, 600, nullptr);
        dialog.ShowUi();
        ASSERT_TRUE(dialog.IsVisible());
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "revive.png");
        world.SwapBuffers();
        ASSERT_EQ(800, shot.iWidth) << shot.sError;
        // The dialog covers (306, 232) .. (493, 367); the continue button (354, 265) .. (447, 282).
        EXPECT_TRUE(IsDialogBody(shot.Pixel(316, 242))) << std::hex << shot.Pixel(316, 242);
        int iButton = 0;
        for (int y = 265; y < 265 + 18; ++y)
            for (int x = 354; x < 354 + 94; ++x)
                iButton += shot.Pixel(x, y) == kButton;
        // The caption takes some of it; most of the key shows its picture.
        EXPECT_GT(iButton, 94 * 18 / 2);
        EXPECT_TRUE(IsDialogBody(shot.Pixel(316, 300))) << std::hex << shot.Pixel(316, 300);
        // Outside the dialog the clear colour.
        EXPECT_FALSE(IsDialogBody(shot.Pixel(300, 242)));
    }
}
