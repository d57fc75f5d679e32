// The house style window drawn by the OpenGL backend at 800 x 600 and read back: the preview of a
// one-colour model fills the middle of the 3D view, the face shows beside it, and the preview goes with
// the window when it moves. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/House/TCtUiHouseStyleSelect.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/House/TCtHouseUIModel.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfGlDevice.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/HouseStyleScreenFixtures.h"
#include "support/ImageFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace hs = qmtest::housestyle;
constexpr uint32_t kBack = 0x202060u;
constexpr uint32_t kFace = 0x806040u;
// Style 0's emissive colour (0.1, 0.8, 0.3).
constexpr uint32_t kModel = 0x1ACC4Cu;

// Each channel is compared on its own and one miss is enough to fail. With the default tolerance,
// the model's red of 26 accepts 14 to 38.
bool Near(uint32_t u, uint32_t uWant, int iTolerance = 12)
{
    for (int iShift : {16, 8, 0})
    {
        const int d = static_cast<int>((u >> iShift) & 0xFF) - static_cast<int>((uWant >> iShift) & 0xFF);
        if (d > iTolerance || d < -iTolerance)
            return false;
    }
    return true;
}

class TCtUiHouseStyleSelectUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        // The skip leaves before anything is swapped, but TearDown still runs after it.
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(800, 600));
        m_pSaved = g_pCommonData;
        g_pCommonData = &m_Data;
        // Without this flag, TearDown after a skipped set-up would overwrite the global pointer
        // with the null in m_pSaved.
        m_bSwapped = true;
        // One scene row of 84 cells: cell 0 is the key 17, which m_iRegionID repeats below, and
        // cell 41 holds the city region value. The other cells stay 0.
        std::vector<std::string> vCells(84, "0");
        vCells[0] = "17";
        vCells[41] = std::to_string(hs::kCityRegion);
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_Data.m_SceneFNTable.LoadTable(pTable.get()));
        m_Data.m_iRegionID = 17;
        hs::InstallStyles(m_Folder.Path() + "/housesys", {qmtest::housesys::Growth(2, 0, 500)});
        hs::WritePreviews(m_Folder, 400.0f);
        qmtest::WriteSolidPictures(m_Folder, {{"uihobg00", 262, 308, kBack}, {"uihobg90", 262, 308, kFace}});
        m_World.SetObjectID(m_Gl.GetWorld());
        m_World.SetImagePath(m_Folder.Path().c_str());
        m_World.SetModelPath(m_Folder.Path().c_str());
        m_World.SetCharacterPath(m_Folder.Path().c_str());
    }
    void TearDown() override
    {
        THsHouseStyleInfoSys::Release();
        if (m_bSwapped)
            g_pCommonData = m_pSaved;
        m_Gl.Stop();
    }
    // Draws a frame, reads it back and only then swaps the buffers. Each call needs its own file
    // name to keep both pictures.
    qmtest::PngImage Shot(const char* pName)
    {
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(m_Folder / pName);
        m_World.SwapBuffers();
        return shot;
    }

    qmtest::GlUiWorld m_Gl;
    TempFolder m_Folder;
    LFnGameWorld m_World;
    // The global pointer refers to this member during the test, so TearDown must put the old one
    // back before the fixture is destroyed.
    TCtCommonData m_Data;
    TCtCommonData* m_pSaved = nullptr;
    bool m_bSwapped = false;
};
} // namespace

TEST_F(TCtUiHouseStyleSelectUnderX, ThePreviewFillsTheViewAndMovesWithTheWindow)
{
    // The window is local to the test body, so it is gone before TearDown releases the styles and
    // stops OpenGL.
    TCtUiHouseStyleSelect window(nullptr, 41);
    window.MoveTo(100, 100);
    window.Open(2, 1, 3, 0);
    ASSERT_TRUE(window.IsOpened());
    ASSERT_NE(nullptr, window.GetCurrentModel());
    qmtest::PngImage shot = Shot("open.png");
    ASSERT_EQ(800, shot.iWidth) << shot.sError;
    // The view's middle: 100 + 18 + 112, 100 + 25 + 80; the face to the right of the view.
    EXPECT_TRUE(Near(shot.Pixel(230, 205), kModel)) << std::hex << shot.Pixel(230, 205);
    // This point is 250 right and 150 down from the window's corner, still inside its 262 x 308
    // picture. The colour is kept for comparison after the move.
    const uint32_t uFace = shot.Pixel(350, 250);
    EXPECT_FALSE(Near(uFace, kModel)) << std::hex << uFace;
    // The window's own picture lies over its face at 0.8.
    EXPECT_TRUE(qmtest::IsBlendOf(uFace, kBack, kFace, 0.8, 4.0)) << std::hex << uFace;

    // The window moves by 200 and 100, so the view's middle goes from (230, 205) to (430, 305) and
    // the face point from (350, 250) to (550, 350).
    window.MoveTo(300, 200);
    shot = Shot("moved.png");
    EXPECT_TRUE(Near(shot.Pixel(430, 305), kModel)) << std::hex << shot.Pixel(430, 305);
    // The old middle now lies left of the window, which starts at x 300, so a model colour here
    // would mean that the preview stayed behind.
    EXPECT_FALSE(Near(shot.Pixel(230, 205), kModel)) << std::hex << shot.Pixel(230, 205);
    EXPECT_TRUE(Near(shot.Pixel(550, 350), uFace, 4)) << std::hex << shot.Pixel(550, 350);
}
