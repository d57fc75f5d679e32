// The common dialog drawn for real at 1024 x 768 by the OpenGL backend, with solid pictures of our own
// for its background and buttons; the back buffer is saved as PNG and read back. Runs only where OpenGL
// can be had.
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"

#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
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
using qmtest::SolidBmp;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Colours as 0xRRGGBB.
constexpr uint32_t kBack = 0x304870u;
constexpr uint32_t kOK = 0x20B040u;
constexpr uint32_t kCancel = 0xB04020u;
constexpr uint32_t kCross = 0xC0C020u;
constexpr uint32_t kText = 0xFFFFFFu;

class CommonDialogUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
    }
    void TearDown() override
    {
        m_pDialog.reset();
        m_Gl.Stop();
    }

    FakeClock m_Clock;
    qmtest::GlUiWorld m_Gl;
    std::unique_ptr<TCtUiCommonDialog> m_pDialog;
};
} // namespace

TEST_F(CommonDialogUnderX, ATwoLineMessageCoversItsRectangleWithTheButtonsAndTheFirstLineInPlace)
{
    TempFolder folder;
    // Touches take a column of three cells, one per state.
    qmtest::WriteSolidPictures(folder, {
        {"uicmbg03", 262, 106, kBack}, {"uicmbgm3", 262, 106, kBack}, {"uicmbu02b", 44, 42, kOK},
        {"uicmbu03b", 44, 42, kCancel}, {"uicmcl00", 16, 48, kCross},
    });
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());

    m_pDialog = std::make_unique<TCtUiCommonDialog>(kWidth, kHeight, GUtString(""), GUiColor(255, 0, 255), TRUE,
                                                    TRUE, nullptr);
    GUiSystem::Font(*m_pDialog->GetFont(), 1);
    const int iFit = TCtUiCommonDialog::TUI_COMMON_DLG_MSG_LENGTH / GUiSystem::StringWidth("W");
    const std::string sMessage = std::string(static_cast<size_t>(iFit), 'W') + "WWW";
    m_pDialog->ShowDialog(sMessage.c_str(), nullptr, TRUE, FALSE, GUiColor(255, 255, 255));
    ASSERT_NE(nullptr, m_pDialog->GetLine(1));
    ASSERT_EQ(nullptr, m_pDialog->GetLine(2));

    GUiSystem::Render2DGameWorld(TRUE);
    qmtest::PngImage shot = m_Gl.Screenshot(folder / "dialog.png");
    world.SwapBuffers();
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    ASSERT_EQ(kHeight, shot.iHeight);

    struct Probe
    {
        const char* pWhat;
        int x, y;
        uint32_t uRgb;
    } probes[] = {
        {"top left", 381, 231, kBack},      {"top right", 642, 231, kBack},
        {"bottom left", 381, 336, kBack},   {"bottom right", 642, 336, kBack},
        {"OK", 541, 321, kOK},              {"Cancel", 585, 321, kCancel},
        {"cross", 616, 233, kCross},        {"below line 2", 500, 290, kBack},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.uRgb, shot.Pixel(p.x, p.y)) << p.pWhat << std::hex << " got " << shot.Pixel(p.x, p.y);
    // Outside the dialog the world shows through.
    EXPECT_EQ(shot.Pixel(5, 5), shot.Pixel(370, 231)) << std::hex << shot.Pixel(370, 231);
    EXPECT_NE(kBack, shot.Pixel(370, 231));
    EXPECT_NE(kBack, shot.Pixel(381, 230));

    // Line 1 (x 395, y 253, 12 high): text pixels only between y 253 and 264.
    int iInside = 0, iAbove = 0;
    for (int x = 395; x < 395 + 234; ++x)
    {
        for (int y = 253; y <= 264; ++y)
            iInside += shot.Pixel(x, y) == kText;
        for (int y = 240; y < 253; ++y)
            iAbove += shot.Pixel(x, y) == kText;
    }
    EXPECT_GT(iInside, 0);
    EXPECT_EQ(0, iAbove);
}
