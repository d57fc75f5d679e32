// The system menu drawn by the OpenGL backend at 800 x 600 in site-login mode and read back: six button
// rows and the empty seventh row where only the background shows. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Character/TCtUiGameSystem.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Platform/PfGlDevice.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32_t kBackground = 0x3060A0u;
constexpr uint32_t kButton = 0x20B040u;

// The background picture at its opacity 0.8 over what was there.
bool IsBackground(uint32_t u, uint32_t uUnder)
{
    return qmtest::IsBlendOf(u, kBackground, uUnder, 0.8);
}

class TCtUiGameSystemUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(800, 600));
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        CParameter::GetParameter().mIsSiteID = true;
    }
    void TearDown() override
    {
        CParameter::GetParameter().Clear();
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        m_Gl.Stop();
    }

    int m_iSavedX = g_iResolutionX;
    int m_iSavedY = g_iResolutionY;
    FakeClock m_Clock;
    qmtest::GlUiWorld m_Gl;
};
} // namespace

TEST_F(TCtUiGameSystemUnderX, SixButtonRowsAndTheEmptySeventhRowReachTheScreen)
{
    TempFolder folder;
    // The button: three frames of 78 x 18 stacked.
    qmtest::WriteSolidPictures(folder, {{"uisybg00", 112, 180, kBackground}, {"uisybu01", 78, 54, kButton}});
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());
    {
        TCtUiGameSystem menu(nullptr);
        ASSERT_EQ(344, menu.LX());
        ASSERT_EQ(210, menu.LY());
        menu.ShowUi();
        ASSERT_TRUE(menu.IsVisible());
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "menu.png");
        world.SwapBuffers();
        ASSERT_EQ(800, shot.iWidth) << shot.sError;
        const uint32_t uClear = shot.Pixel(300, 240);
        // Each of the six rows mostly shows the button picture (the caption takes some of it).
        for (int iRow = 0; iRow < 6; ++iRow)
        {
            SCOPED_TRACE(iRow);
            int iButton = 0;
            for (int y = 210 + 24 + 18 * iRow; y < 210 + 42 + 18 * iRow; ++y)
                for (int x = 344 + 17; x < 344 + 17 + 78; ++x)
                    iButton += shot.Pixel(x, y) == kButton;
            EXPECT_GT(iButton, 78 * 18 / 2);
        }
        // The seventh row (y 132 to 149 in the window) is background only.
        for (int y = 210 + 132; y < 210 + 150; y += 4)
            for (int x = 344 + 17; x < 344 + 95; x += 7)
                EXPECT_TRUE(IsBackground(shot.Pixel(x, y), uClear))
                    << std::hex << shot.Pixel(x, y) << " at " << std::dec << x << "," << y;
        EXPECT_TRUE(IsBackground(shot.Pixel(344 + 5, 210 + 100), uClear));
    }
}
