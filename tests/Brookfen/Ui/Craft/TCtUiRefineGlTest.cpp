// The refining screen drawn by the OpenGL backend at 800 x 600 and read back: a support item dropped from the
// backpack on slot 0 shows its icon there and not in slot 1, over the window's background picture. Skipped
// where OpenGL cannot be had.
#include "Brookfen/Ui/Craft/TCtUiRefine.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Craft/TCtUiRefineSlot.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/CharacterScreenFixtures.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemRows.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The window picture is all colour key, so the background picture under it shows.
constexpr uint32_t kFrame = 0xFF00FFu;
constexpr uint32_t kBack = 0x3060A0u;
constexpr uint32_t kIcon = 0x20C040u;
constexpr int kSword = 7001;
constexpr int kLuck = 7201;
constexpr int kOwnID = 5002;

class TCtUiRefineUnderX : public qmtest::GlUiTest
{
};
} // namespace

TEST_F(TCtUiRefineUnderX, ADroppedSupportItemShowsInItsSlotOverTheBackground)
{
    TempFolder folder;
    folder.Write("uirbbg90.bmp", qmtest::SolidBmp(314, 272, kFrame));
    folder.Write("uirbbg00.bmp", qmtest::SolidBmp(314, 272, kBack));
    folder.Write("luck.bmp", qmtest::SolidBmp(28, 28, kIcon));
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());
    qmtest::ScreenStageFactory factory;
    qmtest::MessageUiSystem ui(800, 600);
    qmtest::StageOverUi stage(ui, &factory);
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
        0, {qmtest::ValidItem(kSword).Set("m_sName", "Sword"),
            qmtest::ValidItem(kLuck).Set("m_iPart", 160).Set("m_sIconName", "luck").Set("m_bRefineFlag1", 1)}));
    ASSERT_TRUE(stage.Data().m_ItemTable.LoadTable(pRows.get()));
    stage.Data().m_RefineTable[0].SetMaxLevel(10);
    stage.Data().m_iOID = kOwnID;
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
    ASSERT_TRUE(factory.m_pPlayers->SetMe(pMe));
    TIsItemRecord sword, luck;
    sword.m_iUniqueID = 1;
    sword.m_iItemNo = kSword;
    luck.m_iUniqueID = 2;
    luck.m_iItemNo = kLuck;
    luck.m_iCount = 2;
    factory.m_pItems->GetInventory() = {sword, luck};

    // The screens below the item screen and the refining screen are plain ones.
    TCtUiItem* pItems = nullptr;
    TCtUiRefine* pRefine = nullptr;
    for (int i = 0; i <= TCtUiRefine::kScreenID; ++i)
    {
        TCtUiBase* p = nullptr;
        if (i == TCtUiRefine::kItemScreen)
            p = pItems = new TCtUiItem(&ui);
        else if (i == TCtUiRefine::kScreenID)
            p = pRefine = new TCtUiRefine(0, 0, FALSE, &ui);
        else
            p = new TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, &ui);
        ui.AddUI(p);
        ASSERT_EQ(p, ui.Get(i));
    }
    pItems->BackpackOnOffSwitch();
    GUiWindow* pBackpack = pItems->FindPage(kOwnID, TCtUiItem::kBackpack);
    ASSERT_NE(nullptr, pBackpack);
    pRefine->Visible(TRUE, TRUE);
    GUiDragInfo info(pBackpack, nullptr, 2, kLuck, 2, 0);
    pRefine->OnDragReceive(pRefine->GetSupport(0)->GetIconView(), info);
    ASSERT_EQ(kLuck, pRefine->GetSupport(0)->GetItemNo());
    pItems->BackpackOnOffSwitch();
    ASSERT_FALSE(pBackpack->IsVisible());

    GUiSystem::Render2DGameWorld(TRUE);
    qmtest::PngImage shot = m_Gl.Screenshot(folder / "refine.png");
    world.SwapBuffers();
    ASSERT_EQ(800, shot.iWidth) << shot.sError;
    EXPECT_EQ(kIcon, shot.Pixel(207, 190)) << std::hex << shot.Pixel(207, 190);
    EXPECT_NE(kIcon, shot.Pixel(251, 190)) << std::hex << shot.Pixel(251, 190);
    // Beside the texts and in the empty slot: the background picture at 0.8 over what lies outside the window.
    const uint32_t uOutside = shot.Pixel(500, 400);
    for (const auto& xy : {std::make_pair(305, 120), std::make_pair(251, 190), std::make_pair(100, 260)})
    {
        const uint32_t u = shot.Pixel(xy.first, xy.second);
        EXPECT_TRUE(qmtest::BlendedAt80(u, kBack, uOutside)) << xy.first << "," << xy.second << " " << std::hex << u;
    }
}
