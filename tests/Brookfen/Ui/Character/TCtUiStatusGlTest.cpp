// The status window drawn by the OpenGL backend at 800 x 600 and read back: the full player page with HP
// 500 of 1000 fills the left half of the HP bar and leaves its base at the right. Skipped where OpenGL
// cannot be had.
#include "Brookfen/Ui/Character/TCtUiStatus.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "KLib/UI/GUiBar.h"
#include "WLib/MSnDominator.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32_t kShade = 0x404040u;
constexpr uint32_t kHP = 0xC02020u;
constexpr uint32_t kBase = 0x2040A0u;

// The window over a player of the test's own.
class PlayerStatus : public TCtUiStatus
{
  public:
    explicit PlayerStatus(TPrPlayer* pMe)
        : TCtUiStatus(GUiColor(255, 0, 255), TRUE, TRUE, nullptr), m_pMe(pMe)
    {
    }

  protected:
    TPrPlayer* _Me() override { return m_pMe; }

  private:
    TPrPlayer* m_pMe;
};

class TCtUiStatusUnderX : public qmtest::GlUiTest
{
};
} // namespace

TEST_F(TCtUiStatusUnderX, TheHPBarFillsItsLeftHalfOverItsBase)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(
        folder, {{"uim12000", 300, 272, kShade}, {"uimHP", 102, 12, kHP}, {"uimBase", 102, 12, kBase}});
    m_Gl.SetImagePath(folder.Path());
    MSnDominator::Initialize();
    TCtMe me;
    me.GetPersonalAttrObj()->m_iHP = 500;
    me.GetPersonalAttrObj()->m_iMaxHP = 1000;
    {
        PlayerStatus status(&me);
        status.UIOnOffSwitch();
        status.UIOnOffSwitch();
        ASSERT_TRUE(status.IsVisible());
        ASSERT_FALSE(status.IsSmallMode());
        ASSERT_EQ(50, status.GetBar(0)->CurValue());
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "status.png");
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SwapBuffers();
        ASSERT_EQ(800, shot.iWidth) << shot.sError;
        // The bar covers (193, 44) .. (294, 55): the frame at (7, 18), the bar at (186, 26) in it.
        EXPECT_EQ(kHP, shot.Pixel(195, 50)) << std::hex << shot.Pixel(195, 50);
        EXPECT_EQ(kBase, shot.Pixel(292, 50)) << std::hex << shot.Pixel(292, 50);
        // Beside the bar the frame's shade.
        EXPECT_NE(kBase, shot.Pixel(190, 50));
    }
}
