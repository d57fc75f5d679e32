// The combat HUD drawn for real at 1024 x 768 by the OpenGL backend, with solid pictures of our own: the
// own HP bar over its background and the status column's first and ninth places. The back buffer is saved
// as PNG and read back. Runs only where OpenGL can be had.
#include "Brookfen/Ui/Hud/TCtUiFighting.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Colours as 0xRRGGBB.
constexpr uint32_t kBarBack = 0x303030u;
constexpr uint32_t kHP = 0xD02020u;
constexpr uint32_t kMP = 0x2040D0u;
constexpr uint32_t kBuff = 0x40C060u;
} // namespace

TEST(FightingHudUnderX, TheOwnHPBarAndTheStatusColumnLandWhereTheyBelong)
{
    std::string sWhy;
    if (!Pf::IsGlRenderAvailable(&sWhy))
        GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
    FakeClock clock;
    qmtest::GlUiWorld gl;
    ASSERT_TRUE(gl.Start(kWidth, kHeight));
    const int iSavedX = g_iResolutionX, iSavedY = g_iResolutionY;
    g_iResolutionX = kWidth;
    g_iResolutionY = kHeight;
    {
        TempFolder folder;
        qmtest::WriteSolidPictures(folder, {
                                               {"mainbar05", 48, 6, kBarBack},
                                               {"mainbar03", 48, 6, kHP},
                                               {"mainbar04", 48, 6, kMP},
                                               {"buff1", 28, 28, kBuff},
                                           });
        LFnGameWorld world;
        world.SetObjectID(gl.GetWorld());
        world.SetImagePath(folder.Path().c_str());

        auto pHud = std::make_unique<TCtUiFighting>(0, 0, 0, 0, GUtString(""), GUiColor(255, 0, 255), FALSE,
                                                    TRUE, nullptr);
        // Without a 3D control the bars keep the place given here; the gauge is about half full (15 of 31).
        pHud->OwnHPBar()->MoveTo(400, 300);
        pHud->OwnMPBar()->MoveTo(400, 307);
        pHud->SetFirstGauge(15);
        pHud->SetSecondGauge(31);
        GUiView* pFirst = nullptr;
        GUiView* pNinth = nullptr;
        pHud->CreateStatusIcon(pFirst, 0, GUtString("buff1"));
        pHud->CreateStatusIcon(pNinth, 8, GUtString("buff1"));

        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = gl.Screenshot(folder / "hud.png");
        world.SwapBuffers();
        ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;

        // The HP bar's 48 x 6 rectangle: the red part from its left, the background after it.
        for (int y : {300, 305})
        {
            EXPECT_EQ(kHP, shot.Pixel(402, y)) << y << std::hex << " got " << shot.Pixel(402, y);
            EXPECT_EQ(kBarBack, shot.Pixel(445, y)) << y << std::hex << " got " << shot.Pixel(445, y);
        }
        EXPECT_EQ(kMP, shot.Pixel(445, 310)) << std::hex << shot.Pixel(445, 310);
        EXPECT_NE(kHP, shot.Pixel(402, 306)) << std::hex << shot.Pixel(402, 306);

        // Status icons at 0.8 opacity: (992, 162)-(1019, 189) and the ninth one column left, at (960, 162).
        const uint32_t uUnder = shot.Pixel(1021, 175);
        const uint32_t uIcon = qmtest::BlendRgb(kBuff, uUnder, 0.8f);
        for (auto [x, y] :
             {std::pair{992, 162}, std::pair{1019, 189}, std::pair{960, 162}, std::pair{987, 189}})
            EXPECT_TRUE(qmtest::NearRgb(uIcon, shot.Pixel(x, y)))
                << x << "," << y << std::hex << " got " << shot.Pixel(x, y);
        for (auto [x, y] :
             {std::pair{991, 175}, std::pair{1020, 175}, std::pair{1000, 161}, std::pair{1000, 190}})
            EXPECT_FALSE(qmtest::NearRgb(uIcon, shot.Pixel(x, y))) << x << "," << y;
        delete pFirst;
        delete pNinth;
        pHud.reset();
    }
    g_iResolutionX = iSavedX;
    g_iResolutionY = iSavedY;
    gl.Stop();
}
