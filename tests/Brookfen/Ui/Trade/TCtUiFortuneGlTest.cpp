// The fortune box drawn for real at 1024 x 768: the closed boxes in their places, then the chosen box
// opened in the centre once the opening's smoke step begins. A game world of the OpenGL backend with solid
// pictures of our own; the back buffer is saved as PNG and read back. Runs only where OpenGL can be had.
#include "Brookfen/Ui/Trade/TCtUiFortune.h"

#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/PngReader.h"
#include "support/StageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kRed = 0xE02020u;
constexpr uint32_t kGreen = 0x20E020u;
constexpr uint32_t kBlue = 0x2020E0u;
constexpr uint32_t kKey = 0xFF00FFu;

class TCtUiFortuneUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            m_pFortune.reset();
            m_pStage.reset();
            m_pUi.reset();
        }
        m_Gl.Stop();
    }
    qmtest::PngImage Shot(const std::string& sPath)
    {
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(sPath);
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SwapBuffers();
        return shot;
    }

    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    std::unique_ptr<TCtUiFortune> m_pFortune;
};
} // namespace

TEST_F(TCtUiFortuneUnderX, TheBoxesStandInPlaceAndTheChosenOneOpensInTheCentre)
{
    TempFolder folder;
    // The smoke is all colour key: only the box shows through it.
    qmtest::WriteSolidPictures(folder, {{"trjbox00", 90, 90, kRed},
                                        {"trjbox03", 90, 90, kGreen},
                                        {"trjbox0a", 90, 150, kBlue},
                                        {"tamasmoke_l", 200, 150, kKey},
                                        {"tamasmoke_r", 200, 150, kKey}});
    m_Gl.SetImagePath(folder.Path());
    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUi);
    m_pFortune = std::make_unique<TCtUiFortune>(kWidth, kHeight, GUiColor(255, 0, 255), TRUE, FALSE, m_pUi.get());
    TCtUiFortune& f = *m_pFortune;
    ASSERT_EQ(245, f.LX());
    ASSERT_EQ(193, f.LY());
    f.Visible(TRUE, TRUE);

    qmtest::PngImage closed = Shot(folder / "closed.png");
    ASSERT_EQ(kWidth, closed.iWidth) << closed.sError;
    EXPECT_TRUE(qmtest::NearRgb(closed.Pixel(359, 328), kRed)) << std::hex << closed.Pixel(359, 328);
    EXPECT_TRUE(qmtest::NearRgb(closed.Pixel(486, 445), kGreen)) << std::hex << closed.Pixel(486, 445);

    // The draw of box 1; its move ends after 18 updates, and the others have faded out once the smoke has
    // run 15 frames.
    f.SelectBox(1);
    f.ShowPrize(0, GUtString("prize"));
    for (int i = 0; i < 18 + 15; ++i)
    {
        f.OnControl(1);
        GUiSystem::OnTick(1);
    }
    ASSERT_EQ(TCtUiFortune::PLAY_SMOKE, f.GetPlayStep());
    for (int i : {0, 2, 3})
        EXPECT_FALSE(f.GetSelectBox(i)->IsVisible()) << i;
    qmtest::PngImage open = Shot(folder / "open.png");
    ASSERT_EQ(kWidth, open.iWidth) << open.sError;
    for (int y = 302; y < 302 + 150; y += 7)
        for (int x = 378; x < 378 + 90; x += 7)
            ASSERT_TRUE(qmtest::NearRgb(open.Pixel(x, y), kBlue)) << x << "," << y << " " << std::hex << open.Pixel(x, y);
    for (int y : {302, 451})
        for (int x : {378, 467})
            EXPECT_TRUE(qmtest::NearRgb(open.Pixel(x, y), kBlue)) << x << "," << y;
    EXPECT_FALSE(qmtest::NearRgb(open.Pixel(468, 380), kBlue)) << "90 pixels wide";
    EXPECT_FALSE(qmtest::NearRgb(open.Pixel(420, 452), kBlue)) << "150 pixels high";
}
