// The limit gauge drawn for real at 1024 x 768 by the OpenGL backend with solid pictures of our own (the
// overlays in the colour key), read back from the back buffer. Runs only where OpenGL can be had.
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/CharacterScreenFixtures.h"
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
constexpr uint32_t kBar = 0x2060E0u;
constexpr uint32_t kKey = 0xFF00FFu;
} // namespace

TEST(LimitGaugeUnderX, HalfTheFormExperienceFillsHalfTheBar)
{
    std::string sWhy;
    if (!Pf::IsGlRenderAvailable(&sWhy))
        GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
    FakeClock clock;
    qmtest::GlUiWorld gl;
    ASSERT_TRUE(gl.Start(kWidth, kHeight));
    {
        TempFolder folder;
        qmtest::WriteSolidPictures(folder, {{"gauge00", 196, 16, kBar}, {"gauge01", 235, 32, kKey},
                                            {"gauge02", 235, 32, kKey}});
        LFnGameWorld world;
        world.SetObjectID(gl.GetWorld());
        world.SetImagePath(folder.Path().c_str());

        qmtest::MessageUiSystem ui(kWidth, kHeight);
        qmtest::ScreenStageFactory factory;
        qmtest::StageOverUi stage(ui, &factory);
        auto* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
        pMe->GetAppearanceAttrObj()->m_iLimitOver = 0;
        pMe->GetAppearanceAttrObj()->m_iExtraSkill = 40;
        pMe->GetAppearanceAttrObj()->m_iLimitOverValue = 5000;
        EXPECT_TRUE(factory.m_pPlayers->SetMe(pMe));
        auto pGauge = std::make_unique<TCtUiLimitGauge>(307, 3, 236, 32, GUtString(""), GUiColor(255, 0, 255), TRUE,
                                                        TRUE, nullptr);
        pGauge->ShowUi();
        EXPECT_EQ(5000, pGauge->GetBar()->CurValue());

        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = gl.Screenshot(folder / "gauge.png");
        world.SwapBuffers();
        EXPECT_EQ(kWidth, shot.iWidth) << shot.sError;
        if (shot.iWidth == kWidth)
        {
            // The bar's rows are y 16 to 31: its first 98 columns filled, the rest showing what is behind.
            // The percentage text's last glyphs stand on row 22 up to x 450; row 17 is above the text.
            const uint32_t uBare = shot.Pixel(600, 22);
            EXPECT_NE(kBar, uBare);
            for (int y : {17, 22, 30})
                for (int x : {343, 380, 440})
                    EXPECT_EQ(kBar, shot.Pixel(x, y)) << x << "," << y << std::hex << " got " << shot.Pixel(x, y);
            for (int x : {452, 500, 538})
                EXPECT_EQ(uBare, shot.Pixel(x, 22)) << x << std::hex << " got " << shot.Pixel(x, 22);
            for (int x : {442, 446, 450, 538})
                EXPECT_EQ(uBare, shot.Pixel(x, 17)) << x << std::hex << " got " << shot.Pixel(x, 17);
        }
        pGauge.reset();
    }
    gl.Stop();
}
