// A floating number drawn by the OpenGL backend and read back: the sample's own digit textures (top row
// first on disk) come out upright on the board. Skipped where OpenGL cannot be had.
#include "Brookfen/Fight/TCtBoardPool.h"

#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyViewport.h"
#include "support/GlUiWorld.h"
#include "support/ScreenArt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int kSize = 240;

class TCtBoardPoolUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kSize, kSize));
        qmtest::WriteArtFiles(m_Folder.Path(), qmtest::BoardTextures());
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SetTexturePath(m_Folder.Path().c_str());
        world.SetExtraPath(m_Folder.Path().c_str());
    }
    void TearDown() override { m_Gl.Stop(); }

    // The scene drawn through a camera at the origin looking down -z; the back buffer read back.
    qmtest::PngImage Draw()
    {
        iLSyGameWorld* pWorld = KxFindGameWorld(m_Gl.GetWorld());
        iL3DScene* pScene = KxFindScene(pWorld->GetDefaultScene());
        iLSyViewport* pViewport = KxFindViewport(pWorld->GetDefaultViewport());
        const uint32_t uCamera = pScene->CreateCamera(0);
        pViewport->Render(uCamera, 1, 1);
        return m_Gl.Screenshot(m_Folder / "board.png");
    }

    qmtest::GlUiWorld m_Gl;
    TempFolder m_Folder;
};

// The first and last rows of the picture that hold the digit's colour, and how many such pixels each has.
struct Rows
{
    int iTop = -1, iBottom = -1, iTopCount = 0, iBottomCount = 0;
};
Rows DigitRows(const qmtest::PngImage& shot, uint32_t uDigit)
{
    auto near = [uDigit](uint32_t u)
    {
        for (int iShift : {16, 8, 0})
        {
            const int d = static_cast<int>((u >> iShift) & 0xFF) - static_cast<int>((uDigit >> iShift) & 0xFF);
            if (d > 40 || d < -40)
                return false;
        }
        return true;
    };
    Rows r;
    for (int y = 0; y < shot.iHeight; ++y)
    {
        int n = 0;
        for (int x = 0; x < shot.iWidth; ++x)
            n += near(shot.Pixel(x, y)) ? 1 : 0;
        if (n == 0)
            continue;
        if (r.iTop < 0)
        {
            r.iTop = y;
            r.iTopCount = n;
        }
        r.iBottom = y;
        r.iBottomCount = n;
    }
    return r;
}
} // namespace

TEST_F(TCtBoardPoolUnderX, ASevenStandsUprightWithItsBarOnTop)
{
    TCtBoardPool pool;
    // Glyph 0 sits 11 units left of the board's origin: the origin 11 to the right puts it in the middle.
    const float aAt[3] = {11.0f, 0.0f, -40.0f};
    pool.ShowDamage(0, _Board::kMotionBurst, 7, aAt, nullptr, nullptr);
    const qmtest::PngImage shot = Draw();
    ASSERT_EQ(kSize, shot.iWidth) << shot.sError;
    const Rows r = DigitRows(shot, qmtest::ArtColour("kmath"));
    ASSERT_GE(r.iTop, 0) << "no digit drawn";
    ASSERT_GT(r.iBottom - r.iTop, 10) << "the digit is too small to tell";
    // A 7's bar is its widest row and lies on top; its foot is a few pixels of the stem. Mirrored top to
    // bottom, the bar would be the last row.
    EXPECT_GT(r.iTopCount, 2 * r.iBottomCount) << "top row " << r.iTop << " has " << r.iTopCount
                                               << " pixels, bottom row " << r.iBottom << " has "
                                               << r.iBottomCount;
}
