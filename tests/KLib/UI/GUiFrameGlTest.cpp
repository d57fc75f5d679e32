// A first real UI frame: a framed window with a caption text, a button and a bar drawn by the OpenGL
// backend (in a window under X, or headless through EGL), saved as PNG and read back pixel by pixel.
// Skipped where OpenGL cannot be had.
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiWindow.h"
#include "Platform/PfFont.h"
#include "Platform/PfGlDevice.h"
#include "Platform/PfRenderUtil.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/iLSyGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::SolidBmp;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Colours as 0xRRGGBB.
constexpr uint32_t kFrame = 0xC02020u;
constexpr uint32_t kCentre = 0x505050u;
constexpr uint32_t kButton = 0x20B040u;
constexpr uint32_t kBarBack = 0x2040A0u;
constexpr uint32_t kBarFill = 0xE0D020u;
constexpr uint32_t kText = 0xFFFFFFu;
constexpr uint32_t kTextBack = 0x000080u;

class GUiFrameUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_uWorld = m_Gl.GetWorld();
    }
    void TearDown() override
    {
        m_Gl.Stop();
    }
    qmtest::PngImage Screenshot(const std::string& sPath) const { return m_Gl.Screenshot(sPath); }

    FakeClock m_Clock;
    qmtest::GlUiWorld m_Gl;
    uint32_t m_uWorld = 0;
};
} // namespace

TEST_F(GUiFrameUnderX, FramedWindowWithCaptionButtonAndBarReachesTheScreen)
{
    TempFolder folder;
    // Sprites show their images unscaled: each picture has the size of its view.
    qmtest::WriteSolidPictures(folder, {
        {"frame_cornerTL", 8, 8, kFrame},    {"frame_cornerTR", 8, 8, kFrame},
        {"frame_cornerBL", 8, 8, kFrame},    {"frame_cornerBR", 8, 8, kFrame},
        {"frame_borderT", 184, 8, kFrame},   {"frame_borderB", 184, 8, kFrame},
        {"frame_borderL", 8, 134, kFrame},   {"frame_borderR", 8, 134, kFrame},
        {"frame_center", 184, 134, kCentre}, {"button", 60, 24, kButton},
        {"barback", 100, 12, kBarBack},      {"barfill", 100, 12, kBarFill},
    });
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SetImagePath(folder.Path().c_str());

    // The window covers (20, 20) .. (219, 169) with an 8-pixel frame.
    GUiWindow window(20, 20, 200, 150, nullptr, 8, 8, 192, 142, "frame");
    GUiText caption(12, 12, 120, 20, &window, "QM UI", GUiText::ALIGN_LEFT,
                    GUiFont("", 16, 16, 0, 0, GUiColor(255, 255, 255), GUiColor(255, 255, 0), FALSE, FALSE),
                    FALSE);
    GUiButton button(12, 44, 60, 24, &window);
    button.SetImage("button", 1, FALSE);
    GUiBar bar(12, 84, 100, 12, &window);
    bar.SetImage("barback", 1, FALSE);
    bar.SetFgImage("barfill", 1);
    window.Create();
    bar.MaxValue(100);
    bar.CurValue(50);

    GUiSystem::Render2DGameWorld(TRUE);
    const std::string sPath = folder / "frame.png";
    qmtest::PngImage shot = Screenshot(sPath);
    world.SwapBuffers();
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    ASSERT_EQ(kHeight, shot.iHeight);

    struct Probe
    {
        const char* pWhat;
        int x, y;
        uint32_t uRgb;
    } probes[] = {
        {"frame corner", 22, 22, kFrame},
        {"frame top", 120, 23, kFrame},
        {"frame right", 216, 100, kFrame},
        {"frame bottom", 120, 166, kFrame},
        {"centre", 180, 150, kCentre},
        {"caption text", 20 + 12 + 1, 20 + 12 + 8, kText},
        {"caption gap", 20 + 12 + 7, 20 + 12 + 8, kTextBack},
        {"caption background", 20 + 12 + 100, 20 + 12 + 8, kTextBack},
        {"button", 20 + 12 + 30, 20 + 44 + 12, kButton},
        {"bar fill", 20 + 12 + 20, 20 + 84 + 6, kBarFill},
        {"bar back", 20 + 12 + 80, 20 + 84 + 6, kBarBack},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.uRgb, shot.Pixel(p.x, p.y))
            << p.pWhat << " at " << p.x << "," << p.y << std::hex << " got " << shot.Pixel(p.x, p.y);

    // Everything outside the window is the cleared background, and no widget colour leaks out.
    const uint32_t uBack = shot.Pixel(kWidth - 1, kHeight - 1);
    for (uint32_t u : {kFrame, kCentre, kButton, kBarBack, kBarFill, kText, kTextBack})
        EXPECT_NE(u, uBack);
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3)
        {
            if (x < 20 || x > 219 || y < 20 || y > 169)
            {
                ASSERT_EQ(uBack, shot.Pixel(x, y)) << x << "," << y;
            }
        }
    // Inside the caption only text and its background; inside the button and bar only their colours.
    for (int y = 32; y < 52; ++y)
        for (int x = 32; x < 152; ++x)
        {
            const uint32_t u = shot.Pixel(x, y);
            ASSERT_TRUE(u == kText || u == kTextBack) << x << "," << y << std::hex << " " << u;
        }
    int iFill = 0;
    for (int x = 32; x < 132; ++x)
        iFill += shot.Pixel(x, 110) == kBarFill;
    EXPECT_EQ(50, iFill) << "half of the bar is filled";
}
