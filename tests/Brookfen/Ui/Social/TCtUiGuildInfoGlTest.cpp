// The guild information screen drawn by the OpenGL backend at 800 x 600 and read back: the guild's icon
// from its pixel block and the experience bar's fill. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"

#include "KLib/UI/GUiBar.h"
#include "Platform/PfGlDevice.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/GuildScreenFixtures.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The two bar colours differ from each other and from the icon's pure blue, so counting one colour
// never counts part of another.
constexpr uint32_t kBar = 0x20C040u;
constexpr uint32_t kBarBase = 0x303030u;

class TCtUiGuildInfoUnderX : public qmtest::GlUiTest
{
  protected:
    FakeClock m_Clock;
};
} // namespace

// Takes the icon and the experience from messages through the guild system and the screen to drawn
// pixels, and checks their places and edges.
TEST_F(TCtUiGuildInfoUnderX, TheIconAndTheExperienceBarReachTheScreen)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {{"uimEXP", 102, 12, kBar}, {"uimBase", 102, 12, kBarBase}});
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    // Set before the screen is built, so its bar pictures are found as the solid ones in the
    // folder.
    world.SetImagePath(folder.Path().c_str());

    qmtest::MessageUiSystem ui(800, 600);
    qmtest::GuildScreenFactory factory;
    qmtest::StageOverUi stage(ui, &factory);
    ASSERT_NE(nullptr, factory.m_pGuilds);
    auto* pMe = new TCtMe();
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 100;
    // The own player's guild number. The icon message below names the same 77; with another number
    // it would not be this guild's icon.
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[6] = 77;
    factory.m_pPlayers->SetMe(pMe);
    stage.Data().m_iOID = 100;
    {
        qmtest::RowWriter row(qmtest::Keyed(11));
        // Level 1 needs 10000 experience, so 4902 make 49.02%.
        row.Id(1).Set(1, "10000");
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {row}));
        ASSERT_TRUE(stage.Data().m_GuildLevelTable.LoadTable(pRows.get()));
    }
    TGdMsgGuildInfoData info;
    info.m_iLevel = 1;
    info.m_iExp = 4902;
    ASSERT_EQ(1, factory.m_pGuilds->HandleMsg(&info, nullptr));
    TGdMsgGuildIconData icon;
    icon.m_iGuildID = 77;
    icon.m_iHasIcon = 1;
    // Blue, green, red: one blue.
    for (size_t i = 0; i < sizeof icon.m_acPixels; ++i)
        icon.m_acPixels[i] = (char)(i % 3 == 0 ? 255 : 0);
    ASSERT_EQ(1, factory.m_pGuilds->HandleMsg(&icon, nullptr));
    {
        TCtUiGuildInfo screen(GUiColor_Purple, TRUE, TRUE, nullptr);
        screen.ShowUi();
        screen.RefreshGuildInfo();
        ASSERT_TRUE(screen.IsVisible());
        ASSERT_TRUE(screen.Icon()->IsVisible());
        GUiSystem::Render2DGameWorld(TRUE);
        // Read before the swap, because OpenGL leaves the back buffer's contents undefined after
        // it.
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "guild.png");
        world.SwapBuffers();
        ASSERT_EQ(800, shot.iWidth) << shot.sError;
        // The icon at (165, 36) of the window at (200, 100).
        int iBlue = 0;
        // 200 + 165 = 365 and 100 + 36 = 136 are the icon's corner, and it is 24 pixels each way.
        for (int y = 136; y < 160; ++y)
            for (int x = 365; x < 389; ++x)
                iBlue += shot.Pixel(x, y) == 0x0000FFu;
        EXPECT_EQ(24 * 24, iBlue) << std::hex << shot.Pixel(365, 136);
        // The pixels just left and right of the icon must not be blue, which an icon moved or
        // stretched sideways would make them.
        EXPECT_NE(0x0000FFu, shot.Pixel(364, 136));
        EXPECT_NE(0x0000FFu, shot.Pixel(389, 159));
        // The bar at (165, 120), 102 wide, filled to its integer value 49 (the text shows 49.02%).
        EXPECT_EQ(49, screen.ExpBar()->CurValue());
        int iFilled = 0;
        // Counts along one line of the bar, one pixel below its top at 220. The filled part must
        // be as long as the bar says, and the last pixel must still show the base.
        for (int x = 365; x < 365 + 102; ++x)
            iFilled += shot.Pixel(x, 221) == kBar;
        EXPECT_EQ(screen.ExpBar()->Fill(), iFilled);
        EXPECT_EQ(kBar, shot.Pixel(366, 221)) << std::hex << shot.Pixel(366, 221);
        EXPECT_EQ(kBarBase, shot.Pixel(365 + 101, 221)) << std::hex << shot.Pixel(466, 221);
    }
}
