// The guild bulletin drawn by the OpenGL backend at 800 x 600 and read back: a member sees the blue
// read-only view and no Send button, the leader the Send picture in its place. Skipped where OpenGL
// cannot be had.
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"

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
constexpr uint32_t kSend = 0xC03020u;

class TCtUiGuildBulletinUnderX : public qmtest::GlUiTest
{
  protected:
    // Send's pixels in its rectangle, (324, 268) to (367, 281) of the window at the top-left corner.
    static int SendPixels(const qmtest::PngImage& shot)
    {
        int n = 0;
        for (int y = 268; y < 282; ++y)
            for (int x = 324; x < 368; ++x)
                n += shot.Pixel(x, y) == kSend;
        return n;
    }
    FakeClock m_Clock;
};
} // namespace

TEST_F(TCtUiGuildBulletinUnderX, AMemberSeesTheBlueViewAndTheLeaderTheSendButton)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {{"UIGuBu03", 44, 42, kSend}});
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());

    qmtest::MessageUiSystem ui(800, 600);
    qmtest::GuildScreenFactory factory;
    qmtest::StageOverUi stage(ui, &factory);
    ASSERT_NE(nullptr, factory.m_pGuilds);
    TGdMsgGuildInfoData info;
    info.m_sTopic = "t";
    info.m_iPosition = 2;
    ASSERT_EQ(1, factory.m_pGuilds->HandleMsg(&info, nullptr));
    {
        TCtUiGuildBulletin screen(GUiColor_Purple, TRUE, TRUE, nullptr);
        screen.SetRefreshPending(true);
        screen.ShowUi();
        ASSERT_TRUE(screen.IsVisible());
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage member = m_Gl.Screenshot(folder / "member.png");
        world.SwapBuffers();
        ASSERT_EQ(800, member.iWidth) << member.sError;
        EXPECT_EQ(0x0000FFu, member.Pixel(300, 250)) << std::hex << member.Pixel(300, 250);
        EXPECT_EQ(0, SendPixels(member));

        screen.CloseUi();
        info.m_iPosition = 0;
        ASSERT_EQ(1, factory.m_pGuilds->HandleMsg(&info, nullptr));
        screen.ShowUi();
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage leader = m_Gl.Screenshot(folder / "leader.png");
        world.SwapBuffers();
        EXPECT_EQ(44 * 14, SendPixels(leader)) << std::hex << leader.Pixel(324, 268);
        EXPECT_NE(kSend, leader.Pixel(323, 268));
        EXPECT_NE(kSend, leader.Pixel(368, 281)) << "Clear begins at 368";
        EXPECT_NE(0x0000FFu, leader.Pixel(300, 250)) << "the leader's look hides the read-only view";
    }
}
