// The party window drawn for real in the leader's look: a game world of the OpenGL backend with solid
// pictures of our own for the window and each button; the back buffer is saved as PNG and read back.
// Runs only where OpenGL can be had.
#include "Brookfen/Ui/Social/TCtUiGroup.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TGpGroupMsg.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/StageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The back buffer and the UI system are both made with this size, and the window is put at 0, 0,
// so positions inside the window can be used directly as pixel positions in the screenshot.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kOwnID = 5002;
// One colour per picture that a check looks for, so a pixel tells which picture was drawn there.
// The colours lie much further apart than Near tolerates; kKey fills the pictures that no check
// looks for.
constexpr uint32_t kWindow = 0x204080u;
constexpr uint32_t kDismiss = 0xE02020u;
constexpr uint32_t kKick = 0x20E020u;
constexpr uint32_t kQuit = 0xE0E020u;
constexpr uint32_t kCreate = 0x20E0E0u;
constexpr uint32_t kKey = 0xFF00FFu;

// Compares the three low bytes one by one, each within 3 either way: 0x234380 still counts as
// 0x204080, 0x244080 does not. Bits above the lowest 24 are ignored.
bool Near(uint32_t uGot, uint32_t uWant)
{
    for (int iShift : {0, 8, 16})
    {
        const int got = (int)((uGot >> iShift) & 0xFF), want = (int)((uWant >> iShift) & 0xFF);
        if (got < want - 3 || got > want + 3)
            return false;
    }
    return true;
}

// Puts the real player and party systems into a stage that otherwise uses the null factory. Both
// systems are given the address of m_App, so the factory has to outlive the stage.
class PartyFactory : public qmtest::NullStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient*) override { return new TCtPlayerSystem(&m_App); }
    // Keeps a second pointer to the system it hands out, so the test can feed it messages. It
    // stays null until the stage asks for the system.
    TCtGroupSystem* CreateGroupSystem(TCtClient*) override { return m_pGroups = new TCtGroupSystem(&m_App); }
    GDsApp m_App{FALSE, 30};
    TCtGroupSystem* m_pGroups = nullptr;
};

class TCtUiGroupUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        // Set only after a successful start. GoogleTest calls TearDown after a skip or a failed
        // assertion in SetUp too, and the flag tells it whether a test body could have built
        // anything.
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            // The window and the stage were both built on the UI system, so that goes last, and
            // all three go before the OpenGL world stops.
            m_pWindow.reset();
            m_pStage.reset();
            m_pUi.reset();
        }
        m_Gl.Stop();
    }

    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    PartyFactory m_Factory;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    std::unique_ptr<TCtUiGroup> m_pWindow;
};
} // namespace

TEST_F(TCtUiGroupUnderX, TheLeaderSeesDisbandKickAndLeaveAndNoCreate)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {
        {"uipibg90", 194, 186, kWindow}, {"uipibg00", 194, 186, kKey}, {"uipibu02b", 44, 14, kDismiss},
        {"uipibu01b", 44, 14, kKick},    {"uipibu03b", 44, 14, kQuit}, {"uipibu00b", 44, 14, kCreate},
        {"uicmcl00", 16, 16, kKey},      {"uipigp00", 12, 12, kKey},
    });
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());

    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUi, &m_Factory);
    m_pStage->Data().m_iOID = kOwnID;
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
    ASSERT_TRUE(m_pStage->Stage().GetPlayerSystem()->SetMe(pMe));
    ASSERT_NE(nullptr, m_Factory.m_pGroups);
    m_pWindow = std::make_unique<TCtUiGroup>(0, 0, FALSE, m_pUi.get());
    m_pWindow->ShowUi();
    TGpMsgG2CUpdate party;
    party.m_Info.m_iGroupID = 4;
    party.m_Info.m_sName = "Wolves";
    party.m_Info.m_auMemberID[0] = kOwnID;
    party.m_Info.m_asMemberName[0] = "Hero";
    party.m_Info.m_auMemberID[1] = 7001;
    party.m_Info.m_asMemberName[1] = "Ann";
    m_Factory.m_pGroups->HandleMsg(&party, nullptr);
    // ShowUi ran before there was a party, so the buttons need this refresh to follow the new one.
    m_pWindow->RefreshGroupInfo();
    ASSERT_TRUE(m_pWindow->IsLeader());

    GUiSystem::Render2DGameWorld(TRUE);
    // Taken before the swap, because the back buffer's contents are not dependable after it.
    qmtest::PngImage shot = m_Gl.Screenshot(folder / "party.png");
    world.SwapBuffers();
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    EXPECT_TRUE(Near(shot.Pixel(20, 100), kWindow)) << std::hex << shot.Pixel(20, 100);
    // The buttons 44 x 14 at x 48, 92 and 136, y 168; the create button shares the leave button's place.
    EXPECT_TRUE(Near(shot.Pixel(48 + 22, 168 + 7), kDismiss)) << std::hex << shot.Pixel(70, 175);
    // The middle of the picture: 92 + 44 / 2 = 114 and 168 + 14 / 2 = 175.
    EXPECT_TRUE(Near(shot.Pixel(92 + 22, 168 + 7), kKick)) << std::hex << shot.Pixel(114, 175);
    EXPECT_TRUE(Near(shot.Pixel(136 + 22, 168 + 7), kQuit)) << std::hex << shot.Pixel(158, 175);
    // A step of 3 cannot miss a picture of 44 x 14 anywhere in the window.
    for (int y = 0; y < 186; y += 3)
        for (int x = 0; x < 194; x += 3)
            ASSERT_FALSE(Near(shot.Pixel(x, y), kCreate)) << x << "," << y;
    EXPECT_FALSE(Near(shot.Pixel(300, 300), kWindow)) << "outside the window";
}
