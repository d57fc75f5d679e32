// The word-spirit screen drawn by the OpenGL backend at 1024 x 768 and read back, with solid pictures of
// our own for the slot frames: equipment of two option slots shows two normal rows and one unavailable.
// Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Craft/TCtUiLyric.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/SynthesisScreenFixtures.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace qmtest::Craft;

namespace
{
// Three clearly different solid colours, so that a single pixel tells which frame picture was
// drawn. The third is never expected: it would show that a row was drawn with another picture than
// the normal or unavailable one.
constexpr uint32_t kSlot0 = 0x3080C0u;
constexpr uint32_t kSlot1 = 0x904020u;
constexpr uint32_t kSlot2 = 0x20A040u;
} // namespace

TEST(TCtUiLyricUnderX, TwoOptionSlotsShowTwoNormalFramesAndOneUnavailable)
{
    std::string sWhy;
    if (!Pf::IsGlRenderAvailable(&sWhy))
        GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
    FakeClock clock;
    qmtest::GlUiWorld gl;
    ASSERT_TRUE(gl.Start(1024, 768));
    {
        // This block ends before gl.Stop(), so the world, the screens and the folder are gone
        // while OpenGL is still running.
        TempFolder folder;
        folder.Write("slot0.bmp", qmtest::SolidBmp(30, 30, kSlot0));
        folder.Write("slot1.bmp", qmtest::SolidBmp(30, 30, kSlot1));
        folder.Write("slot2.bmp", qmtest::SolidBmp(30, 30, kSlot2));
        LFnGameWorld world;
        world.SetObjectID(gl.GetWorld());
        world.SetImagePath(folder.Path().c_str());
        // The resolution is global and outlives this test, so the old values are kept and put back
        // at the end.
        const int iSavedX = g_iResolutionX, iSavedY = g_iResolutionY;
        g_iResolutionX = 1024;
        g_iResolutionY = 768;
        qmtest::SynthesisStageFactory factory;
        qmtest::MessageUiSystem ui(1024, 768);
        {
            // Declared after the screen system and in an inner block, so the stage is destroyed
            // first.
            qmtest::StageOverUi stage(ui, &factory);
            LoadTables(stage.Data());
            ui.CreateAllUI(0);
            ui.CreateAllUI(1);
            auto* pMe = new TCtMe;
            pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
            ASSERT_TRUE(factory.m_pPlayers->SetMe(pMe));
            stage.Data().m_iOID = kOwnID;
            factory.m_pItems->GetInventory().push_back(Equipment(1, kSword, 2));
            auto* pItems = dynamic_cast<TCtUiItem*>(ui.Get(TCtUiLyric::kItemScreen));
            auto* pLyric = dynamic_cast<TCtUiLyric*>(ui.Get(TCtUiLyric::kScreenID));
            ASSERT_TRUE(pItems && pLyric);
            // The backpack must be open for FindPage to give the drag a source page. It is closed
            // again before drawing, so it is not in the picture.
            pItems->BackpackOnOffSwitch();
            pLyric->ShowUi();
            // With the window at the origin, screen pixels and window coordinates are the same.
            EXPECT_EQ(0, pLyric->LX());
            EXPECT_EQ(0, pLyric->LY());
            GUiDragInfo info(pItems->FindPage(kOwnID, TCtUiItem::kBackpack), nullptr, 1, kSword, 1, 0);
            pLyric->OnDragReceive(nullptr, info);
            ASSERT_EQ(1u, pLyric->GetEquipItemID());
            pItems->BackpackOnOffSwitch();

            GUiSystem::Render2DGameWorld(TRUE);
            // Read before the buffers are swapped, since a swap leaves the back buffer's contents
            // undefined.
            qmtest::PngImage shot = gl.Screenshot(folder / "lyric.png");
            world.SwapBuffers();
            ASSERT_EQ(1024, shot.iWidth) << shot.sError;
            // The rows lie 40 pixels apart. The sword has two option slots, so the third row shows
            // the unavailable picture.
            EXPECT_EQ(kSlot0, shot.Pixel(143, 109)) << std::hex << shot.Pixel(143, 109);
            EXPECT_EQ(kSlot0, shot.Pixel(143, 149)) << std::hex << shot.Pixel(143, 149);
            EXPECT_EQ(kSlot1, shot.Pixel(143, 189)) << std::hex << shot.Pixel(143, 189);
            pLyric->CloseUi();
        }
        g_iResolutionX = iSavedX;
        g_iResolutionY = iSavedY;
    }
    gl.Stop();
}
