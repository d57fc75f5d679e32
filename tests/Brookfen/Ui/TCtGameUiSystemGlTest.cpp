// The built game UI system drawn by the OpenGL backend at 1024 x 768 and read back, with solid pictures of
// our own for the closed repair and refine screens' backgrounds: where those screens lie (top left) the
// window shows the background, as it does where no screen is. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/TCtGameUiSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(TCtGameUiSystemUnderX, TheClosedRepairAndRefineScreensLeaveTheTopLeftCornerEmpty)
{
    std::string sWhy;
    if (!Pf::IsGlRenderAvailable(&sWhy))
        GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
    qmtest::GlUiWorld gl;
    ASSERT_TRUE(gl.Start(1024, 768));
    {
        TempFolder folder;
        qmtest::WriteSolidPictures(folder, {{"uirpbg00", 314, 272, 0xE0C020u},
                                            {"ui_repairnpc", 314, 272, 0xE0C020u},
                                            {"uirbbg00", 314, 272, 0xE0C020u},
                                            {"uisybu01", 314, 272, 0xE0C020u}});
        LFnGameWorld world;
        world.SetObjectID(gl.GetWorld());
        world.SetImagePath(folder.Path().c_str());
        TCtCommonData data;
        TCtCommonData* pSavedData = g_pCommonData;
        const int iSavedX = g_iResolutionX, iSavedY = g_iResolutionY;
        g_pCommonData = &data;
        g_iResolutionX = 1024;
        g_iResolutionY = 768;
        {
            TCtGameUiSystem ui(nullptr, 1024, 768);
            ui.CreateAllUI(0);
            ui.CreateAllUI(1);
            GUiSystem::Render2DGameWorld(TRUE);
            qmtest::PngImage shot = gl.Screenshot(folder / "built.png");
            world.SwapBuffers();
            ASSERT_EQ(1024, shot.iWidth) << shot.sError;
            const uint32_t uEmpty = shot.Pixel(700, 300);
            for (auto [x, y] : {std::pair{150, 120}, {300, 210}, {100, 260}})
                EXPECT_EQ(uEmpty, shot.Pixel(x, y)) << x << "," << y << " " << std::hex << shot.Pixel(x, y);
        }
        g_pCommonData = pSavedData;
        g_iResolutionX = iSavedX;
        g_iResolutionY = iSavedY;
    }
    gl.Stop();
}
