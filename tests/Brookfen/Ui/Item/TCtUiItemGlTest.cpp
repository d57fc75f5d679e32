// The backpack window drawn for real: the page over a game world of the OpenGL backend, with solid pictures
// of our own for the background, the tabs and an item icon; the back buffer is saved as PNG and read back.
// Runs only where OpenGL can be had.
#include "Brookfen/Ui/Item/TCtUiItem.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/ItemRows.h"
#include "support/StageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr uint32_t kBack = 0x2040A0u;
constexpr uint32_t kTab = 0xC0C020u;
constexpr uint32_t kIcon = 0x30C060u;
// Pictures filled with this colour must leave the background visible: uiBpbg90 has the
// background's own size, yet the checks below still expect kBack's share.
constexpr uint32_t kKey = 0xFF00FFu;
constexpr int kOwnID = 5002;

// Each channel within 2 of the share of the colour's.
bool NearShare(uint32_t uGot, uint32_t uColour, float fShare)
{
    // Compares the three low bytes and ignores the top one. For kBack at 0.8 the bytes 0x20, 0x40
    // and 0xA0 should come out near 26, 51 and 128.
    for (int iShift : {0, 8, 16})
    {
        const int got = static_cast<int>((uGot >> iShift) & 0xFF);
        // Adding 0.5 before the cast rounds to the nearest whole number; the tolerance of 2 then
        // absorbs the blending's own rounding.
        const int want = static_cast<int>(((uColour >> iShift) & 0xFF) * fShare + 0.5f);
        if (got < want - 2 || got > want + 2)
            return false;
    }
    return true;
}

// Supplies real item and player systems and leaves the rest to the base factory. Both get the
// address of m_App, so the factory has to outlive the stage that uses them.
class ItemFactory : public qmtest::NullStageFactory
{
  public:
    TCtItemSystem* CreateItemSystem(TCtClient*) override { return new TCtItemSystem(&m_App); }
    TCtPlayerSystem* CreatePlayerSystem(TCtClient*) override { return new TCtPlayerSystem(&m_App); }
    GDsApp m_App{FALSE, 30};
};

class TCtUiItemUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        // The skip leaves SetUp here, but gtest still runs TearDown, so nothing below may be taken
        // as done there.
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_iSavedX = g_iResolutionX;
        m_iSavedY = g_iResolutionY;
        g_iResolutionX = kWidth;
        g_iResolutionY = kHeight;
        // Set last, once the old resolution has been saved. Without the flag, TearDown after a
        // skip would write the initial zeros into the global resolution.
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            // The stage was built over the UI system, so it goes first, and both go before m_Gl
            // stops.
            m_pStage.reset();
            m_pUi.reset();
            g_iResolutionX = m_iSavedX;
            g_iResolutionY = m_iSavedY;
        }
        m_Gl.Stop();
    }

    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    int m_iSavedX = 0;
    int m_iSavedY = 0;
    ItemFactory m_Factory;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
};
} // namespace

// Lays out one 2 x 3 sword, opens the backpack, renders one frame and reads single pixels at
// positions worked out from the 28 pixel cells.
TEST_F(TCtUiItemUnderX, TheBackpackShowsItsIconOnItsCellsAndOnlyItsTabs)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {
                                           {"UiBpBg00", 180, 326, kBack},
                                           {"uiBpbg90", 180, 326, kKey},
                                           {"UiTp0200", 194, 20, kKey},
                                           {"uicmcl00", 16, 16, kKey},
                                           {"sword", 56, 84, kIcon},
                                           {"uibpt100", 26, 20, kTab},
                                           {"uibpt200", 26, 20, kTab},
                                           {"uibpt300", 26, 20, kTab},
                                           {"uibpt400", 26, 20, kTab},
                                           {"uibpt500", 26, 20, kTab},
                                           {"uibpt600", 26, 20, kTab},
                                       });
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    // The world gets its picture folder before the UI is created, so that the windows find the
    // solid pictures there.
    world.SetImagePath(folder.Path().c_str());

    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUi, &m_Factory);
    TCtCommonData& data = m_pStage->Data();
    // The same number is the sword's owner and the key for FindPage; if they differed, the page
    // would not be found for this player.
    data.m_iOID = kOwnID;
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
        0, {qmtest::ValidItem(3002).Set("m_iWidth", 2).Set("m_iHeight", 3).Set("m_sIconName", "sword")}));
    ASSERT_TRUE(data.m_ItemTable.LoadTable(pRows.get()));
    m_pUi->CreateAllUI(0);
    m_pUi->CreateAllUI(1);
    TCtGameStage& stage = m_pStage->Stage();
    TCtMe* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
    // One extra page on top of the basic two gives tabs 0 to 2, which leaves tab 3 hidden for the
    // check at the end.
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[26] = 1;
    ASSERT_TRUE(stage.GetPlayerSystem()->SetMe(pMe));
    TIsItemRecord sword;
    sword.m_iOwnerOID = kOwnID;
    sword.m_iUniqueID = 11;
    sword.m_iItemNo = 3002;
    sword.m_iColumn = 1;
    sword.m_iRow = 2;
    sword.m_iCount = 1;
    sword.m_iEnduring = 10;
    // The record is in the list before the backpack opens, because the page takes its slots from
    // that list.
    stage.GetItemSystem()->GetInventory().push_back(sword);
    auto* pItems = dynamic_cast<TCtUiItem*>(m_pUi->Get(TCTGAMEUISYSTEM_ITEM));
    ASSERT_NE(pItems, nullptr);
    ASSERT_EQ(1, pItems->BackpackOnOffSwitch());
    TCtUiPage* pPage = pItems->FindPage(kOwnID, TCtUiItem::kBackpack);
    ASSERT_TRUE(pPage && pPage->IsVisible());
    ASSERT_EQ(1u, pPage->GetSlots().size());

    GUiSystem::Render2DGameWorld(TRUE);
    // Read before SwapBuffers, since the content of the back buffer is not defined after a swap.
    qmtest::PngImage shot = m_Gl.Screenshot(folder / "backpack.png");
    world.SwapBuffers();
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    const int x0 = pPage->LX(), y0 = pPage->LY();
    // The icon's centre: column 1 starts at 12 + 28 = 40 and half of 56 makes 68; row 2 starts at
    // 39 + 56 = 95 and half of 84 makes 137.
    EXPECT_EQ(kIcon, shot.Pixel(x0 + 68, y0 + 137)) << std::hex << shot.Pixel(x0 + 68, y0 + 137);
    // The background is drawn at opacity 0.8 over the cleared (black) buffer.
    const uint32_t uCell = shot.Pixel(x0 + 12 + 28 * 4 + 14, y0 + 39 + 28 * 8 + 14);
    // The sampled point is the middle of cell (4, 8), which the sword on columns 1 to 2 and rows 2
    // to 4 does not reach.
    EXPECT_TRUE(NearShare(uCell, kBack, 0.8f)) << std::hex << uCell;
    // Tab 1 in its idle look; tab 3 is past the page count.
    EXPECT_EQ(kTab, shot.Pixel(x0 + 14 + 28 + 13, y0 + 28)) << std::hex << shot.Pixel(x0 + 55, y0 + 28);
    // Tabs are 26 wide and 28 apart, so the middle of tab 3 is at 14 + 84 + 13 = 111. The
    // background's share must be seen there.
    const uint32_t uTab3 = shot.Pixel(x0 + 14 + 28 * 3 + 13, y0 + 28);
    EXPECT_NE(kTab, uTab3);
    EXPECT_TRUE(NearShare(uTab3, kBack, 0.8f)) << std::hex << uTab3;
}
