// The character-selection screen drawn for real at 800 x 600: the gateway stage's UI over a game world of
// the OpenGL backend, with solid pictures of our own for the name plates, the attribute panel and the
// band; the back buffer is saved as PNG and read back. Runs only where OpenGL can be had.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtEnterGWStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Login/TCtUiEnterGWStage.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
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

#include <memory>
#include <string>
#include <vector>

namespace
{
using qmtest::SolidBmp;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Colours as 0xRRGGBB.
constexpr uint32_t kPlate = 0x30C060u;
constexpr uint32_t kPanel = 0xC06020u;
constexpr uint32_t kKey = 0xFF00FFu;

class TCtEnterGWStageUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_uWorld = m_Gl.GetWorld();
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        g_iResolutionX = kWidth;
        g_iResolutionY = kHeight;
        g_iResolutionType = 1;
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            m_pStage.reset();
            g_pCommonData = m_pOldData;
        }
        m_Gl.Stop();
    }
    qmtest::PngImage Screenshot(const std::string& sPath) const { return m_Gl.Screenshot(sPath); }

    FakeClock m_Clock;
    qmtest::GlUiWorld m_Gl;
    uint32_t m_uWorld = 0;
    bool m_bUp = false;
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    std::unique_ptr<TCtEnterGWStage> m_pStage;
};
} // namespace

TEST_F(TCtEnterGWStageUnderX, ThePlatesAndThePanelReachTheScreenInPlace)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {
        // The plates' and the panel's under-layers are keyed away: only their frames show.
        {"uili9300", 130, 24, kPlate},
        {"uili0300", 130, 24, kKey},
        {"uili9400", 208, 166, kPanel},
        {"uili0400", 208, 166, kKey},
    });
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SetImagePath(folder.Path().c_str());

    m_pStage = std::make_unique<TCtEnterGWStage>(nullptr, kWidth, kHeight);
    TEgMsgPlayerData list;
    for (int i = 0; i < 3; ++i)
    {
        list.m_aiList[TEgMsgPlayerData::kFieldID][i] = 10 + i;
        list.m_asName[i] = GUtString(i);
    }
    m_pStage->OnPlayerData(list);
    for (int i = 0; i <= TCtEnterGWStage::kPageTurnTicks; ++i)
        m_pStage->Update(1);
    TCtSelectCharUi* pUi = m_pStage->GetUiSystem()->GetSelectCharUi();
    ASSERT_TRUE(pUi->IsVisible());
    // The first character is selected, so the panel shows its attributes.
    pUi->OnLClick(pUi->GetCharTouch(0));

    GUiSystem::Render2DGameWorld(TRUE);
    const std::string sPath = folder / "select.png";
    qmtest::PngImage shot = Screenshot(sPath);
    world.SwapBuffers();
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    ASSERT_EQ(kHeight, shot.iHeight);

    // The panel: 208 x 166 at (592, 18), its corners inside, the pixels just outside not.
    struct Probe
    {
        const char* pWhat;
        int x, y;
        bool bPanel;
    } kPanelProbes[] = {
        {"panel top left", 592, 18, true},      {"panel top right", 799, 18, true},
        {"panel bottom left", 592, 183, true},  {"panel bottom right", 799, 183, true},
        {"left of the panel", 591, 100, false}, {"below the panel", 700, 184, false},
    };
    for (const Probe& p : kPanelProbes)
        EXPECT_EQ(p.bPanel, shot.Pixel(p.x, p.y) == kPanel)
            << p.pWhat << std::hex << " got " << shot.Pixel(p.x, p.y);

    // The three plates: 130 x 24 at the columns' x 68, 334 and 600.
    const int kColumnX[3] = {68, 334, 600};
    for (int c = 0; c < 3; ++c)
    {
        SCOPED_TRACE(c);
        GUiView* pPlate = dynamic_cast<GUiView*>(pUi->GetName(c)->Parent());
        ASSERT_NE(nullptr, pPlate);
        ASSERT_TRUE(pPlate->IsVisible());
        ASSERT_EQ(kColumnX[c], pPlate->LX());
        const int y = pPlate->LY();
        for (int dx : {1, 64, 128})
            EXPECT_EQ(kPlate, shot.Pixel(kColumnX[c] + dx, y + 1))
                << dx << std::hex << " got " << shot.Pixel(kColumnX[c] + dx, y + 1);
        EXPECT_EQ(kPlate, shot.Pixel(kColumnX[c] + 1, y + 22));
        EXPECT_NE(kPlate, shot.Pixel(kColumnX[c] - 1, y + 12));
        EXPECT_NE(kPlate, shot.Pixel(kColumnX[c] + 130, y + 12));
    }
    // Nothing of the plates' colour outside the plates.
    int iPlatePixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            iPlatePixels += shot.Pixel(x, y) == kPlate;
    EXPECT_LE(iPlatePixels, 3 * 130 * 24);
    EXPECT_GT(iPlatePixels, 3 * 100 * 20);
}
