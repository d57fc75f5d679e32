// The shortcut bar and the system function bar drawn for real at 1024 x 768 by the OpenGL backend, with
// solid pictures of our own; the back buffer is saved as PNG and read back. Runs only where OpenGL can be
// had.
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Hud/TCtUiSysFunctionBar.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemRows.h"
#include "support/PngReader.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
using qmtest::SolidBmp;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Colours as 0xRRGGBB.
constexpr uint32_t kBack = 0x304870u;
constexpr uint32_t kIcon = 0x20B040u;
constexpr uint32_t kMask = 0xE0E0E0u;
constexpr uint32_t kKey = 0xB04020u;

// The bar with an inventory of its own.
class HeldBar : public TCtUiShortcut
{
  public:
    HeldBar()
        : TCtUiShortcut(kWidth - 434, kHeight - 48, 434, 48, GUtString("uim06000"), GUiColor(255, 0, 255), TRUE,
                        TRUE, nullptr)
    {
    }
    TIsItemList inventory;

  protected:
    TIsItemList* _Inventory() override { return &inventory; }
};
} // namespace

TEST(ShortcutBarUnderX, SlotIconsCoversAndTheSystemBarsFirstKeyLandWhereTheyBelong)
{
    std::string sWhy;
    if (!Pf::IsGlRenderAvailable(&sWhy))
        GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
    FakeClock clock;
    qmtest::GlUiWorld gl;
    ASSERT_TRUE(gl.Start(kWidth, kHeight));
    TCtCommonData data;
    TCtCommonData* pOld = g_pCommonData;
    g_pCommonData = &data;
    {
        TempFolder folder;
        // Touches take a column of three cells, one per state.
        qmtest::WriteSolidPictures(folder, {
            {"UIM06000", 434, 48, kBack}, {"potion", 28, 84, kIcon},   {"uishortcutmask", 28, 28, kMask},
            {"UIM05000", 368, 48, kBack}, {"uim05a00", 24, 72, kKey},
        });
        LFnGameWorld world;
        world.SetObjectID(gl.GetWorld());
        world.SetImagePath(folder.Path().c_str());
        std::unique_ptr<GUtTableListData> pItems(
            qmtest::MakeRowTable(0, {qmtest::ValidItem(501).Set("m_sIconName", "potion"),
                                     qmtest::ValidItem(502).Set("m_sIconName", "potion")}));
        ASSERT_TRUE(data.m_ItemTable.LoadTable(pItems.get()));

        auto pBar = std::make_unique<HeldBar>();
        TIsItemRecord a, b;
        a.m_iUniqueID = 1;
        a.m_iItemNo = 501;
        b.m_iUniqueID = 2;
        b.m_iItemNo = 502;
        pBar->inventory = {a, b};
        pBar->SetShortcut(0, 1, 501, 0, 0);
        pBar->SetShortcut(2, 1, 502, 0, 0);
        pBar->SetCoolDownMask(2, 5.0f, 10.0f);
        auto pSystem = std::make_unique<TCtUiSysFunctionBar>(0, kHeight - 48, 368, 48, GUtString("uim05000"),
                                                             GUiColor(255, 0, 255), TRUE, TRUE);

        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = gl.Screenshot(folder / "bars.png");
        world.SwapBuffers();
        ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;

        EXPECT_EQ(kIcon, shot.Pixel(631, 751)) << std::hex << shot.Pixel(631, 751);
        // Slot 2's icon spans x 683-710, y 737-764; the cover keeps its top 14 rows.
        const uint32_t uCovered = qmtest::BlendRgb(kMask, kIcon, 0.8f);
        for (int y : {737, 744, 750})
            EXPECT_TRUE(qmtest::NearRgb(uCovered, shot.Pixel(690, y)))
                << y << std::hex << " got " << shot.Pixel(690, y);
        for (int y : {751, 754})
            EXPECT_EQ(kIcon, shot.Pixel(690, y)) << y << std::hex << " got " << shot.Pixel(690, y);
        EXPECT_EQ(kBack, shot.Pixel(600, 725)) << std::hex << shot.Pixel(600, 725);
        EXPECT_EQ(kKey, shot.Pixel(30, 751)) << std::hex << shot.Pixel(30, 751);
        pSystem.reset();
        pBar.reset();
    }
    g_pCommonData = pOld;
    gl.Stop();
}
