// The recruitment board drawn for real after a click on another party's row: a game world of the OpenGL
// backend with solid pictures of our own; the back buffer is saved as PNG and read back. Runs only where
// OpenGL can be had.
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/Qm_GroupMsg.h"
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/PngReader.h"
#include "support/StageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kOwnID = 5002;
constexpr uint32_t kWindow = 0x204080u;
// The two row buttons get clearly different colours, so the screenshot shows which of them was
// drawn, not just that one was.
constexpr uint32_t kWhisper = 0x20E020u;
constexpr uint32_t kDelete = 0xE02020u;
constexpr uint32_t kKey = 0xFF00FFu;

// Adds a real player system and a real recruitment system to the null stage. The test talks to the
// recruitment system through m_pRecruits, which is filled in when the stage creates its systems.
class BoardFactory : public qmtest::NullStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient*) override { return new TCtPlayerSystem(&m_App); }
    Qm::CGroupSystemCT* CreateRecruitGroupSystem(TCtClient*) override
    {
        return m_pRecruits = new Qm::CGroupSystemCT(&m_App);
    }
    GDsApp m_App{FALSE, 30};
    Qm::CGroupSystemCT* m_pRecruits = nullptr;
};

class TCtUiGroupRecruitUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        // A skip here keeps the test body from running, so machines without OpenGL report a
        // skipped test and not a failed one.
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(kWidth, kHeight));
        m_bUp = true;
    }
    void TearDown() override
    {
        if (m_bUp)
        {
            // Reverse order of construction: the board and the stage refer to the UI system and
            // must be gone before it.
            m_pBoard.reset();
            m_pStage.reset();
            m_pUi.reset();
        }
        m_Gl.Stop();
    }

    qmtest::GlUiWorld m_Gl;
    bool m_bUp = false;
    BoardFactory m_Factory;
    std::unique_ptr<TCtGameUiSystem> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    std::unique_ptr<TCtUiGroupRecruit> m_pBoard;
};
} // namespace

TEST_F(TCtUiGroupRecruitUnderX, AClickOnAnotherPartysRowShowsTheWhisperButtonBesideIt)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {
        {"uispbg90", 448, 262, kWindow}, {"plm_uispbg_ptboad", 448, 262, kKey}, {"uiskbu06", 22, 14, kWhisper},
        {"uilibu01", 22, 14, kDelete},   {"uicmcl00", 16, 16, kKey},            {"uifls03", 16, 12, kKey},
        {"uifls04", 16, 12, kKey},       {"uifls05", 16, 12, kKey},             {"uifls06", 16, 12, kKey},
        {"uicashbucl00", 80, 18, kKey},
    });
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());

    m_pUi = std::make_unique<TCtGameUiSystem>(nullptr, kWidth, kHeight);
    m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUi, &m_Factory);
    m_pStage->Data().m_iOID = kOwnID;
    auto* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
    pMe->GetAppearanceAttrObj()->m_sCharName = GUtString("Hero");
    // The same number as the first recruit ID below, which makes row 0 the own party's entry and
    // row 1, with ID 40, another party's.
    pMe->PrGroup(12);
    ASSERT_TRUE(m_pStage->Stage().GetPlayerSystem()->SetMe(pMe));
    ASSERT_NE(nullptr, m_Factory.m_pRecruits);
    m_Factory.m_pRecruits->OnInitialize();
    m_pBoard = std::make_unique<TCtUiGroupRecruit>(0, 0, FALSE, m_pUi.get());
    m_pBoard->ShowUi();
    // A page message brings the total and the recruit IDs; the contents of each entry follow in a
    // message of their own, matched by ID.
    Qm::SGroupMessageGetRecruitPage page;
    page.m_uTotal = 2;
    page.m_aKeys[0].m_iRecruitID = 12;
    page.m_aKeys[1].m_iRecruitID = 40;
    m_Factory.m_pRecruits->HandleMsg(&page, nullptr);
    // In the order of the page's keys: Hero leads 12, Bea leads 40.
    const char* const kLeaders[] = {"Hero", "Bea"};
    for (int i = 0; i < 2; ++i)
    {
        Qm::SGroupMessageGetRecruit entry;
        entry.m_Recruit.m_Key.m_iRecruitID = page.m_aKeys[i].m_iRecruitID;
        entry.m_Recruit.m_sLeaderName = kLeaders[i];
        m_Factory.m_pRecruits->HandleMsg(&entry, nullptr);
    }
    // The board is not in the UI system's table here: it redraws when told.
    m_pBoard->Refresh(FALSE);
    // Column 2 holds the leader's name. This makes sure that the row about to be clicked is the
    // other party's.
    ASSERT_EQ(std::string("Bea"), m_pBoard->GetCell(1, 2)->Text().c_str());
    // The click goes straight to the handler with the cell as its target, so no mouse position is
    // needed.
    m_pBoard->OnLClick(m_pBoard->GetCell(1, 1));
    ASSERT_EQ(1, m_pBoard->GetSelected());

    GUiSystem::Render2DGameWorld(TRUE);
    qmtest::PngImage shot = m_Gl.Screenshot(folder / "board.png");
    world.SwapBuffers();
    ASSERT_EQ(kWidth, shot.iWidth) << shot.sError;
    EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(200, 150), kWindow)) << std::hex << shot.Pixel(200, 150);
    // Reads the four corner pixels. Row 1 starts at y 48 + 32 = 80, and a 22 x 14 picture at 408,
    // 80 ends at x 408 + 21 = 429 and y 80 + 13 = 93.
    for (int y = 80; y <= 93; y += 13)
        for (int x = 408; x <= 429; x += 21)
            EXPECT_TRUE(qmtest::NearRgb(shot.Pixel(x, y), kWhisper)) << x << "," << y << " " << std::hex << shot.Pixel(x, y);
    // x 430 is the first column right of the picture, so this catches a button drawn too wide.
    EXPECT_FALSE(qmtest::NearRgb(shot.Pixel(430, 85), kWhisper)) << "22 pixels wide";
    // Scans the whole 448 x 262 board. A step of 2 is finer than the 22 x 14 delete picture, so
    // that cannot slip through, not even beside the own row.
    for (int y = 0; y < 262; y += 2)
        for (int x = 0; x < 448; x += 2)
            ASSERT_FALSE(qmtest::NearRgb(shot.Pixel(x, y), kDelete)) << x << "," << y;
}
